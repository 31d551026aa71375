#pragma once
// Exact decimal money: a signed 128-bit count of units of 10^-escala. Sums,
// differences, products and hundredths of the short decimals a document
// holds are exact, so a figure rounds on its true decimal value, never on a
// binary neighbour (0,105 rounds to 0,11; 100 % off a line leaves 0 exactly).
// Digits past kEscalaMaxima places are rounded half away from zero, far
// beyond any figure the program shows.

#include <string>

namespace exacto {

class Decimal {
public:
    static constexpr int kEscalaMaxima = 24;

    constexpr Decimal() = default;
    // The shortest decimal that reads back as x: 0.21 is 0,21 exactly.
    static Decimal DeDoble(double x);
    static Decimal DeEntero(long long n);

    // The double nearest to the exact value.
    double ADoble() const;
    // Half away from zero at 'decimales' places (0 or more).
    Decimal Redondeado(int decimales) const;
    // This over divisor, rounded half away at 'decimales' places; 0 when the
    // divisor is 0 (the figure that step would set stays 0).
    Decimal Dividido(const Decimal& divisor, int decimales = kEscalaMaxima) const;
    // A percentage of this: this x porcentaje / 100.
    Decimal Porcentaje(const Decimal& porcentaje) const;

    bool EsCero() const { return mantisa_ == 0; }
    bool Negativo() const { return mantisa_ < 0; }
    Decimal Absoluto() const { return mantisa_ < 0 ? -*this : *this; }
    // "-12.345": every digit, '.' as the separator (tests and messages).
    std::string Texto() const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a - b).mantisa_ == 0; }

private:
    constexpr Decimal(__int128 mantisa, int escala) : mantisa_(mantisa), escala_(escala) {}
    static Decimal Ajustado(__int128 mantisa, int escala);

    __int128 mantisa_ = 0;
    int escala_ = 0;  // value = mantisa_ x 10^-escala_
};

}  // namespace exacto
