/*
 * Turns a document's total and payment method into dated rows with amounts and bank data, stores
 * them in the table of its kind, and later reads, replaces or deletes them. Computing and writing
 * are separate steps: FilasDePlazos builds rows in memory for a new schedule and for a replacement
 * alike, and EscribirVencimientos stores them under keys it takes itself. The rows read back are
 * pending, held by a running remittance, or neither, and the replacement, the sentences and the
 * delete all rest on that split. For a delete the order is Preguntar, Responder, Eliminar, as the
 * last compares the rows with what the first one saw.
 */
#include "documents/modVencimientos.h"

#include "banking/remesa.h"
#include "calc/modFechas.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modNumeracion.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <set>

namespace {

using tipos::Movimientos;

// What the rows of each member of the schedule say.
struct Miembro {
    QString tablaTitular;   // where the party's payment days and bank are
    QString descripcion;    // followed by the document's number
    // Goes into each row's Caja. MiembroDe reads it from the globals on every call, so a change of
    // gCajaRecibos or gCajaPagos shows in the next schedule written.
    std::int32_t caja;
};

// The default branch serves supplier invoice payments, and any kind added to Movimientos would
// fall into it too: a new client table needs its own case, or its rows would look for their party
// in Proveedores.
Miembro MiembroDe(Movimientos m) {
    switch (m) {
    case Movimientos::RecibosClientes: return {QStringLiteral("Clientes"), QStringLiteral("Cobro Factura nº "), gCajaRecibos};
    case Movimientos::CobrosNotasVenta: return {QStringLiteral("Clientes"), QStringLiteral("Cobro Nota nº "), gCajaRecibos};
    case Movimientos::PagosNotasCompra: return {QStringLiteral("Proveedores"), QStringLiteral("Pago Nota nº "), gCajaPagos};
    default: return {QStringLiteral("Proveedores"), QStringLiteral("Pago Factura nº "), gCajaPagos};
    }
}

// The party's bank, copied into every row in this order.
const std::array<QString, 10> kBanco = {
    QStringLiteral("Banco"),           QStringLiteral("Domicilio Banco"), QStringLiteral("Codigo Postal Banco"),
    QStringLiteral("Poblacion Banco"), QStringLiteral("Provincia Banco"), QStringLiteral("Entidad"),
    QStringLiteral("Sucursal"),        QStringLiteral("DC"),              QStringLiteral("Cuenta"),
    QStringLiteral("IBAN")};
// The one bank column handled as a number: LeerTitular starts it at 0 and reads it as an integer,
// while the other nine are texts. It must stay spelled as in kBanco, since the two are compared by
// value.
const QString kCodigoPostalBanco = QStringLiteral("Codigo Postal Banco");

struct Titular {
    bool encontrado = false;
    int diaPago1 = 0, diaPago2 = 0;
    std::array<db::Valor, 10> banco;  // as the rows take them: texts never Null
};

// Answers a usable Titular in every case. The bank defaults are set before anything can return, so
// an empty code or a party not on file still gives ten values that can be written, with encontrado
// false and no payment days.
Titular LeerTitular(db::BaseDatos& bd, const QString& tabla, const db::Valor& codigo) {
    Titular t;
    for (std::size_t i = 0; i < kBanco.size(); ++i)
        t.banco[i] = kBanco[i] == kCodigoPostalBanco ? db::Valor(0) : db::Valor(QString());
    if (codigo.EsNuloOVacio()) return t;
    // A field an older file lacks keeps the row's empty value.
    const auto def = bd.TableDefPtr(tabla);
    // The payment days take result columns 0 and 1 and the bank columns present follow from 2.
    // leidos remembers which kBanco entry each one is, as the positions shift when a column is
    // missing: without DC (entry 7), k = 7 reads result column 9 and leidos[7] = 8 puts it in
    // Cuenta.
    std::vector<db::SentenciaSql> columnas{"\"Dia Pago 1\"", "\"Dia Pago 2\""};
    std::vector<std::size_t> leidos;
    for (std::size_t i = 0; i < kBanco.size(); ++i)
        if (def->Campo(kBanco[i])) {
            columnas.push_back(db::Identificador::De(kBanco[i]));
            leidos.push_back(i);
        }
    db::Consulta c(
        bd,
        db::SentenciaSql("SELECT %1 FROM %2 WHERE \"Codigo\" = ?", {db::SentenciaSql::Unir(columnas, ", "), db::Identificador::De(tabla)}),
        {db::Valor::Largo(codigo.Entero())});
    if (!c.Paso()) return t;
    t.encontrado = true;
    t.diaPago1 = static_cast<int>(c.Entero(0));
    t.diaPago2 = static_cast<int>(c.Entero(1));
    for (std::size_t k = 0; k < leidos.size(); ++k) {
        const std::size_t i = leidos[k];
        const int col = static_cast<int>(k) + 2;
        // A Null keeps the default set at the start, which is what holds the rule that the texts
        // are never Null.
        if (c.EsNulo(col)) continue;
        t.banco[i] = kBanco[i] == kCodigoPostalBanco ? db::Valor::Largo(c.Entero(col)) : db::Valor(c.Texto(col));
    }
    return t;
}

// Empty when Datos Empresa has no row; the schedule is written all the same.
QString LugarLibramiento(db::BaseDatos& bd) {
    db::Consulta c(bd, "SELECT \"Poblacion\" FROM \"Datos Empresa\" LIMIT 1");
    return c.Paso() ? c.Texto(0) : QString();
}

// Sets a field the table has; one an older file lacks is skipped.
void Poner(db::Recordset& rs, const QString& campo, const db::Valor& valor) {
    if (rs.HasField(campo)) rs.SetField(campo, valor);
}

}  // namespace

