// Calculated fields of zones: the client figures added up over every client
// whose present zone is the key, reached through the client of each row.

#include "calc/CamposCalculados.h"

namespace campos {

namespace {

const QString kTabla = QStringLiteral("Zonas");

// A row counts for a zone only when its client exists and that client's zone
// exists and is the key; the joins are inner for that reason.
Pertenencia DeLaZona(const char* tabla, const char* clave, bool soloPagados) {
    Pertenencia p{QStringLiteral("\"%1\" AS M JOIN \"Clientes\" AS C ON M.\"Cliente\" = C.\"Codigo\" "
                                 "JOIN \"Zonas\" AS Z ON C.\"Zona\" = Z.\"Codigo\"")
                      .arg(QString::fromUtf8(tabla)),
                  QStringLiteral("Z.\"Codigo\""), soloPagados ? QStringLiteral("M.\"Estado\" = 'Pagado'") : QString()};
    p.clave = QStringLiteral("M.\"%1\"").arg(QString::fromUtf8(clave));
    if (soloPagados) p.fecha = QStringLiteral("M.\"Vencimiento\"");
    return p;
}

}  // namespace

void RegistrarCamposZonas(Vocabularios& v) {
    Vocabulario& c = v[kTabla];
    const Pertenencia facturas = DeLaZona("Cabecera Facturas de Venta", "Numero", false);
    const Pertenencia notas = DeLaZona("Cabecera Notas de Venta", "Numero", false);
    const Pertenencia recibos = DeLaZona("Recibos de Clientes", "Numero Recibo", true);
    const Pertenencia cobros = DeLaZona("Cobros de Notas de Venta", "Numero Cobro", true);

    c.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(kTabla, {{1, QStringLiteral("Importe Total Facturas")},
                                                                     {1, QStringLiteral("Importe Total Notas")},
                                                                     {-1, QStringLiteral("Importe Total Recibos")},
                                                                     {-1, QStringLiteral("Importe Total Cobros de Notas")}}));
    AnadirCifrasClientes(c, facturas, recibos, notas, cobros);
}

}  // namespace campos
