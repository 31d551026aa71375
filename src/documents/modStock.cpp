#include "documents/modStock.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The statements run once per line, so they go through the connection's
// prepared statements (db::Consulta) rather than being prepared anew. A
// No Actualizar Stock that is empty is not "off": such an article keeps
// its stock, as the flag's display text "" is not "No".
// A plain article, the common case, is moved by one statement.
constexpr char kMoverSimple[] =
    "UPDATE \"Articulos\" SET \"Stock\" = coalesce(\"Stock\", 0) + ? "
    "WHERE \"Referencia\" = ? AND \"No Actualizar Stock\" = 0 AND coalesce(\"Compuesto\", 0) = 0";
// Any other is found first and its row changed by rowid: an UPDATE with
// RETURNING builds a temporary table per statement, which made a large
// document's save spend half its time here.
constexpr char kArticuloMovible[] =
    "SELECT rowid, coalesce(\"Compuesto\", 0) FROM \"Articulos\" WHERE \"Referencia\" = ? AND \"No Actualizar Stock\" = 0";
constexpr char kMoverFila[] =
    "UPDATE \"Articulos\" SET \"Stock\" = coalesce(\"Stock\", 0) + ? WHERE rowid = ? AND \"No Actualizar Stock\" = 0";
constexpr char kComposicion[] =
    "SELECT \"Referencia\", \"Cantidad\" FROM \"Articulos Compuestos\" WHERE \"Articulo\" = ? ORDER BY \"Linea\"";
constexpr char kMoverComponente[] = "UPDATE \"Articulos\" SET \"Stock\" = coalesce(\"Stock\", 0) + ? WHERE \"Referencia\" = ?";
double Signo(OperacionStock operacion) { return operacion == OperacionStock::Mas ? 1.0 : -1.0; }

void Ejecutar(const db::SentenciaSql& sql, const db::Parametros& parametros) {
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

bool ActualizarStockLinea(const QString& articulo, double cantidad, OperacionStock operacion) {
    if (articulo.isEmpty()) return false;
    if (BaseDatosCompartida().Execute(kMoverSimple, {db::Valor(Signo(operacion) * cantidad), db::Valor(articulo)}) > 0) return true;
    std::int64_t fila = 0;
    bool compuesto = false;
    {
        db::Consulta c(BaseDatosCompartida(), kArticuloMovible, {db::Valor(articulo)});
        if (!c.Paso()) return false;
        fila = c.Entero(0);
        compuesto = c.Entero(1) != 0;
    }
    Ejecutar(kMoverFila, {db::Valor(Signo(operacion) * cantidad), db::Valor::Largo(fila)});
    if (compuesto) MoverComponentes(articulo, cantidad, operacion);
    return true;
}