// The kinds are listed by hand here, whereas TablaCalendario follows the document type's own
// movimientos. A new kind with a schedule therefore needs a case here as well before a conversion
// creates its rows.
const tipos::TablaMovimientos* TablaVencimientos(tipos::Documento documento) {
    switch (documento) {
    case tipos::Documento::FacturasVenta: return &tipos::De(Movimientos::RecibosClientes);
    case tipos::Documento::NotasVenta: return &tipos::De(Movimientos::CobrosNotasVenta);
    case tipos::Documento::FacturasCompra: return &tipos::De(Movimientos::PagosProveedores);
    default: return nullptr;
    }
}

const tipos::TablaMovimientos* TablaCalendario(tipos::Documento documento) {
    const tipos::TipoDocumento& t = tipos::De(documento);
    return t.movimientos ? &tipos::De(*t.movimientos) : nullptr;
}

// Each share is rounded on its own and the gap is closed at the end. With 100.01 in two halves,
// each 50.005 becomes 50.01, the sum is 100.02 and the last drops to 50.00. The last also absorbs
// percentages that do not add up to 100: 30 and 30 of 100 give 30 and 70.
std::vector<exacto::Decimal> RepartoVencimientos(const exacto::Decimal& total, const std::vector<PlazoPago>& plazos, int decimales) {
    using exacto::Decimal;
    std::vector<Decimal> importes;
    importes.reserve(plazos.size());
    Decimal suma;
    for (const PlazoPago& p : plazos) {
        importes.push_back(total.Porcentaje(Decimal::DeDoble(p.porcentaje)).Redondeado(decimales));
        // Adds the rounded share, not the exact one, so that the difference taken by the last row
        // is the one the stored amounts really leave.
        suma += importes.back();
    }
    // A total at 'decimales' leaves a difference at them too: the sum is then the total.
    if (!importes.empty()) importes.back() = (importes.back() + (total - suma)).Redondeado(decimales);
    return importes;
}

