/*
 * Works out the values of a sales line (quantity, price, discount, taxes, stock warning) and those
 * a document header takes from a client. A line is first filled by CargarArticulo; when its
 * quantity changes, BuscarStock or PrecioPorCantidad reads the article again and offers a new
 * price only if the old one matches a price the article gives, so a hand-typed price survives.
 * Quantities are settled and formatted before they are priced, because the offer depends on the
 * quantity the cell shows. CondicionesDeRegistro and CalcularCantidad also serve the purchase
 * side.
 */
#include "documents/modLineasVenta.h"

#include "calc/modCamposCalculados.h"
#include "calc/modFechas.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/modFichasLinea.h"
#include "masters/offers/modOfertas.h"
#include "platform/db/BaseDatos.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int kLargoPieza = 40;
const QString kLineales = QStringLiteral("Metros Lineales");
const QString kCuadrados = QStringLiteral("Metros Cuadrados");
const QString kCubicos = QStringLiteral("Metros Cubicos");

using namespace fichas;

// avisarStock is the inverse of the stored flag, so an article whose No Avisar Stock is empty does
// warn.
ArticuloVenta LeerArticuloVenta(const db::Recordset& a) {
    ArticuloVenta r;
    r.minimoVender = Simple(a, "Minimo Vender");
    r.perdidas = Simple(a, "Perdidas");
    r.avisarStock = !Si(a, "No Avisar Stock");
    r.stock = Doble(a, "Stock");
    r.stockMinimo = Simple(a, "Stock Minimo");
    return r;
}

QString Cantidad(double q) { return FormatearValor(db::Valor(q), 3); }
QString Moneda(const exacto::Decimal& x) { return FormatearValor(db::Valor(x.ADoble()), gMonedaPrincipal); }

// What prices an article's line for a client on a date: the price of the
// client's tariff and the article's offer, when it exists and holds then.
struct PrecioArticulo {
    exacto::Decimal tarifa;
    std::optional<Oferta> oferta;
    exacto::Decimal Para(double cantidad) const { return oferta ? PrecioConOferta(*oferta, tarifa, cantidad) : tarifa; }
};

PrecioArticulo LeerPrecio(const db::Recordset& a, const CondicionesCliente& cliente, const QDate& fecha) {
    return {exacto::Decimal::DeDoble(db::DecimalDeSingle(Simple(a, CampoTarifa(cliente.tarifa).toUtf8().constData()))),
            OfertaVigenteDe(ALargo(Texto(a, "Oferta")), fecha)};
}

// How far the check below walks whole quantities from an offer's n: 100
// groups, at most 1000 units; past them a deal's price is all but its
// whole-group one.
constexpr double kGruposRevisados = 100, kUnidadesRevisadas = 1000;

// Whether a line's price is one the article gives: the one under the offer's
// quantity, the whole-group one, or the deal's for a whole number of units
// (with units left over a group, the price moves with the quantity). Any
// other was typed by hand.
bool EsPrecioDelArticulo(const PrecioArticulo& p, const QString& precioLinea) {
    if (precioLinea == Moneda(p.Para(0))) return true;
    // Without a positive offer quantity there is no group to walk, and the tariff price just
    // tested is the one candidate.
    if (!p.oferta || p.oferta->cantidad1 <= 0) return false;
    const double n = p.oferta->cantidad1;
    // n is tested by itself because the walk starts at the next whole number: for an offer from
    // 2.5 it begins at 3.
    if (precioLinea == Moneda(p.Para(n))) return true;
    // An offer from 3 is checked up to min(300, 1003) = 300, one from 12 up to min(1200, 1012) =
    // 1012.
    const double hasta = std::min(kGruposRevisados * n, std::ceil(n) + kUnidadesRevisadas);
    for (double q = std::ceil(n); q <= hasta; ++q)
        if (precioLinea == Moneda(p.Para(q))) return true;
    return false;
}

