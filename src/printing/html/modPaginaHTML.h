#pragma once
// The page model written as one HTML page: every element an absolutely
// positioned block in centimetres, lines and boxes as one-cell tables sized in
// pixels, the format's picture as an image. Values taken from data are escaped;
// the engine's own markup is written as it is.

#include "platform/db/Valor.h"
#include "printing/modPaginaImpresa.h"

#include <QColor>
#include <QString>
#include <QStringList>

// The number text of a position or size: a whole value as plain digits
// (never grouped), any other in general form with the significant digits of
// its precision (7 single, 15 double) and a point; Null gives "".
QString NumeroConPunto(const Medida& valor);
// The display text of a value with its first comma turned into a point:
// "1,5" gives "1.5", 7 gives "7"; numbers as above.
QString NumeroConPunto(const db::Valor& valor);
// The text without carriage returns and line feeds.
QString QuitarSaltosLinea(const QString& texto);
// Six upper-case hexadecimal digits, red first ("800000").
QString TextoColor(const QColor& color);
// The text safe inside an element or a quoted attribute: & < > " '.
QString EscaparHTML(const QString& texto);
// A pixel length of a line or box: its length in cm at 15 twips a pixel,
// whatever the screen (2 cm is 75.6), worked out in single precision as the
// format stores its positions.
Medida PixelesDe(const Medida& cm);

// The one-cell table of a line or box element from its lengths in cm (ancho,
// alto): a horizontal line (no height) takes its width, a vertical one (no
// width) its height; a slanting line, or a length that cannot be worked out
// (a Null end), gives "". A shaded box is filled in the element's colour.
QString MarcaDibujoHTML(const ElementoPagina& e);

// The element's lines: a text, line or box as its opening and closing lines
// (a text written apart between them), a picture as one line.
QStringList LineasElementoHTML(const ElementoPagina& e);
// The whole page: the head (UTF-8 declared, the title), the elements of every
// page in order, and the end of the body.
QStringList LineasDocumentoHTML(const DocumentoImpreso& documento, const QString& titulo);
