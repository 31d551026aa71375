#pragma once
// Drives the real modal dialogs of a test: each dialog of class T that shows
// and is activated gets the next queued action (typing, keys, clicks), as a user would. A
// dialog that finds no action left is counted as unexpected and cancelled,
// and one that an action leaves open is cancelled after a while, so that a
// failing test never hangs.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QTest>
#include <functional>

namespace pruebas {

template <class T>
class Respondedor : public QObject {
public:
    using Accion = std::function<void(T*)>;

    Respondedor() {
        QObject::connect(&reloj_, &QTimer::timeout, this, [this] { Mirar(); });
        reloj_.start(2);
    }
    void Encolar(Accion a) { acciones_.enqueue(std::move(a)); }
    int Mostrados() const { return mostrados_; }
    int Inesperados() const { return inesperados_; }
    int Colgados() const { return colgados_; }
    bool Quedan() const { return !acciones_.isEmpty(); }

private:
    void Mirar() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<T*>(w);
            if (!d || !d->isVisible() || d->property("respondido").toBool()) continue;
            // A user acts on an active window whose activation has run: one
            // more round of events after it became active.
            if (!d->isActiveWindow()) continue;
            if (!d->property("activo").toBool()) {
                d->setProperty("activo", true);
                continue;
            }
            d->setProperty("respondido", true);
            ++mostrados_;
            if (acciones_.isEmpty()) {
                ++inesperados_;
                d->reject();
                return;
            }
            QPointer<T> dialogo(d);
            acciones_.dequeue()(d);
            if (dialogo && dialogo->isVisible())
                QTimer::singleShot(3000, dialogo, [this, dialogo] {
                    if (dialogo && dialogo->isVisible()) {
                        ++colgados_;
                        dialogo->reject();
                    }
                });
            return;
        }
    }

    QTimer reloj_;
    QQueue<Accion> acciones_;
    int mostrados_ = 0, inesperados_ = 0, colgados_ = 0;
};

}  // namespace pruebas
