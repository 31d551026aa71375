#pragma once
// A composition without widgets: its lines as the grid's display texts, the
// fill of a line from its component, insertion and deletion, each line's
// quantity from its pieces and measures, and the totals. Two tables hold
// compositions: [Articulos Compuestos] the bill of materials of a composite
// article, [Compuestos Documentos] the composition of one sales line, which
// is the article's until the line has one of its own. The two differ only
// as a Variante says.

#include "platform/db/BaseDatos.h"

#include <QMetaType>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace composicion {

enum Columna {
    kReferencia = 0,
    kDescripcion,
    kUnidades,
    kNumeroAncho,
    kAncho,
    kMultiploAncho,
    kNumeroLargo,
    kLargo,
    kMultiploLargo,
    kAlto,
    kCoste,
    kCantidad,
    kPrecio,
    kImporte,
    kColumnas
};

using Linea = std::array<QString, kColumnas>;

// What sets one composition apart from the other.
struct Variante {
    bool conCoste = true;  // the article's: a "Coste" column and its sum
    int tarifa = 1;        // the PVP a filled line is priced with
};
// The PVP number of a tariff: 2 to 9 their own, any other 1.
int NumeroTarifa(int tarifa);

// The sales line a composition belongs to: its document's kind, number and
// the line's position (1 = first).
struct LineaPadre {
    QString documento;
    std::int32_t numero = 0;
    std::int32_t linea = 0;
};
// Where a document line's composition came from.
enum class Origen { Ninguna, Linea, Articulo };

// What a line takes from its component in [Articulos].
struct Componente {
    bool existe = false;
    QString descripcion;
    QString tipo;
    float minimoVender = 0;
    QString multiploAncho, multiploLargo;  // as display texts ("0" for none)
    float precioMedioCompra = 0;
    float pvp = 0;  // of the tariff asked for
};
// The component of that reference (bound as a value) with its price of that
// tariff (NumeroTarifa); existe false for none.
Componente LeerComponente(const QString& referencia, int tarifa = 1);

// The three measured kinds: their quantity follows from pieces and measures.
bool EsMedido(const QString& tipo);

// The text a cell takes when its edit is left (formatted by column).
QString TextoAlSalir(int columna, const QString& texto);
// Why a text typed into a column may not go into its cell; empty when it
// may. A figure is kept in single precision, about seven digits, and must
// read back as typed at its cell's decimals (AvisoCifrasSingle).
QString AvisoTecleado(int columna, const QString& texto);
// The column Enter moves to from columna (-1: none); the hidden counts and
// multiples are skipped, and so is "Coste" where there is none.
int SiguienteColumnaEntrada(int columna, bool conCoste = true);

enum class Relleno {
    Rechazado,  // empty or unconfirmed reference: the measures emptied
    NoExiste,   // no such article: the line emptied but its quantity
    Hecho       // filled from the component
};
struct ResultadoRelleno {
    Relleno estado;
    int columna;  // where the cursor goes
};

struct Totales {
    QString total;       // Σ Cantidad × Precio, main currency
    QString otraMoneda;  // the same from the rounded total, in the other currency
    QString coste;       // Σ Coste × Cantidad
};

class Composicion {
public:
    explicit Composicion(Variante variante = {}) : variante_(variante) { Vaciar(); }

    const Variante& Forma() const { return variante_; }
    void PonerTarifa(int tarifa) { variante_.tarifa = tarifa; }

    int Lineas() const { return static_cast<int>(lineas_.size()); }
    const QString& Texto(int fila, int columna) const { return lineas_.at(static_cast<std::size_t>(fila))[static_cast<std::size_t>(columna)]; }
    void PonerTexto(int fila, int columna, const QString& texto) {
        lineas_.at(static_cast<std::size_t>(fila))[static_cast<std::size_t>(columna)] = texto;
    }
    const Totales& TotalesMostrados() const { return totales_; }

    // One empty line and no totals.
    void Vaciar();
    // The stored rows of the article in line order (one empty line for
    // none), with each component's average purchase price of today as cost,
    // then the totals.
    void Cargar(const QString& articulo);
    // Replaces the stored rows of the article by the lines with a reference
    // or a description, numbered 1, 2 … in one transaction: all or nothing.
    void Escribir(const QString& articulo) const;
    // The lines Escribir stores, in their order (one empty line for none),
    // with the totals: what a reload after the write shows.
    Composicion Escrita() const;
    // The line's own rows in their order; when it has none, the composition
    // of referenciaPadre (prices as stored there); one empty line for
    // neither. Then the totals.
    Origen CargarDocumento(const LineaPadre& padre, const QString& referenciaPadre);
    // Replaces the line's rows by the lines with a reference or a
    // description, each numbered by its position (a blank line leaves a gap),
    // in one transaction: all or nothing.
    void EscribirDocumento(const LineaPadre& padre) const;

    ResultadoRelleno RellenaComponente(int fila, const QString& referencia, bool confirmado);
    // A line below fila repeating its measures; -1 (nothing done) when fila
    // has neither reference nor description.
    int InsertaLinea(int fila);
    // Removes the line (the only one is emptied instead); the line now current.
    int EliminaLinea(int fila);
    // The quantity of a measured line from its pieces and measures, with its
    // own component's minimum per piece, then the totals.
    void CalculaCantidadPieza(int fila);
    // Every line's amount and the totals.
    const Totales& CalculaTotales();

private:
    // The lines of a stored composition: desde is the query's FROM, WHERE and
    // ORDER, with the table as c (and [Articulos] as a for the cost); none
    // read leaves the composition empty.
    bool Leer(const db::SentenciaSql& desde, const db::Parametros& parametros);
    bool LeerArticulo(const QString& articulo);
    // In one transaction: the rows of clave deleted, then one row per line
    // with a reference or a description, the clave's fields and Linea
    // counted (porPosicion: the line's position, gaps kept).
    void Grabar(const QString& tabla, const std::vector<std::pair<QString, db::Valor>>& clave, bool porPosicion) const;

    Variante variante_;
    std::vector<Linea> lineas_;
    Totales totales_;
};

}  // namespace composicion

// A composition kept aside goes between windows as a property.
Q_DECLARE_METATYPE(composicion::Composicion)
