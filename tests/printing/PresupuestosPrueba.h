#pragma once
// The budgets a print run chooses from, stored out of key order: each row
// differs from the others in client, date, legal name, commission and the
// invoiced mark, so that every condition and search picks a set of its own.

#include "support/DocumentosPrueba.h"

#include <QDate>
#include <QString>

namespace pruebas {

inline const QString kPresupuestos = QStringLiteral("Presupuestos de Venta");

//   number    client  date        legal name             commission  invoiced
//   2400001   2       15-03-2023  Maderas del Norte      -2,5        no
//   2400002   3       01-07-2024  norte maderas norte    0           no
//   2400003   1       15-03-2024  O'Brien Pérez          2,5         yes
//   2400005   2       (none)      Taller Sur             1           no
inline void PresupuestosImpresion() {
    const auto uno = [](int numero, int cliente, const QDate& fecha, const char* razon, float comision, bool facturado) {
        Campos c{{QStringLiteral("Cliente"), cliente},
                 {QStringLiteral("Razon Social"), QString::fromUtf8(razon)},
                 {QStringLiteral("Comision"), comision},
                 {QStringLiteral("Facturado"), facturado}};
        if (fecha.isValid()) c.push_back({QStringLiteral("Fecha"), fecha});
        Documento(kPresupuestos, numero, c, {});
    };
    uno(2400003, 1, QDate(2024, 3, 15), "O'Brien Pérez", 2.5f, true);
    uno(2400005, 2, QDate(), "Taller Sur", 1.0f, false);
    uno(2400001, 2, QDate(2023, 3, 15), "Maderas del Norte", -2.5f, false);
    uno(2400002, 3, QDate(2024, 7, 1), "norte maderas norte", 0.0f, false);
}

}  // namespace pruebas
