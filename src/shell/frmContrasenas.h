#pragma once
// "frmContraseñas": the modal editor of the four access passwords. A row per
// level: its check box, a password box and its confirmation. It writes the
// four levels only when "Aceptar" closes it with every pair confirmed; any
// other close drops what was typed.

#include "gui/DialogoModal.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmContrasenas : public DialogoModal {
    Q_OBJECT
public:
    explicit frmContrasenas(QWidget* parent = nullptr);
    ~frmContrasenas() override;
    static void Registrar();

    std::array<QCheckBox*, 4> chkContrasena{};  // objectName chkContraseña_<level>
    std::array<QLineEdit*, 8> bdCampo{};        // 2N the password, 2N+1 its confirmation
    std::array<QLabel*, 8> etiCampo{};
    QPushButton* btnAceptar = nullptr;

    void chkContrasena_Click(int nivel);
    void btnAceptar_Click();

protected:
    void Form_Load() override;
    // Any close drops what was typed.
    void Form_Unload() override { Vaciar(); }

private:
    // Shows the mismatch of a row, empties it and focuses its password box.
    void AvisarDistintas(int nivel);
    void ComprobarConfirmacion(int nivel);
    void Guardar();
    void Vaciar();
};
