#include "masters/bic/modBic.h"

#include "core/modMensajes.h"

DatosMaestro DatosBic() {
    DatosMaestro d;
    d.textos = {QStringLiteral("BIC"),     QStringLiteral("Codigos BIC "), QStringLiteral("de la "),   QStringLiteral("una "),
                QStringLiteral("la "),     QStringLiteral("mostrada "),    QStringLiteral("primera "), QStringLiteral("ultima "),
                QString(),                 QStringLiteral("NRBE")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("código BIC"));
    d.anchoCodigo = bic::kLongitudCodigo;
    // The key is text: "49" and "0049" are two banks, stored as typed.
    d.campos = {{bic::kCodigo, QStringLiteral("NRBE"), TipoCampoMaestro::Texto},
                {bic::kBic, QStringLiteral("Bic"), TipoCampoMaestro::Texto},
                {bic::kNombre, QStringLiteral("Nombre"), TipoCampoMaestro::Texto}};
    // The table takes no empty text: an emptied name stores none.
    d.campos[2].vacioNulo = true;
    return d;
}
