#pragma once
// Which lines of the company's identity head a listing printed with the
// company data: five settings of section "Opciones", "Si" or "".

#include "gui/DialogoModal.h"

#include <array>

class QCheckBox;
class QPushButton;

class frmCabeceras : public DialogoModal, public UnaInstancia<frmCabeceras> {
    Q_OBJECT
public:
    explicit frmCabeceras(QWidget* parent = nullptr);
    static void Registrar();
    // The five keys, in the order of the check boxes.
    static const std::array<QString, 5>& Claves();

    std::array<QCheckBox*, 5> chkCabecera{};
    QPushButton* btnAceptar = nullptr;

protected:
    void Form_Load() override;
    // The accept button and the close box save alike.
    void Form_Unload() override;
};
