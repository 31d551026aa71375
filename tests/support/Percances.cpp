/*
 * Stages two mishaps: a work cut off at a chosen checkpoint, and a disk of a few kilobytes.
 * CortarEn learns the outcome from the child's exit status alone: 0 for the cut, 1 for a work that
 * ended, 2 for an exception.
 */
#include "support/Percances.h"

#include "core/modTrabajosPendientes.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

bool CortarEn(const QString& paso, int vez, const std::function<void()>& trabajo) {
    // Output still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t hijo = fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        int veces = 0;
        FijarPuntosDeControl([&](const QString& p) {
            // With vez 2 the first arrival at paso passes and the second ends the child.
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

DiscoPequeno::DiscoPequeno(const QString& carpeta, int kilobytes) : carpeta_(carpeta) {
    QDir().mkpath(carpeta);
    const QByteArray opciones = "size=" + QByteArray::number(kilobytes) + "k";
    montado_ = ::mount("tmpfs", carpeta.toLocal8Bit().constData(), "tmpfs", 0, opciones.constData()) == 0;
}

DiscoPequeno::~DiscoPequeno() {
    if (montado_) ::umount2(carpeta_.toLocal8Bit().constData(), MNT_DETACH);
    QDir().rmdir(carpeta_);
}

}  // namespace pruebas
