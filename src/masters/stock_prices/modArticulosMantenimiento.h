#pragma once
// The stock and price grid without widgets: which articles a choice lists,
// the texts each cell shows, the two prices that follow each other through
// the article's IVA, and the save of what was edited.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace mantenimiento {

enum Columna { kReferencia = 0, kDescripcion, kStock, kPrecio, kPrecioIva, kColumnas };

enum class Eleccion { Todos, Seleccion, Busqueda };
enum class Condicion { EmpiezaPor, Contiene, TerminaPor };

struct Filtro {
    Eleccion eleccion = Eleccion::Todos;
    QString campoSeleccion;
    QString desde, hasta;
    QString campoBusqueda;
    Condicion condicion = Condicion::Contiene;
    QString texto;
};

using Textos = std::array<QString, kColumnas>;

struct FilaArticulo {
    Textos celdas;   // as the grid shows them
    float iva = 0;   // of the article's tax type; 0 when it has none
};

// The articles of the choice in Referencia order, each as its row shows it.
// Field names are checked against the table's own definition (the engine's
// 3265 for one it lacks); a bound that is no value of its field's kind
// throws 13 before any statement runs.
std::vector<FilaArticulo> LeerArticulos(const Filtro& filtro);

// The text a commit writes into a cell: Descripción as typed, Stock as a
// quantity, the prices as amounts of the main currency (0 for what does
// not read as a number).
QString TextoConfirmado(int columna, const QString& texto);
// The price with IVA from the price (an amount), and the price from the one
// with IVA (every significant digit of a Single), both computed in double.
QString PrecioConIva(const QString& precio, float iva);
QString PrecioSinIva(const QString& precioIva, float iva);

// A row of the grid with what the fill put into it.
struct FilaEditada {
    Textos leidas;
    Textos actuales;
};

// Writes the rows given, each only in the fields whose cell text differs
// from what the fill put there, in one transaction with a savepoint per
// row: a row that fails (its article gone included: it is never made anew)
// is rolled back alone. Returns the references not stored; throws when the
// whole save could not be committed.
QStringList GuardarArticulos(const std::vector<FilaEditada>& filas);

}  // namespace mantenimiento
