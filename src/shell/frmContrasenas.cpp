/*
 * Edits four access passwords, one row per level, where row n owns boxes 2n and 2n+1. Form_Load
 * ticks the rows that have a stored password, and chkContrasena_Click enables or empties a row to
 * match its tick. Pairs are compared when a confirmation box is left and again on accepting, and
 * Guardar runs only after all four agree. Vaciar clears the typed text on unload and on
 * destruction.
 */
#include "shell/frmContrasenas.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "gui/modAccesos.h"
#include "gui/modDialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The position is the level number, the same one passed to accesos::ClaveContrasena, so reordering
// the captions would attach them to the wrong passwords.
const char* const kRotulos[4] = {
    "Establecer contraseña para acceso a Estadísticas, Acumulados y Documentos.",
    "Establecer contraseña para acceso a Listados de Tesorería.",
    "Establecer contraseña para acceso a Informes y Modificaciones.",
    "Establecer contraseña para acceso a esta ventana.",
};

// The most characters a box takes; longer pasted text is cut to this length in both boxes alike.
constexpr int kLongitud = 10;

}  // namespace

frmContrasenas::frmContrasenas(QWidget* parent) : DialogoModal(parent) {
    setObjectName(QStringLiteral("frmContraseñas"));
    setWindowTitle(QStringLiteral("Accesos y Contraseñas"));
    auto* lay = new QVBoxLayout(this);
    for (int n = 0; n < 4; ++n) {
        auto* chk = Control<QCheckBox>(QStringLiteral("chkContraseña_%1").arg(n), QString::fromUtf8(kRotulos[n]));
        chkContrasena[n] = chk;
        lay->addWidget(chk);
        auto* fila = new QGridLayout;
        fila->setContentsMargins(20, 0, 0, 8);
        for (int k = 0; k < 2; ++k) {
            // Level 2, for instance, gets boxes 4 and 5, laid out on one line as label, box,
            // label, box.
            const int i = 2 * n + k;
            auto* eti = Control<QLabel>(QStringLiteral("etiCampo_%1").arg(i),
                                        k == 0 ? QStringLiteral("Contraseña:") : QStringLiteral("Confirmar Contraseña:"));
            auto* caja = Control<QLineEdit>(QStringLiteral("bdCampo_%1").arg(i));
            CajaContrasena(caja);
            caja->setMaxLength(kLongitud);
            eti->setBuddy(caja);
            etiCampo[i] = eti;
            bdCampo[i] = caja;
            fila->addWidget(eti, 0, 2 * k);
            fila->addWidget(caja, 0, 2 * k + 1);
        }
        lay->addLayout(fila);
        // The signal is clicked, not toggled, so setChecked in code does not fire it. The level is
        // captured by value because the loop variable is gone when the slot runs.
        connect(chk, &QCheckBox::clicked, this, [this, n] { Proteger([&] { chkContrasena_Click(n); }); });
        // Only the confirmation box is watched: on leaving the first box the pair is still
        // naturally unequal.
        AlSalirDelCampo(bdCampo[2 * n + 1], [this, n] { Proteger([&] { ComprobarConfirmacion(n); }); });
    }
    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"),
                       QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    // Dialog buttons are auto-default in Qt, so Enter in a password box would otherwise press this
    // one.
    btnAceptar->setAutoDefault(false);
    lay->addLayout(FilaBotones({btnAceptar}));
    connect(btnAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { btnAceptar_Click(); }); });
    TeclasIntroEscape(this);
}

// The boxes are still alive here, as Qt deletes child widgets later, in the base destructor.
frmContrasenas::~frmContrasenas() { Vaciar(); }

void frmContrasenas::Registrar() { RegistrarNuevo<frmContrasenas>(QStringLiteral("frmContraseñas")); }

void frmContrasenas::Form_Load() {
    for (int n = 0; n < 4; ++n) {
        // A stored password is never shown: a protected row starts ticked and empty.
        chkContrasena[n]->setChecked(!LeerOpcion(accesos::ClaveContrasena(n)).isEmpty());
        // Called by hand because setting the tick in code sends no click; it brings the boxes'
        // enabled state into line.
        chkContrasena_Click(n);
    }
    chkContrasena[0]->setFocus(Qt::OtherFocusReason);
}

void frmContrasenas::chkContrasena_Click(int nivel) {
    const bool marcada = chkContrasena[nivel]->isChecked();
    for (int i = 2 * nivel; i <= 2 * nivel + 1; ++i) {
        etiCampo[i]->setEnabled(marcada);
        bdCampo[i]->setEnabled(marcada);
        // Emptying both boxes also makes an unticked row pass the comparison on accepting.
        if (!marcada) bdCampo[i]->clear();
    }
}

void frmContrasenas::AvisarDistintas(int nivel) {
    Mensaje(QStringLiteral("La contraseña con coincide. Vuelva a introducirlas."), ui::Botones::Aceptar, ui::Icono::Informacion,
            windowTitle());
    bdCampo[2 * nivel]->clear();
    bdCampo[2 * nivel + 1]->clear();
    bdCampo[2 * nivel]->setFocus(Qt::OtherFocusReason);
}

// A hidden dialog is not checked either, so losing focus as it closes brings up no message.
void frmContrasenas::ComprobarConfirmacion(int nivel) {
    // On the way to "Aceptar" the button's own check reports it, once.
    if (!isVisible() || QApplication::focusWidget() == btnAceptar) return;
    if (bdCampo[2 * nivel]->text() != bdCampo[2 * nivel + 1]->text()) AvisarDistintas(nivel);
}

// All pairs are compared before anything is written, so a mismatch in the last row leaves the
// first three unsaved too.
void frmContrasenas::btnAceptar_Click() {
    for (int n = 0; n < 4; ++n) {
        if (bdCampo[2 * n]->text() != bdCampo[2 * n + 1]->text()) {
            AvisarDistintas(n);
            return;
        }
    }
    Guardar();
    accept();
}

// An unticked row stores an empty password and a ticked one stores what was typed. A ticked row
// left blank with nothing stored writes nothing, so it comes back unticked next time.
void frmContrasenas::Guardar() {
    for (int n = 0; n < 4; ++n) {
        const QString tecleada = bdCampo[2 * n]->text();
        if (!chkContrasena[n]->isChecked()) {
            GuardarContrasena(n, QString());
        } else if (!tecleada.isEmpty()) {
            GuardarContrasena(n, tecleada);
        } else {
            // Left untouched: the stored value stays, hashed now if it was an older clear one.
            const QString guardada = LeerOpcion(accesos::ClaveContrasena(n));
            if (!guardada.isEmpty() && !accesos::EsFormaGuardada(guardada)) GuardarContrasena(n, guardada);
        }
    }
}

void frmContrasenas::Vaciar() {
    for (QLineEdit* caja : bdCampo)
        if (caja) caja->clear();
}
