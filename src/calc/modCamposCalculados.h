#pragma once
// Calculated fields: named values derived from the company file for one
// record of a table ("Saldo Actual" of a client, "Vencimiento 3º Recibo" of a
// sales invoice ...), recomputed on every request and answered as display text.

#include "core/Decimal.h"
#include "platform/db/Valor.h"

#include <QString>
#include <vector>

// The value of one field of one record; "" for a table or field name that has
// no calculated fields. Database errors reach the caller.
QString ValorCampoCalculado(const QString& tabla, const db::Valor& clave, const QString& campo);

// The same field for many records at once (listings, statistics): the same
// figures as one call per key, computed set-based where the field allows.
std::vector<QString> ValoresCampoCalculado(const QString& tabla, const std::vector<db::Valor>& claves,
                                           const QString& campo);

// Whether a table has a calculated field of that name.
bool EsCampoCalculado(const QString& tabla, const QString& campo);
// The calculated fields of a table, in the order the vocabulary lists them.
QStringList CamposCalculados(const QString& tabla);

// The net unit price of a purchase line (its price less its discount, in the
// document's currency moneda) in the main currency, as a Single: what the
// purchase postings store as the article's last purchase price. The
// discount is a percentage.
double PrecioNetoCompra(const exacto::Decimal& precio, double descuento, int moneda);
