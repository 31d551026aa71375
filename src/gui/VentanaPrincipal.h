#pragma once
// What the windows ask of the program's main window without knowing it: the
// work area the working windows open in, the status bar and its panels, the
// caption, and the menu items (and the toolbar) by their given names. The
// shell's main window implements it and installs itself as it loads; a test
// may install its own.

#include <QString>

class QAction;
class QMdiArea;
class QStatusBar;

class VentanaPrincipal {
public:
    virtual ~VentanaPrincipal();

    virtual QMdiArea* Area() const = 0;
    virtual QStatusBar* BarraEstado() const = 0;
    // Status bar "PanelMensaje", panels 1 (the message) to 7.
    virtual void EscribirPanel(int panel, const QString& texto) = 0;
    virtual QString TextoPanel(int panel) const = 0;
    virtual void PonerTitulo(const QString& titulo) = 0;
    // A menu item by its given name; nullptr when there is none.
    virtual QAction* Item(const QString& nombre) const = 0;
    // Shows or hides a menu item, or the toolbar, by its given name; false
    // when the window has none of that name.
    virtual bool MostrarItem(const QString& nombre, bool visible) = 0;
};

void InstalarVentanaPrincipal(VentanaPrincipal* principal);
// Takes it away if it is the one installed (a main window going away).
void RetirarVentanaPrincipal(const VentanaPrincipal* principal);
// The main window installed; nullptr when there is none.
VentanaPrincipal* Principal();
