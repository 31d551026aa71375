#include "interchange/modImportacionDocumentos.h"

#include "company/modEmpresas.h"
#include "core/TiposDocumento.h"
#include "platform/db/Espacio.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kNumero = QStringLiteral("Numero");
const QString kPaso = QStringLiteral("paso_importacion_documentos");

// The fields of the open company's table that the source's table has under
// exactly the same name, case included, in the open company's order.
QStringList CamposComunes(const db::DefinicionTabla& destino, const db::DefinicionTabla& origen) {
    QStringList r;
    for (const db::DefinicionCampo& c : destino.campos)
        if (std::any_of(origen.campos.begin(), origen.campos.end(), [&](const db::DefinicionCampo& o) { return o.nombre == c.nombre; }))
            r << c.nombre;
    return r;
}

QString Lista(const QStringList& campos, const QString& prefijo = QString()) {
    QStringList r;
    for (const QString& c : campos) r << prefijo + db::Q(c);
    return r.join(QStringLiteral(", "));
}

// The per-row hook of the header copy, removed however the run ends.
class Paso {
public:
    Paso(db::BaseDatos& bd, std::function<void()> llamada) : bd_(bd) { bd_.CrearFuncion(kPaso, std::move(llamada)); }
    ~Paso() {
        try {
            bd_.QuitarFuncion(kPaso);
        } catch (...) {
        }
    }
    Paso(const Paso&) = delete;
    Paso& operator=(const Paso&) = delete;

private:
    db::BaseDatos& bd_;
};

}  // namespace

const QStringList& TiposImportacionDocumentos() {
    static const QStringList t{tipos::Nombre(tipos::Documento::PresupuestosVenta), tipos::Nombre(tipos::Documento::FacturasProForma),
                               tipos::Nombre(tipos::Documento::PedidosClientes), tipos::Nombre(tipos::Documento::AlbaranesVenta)};
    return t;
}

long ImportarDocumentos(db::BaseDatos& bd, const QString& origen, const QString& tipo, std::int32_t desde, std::int32_t hasta,
                        const AvisosImportacion& avisos) {
    const QString cabecera = tipos::CabeceraDe(tipo);
    const QString lineas = tipos::LineasDe(tipo);
    // The open company's own file holds every document of any range; the
    // engine could not write a file it also reads through a second schema.
    const QString propio = QFileInfo(bd.Name()).canonicalFilePath();
    if (!propio.isEmpty() && QFileInfo(origen).canonicalFilePath() == propio) {
        bd.TableDef(cabecera);
        bd.TableDef(lineas);
        return 0;
    }
    // Attached before the transaction begins and let go after it ends, as
    // the engine requires; the path is bound, and nothing writes to it.
    OtraEmpresa fuente(bd, origen);
    const QString cabOrigen = fuente.Tabla(cabecera);
    const QString linOrigen = fuente.Tabla(lineas);
    const QString cabDestino = QStringLiteral("main.") + db::Q(cabecera);
    const QString linDestino = QStringLiteral("main.") + db::Q(lineas);
    const db::Parametros rango{db::Valor(desde), db::Valor(hasta)};
    const std::int64_t total =
        bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 BETWEEN ? AND ?").arg(cabOrigen, db::Q(kNumero)), rango).Entero();

    long importados = 0;
    db::TransaccionEspacio transaccion;
    if (total > 0) {
        if (avisos.alEmpezar) avisos.alEmpezar();
        if (avisos.progreso) avisos.progreso(0);
        const db::DefinicionTabla defCab = bd.TableDef(cabecera);
        const db::DefinicionTabla defLin = bd.TableDef(lineas);
        const QStringList camposCab = CamposComunes(defCab, bd.TableDef(cabecera, fuente.Alias()));
        const QStringList camposLin = CamposComunes(defLin, bd.TableDef(lineas, fuente.Alias()));
        const QString enRango = db::Q(kNumero) + QStringLiteral(" BETWEEN ? AND ?");
        const QString ausente = QStringLiteral("%1 NOT IN (SELECT %1 FROM %2)").arg(db::Q(kNumero), cabDestino);
        const QString nuevos = enRango + QStringLiteral(" AND ") + ausente;

        // The lines of the new headers first, while "new" still means not in
        // the open company: a line of the same number and line overwrites.
        if (!camposLin.isEmpty() && !defLin.indices.empty()) {
            QStringList clave, asignaciones;
            for (const db::CampoIndice& c : defLin.indices.front().campos) clave << db::Q(c.nombre);
            for (const QString& c : camposLin)
                if (!clave.contains(db::Q(c))) asignaciones << db::Q(c) + QStringLiteral(" = excluded.") + db::Q(c);
            const QString alChocar = asignaciones.isEmpty() ? QStringLiteral("DO NOTHING")
                                                            : QStringLiteral("DO UPDATE SET ") + asignaciones.join(QStringLiteral(", "));
            bd.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 AND %5 IN (SELECT %5 FROM %6 WHERE %5 BETWEEN ? AND ?) "
                                      "ORDER BY %5, %7 ON CONFLICT (%8) %9")
                           .arg(linDestino, Lista(camposLin), linOrigen, nuevos, db::Q(kNumero), cabOrigen, clave.value(1, db::Q(kNumero)),
                                clave.join(QStringLiteral(", ")), alChocar),
                       {db::Valor(desde), db::Valor(hasta), db::Valor(desde), db::Valor(hasta)});
        }

        // Then the new headers, in number order, the bar following the source's rows.
        std::int64_t vistos = 0;
        int porcentaje = 0;
        Paso paso(bd, [&] {
            ++vistos;
            const int p = static_cast<int>(std::min<std::int64_t>(100, vistos * 100 / total));
            if (p != porcentaje && avisos.progreso) avisos.progreso(p);
            porcentaje = p;
        });
        // Every source row of the range counts for the bar, skipped or not.
        importados = static_cast<long>(bd.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 AND %5() AND %6 ORDER BY %7")
                                                      .arg(cabDestino, Lista(camposCab), cabOrigen, enRango, kPaso, ausente, db::Q(kNumero)),
                                                  rango));
    }
    transaccion.Confirmar();
    return importados;
}
