#include "lookup/modPlanBusqueda.h"

#include "core/TiposDocumento.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/TextoEspanol.h"
#include "core/modTrabajosPendientes.h"
#include "platform/db/LecturaAparte.h"
#include "utilities/modAgenda.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

const QString kRazonSocialCliente = QStringLiteral("Razon Social Cliente");
const QString kRazonSocialProveedor = QStringLiteral("Razon Social Proveedor");
const QString kReferenciaArticulo = QStringLiteral("Referencia Articulo");
const QString kDescripcionArticulo = QStringLiteral("Descripcion Articulo");
const QString kCodigoObra = QStringLiteral("Codigo Obra");

using db::SentenciaSql;

// The record listed where the query joins others, and the document's lines.
constexpr char kAliasPrincipal[] = "M";
constexpr char kAliasLineas[] = "L";

// ---------------------------------------------------------------------------
// What each table shows besides its two named fields.

enum class Clase {
    Otra,
    Articulos,
    ClientesProveedores,
    Representantes,
    FormasPago,
    Obras,
    PartesTrabajo,
    CabeceraVentas,
    CabeceraCompras,
    CobrosClientes,
    PagosProveedores,
    PagosRepresentantes,
    PagosEmpleados,
    IngresosGastos,
    Telefonos,
};

