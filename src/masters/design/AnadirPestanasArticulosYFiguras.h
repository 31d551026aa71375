#pragma once
// The list tabs the family and tax-type windows share, after their general
// tab: the articles tied to the record, its statistics and its monthly figures.

#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"

#include <QString>
#include <functional>

namespace figuras {
struct Cifras;
struct Titular;
}  // namespace figuras
class PestanaArticulos;
class frmMaestro;

// campoArticulo: the [Articulos] field holding the record's code;
// tituloArticulos: the start of the printed article list's title.
PestanaArticulos* AnadirPestanasArticulosYFiguras(frmMaestro& ventana, const QString& campoArticulo, const QString& tituloArticulos);

// What the record's articles sold and bought: for all works and each work of
// [Obras] (statistics), and month by month (monthly figures, its columns as
// the series-B mode is now).
DefinicionEstadisticas EstadisticasDeFicha(const VinculoFicha& vinculo);
DefinicionAcumulados AcumuladosDeFicha(const VinculoFicha& vinculo);
// A figures engine's options: the tab's request for the record on show.
figuras::OpcionesEstadisticas OpcionesEstadisticasDe(const VinculoFicha& vinculo, const PeticionEstadisticas& p);
figuras::OpcionesAcumulados OpcionesAcumuladosDe(const VinculoFicha& vinculo, const PeticionAcumulados& p);
// The statistics columns by work: "Obra", "[Todos]", then every [Obras] row.
std::vector<figuras::Columna> ColumnasPorObras();

// The same tabs for another calculation (the article's): the work columns and
// the monthly columns as above, the options filled from the tab's controls
// and the record's code as codigo gives it.
DefinicionEstadisticas EstadisticasPorObras(const std::function<QString()>& codigo,
                                            std::function<void(const figuras::OpcionesEstadisticas&, figuras::Tabla&)> calcular);
DefinicionAcumulados AcumuladosPorMeses(const std::function<QString()>& codigo,
                                        std::function<void(const figuras::OpcionesAcumulados&, figuras::Tabla&)> calcular);

// The same tabs over a party's documents and movements (a client's, a
// zone's): the work columns, and one count and one amount column per kind
// of the series-B mode now, each amount charted. The figures must outlive
// the tabs.
DefinicionEstadisticas EstadisticasDeCifras(const VinculoFicha& vinculo, const figuras::Cifras& cifras, const figuras::Titular& titular);
DefinicionAcumulados AcumuladosDeCifras(const VinculoFicha& vinculo, const figuras::Cifras& cifras, const figuras::Titular& titular);
