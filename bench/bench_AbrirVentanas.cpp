// The openings the office waits for on a company of 20,000 articles, 5,000
// clients and 50,000 sales invoices of five lines and one receipt each (a
// tenth of them, 5,000, of client 1), offscreen, each until its screen is
// painted and nothing is left to deliver (the activation's zero-delay
// timers included), against a raw pass in the same run: the company itself;
// the listing window on the articles; the sales invoice window on its last
// invoice, then its first, and its closing (the lines' column widths kept);
// the look-up opened from it, then a row chosen in it; the client window on
// its last client; client 1's statistics. Then a move to the next invoice
// on a company of 500,000 with their receipts (EmpresaGrande.h).
//
// A raw SQLite read alone cannot be met by any window, since Qt must build
// the widgets: each raw pass reads what the screen shows and builds and
// shows a plain form of the same widget census and size as the real
// window's screen (FormaLlana.h), recorded once, untimed; a move to another
// record fills the plain form, already shown, with what it read. A paint
// that reaches either side after its clock stopped fails the run. Client
// 1's statistics must be the same both ways before the runs. Target: 3.

#include "Comun.h"
#include "FigurasTerceros.h"
#include "EmpresaGrande.h"
#include "FormaLlana.h"
#include "TotalesCrudos.h"
#include "VentasClientes.h"
#include "app/Composicion.h"
#include "calc/modImportes.h"
#include "core/modFormato.h"
#include "company/modEmpresas.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "lookup/frmBuscar.h"
#include "masters/clients/frmClientes.h"
#include "masters/design/PestanaEstadisticas.h"
#include "reports/frmListados.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>

namespace {

constexpr int kArticulos = 20000;
constexpr int kClientes = 5000;
constexpr int kFacturas = 50000;

void Generar(db::BaseDatos& bd) {
    // Its own options, as the globals of EmpresaVacia: opened, the company
    // applies them, and a main currency of none would show every amount as 0.
    bd.Execute("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\", \"Moneda Principal\", \"Decimales Pesetas\", "
               "\"Decimales Euros\", \"Decimales Cantidades\", \"Decimales Descuento\") VALUES (1, 'TALLER', 2, 0, 2, 2, 2)");
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\") VALUES (?, ?, ?)",
                   {db::Valor(QStringLiteral("ART%1").arg(a, 6, 10, QLatin1Char('0'))), db::Valor(QStringLiteral("Tablero %1").arg(a)),
                    db::Valor(a % 8 + 1)});
    for (int c = 1; c <= kClientes; ++c)
        bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                   {db::Valor(c), db::Valor(QStringLiteral("CLIENTE %1").arg(c))});
    for (int o = 1; o <= kObrasTercero; ++o)
        bd.Execute("INSERT INTO \"Obras\" (\"Codigo\", \"Nombre\") VALUES (?, ?)",
                   {db::Valor(o), db::Valor(QStringLiteral("Obra %1").arg(o))});
    DocumentosVenta(bd, "Facturas de Venta", kFacturas, true, kClientes, 0, 5);
    // Client 1 holds every tenth invoice: his statistics run over 5,000.
    bd.Execute("UPDATE \"Cabecera Facturas de Venta\" SET \"Cliente\" = 1 WHERE \"Numero\" % 10 = 0");
}

// The receipts of the invoices of Generar, totalled by the raw passes' own
// statement on a raw connection once the invoices are in.
void GenerarRecibos() {
    sqlite3* h = AbrirCrudo("01.MDB", SQLITE_OPEN_READWRITE);
    RecibosDeFacturas(h);
    sqlite3_close(h);
}

// The company of the moves at ten times the office: 500,000 invoices with their receipts.
const QString kEmpresaGrande = QStringLiteral("02.MDB");

// The company the program has open, made the one given (outside any clock).
void AbrirComo(const QString& fichero) {
    if (gRutaEmpresa == fichero) return;
    gRutaEmpresa = fichero;
    if (!AbrirEmpresa()) AnotarFalloSQL("no se abrió la empresa " + fichero.toStdString());
}

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// A paint reaching w after its clock stopped fails the run: work was left out of the time.
bool PintadaTarde(benchmark::State& s, const QWidget* w) {
    if (forma_llana::PinturasTardias(w) == 0) return false;
    s.SkipWithError("la ventana se pintó después de parar el reloj");
    return true;
}

