#pragma once
// The totals of the document on screen, computed from what its lines and
// header boxes show: each line's amount and the subtotals, gross, line and
// early-payment discounts, net, the tax table by rate, expenses, shipping,
// total, the total in the other currency and the agent's commission. Every
// figure is single precision, and the sums are of the figures as shown (their
// texts read back), so the foot always adds up on screen.

#include "documents/design/LineasDocumento.h"

#include <QString>
#include <vector>

// The header boxes the totals read, as shown.
struct CabeceraTotales {
    QString descuentoPP;
    QString gastos;
    QString portes;
    QString comision;
    QString retencion;                  // percent of the bases' sum withheld; empty none
    bool comisionSobreTotal = true;     // "Total"; false for "Base Imponible"
    bool enMonedaSecundaria = false;    // the document's currency label names the secondary currency
    int moneda = 0;                     // the document's currency code; 0 counts every row as it is
};

struct FilaBases {
    QString base, iva, importeIVA, re, importeRE;
};

struct FigurasPantalla {
    // Per line: its Importe cell, bold on a subtotal line.
    std::vector<QString> importes;
    std::vector<bool> negrita;
    QString sumaBruto, dtosLineales, importeDtoPP, sumaNeto;
    std::vector<FilaBases> bases;  // the tax table's rows, one per rate shown
    QString sumaBases, sumaIVA, sumaRE, total;  // total: after the retention
    QString importeRetencion;
    // With early-payment rows: the percentage they make of gross less line
    // discounts, for the Descuento PP box (discount decimals); else empty.
    QString descuentoPP;
    QString otraMoneda;  // the total in the other currency
    QString comision;
};

// The buckets hold ten IVA and ten RE rates; the rows of an eleventh rate
// enter none, so their tax is missing from the table and the total. Rows whose
// description starts "Dto. PP:" (an invoice's early-payment rows) stay out of
// the gross and the line discounts: their amounts (as absolute values) are the
// early-payment discount instead of the box's percentage, which they then
// replace; with gross less line discounts 0 that percentage shows 0. The
// retention is its percentage of the bases' sum as shown, taken off the total.
// A row whose amounts are in another currency than the document's (a
// delivery note's) shows its own amount but counts converted, as the
// calculated fields count it; a subtotal adds its rows in its own row's currency.
FigurasPantalla TotalesPantalla(const std::vector<LineasDocumento::Fila>& filas, const CabeceraTotales& cabecera);
