#include "gui/DialogoModal.h"

#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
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
    if (!e->spontaneous()) {
        QWidget* foco = QApplication::focusWidget();
        focoPrevio_ = foco && foco != this && !isAncestorOf(foco) ? foco : parentWidget();
    }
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
    if (!isVisible()) DevolverFoco();
}

// Nobody hands the activation back for certain once a dialog closes: after a
// question box closed over it, the desktop may leave no window active.
void DialogoModal::DevolverFoco() {
    QWidget* foco = focoPrevio_;
    focoPrevio_.clear();
    if (!foco || !foco->isVisible()) return;
    QWidget* ventana = foco->window();
    ventana->activateWindow();
    if (foco != ventana && foco->isEnabled()) foco->setFocus(Qt::ActiveWindowFocusReason);
}

// --- the opener's side ---------------------------------------------------------------

// The opener sets the properties through the dialog itself (operator->); a
// name its class does not declare becomes a property of the object's own,
// which Qt announces to the object as it is made.
class AperturaModal::Vigilancia : public QObject {
public:
    QByteArray rechazada;  // the first such name

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::DynamicPropertyChange && rechazada.isEmpty()) {
            const QByteArray nombre = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
            // Qt's own marks ("_q_...") are no opener's.
            if (!nombre.startsWith("_q_") && !PropiedadDeclarada(objeto, nombre.constData())) rechazada = nombre;
        }
        return false;
    }
};

AperturaModal::AperturaModal(const QString& nombre, QWidget* padre) : AperturaModal(CrearVentana(nombre, padre)) {}

AperturaModal::AperturaModal(QWidget* ventana) {
    dialogo_ = qobject_cast<QDialog*>(ventana);
    if (!dialogo_) {
        if (ventana && !ventana->property("Compartida").toBool()) delete ventana;
        return;
    }
    // The opener reads it after it closes: it must outlive its close.
    if (!dialogo_->property("Compartida").toBool()) dialogo_->setAttribute(Qt::WA_DeleteOnClose, false);
    vigilancia_ = std::make_unique<Vigilancia>();
    dialogo_->installEventFilter(vigilancia_.get());
}

AperturaModal::~AperturaModal() {
    if (dialogo_ && !dialogo_->property("Compartida").toBool()) delete dialogo_.data();
}

int AperturaModal::Ejecutar() {
    if (!dialogo_) return QDialog::Rejected;
    // What the dialog does with itself from here on is no opener's setting.
    dialogo_->removeEventFilter(vigilancia_.get());
    if (!vigilancia_->rechazada.isEmpty()) {
        MostrarError(PropiedadNoDeclarada(dialogo_, vigilancia_->rechazada.constData()));
        return QDialog::Rejected;
    }
    return dialogo_->exec();
}

bool AperturaModal::Elegido() const { return dialogo_ && dialogo_->property("Eleccion").toBool(); }

QString AperturaModal::Resultado(const char* nombre) const {
    if (!dialogo_) return QString();
    if (!PropiedadDeclarada(dialogo_, nombre)) {
        MostrarError(PropiedadNoDeclarada(dialogo_, nombre));
        return QString();
    }
    return dialogo_->property(nombre).toString();
}
