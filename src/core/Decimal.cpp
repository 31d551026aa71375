/*
 * Does exact decimal arithmetic on a 128-bit integer mantissa and a count of decimal places.
 * Figures enter through DeEntero or DeDoble, and the operators bring mantissas to a common scale
 * or multiply them directly. Recortar is the one place where digits are cut off a mantissa with
 * rounding, and Ajustado brings a scale back into the range from 0 to kEscalaMaxima. A result that
 * cannot be held raises the overflow error through Desbordamiento.
 */
#include "core/Decimal.h"

#include "platform/ErrorSistema.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace exacto {

namespace {

using Entero128 = __int128;

constexpr Entero128 Potencia(int n) {
    Entero128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Powers from 10^0 to 10^38, worked out at compile time. 10^38 is the largest that fits in a
// signed 128-bit integer, so 38 is the limit tested before the table is indexed.
struct Potencias {
    Entero128 p[39];
    constexpr Potencias() : p() {
        for (int i = 0; i < 39; ++i) p[i] = Potencia(i);
    }
};
constexpr Potencias kPotencias;
// Stops at 10^22, the last power of ten a double holds exactly; ADoble relies on that for its
// single division.
constexpr double kPotenciasDobles[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

[[noreturn]] void Desbordamiento() { throw ErrorSistema(errores::Desbordamiento, QStringLiteral("Desbordamiento")); }

// m / 10^k, halves away from zero.
Entero128 Recortar(Entero128 m, int k) {
    if (k <= 0) return m;
    // A mantissa stays below 1.8 x 10^38, less than half of 10^39, so from here on the result
    // rounds to 0.
    if (k > 38) return 0;
    const Entero128 d = kPotencias.p[k];
    Entero128 q = m / d;
    Entero128 r = m % d;
    if (r < 0) r = -r;
    // Compares r with d - r because doubling r could overflow when d is 10^38. The sign comes from
    // m, since q may already be 0: -5 cut by one place gives q = 0, r = 5, and the result is -1.
    if (r >= d - r) q += m < 0 ? -1 : 1;
    return q;
}

bool Escalar(Entero128 m, int k, Entero128& r) {
    // Zero can be scaled by any power; any other mantissa is sure to overflow past 10^38.
    if (k > 38) return m == 0 ? (r = 0, true) : false;
    return !__builtin_mul_overflow(m, kPotencias.p[k], &r);
}

}  // namespace

Decimal Decimal::Ajustado(Entero128 mantisa, int escala) {
    if (escala > kEscalaMaxima) return Decimal(Recortar(mantisa, escala - kEscalaMaxima), kEscalaMaxima);
    // A negative scale stands for trailing zeros, which are multiplied out: mantissa 5 at scale -3
    // becomes 5000 at scale 0.
    if (escala < 0) {
        Entero128 r;
        if (!Escalar(mantisa, -escala, r)) Desbordamiento();
        return Decimal(r, 0);
    }
    return Decimal(mantisa, escala);
}

Decimal Decimal::DeEntero(long long n) { return Decimal(n, 0); }

Decimal Decimal::DeDoble(double x) {
    // Infinities and NaN become 0, just as zero does.
    if (x == 0 || !std::isfinite(x)) return Decimal();
    // Most figures have a few places: the fewest that read back as x.
    if (std::fabs(x) < 1e6)
        for (int k = 0; k <= 9; ++k) {
            // Below 10^6 and with at most nine places, r stays under 10^15, so it is an exact
            // integer in a double and fits a long long. For 0.21, k = 0 and k = 1 give 0 and 0.2,
            // which differ from x; k = 2 gives 21 / 100, which matches.
            const double r = std::nearbyint(x * kPotenciasDobles[k]);
            if (r / kPotenciasDobles[k] == x) return Decimal(static_cast<Entero128>(static_cast<long long>(r)), k);
        }
    // Otherwise the shortest text that reads back as x.
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
    const char* c = buf;
    const bool negativo = *c == '-';
    if (negativo) ++c;
    Entero128 m = 0;
    int decimales = 0;
    bool fraccion = false;
    for (; c < fin && *c != 'e'; ++c) {
        if (*c == '.') {
            fraccion = true;
            continue;
        }
        m = m * 10 + (*c - '0');
        if (fraccion) ++decimales;
    }
    int exponente = 0;
    if (c < fin) {
        ++c;
        // from_chars does not accept a leading plus sign, which to_chars writes in the exponent.
        if (*c == '+') ++c;
        std::from_chars(c, fin, exponente);
    }
    // 1234567.5 is written 1.2345675e+06: mantissa 12345675 with 7 decimals, less exponent 6,
    // leaves scale 1.
    return Ajustado(negativo ? -m : m, decimales - exponente);
}

double Decimal::ADoble() const {
    const Entero128 limite = static_cast<Entero128>(1) << 53;
    // Both exact as doubles: one correctly rounded division.
    if (mantisa_ < limite && mantisa_ > -limite && escala_ <= 22)
        return static_cast<double>(static_cast<long long>(mantisa_)) / kPotenciasDobles[escala_];
    // Larger figures are read back from their text, so they are rounded once; converting the
    // mantissa and then dividing could round twice.
    const std::string t = Texto();
    double x = 0;
    std::from_chars(t.data(), t.data() + t.size(), x);
    return x;
}

Decimal Decimal::Redondeado(int decimales) const {
    if (decimales < 0) decimales = 0;
    // A figure with fewer places is returned as it is, not padded with zeros.
    if (escala_ <= decimales) return *this;
    return Decimal(Recortar(mantisa_, escala_ - decimales), decimales);
}

Decimal Decimal::Dividido(const Decimal& divisor, int decimales) const {
    if (divisor.mantisa_ == 0 || mantisa_ == 0) return Decimal();
    if (decimales > kEscalaMaxima) decimales = kEscalaMaxima;
    if (decimales < 0) decimales = 0;
    // The division works on magnitudes and restores the sign at the end, so adding 1 to q rounds
    // away from zero for either sign.
    const bool negativo = (mantisa_ < 0) != (divisor.mantisa_ < 0);
    Entero128 a = mantisa_ < 0 ? -mantisa_ : mantisa_;
    Entero128 b = divisor.mantisa_ < 0 ? -divisor.mantisa_ : divisor.mantisa_;
    // a/b x 10^s is the result's count of units of 10^-decimales.
    int s = divisor.escala_ - escala_ + decimales;
    if (s < 0) {
        if (!Escalar(b, -s, b)) return Decimal();  // far below the last place kept
        s = 0;
    }
    // Long division keeps the remainder below b: its tenfold fits while b does.
    while (b > kPotencias.p[37]) {
        b = Recortar(b, 1);
        --s;
        if (s < 0) return Decimal();
    }
    Entero128 q = a / b, r = a % b;
    // A quotient too large for every place asked keeps as many as fit.
    int cifras = 0;
    for (Entero128 x = q; x != 0; x /= 10) ++cifras;
    if (cifras + s > 37) {
        // Only places not yet computed can be given up. decimales may fall below 0, and Ajustado
        // then multiplies the zeros back in.
        const int sobran = std::min(s, cifras + s - 37);
        s -= sobran;
        decimales -= sobran;
    }
    // Each turn adds one decimal digit. For 2 / 3 at two places q goes 0, 6, 66 with remainder 2,
    // and the rounding below makes it 67, that is 0.67.
    for (int i = 0; i < s; ++i) {
        r *= 10;
        if (__builtin_mul_overflow(q, 10, &q) || __builtin_add_overflow(q, r / b, &q)) Desbordamiento();
        r %= b;
    }
    if (r >= b - r) ++q;
    return Ajustado(negativo ? -q : q, decimales);
}

Decimal Decimal::Porcentaje(const Decimal& porcentaje) const {
    const Decimal p = *this * porcentaje;
    // Two more places divide by 100 without losing a digit: 200 at 21 % is 4200 at scale 2, that
    // is 42.00.
    return Ajustado(p.mantisa_, p.escala_ + 2);
}

std::string Decimal::Texto() const {
    Entero128 m = mantisa_ < 0 ? -mantisa_ : mantisa_;
    std::string digitos;
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    // Pads until one digit stands before the point: mantissa 5 at scale 2 becomes "005" and then
    // "0.05".
    if (static_cast<int>(digitos.size()) <= escala_) digitos.insert(0, static_cast<std::size_t>(escala_ + 1) - digitos.size(), '0');
    if (escala_ > 0) digitos.insert(digitos.size() - static_cast<std::size_t>(escala_), 1, '.');
    return mantisa_ < 0 ? "-" + digitos : digitos;
}

Decimal Decimal::operator-() const { return Decimal(-mantisa_, escala_); }

Decimal operator+(const Decimal& a, const Decimal& b) {
    Entero128 x = a.mantisa_, y = b.mantisa_;
    // With different scales, the mantissa with fewer places is raised to the finer scale: 1.5 +
    // 0.25 is added as 150 + 25, giving 175 at scale 2.
    int escala = a.escala_;
    if (a.escala_ < b.escala_) {
        if (!Escalar(x, b.escala_ - a.escala_, x)) y = Recortar(y, b.escala_ - a.escala_);
        else escala = b.escala_;
    } else if (b.escala_ < a.escala_) {
        if (!Escalar(y, a.escala_ - b.escala_, y)) {
            x = Recortar(x, a.escala_ - b.escala_);
            escala = b.escala_;
        }
    }
    Entero128 r;
    if (__builtin_add_overflow(x, y, &r)) Desbordamiento();
    return Decimal(r, escala);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    Entero128 x = a.mantisa_, y = b.mantisa_;
    int ex = a.escala_, ey = b.escala_;
    Entero128 r;
    // Too many digits for 128 bits: drop the last place of the finer factor.
    while (__builtin_mul_overflow(x, y, &r)) {
        // With no decimal places left in either factor, only whole digits could be dropped, so the
        // product is refused.
        if (ex == 0 && ey == 0) Desbordamiento();
        if (ex >= ey) {
            x = Recortar(x, 1);
            --ex;
        } else {
            y = Recortar(y, 1);
            --ey;
        }
    }
    // Two factors of 24 places give a scale of 48, which Ajustado rounds back to 24.
    return Decimal::Ajustado(r, ex + ey);
}

}  // namespace exacto
