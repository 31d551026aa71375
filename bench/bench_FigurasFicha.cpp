// The statistics and the monthly figures of one family, and of one article,
// of a company with 50,000 documents (sales invoices and delivery notes,
// purchase invoices and delivery notes, 2 to 4 lines each, 8 families, 240
// articles, 20 works, dates over three and a half years), against a
// hand-written set-based raw SQLite pass that computes the same figures, in
// the same run.

#include "Comun.h"
#include "calc/modImportes.h"
#include "core/Catalogo.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "calc/modFigurasFicha.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Times the figures of one family and of one article against SQL written by hand, after showing
// whether both give the same texts. Generar fills the company, then main runs each calculation
// once both ways, formats the raw numbers as the tables show them, strips the captions and prints
// how many rows differ. The benchmarks follow: Medir runs both ways in turn within an iteration,
// and the benchmarks ending in _SQLite time the raw pass alone for the ratios printed at the end.
// Both ways depend on the same constants: the works, the end date, and the codes of the family and
// the article.
constexpr int kFamilias = 8;
constexpr int kArticulos = 240;
constexpr int kObras = 20;
// Offsets go up to 1279 days, that is 3 July 2026, so some documents are dated after kHoy and the
// monthly figures have to leave them out.
constexpr int kDias = 1280;
const QDate kInicio(2023, 1, 1);
const QDate kHoy(2026, 6, 30);

struct Clase {
    const char* tipo;
    int cuantos;
    bool venta;
};
// The order matters: AcumuladosCrudos takes the first entry as the sales that open the monthly
// table, and on equal dates EstadisticasCrudas keeps the price of the earlier kind.
constexpr Clase kClases[] = {
    {"Facturas de Venta", 20000, true},
    {"Albaranes de Venta", 15000, true},
    {"Facturas de Compra", 8000, false},
    {"Albaranes de Compra", 7000, false},
};

// The code given here has to agree with kFamilia1 and with the codigo set in Estadisticas and
// Acumulados, or the two ways would total different families.
VinculoFicha Familia1() {
    return {QStringLiteral("Familias"), QStringLiteral("Familia"), QStringLiteral("Familias"), QStringLiteral("de la "),
            QStringLiteral("familia "), [] { return QStringLiteral("1"); }, [] { return QStringLiteral("Maderas"); }};
}

QStringList Obras() {
    QStringList r;
    for (int o = 1; o <= kObras; ++o) r << QStringLiteral("%1 - Obra %1").arg(o);
    return r;
}

// --- the raw pass ------------------------------------------------------------------

const std::string kDesde =
    " AS M JOIN \"Articulos\" AS A ON A.\"Referencia\" = M.\"Articulo\" JOIN \"Familias\" AS F ON F.\"Codigo\" = A.\"Familia\" "
    "LEFT JOIN \"Cabecera ";
const std::string kSumas = "SUM(M.\"Cantidad\"), SUM(M.\"Cantidad\" * M.\"Precio\" * (1 - M.\"Descuento\" / 100.0))";

// The lines of the family 1, or of one article.
const std::string kFamilia1 = "F.\"Codigo\" = 1";
// Generar puts this article in family 2, so the article's benchmark reads other lines than the
// family's.
const std::string kArticulo1 = "A.\"Referencia\" = 'ART0001'";

// Closes the table name that kDesde leaves open after "Cabecera ". Articles and families are inner
// joins, so a line without either is dropped, while the left join keeps a line whose header is
// missing, with a null date. The aliases M, A, F and C are what kSumas and the conditions refer
// to.
std::string Lineas(const Clase& c, const std::string& condicion) {
    const std::string t(c.tipo);
    return "FROM \"Lineas " + t + "\"" + kDesde + t + "\" AS C ON C.\"Numero\" = M.\"Numero\" WHERE " + condicion;
}

struct Crudo : LecturaCruda {
    // Runs a statement with its text parameters, handing each row to fila.
    template <class F>
    void Filas(const std::string& sql, F&& fila, const std::vector<std::string>& parametros = {}) {
        // If the statement fails to prepare, st stays null and no row reaches fila. The text
        // pointers a row gives last only until the next step, so the callbacks copy what they
        // keep.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        for (std::size_t i = 0; i < parametros.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i) + 1, parametros[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) fila(st);
        sqlite3_finalize(st);
    }
};

