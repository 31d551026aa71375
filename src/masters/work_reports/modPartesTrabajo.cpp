/*
 * Does the currency and amount arithmetic of the work reports on plain texts and values, without
 * widgets. Currency 1 is told apart from all else, which counts as 2, both when writing the label
 * and when reading it back.
 */
#include "masters/work_reports/modPartesTrabajo.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "treasury/modRecibosPagos.h"

namespace partes {

QString TextoMonedaParte(int moneda) { return tesoreria::TextoMoneda(moneda == 1 ? 1 : 2); }

int CodigoMonedaParte(const QString& texto) { return texto == tesoreria::TextoMoneda(1) ? 1 : 2; }

ImporteParte CalcularImporteParte(const QString& horas, const QString& precio, int moneda) {
    // With 25 hours at 100 in currency 1 the amount is 2500; at a rate of 100 the other currency
    // shows 25.
    const float importe = ASingle(precio) * ASingle(horas);
    ImporteParte r;
    const bool pesetas = moneda == 1;
    r.importe = FormatearValor(db::Valor(importe), pesetas ? 1 : 2);
    // A zero rate leaves the second text empty and avoids dividing by zero.
    if (gCambioMoneda != 0)
        r.otraMoneda = pesetas ? FormatearValor(db::Valor(static_cast<float>(importe / gCambioMoneda)), 2)
                               : FormatearValor(db::Valor(static_cast<float>(importe * gCambioMoneda)), 1);
    return r;
}

QString PrecioDeEmpleado(const db::Valor& precioHora, int moneda) {
    // A null price counts as 0.
    const double precio = precioHora.EsNulo() ? 0 : precioHora.Doble();
    // The price is kept in the main currency; a report of the other one takes it at the rate.
    const double enMoneda = DeMonedaPrincipal(precio, moneda).value_or(precio);
    return FormatearValor(db::Valor(static_cast<float>(enMoneda)), moneda == 1 ? 1 : 2);
}

}  // namespace partes
