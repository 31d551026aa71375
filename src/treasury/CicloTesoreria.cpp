/*
 * Adapts the general record cycle of CicloMaestro to the treasury tables, which come in two
 * layouts: income and expenses, or receipts. DatosTesoreria describes the boxes and columns to the
 * base class, and t_.ingresosGastos picks the layout there and in the overrides. The overrides
 * handle only what a plain box cannot: the currency label, the amount's decimals, the state list
 * and the link split over two boxes. Everything else goes to the base. MostrarCampo keeps the
 * row's currency in moneda_, so Moneda has to be shown before the amount.
 */
#include "treasury/CicloTesoreria.h"

#include "banking/remesa.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

#include <QDate>

using namespace tesoreria;

namespace {

const QString kMoneda = QStringLiteral("Moneda");

CampoMaestro Campo(int indice, const QString& campo, TipoCampoMaestro tipo, int formato = kSinTipo) {
    CampoMaestro c{indice, campo, tipo};
    c.formato = formato;
    return c;
}

}  // namespace

DatosMaestro DatosTesoreria(const TextosTesoreria& t) {
    using T = TipoCampoMaestro;
    DatosMaestro d;
    // The base gets as many texts as it has room for. From index 9 on they are names used here: 9
    // the key column, 10 the owner's table, 11 the owner's column, 12 the column with the owner's
    // name, 13 the link column.
    for (std::size_t i = 0; i < d.textos.size(); ++i) d.textos[i] = t.textos[i];
    d.mensajeModificado = t.mensajeModificado;
    d.campoObligatorio = t.cajaFecha;
    d.campoOrden2 = t.cajaFecha;
    // A receipt table's second column is its owner, not its due date; the
    // income tables' second index may hold many rows of one date.
    d.buscarPorClave = true;
    // The currency text label stands for Moneda: shown before the amount,
    // whose decimals depend on it, and cleared with the boxes.
    const CampoMaestro moneda = Campo(kEtiNombre + 1, kMoneda, T::Entero);
    // The income layout returns here, so the receipt checks attached at the end never apply to it.
    if (t.ingresosGastos) {
        using namespace ingreso;
        d.campos = {
            Campo(kClave, t.textos[9], T::Largo),
            Campo(kFecha, QStringLiteral("Fecha"), T::Fecha),
            moneda,
            CampoImporte(kImporte, "Importe"),
            CampoCodigoOpcional(kObra, "Obra"),
            CampoCodigoOpcional(kCaja, "Caja"),
            Campo(kCausante, QStringLiteral("Causante"), T::Texto),
            Campo(kDescripcion, QStringLiteral("Descripcion"), T::Texto),
            Campo(kObservaciones, QStringLiteral("Observaciones"), T::Texto),
        };
        return d;
    }
    using namespace recibo;
    CampoMaestro estado = Campo(kEstado, QStringLiteral("Estado"), T::ListaTexto);
    estado.entradaLimpia = 0;  // "Pagado"
    d.campos = {
        Campo(kClave, t.textos[9], T::Largo),
        moneda,
        CampoImporte(kImporte, "Importe"),
        CampoCodigoOpcional(kObra, "Obra"),
        Campo(kTitular, t.textos[11], T::Largo),
        CampoCodigoOpcional(kCaja, "Caja"),
        Campo(kFechaLibramiento, QStringLiteral("Fecha Libramiento"), T::Fecha),
        Campo(kVencimiento, QStringLiteral("Vencimiento"), T::Fecha),
        estado,
        Campo(kLugar, QStringLiteral("Lugar Libramiento"), T::Texto),
        // The link: series and sequence boxes, one column.
        Campo(kSerie, t.textos[13], T::Largo),
        Campo(kSecuencia, t.textos[13], T::Largo),
        Campo(kOrden, QStringLiteral("Orden"), T::Entero),
        Campo(kDescripcion, QStringLiteral("Descripcion"), T::Texto),
        Campo(kClausulas, QStringLiteral("Clausulas"), T::Texto),
        Campo(kBanco, QStringLiteral("Banco"), T::Texto),
        Campo(kDomicilio, QStringLiteral("Domicilio Banco"), T::Texto),
        Campo(kPostal, QStringLiteral("Codigo Postal Banco"), T::Largo, 99),
        Campo(kPoblacion, QStringLiteral("Poblacion Banco"), T::Texto),
        Campo(kProvincia, QStringLiteral("Provincia Banco"), T::Texto),
        Campo(kPais, QStringLiteral("Pais Banco"), T::Texto),
        Campo(kEntidad, QStringLiteral("Entidad"), T::Texto),
        Campo(kSucursal, QStringLiteral("Sucursal"), T::Texto),
        Campo(kDC, QStringLiteral("DC"), T::Texto),
        Campo(kCuenta, QStringLiteral("Cuenta"), T::Texto),
        Campo(kObservaciones, QStringLiteral("Observaciones"), T::Texto),
        Campo(kIban, QStringLiteral("IBAN"), T::Texto),
    };
    if (t.conocida && t.textos[0] == tipos::Nombre(tipos::Movimientos::RecibosClientes)) {
        // A client receipt another program's remittance holds is neither
        // changed nor deleted until it ends: looked at inside the save's or
        // the delete's transaction, which it rolls back.
        d.escribirFilas = [](const db::Valor& clave) {
            ComprobarReciboLibre(BaseDatosCompartida(), static_cast<int>(clave.Entero()), QStringLiteral("cambiar"));
        };
        d.eliminarFilas = [](const db::Valor& clave) {
            ComprobarReciboLibre(BaseDatosCompartida(), static_cast<int>(clave.Entero()), QStringLiteral("eliminar"));
        };
    }
    return d;
}

