// The documents tab of one article: every line of it in the ten sales and
// purchase kinds of two company files (25,000 documents each, 4 lines a
// document, the article on one line of every fifth document), with the
// party's name, against a raw SQLite pass that reads the same rows with the
// same joined statements, in the same run.

#include "Comun.h"
#include "core/TiposDocumento.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/modDocumentosFicha.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPorClase = 2500;  // documents of each of the ten kinds, in each file
constexpr int kLineas = 4;
constexpr int kPartes = 50;  // clients and suppliers
const char* kArticulo = "PINO";

// Parties, works and every kind's documents of one company file.
void Generar(db::BaseDatos& bd) {
    for (int c = 1; c <= kPartes; ++c) {
        bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                   {db::Valor(c), db::Valor(QStringLiteral("Cliente %1").arg(c))});
        bd.Execute("INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                   {db::Valor(c), db::Valor(QStringLiteral("Proveedor %1").arg(c))});
    }
    for (const docsficha::ClaseListada& c : docsficha::ClasesArticulos(true)) {
        const db::SentenciaSql cabecera("INSERT INTO %1 (\"Numero\", \"Fecha\", %2) VALUES (?, ?, ?)",
                                        {db::Identificador::De(c.cabecera), db::Identificador::De(c.campoTitular)});
        const db::SentenciaSql linea("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\") VALUES (?, ?, ?, ?, ?)",
                                     {db::Identificador::De(c.tabla)});
        for (int n = 1; n <= kPorClase; ++n) {
            // One in eleven parties is not on file: its name shows as missing.
            bd.Execute(cabecera, {db::Valor(n), db::Valor(QDate(2025, 1, 1).addDays(n % 700)), db::Valor(n % (kPartes + 5) + 1)});
            for (int l = 1; l <= kLineas; ++l) {
                const QString articulo = l == 2 && n % 5 == 0 ? QString::fromLatin1(kArticulo) : QStringLiteral("ART%1").arg((n + l) % 97);
                bd.Execute(linea, {db::Valor(n), db::Valor(l), db::Valor(articulo), db::Valor(float(l + n % 7) * 0.5f),
                                   db::Valor(float(10.25 + (n * l) % 37))});
            }
        }
    }
}

docsficha::ListaDocumentos Capa() {
    docsficha::PeticionDocumentos p;
    p.campoTitular = QStringLiteral("Articulo");
    p.codigo = QString::fromLatin1(kArticulo);
    p.clases = docsficha::ClasesArticulos(true);
    p.otrasEmpresas = true;
    return docsficha::CalcularLineasDocumentos(p);
}

// The same rows read raw: each kind of each file, the lines joined to their
// header and party, the article bound; the number of rows and their quantity.
// The other file is attached for the pass and detached after it, as the tab
// does (the open company's connection stays open).
struct Crudas {
    int filas = 0;
    double cantidad = 0;
};
Crudas Crudo(sqlite3* h) {
    Crudas r;
    sqlite3_exec(h, "ATTACH '02.MDB' AS e2", nullptr, nullptr, nullptr);
    for (const char* esquema : {"main", "e2"}) {
        for (const docsficha::ClaseListada& c : docsficha::ClasesArticulos(true)) {
            const std::string e(esquema);
            const std::string sql =
                "SELECT l.\"Numero\", l.\"Cantidad\", l.\"Precio\", h.\"Fecha\", h." + db::Q(c.campoTitular).toStdString() +
                ", h.\"Numero\" IS NOT NULL, t.\"Razon Social\", t.\"Codigo\" IS NOT NULL FROM " + e + "." + db::Q(c.tabla).toStdString() +
                " AS l LEFT JOIN " + e + "." + db::Q(c.cabecera).toStdString() + " AS h ON h.\"Numero\" = l.\"Numero\" LEFT JOIN " + e + "." +
                db::Q(c.tablaTitular).toStdString() + " AS t ON t.\"Codigo\" = h." + db::Q(c.campoTitular).toStdString() +
                " WHERE l.\"Articulo\" = ? ORDER BY l.\"Numero\" DESC";
            sqlite3_stmt* st = PrepararCrudo(h, sql.c_str());
            sqlite3_bind_text(st, 1, kArticulo, -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++r.filas;
                r.cantidad += sqlite3_column_double(st, 1);
                for (int i = 2; i <= 7; ++i) benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_exec(h, "DETACH e2", nullptr, nullptr, nullptr);
    return r;
}

struct Cruda {
    sqlite3* h = nullptr;
    Cruda() {
        sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
        db::RegistrarTextoEspanol(h);
    }
    ~Cruda() { sqlite3_close(h); }
    Cruda(const Cruda&) = delete;
    Cruda& operator=(const Cruda&) = delete;
};

void BM_Documentos_Articulo(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Capa());
}
void BM_Documentos_SQLite(benchmark::State& s) {
    const Cruda cruda;
    for (auto _ : s) benchmark::DoNotOptimize(Crudo(cruda.h));
}

BENCHMARK(BM_Documentos_Articulo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Documentos_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gDual = false;
    gModoB = true;
    LlenarEmpresa(Generar);
    catalogo::CrearModelo(QStringLiteral("02.MDB"));
    {
        db::BaseDatos otra = db::BaseDatos::Abrir(QStringLiteral("02.MDB"));
        db::TransaccionEspacio t;
        Generar(otra);
        t.Confirmar();
    }

    // Both ways must read the same rows before their times mean anything.
    {
        const docsficha::ListaDocumentos capa = Capa();
        double cantidad = 0;
        for (const docsficha::FilaDocumentos& f : capa.filas) cantidad += f.importe.ADoble();
        const Crudas c = Crudo(Cruda().h);
        std::printf("Filas: %d (SQL %d), cantidad %.2f (SQL %.2f)%s\n", static_cast<int>(capa.filas.size()), c.filas, cantidad, c.cantidad,
                    capa.error ? " con error" : "");
    }

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Documentos de un artículo en dos empresas / SQL crudo", "BM_Documentos_Articulo", "BM_Documentos_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
