#pragma once
// The account change of one client receipt before a remittance: entity,
// branch, check digits and account number, checked and stored in the
// receipt with its IBAN prefix computed again.

#include "gui/DialogoModal.h"

class QLineEdit;

class frmCambioCuenta : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(int Recibo MEMBER Recibo)

public:
    explicit frmCambioCuenta(QWidget* parent = nullptr);
    static void Registrar();

    int Recibo = 0;  // the receipt's "Numero Recibo"

    QLineEdit *txtEntidadFila = nullptr, *txtSucursalFila = nullptr, *txtDCFila = nullptr, *txtCuentaFila = nullptr;

    void btnAceptar_Click();
    void btnCancelar_Click();
};
