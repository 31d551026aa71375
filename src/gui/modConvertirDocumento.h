#pragma once
// The convert button and the duplicate command of the document windows: the
// conversion, its report and, when the user asks, the new document in its
// window. The conversion itself is documents/modConversion, without widgets.

#include <QDate>
#include <QString>
#include <cstdint>

// Answers the new document's number, 0 when nothing was written.
std::int32_t ConvertirDocumento(const QString& tipoOrigen, std::int32_t numeroOrigen, const QString& tipoDestino,
                                std::int32_t numeroDestino, const QDate& fecha = QDate::currentDate());
