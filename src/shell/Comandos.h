#pragma once
// The commands behind the main window's menu items: each opens a window of
// another subsystem by its registered name, with the members it starts from.

#include <QString>

class frmBrevantilo;

// Connects every item that has a command.
void ConectarComandos(frmBrevantilo* ventana);
// Runs the command of an item by its name; false when the item has none.
bool EjecutarComando(frmBrevantilo* ventana, const QString& item);
// Closes the child windows from the last opened to the first, each through
// its own closing checks (its unsaved-changes question): one that stays open
// is left, and with pararSiQueda so are those not yet asked. True when none
// is left open.
bool CerrarVentanasHijas(frmBrevantilo* ventana, bool pararSiQueda);
// Child windows and dialogs open besides the main window; hidden helpers do not count.
int VentanasAbiertas(frmBrevantilo* ventana);
// The level that guards a main-menu item, -1 for an open one.
int NivelComando(const QString& item);
// The registered window a menu item opens (empty for an item that opens
// none) and the help topic the item sets on it (0: the window's own).
QString VentanaDeComando(const QString& item);
int TemaDeComando(const QString& item);
