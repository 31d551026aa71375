#pragma once
// What a sales document window (budgets, proforma invoices, client orders,
// delivery notes) gives the document design, without widgets: the header's
// controls that are no box and the kind's words, fields and conversions.

#include "documents/design/CicloDocumento.h"

#include <QString>

// The controls of the header that are no box of bdCampo.
namespace docventas {
inline constexpr int kFacturado = 30;  // chkFacturado
inline constexpr int kAplicar = 31;    // comAplicar
inline constexpr int kPortes = 32;     // comPortes
}  // namespace docventas

// What a window of that kind puts into the document design; the conversion
// targets follow the series-B mode as it stands.
DatosDocumento DatosDocVentas(const QString& tipo);
