// The look-up of the sales invoices in a company ten times the office's
// (EmpresaGrande.h: 500,000 invoices with lines and receipts), searched for
// the stored name containing "CLIENTE 1". The first screen, End and the
// sorts by date and by client, each from the key or click until the rows of
// the screen it shows are read and, for End and the sorts (by date, by client
// and by total), the count and the
// order made apart are in the list; each against raw SQLite doing the same SQL work on
// the same file: the screen's rows with each one's client and total, after
// the record numbers of every match in the list's order for End and the
// sorts. And the longest time the window's event loop went without a turn
// while End and the sorts ran, against the 100 ms a key may wait, as a
// ratio (bound / 100 ms, within 1); and in the same way the slowest first
// answer drawn: End's last screen, a sort's arrow (the order may come later).
//
// The company is built once into the folder "empresa_grande" beside the
// program and kept there for later runs.

#include "BusquedaFacturas.h"
#include "Comun.h"
#include "EmpresaGrande.h"
#include "core/modVariablesPublicas.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;
const char* const kPatron = "*CLIENTE 1*";
int gPantalla = 0;  // rows of one read: the screen and two more
std::map<std::string, std::vector<double>> gBloques;  // each iteration's longest block, by action
std::map<std::string, std::vector<double>> gRespuestas;  // each iteration's time to the first answer drawn, by action

double Segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

// The look-up of the invoices, with the event loop turned by the bench.
struct BuscarGrande : BuscarFacturas {
    // Runs accion, then turns the event loop until hecho, and reads the
    // screen's rows; the longest time between two turns, the action's own
    // part included. False when it did not end within a minute.
    template <class A, class H>
    bool Turnar(A accion, H hecho, double& mayor) {
        double nada = 0;
        return Turnar(accion, hecho, mayor, [] { return true; }, nada);
    }
    // The same, and respuesta: from the action until respondido holds and
    // what it shows is painted.
    template <class A, class H, class R>
    bool Turnar(A accion, H hecho, double& mayor, R respondido, double& respuesta) {
        const auto inicio = Reloj::now();
        auto ultimo = inicio;
        accion();
        mayor = Segundos(ultimo);
        respuesta = -1;
        const auto pintarRespuesta = [&] {
            if (respuesta >= 0 || !respondido()) return;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            respuesta = Segundos(inicio);
        };
        const auto limite = Reloj::now() + std::chrono::minutes(1);
        while (!hecho()) {
            pintarRespuesta();
            ultimo = Reloj::now();
            QCoreApplication::processEvents();
            mayor = std::max(mayor, Segundos(ultimo));
            if (Reloj::now() > limite) return false;
        }
        pintarRespuesta();
        ultimo = Reloj::now();
        benchmark::DoNotOptimize(LeerPantalla());
        mayor = std::max(mayor, Segundos(ultimo));
        return true;
    }
    // Back to the first column's order (untimed), then a fresh fill.
    void Reiniciar() {
        if (w.Modelo()->ColumnaIndicador() != 0) {
            double nada = 0;
            Turnar([&] { w.lvRegistros_ColumnClick(0); }, [&] { return !w.Modelo()->Pendiente() || w.Modelo()->Contada(); }, nada);
        }
        w.llena_lista();
    }
};

