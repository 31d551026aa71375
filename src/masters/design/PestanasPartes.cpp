/*
 * Fits the work report figures to the general statistics and monthly tabs. Each function returns a
 * definition whose callback holds its own copies of what it needs, so it can run long after the
 * caller's arguments are gone.
 */
#include "masters/design/PestanasPartes.h"

#include "core/TiposDocumento.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"

namespace {

constexpr ui::Longitud kAnchoCuenta = ui::Twips(1100);
constexpr ui::Longitud kAnchoImporte = ui::Twips(2300);

}  // namespace

DefinicionEstadisticas EstadisticasPartes(const VinculoFicha& vinculo, const figuras::TitularPartes& titular) {
    return EstadisticasPorObras(vinculo.codigo, [titular](const figuras::OpcionesEstadisticas& o, figuras::Tabla& t) {
        figuras::CalcularEstadisticasPartes(titular, o, t);
    });
}

DefinicionAcumulados AcumuladosPartes(const VinculoFicha& vinculo, const figuras::TitularPartes& titular) {
    DefinicionAcumulados d;
    d.columnas = {{QStringLiteral("Mes y Año"), {}, false}};
    const QStringList columnas = figuras::ColumnasAcumuladosPartes(titular);
    // Columns come in pairs, a narrow one then a wide one. With the month at index 0, the wide
    // ones fall at 2 and 4, the numbers the chart entries below use, so a change in the column
    // order must be matched there.
    for (int i = 0; i < columnas.size(); ++i) d.columnas.push_back({columnas[i], i % 2 == 0 ? kAnchoCuenta : kAnchoImporte, true});
    d.grafico = {{QStringLiteral("Partes de Trabajo"), 2}};
    if (titular.conPagos) d.grafico.push_back({tipos::Nombre(tipos::Movimientos::PagosEmpleados), 4});
    d.conObras = true;
    d.calcular = [vinculo, titular](const PeticionAcumulados& p, figuras::Tabla& t) {
        figuras::CalcularAcumuladosPartes(titular, OpcionesAcumuladosDe(vinculo, p), t);
    };
    return d;
}