// Table names select a rule exactly, with case.
Clase ClaseDe(const QString& tabla) {
    using tipos::Movimientos;
    using tipos::Nombre;
    if (tabla == QLatin1String("Articulos")) return Clase::Articulos;
    if (tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores")) return Clase::ClientesProveedores;
    if (tabla == QLatin1String("Representantes")) return Clase::Representantes;
    if (tabla == QLatin1String("Formas de Pago")) return Clase::FormasPago;
    if (tabla == QLatin1String("Obras")) return Clase::Obras;
    if (tabla == QLatin1String("Partes de Trabajo")) return Clase::PartesTrabajo;
    if (const tipos::TipoDocumento* t = tipos::TipoDeCabecera(tabla))
        return t->lado == tipos::Lado::Ventas ? Clase::CabeceraVentas : Clase::CabeceraCompras;
    if (tabla == Nombre(Movimientos::RecibosClientes) || tabla == Nombre(Movimientos::CobrosNotasVenta))
        return Clase::CobrosClientes;
    if (tabla == Nombre(Movimientos::PagosProveedores) || tabla == Nombre(Movimientos::PagosNotasCompra))
        return Clase::PagosProveedores;
    if (tabla == Nombre(Movimientos::PagosRepresentantes)) return Clase::PagosRepresentantes;
    if (tabla == Nombre(Movimientos::PagosEmpleados)) return Clase::PagosEmpleados;
    if (tabla == QLatin1String("Ingresos") || tabla == QLatin1String("Gastos")) return Clase::IngresosGastos;
    if (tabla == kTablaTelefonos) return Clase::Telefonos;
    return Clase::Otra;
}

using Clase_ = ClaseColumnaBusqueda;

struct Columna {
    const char* cabecera;
    int ancho;  // twips
    bool derecha;
    Clase_ clase = Clase_::Texto;
};

struct Formato {
    std::vector<Columna> columnas;  // after the two named ones
    int ancho1 = 1000;
    int ancho2 = 3700;
    QStringList campos;             // further fields of the table selected (not for document headers)
};

// The further field a column shows as it stands (so the query can order by
// it), as its place in Formato::campos; -1 for a column the row computes.
int CampoPlanoDeColumna(Clase c, int columna) {
    switch (c) {
    case Clase::Articulos: return columna == 3 ? 1 : -1;
    case Clase::ClientesProveedores: return columna >= 2 && columna <= 4 ? columna - 2 : -1;
    case Clase::Representantes: return columna >= 2 && columna <= 3 ? columna - 2 : -1;
    case Clase::FormasPago: return columna == 2 ? 0 : -1;
    case Clase::CobrosClientes: case Clase::PagosProveedores: case Clase::PagosRepresentantes: case Clase::PagosEmpleados:
    case Clase::IngresosGastos: return columna == 3 ? 1 : -1;
    default: return -1;
    }
}

// A coded field shown as "<code> - <name>": the record it names is joined
// by its key, so the name comes with the row.
struct Union {
    int campo;          // its place among the further fields
    const char* tabla;  // the table the code names, keyed by "Codigo"
    const char* nombre; // the field shown after the code
};

// The tables a join may name, by their place (how the SQL function is told).
constexpr std::array<const char*, 5> kTablasUnidas = {"Clientes", "Proveedores", "Empleados", "Obras", "Representantes"};

int TablaUnida(const char* tabla) {
    for (std::size_t i = 0; i < kTablasUnidas.size(); ++i)
        if (std::strcmp(kTablasUnidas[i], tabla) == 0) return static_cast<int>(i);
    return -1;
}

std::vector<Union> UnionesDe(Clase c) {
    switch (c) {
    case Clase::Obras: case Clase::CobrosClientes: return {{0, "Clientes", "Razon Social"}};
    case Clase::PartesTrabajo: return {{0, "Empleados", "Nombre"}, {1, "Obras", "Nombre"}};
    case Clase::CabeceraVentas: return {{0, "Clientes", "Razon Social"}};
    case Clase::CabeceraCompras: case Clase::PagosProveedores: return {{0, "Proveedores", "Razon Social"}};
    case Clase::PagosRepresentantes: return {{0, "Representantes", "Nombre"}};
    case Clase::PagosEmpleados: return {{0, "Empleados", "Nombre"}};
    default: return {};
    }
}

Formato FormatoDe(Clase c) {
    auto L = [](const char* s) { return QString::fromUtf8(s); };
    switch (c) {
    case Clase::Articulos:
        return {{{"Tipo", 525, false}, {"Ubicación", 1000, false}, {"Stock", 600, true, Clase_::Numero}, {"PVP 1", 850, true, Clase_::Numero}},
                1000, 2375, {L("Tipo Articulo"), L("Ubicacion"), L("Stock"), L("PVP 1")}};
    case Clase::ClientesProveedores:
        return {{{"Domicilio", 1400, false}, {"Telefono 1", 1050, false}, {"Poblacion", 1050, false}},
                700, 2300, {L("Domicilio"), L("Telefono 1"), L("Poblacion")}};
    case Clase::Representantes:
        return {{{"% Comisión", 1000, true, Clase_::Numero}, {"Aplicar Comisión", 1400, false}}, 900, 2700,
                {L("Comision"), L("Aplicar Comision")}};
    case Clase::FormasPago: return {{{"Nombre", 3300, false}}, 1000, 1300, {L("Nombre")}};
    case Clase::Obras: return {{{"Cliente", 2500, false}}, 900, 2900, {L("Cliente")}};
    case Clase::PartesTrabajo:
        return {{{"Empleado", 2300, false}, {"Obra", 2300, false}}, 900, 1000, {L("Empleado"), L("Obra")}};
    case Clase::CabeceraVentas: return {{{"Cliente", 2700, false}, {"Total", 1400, true, Clase_::Numero}}, 1000, 1100, {}};
    case Clase::CabeceraCompras: return {{{"Proveedor", 2700, false}, {"Total", 1400, true, Clase_::Numero}}, 1000, 1100, {}};
    case Clase::CobrosClientes:
        return {{{"Cliente", 2700, false}, {"Vencimiento", 1100, false, Clase_::Fecha}}, 1000, 1400, {L("Cliente"), L("Vencimiento")}};
    case Clase::PagosProveedores:
        return {{{"Proveedor", 2700, false}, {"Vencimiento", 1100, false, Clase_::Fecha}}, 1000, 1400,
                {L("Proveedor"), L("Vencimiento")}};
    case Clase::PagosRepresentantes:
        return {{{"Representante", 2700, false}, {"Vencimiento", 1100, false, Clase_::Fecha}}, 1000, 1400,
                {L("Representante"), L("Vencimiento")}};
    case Clase::PagosEmpleados:
        return {{{"Empleado", 2700, false}, {"Vencimiento", 1100, false, Clase_::Fecha}}, 1000, 1400,
                {L("Empleado"), L("Vencimiento")}};
    case Clase::IngresosGastos:
        return {{{"Importe", 1400, true, Clase_::Numero}, {"Causante", 2700, false}}, 1000, 1100,
                {L("Importe"), L("Causante"), L("Moneda")}};
    case Clase::Telefonos: return {{{"Correo", 1500, false}, {"Letra", 300, false}}, 2000, 1200, {L("Correo"), L("Letra")}};
    case Clase::Otra: break;
    }
    return {};
}

QString AbreviaturaTipo(const QString& tipo) {
    if (tipo == QLatin1String("Unidades")) return QStringLiteral("Ud.");
    if (tipo == QLatin1String("Metros Lineales")) return QStringLiteral("M.l.");
    if (tipo == QLatin1String("Metros Cuadrados")) return QStringLiteral("M.2");
    if (tipo == QLatin1String("Metros Cubicos")) return QStringLiteral("M.3");
    if (tipo == QLatin1String("Mano de Obra")) return QStringLiteral("M.O.");
    return QString();
}

// "<code> - <name>" of a coded record as its record gives it (encontrado:
// the record is there), empty when the row holds no code.
QString CodigoNombre(const db::Valor& codigo, const QString& tabla, const db::Valor& nombre, bool encontrado) {
    if (codigo.EsNuloOVacio()) return QString();
    return TextoDescripcion(tabla, codigo, encontrado ? std::optional(nombre) : std::nullopt, true, true);
}

// The format that shows a number with every digit (kSinTipo, -1, is taken
// for the main currency here).
constexpr int kFormatoSinTipo = -2;

// A Single or Double shown as the list shows it; formato -1 is the main currency.
QString NumeroMostrado(const db::Valor& v, bool simple, int formato) {
    if (v.EsNuloOVacio()) return QString();
    const int tipo = formato == kFormatoSinTipo ? kSinTipo : formato == -1 ? static_cast<int>(gMonedaPrincipal) : formato;
    if (simple) return FormatearValor(db::Valor(static_cast<float>(v.Doble())), tipo);
    return FormatearValor(db::Valor(v.Doble()), tipo);
}

// SQL functions giving a computed column's text, so that the query orders by
// the texts the list shows (the names are the program's own).
constexpr char kFuncionNombre[] = "brevantilo_codigo_nombre";
constexpr char kFuncionNumero[] = "brevantilo_numero_mostrado";
constexpr char kFuncionTipo[] = "brevantilo_tipo_articulo";

bool EsTexto(db::TipoCampo t) { return t == db::TipoCampo::Texto || t == db::TipoCampo::Memo; }
bool EsEntero(db::TipoCampo t) {
    return t == db::TipoCampo::Byte || t == db::TipoCampo::Entero || t == db::TipoCampo::Largo ||
           t == db::TipoCampo::Contador;
}

// One query row read by the types of the selected fields: texts straight
// from the statement, every other value through FormatearValor.
class Lector {
public:
    Lector(const db::Consulta& q, const std::vector<db::TipoCampo>& tipos) : q_(q), tipos_(tipos) {}
    db::Valor Valor(int i) const { return q_.Columna(i); }
    std::int64_t Entero(int i) const { return q_.Entero(i); }
    bool EsNulo(int i) const { return q_.EsNulo(i); }
    QString Mostrar(int i, int tipo = kSinTipo) const {
        const db::TipoCampo t = tipos_[static_cast<std::size_t>(i)];
        if (EsTexto(t)) return q_.Texto(i);  // a text shows as itself, Null as nothing
        if (q_.EsNulo(i)) return QString();
        if (t == db::TipoCampo::Single) return FormatearValor(db::Valor(static_cast<float>(q_.Doble(i))), tipo);
        if (t == db::TipoCampo::Doble) return FormatearValor(db::Valor(q_.Doble(i)), tipo);
        return FormatearValor(q_.Columna(i), tipo);
    }

private:
    const db::Consulta& q_;
    const std::vector<db::TipoCampo>& tipos_;
};

// The further columns of a row; the query's further fields start at column k.
// The joined names start at column u, a name and the record's rowid each.
QStringList Adicionales(Clase c, const Lector& l, int k, int u) {
    auto f = [&](int i, int tipo = kSinTipo) { return l.Mostrar(k + i, tipo); };
    const std::vector<Union> uniones = UnionesDe(c);
    auto nombre = [&](int j) {
        const Union& un = uniones[static_cast<std::size_t>(j)];
        return CodigoNombre(l.Valor(k + un.campo), QString::fromLatin1(un.tabla), l.Valor(u + 2 * j),
                            !l.EsNulo(u + 2 * j + 1));
    };
    switch (c) {
    case Clase::Articulos: return {AbreviaturaTipo(f(0)), f(1), f(2, 3), f(3, gMonedaPrincipal)};
    case Clase::ClientesProveedores: return {f(0), f(1), f(2)};
    case Clase::Representantes: return {f(0), f(1)};
    case Clase::FormasPago: return {f(0)};
    case Clase::Obras: return {nombre(0)};
    case Clase::PartesTrabajo: return {nombre(0), nombre(1)};
    case Clase::CobrosClientes: case Clase::PagosProveedores: case Clase::PagosRepresentantes: case Clase::PagosEmpleados:
        return {nombre(0), f(1)};
    case Clase::IngresosGastos: return {f(0, static_cast<int>(l.Entero(k + 2))), f(1)};
    case Clase::Telefonos: return {f(0), f(1)};
    case Clase::CabeceraVentas: case Clase::CabeceraCompras: case Clase::Otra: break;
    }
    return {};
}

// ---------------------------------------------------------------------------
// Names reach SQL only after the table's own definition has them.

const db::DefinicionCampo& CampoDe(const db::DefinicionTabla& def, const QString& nombre) {
    const db::DefinicionCampo* c = def.Campo(nombre);
    if (!c) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return *c;
}

// A field of the record the alias names (none: the table's own).
SentenciaSql Ref(const SentenciaSql& alias, const db::DefinicionCampo& c) {
    const db::Identificador campo = db::Identificador::De(c.nombre);
    return alias.EsVacia() ? SentenciaSql(campo) : SentenciaSql("%1.%2", {alias, campo});
}

// Texts compare by the layer's own collation.
static_assert(std::string_view(db::kColacion) == "ESPANOL");
SentenciaSql Colacion(const SentenciaSql& expr) { return SentenciaSql("%1 COLLATE ESPANOL", {expr}); }

// The SQL order that gives the list's order of a column showing the field,
// or none when only the shown texts can be compared.
SentenciaSql OrdenTexto(const SentenciaSql& expr, db::TipoCampo tipo, bool numeroRelleno) {
    if (EsTexto(tipo)) return expr;
    if (EsEntero(tipo)) {
        // Seven zero-padded digits sort as the numbers do.
        if (numeroRelleno) return expr;
        return Colacion(SentenciaSql("CAST(%1 AS TEXT)", {expr}));
    }
    if (tipo == db::TipoCampo::Fecha) return SentenciaSql("date(%1)", {expr});  // by the day shown
    if (tipo == db::TipoCampo::SiNo)
        return Colacion(SentenciaSql("CASE WHEN %1 IS NULL THEN NULL WHEN %1 <> 0 THEN 'Si' ELSE 'No' END", {expr}));
    return {};
}

// The functions the computed orders call, on the connection the query runs on.
template <class ConexionSql>
void RegistrarFuncionesBusqueda(ConexionSql& bd) {
    bd.CrearFuncionTexto(QString::fromLatin1(kFuncionNombre), 4, [](const std::vector<db::Valor>& v) {
        const auto t = static_cast<std::size_t>(v[0].Entero());
        return CodigoNombre(v[1], QString::fromLatin1(kTablasUnidas.at(t)), v[2], v[3].Entero() != 0);
    });
    // The value the list shows, as plain decimal text ("" for none).
    bd.CrearFuncionTexto(QString::fromLatin1(kFuncionNumero), 3, [](const std::vector<db::Valor>& v) {
        double valor = 0;
        const int formato = v[2].EsNuloOVacio() ? 0 : static_cast<int>(v[2].Entero());
        if (!LeerNumero(NumeroMostrado(v[0], v[1].Entero() != 0, formato), valor))
            return QString();
        return QString::number(valor, 'g', 17);
    });
    bd.CrearFuncionTexto(QString::fromLatin1(kFuncionTipo), 1,
                         [](const std::vector<db::Valor>& v) { return v[0].EsNuloOVacio() ? QString() : AbreviaturaTipo(v[0].Texto()); });
}

// The text order of a column the row computes, or none where the query cannot
// give that text (a document's total is summed from its lines as it is shown).
// campo gives a further field's expression and type by its place.
// A number column by the value the list shows with display code 'formato',
// none first; empty for a column of another type.
SentenciaSql OrdenNumeroMostrado(const SentenciaSql& expr, db::TipoCampo tipo, const SentenciaSql& formato) {
    if (tipo != db::TipoCampo::Single && tipo != db::TipoCampo::Doble && tipo != db::TipoCampo::Moneda) return {};
    return SentenciaSql("CAST(NULLIF(%1(%2, %3, %4), '') AS REAL)",
                        {SentenciaSql(kFuncionNumero), expr, SentenciaSql::Entero(tipo == db::TipoCampo::Single ? 1 : 0), formato});
}

SentenciaSql OrdenCalculado(Clase clase, int columna, const std::vector<SentenciaSql>& textosUniones,
                            const std::function<std::pair<SentenciaSql, db::TipoCampo>(int)>& campo) {
    const std::vector<Union> uniones = UnionesDe(clase);
    for (std::size_t j = 0; j < uniones.size(); ++j)
        if (columna == 2 + uniones[j].campo) return Colacion(textosUniones[j]);
    auto numero = [&](int k, const SentenciaSql& formato) -> SentenciaSql {
        const auto [expr, tipo] = campo(k);
        if (tipo == db::TipoCampo::Moneda) return {};
        return OrdenNumeroMostrado(expr, tipo, formato);
    };
    switch (clase) {
    case Clase::Articulos:
        if (columna == 2) return Colacion(SentenciaSql("%1(%2)", {SentenciaSql(kFuncionTipo), campo(0).first}));
        if (columna == 4) return numero(2, SentenciaSql::Entero(3));
        if (columna == 5) return numero(3, SentenciaSql::Entero(-1));
        return {};
    case Clase::IngresosGastos:
        // The amount in the row's own currency.
        if (columna == 2) return numero(0, campo(2).first);
        return {};
    case Clase::Representantes:
        // The commission, shown with every digit.
        if (columna == 2) return numero(0, SentenciaSql::Entero(kFormatoSinTipo));
        return {};
    default:
        return {};
    }
}

}  // namespace

