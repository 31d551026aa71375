#include "documents/modStock.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <utility>
#include <vector>

namespace {

// The statements run once per line, so they go through the connection's
// prepared statements (db::Consulta) rather than being prepared anew. A
// No Actualizar Stock that is empty is not "off": such an article keeps
// its stock, as the flag's display text "" is not "No".
const QString kMoverArticulo = QStringLiteral(
    "UPDATE \"Articulos\" SET \"Stock\" = coalesce(\"Stock\", 0) + ? "
    "WHERE \"Referencia\" = ? AND \"No Actualizar Stock\" = 0 RETURNING coalesce(\"Compuesto\", 0)");
const QString kEsCompuesto =
    QStringLiteral("SELECT coalesce(\"Compuesto\", 0) FROM \"Articulos\" WHERE \"Referencia\" = ?");
const QString kComposicion = QStringLiteral(
    "SELECT \"Referencia\", \"Cantidad\" FROM \"Articulos Compuestos\" WHERE \"Articulo\" = ? ORDER BY \"Linea\"");
const QString kMoverComponente =
    QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = coalesce(\"Stock\", 0) + ? WHERE \"Referencia\" = ?");
const QString kUltimoPrecio =
    QStringLiteral("UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = ? WHERE \"Referencia\" = ?");

// Each sale price is the purchase price plus its margin: the margin's amount
// a Single, the sum a Single (SIMPLE: the shortest decimal of the
// single-precision value; on the margin, the Single as typed even where an
// older file holds the widened float).
QString SqlPreciosVenta() {
    QStringList asignaciones{QStringLiteral("\"Ultimo Precio Compra\" = ?1")};
    for (int n = 1; n <= 9; ++n)
        asignaciones << QStringLiteral("\"PVP %1\" = SIMPLE(?1 + SIMPLE(?1 * coalesce(SIMPLE(\"Beneficio PVP %1\"), 0) / 100.0))").arg(n);
    return QStringLiteral("UPDATE \"Articulos\" SET %1 WHERE \"Referencia\" = ?2").arg(asignaciones.join(QStringLiteral(", ")));
}

double Signo(OperacionStock operacion) { return operacion == OperacionStock::Mas ? 1.0 : -1.0; }

void Ejecutar(const QString& sql, const db::Parametros& parametros) {
    db::Consulta c(BaseDatosCompartida(), sql, parametros);
    while (c.Paso()) {
    }
}

void MoverComponentes(const QString& articulo, double cantidad, OperacionStock operacion) {
    db::BaseDatos& bd = BaseDatosCompartida();
    // Read whole before writing, so no statement reads a table another is changing.
    std::vector<std::pair<QString, double>> filas;
    {
        db::Consulta c(bd, kComposicion, {db::Valor(articulo)});
        while (c.Paso()) filas.emplace_back(c.Texto(0), c.Columna(1).Doble());
    }
    for (const auto& [componente, porUnidad] : filas)
        Ejecutar(kMoverComponente, {db::Valor(Signo(operacion) * porUnidad * cantidad), db::Valor(componente)});
}

}  // namespace

double CantidadStock(double cantidad) { return Redondear(cantidad, DecimalesDeCodigo(3)); }

void ActualizarStockCompuesto(const QString& articulo, double cantidad, OperacionStock operacion) {
    bool compuesto = false;
    {
        db::Consulta c(BaseDatosCompartida(), kEsCompuesto, {db::Valor(articulo)});
        compuesto = c.Paso() && c.Entero(0) != 0;
    }
    if (compuesto) MoverComponentes(articulo, cantidad, operacion);
}

bool ActualizarStockLinea(const QString& articulo, double cantidad, OperacionStock operacion) {
    if (articulo.isEmpty()) return false;
    bool movido = false, compuesto = false;
    {
        db::Consulta c(BaseDatosCompartida(), kMoverArticulo, {db::Valor(Signo(operacion) * cantidad), db::Valor(articulo)});
        movido = c.Paso();
        compuesto = movido && c.Entero(0) != 0;
        while (c.Paso()) {
        }
    }
    if (compuesto) MoverComponentes(articulo, cantidad, operacion);
    return movido;
}

void ActualizarPreciosCompra(const QString& articulo, double precio, double descuento, int moneda) {
    if (articulo.isEmpty()) return;
    // The gross price (the discount is not taken off), in the main currency
    // with its decimals, kept as the Single it is.
    const double principal = AMonedaPrincipal(precio, moneda).value_or(precio);
    const db::Valor ultimo(static_cast<float>(Redondear(principal, DecimalesDeCodigo(gMonedaPrincipal))));
    // A line given away, or at no price, says nothing of what the article sells for.
    const double neto = precio - precio * descuento / 100.0;
    if (gActualizarPVP && neto > 0) {
        static const QString sql = SqlPreciosVenta();
        Ejecutar(sql, {ultimo, db::Valor(articulo)});
    } else {
        Ejecutar(kUltimoPrecio, {ultimo, db::Valor(articulo)});
    }
}
