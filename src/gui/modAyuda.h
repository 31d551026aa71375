#pragma once
// The program's help file, opened by the help menu, F1 and a window's help
// button, in the program's own help window.

#include <QString>

class QWidget;

// The help window at its contents, or with buscar at its full-text search;
// beside the active window.
void Ayuda(bool buscar);
// The help of a window: the page of its topic number (HelpContextID, else
// the number its menu item gives its kind of document, else the one the
// program gives its registered name), else the page of its name, else the
// contents.
void AyudaDeVentana(const QWidget* ventana);
// F1 anywhere opens the help of the window it was pressed in.
void InstalarTeclaAyuda();

// The help file the program reads: "Brevantilo.qch" beside the program,
// unless a test put another in its place (an empty name puts it back).
QString FicheroAyuda();
void PonerFicheroAyuda(const QString& fichero);

// The topic number the program gives a registered window that no opener
// numbers; 0 for none.
int TemaDeVentana(const QString& nombre);
// The number the menu item that opens 'ventana' on 'documento' (its
// NombreDocumento) gives it, for the same window opened on that kind by
// another window (which numbers nothing); 0 for none. The menu's command
// table puts each one.
void PonerTemaDeDocumento(const QString& ventana, const QString& documento, int tema);
int TemaDeDocumento(const QString& ventana, const QString& documento);
// Every registered name with a number of its own.
QStringList VentanasConTema();
// The registered name a window was made under (empty for none).
QString NombreRegistrado(const QWidget* ventana);
// The window whose help F1 opens from a control: a box without help of its
// own stands for the window it was opened over.
const QWidget* VentanaDeAyuda(const QWidget* control);
