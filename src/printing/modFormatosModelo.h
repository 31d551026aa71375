#pragma once
// The print formats a new company starts with: one plain A4 format for every
// document kind, every receipt and payment table, the work reports, income
// and expenses, so that the first record of any window that prints can be
// printed without designing a format.

#include <QString>
#include <cstdint>
#include <vector>

namespace db {
class BaseDatos;
}

struct FormatoModelo {
    std::int32_t codigo = 0;
    QString fichero;      // the kind or table it prints, as the windows look it up
    QString descripcion;  // "Factura A4"
};

// The ready formats in code order: the ten document kinds, the six receipt
// and payment tables, then the work reports, income and expenses.
const std::vector<FormatoModelo>& FormatosModelo();

// Writes every ready format with its items into the open file, in the
// caller's transaction; a code the file already holds fails (3022).
void EscribirFormatosModelo(db::BaseDatos& bd);
