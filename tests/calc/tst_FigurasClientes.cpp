// The statistics and monthly figures of a client and of a zone on two
// company files, worked out by hand: paid receipts only, documents by Fecha
// and movements by Vencimiento, both limits of a range included, rows of no
// work in "[Todos]" only, ties on a date, the zone through each file's own
// clients and zones, the first month and the means.

#include "calc/modCamposCalculados.h"
#include "calc/modFigurasClientes.h"
#include "company/modEmpresas.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/ErrorBD.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/TablaFiguras.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

// Both company files keep their sales invoices under this document type; the notes of series B are
// named where they are used.
const QString kFacturas = QStringLiteral("Facturas de Venta");

QDate Dia(int anio, int mes, int dia) { return QDate(anio, mes, dia); }

// A sales invoice or note of one untaxed line, in euros (2) or pesetas (1); obra 0: no work.
void Venta(const QString& tipo, int numero, int cliente, const QDate& fecha, int obra, double importe, int moneda = 2) {
    // The currency goes in as a 16-bit integer, as in the other document and receipt rows here.
    // Obra is added afterwards, so that 0 leaves the field out of the row altogether instead of
    // storing a work numbered 0.
    pruebas::Campos c{{QStringLiteral("Cliente"), cliente}, {QStringLiteral("Fecha"), fecha}, {QStringLiteral("Moneda"), std::int16_t(moneda)}};
    if (obra) c.emplace_back(QStringLiteral("Obra"), obra);
    // One line of one unit, so the document's total is the amount given: F4 with 50 comes to
    // 50,00.
    pruebas::Documento(tipo, numero, c, {{QStringLiteral("A"), 1, importe}});
}

// A receipt or note collection.
void Cobro(const char* tabla, const char* clave, int numero, int cliente, const QDate& vencimiento, int obra, double importe,
           int moneda, const char* estado) {
    // The key column is a parameter because receipts use "Numero Recibo" and collections "Numero
    // Cobro"; the other fields are the same. The amount is stored in single precision, which holds
    // the whole numbers used here exactly, so no expected figure carries a rounding error from
    // this point.
    pruebas::Campos c{{QString::fromLatin1(clave), numero},
                      {QStringLiteral("Cliente"), cliente},
                      {QStringLiteral("Vencimiento"), vencimiento},
                      {QStringLiteral("Importe"), float(importe)},
                      {QStringLiteral("Moneda"), std::int16_t(moneda)},
                      {QStringLiteral("Estado"), QString::fromLatin1(estado)}};
    if (obra) c.emplace_back(QStringLiteral("Obra"), obra);
    Registro(QString::fromLatin1(tabla), c);
}
void Recibo(int n, int cliente, const QDate& v, int obra, double importe, int moneda, const char* estado) {
    Cobro("Recibos de Clientes", "Numero Recibo", n, cliente, v, obra, importe, moneda, estado);
}

