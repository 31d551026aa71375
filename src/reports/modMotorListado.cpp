/*
 * Turns a table, the ticked columns and the criteria into a query, and its records into rows of
 * text with their sums. PrepararListado gathers the names a table offers, PlanificarListado builds
 * the SQL and the column layout from the ticked positions, and LectorListado runs the plan in
 * batches, adding document figures and calculated columns by key; each step needs the result of
 * the one before. Columns run fields first, then document figures, then calculated ones, and
 * headings, cells and sums share that index. The functions at the end write the count, the sums
 * and the criterion.
 */
#include "reports/modMotorListado.h"

#include "calc/CamposCalculados.h"
#include "calc/modCamposCalculados.h"
#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/Consulta.h"
#include "platform/db/ErrorBD.h"
#include "reports/modInformesFijos.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

namespace listado {

namespace {

// The run-time error number raised when more columns are ticked than the plan has room for.
constexpr long kSubindiceFueraDeIntervalo = 9;

const QString kPartesTrabajo = QStringLiteral("Partes de Trabajo");
const QString kSaldoActual = QStringLiteral("Saldo Actual");
const QString kRetencion = QStringLiteral("% Retencion");

// --- the registry of calculated columns ---------------------------------------------

struct Calculado {
    // Serves three ends: the heading the user ticks, the key of the class lookup and the name
    // handed to ValoresCampoCalculado. Changing it in one place only would break the link.
    const char* nombre;
    char clase;  // 'i' importe, 'c' cantidad, 'f' fecha
    // Columns marked here are offered by PrepararListado only when it is called with modoB.
    bool serieB;
};

struct RegistroTabla {
    const char* tabla;
    std::vector<Calculado> columnas;
};

// Lists, for each table, the calculated columns in the order they are offered. The same name may
// appear under several tables, but it has to carry the same class letter in all of them: Clases()
// merges the tables by name alone, so the last entry would decide for the rest.
const std::vector<RegistroTabla>& RegistroCalculados() {
    // A zone offers the figures of its clients.
    static const std::vector<Calculado> clientes = {
        {"Saldo Actual", 'i', false}, {"Nº Total Facturas", 'c', false}, {"Importe Total Facturas", 'i', false},
        {"Nº Total Recibos", 'c', false}, {"Importe Total Recibos", 'i', false}, {"Nº Total Notas", 'c', true},
        {"Importe Total Notas", 'i', true}, {"Nº Total Cobros de Notas", 'c', true},
        {"Importe Total Cobros de Notas", 'i', true}, {"Fecha Ultima Factura", 'f', false},
        {"Importe Ultima Factura", 'i', false}, {"Fecha Primera Factura", 'f', false},
        {"Importe Primera Factura", 'i', false}};
    static const std::vector<RegistroTabla> r = {
        {"Articulos",
         {{"Beneficio Actual", 'i', false}, {"Stock Vendido", 'c', false}, {"Importe Total Ventas", 'i', false},
          {"Stock Comprado", 'c', false}, {"Importe Total Compras", 'i', false}, {"Stock Notas Venta", 'c', true},
          {"Importe Notas Venta", 'i', true}, {"Stock Notas Compra", 'c', true}, {"Importe Notas Compra", 'i', true},
          {"Fecha Ultima Venta", 'f', false}, {"Ultimo Precio Venta", 'i', false}, {"Fecha Ultima Compra", 'f', false},
          {"Valor Ultimo", 'i', false}, {"Coste Promedio", 'i', false}, {"Valor Promedio", 'i', false}}},
        {"Clientes", clientes},
        {"Proveedores",
         {{"Saldo Actual", 'i', false}, {"Nº Total Facturas", 'c', false}, {"Importe Total Facturas", 'i', false},
          {"Nº Total Pagos", 'c', false}, {"Importe Total Pagos", 'i', false}, {"Nº Total Notas", 'c', true},
          {"Importe Total Notas", 'i', true}, {"Nº Total Pagos de Notas", 'c', true},
          {"Importe Total Pagos de Notas", 'i', true}, {"Fecha Ultima Factura", 'f', false},
          {"Importe Ultima Factura", 'i', false}, {"Fecha Primera Factura", 'f', false},
          {"Importe Primera Factura", 'i', false}}},
        {"Representantes",
         {{"Saldo Actual", 'i', false}, {"Nº Total Facturas", 'c', false}, {"Importe Total Facturas", 'i', false},
          {"Importe Comisiones Facturas", 'i', false}, {"Nº Total Pagos", 'c', false}, {"Importe Total Pagos", 'i', false},
          {"Nº Total Notas", 'c', true}, {"Importe Total Notas", 'i', true}, {"Importe Comisiones Notas", 'i', true},
          {"Fecha Ultima Factura", 'f', false}, {"Importe Ultima Factura", 'i', false},
          {"Comision Ultima Factura", 'i', false}}},
        {"Familias",
         {{"Saldo Actual", 'i', false}, {"Stock Vendido", 'c', false}, {"Importe Vendido", 'i', false},
          {"Stock Comprado", 'c', false}, {"Importe Comprado", 'i', false}, {"Stock Notas Venta", 'c', true},
          {"Importe Notas Venta", 'i', true}, {"Stock Notas Compra", 'c', true}, {"Importe Notas Compra", 'i', true},
          {"Fecha Ultima Venta", 'f', false}, {"Fecha Ultima Compra", 'f', false}}},
        {"Zonas", clientes},
        {"Obras",
         {{"Saldo Actual", 'i', false}, {"Saldo Tesoreria", 'i', false}, {"Fecha Ultima Factura", 'f', false},
          {"Importe Ultima Factura", 'i', false}, {"Nº Total Presupuestos", 'c', false},
          {"Importe Total Presupuestos", 'i', false}, {"Nº Total Facturas Venta", 'c', false},
          {"Importe Total Facturas Venta", 'i', false}, {"Importe Total Facturas Compra", 'i', false},
          {"Nº Total Partes Trabajo", 'c', false}, {"Total Horas Partes Trabajo", 'c', false},
          {"Importe Total Partes Trabajo", 'i', false}, {"Nº Total Recibos", 'c', false},
          {"Importe Total Recibos", 'i', false}, {"Nº Total Ingresos", 'c', false}, {"Importe Total Ingresos", 'i', false},
          {"Nº Total Pagos a Proveedores", 'c', false}, {"Importe Total Pagos a Proveedores", 'i', false},
          {"Nº Total Pagos a Representantes", 'c', false}, {"Importe Total Pagos a Representantes", 'i', false},
          {"Nº Total Pagos a Empleados", 'c', false}, {"Importe Total Pagos a Empleados", 'i', false},
          {"Nº Total Gastos", 'c', false}, {"Importe Total Gastos", 'i', false}, {"Nº Total Notas Venta", 'c', true},
          {"Importe Total Notas Venta", 'i', true}, {"Importe Total Notas Compra", 'i', true},
          {"Nº Total Cobros Notas Venta", 'c', true}, {"Importe Total Cobros Notas Venta", 'i', true},
          {"Nº Total Pagos Notas Compra", 'c', true}, {"Importe Total Pagos Notas Compra", 'i', true}}},
        {"Empleados",
         {{"Saldo Actual", 'i', false}, {"Nº Total P. Trabajo", 'c', false}, {"Importe Total P. Trabajo", 'i', false},
          {"Nº Total Pagos", 'c', false}, {"Importe Total Pagos", 'i', false}, {"Fecha Ultimo P. Trabajo", 'f', false},
          {"Importe Ultimo P. Trabajo", 'i', false}, {"Fecha Primer P. Trabajo", 'f', false},
          {"Importe Primer P. Trabajo", 'i', false}}},
        {"Tipos de Trabajos",
         {{"Nº Total P. Trabajo", 'c', false}, {"Importe Total P. Trabajo", 'i', false},
          {"Fecha Ultimo P. Trabajo", 'f', false}, {"Importe Ultimo P. Trabajo", 'i', false},
          {"Fecha Primer P. Trabajo", 'f', false}, {"Importe Primer P. Trabajo", 'i', false}}},
        {"Cajas",
         {{"Saldo Actual", 'i', false}, {"Nº Total Recibos", 'c', false}, {"Importe Total Recibos", 'i', false},
          {"Nº Total Ingresos", 'c', false}, {"Importe Total Ingresos", 'i', false},
          {"Nº Total Pagos a Proveedores", 'c', false}, {"Importe Total Pagos a Proveedores", 'i', false},
          {"Nº Total Pagos a Representantes", 'c', false}, {"Importe Total Pagos a Representantes", 'i', false},
          {"Nº Total Pagos a Empleados", 'c', false}, {"Importe Total Pagos a Empleados", 'i', false},
          {"Nº Total Gastos", 'c', false}, {"Importe Total Gastos", 'i', false},
          {"Nº Total Cobros Notas Venta", 'c', true}, {"Importe Total Cobros Notas Venta", 'i', true},
          {"Nº Total Pagos Notas Compra", 'c', true}, {"Importe Total Pagos Notas Compra", 'i', true}}},
    };
    return r;
}

// Reads the names as UTF-8, since some carry "Nº"; taken as Latin-1 they would not equal the
// column names used elsewhere.
QStringList Lista(std::initializer_list<const char*> nombres) {
    QStringList r;
    for (const char* n : nombres) r << QString::fromUtf8(n);
    return r;
}

// The document columns each document type adds, in order.
QStringList ColumnasDocumento(const QString& tabla2) {
    // Tests the document type against a short list of names, exactly and with case.
    const auto es = [&](std::initializer_list<const char*> tipos) {
        return std::any_of(tipos.begin(), tipos.end(), [&](const char* t) { return tabla2 == QLatin1String(t); });
    };
    const QStringList base = Lista({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto", "Base Imponible"});
    // The breakdown by tax rate is offered for invoices and notes only; quotes, orders and
    // delivery notes show just the tax totals.
    const QStringList cubetas = Lista({"Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%"});
    const QStringList impuestos = Lista({"Importe IVA", "Importe RE"});
    const QStringList cola = Lista({"Gastos", "Portes", "Total"});
    // Sales documents before the invoice have cost and profit but no withholding and no collected
    // or pending amounts, which come only with the next group.
    if (es({"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta"}))
        return base + impuestos + cola + Lista({"Coste", "Beneficio"});
    if (es({"Facturas de Venta", "Notas de Venta"}))
        return base + Lista({"% Retencion", "Importe Retencion"}) + impuestos + cubetas + cola +
               Lista({"Coste", "Beneficio", "Total Cobrado", "Pendiente Cobro"});
    if (es({"Pedidos a Proveedores", "Albaranes de Compra"})) return base + impuestos + cola;
    if (es({"Facturas de Compra", "Notas de Compra"}))
        return base + impuestos + cubetas + cola + Lista({"Total Pagado", "Pendiente Pago"});
    // An empty list for a plain table, so PrepararListado can append the result without asking
    // whether it has a document type.
    return {};
}

// Flattens the registry into one lookup by name. Names found in none of these lists, such as "Suma
// Bruto" or "Total", end up as Clase::Ninguna; the row and sum code then writes them as money, so
// leaving them out is harmless to their format.
QHash<QString, Clase> Clases() {
    QHash<QString, Clase> r;
    for (const RegistroTabla& t : RegistroCalculados())
        for (const Calculado& c : t.columnas)
            r.insert(QString::fromUtf8(c.nombre), c.clase == 'i' ? Clase::Importe : c.clase == 'c' ? Clase::Cantidad : Clase::Fecha);
    // Beyond the registry: the counts of other tables and the document columns.
    for (const QString& n : Lista({"Nº Total Facturas Compra", "Nº Total Notas Compra"})) r.insert(n, Clase::Cantidad);
    for (const QString& n : Lista({"Ultimo Precio Compra", "Coste", "Beneficio", "Total Cobrado", "Pendiente Cobro",
                                   "Total Pagado", "Pendiente Pago", "% Retencion", "Importe Retencion", "Base 4%",
                                   "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%"}))
        r.insert(n, Clase::Importe);
    return r;
}

// Listings for which the plan selects the key even if it is not ticked: the known document types
// and the work reports, which are worked out like documents though they have no tabla2.
bool EsDocumentoListado(const Preparacion& p) {
    return tipos::TipoDe(p.tabla2) != nullptr || p.tabla == kPartesTrabajo;
}

// Text, dates and yes/no values go to the left; the remaining types are taken as figures and go to
// the right unless PlanificarListado finds another reason.
bool AlineadoIzquierda(const db::DefinicionCampo& c) {
    using db::TipoCampo;
    return c.tipo == TipoCampo::SiNo || c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Memo ||
           c.tipo == TipoCampo::Fecha;
}

// Identifiers that would be right-aligned by their type but read as labels, so they keep to the
// left.
bool EsNumeroOCodigo(const QString& n) {
    static const QSet<QString> s = {"Numero Gasto", "Numero Pago", "Numero Cobro", "Numero Ingreso", "Numero Recibo",
                                    "Numero Parte", "Numero", "Codigo"};
    return s.contains(n);
}

// The associated-names table: the table a code names and the field shown.
struct Asociado {
    QString tabla;
    QString campo;
};
// Maps a code field to the table that names it. The suppliers of an article and of a document
// share one table, and clients and suppliers show "Razon Social" where the others show "Nombre".
// No entry means that the field is shown as it is stored.
std::optional<Asociado> AsociadoDe(const QString& campo) {
    static const QHash<QString, Asociado> a = [] {
        QHash<QString, Asociado> r;
        const QString nombre = QStringLiteral("Nombre"), razon = QStringLiteral("Razon Social");
        r.insert("Familia", {"Familias", nombre});
        r.insert("Tipo Impuesto", {"Tipos de Impuestos", nombre});
        for (const char* p : {"Proveedor", "Proveedor 1", "Proveedor 2", "Proveedor 3"}) r.insert(p, {"Proveedores", razon});
        r.insert("Oferta", {"Ofertas", nombre});
        r.insert("Zona", {"Zonas", nombre});
        r.insert("Representante", {"Representantes", nombre});
        r.insert("Forma de Pago", {"Formas de Pago", nombre});
        r.insert("Cliente", {"Clientes", razon});
        r.insert("Empleado", {"Empleados", nombre});
        r.insert("Obra", {"Obras", nombre});
        r.insert("Tipo de Trabajo", {"Tipos de Trabajos", nombre});
        r.insert("Caja", {"Cajas", nombre});
        return r;
    }();
    const auto i = a.constFind(campo);
    if (i == a.constEnd()) return std::nullopt;
    return *i;
}

// The fixed report's rule of a name: the field or column it names is 'campo'.
bool Nombra(const char* regla, const QString& campo) { return regla && campo == QLatin1String(regla); }

// Looks a name up in the table's definition and throws if it is not there, so a mistyped column
// stops before any SQL runs. The reference points into 'def', which the caller has to keep alive
// while using it.
const db::DefinicionCampo& CampoDe(const db::DefinicionTabla& def, const QString& nombre) {
    const db::DefinicionCampo* c = def.Campo(nombre);
    if (!c) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return *c;
}

[[noreturn]] void FueraDeIntervalo() {
    throw ErrorSistema(kSubindiceFueraDeIntervalo, QStringLiteral("Subíndice fuera del intervalo"));
}

// The whole number a bound text stands for, as a twelve-digit format writes it.
double Entero(const QString& texto) { return Redondear(ADoble(texto), 0); }

// "00000012": the ranking columns sort by text.
QString Relleno(double v, int digitos, int decimales) {
    // The digits are taken without their sign so the zeros fall between the two: -12 on eight
    // digits gives "-00000012", not "00000-12".
    const QString t = QString::fromStdString(TextoDecimal(std::fabs(v), decimales));
    const int punto = t.indexOf(QLatin1Char('.'));
    QString entero = punto < 0 ? t : t.left(punto);
    // Padding does not cut, so a figure with more digits than the width comes out longer. The text
    // order matches the numeric one only while the integer part fits: on two digits, "100" would
    // sort before "99".
    QString r = entero.rightJustified(digitos, QLatin1Char('0'));
    if (punto >= 0) r += QLatin1Char(',') + t.mid(punto + 1);
    return (v < 0 ? QStringLiteral("-") : QString()) + r;
}

// The one place that chooses between the two-currency text and the main currency alone for figures
// held as exact decimals; rows and totals both come through here and so look alike.
QString Importe(const exacto::Decimal& v, bool dual) {
    const db::Valor x(v.ADoble());
    return dual ? ImporteDual(x) : FormatearValor(x, gMonedaPrincipal);
}


// A typed bound is a whole number; it compares with a figure exactly.
exacto::Decimal Limite(const QString& texto) { return exacto::Decimal::DeDoble(Entero(texto)); }

// Strictly less, judged by the sign of an exact subtraction. FueraDe relies on that to keep
// figures equal to a bound: with a lower bound of 3005, 3005.00 stays and 3004.99 goes.
bool Menor(const exacto::Decimal& a, const exacto::Decimal& b) { return (a - b).Negativo(); }

// Outside the bounds typed for the fourth criterion.
bool FueraDe(const Criterio& c, const exacto::Decimal& valor) { return Menor(valor, Limite(c.desde)) || Menor(Limite(c.hasta), valor); }

// Values of one field of a table for a batch of numeric keys.
QHash<qint64, db::Valor> PorClave(const QString& tabla, const QString& clave, const QStringList& campos,
                                  const std::vector<db::Valor>& claves, std::vector<QHash<qint64, db::Valor>>* otros = nullptr) {
    // The first field in 'campos' fills the returned hash and the others fill 'otros' in the same
    // order. A key without a record is simply missing, and callers read with value(), which then
    // gives an empty value.
    QHash<qint64, db::Valor> r;
    // With no keys there is nothing to look for, and no IN condition is built over an empty list.
    if (claves.empty()) return r;
    db::BaseDatos& bd = BaseDatosCompartida();
    const std::shared_ptr<const db::DefinicionTabla> def = bd.TableDefPtr(tabla);
    const db::Identificador columnaClave = db::Identificador::De(CampoDe(*def, clave).nombre);
    std::vector<db::SentenciaSql> columnas{columnaClave};
    for (const QString& c : campos) columnas.push_back(db::Identificador::De(CampoDe(*def, c).nombre));
    db::Consulta q(bd, db::SentenciaSql("SELECT %1 FROM %2", {db::SentenciaSql::Unir(columnas, ","), db::Identificador::De(def->nombre)}) +
                           db::SentenciaSql::Donde(db::Condicion::En(columnaClave, campos::ClavesNumericas(claves))));
    // Sized before the loop, because the rows are written by index. Asking for Precio, Horas and
    // Moneda returns Precio and leaves Horas in otros[0] and Moneda in otros[1].
    if (otros) otros->assign(static_cast<std::size_t>(std::max<qsizetype>(0, campos.size() - 1)), {});
    while (q.Paso()) {
        const qint64 k = q.Entero(0);
        r.insert(k, q.Columna(1));
        // Query column 0 is the key and 1 the returned field, so column 2 is the first of 'otros';
        // hence the shift by two.
        if (otros)
            for (int i = 2; i < q.Columnas(); ++i) (*otros)[static_cast<std::size_t>(i - 2)].insert(k, q.Columna(i));
    }
    return r;
}

}  // namespace

// --- kinds and names -------------------------------------------------------------------

Clase ClaseCalculado(const QString& nombre) {
    // The lookup is built at the first call and shared from then on. Unknown names give Ninguna
    // rather than an error.
    static const QHash<QString, Clase> clases = Clases();
    return clases.value(nombre, Clase::Ninguna);
}

// Tells the figures that Lote gets from the document totals from those it asks
// ValoresCampoCalculado for. Coste, Beneficio and the collected, paid and pending amounts are
// offered with the document columns but are not in this list, so they take the second way.
bool EsConceptoDocumento(const QString& nombre) {
    static const QSet<QString> s = [] {
        const QStringList l = Lista({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto", "Base Imponible",
                                     "Importe IVA", "Importe RE", "Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%",
                                     "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Gastos", "Portes", "Total", "% Retencion",
                                     "Importe Retencion"});
        return QSet<QString>(l.begin(), l.end());
    }();
    return s.contains(nombre);
}

// Does two jobs: these stored fields get a total at the foot, and Lote also writes them in the
// main currency's format. A stored number outside the list is shown through TextoCampo and not
// added up.
bool EsCampoSumado(const QString& nombre) {
    static const QSet<QString> s = [] {
        const QStringList l = Lista({"Stock", "Stock Minimo", "Stock Maximo", "Stock Optimo", "PVP 1", "PVP 2", "PVP 3",
                                     "PVP 4", "PVP 5", "PVP 6", "PVP 7", "PVP 8", "PVP 9", "Ultimo Precio Compra", "Riesgo",
                                     "Precio Hora", "Horas", "Precio", "Importe"});
        return QSet<QString>(l.begin(), l.end());
    }();
    return s.contains(nombre);
}

namespace {

// The stored money fields a row of its own currency keeps in that currency.
bool EsImporteConMoneda(const QString& nombre) { return nombre == QLatin1String("Importe") || nombre == QLatin1String("Precio"); }

}  // namespace

// --- set-up ----------------------------------------------------------------------------

Preparacion PrepararListado(const QString& tabla, const QString& tabla2, bool modoB) {
    Preparacion p;
    p.tabla = tabla;
    p.tabla2 = tabla2;
    p.nombre = tabla2.isEmpty() ? tabla : tabla2;
    const std::shared_ptr<const db::DefinicionTabla> def = BaseDatosCompartida().TableDefPtr(tabla);
    // The first field of a table's definition is taken as its key; the query, the batches and the
    // lookups by key all start from that choice. A definition without fields leaves the key empty.
    if (!def->campos.empty()) p.clave = def->campos.front().nombre;
    // Portes and Gastos are held back here because ColumnasDocumento offers them as worked-out
    // figures; keeping both would show the same name twice in a document listing.
    for (const db::DefinicionCampo& c : def->campos)
        if (c.nombre != QLatin1String("Portes") && c.nombre != QLatin1String("Gastos")) p.almacenados << c.nombre;
    // A table the registry does not know passes through without adding columns.
    for (const RegistroTabla& r : RegistroCalculados()) {
        if (tabla != QLatin1String(r.tabla)) continue;
        for (const Calculado& c : r.columnas)
            if (modoB || !c.serieB) p.calculados << QString::fromUtf8(c.nombre);
    }
    // A work report has no document type to bring a Total, so it is added by hand; Lote works it
    // out from price, hours and currency.
    if (tabla == kPartesTrabajo) p.calculados << QStringLiteral("Total");
    p.calculados << ColumnasDocumento(tabla2);
    return p;
}

// --- the query -------------------------------------------------------------------------

PlanListado PlanificarListado(const Preparacion& p, const EleccionListado& e) {
    PlanListado plan;
    plan.preparacion = p;
    plan.eleccion = e;
    const std::shared_ptr<const db::DefinicionTabla> def = BaseDatosCompartida().TableDefPtr(p.tabla);
    const QStringList nombres = p.Campos();
    // The boundary between the two lists: ticked positions below it are stored fields, those from
    // it on are calculated or document columns. PrepararListado's order therefore gives the ticks
    // their meaning.
    const int almacenados = static_cast<int>(p.almacenados.size());
    std::vector<int> marcados = e.marcados;
    // Sorting puts the columns in the order the table offers them, not the order of ticking, and
    // brings repeats together so unique can drop them. With four names, {2, 5, -1, 2} becomes {-1,
    // 2, 5} and, once the positions out of range are gone, {2}.
    std::sort(marcados.begin(), marcados.end());
    marcados.erase(std::unique(marcados.begin(), marcados.end()), marcados.end());
    marcados.erase(std::remove_if(marcados.begin(), marcados.end(), [&](int i) { return i < 0 || i >= nombres.size(); }),
                   marcados.end());

    const bool conCalculados = std::any_of(marcados.begin(), marcados.end(), [&](int i) { return i >= almacenados; });
    bool clavePuesta = false;
    // Figures and calculated columns are asked for by key, and Lote takes the key from the first
    // value of each record, so it has to be selected ahead of the ticked fields even when the user
    // left it out.
    if ((conCalculados || EsDocumentoListado(p)) && !p.clave.isEmpty()) {
        plan.campos.push_back(CampoDe(*def, p.clave));
        clavePuesta = true;
    }
    for (const int i : marcados) {
        const QString& n = nombres[i];
        // Asked before anything else, so a name on the document list is worked out from the totals
        // even if it is also the name of a stored field.
        if (EsConceptoDocumento(n)) {
            if (plan.conceptos.size() >= kMaxConceptos) FueraDeIntervalo();
            plan.conceptos << n;
        } else if (n == p.clave) {
            // The key is already the first column; selecting it again would show it twice.
            if (clavePuesta) continue;
            plan.campos.push_back(CampoDe(*def, n));
            clavePuesta = true;
        } else if (i >= almacenados) {
            if (plan.calculados.size() >= kMaxCalculados) FueraDeIntervalo();
            plan.calculados << n;
        } else {
            plan.campos.push_back(CampoDe(*def, n));
        }
    }
    // Nothing to select: the statement the engine would refuse is never run.
    if (plan.campos.empty()) db::Lanzar(db::error::SintaxisConsulta, QStringLiteral("SELECT FROM ") + p.tabla);

    std::vector<db::SentenciaSql> columnas;
    for (const db::DefinicionCampo& c : plan.campos) columnas.push_back(db::Identificador::De(c.nombre));
    db::Condicion condicion;
    for (const Criterio& c : e.criterios) {
        // A criterion switched off is skipped before its field is looked up, so a blank or
        // outdated name in it does no harm. The active ones are joined together, and a record has
        // to meet them all.
        if (!c.activo) continue;
        const db::DefinicionCampo& f = CampoDe(*def, c.campo);
        condicion &= CondicionLimites(db::Identificador::De(f.nombre), f, c.desde, c.hasta, QStringLiteral("Desde"), QStringLiteral("Hasta"));
    }
    // Goes through the table's definition so that the rules below fail with a named missing field,
    // not with an SQL error, if the table lacks one.
    const auto campo = [&](const char* nombre) { return db::Identificador::De(CampoDe(*def, QString::fromUtf8(nombre)).nombre); };
    const ReglasInforme& reglas = ReglasDeInforme(e.modelo);
    // Strict on both sides: an article with Stock 5 and Stock Minimo 5 is not below its minimum
    // and is left out, and one exactly at its maximum is not over it.
    if (reglas.stock == CondicionStock::BajoMinimo) condicion &= db::Condicion("%1<%2", {campo("Stock"), campo("Stock Minimo")});
    if (reglas.stock == CondicionStock::SobreMaximo) condicion &= db::Condicion("%1>%2", {campo("Stock"), campo("Stock Maximo")});

    const db::Identificador tabla = db::Identificador::De(def->nombre);
    plan.sql = db::SentenciaSql("SELECT %1 FROM %2%3", {db::SentenciaSql::Unir(columnas, ","), tabla, db::SentenciaSql::Donde(condicion)});
    // Shares the condition with the row query so that both cover the same records. It counts what
    // will be read, not what will be shown: the calculated criterion and the risk rule drop rows
    // later, in Lote.
    plan.sqlCuenta = db::SentenciaSql("SELECT COUNT(*) FROM %1%2", {tabla, db::SentenciaSql::Donde(condicion)});
    // Added to the row query only, as the order means nothing to a count. The field need not be
    // ticked, but it has to exist in the table.
    if (!e.orden.isEmpty()) plan.sql += db::SentenciaSql(" ORDER BY %1", {db::Identificador::De(CampoDe(*def, e.orden).nombre)});

    // The columns: the query's fields, the document figures, the calculated ones.
    const bool ranking = reglas.clasificacion != nullptr;
    // One column for each selected field, in the same order, so columnas[j] describes campos[j].
    // Lote depends on the match.
    for (std::size_t j = 0; j < plan.campos.size(); ++j) {
        const db::DefinicionCampo& c = plan.campos[j];
        ColumnaListado col;
        col.cabecera = c.nombre;
        // A code shown by its associated name turns into text, so it goes to the left even if the
        // stored value is a number.
        col.derecha = !AlineadoIzquierda(c) && !EsNumeroOCodigo(c.nombre) && !(e.asociados && AsociadoDe(c.nombre));
        col.suma = EsCampoSumado(c.nombre);
        col.clase = ClaseCalculado(c.nombre);
        if (c.nombre == e.orden) plan.columnaIndicador = static_cast<int>(j);
        plan.columnas.push_back(col);
    }
    if (ranking && !plan.columnas.empty()) {
        // Clears a mark set by the query's order; the loop over the calculated columns sets it
        // again on the ranking column.
        plan.columnaIndicador = -1;
        plan.columnas.front().cabecera = e.orden;
    }
    for (const QString& n : plan.conceptos)
        plan.columnas.push_back({n, Origen::Concepto, true, true, ClaseCalculado(n)});
    for (const QString& n : plan.calculados) {
        const Clase k = ClaseCalculado(n);
        // Dates go to the left and have no total. A name of class Ninguna is aligned as a figure
        // but gets no total either.
        plan.columnas.push_back({n, Origen::Calculado, k != Clase::Fecha, k == Clase::Cantidad || k == Clase::Importe, k});
        // The ranking column is marked just after being added, so its position is the last index.
        // The ranking figure is not in the query, which is why the list itself has to be sorted,
        // highest first, on the padded text that Lote writes.
        if (Nombra(reglas.clasificacion, n)) {
            plan.columnaIndicador = static_cast<int>(plan.columnas.size()) - 1;
            plan.descendente = true;
            plan.ordenarLista = true;
        }
    }
    return plan;
}

// --- the rows --------------------------------------------------------------------------

// The names of one code table, read once per run.
struct LectorListado::Nombres {
    // Keyed by the group key of the code in folded case, the same form Lote builds from each
    // record. Both sides have to change together or no name would be found.
    QHash<QString, db::Valor> nombre;
    QHash<QString, db::Valor> nif;
    bool conNIF = false;
    QString tabla;
};

struct LectorListado::Registro {
    std::vector<db::Valor> valores;
};

// Opens the main query and reads the associated tables whole, so that the rows need no query for
// each name. Changes made to those tables during the run are not seen.
LectorListado::LectorListado(PlanListado plan) : plan_(std::move(plan)) {
    sumas_.assign(plan_.columnas.size(), exacto::Decimal());
    consulta_ = std::make_unique<db::Consulta>(BaseDatosCompartida(), plan_.sql);
    // One place for each selected field. It stays null where the field has no associated table or
    // names were not asked for, and Lote takes null as "show the value itself".
    nombres_.resize(plan_.campos.size());
    if (!plan_.eleccion.asociados) return;
    db::BaseDatos& bd = BaseDatosCompartida();
    for (std::size_t j = 0; j < plan_.campos.size(); ++j) {
        const QString& campo = plan_.campos[j].nombre;
        const std::optional<Asociado> a = AsociadoDe(campo);
        if (!a) continue;
        auto n = std::make_unique<Nombres>();
        // The tax number is read only for the field the report's rule names: Cliente in the book
        // of issued invoices, Proveedor in the book of received ones.
        n->conNIF = Nombra(ReglasDeInforme(plan_.eleccion.modelo).parteConNIF, campo);
        n->tabla = a->tabla;
        const std::shared_ptr<const db::DefinicionTabla> def = bd.TableDefPtr(a->tabla);
        std::vector<db::SentenciaSql> columnas{db::Identificador::De(def->campos.front().nombre),
                                               db::Identificador::De(CampoDe(*def, a->campo).nombre)};
        if (n->conNIF) columnas.push_back(db::Identificador::De(CampoDe(*def, QStringLiteral("NIF")).nombre));
        db::Consulta q(bd,
                       db::SentenciaSql("SELECT %1 FROM %2", {db::SentenciaSql::Unir(columnas, ","), db::Identificador::De(def->nombre)}));
        while (q.Paso()) {
            // Folding the case lets a text code match its record however it was typed.
            const QString k = campos::ClaveGrupo(q.Columna(0)).toCaseFolded();
            n->nombre.insert(k, q.Columna(1));
            if (n->conNIF) n->nif.insert(k, q.Columna(2));
        }
        nombres_[j] = std::move(n);
    }
}

// Defined here, where Nombres is complete: the unique pointers to it cannot be destroyed where the
// type is only declared.
LectorListado::~LectorListado() = default;

// Reads up to n records, or all that are left if n is negative, and appends the rows that pass. It
// may append fewer than n, even none, and still return true, because records are dropped after
// reading; callers have to go by the result, not by the number of rows.
bool LectorListado::Leer(int n, std::vector<QStringList>& filas) {
    if (!consulta_) return false;
    std::vector<Registro> lote;
    const int columnas = static_cast<int>(plan_.campos.size());
    while (n < 0 || static_cast<int>(lote.size()) < n) {
        if (!consulta_->Paso()) {
            // Releasing the query is also the mark of the end: later calls return false at once.
            // With exactly 100 records and n = 100, the first call still returns true, and the
            // second finds the end and adds nothing.
            consulta_.reset();
            break;
        }
        Registro r;
        r.valores.reserve(static_cast<std::size_t>(columnas));
        for (int i = 0; i < columnas; ++i) r.valores.push_back(consulta_->Columna(i));
        lote.push_back(std::move(r));
        // A whole table read at once is still worked in batches.
        if (n < 0 && lote.size() >= 1000) {
            // Counts the records read, before any is dropped; listados_ counts the rows kept.
            // Reading 2500 records at once goes through Lote as 1000, 1000 and 500, which bounds
            // both the memory held and the keys put in one condition.
            registros_ += static_cast<long long>(lote.size());
            Lote(lote, filas);
            lote.clear();
        }
    }
    registros_ += static_cast<long long>(lote.size());
    Lote(lote, filas);
    return consulta_ != nullptr;
}

// Works out a whole batch at once: first the figures for all its keys, then the rows from them.
// Rows and sums are appended to what earlier batches left, so the order of the query is kept.
void LectorListado::Lote(std::vector<Registro>& lote, std::vector<QStringList>& filas) {
    if (lote.empty()) return;
    const PlanListado& p = plan_;
    const EleccionListado& e = p.eleccion;
    const std::size_t nCampos = p.campos.size();

    std::vector<db::Valor> claves;
    claves.reserve(lote.size());
    // The first value of each record, in batch order. That order matters, since the calculated
    // columns come back by position and not by key.
    for (const Registro& r : lote) claves.push_back(r.valores.front());

    // Document figures: one totalling pass per batch.
    std::vector<QHash<qint64, exacto::Decimal>> conceptos(static_cast<std::size_t>(p.conceptos.size()));
    // One hash for each document figure ticked, from key to amount. A key the totals do not report
    // is missing and reads as zero.
    if (!p.conceptos.isEmpty()) {
        const bool partes = p.preparacion.tabla == kPartesTrabajo;
        if (partes) {
            std::vector<QHash<qint64, db::Valor>> otros;
            const QHash<qint64, db::Valor> precio =
                PorClave(p.preparacion.tabla, p.preparacion.clave, {QStringLiteral("Precio"), QStringLiteral("Horas"),
                                                                    QStringLiteral("Moneda")}, claves, &otros);
            // A work report's amount comes from its price, hours and currency, already in the main
            // currency. Total is the one figure it is offered, so the same value can go into each
            // hash asked for.
            for (auto i = precio.constBegin(); i != precio.constEnd(); ++i) {
                const exacto::Decimal v = ImporteDeTexto(ImporteParteFilaMonedaPrincipal(i.value(), otros[0].value(i.key()), otros[1].value(i.key())));
                for (auto& c : conceptos) c.insert(i.key(), v);
            }
        } else {
            // The withholding percentage is not an amount of the totals: it is read from the
            // stored field Retencion and must not pass through the currency conversion.
            QHash<qint64, db::Valor> retencion;
            if (p.conceptos.contains(kRetencion))
                retencion = PorClave(p.preparacion.tabla, p.preparacion.clave, {QStringLiteral("Retencion")}, claves);
            // With the percentage alone ticked, the totals of the documents are not worked out at
            // all, which is the costly part.
            if (std::any_of(p.conceptos.begin(), p.conceptos.end(), [](const QString& c) { return c != kRetencion; })) {
                CalcularTotalesDocumentos(p.preparacion.tabla2, QString(),
                                          db::Condicion::En(db::Identificador::De(p.preparacion.clave), campos::ClavesNumericas(claves)),
                                          [&](std::int32_t numero, const TotalesDocumento& t) {
                                              for (int i = 0; i < p.conceptos.size(); ++i) {
                                                  if (p.conceptos[i] == kRetencion) continue;
                                                  // Converts from the document's own currency and
                                                  // reads the resulting text back, so that the sum
                                                  // adds the very figures the main-currency text
                                                  // shows.
                                                  conceptos[static_cast<std::size_t>(i)].insert(
                                                      numero, ImporteDeTexto(TextoMonedaPrincipal(ConceptoTotales(t, p.conceptos[i]), t.moneda)));
                                              }
                                          });
            }
            for (int i = 0; i < p.conceptos.size(); ++i)
                if (p.conceptos[i] == kRetencion)
                    for (auto r = retencion.constBegin(); r != retencion.constEnd(); ++r)
                        conceptos[static_cast<std::size_t>(i)].insert(r.key(), exacto::Decimal::DeDoble(r.value().Doble()));
        }
    }

    // A stored amount of a row that keeps its own currency (a receipt's or
    // payment's Importe, a work report's Precio) shows and adds in the main one.
    const bool importeConMoneda = [&] {
        if (!BaseDatosCompartida().TableDefPtr(p.preparacion.tabla)->Campo(QStringLiteral("Moneda"))) return false;
        for (std::size_t j = 0; j < nCampos; ++j)
            if (p.columnas[j].suma && EsImporteConMoneda(p.campos[j].nombre)) return true;
        return false;
    }();
    const QHash<qint64, db::Valor> monedas =
        importeConMoneda ? PorClave(p.preparacion.tabla, p.preparacion.clave, {QStringLiteral("Moneda")}, claves) : QHash<qint64, db::Valor>{};

    // Calculated columns: one request per column and batch.
    std::vector<std::vector<QString>> calculados;
    calculados.reserve(static_cast<std::size_t>(p.calculados.size()));
    // Indexed by column and then by position in the batch, which is why the row loop below runs on
    // an index.
    for (const QString& n : p.calculados) calculados.push_back(ValoresCampoCalculado(p.preparacion.tabla, claves, n));
    QHash<qint64, db::Valor> riesgo;
    const ReglasInforme& reglas = ReglasDeInforme(e.modelo);
    // The rule compares a balance with its limit, so it acts only if Saldo Actual is among the
    // ticked columns; without that column no row is dropped for its risk.
    const bool informeRiesgo = reglas.sobreRiesgo && p.calculados.contains(kSaldoActual);
    // The ranking column among the calculated ones, -1 for none.
    const qsizetype clasificada = reglas.clasificacion ? p.calculados.indexOf(QLatin1String(reglas.clasificacion)) : -1;
    if (informeRiesgo) riesgo = PorClave(p.preparacion.tabla, p.preparacion.clave, {QStringLiteral("Riesgo")}, claves);

    const Criterio& cuarto = e.calculado;
    // Left empty when the criterion is off, so it equals no column name below. Likewise, a
    // criterion on a column that is not ticked filters nothing.
    const QString criterio = cuarto.activo ? cuarto.campo : QString();

    for (std::size_t r = 0; r < lote.size(); ++r) {
        const std::vector<db::Valor>& v = lote[r].valores;
        QStringList fila;
        fila.reserve(static_cast<int>(p.columnas.size()));
        // The row's amounts wait here until it is known to stay; adding them straight to sumas_
        // would count rows that are dropped afterwards.
        std::vector<exacto::Decimal> suma(p.columnas.size());
        bool fuera = false;

        for (std::size_t j = 0; j < nCampos; ++j) {
            const QString& n = p.campos[j].nombre;
            const db::Valor& x = v[j];
            QString t;
            if (p.columnas[j].suma) {
                const db::Valor principal = importeConMoneda && EsImporteConMoneda(n)
                                                ? db::Valor(ImporteDeTexto(ImporteFilaMonedaPrincipal(x, monedas.value(v.front().Entero()))).ADoble())
                                                : x;
                t = e.dual ? ImporteDual(principal) : FormatearValor(principal, gMonedaPrincipal);
                // Adds the amount as its main-currency text shows it, so the foot agrees with the
                // printed column. The two-currency text does not change what is added.
                suma[j] = ImporteDeTexto(FormatearValor(principal, gMonedaPrincipal));
            } else if (const Nombres* nom = nombres_[j].get()) {
                const QString k = campos::ClaveGrupo(x).toCaseFolded();
                const auto i = nom->nombre.constFind(k);
                // An empty code counts as not found even if the table had an entry under that key.
                const bool hay = !x.EsNuloOVacio() && i != nom->nombre.constEnd();
                if (nom->conNIF) {
                    // One point between name and NIF: a name that ends in one ("S.A.") gives its own.
                    t = hay ? FormatearValor(*i) : kNoExiste;
                    t += (t.endsWith(QLatin1Char('.')) ? QStringLiteral("NIF:") : QStringLiteral(".NIF:")) +
                         (hay ? FormatearValor(nom->nif.value(k)) : QString());
                } else {
                    t = TextoDescripcion(nom->tabla, x, hay ? std::optional<db::Valor>(*i) : std::nullopt, true, true);
                }
            } else {
                t = TextoCampo(n, x);
            }
            fila << t;
        }

        // Figures and risks go by the numeric key of documents and parties.
        const qint64 clave = p.conceptos.isEmpty() && !informeRiesgo ? 0 : v.front().Entero();
        // Stops at the first figure that drops the row. The cells left unwritten do not matter, as
        // the incomplete row is discarded below.
        for (int i = 0; i < p.conceptos.size() && !fuera; ++i) {
            const QString& n = p.conceptos[i];
            const exacto::Decimal valor = conceptos[static_cast<std::size_t>(i)].value(clave);
            // The percentage is written with a format of its own, outside the currency texts; the
            // other figures follow the one-currency or two-currency choice.
            const QString t = n == kRetencion ? FormatearValor(db::Valor(valor.ADoble()), 4) : Importe(valor, e.dual);
            if (n == criterio && FueraDe(cuarto, valor)) fuera = true;
            fila << t;
            suma[nCampos + static_cast<std::size_t>(i)] = valor;
        }

        // Where the calculated columns begin. With 3 fields and 2 document figures it is 5, so
        // calculated column 0 is plan column 5 and its sum is suma[5].
        const std::size_t base = nCampos + static_cast<std::size_t>(p.conceptos.size());
        for (int k = 0; k < p.calculados.size() && !fuera; ++k) {
            const QString& n = p.calculados[k];
            const Clase clase = p.columnas[base + static_cast<std::size_t>(k)].clase;
            const QString& devuelto = calculados[static_cast<std::size_t>(k)][r];
            QString t;
            exacto::Decimal valor;
            if (clase == Clase::Importe || clase == Clase::Ninguna) {
                valor = ImporteDeTexto(devuelto);
                t = Importe(valor, e.dual);
                // Replaces the money text by the padded one the list sorts on, also when two
                // currencies were asked for; 'valor' keeps the amount for the criterion and the
                // sum.
                if (k == clasificada) t = Relleno(valor.ADoble(), reglas.ancho, reglas.decimales);
            } else {
                t = devuelto;
                // An empty quantity stays empty instead of turning into a row of zeros.
                if (k == clasificada && !t.isEmpty()) t = Relleno(ADoble(t), reglas.ancho, reglas.decimales);
            }
            if (n == criterio) {
                if (clase == Clase::Fecha) {
                    const QDate d = AFecha(t);
                    // Both ends are included: a date equal to either bound stays.
                    fuera = d < AFecha(cuarto.desde) || d > AFecha(cuarto.hasta);
                } else if (clase == Clase::Cantidad) {
                    // Quantities are compared after rounding to whole numbers, as the bounds are:
                    // against a lower bound of 1, a quantity of 0.6 counts as 1 and stays, while
                    // 0.4 counts as 0 and goes. Amounts, by contrast, are compared exactly below.
                    const float q = static_cast<float>(Entero(t));
                    fuera = static_cast<float>(Entero(cuarto.desde)) > q || static_cast<float>(Entero(cuarto.hasta)) < q;
                } else {
                    // Zero needs its own test when the range runs across it: from -999999999 to
                    // 999999999 it would otherwise be listed as pending.
                    fuera = FueraDe(cuarto, valor) || (reglas.sinCero && valor.EsCero());
                }
            }
            // A party stays only if its balance is strictly above its limit: with a Riesgo of
            // 1000, a balance of 1000.00 is dropped and 1000.01 is listed. The test is independent
            // of the criterion above, and a row has to pass both.
            if (informeRiesgo && n == kSaldoActual && !Menor(exacto::Decimal::DeDoble(riesgo.value(clave).Doble()), valor)) fuera = true;
            fila << t;
            if (clase == Clase::Cantidad) suma[base + static_cast<std::size_t>(k)] = ImporteDeTexto(t);
            else if (clase != Clase::Fecha) suma[base + static_cast<std::size_t>(k)] = valor;
        }
        // Must come before the sums and the count, so that a dropped row leaves no trace in the
        // foot or in the number listed.
        if (fuera) continue;
        for (std::size_t c = 0; c < suma.size(); ++c) sumas_[c] += suma[c];
        filas.push_back(std::move(fila));
        ++listados_;
    }
}

// Writes a stored value as the listing shows it. A few fields are recognised by name because the
// stored value alone does not say how it has to look; the rest take the general format.
QString TextoCampo(const QString& n, const db::Valor& x) {
    if (n == QLatin1String("Codigo Postal") || n == QLatin1String("Codigo Postal Banco")) return FormatearValor(x, 99);
    if (n == QLatin1String("Hora"))
        return x.EsNuloOVacio() ? QString() : x.FechaHora().time().toString(QStringLiteral("HH:mm:ss"));
    // Only the value 1 means pesetas; an empty field and any other number read as euros.
    if (n == QLatin1String("Moneda"))
        return !x.EsNuloOVacio() && x.Doble() == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros");
    if (n == QLatin1String("Numero")) {
        // An empty number still prints its slash.
        if (FormatearValor(x).isEmpty()) return QStringLiteral("/");
        // The stored number is a key that packs the printed parts together, so it is unpacked
        // before writing.
        return tipos::NumeroDocumento::DeClave(x.Entero()).TextoImpreso();
    }
    return FormatearValor(x);
}

// --- what the run writes after the rows ----------------------------------------------------

QString LineaCuenta(const QString& nombre, long long registros) {
    return nombre + QStringLiteral(" listados: ") + FormatearValor(db::Valor::Largo(registros));
}

// Builds the two lines at the foot, the rule of dashes and the totals. Both get one entry for each
// column, blank where there is no total, so they line up with the headings.
FranjaSumas Franja(const std::vector<ColumnaListado>& columnas, const std::vector<exacto::Decimal>& sumas, bool dual) {
    FranjaSumas f;
    for (std::size_t c = 0; c < columnas.size(); ++c) {
        const ColumnaListado& col = columnas[c];
        if (!col.suma) {
            f.guiones << QString();
            f.totales << QString();
            continue;
        }
        const Clase k = ClaseCalculado(col.cabecera);
        // A column without a sum yet counts as zero, which lets the foot be written before any row
        // has been read.
        const exacto::Decimal s = c < sumas.size() ? sumas[c] : exacto::Decimal();
        // Two currencies need twice the room, 30 dashes instead of 15; a quantity has no currency
        // and stays at 15.
        f.guiones << QString(dual && k != Clase::Cantidad ? 30 : 15, QLatin1Char('-'));
        f.totales << (k == Clase::Cantidad ? FormatearValor(db::Valor(s.ADoble()), 3) : Importe(s, dual));
    }
    return f;
}

// For Familia from 0 to 99 it gives "Familia Desde:0 Hasta:99"; a criterion that is off gives an
// empty line.
QString LineaCriterio(const Criterio& c) {
    if (!c.activo) return QString();
    return c.campo + QStringLiteral(" Desde:") + c.desde + QStringLiteral(" Hasta:") + c.hasta;
}

// The document type goes before the table, as a header table's name means little to the user: an
// invoice listing proposes "Listado de Facturas de Venta.txt".
QString FicheroPropuesto(const QString& tabla, const QString& tabla2) {
    return QStringLiteral("Listado de ") + (tabla2.isEmpty() ? tabla : tabla2) + QStringLiteral(".txt");
}

QString TextoLimiteNumero(const QString& texto) {
    // An empty bound is returned as it is; going through the number would turn it into a figure
    // the user did not type.
    if (texto.isEmpty()) return texto;
    return FormatearValor(db::Valor(ASingle(texto)));
}

}  // namespace listado
