/*
 * Switches serie B documents on or off with a single check box. Form_Load copies gModoB into the
 * box, and the button only closes the dialog; Form_Unload does the saving and applying.
 */
#include "shell/frmModoB.h"
#include "gui/modArranque.h"

#include "core/Opciones.h"
#include "core/modInicio.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmModoB::frmModoB(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmModoB"));
    setWindowTitle(QStringLiteral("Documentos serie B"));
    chkModoB = Control<QCheckBox>(QStringLiteral("chkModoB"), QStringLiteral("Activar Documentos serie &B"));
    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"),
                       QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(chkModoB);
    lay->addLayout(FilaBotones({btnAceptar}));
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void frmModoB::Registrar() { RegistrarCompartida(QStringLiteral("frmModoB")); }

void frmModoB::Form_Load() {
    // The box shows the mode in force, so that closing it untouched leaves
    // that mode as it is.
    alAbrir_ = gModoB;
    chkModoB->setChecked(gModoB);
    chkModoB->setFocus();
}

void frmModoB::Form_Unload() {
    const bool activar = chkModoB->isChecked();
    // Skips the work only if the box is as it was on opening and also agrees with gModoB now. If
    // the mode changed meanwhile, the box's value is written.
    if (activar == alAbrir_ && activar == gModoB) return;
    GuardarOpcion(QStringLiteral("ModoB"), activar ? QStringLiteral("Si") : QStringLiteral("No"));
    // Set before AplicarModoB, which is handed no value of its own.
    gModoB = activar;
    AplicarModoB();
}
