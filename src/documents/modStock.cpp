#include "documents/modStock.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modPosteoCompras.h"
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

void ActualizarPreciosCompra(const QString& articulo, double cantidad, double precio, double descuento, int moneda) {
    // One posting for a purchase line, converted or saved, so the two never
    // tell the article different prices.
    PosteoCompras::Postear({articulo, cantidad, precio, descuento}, moneda);
}
