#pragma once
// What a purchase delivery note posts into the article file, and how a
// delete (or the put-back of a save) takes it out again: the stock in, the
// last and the average purchase price, and with the company's Actualizar PVP
// the nine sale prices from their margins. Prices reach the article in the
// main currency. Runs inside the caller's transaction: every error reaches
// the caller; nothing here shows a message or lets events run.

#include "core/Decimal.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace PosteoCompras {

// A purchase line as its document holds it: the quantity as shown in the
// grid, the price and the discount in the document's currency.
struct Linea {
    QString articulo;
    double cantidad = 0;
    exacto::Decimal precio;
    double descuento = 0;
};

// The stored lines of a document of a lines table, in line order.
std::vector<Linea> LineasGuardadas(const QString& tablaLineas, std::int32_t numero);

// The net unit price of a line in the main currency, as a Single: its price
// less its discount, in the document's currency 'moneda', converted.
double PrecioNeto(const Linea& l, int moneda);

// The average purchase price after 'cantidad' units come in at the net
// price 'neto' into a stock of 'stock' units valued at 'medio' each: the
// weighted mean, or the net price itself when the stock before was 0 or
// less or had no average; 0 when the entry (a return) leaves no stock.
double MedioTrasEntrada(double stock, double medio, double cantidad, double neto);

// One line of a delivery note being saved. An article that keeps its stock
// takes the quantity in (its components too) and weighs the net price into
// its average; every article on file takes the net price as its last
// purchase price; the sale prices follow with Actualizar PVP on and a net
// price above 0. A line of no article on file changes nothing.
void Postear(const Linea& l, int moneda);

// The reverse of Postear for stored lines, last line first: the stock back
// (the quantity rounded to the company's quantity decimals) and each line's
// amount taken out of the average (0 at stock 0). The last purchase price and
// the sale prices are not touched: see RestaurarUltimoPrecio. Answers the
// articles whose stock was put back, each once, in line order.
QStringList Revertir(const std::vector<Linea>& lineas, int moneda);

// After the lines are gone: each article's last purchase price from the
// latest purchase left; kept when there is none.
void RestaurarUltimoPrecio(const QStringList& articulos);

}  // namespace PosteoCompras
