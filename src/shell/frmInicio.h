#pragma once
// The splash window of start-up: closes after five seconds, or at a click or key.

#include <QDialog>

class QTimer;

class frmInicio : public QDialog {
    Q_OBJECT
public:
    explicit frmInicio(QWidget* parent = nullptr);
    QTimer* Timer1 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Terminar();
    QPixmap imagen_;
};