// The raw reads: the record numbers of every match in an order, and the rows
// of one screen with each one's client and total.
class GrandesCrudas {
public:
    enum Orden { Numero, Fecha, Cliente, Total };
    GrandesCrudas() {
        const std::string desde = " FROM \"Cabecera Facturas de Venta\" AS M LEFT JOIN \"Clientes\" AS J0 ON M.\"Cliente\" = J0.\"Codigo\" "
                                  "WHERE M.\"Razon Social\" LIKE ?1 ORDER BY ";
        claves_[Numero] = PrepararCrudo(l_.h, ("SELECT M.rowid" + desde + "M.\"Numero\", M.rowid").c_str());
        claves_[Fecha] = PrepararCrudo(l_.h, ("SELECT M.rowid" + desde + "date(M.\"Fecha\"), M.\"Numero\", M.rowid").c_str());
        // By the "<code> - <name>" text the list shows.
        claves_[Cliente] = PrepararCrudo(
            l_.h, ("SELECT M.rowid" + desde +
                   "(M.\"Cliente\" || ' - ' || CASE WHEN J0.rowid IS NULL THEN ' ¡¡ NO EXISTE !! ' ELSE COALESCE(J0.\"Razon Social\", '') "
                   "END) COLLATE ESPANOL, M.\"Numero\", M.rowid")
                      .c_str());
        // By each match's total, made in SQL from its lines.
        claves_[Total] = PrepararCrudo(
            l_.h, ("WITH " + TotalesDocumentosSQL("t", "Facturas de Venta", true, "H.\"Razon Social\" LIKE ?2") +
                   " SELECT M.rowid FROM \"Cabecera Facturas de Venta\" AS M JOIN t ON t.n = M.\"Numero\" ORDER BY t.v, M.\"Numero\", M.rowid")
                      .c_str());
        sqlite3_bind_double(claves_[Total], 1, 166.386);
        sqlite3_bind_text(claves_[Total], 2, kPatron, -1, SQLITE_STATIC);
        primera_ = PrepararCrudo(l_.h, "SELECT M.\"Numero\", M.\"Fecha\", M.\"Cliente\" FROM \"Cabecera Facturas de Venta\" AS M "
                                       "WHERE M.\"Razon Social\" LIKE ?1 ORDER BY M.\"Numero\", M.rowid LIMIT ?2");
        fila_ = PrepararCrudo(l_.h, "SELECT \"Numero\", \"Fecha\", \"Cliente\" FROM \"Cabecera Facturas de Venta\" WHERE rowid = ?");
        cliente_ = PrepararCrudo(l_.h, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = ?");
        total_ = PrepararCrudo(l_.h, ("WITH " + TotalesDocumentosSQL("t", "Facturas de Venta", true, "H.\"Numero\" = ?2") + " SELECT v FROM t").c_str());
        for (sqlite3_stmt* st : {claves_[0], claves_[1], claves_[2], primera_}) sqlite3_bind_text(st, 1, kPatron, -1, SQLITE_STATIC);
        sqlite3_bind_double(total_, 1, 166.386);
    }
    ~GrandesCrudas() {
        for (sqlite3_stmt* st : {claves_[0], claves_[1], claves_[2], claves_[3], primera_, fila_, cliente_, total_}) sqlite3_finalize(st);
    }
    std::vector<sqlite3_int64> Claves(Orden orden) {
        sqlite3_stmt* st = claves_[orden];
        std::vector<sqlite3_int64> r;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) r.push_back(sqlite3_column_int64(st, 0));
        if (rc != SQLITE_DONE) AnotarFalloSQL(l_.h, sqlite3_sql(st));
        sqlite3_reset(st);
        return r;
    }
    // The first screen in the number's order, as the fill reads it.
    std::size_t Primera() {
        sqlite3_bind_int(primera_, 2, gPantalla);
        std::size_t n = 0;
        while (sqlite3_step(primera_) == SQLITE_ROW) n += FilaFacturaCruda(primera_, cliente_, total_);
        sqlite3_reset(primera_);
        return n;
    }
    // The screen of the rows from desde, each by its record number.
    std::size_t Pantalla(const std::vector<sqlite3_int64>& claves, std::size_t desde) {
        std::size_t n = 0;
        for (std::size_t i = desde; i < std::min(claves.size(), desde + static_cast<std::size_t>(gPantalla)); ++i) {
            sqlite3_bind_int64(fila_, 1, claves[i]);
            if (sqlite3_step(fila_) == SQLITE_ROW) n += FilaFacturaCruda(fila_, cliente_, total_);
            else AnotarFalloSQL(l_.h, sqlite3_sql(fila_));
            sqlite3_reset(fila_);
        }
        return n;
    }

private:
    LecturaCruda l_;
    sqlite3_stmt* claves_[4] = {};
    sqlite3_stmt* primera_ = nullptr;
    sqlite3_stmt* fila_ = nullptr;
    sqlite3_stmt* cliente_ = nullptr;
    sqlite3_stmt* total_ = nullptr;
};

