// Every place that adds stored amounts of documents or receipts adds them in
// the company's main currency, each converted once at the company's rate
// (166,386) and rounded at the main currency's decimals. One small company
// of both currencies, read as a euro company and as a peseta company; the
// figures are worked by hand beside each row.
//
// The company: client 1 with invoice 1 in pesetas (one line of 16.639 pta,
// no tax: 16.639 / 166,386 = 100,0024 → 100,00 €) and invoice 2 in euros
// (50,00 €: 50 × 166,386 = 8.319,3 → 8.319 pta); receipt 1 of invoice 1,
// 4.992 pta paid (30,0025 → 30,00 €), receipt 2 of invoice 2, 20,00 € paid
// (3.327,72 → 3.328 pta); purchase invoice 3 in pesetas for work 1, one line
// of 1.000 pta (6,0101 → 6,01 €), and purchase invoice 4 in euros for work 1,
// 4,00 € (665,544 → 666 pta); purchase invoices 5, 6 and 7 in pesetas for
// work 2, one line of 500 pta each (3,00505 → 3,01 € each: 9,03 €, where the
// 1.500 pta converted at once would give 9,0152 → 9,02).

#include "banking/remesa.h"
#include "calc/modCamposCalculados.h"
#include "calc/modFigurasClientes.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"
#include "platform/db/BaseDatos.h"
#include "reports/modMotorListado.h"
#include "reports/modSeleccionObras.h"
#include "reports/modSeleccionVentas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>
#include <functional>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

// The documents are saved under this name; the calculated fields of an invoice are asked for on
// the same name with "Cabecera " in front.
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kRecibos = QStringLiteral("Recibos de Clientes");

void Filas() {
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "A10"}, {QStringLiteral("Descripcion"), "Listón"}});
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Maderas Sol"}});
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 40}, {QStringLiteral("Razon Social"), "Pinos"}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), "Cocina"}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), "Armario"}});
    // Moneda 1 is the peseta and 2 the euro, both on the documents and in gMonedaPrincipal.
    pruebas::Documento(kFacturas, 1,
                       {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 2, 1)}, {QStringLiteral("Moneda"), std::int16_t(1)}},
                       {{QStringLiteral("A10"), 1, 16639}});
    pruebas::Documento(kFacturas, 2,
                       {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}, {QStringLiteral("Moneda"), std::int16_t(2)}},
                       {{QStringLiteral("A10"), 1, 50}});
    // The receipts are saved as "Pagado" so that they count as collected, and both fall due on 10
    // December 2026, inside the month that Remesa asks for. A change of that date needs the same
    // change there.
    const auto recibo = [](int numero, int factura, double importe, int moneda) {
        Registro(kRecibos, {{QStringLiteral("Numero Recibo"), numero},
                            {QStringLiteral("Factura"), factura},
                            {QStringLiteral("Cliente"), 1},
                            {QStringLiteral("Importe"), importe},
                            {QStringLiteral("Moneda"), std::int16_t(moneda)},
                            {QStringLiteral("Estado"), "Pagado"},
                            {QStringLiteral("Vencimiento"), QDate(2026, 12, 10)}});
    };
    recibo(1, 1, 4992, 1);
    recibo(2, 2, 20, 2);
    // One line serves the five purchase invoices. Price and work are changed between calls, so
    // each change must come before the invoice that needs it.
    pruebas::LineaPrueba compra{QStringLiteral("A10"), 1, 1000};
    compra.otros = {{QStringLiteral("Obra"), 1}};
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 3,
                       {{QStringLiteral("Proveedor"), 40}, {QStringLiteral("Fecha"), QDate(2026, 2, 1)}, {QStringLiteral("Moneda"), std::int16_t(1)}},
                       {compra});
    compra.precio = 4;
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 4,
                       {{QStringLiteral("Proveedor"), 40}, {QStringLiteral("Fecha"), QDate(2026, 2, 2)}, {QStringLiteral("Moneda"), std::int16_t(2)}},
                       {compra});
    compra.precio = 500;
    compra.otros = {{QStringLiteral("Obra"), 2}};
    // The number is also the day of February, so a wider range of invoices would have to stop at
    // 28. Three equal invoices let the roundings add up until they show: 3 × 3,01 = 9,03 against
    // 9,02.
    for (int n = 5; n <= 7; ++n)
        pruebas::Documento(QStringLiteral("Facturas de Compra"), n,
                           {{QStringLiteral("Proveedor"), 40}, {QStringLiteral("Fecha"), QDate(2026, 2, n)}, {QStringLiteral("Moneda"), std::int16_t(1)}},
                           {compra});
}

QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("una_moneda"), Filas); }

// Formats with the main currency of the moment, so gMonedaPrincipal must be set before the call: a
// sum of 50 gives 50,00 in euros, and one of 8320 gives 8.320 in pesetas.
QString Texto(const exacto::Decimal& x) { return FormatearValor(db::Valor(x.ADoble()), gMonedaPrincipal); }

QString Campo(const QString& tabla, int clave, const char* campo) {
    return ValorCampoCalculado(tabla, db::Valor::Largo(clave), QString::fromUtf8(campo));
}