namespace {

// The rows of instalments desde.. of the method, each with its amount
// (importes[i - desde]), due the instalment's days after the date, moved to
// the party's payment days when it is on file and has them.
std::vector<Vencimiento> FilasDePlazos(const DatosVencimientos& d, const tipos::TablaMovimientos& tabla, const std::vector<PlazoPago>& plazos,
                                       std::size_t desde, const std::vector<exacto::Decimal>& importes) {
    // 'importes' must hold one amount for each instalment from 'desde' on, that is plazos.size() -
    // desde of them; nothing checks it before the indexing below.
    std::vector<Vencimiento> filas;
    db::BaseDatos& bd = BaseDatosCompartida();
    const Titular titular = LeerTitular(bd, MiembroDe(tabla.id).tablaTitular, d.titular);
    // A forecast for display: EscribirVencimientos asks for the next key again and does not use
    // these numbers.
    const std::int32_t primera = ALargo(SiguienteNumero(tabla.nombre, 0, 99));
    for (std::size_t i = desde; i < plazos.size(); ++i) {
        Vencimiento v;
        v.numero = primera + static_cast<std::int32_t>(filas.size());
        // Counts from the method's first instalment, not from the first row built: with 'desde' 1
        // the first row has orden 2, as the kept row stands for instalment 1.
        v.orden = static_cast<std::int16_t>(i + 1);
        // The same schedule whether the party is on file or not: only its payment days move it.
        v.vencimiento = d.fecha.addDays(plazos[i].dias);
        // Without a party on file the state stays empty in the computed row only;
        // EscribirVencimientos does not read v.estado and stores gEstadoRecibos in every row.
        if (titular.encontrado) {
            if (titular.diaPago1 != 0 || titular.diaPago2 != 0)
                v.vencimiento = AjustarVencimiento(v.vencimiento, titular.diaPago1, titular.diaPago2);
            v.estado = gEstadoRecibos;
        }
        v.importe = importes[i - desde];
        v.banco = titular.banco;
        filas.push_back(std::move(v));
    }
    return filas;
}

// 'resto' over the instalments by their percentages renormalised to their
// sum, each share rounded half away from zero; the last takes the
// difference. Percentages adding up to 0 leave it all to the last.
std::vector<exacto::Decimal> RepartoRenormalizado(const exacto::Decimal& resto, const std::vector<PlazoPago>& plazos, int decimales) {
    using exacto::Decimal;
    // The sum of these percentages replaces 100 as the divisor, so the instalments left share the
    // whole rest among them.
    Decimal suma;
    for (const PlazoPago& p : plazos) suma += Decimal::DeDoble(p.porcentaje);
    std::vector<Decimal> importes;
    Decimal repartido;
    for (const PlazoPago& p : plazos) {
        // Multiplies first and divides last, so each share is rounded once. 50.00 over three
        // instalments of 30 is 50 x 30 / 90 = 16.67 each, 50.01 in all, and the last becomes
        // 16.66.
        importes.push_back((resto * Decimal::DeDoble(p.porcentaje)).Dividido(suma, decimales));
        repartido += importes.back();
    }
    if (!importes.empty()) importes.back() = (importes.back() + (resto - repartido)).Redondeado(decimales);
    return importes;
}

}  // namespace

// Reads the database but writes nothing, so a window can call it as often as it needs to show the
// schedule.
std::vector<Vencimiento> CalcularVencimientos(const DatosVencimientos& d) {
    const tipos::TablaMovimientos* tabla = TablaCalendario(d.documento);
    if (!tabla) return {};
    const std::optional<FormaPago> forma = LeerFormaPago(d.formaPago);
    if (!forma || forma->plazos.empty()) return {};
    // The total at the main currency's decimals, exact from here to each row's amount.
    const exacto::Decimal total = RedondeoMoneda(d.total, gMonedaPrincipal);
    // The shares use the decimals of the same currency the total was just rounded to. With any
    // others the last row's own rounding could leave the sum off the total.
    return FilasDePlazos(d, *tabla, forma->plazos, 0, RepartoVencimientos(total, forma->plazos, DecimalesDeCodigo(gMonedaPrincipal)));
}

