#pragma once
// The main window's menu tree, toolbar and status hints as data.

#include <cstdint>

namespace menu {

enum Marca : std::uint8_t {
    Normal = 0,
    Submenu = 1,
    SoloEmpresa = 2,   // hidden while no company is open
    SerieB = 4,        // visible while the series-B mode is on
    FueraDeUso = 8,    // never available
    Separador = 16,
};

struct Item {
    int nivel;          // 1 top menu, 2 and 3 their items
    const char* nombre;
    const char* titulo;
    std::uint8_t marcas;
};

// Every item in menu order.
const Item* Items(int& cuantos);

// A button of the main toolbar: its picture and tip are those of its key in
// the program's button table (gui/BarraFichero).
struct Boton {
    const char* clave;     // nullptr for a separator
    const char* menu;      // the item whose command it runs, or nullptr
    const char* pista;     // hint written into the status bar
};

const Boton* Botones(int& cuantos);

}  // namespace menu
