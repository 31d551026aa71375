#pragma once
// The user who clicks or types the moment a window appears: input queued as
// the window is shown, so it arrives at the very first pass of events after
// the show, wherever that pass runs (inside show() itself for a splash window
// shown before the application's loop). And a watchdog that ends a modal loop
// still waiting after a bounded time, so a lost close fails its test instead
// of hanging it.

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QTimer>
#include <utility>

namespace pruebas {

enum class Entrada { Clic, Tecla, ClicYTecla };

// Queues the input for the first widget named `nombre` that is shown, once.
class EntradaAlMostrarse : public QObject {
public:
    EntradaAlMostrarse(QString nombre, Entrada entrada) : nombre_(std::move(nombre)), entrada_(entrada) {
        qApp->installEventFilter(this);
    }
    bool Enviada() const { return enviada_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (enviada_ || evento->type() != QEvent::Show || !objeto->isWidgetType() || objeto->objectName() != nombre_) return false;
        enviada_ = true;
        auto* w = static_cast<QWidget*>(objeto);
        if (entrada_ != Entrada::Tecla) {
            const QPointF punto(w->rect().center());
            const QPointF global(w->mapToGlobal(punto));
            QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, punto, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, punto, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
        if (entrada_ != Entrada::Clic) {
            QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
            QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
        }
        return false;
    }

private:
    QString nombre_;
    Entrada entrada_;
    bool enviada_ = false;
};

// After `ms`, a dialog named `nombre` still open in its loop (even hidden) is
// shown again and rejected, which leaves its exec(); Disparado() tells.
class Vigilante {
public:
    Vigilante(const QString& nombre, int ms) {
        reloj_.setSingleShot(true);
        QObject::connect(&reloj_, &QTimer::timeout, [this, nombre] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == nombre) {
                    disparado_ = true;
                    d->show();
                    d->reject();
                }
        });
        reloj_.start(ms);
    }
    bool Disparado() const { return disparado_; }

private:
    QTimer reloj_;
    bool disparado_ = false;
};

}  // namespace pruebas
