#include "masters/design/ActivacionHija.h"

#include "gui/modRutinasVentanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {

// A child window's activation is a change of the work area's active window
// from another one: a message box closing, or the whole program coming back
// to the front, does not activate it again.
class SeguimientoActivacion : public QObject {
    Q_OBJECT
public:
    explicit SeguimientoActivacion(QMdiArea* area) : QObject(area) {
        setObjectName(QStringLiteral("SeguimientoActivacion"));
        connect(area, &QMdiArea::subWindowActivated, this, &SeguimientoActivacion::Activar);
    }
    static SeguimientoActivacion* De(QMdiArea* area) {
        auto* s = area->findChild<SeguimientoActivacion*>(QStringLiteral("SeguimientoActivacion"), Qt::FindDirectChildrenOnly);
        return s ? s : new SeguimientoActivacion(area);
    }
    void Activar(QMdiSubWindow* ventana) {
        if (!ventana || ventana == ultima_) return;
        ultima_ = ventana;
        emit Activada(ventana);
    }
    // The active window as it stands, reported by its caller.
    void Tomar(QMdiSubWindow* ventana) { ultima_ = ventana; }
signals:
    void Activada(QMdiSubWindow* ventana);

private:
    QPointer<QMdiSubWindow> ultima_;
};

}  // namespace

QMdiSubWindow* SubVentanaDe(const QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

void SeguirActivaciones(QWidget* ventana, std::function<void()> activar) {
    QMdiSubWindow* sub = SubVentanaDe(ventana);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) {
        QTimer::singleShot(0, ventana, activar);
        return;
    }
    // Opened in the middle of the work area, as a dialog over the main window.
    CentrarFormulario(ventana, true);
    auto* seguimiento = SeguimientoActivacion::De(area);
    // The area may have activated the window while showing it, before the
    // window listened: this first activation is taken here, whoever
    // reported it, and the later ones come from the tracker.
    if (area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
    seguimiento->Tomar(area->activeSubWindow());
    QObject::connect(seguimiento, &SeguimientoActivacion::Activada, ventana, [ventana, activar](QMdiSubWindow* w) {
        if (w == SubVentanaDe(ventana)) QTimer::singleShot(0, ventana, activar);
    });
    if (area->activeSubWindow() == sub) QTimer::singleShot(0, ventana, activar);
}

#include "ActivacionHija.moc"
