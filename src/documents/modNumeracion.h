#pragma once
// Document numbers: a number is the series (two digits) followed by a
// five-digit sequence, so series 7, sequence 23 is 700023.

#include <QString>

// The next free number of a table. With x = 0 and a series other than 99: the
// sequence after the highest number of that series, five digits ("00001" for
// none; six after 99999). With series 99: the key after the table's last one.
// Any other x gives "1"; a failing step is passed over, leaving "1".
QString SiguienteNumero(const QString& tabla, long x, long serie);
// A text of digits padded with zeros to the pattern's width ("5", 2 -> "05");
// any other text unchanged, as the pattern "00" formats it.
QString FormatoCeros(const QString& texto, int cifras);

#include <QDate>
#include <cstdint>
#include <optional>

// An invoice's date against its series: invoices of a series go in date
// order, and a series is its year's two last digits (27 is 2027's).
struct FechaEnSerie {
    std::int32_t anterior = 0;  // the invoice before it in the series when dated after it; 0 none
    QDate fechaAnterior;
    bool otroAno = false;       // the date is not of the series' year
    bool Hay() const { return anterior != 0 || otroAno; }
    bool operator==(const FechaEnSerie&) const = default;
};
// Reads the invoice before 'numero' in its series (the greatest number below
// it) of a header table; call it inside the transaction that writes, too.
FechaEnSerie ComprobarFechaEnSerie(const QString& tablaCabecera, std::int32_t numero, const QDate& fecha);
// Whether what the user accepted covers what a later reading found: nothing
// found, or no conflict but those accepted (the same invoice before, the same date).
bool FechaCubierta(const std::optional<FechaEnSerie>& aceptada, const FechaEnSerie& hallada);
// The question before saving such a date ("La factura 27/00002 tiene fecha
// 02-01-2027, anterior a la de la factura 27/00001 (04-01-2027). ...").
QString PreguntaFechaEnSerie(const FechaEnSerie& f, std::int32_t numero, const QDate& fecha);
// What a save says when the series changed between the question and the write.
inline const QString kFechaSerieCambiada =
    QStringLiteral("Otra factura de la serie se ha guardado entretanto y la fecha ya no sigue su orden. Vuelva a guardar para revisarla.");
// The two-digit series of a date's year ("27" for 04-01-2027).
QString SerieDeFecha(const QDate& fecha);
