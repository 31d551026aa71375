#pragma once
// Record look-ups of the company file: existence, the name of a coded record,
// one-field updates and the master window of each table. Every look-up seeks
// the table's first (key) index.

#include "platform/db/Valor.h"

#include <QString>
#include <optional>

// What a description box shows for a code that names no record.
inline const QString kNoExiste = QStringLiteral(" ¡¡ NO EXISTE !! ");

// The field of the record with that key; nullopt when there is none. Errors
// reach the caller.
std::optional<db::Valor> CampoDeRegistro(const QString& tabla, const db::Valor& clave, const QString& campo);

bool ExisteRegistro(const QString& tabla, const db::Valor& clave);
// A code 0 where 0 means none: no supplier, work, cash box, zone, agent or
// payment method. It names nothing, so it is never marked as missing.
bool CodigoNinguno(const QString& tabla, const db::Valor& clave);
// conCodigo puts "<key> - " in front; avisar marks a missing record with
// " ¡¡ NO EXISTE !! " (never a code that means none).
QString DescripcionCodigo(const QString& tabla, const db::Valor& clave, const QString& campo,
                          bool conCodigo = false, bool avisar = false);
// The same text from a code already written and the field's value when its
// record was found (nullopt when not), for callers that read many at once.
QString TextoDescripcion(const QString& codigo, const std::optional<db::Valor>& valor, bool conCodigo, bool avisar);
// The same for a key of 'tabla': where the key means none (CodigoNinguno),
// a missing record that would be marked shows nothing at all.
QString TextoDescripcion(const QString& tabla, const db::Valor& clave, const std::optional<db::Valor>& valor, bool conCodigo,
                         bool avisar);
void ActualizarCampo(const QString& tabla, const db::Valor& clave, const QString& campo, const db::Valor& valor,
                     bool todos = false);
// The master window that maintains a table for the quick add ("" when none).
QString VentanaMaestro(const QString& tabla);
