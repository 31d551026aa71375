#include "documents/modNumeracion.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Definiciones.h"

#include <cmath>

namespace {

constexpr long kSerieClave = 99;  // numbered by the table's key, not by series
constexpr qint64 kPorSerie = 100000;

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
            const QString numero = db::Q(QStringLiteral("Numero"));
            const qint64 desde = serie * kPorSerie;
            const db::Valor mayor =
                bd.Scalar(QStringLiteral("SELECT MAX(%2) FROM %1 WHERE %2 BETWEEN ? AND ?").arg(db::Q(tabla), numero),
                          {db::Valor::Largo(desde), db::Valor::Largo(desde + kPorSerie - 1)});
            if (mayor.EsNuloOVacio()) {
                siguiente = QStringLiteral("00001");
                return;
            }
            const qint64 secuencia = QStringLiteral("%1").arg(mayor.Entero(), 7, 10, QLatin1Char('0')).right(5).toLongLong();
            siguiente = QStringLiteral("%1").arg(secuencia + 1, 5, 10, QLatin1Char('0'));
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
