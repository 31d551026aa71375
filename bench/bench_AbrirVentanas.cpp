// The openings the office waits for on a company of 20,000 articles, 5,000
// clients and 50,000 sales invoices of five lines (a tenth of them, 5,000,
// of client 1), offscreen, each until its screen is painted, against a raw
// pass in the same run: the company itself; the listing window on the
// articles; the sales invoice window on its last invoice, then its first,
// and its closing (the lines' column widths kept); the look-up opened from
// it, then a row chosen in it; the client window on its last client;
// client 1's statistics.
//
// A raw SQLite read alone cannot be met by any window, since Qt must build
// the widgets: each raw pass reads what the screen shows and builds and
// shows a plain form of the same widget census and size as the real
// window's screen (FormaLlana.h), recorded once, untimed; a move to another
// record fills the plain form, already shown, with what it read. Target: 3.

#include "Comun.h"
#include "FigurasTerceros.h"
#include "FormaLlana.h"
#include "VentasClientes.h"
#include "app/Composicion.h"
#include "company/modEmpresas.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "lookup/frmBuscar.h"
#include "masters/clients/frmClientes.h"
#include "masters/design/PestanaEstadisticas.h"
#include "reports/frmListados.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kArticulos = 20000;
constexpr int kClientes = 5000;
constexpr int kFacturas = 50000;

