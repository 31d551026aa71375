#pragma once
// The list tabs of a master window (its articles, statistics, monthly
// figures): each belongs to the record on show, is filled only on request and
// emptied whenever another record is shown. The window drives them through
// this interface and tells them which record they describe.
//
// A tab may be made empty and get its controls the first time it is shown
// or reached (Hacer): a window opens without building tabs its user may
// never choose. Until then the frame's clearing has nothing to clear and
// its enabling is kept for when the controls exist.

#include "calc/VinculoFicha.h"

#include <QString>
#include <QWidget>

#include <optional>

class QShowEvent;

class PestanaFicha : public QWidget {
    Q_OBJECT
public:
    // When a tab's controls are made: with the tab, or on its first use.
    enum class Creacion { Inmediata, AlUsarla };

    PestanaFicha(const VinculoFicha& vinculo, QWidget* padre = nullptr) : QWidget(padre), vinculo_(vinculo) {}

    // Makes the controls of a tab made empty; nothing once they exist.
    void Hacer();
    bool Hecha() const { return hecha_; }
    // The frame's clearing and enabling, whether the controls exist or not.
    void LimpiarSiHecha();
    void HabilitarAlHacer(bool habilitado);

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
    // A subclass's constructor ends with Crear: its controls now or on first use.
    void Crear(Creacion c);
    // The controls of a tab that can be made on first use.
    virtual void Construir() {}
    void showEvent(QShowEvent* e) override;

    VinculoFicha vinculo_;

private:
    bool hecha_ = true;
    std::optional<bool> habilitada_;
};

// Controls made on a page already on screen are not shown with it: shows
// each one its maker did not hide, as a layout would on the next pass.
void MostrarControlesHechos(QWidget* pagina);

// A window's name for a tab that may be made on first use: reaching the tab
// by it makes the tab's controls, so callers use it as the tab itself.
// Declared with T incomplete: only its making, where T is known, needs it.
template <class T>
class PestanaPorNombre {
public:
    PestanaPorNombre() = default;
    PestanaPorNombre(T* pestana) : p_(pestana), ficha_(pestana) {}
    T* get() const {
        if (ficha_) ficha_->Hacer();
        return p_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* p_ = nullptr;
    PestanaFicha* ficha_ = nullptr;
};
