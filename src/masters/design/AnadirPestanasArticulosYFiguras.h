#pragma once
// The list tabs the family and tax-type windows share, after their general
// tab: the articles tied to the record, its statistics and its monthly figures.

#include <QString>

class PestanaArticulos;
class frmMaestro;

// campoArticulo: the [Articulos] field holding the record's code;
// tituloArticulos: the start of the printed article list's title.
PestanaArticulos* AnadirPestanasArticulosYFiguras(frmMaestro& ventana, const QString& campoArticulo, const QString& tituloArticulos);
