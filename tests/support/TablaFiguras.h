#pragma once
// The rows of a figures table as the tests compare them.

#include "calc/modFigurasFicha.h"

#include <QStringList>

namespace pruebas {

// Rows with their cells joined by "|", so that a difference shows the whole row.
inline QStringList FilasTexto(const figuras::Tabla& tabla) {
    QStringList r;
    for (const QStringList& f : tabla.filas) r << f.join(QLatin1Char('|'));
    return r;
}

}  // namespace pruebas
