#pragma once
// The series-B switch: the sales and purchase notes with their collections
// and payments are in use only while it is on (setting "ModoB" and gModoB).

#include <QDialog>

class QCheckBox;
class QPushButton;

class frmModoB : public QDialog {
    Q_OBJECT
public:
    explicit frmModoB(QWidget* parent = nullptr);
    static frmModoB* Compartida();
    static void Registrar();

    QCheckBox* chkModoB = nullptr;
    QPushButton* btnAceptar = nullptr;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Form_Unload();
    bool alAbrir_ = false;
};
