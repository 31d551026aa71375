/*
 * Gives a record window its three shared tabs, articles, statistics and monthly figures, all built
 * on one link to the window's record.
 */
#include "masters/families/PestanasFicha.h"

#include "masters/design/frmMaestro.h"
#include "masters/families/PestanaAcumulados.h"
#include "masters/families/PestanaArticulos.h"
#include "masters/families/PestanaEstadisticas.h"

PestanaArticulos* AnadirPestanasFicha(frmMaestro& ventana, const QString& campoArticulo, const QString& tituloArticulos) {
    const VinculoFicha vinculo = ventana.Vinculo(campoArticulo);
    // Held in a variable, unlike the other two tabs, because the caller gets it back.
    auto* articulos = new PestanaArticulos(vinculo, tituloArticulos, &ventana);
    ventana.AnadirPestana(articulos, QStringLiteral("Artí&culos"));
    ventana.AnadirPestana(new PestanaEstadisticas(vinculo, &ventana), QStringLiteral("&Estadisticas"));
    ventana.AnadirPestana(new PestanaAcumulados(vinculo, &ventana), QStringLiteral("&Acumulados"));
    return articulos;
}
