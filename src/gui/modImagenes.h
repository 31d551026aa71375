#pragma once
// The picture preview of a record (a company's logo, a client's picture):
// the file named in its box, read by Qt's image reader (a plain file only:
// sistema::LeerImagen).

#include <QString>

class QLabel;

// Shows the picture of the file in the label; an empty name clears it. False,
// with the label unchanged, when the file cannot be read as a picture.
bool CargarImagen(QLabel* imagen, const QString& fichero);

// The open-file dialog of a record's picture, from its current path: the
// file chosen, or "" when cancelled. The working folder goes back to the
// program's folder either way.
QString ElegirArchivoImagen(const QString& actual);
// The picture in its own program; the working folder goes back as above.
// Only a file the image reader takes is handed over (never a program or
// a script stored as the picture's path); another is refused with a message.
void EditarArchivoImagen(const QString& fichero);
