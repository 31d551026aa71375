// The statistics, the monthly figures and the documents of one sales agent
// with 5,000 documents (4,000 invoices, 1,000 notes, 5 lines each, each with
// its own commission on its total) and his payments, in a company of 50,000
// sales documents and 10 agents, 20 works, series B on, against a raw SQLite
// pass that totals the agent's documents with their commissions in one
// set-based statement and reads his payments in another, in the same run.

#include "Comun.h"
#include "VentasClientes.h"
#include "calc/modFigurasClientes.h"
#include "calc/modImportes.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QCoreApplication>
#include <QDate>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kAgentes = 10;
constexpr int kObras = 20;
constexpr int kFacturas = 40000;
constexpr int kNotas = 10000;
constexpr int kPagos = 8000;
constexpr int kLineas = 5;
// Fixed instead of taken from the clock, so the number of month rows stays the same from run to
// run. The generated payments fall due from 2025-01-01 to 2026-12-01, all before it.
const QDate kHoy(2026, 12, 15);

// One label per work in code order, such as "3 - Obra 3"; the single arg fills both %1 marks. The
// order must match Crudas::columnas, where index 3 is work 3.
QStringList Obras() {
    QStringList r;
    for (int o = 1; o <= kObras; ++o) r << QStringLiteral("%1 - Obra %1").arg(o);
    return r;
}

struct Figuras {
    figuras::Tabla estadisticas, acumulados;
    docsficha::ListaDocumentos documentos;
};

// Agent 1's three tabs.
Figuras Capa() {
    Figuras f;
    const figuras::Titular titular = figuras::TitularRepresentante();
    figuras::OpcionesEstadisticas e;
    e.codigo = QStringLiteral("1");
    e.obras = Obras();
    figuras::CalcularEstadisticasCifras(figuras::CifrasRepresentantes(), titular, e, f.estadisticas);
    figuras::OpcionesAcumulados a;
    a.codigo = QStringLiteral("1");
    a.hoy = kHoy;
    figuras::CalcularAcumuladosCifras(figuras::CifrasRepresentantes(), titular, a, f.acumulados);
    docsficha::PeticionDocumentos d;
    d.campoTitular = QStringLiteral("Representante");
    d.codigo = QStringLiteral("1");
    d.clases = docsficha::ClasesRepresentantes(true);
    d.comisiones = true;
    f.documentos = docsficha::CalcularDocumentos(d);
    return f;
}

// One row of the agent's: kind (0 invoices, 1 payments, 2 notes), number, work, date, amount, commission, paid.
struct Fila {
    // Also the index into the three-element arrays of Columna and Crudo, so it must stay between 0
    // and 2.
    int clase;
    long long numero;
    int obra;  // -1: none
    // ISO text, so comparing strings compares dates; empty when the column is NULL.
    std::string fecha;
    double v, c;
    bool pagado;
};

// Both statements return the same seven columns in the same order, so one loop reads them.
// Documents carry a constant 1 as paid and payments a constant 0 as commission. The SQL text is
// built once, on the first call.
std::vector<Fila> FilasCrudas(sqlite3* h) {
    static const std::array<std::string, 2> sentencias{
        "WITH " + TotalesDocumentosSQL("fac", "Facturas de Venta", true, "H.\"Representante\" = ?2") + ", " +
            TotalesDocumentosSQL("nota", "Notas de Venta", false, "H.\"Representante\" = ?2") +
            " SELECT 0, n, obra, fecha, v, c, 1 FROM fac UNION ALL SELECT 2, n, obra, fecha, v, c, 1 FROM nota",
        std::string("SELECT 1, \"Numero Pago\", \"Obra\", \"Vencimiento\", ") + kCobradoSQL + ", 0, \"Estado\" = 'Pagado' " +
            "FROM \"Pagos a Representantes\" WHERE \"Representante\" = ?2"};
    std::vector<Fila> r;
    for (const std::string& sql : sentencias) {
        sqlite3_stmt* st = PrepararCrudo(h, sql.c_str());
        // Parameter 1 is the exchange rate and parameter 2 the agent's code, bound for both
        // statements alike.
        sqlite3_bind_double(st, 1, gCambioMoneda);
        sqlite3_bind_int(st, 2, 1);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // SQLite returns a null pointer for a NULL column, and a std::string can't be built
            // from one. The text must be copied into the row before the next step, which
            // invalidates the pointer.
            const char* f = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            r.push_back({sqlite3_column_int(st, 0), sqlite3_column_int64(st, 1),
                         sqlite3_column_type(st, 2) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 2), f ? f : "",
                         sqlite3_column_double(st, 4), sqlite3_column_double(st, 5), sqlite3_column_int(st, 6) != 0});
        }
        sqlite3_finalize(st);
    }
    return r;
}

