#pragma once
// A condition of a WHERE clause travelling with its bound values. Its text is
// made only of string literals written in the program and of names quoted by
// Q(), so nothing a user typed can become part of a statement: it reaches one
// only as a value.

#include "platform/db/Valor.h"

#include <QString>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace db {

class SentenciaSql;

namespace detalle {

consteval bool LetraSql(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// Whether s[i, i + n) is the word w (case-insensitive), standing alone.
consteval bool EsPalabra(const char* s, std::size_t largo, std::size_t i, const char* w) {
    std::size_t n = 0;
    while (w[n]) ++n;
    if (i + n > largo) return false;
    if (i > 0 && LetraSql(s[i - 1])) return false;
    if (i + n < largo && LetraSql(s[i + n])) return false;
    for (std::size_t k = 0; k < n; ++k) {
        const char c = s[i + k];
        const char m = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (m != w[k]) return false;
    }
    return true;
}

// A literal of SQL: its quotes and parentheses close, and no ';' ends it
// early (the engine would run what comes before and drop the rest). A whole
// statement may hold ';' inside a BEGIN … END body (a trigger's; CASE … END
// nests there too); a condition never, and its OR must stand inside
// parentheses, so that an AND join never binds half of it.
consteval bool LiteralSqlValido(const char* s, std::size_t n, bool sentencia) {
    int nivel = 0;
    int cuerpo = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c == '\'' || c == '"' || c == '[') {
            const char cierre = c == '[' ? ']' : c;
            ++i;
            while (i < n && s[i] != cierre) ++i;
            if (i == n) return false;
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            if (--nivel < 0) return false;
        } else if (c == ';') {
            if (!sentencia || cuerpo == 0) return false;
        } else if (EsPalabra(s, n, i, "BEGIN") || EsPalabra(s, n, i, "CASE")) {
            ++cuerpo;
        } else if (EsPalabra(s, n, i, "END")) {
            if (--cuerpo < 0) return false;
        } else if (!sentencia && nivel == 0 && EsPalabra(s, n, i, "OR")) {
            return false;
        }
    }
    return nivel == 0 && cuerpo == 0;
}

consteval bool TextoSqlValido(const char* s, std::size_t n) { return LiteralSqlValido(s, n, false); }

template <std::size_t N>
consteval bool TextoSqlValido(const char (&s)[N]) {
    return TextoSqlValido(s, N - 1);
}

}  // namespace detalle

// SQL text fixed when the program is built: only a string literal (or another
// constant character array) converts, checked as above.
class TextoSql {
public:
    template <std::size_t N>
    consteval TextoSql(const char (&s)[N]) : texto_(s), largo_(N - 1) {
        // A throw cannot be evaluated at compile time: the build stops here.
        if (!detalle::TextoSqlValido(s, N - 1)) throw "texto SQL con comillas o paréntesis sin cerrar, o un OR fuera de paréntesis";
    }
    QString Texto() const { return QString::fromUtf8(texto_, static_cast<qsizetype>(largo_)); }

private:
    const char* texto_;
    std::size_t largo_;
};

// A table or column name chosen at run time (from a table definition, the
// catalogue, an attached file's alias), quoted by Q(); the only way such a
// name enters a condition.
class Identificador {
public:
    static Identificador De(const QString& nombre);
    // calificador.nombre, each quoted; an empty calificador gives the name alone.
    static Identificador De(const QString& calificador, const QString& nombre);
    const QString& Texto() const { return texto_; }

private:
    explicit Identificador(QString texto) : texto_(std::move(texto)) {}
    QString texto_;
};

class Condicion {
public:
    // No condition: it joins as nothing and selects every row.
    Condicion() = default;
    explicit Condicion(TextoSql sql, std::vector<Valor> valores = {});
    // A literal whose %1 … %9 stand for the names given, in their order.
    Condicion(TextoSql plantilla, std::initializer_list<Identificador> nombres, std::vector<Valor> valores = {});
    // columna IN (?, …), one marker a value; no values, no row.
    static Condicion En(const Identificador& columna, std::vector<Valor> valores);
    // A condition composed as a statement is (a subquery of the calculated
    // fields' sources, a list of names): kept in parentheses, so an AND join
    // cannot split it.
    static Condicion Compuesta(const SentenciaSql& sql);

    bool EsVacia() const { return sql_.isEmpty(); }
    const QString& Sql() const { return sql_; }
    const std::vector<Valor>& Valores() const { return valores_; }

    // "a AND b", both value lists in order; an empty side adds nothing.
    Condicion& operator&=(const Condicion& otra);
    friend Condicion operator&&(Condicion a, const Condicion& b) { return a &= b; }
    // "(a OR b)", values in order; an empty side adds nothing here too (it
    // gives the other side alone), so alternatives gather from an empty one.
    friend Condicion operator||(const Condicion& a, const Condicion& b);

private:
    QString sql_;
    std::vector<Valor> valores_;
};

}  // namespace db
