#pragma once
// The company the conversion tests start from (rows listed in
// EmpresaConversion.cpp): articles A and B, the composite P = 2 A + 0,5 B and
// the other compositions the stock cases need, the priced article M, payment
// methods of three, two and no instalments, a client with payment days and
// bank, a client without, a supplier; no document and no receipt.

#include "core/TiposDocumento.h"
#include "platform/db/SentenciaSql.h"
#include "platform/db/Valor.h"
#include "support/DocumentosPrueba.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace pruebas {

// The ten kinds, as the callers name them.
inline const QString kPresupuesto = tipos::Nombre(tipos::Documento::PresupuestosVenta);
inline const QString kProForma = tipos::Nombre(tipos::Documento::FacturasProForma);
inline const QString kPedido = tipos::Nombre(tipos::Documento::PedidosClientes);
inline const QString kAlbaran = tipos::Nombre(tipos::Documento::AlbaranesVenta);
inline const QString kFactura = tipos::Nombre(tipos::Documento::FacturasVenta);
inline const QString kNota = tipos::Nombre(tipos::Documento::NotasVenta);
inline const QString kPedidoProveedor = tipos::Nombre(tipos::Documento::PedidosProveedores);
inline const QString kAlbaranCompra = tipos::Nombre(tipos::Documento::AlbaranesCompra);
inline const QString kFacturaCompra = tipos::Nombre(tipos::Documento::FacturasCompra);
inline const QString kNotaCompra = tipos::Nombre(tipos::Documento::NotasCompra);

// 01.MDB a fresh copy of the company, open; euros with 2 decimals, quantities
// with 2; cash boxes 3 (receipts) and 4 (payments); new receipts "Pendiente";
// Actualizar PVP off.
void PrepararConversion();

// A header of 'tipo' with Numero, Moneda 2 and the fields given, and its lines
// as given (each with its own Linea).
void Cabecera(const QString& tipo, std::int32_t numero, const Campos& campos = {});
void Linea(const QString& tipo, std::int32_t numero, std::int32_t linea, const QString& articulo, double cantidad,
           double precio = 0, double descuento = 0, const Campos& otros = {});

// Each row of the query as its cells' display texts (FormatearValor) joined by "|".
QStringList Filas(const db::SentenciaSql& sql, const std::vector<db::Valor>& parametros = {});
// The first cell of the query's first row; Empty when there is none.
db::Valor Dato(const db::SentenciaSql& sql, const std::vector<db::Valor>& parametros = {});
double Stock(const QString& referencia);
// Every article's stock as shown, by reference; and the articles whose stock
// differs from such a reading now, as "reference=new stock".
QMap<QString, QString> Existencias();
QStringList Cambios(const QMap<QString, QString>& antes);

}  // namespace pruebas
