#pragma once
// The bounds of a range typed over one field ("Desde:" and "Hasta:" of the
// look-up and listing windows), turned into values of the field's kind for a
// bound parameter: no typed text ever reaches SQL as text of the statement.

#include "platform/db/Definiciones.h"
#include "platform/db/Valor.h"

#include <QDate>
#include <QString>

// A text or memo field takes the text as it stands; a date is read day first;
// a Yes/No reads "Si" or "No" in any case, or a number (non-zero is Yes); any
// other kind reads a number with the program's separators. An empty or
// unreadable bound of a date, number or Yes/No field throws error 13 naming
// the box and the field.
db::Valor ValorLimite(const QString& texto, const QString& caja, const db::DefinicionCampo& campo);

// A date as the date boxes read what the user typed: a day alone falls in the
// current month; a text the program reads as a date is that date; else one
// longer than five characters takes dashes after its second and fourth
// ("01122026", "011226"). False when it is no date.
bool LeerFechaEscrita(const QString& texto, QDate& fecha);
// The same for a field's write: the empty text is the zero date; a text that
// is no date throws error 13.
QDate FechaEscrita(const QString& texto);

