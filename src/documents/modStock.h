#pragma once
// What a document line posts to its article: the stock it moves (the article's
// own and its components' when the article is composite) and, on purchases,
// the purchase and sale prices. Conversion and the document windows post
// through here, inside their own transaction: every error reaches the caller,
// so that its transaction rolls back.

#include <QString>

enum class OperacionStock { Mas, Menos };  // stock in (purchases) or out (sales)

// The components of a composite article move by their quantity per unit times
// 'cantidad'; an article that is not composite, or not on file, moves nothing.
// One level only: a component's own components do not move, and its No
// Actualizar Stock is not read. An empty Stock or Cantidad counts 0; stock
// may go below 0.
void ActualizarStockCompuesto(const QString& articulo, double cantidad, OperacionStock operacion);

// The stock move of a line: the article's Stock, then its components', when the
// article is on file with No Actualizar Stock off. False when nothing moved.
bool ActualizarStockLinea(const QString& articulo, double cantidad, OperacionStock operacion);

// A purchase line's prices, already in the main currency: the article's Ultimo
// Precio Compra becomes 'ultimoPrecio' and, with the company's Actualizar PVP
// on, PVP 1 to PVP 9 that price plus each margin (Beneficio PVP n; empty counts
// 0), rounded to a Single. A line whose net price (after its discount) is 0 or
// less leaves the sale prices as they are. Precio Medio Compra is not written.
// An article not on file changes nothing.
void ActualizarPreciosCompra(const QString& articulo, double ultimoPrecio, double precioNeto);
