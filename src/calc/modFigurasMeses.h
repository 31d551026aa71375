#pragma once
// The one accumulator of every monthly tab: the rows of some sources, each
// taken into the month its stored date falls in by its day, from the month of
// the earliest dated row of any source to the current month, then "Suma" and
// "Media Mensual". A source names its rows (a table, its date field, the
// columns that value a row, a filter and its bound values, or a reader of
// its own) and the columns its figures add to.

#include "calc/modFigurasFicha.h"

#include "platform/db/Consulta.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace figuras {

// How a monthly column shows its figures: a count, a quantity (the
// company's quantity decimals) or an amount (in both currencies when dual).
enum class FormatoMes { Cuenta, Cantidad, Importe };

// What one row gives: up to three figures for its source's columns, in
// order; a row that does not count only moves the first month.
struct CifrasFila {
    std::array<double, 3> cifras{};
    bool cuenta = true;
};

// A reader hands on each row with its stored date text.
using CadaFilaMes = std::function<void(const QString& fecha, const CifrasFila& fila)>;

struct FuenteMes {
    // Read with one statement: SELECT <fecha>, <valores> FROM <tabla> AS M
    // WHERE <filtro> AND <fecha> < the day after the current month's last,
    // each row valued by valor from its columns after the date (1 on).
    QString tabla;
    db::SentenciaSql fecha;
    db::SentenciaSql valores;
    db::Condicion filtro;
    std::function<CifrasFila(db::Consulta&)> valor;
    // Or read some other way: every row of one company file, the day after
    // the current month's last (hasta) there to bound the dates.
    std::function<void(db::BaseDatos&, const Nombrar&, const QString& origen, const db::Valor& hasta, const CadaFilaMes&)> leer;

    std::size_t columna = 0;  // the column of its first figure; the others follow
    std::size_t cifras = 1;   // how many figures a row gives
    // How a file's month subtotal of figure i is added; none: as it is.
    std::function<double(std::size_t, double)> redondeo = {};
};

struct OpcionesMeses {
    bool otrasEmpresas = false;
    QDate hoy;                 // the current month ends the rows; invalid: today
    // On an error, the first month's label (as far as the rows read make it)
    // is left in tabla before the error is thrown on; otherwise tabla stays empty.
    bool filaEnError = false;
};

// Every source of every file read first (files in turn, sources in order),
// then one row per month with a cell per column: a month adds, file by file
// and source by source, each subtotal. Rows of no date are left out.
void AcumularMeses(const std::vector<FuenteMes>& fuentes, const std::vector<FormatoMes>& columnas, const OpcionesMeses& opciones,
                   Tabla& tabla);

}  // namespace figuras
