#include "calc/modFechas.h"

#include "core/modFormato.h"

#include <cmath>

QDate AjustarVencimiento(const QDate& fecha, int diaPago1, int diaPago2) {
    const int d = fecha.day();
    int mes = fecha.month();
    int anio = fecha.year();
    auto siguiente = [&] {
        if (++mes > 12) {
            mes = 1;
            ++anio;
        }
    };
    int dia = d;
    if (diaPago1 != 0) {
        if (diaPago1 >= d) dia = diaPago1;
        else if (diaPago2 != 0 && diaPago2 >= d) dia = diaPago2;
        else {
            dia = diaPago1;
            siguiente();
        }
    } else if (diaPago2 != 0) {
        dia = diaPago2;
        if (diaPago2 < d) siguiente();
    }
    // A day the month lacks is its last day: never an earlier one.
    const int ultimo = QDate(anio, mes, 1).daysInMonth();
    return QDate(anio, mes, std::min(dia, ultimo));
}

float RedondearAMultiplo(const QString& valor, const QString& multiplo) {
    // Read at double precision: a Single's binary error would move the quotient.
    const double v = ADoble(valor);
    const double k = ADoble(multiplo);
    if (k == 0) return static_cast<float>(v);
    // The quotient on its decimal text, so that a measure already on a multiple
    // (0,3 with a step of 0,1) is not raised by a binary fraction.
    const double q = Redondear(v / k, 6);
    if (q == std::floor(q)) return static_cast<float>(v);
    return static_cast<float>(Redondear(k * (std::floor(q) + 1), 6));
}
