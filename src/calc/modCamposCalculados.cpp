/*
 * Finds the rule for a table and field name in a registry built once, and runs it to give the
 * field's text for one key or for many. Rules hold a form for one key and may hold a second that
 * groups a whole table in one query and then hands each key its share. The rule builders describe
 * the rows of an owner with a Pertenencia, whose queries feed the summing functions, and the sums
 * end as formatted text. Combined fields come back through the same lookup, so they add up the
 * texts of their terms.
 */
#include "calc/modCamposCalculados.h"

#include "calc/CamposCalculados.h"
#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "core/Catalogo.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Definiciones.h"

#include <QDate>
#include <optional>

namespace campos {

// Registering a field again replaces its rule but keeps its first place in orden, so the listing
// never shows a name twice. The check has to come before the insert, which would make every field
// look known.
void Vocabulario::Anadir(const QString& campo, Regla regla) {
    if (!reglas.contains(campo)) orden << campo;
    reglas.insert(campo, std::move(regla));
}

namespace {

// Built on the first lookup and constant afterwards. The registration functions may only store
// rules: evaluating a field there would call back into this function while its static is still
// being initialised, which C++ leaves undefined.
const Vocabularios& Todos() {
    static const Vocabularios v = [] {
        Vocabularios t;
        RegistrarCamposDocumentos(t);
        RegistrarCamposArticulos(t);
        RegistrarCamposFamilias(t);
        RegistrarCamposClientes(t);
        RegistrarCamposProveedores(t);
        RegistrarCamposRepresentantes(t);
        RegistrarCamposZonas(t);
        RegistrarCamposObras(t);
        RegistrarCamposEmpleados(t);
        RegistrarCamposTiposTrabajos(t);
        RegistrarCamposCajas(t);
        return t;
    }();
    return v;
}

// Returns null when either the table or the field is unknown. The pointer leads into the constant
// registry, so it stays valid for the rest of the run.
const Regla* Buscar(const QString& tabla, const QString& campo) {
    const Vocabularios& v = Todos();
    auto t = v.constFind(tabla);
    if (t == v.constEnd()) return nullptr;
    auto r = t->reglas.constFind(campo);
    return r == t->reglas.constEnd() ? nullptr : &r.value();
}

}  // namespace

// --- formats ----------------------------------------------------------------------

QString Importe(const exacto::Decimal& v) {
    // Rounded on the exact value, so the text never rounds a binary neighbour.
    return FormatearValor(db::Valor(RedondeoMoneda(v, gMonedaPrincipal).ADoble()), gMonedaPrincipal);
}
QString Cantidad(double v) { return FormatearValor(db::Valor(v), 3); }
QString Cuenta(double v) { return FormatearValor(db::Valor(v)); }
QString Fecha(const db::Valor& v) { return v.EsNuloOVacio() ? QString() : FormatearValor(db::Valor(v.Fecha())); }

// Brings keys held as numbers and keys held as text to one numeric type, so that a bound key
// compares as a number and the grouped forms look it up under the same text as the query's rows.
db::Valor ClaveNumerica(const db::Valor& clave) {
    if (clave.EsNumero()) return db::Valor::Largo(clave.Entero());
    return db::Valor::Largo(ALargo(clave.Texto()));
}

db::Valor ClaveTexto(const db::Valor& clave) { return db::Valor(clave.Texto()); }

// Text under which a group is stored and later found. Query rows and caller keys must both pass
// through here, or the hash lookups would miss; a number 12 becomes "12" on both sides. Null and
// empty values share the empty key.
QString ClaveGrupo(const db::Valor& v) {
    if (v.EsNuloOVacio()) return QString();
    if (v.EsNumero()) return QString::number(v.Entero());
    return v.Texto();
}

std::vector<db::Valor> ClavesNumericas(const std::vector<db::Valor>& claves) {
    std::vector<db::Valor> r;
    r.reserve(claves.size());
    for (const db::Valor& c : claves) r.push_back(ClaveNumerica(c));
    return r;
}

// --- recurring computations ---------------------------------------------------------

namespace {

// A term of a combined field with its sign.
exacto::Decimal Firmado(int signo, const exacto::Decimal& termino) { return exacto::Decimal::DeEntero(signo) * termino; }

}  // namespace

// Expects the amount in column 0 and its currency in column 1. Each row goes through its text in
// the main currency before being added, so the total is the sum of the row amounts as text, not a
// conversion of one raw sum.
exacto::Decimal SumarImportesRegistros(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql);
    exacto::Decimal suma;
    while (q.Paso()) suma += ImporteDeTexto(ImporteFilaMonedaPrincipal(q.Columna(0), q.Columna(1)));
    return suma;
}

