// The statistics, the monthly figures and the documents of one client with
// 5,000 documents (4,000 invoices, 1,000 notes, 5 lines each, their
// receipts and collections) in a company of 50,000 sales documents and 10
// clients, 20 works, series B on, against a raw SQLite pass that totals the
// client's documents in one set-based statement (the totalling rules in
// SQL) and reads his receipts and collections in another, in the same run.
// Then the statistics and monthly figures of a zone holding half the
// clients (25,000 documents), against the same raw pass over the clients
// that carry an existing zone equal to the code.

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

constexpr int kClientes = 10;
constexpr int kObras = 20;
constexpr int kFacturas = 40000;
constexpr int kNotas = 10000;
constexpr int kLineas = 5;
const QDate kHoy(2026, 12, 15);

QStringList Obras() {
    QStringList r;
    for (int o = 1; o <= kObras; ++o) r << QStringLiteral("%1 - Obra %1").arg(o);
    return r;
}

// --- the layer ----------------------------------------------------------------------

struct Figuras {
    figuras::Tabla estadisticas, acumulados;
    docsficha::ListaDocumentos documentos;
};

// Client 1's figures and documents, or zone 1's figures (the zone window has no documents tab).
Figuras Capa(bool zona = false) {
    Figuras f;
    const figuras::Titular titular = zona ? figuras::TitularZona() : figuras::TitularCliente();
    figuras::OpcionesEstadisticas e;
    e.codigo = QStringLiteral("1");
    e.obras = Obras();
    figuras::CalcularEstadisticasCifras(figuras::CifrasClientes(), titular, e, f.estadisticas);
    figuras::OpcionesAcumulados a;
    a.codigo = QStringLiteral("1");
    a.hoy = kHoy;
    figuras::CalcularAcumuladosCifras(figuras::CifrasClientes(), titular, a, f.acumulados);
    if (zona) return f;
    docsficha::PeticionDocumentos d;
    d.codigo = QStringLiteral("1");
    d.clases = docsficha::ClasesClientes(true);
    f.documentos = docsficha::CalcularDocumentos(d);
    return f;
}

// --- the raw pass -------------------------------------------------------------------

// One row of the client's: kind (0 invoices, 1 receipts, 2 notes, 3 collections), number, work, date, amount, paid.
struct Fila {
    int clase;
    long long numero;
    int obra;  // -1: none
    std::string fecha;
    double v;
    bool pagado;
};

// The rows of client 1, or of the clients of zone 1 (existing, with an existing zone).
std::vector<Fila> FilasCrudas(sqlite3* h, bool zona = false) {
    const auto sentencias = [](const std::string& quien) {
        return std::array<std::string, 2>{
            "WITH " + TotalesDocumentosSQL("fac", "Facturas de Venta", true, "H.\"Cliente\" " + quien) + ", " +
                TotalesDocumentosSQL("nota", "Notas de Venta", false, "H.\"Cliente\" " + quien) +
                " SELECT 0, n, obra, fecha, v, 1 FROM fac UNION ALL SELECT 2, n, obra, fecha, v, 1 FROM nota",
            std::string("SELECT 1, \"Numero Recibo\", \"Obra\", \"Vencimiento\", ") + kCobradoSQL +
                ", \"Estado\" = 'Pagado' FROM \"Recibos de Clientes\" WHERE \"Cliente\" " + quien +
                " UNION ALL SELECT 3, \"Numero Cobro\", \"Obra\", \"Vencimiento\", " + kCobradoSQL +
                ", \"Estado\" = 'Pagado' FROM \"Cobros de Notas de Venta\" WHERE \"Cliente\" " + quien};
    };
    static const std::array<std::string, 2> delCliente = sentencias("= ?2");
    static const std::array<std::string, 2> deLaZona = sentencias(
        "IN (SELECT C.\"Codigo\" FROM \"Clientes\" AS C JOIN \"Zonas\" AS Z ON Z.\"Codigo\" = C.\"Zona\" WHERE Z.\"Codigo\" = ?2)");
    std::vector<Fila> r;
    for (const std::string& sql : zona ? deLaZona : delCliente) {
        sqlite3_stmt* st = PrepararCrudo(h, sql.c_str());
        sqlite3_bind_double(st, 1, gCambioMoneda);
        sqlite3_bind_int(st, 2, 1);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char* f = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            r.push_back({sqlite3_column_int(st, 0), sqlite3_column_int64(st, 1),
                         sqlite3_column_type(st, 2) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 2), f ? f : "",
                         sqlite3_column_double(st, 4), sqlite3_column_int(st, 5) != 0});
        }
        sqlite3_finalize(st);
    }
    return r;
}

struct Columna {
    std::array<int, 4> cuenta{};
    std::array<double, 4> importe{};
    const Fila* ultima = nullptr;
    const Fila* primera = nullptr;
};

struct Crudas {
    std::vector<Fila> filas;
    std::vector<Columna> columnas;                    // [Todos], then the works
    std::map<std::string, std::array<double, 8>> meses;  // "yyyy-mm": count and amount per kind
    std::size_t documentos = 0;
    double saldo = 0;
};

