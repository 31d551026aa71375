// Converting a stored document into another kind, or duplicating it: the new
// header and lines, the stock they move, the purchase prices they post, the
// source's mark, the reports, and all of it or nothing when a write fails.

#include "EmpresaConversion.h"
#include "core/modVariablesPublicas.h"
#include "documents/modConversion.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QMap>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Cabecera;
using pruebas::Cambios;
using pruebas::Existencias;
using pruebas::kPresupuesto;
using pruebas::kProForma;
using pruebas::kPedido;
using pruebas::kAlbaran;
using pruebas::kFactura;
using pruebas::kNota;
using pruebas::kPedidoProveedor;
using pruebas::kAlbaranCompra;
using pruebas::kFacturaCompra;
using pruebas::kNotaCompra;
using pruebas::Filas;
using pruebas::Linea;

namespace {
// The source number is one the tests store themselves. The target is exactly one above 2400030,
// the invoice number that numeroSiguiente and nadaEscrito store beforehand, so the same constant
// also serves as the expected next free number.
constexpr std::int32_t kOrigen = 2400007;
constexpr std::int32_t kDestino = 2400031;
// Passed as the day of the conversion instead of reading the clock. The expected rows spell it out
// as 10-03-2024, and its year has to match the 24 that the document numbers start with.
const QDate kHoy(2024, 3, 10);

// Compares against the four purchase kinds by exact text. DocumentoOrigen uses it to choose the
// party column and pedidoAProveedor to decide whether the source lines carry an Obra, so a new
// purchase kind must be added here before either can build it.
bool EsCompra(const QString& tipo) {
    return tipo == kPedidoProveedor || tipo == kAlbaranCompra || tipo == kFacturaCompra || tipo == kNotaCompra;
}

// Lines 1, 2 and 5: A with more quantity decimals than the company keeps, the
// composite P, and a text line without article.
void DocumentoOrigen(const QString& tipo, const pruebas::Campos& cabecera = {}) {
    // Works on a copy because the party is appended to whatever fields the caller gave. Callers
    // therefore leave Cliente and Proveedor out, or the same column would be listed twice.
    pruebas::Campos c = cabecera;
    c.emplace_back(EsCompra(tipo) ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), 1);
    Cabecera(tipo, kOrigen, c);
    Linea(tipo, kOrigen, 1, QStringLiteral("A"), 1.234, 20, 10);
    Linea(tipo, kOrigen, 2, QStringLiteral("P"), 2, 5);
    Linea(tipo, kOrigen, 5, QString(), 0);
}

