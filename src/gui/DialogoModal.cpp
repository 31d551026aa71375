#include "gui/DialogoModal.h"

#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVariant>

DialogoModal::DialogoModal(QWidget* parent, SiFallaLaCarga siFalla) : QDialog(parent), siFalla_(siFalla) { setModal(true); }

QPushButton* DialogoModal::Boton(const QString& nombre, const QString& texto, const QString& consejo) {
    auto* b = Control<QPushButton>(nombre, texto);
    if (!consejo.isEmpty()) b->setToolTip(consejo);
    return b;
}

QHBoxLayout* DialogoModal::FilaBotones(std::initializer_list<QPushButton*> botones, bool centrada, int separacion) {
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    bool primero = true;
    for (QPushButton* b : botones) {
        if (!primero && separacion >= 0) fila->addSpacing(separacion);
        fila->addWidget(b);
        primero = false;
    }
    if (centrada) fila->addStretch(1);
    return fila;
}

void DialogoModal::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;  // restored from minimised: not a new load
    Activada = false;
    cargado_ = false;
    cargado_ = Proteger([this] {
        CentrarFormulario(this);
        Form_Load();
    });
    // A dialog that waits for the user never shows the hourglass.
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    QTimer::singleShot(0, this, [this, vez = ++vez_] { Activar(vez); });
}

void DialogoModal::Activar(int vez) {
    if (vez != vez_ || !isVisible() || Activada) return;
    if (!cargado_ && siFalla_ == SiFallaLaCarga::Cerrar) {
        reject();
        return;
    }
    Proteger([this] { Form_Activate(); });
    Activada = true;
}

void DialogoModal::hideEvent(QHideEvent* e) {
    if (!e->spontaneous()) Activada = false;  // minimising is not a close
    QDialog::hideEvent(e);
}

void DialogoModal::done(int r) {
    Proteger([this] { Form_Unload(); });
    Eleccion = r == QDialog::Accepted;
    if (!Eleccion)
        for (QString* s : resultados_) s->clear();
    QDialog::done(r);
}

// --- the opener's side ---------------------------------------------------------------

AperturaModal::AperturaModal(const QString& nombre, QWidget* padre) : AperturaModal(CrearVentana(nombre, padre)) {}

AperturaModal::AperturaModal(QWidget* ventana) {
    dialogo_ = qobject_cast<QDialog*>(ventana);
    if (!dialogo_) {
        if (ventana && !ventana->property("Compartida").toBool()) delete ventana;
        return;
    }
    // The opener reads it after it closes: it must outlive its close.
    if (!dialogo_->property("Compartida").toBool()) dialogo_->setAttribute(Qt::WA_DeleteOnClose, false);
}

AperturaModal::~AperturaModal() {
    if (dialogo_ && !dialogo_->property("Compartida").toBool()) delete dialogo_.data();
}

int AperturaModal::Ejecutar() { return dialogo_ ? dialogo_->exec() : QDialog::Rejected; }

bool AperturaModal::Elegido() const { return dialogo_ && dialogo_->property("Eleccion").toBool(); }

QString AperturaModal::Resultado(const char* nombre) const { return dialogo_ ? dialogo_->property(nombre).toString() : QString(); }
