// Calculated fields of a cash box: the money booked to it through the Caja of
// receipts, payments, income and expenses, counted and totalled by kind, and
// its balance. The box's own record holds no figure.

#include "calc/CamposCalculados.h"
#include "platform/db/Definiciones.h"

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
    // Receipts and payments count once paid; income and expenses have no state.
    struct Movimiento {
        const char* nombre;
        const char* tabla;
        bool soloPagados;
    };
    for (const Movimiento& m : {Movimiento{"Recibos", "Recibos de Clientes", true},
                                Movimiento{"Ingresos", "Ingresos", false},
                                Movimiento{"Pagos a Proveedores", "Pagos a Proveedores", true},
                                Movimiento{"Pagos a Representantes", "Pagos a Representantes", true},
                                Movimiento{"Pagos a Empleados", "Pagos a Empleados", true},
                                Movimiento{"Gastos", "Gastos", false},
                                Movimiento{"Cobros Notas Venta", "Cobros de Notas de Venta", true},
                                Movimiento{"Pagos Notas Compra", "Pagos de Notas de Compra", true}}) {
        const Vinculo filas{db::Q(QString::fromUtf8(m.tabla)) + QStringLiteral(" AS M"), QStringLiteral("M.\"Caja\""),
                            m.soloPagados ? QStringLiteral(" AND M.\"Estado\" = 'Pagado'") : QString()};
        const QString nombre = QString::fromUtf8(m.nombre);
        t.Anadir(QStringLiteral("Nº Total ") + nombre, ReglaContar(filas));
        t.Anadir(QStringLiteral("Importe Total ") + nombre, ReglaImportesRegistros(filas));
    }
}

}  // namespace campos
