// Calculated fields of stored sales and purchase documents: cost and gross
// profit, collected or paid and pending, and the first six receipts of a
// sales invoice.

#include "calc/CamposCalculados.h"
#include "calc/modCamposCalculados.h"
#include "calc/modLetras.h"
#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Definiciones.h"

#include <QRegularExpression>
#include <optional>

namespace campos {

namespace {

using tipos::Documento;

// Compared with a kind's name to choose the invoice way of costing, and used to find the invoice's
// lines and receipts.
const QString kFacturas = tipos::Nombre(Documento::FacturasVenta);

QString Cabecera(const QString& tipo) { return tipos::CabeceraDe(tipo); }
db::Identificador Lineas(const QString& tipo) { return db::Identificador::De(tipos::LineasDe(tipo)); }

// The currency of a document's header (0 when there is none).
int MonedaDocumento(const QString& tipo, const db::Valor& numero) {
    db::Consulta q(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT \"Moneda\" FROM %1 WHERE \"Numero\" = ?", {db::Identificador::De(Cabecera(tipo))}), {numero});
    return q.Paso() ? static_cast<int>(q.Entero(0)) : 0;
}

// Line costs are in the document's own currency.
exacto::Decimal EnMonedaPrincipal(const exacto::Decimal& importe, int moneda) {
    // An amount for which AMonedaPrincipal returns no value counts as zero, so it adds nothing to
    // a sum instead of stopping it.
    return AMonedaPrincipal(importe, moneda).value_or(exacto::Decimal());
}

// Adds quantity by cost over the lines in the document's currency and converts the sum once. Lines
// of 3 at 2.5 and 1 at 4 give 11.5 before conversion.
exacto::Decimal CosteLineas(const QString& tipo, const db::Valor& numero) {
    const exacto::Decimal suma =
        SumarColumnaImporte({db::SentenciaSql("SELECT SUM(SIMPLE(M.\"Cantidad\") * SIMPLE(M.\"Coste\")) FROM %1 AS M WHERE M.\"Numero\" = %2",
                                       {Lineas(tipo), db::SentenciaSql::Parametro(numero)})});
    // A zero sum needs no conversion, which spares the query for the header's currency.
    return suma.EsCero() ? exacto::Decimal() : EnMonedaPrincipal(suma, MonedaDocumento(tipo, numero));
}

// The cost of every document of a kind that has lines, in one grouped query.
ImportesPorGrupo CostesLineas(const QString& tipo) {
    // The left join keeps lines whose header is missing. The currency is in the grouping because
    // each sum must be converted from its own currency before it is stored.
    db::Consulta q(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT L.\"Numero\", C.\"Moneda\", SUM(SIMPLE(L.\"Cantidad\") * SIMPLE(L.\"Coste\")) FROM %1 AS L "
                                    "LEFT JOIN %2 AS C ON C.\"Numero\" = L.\"Numero\" GROUP BY L.\"Numero\", C.\"Moneda\"",
                                    {Lineas(tipo), db::Identificador::De(Cabecera(tipo))}));
    ImportesPorGrupo g;
    while (q.Paso()) {
        const exacto::Decimal suma = exacto::Decimal::DeDoble(q.Doble(2));
        // Documents with a zero sum get no entry; the reader's value() then supplies a zero amount
        // for them, as it does for documents without lines.
        if (!suma.EsCero()) g[ClaveGrupo(q.Columna(0))] += EnMonedaPrincipal(suma, static_cast<int>(q.Entero(1)));
    }
    return g;
}

