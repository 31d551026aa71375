// A backup of a company of 20,000 invoices with their lines (some 25 MB),
// against a raw pass doing the same work in the same run: the engine's own
// copy of the file taken whole, arj archiving it and testing the archive,
// the copy taken out again and checked by the engine's quick check, and the
// archive put in place of the old one. Prints the ratio, and the longest
// stretch the program's backup kept the window's thread from its turn.

#include "Comun.h"
#include "company/modCopiaSeguridad.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

// The invoices of the company backed up: the smallest in a quick pass.
int Facturas() { return PasoRapido() ? 500 : 20000; }

// The company's row and its invoices, in one transaction.
void Generar(int facturas) {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    bd.Execute("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\") VALUES (1, 'TALLER')");
    for (int f = 1; f <= facturas; ++f) {
        const int numero = 2600000 + f;
        bd.Execute("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Cliente\", \"Razon Social\") "
                   "VALUES (?, '2026-03-01', 2, ?, ?)",
                   {db::Valor(numero), db::Valor(f % 500 + 1), db::Valor(QStringLiteral("Cliente de la factura %1").arg(f))});
        for (int l = 1; l <= 4; ++l)
            bd.Execute("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Cantidad\", "
                       "\"Precio\", \"IVA\") VALUES (?, ?, ?, ?, ?, ?, 21)",
                       {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("ART%1").arg((f + l) % 2000)),
                        db::Valor(QStringLiteral("Tablero de pino de 19 mm, línea %1").arg(l)), db::Valor(float(l)), db::Valor(12.5f)});
    }
    t.Confirmar();
}

// A raw step: arj as the program runs it, its exit code checked.
void Arj(const QStringList& argumentos) {
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("arj"), argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        AnotarFalloSQL("arj " + argumentos.join(QLatin1Char(' ')).toStdString());
}

// The same work straight through the engine and arj, with nothing between.
void CopiaCruda() {
    QDir().mkpath(QStringLiteral("cruda/tmp"));
    QDir().mkpath(QStringLiteral("cruda/saca"));
    QDir().mkpath(QStringLiteral("cruda/nueva"));
    {
        sqlite3* origen = AbrirCrudo("01.MDB", SQLITE_OPEN_READONLY);
        sqlite3* destino = AbrirCrudo("cruda/tmp/01.MDB", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* b = sqlite3_backup_init(destino, "main", origen, "main");
        if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE) AnotarFalloSQL("copia del motor");
        sqlite3_backup_finish(b);
        sqlite3_close(destino);
        sqlite3_close(origen);
    }
    const QDir antes = QDir::current();
    QDir::setCurrent(QStringLiteral("cruda/tmp"));
    Arj({QStringLiteral("a"), QStringLiteral("-y"), QStringLiteral("--"), QStringLiteral("../nueva/01"), QStringLiteral("01.MDB")});
    QDir::setCurrent(antes.path());
    Arj({QStringLiteral("t"), QStringLiteral("-va"), QStringLiteral("-y"), QStringLiteral("--"), QStringLiteral("cruda/nueva/01.arj")});
    Arj({QStringLiteral("e"), QStringLiteral("-va"), QStringLiteral("-y"), QStringLiteral("--"), QStringLiteral("cruda/nueva/01.arj"),
         QStringLiteral("cruda/saca/"), QStringLiteral("01.MDB")});
    {
        sqlite3* h = AbrirCrudo("cruda/saca/01.MDB", SQLITE_OPEN_READONLY);
        sqlite3_stmt* st = PrepararCrudo(h, "PRAGMA quick_check");
        const bool bien = sqlite3_step(st) == SQLITE_ROW &&
                          std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
        sqlite3_close(h);
        if (!bien) AnotarFalloSQL("quick_check de la copia");
    }
    QFile::remove(QStringLiteral("cruda/01.arj"));
    if (!QFile::rename(QStringLiteral("cruda/nueva/01.arj"), QStringLiteral("cruda/01.arj"))) AnotarFalloSQL("colocar la copia");
    QDir(QStringLiteral("cruda/tmp")).removeRecursively();
    QDir(QStringLiteral("cruda/saca")).removeRecursively();
    QDir(QStringLiteral("cruda/nueva")).removeRecursively();
}

std::vector<double> gBloques;

// The program's backup, its turns timed: the longest stretch between two.
void CopiaDelPrograma() {
    auto ultima = Reloj::now();
    double bloque = 0;
    copias::Seguimiento s;
    s.mientras = [&] {
        const auto ahora = Reloj::now();
        bloque = std::max(bloque, std::chrono::duration<double>(ahora - ultima).count());
        QCoreApplication::processEvents();
        ultima = Reloj::now();
        return false;
    };
    const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), QStringLiteral("01.MDB"), QString(), s);
    bloque = std::max(bloque, std::chrono::duration<double>(Reloj::now() - ultima).count());
    if (!r.correcto) AnotarFalloSQL("HacerCopia: " + r.mensaje.toStdString());
    gBloques.push_back(bloque);
}

void BM_Copia(benchmark::State& s) {
    for (auto _ : s) CopiaDelPrograma();
}
void BM_Copia_Cruda(benchmark::State& s) {
    for (auto _ : s) CopiaCruda();
}

BENCHMARK(BM_Copia)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Copia_Cruda)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const EmpresaVacia empresa;
    Generar(Facturas());
    QDir().mkpath(QStringLiteral("copias"));
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Copia de seguridad de " + std::to_string(Facturas()) + " facturas / copia cruda", "BM_Copia/iterations:2",
                  "BM_Copia_Cruda/iterations:2", 3.0);
    if (!gBloques.empty()) {
        std::sort(gBloques.begin(), gBloques.end());
        informe.ImprimirRazon("Bloqueo más largo de la ventana en la copia de seguridad / 100 ms", gBloques[gBloques.size() / 2], 0.100, 1.0);
    }
    benchmark::Shutdown();
    return informe.Salida();
}