exacto::Decimal SumarImportesPartes(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql);
    exacto::Decimal suma;
    while (q.Paso()) suma += ImporteDeTexto(ImporteParteFilaMonedaPrincipal(q.Columna(0), q.Columna(1), q.Columna(2)));
    return suma;
}

// Reads only the first column of the first row, so the query must do the aggregating itself. No
// row counts as 0.
double SumarColumna(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql);
    return q.Paso() ? q.Doble(0) : 0;
}

exacto::Decimal SumarColumnaImporte(const Fuente& f) { return exacto::Decimal::DeDoble(SumarColumna(f)); }

// Each source contributes its first row only, so its query must already yield its own extreme
// date. An empty texto means that nothing has been accepted yet, and the strict comparison lets
// the earlier source win a tie. With 1 March from one source and 10 May from the next, ultima
// picks 10 May, otherwise 1 March stays.
QString FechaExtrema(const std::vector<Fuente>& fuentes, bool ultima) {
    QDate candidata;
    QString texto;
    for (const Fuente& f : fuentes) {
        db::Consulta q(BaseDatosCompartida(), f.sql);
        if (!q.Paso() || q.EsNulo(0)) continue;
        const db::Valor v = q.Columna(0);
        const QDate d = v.Fecha();
        if (texto.isEmpty() || (ultima ? d > candidata : d < candidata)) {
            candidata = d;
            texto = Fecha(v);
        }
    }
    return texto;
}

double Termino(const QString& tabla, const db::Valor& clave, const QString& campo) {
    return ADoble(ValorCampoCalculado(tabla, clave, campo));
}

// Parses the field's displayed text back into an exact amount, so whatever adds up terms works
// with the same rounded figures that a user sees.
exacto::Decimal TerminoImporte(const QString& tabla, const db::Valor& clave, const QString& campo) {
    return ImporteDeTexto(ValorCampoCalculado(tabla, clave, campo));
}

// --- grouped forms ----------------------------------------------------------------------

ImportesPorGrupo SumarImportesRegistrosPorGrupo(const Fuente& f) {
    // Column 0 must be the group, followed by the amount and the currency. A group starts at zero
    // on its first row, and its rows need not be adjacent. A group without rows gets no entry at
    // all.
    db::Consulta q(BaseDatosCompartida(), f.sql);
    ImportesPorGrupo g;
    while (q.Paso()) g[ClaveGrupo(q.Columna(0))] += ImporteDeTexto(ImporteFilaMonedaPrincipal(q.Columna(1), q.Columna(2)));
    return g;
}

ImportesPorGrupo SumarImportesPartesPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql);
    ImportesPorGrupo g;
    while (q.Paso())
        g[ClaveGrupo(q.Columna(0))] += ImporteDeTexto(ImporteParteFilaMonedaPrincipal(q.Columna(1), q.Columna(2), q.Columna(3)));
    return g;
}

PorGrupo SumarColumnaPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql);
    PorGrupo g;
    while (q.Paso()) g[ClaveGrupo(q.Columna(0))] += q.Doble(1);
    return g;
}

}  // namespace campos

QString ValorCampoCalculado(const QString& tabla, const db::Valor& clave, const QString& campo) {
    const campos::Regla* r = campos::Buscar(tabla, campo);
    return r ? r->uno(clave) : QString();
}

// Gives one text per key, in the order of claves, which callers rely on when they pair results by
// position. An unknown field gives as many empty texts as there are keys; a rule without a grouped
// form is run key by key.
std::vector<QString> ValoresCampoCalculado(const QString& tabla, const std::vector<db::Valor>& claves,
                                           const QString& campo) {
    const campos::Regla* r = campos::Buscar(tabla, campo);
    if (!r) return std::vector<QString>(claves.size());
    if (r->muchos) return r->muchos(claves);
    std::vector<QString> v;
    v.reserve(claves.size());
    for (const db::Valor& c : claves) v.push_back(r->uno(c));
    return v;
}

bool EsCampoCalculado(const QString& tabla, const QString& campo) { return campos::Buscar(tabla, campo) != nullptr; }

