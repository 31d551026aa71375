#pragma once
// Reading the masters a document line or header takes its values from (the
// article, the client or supplier, the discount table, the tax types), as the
// sales and purchase line rules share them.

#include "core/Decimal.h"
#include "platform/db/Recordset.h"
#include "platform/db/SentenciaSql.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace fichas {

// One record of a master by its key, every field; nullopt when there is none.
std::optional<db::Recordset> Registro(const db::SentenciaSql& sql, const db::Valor& clave);
std::optional<db::Recordset> Articulo(const QString& referencia);

// A field read as its display text, then converted as the windows convert it.
float Simple(const db::Recordset& rs, const char* campo);
double Doble(const db::Recordset& rs, const char* campo);
bool Si(const db::Recordset& rs, const char* campo);
QString Texto(const db::Recordset& rs, const char* campo);

// The discount of the discount table for a party's class and an article's
// class (its field "C<party><article>"), with the discount decimals; 0 when
// the table or the field is missing.
QString DescuentoDeTabla(std::int32_t clase, std::int32_t claseArticulo);

// IVA and RE of the article's tax type under a tax regime: "E" none, "R"
// both, "P" IVA 7, any other IVA only; none when the type is not on file.
std::pair<QString, QString> ImpuestosDeRegimen(const db::Recordset& articulo, const QString& regimen);

// The risk warning for a balance over the limit ("cliente", "proveedor");
// empty when it is not over.
QString TextoRiesgo(const exacto::Decimal& saldo, const exacto::Decimal& riesgo, const QString& parte);

}  // namespace fichas
