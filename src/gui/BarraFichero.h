#pragma once
// The toolbars of the program: the one table of their buttons by key (the
// picture, the default caption and tip), the bar of a utility or record
// window built from positions of that table (a position without a key is a
// separator), each button's command run under the common error trap, and the
// status hint of the position under the mouse, separators counted, written
// while the pointer moves over the bar. The record windows (masters and
// documents) also share here their button orders, the keys that move between
// tabs and the activation of a child window of the work area.

#include <QString>
#include <Qt>
#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QKeyEvent;
class QStatusBar;
class QToolBar;
class QWidget;

// A button of the table: the same key shows the same picture on every bar.
struct BotonComun {
    const char* clave;
    const char* icono;    // the name of its picture (gui/modIconos)
    const char* texto;    // its default caption; nullptr: none
    const char* consejo;  // its default tip; nullptr: none
};
// The table's button of that key, nullptr for a key it does not hold.
const BotonComun* BotonDeClave(const QString& clave);

// A command's shortcut: the key of the toolbar button (or of the command
// without one) it runs, the key with exactly its modifiers, and how a tip
// names it ("Ctrl+G"). The program's table of them stands beside the
// buttons', and a button's default tip ends with its shortcut's name.
struct AtajoComando {
    const char* clave;
    int tecla;
    Qt::KeyboardModifiers modificadores;
    const char* nombre;
};
// The rows of the table for those command keys, in the table's order: the
// keys a window answers to. A window may add rows of its own.
std::vector<AtajoComando> AtajosDe(std::initializer_list<const char*> claves);
// The command key a key press runs among those rows; empty for none.
QString ComandoDeTecla(const std::vector<AtajoComando>& atajos, int tecla, Qt::KeyboardModifiers m);
// The same for a key event, its modifiers taken without the keypad's: what
// a window's key handler and its claim both ask, so it claims no key it drops.
QString ComandoDeTecla(const std::vector<AtajoComando>& atajos, const QKeyEvent* k);
// Whether the key is the table's shortcut of that command key, with exactly
// its modifiers (the keypad's left out of a key event's).
bool EsAtajoDe(int tecla, Qt::KeyboardModifiers m, const char* clave);
bool EsAtajoDe(const QKeyEvent* k, const char* clave);
// The table's shortcut name of a command key, empty for a command without one.
QString NombreAtajo(const QString& clave);
// A tip that names its command's shortcut in brackets, after the window's own
// keys `antes` and before `despues`: "Guardar (F9, Ctrl+G)"; the tip alone
// when there is nothing to name.
QString ConsejoAtajo(const QString& consejo, const QString& clave, const QString& antes = {}, const QString& despues = {});
// The tips of a grid's line buttons, with the line keys beside the table's:
// "… (Ctrl+N, F5, +)" and "… (Ctrl+E, F11)".
QString ConsejoNuevaLinea(const QString& consejo);
QString ConsejoEliminarLinea(const QString& consejo);

// A position of a bar: the key of a button of the table (nullptr: a
// separator; "": a blank of the bar's design), with the window's own caption
// and tip where its texts differ from the table's (nullptr: the table's).
// teclas, when given ("" for none), are the window's own keys its own tip
// names before the table's shortcut (ConsejoAtajo).
struct BotonFichero {
    const char* clave;
    const char* texto = nullptr;
    const char* consejo = nullptr;
    const char* teclas = nullptr;
};
inline constexpr BotonFichero kSeparadorBarra{nullptr};

// Adds the position's button to the bar with the key as its objectName, the
// table's picture, and the caption and tip; a separator for a position
// without a key. The button carries no command.
QAction* AnadirBoton(QToolBar* barra, const BotonFichero& boton);

// The one look of every toolbar of the program: a button shows its picture
// alone and names itself in its tool tip; a button without a picture shows
// its caption (its tool tip when it has none), so that it can still be read.
// Call it once the bar holds its buttons.
void AspectoBarra(QToolBar* barra);

// The bar "toolFichero" of a utility window. pista gives the hint of a
// 1-based position (empty: the hint is cleared); escribir puts it on screen
// (the main window's status panel when none is given).
QToolBar* CrearBarraFichero(QWidget* ventana, std::initializer_list<BotonFichero> botones,
                            std::function<void(const QString& clave)> pulsar, std::function<QString(int posicion)> pista,
                            std::function<void(const QString&)> escribir = nullptr);

// The buttons of a record window's toolbar in order, separators included: a
// master's orders by code and by name; a document's by number only; the
// treasury row windows' by number and by date, without duplicating, the
// receipts' with the bank-disk button after printing; the print formats'
// with the preview and the test print in place of printing.
enum class TipoBarra { Maestro, Documento, Recibos, IngresosGastos, Formatos };
const std::vector<BotonFichero>& BotonesFichero(TipoBarra tipo);
// The bar "toolFichero" of a record window, its hints in the main window's
// status panel (or written by escribir, when given).
QToolBar* CrearBarraFichero(QWidget* ventana, const std::vector<BotonFichero>& botones,
                            std::function<void(const QString& clave)> pulsar, std::function<QString(int posicion)> pista,
                            std::function<void(const QString&)> escribir = nullptr);
// A window's own status bar "PanelFichero" for its toolbar's hints, its
// first panel the label "PanelFichero_1" across the whole bar.
QStatusBar* CrearPanelFichero(QWidget* ventana);

// The key of a toolbar position (1-based), empty for a separator or none.
QString ClaveBoton(const std::vector<BotonFichero>& botones, int posicion);

// The keys that move between the tabs: +1 the next (Ctrl+Tab, Ctrl+PgDn),
// -1 the previous (Ctrl+Shift+Tab, Ctrl+PgUp), 0 none.
int PasoDePestana(int tecla, Qt::KeyboardModifiers m);

// Calls activar (after the event that caused it) each time the child window
// holding ventana becomes the work area's active one, the first showing
// included; a message box closing does not activate it again. An activation
// by a click runs once the button is released, and the focus stays where the
// click (and what it did) left it. Call once, from the window's first show; a
// window without a work area is activated once.
void AlActivarVentana(QWidget* ventana, std::function<void()> activar);
