#pragma once
// What the engines tell the screen without knowing the windows: the main
// window's status message and caption, the items it shows only while a
// company is open, and the please-wait window. The window
// layer puts its own in when it is linked; in programs and tests without
// windows these do nothing.

#include <QString>
#include <functional>

struct Pantalla {
    std::function<void(const QString&)> estado;   // the status bar's message panel
    std::function<void(const QString&)> titulo;   // the main window's caption
    std::function<void()> menusEmpresa;           // shows the items of an open company
    std::function<void()> cerrarEmpresa;          // closes the company's windows unasked and hides its items
    std::function<void(const QString&)> espera;   // shows the please-wait window
    std::function<void()> cerrarEspera;
};

void InstalarPantalla(Pantalla pantalla);

void EscribirMensajeEstado(const QString& texto);
void LimpiarMensajeEstado();
void TituloPrincipal(const QString& titulo);
// The main window's items that exist only while a company is open, shown.
void MostrarMenusEmpresa();
// The company's windows closed without their questions (a save there would
// write into the file) and its items hidden: the company is no longer open.
void CerrarVentanasEmpresa();
// The please-wait window with the busy pointer, and back to normal.
void MostrarEspera(const QString& texto);
void CerrarEspera();