QString PatronBusqueda(CondicionBusqueda condicion, const QString& t) {
    switch (condicion) {
    case CondicionBusqueda::EmpiezaPor: return t + QLatin1Char('*');
    case CondicionBusqueda::TerminaPor: return QLatin1Char('*') + t;
    case CondicionBusqueda::Contiene: break;
    }
    return QLatin1Char('*') + t + QLatin1Char('*');
}

QString NombreBusqueda(const QString& tabla) {
    const tipos::TipoDocumento* t = tipos::TipoDeCabecera(tabla);
    return t ? t->nombre : tabla;
}

bool EsCabeceraBusqueda(const QString& tabla) { return tipos::TipoDeCabecera(tabla) != nullptr; }

bool EsAgendaBusqueda(const QString& tabla) { return tabla == kTablaTelefonos; }

DisposicionBusqueda DisposicionLista(const CriteriosBusqueda& c) {
    const Formato f = FormatoDe(ClaseDe(c.tabla));
    DisposicionBusqueda d;
    d.casillas = c.seleccionMultiple;
    d.columnas.push_back({c.campo1, ui::Twips(f.ancho1), false});
    d.columnas.push_back({c.campo2, ui::Twips(f.ancho2), false});
    for (const Columna& col : f.columnas)
        d.columnas.push_back({QString::fromUtf8(col.cabecera), ui::Twips(col.ancho), col.derecha, col.clase});
    return d;
}