void BM_Grande_Primera_SQLite(benchmark::State& s) {
    GrandesCrudas c;
    for (auto _ : s) benchmark::DoNotOptimize(c.Primera());
}

void BM_Grande_Fin_SQLite(benchmark::State& s) {
    GrandesCrudas c;
    for (auto _ : s) {
        const auto claves = c.Claves(GrandesCrudas::Numero);
        benchmark::DoNotOptimize(c.Pantalla(claves, claves.size() - std::min(claves.size(), static_cast<std::size_t>(gPantalla))));
    }
}

template <GrandesCrudas::Orden orden>
void BM_Grande_Orden_SQLite(benchmark::State& s) {
    GrandesCrudas c;
    for (auto _ : s) benchmark::DoNotOptimize(c.Pantalla(c.Claves(orden), 0));
}

void BM_Grande_Primera(benchmark::State& s) {
    BuscarGrande b;
    for (auto _ : s) {
        const auto inicio = Reloj::now();
        b.w.llena_lista();
        benchmark::DoNotOptimize(b.LeerPantalla());
        s.SetIterationTime(Segundos(inicio));
    }
    b.w.hide();
}

// Each iteration fills the list untimed (in the number's order), then times
// one action until the list is counted and its screen's rows read.
// respondido: what the window shows first in answer (the last screen for
// End, the sort arrow for a sort), timed to its paint as well.
template <class A, class R>
void MedirAccion(benchmark::State& s, const std::string& nombre, A accion, R respondido) {
    BuscarGrande b;
    long long filas = 0;
    for (auto _ : s) {
        b.Reiniciar();
        const auto inicio = Reloj::now();
        double mayor = 0;
        double respuesta = 0;
        if (!b.Turnar([&] { accion(b.w); }, [&] { return b.w.Modelo()->Contada(); }, mayor, [&] { return respondido(b.w); }, respuesta)) {
            s.SkipWithError("the list was never counted");
            break;
        }
        s.SetIterationTime(Segundos(inicio));
        gBloques[nombre].push_back(mayor);
        gRespuestas[nombre].push_back(respuesta);
        filas = b.w.Modelo()->rowCount();
    }
    s.counters["filas"] = static_cast<double>(filas);
    b.w.hide();
}

void BM_Grande_Fin(benchmark::State& s) {
    MedirAccion(s, "Fin", [](frmBuscar& w) {
        QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(w.lvRegistros, &fin);
    }, [](frmBuscar& w) {
        // The list's last row highlighted and read, past the first screen.
        const int filas = w.Modelo()->rowCount();
        return filas > gPantalla && w.lvRegistros->currentIndex().row() == filas - 1 && !w.Modelo()->Texto(filas - 1, 3).isEmpty();
    });
}

void BM_Grande_Fecha(benchmark::State& s) {
    MedirAccion(s, "Fecha", [](frmBuscar& w) { w.lvRegistros_ColumnClick(1); }, [](frmBuscar& w) { return w.Modelo()->ColumnaIndicador() == 1; });
}

void BM_Grande_Cliente(benchmark::State& s) {
    MedirAccion(s, "Cliente", [](frmBuscar& w) { w.lvRegistros_ColumnClick(2); }, [](frmBuscar& w) { return w.Modelo()->ColumnaIndicador() == 2; });
}

void BM_Grande_Total(benchmark::State& s) {
    MedirAccion(s, "Total", [](frmBuscar& w) { w.lvRegistros_ColumnClick(3); }, [](frmBuscar& w) { return w.Modelo()->ColumnaIndicador() == 3; });
}

