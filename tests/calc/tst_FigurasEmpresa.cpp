// The company-wide statistics on two company files worked out by hand: the
// counts, the amounts in the main currency, both balances, the latest
// invoice, the date range with both bounds included, and the other file.

#include "calc/modFigurasEmpresa.h"
#include "core/modVariablesPublicas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using pruebas::Documento;
using pruebas::Registro;

namespace {

const QString kFacturas = QStringLiteral("Facturas de Venta");

// A single line of quantity 1, so the invoice amounts to its price, as the expected totals below
// rely on.
void Factura(int numero, const QDate& fecha, double precio) {
    Documento(kFacturas, numero, {{QStringLiteral("Fecha"), fecha}}, {{QStringLiteral("A"), 1, precio}});
}

// Company 01: 3 invoices (600, the last two on 5 March), a budget, a
// purchase, two work reports (9,5 and 10 hours at 10), receipts paid,
// pending, remitted and one in pesetas, an income, an expense, a payment.
void Empresa1() {
    Factura(1, QDate(2026, 1, 10), 100);
    Factura(2, QDate(2026, 3, 5), 200);
    // Shares its date with invoice 2 and differs in number and amount, so the latest invoice can
    // only be told by the higher number: 300, not 200.
    Factura(3, QDate(2026, 3, 5), 300);
    Documento(QStringLiteral("Presupuestos de Venta"), 1, {{QStringLiteral("Fecha"), QDate(2026, 2, 1)}}, {{QStringLiteral("A"), 1, 50}});
    Documento(QStringLiteral("Facturas de Compra"), 1, {{QStringLiteral("Fecha"), QDate(2026, 2, 10)}}, {{QStringLiteral("A"), 1, 80}});
    const QString partes = QStringLiteral("Partes de Trabajo");
    Registro(partes, {{QStringLiteral("Numero Parte"), 1}, {QStringLiteral("Fecha"), QDate(2026, 2, 2)}, {QStringLiteral("Horas"), 9.5},
                      {QStringLiteral("Precio"), 10.0}, {QStringLiteral("Moneda"), 2}});
    Registro(partes, {{QStringLiteral("Numero Parte"), 2}, {QStringLiteral("Fecha"), QDate(2026, 2, 3)}, {QStringLiteral("Horas"), 10.0},
                      {QStringLiteral("Precio"), 10.0}, {QStringLiteral("Moneda"), 2}});
    // Currency 2 stands for euros and 1 for pesetas. The due date is the date that places a
    // receipt in a range or month, so it is the one given here.
    const auto recibo = [](int n, const char* estado, double importe, int moneda, const QDate& vencimiento) {
        Registro(QStringLiteral("Recibos de Clientes"),
                 {{QStringLiteral("Numero Recibo"), n}, {QStringLiteral("Estado"), QString::fromLatin1(estado)},
                  {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), moneda}, {QStringLiteral("Vencimiento"), vencimiento}});
    };
    recibo(1, "Pagado", 100, 2, QDate(2026, 1, 31));
    // This receipt and the next carry 999 so that counting either by mistake shows at once: the
    // total would be 1.199 instead of 200.
    recibo(2, "Pendiente", 999, 2, QDate(2026, 1, 31));
    recibo(3, "Remesa", 999, 2, QDate(2026, 1, 31));
    // 16638.6 / 166.386 = 100. The due date falls one day after the upper bound used in the date
    // range cases, which leaves this receipt out of them.
    recibo(4, "Pagado", 16638.6, 1, QDate(2026, 3, 6));  // 100 euros
    Registro(QStringLiteral("Ingresos"), {{QStringLiteral("Numero Ingreso"), 1}, {QStringLiteral("Fecha"), QDate(2026, 1, 15)},
                                          {QStringLiteral("Importe"), 50.0}, {QStringLiteral("Moneda"), 2}});
    // Dated after every other record of this company, so it lies outside the range ending on 5
    // March and also drops out of the months when the current month is March.
    Registro(QStringLiteral("Gastos"), {{QStringLiteral("Numero Gasto"), 1}, {QStringLiteral("Fecha"), QDate(2026, 4, 1)},
                                        {QStringLiteral("Importe"), 20.0}, {QStringLiteral("Moneda"), 2}});
    Registro(QStringLiteral("Pagos a Proveedores"),
             {{QStringLiteral("Numero Pago"), 1}, {QStringLiteral("Estado"), QStringLiteral("Pagado")}, {QStringLiteral("Importe"), 30.0},
              {QStringLiteral("Moneda"), 2}, {QStringLiteral("Vencimiento"), QDate(2026, 2, 1)}});
}

