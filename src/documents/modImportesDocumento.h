#pragma once
// The money steps of invoicing and conversion on exact decimals: a figure
// the totals computed exactly is carried as its decimal value, converted
// between pesetas and euros exactly, and rounded only where it is kept or
// shown, at the currency's decimals, half away from zero on that value
// (never on a binary neighbour). Stored fields keep their types: the
// callers turn the rounded value into a double at the very end.

#include "core/Decimal.h"

#include <optional>

namespace importes {

// The exact value a double figure of the totals stands for: the shortest
// decimal that reads back as it (the totals' exact figure, turned into a double).
exacto::Decimal Exacto(double x);
// At the decimals of currency 'moneda' (pesetas 0, euros 2), half away from zero.
exacto::Decimal AlDecimalesDe(const exacto::Decimal& x, int moneda);
// An amount of currency 'moneda' in the main currency, exact, not rounded
// (any code but pesetas counts as euros); nullopt when the main currency is
// neither pesetas nor euros.
std::optional<exacto::Decimal> APrincipal(const exacto::Decimal& x, int moneda);
// An amount of the main currency in currency 'moneda', the other way round.
std::optional<exacto::Decimal> DePrincipal(const exacto::Decimal& x, int moneda);
// An amount of currency 'de' as currency 'a' keeps it: converted exactly,
// then at a's decimals (a delivery note's row stored in its invoice).
exacto::Decimal EnMoneda(const exacto::Decimal& x, int de, int a);

}  // namespace importes
