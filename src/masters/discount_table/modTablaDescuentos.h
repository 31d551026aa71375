#pragma once
// The company's line discounts by party class and article class, the one row
// of [Tabla Descuentos]: field "C" & p & a holds the percentage of party class
// p (the client on sales, the supplier on purchases) and article class a.

#include "platform/db/Valor.h"

#include <QString>
#include <array>

inline constexpr int kCeldasDescuento = 100;

// The field of party class p and article class a.
QString CampoDescuento(int clase, int claseArticulo);
// The field of box i of the window's 10 x 10 grid: its column (i mod 10) is
// the party class, its row (i \ 10) the article class.
QString CampoDeCaja(int caja);

// The line discount of that party and article class, read afresh: an empty
// cell, a field the file lacks or a table without its row give 0.
float DescuentoDeTabla(int clase, int claseArticulo);

// The 100 cells by box (Null where a cell is empty); throws the engine's
// no-current-record error when the table has no row.
std::array<db::Valor, kCeldasDescuento> LeerTablaDescuentos();
// Writes the 100 cells by box in one statement; throws the no-current-record
// error when the table has no row, and the engine's error when a field is missing.
void GuardarTablaDescuentos(const std::array<float, kCeldasDescuento>& valores);