// Company 02: four invoices of 10 on the same day as company 01's latest.
void Empresa2() {
    // Number 4 is higher than any invoice number of company 01, so on the shared date a choice by
    // number across both files would give 10 instead of the expected 300.
    for (int n = 1; n <= 4; ++n) Factura(n, QDate(2026, 3, 5), 10);
}

// Looks the label up in the first column and returns the second. A missing row gives a text of its
// own, because an empty figure is a valid result: the latest date is empty when no invoice is in
// range.
QString Figura(const figuras::Tabla& t, const QString& rotulo) {
    for (const QStringList& f : t.filas)
        if (f[0] == rotulo) return f[1];
    return QStringLiteral("(sin fila)");
}

}  // namespace

// The cases share two company files built once and only calculate on them, so changing an amount
// in either fixture means working out the expected figures of several tests again.
class PruebaFigurasEmpresa : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("empresa figuras 1"), Empresa1),
                                  {{pruebas::PlantillaConFilas(QStringLiteral("empresa figuras 2"), Empresa2, 2), QStringLiteral("02.MDB")}});
    }
    // Qt Test runs this before each data row as well as each plain test. It puts back the globals
    // that modoByDual switches on, which would otherwise change the number of rows and the text of
    // the amounts.
    void init() {
        pruebas::MonedaEnEuros();
        gDual = false;
        gModoB = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void cifras_data() {
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("cifra");
        // Empty bounds mean no date filter: cifras() derives conFechas from whether the lower
        // bound has text.
        const QString todo;
        QTest::newRow("facturas") << false << todo << todo << "Nº Total Facturas Venta" << "3";
        QTest::newRow("importe facturas") << false << todo << todo << "Importe Total Facturas Venta" << "600,00";
        QTest::newRow("presupuestos") << false << todo << todo << "Importe Total Presupuestos" << "50,00";
        QTest::newRow("horas") << false << todo << todo << "Total Horas Partes Trabajo" << "19,5";
        // 9,5 x 10 + 10 x 10 = 195.
        QTest::newRow("importe partes") << false << todo << todo << "Importe Total Partes Trabajo" << "195,00";
        QTest::newRow("recibos sin pendientes ni remesas") << false << todo << todo << "Nº Total Recibos" << "2";
        QTest::newRow("recibo en pesetas") << false << todo << todo << "Importe Total Recibos" << "200,00";
        // 600 of sales less 80 of purchases and 195 of work reports is 325. The income of 50
        // equals the expense of 20 plus the payment of 30, so those three cancel out with these
        // amounts.
        QTest::newRow("saldo actual") << false << todo << todo << "Saldo Actual" << "325,00";
        // The two paid receipts make 200, and 50 in less 20 and 30 out leaves it there.
        QTest::newRow("saldo tesoreria") << false << todo << todo << "Saldo Tesoreria" << "200,00";
        QTest::newRow("ultima factura") << false << todo << todo << "Fecha Ultima Factura" << "05-03-2026";
        QTest::newRow("mayor numero en el mismo dia") << false << todo << todo << "Importe Ultima Factura" << "300,00";
        QTest::newRow("sin gastos") << false << todo << todo << "Nº Total Gastos" << "1";
        // The bounds are the very dates of the first and last invoices, so an exclusive comparison
        // at either end would lower the count.
        QTest::newRow("limites incluidos") << false << "10-01-2026" << "05-03-2026" << "Nº Total Facturas Venta" << "3";
        QTest::newRow("vencimiento en el rango") << false << "10-01-2026" << "05-03-2026" << "Importe Total Recibos" << "100,00";
        QTest::newRow("gasto fuera") << false << "10-01-2026" << "05-03-2026" << "Nº Total Gastos" << "0";
        // One day narrower at each end, which drops all three invoices and leaves the date blank.
        QTest::newRow("ninguna factura") << false << "11-01-2026" << "04-03-2026" << "Fecha Ultima Factura" << "";
        QTest::newRow("3 + 4 facturas") << true << todo << todo << "Nº Total Facturas Venta" << "7";
        // 600 + 4 x 10 = 640.
        QTest::newRow("importe de las dos") << true << todo << todo << "Importe Total Facturas Venta" << "640,00";
        QTest::newRow("fecha igual: el primer fichero") << true << todo << todo << "Importe Ultima Factura" << "300,00";
    }
    void cifras() {
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, rotulo);
        QFETCH(QString, cifra);
        figuras::OpcionesEmpresa o;
        o.otrasEmpresas = otras;
        o.conFechas = !desde.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        figuras::Tabla t;
        figuras::CalcularEstadisticasEmpresa(o, t);
        // The row count is the same for every combination of range and companies: figures without
        // records still keep their row.
        QCOMPARE(t.filas.size(), std::size_t{25});
        QCOMPARE(Figura(t, rotulo), cifra);
    }

    // Months from the earliest counted record to the current month; paid
    // receipts by their due date; a record after the current month is out.
    void meses_data() {
        // The column is an index into the row, where 0 holds the month label; the cases read sales
        // at 1, work reports at 3, receipts at 4 and expenses at 9.
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("cifra");
        QTest::newRow("primer mes") << false << QDate(2026, 4, 15) << "enero 2026" << 1 << "100,00";
        QTest::newRow("mismo mes") << false << QDate(2026, 4, 15) << "marzo 2026" << 1 << "500,00";
        QTest::newRow("mes sin ventas") << false << QDate(2026, 4, 15) << "febrero 2026" << 1 << "0,00";
        QTest::newRow("partes") << false << QDate(2026, 4, 15) << "febrero 2026" << 3 << "195,00";
        // Only the peseta receipt is due in March; the other paid one is due on 31 January.
        QTest::newRow("recibo por vencimiento") << false << QDate(2026, 4, 15) << "marzo 2026" << 4 << "100,00";
        QTest::newRow("suma") << false << QDate(2026, 4, 15) << "Suma" << 1 << "600,00";
        // The mean divides by all the months listed, including those without sales: 600 / 4 = 150,
        // and 600 / 3 = 200 when the current month is March.
        QTest::newRow("media de cuatro meses") << false << QDate(2026, 4, 15) << "Media Mensual" << 1 << "150,00";
        QTest::newRow("gasto de abril") << false << QDate(2026, 4, 15) << "abril 2026" << 9 << "20,00";
        QTest::newRow("gasto posterior fuera") << false << QDate(2026, 3, 15) << "Suma" << 9 << "0,00";
        QTest::newRow("media de tres meses") << false << QDate(2026, 3, 15) << "Media Mensual" << 1 << "200,00";
        // With January 2027 as the current month the list crosses a year end, so both the month
        // and the year of the label have to advance.
        QTest::newRow("diciembre") << false << QDate(2027, 1, 10) << "diciembre 2026" << 1 << "0,00";
        QTest::newRow("y enero") << false << QDate(2027, 1, 10) << "enero 2027" << 1 << "0,00";
        // 200 + 300 from company 01 and 4 x 10 from company 02.
        QTest::newRow("las dos empresas") << true << QDate(2026, 4, 15) << "marzo 2026" << 1 << "540,00";
    }
    void meses() {
        QFETCH(bool, otras);
        QFETCH(QDate, hoy);
        QFETCH(QString, rotulo);
        QFETCH(int, columna);
        QFETCH(QString, cifra);
        figuras::OpcionesAcumuladosEmpresa o;
        o.otrasEmpresas = otras;
        o.hoy = hoy;
        figuras::Tabla t;
        figuras::CalcularAcumuladosEmpresa(o, t);
        // Holds because the earliest record is of January 2026. For 10 January 2027 it gives 12 +
        // 1 = 13 months, and the sum and mean rows make 15.
        const int meses = (hoy.year() - 2026) * 12 + hoy.month();
        QCOMPARE(t.filas.size(), std::size_t(meses + 2));
        QCOMPARE(t.filas.front()[0], QStringLiteral("enero 2026"));
        // The label and nine figures, so the highest column asked for, 9, is within the row.
        QCOMPARE(t.filas.front().size(), qsizetype(10));
        QString encontrada = QStringLiteral("(sin fila)");
        for (const QStringList& f : t.filas)
            if (f[0] == rotulo) encontrada = f[columna];
        QCOMPARE(encontrada, cifra);
    }

    // Series-B mode adds its eight rows; the dual display shows both currencies.
    void modoByDual() {
        gModoB = true;
        gDual = true;
        figuras::Tabla t;
        figuras::CalcularEstadisticasEmpresa({}, t);
        // The 25 rows of the normal mode plus eight.
        QCOMPARE(t.filas.size(), std::size_t{33});
        QCOMPARE(t.filas.back()[0], QStringLiteral("Importe Total Pagos Notas Compra"));
        QCOMPARE(Figura(t, QStringLiteral("Nº Total Notas Venta")), QStringLiteral("0"));
        // The trailing space requires more text after the euro amount, and the next check looks
        // for the pesetas in it: 200 x 166.386 = 33277.2. The full text is printed on failure.
        QVERIFY2(Figura(t, QStringLiteral("Importe Total Recibos")).startsWith(QStringLiteral("200,00 ")),
                 qPrintable(Figura(t, QStringLiteral("Importe Total Recibos"))));
        QVERIFY(Figura(t, QStringLiteral("Importe Total Recibos")).contains(QStringLiteral("33.277")));
    }
};

REGISTRAR_PRUEBA(PruebaFigurasEmpresa)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasEmpresa.moc"
