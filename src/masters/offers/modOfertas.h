#pragma once
// The company's offers, table [Ofertas], as their readers take them: whether
// an offer holds on a date and what it makes of a price. The sales lines
// price with it (on the document's date) and the article labels (on today's).

#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// One row of [Ofertas]; a Null field reads as 0, an empty date as the zero date.
struct Oferta {
    exacto::Decimal importe;  // the fixed price; 0 when of another kind
    double descuento = 0;  // the percentage taken off
    double cantidad1 = 0;  // n units taken ...
    double cantidad2 = 0;  // ... for the price of m
    bool validez = false;  // holds only from desde to hasta, both included
    QDate desde, hasta;
    std::int32_t diaSemana = 0;  // 0 every day; 1 Monday .. 7 Sunday
};

// The offer of that code; nullopt when [Ofertas] has no such row.
std::optional<Oferta> LeerOferta(std::int32_t codigo);

// With the validity range, the date lies in it (the weekday is then not
// looked at); else the weekday is the offer's, or the offer names none.
bool OfertaVigente(const Oferta& oferta, const QDate& fecha);

// The offer that an article naming that code gets on that date: none when the
// code names no row or the offer does not hold.
std::optional<Oferta> OfertaVigenteDe(std::int32_t codigo, const QDate& fecha);

// The unit price of a line of that quantity, from the tariff price: the fixed
// price, then the n-for-m deal when the quantity (its size, for a return)
// reaches n, then the discount; in exact decimals, rounded at the main
// currency's. The deal charges each whole group of n units as m and the
// units left over at full price: 4 units of a 3 x 2 at 1,80 cost 5,40, 1,35 each.
exacto::Decimal PrecioConOferta(const Oferta& oferta, const exacto::Decimal& precioTarifa, double cantidad);

// An amount of the main currency written in the other one, as the offer's
// converted-amount label shows it; empty without a rate.
QString ImporteEnOtraMoneda(const QString& texto);
