#pragma once
// Windows reach each other by name through this registry instead of including
// each other: a window registers how it is created; openers ask by name.

#include <QString>
#include <functional>

class QWidget;

using FabricaVentana = std::function<QWidget*(QWidget* padre)>;

void RegistrarVentana(const QString& nombre, FabricaVentana fabrica);
bool VentanaRegistrada(const QString& nombre);
// A new instance, or nullptr when no window of that name is registered.
QWidget* CrearVentana(const QString& nombre, QWidget* padre = nullptr);
