#pragma once
// An amount in Spanish words, as receipts and vouchers print it.

#include "core/Decimal.h"

#include <QString>

// Capital words, then " PESETAS" (moneda 1) or " EUROS", then the cents in
// words and " CENTIMOS" when there are any; esDecimal writes the bare number.
QString ImporteEnLetra(const exacto::Decimal& importe, int moneda, bool esDecimal = false);
