#include "core/Opciones.h"

#include "core/modVariablesPublicas.h"
#include "platform/settings/Configuracion.h"

QString LeerOpcion(const QString& clave, const QString& seccion) {
    return configuracion::Leer(kTituloAplicacion, seccion, clave);
}

void GuardarOpcion(const QString& clave, const QString& valor, const QString& seccion) {
    configuracion::Guardar(kTituloAplicacion, seccion, clave, valor);
}

void BorrarOpcion(const QString& clave, const QString& seccion) {
    configuracion::Borrar(kTituloAplicacion, seccion, clave);
}

ui::Respuesta Mensaje(const QString& texto, ui::Botones botones, ui::Icono icono, const QString& titulo) {
    return ui::Actual().Mensaje(texto, botones, icono, titulo.isEmpty() ? kTituloAplicacion : titulo);
}