void Generar(db::BaseDatos& bd) {
    bd.Execute(QStringLiteral("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\") VALUES (1, 'TALLER')"));
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\") VALUES (?, ?, ?)"),
                   {db::Valor(QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0'))), db::Valor(QStringLiteral("Tablero %1").arg(a)),
                    db::Valor(a % 8 + 1)});
    for (int c = 1; c <= kClientes; ++c)
        bd.Execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)"),
                   {db::Valor(c), db::Valor(QStringLiteral("CLIENTE %1").arg(c))});
    for (int o = 1; o <= kObrasTercero; ++o)
        bd.Execute(QStringLiteral("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)"),
                   {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
    DocumentosVenta(bd, "Facturas de Venta", kFacturas, true, kClientes, 0, 5);
    // Client 1 holds every tenth invoice: his statistics run over 5,000.
    bd.Execute(QStringLiteral("UPDATE \"Cabecera Facturas de Venta\" SET \"Cliente\" = 1 WHERE \"Numero\" % 10 = 0"));
}

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Each iteration makes the window (or the plain form) and shows it until
// painted; it is closed untimed.
template <class F>
void MedirApertura(benchmark::State& s, F crear) {
    for (auto _ : s) {
        const auto inicio = std::chrono::steady_clock::now();
        QWidget* w = crear();
        w->show();
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
        w->close();
        delete w;
        QCoreApplication::processEvents();
    }
}

QWidget* NuevaFacturas() {
    auto* w = new frmFacVentas;
    w->NombreDocumento = QStringLiteral("Facturas de Venta");
    return w;
}
QWidget* NuevoListado() {
    auto* w = new frmListados;
    w->tabla = QStringLiteral("Articulos");
    return w;
}
QWidget* NuevoClientes() { return new frmClientes; }

void Pulsar(QWidget* w, const char* clave) {
    auto* a = w->findChild<QAction*>(QString::fromUtf8(clave));
    if (!a) std::abort();
    a->trigger();
}

// The census of a window's screen, taken once with the window shown.
forma_llana::Censo CensoDe(const char* nombre, QWidget* (*crear)()) {
    static std::map<std::string, forma_llana::Censo> censos;
    auto it = censos.find(nombre);
    if (it != censos.end()) return it->second;
    QWidget* w = crear();
    w->show();
    forma_llana::Pintar();
    const forma_llana::Censo c = forma_llana::Censar(w);
    w->close();
    delete w;
    QCoreApplication::processEvents();
    return censos[nombre] = c;
}

// The look-up's census, taken as Facturas de Venta opens it.
forma_llana::Censo CensoBuscar() {
    static forma_llana::Censo c;
    if (!c.empty()) return c;
    QWidget* w = NuevaFacturas();
    w->show();
    QTimer::singleShot(0, [] {
        auto* b = qobject_cast<frmBuscar*>(QApplication::activeModalWidget());
        if (!b) std::abort();
        while (!b->Activada) QCoreApplication::processEvents();
        forma_llana::Pintar();
        c = forma_llana::Censar(b);
        b->reject();
    });
    Pulsar(w, "buscar");
    delete w;
    QCoreApplication::processEvents();
    return c;
}

// Every column of a raw statement's rows as text, stepped to the end and reset.
void Leer(sqlite3_stmt* st, QStringList& textos) {
    int r = SQLITE_ROW;
    while ((r = sqlite3_step(st)) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            textos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    if (r != SQLITE_DONE) AnotarFalloSQL(sqlite3_db_handle(st), sqlite3_sql(st));
    sqlite3_reset(st);
}

// --- the company ------------------------------------------------------------------

void BM_AbrirEmpresa(benchmark::State& s) {
    for (auto _ : s)
        if (!AbrirEmpresa()) s.SkipWithError("no se abrió la empresa");
}

// The file opened, every table's and index's definition read, and the company's data.
void BM_AbrirEmpresa_SQLite(benchmark::State& s) {
    for (auto _ : s) {
        sqlite3* h = AbrirCrudo("01.MDB", SQLITE_OPEN_READWRITE);
        QStringList textos;
        sqlite3_stmt* tablas = PrepararCrudo(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        sqlite3_stmt* campos = PrepararCrudo(h, "SELECT * FROM pragma_table_info(?)");
        sqlite3_stmt* indices = PrepararCrudo(h, "SELECT name FROM pragma_index_list(?)");
        sqlite3_stmt* claves = PrepararCrudo(h, "SELECT * FROM pragma_index_info(?)");
        while (sqlite3_step(tablas) == SQLITE_ROW) {
            const std::string t = reinterpret_cast<const char*>(sqlite3_column_text(tablas, 0));
            sqlite3_bind_text(campos, 1, t.c_str(), -1, SQLITE_TRANSIENT);
            Leer(campos, textos);
            sqlite3_bind_text(indices, 1, t.c_str(), -1, SQLITE_TRANSIENT);
            QStringList nombres;
            Leer(indices, nombres);
            for (const QString& i : nombres) {
                const QByteArray n = i.toUtf8();
                sqlite3_bind_text(claves, 1, n.constData(), -1, SQLITE_TRANSIENT);
                Leer(claves, textos);
            }
        }
        sqlite3_reset(tablas);
        sqlite3_stmt* datos = PrepararCrudo(h, "SELECT * FROM \"Datos Empresa\"");
        Leer(datos, textos);
        for (sqlite3_stmt* st : {tablas, campos, indices, claves, datos}) sqlite3_finalize(st);
        sqlite3_close(h);
        benchmark::DoNotOptimize(textos.size());
    }
}

// --- the listing window -----------------------------------------------------------

void BM_AbrirListados(benchmark::State& s) { MedirApertura(s, NuevoListado); }

// A window whose screen shows a table's fields (the listing's, the look-up's combos).
void MedirCampos(benchmark::State& s, const forma_llana::Censo& censo, const char* sql) {
    const LecturaCruda l;
    sqlite3_stmt* st = PrepararCrudo(l.h, sql);
    MedirApertura(s, [&] {
        QStringList campos;
        Leer(st, campos);
        auto* f = new forma_llana::Forma(censo);
        f->Mostrar(campos);
        return f;
    });
    sqlite3_finalize(st);
}

void BM_AbrirListados_SQLite(benchmark::State& s) {
    MedirCampos(s, CensoDe("frmListados", NuevoListado), "SELECT name, type FROM pragma_table_info('Articulos')");
}

// --- the sales invoice window -----------------------------------------------------

// An invoice as its window's screen shows it: the header, its client, its lines and its totals.
class FacturaCruda {
public:
    FacturaCruda() {
        ultima_ = PrepararCrudo(l_.h, "SELECT * FROM \"Cabecera Facturas de Venta\" ORDER BY \"Numero\" DESC LIMIT 1");
        primera_ = PrepararCrudo(l_.h, "SELECT * FROM \"Cabecera Facturas de Venta\" ORDER BY \"Numero\" LIMIT 1");
        numero_ = PrepararCrudo(l_.h, "SELECT * FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?");
        cliente_ = PrepararCrudo(l_.h, "SELECT * FROM \"Clientes\" WHERE \"Codigo\" = ?");
        lineas_ = PrepararCrudo(l_.h, "SELECT * FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
        total_ = PrepararCrudo(
            l_.h, ("WITH " + TotalesDocumentosSQL("t", "Facturas de Venta", true, "H.\"Numero\" = ?2") + " SELECT * FROM t").c_str());
        sqlite3_bind_double(total_, 1, 166.386);
    }
    ~FacturaCruda() {
        for (sqlite3_stmt* st : {ultima_, primera_, numero_, cliente_, lineas_, total_}) sqlite3_finalize(st);
    }
    enum Cual { Ultima, Primera, Numero };
    QStringList Leer(Cual cual, int numero = 0) {
        sqlite3_stmt* cabecera = cual == Ultima ? ultima_ : cual == Primera ? primera_ : numero_;
        if (cual == Numero) sqlite3_bind_int(numero_, 1, numero);
        QStringList textos;
        int codigo = 0;
        if (sqlite3_step(cabecera) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(cabecera); ++i) {
                const std::string nombre = sqlite3_column_name(cabecera, i);
                if (nombre == "Numero") numero = sqlite3_column_int(cabecera, i);
                if (nombre == "Cliente") codigo = sqlite3_column_int(cabecera, i);
                textos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cabecera, i)));
            }
        } else {
            AnotarFalloSQL("no se leyó la cabecera de la factura");
        }
        sqlite3_reset(cabecera);
        sqlite3_bind_int(cliente_, 1, codigo);
        sqlite3_bind_int(lineas_, 1, numero);
        sqlite3_bind_int(total_, 2, numero);
        ::Leer(cliente_, textos);
        ::Leer(lineas_, textos);
        ::Leer(total_, textos);
        return textos;
    }

private:
    LecturaCruda l_;
    sqlite3_stmt* ultima_ = nullptr;
    sqlite3_stmt* primera_ = nullptr;
    sqlite3_stmt* numero_ = nullptr;
    sqlite3_stmt* cliente_ = nullptr;
    sqlite3_stmt* lineas_ = nullptr;
    sqlite3_stmt* total_ = nullptr;
};

