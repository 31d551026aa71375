// The look-up window filling its first screen of a 200,000-article company
// file (from the start of the fill until the screen's rows are in its model),
// against the bare indexed SQLite query that reads the same rows (same order,
// limited to the screen's row count), in the same run. The window's figure
// carries its ratio to the bare query as a counter.
//
// Then the sales invoices: 50,000 of five lines over 5,000 clients, searched
// for the name containing "CLIENTE 1" (about a quarter of them). The first
// screen, End and a sort by date, each until the rows of the screen it shows
// are read, against raw SQLite reading what that screen shows: the number,
// date, client's code and name and the invoice's total of each row, with the
// count that places the scroll bar for End and the sort. The first screen's
// raw totals are made from each invoice's lines as the program totals them
// (TotalesCrudos.h), checked to be the window's before the runs.

#include "BusquedaFacturas.h"
#include "Comun.h"
#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "TotalesCrudos.h"
#include "VentasClientes.h"
#include "core/modFormato.h"
#include "lookup/frmBuscar.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <sqlite3.h>

namespace {

constexpr int kArticulos = 200000;
int gFilasPantalla = 0;
double gSegundosCrudo = 0;  // per iteration of the bare query, over every repetition so far
double gTotalCrudo = 0;
long long gIteracionesCrudo = 0;

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void BM_Buscar_SQLite(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT \"Referencia\", \"Descripcion\", \"Tipo Articulo\", \"Ubicacion\", \"Stock\", \"PVP 1\" "
                       "FROM \"Articulos\" ORDER BY \"Referencia\" LIMIT ?",
                       -1, &st, nullptr);
    long long iteraciones = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (auto _ : s) {
        sqlite3_bind_int(st, 1, gFilasPantalla);
        double suma = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 4; ++i) suma += sqlite3_column_bytes(st, i);
            suma += sqlite3_column_double(st, 4) + sqlite3_column_double(st, 5);
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(suma);
        ++iteraciones;
    }
    gTotalCrudo += Segundos(inicio);
    gIteracionesCrudo += iteraciones;
    gSegundosCrudo = gTotalCrudo / static_cast<double>(std::max(1LL, gIteracionesCrudo));
    sqlite3_finalize(st);
    sqlite3_close(h);
    s.counters["filas"] = gFilasPantalla;
}

void BM_Buscar_Ventana(benchmark::State& s) {
    frmBuscar w;
    w.tabla = QStringLiteral("Articulos");
    w.Campo1 = QStringLiteral("Referencia");
    w.Campo2 = QStringLiteral("Descripcion");
    w.show();
    while (!w.Activada) QCoreApplication::processEvents();
    // The clock stops when the first screen's rows are in the model.
    std::chrono::steady_clock::time_point llegada;
    bool llego = false;
    QObject::connect(w.Modelo(), &QAbstractItemModel::rowsInserted, [&] {
        if (!llego && w.Modelo()->rowCount() >= gFilasPantalla) {
            llegada = std::chrono::steady_clock::now();
            llego = true;
        }
    });
    double segundos = 0;
    long long iteraciones = 0;
    for (auto _ : s) {
        llego = false;
        const auto inicio = std::chrono::steady_clock::now();
        w.Actualiza = true;
        w.llena_lista();
        if (!llego) {
            s.SkipWithError("the first screen was not filled");
            break;
        }
        const double t = std::chrono::duration<double>(llegada - inicio).count();
        s.SetIterationTime(t);
        segundos += t;
        ++iteraciones;
        // No events between fills: both figures are back-to-back runs, so the
        // caches are as warm for one as for the other.
    }
    s.counters["filas"] = w.Modelo()->rowCount();
    if (gSegundosCrudo > 0 && iteraciones > 0)
        s.counters["ratio"] = segundos / static_cast<double>(iteraciones) / gSegundosCrudo;
    w.hide();
}

// --- the sales invoices ---------------------------------------------------------

constexpr int kFacturas = 50000;
constexpr int kClientesFacturas = 5000;
constexpr int kLineasFactura = 5;
const char* const kPatron = "*CLIENTE 1*";
int gPantallaFacturas = 0;  // rows of one read: the screen and two more

