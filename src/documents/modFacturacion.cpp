#include "documents/modFacturacion.h"

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modEscrituraDocumento.h"
#include "documents/modImportesDocumento.h"
#include "documents/modLineasVenta.h"
#include "documents/modNumeracion.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <algorithm>
#include <set>

namespace {

using tipos::Documento;

using tipos::Lado;
using tipos::NumeroDocumento;

const QString& Albaranes(Lado lado = Lado::Ventas) {
    return tipos::Nombre(lado == Lado::Ventas ? Documento::AlbaranesVenta : Documento::AlbaranesCompra);
}
const QString& Facturas(Lado lado = Lado::Ventas) {
    return tipos::Nombre(lado == Lado::Ventas ? Documento::FacturasVenta : Documento::FacturasCompra);
}
// The header field naming the party of a side's notes.
QString Parte(Lado lado) { return lado == Lado::Ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"); }

// A figure of a note's own currency in the main one: its exact value
// converted exactly, then at the main currency's decimals, half away from
// zero (the figure itself without a main currency).
exacto::Decimal EnPrincipal(const exacto::Decimal& x, int moneda) {
    return importes::AlDecimalesDe(importes::APrincipal(x, moneda).value_or(x), gMonedaPrincipal);
}

// A total kept or shared out as the window shows it: at the main currency's decimals.
exacto::Decimal TotalMostrado(const exacto::Decimal& total) { return importes::AlDecimalesDe(total, gMonedaPrincipal); }

// The notes among 'albaranes' that another invoice has marked meanwhile.
std::set<std::int32_t> Facturados(db::BaseDatos& bd, const std::vector<std::int32_t>& albaranes, Lado lado) {
    std::vector<db::Valor> numeros;
    for (std::int32_t a : albaranes)
        if (a != 0) numeros.push_back(db::Valor::Largo(a));
    std::set<std::int32_t> r;
    if (numeros.empty()) return r;
    db::Consulta c(bd, db::SentenciaSql("SELECT \"Numero\" FROM %1 WHERE \"Facturado\" <> 0 AND %2",
                                        {db::Identificador::De(tipos::CabeceraDe(Albaranes(lado))),
                                         db::Condicion::En(db::Identificador::De(QStringLiteral("Numero")), numeros)}));
    while (c.Paso()) r.insert(static_cast<std::int32_t>(c.Entero(0)));
    return r;
}

// A sales invoice given no work takes the work its notes share, if they share
// one: what the notes were delivered for is what the invoice bills (its
// receipts follow its header).
void TomarObraDeAlbaranes(db::BaseDatos& bd, DatosFactura& d) {
    if (d.lado != Lado::Ventas || d.obra != 0) return;
    std::vector<db::Valor> numeros;
    for (std::int32_t a : d.albaranes)
        if (a != 0) numeros.push_back(db::Valor::Largo(a));
    if (numeros.empty()) return;
    db::Consulta c(bd, db::SentenciaSql("SELECT COUNT(DISTINCT IFNULL(\"Obra\", 0)), MIN(IFNULL(\"Obra\", 0)) FROM %1 WHERE %2",
                                        {db::Identificador::De(tipos::CabeceraDe(Albaranes())),
                                         db::Condicion::En(db::Identificador::De(QStringLiteral("Numero")), numeros)}));
    if (c.Paso() && c.Entero(0) == 1) d.obra = static_cast<std::int32_t>(c.Entero(1));
}

bool AlgunoFacturado(db::BaseDatos& bd, const std::vector<std::int32_t>& albaranes, Lado lado) {
    return !Facturados(bd, albaranes, lado).empty();
}

bool ExisteFactura(db::BaseDatos& bd, std::int32_t numero, Lado lado = Lado::Ventas) {
    db::Consulta c(bd,
                   db::SentenciaSql("SELECT 1 FROM %1 WHERE \"Numero\" = ?", {db::Identificador::De(tipos::CabeceraDe(Facturas(lado)))}),
                   {db::Valor::Largo(numero)});
    return c.Paso();
}

// The carrier, carriage and amounts both sides' headers end with: no
// early-payment discount of the invoice's own, the notes' expenses and carriage.
void AnadirCierreCabecera(ValoresCampos& v, const DatosFactura& d) {
    v.emplace_back(QStringLiteral("Transportista"), d.transportista);
    v.emplace_back(QStringLiteral("Tipo Portes"), d.portesPagados ? QStringLiteral("P") : QStringLiteral("D"));
    v.emplace_back(QStringLiteral("Descuento PP"), 0.0f);
    v.emplace_back(QStringLiteral("Gastos"), static_cast<float>(d.gastos.ADoble()));
    v.emplace_back(QStringLiteral("Portes"), static_cast<float>(d.portes.ADoble()));
}

// The header of the sales invoice, from the values taken from the window.
ValoresCampos ValoresCabecera(const DatosFactura& d) {
    ValoresCampos v{
        {QStringLiteral("Fecha"), d.fecha},
        {QStringLiteral("Obra"), db::Valor::Largo(d.obra)},
        {QStringLiteral("Cliente"), db::Valor::Largo(d.cliente)},
        {QStringLiteral("Observaciones"), d.observaciones},
        {QStringLiteral("Representante"), db::Valor::Largo(d.representante)},
        {QStringLiteral("Comision"), d.comision},
        {QStringLiteral("Aplicar Comision"), d.aplicarComision},
        {QStringLiteral("Forma de Pago"), db::Valor::Largo(d.formaPago)},
        {QStringLiteral("Fecha Caducidad"), d.fechaCaducidad.isValid() ? db::Valor(d.fechaCaducidad) : db::Valor(FechaCero())},
        {QStringLiteral("Realizado por"), d.realizadoPor},
        {QStringLiteral("Razon Social"), d.razonSocial},
        {QStringLiteral("Domicilio"), d.domicilio},
        {QStringLiteral("Codigo Postal"), db::Valor::Largo(d.codigoPostal)},
        {QStringLiteral("Poblacion"), d.poblacion},
        {QStringLiteral("Provincia"), d.provincia},
        {QStringLiteral("Pais"), d.pais},
        {QStringLiteral("Telefono"), d.telefono},
        {QStringLiteral("Notas"), d.notas},
    };
    AnadirCierreCabecera(v, d);
    return v;
}

// The purchase invoice's header: no early-payment discount of its own.
ValoresCampos ValoresCabeceraCompra(const DatosFactura& d) {
    ValoresCampos v{
        {QStringLiteral("Fecha"), d.fecha},
        {QStringLiteral("Proveedor"), db::Valor::Largo(d.proveedor)},
        {tipos::De(Documento::FacturasCompra).suReferencia, d.suFactura},
        {QStringLiteral("Observaciones"), d.observaciones},
        {QStringLiteral("Forma de Pago"), db::Valor::Largo(d.formaPago)},
    };
    AnadirCierreCabecera(v, d);
    return v;
}

}  // namespace

std::vector<AlbaranPendiente> AlbaranesPendientes(std::int32_t parte, Lado lado) {
    std::vector<AlbaranPendiente> r;
    db::BaseDatos& bd = BaseDatosCompartida();
    const db::Condicion condicion("\"Facturado\" = 0 AND %1 = ?", {db::Identificador::De(Parte(lado))}, {db::Valor::Largo(parte)});
    {
        // Purchase notes are booked to works line by line: their header has no Obra.
        db::Consulta c(
            bd, db::SentenciaSql(
                    "SELECT \"Numero\", \"Fecha\", %3, \"Moneda\", %4 FROM %1%2 ORDER BY \"Numero\"",
                    {db::Identificador::De(tipos::CabeceraDe(Albaranes(lado))), db::SentenciaSql::Donde(condicion),
                     lado == Lado::Ventas ? db::SentenciaSql("\"Obra\"") : db::SentenciaSql("0"),
                     lado == Lado::Ventas ? db::SentenciaSql("NULL")
                                          : db::SentenciaSql(db::Identificador::De(tipos::De(Documento::AlbaranesCompra).suReferencia))}));
        while (c.Paso()) {
            AlbaranPendiente a;
            a.numero = static_cast<std::int32_t>(c.Entero(0));
            a.fecha = c.Columna(1).Fecha();
            a.obra = static_cast<std::int32_t>(c.Entero(2));
            a.moneda = static_cast<int>(c.Entero(3));
            if (!c.Columna(4).EsNuloOVacio()) a.suAlbaran = FormatearValor(c.Columna(4));
            r.push_back(a);
        }
    }
    if (r.empty()) return r;
    // One pass over the headers and lines of all of them, in the same order.
    std::size_t i = 0;
    CalcularTotalesDocumentos(Albaranes(lado), QString(), condicion, [&](std::int32_t numero, const TotalesDocumento& t) {
        while (i < r.size() && r[i].numero < numero) ++i;
        if (i == r.size() || r[i].numero != numero) return;
        r[i].importe = EnPrincipal(t.total, t.moneda);
        r[i].gastos = EnPrincipal(t.gastos, t.moneda);
        r[i].portes = EnPrincipal(t.portes, t.moneda);
    });
    return r;
}

std::optional<std::int32_t> ClientePendiente(std::optional<std::int32_t> despuesDe) {
    db::SentenciaSql sql("SELECT MIN(\"Cliente\") FROM %1 WHERE \"Facturado\" = 0",
                         {db::Identificador::De(tipos::CabeceraDe(Albaranes()))});
    if (despuesDe) sql += db::SentenciaSql(" AND \"Cliente\" > %1", {db::SentenciaSql::Parametro(db::Valor::Largo(*despuesDe))});
    const db::Valor v = BaseDatosCompartida().Scalar(sql);
    if (v.EsNuloOVacio()) return std::nullopt;
    return static_cast<std::int32_t>(v.Entero());
}

std::int32_t NumeroFactura(const QString& serie, const QString& secuencia) {
    return NumeroDocumento{static_cast<std::int32_t>(ALargo(serie)), static_cast<std::int32_t>(ALargo(secuencia))}.Clave();
}

QString TextoNumeroFactura(const QString& serie, const QString& secuencia) {
    return SerieDos(serie.trimmed()) + NumeroCinco(secuencia.trimmed());
}

namespace {

// The number text of invoice or note 'numero' ("1500010").
QString TextoDeNumero(std::int32_t numero) { return NumeroDocumento::DeClave(numero).Texto(); }

// An amount as a Single field keeps it, read back as its shortest decimal.
exacto::Decimal ComoSingleExacto(const exacto::Decimal& x) {
    return exacto::Decimal::DeDoble(db::DecimalDeSingle(static_cast<float>(x.ADoble())));
}

// The notes' expenses and carriage summed as the invoice header stores them.
void SumarGastosYPortes(const std::vector<AlbaranPendiente>& albaranes, exacto::Decimal& gastos, exacto::Decimal& portes) {
    // Each note's figure is already at the main currency's decimals: the sum is exact.
    exacto::Decimal sumaGastos, sumaPortes;
    for (const AlbaranPendiente& a : albaranes) {
        sumaGastos += a.gastos;
        sumaPortes += a.portes;
    }
    // Stored in Single fields: what the header will read back.
    gastos = ComoSingleExacto(importes::AlDecimalesDe(sumaGastos, gMonedaPrincipal));
    portes = ComoSingleExacto(importes::AlDecimalesDe(sumaPortes, gMonedaPrincipal));
}

}  // namespace

QString TextoAlbaranesEliminados(const std::vector<std::int32_t>& numeros, Lado lado, bool omitidos) {
    QStringList textos;
    for (std::int32_t n : numeros) textos << TextoDeNumero(n);
    const bool uno = numeros.size() == 1;
    const QString nombre = uno ? (lado == Lado::Ventas ? QStringLiteral("El albarán") : QStringLiteral("El albarán de compra"))
                               : (lado == Lado::Ventas ? QStringLiteral("Los albaranes") : QStringLiteral("Los albaranes de compra"));
    QString t = nombre + QStringLiteral(" nº ") + textos.join(QStringLiteral(", ")) +
                (uno ? QStringLiteral(" ha sido eliminado") : QStringLiteral(" han sido eliminados")) + QStringLiteral(" por otro usuario");
    if (omitidos) t += uno ? QStringLiteral(" y se ha omitido") : QStringLiteral(" y se han omitido");
    return t + QLatin1Char('.');
}

QString MarcaFacturaVenta(std::int32_t numero) {
    return MarcaOrigen::EnFactura(Lado::Ventas, TextoDeNumero(numero)).documento;
}

FigurasFactura CalcularFigurasFactura(const std::vector<AlbaranPendiente>& albaranes, double comision, bool aplicarTotal, Lado lado) {
    FigurasFactura f;
    std::vector<std::int32_t> numeros;
    numeros.reserve(albaranes.size());
    for (const AlbaranPendiente& a : albaranes) numeros.push_back(a.numero);
    SumarGastosYPortes(albaranes, f.gastos, f.portes);
    f.totales = CalcularTotalesAlbaranes(Facturas(lado), numeros, {f.gastos, f.portes, comision, aplicarTotal});
    return f;
}

DatosVencimientos VencimientosFactura(const DatosFactura& d, const exacto::Decimal& total) {
    DatosVencimientos v;
    v.documento = Documento::FacturasVenta;
    v.numero = NumeroFactura(d.serie, d.secuencia);
    v.textoNumero = TextoNumeroFactura(d.serie, d.secuencia);
    v.fecha = d.fecha;
    v.formaPago = d.formaPago;
    v.titular = db::Valor::Largo(d.cliente);
    v.obra = db::Valor::Largo(d.obra);
    v.total = total;
    if (d.lado == Lado::Compras) {
        v.documento = Documento::FacturasCompra;
        v.titular = db::Valor::Largo(d.proveedor);
        v.obra = db::Valor();
        v.descripcion = QStringLiteral("Pago Factura Compra nº ");
    }
    return v;
}

QString EscribirFactura(const DatosFactura& d) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const bool ventas = d.lado == Lado::Ventas;
    // A note must never be in two invoices.
    if (AlgunoFacturado(bd, d.albaranes, d.lado)) return ventas ? kAlbaranYaFacturado : kAlbaranCompraYaRegistrado;
    const std::int32_t numero = NumeroFactura(d.serie, d.secuencia);
    const QString texto = TextoNumeroFactura(d.serie, d.secuencia);
    // One reference line a note, at its grid row; a row without a note keeps its number.
    DocumentoEscrito factura{Facturas(d.lado), numero, gMonedaPrincipal, StockEscrito::Ninguno,
                             ventas ? ValoresCabecera(d) : ValoresCabeceraCompra(d), {}};
    factura.lineas.reserve(d.albaranes.size());
    for (std::size_t r = 0; r < d.albaranes.size(); ++r) {
        if (d.albaranes[r] == 0) continue;
        FilaEscrita f = FilaReferenciaAlbaran(d.albaranes[r]);
        f.linea = static_cast<std::int32_t>(r + 1);
        factura.lineas.push_back(std::move(f));
    }
    EscribirDocumento(factura);
    // A sales note's mark names the invoice by its number, as the invoice's own look-ups spell it.
    const MarcaOrigen marca = MarcaOrigen::EnFactura(d.lado, ventas ? TextoDeNumero(numero) : texto);
    const MarcadorOrigen marcador(Albaranes(d.lado));
    // A note deleted meanwhile keeps its line and gets no mark.
    for (const std::int32_t albaran : d.albaranes)
        if (albaran != 0) marcador.Marcar(albaran, marca);
    DatosVencimientos v = VencimientosFactura(d, exacto::Decimal());
    EscribirVencimientos(v, d.recibos);
    return QString();
}

