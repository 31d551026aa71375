#pragma once
// The toolbar of a utility or record window: its buttons from a table (a row
// without a key is a separator), each button's command run under the common
// error trap, and the status hint of the position under the mouse,
// separators counted, written while the pointer moves over the bar. The
// record windows (masters and documents) also share here their button
// tables, the keys that move between tabs and the activation of a child
// window of the work area.

#include <QString>
#include <Qt>
#include <functional>
#include <initializer_list>
#include <vector>

class QStatusBar;
class QToolBar;
class QWidget;

struct BotonFichero {
    const char* clave;  // the action's objectName; nullptr: a separator
    const char* texto;
    const char* consejo;
    const char* icono;
};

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
// included; a message box closing does not activate it again. Call once, from
// the window's first show; a window without a work area is activated once.
void AlActivarVentana(QWidget* ventana, std::function<void()> activar);
