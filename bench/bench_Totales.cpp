// Totalling 50,000 stored invoices of five lines each in one pass, against one
// raw SQLite pass that reads the same header and line rows, in the same run.

#include "Comun.h"
#include "calc/modTotales.h"
#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kDocumentos = 50000;

void BM_Totales_Capa(benchmark::State& s) {
    for (auto _ : s) {
        // The callback adds each invoice's total as it is delivered; the sum exists only to keep
        // the work from being optimized away.
        exacto::Decimal suma;
        CalcularTotalesDocumentos(QStringLiteral("Facturas de Venta"), QString(), {},
                                  [&](std::int32_t, const TotalesDocumento& t) { suma += t.total; });
        benchmark::DoNotOptimize(suma);
    }
}

void BM_Totales_SQLite(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* cab = nullptr;
    sqlite3_stmt* lin = nullptr;
    // Both statements are prepared once, outside the loop, so the timed part is reading alone.
    sqlite3_prepare_v2(h,
                       "SELECT \"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\", \"Retencion\", \"Comision\", "
                       "\"Aplicar Comision\" FROM \"Cabecera Facturas de Venta\"",
                       -1, &cab, nullptr);
    sqlite3_prepare_v2(h,
                       "SELECT \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\" FROM \"Lineas Facturas de Venta\" "
                       "ORDER BY \"Numero\", \"Linea\"",
                       -1, &lin, nullptr);
    for (auto _ : s) {
        double suma = 0;
        // Adding the columns forces SQLite to decode each one; the sum itself means nothing. The
        // number and the text of "Aplicar Comision" are left out of it.
        while (sqlite3_step(cab) == SQLITE_ROW)
            for (int i = 1; i < 7; ++i) suma += sqlite3_column_double(cab, i);
        sqlite3_reset(cab);
        while (sqlite3_step(lin) == SQLITE_ROW) {
            // The article is text, so its length is added instead: 4 for 'PINO'.
            suma += sqlite3_column_bytes(lin, 0);
            for (int i = 1; i < 6; ++i) suma += sqlite3_column_double(lin, i);
        }
        // Rewinds the query so that the next run reads from the first row again.
        sqlite3_reset(lin);
        benchmark::DoNotOptimize(suma);
    }
    sqlite3_finalize(cab);
    sqlite3_finalize(lin);
    sqlite3_close(h);
}

// The run counts may differ because the library reports the time per iteration.
BENCHMARK(BM_Totales_Capa)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Totales_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir carpeta;
    // The database name is relative, here and in the raw pass, so the directory changes before the
    // file is created. carpeta removes the directory when main ends.
    QDir::setCurrent(carpeta.path());
    catalogo::CrearModelo(QStringLiteral("01.MDB"));
    gRutaEmpresa = QStringLiteral("01.MDB");
    // The same currency code the invoices below are stored with.
    gMonedaPrincipal = 2;
    gDecimalesEuros = gDecimalesCantidades = gDecimalesDescuento = 2;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        for (int n = 1; n <= kDocumentos; ++n) {
            bd.Execute("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", "
                       "\"Portes\", \"Retencion\", \"Comision\", \"Aplicar Comision\") VALUES (?, 2, 2, 10, 5, 15, 10, 'Total')",
                       {db::Valor(n)});
            for (int l = 1; l <= 5; ++l)
                bd.Execute("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", "
                           "\"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, 'PINO', ?, ?, 5, ?, 0)",
                           {db::Valor(n), db::Valor(l), db::Valor(float(l)), db::Valor(float(10 * l + 0.25)), db::Valor(l % 2 ? 21.0f : 10.0f)});
        }
        // Committed before the raw pass opens its own connection, which sees only committed rows.
        t.Confirmar();
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Totales / lectura cruda", "BM_Totales_Capa", "BM_Totales_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
