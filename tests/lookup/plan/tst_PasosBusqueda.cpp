// The look-up's planner step by step: the fields each table selects, the
// condition each choice makes, the records each table joins, the order each
// sort column gets, and the statements their composition writes, as text.

#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "lookup/modPlanBusqueda.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"


namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

const QString kVentas = QStringLiteral("Cabecera Facturas de Venta");
const QString kCompras = QStringLiteral("Cabecera Facturas de Compra");

// Starting point for the criteria: a table, its two list fields and the mode that takes every
// record; search, range and sort stay at their defaults. Patron, Rango and Orden take criteria by
// value and return a changed copy, so they nest: Orden(Patron(Clientes(), ...), 4, false) filters
// by a pattern and then sorts by the fifth column.
CriteriosBusqueda Tabla(const char* tabla, const char* campo1, const char* campo2) {
    return {.tabla = QString::fromUtf8(tabla), .campo1 = QString::fromUtf8(campo1), .campo2 = QString::fromUtf8(campo2),
            .modo = ModoBusqueda::Todos};
}
CriteriosBusqueda Patron(CriteriosBusqueda c, const char* campo, CondicionBusqueda condicion, const char* texto) {
    c.modo = ModoBusqueda::Patron;
    c.campoBusqueda = QString::fromUtf8(campo);
    c.condicion = condicion;
    c.texto = QString::fromUtf8(texto);
    return c;
}
// The limits are given as text in the form a user sees: "3" and "9" for codes, "01-01-2026" for
// dates. Turning them into bound values is the planner's work, and condiciones_data shows what
// comes out.
CriteriosBusqueda Rango(CriteriosBusqueda c, const char* campo, const char* desde, const char* hasta) {
    c.modo = ModoBusqueda::Rango;
    c.campoRango = QString::fromUtf8(campo);
    c.desde = QString::fromUtf8(desde);
    c.hasta = QString::fromUtf8(hasta);
    return c;
}
// The column is a zero-based position in the list, counting the two fields of the criteria first
// and the table's additional ones after them. For Clientes, 0 is Codigo, 1 is Razon Social and 4
// is Poblacion; for Articulos, 4 is Stock and 5 is PVP 1.
CriteriosBusqueda Orden(CriteriosBusqueda c, int columna, bool descendente) {
    c.columnaOrden = columna;
    c.descendente = descendente;
    return c;
}

// Only the first two columns are named here. The planner adds Domicilio, Telefono 1 and Poblacion
// for this table, and the tests that sort by column 4 rely on that addition and on its order.
CriteriosBusqueda Clientes() { return Tabla("Clientes", "Codigo", "Razon Social"); }
CriteriosBusqueda Articulos() { return Tabla("Articulos", "Referencia", "Descripcion"); }
// Takes a QString because it is called with kVentas and kCompras. The first field being Numero
// matters: it is what makes numeroRelleno true in the selection of these tables, and what ends the
// order with M."Numero" followed by the record number.
CriteriosBusqueda Cabecera(const QString& tabla) { return {.tabla = tabla, .campo1 = "Numero", .campo2 = "Fecha", .modo = ModoBusqueda::Todos}; }

// The condition decides where the wildcard goes in the bound value: EmpiezaPor turns "M" into "M*"
// and Contiene turns "pino" into "*pino*". The wildcard is an asterisk, not SQL's usual percent
// sign.
constexpr auto kEmpieza = CondicionBusqueda::EmpiezaPor;
constexpr auto kContiene = CondicionBusqueda::Contiene;

// Realistic look-ups over every kind of table the planner knows.
QList<std::pair<const char*, CriteriosBusqueda>> Casos() {
    // Joins three choices in one case: the pattern, the exclusion of compound articles, which adds
    // "Compuesto" = 0 after it, and a descending sort on Stock. The exclusion is a literal in the
    // statement, so only one value is bound.
    CriteriosBusqueda sinCompuestos = Orden(Patron(Articulos(), "Descripcion", kContiene, "pino"), 4, true);
    sinCompuestos.noCompuestos = true;
    // The opposite filter, "Compuesto" <> 0, again after the pattern. Sorting by column 2 later
    // orders by the text that brevantilo_tipo_articulo gives for the type rather than by the
    // stored value.
    CriteriosBusqueda soloCompuestos = Patron(Articulos(), "Referencia", kEmpieza, "M");
    soloCompuestos.soloCompuestos = true;
    CriteriosBusqueda primera = Patron(Clientes(), "Razon Social", kContiene, "Zapata");
    primera.sinCondicion = true;
    // Names and order must match kEsperados entry by entry, since composicion_data pairs the two
    // lists by position. A new case needs its expected statements at the same place in that table.
    return {
        {"clientes, todos", Clientes()},
        {"clientes, primer llenado", primera},
        {"clientes, rango de códigos, descendente", Orden(Rango(Clientes(), "Codigo", "3", "9"), 0, true)},
        {"clientes, patrón, por población", Orden(Patron(Clientes(), "Razon Social", kContiene, "madera"), 4, false)},
        {"artículos sin compuestos, por stock", sinCompuestos},
        {"artículos compuestos, por tipo", Orden(soloCompuestos, 2, false)},
        {"artículos, por PVP", Orden(Articulos(), 5, true)},
        {"representantes, por comisión", Orden(Tabla("Representantes", "Codigo", "Nombre"), 2, false)},
        {"formas de pago, por nombre", Orden(Tabla("Formas de Pago", "Codigo", "Numero Pagos"), 2, false)},
        {"obras, por cliente", Orden(Tabla("Obras", "Codigo", "Nombre"), 2, true)},
        {"partes, por obra", Orden(Patron(Tabla("Partes de Trabajo", "Numero Parte", "Fecha"), "Fecha", kContiene, "-01-2026"), 3, false)},
        {"ventas, por número", Cabecera(kVentas)},
        {"ventas, rango de fechas", Rango(Cabecera(kVentas), "Fecha", "01-01-2026", "31-01-2026")},
        {"ventas, cliente unido", Patron(Cabecera(kVentas), "Razon Social Cliente", kContiene, "O'Neil")},
        {"ventas, artículo de las líneas, por cliente", Orden(Patron(Cabecera(kVentas), "Referencia Articulo", kContiene, "PINO"), 2, false)},
        {"ventas, por total", Orden(Cabecera(kVentas), 3, false)},
        {"compras, obra de las líneas", Patron(Cabecera(kCompras), "Codigo Obra", kContiene, "8")},
        {"compras, por fecha", Orden(Patron(Cabecera(kCompras), "Razon Social Proveedor", kContiene, "haya"), 1, true)},
        {"recibos, por cliente", Orden(Tabla("Recibos de Clientes", "Numero Recibo", "Fecha Libramiento"), 2, false)},
        {"recibos, por vencimiento", Orden(Tabla("Recibos de Clientes", "Numero Recibo", "Fecha Libramiento"), 3, true)},
        {"recibos, por importe", Tabla("Recibos de Clientes", "Importe", "Numero Recibo")},
        {"pagos a proveedores, por proveedor", Orden(Tabla("Pagos a Proveedores", "Numero Pago", "Fecha Libramiento"), 2, false)},
        {"ingresos, por importe", Orden(Tabla("Ingresos", "Numero Ingreso", "Fecha"), 2, false)},
        {"gastos, por causante", Orden(Rango(Tabla("Gastos", "Numero Gasto", "Fecha"), "Numero Gasto", "1", "50"), 3, false)},
        {"agenda, búsqueda", Patron(Tabla("Telefonos", "Nombre", "Telefono"), "Nombre", kEmpieza, "pé")},
        {"cajas", Orden(Tabla("Cajas", "Codigo", "Nombre"), 1, false)},
    };
}

