// Calculated fields of a cash box: the money booked to it through the Caja of
// receipts, payments, income and expenses, counted and totalled by kind, and
// its balance. The box's own record holds no figure.

#include "calc/CamposCalculados.h"

namespace campos {

void RegistrarCamposCajas(Vocabularios& v) {
    const QString tabla = QStringLiteral("Cajas");
    Vocabulario& t = v[tabla];
    t.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(tabla, {{1, QStringLiteral("Importe Total Recibos")},
                                                                  {1, QStringLiteral("Importe Total Ingresos")},
                                                                  {1, QStringLiteral("Importe Total Cobros Notas Venta")},
                                                                  {-1, QStringLiteral("Importe Total Pagos a Proveedores")},
                                                                  {-1, QStringLiteral("Importe Total Pagos a Representantes")},
                                                                  {-1, QStringLiteral("Importe Total Pagos a Empleados")},
                                                                  {-1, QStringLiteral("Importe Total Gastos")},
                                                                  {-1, QStringLiteral("Importe Total Pagos Notas Compra")}}));
    const QString caja = QStringLiteral("M.\"Caja\"");
    for (const auto& [nombre, movimientos] : {std::pair{"Recibos", "Recibos de Clientes"},
                                              std::pair{"Ingresos", "Ingresos"},
                                              std::pair{"Pagos a Proveedores", "Pagos a Proveedores"},
                                              std::pair{"Pagos a Representantes", "Pagos a Representantes"},
                                              std::pair{"Pagos a Empleados", "Pagos a Empleados"},
                                              std::pair{"Gastos", "Gastos"},
                                              std::pair{"Cobros Notas Venta", "Cobros de Notas de Venta"},
                                              std::pair{"Pagos Notas Compra", "Pagos de Notas de Compra"}})
        AnadirMovimiento(t, QString::fromUtf8(nombre), QString::fromUtf8(movimientos), caja);
}

}  // namespace campos