// Each iteration makes the window (or the plain form) and shows it until
// painted and quiet; it is closed untimed.
template <class F>
void MedirApertura(benchmark::State& s, F crear) {
    for (auto _ : s) {
        const auto inicio = std::chrono::steady_clock::now();
        QWidget* w = crear();
        w->show();
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
        const bool tarde = PintadaTarde(s, w);
        w->close();
        delete w;
        forma_llana::Pintar();
        if (tarde) break;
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

// The plain form of census c, shown, must paint as many cells in each grid
// as the window did, or its raw pass would time less painting.
void ComprobarForma(const forma_llana::Censo& c, const char* nombre) {
    forma_llana::Forma f(c);
    f.show();
    forma_llana::Pintar();
    std::vector<int> real, llana;
    for (const forma_llana::Rejilla& r : c.rejillas) real.push_back(r.visibles);
    for (const auto& t : f.tablas) llana.push_back(forma_llana::CeldasVisibles(t.first));
    std::sort(real.begin(), real.end());
    std::sort(llana.begin(), llana.end());
    if (real != llana) AnotarFalloSQL(std::string("la forma llana de ") + nombre + " no muestra las celdas de sus rejillas");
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
    ComprobarForma(c, nombre);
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
    ComprobarForma(c, "frmBuscar");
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

// The tables whose definitions the opening checks against the catalogue:
// the upgrade's steps, the IBAN and BIC fields, the SMS and notes tables.
// The pending jobs' table is looked for too: only a company where a job
// was left pending has one.
constexpr const char* kTablasComprobadas[] = {
    "Datos Empresa", "Cabecera Notas de Venta", "Cabecera Facturas de Venta", "Articulos", "Anotaciones", "Representantes",
    "Proveedores", "Empleados", "Clientes", "Lineas Notas de Compra", "Lineas Pedidos a Proveedores", "Lineas Albaranes de Compra",
    "Lineas Facturas de Compra", "Formatos Impresion Documentos", "Tabla Descuentos", "Compuestos Documentos", "Articulos Compuestos",
    "Lineas Presupuestos de Venta", "Lineas Facturas ProForma", "Lineas Pedidos de Clientes", "Lineas Albaranes de Venta",
    "Lineas Facturas de Venta", "Lineas Notas de Venta", "SMS", "BIC", "Recibos de Clientes", "Cobros de Notas de Venta",
    "Pagos a Empleados", "Pagos a Proveedores", "Pagos a Representantes", "Pagos de Notas de Compra"};
constexpr int kTablasPresentes = static_cast<int>(std::size(kTablasComprobadas));

// What the opening reads, plainly: the file opened for writing (the schema
// read with the first statement), the company's row, in one read
// transaction the SQL of the checked tables and their indexes in one pass
// over the schema, each one's columns and each index's keys, and the
// pending jobs' table looked for; the file closed; the exchange rate read
// from the settings file and the working folder looked at for the remains
// of a restore cut short.
void AbrirEmpresaCruda(benchmark::State& s, const char* fichero);
void BM_AbrirEmpresa_SQLite(benchmark::State& s) { AbrirEmpresaCruda(s, "01.MDB"); }

// The same at ten times the office.
void BM_GrandeAbrirEmpresa(benchmark::State& s) {
    AbrirComo(kEmpresaGrande);
    for (auto _ : s)
        if (!AbrirEmpresa()) s.SkipWithError("no se abrió la empresa");
    AbrirComo(QStringLiteral("01.MDB"));
}
void BM_GrandeAbrirEmpresa_SQLite(benchmark::State& s) { AbrirEmpresaCruda(s, QFile::encodeName(kEmpresaGrande).constData()); }

void AbrirEmpresaCruda(benchmark::State& s, const char* fichero) {
    std::string lista;
    for (const char* t : kTablasComprobadas) lista += std::string(lista.empty() ? "'" : ", '") + t + "'";
    const std::string esquema = "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('table', 'index') AND tbl_name IN (" +
                                lista + ", 'Trabajos Pendientes') ORDER BY rowid";
    int halladas = 0;
    for (auto _ : s) {
        sqlite3* h = AbrirCrudo(fichero, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(h, 5000);
        QStringList textos;
        sqlite3_stmt* datos = PrepararCrudo(h, "SELECT * FROM \"Datos Empresa\" LIMIT 1");
        Leer(datos, textos);
        EjecutarCrudo(h, "BEGIN");
        sqlite3_stmt* objetos = PrepararCrudo(h, esquema.c_str());
        sqlite3_stmt* campos = PrepararCrudo(h, "SELECT cid, name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid");
        sqlite3_stmt* claves = PrepararCrudo(h, "SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
        halladas = 0;
        while (sqlite3_step(objetos) == SQLITE_ROW) {
            const bool tabla = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(objetos, 0)), "table") == 0;
            for (int i = 1; i < 4; ++i)
                textos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objetos, i)), sqlite3_column_bytes(objetos, i));
            if (!tabla && sqlite3_column_type(objetos, 3) == SQLITE_NULL) continue;  // an automatic index has no definition
            sqlite3_stmt* st = tabla ? campos : claves;
            sqlite3_bind_text(st, 1, reinterpret_cast<const char*>(sqlite3_column_text(objetos, 1)), -1, SQLITE_TRANSIENT);
            Leer(st, textos);
            halladas += tabla;
        }
        sqlite3_reset(objetos);
        for (sqlite3_stmt* st : {datos, objetos, campos, claves}) sqlite3_finalize(st);
        EjecutarCrudo(h, "COMMIT");
        sqlite3_close(h);
        textos << QSettings(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion, kTituloAplicacion)
                      .value(QStringLiteral("Opciones/RelacionPrincipalSecundaria"))
                      .toString();
        textos << QDir::current().entryList({QStringLiteral(".restaurar-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        benchmark::DoNotOptimize(textos.size());
    }
    if (halladas != kTablasPresentes) s.SkipWithError("no están todas las tablas que la apertura comprueba");
}

// --- the listing window -----------------------------------------------------------

void BM_AbrirListados(benchmark::State& s) { MedirApertura(s, NuevoListado); }

// A window whose screen shows a table's fields (the listing's, the look-up's combos).
// opciones: the keys of the per-user settings the window's opening reads.
void MedirCampos(benchmark::State& s, const forma_llana::Censo& censo, const char* sql, const QStringList& opciones = {}) {
    const LecturaCruda l;
    sqlite3_stmt* st = PrepararCrudo(l.h, sql);
    MedirApertura(s, [&] {
        QStringList campos;
        Leer(st, campos);
        for (const QString& clave : opciones)
            campos << QSettings(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion, kTituloAplicacion)
                          .value(QStringLiteral("Opciones/") + clave)
                          .toString();
        auto* f = new forma_llana::Forma(censo);
        f->Mostrar(campos);
        return f;
    });
    sqlite3_finalize(st);
}

// The fields, and the company-header choice its load reads from the settings.
void BM_AbrirListados_SQLite(benchmark::State& s) {
    MedirCampos(s, CensoDe("frmListados", NuevoListado), "SELECT name, type FROM pragma_table_info('Articulos')",
                {QStringLiteral("CabeceraEmpresa")});
}

// --- the sales invoice window -----------------------------------------------------

// An invoice as its window's screen shows it: the header, its client, its
// lines, its totals and its receipts.
class FacturaCruda {
public:
    explicit FacturaCruda(const char* fichero = "01.MDB") : l_(fichero) {
        ultima_ = PrepararCrudo(l_.h, "SELECT * FROM \"Cabecera Facturas de Venta\" ORDER BY \"Numero\" DESC LIMIT 1");
        primera_ = PrepararCrudo(l_.h, "SELECT * FROM \"Cabecera Facturas de Venta\" ORDER BY \"Numero\" LIMIT 1");
        numero_ = PrepararCrudo(l_.h, "SELECT * FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?");
        siguiente_ = PrepararCrudo(l_.h, "SELECT * FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" > ? ORDER BY \"Numero\" LIMIT 1");
        cliente_ = PrepararCrudo(l_.h, "SELECT * FROM \"Clientes\" WHERE \"Codigo\" = ?");
        lineas_ = PrepararCrudo(l_.h, "SELECT * FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
        recibos_ = PrepararCrudo(l_.h, "SELECT * FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? ORDER BY \"Numero Recibo\"");
        total_ = PrepararCrudo(
            l_.h, ("WITH " + TotalesDocumentosSQL("t", "Facturas de Venta", true, "H.\"Numero\" = ?2") + " SELECT * FROM t").c_str());
        sqlite3_bind_double(total_, 1, 166.386);
    }
    ~FacturaCruda() {
        for (sqlite3_stmt* st : {ultima_, primera_, numero_, siguiente_, cliente_, lineas_, total_, recibos_}) sqlite3_finalize(st);
    }
    // Siguiente: the one after number 'numero'.
    enum Cual { Ultima, Primera, Numero, Siguiente };
    QStringList Leer(Cual cual, int numero = 0) {
        sqlite3_stmt* cabecera = cual == Ultima ? ultima_ : cual == Primera ? primera_ : cual == Numero ? numero_ : siguiente_;
        if (cual == Numero || cual == Siguiente) sqlite3_bind_int(cabecera, 1, numero);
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
        sqlite3_bind_int(recibos_, 1, numero);
        ::Leer(cliente_, textos);
        ::Leer(lineas_, textos);
        ::Leer(total_, textos);
        ::Leer(recibos_, textos);
        return textos;
    }

private:
    LecturaCruda l_;
    sqlite3_stmt* ultima_ = nullptr;
    sqlite3_stmt* primera_ = nullptr;
    sqlite3_stmt* numero_ = nullptr;
    sqlite3_stmt* siguiente_ = nullptr;
    sqlite3_stmt* recibos_ = nullptr;
    sqlite3_stmt* cliente_ = nullptr;
    sqlite3_stmt* lineas_ = nullptr;
    sqlite3_stmt* total_ = nullptr;
};

void BM_AbrirFacturas(benchmark::State& s) { MedirApertura(s, NuevaFacturas); }

// The same at ten times the office, on the last of 500,000 invoices with receipts.
void BM_GrandeAbrirFacturas(benchmark::State& s) {
    AbrirComo(kEmpresaGrande);
    MedirApertura(s, NuevaFacturas);
    AbrirComo(QStringLiteral("01.MDB"));
}
void BM_GrandeAbrirFacturas_SQLite(benchmark::State& s) {
    AbrirComo(kEmpresaGrande);
    {
        const forma_llana::Censo censo = CensoDe("frmFacVentas grande", NuevaFacturas);
        FacturaCruda c(QFile::encodeName(kEmpresaGrande).constData());
        MedirApertura(s, [&] {
            auto* f = new forma_llana::Forma(censo);
            f->Mostrar(c.Leer(FacturaCruda::Ultima));
            return f;
        });
    }
    AbrirComo(QStringLiteral("01.MDB"));
}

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
        if (PintadaTarde(s, w.get())) break;
        Pulsar(w.get(), "ultimo");
        forma_llana::Pintar();
    }
}

// An invoice read and shown on the invoice window's plain form, already
// showing the last; the last shown again untimed. With a census of a
// dialog, a plain form of it, shown untimed over the window as a modal
// dialog, is closed and deleted first and the window given back its
// activation and focus, as the look-up is when a row is chosen.
void MedirOtraFactura(benchmark::State& s, const forma_llana::Censo& censo, FacturaCruda& c, FacturaCruda::Cual desde,
                      FacturaCruda::Cual cual, int numero = 0, const forma_llana::Censo* dialogo = nullptr) {
    forma_llana::Forma f(censo);
    f.Mostrar(c.Leer(desde));
    f.show();
    forma_llana::Pintar();
    for (auto _ : s) {
        forma_llana::Forma* d = dialogo ? new forma_llana::Forma(*dialogo) : nullptr;
        if (d) {
            d->setParent(&f, Qt::Dialog);
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            forma_llana::Pintar();
        }
        const auto inicio = std::chrono::steady_clock::now();
        if (d) {
            d->close();
            delete d;
            f.activateWindow();
            if (!f.cajas.empty()) f.cajas.front()->setFocus(Qt::ActiveWindowFocusReason);
        }
        f.Mostrar(c.Leer(cual, numero));
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
        if (PintadaTarde(s, &f)) break;
        f.Mostrar(c.Leer(desde));
        forma_llana::Pintar();
    }
}

void BM_PrimeraFactura_SQLite(benchmark::State& s) {
    FacturaCruda c;
    MedirOtraFactura(s, CensoDe("frmFacVentas", NuevaFacturas), c, FacturaCruda::Ultima, FacturaCruda::Primera);
}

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
        forma_llana::Pintar();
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
        forma_llana::Pintar();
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
        bool tarde = false;
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<frmBuscar*>(QApplication::activeModalWidget());
            if (!b) std::abort();
            while (!b->Activada) QCoreApplication::processEvents();
            forma_llana::Pintar();
            if (!elegir) {
                segundos = Segundos(inicio);
                tarde = forma_llana::PinturasTardias(b) > 0;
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
        if (elegir ? PintadaTarde(s, w.get()) : tarde) {
            if (tarde) s.SkipWithError("la ventana se pintó después de parar el reloj");
            break;
        }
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
    FacturaCruda c;
    MedirOtraFactura(s, CensoDe("frmFacVentas", NuevaFacturas), c, FacturaCruda::Ultima, FacturaCruda::Numero, kFilaElegida + 1, &buscar);
}

// --- a move at ten times the office ----------------------------------------------------

// From the first of 500,000 invoices with receipts to the next (Ctrl+Right)
// until painted and quiet; back to the first untimed.
void BM_SiguienteFacturaGrande(benchmark::State& s) {
    AbrirComo(kEmpresaGrande);
    {
        std::unique_ptr<QWidget> w(NuevaFacturas());
        w->show();
        Pulsar(w.get(), "primero");
        forma_llana::Pintar();
        for (auto _ : s) {
            const auto inicio = std::chrono::steady_clock::now();
            Pulsar(w.get(), "siguiente");
            forma_llana::Pintar();
            s.SetIterationTime(Segundos(inicio));
            if (PintadaTarde(s, w.get())) break;
            Pulsar(w.get(), "anterior");
            forma_llana::Pintar();
        }
    }
    forma_llana::Pintar();
    AbrirComo(QStringLiteral("01.MDB"));
}

// The invoice after the first read by key (header, client, lines, total,
// receipts) and shown on the plain form of the window on that company.
void BM_SiguienteFacturaGrande_SQLite(benchmark::State& s) {
    AbrirComo(kEmpresaGrande);
    {
        const forma_llana::Censo censo = CensoDe("frmFacVentas grande", NuevaFacturas);
        FacturaCruda c(QFile::encodeName(kEmpresaGrande).constData());
        MedirOtraFactura(s, censo, c, FacturaCruda::Primera, FacturaCruda::Siguiente, 1);
    }
    AbrirComo(QStringLiteral("01.MDB"));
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
        // The labels show at once; the clock runs until the figures read apart are written and painted.
        while (w->Estadisticas->Calculando()) QCoreApplication::processEvents();
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
        if (PintadaTarde(s, w.get())) break;
        filas = w->Estadisticas->lvEstadisticas->topLevelItemCount();
        if (filas == 0 || w->Estadisticas->lvEstadisticas->topLevelItem(0)->text(1).isEmpty()) {
            s.SkipWithError("las cifras no están escritas al parar el reloj");
            break;
        }
    }
    if (filas == 0) s.SkipWithError("no hay estadísticas");
}

// --- client 1's statistics, raw -------------------------------------------------------

// What the tab does, in plain C++ over plain statements: the client's
// invoices (headers and lines, in number order) and paid receipts (and, in
// series-B mode, notes and paid collections), each document totalled
// exactly with the totalling rules, each amount rounded to the main
// currency as the figures take it, counted and summed per work column.
namespace estadisticas_crudas {

using namespace totales_crudos;


struct Fila {
    long long numero;
    bool conObra;
    long long obra;
    std::string fecha;
    double importe;
};

// One kind the tab counts: a document kind (header and lines) or a movement table.
struct Clase {
    bool documento;
    std::string tabla, clave;
    bool retencion;
    int signo;
    sqlite3_stmt* cabeceras = nullptr;
    sqlite3_stmt* lineas = nullptr;
};


struct Extremo {
    const Fila* fila = nullptr;
};

// A date the figures take: "yyyy-mm-dd" at the start.
bool FechaValida(const std::string& f) {
    if (f.size() < 10 || f[4] != '-' || f[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (f[static_cast<std::size_t>(i)] < '0' || f[static_cast<std::size_t>(i)] > '9') return false;
    const auto numero = [&](std::size_t desde, std::size_t cifras) {
        int n = 0;
        for (std::size_t i = desde; i < desde + cifras; ++i) n = n * 10 + (f[i] - '0');
        return n;
    };
    const int anio = numero(0, 4), mes = numero(5, 2), dia = numero(8, 2);
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (anio == 0 || mes < 1 || mes > 12 || dia < 1) return false;
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bisiesto);
}

class Estadisticas {
public:
    // The list's works: a column per caption after "Obra" and "[Todos]", by its code.
    Estadisticas(sqlite3* h, const QStringList& columnas) {
        for (int i = 2; i < columnas.size(); ++i) {
            const long long codigo = columnas[i].section(QLatin1Char('-'), 0, 0).trimmed().toLongLong();
            if (!columnaDe_.count(codigo)) columnaDe_[codigo] = i - 1;
        }
        celdas_ = static_cast<int>(columnas.size()) - 1;
        clases_.push_back({true, "Facturas de Venta", "Numero", true, 1});
        clases_.push_back({false, "Recibos de Clientes", "Numero Recibo", false, -1});
        if (gModoB) {
            clases_.push_back({true, "Notas de Venta", "Numero", false, 1});
            clases_.push_back({false, "Cobros de Notas de Venta", "Numero Cobro", false, -1});
        }
        for (Clase& c : clases_) {
            if (c.documento) {
                const std::string cabecera = "\"Cabecera " + c.tabla + "\"";
                c.cabeceras = PrepararCrudo(h, ("SELECT \"Numero\", \"Obra\", \"Fecha\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\"" +
                                                std::string(c.retencion ? ", \"Retencion\"" : "") + " FROM " + cabecera +
                                                " WHERE \"Cliente\" = ?1 ORDER BY \"Numero\"")
                                                   .c_str());
                c.lineas = PrepararCrudo(h, ("SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\", "
                                             "\"Descripcion\", \"Alto\" FROM \"Lineas " + c.tabla + "\" WHERE \"Numero\" IN (SELECT \"Numero\" FROM " +
                                             cabecera + " WHERE \"Cliente\" = ?1) ORDER BY \"Numero\", \"Linea\"")
                                                .c_str());
            } else {
                c.cabeceras = PrepararCrudo(h, ("SELECT \"" + c.clave + "\", \"Obra\", \"Vencimiento\", \"Importe\", \"Moneda\" FROM \"" + c.tabla +
                                                "\" WHERE \"Cliente\" = ?1 AND \"Estado\" = 'Pagado' ORDER BY 1")
                                                   .c_str());
            }
        }
    }
    ~Estadisticas() {
        for (Clase& c : clases_) {
            sqlite3_finalize(c.cabeceras);
            sqlite3_finalize(c.lineas);
        }
    }
    Estadisticas(const Estadisticas&) = delete;
    Estadisticas& operator=(const Estadisticas&) = delete;

    // The rows' cells after the caption, as the tab shows them.
    std::vector<QStringList> Calcular(int cliente) {
        const std::size_t k = clases_.size();
        std::vector<std::vector<int>> cuenta(static_cast<std::size_t>(celdas_), std::vector<int>(k, 0));
        std::vector<std::vector<double>> importe(static_cast<std::size_t>(celdas_), std::vector<double>(k, 0.0));
        std::vector<Extremo> ultima(static_cast<std::size_t>(celdas_)), primera(static_cast<std::size_t>(celdas_));
        std::vector<std::vector<Fila>> filas(k);
        for (std::size_t c = 0; c < k; ++c) {
            Leer(clases_[c], cliente, filas[c]);
            for (const Fila& f : filas[c]) {
                int celdas[2] = {0, -1};
                if (f.conObra)
                    if (const auto it = columnaDe_.find(f.obra); it != columnaDe_.end()) celdas[1] = it->second;
                for (int x : celdas) {
                    if (x < 0) continue;
                    const std::size_t i = static_cast<std::size_t>(x);
                    ++cuenta[i][c];
                    importe[i][c] += f.importe;
                    // The invoices close the statistics: by date, a tie by the highest number.
                    if (c != 0 || !FechaValida(f.fecha)) continue;
                    const auto antes = [](const std::string& a, const std::string& b) { return a.compare(0, 10, b, 0, 10) < 0; };
                    const auto igual = [](const std::string& a, const std::string& b) { return a.compare(0, 10, b, 0, 10) == 0; };
                    Extremo& u = ultima[i];
                    if (!u.fila || antes(u.fila->fecha, f.fecha) || (igual(u.fila->fecha, f.fecha) && f.numero > u.fila->numero)) u.fila = &f;
                    Extremo& p = primera[i];
                    if (!p.fila || antes(f.fecha, p.fila->fecha) || (igual(f.fecha, p.fila->fecha) && f.numero > p.fila->numero)) p.fila = &f;
                }
            }
        }
        std::vector<QStringList> r(1 + 2 * k + 4);
        for (std::size_t i = 0; i < static_cast<std::size_t>(celdas_); ++i) {
            double saldo = 0;
            std::size_t fila = 1;
            for (std::size_t c = 0; c < k; ++c) {
                r[fila++] << QString::number(cuenta[i][c]);
                r[fila++] << ImporteDual(db::Valor(importe[i][c]));
                saldo += clases_[c].signo * importe[i][c];
            }
            r[0] << ImporteDual(db::Valor(saldo));
            for (const Extremo* e : {&ultima[i], &primera[i]}) {
                if (e->fila) {
                    const std::string& f = e->fila->fecha;
                    const char dia[] = {f[8], f[9], '-', f[5], f[6], '-', f[0], f[1], f[2], f[3]};
                    r[fila] << QString::fromLatin1(dia, 10);
                    r[fila + 1] << ImporteDual(db::Valor(e->fila->importe));
                } else {
                    r[fila] << QString();
                    r[fila + 1] << QString();
                }
                fila += 2;
            }
        }
        return r;
    }

private:
    static void Leer(const Clase& c, int cliente, std::vector<Fila>& filas) {
        sqlite3_bind_int(c.cabeceras, 1, cliente);
        int paso = SQLITE_ROW;
        if (!c.documento) {
            while ((paso = sqlite3_step(c.cabeceras)) == SQLITE_ROW) {
                const int moneda = sqlite3_column_int(c.cabeceras, 4);
                const double v = ADoble(Leido(sqlite3_column_double(c.cabeceras, 3), DecimalesMoneda(moneda)));
                filas.push_back(Nueva(c.cabeceras, EnPrincipal(v, moneda)));
            }
            Terminar(c.cabeceras, paso);
            return;
        }
        // Headers and lines in number order: one pass over each.
        sqlite3_bind_int(c.lineas, 1, cliente);
        int pasoLinea = sqlite3_step(c.lineas);
        Documento d;
        while ((paso = sqlite3_step(c.cabeceras)) == SQLITE_ROW) {
            const long long numero = sqlite3_column_int64(c.cabeceras, 0);
            d.Empezar(c.cabeceras, c.retencion);
            while (pasoLinea == SQLITE_ROW && sqlite3_column_int64(c.lineas, 0) < numero) pasoLinea = sqlite3_step(c.lineas);
            for (; pasoLinea == SQLITE_ROW && sqlite3_column_int64(c.lineas, 0) == numero; pasoLinea = sqlite3_step(c.lineas)) d.Linea(c.lineas);
            filas.push_back(Nueva(c.cabeceras, EnPrincipal(ADoble(d.Total()), d.Moneda())));
        }
        Terminar(c.cabeceras, paso);
        Terminar(c.lineas, pasoLinea);
    }
    static Fila Nueva(sqlite3_stmt* st, double importe) {
        const bool conObra = sqlite3_column_type(st, 1) != SQLITE_NULL && sqlite3_column_bytes(st, 1) > 0;
        return {sqlite3_column_int64(st, 0), conObra, sqlite3_column_int64(st, 1), Texto(st, 2), importe};
    }
    static void Terminar(sqlite3_stmt* st, int paso) {
        if (paso != SQLITE_DONE && paso != SQLITE_ROW) AnotarFalloSQL(sqlite3_db_handle(st), sqlite3_sql(st));
        sqlite3_reset(st);
    }

    std::vector<Clase> clases_;
    std::map<long long, int> columnaDe_;
    int celdas_ = 0;
};

// The real tab's list as the raw pass writes its own: its column captions,
// alignments and size, and the figures it showed, taken once.
struct Lista {
    QStringList columnas;
    std::vector<Qt::Alignment> alineacion;
    QSize tamano;
    std::vector<QStringList> filas;  // each row's cells, its caption first
};
Lista& ListaReal() {
    static Lista l;
    return l;
}

}  // namespace estadisticas_crudas

// Client 1's statistics in the real window, once, and the raw pass's: both
// must give the same figures before their times mean anything.
void CompararEstadisticas() {
    using namespace estadisticas_crudas;
    Lista& l = ListaReal();
    {
        std::unique_ptr<frmClientes> w(new frmClientes);
        w->show();
        Pulsar(w.get(), "primero");
        w->tabFichero->setCurrentWidget(w->Estadisticas);
        forma_llana::Pintar();
        w->Estadisticas->Calcular();
        while (w->Estadisticas->Calculando()) QCoreApplication::processEvents();
        forma_llana::Pintar();
        QTreeWidget* v = w->Estadisticas->lvEstadisticas;
        for (int c = 0; c < v->columnCount(); ++c) {
            l.columnas << v->headerItem()->text(c);
            l.alineacion.push_back(Qt::Alignment(v->headerItem()->textAlignment(c)));
        }
        l.tamano = v->size();
        for (int i = 0; i < v->topLevelItemCount(); ++i) {
            QStringList f;
            for (int c = 0; c < v->columnCount(); ++c) f << v->topLevelItem(i)->text(c);
            l.filas.push_back(f);
        }
        w->close();
    }
    QCoreApplication::processEvents();
    const LecturaCruda lectura;
    Estadisticas e(lectura.h, l.columnas);
    const std::vector<QStringList> crudas = e.Calcular(1);
    QStringList programa, sql;
    for (const QStringList& f : l.filas) programa << f.mid(1).join(QLatin1Char('|'));
    for (const QStringList& f : crudas) sql << f.join(QLatin1Char('|'));
    const int distintas = FilasDistintas(programa, sql);
    std::printf("estadísticas del cliente 1: %d filas, %d distintas del paso crudo (facturas [Todos]: %s, importe %s) %s\n",
                static_cast<int>(programa.size()), distintas, programa.value(1).section(QLatin1Char('|'), 0, 0).toUtf8().constData(),
                programa.value(2).section(QLatin1Char('|'), 0, 0).toUtf8().constData(), PrimeraDistinta(programa, sql).c_str());
    if (programa.isEmpty() || distintas > 0) AnotarFalloSQL("las estadísticas del paso crudo no son las de la ventana");
}

// The client's rows read, totalled and grouped as the tab does, written in
// a list of the tab's columns and size.
void BM_EstadisticasCliente_SQLite(benchmark::State& s) {
    using namespace estadisticas_crudas;
    const Lista& real = ListaReal();
    const LecturaCruda l;
    Estadisticas e(l.h, real.columnas);
    QTreeWidget lista;
    lista.setHeaderLabels(real.columnas);
    for (int c = 0; c < real.columnas.size(); ++c) lista.headerItem()->setTextAlignment(c, real.alineacion[static_cast<std::size_t>(c)]);
    lista.resize(real.tamano);
    lista.show();
    forma_llana::Pintar();
    const QStringList rotulos = [&] {
        QStringList r;
        for (const QStringList& f : real.filas) r << f.value(0);
        return r;
    }();
    for (auto _ : s) {
        lista.clear();
        forma_llana::Pintar();
        const auto inicio = std::chrono::steady_clock::now();
        const std::vector<QStringList> filas = e.Calcular(1);
        QList<QTreeWidgetItem*> items;
        for (std::size_t i = 0; i < filas.size(); ++i) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, rotulos.value(static_cast<qsizetype>(i)));
            for (int c = 0; c < filas[i].size() && c + 1 < real.columnas.size(); ++c) {
                item->setText(c + 1, filas[i][c]);
                item->setTextAlignment(c + 1, real.alineacion[static_cast<std::size_t>(c + 1)]);
            }
            items << item;
        }
        lista.addTopLevelItems(items);
        forma_llana::Pintar();
        s.SetIterationTime(Segundos(inicio));
        if (PintadaTarde(s, &lista)) break;
    }
    if (real.filas.empty()) s.SkipWithError("no se tomaron las estadísticas de la ventana");
}

