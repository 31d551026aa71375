// Calculated fields of suppliers, the purchase-side twin of the client
// fields: what the company owes, its invoices, notes and paid payments, and
// the first and latest purchase invoice.

#include "calc/CamposCalculados.h"
#include "core/TiposDocumento.h"

namespace campos {

namespace {

// The same name keys the vocabulary and tells the combined rule whose fields its terms are, so
// both uses share this constant.
const QString kTabla = QStringLiteral("Proveedores");
const QString kFacturas = tipos::Nombre(tipos::Documento::FacturasCompra);
const QString kNotas = tipos::Nombre(tipos::Documento::NotasCompra);

// M is the alias of the document or payment row, so this column fits only statements that give
// their rows that alias.
const db::SentenciaSql kPropio("M.\"Proveedor\"");

}  // namespace

void RegistrarCamposProveedores(Vocabularios& v) {
    Vocabulario& c = v[kTabla];
    // A supplier's rows are those that carry its code, whether or not the supplier exists.
    const Pertenencia facturas = Cabeceras(kFacturas, kPropio);
    const Pertenencia notas = Cabeceras(kNotas, kPropio);
    const Pertenencia pagos = Movimientos(tipos::Nombre(tipos::Movimientos::PagosProveedores), kPropio);
    const Pertenencia pagosNotas = Movimientos(tipos::Nombre(tipos::Movimientos::PagosNotasCompra), kPropio);

    // The balance names fields that are added further down, so each name here must match its later
    // Anadir letter for letter. With invoices of 1000, payments of 600, notes of 200 and note
    // payments of 50, the signs give 1000 - 600 + 200 - 50 = 550.
    c.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(kTabla, {{1, QStringLiteral("Importe Total Facturas")},
                                                                     {-1, QStringLiteral("Importe Total Pagos")},
                                                                     {1, QStringLiteral("Importe Total Notas")},
                                                                     {-1, QStringLiteral("Importe Total Pagos de Notas")}}));
    c.Anadir(QStringLiteral("Nº Total Facturas"), ReglaContar(facturas));
    c.Anadir(QStringLiteral("Importe Total Facturas"), ReglaFigurasDocumentos(kFacturas, Figura::Total, facturas));
    c.Anadir(QStringLiteral("Nº Total Pagos"), ReglaContar(pagos));
    c.Anadir(QStringLiteral("Importe Total Pagos"), ReglaImportesRegistros(pagos));
    c.Anadir(QStringLiteral("Nº Total Notas"), ReglaContar(notas));
    c.Anadir(QStringLiteral("Importe Total Notas"), ReglaFigurasDocumentos(kNotas, Figura::Total, notas));
    c.Anadir(QStringLiteral("Nº Total Pagos de Notas"), ReglaContar(pagosNotas));
    c.Anadir(QStringLiteral("Importe Total Pagos de Notas"), ReglaImportesRegistros(pagosNotas));
    c.Anadir(QStringLiteral("Fecha Ultima Factura"), ReglaFechaExtrema(facturas, true));
    // The last argument picks the end, true for the latest and false for the earliest. Date and
    // amount take the same membership, so both choose among the same invoices.
    c.Anadir(QStringLiteral("Importe Ultima Factura"), ReglaDocumentoExtremo(kFacturas, Figura::Total, facturas, true));
    c.Anadir(QStringLiteral("Fecha Primera Factura"), ReglaFechaExtrema(facturas, false));
    c.Anadir(QStringLiteral("Importe Primera Factura"), ReglaDocumentoExtremo(kFacturas, Figura::Total, facturas, false));
}

}  // namespace campos