// A sales invoice made from delivery notes carries each note's own cost.
exacto::Decimal CosteFactura(const db::Valor& numero) {
    // The lines are split in two: those that stand for a delivery note leave only its number here,
    // and the rest add their quantity by cost to propias, in the invoice's currency.
    std::vector<std::int32_t> albaranes;
    exacto::Decimal propias;
    {
        // The inner block ends this query before the currency and delivery note lookups below
        // start theirs.
        db::Consulta q(
            BaseDatosCompartida(),
            db::SentenciaSql("SELECT M.\"Articulo\", SIMPLE(M.\"Cantidad\") * SIMPLE(M.\"Coste\") FROM %1 AS M WHERE M.\"Numero\" = ?",
                             {Lineas(kFacturas)}),
            {numero});
        while (q.Paso()) {
            const QString articulo = q.Texto(0);
            if (EsLineaAlbaran(articulo)) albaranes.push_back(NumeroAlbaranDeLinea(articulo));
            else propias += exacto::Decimal::DeDoble(q.Doble(1));
        }
    }
    // Only the invoice's own lines are converted here. The notes' costs are added afterwards
    // because their Coste field is already in the main currency: own lines worth 20 there and a
    // note costing 35 give 55.
    exacto::Decimal coste = propias.EsCero() ? exacto::Decimal() : EnMonedaPrincipal(propias, MonedaDocumento(kFacturas, numero));
    for (std::int32_t a : albaranes)
        coste += TerminoImporte(tipos::Cabecera(Documento::AlbaranesVenta), QString::number(a), QStringLiteral("Coste"));
    return coste;
}

// The table of the receipts or payments of a document kind; the purchase
// notes' for a kind that generates none.
QString TablaCobros(const QString& tipo) {
    const tipos::TipoDocumento* t = tipos::TipoDe(tipo);
    return tipos::Nombre(t && t->movimientos ? *t->movimientos : tipos::Movimientos::PagosNotasCompra);
}

// Each paid row in the main currency, so a receipt in the other currency
// is not added as if it were in this one.
// Grouped by invoice, or of the one invoice given.
Fuente Pagados(const QString& tipo, const std::optional<db::Valor>& factura) {
    // The SQL does no grouping itself. Without an invoice it puts Factura first as the key for
    // SumarImportesRegistrosPorGrupo; with one it returns only amount and currency, as
    // SumarImportesRegistros expects. The two forms are not interchangeable.
    return {db::SentenciaSql(
        "SELECT %1M.\"Importe\", M.\"Moneda\" FROM %2 AS M WHERE M.\"Estado\" = 'Pagado'%3",
        {factura ? db::SentenciaSql() : db::SentenciaSql("M.\"Factura\", "), db::Identificador::De(TablaCobros(tipo)),
         factura ? db::SentenciaSql(" AND M.\"Factura\" = %1", {db::SentenciaSql::Parametro(*factura)}) : db::SentenciaSql()})};
}

exacto::Decimal TotalPagado(const QString& tipo, const db::Valor& numero) { return SumarImportesRegistros(Pagados(tipo, numero)); }

// A figure as its display text shows it.
exacto::Decimal TotalDe(const QString& tipo, const db::Valor& numero, const char* concepto) {
    // Reading the text back keeps its rounding, so a balance built on this figure agrees with the
    // total that is displayed. The document number must fit in 32 bits.
    return ImporteDeTexto(TotalDocumento(static_cast<std::int32_t>(numero.Entero()), tipo, QString(), QString::fromUtf8(concepto)));
}

// The totals of many documents of a kind in one pass, read back from their
// display texts in the main currency.
struct Figuras {
    exacto::Decimal neto, total;
};
QHash<QString, Figuras> FigurasDe(const QString& tipo) {
    QHash<QString, Figuras> f;
    CalcularTotalesDocumentos(tipo, QString(), {}, [&](std::int32_t n, const TotalesDocumento& t) {
        // The key must be the same text that ClaveGrupo(ClaveNumerica(...)) gives for the
        // document, or lookups would miss it and read zeros.
        f.insert(QString::number(n),
                 {exacto::Decimal::DeDoble(ValorMonedaPrincipal(t.sumaNeto, t.moneda)),
                  exacto::Decimal::DeDoble(ValorMonedaPrincipal(t.total, t.moneda))});
    });
    return f;
}

