// Bulk changes: +10 % on "PVP 1" of 100,000 articles, and the prices of
// 20,000 composite articles set from their 100,000 composition rows, each run
// by the bulk-change engine (the rows read once in key order, each new value
// converted to its field and written by rowid, one transaction, the list rows
// and the count line), against a raw SQLite pass that reads the same rows,
// computes the same values and writes them in one transaction, in the same run.

#include "Comun.h"
#include "core/modVariablesPublicas.h"
#include "lookup/modModificar.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kArticulos = 100000;
constexpr int kCompuestos = 20000;
constexpr int kComponentes = 5;  // rows per composite: 100,000 in all

// The articles A000001 .. with a "PVP 1" each; the first kCompuestos are
// composites of five rows each over the last articles.
void Preparar() {
    LlenarEmpresa([](db::BaseDatos& bd) {
        bd.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\", \"PVP 1\", \"PVP 2\", "
                   "\"Ultimo Precio Compra\", \"Compuesto\", \"Stock\") "
                   "SELECT printf('A%06d', i), 'Tablero de pino ' || i, i % 20, 10 + (i % 97) * 0.25, 12, 8, "
                   "i <= ?, 100 FROM n",
                   {db::Valor(kArticulos), db::Valor(kCompuestos)});
        bd.Execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO \"Articulos Compuestos\" (\"Articulo\", \"Linea\", \"Referencia\", \"Descripcion\", "
                   "\"Cantidad\", \"Precio\") "
                   "SELECT printf('A%06d', i / ? + 1), i % ? + 1, printf('A%06d', ? - i % 1000), 'Pieza', "
                   "1 + i % 3, 2.5 + (i % 7) * 0.5 FROM n",
                   {db::Valor(kCompuestos * kComponentes - 1), db::Valor(kComponentes), db::Valor(kComponentes), db::Valor(kArticulos)});
    });
}

EntradaModificar Tarifas() {
    EntradaModificar e;
    e.tabla = QStringLiteral("Articulos");
    e.modelo = modos_modificar::Tarifas;
    e.campo = QStringLiteral("PVP 1");
    e.operacion = OperacionModificar::AumentaPorcentaje;
    e.operando = QStringLiteral("10");
    e.redondear = true;
    return e;
}

EntradaModificar Compuestos() {
    EntradaModificar e;
    e.tabla = QStringLiteral("Articulos");
    e.modelo = modos_modificar::Compuestos;
    e.campo = QStringLiteral("PVP 1");
    e.ajustar = true;
    return e;
}

void Capa(benchmark::State& s, const EntradaModificar& e, long long esperados) {
    for (auto _ : s) {
        const ResultadoModificar r = EjecutarModificar(e);
        if (r.error != 0 || r.cuenta != esperados || r.filas.size() != esperados) s.SkipWithError("el proceso falló");
        benchmark::DoNotOptimize(r.filas.size());
    }
}

void BM_Tarifas_Capa(benchmark::State& s) { Capa(s, Tarifas(), kArticulos); }
void BM_Compuestos_Capa(benchmark::State& s) { Capa(s, Compuestos(), kCompuestos); }

// The values rounded to the main currency's two decimals, half away from zero.
double Centimos(double x) { return std::round(x * 100.0) / 100.0; }

// The raw pass: the selection's keys, names and old values read in key
// order, each new value computed and written by rowid, in one transaction.
// 'nuevo' gives the new value of a row from its key and old value.
template <typename Nuevo>
long long Crudo(const char* seleccion, Nuevo nuevo) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READWRITE, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* leer = PrepararCrudo(h, seleccion);
    sqlite3_stmt* escribir = PrepararCrudo(h, "UPDATE \"Articulos\" SET \"PVP 1\" = ? WHERE rowid = ?");
    struct Fila {
        sqlite3_int64 id;
        std::string referencia, descripcion;
        double antes;
    };
    std::vector<Fila> filas;
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    while (sqlite3_step(leer) == SQLITE_ROW)
        filas.push_back({sqlite3_column_int64(leer, 0), reinterpret_cast<const char*>(sqlite3_column_text(leer, 1)),
                         reinterpret_cast<const char*>(sqlite3_column_text(leer, 2)), sqlite3_column_double(leer, 3)});
    sqlite3_reset(leer);
    for (const Fila& f : filas) {
        sqlite3_bind_double(escribir, 1, static_cast<float>(nuevo(f.referencia, f.antes)));
        sqlite3_bind_int64(escribir, 2, f.id);
        PasoCrudo(escribir);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(leer);
    sqlite3_finalize(escribir);
    sqlite3_close(h);
    return static_cast<long long>(filas.size());
}

void BM_Tarifas_SQLite(benchmark::State& s) {
    for (auto _ : s) {
        const long long n = Crudo("SELECT rowid, \"Referencia\", \"Descripcion\", \"PVP 1\" FROM \"Articulos\" "
                                  "ORDER BY \"Referencia\" COLLATE ESPANOL, rowid",
                                  [](const std::string&, double x) { return Centimos(x + x * 10 / 100.0); });
        if (n != kArticulos) s.SkipWithError("el paso crudo falló");
    }
}

void BM_Compuestos_SQLite(benchmark::State& s) {
    for (auto _ : s) {
        // The component sums first, in one grouped statement, as the engine reads them.
        std::unordered_map<std::string, double> sumas;
        {
            LecturaCruda l;
            sqlite3_stmt* st = PrepararCrudo(l.h, "SELECT \"Articulo\", SUM(\"Cantidad\" * \"Precio\") FROM \"Articulos Compuestos\" "
                                                  "GROUP BY \"Articulo\"");
            while (sqlite3_step(st) == SQLITE_ROW)
                sumas[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_double(st, 1);
            sqlite3_finalize(st);
        }
        const long long n = Crudo("SELECT rowid, \"Referencia\", \"Descripcion\", \"PVP 1\" FROM \"Articulos\" "
                                  "WHERE \"Compuesto\" <> 0 ORDER BY \"Referencia\" COLLATE ESPANOL, rowid",
                                  [&](const std::string& referencia, double) {
                                      const auto it = sumas.find(referencia);
                                      return it == sumas.end() ? 0.0 : it->second;
                                  });
        if (n != kCompuestos) s.SkipWithError("el paso crudo falló");
    }
}

BENCHMARK(BM_Tarifas_Capa)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Tarifas_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Compuestos_Capa)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Compuestos_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    Preparar();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("+10 % en PVP 1 de " + std::to_string(kArticulos) + " artículos / crudo", "BM_Tarifas_Capa", "BM_Tarifas_SQLite", 3.0);
    informe.Razon(std::to_string(kCompuestos) + " compuestos con " + std::to_string(kCompuestos * kComponentes) + " filas de composición / crudo",
                  "BM_Compuestos_Capa", "BM_Compuestos_SQLite", 3.0);
    CerrarBaseDatosCompartida();
    benchmark::Shutdown();
    return informe.Salida();
}
