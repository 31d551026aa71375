/*
 * Edits five on/off settings through a column of check boxes. Form_Load ticks the boxes from the
 * stored options and Form_Unload writes all five back; the button itself saves nothing and only
 * closes the dialog. Captions, boxes and keys are tied together by index alone, so the caption
 * list and Claves() must keep the same order.
 */
#include "shell/frmCabeceras.h"

#include "core/Opciones.h"
#include "gui/modDialogos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmCabeceras::frmCabeceras(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmCabeceras"));
    setWindowTitle(QStringLiteral("Datos de Cabecera de Listados"));
    const char* const textos[] = {"Razón Social.", "Domicilio.", "Código Postal, Población y Provincia.", "Teléfono y Fax.",
                                  "NIF/CIF."};
    auto* lay = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        chkCabecera[static_cast<std::size_t>(i)] = Control<QCheckBox>(QStringLiteral("chkCabecera_%1").arg(i), QString::fromUtf8(textos[i]));
        lay->addWidget(chkCabecera[static_cast<std::size_t>(i)]);
    }
    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"),
                       QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    lay->addLayout(FilaBotones({btnAceptar}));
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    VistaPreviaTeclado(this, [](QKeyEvent* k) { return IntroEscape(k); });
}

const std::array<QString, 5>& frmCabeceras::Claves() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::array<QString, 5> claves = {QStringLiteral("RazonSocialCabeceraEmpresa"), QStringLiteral("DomicilioCabeceraEmpresa"),
                                                  QStringLiteral("PoblacionCabeceraEmpresa"), QStringLiteral("TelefonoCabeceraEmpresa"),
                                                  QStringLiteral("NIFCabeceraEmpresa")};
    return claves;
}

void frmCabeceras::Registrar() { RegistrarCompartida(QStringLiteral("frmCabeceras")); }

void frmCabeceras::Form_Load() {
    // Any stored text counts as ticked, not just "Si"; only an empty option leaves the box clear.
    for (std::size_t i = 0; i < 5; ++i) chkCabecera[i]->setChecked(!LeerOpcion(Claves()[i]).isEmpty());
    chkCabecera[0]->setFocus();
}

void frmCabeceras::Form_Unload() {
    // An unticked box is stored as an empty string, because Form_Load would read a "No" as ticked.
    for (std::size_t i = 0; i < 5; ++i) GuardarOpcion(Claves()[i], chkCabecera[i]->isChecked() ? QStringLiteral("Si") : QString());
}
