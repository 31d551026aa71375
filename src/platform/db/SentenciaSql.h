#pragma once
// A statement travelling with its bound values, the only form in which SQL
// reaches the database layer. Like a condition, its text is made only of
// string literals written in the program, names quoted by Q(), whole numbers
// the program writes, and the conditions and statements built the same way:
// nothing read or typed at run time can become part of it, only a value of it.

#include "platform/db/Condicion.h"
#include "platform/db/Valor.h"

#include <QString>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace db {

namespace detalle {

consteval bool SentenciaValida(const char* s, std::size_t n) { return LiteralSqlValido(s, n, true); }

template <std::size_t N>
consteval bool SentenciaValida(const char (&s)[N]) {
    return SentenciaValida(s, N - 1);
}

consteval bool EsAscii(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

// Appends n bytes of a literal of the program (ASCII ones without decoding).
void AnadirLiteral(QString& destino, const char* s, std::size_t n, bool ascii);

}  // namespace detalle

// A statement's text fixed when the program is built, checked as above: the
// pattern of a composed statement.
class TextoSentencia {
public:
    template <std::size_t N>
    consteval TextoSentencia(const char (&s)[N]) : texto_(s), largo_(N - 1), ascii_(detalle::EsAscii(s, N - 1)) {
        // A throw cannot be evaluated at compile time: the build stops here.
        if (!detalle::SentenciaValida(s, N - 1)) throw "sentencia SQL con comillas, paréntesis o BEGIN sin cerrar, o con ';' fuera de BEGIN … END";
    }
    const char* Datos() const { return texto_; }
    std::size_t Largo() const { return largo_; }
    bool Ascii() const { return ascii_; }

private:
    const char* texto_;
    std::size_t largo_;
    bool ascii_;
};

class SentenciaSql {
public:
    // No statement: as a part it adds nothing.
    SentenciaSql() = default;
    // A literal, checked when the program is built.
    template <std::size_t N>
    consteval SentenciaSql(const char (&s)[N]) : literal_(s), largo_(N - 1), ascii_(detalle::EsAscii(s, N - 1)) {
        if (!detalle::SentenciaValida(s, N - 1)) throw "sentencia SQL con comillas, paréntesis o BEGIN sin cerrar, o con ';' fuera de BEGIN … END";
    }
    // A literal whose %1 … %9 (outside its quoted literals) stand for the
    // parts given; the values follow the marks in the order they are written.
    SentenciaSql(TextoSentencia plantilla, std::initializer_list<SentenciaSql> partes);
    // A quoted name.
    SentenciaSql(const Identificador& nombre);
    // A condition's text and values as written (empty: nothing).
    SentenciaSql(const Condicion& condicion);

    // "?", bound to v.
    static SentenciaSql Parametro(const Valor& v);
    // A whole number written in the text (a limit, a constant of the program).
    static SentenciaSql Entero(long long n);
    // The parts one after another with separador between them; the empty ones skipped.
    static SentenciaSql Unir(const std::vector<SentenciaSql>& partes, TextoSentencia separador);
    // " WHERE <condición>" and " AND <condición>", nothing for an empty condition.
    static SentenciaSql Donde(const Condicion& condicion);
    static SentenciaSql Ademas(const Condicion& condicion);

    bool EsVacia() const { return largo_ == 0 && texto_.isEmpty(); }
    QString Texto() const;
    const std::vector<Valor>& Valores() const { return valores_; }

    SentenciaSql& operator+=(const SentenciaSql& otra);
    friend SentenciaSql operator+(SentenciaSql a, const SentenciaSql& b) { return a += b; }

private:
    // A literal stays a pointer into the program's own text until it is composed.
    const char* literal_ = nullptr;
    std::size_t largo_ = 0;
    bool ascii_ = true;
    QString texto_;
    std::vector<Valor> valores_;

    void Componer();
    void AnadirA(QString& destino) const;
    qsizetype Largo() const { return literal_ ? static_cast<qsizetype>(largo_) : texto_.size(); }
};

}  // namespace db
