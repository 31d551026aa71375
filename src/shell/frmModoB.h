#pragma once
// The series-B switch: the sales and purchase notes with their collections
// and payments are in use only while it is on (setting "ModoB" and gModoB).

#include "gui/DialogoModal.h"

class QCheckBox;
class QPushButton;

class frmModoB : public DialogoModal, public UnaInstancia<frmModoB> {
    Q_OBJECT
public:
    explicit frmModoB(QWidget* parent = nullptr);
    static void Registrar();

    QCheckBox* chkModoB = nullptr;
    QPushButton* btnAceptar = nullptr;

protected:
    void Form_Load() override;
    // The accept button and the close box save alike.
    void Form_Unload() override;

private:
    bool alAbrir_ = false;
};
