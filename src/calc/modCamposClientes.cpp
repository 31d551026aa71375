// Calculated fields of clients: the balance of the credit-risk warning, the
// number and amount of their invoices, notes, paid receipts and paid note
// collections, and their first and latest invoice.

#include "calc/CamposCalculados.h"
#include "core/TiposDocumento.h"

namespace campos {

namespace {

const QString kTabla = QStringLiteral("Clientes");
// Both names are filled during static initialisation, so tipos::Nombre must not rely on a
// namespace-scope object of another source file that may not be constructed yet.
const QString kFacturas = tipos::Nombre(tipos::Documento::FacturasVenta);
const QString kNotas = tipos::Nombre(tipos::Documento::NotasVenta);

}  // namespace

// The caller decides whose records count. This function fixes only the field names and the figure
// drawn from each set, so the four sets must be passed in the right order: they share one type and
// a swap would still compile.
void AnadirCifrasClientes(Vocabulario& c, const Pertenencia& facturas, const Pertenencia& recibos,
                          const Pertenencia& notas, const Pertenencia& cobros) {
    c.Anadir(QStringLiteral("Nº Total Facturas"), ReglaContar(facturas));
    c.Anadir(QStringLiteral("Importe Total Facturas"), ReglaFigurasDocumentos(kFacturas, Figura::Total, facturas));
    c.Anadir(QStringLiteral("Nº Total Recibos"), ReglaContar(recibos));
    c.Anadir(QStringLiteral("Importe Total Recibos"), ReglaImportesRegistros(recibos));
    c.Anadir(QStringLiteral("Nº Total Notas"), ReglaContar(notas));
    c.Anadir(QStringLiteral("Importe Total Notas"), ReglaFigurasDocumentos(kNotas, Figura::Total, notas));
    c.Anadir(QStringLiteral("Nº Total Cobros de Notas"), ReglaContar(cobros));
    c.Anadir(QStringLiteral("Importe Total Cobros de Notas"), ReglaImportesRegistros(cobros));
    c.Anadir(QStringLiteral("Fecha Ultima Factura"), ReglaFechaExtrema(facturas, true));
    // The flag and the set must match those of the date field just above, or the date and the
    // amount would speak of different invoices.
    c.Anadir(QStringLiteral("Importe Ultima Factura"), ReglaDocumentoExtremo(kFacturas, Figura::Total, facturas, true));
    c.Anadir(QStringLiteral("Fecha Primera Factura"), ReglaFechaExtrema(facturas, false));
    c.Anadir(QStringLiteral("Importe Primera Factura"), ReglaDocumentoExtremo(kFacturas, Figura::Total, facturas, false));
}

void RegistrarCamposClientes(Vocabularios& v) {
    Vocabulario& c = v[kTabla];
    // The parts are found by field name, so each string must equal one registered by
    // AnadirCifrasClientes. Invoices of 1000, receipts of 600, notes of 200 and collections of 50
    // give 1000 - 600 + 200 - 50 = 550.
    c.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(kTabla, {{1, QStringLiteral("Importe Total Facturas")},
                                                                     {-1, QStringLiteral("Importe Total Recibos")},
                                                                     {1, QStringLiteral("Importe Total Notas")},
                                                                     {-1, QStringLiteral("Importe Total Cobros de Notas")}}));
    // A client's rows are those that carry its code, whether or not the client exists.
    const db::SentenciaSql cliente = "M.\"Cliente\"";
    // One condition serves the four sets because it names its column through the alias M.
    AnadirCifrasClientes(c, Cabeceras(kFacturas, cliente), Movimientos(tipos::Nombre(tipos::Movimientos::RecibosClientes), cliente),
                         Cabeceras(kNotas, cliente), Movimientos(tipos::Nombre(tipos::Movimientos::CobrosNotasVenta), cliente));
}

}  // namespace campos
