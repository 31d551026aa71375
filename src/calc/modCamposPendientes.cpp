// Vocabularies not written yet on this branch; each moves to its own file.
#include "calc/CamposCalculados.h"

namespace campos {
void RegistrarCamposObras(Vocabularios&) {}
void RegistrarCamposEmpleados(Vocabularios&) {}
void RegistrarCamposTiposTrabajos(Vocabularios&) {}
void RegistrarCamposCajas(Vocabularios&) {}
}  // namespace campos