// The article's price for the line's new quantity, when the price the line
// has is one the article gives and another one (PrecioPorCantidad).
std::optional<QString> PrecioNuevo(const PrecioArticulo& p, double cantidad, const QString& precioLinea) {
    // Prices are compared as formatted text, the form in which the line holds them. No value means
    // the cell stays as it is, either because it already shows the new price or because it was
    // typed by hand.
    const QString nuevo = Moneda(p.Para(cantidad));
    if (precioLinea == nuevo || !EsPrecioDelArticulo(p, precioLinea)) return std::nullopt;
    return nuevo;
}

QString TituloAviso(const QString& referencia, const db::Recordset& a) {
    return QStringLiteral("Artículo ") + referencia + QStringLiteral(" - ") + Texto(a, "Descripcion");
}

// Reaching the minimum exactly is allowed: with stock 10 and minimum 5, selling 5 gives no warning
// and selling 6 does.
bool BajoMinimo(const ArticuloVenta& art, double cantidad) { return art.avisarStock && art.stock - cantidad < art.stockMinimo; }

}  // namespace

// Each cut falls after the last blank within the first 40 characters, and the blank stays with its
// piece, so the pieces joined give the text back. With that blank at index 35 the first piece has
// 36 characters; without a blank the cut is at 40, inside a word. An empty text gives one empty
// piece.
QStringList CortarDescripcion(const QString& texto) {
    QStringList piezas;
    QString resto = texto;
    while (resto.size() > kLargoPieza) {
        const int blanco = resto.left(kLargoPieza).lastIndexOf(QLatin1Char(' '));
        const int corte = blanco >= 0 ? blanco + 1 : kLargoPieza;
        piezas << resto.left(corte);
        resto = resto.mid(corte);
    }
    piezas << resto;
    return piezas;
}

// A tariff outside 2 to 9 falls back to PVP 1, so 0 and 12 both read that field and the name is
// one of nine.
QString CampoTarifa(int tarifa) { return QStringLiteral("PVP %1").arg(tarifa >= 2 && tarifa <= 9 ? tarifa : 1); }

// An article not on file leaves existe false. Otherwise the order matters: the quantity is set
// first, since the stock check and the price both read it back from r.cantidad.
LineaArticulo CargarArticulo(const QString& referencia, const CondicionesCliente& cliente, const QDate& fecha) {
    LineaArticulo r;
    const auto a = Articulo(referencia);
    if (!a) return r;
    r.existe = true;
    r.articulo = LeerArticuloVenta(*a);
    r.descripciones = Si(*a, "Incluir Observaciones") ? CortarDescripcion(Texto(*a, "Observaciones"))
                                                      : QStringList{Texto(*a, "Descripcion")};
    r.coste = FormatearValor(a->Field(QStringLiteral("Precio Medio Compra")), gMonedaPrincipal);
    const QString tipo = Texto(*a, "Tipo Articulo");
    r.medido = tipo == kLineales || tipo == kCuadrados || tipo == kCubicos;
    r.conMultiplos = tipo == kLineales || tipo == kCuadrados;
    if (r.conMultiplos) {
        r.multiploAncho = FormatearValor(a->Field(QStringLiteral("MultiploAncho")));
        r.multiploLargo = FormatearValor(a->Field(QStringLiteral("MultiploLargo")));
    }
    const ArticuloVenta& art = r.articulo;
    // With minimum 5 and waste 0.5 the line starts at 5.5, with waste alone at 0.5, and with
    // neither at 1.
    const double cantidad = art.minimoVender != 0 ? double(art.minimoVender) + art.perdidas : art.perdidas != 0 ? art.perdidas : 1.0;
    r.cantidad = Cantidad(cantidad);
    if (BajoMinimo(art, ADoble(r.cantidad))) r.tituloAvisoStock = TituloAviso(referencia, *a);

    r.precio = Moneda(LeerPrecio(*a, cliente, fecha).Para(ADoble(r.cantidad)));

    r.descuento = DescuentoDeTabla(cliente.claseDescuento, ALargo(Texto(*a, "Tabla Descuento")));
    std::tie(r.iva, r.re) = ImpuestosDeRegimen(*a, cliente.impuestos);
    return r;
}

