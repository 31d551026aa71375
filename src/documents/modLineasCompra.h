#pragma once
// The purchase rules of a document line and of its header, without widgets:
// an article priced from its last purchase price with the supplier's
// discount class and tax regime, its minimum purchase quantity, the quantity
// of a measured line, and what the header takes from a supplier. The
// purchase document windows write what these return into their cells and boxes.

#include "documents/modLineasVenta.h"

#include <QString>
#include <cstdint>
#include <optional>

// What the header takes from a supplier (the supplier step).
struct ProveedorDocumento {
    bool existe = false;
    QString aviso;        // "AVISO: ..." when the supplier has a notice
    QString avisoRiesgo;  // the risk warning when the balance is over Riesgo (with Avisar Riesgo)
    bool portesPagados = false;
    std::int32_t claseDescuento = 1;
    QString impuestos = QStringLiteral("I");  // "E", "I" or "R"
    QString descuentoPP = QStringLiteral("0");
    QString formaPago, nombreFormaPago;
};
ProveedorDocumento LeerProveedorDocumento(const QString& codigo);

// An article into a purchase line: its last purchase price as cost and
// price, the minimum purchase quantity (or 1), the discount of the two
// classes, IVA and RE by the regime. An article not on file gives existe false.
struct ArticuloCompra {
    LineaArticulo linea;
    float minimoCompra = 0;  // 0 when the article does not exist
};
ArticuloCompra CargarArticuloCompra(const QString& referencia, std::int32_t claseDescuento, const QString& regimen);

// The quantity typed checked against the article's minimum purchase: the
// minimum read, and the quantity rewritten when below it.
struct MinimoCompra {
    float minimo = 0;
    std::optional<QString> cantidad;
};
MinimoCompra ComprobarMinimoCompra(const QString& referencia, const QString& cantidad);

// The quantity of a measured purchase line: each piece at least the minimum
// purchase of the line's own article; nullopt when it is not measured.
std::optional<QString> CalcularCantidadCompra(const QString& referencia, const MedidasLinea& medidas);
