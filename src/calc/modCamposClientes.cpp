// Calculated fields of clients: the balance of the credit-risk warning, the
// number and amount of their invoices, notes, paid receipts and paid note
// collections, and their first and latest invoice.

#include "calc/CamposCalculados.h"

namespace campos {

namespace {

const QString kTabla = QStringLiteral("Clientes");
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kNotas = QStringLiteral("Notas de Venta");

// A client's rows are those that carry its code, whether or not the client exists.
Pertenencia DelCliente(const char* tabla, const char* clave, bool soloPagados) {
    Pertenencia p{QStringLiteral("\"%1\" AS M").arg(QString::fromUtf8(tabla)), QStringLiteral("M.\"Cliente\""),
                  soloPagados ? QStringLiteral("M.\"Estado\" = 'Pagado'") : QString()};
    p.clave = QStringLiteral("M.\"%1\"").arg(QString::fromUtf8(clave));
    if (soloPagados) p.fecha = QStringLiteral("M.\"Vencimiento\"");
    return p;
}

}  // namespace

void RegistrarCamposClientes(Vocabularios& v) {
    Vocabulario& c = v[kTabla];
    const Pertenencia facturas = DelCliente("Cabecera Facturas de Venta", "Numero", false);
    const Pertenencia notas = DelCliente("Cabecera Notas de Venta", "Numero", false);
    const Pertenencia recibos = DelCliente("Recibos de Clientes", "Numero Recibo", true);
    const Pertenencia cobros = DelCliente("Cobros de Notas de Venta", "Numero Cobro", true);

    c.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(kTabla, {{1, QStringLiteral("Importe Total Facturas")},
                                                                     {-1, QStringLiteral("Importe Total Recibos")},
                                                                     {1, QStringLiteral("Importe Total Notas")},
                                                                     {-1, QStringLiteral("Importe Total Cobros de Notas")}}));
    c.Anadir(QStringLiteral("Nº Total Facturas"), ReglaContar(facturas));
    c.Anadir(QStringLiteral("Importe Total Facturas"), ReglaFigurasDocumentos(kFacturas, Figura::Total, facturas));
    c.Anadir(QStringLiteral("Nº Total Recibos"), ReglaContar(recibos));
    c.Anadir(QStringLiteral("Importe Total Recibos"), ReglaImportesRegistros(recibos));
    c.Anadir(QStringLiteral("Nº Total Notas"), ReglaContar(notas));
    c.Anadir(QStringLiteral("Importe Total Notas"), ReglaFigurasDocumentos(kNotas, Figura::Total, notas));
    c.Anadir(QStringLiteral("Nº Total Cobros de Notas"), ReglaContar(cobros));
    c.Anadir(QStringLiteral("Importe Total Cobros de Notas"), ReglaImportesRegistros(cobros));
    c.Anadir(QStringLiteral("Fecha Ultima Factura"), ReglaFechaExtrema(facturas, true));
    c.Anadir(QStringLiteral("Importe Ultima Factura"), ReglaDocumentoExtremo(kFacturas, Figura::Total, facturas, true));
    c.Anadir(QStringLiteral("Fecha Primera Factura"), ReglaFechaExtrema(facturas, false));
    c.Anadir(QStringLiteral("Importe Primera Factura"), ReglaDocumentoExtremo(kFacturas, Figura::Total, facturas, false));
}

}  // namespace campos