// Reads the totals and the paid rows of the whole kind once, then answers the keys in the order
// given, repeats included. A total of 121 with 50 and 30 paid leaves 41 pending.
std::vector<QString> PendientesMuchos(const QString& tipo, const std::vector<db::Valor>& claves) {
    const QHash<QString, Figuras> figuras = FigurasDe(tipo);
    const ImportesPorGrupo pagado = SumarImportesRegistrosPorGrupo(Pagados(tipo, std::nullopt));
    std::vector<QString> r;
    for (const db::Valor& c : claves) {
        const QString k = ClaveGrupo(ClaveNumerica(c));
        // The paid sum enters as its own text shows it.
        r.push_back(Importe(figuras.value(k).total - RedondeoMoneda(pagado.value(k), gMonedaPrincipal)));
    }
    return r;
}

// The n-th receipt of a sales invoice by due date, ties by receipt number;
// nullptr when the invoice has fewer receipts.
std::unique_ptr<db::Consulta> Recibo(const db::Valor& clave, int n, const db::SentenciaSql& columnas) {
    // The caller owns the query and must keep it while it reads columns, which are numbered as in
    // the columnas list. The receipt number in the ordering keeps receipts with equal due dates in
    // a fixed order between calls.
    auto q = std::make_unique<db::Consulta>(
        BaseDatosCompartida(),
        db::SentenciaSql("SELECT %1 FROM %2 AS M WHERE M.\"Factura\" = ? ORDER BY M.\"Vencimiento\", M.\"Numero Recibo\"",
                         {columnas, db::Identificador::De(TablaCobros(kFacturas))}),
        db::Parametros{ClaveNumerica(clave)});
    // Each step moves one row on, so for n = 3 the query is returned standing on the third row,
    // ready to read. Here n must be at least 1, since with 0 no row would have been reached.
    for (int i = 0; i < n; ++i)
        if (!q->Paso()) return nullptr;
    return q;
}

void AnadirRecibos(Vocabulario& v) {
    // Four fields for each of six receipts, 24 in all. None has a set-based form, and a receipt
    // the invoice lacks gives empty text.
    for (int n = 1; n <= 6; ++n) {
        const QString ord = QStringLiteral("%1º Recibo").arg(n);
        // The lambda runs long after the loop has ended, so n is captured by value.
        v.Anadir(QStringLiteral("Numero ") + ord, {[n](const db::Valor& c) {
                     auto f = Recibo(c, n, "M.\"Numero Recibo\"");
                     return f ? FormatearValor(f->Columna(0)) : QString();
                 }, {}});
        // The receipt's own currency goes to the formatter with the amount; nothing is converted
        // to the main currency here, unlike the collected and pending figures.
        v.Anadir(QStringLiteral("Importe ") + ord, {[n](const db::Valor& c) {
                     auto f = Recibo(c, n, "M.\"Importe\", M.\"Moneda\"");
                     return f ? FormatearValor(f->Columna(0), static_cast<int>(f->Entero(1))) : QString();
                 }, {}});
        // The amount is narrowed to Single before it becomes a Decimal, so the words are built
        // from the value at that precision.
        v.Anadir(QStringLiteral("Importe Letra ") + ord, {[n](const db::Valor& c) {
                     auto f = Recibo(c, n, "M.\"Importe\", M.\"Moneda\"");
                     return f ? ImporteEnLetra(exacto::Decimal::DeDoble(db::ComoSingle(f->Doble(0))), static_cast<int>(f->Entero(1)), false) : QString();
                 }, {}});
        v.Anadir(QStringLiteral("Vencimiento ") + ord, {[n](const db::Valor& c) {
                     auto f = Recibo(c, n, "M.\"Vencimiento\"");
                     return f ? Fecha(f->Columna(0)) : QString();
                 }, {}});
    }
}

