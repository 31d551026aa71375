#pragma once
// What the families' window gives the master design, without widgets.

#include "masters/design/CicloMaestro.h"

// What the window puts into the master-window design.
DatosMaestro DatosFamilias();