// Works and zones are both written with Codigo and Nombre, so one helper fills either table.
void Codigo(const char* tabla, int codigo, const char* nombre) {
    Registro(QString::fromLatin1(tabla), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)}});
}
// The zone is written as given, with no look at whether it has a row in Zonas. Client 3 with zone
// 4, and client 2 with zone 3 in 02.MDB, depend on this.
void Cliente(int codigo, int zona) {
    Registro(QStringLiteral("Clientes"),
             {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Razon Social"), QStringLiteral("C%1").arg(codigo)}, {QStringLiteral("Zona"), zona}});
}

// 01.MDB: works 5 Nave, 7 Cocina; zones 1 Norte, 2 Sur; clients 1 and 2 in
// zone 1, 3 in zone 4 (no row), 8 in zone 2 with nothing; 9 has no record.
//  F1 client 1 10-02-2026 work 5: 121,00 (2 x 50 + 21 %)
//  F2 client 1 05-03-2026 work 7: 10.000 pts = 60,10
//  F3 client 1 05-03-2026 no work: 10,00 (tied with F2: the higher number)
//  F4 client 2 20-02-2026 work 5: 50,00
//  F5 client 3 01-02-2026: 30,00;  F6 client 9 01-02-2026: 1.000,00
//  receipts of client 1: R1 due 15-02-2026 work 5 100 paid; R2 due
//  10-04-2026 8.319 pts = 50,00 paid; R3 500 pending and R4 300 remitted,
//  due 20-02-2026; of client 2: R5 due 28-02-2026 work 7 20 paid
//  series B, client 1: note N1 10-01-2026 work 5 40,00; collection C1 due
//  05-12-2025 15 paid, C2 25 pending
void Empresa1() {
    Codigo("Obras", 7, "Cocina");
    Codigo("Obras", 5, "Nave");
    Codigo("Zonas", 1, "Norte");
    Codigo("Zonas", 2, "Sur");
    Cliente(1, 1);
    Cliente(2, 1);
    Cliente(3, 4);
    Cliente(8, 2);
    // F1 is written out in full because Venta gives its line no tax: 2 x 50 = 100, plus 21 % =
    // 121,00. It shows that the figures take the total with tax.
    pruebas::Documento(kFacturas, 1,
                       {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), Dia(2026, 2, 10)}, {QStringLiteral("Obra"), 5},
                        {QStringLiteral("Moneda"), std::int16_t(2)}},
                       {{QStringLiteral("A"), 2, 50, 0, 21}});
    Venta(kFacturas, 2, 1, Dia(2026, 3, 5), 7, 10000, 1);
    Venta(kFacturas, 3, 1, Dia(2026, 3, 5), 0, 10);
    Venta(kFacturas, 4, 2, Dia(2026, 2, 20), 5, 50);
    Venta(kFacturas, 5, 3, Dia(2026, 2, 1), 0, 30);
    // F5 and F6 are there to be left out of zone 1. F6 is made large so that a client without a
    // record, if let into a zone's sums, would change them by 1.000.
    Venta(kFacturas, 6, 9, Dia(2026, 2, 1), 0, 1000);
    Recibo(1, 1, Dia(2026, 2, 15), 5, 100, 2, "Pagado");
    // 8.319 / 166,386 = 49,998..., which rounds to 50,00. Its due date of April lies after kHoy,
    // so R2 counts in the unfiltered statistics but in no monthly row.
    Recibo(2, 1, Dia(2026, 4, 10), 0, 8319, 1, "Pagado");
    // R3 and R4 fall due inside the ranges tested and are larger than the paid receipts, so taking
    // in either state would show at once in the counts and in the balance.
    Recibo(3, 1, Dia(2026, 2, 20), 5, 500, 2, "Pendiente");
    Recibo(4, 1, Dia(2026, 2, 20), 0, 300, 2, "Remesa");
    Recibo(5, 2, Dia(2026, 2, 28), 7, 20, 2, "Pagado");
    Venta(QStringLiteral("Notas de Venta"), 1, 1, Dia(2026, 1, 10), 5, 40);
    Cobro("Cobros de Notas de Venta", "Numero Cobro", 1, 1, Dia(2025, 12, 5), 0, 15, 2, "Pagado");
    Cobro("Cobros de Notas de Venta", "Numero Cobro", 2, 1, Dia(2025, 12, 6), 0, 25, 2, "Pendiente");
}

// 02.MDB: zone 1 only; client 1 in zone 1, client 2 in zone 3 (no row).
//  G1 client 1 05-03-2026 work 5: 9,00 (same date as F3: 01.MDB's stays latest)
//  G2 client 2 10-02-2026: 11,00;  G3 client 1 10-12-2025 no work: 20,00
//  a receipt of client 1 due 01-03-2026 work 7: 30 paid
void Empresa2() {
    // This file gets no rows in Obras, yet its documents carry works 5 and 7. They still count in
    // those cells, as the expected 130,00 for work 5 over both files shows (121 + 9).
    Codigo("Zonas", 1, "Norte");
    Cliente(1, 1);
    // Client 2 is in zone 1 in the other file and in zone 3 here. A zone's clients must therefore
    // be looked up in the file being read; reusing those of 01.MDB would add G2's 11,00 to zone 1.
    Cliente(2, 3);
    Venta(kFacturas, 1, 1, Dia(2026, 3, 5), 5, 9);
    Venta(kFacturas, 2, 2, Dia(2026, 2, 10), 0, 11);
    Venta(kFacturas, 3, 1, Dia(2025, 12, 10), 0, 20);
    Recibo(1, 1, Dia(2026, 3, 1), 7, 30, 2, "Pagado");
}

