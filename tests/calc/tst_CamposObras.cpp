// Calculated fields of works, employees, work types and cash boxes, on one
// small company whose figures are worked out by hand here.

#include "calc/modCamposCalculados.h"
#include "core/modVariablesPublicas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Campos;
using pruebas::Documento;
using pruebas::LineaPrueba;
using pruebas::Registro;

namespace {

// Each name serves twice: as the table the fixture inserts into and as the table argument of the
// calculated-field functions. The two uses have to agree to the letter.
const QString kObras = QStringLiteral("Obras");
const QString kEmpleados = QStringLiteral("Empleados");
const QString kTipos = QStringLiteral("Tipos de Trabajos");
const QString kCajas = QStringLiteral("Cajas");

// Values of the Moneda column. The INSERT in milesDeRecibos writes the euro code as a literal 2
// inside its SQL text, so a change here has to be repeated there.
constexpr int kPesetas = 1;
constexpr int kEuros = 2;

// A code of 0 leaves the field at its default: booked to no work or box.
void Con(Campos& c, const char* campo, int codigo) {
    if (codigo != 0) c.emplace_back(QString::fromUtf8(campo), codigo);
}

// Adds one work report. Employee, work and type are plain codes and need no record of their own:
// report 7 uses employee 4 and type 4, which the fixture never creates. A 0 in any of the three
// leaves that column out through Con.
void Parte(int numero, const QDate& fecha, int moneda, int empleado, int obra, int tipo, double horas, double precio) {
    // Hours and price are narrowed to single precision before they are stored, so 0,3 is held as
    // about 0,30000001. The expected sums are worked out from the decimal as typed, which makes
    // the narrowing part of what is tested.
    Campos c{{QStringLiteral("Numero Parte"), numero},
             {QStringLiteral("Fecha"), fecha},
             {QStringLiteral("Moneda"), std::int16_t(moneda)},
             {QStringLiteral("Horas"), float(horas)},
             {QStringLiteral("Precio"), float(precio)}};
    Con(c, "Empleado", empleado);
    Con(c, "Obra", obra);
    Con(c, "Tipo de Trabajo", tipo);
    Registro(QStringLiteral("Partes de Trabajo"), c);
}

// Gives the key column of a movement table. Whatever is not listed falls through to Numero Pago,
// which is what the four payment tables use; a new kind of movement with another key column needs
// its own line before the last return.
QString ClaveDe(const QString& tabla) {
    if (tabla == QLatin1String("Recibos de Clientes")) return QStringLiteral("Numero Recibo");
    if (tabla == QLatin1String("Cobros de Notas de Venta")) return QStringLiteral("Numero Cobro");
    if (tabla == QLatin1String("Ingresos")) return QStringLiteral("Numero Ingreso");
    if (tabla == QLatin1String("Gastos")) return QStringLiteral("Numero Gasto");
    return QStringLiteral("Numero Pago");
}

// A receipt or payment (estado given) or an income or expense entry (estado null).
void Movimiento(const QString& tabla, int numero, int moneda, double importe, int obra, int caja,
                const char* estado = nullptr, int empleado = 0) {
    // The key column differs by table, so it is looked up first; currency and amount are common to
    // all the movement tables. The amount is narrowed to single precision, as the hours and prices
    // of the reports are.
    Campos c{{ClaveDe(tabla), numero}, {QStringLiteral("Moneda"), std::int16_t(moneda)}, {QStringLiteral("Importe"), float(importe)}};
    if (estado) c.emplace_back(QStringLiteral("Estado"), QString::fromUtf8(estado));
    Con(c, "Obra", obra);
    Con(c, "Caja", caja);
    Con(c, "Empleado", empleado);
    Registro(tabla, c);
}

// Builds the header of a sales document, where the work is booked on the document as a whole.
// Fields in mas are appended after work and date; a header given no Moneda keeps the column's
// default, which the expected figures count as euros.
Campos Cabecera(int obra, const QDate& fecha, Campos mas = {}) {
    Campos c{{QStringLiteral("Obra"), obra}, {QStringLiteral("Fecha"), fecha}};
    c.insert(c.end(), mas.begin(), mas.end());
    return c;
}

// Builds a purchase line, where the work is booked on the line and not on the header. One purchase
// document can therefore be split among works: invoice 1 puts 102,222 on work 1 and 9 on work 2.
LineaPrueba Compra(double cantidad, double precio, double descuento, double iva, double re, int obra) {
    return {QStringLiteral("A"), cantidad, precio, descuento, iva, re, 0, {{QStringLiteral("Obra"), obra}}};
}

// The fixture (main currency euros with 2 decimals, pesetas with 0; 166,386 pts = 1 €).
//
// Work reports  n  date        cur  emp work type  hours x price        amount €
//               1  10-01-2026  €    1   1    1     8    x 12,50         100,00
//               2  15-02-2026  €    1   1    2     4,5  x 20            90,00
//               3  15-02-2026  pts  1   2    1     3    x 5.000 pts     15.000 / 166,386 = 90,15
//               4  05-01-2026  €    2   1    1     7,5  x 10            75,00
//               5  05-01-2026  €    2   2    2     0,3  x 111,10        33,33
//               6  01-03-2026  €    3   3    3     2,5  x 12            30,00
//               7  20-01-2026  €    4   1    4     1000 x 0,01          10,00
//
// Receipts and payments (work, box, state), income and expenses (work, box):
//   client receipts   R1 300 € (1, 1, Pagado)  R2 200 € (1, 1, Remesa)  R3 100 € (1, 1, Pendiente)
//                     R4 8.319 pts = 50,00 € (2, 2, Pagado)  R5-R7 1 pt each (4, 4, Pagado)
//   note collections  C1 40 € (1, 2, Pagado)  C2 10 € (1, 2, Pendiente)
//   supplier payments PP1 121 € (1, 1, Pagado)  PP2 60 € (1, 1, Pendiente)
//   agent payments    PR1 15 € (1, 1, Pagado)
//   note payments     PN1 25 € (2, 1, Pagado)  PN2 5 € (2, 1, Remesa)
//   employee payments PE1 100 € emp 1 (1, 1, Pagado)  PE2 50 € emp 1 (1, 1, Pendiente)
//                     PE3 16.639 pts = 100,00 € emp 1 (2, 2, Pagado)  PE4 150 € emp 2 (-, 1, Pagado)
//                     PE5 20 € emp 2 (2, 2, Remesa)
//   income            I1 100 € (1, 3)  I2 33,27 € (2, 1)
//   expenses          G1 30 € (1, 3)  G2 12,50 € (2, 1)  G3 99 € (-, -)
//
// Sales documents of the works:
//   invoices  100: work 1, 10-03-2026, 2 x 100 + IVA 21 %           = 242,00
//             101: work 1, 10-03-2026, 1 x 50                       =  50,00
//             102: work 1, 01-02-2026, 1 x 10 + expenses 3 + carriage 2 = 15,00
//             103: work 2, 15-01-2026, 1 x 16.639 pts               = 100,00 €
//   budgets   1: work 1, 1 x 1.000 = 1.000,00;  2: work 1, 2 x 25 + IVA 10 % = 55,00
//   notes     1: work 1, 1 x 80 = 80,00;  2: work 2, 2 x 10 = 20,00
//   a sales delivery note of work 1 (999) counts nowhere.
//
// Purchase lines of the works (net x (1 + IVA + RE) x (1 - early-payment discount)):
//   invoice 1 (€, dto. PP 10 %): work 1: 2 x 50 - 10 % = 90; 90 x 1,262 x 0,9 = 102,222
//                                work 2: 1 x 10 x 0,9 = 9
//   invoice 2 (pts): work 1: 2 x 83.193 pts = 166.386 pts = 1.000 €
//   invoice 3: only the reference line of delivery note 1 (no quantity)
//   delivery note 1 (€): work 1: 3 x 10 x 1,21 = 36,30;  work 3: 1 x 20 = 20
//   a line of work 1 whose invoice header does not exist (500) and an order
//   line of work 1 (777) add nothing
//   notes 1 (€): work 1: 1 x 40;  2 (pts): work 1: 16.638 pts = 99,996394 €
void Fixture() {
    // Only codes 1 to 3 get a record in the four tables. Code 4 is left with movements but no
    // record and code 9 with neither, and the expected figures rely on both; codes 5 and 6 are
    // kept free for the tests that add their own rows.
    for (int c = 1; c <= 3; ++c) {
        Registro(kObras, {{QStringLiteral("Codigo"), c}});
        Registro(kEmpleados, {{QStringLiteral("Codigo"), c}});
        Registro(kTipos, {{QStringLiteral("Codigo"), c}});
        Registro(kCajas, {{QStringLiteral("Codigo"), c}});
    }
    Parte(1, QDate(2026, 1, 10), kEuros, 1, 1, 1, 8, 12.5);
    Parte(2, QDate(2026, 2, 15), kEuros, 1, 1, 2, 4.5, 20);
    Parte(3, QDate(2026, 2, 15), kPesetas, 1, 2, 1, 3, 5000);
    Parte(4, QDate(2026, 1, 5), kEuros, 2, 1, 1, 7.5, 10);
    Parte(5, QDate(2026, 1, 5), kEuros, 2, 2, 2, 0.3, 111.1);
    Parte(6, QDate(2026, 3, 1), kEuros, 3, 3, 3, 2.5, 12);
    // Tells rounding the price from rounding the product. With two decimals 1000 x 0,01 is 10,00;
    // with none the price becomes 0 first, so the report adds nothing and work 1 totals 269
    // instead of 275 + 4 for the dearer report 1.
    Parte(7, QDate(2026, 1, 20), kEuros, 4, 1, 4, 1000, 0.01);

    const QString recibos = QStringLiteral("Recibos de Clientes");
    Movimiento(recibos, 1, kEuros, 300, 1, 1, "Pagado");
    Movimiento(recibos, 2, kEuros, 200, 1, 1, "Remesa");
    Movimiento(recibos, 3, kEuros, 100, 1, 1, "Pendiente");
    // 8.319 / 166,386 = 49,998, which becomes 50,00 once rounded to cents.
    Movimiento(recibos, 4, kPesetas, 8319, 2, 2, "Pagado");
    // One peseta is 0,006 €, so each receipt rounds up to 0,01 and the three add up to 0,03.
    // Adding first would give 0,018 and a total of 0,02, which is why three rows are needed and
    // one would prove nothing.
    for (int n = 5; n <= 7; ++n) Movimiento(recibos, n, kPesetas, 1, 4, 4, "Pagado");
    const QString cobrosNotas = QStringLiteral("Cobros de Notas de Venta");
    Movimiento(cobrosNotas, 1, kEuros, 40, 1, 2, "Pagado");
    Movimiento(cobrosNotas, 2, kEuros, 10, 1, 2, "Pendiente");
    const QString pagosProveedores = QStringLiteral("Pagos a Proveedores");
    Movimiento(pagosProveedores, 1, kEuros, 121, 1, 1, "Pagado");
    Movimiento(pagosProveedores, 2, kEuros, 60, 1, 1, "Pendiente");
    Movimiento(QStringLiteral("Pagos a Representantes"), 1, kEuros, 15, 1, 1, "Pagado");
    const QString pagosNotas = QStringLiteral("Pagos de Notas de Compra");
    Movimiento(pagosNotas, 1, kEuros, 25, 2, 1, "Pagado");
    Movimiento(pagosNotas, 2, kEuros, 5, 2, 1, "Remesa");
    const QString pagosEmpleados = QStringLiteral("Pagos a Empleados");
    Movimiento(pagosEmpleados, 1, kEuros, 100, 1, 1, "Pagado", 1);
    Movimiento(pagosEmpleados, 2, kEuros, 50, 1, 1, "Pendiente", 1);
    Movimiento(pagosEmpleados, 3, kPesetas, 16639, 2, 2, "Pagado", 1);
    // With no work given, these 150 € reach employee 2 and box 1 but no work: box 1 counts two
    // employee payments for 250 while work 1 counts one for 100.
    Movimiento(pagosEmpleados, 4, kEuros, 150, 0, 1, "Pagado", 2);
    Movimiento(pagosEmpleados, 5, kEuros, 20, 2, 2, "Remesa", 2);
    Movimiento(QStringLiteral("Ingresos"), 1, kEuros, 100, 1, 3);
    Movimiento(QStringLiteral("Ingresos"), 2, kEuros, 33.27, 2, 1);
    Movimiento(QStringLiteral("Gastos"), 1, kEuros, 30, 1, 3);
    Movimiento(QStringLiteral("Gastos"), 2, kEuros, 12.5, 2, 1);
    // Booked to no work and no box, so none of the hand-worked figures contains these 99 €. A
    // total that forgot to filter by its key would show them.
    Movimiento(QStringLiteral("Gastos"), 3, kEuros, 99, 0, 0);

    const QString facturas = QStringLiteral("Facturas de Venta");
    Documento(facturas, 100, Cabecera(1, QDate(2026, 3, 10)), {{"A", 2, 100, 0, 21}});
    Documento(facturas, 101, Cabecera(1, QDate(2026, 3, 10)), {{"A", 1, 50}});
    Documento(facturas, 102, Cabecera(1, QDate(2026, 2, 1), {{QStringLiteral("Gastos"), 3.0f}, {QStringLiteral("Portes"), 2.0f}}),
              {{"A", 1, 10}});
    Documento(facturas, 103, Cabecera(2, QDate(2026, 1, 15), {{QStringLiteral("Moneda"), std::int16_t(kPesetas)}}),
              {{"A", 1, 16639}});
    Documento(QStringLiteral("Presupuestos de Venta"), 1, Cabecera(1, QDate(2026, 1, 2)), {{"A", 1, 1000}});
    Documento(QStringLiteral("Presupuestos de Venta"), 2, Cabecera(1, QDate(2026, 1, 3)), {{"A", 2, 25, 0, 10}});
    Documento(QStringLiteral("Notas de Venta"), 1, Cabecera(1, QDate(2026, 2, 2)), {{"A", 1, 80}});
    Documento(QStringLiteral("Notas de Venta"), 2, Cabecera(2, QDate(2026, 2, 3)), {{"A", 2, 10}});
    Documento(QStringLiteral("Albaranes de Venta"), 1, Cabecera(1, QDate(2026, 2, 4)), {{"A", 1, 999}});

    // IVA 21 and RE 5,2 are added to 26,2 % before they are applied. Compounding them would give
    // 90 x 1,21 x 1,052 x 0,9 = 103,11 instead of 102,22, so the line tells the two apart.
    Documento(QStringLiteral("Facturas de Compra"), 1, {{QStringLiteral("Descuento PP"), 10.0f}},
              {Compra(2, 50, 10, 21, 5.2, 1), Compra(1, 10, 0, 0, 0, 2)});
    // The amount is chosen to convert exactly: 166.386 pts / 166,386 = 1.000 €, so a wrong
    // conversion shows up whole in the total of work 1.
    Documento(QStringLiteral("Facturas de Compra"), 2, {{QStringLiteral("Moneda"), std::int16_t(kPesetas)}},
              {Compra(2, 83193, 0, 0, 0, 1)});
    // This line is booked to work 1 but carries quantity and price 0, so the 36,30 has to come
    // from the delivery note's own line. Counting the goods a second time through the invoice
    // would raise the total to 1.174,82.
    Documento(QStringLiteral("Facturas de Compra"), 3, {},
              {{QStringLiteral("ALBARA1"), 0, 0, 0, 0, 0, 0, {{QStringLiteral("Obra"), 1}}}});
    Documento(QStringLiteral("Albaranes de Compra"), 1, {}, {Compra(3, 10, 0, 21, 0, 1), Compra(1, 20, 0, 0, 0, 3)});
    // Written straight into the lines table under number 99, for which no header is added. Adding
    // a header with that number later would bring its 500 into the purchases of work 1.
    Registro(QStringLiteral("Lineas Facturas de Compra"), {{QStringLiteral("Numero"), 99},
                                                            {QStringLiteral("Linea"), 1},
                                                            {QStringLiteral("Cantidad"), 1.0f},
                                                            {QStringLiteral("Precio"), 500.0f},
                                                            {QStringLiteral("Obra"), 1}});
    Documento(QStringLiteral("Pedidos a Proveedores"), 1, {}, {Compra(1, 777, 0, 0, 0, 1)});
    Documento(QStringLiteral("Notas de Compra"), 1, {}, {Compra(1, 40, 0, 0, 0, 1)});
    Documento(QStringLiteral("Notas de Compra"), 2, {{QStringLiteral("Moneda"), std::int16_t(kPesetas)}},
              {Compra(1, 16638, 0, 0, 0, 1)});
}

// Both test classes take their company from this one template, so a change in Fixture moves the
// expected figures of both.
QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("obras"), Fixture); }

