#include "masters/payment_methods/modFormasPago.h"

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace {

const QString kTabla = QStringLiteral("Formas de Pago");

}  // namespace

QString CampoDiasPago(int k) { return QStringLiteral("Dias Pago %1").arg(k); }

QString CampoPorcentajePago(int k) { return QStringLiteral("Porcentaje Pago %1").arg(k); }

std::optional<FormaPago> LeerFormaPago(std::int32_t codigo) {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::Recordset rs = bd.OpenTable(kTabla);
    rs.SetIndex(bd.FirstIndex(kTabla));
    rs.Seek(QStringLiteral("="), db::Valor::Largo(codigo));
    if (rs.NoMatch()) return std::nullopt;
    FormaPago f;
    f.codigo = static_cast<std::int32_t>(rs.Field(QStringLiteral("Codigo")).Entero());
    f.nombre = rs.Field(QStringLiteral("Nombre")).Texto();
    // Rows above the count are not in use, whatever they hold; the table has twelve.
    const auto n = std::clamp<std::int64_t>(rs.Field(QStringLiteral("Numero Pagos")).Entero(), 0, kMaximoPlazos);
    for (int k = 1; k <= n; ++k) {
        PlazoPago p;
        p.dias = static_cast<int>(rs.Field(CampoDiasPago(k)).Entero());
        p.porcentaje = rs.Field(CampoPorcentajePago(k)).Doble();
        f.plazos.push_back(p);
    }
    return f;
}