// For example, a total of 300 over instalments of 30, 30 and 40 with one row of 100 kept: resto is
// 200, the first instalment counts as covered, and the other two take 200 x 30 / 70 = 85.71 and
// 200 x 40 / 70 = 114.29, due at their own dates.
SustitucionVencimientos CalcularSustitucion(const DatosVencimientos& d, const std::vector<VencimientoGuardado>& guardados) {
    using Motivo = SustitucionVencimientos::Motivo;
    SustitucionVencimientos s;
    // The total, the kept sum and the rest are filled in before any return, because
    // FraseSinSustitucion quotes them when nothing is replaced.
    s.total = RedondeoMoneda(d.total, gMonedaPrincipal);
    for (const VencimientoGuardado& g : guardados)
        if (!g.libre) {
            ++s.mantenidos;
            s.mantenido += g.importe;
        }
    s.resto = RedondeoMoneda(s.total - s.mantenido, gMonedaPrincipal);
    const tipos::TablaMovimientos* tabla = TablaCalendario(d.documento);
    const std::optional<FormaPago> forma = tabla ? LeerFormaPago(d.formaPago) : std::nullopt;
    // Tested before the amounts, so a method without instalments is the reason given even when the
    // kept rows already cover the total.
    if (!forma || forma->plazos.empty()) {
        s.motivo = Motivo::SinFormaPago;
        return s;
    }
    // The rest is already rounded to the main currency, so a difference below its last decimal
    // counts as zero and not as money owed. A total of 0 or less with no row kept ends here too.
    if (s.resto.EsCero() || s.resto.Negativo()) {
        s.motivo = s.resto.EsCero() ? Motivo::NadaQueCobrar : Motivo::DeMas;
        return s;
    }
    s.motivo = Motivo::Sustituir;
    const std::size_t n = forma->plazos.size();
    // The first instalments count as covered, one per row kept.
    const std::size_t desde = std::min(static_cast<std::size_t>(s.mantenidos), n - 1);
    // Begins at 'desde', so the amounts worked out from it line up with the importes[i - desde] of
    // FilasDePlazos. When every instalment is covered, the single amount is the whole rest.
    const std::vector<PlazoPago> resto(forma->plazos.begin() + static_cast<std::ptrdiff_t>(desde), forma->plazos.end());
    const std::vector<exacto::Decimal> importes =
        static_cast<std::size_t>(s.mantenidos) >= n ? std::vector<exacto::Decimal>{s.resto}
                                                    : RepartoRenormalizado(s.resto, resto, DecimalesDeCodigo(gMonedaPrincipal));
    s.filas = FilasDePlazos(d, *tabla, forma->plazos, desde, importes);
    return s;
}

namespace {
// AvisoSinVencimientos carries the same wording in a literal of its own: a change to one has to be
// made in the other.
const QString kFormaSinVencimientos = QStringLiteral("La forma de pago no da ningún vencimiento (está vacía, no existe o no tiene plazos)");
}  // namespace

// Tests the method as CalcularVencimientos does, so the notice appears when that gives no rows for
// want of instalments. A kind without a schedule gets no notice, since none was expected.
QString AvisoSinVencimientos(const DatosVencimientos& d) {
    const tipos::TablaMovimientos* tabla = TablaCalendario(d.documento);
    if (!tabla) return {};
    const std::optional<FormaPago> forma = LeerFormaPago(d.formaPago);
    if (forma && !forma->plazos.empty()) return {};
    return QStringLiteral("La forma de pago no da ningún vencimiento (está vacía, no existe o no tiene plazos): no se ha generado ningún ") +
           PalabraVencimiento(*tabla, false) + QStringLiteral(".");
}