// An unknown table gives an empty list, since value() falls back to a default vocabulary.
QStringList CamposCalculados(const QString& tabla) { return campos::Todos().value(tabla).orden; }

namespace campos {

namespace {

// One document's amount sum (lines whose header is missing have no currency
// to convert from): a document of the other currency counts as its amount
// converted and rounded as the main currency shows it, before it is added to
// the other documents'.
exacto::Decimal ImporteLineas(const db::Consulta& q, int moneda, int importe) {
    const exacto::Decimal suma = exacto::Decimal::DeDoble(q.Doble(importe));
    if (q.EsNulo(moneda)) return suma;
    const int de = static_cast<int>(q.Entero(moneda));
    const std::optional<exacto::Decimal> v = AMonedaPrincipal(suma, de);
    // A sum that cannot be converted adds nothing, so it never enters the total in a foreign
    // currency.
    if (!v) return {};
    // A document already in the main currency keeps all its digits here; only a converted one is
    // rounded before it is added.
    return de == gMonedaPrincipal ? *v : RedondeoMoneda(*v, gMonedaPrincipal);
}

}  // namespace

// Quantity first, then the amount net of the percentage discount: 3 units at 10 with a discount of
// 20 give 3 * 10 * (1 - 0.2) = 24. SumarLineas expects these two columns after the currency, and
// SumarLineasPorGrupo after the group and the currency, so their order must not change.
db::SentenciaSql SumasLineas() {
    return "SUM(SIMPLE(M.\"Cantidad\")), "
           "SUM(SIMPLE(M.\"Cantidad\") * SIMPLE(M.\"Precio\") * (1 - SIMPLE(M.\"Descuento\") / 100.0))";
}

SumaLineas SumarLineas(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql);
    SumaLineas s;
    while (q.Paso()) {
        s.cantidad += q.Doble(1);
        s.importe += ImporteLineas(q, 0, 2);
    }
    return s;
}

QHash<QString, SumaLineas> SumarLineasPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql);
    QHash<QString, SumaLineas> g;
    while (q.Paso()) {
        SumaLineas& s = g[ClaveGrupo(q.Columna(0))];
        s.cantidad += q.Doble(2);
        s.importe += ImporteLineas(q, 1, 3);
    }
    return g;
}

// Unlike FechaExtrema, this reads all the rows of each source, and a group may turn up several
// times in one source or in several. Both hashes are updated together, so candidata always holds
// the date behind the text in texto. Rows with a null date are skipped, and a group that has no
// other rows is absent from the result.
QHash<QString, QString> FechaExtremaPorGrupo(const std::vector<Fuente>& fuentes, bool ultima) {
    QHash<QString, QDate> candidata;
    QHash<QString, QString> texto;
    for (const Fuente& f : fuentes) {
        db::Consulta q(BaseDatosCompartida(), f.sql);
        while (q.Paso()) {
            if (q.EsNulo(1)) continue;
            const QString k = ClaveGrupo(q.Columna(0));
            const db::Valor v = q.Columna(1);
            const QDate d = v.Fecha();
            auto it = texto.find(k);
            if (it == texto.end() || (ultima ? d > candidata.value(k) : d < candidata.value(k))) {
                candidata.insert(k, d);
                texto.insert(k, Fecha(v));
            }
        }
    }
    return texto;
}

}  // namespace campos

// --- stored documents and rows that belong to a record ---------------------------------------

namespace campos {

namespace {

// The rows of one key (bound), or of every owner.
db::SentenciaSql Condiciones(const Pertenencia& p, const std::optional<db::Valor>& clave) {
    // A row owned by nobody is never any key's, in either form.
    const db::SentenciaSql propia = clave ? db::SentenciaSql(" WHERE %1 = %2", {p.columna, db::SentenciaSql::Parametro(*clave)})
                                          : db::SentenciaSql(" WHERE %1 IS NOT NULL", {p.columna});
    // The extra condition is appended in both forms, so the single and the grouped queries select
    // from the same rows.
    return propia + db::SentenciaSql::Ademas(p.ademas);
}

// The figure as its text shows it: in the main currency at its decimals (0 when there is none).
exacto::Decimal Leida(const TotalesDocumento& t, Figura f) {
    const auto v = AMonedaPrincipal(f == Figura::Total ? t.total : t.comision, t.moneda);
    return v ? RedondeoMoneda(*v, gMonedaPrincipal) : exacto::Decimal();
}

exacto::Decimal FiguraDe(std::int32_t numero, const QString& tipo, Figura f) {
    return ImporteDeTexto(f == Figura::Total ? TotalDocumento(numero, tipo, QString(), QStringLiteral("Total"))
                                    : TotalDocumentoMonedaPrincipal(numero, tipo, QString()));
}

// The first row of each group of a Primeras query: the columns after the group.
QHash<QString, std::vector<db::Valor>> FilasPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql);
    QHash<QString, std::vector<db::Valor>> g;
    const int n = q.Columnas() - 1;  // the last column is the row number
    while (q.Paso()) {
        std::vector<db::Valor> fila;
        // Skips the group in column 0 and the row number at the end, so the row starts with the
        // requested columns just as in the single form. With two requested columns the query has
        // four, n is 3, and columns 1 and 2 are kept.
        for (int i = 1; i < n; ++i) fila.push_back(q.Columna(i));
        g.insert(ClaveGrupo(q.Columna(0)), std::move(fila));
    }
    return g;
}

}  // namespace

