#include "platform/db/Valor.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

namespace {

// The shortest text's double for a Single of at most eight decimals between
// 0.0001 and 10^7 (the amounts, quantities and rates a user types), without
// writing the text: for d = 1, 2, ... decimals, the nearest decimal of d
// places is the shortest text once it reads back to x. For d <= 8 every step
// is exact in doubles: x * 10^d, its distance to the nearest whole, and the
// half gaps to x's neighbours scaled alike, so "reads back" is the exact
// round-to-nearest test. The shortest text is the nearest of its length, so
// the digits found are the text's and the quotient the same double. Any doubt
// (a tie, a distance on the edge of a gap, the other neighbour reading back
// too) is left to the general path: false.
bool DecimalCorto(float x, double& r) {
    const float ax = std::fabs(x);
    if (!(ax >= 1e-4f && ax < 1e7f)) return false;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &ax, sizeof bits);
    const std::uint32_t bitsArriba = bits + 1, bitsAbajo = bits - 1;
    float arriba = 0, abajo = 0;
    std::memcpy(&arriba, &bitsArriba, sizeof arriba);
    std::memcpy(&abajo, &bitsAbajo, sizeof abajo);
    const double v = ax;
    const double mitadArriba = (static_cast<double>(arriba) - v) / 2, mitadAbajo = (v - static_cast<double>(abajo)) / 2;
    static const double kEscalas[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // Adding and taking 2^52 rounds a double below it to the nearest whole, ties to even.
    constexpr double k252 = 4503599627370496.0;
    for (int d = 1; d <= 8; ++d) {
        const double escalado = v * kEscalas[d];
        const double entero = (escalado + k252) - k252;
        const double distancia = entero - escalado;
        const double a = std::fabs(distancia);
        const double hacia = (distancia >= 0 ? mitadArriba : mitadAbajo) * kEscalas[d];
        const double contra = (distancia >= 0 ? mitadAbajo : mitadArriba) * kEscalas[d];
        if (a < hacia) {
            if (a == 0.5) return false;
            const double q = entero / kEscalas[d];
            r = x < 0 ? -q : q;
            return true;
        }
        if (a == hacia || 1 - a <= contra) return false;
    }
    return false;
}

}  // namespace

double DecimalDeSingle(float x) {
    // Whole numbers below 2^24 are their own shortest text: no digits to find.
    if (std::fabs(x) < 16777216.0f && x == std::trunc(x)) return x;
    if (!std::isfinite(x)) return x;
    if (double r = 0; DecimalCorto(x, r)) return r;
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

namespace {
// The day of a serial and the seconds into it, without a local date-time:
// building one consults the time zone (a file check) for every value read.
QDate DiaDeSerial(double serial, int& segundos) {
    double dias = std::floor(serial);
    segundos = static_cast<int>(std::lround((serial - dias) * 86400.0));
    if (segundos >= 86400) { dias += 1; segundos -= 86400; }
    return kOrigen.addDays(static_cast<qint64>(dias));
}
}  // namespace

QDateTime Valor::FechaHoraDeSerial(double serial) {
    int segundos = 0;
    const QDate d = DiaDeSerial(serial, segundos);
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
        int segundos = 0;
        const QString dia = DiaDeSerial(real_, segundos).toString(QStringLiteral("yyyy-MM-dd"));
        if (segundos == 0) return dia;
        return dia + QLatin1Char(' ') + QTime(0, 0).addSecs(segundos).toString(QStringLiteral("HH:mm:ss"));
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
    int segundos = 0;
    return DiaDeSerial(Doble(), segundos);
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