std::vector<std::pair<int, QString>> CamposAnadidosBusqueda(const QString& tabla) {
    switch (ClaseDe(tabla)) {
    case Clase::CabeceraVentas: return {{4, kRazonSocialCliente}, {5, kReferenciaArticulo}, {6, kDescripcionArticulo}};
    case Clase::CabeceraCompras:
        return {{3, kRazonSocialProveedor}, {4, kReferenciaArticulo}, {5, kDescripcionArticulo}, {7, kCodigoObra}};
    default: return {};
    }
}

QString CampoBusquedaInicial(const QString& tabla) {
    switch (ClaseDe(tabla)) {
    case Clase::CabeceraVentas: return QStringLiteral("Razon Social");  // the name stored in the header
    case Clase::CabeceraCompras: return kRazonSocialProveedor;
    default: return QString();
    }
}

QStringList CamposAgenda() {
    QStringList r;
    db::BaseDatos agenda = AbrirFicheroAgenda(true);
    for (const db::DefinicionCampo& c : agenda.TableDefPtr(kTablaTelefonos)->campos) r << c.nombre;
    return r;
}

namespace {

bool EsCabecera(Clase clase) { return clase == Clase::CabeceraVentas || clase == Clase::CabeceraCompras; }

// A document header's party: its field in the header and the table it names.
QString ParteDe(Clase clase) { return clase == Clase::CabeceraVentas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"); }
QString TablaParteDe(Clase clase) {
    return clase == Clase::CabeceraVentas ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
}

SentenciaSql AliasUnion(std::size_t j) { return SentenciaSql("J%1", {SentenciaSql::Entero(static_cast<long long>(j))}); }

SentenciaSql AliasDe(const SeleccionPlan& s) { return s.alias.isEmpty() ? SentenciaSql() : SentenciaSql(kAliasPrincipal); }

// The lines table of a document header's kind.
QString LineasDeBusqueda(const QString& tabla) {
    return tipos::LineasDe(EsCabeceraBusqueda(tabla) ? NombreBusqueda(tabla) : QString());
}

ClaseColumnaBusqueda ClaseDeTipo(db::TipoCampo t) {
    if (t == db::TipoCampo::Single || t == db::TipoCampo::Doble || t == db::TipoCampo::Moneda) return ClaseColumnaBusqueda::Numero;
    return t == db::TipoCampo::Fecha ? ClaseColumnaBusqueda::Fecha : ClaseColumnaBusqueda::Texto;
}

}  // namespace

SeleccionPlan SeleccionBusqueda(const CriteriosBusqueda& c, db::BaseDatos& bd) {
    SeleccionPlan s;
    const Clase clase = ClaseDe(c.tabla);
    const bool cabecera = EsCabecera(clase);
    s.tabla = bd.TableDefPtr(c.tabla);
    s.alias = cabecera || !UnionesDe(clase).empty() ? QString::fromLatin1(kAliasPrincipal) : QString();
    const SentenciaSql alias = AliasDe(s);
    const db::DefinicionCampo& c1 = CampoDe(*s.tabla, c.campo1);
    const db::DefinicionCampo& c2 = CampoDe(*s.tabla, c.campo2);
    s.numeroRelleno = cabecera && c.campo1 == QLatin1String("Numero") && EsEntero(c1.tipo);
    s.columnas = {Ref(alias, c1), Ref(alias, c2)};
    s.tipos = {c1.tipo, c2.tipo};
    s.adicionales = cabecera ? QStringList{ParteDe(clase), QStringLiteral("Numero")} : FormatoDe(clase).campos;
    for (const QString& f : s.adicionales) {
        const db::DefinicionCampo& campo = CampoDe(*s.tabla, f);
        s.columnas.push_back(Ref(alias, campo));
        s.tipos.push_back(campo.tipo);
    }
    s.fila = alias.EsVacia() ? SentenciaSql("rowid") : SentenciaSql("%1.rowid", {alias});
    return s;
}

CondicionPlan CondicionesBusqueda(const CriteriosBusqueda& c, const SeleccionPlan& s, db::BaseDatos& bd) {
    // None on the fill of a window opened with Actualiza.
    CondicionPlan r;
    if (c.sinCondicion) return r;
    const Clase clase = ClaseDe(c.tabla);
    const db::DefinicionTabla& def = *s.tabla;
    if (c.modo == ModoBusqueda::Rango && clase != Clase::Telefonos) {
        const db::DefinicionCampo& f = CampoDe(def, c.campoRango);
        r.condicion &= CondicionLimites(db::Identificador::De(s.alias, f.nombre), f, c.desde, c.hasta, QStringLiteral("Desde"),
                                        QStringLiteral("Hasta"));
    } else if (c.modo == ModoBusqueda::Patron) {
        const bool cabecera = EsCabecera(clase);
        const bool ventas = clase == Clase::CabeceraVentas;
        const QString& elegido = c.campoBusqueda;
        std::optional<db::Identificador> columna;
        db::TipoCampo tipo = db::TipoCampo::Texto;
        auto deTabla = [&](const QString& t, const QString& a, const QString& campo) {
            const db::DefinicionCampo& f = CampoDe(*bd.TableDefPtr(t), campo);
            columna = db::Identificador::De(a, f.nombre);
            tipo = f.tipo;
        };
        auto deLineas = [&](const QString& campo) {
            deTabla(LineasDeBusqueda(c.tabla), QString::fromLatin1(kAliasLineas), campo);
            r.lineas = true;
        };
        if (cabecera && elegido == (ventas ? kRazonSocialCliente : kRazonSocialProveedor)) {
            deTabla(TablaParteDe(clase), AliasUnion(0).Texto(), QStringLiteral("Razon Social"));
        } else if (cabecera && elegido == kReferenciaArticulo) {
            deLineas(QStringLiteral("Articulo"));
        } else if (cabecera && elegido == kDescripcionArticulo) {
            deLineas(QStringLiteral("Descripcion"));
        } else if (cabecera && !ventas && elegido == kCodigoObra) {
            deLineas(QStringLiteral("Obra"));  // the work of each purchase line
        } else {
            const db::DefinicionCampo& f = CampoDe(def, elegido);
            columna = db::Identificador::De(s.alias, f.nombre);
            tipo = f.tipo;
        }
        // The layer's LIKE has the engine's wildcards; the pattern is a value.
        // A date is matched by the text the list shows.
        const db::Valor patron(PatronBusqueda(c.condicion, c.texto));
        r.condicion &= tipo == db::TipoCampo::Fecha ? db::Condicion("strftime('%d-%m-%Y', %1) LIKE ?", {*columna}, {patron})
                                                    : db::Condicion("%1 LIKE ?", {*columna}, {patron});
        if (clase == Clase::Articulos) {
            const db::Identificador compuesto = db::Identificador::De(s.alias, CampoDe(def, QStringLiteral("Compuesto")).nombre);
            if (c.noCompuestos) r.condicion &= db::Condicion("%1 = 0", {compuesto});
            if (c.soloCompuestos) r.condicion &= db::Condicion("%1 <> 0", {compuesto});
        }
    }
    return r;
}

UnionesPlan UnionesBusqueda(const CriteriosBusqueda& c, const SeleccionPlan& s, bool lineas, db::BaseDatos& bd) {
    UnionesPlan r;
    const db::DefinicionTabla& def = *s.tabla;
    const SentenciaSql alias = AliasDe(s);
    const db::Identificador tabla = db::Identificador::De(def.nombre);
    r.from = alias.EsVacia() ? SentenciaSql(tabla) : SentenciaSql("%1 AS %2", {tabla, alias});
    // Each coded field's record by its code, for its name in the list (one
    // row per record: the code is that table's key).
    const std::vector<Union> uniones = UnionesDe(ClaseDe(c.tabla));
    for (std::size_t j = 0; j < uniones.size(); ++j) {
        const Union& u = uniones[j];
        const std::shared_ptr<const db::DefinicionTabla> otra = bd.TableDefPtr(QString::fromLatin1(u.tabla));
        const SentenciaSql a = AliasUnion(j);
        const SentenciaSql codigo = Ref(alias, CampoDe(def, s.adicionales[u.campo]));
        const db::DefinicionCampo& campoNombre = CampoDe(*otra, QString::fromLatin1(u.nombre));
        const SentenciaSql nombre = Ref(a, campoNombre);
        r.from = SentenciaSql("(%1 LEFT JOIN %2 AS %3 ON %4 = %5)",
                              {r.from, db::Identificador::De(otra->nombre), a, codigo, Ref(a, CampoDe(*otra, QStringLiteral("Codigo")))});
        r.columnas.push_back(nombre);
        r.columnas.push_back(SentenciaSql("%1.rowid", {a}));
        r.tipos.push_back(campoNombre.tipo);
        r.tipos.push_back(db::TipoCampo::Largo);
        r.textos.push_back(SentenciaSql("%1(%2, %3, %4, %5.rowid IS NOT NULL)",
                                        {SentenciaSql(kFuncionNombre), SentenciaSql::Entero(TablaUnida(u.tabla)), codigo, nombre, a}));
    }
    r.fromFila = r.from;
    // The lines only where the condition reads them, the DISTINCT giving one
    // row per document.
    if (lineas && EsCabecera(ClaseDe(c.tabla))) {
        const std::shared_ptr<const db::DefinicionTabla> defLineas = bd.TableDefPtr(LineasDeBusqueda(c.tabla));
        const SentenciaSql l(kAliasLineas);
        r.from += SentenciaSql(" LEFT JOIN %1 AS %2 ON %3 = %4",
                               {db::Identificador::De(defLineas->nombre), l, Ref(alias, CampoDe(def, QStringLiteral("Numero"))),
                                Ref(l, CampoDe(*defLineas, QStringLiteral("Numero")))});
    }
    return r;
}

OrdenPlan OrdenBusqueda(const CriteriosBusqueda& c, const SeleccionPlan& s, const UnionesPlan& u) {
    OrdenPlan r;
    const Clase clase = ClaseDe(c.tabla);
    // A further field's expression and type by its place.
    auto adicional = [&s](int k) -> std::pair<SentenciaSql, db::TipoCampo> {
        return {s.columnas[static_cast<std::size_t>(2 + k)], s.tipos[static_cast<std::size_t>(2 + k)]};
    };
    // The two first columns as the list shows them (kSinTipo): a number by
    // the value shown, as the list's own sort compares it.
    const SentenciaSql sinTipo = SentenciaSql::Entero(kFormatoSinTipo);
    SentenciaSql orden = OrdenTexto(s.columnas[0], s.tipos[0], s.numeroRelleno);
    if (orden.EsVacia()) {
        orden = OrdenNumeroMostrado(s.columnas[0], s.tipos[0], sinTipo);
        r.funciones = !orden.EsVacia();
    }
    const bool ordenSql = !orden.EsVacia();  // the query's order is the list's order of column 1
    // The sort column's text order, where the query can give it.
    SentenciaSql ordenColumna;
    if (ordenSql && c.columnaOrden == 0) {
        ordenColumna = orden;
    } else if (ordenSql && c.columnaOrden == 1) {
        ordenColumna = OrdenTexto(s.columnas[1], s.tipos[1], false);
        if (ordenColumna.EsVacia()) {
            ordenColumna = OrdenNumeroMostrado(s.columnas[1], s.tipos[1], sinTipo);
            r.funciones = r.funciones || !ordenColumna.EsVacia();
        }
    } else if (ordenSql && !EsCabecera(clase) && CampoPlanoDeColumna(clase, c.columnaOrden) >= 0) {
        const auto [expr, tipo] = adicional(CampoPlanoDeColumna(clase, c.columnaOrden));
        ordenColumna = OrdenTexto(expr, tipo, false);
        if (ordenColumna.EsVacia()) {
            // A number shown as the row formats it: by the value shown.
            ordenColumna = OrdenCalculado(clase, c.columnaOrden, u.textos, adicional);
            r.funciones = r.funciones || !ordenColumna.EsVacia();
        }
    } else if (ordenSql) {
        // A column the row computes, by the same text computed in the query.
        ordenColumna = OrdenCalculado(clase, c.columnaOrden, u.textos, adicional);
        r.funciones = r.funciones || !ordenColumna.EsVacia();
    }
    r.enConsulta = !ordenColumna.EsVacia();
    // The record's own number settles ties, so that the order read backwards
    // is exactly the order reversed.
    auto termino = [&r](const SentenciaSql& expr, bool descendente) {
        const SentenciaSql bajando = expr + SentenciaSql(" DESC");
        r.terminos.push_back(descendente ? bajando : expr);
        r.inversos.push_back(descendente ? expr : bajando);
    };
    if (ordenColumna.EsVacia()) {
        termino(ordenSql ? orden : s.columnas[0], false);
        termino(s.fila, false);
    } else if (c.columnaOrden == 0) {
        termino(ordenColumna, c.descendente);
        termino(s.fila, c.descendente);
    } else {
        // Rows of equal text keep the order of the first column, as a stable sort does.
        termino(ordenColumna, c.descendente);
        termino(orden, false);
        termino(s.fila, false);
    }
    return r;
}

PlanBusqueda PlanificarBusqueda(const CriteriosBusqueda& c) {
    PlanBusqueda plan;
    plan.lista = DisposicionLista(c);
    const Clase clase = ClaseDe(c.tabla);
    if (clase == Clase::Telefonos) plan.agenda = std::make_shared<db::BaseDatos>(AbrirFicheroAgenda(true));
    db::BaseDatos& bd = plan.agenda ? *plan.agenda : BaseDatosCompartida();

    const SeleccionPlan seleccion = SeleccionBusqueda(c, bd);
    plan.lista.columnas[0].clase = ClaseDeTipo(seleccion.tipos[0]);
    plan.lista.columnas[1].clase = ClaseDeTipo(seleccion.tipos[1]);
    const CondicionPlan condicion = CondicionesBusqueda(c, seleccion, bd);
    const UnionesPlan uniones = UnionesBusqueda(c, seleccion, condicion.lineas, bd);
    const OrdenPlan orden = OrdenBusqueda(c, seleccion, uniones);
    if (orden.funciones) RegistrarFuncionesBusqueda(bd);

    std::vector<SentenciaSql> columnas = seleccion.columnas;
    columnas.insert(columnas.end(), uniones.columnas.begin(), uniones.columnas.end());
    columnas.push_back(seleccion.fila);
    const SentenciaSql select = SentenciaSql::Unir(columnas, ",");
    const SentenciaSql distinto = condicion.lineas ? SentenciaSql("DISTINCT ") : SentenciaSql();
    // The condition's values travel with each statement that reads it.
    const SentenciaSql cuerpo = SentenciaSql(" FROM %1", {uniones.from}) + SentenciaSql::Donde(condicion.condicion);
    const SentenciaSql terminos = SentenciaSql(" ORDER BY %1", {SentenciaSql::Unir(orden.terminos, ",")});
    plan.sql = SentenciaSql("SELECT %1%2%3%4", {distinto, select, cuerpo, terminos});
    plan.sqlInverso = SentenciaSql("SELECT %1%2%3 ORDER BY %4", {distinto, select, cuerpo, SentenciaSql::Unir(orden.inversos, ",")});
    // The record numbers alone, for the count and the order made apart; a
    // row read again by its number.
    plan.sqlClaves = SentenciaSql("SELECT %1%2%3%4", {distinto, seleccion.fila, cuerpo, terminos});
    plan.sqlFila = SentenciaSql("SELECT %1 FROM %2 WHERE %3 = ?", {select, uniones.fromFila, seleccion.fila});
    plan.sqlCuenta = condicion.lineas ? SentenciaSql("SELECT COUNT(*) FROM (SELECT DISTINCT %1%2)", {seleccion.fila, cuerpo})
                                      : SentenciaSql("SELECT COUNT(*)%1", {cuerpo});
    plan.ordenarLista = !orden.enConsulta;
    if (EsCabecera(clase) && c.columnaOrden == 3 && !orden.enConsulta) {
        // The total, made apart: the query reads the rows in the first column's order.
        plan.totales = PrepararTotales(NombreBusqueda(c.tabla));
        plan.tipoTotales = NombreBusqueda(c.tabla);
        plan.totalDescendente = c.descendente;
        plan.sqlNumeros = SentenciaSql("SELECT %1%2", {seleccion.columnas[3], cuerpo});
        plan.sqlClavesNumeros = SentenciaSql("SELECT %1%2, %3%4%5", {distinto, seleccion.fila, seleccion.columnas[3], cuerpo, terminos});
        plan.ordenarLista = false;
    }
    // The phone book is let go after each fill, so its rows are read at once.
    plan.leerTodo = plan.agenda || plan.ordenarLista;

    // One list row from one query row.
    std::vector<db::TipoCampo> tipos = seleccion.tipos;
    tipos.insert(tipos.end(), uniones.tipos.begin(), uniones.tipos.end());
    const int columnaUniones = static_cast<int>(seleccion.columnas.size());
    if (EsCabecera(clase)) {
        plan.construir = [numeroRelleno = seleccion.numeroRelleno, kind = NombreBusqueda(c.tabla), tablaParte = TablaParteDe(clase),
                          tipos, columnaUniones](const db::Consulta& q) {
            const Lector l(q, tipos);
            QString t1 = l.Mostrar(0);
            if (numeroRelleno && !t1.isEmpty()) t1 = t1.rightJustified(::tipos::NumeroDocumento::kCifras, QLatin1Char('0'));
            const auto numero = static_cast<std::int32_t>(l.Entero(3));
            // "<code> - <name>" as the party's record gives it, read with the row.
            const QString nombre = CodigoNombre(l.Valor(2), tablaParte, l.Valor(columnaUniones), !l.EsNulo(columnaUniones + 1));
            return QStringList{t1, l.Mostrar(1), nombre, TotalDocumento(numero, kind, QString(), QStringLiteral("Total"))};
        };
    } else {
        plan.construir = [clase, tipos, columnaUniones](const db::Consulta& q) {
            const Lector l(q, tipos);
            QStringList r{l.Mostrar(0), l.Mostrar(1)};
            r << Adicionales(clase, l, 2, columnaUniones);
            return r;
        };
    }
    return plan;
}

std::unique_ptr<db::Consulta> AbrirConsulta(const PlanBusqueda& plan, bool inverso, int saltar) {
    db::BaseDatos& bd = plan.agenda ? *plan.agenda : BaseDatosCompartida();
    const SentenciaSql& sql = inverso ? plan.sqlInverso : plan.sql;
    if (saltar <= 0) return std::make_unique<db::Consulta>(bd, sql);
    return std::make_unique<db::Consulta>(bd, sql + SentenciaSql(" LIMIT -1 OFFSET %1", {SentenciaSql::Parametro(db::Valor(saltar))}));
}

int ContarFilas(const PlanBusqueda& plan) {
    db::BaseDatos& bd = plan.agenda ? *plan.agenda : BaseDatosCompartida();
    db::Consulta q(bd, plan.sqlCuenta);
    return q.Paso() ? static_cast<int>(q.Entero(0)) : 0;
}

std::unique_ptr<db::Consulta> AbrirFila(const PlanBusqueda& plan, std::int64_t clave) {
    return std::make_unique<db::Consulta>(BaseDatosCompartida(), plan.sqlFila, db::Parametros{db::Valor::Largo(clave)});
}

namespace {

// The record numbers in the order of their documents' totals as the list
// shows them (none first), equal ones in the first column's order.
std::vector<std::int64_t> ClavesPorTotal(const PlanBusqueda& plan, db::LecturaAparte& lectura) {
    std::vector<std::pair<std::int64_t, std::int32_t>> filas;
    lectura.Filas(plan.sqlClavesNumeros, {}, [&](const db::FilaAparte& f) {
        filas.emplace_back(f.Entero(0), static_cast<std::int32_t>(f.Entero(1)));
    });
    QHash<std::int32_t, exacto::Decimal> totales;
    CalcularTotalesAparte(*plan.totales, lectura, plan.tipoTotales, plan.sqlNumeros, [&](std::int32_t numero, const TotalesDocumento& t) {
        if (const std::optional<exacto::Decimal> v = TotalMostrado(t)) totales.insert(numero, *v);
    });
    std::vector<std::optional<exacto::Decimal>> valores(filas.size());
    for (std::size_t i = 0; i < filas.size(); ++i)
        if (const auto it = totales.constFind(filas[i].second); it != totales.constEnd()) valores[i] = it.value();
    std::vector<std::size_t> orden(filas.size());
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    const auto menor = [](const std::optional<exacto::Decimal>& a, const std::optional<exacto::Decimal>& b) {
        if (!a) return b.has_value();
        return b && (*a - *b).Negativo();
    };
    const bool descendente = plan.totalDescendente;
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
        return descendente ? menor(valores[b], valores[a]) : menor(valores[a], valores[b]);
    });
    std::vector<std::int64_t> claves;
    claves.reserve(orden.size());
    for (std::size_t i : orden) claves.push_back(filas[i].first);
    return claves;
}

}  // namespace

