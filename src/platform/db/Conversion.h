#pragma once
// How a value is stored in a field: the engine's assignment rules, for the
// callers that write a field's value themselves.

#include "platform/db/Definiciones.h"
#include "platform/db/Valor.h"

#include <QChar>

namespace db {

// Engine storage of a value for a field of the given type (conversion rules of
// the engine's assignment); throws 3421/3349 when the value does not fit.
Valor ConvertirParaCampo(const Valor& v, const DefinicionCampo& campo);
// The value a field of the given type stores for v, as a plain value: bound
// with Vincular it is written as VincularComo writes v (a Single as its
// decimal's double, a date as its text).
Valor FormaAlmacenada(const Valor& v, TipoCampo tipo);

// Separators with which a text assigned to a numeric field is read.
void EstablecerSeparadores(QChar decimal, QChar miles);

}  // namespace db
