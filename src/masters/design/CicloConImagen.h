#pragma once
// The record cycle of a master window with a picture (a work, an employee,
// an agent): its date boxes checked before a save, a new record with today's
// date in its date box and no picture, and the picture of the path box shown
// after the boxes (a picture that cannot be read is reported; the record
// stays shown). It reaches the preview through VistaImagen, so it runs
// without widgets.

#include "masters/design/CicloMaestro.h"

#include <QString>
#include <functional>

// The picture preview of a record.
class VistaImagen {
public:
    virtual ~VistaImagen() = default;
    // The picture of the file; an empty name clears the preview. False, the
    // preview unchanged, when the file cannot be read as a picture.
    virtual bool MostrarImagen(const QString& fichero) = 0;
};

class CicloConImagen : public CicloMaestro {
public:
    // despues: the window's own display of the record, before the picture.
    CicloConImagen(VistaMaestro& vista, VistaImagen& imagen, DatosMaestro datos, int cajaImagen, int cajaFecha,
                   std::function<void()> despues = {});

protected:
    bool CamposValidos() override { return FechasValidas(); }
    void ValoresNuevo() override;
    void LimpiarOtros() override;
    void MostrarCampos() override;

private:
    VistaImagen& imagen_;
    int cajaImagen_, cajaFecha_;
    std::function<void()> despues_;
};

// A person's record cycle (an employee, an agent): the same, its date box
// the seniority.
class CicloPersona : public CicloConImagen {
public:
    CicloPersona(VistaMaestro& vista, VistaImagen& imagen, DatosMaestro datos, int antiguedad, int archivoImagen)
        : CicloConImagen(vista, imagen, std::move(datos), archivoImagen, antiguedad) {}
};
