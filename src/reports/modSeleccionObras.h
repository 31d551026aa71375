#pragma once
// The purchase lines booked to each work, without widgets: for every work of
// the range, in Codigo order, the lines of its delivery notes, invoices and
// (series B) notes with a subtotal row per work, and the totals of the texts
// as shown. Every bound is a bound value, checked before anything runs.

#include "reports/modSeleccionVentas.h"

#include <functional>

namespace listado {

inline constexpr int kColumnasObras = 10;

struct EleccionObras {
    bool modoB = false;
    bool soloSubtotales = false;
    // 0 the supplier, 1 the work, 2 the date
    std::array<LimitesSeleccion, 3> criterios{};
};

// progreso gets the position of the current work in percent (0 for the first)
// while the run goes through the works. Rows have kColumnasObras cells.
ResultadoSeleccion EjecutarSeleccionObras(const EleccionObras& e, const std::function<void(int)>& progreso = {});

}  // namespace listado
