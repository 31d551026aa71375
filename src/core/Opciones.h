#pragma once
// The program's settings under its application title, and its message boxes.

#include "platform/ui/Interfaz.h"

#include <QString>

// Section "Opciones" unless another is given; an absent key reads as "".
QString LeerOpcion(const QString& clave, const QString& seccion = QStringLiteral("Opciones"));
void GuardarOpcion(const QString& clave, const QString& valor, const QString& seccion = QStringLiteral("Opciones"));
void BorrarOpcion(const QString& clave, const QString& seccion = QStringLiteral("Opciones"));

// A message box titled with the application title unless a title is given.
ui::Respuesta Mensaje(const QString& texto, ui::Botones botones = ui::Botones::Aceptar,
                      ui::Icono icono = ui::Icono::Informacion, const QString& titulo = QString());
