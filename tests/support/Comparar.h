#pragma once
// Comparison of table definitions for the model and upgrade tests.

#include "platform/db/BaseDatos.h"

#include <QCryptographicHash>
#include <QString>
#include <QStringList>

namespace pruebas {

// The first difference between two definitions (fields with every property,
// positions, indexes), or an empty text.
QString Diferencia(const db::DefinicionTabla& a, const db::DefinicionTabla& b);
// The first difference between a file's structure and a list of definitions.
QString DiferenciaConFichero(const QString& fichero, const std::vector<db::DefinicionTabla>& tablas);
// A file's bytes (empty when it cannot be read).
QByteArray Contenido(const QString& fichero);
// A digest of a file's bytes.
QByteArray Huella(const QString& fichero);
// A digest of what a database file holds: every row of every table, the
// schema's included, each value with its storage class and exact bytes; the
// file's own header (its change counter) apart.
QByteArray HuellaTablas(const QString& fichero);
// Each row of a query run on the file through SQLite itself (not the
// program's layer), its cells as SQLite's own text ("" for Null) joined by "|".
QStringList FilasSqlite(const QString& fichero, const QString& sql);
// Runs statements on the file through SQLite itself, as another program's
// connection would; throws when one fails.
void EjecutarSqlite(const QString& fichero, const QString& sql);

}  // namespace pruebas
