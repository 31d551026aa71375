#pragma once
// The invoice an invoicing window proposes now for a party's pending notes:
// the notes as listed, their expenses and carriage, and the schedule on
// their total, the commission left out.

#include "documents/modFacturacion.h"

#include <vector>

namespace pruebas {

inline void ProponerFactura(DatosFactura& d) {
    const std::int32_t parte = d.lado == tipos::Lado::Ventas ? d.cliente : d.proveedor;
    const std::vector<AlbaranPendiente> pendientes = AlbaranesPendientes(parte, d.lado);
    for (const AlbaranPendiente& a : pendientes) d.albaranes.push_back(a.numero);
    const FigurasFactura f = CalcularFigurasFactura(pendientes, 0, true, d.lado);
    d.gastos = f.gastos;
    d.portes = f.portes;
    d.recibos = CalcularVencimientos(VencimientosFactura(d, f.totales.total));
}

}  // namespace pruebas