std::vector<std::pair<std::int32_t, exacto::Decimal>> FigurasDocumentos(const QString& tipoDocumento, Figura figura,
                                                                        const db::Condicion& condicion) {
    std::vector<std::pair<std::int32_t, exacto::Decimal>> r;
    CalcularTotalesDocumentos(tipoDocumento, QString(), condicion,
                              [&](std::int32_t n, const TotalesDocumento& t) { r.emplace_back(n, Leida(t, figura)); });
    return r;
}

// The query must give the group in column 0 and the document number in column 1. It is read into a
// map first, and the totalling pass then looks each document up and ignores those that belong to
// no group. A number can hold only one group: if it came up twice, the later row would win.
ImportesPorGrupo SumarFigurasDocumentosPorGrupo(const QString& tipoDocumento, Figura figura, const Fuente& f) {
    QHash<std::int32_t, QString> grupoDe;
    {
        db::Consulta q(BaseDatosCompartida(), f.sql);
        while (q.Paso()) grupoDe.insert(static_cast<std::int32_t>(q.Entero(1)), ClaveGrupo(q.Columna(0)));
    }
    ImportesPorGrupo g;
    // With no owned documents the costly pass over the whole kind is avoided.
    if (grupoDe.isEmpty()) return g;
    // One pass over every document of the kind beats one totalling per document.
    CalcularTotalesDocumentos(tipoDocumento, QString(), {}, [&](std::int32_t numero, const TotalesDocumento& t) {
        auto it = grupoDe.constFind(numero);
        if (it != grupoDe.constEnd()) g[it.value()] += Leida(t, figura);
    });
    return g;
}

// The key is made numeric before it is bound. The tail follows the conditions directly, so it must
// bring its own leading space, as " ORDER BY ..." does.
Fuente Pertenencia::De(const db::SentenciaSql& columnas, const db::Valor& valor, const db::SentenciaSql& cola) const {
    return {db::SentenciaSql("SELECT %1 FROM %2%3%4", {columnas, desde, Condiciones(*this, ClaveNumerica(valor)), cola})};
}

// Puts the owner column ahead of the requested ones, which is where the grouped readers look for
// the group.
Fuente Pertenencia::Todas(const db::SentenciaSql& columnas, const db::SentenciaSql& cola) const {
    return {db::SentenciaSql("SELECT %1, %2 FROM %3%4%5", {columna, columnas, desde, Condiciones(*this, std::nullopt), cola})};
}

// Numbers the rows of each owner in the given order and keeps number 1, the grouped counterpart of
// ORDER BY with LIMIT 1. An owner with five rows therefore gives one row. The row number comes out
// as the last column, which FilasPorGrupo leaves out.
Fuente Pertenencia::Primeras(const db::SentenciaSql& columnas, const db::SentenciaSql& orden) const {
    return {
        db::SentenciaSql("SELECT * FROM (SELECT %1, %2, ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY %3) AS \"Orden_\" "
                         "FROM %4%5) WHERE \"Orden_\" = 1",
                         {columna, columnas, orden, desde, Condiciones(*this, std::nullopt)})};
}

// The key follows the date so that rows of the same day still have a fixed order; without it the
// single and the grouped form could choose different rows.
db::SentenciaSql Pertenencia::Extremo(bool ultima) const {
    return ultima ? db::SentenciaSql("%1 DESC, %2 DESC", {fecha, clave}) : db::SentenciaSql("%1 ASC, %2 DESC", {fecha, clave});
}

