#pragma once
// The toolbar of a utility window: its buttons from a table (a row without a
// key is a separator), each button's command run under the common error
// trap, and the status hint of the position under the mouse, separators
// counted, written while the pointer moves over the bar.

#include <QString>
#include <functional>
#include <initializer_list>

class QToolBar;
class QWidget;

struct BotonFichero {
    const char* clave;  // the action's objectName; nullptr: a separator
    const char* texto;
    const char* consejo;
    const char* icono;
};

// The bar "toolFichero" of ventana. pista gives the hint of a 1-based
// position (empty: the hint is cleared); escribir puts it on screen (the
// main window's status panel when none is given).
QToolBar* CrearBarraFichero(QWidget* ventana, std::initializer_list<BotonFichero> botones,
                            std::function<void(const QString& clave)> pulsar, std::function<QString(int posicion)> pista,
                            std::function<void(const QString&)> escribir = nullptr);
