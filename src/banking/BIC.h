#pragma once
// The bank codes of a company file: the table [BIC], created and seeded when
// missing, and the look-ups of a bank's BIC and name by its four-digit code.

#include <QString>
#include <optional>

void CreaTablaBIC();
// The BIC of a bank code; "XXXXXXXXXXX" (with relleno) or "" when none matches.
// Throws when the table cannot be read.
QString BuscaBIC(const QString& codigoBanco, bool relleno);
QString BuscaNombreBanco(const QString& codigoBanco);
