/*
 * Finds how tall a row must be for accented capitals and descenders to show whole, and makes list
 * rows and header sections at least as large as their texts need. The height is measured by
 * painting a sample text off screen and looking for its inked pixel rows; the result stays in a
 * table for the rest of the run. The delegate raises its row's size hint to that height.
 */
#include "gui/modTextosCompletos.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace {

class DelegadoFilaCompleta : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        QSize s = QStyledItemDelegate::sizeHint(opcion, indice);
        s.setHeight(std::max(s.height(), AltoLineaCompleta(opcion.font, opcion.widget)));
        return s;
    }
};

}  // namespace

int AltoLineaCompleta(const QFont& fuente, const QPaintDevice* dispositivo) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const int ppp = dispositivo ? dispositivo->logicalDpiY() : pantalla ? qRound(pantalla->logicalDotsPerInchY()) : 96;
    // The metrics round, and hinting draws some accents a pixel higher than
    // the glyph boxes say: the ink is measured as drawn, once per font.
    static QHash<QString, int> medidos;
    // The same font inks a different number of pixels at another resolution, so the key carries
    // both.
    const QString clave = fuente.key() + QLatin1Char('@') + QString::number(ppp);
    if (const auto it = medidos.constFind(clave); it != medidos.constEnd()) return it.value();

    const QString muestra = QStringLiteral("ÁÉÍÓÚÑÜ gjpqyÇ");
    QImage lienzo(1, 1, QImage::Format_ARGB32_Premultiplied);
    lienzo.setDotsPerMeterX(qRound(ppp / 0.0254));
    lienzo.setDotsPerMeterY(qRound(ppp / 0.0254));
    const QFontMetrics fm(fuente, &lienzo);
    // A line height of margin around the text lets ink outside the line box be caught. The new
    // image loses the resolution set on the first, hence the same two calls again.
    lienzo = QImage(fm.horizontalAdvance(muestra) + 2 * fm.height(), 3 * fm.height(), QImage::Format_ARGB32_Premultiplied);
    lienzo.setDotsPerMeterX(qRound(ppp / 0.0254));
    lienzo.setDotsPerMeterY(qRound(ppp / 0.0254));
    lienzo.fill(Qt::transparent);
    const int base = fm.height() + fm.ascent();
    {
        QPainter p(&lienzo);
        p.setFont(fuente);
        p.setPen(Qt::black);
        p.drawText(fm.height(), base, muestra);
    }
    int arriba = -1, abajo = -1;
    for (int y = 0; y < lienzo.height(); ++y) {
        const QRgb* fila = reinterpret_cast<const QRgb*>(lienzo.constScanLine(y));
        if (std::any_of(fila, fila + lienzo.width(), [](QRgb c) { return qAlpha(c) > 0; })) {
            if (arriba < 0) arriba = y;
            abajo = y;
        }
    }
    // Ink rows beyond the line box [base - ascent, base + descent).
    const int sobra = arriba < 0 ? 0 : std::max({0, base - fm.ascent() - arriba, abajo + 1 - (base + fm.descent())});
    // The item views lay the line out at its unrounded height.
    const int linea = static_cast<int>(std::ceil(QFontMetricsF(fuente, &lienzo).height()));
    const int alto = std::max(linea, fm.height()) + 2 * (sobra + 1);
    medidos.insert(clave, alto);
    return alto;
}

// A view does not own its delegate, so the view is made its parent to free it.
void FilasCompletas(QAbstractItemView* lista) { lista->setItemDelegate(new DelegadoFilaCompleta(lista)); }

void AnchoSeccionCompleto(QHeaderView* cabecera, int seccion, int ancho) {
    cabecera->resizeSection(seccion, std::max(ancho, cabecera->sectionSizeHint(seccion)));
}
