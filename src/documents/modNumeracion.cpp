/*
 * Proposes the next number of a table and checks an invoice's date against the order of its
 * series. A proposal is read, not reserved: two calls with no write between them give the same
 * number. For dates, ComprobarFechaEnSerie reads the closest lower number and fills a
 * FechaEnSerie, PreguntaFechaEnSerie turns that into the text of a question, and FechaCubierta
 * tells whether an accepted result still covers a later reading. Nothing here writes to the
 * database.
 */
#include "documents/modNumeracion.h"

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Definiciones.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

constexpr long kSerieClave = 99;  // numbered by the table's key, not by series

// The first column of a table whose first index is that column alone,
// ascending, of a whole-number type; none for any other table.
std::optional<QString> ClaveNumericaPrimera(db::BaseDatos& bd, const QString& tabla) {
    const auto def = bd.TableDefPtr(tabla);
    if (!def || def->indices.empty() || def->campos.empty()) return std::nullopt;
    const db::DefinicionIndice& indice = def->indices.front();
    const db::DefinicionCampo& primero = def->campos.front();
    // A descending index is refused because its last row holds the smallest key, so MAX would not
    // give what MoveLast gives on the general path.
    if (indice.campos.size() != 1 || indice.campos.front().descendente ||
        indice.campos.front().nombre.compare(primero.nombre, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    switch (primero.tipo) {
    case db::TipoCampo::Byte: case db::TipoCampo::Entero: case db::TipoCampo::Largo: case db::TipoCampo::Contador:
        return primero.nombre;
    default: return std::nullopt;
    }
}

}  // namespace

QString FormatoCeros(const QString& texto, int cifras) {
    bool ok = !texto.isEmpty();
    // Only ASCII digits count: a sign, a blank or a digit of another script leaves the text as it
    // came.
    for (QChar c : texto) ok = ok && c.isDigit() && c.unicode() < 128;
    // Too many digits for a qlonglong clear ok, and the text is returned unchanged. The width is a
    // minimum: "123" with 2 stays "123", while "0005" with 2 becomes "05".
    const qlonglong n = ok ? texto.toLongLong(&ok) : 0;
    return ok ? QStringLiteral("%1").arg(n, cifras, 10, QLatin1Char('0')) : texto;
}

QString SiguienteNumero(const QString& tabla, long x, long serie) {
    QString siguiente = QStringLiteral("1");
    if (x != 0) return siguiente;
    // The returns inside leave only this block. Each assignment comes after its read has
    // succeeded, so a failure on the way keeps the "1" set above.
    Omitir([&] {
        db::BaseDatos& bd = BaseDatosCompartida();
        if (serie != kSerieClave) {
            // Widened to 64 bits before multiplying. For series 27 the range starts at 2700000; a
            // greatest number of 2700023 has sequence 23 and gives "00024".
            const qint64 desde = serie * qint64{tipos::NumeroDocumento::kPorSerie};
            const db::Valor mayor =
                bd.Scalar(db::SentenciaSql("SELECT MAX(%2) FROM %1 WHERE %2 BETWEEN ? AND ?",
                                           {db::Identificador::De(tabla), db::Identificador::De(QStringLiteral("Numero"))}),
                          {db::Valor::Largo(desde), db::Valor::Largo(desde + tipos::NumeroDocumento::kSecuenciaMayor)});
            if (mayor.EsNuloOVacio()) {
                siguiente = QStringLiteral("00001");
                return;
            }
            const qint64 secuencia = tipos::NumeroDocumento::DeClave(mayor.Entero()).secuencia;
            siguiente = QStringLiteral("%1").arg(secuencia + 1, 5, 10, QLatin1Char('0'));
            return;
        }
        // A table keyed by its first column, a number: its greatest key is
        // the last row of that index, read by one look-up of the index
        // rather than a record set over the whole row (a run writes
        // receipts and asks this for each invoice).
        if (const auto clave = ClaveNumericaPrimera(bd, tabla)) {
            const db::Valor mayor =
                bd.Scalar(db::SentenciaSql("SELECT MAX(%1) FROM %2", {db::Identificador::De(*clave), db::Identificador::De(tabla)}));
            // MAX over an empty table is null, and the "1" stands.
            if (!mayor.EsNuloOVacio()) siguiente = QString::number(mayor.Entero() + 1);
            return;
        }
        // Other tables, such as those with a text key, are walked in the order of their first
        // index, so MoveLast lands on the greatest key in that order.
        db::Recordset rs = bd.OpenTable(tabla);
        rs.SetIndex(bd.FirstIndex(tabla));
        if (rs.Bof() && rs.Eof()) return;
        rs.MoveLast();
        // A text key that reads as a number counts as one ("07" gives "8");
        // any other text key is proposed again as it stands.
        const QString ultima = rs.Field(0).Texto();
        siguiente = EsNumerico(ultima) ? QString::number(std::llround(ADoble(ultima)) + 1) : ultima;
    });
    return siguiente;
}

FechaEnSerie ComprobarFechaEnSerie(const QString& tablaCabecera, std::int32_t numero, const QDate& fecha) {
    FechaEnSerie r;
    if (!fecha.isValid()) return r;
    const auto clave = tipos::NumeroDocumento::DeClave(numero);
    r.otroAno = fecha.year() % 100 != clave.serie;
    const qint64 desde = qint64{clave.serie} * tipos::NumeroDocumento::kPorSerie;
    // The upper bound leaves out 'numero' itself, so an invoice already stored is not compared
    // with its own old date. Only the closest lower number is read; later invoices are not looked
    // at.
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        db::SentenciaSql("SELECT %2, %3 FROM %1 WHERE %2 >= ? AND %2 < ? ORDER BY %2 DESC LIMIT 1",
                         {db::Identificador::De(tablaCabecera), db::Identificador::De(QStringLiteral("Numero")),
                          db::Identificador::De(QStringLiteral("Fecha"))}),
        {db::Valor::Largo(desde), db::Valor::Largo(numero)});
    // With no invoice before, or one without a date, only the year check done above is reported.
    if (rs.Eof() || rs.Field(1).EsNuloOVacio()) return r;
    const QDate anterior = rs.Field(1).Fecha();
    // Equal dates are in order; only a strictly later one is a conflict.
    if (anterior > fecha) {
        r.anterior = static_cast<std::int32_t>(rs.Field(0).Entero());
        r.fechaAnterior = anterior;
    }
    return r;
}

