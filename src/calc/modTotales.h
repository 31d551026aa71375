#pragma once
// The totals of a stored sales or purchase document, recomputed from its
// header and lines: gross, line and early-payment discounts, net, every IVA
// and RE rate with its base and amount, expenses, shipping, retention, total
// and commission.

#include "core/Decimal.h"
#include "platform/db/Condicion.h"
#include "platform/db/SentenciaSql.h"
#include "platform/db/Valor.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <cstdint>
#include <optional>

namespace db {
class Consulta;
class LecturaAparte;
}

// The money figures are exact, in the document's currency; only a stored
// field or a shown text turns one into a double.
struct TotalesDocumento {
    exacto::Decimal sumaBruto;
    exacto::Decimal dtosLineales;
    exacto::Decimal descuentoPP;
    exacto::Decimal importeDtoPP;
    exacto::Decimal sumaNeto;
    exacto::Decimal baseImponible;
    exacto::Decimal gastos;
    exacto::Decimal portes;
    exacto::Decimal total;
    exacto::Decimal comision;
    exacto::Decimal importeIVA;
    exacto::Decimal importeRE;
    exacto::Decimal retencion;
    // "RE 0.5%", "RE 1%" and "RE 4%": the RE of every rate by the IVA class
    // it goes with; they add up to importeRE.
    std::array<exacto::Decimal, 3> reClases{};
    // "Base 4%", "Base 10%", "Base 21%" and "IVA 4%" .. "IVA 21%": every IVA
    // rate by its class (ClaseIVA); the amounts add up to importeIVA.
    std::array<exacto::Decimal, 3> baseIVAClases{}, ivaClases{};
    // One per distinct rate, in the order the lines brought them: the tax
    // rows of a printed document ("Base Imponible 1" is iva[0]) and the VAT
    // lines of an accounting entry. The rate is the stored Single as read;
    // the amount is the base's percentage, unrounded.
    struct TipoImpuestoDocumento {
        double tipo = 0;
        exacto::Decimal base, importe;
    };
    std::vector<TipoImpuestoDocumento> iva, re;
    int moneda = 0;              // the header's currency; 0 when there is no header
    bool encontrado = false;     // the header exists
};

namespace db {
class Consulta;
struct DefinicionTabla;
}  // namespace db

// One document line as the totals read it: the stored Singles as their
// decimal texts.
struct LineaTotal {
    QString articulo;
    double cantidad = 0, precio = 0, descuento = 0, iva = 0, re = 0;
    QString descripcion;
    double alto = 0;
};
// Where the fields the totals read stand in a row of a lines table read whole.
struct ColumnasLineaTotal {
    // "Articulo", "Cantidad", "Precio", "Descuento", "IVA", "RE", "Descripcion", "Alto".
    std::array<int, 8> posiciones{};
    bool completas = false;  // the table has all eight
    static ColumnasLineaTotal De(const db::DefinicionTabla& lineas);
};
// The line at the query's current row, read as the totals read their own.
LineaTotal LeerLineaTotal(const db::Consulta& fila, const ColumnasLineaTotal& columnas);
// The lines a caller has read already, each document's whole and in "Linea"
// order, by ClaveLineasLeidas(lines table, number): a printed invoice hands
// its notes' lines to its totals, which then read them no more.
using LineasLeidas = QHash<QString, std::vector<LineaTotal>>;
QString ClaveLineasLeidas(const QString& tablaLineas, std::int32_t numero);

// origen: empty for the open company, or the schema name of another company
// file attached to the shared database (OtraEmpresa). Throws when the document
// cannot be read; a document that does not exist totals 0. leidas: lines of
// the open company already read (any document missing from it is read).
TotalesDocumento CalcularTotalesDocumento(std::int32_t numero, const QString& tipoDocumento, const QString& origen = QString(),
                                          const LineasLeidas* leidas = nullptr);

// Every document of a kind (or those that meet a condition on its header)
// totalled in one pass over the headers and one over the lines, in number
// order.
void CalcularTotalesDocumentos(const QString& tipoDocumento, const QString& origen, const db::Condicion& condicion,
                               const std::function<void(std::int32_t, const TotalesDocumento&)>& cada);
// The same, with 'otras' (expressions over the header's fields) read in the
// same statement: each header's row hands them on at positions 1 on, so a
// caller needs no second read of the same headers.
void CalcularTotalesDocumentos(const QString& tipoDocumento, const QString& origen, const db::Condicion& condicion,
                               const std::vector<db::SentenciaSql>& otras,
                               const std::function<void(std::int32_t, const TotalesDocumento&, const db::Consulta&)>& cada);