// Gives one text per line with the six columns separated by bars. The table name depends on the
// kind, so it goes in as a quoted identifier, while the number is a bound value. The ORDER BY
// matters because the tests compare whole lists, position by position.
QStringList LineasDe(const QString& tipo, std::int32_t numero) {
    return Filas(db::SentenciaSql("SELECT \"Linea\", \"Articulo\", \"Descripcion\", \"Cantidad\", \"Precio\", \"Descuento\" FROM %1 "
                                  "WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                                  {db::Identificador::De(QStringLiteral("Lineas ") + tipo)}),
                 {Valor(numero)});
}

// Reads the two columns a conversion marks in its source, as "Facturado|Documento", for example
// "Si|En Facturas de Venta nº 2400031". With no such header the list is empty and value(0) gives
// an empty text, so the comparison fails instead of reading past the end.
QString Marca(const QString& tipo, std::int32_t numero) {
    return Filas(db::SentenciaSql("SELECT \"Facturado\", \"Documento\" FROM %1 WHERE \"Numero\" = ?",
                                  {db::Identificador::De(QStringLiteral("Cabecera ") + tipo)}),
                 {Valor(numero)})
        .value(0);
}

// What DocumentoOrigen stores, as LineasDe reads it back: line, article, description, quantity,
// price and discount. It is used twice, as the expected copy in the target and as proof that the
// source was left as it was.
const QStringList kLineasCopiadas{"1|A||1,234|20|10", "2|P||2|5|0", "5|||0|0|0"};
// Out: A 10 - 1,23 - 2 x 2; B 1 - 2 x 0,5; P 5 - 2. In, the other way.
const QStringList kSalida{"A=4,77", "B=0", "P=3"};
// A is 10 + 1.23 + 2 x 2 = 15.23, B is 1 + 2 x 0.5 = 2 and P is 5 + 2 = 7. The composite moves its
// own stock and that of its components, so A changes through two different lines.
const QStringList kEntrada{"A=15,23", "B=2", "P=7"};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one of the same name. QFETCH finds a column by its name and type, so renaming or retyping a
// column in one of the pair must be done in the other too.
class PruebaConversion : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row as well as before each plain test, so documents, stock and prices
    // written by one row are not there for the next. The expected stocks rely on those starting
    // figures: 10 of A, 1 of B and 5 of P.
    void init() { pruebas::PrepararConversion(); }
    // Also runs after a row that failed halfway, because a failed QCOMPARE only returns from the
    // test function. The shared database is thus closed before init prepares the next company.
    void cleanup() { CerrarBaseDatosCompartida(); }

    // Each row gives a pair of kinds and three results: the target's lines, the articles whose
    // stock changed with their new stock, and the source's mark. An empty list of changes means
    // that no stock may move at all.
    void lineasStockYMarca_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("cambios");
        QTest::addColumn<QString>("marca");
        const QString en = QStringLiteral("En %1 nº 2400031");
        // Invoicing a delivery note does not copy its lines. The invoice gets a single line whose
        // article text is ALBARA followed by the note's number, with quantity, price and discount
        // at 0.
        const QStringList albaran{"1|ALBARA2400007||0|0|0"};
        // No stock change is expected, since the goods left with the delivery note and the invoice
        // must not take them out again. The source becomes invoiced and its text names the target.
        QTest::newRow("albarán a factura") << kAlbaran << kFactura << albaran << QStringList{} << "Si|" + en.arg(kFactura);
        // An order has moved nothing, so the delivery note made from it takes the goods out. The
        // order gets the text but stays not invoiced, because a delivery note does not bill it.
        QTest::newRow("pedido a albarán") << kPedido << kAlbaran << kLineasCopiadas << kSalida << "No|" + en.arg(kAlbaran);
        QTest::newRow("presupuesto a factura") << kPresupuesto << kFactura << kLineasCopiadas << kSalida << "Si|" + en.arg(kFactura);
        QTest::newRow("proforma a nota") << kProForma << kNota << kLineasCopiadas << kSalida << "Si|" + en.arg(kNota);
        // The delivery note took its stock out when it was saved.
        QTest::newRow("albarán a nota") << kAlbaran << kNota << kLineasCopiadas << QStringList{} << "Si|" + en.arg(kNota);
        // Neither a quotation nor an order touches the stock, so only the lines are copied and the
        // text is set.
        QTest::newRow("presupuesto a pedido") << kPresupuesto << kPedido << kLineasCopiadas << QStringList{} << "No|" + en.arg(kPedido);
        // A duplicate is a new document of the same kind: a copied delivery note takes its goods
        // out once more. The source is not marked, since it has not turned into anything, and its
        // text stays empty.
        QTest::newRow("duplicado de albarán") << kAlbaran << kAlbaran << kLineasCopiadas << kSalida << "No|";
        QTest::newRow("duplicado de factura") << kFactura << kFactura << kLineasCopiadas << kSalida << "No|";
        QTest::newRow("albarán de compra a factura") << kAlbaranCompra << kFacturaCompra << albaran << QStringList{}
                                                     << "Si|" + en.arg(kFacturaCompra);
        // Receiving an order puts the goods in, so the same lines give kEntrada instead of
        // kSalida. Only the direction changes between purchases and sales; the rounding and the
        // composite's components work alike.
        QTest::newRow("pedido a albarán de compra") << kPedidoProveedor << kAlbaranCompra << kLineasCopiadas << kEntrada
                                                    << "No|" + en.arg(kAlbaranCompra);
        QTest::newRow("pedido a factura de compra") << kPedidoProveedor << kFacturaCompra << kLineasCopiadas << kEntrada
                                                    << "Si|" + en.arg(kFacturaCompra);
        QTest::newRow("albarán de compra a nota") << kAlbaranCompra << kNotaCompra << kLineasCopiadas << QStringList{}
                                                  << "Si|" + en.arg(kNotaCompra);
        // Even a duplicate moves no stock when its kind is an order. Compare the duplicated
        // delivery note and invoice above, which do.
        QTest::newRow("duplicado de pedido a proveedor") << kPedidoProveedor << kPedidoProveedor << kLineasCopiadas << QStringList{} << "No|";
    }
    void lineasStockYMarca() {
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, cambios);
        QFETCH(QString, marca);
        DocumentoOrigen(origen);
        // Taken after the source is stored and before the conversion, so that Cambios shows the
        // conversion's own movements and nothing done while preparing the data.
        const auto antes = Existencias();
        // A number other than 0 is used as given and comes back in the result, with an empty
        // notice on success. Passing 0 asks for the next free one, as numeroSiguiente does.
        const ResultadoConversion r = GenerarDocumento(origen, kOrigen, destino, kDestino, kHoy);
        QCOMPARE(r.numero, kDestino);
        QCOMPARE(r.aviso, QString());
        QCOMPARE(LineasDe(destino, kDestino), lineas);
        QCOMPARE(Cambios(antes), cambios);
        QCOMPARE(Marca(origen, kOrigen), marca);
        // The source's own lines stay.
        QCOMPARE(LineasDe(origen, kOrigen), kLineasCopiadas);
    }

    void lineaDeAlbaranDeCompra() {
        DocumentoOrigen(kAlbaranCompra);
        GenerarDocumento(kAlbaranCompra, kOrigen, kFacturaCompra, kDestino, kHoy);
        // Reads the whole row and not just the six columns of LineasDe, so that a price, tax or
        // cost carried over from the source lines would show. The expected text follows the
        // table's column order, and adding a column there changes it.
        QCOMPARE(Filas("SELECT * FROM \"Lineas Facturas de Compra\""),
                 QStringList{"2400031|1|ALBARA2400007||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"});
    }

    // What the header takes from its source, by kind: nothing the target's
    // group lacks, and neither the retention nor the supplier's reference.
    void cabecera_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QString>("fila");
        // The columns that the three sales targets below share, in the order of the values in the
        // text that follows. Inserting a column in one means inserting its value at the same place
        // in the other.
        const QStringList ventas{"Numero", "Fecha", "Obra", "Cliente", "Observaciones", "Representante", "Comision", "Aplicar Comision",
                                 "Forma de Pago", "Fecha Caducidad", "Realizado por", "Razon Social", "Domicilio", "Codigo Postal",
                                 "Poblacion", "Provincia", "Pais", "Telefono", "Notas", "Transportista", "Tipo Portes", "Descuento PP",
                                 "Gastos", "Portes", "Moneda"};
        // The values stored by cabecera, except for two: the number is the target's and the date
        // is kHoy, not the source's 2 January.
        const QString copia = QStringLiteral(
            "2400031|10-03-2024|5|1|Urgente|3|2,5|Total|3|30-04-2024|Ana|Obra Nueva|Real 2|27002|Lugo|Lugo|España|982000000|"
            "Portal|Seur|P|2|10|5|1");
        // The last three values are the new invoice's own: no retention, not invoiced and no text.
        // The source is stored as invoiced and with the text "En otro", so copying its mark would
        // break this row.
        QTest::newRow("presupuesto a factura") << kPresupuesto << kFactura << ventas + QStringList{"Retencion", "Facturado", "Documento"}
                                               << copia + QStringLiteral("|0|No|");
        QTest::newRow("presupuesto a albarán") << kPresupuesto << kAlbaran << ventas + QStringList{"Facturado", "Documento"}
                                               << copia + QStringLiteral("|No|");
        QTest::newRow("presupuesto a nota") << kPresupuesto << kNota << ventas << copia;
        // An order to a supplier made from a sales document: no supplier.
        QTest::newRow("presupuesto a pedido a proveedor")
            << kPresupuesto << kPedidoProveedor
            << QStringList{"Numero", "Fecha", "Proveedor", "Su Pedido", "Observaciones", "Forma de Pago", "Facturado",
                           "Documento", "Transportista", "Tipo Portes", "Descuento PP", "Gastos", "Portes", "Moneda"}
            << "2400031|10-03-2024|0||Urgente|3|No||Seur|P|2|10|5|1";
    }
    void cabecera() {
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QFETCH(QStringList, columnas);
        QFETCH(QString, fila);
        // Nearly all these fields get a distinctive value, so that a column left out of the copy,
        // or copied into the wrong place, changes the expected row.
        Cabecera(origen, kOrigen,
                 {{"Fecha", QDate(2024, 1, 2)},       {"Obra", 5},
                  {"Cliente", 1},                      {"Observaciones", "Urgente"},
                  {"Representante", 3},                {"Comision", 2.5f},
                  {"Aplicar Comision", "Total"},       {"Forma de Pago", 3},
                  {"Fecha Caducidad", QDate(2024, 4, 30)}, {"Realizado por", "Ana"},
                  {"Facturado", true},                 {"Documento", "En otro"},
                  {"Razon Social", "Obra Nueva"},      {"Domicilio", "Real 2"},
                  {"Codigo Postal", 27002},            {"Poblacion", "Lugo"},
                  {"Provincia", "Lugo"},               {"Pais", "España"},
                  {"Telefono", "982000000"},           {"Notas", "Portal"},
                  {"Transportista", "Seur"},           {"Tipo Portes", "P"},
                  {"Descuento PP", 2.0f},              {"Gastos", 10.0f},
                  {"Portes", 5.0f},                    {"Moneda", std::int16_t(1)}});
        // One line is enough, but it is needed: a source without lines is refused before a header
        // is written, as nadaEscrito checks.
        Linea(origen, kOrigen, 1, QStringLiteral("A"), 1);
        GenerarDocumento(origen, kOrigen, destino, kDestino, kHoy);
        // Column names such as "Forma de Pago" contain spaces, so each one is turned into an
        // identifier before they are joined with commas for the SELECT.
        std::vector<db::SentenciaSql> campos;
        for (const QString& c : columnas) campos.push_back(db::Identificador::De(c));
        const db::Identificador tabla = db::Identificador::De(QStringLiteral("Cabecera ") + destino);
        // There is no WHERE because source and target are different kinds in each of these rows,
        // and the target's table holds only the new header. Comparing with a list of one also
        // catches a second header.
        QCOMPARE(Filas(db::SentenciaSql("SELECT %1 FROM %2", {db::SentenciaSql::Unir(campos, ", "), tabla})), QStringList{fila});
    }

    // Between purchase kinds the supplier goes too; the supplier's own
    // number of the order is not this delivery note's.
    void cabeceraDeCompra() {
        // The source carries its own reference P-77, is already invoiced and has a text. In the
        // expected row the reference and the text are empty and the mark is No, while supplier 1,
        // the payment terms, the carrier and the charges are kept.
        Cabecera(kPedidoProveedor, kOrigen,
                 {{"Fecha", QDate(2024, 1, 2)}, {"Proveedor", 1},        {"Su Pedido", "P-77"},  {"Observaciones", "Urgente"},
                  {"Forma de Pago", 3},         {"Transportista", "Seur"}, {"Tipo Portes", "D"}, {"Facturado", true},
                  {"Documento", "En otro"},     {"Descuento PP", 2.0f},  {"Gastos", 10.0f},     {"Portes", 5.0f}});
        Linea(kPedidoProveedor, kOrigen, 1, QStringLiteral("A"), 1);
        GenerarDocumento(kPedidoProveedor, kOrigen, kAlbaranCompra, kDestino, kHoy);
        QCOMPARE(Filas("SELECT * FROM \"Cabecera Albaranes de Compra\""),
                 QStringList{"2400031|10-03-2024|2|1||Urgente|3|Seur|D|No||2|10|5"});
    }

    // With 0 as target number the next one is worked out: 2400030 is the highest invoice of 2024,
    // so the result is 2400031. The invoice 2300099 is stored last on purpose: continuing from the
    // latest one stored, or from its higher counter of 99, would give another number. The source's
    // mark must carry the number found, not the 0 passed in.
    void numeroSiguiente() {
        DocumentoOrigen(kAlbaran);
        Cabecera(kFactura, 2400030);
        Cabecera(kFactura, 2300099);
        const ResultadoConversion r = GenerarDocumento(kAlbaran, kOrigen, kFactura, 0, kHoy);
        QCOMPARE(r.numero, 2400031);
        QCOMPARE(Marca(kAlbaran, kOrigen), QStringLiteral("Si|En Facturas de Venta nº 2400031"));
    }

    // Into a kind that is no invoice nor note only the text changes: an order
    // already invoiced stays so, one that is not stays not.
    void marcaSinFacturar_data() {
        QTest::addColumn<bool>("facturado");
        QTest::newRow("facturado") << true;
        QTest::newRow("sin facturar") << false;
    }
    void marcaSinFacturar() {
        QFETCH(bool, facturado);
        // The source starts with an older text, so the test also shows that the new one replaces
        // it instead of being added to it.
        DocumentoOrigen(kPedido, {{"Facturado", facturado}, {"Documento", "En Facturas de Venta nº 1"}});
        GenerarDocumento(kPedido, kOrigen, kAlbaran, kDestino, kHoy);
        QCOMPARE(Marca(kPedido, kOrigen), QStringLiteral("%1|En Albaranes de Venta nº 2400031").arg(facturado ? "Si" : "No"));
    }

    // Source and copy share one table here, so a single query sees both, the lower number first.
    // The source keeps its 2023 date and its old text; the copy gets the day's date and an empty
    // text, as it has not been converted itself.
    void duplicadoConLaFechaDelDia() {
        DocumentoOrigen(kPresupuesto, {{"Fecha", QDate(2023, 5, 6)}, {"Documento", "En Pedidos de Clientes nº 1"}});
        GenerarDocumento(kPresupuesto, kOrigen, kPresupuesto, kDestino, kHoy);
        QCOMPARE(Filas("SELECT \"Numero\", \"Fecha\", \"Documento\" FROM \"Cabecera Presupuestos de Venta\" ORDER BY \"Numero\""),
                 (QStringList{"2400007|06-05-2023|En Pedidos de Clientes nº 1", "2400031|10-03-2024|"}));
    }

    // A sales document ordered from a supplier: each line at its article's
    // last purchase price (M: 12,5), without discount or work; the quantity,
    // measures, cost and taxes as they were.
    void pedidoAProveedor_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QStringList>("lineas");
        const QStringList desdeVentas{"1|M|3|12,5|0|1,5|21|5,2|0", "2|ZZ|1|0|0|0|21|0|0", "3||1|0|0|0|0|0|0"};
        QTest::newRow("presupuesto") << kPresupuesto << 2 << desdeVentas;
        QTest::newRow("pedido de cliente") << kPedido << 2 << desdeVentas;
        // 12,5 euros are 2.079,825 pesetas: 2.080 in a peseta document.
        QTest::newRow("presupuesto en pesetas") << kPresupuesto << 1
                                                << QStringList{"1|M|3|2.080|0|1,5|21|5,2|0", "2|ZZ|1|0|0|0|21|0|0", "3||1|0|0|0|0|0|0"};
        // From a purchase order: its own price, discount and work.
        QTest::newRow("duplicado") << kPedidoProveedor << 2
                                   << QStringList{"1|M|3|20|10|1,5|21|5,2|7", "2|ZZ|1|8|0|0|21|0|7", "3||1|0|0|0|0|0|7"};
    }
    void pedidoAProveedor() {
        QFETCH(QString, origen);
        QFETCH(int, moneda);
        QFETCH(QStringList, lineas);
        Cabecera(origen, kOrigen, {{"Moneda", std::int16_t(moneda)}});
        // The work is set only on purchase lines. It has to arrive as 7 in the duplicated order
        // and shows as 0 in an order made from a sales document.
        const pruebas::Campos obra = EsCompra(origen) ? pruebas::Campos{{"Obra", 7}} : pruebas::Campos{};
        pruebas::Campos l1 = obra, l2 = obra;
        l1.insert(l1.end(), {{"Coste", 1.5f}, {"IVA", 21.0f}, {"RE", 5.2f}});
        l2.emplace_back("IVA", 21.0f);
        Linea(origen, kOrigen, 1, QStringLiteral("M"), 3, 20, 10, l1);
        Linea(origen, kOrigen, 2, QStringLiteral("ZZ"), 1, 8, 0, l2);
        Linea(origen, kOrigen, 3, QString(), 1, 0, 0, obra);
        const auto antes = Existencias();
        GenerarDocumento(origen, kOrigen, kPedidoProveedor, kDestino, kHoy);
        QCOMPARE(Filas("SELECT \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"Coste\", \"IVA\", \"RE\", "
                       "\"Obra\" FROM \"Lineas Pedidos a Proveedores\" WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                       {Valor(kDestino)}),
                 lineas);
        // Ordering goods neither moves stock nor posts prices. The second check is the telling one
        // for the duplicate: its line has M at 20, and the article's last purchase price must
        // still be 12.5.
        QCOMPARE(Cambios(antes), QStringList{});
        QCOMPARE(pruebas::Dato("SELECT \"Ultimo Precio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = 'M'").Doble(), 12.5);
    }

    // An order to a supplier received: 3 of M at 10 less 50 %, posted as a
    // saved purchase delivery note posts it: the net price as the last
    // purchase price and the sale prices' base, weighed into the average
    // (M had no stock: the average is the net price).
    void preciosDeCompra_data() {
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<bool>("actualizarPVP");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("descuento");
        QTest::addColumn<QStringList>("cambios");
        QTest::addColumn<QString>("precios");  // last purchase price, PVP 1, 2, 3 and 9, average
        // The net price is 10 less 50 %, that is 5. PVP 1 comes out 25 % above it (6.25) and PVP 3
        // 33 % above it (6.65), while PVP 2 and PVP 9 equal it.
        QTest::newRow("con PVP") << "M" << true << 2 << 10.0 << 50.0 << QStringList{"M=3"} << "5|6,25|5|6,65|5|5";
        // With the update of sale prices switched off the four PVP keep their 99, but the last
        // purchase price and the average are posted all the same.
        QTest::newRow("sin PVP") << "M" << false << 2 << 10.0 << 50.0 << QStringList{"M=3"} << "5|99|99|99|99|5";
        // A stock not kept moves no average.
        QTest::newRow("sin stock") << "S" << true << 2 << 10.0 << 50.0 << QStringList{} << "5|6,25|5|6,65|5|7";
        // 1.663,86 pesetas are 10 euros.
        QTest::newRow("en pesetas") << "M" << true << 1 << 1663.86 << 50.0 << QStringList{"M=3"} << "5|6,25|5|6,65|5|5";
        // A discount of 100 % gives a net price of 0. It is posted as last purchase price and
        // average, and the 3 units enter the stock, but the sale prices stay at 99 although their
        // update is switched on: a base of 0 does not overwrite them.
        QTest::newRow("regalado") << "M" << true << 2 << 10.0 << 100.0 << QStringList{"M=3"} << "0|99|99|99|99|0";
    }
    void preciosDeCompra() {
        QFETCH(QString, articulo);
        QFETCH(bool, actualizarPVP);
        QFETCH(int, moneda);
        QFETCH(double, precio);
        QFETCH(double, descuento);
        QFETCH(QStringList, cambios);
        QFETCH(QString, precios);
        // A global setting and not an argument of the conversion, so it must have its value before
        // GenerarDocumento runs. Each row sets it, whether true or false, and so does not depend
        // on what an earlier test left in it.
        gActualizarPVP = actualizarPVP;
        Cabecera(kPedidoProveedor, kOrigen, {{"Proveedor", 1}, {"Moneda", std::int16_t(moneda)}});
        Linea(kPedidoProveedor, kOrigen, 1, articulo, 3, precio, descuento, {{"Obra", 5}});
        const auto antes = Existencias();
        GenerarDocumento(kPedidoProveedor, kOrigen, kAlbaranCompra, kDestino, kHoy);
        QCOMPARE(Cambios(antes), cambios);
        QCOMPARE(Filas("SELECT \"Ultimo Precio Compra\", \"PVP 1\", \"PVP 2\", \"PVP 3\", \"PVP 9\", \"Precio Medio Compra\" "
                       "FROM \"Articulos\" WHERE \"Referencia\" = ?",
                       {Valor(articulo)}),
                 QStringList{precios});
        // From one purchase kind to another the line keeps its work, here 5, unlike the lines that
        // pedidoAProveedor makes from sales documents.
        QCOMPARE(Filas("SELECT \"Obra\" FROM \"Lineas Albaranes de Compra\" WHERE \"Numero\" = ?", {Valor(kDestino)}),
                 QStringList{"5"});
    }

    void nadaEscrito_data() {
        QTest::addColumn<int>("numeroOrigen");
        QTest::addColumn<bool>("conLineas");
        QTest::addColumn<int>("numeroDestino");
        QTest::addColumn<QString>("aviso");
        // Only kOrigen is stored, so 2400008 finds no header. The lines of the other document must
        // not be taken for its own.
        QTest::newRow("sin origen") << 2400008 << true << kDestino
                                    << "No se ha generado ningún documento: el documento de origen no existe.";
        QTest::newRow("sin líneas") << kOrigen << false << kDestino
                                    << "No se ha generado ningún documento: el documento de origen no tiene líneas.";
        // The number is taken by the invoice that the test stores first. A number given by the
        // caller is refused when occupied, not moved on to the next free one.
        QTest::newRow("número ocupado") << kOrigen << true << 2400030 << "Este número ya existe.";
    }
    void nadaEscrito() {
        QFETCH(int, numeroOrigen);
        QFETCH(bool, conLineas);
        QFETCH(int, numeroDestino);
        QFETCH(QString, aviso);
        if (conLineas) DocumentoOrigen(kPedido, {{"Forma de Pago", 1}});
        else Cabecera(kPedido, kOrigen, {{"Forma de Pago", 1}});
        Cabecera(kFactura, 2400030);
        // Taken once the data is in place. The same fingerprint afterwards shows that a refused
        // conversion wrote nothing, not even the source's mark.
        const QByteArray huella = pruebas::Huella(gRutaEmpresa);
        // These three refusals are ordinary results and not exceptions: number 0 and the reason in
        // the notice. An unknown kind, in contrast, throws, as tipoDesconocido expects.
        const ResultadoConversion r = GenerarDocumento(kPedido, numeroOrigen, kFactura, numeroDestino, kHoy);
        QCOMPARE(r.numero, 0);
        QCOMPARE(r.aviso, aviso);
        QVERIFY(pruebas::Huella(gRutaEmpresa) == huella);
    }

    // Only the ten kinds name tables, spelt exactly.
    void tipoDesconocido_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::newRow("destino") << kPedido << "Facturas";
        QTest::newRow("origen") << "Pedidos" << kFactura;
        // SQLite does not tell upper from lower case in table names, so the lower-case spelling
        // would reach the real table if it were passed on. The kind has to be rejected before it
        // becomes part of a table name.
        QTest::newRow("en minúsculas") << kPedido << "facturas de venta";
        QTest::newRow("vacío") << kPedido << "";
    }
    void tipoDesconocido() {
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        DocumentoOrigen(kPedido);
        const QByteArray huella = pruebas::Huella(gRutaEmpresa);
        try {
            GenerarDocumento(origen, kOrigen, destino, kDestino, kHoy);
            // Reached only if no error was thrown. Without it, a conversion that accepted the
            // wrong kind quietly would go past the catch and be judged by the fingerprint alone.
            QFAIL("sin error");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), db::error::TablaNoEncontrada);
        }
        QVERIFY(pruebas::Huella(gRutaEmpresa) == huella);
    }

    void textoGenerado_data() {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("texto");
        // There is no space before %1 because each row's argument brings its own, together with
        // the article: " la Facturas de Venta" gives "Se ha generado la Facturas de Venta con
        // número 2400031."
        const QString t = QStringLiteral("Proceso terminado con éxito.\nSe ha generado%1 con número 2400031.\n¿Desea comprobarlo ahora?");
        QTest::newRow("albarán") << kAlbaran << t.arg(" el Albaranes de Venta");
        QTest::newRow("nota") << kNota << t.arg(" el Notas de Venta");
        QTest::newRow("proforma") << kProForma << t.arg(" la Facturas ProForma");
        QTest::newRow("factura") << kFactura << t.arg(" la Facturas de Venta");
        QTest::newRow("factura de compra") << kFacturaCompra << t.arg(" el Facturas de Compra");
    }
    void textoGenerado() {
        QFETCH(QString, destino);
        QFETCH(QString, texto);
        // The text depends only on the kind and the number, so no document is stored for this
        // test.
        QCOMPARE(TextoDocumentoGenerado(destino, kDestino), texto);
    }

    // One report, after the transaction: the question, the reason or the error.
    void informe_data() {
        QTest::addColumn<int>("numeroOrigen");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<int>("respuesta");  // to the question; -1: no question
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("icono");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("comprobar");
        // The expected question is built with the function itself, since its wording is checked in
        // textoGenerado. What counts here is when it is shown and what the answer does.
        const QString generado = TextoDocumentoGenerado(kAlbaran, kDestino);
        const int pregunta = int(ui::Icono::Pregunta), informacion = int(ui::Icono::Informacion);
        // This row and the next differ only in the answer. The document is generated in both, with
        // the same number, and the answer decides just whether the caller is told to open it.
        QTest::newRow("sí") << kOrigen << kAlbaran << int(ui::Respuesta::Si) << generado << pregunta << kDestino << true;
        QTest::newRow("no") << kOrigen << kAlbaran << int(ui::Respuesta::No) << generado << pregunta << kDestino << false;
        QTest::newRow("sin origen") << 1 << kAlbaran << int(ui::Respuesta::Aceptar)
                                    << "No se ha generado ningún documento: el documento de origen no existe." << informacion << 0 << false;
        // "Albaranes" is no known kind, so the conversion throws. ConvertirEInformar turns the
        // error into a message and returns number 0, and its caller has no exception to handle.
        QTest::newRow("error") << kOrigen << "Albaranes" << int(ui::Respuesta::Aceptar)
                               << "Se ha producido el error nº 3078.\nNo se encuentra la tabla 'Cabecera Albaranes'." << informacion << 0
                               << false;
    }
    void informe() {
        QFETCH(int, numeroOrigen);
        QFETCH(QString, destino);
        QFETCH(int, respuesta);
        QFETCH(QString, texto);
        QFETCH(int, icono);
        QFETCH(int, numero);
        QFETCH(bool, comprobar);
        DocumentoOrigen(kPedido);
        pruebas::Entorno e;
        // The answer has to be queued before the conversion, because the message is shown and
        // answered inside the call.
        e.ui.Responder(ui::Respuesta(respuesta));
        const ConversionInformada r = ConvertirEInformar(kPedido, numeroOrigen, destino, kDestino, kHoy);
        QCOMPARE(r.numero, numero);
        QCOMPARE(r.comprobar, comprobar);
        // Comparing the whole list also makes sure that there is one message and no second one
        // after it.
        QCOMPARE(e.Textos(), QStringList{texto});
        const ui::MensajeMostrado& m = e.ui.Mensajes().at(0);
        QCOMPARE(int(m.icono), icono);
        // A question, or a reason that begins with "No se", carries the title of the operation.
        // The error text begins with "Se ha", so that row expects the application's title.
        QCOMPARE(m.titulo, icono == int(ui::Icono::Pregunta) || texto.startsWith(QStringLiteral("No se"))
                               ? QStringLiteral("Nuevo Documento")
                               : kTituloAplicacion);
        QCOMPARE(int(m.botones), int(icono == int(ui::Icono::Pregunta) ? ui::Botones::SiNo : ui::Botones::Aceptar));
        // Checked in the failing rows too: the pointer must be back to normal whichever way the
        // conversion ends.
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        COMPROBAR_MENSAJES(e);
    }

    // An order to a supplier received as an invoice, with a line whose
    // prices are posted (M), a composite whose stock and components move (P)
    // and three payments: a failure forced at each write leaves the file as
    // it was, reported once and never as a success.
    void todoONada_data() {
        QTest::addColumn<QString>("disparador");
        // In SQLite, RAISE(ABORT) undoes the statement that fired the trigger but keeps what the
        // same transaction wrote before it. Removing those earlier writes is therefore left to the
        // conversion, and that is what the test measures. The text 'forzado' lets it recognise its
        // own failure.
        const QString antes = QStringLiteral("CREATE TRIGGER forzado BEFORE %1 BEGIN SELECT RAISE(ABORT, 'forzado'); END");
        QTest::newRow("cabecera") << antes.arg("INSERT ON \"Cabecera Facturas de Compra\"");
        QTest::newRow("línea intermedia") << antes.arg("INSERT ON \"Lineas Facturas de Compra\" WHEN NEW.\"Linea\" = 2");
        QTest::newRow("stock") << antes.arg("UPDATE OF \"Stock\" ON \"Articulos\" WHEN OLD.\"Referencia\" = 'P'");
        // B has no line of its own in this order. Its stock moves only as a component of P, so
        // this row reaches a write that the row for P does not.
        QTest::newRow("componente") << antes.arg("UPDATE OF \"Stock\" ON \"Articulos\" WHEN OLD.\"Referencia\" = 'B'");
        QTest::newRow("precio") << antes.arg("UPDATE OF \"Ultimo Precio Compra\" ON \"Articulos\"");
        QTest::newRow("pago") << antes.arg("INSERT ON \"Pagos a Proveedores\" WHEN NEW.\"Orden\" = 2");
        QTest::newRow("marca") << antes.arg("UPDATE OF \"Documento\" ON \"Cabecera Pedidos a Proveedores\"");
    }
    void todoONada() {
        QFETCH(QString, disparador);
        gActualizarPVP = true;
        Cabecera(kPedidoProveedor, kOrigen, {{"Proveedor", 1}, {"Forma de Pago", 1}});
        Linea(kPedidoProveedor, kOrigen, 1, QStringLiteral("M"), 3, 10, 50);
        Linea(kPedidoProveedor, kOrigen, 2, QStringLiteral("P"), 2, 5);
        Linea(kPedidoProveedor, kOrigen, 3, QStringLiteral("A"), 1, 4);
        // The trigger goes in before the fingerprint is taken, so that creating it cannot be
        // mistaken for a change made by the conversion.
        pruebas::EjecutarSqlite(gRutaEmpresa, disparador);
        const QByteArray huella = pruebas::HuellaTablas(gRutaEmpresa);
        pruebas::Entorno e;
        e.ui.Responder(ui::Respuesta::Aceptar);
        const ConversionInformada r = ConvertirEInformar(kPedidoProveedor, kOrigen, kFacturaCompra, kDestino, kHoy);
        QCOMPARE(r.numero, 0);
        QCOMPARE(e.Textos().size(), 1);
        QVERIFY2(e.Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")), qPrintable(e.Textos().at(0)));
        // The write that failed is the one the trigger guards.
        QVERIFY2(e.Textos().at(0).contains(QStringLiteral("forzado")), qPrintable(e.Textos().at(0)));
        QVERIFY(pruebas::HuellaTablas(gRutaEmpresa) == huella);
        COMPROBAR_MENSAJES(e);
        // Without the trigger the same conversion writes every one of them.
        BaseDatosCompartida().Execute("DROP TRIGGER forzado");
        // The second attempt succeeds and so asks a question, which needs its own answer. The
        // error message used up the one queued before.
        e.ui.Responder(ui::Respuesta::No);
        QCOMPARE(ConvertirEInformar(kPedidoProveedor, kOrigen, kFacturaCompra, kDestino, kHoy).numero, kDestino);
        QCOMPARE(LineasDe(kFacturaCompra, kDestino).size(), 3);
        // Exactly three payments, numbered from 1, also show that the failed attempt left none
        // behind.
        QCOMPARE(Filas("SELECT \"Orden\" FROM \"Pagos a Proveedores\""), (QStringList{"1", "2", "3"}));
        // B starts at 1 and receives 2 x 0.5 through the composite P. A result of 3 would mean
        // that the failed attempt had moved it as well.
        QCOMPARE(Stock(QStringLiteral("B")), 2.0);
        COMPROBAR_MENSAJES(e);
    }

private:
    static double Stock(const QString& r) { return pruebas::Stock(r); }
};

REGISTRAR_PRUEBA(PruebaConversion)

}  // namespace PRUEBA_UNICA

#include "tst_Conversion.moc"
