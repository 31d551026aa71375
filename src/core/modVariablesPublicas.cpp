/*
 * Holds the program's shared variables and its one handle on the company database, which opens on
 * gRutaEmpresa when first asked for. Closing or resetting lets the connection go before the claim
 * on the file, so this handle never uses a company whose claim was just dropped.
 */
#include "core/modVariablesPublicas.h"

#include <type_traits>
#include <utility>

#define BREVANTILO_DEFINIR_VARIABLE(tipo, nombre, inicial) tipo nombre{inicial};
BREVANTILO_VARIABLES_PUBLICAS(BREVANTILO_DEFINIR_VARIABLE)
#undef BREVANTILO_DEFINIR_VARIABLE

namespace {
db::BaseDatos gBaseDatos;
db::Bloqueo gReclamoEmpresa;
}  // namespace

db::BaseDatos& BaseDatosCompartida() {
    if (!gBaseDatos.IsOpen()) gBaseDatos = db::BaseDatos::Abrir(gRutaEmpresa);
    return gBaseDatos;
}

bool BaseDatosCompartidaAbierta() { return gBaseDatos.IsOpen(); }

void CerrarBaseDatosCompartida() {
    // Other handles may share the connection: closing it is what lets the
    // file go, not dropping this handle.
    gBaseDatos.Close();
    gBaseDatos = db::BaseDatos();
}

bool CerrarBaseDatosCompartidaLibre() {
    if (gBaseDatos.RecordsetsAbiertos() > 0) return false;
    CerrarBaseDatosCompartida();
    return true;
}

void ReclamarEmpresa(db::Bloqueo reclamo) { gReclamoEmpresa = std::move(reclamo); }

void CerrarEmpresa() {
    CerrarBaseDatosCompartida();
    gRutaEmpresa.clear();
    gReclamoEmpresa.Soltar();
}

namespace {

template <typename T>
void Reiniciar(T& variable, T inicial) {
    variable = std::move(inicial);
}

}  // namespace

void ReiniciarVariablesPublicas() {
    CerrarBaseDatosCompartida();
    gReclamoEmpresa.Soltar();
// type_identity_t lets a pointer type such as QWidget* be written as a braced temporary; an empty
// inicial gives the type's default value, so strings and lists end up empty.
#define BREVANTILO_REINICIAR_VARIABLE(tipo, nombre, inicial) Reiniciar(nombre, std::type_identity_t<tipo>{inicial});
    BREVANTILO_VARIABLES_PUBLICAS(BREVANTILO_REINICIAR_VARIABLE)
#undef BREVANTILO_REINICIAR_VARIABLE
}