// Totals made on another thread, on a read connection of its own: what a
// kind's totals read is prepared on the shared connection's thread first.
struct PreparacionTotales;
std::shared_ptr<const PreparacionTotales> PrepararTotales(const QString& tipoDocumento);
// The documents of the open company's kind whose numbers 'numeros' selects
// (a SELECT of one column), totalled as CalcularTotalesDocumento totals them,
// in number order, every read through 'lectura' (any thread; its stop stops it).
void CalcularTotalesAparte(const PreparacionTotales& preparacion, db::LecturaAparte& lectura, const QString& tipoDocumento,
                           const db::SentenciaSql& numeros, const std::function<void(std::int32_t, const TotalesDocumento&)>& cada);
// The total a list shows of a document: exact, at the main currency's
// decimals; none where its text is empty.
std::optional<exacto::Decimal> TotalMostrado(const TotalesDocumento& t);

// The totals a sales invoice made of these delivery notes would have, before
// it is written: one reference line per note, Descuento PP 0, the given
// expenses, shipping and commission, in the main currency. The same figures
// CalcularTotalesDocumento gives once it is stored so.
struct CabeceraPropuesta {
    exacto::Decimal gastos, portes;
    double comision = 0;       // the agent's percentage, not money
    bool aplicarTotal = true;  // commission on the total, else on the taxable base
};
TotalesDocumento CalcularTotalesAlbaranes(const QString& tipoDocumento, const std::vector<std::int32_t>& albaranes,
                                          const CabeceraPropuesta& cabecera);

// The class a named IVA figure counts a rate in: the super-reduced (3, 4, 5)
// "4%", the reduced (6, 7, 8, 10) "10%", the general (12 .. 21) and any
// higher one "21%".
std::size_t ClaseIVA(double tipo);

// A named figure of a document in its own currency, from its totals; any
// other name gives the total.
exacto::Decimal ConceptoTotales(const TotalesDocumento& t, const QString& concepto);
// A named figure of a document in the main currency, as display text
// ("Suma Bruto", "Base Imponible", "Total", "IVA 21%" ...; any other name gives the total).
QString TotalDocumento(std::int32_t numero, const QString& tipoDocumento, const QString& origen, const QString& concepto);
// The commission of the document's sales agent in the main currency.
QString TotalDocumentoMonedaPrincipal(std::int32_t numero, const QString& tipoDocumento, const QString& origen);

// What one unit of currency 'de' is worth in currency 'a' (pesetas 1, euros
// 2); 1 for the same currency or any other code. A peseta in euros is kept
// at the last place a Decimal holds: ConvertirMoneda divides exactly.
exacto::Decimal FactorMoneda(int de, int a);
// The conversion of an exact amount of currency 'de' into currency 'a', not
// rounded. An included delivery note's lines count in the including
// document's currency by it.
exacto::Decimal ConvertirMoneda(const exacto::Decimal& importe, int de, int a);
// An amount of currency moneda in the main currency; nullopt when the main
// currency is neither pesetas nor euros.
std::optional<double> AMonedaPrincipal(double importe, int moneda);
// The same for an exact amount, converted exactly and left unrounded.
std::optional<exacto::Decimal> AMonedaPrincipal(const exacto::Decimal& importe, int moneda);
// An amount of the main currency in currency moneda (the other way round).
std::optional<double> DeMonedaPrincipal(double importe, int moneda);
// Money's one rounding: an exact amount at the decimals of currency moneda
// (DecimalesDeCodigo: pesetas 1, euros 2), halves away from zero.
exacto::Decimal RedondeoMoneda(const exacto::Decimal& importe, int moneda);
// An amount of currency moneda as display text in the main currency, at its
// decimals ("" when the main currency is neither pesetas nor euros). The
// double form is for an amount read from a stored field.
QString TextoMonedaPrincipal(const exacto::Decimal& importe, int moneda);
QString TextoMonedaPrincipal(double importe, int moneda);
// The number that text reads back as (ADoble), without the text: 0 for a main currency that is neither.
double ValorMonedaPrincipal(const exacto::Decimal& importe, int moneda);

// The rows a document saved over the delivery notes it showed keeps: a
// note's heading ("Albarán nº ...", no article) and its early-payment row
// ("Dto. PP: ...", Alto -1, the discount as Cantidad, no Precio).
bool EsFilaDtoPPGuardada(const QString& descripcion, double alto, double precio);
bool EsCabeceraAlbaran(const QString& articulo, const QString& descripcion);

// Delivery-note reference lines of an invoice: "ALBARA" + the note's number.
QString TipoLinea(const QString& articulo);
QString ReferenciaAlbaran(std::int32_t numero);
bool EsLineaAlbaran(const QString& articulo);
std::int32_t NumeroAlbaranDeLinea(const QString& texto);
bool TieneLineasAlbaran(const QString& tablaLineas, std::int32_t numero);
// The delivery notes of a document kind's side (core/TiposDocumento): the sales
// ones for a sales kind, the purchase ones for any other name.
QString TipoAlbaranDe(const QString& tipoDocumento);
// The table name of origen's file for SQL.
db::Identificador TablaDe(const QString& origen, const QString& tabla);
