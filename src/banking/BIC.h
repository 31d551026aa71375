#pragma once
// The look-ups of a bank's BIC and name by its four-digit code in the open
// company's table [BIC] (created with the company's upgrade).

#include <QString>
#include <optional>

// The BIC of a bank code; "XXXXXXXXXXX" (with relleno) or "" when none matches.
// Throws when the table cannot be read.
QString BuscaBIC(const QString& codigoBanco, bool relleno);
QString BuscaNombreBanco(const QString& codigoBanco);