// Adds one row to the data table being built. The _data function that calls it must already have
// declared tabla, clave, campo and valor in that order and as QString, int, QString, QString,
// because Qt Test matches the streamed values to the columns by position. The texts go through
// fromUtf8 because field names such as those with Nº are not plain ASCII.
void Fila(const QString& tabla, int clave, const char* campo, const char* valor) {
    QTest::addRow("%s %d %s", qPrintable(tabla), clave, campo) << tabla << clave << QString::fromUtf8(campo) << QString::fromUtf8(valor);
}

}  // namespace

// The figures read from the company: it is opened once and never written.
class PruebaCamposObras : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before any data function of the class, so every row below reads the
    // same open company. A row that wrote to it would change the figures of the rows after it.
    void initTestCase() { pruebas::EmpresaDeLectura(Plantilla()); }
    // Runs again before each data row. decimalesCero changes the global gDecimalesEuros and does
    // not put it back itself, so the currency has to be set up afresh here.
    void init() { pruebas::MonedaEnEuros(); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    // Each row expects the finished text and not a number: point for thousands, comma for
    // decimals, dates as day-month-year. Sums and counts with nothing to add give a zero, while
    // the date and amount of a first or last document that does not exist give an empty text, as
    // does a name the table does not have.
    void campos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("clave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");

        // Work 1, every field.
        // 307 + 80 - 1.138,52 - 275 - 140 = -1.166,52 (budgets left out)
        Fila(kObras, 1, "Saldo Actual", "-1.166,52");
        // 300 + 100 + 40 - 121 - 15 - 100 - 30 - 0 = 174
        Fila(kObras, 1, "Saldo Tesoreria", "174,00");
        // invoices 100 and 101 share the latest day: the higher number
        Fila(kObras, 1, "Fecha Ultima Factura", "10-03-2026");
        Fila(kObras, 1, "Importe Ultima Factura", "50,00");
        Fila(kObras, 1, "Nº Total Presupuestos", "2");
        Fila(kObras, 1, "Importe Total Presupuestos", "1.055,00");
        Fila(kObras, 1, "Nº Total Facturas Venta", "3");
        Fila(kObras, 1, "Importe Total Facturas Venta", "307,00");  // 242 + 50 + 15
        // 102,222 + 1.000 + 36,30 = 1.138,522; the invoiced delivery note once, IVA and RE not compounded
        Fila(kObras, 1, "Importe Total Facturas Compra", "1.138,52");
        // Reports 1, 2, 4 and 7.
        Fila(kObras, 1, "Nº Total Partes Trabajo", "4");
        Fila(kObras, 1, "Total Horas Partes Trabajo", "1.020");  // 8 + 4,5 + 7,5 + 1000
        Fila(kObras, 1, "Importe Total Partes Trabajo", "275,00");  // 100 + 90 + 75 + 10
        // Only the receipt in state Pagado counts. Letting in the one in Remesa would give 500 €,
        // the one in Pendiente 400 €.
        Fila(kObras, 1, "Nº Total Recibos", "1");
        Fila(kObras, 1, "Importe Total Recibos", "300,00");
        Fila(kObras, 1, "Nº Total Ingresos", "1");
        Fila(kObras, 1, "Importe Total Ingresos", "100,00");
        Fila(kObras, 1, "Nº Total Pagos a Proveedores", "1");
        Fila(kObras, 1, "Importe Total Pagos a Proveedores", "121,00");
        Fila(kObras, 1, "Nº Total Pagos a Representantes", "1");
        Fila(kObras, 1, "Importe Total Pagos a Representantes", "15,00");
        Fila(kObras, 1, "Nº Total Pagos a Empleados", "1");
        Fila(kObras, 1, "Importe Total Pagos a Empleados", "100,00");
        Fila(kObras, 1, "Nº Total Gastos", "1");
        Fila(kObras, 1, "Importe Total Gastos", "30,00");
        // Sales note 1 alone; the delivery note of 999 € for the same work is another kind of
        // document and must not be counted here.
        Fila(kObras, 1, "Nº Total Notas Venta", "1");
        Fila(kObras, 1, "Importe Total Notas Venta", "80,00");
        Fila(kObras, 1, "Importe Total Notas Compra", "140,00");  // 40 + 99,996394, each converted
        Fila(kObras, 1, "Nº Total Cobros Notas Venta", "1");
        Fila(kObras, 1, "Importe Total Cobros Notas Venta", "40,00");
        // Both payments of purchase notes belong to work 2, so work 1 shows zeros although it does
        // have purchase notes.
        Fila(kObras, 1, "Nº Total Pagos Notas Compra", "0");
        Fila(kObras, 1, "Importe Total Pagos Notas Compra", "0,00");
        // Work 2: the peseta documents, fractional hours.
        Fila(kObras, 2, "Saldo Actual", "-12,48");  // 100 + 20 - 9 - 123,48 - 0
        // 50 + 33,27 + 0 - 0 - 0 - 100 - 12,50 - 25
        Fila(kObras, 2, "Saldo Tesoreria", "-54,23");
        Fila(kObras, 2, "Fecha Ultima Factura", "15-01-2026");
        Fila(kObras, 2, "Importe Ultima Factura", "100,00");
        Fila(kObras, 2, "Importe Total Facturas Venta", "100,00");
        Fila(kObras, 2, "Importe Total Facturas Compra", "9,00");
        Fila(kObras, 2, "Total Horas Partes Trabajo", "3,3");  // 3 + 0,3 as shown, not the stored single
        Fila(kObras, 2, "Importe Total Partes Trabajo", "123,48");  // 90,15 + 33,33
        Fila(kObras, 2, "Importe Total Recibos", "50,00");
        Fila(kObras, 2, "Nº Total Pagos a Empleados", "1");
        Fila(kObras, 2, "Importe Total Pagos a Empleados", "100,00");
        // Payment 2 of 5 € is in a remittance and stays out, so the total is 25 and not 30.
        Fila(kObras, 2, "Nº Total Pagos Notas Compra", "1");
        Fila(kObras, 2, "Importe Total Pagos Notas Compra", "25,00");
        Fila(kObras, 2, "Importe Total Notas Venta", "20,00");
        Fila(kObras, 2, "Importe Total Notas Compra", "0,00");
        Fila(kObras, 2, "Nº Total Presupuestos", "0");
        Fila(kObras, 2, "Importe Total Presupuestos", "0,00");
        // Work 3: purchases and reports, no invoice.
        Fila(kObras, 3, "Saldo Actual", "-50,00");  // -20 - 30
        Fila(kObras, 3, "Total Horas Partes Trabajo", "2,5");
        // Work 3 has a balance but no sales invoice, so there is no last invoice to describe: the
        // text is empty, not 0,00.
        Fila(kObras, 3, "Fecha Ultima Factura", "");
        Fila(kObras, 3, "Importe Ultima Factura", "");
        // Work 4 has no record: three receipts of 1 pt, each 0,006 € rounded to 0,01 before adding.
        Fila(kObras, 4, "Nº Total Recibos", "3");
        Fila(kObras, 4, "Importe Total Recibos", "0,03");
        Fila(kObras, 4, "Saldo Tesoreria", "0,03");
        // Nothing booked.
        Fila(kObras, 9, "Saldo Actual", "0,00");
        Fila(kObras, 9, "Saldo Tesoreria", "0,00");
        Fila(kObras, 9, "Nº Total Facturas Venta", "0");
        Fila(kObras, 9, "Nº Total Partes Trabajo", "0");
        Fila(kObras, 9, "Total Horas Partes Trabajo", "0");
        Fila(kObras, 9, "Importe Total Facturas Compra", "0,00");
        Fila(kObras, 9, "Fecha Ultima Factura", "");
        Fila(kObras, 9, "Importe Ultima Factura", "");
        // Works have a total for purchase invoices and purchase notes but no count, so these two
        // names are unknown to the table and give an empty text instead of failing.
        Fila(kObras, 1, "Nº Total Facturas Compra", "");
        Fila(kObras, 1, "Nº Total Notas Compra", "");
        // Names are matched with their capitals: the same words in lower case are not the field.
        Fila(kObras, 1, "saldo actual", "");

        // Employee 1, every field.
        Fila(kEmpleados, 1, "Saldo Actual", "80,15");  // 280,15 - 200
        Fila(kEmpleados, 1, "Nº Total P. Trabajo", "3");
        Fila(kEmpleados, 1, "Importe Total P. Trabajo", "280,15");  // 100 + 90 + 90,15
        Fila(kEmpleados, 1, "Nº Total Pagos", "2");  // not the pending one
        Fila(kEmpleados, 1, "Importe Total Pagos", "200,00");  // 100 + 16.639 pts (100,0024)
        // reports 2 and 3 share the latest day: the higher number, in pesetas
        Fila(kEmpleados, 1, "Fecha Ultimo P. Trabajo", "15-02-2026");
        Fila(kEmpleados, 1, "Importe Ultimo P. Trabajo", "90,15");
        Fila(kEmpleados, 1, "Fecha Primer P. Trabajo", "10-01-2026");
        Fila(kEmpleados, 1, "Importe Primer P. Trabajo", "100,00");
        // Employee 2: paid more than reported; both ends tie on one day, so report 5 at both.
        Fila(kEmpleados, 2, "Saldo Actual", "-41,67");  // 108,33 - 150
        Fila(kEmpleados, 2, "Importe Total P. Trabajo", "108,33");
        // The 20 € in a remittance is not counted yet; pagado marks it paid and expects the
        // balance to fall by that amount.
        Fila(kEmpleados, 2, "Nº Total Pagos", "1");
        Fila(kEmpleados, 2, "Importe Total Pagos", "150,00");
        Fila(kEmpleados, 2, "Fecha Primer P. Trabajo", "05-01-2026");
        Fila(kEmpleados, 2, "Importe Primer P. Trabajo", "33,33");
        Fila(kEmpleados, 2, "Fecha Ultimo P. Trabajo", "05-01-2026");
        Fila(kEmpleados, 2, "Importe Ultimo P. Trabajo", "33,33");
        // Employee 3: one report, the same at both ends.
        Fila(kEmpleados, 3, "Saldo Actual", "30,00");
        Fila(kEmpleados, 3, "Fecha Primer P. Trabajo", "01-03-2026");
        Fila(kEmpleados, 3, "Fecha Ultimo P. Trabajo", "01-03-2026");
        Fila(kEmpleados, 3, "Importe Primer P. Trabajo", "30,00");
        Fila(kEmpleados, 3, "Importe Ultimo P. Trabajo", "30,00");
        // Employee 4 has no record, only a report.
        Fila(kEmpleados, 4, "Nº Total P. Trabajo", "1");
        // The balance is formed from the movements alone, so a code without a record still gets
        // one: 1000 x 0,01 = 10,00 with no payments against it.
        Fila(kEmpleados, 4, "Saldo Actual", "10,00");
        Fila(kEmpleados, 9, "Saldo Actual", "0,00");
        Fila(kEmpleados, 9, "Nº Total P. Trabajo", "0");
        Fila(kEmpleados, 9, "Importe Total P. Trabajo", "0,00");
        Fila(kEmpleados, 9, "Nº Total Pagos", "0");
        Fila(kEmpleados, 9, "Importe Total Pagos", "0,00");
        Fila(kEmpleados, 9, "Fecha Ultimo P. Trabajo", "");
        Fila(kEmpleados, 9, "Importe Ultimo P. Trabajo", "");
        Fila(kEmpleados, 9, "Fecha Primer P. Trabajo", "");
        Fila(kEmpleados, 9, "Importe Primer P. Trabajo", "");
        // A field of works asked of an employee. The name is valid elsewhere, but each table
        // answers only to its own list.
        Fila(kEmpleados, 1, "Saldo Tesoreria", "");

        // Work type 1, every field: reports 1, 3 and 4.
        Fila(kTipos, 1, "Nº Total P. Trabajo", "3");
        Fila(kTipos, 1, "Importe Total P. Trabajo", "265,15");  // 100 + 90,15 + 75
        Fila(kTipos, 1, "Fecha Ultimo P. Trabajo", "15-02-2026");
        Fila(kTipos, 1, "Importe Ultimo P. Trabajo", "90,15");
        Fila(kTipos, 1, "Fecha Primer P. Trabajo", "05-01-2026");
        // Report 4 of 05-01-2026 is the earliest of this type although its number is higher than
        // that of report 1: the date decides, and the number only breaks ties.
        Fila(kTipos, 1, "Importe Primer P. Trabajo", "75,00");
        // Work type 2: reports 2 and 5.
        Fila(kTipos, 2, "Nº Total P. Trabajo", "2");
        Fila(kTipos, 2, "Importe Total P. Trabajo", "123,33");  // 90 + 33,33
        Fila(kTipos, 2, "Importe Ultimo P. Trabajo", "90,00");
        Fila(kTipos, 2, "Importe Primer P. Trabajo", "33,33");
        Fila(kTipos, 4, "Importe Total P. Trabajo", "10,00");
        Fila(kTipos, 9, "Nº Total P. Trabajo", "0");
        Fila(kTipos, 9, "Importe Total P. Trabajo", "0,00");
        Fila(kTipos, 9, "Fecha Ultimo P. Trabajo", "");
        Fila(kTipos, 9, "Importe Ultimo P. Trabajo", "");
        Fila(kTipos, 9, "Fecha Primer P. Trabajo", "");
        Fila(kTipos, 9, "Importe Primer P. Trabajo", "");
        // Work types have counts, totals and first and last reports, but no balance.
        Fila(kTipos, 1, "Saldo Actual", "");

        // Cash box 1, every field.
        // 300 + 33,27 + 0 - 121 - 15 - 250 - 12,50 - 25 = -90,23
        Fila(kCajas, 1, "Saldo Actual", "-90,23");
        Fila(kCajas, 1, "Nº Total Recibos", "1");
        Fila(kCajas, 1, "Importe Total Recibos", "300,00");
        Fila(kCajas, 1, "Nº Total Ingresos", "1");
        Fila(kCajas, 1, "Importe Total Ingresos", "33,27");
        Fila(kCajas, 1, "Nº Total Pagos a Proveedores", "1");
        Fila(kCajas, 1, "Importe Total Pagos a Proveedores", "121,00");
        Fila(kCajas, 1, "Nº Total Pagos a Representantes", "1");
        Fila(kCajas, 1, "Importe Total Pagos a Representantes", "15,00");
        Fila(kCajas, 1, "Nº Total Pagos a Empleados", "2");  // one booked to no work
        Fila(kCajas, 1, "Importe Total Pagos a Empleados", "250,00");
        Fila(kCajas, 1, "Nº Total Gastos", "1");
        Fila(kCajas, 1, "Importe Total Gastos", "12,50");
        // The note collections are of work 1 but went into box 2, so this box has none. Grouping
        // by work instead of by box would show one of 40 €.
        Fila(kCajas, 1, "Nº Total Cobros Notas Venta", "0");
        Fila(kCajas, 1, "Importe Total Cobros Notas Venta", "0,00");
        Fila(kCajas, 1, "Nº Total Pagos Notas Compra", "1");
        Fila(kCajas, 1, "Importe Total Pagos Notas Compra", "25,00");
        Fila(kCajas, 2, "Saldo Actual", "-10,00");  // 50 + 40 - 100
        Fila(kCajas, 2, "Importe Total Recibos", "50,00");
        Fila(kCajas, 2, "Nº Total Cobros Notas Venta", "1");
        Fila(kCajas, 2, "Importe Total Cobros Notas Venta", "40,00");
        Fila(kCajas, 2, "Importe Total Pagos a Empleados", "100,00");
        // Both movements belong to work 1 as well, where the income and the expense enter its
        // treasury balance; the same row is counted once under its work and once under its box.
        Fila(kCajas, 3, "Saldo Actual", "70,00");  // 100 of income - 30 of expenses
        Fila(kCajas, 4, "Nº Total Recibos", "3");
        Fila(kCajas, 4, "Importe Total Recibos", "0,03");
        Fila(kCajas, 4, "Saldo Actual", "0,03");
        Fila(kCajas, 9, "Saldo Actual", "0,00");
        Fila(kCajas, 9, "Nº Total Recibos", "0");
        Fila(kCajas, 9, "Importe Total Gastos", "0,00");
        Fila(kCajas, 1, "Saldo Tesoreria", "");
        Fila(kCajas, 1, "Nº Total Presupuestos", "");
    }
    // The key is passed once as a number and once as text, and both forms must reach the same rows
    // and give the same text.
    void campos() {
        QFETCH(QString, tabla);
        QFETCH(int, clave);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QCOMPARE(ValorCampoCalculado(tabla, clave, campo), valor);
        QCOMPARE(ValorCampoCalculado(tabla, QString::number(clave), campo), valor);
    }

    // The many-records form gives exactly the per-record figures.
    void muchos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo");
        // The rows are taken from CamposCalculados, so a field added to a table's list is compared
        // here without touching this test. It still needs its own figures in campos_data, since
        // this test only checks that two ways of asking agree.
        for (const QString& t : {kObras, kEmpleados, kTipos, kCajas})
            for (const QString& c : CamposCalculados(t)) QTest::addRow("%s: %s", qPrintable(t), qPrintable(c)) << t << c;
        // A name outside the list must also give one result for each key, the same as asking key
        // by key.
        QTest::newRow("desconocido") << kObras << QStringLiteral("Nada");
    }
    void muchos() {
        QFETCH(QString, tabla);
        QFETCH(QString, campo);
        // The keys mix records that exist (1 to 3), one with movements only (4), one with nothing
        // (9), the code 0, a key given as text and a repeated 1. The answer has to follow the
        // order of the request, so neither the text "2" nor the second 1 may be merged with the
        // earlier key.
        const std::vector<Valor> claves = {Valor(1), Valor(2), Valor(3), Valor(4), Valor(9), Valor(0), Valor("2"), Valor(1)};
        const std::vector<QString> v = ValoresCampoCalculado(tabla, claves, campo);
        // Checked first, because the loop indexes v with the positions of claves.
        QCOMPARE(v.size(), claves.size());
        for (std::size_t i = 0; i < claves.size(); ++i) QCOMPARE(v[i], ValorCampoCalculado(tabla, claves[i], campo));
    }

    // With no euro decimals every term is rounded to whole euros before it is combined.
    void decimalesCero_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("clave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        // Report prices round to whole euros first: 13 x 8 + 90 + 75 + 0 x 1000 = 269;
        // 307 + 80 - 1.139 (1.138,522) - 269 - 140 (139,996) = -1.161
        Fila(kObras, 1, "Saldo Actual", "-1.161");
        Fila(kObras, 1, "Importe Total Partes Trabajo", "269");
        Fila(kObras, 9, "Saldo Actual", "0");
        // The purchase total is rounded once, after adding: 102,222 + 1.000 + 36,30 = 1.138,522
        // gives 1.139. Rounding each part first would give 102 + 1.000 + 36 = 1.138.
        Fila(kObras, 1, "Importe Total Facturas Compra", "1.139");
        Fila(kEmpleados, 2, "Saldo Actual", "-42");  // 75 + 111 x 0,3 (33) - 150
        Fila(kCajas, 4, "Importe Total Recibos", "0");  // each 1 pt rounds to 0 €
    }
    void decimalesCero() {
        QFETCH(QString, tabla);
        QFETCH(int, clave);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        // Set in the body because init has already run for this row and sets the currency up; a
        // change made before init would not be sure to last.
        gDecimalesEuros = 0;
        QCOMPARE(ValorCampoCalculado(tabla, clave, campo), valor);
        // The list form is asked with a single key, so front() is its whole answer, and it has to
        // round in the same order as the form for one record.
        QCOMPARE(ValoresCampoCalculado(tabla, {Valor(clave)}, campo).front(), valor);
    }

    // Fixes the size of each table's field list and its two ends. Adding, removing or moving a
    // field at either end must be matched here.
    void vocabulario_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("cuantos");
        QTest::addColumn<QString>("primero");
        QTest::addColumn<QString>("ultimo");
        // The eight kinds of money movement give a count and a total each, 16 names, which works
        // share with boxes. The other 15 are the two balances, the last invoice, the sales and
        // purchase documents and the work reports.
        QTest::newRow("obras") << kObras << 31 << "Saldo Actual" << "Importe Total Pagos Notas Compra";
        QTest::newRow("empleados") << kEmpleados << 9 << "Saldo Actual" << "Importe Primer P. Trabajo";
        QTest::newRow("tipos de trabajos") << kTipos << 6 << "Nº Total P. Trabajo" << "Importe Primer P. Trabajo";
        // One balance and a count and total for each of the eight kinds of movement: 1 + 8 x 2 =
        // 17.
        QTest::newRow("cajas") << kCajas << 17 << "Saldo Actual" << "Importe Total Pagos Notas Compra";
    }
    void vocabulario() {
        QFETCH(QString, tabla);
        QFETCH(int, cuantos);
        QFETCH(QString, primero);
        QFETCH(QString, ultimo);
        QStringList f = CamposCalculados(tabla);
        QCOMPARE(f.size(), cuantos);
        QCOMPARE(f.first(), primero);
        QCOMPARE(f.last(), ultimo);
        // removeDuplicates changes the list in place and returns how many entries it took out, so
        // 0 means that no name is repeated. It comes last because the checks above need the list
        // untouched.
        QCOMPARE(f.removeDuplicates(), 0);
    }
};

