#pragma once
// The figures of a work report on screen, without widgets: its currency's
// label and code, its amount in both currencies, and the price it takes
// from its employee.

#include "platform/db/Valor.h"

#include <QString>

namespace partes {

// The text of a report's currency (code 1 the other currency's, any other
// the main one's) and the code a currency text stands for (1 the other
// currency's text, else 2).
QString TextoMonedaParte(int moneda);
int CodigoMonedaParte(const QString& texto);

// Horas by Precio in single precision (an empty or bad text is 0), in the
// report's currency and in the other one.
struct ImporteParte {
    QString importe;
    QString otraMoneda;  // empty without a rate
};
ImporteParte CalcularImporteParte(const QString& horas, const QString& precio, int moneda);

// The employee's hourly price (in the main currency; Null for no employee)
// as the Precio of a report of currency moneda: converted at the rate when
// the report is of the other currency, and shown with that currency's decimals.
QString PrecioDeEmpleado(const db::Valor& precioHora, int moneda);

}  // namespace partes
