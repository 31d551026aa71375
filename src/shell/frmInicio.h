#pragma once
// The splash window of start-up: closes after five seconds, or at a click or key.

#include <QDialog>

class QTimer;

class frmInicio : public QDialog {
    Q_OBJECT
public:
    explicit frmInicio(QWidget* parent = nullptr);
    QTimer* Timer1 = nullptr;
    // Modal until the timer, a click or a key closes it, whenever that comes.
    int exec() override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Terminar();
    QPixmap imagen_;
    bool terminado_ = false;
};