// The figures after a change to the company's rows: a fresh copy for each case.
class PruebaCambiosObras : public QObject {
    Q_OBJECT
private slots:
    // The tests of this class write, so each data row starts from its own company and the order of
    // the rows does not matter.
    void init() { pruebas::EmpresaEnEuros({}, Plantilla()); }
    // Qt Test calls this after each row even when a check in it has failed, so the company is
    // closed before the next init opens another.
    void cleanup() { CerrarBaseDatosCompartida(); }

    // A pending row marked paid enters its count, its total and the balance.
    void pagado_data() {
        // Each row names a movement by table, key column and number, then the figure to watch with
        // its text before and after. The texts before are the ones campos_data expects, so a
        // change in the fixture has to be made in both places.
        QTest::addColumn<QString>("movimientos");
        QTest::addColumn<QString>("claveMovimiento");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("clave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("despues");
        const QString recibos = QStringLiteral("Recibos de Clientes");
        const QString pagos = QStringLiteral("Pagos a Empleados");
        const QString numeroRecibo = QStringLiteral("Numero Recibo");
        const QString numeroPago = QStringLiteral("Numero Pago");
        // receipt 3: 100 € of work 1 and box 1
        QTest::newRow("obra: recibos") << recibos << numeroRecibo << 3 << kObras << 1 << "Nº Total Recibos" << "1" << "2";
        QTest::newRow("obra: importe recibos") << recibos << numeroRecibo << 3 << kObras << 1 << "Importe Total Recibos" << "300,00"
                                               << "400,00";
        QTest::newRow("obra: tesorería") << recibos << numeroRecibo << 3 << kObras << 1 << "Saldo Tesoreria" << "174,00" << "274,00";
        QTest::newRow("caja: recibos") << recibos << numeroRecibo << 3 << kCajas << 1 << "Nº Total Recibos" << "1" << "2";
        // The same 100 € turns the box's balance positive: -90,23 + 100 = 9,77.
        QTest::newRow("caja: saldo") << recibos << numeroRecibo << 3 << kCajas << 1 << "Saldo Actual" << "-90,23" << "9,77";
        // payment 2: 50 € to employee 1, work 1, box 1; payment 5: 20 € to employee 2 in a remittance
        QTest::newRow("empleado: pagos") << pagos << numeroPago << 2 << kEmpleados << 1 << "Nº Total Pagos" << "2" << "3";
        QTest::newRow("empleado: saldo") << pagos << numeroPago << 2 << kEmpleados << 1 << "Saldo Actual" << "80,15" << "30,15";
        // Starts from Remesa and not from Pendiente: both states are outside the balance until the
        // row is paid, and then -41,67 - 20 = -61,67.
        QTest::newRow("empleado: remesa") << pagos << numeroPago << 5 << kEmpleados << 2 << "Saldo Actual" << "-41,67" << "-61,67";
        QTest::newRow("obra: pagos a empleados") << pagos << numeroPago << 2 << kObras << 1 << "Importe Total Pagos a Empleados"
                                                 << "100,00" << "150,00";
        QTest::newRow("caja: pagos a empleados") << pagos << numeroPago << 2 << kCajas << 1 << "Importe Total Pagos a Empleados"
                                                 << "250,00" << "300,00";
    }
    // Reads the figure, marks the movement paid and reads it again through the same open company,
    // so a figure remembered from the first read would fail the second comparison.
    void pagado() {
        QFETCH(QString, movimientos);
        QFETCH(QString, claveMovimiento);
        QFETCH(int, numero);
        QFETCH(QString, tabla);
        QFETCH(int, clave);
        QFETCH(QString, campo);
        QFETCH(QString, antes);
        QFETCH(QString, despues);
        QCOMPARE(ValorCampoCalculado(tabla, clave, campo), antes);
        // Table and column names cannot be bound as SQL parameters, so they enter the statement as
        // identifiers through %1 and %2, while the values go in through the question marks.
        const db::Identificador tablaMovimientos = db::Identificador::De(movimientos), claveMovimientos = db::Identificador::De(claveMovimiento);
        const db::SentenciaSql sql("UPDATE %1 SET \"Estado\" = ? WHERE %2 = ?", {tablaMovimientos, claveMovimientos});
        db::BaseDatos& bd = BaseDatosCompartida();
        Valor estado;
        {
            // The recordset lives only inside this block, so it is gone before the UPDATE runs on
            // the same table; the state is copied out to estado for the check that follows.
            db::Recordset rs =
                bd.OpenSnapshot(db::SentenciaSql("SELECT \"Estado\" FROM %1 WHERE %2 = ?", {tablaMovimientos, claveMovimientos}), {Valor(numero)});
            // Without a row there would be no state to read, and the UPDATE would change nothing.
            QVERIFY(!rs.Eof());
            estado = rs.Field(0);
        }
        // Guards the premise of the row: if the fixture already had this movement as paid, the
        // update would leave the figure as it was.
        QVERIFY(estado.Texto() != QLatin1String("Pagado"));
        bd.Execute(sql, {Valor("Pagado"), Valor(numero)});
        QCOMPARE(ValorCampoCalculado(tabla, clave, campo), despues);
    }

    // Counts are grouped by thousands.
    void milesDeRecibos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("clave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        // 1.234 receipts of 1 € make count and total the same number, so the rows differ only in
        // format: a count has no decimals, a sum of money has two.
        Fila(kCajas, 5, "Nº Total Recibos", "1.234");
        Fila(kCajas, 5, "Importe Total Recibos", "1.234,00");
        Fila(kCajas, 5, "Saldo Actual", "1.234,00");
        Fila(kObras, 5, "Nº Total Recibos", "1.234");
    }
    void milesDeRecibos() {
        QFETCH(QString, tabla);
        QFETCH(int, clave);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        // The rows are added afresh for each case, as the company is. Their numbers start at 1001
        // to keep clear of receipts 1 to 7 of the fixture, and no fixture row is booked to work 5
        // or box 5, so the figures come from these rows alone: 2234 - 1001 + 1 = 1.234.
        db::BaseDatos& bd = BaseDatosCompartida();
        // 1.234 paid receipts of 1 € each, numbered 1001 to 2234, of work 5 and box 5.
        bd.Execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Moneda\", \"Importe\", \"Obra\", "
                   "\"Caja\", \"Estado\") WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n "
                   "WHERE i < 2234) SELECT i, 2, 1.0, 5, 5, 'Pagado' FROM n");
        QCOMPARE(ValorCampoCalculado(tabla, clave, campo), valor);
        QCOMPARE(ValoresCampoCalculado(tabla, {Valor(clave)}, campo).front(), valor);
    }

