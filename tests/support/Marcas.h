#pragma once
// A list as the user meets it: which way a sort mark points as drawn, the
// room a header caption takes, where a row's ink lies, the texts of a column,
// a click on a header.

#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QTreeWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <utility>

namespace pruebas {

// "arriba" or "abajo" by where the arrow's wide side is drawn, "" with no
// mark, "?" when it is neither.
inline QString Sentido(const QIcon& icono) {
    if (icono.isNull()) return QString();
    const QList<QSize> tamanos = icono.availableSizes();
    const QImage im = icono.pixmap(tamanos.isEmpty() ? QSize(16, 16) : tamanos.first()).toImage();
    int arriba = 0, abajo = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qAlpha(im.pixel(x, y)) > 0) (2 * y < im.height() ? arriba : abajo) += 1;
    return arriba < abajo ? QStringLiteral("arriba") : arriba > abajo ? QStringLiteral("abajo") : QStringLiteral("?");
}

// The room a header section's caption (and its picture) takes as the style
// draws it.
inline int AnchoTitulo(const QHeaderView* h, const QString& texto, bool conImagen) {
    const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int imagen = conImagen ? h->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, h) + margen : 0;
    return QFontMetrics(h->font()).horizontalAdvance(texto) + 2 * margen + imagen;
}

// The texts of a list's column, top to bottom.
inline QStringList Columna(const QTreeWidget* lista, int columna) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(columna);
    return r;
}

// The first and last lines of a widget's area (in the widget's own, logical
// coordinates) where a line's ink (grey under 160) shows, scanning each line
// left to right; -1 where none does. The grab is in device pixels, so at any
// device-pixel ratio each logical line is read as the device lines it covers.
inline std::pair<int, int> LineasConTinta(QWidget* w, const QRect& zona) {
    const QImage imagen = w->grab().toImage();
    const qreal dpr = imagen.devicePixelRatio();
    const auto dispositivo = [dpr](int logico) { return int(std::floor(logico * dpr)); };
    const int x0 = dispositivo(zona.left()), x1 = std::min(dispositivo(zona.right() + 1), imagen.width());
    int primera = -1, ultima = -1;
    for (int y = zona.top(); y <= zona.bottom(); ++y) {
        bool tinta = false;
        for (int yd = dispositivo(y); !tinta && yd < std::min(dispositivo(y + 1), imagen.height()); ++yd)
            for (int x = x0; !tinta && x < x1; ++x) tinta = qGray(imagen.pixel(x, yd)) < 160;
        if (!tinta) continue;
        if (primera < 0) primera = y;
        ultima = y;
    }
    return {primera, ultima};
}

// A left click in the middle of a header section.
inline void PulsarCabecera(QHeaderView* h, int seccion) {
    const QPoint p(h->sectionViewportPosition(seccion) + h->sectionSize(seccion) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

}  // namespace pruebas
