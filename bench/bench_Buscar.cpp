// The look-up window filling its first screen of a 200,000-article company
// file (from the start of the fill until the screen's rows are in its model),
// against the bare indexed SQLite query that reads the same rows (same order,
// limited to the screen's row count), in the same run. The window's figure
// carries its ratio to the bare query as a counter.

#include "Comun.h"
#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "lookup/frmBuscar.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <sqlite3.h>

namespace {

constexpr int kArticulos = 200000;
int gFilasPantalla = 0;
double gSegundosCrudo = 0;  // per iteration of the bare query, over every repetition so far
double gTotalCrudo = 0;
long long gIteracionesCrudo = 0;

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void BM_Buscar_SQLite(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT \"Referencia\", \"Descripcion\", \"Tipo Articulo\", \"Ubicacion\", \"Stock\", \"PVP 1\" "
                       "FROM \"Articulos\" ORDER BY \"Referencia\" LIMIT ?",
                       -1, &st, nullptr);
    long long iteraciones = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (auto _ : s) {
        sqlite3_bind_int(st, 1, gFilasPantalla);
        double suma = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 4; ++i) suma += sqlite3_column_bytes(st, i);
            suma += sqlite3_column_double(st, 4) + sqlite3_column_double(st, 5);
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(suma);
        ++iteraciones;
    }
    gTotalCrudo += Segundos(inicio);
    gIteracionesCrudo += iteraciones;
    gSegundosCrudo = gTotalCrudo / static_cast<double>(std::max(1LL, gIteracionesCrudo));
    sqlite3_finalize(st);
    sqlite3_close(h);
    s.counters["filas"] = gFilasPantalla;
}

void BM_Buscar_Ventana(benchmark::State& s) {
    frmBuscar w;
    w.tabla = QStringLiteral("Articulos");
    w.Campo1 = QStringLiteral("Referencia");
    w.Campo2 = QStringLiteral("Descripcion");
    w.show();
    while (!w.Activada) QCoreApplication::processEvents();
    // The clock stops when the first screen's rows are in the model.
    std::chrono::steady_clock::time_point llegada;
    bool llego = false;
    QObject::connect(w.Modelo(), &QAbstractItemModel::rowsInserted, [&] {
        if (!llego && w.Modelo()->rowCount() >= gFilasPantalla) {
            llegada = std::chrono::steady_clock::now();
            llego = true;
        }
    });
    double segundos = 0;
    long long iteraciones = 0;
    for (auto _ : s) {
        llego = false;
        const auto inicio = std::chrono::steady_clock::now();
        w.Actualiza = true;
        w.llena_lista();
        if (!llego) {
            s.SkipWithError("the first screen was not filled");
            break;
        }
        const double t = std::chrono::duration<double>(llegada - inicio).count();
        s.SetIterationTime(t);
        segundos += t;
        ++iteraciones;
        // No events between fills: both figures are back-to-back runs, so the
        // caches are as warm for one as for the other.
    }
    s.counters["filas"] = w.Modelo()->rowCount();
    if (gSegundosCrudo > 0 && iteraciones > 0)
        s.counters["ratio"] = segundos / static_cast<double>(iteraciones) / gSegundosCrudo;
    w.hide();
}

// The bare query first: the window's figure is measured against it.
BENCHMARK(BM_Buscar_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Buscar_Ventana)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    QDir::setCurrent(carpeta.path());
    catalogo::CrearModelo(QStringLiteral("01.MDB"));
    gRutaEmpresa = QStringLiteral("01.MDB");
    gMonedaPrincipal = 2;
    gDecimalesEuros = gDecimalesCantidades = 2;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        // References in shuffled order, so the key index and the rows' order differ.
        std::vector<int> orden(kArticulos);
        std::iota(orden.begin(), orden.end(), 0);
        std::shuffle(orden.begin(), orden.end(), std::mt19937(7));
        db::TransaccionEspacio t;
        for (int i = 0; i < kArticulos; ++i) {
            const int n = orden[static_cast<std::size_t>(i)];
            bd.Execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Tipo Articulo\", \"Ubicacion\", "
                                      "\"Stock\", \"PVP 1\", \"Compuesto\") VALUES (?, ?, 'Unidades', 'Nave 1', ?, ?, 0)"),
                       {db::Valor(QStringLiteral("R%1").arg(n, 7, 10, QLatin1Char('0'))),
                        db::Valor(QStringLiteral("Tablero de pino %1").arg(n)), db::Valor(n * 0.5), db::Valor(float(n % 1000) + 0.25f)});
        }
        t.Confirmar();
    }
    {
        // The screen's row count of the window as it is shown.
        frmBuscar w;
        w.tabla = QStringLiteral("Articulos");
        w.Campo1 = QStringLiteral("Referencia");
        w.Campo2 = QStringLiteral("Descripcion");
        w.show();
        while (!w.Activada) QCoreApplication::processEvents();
        gFilasPantalla = w.FilasPorPantalla();
        w.hide();
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Primera pantalla de frmBuscar / consulta cruda (" + std::to_string(gFilasPantalla) + " filas)", "BM_Buscar_Ventana",
                  "BM_Buscar_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