// Each case's statements as the planner wrote them before it was cut into its steps.
struct Esperado {
    // Must repeat the name of the case at the same position in Casos; composicion_data compares
    // the two before it adds the row.
    const char* caso;
    // The list's statement: the selected columns, then those of the joined records, then the
    // record number, then condition and order. The order ends in the record number, so rows that
    // tie on the other terms still have one fixed place.
    const char* sql;
    // The same query with each term of the order turned round, tie-breakers included. For "obras,
    // por cliente" the forward order is client descending, code and record number ascending; this
    // one is client ascending, code and record number descending. Turning only the first term
    // would leave ties in the same order in both directions, and the two readings would not mirror
    // each other.
    const char* inverso;
    // Only the record numbers, under the same joins, condition and order as the list, so that
    // position n here is the record shown at position n there. A difference in any of the three
    // would break that match.
    const char* claves;
    // The count carries no order, which would not alter it. When the lines are joined, one header
    // can appear once for each matching line, so the count is taken over a subquery with DISTINCT
    // M.rowid; a plain COUNT(*) would count lines instead of documents.
    const char* cuenta;
    // Reads a single record by its number with the columns of the list. It drops the condition,
    // the order and the join to the lines, and with that join the DISTINCT: "ventas, artículo de
    // las líneas" keeps only the join to Clientes here.
    const char* fila;
    // A dash stands for a flag that is off. "leerTodo - 1", the phone book's case, reads as
    // leerTodo on, ordenarLista off and one bound value; "- - 2" is a range with its two limits.
    const char* lectura;  // leerTodo, ordenarLista and the count of bound values
};
// Entries follow the order of Casos. Two pairs are meant to be equal: the first fill of clients
// matches the list of all clients, since its condition is set aside, and sales by total match
// sales by number, since the total is not a column the query orders by. In the header tables
// M."Numero" is selected twice, as first field and again as an additional column, so the text
// holds it in two places.
const Esperado kEsperados[] = {
    {"clientes, todos",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Clientes" ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Clientes")sql",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" WHERE rowid = ?)sql",
     "- - 0"},
    {"clientes, primer llenado",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Clientes" ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Clientes")sql",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" WHERE rowid = ?)sql",
     "- - 0"},
    {"clientes, rango de códigos, descendente",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" WHERE "Codigo" BETWEEN ? AND ? ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" WHERE "Codigo" BETWEEN ? AND ? ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT rowid FROM "Clientes" WHERE "Codigo" BETWEEN ? AND ? ORDER BY CAST("Codigo" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT COUNT(*) FROM "Clientes" WHERE "Codigo" BETWEEN ? AND ?)sql",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" WHERE rowid = ?)sql",
     "- - 2"},
    {"clientes, patrón, por población",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" WHERE "Razon Social" LIKE ? ORDER BY "Poblacion",CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" WHERE "Razon Social" LIKE ? ORDER BY "Poblacion" DESC,CAST("Codigo" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Clientes" WHERE "Razon Social" LIKE ? ORDER BY "Poblacion",CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Clientes" WHERE "Razon Social" LIKE ?)sql",
     R"sql(SELECT "Codigo","Razon Social","Domicilio","Telefono 1","Poblacion",rowid FROM "Clientes" WHERE rowid = ?)sql",
     "- - 1"},
    {"artículos sin compuestos, por stock",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" WHERE "Descripcion" LIKE ? AND "Compuesto" = 0 ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Stock", 0, 3), '') AS REAL) DESC,"Referencia",rowid)sql",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" WHERE "Descripcion" LIKE ? AND "Compuesto" = 0 ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Stock", 0, 3), '') AS REAL),"Referencia" DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Articulos" WHERE "Descripcion" LIKE ? AND "Compuesto" = 0 ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Stock", 0, 3), '') AS REAL) DESC,"Referencia",rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Articulos" WHERE "Descripcion" LIKE ? AND "Compuesto" = 0)sql",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" WHERE rowid = ?)sql",
     "- - 1"},
    {"artículos compuestos, por tipo",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" WHERE "Referencia" LIKE ? AND "Compuesto" <> 0 ORDER BY brevantilo_tipo_articulo("Tipo Articulo") COLLATE ESPANOL,"Referencia",rowid)sql",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" WHERE "Referencia" LIKE ? AND "Compuesto" <> 0 ORDER BY brevantilo_tipo_articulo("Tipo Articulo") COLLATE ESPANOL DESC,"Referencia" DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Articulos" WHERE "Referencia" LIKE ? AND "Compuesto" <> 0 ORDER BY brevantilo_tipo_articulo("Tipo Articulo") COLLATE ESPANOL,"Referencia",rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Articulos" WHERE "Referencia" LIKE ? AND "Compuesto" <> 0)sql",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" WHERE rowid = ?)sql",
     "- - 1"},
    {"artículos, por PVP",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("PVP 1", 1, -1), '') AS REAL) DESC,"Referencia",rowid)sql",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("PVP 1", 1, -1), '') AS REAL),"Referencia" DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Articulos" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("PVP 1", 1, -1), '') AS REAL) DESC,"Referencia",rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Articulos")sql",
     R"sql(SELECT "Referencia","Descripcion","Tipo Articulo","Ubicacion","Stock","PVP 1",rowid FROM "Articulos" WHERE rowid = ?)sql",
     "- - 0"},
    {"representantes, por comisión",
     R"sql(SELECT "Codigo","Nombre","Comision","Aplicar Comision",rowid FROM "Representantes" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Comision", 1, -2), '') AS REAL),CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT "Codigo","Nombre","Comision","Aplicar Comision",rowid FROM "Representantes" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Comision", 1, -2), '') AS REAL) DESC,CAST("Codigo" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Representantes" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Comision", 1, -2), '') AS REAL),CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Representantes")sql",
     R"sql(SELECT "Codigo","Nombre","Comision","Aplicar Comision",rowid FROM "Representantes" WHERE rowid = ?)sql",
     "- - 0"},
    {"formas de pago, por nombre",
     R"sql(SELECT "Codigo","Numero Pagos","Nombre",rowid FROM "Formas de Pago" ORDER BY "Nombre",CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT "Codigo","Numero Pagos","Nombre",rowid FROM "Formas de Pago" ORDER BY "Nombre" DESC,CAST("Codigo" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Formas de Pago" ORDER BY "Nombre",CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Formas de Pago")sql",
     R"sql(SELECT "Codigo","Numero Pagos","Nombre",rowid FROM "Formas de Pago" WHERE rowid = ?)sql",
     "- - 0"},
    {"obras, por cliente",
     R"sql(SELECT M."Codigo",M."Nombre",M."Cliente",J0."Razon Social",J0.rowid,M.rowid FROM ("Obras" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL DESC,CAST(M."Codigo" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT M."Codigo",M."Nombre",M."Cliente",J0."Razon Social",J0.rowid,M.rowid FROM ("Obras" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL,CAST(M."Codigo" AS TEXT) COLLATE ESPANOL DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Obras" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL DESC,CAST(M."Codigo" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Obras" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo"))sql",
     R"sql(SELECT M."Codigo",M."Nombre",M."Cliente",J0."Razon Social",J0.rowid,M.rowid FROM ("Obras" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 0"},
    {"partes, por obra",
     R"sql(SELECT M."Numero Parte",M."Fecha",M."Empleado",M."Obra",J0."Nombre",J0.rowid,J1."Nombre",J1.rowid,M.rowid FROM (("Partes de Trabajo" AS M LEFT JOIN "Empleados" AS J0 ON M."Empleado" = J0."Codigo") LEFT JOIN "Obras" AS J1 ON M."Obra" = J1."Codigo") WHERE strftime('%d-%m-%Y', "M"."Fecha") LIKE ? ORDER BY brevantilo_codigo_nombre(3, M."Obra", J1."Nombre", J1.rowid IS NOT NULL) COLLATE ESPANOL,CAST(M."Numero Parte" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT M."Numero Parte",M."Fecha",M."Empleado",M."Obra",J0."Nombre",J0.rowid,J1."Nombre",J1.rowid,M.rowid FROM (("Partes de Trabajo" AS M LEFT JOIN "Empleados" AS J0 ON M."Empleado" = J0."Codigo") LEFT JOIN "Obras" AS J1 ON M."Obra" = J1."Codigo") WHERE strftime('%d-%m-%Y', "M"."Fecha") LIKE ? ORDER BY brevantilo_codigo_nombre(3, M."Obra", J1."Nombre", J1.rowid IS NOT NULL) COLLATE ESPANOL DESC,CAST(M."Numero Parte" AS TEXT) COLLATE ESPANOL DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM (("Partes de Trabajo" AS M LEFT JOIN "Empleados" AS J0 ON M."Empleado" = J0."Codigo") LEFT JOIN "Obras" AS J1 ON M."Obra" = J1."Codigo") WHERE strftime('%d-%m-%Y', "M"."Fecha") LIKE ? ORDER BY brevantilo_codigo_nombre(3, M."Obra", J1."Nombre", J1.rowid IS NOT NULL) COLLATE ESPANOL,CAST(M."Numero Parte" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM (("Partes de Trabajo" AS M LEFT JOIN "Empleados" AS J0 ON M."Empleado" = J0."Codigo") LEFT JOIN "Obras" AS J1 ON M."Obra" = J1."Codigo") WHERE strftime('%d-%m-%Y', "M"."Fecha") LIKE ?)sql",
     R"sql(SELECT M."Numero Parte",M."Fecha",M."Empleado",M."Obra",J0."Nombre",J0.rowid,J1."Nombre",J1.rowid,M.rowid FROM (("Partes de Trabajo" AS M LEFT JOIN "Empleados" AS J0 ON M."Empleado" = J0."Codigo") LEFT JOIN "Obras" AS J1 ON M."Obra" = J1."Codigo") WHERE M.rowid = ?)sql",
     "- - 1"},
    {"ventas, por número",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY M."Numero" DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo"))sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 0"},
    {"ventas, rango de fechas",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE "M"."Fecha" >= ? AND "M"."Fecha" < ? ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE "M"."Fecha" >= ? AND "M"."Fecha" < ? ORDER BY M."Numero" DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE "M"."Fecha" >= ? AND "M"."Fecha" < ? ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE "M"."Fecha" >= ? AND "M"."Fecha" < ?)sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 2"},
    {"ventas, cliente unido",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE "J0"."Razon Social" LIKE ? ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE "J0"."Razon Social" LIKE ? ORDER BY M."Numero" DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE "J0"."Razon Social" LIKE ? ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE "J0"."Razon Social" LIKE ?)sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 1"},
    {"ventas, artículo de las líneas, por cliente",
     R"sql(SELECT DISTINCT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") LEFT JOIN "Lineas Facturas de Venta" AS L ON M."Numero" = L."Numero" WHERE "L"."Articulo" LIKE ? ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL,M."Numero",M.rowid)sql",
     R"sql(SELECT DISTINCT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") LEFT JOIN "Lineas Facturas de Venta" AS L ON M."Numero" = L."Numero" WHERE "L"."Articulo" LIKE ? ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL DESC,M."Numero" DESC,M.rowid DESC)sql",
     R"sql(SELECT DISTINCT M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") LEFT JOIN "Lineas Facturas de Venta" AS L ON M."Numero" = L."Numero" WHERE "L"."Articulo" LIKE ? ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL,M."Numero",M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM (SELECT DISTINCT M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") LEFT JOIN "Lineas Facturas de Venta" AS L ON M."Numero" = L."Numero" WHERE "L"."Articulo" LIKE ?))sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 1"},
    {"ventas, por total",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY M."Numero" DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo"))sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Cliente",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 0"},
    {"compras, obra de las líneas",
     R"sql(SELECT DISTINCT M."Numero",M."Fecha",M."Proveedor",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") LEFT JOIN "Lineas Facturas de Compra" AS L ON M."Numero" = L."Numero" WHERE "L"."Obra" LIKE ? ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT DISTINCT M."Numero",M."Fecha",M."Proveedor",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") LEFT JOIN "Lineas Facturas de Compra" AS L ON M."Numero" = L."Numero" WHERE "L"."Obra" LIKE ? ORDER BY M."Numero" DESC,M.rowid DESC)sql",
     R"sql(SELECT DISTINCT M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") LEFT JOIN "Lineas Facturas de Compra" AS L ON M."Numero" = L."Numero" WHERE "L"."Obra" LIKE ? ORDER BY M."Numero",M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM (SELECT DISTINCT M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") LEFT JOIN "Lineas Facturas de Compra" AS L ON M."Numero" = L."Numero" WHERE "L"."Obra" LIKE ?))sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Proveedor",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 1"},
    {"compras, por fecha",
     R"sql(SELECT M."Numero",M."Fecha",M."Proveedor",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") WHERE "J0"."Razon Social" LIKE ? ORDER BY date(M."Fecha") DESC,M."Numero",M.rowid)sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Proveedor",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") WHERE "J0"."Razon Social" LIKE ? ORDER BY date(M."Fecha"),M."Numero" DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") WHERE "J0"."Razon Social" LIKE ? ORDER BY date(M."Fecha") DESC,M."Numero",M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") WHERE "J0"."Razon Social" LIKE ?)sql",
     R"sql(SELECT M."Numero",M."Fecha",M."Proveedor",M."Numero",J0."Razon Social",J0.rowid,M.rowid FROM ("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 1"},
    {"recibos, por cliente",
     R"sql(SELECT M."Numero Recibo",M."Fecha Libramiento",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL,CAST(M."Numero Recibo" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT M."Numero Recibo",M."Fecha Libramiento",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL DESC,CAST(M."Numero Recibo" AS TEXT) COLLATE ESPANOL DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL,CAST(M."Numero Recibo" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo"))sql",
     R"sql(SELECT M."Numero Recibo",M."Fecha Libramiento",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 0"},
    {"recibos, por vencimiento",
     R"sql(SELECT M."Numero Recibo",M."Fecha Libramiento",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY date(M."Vencimiento") DESC,CAST(M."Numero Recibo" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT M."Numero Recibo",M."Fecha Libramiento",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY date(M."Vencimiento"),CAST(M."Numero Recibo" AS TEXT) COLLATE ESPANOL DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY date(M."Vencimiento") DESC,CAST(M."Numero Recibo" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo"))sql",
     R"sql(SELECT M."Numero Recibo",M."Fecha Libramiento",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 0"},
    {"recibos, por importe",
     R"sql(SELECT M."Importe",M."Numero Recibo",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY CAST(NULLIF(brevantilo_numero_mostrado(M."Importe", 1, -2), '') AS REAL),M.rowid)sql",
     R"sql(SELECT M."Importe",M."Numero Recibo",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY CAST(NULLIF(brevantilo_numero_mostrado(M."Importe", 1, -2), '') AS REAL) DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") ORDER BY CAST(NULLIF(brevantilo_numero_mostrado(M."Importe", 1, -2), '') AS REAL),M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo"))sql",
     R"sql(SELECT M."Importe",M."Numero Recibo",M."Cliente",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Recibos de Clientes" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 0"},
    {"pagos a proveedores, por proveedor",
     R"sql(SELECT M."Numero Pago",M."Fecha Libramiento",M."Proveedor",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Pagos a Proveedores" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(1, M."Proveedor", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL,CAST(M."Numero Pago" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT M."Numero Pago",M."Fecha Libramiento",M."Proveedor",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Pagos a Proveedores" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(1, M."Proveedor", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL DESC,CAST(M."Numero Pago" AS TEXT) COLLATE ESPANOL DESC,M.rowid DESC)sql",
     R"sql(SELECT M.rowid FROM ("Pagos a Proveedores" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") ORDER BY brevantilo_codigo_nombre(1, M."Proveedor", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL,CAST(M."Numero Pago" AS TEXT) COLLATE ESPANOL,M.rowid)sql",
     R"sql(SELECT COUNT(*) FROM ("Pagos a Proveedores" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo"))sql",
     R"sql(SELECT M."Numero Pago",M."Fecha Libramiento",M."Proveedor",M."Vencimiento",J0."Razon Social",J0.rowid,M.rowid FROM ("Pagos a Proveedores" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") WHERE M.rowid = ?)sql",
     "- - 0"},
    {"ingresos, por importe",
     R"sql(SELECT "Numero Ingreso","Fecha","Importe","Causante","Moneda",rowid FROM "Ingresos" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Importe", 1, "Moneda"), '') AS REAL),CAST("Numero Ingreso" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT "Numero Ingreso","Fecha","Importe","Causante","Moneda",rowid FROM "Ingresos" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Importe", 1, "Moneda"), '') AS REAL) DESC,CAST("Numero Ingreso" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Ingresos" ORDER BY CAST(NULLIF(brevantilo_numero_mostrado("Importe", 1, "Moneda"), '') AS REAL),CAST("Numero Ingreso" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Ingresos")sql",
     R"sql(SELECT "Numero Ingreso","Fecha","Importe","Causante","Moneda",rowid FROM "Ingresos" WHERE rowid = ?)sql",
     "- - 0"},
    {"gastos, por causante",
     R"sql(SELECT "Numero Gasto","Fecha","Importe","Causante","Moneda",rowid FROM "Gastos" WHERE "Numero Gasto" BETWEEN ? AND ? ORDER BY "Causante",CAST("Numero Gasto" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT "Numero Gasto","Fecha","Importe","Causante","Moneda",rowid FROM "Gastos" WHERE "Numero Gasto" BETWEEN ? AND ? ORDER BY "Causante" DESC,CAST("Numero Gasto" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Gastos" WHERE "Numero Gasto" BETWEEN ? AND ? ORDER BY "Causante",CAST("Numero Gasto" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Gastos" WHERE "Numero Gasto" BETWEEN ? AND ?)sql",
     R"sql(SELECT "Numero Gasto","Fecha","Importe","Causante","Moneda",rowid FROM "Gastos" WHERE rowid = ?)sql",
     "- - 2"},
    {"agenda, búsqueda",
     R"sql(SELECT "Nombre","Telefono","Correo","Letra",rowid FROM "Telefonos" WHERE "Nombre" LIKE ? ORDER BY "Nombre",rowid)sql",
     R"sql(SELECT "Nombre","Telefono","Correo","Letra",rowid FROM "Telefonos" WHERE "Nombre" LIKE ? ORDER BY "Nombre" DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Telefonos" WHERE "Nombre" LIKE ? ORDER BY "Nombre",rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Telefonos" WHERE "Nombre" LIKE ?)sql",
     R"sql(SELECT "Nombre","Telefono","Correo","Letra",rowid FROM "Telefonos" WHERE rowid = ?)sql",
     "leerTodo - 1"},
    {"cajas",
     R"sql(SELECT "Codigo","Nombre",rowid FROM "Cajas" ORDER BY "Nombre",CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT "Codigo","Nombre",rowid FROM "Cajas" ORDER BY "Nombre" DESC,CAST("Codigo" AS TEXT) COLLATE ESPANOL DESC,rowid DESC)sql",
     R"sql(SELECT rowid FROM "Cajas" ORDER BY "Nombre",CAST("Codigo" AS TEXT) COLLATE ESPANOL,rowid)sql",
     R"sql(SELECT COUNT(*) FROM "Cajas")sql",
     R"sql(SELECT "Codigo","Nombre",rowid FROM "Cajas" WHERE rowid = ?)sql",
     "- - 0"},
};

}  // namespace

