#pragma once
// The statistics and monthly figures of a party's documents and movements:
// a client's sales invoices, paid receipts, notes and paid note collections,
// counted and totalled for all works and each work, optionally between two
// dates and over every company file. Who the rows belong to is a selection
// (the client's own code, or every client of a zone), so the same figures
// serve the zone window and, with their own kinds, suppliers and agents.
// Each kind of each source is read with one statement and one totalling
// pass; each document's total is rounded to the main currency before it is
// added.

#include "calc/modFigurasFicha.h"
#include "core/Decimal.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {
class LecturaAparte;
}

namespace figuras {

// Which rows of a document or movement table belong to the code in question.
struct Titular {
    QString campo;          // the rows' field naming the party: "Cliente"
    // Empty: the rows carrying the code, whether or not the party exists.
    // Otherwise the rows whose party exists in tablaPartes and carries, in
    // campoGrupo, the code of an existing row of tablaGrupo equal to the code.
    QString tablaPartes;    // "Clientes"
    QString campoGrupo;     // "Zona"
    QString tablaGrupo;     // "Zonas"
};
// A client's rows: those with his code in Cliente.
Titular TitularCliente();
// A supplier's rows: those with its code in Proveedor.
Titular TitularProveedor();
// A zone's rows: those whose client exists now and carries an existing zone
// equal to the code, the clients and zones read from the same source.
Titular TitularZona();
// The condition over a row of a source (origen: the attached file's alias,
// empty for the open company), its own columns unqualified, bound to the code.
db::Condicion CondicionTitular(const Titular& titular, const QString& origen, const db::Valor& codigo);

// One kind of row the figures count.
struct Partida {
    QString tabla;               // a document kind ("Facturas de Venta") or a movement table ("Recibos de Clientes")
    bool documento = true;       // the document's total; otherwise a paid row's Importe, by its due date
    bool soloModoB = false;      // counted only in series-B mode
    int signo = 1;               // in the balance
    QString cuenta, importe;     // the statistics rows: "Nº Total Facturas", "Importe Total Facturas"
    QString columnaCuenta, columnaImporte;  // the monthly columns: "Nº Facturas", "Importe Facturas"
    QString grafico;             // the chart chooser's entry for the amount column
    // A sales agent's documents also give the commission earned on each: its
    // statistics row and monthly column ("Importe Comisiones Facturas",
    // "Comision Facturas"); the balance then adds the commission, not the total.
    QString comision = {};
    QString columnaComision = {};
    // A document reaches a work through any of its lines (purchases), not
    // through its header: it counts once, whole, in each work of its lines.
    bool obraEnLineas = false;
};

// The figures of one kind of party.
struct Cifras {
    QString saldo;               // the first statistics row: the signed sum of the amounts
    std::vector<Partida> partidas;
    std::size_t extremos = 0;    // the kind whose latest and earliest row close the statistics
    // "Fecha Ultima …", "Importe Ultima …", "Fecha Primera …", "Importe Primera …"
    QStringList rotulosExtremos;
    // The statistics close with the latest row alone: its date, amount and
    // commission (an agent's latest invoice), with no earliest row.
    bool ultimaConComision = false;
};
// The client's: invoices, receipts and, in series-B mode, notes and collections.
const Cifras& CifrasClientes();
// A sales agent's: invoices with their commissions, paid payments and, in
// series-B mode, notes with their commissions; the balance is the
// commissions less the payments.
const Cifras& CifrasRepresentantes();
// An agent's rows: those whose own Representante is his code.
Titular TitularRepresentante();
// The supplier's: purchase invoices, payments and, in series-B mode,
// purchase notes and their payments; the documents' works from their lines.
const Cifras& CifrasProveedores();
// The kinds counted in a mode.
std::vector<Partida> PartidasDe(const Cifras& cifras, bool modoB);

// One row of a kind as the figures read it: its number, work, date (ISO
// text, empty when none) and amount in the main currency.
struct FilaPartida {
    qint64 numero = 0;
    db::Valor obra;
    QString fecha;
    exacto::Decimal importe;
};
// The rows of one kind in one source that meet a condition over the kind's
// own columns (with its bound values), in number order: a document's total,
// a paid movement's Importe, each in the main currency.
std::vector<FilaPartida> LeerPartida(db::BaseDatos& bd, const Nombrar& n, const QString& origen, const Partida& partida,
                                     const db::Condicion& condicion);

// The statistics rows of the code in opciones.codigo, each with a cell for
// "[Todos]" and one per work of opciones.obras; the dates, when given, bound
// the documents' Fecha and the movements' Vencimiento, both days included.
// The latest and earliest row go by date, ties by the highest number; a
// later source replaces them only with a strictly later (earlier) date.
// Throws on an error, leaving in tabla the rows and the cells of the sources
// read before it.
void CalcularEstadisticasCifras(const Cifras& cifras, const Titular& titular, const OpcionesEstadisticas& opciones,
                                Tabla& tabla);

// The same statistics of the open company alone, read apart: made on the
// window's thread (which reads the definitions), read on another through a
// connection of its own, written back on the window's thread.
class EstadisticasCifrasAparte {
public:
    EstadisticasCifrasAparte(const Cifras& cifras, const Titular& titular, const OpcionesEstadisticas& opciones);
    // The rows with their labels, every cell empty.
    void Rotulos(Tabla& tabla) const;
    // The statements, on the window's thread: throws for a code or a date that is none.
    void Preparar();
    // After Preparar, on any thread (past the point "cifras apartadas"); throws the read's error.
    void Leer(db::LecturaAparte& lectura);
    // Once read: the rows CalcularEstadisticasCifras writes.
    void Escribir(Tabla& tabla) const;

private:
    struct Datos;
    std::shared_ptr<Datos> d_;
};

// One row per month from the month of the earliest dated row counted (of any
// kind) to the current month, a count and an amount per kind, then "Suma"
// and "Media Mensual". Every source is read before the first row is made,
// so an error (thrown) leaves tabla empty rather than short of a source.
void CalcularAcumuladosCifras(const Cifras& cifras, const Titular& titular, const OpcionesAcumulados& opciones,
                              Tabla& tabla);

}  // namespace figuras
