/*
 * Turns a table name into the words, captions and flags that adapt a treasury window to it, and
 * holds the text rules for link numbers and currencies. Both builders work in the same order:
 * fixed words, then those of the table, then Final, which composes texts from them. An unknown
 * name is no error: it leaves conocida false and the table's words empty.
 */
#include "treasury/modRecibosPagos.h"

#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"

namespace tesoreria {

namespace {

// Most words end in a space so that they can be joined directly into sentences.
void PalabrasFijas(TextosTesoreria& t, const QString& tabla) {
    t.textos[0] = tabla;
    t.textos[2] = QStringLiteral("del ");
    t.textos[3] = QStringLiteral("un ");
    t.textos[4] = QStringLiteral("el ");
    t.textos[5] = QStringLiteral("mostrado ");
    t.textos[6] = QStringLiteral("primer ");
    t.textos[7] = QStringLiteral("ultimo ");
    t.textos[8] = QStringLiteral("nuevo ");
}

// Has to run last, as it reads words 1 and 9. "Numero Gasto" gives the caption "Numero Gasto:"; an
// unknown table gives just ":".
void Final(TextosTesoreria& t) {
    t.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, t.textos[1]);
    t.etiquetaClave = t.textos[9] + QLatin1Char(':');
}

// Accepts only the digits 0 to 9: an empty text, a sign or an inner space makes it false.
bool SoloCifras(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

TextosTesoreria TextosRecibosPagos(const QString& nombreDocumento) {
    TextosTesoreria t;
    PalabrasFijas(t, nombreDocumento);
    // Null for a name outside the six tables, which skips all the words that depend on the table.
    if (const tipos::TablaMovimientos* m = tipos::MovimientosDe(nombreDocumento)) {
        using M = tipos::Movimientos;
        t.conocida = true;
        t.textos[1] = m->id == M::RecibosClientes ? QStringLiteral("recibo ")
                      : m->id == M::CobrosNotasVenta ? QStringLiteral("cobro ")
                                                     : QStringLiteral("pago ");
        t.textos[9] = m->clave;
        t.banco = m->id == M::RecibosClientes;
        const bool cliente = m->id == M::RecibosClientes || m->id == M::CobrosNotasVenta;
        const bool proveedor = m->id == M::PagosProveedores || m->id == M::PagosNotasCompra;
        // Employees are the remaining case, so a new kind of movement would land there unless it
        // gets its own branch.
        t.textos[10] = cliente ? QStringLiteral("Clientes")
                       : proveedor ? QStringLiteral("Proveedores")
                       : m->id == M::PagosRepresentantes ? QStringLiteral("Representantes")
                                                         : QStringLiteral("Empleados");
        t.textos[11] = m->titular;
        t.textos[12] = cliente || proveedor ? QStringLiteral("Razon Social") : QStringLiteral("Nombre");
        t.textos[13] = m->documento;
        t.etiquetaTitular = m->titular + QLatin1Char(':');
        t.etiquetaEnlace = m->id == M::PagosEmpleados ? QStringLiteral("P.Trabajo:") : QStringLiteral("Factura:");
    }
    Final(t);
    return t;
}

TextosTesoreria TextosIngresosGastos(const QString& nombreDocumento) {
    TextosTesoreria t;
    PalabrasFijas(t, nombreDocumento);
    t.ingresosGastos = true;
    // Replaces the default, the receipts' due-date box 6, with this window's date box 4.
    t.cajaFecha = ingreso::kFecha;
    if (nombreDocumento == QStringLiteral("Ingresos")) {
        t.conocida = true;
        t.textos[1] = QStringLiteral("ingreso ");
        t.textos[9] = QStringLiteral("Numero Ingreso");
    } else if (nombreDocumento == QStringLiteral("Gastos")) {
        t.conocida = true;
        t.textos[1] = QStringLiteral("gasto ");
        t.textos[9] = QStringLiteral("Numero Gasto");
    }
    Final(t);
    return t;
}

const QStringList& EstadosRecibo() {
    static const QStringList e = {QStringLiteral("Pagado"), QStringLiteral("Pendiente"), QStringLiteral("Remesa")};
    return e;
}

QString SerieEnlace(std::int64_t numero) { return tipos::NumeroDocumento::DeClave(numero).TextoSerie(); }

QString SecuenciaEnlace(std::int64_t numero) { return tipos::NumeroDocumento::DeClave(numero).TextoSecuencia(); }

// Never shortens: with 5 digits " 7 " becomes "00007" and "123456" stays whole. Text that is not a
// number comes back exactly as typed, spaces included.
QString RellenarCeros(const QString& texto, int cifras) {
    const QString t = texto.trimmed();
    if (!SoloCifras(t)) return texto;
    return t.length() >= cifras ? t : QString(cifras - t.length(), QLatin1Char('0')) + t;
}

std::int32_t EnlaceEscrito(const QString& serie, const QString& secuencia) {
    // An empty part is zeros, as a link of 0 shows ("00", "00000").
    const auto parte = [](const QString& t, int cifras) {
        return t.trimmed().isEmpty() ? QString(cifras, QLatin1Char('0')) : RellenarCeros(t, cifras);
    };
    // The sequence must fill its five places before joining: "15" and "7" give 1500007, where
    // unpadded they would give 157. Two empty boxes give 0.
    return ALargo(parte(serie, 2) + parte(secuencia, 5));
}

// Window code compares labels with this text to recognise the currency, so the two settings need
// different texts.
QString TextoMoneda(int moneda) {
    const QString clave = moneda == 1 ? QStringLiteral("TextoMonedaSecundaria") : QStringLiteral("TextoMonedaPrincipal");
    const QString t = LeerOpcion(clave);
    if (!t.isEmpty()) return t;
    return moneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros");
}

}  // namespace tesoreria
