#pragma once
// The bounds of a range typed over one field ("Desde:" and "Hasta:" of the
// look-up and listing windows), turned into values of the field's kind for a
// bound parameter: no typed text ever reaches SQL as text of the statement.

#include "platform/db/Condicion.h"
#include "platform/db/Definiciones.h"
#include "platform/db/Valor.h"

#include <QDate>
#include <QString>
#include <vector>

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

// One rule for every range of days over a date column, which may also hold a
// time ("2026-12-15 10:30:00"): from the first day (>=) to before the day
// after the last (<), so a row of the last day counts whatever its time.
// LimitesDias gives the two values, as stored dates (from the texts of two
// date boxes, a text that is no date throws error 13), and CondicionDias
// "<columna> >= ? AND <columna> < ?" bound to them.
db::Condicion CondicionDias(const db::Identificador& columna, std::vector<db::Valor> limites);
std::vector<db::Valor> LimitesDias(const QDate& desde, const QDate& hasta);
// The upper bound alone ("<"), for a range open at its start: the day after hasta.
db::Valor LimiteTrasDia(const QDate& hasta);
std::vector<db::Valor> LimitesDias(const QString& desde, const QString& hasta);
// A range typed over one field ("Desde:", "Hasta:"): a date field by the rule
// above, any other kind "<columna> BETWEEN ? AND ?"; bound to ValorLimite of
// each, named by its box.
db::Condicion CondicionLimites(const db::Identificador& columna, const db::DefinicionCampo& campo, const QString& desde,
                               const QString& hasta, const QString& cajaDesde, const QString& cajaHasta);
