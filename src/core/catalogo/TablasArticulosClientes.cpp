// Articles, compositions, families, tax types, clients, payment methods and
// zones, at the structure that the upgrade of a company file leaves behind.

#include "core/catalogo/Definir.h"

#include <string>

namespace catalogo::definir {

namespace {

// Appends the numbered fields "prefijo 1" .. "prefijo n" of one type.
template <typename Constructor>
void Numerados(std::vector<DefinicionCampo>& campos, const char* prefijo, int n, Constructor crear) {
    for (int k = 1; k <= n; ++k) {
        const std::string nombre = std::string(prefijo) + " " + std::to_string(k);
        campos.push_back(crear(nombre.c_str()));
    }
}

DefinicionTabla Articulos() {
    std::vector<DefinicionCampo> c;
    c.push_back(Texto("Referencia", 13));
    c.push_back(Texto("Descripcion", 40));
    c.push_back(Largo("Familia"));
    c.push_back(Largo("Tipo Impuesto"));
    c.push_back(Largo("Proveedor 1"));
    c.push_back(Largo("Proveedor 2"));
    c.push_back(Largo("Proveedor 3"));
    // Longest value is "Metros Cuadrados" (16 characters).
    c.push_back(Texto("Tipo Articulo", 20));
    c.push_back(SiNo("No Actualizar Stock"));
    c.push_back(Entero("MultiploAncho"));
    c.push_back(Entero("MultiploLargo"));
    c.push_back(Texto("Ubicacion", 40));
    c.push_back(Doble("Stock"));
    c.push_back(Doble("Stock Inicial"));          // the upgrade places it at ordinal 13
    c.push_back(Simple("Stock Minimo"));
    c.push_back(Doble("Stock Maximo"));
    c.push_back(Simple("Stock Optimo"));
    c.push_back(Simple("Minimo Vender"));
    c.push_back(Simple("Minimo Comprar"));
    c.push_back(Texto("Referencia Proveedor", 13));
    c.push_back(SiNo("No Avisar Stock"));
    Numerados(c, "PVP", 9, Simple);
    c.push_back(Memo("Observaciones"));
    c.push_back(Texto("Archivo Imagen", 100));
    c.push_back(Largo("Oferta"));
    c.push_back(Simple("Ultimo Precio Compra"));
    Numerados(c, "Beneficio PVP", 9, Simple);
    c.push_back(Simple("Precio Medio Compra"));   // the upgrade places it at ordinal 43
    c.push_back(Simple("Medida"));
    c.push_back(Texto("Unidad Medida", 15));
    c.push_back(Simple("Peso"));
    c.push_back(Texto("Color", 15));
    c.push_back(Texto("Talla", 15));
    c.push_back(Entero("Tabla Descuento"));
    c.push_back(Fecha("Fecha Alta"));
    c.push_back(Fecha("Fecha Caducidad"));
    c.push_back(Largo("Dias Garantia"));
    c.push_back(Largo("Unidades Bulto"));
    c.push_back(SiNo("Compuesto"));
    // Appended by the upgrade, in the order of its steps.
    c.push_back(Simple("Perdidas"));
    c.push_back(Texto("Notas", 40));
    c.push_back(SiNo("Incluir Observaciones"));

    return Tabla("Articulos", std::move(c),
                 {
                     Clave("PrimaryKey", {"Referencia"}),
                     Indice("Descripcion", {"Descripcion"}),
                     Indice("Familia", {"Familia"}),
                     // Listings of articles by supplier filter on the first supplier.
                     Indice("Proveedor 1", {"Proveedor 1"}),
                     // The tax-type figures reach the document lines through the articles of a type.
                     Indice("Tipo Impuesto", {"Tipo Impuesto"}),
                     // Last, where the upgrade of older files adds it.
                     Indice("ART_ZRPRO", {"Referencia Proveedor"}),
                 });
}

DefinicionTabla ArticulosCompuestos() {
    // Copies between company files carry these rows by position, so the order matters.
    return Tabla("Articulos Compuestos",
                 {
                     Texto("Articulo", 13),
                     Largo("Linea"),
                     Texto("Referencia", 13),
                     Texto("Descripcion", 40),
                     Simple("Unidades"),
                     Simple("NumeroAncho"),
                     Simple("Ancho"),
                     Entero("MultiploAncho"),
                     Simple("NumeroLargo"),
                     Simple("Largo"),
                     Entero("MultiploLargo"),
                     Simple("Alto"),
                     Simple("Cantidad"),
                     Simple("Precio"),
                 },
                 {
                     Clave("PrimaryKey", {"Articulo", "Linea"}),
                     // Stock movements look up the rows that use a component.
                     Indice("Referencia", {"Referencia"}),
                 });
}

DefinicionTabla Familias() { return TablaCodigoNombre("Familias"); }

DefinicionTabla TiposImpuestos() {
    return Tabla("Tipos de Impuestos",
                 {
                     Largo("Codigo"),
                     Texto("Nombre", 40),
                     Simple("IVA"),
                     Simple("Recargo"),
                     Memo("Observaciones"),
                 },
                 {
                     Clave("PrimaryKey", {"Codigo"}),
                     Indice("Nombre", {"Nombre"}),
                 });
}

DefinicionTabla Clientes() {
    return Tabla("Clientes",
                 Unir({{
                     Largo("Codigo"),
                     Texto("Razon Social", 40),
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
                     Texto("NIF", 15),                 // widened in place at ordinal 13
                     Largo("Zona"),
                     Texto("Persona Contacto", 40),
                     Texto("Telefono Contacto", 17),
                     Largo("Representante"),
                     Texto("Archivo Imagen", 100),
                     Memo("Observaciones"),
                     Entero("Tarifa"),
                     Entero("Tabla Descuento"),
                     Simple("Descuento PP"),
                     Texto("Impuestos", 1),
                     Entero("Copias"),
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
                     Texto("BIC", 11),
                     Fecha("FechaFirma"),
                     // The client window never writes it, so new clients take no value.
                     SinPredeterminado(SiNo("Publicidad")),
                 }}),
                 {
                     Clave("CLI_COD", {"Codigo"}),
                     Indice("Razon Social", {"Razon Social"}),
                     Indice("Zona", {"Zona"}),
                     Indice("Representante", {"Representante"}),
                     Indice("Forma de Pago", {"Forma de Pago"}),
                 });
}

DefinicionTabla FormasPago() {
    std::vector<DefinicionCampo> c;
    c.push_back(Largo("Codigo"));
    c.push_back(Entero("Numero Pagos"));
    c.push_back(Texto("Nombre", 40));
    // Readers build "Dias Pago k" and "Porcentaje Pago k" by name; rows are interleaved.
    for (int k = 1; k <= 12; ++k) {
        const std::string dias = "Dias Pago " + std::to_string(k);
        const std::string porcentaje = "Porcentaje Pago " + std::to_string(k);
        c.push_back(Entero(dias.c_str()));
        c.push_back(Simple(porcentaje.c_str()));
    }
    return Tabla("Formas de Pago", std::move(c),
                 {
                     Clave("PrimaryKey", {"Codigo"}),
                     Indice("Nombre", {"Nombre"}),
                 });
}

DefinicionTabla Zonas() { return TablaCodigoNombre("Zonas"); }

}  // namespace

std::vector<DefinicionTabla> TablasArticulosClientes() {
    std::vector<DefinicionTabla> tablas;
    tablas.push_back(Articulos());
    tablas.push_back(ArticulosCompuestos());
    tablas.push_back(Familias());
    tablas.push_back(TiposImpuestos());
    tablas.push_back(Clientes());
    tablas.push_back(FormasPago());
    tablas.push_back(Zonas());
    return tablas;
}

}  // namespace catalogo::definir