Pertenencia Movimientos(const QString& tabla, const db::SentenciaSql& columna) {
    // The table's own key orders the sums; only tables with a state hold unpaid rows.
    const db::DefinicionTabla* t = catalogo::Tabla(tabla);
    Pertenencia p{db::SentenciaSql("%1 AS M", {db::Identificador::De(tabla)}), columna,
                  t && t->Campo(QStringLiteral("Estado")) ? db::Condicion("M.\"Estado\" = 'Pagado'") : db::Condicion()};
    // The leading field of the first index serves as the row key. A table absent from the
    // catalogue, or without indexes, leaves clave as it was constructed.
    if (t && !t->indices.empty()) p.clave = db::SentenciaSql("M.%1", {db::Identificador::De(t->indices.front().campos.front().nombre)});
    return p;
}

Pertenencia PartesDe(const db::SentenciaSql& columna) {
    Pertenencia p{"\"Partes de Trabajo\" AS M", columna, {}};
    p.clave = "M.\"Numero Parte\"";
    return p;
}

Pertenencia Cabeceras(const QString& tipo, const db::SentenciaSql& columna) {
    return {db::SentenciaSql("%1 AS M", {db::Identificador::De(tipos::CabeceraDe(tipo))}), columna, {}};
}

// Built on the first call and shared by reference afterwards. Invoices and delivery notes are
// grouped together for sales and for purchases, while the two kinds of notes stand alone.
const DocumentosDeExistencias& TiposDeExistencias() {
    using tipos::Documento;
    using tipos::Nombre;
    static const DocumentosDeExistencias d{{Nombre(Documento::FacturasVenta), Nombre(Documento::AlbaranesVenta)},
                                           {Nombre(Documento::FacturasCompra), Nombre(Documento::AlbaranesCompra)},
                                           {Nombre(Documento::NotasVenta)},
                                           {Nombre(Documento::NotasCompra)}};
    return d;
}

// The rule keeps its own copy of p, because it lives in the registry long after the caller's
// object is gone. COUNT(*) without grouping returns a row even when nothing matches, so a single
// key with no rows shows 0; in the grouped query such an owner simply has no group.
Regla ReglaContar(const Pertenencia& p) {
    return {[p](const db::Valor& c) { return Cuenta(SumarColumna(p.De("COUNT(*)", c))); },
            [p](const std::vector<db::Valor>& claves) {
                return SegunClaves(ClavesNumericas(claves),
                                   SumarColumnaPorGrupo(p.Todas("COUNT(*)", db::SentenciaSql(" GROUP BY %1", {p.columna}))), Cuenta);
            }};
}

Regla ReglaImportesRegistros(const Pertenencia& p) {
    // Rows in key order either way, so both forms add in the same order.
    const db::SentenciaSql columnas = "M.\"Importe\", M.\"Moneda\"";
    const db::SentenciaSql orden(" ORDER BY %1", {p.clave});
    return {[p, columnas, orden](const db::Valor& c) { return Importe(SumarImportesRegistros(p.De(columnas, c, orden))); },
            [p, columnas, orden](const std::vector<db::Valor>& claves) {
                return SegunClaves(ClavesNumericas(claves), SumarImportesRegistrosPorGrupo(p.Todas(columnas, orden)), Importe);
            }};
}

// The columns must stay in the order price, hours, currency, which is how both summing functions
// pass them on.
Regla ReglaImportesPartes(const Pertenencia& p) {
    const db::SentenciaSql columnas = "M.\"Precio\", M.\"Horas\", M.\"Moneda\"";
    return {[p, columnas](const db::Valor& c) { return Importe(SumarImportesPartes(p.De(columnas, c))); },
            [p, columnas](const std::vector<db::Valor>& claves) {
                return SegunClaves(ClavesNumericas(claves), SumarImportesPartesPorGrupo(p.Todas(columnas)), Importe);
            }};
}

