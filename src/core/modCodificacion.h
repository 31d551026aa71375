#pragma once
// Text files for other programs and banks are written one byte a character
// in the Windows-1252 code page. One encoder serves them all.

#include <QByteArray>
#include <QString>

// The bytes of a text in Windows-1252. A character the code page lacks is
// written as its unaccented letter when it has one ("Ő" as "O"), else as "?".
// With controlesEnBlanco a control character (a line break inside an address)
// becomes a blank, so a fixed-length record is never split.
QByteArray TextoWindows1252(const QString& texto, bool controlesEnBlanco = false);
