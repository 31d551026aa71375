#pragma once
// The receipts list of the invoice windows (lvRecibos): its columns, a
// schedule shown in it, and the sum of its amounts as shown.

#include "documents/modVencimientos.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The list with its eleven columns, "Num." to "IBAN".
QTreeWidget* CrearListaRecibos(QWidget* padre);
// One item per row: the proposed key, due date, amount in the main currency,
// state and the party's bank; the first item selected.
void MostrarVencimientos(QTreeWidget* lista, const std::vector<Vencimiento>& filas);
// A stored row's amount in the main currency, kept beside the text of its
// own currency that the row shows (SumaListaRecibos adds it).
void PonerImportePrincipal(QTreeWidgetItem* item, const exacto::Decimal& importe);
// The rows' amounts in the main currency, added exactly: a stored row's kept
// figure, else the amount as the list shows it.
exacto::Decimal SumaListaRecibos(const QTreeWidget* lista);
