#pragma once
// Start-up of the shared state and the main-window menus that depend on it.

class QWidget;

// Runs first in the main window's load; every step that fails is skipped.
void InicializarPrograma(QWidget* principal);
// The ten series-B items follow gModoB.
void AplicarModoB();
// The items that exist only while a company is open.
void OcultarMenus();
void MostrarMenus();