namespace {

bool AlgunAlbaran(const std::vector<std::int32_t>& albaranes) {
    return std::any_of(albaranes.begin(), albaranes.end(), [](std::int32_t a) { return a != 0; });
}

// The listed notes as stored now, read inside the write transaction: those
// another invoice billed since they were listed, those that are no longer
// pending notes of the party (another user deleted them), and the others
// with their figures as they stand.
struct AlbaranesReleidos {
    std::set<std::int32_t> facturados;
    std::vector<std::int32_t> eliminados;
    std::vector<AlbaranPendiente> quedan;
};
AlbaranesReleidos ReleerAlbaranes(db::BaseDatos& bd, const DatosFactura& d) {
    AlbaranesReleidos r;
    r.facturados = Facturados(bd, d.albaranes, d.lado);
    const auto listado = [&](std::int32_t a) { return std::find(d.albaranes.begin(), d.albaranes.end(), a) != d.albaranes.end(); };
    for (const AlbaranPendiente& a : AlbaranesPendientes(d.lado == Lado::Ventas ? d.cliente : d.proveedor, d.lado))
        if (listado(a.numero) && !r.facturados.count(a.numero)) r.quedan.push_back(a);
    std::set<std::int32_t> vistos;
    for (std::int32_t a : d.albaranes) {
        const bool queda = std::any_of(r.quedan.begin(), r.quedan.end(), [&](const AlbaranPendiente& p) { return p.numero == a; });
        if (a != 0 && !queda && !r.facturados.count(a) && vistos.insert(a).second) r.eliminados.push_back(a);
    }
    return r;
}

// The invoice's expenses, carriage and schedule made again on the notes it
// bills as they are stored, not as they were listed.
void RehacerFiguras(DatosFactura& d, const std::vector<AlbaranPendiente>& albaranes) {
    const FigurasFactura f = CalcularFigurasFactura(albaranes, d.comision, d.aplicarComision == QLatin1String("Total"), d.lado);
    d.gastos = f.gastos;
    d.portes = f.portes;
    // The total as the window shows it, which its schedule shares out.
    if (!d.recibos.empty()) d.recibos = CalcularVencimientos(VencimientosFactura(d, TotalMostrado(f.totales.total)));
}

// Leaves out of the invoice the notes another invoice billed or another user
// deleted since they were listed. How many the other invoices billed.
int OmitirReleidos(DatosFactura& d, const AlbaranesReleidos& r) {
    std::erase_if(d.albaranes, [&](std::int32_t a) {
        return r.facturados.count(a) > 0 || std::find(r.eliminados.begin(), r.eliminados.end(), a) != r.eliminados.end();
    });
    return static_cast<int>(r.facturados.size());
}

}  // namespace

