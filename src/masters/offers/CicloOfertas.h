#pragma once
// The offers' record cycle: the master cycle with the offer's own controls.
// The kind of offer is an option group tied to its boxes (a box typed in
// chooses its kind; the save stores only the chosen kind), the validity
// check box enables its two dates, and the weekday is a list stored as its
// position plus one while its check box is ticked, 0 otherwise.

#include "masters/design/CicloMaestro.h"

namespace ofertas {
// The controls by index: the eight boxes of bdCampo, then the rest.
inline constexpr int kCodigo = 0;
inline constexpr int kNombre = 1;
inline constexpr int kImporte = 2;
inline constexpr int kDescuento = 3;
inline constexpr int kCantidad1 = 4;
inline constexpr int kCantidad2 = 5;
inline constexpr int kDesde = 6;
inline constexpr int kHasta = 7;
inline constexpr int kValidez = 8;     // chkValidez
inline constexpr int kConDia = 9;      // chkDiaSemana
inline constexpr int kDiaSemana = 10;  // comDiaSemana
inline constexpr int kOptImporte = 11;
inline constexpr int kOptDto = 12;
inline constexpr int kOptCantidades = 13;
inline constexpr int kConvertido = 14;  // the converted-amount label etiEuro(2)
}  // namespace ofertas

// What the offers window puts into the master-window design.
DatosMaestro DatosOfertas();
// The weekday list's entries, Monday first.
QStringList DiasSemana();

class CicloOfertas : public CicloMaestro {
public:
    using CicloMaestro::CicloMaestro;

    // A box's change event: an amount shows in the other currency and, as
    // any box of a kind that is not emptied, chooses its kind.
    void CajaCambiada(int indice);
    // A check box's click: the validity box enables (or empties and
    // disables) the dates, the weekday box the list (or shows "Lunes" disabled).
    void CasillaCambiada(int indice);

    // The eight boxes and the converted amount empty, the amount kind
    // chosen; the check boxes and the list keep their state.
    void limpia_pestaña_general() override;

protected:
    void MostrarCampos() override;
    void AsignarCampo(const CampoMaestro& c) override;
    // A kind not chosen writes 0, whatever its boxes hold.
    bool CajaEscrita(const CampoMaestro& c) const override;

private:
    void MostrarValidez(bool marcada);
    void MostrarConDia(bool marcado);
};
