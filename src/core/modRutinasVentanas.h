#pragma once
// Helpers of every window around the main window's status bar and toolbars.

#include <QString>

class QToolBar;
class QWidget;

// Panel 1 of the main window's status bar: hints and short progress texts.
void EscribirMensajeEstado(const QString& texto);
void LimpiarMensajeEstado();
// 1-based position of the toolbar item whose horizontal extent holds x
// (left < x <= left + width), 0 when none.
int BotonBajoRaton(const QToolBar* barra, double x);
// Centres a window on the screen.
void CentrarEnPantalla(QWidget* ventana);
// Forgets the access levels unlocked during the run.
void OlvidarAccesos();
