#pragma once
// A stored document made into a new one of another kind (a budget into an
// order or an invoice, a delivery note into an invoice, an order to a
// supplier into a delivery note), or of the same kind (a duplicate): the new
// header and lines, the stock they move, the purchase prices they post, the
// schedule of a new invoice or note, and the source's mark, all in one
// transaction.

#include <QDate>
#include <QString>
#include <cstdint>

inline const QString kTituloNuevoDocumento = QStringLiteral("Nuevo Documento");

struct ResultadoConversion {
    std::int32_t numero = 0;  // the new document's; 0 when nothing was written
    QString aviso;            // why nothing was written, as the user is told
};

// Writes the new document numeroDestino of kind tipoDestino (0: the number
// after the kind's last one) from the stored document numeroOrigen of kind
// tipoOrigen, dated 'fecha'. Nothing is written when the source is not on
// file or has no lines, or the number is taken: the answer says why. Any
// failure rolls all of it back and is thrown to the caller; so is a kind that
// is none of the ten.
ResultadoConversion GenerarDocumento(const QString& tipoOrigen, std::int32_t numeroOrigen, const QString& tipoDestino,
                                     std::int32_t numeroDestino, const QDate& fecha = QDate::currentDate());

// The closing question: "Proceso terminado con éxito." and what was made.
QString TextoDocumentoGenerado(const QString& tipoDestino, std::int32_t numero);

struct ConversionInformada {
    std::int32_t numero = 0;  // the new document's; 0 when nothing was written
    bool comprobar = false;   // the user asked to see it
};

// The conversion as the user meets it: once the transaction has ended, one
// report through platform/ui: the error, why nothing was written, or the
// closing question.
ConversionInformada ConvertirEInformar(const QString& tipoOrigen, std::int32_t numeroOrigen, const QString& tipoDestino,
                                       std::int32_t numeroDestino, const QDate& fecha = QDate::currentDate());
