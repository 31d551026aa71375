#include "platform/db/SentenciaSql.h"

#include <stdexcept>

namespace db {

void SentenciaSql::Componer() {
    if (!literal_) return;
    texto_ = QString::fromUtf8(literal_, static_cast<qsizetype>(largo_));
    literal_ = nullptr;
    largo_ = 0;
}

SentenciaSql::SentenciaSql(TextoSentencia plantilla, std::initializer_list<SentenciaSql> partes) {
    const QString t = plantilla.Texto();
    qsizetype largo = t.size();
    for (const SentenciaSql& p : partes) largo += p.Texto().size();
    texto_.reserve(largo);
    QChar comilla;  // the quote of the literal being copied, if any
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!comilla.isNull()) {
            if (c == comilla) comilla = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            comilla = c;
        } else if (c == QLatin1Char('[')) {
            comilla = QLatin1Char(']');
        } else if (c == QLatin1Char('%') && i + 1 < t.size() && t[i + 1] >= QLatin1Char('1') && t[i + 1] <= QLatin1Char('9')) {
            const auto k = static_cast<std::size_t>(t[i + 1].unicode() - '1');
            // A mark without its part is the program's own fault.
            if (k >= partes.size()) throw std::logic_error("SentenciaSql: falta la parte de un marcador");
            const SentenciaSql& p = *(partes.begin() + k);
            texto_ += p.Texto();
            valores_.insert(valores_.end(), p.valores_.begin(), p.valores_.end());
            ++i;
            continue;
        }
        texto_ += c;
    }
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
    const QString sep = separador.Texto();
    SentenciaSql s;
    bool primera = true;
    for (const SentenciaSql& p : partes) {
        if (p.EsVacia()) continue;
        if (!primera) s.texto_ += sep;
        primera = false;
        s.texto_ += p.Texto();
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
    Componer();
    texto_ += otra.Texto();
    valores_.insert(valores_.end(), otra.valores_.begin(), otra.valores_.end());
    return *this;
}

}  // namespace db
