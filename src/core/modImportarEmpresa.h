#pragma once
// Copy of master tables from one company file into another.

#include "platform/db/BaseDatos.h"

#include <QString>

#include <functional>
#include <optional>

// Copies every row of one table of the source file into the same table of the
// destination file (with an article's compositions and a format's items), a
// row with an existing key overwriting it. Each table is copied in one
// transaction: an error leaves that table as it was and is reported. Returns
// false when it failed.
bool ImportarTablaEmpresa(const QString& origen, const QString& destino, const QString& tabla);

// What happens to a source row whose code the destination already has.
enum class ReglaSobreescribir { Si, No, Preguntar };

struct OpcionesImportacion {
    ReglaSobreescribir regla = ReglaSobreescribir::Si;
    // Under Preguntar: whether the row of this existing code is overwritten.
    // Asked for every existing code, in source key order, before the
    // transaction begins, so that no message box is open while it is.
    std::function<bool(const db::Valor& codigo)> preguntar;
    // Percent (0 to 100) of the source rows, before each row is copied.
    std::function<void(int porcentaje)> progreso;
    // When given, set to the count of source rows left out for having no
    // code (a Null in the table's key): no such row is ever copied.
    long* sinCodigo = nullptr;
};

// The copy with an overwrite rule: the count of the table's rows added or
// edited (dependent rows not counted), or nothing when it failed (the
// error shown after the rollback). A source that is no company file (the
// table, a dependent table or the key's fields missing) is refused before
// anything is written.
std::optional<long> ImportarTablaEmpresa(const QString& origen, const QString& destino, const QString& tabla,
                                         const OpcionesImportacion& opciones);

// The same copy between two open files, in whatever transaction the caller
// holds; throws on the first error and reports nothing. When the caller has
// attached the source file to the destination as `esquemaOrigen`, a table
// that is still empty in the destination is copied by one statement (the
// same rows and fields as the row-by-row copy, much faster). A row that
// overwrites one of the destination's takes its dependent rows (a format's
// items, an article's compositions) from the source alone.
void CopiarTablaEmpresa(db::BaseDatos& origen, db::BaseDatos& destino, const QString& tabla,
                        const QString& esquemaOrigen = QString());
