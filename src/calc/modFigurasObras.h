#pragma once
// The figures of the works window's statistics and monthly tabs: what is
// booked to one work through an Obra field (sales documents by header,
// purchases by line, work reports, receipts and payments once paid, cash
// income and expenses), counted and valued in the main currency as the
// work's calculated fields value them, optionally between two dates and
// over every company file. Each source and kind is read with one statement.

#include "calc/modFigurasFicha.h"

#include <QString>
#include <QStringList>

namespace figuras {

// The purchase lines' amount in SQL over lines M and their header C: net of
// the line discount, with IVA and RE both on the net, less the header's
// early-payment discount; Null (adding nothing) for a line without header.
db::SentenciaSql ImporteLineasCompra();

// "Saldo Actual", "Saldo Tesoreria", the latest sales invoice's date and
// total, then a count and an amount per kind (the reports also their
// hours): 24 rows, 31 in series-B mode, one cell each. The date range bounds
// the documents' and reports' Fecha, purchase lines by their header's, the
// movements' Vencimiento, both days included. Throws on an error, leaving in
// tabla the cells of the sources read before it.
void CalcularEstadisticasObra(const OpcionesEstadisticas& opciones, Tabla& tabla);

// The monthly columns' captions after "Mes y Año": 9, 13 in series-B mode.
QStringList ColumnasAcumuladosObra(bool modoB);

// One row per month from the month of the earliest dated row counted (of any
// kind) to the current month, an amount per column, then "Suma" and "Media
// Mensual". Every source is read before the first row is made, so an error
// (thrown) leaves tabla empty.
void CalcularAcumuladosObra(const OpcionesAcumulados& opciones, Tabla& tabla);

}  // namespace figuras
