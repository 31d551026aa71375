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

// Writes "MODELO.MDB": every company table, with the rows the model holds.
void CrearModelo(const QString& ruta);
// Writes "AGENDA.MDB".
void CrearAgenda(const QString& ruta);

}  // namespace catalogo
