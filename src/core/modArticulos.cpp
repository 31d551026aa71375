/*
 * Turns price texts into new price texts and an article type into settings for other fields. The
 * price functions read the amounts, calculate and format the result, taking the main currency and
 * the exchange rate from global variables, which must be set beforehand.
 */
#include "core/modArticulos.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"

namespace articulos {

const QStringList& TiposArticulo() {
    static const QStringList tipos{QStringLiteral("Unidades"), QStringLiteral("Metros Lineales"), QStringLiteral("Metros Cuadrados"),
                                   QStringLiteral("Metros Cubicos"), kManoDeObra};
    return tipos;
}

QString PrecioSegunBeneficio(const QString& ultimoPrecioCompra, const QString& beneficio) {
    // Each step rounded to single precision, as the stored prices are.
    const float compra = ASingle(ultimoPrecioCompra);
    // A purchase price of 50 with a margin of 20 gives 1000, then 10, and so a price of 60.
    const float margen = static_cast<float>(static_cast<float>(ASingle(beneficio) * compra) / 100.0f);
    const float precio = compra + margen;
    return FormatearValor(db::Valor(precio), gMonedaPrincipal);
}

QString ImporteOtraMoneda(const QString& importe) {
    if (gCambioMoneda == 0) return QString();
    // Exact on the amount as shown, rounded once at the other currency's decimals.
    const exacto::Decimal v = ImporteDeTexto(importe);
    const exacto::Decimal cambio = exacto::Decimal::DeDoble(gCambioMoneda);
    // With a rate of 2, an amount of 10 becomes 5 when the main currency is 1, otherwise 20.
    if (gMonedaPrincipal == 1) return FormatearValor(db::Valor(v.Dividido(cambio, DecimalesDeCodigo(2)).ADoble()), 2);
    return FormatearValor(db::Valor((v * cambio).Redondeado(DecimalesDeCodigo(1)).ADoble()), 1);
}

ReglasTipo ReglasDeTipo(const QString& tipo) {
    ReglasTipo r;
    if (tipo == kManoDeObra) {
        r.unidadMedida = QStringLiteral("Horas");
        r.sinStock = true;
    } else if (tipo.startsWith(QLatin1String("Metros "))) {
        // The prefix alone is not enough: an unlisted "Metros" type gets no multiples.
        r.conMultiplos = TiposArticulo().contains(tipo);
    }
    return r;
}

}  // namespace articulos
