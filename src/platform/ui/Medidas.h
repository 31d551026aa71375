#pragma once
// Screen measures of the window designs are in twips; the program draws at
// 96 logical pixels per inch, 15 twips per pixel.

#include <cmath>

namespace ui {

inline constexpr double kTwipsPorPixel = 15.0;
inline int PixelesDeTwips(double twips) { return static_cast<int>(std::lround(twips / kTwipsPorPixel)); }
inline double TwipsDePixeles(double pixeles) { return pixeles * kTwipsPorPixel; }

}  // namespace ui
