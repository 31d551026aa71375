/*
 * Gives a prompt dialog its Enter and Esc handling through one event filter, installed on the
 * dialog and on its child widgets. The filter swallows both keys at the shortcut stage and again
 * at the press, and acts only on the press. The dialog owns the filter; the two buttons are held
 * through guarded pointers, since either may be missing or destroyed first.
 */
#include "platform/ui/PreguntaQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {

class TeclasDePregunta : public QObject {
public:
    TeclasDePregunta(QDialog* dialogo, QAbstractButton* aceptar, QAbstractButton* cancelar)
        : QObject(dialogo), dialogo_(dialogo), aceptar_(aceptar), cancelar_(cancelar) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad's Enter carries KeypadModifier, so that flag is masked out; with Shift, Ctrl
        // or Alt held the key goes on to the control.
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!intro && k->key() != Qt::Key_Escape) return false;
        // No shortcut takes them first, and no control sees them.
        e->accept();
        // One stroke can arrive as ShortcutOverride and then as KeyPress; acting on both would run
        // the step twice.
        if (e->type() == QEvent::KeyPress) {
            if (intro) Intro();
            else Escape();
        }
        return true;
    }

private:
    QWidget* Foco() const {
        QWidget* w = QApplication::focusWidget();
        return w && (w == dialogo_ || dialogo_->isAncestorOf(w)) ? w : nullptr;
    }

    // The control Tab would go to from w; nullptr when none but w.
    QWidget* Siguiente(QWidget* w) const {
        // The focus chain is a ring, so the walk ends on coming back to w.
        for (QWidget* s = w->nextInFocusChain(); s && s != w; s = s->nextInFocusChain())
            if ((s->focusPolicy() & Qt::TabFocus) && s->isEnabled() && s->isVisibleTo(dialogo_) && dialogo_->isAncestorOf(s)) return s;
        return nullptr;
    }

    void Intro() {
        QWidget* foco = Foco();
        if (!foco) return;
        if (auto* boton = qobject_cast<QPushButton*>(foco)) {
            boton->click();
            return;
        }
        QWidget* siguiente = Siguiente(foco);
        if (siguiente && !qobject_cast<QPushButton*>(siguiente)) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(foco, &tab);
            return;
        }
        if (!aceptar_) return;
        // The last box: its leave rule runs first, and may keep the focus.
        const QPointer<QDialog> dialogo(dialogo_);
        // Moving the focus runs handlers that may delete the dialog, and this filter with it; the
        // local guarded copies can still be tested afterwards.
        const QPointer<QAbstractButton> aceptar(aceptar_);
        aceptar->setFocus(Qt::TabFocusReason);
        if (dialogo && aceptar && dialogo->isVisible() && dialogo->focusWidget() == aceptar) aceptar->click();
    }

    void Escape() {
        if (cancelar_) cancelar_->click();
        else dialogo_->reject();
    }

    QDialog* dialogo_;
    QPointer<QAbstractButton> aceptar_, cancelar_;
};

}  // namespace

void TeclasPregunta(QDialog* dialogo, QAbstractButton* aceptar, QAbstractButton* cancelar) {
    auto* filtro = new TeclasDePregunta(dialogo, aceptar, cancelar);
    dialogo->installEventFilter(filtro);
    for (QWidget* w : dialogo->findChildren<QWidget*>()) w->installEventFilter(filtro);
}

}  // namespace ui
