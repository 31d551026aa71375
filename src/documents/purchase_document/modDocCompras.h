#pragma once
// What a purchase document window (orders to suppliers, purchase delivery
// notes) gives the document design, without widgets: the header's controls
// that are no box, the kind's words, fields and conversions, and each line's
// work name.

#include "documents/design/CicloDocumento.h"

#include <QString>
#include <vector>

// The controls of the header that are no box of bdCampo.
namespace doccompras {
inline constexpr int kFacturado = 30;  // chkFacturado
inline constexpr int kPortes = 32;     // comPortes
}  // namespace doccompras

// What a window of that kind puts into the document design; the conversion
// targets follow the series-B mode as it stands.
DatosDocumento DatosDocCompras(const QString& tipo);
// The name of a line's work; empty for none or one not on file.
QString NombreObra(const QString& codigo);
// Each row's work name beside its work (empty for none or one not on file).
void NombrarObras(std::vector<LineasDocumento::Fila>& filas);
