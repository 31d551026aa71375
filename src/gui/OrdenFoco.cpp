/*
 * Collects the Tab stops of a layout into a flat list and links that list into a focus chain. The
 * walk is recursive: a layout's items are sorted by position, each item leads to a widget or a
 * nested layout, and both append to the same vector, so the order of the visits is the final
 * order.
 */
#include "gui/OrdenFoco.h"

#include <QGridLayout>
#include <QLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace {

void Anadir(QLayoutItem* item, std::vector<QWidget*>& r);

void AnadirControl(QWidget* w, std::vector<QWidget*>& r) {
    if (auto* pestanas = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < pestanas->count(); ++i)
            if (QLayout* l = pestanas->widget(i)->layout()) Anadir(l, r);
        return;
    }
    // A control that takes Tab is a leaf: a layout inside it is not searched.
    if (w->focusPolicy() & Qt::TabFocus) {
        r.push_back(w);
        return;
    }
    // A plain container reads its own layout in place.
    if (QLayout* l = w->layout()) Anadir(l, r);
}

void AnadirZona(QLayout* zona, std::vector<QWidget*>& r) {
    std::vector<std::tuple<int, int, int>> orden;  // row, column, item
    auto* rejilla = qobject_cast<QGridLayout*>(zona);
    for (int i = 0; i < zona->count(); ++i) {
        // Outside a grid the row stays 0 and the column is the index, which keeps the items'
        // order. In a grid, a third item at row 0, column 1 gives (0,1,2) and sorts before a first
        // one at (1,0,0).
        int fila = 0, columna = i, f2 = 0, c2 = 0;
        if (rejilla) rejilla->getItemPosition(i, &fila, &columna, &f2, &c2);
        orden.emplace_back(fila, columna, i);
    }
    std::sort(orden.begin(), orden.end());
    for (const auto& [fila, columna, i] : orden) Anadir(zona->itemAt(i), r);
}

void Anadir(QLayoutItem* item, std::vector<QWidget*>& r) {
    if (!item) return;
    if (QWidget* w = item->widget()) AnadirControl(w, r);
    else if (QLayout* l = item->layout()) AnadirZona(l, r);
}

}  // namespace

std::vector<QWidget*> ControlesEnOrden(QLayout* zona) {
    std::vector<QWidget*> r;
    if (zona) AnadirZona(zona, r);
    return r;
}

void EncadenarFoco(const std::vector<QWidget*>& controles) {
    for (std::size_t i = 1; i < controles.size(); ++i) QWidget::setTabOrder(controles[i - 1], controles[i]);
}