#define VENTANA(b) BENCHMARK(b)->Unit(benchmark::kMicrosecond)->UseManualTime()
BENCHMARK(BM_AbrirEmpresa_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirEmpresa)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrandeAbrirEmpresa_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrandeAbrirEmpresa)->Unit(benchmark::kMicrosecond);
VENTANA(BM_AbrirFacturas_SQLite);
VENTANA(BM_AbrirFacturas);
VENTANA(BM_GrandeAbrirFacturas_SQLite);
VENTANA(BM_GrandeAbrirFacturas);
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
VENTANA(BM_SiguienteFacturaGrande_SQLite);
VENTANA(BM_SiguienteFacturaGrande);
VENTANA(BM_AbrirClientes_SQLite);
VENTANA(BM_AbrirClientes);
VENTANA(BM_EstadisticasCliente_SQLite);
VENTANA(BM_EstadisticasCliente);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A blinking caret would paint at any time, after a clock as well as before it.
    QApplication::setCursorFlashTime(0);
    EmpresaVacia empresa;
    LlenarEmpresa(Generar);
    GenerarRecibos();
    EmpresaFacturasGrande(kEmpresaGrande, kFacturasGrande, kClientes);
    RegistrarVentanas();
    // Opened once as the program opens it, so every run sees the company's own options.
    if (!AbrirEmpresa()) AnotarFalloSQL("no se abrió la empresa");
    CompararEstadisticas();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Abrir la empresa / crudo", "BM_AbrirEmpresa", "BM_AbrirEmpresa_SQLite", 3.0);
    informe.Razon("Abrir el listado de artículos / crudo", "BM_AbrirListados/", "BM_AbrirListados_SQLite", 3.0);
    informe.Razon("Abrir Facturas de Venta en la última / crudo", "BM_AbrirFacturas/", "BM_AbrirFacturas_SQLite", 3.0);
    informe.Razon("Abrir la empresa de " + std::to_string(kFacturasGrande) + " facturas / crudo", "BM_GrandeAbrirEmpresa", "BM_GrandeAbrirEmpresa_SQLite", 3.0);
    informe.Razon("Abrir Facturas de Venta en la última de " + std::to_string(kFacturasGrande) + " / crudo", "BM_GrandeAbrirFacturas/",
                  "BM_GrandeAbrirFacturas_SQLite", 3.0);
    informe.Razon("Cerrar Facturas de Venta / crudo", "BM_CerrarFacturas/", "BM_CerrarFacturas_SQLite", 3.0);
    informe.Razon("Primera factura / crudo", "BM_PrimeraFactura/", "BM_PrimeraFactura_SQLite", 3.0);
    informe.Razon("Abrir Buscar desde Facturas de Venta / crudo", "BM_AbrirBuscar/", "BM_AbrirBuscar_SQLite", 3.0);
    informe.Razon("Elegir una factura en Buscar / crudo", "BM_ElegirEnBuscar/", "BM_ElegirEnBuscar_SQLite", 3.0);
    informe.Razon("Siguiente factura de " + std::to_string(kFacturasGrande) + " con recibos / crudo", "BM_SiguienteFacturaGrande/",
                  "BM_SiguienteFacturaGrande_SQLite", 3.0);
    informe.Razon("Abrir Clientes en el último / crudo", "BM_AbrirClientes/", "BM_AbrirClientes_SQLite", 3.0);
    informe.Razon("Estadísticas de un cliente de 5000 facturas / crudo", "BM_EstadisticasCliente/", "BM_EstadisticasCliente_SQLite", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
