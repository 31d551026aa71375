/*
 * Reads master records by a bound key and turns their fields into the values a document line or
 * header needs. Registro runs the query for Articulo and for the tax lookup, and the field readers
 * work on the snapshot it returns. Numbers go through FormatearValor's display text before
 * conversion, so callers get the value as shown rather than the raw stored one.
 */
#include "documents/modFichasLinea.h"
#include "masters/discount_table/modTablaDescuentos.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

namespace fichas {

std::optional<db::Recordset> Registro(const db::SentenciaSql& sql, const db::Valor& clave) {
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(sql, {clave});
    if (rs.Eof()) return std::nullopt;
    return rs;
}

std::optional<db::Recordset> Articulo(const QString& referencia) {
    return Registro("SELECT * FROM Articulos WHERE Referencia = ?", db::Valor(referencia));
}

float Simple(const db::Recordset& rs, const char* campo) { return ASingle(FormatearValor(rs.Field(QString::fromUtf8(campo)))); }
double Doble(const db::Recordset& rs, const char* campo) { return ADoble(FormatearValor(rs.Field(QString::fromUtf8(campo)))); }
// A null or empty field counts as false and is filtered out before the conversion to a flag.
bool Si(const db::Recordset& rs, const char* campo) {
    const db::Valor v = rs.Field(QString::fromUtf8(campo));
    return !v.EsNuloOVacio() && v.Booleano();
}
QString Texto(const db::Recordset& rs, const char* campo) { return FormatearValor(rs.Field(QString::fromUtf8(campo))); }

// The leading :: selects the global function of the same name; without it the call would find this
// one and recurse without end.
QString DescuentoDeTabla(std::int32_t clase, std::int32_t claseArticulo) {
    return FormatearValor(db::Valor(::DescuentoDeTabla(clase, claseArticulo)), 4);
}

std::pair<QString, QString> ImpuestosDeRegimen(const db::Recordset& articulo, const QString& regimen) {
    float iva = 0, re = 0;
    const auto t = Registro("SELECT * FROM [Tipos de Impuestos] WHERE Codigo = ?", db::Valor(ALargo(Texto(articulo, "Tipo Impuesto"))));
    if (t) {
        if (regimen == QLatin1String("E")) {
        } else if (regimen == QLatin1String("R")) {
            iva = Simple(*t, "IVA");
            re = Simple(*t, "Recargo");
        } else if (regimen == QLatin1String("P")) {
            iva = 7;
        } else {
            iva = Simple(*t, "IVA");
        }
    }
    return {FormatearValor(db::Valor(iva)), FormatearValor(db::Valor(re))};
}

// A balance equal to the limit gives no text: 1000 against 1000 is silent, 1000.01 warns. With a
// limit of 0, a balance above 0 warns.
QString TextoRiesgo(const exacto::Decimal& saldo, const exacto::Decimal& riesgo, const QString& parte) {
    const exacto::Decimal exceso = saldo - riesgo;
    if (exceso.Negativo() || exceso.EsCero()) return QString();
    return QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del ") + parte + QStringLiteral(": ") +
           FormatearValor(db::Valor(riesgo.ADoble()), gMonedaPrincipal) + QStringLiteral("\nSaldo actual del ") + parte + QStringLiteral(": ") +
           FormatearValor(db::Valor(saldo.ADoble()), gMonedaPrincipal);
}

}  // namespace fichas
