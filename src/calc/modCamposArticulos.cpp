// Calculated fields of articles: quantities and line amounts sold and bought
// (invoices and delivery notes, and apart the untaxed notes), the last sale and
// purchase, the profit so far and the stock valued at the last and the average
// purchase cost. The key is the article's Referencia.

#include "calc/CamposCalculados.h"
#include "core/TiposDocumento.h"
#include "calc/modCamposCalculados.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"

#include <QCoreApplication>
#include <QDate>
#include <optional>

namespace campos {

namespace {

const QString kArticulos = QStringLiteral("Articulos");

const std::vector<QString>& kVentas = TiposDeExistencias().ventas;
const std::vector<QString>& kCompras = TiposDeExistencias().compras;
const std::vector<QString>& kNotasVenta = TiposDeExistencias().notasVenta;
const std::vector<QString>& kNotasCompra = TiposDeExistencias().notasCompra;

db::Identificador Lineas(const QString& tipo) { return db::Identificador::De(tipos::LineasDe(tipo)); }
db::Identificador Cabecera(const QString& tipo) { return db::Identificador::De(tipos::CabeceraDe(tipo)); }

// Lines of a reference that is no article never count: the article is joined, not left-joined.
// A line whose header is missing still counts in the sums; it has no date.
db::SentenciaSql Desde(const QString& tipo, bool conFecha) {
    return db::SentenciaSql(
        "FROM %1 AS M JOIN \"Articulos\" AS A ON A.\"Referencia\" = M.\"Articulo\" "
        "%2JOIN %3 AS C ON C.\"Numero\" = M.\"Numero\" ",
        {Lineas(tipo), conFecha ? db::SentenciaSql() : db::SentenciaSql("LEFT "), Cabecera(tipo)});
}

// --- the article file ----------------------------------------------------------------

// The Single fields as the program reads them (db::ComoSingle).
struct Articulo {
    exacto::Decimal ultimoPrecioCompra;
    double stock = 0;
    exacto::Decimal precioMedioCompra;  // as stored, for stock no document bought
};

// Reads "Ultimo Precio Compra", "Stock" and "Precio Medio Compra" from desde on.
Articulo LeerArticulo(const db::Consulta& q, int desde) {
    return {exacto::Decimal::DeDoble(db::ComoSingle(q.Doble(desde))), q.Doble(desde + 1),
            exacto::Decimal::DeDoble(db::ComoSingle(q.Doble(desde + 2)))};
}

std::optional<Articulo> BuscarArticulo(const db::Valor& clave) {
    db::Consulta q(BaseDatosCompartida(), "SELECT \"Ultimo Precio Compra\", \"Stock\", \"Precio Medio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = ?",
                   {ClaveTexto(clave)});
    if (!q.Paso()) return std::nullopt;
    return LeerArticulo(q, 0);
}

// Every article by its stored reference, and the stored reference of each key
// as the engine matches text (a key may differ in case); nullopt: no article.
struct Referencias {
    QHash<QString, Articulo> articulos;
    std::vector<std::optional<QString>> deClave;
};

Referencias ResolverClaves(const std::vector<db::Valor>& claves) {
    Referencias r;
    {
        db::Consulta q(BaseDatosCompartida(), "SELECT \"Referencia\", \"Ultimo Precio Compra\", \"Stock\", \"Precio Medio Compra\" FROM \"Articulos\"");
        while (q.Paso()) r.articulos.insert(q.Texto(0), LeerArticulo(q, 1));
    }
    r.deClave.reserve(claves.size());
    for (const db::Valor& c : claves) {
        const QString texto = c.Texto();
        if (r.articulos.contains(texto)) {
            r.deClave.emplace_back(texto);
            continue;
        }
        db::Consulta q(BaseDatosCompartida(), "SELECT \"Referencia\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {db::Valor(texto)});
        r.deClave.push_back(q.Paso() ? std::optional<QString>(q.Texto(0)) : std::nullopt);
    }
    return r;
}

template <typename Formato>
std::vector<QString> SegunReferencias(const Referencias& r, Formato valor) {
    std::vector<QString> v;
    v.reserve(r.deClave.size());
    for (const std::optional<QString>& ref : r.deClave) v.push_back(valor(ref));
    return v;
}

// --- sums of lines ----------------------------------------------------------------------

// Each source's quantity is rounded to the quantity decimals before it is
// added; the amounts are added as they come.
void Acumular(SumaLineas& total, const SumaLineas& fuente) {
    total.cantidad += ADoble(Cantidad(fuente.cantidad));
    total.importe += fuente.importe;
}

SumaLineas Sumar(const std::vector<QString>& tipos, const db::Valor& clave) {
    const db::Valor referencia = ClaveTexto(clave);
    SumaLineas total;
    for (const QString& tipo : tipos)
        Acumular(total, SumarLineas({db::SentenciaSql("SELECT C.\"Moneda\", %1 %2WHERE A.\"Referencia\" = %3 GROUP BY M.\"Numero\", C.\"Moneda\"",
                                                      {SumasLineas(), Desde(tipo, false), db::SentenciaSql::Parametro(referencia)})}));
    return total;
}

QHash<QString, SumaLineas> SumarTodos(const std::vector<QString>& tipos) {
    QHash<QString, SumaLineas> total;
    for (const QString& tipo : tipos) {
        const QHash<QString, SumaLineas> g = SumarLineasPorGrupo({db::SentenciaSql(
            "SELECT A.\"Referencia\", C.\"Moneda\", %1 %2GROUP BY A.\"Referencia\", M.\"Numero\", C.\"Moneda\"", {SumasLineas(), Desde(tipo, false)})});
        for (auto it = g.constBegin(); it != g.constEnd(); ++it) Acumular(total[it.key()], it.value());
    }
    return total;
}

// --- the last line ----------------------------------------------------------------------

// Within one source the latest dated document wins; on one date the highest
// document number, then its last line of the article.
const db::SentenciaSql kOrdenUltima = "C.\"Fecha\" DESC, M.\"Numero\" DESC, M.\"Linea\" DESC";

struct UltimaLinea {
    QDate dia;
    QString fecha;
    exacto::Decimal precio;
    double descuento = 0;
    int moneda = 0;  // the document's currency
};

UltimaLinea LeerUltima(const db::Consulta& q, int desde) {
    const db::Valor f = q.Columna(desde);
    return {f.Fecha(), Fecha(f), exacto::Decimal::DeDoble(db::ComoSingle(q.Doble(desde + 1))), db::ComoSingle(q.Doble(desde + 2)),
            static_cast<int>(q.Entero(desde + 3))};
}

// A later source replaces the candidate only with a strictly later day.
void Elegir(std::optional<UltimaLinea>& candidata, const UltimaLinea& otra) {
    if (!candidata || otra.dia > candidata->dia) candidata = otra;
}

std::optional<UltimaLinea> Ultima(const std::vector<QString>& tipos, const db::Valor& clave) {
    const db::Valor referencia = ClaveTexto(clave);
    std::optional<UltimaLinea> u;
    for (const QString& tipo : tipos) {
        db::Consulta q(BaseDatosCompartida(),
                       db::SentenciaSql("SELECT C.\"Fecha\", M.\"Precio\", M.\"Descuento\", C.\"Moneda\" %1"
                                        "WHERE A.\"Referencia\" = ? AND C.\"Fecha\" IS NOT NULL ORDER BY %2 LIMIT 1",
                                        {Desde(tipo, true), kOrdenUltima}),
                       {referencia});
        if (q.Paso()) Elegir(u, LeerUltima(q, 0));
    }
    return u;
}

// The same choice for every article at once: the first row of each article's
// window in the same order.
QHash<QString, UltimaLinea> Ultimas(const std::vector<QString>& tipos) {
    QHash<QString, std::optional<UltimaLinea>> elegidas;
    for (const QString& tipo : tipos) {
        db::Consulta q(BaseDatosCompartida(),
                       db::SentenciaSql("SELECT R, F, P, D, Mo FROM (SELECT A.\"Referencia\" AS R, C.\"Fecha\" AS F, "
                                        "M.\"Precio\" AS P, M.\"Descuento\" AS D, C.\"Moneda\" AS Mo, "
                                        "ROW_NUMBER() OVER (PARTITION BY A.\"Referencia\" ORDER BY %2) AS Orden "
                                        "%1WHERE C.\"Fecha\" IS NOT NULL) WHERE Orden = 1",
                                        {Desde(tipo, true), kOrdenUltima}));
        while (q.Paso()) Elegir(elegidas[q.Texto(0)], LeerUltima(q, 1));
    }
    QHash<QString, UltimaLinea> r;
    for (auto it = elegidas.constBegin(); it != elegidas.constEnd(); ++it) r.insert(it.key(), *it.value());
    return r;
}

// The net unit price of a purchase line, as the purchase postings store it in
// the article's Single field: in the main currency.
// Kept as the Single the article file takes, then shown from that.
exacto::Decimal PrecioNeto(const UltimaLinea& u) {
    return exacto::Decimal::DeDoble(PrecioNetoCompra(u.precio, u.descuento, u.moneda));
}

using Respuesta = std::function<QString(const std::optional<UltimaLinea>&)>;

Regla ReglaUltima(const std::vector<QString>& tipos, Respuesta respuesta) {
    return {[tipos, respuesta](const db::Valor& c) { return respuesta(Ultima(tipos, c)); },
            [tipos, respuesta](const std::vector<db::Valor>& claves) {
                const Referencias r = ResolverClaves(claves);
                const QHash<QString, UltimaLinea> u = Ultimas(tipos);
                return SegunReferencias(r, [&](const std::optional<QString>& ref) {
                    auto it = ref ? u.constFind(*ref) : u.constEnd();
                    return respuesta(it == u.constEnd() ? std::nullopt : std::optional<UltimaLinea>(it.value()));
                });
            }};
}

// --- the fields -------------------------------------------------------------------------

void AnadirSumas(Vocabulario& v, const char* stock, const char* importe, const std::vector<QString>& tipos) {
    v.Anadir(QString::fromUtf8(stock),
             {[tipos](const db::Valor& c) { return Cantidad(Sumar(tipos, c).cantidad); },
              [tipos](const std::vector<db::Valor>& claves) {
                  const QHash<QString, SumaLineas> g = SumarTodos(tipos);
                  return SegunReferencias(ResolverClaves(claves), [&](const std::optional<QString>& ref) {
                      return Cantidad(ref ? g.value(*ref).cantidad : 0.0);
                  });
              }});
    v.Anadir(QString::fromUtf8(importe),
             {[tipos](const db::Valor& c) { return Importe(Sumar(tipos, c).importe); },
              [tipos](const std::vector<db::Valor>& claves) {
                  const QHash<QString, SumaLineas> g = SumarTodos(tipos);
                  return SegunReferencias(ResolverClaves(claves), [&](const std::optional<QString>& ref) {
                      return Importe(ref ? g.value(*ref).importe : exacto::Decimal());
                  });
              }});
}

// The average cost lets pending window events run once, so a long article
// listing keeps its window alive.
void AtenderEventos() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// The purchases over the stock they bought; with none bought, the article's
// stored average cost (its stock came in by hand or from an earlier company).
exacto::Decimal Promedio(const exacto::Decimal& importe, double cantidad, const exacto::Decimal& almacenado) {
    if (cantidad == 0) return almacenado;
    return importe.Dividido(exacto::Decimal::DeDoble(cantidad));
}

// A stock valued at an amount.
exacto::Decimal Valorado(double stock, const exacto::Decimal& importe) { return exacto::Decimal::DeDoble(stock) * importe; }

// The last purchase price rounded to the main currency, times the stock.
exacto::Decimal ValorUltimo(const Articulo& a) { return Valorado(a.stock, RedondeoMoneda(a.ultimoPrecioCompra, gMonedaPrincipal)); }

}  // namespace

void RegistrarCamposArticulos(Vocabularios& vocabularios) {
    Vocabulario& v = vocabularios[kArticulos];
    v.Anadir(QStringLiteral("Beneficio Actual"),
             ReglaCombinada(kArticulos, {{1, QStringLiteral("Importe Total Ventas")}, {-1, QStringLiteral("Importe Total Compras")},
                                         {1, QStringLiteral("Importe Notas Venta")}, {-1, QStringLiteral("Importe Notas Compra")}}));
    AnadirSumas(v, "Stock Vendido", "Importe Total Ventas", kVentas);
    AnadirSumas(v, "Stock Comprado", "Importe Total Compras", kCompras);
    AnadirSumas(v, "Stock Notas Venta", "Importe Notas Venta", kNotasVenta);
    AnadirSumas(v, "Stock Notas Compra", "Importe Notas Compra", kNotasCompra);

    v.Anadir(QStringLiteral("Fecha Ultima Venta"),
             ReglaUltima(kVentas, [](const std::optional<UltimaLinea>& u) { return u ? u->fecha : QString(); }));
    // The price as the line holds it, in its document's currency.
    v.Anadir(QStringLiteral("Ultimo Precio Venta"), ReglaUltima(kVentas, [](const std::optional<UltimaLinea>& u) {
                 return u ? Importe(u->precio) : QString();
             }));
    v.Anadir(QStringLiteral("Fecha Ultima Compra"),
             ReglaUltima(kCompras, [](const std::optional<UltimaLinea>& u) { return u ? u->fecha : QString(); }));

    v.Anadir(QStringLiteral("Valor Ultimo"),
             {[](const db::Valor& c) {
                  const std::optional<Articulo> a = BuscarArticulo(c);
                  return Importe(a ? ValorUltimo(*a) : exacto::Decimal());
              },
              [](const std::vector<db::Valor>& claves) {
                  const Referencias r = ResolverClaves(claves);
                  return SegunReferencias(r, [&](const std::optional<QString>& ref) {
                      return Importe(ref ? ValorUltimo(r.articulos.value(*ref)) : exacto::Decimal());
                  });
              }});
    v.Anadir(QStringLiteral("Coste Promedio"),
             {[](const db::Valor& c) {
                  const exacto::Decimal importe = TerminoImporte(kArticulos, c, QStringLiteral("Importe Total Compras"));
                  const double cantidad = Termino(kArticulos, c, QStringLiteral("Stock Comprado"));
                  const std::optional<Articulo> a = BuscarArticulo(c);
                  AtenderEventos();
                  return Importe(Promedio(importe, cantidad, a ? a->precioMedioCompra : exacto::Decimal()));
              },
              [](const std::vector<db::Valor>& claves) {
                  const std::vector<QString> importe =
                      ValoresCampoCalculado(kArticulos, claves, QStringLiteral("Importe Total Compras"));
                  const std::vector<QString> cantidad = ValoresCampoCalculado(kArticulos, claves, QStringLiteral("Stock Comprado"));
                  const Referencias articulos = ResolverClaves(claves);
                  AtenderEventos();
                  std::vector<QString> r;
                  r.reserve(claves.size());
                  for (std::size_t i = 0; i < claves.size(); ++i) {
                      const std::optional<QString>& ref = articulos.deClave[i];
                      const exacto::Decimal almacenado = ref ? articulos.articulos.value(*ref).precioMedioCompra : exacto::Decimal();
                      r.push_back(Importe(Promedio(ImporteDeTexto(importe[i]), ADoble(cantidad[i]), almacenado)));
                  }
                  return r;
              }});
    v.Anadir(QStringLiteral("Valor Promedio"),
             {[](const db::Valor& c) {
                  const std::optional<Articulo> a = BuscarArticulo(c);
                  if (!a) return Importe(exacto::Decimal());
                  return Importe(Valorado(a->stock, TerminoImporte(kArticulos, c, QStringLiteral("Coste Promedio"))));
              },
              [](const std::vector<db::Valor>& claves) {
                  const Referencias r = ResolverClaves(claves);
                  const std::vector<QString> coste = ValoresCampoCalculado(kArticulos, claves, QStringLiteral("Coste Promedio"));
                  std::vector<QString> valores;
                  valores.reserve(claves.size());
                  for (std::size_t i = 0; i < claves.size(); ++i) {
                      const std::optional<QString>& ref = r.deClave[i];
                      valores.push_back(Importe(ref ? Valorado(r.articulos.value(*ref).stock, ImporteDeTexto(coste[i]))
                                                    : exacto::Decimal()));
                  }
                  return valores;
              }});

    // Asked by the purchase windows when a purchase document is deleted, to put
    // back the net price of the latest purchase left; "" when none is left, so
    // the caller keeps the stored price. Not offered as a listing column: the
    // stored field of that name is.
    v.Anadir(QStringLiteral("Ultimo Precio Compra"), ReglaUltima(kCompras, [](const std::optional<UltimaLinea>& u) {
                 return u ? Importe(PrecioNeto(*u)) : QString();
             }));
    v.orden.removeAll(QStringLiteral("Ultimo Precio Compra"));
}

}  // namespace campos
