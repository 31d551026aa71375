#pragma once
// The record cycle of the two treasury row windows (receipts and payments,
// income and expenses): the master-window cycle with the mapping of their
// boxes. The link takes two boxes, the amount shows in its row's currency, a
// row keeps its currency when edited, and the code boxes show their names.
// No widgets: it knows its window through VistaMaestro.

#include "masters/design/CicloMaestro.h"
#include "treasury/modRecibosPagos.h"

#include <cstdint>

// The boxes of one of the two windows in the row's writing order, with the
// date box as the one always required.
DatosMaestro DatosTesoreria(const tesoreria::TextosTesoreria& textos);

class CicloTesoreria : public CicloMaestro {
public:
    CicloTesoreria(VistaMaestro& vista, tesoreria::TextosTesoreria textos);

    const tesoreria::TextosTesoreria& TextosTabla() const { return t_; }
    // The table of a code box's name and its name column; empty for other boxes.
    std::pair<QString, QString> TablaDeCaja(int indice) const;
    // The amount's display code: the currency its label shows.
    int MonedaMostrada() const override;

protected:
    void ValoresNuevo() override;
    void MostrarCampo(const CampoMaestro& c, const db::Valor& valor) override;
    void AsignarCampo(const CampoMaestro& c) override;

private:
    tesoreria::TextosTesoreria t_;
    std::int16_t moneda_ = 0;  // the shown row's currency
};
