#include "interchange/modImportacionDocumentos.h"

#include "company/modEmpresas.h"
#include "core/TiposDocumento.h"
#include "documents/modEscrituraDocumento.h"
#include "platform/db/Espacio.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kNumero = QStringLiteral("Numero");
const QString kPaso = QStringLiteral("paso_importacion_documentos");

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
    const QString cabOrigen = fuente.Tabla(cabecera).Texto();
    const db::Parametros rango{db::Valor(desde), db::Valor(hasta)};
    const std::int64_t total =
        bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 BETWEEN ? AND ?").arg(cabOrigen, db::Q(kNumero)), rango).Entero();

    long importados = 0;
    db::TransaccionEspacio transaccion;
    if (total > 0) {
        if (avisos.alEmpezar) avisos.alEmpezar();
        if (avisos.progreso) avisos.progreso(0);
        std::int64_t vistos = 0;
        int porcentaje = 0;
        Paso paso(bd, [&] {
            ++vistos;
            const int p = static_cast<int>(std::min<std::int64_t>(100, vistos * 100 / total));
            if (p != porcentaje && avisos.progreso) avisos.progreso(p);
            porcentaje = p;
        });
        // The lines, then the headers, each source header of the range moving the bar.
        importados = CopiarDocumentos(bd, fuente.Alias(), tipo, desde, hasta, kPaso);
    }
    transaccion.Confirmar();
    return importados;
}
