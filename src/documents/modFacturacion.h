#pragma once
// Invoicing pending sales delivery notes, without widgets: a client's pending
// notes, the figures and schedule of the invoice they make, the writer that
// stores it (header, one reference line per note, the notes' marks, the
// receipts) and the next client a run proposes. Both invoicing windows are
// views over it. The purchase side is the same with a supplier's unregistered
// purchase delivery notes registered into one purchase invoice (no article
// touched: the notes moved the stock and the prices).

#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "documents/modNumeracion.h"
#include "documents/modVencimientos.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

inline const QString kAlbaranYaFacturado = QStringLiteral("Imposible facturar un albarán ya facturado.");
inline const QString kNumeroFacturaExiste = QStringLiteral("Este número ya existe.");
inline const QString kSinAlbaranesSeleccionados = QStringLiteral("No hay ningún albarán seleccionado para facturar.");
inline const QString kAlbaranCompraYaRegistrado = QStringLiteral("Imposible registrar un albarán de compra ya registrado.");
inline const QString kAlbaranesSinLineas = QStringLiteral("Los albaranes seleccionados no tienen ninguna línea que facturar.");
inline const QString kSinAlbaranesCompraSeleccionados = QStringLiteral("No hay ningún albarán de compra seleccionado para registrar.");

// A pending delivery note of a client, with its figures in the main currency
// rounded to its decimals.
struct AlbaranPendiente {
    std::int32_t numero = 0;
    QDate fecha;
    std::int32_t obra = 0;
    int moneda = 0;
    exacto::Decimal importe;  // its total
    exacto::Decimal gastos;
    exacto::Decimal portes;
    QString suAlbaran;  // purchases: the supplier's own number of the note
};

// The client's notes not yet invoiced (the supplier's not yet registered),
// by Numero, each totalled once.
std::vector<AlbaranPendiente> AlbaranesPendientes(std::int32_t parte, tipos::Lado lado = tipos::Lado::Ventas);

// The lowest client code with a pending note, above 'despuesDe' when given;
// nullopt when there is none.
std::optional<std::int32_t> ClientePendiente(std::optional<std::int32_t> despuesDe = std::nullopt);

// The invoice number (tipos::NumeroDocumento), whatever the
// padding of the boxes; and its text, the two-digit series and the five-digit
// sequence ("5", "7" gives "0500007").
std::int32_t NumeroFactura(const QString& serie, const QString& secuencia);
QString TextoNumeroFactura(const QString& serie, const QString& secuencia);
// The notes another user deleted after they were listed, named for the user
// ("El albarán nº 2600002 ha sido eliminado por otro usuario."); omitidos adds
// that they were left out ("... y se ha omitido.").
QString TextoAlbaranesEliminados(const std::vector<std::int32_t>& numeros, tipos::Lado lado, bool omitidos);
// The invoiced mark a sales note billed by invoice 'numero' gets ("En Factura nº 1500010").
QString MarcaFacturaVenta(std::int32_t numero);

// The figures of the invoice the notes make, as the written invoice totals
// (its reference lines, the notes' expenses and shipping, no early-payment
// discount of its own), and the agent's commission on it.
struct FigurasFactura {
    TotalesDocumento totales;  // in the main currency; the buckets describe it
    exacto::Decimal gastos;    // the notes' sums, as the header stores them
    exacto::Decimal portes;
};
FigurasFactura CalcularFigurasFactura(const std::vector<AlbaranPendiente>& albaranes, double comision, bool aplicarTotal,
                                      tipos::Lado lado = tipos::Lado::Ventas);

// Everything the writer stores, taken once from the window when the creation
// starts.
struct DatosFactura {
    // Compras: a purchase invoice of supplier 'proveedor', with the
    // supplier's own number; the client, agent, work and delivery fields unused.
    tipos::Lado lado = tipos::Lado::Ventas;
    std::int32_t proveedor = 0;
    QString suFactura;
    QString serie, secuencia;  // the boxes' texts
    QDate fecha;
    std::int32_t obra = 0, cliente = 0, representante = 0, formaPago = 0, codigoPostal = 0;
    QString observaciones, aplicarComision, realizadoPor, razonSocial, domicilio, poblacion, provincia, pais, telefono, notas,
        transportista;
    float comision = 0;
    QDate fechaCaducidad;  // none: the zero date
    bool portesPagados = false;
    exacto::Decimal gastos, portes;
    // The notes in grid order; a 0 is a row without number: no line, no mark,
    // and its line number is skipped.
    std::vector<std::int32_t> albaranes;
    std::vector<Vencimiento> recibos;  // as the schedule shows them
    // What the date question accepted (FechaEnSerie): the creation reads the
    // series again inside its transaction and writes nothing, kFechaSerieCambiada,
    // when it found more; none: not checked.
    std::optional<FechaEnSerie> fechaAceptada;
};

