// Two windows opened offscreen on a company of 20,000 articles, 5,000
// clients and 50,000 sales invoices of five lines, each from its making
// until its first screen is shown, against a raw SQLite pass reading what
// that screen shows, in the same run: the listing window on the articles
// (the table's fields, from its definition) and the sales invoice window
// (its last invoice: the header, its client, its lines and its totals).
// The windows' own building dominates both openings on this company, so the
// ratios are printed for information, without a target.

#include "Comun.h"
#include "VentasClientes.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "reports/frmListados.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kArticulos = 20000;
constexpr int kClientes = 5000;
constexpr int kFacturas = 50000;

void Generar(db::BaseDatos& bd) {
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\") VALUES (?, ?, ?)"),
                   {db::Valor(QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0'))), db::Valor(QStringLiteral("Tablero %1").arg(a)),
                    db::Valor(a % 8 + 1)});
    for (int c = 1; c <= kClientes; ++c)
        bd.Execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)"),
                   {db::Valor(c), db::Valor(QStringLiteral("CLIENTE %1").arg(c))});
    DocumentosVenta(bd, "Facturas de Venta", kFacturas, true, kClientes, 0, 5);
}

// Each iteration makes the window and shows it; it is closed untimed.
template <class F>
void MedirApertura(benchmark::State& s, F crear) {
    for (auto _ : s) {
        const auto inicio = std::chrono::steady_clock::now();
        QWidget* w = crear();
        w->show();
        s.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        s.PauseTiming();
        w->close();
        delete w;
        QCoreApplication::processEvents();
        s.ResumeTiming();
    }
}

void BM_AbrirListados(benchmark::State& s) {
    MedirApertura(s, [] {
        auto* w = new frmListados;
        w->tabla = QStringLiteral("Articulos");
        return w;
    });
}

void BM_AbrirListados_SQLite(benchmark::State& s) {
    const LecturaCruda l;
    sqlite3_stmt* st = PrepararCrudo(l.h, "SELECT name, type FROM pragma_table_info('Articulos')");
    for (auto _ : s) {
        QStringList campos;
        while (sqlite3_step(st) == SQLITE_ROW)
            campos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_reset(st);
        benchmark::DoNotOptimize(campos.size());
    }
    sqlite3_finalize(st);
}

void BM_AbrirFacturas(benchmark::State& s) {
    MedirApertura(s, [] {
        auto* w = new frmFacVentas;
        w->NombreDocumento = QStringLiteral("Facturas de Venta");
        return w;
    });
}

// The last invoice as its window's first screen shows it.
void BM_AbrirFacturas_SQLite(benchmark::State& s) {
    const LecturaCruda l;
    sqlite3_stmt* cabecera = PrepararCrudo(l.h, "SELECT * FROM \"Cabecera Facturas de Venta\" ORDER BY \"Numero\" DESC LIMIT 1");
    sqlite3_stmt* cliente = PrepararCrudo(l.h, "SELECT * FROM \"Clientes\" WHERE \"Codigo\" = ?");
    sqlite3_stmt* lineas = PrepararCrudo(l.h, "SELECT * FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_stmt* total = PrepararCrudo(
        l.h, ("WITH " + TotalesDocumentosSQL("t", "Facturas de Venta", true, "H.\"Numero\" = ?2") + " SELECT v FROM t").c_str());
    sqlite3_bind_double(total, 1, 166.386);
    const auto leer = [](sqlite3_stmt* st) {
        std::size_t n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) n += static_cast<std::size_t>(sqlite3_column_bytes(st, i));
        sqlite3_reset(st);
        return n;
    };
    for (auto _ : s) {
        int numero = 0, codigo = 0;
        if (sqlite3_step(cabecera) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(cabecera); ++i) {
                const std::string nombre = sqlite3_column_name(cabecera, i);
                if (nombre == "Numero") numero = sqlite3_column_int(cabecera, i);
                if (nombre == "Cliente") codigo = sqlite3_column_int(cabecera, i);
            }
        }
        sqlite3_reset(cabecera);
        sqlite3_bind_int(cliente, 1, codigo);
        sqlite3_bind_int(lineas, 1, numero);
        sqlite3_bind_int(total, 2, numero);
        benchmark::DoNotOptimize(leer(cliente) + leer(lineas) + leer(total));
    }
    for (sqlite3_stmt* st : {cabecera, cliente, lineas, total}) sqlite3_finalize(st);
}

BENCHMARK(BM_AbrirFacturas_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirFacturas)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_AbrirListados_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirListados)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EmpresaVacia empresa;
    LlenarEmpresa(Generar);
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Abrir el listado de artículos / crudo", "BM_AbrirListados/", "BM_AbrirListados_SQLite", 0);
    informe.Razon("Abrir Facturas de Venta en la última / crudo", "BM_AbrirFacturas/", "BM_AbrirFacturas_SQLite", 0);
    benchmark::Shutdown();
    return informe.Salida();
}
