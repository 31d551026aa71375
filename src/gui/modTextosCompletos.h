#pragma once
// Texts drawn whole whatever the desktop's font: list rows tall enough for
// accented capitals and descenders, header sections wide enough for their
// captions.

class QAbstractItemView;
class QFont;
class QHeaderView;
class QPaintDevice;

// The height a line of text needs for the ink of "ÁÉÍÓÚÑÜ" and "gjpqyÇ", as
// the font draws them on dispositivo (the screen when none), to stay clear
// of its edges when it is centred: the font's height plus, on each side, the
// ink beyond its ascent or descent and a pixel of room.
int AltoLineaCompleta(const QFont& fuente, const QPaintDevice* dispositivo = nullptr);
// The list's rows are at least AltoLineaCompleta of its font.
void FilasCompletas(QAbstractItemView* lista);
// Sets a header section to ancho pixels, or wider when its caption (with its
// picture) needs more.
void AnchoSeccionCompleto(QHeaderView* cabecera, int seccion, int ancho);
