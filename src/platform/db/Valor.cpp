#include "platform/db/Valor.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>

namespace db {

namespace {
const QDate kOrigen(1899, 12, 30);

// The shortest text that reads back to the same float: at most 9 significant
// digits, '.' whatever the C library's locale.
std::string TextoDeSingle(float x) {
    char buf[32];
    const auto fin = std::to_chars(buf, buf + sizeof buf, x).ptr;
    return std::string(buf, fin);
}
}  // namespace

double DecimalDeSingle(float x) {
    // Whole numbers below 2^24 are their own shortest text: no digits to find.
    if (std::fabs(x) < 16777216.0f && x == std::trunc(x)) return x;
    if (!std::isfinite(x)) return x;
    char buf[32];
    const char* fin = std::to_chars(buf, buf + sizeof buf, x).ptr;
    // The shortest text's digits and power of ten: at most nine digits, so
    // digits and power are exact doubles and one product or quotient gives
    // the double nearest the text (as reading the text would, but cheaper:
    // every Single read from a file goes through here).
    std::uint64_t digitos = 0;
    int potencia = 0;
    bool negativo = false, punto = false;
    const char* p = buf;
    if (*p == '-') { negativo = true; ++p; }
    for (; p < fin && *p != 'e'; ++p) {
        if (*p == '.') { punto = true; continue; }
        digitos = digitos * 10 + static_cast<std::uint64_t>(*p - '0');
        if (punto) --potencia;
    }
    if (p < fin) {
        int e = 0;
        const char* q = p + 1;
        if (*q == '+') ++q;
        std::from_chars(q, fin, e);
        potencia += e;
    }
    static const double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double d = 0;
    if (potencia >= 0 && potencia <= 22) {
        d = static_cast<double>(digitos) * kPotencias[potencia];
        if (negativo) d = -d;
    } else if (potencia < 0 && potencia >= -22) {
        d = static_cast<double>(digitos) / kPotencias[-potencia];
        if (negativo) d = -d;
    } else {
        std::from_chars(buf, fin, d);
    }
    // The text's double can land on the midpoint between two floats and round
    // to the neighbour (7.038531e-26 does); one step towards x is still the
    // same text at 15 digits and comes back to x.
    if (static_cast<float>(d) != x) d = std::nextafter(d, static_cast<double>(x));
    return d;
}

double ComoSingle(double x) {
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) return x;
    return DecimalDeSingle(static_cast<float>(x));
}

double Valor::SerialDe(const QDate& d, int segundos) {
    return static_cast<double>(kOrigen.daysTo(d)) + segundos / 86400.0;
}

QDateTime Valor::FechaHoraDeSerial(double serial) {
    double dias = std::floor(serial);
    int segundos = static_cast<int>(std::lround((serial - dias) * 86400.0));
    if (segundos >= 86400) { dias += 1; segundos -= 86400; }
    QDate d = kOrigen.addDays(static_cast<qint64>(dias));
    return QDateTime(d, QTime(0, 0).addSecs(segundos));
}

Valor::Valor(const QDate& d) {
    if (!d.isValid()) { tipo_ = TipoValor::Nulo; return; }
    tipo_ = TipoValor::Fecha;
    real_ = SerialDe(d);
}

Valor::Valor(const QDateTime& d) {
    if (!d.isValid()) { tipo_ = TipoValor::Nulo; return; }
    tipo_ = TipoValor::Fecha;
    real_ = SerialDe(d.date(), d.time().msecsSinceStartOfDay() / 1000);
}

bool Valor::EsNumero() const {
    switch (tipo_) {
    case TipoValor::Byte: case TipoValor::Entero: case TipoValor::Largo:
    case TipoValor::Single: case TipoValor::Doble: case TipoValor::Moneda:
        return true;
    default:
        return false;
    }
}

QString Valor::Texto() const {
    switch (tipo_) {
    case TipoValor::Vacio: case TipoValor::Nulo: return QString();
    case TipoValor::Texto: return texto_;
    case TipoValor::Booleano: return entero_ ? QStringLiteral("1") : QStringLiteral("0");
    case TipoValor::Byte: case TipoValor::Entero: case TipoValor::Largo:
        return QString::number(entero_);
    case TipoValor::Single: {
        const std::string t = TextoDeSingle(static_cast<float>(real_));
        return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
    }
    case TipoValor::Doble: case TipoValor::Moneda: return QString::number(real_, 'g', 15);
    case TipoValor::Fecha: {
        QDateTime f = FechaHoraDeSerial(real_);
        if (f.time() == QTime(0, 0)) return f.date().toString(QStringLiteral("yyyy-MM-dd"));
        return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    }
    return QString();
}

double Valor::Doble() const {
    switch (tipo_) {
    case TipoValor::Vacio: case TipoValor::Nulo: return 0;
    case TipoValor::Booleano: case TipoValor::Byte: case TipoValor::Entero: case TipoValor::Largo:
        return static_cast<double>(entero_);
    case TipoValor::Single: case TipoValor::Doble: case TipoValor::Moneda: case TipoValor::Fecha:
        return real_;
    case TipoValor::Texto: {
        bool ok = false;
        double x = texto_.trimmed().toDouble(&ok);
        return ok ? x : 0;
    }
    }
    return 0;
}

std::int64_t Valor::Entero() const {
    if (EsEnteroExacto()) return entero_;
    if (tipo_ == TipoValor::Texto) {
        bool ok = false;
        qlonglong n = texto_.trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return static_cast<std::int64_t>(std::nearbyint(Doble()));
}

bool Valor::Booleano() const {
    if (tipo_ == TipoValor::Texto) {
        QString t = texto_.trimmed();
        if (t.compare(QStringLiteral("Si"), Qt::CaseInsensitive) == 0 ||
            t.compare(QStringLiteral("Sí"), Qt::CaseInsensitive) == 0 ||
            t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return Doble() != 0;
}

double Valor::Serial() const { return Doble(); }

QDate Valor::Fecha() const {
    if (EsNuloOVacio()) return QDate();
    if (tipo_ == TipoValor::Texto) {
        QDate d = QDate::fromString(texto_.left(10), QStringLiteral("yyyy-MM-dd"));
        return d;
    }
    // The day alone needs no time zone: the serial's whole part, the next
    // day when its time rounds up to midnight (as FechaHoraDeSerial has it).
    const double serial = Doble();
    double dias = std::floor(serial);
    if (std::lround((serial - dias) * 86400.0) >= 86400) dias += 1;
    return kOrigen.addDays(static_cast<qint64>(dias));
}

QDateTime Valor::FechaHora() const {
    if (EsNuloOVacio()) return QDateTime();
    return FechaHoraDeSerial(Doble());
}

bool Valor::operator==(const Valor& o) const {
    if (EsNuloOVacio() || o.EsNuloOVacio()) return tipo_ == o.tipo_;
    if (tipo_ == TipoValor::Texto || o.tipo_ == TipoValor::Texto) {
        if (tipo_ != o.tipo_) return false;
        return texto_ == o.texto_;
    }
    if (EsEnteroExacto() && o.EsEnteroExacto()) return entero_ == o.entero_;
    return Doble() == o.Doble();
}

}  // namespace db