// Quantities are rounded after SQL has summed them, while amounts stay unrounded until they are
// formatted. Generated quantities are multiples of 0.125, so with fewer than three decimals the
// point at which they are rounded can change a total.
double Cantidad(double x) { return Redondear(x, gDecimalesCantidades); }

struct Celdas {
    // Index 0 is sales and 1 purchases. The dates below are ISO text, empty while there is no line
    // of that side.
    std::array<double, 2> cantidad{}, importe{};
    std::string venta, compra;
    double precioVenta = 0, precioCompra = 0;  // of a line of the latest date
};

// Per kind one statement grouped by the work; the cells of "[Todos]" and
// each work; a later kind's line replaces the last price only with a later date.
std::vector<Celdas> EstadisticasCrudas(Crudo& c, const std::string& condicion) {
    std::vector<Celdas> r(kObras + 1);
    for (const Clase& k : kClases) {
        const int g = k.venta ? 0 : 1;
        double cantidad = 0, importe = 0, precio = 0;
        std::string fecha;
        // ISO dates sort as text in calendar order and the empty string sorts before them all, so
        // the first date found is taken. The strict comparison leaves the price alone when a later
        // kind has the same date.
        const auto posterior = [&k](Celdas& x, const std::string& d, double p) {
            std::string& u = k.venta ? x.venta : x.compra;
            if (d > u) {
                u = d;
                (k.venta ? x.precioVenta : x.precioCompra) = p;
            }
        };
        // A sale carries its work on the header and a purchase on each line, as Generar writes
        // them. M."Precio" is outside any aggregate: beside a single MAX, SQLite takes such a
        // column from the row that holds the maximum, so it is the price of the latest date. A
        // second MIN or MAX in this statement would break that.
        c.Filas("SELECT " + std::string(k.venta ? "C" : "M") + ".\"Obra\", " + kSumas + ", MAX(C.\"Fecha\"), M.\"Precio\" " +
                    Lineas(k, condicion) + " GROUP BY 1",
                [&](sqlite3_stmt* st) {
                    const double q = sqlite3_column_double(st, 1), a = sqlite3_column_double(st, 2), p = sqlite3_column_double(st, 4);
                    const char* f = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
                    const std::string d = f ? f : "";
                    cantidad += q;
                    importe += a;
                    if (d > fecha) {
                        fecha = d;
                        precio = p;
                    }
                    const int obra = sqlite3_column_int(st, 0);
                    if (sqlite3_column_type(st, 0) == SQLITE_NULL || obra < 1 || obra > kObras) return;
                    Celdas& x = r[static_cast<std::size_t>(obra)];
                    x.cantidad[g] += Cantidad(q);
                    x.importe[g] += a;
                    posterior(x, d, p);
                });
        Celdas& t = r[0];
        // The total is rounded once from the unrounded sum of the kind; adding up the rounded
        // works could give another figure.
        t.cantidad[g] += Cantidad(cantidad);
        t.importe[g] += importe;
        posterior(t, fecha, precio);
    }
    return r;
}

