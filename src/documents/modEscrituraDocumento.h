#pragma once
// The one writer of a stored document, without widgets: its header and its
// lines, whoever makes them (the document window's save, a conversion, an
// invoicing run, an import from another company). It holds the rules every
// path shares: the lines numbered from 1 in order (a row may keep its own number), the stored lines of the
// number put out first (their stock given back), a row of another currency
// stored in the document's, a delivery note's early-payment row kept among
// the lines, a text cut to its field, and the stock or purchase prices each
// line moves. Every failure is thrown to the caller; the whole document is
// one transaction (joined to the caller's when one is open).

#include "core/TiposDocumento.h"
#include "platform/db/Recordset.h"
#include "platform/db/SentenciaSql.h"
#include "platform/db/Valor.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class BaseDatos;
}

// Values of a stored row by field name; a field the table lacks is skipped.
using ValoresCampos = std::vector<std::pair<QString, db::Valor>>;

// What a kind's lines do to their articles when stored: nothing, take their
// quantity out of stock (sales), put it in (purchases), or put it in and post
// their purchase prices (PosteoCompras).
enum class StockEscrito { Ninguno, Salida, Entrada, EntradaConPrecios };

// One line as its maker gives it; Numero and Linea are the writer's.
struct FilaEscrita {
    ValoresCampos valores;
    // The currency its money fields (Coste, Precio) are in when it is not the
    // document's (a delivery note's row in an invoice); 0: the document's.
    int moneda = 0;
    // A delivery note's early-payment row ("Dto. PP:") kept among the lines:
    // stored with Alto -1, the discount amount (|Cantidad × Precio| in the
    // document's currency, at its decimals) as Cantidad, and no Precio, so
    // that it adds nothing and the header's Descuento PP keeps counting it.
    bool dtoPP = false;
    // False for a row whose stock another document moved (a delivery note's).
    bool mueveStock = true;
    // The line number it keeps (a copy keeps its source's, an invoice's
    // reference line its grid row's); none: the one after the previous row's.
    std::optional<std::int32_t> linea;
};

// The reference line that stands for a whole delivery note in its invoice.
FilaEscrita FilaReferenciaAlbaran(std::int32_t numeroAlbaran);

class EscrituraDocumento {
public:
    // Document 'numero' of kind 'tipo' (its name, "Facturas de Venta"), its
    // amounts in currency 'moneda' (0: none given, the header keeps its own).
    EscrituraDocumento(const QString& tipo, std::int32_t numero, int moneda, StockEscrito stock = StockEscrito::Ninguno);

    // The header through a record set of the kind's header table in AddNew
    // or Edit, whose other fields the caller has set: its number, the values
    // given, then Update.
    void Cabecera(db::Recordset& rs, const ValoresCampos& valores = {});
    // The header as a new row of the kind's header table: its number, its
    // currency when one is given, the values.
    void Cabecera(const ValoresCampos& valores);
    // The stored lines of the number put out, their stock (or purchase
    // postings) given back first when 'devolver'. The articles whose purchase
    // postings were reverted.
    QStringList QuitarLineas(bool devolver);
    // Only the giving back, the lines left stored (a delete puts them out itself).
    QStringList DevolverStock();
    // The lines in order, numbered from 1 (or as each keeps), each with its stock move.
    void Lineas(const std::vector<FilaEscrita>& filas);

private:
    void MoverStock(const QString& articulo, double cantidad, bool devolver) const;

    QString tipo_, tablaLineas_;
    std::int32_t numero_;
    int moneda_;
    StockEscrito stock_;
};

// The mark a write leaves on the header of its source (the note or order it
// billed or came from, the invoice it exported): whether it is now invoiced
// and what it went into. Every path marks through MarcadorOrigen, so the
// marks are spelled here once.
struct MarcaOrigen {
    std::optional<bool> facturado;  // none: left as it stands
    QString documento;

    // Billed by the invoice whose number text is 'textoFactura' ("1500010"):
    // "En Factura nº …", "En Factura Compra nº …" for a purchase note.
    static MarcaOrigen EnFactura(tipos::Lado lado, const QString& textoFactura);
    // Billed by the invoices of one per article.
    static MarcaOrigen FacturadoPorArticulos();
    // Made into document 'numero' of kind 'destino': invoiced only when that
    // kind bills (it makes receipts or payments).
    static MarcaOrigen EnDocumento(const tipos::TipoDocumento& destino, std::int32_t numero);
    // No longer billed by anything.
    static MarcaOrigen Quitada();
    // Exported to the accounting link; 'fecha' the invoice's date.
    static MarcaOrigen EnContabilidad(const db::Valor& fecha);
};

// Marks headers of one source kind, inside the caller's transaction: only
// the mark's fields the kind's table has (none for a kind without them); a
// number not stored is passed over.
class MarcadorOrigen {
public:
    explicit MarcadorOrigen(const QString& tipoOrigen);
    void Marcar(std::int32_t numero, const MarcaOrigen& marca) const;

private:
    db::SentenciaSql sql_;
    bool conFacturado_ = false, conDocumento_ = false;
};

// A whole new document: header, the stored lines under its number put out
// (no stock given back: they are no document's), its lines, in one
// transaction joined to the caller's.
struct DocumentoEscrito {
    QString tipo;
    std::int32_t numero = 0;
    int moneda = 0;
    StockEscrito stock = StockEscrito::Ninguno;
    ValoresCampos cabecera;
    std::vector<FilaEscrita> lineas;
};
void EscribirDocumento(const DocumentoEscrito& d);

// Documents copied whole from another company file attached as 'esquema',
// kind 'tipo', numbered desde to hasta: the lines of the headers the open
// company lacks first (a line of the same number and line overwrites the
// stored one, keeping the fields the source lacks), then those headers, in
// number order, 'porFila' (an SQL function of no arguments, or empty) called
// on every source header of the range. Fields are matched by exact name; no
// stock moves. Answers how many headers were added. The writer's line rules
// do not apply: a document travels whole with its header's Moneda, so no
// line is of another currency, and a text too long for the open company's
// field is refused (the run stops and rolls back) rather than cut, so that
// no imported document differs from its source unnoticed.
long CopiarDocumentos(db::BaseDatos& bd, const QString& esquema, const QString& tipo, std::int32_t desde, std::int32_t hasta,
                      const db::SentenciaSql& porFila = {});
