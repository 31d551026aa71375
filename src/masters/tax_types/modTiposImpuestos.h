#pragma once
// What the tax types' window gives the master design, without widgets: its
// boxes and the words and fields of table [Tipos de Impuestos].

#include "masters/design/CicloMaestro.h"

namespace tiposimpuestos {
inline constexpr int kIVA = 2;
inline constexpr int kRecargo = 3;
inline constexpr int kNotas = 4;
}  // namespace tiposimpuestos

// What the window puts into the master-window design.
DatosMaestro DatosTiposImpuestos();
