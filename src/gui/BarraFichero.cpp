#include "gui/BarraFichero.h"

#include "core/modMensajes.h"
#include "gui/modIconos.h"
#include "gui/modRutinasVentanas.h"

#include <QAction>
#include <QMouseEvent>
#include <QToolBar>

namespace {

class PistasBarra : public QObject {
public:
    PistasBarra(QToolBar* barra, std::function<QString(int)> pista, std::function<void(const QString&)> escribir)
        : QObject(barra), barra_(barra), pista_(std::move(pista)), escribir_(std::move(escribir)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::MouseMove) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || (w != barra_ && w->parentWidget() != barra_)) return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = w->mapTo(barra_, m->position().toPoint());
        const QString texto = pista_(BotonBajoRaton(barra_, p.x()));
        if (escribir_) escribir_(texto);
        else if (texto.isEmpty()) LimpiarMensajeEstado();
        else EscribirMensajeEstado(texto);
        // A button passes a move it does not use on to the window, whose own
        // moves clear the hint: it stops here.
        return m->buttons() == Qt::NoButton;
    }

private:
    QToolBar* barra_;
    std::function<QString(int)> pista_;
    std::function<void(const QString&)> escribir_;
};

}  // namespace

QToolBar* CrearBarraFichero(QWidget* ventana, std::initializer_list<BotonFichero> botones,
                            std::function<void(const QString&)> pulsar, std::function<QString(int)> pista,
                            std::function<void(const QString&)> escribir) {
    auto* barra = new QToolBar(ventana);
    barra->setObjectName(QStringLiteral("toolFichero"));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const BotonFichero& b : botones) {
        if (!b.clave) {
            barra->addSeparator();
            continue;
        }
        const QString clave = QString::fromUtf8(b.clave);
        QAction* a = barra->addAction(IconoBoton(QString::fromLatin1(b.icono)), QString::fromUtf8(b.texto));
        a->setObjectName(clave);
        a->setToolTip(QString::fromUtf8(b.consejo));
        QObject::connect(a, &QAction::triggered, ventana, [pulsar, clave] { Proteger([&] { pulsar(clave); }); });
    }
    auto* filtro = new PistasBarra(barra, std::move(pista), std::move(escribir));
    barra->setMouseTracking(true);
    barra->installEventFilter(filtro);
    // Every item reports the pointer, so the hint follows it over separators too.
    for (QAction* a : barra->actions()) {
        if (QWidget* w = barra->widgetForAction(a)) {
            w->setMouseTracking(true);
            w->installEventFilter(filtro);
        }
    }
    return barra;
}
