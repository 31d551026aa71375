#pragma once
// The Code 39 bar code of a text (ISO/IEC 16388, wide elements twice the
// narrow ones), as a run of grey gaps and black bars in narrow units. The
// article window paints it; the article labels print it.

#include <QString>
#include <vector>

namespace codigo39 {

struct Elemento {
    bool barra;    // black bar; false: the grey gap before it
    int unidades;  // 1 narrow, 2 wide
};

// A character's pattern in the compact notation: one digit per bar (1 narrow,
// 2 wide), each bar after a narrow gap and a blank for a gap made wide; empty
// for a character outside the 43 of the symbology. The start and stop
// pattern is that of '*'.
QString Patron(QChar caracter);
QString PatronInicioFin();

// The text framed by start and stop, a-z as capitals, characters outside the
// set left out: 13 units per character, start and stop included.
std::vector<Elemento> Elementos(const QString& texto);
int Unidades(const std::vector<Elemento>& elementos);

// The width of one unit in pixels for a picture of that inner height: the
// height over 40, halves to the even number, never under 1.
int UnidadPara(int altoPixeles);

}  // namespace codigo39