// The slots share one company and one phone book, created once and left without records: the tests
// compare the text of the statements, and composicion runs them over empty tables. Each step of
// the planner has its own pair of slots, which call that step directly with the result of the
// earlier ones; composicion goes through PlanificarBusqueda and so covers them together.
class PruebaPasosBusqueda : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

private slots:
    // The statements depend on the tables' definitions alone.
    void initTestCase() {
        // The public variables are cleared before anything is set up, as gRutaEmpresa is assigned
        // just below and must keep its value while the tests run.
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        // The path has to be in place before the first use of BaseDatosCompartida, which the slots
        // call without saying which company they mean.
        gRutaEmpresa = pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        // The phone book lives in a database of its own, outside the company's. The cases over
        // Telefonos need it, because their plan opens it instead of using the shared one.
        catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
    }
    // Qt calls this after each data row, not once per slot, so whatever the check finds is
    // reported against the row that has just run.
    void cleanup() { COMPROBAR_MENSAJES(*entorno); }
    void cleanupTestCase() {
        // The shared database is closed while the environment still exists, and the environment
        // goes last. It is released here by hand so that it doesn't wait for the destruction of
        // the test object.
        CerrarBaseDatosCompartida();
        entorno.reset();
    }

    // The fields each table selects, as the query names them.
    void seleccion_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        // Empty when the table is read alone and "M" when other records are joined to it. With the
        // alias, each column has to be qualified, as names such as Codigo exist on both sides of a
        // join.
        QTest::addColumn<QString>("alias");
        // The columns joined with a bar, so that one string checks their number, order and quoting
        // together.
        QTest::addColumn<QString>("columnas");
        // True when the number was added to fill a column, not because the criteria asked for it
        // in that place. The two header rows below tell the cases apart.
        QTest::addColumn<bool>("numeroRelleno");
        // How the record number is written for this table: it takes the alias when there is one,
        // since each of the joined tables has a rowid.
        QTest::addColumn<QString>("fila");
        QTest::newRow("clientes") << Clientes() << "" << R"("Codigo"|"Razon Social"|"Domicilio"|"Telefono 1"|"Poblacion")" << false
                                  << "rowid";
        // A table with no additional fields gets just the two that the criteria name, and no
        // alias.
        QTest::newRow("otra tabla: sus dos campos") << Tabla("Cajas", "Codigo", "Nombre") << "" << R"("Codigo"|"Nombre")" << false
                                                    << "rowid";
        // The client's code brings in a join, and that alone puts the alias on the columns, the
        // table's own fields included.
        QTest::newRow("obras: con su cliente unido") << Tabla("Obras", "Codigo", "Nombre") << "M" << R"(M."Codigo"|M."Nombre"|M."Cliente")"
                                                     << false << "M.rowid";
        // Numero is the first field and comes back as the fourth column, and the flag is on.
        // Compare the next row, whose columns also end in Numero.
        QTest::newRow("ventas: cliente y número") << Cabecera(kVentas) << "M" << R"(M."Numero"|M."Fecha"|M."Cliente"|M."Numero")"
                                                  << true << "M.rowid";
        // Here the first field is the date and Numero is the second. The fourth column is still
        // Numero, but the flag is off: it depends on the field that leads the list, not on the
        // column being there. The mode is left out because the selection doesn't look at it.
        QTest::newRow("compras por fecha: sin relleno") << CriteriosBusqueda{.tabla = kCompras, .campo1 = "Fecha", .campo2 = "Numero"}
                                                        << "M" << R"(M."Fecha"|M."Numero"|M."Proveedor"|M."Numero")" << false
                                                        << "M.rowid";
    }
    void seleccion() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(QString, alias);
        QFETCH(QString, columnas);
        QFETCH(bool, numeroRelleno);
        QFETCH(QString, fila);
        // The selection needs the database as well as the criteria, as the type of each column
        // comes from the tables.
        const SeleccionPlan s = SeleccionBusqueda(criterios, BaseDatosCompartida());
        QCOMPARE(s.alias, alias);
        QCOMPARE(db::SentenciaSql::Unir(s.columnas, "|").Texto(), columnas);
        // The types run parallel to the columns, one for each, so a column added without its type
        // would shift the reading of those after it. The cast is there because the two containers
        // count with different integer types and QCOMPARE wants the same on both sides.
        QCOMPARE(s.tipos.size(), static_cast<std::size_t>(s.columnas.size()));
        // The additional fields leave out the two from the criteria. For clients there are five
        // columns and three additional fields; for Cajas, two columns and none.
        QCOMPARE(static_cast<std::size_t>(s.adicionales.size() + 2), s.columnas.size());
        QCOMPARE(s.numeroRelleno, numeroRelleno);
        QCOMPARE(s.fila.Texto(), fila);
    }

    // The condition each choice makes, its values, and whether it reads the lines.
    void condiciones_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        QTest::addColumn<QString>("sql");
        // The values in the order of their question marks, written as text: dates in ISO form and
        // the rest as they are bound.
        QTest::addColumn<QStringList>("valores");
        // Here this is a result: the condition reports that it needs the document's lines. In
        // uniones_data the column of the same name is the input that asks for them.
        QTest::addColumn<bool>("lineas");
        // The mode stays on pattern, with field and text filled in, so the empty condition
        // expected below can only come from sinCondicion.
        CriteriosBusqueda primera = Patron(Clientes(), "Razon Social", kContiene, "Zapata");
        primera.sinCondicion = true;
        CriteriosBusqueda sinCompuestos = Patron(Articulos(), "Descripcion", kContiene, "pino");
        sinCompuestos.noCompuestos = true;
        CriteriosBusqueda soloCompuestos = Patron(Articulos(), "Referencia", kEmpieza, "M");
        soloCompuestos.soloCompuestos = true;
        CriteriosBusqueda todosSinCompuestos = Articulos();
        todosSinCompuestos.noCompuestos = true;
        // Built as a pattern and then switched back, which leaves the field and text of the search
        // in place. They must have no effect, as happens when a user fills in the search and then
        // chooses to see everything.
        CriteriosBusqueda todos = Patron(Clientes(), "Razon Social", kContiene, "x");
        todos.modo = ModoBusqueda::Todos;
        QTest::newRow("todos no mira la búsqueda") << todos << "" << QStringList{} << false;
        QTest::newRow("primer llenado") << primera << "" << QStringList{} << false;
        // A numeric field uses BETWEEN, so both limits are included. The two values are bound
        // separately, first the lower one.
        QTest::newRow("rango numérico") << Rango(Clientes(), "Codigo", "3", "9") << R"("Codigo" BETWEEN ? AND ?)" << QStringList{"3", "9"}
                                        << false;
        // The upper limit moves to the start of the next day and is compared with "less than":
        // 31-01-2026 becomes < 2026-02-01. A record stored on the 31st at any hour is still
        // inside, while "up to 2026-01-31" would lose those with a time after midnight.
        QTest::newRow("rango de fechas, días enteros")
            << Rango(Cabecera(kVentas), "Fecha", "01-01-2026", "31-01-2026") << R"("M"."Fecha" >= ? AND "M"."Fecha" < ?)"
            << QStringList{"2026-01-01", "2026-02-01"} << false;
        // The phone book takes the range mode with limits and still filters nothing. The row keeps
        // that as a rule of its own, since for another table the same criteria would make a
        // condition.
        QTest::newRow("agenda: el rango no filtra") << Rango(Tabla("Telefonos", "Nombre", "Telefono"), "Letra", "A", "B") << ""
                                                    << QStringList{} << false;
        // The pattern comes first and the exclusion follows it with AND. The exclusion needs no
        // bound value, so there is one question mark and one value.
        QTest::newRow("patrón sin compuestos") << sinCompuestos << R"("Descripcion" LIKE ? AND "Compuesto" = 0)" << QStringList{"*pino*"}
                                               << false;
        // "Begins with" leaves the start without a wildcard, so "M" is bound as "M*" and an
        // article with the letter further on doesn't match.
        QTest::newRow("patrón solo compuestos") << soloCompuestos << R"("Referencia" LIKE ? AND "Compuesto" <> 0)" << QStringList{"M*"}
                                                << false;
        QTest::newRow("sin compuestos no mira todos") << todosSinCompuestos << "" << QStringList{} << false;
        // The search runs on the date as the list shows it, day first, not as it is stored. That
        // is why "-01-2026" finds the days of January 2026; against a text such as 2026-01-15 it
        // would find none.
        QTest::newRow("fecha como se muestra") << Patron(Tabla("Partes de Trabajo", "Numero Parte", "Fecha"), "Fecha", kContiene, "-01-2026")
                                               << R"(strftime('%d-%m-%Y', "M"."Fecha") LIKE ?)" << QStringList{"*-01-2026*"} << false;
        // The name belongs to the joined client, so the field resolves to J0 and not to the
        // header. The apostrophe travels in the bound value and needs no doubling; written into
        // the statement it would end the string.
        QTest::newRow("cliente unido") << Patron(Cabecera(kVentas), "Razon Social Cliente", kContiene, "O'Neil")
                                       << R"("J0"."Razon Social" LIKE ?)" << QStringList{"*O'Neil*"} << false;
        // Without the word Cliente at the end, the same name means the header's own column and
        // stays on M. Headers keep a name of their own, which may differ from the one the client
        // has now.
        QTest::newRow("nombre guardado en la cabecera") << Patron(Cabecera(kVentas), "Razon Social", kContiene, "x")
                                                        << R"("M"."Razon Social" LIKE ?)" << QStringList{"*x*"} << false;
        // The field shown in the criteria and the column of the lines have different names:
        // "Referencia Articulo" reads L."Articulo". Such a field turns lineas on, and the join
        // with the lines follows from it.
        QTest::newRow("artículo de las líneas") << Patron(Cabecera(kVentas), "Referencia Articulo", kContiene, "PINO")
                                                << R"("L"."Articulo" LIKE ?)" << QStringList{"*PINO*"} << true;
        // "Descripcion Articulo" becomes L."Descripcion". It uses the purchase header and "begins
        // with", so the lines' fields are covered for both kinds of document and both conditions.
        QTest::newRow("descripción de las líneas") << Patron(Cabecera(kCompras), "Descripcion Articulo", kEmpieza, "pino")
                                                   << R"("L"."Descripcion" LIKE ?)" << QStringList{"pino*"} << true;
        // "Codigo Obra" becomes L."Obra". The number is searched as text with a wildcard at each
        // end, so 8 also finds 18 and 80.
        QTest::newRow("obra de las líneas de compra") << Patron(Cabecera(kCompras), "Codigo Obra", kContiene, "8")
                                                      << R"("L"."Obra" LIKE ?)" << QStringList{"*8*"} << true;
    }
    void condiciones() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(QString, sql);
        QFETCH(QStringList, valores);
        QFETCH(bool, lineas);
        // The phone book's plan holds its own database.
        const PlanBusqueda plan = PlanificarBusqueda(criterios);
        // For the phone book this refers to a database owned by the plan. The plan is a local that
        // lives to the end of the function and so outlasts the reference; taking it from a
        // temporary would leave the reference dangling.
        db::BaseDatos& bd = plan.agenda ? *plan.agenda : BaseDatosCompartida();
        // The plan above serves only to find the right database. The condition checked here is
        // made again, straight from the step, so a fault in the composition can't hide one in it
        // or be taken for one.
        const CondicionPlan r = CondicionesBusqueda(criterios, SeleccionBusqueda(criterios, bd), bd);
        // The text and the values are compared apart: first the statement with its marks, then
        // what goes into them.
        QCOMPARE(r.condicion.Sql(), sql);
        QStringList v;
        for (const db::Valor& x : r.condicion.Valores())
            v << (x.Tipo() == db::TipoValor::Fecha ? x.Fecha().toString(Qt::ISODate) : x.Texto());
        // The order of the list counts. Exchanged limits in a range would leave the same text and
        // the same number of marks, and only this comparison would notice.
        QCOMPARE(v, valores);
        QCOMPARE(r.lineas, lineas);
    }

    // The records each table joins, with the lines only where asked for.
    void uniones_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        // What the caller asks for, not what it gets: the second row asks for lines on a table
        // that has none.
        QTest::addColumn<bool>("lineas");
        // The source of the list, its keys and its count, with the lines when they apply.
        QTest::addColumn<QString>("from");
        // The source for reading one record. It leaves the lines out even when the list has them,
        // because joining them could give the same record several times.
        QTest::addColumn<QString>("fromFila");
        // The columns each join adds: the name from the joined record and its rowid. The rowid
        // shows whether the join found anything, which the name alone can't tell, as it may be
        // Null in a record that exists.
        QTest::addColumn<QString>("columnas");
        // The expressions for the code-and-name text of each join, one for each joined table and
        // in the same order. OrdenBusqueda uses them to sort by a joined name.
        QTest::addColumn<QString>("textos");
        QTest::newRow("sin uniones") << Clientes() << false << R"("Clientes")" << R"("Clientes")" << "" << "";
        // Asking for the lines has no effect on a table that isn't a document header: source and
        // columns are the same as in the row above.
        QTest::newRow("sin líneas fuera de las cabeceras") << Clientes() << true << R"("Clientes")" << R"("Clientes")" << "" << "";
        const QString obras = R"(("Obras" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo"))";
        // J0.rowid IS NOT NULL passes to the function whether the client was found, so a code
        // without a record can be told from a client with no name. The left join keeps the work in
        // the list in either case.
        QTest::newRow("una unión") << Tabla("Obras", "Codigo", "Nombre") << false << obras << obras << R"(J0."Razon Social"|J0.rowid)"
                                   << R"(brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL))";
        // Each new join wraps the one before it in parentheses, and the aliases count up from J0
        // in the order of the joins. Both conditions start from M, so the second doesn't depend on
        // what the first found.
        const QString partes = R"((("Partes de Trabajo" AS M LEFT JOIN "Empleados" AS J0 ON M."Empleado" = J0."Codigo") LEFT JOIN "Obras" AS J1 ON M."Obra" = J1."Codigo"))";
        // The first argument of the function goes with the joined table: in these rows 0 appears
        // with Clientes, 1 with Proveedores, 2 with Empleados and 3 with Obras. Employee and work
        // share the column name "Nombre", so the alias is what keeps them apart.
        QTest::newRow("dos uniones, una dentro de otra")
            << Tabla("Partes de Trabajo", "Numero Parte", "Fecha") << false << partes << partes
            << R"(J0."Nombre"|J0.rowid|J1."Nombre"|J1.rowid)"
            << R"(brevantilo_codigo_nombre(2, M."Empleado", J0."Nombre", J0.rowid IS NOT NULL)|brevantilo_codigo_nombre(3, M."Obra", J1."Nombre", J1.rowid IS NOT NULL))";
        const QString ventas = R"(("Cabecera Facturas de Venta" AS M LEFT JOIN "Clientes" AS J0 ON M."Cliente" = J0."Codigo"))";
        const QString cliente = R"(brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL))";
        QTest::newRow("cabecera sin líneas") << Cabecera(kVentas) << false << ventas << ventas << R"(J0."Razon Social"|J0.rowid)" << cliente;
        // The lines are added after the parenthesis that holds the client's join and are tied to
        // the header by Numero. The source for one record stays the same as without lines, and so
        // do the added columns: the lines serve the condition and give nothing to the list.
        QTest::newRow("cabecera con sus líneas")
            << Cabecera(kVentas) << true << ventas + R"( LEFT JOIN "Lineas Facturas de Venta" AS L ON M."Numero" = L."Numero")" << ventas
            << R"(J0."Razon Social"|J0.rowid)" << cliente;
        // The same shape with suppliers in place of clients and the purchase lines table, which
        // checks that the lines chosen belong to the header's own kind of document.
        QTest::newRow("compras con sus líneas")
            << Cabecera(kCompras) << true
            << R"(("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo") LEFT JOIN "Lineas Facturas de Compra" AS L ON M."Numero" = L."Numero")"
            << R"(("Cabecera Facturas de Compra" AS M LEFT JOIN "Proveedores" AS J0 ON M."Proveedor" = J0."Codigo"))"
            << R"(J0."Razon Social"|J0.rowid)"
            << R"(brevantilo_codigo_nombre(1, M."Proveedor", J0."Razon Social", J0.rowid IS NOT NULL))";
    }
    void uniones() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(bool, lineas);
        QFETCH(QString, from);
        QFETCH(QString, fromFila);
        QFETCH(QString, columnas);
        QFETCH(QString, textos);
        db::BaseDatos& bd = BaseDatosCompartida();
        // The selection goes in because the joins start from its fields and alias. Both steps get
        // the same database and criteria; a selection made from other criteria would describe
        // other columns.
        const UnionesPlan u = UnionesBusqueda(criterios, SeleccionBusqueda(criterios, bd), lineas, bd);
        QCOMPARE(u.from.Texto(), from);
        QCOMPARE(u.fromFila.Texto(), fromFila);
        QCOMPARE(db::SentenciaSql::Unir(u.columnas, "|").Texto(), columnas);
        // As in the selection, each added column needs its type at the same position.
        QCOMPARE(u.tipos.size(), static_cast<std::size_t>(u.columnas.size()));
        QCOMPARE(db::SentenciaSql::Unir(u.textos, "|").Texto(), textos);
    }

    // The order each sort column gets, forwards and backwards.
    void orden_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        // The terms of the forward order, joined with commas as they appear after ORDER BY.
        QTest::addColumn<QString>("terminos");
        // The same terms with each direction changed. Going backwards needs all of them changed,
        // down to the record number.
        QTest::addColumn<QString>("inversos");
        // Whether the query itself gives the order asked for. It is false for the total, where the
        // terms hold a fallback order.
        QTest::addColumn<bool>("enConsulta");
        // Whether the terms call one of the program's own brevantilo_ functions. CAST, date and
        // the ESPANOL collation don't count: the rows that use nothing else expect false.
        QTest::addColumn<bool>("funciones");
        // Codes are compared as text under the Spanish collation, whatever type the column has. As
        // a consequence 10 comes before 9, as text does.
        const QString codigo = R"(CAST("Codigo" AS TEXT) COLLATE ESPANOL)";
        // With no sort chosen the first column leads, ascending. The code is its own main term, so
        // only the record number is left to break ties.
        QTest::newRow("el código") << Clientes() << codigo + ",rowid" << codigo + " DESC,rowid DESC" << true << false;
        // The two lists of the row above change places. When the code leads, the record number
        // turns with it, unlike the rows where the code is only a tie-breaker.
        QTest::newRow("el código, descendente") << Orden(Clientes(), 0, true) << codigo + " DESC,rowid DESC" << codigo + ",rowid"
                                                << true << false;
        // Descending applies to the chosen column alone: code and record number stay ascending in
        // the forward order. The backward order then has the name ascending and the other two
        // descending.
        QTest::newRow("la descripción") << Orden(Clientes(), 1, true) << R"("Razon Social" DESC,)" + codigo + ",rowid"
                                        << R"("Razon Social",)" + codigo + " DESC,rowid DESC" << true << false;
        // Text columns go in as they are, with no function or explicit collation in the term. The
        // code and the record number still follow.
        QTest::newRow("un campo como está") << Orden(Clientes(), 4, false) << R"("Poblacion",)" + codigo + ",rowid"
                                            << R"("Poblacion" DESC,)" + codigo + " DESC,rowid DESC" << true << false;
        // The number is ordered by what the list shows. The function returns text, NULLIF turns an
        // empty one into Null so that it doesn't count as 0, and the cast to REAL gives numeric
        // order; as text, "10" would come before "9".
        const QString comision = R"(CAST(NULLIF(brevantilo_numero_mostrado("Comision", 1, -2), '') AS REAL))";
        QTest::newRow("un número que la lista formatea, con todas sus cifras")
            << Orden(Tabla("Representantes", "Codigo", "Nombre"), 2, false) << comision + "," + codigo + ",rowid"
            << comision + " DESC," + codigo + " DESC,rowid DESC" << true << true;
        const QString stock = R"(CAST(NULLIF(brevantilo_numero_mostrado("Stock", 0, 3), '') AS REAL))";
        // For articles the tie-breaker is plain "Referencia", without the cast and collation that
        // the codes get. The arguments after the field also differ from those of an amount: 0 and
        // 3 here, 1 and -2 for the commission.
        QTest::newRow("un número como se muestra") << Orden(Articulos(), 4, true) << stock + R"( DESC,"Referencia",rowid)"
                                                   << stock + R"(,"Referencia" DESC,rowid DESC)" << true << true;
        // Ordering uses the composed text of the join, the same expression that uniones_data
        // expects in textos, with the collation added. Two works of one client give equal texts
        // and go on to the code.
        const QString cliente = R"(brevantilo_codigo_nombre(0, M."Cliente", J0."Razon Social", J0.rowid IS NOT NULL) COLLATE ESPANOL)";
        const QString obra = R"(CAST(M."Codigo" AS TEXT) COLLATE ESPANOL)";
        QTest::newRow("un nombre unido") << Orden(Tabla("Obras", "Codigo", "Nombre"), 2, true) << cliente + " DESC," + obra + ",M.rowid"
                                         << cliente + "," + obra + " DESC,M.rowid DESC" << true << true;
        // date() drops the time of day, so documents of the same day tie and are ordered by
        // number; with the full value, a stored hour that the list doesn't show would decide. The
        // header's number goes in without a cast and so keeps its numeric order.
        QTest::newRow("una fecha por su día") << Orden(Cabecera(kCompras), 1, true) << R"(date(M."Fecha") DESC,M."Numero",M.rowid)"
                                              << R"(date(M."Fecha"),M."Numero" DESC,M.rowid DESC)" << true << false;
        // The total isn't among the selected columns, so no term is made for it. The order falls
        // back on number and record number, and enConsulta tells the caller that this is not the
        // order it asked for.
        QTest::newRow("el total: la lista") << Orden(Cabecera(kVentas), 3, false) << R"(M."Numero",M.rowid)"
                                            << R"(M."Numero" DESC,M.rowid DESC)" << false << false;
        const QString importe = R"(CAST(NULLIF(brevantilo_numero_mostrado(M."Importe", 1, -2), '') AS REAL))";
        // The amount is the first field, so it takes the place the code usually has, and no code
        // follows as tie-breaker: equal amounts go straight to the record number. The term is the
        // formatted-number one and not the text cast used for codes.
        QTest::newRow("un importe primero, por el valor mostrado") << Tabla("Recibos de Clientes", "Importe", "Numero Recibo")
                                                                   << importe + ",M.rowid" << importe + " DESC,M.rowid DESC" << true << true;
    }
    void orden() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(QString, terminos);
        QFETCH(QString, inversos);
        QFETCH(bool, enConsulta);
        QFETCH(bool, funciones);
        db::BaseDatos& bd = BaseDatosCompartida();
        const SeleccionPlan s = SeleccionBusqueda(criterios, bd);
        // The joins are made without lines, since the order uses only the selection and the joined
        // names. The order step comes last because it needs the alias of the first and the texts
        // of the second.
        const OrdenPlan o = OrdenBusqueda(criterios, s, UnionesBusqueda(criterios, s, false, bd));
        QCOMPARE(db::SentenciaSql::Unir(o.terminos, ",").Texto(), terminos);
        // Compared in full instead of being derived from the forward terms, so a direction left
        // unchanged in a tie-breaker shows up.
        QCOMPARE(db::SentenciaSql::Unir(o.inversos, ",").Texto(), inversos);
        QCOMPARE(o.enConsulta, enConsulta);
        QCOMPARE(o.funciones, funciones);
    }

    // The composition writes the statements the planner wrote before it was
    // cut into its steps, byte for byte.
    void composicion_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        // The index into kEsperados. The expected texts stay in that array and the row carries
        // only their place in it.
        QTest::addColumn<int>("caso");
        const QList<std::pair<const char*, CriteriosBusqueda>> casos = Casos();
        // A case without expected statements, or the reverse, stops here, before the loop could
        // index past the end of the array.
        QCOMPARE(static_cast<std::size_t>(casos.size()), std::size(kEsperados));
        for (int i = 0; i < casos.size(); ++i) {
            // Equal lengths don't prove equal order. Comparing the names stops two entries that
            // changed places from checking one case against the statements of another.
            QCOMPARE(QString::fromUtf8(casos[i].first), QString::fromUtf8(kEsperados[i].caso));
            QTest::newRow(casos[i].first) << casos[i].second << i;
        }
    }
    void composicion() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(int, caso);
        const Esperado& e = kEsperados[caso];
        const PlanBusqueda p = PlanificarBusqueda(criterios);
        // Exact text, spaces and quotes included: a change that leaves the meaning alone also
        // fails here and has to be taken to kEsperados on purpose.
        QCOMPARE(p.sql.Texto(), QString::fromUtf8(e.sql));
        QCOMPARE(p.sqlInverso.Texto(), QString::fromUtf8(e.inverso));
        QCOMPARE(p.sqlClaves.Texto(), QString::fromUtf8(e.claves));
        QCOMPARE(p.sqlCuenta.Texto(), QString::fromUtf8(e.cuenta));
        QCOMPARE(p.sqlFila.Texto(), QString::fromUtf8(e.fila));
        // Packs two flags and a count into one string to compare them with the table in one go.
        // The two flags are replaced in a single call and the count in a second one, as it is a
        // number and that overload of arg takes only strings.
        const QString lectura = QStringLiteral("%1 %2 %3")
                                    .arg(p.leerTodo ? QStringLiteral("leerTodo") : QStringLiteral("-"),
                                         p.ordenarLista ? QStringLiteral("ordenarLista") : QStringLiteral("-"))
                                    .arg(p.sql.Valores().size());
        QCOMPARE(lectura, QString::fromUtf8(e.lectura));
        // Each statement carries the condition's values, one for each of its marks;
        // the row's own statement leaves its record number to its run.
        for (const db::SentenciaSql* s : {&p.sql, &p.sqlInverso, &p.sqlClaves, &p.sqlCuenta})
            QCOMPARE(static_cast<std::size_t>(s->Texto().count(QLatin1Char('?'))), s->Valores().size());
        // The only mark is the record number's. A condition left in this statement would add marks
        // of its own, and the record could then fail to be read after an edit that takes it out of
        // the search.
        QCOMPARE(p.sqlFila.Texto().count(QLatin1Char('?')), 1);
        QVERIFY(p.sqlFila.Valores().empty());
        // Every statement runs on the company's own tables.
        const std::unique_ptr<db::Consulta> q = AbrirConsulta(p);
        // Reads to the end with nothing to do for each row: the aim is that the statement compiles
        // and runs with its functions, collation and bound values, which comparing text can't
        // show.
        while (q->Paso()) {
        }
        // The company and the phone book are new and no slot adds records, so zero is the right
        // count in each case. It also runs the count statement, with its subquery where the lines
        // are joined.
        QCOMPARE(ContarFilas(p), 0);
    }
};

REGISTRAR_PRUEBA(PruebaPasosBusqueda)

}  // namespace PRUEBA_UNICA

#include "tst_PasosBusqueda.moc"
