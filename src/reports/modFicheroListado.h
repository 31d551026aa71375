#pragma once
// A list written to a text file as the program has always written it: the
// title, subtitles and date at the head, the column headings and the rows in
// fixed-width cells laid out by the on-screen widths, the foot lines; CRLF
// lines in Windows-1252. No widgets: the caller hands over what its list shows.

#include "platform/ui/Medidas.h"

#include <QString>
#include <functional>
#include <vector>

struct ColumnaTexto {
    QString titulo;
    ui::Longitud ancho;
    bool derecha = false;
};

struct TablaTexto {
    double tamano = 0;  // the list's font size in points: 12 twips a point make a character
    std::vector<ColumnaTexto> columnas;
    int filas = 0;
    std::function<QString(int fila, int columna)> texto;
    std::function<bool(int fila)> seleccionada;
};

// Throws the run-time errors of the file statements (76 no such folder, 75 no
// access, 61 disk full, 57 I/O) and 11 for a list without a font size.
void EscribirListado(const TablaTexto& tabla, const QString& fichero, const QString& titulo, bool soloSeleccionados,
                     const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2);

// Today as a listing's head writes it ("15-12-2026").
QString FechaListado();
