#pragma once
// The receipts list of the invoice windows (lvRecibos): its columns, a
// schedule shown in it, and the sum of its amounts as shown.

#include "documents/modVencimientos.h"

#include <vector>

class QTreeWidget;
class QWidget;

// The list with its eleven columns, "Num." to "IBAN".
QTreeWidget* CrearListaRecibos(QWidget* padre);
// One item per row: the proposed key, due date, amount in the main currency,
// state and the party's bank; the first item selected.
void MostrarVencimientos(QTreeWidget* lista, const std::vector<Vencimiento>& filas);
// The amounts as the list shows them, added up as Singles.
float SumaListaRecibos(const QTreeWidget* lista);
