#pragma once
// Due dates moved to a party's payment days, and measures raised to a multiple.

#include <QDate>
#include <QString>

// The due date moved to the first of the payment days (1 to 31, 0 none) that
// is not earlier than its day, or to the first payment day of the next month.
QDate AjustarVencimiento(const QDate& fecha, int diaPago1, int diaPago2);
// The measure raised to the next multiple of the step (texts as typed).
float RedondearAMultiplo(const QString& valor, const QString& multiplo);
