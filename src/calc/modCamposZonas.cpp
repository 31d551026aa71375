// Calculated fields of zones: the client figures added up over every client
// whose present zone is the key, reached through the client of each row.

#include "calc/CamposCalculados.h"
#include "core/TiposDocumento.h"

namespace campos {

namespace {

const QString kTabla = QStringLiteral("Zonas");

// A row counts for a zone only when its client exists and that client's zone
// exists and is the key; the joins are inner for that reason.
Pertenencia DeLaZona(const QString& tabla, const QString& clave, bool soloPagados) {
    Pertenencia p{db::SentenciaSql("%1 AS M JOIN \"Clientes\" AS C ON M.\"Cliente\" = C.\"Codigo\" "
                                   "JOIN \"Zonas\" AS Z ON C.\"Zona\" = Z.\"Codigo\"",
                                   {db::Identificador::De(tabla)}),
                  "Z.\"Codigo\"", soloPagados ? db::Condicion("M.\"Estado\" = 'Pagado'") : db::Condicion()};
    p.clave = db::SentenciaSql("M.%1", {db::Identificador::De(clave)});
    if (soloPagados) p.fecha = "M.\"Vencimiento\"";
    return p;
}

}  // namespace

void RegistrarCamposZonas(Vocabularios& v) {
    Vocabulario& c = v[kTabla];
    using tipos::Documento;
    using tipos::Movimientos;
    const QString numero = QStringLiteral("Numero");
    const Pertenencia facturas = DeLaZona(tipos::Cabecera(Documento::FacturasVenta), numero, false);
    const Pertenencia notas = DeLaZona(tipos::Cabecera(Documento::NotasVenta), numero, false);
    const tipos::TablaMovimientos& r = tipos::De(Movimientos::RecibosClientes);
    const tipos::TablaMovimientos& n = tipos::De(Movimientos::CobrosNotasVenta);
    const Pertenencia recibos = DeLaZona(r.nombre, r.clave, true);
    const Pertenencia cobros = DeLaZona(n.nombre, n.clave, true);

    c.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(kTabla, {{1, QStringLiteral("Importe Total Facturas")},
                                                                     {1, QStringLiteral("Importe Total Notas")},
                                                                     {-1, QStringLiteral("Importe Total Recibos")},
                                                                     {-1, QStringLiteral("Importe Total Cobros de Notas")}}));
    AnadirCifrasClientes(c, facturas, recibos, notas, cobros);
}

}  // namespace campos
