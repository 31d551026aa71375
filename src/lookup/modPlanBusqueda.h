#pragma once
// The query of the look-up window, built from plain criteria: what the user
// chose (all records, a range of one field or a pattern on one field) turned
// into one SELECT with bound values, the list's columns, and the rule that
// makes one list row from one query row. No widgets: the window reads its
// controls into the criteria and shows what the plan reads.

#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Medidas.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace db {
class LecturaAparte;
class TrabajoAparte;
}
struct PreparacionTotales;

enum class ModoBusqueda {
    Todos,   // every record
    Rango,   // "Desde:" to "Hasta:" on one field, both included
    Patron,  // one field like a pattern of the engine's wildcards
};

enum class CondicionBusqueda { EmpiezaPor, Contiene, TerminaPor };

struct CriteriosBusqueda {
    QString tabla;
    QString campo1;  // the code: first column, the order of the query
    QString campo2;  // the description: second column
    // The first fill of a window opened with Actualiza: no condition at all.
    bool sinCondicion = false;
    ModoBusqueda modo = ModoBusqueda::Patron;
    QString campoRango;
    QString desde;
    QString hasta;
    QString campoBusqueda;  // a field of the table, or one of CamposAnadidosBusqueda
    CondicionBusqueda condicion = CondicionBusqueda::Contiene;
    QString texto;
    bool noCompuestos = false;    // articles: a pattern search leaves composite ones out
    bool soloCompuestos = false;  // articles: a pattern search lists composite ones only
    bool seleccionMultiple = false;
    int columnaOrden = 0;  // the list's sort column and direction
    bool descendente = false;

    bool operator==(const CriteriosBusqueda&) const = default;
};

// What a column shows, for its sort: numbers and dates go by their value.
enum class ClaseColumnaBusqueda { Texto, Numero, Fecha };

struct ColumnaBusqueda {
    QString cabecera;
    ui::Longitud ancho;
    bool derecha = false;
    ClaseColumnaBusqueda clase = ClaseColumnaBusqueda::Texto;
};

struct DisposicionBusqueda {
    std::vector<ColumnaBusqueda> columnas;
    bool casillas = false;  // a check box on every row
};

struct PlanBusqueda {
    db::SentenciaSql sql;       // with the condition's values
    DisposicionBusqueda lista;  // with the kinds of the two named fields
    // The list orders itself by its sort column's kind. When the query
    // gives that order the list can read its rows as it scrolls; otherwise
    // every row is read and the list sorts them.
    bool leerTodo = false;
    bool ordenarLista = false;
    // The same rows from the last one backwards, and their count: End, a
    // sort and a print reach any row without reading the rows before it.
    db::SentenciaSql sqlInverso;
    db::SentenciaSql sqlCuenta;
    // The record numbers of the rows in the query's order (their count and
    // order made apart), and one row by its record number.
    db::SentenciaSql sqlClaves;
    db::SentenciaSql sqlFila;  // its record number bound at its run
    // A sort by a document's total, which its lines make: the totals are made
    // apart (by the kind's own reads) and the record numbers sorted by them.
    std::shared_ptr<const PreparacionTotales> totales;
    QString tipoTotales;
    bool totalDescendente = false;
    db::SentenciaSql sqlNumeros;        // the documents' numbers, one column
    db::SentenciaSql sqlClavesNumeros;  // record number and document number, in the first column's order
    // The phone book's own database, held while the query runs on it; null
    // for the shared company database.
    std::shared_ptr<db::BaseDatos> agenda;
    std::function<QStringList(const db::Consulta&)> construir;  // one list row
};

// The pattern of the engine's wildcards ("*") for a kind of match; the text
// goes as it stands, so its own wildcards keep their meaning.
QString PatronBusqueda(CondicionBusqueda condicion, const QString& texto);

// The title's name: the table, or the kind of a document header.
QString NombreBusqueda(const QString& tabla);
bool EsCabeceraBusqueda(const QString& tabla);
bool EsAgendaBusqueda(const QString& tabla);

// The list's columns, known without the database.
DisposicionBusqueda DisposicionLista(const CriteriosBusqueda& c);

// The fields a document header's search offers besides its own, with their
// place in the search list (counted from 0, each after the previous one), and
// the one chosen at first; none for other tables.
std::vector<std::pair<int, QString>> CamposAnadidosBusqueda(const QString& tabla);
QString CampoBusquedaInicial(const QString& tabla);

