// The amount sold of every one of 3,000 articles (10,000 sales invoices and
// 10,000 delivery notes, 100,000 lines, one document in ten in pesetas)
// through the calculated fields' many-records form, against one raw SQLite
// pass that computes the same figures, in the same run.

#include "Comun.h"
#include "calc/modCamposCalculados.h"
#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace {

constexpr int kArticulos = 3000;
// Family codes run from 1 to 30. Articles get n % kFamilias + 1, so each family holds 100 of the
// 3,000 articles.
constexpr int kFamilias = 30;
constexpr int kDocumentos = 10000;  // of each kind
constexpr int kLineas = 5;
// Pesetas per euro: the raw pass divides the amounts of documents with currency 1 by it.
constexpr double kCambio = 166.386;

// Seconds per pass of the raw query, measured first, for the layer's ratio counter.
double gSegundosCrudo = 0;

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Pads the number with zeros to five digits, so 7 gives "ART00007". The generator and the
// benchmarks both build references here; a change in only one of them would make the look-ups
// miss.
QString Referencia(int n) { return QStringLiteral("ART%1").arg(n, 5, 10, QLatin1Char('0')); }

std::vector<db::Valor> Claves() {
    std::vector<db::Valor> c;
    for (int n = 0; n < kArticulos; ++n) c.emplace_back(Referencia(n));
    return c;
}

void BM_ImporteVendido_Capa(benchmark::State& s) {
    const std::vector<db::Valor> claves = Claves();
    // Timed by hand because the ratio is needed inside the benchmark itself. The clock starts once
    // the keys are built, so their cost stays out.
    const auto inicio = std::chrono::steady_clock::now();
    for (auto _ : s) {
        std::vector<QString> v = ValoresCampoCalculado(QStringLiteral("Articulos"), claves, QStringLiteral("Importe Total Ventas"));
        benchmark::DoNotOptimize(v);
    }
    // Seconds per pass over the raw pass's seconds: 0.30 s in 5 passes is 0.06, and against a raw
    // 0.03 the counter shows 2. When a filter leaves the raw benchmark out, gSegundosCrudo is
    // still 0 and no counter is written.
    if (gSegundosCrudo > 0) s.counters["x_crudo"] = Segundos(inicio) / static_cast<double>(s.iterations()) / gSegundosCrudo;
}

// The same figures: per article and currency, converted and added over both sources.
void BM_ImporteVendido_SQLite(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    // SQLite keeps custom functions and collations per connection, so this handle needs its own
    // registration before the statements are prepared.
    db::RegistrarTextoEspanol(h);
    std::vector<sqlite3_stmt*> st;
    for (const char* tipo : {"Facturas de Venta", "Albaranes de Venta"}) {
        // The inner join drops lines whose article is not in "Articulos", such as "TEXTO". The
        // left join keeps a line without a header, with a null currency that reads as 0 and so is
        // not converted. Grouping by currency lets each sum be converted once, outside SQL.
        const std::string sql = std::string("SELECT A.\"Referencia\", C.\"Moneda\", "
                                            "SUM(M.\"Cantidad\" * M.\"Precio\" * (1 - M.\"Descuento\" / 100.0)) "
                                            "FROM \"Lineas ") + tipo + "\" AS M JOIN \"Articulos\" AS A ON A.\"Referencia\" = M.\"Articulo\" "
                                "LEFT JOIN \"Cabecera " + tipo + "\" AS C ON C.\"Numero\" = M.\"Numero\" "
                                "GROUP BY A.\"Referencia\", C.\"Moneda\"";
        sqlite3_stmt* p = nullptr;
        sqlite3_prepare_v2(h, sql.c_str(), -1, &p, nullptr);
        st.push_back(p);
    }
    const auto inicio = std::chrono::steady_clock::now();
    for (auto _ : s) {
        std::unordered_map<std::string, double> suma;
        for (sqlite3_stmt* p : st) {
            while (sqlite3_step(p) == SQLITE_ROW) {
                // Copied at once, since SQLite's text pointer is valid only until the next step or
                // reset.
                const std::string ref(reinterpret_cast<const char*>(sqlite3_column_text(p, 0)),
                                      static_cast<std::size_t>(sqlite3_column_bytes(p, 0)));
                const double importe = sqlite3_column_double(p, 2);
                // An article can come in up to four rows, two currencies in each of two document
                // kinds. 1,663.86 in currency 1 and 20 in currency 2 add up to 10 + 20 = 30.
                suma[ref] += sqlite3_column_int(p, 1) == 1 ? importe / kCambio : importe;
            }
            // Rewinds the statement so that the next iteration runs the whole query again.
            sqlite3_reset(p);
        }
        benchmark::DoNotOptimize(suma);
    }
    gSegundosCrudo = Segundos(inicio) / static_cast<double>(s.iterations());
    for (sqlite3_stmt* p : st) sqlite3_finalize(p);
    sqlite3_close(h);
}

