#pragma once
// The sales zones, table [Zonas]: code, name and notes, with the clients of
// the zone and the statistics and monthly figures of all of them.

#include "masters/design/frmMaestro.h"

class PestanaAcumulados;
class PestanaEstadisticas;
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
    PestanaEstadisticas* Estadisticas() const { return estadisticas_.get(); }
    PestanaAcumulados* Acumulados() const { return acumulados_.get(); }

private:
    PestanaLista* clientes_ = nullptr;
    PestanaPorNombre<PestanaEstadisticas> estadisticas_;
    PestanaPorNombre<PestanaAcumulados> acumulados_;
};
