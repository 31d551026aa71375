#pragma once
// The category names under a chart, upright and whole. Qt's category axis
// cuts every name to "..." once a category is narrower than a line of text;
// here the axis keeps the categories and draws no names, and these write the
// names themselves: all of them when they fit side by side, else every
// second, third … one, evenly, each one whole.

#include <QList>
#include <QObject>
#include <QStringList>

class QBarCategoryAxis;
class QChart;
class QGraphicsSimpleTextItem;

class RotulosCategorias : public QObject {
public:
    explicit RotulosCategorias(QChart* grafico);
    // Takes over the names of the axis (attached to the chart's bottom).
    void Poner(QBarCategoryAxis* eje);

private:
    void Colocar();

    QChart* grafico_;
    QList<QGraphicsSimpleTextItem*> rotulos_;
    int margenInferior_ = -1;  // the chart's own bottom margin
};
