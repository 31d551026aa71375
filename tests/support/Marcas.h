#pragma once
// A list as the user meets it: which way a sort mark points as drawn, the
// room a header caption takes, the texts of a column, a click on a header.

#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QTreeWidget>
#include <QTest>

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

// A left click in the middle of a header section.
inline void PulsarCabecera(QHeaderView* h, int seccion) {
    const QPoint p(h->sectionViewportPosition(seccion) + h->sectionSize(seccion) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

}  // namespace pruebas
