#pragma once
// "Opciones de Etiquetas": the label sheet's page, margins, label size,
// distances and font, shown as stored and written back on "&Aceptar".

#include "gui/DialogoModal.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class frmOpcionesEtiquetas : public DialogoModal {
    Q_OBJECT
public:
    explicit frmOpcionesEtiquetas(QWidget* parent = nullptr);
    static void Registrar();

    std::array<QLineEdit*, 15> bdCampo{};
    std::array<QScrollBar*, 15> updownCampo{};
    QComboBox* comFuente = nullptr;
    QCheckBox *chkNegrita = nullptr, *chkCursiva = nullptr, *chkSubrayado = nullptr;
    QPushButton *btnAceptar = nullptr, *btnCancelar = nullptr;

protected:
    void Form_Load() override;

private:
    void carga_fuentes();
    void lee_opciones();
    void guarda_opciones();
    // Whether the boxes' sheet holds a label; else says why at the box to change.
    bool HojaValida();
};