// The totals of one statistics column, each array indexed by Fila::clase.
struct Columna {
    std::array<int, 3> cuenta{};
    std::array<double, 3> importe{}, comision{};
    // The latest invoice, pointing into Crudas::filas. That vector must not grow or be copied
    // apart from its columns: moving a Crudas keeps the pointer good, while a copy would still
    // point at the rows of the source.
    const Fila* ultima = nullptr;
};

struct Crudas {
    std::vector<Fila> filas;
    std::vector<Columna> columnas;                       // [Todos], then the works
    std::map<std::string, std::array<double, 8>> meses;  // "yyyy-mm": the monthly columns
    std::size_t documentos = 0;
    double saldo = 0;
};

// Reads the rows, then fills the statistics, the months and the balance in one pass over them. The
// rows are complete before the pass starts, so the pointers kept in Columna::ultima stay valid.
Crudas Crudo(sqlite3* h) {
    Crudas c;
    c.filas = FilasCrudas(h);
    c.columnas.resize(kObras + 1);
    // The last day of the current month, 2026-12-31 for kHoy, so rows dated later in the month
    // than today still count in the monthly figures.
    const std::string limite = QDate(kHoy.year(), kHoy.month(), kHoy.daysInMonth()).toString(Qt::ISODate).toStdString();
    std::array<double, 3> porClase{};
    for (const Fila& f : c.filas) {
        // The documents tab lists every payment and shows a document's commission; the figures count the paid payments.
        const std::size_t k = static_cast<std::size_t>(f.clase);
        ++c.documentos;
        // The balance sets commissions against payments, so a payment adds its amount and a
        // document its commission. This comes before the paid test because unpaid payments enter
        // the balance too.
        porClase[k] += k == 1 ? f.v : f.c;
        if (!f.pagado) continue;
        for (int col : {0, f.obra >= 1 && f.obra <= kObras ? f.obra : -1}) {
            if (col < 0) continue;
            Columna& x = c.columnas[static_cast<std::size_t>(col)];
            ++x.cuenta[k];
            x.importe[k] += f.v;
            x.comision[k] += f.c;
            // Invoices only: the later date wins, and on equal dates the higher number, so the
            // result doesn't depend on the order in which SQLite returns the rows.
            if (k == 0 && (!x.ultima || f.fecha > x.ultima->fecha || (f.fecha == x.ultima->fecha && f.numero > x.ultima->numero)))
                x.ultima = &f;
        }
        if (f.fecha.substr(0, 10) <= limite) {
            // Invoices: count, amount, commission; payments: count, amount; notes likewise.
            static const std::size_t primera[] = {0, 3, 5};
            auto& m = c.meses[f.fecha.substr(0, 7)];
            // For a note, primera[2] is 5, so count, amount and commission go to 5, 6 and 7.
            // Payments use only 3 and 4, hence the test on the commission below.
            m[primera[k]] += 1;
            m[primera[k] + 1] += f.v;
            if (k != 1) m[primera[k] + 2] += f.c;
        }
    }
    // Invoice commissions, minus payments, plus note commissions, rounded after each step and not
    // just at the end.
    for (std::size_t k : {0, 1, 2}) c.saldo = Redondear(c.saldo + (k == 1 ? -1 : 1) * porClase[k], gDecimalesEuros);
    return c;
}

