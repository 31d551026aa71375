// The figures of a work's statistics and monthly tabs, on two company files
// worked out by hand: purchase lines with IVA and RE on the net and each
// currency brought to euros, an invoiced delivery note counted once, only
// paid receipts and payments, fractional hours, both limits of the range,
// the latest invoice of a tied date, series B, the first month from the
// earliest row of any kind, empty months and a leap February.

#include "calc/modCamposCalculados.h"
#include "calc/modFigurasObras.h"
#include "core/modVariablesPublicas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/TablaFiguras.h"

#include <QDate>

namespace PRUEBA_UNICA {

using pruebas::Campos;
using pruebas::Documento;
using pruebas::LineaPrueba;
using pruebas::Registro;

namespace {

// Value of Moneda for a document in pesetas; reports and cash movements below write 2, euros. Only
// purchase invoice 2 uses it, and its amount must come out divided by 166,386.
constexpr int kPesetas = 1;

// Builds the header fields of a document from its date, its work and any extra fields. Sales
// documents pass the work here; purchase documents pass 0 because their work goes on each line,
// through Compra.
Campos Cabecera(int obra, const QDate& fecha, Campos mas = {}) {
    Campos c{{QStringLiteral("Fecha"), fecha}};
    // Work 0 leaves the field out of the record altogether instead of storing a zero, so a
    // purchase header names no work of its own.
    if (obra) c.emplace_back(QStringLiteral("Obra"), obra);
    // Extra fields go after the common ones; purchase invoice 1 adds its Descuento PP this way and
    // purchase invoice 2 its Moneda.
    c.insert(c.end(), mas.begin(), mas.end());
    return c;
}

// A purchase line of article A that carries its own work. Discount, IVA and RE are percentages, in
// that order before the work: Compra(2, 50, 10, 21, 5.2, 1) is 2 x 50 less 10 %, plus 21 % and 5,2
// %, for work 1.
LineaPrueba Compra(double cantidad, double precio, double descuento, double iva, double re, int obra) {
    return {QStringLiteral("A"), cantidad, precio, descuento, iva, re, 0, {{QStringLiteral("Obra"), obra}}};
}

// Stores hours and price apart, never their product, so the amount expected in the tests (7,5 x 10
// = 75,00) has to be worked out by the code under test. The hours and prices used here are exact
// in a float, so they add no rounding of their own.
void Parte(int numero, const QDate& fecha, int obra, double horas, double precio) {
    Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), numero},
                                                   {QStringLiteral("Fecha"), fecha},
                                                   {QStringLiteral("Moneda"), std::int16_t(2)},
                                                   {QStringLiteral("Obra"), obra},
                                                   {QStringLiteral("Horas"), float(horas)},
                                                   {QStringLiteral("Precio"), float(precio)}});
}

// A receipt or payment (with its state) or a cash record (estado null), dated by its own date field.
void Movimiento(const char* tabla, const char* clave, int numero, const QDate& fecha, int obra, double importe,
                const char* estado = nullptr) {
    // The state also picks the date field: with one, the row is dated by Vencimiento, without one
    // by Fecha. That date decides whether the row falls in a range and in which month it is added.
    Campos c{{QString::fromUtf8(clave), numero},
             {QString::fromUtf8(estado ? "Vencimiento" : "Fecha"), fecha},
             {QStringLiteral("Obra"), obra},
             {QStringLiteral("Moneda"), std::int16_t(2)},
             {QStringLiteral("Importe"), float(importe)}};
    // Income and expenses go in without Estado and the expected figures count them whole. In the
    // other tables only "Pagado" counts, so a row meant to be counted must spell it exactly so.
    if (estado) c.emplace_back(QStringLiteral("Estado"), QString::fromUtf8(estado));
    Registro(QString::fromUtf8(tabla), c);
}

