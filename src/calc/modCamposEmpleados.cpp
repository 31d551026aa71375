// Calculated fields of an employee: what the work reports are worth, what has
// been paid, the balance still owed, and the first and last report.

#include "calc/CamposCalculados.h"
#include "core/TiposDocumento.h"

namespace campos {

void RegistrarCamposEmpleados(Vocabularios& v) {
    const QString tabla = QStringLiteral("Empleados");
    Vocabulario& t = v[tabla];
    const db::SentenciaSql empleado = "M.\"Empleado\"";
    const Pertenencia partes = PartesDe(empleado);
    // Only money that has moved lowers the balance.
    const Pertenencia pagos = Movimientos(tipos::Nombre(tipos::Movimientos::PagosEmpleados), empleado);
    t.Anadir(QStringLiteral("Saldo Actual"),
             ReglaCombinada(tabla, {{1, QStringLiteral("Importe Total P. Trabajo")}, {-1, QStringLiteral("Importe Total Pagos")}}));
    t.Anadir(QStringLiteral("Nº Total P. Trabajo"), ReglaContar(partes));
    t.Anadir(QStringLiteral("Importe Total P. Trabajo"), ReglaImportesPartes(partes));
    t.Anadir(QStringLiteral("Nº Total Pagos"), ReglaContar(pagos));
    t.Anadir(QStringLiteral("Importe Total Pagos"), ReglaImportesRegistros(pagos));
    AnadirPartesExtremos(t, partes);
}

}  // namespace campos
