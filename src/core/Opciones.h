#pragma once
// The program's settings under its application title, and its message boxes.

#include "platform/ui/Interfaz.h"

#include <QString>
#include <utility>
#include <vector>

// Section "Opciones" unless another is given; an absent key reads as "".
QString LeerOpcion(const QString& clave, const QString& seccion = QStringLiteral("Opciones"));
void GuardarOpcion(const QString& clave, const QString& valor, const QString& seccion = QStringLiteral("Opciones"));
// Several at once, the file written once: key and value of each.
void GuardarOpciones(const std::vector<std::pair<QString, QString>>& valores, const QString& seccion = QStringLiteral("Opciones"));
void BorrarOpcion(const QString& clave, const QString& seccion = QStringLiteral("Opciones"));

// Numbers kept in the settings are written one way whatever the separators
// in force (decimal comma, no grouping: "166,386"), and read with a comma or a
// point as the decimal sign, so a desktop's separators never change a stored
// value. Code 9 gives up to six decimals.
QString TextoNumeroOpcion(double valor, int tipo = 9);
bool LeerNumeroOpcion(const QString& texto, double& valor);
// A stored number as the program shows it (the text itself when it is none).
QString MostrarNumeroOpcion(const QString& texto, int tipo = 9);

// A message box titled with the application title unless a title is given.
ui::Respuesta Mensaje(const QString& texto, ui::Botones botones = ui::Botones::Aceptar,
                      ui::Icono icono = ui::Icono::Informacion, const QString& titulo = QString());