// Checks a quantity typed in the line. An amount under the minimum is raised to the minimum plus
// the waste, so 3 against a minimum of 5 with waste 0.5 becomes 5.5, while a typed 5 stays 5 with
// no waste added. cantidad and precio are set just when the cell has to change; the stock check
// uses the raised amount.
ComprobacionStock BuscarStock(const QString& referencia, const QString& cadena, const CondicionesCliente& cliente,
                              const QDate& fecha, const QString& precioLinea) {
    ComprobacionStock r;
    double cantidad = ASingle(cadena);
    if (referencia.isEmpty()) return r;
    const auto a = Articulo(referencia);
    if (!a) return r;
    r.articulo = LeerArticuloVenta(*a);
    ArticuloVenta& art = r.articulo;
    art.perdidas = static_cast<float>(Redondear(db::DecimalDeSingle(art.perdidas), DecimalesDeCodigo(3)));
    if (art.minimoVender != 0 && cantidad < art.minimoVender) {
        cantidad = db::DecimalDeSingle(art.minimoVender) + db::DecimalDeSingle(art.perdidas);
        r.cantidad = Cantidad(cantidad);
    }
    // The offer holds from its quantity as written in the cell.
    r.precio = PrecioNuevo(LeerPrecio(*a, cliente, fecha), ADoble(Cantidad(cantidad)), precioLinea);
    if (BajoMinimo(art, Redondear(cantidad, DecimalesDeCodigo(3)))) r.tituloAvisoStock = TituloAviso(referencia, *a);
    return r;
}

std::optional<QString> PrecioPorCantidad(const QString& referencia, const QString& cantidad, const QString& precioLinea,
                                         const CondicionesCliente& cliente, const QDate& fecha) {
    const auto a = referencia.isEmpty() ? std::nullopt : Articulo(referencia);
    if (!a) return std::nullopt;
    return PrecioNuevo(LeerPrecio(*a, cliente, fecha), ADoble(cantidad), precioLinea);
}

namespace {

// The quantity of a measured line of article a, with that minimum and waste.
std::optional<QString> CantidadMedida(const db::Recordset& a, const MedidasLinea& m, float minimoPieza, float perdidas) {
    const QString tipo = Texto(a, "Tipo Articulo");
    // A count that reads as 0 is taken as 1; otherwise it would cancel the product of the square
    // and cubic formulas.
    const auto numero = [](const QString& t) {
        const std::int16_t n = AEntero(t);
        return n == 0 ? 1.0 : double(n);
    };
    // The cells come as units, then count, width and its multiple, then count, length and its
    // multiple, then height. Units get no default, so 0 units give a quantity of 0.
    const double u = db::DecimalDeSingle(ASingle(m[0])), na = numero(m[1]), nl = numero(m[4]);
    const double ancho = db::DecimalDeSingle(RedondearAMultiplo(m[2], m[3]));
    const double largo = db::DecimalDeSingle(RedondearAMultiplo(m[5], m[6]));
    const double alto = db::DecimalDeSingle(ASingle(m[7]));
    double q = 0;
    // The divisors turn centimetres into metres. Two widths of 100 and three lengths of 50 give
    // (200 + 150) / 100 = 3.5 linear; one width of 100 by two lengths of 150 gives 3 square; 100
    // by 150 by 20 gives 0.3 cubic.
    if (tipo == kLineales) q = (na * ancho + nl * largo) / 100.0;
    else if (tipo == kCuadrados) q = na * ancho * nl * largo / 10000.0;
    else if (tipo == kCubicos) q = na * ancho * nl * largo * alto / 1000000.0;
    else return std::nullopt;
    // The minimum applies to one piece before waste and units: 0.3 with minimum 0.5, waste 0.1 and
    // 4 units gives (0.5 + 0.1) * 4 = 2.4.
    const double minimo = db::DecimalDeSingle(minimoPieza);
    if (minimo != 0 && q < minimo) q = minimo;
    q = (q + db::DecimalDeSingle(perdidas)) * u;
    return Cantidad(q);
}

}  // namespace

