/*
 * Sets up the sales-side selection window and decides how its notes become invoices: the check box
 * is read when Crear runs, choosing between the inherited creation and one invoice per article.
 */
#include "documents/note_invoicing/frmFacturarCliente.h"

#include "gui/RegistroVentanas.h"

#include <QCheckBox>
#include <QVBoxLayout>

frmFacturarCliente::frmFacturarCliente(QWidget* padre)
    : frmFacturarSeleccion(padre, QStringLiteral("frmFacturarCliente"), QStringLiteral("Facturar un cliente"), tipos::Lado::Ventas) {
    escapeSoloEnSerie_ = true;
    obraConCliente_ = true;
    chkArticulo = new QCheckBox(QString::fromUtf8("&Hacer una Factura por cada Artículo"), this);
    chkArticulo->setObjectName(QStringLiteral("chkArticulo"));
    Columna()->addWidget(chkArticulo);
}

void frmFacturarCliente::Registrar() {
    RegistrarVentana(QStringLiteral("frmFacturarCliente"), [](QWidget* padre) -> QWidget* { return new frmFacturarCliente(padre); });
}

// --- the command -----------------------------------------------------------------------

FacturasCreadas frmFacturarCliente::Crear(const DatosFactura& d) {
    // The base class must be named here: an unqualified Crear(d) would call this override again
    // without end.
    if (!chkArticulo->isChecked()) return frmFacturarAlbaranes::Crear(d);
    return CrearFacturasArticulo(d);
}
