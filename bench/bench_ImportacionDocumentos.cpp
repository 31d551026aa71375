// The document import: 1,000 delivery notes of 10 lines each copied from
// another company file into a company that holds none of them, against a raw
// SQLite pass doing the same copies from the attached file in one
// transaction, in the same run. Prints the ratio.

#include "Comun.h"
#include "interchange/modImportacionDocumentos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kDocumentos = 1000;
constexpr int kLineas = 10;
const QString kOrigen = QStringLiteral("02.MDB");
const QString kPlantilla = QStringLiteral("50.MDB");  // the open company before each run
const QString kDestino = QStringLiteral("01.MDB");

void Generar(const QString& fichero) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    db::TransaccionEspacio t;
    for (int d = 0; d < kDocumentos; ++d) {
        const int numero = 1500001 + d;
        bd.Execute("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Razon Social\", "
                   "\"Facturado\", \"Documento\") VALUES (?, '2026-03-15', ?, ?, ?, ?)",
                   {db::Valor(numero), db::Valor(d % 50), db::Valor(QStringLiteral("Cliente %1").arg(d)), db::Valor(d % 2 == 0),
                    db::Valor(d % 2 == 0 ? QStringLiteral("Factura %1").arg(d) : QString())});
        for (int l = 1; l <= kLineas; ++l)
            bd.Execute("INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                       "\"Cantidad\", \"Precio\", \"IVA\") VALUES (?, ?, ?, ?, ?, ?, 21)",
                       {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("ART%1").arg(l)),
                        db::Valor(QStringLiteral("Tablero %1").arg(l)), db::Valor(float(l)), db::Valor(float(d % 100) + 0.5f)});
    }
    t.Confirmar();
}

void Importar() {
    if (ImportarDocumentos(BaseDatosCompartida(), kOrigen, QStringLiteral("Albaranes de Venta"), 1500001, 1599999) != kDocumentos)
        std::fprintf(stderr, "fallo\n");
}

// The same copies straight through the engine: the lines of the absent
// headers, then the headers.
void ImportarCrudo() {
    const ConexionCruda sql(kDestino);
    sql("ATTACH '02.MDB' AS o");
    sql("BEGIN");
    sql("INSERT INTO main.\"Lineas Albaranes de Venta\" SELECT * FROM o.\"Lineas Albaranes de Venta\" "
        "WHERE \"Numero\" BETWEEN 1500001 AND 1599999 AND \"Numero\" NOT IN (SELECT \"Numero\" FROM main.\"Cabecera Albaranes de Venta\") "
        "ORDER BY \"Numero\", \"Linea\" ON CONFLICT (\"Numero\", \"Linea\") DO NOTHING");
    sql("INSERT INTO main.\"Cabecera Albaranes de Venta\" SELECT * FROM o.\"Cabecera Albaranes de Venta\" "
        "WHERE \"Numero\" BETWEEN 1500001 AND 1599999 AND \"Numero\" NOT IN (SELECT \"Numero\" FROM main.\"Cabecera Albaranes de Venta\") "
        "ORDER BY \"Numero\"");
    sql("COMMIT");
    sql("DETACH o");
}

// Each iteration starts from the empty open company, copied untimed.
template <class F>
void Medir(benchmark::State& s, F importar) {
    for (auto _ : s) {
        s.PauseTiming();
        CerrarBaseDatosCompartida();
        QFile::remove(kDestino);
        QFile::copy(kPlantilla, kDestino);
        BaseDatosCompartida();
        s.ResumeTiming();
        importar();
    }
}

void BM_ImportarDocumentos(benchmark::State& s) { Medir(s, Importar); }
void BM_ImportarDocumentos_SQLite(benchmark::State& s) { Medir(s, ImportarCrudo); }

BENCHMARK(BM_ImportarDocumentos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportarDocumentos_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    catalogo::CrearModelo(kOrigen);
    Generar(kOrigen);
    catalogo::CrearModelo(kPlantilla);
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Importar albaranes / SQL crudo", "BM_ImportarDocumentos/", "BM_ImportarDocumentos_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
