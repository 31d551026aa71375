#pragma once
// The figures of the cash-box window's tabs: for one box, what the receipts,
// payments, income and expenses booked to it count and add up to in the main
// currency, by work and month by month, from the open company or from every
// company file of the folder. Each source and kind is read with one
// statement; every row is brought to the main currency as the box's
// calculated fields bring it.

#include "calc/modFigurasFicha.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace figuras {

// The kinds of money booked to a box, in the order of their rows and
// columns; the last two only in series-B mode.
struct ClaseCaja {
    QString tabla;    // "Recibos de Clientes"
    QString fecha;    // the column that dates a row: "Vencimiento", "Fecha"
    bool pagados;     // only rows whose Estado is "Pagado" count
    int signo;        // +1 adds to the balance, -1 takes from it
    QString nombre;   // "Pagos a Proveedores": the balance rows' words
    QString columna;  // "Pagos Proveedores": the monthly columns' words
    QString grafico;  // "Pagos a Proveedores": the chart chooser's entry
};
const std::vector<ClaseCaja>& ClasesCaja(bool modoB);

// "Saldo Actual", then "Nº Total …" and "Importe Total …" of each kind, with
// a cell for "[Todos]" and one per work column (opciones.obras). An empty
// code computes nothing (no rows). Throws on an error, leaving in tabla the
// rows and the cells written before it.
void CalcularEstadisticasCaja(const OpcionesEstadisticas& opciones, Tabla& tabla);

// The monthly columns' captions after "Mes y Año".
QStringList ColumnasAcumuladosCaja(bool modoB);

// One row per month from the month of the earliest row read (the box's
// receipts and sales-note collections in any state, and the rows counted of
// every kind) to the current month, then "Suma" and "Media Mensual". An
// empty code computes nothing.
void CalcularAcumuladosCaja(const OpcionesAcumulados& opciones, Tabla& tabla);

// The documents tab: every row booked to the box, of one kind (its table
// name) or of all ("[Todos]"), whatever its state, by kind and source in
// turn, each kind from its highest number down.
struct OpcionesDocumentosCaja {
    QString codigo;
    QString tipo = QStringLiteral("[Todos]");
    QString obra = QStringLiteral("[Todos]");
    bool otrasEmpresas = false;
    bool conFechas = false;
    QString desde, hasta;
};
struct DocumentoCaja {
    QString documento;  // the table: "Recibos de Clientes"
    qint32 numero = 0;
    QString fecha;      // "dd-mm-yyyy"
    QString obra;       // "5 - Nave", or the code and " ¡¡ NO EXISTE !! "
    exacto::Decimal importe;  // in the main currency
    QString empresa;    // with otrasEmpresas: "1 - Taller (01.MDB)"
    bool otraEmpresa = false;  // read from a file other than the open company's
};
// Throws on an error, leaving in filas the rows read before it.
void ListarDocumentosCaja(const OpcionesDocumentosCaja& opciones, std::vector<DocumentoCaja>& filas);
// The rows' figure: with saldo, receipts, income and collections add and the
// rest subtract, each step rounded to the main currency; else a plain sum.
// A row of no known table counts nothing.
exacto::Decimal SaldoDocumentosCaja(const std::vector<DocumentoCaja>& filas, bool saldo);

}  // namespace figuras
