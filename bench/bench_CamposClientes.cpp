// "Saldo Actual" of every client of a company with 500 clients, 50,000 sales
// documents (250,000 lines) and 100,000 receipts, through the calculated
// fields for many keys, against one raw SQLite statement that computes the
// same figures (the same document totals, in SQL), in the same run.

#include "Comun.h"
#include "calc/modCamposCalculados.h"
#include "core/Catalogo.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kClientes = 500;
constexpr int kFacturas = 40000;
constexpr int kNotas = 10000;
constexpr int kLineas = 5;
constexpr int kRecibos = 80000;
constexpr int kCobros = 20000;

std::vector<db::Valor> Claves() {
    std::vector<db::Valor> c;
    for (int n = 1; n <= kClientes; ++n) c.emplace_back(n);
    return c;
}

// The totals of one sales kind per client in the main currency (euros),
// following the totalling rules: prices to the document currency's decimals,
// quantities and discounts to two, line and early-payment discounts, IVA by
// rate on the discounted base, expenses and carriage, retention on invoices,
// each part rounded to the currency's decimals, then the total in euros.
std::string TotalesPorCliente(const char* nombre, const char* tipo, bool retencion) {
    const std::string t(tipo), p(nombre);
    const std::string cabecera = "\"Cabecera " + t + "\"";
    // The lines' values once each, then one group per document and rate, then per document.
    return p + "l AS MATERIALIZED (SELECT L.\"Numero\" AS n, L.\"IVA\" AS iva, "
               "ROUND(L.\"Cantidad\", 2) * ROUND(L.\"Precio\", CASE H.\"Moneda\" WHEN 1 THEN 0 ELSE 2 END) AS bruto, "
               "ROUND(L.\"Descuento\", 2) AS dto FROM \"Lineas " + t + "\" AS L JOIN " + cabecera +
           " AS H ON H.\"Numero\" = L.\"Numero\"), " +
           p + "b AS (SELECT n, iva, SUM(bruto) AS bruto, SUM(bruto * dto / 100.0) AS dto FROM " + p + "l GROUP BY n, iva), " +
           p + "d AS (SELECT n, SUM(bruto) AS bruto, SUM(dto) AS dto, "
               "SUM(CASE WHEN iva <> 0 THEN bruto - dto ELSE 0 END) AS gravado, SUM((bruto - dto) * iva) AS cuota FROM " + p +
           "b GROUP BY n), " +
           p + "t AS (SELECT H.\"Cliente\" AS cliente, H.\"Moneda\" AS moneda, CASE H.\"Moneda\" WHEN 1 THEN 0 ELSE 2 END AS dec, "
               "ROUND(H.\"Descuento PP\", 2) AS dpp, H.\"Gastos\" AS gastos, H.\"Portes\" AS portes, " +
           (retencion ? std::string("ROUND(H.\"Retencion\", 2)") : std::string("0")) +
           " AS ret, D.bruto, D.dto, D.gravado, D.cuota FROM " + p + "d AS D JOIN " + cabecera + " AS H ON H.\"Numero\" = D.n), " +
           p + " AS (SELECT cliente, SUM(CASE moneda WHEN 1 THEN ROUND(total / ?1, 2) ELSE ROUND(total, 2) END) AS v FROM "
               "(SELECT cliente, moneda, ROUND(bruto - dto - (bruto - dto) * dpp / 100.0 + ROUND(gastos, dec) + ROUND(portes, dec), dec) "
               "+ ROUND((cuota - cuota * dpp / 100.0) / 100.0, dec) "
               "- ROUND((gravado - gravado * dpp / 100.0) * ret / 100.0, dec) AS total FROM " + p + "t) GROUP BY cliente)";
}

// Paid rows, each converted to euros with its own rounding.
std::string CobradoPorCliente(const char* nombre, const char* tabla) {
    return std::string(nombre) + " AS (SELECT \"Cliente\" AS cliente, SUM(CASE \"Moneda\" WHEN 1 THEN ROUND(ROUND(\"Importe\", 0) / ?1, 2) "
                                 "ELSE ROUND(\"Importe\", 2) END) AS v FROM \"" + tabla + "\" WHERE \"Estado\" = 'Pagado' GROUP BY 1)";
}

