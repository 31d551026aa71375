/*
 * Describes the tax type record for the master design: its wording, its limits and the link from
 * each box index to a column and its type.
 */
#include "masters/tax_types/modTiposImpuestos.h"

#include "core/modMensajes.h"

DatosMaestro DatosTiposImpuestos() {
    DatosMaestro d;
    // These texts are filled by position, so their order must not change.
    d.textos = {QStringLiteral("Tipos de Impuestos"), QStringLiteral("tipo de impuesto "), QStringLiteral("del "),
                QStringLiteral("un "),                QStringLiteral("el "),                QStringLiteral("mostrado "),
                QStringLiteral("primer "),            QStringLiteral("ultimo "),            QStringLiteral("nuevo "),
                QStringLiteral("Codigo")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("tipo de impuesto"));
    // Code 1 is the protected one here, unlike the suppliers, where it is 0.
    d.codigosProtegidos = {1};
    // Two positions let codes run up to 99.
    d.anchoCodigo = 2;
    // Indices 2 to 4 come from the shared constants, which the window also uses to create the
    // boxes.
    d.campos = {{0, QStringLiteral("Codigo"), TipoCampoMaestro::Largo},
                {1, QStringLiteral("Nombre"), TipoCampoMaestro::Texto},
                {tiposimpuestos::kIVA, QStringLiteral("IVA"), TipoCampoMaestro::Single},
                {tiposimpuestos::kRecargo, QStringLiteral("Recargo"), TipoCampoMaestro::Single},
                {tiposimpuestos::kNotas, QStringLiteral("Observaciones"), TipoCampoMaestro::Texto}};
    return d;
}
