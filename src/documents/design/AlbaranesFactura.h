#pragma once
// What the sales and the purchase invoice windows share about the delivery
// notes an invoice or note bills: the reference lines shown expanded, the
// notes a document refers to, their release when it is deleted, and the
// refusal to save over an expanded document.

#include "core/TiposDocumento.h"
#include "documents/design/LineasDocumento.h"

#include <QString>
#include <cstdint>
#include <vector>

class CicloDocumento;

// The rows shown for stored lines: each delivery-note reference line becomes
// the note's heading (bold, "Albarán nº 15/00042 del 03-06-2015"), its lines
// (in the note's own currency decimals) and, when it has an early-payment
// discount, a row "Dto. PP: ..." with Cantidad -1 and Precio the discount
// amount (in the main currency); every such row is marked with the note's
// number and with the currency its amounts are in. A note no longer
// on file leaves one empty row. 'albaranes' is the delivery-note kind.
void ExpandirAlbaranes(std::vector<LineasDocumento::Fila>& filas, const QString& separador,
                       tipos::Documento albaranes = tipos::Documento::AlbaranesVenta);

// The delivery notes the stored lines of a document reference.
std::vector<std::int32_t> AlbaranesDe(const QString& tipo, std::int32_t numero);
// Of those delivery notes, the ones no invoice or note of that side
// references any more are invoiced (registered) no longer: Facturado off,
// Documento empty. Inside the caller's transaction.
void LiberarAlbaranes(const std::vector<std::int32_t>& albaranes, tipos::Lado lado = tipos::Lado::Ventas);
void LiberarAlbaran(std::int32_t albaran, tipos::Lado lado = tipos::Lado::Ventas);

// Saving a sales invoice over its expanded notes makes their rows its own
// lines: those rows take their stock as every line of the invoice does, and
// each note it takes in (the note's invoiced mark names the invoice) gives
// back the stock its own lines took, so the stock stays as it was. Inside the
// save's transaction, once the lines are written; 'expandidos' are the notes
// the stored lines referenced before the save.
void TraspasarStockAlbaranes(CicloDocumento& ciclo, std::int32_t numero, const std::vector<std::int32_t>& expandidos);
// The notes an invoice took over that way: marked by it, none of its lines a
// reference to them ('referenciados'). Deleting the invoice has each of them
// take its stock again and frees it.
std::vector<std::int32_t> AlbaranesTraspasados(std::int32_t numero, const std::vector<std::int32_t>& referenciados);
void RecuperarStockAlbaranes(const std::vector<std::int32_t>& albaranes);

// The delivery note a sales note was made from by conversion (its lines never
// took stock); 0 when none.
std::int32_t AlbaranDeNota(std::int32_t numeroNota);

// What the delete of a stored sales invoice or sales note 'numero' of kind
// 'tipo' does with the delivery notes: read once its questions are answered,
// before its transaction, the notes its lines reference and, of an invoice,
// those it took over as its own lines; then, inside the transaction once the
// document's lines are gone, those taken over take their stock again, every
// one no other invoice or note references any more is invoiced no longer,
// and a note copied from a delivery note frees it.
struct AlbaranesEliminados {
    std::vector<std::int32_t> referenciados, traspasados;
};
AlbaranesEliminados AlbaranesAlEliminar(const QString& tipo, std::int32_t numero);
void LiberarAlbaranesEliminados(const QString& tipo, std::int32_t numero, const AlbaranesEliminados& albaranes);

// A stored document holding reference lines is saved only with the option
// "ModificarFacturasAlbaranes" on: its shown rows are not its stored lines.
// False after the refusal; a new document is always allowed.
bool PermitirGuardarConAlbaranes(CicloDocumento& ciclo, const QString& titulo);
