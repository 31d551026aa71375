#pragma once
// Amounts of receipts, payments, income, expenses and work reports in the
// main currency, and the dual display of an amount in both currencies.

#include "platform/db/Valor.h"

#include <QString>
#include <cstdint>

// An amount in the main currency, with the other currency in parentheses
// when the company shows both.
QString ImporteDual(const db::Valor& importe);
// The same figures from a row already read (Importe or Precio as stored).
QString ImporteFilaMonedaPrincipal(const db::Valor& importe, const db::Valor& moneda);
QString ImporteParteFilaMonedaPrincipal(const db::Valor& precio, const db::Valor& horas, const db::Valor& moneda);
// The Importe of a row of a receipt, payment, income or expense table, by its key.
QString ImporteRegistroMonedaPrincipal(std::int32_t numero, const QString& tabla, const QString& origen = QString());
// Precio x Horas of a work report.
QString ImporteParteMonedaPrincipal(std::int32_t numero, const QString& tabla, const QString& origen = QString());
