// "Saldo Actual" of every client of a company with 500 clients, 50,000 sales
// documents (250,000 lines) and 100,000 receipts, through the calculated
// fields for many keys, against one raw SQLite statement that computes the
// same figures (the same document totals, in SQL), in the same run.

#include "Comun.h"
#include "VentasClientes.h"
#include "calc/modCamposCalculados.h"
#include "core/Catalogo.h"
#include "core/modFormato.h"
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
#include <vector>

namespace {

// Fills a company with clients, sales documents and receipts, then obtains every client's balance
// in two ways: through the calculated fields and through one SQL statement on a separate read-only
// connection. The data is committed before either way runs, because the second connection sees
// only committed rows. The two sets of figures are compared by position, so both must come in
// client order from 1. The timings come afterwards, and the report object given to the benchmark
// runner supplies the exit code.
constexpr int kClientes = 500;
constexpr int kFacturas = 40000;
constexpr int kNotas = 10000;
constexpr int kLineas = 5;
constexpr int kRecibos = 80000;
constexpr int kCobros = 20000;

// Codes 1 to kClientes, the same ones main inserts, so the result for client n sits at index n -
// 1.
std::vector<db::Valor> Claves() {
    std::vector<db::Valor> c;
    for (int n = 1; n <= kClientes; ++n) c.emplace_back(n);
    return c;
}

// The totals of one sales kind per client in the main currency (euros).
std::string TotalesPorCliente(const char* nombre, const char* tipo, bool retencion) {
    // Returns two chained table expressions without the leading WITH, so the caller can join
    // several with commas. For "fac" the first is "facx", the document totals, and the second is
    // "fac", their sum per client.
    const std::string p(nombre);
    return TotalesDocumentosSQL(p + "x", tipo, retencion) + ", " + p + " AS (SELECT cliente, SUM(v) AS v FROM " + p + "x GROUP BY cliente)";
}

// Paid rows, each converted to euros with its own rounding.
std::string CobradoPorCliente(const char* nombre, const char* tabla) {
    // A client with no paid row gets no row here, which is why the balance wraps the sum in
    // COALESCE.
    return std::string(nombre) + " AS (SELECT \"Cliente\" AS cliente, SUM(" + kCobradoSQL + ") AS v FROM \"" + tabla +
           "\" WHERE \"Estado\" = 'Pagado' GROUP BY 1)";
}

std::string SqlSaldos() {
    // Invoices less receipts plus notes less their collections: 100 - 30 + 20 - 5 gives 85. The
    // left joins keep clients who have no documents, and the final ORDER BY makes row i belong to
    // client i + 1, as the comparison in main expects.
    return "WITH " + TotalesPorCliente("fac", "Facturas de Venta", true) + ", " + TotalesPorCliente("nota", "Notas de Venta", false) +
           ", " + CobradoPorCliente("rec", "Recibos de Clientes") + ", " + CobradoPorCliente("cob", "Cobros de Notas de Venta") +
           " SELECT C.\"Codigo\", ROUND(COALESCE(fac.v, 0) - COALESCE(rec.v, 0) + COALESCE(nota.v, 0) - COALESCE(cob.v, 0), 2) "
           "FROM \"Clientes\" AS C LEFT JOIN fac ON fac.cliente = C.\"Codigo\" LEFT JOIN nota ON nota.cliente = C.\"Codigo\" "
           "LEFT JOIN rec ON rec.cliente = C.\"Codigo\" LEFT JOIN cob ON cob.cliente = C.\"Codigo\" ORDER BY C.\"Codigo\"";
}

std::vector<double> SaldosSQLite() {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    // SQLite keeps functions and collations per connection and resolves them when preparing, so
    // this has to come before the prepare.
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* st = nullptr;
    const std::string sql = SqlSaldos();
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
    // Must be bound before the first step, since an unbound parameter reads as NULL.
    sqlite3_bind_double(st, 1, gCambioMoneda);
    std::vector<double> r;
    r.reserve(kClientes);
    while (sqlite3_step(st) == SQLITE_ROW) r.push_back(sqlite3_column_double(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return r;
}

// The raw pass is timed in the same iterations, outside the measured time, for the ratio counter.
void BM_Saldos_Campos(benchmark::State& s) {
    const std::vector<db::Valor> claves = Claves();
    double campos = 0, crudo = 0;
    for (auto _ : s) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<QString> v = ValoresCampoCalculado(QStringLiteral("Clientes"), claves, QStringLiteral("Saldo Actual"));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(v);
        // Both clock readings for the fields are already taken, so pausing the timer does not
        // enter their sum.
        s.PauseTiming();
        const auto t2 = std::chrono::steady_clock::now();
        std::vector<double> r = SaldosSQLite();
        benchmark::DoNotOptimize(r);
        crudo += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
        campos += std::chrono::duration<double>(t1 - t0).count();
        s.ResumeTiming();
    }
    // A ratio of sums over all the iterations, not a mean of ratios: 0.9 s against 0.3 s gives 3.
    s.counters["veces_SQL"] = crudo > 0 ? campos / crudo : 0;
}

void BM_Saldos_SQLite(benchmark::State& s) {
    for (auto _ : s) {
        std::vector<double> v = SaldosSQLite();
        benchmark::DoNotOptimize(v);
    }
}

// One client's balance, as the risk warning asks it: 80 invoices, 20 notes, 200 receipts.
void BM_Saldo_UnCliente(benchmark::State& s) {
    int n = 0;
    for (auto _ : s) {
        // Moves to another client on each iteration, so the 50 iterations ask for clients 1 to 50;
        // after 500 it would start again at 1.
        QString v = ValorCampoCalculado(QStringLiteral("Clientes"), db::Valor(n++ % kClientes + 1), QStringLiteral("Saldo Actual"));
        benchmark::DoNotOptimize(v);
    }
}

BENCHMARK(BM_Saldos_Campos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Saldos_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Saldo_UnCliente)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        // One transaction holds the whole load, sparing a commit per row.
        db::TransaccionEspacio t;
        for (int c = 1; c <= kClientes; ++c)
            bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Zona\") VALUES (?, ?, ?)",
                       {db::Valor(c), db::Valor(QStringLiteral("Cliente %1").arg(c)), db::Valor(c % 10 + 1)});
        DocumentosVenta(bd, "Facturas de Venta", kFacturas, true, kClientes, 0, kLineas);
        DocumentosVenta(bd, "Notas de Venta", kNotas, false, kClientes, 0, kLineas);
        CobrosVenta(bd, "Recibos de Clientes", "Numero Recibo", kRecibos, kClientes, 0);
        CobrosVenta(bd, "Cobros de Notas de Venta", "Numero Cobro", kCobros, kClientes, 0);
        t.Confirmar();
    }

    // Both ways must give the same figures before their times mean anything.
    {
        const std::vector<QString> campos = ValoresCampoCalculado(QStringLiteral("Clientes"), Claves(), QStringLiteral("Saldo Actual"));
        const std::vector<double> sql = SaldosSQLite();
        int distintos = 0;
        // Compared as text with two decimals, the form the fields return. The size test comes
        // first, so a missing SQL row counts as different instead of being read out of range.
        for (int i = 0; i < kClientes; ++i)
            if (i >= int(sql.size()) || campos[std::size_t(i)] != FormatearValor(db::Valor(sql[std::size_t(i)]), 2)) ++distintos;
        std::printf("Saldos: %d clientes, %d distintos entre los campos y el SQL (cliente 1: %s)\n", kClientes, distintos,
                    campos.front().toUtf8().constData());
        // Index 6 holds client 7; this checks the single-key path against the many-key one.
        if (ValorCampoCalculado(QStringLiteral("Clientes"), db::Valor(7), QStringLiteral("Saldo Actual")) != campos[6])
            std::printf("Saldos: el cliente 7 de uno en uno no coincide\n");
    }

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Saldos de todos los clientes / SQL crudo", "BM_Saldos_Campos", "BM_Saldos_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
