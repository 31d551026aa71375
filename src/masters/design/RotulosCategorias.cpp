#include "masters/design/RotulosCategorias.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kSeparacion = 6;  // from the axis line, and between two names
}

RotulosCategorias::RotulosCategorias(QChart* grafico) : QObject(grafico), grafico_(grafico) {
    connect(grafico_, &QChart::plotAreaChanged, this, [this] { Colocar(); });
}

void RotulosCategorias::Poner(QBarCategoryAxis* eje) {
    qDeleteAll(rotulos_);
    rotulos_.clear();
    if (margenInferior_ < 0) margenInferior_ = grafico_->margins().bottom();
    eje->setLabelsVisible(false);
    qreal largo = 0;
    for (const QString& nombre : eje->categories()) {
        auto* r = new QGraphicsSimpleTextItem(nombre, grafico_);
        r->setFont(eje->labelsFont());
        r->setBrush(eje->labelsBrush());
        r->setRotation(-90);
        r->setZValue(10);
        largo = std::max(largo, r->boundingRect().width());
        rotulos_ << r;
    }
    // Room under the axis for the longest name.
    QMargins m = grafico_->margins();
    m.setBottom(margenInferior_ + static_cast<int>(std::ceil(largo + kSeparacion)));
    grafico_->setMargins(m);
    Colocar();
}

void RotulosCategorias::Colocar() {
    if (rotulos_.isEmpty()) return;
    const QRectF area = grafico_->plotArea();
    const qreal ancho = area.width() / rotulos_.size();
    const qreal grueso = rotulos_.first()->boundingRect().height();
    const int paso = ancho > 0 ? std::max(1, static_cast<int>(std::ceil((grueso + kSeparacion) / ancho))) : rotulos_.size();
    for (int i = 0; i < rotulos_.size(); ++i) {
        QGraphicsSimpleTextItem* r = rotulos_[i];
        const qreal largo = r->boundingRect().width();
        // Turned a quarter left about its top-left corner: it reads upwards
        // and ends just under the axis, centred on its category.
        r->setPos(area.left() + (i + 0.5) * ancho - grueso / 2, area.bottom() + kSeparacion + largo);
        r->setVisible(i % paso == 0);
    }
}
