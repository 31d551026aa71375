#pragma once
// Print formats for the printing tests: a format row and its items in the
// shared database, and the long invoice that the recorded and the PDF runs
// print.

#include "support/DocumentosPrueba.h"

#include <QString>

namespace pruebas {

// A row of [Formatos Impresion Documentos]: 21 x 29.7 cm with its own paper,
// "Alto Cabecera" 8 and "Alto Pie" 5, unless 'otros' says otherwise.
void Formato(int codigo, const QString& fichero, const Campos& otros = {});
// An item of format 'codigo' in area 'ubicacion' ("Cabecera", "Detalle",
// "Pie"), numbered 'linea': Arial 10, black, left-aligned unless 'otros' says
// otherwise.
void Item(int codigo, const QString& ubicacion, int linea, const QString& campo, double horizontal, double vertical,
          const Campos& otros = {});

// The long invoice: format 1 for "Facturas de Venta" (header with the
// company, number, page number, client, a box and a line; three detail items,
// one right-aligned; a foot with a shaded box and two fixed texts, one of
// them "0,00"), sales invoice 2600001 of client 1 with 'lineas' lines.
inline constexpr int kFacturaLarga = 2600001;
void FacturaLarga(int lineas);

}  // namespace pruebas
