#pragma once
// A Code 39 reader (ISO/IEC 16388) for pictures of printed pages, as a
// scanner reads one line: light and dark runs, each element narrow or wide
// against the narrow module, nine elements to a character with a narrow gap
// between characters, the text framed by the start and stop character '*',
// and a quiet zone of at least ten narrow modules of light either side.
// Built from the public table of the symbology alone, apart from the
// program's own encoder, so that it judges what the program prints.

#include <QImage>
#include <QString>

namespace pruebas {

struct LecturaCodigo39 {
    bool leida = false;
    QString texto;    // between the start and stop characters
    QString motivo;   // why the line does not read
    double modulo = 0;  // the narrow module found, in pixels
};

// The line y of the picture between the columns desde and hasta (the area of
// one label: nothing outside it counts, the quiet zones must lie inside it).
LecturaCodigo39 LeerCodigo39(const QImage& imagen, int y, int desde, int hasta);

}  // namespace pruebas
