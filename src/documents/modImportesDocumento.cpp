/*
 * Converts amounts to and from the main currency held in gMonedaPrincipal, leaving them unrounded,
 * and rounds in AlDecimalesDe, which EnMoneda applies last.
 */
#include "documents/modImportesDocumento.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"

namespace importes {

namespace {

constexpr int kPesetas = 1;
constexpr int kEuros = 2;

// The currency an amount's code stands for, as the main-currency conversions read it.
int MonedaDe(int moneda) { return moneda == kPesetas ? kPesetas : kEuros; }

bool HayPrincipal() { return gMonedaPrincipal == kPesetas || gMonedaPrincipal == kEuros; }

}  // namespace

exacto::Decimal Exacto(double x) { return exacto::Decimal::DeDoble(x); }

// 10.005 becomes 10.01 in euros, and 10.5 becomes 11 in pesetas.
exacto::Decimal AlDecimalesDe(const exacto::Decimal& x, int moneda) { return x.Redondeado(DecimalesDeCodigo(moneda)); }

std::optional<exacto::Decimal> APrincipal(const exacto::Decimal& x, int moneda) {
    if (!HayPrincipal()) return std::nullopt;
    return ConvertirMoneda(x, MonedaDe(moneda), gMonedaPrincipal);
}

std::optional<exacto::Decimal> DePrincipal(const exacto::Decimal& x, int moneda) {
    if (!HayPrincipal()) return std::nullopt;
    return ConvertirMoneda(x, gMonedaPrincipal, MonedaDe(moneda));
}

// Rounding comes after conversion, since rounding first would carry its error into the other
// currency. Both codes are passed as given, without MonedaDe's fallback to euros.
exacto::Decimal EnMoneda(const exacto::Decimal& x, int de, int a) { return AlDecimalesDe(ConvertirMoneda(x, de, a), a); }

}  // namespace importes