// Company 01 (euros; 166,386 pts = 1 €), work 1:
//   sales invoices 10 (20-11-2024) 500; 11 and 12 (15-12-2024) 200 and 100: the latest is 12
//   budget 1 (01-11-2024) 1.000
//   purchase invoice 1 (05-11-2024, Descuento PP 2): 2 x 50 - 10 % = 90; 90 x (1 + 0,21 + 0,052) x 0,98 = 111,3084
//   delivery note 1 (01-12-2024): 1 x 20, invoiced by purchase invoice 3 through a reference line
//   reports 1 (10-11-2024) 7,5 h x 10 = 75; 2 (05-01-2025) 8 h x 10 = 80
//   receipts 300 paid (20-12-2024), 100 pending, 50 in a remittance
//   income 40 (01-12-2024); expense 25 (10-01-2025)
//   supplier payments 60 paid (15-01-2025), 30 pending; agent 10 paid (31-12-2024); employee 70 paid (31-01-2025)
//   series B: sales note 30 (05-12-2024), purchase note 5 (06-12-2024),
//             note collection 15 paid (07-12-2024), note payment 4 paid (08-12-2024)
// Work 2: purchase invoice 2 in pesetas (10-12-2024): 1 x 1.663,86 pts = 10,00 €.
// Work 4: an expense of 12 on 29-02-2024.
void Empresa1() {
    // Every figure expected further down is worked out from these rows, so changing a date, amount
    // or state here means reworking the statistics, the monthly rows, the sums and the means.
    const QString facturas = QStringLiteral("Facturas de Venta");
    Documento(facturas, 10, Cabecera(1, QDate(2024, 11, 20)), {{"A", 1, 500}});
    Documento(facturas, 11, Cabecera(1, QDate(2024, 12, 15)), {{"A", 1, 200}});
    // Shares its date with invoice 11, so the date alone can't settle which is the latest; the
    // tests expect the 100,00 of this one, the higher number.
    Documento(facturas, 12, Cabecera(1, QDate(2024, 12, 15)), {{"A", 1, 100}});
    Documento(QStringLiteral("Presupuestos de Venta"), 1, Cabecera(1, QDate(2024, 11, 1)), {{"A", 1, 1000}});
    // No work in the header: the invoice reaches work 1 only through its line, while the Descuento
    // PP of the header still lowers that line's amount.
    Documento(QStringLiteral("Facturas de Compra"), 1, Cabecera(0, QDate(2024, 11, 5), {{QStringLiteral("Descuento PP"), 2.0f}}),
              {Compra(2, 50, 10, 21, 5.2, 1)});
    Documento(QStringLiteral("Albaranes de Compra"), 1, Cabecera(0, QDate(2024, 12, 1)), {Compra(1, 20, 0, 0, 0, 1)});
    // The line has no quantity, price or work amount of its own, only the reference to delivery
    // note 1. The 20,00 must come once, from the note: 111,31 + 20,00 = 131,31, where counting it
    // twice would give 151,31. It also keeps the note's date: the range ending on 15-12-2024
    // includes the 20,00 although this invoice is of 20-12-2024.
    Documento(QStringLiteral("Facturas de Compra"), 3, Cabecera(0, QDate(2024, 12, 20)),
              {{QStringLiteral("ALBARA1"), 0, 0, 0, 0, 0, 0, {{QStringLiteral("Obra"), 1}}}});
    // The only purchase of work 2, so a missed conversion would show at once as 1.663,86 in place
    // of 10,00.
    Documento(QStringLiteral("Facturas de Compra"), 2,
              Cabecera(0, QDate(2024, 12, 10), {{QStringLiteral("Moneda"), std::int16_t(kPesetas)}}), {Compra(1, 1663.86, 0, 0, 0, 2)});
    Parte(1, QDate(2024, 11, 10), 1, 7.5, 10);
    Parte(2, QDate(2025, 1, 5), 1, 8, 10);
    // One receipt for each state. Only the first may count: a total of 450,00 or 350,00 instead of
    // 300,00 would mean that the pending one or the one in a remittance had slipped in.
    Movimiento("Recibos de Clientes", "Numero Recibo", 1, QDate(2024, 12, 20), 1, 300, "Pagado");
    Movimiento("Recibos de Clientes", "Numero Recibo", 2, QDate(2024, 12, 21), 1, 100, "Pendiente");
    Movimiento("Recibos de Clientes", "Numero Recibo", 3, QDate(2024, 12, 22), 1, 50, "Remesa");
    Movimiento("Ingresos", "Numero Ingreso", 1, QDate(2024, 12, 1), 1, 40);
    Movimiento("Gastos", "Numero Gasto", 1, QDate(2025, 1, 10), 1, 25);
    // The only row of work 4. In the monthly tab it makes February 2024 the first month; with
    // March as the current one the mean is 12,00 / 2 = 6,00.
    Movimiento("Gastos", "Numero Gasto", 2, QDate(2024, 2, 29), 4, 12);
    Movimiento("Pagos a Proveedores", "Numero Pago", 1, QDate(2025, 1, 15), 1, 60, "Pagado");
    Movimiento("Pagos a Proveedores", "Numero Pago", 2, QDate(2025, 1, 16), 1, 30, "Pendiente");
    // Due on the last day of December, as the employee payment below is on the last day of
    // January, so a month that stopped a day short would lose them.
    Movimiento("Pagos a Representantes", "Numero Pago", 1, QDate(2024, 12, 31), 1, 10, "Pagado");
    Movimiento("Pagos a Empleados", "Numero Pago", 1, QDate(2025, 1, 31), 1, 70, "Pagado");
    // From here on the rows belong to series B. With gModoB off they must change nothing; with it
    // on, the balance goes from 513,69 to 513,69 + 30 - 5 = 538,69 and the treasury from 175 to
    // 175 + 15 - 4 = 186.
    Documento(QStringLiteral("Notas de Venta"), 1, Cabecera(1, QDate(2024, 12, 5)), {{"A", 1, 30}});
    Documento(QStringLiteral("Notas de Compra"), 1, Cabecera(0, QDate(2024, 12, 6)), {Compra(1, 5, 0, 0, 0, 1)});
    Movimiento("Cobros de Notas de Venta", "Numero Cobro", 1, QDate(2024, 12, 7), 1, 15, "Pagado");
    Movimiento("Pagos de Notas de Compra", "Numero Pago", 1, QDate(2024, 12, 8), 1, 4, "Pagado");
}

