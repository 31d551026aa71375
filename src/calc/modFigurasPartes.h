#pragma once
// The figures of the tabs of the windows whose record owns work reports (an
// employee, a work type): how many reports and what they are worth in the
// main currency, by work and month by month, with the latest and the
// earliest report, and for an employee the payments made to him and the
// balance, from the open company or from every company file of the folder.
// Each source and kind is read with one statement; every row is brought to
// the main currency as the record's calculated fields bring it.

#include "calc/modFigurasFicha.h"

#include <QString>
#include <QStringList>

namespace figuras {

// Whose reports: the [Partes de Trabajo] column holding the record's code,
// and whether the paid [Pagos a Empleados] of that code count against them.
struct TitularPartes {
    QString columna;
    bool conPagos = false;
};
TitularPartes PartesDeEmpleado();
TitularPartes PartesDeTipoTrabajo();

// With payments "Saldo Actual" first; then "Nº Total P. Trabajo", "Importe
// Total P. Trabajo", with payments "Nº Total Pagos" and "Importe Total
// Pagos", and the date and amount of the latest and of the earliest report
// (of one date, the highest number; a later source replaces a report only
// with a strictly later or earlier date). A cell for "[Todos]" and one per
// work column (opciones.obras). An empty code computes nothing. Throws on an
// error, leaving in tabla the rows written before it.
void CalcularEstadisticasPartes(const TitularPartes& titular, const OpcionesEstadisticas& opciones, Tabla& tabla);

// The monthly columns' captions after "Mes y Año".
QStringList ColumnasAcumuladosPartes(const TitularPartes& titular);

// One row per month from the month of the earliest dated row counted (a
// report, or a paid payment) to the current month, then "Suma" and "Media
// Mensual". An empty code computes nothing.
void CalcularAcumuladosPartes(const TitularPartes& titular, const OpcionesAcumulados& opciones, Tabla& tabla);

}  // namespace figuras
