#pragma once
// The sales zones, table [Zonas]: code, name and notes, with the clients of
// the zone.

#include "masters/design/frmMaestro.h"

class PestanaLista;

// What the window puts into the master-window design.
DatosMaestro DatosZonas();

class frmZonas : public frmMaestro {
    Q_OBJECT
public:
    explicit frmZonas(QWidget* padre = nullptr);
    // Registers "frmZonas" in the window registry.
    static void Registrar();

    PestanaLista* Clientes() const { return clientes_; }

private:
    PestanaLista* clientes_ = nullptr;
};
