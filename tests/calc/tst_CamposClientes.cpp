// Calculated fields of clients, suppliers, sales agents and zones, on one
// small company whose figures are worked out by hand here. Main currency
// euros (2 decimals), pesetas with 0 decimals, 166,386 pesetas per euro.

#include "calc/modCamposCalculados.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Campos;
using pruebas::Documento;
using pruebas::Registro;

namespace {

// These names serve twice: as the table that Registro fills and as the table argument of the
// calculated-field functions, so one spelling covers both uses.
const QString kClientes = QStringLiteral("Clientes");
const QString kProveedores = QStringLiteral("Proveedores");
const QString kRepresentantes = QStringLiteral("Representantes");
const QString kZonas = QStringLiteral("Zonas");

// Month comes first here, while the fixture notes and the expected texts put the day first: Dia(3,
// 5) is the 05-03 of F102 and shows as 05-03-2026. The year is fixed, so rows differ in month and
// day alone.
QDate Dia(int mes, int dia) { return QDate(2026, mes, dia); }

// A sales invoice or note: one header with its client, agent and commission, one line.
void Venta(const char* tipo, int numero, int cliente, const QDate& fecha, int moneda, int representante,
           double comision, const char* aplicar, const std::vector<pruebas::LineaPrueba>& lineas,
           const Campos& otros = {}) {
    // Currency 1 is pesetas and 2 is euros throughout the fixtures. The agent and the commission
    // are written on the document's own header, independent of the client's and the agent's
    // records, and the agent cases depend on that separation.
    Campos c{{QStringLiteral("Cliente"), cliente},
             {QStringLiteral("Fecha"), fecha},
             {QStringLiteral("Moneda"), std::int16_t(moneda)},
             {QStringLiteral("Representante"), representante},
             {QStringLiteral("Comision"), float(comision)},
             {QStringLiteral("Aplicar Comision"), QString::fromUtf8(aplicar)}};
    // Extra columns go after the six fixed ones, which is how F105 gets its expenses. A name
    // already in the list would appear twice, so pass only columns that are not set above.
    c.insert(c.end(), otros.begin(), otros.end());
    Documento(QString::fromUtf8(tipo), numero, c, lineas);
}

// Purchases carry no agent and no commission, so the header needs just the supplier, the date and
// the currency.
void Compra(const char* tipo, int numero, int proveedor, const QDate& fecha, int moneda,
            const std::vector<pruebas::LineaPrueba>& lineas) {
    // The type text picks the kind of document, so one helper writes both "Facturas de Compra" and
    // "Notas de Compra", and numbers need to be unique only within the same type.
    Documento(QString::fromUtf8(tipo), numero,
              {{QStringLiteral("Proveedor"), proveedor},
               {QStringLiteral("Fecha"), fecha},
               {QStringLiteral("Moneda"), std::int16_t(moneda)}},
              lineas);
}

// A receipt or payment row: key, owner, amount in its currency, state.
void Movimiento(const char* tabla, const char* clave, const char* dueno, int numero, int propietario, double importe,
                int moneda, const char* estado) {
    // The amount is passed in single precision, so 12.1 is held as a close approximation and not
    // exactly; the expected texts are the figures after rounding. The due date is the same on each
    // row and therefore cannot explain a difference between two results.
    Registro(QString::fromUtf8(tabla), {{QString::fromUtf8(clave), numero},
                                        {QString::fromUtf8(dueno), propietario},
                                        {QStringLiteral("Importe"), float(importe)},
                                        {QStringLiteral("Moneda"), std::int16_t(moneda)},
                                        {QStringLiteral("Estado"), QString::fromUtf8(estado)},
                                        {QStringLiteral("Vencimiento"), Dia(6, 30)}});
}

// The table and key names used here must match those that estadosRecibo gives to Estado, because
// that case finds the row again by "Numero Recibo".
void Recibo(int n, int cliente, double importe, int moneda, const char* estado) {
    Movimiento("Recibos de Clientes", "Numero Recibo", "Cliente", n, cliente, importe, moneda, estado);
}
// Collections of notes live in their own table with their own numbering, so collection 1 and
// receipt 1 can both belong to client 1 without clashing.
void CobroNota(int n, int cliente, double importe, int moneda, const char* estado) {
    Movimiento("Cobros de Notas de Venta", "Numero Cobro", "Cliente", n, cliente, importe, moneda, estado);
}
// Payment numbers are what estadosPago uses to pick a row: 2 is the pending one, 3 the one in
// remesa and 4 the one in pesetas.
void PagoProveedor(int n, int proveedor, double importe, int moneda, const char* estado) {
    Movimiento("Pagos a Proveedores", "Numero Pago", "Proveedor", n, proveedor, importe, moneda, estado);
}
// The key column has the same name as in the supplier payments, but the table differs, so number 1
// here is a different payment from number 1 there.
void PagoNotaCompra(int n, int proveedor, double importe, int moneda, const char* estado) {
    Movimiento("Pagos de Notas de Compra", "Numero Pago", "Proveedor", n, proveedor, importe, moneda, estado);
}
// These payments are subtracted from the commissions an agent has earned; they do not refer to any
// particular invoice or note.
void PagoRepresentante(int n, int representante, double importe, int moneda, const char* estado) {
    Movimiento("Pagos a Representantes", "Numero Pago", "Representante", n, representante, importe, moneda, estado);
}

// The zone is stored on the client and nowhere on the documents, so a zone's figures have to be
// reached through this row. The agent stored here is only the client's own; documents name theirs
// separately.
void Cliente(int codigo, int zona, int representante) {
    Registro(kClientes, {{QStringLiteral("Codigo"), codigo},
                         {QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(codigo)},
                         {QStringLiteral("Zona"), zona},
                         {QStringLiteral("Representante"), representante}});
}

// The company. Totals (line: article, quantity, price, discount, IVA, RE):
//  clients 1 and 2 in zone 1, client 3 in zone 2 with nothing, client 4 in
//  zone 3 (which has no row), client 9 has no record.
//  F101 client 1, 10-01, €: 2 x 50 + 21 % = 121,00; agent 1, 10 % of the total = 12,10
//  F102 client 1, 05-03, pts: 100.000 + 21 % = 121.000 pts = 727,22 €; agent 2,
//       5 % of the base 100.000 = 5.000 pts = 30,05 €
//  F103 client 1, 05-03 (tied with F102), €: 10 + 21 % = 12,10; agent 1, 10 % of the base = 1,00
//  F104 client 2, 20-02, €: 3 x 20 less 10 % = 54, + 10 % = 59,40; agent 1, 10 % of the total = 5,94
//  F105 client 2, 20-02 (tied with F104), €: 100 + 21 % + 5 expenses = 126,00; agent 3, no commission
//  F106 client 4, 01-04, €: 10 + 21 % = 12,10; agent 1, 10 % of the total = 1,21
//  F107 client 9, 01-05, €: 1.000 + 21 % = 1.210,00; agent 9, 2 % of the total = 24,20
//  N201 client 1, 01-02, €: 40,00 untaxed; agent 1, 10 % of the total = 4,00
//  N202 client 9, 01-05, €: 60,00; agent 9, 2 % = 1,20
//  receipts: client 1 100 € pagado, 8.319 pts pagado (49,998 → 50,00), 500 € pendiente,
//  300 € remesa; client 2 500 € pagado; client 4 12,10 € pagado
//  note collections: client 1 15 € pagado, 25 € pendiente; client 9 60 € pagado
//  agents' payments: agent 1 10 € pagado, 100 € pendiente, 50 € remesa, 1.664 pts
//  pagado (10,0008 → 10,00); agent 3 50 € pagado
//  agents 1 and 2 have records whose own commission (99 %) must play no part.
void VentasFixture() {
    // Only zones 1 and 2 get a row. Client 4 still points to zone 3, which gives the zone cases a
    // code that is in use but has no record.
    Registro(kZonas, {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Norte")}});
    Registro(kZonas, {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Sur")}});
    // Client 1 is given agent 3 although none of its documents names that agent. Counting through
    // the client would give agent 3 the three invoices F101 to F103; counting through the header
    // gives one, F105.
    Cliente(1, 1, 3);
    Cliente(2, 1, 1);
    Cliente(3, 2, 1);
    Cliente(4, 3, 1);
    // Agents 3 and 9 are left without a row on purpose of the cases that ask for them: their
    // figures must come from the documents and payments alone. With the 99 % of these records,
    // F101 would yield 119,79 instead of 12,10.
    for (int r : {1, 2})
        Registro(kRepresentantes, {{QStringLiteral("Codigo"), r},
                                   {QStringLiteral("Nombre"), QStringLiteral("Agente %1").arg(r)},
                                   {QStringLiteral("Comision"), 99.0f},
                                   {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")}});

    // The line reads article, quantity, price, discount, IVA: 2 x 50 = 100, plus 21 = 121,00. As
    // the commission applies to the total, it is 10 % of 121 and not of 100.
    Venta("Facturas de Venta", 101, 1, Dia(1, 10), 2, 1, 10, "Total", {{"A", 2, 50, 0, 21}});
    // The amounts are in pesetas: 121.000 / 166,386 = 727,22 € for the total and 5.000 / 166,386 =
    // 30,05 € for the commission. This is the one sales document that needs conversion.
    Venta("Facturas de Venta", 102, 1, Dia(3, 5), 1, 2, 5, "Base Imponible", {{"A", 1, 100000, 0, 21}});
    // Same client and same day as F102, but another agent and another currency, so whichever of
    // the two is taken as the latest shows at once: 12,10 against 727,22.
    Venta("Facturas de Venta", 103, 1, Dia(3, 5), 2, 1, 10, "Base Imponible", {{"A", 1, 10, 0, 21}});
    // The discount comes off before the tax: 60 - 6 = 54, and 10 % of 54 is 5,40, which gives
    // 59,40.
    Venta("Facturas de Venta", 104, 2, Dia(2, 20), 2, 1, 10, "Total", {{"A", 3, 20, 10, 10}});
    // The 5 of expenses is added after the tax, 100 + 21 + 5 = 126,00. Taxed along with the line
    // it would come to 127,05.
    Venta("Facturas de Venta", 105, 2, Dia(2, 20), 2, 3, 0, "Total", {{"A", 1, 100, 0, 21}},
          {{QStringLiteral("Gastos"), 5.0f}});
    // This invoice counts for client 4 and for agent 1 but for no zone, because zone 3 has no
    // record.
    Venta("Facturas de Venta", 106, 4, Dia(4, 1), 2, 1, 10, "Total", {{"A", 1, 10, 0, 21}});
    Venta("Facturas de Venta", 107, 9, Dia(5, 1), 2, 9, 2, "Total", {{"A", 1, 1000, 0, 21}});
    // Lines with only article, quantity and price are left without discount or tax, so the total
    // of the note equals its price.
    Venta("Notas de Venta", 201, 1, Dia(2, 1), 2, 1, 10, "Total", {{"A", 1, 40}});
    Venta("Notas de Venta", 202, 9, Dia(5, 1), 2, 9, 2, "Total", {{"A", 1, 60}});

    // Client 1 has receipts for 950 € in all, of which only the two paid ones, 100 and 50, may
    // count. Receipts carry a client but no invoice number, so the balance sets one total against
    // the other.
    Recibo(1, 1, 100, 2, "Pagado");
    Recibo(2, 1, 8319, 1, "Pagado");
    Recibo(3, 1, 500, 2, "Pendiente");
    Recibo(4, 1, 300, 2, "Remesa");
    Recibo(5, 2, 500, 2, "Pagado");
    // Client 4 pays exactly what F106 amounts to, so its balance comes to zero through cancelling
    // amounts, unlike client 3, whose zero comes from having no rows.
    Recibo(6, 4, 12.1, 2, "Pagado");
    // One paid and one pending collection for the same client make the state matter: counting both
    // would take 40 from the balance instead of 15.
    CobroNota(1, 1, 15, 2, "Pagado");
    CobroNota(2, 1, 25, 2, "Pendiente");
    CobroNota(3, 9, 60, 2, "Pagado");

    // Of agent 1's four payments the first and the fourth are paid, 10 € and 1.664 pts, so the
    // count is 2 and the sum 20,00.
    PagoRepresentante(1, 1, 10, 2, "Pagado");
    PagoRepresentante(2, 1, 100, 2, "Pendiente");
    PagoRepresentante(3, 1, 50, 2, "Remesa");
    PagoRepresentante(4, 1, 1664, 1, "Pagado");
    // Agent 3 has earned nothing, since F105 carries 0 %, so this payment alone drives its balance
    // to -50,00.
    PagoRepresentante(5, 3, 50, 2, "Pagado");
}

// Suppliers:
//  FC301 supplier 1, 15-01, €: 200 + 21 % = 242,00
//  FC302 supplier 1, 15-02, pts: 50.000 + 21 % = 60.500 pts = 363,61 €
//  FC303 supplier 1, 15-02 (tied with FC302), €: 30 + 10 % = 33,00
//  FC304 supplier 2, 01-03, €: 10 + 21 % = 12,10
//  FC305 supplier 8 (no record), 01-03, €: 5 untaxed = 5,00
//  NC401 supplier 1, 20-01, €: 80,00
//  payments: supplier 1 242 € pagado, 100 € pendiente, 50 € remesa, 16.639 pts pagado
//  (100,0024 → 100,00); supplier 2 20 € pagado
//  note payments: supplier 1 30 € pagado, 50 € pendiente
void ComprasFixture() {
    // Supplier 8 gets no record although FC305 names it, which makes it the counterpart of client
    // 9 on the purchase side.
    Registro(kProveedores, {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("Maderas")}});
    Registro(kProveedores, {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), QStringLiteral("Herrajes")}});
    Compra("Facturas de Compra", 301, 1, Dia(1, 15), 2, {{"A", 1, 200, 0, 21}});
    // 60.500 / 166,386 = 363,61 €. It shares its day with FC303, so a tie decided by the lower
    // number would show 363,61 where 33,00 is expected.
    Compra("Facturas de Compra", 302, 1, Dia(2, 15), 1, {{"A", 1, 50000, 0, 21}});
    Compra("Facturas de Compra", 303, 1, Dia(2, 15), 2, {{"A", 1, 30, 0, 10}});
    Compra("Facturas de Compra", 304, 2, Dia(3, 1), 2, {{"A", 1, 10, 0, 21}});
    // No tax is given on the line, so the total is the bare 5,00.
    Compra("Facturas de Compra", 305, 8, Dia(3, 1), 2, {{"A", 1, 5}});
    Compra("Notas de Compra", 401, 1, Dia(1, 20), 2, {{"A", 1, 80}});
    // Supplier 1's first payment equals FC301, and the fourth is in pesetas; together they make
    // the paid 342,00. The pending 100 and the 50 in remesa stay out until estadosPago changes
    // them.
    PagoProveedor(1, 1, 242, 2, "Pagado");
    PagoProveedor(2, 1, 100, 2, "Pendiente");
    PagoProveedor(3, 1, 50, 2, "Remesa");
    PagoProveedor(4, 1, 16639, 1, "Pagado");
    // This payment is larger than supplier 2's only invoice, 12,10, which produces the negative
    // balance -7,90.
    PagoProveedor(5, 2, 20, 2, "Pagado");
    PagoNotaCompra(1, 1, 30, 2, "Pagado");
    PagoNotaCompra(2, 1, 50, 2, "Pendiente");
}

// The company is built once and copied for every case, since cases change its rows.
void Preparar() {
    // All four test classes share these rows, so a new one can move figures in several of them. A
    // further paid receipt for client 2, for example, changes that client's balance and also the
    // balance, count and sum of zone 1.
    pruebas::EmpresaEnEuros({.decimalesDescuento = 2}, pruebas::PlantillaConFilas(QStringLiteral("terceros"), [] {
                                VentasFixture();
                                ComprasFixture();
                            }));
}

void Estado(const char* tabla, const char* clave, int numero, const char* estado) {
    // Table and column names cannot be bound as parameters, so they enter as identifiers, while
    // the state and the number are bound. The values must follow the order of the question marks:
    // state first, then number. A number that matches no row updates nothing and SQL does not
    // treat that as an error.
    BaseDatosCompartida().Execute(db::SentenciaSql("UPDATE %1 SET \"Estado\" = ? WHERE %2 = ?",
                                                   {db::Identificador::De(QString::fromUtf8(tabla)), db::Identificador::De(QString::fromUtf8(clave))}),
                                  {Valor(QString::fromUtf8(estado)), Valor(numero)});
}

// Every field of a table against one call per key, for the keys given.
void CompararMuchos(const QString& tabla, const QString& campo, const std::vector<Valor>& claves) {
    // The call for many keys must answer in the order of the keys, one text per key, repeated keys
    // included; the loop below relies on that by pairing v[i] with claves[i].
    const std::vector<QString> v = ValoresCampoCalculado(tabla, claves, campo);
    // The size is checked before the loop because v is indexed by the positions of claves. On
    // failure QCOMPARE leaves this function at once, so a shorter result is never read past its
    // end.
    QCOMPARE(v.size(), claves.size());
    for (std::size_t i = 0; i < claves.size(); ++i) {
        const QString uno = ValorCampoCalculado(tabla, claves[i], campo);
        // The single call acts as the reference, and its own values are checked against literals
        // in the campos cases. The message names the key because one data row covers a whole list
        // of them.
        QVERIFY2(v[i] == uno, qPrintable(QStringLiteral("key %1: \"%2\" for many, \"%3\" for one")
                                             .arg(claves[i].Texto(), v[i], uno)));
    }
}

void FilasMuchos(const QString& tabla) {
    QTest::addColumn<QString>("campo");
    // Rows are generated from the vocabulary itself, so a field added to a table is compared here
    // without touching the test. The temporary UTF-8 text lives until the end of the statement,
    // long enough for newRow to read the tag.
    for (const QString& c : CamposCalculados(tabla)) QTest::newRow(c.toUtf8().constData()) << c;
    // The lower-case "a" makes this a name outside the vocabulary, so both forms of the call must
    // also agree on a field they do not know.
    QTest::newRow("desconocido") << QStringLiteral("Saldo actual");
}

// Each row must feed its values in this order. Qt Test stores a string literal given to << as a
// QString, which is why the rows can use plain literals for the two text columns.
void Columnas() {
    QTest::addColumn<int>("clave");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
}

// The value for the key as a number and as text.
void ComprobarCampo(const QString& tabla) {
    // QFETCH looks a column up by its name, so these variables must be called exactly as in
    // Columnas.
    QFETCH(int, clave);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    // A failed QCOMPARE returns from here, so the text form of the key is tried only once the
    // numeric form has given the expected value.
    QCOMPARE(ValorCampoCalculado(tabla, clave, campo), valor);
    QCOMPARE(ValorCampoCalculado(tabla, QString::number(clave), campo), valor);
}

}  // namespace

// The client balance is invoices minus paid receipts plus notes minus paid collections of notes.
// Literal figures are checked first for single keys, then many keys against one, and after that
// the effect of changed states, series-B mode and decimals.
class PruebaCamposClientes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before each data row and not just once per function, so a row that
    // updates the database or a global does not hand its changes to the next row's copy of the
    // data.
    void init() { Preparar(); }
    // cleanup() also runs after a failed case, so the shared database is closed before the next
    // init() prepares another one.
    void cleanup() { CerrarBaseDatosCompartida(); }

    void campos_data() {
        Columnas();
        // Client 1: invoices 121 + 727,22 + 12,10 = 860,32; paid receipts 100 + 50 = 150;
        // note 40; paid collection 15; balance 860,32 - 150 + 40 - 15 = 735,32.
        QTest::newRow("saldo") << 1 << "Saldo Actual" << "735,32";
        // Counts are plain whole numbers without decimals, while amounts show two, so "3" and
        // "3,00" are not interchangeable.
        QTest::newRow("nº facturas") << 1 << "Nº Total Facturas" << "3";
        // F102 enters as its euro value: 121,00 + 727,22 + 12,10 = 860,32. Adding the raw pesetas
        // would give more than 121.000.
        QTest::newRow("importe facturas, una en pesetas") << 1 << "Importe Total Facturas" << "860,32";
        QTest::newRow("nº recibos: solo pagados") << 1 << "Nº Total Recibos" << "2";
        QTest::newRow("importe recibos, uno en pesetas") << 1 << "Importe Total Recibos" << "150,00";
        QTest::newRow("nº notas") << 1 << "Nº Total Notas" << "1";
        QTest::newRow("importe notas") << 1 << "Importe Total Notas" << "40,00";
        QTest::newRow("nº cobros de notas") << 1 << "Nº Total Cobros de Notas" << "1";
        QTest::newRow("importe cobros de notas") << 1 << "Importe Total Cobros de Notas" << "15,00";
        // The day comes before the month in the result: Dia(3, 5) appears as 05-03-2026.
        QTest::newRow("fecha última") << 1 << "Fecha Ultima Factura" << "05-03-2026";
        // F102 and F103 share the latest day: the higher number, F103, decides.
        QTest::newRow("importe última, empate") << 1 << "Importe Ultima Factura" << "12,10";
        QTest::newRow("fecha primera") << 1 << "Fecha Primera Factura" << "10-01-2026";
        // Only F101 falls on client 1's earliest day, so no tie is involved here; the tie for the
        // first invoice is covered by client 2.
        QTest::newRow("importe primera") << 1 << "Importe Primera Factura" << "121,00";
        // Client 2: 59,40 + 126 - 500 paid = -314,60.
        QTest::newRow("saldo negativo") << 2 << "Saldo Actual" << "-314,60";
        QTest::newRow("importe facturas con descuento y gastos") << 2 << "Importe Total Facturas" << "185,40";
        // Both invoices on 20-02: first and latest are both F105.
        QTest::newRow("primera en empate: la de número mayor") << 2 << "Importe Primera Factura" << "126,00";
        // The higher number wins at both ends of the range, so with all of a client's invoices on
        // one day the first and the latest amounts coincide.
        QTest::newRow("última en empate") << 2 << "Importe Ultima Factura" << "126,00";
        QTest::newRow("fecha primera en empate") << 2 << "Fecha Primera Factura" << "20-02-2026";
        // Client 3 has nothing.
        QTest::newRow("sin documentos: saldo") << 3 << "Saldo Actual" << "0,00";
        QTest::newRow("sin documentos: facturas") << 3 << "Importe Total Facturas" << "0,00";
        QTest::newRow("sin documentos: recibos") << 3 << "Importe Total Recibos" << "0,00";
        QTest::newRow("sin documentos: notas") << 3 << "Importe Total Notas" << "0,00";
        QTest::newRow("sin documentos: cobros") << 3 << "Importe Total Cobros de Notas" << "0,00";
        // Without rows a count is "0" and a sum is "0,00", each keeping its usual format.
        QTest::newRow("sin documentos: nº facturas") << 3 << "Nº Total Facturas" << "0";
        QTest::newRow("sin documentos: nº recibos") << 3 << "Nº Total Recibos" << "0";
        QTest::newRow("sin documentos: nº notas") << 3 << "Nº Total Notas" << "0";
        QTest::newRow("sin documentos: nº cobros") << 3 << "Nº Total Cobros de Notas" << "0";
        // First and latest fields have no invoice to describe, so they are empty instead of zero;
        // a "0,00" here would look like an invoice that amounts to nothing.
        QTest::newRow("sin documentos: fecha última") << 3 << "Fecha Ultima Factura" << "";
        QTest::newRow("sin documentos: importe última") << 3 << "Importe Ultima Factura" << "";
        QTest::newRow("sin documentos: fecha primera") << 3 << "Fecha Primera Factura" << "";
        QTest::newRow("sin documentos: importe primera") << 3 << "Importe Primera Factura" << "";
        // Client 9 has no record: answered from the rows carrying its code; 1.210 + 60 - 60.
        QTest::newRow("sin ficha: saldo") << 9 << "Saldo Actual" << "1.210,00";
        QTest::newRow("sin ficha: cobros") << 9 << "Nº Total Cobros de Notas" << "1";
        // Code 77 has neither record nor documents and still gives the zero of client 3, so a
        // missing record cannot be told from an idle client by the balance.
        QTest::newRow("sin ficha ni nada") << 77 << "Saldo Actual" << "0,00";
        QTest::newRow("sin ficha ni nada: fecha") << 77 << "Fecha Ultima Factura" << "";
        // Names the vocabulary does not hold.
        QTest::newRow("minúsculas") << 1 << "Saldo actual" << "";
        // A name that belongs to another table gives an empty text, not "0": the vocabulary is
        // kept per table.
        QTest::newRow("nombre de proveedores") << 1 << "Nº Total Pagos" << "";
        QTest::newRow("nombre de representantes") << 1 << "Importe Comisiones Facturas" << "";
        QTest::newRow("vacío") << 1 << "" << "";
    }
    void campos() { ComprobarCampo(kClientes); }

    void muchos_data() { FilasMuchos(kClientes); }
    void muchos() {
        QFETCH(QString, campo);
        // Client 4 has no literal figures of its own in this class, so this is where its two forms
        // are compared. The text "1" and the double 2.0 repeat clients 1 and 2 within one list, so
        // the same client has to be answered at each position and whatever the type of its key.
        CompararMuchos(kClientes, campo, {Valor(1), Valor(2), Valor(3), Valor(4), Valor(9), Valor(77), Valor("1"), Valor(2.0)});
    }

    // The balance read back as the risk warning reads it.
    void saldoLeido_data() {
        // The same text is read in both precisions, since 735.32f and 735.32 are different
        // approximations of the same figure.
        QTest::addColumn<int>("clave");
        QTest::addColumn<float>("simple");
        QTest::addColumn<double>("doble");
        QTest::newRow("positivo") << 1 << 735.32f << 735.32;
        QTest::newRow("negativo") << 2 << -314.6f << -314.6;
        // The balance text is "1.210,00", where the dot separates thousands; taken as a decimal
        // point it would be read as 1.21.
        QTest::newRow("miles") << 9 << 1210.0f << 1210.0;
    }
    void saldoLeido() {
        QFETCH(int, clave);
        QFETCH(float, simple);
        QFETCH(double, doble);
        const QString texto = ValorCampoCalculado(kClientes, clave, QStringLiteral("Saldo Actual"));
        // QCOMPARE allows a small relative tolerance for float and double, so it tests the figure
        // read and not the last bit.
        QCOMPARE(ASingle(texto), simple);
        QCOMPARE(ADoble(texto), doble);
    }

    // A receipt that becomes paid lowers the balance by its amount in euros; the
    // states other than paid leave it unchanged.
    void estadosRecibo_data() {
        // The fourth column is the count of paid receipts, which starts at 2 and has to move
        // together with the balance: up to 3 when one becomes paid, down to 1 when a paid one
        // leaves that state.
        QTest::addColumn<int>("recibo");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("recibos");
        QTest::newRow("pendiente pagado") << 3 << "Pagado" << "235,32" << "3";    // 735,32 - 500
        QTest::newRow("remesa pagada") << 4 << "Pagado" << "435,32" << "3";       // 735,32 - 300
        QTest::newRow("pagado a remesa") << 1 << "Remesa" << "835,32" << "1";     // 735,32 + 100
        QTest::newRow("pesetas a pendiente") << 2 << "Pendiente" << "785,32" << "1";  // 735,32 + 50
        // Neither state is paid, so the balance and the count must stay at the fixture's 735,32
        // and 2.
        QTest::newRow("pendiente a remesa") << 3 << "Remesa" << "735,32" << "2";
    }
    void estadosRecibo() {
        QFETCH(int, recibo);
        QFETCH(QString, estado);
        QFETCH(QString, saldo);
        QFETCH(QString, recibos);
        // The row is changed before the first field is asked for, and init() gives each data row
        // its own copy, so each expected figure starts from 735,32 and not from the previous row's
        // result.
        Estado("Recibos de Clientes", "Numero Recibo", recibo, estado.toUtf8().constData());
        QCOMPARE(ValorCampoCalculado(kClientes, 1, QStringLiteral("Saldo Actual")), saldo);
        QCOMPARE(ValorCampoCalculado(kClientes, 1, QStringLiteral("Nº Total Recibos")), recibos);
        // The call for many keys has to follow the new state too, so it is held against the same
        // literal.
        QCOMPARE(ValoresCampoCalculado(kClientes, {Valor(1)}, QStringLiteral("Saldo Actual")).front(), saldo);
    }

    // Series-B mode only changes what the listings offer: notes and their
    // collections enter the balances either way.
    void modoB_data() {
        QTest::addColumn<bool>("modoB");
        QTest::newRow("apagado") << false;
        QTest::newRow("encendido") << true;
    }
    void modoB() {
        QFETCH(bool, modoB);
        // The flag is set inside the case because init() has already run by then, so preparing the
        // company cannot overwrite it.
        gModoB = modoB;
        // Each expected figure would differ if notes were dropped: client 1 would show 710,32
        // without the 40 - 15, agent 1 would show 0,25 without the commission of 4, and supplier 1
        // would show 296,61 without the 80 - 30.
        QCOMPARE(ValorCampoCalculado(kClientes, 1, QStringLiteral("Saldo Actual")), QStringLiteral("735,32"));
        QCOMPARE(ValorCampoCalculado(kZonas, 1, QStringLiteral("Importe Total Notas")), QStringLiteral("40,00"));
        QCOMPARE(ValorCampoCalculado(kRepresentantes, 1, QStringLiteral("Saldo Actual")), QStringLiteral("4,25"));
        QCOMPARE(ValorCampoCalculado(kProveedores, 1, QStringLiteral("Saldo Actual")), QStringLiteral("346,61"));
    }

    // With no euro decimals every term is rounded to whole euros before it is added.
    void decimalesCero_data() {
        Columnas();
        // 121 + 727 + 12 = 860; receipts 100 + 50; 860 - 150 + 40 - 15 = 735.
        QTest::newRow("saldo") << 1 << "Saldo Actual" << "735";
        QTest::newRow("facturas") << 1 << "Importe Total Facturas" << "860";
        // 54 + round(5,4) = 59, + 126 = 185; 185 - 500.
        QTest::newRow("negativo") << 2 << "Saldo Actual" << "-315";
        // With no decimals the separator goes as well: a zero is "0" and not "0,".
        QTest::newRow("cero") << 3 << "Saldo Actual" << "0";
        // The thousands dot stays when the decimals go, so 1.210 is still one thousand two hundred
        // and ten.
        QTest::newRow("con miles") << 9 << "Importe Total Facturas" << "1.210";
    }
    void decimalesCero() {
        // Set after init() for the same reason as the mode flag: the company is prepared first and
        // the decimals changed on top of it.
        gDecimalesEuros = 0;
        ComprobarCampo(kClientes);
    }

    void vocabulario() {
        // Comparing two QStringList values covers order as well as content, so moving a field
        // within the vocabulary breaks this case just as renaming one does.
        QCOMPARE(CamposCalculados(kClientes),
                 QStringList({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Nº Total Recibos",
                              "Importe Total Recibos", "Nº Total Notas", "Importe Total Notas", "Nº Total Cobros de Notas",
                              "Importe Total Cobros de Notas", "Fecha Ultima Factura", "Importe Ultima Factura",
                              "Fecha Primera Factura", "Importe Primera Factura"}));
    }
};

// Supplier balances mirror those of clients: invoices minus paid payments plus notes minus paid
// payments of notes. The field names say "Pagos" instead of "Recibos" and "Cobros", and the cases
// check that the two vocabularies do not mix.
class PruebaCamposProveedores : public QObject {
    Q_OBJECT
private slots:
    void init() { Preparar(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void campos_data() {
        Columnas();
        // Supplier 1: 242 + 363,61 + 33 = 638,61; paid 242 + 100 = 342; note 80;
        // paid on notes 30: 638,61 - 342 + 80 - 30 = 346,61.
        QTest::newRow("saldo") << 1 << "Saldo Actual" << "346,61";
        QTest::newRow("nº facturas") << 1 << "Nº Total Facturas" << "3";
        QTest::newRow("importe facturas") << 1 << "Importe Total Facturas" << "638,61";
        // Payments 1 and 4 of the four are paid; counting regardless of state would give 4.
        QTest::newRow("nº pagos: solo pagados") << 1 << "Nº Total Pagos" << "2";
        // 16.639 pts are 100,0024 €, rounded to 100,00 before being added to the 242.
        QTest::newRow("importe pagos, uno en pesetas") << 1 << "Importe Total Pagos" << "342,00";
        QTest::newRow("nº notas") << 1 << "Nº Total Notas" << "1";
        QTest::newRow("importe notas") << 1 << "Importe Total Notas" << "80,00";
        QTest::newRow("nº pagos de notas") << 1 << "Nº Total Pagos de Notas" << "1";
        QTest::newRow("importe pagos de notas") << 1 << "Importe Total Pagos de Notas" << "30,00";
        QTest::newRow("fecha última") << 1 << "Fecha Ultima Factura" << "15-02-2026";
        // FC302 and FC303 share the day: FC303 decides.
        QTest::newRow("importe última, empate") << 1 << "Importe Ultima Factura" << "33,00";
        QTest::newRow("fecha primera") << 1 << "Fecha Primera Factura" << "15-01-2026";
        // FC301 alone falls on the earliest day, so its total is shown without any tie to settle.
        QTest::newRow("importe primera") << 1 << "Importe Primera Factura" << "242,00";
        // Supplier 2: 12,10 - 20.
        QTest::newRow("saldo negativo") << 2 << "Saldo Actual" << "-7,90";
        QTest::newRow("importe última") << 2 << "Importe Ultima Factura" << "12,10";
        // Supplier 3 has no record either, unlike client 3, and the zeros and empty texts below
        // are the same in both situations.
        QTest::newRow("sin documentos: saldo") << 3 << "Saldo Actual" << "0,00";
        QTest::newRow("sin documentos: pagos") << 3 << "Importe Total Pagos" << "0,00";
        QTest::newRow("sin documentos: pagos de notas") << 3 << "Importe Total Pagos de Notas" << "0,00";
        QTest::newRow("sin documentos: notas") << 3 << "Importe Total Notas" << "0,00";
        QTest::newRow("sin documentos: nº pagos") << 3 << "Nº Total Pagos" << "0";
        QTest::newRow("sin documentos: nº notas") << 3 << "Nº Total Notas" << "0";
        QTest::newRow("sin documentos: nº pagos de notas") << 3 << "Nº Total Pagos de Notas" << "0";
        QTest::newRow("sin documentos: fecha última") << 3 << "Fecha Ultima Factura" << "";
        QTest::newRow("sin documentos: importe primera") << 3 << "Importe Primera Factura" << "";
        // FC305 is found by the supplier code on its header, so the missing record of supplier 8
        // does not hide it.
        QTest::newRow("sin ficha") << 8 << "Importe Total Facturas" << "5,00";
        QTest::newRow("sin ficha: nº") << 8 << "Nº Total Facturas" << "1";
        // The client names are not supplier fields.
        QTest::newRow("nº recibos") << 1 << "Nº Total Recibos" << "";
        // Supplier 1 does have paid payments, yet under the client name the answer is empty and
        // not 342,00 or 0,00.
        QTest::newRow("importe recibos") << 1 << "Importe Total Recibos" << "";
        QTest::newRow("nº cobros de notas") << 1 << "Nº Total Cobros de Notas" << "";
        QTest::newRow("importe cobros de notas") << 1 << "Importe Total Cobros de Notas" << "";
        QTest::newRow("mayúsculas") << 1 << "SALDO ACTUAL" << "";
    }
    void campos() { ComprobarCampo(kProveedores); }

    void muchos_data() { FilasMuchos(kProveedores); }
    void muchos() {
        QFETCH(QString, campo);
        // The list mixes suppliers with a record, one with nothing, one known only from its
        // invoice, and supplier 2 again as text.
        CompararMuchos(kProveedores, campo, {Valor(1), Valor(2), Valor(3), Valor(8), Valor("2")});
    }

    // The sign is the reverse of what the payment does: one that becomes paid lowers what is owed,
    // and one that leaves that state raises it.
    void estadosPago_data() {
        QTest::addColumn<int>("pago");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("pendiente pagado") << 2 << "Pagado" << "246,61";  // 346,61 - 100
        QTest::newRow("remesa pagada") << 3 << "Pagado" << "296,61";     // 346,61 - 50
        // The balance rises by the rounded 100,00 and not by 100,0024, as the payment counts in
        // euros with two decimals.
        QTest::newRow("pesetas a remesa") << 4 << "Remesa" << "446,61";  // 346,61 + 100
    }
    void estadosPago() {
        QFETCH(int, pago);
        QFETCH(QString, estado);
        QFETCH(QString, saldo);
        // Only supplier 1's payments are touched here, so the same supplier is asked for in each
        // row.
        Estado("Pagos a Proveedores", "Numero Pago", pago, estado.toUtf8().constData());
        const QString texto = ValorCampoCalculado(kProveedores, 1, QStringLiteral("Saldo Actual"));
        QCOMPARE(texto, saldo);
        QCOMPARE(ASingle(texto), ASingle(saldo));
    }

    void vocabulario() {
        // The list has the same shape as that of clients, with payments in place of receipts and
        // collections, and its order is part of what is checked.
        QCOMPARE(CamposCalculados(kProveedores),
                 QStringList({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Nº Total Pagos",
                              "Importe Total Pagos", "Nº Total Notas", "Importe Total Notas", "Nº Total Pagos de Notas",
                              "Importe Total Pagos de Notas", "Fecha Ultima Factura", "Importe Ultima Factura",
                              "Fecha Primera Factura", "Importe Primera Factura"}));
    }
};

// An agent's balance is commission on invoices plus commission on notes minus paid payments. The
// invoice and note totals are shown as fields but never enter it: agent 1 has 204,60 in invoices
// and a balance of 4,25.
class PruebaCamposRepresentantes : public QObject {
    Q_OBJECT
private slots:
    void init() { Preparar(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void campos_data() {
        Columnas();
        // Agent 1: invoices F101, F103, F104, F106 = 121 + 12,10 + 59,40 + 12,10 = 204,60;
        // commissions 12,10 + 1,00 + 5,94 + 1,21 = 20,25; note N201 40, commission 4;
        // paid 10 + 10 = 20; balance 20,25 + 4 - 20 = 4,25.
        QTest::newRow("saldo") << 1 << "Saldo Actual" << "4,25";
        // The four invoices belong to clients 1, 2 and 4, so grouping by agent cuts across
        // clients, and F106 counts although its client's zone has no record.
        QTest::newRow("nº facturas") << 1 << "Nº Total Facturas" << "4";
        QTest::newRow("importe facturas") << 1 << "Importe Total Facturas" << "204,60";
        // F103 applies to the base, 10 % of 10,00 = 1,00. If it were taken on the total it would
        // be 1,21 and the sum 20,46.
        QTest::newRow("comisiones facturas, total y base") << 1 << "Importe Comisiones Facturas" << "20,25";
        QTest::newRow("nº pagos: solo pagados") << 1 << "Nº Total Pagos" << "2";
        QTest::newRow("importe pagos, uno en pesetas") << 1 << "Importe Total Pagos" << "20,00";
        QTest::newRow("nº notas") << 1 << "Nº Total Notas" << "1";
        QTest::newRow("importe notas") << 1 << "Importe Total Notas" << "40,00";
        QTest::newRow("comisiones notas") << 1 << "Importe Comisiones Notas" << "4,00";
        QTest::newRow("fecha última") << 1 << "Fecha Ultima Factura" << "01-04-2026";
        QTest::newRow("importe última") << 1 << "Importe Ultima Factura" << "12,10";
        // The latest invoice is F106 by date, and this is 10 % of its total of 12,10.
        QTest::newRow("comisión última") << 1 << "Comision Ultima Factura" << "1,21";
        // Agent 2: F102 only, in pesetas: 5 % of the base, 5.000 pts = 30,05 €.
        QTest::newRow("saldo en pesetas") << 2 << "Saldo Actual" << "30,05";
        // The invoice amount is the full total with tax, although this agent's commission is
        // worked out on the base.
        QTest::newRow("importe en pesetas") << 2 << "Importe Total Facturas" << "727,22";
        QTest::newRow("comisión en pesetas") << 2 << "Importe Comisiones Facturas" << "30,05";
        QTest::newRow("comisión última en pesetas") << 2 << "Comision Ultima Factura" << "30,05";
        // F103 has the same day and a higher number but belongs to agent 1, so it must not
        // displace F102 here. The tie is settled only among an agent's own invoices.
        QTest::newRow("fecha última, con empate de otro") << 2 << "Fecha Ultima Factura" << "05-03-2026";
        // Agent 3 is client 1's agent, but only F105 names it; paid 50 above nothing earned.
        QTest::newRow("por la cabecera, no por el cliente") << 3 << "Nº Total Facturas" << "1";
        // The invoice is there but carries 0 %, so the sum is a real zero; the count of 1 in the
        // row above tells the two situations apart.
        QTest::newRow("sin comisión") << 3 << "Importe Comisiones Facturas" << "0,00";
        QTest::newRow("pagos sobre comisiones") << 3 << "Saldo Actual" << "-50,00";
        // Agent 9 has no record: 24,20 + 1,20.
        QTest::newRow("sin ficha") << 9 << "Saldo Actual" << "25,40";
        QTest::newRow("sin ficha: comisiones notas") << 9 << "Importe Comisiones Notas" << "1,20";
        // Agent 5 appears in no record, document or payment. Sums and counts are zero, and the
        // fields of the latest invoice are empty, its commission included.
        QTest::newRow("nada: saldo") << 5 << "Saldo Actual" << "0,00";
        QTest::newRow("nada: facturas") << 5 << "Importe Total Facturas" << "0,00";
        QTest::newRow("nada: comisiones") << 5 << "Importe Comisiones Notas" << "0,00";
        QTest::newRow("nada: pagos") << 5 << "Importe Total Pagos" << "0,00";
        QTest::newRow("nada: nº facturas") << 5 << "Nº Total Facturas" << "0";
        QTest::newRow("nada: nº pagos") << 5 << "Nº Total Pagos" << "0";
        QTest::newRow("nada: nº notas") << 5 << "Nº Total Notas" << "0";
        QTest::newRow("nada: fecha última") << 5 << "Fecha Ultima Factura" << "";
        QTest::newRow("nada: importe última") << 5 << "Importe Ultima Factura" << "";
        QTest::newRow("nada: comisión última") << 5 << "Comision Ultima Factura" << "";
        // No first invoice and no receipts for agents.
        QTest::newRow("sin primera factura") << 1 << "Fecha Primera Factura" << "";
        // Agent 1 does have invoices, so the empty text comes from the name being outside this
        // vocabulary and not from a lack of data.
        QTest::newRow("sin importe primera") << 1 << "Importe Primera Factura" << "";
        QTest::newRow("sin recibos") << 1 << "Importe Total Recibos" << "";
        QTest::newRow("minúsculas") << 1 << "saldo Actual" << "";
    }
    void campos() { ComprobarCampo(kRepresentantes); }

    void muchos_data() { FilasMuchos(kRepresentantes); }
    void muchos() {
        QFETCH(QString, campo);
        // Agent 3 appears as a number and as text, and agents 3, 5 and 9 have no record, so the
        // list leans on keys that only documents and payments can answer.
        CompararMuchos(kRepresentantes, campo, {Valor(1), Valor(2), Valor(3), Valor(5), Valor(9), Valor("3")});
    }

    // The agent's own commission never enters: each document keeps its header's.
    void comisionDeLaFicha() {
        // This rewrites both agent records at once. If they were used, agent 1's invoices would
        // earn 1 % of 100 + 10 + 54 + 10, that is 1,74, instead of 20,25.
        BaseDatosCompartida().Execute("UPDATE \"Representantes\" SET \"Comision\" = 1, \"Aplicar Comision\" = 'Base Imponible'");
        QCOMPARE(ValorCampoCalculado(kRepresentantes, 1, QStringLiteral("Importe Comisiones Facturas")), QStringLiteral("20,25"));
        // Agent 2 has no notes and no payments, so its balance is the commission of F102 alone and
        // shows any change in it directly.
        QCOMPARE(ValorCampoCalculado(kRepresentantes, 2, QStringLiteral("Saldo Actual")), QStringLiteral("30,05"));
    }

    // F101's header switched to the base: 10 % of 100 instead of 121.
    void aplicarComision() {
        // The base or total choice is read from the header at the moment of asking, so updating
        // one row is enough and no other document changes.
        BaseDatosCompartida().Execute(
            "UPDATE \"Cabecera Facturas de Venta\" SET \"Aplicar Comision\" = 'Base Imponible' WHERE \"Numero\" = 101");
        // 10,00 + 1,00 + 5,94 + 1,21 = 18,15
        QCOMPARE(ValorCampoCalculado(kRepresentantes, 1, QStringLiteral("Importe Comisiones Facturas")), QStringLiteral("18,15"));
        // The 2,10 lost on F101 must reach the balance as well: 4,25 - 2,10 = 2,15. It is asked
        // through the call for many keys, so that path also has to see the new header.
        QCOMPARE(ValoresCampoCalculado(kRepresentantes, {Valor(1)}, QStringLiteral("Saldo Actual")).front(),
                 QStringLiteral("2,15"));  // 18,15 + 4 - 20
    }

    void vocabulario() {
        // Three commission fields are particular to agents, and there are no fields for the first
        // invoice, which is why this list differs in length from that of suppliers.
        QCOMPARE(CamposCalculados(kRepresentantes),
                 QStringList({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Importe Comisiones Facturas",
                              "Nº Total Pagos", "Importe Total Pagos", "Nº Total Notas", "Importe Total Notas",
                              "Importe Comisiones Notas", "Fecha Ultima Factura", "Importe Ultima Factura",
                              "Comision Ultima Factura"}));
    }
};

// A zone has no documents of its own: its figures gather the rows of the clients whose "Zona"
// holds its code. Both the client and the zone need a record for a row to count, a rule that the
// client and agent fields do not have.
class PruebaCamposZonas : public QObject {
    Q_OBJECT
private slots:
    void init() { Preparar(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void campos_data() {
        Columnas();
        // Zone 1 = clients 1 and 2: invoices 860,32 + 185,40 = 1.045,72; note 40;
        // paid receipts 150 + 500 = 650; collections 15: 1.045,72 + 40 - 650 - 15 = 420,72,
        // which is also 735,32 - 314,60, the two clients' balances.
        QTest::newRow("saldo") << 1 << "Saldo Actual" << "420,72";
        // Three invoices from client 1 and two from client 2.
        QTest::newRow("nº facturas") << 1 << "Nº Total Facturas" << "5";
        QTest::newRow("importe facturas") << 1 << "Importe Total Facturas" << "1.045,72";
        // Two paid receipts from client 1 and one from client 2; the pending one and the one in
        // remesa stay out here too.
        QTest::newRow("nº recibos") << 1 << "Nº Total Recibos" << "3";
        QTest::newRow("importe recibos") << 1 << "Importe Total Recibos" << "650,00";
        QTest::newRow("nº notas") << 1 << "Nº Total Notas" << "1";
        QTest::newRow("importe notas") << 1 << "Importe Total Notas" << "40,00";
        QTest::newRow("nº cobros") << 1 << "Nº Total Cobros de Notas" << "1";
        QTest::newRow("importe cobros") << 1 << "Importe Total Cobros de Notas" << "15,00";
        QTest::newRow("fecha última") << 1 << "Fecha Ultima Factura" << "05-03-2026";
        // The latest day is looked for across all the zone's clients, 05-03 against client 2's
        // 20-02, and then F103 wins over F102 by its number.
        QTest::newRow("importe última, empate") << 1 << "Importe Ultima Factura" << "12,10";
        QTest::newRow("fecha primera") << 1 << "Fecha Primera Factura" << "10-01-2026";
        QTest::newRow("importe primera") << 1 << "Importe Primera Factura" << "121,00";
        // Zone 2's only client has nothing.
        QTest::newRow("vacía: saldo") << 2 << "Saldo Actual" << "0,00";
        QTest::newRow("vacía: facturas") << 2 << "Importe Total Facturas" << "0,00";
        QTest::newRow("vacía: recibos") << 2 << "Importe Total Recibos" << "0,00";
        QTest::newRow("vacía: notas") << 2 << "Importe Total Notas" << "0,00";
        QTest::newRow("vacía: cobros") << 2 << "Importe Total Cobros de Notas" << "0,00";
        // Zone 2 has a record and a client but no documents, so the counts are "0", the sums
        // "0,00" and the first and latest fields empty, as for a client with nothing.
        QTest::newRow("vacía: nº facturas") << 2 << "Nº Total Facturas" << "0";
        QTest::newRow("vacía: nº recibos") << 2 << "Nº Total Recibos" << "0";
        QTest::newRow("vacía: nº notas") << 2 << "Nº Total Notas" << "0";
        QTest::newRow("vacía: nº cobros") << 2 << "Nº Total Cobros de Notas" << "0";
        QTest::newRow("vacía: fecha última") << 2 << "Fecha Ultima Factura" << "";
        QTest::newRow("vacía: importe última") << 2 << "Importe Ultima Factura" << "";
        QTest::newRow("vacía: fecha primera") << 2 << "Fecha Primera Factura" << "";
        QTest::newRow("vacía: importe primera") << 2 << "Importe Primera Factura" << "";
        // Client 4's zone 3 has no row: its invoice and receipt count nowhere.
        QTest::newRow("zona sin ficha: facturas") << 3 << "Nº Total Facturas" << "0";
        // Client 4 has a paid receipt for 12,10, so a zone reached from the client alone would
        // show that amount instead of zero.
        QTest::newRow("zona sin ficha: recibos") << 3 << "Importe Total Recibos" << "0,00";
        QTest::newRow("zona sin ficha: saldo") << 3 << "Saldo Actual" << "0,00";
        // Code 0 must not collect the rows that have no zone to go to, such as those of client 9.
        QTest::newRow("sin zona alguna") << 0 << "Nº Total Facturas" << "0";
        QTest::newRow("minúsculas") << 1 << "saldo actual" << "";
        QTest::newRow("campo de representantes") << 1 << "Comision Ultima Factura" << "";
    }
    void campos() { ComprobarCampo(kZonas); }

    void muchos_data() { FilasMuchos(kZonas); }
    void muchos() {
        QFETCH(QString, campo);
        // Zones 3 and 0 have no record, so the call for many keys must still return a text for
        // them in their own positions instead of leaving them out.
        CompararMuchos(kZonas, campo, {Valor(1), Valor(2), Valor(3), Valor(0), Valor("1")});
    }

    // Client 2 moves to zone 2 with all its past figures.
    void cambioDeZona_data() {
        // Each row runs against its own copy in which the move has just been made, so the two
        // zones are checked separately against the same change.
        Columnas();
        QTest::newRow("zona 1 se queda con el cliente 1") << 1 << "Saldo Actual" << "735,32";
        QTest::newRow("zona 2 recibe el cliente 2") << 2 << "Saldo Actual" << "-314,60";
        QTest::newRow("sus facturas") << 2 << "Nº Total Facturas" << "2";
        QTest::newRow("sus recibos") << 2 << "Nº Total Recibos" << "1";
        QTest::newRow("su última factura") << 2 << "Fecha Ultima Factura" << "20-02-2026";
        // F101 belongs to client 1, so the first invoice of zone 1 is not affected by the move.
        QTest::newRow("zona 1: primera sigue") << 1 << "Importe Primera Factura" << "121,00";
    }
    void cambioDeZona() {
        // Only the client's row is updated. Its invoices and receipts follow because the zone is
        // taken from the client as it stands now and not from the documents.
        BaseDatosCompartida().Execute("UPDATE \"Clientes\" SET \"Zona\" = 2 WHERE \"Codigo\" = 2");
        ComprobarCampo(kZonas);
    }

    // A zone's balance is its clients' balances added, taken one by one.
    void sumaDeClientes() {
        double suma = 0;
        // The balances are read back from their formatted texts, so what is added are figures
        // already rounded: 735,32 and -314,60.
        for (int c : {1, 2}) suma += ADoble(ValorCampoCalculado(kClientes, c, QStringLiteral("Saldo Actual")));
        // Adding doubles may leave a tiny remainder, so the sum is formatted to two decimals
        // before the comparison with the zone's text.
        QCOMPARE(ValorCampoCalculado(kZonas, 1, QStringLiteral("Saldo Actual")), FormatearValor(Valor(suma), 2));
    }

    // Rows whose client has no record (client 9: F107, N202, its collection and a
    // new receipt) count for no zone.
    void clienteSinFicha_data() {
        // Expected figures are those of the plain fixture, since the extra receipt is meant to
        // change none of them.
        QTest::addColumn<int>("zona");
        QTest::addColumn<QString>("facturas");
        QTest::addColumn<QString>("recibos");
        QTest::addColumn<QString>("cobros");
        QTest::newRow("zona 1") << 1 << "1.045,72" << "650,00" << "15,00";
        QTest::newRow("zona 2") << 2 << "0,00" << "0,00" << "0,00";
        QTest::newRow("zona sin ficha") << 3 << "0,00" << "0,00" << "0,00";
        // If rows without a client record fell into zone 0, it would show 1.210,00 in invoices,
        // 70,00 in receipts and 60,00 in collections.
        QTest::newRow("código cero") << 0 << "0,00" << "0,00" << "0,00";
    }
    void clienteSinFicha() {
        QFETCH(int, zona);
        QFETCH(QString, facturas);
        QFETCH(QString, recibos);
        QFETCH(QString, cobros);
        // Number 20 is clear of the fixture's receipts 1 to 6. The receipt is paid on purpose, so
        // that its state cannot be the reason it is left out: if counted in zone 1, the sum would
        // be 720,00.
        Recibo(20, 9, 70, 2, "Pagado");
        QCOMPARE(ValorCampoCalculado(kZonas, zona, QStringLiteral("Importe Total Facturas")), facturas);
        QCOMPARE(ValorCampoCalculado(kZonas, zona, QStringLiteral("Importe Total Recibos")), recibos);
        QCOMPARE(ValorCampoCalculado(kZonas, zona, QStringLiteral("Importe Total Cobros de Notas")), cobros);
    }

    // Zones offer exactly the client fields in the same order, so a change to the client
    // vocabulary has to be made for zones as well.
    void vocabulario() { QCOMPARE(CamposCalculados(kZonas), CamposCalculados(kClientes)); }
};

// Each class has its own line here. The .moc include has to stay below the classes, because
// Q_OBJECT in a .cpp file needs the generated code compiled where their definitions are visible.
REGISTRAR_PRUEBA(PruebaCamposClientes)
REGISTRAR_PRUEBA(PruebaCamposProveedores)
REGISTRAR_PRUEBA(PruebaCamposRepresentantes)
REGISTRAR_PRUEBA(PruebaCamposZonas)

}  // namespace PRUEBA_UNICA

#include "tst_CamposClientes.moc"
