#pragma once
// Start-up of the shared state and the menus that depend on it.

#include <QLocale>

class QWidget;

// Runs first in the main window's load; every step that fails is skipped.
void InicializarPrograma(QWidget* principal);
// The separators numbers are shown and read with: the program's own ("," and
// "."), or the desktop's when the option "NoConfiguracionRegional" is "Si".
// Run at start and again when the option changes.
void AplicarConfiguracionRegional();
// The number format of those separators, for widgets that format by a locale.
QLocale LocaleDelPrograma();
// The ten series-B items follow gModoB.
void AplicarModoB();
// The items that exist only while a company is open.
void OcultarMenus();
void MostrarMenus();
