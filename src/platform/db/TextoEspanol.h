#pragma once
// Text comparison as the engine did it: case-insensitive for Spanish letters
// too, accent-sensitive, with "ñ" between "n" and "o"; and its LIKE wildcards
// (* ? # [..] [!..]).

#include <QString>
#include <cstddef>

struct sqlite3;

namespace db {

// <0, 0, >0 over UTF-8 texts.
int CompararTexto(const char* a, std::size_t na, const char* b, std::size_t nb);
int CompararTexto(const QString& a, const QString& b);

// The engine's LIKE over UTF-8 texts.
bool CoincideComo(const char* texto, std::size_t nt, const char* patron, std::size_t np);
bool CoincideComo(const QString& texto, const QString& patron);

// Registers the collation and LIKE on a connection, and SIMPLE(x): a Single
// column's value as the program reads it (ComoSingle), so that set-based SQL
// over an older file, which holds widened floats (0.2099999934 for 0.21),
// adds the same figures as a record-by-record pass.
void RegistrarTextoEspanol(sqlite3* conexion);

inline constexpr const char* kColacion = "ESPANOL";
inline constexpr const char* kFuncionSimple = "SIMPLE";

}  // namespace db
