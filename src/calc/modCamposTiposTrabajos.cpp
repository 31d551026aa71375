// Calculated fields of a work type: its work reports, counted and valued, and
// the latest and earliest of them. A work type has no balance.

#include "calc/CamposCalculados.h"

namespace campos {

void RegistrarCamposTiposTrabajos(Vocabularios& v) {
    Vocabulario& t = v[QStringLiteral("Tipos de Trabajos")];
    const Pertenencia partes = PartesDe("M.\"Tipo de Trabajo\"");
    t.Anadir(QStringLiteral("Nº Total P. Trabajo"), ReglaContar(partes));
    t.Anadir(QStringLiteral("Importe Total P. Trabajo"), ReglaImportesPartes(partes));
    AnadirPartesExtremos(t, partes);
}

}  // namespace campos