// The schedule of the invoice: what DatosFactura's receipts are computed from.
DatosVencimientos VencimientosFactura(const DatosFactura& d, const exacto::Decimal& total);

// Writes the invoice inside the caller's transaction. A note invoiced
// meanwhile refuses it before anything is written: the answer is the message
// (empty when written). Every database error reaches the caller.
QString EscribirFactura(const DatosFactura& d);

struct FacturaCreada {
    std::int32_t numero = 0;  // 0 when nothing was written
    QString aviso;            // why nothing was written, as the user is told
    bool recargar = false;    // the notes listed are stale: load the client again
    int omitidos = 0;         // notes left out, another invoice billed them meanwhile
    std::vector<std::int32_t> eliminados;  // listed notes another user deleted meanwhile
};
// What a creation does with an invoice number already stored: refuse it
// ("Este número ya existe."), or take the next free number of its series
// instead (a run, whose number another user may take after it was proposed).
enum class NumeroOcupado { Avisar, Siguiente };
// What it does with a note another invoice billed, or another user deleted,
// since it was listed: refuse the invoice (kAlbaranYaFacturado, or the deleted
// notes named, to be listed again), or leave the note out and bill the others
// (a run, where nobody chose the notes; none left: nothing written, nothing
// told but the counts).
enum class AlbaranFacturado { Rechazar, Omitir };
// The creation: the number free and at least one note, then the writer in one
// transaction of its own, committed. The notes are read again inside it: the
// expenses, carriage and schedule are made on them as stored then, whatever
// the window listed. The transaction takes the file's write
// lock before it reads, so another user's write holds it no longer than the
// database layer waits for any lock. Any failure rolls all of it back and is
// thrown to the caller. An invoice given no work (Obra 0) takes the one its
// notes share, when they all have the same (CrearFacturasArticulo too); its
// receipts carry the invoice's work.
FacturaCreada CrearFactura(const DatosFactura& d, NumeroOcupado ocupado = NumeroOcupado::Avisar,
                           AlbaranFacturado facturado = AlbaranFacturado::Rechazar);

// One invoice per article: the distinct article codes (an empty code for
// lines without one) of the lines of the selected notes that are still
// pending notes of the client, ascending.
std::vector<QString> ArticulosAlbaranes(const DatosFactura& d);
// Writes, inside the caller's transaction, the invoice numbered by d's series
// and sequence for one article: d's header (with d's expenses and carriage),
// a line "Referencia: " + the code, then a copy of each of the article's lines
// of the selected notes (by note, then line), its Articulo "Alb. " + the
// note's number; and its receipts on its own total. d.recibos is not used.
void escribe_factura_articulo(const DatosFactura& d, const QString& articulo);

struct FacturasCreadas {
    std::vector<std::int32_t> numeros;  // in order of writing; none when nothing was written
    QString aviso;
    bool recargar = false;
    int omitidos = 0;
    std::vector<std::int32_t> eliminados;
};
// The per-article creation: the same checks as CrearFactura (a note billed or
// deleted since it was listed refuses it, to be listed again), then one
// invoice per article, the first numbered as on screen, the next ones the
// following free numbers of the series; the first one also bills the
// expenses and carriage of the notes it runs over. Every selected note with
// lines is marked "FACTURADO"; one without lines gets no invoice and stays
// pending (none with lines: nothing is written, kAlbaranesSinLineas). All in
// one transaction, the write lock taken first as CrearFactura's, committed.
// Any failure rolls all of it back and is thrown to the caller.
FacturasCreadas CrearFacturasArticulo(const DatosFactura& d);
