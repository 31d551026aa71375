#pragma once
// The bounds of a range typed over one field ("Desde:" and "Hasta:" of the
// look-up and listing windows), turned into values of the field's kind for a
// bound parameter: no typed text ever reaches SQL as text of the statement.

#include "platform/db/Definiciones.h"
#include "platform/db/Valor.h"

#include <QString>

// A text or memo field takes the text as it stands; a date is read day first;
// a Yes/No reads "Si" or "No" in any case, or a number (non-zero is Yes); any
// other kind reads a number with the program's separators. An empty or
// unreadable bound of a date, number or Yes/No field throws error 13 naming
// the box and the field.
db::Valor ValorLimite(const QString& texto, const QString& caja, const db::DefinicionCampo& campo);
