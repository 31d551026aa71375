#pragma once
// The figures of the statistics and monthly tabs of the family and tax-type
// windows: what the articles tied to one record sold and bought, from the
// document lines of the open company or of every company file of the folder.
// Each source and document kind is read with one grouped statement; the
// figures are those of one statement per cell, rounded and added in the same
// order.

#include "calc/VinculoFicha.h"

#include "platform/db/BaseDatos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace figuras {

// The quoted name of a table in the source being read.
using Nombrar = std::function<db::Identificador(const QString&)>;
// The open company alone, or every company file of the folder attached in
// turn, the open company's own file among them: each read gets the
// connection, the table names and the origin of the totals (empty for the
// open company).
void PorFuentes(bool otrasEmpresas, const std::function<void(db::BaseDatos&, const Nombrar&, const QString& origen)>& leer);
// The same, with the company file each read is of (empty for the open company alone).
void PorFicheros(bool otrasEmpresas,
                 const std::function<void(db::BaseDatos&, const Nombrar&, const QString& origen, const QString& fichero)>& leer);
// Whether a file PorFicheros reads is the open company's own (empty: the open company alone).
bool EsEmpresaAbierta(const QString& fichero);
// The code box as the statements take it: a whole number, or the statement fails.
db::Valor CodigoEntero(const QString& texto);

// Rows as a tab's list shows them: the caption, then one text per column.
struct Tabla {
    std::vector<QStringList> filas;
};

// The headers of the work columns: "code - name" of every [Obras] row in code order.
QStringList ColumnasObras();

struct OpcionesEstadisticas {
    QString codigo;              // text of the record's code box
    QStringList obras;           // work column headers, as ColumnasObras gives them
    bool otrasEmpresas = false;  // every company file of the folder
    bool conFechas = false;      // the document dates between desde and hasta, both included
    QString desde, hasta;
};

// The statistics rows ("Saldo Actual" … "Fecha Ultima Compra"), each with a
// cell for "[Todos]" and one per work column. Throws on an error, leaving in
// tabla the rows and the cells written before it.
void CalcularEstadisticas(const VinculoFicha& vinculo, const OpcionesEstadisticas& opciones, Tabla& tabla);

// The article's own rows of its statistics, from its stored record in the
// open company (Null: an empty field).
struct StockInicial {
    db::Valor stock;              // "Stock Inicial"
    db::Valor pvp1;               // "PVP 1"
    db::Valor precioMedioCompra;  // "Precio Medio Compra"
};

// The statistics of the article whose reference is opciones.codigo, matched
// in each source's [Articulos]: "Beneficio Actual" (the balance with the
// initial stock's value at sale price less its cost), the sums, the three
// initial-stock rows, and the last sale's and purchase's date and price (an
// invoice keeps its place against a delivery note of the same date). The
// amounts add as the lines give them. Throws as CalcularEstadisticas.
void CalcularEstadisticasArticulo(const OpcionesEstadisticas& opciones, const StockInicial& inicial, Tabla& tabla);

struct OpcionesAcumulados {
    QString codigo;
    QString obra = QStringLiteral("[Todos]");  // the work chooser's text: "[Todos]" or "5 - Nave"
    bool otrasEmpresas = false;
    QDate hoy;  // the current month ends the rows; invalid: today
};

// One row per month from the month of the earliest line of any kind counted
// to the current month (label, sales, purchases and, in series-B mode, the
// notes: a quantity and an amount each), then "Suma" and "Media Mensual".
// Throws on an error, leaving
// in tabla the first month's label, as far as the rows read before it make it.
void CalcularAcumulados(const VinculoFicha& vinculo, const OpcionesAcumulados& opciones, Tabla& tabla);

// The monthly figures of the article whose reference is opciones.codigo,
// the amounts added as the lines give them.
void CalcularAcumuladosArticulo(const OpcionesAcumulados& opciones, Tabla& tabla);

// The label of a month row: "noviembre 2003".
QString EtiquetaMes(int mes, int anio);
// Months as y * 12 + m - 1: the label of one, and the one a stored date text
// falls in by its day ("2024-12-31" and "2024-12-31 18:30:00" alike: a time
// of day keeps the row in its month), else -1.
QString EtiquetaDeMes(int mes);
int MesDeFecha(const QString& fecha);

}  // namespace figuras
