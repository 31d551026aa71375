#pragma once
// Column widths of a list or grid from what its columns hold: each column
// named here as wide as the widest of its texts in the view's own font (a
// digit counted as the font's widest digit) with the margins the view draws
// around a cell, and no column narrower than its caption (a column without
// one keeps its given width, however narrow); one chosen column
// takes what the view has left beside the others, so that the columns fill
// the view at any width. The widths follow the view's font and style.

#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemView;

struct ContenidoColumna {
    int columna;
    QStringList textos;  // the widest values the column shows, as it shows them
};

// The widest value of each kind, as the lists show it: a document number
// (the two-digit series and its five-digit sequence, in plain digits), a
// plain number of that many digits, a date ("dd-mm-yyyy"), an amount of the
// fourteen characters the amount boxes take, with its sign, thousands and
// decimals.
QString TextoNumeroDocumento();
QString TextoCifras(int cifras);
QString TextoFecha();
QString TextoImporte();

// Sizes the columns of a QTreeView or QTableView (its horizontal header) now
// and whenever its font, style or width changes: every column at least its
// given width and its caption, a named one its widest value; estirada is the
// column that takes the room left (-1 none), never less than its caption and
// values but narrower than its given width where the room is short. With todasALaVista the view
// asks its layout for the width that shows every column at once (a list of
// few columns); else it scrolls past the view's width.
void AjustarColumnas(QAbstractItemView* vista, std::vector<ContenidoColumna> columnas, int estirada, bool todasALaVista = false);

// The same rule for a list whose rows change (a report list filled at each
// refresh): every column at least its given width and its caption and as
// wide as the widest value it shows, measured again whenever its rows
// change, each value in its cell's font; estirada takes the room left. A view sized again by either call
// follows the last one alone.
void AjustarColumnasAValores(QAbstractItemView* vista, int estirada);
// A column's given width changed by the program after the view was sized:
// the rule applies with it from now on.
void AnchoDeDiseno(QAbstractItemView* vista, int columna, int ancho);
// A column's given width as the rule holds it now: the one it was given, or
// the one the user dragged it to since; the section's width without a rule.
int AnchoDado(const QAbstractItemView* vista, int columna);

// The width a column needs to show that text whole in the view's font.
int AnchoNecesario(const QAbstractItemView* vista, const QString& texto);
