#pragma once
// What the statistics and monthly tabs share on screen: their report list,
// their toolbar, and a calculation behind the level-0 gate whose rows stay
// shown when it fails half-way.

#include "masters/design/PestanaFicha.h"
#include "calc/modFigurasFicha.h"
#include "platform/ui/Medidas.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QToolBar;
class QTreeWidget;

namespace figuras {

QTreeWidget* CrearLista(const QString& nombre, QWidget* padre);
// A column; a zero width keeps the list's default, right-aligned figures.
void AnadirColumna(QTreeWidget* lista, const QString& titulo, ui::Longitud ancho, bool derecha);
struct Columna {
    QString titulo;
    ui::Longitud ancho;
    bool derecha = false;
};
// The list's columns anew.
void PonerColumnas(QTreeWidget* lista, const std::vector<Columna>& columnas);
// A column's width, or more where its caption needs it.
void AnchoColumna(QTreeWidget* lista, int columna, ui::Longitud ancho);
// Replaces the list's rows by the table's, each cell aligned as its column.
void MostrarTabla(QTreeWidget* lista, const Tabla& tabla);

struct Boton {
    const char* clave;    // the action's objectName; nullptr: a separator
    const char* consejo;  // its tooltip
};
constexpr Boton kSeparador{nullptr, nullptr};
// The actions and separators in order, captioned by their tooltip's words
// before the bracket; a click hands its key to pulsado.
QToolBar* CrearBarra(const QString& nombre, std::initializer_list<Boton> botones, QWidget* padre,
                     std::function<void(const QString& clave)> pulsado);

// The level-0 gate, then the calculation under the hourglass into the list,
// which keeps its rows when the gate refuses. An error is reported once the
// rows written before it are shown. True when the calculation completed.
bool Calcular(const VinculoFicha& vinculo, QTreeWidget* lista, const std::function<void(Tabla&)>& calcular);
// The same without the gate: for the rows of a calculation the gate let through.
bool Escribir(QTreeWidget* lista, const std::function<void(Tabla&)>& calcular);

// "Estadísticas de la familia : 3 - Pinos" and the like; a tie without a
// code box titles with the name alone ("Acumulados de la empresa : TALLER").
QString TituloListado(const QString& que, const VinculoFicha& vinculo);

}  // namespace figuras
