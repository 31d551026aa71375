// The statistics and monthly figures of a supplier on two company files,
// worked out by hand: a purchase document reaches a work through any of its
// lines and counts once, whole, in each such work and once in "[Todos]"; a
// document without lines in "[Todos]" only; paid payments only, by their due
// date and their own work; both limits of a range included; ties on a date.

#include "calc/modCamposCalculados.h"
#include "calc/modFigurasClientes.h"
#include "company/modEmpresas.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/TablaFiguras.h"

#include <QDate>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

const QString kFacturas = QStringLiteral("Facturas de Compra");

// A purchase document of untaxed lines, each (work, amount); work 0: none.
void Compra(const QString& tipo, int numero, int proveedor, const QDate& fecha, std::initializer_list<std::pair<int, double>> lineas) {
    // The work goes on each line and not on the header, so one document can touch several works:
    // {{5, 100}, {7, 50}} gives two lines, one per work. An empty list gives an empty vector,
    // which leaves a header alone, as FC2 needs.
    std::vector<pruebas::LineaPrueba> l;
    for (auto [obra, importe] : lineas) {
        pruebas::LineaPrueba x{QStringLiteral("A"), 1, importe};
        // With work 0 the field is left off the line instead of being stored as 0.
        if (obra) x.otros = {{QStringLiteral("Obra"), obra}};
        l.push_back(x);
    }
    pruebas::Documento(tipo, numero, {{QStringLiteral("Proveedor"), proveedor}, {QStringLiteral("Fecha"), fecha}}, l);
}

// The table is a parameter because payments of invoices and payments of notes live in two tables
// with the same fields. The state is written as given: the expected figures count "Pagado" and
// leave out "Pendiente" and "Remesa".
void Pago(const char* tabla, int numero, int proveedor, const QDate& vencimiento, int obra, double importe, const char* estado) {
    // The amount is narrowed to single precision. The amounts used here are whole numbers that a
    // float holds exactly, so no rounding enters the expected sums; keep to such values when
    // adding payments.
    pruebas::Campos c{{QStringLiteral("Numero Pago"), numero},
                      {QStringLiteral("Proveedor"), proveedor},
                      {QStringLiteral("Vencimiento"), vencimiento},
                      {QStringLiteral("Importe"), float(importe)},
                      {QStringLiteral("Moneda"), std::int16_t(2)},
                      {QStringLiteral("Estado"), QString::fromLatin1(estado)}};
    if (obra) c.emplace_back(QStringLiteral("Obra"), obra);
    Registro(QString::fromLatin1(tabla), c);
}

// 01.MDB: works 5 Nave, 7 Cocina.
//  supplier 3: FC1 10-02-2026, a line of work 5 (100) and one of work 7 (50): 150;
//  FC2 05-03-2026 without lines: 0; FC3 05-03-2026, two lines of work 5: 25
//  (tied with FC2: the higher number is the latest);
//  payments P1 due 15-02 work 5 100 paid, P2 due 20-02 work 7 30 pending,
//  P3 due 21-02 40 remitted, P4 due 01-03 20 paid;
//  series B: note N1 10-01-2026 work 7 60, its payment due 15-01 10 paid.
//  supplier 4: FC4 01-02-2026 work 5 1.000.
void Empresa1() {
    // Codes and names must agree with the entries of kObras, which join them as "5 - Nave".
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Nombre"), QStringLiteral("Cocina")}});
    Compra(kFacturas, 1, 3, QDate(2026, 2, 10), {{5, 100}, {7, 50}});
    Compra(kFacturas, 2, 3, QDate(2026, 3, 5), {});
    Compra(kFacturas, 3, 3, QDate(2026, 3, 5), {{5, 20}, {5, 5}});
    // Same work as FC1 but another supplier: if it slipped into supplier 3's figures, the totals
    // would be off by 1.000,00.
    Compra(kFacturas, 4, 4, QDate(2026, 2, 1), {{5, 1000}});
    Pago("Pagos a Proveedores", 1, 3, QDate(2026, 2, 15), 5, 100, "Pagado");
    Pago("Pagos a Proveedores", 2, 3, QDate(2026, 2, 20), 7, 30, "Pendiente");
    Pago("Pagos a Proveedores", 3, 3, QDate(2026, 2, 21), 0, 40, "Remesa");
    Pago("Pagos a Proveedores", 4, 3, QDate(2026, 3, 1), 0, 20, "Pagado");
    // The note is older than each invoice of the supplier, yet the expected first invoice stays
    // 10-02-2026 in series B too: notes don't move the first and latest invoice rows.
    Compra(QStringLiteral("Notas de Compra"), 1, 3, QDate(2026, 1, 10), {{7, 60}});
    Pago("Pagos de Notas de Compra", 1, 3, QDate(2026, 1, 15), 0, 10, "Pagado");
}

