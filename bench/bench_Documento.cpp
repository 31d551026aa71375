// A delivery note of 1,000 lines (and of 250 and 2,000, to see how the time
// grows) in a company of 50,000 delivery notes, shown and saved by the
// document record cycle, against raw SQLite passes that read or write the
// same rows (header, lines and the articles' stock), in the same run.

#include "Comun.h"
#include "CicloMinimo.h"
#include "documents/design/CicloDocumento.h"
#include "documents/sales_document/frmDocVentas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

// Times showing and saving one large sales delivery note in two ways, through the program's
// document cycle and through hand-written SQLite statements. Llenar stores the articles and notes
// first, then main builds one window over them and lends it to the cycle benchmarks through
// gVentana. Both sides get the note's number from DocumentoDe with the same base, so at each size
// they work on the same note. The times gather in the Informe, from which Razones and the exit
// code are taken after the run.
constexpr int kDocumentos = 50000;
constexpr int kArticulos = 20;
constexpr int kGrande = 2600001;
const QString kTipo = QStringLiteral("Albaranes de Venta");

// Points to a local of main and owns nothing. Benchmark functions receive only their State, so
// this is how they reach the window; it is set before the run and cleared after it.
VentanaMinima* gVentana = nullptr;

void BM_Mostrar_Ciclo(benchmark::State& s) { MostrarCiclo(s, gVentana->ciclo, DocumentoDe(kGrande, s.range(0))); }

// The text saved is the same town that the raw pass writes to the header.
void BM_Guardar_Ciclo(benchmark::State& s) { GuardarCiclo(s, *gVentana, DocumentoDe(kGrande, s.range(0)), 14, QStringLiteral("Soria")); }

void BM_Mostrar_SQLite(benchmark::State& s) { MostrarCrudo(s, kTipo, DocumentoDe(kGrande, s.range(0))); }

// Saves the note in one transaction: header updated, old lines read and their stock put back,
// lines deleted, then inserted again with their stock taken out. The two stock moves cancel out,
// so every iteration starts from the same state: a stock of 1000000 with a line of 3 goes to
// 1000003 and back.
void BM_Guardar_SQLite(benchmark::State& s) {
    const int numero = DocumentoDe(kGrande, s.range(0));
    Crudo c;
    // The statements are prepared once, outside the timed loop, so the times hold only binding and
    // running them.
    sqlite3_stmt* cab = c.Preparar("UPDATE \"Cabecera Albaranes de Venta\" SET \"Poblacion\" = 'Soria' WHERE \"Numero\" = ?");
    sqlite3_stmt* viejas = c.Preparar("SELECT \"Articulo\", \"Cantidad\" FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_stmt* stock = c.Preparar("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + ? WHERE \"Referencia\" = ?");
    sqlite3_stmt* borrar = c.Preparar("DELETE FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?");
    // Literals take no parameter number, so parameters 5 and 6 are Cantidad and Precio although
    // nine columns filled with 0 stand before them.
    sqlite3_stmt* nueva = c.Preparar(
        "INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", \"Unidades\", "
        "\"NumeroAncho\", \"Ancho\", \"MultiploAncho\", \"NumeroLargo\", \"Largo\", \"MultiploLargo\", \"Alto\", \"Cantidad\", "
        "\"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, 5, 21, 0)");
    for (auto _ : s) {
        sqlite3_exec(c.h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(cab, 1, numero);
        sqlite3_step(cab);
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so each
        // use ends with a reset.
        sqlite3_reset(cab);
        // Kept in memory because the rows are deleted before they are inserted again. The texts
        // are copied into strings, as SQLite's own pointer lasts only until the next step.
        std::vector<std::pair<std::string, double>> lineas;
        sqlite3_bind_int(viejas, 1, numero);
        while (sqlite3_step(viejas) == SQLITE_ROW)
            lineas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(viejas, 0)), sqlite3_column_double(viejas, 1));
        sqlite3_reset(viejas);
        // Adds a quantity to an article's stock; a negative one takes it out.
        const auto mover = [&](const std::string& articulo, double cantidad) {
            sqlite3_bind_double(stock, 1, cantidad);
            sqlite3_bind_text(stock, 2, articulo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stock);
            sqlite3_reset(stock);
        };
        for (const auto& [a, q] : lineas) mover(a, q);
        sqlite3_bind_int(borrar, 1, numero);
        sqlite3_step(borrar);
        sqlite3_reset(borrar);
        // Lines are numbered again from 1, in the order they were read.
        int linea = 0;
        for (const auto& [a, q] : lineas) {
            sqlite3_bind_int(nueva, 1, numero);
            sqlite3_bind_int(nueva, 2, ++linea);
            sqlite3_bind_text(nueva, 3, a.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(nueva, 4, "Tablero de pino", -1, SQLITE_STATIC);
            sqlite3_bind_double(nueva, 5, q);
            sqlite3_bind_double(nueva, 6, 12.5);
            sqlite3_step(nueva);
            sqlite3_reset(nueva);
            mover(a, -q);
        }
        sqlite3_exec(c.h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* st : {cab, viejas, stock, borrar, nueva}) sqlite3_finalize(st);
}

// The fixed count gives both sides ten iterations at each size, instead of letting the library
// choose a number for each.
BENCHMARK(BM_Mostrar_Ciclo)->Apply(Tamanos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Mostrar_SQLite)->Apply(Tamanos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_Ciclo)->Apply(Tamanos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_SQLite)->Apply(Tamanos)->Unit(benchmark::kMillisecond)->Iterations(10);

// Fills the company inside one transaction, confirmed at the end. The articles are P1 to P20, each
// with a stock of 1000000.
void Llenar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute("INSERT INTO Articulos (Referencia, Descripcion, Stock) VALUES (?, 'Tablero de pino', 1000000)",
                   {db::Valor(QStringLiteral("P%1").arg(a))});
    const db::SentenciaSql cabecera("INSERT INTO [Cabecera Albaranes de Venta] (Numero, Fecha, Moneda, Cliente, [Aplicar Comision], "
                                    "[Tipo Portes]) VALUES (?, '2026-01-15', 2, 1, 'Total', 'D')");
    // Description, price, discount and taxes are those the raw pass inserts, so its rewritten
    // lines keep the same values.
    const db::SentenciaSql linea("INSERT INTO [Lineas Albaranes de Venta] (Numero, Linea, Articulo, Descripcion, Cantidad, Precio, "
                                 "Descuento, IVA, RE) VALUES (?, ?, ?, 'Tablero de pino', ?, 12.5, 5, 21, 0)");
    LlenarTamanos(cabecera, linea, kDocumentos, kGrande, kArticulos);
    t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmpresaVacia empresa;
    Llenar();
    // Declared after the application and the company, so it is destroyed before them.
    VentanaMinima ventana(kTipo, DatosDocVentas(kTipo));
    gVentana = &ventana;
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    Razones(informe);
    gVentana = nullptr;
    benchmark::Shutdown();
    return informe.Salida();
}
