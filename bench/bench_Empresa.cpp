// Opening an up-to-date company file (options and every upgrade check)
// against one pass that reads every table's and index's definition of the
// same file, in the same run. Prints the ratio.

#include "Comun.h"
#include "core/Catalogo.h"
#include "company/modEmpresas.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// Compares AbrirEmpresa with a plain walk over the definitions of the same file. main creates that
// file from the catalogue in a temporary directory and gives it one company row, and both
// benchmarks find it by the name in gFichero.
QString gFichero;

void BM_AbrirEmpresa(benchmark::State& s) {
    gRutaEmpresa = gFichero;
    for (auto _ : s) {
        if (!AbrirEmpresa()) s.SkipWithError("no se abrió la empresa");
    }
}

void BM_LeerDefiniciones(benchmark::State& s) {
    for (auto _ : s) {
        db::BaseDatos bd = db::BaseDatos::Abrir(gFichero);
        std::size_t n = 0;
        // Adding up the index counts makes the pass ask for each table's definition, and
        // DoNotOptimize keeps the otherwise unused total from being dropped.
        for (const QString& t : bd.TableNames()) n += bd.TableDef(t).indices.size();
        benchmark::DoNotOptimize(n);
        bd.Close();
    }
}

BENCHMARK(BM_AbrirEmpresa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerDefiniciones)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application is built, so this must come first; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    // The file name is relative, so the directory has to change before the model is created.
    QDir::setCurrent(carpeta.path());
    gFichero = QStringLiteral("01.MDB");
    catalogo::CrearModelo(gFichero);
    {
        db::BaseDatos bd = db::BaseDatos::Abrir(gFichero);
        bd.Execute("INSERT INTO \"Datos Empresa\" (Codigo, Nombre) VALUES (1, 'TALLER')");
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Abrir empresa / leer definiciones", "BM_AbrirEmpresa", "BM_LeerDefiniciones", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
