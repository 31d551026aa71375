#pragma once
// The words, captions and box layout of the two treasury row windows: the
// receipt and payment window over the six tables of core/TiposDocumento and
// the income and expense window over [Ingresos] and [Gastos]; and the rules of
// their boxes that need no window (the link's two parts, the currency texts).

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace tesoreria {

// The boxes (bdCampo) of the receipt and payment window.
namespace recibo {
inline constexpr int kClave = 0, kImporte = 1, kObra = 2, kTitular = 3, kCaja = 4, kFechaLibramiento = 5,
                     kVencimiento = 6, kLugar = 7, kSecuencia = 8, kOrden = 9, kDescripcion = 10, kClausulas = 11,
                     kBanco = 12, kDomicilio = 13, kPostal = 14, kPoblacion = 15, kProvincia = 16, kPais = 17,
                     kEntidad = 18, kSucursal = 19, kDC = 20, kCuenta = 21, kObservaciones = 22, kSerie = 24,
                     kIban = 48;
}  // namespace recibo

// The boxes of the income and expense window.
namespace ingreso {
inline constexpr int kClave = 0, kImporte = 1, kObra = 2, kCaja = 3, kFecha = 4, kCausante = 5, kDescripcion = 6,
                     kObservaciones = 7;
}  // namespace ingreso

// Controls beside the boxes, by the index a view gives them: the state list,
// the name labels etiNombre(n) and the other-currency labels etiEuro(n).
inline constexpr int kEstado = 60;
inline constexpr int kEtiNombre = 100;
inline constexpr int kEtiEuro = 200;

// What one table makes of the window.
struct TextosTesoreria {
    // 0 table, 1 noun, 2 "del ", 3 "un ", 4 "el ", 5 "mostrado ", 6 "primer ",
    // 7 "ultimo ", 8 "nuevo ", 9 key column; receipts and payments also
    // 10 owner's table, 11 owner column, 12 owner's name column, 13 link column.
    std::array<QString, 14> textos;
    QString mensajeModificado;
    QString etiquetaClave;    // the key column and ":"
    QString etiquetaTitular;  // the owner column and ":" (receipts and payments)
    QString etiquetaEnlace;   // "Factura:" or "P.Trabajo:" (receipts and payments)
    bool banco = false;       // the bank-disk button shows (client receipts only)
    bool conocida = false;    // the name is one of the window's tables
    bool ingresosGastos = false;
    int cajaFecha = recibo::kVencimiento;  // the date box: always required, the second order's position
};

// For a table name that is none of the six, only the table word and the
// fixed words are set, as the window's set-up does.
TextosTesoreria TextosRecibosPagos(const QString& nombreDocumento);
TextosTesoreria TextosIngresosGastos(const QString& nombreDocumento);

// The entries of the state list, in their order.
const QStringList& EstadosRecibo();

// The link number as the window's two boxes show it: "15" and "00001".
QString SerieEnlace(std::int64_t numero);
QString SecuenciaEnlace(std::int64_t numero);
// What the two boxes store: each part padded as leaving its box does, so
// "15" and "7" give 1500007.
std::int32_t EnlaceEscrito(const QString& serie, const QString& secuencia);
// A number typed in a link box, padded with zeros when the box is left; any
// other text is kept.
QString RellenarCeros(const QString& texto, int cifras);

// The text of a currency code: 1 the secondary currency's setting
// ("Pesetas" when empty), any other the main one's ("Euros").
QString TextoMoneda(int moneda);

}  // namespace tesoreria
