/*
 * Passes each screen request on to the function InstalarPantalla stored for it, and skips one that
 * is not set. The wait calls also change the pointer, installed functions or not.
 */
#include "core/modPantalla.h"

#include "platform/ui/Interfaz.h"

namespace {

Pantalla& Actual() {
    // Created at first use and never deleted, so it can be used while other static objects are
    // being built or destroyed.
    static Pantalla* p = new Pantalla;
    return *p;
}

}  // namespace

void InstalarPantalla(Pantalla pantalla) { Actual() = std::move(pantalla); }

void EscribirMensajeEstado(const QString& texto) {
    if (Actual().estado) Actual().estado(texto);
}

void LimpiarMensajeEstado() { EscribirMensajeEstado(QString()); }

void TituloPrincipal(const QString& titulo) {
    if (Actual().titulo) Actual().titulo(titulo);
}

void MostrarMenusEmpresa() {
    if (Actual().menusEmpresa) Actual().menusEmpresa();
}

void CerrarVentanasEmpresa() {
    if (Actual().cerrarEmpresa) Actual().cerrarEmpresa();
}

void MostrarEspera(const QString& texto) {
    ui::Actual().EstablecerPuntero(ui::Puntero::Espera);
    if (Actual().espera) Actual().espera(texto);
}

void CerrarEspera() {
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    if (Actual().cerrarEspera) Actual().cerrarEspera();
}