void BM_AbrirFacturas(benchmark::State& s) { MedirApertura(s, NuevaFacturas); }

void BM_AbrirFacturas_SQLite(benchmark::State& s) {
    const forma_llana::Censo censo = CensoDe("frmFacVentas", NuevaFacturas);
    FacturaCruda c;
    MedirApertura(s, [&] {
        auto* f = new forma_llana::Forma(censo);
        f->Mostrar(c.Leer(FacturaCruda::Ultima));
        return f;
    });
}

// The first invoice (Ctrl+Shift+Left) from the last; back to the last untimed.
void BM_PrimeraFactura(benchmark::State& s) {
    std::unique_ptr<QWidget> w(NuevaFacturas());
    w->show();
    forma_llana::Pintar();
    for (auto _ : s) {
        const auto inicio = std::chrono::steady_clock::now();
        Pulsar(w.get(), "primero");
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
        Pulsar(w.get(), "ultimo");
        forma_llana::Pintar();
    }
}

// An invoice read and shown on the invoice window's plain form, already
// showing the last; the last shown again untimed. With a census of a
// dialog, a plain form of it shown untimed is closed and deleted first, as
// the look-up is when a row is chosen.
void MedirOtraFactura(benchmark::State& s, FacturaCruda::Cual cual, int numero = 0, const forma_llana::Censo* dialogo = nullptr) {
    forma_llana::Forma f(CensoDe("frmFacVentas", NuevaFacturas));
    FacturaCruda c;
    f.Mostrar(c.Leer(FacturaCruda::Ultima));
    f.show();
    forma_llana::Pintar();
    for (auto _ : s) {
        forma_llana::Forma* d = dialogo ? new forma_llana::Forma(*dialogo) : nullptr;
        if (d) {
            d->show();
            forma_llana::Pintar();
        }
        const auto inicio = std::chrono::steady_clock::now();
        if (d) {
            d->close();
            delete d;
        }
        f.Mostrar(c.Leer(cual, numero));
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
        f.Mostrar(c.Leer(FacturaCruda::Ultima));
        forma_llana::Pintar();
    }
}

void BM_PrimeraFactura_SQLite(benchmark::State& s) { MedirOtraFactura(s, FacturaCruda::Primera); }

// Closing the window on its last invoice, until the close is done and the
// window deleted; it is made and shown untimed.
void BM_CerrarFacturas(benchmark::State& s) {
    for (auto _ : s) {
        QWidget* w = NuevaFacturas();
        w->show();
        forma_llana::Pintar();
        const auto inicio = std::chrono::steady_clock::now();
        w->close();
        delete w;
        QCoreApplication::processEvents();
        s.SetIterationTime(Segundos(inicio));
    }
}

