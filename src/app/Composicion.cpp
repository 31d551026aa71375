#include "app/Composicion.h"

#include "company/frmCopiaSeguridad.h"
#include "company/frmEmpresas.h"
#include "company/frmSeleccionEmpresa.h"
#include "interchange/frmEnlaceContaplus.h"
#include "interchange/frmImportacionDatos.h"
#include "lookup/frmBuscar.h"
#include "shell/frmPreguntaContrasena.h"
#include "shell/frmContrasenas.h"
#include "shell/frmPreguntaSerieNumero.h"
#include "shell/frmCarpetas.h"
#include "shell/frmOpcionesGenerales.h"
#include "shell/frmCabeceras.h"
#include "shell/frmModoB.h"
#include "shell/frmAnchosyLargos.h"
#include "documents/sales_document/frmDocVentas.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "masters/families/frmFamilias.h"
#include "masters/tax_types/frmTiposImpuestos.h"
#include "reports/frmListados.h"
#include "reports/frmSeleccionObras.h"
#include "reports/frmSeleccionVentas.h"
#include "treasury/frmTesoreria.h"
#include "utilities/frmAnotaciones.h"
#include "utilities/frmCambioCuenta.h"
#include "utilities/frmEmisionRecibos.h"
#include "utilities/frmTelefonos.h"
#include "utilities/frmUtiAgenda.h"
#include "utilities/frmUtiCalculadora.h"
#include "utilities/frmUtiSMS.h"

void RegistrarVentanas() {
    frmSeleccionEmpresa::Registrar();
    frmCopiaSeguridad::Registrar();
    frmEmpresas::Registrar();
    frmBuscar::Registrar();
    frmPreguntaContrasena::Registrar();
    frmContrasenas::Registrar();
    frmPreguntaSerieNumero::Registrar();
    frmCarpetas::Registrar();
    frmOpcionesGenerales::Registrar();
    frmCabeceras::Registrar();
    frmModoB::Registrar();
    frmAnchosyLargos::Registrar();
    frmFamilias::Registrar();
    frmTiposImpuestos::Registrar();
    frmDocVentas::Registrar();
    frmFacVentas::Registrar();
    frmListados::Registrar();
    frmSeleccionVentas::Registrar();
    frmSeleccionObras::Registrar();
    frmAnotaciones::Registrar();
    frmUtiSMS::Registrar();
    frmUtiAgenda::Registrar();
    frmTelefonos::Registrar();
    frmUtiCalculadora::Registrar();
    frmEnlaceContaplus::Registrar();
    frmImportacionDatos::Registrar();
    frmEmisionRecibos::Registrar();
    frmCambioCuenta::Registrar();
    frmTesoreria::Registrar();
}
