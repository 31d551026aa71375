#pragma once
// The company-wide figures of the company window's statistics tab: the two
// balances, the latest sales invoice, and the count and amount of every kind
// of document, paid receipt and payment, income, expense and work report, of
// the open company or of every company file of the folder. Each source is
// read in one pass; every amount is converted and rounded to the main
// currency before it is added.

#include "calc/modFigurasFicha.h"

namespace figuras {

struct OpcionesEmpresa {
    bool otrasEmpresas = false;  // every company file of the folder
    bool conFechas = false;      // documents by Fecha, receipts and payments by Vencimiento, both bounds included
    QString desde, hasta;
};

// The rows' captions in order; the series-B rows only in series-B mode.
QStringList RotulosEstadisticasEmpresa(bool modoB);

// Rows of two cells, caption and figure. Throws on an error, leaving in
// tabla the figures written before it.
void CalcularEstadisticasEmpresa(const OpcionesEmpresa& opciones, Tabla& tabla);

struct OpcionesAcumuladosEmpresa {
    bool otrasEmpresas = false;
    QDate hoy;  // the current month ends the rows; invalid: today
};

// The amount columns' captions of the monthly tab, the series-B ones only in series-B mode.
QStringList ColumnasAcumuladosEmpresa(bool modoB);

// One row per month from the month of the earliest record counted (of any
// column) to the current month: the month's amount of every column in the
// main currency; then "Suma" and "Media Mensual". Paid receipts and payments
// by their due date, every other record by its date.
void CalcularAcumuladosEmpresa(const OpcionesAcumuladosEmpresa& opciones, Tabla& tabla);

}  // namespace figuras
