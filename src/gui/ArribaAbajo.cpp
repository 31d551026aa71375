/*
 * Ties a scroll bar and a number box both ways: a step writes its value into the box, and an edit
 * moves the bar silently.
 */
#include "gui/ArribaAbajo.h"

#include "core/modFormato.h"
#include "platform/ui/Medidas.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

QScrollBar* ArribaAbajo(QLineEdit* caja, int minimo, int maximo, const QString& nombre) {
    auto* b = new QScrollBar(Qt::Vertical, caja->parentWidget());
    b->setObjectName(nombre);
    b->setRange(minimo, maximo);
    b->setInvertedControls(true);
    b->setInvertedAppearance(true);
    b->setFixedHeight(ui::PixelesDeTwips(315));
    b->setFocusPolicy(Qt::NoFocus);
    // The control follows the box, so a step starts from the typed number.
    auto seguir = [caja, b, minimo, maximo] {
        // Unblocked, the clamped value would overwrite the typing: with a maximum of 99, a typed
        // 250 stays while the bar holds 99.
        const QSignalBlocker bloqueo(b);
        b->setValue(std::clamp(static_cast<int>(ALargo(caja->text())), minimo, maximo));
    };
    QObject::connect(caja, &QLineEdit::textChanged, b, seguir);
    QObject::connect(b, &QScrollBar::valueChanged, caja, [caja](int v) { caja->setText(QString::number(v)); });
    // The connection reports only later edits, so the starting text is read here.
    seguir();
    return b;
}
