// The sales by article over 3,000 articles and 50,000 lines of delivery notes
// and invoices: the rows with their subtotals and totals as the window shows
// them, against one bare SQLite pass that reads the same lines, names and
// articles and builds the same row texts and sums, in the same run.

#include "Comun.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"
#include "reports/modSeleccionVentas.h"

#include <QCoreApplication>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The raw pass builds 53,000 rows from this: one for each of the 50,000 lines and a subtotal for
// each of the 3,000 articles.
constexpr int kArticulos = 3000;
constexpr int kClientes = 200;
constexpr int kAlbaranes = 4000;  // ten lines each
constexpr int kFacturas = 1000;   // ten lines each
constexpr int kLineasPorDocumento = 10;

// A number as the window writes an amount: "." thousands, "," and two decimals.
std::string Importe(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string t(b);
    // The sign is set aside before grouping, since it would count as a digit: "-123" has four
    // characters and would come out as "-.123".
    const bool negativo = !t.empty() && t[0] == '-';
    if (negativo) t.erase(0, 1);
    const std::size_t punto = t.find('.');
    const std::string entero = t.substr(0, punto);
    std::string r = negativo ? "-" : "";
    for (std::size_t i = 0; i < entero.size(); ++i) {
        // A point goes in wherever the digits left are a multiple of three, except at the start.
        // For 1234567.5 the whole part has seven digits, so points fall before the second and the
        // fifth: "1.234.567,50".
        if (i > 0 && (entero.size() - i) % 3 == 0) r += '.';
        r += entero[i];
    }
    return r + ',' + t.substr(punto + 1);
}

// A NULL column gives a null pointer, turned here into an empty text. The copy is needed too, as
// SQLite's pointer is only good until the statement steps again.
std::string Texto(sqlite3_stmt* st, int c) {
    const unsigned char* t = sqlite3_column_text(st, c);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

// dd-mm-yyyy of a stored "yyyy-mm-dd".
std::string Fecha(const std::string& f) { return f.size() < 10 ? f : f.substr(8, 2) + '-' + f.substr(5, 2) + '-' + f.substr(0, 4); }

void BM_SeleccionVentas_SQLite(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    // These names serve twice, as the end of the table names in the SQL and as the first column of
    // each row. Their order is also the index k shared by lineas and hay.
    const char* clases[] = {"Albaranes de Venta", "Facturas de Venta"};
    for (auto _ : s) {
        // Loaded anew in every timed run, so that each line then finds its client's name in memory
        // without another query.
        std::unordered_map<int, std::string> clientes;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT \"Codigo\", \"Razon Social\" FROM \"Clientes\"", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) clientes[sqlite3_column_int(st, 0)] = Texto(st, 1);
        sqlite3_finalize(st);
        std::vector<sqlite3_stmt*> lineas;
        std::vector<bool> hay;
        for (const char* clase : clases) {
            // The left join keeps a line whose header is missing, with an empty date, while the
            // inner join drops a line whose article is not in "Articulos". The amount of 2 units
            // at 12.5 less 5 % is 23.75.
            const std::string sql = std::string("SELECT A.\"Referencia\", M.\"Numero\", M.\"Cantidad\", M.\"Precio\", "
                                                "(M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))), C.\"Fecha\", C.\"Cliente\" "
                                                "FROM \"Lineas ") + clase + "\" AS M LEFT JOIN \"Cabecera " + clase +
                                    "\" AS C ON M.\"Numero\" = C.\"Numero\" JOIN \"Articulos\" AS A ON M.\"Articulo\" = A.\"Referencia\" "
                                    "ORDER BY A.\"Referencia\", M.\"Numero\" DESC";
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(h, sql.c_str(), -1, &q, nullptr);
            lineas.push_back(q);
            // Each query is moved to its first row at once. From here on hay[k] tells whether
            // query k stands on a row not yet used, which the loop below depends on.
            hay.push_back(sqlite3_step(q) == SQLITE_ROW);
        }
        std::vector<std::vector<std::string>> filas;
        double cantidadTotal = 0, importeTotal = 0;
        sqlite3_prepare_v2(h, "SELECT \"Referencia\", \"Descripcion\" FROM \"Articulos\" ORDER BY \"Referencia\"", -1, &st, nullptr);
        // A merge of three sorted queries: articles, note lines and invoice lines all advance by
        // reference, so each is read once. It holds only while they share the same order; a line
        // whose reference had already gone by would stop its query for the rest of the pass.
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string referencia = Texto(st, 0);
            const std::string articulo = referencia + " - " + Texto(st, 1);
            double cantidad = 0, importe = 0;
            for (std::size_t k = 0; k < lineas.size(); ++k) {
                sqlite3_stmt* q = lineas[k];
                // Takes the rows of this article and stops on the first row of a later one, which
                // waits there for its turn. An article with no lines leaves both queries where
                // they were.
                for (; hay[k] && Texto(q, 0) == referencia; hay[k] = sqlite3_step(q) == SQLITE_ROW) {
                    const std::string tCantidad = Importe(sqlite3_column_double(q, 2));
                    const std::string tImporte = Importe(sqlite3_column_double(q, 4));
                    const auto c = clientes.find(sqlite3_column_int(q, 6));
                    filas.push_back({clases[k], std::to_string(sqlite3_column_int64(q, 1)), Fecha(Texto(q, 5)),
                                     std::to_string(sqlite3_column_int(q, 6)) + " - " + (c == clientes.end() ? " ¡¡ NO EXISTE !! " : c->second),
                                     articulo, tCantidad, Importe(sqlite3_column_double(q, 3)), tImporte});
                    // The quantity is added from its written text and the amount from the
                    // unrounded column. stod stops at the comma, so "10,00" adds 10; Generar
                    // stores only whole quantities from 1 to 10.
                    const double x = std::stod(tCantidad), y = sqlite3_column_double(q, 4);
                    cantidad += x;
                    importe += y;
                    cantidadTotal += x;
                    importeTotal += y;
                }
            }
            // Written once both kinds of document are through, so a subtotal covers notes and
            // invoices together. An article with neither quantity nor amount gets none.
            if (cantidad != 0 || importe != 0) filas.push_back({"Subtotal Artículo:", "", "", "", articulo, Importe(cantidad), "", Importe(importe)});
        }
        // st has served two queries in this run, and the first was finalized before the pointer
        // was used again. All are prepared inside the loop, so preparing them is part of the time.
        sqlite3_finalize(st);
        for (sqlite3_stmt* q : lineas) sqlite3_finalize(q);
        benchmark::DoNotOptimize(filas.size());
        benchmark::DoNotOptimize(Importe(cantidadTotal) + Importe(importeTotal));
    }
    sqlite3_close(h);
}

