#pragma once
// The commands behind the main window's menu items: each opens a window of
// another subsystem by its registered name, with the members it starts from.

#include <QString>

class frmBrevantilo;

// Connects every item that has a command.
void ConectarComandos(frmBrevantilo* ventana);
// Runs the command of an item by its name; false when the item has none.
bool EjecutarComando(frmBrevantilo* ventana, const QString& item);
// Child windows and dialogs open besides the main window; hidden helpers do not count.
int VentanasAbiertas(frmBrevantilo* ventana);
// Every window of the program, by name, in the registry.
void RegistrarVentanas();
// The program's help, as F1 and a window's help button open it at the window's topic.
void MostrarAyuda(int tema);