std::string SqlSaldos() {
    return "WITH " + TotalesPorCliente("fac", "Facturas de Venta", true) + ", " + TotalesPorCliente("nota", "Notas de Venta", false) +
           ", " + CobradoPorCliente("rec", "Recibos de Clientes") + ", " + CobradoPorCliente("cob", "Cobros de Notas de Venta") +
           " SELECT C.\"Codigo\", ROUND(COALESCE(fac.v, 0) - COALESCE(rec.v, 0) + COALESCE(nota.v, 0) - COALESCE(cob.v, 0), 2) "
           "FROM \"Clientes\" AS C LEFT JOIN fac ON fac.cliente = C.\"Codigo\" LEFT JOIN nota ON nota.cliente = C.\"Codigo\" "
           "LEFT JOIN rec ON rec.cliente = C.\"Codigo\" LEFT JOIN cob ON cob.cliente = C.\"Codigo\" ORDER BY C.\"Codigo\"";
}

std::vector<double> SaldosSQLite() {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* st = nullptr;
    const std::string sql = SqlSaldos();
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
    sqlite3_bind_double(st, 1, gCambioMoneda);
    std::vector<double> r;
    r.reserve(kClientes);
    while (sqlite3_step(st) == SQLITE_ROW) r.push_back(sqlite3_column_double(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return r;
}

// The raw pass is timed in the same iterations, outside the measured time, for the ratio counter.
void BM_Saldos_Campos(benchmark::State& s) {
    const std::vector<db::Valor> claves = Claves();
    double campos = 0, crudo = 0;
    for (auto _ : s) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<QString> v = ValoresCampoCalculado(QStringLiteral("Clientes"), claves, QStringLiteral("Saldo Actual"));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(v);
        s.PauseTiming();
        const auto t2 = std::chrono::steady_clock::now();
        std::vector<double> r = SaldosSQLite();
        benchmark::DoNotOptimize(r);
        crudo += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
        campos += std::chrono::duration<double>(t1 - t0).count();
        s.ResumeTiming();
    }
    s.counters["veces_SQL"] = crudo > 0 ? campos / crudo : 0;
}

void BM_Saldos_SQLite(benchmark::State& s) {
    for (auto _ : s) {
        std::vector<double> v = SaldosSQLite();
        benchmark::DoNotOptimize(v);
    }
}

// One client's balance, as the risk warning asks it: 80 invoices, 20 notes, 200 receipts.
void BM_Saldo_UnCliente(benchmark::State& s) {
    int n = 0;
    for (auto _ : s) {
        QString v = ValorCampoCalculado(QStringLiteral("Clientes"), db::Valor(n++ % kClientes + 1), QStringLiteral("Saldo Actual"));
        benchmark::DoNotOptimize(v);
    }
}

BENCHMARK(BM_Saldos_Campos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Saldos_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Saldo_UnCliente)->Unit(benchmark::kMillisecond)->Iterations(50);

void Documentos(db::BaseDatos& bd, const char* tipo, int cuantos, bool retencion) {
    const QString t = QString::fromUtf8(tipo);
    const QString cabecera = QStringLiteral("INSERT INTO \"Cabecera %1\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\", \"Descuento PP\", "
                                            "\"Gastos\", \"Portes\"%2) VALUES (?, ?, ?, ?, ?, ?, ?%3)")
                                 .arg(t, retencion ? QStringLiteral(", \"Retencion\"") : QString(),
                                      retencion ? QStringLiteral(", ?") : QString());
    const QString linea = QStringLiteral("INSERT INTO \"Lineas %1\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", "
                                         "\"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, 'PINO', ?, ?, ?, ?, 0)")
                              .arg(t);
    for (int n = 1; n <= cuantos; ++n) {
        const bool pesetas = n % 7 == 0;
        db::Parametros c{db::Valor(n), db::Valor(QDate(2025, 1, 1).addDays(n % 700)), db::Valor(n % kClientes + 1),
                         db::Valor(std::int16_t(pesetas ? 1 : 2)), db::Valor(n % 4 == 0 ? 2.0f : 0.0f),
                         db::Valor(n % 5 == 0 ? (pesetas ? 500.0f : 3.5f) : 0.0f), db::Valor(n % 6 == 0 ? (pesetas ? 1000.0f : 6.0f) : 0.0f)};
        if (retencion) c.emplace_back(n % 10 == 0 ? 15.0f : 0.0f);
        bd.Execute(cabecera, c);
        for (int l = 1; l <= kLineas; ++l) {
            const float precio = pesetas ? float(1700 + (n * l) % 997) : float(10.25 + ((n * l) % 37) * 0.5);
            bd.Execute(linea, {db::Valor(n), db::Valor(l), db::Valor(float(l)), db::Valor(precio),
                               db::Valor((n + l) % 3 == 0 ? 5.0f : 0.0f), db::Valor(l % 2 ? 21.0f : 10.0f)});
        }
    }
}

void Cobros(db::BaseDatos& bd, const char* tabla, const char* clave, int cuantos) {
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (\"%2\", \"Cliente\", \"Factura\", \"Importe\", \"Moneda\", \"Estado\", "
                                       "\"Vencimiento\") VALUES (?, ?, ?, ?, ?, ?, ?)")
                            .arg(QString::fromUtf8(tabla), QString::fromUtf8(clave));
    const char* estados[] = {"Pagado", "Pagado", "Pendiente", "Remesa"};
    for (int r = 1; r <= cuantos; ++r) {
        const bool pesetas = r % 9 == 0;
        const float importe = pesetas ? float((r % 13 + 1) * 1234) : float((r % 13 + 1) * 7.35);
        bd.Execute(sql, {db::Valor(r), db::Valor(r % kClientes + 1), db::Valor(r / 2 + 1), db::Valor(importe),
                         db::Valor(std::int16_t(pesetas ? 1 : 2)), db::Valor(QString::fromUtf8(estados[r % 4])),
                         db::Valor(QDate(2025, 1, 1).addDays(r % 700))});
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        for (int c = 1; c <= kClientes; ++c)
            bd.Execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Zona\") VALUES (?, ?, ?)"),
                       {db::Valor(c), db::Valor(QStringLiteral("Cliente %1").arg(c)), db::Valor(c % 10 + 1)});
        Documentos(bd, "Facturas de Venta", kFacturas, true);
        Documentos(bd, "Notas de Venta", kNotas, false);
        Cobros(bd, "Recibos de Clientes", "Numero Recibo", kRecibos);
        Cobros(bd, "Cobros de Notas de Venta", "Numero Cobro", kCobros);
        t.Confirmar();
    }

    // Both ways must give the same figures before their times mean anything.
    {
        const std::vector<QString> campos = ValoresCampoCalculado(QStringLiteral("Clientes"), Claves(), QStringLiteral("Saldo Actual"));
        const std::vector<double> sql = SaldosSQLite();
        int distintos = 0;
        for (int i = 0; i < kClientes; ++i)
            if (i >= int(sql.size()) || campos[std::size_t(i)] != FormatearValor(db::Valor(sql[std::size_t(i)]), 2)) ++distintos;
        std::printf("Saldos: %d clientes, %d distintos entre los campos y el SQL (cliente 1: %s)\n", kClientes, distintos,
                    campos.front().toUtf8().constData());
        if (ValorCampoCalculado(QStringLiteral("Clientes"), db::Valor(7), QStringLiteral("Saldo Actual")) != campos[6])
            std::printf("Saldos: el cliente 7 de uno en uno no coincide\n");
    }

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    double campos = 0, crudo = 0;
    for (const auto& [nombre, t] : informe.tiempos) {
        if (nombre.rfind("BM_Saldos_Campos", 0) == 0) campos = t;
        if (nombre.rfind("BM_Saldos_SQLite", 0) == 0) crudo = t;
    }
    if (crudo > 0) std::printf("\nSaldos de todos los clientes / SQL crudo: %.2f (objetivo: <= 3,0)\n", campos / crudo);
    benchmark::Shutdown();
    return 0;
}
