#pragma once
// Which records a document print run prints, in order: the opener's record,
// the records meeting up to two conditions, those whose field text begins
// with, contains or ends with a text, or all of them. Each is named by the
// number the printer and HTML engines take. No widgets: the print window
// reads its controls into these and prints the numbers answered.

#include "platform/db/BaseDatos.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The class of records a print table holds, as it titles the window and
// names the pages: "Cabecera Facturas de Venta" gives "Facturas de Venta";
// a table without the header prefix ("Ingresos") gives itself.
QString TipoDeTablaImpresion(const QString& tabla);

// The entries of a window's print-format menu for its kind or table (the
// formats' Fichero): "<code> - <description>", lowest code first.
QStringList EntradasFormatos(db::BaseDatos& bd, const QString& fichero);
// Tells the user that a print command found no format for the kind or
// table, and where one is made.
void AvisarSinFormatos(const QString& fichero, const QString& titulo);

// A record's number for the engines: a whole number written in plain digits
// (an optional minus sign, blanks around allowed); nullopt for any other
// text, or one that does not fit a Long.
std::optional<std::int32_t> NumeroDeRegistro(const QString& texto);

// The copies the copies box asks for: an empty box, or one holding 0, is one copy.
int CopiasImpresion(const QString& texto);

// The comparisons a condition offers and its two joiners, in list order.
const QStringList& OperadoresSeleccion();
const QStringList& UnionesSeleccion();  // "Y" (and), "O" (or)

// One ticked condition row: field, comparison, and the value as typed.
struct CondicionImpresion {
    QString campo;
    QString operador;  // one of OperadoresSeleccion()
    QString valor;
};

// The records of 'tabla' meeting the conditions given (an absent one is an
// unticked row; none at all selects every record), the second joined to the
// first by "Y" or "O", in the order of the table's first index. The value
// becomes a literal of its field's type: a plain number ("-2.5", never a
// decimal comma) for a numeric field, a day-first date for a date field,
// the text itself otherwise. Throws when a value is no literal of its field
// or the comparison is refused (a Yes/No field against a text); the run
// then prints nothing.
std::vector<std::int32_t> NumerosSeleccion(db::BaseDatos& bd, const QString& tabla, const std::optional<CondicionImpresion>& primera,
                                           const std::optional<CondicionImpresion>& segunda, const QString& union_ = QStringLiteral("Y"));

enum class Coincidencia { Empieza, Contiene, Termina };

struct BusquedaImpresion {
    QString campo;
    QString texto;
    Coincidencia modo = Coincidencia::Empieza;
    bool mayusculas = false;  // ticked: upper and lower case must match
};

// The records whose field, in its display text (FormatearValor: dates as
// day-month-year), begins with, contains or ends with the text, tested one
// by one in the order of the table's first index. An empty text matches
// every record.
std::vector<std::int32_t> NumerosBusqueda(db::BaseDatos& bd, const QString& tabla, const BusquedaImpresion& busqueda);

// Every record of the table, in the order of its first index.
std::vector<std::int32_t> NumerosTodos(db::BaseDatos& bd, const QString& tabla);

// Whether the display text v holds s as the search mode asks.
bool CoincideBusqueda(const QString& v, const QString& s, Coincidencia modo, bool mayusculas);
