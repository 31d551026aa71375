/*
 * Makes the program's windows available by calling the static Registrar of each window class
 * included here. Main calls the function once, after the message boxes and printers are set and
 * before Arrancar shows anything, so the registrations are done by the time the splash and the
 * main window run. Those two, frmInicio and frmBrevantilo, are not in the list: Arrancar builds
 * them directly. A new window that others reach through its registration needs both its include
 * and its call here.
 */
#include "app/Composicion.h"

#include "company/frmCopiaSeguridad.h"
#include "company/frmEmpresas.h"
#include "company/frmSeleccionEmpresa.h"
#include "interchange/frmEnlaceContaplus.h"
#include "interchange/frmImportacionDatos.h"
#include "interchange/frmImportacionDocumentos.h"
#include "lookup/frmBuscar.h"
#include "lookup/frmModificar.h"
#include "shell/frmPreguntaContrasena.h"
#include "shell/frmContrasenas.h"
#include "shell/frmPreguntaSerieNumero.h"
#include "shell/frmCarpetas.h"
#include "shell/frmOpcionesGenerales.h"
#include "shell/frmCabeceras.h"
#include "shell/frmModoB.h"
#include "shell/frmAnchosyLargos.h"
#include "documents/purchase_document/frmDocCompras.h"
#include "documents/sales_document/frmDocVentas.h"
#include "documents/purchase_invoice/frmFacCompras.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "documents/note_invoicing/frmFacturarCliente.h"
#include "documents/note_invoicing/frmFacturarProveedor.h"
#include "documents/note_invoicing/frmFacturarTodo.h"
#include "documents/line_composition/frmCompuestosDocumentos.h"
#include "masters/articles/frmArticulos.h"
#include "masters/articles/frmArticulosCompuestos.h"
#include "masters/bic/frmBic.h"
#include "masters/cash_boxes/frmCajas.h"
#include "masters/clients/frmClientes.h"
#include "masters/agents/frmRepresentantes.h"
#include "masters/suppliers/frmProveedores.h"
#include "masters/employees/frmEmpleados.h"
#include "masters/works/frmObras.h"
#include "masters/work_reports/frmPartesTrabajo.h"
#include "masters/work_types/frmTiposTrabajos.h"
#include "masters/families/frmFamilias.h"
#include "printing/design/frmFormatosImpresion.h"
#include "printing/frmImprimirDocumentos.h"
#include "masters/discount_table/frmTablaDescuentos.h"
#include "masters/discount_table/frmTarifaDescuento.h"
#include "masters/stock_prices/frmArticulosMantenimiento.h"
#include "masters/offers/frmOfertas.h"
#include "masters/payment_methods/frmFormasPago.h"
#include "masters/zones/frmZonas.h"
#include "masters/tax_types/frmTiposImpuestos.h"
#include "reports/frmEtiquetas.h"
#include "reports/frmEtiquetasArticulos.h"
#include "reports/frmListados.h"
#include "reports/frmSeleccionObras.h"
#include "reports/frmOpcionesEtiquetas.h"
#include "reports/frmSeleccionVentas.h"
#include "treasury/frmTesoreria.h"
#include "utilities/frmAnotaciones.h"
#include "utilities/frmCambioCuenta.h"
#include "utilities/frmEmisionRecibos.h"
#include "utilities/frmTelefonos.h"
#include "utilities/frmUtiAgenda.h"
#include "utilities/frmUtiCalculadora.h"
#include "utilities/frmUtiSMS.h"

// Runs the calls one after another with no handler of its own: an exception from one of them
// leaves the later windows unregistered and reaches the catch in Main, which restores the pointer,
// shows the error and ends the program with code 1. Nothing here undoes the calls already made. A
// call needs only the class, not a window object, since Registrar is a static member.
void RegistrarVentanas() {
    // Naming the class in a call makes the linker bring in its code even from a static library,
    // which a self-registering global in a file nobody refers to would not guarantee.
    frmSeleccionEmpresa::Registrar();
    frmCopiaSeguridad::Registrar();
    frmEmpresas::Registrar();
    frmBuscar::Registrar();
    frmModificar::Registrar();
    frmPreguntaContrasena::Registrar();
    frmContrasenas::Registrar();
    frmPreguntaSerieNumero::Registrar();
    frmCarpetas::Registrar();
    frmOpcionesGenerales::Registrar();
    frmCabeceras::Registrar();
    frmModoB::Registrar();
    frmAnchosyLargos::Registrar();
    frmClientes::Registrar();
    frmProveedores::Registrar();
    frmFamilias::Registrar();
    frmArticulos::Registrar();
    frmArticulosCompuestos::Registrar();
    frmCompuestosDocumentos::Registrar();
    frmTiposImpuestos::Registrar();
    frmFormatosImpresion::Registrar();
    frmImprimirDocumentos::Registrar();
    frmOfertas::Registrar();
    frmTablaDescuentos::Registrar();
    frmTarifaDescuento::Registrar();
    frmArticulosMantenimiento::Registrar();
    frmCajas::Registrar();
    frmEmpleados::Registrar();
    frmRepresentantes::Registrar();
    frmObras::Registrar();
    frmPartesTrabajo::Registrar();
    frmTiposTrabajos::Registrar();
    frmDocVentas::Registrar();
    frmDocCompras::Registrar();
    frmFacVentas::Registrar();
    frmFacCompras::Registrar();
    frmFacturarTodo::Registrar();
    frmFacturarCliente::Registrar();
    frmFacturarProveedor::Registrar();
    frmListados::Registrar();
    frmSeleccionVentas::Registrar();
    frmSeleccionObras::Registrar();
    frmEtiquetas::Registrar();
    frmEtiquetasArticulos::Registrar();
    frmOpcionesEtiquetas::Registrar();
    frmAnotaciones::Registrar();
    frmUtiSMS::Registrar();
    frmUtiAgenda::Registrar();
    frmTelefonos::Registrar();
    frmUtiCalculadora::Registrar();
    frmEnlaceContaplus::Registrar();
    frmImportacionDatos::Registrar();
    frmImportacionDocumentos::Registrar();
    frmEmisionRecibos::Registrar();
    frmCambioCuenta::Registrar();
    frmTesoreria::Registrar();
    frmFormasPago::Registrar();
    frmZonas::Registrar();
    // A line missing from this list still compiles and links, so the build gives no sign that a
    // window was left out.
    frmBic::Registrar();
}
