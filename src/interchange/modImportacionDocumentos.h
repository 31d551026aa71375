#pragma once
// Sales documents of one kind and number range copied from another company
// file into the open company, each header with its lines, keeping their
// numbers. A number the open company already has is skipped with its lines;
// the lines of a new header overwrite any stored under the same number and
// line. Fields are matched by exact name: a source-only field is dropped, a
// field the source lacks takes its default on a new row and keeps its value
// on an overwritten line. No stock moves, nothing else is read or written,
// and the source file is only read.

#include "platform/db/BaseDatos.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The kinds that can be imported, in list order: budgets, proforma
// invoices, client orders and delivery notes.
const QStringList& TiposImportacionDocumentos();

struct AvisosImportacion {
    // Once, when the range holds documents, before the first is copied.
    std::function<void()> alEmpezar;
    // Percent (0 to 100) of the range's documents reached; it must not
    // process window events (the transaction is open).
    std::function<void(int)> progreso;
};

// Copies the documents numbered desde to hasta of kind 'tipo' from the company
// file 'origen' into 'bd' in one transaction: all of them or, on the first
// error (thrown after the rollback, the source let go), none. Answers how
// many headers were added.
long ImportarDocumentos(db::BaseDatos& bd, const QString& origen, const QString& tipo, std::int32_t desde, std::int32_t hasta,
                        const AvisosImportacion& avisos = {});
