#pragma once
// "Facturar un cliente": some of one client's pending delivery notes, moved
// from the available grid to the selected one, made into one sales invoice,
// or into one invoice per article of their lines.

#include "documents/note_invoicing/frmFacturarSeleccion.h"

class QCheckBox;

class frmFacturarCliente : public frmFacturarSeleccion {
    Q_OBJECT
public:
    explicit frmFacturarCliente(QWidget* padre = nullptr);
    // Registers "frmFacturarCliente" in the window registry.
    static void Registrar();

    QCheckBox* chkArticulo = nullptr;

protected:
    FacturasCreadas Crear(const DatosFactura& d) override;
};
