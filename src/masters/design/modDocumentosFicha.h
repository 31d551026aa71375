#pragma once
// The documents tab of the master windows, without widgets: every document,
// receipt and collection of the record on show (a client, a supplier, an
// agent, a work), kind by kind from a table of kinds, optionally of one work,
// between two dates and over every company file, with the balance of the
// listed rows and of the selected ones.

#include "core/Decimal.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <vector>

namespace docsficha {

// One kind of row the tab lists.
struct ClaseListada {
    QString nombre;       // the list's text, the document kind or the receipts table: "Facturas de Venta"
    QString tabla;        // the table read
    QString campoNumero;  // its key: "Numero", "Numero Recibo"
    QString campoFecha;   // "Fecha", "Vencimiento"
    bool documento;       // the amount is the document's total; otherwise the row's Importe
    int signo;            // in the "[Todos]" balance: 1 added, -1 subtracted, 0 left out
    bool parte = false;   // a work report: the amount is its Precio by its Horas
    // The lines of a kind (tabla its lines): their header, the party's table
    // and header field, and whether the work filter reads the line's work.
    QString cabecera = {};
    QString tablaTitular = {};
    QString campoTitular = {};
    bool obraEnLinea = false;
    // The kind's own party column (a work's list): its field, described from
    // the open company's table by the name field given; without a table the
    // field's text as stored (the cash records' Causante).
    QString campoParte = {};
    QString tablaParte = {};
    QString nombreParte = {};
    // A header kind booked to the record by its lines (tabla the header): the
    // lines' table. A document is listed once, whole, when any line carries the code.
    QString lineasTitular = {};
};

// The work reports of a record, by the column naming it, and the payments
// made to an employee: the employee's kinds, in the list's order.
ClaseListada PartesTrabajo(int signo);
std::vector<ClaseListada> ClasesEmpleados();

// The client's kinds, in the list's order: the five sales kinds, the
// receipts and, in series-B mode, the notes and their collections.
std::vector<ClaseListada> ClasesClientes(bool modoB);

// A sales agent's kinds, in the list's order: the sales invoices, the
// payments made to him and, in series-B mode, the sales notes.
std::vector<ClaseListada> ClasesRepresentantes(bool modoB);
// The work's kinds, in the list's order: the sales and purchase documents,
// the work reports, receipts, income, payments and expenses and, in series-B
// mode, the notes with their collections and payments; each with its party.
std::vector<ClaseListada> ClasesObras(bool modoB);
// The supplier's kinds, in the list's order: orders, delivery notes,
// invoices, payments and, in series-B mode, the notes and their payments.
// A document reaches a work through its lines: it is listed once, under the
// chosen work, else under its first line's.
std::vector<ClaseListada> ClasesProveedores(bool modoB);

// The article's kinds, in the list's order: the five sales kinds, the three
// purchase kinds and, in series-B mode, the sales and purchase notes; each
// listed by its lines.
std::vector<ClaseListada> ClasesArticulos(bool modoB);

struct PeticionDocumentos {
    QString campoTitular = QStringLiteral("Cliente");  // the field holding the record's code
    QString codigo;                                    // the code box's text: a whole number
    std::vector<ClaseListada> clases;                  // the kinds loaded, in order
    bool todos = true;                                 // "[Todos]": the balance signed by kind
    QString obra = QStringLiteral("[Todos]");          // the work chooser: "[Todos]" or "5 - Nave"
    bool conFechas = false;                            // the date field between desde and hasta, both included
    QString desde, hasta;
    bool otrasEmpresas = false;                        // every company file of the folder
    // The fourth column: the code of this field with its name in this table
    // of the open company ("Empleado" in [Empleados] for a work type's list).
    QString campoDescrito = QStringLiteral("Obra");
    QString tablaDescrita = QStringLiteral("Obras");
    // A sales agent's list: after the fourth column a document's commission
    // percentage (its header's Comision), then "Importe" the commission it
    // earns him (a payment's amount), then "Imp. Total" its total (the
    // payment's amount again); the figure of a row is its "Importe".
    bool comisiones = false;
};

struct FilaDocumentos {
    // "Documento", "Numero", "Fecha", "Obra" (or the field described),
    // "Importe" and, over every
    // company file, "Empresa".
    QStringList celdas;
    exacto::Decimal importe;     // in the main currency, as the cell shows it
    bool otraEmpresa = false;    // read from a file other than the open company's
};

struct ListaDocumentos {
    std::vector<FilaDocumentos> filas;
    exacto::Decimal saldo;       // of exactly the listed rows, rounded to the main currency after each kind
    // The first error met; the kind and file it stopped added no row.
    std::exception_ptr error;
};

// The rows, kind by kind (each kind of each file read whole or not at all),
// each kind newest number first. Errors do not stop the other kinds.
ListaDocumentos CalcularDocumentos(const PeticionDocumentos& peticion);

// The document lines of the article whose reference is peticion.codigo, kind
// by kind, each newest number first: "Documento", "Numero", "Fecha",
// "Cliente/Proveedor" (from the same file's parties), "Cantidad", "Precio"
// and, over every company file, "Empresa". The figure of a row is its
// quantity as shown; saldo, their sum (signed by kind when todos), rounded
// to the quantity decimals after each kind.
ListaDocumentos CalcularLineasDocumentos(const PeticionDocumentos& peticion);

// Rows as the list holds them: the kind and the "Importe" cell of each.
struct Seleccionada {
    QString clase;
    QString importe;
};
// The figure of the selected rows: their main-currency amounts, signed by
// kind as the balance is when todos (other kinds and "[Ninguno]" skipped).
exacto::Decimal SumaSeleccionados(const std::vector<Seleccionada>& filas, bool todos, const std::vector<ClaseListada>& clases);

// A figure in the main currency, and the same figure in the other currency.
QString TextoCifra(const exacto::Decimal& importe);
QString TextoOtraMoneda(const QString& cifra);

// The number column of a document: seven digits, series and sequence.
QString NumeroDocumento(qint64 numero);

}  // namespace docsficha
