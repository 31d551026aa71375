#pragma once
// Article labels on the label sheet: the Code 39 symbol of the code, drawn
// box by box or printed in the bar code font, and the label models with
// reference, description and price (tax, offer, both currencies). The
// article's values are read once per label; the price text is a pure
// function of them. No widgets.

#include "masters/offers/modOfertas.h"
#include "reports/modEtiquetas.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace etiquetas {

inline const QString kFuenteBarras = QStringLiteral("3 of 9 Barcode");
inline const QString kPvpConIva = QStringLiteral("PVP1 con IVA");
inline const QString kReferenciaProveedor = QStringLiteral("Referencia Proveedor");

// Whether the printer offers the bar code font. When it does not and the
// font's file "3OF9.TTF" is beside the program, or in the working folder as
// this user's own file, the file is loaded for this process first, so that
// from then on the printer offers it.
bool CargarFuenteBarras();

// The options of the article label window as they stand at one label.
struct OpcionesEtiquetaArticulo {
    QString tabla = QStringLiteral("Articulos");
    int modelo = 2;               // 1 to 4
    QString campoBusqueda;        // kReferenciaProveedor: the code is a supplier reference
    QString pvp2 = kPvpConIva;    // price list of model 2 ...
    QString pvp3 = kPvpConIva;    // ... and of model 3
    bool dibujado = true;         // bars drawn box by box; else the bar code font
    int tamano = 24;              // the font's size in points
    bool dual = false;            // the price in the other currency too
};

// What a label reads of one article: its row as display texts, the rate of
// its tax type and its offer (nullopt: none, or no such row).
struct ArticuloEtiqueta {
    bool encontrado = false;
    QString descripcion;
    std::array<QString, 9> pvp;   // "PVP 1" .. "PVP 9" as shown
    float iva = 0;
    std::optional<Oferta> oferta;
};
ArticuloEtiqueta LeerArticuloEtiqueta(const QString& codigo, bool porProveedor);

// The price text of a label from the price list ("PVP1 con IVA" or "PVP 1" ..
// "PVP 9"), on the given day, in the main currency (and the other one when
// dual). A supplier reference that no article has gives "0".
QString PrecioEtiqueta(const ArticuloEtiqueta& a, const QString& lista, const QDate& hoy, bool porProveedor, bool dual);

// How the drawn symbol is laid: the width of its narrow module (wide ones
// twice it) and the blank modules painted before and after it.
struct TrazoBarras {
    ui::LongitudSimple modulo = ui::LongitudSimple::DeTwips(20);
    int silencio = 0;
};
// The blank a reader needs either side of a symbol on a label, in modules.
inline constexpr int kZonaSilencio = 10;
// The trace of the symbol of 'codigo' with its quiet zones in 'ancho':
// the 20-twip module when it fits; else the widest module of whole dots of a
// printer of that resolution (any width when it is 0) that fits; nullopt
// when not even a module of one dot does.
std::optional<TrazoBarras> TrazoEnEtiqueta(const QString& codigo, ui::LongitudSimple ancho, int puntosPorPulgada);

// The bar code of 'codigo' with its top left at (x, y) twips onto the page;
// answers the height the label reserves for it. The font kind prints in
// the bar code font when the printer has it, else draws the same bars as
// the drawn kind, with the trace given.
float imprime_codigo_barras(PaginaImpresa& pagina, const QString& codigo, float x, float y, bool dibujado, int tamano,
                            const TrazoBarras& trazo = {});

// One article label at a row and column of the sheet onto the page, its
// drawn symbol narrowed to the room the label leaves it on a printer of that
// resolution (the current printer's when -1). Answers false when the symbol
// does not fit even so: the label is printed without it.
bool imprime_etiquetas_articulos(PaginaImpresa& pagina, const QString& codigo, int fila, int columna,
                                 const OpcionesEtiquetaArticulo& o, const QDate& hoy, int puntosPorPulgada = -1);

// One row of the print list: the code and its count of labels ("Cant.").
struct LineaEtiquetaArticulo {
    QString codigo;
    std::int32_t cantidad = 1;
};
// The labels of the list, one after another: per row its copies, times its
// count when porStock (a count under 1 is 1), from the start position, on the printer or on
// destino; the options are read afresh for every label. Nothing for no
// copies or an empty list. The codes whose symbol does not fit their label
// are told to the user before the job, their labels printed without it.
// Answers whether a job was printed whole.
bool ImprimirEtiquetasArticulos(const std::vector<LineaEtiquetaArticulo>& lista, bool porStock, const QString& copias,
                                const QString& fila, const QString& columna,
                                const std::function<OpcionesEtiquetaArticulo()>& opciones,
                                impresion::Superficie* destino = nullptr);

}  // namespace etiquetas
