#pragma once
// The bill of materials of a composite article without widgets: its lines as
// the grid's display texts, the fill of a line from its component, insertion
// and deletion, each line's quantity from its pieces and measures, the
// totals, and the load and write of [Articulos Compuestos].

#include <QString>
#include <array>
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

// What a line takes from its component in [Articulos].
struct Componente {
    bool existe = false;
    QString descripcion;
    QString tipo;
    float minimoVender = 0;
    QString multiploAncho, multiploLargo;  // as display texts ("0" for none)
    float precioMedioCompra = 0;
    float pvp1 = 0;
};
// The component of that reference (bound as a value); existe false for none.
Componente LeerComponente(const QString& referencia);

// The three measured kinds: their quantity follows from pieces and measures.
bool EsMedido(const QString& tipo);

// The text a cell takes when its edit is left (formatted by column).
QString TextoAlSalir(int columna, const QString& texto);
// The column Enter moves to from columna (-1: none); the hidden counts and
// multiples are skipped.
int SiguienteColumnaEntrada(int columna);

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
    Composicion() { Vaciar(); }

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
    std::vector<Linea> lineas_;
    Totales totales_;
};

}  // namespace composicion