// Coste and Beneficio belong together: the profit looks the cost up by its field name in the same
// table, so renaming one string means changing the lookups too.
void AnadirCosteBeneficio(Vocabulario& v, const QString& tipo) {
    const bool factura = tipo == kFacturas;
    const QString tabla = Cabecera(tipo);
    Regla coste{[tipo, factura](const db::Valor& c) {
                    const db::Valor n = ClaveNumerica(c);
                    return Importe(factura ? CosteFactura(n) : CosteLineas(tipo, n));
                }, {}};
    // An invoice's cost may depend on its delivery notes, which the grouped query over lines does
    // not follow, so invoices keep only the rule for one key.
    if (!factura)
        coste.muchos = [tipo](const std::vector<db::Valor>& claves) {
            const ImportesPorGrupo g = CostesLineas(tipo);
            std::vector<QString> r;
            for (const db::Valor& c : claves) r.push_back(Importe(g.value(ClaveGrupo(ClaveNumerica(c)))));
            return r;
        };
    v.Anadir(QStringLiteral("Coste"), coste);
    v.Anadir(QStringLiteral("Beneficio"),
             {[tipo, tabla](const db::Valor& c) {
                  // Net less cost, both in the main currency: a net of 100 and a cost of 60 give
                  // 40.
                  const db::Valor n = ClaveNumerica(c);
                  return Importe(TotalDe(tipo, n, "Suma Neto") - TerminoImporte(tabla, n, QStringLiteral("Coste")));
              },
              [tipo, tabla](const std::vector<db::Valor>& claves) {
                  const QHash<QString, Figuras> figuras = FigurasDe(tipo);
                  // Going through the public function covers invoices as well, although they have
                  // no set-based cost. The result runs parallel to claves, which is why the loop
                  // below pairs both by index.
                  const std::vector<QString> coste = ValoresCampoCalculado(tabla, claves, QStringLiteral("Coste"));
                  std::vector<QString> r;
                  for (std::size_t i = 0; i < claves.size(); ++i)
                      r.push_back(Importe(figuras.value(ClaveGrupo(ClaveNumerica(claves[i]))).neto -
                                          ImporteDeTexto(coste[i])));
                  return r;
              }});
}

// The two strings are the field names to register. The first is also captured by the pending rule,
// which reads the paid sum back through that field.
void AnadirCobrado(Vocabulario& v, const QString& tipo, const QString& total, const QString& pendiente) {
    v.Anadir(total, {[tipo](const db::Valor& c) { return Importe(TotalPagado(tipo, ClaveNumerica(c))); },
                     [tipo](const std::vector<db::Valor>& claves) {
                         return SegunClaves(claves, SumarImportesRegistrosPorGrupo(Pagados(tipo, std::nullopt)), Importe);
                     }});
    const QString tabla = Cabecera(tipo);
    // For one key the paid amount comes from the field registered above, while for many keys
    // PendientesMuchos rounds the grouped sums instead, so a change to one path must be matched in
    // the other.
    v.Anadir(pendiente, {[tipo, tabla, total](const db::Valor& c) {
                             const db::Valor n = ClaveNumerica(c);
                             return Importe(TotalDe(tipo, n, "Total") - TerminoImporte(tabla, n, total));
                         },
                         [tipo](const std::vector<db::Valor>& claves) { return PendientesMuchos(tipo, claves); }});
}

}  // namespace

// Rules are stored under the header table's name but capture the kind's name, from which they
// derive the tables they read. The passes run in turn, so a sales kind with collections receives
// cost and profit before its collected and pending fields.
void RegistrarCamposDocumentos(Vocabularios& v) {
    const auto& tiposDocumento = tipos::TiposDocumento();
    for (const tipos::TipoDocumento& t : tiposDocumento)
        if (t.lado == tipos::Lado::Ventas) AnadirCosteBeneficio(v[t.cabecera], t.nombre);
    // Testing movimientos matters: for a kind without it TablaCobros would fall back to the
    // payments of purchase notes, and the sums would come from another kind's rows.
    for (const tipos::TipoDocumento& t : tiposDocumento)
        if (t.lado == tipos::Lado::Ventas && t.movimientos)
            AnadirCobrado(v[t.cabecera], t.nombre, QStringLiteral("Total Cobrado"), QStringLiteral("Pendiente Cobro"));
    AnadirRecibos(v[Cabecera(kFacturas)]);
    // Purchase kinds get paid and pending amounts through the same rules as sales, under their own
    // field names, but no cost or profit.
    for (const tipos::TipoDocumento& t : tiposDocumento)
        if (t.lado == tipos::Lado::Compras && t.movimientos)
            AnadirCobrado(v[t.cabecera], t.nombre, QStringLiteral("Total Pagado"), QStringLiteral("Pendiente Pago"));
}

}  // namespace campos
