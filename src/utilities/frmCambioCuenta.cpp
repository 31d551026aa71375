/*
 * Takes a new bank account for one client receipt and stores it in that receipt's row. The opener
 * sets Recibo and may fill the boxes before running the dialog. btnAceptar_Click pads the figures,
 * lets CalculaDC settle the check digits and then, in one transaction, checks that the receipt is
 * free, works out the IBAN prefix and updates the row. The dialog is accepted only after that
 * write has succeeded.
 */
#include "utilities/frmCambioCuenta.h"

#include "banking/iban.h"
#include "banking/remesa.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A number box's text with leading zeros to its width; an empty one stays empty.
QString ConCeros(const QString& texto, int ancho) {
    // "49" to a width of 4 gives "0049"; a text already longer than the width is not cut.
    return texto.isEmpty() ? texto : texto.rightJustified(ancho, QLatin1Char('0'));
}

}  // namespace

frmCambioCuenta::frmCambioCuenta(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmCambioCuenta"));
    setWindowTitle(QStringLiteral("Cambio de número de cuenta"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* marco = Control<QGroupBox>(QStringLiteral("frmDatosBancariosFila"), QStringLiteral("&Datos Bancarios"));
    auto* rejilla = new QGridLayout(marco);
    struct Caja {
        QLineEdit** caja;
        const char* nombre;
        const char* etiqueta;
        int ancho;
    };
    // Each entry holds the address of a member pointer, so the loop both creates the box and
    // stores it in the class. The object names matter outside too: frmEmisionRecibos finds the
    // boxes by them.
    const Caja cajas[] = {{&txtEntidadFila, "txtEntidadFila", "Entidad", 4},
                          {&txtSucursalFila, "txtSucursalFila", "Sucursal", 4},
                          {&txtDCFila, "txtDCFila", "DC", 2},
                          {&txtCuentaFila, "txtCuentaFila", "Cuenta", 10}};
    int columna = 0;
    for (const Caja& c : cajas) {
        auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), marco);
        etiqueta->setObjectName(QStringLiteral("Label1_%1").arg(columna));
        *c.caja = new QLineEdit(QString(c.ancho, QLatin1Char('0')), marco);
        (*c.caja)->setObjectName(QString::fromLatin1(c.nombre));
        FiltroEntero(*c.caja);
        LimitarLongitud(*c.caja, c.ancho);
        (*c.caja)->setMinimumWidth((*c.caja)->fontMetrics().horizontalAdvance(QString(c.ancho + 2, QLatin1Char('0'))));
        rejilla->addWidget(etiqueta, 0, columna);
        rejilla->addWidget(*c.caja, 1, columna);
        ++columna;
    }
    auto* aceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"));
    auto* cancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    // Push buttons in a QDialog are auto-default. Turning that off keeps the dialog from pressing
    // one of them when Enter is typed in a box.
    aceptar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, &frmCambioCuenta::btnAceptar_Click);
    connect(cancelar, &QPushButton::clicked, this, &frmCambioCuenta::btnCancelar_Click);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(FilaBotones({aceptar, cancelar}));
    // Holds the dialog to its layout's size on any platform, whereas the fixed-size flag set above
    // is a hint for Windows only.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

void frmCambioCuenta::Registrar() { RegistrarNuevo<frmCambioCuenta>(QStringLiteral("frmCambioCuenta")); }

void frmCambioCuenta::btnAceptar_Click() {
    const QString entidad = ConCeros(txtEntidadFila->text(), 4);
    const QString sucursal = ConCeros(txtSucursalFila->text(), 4);
    const QString cuenta = ConCeros(txtCuentaFila->text(), 10);
    // The box itself is passed, and its text is read again below, so the digits stored are those
    // it holds after this check. Nothing is written when the check fails.
    if (!CalculaDC(txtDCFila, entidad + sucursal, cuenta)) return;
    const bool guardado = Proteger([&] {
        db::BaseDatos& bd = BaseDatosCompartida();
        const db::Valor clave(Recibo);
        // The write lock first: a receipt another program's remittance holds
        // keeps its account until that remittance ends.
        db::TransaccionEspacio t(bd);
        // No result is looked at, so a refusal has to leave as an exception, which skips the
        // update and the commit. Being inside the transaction, the check and the update act on the
        // same state.
        ComprobarReciboLibre(bd, Recibo, QStringLiteral("cambiar"));
        // The IBAN prefix follows the account: the country stays, the check digits are worked out again.
        const QString anterior = bd.Scalar("SELECT \"IBAN\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = ?", {clave}).Texto();
        // A stored "FR76" keeps FR; an empty prefix or a single character falls back on ES.
        const QString pais = anterior.size() >= 2 ? anterior.left(2) : QStringLiteral("ES");
        const QString iban = CalculaIBAN(entidad + sucursal + txtDCFila->text() + cuenta, pais);
        bd.Execute(
            "UPDATE \"Recibos de Clientes\" SET \"Entidad\" = ?, \"Sucursal\" = ?, \"DC\" = ?, "
            "\"Cuenta\" = ?, \"IBAN\" = ? WHERE \"Numero Recibo\" = ?",
            {db::Valor(entidad), db::Valor(sucursal), db::Valor(txtDCFila->text()), db::Valor(cuenta), db::Valor(iban), clave});
        t.Confirmar();
    });
    // A failed write is reported and the dialog stays with what was typed.
    if (guardado) accept();
}

void frmCambioCuenta::btnCancelar_Click() { reject(); }
