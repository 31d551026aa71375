/*
 * Holds one process-wide hook and calls it with each step's name; fixing an empty function
 * silences it.
 */
#include "platform/system/PuntosDeControl.h"

namespace {

std::function<void(const QString&)>& Gancho() {
    static std::function<void(const QString&)> g;
    return g;
}

}  // namespace

void PuntoDeControl(const QString& paso) {
    if (Gancho()) Gancho()(paso);
}

void FijarPuntosDeControl(std::function<void(const QString&)> gancho) { Gancho() = std::move(gancho); }
