/*
 * Lets a window handle key presses before its controls do, and supplies the Enter and Esc handling
 * and the select-on-focus behaviour for its boxes. Both helpers are event filters created with new
 * and owned by the widget they serve, so they go when it goes.
 */
#include "shell/modTeclasFormulario.h"

#include "core/modRutinasVentanas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Watches the application's keys; owned by the window it serves.
class Vista : public QObject {
public:
    Vista(QWidget* formulario, std::function<bool(QKeyEvent*)> manejador)
        : QObject(formulario), formulario_(formulario), manejador_(std::move(manejador)) {
        qApp->installEventFilter(this);
    }
    ~Vista() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        // The filter sits on the application and sees every object's events; the widget test also
        // makes the cast below valid. A key a control ignores is passed on to its parent, so
        // manejador may see one press more than once.
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        // Keys of another window (a dialog opened from this one) are not ours.
        if (w != formulario_ && !formulario_->isAncestorOf(w)) return false;
        return manejador_(static_cast<QKeyEvent*>(e));
    }

private:
    QWidget* formulario_;
    std::function<bool(QKeyEvent*)> manejador_;
};

class Seleccion : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QPointer<QLineEdit> caja = static_cast<QLineEdit*>(o);
            // The box is the timer's context, so nothing runs if it is destroyed first; if the
            // focus has already moved on, nothing is selected.
            QTimer::singleShot(0, caja, [caja] {
                if (caja && caja->hasFocus()) caja->selectAll();
            });
        }
        return false;
    }
};

}  // namespace

void VistaPreviaTeclado(QWidget* formulario, std::function<bool(QKeyEvent*)> manejador) {
    new Vista(formulario, std::move(manejador));
}

bool IntroEscape(QKeyEvent* tecla) {
    const int k = tecla->key();
    const bool intro = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (!intro && k != Qt::Key_Escape) return false;
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (intro) {
        if (auto* boton = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            boton->click();
            return true;
        }
    }
    TeclaIntroEscape(intro ? 13 : 27);
    return true;
}

void SeleccionarAlEntrar(QLineEdit* caja) { caja->installEventFilter(new Seleccion(caja)); }
