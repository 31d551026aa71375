// The stock and price grid's engine over 20,000 articles: the fill (every
// article joined to its tax type, in Referencia order, each row's texts and
// its price with IVA) and the save of 20,000 rows with their stock and PVP 1
// edited (one transaction, a savepoint and an UPDATE per row), each against a
// raw SQLite pass of the same work in the same run. The fill has two raw
// passes: one that only steps the joined read, and one that also formats the
// same numbers with plain snprintf into strings, the fair comparison.

#include "Comun.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/stock_prices/modArticulosMantenimiento.h"
#include "platform/db/BaseDatos.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <array>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace mantenimiento;

constexpr int kArticulos = 20000;

// Tax types 1 .. 3 (21, 10 and 4 %); every fourth article has type 4, which
// does not exist, so the join leaves its IVA Null.
void Preparar() {
    LlenarEmpresa([](db::BaseDatos& bd) {
        bd.Execute("INSERT INTO \"Tipos de Impuestos\" (\"Codigo\", \"Nombre\", \"IVA\", \"Recargo\") VALUES "
                   "(1, 'General', 21, 5.2), (2, 'Reducido', 10, 1.4), (3, 'Superreducido', 4, 0.5)");
        bd.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Tipo Impuesto\", \"Stock\", \"PVP 1\") "
                   "SELECT printf('A%06d', i), 'Tablero de pino ' || i, i % 4 + 1, (i % 500) + 0.5, "
                   "10 + (i % 97) * 0.25 FROM n",
                   {db::Valor(kArticulos)});
    });
}

// ---------------------------------------------------------------------------
// The fill.

void BM_Relleno_Capa(benchmark::State& s) {
    for (auto _ : s) {
        const std::vector<FilaArticulo> filas = LeerArticulos({});
        if (filas.size() != kArticulos) s.SkipWithError("el relleno falló");
        benchmark::DoNotOptimize(filas.data());
    }
}

const char* const kLecturaCruda =
    "SELECT a.\"Referencia\", a.\"Descripcion\", a.\"Stock\", a.\"PVP 1\", t.\"IVA\" FROM \"Articulos\" a "
    "LEFT JOIN \"Tipos de Impuestos\" t ON t.\"Codigo\" = a.\"Tipo Impuesto\" ORDER BY a.\"Referencia\" COLLATE ESPANOL";

// The joined read stepped to the end, the columns fetched and nothing formatted.
void BM_Relleno_SinFormato(benchmark::State& s) {
    LecturaCruda l;
    sqlite3_stmt* st = PrepararCrudo(l.h, kLecturaCruda);
    for (auto _ : s) {
        int n = 0;
        double suma = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            suma += sqlite3_column_bytes(st, 0) + sqlite3_column_bytes(st, 1) + sqlite3_column_double(st, 2) +
                    sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4);
            ++n;
        }
        sqlite3_reset(st);
        if (n != kArticulos) s.SkipWithError("el paso crudo falló");
        benchmark::DoNotOptimize(suma);
    }
    sqlite3_finalize(st);
}

// The same read with each row kept as five strings, as the grid's row is:
// the texts copied, the stock with two decimals, PVP 1 with a Single's seven
// significant digits, and the price with IVA computed and given two decimals.
void BM_Relleno_Printf(benchmark::State& s) {
    LecturaCruda l;
    sqlite3_stmt* st = PrepararCrudo(l.h, kLecturaCruda);
    for (auto _ : s) {
        std::vector<std::array<std::string, kColumnas>> filas;
        char b[64];
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::array<std::string, kColumnas> f;
            f[kReferencia] = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            f[kDescripcion] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            std::snprintf(b, sizeof b, "%.2f", sqlite3_column_double(st, 2));
            f[kStock] = b;
            const double precio = static_cast<float>(sqlite3_column_double(st, 3));
            std::snprintf(b, sizeof b, "%.7g", precio);
            f[kPrecio] = b;
            const double iva = static_cast<float>(sqlite3_column_double(st, 4));
            std::snprintf(b, sizeof b, "%.2f", precio * iva / 100.0 + precio);
            f[kPrecioIva] = b;
            filas.push_back(std::move(f));
        }
        sqlite3_reset(st);
        if (filas.size() != kArticulos) s.SkipWithError("el paso crudo falló");
        benchmark::DoNotOptimize(filas.data());
    }
    sqlite3_finalize(st);
}

// ---------------------------------------------------------------------------
// The save. Two edits that undo each other: the first moves every article's
// stock and PVP 1 off what the fill read, the second puts them back, so each
// run starts from the rows the one before left and every row really changes.

struct Ediciones {
    std::vector<FilaEditada> ida, vuelta;
};