// 02.MDB: supplier 3: G1 05-03-2026 work 5: 9 (same date as FC3: 01.MDB's
// stays latest); a payment due 01-03-2026 of work 7: 30 paid.
void Empresa2() {
    // Invoice 1 and payment 1 repeat numbers already used in 01.MDB, so the figures over both
    // files come out right only if equal numbers in different files count as different documents.
    Compra(kFacturas, 1, 3, QDate(2026, 3, 5), {{5, 9}});
    Pago("Pagos a Proveedores", 1, 3, QDate(2026, 3, 1), 7, 30, "Pagado");
}

const QStringList kObras{QStringLiteral("5 - Nave"), QStringLiteral("7 - Cocina")};
// The monthly tables of this test run up to the month of this date. A fixed day keeps the number
// of months, and so the means, independent of when the test is run.
const QDate kHoy(2026, 3, 20);

// The date filter is switched on by the lower limit alone: passing only an upper limit would leave
// conFechas false. The limits travel as text in the day-month-year form used by the expected
// cells.
figuras::OpcionesEstadisticas Estadisticas(const QString& codigo, bool otras, const QString& desde = {}, const QString& hasta = {}) {
    figuras::OpcionesEstadisticas o;
    o.codigo = codigo;
    o.obras = kObras;
    o.otrasEmpresas = otras;
    o.conFechas = !desde.isEmpty();
    o.desde = desde;
    o.hasta = hasta;
    return o;
}