    // Work 6 alone: a purchase line of 2,5 x 1,01 and a report of 2,5 hours at
    // 1,01 € are 2,525 → 2,53 each, one key or many, whether the file holds the
    // decimal or, as older files do, the widened float 1,00999999 (→ 2,52).
    void medioCentimo_data() { pruebas::FilasFicheroAntiguo(); }
    // Runs once for each value of antiguo, with the same expected texts for both, so the way the
    // single-precision values are held in the file must not show in the result.
    void medioCentimo() {
        QFETCH(bool, antiguo);
        db::BaseDatos& bd = BaseDatosCompartida();
        Registro(kObras, {{QStringLiteral("Codigo"), 6}});
        Documento(QStringLiteral("Facturas de Compra"), 60, {}, {Compra(2.5, 1.01, 0, 0, 0, 6)});
        // Employee and type are 0 and so left out: the report belongs to work 6 and to nothing
        // else. Number 60 is free, since the fixture's reports go from 1 to 7.
        Parte(60, QDate(2026, 3, 2), kEuros, 0, 6, 0, 2.5, 1.01);
        // Has to come after the inserts and before the first read, so that the figures are worked
        // out from rows in the older form.
        if (antiguo) pruebas::SimplesComoAntes(bd);
        QStringList vistos;
        // Each field adds two texts to vistos, first the form for one key and then the form for
        // many, so the expected list is read in pairs. The hours are there to show that 2,5 stays
        // as it is and is not given two decimals.
        for (const char* campo : {"Importe Total Facturas Compra", "Importe Total Partes Trabajo", "Total Horas Partes Trabajo"}) {
            const QString c = QString::fromUtf8(campo);
            vistos << ValorCampoCalculado(kObras, 6, c) << ValoresCampoCalculado(kObras, {Valor(6)}, c).front();
        }
        QCOMPARE(vistos, (QStringList{QStringLiteral("2,53"), QStringLiteral("2,53"), QStringLiteral("2,53"), QStringLiteral("2,53"),
                                      QStringLiteral("2,5"), QStringLiteral("2,5")}));
    }
};

// Both classes are declared with Q_OBJECT in a source file and not in a header, so the moc file
// included at the end is needed: without it their meta-object code, through which Qt Test finds
// the slots, would be missing.
REGISTRAR_PRUEBA(PruebaCamposObras)
REGISTRAR_PRUEBA(PruebaCambiosObras)

}  // namespace PRUEBA_UNICA

#include "tst_CamposObras.moc"
