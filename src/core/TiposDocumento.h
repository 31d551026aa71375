#pragma once
// The ten kinds of sales and purchase document and the six tables of
// receipts and payments, named once. Every routine that reads a document's
// header or lines, or the receipts a document generates, takes the names
// from here; the catalogue builds their tables from the same rows.

#include <QString>
#include <optional>
#include <vector>

namespace tipos {

// In the catalogue's order.
enum class Documento {
    PresupuestosVenta,
    FacturasProForma,
    PedidosClientes,
    AlbaranesVenta,
    FacturasVenta,
    NotasVenta,
    PedidosProveedores,
    AlbaranesCompra,
    FacturasCompra,
    NotasCompra,
};

// In the catalogue's order.
enum class Movimientos {
    RecibosClientes,
    CobrosNotasVenta,
    PagosProveedores,
    PagosNotasCompra,
    PagosRepresentantes,
    PagosEmpleados,
};

enum class Lado { Ventas, Compras };

struct TablaMovimientos {
    Movimientos id;
    QString nombre;     // "Recibos de Clientes"
    QString clave;      // the key, the table's first field: "Numero Recibo"
    QString titular;    // whom it is owed by or to: "Cliente"
    QString documento;  // the document it comes from: "Factura", "Parte Trabajo"
    bool serieB;        // a series-B table (notes' collections and payments)
};

struct TipoDocumento {
    Documento id;
    QString nombre;     // "Facturas de Venta": the kind as windows and routines name it
    QString cabecera;   // "Cabecera Facturas de Venta"
    QString lineas;     // "Lineas Facturas de Venta"
    Lado lado;
    bool serieB;        // the notes: shown in series-B mode only
    QString ventana;    // the document window that opens it
    QString suReferencia;  // purchases: the header field with the supplier's own number
    // The receipts or payments the kind generates: invoices and notes only.
    std::optional<Movimientos> movimientos;
};

const std::vector<TipoDocumento>& TiposDocumento();
const std::vector<TablaMovimientos>& TablasMovimientos();

const TipoDocumento& De(Documento d);
const TablaMovimientos& De(Movimientos m);

// By the kind's name, or by its header table, exactly as written; nullptr
// when none is.
const TipoDocumento* TipoDe(const QString& nombre);
const TipoDocumento* TipoDeCabecera(const QString& tabla);
// A receipt or payment table by its name, exactly as written; nullptr when none is.
const TablaMovimientos* MovimientosDe(const QString& tabla);

// The header and lines tables of the kind named 'tipo': for the ten kinds
// their entries' own, for any other name the table it would have (which the
// company file does not hold, so a read of it fails).
QString CabeceraDe(const QString& tipo);
QString LineasDe(const QString& tipo);

inline const QString& Nombre(Documento d) { return De(d).nombre; }
inline const QString& Cabecera(Documento d) { return De(d).cabecera; }
inline const QString& Lineas(Documento d) { return De(d).lineas; }
inline const QString& Nombre(Movimientos m) { return De(m).nombre; }

}  // namespace tipos