BENCHMARK(BM_Grande_Primera_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grande_Primera)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Grande_Fin_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grande_Fin)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Grande_Orden_SQLite<GrandesCrudas::Fecha>)->Name("BM_Grande_Fecha_SQLite")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grande_Fecha)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Grande_Orden_SQLite<GrandesCrudas::Cliente>)->Name("BM_Grande_Cliente_SQLite")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grande_Cliente)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Grande_Orden_SQLite<GrandesCrudas::Total>)->Name("BM_Grande_Total_SQLite")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grande_Total)->Unit(benchmark::kMillisecond)->UseManualTime();

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--crear-empresa") == 0) {
        CrearEmpresaGrande(QString::fromLocal8Bit(argv[2]));
        return gFallosSQL > 0 ? 1 : 0;
    }
    const QString carpeta = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("empresa_grande"));
    if (EmpresaGrande(carpeta).isEmpty()) {
        std::fprintf(stderr, "no se pudo crear la empresa grande en %s\n", qPrintable(carpeta));
        return 1;
    }
    QDir::setCurrent(carpeta);
    gRutaEmpresa = QStringLiteral("01.MDB");
    gMonedaPrincipal = 2;
    gDecimalesEuros = gDecimalesCantidades = gDecimalesDescuento = 2;
    gDecimalesPesetas = 0;
    gCambioMoneda = 166.386;
    std::size_t coincidencias = 0;
    {
        BuscarGrande b;
        gPantalla = b.w.FilasPorPantalla();
        // Both ways count the same matches.
        b.w.llena_lista();
        double nada = 0;
        const bool contada = b.Turnar(
            [&] {
                QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
                QCoreApplication::sendEvent(b.w.lvRegistros, &fin);
            },
            [&] { return b.w.Modelo()->Contada(); }, nada);
        GrandesCrudas c;
        coincidencias = c.Claves(GrandesCrudas::Numero).size();
        if (!contada || coincidencias < kFacturasGrande / 5 || b.w.Modelo()->rowCount() != static_cast<int>(coincidencias)) {
            std::fprintf(stderr, "la búsqueda no encuentra lo esperado: %zu facturas, %d filas\n", coincidencias, b.w.Modelo()->rowCount());
            return 1;
        }
        b.w.hide();
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    const std::string de = " de " + std::to_string(kFacturasGrande) + " facturas (" + std::to_string(coincidencias) + " halladas)";
    informe.Razon("Primera pantalla" + de + " / crudo", "BM_Grande_Primera/", "BM_Grande_Primera_SQLite", 3.0);
    informe.Razon("Fin" + de + " / crudo", "BM_Grande_Fin/", "BM_Grande_Fin_SQLite", 3.0);
    informe.Razon("Orden por fecha" + de + " / crudo", "BM_Grande_Fecha/", "BM_Grande_Fecha_SQLite", 3.0);
    informe.Razon("Orden por cliente" + de + " / crudo", "BM_Grande_Cliente/", "BM_Grande_Cliente_SQLite", 3.0);
    informe.Razon("Orden por total" + de + " / crudo", "BM_Grande_Total/", "BM_Grande_Total_SQLite", 3.0);
    // The bound as the other rows' ratio: the longest block over 100 ms, within 1.
    double bloque = 0;
    for (const auto& [accion, tiempos] : gBloques) bloque = std::max(bloque, Mediana(tiempos));
    if (!gBloques.empty())
        informe.ImprimirRazon("Bloqueo más largo de la ventana en Fin y órdenes" + de + " / 100 ms", bloque, 0.100, 1.0);
    for (const auto& [accion, tiempos] : gRespuestas)
        std::printf("%s: primera respuesta pintada %.1f ms, bloqueo más largo %.1f ms (medianas)\n", accion.c_str(), 1000 * Mediana(tiempos),
                    1000 * Mediana(gBloques[accion]));
    // The slowest first answer the same way: End's last screen, a sort's arrow, each drawn.
    double respuesta = 0;
    for (const auto& [accion, tiempos] : gRespuestas) respuesta = std::max(respuesta, Mediana(tiempos));
    if (!gRespuestas.empty())
        informe.ImprimirRazon("Respuesta más lenta en Fin y órdenes" + de + " / 100 ms", respuesta, 0.100, 1.0);
    benchmark::Shutdown();
    return informe.Salida();
}
