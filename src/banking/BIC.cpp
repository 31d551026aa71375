/*
 * Reads one column of a bank's row in the open company's database, through a shared look-up that
 * opens the database at gRutaEmpresa on each call and tells a missing row from a null value.
 */
#include "banking/BIC.h"

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"


namespace {

// The field of the [BIC] row of a code; nullopt when no row matches.
std::optional<db::Valor> Buscar(const QString& codigo, const char* campo) {
    db::BaseDatos bd = db::BaseDatos::Abrir(gRutaEmpresa);
    db::Recordset rs =
        bd.OpenSnapshot(db::SentenciaSql("SELECT %1 FROM \"BIC\" WHERE \"NRBE\" = ?", {db::Identificador::De(QString::fromLatin1(campo))}),
                        {db::Valor(codigo)});
    if (rs.Eof()) return std::nullopt;
    const db::Valor v = rs.Field(0);
    // A matching row whose field is null throws, so it never passes for an unknown code or gets
    // the X filler.
    if (v.EsNulo()) throw ErrorSistema(errores::UsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    return v;
}

}  // namespace

QString BuscaBIC(const QString& codigoBanco, bool relleno) {
    const auto v = Buscar(codigoBanco, "Bic");
    if (v) return v->Texto();
    return relleno ? QStringLiteral("XXXXXXXXXXX") : QString();
}

QString BuscaNombreBanco(const QString& codigoBanco) {
    const auto v = Buscar(codigoBanco, "Nombre");
    return v ? v->Texto() : QString();
}
