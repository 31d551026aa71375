#pragma once
// The companies of the sales and purchase invoice window tests: their
// articles, parties and payment methods, the delivery notes an invoice bills,
// a header and a grid line as those tests type them.

#include "documents/design/LineasDocumento.h"
#include "support/DocumentosPrueba.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

class frmDocumento;

namespace pruebas {

// Articles A (stock 10) and B (stock 5), client 1 "Maderas Norte" and
// payment method 1 in three instalments (30 % now, 30 % at 30 days, 40 % at
// 60); receipts on cash box 3, pending.
void EmpresaFacturasVenta();
// Articles A (stock 5, average 10) and B (stock 0), supplier 1 with its bank
// (Caja Rural, 1234567890), suppliers 2 (payment days 5 and 20) and 3 (25 and
// 15), and the payment methods: 1 three instalments, 2 30/30, 3 thirds, 4 one
// at 30 days; payments on cash box 4, pending.
void EmpresaFacturasCompra();
// A payment method of instalments {days, percent}.
void FormaPagoPlazos(int codigo, std::initializer_list<std::pair<int, float>> plazos);

// A sales document's header: 03-06-2015, client 1. Built when used: a date
// made into a value during static initialisation would miss its epoch.
Campos CabeceraVenta();
// A purchase document's header: 10-03-2024, supplier 1.
Campos CabeceraCompra();
// Delivery notes 1500042 (three lines, early payment 'prontoPago': 40,00
// gross) and 1500043 (one line), billed by invoice 1500010 with that mark.
void AlbaranesFacturados(float prontoPago = 2.0f, const QString& marca = QStringLiteral("En Facturas de Venta nº 1500010"));
// Delivery notes 2400005 (three lines, 2 % early payment: 40,00 gross) and
// 2400006 (one line), registered by the invoice (or note) 2400017 of that kind.
void AlbaranesRegistrados(const QString& tipo);

// A grid line: article, quantity, price and IVA as typed.
LineasDocumento::Fila FilaTecleada(const QString& articulo, const QString& cantidad, const QString& precio, const QString& iva = QString());

// A new document on the window: "añadir", then its series, number, date,
// party and payment method typed into their boxes and the lines given loaded
// into the grid and totalled.
void DocumentoNuevo(frmDocumento* w, const QString& serie, const QString& numero, const QString& fecha, const QString& parte,
                    const QString& forma, std::vector<LineasDocumento::Fila> filas);

}  // namespace pruebas