// The receipts listing with its Importe column: the first row's cell and the column's sum.
QString ListadoRecibos() {
    const listado::Preparacion p = listado::PrepararListado(kRecibos, QString(), false);
    listado::EleccionListado e;
    // The choice holds column positions, not names, so each name is looked up in the fields of the
    // listing. The amount is marked second, which is why its cell and its sum are both read at
    // index 1 below.
    for (const char* n : {"Numero Recibo", "Importe"}) e.marcados.push_back(static_cast<int>(p.Campos().indexOf(QString::fromUtf8(n))));
    // The result joins the amounts in the order of the rows, so the order must be fixed: receipt
    // 1, then receipt 2.
    e.orden = QStringLiteral("Numero Recibo");
    listado::LectorListado lector(listado::PlanificarListado(p, e));
    std::vector<QStringList> filas;
    // The loop has no body because the rows are left in filas. The sums are asked for after it,
    // when there is nothing more to read.
    while (lector.Leer(-1, filas)) {
    }
    QStringList r;
    for (const QStringList& f : filas) r << f.value(1);
    return r.join(QLatin1Char('+')) + QLatin1Char('=') + Texto(lector.Sumas().at(1));
}

QString Remesa() {
    exacto::Decimal suma;
    // The range covers the whole of December 2026, so both receipts enter. Their amounts are added
    // as they come, with no conversion here: a receipt still in its own currency would spoil the
    // total.
    for (const ReciboRemesa& r : ListarRecibosRemesa(BaseDatosCompartida(), QStringLiteral("Todos"), QDate(2026, 12, 1), QDate(2026, 12, 31)))
        suma += r.importe;
    return Texto(suma);
}

QString DocumentosCliente() {
    docsficha::PeticionDocumentos p;
    p.codigo = QStringLiteral("1");
    p.clases = docsficha::ClasesClientes(false);
    const docsficha::ListaDocumentos l = docsficha::CalcularDocumentos(p);
    // The calculation hands back its error inside the result instead of throwing it. Thrown again
    // here, it fails the case with its own cause rather than with a list that does not match.
    if (l.error) std::rethrow_exception(l.error);
    QStringList r;
    // Cell 0 holds the kind of document and cell 4 its amount.
    for (const docsficha::FilaDocumentos& f : l.filas) r << f.celdas.value(0) + QLatin1Char(' ') + f.celdas.value(4);
    return r.join(QLatin1Char('|')) + QStringLiteral("|saldo ") + docsficha::TextoCifra(l.saldo);
}

// The entry is chosen by position, 0 for invoices and 1 for receipts. The name of its table goes
// in front of the sum, so a change in the order of the entries shows up as a wrong name.
QString Estadisticas(std::size_t partida) {
    const figuras::Partida& k = figuras::CifrasClientes().partidas.at(partida);
    exacto::Decimal suma;
    for (const figuras::FilaPartida& f :
         figuras::LeerPartida(BaseDatosCompartida(), [](const QString& t) { return db::Identificador::De(t); }, QString(), k, {}))
        suma += f.importe;
    return k.tabla + QLatin1Char(' ') + Texto(suma);
}

// The places, by name: what each adds, as its result shows it.
const std::map<QString, std::function<QString()>>& Lugares() {
    // The map is built once, but each function does its work when called. The same entry therefore
    // serves both currencies, as long as the main currency is set before the call.
    static const std::map<QString, std::function<QString()>> l{
        {"selección de ventas", [] { return listado::EjecutarSeleccion({.tipo = QStringLiteral("Ventas")}).sumaImporte; }},
        {"selección por obras", [] { return listado::EjecutarSeleccionObras({}).sumaImporte; }},
        {"Total Cobrado 1", [] { return Campo(QStringLiteral("Cabecera ") + kFacturas, 1, "Total Cobrado"); }},
        {"Pendiente Cobro 1", [] { return Campo(QStringLiteral("Cabecera ") + kFacturas, 1, "Pendiente Cobro"); }},
        {"Total Cobrado 2", [] { return Campo(QStringLiteral("Cabecera ") + kFacturas, 2, "Total Cobrado"); }},
        {"Pendiente Cobro 2", [] { return Campo(QStringLiteral("Cabecera ") + kFacturas, 2, "Pendiente Cobro"); }},
        {"Importe Total Facturas", [] { return Campo(QStringLiteral("Clientes"), 1, "Importe Total Facturas"); }},
        {"Importe Total Recibos", [] { return Campo(QStringLiteral("Clientes"), 1, "Importe Total Recibos"); }},
        {"Saldo Actual", [] { return Campo(QStringLiteral("Clientes"), 1, "Saldo Actual"); }},
        {"Importe Total Facturas Compra", [] { return Campo(QStringLiteral("Obras"), 1, "Importe Total Facturas Compra"); }},
        {"Importe Total Facturas Compra 2", [] { return Campo(QStringLiteral("Obras"), 2, "Importe Total Facturas Compra"); }},
        {"listado de recibos", ListadoRecibos},
        {"remesa", Remesa},
        {"documentos del cliente", DocumentosCliente},
        {"estadísticas: facturas", [] { return Estadisticas(0); }},
        {"estadísticas: recibos", [] { return Estadisticas(1); }},
    };
    return l;
}

}  // namespace

