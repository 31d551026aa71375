// The header and line tables of the ten document types.

#include "core/catalogo/Definir.h"

#include <QString>

namespace catalogo::definir {

namespace {

using Campos = std::vector<DefinicionCampo>;
using Indices = std::vector<DefinicionIndice>;

// Texts whose size no window fixes: a code combo's longest entry is
// "Base Imponible", carriage is one letter, an article reference (or an
// "ALBARA" marker with a seven-digit number) takes 13, and a description
// holds an article's 40 plus the longer headings of expanded delivery notes.
constexpr int kAplicarComision = 15;
constexpr int kTipoPortes = 1;
constexpr int kArticulo = 13;
constexpr int kDescripcion = 50;

void Anadir(Campos& destino, Campos origen) {
    for (DefinicionCampo& c : origen) destino.push_back(std::move(c));
}

// The invoiced mark that conversion and the accounting export set.
Campos Marca() {
    return {SiNo("Facturado"), Texto("Documento", 40)};
}

// Sales header, fields 1 to 12 of every sales kind.
Campos VentasInicio() {
    return {
        Largo("Numero"),
        Fecha("Fecha"),
        Entero("Moneda"),
        Largo("Obra"),
        Largo("Cliente"),
        Memo("Observaciones"),
        Largo("Representante"),
        Simple("Comision"),
        Texto("Aplicar Comision", kAplicarComision),
        Largo("Forma de Pago"),
        Fecha("Fecha Caducidad"),
        Texto("Realizado por", 40),
    };
}

// Delivery address and carriage, the same in every sales kind.
Campos VentasEntrega() {
    return {
        Texto("Razon Social", 40),
        Texto("Domicilio", 40),
        Largo("Codigo Postal"),
        Texto("Poblacion", 40),
        Texto("Provincia", 25),
        Texto("Pais", 25),
        Texto("Telefono", 17),
        Texto("Notas", 17),
        Texto("Transportista", 17),
        Texto("Tipo Portes", kTipoPortes),
    };
}

Campos Importes() {
    return {Simple("Descuento PP"), Simple("Gastos"), Simple("Portes")};
}

// Purchase header up to the carriage type; field 5 is the supplier's own number.
Campos ComprasInicio(const char* suReferencia) {
    return {
        Largo("Numero"),
        Fecha("Fecha"),
        Entero("Moneda"),
        Largo("Proveedor"),
        Texto(suReferencia, 25),
        Memo("Observaciones"),
        Largo("Forma de Pago"),
        Texto("Transportista", 17),
        Texto("Tipo Portes", kTipoPortes),
    };
}

Indices IndicesCabeceraVentas() {
    return {
        Clave("PrimaryKey", {"Numero"}),
        Indice("Cliente", {"Cliente"}),
        Indice("Representante", {"Representante"}),
        Indice("Obra", {"Obra"}),
        Indice("Fecha", {"Fecha"}),
    };
}

Indices IndicesCabeceraCompras() {
    return {
        Clave("PrimaryKey", {"Numero"}),
        Indice("Proveedor", {"Proveedor"}),
        Indice("Fecha", {"Fecha"}),
    };
}

DefinicionTabla Cabecera(const char* tipo, Campos campos, Indices indices) {
    return DefinicionTabla{QStringLiteral("Cabecera ") + QString::fromUtf8(tipo), std::move(campos), std::move(indices)};
}

// Budgets, proforma invoices, client orders and sales delivery notes.
DefinicionTabla CabeceraDocumentoVentas(const char* tipo) {
    Campos c = VentasInicio();
    Anadir(c, Marca());
    Anadir(c, VentasEntrega());
    Anadir(c, Importes());
    return Cabecera(tipo, std::move(c), IndicesCabeceraVentas());
}

// Sales invoices and notes: withholding before the amounts; only invoices
// carry the export mark, after the written fields.
DefinicionTabla CabeceraFacturaVentas(const char* tipo, bool conMarca) {
    Campos c = VentasInicio();
    Anadir(c, VentasEntrega());
    c.push_back(Simple("Retencion"));
    Anadir(c, Importes());
    if (conMarca) Anadir(c, Marca());
    return Cabecera(tipo, std::move(c), IndicesCabeceraVentas());
}

// Purchase orders and delivery notes: the mark sits before the amounts.
DefinicionTabla CabeceraDocumentoCompras(const char* tipo, const char* suReferencia) {
    Campos c = ComprasInicio(suReferencia);
    Anadir(c, Marca());
    Anadir(c, Importes());
    return Cabecera(tipo, std::move(c), IndicesCabeceraCompras());
}

// Purchase invoices and notes: only invoices carry the mark, at the end.
DefinicionTabla CabeceraFacturaCompras(const char* tipo, const char* suReferencia, bool conMarca) {
    Campos c = ComprasInicio(suReferencia);
    Anadir(c, Importes());
    if (conMarca) Anadir(c, Marca());
    return Cabecera(tipo, std::move(c), IndicesCabeceraCompras());
}

// Lines of every kind; purchase lines also book each line to a work.
DefinicionTabla Lineas(const char* tipo, bool conObra) {
    Campos c{
        Largo("Numero"),
        Largo("Linea"),
        Texto("Articulo", kArticulo),
        Texto("Descripcion", kDescripcion),
        Simple("Coste"),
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
        Simple("Descuento"),
        Simple("IVA"),
        Simple("RE"),
    };
    if (conObra) c.push_back(Largo("Obra"));
    Indices i{
        Clave("PrimaryKey", {"Numero", "Linea"}),
        Indice("Articulo", {"Articulo"}),
    };
    // Work figures gather purchase lines by the work each is booked to.
    if (conObra) i.push_back(Indice("Obra", {"Obra"}));
    return DefinicionTabla{QStringLiteral("Lineas ") + QString::fromUtf8(tipo), std::move(c), std::move(i)};
}

}  // namespace

std::vector<DefinicionTabla> TablasDocumentos() {
    std::vector<DefinicionTabla> t;
    t.reserve(20);

    for (const char* tipo : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta"}) {
        t.push_back(CabeceraDocumentoVentas(tipo));
        t.push_back(Lineas(tipo, false));
    }

    t.push_back(CabeceraFacturaVentas("Facturas de Venta", true));
    t.push_back(Lineas("Facturas de Venta", false));
    t.push_back(CabeceraFacturaVentas("Notas de Venta", false));
    t.push_back(Lineas("Notas de Venta", false));

    t.push_back(CabeceraDocumentoCompras("Pedidos a Proveedores", "Su Pedido"));
    t.push_back(Lineas("Pedidos a Proveedores", true));
    t.push_back(CabeceraDocumentoCompras("Albaranes de Compra", "Su Albaran"));
    t.push_back(Lineas("Albaranes de Compra", true));

    t.push_back(CabeceraFacturaCompras("Facturas de Compra", "Su Factura", true));
    t.push_back(Lineas("Facturas de Compra", true));
    t.push_back(CabeceraFacturaCompras("Notas de Compra", "Su Nota", false));
    t.push_back(Lineas("Notas de Compra", true));

    return t;
}

}  // namespace catalogo::definir
