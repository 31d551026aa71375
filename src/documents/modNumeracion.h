#pragma once
// Document numbers: a number is the series (two digits) followed by a
// five-digit sequence, so series 7, sequence 23 is 700023.

#include <QString>

// The next free number of a table. With x = 0 and a series other than 99: the
// sequence after the highest number of that series, five digits ("00001" for
// none; six after 99999). With series 99: the key after the table's last one.
// Any other x gives "1"; a failing step is passed over, leaving "1".
QString SiguienteNumero(const QString& tabla, long x, long serie);
// A text of digits padded with zeros to the pattern's width ("5", 2 -> "05");
// any other text unchanged, as the pattern "00" formats it.
QString FormatoCeros(const QString& texto, int cifras);