namespace {

// The invoice's date against its series as stored now, inside the creation's transaction.
bool FechaLeidaCubierta(const DatosFactura& d) {
    return !d.fechaAceptada ||
           FechaCubierta(d.fechaAceptada, ComprobarFechaEnSerie(tipos::CabeceraDe(Facturas(d.lado)), NumeroFactura(d.serie, d.secuencia), d.fecha));
}

}  // namespace

FacturaCreada CrearFactura(const DatosFactura& d, NumeroOcupado ocupado, AlbaranFacturado facturado) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const bool avisar = ocupado == NumeroOcupado::Avisar;
    const bool omitir = facturado == AlbaranFacturado::Omitir;
    if (avisar && ExisteFactura(bd, NumeroFactura(d.serie, d.secuencia), d.lado)) return {0, kNumeroFacturaExiste, false};
    // In a run an empty list means that another user billed the client's notes before they were listed.
    if (!AlgunAlbaran(d.albaranes))
        return {0, omitir ? QString() : d.lado == Lado::Ventas ? kSinAlbaranesSeleccionados : kSinAlbaranesCompraSeleccionados, false};
    // Left without Confirmar, it rolls back.
    db::TransaccionEspacio transaccion(bd);
    DatosFactura una = d;
    const AlbaranesReleidos releidos = ReleerAlbaranes(bd, una);
    // Notes the user picked are listed again rather than billed fewer; a
    // note billed meanwhile is refused by the writer.
    if (!omitir && releidos.facturados.empty() && !releidos.eliminados.empty())
        return {0, TextoAlbaranesEliminados(releidos.eliminados, una.lado, false), true, 0, releidos.eliminados};
    const int omitidos = omitir ? OmitirReleidos(una, releidos) : 0;
    if (!AlgunAlbaran(una.albaranes)) return {0, {}, false, omitidos, releidos.eliminados};
    RehacerFiguras(una, releidos.quedan);
    TomarObraDeAlbaranes(bd, una);
    // Looked at again inside the transaction, which keeps any other program
    // from storing the number before this one is written.
    while (ExisteFactura(bd, NumeroFactura(una.serie, una.secuencia), una.lado)) {
        if (avisar) return {0, kNumeroFacturaExiste, false};
        una.secuencia = SiguienteNumero(tipos::CabeceraDe(Facturas(una.lado)), 0, ALargo(una.serie));
        // Past the series' last number the invoice would land in the next series.
        if (ALargo(una.secuencia) > NumeroDocumento::kSecuenciaMayor) db::Lanzar(db::error::DesbordamientoNumerico);
    }
    if (!FechaLeidaCubierta(una)) return {0, kFechaSerieCambiada, false};
    const QString aviso = EscribirFactura(una);
    if (!aviso.isEmpty()) return {0, aviso, true};
    transaccion.Confirmar();
    return {NumeroFactura(una.serie, una.secuencia), {}, false, omitidos, omitir ? releidos.eliminados : std::vector<std::int32_t>{}};
}