std::vector<std::int64_t> LeerClaves(const PlanBusqueda& plan, db::LecturaAparte& lectura) {
    RegistrarFuncionesBusqueda(lectura);
    PuntoDeControl(QStringLiteral("claves de la búsqueda"));
    std::vector<std::int64_t> claves = plan.totales ? ClavesPorTotal(plan, lectura) : lectura.Enteros(plan.sqlClaves);
    PuntoDeControl(QStringLiteral("claves leídas"));
    return claves;
}

// --- the keys read apart -------------------------------------------------------------

ClavesAparte::ClavesAparte(const PlanBusqueda& plan, std::function<void()> avisar) : sql_(plan) {
    trabajo_ = std::make_unique<db::TrabajoAparte>(
        BaseDatosCompartida().Name(),
        [this](db::LecturaAparte& lectura) {
            std::vector<std::int64_t> claves = LeerClaves(sql_, lectura);
            const std::lock_guard<std::mutex> l(m_);
            claves_ = std::move(claves);
        },
        [this, avisar = std::move(avisar)] {
            {
                const std::lock_guard<std::mutex> l(m_);
                hecha_ = true;
            }
            listo_.notify_all();
            if (avisar) avisar();
        });
}

ClavesAparte::~ClavesAparte() { trabajo_.reset(); }

bool ClavesAparte::Esperar(int milisegundos) {
    std::unique_lock<std::mutex> l(m_);
    return listo_.wait_for(l, std::chrono::milliseconds(milisegundos), [this] { return hecha_; });
}

const std::vector<std::int64_t>& ClavesAparte::Claves() const {
    trabajo_->Comprobar();
    const std::lock_guard<std::mutex> l(m_);
    return claves_;
}
