// Calculated fields of a cash box: the money booked to it through the Caja of
// receipts, payments, income and expenses, counted and totalled by kind, and
// its balance. The box's own record holds no figure.

#include "calc/CamposCalculados.h"
#include "core/TiposDocumento.h"

namespace campos {

// Creates or reopens the table's entry in v and fills it through the reference t, so nothing has
// to be stored back at the end.
void RegistrarCamposCajas(Vocabularios& v) {
    const QString tabla = QStringLiteral("Cajas");
    Vocabulario& t = v[tabla];
    // The terms are looked up by name when the balance is asked for, so they may be registered
    // further down. Their spelling must match "Importe Total " plus a name from movimientos,
    // because an unknown field reads as empty text and raises no error. With receipts of 100,
    // expenses of 30 and nothing else, the balance is 100 - 30 = 70.
    t.Anadir(QStringLiteral("Saldo Actual"), ReglaCombinada(tabla, {{1, QStringLiteral("Importe Total Recibos")},
                                                                  {1, QStringLiteral("Importe Total Ingresos")},
                                                                  {1, QStringLiteral("Importe Total Cobros Notas Venta")},
                                                                  {-1, QStringLiteral("Importe Total Pagos a Proveedores")},
                                                                  {-1, QStringLiteral("Importe Total Pagos a Representantes")},
                                                                  {-1, QStringLiteral("Importe Total Pagos a Empleados")},
                                                                  {-1, QStringLiteral("Importe Total Gastos")},
                                                                  {-1, QStringLiteral("Importe Total Pagos Notas Compra")}}));
    const db::SentenciaSql caja = "M.\"Caja\"";
    using tipos::Movimientos;
    using tipos::Nombre;
    // Each pair holds the ending of the field names and the table that supplies the rows. The
    // order here is the order in which the fields are listed after the balance.
    const std::pair<const char*, QString> movimientos[] = {{"Recibos", Nombre(Movimientos::RecibosClientes)},
                                                           {"Ingresos", QStringLiteral("Ingresos")},
                                                           {"Pagos a Proveedores", Nombre(Movimientos::PagosProveedores)},
                                                           {"Pagos a Representantes", Nombre(Movimientos::PagosRepresentantes)},
                                                           {"Pagos a Empleados", Nombre(Movimientos::PagosEmpleados)},
                                                           {"Gastos", QStringLiteral("Gastos")},
                                                           {"Cobros Notas Venta", Nombre(Movimientos::CobrosNotasVenta)},
                                                           {"Pagos Notas Compra", Nombre(Movimientos::PagosNotasCompra)}};
    // Every pair yields a count and a total, both over the rows whose Caja is the key.
    for (const auto& [nombre, tablaMovimientos] : movimientos) AnadirMovimiento(t, QString::fromUtf8(nombre), tablaMovimientos, caja);
}

}  // namespace campos