// The fields of the phone book in "AGENDA.MDB".
QStringList CamposAgenda();

// The planner's steps, each from the criteria and what the steps before it
// gave; PlanificarBusqueda is their composition. Each throws the engine's
// error for a name the definitions lack.

// The record's own fields the query selects: the code, the description and
// the further fields of the list's columns, named as the query names them.
struct SeleccionPlan {
    std::shared_ptr<const db::DefinicionTabla> tabla;
    QString alias;  // "M" where the query joins other tables, none otherwise
    std::vector<db::SentenciaSql> columnas;
    std::vector<db::TipoCampo> tipos;
    QStringList adicionales;     // the further fields, by name
    bool numeroRelleno = false;  // a document's number, shown with all its digits
    db::SentenciaSql fila;       // the record's own number
};
SeleccionPlan SeleccionBusqueda(const CriteriosBusqueda& c, db::BaseDatos& bd);

// The rows the criteria choose, and whether that reads the document's lines.
struct CondicionPlan {
    db::Condicion condicion;
    bool lineas = false;
};
CondicionPlan CondicionesBusqueda(const CriteriosBusqueda& c, const SeleccionPlan& s, db::BaseDatos& bd);

// The records the coded fields name, joined by their key, and the lines
// where the condition reads them.
struct UnionesPlan {
    db::SentenciaSql from;                   // with the lines where they are read
    db::SentenciaSql fromFila;               // one row per record
    std::vector<db::SentenciaSql> columnas;  // each joined name and its record's rowid
    std::vector<db::TipoCampo> tipos;
    std::vector<db::SentenciaSql> textos;  // each joined column's text, as the row shows it
};
UnionesPlan UnionesBusqueda(const CriteriosBusqueda& c, const SeleccionPlan& s, bool lineas, db::BaseDatos& bd);

// The ORDER BY terms, forwards and backwards.
struct OrdenPlan {
    std::vector<db::SentenciaSql> terminos;
    std::vector<db::SentenciaSql> inversos;
    bool enConsulta = false;  // the query gives the sort column's order, so the list need not sort
    bool funciones = false;   // the order calls the look-up's own SQL functions
};
OrdenPlan OrdenBusqueda(const CriteriosBusqueda& c, const SeleccionPlan& s, const UnionesPlan& u);

// Throws the engine's error for a name the table's definition lacks, and 13
// for a bound that is no value of its field's kind.
PlanBusqueda PlanificarBusqueda(const CriteriosBusqueda& c);
// The plan's query opened on its database, in its order or reversed, past
// its first saltar rows.
std::unique_ptr<db::Consulta> AbrirConsulta(const PlanBusqueda& plan, bool inverso = false, int saltar = 0);
// How many rows the plan's query gives.
int ContarFilas(const PlanBusqueda& plan);
// One row of the plan's query by its record number, on the shared database.
std::unique_ptr<db::Consulta> AbrirFila(const PlanBusqueda& plan, std::int64_t clave);
// The record numbers of the plan's rows in its order, read on a connection of
// its own (the thread that runs it may be any).
std::vector<std::int64_t> LeerClaves(const PlanBusqueda& plan, db::LecturaAparte& lectura);

// The record numbers of a plan's rows read on a thread of its own, on a
// connection of its own, while the window goes on: the count and the whole
// order of a large list never hold the window up. avisar runs on that thread
// once they are read (or the read failed), unless the work was dropped.
class ClavesAparte {
public:
    ClavesAparte(const PlanBusqueda& plan, std::function<void()> avisar);
    // Drops the work: the read stops at its next step and its thread ends.
    ~ClavesAparte();
    ClavesAparte(const ClavesAparte&) = delete;
    ClavesAparte& operator=(const ClavesAparte&) = delete;

    // Waits at most that long for the read; whether it is over.
    bool Esperar(int milisegundos);
    // Once over: the record numbers, or the read's error thrown.
    const std::vector<std::int64_t>& Claves() const;

private:
    const PlanBusqueda sql_;  // a copy: the thread reads it
    mutable std::mutex m_;
    std::condition_variable listo_;
    bool hecha_ = false;
    std::vector<std::int64_t> claves_;
    std::unique_ptr<db::TrabajoAparte> trabajo_;
};