Crudas Crudo(sqlite3* h, bool zona = false) {
    Crudas c;
    c.filas = FilasCrudas(h, zona);
    c.columnas.resize(kObras + 1);
    const std::string limite = QDate(kHoy.year(), kHoy.month(), kHoy.daysInMonth()).toString(Qt::ISODate).toStdString();
    std::array<double, 4> porClase{};
    for (const Fila& f : c.filas) {
        // The documents tab lists every receipt; the figures count the paid ones.
        ++c.documentos;
        porClase[static_cast<std::size_t>(f.clase)] += f.v;
        if (!f.pagado) continue;
        for (int col : {0, f.obra >= 1 && f.obra <= kObras ? f.obra : -1}) {
            if (col < 0) continue;
            Columna& x = c.columnas[static_cast<std::size_t>(col)];
            ++x.cuenta[static_cast<std::size_t>(f.clase)];
            x.importe[static_cast<std::size_t>(f.clase)] += f.v;
            if (f.clase == 0) {
                if (!x.ultima || f.fecha > x.ultima->fecha || (f.fecha == x.ultima->fecha && f.numero > x.ultima->numero)) x.ultima = &f;
                if (!x.primera || f.fecha < x.primera->fecha || (f.fecha == x.primera->fecha && f.numero > x.primera->numero)) x.primera = &f;
            }
        }
        if (f.fecha.substr(0, 10) <= limite) {
            auto& m = c.meses[f.fecha.substr(0, 7)];
            m[2 * static_cast<std::size_t>(f.clase)] += 1;
            m[2 * static_cast<std::size_t>(f.clase) + 1] += f.v;
        }
    }
    for (std::size_t k : {0, 1, 2, 3}) c.saldo = Redondear(c.saldo + (k % 2 ? -1 : 1) * porClase[k], gDecimalesEuros);
    return c;
}

// --- what both give, as the tabs show it ---------------------------------------------

