#pragma once
// The number format the program shows and reads numbers with.

#include <QLocale>

// The separators numbers are shown and read with: the program's own ("," and
// "."), or the desktop's when the option "NoConfiguracionRegional" is "Si".
// Run at start and again when the option changes.
void AplicarConfiguracionRegional();
// The number format of those separators, for widgets that format by a locale.
QLocale LocaleDelPrograma();
