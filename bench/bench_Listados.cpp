// The listing window over a company file of 100,000 or 200,000 articles
// (the benchmark's argument): "Referencia",
// "Descripcion", "Familia" with its name, "Stock" and "PVP 1" with sums, shown
// on screen to its last row and then written to a text file, against one bare
// SQLite pass that reads the same rows and names and writes the same text
// with the same column widths, in the same run. The window's figure carries
// its ratio to the bare pass as a counter.

#include "Comun.h"
#include "gui/ModeloRegistros.h"
#include "gui/modListados.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"
#include "platform/ui/Medidas.h"
#include "reports/frmListados.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTreeView>
#include <chrono>
#include <map>
#include <cstdio>
#include <numeric>
#include <random>
#include <sqlite3.h>

namespace {

constexpr int kTamanos[] = {100000, 200000};  // articles
constexpr int kFamilias = 50;
int gArticulos = 0;  // the size the company holds now
double gSegundosCrudo = 0;
std::vector<int> gCaracteres;  // the text file's column widths, in characters

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// A number as the listing writes an amount: "." thousands, "," and two decimals.
void Importe(double v, std::string& s) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string t(b);
    const std::size_t punto = t.find('.');
    std::string entero = t.substr(0, punto);
    std::string r;
    for (std::size_t i = 0; i < entero.size(); ++i) {
        if (i > 0 && (entero.size() - i) % 3 == 0) r += '.';
        r += entero[i];
    }
    s = r + ',' + t.substr(punto + 1);
}

void Celda(std::string& linea, const std::string& t, int ancho, bool derecha) {
    const int relleno = std::max(0, ancho - static_cast<int>(t.size()));
    if (derecha) linea.append(static_cast<std::size_t>(relleno), ' ');
    linea += t;
    if (!derecha) linea.append(static_cast<std::size_t>(relleno), ' ');
}

void Elegir(frmListados& w) {
    for (const char* c : {"Referencia", "Descripcion", "Familia", "Stock", "PVP 1"})
        w.listaCampos->findItems(QString::fromUtf8(c), Qt::MatchExactly).first()->setSelected(true);
    w.chkSumas->setChecked(true);
}

// The company holding 'articulos' articles in shuffled order and the column
// widths the window's text file gives them; rebuilt only when the size
// changes (the interleaved repetitions change it often), outside the timing.
void Preparar(int articulos) {
    if (gArticulos == articulos) return;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        bd.Execute("DELETE FROM \"Articulos\"");
        std::vector<int> orden(static_cast<std::size_t>(articulos));
        std::iota(orden.begin(), orden.end(), 0);
        std::shuffle(orden.begin(), orden.end(), std::mt19937(7));
        for (int i = 0; i < articulos; ++i) {
            const int n = orden[static_cast<std::size_t>(i)];
            bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\", \"Stock\", \"PVP 1\") "
                       "VALUES (?, ?, ?, ?, ?)",
                       {db::Valor(QStringLiteral("R%1").arg(n, 7, 10, QLatin1Char('0'))),
                        db::Valor(QStringLiteral("Tablero de pino %1").arg(n)), db::Valor(n % (kFamilias + 1)),
                        db::Valor(n * 0.5), db::Valor(float(n % 1000) + 0.25f)});
        }
        t.Confirmar();
    }
    gArticulos = articulos;
    // The column widths the window's text file uses, for the bare pass: the
    // same rows give the same widths, so each size measures them once.
    static std::map<int, std::vector<int>> anchos;
    if (const auto i = anchos.find(articulos); i != anchos.end()) {
        gCaracteres = i->second;
        return;
    }
    frmListados w;
    w.tabla = QStringLiteral("Articulos");
    w.show();
    QCoreApplication::processEvents();
    Elegir(w);
    w.muestra_listado();
    w.LeerResto();
    const double puntos = w.lvListados->font().pointSizeF();
    gCaracteres.clear();
    for (int c = 0; c < 5; ++c) gCaracteres.push_back(static_cast<int>(ui::Longitud::DePixeles(w.lvListados->columnWidth(c)).Twips() / puntos / 12.0));
    w.hide();
    anchos[articulos] = gCaracteres;
}

