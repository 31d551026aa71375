#pragma once
// Documents, receipts and other rows for tests of figures computed from the
// company file: a header with the fields a test names and its lines.

#include "platform/db/SentenciaSql.h"
#include "platform/db/Valor.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace pruebas {

using Campos = std::vector<std::pair<QString, db::Valor>>;

struct LineaPrueba {
    QString articulo;
    double cantidad = 0;
    double precio = 0;
    double descuento = 0;
    double iva = 0;
    double re = 0;
    double coste = 0;
    Campos otros = {};  // e.g. {"Obra", 3} on purchase lines
};

// Header "Cabecera <tipo>" with Numero and Moneda (2 unless given) and the
// fields given; then its lines, numbered from 1, in the shared database.
void Documento(const QString& tipo, int numero, const Campos& cabecera, const std::vector<LineaPrueba>& lineas);
// Two delivery notes of kind 'tipo' numbered 'primero' and the next, with the
// header fields given: the first in pesetas (1 x 16.639 less 10 % at IVA 21,
// early payment 'prontoPago'), the second in euros (1 x 7,00 at IVA 21).
void AlbaranesEnDosMonedas(const QString& tipo, int primero, const Campos& cabecera, float prontoPago);
// Their cases in a euro document, columns prontoPago (float) and total
// (QString), after a column tipo with a row per kind given: 16.639 pesetas
// less 10 % are 90,00 euros, 117,37 with the other's 7,00 and the tax, and
// 115,19 when the first note takes its own 2 % early payment (1,80 off its
// 90,0022: net 95,2021, IVA 19,9924).
void CasosAlbaranesEnDosMonedas(const QStringList& tipos = {});
// One row of any table of the shared database.
void Registro(const QString& tabla, const Campos& campos);
// The rows of a query of the shared database, each its fields' stored texts joined by "|".
QStringList FilasConsulta(const db::SentenciaSql& sql, const std::vector<db::Valor>& valores = {});
// The same with each value as the program shows it (FormatearValor).
QStringList FilasFormateadas(const db::SentenciaSql& sql);
// The sales lines' articles: tax type 1 (IVA 21, RE 5,2), "TAB" Tablero at
// 10 / 12,5 / 30 and "PUE" Puerta at 100 / 120 / 130 (PVP 1 to 3), neither
// warning of stock.
void ArticulosDeVenta();
// The stored lines of a document, "article|quantity" each (the quantity as
// SQLite prints it), in line order.
QStringList CantidadesGuardadas(const QString& tipo, const QString& numero);
// The purchase lines' articles and suppliers: tax type 1 (21 % and 5,2 %),
// the discount table (C23 7, C10 4, C13 2), "TAB" (last price 10, class 3,
// stock 5, average 8), "MIN" (last price 2, minimum purchase 5), the
// measured "LIN", "CUA" and "CUB" (multiples 10 and 5), supplier 5 (class 2,
// regime R, carriage paid, 3 % early payment, payment method 1, which the
// test makes) and supplier 6 (class 1, no other terms).
void ArticulosDeCompra();

}  // namespace pruebas
