#pragma once
// What the record windows (masters and documents) share around their
// toolbar and their life in the work area: the toolbar built from a table of
// buttons, the status-bar hint of the button under the pointer, the keys that
// move between tabs, and the activation of a child window.

#include <QString>
#include <Qt>
#include <functional>
#include <vector>

class QToolBar;
class QWidget;

struct BotonBarra {
    const char* clave;  // nullptr: a separator
    const char* texto;
    const char* consejo;
    const char* icono;  // the freedesktop name of its picture
};

// The buttons of a record window's toolbar in order, separators included: a
// master's orders by code and by name; a document's by number only.
enum class TipoBarra { Maestro, Documento };
const std::vector<BotonBarra>& BotonesFichero(TipoBarra tipo);

// The toolbar "toolFichero" of a record window: each button an action named
// by its key, pressing it runs pulsar(key) under the common error trap.
QToolBar* CrearBarraFichero(QWidget* ventana, const std::vector<BotonBarra>& botones, std::function<void(const QString&)> pulsar);
// The key of a toolbar position (1-based), empty for a separator or none.
QString ClaveBoton(const std::vector<BotonBarra>& botones, int posicion);
// The hint of the position under the pointer in the main window's status
// bar; an empty hint clears it, over separators too.
void PistasBarra(QToolBar* barra, std::function<QString(int posicion)> pista);

// The keys that move between the tabs: +1 the next (Ctrl+Tab, Ctrl+PgDn),
// -1 the previous (Ctrl+Shift+Tab, Ctrl+PgUp), 0 none.
int PasoDePestana(int tecla, Qt::KeyboardModifiers m);

// Calls activar (after the event that caused it) each time the child window
// holding ventana becomes the work area's active one, the first showing
// included; a message box closing does not activate it again. Call once, from
// the window's first show; a window without a work area is activated once.
void AlActivarVentana(QWidget* ventana, std::function<void()> activar);
