#pragma once
// The catalogue of the data model: every table of a company file and of
// "AGENDA.MDB", with its fields in order and its indexes. The model files and
// the test company files are written from it.

#include "platform/db/Definiciones.h"

#include <QString>
#include <vector>

namespace catalogo {

const std::vector<db::DefinicionTabla>& TablasEmpresa();
const std::vector<db::DefinicionTabla>& TablasAgenda();
// A company table by name (case-insensitive); nullptr when it is not one.
const db::DefinicionTabla* Tabla(const QString& nombre);

// The structure of a company file before the upgrades run at every company
// open: for tests of the upgrade.
std::vector<db::DefinicionTabla> TablasEmpresaAntiguas();

// Writes "MODELO.MDB": every company table, with the rows the model holds
// (the one discount-table row and the bank codes).
void CrearModelo(const QString& ruta);
// Writes a company file of the older structure, with the same rows.
void CrearEmpresaAntigua(const QString& ruta);
// The bank codes a new [BIC] is seeded with, each in the table's field order.
std::vector<std::vector<db::Valor>> FilasSemillaBIC();

// Writes "AGENDA.MDB".
void CrearAgenda(const QString& ruta);

}  // namespace catalogo
