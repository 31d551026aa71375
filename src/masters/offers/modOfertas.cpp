/*
 * Reads offers from [Ofertas] and applies them to prices, without any window. LeerOferta turns a
 * row into an Oferta, OfertaVigente tests it against a date, and OfertaVigenteDe joins both for
 * callers that have just a code. PrecioConOferta then works on the Oferta alone, in exact
 * decimals, and does not look at the date again, so the caller must have settled that before.
 */
#include "masters/offers/modOfertas.h"

#include "core/Decimal.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

namespace {

double Simple(const db::Recordset& rs, const char* campo) {
    return db::DecimalDeSingle(ASingle(FormatearValor(rs.Field(QString::fromUtf8(campo)))));
}

QDate Fecha(const db::Recordset& rs, const char* campo) {
    const db::Valor v = rs.Field(QString::fromUtf8(campo));
    // A missing date becomes the zero date, so that the range can be compared without a further
    // test.
    return v.EsNuloOVacio() ? FechaCero() : AFecha(FormatearValor(v));
}

}  // namespace

std::optional<Oferta> LeerOferta(std::int32_t codigo) {
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot("SELECT * FROM Ofertas WHERE Codigo = ?", {db::Valor::Largo(codigo)});
    if (rs.Eof()) return std::nullopt;
    Oferta o;
    o.importe = exacto::Decimal::DeDoble(Simple(rs, "Importe"));
    o.descuento = Simple(rs, "Descuento");
    o.cantidad1 = Simple(rs, "Cantidad 1");
    o.cantidad2 = Simple(rs, "Cantidad 2");
    const db::Valor validez = rs.Field(QStringLiteral("Validez"));
    o.validez = !validez.EsNuloOVacio() && validez.Booleano();
    o.desde = Fecha(rs, "Desde");
    o.hasta = Fecha(rs, "Hasta");
    o.diaSemana = ALargo(FormatearValor(rs.Field(QStringLiteral("Dia Semana"))));
    return o;
}

bool OfertaVigente(const Oferta& oferta, const QDate& fecha) {
    const QDate dia = fecha.isValid() ? fecha : FechaCero();
    if (oferta.validez) return dia >= oferta.desde && dia <= oferta.hasta;
    // QDate counts Monday as 1 and Sunday as 7, the same numbering as the stored weekday.
    return oferta.diaSemana == 0 || oferta.diaSemana == dia.dayOfWeek();
}

std::optional<Oferta> OfertaVigenteDe(std::int32_t codigo, const QDate& fecha) {
    std::optional<Oferta> o = LeerOferta(codigo);
    if (o && !OfertaVigente(*o, fecha)) o.reset();
    return o;
}

namespace {

using exacto::Decimal;

// Every whole group of n units is paid as m, the units left over at the full
// price; the line keeps the unit price that makes. A return (a negative
// quantity) is priced as the same units taken.
std::optional<Decimal> PrecioDelTrato(const Oferta& oferta, const Decimal& precio, double cantidad) {
    if (oferta.cantidad1 <= 0 || oferta.cantidad2 == 0) return std::nullopt;
    const Decimal n = Decimal::DeDoble(oferta.cantidad1), m = Decimal::DeDoble(oferta.cantidad2);
    const Decimal q = Decimal::DeDoble(cantidad).Absoluto();
    // Below n there is no deal. Past this line q is at least n, which is above 0, so the division
    // by q at the end is defined.
    if ((q - n).Negativo()) return std::nullopt;
    // For a 3 x 2 and 5 units, 5 / 3 rounds to 2 groups; 5 - 6 is negative, so it drops to 1, with
    // 2 units left over. At 1,80 that is 7,20 in all, 1,44 each.
    Decimal grupos = q.Dividido(n, 0);  // rounded half away: one too many at most
    if ((q - grupos * n).Negativo()) grupos -= Decimal::DeEntero(1);
    const Decimal resto = q - grupos * n;
    return (grupos * m * precio + resto * precio).Dividido(q);
}

int DecimalesPrecio() { return DecimalesDeCodigo(gMonedaPrincipal); }

}  // namespace

// Each step starts from the price the one before left, and rounding waits until the end. With a
// tariff of 2,00, a 3 x 2, 10% off and 4 units: 6,00 / 4 = 1,50, less 10% is 1,35.
Decimal PrecioConOferta(const Oferta& oferta, const Decimal& precioTarifa, double cantidad) {
    Decimal precio = oferta.importe.EsCero() ? precioTarifa : oferta.importe;
    if (const auto p = PrecioDelTrato(oferta, precio, cantidad)) precio = *p;
    if (oferta.descuento != 0) precio -= precio.Porcentaje(Decimal::DeDoble(oferta.descuento));
    return precio.Redondeado(DecimalesPrecio());
}

QString ImporteEnOtraMoneda(const QString& texto) {
    if (gCambioMoneda == 0) return QString();
    const double x = ASingle(texto);
    // The rate divides when the main currency is 1 and multiplies otherwise: at a rate of 100, 250
    // becomes 2,5 or 25000.
    return gMonedaPrincipal == 1 ? FormatearValor(db::Valor(x / gCambioMoneda), 2) : FormatearValor(db::Valor(x * gCambioMoneda), 1);
}
