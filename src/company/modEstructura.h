#pragma once
// The structure upgrade run at every company open: it adds, by name, the
// tables, fields and indexes a company file lacks, and widens its tax
// identifiers. What is added comes from the catalogue, at the catalogue's
// place, so an upgraded file and a new one have one layout.

#include <QString>

namespace db { class BaseDatos; }

// Adds a field of the catalogue's table to the file's table, right after the
// nearest field that precedes it in the catalogue and exists in the file.
// False when the file already has it (names compared without case).
bool AnadirCampoDelCatalogo(db::BaseDatos& bd, const QString& tabla, const QString& campo);
// Creates a table of the catalogue that the file lacks; false when it exists.
bool CrearTablaDelCatalogo(db::BaseDatos& bd, const QString& tabla);

// Brings the open company's file up to date. Stops at the first step that
// fails, with one message: false then (the company must not be worked on).
bool ActualizarEstructuraBD();
// The bank codes: the table [BIC] created and seeded when missing, and the
// clients' BIC and signature-date fields.
void CreaTablaBIC();
// Adds the IBAN field to the ten tables that hold an account and fills it for
// the rows already stored.
void ActualizaIBAN();
// The opening's upgrade: the structure, the SMS table and its client fields,
// the IBAN fields and the bank codes in turn, on one connection to the open
// company (each connection reads the file's whole schema again); false as
// the structure's upgrade gives it. The steps above run one alone. Once all
// of them are done the file is marked current (its header's user version,
// written in a transaction of its own after them), and a file so marked is
// not checked again: only the bar code font is loaded. Its point
// (PuntoDeControl): "actualizando estructura", before the steps of a file
// not marked.
bool ActualizarEstructuraCompleta();
// The same steps on a connection to the open company that the caller holds.
bool ActualizarEstructuraBD(db::BaseDatos& bd);
// True when nothing was left for the next open.
bool CrearTablaSMS(db::BaseDatos& bd);
bool CreaTablaBIC(db::BaseDatos& bd);
bool ActualizaIBAN(db::BaseDatos& bd);