QStringList TextosEstadisticas(const Crudas& c) {
    QStringList r;
    auto fila = [&](auto celda) {
        QStringList f;
        for (const Columna& x : c.columnas) f << celda(x);
        r << f.join(QLatin1Char('|'));
    };
    fila([](const Columna& x) { return ImporteDual(db::Valor(x.importe[0] - x.importe[1] + x.importe[2] - x.importe[3])); });
    for (std::size_t k : {0, 1, 2, 3}) {
        fila([k](const Columna& x) { return FormatearValor(db::Valor(x.cuenta[k])); });
        fila([k](const Columna& x) { return ImporteDual(db::Valor(x.importe[k])); });
    }
    for (bool ultima : {true, false}) {
        const auto de = [ultima](const Columna& x) { return ultima ? x.ultima : x.primera; };
        fila([de](const Columna& x) {
            return de(x) ? QDate::fromString(QString::fromStdString(de(x)->fecha).left(10), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"))
                         : QString();
        });
        fila([de](const Columna& x) { return de(x) ? ImporteDual(db::Valor(de(x)->v)) : QString(); });
    }
    return r;
}

// The month rows from the first to the current month, then "Suma".
QStringList TextosAcumulados(const Crudas& c) {
    QStringList r;
    std::array<double, 8> suma{};
    const auto texto = [](const std::array<double, 8>& v) {
        QStringList f;
        for (std::size_t i = 0; i < v.size(); ++i) f << (i % 2 ? ImporteDual(db::Valor(v[i])) : FormatearValor(db::Valor(v[i])));
        return f.join(QLatin1Char('|'));
    };
    QDate mes = c.meses.empty() ? kHoy : QDate::fromString(QString::fromStdString(c.meses.begin()->first) + QStringLiteral("-01"), Qt::ISODate);
    for (mes = QDate(mes.year(), mes.month(), 1); mes <= kHoy; mes = mes.addMonths(1)) {
        const auto it = c.meses.find(mes.toString(QStringLiteral("yyyy-MM")).toStdString());
        const std::array<double, 8> v = it == c.meses.end() ? std::array<double, 8>{} : it->second;
        for (std::size_t i = 0; i < v.size(); ++i) suma[i] += v[i];
        r << texto(v);
    }
    r << texto(suma);
    return r;
}

// The figures without captions, "Media Mensual" left out.
QStringList SinRotulos(const figuras::Tabla& t) {
    QStringList r;
    for (const QStringList& f : t.filas)
        if (f.first() != QLatin1String("Media Mensual")) r << f.mid(1).join(QLatin1Char('|'));
    return r;
}

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// The raw pass is timed in the same iterations, outside the measured time, for the ratio.
void Figuras_(benchmark::State& s, bool zona) {
    const LecturaCruda lectura;
    sqlite3* h = lectura.h;
    double capa = 0, crudo = 0;
    for (auto _ : s) {
        const auto t0 = std::chrono::steady_clock::now();
        Figuras f = Capa(zona);
        capa += Segundos(t0);
        benchmark::DoNotOptimize(f);
        s.PauseTiming();
        const auto t1 = std::chrono::steady_clock::now();
        Crudas c = Crudo(h, zona);
        crudo += Segundos(t1);
        benchmark::DoNotOptimize(c);
        s.ResumeTiming();
    }
    s.counters["veces_SQL"] = crudo > 0 ? capa / crudo : 0;
}

void SQLite_(benchmark::State& s, bool zona) {
    const LecturaCruda lectura;
    for (auto _ : s) benchmark::DoNotOptimize(Crudo(lectura.h, zona));
}

void BM_Cliente_Figuras(benchmark::State& s) { Figuras_(s, false); }
void BM_Cliente_SQLite(benchmark::State& s) { SQLite_(s, false); }
void BM_Zona_Figuras(benchmark::State& s) { Figuras_(s, true); }
void BM_Zona_SQLite(benchmark::State& s) { SQLite_(s, true); }

BENCHMARK(BM_Cliente_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Cliente_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Zona_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Zona_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    gModoB = true;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        // Zone 1 holds the odd clients, half of them and of the documents; zone 2 the others.
        for (int z : {1, 2})
            bd.Execute(QStringLiteral("INSERT INTO \"Zonas\" (\"Codigo\", \"Nombre\") VALUES (?, ?)"),
                       {db::Valor(z), db::Valor(QStringLiteral("Zona %1").arg(z))});
        for (int c = 1; c <= kClientes; ++c)
            bd.Execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Zona\") VALUES (?, ?, ?)"),
                       {db::Valor(c), db::Valor(QStringLiteral("Cliente %1").arg(c)), db::Valor(c % 2 ? 1 : 2)});
        for (int o = 1; o <= kObras; ++o)
            bd.Execute(QStringLiteral("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)"),
                       {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
        DocumentosVenta(bd, "Facturas de Venta", kFacturas, true, kClientes, kObras, kLineas);
        DocumentosVenta(bd, "Notas de Venta", kNotas, false, kClientes, kObras, kLineas);
        CobrosVenta(bd, "Recibos de Clientes", "Numero Recibo", kFacturas, kClientes, kObras);
        CobrosVenta(bd, "Cobros de Notas de Venta", "Numero Cobro", kNotas, kClientes, kObras);
        t.Confirmar();
    }

    // Both ways must give the same figures before their times mean anything.
    {
        const Crudas c = Crudo(LecturaCruda().h);
        const Figuras f = Capa();
        const QStringList estadisticas = SinRotulos(f.estadisticas), acumulados = SinRotulos(f.acumulados);
        std::printf("Estadísticas: %d filas, %d distintas del SQL (facturas [Todos]: %s)\n", static_cast<int>(estadisticas.size()),
                    FilasDistintas(estadisticas, TextosEstadisticas(c)), estadisticas.value(1).section(QLatin1Char('|'), 0, 0).toUtf8().constData());
        std::printf("Acumulados: %d filas, %d distintas del SQL (suma: %s)\n", static_cast<int>(acumulados.size()),
                    FilasDistintas(acumulados, TextosAcumulados(c)), acumulados.value(acumulados.size() - 1).toUtf8().constData());
        std::printf("Documentos: %d filas (SQL %d), saldo %s (SQL %s)%s\n", static_cast<int>(f.documentos.filas.size()),
                    static_cast<int>(c.documentos), FormatearValor(db::Valor(f.documentos.saldo), 2).toUtf8().constData(),
                    FormatearValor(db::Valor(c.saldo), 2).toUtf8().constData(), f.documentos.error ? " con error" : "");
        const Crudas cz = Crudo(LecturaCruda().h, true);
        const Figuras fz = Capa(true);
        const QStringList ez = SinRotulos(fz.estadisticas), az = SinRotulos(fz.acumulados);
        std::printf("Zona: estadísticas %d filas, %d distintas del SQL (facturas [Todos]: %s); acumulados %d filas, %d distintas\n",
                    static_cast<int>(ez.size()), FilasDistintas(ez, TextosEstadisticas(cz)),
                    ez.value(1).section(QLatin1Char('|'), 0, 0).toUtf8().constData(), static_cast<int>(az.size()),
                    FilasDistintas(az, TextosAcumulados(cz)));
    }

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const double capa = informe.Tiempo("BM_Cliente_Figuras"), crudo = informe.Tiempo("BM_Cliente_SQLite");
    if (crudo > 0) std::printf("\nEstadísticas, acumulados y documentos de un cliente / SQL crudo: %.2f (objetivo: <= 3,0)\n", capa / crudo);
    const double zona = informe.Tiempo("BM_Zona_Figuras"), zonaCrudo = informe.Tiempo("BM_Zona_SQLite");
    if (zonaCrudo > 0) std::printf("Estadísticas y acumulados de una zona / SQL crudo: %.2f (objetivo: <= 3,0)\n", zona / zonaCrudo);
    benchmark::Shutdown();
    return 0;
}
