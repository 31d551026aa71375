/*
 * Shows one question with a password box and hands the typed text back. The caller sets the
 * question, title and default before the dialog loads, Form_Load copies them into the controls,
 * and btnAceptar_Click puts the answer into Resultado1 and ends the dialog. Cancelling goes
 * through reject, with no answer taken from the box.
 */
#include "shell/frmPreguntaContrasena.h"

#include "gui/modDialogos.h"
#include "platform/ui/PreguntaQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

frmPreguntaContrasena::frmPreguntaContrasena(QWidget* parent) : DialogoModal(parent, SiFallaLaCarga::Cerrar) {
    setObjectName(QStringLiteral("frmPreguntaContraseña"));
    setWindowTitle(QStringLiteral("Pregunta Contraseña"));
    etiPregunta = Control<QLabel>(QStringLiteral("etiPregunta"));
    etiPregunta->setWordWrap(true);
    texRespuesta = Control<QLineEdit>(QStringLiteral("texRespuesta"));
    // The question above it changes with the caller; the box is always the password's.
    texRespuesta->setAccessibleName(QStringLiteral("Contraseña"));
    CajaContrasena(texRespuesta);
    // QLineEdit by itself cuts its text at 32767 characters. Set after CajaContrasena, so that
    // this limit is the one that holds.
    texRespuesta->setMaxLength(std::numeric_limits<int>::max());
    btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"));
    btnAceptar->setDefault(true);
    btnCancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(etiPregunta);
    lay->addWidget(texRespuesta);
    lay->addLayout(FilaBotones({btnAceptar, btnCancelar}));
    setFixedWidth(360);
    setTabOrder(texRespuesta, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);

    SeleccionarAlEntrar(texRespuesta);
    LimpiarEstadoAlPasar(etiPregunta);
    LimpiarEstadoAlPasar(texRespuesta);
    Resultados({&Resultado1});
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptar_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasPregunta(this, btnAceptar, btnCancelar);
}

frmPreguntaContrasena::~frmPreguntaContrasena() {
    // The typed text does not stay behind in the box's buffer.
    texRespuesta->clear();
}

void frmPreguntaContrasena::Registrar() { RegistrarNuevo<frmPreguntaContrasena>(QStringLiteral("frmPreguntaContraseña")); }

void frmPreguntaContrasena::limpia_todo() {
    etiPregunta->clear();
    texRespuesta->clear();
}

// Clears first, then copies what the caller has set, so the fields must be filled before the load;
// a later change to them does not reach the controls.
void frmPreguntaContrasena::Form_Load() {
    limpia_todo();
    etiPregunta->setText(pregunta);
    setWindowTitle(titulo);
    texRespuesta->setText(defecto);
    texRespuesta->setFocus(Qt::OtherFocusReason);
}

void frmPreguntaContrasena::btnAceptar_Click() {
    // Stored before accept(), which ends the dialog and lets the caller go on to read it. The text
    // is taken exactly as typed, with spaces and even when empty.
    Resultado1 = texRespuesta->text();
    accept();
}
