#pragma once
// The suppliers, table [Proveedores]: identity, discount class, tax regime,
// payment terms, bank account with IBAN, carriage and delivery address, risk
// and warning, on three data tabs of the party window, with the purchase
// statistics, the monthly figures and the history of purchase documents and
// payments.

#include "masters/design/frmMaestroTercero.h"

namespace proveedores {

using namespace tercero;
// The supplier's own boxes of bdCampo (there are no boxes 20, 23 and 45 to 47).
enum CajaProveedor { kCodigoCliente = 14, kTipoProveedor = 17 };

}  // namespace proveedores

// What the window puts into the master-window design.
DatosMaestro DatosProveedores();

class frmProveedores : public frmMaestroTercero {
    Q_OBJECT
public:
    explicit frmProveedores(QWidget* padre = nullptr);
    // Registers "frmProveedores" in the window registry.
    static void Registrar();

    QLabel* ImagenProveedor = nullptr;
    QWidget* updownCampo = nullptr;  // steps Tabla Descuento between 0 and 9

    // The up-down control's arrows: +1 or -1, kept between 0 and 9.
    void updownCampo_Click(int paso);
    void HabilitarPropios(bool habilitado) override;
};
