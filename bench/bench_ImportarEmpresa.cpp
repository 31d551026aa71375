// One master table imported from another company file: 20,000 articles with
// 60,000 composition rows into a company holding the first half of them,
// under the overwrite rules "Si" and "No", against a raw SQLite pass doing
// the same copies from the attached file, in the same run. Prints the ratios.

#include "Comun.h"
#include "core/modImportarEmpresa.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kArticulos = 20000;
constexpr int kComponentes = 3;
const QString kOrigen = QStringLiteral("01.MDB");
const QString kPlantilla = QStringLiteral("50.MDB");  // the destination before each run
const QString kDestino = QStringLiteral("02.MDB");

// Articles 1 to `hasta` with their compositions; `descripcion` tells the files apart.
void Generar(const QString& fichero, int hasta, const QString& descripcion) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    db::TransaccionEspacio t;
    for (int a = 1; a <= hasta; ++a) {
        const QString ref = QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0'));
        bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\") VALUES (?, ?, ?)",
                   {db::Valor(ref), db::Valor(descripcion + QString::number(a)), db::Valor(a % 8 + 1)});
        for (int l = 1; l <= kComponentes; ++l)
            bd.Execute("INSERT INTO \"Articulos Compuestos\" (\"Articulo\", \"Linea\", \"Referencia\", \"Cantidad\") "
                       "VALUES (?, ?, ?, ?)",
                       {db::Valor(ref), db::Valor(l), db::Valor(QStringLiteral("ART%1").arg((a + l) % kArticulos + 1, 6, 10, QLatin1Char('0'))),
                        db::Valor(float(l))});
    }
    t.Confirmar();
}

void Importar(ReglaSobreescribir regla) {
    OpcionesImportacion o;
    o.regla = regla;
    if (!ImportarTablaEmpresa(kOrigen, kDestino, QStringLiteral("Articulos"), o)) std::fprintf(stderr, "fallo\n");
}

// The same copies straight through the engine: under "No" the compositions
// of the new articles only, read before the articles are added.
void ImportarCrudo(ReglaSobreescribir regla) {
    const ConexionCruda sql(kDestino);
    sql("ATTACH '01.MDB' AS o");
    sql("BEGIN");
    if (regla == ReglaSobreescribir::Si) {
        sql("INSERT OR REPLACE INTO main.\"Articulos\" SELECT * FROM o.\"Articulos\" ORDER BY \"Referencia\"");
        sql("INSERT OR REPLACE INTO main.\"Articulos Compuestos\" SELECT * FROM o.\"Articulos Compuestos\" "
            "ORDER BY \"Articulo\", \"Linea\"");
    } else {
        sql("INSERT OR REPLACE INTO main.\"Articulos Compuestos\" SELECT * FROM o.\"Articulos Compuestos\" "
            "WHERE \"Articulo\" NOT IN (SELECT \"Referencia\" FROM main.\"Articulos\") ORDER BY \"Articulo\", \"Linea\"");
        sql("INSERT OR IGNORE INTO main.\"Articulos\" SELECT * FROM o.\"Articulos\" ORDER BY \"Referencia\"");
    }
    sql("COMMIT");
}

// Each iteration starts from the half-filled destination, copied untimed.
template <class F>
void Medir(benchmark::State& s, F importar, ReglaSobreescribir regla) {
    for (auto _ : s) {
        s.PauseTiming();
        QFile::remove(kDestino);
        QFile::copy(kPlantilla, kDestino);
        s.ResumeTiming();
        importar(regla);
    }
}

void BM_ImportarSi(benchmark::State& s) { Medir(s, Importar, ReglaSobreescribir::Si); }
void BM_ImportarSi_SQLite(benchmark::State& s) { Medir(s, ImportarCrudo, ReglaSobreescribir::Si); }
void BM_ImportarNo(benchmark::State& s) { Medir(s, Importar, ReglaSobreescribir::No); }
void BM_ImportarNo_SQLite(benchmark::State& s) { Medir(s, ImportarCrudo, ReglaSobreescribir::No); }

BENCHMARK(BM_ImportarSi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportarSi_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportarNo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportarNo_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    Generar(kOrigen, kArticulos, QStringLiteral("Tablero "));
    catalogo::CrearModelo(kPlantilla);
    Generar(kPlantilla, kArticulos / 2, QStringLiteral("Antiguo "));
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    for (const char* regla : {"Si", "No"})
        informe.Razon(std::string("Importar artículos (") + regla + ") / SQL crudo", std::string("BM_Importar") + regla + "/",
                      std::string("BM_Importar") + regla + "_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
