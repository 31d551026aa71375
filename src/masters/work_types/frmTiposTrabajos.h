#pragma once
// The work types, table [Tipos de Trabajos]: code, name and notes, with the
// statistics, monthly figures and list of the work reports booked to a type.

#include "masters/design/frmMaestro.h"

class PestanaAcumulados;
class PestanaDocumentos;
class PestanaEstadisticas;

// What the window puts into the master-window design.
DatosMaestro DatosTiposTrabajos();

class frmTiposTrabajos : public frmMaestro {
    Q_OBJECT
public:
    explicit frmTiposTrabajos(QWidget* padre = nullptr);
    // Registers "frmTiposTrabajos" in the window registry.
    static void Registrar();

    PestanaPorNombre<PestanaEstadisticas> Estadisticas;
    PestanaPorNombre<PestanaAcumulados> Acumulados;
    PestanaPorNombre<PestanaDocumentos> Documentos;
};
