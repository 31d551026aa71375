#include "masters/design/AnadirPestanasArticulosYFiguras.h"

#include "masters/design/frmMaestro.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaArticulos.h"
#include "masters/design/PestanaEstadisticas.h"

PestanaArticulos* AnadirPestanasArticulosYFiguras(frmMaestro& ventana, const QString& campoArticulo, const QString& tituloArticulos) {
    const VinculoFicha vinculo = ventana.Vinculo(campoArticulo);
    auto* articulos = new PestanaArticulos(vinculo, tituloArticulos, &ventana);
    ventana.AnadirPestana(articulos, QStringLiteral("Artí&culos"));
    ventana.AnadirPestana(new PestanaEstadisticas(vinculo, &ventana), QStringLiteral("&Estadisticas"));
    ventana.AnadirPestana(new PestanaAcumulados(vinculo, &ventana), QStringLiteral("&Acumulados"));
    return articulos;
}
