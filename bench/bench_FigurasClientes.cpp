// The statistics, the monthly figures and the documents of one client with
// 5,000 documents (4,000 invoices, 1,000 notes, 5 lines each, their
// receipts and collections) in a company of 50,000 sales documents and 10
// clients, 20 works, series B on, against a raw SQLite pass that totals the
// client's documents in one set-based statement (the totalling rules in
// SQL) and reads his receipts and collections in another, in the same run.
// Then the statistics and monthly figures of a zone holding half the
// clients (25,000 documents), against the same raw pass over the clients
// that carry an existing zone equal to the code.
// And the client's statistics as his tab makes them: read apart on a thread
// of their own while this thread turns its event loop, until the figures
// are written; with the longest time this thread went without a turn, over
// the 100 ms a key may wait.

#include "FigurasTerceros.h"
#include "VentasClientes.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include "calc/modFigurasClientes.h"
#include "platform/db/LecturaAparte.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

constexpr int kClientes = 10;
constexpr int kFacturas = 40000;
constexpr int kNotas = 10000;
constexpr int kLineas = 5;

// Client 1's figures and documents, or zone 1's figures (the zone window has no documents tab).
FigurasTercero Capa(bool zona = false) {
    FigurasTercero f;
    const figuras::Titular titular = zona ? figuras::TitularZona() : figuras::TitularCliente();
    figuras::OpcionesEstadisticas e;
    e.codigo = QStringLiteral("1");
    e.obras = ObrasTercero();
    figuras::CalcularEstadisticasCifras(figuras::CifrasClientes(), titular, e, f.estadisticas);
    figuras::OpcionesAcumulados a;
    a.codigo = QStringLiteral("1");
    a.hoy = kHoyTercero;
    figuras::CalcularAcumuladosCifras(figuras::CifrasClientes(), titular, a, f.acumulados);
    if (zona) return f;
    docsficha::PeticionDocumentos d;
    d.codigo = QStringLiteral("1");
    d.clases = docsficha::ClasesClientes(true);
    f.documentos = docsficha::CalcularDocumentos(d);
    return f;
}

// The rows of client 1, or of the clients of zone 1 (existing, with an existing zone).
CrudasTercero Crudo(sqlite3* h, bool zona = false) {
    static const std::array<std::string, 2> delCliente = SentenciasVentasCliente("= ?2");
    static const std::array<std::string, 2> deLaZona = SentenciasVentasCliente(
        "IN (SELECT C.\"Codigo\" FROM \"Clientes\" AS C JOIN \"Zonas\" AS Z ON Z.\"Codigo\" = C.\"Zona\" WHERE Z.\"Codigo\" = ?2)");
    std::vector<FilaTercero> r;
    for (const std::string& sql : zona ? deLaZona : delCliente) LeerFilasTercero(h, sql, r);
    return AgruparTercero(std::move(r));
}

void SQLite_(benchmark::State& s, bool zona) {
    const LecturaCruda lectura;
    for (auto _ : s) benchmark::DoNotOptimize(Crudo(lectura.h, zona));
}

// Client 1's statistics read apart, the event loop turned until they are
// written; bloque: the longest stretch of this thread without a turn.
figuras::Tabla EstadisticasApartadas(double& bloque) {
    using Reloj = std::chrono::steady_clock;
    figuras::OpcionesEstadisticas e;
    e.codigo = QStringLiteral("1");
    e.obras = ObrasTercero();
    const auto inicio = Reloj::now();
    figuras::EstadisticasCifrasAparte a(figuras::CifrasClientes(), figuras::TitularCliente(), e);
    figuras::Tabla t;
    a.Rotulos(t);
    a.Preparar();
    bloque = SegundosDesde(inicio);
    std::atomic<bool> listo{false};
    db::TrabajoAparte trabajo(BaseDatosCompartida().Name(), [&](db::LecturaAparte& l) { a.Leer(l); }, [&] { listo = true; });
    while (!listo) {
        const auto antes = Reloj::now();
        QCoreApplication::processEvents();
        bloque = std::max(bloque, SegundosDesde(antes));
    }
    const auto antes = Reloj::now();
    trabajo.Comprobar();
    a.Escribir(t);
    bloque = std::max(bloque, SegundosDesde(antes));
    return t;
}

std::vector<double> gBloques;

void BM_Cliente_Estadisticas(benchmark::State& s) {
    for (auto _ : s) {
        double bloque = 0;
        benchmark::DoNotOptimize(EstadisticasApartadas(bloque));
        gBloques.push_back(bloque);
    }
}

void BM_Cliente_Figuras(benchmark::State& s) {
    MedirTercero(s, [] { return Capa(false); }, [](sqlite3* h) { return Crudo(h, false); });
}
void BM_Cliente_SQLite(benchmark::State& s) { SQLite_(s, false); }
void BM_Zona_Figuras(benchmark::State& s) {
    MedirTercero(s, [] { return Capa(true); }, [](sqlite3* h) { return Crudo(h, true); });
}
void BM_Zona_SQLite(benchmark::State& s) { SQLite_(s, true); }

BENCHMARK(BM_Cliente_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Cliente_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Zona_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Zona_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Cliente_Estadisticas)->Unit(benchmark::kMillisecond)->Iterations(10);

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
            bd.Execute("INSERT INTO \"Zonas\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                       {db::Valor(z), db::Valor(QStringLiteral("Zona %1").arg(z))});
        for (int c = 1; c <= kClientes; ++c)
            bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Zona\") VALUES (?, ?, ?)",
                       {db::Valor(c), db::Valor(QStringLiteral("Cliente %1").arg(c)), db::Valor(c % 2 ? 1 : 2)});
        for (int o = 1; o <= kObrasTercero; ++o)
            bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                       {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
        DocumentosVenta(bd, "Facturas de Venta", kFacturas, true, kClientes, kObrasTercero, kLineas);
        DocumentosVenta(bd, "Notas de Venta", kNotas, false, kClientes, kObrasTercero, kLineas);
        CobrosVenta(bd, "Recibos de Clientes", "Numero Recibo", kFacturas, kClientes, kObrasTercero);
        CobrosVenta(bd, "Cobros de Notas de Venta", "Numero Cobro", kNotas, kClientes, kObrasTercero);
        t.Confirmar();
    }

    CompararTercero("Cliente", Capa(), Crudo(LecturaCruda().h));
    CompararTercero("Zona", Capa(true), Crudo(LecturaCruda().h, true), false);
    {
        // Read apart, the same figures.
        double bloque = 0;
        if (EstadisticasApartadas(bloque).filas != Capa().estadisticas.filas)
            AnotarFalloSQL("las estadísticas leídas aparte no son las de la capa");
    }

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Estadísticas, acumulados y documentos de un cliente / SQL crudo", "BM_Cliente_Figuras", "BM_Cliente_SQLite", 3.0);
    informe.Razon("Estadísticas y acumulados de una zona / SQL crudo", "BM_Zona_Figuras", "BM_Zona_SQLite", 3.0);
    informe.Razon("Estadísticas de un cliente leídas aparte / SQL crudo", "BM_Cliente_Estadisticas", "BM_Cliente_SQLite", 3.0);
    if (!gBloques.empty()) {
        std::sort(gBloques.begin(), gBloques.end());
        informe.ImprimirRazon("Bloqueo más largo en las estadísticas de un cliente / 100 ms", gBloques[gBloques.size() / 2], 0.100, 1.0);
    }
    benchmark::Shutdown();
    return informe.Salida();
}
