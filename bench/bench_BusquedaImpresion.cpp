// The print window's search over 50,000 budget headers (the records it would
// print, with the printing left out): each header's legal name in its display
// text tested for a text it contains, in key order, against a raw SQLite pass
// that reads the same two columns of the same rows in the same order and
// makes the same test, in the same run. Prints the ratio.

#include "Comun.h"
#include "printing/modRegistrosImpresion.h"

#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kCabeceras = 50000;
const QString kTabla = QStringLiteral("Cabecera Presupuestos de Venta");

void BM_Busqueda(benchmark::State& s) {
    const BusquedaImpresion b{QStringLiteral("Razon Social"), QStringLiteral("norte 7"), Coincidencia::Contiene, false};
    std::size_t n = 0;
    for (auto _ : s) {
        const std::vector<std::int32_t> numeros = NumerosBusqueda(BaseDatosCompartida(), kTabla, b);
        n = numeros.size();
        benchmark::DoNotOptimize(numeros.data());
    }
    s.counters["registros"] = static_cast<double>(n);
}

void BM_Busqueda_SQLite(benchmark::State& s) {
    const LecturaCruda l;
    sqlite3_stmt* st = PrepararCrudo(l.h, "SELECT \"Numero\", \"Razon Social\" FROM \"Cabecera Presupuestos de Venta\" ORDER BY \"Numero\" ASC");
    std::size_t n = 0;
    for (auto _ : s) {
        std::vector<std::int32_t> numeros;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (texto && strcasestr(texto, "norte 7")) numeros.push_back(sqlite3_column_int(st, 0));
        }
        sqlite3_reset(st);
        n = numeros.size();
        benchmark::DoNotOptimize(numeros.data());
    }
    sqlite3_finalize(st);
    s.counters["registros"] = static_cast<double>(n);
}

BENCHMARK(BM_Busqueda)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Busqueda_SQLite)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    LlenarEmpresa([](db::BaseDatos& bd) {
        for (int i = 0; i < kCabeceras; ++i)
            bd.Execute("INSERT INTO \"Cabecera Presupuestos de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Razon Social\") "
                       "VALUES (?, '2026-03-15', ?, ?)",
                       {db::Valor(2600001 + i), db::Valor(i % 300), db::Valor(QStringLiteral("Maderas del Norte %1").arg(i))});
    });
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Búsqueda de impresión / SQL crudo", "BM_Busqueda/", "BM_Busqueda_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