// The raw reads: the rows of one screen and each one's client and total.
class FacturasCrudas {
public:
    FacturasCrudas() {
        const std::string donde = " FROM \"Cabecera Facturas de Venta\" WHERE \"Razon Social\" LIKE ?1";
        cuenta_ = PrepararCrudo(l_.h, ("SELECT COUNT(*)" + donde).c_str());
        const std::string select = "SELECT \"Numero\", \"Fecha\", \"Cliente\"" + donde;
        adelante_ = PrepararCrudo(l_.h, (select + " ORDER BY \"Numero\", rowid LIMIT ?2").c_str());
        atras_ = PrepararCrudo(l_.h, (select + " ORDER BY \"Numero\" DESC, rowid DESC LIMIT ?2").c_str());
        fecha_ = PrepararCrudo(l_.h, (select + " ORDER BY strftime('%d-%m-%Y', \"Fecha\") COLLATE ESPANOL, \"Numero\", rowid LIMIT ?2").c_str());
        // By the "<code> - <name>" text the list shows, the name joined.
        porCliente_ = PrepararCrudo(
            l_.h, "SELECT M.\"Numero\", M.\"Fecha\", M.\"Cliente\" FROM \"Cabecera Facturas de Venta\" AS M LEFT JOIN \"Clientes\" AS C "
                  "ON M.\"Cliente\" = C.\"Codigo\" WHERE M.\"Razon Social\" LIKE ?1 ORDER BY (M.\"Cliente\" || ' - ' || "
                  "CASE WHEN C.rowid IS NULL THEN ' ¡¡ NO EXISTE !! ' ELSE COALESCE(C.\"Razon Social\", '') END) COLLATE ESPANOL, "
                  "M.\"Numero\", M.rowid LIMIT ?2");
        // Every match's total made in SQL from its lines, sorted by it.
        porTotal_ = PrepararCrudo(l_.h, ("WITH " + TotalesDocumentosSQL("t", "Facturas de Venta", true, "H.\"Razon Social\" LIKE ?3") +
                                         " SELECT M.\"Numero\", M.\"Fecha\", M.\"Cliente\" FROM \"Cabecera Facturas de Venta\" AS M JOIN t ON t.n = M.\"Numero\" "
                                         "ORDER BY t.v, M.\"Numero\", M.rowid LIMIT ?2").c_str());
        sqlite3_bind_double(porTotal_, 1, 166.386);
        sqlite3_bind_text(porTotal_, 3, kPatron, -1, SQLITE_STATIC);
        cliente_ = PrepararCrudo(l_.h, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = ?");
        total_ = PrepararCrudo(l_.h, ("WITH " + TotalesDocumentosSQL("t", "Facturas de Venta", true, "H.\"Numero\" = ?2") + " SELECT v FROM t").c_str());
        // The first screen with what each total needs of its header (columns 3 on), and each one's lines.
        primeras_ = PrepararCrudo(l_.h, ("SELECT \"Numero\", \"Fecha\", \"Cliente\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\", "
                                          "\"Retencion\"" + donde + " ORDER BY \"Numero\", rowid LIMIT ?2").c_str());
        sqlite3_bind_text(primeras_, 1, kPatron, -1, SQLITE_STATIC);
        lineas_ = PrepararCrudo(l_.h, "SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\", "
                                       "\"Descripcion\", \"Alto\" FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
        for (sqlite3_stmt* st : {cuenta_, adelante_, atras_, fecha_, porCliente_}) sqlite3_bind_text(st, 1, kPatron, -1, SQLITE_STATIC);
        sqlite3_bind_double(total_, 1, 166.386);
    }
    ~FacturasCrudas() {
        for (sqlite3_stmt* st : {cuenta_, adelante_, atras_, fecha_, porCliente_, porTotal_, cliente_, total_, primeras_, lineas_}) sqlite3_finalize(st);
    }
    int Contar() {
        const int n = sqlite3_step(cuenta_) == SQLITE_ROW ? sqlite3_column_int(cuenta_, 0) : -1;
        if (n < 0) AnotarFalloSQL(sqlite3_db_handle(cuenta_), sqlite3_sql(cuenta_));
        sqlite3_reset(cuenta_);
        return n;
    }
    enum Orden { Numero, Fin, Fecha, Cliente, Total };
    // The screen's rows as the list shows them.
    std::size_t Pantalla(Orden orden) {
        sqlite3_stmt* st = orden == Numero ? adelante_ : orden == Fin ? atras_ : orden == Fecha ? fecha_ : orden == Cliente ? porCliente_ : porTotal_;
        sqlite3_bind_int(st, 2, gPantallaFacturas);
        std::size_t n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) n += FilaFacturaCruda(st, cliente_, total_);
        sqlite3_reset(st);
        return n;
    }

    // The first screen as the list shows it, each total made from its lines
    // as the program totals them; 'totales' gets their texts.
    std::size_t PrimeraPantalla(QStringList* totales = nullptr) {
        using namespace totales_crudos;
        sqlite3_bind_int(primeras_, 2, gPantallaFacturas);
        std::size_t n = 0;
        Documento d;
        while (sqlite3_step(primeras_) == SQLITE_ROW) {
            const int numero = sqlite3_column_int(primeras_, 0);
            const QString codigo = QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
            const QString fecha = QDate::fromString(QString::fromUtf8(Texto(primeras_, 1)).left(10), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"));
            const int c = sqlite3_column_int(primeras_, 2);
            sqlite3_bind_int(cliente_, 1, c);
            QString nombre = QString::number(c) + QStringLiteral(" - ");
            if (sqlite3_step(cliente_) == SQLITE_ROW) nombre += QString::fromUtf8(Texto(cliente_, 0));
            sqlite3_reset(cliente_);
            d.Empezar(primeras_, true);
            sqlite3_bind_int(lineas_, 1, numero);
            int paso = SQLITE_ROW;
            while ((paso = sqlite3_step(lineas_)) == SQLITE_ROW) d.Linea(lineas_);
            if (paso != SQLITE_DONE) AnotarFalloSQL(sqlite3_db_handle(lineas_), sqlite3_sql(lineas_));
            sqlite3_reset(lineas_);
            const QString total = FormatearValor(db::Valor(EnPrincipal(ADoble(d.Total()), d.Moneda())), gMonedaPrincipal);
            if (totales) *totales << total;
            n += codigo.size() + fecha.size() + nombre.size() + total.size();
        }
        sqlite3_reset(primeras_);
        return n;
    }

private:
    LecturaCruda l_;
    sqlite3_stmt* primeras_ = nullptr;
    sqlite3_stmt* lineas_ = nullptr;
    sqlite3_stmt* cuenta_ = nullptr;
    sqlite3_stmt* adelante_ = nullptr;
    sqlite3_stmt* atras_ = nullptr;
    sqlite3_stmt* fecha_ = nullptr;
    sqlite3_stmt* porCliente_ = nullptr;
    sqlite3_stmt* porTotal_ = nullptr;
    sqlite3_stmt* cliente_ = nullptr;
    sqlite3_stmt* total_ = nullptr;
};

void BM_Facturas_Primera_SQLite(benchmark::State& s) {
    FacturasCrudas c;
    for (auto _ : s) benchmark::DoNotOptimize(c.PrimeraPantalla());
}

void BM_Facturas_Fin_SQLite(benchmark::State& s) {
    FacturasCrudas c;
    for (auto _ : s) {
        benchmark::DoNotOptimize(c.Contar());
        benchmark::DoNotOptimize(c.Pantalla(FacturasCrudas::Fin));
    }
}

void BM_Facturas_Orden_SQLite(benchmark::State& s) {
    FacturasCrudas c;
    for (auto _ : s) {
        benchmark::DoNotOptimize(c.Contar());
        benchmark::DoNotOptimize(c.Pantalla(FacturasCrudas::Fecha));
    }
}

void BM_Facturas_OrdenTotal_SQLite(benchmark::State& s) {
    FacturasCrudas c;
    for (auto _ : s) {
        benchmark::DoNotOptimize(c.Contar());
        benchmark::DoNotOptimize(c.Pantalla(FacturasCrudas::Total));
    }
}

void BM_Facturas_OrdenCliente_SQLite(benchmark::State& s) {
    FacturasCrudas c;
    for (auto _ : s) {
        benchmark::DoNotOptimize(c.Contar());
        benchmark::DoNotOptimize(c.Pantalla(FacturasCrudas::Cliente));
    }
}

// The matches of the search, counted raw once: what a counted list must hold.
int gCoincidencias = 0;
// Each action's longest block of the window's thread, per iteration.
std::map<std::string, std::vector<double>> gBloques;

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each iteration fills the list untimed (sorted by number), then times one
// action until its answer is in the list (the count and the order made
// apart: the list counted) and its screen is read, the event loop turned
// meanwhile; the longest time between two turns is the action's block. A
// run whose list does not hold every match when the clock stops fails.
template <class F>
void MedirFacturas(benchmark::State& s, const std::string& nombre, F accion) {
    BuscarFacturas b;
    long long filas = 0;
    using Reloj = std::chrono::steady_clock;
    for (auto _ : s) {
        if (b.w.Modelo()->ColumnaIndicador() != 0) {
            b.w.lvRegistros_ColumnClick(0);
            while (b.w.Modelo()->Pendiente() && !b.w.Modelo()->Contada()) QCoreApplication::processEvents();
        }
        b.w.llena_lista();
        const auto inicio = Reloj::now();
        accion(b.w);
        double mayor = Segundos(inicio);
        const auto limite = Reloj::now() + std::chrono::minutes(1);
        while (!b.w.Modelo()->Contada() && Reloj::now() < limite) {
            const auto antes = Reloj::now();
            QCoreApplication::processEvents();
            mayor = std::max(mayor, Segundos(antes));
        }
        const auto antes = Reloj::now();
        benchmark::DoNotOptimize(b.LeerPantalla());
        mayor = std::max(mayor, Segundos(antes));
        s.SetIterationTime(Segundos(inicio));
        filas = b.w.Modelo()->rowCount();
        if (!b.w.Modelo()->Contada() || filas != gCoincidencias) {
            s.SkipWithError("the list does not hold every match when the clock stops");
            break;
        }
        gBloques[nombre].push_back(mayor);
    }
    s.counters["filas"] = static_cast<double>(filas);
    b.w.hide();
}

void BM_Facturas_Primera(benchmark::State& s) {
    BuscarFacturas b;
    for (auto _ : s) {
        const auto inicio = std::chrono::steady_clock::now();
        b.w.llena_lista();
        benchmark::DoNotOptimize(b.LeerPantalla());
        s.SetIterationTime(Segundos(inicio));
    }
    b.w.hide();
}

void BM_Facturas_Fin(benchmark::State& s) {
    MedirFacturas(s, "Fin", [](frmBuscar& w) {
        QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(w.lvRegistros, &fin);
    });
}

void BM_Facturas_Orden(benchmark::State& s) {
    MedirFacturas(s, "Fecha", [](frmBuscar& w) { w.lvRegistros_ColumnClick(1); });
}

void BM_Facturas_OrdenCliente(benchmark::State& s) {
    MedirFacturas(s, "Cliente", [](frmBuscar& w) { w.lvRegistros_ColumnClick(2); });
}

// The total, which each invoice's lines make.
void BM_Facturas_OrdenTotal(benchmark::State& s) {
    MedirFacturas(s, "Total", [](frmBuscar& w) { w.lvRegistros_ColumnClick(3); });
}

// The bare query first: the window's figure is measured against it.
BENCHMARK(BM_Buscar_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Buscar_Ventana)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Facturas_Primera_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Facturas_Primera)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Facturas_Fin_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Facturas_Fin)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Facturas_Orden_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Facturas_Orden)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Facturas_OrdenCliente_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Facturas_OrdenCliente)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Facturas_OrdenTotal_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Facturas_OrdenTotal)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    QDir::setCurrent(carpeta.path());
    catalogo::CrearModelo(QStringLiteral("01.MDB"));
    gRutaEmpresa = QStringLiteral("01.MDB");
    gMonedaPrincipal = 2;
    gDecimalesEuros = gDecimalesCantidades = gDecimalesDescuento = 2;
    gDecimalesPesetas = 0;
    gCambioMoneda = 166.386;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        // References in shuffled order, so the key index and the rows' order differ.
        std::vector<int> orden(kArticulos);
        std::iota(orden.begin(), orden.end(), 0);
        std::shuffle(orden.begin(), orden.end(), std::mt19937(7));
        db::TransaccionEspacio t;
        for (int i = 0; i < kArticulos; ++i) {
            const int n = orden[static_cast<std::size_t>(i)];
            bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Tipo Articulo\", \"Ubicacion\", "
                       "\"Stock\", \"PVP 1\", \"Compuesto\") VALUES (?, ?, 'Unidades', 'Nave 1', ?, ?, 0)",
                       {db::Valor(QStringLiteral("R%1").arg(n, 7, 10, QLatin1Char('0'))),
                        db::Valor(QStringLiteral("Tablero de pino %1").arg(n)), db::Valor(n * 0.5), db::Valor(float(n % 1000) + 0.25f)});
        }
        for (int c = 1; c <= kClientesFacturas; ++c)
            bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                       {db::Valor(c), db::Valor(QStringLiteral("CLIENTE %1").arg(c))});
        DocumentosVenta(bd, "Facturas de Venta", kFacturas, true, kClientesFacturas, 0, kLineasFactura);
        bd.Execute("UPDATE \"Cabecera Facturas de Venta\" SET \"Razon Social\" = "
                   "(SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = \"Cliente\")");
        t.Confirmar();
    }
    {
        BuscarFacturas b;
        gPantallaFacturas = b.w.FilasPorPantalla();
        // Both ways show the same screen.
        b.w.llena_lista();
        FacturasCrudas c;
        const int leido = b.LeerPantalla(), cuenta = c.Contar();
        gCoincidencias = cuenta;
        if (leido <= 0 || cuenta < kFacturas / 5 || b.w.Modelo()->rowCount() != gPantallaFacturas) {
            std::fprintf(stderr, "la búsqueda de facturas no encuentra lo esperado: %d caracteres, %d facturas, %d filas\n", leido, cuenta,
                         b.w.Modelo()->rowCount());
            return 1;
        }
        // The first screen's totals, the same both ways.
        QStringList programa, crudos;
        for (int f = 0; f < b.w.Modelo()->rowCount(); ++f) programa << b.w.Modelo()->Texto(f, 3);
        c.PrimeraPantalla(&crudos);
        std::printf("primera pantalla de facturas: %d totales, %d distintos del paso crudo %s\n", static_cast<int>(programa.size()),
                    FilasDistintas(programa, crudos), PrimeraDistinta(programa, crudos).c_str());
        if (programa.isEmpty() || FilasDistintas(programa, crudos) > 0) AnotarFalloSQL("los totales del paso crudo no son los de la ventana");
        b.w.hide();
    }
    {
        // The screen's row count of the window as it is shown.
        frmBuscar w;
        w.tabla = QStringLiteral("Articulos");
        w.Campo1 = QStringLiteral("Referencia");
        w.Campo2 = QStringLiteral("Descripcion");
        w.show();
        while (!w.Activada) QCoreApplication::processEvents();
        gFilasPantalla = w.FilasPorPantalla();
        w.hide();
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Primera pantalla de frmBuscar / consulta cruda (" + std::to_string(gFilasPantalla) + " filas)", "BM_Buscar_Ventana",
                  "BM_Buscar_SQLite", 3.0);
    const std::string facturas = " de " + std::to_string(kFacturas) + " facturas (" + std::to_string(gPantallaFacturas) + " filas)";
    informe.Razon("Primera pantalla" + facturas + " / crudo", "BM_Facturas_Primera/", "BM_Facturas_Primera_SQLite", 3.0);
    informe.Razon("Fin" + facturas + " / crudo", "BM_Facturas_Fin/", "BM_Facturas_Fin_SQLite", 3.0);
    informe.Razon("Orden por fecha" + facturas + " / crudo", "BM_Facturas_Orden/", "BM_Facturas_Orden_SQLite", 3.0);
    informe.Razon("Orden por cliente" + facturas + " / crudo", "BM_Facturas_OrdenCliente/", "BM_Facturas_OrdenCliente_SQLite", 3.0);
    informe.Razon("Orden por total" + facturas + " / crudo", "BM_Facturas_OrdenTotal/", "BM_Facturas_OrdenTotal_SQLite", 3.0);
    // The longest block of the window's thread over the 100 ms a key may wait, within 1.
    for (const auto& [accion, bloques] : gBloques)
        informe.ImprimirRazon("Bloqueo más largo de la ventana en " + accion + facturas + " / 100 ms", Mediana(bloques), 0.100, 1.0);
    benchmark::Shutdown();
    return informe.Salida();
}
