// Calculated fields of sales agents: the commissions earned on the invoices
// and notes whose header names the agent, less the paid payments to it, and
// the agent's latest invoice.

#include "calc/CamposCalculados.h"
#include "core/TiposDocumento.h"

namespace campos {

namespace {

const QString kTabla = QStringLiteral("Representantes");
const QString kFacturas = tipos::Nombre(tipos::Documento::FacturasVenta);
const QString kNotas = tipos::Nombre(tipos::Documento::NotasVenta);

const db::SentenciaSql kPropio("M.\"Representante\"");

}  // namespace

void RegistrarCamposRepresentantes(Vocabularios& v) {
    Vocabulario& c = v[kTabla];
    // A document belongs to the agent its own header names, not to its client's agent.
    const Pertenencia facturas = Cabeceras(kFacturas, kPropio);
    const Pertenencia notas = Cabeceras(kNotas, kPropio);
    const Pertenencia pagos = Movimientos(tipos::Nombre(tipos::Movimientos::PagosRepresentantes), kPropio);

    c.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(kTabla, {{1, QStringLiteral("Importe Comisiones Facturas")},
                                                                     {1, QStringLiteral("Importe Comisiones Notas")},
                                                                     {-1, QStringLiteral("Importe Total Pagos")}}));
    c.Anadir(QStringLiteral("Nº Total Facturas"), ReglaContar(facturas));
    c.Anadir(QStringLiteral("Importe Total Facturas"), ReglaFigurasDocumentos(kFacturas, Figura::Total, facturas));
    c.Anadir(QStringLiteral("Importe Comisiones Facturas"), ReglaFigurasDocumentos(kFacturas, Figura::Comision, facturas));
    c.Anadir(QStringLiteral("Nº Total Pagos"), ReglaContar(pagos));
    c.Anadir(QStringLiteral("Importe Total Pagos"), ReglaImportesRegistros(pagos));
    c.Anadir(QStringLiteral("Nº Total Notas"), ReglaContar(notas));
    c.Anadir(QStringLiteral("Importe Total Notas"), ReglaFigurasDocumentos(kNotas, Figura::Total, notas));
    c.Anadir(QStringLiteral("Importe Comisiones Notas"), ReglaFigurasDocumentos(kNotas, Figura::Comision, notas));
    c.Anadir(QStringLiteral("Fecha Ultima Factura"), ReglaFechaExtrema(facturas, true));
    c.Anadir(QStringLiteral("Importe Ultima Factura"), ReglaDocumentoExtremo(kFacturas, Figura::Total, facturas, true));
    c.Anadir(QStringLiteral("Comision Ultima Factura"), ReglaDocumentoExtremo(kFacturas, Figura::Comision, facturas, true));
}

}  // namespace campos