// Company 02, work 1: sales invoice 5 (01-02-2025) 50; report 3 (02-02-2025) 2 h x 10 = 20.
void Empresa2() {
    // Its number is lower than those of company 01 but its date is later, so when both files are
    // read the latest invoice must be this one, chosen by date and not by number.
    Documento(QStringLiteral("Facturas de Venta"), 5, Cabecera(1, QDate(2025, 2, 1)), {{"A", 1, 50}});
    Parte(3, QDate(2025, 2, 2), 1, 2, 10);
}

// The series-A rows from their values, in order.
QStringList Filas(const QStringList& valores) {
    // The order is that of the calculated table and must follow it. The first 24 labels are the
    // rows shown without series B; the last 7, from "Nº Total Notas Venta" on, appear only with
    // it.
    static const QStringList rotulos{
        "Saldo Actual", "Saldo Tesoreria", "Fecha Ultima Factura", "Importe Ultima Factura", "Nº Total Presupuestos",
        "Importe Total Presupuestos", "Nº Total Facturas Venta", "Importe Total Facturas Venta", "Importe Total Facturas Compra",
        "Nº Total Partes Trabajo", "Total Horas Partes Trabajo", "Importe Total Partes Trabajo", "Nº Total Recibos",
        "Importe Total Recibos", "Nº Total Ingresos", "Importe Total Ingresos", "Nº Total Pagos a Proveedores",
        "Importe Total Pagos a Proveedores", "Nº Total Pagos a Representantes", "Importe Total Pagos a Representantes",
        "Nº Total Pagos a Empleados", "Importe Total Pagos a Empleados", "Nº Total Gastos", "Importe Total Gastos",
        "Nº Total Notas Venta", "Importe Total Notas Venta", "Importe Total Notas Compra", "Nº Total Cobros Notas Venta",
        "Importe Total Cobros Notas Venta", "Nº Total Pagos Notas Compra", "Importe Total Pagos Notas Compra"};
    QStringList r;
    // Runs over the values, not the labels: 24 values give the rows without series B and 31 give
    // them all. There must be no more values than labels, since rotulos[i] is read without a
    // check.
    for (int i = 0; i < valores.size(); ++i) r << rotulos[i] + QLatin1Char('|') + valores[i];
    return r;
}

}  // namespace

