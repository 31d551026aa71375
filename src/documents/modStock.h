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

// What a purchase line received into stock posts to its article, as a saved
// purchase delivery note posts it (PosteoCompras::Postear): the quantity in
// (as given: see CantidadStock) when its stock is kept, the net price (after
// the discount) in the main currency as Ultimo Precio Compra and weighed into
// Precio Medio Compra, and with the company's Actualizar PVP and a net price
// above 0, PVP 1 to PVP 9 from their margins. An article not on file changes
// nothing.
void ActualizarPreciosCompra(const QString& articulo, double cantidad, double precio, double descuento, int moneda);
