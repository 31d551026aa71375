#pragma once
// A main window for the window tests that do without the program's: a work
// area, a status bar and a caption, installed as the program's main window
// for its life. It has no menu items.

#include "gui/VentanaPrincipal.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <array>

namespace pruebas {

class PrincipalPrueba : public QMainWindow, public VentanaPrincipal {
public:
    PrincipalPrueba() : area_(new QMdiArea) {
        setCentralWidget(area_);
        InstalarVentanaPrincipal(this);
    }
    ~PrincipalPrueba() override { RetirarVentanaPrincipal(this); }

    QMdiArea* Area() const override { return area_; }
    QStatusBar* BarraEstado() const override { return statusBar(); }
    void EscribirPanel(int panel, const QString& texto) override {
        if (panel >= 1 && panel <= static_cast<int>(paneles_.size())) paneles_[static_cast<std::size_t>(panel - 1)] = texto;
    }
    QString TextoPanel(int panel) const override {
        return panel >= 1 && panel <= static_cast<int>(paneles_.size()) ? paneles_[static_cast<std::size_t>(panel - 1)] : QString();
    }
    void PonerTitulo(const QString& titulo) override { setWindowTitle(titulo); }
    QAction* Item(const QString&) const override { return nullptr; }
    bool MostrarItem(const QString&, bool) override { return false; }

private:
    QMdiArea* area_;
    std::array<QString, 7> paneles_;
};

}  // namespace pruebas
