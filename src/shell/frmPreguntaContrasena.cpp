#include "shell/frmPreguntaContrasena.h"

#include "gui/RegistroVentanas.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"
#include "gui/modDialogos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

frmPreguntaContrasena::frmPreguntaContrasena(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPreguntaContraseña"));
    setWindowTitle(QStringLiteral("Pregunta Contraseña"));
    setModal(true);
    etiPregunta = new QLabel(this);
    etiPregunta->setObjectName(QStringLiteral("etiPregunta"));
    etiPregunta->setWordWrap(true);
    texRespuesta = new QLineEdit(this);
    texRespuesta->setObjectName(QStringLiteral("texRespuesta"));
    CajaContrasena(texRespuesta);
    texRespuesta->setMaxLength(std::numeric_limits<int>::max());
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    botones->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(etiPregunta);
    lay->addWidget(texRespuesta);
    lay->addLayout(botones);
    setFixedWidth(360);
    setTabOrder(texRespuesta, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);

    SeleccionarAlEntrar(texRespuesta);
    LimpiarEstadoAlPasar(etiPregunta);
    LimpiarEstadoAlPasar(texRespuesta);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptar_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
    // Escape and the close box come here.
    connect(this, &QDialog::rejected, this, [this] { Resultado1.clear(); });
}

frmPreguntaContrasena::~frmPreguntaContrasena() {
    // The typed text does not stay behind in the box's buffer.
    texRespuesta->clear();
}

void frmPreguntaContrasena::Registrar() {
    RegistrarVentana(QStringLiteral("frmPreguntaContraseña"),
                     [](QWidget* padre) -> QWidget* { return new frmPreguntaContrasena(padre); });
}

void frmPreguntaContrasena::limpia_todo() {
    etiPregunta->clear();
    texRespuesta->clear();
}

void frmPreguntaContrasena::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;  // restored from minimised: not a new load
    Form_Load();
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmPreguntaContrasena::Form_Load() {
    cargado_ = false;
    cargado_ = Proteger([this] {
        CentrarFormulario(this);
        limpia_todo();
        etiPregunta->setText(pregunta);
        setWindowTitle(titulo);
        texRespuesta->setText(defecto);
        texRespuesta->setFocus(Qt::OtherFocusReason);
    });
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

void frmPreguntaContrasena::Form_Activate() {
    // A failed load gives the caller no answer.
    if (!cargado_ && isVisible()) reject();
}

void frmPreguntaContrasena::btnAceptar_Click() {
    Resultado1 = texRespuesta->text();
    Eleccion = true;
    accept();
}

void frmPreguntaContrasena::btnCancelar_Click() {
    Resultado1.clear();
    Eleccion = false;
    reject();
}
