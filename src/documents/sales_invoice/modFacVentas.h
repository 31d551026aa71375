#pragma once
// What a sales invoice or sales note window gives the document design,
// without widgets: the kind's data (the sales document's with the retention
// and without the invoiced mark) and what its delete does beyond the
// document itself: its receipts (collections for a note) and the delivery
// notes it bills, so that the window and a program without windows delete
// one way.

#include "documents/design/CicloDocumento.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace facventas {
inline constexpr int kRetencion = 27;  // bdCampo(27), percent
}  // namespace facventas

// The data of a window of that kind, without the window's own hooks.
DatosDocumento DatosFacVentas(const QString& tipo);

// The delete's hooks of a stored invoice or note of that kind: once the
// delete is confirmed, 'preguntar' asks about the receipts (the window's
// question; false: no delete) and the delivery notes it bills are read;
// inside the delete's transaction, once the document's lines are gone, those
// notes are freed (AlbaranesAlEliminar, LiberarAlbaranesEliminados) and
// 'eliminar' takes the receipts' step (BajaVencimientos::Eliminar), which
// throws to roll the whole delete back. An invoice's lines always took their
// stock; a note's only when it was not copied from a delivery note.
void EliminacionFacVentas(DatosDocumento& d, std::function<bool(CicloDocumento&, std::int32_t numero)> preguntar,
                          std::function<void(CicloDocumento&, std::int32_t numero)> eliminar);
