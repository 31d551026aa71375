#pragma once
// The tax types, table [Tipos de Impuestos]: code, name, the IVA and RE
// percentages and notes, with the articles of the type, its statistics and
// its monthly figures.

#include "masters/design/frmMaestro.h"
#include "masters/tax_types/modTiposImpuestos.h"

class PestanaArticulos;

class frmTiposImpuestos : public frmMaestro {
    Q_OBJECT
public:
    explicit frmTiposImpuestos(QWidget* padre = nullptr);
    // Registers "frmTiposImpuestos" in the window registry.
    static void Registrar();

    PestanaArticulos* Articulos() const { return articulos_; }

protected:
    void bdCampo_LostFocus(int indice) override;

private:
    PestanaArticulos* articulos_ = nullptr;
};