// The sentence is the cause followed by what happens to the pending rows. 'final' has to bring its
// own leading space and no full stop, which is added here.
QString FraseSinSustitucion(const tipos::TablaMovimientos& t, const SustitucionVencimientos& s, const QString& final) {
    using Motivo = SustitucionVencimientos::Motivo;
    const auto importe = [](const exacto::Decimal& x) { return FormatearValor(db::Valor(x.ADoble()), gMonedaPrincipal); };
    const QString plural = PalabraVencimiento(t, true);
    // Every table other than the two supplier ones counts as sales, which decides between "cobrar"
    // and "pagar" and who is owed the excess.
    const bool ventas = t.id != Movimientos::PagosProveedores && t.id != Movimientos::PagosNotasCompra;
    const QString verbo = ventas ? QStringLiteral("cobrar") : QStringLiteral("pagar");
    const QString palabra = PalabraVencimiento(t, s.mantenidos > 1);
    QString causa;
    switch (s.motivo) {
    case Motivo::Sustituir: return {};
    case Motivo::SinFormaPago: causa = kFormaSinVencimientos; break;
    case Motivo::NadaQueCobrar:
    case Motivo::DeMas:
        // With no row kept, the rest is the total itself, 0 or negative, so the sentence speaks of
        // the total and not of kept rows.
        if (s.mantenidos == 0) causa = QStringLiteral("El total es %1: no queda nada por %2").arg(importe(s.total), verbo);
        else if (s.motivo == Motivo::NadaQueCobrar)
            causa = (s.mantenidos == 1 ? QStringLiteral("El %1 que se mantiene ya suma el total (%2): no queda nada por %3")
                                       : QStringLiteral("Los %1 que se mantienen ya suman el total (%2): no queda nada por %3"))
                        .arg(palabra, importe(s.total), verbo);
        else
            causa = (s.mantenidos == 1 ? QStringLiteral("El %1 que se mantiene suma %2, %3 más que el total (%4): no queda nada por %5")
                                       : QStringLiteral("Los %1 que se mantienen suman %2, %3 más que el total (%4): no queda nada por %5"))
                        .arg(palabra, importe(s.mantenido), importe(-s.resto), importe(s.total), verbo);
        break;
    }
    QString texto = causa + QStringLiteral(" y los ") + plural + QStringLiteral(" pendientes") + final + QLatin1Char('.');
    // The rest is negative here and is shown with its sign turned: a total of 100 with 120 kept
    // gives a rest of -20, named as 20 too much and again as the 20 to settle.
    if (s.motivo == Motivo::DeMas)
        texto += ventas ? QStringLiteral(" Los %1 que se deben al cliente debe liquidarlos usted.").arg(importe(-s.resto))
                        : QStringLiteral(" Los %1 que debe el proveedor debe liquidarlos usted.").arg(importe(-s.resto));
    return texto;
}

// The due date, place, bank and amount come from 'filas', and the document's number, party, works
// and date from 'd', so both must belong to the same document. Rows are stored one by one: an
// error halfway leaves the earlier ones for the caller's transaction to undo.
void EscribirVencimientos(const DatosVencimientos& d, const std::vector<Vencimiento>& filas) {
    const tipos::TablaMovimientos* tabla = TablaCalendario(d.documento);
    if (!tabla || filas.empty()) return;
    db::BaseDatos& bd = BaseDatosCompartida();
    const Miembro miembro = MiembroDe(tabla->id);
    const QString lugar = LugarLibramiento(bd);
    // Reads, for instance, "Cobro Factura nº 125 del " and the issue date. It is built once, so
    // all the rows of a schedule carry the same description.
    const QString descripcion = (d.descripcion.isEmpty() ? miembro.descripcion : d.descripcion) + (d.textoNumero.isEmpty() ? QString::number(d.numero) : d.textoNumero) + QStringLiteral(" del ") +
                                d.fecha.toString(QStringLiteral("dd-MM-yyyy"));
    const bool conObra = tipos::De(d.documento).lado == tipos::Lado::Ventas;
    // The keys are taken now, not when the rows were computed: another window may have used those.
    const std::int32_t primera = ALargo(SiguienteNumero(tabla->nombre, 0, 99));
    db::Recordset rs = bd.OpenTable(tabla->nombre);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Vencimiento& v = filas[i];
        rs.AddNew();
        // Set directly and not through Poner, which would pass over a missing column in silence: a
        // row must not be stored without its key.
        rs.SetField(tabla->clave, db::Valor::Largo(primera + static_cast<std::int32_t>(i)));
        Poner(rs, tabla->documento, db::Valor::Largo(d.numero));
        // A row that arrives without a place takes its position in the list, from 1.
        Poner(rs, QStringLiteral("Orden"), v.orden > 0 ? v.orden : static_cast<std::int16_t>(i + 1));
        if (conObra && !d.obra.EsVacio()) Poner(rs, QStringLiteral("Obra"), d.obra);
        if (!d.titular.EsVacio()) Poner(rs, tabla->titular, d.titular);
        Poner(rs, QStringLiteral("Caja"), db::Valor::Largo(miembro.caja));
        Poner(rs, QStringLiteral("Lugar Libramiento"), lugar);
        Poner(rs, QStringLiteral("Fecha Libramiento"), d.fecha);
        Poner(rs, QStringLiteral("Descripcion"), descripcion);
        Poner(rs, QStringLiteral("Clausulas"), QStringLiteral(" "));
        Poner(rs, QStringLiteral("Estado"), gEstadoRecibos);
        Poner(rs, QStringLiteral("Vencimiento"), v.vencimiento);
        for (std::size_t b = 0; b < kBanco.size(); ++b) Poner(rs, kBanco[b], v.banco[b]);
        // The amount leaves the exact type only here, once shared out and rounded; adding up or
        // sharing after this point would bring back binary fractions.
        Poner(rs, QStringLiteral("Importe"), v.importe.ADoble());
        Poner(rs, QStringLiteral("Moneda"), gMonedaPrincipal);
        rs.Update();
    }
}

