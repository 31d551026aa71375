#pragma once
// What a document line posts to its article: the stock it moves (the article's
// own and its components' when the article is composite); the prices a
// purchase line posts are modPosteoCompras'. Conversion and the document
// windows post through here, inside their own transaction: every error reaches the caller,
// so that its transaction rolls back. Nothing here shows a message.

#include <QString>

enum class OperacionStock { Mas, Menos };  // stock in (purchases) or out (sales)

// The quantity a line moves: its Cantidad rounded to the company's quantity
// decimals (the line itself keeps its own).
double CantidadStock(double cantidad);

// The stock move of a line: the article's Stock by 'cantidad' (as given: see
// CantidadStock), then, for a composite article, each component's by its
// quantity per unit times 'cantidad', when the article is on file with No
// Actualizar Stock off. One level only: a component's own components do not
// move, and its No Actualizar Stock is not read. A component listed twice
// moves twice. An empty Stock or Cantidad counts 0; stock may go below 0. False when nothing
// moved: no article, one not on file, or one whose stock is not kept (a
// delivery-note reference line is no article). To give a stored line's stock
// back, call it with the other operation and the same quantity.
bool ActualizarStockLinea(const QString& articulo, double cantidad, OperacionStock operacion);