void BM_Listado_SQLite(benchmark::State& s) {
    Preparar(static_cast<int>(s.range(0)));
    sqlite3* h = AbrirCrudo("01.MDB", SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = PrepararCrudo(h,
                                     "SELECT A.\"Referencia\", A.\"Descripcion\", A.\"Familia\", F.\"Nombre\", A.\"Stock\", A.\"PVP 1\" "
                                     "FROM \"Articulos\" AS A LEFT JOIN \"Familias\" AS F ON F.\"Codigo\" = A.\"Familia\" "
                                     "ORDER BY A.\"Referencia\"");
    double total = 0;
    long long iteraciones = 0;
    for (auto _ : s) {
        const auto inicio = std::chrono::steady_clock::now();
        FILE* f = std::fopen("crudo.txt", "wb");
        std::string linea, a, b;
        double stock = 0, pvp = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            linea.clear();
            Celda(linea, reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), gCaracteres[0], false);
            Celda(linea, reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), gCaracteres[1], false);
            const unsigned char* nombre = sqlite3_column_text(st, 3);
            Celda(linea, std::to_string(sqlite3_column_int(st, 2)) + " - " +
                             (nombre ? reinterpret_cast<const char*>(nombre) : " ¡¡ NO EXISTE !! "),
                  gCaracteres[2], false);
            stock += sqlite3_column_double(st, 4);
            pvp += sqlite3_column_double(st, 5);
            Importe(sqlite3_column_double(st, 4), a);
            Importe(sqlite3_column_double(st, 5), b);
            Celda(linea, a, gCaracteres[3], true);
            Celda(linea, b, gCaracteres[4], true);
            linea += "\r\n";
            std::fwrite(linea.data(), 1, linea.size(), f);
        }
        std::fclose(f);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(stock + pvp);
        total += Segundos(inicio);
        ++iteraciones;
    }
    gSegundosCrudo = total / static_cast<double>(std::max(1LL, iteraciones));
    sqlite3_finalize(st);
    sqlite3_close(h);
}

// The engine alone: the query read to its last row with every cell's text.
void BM_Listado_Motor(benchmark::State& s) {
    Preparar(static_cast<int>(s.range(0)));
    const listado::Preparacion p = listado::PrepararListado(QStringLiteral("Articulos"), QString(), false);
    listado::EleccionListado e;
    for (const char* c : {"Referencia", "Descripcion", "Familia", "Stock", "PVP 1"})
        e.marcados.push_back(static_cast<int>(p.Campos().indexOf(QString::fromUtf8(c))));
    e.orden = QStringLiteral("Referencia");
    for (auto _ : s) {
        listado::LectorListado l(listado::PlanificarListado(p, e));
        std::vector<QStringList> filas;
        while (l.Leer(1000, filas)) {
        }
        benchmark::DoNotOptimize(filas.size());
    }
}

void BM_Listado_Ventana(benchmark::State& s) {
    Preparar(static_cast<int>(s.range(0)));
    frmListados w;
    w.tabla = QStringLiteral("Articulos");
    w.show();
    QCoreApplication::processEvents();
    Elegir(w);
    double segundos = 0, pantalla = 0;
    long long iteraciones = 0;
    for (auto _ : s) {
        const auto inicio = std::chrono::steady_clock::now();
        w.muestra_listado();
        w.LeerResto();
        pantalla += Segundos(inicio);
        ExportarListado(w.lvListados, QStringLiteral("ventana.txt"), w.windowTitle(), false, QString(), QString(),
                        QStringLiteral("Articulos listados: %1").arg(gArticulos), QString());
        const double t = Segundos(inicio);
        s.SetIterationTime(t);
        segundos += t;
        ++iteraciones;
    }
    s.counters["filas"] = w.Modelo_()->rowCount();
    // The screen's share of the whole.
    if (segundos > 0) s.counters["pantalla"] = pantalla / segundos;
    if (gSegundosCrudo > 0 && iteraciones > 0)
        s.counters["ratio"] = segundos / static_cast<double>(iteraciones) / gSegundosCrudo;
    w.hide();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EmpresaVacia empresa;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        for (int i = 1; i <= kFamilias; ++i)
            bd.Execute("INSERT INTO \"Familias\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                       {db::Valor(i), db::Valor(QStringLiteral("Familia de maderas %1").arg(i))});
        t.Confirmar();
    }
    // Size by size, the bare pass first: the window's figure is measured against it.
    for (int n : TamanosDelBanco({std::begin(kTamanos), std::end(kTamanos)})) {
        benchmark::RegisterBenchmark("BM_Listado_SQLite", BM_Listado_SQLite)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark("BM_Listado_Motor", BM_Listado_Motor)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark("BM_Listado_Ventana", BM_Listado_Ventana)->Arg(n)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    for (int n : kTamanos) {
        const std::string tamano = "/" + std::to_string(n) + "/";
        informe.Razon("Listado en pantalla y fichero / pasada cruda (" + std::to_string(n) + " artículos)", "BM_Listado_Ventana" + tamano,
                      "BM_Listado_SQLite" + tamano, 3.0);
    }
    benchmark::Shutdown();
    return informe.Salida();
}
