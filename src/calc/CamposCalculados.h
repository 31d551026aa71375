#pragma once
// The frame the vocabularies of calculated fields are written in: one rule per
// field, the recurring computations they are made of and the result formats.
// Each vocabulary file registers its tables' rules in Vocabularios().

#include "core/Decimal.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Valor.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <cstdint>
#include <utility>
#include <vector>

namespace campos {

// One field: its value for one key and, optionally, for many keys at once.
struct Regla {
    std::function<QString(const db::Valor& clave)> uno;
    std::function<std::vector<QString>(const std::vector<db::Valor>& claves)> muchos;
};

struct Vocabulario {
    QStringList orden;              // field names in their listed order
    QHash<QString, Regla> reglas;
    void Anadir(const QString& campo, Regla regla);
};

// Every table with calculated fields, by its exact name.
using Vocabularios = QHash<QString, Vocabulario>;

// The vocabularies, one registration function per file.
void RegistrarCamposDocumentos(Vocabularios& v);
void RegistrarCamposArticulos(Vocabularios& v);
void RegistrarCamposFamilias(Vocabularios& v);
void RegistrarCamposClientes(Vocabularios& v);
void RegistrarCamposProveedores(Vocabularios& v);
void RegistrarCamposRepresentantes(Vocabularios& v);
void RegistrarCamposZonas(Vocabularios& v);
void RegistrarCamposObras(Vocabularios& v);
void RegistrarCamposEmpleados(Vocabularios& v);
void RegistrarCamposTiposTrabajos(Vocabularios& v);
void RegistrarCamposCajas(Vocabularios& v);

// --- result formats ---------------------------------------------------------------
QString Importe(const exacto::Decimal& v);  // main currency, grouped, its decimals
QString Cantidad(double v);     // quantity decimals
QString Cuenta(double v);       // whole number, grouped
QString Fecha(const db::Valor& v);  // "dd-mm-yyyy", "" for Null
// The key as SQL parameter: numbers as Long, an article's reference as text.
db::Valor ClaveNumerica(const db::Valor& clave);
db::Valor ClaveTexto(const db::Valor& clave);
// The key as a map key for grouped results.
QString ClaveGrupo(const db::Valor& v);
// Keys as numbers, so that "7" and 7 find the same group.
std::vector<db::Valor> ClavesNumericas(const std::vector<db::Valor>& claves);

// --- recurring computations ---------------------------------------------------------
// Each takes the field's query (SQLite SQL over the company file, its values
// bound) and answers a number, or an exact amount where it sums money.
struct Fuente {
    db::SentenciaSql sql;
};

// Sum of the amounts in the main currency of receipt, payment, income or expense
// rows: columns Importe, Moneda.
exacto::Decimal SumarImportesRegistros(const Fuente& f);
// Sum of work-report amounts: columns Precio, Horas, Moneda.
exacto::Decimal SumarImportesPartes(const Fuente& f);
// First column of the first row as a number (Null or no row: 0): a count.
double SumarColumna(const Fuente& f);
// The same for a column of money.
exacto::Decimal SumarColumnaImporte(const Fuente& f);
// The latest (or earliest) date over the sources in order, the first column of
// each source's first row: a later source replaces only a strictly later
// (earlier) date. "" when no source has a row.
QString FechaExtrema(const std::vector<Fuente>& fuentes, bool ultima);
// Another calculated field of a record, read back as a number.
double Termino(const QString& tabla, const db::Valor& clave, const QString& campo);
// The same for an amount.
exacto::Decimal TerminoImporte(const QString& tabla, const db::Valor& clave, const QString& campo);

// --- grouped (set-based) forms for many keys ------------------------------------------
// Each query returns the group key as its first column; results by ClaveGrupo.
// Counts and hours by group; amounts by group, added exactly.
using PorGrupo = QHash<QString, double>;
using ImportesPorGrupo = QHash<QString, exacto::Decimal>;
// Columns: group, Importe, Moneda.
ImportesPorGrupo SumarImportesRegistrosPorGrupo(const Fuente& f);
// Columns: group, Precio, Horas, Moneda.
ImportesPorGrupo SumarImportesPartesPorGrupo(const Fuente& f);
// Columns: group, sum (a count).
PorGrupo SumarColumnaPorGrupo(const Fuente& f);
// One value per key from a grouped result, formatted (a missing group as 0).
template <class V, class Formato>
std::vector<QString> SegunClaves(const std::vector<db::Valor>& claves, const QHash<QString, V>& g, Formato formato) {
    std::vector<QString> r;
    r.reserve(claves.size());
    for (const db::Valor& c : claves) r.push_back(formato(g.value(ClaveGrupo(c), V{})));
    return r;
}

// --- sums over document lines -----------------------------------------------------------
// The quantity and the line amount of document lines, the amounts brought to the
// main currency through their header's currency (a line with no header as it stands).
struct SumaLineas {
    double cantidad = 0;
    exacto::Decimal importe;
};
// The two sums over document lines M in SQL: the quantity, and the amount
// after the line discount; each Single column read through SIMPLE, so that an
// older file's widened floats add as the typed figures do.
db::SentenciaSql SumasLineas();
// Columns: Moneda, quantity sum, amount sum; one row per currency.
SumaLineas SumarLineas(const Fuente& f);
// Columns: group, Moneda, quantity sum, amount sum.
QHash<QString, SumaLineas> SumarLineasPorGrupo(const Fuente& f);
// Columns: group, date (each group's extreme date within one source). Per
// group, the sources combine as in FechaExtrema; results are display texts.
QHash<QString, QString> FechaExtremaPorGrupo(const std::vector<Fuente>& fuentes, bool ultima);

// --- stored documents -------------------------------------------------------------------
// A figure of a stored document as its callers read it: in the main currency,
// read back from its display text.
enum class Figura { Total, Comision };
// That figure of every document of a kind whose header meets a condition
// (header columns unqualified; empty: all), in one totalling pass, in number order.
std::vector<std::pair<std::int32_t, exacto::Decimal>> FigurasDocumentos(const QString& tipoDocumento, Figura figura,
                                                                        const db::Condicion& condicion);
// Columns: group, Numero; the figure summed per group, in number order.
ImportesPorGrupo SumarFigurasDocumentosPorGrupo(const QString& tipoDocumento, Figura figura, const Fuente& f);

// --- rows that belong to a record ---------------------------------------------------------
// The rows of a table owned by the record whose (numeric) key equals 'columna':
// the FROM text with the table as M (joins allowed), a fixed further condition
// (without a leading AND), the row's own key (a document's Numero) and its date.
struct Pertenencia {
    db::SentenciaSql desde;
    db::SentenciaSql columna;
    db::Condicion ademas;
    db::SentenciaSql clave = "M.\"Numero\"";
    db::SentenciaSql fecha = "M.\"Fecha\"";
    // SELECT columnas FROM the rows of one key (bound), then cola.
    Fuente De(const db::SentenciaSql& columnas, const db::Valor& clave, const db::SentenciaSql& cola = {}) const;
    // SELECT the owner, columnas FROM every owned row, then cola.
    Fuente Todas(const db::SentenciaSql& columnas, const db::SentenciaSql& cola = {}) const;
    // SELECT the owner, columnas of each owner's first row in that order, then
    // a row-number column.
    Fuente Primeras(const db::SentenciaSql& columnas, const db::SentenciaSql& orden) const;
    // The order that puts the latest (earliest) row first; rows of one date go
    // by the highest key, so a date and a figure name the same row.
    db::SentenciaSql Extremo(bool ultima) const;
};

// A receipt, payment, income or expense table booked to a record through
// 'columna'; rows with a state count once paid.
Pertenencia Movimientos(const QString& tabla, const db::SentenciaSql& columna);
// A record's work reports, through the column that names it.
Pertenencia PartesDe(const db::SentenciaSql& columna);
// The headers of a kind of document (tipos::CabeceraDe), through 'columna'.
Pertenencia Cabeceras(const QString& tipo, const db::SentenciaSql& columna);

// The document kinds whose lines make the sold and bought figures of articles
// and families, each in the order it is read: the invoices, then the delivery
// notes; the untaxed notes of each side apart.
struct DocumentosDeExistencias {
    std::vector<QString> ventas, compras, notasVenta, notasCompra;
};
const DocumentosDeExistencias& TiposDeExistencias();

// Rules over the rows of a record, each with a set-based form for many keys
// that gives the same figures as one call per key.
Regla ReglaContar(const Pertenencia& p);
// Rows with Importe and Moneda, each in the main currency, in key order.
Regla ReglaImportesRegistros(const Pertenencia& p);
// Work reports: Precio, Horas and Moneda, each in the main currency.
Regla ReglaImportesPartes(const Pertenencia& p);
// The figure of every owned document, added up.
Regla ReglaFigurasDocumentos(const QString& tipoDocumento, Figura figura, const Pertenencia& p);
// A value of the first of the key's rows in an order that settles ties; ""
// when the key has no row.
Regla ReglaPrimeraFila(const Pertenencia& p, const db::SentenciaSql& columnas, const db::SentenciaSql& orden,
                       std::function<QString(const std::vector<db::Valor>& fila)> valor);
// The date of the latest (earliest) row.
Regla ReglaFechaExtrema(const Pertenencia& p, bool ultima);
// The figure of that row's document; "" when there is none.
Regla ReglaDocumentoExtremo(const QString& tipoDocumento, Figura figura, const Pertenencia& p, bool ultima);
// A signed sum of other fields of the same record, as an amount.
Regla ReglaCombinada(const QString& tabla, std::vector<std::pair<int, QString>> terminos);
// The count and the amount of the movement rows of Movimientos(tabla, columna),
// as "Nº Total <nombre>" and "Importe Total <nombre>".
void AnadirMovimiento(Vocabulario& voc, const QString& nombre, const QString& tabla, const db::SentenciaSql& columna);
// "Fecha Ultimo P. Trabajo", "Importe Ultimo P. Trabajo", "Fecha Primer P. Trabajo"
// and "Importe Primer P. Trabajo" over a record's work reports.
void AnadirPartesExtremos(Vocabulario& voc, const Pertenencia& partes);
// The client figures but the balance (invoices, receipts, notes and note
// collections counted and totalled; first and latest invoice), over the given
// rows: for clients and, through their clients, for zones.
void AnadirCifrasClientes(Vocabulario& voc, const Pertenencia& facturas, const Pertenencia& recibos,
                          const Pertenencia& notas, const Pertenencia& cobros);

}  // namespace campos
