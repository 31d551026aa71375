#pragma once
// The articles tab of the family and tax-type windows: the articles tied to
// the record on show, in reference order, read on request.

#include "masters/design/PestanaLista.h"

class PestanaArticulos : public PestanaLista {
public:
    // titulo: the printed title's start ("Artículos de la Familia: ").
    PestanaArticulos(const VinculoFicha& vinculo, const QString& titulo, QWidget* padre = nullptr);

    QToolBar* toolArticulos = nullptr;
    QTreeWidget* lvArticulos = nullptr;
};
