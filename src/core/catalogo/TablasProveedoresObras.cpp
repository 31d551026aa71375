// Suppliers, offers, the discount table, agents, works, employees, work types
// and work reports, at the structure the windows expect after every upgrade.

#include "core/catalogo/Definir.h"

#include <QByteArray>

namespace catalogo::definir {

namespace {

// Builds the definitions of eight master and work tables as plain values: each helper lists a
// table's fields and indexes with the short builders of Definir.h, and the function at the end
// gathers the results into one vector. No database is opened and no state is shared, so the
// helpers could run in any order. The sequence of fields inside each helper does matter, because
// it sets every field's ordinal. References between tables, such as a work's client, are plain
// 32-bit numbers with an index at most; no relation is declared here.
DefinicionTabla Proveedores() {
    // Unir joins the parts in order: 26 own fields at ordinals 0 to 25, the bank block at 26 to
    // 35, Portes at 36, the delivery address at 37 to 41 and the last four at 42 to 45. A field
    // added to a shared block would shift all that follow it here, and in the other tables that
    // use the block. IBAN is not in the bank block, so it is listed separately.
    return Tabla("Proveedores",
                 Unir({{
                     Largo("Codigo"),
                     Texto("Razon Social", 40),
                     Texto("Tipo Proveedor", 40),
                     Texto("Titular", 40),
                     Texto("Domicilio", 40),
                     Largo("Codigo Postal"),
                     Texto("Poblacion", 40),
                     Texto("Provincia", 25),
                     Texto("Pais", 25),
                     Texto("Telefono 1", 17),
                     Texto("Telefono 2", 17),
                     Texto("Fax", 17),
                     Texto("E-Mail", 50),
                     Texto("Web", 50),
                     Texto("NIF", 15),  // ordinal 14, where the widening leaves it
                     Texto("Codigo Cliente", 12),
                     Texto("Persona Contacto", 40),
                     Texto("Telefono Contacto", 17),
                     Texto("Archivo Imagen", 100),
                     Memo("Observaciones"),
                     Entero("Tabla Descuento"),
                     Simple("Descuento PP"),
                     Texto("Impuestos", 1),
                     Largo("Forma de Pago"),
                     Entero("Dia Pago 1"),
                     Entero("Dia Pago 2"),
                 },
                 CuentaBancaria(),
                 {
                     Texto("Portes", 1),
                 },
                 DireccionEnvio(),
                 {
                     Fecha("Antiguedad"),
                     Simple("Riesgo"),
                     Texto("Aviso", 40),
                     Texto("IBAN", 4),
                 }}),
                 {
                     Clave("PrimaryKey", {"Codigo"}),
                     Indice("Razon Social", {"Razon Social"}),
                     Indice("Forma de Pago", {"Forma de Pago"}),
                 });
}

// Desde and Hasta have no default while Validez starts as No, so a new offer has no dates until
// they are written. The index on Nombre is not unique: two offers may share a name, and only
// Codigo tells them apart.
DefinicionTabla Ofertas() {
    return Tabla("Ofertas",
                 {
                     Largo("Codigo"),
                     Texto("Nombre", 40),
                     Simple("Importe"),
                     Simple("Descuento"),
                     Simple("Cantidad 1"),
                     Simple("Cantidad 2"),
                     SiNo("Validez"),
                     Fecha("Desde"),
                     Fecha("Hasta"),
                     Largo("Dia Semana"),
                 },
                 {
                     Clave("PrimaryKey", {"Codigo"}),
                     Indice("Nombre", {"Nombre"}),
                 });
}

// The copy between company files pairs these fields by position, so the
// model's 25 come first and the 75 the upgrade appends follow in its order.
DefinicionTabla TablaDescuentos() {
    std::vector<DefinicionCampo> campos;
    // Room for the whole grid, the 25 model cells plus the 75 others.
    campos.reserve(100);
    // Splitting the number into tens and units keeps two digits in every name: cell 7 gives "C07",
    // where printing it whole would give "C7". The builder copies the text into a QString, so the
    // local buffer may die after the call.
    auto anade = [&campos](int celda) {
        const QByteArray nombre = "C" + QByteArray::number(celda / 10) + QByteArray::number(celda % 10);
        campos.push_back(Simple(nombre.constData()));
    };
    // True when both digits lie between 1 and 5: 34 passes, while 7 (tens digit 0), 36 (units
    // digit 6) and 60 fail.
    auto esDelModelo = [](int celda) {
        const int p = celda / 10, a = celda % 10;
        return p >= 1 && p <= 5 && a >= 1 && a <= 5;
    };
    // Ascending order puts C11 to C15 first, then C21, and so on up to C55, at ordinals 0 to 24;
    // C34 lands at 13.
    for (int celda = 0; celda < 100; ++celda)
        if (esDelModelo(celda)) anade(celda);
    // The same test negated, so each cell is added exactly once. C00 to C10 take ordinals 25 to
    // 35, C16 follows at 36 and C99 closes at 99.
    for (int celda = 0; celda < 100; ++celda)
        if (!esDelModelo(celda)) anade(celda);
    // The empty list means no key and no index, so the definition itself does not stop repeated
    // rows.
    return Tabla("Tabla Descuentos", std::move(campos), {});
}

// The bank fields are written out because this table has no province or country for the bank;
// CuentaBancaria() would add both and move the fields after them. Aplicar Comision has the same 15
// characters as in the sales headers, enough for the 14 of "Base Imponible", and starts as empty
// text, which is neither of its two values.
DefinicionTabla Representantes() {
    return Tabla("Representantes",
                 {
                     Largo("Codigo"),
                     Texto("Nombre", 40),
                     Texto("Domicilio", 40),
                     Largo("Codigo Postal"),
                     Texto("Poblacion", 40),
                     Texto("Provincia", 25),
                     Texto("Pais", 25),
                     Texto("Telefono 1", 17),
                     Texto("Telefono 2", 17),
                     Texto("Fax", 17),
                     Texto("E-Mail", 50),
                     Texto("NIF", 15),  // ordinal 11, where the widening leaves it
                     Simple("Comision"),
                     Texto("Aplicar Comision", 15),  // holds "Total" or "Base Imponible"
                     Fecha("Antiguedad"),
                     Texto("Archivo Imagen", 100),
                     Texto("Banco", 40),
                     Texto("Domicilio Banco", 40),
                     Largo("Codigo Postal Banco"),
                     Texto("Poblacion Banco", 40),
                     Texto("Entidad", 4),
                     Texto("Sucursal", 4),
                     Texto("DC", 2),
                     Texto("Cuenta", 10),
                     Memo("Observaciones"),
                     Texto("IBAN", 4),
                 },
                 {
                     Clave("PrimaryKey", {"Codigo"}),
                     Indice("Nombre", {"Nombre"}),
                 });
}

// A work has name and address fields of its own besides the client's code. The Cliente index is
// not unique, so one client can have many works.
DefinicionTabla Obras() {
    return Tabla("Obras",
                 {
                     Largo("Codigo"),
                     Texto("Nombre", 40),
                     Largo("Cliente"),
                     Texto("Razon Social", 40),
                     Texto("Domicilio", 40),
                     Largo("Codigo Postal"),
                     Texto("Poblacion", 40),
                     Texto("Provincia", 25),
                     Texto("Pais", 25),
                     Texto("Telefono 1", 17),
                     Texto("Telefono 2", 17),
                     Texto("Fax", 17),
                     Texto("E-Mail", 50),
                     Fecha("Fecha Inicio"),
                     Texto("Persona Contacto", 40),
                     Texto("Archivo Imagen", 100),
                     Memo("Observaciones"),
                 },
                 {
                     Clave("PrimaryKey", {"Codigo"}),
                     Indice("Nombre", {"Nombre"}),
                     Indice("Cliente", {"Cliente"}),
                 });
}

// Here the shared bank block fits whole, at ordinals 17 to 26, with Observaciones and IBAN after
// it.
DefinicionTabla Empleados() {
    return Tabla("Empleados",
                 Unir({{
                     Largo("Codigo"),
                     Texto("Nombre", 40),
                     Texto("Domicilio", 40),
                     Largo("Codigo Postal"),
                     Texto("Poblacion", 40),
                     Texto("Provincia", 25),
                     Texto("Pais", 25),
                     Texto("Telefono 1", 17),
                     Texto("Telefono 2", 17),
                     Texto("Fax", 17),
                     Texto("E-Mail", 50),
                     Texto("NIF", 15),  // ordinal 11, where the widening leaves it
                     Fecha("Antiguedad"),
                     Texto("Archivo Imagen", 100),
                     Simple("Precio Hora"),
                     Texto("Afiliacion", 15),
                     Texto("Registro", 25),
                 },
                 CuentaBancaria(),
                 {
                     Memo("Observaciones"),
                     Texto("IBAN", 4),
                 }}),
                 {
                     Clave("PrimaryKey", {"Codigo"}),
                     Indice("Nombre", {"Nombre"}),
                 });
}

// Its Codigo is a Largo, the type of the field "Tipo de Trabajo" in the work reports.
DefinicionTabla TiposDeTrabajos() { return TablaCodigoNombre("Tipos de Trabajos"); }

// Each report has its own Precio, separate from the employee's Precio Hora. None of the four
// secondary indexes is unique, so an employee may have several reports on the same date and work.
DefinicionTabla PartesDeTrabajo() {
    return Tabla("Partes de Trabajo",
                 {
                     Largo("Numero Parte"),
                     Fecha("Fecha"),
                     Entero("Moneda"),
                     Largo("Empleado"),
                     Largo("Obra"),
                     Largo("Tipo de Trabajo"),
                     Simple("Horas"),
                     Simple("Precio"),
                     Memo("Descripcion"),
                 },
                 {
                     Clave("PrimaryKey", {"Numero Parte"}),
                     Indice("Fecha", {"Fecha"}),
                     Indice("Empleado", {"Empleado"}),
                     Indice("Obra", {"Obra"}),
                     Indice("Tipo de Trabajo", {"Tipo de Trabajo"}),
                 });
}

}  // namespace

// The helpers above have internal linkage, so a new table reaches the catalogue only if it is also
// added here.
std::vector<DefinicionTabla> TablasProveedoresObras() {
    std::vector<DefinicionTabla> tablas;
    // Matches the eight calls below; a ninth would still work, at the cost of a reallocation.
    tablas.reserve(8);
    tablas.push_back(Proveedores());
    tablas.push_back(Ofertas());
    tablas.push_back(TablaDescuentos());
    tablas.push_back(Representantes());
    tablas.push_back(Obras());
    tablas.push_back(Empleados());
    tablas.push_back(TiposDeTrabajos());
    tablas.push_back(PartesDeTrabajo());
    return tablas;
}

}  // namespace catalogo::definir
