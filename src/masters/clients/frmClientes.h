#pragma once
// The clients, table [Clientes]: identity, tax regime, tariff, discounts,
// payment terms, bank account with IBAN and BIC, shipping address, risk and
// warning, on three data tabs of the master-window frame, with the client's
// own field rules, notes, SMS, the IBAN calculation and the client card.

#include "masters/design/frmMaestroTercero.h"

#include <QString>
#include <map>

class QLabel;
class QToolButton;

namespace clientes {

using namespace tercero;
// The client's own boxes of bdCampo (there are no boxes 45 to 47).
enum CajaCliente { kZona = 14, kRepresentante = 17, kTarifa = 20, kCopias = 23, kFechaFirma = 49, kBIC = 50 };

}  // namespace clientes

// What the window puts into the master-window design.
DatosMaestro DatosClientes();

class frmClientes : public frmMaestroTercero {
    Q_OBJECT
public:
    explicit frmClientes(QWidget* padre = nullptr);
    // Registers "frmClientes" in the window registry.
    static void Registrar();

    std::map<int, QToolButton*> btnSMS;      // 8, 9, 10
    QLabel* ImagenCliente = nullptr;

    void btnSMS_Click(int indice);

protected:
    void bdCampo_LostFocus(int indice) override;
    void ValoresNuevo() override;
};
