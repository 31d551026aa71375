#pragma once
// The cash boxes, table [Cajas]: code, name, location and notes. No figure is
// stored; what a box holds is computed from the treasury rows booked to it.

#include "masters/design/frmMaestro.h"

class PestanaAcumulados;
class PestanaDocumentos;
class PestanaEstadisticas;
struct DefinicionAcumulados;
struct DefinicionDocumentos;
struct DefinicionEstadisticas;

// What the window puts into the master-window design.
DatosMaestro DatosCajas();
// The balance of the box on screen by work, and its monthly figures.
DefinicionEstadisticas EstadisticasCaja(const VinculoFicha& vinculo);
DefinicionAcumulados AcumuladosCaja(const VinculoFicha& vinculo);
// Every receipt, payment, income and expense booked to the box on screen.
DefinicionDocumentos DocumentosCaja();

class frmCajas : public frmMaestro {
    Q_OBJECT
public:
    explicit frmCajas(QWidget* padre = nullptr);
    // Registers "frmCajas" in the window registry.
    static void Registrar();

    PestanaEstadisticas* Estadisticas() const { return estadisticas_.get(); }
    PestanaAcumulados* Acumulados() const { return acumulados_.get(); }
    PestanaDocumentos* Documentos() const { return documentos_.get(); }

private:
    PestanaPorNombre<PestanaEstadisticas> estadisticas_;
    PestanaPorNombre<PestanaAcumulados> acumulados_;
    PestanaPorNombre<PestanaDocumentos> documentos_;
};
