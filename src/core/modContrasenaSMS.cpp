/*
 * Reads and saves the SMS password, with the desktop's secret store first and the settings file
 * only as a fallback for reading. Saving clears the fallback copy, but only after the store has
 * accepted the change, so a failing store does not cost the user that copy.
 */
#include "core/modContrasenaSMS.h"

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "platform/secrets/Secretos.h"
#include "platform/settings/Configuracion.h"

namespace {

const QString kClave = QStringLiteral("ContraseñaSMS");

bool HayCopiaEnClaro() { return configuracion::Existe(kTituloAplicacion, QStringLiteral("Opciones"), kClave); }

}  // namespace

ContrasenaSMS LeerContrasenaSMS() {
    ContrasenaSMS r;
    const secretos::Resultado res = secretos::Actual().Leer(kTituloAplicacion, kClave, r.valor);
    r.almacenResponde = res != secretos::Resultado::Error;
    if (res == secretos::Resultado::Correcto) return r;
    // Reached both when the store holds nothing and when it fails; with a working store the file
    // copy stays until the next successful save.
    r.valor = LeerOpcion(kClave);
    r.enClaro = !r.valor.isEmpty();
    // With no store to move it to, the copy would stay readable in the
    // settings file for good: it goes now, and the user is told so.
    if (r.enClaro && !r.almacenResponde) {
        // The value is already in r, so the caller still receives it after the deletion.
        BorrarOpcion(kClave);
        Mensaje(QStringLiteral("La contraseña de SMS estaba guardada sin protección en el fichero de configuración y se ha "
                               "borrado de él: el escritorio no ofrece ningún almacén seguro de contraseñas.\nLa contraseña "
                               "solo se conserva en la ventana que la ha leído, mientras siga abierta; escríbala de nuevo "
                               "la próxima vez."),
                ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
    }
    return r;
}

bool GuardarContrasenaSMS(const QString& valor) {
    secretos::Almacen& almacen = secretos::Actual();
    const secretos::Resultado res =
        valor.isEmpty() ? almacen.Borrar(kTituloAplicacion, kClave) : almacen.Guardar(kTituloAplicacion, kClave, valor);
    if (res == secretos::Resultado::Error) return false;
    if (HayCopiaEnClaro()) BorrarOpcion(kClave);
    return true;
}
