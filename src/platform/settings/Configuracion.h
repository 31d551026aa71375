#pragma once
// The per-user settings store: string values by application title, section
// and key, in an INI file named after the application title.

#include <QString>

#include <utility>
#include <vector>

namespace configuracion {

// An absent key reads as the empty text.
QString Leer(const QString& aplicacion, const QString& seccion, const QString& clave);
void Guardar(const QString& aplicacion, const QString& seccion, const QString& clave, const QString& valor);
// Several keys of one section, written to the file once (each Guardar reads
// and writes the whole file), in order: a key given twice keeps the last.
void GuardarVarios(const QString& aplicacion, const QString& seccion, const std::vector<std::pair<QString, QString>>& valores);
// Deleting a key that does not exist fails (error 5), as the store always did.
void Borrar(const QString& aplicacion, const QString& seccion, const QString& clave);
bool Existe(const QString& aplicacion, const QString& seccion, const QString& clave);
// Path of the file that holds an application's settings.
QString Fichero(const QString& aplicacion);

}  // namespace configuracion
