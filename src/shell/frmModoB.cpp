#include "shell/frmModoB.h"
#include "gui/modArranque.h"

#include "core/Opciones.h"
#include "gui/RegistroVentanas.h"
#include "core/modInicio.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmModoB::frmModoB(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmModoB"));
    setWindowTitle(QStringLiteral("Documentos serie B"));
    setModal(true);
    chkModoB = new QCheckBox(QStringLiteral("Activar Documentos serie &B"), this);
    chkModoB->setObjectName(QStringLiteral("chkModoB"));
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(chkModoB);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(btnAceptar);
    pie->addStretch(1);
    lay->addLayout(pie);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

frmModoB* frmModoB::Compartida() {
    return InstanciaCompartida<frmModoB>([] { return new frmModoB(gFormPrincipal); });
}

void frmModoB::Registrar() {
    RegistrarVentana(QStringLiteral("frmModoB"), [](QWidget*) -> QWidget* { return Compartida(); });
}

void frmModoB::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Proteger([this] { Form_Load(); });
}

void frmModoB::Form_Load() {
    CentrarFormulario(this);
    // The box shows the mode in force, so that closing it untouched leaves
    // that mode as it is.
    alAbrir_ = gModoB;
    chkModoB->setChecked(gModoB);
    chkModoB->setFocus();
}

void frmModoB::done(int r) {
    // The accept button and the close box save alike.
    Proteger([this] { Form_Unload(); });
    QDialog::done(r);
}

void frmModoB::Form_Unload() {
    const bool activar = chkModoB->isChecked();
    if (activar == alAbrir_ && activar == gModoB) return;
    GuardarOpcion(QStringLiteral("ModoB"), activar ? QStringLiteral("Si") : QStringLiteral("No"));
    gModoB = activar;
    AplicarModoB();
}