// The first sale's month, then per kind one statement grouped by month.
std::vector<std::array<double, 4>> AcumuladosCrudos(Crudo& c, const std::string& condicion) {
    std::string primera;
    // Only sales invoices decide the first month. With no sales MIN still returns one row, holding
    // null, so primera stays empty and the table starts in the month of kHoy.
    c.Filas("SELECT MIN(C.\"Fecha\") " + Lineas(kClases[0], condicion), [&](sqlite3_stmt* st) {
        if (const char* f = reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) primera = f;
    });
    QDate inicio = kHoy;
    const QDate d = QDate::fromString(QString::fromStdString(primera).left(10), Qt::ISODate);
    if (d.isValid() && d < inicio) inicio = d;
    // Months are counted from year 0 so that a subtraction gives their distance. From January
    // 2023, primero is 24276 and meses is 24318 - 24276 = 42, counting both January 2023 and June
    // 2026.
    const int primero = inicio.year() * 12 + inicio.month() - 1;
    const int meses = kHoy.year() * 12 + kHoy.month() - primero;
    // One row per month and a last one for the totals; the columns are quantity and amount of
    // sales, then of purchases.
    std::vector<std::array<double, 4>> r(static_cast<std::size_t>(meses) + 1);
    // Whole months, from the first day of the opening one to the last day of the closing one. This
    // range keeps the index below valid: an earlier purchase would give a negative one, and with
    // 42 months a document of 1 July 2026 would give 42, the totals row. It also drops null dates,
    // so the month text read in the callback is never null.
    const std::vector<std::string> rango{QDate(inicio.year(), inicio.month(), 1).toString(Qt::ISODate).toStdString(),
                                         QDate(kHoy.year(), kHoy.month(), kHoy.daysInMonth()).toString(Qt::ISODate).toStdString()};
    for (const Clase& k : kClases) {
        const std::size_t g = k.venta ? 0 : 2;
        c.Filas("SELECT substr(C.\"Fecha\", 1, 7), " + kSumas + " " + Lineas(k, condicion) + " AND C.\"Fecha\" BETWEEN ?1 AND ?2 GROUP BY 1",
                [&](sqlite3_stmt* st) {
            const std::string m = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // With primero at 24276, "2024-03" gives 24288 + 3 - 1 - 24276 = 14, the fifteenth
            // row.
            const int i = std::stoi(m.substr(0, 4)) * 12 + std::stoi(m.substr(5, 2)) - 1 - primero;
            const double q = Cantidad(sqlite3_column_double(st, 1)), a = sqlite3_column_double(st, 2);
            r[static_cast<std::size_t>(i)][g] += q;
            r[static_cast<std::size_t>(i)][g + 1] += a;
            r.back()[g] += q;
            r.back()[g + 1] += a;
                },
                rango);
    }
    return r;
}

// --- what both give, as the tabs show it ------------------------------------------------

