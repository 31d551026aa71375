// The accounting link's run over 20,000 receipts of 2,000 clients (both
// dBASE tables emptied, refilled and put in place), against one raw SQLite
// pass reading the same rows and parties plus a plain write of the same
// bytes, in the same run. Target: the run within 3 times the raw pass.

#include "Comun.h"
#include "interchange/modEnlaceContaplus.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kRecibos = 20000;
constexpr int kClientes = 2000;
QByteArray gDiario, gSubcuentas;  // what the run wrote, for the raw pass to write again

enlace::Peticion Peticion() {
    enlace::Peticion p;
    p.fichero = enlace::kRecibos;
    p.modo = QStringLiteral("Numero Recibo");
    p.desde = QStringLiteral("1");
    p.hasta = QString::number(kRecibos);
    p.cuentas = {QString(), "430", "400", "477", "472", "475", "7", "7000001", "6000001", "5700001"};
    return p;
}

void Escribir(const char* nombre, const QByteArray& bytes) {
    std::FILE* f = std::fopen(nombre, "wb");
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f);
    std::fclose(f);
}

void BM_Enlace_Crudo(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT m.\"Numero Recibo\", m.\"Cliente\", m.\"Importe\", m.\"Moneda\", m.\"Vencimiento\", m.\"Clausulas\", "
                       "t.\"Codigo\", t.\"Razon Social\", t.\"NIF\", t.\"Domicilio\", t.\"Poblacion\", t.\"Provincia\", "
                       "t.\"Codigo Postal\" FROM \"Recibos de Clientes\" AS m LEFT JOIN \"Clientes\" AS t ON t.\"Codigo\" = "
                       "m.\"Cliente\" WHERE m.\"Numero Recibo\" >= ? AND m.\"Numero Recibo\" <= ? ORDER BY m.\"Numero Recibo\"",
                       -1, &st, nullptr);
    for (auto _ : s) {
        sqlite3_bind_int(st, 1, 1);
        sqlite3_bind_int(st, 2, kRecibos);
        double suma = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 13; ++i) suma += sqlite3_column_bytes(st, i);
            suma += sqlite3_column_double(st, 2);
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(suma);
        Escribir("CRUDO_D.DBF", gDiario);
        Escribir("CRUDO_S.DBF", gSubcuentas);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
}

void BM_Enlace_Programa(benchmark::State& s) {
    int pasados = 0;
    for (auto _ : s) pasados = enlace::EjecutarEnlace(Peticion());
    s.counters["recibos"] = pasados;
}

// The program first, so the raw pass writes the bytes it wrote.
BENCHMARK(BM_Enlace_Programa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enlace_Crudo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    const QDir ficheros(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/interchange/contaplus")));
    for (const QString& f : {enlace::kDiario, enlace::kSubcuentas}) QFile::copy(ficheros.filePath(f), f);
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        for (int c = 1; c <= kClientes; ++c)
            bd.Execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"NIF\", \"Domicilio\", \"Poblacion\", "
                                      "\"Provincia\", \"Codigo Postal\") VALUES (?, ?, ?, 'C/ Mayor, 1', 'Logroño', 'La Rioja', 26001)"),
                       {db::Valor(c), db::Valor(QStringLiteral("CARPINTERÍA NÚMERO %1").arg(c)), db::Valor(QStringLiteral("B%1").arg(c))});
        for (int r = 1; r <= kRecibos; ++r)
            bd.Execute(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Moneda\", \"Importe\", "
                                      "\"Vencimiento\", \"Clausulas\") VALUES (?, ?, 2, ?, '2026-03-15', ' ')"),
                       {db::Valor(r), db::Valor(1 + r % kClientes), db::Valor(float(r % 997) + 0.5f)});
        t.Confirmar();
    }
    enlace::EjecutarEnlace(Peticion());
    QFile d(enlace::kDiario), s(enlace::kSubcuentas);
    d.open(QIODevice::ReadOnly);
    s.open(QIODevice::ReadOnly);
    gDiario = d.readAll();
    gSubcuentas = s.readAll();

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const double programa = informe.tiempos["BM_Enlace_Programa"], crudo = informe.tiempos["BM_Enlace_Crudo"];
    if (programa > 0 && crudo > 0)
        std::printf("\nEnlace con Contaplus de %d recibos / pasada cruda: %.2f (objetivo: <= 3,0)\n", kRecibos, programa / crudo);
    benchmark::Shutdown();
    return 0;
}
