/*
 * Reads a payment method with its instalments from the table, and works out the percentage that
 * makes the instalments add up to 100. LeerFormaPago copies the rows in use, while
 * CalcularUltimoPorcentaje works on the texts of the boxes alone and changes nothing itself: the
 * caller gets a case, a row and a value to act on. Both hold the count to between 0 and
 * kMaximoPlazos.
 */
#include "masters/payment_methods/modFormasPago.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"

#include <QLocale>
#include <algorithm>

namespace {

const QString kTabla = QStringLiteral("Formas de Pago");

}  // namespace

QString CampoDiasPago(int k) { return QStringLiteral("Dias Pago %1").arg(k); }

QString CampoPorcentajePago(int k) { return QStringLiteral("Porcentaje Pago %1").arg(k); }

std::optional<FormaPago> LeerFormaPago(std::int32_t codigo) {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::Recordset rs = bd.OpenTable(kTabla);
    // The index has to be chosen before the seek, which looks the code up in it.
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

int PlazosHabilitados(int numeroPagos) { return std::clamp(numeroPagos, 0, kMaximoPlazos); }

UltimoPorcentaje CalcularUltimoPorcentaje(const QString& numeroPagos, const QStringList& porcentajes) {
    UltimoPorcentaje r;
    const int n = PlazosHabilitados(static_cast<int>(ASingle(numeroPagos)));
    r.plazos = n;
    if (n == 0) return r;
    float suma = 0;
    float anteriores = 0;
    float ultimo = 0;
    for (int k = 1; k <= n; ++k) {
        // A missing text counts as 0, so the list may be shorter than n.
        ultimo = k <= porcentajes.size() ? ASingle(porcentajes[k - 1]) : 0.0f;
        anteriores = suma;
        // Each partial sum rounded to single precision, whatever the compiler keeps.
        suma = static_cast<float>(static_cast<double>(suma) + static_cast<double>(ultimo));
    }
    // Exactly 100 passes: with 100 and 5 the last row becomes 5 + (100 - 105) = 0.
    if (anteriores > 100.0f) {
        r.caso = UltimoPorcentaje::Caso::Excedido;
        return r;
    }
    if (suma == 100.0f) {
        r.caso = UltimoPorcentaje::Caso::Cuadra;
        r.valor = ultimo;
        return r;
    }
    r.caso = UltimoPorcentaje::Caso::Ajustado;
    // With three rows of 30 the sum is 90, so the last one becomes 30 + (100 - 90) = 40.
    r.valor = static_cast<float>(static_cast<double>(ultimo) + (100.0 - static_cast<double>(suma)));
    return r;
}

QString TextoPorcentaje(float valor) {
    // The 'f' format keeps exponents out of the text.
    QString t = QString::number(db::DecimalDeSingle(valor), 'f', QLocale::FloatingPointShortest);
    t.replace(QLatin1Char('.'), gSeparadorDecimal);
    return t;
}
