/*
 * Describes the employee record as data: each entry ties a box number to a column name, and for
 * numbers and dates to a value type. Beside the fields go the wording, the width of the code and
 * the protected codes. The window passes the result to its base class when it is constructed.
 */
#include "masters/employees/CicloEmpleados.h"

using namespace empleados;

// The entries do not follow the box numbers: the image file, box 18, is written before the hourly
// price, box 16. Place a new entry by the writing order, not by its number.
DatosMaestro DatosEmpleados() {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    PalabrasMasculinas(d, QStringLiteral("Empleados"), QStringLiteral("empleado "));
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    // The postal codes are kept as whole numbers, which cannot hold a leading zero: 01001 is
    // stored as 1001 and needs this format to show five digits again.
    constexpr int kPostal = 99;  // five digits with leading zeros
    // The writing order of the record; the IBAN prefix last.
    d.campos = {CampoNumero(kCodigo, "Codigo", T::Largo),
                CampoTexto(kNombre, "Nombre"),
                CampoTexto(kDomicilio, "Domicilio"),
                CampoNumero(kCodigoPostal, "Codigo Postal", T::Largo, kPostal),
                CampoTexto(kPoblacion, "Poblacion"),
                CampoTexto(kProvincia, "Provincia"),
                CampoTexto(kPais, "Pais"),
                CampoTexto(kTelefono1, "Telefono 1"),
                CampoTexto(kTelefono2, "Telefono 2"),
                CampoTexto(kFax, "Fax"),
                CampoTexto(kEMail, "E-Mail"),
                CampoTexto(kNIF, "NIF"),
                CampoNumero(kAntiguedad, "Antiguedad", T::Fecha),
                CampoTexto(kArchivoImagen, "Archivo Imagen"),
                CampoNumero(kPrecioHora, "Precio Hora", T::Single),
                CampoTexto(kAfiliacion, "Afiliacion"),
                CampoTexto(kRegistro, "Registro"),
                CampoTexto(kBanco, "Banco"),
                CampoTexto(kDomicilioBanco, "Domicilio Banco"),
                CampoNumero(kCodigoPostalBanco, "Codigo Postal Banco", T::Largo, kPostal),
                CampoTexto(kPoblacionBanco, "Poblacion Banco"),
                CampoTexto(kProvinciaBanco, "Provincia Banco"),
                CampoTexto(kPaisBanco, "Pais Banco"),
                CampoTexto(kEntidad, "Entidad"),
                CampoTexto(kSucursal, "Sucursal"),
                CampoTexto(kDC, "DC"),
                CampoTexto(kCuenta, "Cuenta"),
                CampoTexto(kObservaciones, "Observaciones"),
                CampoTexto(kIBAN, "IBAN")};
    return d;
}
