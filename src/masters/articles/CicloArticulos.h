#pragma once
// The article file's record cycle: the master cycle with the article's own
// rules for showing and writing a record (the names beside the code boxes,
// the type list, an offer 0 shown empty, a date that is no date left as
// stored) and the values of a new article. Without widgets: it reaches the
// window through VistaMaestro and VistaArticulos.

#include "core/modComposicion.h"
#include "masters/design/CicloMaestro.h"

#include <optional>

// What the article cycle asks of its window beyond the master view.
class VistaArticulos {
public:
    virtual ~VistaArticulos() = default;
    // The name shown beside a code box.
    virtual void PonerNombre(int indice, const QString& nombre) = 0;
    virtual void HabilitarComposicion(bool habilitado) = 0;
    // The picture preview of a file ("" none); throws when it cannot be loaded.
    virtual void MostrarImagen(const QString& archivo) = 0;
    // The name labels, the picture and the bar code of a cleared window.
    virtual void LimpiarOtros() = 0;
};

namespace articulos {

// The boxes of [Articulos] by index, and the other controls beside them.
inline constexpr int kReferencia = 0;
inline constexpr int kDescripcion = 1;
inline constexpr int kFamilia = 2;
inline constexpr int kTipoImpuesto = 3;
inline constexpr int kProveedor1 = 4;
inline constexpr int kUbicacion = 7;
inline constexpr int kStock = 8;
inline constexpr int kStockMinimo = 9;
inline constexpr int kStockMaximo = 10;
inline constexpr int kStockOptimo = 11;
inline constexpr int kPVP1 = 15;
inline constexpr int kObservaciones = 24;
inline constexpr int kArchivoImagen = 25;
inline constexpr int kOferta = 26;
inline constexpr int kUnidadMedida = 28;
inline constexpr int kTablaDescuento = 32;
inline constexpr int kFechaAlta = 33;
inline constexpr int kUltimoPrecioCompra = 37;
inline constexpr int kBeneficio1 = 38;
inline constexpr int kBeneficio9 = 46;
inline constexpr int kPrecioMedioCompra = 47;
inline constexpr int kMultiploLargo = 48;
inline constexpr int kNotas = 49;
inline constexpr int kPerdidas = 50;
inline constexpr int kMultiploAncho = 52;
inline constexpr int kStockInicial = 55;
// The list and the check boxes.
inline constexpr int kTipoArticulo = 60;
inline constexpr int kNoActualizar = 61;
inline constexpr int kNoAvisar = 62;
inline constexpr int kIncluirObservaciones = 63;
inline constexpr int kCompuesto = 64;

// The coded fields whose record's name shows beside the box: table and name field.
struct Codificado {
    int indice;
    const char* tabla;
    const char* nombre;
};
const std::vector<Codificado>& Codificados();
const Codificado* CodificadoDe(int indice);

}  // namespace articulos

// The article file in the master-window design: its words and its 58 fields.
DatosMaestro DatosArticulos();

class CicloArticulos : public CicloMaestro {
public:
    CicloArticulos(VistaMaestro& vista, VistaArticulos& articulos, DatosMaestro datos);

    void guarda_registro() override;

    // The composition of the article being added stays with the add: stored
    // by the add's save, in its transaction, dropped when the add ends any
    // other way. Ignored when no article is being added.
    void PonerComposicionNueva(const composicion::Composicion& lineas);
    const composicion::Composicion* ComposicionNueva() const;

protected:
    void ValoresNuevo() override;
    void MostrarCampo(const CampoMaestro& c, const db::Valor& valor) override;
    void AsignarCampo(const CampoMaestro& c) override;
    void DespuesDeMostrar() override;
    void LimpiarOtros() override;

private:
    void QuitarComposicionNueva();

    VistaArticulos& articulos_;
    std::optional<composicion::Composicion> composicionNueva_;
    bool guardando_ = false;  // a save, not a duplicate, is writing
};