// Answers the number of rows computed, which is also the number written, as EscribirVencimientos
// stores each one or lets the error out.
int VencimientosFormaPago(const DatosVencimientos& d) {
    const std::vector<Vencimiento> filas = CalcularVencimientos(d);
    EscribirVencimientos(d, filas);
    return static_cast<int>(filas.size());
}

std::vector<VencimientoGuardado> LeerVencimientosGuardados(const tipos::TablaMovimientos& t, std::int32_t numero) {
    std::vector<VencimientoGuardado> r;
    db::BaseDatos& bd = BaseDatosCompartida();
    // Only client receipts go into a remittance.
    const std::set<int> remesados = t.id == Movimientos::RecibosClientes ? RecibosDeOtraRemesa(bd) : std::set<int>{};
    // ORDER BY 1 is the key, the first column selected. The numbers in the messages come out in
    // this order, since the functions that pick rows keep it.
    db::Consulta c(bd,
                   db::SentenciaSql("SELECT %1, \"Importe\", \"Moneda\", \"Estado\" FROM %2 WHERE \"Factura\" = ? ORDER BY 1",
                                    {db::Identificador::De(t.clave), db::Identificador::De(t.nombre)}),
                   {db::Valor::Largo(numero)});
    while (c.Paso()) {
        VencimientoGuardado g;
        g.numero = static_cast<std::int32_t>(c.Entero(0));
        // Converted with the row's own Moneda, so that CalcularSustitucion can add rows stored in
        // different currencies and compare them with the total.
        g.importe = ImporteReciboPrincipal(c.Columna(1), c.Columna(2));
        // A row without a state was never marked paid either.
        const QString estado = c.Texto(3).trimmed();
        g.tomado = remesados.count(g.numero) > 0;
        // Three cases come out of the two flags: free, held, and neither of them, which is a row
        // already paid or remitted. A pending row held by a remittance is not free, so a
        // replacement keeps it and counts its amount.
        g.libre = (estado.isEmpty() || estado.compare(QStringLiteral("Pendiente"), Qt::CaseInsensitive) == 0) && !g.tomado;
        r.push_back(g);
    }
    return r;
}

// Both supplier tables share "pago" through the default. The plural only adds an s, so a new word
// must form its plural that way.
QString PalabraVencimiento(const tipos::TablaMovimientos& t, bool plural) {
    QString p;
    switch (t.id) {
    case Movimientos::RecibosClientes: p = QStringLiteral("recibo"); break;
    case Movimientos::CobrosNotasVenta: p = QStringLiteral("cobro"); break;
    default: p = QStringLiteral("pago"); break;
    }
    return plural ? p + QLatin1Char('s') : p;
}

// Expects at least one number, as an empty list would fall into the plural with nothing to name;
// the callers here check that first. 'uno' and 'varios' bring their own leading space.
QString FraseVencimientos(const tipos::TablaMovimientos& t, const QStringList& numeros, const QString& uno, const QString& varios) {
    if (numeros.size() == 1) return QStringLiteral("El ") + PalabraVencimiento(t, false) + QStringLiteral(" nº ") + numeros[0] + uno;
    return QStringLiteral("Los ") + PalabraVencimiento(t, true) + QStringLiteral(" nº ") + EnumerarRecibos(numeros) + varios;
}

QString FraseVencimientosPagados(const tipos::TablaMovimientos& t, const std::vector<VencimientoGuardado>& guardados) {
    QStringList numeros;
    // Held rows are left out because they have a sentence of their own in
    // FraseVencimientosTomados.
    for (const VencimientoGuardado& g : guardados)
        if (!g.libre && !g.tomado) numeros << QString::number(g.numero);
    if (numeros.isEmpty()) return {};
    return FraseVencimientos(t, numeros, QStringLiteral(" ya está pagado o remesado"), QStringLiteral(" ya están pagados o remesados"));
}

