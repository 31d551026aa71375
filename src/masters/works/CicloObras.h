#pragma once
// The works' record without widgets: the boxes by field and what the window
// puts into the master-window design; its cycle is CicloConImagen.

#include "masters/design/CicloConImagen.h"

namespace obras {

// The boxes of bdCampo by their field (there are no boxes 15 to 17).
enum Caja {
    kCodigo = 0, kNombre = 1, kCliente = 2, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kProvincia = 6, kPais = 7,
    kTelefono1 = 8, kTelefono2 = 9, kFax = 10, kEMail = 11, kFechaInicio = 12, kPersonaContacto = 13, kRazonSocial = 14,
    kArchivoImagen = 18, kObservaciones = 19,
};

}  // namespace obras

// What the window puts into the master-window design.
DatosMaestro DatosObras();
