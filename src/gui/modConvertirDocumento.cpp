/*
 * Runs the conversion through ConvertirEInformar and, when its result asks for a check, opens the
 * target type's window on the new number before answering that number.
 */
#include "gui/modConvertirDocumento.h"

#include "documents/modConversion.h"
#include "gui/modAperturas.h"

std::int32_t ConvertirDocumento(const QString& tipoOrigen, std::int32_t numeroOrigen, const QString& tipoDestino,
                                std::int32_t numeroDestino, const QDate& fecha) {
    const ConversionInformada r = ConvertirEInformar(tipoOrigen, numeroOrigen, tipoDestino, numeroDestino, fecha);
    if (r.comprobar) AbrirFicha(FormularioDeDocumento(tipoDestino), QString::number(r.numero), tipoDestino);
    return r.numero;
}