QStringList VencimientosTomados(const std::vector<VencimientoGuardado>& guardados) {
    QStringList numeros;
    for (const VencimientoGuardado& g : guardados)
        if (g.tomado) numeros << QString::number(g.numero);
    return numeros;
}

QString FraseVencimientosTomados(const tipos::TablaMovimientos& t, const QStringList& numeros, const QString& final) {
    if (numeros.isEmpty()) return {};
    // The 1 and the 2 only choose between the singular and the plural wording; 2 stands for any
    // number of rows above one.
    return FraseVencimientos(t, numeros, QLatin1Char(' ') + EnLaRemesaDeOtro(1) + final, QLatin1Char(' ') + EnLaRemesaDeOtro(2) + final);
}

// Needs a non-empty list: without numbers the held rows' sentence is empty and the text would
// begin at its colon. Eliminar calls it only after checking that.
QString FraseNoEliminable(const tipos::TablaMovimientos& t, const QStringList& tomados) {
    return QStringLiteral("%1: no se puede eliminar la factura hasta que termine.").arg(FraseVencimientosTomados(t, tomados, QString()));
}

// Clears the previous answer and list before anything else, so a Yes given for one document cannot
// reach the next. Responder therefore has to come after this call.
std::vector<VencimientoGuardado> BajaVencimientos::Preguntar(std::int32_t numero) {
    eliminar_ = false;
    pagadosPreguntados_.clear();
    if (!tabla_) return {};
    std::vector<VencimientoGuardado> guardados = LeerVencimientosGuardados(*tabla_, numero);
    // Held rows are not noted as asked about. If their remittance finishes before the delete and
    // they are no longer pending, Eliminar treats them as new and stops.
    for (const VencimientoGuardado& g : guardados)
        if (!g.libre && !g.tomado) pagadosPreguntados_.push_back(g.numero);
    return guardados;
}

// 'numero' must be the one given to Preguntar, as the keys noted there are compared with this
// document's rows. Both checks throw before anything is deleted, and the caller's transaction must
// then roll back the rest of the document's delete.
void BajaVencimientos::Eliminar(std::int32_t numero, const QString& documento) const {
    if (!tabla_) return;
    // Read again inside the delete's transaction: a receipt another
    // program's remittance took since the question stops the whole delete.
    const std::vector<VencimientoGuardado> guardados = LeerVencimientosGuardados(*tabla_, numero);
    // Comes before the look at the answer: a held row stops the delete even when the user chose to
    // keep the rows.
    if (const QStringList tomados = VencimientosTomados(guardados); !tomados.isEmpty())
        throw db::ErrorBD(db::error::EnUso, FraseNoEliminable(*tabla_, tomados));
    // With No the rows stay with their document's number.
    if (!eliminar_) return;
    // The user agreed to delete the rows as the question showed them: one
    // paid or remitted since then (its debit may be in a bank file) stops
    // the whole delete rather than go unasked.
    QStringList nuevos;
    // No held row can get this far, so one that is not free is paid or remitted. If rows 4 and 5
    // are paid now and only 4 was when the question was asked, nuevos holds 5 and nothing is
    // deleted.
    for (const VencimientoGuardado& g : guardados)
        if (!g.libre && std::find(pagadosPreguntados_.begin(), pagadosPreguntados_.end(), g.numero) == pagadosPreguntados_.end())
            nuevos << QString::number(g.numero);
    if (!nuevos.isEmpty())
        throw db::ErrorBD(db::error::CambioConcurrente,
                          QStringLiteral("%1 después de la pregunta: no se ha eliminado la %2.")
                              .arg(FraseVencimientos(*tabla_, nuevos, QStringLiteral(" se ha pagado o remesado"),
                                                     QStringLiteral(" se han pagado o remesado")),
                                   documento));
    // Deletes by document and not by key, so the paid rows the user agreed to lose go together
    // with the pending ones.
    BaseDatosCompartida().Execute(db::SentenciaSql("DELETE FROM %1 WHERE \"Factura\" = ?", {db::Identificador::De(tabla_->nombre)}),
                                  {db::Valor::Largo(numero)});
}