// --- one invoice per article -----------------------------------------------------------

namespace {

// The selected notes that are still pending notes of the client: the SQL
// condition on the notes' header "c", with its values.
db::SentenciaSql CondicionSeleccionados(const DatosFactura& d) {
    std::vector<db::SentenciaSql> marcas;
    for (std::int32_t a : d.albaranes)
        if (a != 0) marcas.push_back(db::SentenciaSql::Parametro(db::Valor::Largo(a)));
    if (marcas.empty()) return "0";
    return db::SentenciaSql("c.\"Facturado\" = 0 AND c.\"Cliente\" = %1 AND c.\"Numero\" IN (%2)",
                            {db::SentenciaSql::Parametro(db::Valor::Largo(d.cliente)), db::SentenciaSql::Unir(marcas, ",")});
}

db::SentenciaSql FromSeleccionados() {
    return db::SentenciaSql(" FROM %1 AS l JOIN %2 AS c ON c.\"Numero\" = l.\"Numero\" ",
                            {db::Identificador::De(tipos::LineasDe(Albaranes())), db::Identificador::De(tipos::CabeceraDe(Albaranes()))});
}

}  // namespace

namespace {

// The selected pending notes of the client that have at least one line.
std::set<std::int32_t> AlbaranesConLineas(const DatosFactura& d) {
    std::set<std::int32_t> r;
    db::Consulta c(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT DISTINCT c.\"Numero\"%1WHERE %2", {FromSeleccionados(), CondicionSeleccionados(d)}));
    while (c.Paso()) r.insert(static_cast<std::int32_t>(c.Entero(0)));
    return r;
}

}  // namespace

