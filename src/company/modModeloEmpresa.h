#pragma once
// The rows "MODELO.MDB" carries besides its structure, so that a new company
// can sell at once: the print formats, the Spanish tax types in force, a cash
// payment method and the general cash box.

#include <QString>

// Writes the seed rows into the model file at 'ruta', which catalogo::CrearModelo
// has just written (its tables hold no such rows yet), all in one transaction.
// Throws ErrorSistema when a row is refused; the file then holds none of them.
void SembrarModelo(const QString& ruta);
