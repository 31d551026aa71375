#include "support/Corte.h"

#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "support/ProgramaRetenido.h"

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

bool CortarEn(const QString& paso, int vez, const std::function<void()>& trabajo) {
    std::fflush(nullptr);
    const pid_t hijo = fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        int veces = 0;
        FijarPuntosDeControl([&](const QString& p) {
            if (p == paso && ++veces == vez) _exit(0);
        });
        try {
            trabajo();
        } catch (...) {
            _exit(2);
        }
        _exit(1);
    }
    int estado = 0;
    while (waitpid(hijo, &estado, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

int EnOtroPrograma(const std::function<int()>& trabajo) {
    // The copy of this program's shared connection is let go: the child opens
    // the file again as a program of its own would.
    ProgramaRetenido otro([&](const std::function<void()>&) {
        CerrarBaseDatosCompartida();
        return trabajo() & 0x7F;
    });
    return otro.Fin();
}

}  // namespace pruebas
