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
// Whether the icon theme has a picture of that name (else the program's own is used).
bool IconoDelTema(const QString& nombre);

// The currency pictures the options offer for the other currency, numbered
// from 1 ("€", "Pts." ...); a null picture for any other number.
inline constexpr int kImagenesMoneda = 8;
QIcon ImagenMoneda(int n);

// The two pictures beside an amount shown also in the other currency,
// picEuro_<indice> and picPts_<indice>: both hold the picture the options
// chose for the other currency (ImagenMonedaSecundaria, 1 when empty; none
// for a number outside 1 to kImagenesMoneda). Only with the dual display is
// one shown: picEuro with pesetas the main currency, picPts otherwise.
struct ImagenesMoneda {
    QLabel* picEuro = nullptr;
    QLabel* picPts = nullptr;
};
ImagenesMoneda CrearImagenesMoneda(QWidget* padre, int indice);
