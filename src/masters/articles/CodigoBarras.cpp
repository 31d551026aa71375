/*
 * Paints a text as a Code 39 bar code. Dibujar and Borrar change the stored state and request a
 * repaint, and paintEvent derives the bars from it.
 */
#include "masters/articles/CodigoBarras.h"

#include "core/modCodigo39.h"

#include <QPainter>

CodigoBarras::CodigoBarras(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("picBarras"));
    // 3885 x 465 twips at 96 dots per inch.
    setFixedSize(259, 31);
    setAutoFillBackground(true);
}

void CodigoBarras::Dibujar(const QString& texto) {
    texto_ = texto;
    vacio_ = false;
    update();
}

void CodigoBarras::Borrar() {
    texto_.clear();
    vacio_ = true;
    update();
}

void CodigoBarras::paintEvent(QPaintEvent*) {
    if (vacio_) return;
    QPainter p(this);
    const QRect dentro = contentsRect();
    const int u = codigo39::UnidadPara(dentro.height());
    // Advances by the width just painted, so elements touch; whatever passes the right edge is
    // clipped by the widget.
    int x = dentro.left();
    for (const codigo39::Elemento& e : codigo39::Elementos(texto_)) {
        const int ancho = e.unidades * u;
        p.fillRect(x, dentro.top(), ancho, dentro.height(), e.barra ? QColor(0, 0, 0) : QColor(192, 192, 192));
        x += ancho;
    }
}