// The plain form closed and deleted, and the lines grid's column widths
// written to the settings file, as the window keeps them.
void BM_CerrarFacturas_SQLite(benchmark::State& s) {
    const forma_llana::Censo censo = CensoDe("frmFacVentas", NuevaFacturas);
    static int columnas = 0;
    if (columnas == 0) {
        // The grid has its model once the window is shown.
        std::unique_ptr<frmFacVentas> w(static_cast<frmFacVentas*>(NuevaFacturas()));
        w->show();
        forma_llana::Pintar();
        if (QAbstractItemModel* m = w->gridArticulos->model()) columnas = m->columnCount();
        w->close();
    }
    for (auto _ : s) {
        auto* f = new forma_llana::Forma(censo);
        f->show();
        forma_llana::Pintar();
        const auto inicio = std::chrono::steady_clock::now();
        f->close();
        delete f;
        {
            QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion, kTituloAplicacion);
            for (int i = 0; i < columnas; ++i)
                ajustes.setValue(QStringLiteral("Opciones/AnchoCol%1FacVentas").arg(i),
                                 ajustes.value(QStringLiteral("Opciones/AnchoCol%1FacVentas").arg(i)).toString());
            ajustes.sync();
        }
        QCoreApplication::processEvents();
        s.SetIterationTime(Segundos(inicio));
    }
    if (columnas == 0) s.SkipWithError("no se halló la rejilla de líneas");
}

// --- the look-up opened from the invoices -------------------------------------------

// The invoice chosen in the look-up: the 6th of the list of every invoice, on its first screen.
constexpr int kFilaElegida = 5;

// From the invoice window's "buscar" until the look-up is active and
// painted (then cancelled untimed), or, with elegir, from the choice of a
// row of the list (filled untimed) until the invoice window shows it.
void MedirBuscar(benchmark::State& s, bool elegir) {
    std::unique_ptr<QWidget> w(NuevaFacturas());
    w->show();
    forma_llana::Pintar();
    for (auto _ : s) {
        auto inicio = std::chrono::steady_clock::now();
        double segundos = 0;
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<frmBuscar*>(QApplication::activeModalWidget());
            if (!b) std::abort();
            while (!b->Activada) QCoreApplication::processEvents();
            forma_llana::Pintar();
            if (!elegir) {
                segundos = Segundos(inicio);
                b->reject();
                return;
            }
            b->optTodos->click();
            b->llena_lista();
            forma_llana::Pintar();
            b->lvRegistros->selectionModel()->setCurrentIndex(b->lvRegistros->model()->index(kFilaElegida, 0),
                                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            inicio = std::chrono::steady_clock::now();
            b->btnSeleccionar->click();
        });
        Pulsar(w.get(), "buscar");
        forma_llana::Pintar();
        if (elegir) segundos = Segundos(inicio);
        s.SetIterationTime(segundos);
        if (elegir) {
            Pulsar(w.get(), "ultimo");
            forma_llana::Pintar();
        }
    }
}

void BM_AbrirBuscar(benchmark::State& s) { MedirBuscar(s, false); }
void BM_ElegirEnBuscar(benchmark::State& s) { MedirBuscar(s, true); }

// The look-up's screen: its combos of the table's fields, the list empty;
// the chosen invoice, as a move to it.
void BM_AbrirBuscar_SQLite(benchmark::State& s) {
    MedirCampos(s, CensoBuscar(), "SELECT name, type FROM pragma_table_info('Cabecera Facturas de Venta')");
}

void BM_ElegirEnBuscar_SQLite(benchmark::State& s) {
    const forma_llana::Censo buscar = CensoBuscar();
    MedirOtraFactura(s, FacturaCruda::Numero, kFilaElegida + 1, &buscar);
}

// --- the client window --------------------------------------------------------------

void BM_AbrirClientes(benchmark::State& s) { MedirApertura(s, NuevoClientes); }

// The last client and the names of his zone, agent and payment method.
void BM_AbrirClientes_SQLite(benchmark::State& s) {
    const forma_llana::Censo censo = CensoDe("frmClientes", NuevoClientes);
    const LecturaCruda l;
    sqlite3_stmt* cliente = PrepararCrudo(l.h, "SELECT * FROM \"Clientes\" ORDER BY \"Codigo\" DESC LIMIT 1");
    std::vector<sqlite3_stmt*> nombres;
    for (const char* t : {"Zonas", "Representantes", "Formas de Pago"})
        nombres.push_back(PrepararCrudo(l.h, (std::string("SELECT \"Nombre\" FROM \"") + t + "\" WHERE \"Codigo\" = 0").c_str()));
    MedirApertura(s, [&] {
        QStringList textos;
        Leer(cliente, textos);
        for (sqlite3_stmt* st : nombres) Leer(st, textos);
        auto* f = new forma_llana::Forma(censo);
        f->Mostrar(textos);
        return f;
    });
    sqlite3_finalize(cliente);
    for (sqlite3_stmt* st : nombres) sqlite3_finalize(st);
}

