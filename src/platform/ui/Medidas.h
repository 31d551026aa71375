#pragma once
// Lengths of paper and screen. The window designs and the print formats
// measure in twips: 1440 to the inch, 567 to the centimetre, 15 to a pixel
// at the 96 logical pixels per inch the program draws at, whatever the
// screen. `Longitud` is such a length, made from and read in any of those
// units; `LongitudSimple` works each step in single precision, for the
// figures the formats and the label sheet keep as Single values.

#include <cmath>

namespace ui {

inline constexpr double kTwipsPorPixel = 15.0;
inline constexpr double kTwipsPorCm = 567.0;

template <typename T>
class LongitudEn {
public:
    constexpr LongitudEn() = default;

    static constexpr LongitudEn DeTwips(T twips) { return LongitudEn(twips); }
    static constexpr LongitudEn DeCm(T cm) { return LongitudEn(cm * T(kTwipsPorCm)); }
    static constexpr LongitudEn DeMm(T mm) { return LongitudEn(mm * T(kTwipsPorCm) / T(10)); }
    static constexpr LongitudEn DePixeles(T pixeles) { return LongitudEn(pixeles * T(kTwipsPorPixel)); }

    constexpr T Twips() const { return twips_; }
    constexpr T Cm() const { return twips_ / T(kTwipsPorCm); }
    constexpr T Mm() const { return twips_ * T(10) / T(kTwipsPorCm); }
    constexpr T Pixeles() const { return twips_ / T(kTwipsPorPixel); }
    // The whole pixels a control is given: the nearest, halves away from zero.
    int PixelesRedondeados() const { return static_cast<int>(std::lround(Pixeles())); }
    // The whole pixels of the designs' integer division, the fraction dropped.
    constexpr int PixelesTruncados() const { return static_cast<int>(Pixeles()); }

    constexpr LongitudEn operator+(LongitudEn o) const { return LongitudEn(twips_ + o.twips_); }
    constexpr LongitudEn operator-(LongitudEn o) const { return LongitudEn(twips_ - o.twips_); }
    constexpr LongitudEn operator*(T factor) const { return LongitudEn(twips_ * factor); }
    constexpr bool operator==(const LongitudEn&) const = default;
    constexpr auto operator<=>(const LongitudEn&) const = default;

private:
    constexpr explicit LongitudEn(T twips) : twips_(twips) {}
    T twips_ = 0;
};

using Longitud = LongitudEn<double>;
using LongitudSimple = LongitudEn<float>;

inline constexpr Longitud Twips(double twips) { return Longitud::DeTwips(twips); }
inline int PixelesDeTwips(double twips) { return Twips(twips).PixelesRedondeados(); }

}  // namespace ui
