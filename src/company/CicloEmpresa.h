#pragma once
// The one-row record cycle of the company data window: the [Datos Empresa]
// row shown and written through the shared field mapping, its save and the
// new-company mode whose save creates a company file; the show, the cancel,
// the unsaved-changes question and the refresh are the record base's. It
// knows the window only through VistaEmpresa, so it runs without widgets.

#include "core/modMensajes.h"
#include "masters/design/CamposMaestro.h"
#include "masters/design/CicloConImagen.h"
#include "masters/design/CicloRegistro.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <optional>
#include <vector>

// Indexes of the window's controls: the boxes bdCampo 0 to 28 (no 26), then
// the lists and tick boxes.
namespace empresa {
inline constexpr int kCodigo = 0;
inline constexpr int kNombre = 1;
inline constexpr int kRazonSocial = 2;
inline constexpr int kCodigoPostal = 4;
inline constexpr int kProvincia = 6;
inline constexpr int kObservaciones = 16;
inline constexpr int kDecimalesPesetas = 17;
inline constexpr int kDecimalesEuros = 18;
inline constexpr int kCajaRecibos = 22;
inline constexpr int kCajaPagos = 23;
inline constexpr int kArchivoImagen = 24;
inline constexpr int kAnio = 28;
inline constexpr int kMonedaPrincipal = 30;
inline constexpr int kDual = 31;
inline constexpr int kRiesgo = 32;
inline constexpr int kBeneficio = 33;
inline constexpr int kEstado = 34;

// The 33 fields in the order they are written.
const std::vector<CampoMaestro>& Campos();
}  // namespace empresa

// The record view every cycle asks of its window, and the logo's preview.
// HabilitarTodo: every toolbar button, box, tick box, button and figure tab
// (not the lists); HabilitarBotones modo 1 is "ayuda" and "salir".
class VistaEmpresa : public VistaRegistro, public VistaImagen {
public:
    // The label beside a cash box.
    virtual void PonerNombreCaja(int indice, const QString& nombre) = 0;
    // The statistics and monthly tabs emptied; and whether they can be chosen.
    virtual void LimpiarFiguras() = 0;
    virtual void PermitirFiguras(bool permitidas) = 0;
    // Pending events run between the tables of a creation (a repaint).
    virtual void Repintar() = 0;
};

// On the record base as a table of one row: no moves, no add, no delete,
// no search; the new-company mode stands where a new record would.
class CicloEmpresa : public CicloRegistro {
public:
    explicit CicloEmpresa(VistaEmpresa& vista);

    bool cargado = false;
    // The code of the company to create, given by the opener.
    QString AltaRapida;

    bool hay_registros() const { return hayRegistros_; }
    bool nuevo() const { return anadiendo_; }
    bool modificado() const { return modificado_; }

    // The load: [Datos Empresa] of the shared database and its first row shown.
    // False (reported) when it cannot be opened.
    bool Cargar();
    // A change in a box, tick box or list: marks a stored record modified.
    void Cambio() { CampoCambiado(); }
    // The first activation with AltaRapida: the open company's values stay,
    // with the proposed code, an empty name and this year.
    void EntrarNuevaEmpresa();
    // For an open company whose table has no row: the boxes open for its
    // first row, with the file's code; the save adds that row.
    void EntrarDatosEmpresa();
    // True when the record was saved or created, or nothing needed saving.
    bool Guardar();
    void guarda_registro() override { Guardar(); }
    void limpia_todo() override;
    // Whether the window may close now (it asks first).
    bool PuedeCerrar();

    const QString kPreguntaGuardar = PreguntaModificacionesDe(QStringLiteral("Los datos de la empresa"), true);

protected:
    void inicializa_textos() override {}
    const DatosRegistro& Comunes() const override { return datos_; }
    void AbrirTabla() override;
    std::vector<int> CajasClave() const override { return {empresa::kCodigo}; }
    // The one row: a refresh stands on it again.
    std::optional<db::Valor> ClaveActualizar() const override { return std::nullopt; }
    void MostrarRegistro() override;
    // The window has none of these commands.
    void AnadirRegistro() override {}
    void EliminarRegistro() override {}
    void BuscarRegistro(const QString&, const QString&) override {}
    void DuplicarRegistro() override {}

private:
    void MostrarCaja(int indice, const db::Valor& codigo);
    // A company entered with no row to start from.
    void ValoresIniciales();
    bool CrearEmpresa();
    bool GuardarCambios();

    VistaEmpresa& vista_;
    DatosRegistro datos_;
};
