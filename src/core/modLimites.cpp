/*
 * Turns the typed ends of a range into typed values and builds the SQL condition bound to them.
 * CondicionLimites reads both texts through ValorLimite, then chooses by the field's kind: dates
 * go through LimitesDias and CondicionDias as a half-open range, the rest through BETWEEN.
 * Unreadable input leaves as an exception, so no condition is built from half a range.
 */
#include "core/modLimites.h"

#include "core/modFormato.h"
#include "platform/ErrorSistema.h"

#include <QDate>
#include <QRegularExpression>
#include <stdexcept>

db::Valor ValorLimite(const QString& texto, const QString& caja, const db::DefinicionCampo& campo) {
    using db::TipoCampo;
    // Returns before the blank check, so an empty text is a valid bound here and its spaces are
    // kept.
    if (campo.tipo == TipoCampo::Texto || campo.tipo == TipoCampo::Memo) return db::Valor(texto);
    const bool fecha = campo.tipo == TipoCampo::Fecha;
    const bool siNo = campo.tipo == TipoCampo::SiNo;
    const QString clase = fecha ? QStringLiteral("una fecha") : siNo ? QStringLiteral("Si o No") : QStringLiteral("un número");
    if (texto.trimmed().isEmpty())
        throw ErrorSistema(errores::TiposNoCoinciden,
                           QStringLiteral("Falta el valor de «%1»: el campo %2 necesita %3").arg(caja, campo.nombre, clase));
    if (fecha) {
        QDate d;
        if (LeerFechaEscrita(texto, d)) return db::Valor(d);
    } else {
        const QString t = texto.trimmed();
        if (siNo && t.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0) return db::Valor(true);
        if (siNo && t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0) return db::Valor(false);
        double x = 0;
        // A Yes/No field gets here when the text is neither word: "2" gives true, "0" false.
        if (LeerNumero(texto, x)) return siNo ? db::Valor(x != 0) : db::Valor(x);
    }
    const QString valido = fecha ? QStringLiteral("una fecha válida") : siNo ? QStringLiteral("ni Si ni No") : QStringLiteral("un número válido");
    throw ErrorSistema(errores::TiposNoCoinciden,
                       QStringLiteral("El valor «%1» de «%2» no es %3 para el campo %4").arg(texto, caja, valido, campo.nombre));
}

bool LeerFechaEscrita(const QString& texto, QDate& fecha) {
    const QString t = texto.trimmed();
    // Cleared first, so a blank text does not leave the caller's earlier date in place.
    fecha = QDate();
    if (t.isEmpty()) return false;
    static const QRegularExpression dia(QStringLiteral("^\\d{1,2}$"));
    if (dia.match(t).hasMatch()) {
        const QDate hoy = QDate::currentDate();
        // A day the current month lacks, such as "31" in June, makes an invalid QDate and so
        // returns false.
        fecha = QDate(hoy.year(), hoy.month(), t.toInt());
    } else if (!LeerFecha(t, fecha) && t.size() > 5) {
        // "01122026" is retried as "01-12-2026" and "011226" as "01-12-26".
        LeerFecha(t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4), fecha);
    }
    return fecha.isValid();
}

QDate FechaEscrita(const QString& texto) {
    // Only a truly empty text is the zero date; one of blanks alone goes on and throws.
    if (texto.isEmpty()) return FechaCero();
    QDate f;
    if (!LeerFechaEscrita(texto, f)) throw ErrorSistema(errores::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return f;
}

db::Condicion CondicionDias(const db::Identificador& columna, std::vector<db::Valor> limites) {
    // The condition has two placeholders, so any other count is a caller's mistake, not a user's.
    if (limites.size() != 2) throw std::logic_error("CondicionDias: dos límites");
    return db::Condicion("%1 >= ? AND %1 < ?", {columna}, std::move(limites));
}

// For 15 December the bound is the 16th, to be compared with "<".
db::Valor LimiteTrasDia(const QDate& hasta) { return db::Valor(hasta.addDays(1)); }

std::vector<db::Valor> LimitesDias(const QDate& desde, const QDate& hasta) { return {db::Valor(desde), LimiteTrasDia(hasta)}; }

std::vector<db::Valor> LimitesDias(const QString& desde, const QString& hasta) {
    return LimitesDias(QDate::fromString(FechaSQL(desde), Qt::ISODate), QDate::fromString(FechaSQL(hasta), Qt::ISODate));
}

db::Condicion CondicionLimites(const db::Identificador& columna, const db::DefinicionCampo& campo, const QString& desde,
                               const QString& hasta, const QString& cajaDesde, const QString& cajaHasta) {
    const db::Valor d = ValorLimite(desde, cajaDesde, campo);
    const db::Valor h = ValorLimite(hasta, cajaHasta, campo);
    // BETWEEN includes both ends, so a first bound above the second matches no row.
    if (campo.tipo != db::TipoCampo::Fecha) return db::Condicion("%1 BETWEEN ? AND ?", {columna}, {d, h});
    return CondicionDias(columna, LimitesDias(d.Fecha(), h.Fecha()));
}