// One test function runs over a table of place, main currency and expected text. The stored rows
// stay the same in both currencies; what changes from one row to the next is gMonedaPrincipal.
class PruebaUnaMoneda : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(Plantilla()); }
    // Qt Test calls init before every row of data, so a row that leaves the company in pesetas
    // does not pass that on to the next.
    void init() { pruebas::MonedaEnEuros(); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void sumas_data() {
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<int>("principal");  // the company's main currency
        QTest::addColumn<QString>("esperado");
        // The row name joins place and currency, since each place is tried in more than one way
        // and a failure must tell which one it was.
        const auto fila = [](const char* lugar, int principal, const char* esperado) {
            QTest::addRow("%s, %s", lugar, principal == 2 ? "en euros" : "en pesetas")
                << QString::fromUtf8(lugar) << principal << QString::fromUtf8(esperado);
        };
        // 100,00 + 50,00; 16.639 + 8.319.
        fila("selección de ventas", 2, "150,00");
        fila("selección de ventas", 1, "24.958");
        // 6,01 + 4,00 + 3 × 3,01; 1.000 + 666 + 3 × 500.
        fila("selección por obras", 2, "19,04");
        // Adding in euros first would give another figure: 19,04 × 166,386 = 3.167,99, shown as
        // 3.168.
        fila("selección por obras", 1, "3.166");
        // A peseta receipt of a peseta invoice in a euro company, and the reverse.
        fila("Total Cobrado 1", 2, "30,00");
        fila("Pendiente Cobro 1", 2, "70,00");   // 100,00 - 30,00
        fila("Total Cobrado 2", 1, "3.328");
        // What is pending is the difference of two rounded amounts. Converting the 30,00 € left to
        // pay would give 4.991,58, that is 4.992, one peseta more.
        fila("Pendiente Cobro 2", 1, "4.991");   // 8.319 - 3.328
        fila("Importe Total Facturas", 2, "150,00");
        fila("Importe Total Facturas", 1, "24.958");
        fila("Importe Total Recibos", 2, "50,00");  // 30,00 + 20,00
        fila("Importe Total Recibos", 1, "8.320");  // 4.992 + 3.328
        fila("Saldo Actual", 2, "100,00");          // 150,00 - 50,00
        // Here too the order matters: the euro balance of 100,00 converted at once is 16.638,6,
        // which rounds to 16.639.
        fila("Saldo Actual", 1, "16.638");          // 24.958 - 8.320
        fila("Importe Total Facturas Compra", 2, "10,01");
        fila("Importe Total Facturas Compra", 1, "1.666");
        // Each peseta invoice converted before the three are added.
        fila("Importe Total Facturas Compra 2", 2, "9,03");
        // Invoices already in the main currency are added as stored: 3 × 500, with no rounding on
        // the way.
        fila("Importe Total Facturas Compra 2", 1, "1.500");
        // Each row in the main currency, and its sum.
        fila("listado de recibos", 2, "30,00+20,00=50,00");
        fila("listado de recibos", 1, "4.992+3.328=8.320");
        fila("remesa", 2, "50,00");
        fila("remesa", 1, "8.320");
        // The higher number comes first within each kind, invoice 2 before invoice 1 and receipt 2
        // before receipt 1. The balance is invoices less receipts: 150,00 - 50,00.
        fila("documentos del cliente", 2, "Facturas de Venta 50,00|Facturas de Venta 100,00|Recibos de Clientes 20,00|Recibos de Clientes 30,00|saldo 100,00");
        fila("documentos del cliente", 1, "Facturas de Venta 8.319|Facturas de Venta 16.639|Recibos de Clientes 3.328|Recibos de Clientes 4.992|saldo 16.638");
        fila("estadísticas: facturas", 2, "Facturas de Venta 150,00");
        // The same total as "Importe Total Facturas" in pesetas, reached by another path: both
        // must convert invoice 2 to 8.319 before adding.
        fila("estadísticas: facturas", 1, "Facturas de Venta 24.958");
        fila("estadísticas: recibos", 2, "Recibos de Clientes 50,00");
        fila("estadísticas: recibos", 1, "Recibos de Clientes 8.320");
    }
    void sumas() {
        QFETCH(QString, lugar);
        QFETCH(int, principal);
        QFETCH(QString, esperado);
        // This must come after init, which Qt Test has already run, and before the call below,
        // which reads the currency while it adds and formats.
        gMonedaPrincipal = principal;
        // The lookup with at throws on a name that is not in the map, so a misspelt place in the
        // table fails instead of passing unnoticed.
        QCOMPARE(Lugares().at(lugar)(), esperado);
    }
};

REGISTRAR_PRUEBA(PruebaUnaMoneda)

}  // namespace PRUEBA_UNICA

#include "tst_UnaMoneda.moc"