// Qt Test runs initTestCase once, init before each data row and cleanupTestCase at the end. The
// two company files are therefore shared by all the tests, while the global settings start afresh
// for each row.
class PruebaFigurasObras : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Company 01 is the file the figures are normally taken from; company 02 stands beside it
        // as 02.MDB and adds its rows only when a test sets otrasEmpresas.
        pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("obras 1"), Empresa1),
                                  {{pruebas::PlantillaConFilas(QStringLiteral("obras 2"), Empresa2, 2), QStringLiteral("02.MDB")}});
    }
    // The calculations depend on global state that the tests change: comoLosCamposCalculados
    // leaves gModoB on, for instance. Without this reset the result of a row would depend on what
    // ran before it.
    void init() {
        pruebas::MonedaEnEuros();
        gDual = false;
        gModoB = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    // Names and types of the columns must match the QFETCH calls of estadisticas. An empty "desde"
    // means no date range.
    void estadisticas_data() {
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");
        // 800 - 131,31 - 155 = 513,69; 40 + 300 - 60 - 10 - 70 - 25 = 175
        QTest::newRow("todo") << "1" << false << false << QString() << QString()
                              << Filas({"513,69", "175,00", "15-12-2024", "100,00", "1", "1.000,00", "3", "800,00", "131,31", "2",
                                        "15,5", "155,00", "1", "300,00", "1", "40,00", "1", "60,00", "1", "10,00", "1", "70,00", "1",
                                        "25,00"});
        // 800 + 30 - 131,31 - 155 - 5 = 538,69; 175 + 15 - 4 = 186
        QTest::newRow("serie B") << "1" << true << false << QString() << QString()
                                 << Filas({"538,69", "186,00", "15-12-2024", "100,00", "1", "1.000,00", "3", "800,00", "131,31", "2",
                                           "15,5", "155,00", "1", "300,00", "1", "40,00", "1", "60,00", "1", "10,00", "1", "70,00",
                                           "1", "25,00", "1", "30,00", "5,00", "1", "15,00", "1", "4,00"});
        // Both limits count: invoices of 20-11 and 15-12, the delivery note of 01-12, the income.
        QTest::newRow("rango") << "1" << false << false << QStringLiteral("20-11-2024") << QStringLiteral("15-12-2024")
                               << Filas({"780,00", "40,00", "15-12-2024", "100,00", "0", "0,00", "3", "800,00", "20,00", "0", "0",
                                         "0,00", "0", "0,00", "1", "40,00", "0", "0,00", "0", "0,00", "0", "0,00", "0", "0,00"});
        // The second file adds its invoice, which is later, and its report.
        QTest::newRow("dos ficheros") << "1" << false << true << QString() << QString()
                                      << Filas({"543,69", "175,00", "01-02-2025", "50,00", "1", "1.000,00", "4", "850,00", "131,31",
                                                "3", "17,5", "175,00", "1", "300,00", "1", "40,00", "1", "60,00", "1", "10,00", "1",
                                                "70,00", "1", "25,00"});
        // A work without sales: its balance is just the purchase, 0 - 10,00 = -10,00. The date and
        // amount of the latest invoice are empty texts, not zeros, because there is no such
        // invoice.
        QTest::newRow("pesetas") << "2" << false << false << QString() << QString()
                                 << Filas({"-10,00", "0,00", "", "", "0", "0,00", "0", "0,00", "10,00", "0", "0", "0,00", "0",
                                           "0,00", "0", "0,00", "0", "0,00", "0", "0,00", "0", "0,00", "0", "0,00"});
    }
    void estadisticas() {
        QFETCH(QString, obra);
        QFETCH(bool, modoB);
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        // Series B isn't one of the options: the calculation takes it from this global, so it has
        // to be set before the call.
        gModoB = modoB;
        figuras::OpcionesEstadisticas o;
        o.codigo = obra;
        o.otrasEmpresas = otras;
        // Only "desde" switches the range on, so a data row that gave "hasta" alone would run
        // unfiltered.
        o.conFechas = !desde.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        figuras::Tabla t;
        // Checked before the rows, so a calculation that raises an error fails with its number and
        // not with a confusing difference in the table.
        QCOMPARE(pruebas::NumeroError([&] { figuras::CalcularEstadisticasObra(o, t); }), 0L);
        // Each row is compared as "label|value", so labels, number of rows, order and number
        // format are all checked together.
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // Unfiltered, every row says what the work's calculated field of its name says.
    void comoLosCamposCalculados_data() {
        QTest::addColumn<int>("obra");
        // A work with rows of nearly every kind, one with a purchase in pesetas, one with a single
        // expense, and work 9, which has no rows at all.
        for (int o : {1, 2, 4, 9}) QTest::addRow("obra %d", o) << o;
    }
    void comoLosCamposCalculados() {
        QFETCH(int, obra);
        // Series B is on so that its rows are compared too; without it the table would stop at 24.
        gModoB = true;
        figuras::OpcionesEstadisticas o;
        o.codigo = QString::number(obra);
        figuras::Tabla t;
        figuras::CalcularEstadisticasObra(o, t);
        // 24 rows plus the 7 of series B. The count guards the loop below, which would pass
        // without comparing anything on an empty table.
        QCOMPARE(t.filas.size(), std::size_t(31));
        // The label in the first cell serves as the name of the calculated field, so renaming a
        // row on one side only breaks the match.
        for (const QStringList& f : t.filas) QCOMPARE(f.value(1), ValorCampoCalculado(QStringLiteral("Obras"), obra, f.value(0)));
    }

    // Cells after the month: sales invoices, purchases, reports, receipts, income, payments to
    // suppliers, agents and employees, and expenses; with series B, also sales notes, purchase
    // notes, collections and note payments. Budgets have no column.
    void acumulados_data() {
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QStringList>("filas");
        // Nine cells, so it fits only the rows without series B; with it an empty month needs
        // thirteen.
        const QString ceros = QStringLiteral("0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00");
        // From November (the first invoice, purchase and report) to February: 4 rows, the mean by 4.
        QTest::newRow("noviembre a febrero")
            << "1" << false << false << QDate(2025, 2, 15)
            << QStringList{"noviembre 2024|500,00|111,31|75,00|0,00|0,00|0,00|0,00|0,00|0,00",
                           "diciembre 2024|300,00|20,00|0,00|300,00|40,00|0,00|10,00|0,00|0,00",
                           "enero 2025|0,00|0,00|80,00|0,00|0,00|60,00|0,00|70,00|25,00",
                           "febrero 2025|" + ceros,
                           "Suma|800,00|131,31|155,00|300,00|40,00|60,00|10,00|70,00|25,00",
                           "Media Mensual|200,00|32,83|38,75|75,00|10,00|15,00|2,50|17,50|6,25"};
        // The 50,00 and 20,00 of February come from company 02. The means divide by the four
        // months, empty cells included: 850 / 4 = 212,50 and 30 / 4 = 7,50.
        QTest::newRow("serie B, dos ficheros")
            << "1" << true << true << QDate(2025, 2, 15)
            << QStringList{"noviembre 2024|500,00|111,31|75,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                           "diciembre 2024|300,00|20,00|0,00|300,00|40,00|0,00|10,00|0,00|0,00|30,00|5,00|15,00|4,00",
                           "enero 2025|0,00|0,00|80,00|0,00|0,00|60,00|0,00|70,00|25,00|0,00|0,00|0,00|0,00",
                           "febrero 2025|50,00|0,00|20,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                           "Suma|850,00|131,31|175,00|300,00|40,00|60,00|10,00|70,00|25,00|30,00|5,00|15,00|4,00",
                           "Media Mensual|212,50|32,83|43,75|75,00|10,00|15,00|2,50|17,50|6,25|7,50|1,25|3,75|1,00"};
        // Nothing dated after the current month counts.
        QTest::newRow("hasta diciembre") << "1" << false << false << QDate(2024, 12, 1)
                                         << QStringList{"noviembre 2024|500,00|111,31|75,00|0,00|0,00|0,00|0,00|0,00|0,00",
                                                        "diciembre 2024|300,00|20,00|0,00|300,00|40,00|0,00|10,00|0,00|0,00",
                                                        "Suma|800,00|131,31|75,00|300,00|40,00|0,00|10,00|0,00|0,00",
                                                        "Media Mensual|400,00|65,65|37,50|150,00|20,00|0,00|5,00|0,00|0,00"};
        // The first and the current month are the same, so there is one row and the mean, divided
        // by 1, equals the sum.
        QTest::newRow("pesetas") << "2" << false << false << QDate(2024, 12, 31)
                                 << QStringList{"diciembre 2024|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                                                "Suma|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                                                "Media Mensual|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00"};
        // An expense of 29 February starts the rows at a leap February.
        QTest::newRow("29 de febrero") << "4" << false << false << QDate(2024, 3, 10)
                                       << QStringList{"febrero 2024|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|12,00",
                                                      "marzo 2024|" + ceros, "Suma|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|12,00",
                                                      "Media Mensual|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|6,00"};
        // With no row to set the first month, the current one is shown alone, and the mean still
        // has one month to divide by.
        QTest::newRow("sin nada") << "9" << false << false << QDate(2025, 2, 15)
                                  << QStringList{"febrero 2025|" + ceros, "Suma|" + ceros, "Media Mensual|" + ceros};
    }
    void acumulados() {
        QFETCH(QString, obra);
        QFETCH(bool, modoB);
        QFETCH(bool, otras);
        QFETCH(QDate, hoy);
        QFETCH(QStringList, filas);
        gModoB = modoB;
        figuras::OpcionesAcumulados o;
        o.codigo = obra;
        o.otrasEmpresas = otras;
        // The current month is passed in, so the expected rows don't depend on the day the test
        // runs. Only its month matters: with 01-12-2024 the receipt of 20-12 and the agent payment
        // of 31-12 still count.
        o.hoy = hoy;
        figuras::Tabla t;
        QCOMPARE(pruebas::NumeroError([&] { figuras::CalcularAcumuladosObra(o, t); }), 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
        // The headings leave out the month: 9 amounts, plus 4 with series B. Here the mode is
        // passed as an argument, whereas the calculation above reads gModoB.
        QCOMPARE(figuras::ColumnasAcumuladosObra(modoB).size(), modoB ? 13 : 9);
    }
};

REGISTRAR_PRUEBA(PruebaFigurasObras)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasObras.moc"
