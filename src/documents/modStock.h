#pragma once
// What a document line posts to its article: the stock it moves (the article's
// own and its components' when the article is composite) and, on purchases,
// the purchase and sale prices. Conversion and the document windows post
// through here, inside their own transaction: every error reaches the caller,
// so that its transaction rolls back. Nothing here shows a message.

#include <QString>

enum class OperacionStock { Mas, Menos };  // stock in (purchases) or out (sales)

// The quantity a line moves: its Cantidad rounded to the company's quantity
// decimals (the line itself keeps its own).
double CantidadStock(double cantidad);

// The components of a composite article move by their quantity per unit times
// 'cantidad'; an article that is not composite, or not on file, moves nothing.
// One level only: a component's own components do not move, and its No
// Actualizar Stock is not read. A component listed twice moves twice. An
// empty Stock or Cantidad counts 0; stock may go below 0. The article's own
// Stock is the caller's (ActualizarStockLinea moves both).
void ActualizarStockCompuesto(const QString& articulo, double cantidad, OperacionStock operacion);

// The stock move of a line: the article's Stock by 'cantidad' (as given: see
// CantidadStock), then its components' through ActualizarStockCompuesto, when
// the article is on file with No Actualizar Stock off. False when nothing
// moved: no article, one not on file, or one whose stock is not kept (a
// delivery-note reference line is no article). To give a stored line's stock
// back, call it with the other operation and the same quantity.
bool ActualizarStockLinea(const QString& articulo, double cantidad, OperacionStock operacion);

// The prices a purchase line posts to its article, from the line's Precio and
// Descuento in the document's currency 'moneda' (its header's Moneda): Ultimo
// Precio Compra becomes the gross price in the main currency with its
// decimals, and with the company's Actualizar PVP on, PVP 1 to PVP 9 that
// price plus each margin (Beneficio PVP n; empty counts 0), each step a
// Single. A line whose net price (after its discount) is 0 or less leaves the
// sale prices as they are. Precio Medio Compra is not written. An article not
// on file changes nothing; its No Actualizar Stock does not matter here.
void ActualizarPreciosCompra(const QString& articulo, double precio, double descuento, int moneda);
