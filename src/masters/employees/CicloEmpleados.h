#pragma once
// The employees' record without widgets: the boxes by field and what the
// window puts into the master-window design; its cycle is CicloPersona.

#include "masters/design/CicloConImagen.h"

namespace empleados {

// The boxes of bdCampo by their field (there are no boxes 2 and 14).
enum Caja {
    kCodigo = 0, kNombre = 1, kDomicilio = 3, kCodigoPostal = 4, kPoblacion = 5, kProvincia = 6, kPais = 7,
    kTelefono1 = 8, kTelefono2 = 9, kFax = 10, kEMail = 11, kNIF = 12, kAntiguedad = 13, kRegistro = 15,
    kPrecioHora = 16, kAfiliacion = 17, kArchivoImagen = 18, kObservaciones = 19, kBanco = 20, kDomicilioBanco = 21,
    kCodigoPostalBanco = 22, kPoblacionBanco = 23, kProvinciaBanco = 24, kPaisBanco = 25, kEntidad = 26,
    kSucursal = 27, kDC = 28, kCuenta = 29, kIBAN = 48,
};

}  // namespace empleados

// What the window puts into the master-window design.
DatosMaestro DatosEmpleados();
