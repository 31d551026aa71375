#include "shell/frmCabeceras.h"

#include "core/Opciones.h"
#include "gui/RegistroVentanas.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "gui/modDialogos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmCabeceras::frmCabeceras(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCabeceras"));
    setWindowTitle(QStringLiteral("Datos de Cabecera de Listados"));
    setModal(true);
    const char* const textos[] = {"Razón Social.", "Domicilio.", "Código Postal, Población y Provincia.", "Teléfono y Fax.",
                                  "NIF/CIF."};
    auto* lay = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(textos[i]), this);
        c->setObjectName(QStringLiteral("chkCabecera_%1").arg(i));
        chkCabecera[static_cast<std::size_t>(i)] = c;
        lay->addWidget(c);
    }
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(btnAceptar);
    pie->addStretch(1);
    lay->addLayout(pie);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    VistaPreviaTeclado(this, [](QKeyEvent* k) { return IntroEscape(k); });
}

const std::array<QString, 5>& frmCabeceras::Claves() {
    static const std::array<QString, 5> claves = {QStringLiteral("RazonSocialCabeceraEmpresa"), QStringLiteral("DomicilioCabeceraEmpresa"),
                                                  QStringLiteral("PoblacionCabeceraEmpresa"), QStringLiteral("TelefonoCabeceraEmpresa"),
                                                  QStringLiteral("NIFCabeceraEmpresa")};
    return claves;
}

frmCabeceras* frmCabeceras::Compartida() {
    return InstanciaCompartida<frmCabeceras>([] { return new frmCabeceras(gFormPrincipal); });
}

void frmCabeceras::Registrar() {
    RegistrarVentana(QStringLiteral("frmCabeceras"), [](QWidget*) -> QWidget* { return Compartida(); });
}

void frmCabeceras::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Proteger([this] { Form_Load(); });
}

void frmCabeceras::Form_Load() {
    CentrarFormulario(this);
    for (std::size_t i = 0; i < 5; ++i) chkCabecera[i]->setChecked(!LeerOpcion(Claves()[i]).isEmpty());
    chkCabecera[0]->setFocus();
}

void frmCabeceras::done(int r) {
    // The accept button and the close box save alike.
    Proteger([this] { Form_Unload(); });
    QDialog::done(r);
}

void frmCabeceras::Form_Unload() {
    for (std::size_t i = 0; i < 5; ++i) GuardarOpcion(Claves()[i], chkCabecera[i]->isChecked() ? QStringLiteral("Si") : QString());
}
