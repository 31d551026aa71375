#pragma once
// What a master window with a record picture shares: the side buttons that
// take no focus, the preview of the picture whose path a box holds, and its
// report when the file cannot be read; its cycle is CicloConImagen.

#include "masters/design/CicloConImagen.h"

#include <QString>
#include <functional>

class QLabel;
class QToolButton;
class QWidget;

// A side button that takes no focus; its click runs under the error trap.
QToolButton* BotonLateral(QWidget* padre, const QString& nombre, const QString& texto, const QString& consejo,
                          std::function<void()> accion);
// The sunken preview label, scaled to its size; the window filters its double click.
QLabel* CrearVistaImagen(QWidget* padre, const QString& nombre, const QString& consejo);
// Shows the picture of the file (none for an empty path); false, after the
// error report, when the file cannot be read as a picture.
bool MostrarImagenFicha(QLabel* imagen, const QString& fichero);
