#pragma once
// What the bank codes' window gives the master design, without widgets: its
// boxes and the words and fields of table [BIC].

#include "masters/design/CicloMaestro.h"

namespace bic {
inline constexpr int kCodigo = 0;
inline constexpr int kBic = 1;
inline constexpr int kNombre = 2;
inline constexpr int kLongitudCodigo = 4;  // the digits of a code
}  // namespace bic

// What the window puts into the master-window design.
DatosMaestro DatosBic();