// The caller chooses the minimum and the waste; the article read here supplies just the measuring
// type. Purchases rely on this to pass their own minimum.
std::optional<QString> CalcularCantidad(const QString& referencia, const MedidasLinea& m, const ArticuloVenta& ultimo) {
    const auto a = referencia.isEmpty() ? std::nullopt : Articulo(referencia);
    if (!a) return std::nullopt;
    return CantidadMedida(*a, m, ultimo.minimoVender, ultimo.perdidas);
}

std::optional<QString> CalcularCantidadVenta(const QString& referencia, const MedidasLinea& m) {
    // The line's own article, not the one another line loaded last.
    const auto a = referencia.isEmpty() ? std::nullopt : Articulo(referencia);
    if (!a) return std::nullopt;
    const ArticuloVenta propio = LeerArticuloVenta(*a);
    return CantidadMedida(*a, m, propio.minimoVender, propio.perdidas);
}

std::optional<QString> PrecioDeTarifa(const QString& referencia, int tarifa) {
    // The field name comes from the fixed list PVP 1 .. PVP 9, the code is bound.
    const auto a = Articulo(referencia);
    if (!a) return std::nullopt;
    return FormatearValor(db::Valor(Simple(*a, CampoTarifa(tarifa).toUtf8().constData())), gMonedaPrincipal);
}

QString TextoRiesgo(const exacto::Decimal& saldo, const exacto::Decimal& riesgo) { return fichas::TextoRiesgo(saldo, riesgo, QStringLiteral("cliente")); }

CondicionesCliente CondicionesDeRegistro(const db::Recordset& parte) {
    CondicionesCliente r;
    r.claseDescuento = ALargo(Texto(parte, "Tabla Descuento"));
    const QString impuestos = Texto(parte, "Impuestos");
    r.impuestos = impuestos.isEmpty() ? QStringLiteral("I") : impuestos;
    // Suppliers share this reader, so the field is looked for before it is read; missing or 0
    // means tariff 1.
    const int tarifa = parte.HasField(QStringLiteral("Tarifa")) ? ALargo(Texto(parte, "Tarifa")) : 0;
    r.tarifa = tarifa == 0 ? 1 : tarifa;
    return r;
}

CondicionesCliente CondicionesDeParte(const QString& tabla, const QString& codigo) {
    // The table comes from the document kind's data; the code is bound.
    const auto p = codigo.isEmpty() ? std::nullopt
                                    : Registro(db::SentenciaSql("SELECT * FROM %1 WHERE Codigo = ?", {db::Identificador::De(tabla)}),
                                               db::Valor(ALargo(codigo)));
    if (!p || Texto(*p, "Razon Social").isEmpty()) return {};
    return CondicionesDeRegistro(*p);
}

