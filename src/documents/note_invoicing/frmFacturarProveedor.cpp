/*
 * Passes the purchase side up to the shared selection window, which supplies all the behaviour.
 */
#include "documents/note_invoicing/frmFacturarProveedor.h"

#include "gui/RegistroVentanas.h"

frmFacturarProveedor::frmFacturarProveedor(QWidget* padre)
    : frmFacturarSeleccion(padre, QStringLiteral("frmFacturarProveedor"), QStringLiteral("Registrar Albaranes de un Proveedor"),
                           tipos::Lado::Compras) {}

void frmFacturarProveedor::Registrar() {
    // Each call of the lambda makes a new window.
    RegistrarVentana(QStringLiteral("frmFacturarProveedor"), [](QWidget* padre) -> QWidget* { return new frmFacturarProveedor(padre); });
}
