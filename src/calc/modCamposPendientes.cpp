// Vocabularies not written yet on this branch; each moves to its own file.
#include "calc/CamposCalculados.h"

namespace campos {
void RegistrarCamposArticulos(Vocabularios&) {}
void RegistrarCamposFamilias(Vocabularios&) {}
void RegistrarCamposClientes(Vocabularios&) {}
void RegistrarCamposProveedores(Vocabularios&) {}
void RegistrarCamposRepresentantes(Vocabularios&) {}
void RegistrarCamposZonas(Vocabularios&) {}
}  // namespace campos