bool FechaCubierta(const std::optional<FechaEnSerie>& aceptada, const FechaEnSerie& hallada) {
    if (!hallada.Hay()) return true;
    if (!aceptada) return false;
    if (hallada.otroAno && !aceptada->otroAno) return false;
    // Both number and date must match: if the same earlier invoice has since been given another
    // date, the acceptance no longer holds.
    return hallada.anterior == 0 || (hallada.anterior == aceptada->anterior && hallada.fechaAnterior == aceptada->fechaAnterior);
}

QString PreguntaFechaEnSerie(const FechaEnSerie& f, std::int32_t numero, const QDate& fecha) {
    const auto clave = tipos::NumeroDocumento::DeClave(numero);
    const QString dia = fecha.toString(QStringLiteral("dd-MM-yyyy"));
    QStringList partes;
    if (f.anterior != 0)
        partes << QStringLiteral("La factura %1 tiene fecha %2, anterior a la de la factura %3 (%4).")
                      .arg(clave.TextoImpreso(), dia, tipos::NumeroDocumento::DeClave(f.anterior).TextoImpreso(),
                           f.fechaAnterior.toString(QStringLiteral("dd-MM-yyyy")));
    if (f.otroAno) {
        // The series' year nearest the date's.
        int ano = fecha.year() - fecha.year() % 100 + clave.serie;
        // The series is first put in the date's own century, then moved by one if over 50 years
        // away: a date in 2001 with series 99 gives 2099, then 1999; one in 1999 with series 01
        // gives 1901, then 2001.
        if (ano - fecha.year() > 50) ano -= 100;
        else if (fecha.year() - ano > 50) ano += 100;
        partes << QStringLiteral("La fecha %1 no es del año de la serie %2 (%3).").arg(dia, clave.TextoSerie()).arg(ano);
    }
    partes << QStringLiteral("Las facturas de una serie han de seguir el orden de sus fechas. ¿Desea guardarla con esta fecha?");
    return partes.join(QLatin1Char('\n'));
}

QString SerieDeFecha(const QDate& fecha) { return QStringLiteral("%1").arg(fecha.year() % 100, 2, 10, QLatin1Char('0')); }
