#pragma once
// Documents, receipts and other rows for tests of figures computed from the
// company file: a header with the fields a test names and its lines.

#include "platform/db/Valor.h"

#include <QString>
#include <utility>
#include <vector>

namespace pruebas {

using Campos = std::vector<std::pair<QString, db::Valor>>;

struct LineaPrueba {
    QString articulo;
    double cantidad = 0;
    double precio = 0;
    double descuento = 0;
    double iva = 0;
    double re = 0;
    double coste = 0;
    Campos otros = {};  // e.g. {"Obra", 3} on purchase lines
};

// Header "Cabecera <tipo>" with Numero and Moneda (2 unless given) and the
// fields given; then its lines, numbered from 1, in the shared database.
void Documento(const QString& tipo, int numero, const Campos& cabecera, const std::vector<LineaPrueba>& lineas);
// One row of any table of the shared database.
void Registro(const QString& tabla, const Campos& campos);

}  // namespace pruebas
