// Calculated fields of families: the document lines of every article of the
// family, sold and bought (invoices and delivery notes, and apart the untaxed
// notes), the balance of sales against purchases and the latest sale and
// purchase dates. A line belongs to the family its article is in now.

#include "calc/CamposCalculados.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "platform/db/Consulta.h"

namespace campos {

namespace {

const QString kFamilias = QStringLiteral("Familias");

const std::vector<QString>& kVentas = TiposDeExistencias().ventas;
const std::vector<QString>& kCompras = TiposDeExistencias().compras;
const std::vector<QString>& kNotasVenta = TiposDeExistencias().notasVenta;
const std::vector<QString>& kNotasCompra = TiposDeExistencias().notasCompra;

// Only lines whose article exists and names an existing family count; the
// header is left-joined, so a line without one still counts in the sums.
db::SentenciaSql Desde(const QString& tipo) {
    return db::SentenciaSql(
        "FROM %1 AS M JOIN \"Articulos\" AS A ON A.\"Referencia\" = M.\"Articulo\" "
        "JOIN \"Familias\" AS F ON F.\"Codigo\" = A.\"Familia\" "
        "LEFT JOIN %2 AS C ON C.\"Numero\" = M.\"Numero\" ",
        {db::Identificador::De(tipos::LineasDe(tipo)), db::Identificador::De(tipos::CabeceraDe(tipo))});
}

QString Grupo(const db::Valor& clave) { return ClaveGrupo(ClaveNumerica(clave)); }

// Each source's quantity is rounded to the quantity decimals before it is added.
void Acumular(SumaLineas& total, const SumaLineas& fuente) {
    total.cantidad += ADoble(Cantidad(fuente.cantidad));
    total.importe += fuente.importe;
}

SumaLineas Sumar(const std::vector<QString>& tipos, const db::Valor& clave) {
    SumaLineas total;
    for (const QString& tipo : tipos)
        Acumular(total, SumarLineas({db::SentenciaSql("SELECT C.\"Moneda\", %1 %2WHERE F.\"Codigo\" = %3 GROUP BY M.\"Numero\", C.\"Moneda\"",
                                                      {SumasLineas(), Desde(tipo), db::SentenciaSql::Parametro(ClaveNumerica(clave))})}));
    return total;
}

QHash<QString, SumaLineas> SumarTodas(const std::vector<QString>& tipos) {
    QHash<QString, SumaLineas> total;
    for (const QString& tipo : tipos) {
        const QHash<QString, SumaLineas> g = SumarLineasPorGrupo({db::SentenciaSql(
            "SELECT F.\"Codigo\", C.\"Moneda\", %1 %2GROUP BY F.\"Codigo\", M.\"Numero\", C.\"Moneda\"", {SumasLineas(), Desde(tipo)})});
        for (auto it = g.constBegin(); it != g.constEnd(); ++it) Acumular(total[it.key()], it.value());
    }
    return total;
}

template <typename Formato>
std::vector<QString> SegunFamilias(const std::vector<db::Valor>& claves, Formato valor) {
    std::vector<QString> r;
    r.reserve(claves.size());
    for (const db::Valor& c : claves) r.push_back(valor(Grupo(c)));
    return r;
}

void AnadirSumas(Vocabulario& v, const char* stock, const char* importe, const std::vector<QString>& tipos) {
    v.Anadir(QString::fromUtf8(stock),
             {[tipos](const db::Valor& c) { return Cantidad(Sumar(tipos, c).cantidad); },
              [tipos](const std::vector<db::Valor>& claves) {
                  const QHash<QString, SumaLineas> g = SumarTodas(tipos);
                  return SegunFamilias(claves, [&](const QString& k) { return Cantidad(g.value(k).cantidad); });
              }});
    v.Anadir(QString::fromUtf8(importe),
             {[tipos](const db::Valor& c) { return Importe(Sumar(tipos, c).importe); },
              [tipos](const std::vector<db::Valor>& claves) {
                  const QHash<QString, SumaLineas> g = SumarTodas(tipos);
                  return SegunFamilias(claves, [&](const QString& k) { return Importe(g.value(k).importe); });
              }});
}

// The latest header date of the family's lines, invoices first: a later
// source replaces it only with a strictly later day.
void AnadirFecha(Vocabulario& v, const char* campo, const std::vector<QString>& tipos) {
    v.Anadir(QString::fromUtf8(campo),
             {[tipos](const db::Valor& c) {
                  std::vector<Fuente> fuentes;
                  for (const QString& tipo : tipos)
                      fuentes.push_back({db::SentenciaSql("SELECT MAX(C.\"Fecha\") %1WHERE F.\"Codigo\" = %2",
                                                          {Desde(tipo), db::SentenciaSql::Parametro(ClaveNumerica(c))})});
                  return FechaExtrema(fuentes, true);
              },
              [tipos](const std::vector<db::Valor>& claves) {
                  std::vector<Fuente> fuentes;
                  for (const QString& tipo : tipos)
                      fuentes.push_back({db::SentenciaSql("SELECT F.\"Codigo\", MAX(C.\"Fecha\") %1GROUP BY F.\"Codigo\"", {Desde(tipo)})});
                  const QHash<QString, QString> g = FechaExtremaPorGrupo(fuentes, true);
                  return SegunFamilias(claves, [&](const QString& k) { return g.value(k); });
              }});
}

}  // namespace

void RegistrarCamposFamilias(Vocabularios& vocabularios) {
    Vocabulario& v = vocabularios[kFamilias];
    v.Anadir(QStringLiteral("Saldo Actual"),
             ReglaCombinada(kFamilias, {{1, QStringLiteral("Importe Vendido")}, {1, QStringLiteral("Importe Notas Venta")},
                                        {-1, QStringLiteral("Importe Comprado")}, {-1, QStringLiteral("Importe Notas Compra")}}));
    AnadirSumas(v, "Stock Vendido", "Importe Vendido", kVentas);
    AnadirSumas(v, "Stock Comprado", "Importe Comprado", kCompras);
    AnadirSumas(v, "Stock Notas Venta", "Importe Notas Venta", kNotasVenta);
    AnadirSumas(v, "Stock Notas Compra", "Importe Notas Compra", kNotasCompra);
    AnadirFecha(v, "Fecha Ultima Venta", kVentas);
    AnadirFecha(v, "Fecha Ultima Compra", kCompras);
}

}  // namespace campos
