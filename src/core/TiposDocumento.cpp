/*
 * Describes the document types and the movements tables as two fixed lists, each built on first
 * use and shared afterwards. A document type names its movements table by enum value, and De turns
 * that value into the entry. Other lookups scan a list by name and return nullptr when nothing
 * matches. NumeroDocumento, at the end, checks typed series and sequence numbers and writes a key
 * as padded text.
 */
#include "core/TiposDocumento.h"

#include <cstddef>

namespace tipos {

namespace {

TablaMovimientos Tabla(Movimientos id, const char* nombre, const char* clave, const char* titular, const char* documento,
                       bool serieB) {
    return {id,
            QString::fromUtf8(nombre),
            QString::fromUtf8(clave),
            QString::fromUtf8(titular),
            QString::fromUtf8(documento),
            serieB};
}

// The header and line table names are derived from the type's name: "Notas de Venta" gives
// "Cabecera Notas de Venta" and "Lineas Notas de Venta". Renaming a type therefore renames its
// tables.
TipoDocumento Tipo(Documento id, const char* nombre, Lado lado, bool serieB, const char* ventana, const char* suReferencia,
                   std::optional<Movimientos> movimientos) {
    const QString n = QString::fromUtf8(nombre);
    return {id,
            n,
            CabeceraDe(n),
            LineasDe(n),
            lado,
            serieB,
            QString::fromUtf8(ventana),
            QString::fromUtf8(suReferencia),
            movimientos};
}

}  // namespace

const std::vector<TablaMovimientos>& TablasMovimientos() {
    using M = Movimientos;
    // Rows must stand in the order of the Movimientos values, because De uses the value as an
    // index. The payments to representatives and employees belong to no document type below.
    static const std::vector<TablaMovimientos> t = {
        Tabla(M::RecibosClientes, "Recibos de Clientes", "Numero Recibo", "Cliente", "Factura", false),
        Tabla(M::CobrosNotasVenta, "Cobros de Notas de Venta", "Numero Cobro", "Cliente", "Factura", true),
        Tabla(M::PagosProveedores, "Pagos a Proveedores", "Numero Pago", "Proveedor", "Factura", false),
        Tabla(M::PagosNotasCompra, "Pagos de Notas de Compra", "Numero Pago", "Proveedor", "Factura", true),
        Tabla(M::PagosRepresentantes, "Pagos a Representantes", "Numero Pago", "Representante", "Factura", false),
        Tabla(M::PagosEmpleados, "Pagos a Empleados", "Numero Pago", "Empleado", "Parte Trabajo", false),
    };
    return t;
}

const std::vector<TipoDocumento>& TiposDocumento() {
    using D = Documento;
    using M = Movimientos;
    constexpr Lado V = Lado::Ventas;
    constexpr Lado C = Lado::Compras;
    // The order must follow the Documento values for the same reason. Only the invoices and notes
    // of sale and purchase name a movements table; the other types hold nullopt, so test it before
    // passing it to De.
    static const std::vector<TipoDocumento> t = {
        Tipo(D::PresupuestosVenta, "Presupuestos de Venta", V, false, "frmDocVentas", "", std::nullopt),
        Tipo(D::FacturasProForma, "Facturas ProForma", V, false, "frmDocVentas", "", std::nullopt),
        Tipo(D::PedidosClientes, "Pedidos de Clientes", V, false, "frmDocVentas", "", std::nullopt),
        Tipo(D::AlbaranesVenta, "Albaranes de Venta", V, false, "frmDocVentas", "", std::nullopt),
        Tipo(D::FacturasVenta, "Facturas de Venta", V, false, "frmFacVentas", "", M::RecibosClientes),
        Tipo(D::NotasVenta, "Notas de Venta", V, true, "frmFacVentas", "", M::CobrosNotasVenta),
        Tipo(D::PedidosProveedores, "Pedidos a Proveedores", C, false, "frmDocCompras", "Su Pedido", std::nullopt),
        Tipo(D::AlbaranesCompra, "Albaranes de Compra", C, false, "frmDocCompras", "Su Albaran", std::nullopt),
        Tipo(D::FacturasCompra, "Facturas de Compra", C, false, "frmFacCompras", "Su Factura", M::PagosProveedores),
        Tipo(D::NotasCompra, "Notas de Compra", C, true, "frmFacCompras", "Su Nota", M::PagosNotasCompra),
    };
    return t;
}

// The index is not checked: d must be one of the values that has a row in the list.
const TipoDocumento& De(Documento d) { return TiposDocumento()[static_cast<std::size_t>(d)]; }

const TablaMovimientos& De(Movimientos m) { return TablasMovimientos()[static_cast<std::size_t>(m)]; }

// The comparison is exact, case included, unlike catalogo::Tabla. The pointer leads into the
// shared list and stays valid while the program runs.
const TipoDocumento* TipoDe(const QString& nombre) {
    for (const TipoDocumento& t : TiposDocumento())
        if (t.nombre == nombre) return &t;
    return nullptr;
}

const TipoDocumento* TipoDeCabecera(const QString& tabla) {
    for (const TipoDocumento& t : TiposDocumento())
        if (t.cabecera == tabla) return &t;
    return nullptr;
}

// Named here only: every other place takes them from these two.
QString CabeceraDe(const QString& tipo) { return QStringLiteral("Cabecera ") + tipo; }

QString LineasDe(const QString& tipo) { return QStringLiteral("Lineas ") + tipo; }

const TablaMovimientos* MovimientosDe(const QString& tabla) {
    for (const TablaMovimientos& t : TablasMovimientos())
        if (t.nombre == tabla) return &t;
    return nullptr;
}

namespace {

// Accepts ASCII digits only, so signs, blanks and the digits of other scripts are refused. Leading
// zeros count towards the length.
bool SoloCifrasHasta(const QString& texto, int cifras) {
    if (texto.isEmpty() || texto.size() > cifras) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

std::optional<NumeroDocumento> NumeroDocumento::DeCajas(const QString& serie, const QString& secuencia) {
    // Both texts are checked before toInt, which returns 0 for text it cannot read; an empty box
    // thus gives nullopt and is not taken for number 0.
    if (!SoloCifrasHasta(serie, kCifrasSerie) || !SoloCifrasHasta(secuencia, kCifrasSecuencia)) return std::nullopt;
    return NumeroDocumento{serie.toInt(), secuencia.toInt()};
}

QString NumeroDocumento::Texto() const {
    // A negative key keeps its sign ahead of the seven digits.
    const std::int64_t clave = Clave();
    // The digits are padded before the sign is added: 12 gives "0000012" and -12 gives "-0000012".
    // A longer number is not cut.
    const QString cifras = QString::number(clave < 0 ? -clave : clave).rightJustified(kCifras, QLatin1Char('0'));
    return clave < 0 ? QLatin1Char('-') + cifras : cifras;
}

}  // namespace tipos
