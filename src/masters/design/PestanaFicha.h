#pragma once
// The list tabs of a master window (its articles, statistics, monthly
// figures): each belongs to the record on show, is filled only on request and
// emptied whenever another record is shown. The window drives them through
// this interface and tells them which record they describe.

#include "calc/VinculoFicha.h"

#include <QString>
#include <QWidget>

class PestanaFicha : public QWidget {
    Q_OBJECT
public:
    PestanaFicha(const VinculoFicha& vinculo, QWidget* padre = nullptr) : QWidget(padre), vinculo_(vinculo) {}

    // Empties the tab (another record is shown, or the window is cleared).
    virtual void Limpiar() = 0;
    // F5 and the tab's "actualizar" button.
    virtual void Calcular() = 0;
    // F8 (all rows) and F9 (the selected rows).
    virtual void Imprimir(bool soloSeleccion) = 0;
    // F6: opens the selected row (the articles tab).
    virtual void Ver() {}
    // F2 and F3: table and chart views (the monthly tab).
    virtual void VerTabla() {}
    virtual void VerGrafico() {}
    // The control that gets the focus when the tab is chosen.
    virtual QWidget* PrimerControl() const = 0;
    // Enabled together with the record's boxes (off while the table is empty).
    virtual void Habilitar(bool habilitado) = 0;

    const VinculoFicha& Vinculo() const { return vinculo_; }

protected:
    VinculoFicha vinculo_;
};
