// The program: a desktop management program for a carpentry workshop.

#include "core/modVariablesPublicas.h"
#include "app/modPrincipal.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // An unset variable counts as empty too; one with a value is enough to go on, so
    // QT_QPA_PLATFORM=offscreen starts without a display.
    const bool sinPantalla = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                             qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    // Checked before QApplication is made, since its constructor aborts the process when no
    // platform plugin can start.
    if (sinPantalla) {
        std::fprintf(stderr, "No hay pantalla gráfica: arranque el programa con xvfb-run (por ejemplo: xvfb-run -a brevantilo).\n");
        return 1;
    }
    QApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(kTituloAplicacion);
    aplicacion.setOrganizationName(kTituloAplicacion);
    return Main(aplicacion);
}