QString Fecha(const std::string& f) {
    return f.empty() ? QString() : QDate::fromString(QString::fromStdString(f), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"));
}

QStringList TextosEstadisticas(const std::vector<Celdas>& c) {
    QStringList r;
    auto fila = [&](const QString& rotulo, auto celda) {
        QStringList f{rotulo};
        for (const Celdas& x : c) f << celda(x);
        r << f.join(QLatin1Char('|'));
    };
    // The balance is sales less purchases, taken from unrounded amounts and rounded only by the
    // formatting.
    fila(QStringLiteral("Saldo Actual"), [](const Celdas& x) { return ImporteDual(db::Valor(x.importe[0] - x.importe[1])); });
    for (int g = 0; g < 2; ++g) {
        fila(QStringLiteral("Stock"), [g](const Celdas& x) { return FormatearValor(db::Valor(x.cantidad[g]), 3); });
        fila(QStringLiteral("Importe"), [g](const Celdas& x) { return ImporteDual(db::Valor(x.importe[g])); });
    }
    fila(QStringLiteral("Venta"), [](const Celdas& x) { return Fecha(x.venta); });
    fila(QStringLiteral("Compra"), [](const Celdas& x) { return Fecha(x.compra); });
    return r;
}

// The article's rows: its stored record has no initial stock, so the three
// initial-stock rows are empty and zero, and the profit is the balance.
QStringList TextosArticulo(const std::vector<Celdas>& c) {
    QStringList r = TextosEstadisticas(c);
    // The order of the two is needed: the sales date is next to last only while the purchase date
    // is still there. Both come off the end to be put back below, each before its price.
    const QString ultimaVenta = r.takeAt(r.size() - 2), ultimaCompra = r.takeLast();
    // Each row with a caption, as TextosEstadisticas gives them.
    QStringList inicial{QStringLiteral("Stock")}, valor{QStringLiteral("Valor")}, precioVenta{QStringLiteral("Venta")},
        precioCompra{QStringLiteral("Compra")};
    for (const Celdas& x : c) {
        inicial << QString();
        valor << ImporteDual(db::Valor(0.0));
        // The date tells whether there was a line at all, so a missing price shows empty and not
        // as zero.
        precioVenta << (x.venta.empty() ? QString() : ImporteDual(db::Valor(x.precioVenta)));
        precioCompra << (x.compra.empty() ? QString() : ImporteDual(db::Valor(x.precioCompra)));
    }
    // The zero row goes in twice, which makes twelve rows in all with the five left in r.
    r << inicial.join(QLatin1Char('|')) << valor.join(QLatin1Char('|')) << valor.join(QLatin1Char('|')) << ultimaVenta
      << precioVenta.join(QLatin1Char('|')) << ultimaCompra << precioCompra.join(QLatin1Char('|'));
    return r;
}

// These rows have no caption, so they must not go through SinRotulos, which would cut the first
// figure instead.
QStringList TextosAcumulados(const std::vector<std::array<double, 4>>& m) {
    QStringList r;
    for (const auto& x : m)
        r << QStringList{FormatearValor(db::Valor(x[0]), 3), ImporteDual(db::Valor(x[1])), FormatearValor(db::Valor(x[2]), 3),
                         ImporteDual(db::Valor(x[3]))}
                 .join(QLatin1Char('|'));
    return r;
}

// The figures without captions, for the comparison with the raw pass.
QStringList SinRotulos(const figuras::Tabla& t, bool estadisticas) {
    QStringList r;
    for (std::size_t i = 0; i < t.filas.size(); ++i) {
        // The raw pass computes no monthly average, so that row is left out before the comparison;
        // the totals row stays, matching the last one of AcumuladosCrudos.
        if (!estadisticas && t.filas[i].first() == QLatin1String("Media Mensual")) continue;
        r << t.filas[i].mid(1).join(QLatin1Char('|'));
    }
    return r;
}

QStringList SinRotulos(const QStringList& filas) {
    QStringList r;
    // Drops everything up to the first bar, so "Stock|3|1" becomes "3|1".
    for (const QString& f : filas) r << f.section(QLatin1Char('|'), 1);
    return r;
}

figuras::Tabla Estadisticas() {
    figuras::OpcionesEstadisticas o;
    o.codigo = QStringLiteral("1");
    o.obras = Obras();
    figuras::Tabla t;
    figuras::CalcularEstadisticas(Familia1(), o, t);
    return t;
}

figuras::Tabla Acumulados() {
    figuras::OpcionesAcumulados o;
    o.codigo = QStringLiteral("1");
    o.hoy = kHoy;
    figuras::Tabla t;
    figuras::CalcularAcumulados(Familia1(), o, t);
    return t;
}

// Both tabs of the article ART0001.
struct TablasArticulo {
    figuras::Tabla estadisticas, acumulados;
};

TablasArticulo Articulo() {
    TablasArticulo r;
    figuras::OpcionesEstadisticas e;
    e.codigo = QStringLiteral("ART0001");
    e.obras = Obras();
    // The empty StockInicial is what TextosArticulo assumes when it writes blank and zero
    // initial-stock rows.
    figuras::CalcularEstadisticasArticulo(e, figuras::StockInicial{}, r.estadisticas);
    figuras::OpcionesAcumulados a;
    a.codigo = QStringLiteral("ART0001");
    a.hoy = kHoy;
    figuras::CalcularAcumuladosArticulo(a, r.acumulados);
    return r;
}

std::vector<Celdas> EstadisticasFamilia(Crudo& c) { return EstadisticasCrudas(c, kFamilia1); }
std::vector<std::array<double, 4>> AcumuladosFamilia(Crudo& c) { return AcumuladosCrudos(c, kFamilia1); }
std::pair<std::vector<Celdas>, std::vector<std::array<double, 4>>> ArticuloCrudo(Crudo& c) {
    return {EstadisticasCrudas(c, kArticulo1), AcumuladosCrudos(c, kArticulo1)};
}

// Both are timed in the same iterations; the raw pass outside the measured time, for the ratio.
template <class Capa, class Sql>
void Medir(benchmark::State& s, Capa capa, Sql sql) {
    // One reader serves all the iterations and is set up outside the loop, so its opening counts
    // in neither time.
    Crudo c;
    double tCapa = 0, tCrudo = 0;
    for (auto _ : s) {
        const auto t0 = std::chrono::steady_clock::now();
        auto v = capa();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(v);
        // The library's own time leaves out the raw pass from here to ResumeTiming. The ratio is
        // therefore taken from clock readings made by hand, and with both ways alternating, a slow
        // spell of the machine tends to touch both.
        s.PauseTiming();
        const auto t2 = std::chrono::steady_clock::now();
        auto r = sql(c);
        benchmark::DoNotOptimize(r);
        tCrudo += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
        tCapa += std::chrono::duration<double>(t1 - t0).count();
        s.ResumeTiming();
    }
    // The ratio of the summed times, not an average of ratios; 0 stands for no raw time measured.
    s.counters["veces_SQL"] = tCrudo > 0 ? tCapa / tCrudo : 0;
}

void BM_Estadisticas_Figuras(benchmark::State& s) { Medir(s, Estadisticas, EstadisticasFamilia); }
// Times the raw pass by itself under its own name, which main needs as the divisor of the printed
// ratio; the counter from Medir is a separate measure.
void BM_Estadisticas_SQLite(benchmark::State& s) {
    Crudo c;
    for (auto _ : s) benchmark::DoNotOptimize(EstadisticasFamilia(c));
}
void BM_Acumulados_Figuras(benchmark::State& s) { Medir(s, Acumulados, AcumuladosFamilia); }
void BM_Acumulados_SQLite(benchmark::State& s) {
    Crudo c;
    for (auto _ : s) benchmark::DoNotOptimize(AcumuladosFamilia(c));
}
void BM_Articulo_Figuras(benchmark::State& s) { Medir(s, Articulo, ArticuloCrudo); }
void BM_Articulo_SQLite(benchmark::State& s) {
    Crudo c;
    for (auto _ : s) benchmark::DoNotOptimize(ArticuloCrudo(c));
}

BENCHMARK(BM_Estadisticas_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Estadisticas_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Acumulados_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Acumulados_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Articulo_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Articulo_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- the company ----------------------------------------------------------------------

void Generar(db::BaseDatos& bd) {
    for (int f = 1; f <= kFamilias; ++f)
        bd.Execute("INSERT INTO \"Familias\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                   {db::Valor(f), db::Valor(QStringLiteral("Familia %1").arg(f))});
    for (int o = 1; o <= kObras; ++o)
        bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                   {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
    // The reference is padded to four digits, so article 1 is the ART0001 of kArticulo1. The
    // family is the remainder by 8 plus 1: articles 8, 16 and so on up to 240 make the 30 of
    // family 1.
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\", \"Tipo Impuesto\") "
                   "VALUES (?, ?, ?, ?)",
                   {db::Valor(QStringLiteral("ART%1").arg(a, 4, 10, QLatin1Char('0'))), db::Valor(QStringLiteral("Artículo %1").arg(a)),
                    db::Valor(a % kFamilias + 1), db::Valor(a % 3 + 1)});
    // Goes on counting through the four kinds so that their dates differ. 7919 and 1280 share no
    // factor, so each stretch of 1,280 documents covers all the days once.
    int numero = 0;
    for (const Clase& c : kClases) {
        const QString t = QString::fromUtf8(c.tipo);
        const db::Identificador tc = db::Identificador::De(QStringLiteral("Cabecera ") + t);
        const db::Identificador tl = db::Identificador::De(QStringLiteral("Lineas ") + t);
        // Sales take the work here and purchases in the line statement below; EstadisticasCrudas
        // reads it from the same places, so the two must change together.
        const db::SentenciaSql cabecera =
            c.venta ? db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Fecha\", \"Moneda\", \"Obra\") VALUES (?, ?, 2, ?)", {tc})
                    : db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Fecha\", \"Moneda\") VALUES (?, ?, 2)", {tc});
        const db::SentenciaSql linea =
            c.venta ? db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\") "
                                       "VALUES (?, ?, ?, ?, ?, ?)",
                                       {tl})
                    : db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", "
                                       "\"Obra\") VALUES (?, ?, ?, ?, ?, ?, ?)",
                                       {tl});
        for (int n = 1; n <= c.cuantos; ++n) {
            ++numero;
            const QDate fecha = kInicio.addDays((numero * 7919) % kDias);
            db::Parametros p{db::Valor(n), db::Valor(fecha)};
            // The remainder by 21 gives 0 to 20, and 0 is no existing work. The value goes last,
            // as its column does in the statement.
            if (c.venta) p.emplace_back(n % (kObras + 1));
            bd.Execute(cabecera, p);
            const int lineas = 2 + n % 3;
            for (int l = 1; l <= lineas; ++l) {
                const int a = (n * 31 + l * 17) % kArticulos + 1;
                // Quantities go from 0.125 to 2 and prices from 3.5 to 52.5, with 7.5 off when n +
                // l is a multiple of 4. All of them are exact as float, so widening them to double
                // brings in no difference between the two ways.
                db::Parametros q{db::Valor(n), db::Valor(l), db::Valor(QStringLiteral("ART%1").arg(a, 4, 10, QLatin1Char('0'))),
                                 db::Valor(float(0.125 * (1 + (n + l) % 16))), db::Valor(float(3.5 + (n * l) % 50)),
                                 db::Valor(float((n + l) % 4 == 0 ? 7.5 : 0))};
                // Depends on the line too, so one purchase is spread over several works.
                if (!c.venta) q.emplace_back((n + l) % (kObras + 1));
                bd.Execute(linea, q);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        Generar(bd);
        // Confirmed before the checks and the benchmarks, which read these rows and write none.
        t.Confirmar();
    }

    // Both ways must give the same figures before their times mean anything.
    {
        Crudo c;
        // Captions come off both sides, so that only figures are compared. Both ways format with
        // the same functions, and a difference below the decimals shown does not count.
        const QStringList estadisticas = SinRotulos(Estadisticas(), true);
        const QStringList crudas = SinRotulos(TextosEstadisticas(EstadisticasFamilia(c)));
        const QStringList acumulados = SinRotulos(Acumulados(), false);
        const QStringList acumCrudos = TextosAcumulados(AcumuladosFamilia(c));
        std::printf("Estadísticas: %d filas, %d distintas del SQL (ventas [Todos]: %s)\n", static_cast<int>(estadisticas.size()),
                    FilasDistintas(estadisticas, crudas), estadisticas.value(1).section(QLatin1Char('|'), 0, 0).toUtf8().constData());
        std::printf("Acumulados: %d filas, %d distintas del SQL (suma: %s)\n", static_cast<int>(acumulados.size()),
                    FilasDistintas(acumulados, acumCrudos), acumulados.value(acumulados.size() - 1).toUtf8().constData());
        const TablasArticulo articulo = Articulo();
        const auto [estArticulo, acumArticulo] = ArticuloCrudo(c);
        const QStringList ea = SinRotulos(articulo.estadisticas, true), aa = SinRotulos(articulo.acumulados, false);
        std::printf("Artículo: estadísticas %d filas, %d distintas del SQL (ventas [Todos]: %s); acumulados %d filas, %d distintas\n",
                    static_cast<int>(ea.size()), FilasDistintas(ea, SinRotulos(TextosArticulo(estArticulo))),
                    ea.value(2).section(QLatin1Char('|'), 0, 0).toUtf8().constData(), static_cast<int>(aa.size()),
                    FilasDistintas(aa, TextosAcumulados(acumArticulo)));
        const std::string diferencia = PrimeraDistinta(ea, SinRotulos(TextosArticulo(estArticulo)));
        if (!diferencia.empty()) std::printf("  %s\n", diferencia.c_str());
    }

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // Each word is the middle of two benchmark names, so renaming a benchmark means changing it
    // here too.
    for (const char* que : {"Estadisticas", "Acumulados", "Articulo"})
        informe.Razon((std::string(que) == "Articulo" ? std::string("Estadísticas y acumulados de un artículo") : std::string(que) + " de una familia") +
                          " / SQL crudo",
                      std::string("BM_") + que + "_Figuras", std::string("BM_") + que + "_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