// Each entry is the work's code and name as the options expect it. The order fixes the second and
// third cells of every expected statistics row, so changing it means changing those strings too.
const QStringList kObras{QStringLiteral("5 - Nave"), QStringLiteral("7 - Cocina")};
// The monthly rows end at the month of this day, March 2026. The invoices of 5 March fall inside
// it and R2, due on 10 April, outside.
const QDate kHoy(2026, 3, 20);

// Any word other than "zona" gives the client, so a misspelt value in a data row would test
// clients without notice.
figuras::Titular TitularDe(const QString& quien) { return quien == QLatin1String("zona") ? figuras::TitularZona() : figuras::TitularCliente(); }

figuras::OpcionesEstadisticas Estadisticas(const QString& codigo, bool otras, const QString& desde = {}, const QString& hasta = {}) {
    figuras::OpcionesEstadisticas o;
    o.codigo = codigo;
    o.obras = kObras;
    o.otrasEmpresas = otras;
    // The range is switched on by the lower limit alone: giving just the upper one leaves the
    // figures unfiltered.
    o.conFechas = !desde.isEmpty();
    o.desde = desde;
    o.hasta = hasta;
    return o;
}

// The statistics rows without series B from "counts/amounts" per cell group.
QStringList FilasCliente(const QString& saldo, const QString& facturas, const QString& recibos, const QString& ultima,
                     const QString& primera) {
    // Each argument holds two groups of three cells parted by a slash, such as
    // "3|1|1/191,10|121,00|60,10": counts or dates first, amounts after. The slash must be there
    // even when the cells are empty, since the second part is read without a check. Dates are
    // written with hyphens, so they don't clash with it.
    const QStringList f = facturas.split(QLatin1Char('/')), r = recibos.split(QLatin1Char('/')), u = ultima.split(QLatin1Char('/')),
                      p = primera.split(QLatin1Char('/'));
    return {QStringLiteral("Saldo Actual|") + saldo,           QStringLiteral("Nº Total Facturas|") + f[0],
            QStringLiteral("Importe Total Facturas|") + f[1],  QStringLiteral("Nº Total Recibos|") + r[0],
            QStringLiteral("Importe Total Recibos|") + r[1],   QStringLiteral("Fecha Ultima Factura|") + u[0],
            QStringLiteral("Importe Ultima Factura|") + u[1],  QStringLiteral("Fecha Primera Factura|") + p[0],
            QStringLiteral("Importe Primera Factura|") + p[1]};
}

}  // namespace

