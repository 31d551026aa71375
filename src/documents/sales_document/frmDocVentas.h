#pragma once
// Budgets, proforma invoices, client orders and sales delivery notes: one
// window per kind (NombreDocumento), on the document-editor frame.

#include <QString>

#include "documents/design/CicloDocumento.h"

// The controls of the header that are no box of bdCampo.
namespace docventas {
inline constexpr int kFacturado = 30;  // chkFacturado
inline constexpr int kAplicar = 31;    // comAplicar
inline constexpr int kPortes = 32;     // comPortes
}  // namespace docventas

// What a window of that kind puts into the document design; the conversion
// targets follow the series-B mode as it stands.
DatosDocumento DatosDocVentas(const QString& tipo);