// The nine rows without series B, each given as its three cells.
QStringList Filas(const QStringList& celdas) {
    // The labels are in the order in which the rows are expected, and the cells are paired with
    // them by position: "55,00|75,00|150,00" in first place becomes "Saldo
    // Actual|55,00|75,00|150,00".
    const QStringList rotulos{QStringLiteral("Saldo Actual"),          QStringLiteral("Nº Total Facturas"),
                              QStringLiteral("Importe Total Facturas"), QStringLiteral("Nº Total Pagos"),
                              QStringLiteral("Importe Total Pagos"),    QStringLiteral("Fecha Ultima Factura"),
                              QStringLiteral("Importe Ultima Factura"), QStringLiteral("Fecha Primera Factura"),
                              QStringLiteral("Importe Primera Factura")};
    QStringList r;
    // A list that is too short doesn't stop the test here, because value() gives an empty string
    // past the end; the row then shows up as a mismatch in the comparison.
    for (int i = 0; i < rotulos.size(); ++i) r << rotulos[i] + QLatin1Char('|') + celdas.value(i);
    return r;
}

}  // namespace

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included at the
// end of this same file, after the class.
class PruebaFigurasProveedores : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt Test calls this once before the first test, so the cases share the same two company
        // files. A row added to Empresa1 or Empresa2 for one case therefore changes the expected
        // figures of the others.
        pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("proveedores figuras 1"), Empresa1),
                                  {{pruebas::PlantillaConFilas(QStringLiteral("proveedores figuras 2"), Empresa2, 2), QStringLiteral("02.MDB")}});
    }
    void init() {
        // Qt Test calls init before each test function and each data row. The two globals must be
        // reset here because estadisticasModoB and comoCamposCalculados set them and don't restore
        // them; otherwise the results would depend on the order of the tests.
        pruebas::MonedaEnEuros();
        gDual = false;
        gModoB = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void estadisticas_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("FC1 whole in both works, FC2 in [Todos] only, FC3 once")
            << "3" << false << QString() << QString()
            << Filas({"55,00|75,00|150,00", "3|2|1", "175,00|175,00|150,00", "2|1|0", "120,00|100,00|0,00", "05-03-2026|05-03-2026|10-02-2026",
                      "25,00|25,00|150,00", "10-02-2026|10-02-2026|10-02-2026", "150,00|150,00|150,00"});
        // The range filters payments as well as invoices: 150 - 100 = 50. The invoices of 05-03
        // fall outside, so FC1 is both the first and the latest.
        QTest::newRow("both limits included: FC1 on the first day, P1 due on the last")
            << "3" << false << QStringLiteral("10-02-2026") << QStringLiteral("15-02-2026")
            << Filas({"50,00|50,00|150,00", "1|1|1", "150,00|150,00|150,00", "1|1|0", "100,00|100,00|0,00", "10-02-2026|10-02-2026|10-02-2026",
                      "150,00|150,00|150,00", "10-02-2026|10-02-2026|10-02-2026", "150,00|150,00|150,00"});
        // 02.MDB adds an invoice of 9 to work 5 and a payment of 30 to work 7: 184 - 150 = 34, 184
        // - 100 = 84 and 150 - 30 = 120.
        QTest::newRow("both files: 01.MDB keeps the tie of 05-03")
            << "3" << true << QString() << QString()
            << Filas({"34,00|84,00|120,00", "4|3|1", "184,00|184,00|150,00", "3|1|1", "150,00|100,00|30,00", "05-03-2026|05-03-2026|10-02-2026",
                      "25,00|25,00|150,00", "10-02-2026|10-02-2026|10-02-2026", "150,00|150,00|150,00"});
        // Where a work has no invoice, counts and sums are zero but the cells of the first and
        // latest invoice are empty, so "no invoice" can be told from an invoice of 0,00.
        QTest::newRow("another supplier's invoice only")
            << "4" << false << QString() << QString()
            << Filas({"1.000,00|1.000,00|0,00", "1|1|0", "1.000,00|1.000,00|0,00", "0|0|0", "0,00|0,00|0,00", "01-02-2026|01-02-2026|",
                      "1.000,00|1.000,00|", "01-02-2026|01-02-2026|", "1.000,00|1.000,00|"});
    }
    void estadisticas() {
        QFETCH(QString, codigo);
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        figuras::Tabla t;
        figuras::CalcularEstadisticasCifras(figuras::CifrasProveedores(), figuras::TitularProveedor(), Estadisticas(codigo, otras, desde, hasta), t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // Series B: the notes by their lines' works and the paid note payments, 13 rows.
    void estadisticasModoB() {
        // The balance now takes in both series: 175 + 60 - 120 - 10 = 105. The note's payment has
        // no work, so work 7 gets the whole 60 of the note: 150 + 60 = 210.
        gModoB = true;
        figuras::Tabla t;
        figuras::CalcularEstadisticasCifras(figuras::CifrasProveedores(), figuras::TitularProveedor(), Estadisticas(QStringLiteral("3"), false), t);
        const QStringList esperadas{
            QStringLiteral("Saldo Actual|105,00|75,00|210,00"),
            QStringLiteral("Nº Total Facturas|3|2|1"),
            QStringLiteral("Importe Total Facturas|175,00|175,00|150,00"),
            QStringLiteral("Nº Total Pagos|2|1|0"),
            QStringLiteral("Importe Total Pagos|120,00|100,00|0,00"),
            QStringLiteral("Nº Total Notas|1|0|1"),
            QStringLiteral("Importe Total Notas|60,00|0,00|60,00"),
            QStringLiteral("Nº Total Pagos de Notas|1|0|0"),
            QStringLiteral("Importe Total Pagos de Notas|10,00|0,00|0,00"),
            QStringLiteral("Fecha Ultima Factura|05-03-2026|05-03-2026|10-02-2026"),
            QStringLiteral("Importe Ultima Factura|25,00|25,00|150,00"),
            QStringLiteral("Fecha Primera Factura|10-02-2026|10-02-2026|10-02-2026"),
            QStringLiteral("Importe Primera Factura|150,00|150,00|150,00"),
        };
        QCOMPARE(pruebas::FilasTexto(t), esperadas);
    }

    // Unfiltered, "[Todos]" is what the calculated fields of the same names say.
    void comoCamposCalculados_data() {
        QTest::addColumn<QString>("codigo");
        // Supplier 9 has no documents or payments, which checks that both calculations also agree
        // on what they show for nothing.
        for (const char* c : {"3", "4", "9"}) QTest::newRow(c) << c;
    }
    void comoCamposCalculados() {
        QFETCH(QString, codigo);
        gModoB = true;
        gDual = true;  // the main-currency part of each cell
        figuras::Tabla t;
        figuras::CalcularEstadisticasCifras(figuras::CifrasProveedores(), figuras::TitularProveedor(), Estadisticas(codigo, false), t);
        // The count comes first because the loop below checks just the rows it finds: a missing
        // row would otherwise pass unnoticed. Thirteen are the nine plain rows plus four of series
        // B.
        QCOMPARE(t.filas.size(), std::size_t(13));
        for (const QStringList& f : t.filas)
            QCOMPARE(QuitarParentesis(f[1]).trimmed(), ValorCampoCalculado(QStringLiteral("Proveedores"), db::Valor(codigo.toInt()), f[0]));
    }

    void acumulados_data() {
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QStringList>("filas");
        // The cells after the month are invoice count, amount, payment count and amount. The mean
        // divides by the two months listed: 3 / 2 = 1,5 and 175 / 2 = 87,50.
        QTest::newRow("six rows over two months, P2 and P3 not paid")
            << "[Todos]" << false
            << QStringList{QStringLiteral("febrero 2026|1|150,00|1|100,00"), QStringLiteral("marzo 2026|2|25,00|1|20,00"),
                           QStringLiteral("Suma|3|175,00|2|120,00"), QStringLiteral("Media Mensual|1,5|87,50|1|60,00")};
        QTest::newRow("work 5: FC1 and FC3 once each, whole")
            << "5 - Nave" << false
            << QStringList{QStringLiteral("febrero 2026|1|150,00|1|100,00"), QStringLiteral("marzo 2026|1|25,00|0|0,00"),
                           QStringLiteral("Suma|2|175,00|1|100,00"), QStringLiteral("Media Mensual|1|87,50|0,5|50,00")};
        // March has nothing for this work and is still listed, and it counts in the mean: 150 / 2
        // = 75,00.
        QTest::newRow("work 7: FC1 whole through its second line")
            << "7 - Cocina" << false
            << QStringList{QStringLiteral("febrero 2026|1|150,00|0|0,00"), QStringLiteral("marzo 2026|0|0,00|0|0,00"),
                           QStringLiteral("Suma|1|150,00|0|0,00"), QStringLiteral("Media Mensual|0,5|75,00|0|0,00")};
        // March joins both files: 0 + 25 + 9 = 34 in three invoices, and 20 + 30 = 50 in two
        // payments.
        QTest::newRow("both files")
            << "[Todos]" << true
            << QStringList{QStringLiteral("febrero 2026|1|150,00|1|100,00"), QStringLiteral("marzo 2026|3|34,00|2|50,00"),
                           QStringLiteral("Suma|4|184,00|3|150,00"), QStringLiteral("Media Mensual|2|92,00|1,5|75,00")};
    }
    void acumulados() {
        QFETCH(QString, obra);
        QFETCH(bool, otras);
        QFETCH(QStringList, filas);
        figuras::OpcionesAcumulados o;
        o.codigo = QStringLiteral("3");
        o.obra = obra;
        o.otrasEmpresas = otras;
        o.hoy = kHoy;
        figuras::Tabla t;
        figuras::CalcularAcumuladosCifras(figuras::CifrasProveedores(), figuras::TitularProveedor(), o, t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // The supplier's kinds: the monthly columns and the chart's entries.
    void clases() {
        QStringList columnas, graficos;
        // With true the kinds of series B come along: four kinds with two columns each give the
        // eight names below, in this order. With false two kinds are left.
        for (const figuras::Partida& p : figuras::PartidasDe(figuras::CifrasProveedores(), true)) {
            columnas << p.columnaCuenta << p.columnaImporte;
            graficos << p.grafico;
        }
        QCOMPARE(columnas, (QStringList{"Nº Facturas", "Importe Facturas", "Nº Pagos", "Importe Pagos", "Nº Notas Compra",
                                        "Importe Notas de Compra", "Nº Pagos de Notas", "Importe Pagos de Notas"}));
        QCOMPARE(graficos, (QStringList{"Facturas de Compra", "Pagos a Proveedores", "Notas de Compra", "Pagos de Notas"}));
        QCOMPARE(figuras::PartidasDe(figuras::CifrasProveedores(), false).size(), std::size_t(2));
    }
};

REGISTRAR_PRUEBA(PruebaFigurasProveedores)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasProveedores.moc"
