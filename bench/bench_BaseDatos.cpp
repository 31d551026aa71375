// The database layer against raw SQLite prepared statements on the same file
// layout (same declared types, collation and indexes), 100,000 rows:
// insert in one transaction, Seek by key, MoveNext over all. Prints the ratio
// of each layer figure to its raw counterpart.

#include "Comun.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>

namespace {

// Also the modulus for the random keys, so every key sought in lleno.db exists there.
constexpr int kFilas = 100000;
// Look-ups in one iteration: a Seek figure is the time of 20,000 of them, not of one.
constexpr int kBusquedas = 20000;
// Set in main before the first call to Fichero, which builds every path from it.
QString gCarpeta;

// The raw reads depend on this field order: in "SELECT rowid, *" the rowid is column 0, Referencia
// 1 and Precio 4. Moving or adding a field before Precio shifts the numbers they fetch.
db::DefinicionTabla Tabla() {
    db::DefinicionTabla t;
    t.nombre = QStringLiteral("Articulos");
    t.campos = {db::DefinicionCampo::Texto(QStringLiteral("Referencia"), 13),
                db::DefinicionCampo::Texto(QStringLiteral("Descripcion"), 40),
                db::DefinicionCampo::De(QStringLiteral("Familia"), db::TipoCampo::Largo),
                db::DefinicionCampo::De(QStringLiteral("Precio"), db::TipoCampo::Single),
                db::DefinicionCampo::De(QStringLiteral("Stock"), db::TipoCampo::Doble)};
    t.indices = {db::DefinicionIndice::De(QStringLiteral("ART_REF"), {QStringLiteral("Referencia")}, true, true)};
    return t;
}

// Zero padding makes text order the same as numeric order: 42 gives "R0000042", eight characters,
// within the field's 13.
std::string Referencia(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "R%07d", i);
    return b;
}

QString Fichero(const char* nombre) { return QDir(gCarpeta).filePath(QString::fromLatin1(nombre)); }

// A fresh file with the table and no rows.
void Preparar(const QString& f) {
    // The insert runs use the same file name in each iteration, so the rows of the one before must
    // go first. When there is no file yet, remove just returns false.
    QFile::remove(f);
    db::BaseDatos bd = db::BaseDatos::Crear(f);
    bd.CreateTable(Tabla());
}

// The caller closes the handle. The file must already exist, because the open flags don't include
// creation.
sqlite3* AbrirCrudo(const QString& f) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(f.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite keeps collations per connection, so each raw handle needs its own registration before
    // it prepares a statement that uses the key's index.
    db::RegistrarTextoEspanol(h);
    return h;
}

void LlenarCapa(const QString& f) {
    db::BaseDatos bd = db::BaseDatos::Abrir(f);
    // One transaction around all the rows, to match the BEGIN and COMMIT of LlenarCrudo.
    db::TransaccionEspacio t;
    db::Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
    for (int i = 0; i < kFilas; ++i) {
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QString::fromStdString(Referencia(i));
        rs[QStringLiteral("Descripcion")] = QStringLiteral("Tablero de pino");
        rs[QStringLiteral("Familia")] = i % 50;
        // Dividing by 8 is exact in a float for every i here (3 gives 0.375), so rounding adds no
        // difference between the two fills.
        rs[QStringLiteral("Precio")] = static_cast<float>(i) / 8.0f;
        rs[QStringLiteral("Stock")] = static_cast<double>(i);
        rs.Update();
    }
    t.Confirmar();
}

void LlenarCrudo(const QString& f) {
    sqlite3* h = AbrirCrudo(f);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO \"Articulos\" (\"Referencia\",\"Descripcion\",\"Familia\",\"Precio\",\"Stock\") "
                       "VALUES (?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int i = 0; i < kFilas; ++i) {
        const std::string r = Referencia(i);
        // SQLite takes its own copy, since r dies at the end of each turn while the binding stays
        // until the next one replaces it. The literal below lives for the whole run and needs no
        // copy.
        sqlite3_bind_text(st, 1, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, "Tablero de pino", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 3, i % 50);
        sqlite3_bind_double(st, 4, static_cast<float>(i) / 8.0f);
        sqlite3_bind_double(st, 5, i);
        sqlite3_step(st);
        // A stepped statement must be reset before it can be bound again; the reset leaves the
        // bindings in place.
        sqlite3_reset(st);
    }
    // Finalized before the close, which SQLite refuses while a statement is still open.
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

void BM_Insertar_Capa(benchmark::State& s) {
    for (auto _ : s) {
        // Making the empty file stays off the clock; opening it, inserting and committing are all
        // timed.
        s.PauseTiming();
        Preparar(Fichero("capa.db"));
        s.ResumeTiming();
        LlenarCapa(Fichero("capa.db"));
    }
}

