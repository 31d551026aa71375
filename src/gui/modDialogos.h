#pragma once
// Behaviours the small prompts and editors of the shell share: masked boxes,
// Enter and Esc between fields at window level, the selection on entering a
// box and the status hint cleared under the mouse.

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Every typed character shows as "*"; the text cannot be copied out.
void CajaContrasena(QLineEdit* caja);
// The window sees Enter and Esc before its controls: they move the focus to
// the next or previous control and are dropped.
void TeclasIntroEscape(QWidget* formulario);
// Key preview of a window: it sees every key typed in its controls before the
// controls do, once however far a key they leave unused travels up, and the
// keys typed while its frame in the work area holds the focus (a window with
// no control that takes it); manejador answers true when it took the key
// (then dropped).
// reclama names the keys that reach the window even where a control or a
// menu item would take them as a shortcut.
void VistaPreviaTeclado(QWidget* formulario, std::function<bool(QKeyEvent*)> manejador,
                        std::function<bool(const QKeyEvent*)> reclama = nullptr);
// The same with the handler run under the common error trap (an error is
// reported and the key taken).
void VistaPreviaTecladoProtegida(QWidget* formulario, std::function<bool(QKeyEvent*)> manejador,
                                 std::function<bool(const QKeyEvent*)> reclama = nullptr);
// Enter moves the focus to the next control and Esc to the previous one; true
// when the key was one of them. Enter on a focused push button presses it.
bool IntroEscape(QKeyEvent* tecla);
// The keys of a dialog whose lines are edited in a grid, once its commands'
// keys are taken: F1 its help; Enter and Esc between its fields, but neither
// out of the grid's cell editor nor Enter on the grid itself.
bool TeclaDeRejilla(QKeyEvent* tecla, const QWidget* editor, const QWidget* rejilla);
// The box selects its whole text when it gets the focus.
void SeleccionarAlEntrar(QLineEdit* caja);
// Moving the mouse over the control clears the main window's status hint.
void LimpiarEstadoAlPasar(QWidget* control);