Ediciones EdicionesDelRelleno() {
    Ediciones e;
    for (const FilaArticulo& f : LeerArticulos({})) {
        FilaEditada fila{f.celdas, f.celdas};
        fila.actuales[kStock] = TextoConfirmado(kStock, QString::number(ADoble(f.celdas[kStock]) + 7).replace('.', ','));
        fila.actuales[kPrecio] = TextoConfirmado(kPrecio, QString::number(ASingle(f.celdas[kPrecio]) + 1.25).replace('.', ','));
        fila.actuales[kPrecioIva] = PrecioConIva(fila.actuales[kPrecio], f.iva);
        e.ida.push_back(fila);
        e.vuelta.push_back({fila.actuales, fila.leidas});
    }
    return e;
}

void BM_Guardar_Capa(benchmark::State& s) {
    const Ediciones e = EdicionesDelRelleno();
    if (e.ida.size() != kArticulos || e.ida.front().actuales[kStock] == e.ida.front().leidas[kStock] ||
        e.ida.front().actuales[kPrecio] == e.ida.front().leidas[kPrecio]) {
        s.SkipWithError("las ediciones no cambian nada");
        return;
    }
    bool ida = true;
    for (auto _ : s) {
        const QStringList fallidas = GuardarArticulos(ida ? e.ida : e.vuelta);
        if (!fallidas.isEmpty()) s.SkipWithError("filas no guardadas");
        ida = !ida;
    }
    // Left as the fill read it, whatever the iteration count.
    if (!ida) GuardarArticulos(e.vuelta);
}

// The same 20,000 UPDATEs (Stock and PVP 1 by Referencia) from one prepared
// statement in one transaction, the values already numbers; with 'puntos',
// each inside a savepoint of its own (prepared once too), the floor of a
// save that rolls a failing row back alone.
void GuardarCrudo(benchmark::State& s, bool puntos) {
    struct Fila {
        std::string referencia;
        double stock;
        float precio;
    };
    std::vector<Fila> ida, vuelta;
    {
        LecturaCruda l;
        sqlite3_stmt* st = PrepararCrudo(l.h, "SELECT \"Referencia\", \"Stock\", \"PVP 1\" FROM \"Articulos\" ORDER BY \"Referencia\"");
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const double stock = sqlite3_column_double(st, 1);
            const float precio = static_cast<float>(sqlite3_column_double(st, 2));
            ida.push_back({r, stock + 7, precio + 1.25f});
            vuelta.push_back({r, stock, precio});
        }
        sqlite3_finalize(st);
    }
    if (ida.size() != kArticulos) {
        s.SkipWithError("el paso crudo falló");
        return;
    }
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READWRITE, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* escribir = PrepararCrudo(h, "UPDATE \"Articulos\" SET \"Stock\" = ?, \"PVP 1\" = ? WHERE \"Referencia\" = ?");
    sqlite3_stmt* abrir = PrepararCrudo(h, "SAVEPOINT fila");
    sqlite3_stmt* soltar = PrepararCrudo(h, "RELEASE fila");
    const auto pasar = [&](const std::vector<Fila>& filas) {
        long long escritas = 0;
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const Fila& f : filas) {
            if (puntos) PasoCrudo(abrir);
            sqlite3_bind_double(escribir, 1, f.stock);
            sqlite3_bind_double(escribir, 2, f.precio);
            sqlite3_bind_text(escribir, 3, f.referencia.c_str(), static_cast<int>(f.referencia.size()), SQLITE_STATIC);
            PasoCrudo(escribir);
            escritas += sqlite3_changes(h);
            if (puntos) PasoCrudo(soltar);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        return escritas;
    };
    bool haciaIda = true;
    for (auto _ : s) {
        if (pasar(haciaIda ? ida : vuelta) != kArticulos) s.SkipWithError("el paso crudo falló");
        haciaIda = !haciaIda;
    }
    if (!haciaIda) pasar(vuelta);
    for (sqlite3_stmt* st : {escribir, abrir, soltar}) sqlite3_finalize(st);
    sqlite3_close(h);
}

void BM_Guardar_SQLite(benchmark::State& s) { GuardarCrudo(s, false); }
void BM_Guardar_SQLitePuntos(benchmark::State& s) { GuardarCrudo(s, true); }

BENCHMARK(BM_Relleno_Capa)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Relleno_SinFormato)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Relleno_Printf)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_Capa)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Guardar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Guardar_SQLitePuntos)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    Preparar();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const std::string articulos = std::to_string(kArticulos);
    std::printf("\n");
    informe.Razon("Relleno de " + articulos + " artículos / crudo con snprintf", "BM_Relleno_Capa", "BM_Relleno_Printf", 3.0);
    informe.Razon("Relleno de " + articulos + " artículos / crudo sin formato", "BM_Relleno_Capa", "BM_Relleno_SinFormato", 0);
    informe.Razon("Guardar " + articulos + " filas editadas / crudo", "BM_Guardar_Capa", "BM_Guardar_SQLite/", 3.0);
    informe.Razon("Guardar " + articulos + " filas editadas / crudo con un punto de guardado por fila", "BM_Guardar_Capa",
                  "BM_Guardar_SQLitePuntos", 0);
    CerrarBaseDatosCompartida();
    benchmark::Shutdown();
    return informe.Salida();
}
