#include "documents/modStock.h"

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <utility>
#include <vector>

namespace {

// The statements run once per line, so they go through the connection's
// prepared statements (db::Consulta) rather than being prepared anew.
const QString kMoverArticulo = QStringLiteral(
    "UPDATE \"Articulos\" SET \"Stock\" = coalesce(\"Stock\", 0) + ? "
    "WHERE \"Referencia\" = ? AND coalesce(\"No Actualizar Stock\", 0) = 0 RETURNING coalesce(\"Compuesto\", 0)");
const QString kEsCompuesto =
    QStringLiteral("SELECT coalesce(\"Compuesto\", 0) FROM \"Articulos\" WHERE \"Referencia\" = ?");
const QString kComposicion = QStringLiteral(
    "SELECT \"Referencia\", \"Cantidad\" FROM \"Articulos Compuestos\" WHERE \"Articulo\" = ? ORDER BY \"Linea\"");
const QString kMoverComponente =
    QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = coalesce(\"Stock\", 0) + ? WHERE \"Referencia\" = ?");
const QString kUltimoPrecio =
    QStringLiteral("UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = ? WHERE \"Referencia\" = ?");

// Each sale price is the purchase price plus its margin, held as a Single
// (SIMPLE: the shortest decimal of its single-precision value; on the margin,
// the Single as typed even where an older file holds the widened float).
QString SqlPreciosVenta() {
    QStringList asignaciones{QStringLiteral("\"Ultimo Precio Compra\" = ?1")};
    for (int n = 1; n <= 9; ++n)
        asignaciones << QStringLiteral("\"PVP %1\" = SIMPLE(?1 + ?1 * coalesce(SIMPLE(\"Beneficio PVP %1\"), 0) / 100.0)").arg(n);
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
    // Read whole before writing: the writes go to another table, but one
    // statement at a time keeps the order of the rows plain.
    std::vector<std::pair<QString, double>> filas;
    {
        db::Consulta c(bd, kComposicion, {db::Valor(articulo)});
        while (c.Paso()) filas.emplace_back(c.Texto(0), c.Columna(1).Doble());
    }
    // A component listed twice moves twice.
    for (const auto& [componente, porUnidad] : filas)
        Ejecutar(kMoverComponente, {db::Valor(Signo(operacion) * porUnidad * cantidad), db::Valor(componente)});
}

}  // namespace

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

void ActualizarPreciosCompra(const QString& articulo, double ultimoPrecio, double precioNeto) {
    if (articulo.isEmpty()) return;
    // Stored as the Single it is: the decimal of its single-precision value.
    const db::Valor precio(static_cast<float>(ultimoPrecio));
    if (gActualizarPVP && precioNeto > 0) {
        static const QString sql = SqlPreciosVenta();
        Ejecutar(sql, {precio, db::Valor(articulo)});
    } else {
        Ejecutar(kUltimoPrecio, {precio, db::Valor(articulo)});
    }
}