// For one key, the owner's query becomes a subquery inside the condition on "Numero", so only
// those documents are totalled. For many keys, the number-to-owner map is read first and the whole
// kind is totalled once.
Regla ReglaFigurasDocumentos(const QString& tipoDocumento, Figura figura, const Pertenencia& p) {
    return {[tipoDocumento, figura, p](const db::Valor& c) {
                // One totalling pass over the key's documents: two queries however many there are.
                const Fuente f = p.De(p.clave, c);
                exacto::Decimal suma;
                for (const auto& [n, v] :
                     FigurasDocumentos(tipoDocumento, figura, db::Condicion::Compuesta(db::SentenciaSql("\"Numero\" IN (%1)", {f.sql}))))
                    suma += v;
                return Importe(suma);
            },
            [tipoDocumento, figura, p](const std::vector<db::Valor>& claves) {
                return SegunClaves(ClavesNumericas(claves),
                                   SumarFigurasDocumentosPorGrupo(tipoDocumento, figura, p.Todas(p.clave)), Importe);
            }};
}

// Hands the first row in the given order to valor, which sees the same columns at the same
// positions in both forms. An owner without rows gives empty text and valor is not called, so
// valor may index the row freely. The callable is stored in the rule, so it must not refer to the
// caller's locals.
Regla ReglaPrimeraFila(const Pertenencia& p, const db::SentenciaSql& columnas, const db::SentenciaSql& orden,
                       std::function<QString(const std::vector<db::Valor>& fila)> valor) {
    return {[p, columnas, orden, valor](const db::Valor& c) {
                const Fuente f = p.De(columnas, c, db::SentenciaSql(" ORDER BY %1 LIMIT 1", {orden}));
                db::Consulta q(BaseDatosCompartida(), f.sql);
                if (!q.Paso()) return QString();
                std::vector<db::Valor> fila;
                for (int i = 0; i < q.Columnas(); ++i) fila.push_back(q.Columna(i));
                return valor(fila);
            },
            [p, columnas, orden, valor](const std::vector<db::Valor>& claves) {
                const auto g = FilasPorGrupo(p.Primeras(columnas, orden));
                std::vector<QString> r;
                r.reserve(claves.size());
                for (const db::Valor& c : claves) {
                    auto it = g.constFind(ClaveGrupo(ClaveNumerica(c)));
                    r.push_back(it == g.constEnd() ? QString() : valor(it.value()));
                }
                return r;
            }};
}

Regla ReglaFechaExtrema(const Pertenencia& p, bool ultima) {
    return ReglaPrimeraFila(p, p.fecha, p.Extremo(ultima), [](const std::vector<db::Valor>& f) { return Fecha(f[0]); });
}

// For one key, picks the document with LIMIT 1 and reads its figure alone. For many keys, Primeras
// picks one document per owner, numeroDe remembers which, and the figures come from a single pass.
Regla ReglaDocumentoExtremo(const QString& tipoDocumento, Figura figura, const Pertenencia& p, bool ultima) {
    const db::SentenciaSql orden = p.Extremo(ultima);
    return {[tipoDocumento, figura, p, orden](const db::Valor& c) {
                const Fuente f = p.De(p.clave, c, db::SentenciaSql(" ORDER BY %1 LIMIT 1", {orden}));
                db::Consulta q(BaseDatosCompartida(), f.sql);
                if (!q.Paso()) return QString();
                return Importe(FiguraDe(static_cast<std::int32_t>(q.Entero(0)), tipoDocumento, figura));
            },
            [tipoDocumento, figura, p, orden](const std::vector<db::Valor>& claves) {
                // The alias gives the key column a fixed name, which the condition below needs to
                // select it from the wrapped query.
                const Fuente elegidas = p.Primeras(db::SentenciaSql("%1 AS \"Elegido_\"", {p.clave}), orden);
                QHash<QString, std::int32_t> numeroDe;
                {
                    db::Consulta q(BaseDatosCompartida(), elegidas.sql);
                    while (q.Paso()) numeroDe.insert(ClaveGrupo(q.Columna(0)), static_cast<std::int32_t>(q.Entero(1)));
                }
                // Only the chosen documents are totalled, in one pass.
                QHash<std::int32_t, exacto::Decimal> figuras;
                if (!numeroDe.isEmpty())
                    for (const auto& [n, v] : FigurasDocumentos(
                             tipoDocumento, figura,
                             db::Condicion::Compuesta(db::SentenciaSql("\"Numero\" IN (SELECT \"Elegido_\" FROM (%1))", {elegidas.sql}))))
                        figuras.insert(n, v);
                std::vector<QString> r;
                r.reserve(claves.size());
                for (const db::Valor& c : claves) {
                    auto it = numeroDe.constFind(ClaveGrupo(ClaveNumerica(c)));
                    // An owner without documents gets empty text, whereas a chosen document for
                    // which the pass gave no figure falls back to a zero amount.
                    r.push_back(it == numeroDe.constEnd() ? QString() : Importe(figuras.value(it.value())));
                }
                return r;
            }};
}

