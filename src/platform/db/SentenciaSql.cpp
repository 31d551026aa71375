/*
 * Builds SQL text and the values bound to its "?" marks side by side. A statement holds either a
 * pointer to a program literal or its own QString, and AnadirA copies from whichever is in use.
 * Wherever a part's text is appended here, its values are appended in the same step, which keeps
 * both in the same order.
 */
#include "platform/db/SentenciaSql.h"

#include <stdexcept>

namespace db {

void detalle::AnadirLiteral(QString& destino, const char* s, std::size_t n, bool ascii) {
    if (n == 0) return;
    if (ascii) destino.append(QLatin1String(s, static_cast<qsizetype>(n)));
    else destino.append(QString::fromUtf8(s, static_cast<qsizetype>(n)));
}

QString SentenciaSql::Texto() const {
    if (!literal_) return texto_;
    QString t;
    detalle::AnadirLiteral(t, literal_, largo_, ascii_);
    return t;
}

void SentenciaSql::AnadirA(QString& destino) const {
    if (literal_) detalle::AnadirLiteral(destino, literal_, largo_, ascii_);
    else destino.append(texto_);
}

// Readers prefer literal_ over texto_, so the pointer must be dropped once the text is copied.
// largo_ goes back to zero because EsVacia also tests it.
void SentenciaSql::Componer() {
    if (!literal_) return;
    QString t;
    detalle::AnadirLiteral(t, literal_, largo_, ascii_);
    texto_ = std::move(t);
    literal_ = nullptr;
    largo_ = 0;
}

SentenciaSql::SentenciaSql(TextoSentencia plantilla, std::initializer_list<SentenciaSql> partes) {
    const char* t = plantilla.Datos();
    const std::size_t n = plantilla.Largo();
    qsizetype largo = static_cast<qsizetype>(n);
    for (const SentenciaSql& p : partes) largo += p.Largo();
    // Only a capacity hint: marks are counted although they are replaced, and a part used twice is
    // counted once.
    texto_.reserve(largo);
    // Copied in runs between the marks; a mark inside a quoted literal is text.
    std::size_t desde = 0;
    char comilla = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = t[i];
        if (comilla) {
            // A doubled quote needs no special case: in 'a''b' the second quote closes the literal
            // and the third reopens it at once.
            if (c == comilla) comilla = 0;
        } else if (c == '\'' || c == '"') {
            comilla = c;
        } else if (c == '[') {
            comilla = ']';
        } else if (c == '%' && i + 1 < n && t[i + 1] >= '1' && t[i + 1] <= '9') {
            // One digit only: %12 is the first part followed by the character 2.
            const auto k = static_cast<std::size_t>(t[i + 1] - '1');
            // A mark without its part is the program's own fault.
            if (k >= partes.size()) throw std::logic_error("SentenciaSql: falta la parte de un marcador");
            detalle::AnadirLiteral(texto_, t + desde, i - desde, plantilla.Ascii());
            const SentenciaSql& p = *(partes.begin() + k);
            p.AnadirA(texto_);
            // A part marked twice gives its values twice, one set for each copy of its text.
            valores_.insert(valores_.end(), p.valores_.begin(), p.valores_.end());
            ++i;
            // In "a=%1 b" the mark is at 2: "a=" is copied, i moves to the digit at 3 and the next
            // run starts at 4.
            desde = i + 1;
        }
    }
    detalle::AnadirLiteral(texto_, t + desde, n - desde, plantilla.Ascii());
}

SentenciaSql::SentenciaSql(const Identificador& nombre) : texto_(nombre.Texto()) {}

SentenciaSql::SentenciaSql(const Condicion& condicion) : texto_(condicion.Sql()), valores_(condicion.Valores()) {}

SentenciaSql SentenciaSql::Parametro(const Valor& v) {
    SentenciaSql s;
    s.texto_ = QStringLiteral("?");
    s.valores_.push_back(v);
    return s;
}

SentenciaSql SentenciaSql::Entero(long long n) {
    SentenciaSql s;
    s.texto_ = QString::number(n);
    return s;
}

SentenciaSql SentenciaSql::Unir(const std::vector<SentenciaSql>& partes, TextoSentencia separador) {
    SentenciaSql s;
    bool primera = true;
    for (const SentenciaSql& p : partes) {
        // Skipped before the separator is written, so "a", "" and "b" joined by ", " give "a, b".
        if (p.EsVacia()) continue;
        if (!primera) detalle::AnadirLiteral(s.texto_, separador.Datos(), separador.Largo(), separador.Ascii());
        primera = false;
        p.AnadirA(s.texto_);
        s.valores_.insert(s.valores_.end(), p.valores_.begin(), p.valores_.end());
    }
    return s;
}

SentenciaSql SentenciaSql::Donde(const Condicion& condicion) {
    if (condicion.EsVacia()) return {};
    return SentenciaSql(" WHERE %1", {condicion});
}

SentenciaSql SentenciaSql::Ademas(const Condicion& condicion) {
    if (condicion.EsVacia()) return {};
    return SentenciaSql(" AND %1", {condicion});
}

SentenciaSql& SentenciaSql::operator+=(const SentenciaSql& otra) {
    if (otra.EsVacia() && otra.valores_.empty()) return *this;
    // Must come before the append: text added while literal_ is still set would be ignored by
    // Texto and AnadirA.
    Componer();
    otra.AnadirA(texto_);
    valores_.insert(valores_.end(), otra.valores_.begin(), otra.valores_.end());
    return *this;
}

}  // namespace db
