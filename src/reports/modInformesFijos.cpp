/*
 * Answers from one catalogue which menu item opens a fixed report, what setting its listing window
 * starts with and which extra rules its query and rows follow. Catalogo() is built on first use
 * and then only read, so AperturasInformes() derives the openings from it once and
 * ReglasDeInforme() hands out references into it. PresetDeInforme() copies a row into strings,
 * builds the titles made from the document type and works out the dated bounds from Hoy(). The
 * date in HoyFijado() is the other shared state: EstablecerHoy() must run before a preset is
 * built, which then keeps its bounds.
 */
#include "reports/modInformesFijos.h"

#include "core/modFormato.h"
#include "platform/db/Valor.h"

#include <QHash>

namespace listado {

namespace {

// How a criterion's bounds are written: as given, or from today.
enum class Limites { Dados, HastaAyer, MesActual };

// One range criterion as the catalogue stores it, in plain literals; PresetDeInforme turns it into
// a CriterioFijo. The rows fill it by position, so a new member belongs at the end, with a
// default, or the existing rows shift.
struct CriterioDato {
    int indice;
    const char* campo;
    const char* desde;
    const char* hasta;
    // Has to hold the longest bound the row gives: 999999999 takes 9, while the collection report
    // 8506 starts from -999999999 and so takes 10 for the sign.
    int largo;
    // Rows with fixed bounds leave this out. HastaAyer replaces only 'hasta', MesActual replaces
    // both bounds, whatever the literals say.
    Limites limites = Limites::Dados;
};

// How the title is written: as given, the document type and " Pendientes",
// or the profit on the document type's first word.
enum class Titulo { Dado, Pendientes, Beneficio };

// One catalogue row, filled by position in the order declared here. The texts are UTF-8 literals
// because titles and column names carry accents and "Nº", so they have to be read with fromUtf8.
struct Informe {
    int modelo;
    const char* item;
    const char* tabla;   // "Cabecera " + tabla2 when empty
    const char* tabla2;
    // Used only when 'forma' is Dado; the rows of the other two forms get their title from the
    // document type when the preset is built.
    const char* titulo;
    Titulo forma;
    QStringList marcados;
    std::vector<CriterioDato> criterios;
    const char* orden;  // nullptr: the order box disabled
    bool sumas;
    // Defaulted, so a row without special behaviour just ends at 'sumas'. Where it is given,
    // designated initialisers must follow the order in which ReglasInforme declares its members.
    ReglasInforme reglas = {};
};

constexpr Titulo D = Titulo::Dado;

// The columns that open the client and supplier reports; the argument is the second one, the field
// holding the party's name. Clients and suppliers both use "Razon Social", so one list serves the
// two groups.
QStringList Partes(const char* primera) {
    return {QStringLiteral("Codigo"), QString::fromUtf8(primera), QStringLiteral("Poblacion"), QStringLiteral("Telefono 1")};
}

// The rows are built once, at the first call, and the vector is not changed afterwards. InformeDe,
// ReglasDeInforme and the openings depend on that: they hand out pointers and references into
// static vectors which would dangle if one grew.
const std::vector<Informe>& Catalogo() {
    static const std::vector<Informe> c = [] {
        // The types that keep stock, labour left out: "Mano de Obra" sorts
        // before "Metros Cuadrados", and "Unidades" is the last of them.
        const CriterioDato material{0, "Tipo Articulo", "Metros Cuadrados", "Unidades", 25};
        const QStringList ref{QStringLiteral("Referencia"), QStringLiteral("Descripcion")};
        const QStringList clientes = Partes("Razon Social");
        // Equal bounds make the range pick a single value: here the documents whose Facturado is
        // "No".
        const CriterioDato noFacturado{0, "Facturado", "No", "No", 2};
        const QStringList pendVenta{"Numero", "Fecha", "Cliente", "Obra", "Facturado", "Total"};
        const QStringList pendCompra{"Numero", "Fecha", "Proveedor", "Obra", "Facturado", "Total"};
        const QStringList beneficio{"Numero", "Fecha", "Cliente", "Suma Neto", "Coste", "Beneficio"};
        const QStringList desglose{"Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Total"};
        const QStringList partes{"Numero Parte", "Fecha", "Empleado", "Obra", "Horas", "Total"};
        const QStringList recibos{"Numero Recibo", "Importe", "Cliente", "Factura", "Vencimiento", "Estado"};
        const QStringList pagos{"Numero Pago", "Importe", "Proveedor", "Factura", "Vencimiento", "Estado"};
        const QStringList ranking{"Codigo", "Razon Social", "Nº Total Facturas", "Importe Total Facturas"};
        // Row 3 is the criterion tested on the calculated figure after the query, not in the SQL.
        // From 1 upwards it drops settled and negative balances, and also those under one unit:
        // 0.50 is not listed, 1.00 is.
        const CriterioDato saldo{3, "Saldo Actual", "1", "999999999", 9};
        const CriterioDato grandes{3, "Importe Total Facturas", "3005", "999999999", 9};
        const CriterioDato pendiente{0, "Estado", "Pendiente", "Pendiente", 15};
        // The blank bounds are placeholders: MesActual makes PresetDeInforme write the first and
        // last day of the current month over them.
        const CriterioDato mes{0, "Vencimiento", "", "", 10, Limites::MesActual};
        const CriterioDato rankingFacturas{3, "Importe Total Facturas", "1", "999999999", 9};
        // Shared by the client and supplier rankings. The cells are padded so that sorting them as
        // text gives the numeric order: 1234.56 becomes "000001234,56", nine digits before the
        // comma and two after.
        const ReglasInforme porFacturas{.clasificacion = "Importe Total Facturas", .ancho = 9, .decimales = 2};
        // Short names for the tables repeated below. The first four go into a row's 'tabla'; the
        // two invoice types go into 'tabla2' with 'tabla' left blank, which makes the opening list
        // their header table.
        const char* A = "Articulos";
        const char* C = "Clientes";
        const char* P = "Proveedores";
        const char* T = "Partes de Trabajo";
        const char* V = "Facturas de Venta";
        const char* F = "Facturas de Compra";
        // The order of these rows is the order AperturasInformes() gives. Codes and menu items
        // have to be unique, since both searches stop at the first match, and the column,
        // criterion and order names have to be spelled as the listing engine knows them, as it
        // looks them up by exact name.
        return std::vector<Informe>{
            {8101, "mnuInfAlmInventario1", A, "", "Inventario valorado por coste promedio", D,
             ref + QStringList{"Ubicacion", "Stock", "Coste Promedio", "Valor Promedio"}, {material}, "Referencia", true,
             {.nota = "Coste Promedio: compras de los documentos entre el stock comprado; sin compras, el Precio Medio Compra del artículo"}},
            {8102, "mnuInfAlmInventario2", A, "", "Inventario valorado por último precio coste", D,
             ref + QStringList{"Stock", "Ultimo Precio Compra", "Valor Ultimo"}, {material}, "Referencia", true},
            {8103, "mnuInfAlmUbicacion", A, "", "Ubicación de Artículos", D,
             ref + QStringList{"Ubicacion", "Stock", "PVP 1", "PVP 2", "Ultimo Precio Compra"}, {material}, "Ubicacion", false},
            {8104, "mnuInfAlmTarifas", A, "", "Tarifas de Precios", D,
             ref + QStringList{"Ubicacion", "Stock", "PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6"}, {material}, "Referencia", false},
            {8105, "mnuInfAlmBajoMinimo1", A, "", "Artículos bajo mínimo por Familia", D,
             ref + QStringList{"Familia", "Stock", "Stock Minimo", "Ultimo Precio Compra"},
             {material, {1, "Familia", "0", "99", 2}}, "Referencia", false, {.stock = CondicionStock::BajoMinimo}},
            {8106, "mnuInfAlmBajoMinimo2", A, "", "Artículos bajo mínimo por Proveedor", D,
             ref + QStringList{"Proveedor 1", "Stock", "Stock Minimo", "Ultimo Precio Compra"},
             {material, {1, "Proveedor 1", "0", "999999", 6}}, "Referencia", false, {.stock = CondicionStock::BajoMinimo}},
            {8107, "mnuInfAlmSobreMaximo", A, "", "Artículos sobre máximo por Familia", D,
             ref + QStringList{"Familia", "Stock", "Stock Maximo", "PVP 1", "PVP 2", "PVP 3"},
             {material, {1, "Familia", "0", "99", 2}}, "Referencia", false, {.stock = CondicionStock::SobreMaximo}},
            {8108, "mnuInfBeneficioArtGenero", A, "", "Beneficio de Artículos por Familia", D,
             ref + QStringList{"Familia", "Beneficio Actual"}, {{0, "Familia", "0", "99", 2}}, "Referencia", true},
            {8109, "mnuInfAlmManoObra", A, "", "Tarifas de Mano de Obra", D,
             ref + QStringList{"Familia", "PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6"},
             {{0, "Tipo Articulo", "Mano de Obra", "Mano de Obra", 25}}, "Referencia", false},
            {8110, "mnuInfAlmCaducados", A, "", "Artículos Caducados", D,
             ref + QStringList{"Stock", "Ultimo Precio Compra", "Valor Ultimo"},
             {{0, "Fecha Caducidad", "01-01-1990", "", 10, Limites::HastaAyer}}, "Referencia", true},

            {8201, "mnuInfClientesDeudores", C, "", "Clientes Deudores", D, clientes + QStringList{"Saldo Actual"}, {saldo}, "Codigo", true},
            {8202, "mnuInfClientesRiesgo", C, "", "Clientes que superan su Riesgo Máximo", D,
             clientes + QStringList{"Riesgo", "Saldo Actual"}, {}, "Codigo", false, {.sobreRiesgo = true}},
            {8203, "mnuInfGrandesClientes", C, "", "Grandes Clientes", D,
             clientes + QStringList{"Saldo Actual", "Importe Total Facturas"}, {grandes}, "Codigo", false},
            {8204, "mnuInfTarifasClientes", C, "", "Tarifas de Clientes", D, clientes + QStringList{"Tarifa"},
             {{0, "Tarifa", "1", "9", 1}}, "Tarifa", false},
            {8205, "mnuInfClientesPago", C, "", "Clientes por Forma de Pago", D, clientes + QStringList{"Forma de Pago"},
             {{0, "Forma de Pago", "0", "99", 2}}, "Forma de Pago", false},
            {8206, "mnuInfClientesZona", C, "", "Clientes por Zona", D, clientes + QStringList{"Zona"}, {{0, "Zona", "0", "99", 2}},
             "Zona", false},

            {8301, "mnuInfAcreedores", P, "", "Proveedores Acreedores", D, clientes + QStringList{"Saldo Actual"}, {saldo}, "Codigo", true},
            {8302, "mnuInfProveedoresRiesgo", P, "", "Proveedores que hemos superado su Riesgo", D,
             clientes + QStringList{"Riesgo", "Saldo Actual"}, {}, "Codigo", false, {.sobreRiesgo = true}},
            {8303, "mnuInfGrandesProveedores", P, "", "Grandes Proveedores", D,
             clientes + QStringList{"Saldo Actual", "Importe Total Facturas"}, {grandes}, "Codigo", false},
            {8304, "mnuInfProveedoresPago", P, "", "Proveedores por Forma de Pago", D, clientes + QStringList{"Forma de Pago"},
             {{0, "Forma de Pago", "0", "99", 2}}, "Forma de Pago", false},

            {8401, "mnuInfSituacionObras", "Obras", "", "Situación de Obras", D,
             {"Codigo", "Nombre", "Cliente", "Saldo Actual", "Saldo Tesoreria"}, {}, "Codigo", true},
            {8402, "mnuInfSituacionEmpleados", "Empleados", "", "Situación de Empleados", D,
             {"Codigo", "Nombre", "Saldo Actual", "Importe Total P. Trabajo", "Importe Total Pagos"}, {}, "Codigo", true},
            {8403, "mnuInfPartesporEmpleado", T, "", "Partes de Trabajo por Empleado", D, partes, {{0, "Empleado", "0", "999999", 6}},
             "Empleado", true},
            {8404, "mnuInfPartesporObra", T, "", "Partes de Trabajo por Obra", D, partes, {{0, "Obra", "0", "999999", 6}}, "Obra", true},
            {8405, "mnuInfPartesporTipo", T, "", "Partes de Trabajo por Tipo de Trabajo", D,
             {"Numero Parte", "Fecha", "Empleado", "Tipo de Trabajo", "Horas", "Total"}, {{0, "Tipo de Trabajo", "0", "999999", 6}},
             "Tipo de Trabajo", true},

            {8501, "mnuInfVenFacturasEmitidas", "", V, "Libro de Facturas Emitidas", D,
             {"Numero", "Fecha", "Cliente", "Base Imponible", "Importe Retencion", "Importe IVA", "Importe RE", "Total"}, {}, "Numero", true,
             {.parteConNIF = "Cliente"}},
            {8502, "mnuInfVenPresuPendientes", "", "Presupuestos de Venta", "", Titulo::Pendientes, pendVenta, {noFacturado}, "Numero", true},
            {8503, "mnuInfVenProFormaPendientes", "", "Facturas ProForma", "", Titulo::Pendientes, pendVenta, {noFacturado}, "Numero", true},
            {8504, "mnuInfVenPedidosPendientes", "", "Pedidos de Clientes", "", Titulo::Pendientes, pendVenta, {noFacturado}, "Numero", true},
            {8505, "mnuInfVenAlbaPendientes", "", "Albaranes de Venta", "", Titulo::Pendientes, pendVenta, {noFacturado}, "Numero", true},
            {8506, "mnuInfVenPendCobro", "", V, "Facturas Pendientes de Cobro", D,
             {"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"}, {{3, "Pendiente Cobro", "-999999999", "999999999", 10}},
             "Numero", true, {.sinCero = true}},
            {8507, "mnuInfVenBenAlbaranes", "", "Albaranes de Venta", "", Titulo::Beneficio, beneficio, {}, "Numero", true},
            {8508, "mnuInfVenBenFacturas", "", V, "", Titulo::Beneficio, beneficio, {}, "Numero", true},
            {8509, "mnuInfVenFacturasDesglose", "", V, "Facturas Emitidas con desglose de IVA y RE", D,
             QStringList{"Numero", "Fecha", "Cliente"} + desglose, {}, "Numero", true},

            {8601, "mnuInfComFacturasRecibidas", "", F, "Libro de Facturas Recibidas", D,
             {"Numero", "Su Factura", "Fecha", "Proveedor", "Base Imponible", "Importe IVA", "Importe RE", "Total"}, {}, "Numero", true,
             {.parteConNIF = "Proveedor"}},
            {8602, "mnuInfComPedidosPendientes", "", "Pedidos a Proveedores", "", Titulo::Pendientes, pendCompra, {noFacturado}, "Numero", true},
            {8603, "mnuInfComAlbaPendientes", "", "Albaranes de Compra", "", Titulo::Pendientes, pendCompra, {noFacturado}, "Numero", true},
            {8604, "mnuInfComPendPago", "", F, "Facturas de Compra Pendientes de Pago", D,
             {"Numero", "Fecha", "Proveedor", "Total", "Total Pagado", "Pendiente Pago"}, {{3, "Pendiente Pago", "1", "999999999", 9}},
             "Numero", true},
            {8605, "mnuInfComFacturasDesglose", "", F, "Facturas Recibidas con desglose de IVA y RE", D,
             QStringList{"Numero", "Fecha", "Proveedor"} + desglose, {}, "Numero", true},

            {8701, "mnuInfSituacionCajas", "Cajas", "", "Situación de Cajas", D, {"Codigo", "Nombre", "Saldo Actual"}, {}, "Codigo", true},
            {8702, "mnuInfRecibosMensual", "Recibos de Clientes", "", "Recibos de Clientes Mensual", D, recibos, {mes}, "Vencimiento", true},
            {8703, "mnuRecibosPendientes", "Recibos de Clientes", "", "Recibos de Clientes Pendientes", D, recibos, {pendiente},
             "Vencimiento", true},
            {8704, "mnuInfPagosMensual", "Pagos a Proveedores", "", "Pagos a Proveedores Mensual", D, pagos, {mes}, "Vencimiento", true},
            {8705, "mnuInfPagosPedientes", "Pagos a Proveedores", "", "Pagos a Proveedores Pendientes", D, pagos, {pendiente},
             "Vencimiento", true},

            {8901, "mnuInfRanArticulos", A, "", "Artículos más Vendidos", D,
             ref + QStringList{"Stock", "Stock Vendido", "Importe Total Ventas"}, {{3, "Stock Vendido", "1", "999999999", 9}}, nullptr, true,
             {.clasificacion = "Stock Vendido", .ancho = 8}},
            {8902, "mnuInfRanClientes", C, "", "Clientes que más compran", D, ranking, {rankingFacturas}, nullptr, true, porFacturas},
            {8903, "mnuInfRanProveedores", P, "", "Proveedores a los que más se compra", D, ranking, {rankingFacturas}, nullptr, true,
             porFacturas},
            {8904, "mnuInfRanArtComprados", A, "", "Artículos más Comprados", D,
             ref + QStringList{"Stock", "Stock Comprado", "Importe Total Compras"}, {{3, "Stock Comprado", "1", "999999999", 9}}, nullptr,
             true, {.clasificacion = "Stock Comprado", .ancho = 8}},
        };
    }();
    return c;
}

// A plain scan, enough for a catalogue this short. The result points into the static catalogue, so
// it stays valid and is not the caller's to free; nullptr means the code is no fixed report, which
// covers free listings.
const Informe* InformeDe(int modelo) {
    for (const Informe& i : Catalogo())
        if (i.modelo == modelo) return &i;
    return nullptr;
}

// A default QDate is invalid, and that is the mark for "use the clock". The reference lets
// EstablecerHoy write the same variable that Hoy reads.
QDate& HoyFijado() {
    static QDate d;
    return d;
}

}  // namespace

// Derived from the catalogue once, so a report added there gets its opening without a second list
// to keep in step. AperturaDeItem returns pointers into this vector, which therefore must stay
// unchanged after it is built.
const std::vector<AperturaInforme>& AperturasInformes() {
    static const std::vector<AperturaInforme> r = [] {
        std::vector<AperturaInforme> v;
        for (const Informe& i : Catalogo()) {
            const QString tabla2 = QString::fromUtf8(i.tabla2);
            // Only the first character is looked at, so 'tabla' must not be nullptr, unlike
            // 'orden'. Report 8501, with no table of its own, gives "Cabecera Facturas de Venta"
            // here and keeps "Facturas de Venta" as the document type.
            const QString tabla = *i.tabla ? QString::fromUtf8(i.tabla) : QStringLiteral("Cabecera ") + tabla2;
            // The item name is passed on as the catalogue's own pointer; being a string literal,
            // it outlives both lists.
            v.push_back({i.modelo, i.item, tabla, tabla2});
        }
        return v;
    }();
    return r;
}

// The comparison is exact, case included, so the catalogue has to repeat the menu's spelling
// letter by letter, odd ones too. The names are read as Latin-1, which is enough while they stay
// plain ASCII.
const AperturaInforme* AperturaDeItem(const QString& item) {
    for (const AperturaInforme& a : AperturasInformes())
        if (item == QLatin1String(a.item)) return &a;
    return nullptr;
}

// The document type comes from the caller and is used only for built titles; the report row's own
// 'tabla2' is not consulted. Nothing here touches the database, and each call returns a fresh copy
// the caller may change.
std::optional<PresetInforme> PresetDeInforme(int modelo, const QString& tabla2) {
    const Informe* i = InformeDe(modelo);
    if (!i) return std::nullopt;
    PresetInforme p;
    switch (i->forma) {
    case Titulo::Dado: p.titulo = QString::fromUtf8(i->titulo); break;
    // "Pedidos de Clientes" gives "Pedidos de Clientes Pendientes".
    case Titulo::Pendientes: p.titulo = tabla2 + QStringLiteral(" Pendientes"); break;
    // Only the text before the first space is kept: "Facturas de Venta" gives "Beneficio obtenido
    // en Facturas", and "Albaranes de Venta" gives "Beneficio obtenido en Albaranes".
    case Titulo::Beneficio: p.titulo = QStringLiteral("Beneficio obtenido en ") + tabla2.section(QLatin1Char(' '), 0, 0); break;
    }
    p.marcados = i->marcados;
    // Read once for the whole preset, so bounds worked out around midnight cannot come from two
    // different days.
    const QDate hoy = Hoy();
    for (const CriterioDato& c : i->criterios) {
        // The literals are copied first and the dated cases then overwrite what they need. For the
        // expired articles this keeps the fixed lower bound 01-01-1990 and replaces only the upper
        // one.
        CriterioFijo f{c.indice, QString::fromUtf8(c.campo), QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta), c.largo};
        if (c.limites == Limites::HastaAyer) {
            // The criterion includes its upper bound, so stopping at yesterday leaves out an
            // article that expires today. addDays crosses months and years: on 1 January the bound
            // is 31 December of the year before.
            f.hasta = FormatearValor(db::Valor(hoy.addDays(-1)));
        } else if (c.limites == Limites::MesActual) {
            // Month and year as plain numbers, without leading zeros.
            const QString mes = QString::number(hoy.month()) + QLatin1Char('-') + QString::number(hoy.year());
            // In March 2026 the bounds are "01-3-2026" and "31-3-2026": the day has two digits
            // while the month keeps one.
            f.desde = QStringLiteral("01-") + mes;
            f.hasta = QString::number(DiasDelMes(hoy.month(), hoy.year())) + QLatin1Char('-') + mes;
        }
        p.criterios.push_back(f);
    }
    // A ranking has no order field, so its nullptr stays an empty string here, which is what tells
    // the window to disable the order box.
    if (i->orden) p.orden = QString::fromUtf8(i->orden);
    p.sumas = i->sumas;
    return p;
}

// Callers can read the result without a test, because an unknown code gets a static set of
// defaults in which no rule is active. Both branches name objects that live until the program
// ends, so the returned reference does not dangle; returning a temporary here would break that.
const ReglasInforme& ReglasDeInforme(int modelo) {
    static const ReglasInforme ninguna;
    const Informe* i = InformeDe(modelo);
    return i ? i->reglas : ninguna;
}

// The fixed date wins while it is valid; otherwise the system clock is read afresh at each call,
// so a program left open overnight moves on to the new day.
QDate Hoy() { return HoyFijado().isValid() ? HoyFijado() : QDate::currentDate(); }

// Passing an invalid date, such as QDate(), goes back to the clock. The value is global and stays
// until it is changed, so a test that fixes it has to undo it.
void EstablecerHoy(const QDate& fecha) { HoyFijado() = fecha; }

}  // namespace listado
