// A new company made from a company of 20,000 articles (60,000 composition
// rows) and 5,000 clients, against a raw SQLite pass doing the same work
// (the model copied and flushed to the disk, its company row added, then
// each of the fifteen tables and the compositions and format items copied by
// one INSERT ... SELECT from the attached file in key order, committed to
// the disk, and the new file checked as the program checks it), in the same
// run. Prints the ratio.

#include "Comun.h"
#include "company/modCrearEmpresa.h"
#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kArticulos = 20000;
constexpr int kComponentes = 3;
constexpr int kClientes = 5000;

void Generar(db::BaseDatos& bd) {
    for (int a = 1; a <= kArticulos; ++a) {
        const QString ref = QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0'));
        bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\") VALUES (?, ?, ?)",
                   {db::Valor(ref), db::Valor(QStringLiteral("Tablero %1").arg(a)), db::Valor(a % 8 + 1)});
        for (int l = 1; l <= kComponentes; ++l)
            bd.Execute("INSERT INTO \"Articulos Compuestos\" (\"Articulo\", \"Linea\", \"Referencia\", \"Cantidad\") "
                       "VALUES (?, ?, ?, ?)",
                       {db::Valor(ref), db::Valor(l), db::Valor(QStringLiteral("ART%1").arg((a + l) % kArticulos + 1, 6, 10, QLatin1Char('0'))),
                        db::Valor(float(l))});
    }
    for (int c = 1; c <= kClientes; ++c)
        bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                   {db::Valor(c), db::Valor(QStringLiteral("Cliente %1").arg(c))});
}

void Crear(int codigo) {
    CrearFicheroEmpresa(codigo, QStringLiteral("01.MDB"), [&](db::Recordset& rs) {
        rs.SetField(QStringLiteral("Codigo"), db::Valor::Largo(codigo));
        rs.SetField(QStringLiteral("Nombre"), db::Valor(QStringLiteral("Nueva")));
    });
}

// The columns of the table's first index (the first made) as an ORDER BY.
std::string OrdenPrimerIndice(sqlite3* h, const std::string& tabla) {
    sqlite3_stmt* i = PrepararCrudo(h, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                                       "AND sql IS NOT NULL ORDER BY rowid LIMIT 1");
    sqlite3_bind_text(i, 1, tabla.c_str(), -1, SQLITE_TRANSIENT);
    std::string orden;
    if (sqlite3_step(i) == SQLITE_ROW) {
        sqlite3_stmt* c = PrepararCrudo(h, "SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
        sqlite3_bind_text(c, 1, reinterpret_cast<const char*>(sqlite3_column_text(i, 0)), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(c) == SQLITE_ROW) {
            if (!orden.empty()) orden += ", ";
            orden += db::Q(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c, 0)))).toStdString();
            if (sqlite3_column_int(c, 1)) orden += " DESC";
        }
        sqlite3_finalize(c);
    }
    sqlite3_finalize(i);
    return orden.empty() ? "rowid" : orden;
}

// The same copies straight through the engine.
void CrearCrudo(int codigo) {
    const QString nombre = QStringLiteral("%1.MDB").arg(codigo, 2, 10, QLatin1Char('0'));
    QFile::copy(QStringLiteral("MODELO.MDB"), nombre);
    {
        const int fd = ::open(QFile::encodeName(nombre).constData(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) AnotarFalloSQL("la copia del modelo no llega al disco");
        if (fd >= 0) ::close(fd);
    }
    // Each table's rows go in in the order of its first index, as the
    // company's copy adds them (the engine's faster whole-record transfer is
    // for an unordered copy only), the compositions and format items only
    // those of a copied article or format.
    QStringList tablas = TablasNuevaEmpresa();
    tablas << QStringLiteral("Articulos Compuestos") << QStringLiteral("Campos Impresion Documentos");
    std::vector<std::string> orden;
    {
        sqlite3* o = AbrirCrudo("01.MDB", SQLITE_OPEN_READONLY);
        for (const QString& t : tablas) orden.push_back(OrdenPrimerIndice(o, t.toStdString()));
        sqlite3_close(o);
    }
    const ConexionCruda sql(nombre);
    sql("ATTACH '01.MDB' AS o");
    sql("BEGIN");
    sql("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\") VALUES (" + std::to_string(codigo) + ", 'Nueva')");
    for (qsizetype k = 0; k < tablas.size(); ++k) {
        const std::string q = db::Q(tablas[k]).toStdString();
        std::string donde;
        if (tablas[k] == QLatin1String("Articulos Compuestos"))
            donde = " WHERE \"Articulo\" IN (SELECT \"Referencia\" FROM o.\"Articulos\")";
        else if (tablas[k] == QLatin1String("Campos Impresion Documentos"))
            donde = " WHERE \"Codigo\" IN (SELECT \"Codigo\" FROM o.\"Formatos Impresion Documentos\")";
        sql("INSERT OR REPLACE INTO main." + q + " SELECT * FROM o." + q + donde + " ORDER BY " + orden[static_cast<std::size_t>(k)]);
    }
    sql("COMMIT");
    // Every page read back, and the tables the model brought with their indexes against their rows.
    sqlite3* h = AbrirCrudo(QFile::encodeName(nombre).constData(), SQLITE_OPEN_READONLY);
    const auto uno = [h](const std::string& q) {
        sqlite3_stmt* st = PrepararCrudo(h, q.c_str());
        const bool fila = sqlite3_step(st) == SQLITE_ROW;
        const std::string r = fila ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : std::string();
        sqlite3_finalize(st);
        return r;
    };
    if (uno("PRAGMA quick_check") != "ok") AnotarFalloSQL("quick_check");
    std::vector<std::string> delModelo;
    sqlite3_stmt* st = PrepararCrudo(h, "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'");
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (!tablas.contains(t, Qt::CaseInsensitive)) delModelo.push_back(db::Q(t).toStdString());
    }
    sqlite3_finalize(st);
    for (const std::string& t : delModelo)
        if (uno("PRAGMA integrity_check(" + t + ")") != "ok") AnotarFalloSQL("integrity_check");
    sqlite3_close(h);
}

int gCodigo = 2;

// Each iteration makes a company under a new code and removes it untimed.
template <class F>
void Medir(benchmark::State& s, F crear) {
    for (auto _ : s) {
        const int codigo = gCodigo++;
        crear(codigo);
        s.PauseTiming();
        QFile::remove(QStringLiteral("%1.MDB").arg(codigo, 2, 10, QLatin1Char('0')));
        s.ResumeTiming();
    }
}

void BM_CrearEmpresa(benchmark::State& s) { Medir(s, Crear); }
void BM_CrearEmpresa_SQLite(benchmark::State& s) { Medir(s, CrearCrudo); }

BENCHMARK(BM_CrearEmpresa)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CrearEmpresa_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    catalogo::CrearModelo(QStringLiteral("MODELO.MDB"));
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        bd.Execute("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\") VALUES (1, 'TALLER')");
        Generar(bd);
        t.Confirmar();
        CerrarBaseDatosCompartida();
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Crear empresa / SQL crudo", "BM_CrearEmpresa/iterations:3", "BM_CrearEmpresa_SQLite/iterations:3", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
