/*
 * Builds WHERE conditions as a text plus a list of values, the nth ? of the text taking the nth
 * value. Both joins therefore append text and values in the same left-to-right order. Names chosen
 * at run time arrive already quoted through Q(), and an empty text means no condition, which the
 * joins skip. AND adds no parentheses: it relies on each piece having no bare OR.
 */
#include "platform/db/Condicion.h"

#include "platform/db/Definiciones.h"
#include "platform/db/SentenciaSql.h"

#include <stdexcept>

namespace db {

Identificador Identificador::De(const QString& nombre) { return Identificador(Q(nombre)); }

Identificador Identificador::De(const QString& calificador, const QString& nombre) {
    if (calificador.isEmpty()) return De(nombre);
    return Identificador(Q(calificador) + QLatin1Char('.') + Q(nombre));
}

Condicion::Condicion(TextoSql sql, std::vector<Valor> valores) : sql_(sql.Texto()), valores_(std::move(valores)) {}

Condicion::Condicion(TextoSql plantilla, std::initializer_list<Identificador> nombres, std::vector<Valor> valores)
    : valores_(std::move(valores)) {
    const QString t = plantilla.Texto();
    sql_.reserve(t.size() + 16 * static_cast<qsizetype>(nombres.size()));
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only one digit is read, so "%12" is the first name followed by a plain 2; any other % is
        // copied as it stands.
        if (c == QLatin1Char('%') && i + 1 < t.size() && t[i + 1] >= QLatin1Char('1') && t[i + 1] <= QLatin1Char('9')) {
            const auto k = static_cast<std::size_t>(t[i + 1].unicode() - '1');
            // A marker without its name is the program's own fault.
            if (k >= nombres.size()) throw std::logic_error("Condicion: falta el nombre de un marcador");
            sql_ += (nombres.begin() + k)->Texto();
            ++i;
        } else {
            sql_ += c;
        }
    }
}

// Three values give "IN (?,?,?)"; none gives "IN ()", which SQLite accepts and which matches no
// row.
Condicion Condicion::En(const Identificador& columna, std::vector<Valor> valores) {
    Condicion c;
    QString marcas;
    marcas.reserve(2 * static_cast<qsizetype>(valores.size()));
    for (std::size_t i = 0; i < valores.size(); ++i) marcas += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    c.sql_ = columna.Texto() + QStringLiteral(" IN (") + marcas + QLatin1Char(')');
    c.valores_ = std::move(valores);
    return c;
}

Condicion Condicion::Compuesta(const SentenciaSql& sql) {
    Condicion c;
    // Stays empty, since "()" would count as a condition and break the statement it joined.
    if (sql.EsVacia()) return c;
    c.sql_ = QLatin1Char('(') + sql.Texto() + QLatin1Char(')');
    c.valores_ = sql.Valores();
    return c;
}

Condicion& Condicion::operator&=(const Condicion& otra) {
    if (otra.EsVacia()) return *this;
    if (EsVacia()) return *this = otra;
    sql_ += QStringLiteral(" AND ") + otra.sql_;
    valores_.insert(valores_.end(), otra.valores_.begin(), otra.valores_.end());
    return *this;
}

Condicion operator||(const Condicion& a, const Condicion& b) {
    if (b.EsVacia()) return a;
    if (a.EsVacia()) return b;
    Condicion c;
    // The outer parentheses keep a later AND from binding only b.
    c.sql_ = QLatin1Char('(') + a.sql_ + QStringLiteral(" OR ") + b.sql_ + QLatin1Char(')');
    c.valores_ = a.valores_;
    c.valores_.insert(c.valores_.end(), b.valores_.begin(), b.valores_.end());
    return c;
}

}  // namespace db
