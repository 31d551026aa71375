// Calculated fields of an employee: what the work reports are worth, what has
// been paid, the balance still owed, and the first and last report.

#include "calc/CamposCalculados.h"

namespace campos {

void RegistrarCamposEmpleados(Vocabularios& v) {
    const QString tabla = QStringLiteral("Empleados");
    Vocabulario& t = v[tabla];
    const Vinculo partes{QStringLiteral("\"Partes de Trabajo\" AS M"), QStringLiteral("M.\"Empleado\""), QString()};
    // Only money that has moved lowers the balance.
    const Vinculo pagos{QStringLiteral("\"Pagos a Empleados\" AS M"), QStringLiteral("M.\"Empleado\""),
                        QStringLiteral(" AND M.\"Estado\" = 'Pagado'")};
    t.Anadir(QStringLiteral("Saldo Actual"),
             ReglaCombinada(tabla, {{1, QStringLiteral("Importe Total P. Trabajo")}, {-1, QStringLiteral("Importe Total Pagos")}}));
    t.Anadir(QStringLiteral("Nº Total P. Trabajo"), ReglaContar(partes));
    t.Anadir(QStringLiteral("Importe Total P. Trabajo"), ReglaImportesPartes(partes));
    t.Anadir(QStringLiteral("Nº Total Pagos"), ReglaContar(pagos));
    t.Anadir(QStringLiteral("Importe Total Pagos"), ReglaImportesRegistros(pagos));
    AnadirPartesExtremos(t, partes);
}

}  // namespace campos
