#pragma once
// The user's actions on a record window, for window tests: a toolbar button
// by its key, a key on the focused control, and a look-up window that
// chooses at once.

#include <QString>
#include <Qt>

class QAction;
class QToolBar;

namespace pruebas {

// The button of that key ("guardar"); nullptr when the bar has none.
QAction* BotonBarra(const QToolBar* barra, const QString& clave);
// A key pressed on the focused control, its events processed.
void TeclaEnFoco(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier);
// Each character to the control that has the focus then, as a typist's keys go.
void Teclear(const QString& texto);
// From now on "frmBuscar" is a look-up window that chooses (resultado1,
// resultado2) as soon as it shows; RegistrarVentanas brings the real one back.
void BuscarQueElige(const QString& resultado1, const QString& resultado2);

}  // namespace pruebas
