#pragma once
// Windows reach each other by name through this registry instead of including
// each other: a window registers how it is created; openers ask by name.

#include "platform/ErrorSistema.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QVariant;
class QWidget;
class VentanaPrincipal;

using FabricaVentana = std::function<QWidget*(QWidget* padre)>;

void RegistrarVentana(const QString& nombre, FabricaVentana fabrica);
bool VentanaRegistrada(const QString& nombre);
// Takes a window out of the registry and gives back how it was made (empty
// when it was not registered), so that it can be registered again.
FabricaVentana QuitarVentana(const QString& nombre);
// Every name registered, in alphabetical order.
QStringList VentanasRegistradas();
// A new instance, or nullptr when no window of that name is registered; it
// keeps the name it was made under in this property (the help finds a
// window's page by it).
inline constexpr char kPropiedadNombreRegistrado[] = "NombreRegistrado";
QWidget* CrearVentana(const QString& nombre, QWidget* padre = nullptr);

// Windows talk through the properties their classes declare. Qt would take
// any other name as a new property of its own that the window never reads,
// so a misspelt one would be lost without a word; here it is refused. A bare
// QWidget or QDialog, no class of the program, declares nothing to check a
// name against and takes any (the stand-ins of the tests).
bool PropiedadDeclarada(const QObject* ventana, const char* nombre);
// The error a refused name raises (PropiedadNoAdmitida).
ErrorSistema PropiedadNoDeclarada(const QObject* ventana, const char* nombre);
// Sets a declared property; throws that error for any other name.
void PonerPropiedad(QObject* ventana, const char* nombre, const QVariant& valor);

// Shows a working window modelessly as a child of the main window's work area
// (the installed one when none is given; a top-level window when there is
// none); it is deleted on close.
void MostrarVentanaHija(QWidget* ventana, VentanaPrincipal* principal = nullptr);
// The work area's open child window registered under that name (and, when
// propiedad is given, holding valor in it) brought to the front with the
// focus; false when none is open. A command that opens a window for a task
// asks this first, so that pressing it again raises the window, not a copy.
bool TraerVentanaHija(const QString& nombre, const char* propiedad = nullptr, const QVariant& valor = {},
                      VentanaPrincipal* principal = nullptr);
// The child window holding ventana made the active one, in front with the
// focus, once the event being handled (the key or click that opened it) is
// done, so that the window it was opened from does not take it back.
void ActivarVentanaHija(QWidget* ventana);
// Tells the user that a window of the program is not built into this version.
void AvisoNoDisponible(const QString& que);

// The window's default instance, kept for the run and made again once it is
// gone; crear makes it (owned by the main window, or deleted on close).
template <class T, class F>
T* InstanciaCompartida(F&& crear) {
    static QPointer<T> instancia;
    if (!instancia) {
        instancia = crear();
        instancia->setProperty("Compartida", true);
    }
    return instancia;
}