ClienteDocumento LeerClienteDocumento(const QString& codigo) {
    ClienteDocumento r;
    const std::int32_t clave = ALargo(codigo);
    const auto c = codigo.isEmpty() ? std::nullopt : Registro("SELECT * FROM Clientes WHERE Codigo = ?", db::Valor(clave));
    if (!c || Texto(*c, "Razon Social").isEmpty()) return r;
    r.existe = true;
    if (const QString aviso = Texto(*c, "Aviso"); !aviso.isEmpty()) r.aviso = QStringLiteral("AVISO: ") + aviso;
    if (gAvisarRiesgo) {
        const double saldo = ASingle(ValorCampoCalculado(QStringLiteral("Clientes"), db::Valor(clave), QStringLiteral("Saldo Actual")));
        r.avisoRiesgo = TextoRiesgo(exacto::Decimal::DeDoble(db::DecimalDeSingle(static_cast<float>(saldo))),
                                    exacto::Decimal::DeDoble(db::DecimalDeSingle(Simple(*c, "Riesgo"))));
    }
    // Each shipping field falls back by itself, so an address with its own town but no province
    // takes the province of the main address.
    const auto envio = [&](const char* propio, const char* principal) {
        const QString t = Texto(*c, propio);
        return t.isEmpty() ? Texto(*c, principal) : t;
    };
    r.envio[0] = Texto(*c, "Razon Social");
    r.envio[1] = envio("Domicilio Envio", "Domicilio");
    r.envio[2] = FormatearValor(c->Field(QStringLiteral("Codigo Postal Envio")), 99);
    if (r.envio[2] == QLatin1String("00000") || r.envio[2].isEmpty())
        r.envio[2] = FormatearValor(db::Valor(ALargo(Texto(*c, "Codigo Postal"))), 99);
    r.envio[3] = envio("Poblacion Envio", "Poblacion");
    r.envio[4] = envio("Provincia Envio", "Provincia");
    r.envio[5] = envio("Pais Envio", "Pais");
    r.envio[6] = Texto(*c, "Telefono 1");
    r.portesPagados = Texto(*c, "Portes") == QLatin1String("P");
    r.condiciones = CondicionesDeRegistro(*c);
    r.descuentoPP = FormatearValor(db::Valor(Simple(*c, "Descuento PP")), 4);
    // A stored 0 is shown as it stands: the agent's label then says it is not on file.
    r.representante = Texto(*c, "Representante");
    if (!r.representante.isEmpty()) {
        const RepresentanteDocumento rep = LeerRepresentante(r.representante);
        r.nombreRepresentante = rep.nombre;
        r.comision = rep.comision;
        r.aplicarComision = rep.aplicarComision;
    }
    r.formaPago = Texto(*c, "Forma de Pago");
    if (ALargo(r.formaPago) == 0) r.formaPago.clear();
    if (!r.formaPago.isEmpty())
        r.nombreFormaPago = DescripcionCodigo(QStringLiteral("Formas de Pago"), db::Valor(ALargo(r.formaPago)), QStringLiteral("Nombre"), false, true);
    return r;
}

// The name and the commission come from separate reads. For an agent not on file the commission is
// a formatted 0 and aplicarComision keeps its default.
RepresentanteDocumento LeerRepresentante(const QString& codigo) {
    RepresentanteDocumento r;
    const db::Valor clave(ALargo(codigo));
    r.nombre = DescripcionCodigo(QStringLiteral("Representantes"), clave, QStringLiteral("Nombre"), false, true);
    if (auto rep = Registro("SELECT * FROM Representantes WHERE Codigo = ?", clave)) {
        r.comision = FormatearValor(db::Valor(Simple(*rep, "Comision")), 4);
        r.aplicarComision = Texto(*rep, "Aplicar Comision");
    } else {
        r.comision = FormatearValor(db::Valor(0.0f), 4);
    }
    return r;
}

// A work without a client gives no result, the same as an empty work code.
std::optional<ClienteObra> LeerClienteObra(const QString& obra) {
    if (obra.isEmpty()) return std::nullopt;
    const QString cliente = DescripcionCodigo(QStringLiteral("Obras"), db::Valor::Largo(ALargo(obra)), QStringLiteral("Cliente"));
    if (cliente.isEmpty()) return std::nullopt;
    return ClienteObra{cliente, DescripcionCodigo(QStringLiteral("Clientes"), db::Valor::Largo(ALargo(cliente)),
                                                  QStringLiteral("Razon Social"), false, true)};
}

// Pads but never cuts: 7 becomes 00007 and a longer number stays whole. An empty box stays empty
// instead of turning into 00000, which would look like a number.
QString NumeroCinco(const QString& numero) { return numero.isEmpty() ? numero : numero.rightJustified(5, QLatin1Char('0')); }
QString SerieDos(const QString& serie) { return serie.isEmpty() ? serie : serie.rightJustified(2, QLatin1Char('0')); }
