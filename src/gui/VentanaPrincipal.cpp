/*
 * Keeps the one main window the others reach through Principal(); the pointer is borrowed, so the
 * owner must retire it before going away.
 */
#include "gui/VentanaPrincipal.h"

namespace {

VentanaPrincipal*& Instalada() {
    static VentanaPrincipal* v = nullptr;
    return v;
}

}  // namespace

VentanaPrincipal::~VentanaPrincipal() = default;

void InstalarVentanaPrincipal(VentanaPrincipal* principal) { Instalada() = principal; }

void RetirarVentanaPrincipal(const VentanaPrincipal* principal) {
    if (Instalada() == principal) Instalada() = nullptr;
}

VentanaPrincipal* Principal() { return Instalada(); }
