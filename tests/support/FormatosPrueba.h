#pragma once
// Print formats for the printing tests: a format row and its items in the
// shared database, and the long invoice that the recorded and the PDF runs
// print.

#include "printing/modPaginaImpresa.h"
#include "support/DocumentosPrueba.h"

#include <QString>
#include <optional>

namespace pruebas {

// The areas of a format, the kinds most tests print and the size column.
inline const QString kCabecera = QStringLiteral("Cabecera");
inline const QString kDetalle = QStringLiteral("Detalle");
inline const QString kPie = QStringLiteral("Pie");
inline const QString kFacturas = QStringLiteral("Facturas de Venta");
inline const QString kRecibos = QStringLiteral("Recibos de Clientes");
inline const QString kTamano = QString::fromUtf8("Tamaño");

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

// Sales invoice 'numero' with 'lineas' lines: articles "A1", "A2" … described
// "Linea 1", "Linea 2" …, one unit at 10 with 21 % IVA.
void Factura(int numero, int lineas, const Campos& cabecera = {});

// A line described 'descripcion', with the fields 'otros' too.
LineaPrueba LineaDescrita(const QString& articulo, const QString& descripcion, double cantidad, double precio,
                          const Campos& otros = {});
// The delivery notes of the notes tests and document 1 of 'fichero' that
// names them: sales note 1500042 of 03-06-2015 ("Tabla A", 2 at 5, 2 x 60;
// "Tabla B", 1 at 3,50), sales note 1500044 without lines, sales note 0,
// purchase note 1500042 of 05-06-2015 ("Compra A", 1 at 4, 2 x 60); the
// document's lines "Tablero" (1 at 10), ALBARA1500042, ALBARA1500099 (no
// such note), Albara1500044, ALBARAN (no number) and "Total Partida".
void DocumentoConAlbaranes(const QString& fichero);

// The HTML engine's page of record 'numero' through format 'codigo',
// measured as the recording printer measures (0.6 em a character).
std::optional<DocumentoImpreso> PaginaHTML(int codigo, int numero);
// The non-empty texts of a laid-out page, in order.
QStringList TextosPagina(const DocumentoImpreso& documento);

// The whole invoice: format 2 for "Facturas de Venta" with the notes' lines
// ("Detalle"): a header with the company, number, page and client; six
// detail items (quantities, prices, discounts and amounts right-aligned); a
// foot with the totals, the tax buckets, the total in pesetas, the payment
// method, two receipts and the remarks in pieces. Sales invoice 2600002 of
// client 1: 30 lines, two of them delivery notes (of 5 and 3 lines) and one
// a "Total Partida".
inline constexpr int kFacturaCompleta = 2600002;
void FacturaCompleta();

}  // namespace pruebas
