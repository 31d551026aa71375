#pragma once
// What the figure engines' tests share: a table's rows as texts and the
// error number a calculation throws.

#include "calc/modFigurasFicha.h"
#include "platform/ErrorSistema.h"

#include <QStringList>
#include <functional>

namespace pruebas {

// Rows with their cells joined by "|", so that a difference shows the whole row.
inline QStringList FilasTexto(const figuras::Tabla& tabla) {
    QStringList r;
    for (const QStringList& f : tabla.filas) r << f.join(QLatin1Char('|'));
    return r;
}

// The number of the error f throws; 0 when it throws none.
inline long NumeroError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        return e.Numero();
    }
    return 0;
}

}  // namespace pruebas
