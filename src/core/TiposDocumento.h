#pragma once
// The ten kinds of sales and purchase document and the six tables of
// receipts and payments, named once. Every routine that reads a document's
// header or lines, or the receipts a document generates, takes the names
// from here; the catalogue builds their tables from the same rows.

#include <QString>
#include <cstdint>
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

// A document's number: its series (two digits) and its sequence (five),
// stored as one key, series x 100000 + sequence (series 7, sequence 23 is
// 700023), shown as "0700023" or printed as "07/00023".
struct NumeroDocumento {
    static constexpr std::int32_t kPorSerie = 100000;
    static constexpr std::int32_t kSerieMayor = 99;
    static constexpr std::int32_t kSecuenciaMayor = kPorSerie - 1;
    static constexpr int kCifrasSerie = 2;
    static constexpr int kCifrasSecuencia = 5;
    static constexpr int kCifras = kCifrasSerie + kCifrasSecuencia;

    std::int32_t serie = 0;
    std::int32_t secuencia = 0;

    constexpr std::int32_t Clave() const { return serie * kPorSerie + secuencia; }
    static constexpr NumeroDocumento DeClave(std::int64_t clave) {
        return {static_cast<std::int32_t>(clave / kPorSerie), static_cast<std::int32_t>(clave % kPorSerie)};
    }
    // From the two boxes of a window: one or two digits and one to five;
    // nullopt for an empty box, a longer one or anything but digits.
    static std::optional<NumeroDocumento> DeCajas(const QString& serie, const QString& secuencia);

    // The key's seven digits and their two parts, as the series and
    // sequence boxes show them ("07", "00023"); printed with a slash, or
    // with the text a window puts between its two boxes.
    QString Texto() const;
    QString TextoSerie() const { return Texto().left(kCifrasSerie); }
    QString TextoSecuencia() const { return Texto().right(kCifrasSecuencia); }
    QString TextoImpreso(const QString& separador = QStringLiteral("/")) const { return TextoSerie() + separador + TextoSecuencia(); }
};


}  // namespace tipos
