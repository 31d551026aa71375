#include "banking/BIC.h"

#include "core/Catalogo.h"
#include "core/modEstructura.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"

#include <QCoreApplication>

namespace {

// The field of the [BIC] row of a code; nullopt when no row matches.
std::optional<db::Valor> Buscar(const QString& codigo, const char* campo) {
    db::BaseDatos bd = db::BaseDatos::Abrir(gRutaEmpresa);
    db::Recordset rs = bd.OpenSnapshot(QStringLiteral("SELECT %1 FROM \"BIC\" WHERE \"NRBE\" = ?").arg(db::Q(QString::fromLatin1(campo))),
                                       {db::Valor(codigo)});
    if (rs.Eof()) return std::nullopt;
    const db::Valor v = rs.Field(0);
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

void CreaTablaBIC() {
    if (gRutaEmpresa.isEmpty()) return;
    try {
        db::BaseDatos bd = db::BaseDatos::Abrir(gRutaEmpresa);
        if (!bd.TableExists(QStringLiteral("BIC"))) {
            // The table with its seed rows, or nothing.
            db::TransaccionLocal t(bd);
            CrearTablaDelCatalogo(bd, QStringLiteral("BIC"));
            db::Recordset bic = bd.OpenTable(QStringLiteral("BIC"));
            for (const auto& fila : catalogo::FilasSemillaBIC()) {
                bic.AddNew();
                for (std::size_t i = 0; i < fila.size(); ++i) bic.SetField(static_cast<int>(i), fila[i]);
                bic.Update();
            }
            t.Confirmar();
            QCoreApplication::processEvents();
        }
        if (!bd.TableDef(QStringLiteral("Clientes")).Campo(QStringLiteral("BIC"))) {
            db::TransaccionLocal t(bd);
            AnadirCampoDelCatalogo(bd, QStringLiteral("Clientes"), QStringLiteral("BIC"));
            db::Recordset rs = bd.OpenTable(QStringLiteral("Clientes"));
            for (; !rs.Eof(); rs.MoveNext()) {
                Omitir([&] {
                    const db::Valor entidad = rs(QStringLiteral("Entidad"));
                    if (entidad.EsNulo()) return;  // no code: the row keeps no value
                    const QString bic = BuscaBIC(entidad.Texto(), false);
                    rs.Edit();
                    rs[QStringLiteral("BIC")] = bic;
                    rs.Update();
                });
                if (rs.EditMode() != db::ModoEdicion::Ninguno) rs.CancelUpdate();
            }
            t.Confirmar();
        }
        {
            db::TransaccionLocal t(bd);
            AnadirCampoDelCatalogo(bd, QStringLiteral("Clientes"), QStringLiteral("FechaFirma"));
            t.Confirmar();
        }
        bd.Close();
    } catch (const std::exception&) {
        // Nothing is reported; what is still missing is tried at the next open.
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    }
    QCoreApplication::processEvents();
}
