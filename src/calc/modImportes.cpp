/*
 * Writes stored amounts as text in the main currency. The functions given a record number fetch
 * its row with Leer and hand the raw values to their row counterparts, which round at the row's
 * own currency and leave conversion and formatting to TextoMonedaPrincipal. ImporteDual reads no
 * row: it takes an amount already in the main currency.
 */
#include "calc/modImportes.h"

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

namespace {

struct Fila {
    bool encontrada = false;
    db::Valor importe, moneda, horas;
};

Fila Leer(std::int32_t numero, const QString& tabla, const QString& origen, bool parte) {
    Fila f;
    db::BaseDatos& bd = BaseDatosCompartida();
    // The key is the first field of the table's definition, so that field must stay the record
    // number.
    const db::Identificador clave = db::Identificador::De(bd.TableDef(tabla).campos.front().nombre);
    db::Recordset rs =
        bd.OpenSnapshot(db::SentenciaSql("SELECT %1, \"Moneda\"%2 FROM %3 WHERE %4 = ?",
                                         {parte ? db::SentenciaSql("\"Precio\"") : db::SentenciaSql("\"Importe\""),
                                          parte ? db::SentenciaSql(", \"Horas\"") : db::SentenciaSql(), TablaDe(origen, tabla), clave}),
                        {db::Valor(numero)});
    if (rs.Eof()) return f;
    f.encontrada = true;
    f.importe = rs.Field(0);
    f.moneda = rs.Field(1);
    if (parte) f.horas = rs.Field(2);
    return f;
}

// A Single's Doble() is already its decimal: 1,005 rounds to 1,01.
double RedondearEnMoneda(const db::Valor& v, int moneda) { return Redondear(v.Doble(), DecimalesDeCodigo(moneda)); }

}  // namespace

QString ImporteDual(const db::Valor& importe) {
    if (!gDual) return FormatearValor(importe, gMonedaPrincipal);
    const double x = importe.Doble();
    // The rate is pesetas per euro: divide to reach euros, multiply to reach pesetas. Any main
    // currency code other than 1 takes the second path.
    if (gMonedaPrincipal == 1)
        return FormatearValor(importe, 1) + QStringLiteral(" (") + FormatearValor(db::Valor(x / gCambioMoneda), 2) + QStringLiteral(" euros)");
    return FormatearValor(importe, 2) + QStringLiteral(" (") + FormatearValor(db::Valor(x * gCambioMoneda), 1) + QStringLiteral(" pts.)");
}

QString ImporteFilaMonedaPrincipal(const db::Valor& importe, const db::Valor& moneda) {
    const int m = static_cast<int>(moneda.Entero());
    return TextoMonedaPrincipal(RedondearEnMoneda(importe, m), m);
}

QString ImporteParteFilaMonedaPrincipal(const db::Valor& precio, const db::Valor& horas, const db::Valor& moneda) {
    const int m = static_cast<int>(moneda.Entero());
    // The price is rounded before the hours multiply it: at two decimals, 1,005 for 100 hours
    // gives 101, not 100,5.
    return TextoMonedaPrincipal(RedondearEnMoneda(precio, m) * horas.Doble(), m);
}

QString ImporteRegistroMonedaPrincipal(std::int32_t numero, const QString& tabla, const QString& origen) {
    const Fila f = Leer(numero, tabla, origen, false);
    // A missing row reads as a zero amount, not as an error; for zero the currency code 0 makes no
    // difference.
    if (!f.encontrada) return TextoMonedaPrincipal(0, 0);
    return ImporteFilaMonedaPrincipal(f.importe, f.moneda);
}

QString ImporteParteMonedaPrincipal(std::int32_t numero, const QString& tabla, const QString& origen) {
    const Fila f = Leer(numero, tabla, origen, true);
    if (!f.encontrada) return TextoMonedaPrincipal(0, 0);
    return ImporteParteFilaMonedaPrincipal(f.importe, f.horas, f.moneda);
}