// Tests the statistics and monthly figures through one pair of calculations, with the client or
// the zone passed as the holder. The two files are built once and shared by all tests, which just
// read them; what varies between data rows is the options and the global switches.
class PruebaFigurasClientes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("clientes figuras 1"), Empresa1),
                                  {{pruebas::PlantillaConFilas(QStringLiteral("clientes figuras 2"), Empresa2, 2), QStringLiteral("02.MDB")}});
    }
    // Qt Test runs this before each data row, so a test may set gModoB or gDual and leave it set:
    // the next row starts again in euros with both off.
    void init() {
        pruebas::MonedaEnEuros();
        gDual = false;
        gModoB = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void estadisticas_data() {
        QTest::addColumn<QString>("quien");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");
        const QString vacias = QStringLiteral("||");
        // Balance: 121 + 60,10 + 10 invoiced less 100 + 50 collected = 41,10. Work 5 has 121 - 100
        // = 21,00 and work 7 its 60,10 whole, because R2 has no work. The missing 0,10 to 191,20
        // doesn't exist: 191,10 is the plain sum of the three totals.
        QTest::newRow("client 1: F3 wins the tie of 05-03, R2 pending ones left out")
            << "cliente" << "1" << false << QString() << QString()
            << FilasCliente(QStringLiteral("41,10|21,00|60,10"), QStringLiteral("3|1|1/191,10|121,00|60,10"),
                        QStringLiteral("2|1|0/150,00|100,00|0,00"), QStringLiteral("05-03-2026|10-02-2026|05-03-2026/10,00|121,00|60,10"),
                        QStringLiteral("10-02-2026|10-02-2026|05-03-2026/121,00|121,00|60,10"));
        // F1 falls on the first day and F2 and F3 on the last, so an open limit at either end
        // would lose invoices. Of the receipts just R1 remains: 191,10 - 100 = 91,10.
        QTest::newRow("both limits of the range included, R2 falls due after it")
            << "cliente" << "1" << false << QStringLiteral("10-02-2026") << QStringLiteral("05-03-2026")
            << FilasCliente(QStringLiteral("91,10|21,00|60,10"), QStringLiteral("3|1|1/191,10|121,00|60,10"),
                        QStringLiteral("1|1|0/100,00|100,00|0,00"), QStringLiteral("05-03-2026|10-02-2026|05-03-2026/10,00|121,00|60,10"),
                        QStringLiteral("10-02-2026|10-02-2026|05-03-2026/121,00|121,00|60,10"));
        // F1 of 10 February is in, while its receipt falls due on the 15th, one day past the
        // range, so the balance is the whole 121,00. Work 7 has no invoice here: its date and
        // amount are empty, not zero.
        QTest::newRow("the invoice by its date, its receipt by its due date")
            << "cliente" << "1" << false << QStringLiteral("10-02-2026") << QStringLiteral("14-02-2026")
            << FilasCliente(QStringLiteral("121,00|121,00|0,00"), QStringLiteral("1|1|0/121,00|121,00|0,00"),
                        QStringLiteral("0|0|0/0,00|0,00|0,00"), QStringLiteral("10-02-2026|10-02-2026|/121,00|121,00|"),
                        QStringLiteral("10-02-2026|10-02-2026|/121,00|121,00|"));
        // The range starts the day after F1 and ends the day before F2 and F3, but R1 is still due
        // inside it. The balance may go negative: 0 - 100.
        QTest::newRow("a range just inside the invoices' dates: none")
            << "cliente" << "1" << false << QStringLiteral("11-02-2026") << QStringLiteral("04-03-2026")
            << FilasCliente(QStringLiteral("-100,00|-100,00|0,00"), QStringLiteral("0|0|0/0,00|0,00|0,00"),
                        QStringLiteral("1|1|0/100,00|100,00|0,00"), vacias + QLatin1Char('/') + vacias, vacias + QLatin1Char('/') + vacias);
        QTest::newRow("client 1 over both files: 01.MDB keeps the tie, 02.MDB's earlier first")
            << "cliente" << "1" << true << QString() << QString()
            << FilasCliente(QStringLiteral("40,10|30,00|30,10"), QStringLiteral("5|2|1/220,10|130,00|60,10"),
                        QStringLiteral("3|1|1/180,00|100,00|30,00"), QStringLiteral("05-03-2026|05-03-2026|05-03-2026/10,00|9,00|60,10"),
                        QStringLiteral("10-12-2025|10-02-2026|05-03-2026/20,00|121,00|60,10"));
        QTest::newRow("a code no row carries")
            << "cliente" << "8" << true << QString() << QString()
            << FilasCliente(QStringLiteral("0,00|0,00|0,00"), QStringLiteral("0|0|0/0,00|0,00|0,00"), QStringLiteral("0|0|0/0,00|0,00|0,00"),
                        vacias + QLatin1Char('/') + vacias, vacias + QLatin1Char('/') + vacias);
        // F4's 50 and R5's 20 of client 2 join client 1's figures: 241,10 - 170,00 = 71,10. Were
        // F5 or F6 let in, the total would be higher by 30 or by 1.000.
        QTest::newRow("zone 1: clients 1 and 2, not 3 (zone 4 has no row) nor 9 (no record)")
            << "zona" << "1" << false << QString() << QString()
            << FilasCliente(QStringLiteral("71,10|71,00|40,10"), QStringLiteral("4|2|1/241,10|171,00|60,10"),
                        QStringLiteral("3|1|1/170,00|100,00|20,00"), QStringLiteral("05-03-2026|20-02-2026|05-03-2026/10,00|50,00|60,10"),
                        QStringLiteral("10-02-2026|10-02-2026|05-03-2026/121,00|121,00|60,10"));
        // 02.MDB adds G1 and G3 of client 1, 241,10 + 9 + 20 = 270,10, and its receipt of 30. In
        // work 7 the receipts are now 20 + 30, leaving 60,10 - 50 = 10,10.
        QTest::newRow("zone 1 over both files: in 02.MDB client 2 is of no zone")
            << "zona" << "1" << true << QString() << QString()
            << FilasCliente(QStringLiteral("70,10|80,00|10,10"), QStringLiteral("6|3|1/270,10|180,00|60,10"),
                        QStringLiteral("4|1|2/200,00|100,00|50,00"), QStringLiteral("05-03-2026|05-03-2026|05-03-2026/10,00|9,00|60,10"),
                        QStringLiteral("10-12-2025|10-02-2026|05-03-2026/20,00|121,00|60,10"));
        // Client 3's F5 of 30,00 exists, so the zeros come from the zone lacking its row, not from
        // a lack of documents.
        QTest::newRow("zone 4 is carried by client 3 but has no row")
            << "zona" << "4" << true << QString() << QString()
            << FilasCliente(QStringLiteral("0,00|0,00|0,00"), QStringLiteral("0|0|0/0,00|0,00|0,00"), QStringLiteral("0|0|0/0,00|0,00|0,00"),
                        vacias + QLatin1Char('/') + vacias, vacias + QLatin1Char('/') + vacias);
        QTest::newRow("zone 2 has only client 8, who has nothing")
            << "zona" << "2" << false << QString() << QString()
            << FilasCliente(QStringLiteral("0,00|0,00|0,00"), QStringLiteral("0|0|0/0,00|0,00|0,00"), QStringLiteral("0|0|0/0,00|0,00|0,00"),
                        vacias + QLatin1Char('/') + vacias, vacias + QLatin1Char('/') + vacias);
    }
    void estadisticas() {
        QFETCH(QString, quien);
        QFETCH(QString, codigo);
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        figuras::Tabla t;
        figuras::CalcularEstadisticasCifras(figuras::CifrasClientes(), TitularDe(quien), Estadisticas(codigo, otras, desde, hasta), t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // Series B adds the notes and the paid collections, signed in the balance.
    void estadisticasModoB() {
        // Notes add to the balance and collections take from it: 191,10 - 150 + 40 - 15 = 66,10,
        // and for work 5, 121 - 100 + 40 = 61,00. C2, pending, stays out of both count and amount.
        gModoB = true;
        figuras::Tabla t;
        figuras::CalcularEstadisticasCifras(figuras::CifrasClientes(), figuras::TitularCliente(), Estadisticas(QStringLiteral("1"), false), t);
        const QStringList esperadas{
            QStringLiteral("Saldo Actual|66,10|61,00|60,10"),
            QStringLiteral("Nº Total Facturas|3|1|1"),
            QStringLiteral("Importe Total Facturas|191,10|121,00|60,10"),
            QStringLiteral("Nº Total Recibos|2|1|0"),
            QStringLiteral("Importe Total Recibos|150,00|100,00|0,00"),
            QStringLiteral("Nº Total Notas|1|1|0"),
            QStringLiteral("Importe Total Notas|40,00|40,00|0,00"),
            QStringLiteral("Nº Total Cobros de Notas|1|0|0"),
            QStringLiteral("Importe Total Cobros de Notas|15,00|0,00|0,00"),
            QStringLiteral("Fecha Ultima Factura|05-03-2026|10-02-2026|05-03-2026"),
            QStringLiteral("Importe Ultima Factura|10,00|121,00|60,10"),
            QStringLiteral("Fecha Primera Factura|10-02-2026|10-02-2026|05-03-2026"),
            QStringLiteral("Importe Primera Factura|121,00|121,00|60,10"),
        };
        QCOMPARE(pruebas::FilasTexto(t), esperadas);
    }

    // Each kind's headers are read by one statement per file, their totals
    // with them: at 5,000 invoices a second read of the same rows is a
    // tenth of the statistics' time.
    void cabecerasEnUnaLectura_data() {
        QTest::addColumn<QString>("quien");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<bool>("modoB");
        QTest::newRow("client") << "cliente" << false << false;
        QTest::newRow("client, series B, both files") << "cliente" << true << true;
        QTest::newRow("zone, series B") << "zona" << false << true;
    }
    void cabecerasEnUnaLectura() {
        QFETCH(QString, quien);
        QFETCH(bool, otras);
        QFETCH(bool, modoB);
        gModoB = modoB;
        // A statement whose own FROM is a header table (not one in a subquery).
        static const QRegularExpression cabecera(QStringLiteral("^\\s*SELECT\\b[^()]*\\bFROM\\s+((\\S+\\.)?\"Cabecera [^\"]+\")"),
                                                 QRegularExpression::CaseInsensitiveOption);
        // Keyed by the table name with any schema prefix, so that the same header table read in
        // two files gives two entries rather than one entry counted twice.
        QMap<QString, int> lecturas;
        db::BaseDatos& bd = BaseDatosCompartida();
        // The observer holds a reference to a local map, so it has to be taken off before this
        // function returns.
        bd.ObservarSentencias([&](const QString& sql) {
            const QRegularExpressionMatch m = cabecera.match(sql);
            if (m.hasMatch()) ++lecturas[m.captured(1)];
        });
        figuras::Tabla t;
        figuras::CalcularEstadisticasCifras(figuras::CifrasClientes(), TitularDe(quien), Estadisticas(QStringLiteral("1"), otras), t);
        // Removed ahead of the checks because a failing QCOMPARE returns at once and would leave
        // the shared database calling into a map that is gone.
        bd.ObservarSentencias({});
        // Invoices alone, or invoices and notes with series B, times one or two files: the middle
        // data row expects 2 x 2 = 4 tables. Checking the number first keeps the loop below from
        // passing on an empty map.
        QCOMPARE(lecturas.size(), (modoB ? 2 : 1) * (otras ? 2 : 1));
        for (auto it = lecturas.cbegin(); it != lecturas.cend(); ++it) QVERIFY2(it.value() == 1, qPrintable(it.key()));
    }

    // Unfiltered, "[Todos]" is what the calculated fields of the same names say.
    void comoCamposCalculados_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("codigo");
        // 8 has a record and no documents, 9 documents and no record: the two ways of calculating
        // must agree on these as well.
        for (const char* c : {"1", "2", "3", "8", "9"}) QTest::newRow(c) << "Clientes" << c;
        for (const char* z : {"1", "2", "4"}) QTest::newRow((std::string("zona ") + z).c_str()) << "Zonas" << z;
    }
    void comoCamposCalculados() {
        QFETCH(QString, tabla);
        QFETCH(QString, codigo);
        // Series B is on so that the balances are comparable: the calculated one takes the notes
        // in. It also brings the rows to 13, nine plus the four of notes and collections.
        gModoB = true;
        gDual = true;  // the main-currency part of each cell
        figuras::Tabla t;
        const figuras::Titular titular = tabla == QLatin1String("Zonas") ? figuras::TitularZona() : figuras::TitularCliente();
        figuras::CalcularEstadisticasCifras(figuras::CifrasClientes(), titular, Estadisticas(codigo, false), t);
        QCOMPARE(t.filas.size(), std::size_t(13));
        // Column 0 is the row's label and also the name of the calculated field, so renaming a row
        // on one side breaks this match. The text in parentheses is cut off before comparing.
        for (const QStringList& f : t.filas)
            QCOMPARE(QuitarParentesis(f[1]).trimmed(), ValorCampoCalculado(tabla, db::Valor(codigo.toInt()), f[0]));
    }

    void acumulados_data() {
        QTest::addColumn<QString>("quien");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QStringList>("filas");
        // Two months, so each mean is half its sum: 3 / 2 = 1,5 and 191,10 / 2 = 95,55.
        QTest::newRow("client 1: three invoices over two months, R2 after the current month")
            << "cliente" << "1" << "[Todos]" << false << false
            << QStringList{QStringLiteral("febrero 2026|1|121,00|1|100,00"), QStringLiteral("marzo 2026|2|70,10|0|0,00"),
                           QStringLiteral("Suma|3|191,10|1|100,00"), QStringLiteral("Media Mensual|1,5|95,55|0,5|50,00")};
        // C1, due on 5 December, makes four months, and January counts in the divisor like the
        // rest: 191,10 / 4 = 47,775, shown as 47,78. The cells run invoices, receipts, notes,
        // collections.
        QTest::newRow("series B: a collection before every document starts the months")
            << "cliente" << "1" << "[Todos]" << false << true
            << QStringList{QStringLiteral("diciembre 2025|0|0,00|0|0,00|0|0,00|1|15,00"),
                           QStringLiteral("enero 2026|0|0,00|0|0,00|1|40,00|0|0,00"),
                           QStringLiteral("febrero 2026|1|121,00|1|100,00|0|0,00|0|0,00"),
                           QStringLiteral("marzo 2026|2|70,10|0|0,00|0|0,00|0|0,00"),
                           QStringLiteral("Suma|3|191,10|1|100,00|1|40,00|1|15,00"),
                           QStringLiteral("Media Mensual|0,75|47,78|0,25|25,00|0,25|10,00|0,25|3,75")};
        // March has nothing of work 5 but keeps its row, since the rows run on to the current
        // month; the means are therefore halves of February's figures.
        QTest::newRow("one work")
            << "cliente" << "1" << "5 - Nave" << false << false
            << QStringList{QStringLiteral("febrero 2026|1|121,00|1|100,00"), QStringLiteral("marzo 2026|0|0,00|0|0,00"),
                           QStringLiteral("Suma|1|121,00|1|100,00"), QStringLiteral("Media Mensual|0,5|60,50|0,5|50,00")};
        // With no row to set a first month, the current one serves as first and last, which also
        // keeps the divisor of the means at 1.
        QTest::newRow("nothing: the current month alone")
            << "cliente" << "8" << "[Todos]" << true << false
            << QStringList{QStringLiteral("marzo 2026|0|0,00|0|0,00"), QStringLiteral("Suma|0|0,00|0|0,00"),
                           QStringLiteral("Media Mensual|0|0,00|0|0,00")};
        // February joins F1 and F4 (171,00) and R1 and R5 (120,00); March joins F2, F3 and G1
        // (79,10) and the 30 of 02.MDB. The mean is 270,10 / 4 = 67,525, shown as 67,53.
        QTest::newRow("zone 1 over both files, from 02.MDB's December invoice")
            << "zona" << "1" << "[Todos]" << true << false
            << QStringList{QStringLiteral("diciembre 2025|1|20,00|0|0,00"), QStringLiteral("enero 2026|0|0,00|0|0,00"),
                           QStringLiteral("febrero 2026|2|171,00|2|120,00"), QStringLiteral("marzo 2026|3|79,10|1|30,00"),
                           QStringLiteral("Suma|6|270,10|3|150,00"), QStringLiteral("Media Mensual|1,5|67,53|0,75|37,50")};
    }
    void acumulados() {
        QFETCH(QString, quien);
        QFETCH(QString, codigo);
        QFETCH(QString, obra);
        QFETCH(bool, otras);
        QFETCH(bool, modoB);
        QFETCH(QStringList, filas);
        gModoB = modoB;
        figuras::OpcionesAcumulados o;
        o.codigo = codigo;
        o.obra = obra;
        o.otrasEmpresas = otras;
        o.hoy = kHoy;
        figuras::Tabla t;
        figuras::CalcularAcumuladosCifras(figuras::CifrasClientes(), TitularDe(quien), o, t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // A file that cannot be read leaves the sums of the files before it.
    void ficheroIlegible() {
        {
            // The inner block closes the file before the calculation runs. Its name puts it after
            // 01.MDB and 02.MDB, so both have been added up by the time it is reached.
            QFile f(QStringLiteral("03.MDB"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        figuras::Tabla t;
        const long n = pruebas::NumeroDeError([&] {
            figuras::CalcularEstadisticasCifras(figuras::CifrasClientes(), figuras::TitularCliente(), Estadisticas(QStringLiteral("1"), true), t);
        });
        // Deleted before the checks, which return on failure and would leave the file behind for
        // whatever runs next in the same folder.
        QFile::remove(QStringLiteral("03.MDB"));
        QVERIFY(n != 0);
        // The same figures as the row for client 1 over both files: the error reaches the caller,
        // yet the table is filled with what was summed until then.
        QCOMPARE(pruebas::FilasTexto(t), FilasCliente(QStringLiteral("40,10|30,00|30,10"), QStringLiteral("5|2|1/220,10|130,00|60,10"),
                                    QStringLiteral("3|1|1/180,00|100,00|30,00"),
                                    QStringLiteral("05-03-2026|05-03-2026|05-03-2026/10,00|9,00|60,10"),
                                    QStringLiteral("10-12-2025|10-02-2026|05-03-2026/20,00|121,00|60,10")));
    }
};

REGISTRAR_PRUEBA(PruebaFigurasClientes)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasClientes.moc"
