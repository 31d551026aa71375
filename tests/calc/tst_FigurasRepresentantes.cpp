// The statistics and monthly figures of a sales agent on two company files,
// worked out by hand: each document's commission from its own header (on its
// total or on its taxable base), never the agent's current percentage; paid
// payments only, by their due date and their own work; the latest invoice
// with its commission; the first month and the means.

#include "calc/modCamposCalculados.h"
#include "calc/modFigurasClientes.h"
#include "company/modEmpresas.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/TablaFiguras.h"

#include <QDate>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kNotas = QStringLiteral("Notas de Venta");

// A sales document of one line for an agent, with the header's own
// commission terms; obra 0: no work.
void Venta(const QString& tipo, int numero, int agente, const QDate& fecha, int obra, double precio, double iva, float comision,
           const char* aplicar) {
    // The commission terms are written on the document itself, so each one can differ from the
    // agent's record and from its neighbours. The client is the same throughout, as these figures
    // go by agent.
    pruebas::Campos c{{QStringLiteral("Cliente"), 1},
                      {QStringLiteral("Representante"), agente},
                      {QStringLiteral("Fecha"), fecha},
                      {QStringLiteral("Moneda"), std::int16_t(2)},
                      {QStringLiteral("Comision"), comision},
                      {QStringLiteral("Aplicar Comision"), QString::fromUtf8(aplicar)}};
    // Here the work belongs to the header, not to the line as in a purchase, so a sales document
    // counts in one work at most; with 0 the field is left out.
    if (obra) c.emplace_back(QStringLiteral("Obra"), obra);
    pruebas::Documento(tipo, numero, c, {{QStringLiteral("A"), 1, precio, 0, iva}});
}

// The payment has its own work and due date and no link to an invoice, so a payment can fall in a
// work or month where the agent has no document.
void Pago(int numero, int agente, const QDate& vencimiento, int obra, double importe, const char* estado) {
    pruebas::Campos c{{QStringLiteral("Numero Pago"), numero},
                      {QStringLiteral("Representante"), agente},
                      {QStringLiteral("Vencimiento"), vencimiento},
                      {QStringLiteral("Importe"), float(importe)},
                      {QStringLiteral("Moneda"), std::int16_t(2)},
                      {QStringLiteral("Estado"), QString::fromLatin1(estado)}};
    if (obra) c.emplace_back(QStringLiteral("Obra"), obra);
    Registro(QStringLiteral("Pagos a Representantes"), c);
}

void Obra(int codigo, const char* nombre) {
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)}});
}

