#pragma once
// Display texts of values with the company decimals, the forgiving
// conversions of typed text, the one rounding rule of the program, and the
// Spanish singular and gender of table and document names.

#include "core/Decimal.h"
#include "platform/db/Definiciones.h"
#include "platform/db/Valor.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <string>

inline constexpr int kSinTipo = -1;

// Rounds half away from zero on the value's decimal text at 15 significant
// digits, so a binary fraction never decides a half. A Single comes in as the
// double of its shortest decimal (db::DecimalDeSingle): 1.005f rounds to 1.01.
double Redondear(double valor, int decimales);
// The rounded value as plain digits with '.' and no grouping ("-1234.50").
std::string TextoDecimal(double valor, int decimales);

QString FormatearValor(const db::Valor& valor, int tipo = kSinTipo);
// A postal code for the files other programs read (bank files, the accounting
// link): five digits as code 99 gives them, and "00000" for a code of 0, as
// those files have always carried it; Null stays empty.
QString CodigoPostalFichero(const db::Valor& valor);
// The decimals of a display code: 1 pesetas, 2 euros, 3 quantities, 4 discounts, 5 units, 6 measures; others 0.
int DecimalesDeCodigo(int tipo);

std::int32_t CodigoDeTexto(const QString& texto);
// Whether the text reads as a number (sign, separators and blanks around accepted).
bool EsNumerico(const QString& texto);
double ADoble(const QString& texto);
// A shown amount read back, as the figure it shows (the value ADoble reads).
exacto::Decimal ImporteDeTexto(const QString& texto);
float ASingle(const QString& texto);
// Why a Single field cannot take the number typed: it keeps about seven
// significant digits, and the typed text, shown with 'decimales' places
// (kSinTipo: every digit), would be stored as another number (16777217 as
// 16777216, 41 digits as 0). The field is named by its box's caption
// ('rotulo'), or as "este campo" without one. Empty when it can, or when the
// text is no number.
QString AvisoCifrasSingle(const QString& texto, int decimales, const QString& rotulo = QString());
// Why a whole-number field of minimo..maximo cannot take the number typed:
// past those bounds or not whole, it would be stored as another number (0,
// or the whole one nearest). Named as above; empty when it can, or when the
// text is no number.
QString AvisoCifrasEnteras(const QString& texto, std::int64_t minimo, std::int64_t maximo, const QString& rotulo = QString());
// The one of the two for a field of that type (a Byte 0..255, an Integer, a
// Long, a Single shown with display code 'formato'); empty for the other
// types, whose every box's figure they keep.
QString AvisoCifrasCampo(const QString& texto, db::TipoCampo tipo, int formato, const QString& rotulo = QString());
// What a Single's number box shows once left: its figure as the field keeps
// it, with display code 'formato'; the text as typed when the field would
// keep another number, for the save to refuse it quoting what was typed.
QString CifraAlSalir(const QString& texto, int formato = kSinTipo);
std::int32_t ALargo(const QString& texto);
std::int16_t AEntero(const QString& texto);
std::uint8_t AByte(const QString& texto);
QDate AFecha(const QString& texto);       // the zero date for an empty text
QString FechaSQL(const QString& fecha);  // the date as stored ("2026-12-15"), for a bound parameter

bool EsBisiesto(int anio);
int DiasDelMes(int mes, int anio);
QString Singular(const QString& palabra);
bool EsMasculino(const QString& palabra);
QString SingularDocumento(const QString& nombre);

// The zero date of the engine's date scale (30-12-1899), shown as empty.
inline QDate FechaCero() { return QDate(1899, 12, 30); }

// Reads a number typed with the program's separators; false when it is none.
bool LeerNumero(const QString& texto, double& valor);
// Reads a date typed day first; false when it is none.
bool LeerFecha(const QString& texto, QDate& fecha);
