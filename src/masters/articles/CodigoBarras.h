#pragma once
// The picture box of a Code 39 bar code: it keeps the text and paints its
// bars at every paint, one unit per fortieth of its height.

#include <QString>
#include <QWidget>

class CodigoBarras : public QWidget {
    Q_OBJECT
public:
    explicit CodigoBarras(QWidget* padre = nullptr);

    // The code of a text (start and stop alone for an empty one).
    void Dibujar(const QString& texto);
    // No code at all.
    void Borrar();
    bool Vacio() const { return vacio_; }
    const QString& TextoCodigo() const { return texto_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString texto_;
    bool vacio_ = true;
};
