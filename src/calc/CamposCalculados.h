#pragma once
// The frame the vocabularies of calculated fields are written in: one rule per
// field, the recurring computations they are made of and the result formats.
// Each vocabulary file registers its tables' rules in Vocabularios().

#include "platform/db/BaseDatos.h"
#include "platform/db/Valor.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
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
QString Importe(double v);      // main currency, grouped, its decimals
QString Cantidad(double v);     // quantity decimals
QString Cuenta(double v);       // whole number, grouped
QString Fecha(const db::Valor& v);  // "dd-mm-yyyy", "" for Null
// The key as SQL parameter: numbers as Long, an article's reference as text.
db::Valor ClaveNumerica(const db::Valor& clave);
db::Valor ClaveTexto(const db::Valor& clave);
// The key as a map key for grouped results.
QString ClaveGrupo(const db::Valor& v);

// --- recurring computations ---------------------------------------------------------
// Each takes the field's query (SQLite SQL over the company file; values only as
// bound parameters) and answers a number.
struct Fuente {
    QString sql;
    db::Parametros parametros;
};

// Rows the query returns.
double ContarFilas(const Fuente& f);
// Sum of the totals in the main currency of the documents whose Numero is the
// first column of every row (each total read back from its display text).
double SumarTotalesDocumentos(const QString& tipoDocumento, const Fuente& f);
// Sum of the amounts in the main currency of receipt, payment, income or expense
// rows: columns Importe, Moneda.
double SumarImportesRegistros(const Fuente& f);
// Sum of work-report amounts: columns Precio, Horas, Moneda.
double SumarImportesPartes(const Fuente& f);
// First column of the first row as a number (Null or no row: 0).
double SumarColumna(const Fuente& f);
// The latest (or earliest) date over the sources in order, the first column of
// each source's first row: a later source replaces only a strictly later
// (earlier) date. "" when no source has a row.
QString FechaExtrema(const std::vector<Fuente>& fuentes, bool ultima);
// Total of the document whose Numero is the first column of the first row; ""
// when there is none.
QString ImporteDocumentoExtremo(const QString& tipoDocumento, const Fuente& f);
// Another calculated field of a record, read back as a number.
double Termino(const QString& tabla, const db::Valor& clave, const QString& campo);
// A signed sum of other fields of the same record, as an amount.
QString CombinarCampos(const QString& tabla, const db::Valor& clave,
                       std::initializer_list<std::pair<int, const char*>> terminos);

// The same for many records: each term computed for all keys at once.
std::vector<QString> CombinarCamposMuchos(const QString& tabla, const std::vector<db::Valor>& claves,
                                          std::initializer_list<std::pair<int, const char*>> terminos);

// --- grouped (set-based) forms for many keys ------------------------------------------
// Each query returns the group key as its first column; results by ClaveGrupo.
using PorGrupo = QHash<QString, double>;
PorGrupo ContarFilasPorGrupo(const Fuente& f);
// Columns: group, Numero.
PorGrupo SumarTotalesDocumentosPorGrupo(const QString& tipoDocumento, const Fuente& f);
// Columns: group, Importe, Moneda.
PorGrupo SumarImportesRegistrosPorGrupo(const Fuente& f);
// Columns: group, Precio, Horas, Moneda.
PorGrupo SumarImportesPartesPorGrupo(const Fuente& f);
// Columns: group, sum.
PorGrupo SumarColumnaPorGrupo(const Fuente& f);
// One value per key from a grouped result, formatted.
std::vector<QString> SegunClaves(const std::vector<db::Valor>& claves, const PorGrupo& g,
                                 const std::function<QString(double)>& formato);

}  // namespace campos

// --- rules over the rows booked to a record through one column ----------------------------
namespace campos {

// The rows of 'desde' (the table as M, joins allowed) whose 'columna' equals
// the record's numeric key, with a fixed further condition (" AND ...").
struct Vinculo {
    QString desde;
    QString columna;
    QString ademas;
    // SELECT columnas FROM one key's rows (the key bound), then cola.
    Fuente De(const QString& columnas, const db::Valor& clave, const QString& cola = QString()) const;
    // SELECT columna, columnas FROM every linked row, then cola.
    Fuente Todas(const QString& columnas, const QString& cola = QString()) const;
    // SELECT columna, columnas of the first row of each key in that order.
    Fuente Primeras(const QString& columnas, const QString& orden) const;
};

// Rules whose form for many keys is set-based and gives the per-key figures.
Regla ReglaContar(const Vinculo& v);
// Rows with Importe and Moneda, each in the main currency.
Regla ReglaImportesRegistros(const Vinculo& v);
// Work reports: Precio, Horas and Moneda, each in the main currency.
Regla ReglaImportesPartes(const Vinculo& v);
// Document headers: the total of each, in the main currency.
Regla ReglaTotalesDocumentos(const QString& tipoDocumento, const Vinculo& v);
// A value of the first of the key's rows in an order that settles ties; ""
// when the key has no row.
Regla ReglaPrimeraFila(const Vinculo& v, const QString& columnas, const QString& orden,
                       std::function<QString(const std::vector<db::Valor>& fila)> valor);
// The total of the document (M."Numero") first in that order; "" when none.
Regla ReglaDocumentoExtremo(const QString& tipoDocumento, const Vinculo& v, const QString& orden);
// "Fecha Ultimo P. Trabajo", "Importe Ultimo P. Trabajo", "Fecha Primer P. Trabajo"
// and "Importe Primer P. Trabajo" over a record's work reports; reports of one
// day go by the highest number, so date and amount name the same report.
void AnadirPartesExtremos(Vocabulario& voc, const Vinculo& partes);
// CombinarCampos as a rule.
Regla ReglaCombinada(const QString& tabla, std::vector<std::pair<int, QString>> terminos);

// Sums of line amounts kept in each document's currency: rows (Moneda, sum),
// each sum converted to the main currency before it is added.
double SumarColumnaMonedas(const Fuente& f);
// Rows (group, Moneda, sum).
PorGrupo SumarColumnaMonedasPorGrupo(const Fuente& f);

}  // namespace campos