// Evaluates its terms through the public lookup, so a term may itself be a combined field. The
// terms must never lead back to the field being defined, since the evaluation would then recurse
// without end.
Regla ReglaCombinada(const QString& tabla, std::vector<std::pair<int, QString>> terminos) {
    return {[tabla, terminos](const db::Valor& c) {
                exacto::Decimal v;
                for (const auto& [signo, campo] : terminos) v += Firmado(signo, TerminoImporte(tabla, c, campo));
                return Importe(v);
            },
            [tabla, terminos](const std::vector<db::Valor>& claves) {
                // Each term computed for all keys at once.
                std::vector<exacto::Decimal> v(claves.size());
                for (const auto& [signo, campo] : terminos) {
                    // Relies on one text per key in key order, because the loop below adds t[i] to
                    // the running sum of claves[i]. Terms of 100 and 30 with signs 1 and -1 leave
                    // v[i] at 100 and then at 70.
                    const std::vector<QString> t = ValoresCampoCalculado(tabla, claves, campo);
                    for (std::size_t i = 0; i < claves.size(); ++i) v[i] += Firmado(signo, ImporteDeTexto(t[i]));
                }
                std::vector<QString> r;
                r.reserve(claves.size());
                for (const exacto::Decimal& x : v) r.push_back(Importe(x));
                return r;
            }};
}

// Both fields are built on the same rows, so the count tells how many records make up the total.
// The "Importe Total " prefix is part of the names that combined fields refer to, and changing it
// here would break their lookup.
void AnadirMovimiento(Vocabulario& voc, const QString& nombre, const QString& tabla, const db::SentenciaSql& columna) {
    const Pertenencia filas = Movimientos(tabla, columna);
    voc.Anadir(QStringLiteral("Nº Total ") + nombre, ReglaContar(filas));
    voc.Anadir(QStringLiteral("Importe Total ") + nombre, ReglaImportesRegistros(filas));
}

void AnadirPartesExtremos(Vocabulario& voc, const Pertenencia& partes) {
    // One column list serves both fields: the date reads position 0 and the amount positions 1 to
    // 3. Reordering it means changing both lambdas.
    const db::SentenciaSql columnas = "M.\"Fecha\", M.\"Precio\", M.\"Horas\", M.\"Moneda\"";
    const auto fecha = [](const std::vector<db::Valor>& f) { return Fecha(f[0]); };
    const auto importe = [](const std::vector<db::Valor>& f) {
        return Importe(ImporteDeTexto(ImporteParteFilaMonedaPrincipal(f[1], f[2], f[3])));
    };
    // Registers four fields, first the date and amount of the last part, then those of the first.
    // Date and amount share one order, so they describe the same row.
    for (const auto& [extremo, ultima] : {std::pair{QStringLiteral("Ultimo"), true}, std::pair{QStringLiteral("Primer"), false}}) {
        const db::SentenciaSql orden = partes.Extremo(ultima);
        voc.Anadir(QStringLiteral("Fecha %1 P. Trabajo").arg(extremo), ReglaPrimeraFila(partes, columnas, orden, fecha));
        voc.Anadir(QStringLiteral("Importe %1 P. Trabajo").arg(extremo), ReglaPrimeraFila(partes, columnas, orden, importe));
    }
}

}  // namespace campos

// Takes the percentage discount off in exact arithmetic and only then narrows the result to single
// precision: 80 with a discount of 25 gives 80 - 20 = 60. If no conversion is available, the net
// price is returned in its own currency.
double PrecioNetoCompra(const exacto::Decimal& precio, double descuento, int moneda) {
    const double neto = db::ComoSingle((precio - precio.Porcentaje(exacto::Decimal::DeDoble(descuento))).ADoble());
    const auto convertido = AMonedaPrincipal(neto, moneda);
    // A price converted from the other currency is rounded as the calculated
    // fields show it; one in the main currency keeps every digit it has.
    if (!convertido || moneda == gMonedaPrincipal) return neto;
    // Rounds after converting, to the decimals of the main currency, and narrows again so that
    // every path returns a single precision value.
    return db::ComoSingle(Redondear(*convertido, DecimalesDeCodigo(gMonedaPrincipal)));
}
