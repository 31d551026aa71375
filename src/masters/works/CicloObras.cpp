/*
 * Describes the works' record as data: its words, the protected code, the code's width and an
 * entry per field that pairs a box number with its column and type. frmObras passes the result to
 * its base constructor and makes its boxes with the same numbers, so a change here needs the
 * matching one there.
 */
#include "masters/works/CicloObras.h"

using namespace obras;

DatosMaestro DatosObras() {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    PalabrasFemeninas(d, QStringLiteral("Obras"), QStringLiteral("obra "));
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    // This order, not the box numbers, is the one Enter follows: kRazonSocial is 14 but stands
    // between kCliente, 2, and kDomicilio, 3.
    d.campos = {CampoNumero(kCodigo, "Codigo", T::Largo),
                CampoTexto(kNombre, "Nombre"),
                CampoNumero(kCliente, "Cliente", T::Largo),
                CampoTexto(kRazonSocial, "Razon Social"),
                CampoTexto(kDomicilio, "Domicilio"),
                CampoNumero(kCodigoPostal, "Codigo Postal", T::Largo, kFormatoPostal),
                CampoTexto(kPoblacion, "Poblacion"),
                CampoTexto(kProvincia, "Provincia"),
                CampoTexto(kPais, "Pais"),
                CampoTexto(kTelefono1, "Telefono 1"),
                CampoTexto(kTelefono2, "Telefono 2"),
                CampoTexto(kFax, "Fax"),
                CampoTexto(kEMail, "E-Mail"),
                CampoNumero(kFechaInicio, "Fecha Inicio", T::Fecha),
                CampoTexto(kPersonaContacto, "Persona Contacto"),
                CampoTexto(kArchivoImagen, "Archivo Imagen"),
                CampoTexto(kObservaciones, "Observaciones")};
    return d;
}
