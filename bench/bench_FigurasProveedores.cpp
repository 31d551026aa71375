// The statistics, the monthly figures and the documents of one supplier with
// 5,000 documents (4,000 purchase invoices, 1,000 purchase notes, 5 lines
// each, every line booked to a work, and its payments) in a company of
// 50,000 purchase documents and 10 suppliers, 20 works, series B on,
// against a raw SQLite pass that totals the supplier's documents in one
// set-based statement (the totalling rules in SQL), reads the distinct works
// of their lines in another and its payments in a third, in the same run.

#include "FigurasTerceros.h"
#include "VentasClientes.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QCoreApplication>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr int kProveedores = 10;
constexpr int kFacturas = 40000;
constexpr int kNotas = 10000;
constexpr int kLineas = 5;

FigurasTercero Capa() {
    FigurasTercero f;
    figuras::OpcionesEstadisticas e;
    e.codigo = QStringLiteral("1");
    e.obras = ObrasTercero();
    figuras::CalcularEstadisticasCifras(figuras::CifrasProveedores(), figuras::TitularProveedor(), e, f.estadisticas);
    figuras::OpcionesAcumulados a;
    a.codigo = QStringLiteral("1");
    a.hoy = kHoyTercero;
    figuras::CalcularAcumuladosCifras(figuras::CifrasProveedores(), figuras::TitularProveedor(), a, f.acumulados);
    docsficha::PeticionDocumentos d;
    d.campoTitular = QStringLiteral("Proveedor");
    d.codigo = QStringLiteral("1");
    d.clases = docsficha::ClasesProveedores(true);
    f.documentos = docsficha::CalcularDocumentos(d);
    return f;
}

// The CTE "p" of supplier ?2's documents of a purchase kind, totalled; purchases carry no commission.
std::string Compras(const char* p, const char* tipo) {
    return TotalesDocumentosSQL(p, tipo, false, "H.\"Proveedor\" = ?2", "Proveedor", "NULL", "NULL");
}

// Supplier 1's rows: its documents' totals, the works of their lines, its
// payments; and, for the documents tab alone, its orders and delivery notes.
CrudasTercero Crudo(sqlite3* h) {
    static const std::string documentos = "WITH " + Compras("fac", "Facturas de Compra") + ", " + Compras("nota", "Notas de Compra") +
                                          " SELECT 0, n, NULL, fecha, v, 1 FROM fac UNION ALL SELECT 2, n, NULL, fecha, v, 1 FROM nota";
    static const std::string listados = "WITH " + Compras("ped", "Pedidos a Proveedores") + ", " + Compras("alb", "Albaranes de Compra") +
                                        " SELECT COUNT(*), TOTAL(v) FROM (SELECT v FROM ped UNION ALL SELECT v FROM alb)";
    static const std::string pagos =
        std::string("SELECT 1, \"Numero Pago\", \"Obra\", \"Vencimiento\", ") + kCobradoSQL +
        ", \"Estado\" = 'Pagado' FROM \"Pagos a Proveedores\" WHERE \"Proveedor\" = ?2 UNION ALL SELECT 3, \"Numero Pago\", \"Obra\", "
        "\"Vencimiento\", " + kCobradoSQL + ", \"Estado\" = 'Pagado' FROM \"Pagos de Notas de Compra\" WHERE \"Proveedor\" = ?2";
    static const std::string obras =
        "SELECT DISTINCT 0, L.\"Numero\", L.\"Obra\" FROM \"Lineas Facturas de Compra\" AS L JOIN \"Cabecera Facturas de Compra\" AS H "
        "ON H.\"Numero\" = L.\"Numero\" WHERE H.\"Proveedor\" = ?2 UNION ALL SELECT DISTINCT 2, L.\"Numero\", L.\"Obra\" FROM "
        "\"Lineas Notas de Compra\" AS L JOIN \"Cabecera Notas de Compra\" AS H ON H.\"Numero\" = L.\"Numero\" WHERE H.\"Proveedor\" = ?2";
    std::vector<FilaTercero> r;
    LeerFilasTercero(h, documentos, r);
    LeerFilasTercero(h, pagos, r);
    // Each document's works, from its lines.
    std::unordered_map<long long, std::size_t> posicion;
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].clase % 2 == 0) posicion.emplace(r[i].numero * 4 + r[i].clase, i);
    sqlite3_stmt* st = PrepararCrudo(h, obras.c_str());
    sqlite3_bind_int(st, 2, 1);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto it = posicion.find(sqlite3_column_int64(st, 1) * 4 + sqlite3_column_int(st, 0));
        if (it != posicion.end() && sqlite3_column_type(st, 2) != SQLITE_NULL) r[it->second].obras.push_back(sqlite3_column_int(st, 2));
    }
    sqlite3_finalize(st);
    CrudasTercero c = AgruparTercero(std::move(r));
    st = PrepararCrudo(h, listados.c_str());
    sqlite3_bind_double(st, 1, gCambioMoneda);
    sqlite3_bind_int(st, 2, 1);
    if (sqlite3_step(st) == SQLITE_ROW) c.documentos += static_cast<std::size_t>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return c;
}

void BM_Proveedor_Figuras(benchmark::State& s) { MedirTercero(s, Capa, Crudo); }
void BM_Proveedor_SQLite(benchmark::State& s) {
    const LecturaCruda lectura;
    for (auto _ : s) benchmark::DoNotOptimize(Crudo(lectura.h));
}

BENCHMARK(BM_Proveedor_Figuras)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Proveedor_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    gModoB = true;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        for (int p = 1; p <= kProveedores; ++p)
            bd.Execute("INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                       {db::Valor(p), db::Valor(QStringLiteral("Proveedor %1").arg(p))});
        for (int o = 1; o <= kObrasTercero; ++o)
            bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                       {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
        DocumentosTercero(bd, "Facturas de Compra", kFacturas, false, kProveedores, kObrasTercero, kLineas, "Proveedor", true);
        DocumentosTercero(bd, "Notas de Compra", kNotas, false, kProveedores, kObrasTercero, kLineas, "Proveedor", true);
        CobrosTercero(bd, "Pagos a Proveedores", "Numero Pago", kFacturas, kProveedores, kObrasTercero, "Proveedor");
        CobrosTercero(bd, "Pagos de Notas de Compra", "Numero Pago", kNotas, kProveedores, kObrasTercero, "Proveedor");
        t.Confirmar();
    }

    CompararTercero("Proveedor", Capa(), Crudo(LecturaCruda().h));

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Estadísticas, acumulados y documentos de un proveedor / SQL crudo", "BM_Proveedor_Figuras", "BM_Proveedor_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
