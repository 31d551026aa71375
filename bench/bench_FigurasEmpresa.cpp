// The company window's statistics and monthly figures over a company of
// 50,000 documents (sales and purchase invoices and budgets, 2 to 4 lines
// each) and 10,000 receipts, against a raw SQLite pass reading the same rows
// (every header and line of those kinds, every receipt), in the same run.
// Prints the ratios.

#include "Comun.h"
#include "calc/modFigurasEmpresa.h"
#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

// Sets the time of the company-wide calculations against the bare cost of reading their rows. main
// fills an empty company through Generar in one transaction and confirms it before a benchmark
// runs. The two calculation benchmarks start each iteration from a fresh Tabla, while LeerCrudo
// opens its own SQLite handle and merely adds up column values. Both calculations are then
// reported as ratios to that one shared reading time, so times are compared here and not figures.
const QDate kInicio(2023, 1, 1);
const QDate kHoy(2026, 6, 30);
// The largest offset, 1279 days, reaches 3 July 2026, so a few dates fall just after kHoy.
constexpr int kDias = 1280;
constexpr int kRecibos = 10000;

struct Clase {
    const char* tipo;
    int cuantos;
};
constexpr Clase kClases[] = {{"Facturas de Venta", 25000}, {"Facturas de Compra", 15000}, {"Presupuestos de Venta", 10000}};

void Generar(db::BaseDatos& bd) {
    // Runs on across the kinds instead of restarting like n, so the kinds do not repeat the same
    // dates. 7919 shares no factor with 1280, so 1,280 consecutive documents fall on 1,280
    // different days: number 1 gives 239, which is 28 August 2023. The largest product, 50,000 by
    // 7919, still fits in an int.
    int numero = 0;
    for (const Clase& c : kClases) {
        const QString t = QString::fromUtf8(c.tipo);
        const db::Identificador cabecera = db::Identificador::De(QStringLiteral("Cabecera ") + t);
        const db::Identificador lineas = db::Identificador::De(QStringLiteral("Lineas ") + t);
        for (int n = 1; n <= c.cuantos; ++n) {
            ++numero;
            bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Fecha\", \"Moneda\") VALUES (?, ?, ?)", {cabecera}),
                       {db::Valor(n), db::Valor(kInicio.addDays((numero * 7919) % kDias)), db::Valor(n % 10 == 0 ? 1 : 2)});
            for (int l = 1; l <= 2 + n % 3; ++l)
                bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", "
                                            "\"Descuento\", \"IVA\") VALUES (?, ?, ?, ?, ?, ?, ?)",
                                            {lineas}),
                           {db::Valor(n), db::Valor(l), db::Valor(QStringLiteral("ART%1").arg(l)), db::Valor(float(1 + (n + l) % 5)),
                            db::Valor(float(3.5 + (n * l) % 50)), db::Valor(float((n + l) % 4 == 0 ? 7.5 : 0)), db::Valor(float(21))});
        }
    }
    // Every third receipt is pending, which leaves 6,667 paid ones for LeerCrudo to read.
    for (int r = 1; r <= kRecibos; ++r)
        bd.Execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Vencimiento\", \"Importe\", \"Moneda\", "
                   "\"Estado\") VALUES (?, ?, ?, 2, ?)",
                   {db::Valor(r), db::Valor(kInicio.addDays((r * 104729) % kDias)), db::Valor(10.0 + r % 90),
                    db::Valor(r % 3 == 0 ? QStringLiteral("Pendiente") : QStringLiteral("Pagado"))});
}

// The same rows read straight through the engine: every header and line of
// the document kinds, every paid receipt.
double LeerCrudo() {
    // The name is relative, so the working directory must be the company's when this runs.
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    double suma = 0;
    const auto leer = [&](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        // On failure st stays null, sqlite3_step then returns an error instead of a row, and the
        // statement adds nothing to the sum.
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        // Asking for each column as a double makes SQLite fetch it; a null counts as 0 and a text
        // by its leading digits, so a date adds its year. The sum has no meaning beyond that.
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) suma += sqlite3_column_double(st, c);
        sqlite3_finalize(st);
    };
    for (const Clase& c : kClases) {
        const std::string t(c.tipo);
        leer("SELECT * FROM \"Cabecera " + t + "\" ORDER BY \"Numero\"");
        leer("SELECT \"Numero\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\" FROM \"Lineas " + t +
             "\" ORDER BY \"Numero\", \"Linea\"");
    }
    leer("SELECT \"Vencimiento\", \"Importe\", \"Moneda\" FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pagado'");
    sqlite3_close(h);
    return suma;
}

void BM_Estadisticas_Empresa(benchmark::State& s) {
    for (auto _ : s) {
        figuras::Tabla t;
        figuras::CalcularEstadisticasEmpresa({}, t);
        benchmark::DoNotOptimize(t);
    }
}

void BM_Acumulados_Empresa(benchmark::State& s) {
    for (auto _ : s) {
        figuras::OpcionesAcumuladosEmpresa o;
        o.hoy = kHoy;
        figuras::Tabla t;
        figuras::CalcularAcumuladosEmpresa(o, t);
        benchmark::DoNotOptimize(t);
    }
}

void BM_Leer_SQLite(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(LeerCrudo());
}

// A fixed count makes the library add "/iterations:3" to the reported name; main spells that
// suffix out, so both change together.
BENCHMARK(BM_Estadisticas_Empresa)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Acumulados_Empresa)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Leer_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    gModoB = false;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        Generar(bd);
        t.Confirmar();
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    for (const char* que : {"Estadisticas", "Acumulados"})
        informe.Razon(std::string(que) + " de la empresa / SQL crudo", std::string("BM_") + que + "_Empresa/iterations:3",
                      "BM_Leer_SQLite/iterations:3", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
