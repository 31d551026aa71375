#pragma once
// Key preview of a window: it sees every key typed in its controls before the
// controls do, as the windows of the program always did.

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// manejador answers true when it took the key (the key is then dropped).
void VistaPreviaTeclado(QWidget* formulario, std::function<bool(QKeyEvent*)> manejador);
// Enter moves the focus to the next control and Esc to the previous one; true
// when the key was one of them. Enter on a focused push button presses it.
bool IntroEscape(QKeyEvent* tecla);
// The box selects its whole text when it gets the focus.
void SeleccionarAlEntrar(QLineEdit* caja);