// Builds twelve rows without labels, cells joined by "|", in the order of the layer's table, since
// the two lists are compared as text. The order here must follow any change of rows there.
QStringList TextosEstadisticas(const Crudas& c) {
    QStringList r;
    auto fila = [&](auto celda) {
        QStringList f;
        for (const Columna& x : c.columnas) f << celda(x);
        r << f.join(QLatin1Char('|'));
    };
    // Only paid payments reach importe[1], so this row can differ from Crudas::saldo, which
    // subtracts the unpaid ones as well.
    fila([](const Columna& x) { return ImporteDual(db::Valor(x.comision[0] + x.comision[2] - x.importe[1])); });
    for (std::size_t k : {0, 1, 2}) {
        fila([k](const Columna& x) { return FormatearValor(db::Valor(x.cuenta[k])); });
        fila([k](const Columna& x) { return ImporteDual(db::Valor(x.importe[k])); });
        if (k != 1) fila([k](const Columna& x) { return ImporteDual(db::Valor(x.comision[k])); });
    }
    fila([](const Columna& x) {
        return x.ultima ? QDate::fromString(QString::fromStdString(x.ultima->fecha).left(10), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"))
                        : QString();
    });
    fila([](const Columna& x) { return x.ultima ? ImporteDual(db::Valor(x.ultima->v)) : QString(); });
    fila([](const Columna& x) { return x.ultima ? ImporteDual(db::Valor(x.ultima->c)) : QString(); });
    return r;
}

// The month rows from the first to the current month, then "Suma".
QStringList TextosAcumulados(const Crudas& c) {
    // Marks the count columns 0, 3 and 5, the same positions as primera in Crudo; the others are
    // formatted as amounts.
    static const bool cuenta[] = {true, false, false, true, false, true, false, false};
    QStringList r;
    std::array<double, 8> suma{};
    const auto texto = [](const std::array<double, 8>& v) {
        QStringList f;
        for (std::size_t i = 0; i < v.size(); ++i) f << (cuenta[i] ? FormatearValor(db::Valor(v[i])) : ImporteDual(db::Valor(v[i])));
        return f.join(QLatin1Char('|'));
    };
    // The map is sorted by "yyyy-mm", so its first key is the earliest month. With no rows at all,
    // only the current month and the sum are written.
    QDate mes = c.meses.empty() ? kHoy : QDate::fromString(QString::fromStdString(c.meses.begin()->first) + QStringLiteral("-01"), Qt::ISODate);
    // Starting on day 1 makes the current month pass the test: 2026-12-01 is not after 2026-12-15,
    // but 2027-01-01 is. Months without rows still give a row of zeros.
    for (mes = QDate(mes.year(), mes.month(), 1); mes <= kHoy; mes = mes.addMonths(1)) {
        const auto it = c.meses.find(mes.toString(QStringLiteral("yyyy-MM")).toStdString());
        const std::array<double, 8> v = it == c.meses.end() ? std::array<double, 8>{} : it->second;
        for (std::size_t i = 0; i < v.size(); ++i) suma[i] += v[i];
        r << texto(v);
    }
    r << texto(suma);
    return r;
}

// Drops the label cell of each row, and the "Media Mensual" rows, which the raw pass doesn't
// compute. Every row needs at least one cell, as first() requires a non-empty list.
QStringList SinRotulos(const figuras::Tabla& t) {
    QStringList r;
    for (const QStringList& f : t.filas)
        if (f.first() != QLatin1String("Media Mensual")) r << f.mid(1).join(QLatin1Char('|'));
    return r;
}

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Runs the raw pass inside each iteration with the benchmark's timer paused, so both ways are
// measured side by side under the same conditions. The counter divides the two summed times; the
// reported time covers the layer alone.
void BM_Representante_Figuras(benchmark::State& s) {
    const LecturaCruda lectura;
    double capa = 0, crudo = 0;
    for (auto _ : s) {
        const auto t0 = std::chrono::steady_clock::now();
        Figuras f = Capa();
        capa += Segundos(t0);
        benchmark::DoNotOptimize(f);
        s.PauseTiming();
        const auto t1 = std::chrono::steady_clock::now();
        Crudas c = Crudo(lectura.h);
        crudo += Segundos(t1);
        benchmark::DoNotOptimize(c);
        s.ResumeTiming();
    }
    s.counters["veces_SQL"] = crudo > 0 ? capa / crudo : 0;
}

void BM_Representante_SQLite(benchmark::State& s) {
    const LecturaCruda lectura;
    for (auto _ : s) benchmark::DoNotOptimize(Crudo(lectura.h));
}

// main passes these two function names to Informe::Razon as strings, so renaming one means
// changing it there too.
BENCHMARK(BM_Representante_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Representante_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    gModoB = true;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        // One transaction around all the inserts spares SQLite a commit per statement.
        db::TransaccionEspacio t;
        for (int o = 1; o <= kObras; ++o)
            bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                       {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
        DocumentosVenta(bd, "Facturas de Venta", kFacturas, true, kAgentes, kObras, kLineas);
        DocumentosVenta(bd, "Notas de Venta", kNotas, false, kAgentes, kObras, kLineas);
        // Each document's agent and its own commission on its total: 5, 7,5 or 10 %.
        for (const char* tipo : {"Facturas de Venta", "Notas de Venta"})
            bd.Execute(db::SentenciaSql("UPDATE %1 SET \"Representante\" = \"Cliente\", \"Comision\" = "
                                        "CASE \"Numero\" % 3 WHEN 0 THEN 5 WHEN 1 THEN 7.5 ELSE 10 END, \"Aplicar Comision\" = 'Total'",
                                        {db::Identificador::De(QStringLiteral("Cabecera ") + QString::fromUtf8(tipo))}));
        // Agent 1 gets the payments whose number is a multiple of 10, so p % 4 is 0 or 2 and his
        // 800 are half "Pagado", half "Pendiente". Payment 20 is paid, for work 2, due 2025-01-21,
        // with amount 8 * 7.35 = 58.80.
        const char* estados[] = {"Pagado", "Pagado", "Pendiente", "Remesa"};
        for (int p = 1; p <= kPagos; ++p)
            bd.Execute("INSERT INTO \"Pagos a Representantes\" (\"Numero Pago\", \"Representante\", \"Importe\", \"Moneda\", "
                       "\"Estado\", \"Vencimiento\", \"Obra\") VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {db::Valor(p), db::Valor(p % kAgentes + 1), db::Valor(float((p % 13 + 1) * 7.35)), db::Valor(std::int16_t(2)),
                        db::Valor(QString::fromUtf8(estados[p % 4])), db::Valor(QDate(2025, 1, 1).addDays(p % 700)),
                        db::Valor(p / kAgentes % (kObras + 1))});
        // Must come before the comparison and the benchmarks, which read this data.
        t.Confirmar();
    }

    // Both ways must give the same figures before their times mean anything.
    {
        // The temporary LecturaCruda lives until the end of this statement, long enough for Crudo,
        // whose result holds copies and no SQLite handle.
        const Crudas c = Crudo(LecturaCruda().h);
        const Figuras f = Capa();
        const QStringList estadisticas = SinRotulos(f.estadisticas), acumulados = SinRotulos(f.acumulados);
        std::printf("Estadísticas: %d filas, %d distintas del SQL (comisiones [Todos]: %s)\n", static_cast<int>(estadisticas.size()),
                    FilasDistintas(estadisticas, TextosEstadisticas(c)), estadisticas.value(3).section(QLatin1Char('|'), 0, 0).toUtf8().constData());
        std::printf("Acumulados: %d filas, %d distintas del SQL (suma: %s)\n", static_cast<int>(acumulados.size()),
                    FilasDistintas(acumulados, TextosAcumulados(c)), acumulados.value(acumulados.size() - 1).toUtf8().constData());
        std::printf("Documentos: %d filas (SQL %d), saldo %s (SQL %s)%s\n", static_cast<int>(f.documentos.filas.size()),
                    static_cast<int>(c.documentos), FormatearValor(db::Valor(f.documentos.saldo.ADoble()), 2).toUtf8().constData(),
                    FormatearValor(db::Valor(c.saldo), 2).toUtf8().constData(), f.documentos.error ? " con error" : "");
    }

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Estadísticas, acumulados y documentos de un representante / SQL crudo", "BM_Representante_Figuras",
                  "BM_Representante_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