// 01.MDB: works 5 Nave, 7 Cocina; agent 7 PEREZ, whose own percentage now is 50.
//  A 100 agent 7 10-02-2026 work 5: base 100,00, IVA 21, total 121,00,
//    10 % on "Base Imponible": 10,00
//  B 101 agent 7 05-03-2026 no work: total 60,50, 10 % on "Total": 6,05
//  C 102 agent 8 05-03-2026: 1.000,00 at 50 %: another agent's
//  payments to 7: 15 due 15-02-2026 work 5 paid, 5 pending, 3 remitted
//  series B: note 1 agent 7 10-01-2026 work 7: 40,00 at 5 % of "Total": 2,00
//  agent 9: invoices 200, 201 in November 2025 and 202 in December (10,00 each,
//    10 % of "Total": 1,00 each); payments of 2 paid on 07-11, 05-12 and
//    06-12-2025, and 9 pending on 08-12-2025
void Empresa1() {
    // The works are stored in the opposite order to kObras, so the expected cells, work 5 before
    // work 7, follow the options and not the table.
    Obra(7, "Cocina");
    Obra(5, "Nave");
    // The 50 is there to be ignored: taken from here, the commission of A would be 50,00 instead
    // of 10,00. Agents 8 and 9 get no record in this file, only documents.
    Registro(QStringLiteral("Representantes"),
             {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Nombre"), QStringLiteral("PEREZ")}, {QStringLiteral("Comision"), 50.0f}});
    // The tax makes the two ways of applying the commission differ: 10 % of the base 100,00 is
    // 10,00, while on the total 121,00 it would be 12,10.
    Venta(kFacturas, 100, 7, QDate(2026, 2, 10), 5, 100, 21, 10, "Base Imponible");
    // The opposite case: 10 % of the total 60,50 is 6,05, while on the base 50,00 it would be
    // 5,00.
    Venta(kFacturas, 101, 7, QDate(2026, 3, 5), 0, 50, 21, 10, "Total");
    // It has B's date and a commission of 500,00, so it would stand out in agent 7's sums if the
    // agent were not filtered.
    Venta(kFacturas, 102, 8, QDate(2026, 3, 5), 0, 1000, 0, 50, "Total");
    Pago(1, 7, QDate(2026, 2, 15), 5, 15, "Pagado");
    Pago(2, 7, QDate(2026, 2, 20), 0, 5, "Pendiente");
    Pago(3, 7, QDate(2026, 2, 20), 0, 3, "Remesa");
    Venta(kNotas, 1, 7, QDate(2026, 1, 10), 7, 40, 0, 5, "Total");
    // Agent 9 serves the monthly tables: two invoices in one month and one in the next, with one
    // paid payment and then two, so that counts and amounts differ between months and columns.
    Venta(kFacturas, 200, 9, QDate(2025, 11, 3), 0, 10, 0, 10, "Total");
    Venta(kFacturas, 201, 9, QDate(2025, 11, 20), 0, 10, 0, 10, "Total");
    Venta(kFacturas, 202, 9, QDate(2025, 12, 1), 0, 10, 0, 10, "Total");
    Pago(10, 9, QDate(2025, 11, 7), 0, 2, "Pagado");
    Pago(11, 9, QDate(2025, 12, 5), 0, 2, "Pagado");
    Pago(12, 9, QDate(2025, 12, 6), 0, 2, "Pagado");
    // It falls in a month that already has paid payments, so counting it would turn December's 2
    // payments and 4,00 into 3 and 13,00.
    Pago(13, 9, QDate(2025, 12, 8), 0, 9, "Pendiente");
}

// 02.MDB: agent 7 again.
//  G 1 05-03-2026 work 7: 20,00 at 10 % of "Total": 2,00 (same date as B: 01.MDB's stays latest)
//  H 2 10-12-2025 no work: 30,00 at 0 %
//  a payment of 10 due 01-03-2026 work 7, paid
void Empresa2() {
    Venta(kFacturas, 1, 7, QDate(2026, 3, 5), 7, 20, 0, 10, "Total");
    // An invoice at 0 % still adds to the count and to the invoiced amount, and adds nothing to
    // the commissions. Its date is the earliest of agent 7 in both files.
    Venta(kFacturas, 2, 7, QDate(2025, 12, 10), 0, 30, 0, 0, "Total");
    Pago(1, 7, QDate(2026, 3, 1), 7, 10, "Pagado");
}

const QStringList kObras{QStringLiteral("5 - Nave"), QStringLiteral("7 - Cocina")};

// An empty lower limit means no date filter, even if an upper one is given; the cases below pass
// both or neither.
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

// The statistics rows from "cells" per row group: invoices count/total/commission,
// payments count/amount, notes (series B) and the latest invoice date/total/commission.
QStringList Filas(const QString& saldo, const QString& facturas, const QString& pagos, const QString& notas, const QString& ultima) {
    // A slash parts the rows of a group and a bar parts the cells of a row, so
    // "2|1|0/181,50|121,00|0,00" holds two rows. The dates must keep their hyphens, since a slash
    // in them would be taken for a new row.
    const auto partes = [](const QString& s) { return s.split(QLatin1Char('/')); };
    const QStringList f = partes(facturas), p = partes(pagos), u = partes(ultima);
    // The parts are taken by fixed index: three for the invoices, two for the payments and three
    // for the latest invoice. A group with fewer would read past the end of its list.
    QStringList r{QStringLiteral("Saldo Actual|") + saldo,
                  QStringLiteral("Nº Total Facturas|") + f[0],
                  QStringLiteral("Importe Total Facturas|") + f[1],
                  QStringLiteral("Importe Comisiones Facturas|") + f[2],
                  QStringLiteral("Nº Total Pagos|") + p[0],
                  QStringLiteral("Importe Total Pagos|") + p[1]};
    // An empty text means series A alone and drops the three rows of notes, leaving nine; with
    // them there are twelve. They go between the payments and the latest invoice.
    if (!notas.isEmpty()) {
        const QStringList n = partes(notas);
        r << QStringLiteral("Nº Total Notas|") + n[0] << QStringLiteral("Importe Total Notas|") + n[1]
          << QStringLiteral("Importe Comisiones Notas|") + n[2];
    }
    r << QStringLiteral("Fecha Ultima Factura|") + u[0] << QStringLiteral("Importe Ultima Factura|") + u[1]
      << QStringLiteral("Comision Ultima Factura|") + u[2];
    return r;
}

}  // namespace

// Q_OBJECT in a .cpp file needs the moc output included below the class, at the end of the file.
class PruebaFigurasRepresentantes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Filled once for the whole class, so the cases share this data and any new document of
        // agent 7 changes several expected tables.
        pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("representantes figuras 1"), Empresa1),
                                  {{pruebas::PlantillaConFilas(QStringLiteral("representantes figuras 2"), Empresa2, 2), QStringLiteral("02.MDB")}});
    }
    void init() {
        // Runs before each data row too, which undoes the values of gModoB and gDual left by the
        // row or test before.
        pruebas::MonedaEnEuros();
        gDual = false;
        gModoB = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void estadisticas_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");
        // The balance is commissions less paid payments, not invoiced amounts: 10,00 + 6,05 -
        // 15,00 = 1,05. In work 5 it is 10,00 - 15,00 = -5,00, since B has no work; a negative
        // balance is a valid result.
        QTest::newRow("A on its base, B on its total; pending and remitted payments left out")
            << "7" << false << false << QString() << QString()
            << Filas(QStringLiteral("1,05|-5,00|0,00"), QStringLiteral("2|1|0/181,50|121,00|0,00/16,05|10,00|0,00"),
                     QStringLiteral("1|1|0/15,00|15,00|0,00"), QString(), QStringLiteral("05-03-2026|10-02-2026|/60,50|121,00|/6,05|10,00|"));
        // The note adds its commission of 2,00 and not its 40,00: 1,05 + 2,00 = 3,05. It has work
        // 7, so that cell goes from 0,00 to 2,00. The latest invoice rows stay as they were.
        QTest::newRow("series B: the note's commission in the balance")
            << "7" << false << true << QString() << QString()
            << Filas(QStringLiteral("3,05|-5,00|2,00"), QStringLiteral("2|1|0/181,50|121,00|0,00/16,05|10,00|0,00"),
                     QStringLiteral("1|1|0/15,00|15,00|0,00"), QStringLiteral("1|0|1/40,00|0,00|40,00/2,00|0,00|2,00"),
                     QStringLiteral("05-03-2026|10-02-2026|/60,50|121,00|/6,05|10,00|"));
        // A lies on the first day and the payment of 15 on the last. B is out of range, so A
        // becomes the latest invoice and the balance is 10,00 - 15,00 = -5,00.
        QTest::newRow("both limits included; the payment by its due date")
            << "7" << false << false << QStringLiteral("10-02-2026") << QStringLiteral("15-02-2026")
            << Filas(QStringLiteral("-5,00|-5,00|0,00"), QStringLiteral("1|1|0/121,00|121,00|0,00/10,00|10,00|0,00"),
                     QStringLiteral("1|1|0/15,00|15,00|0,00"), QString(), QStringLiteral("10-02-2026|10-02-2026|/121,00|121,00|/10,00|10,00|"));
        // Commissions are 16,05 + 2,00 + 0,00 = 18,05 and payments 15 + 10 = 25, which gives
        // -6,95. Work 7 has only the rows of 02.MDB: 2,00 - 10,00 = -8,00.
        QTest::newRow("both files: 01.MDB keeps the latest of 05-03-2026")
            << "7" << true << false << QString() << QString()
            << Filas(QStringLiteral("-6,95|-5,00|-8,00"), QStringLiteral("4|1|1/231,50|121,00|20,00/18,05|10,00|2,00"),
                     QStringLiteral("2|1|1/25,00|15,00|10,00"), QString(),
                     QStringLiteral("05-03-2026|10-02-2026|05-03-2026/60,50|121,00|20,00/6,05|10,00|2,00"));
        // Each "||" stands for three empty cells: without invoices the date, amount and commission
        // of the latest one are blank, while sums and counts show zero.
        QTest::newRow("an agent with nothing")
            << "5" << true << false << QString() << QString()
            << Filas(QStringLiteral("0,00|0,00|0,00"), QStringLiteral("0|0|0/0,00|0,00|0,00/0,00|0,00|0,00"),
                     QStringLiteral("0|0|0/0,00|0,00|0,00"), QString(), QStringLiteral("||/||/||"));
    }
    void estadisticas() {
        QFETCH(QString, codigo);
        QFETCH(bool, otras);
        QFETCH(bool, modoB);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        // Set from the row after init has cleared it, and before the calculation, which has no
        // other argument here for series B.
        gModoB = modoB;
        figuras::Tabla t;
        figuras::CalcularEstadisticasCifras(figuras::CifrasRepresentantes(), figuras::TitularRepresentante(),
                                            Estadisticas(codigo, otras, desde, hasta), t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // Unfiltered, "[Todos]" is what the agent's calculated fields of the same names say.
    void comoCamposCalculados_data() {
        QTest::addColumn<int>("codigo");
        // Agents 8 and 9 have documents but no record of their own, and agent 5 has neither, so
        // the two calculations must also agree in those cases.
        for (int c : {7, 8, 9, 5}) QTest::newRow(QByteArray::number(c).constData()) << c;
    }
    void comoCamposCalculados() {
        QFETCH(int, codigo);
        gModoB = true;
        gDual = true;  // the main-currency part of each cell
        figuras::Tabla t;
        figuras::CalcularEstadisticasCifras(figuras::CifrasRepresentantes(), figuras::TitularRepresentante(),
                                            Estadisticas(QString::number(codigo), false), t);
        // Guards the loop below, which would pass on a table with rows missing. Twelve are the
        // nine rows of series A and the three of notes.
        QCOMPARE(t.filas.size(), std::size_t(12));
        // The label of each row is used as the name of the field to look up. The comparison is of
        // text, so the two sides must agree in format as well as in value.
        for (const QStringList& f : t.filas)
            QCOMPARE(QuitarParentesis(f[1]).trimmed(), ValorCampoCalculado(QStringLiteral("Representantes"), db::Valor(codigo), f[0]));
    }

    void acumulados_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QStringList>("filas");
        // After the month come invoice count, amount and commission, then payment count and
        // amount. The means are over two months: 3 / 2 = 1,5 and 30 / 2 = 15,00.
        QTest::newRow("three invoices over two months")
            << "9" << "[Todos]" << false << false << QDate(2025, 12, 20)
            << QStringList{QStringLiteral("noviembre 2025|2|20,00|2,00|1|2,00"), QStringLiteral("diciembre 2025|1|10,00|1,00|2|4,00"),
                           QStringLiteral("Suma|3|30,00|3,00|3|6,00"), QStringLiteral("Media Mensual|1,5|15,00|1,50|1,5|3,00")};
        // The same data with a later "today": the months go on across the change of year, and the
        // empty January counts in the mean, so 30 / 3 = 10,00 instead of 15,00.
        QTest::newRow("November to January of the next year")
            << "9" << "[Todos]" << false << false << QDate(2026, 1, 15)
            << QStringList{QStringLiteral("noviembre 2025|2|20,00|2,00|1|2,00"), QStringLiteral("diciembre 2025|1|10,00|1,00|2|4,00"),
                           QStringLiteral("enero 2026|0|0,00|0,00|0|0,00"), QStringLiteral("Suma|3|30,00|3,00|3|6,00"),
                           QStringLiteral("Media Mensual|1|10,00|1,00|1|2,00")};
        // The mean commission is 16,05 / 2 = 8,025, shown as 8,03. The January note doesn't open
        // the table, because series B is off.
        QTest::newRow("agent 7: commissions by month")
            << "7" << "[Todos]" << false << false << QDate(2026, 3, 20)
            << QStringList{QStringLiteral("febrero 2026|1|121,00|10,00|1|15,00"), QStringLiteral("marzo 2026|1|60,50|6,05|0|0,00"),
                           QStringLiteral("Suma|2|181,50|16,05|1|15,00"), QStringLiteral("Media Mensual|1|90,75|8,03|0,5|7,50")};
        // B has no work, so March is empty but stays in the list and halves the means: 121 / 2 =
        // 60,50.
        QTest::newRow("one work: documents by their header's work, payments by their own")
            << "7" << "5 - Nave" << false << false << QDate(2026, 3, 20)
            << QStringList{QStringLiteral("febrero 2026|1|121,00|10,00|1|15,00"), QStringLiteral("marzo 2026|0|0,00|0,00|0|0,00"),
                           QStringLiteral("Suma|1|121,00|10,00|1|15,00"), QStringLiteral("Media Mensual|0,5|60,50|5,00|0,5|7,50")};
        // Series B appends three columns for the notes: count, amount and commission. The months
        // start at the note even though the invoice columns are zero throughout.
        QTest::newRow("series B: the note of January starts the months")
            << "7" << "7 - Cocina" << false << true << QDate(2026, 2, 20)
            << QStringList{QStringLiteral("enero 2026|0|0,00|0,00|0|0,00|1|40,00|2,00"),
                           QStringLiteral("febrero 2026|0|0,00|0,00|0|0,00|0|0,00|0,00"),
                           QStringLiteral("Suma|0|0,00|0,00|0|0,00|1|40,00|2,00"),
                           QStringLiteral("Media Mensual|0|0,00|0,00|0|0,00|0,5|20,00|1,00")};
        // March adds B and the invoice of 02.MDB: 60,50 + 20,00 = 80,50, with commissions 6,05 +
        // 2,00 = 8,05. Over four months the means are 231,50 / 4 = 57,875, shown as 57,88, and
        // 18,05 / 4 = 4,5125, shown as 4,51.
        QTest::newRow("both files, from 02.MDB's December invoice")
            << "7" << "[Todos]" << true << false << QDate(2026, 3, 20)
            << QStringList{QStringLiteral("diciembre 2025|1|30,00|0,00|0|0,00"), QStringLiteral("enero 2026|0|0,00|0,00|0|0,00"),
                           QStringLiteral("febrero 2026|1|121,00|10,00|1|15,00"), QStringLiteral("marzo 2026|2|80,50|8,05|1|10,00"),
                           QStringLiteral("Suma|4|231,50|18,05|2|25,00"), QStringLiteral("Media Mensual|1|57,88|4,51|0,5|6,25")};
    }
    void acumulados() {
        QFETCH(QString, codigo);
        QFETCH(QString, obra);
        QFETCH(bool, otras);
        QFETCH(bool, modoB);
        QFETCH(QDate, hoy);
        QFETCH(QStringList, filas);
        gModoB = modoB;
        figuras::OpcionesAcumulados o;
        o.codigo = codigo;
        o.obra = obra;
        o.otrasEmpresas = otras;
        // The day comes from the row, because the last month of the table, and with it the divisor
        // of the means, depends on it.
        o.hoy = hoy;
        figuras::Tabla t;
        figuras::CalcularAcumuladosCifras(figuras::CifrasRepresentantes(), figuras::TitularRepresentante(), o, t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // The documents over both files: each document with its header's
    // percentage, its commission and its total; every payment whatever its
    // state, subtracted from the commissions; the rows of 02.MDB marked.
    void documentos() {
        docsficha::PeticionDocumentos p;
        p.campoTitular = QStringLiteral("Representante");
        p.codigo = QStringLiteral("7");
        // Without series B: note 1 of agent 7 must not appear in the list or in the balance.
        p.clases = docsficha::ClasesRepresentantes(false);
        p.comisiones = true;
        p.otrasEmpresas = true;
        const docsficha::ListaDocumentos r = docsficha::CalcularDocumentos(p);
        QVERIFY(!r.error);
        QStringList filas;
        for (const docsficha::FilaDocumentos& f : r.filas) {
            // A copy, because the cells are cut down before they are joined.
            QStringList c = f.celdas;
            QCOMPARE(c.size(), 8);
            // The last cell names the file, and it has to agree with the row's own mark. This
            // checks only that the two match; which rows belong to 02.MDB is fixed by the checks
            // after the list.
            QCOMPARE(c.takeLast().endsWith(f.otraEmpresa ? QStringLiteral("(02.MDB)") : QStringLiteral("(01.MDB)")), true);
            c.removeAt(3);  // the work
            // The numeric amount is appended to the texts, with a decimal point. It is the
            // commission for an invoice and the sum paid for a payment, and is positive in both.
            filas << c.join(QLatin1Char('|')) + QStringLiteral("|") + QString::number(f.importe.ADoble(), 'f', 2);
        }
        const QString pagos = QStringLiteral("Pagos a Representantes");
        // The rows of 01.MDB come first, then those of 02.MDB; within each, invoices before
        // payments and the higher number first. So invoice 2 of December 2025 precedes invoice 1
        // of March 2026: the order isn't by date.
        QCOMPARE(filas, (QStringList{QStringLiteral("Facturas de Venta|0000101|05-03-2026|10|6,05|60,50|6.05"),
                                     QStringLiteral("Facturas de Venta|0000100|10-02-2026|10|10,00|121,00|10.00"),
                                     pagos + QStringLiteral("|3|20-02-2026||3,00|3,00|3.00"),
                                     pagos + QStringLiteral("|2|20-02-2026||5,00|5,00|5.00"),
                                     pagos + QStringLiteral("|1|15-02-2026||15,00|15,00|15.00"),
                                     QStringLiteral("Facturas de Venta|0000002|10-12-2025|0|0,00|30,00|0.00"),
                                     QStringLiteral("Facturas de Venta|0000001|05-03-2026|10|2,00|20,00|2.00"),
                                     pagos + QStringLiteral("|1|01-03-2026||10,00|10,00|10.00")}));
        QCOMPARE(r.filas.back().otraEmpresa, true);
        QCOMPARE(r.filas.front().otraEmpresa, false);
        // Commissions of 6,05 + 10,00 + 0,00 + 2,00 = 18,05 less payments of 3 + 5 + 15 + 10 = 33
        // give -14,95. The statistics give -6,95 for the same agent and files, because they leave
        // out the 8,00 pending and remitted.
        QCOMPARE(docsficha::TextoCifra(r.saldo), QStringLiteral("-14,95"));
    }
};

REGISTRAR_PRUEBA(PruebaFigurasRepresentantes)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasRepresentantes.moc"
