#pragma once
// Which lines of the company's identity head a listing printed with the
// company data: five settings of section "Opciones", "Si" or "".

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

class frmCabeceras : public QDialog {
    Q_OBJECT
public:
    explicit frmCabeceras(QWidget* parent = nullptr);
    static frmCabeceras* Compartida();
    static void Registrar();
    // The five keys, in the order of the check boxes.
    static const std::array<QString, 5>& Claves();

    std::array<QCheckBox*, 5> chkCabecera{};
    QPushButton* btnAceptar = nullptr;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Form_Unload();
};
