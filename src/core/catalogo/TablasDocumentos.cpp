// The header and line tables of the ten document kinds (core/TiposDocumento).

#include "core/TiposDocumento.h"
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
Campos ComprasInicio(const tipos::TipoDocumento& d) {
    return {
        Largo("Numero"),
        Fecha("Fecha"),
        Entero("Moneda"),
        Largo("Proveedor"),
        DefinicionCampo::Texto(d.suReferencia, 25),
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

DefinicionTabla Cabecera(const tipos::TipoDocumento& d, Campos campos, Indices indices) {
    return DefinicionTabla{d.cabecera, std::move(campos), std::move(indices)};
}

// Budgets, proforma invoices, client orders and sales delivery notes.
DefinicionTabla CabeceraDocumentoVentas(const tipos::TipoDocumento& d) {
    Campos c = VentasInicio();
    Anadir(c, Marca());
    Anadir(c, VentasEntrega());
    Anadir(c, Importes());
    Indices i = IndicesCabeceraVentas();
    // The invoicing runs look up a client's pending delivery notes.
    if (d.id == tipos::Documento::AlbaranesVenta) i.push_back(Indice("Facturado", {"Facturado", "Cliente"}));
    return Cabecera(d, std::move(c), std::move(i));
}

// Sales invoices and notes: withholding before the amounts; only invoices
// carry the export mark, after the written fields.
DefinicionTabla CabeceraFacturaVentas(const tipos::TipoDocumento& d, bool conMarca) {
    Campos c = VentasInicio();
    Anadir(c, VentasEntrega());
    c.push_back(Simple("Retencion"));
    Anadir(c, Importes());
    if (conMarca) Anadir(c, Marca());
    return Cabecera(d, std::move(c), IndicesCabeceraVentas());
}

// Purchase orders and delivery notes: the mark sits before the amounts.
DefinicionTabla CabeceraDocumentoCompras(const tipos::TipoDocumento& d) {
    Campos c = ComprasInicio(d);
    Anadir(c, Marca());
    Anadir(c, Importes());
    return Cabecera(d, std::move(c), IndicesCabeceraCompras());
}

// Purchase invoices and notes: only invoices carry the mark, at the end.
DefinicionTabla CabeceraFacturaCompras(const tipos::TipoDocumento& d, bool conMarca) {
    Campos c = ComprasInicio(d);
    Anadir(c, Importes());
    if (conMarca) Anadir(c, Marca());
    return Cabecera(d, std::move(c), IndicesCabeceraCompras());
}

// Lines of every kind; purchase lines also book each line to a work.
DefinicionTabla Lineas(const tipos::TipoDocumento& d) {
    const bool conObra = d.lado == tipos::Lado::Compras;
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
    return DefinicionTabla{d.lineas, std::move(c), std::move(i)};
}

}  // namespace

std::vector<DefinicionTabla> TablasDocumentos() {
    std::vector<DefinicionTabla> t;
    t.reserve(2 * tipos::TiposDocumento().size());
    for (const tipos::TipoDocumento& d : tipos::TiposDocumento()) {
        // Invoices and notes, the kinds that generate receipts or payments,
        // have headers of their own; the notes never carry the invoiced mark.
        const bool factura = d.movimientos.has_value();
        const bool conMarca = !d.serieB;
        if (d.lado == tipos::Lado::Ventas)
            t.push_back(factura ? CabeceraFacturaVentas(d, conMarca) : CabeceraDocumentoVentas(d));
        else
            t.push_back(factura ? CabeceraFacturaCompras(d, conMarca) : CabeceraDocumentoCompras(d));
        t.push_back(Lineas(d));
    }
    return t;
}

}  // namespace catalogo::definir