void BM_SeleccionVentas(benchmark::State& s) {
    listado::EleccionSeleccion e;
    e.tipo = QStringLiteral("Ventas");
    std::size_t filas = 0;
    for (auto _ : s) {
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccion(e);
        // Kept from the last run only, to be shown as a counter beside the time.
        filas = r.filas.size();
        benchmark::DoNotOptimize(r.sumaImporte);
    }
    s.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_SeleccionVentas_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SeleccionVentas)->Unit(benchmark::kMillisecond)->Iterations(3);

void Generar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    // The padding with zeros (R00001 to R03000) makes the order as text the same as the order by
    // number.
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\") VALUES (?, ?)",
                   {db::Valor(QStringLiteral("R%1").arg(a, 5, 10, QLatin1Char('0'))), db::Valor(QStringLiteral("Tablero de pino %1").arg(a))});
    for (int c = 1; c <= kClientes; ++c)
        bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                   {db::Valor(c), db::Valor(QStringLiteral("Carpintería %1").arg(c))});
    // Lives outside the lambda so that the articles go on from one document to the next, and from
    // the notes to the invoices. The 40,000 note lines go round 13 times and end on R01000, so the
    // first invoice starts at R01001. Each article ends up with 16 or 17 lines.
    int articulo = 0;
    const auto documento = [&](const QString& clase, int numero) {
        // A table name cannot be a bound parameter in SQL, so it goes in as an identifier, while
        // the values stay bound. Clients go round as well: document 1 belongs to client 2 and
        // document 200 to client 1.
        bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Fecha\", \"Moneda\", \"Cliente\") VALUES (?, '2026-03-10', 2, ?)",
                                    {db::Identificador::De(QStringLiteral("Cabecera ") + clase)}),
                   {db::Valor(numero), db::Valor(numero % kClientes + 1)});
        for (int l = 1; l <= kLineasPorDocumento; ++l) {
            articulo = articulo % kArticulos + 1;
            bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\") "
                                        "VALUES (?, ?, ?, ?, 12.5, 5)",
                                        {db::Identificador::De(QStringLiteral("Lineas ") + clase)}),
                       {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("R%1").arg(articulo, 5, 10, QLatin1Char('0'))),
                        db::Valor(float(l))});
        }
    };
    for (int n = 1; n <= kAlbaranes; ++n) documento(QStringLiteral("Albaranes de Venta"), n);
    for (int n = 1; n <= kFacturas; ++n) documento(QStringLiteral("Facturas de Venta"), n);
    t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    // Comes before the benchmarks because the raw pass opens the file read-only and needs the rows
    // already there.
    Generar();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // The slash at the end tells the two apart: "BM_SeleccionVentas" alone is also the beginning
    // of the raw pass's name, whereas the library names this one with "/iterations:3" after it.
    informe.Razon("Ventas por artículo / pasada cruda (" + std::to_string(kArticulos) + " artículos, " +
                      std::to_string((kAlbaranes + kFacturas) * kLineasPorDocumento) + " líneas)",
                  "BM_SeleccionVentas/", "BM_SeleccionVentas_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