void BM_Insertar_SQLite(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        Preparar(Fichero("crudo.db"));
        s.ResumeTiming();
        LlenarCrudo(Fichero("crudo.db"));
    }
}

void BM_Seek_Capa(benchmark::State& s) {
    db::BaseDatos bd = db::BaseDatos::Abrir(Fichero("lleno.db"));
    db::Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
    rs.SetIndex(QStringLiteral("ART_REF"));
    for (auto _ : s) {
        // Reseeded in every iteration with the seed the raw run uses, so both look up the same
        // keys in the same order.
        std::mt19937 azar(11);
        double suma = 0;
        for (int k = 0; k < kBusquedas; ++k) {
            rs.Seek(QStringLiteral("="), db::Valor(QString::fromStdString(Referencia(static_cast<int>(azar() % kFilas)))));
            suma += rs(QStringLiteral("Precio")).Doble();
        }
        benchmark::DoNotOptimize(suma);
    }
}

void BM_Seek_SQLite(benchmark::State& s) {
    sqlite3* h = AbrirCrudo(Fichero("lleno.db"));
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the loop, so the figure holds binding and stepping but no SQL parsing.
    sqlite3_prepare_v2(h, "SELECT rowid, * FROM \"Articulos\" WHERE \"Referencia\" = ? ORDER BY \"Referencia\" LIMIT 1", -1, &st,
                       nullptr);
    for (auto _ : s) {
        std::mt19937 azar(11);
        double suma = 0;
        for (int k = 0; k < kBusquedas; ++k) {
            const std::string r = Referencia(static_cast<int>(azar() % kFilas));
            sqlite3_bind_text(st, 1, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) suma += sqlite3_column_double(st, 4);
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(suma);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
}

void BM_Recorrer_Capa(benchmark::State& s) {
    db::BaseDatos bd = db::BaseDatos::Abrir(Fichero("lleno.db"));
    db::Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
    // Walks in key order, as the raw query's ORDER BY does.
    rs.SetIndex(QStringLiteral("ART_REF"));
    for (auto _ : s) {
        double suma = 0;
        long largo = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            suma += rs(QStringLiteral("Precio")).Doble();
            largo += rs(QStringLiteral("Referencia")).Texto().size();
        }
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(largo);
    }
}

void BM_Recorrer_SQLite(benchmark::State& s) {
    sqlite3* h = AbrirCrudo(Fichero("lleno.db"));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT rowid, * FROM \"Articulos\" ORDER BY \"Referencia\", rowid", -1, &st, nullptr);
    for (auto _ : s) {
        double suma = 0;
        long largo = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            suma += sqlite3_column_double(st, 4);
            // The same work as the layer's read of a text: a string made from it.
            largo += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1)).size();
        }
        // Rewinds the statement, so the next iteration starts again at the first row.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(largo);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
}

// A fixed count, as each iteration rebuilds a whole file. It also adds "/iterations:3" to the
// run's name, which main has to allow for.
BENCHMARK(BM_Insertar_Capa)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Insertar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Seek_Capa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seek_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recorrer_Capa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recorrer_SQLite)->Unit(benchmark::kMillisecond);

// Keeps each run's time to print the ratios at the end.
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir carpeta;
    gCarpeta = carpeta.path();
    // Filled once before the runs; the Seek and Recorrer benchmarks only read it.
    Preparar(Fichero("lleno.db"));
    LlenarCapa(Fichero("lleno.db"));
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    for (const char* operacion : {"Insertar", "Seek", "Recorrer"}) {
        const std::string capa = std::string("BM_") + operacion + "_Capa";
        const std::string crudo = std::string("BM_") + operacion + "_SQLite";
        // Failed names are joined to the timed ones, so a failed layer run still reaches Razon.
        // The set keeps each name once.
        std::set<std::string> nombres(informe.fallidos.begin(), informe.fallidos.end());
        for (const auto& x : informe.tiempos) nombres.insert(x.first);
        for (const std::string& nombre : nombres) {
            // With position 0, rfind tests only whether the name starts with the prefix.
            if (nombre.rfind(capa, 0) != 0) continue;
            // What follows the prefix picks the raw run with the same settings:
            // "BM_Insertar_Capa/iterations:3" leaves "/iterations:3" and is paired with
            // "BM_Insertar_SQLite/iterations:3". For Seek, run with default settings, nothing is
            // left.
            const std::string resto = nombre.substr(capa.size());
            informe.Razon(std::string("Capa / SQLite: ") + operacion + resto, nombre, crudo + resto, 2.0);
        }
    }
    benchmark::Shutdown();
    return informe.Salida();
}
