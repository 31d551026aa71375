#pragma once
// Behaviours the small prompts and editors of the shell share: masked boxes,
// typed-length limits, Enter and Esc between fields at window level, the
// selection on entering a box and the status hint cleared under the mouse.

class QLineEdit;
class QWidget;

// Every typed character shows as "*"; the text cannot be copied out.
void CajaContrasena(QLineEdit* caja);
// At most longitud typed characters; a text set by the program is kept whole.
void LimitarLongitud(QLineEdit* caja, int longitud);
// The window sees Enter and Esc before its controls: they move the focus to
// the next or previous control and are dropped.
void TeclasIntroEscape(QWidget* formulario);
// The box selects its whole text when it gets the focus.
void SeleccionarAlEntrar(QLineEdit* caja);
// Moving the mouse over the control clears the main window's status hint.
void LimpiarEstadoAlPasar(QWidget* control);
