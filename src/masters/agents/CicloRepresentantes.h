#pragma once
// The sales agents' record without widgets: the boxes by field, what the
// window puts into the master-window design, and the agent's cycle.

#include "masters/design/CicloConImagen.h"

#include <QStringList>

namespace representantes {

// The boxes of bdCampo by their field (there are no boxes 2, 12, 16 and 17).
enum Caja {
    kCodigo = 0, kNombre = 1, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kProvincia = 6, kPais = 7,
    kTelefono1 = 8, kTelefono2 = 9, kFax = 10, kEMail = 11, kNIF = 13, kComision = 14, kAntiguedad = 15,
    kArchivoImagen = 18, kObservaciones = 19, kBanco = 20, kDomicilioBanco = 21, kCodigoPostalBanco = 22,
    kPoblacionBanco = 23, kEntidad = 24, kSucursal = 25, kDC = 26, kCuenta = 27, kIBAN = 48,
    // The commission's base, beside the boxes in DatosMaestro::campos.
    kAplicar = 60,
};

}  // namespace representantes

// What the window puts into the master-window design.
DatosMaestro DatosRepresentantes();
// The entries of the commission's base, in their order.
const QStringList& BasesComision();

// The agent's record cycle: a new agent's commission on the total, and a
// stored base no entry stands for shown as none.
class CicloRepresentantes : public CicloPersona {
public:
    CicloRepresentantes(VistaMaestro& vista, VistaImagen& imagen, DatosMaestro datos)
        : CicloPersona(vista, imagen, std::move(datos), representantes::kAntiguedad, representantes::kArchivoImagen) {}

protected:
    void ValoresNuevo() override;
    void MostrarCampo(const CampoMaestro& c, const db::Valor& valor) override;
};
