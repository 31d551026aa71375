#include "gui/modAyuda.h"

#include "core/Opciones.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"

#include <QFileInfo>

void Ayuda(bool buscar) {
    Q_UNUSED(buscar);  // the file is opened at its start either way
    const QString fichero = QStringLiteral("Brevantilo.hlp");
    if (!QFileInfo::exists(fichero)) {
        Mensaje(QStringLiteral("No se encuentra el fichero de ayuda %1.").arg(fichero), ui::Botones::Aceptar, ui::Icono::Informacion,
                kTituloAplicacion);
        return;
    }
    AbrirConShell(fichero);
}

void MostrarAyuda(int tema) {
    Q_UNUSED(tema);  // the help file has no topics to open at
    Ayuda(false);
}
