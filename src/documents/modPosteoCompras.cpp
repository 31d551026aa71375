#include "documents/modPosteoCompras.h"

#include "calc/modCamposCalculados.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modStock.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <algorithm>
#include <optional>

namespace PosteoCompras {

namespace {

const QString kArticulos = QStringLiteral("Articulos");

// Stock and average of an article that keeps its stock; nothing for one not
// on file or whose stock is not kept (an empty flag is not "off").
struct Existencia {
    double stock = 0;
    double medio = 0;
};

std::optional<Existencia> LeerExistencia(const QString& articulo) {
    if (articulo.isEmpty()) return std::nullopt;
    db::Consulta c(BaseDatosCompartida(),
                   "SELECT coalesce(\"Stock\", 0), coalesce(\"Precio Medio Compra\", 0) FROM \"Articulos\" "
                   "WHERE \"Referencia\" = ? AND \"No Actualizar Stock\" = 0",
                   {db::Valor(articulo)});
    if (!c.Paso()) return std::nullopt;
    return Existencia{c.Doble(0), db::ComoSingle(c.Doble(1))};
}

void Ejecutar(const db::SentenciaSql& sql, const db::Parametros& parametros) {
    db::Consulta c(BaseDatosCompartida(), sql, parametros);
    while (c.Paso()) {
    }
}

void PonerMedio(const QString& articulo, double medio) {
    Ejecutar("UPDATE \"Articulos\" SET \"Precio Medio Compra\" = ? WHERE \"Referencia\" = ?",
             {db::Valor(static_cast<float>(medio)), db::Valor(articulo)});
}

void PonerUltimoPrecio(const QString& articulo, double precio) {
    Ejecutar("UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = ? WHERE \"Referencia\" = ?",
             {db::Valor(static_cast<float>(precio)), db::Valor(articulo)});
}

// Each sale price is the net price plus its margin, each step a Single.
void PonerPreciosVenta(const QString& articulo, double neto) {
    static const db::SentenciaSql sql = [] {
        std::vector<db::SentenciaSql> asignaciones;
        for (int n = 1; n <= 9; ++n)
            asignaciones.push_back(db::SentenciaSql("%1 = SIMPLE(?1 + SIMPLE(?1 * coalesce(SIMPLE(%2), 0) / 100.0))",
                                                    {db::Identificador::De(QStringLiteral("PVP %1").arg(n)),
                                                     db::Identificador::De(QStringLiteral("Beneficio PVP %1").arg(n))}));
        return db::SentenciaSql("UPDATE \"Articulos\" SET %1 WHERE \"Referencia\" = ?2", {db::SentenciaSql::Unir(asignaciones, ", ")});
    }();
    Ejecutar(sql, {db::Valor(static_cast<float>(neto)), db::Valor(articulo)});
}

double Simple(double x) { return db::ComoSingle(x); }

// What a stored line added to its article's stock value, in the main
// currency: its quantity at its price, less its discount, each rounded as
// shown, in Single steps.
double ImporteNeto(const Linea& l, int moneda, double q) {
    const int decimales = DecimalesDeCodigo(gMonedaPrincipal);
    const double leido = l.precio.ADoble();
    const double precio = Redondear(AMonedaPrincipal(leido, moneda).value_or(leido), decimales);
    const double descuento = Redondear(l.descuento, DecimalesDeCodigo(4));
    double a = Simple(Simple(q) * precio);
    a = Simple(a - Simple(descuento / 100.0 * a));
    return Redondear(a, decimales);
}

}  // namespace

std::vector<Linea> LineasGuardadas(const QString& tablaLineas, std::int32_t numero) {
    std::vector<Linea> r;
    db::Consulta c(
        BaseDatosCompartida(),
        db::SentenciaSql("SELECT \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\" FROM %1 WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                         {db::Identificador::De(tablaLineas)}),
        {db::Valor::Largo(numero)});
    while (c.Paso())
        r.push_back({c.Texto(0), db::ComoSingle(c.Doble(1)), exacto::Decimal::DeDoble(db::ComoSingle(c.Doble(2))), db::ComoSingle(c.Doble(3))});
    return r;
}

double PrecioNeto(const Linea& l, int moneda) { return PrecioNetoCompra(l.precio, l.descuento, moneda); }

double MedioTrasEntrada(double stock, double medio, double cantidad, double neto) {
    // Units owed (stock at or below 0) or an average never set have no cost
    // to weigh: the entry's own price is the average.
    if (stock <= 0 || medio == 0) return neto;
    const double s = stock + cantidad;
    // A return of more than is in stock leaves nothing to value.
    if (s <= 0) return 0;
    // The stock before and the quantity as the company counts them.
    return (CantidadStock(stock) * medio + neto * CantidadStock(cantidad)) / s;
}

void Postear(const Linea& l, int moneda) {
    if (l.articulo.isEmpty()) return;
    const double neto = PrecioNeto(l, moneda);
    const std::optional<Existencia> antes = LeerExistencia(l.articulo);
    if (antes) {
        const double q = l.cantidad;
        ActualizarStockLinea(l.articulo, q, OperacionStock::Mas);
        PonerMedio(l.articulo, MedioTrasEntrada(antes->stock, antes->medio, q, neto));
    }
    PonerUltimoPrecio(l.articulo, neto);
    // A line given away, or at no price, says nothing of what the article sells for.
    if (gActualizarPVP && neto > 0) PonerPreciosVenta(l.articulo, neto);
}

QStringList Revertir(const std::vector<Linea>& lineas, int moneda) {
    QStringList movidos;
    // Last line first, so that each line meets the stock and average it left.
    for (auto it = lineas.rbegin(); it != lineas.rend(); ++it) {
        const std::optional<Existencia> antes = LeerExistencia(it->articulo);
        if (!antes) continue;
        const double q = CantidadStock(it->cantidad);
        ActualizarStockLinea(it->articulo, q, OperacionStock::Menos);
        const double s = antes->stock - q;
        const double a = ImporteNeto(*it, moneda, q);
        // No stock left has no value to spread: the average of nothing is 0.
        PonerMedio(it->articulo, s <= 0 ? 0.0 : Simple(Simple(Simple((s + Simple(q)) * antes->medio) - a) / s));
        if (!movidos.contains(it->articulo)) movidos.prepend(it->articulo);
    }
    return movidos;
}

void RestaurarUltimoPrecio(const QStringList& articulos) {
    for (const QString& articulo : articulos) {
        const QString ultimo = ValorCampoCalculado(kArticulos, db::Valor(articulo), QStringLiteral("Ultimo Precio Compra"));
        if (!ultimo.isEmpty()) PonerUltimoPrecio(articulo, ASingle(ultimo));
    }
}

}  // namespace PosteoCompras
