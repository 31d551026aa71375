#pragma once
// The article families, table [Familias]: code, name and notes, with the
// articles of the family, its statistics and its monthly figures.

#include "masters/design/frmMaestro.h"
#include "masters/families/modFamilias.h"

class PestanaArticulos;

class frmFamilias : public frmMaestro {
    Q_OBJECT
public:
    explicit frmFamilias(QWidget* padre = nullptr);
    // Registers "frmFamilias" in the window registry.
    static void Registrar();

    PestanaArticulos* Articulos() const { return articulos_; }

private:
    PestanaArticulos* articulos_ = nullptr;
};