std::vector<QString> ArticulosAlbaranes(const DatosFactura& d) {
    std::vector<QString> r;
    db::Consulta c(BaseDatosCompartida(), db::SentenciaSql("SELECT DISTINCT IFNULL(l.\"Articulo\", '')%1WHERE %2 ORDER BY 1",
                                                           {FromSeleccionados(), CondicionSeleccionados(d)}));
    while (c.Paso()) r.push_back(c.Texto(0));
    return r;
}

void escribe_factura_articulo(const DatosFactura& d, const QString& articulo) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const std::int32_t numero = NumeroFactura(d.serie, d.secuencia);
    DocumentoEscrito factura{Facturas(), numero, gMonedaPrincipal, StockEscrito::Ninguno, ValoresCabecera(d), {}};
    db::Consulta origen(
        bd,
        db::SentenciaSql("SELECT l.\"Numero\", l.\"Descripcion\", l.\"Coste\", l.\"Cantidad\", l.\"Precio\", l.\"Descuento\", "
                         "l.\"IVA\", l.\"RE\"%1WHERE %2 AND IFNULL(l.\"Articulo\", '') = ? ORDER BY l.\"Numero\", l.\"Linea\"",
                         {FromSeleccionados(), CondicionSeleccionados(d)}),
        {db::Valor(articulo)});
    const char* copiados[] = {"Descripcion", "Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"};
    while (origen.Paso()) {
        if (factura.lineas.empty()) {
            FilaEscrita referencia;
            referencia.valores = {{QStringLiteral("Articulo"), QString()},
                                  {QStringLiteral("Descripcion"), QStringLiteral("Referencia: ") + articulo}};
            factura.lineas.push_back(std::move(referencia));
        }
        FilaEscrita f;
        f.valores.emplace_back(QStringLiteral("Articulo"), QStringLiteral("Alb. ") + QString::number(origen.Entero(0)));
        for (int i = 0; i < 7; ++i)
            if (!origen.EsNulo(i + 1)) f.valores.emplace_back(QString::fromLatin1(copiados[i]), origen.Columna(i + 1));
        factura.lineas.push_back(std::move(f));
    }
    EscribirDocumento(factura);
    // The receipts share the invoice's total out as the one-invoice schedule does.
    VencimientosFormaPago(VencimientosFactura(d, TotalMostrado(CalcularTotalesDocumento(numero, Facturas()).total)));
}