// The base is built before t_, so DatosTesoreria reads textos before the move empties it.
CicloTesoreria::CicloTesoreria(VistaMaestro& vista, TextosTesoreria textos)
    : CicloMaestro(vista, DatosTesoreria(textos)), t_(std::move(textos)) {}

std::pair<QString, QString> CicloTesoreria::TablaDeCaja(int indice) const {
    const QString nombre = QStringLiteral("Nombre");
    // Tested for both layouts with the receipt's index, so it relies on Obra having the same box
    // number in each; MostrarCampo does the same with the amount. An empty pair means the box has
    // no description to look up.
    if (indice == recibo::kObra) return {QStringLiteral("Obras"), nombre};
    if (t_.ingresosGastos) {
        if (indice == ingreso::kCaja) return {QStringLiteral("Cajas"), nombre};
        return {};
    }
    if (indice == recibo::kTitular) return {t_.textos[10], t_.textos[12]};
    if (indice == recibo::kCaja) return {QStringLiteral("Cajas"), nombre};
    return {};
}

// Read back from the label, not from moneda_; any text other than that of currency 1 counts as 2.
int CicloTesoreria::MonedaMostrada() const { return vista_.Texto(kEtiNombre + 1) == TextoMoneda(1) ? 1 : 2; }

void CicloTesoreria::ValoresNuevo() {
    vista_.PonerTexto(kEtiNombre + 1, TextoMoneda(gMonedaPrincipal));
    const QString hoy = FormatearValor(db::Valor(QDate::currentDate()));
    if (t_.ingresosGastos) {
        vista_.PonerTexto(ingreso::kFecha, hoy);
        return;
    }
    vista_.PonerTexto(recibo::kFechaLibramiento, hoy);
    vista_.PonerTexto(recibo::kVencimiento, hoy);
    // If gEstadoRecibos is not in the list, indexOf gives -1 and no state is chosen.
    vista_.ElegirEntrada(kEstado, static_cast<int>(EstadosRecibo().indexOf(gEstadoRecibos)));
}

void CicloTesoreria::MostrarCampo(const CampoMaestro& c, const db::Valor& valor) {
    if (c.campo == kMoneda) {
        // A null or non-numeric currency becomes 0, and the amount is then formatted as for
        // currency 2, since only 1 is told apart below.
        moneda_ = valor.EsNumero() ? static_cast<std::int16_t>(valor.Entero()) : 0;
        vista_.PonerTexto(c.indice, TextoMoneda(moneda_));
        return;
    }
    if (c.indice == recibo::kImporte) {
        vista_.PonerTexto(c.indice, FormatearValor(valor, moneda_ == 1 ? 1 : 2));
        return;
    }
    if (!t_.ingresosGastos) {
        if (c.indice == recibo::kSecuencia) return;  // shown with the series
        if (c.indice == recibo::kSerie) {
            // One column holds the link, so this step fills both boxes and the sequence field is
            // skipped; the base would otherwise put the whole number in its box. A null link is
            // split as 0.
            const std::int64_t n = valor.EsNumero() ? valor.Entero() : 0;
            vista_.PonerTexto(recibo::kSerie, SerieEnlace(n));
            vista_.PonerTexto(recibo::kSecuencia, SecuenciaEnlace(n));
            return;
        }
        if (c.indice == kEstado) {
            // A stored state the list lacks shows none chosen, and is kept.
            vista_.ElegirEntrada(kEstado, static_cast<int>(EstadosRecibo().indexOf(valor.Texto())));
            return;
        }
    }
    CicloMaestro::MostrarCampo(c, valor);
    // The base has shown the code itself; here the name it stands for goes to the label whose
    // index is kEtiNombre plus the box's.
    const auto [tabla, columna] = TablaDeCaja(c.indice);
    if (!tabla.isEmpty())
        vista_.PonerTexto(kEtiNombre + c.indice, DescripcionCodigo(tabla, valor, columna, false, true));
}

void CicloTesoreria::AsignarCampo(const CampoMaestro& c) {
    if (c.campo == kMoneda) {
        // An edited row keeps the currency its amount was typed in.
        if (anadiendo()) rs_fichero().SetField(kMoneda, db::Valor(gMonedaPrincipal));
        return;
    }
    if (!t_.ingresosGastos) {
        if (c.indice == recibo::kSecuencia) return;  // written with the series
        if (c.indice == recibo::kSerie) {
            // Both boxes are joined into the single link column. Were the sequence field not
            // skipped above, the base would write to that same column a second time with only part
            // of the link.
            rs_fichero().SetField(c.campo, db::Valor::Largo(EnlaceEscrito(vista_.Texto(recibo::kSerie),
                                                                          vista_.Texto(recibo::kSecuencia))));
            return;
        }
    }
    CicloMaestro::AsignarCampo(c);
}
