#pragma once
// Reading a file named from outside (a path kept in a shared company file,
// a file in a shared folder): only a plain file is read. A FIFO or a device
// at that name would hold the program for good at its opening.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace sistema {

// Whether ruta names a plain file now (a link is followed to its file).
bool EsFicheroNormal(const QString& ruta);
// Whether ruta is itself a plain file of this user: no link, and no file
// another user of a shared folder put there.
bool EsFicheroPropio(const QString& ruta);
// The bytes of the plain file ruta, when it is one of at most 'maximo'
// bytes that can be read; nothing otherwise.
std::optional<QByteArray> LeerFicheroNormal(const QString& ruta, qint64 maximo);
// The picture of a plain file (a path any user of a shared company may set);
// a null image when it is no plain file or no picture Qt's reader takes.
QImage LeerImagen(const QString& ruta);

}  // namespace sistema
