#pragma once
// The keys of every small prompt of the program (a question with one to
// three boxes, "Aceptar" and "Cancelar"), whatever builds it: the input box
// of the desktop implementation and the prompt windows alike.

class QAbstractButton;
class QDialog;

namespace ui {

// Enter in a box moves to the next box; in the last one it leaves the box as
// Tab would (its leave rule runs) and then presses aceptar, unless that rule
// kept the focus in the box. Enter on a focused push button presses it. Esc
// presses cancelar (the dialog is rejected when there is none) from anywhere
// in the prompt. Both keys are taken before the controls see them. Installed
// on the dialog and the controls it holds by now.
void TeclasPregunta(QDialog* dialogo, QAbstractButton* aceptar, QAbstractButton* cancelar);

}  // namespace ui
