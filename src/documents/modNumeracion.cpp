#include "documents/modNumeracion.h"

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Definiciones.h"

#include <cmath>
#include <optional>

namespace {

constexpr long kSerieClave = 99;  // numbered by the table's key, not by series

// The first column of a table whose first index is that column alone,
// ascending, of a whole-number type; none for any other table.
std::optional<QString> ClaveNumericaPrimera(db::BaseDatos& bd, const QString& tabla) {
    const auto def = bd.TableDefPtr(tabla);
    if (!def || def->indices.empty() || def->campos.empty()) return std::nullopt;
    const db::DefinicionIndice& indice = def->indices.front();
    const db::DefinicionCampo& primero = def->campos.front();
    if (indice.campos.size() != 1 || indice.campos.front().descendente ||
        indice.campos.front().nombre.compare(primero.nombre, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    switch (primero.tipo) {
    case db::TipoCampo::Byte: case db::TipoCampo::Entero: case db::TipoCampo::Largo: case db::TipoCampo::Contador:
        return primero.nombre;
    default: return std::nullopt;
    }
}

}  // namespace

QString FormatoCeros(const QString& texto, int cifras) {
    bool ok = !texto.isEmpty();
    for (QChar c : texto) ok = ok && c.isDigit() && c.unicode() < 128;
    const qlonglong n = ok ? texto.toLongLong(&ok) : 0;
    return ok ? QStringLiteral("%1").arg(n, cifras, 10, QLatin1Char('0')) : texto;
}

QString SiguienteNumero(const QString& tabla, long x, long serie) {
    QString siguiente = QStringLiteral("1");
    if (x != 0) return siguiente;
    Omitir([&] {
        db::BaseDatos& bd = BaseDatosCompartida();
        if (serie != kSerieClave) {
            const qint64 desde = serie * qint64{tipos::NumeroDocumento::kPorSerie};
            const db::Valor mayor =
                bd.Scalar(db::SentenciaSql("SELECT MAX(%2) FROM %1 WHERE %2 BETWEEN ? AND ?",
                                           {db::Identificador::De(tabla), db::Identificador::De(QStringLiteral("Numero"))}),
                          {db::Valor::Largo(desde), db::Valor::Largo(desde + tipos::NumeroDocumento::kSecuenciaMayor)});
            if (mayor.EsNuloOVacio()) {
                siguiente = QStringLiteral("00001");
                return;
            }
            const qint64 secuencia = tipos::NumeroDocumento::DeClave(mayor.Entero()).secuencia;
            siguiente = QStringLiteral("%1").arg(secuencia + 1, 5, 10, QLatin1Char('0'));
            return;
        }
        // A table keyed by its first column, a number: its greatest key is
        // the last row of that index, read by one look-up of the index
        // rather than a record set over the whole row (a run writes
        // receipts and asks this for each invoice).
        if (const auto clave = ClaveNumericaPrimera(bd, tabla)) {
            const db::Valor mayor =
                bd.Scalar(db::SentenciaSql("SELECT MAX(%1) FROM %2", {db::Identificador::De(*clave), db::Identificador::De(tabla)}));
            if (!mayor.EsNuloOVacio()) siguiente = QString::number(mayor.Entero() + 1);
            return;
        }
        db::Recordset rs = bd.OpenTable(tabla);
        rs.SetIndex(bd.FirstIndex(tabla));
        if (rs.Bof() && rs.Eof()) return;
        rs.MoveLast();
        // A text key that reads as a number counts as one ("07" gives "8");
        // any other text key is proposed again as it stands.
        const QString ultima = rs.Field(0).Texto();
        siguiente = EsNumerico(ultima) ? QString::number(std::llround(ADoble(ultima)) + 1) : ultima;
    });
    return siguiente;
}