// Client 1's statistics (5,000 invoices), asked for on its tab, until painted.
void BM_EstadisticasCliente(benchmark::State& s) {
    std::unique_ptr<frmClientes> w(new frmClientes);
    w->show();
    Pulsar(w.get(), "primero");
    w->tabFichero->setCurrentWidget(w->Estadisticas);
    forma_llana::Pintar();
    int filas = 0;
    for (auto _ : s) {
        w->Estadisticas->Limpiar();
        forma_llana::Pintar();
        const auto inicio = std::chrono::steady_clock::now();
        w->Estadisticas->Calcular();
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
        filas = w->Estadisticas->lvEstadisticas->topLevelItemCount();
    }
    if (filas == 0) s.SkipWithError("no hay estadísticas");
}

// The client's rows totalled, grouped as the tab shows them, written in a list.
void BM_EstadisticasCliente_SQLite(benchmark::State& s) {
    const LecturaCruda l;
    QTreeWidget lista;
    lista.setColumnCount(kObrasTercero + 2);
    lista.resize(640, 420);
    lista.show();
    forma_llana::Pintar();
    for (auto _ : s) {
        lista.clear();
        forma_llana::Pintar();
        const auto inicio = std::chrono::steady_clock::now();
        std::vector<FilaTercero> r;
        for (const std::string& sql : SentenciasVentasCliente("= ?2")) LeerFilasTercero(l.h, sql, r);
        for (const QString& fila : TextosEstadisticas(AgruparTercero(std::move(r)))) {
            auto* item = new QTreeWidgetItem(&lista);
            const QStringList celdas = fila.split(QLatin1Char('|'));
            for (int c = 0; c < celdas.size(); ++c) item->setText(c + 1, celdas[c]);
        }
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
    }
}

#define VENTANA(b) BENCHMARK(b)->Unit(benchmark::kMicrosecond)->UseManualTime()
BENCHMARK(BM_AbrirEmpresa_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirEmpresa)->Unit(benchmark::kMicrosecond);
VENTANA(BM_AbrirFacturas_SQLite);
VENTANA(BM_AbrirFacturas);
VENTANA(BM_CerrarFacturas_SQLite);
VENTANA(BM_CerrarFacturas);
VENTANA(BM_PrimeraFactura_SQLite);
VENTANA(BM_PrimeraFactura);
VENTANA(BM_AbrirBuscar_SQLite);
VENTANA(BM_AbrirBuscar);
VENTANA(BM_ElegirEnBuscar_SQLite);
VENTANA(BM_ElegirEnBuscar);
VENTANA(BM_AbrirListados_SQLite);
VENTANA(BM_AbrirListados);
VENTANA(BM_AbrirClientes_SQLite);
VENTANA(BM_AbrirClientes);
VENTANA(BM_EstadisticasCliente_SQLite);
VENTANA(BM_EstadisticasCliente);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EmpresaVacia empresa;
    LlenarEmpresa(Generar);
    RegistrarVentanas();
    // Opened once as the program opens it, so every run sees the company's own options.
    if (!AbrirEmpresa()) AnotarFalloSQL("no se abrió la empresa");
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Abrir la empresa / crudo", "BM_AbrirEmpresa", "BM_AbrirEmpresa_SQLite", 3.0);
    informe.Razon("Abrir el listado de artículos / crudo", "BM_AbrirListados/", "BM_AbrirListados_SQLite", 3.0);
    informe.Razon("Abrir Facturas de Venta en la última / crudo", "BM_AbrirFacturas/", "BM_AbrirFacturas_SQLite", 3.0);
    informe.Razon("Cerrar Facturas de Venta / crudo", "BM_CerrarFacturas/", "BM_CerrarFacturas_SQLite", 3.0);
    informe.Razon("Primera factura / crudo", "BM_PrimeraFactura/", "BM_PrimeraFactura_SQLite", 3.0);
    informe.Razon("Abrir Buscar desde Facturas de Venta / crudo", "BM_AbrirBuscar/", "BM_AbrirBuscar_SQLite", 3.0);
    informe.Razon("Elegir una factura en Buscar / crudo", "BM_ElegirEnBuscar/", "BM_ElegirEnBuscar_SQLite", 3.0);
    informe.Razon("Abrir Clientes en el último / crudo", "BM_AbrirClientes/", "BM_AbrirClientes_SQLite", 3.0);
    informe.Razon("Estadísticas de un cliente de 5000 facturas / crudo", "BM_EstadisticasCliente/", "BM_EstadisticasCliente_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
