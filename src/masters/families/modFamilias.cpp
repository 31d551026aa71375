/*
 * Describes the families' table to the master window, notes included.
 */
#include "masters/families/modFamilias.h"

DatosMaestro DatosFamilias() { return DatosConObservaciones(QStringLiteral("Familias"), QStringLiteral("familia "), 4); }
