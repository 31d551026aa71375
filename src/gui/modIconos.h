#pragma once
// The pictures of the toolbars: the desktop's icon theme by the freedesktop
// name closest to each button, the program's own drawing (src/gui/iconos)
// where the theme has none. A disabled button's picture shows grey and faint.

#include <QIcon>
#include <QString>

class QLabel;
class QWidget;

// The picture of that name.
QIcon IconoBoton(const QString& nombre);
// The program's own icon, that of every window it opens.
QIcon IconoPrograma();
// Whether the icon theme has a picture of that name (else the program's own is used).
bool IconoDelTema(const QString& nombre);

// The currency pictures the options offer for the other currency, numbered
// from 1 ("€", "Pts." ...); a null picture for any other number.
inline constexpr int kImagenesMoneda = 8;
QIcon ImagenMoneda(int n);

// The two pictures beside an amount in the other currency, both showing the
// picture the options chose for that currency: shown only when the company
// works in both currencies, picEuro when the main currency is pesetas and
// picPts otherwise.
void PonerImagenesMoneda(QLabel* picEuro, QLabel* picPts);

// The same two pictures made beside an amount: picEuro_<indice> and picPts_<indice>.
struct ImagenesMoneda {
    QLabel* picEuro = nullptr;
    QLabel* picPts = nullptr;
};
ImagenesMoneda CrearImagenesMoneda(QWidget* padre, int indice);
