#pragma once
// The picture preview of a record (a company's logo, a client's picture):
// the file named in its box, read by Qt's image reader.

#include <QString>

class QLabel;

// Shows the picture of the file in the label; an empty name clears it. False,
// with the label unchanged, when the file cannot be read as a picture.
bool CargarImagen(QLabel* imagen, const QString& fichero);
