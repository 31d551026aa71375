#pragma once
// "Registrar Albaranes de un Proveedor": some of one supplier's unregistered
// purchase delivery notes, moved from the available grid to the selected one,
// registered into one purchase invoice with its supplier payments.

#include "documents/note_invoicing/frmFacturarSeleccion.h"

class frmFacturarProveedor : public frmFacturarSeleccion {
    Q_OBJECT
public:
    explicit frmFacturarProveedor(QWidget* padre = nullptr);
    // Registers "frmFacturarProveedor" in the window registry.
    static void Registrar();
};
