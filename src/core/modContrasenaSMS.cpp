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
    r.valor = LeerOpcion(kClave);
    r.enClaro = !r.valor.isEmpty();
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