// One article asked alone: indexed look-ups, no scan.
void BM_ImporteVendido_UnArticulo(benchmark::State& s) {
    int n = 0;
    for (auto _ : s) {
        // The article changes with each iteration and wraps to the first after 3,000, so the time
        // is not that of one repeated key.
        QString v = ValorCampoCalculado(QStringLiteral("Articulos"), Referencia(n++ % kArticulos), QStringLiteral("Importe Total Ventas"));
        benchmark::DoNotOptimize(v);
    }
}

// Every family's amount sold, grouped the same way.
void BM_ImporteVendidoFamilias_Capa(benchmark::State& s) {
    std::vector<db::Valor> claves;
    for (int f = 1; f <= kFamilias; ++f) claves.emplace_back(f);
    for (auto _ : s) {
        std::vector<QString> v = ValoresCampoCalculado(QStringLiteral("Familias"), claves, QStringLiteral("Importe Vendido"));
        benchmark::DoNotOptimize(v);
    }
}

// The raw pass first: the layer's counter divides by its time.
BENCHMARK(BM_ImporteVendido_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImporteVendido_Capa)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImporteVendido_UnArticulo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImporteVendidoFamilias_Capa)->Unit(benchmark::kMillisecond)->Iterations(5);

// Fills the company in one transaction, 123,030 inserts in all, confirmed at the end. The seed is
// fixed, so every run measures the same data.
void Generar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    for (int f = 1; f <= kFamilias; ++f)
        bd.Execute("INSERT INTO \"Familias\" (\"Codigo\", \"Nombre\") VALUES (?, 'F')", {db::Valor(f)});
    for (int n = 0; n < kArticulos; ++n)
        bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Familia\", \"Stock\") VALUES (?, ?, 10)",
                   {db::Valor(Referencia(n)), db::Valor(n % kFamilias + 1)});
    std::uint32_t semilla = 12345;
    // A linear congruential generator on wrapping 32-bit arithmetic, giving 0 to tope - 1; tope
    // must not be 0. The low eight bits are dropped because they repeat with short periods. All
    // draws share one sequence, so adding or reordering a call changes all the data after it.
    auto azar = [&semilla](std::uint32_t tope) {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 8) % tope;
    };
    for (const char* tipo : {"Facturas de Venta", "Albaranes de Venta"}) {
        const db::Identificador cabecera = db::Identificador::De(QStringLiteral("Cabecera ") + QString::fromUtf8(tipo));
        const db::Identificador lineas = db::Identificador::De(QStringLiteral("Lineas ") + QString::fromUtf8(tipo));
        for (int d = 1; d <= kDocumentos; ++d) {
            // Documents 10, 20, 30 and so on are in pesetas: 1,000 of each kind.
            const int moneda = d % 10 == 0 ? 1 : 2;
            bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Fecha\", \"Moneda\") VALUES (?, ?, ?)", {cabecera}),
                       {db::Valor(d), db::Valor(QDate(2025, 1, 1).addDays(d % 365)), db::Valor(std::int16_t(moneda))});
            for (int l = 1; l <= kLineas; ++l) {
                // One line in fifty names no article, as free-text lines do.
                const QString articulo = azar(50) == 0 ? QStringLiteral("TEXTO") : Referencia(static_cast<int>(azar(kArticulos)));
                // Prices go from 0.01 to 200.00 euros, scaled up for pesetas so that both
                // currencies weigh alike once converted: a draw of 1249 gives 12.50, or about
                // 2,079.83 in pesetas.
                const float precio = float(1 + azar(20000)) / 100.0f * (moneda == 1 ? 166.386f : 1.0f);
                // Quantities are 1 to 10 and discounts 0, 5, 10 or 15 percent. A braced list is
                // evaluated left to right, so the quantity is always drawn before the discount.
                bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\") "
                                            "VALUES (?, ?, ?, ?, ?, ?)",
                                            {lineas}),
                           {db::Valor(d), db::Valor(l), db::Valor(articulo), db::Valor(float(1 + azar(10))), db::Valor(precio),
                            db::Valor(float(azar(4) * 5))});
            }
        }
    }
    t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    // Must come before the benchmarks run, as they only read.
    Generar();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // Taken from the runs that informe collected as the reporter, separately from the x_crudo
    // counter.
    informe.Razon("Importe vendido de cada artículo / consulta cruda", "BM_ImporteVendido_Capa", "BM_ImporteVendido_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
