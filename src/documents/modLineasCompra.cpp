/*
 * Builds the header values taken from a supplier and the cells of a purchase line from the stored
 * masters. Both loaders start from a result whose existe is false and return it as it stands when
 * the record is not found, so a caller tests that flag first. The sales module supplies the shared
 * parts: CondicionesDeRegistro reads the party's classes and CalcularCantidad measures a line,
 * here fed with the purchase minimum.
 */
#include "documents/modLineasCompra.h"

#include "calc/modCamposCalculados.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/modFichasLinea.h"

#include <tuple>

using namespace fichas;

namespace {

const QString kLineales = QStringLiteral("Metros Lineales");
const QString kCuadrados = QStringLiteral("Metros Cuadrados");
const QString kCubicos = QStringLiteral("Metros Cubicos");

}  // namespace

ProveedorDocumento LeerProveedorDocumento(const QString& codigo) {
    ProveedorDocumento r;
    const std::int32_t clave = ALargo(codigo);
    const auto p = codigo.isEmpty() ? std::nullopt : Registro("SELECT * FROM Proveedores WHERE Codigo = ?", db::Valor(clave));
    // A supplier stored without a Razon Social counts as not on file, and the defaults go back
    // untouched.
    if (!p || Texto(*p, "Razon Social").isEmpty()) return r;
    r.existe = true;
    if (const QString aviso = Texto(*p, "Aviso"); !aviso.isEmpty()) r.aviso = QStringLiteral("AVISO: ") + aviso;
    // The balance is a calculated field, so it is worked out only when the warning is switched on.
    // Balance and limit pass through DecimalDeSingle alike, so TextoRiesgo compares exact decimals
    // instead of widened floats.
    if (gAvisarRiesgo) {
        const float saldo = ASingle(ValorCampoCalculado(QStringLiteral("Proveedores"), db::Valor(clave), QStringLiteral("Saldo Actual")));
        r.avisoRiesgo = TextoRiesgo(exacto::Decimal::DeDoble(db::DecimalDeSingle(saldo)), exacto::Decimal::DeDoble(db::DecimalDeSingle(Simple(*p, "Riesgo"))),
                                    QStringLiteral("proveedor"));
    }
    r.portesPagados = Texto(*p, "Portes") == QLatin1String("P");
    const CondicionesCliente condiciones = CondicionesDeRegistro(*p);
    r.claseDescuento = condiciones.claseDescuento;
    r.impuestos = condiciones.impuestos;
    r.descuentoPP = FormatearValor(db::Valor(Simple(*p, "Descuento PP")), 4);
    r.formaPago = Texto(*p, "Forma de Pago");
    // A stored 0 is no payment method.
    if (ALargo(r.formaPago) == 0) r.formaPago.clear();
    if (!r.formaPago.isEmpty())
        r.nombreFormaPago = DescripcionCodigo(QStringLiteral("Formas de Pago"), db::Valor(ALargo(r.formaPago)), QStringLiteral("Nombre"), false, true);
    return r;
}

ArticuloCompra CargarArticuloCompra(const QString& referencia, std::int32_t claseDescuento, const QString& regimen) {
    ArticuloCompra r;
    LineaArticulo& l = r.linea;
    const auto a = referencia.isEmpty() ? std::nullopt : Articulo(referencia);
    if (!a) return r;
    l.existe = true;
    r.minimoCompra = Simple(*a, "Minimo Comprar");
    l.descripciones = QStringList{Texto(*a, "Descripcion")};
    l.coste = FormatearValor(db::Valor(Simple(*a, "Ultimo Precio Compra")), gMonedaPrincipal);
    l.precio = l.coste;
    const QString tipo = Texto(*a, "Tipo Articulo");
    // Cubic lines are measured but take no multiples, so the two flags differ for that type.
    l.medido = tipo == kLineales || tipo == kCuadrados || tipo == kCubicos;
    l.conMultiplos = tipo == kLineales || tipo == kCuadrados;
    if (l.conMultiplos) {
        l.multiploAncho = FormatearValor(a->Field(QStringLiteral("MultiploAncho")));
        l.multiploLargo = FormatearValor(a->Field(QStringLiteral("MultiploLargo")));
    }
    l.cantidad = FormatearValor(db::Valor(r.minimoCompra != 0 ? r.minimoCompra : 1.0f), 3);
    l.descuento = DescuentoDeTabla(claseDescuento, ALargo(Texto(*a, "Tabla Descuento")));
    std::tie(l.iva, l.re) = ImpuestosDeRegimen(*a, regimen);
    return r;
}

// With a minimum of 10, a typed 4 comes back as 10 in cantidad, while 12 leaves cantidad unset and
// the caller keeps what was typed. A minimum of 0 raises nothing.
MinimoCompra ComprobarMinimoCompra(const QString& referencia, const QString& cantidad) {
    MinimoCompra r;
    const auto a = referencia.isEmpty() ? std::nullopt : Articulo(referencia);
    if (!a) return r;
    r.minimo = Simple(*a, "Minimo Comprar");
    // Raised silently: a purchase below the supplier's minimum is no purchase.
    if (r.minimo != 0 && ASingle(cantidad) < r.minimo) r.cantidad = FormatearValor(db::Valor(r.minimo), 3);
    return r;
}

std::optional<QString> CalcularCantidadCompra(const QString& referencia, const MedidasLinea& medidas) {
    // The line's own article, not the one another line loaded last.
    const auto a = referencia.isEmpty() ? std::nullopt : Articulo(referencia);
    if (!a) return std::nullopt;
    // ArticuloVenta only carries the minimum here: the purchase one goes in minimoVender, the
    // field CalcularCantidad reads, and perdidas keeps its default.
    ArticuloVenta propio;
    propio.minimoVender = Simple(*a, "Minimo Comprar");
    return CalcularCantidad(referencia, medidas, propio);
}
