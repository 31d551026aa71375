#pragma once
// What a master window with a record picture shares: the side buttons that
// take no focus, the preview of the picture whose path a box holds, and its
// report when the file cannot be read.

#include "masters/design/CicloMaestro.h"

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

// The record cycle of such a window: its date boxes checked before a save,
// a new record with today's date in its date box and no picture, and the
// picture of the path box shown after the boxes (a picture that cannot be
// read is reported; the record stays shown). despues: the window's own
// display of the record, before the picture.
class CicloConImagen : public CicloMaestro {
public:
    CicloConImagen(VistaMaestro& vista, DatosMaestro datos, std::function<QLabel*()> imagen, int cajaImagen, int cajaFecha,
                   std::function<void()> despues = {});

protected:
    bool CamposValidos() override { return FechasValidas(); }
    void ValoresNuevo() override;
    void LimpiarOtros() override;
    void MostrarCampos() override;

private:
    std::function<QLabel*()> imagen_;
    int cajaImagen_, cajaFecha_;
    std::function<void()> despues_;
};
