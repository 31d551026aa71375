/*
 * Describes the agent record for the master-window design and supplies the two steps where its
 * cycle differs from CicloPersona's: the values of a new record and the display of the
 * commission's base. That base is chosen by its position in BasesComision, with -1 for no entry,
 * so the field's description, the new record and the display all depend on that one list.
 */
#include "masters/agents/CicloRepresentantes.h"

using namespace representantes;

// Built at the first call and shared by reference afterwards. A new record gets entry 0, so
// reordering the list changes that default; its texts are also what a stored value is compared
// with.
const QStringList& BasesComision() {
    static const QStringList bases = {QStringLiteral("Total"), QStringLiteral("Base Imponible")};
    return bases;
}

DatosMaestro DatosRepresentantes() {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    PalabrasMasculinas(d, QStringLiteral("Representantes"), QStringLiteral("representante "));
    d.codigosProtegidos = {0};
    d.anchoCodigo = 6;
    constexpr int kPostal = 99;  // five digits with leading zeros
    CampoMaestro aplicar{kAplicar, QStringLiteral("Aplicar Comision"), T::ListaTexto};
    aplicar.entradaOtro = -1;  // another base selects none and is not rewritten
    aplicar.entradaLimpia = 0;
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
                CampoNumero(kComision, "Comision", T::Single),
                aplicar,
                CampoNumero(kAntiguedad, "Antiguedad", T::Fecha),
                CampoTexto(kArchivoImagen, "Archivo Imagen"),
                CampoTexto(kBanco, "Banco"),
                CampoTexto(kDomicilioBanco, "Domicilio Banco"),
                CampoNumero(kCodigoPostalBanco, "Codigo Postal Banco", T::Largo, kPostal),
                CampoTexto(kPoblacionBanco, "Poblacion Banco"),
                CampoTexto(kEntidad, "Entidad"),
                CampoTexto(kSucursal, "Sucursal"),
                CampoTexto(kDC, "DC"),
                CampoTexto(kCuenta, "Cuenta"),
                CampoTexto(kObservaciones, "Observaciones"),
                CampoTexto(kIBAN, "IBAN")};
    return d;
}

// The base class goes first, so the choice of entry 0, "Total", is the last one made.
void CicloRepresentantes::ValoresNuevo() {
    CicloPersona::ValoresNuevo();
    vista_.ElegirEntrada(kAplicar, 0);
}

// A stored "Total" goes on to the base class, while a null counts as an empty text, which the list
// lacks, and selects -1. The comparison minds case, so "total" selects none too.
void CicloRepresentantes::MostrarCampo(const CampoMaestro& c, const db::Valor& valor) {
    // A base no entry stands for selects none, so that a save keeps it
    // instead of writing the base of the agent shown before.
    if (c.indice == kAplicar && !BasesComision().contains(valor.EsNuloOVacio() ? QString() : valor.Texto())) {
        vista_.ElegirEntrada(kAplicar, -1);
        return;
    }
    CicloPersona::MostrarCampo(c, valor);
}