FacturasCreadas CrearFacturasArticulo(const DatosFactura& d) {
    db::BaseDatos& bd = BaseDatosCompartida();
    if (ExisteFactura(bd, NumeroFactura(d.serie, d.secuencia))) return {{}, kNumeroFacturaExiste, false};
    if (!AlgunAlbaran(d.albaranes)) return {{}, kSinAlbaranesSeleccionados, false};
    FacturasCreadas r;
    db::TransaccionEspacio transaccion(bd);  // left without Confirmar, it rolls back
    if (!FechaLeidaCubierta(d)) return {{}, kFechaSerieCambiada, false};
    const AlbaranesReleidos releidos = ReleerAlbaranes(bd, d);
    if (!releidos.facturados.empty()) return {{}, kAlbaranYaFacturado, true};
    if (!releidos.eliminados.empty()) return {{}, TextoAlbaranesEliminados(releidos.eliminados, Lado::Ventas, false), true, 0, releidos.eliminados};
    DatosFactura base = d;
    TomarObraDeAlbaranes(bd, base);
    const std::vector<QString> articulos = ArticulosAlbaranes(d);
    // A note without lines is billed by none of the invoices: it stays pending.
    const std::set<std::int32_t> conLineas = AlbaranesConLineas(d);
    if (conLineas.empty()) return {{}, kAlbaranesSinLineas, false};
    // The notes' expenses and carriage go once, on the run's first invoice.
    std::vector<AlbaranPendiente> facturados = releidos.quedan;
    std::erase_if(facturados, [&](const AlbaranPendiente& a) { return !conLineas.count(a.numero); });
    exacto::Decimal gastos, portes;
    SumarGastosYPortes(facturados, gastos, portes);
    // The first invoice takes the number on screen, the next ones the
    // following free numbers of the same series.
    std::int32_t secuencia = ALargo(d.secuencia);
    for (const QString& articulo : articulos) {
        if (!r.numeros.empty()) {
            do ++secuencia;
            while (ExisteFactura(bd, NumeroFactura(d.serie, QString::number(secuencia))));
            // Past the series' last number the invoice would land in the next series.
            if (secuencia > NumeroDocumento::kSecuenciaMayor) db::Lanzar(db::error::DesbordamientoNumerico);
        }
        DatosFactura una = base;
        una.secuencia = NumeroCinco(QString::number(secuencia));
        una.gastos = r.numeros.empty() ? gastos : exacto::Decimal();
        una.portes = r.numeros.empty() ? portes : exacto::Decimal();
        escribe_factura_articulo(una, articulo);
        r.numeros.push_back(NumeroFactura(una.serie, una.secuencia));
    }
    const MarcadorOrigen marcador(Albaranes());
    for (std::int32_t a : conLineas) marcador.Marcar(a, MarcaOrigen::FacturadoPorArticulos());
    transaccion.Confirmar();
    return r;
}
