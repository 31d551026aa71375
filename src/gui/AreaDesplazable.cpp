#include "gui/AreaDesplazable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

AreaDesplazable::AreaDesplazable(QWidget* contenido, QWidget* padre) : QScrollArea(padre) {
    setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab and Enter: the controls keep their order.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(contenido);
    // The content looks as it did without the area around it.
    contenido->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora && widget() && widget()->isAncestorOf(ahora)) ensureWidgetVisible(ahora, 0, 0);
    });
}

QSize AreaDesplazable::sizeHint() const {
    const int marco = 2 * frameWidth();
    if (!widget()) return QScrollArea::sizeHint();
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(marco, marco);
}

bool AreaDesplazable::eventFilter(QObject* o, QEvent* e) {
    // Content laid out again may need another size: the window hears of it.
    if (o == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(o, e);
}

void AreaDesplazable::keyPressEvent(QKeyEvent* e) { e->ignore(); }

void MedirAreasDesplazables(QWidget* ventana) {
    if (!ventana) return;
    for (AreaDesplazable* a : ventana->findChildren<AreaDesplazable*>()) a->updateGeometry();
}

void AsentarDisposiciones() {
    // Each round delivers what the one before posted; a window nests a few levels.
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A child window shown in the work area asks for its repaint by a
        // posted event: taken now, it joins the first paint.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
}
