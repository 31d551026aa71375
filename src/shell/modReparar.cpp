#include "shell/modReparar.h"

#include "company/modEmpresas.h"
#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/MarcaDano.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

struct Espera {
    explicit Espera(const QString& texto) { MostrarEspera(texto); }
    ~Espera() { CerrarEspera(); }
};

}  // namespace

void RepararBaseDatos(QWidget* principal) {
    const QString titulo = principal ? principal->windowTitle() : kTituloAplicacion;
    if (Mensaje(QStringLiteral("Este proceso puede llevar varios minutos.\n¿Quiere realmente reparar la Base de Datos?"),
                ui::Botones::SiNoCancelar, ui::Icono::Pregunta, titulo) != ui::Respuesta::Si)
        return;
    const QString original = gRutaEmpresa;
    bool danado = false;
    try {
        Espera espera(QStringLiteral("Reparando Base de Datos."));
        // The copy replaces the file under the shared database: it lets go first.
        CerrarBaseDatosCompartida();
        QCoreApplication::processEvents();
        RepararFichero(original, kCopiaReparacion, danado);
    } catch (const ErrorSistema& e) {
        MostrarError(e.Numero(), e.Descripcion() + QStringLiteral(".\nEl fichero %1 no se ha modificado").arg(original));
        // It is never overwritten, but what reads of it can still be saved;
        // every other desk is told at its next save or opening.
        if (danado) {
            db::MarcarDanado(original, db::IdentidadDe(original), QStringLiteral("no supera la comprobación de sus datos"));
            OfrecerRescate(original);
        }
        return;
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // The shared database opens again on the repaired file.
    if (!Proteger([] { BaseDatosCompartida(); })) return;
    Mensaje(QStringLiteral("La base de datos se reparó con éxito."), ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
}
