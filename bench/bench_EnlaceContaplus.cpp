// The accounting link's run over 20,000 receipts of 2,000 clients, and over
// 5,000 sales invoices of five lines (both dBASE tables emptied, refilled
// and put in place, the invoices marked), each against one raw SQLite pass
// reading the same rows, lines and parties, writing the same bytes to the
// disk and putting them in place, and marking the same invoices, in the same
// run. Every invoice run starts from unmarked invoices, so both sides write
// their marks. Target: each run within 3 times its raw pass.

#include "Comun.h"
#include "interchange/modEnlaceContaplus.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Times the accounting export of receipts and of invoices against raw passes that do the same
// reading and writing. main fills the company, runs each export once and keeps the bytes of the
// two resulting tables in the globals below; the raw passes write those bytes instead of working
// them out. The preparatory runs therefore have to come before the benchmarks. Program and raw
// passes work on the same database, and the invoice pair clears the marks before each iteration,
// outside the timing.
constexpr int kRecibos = 20000;
constexpr int kClientes = 2000;
constexpr int kFacturas = 5000;
constexpr int kLineas = 5;
QByteArray gDiario, gSubcuentas;  // what the run wrote, for the raw pass to write again
QByteArray gDiarioFacturas, gSubcuentasFacturas;

// Asks for receipts 1 to 20000, which is every receipt that main inserts. The limits travel as
// text.
enlace::Peticion Peticion() {
    enlace::Peticion p;
    p.fichero = enlace::kRecibos;
    p.modo = QStringLiteral("Numero Recibo");
    p.desde = QStringLiteral("1");
    p.hasta = QString::number(kRecibos);
    p.cuentas = {QString(), "430", "400", "477", "472", "475", "7", "7000001", "6000001", "5700001"};
    return p;
}

// Starts from the receipts request and keeps its accounts and its lower limit of 1; only the kind,
// the field that selects and the upper limit change, giving invoices 1 to 5000.
enlace::Peticion PeticionFacturas() {
    enlace::Peticion p = Peticion();
    p.fichero = enlace::kFacturasVenta;
    p.modo = QStringLiteral("Numero");
    p.hasta = QString::number(kFacturas);
    return p;
}

// Returns the whole file, or an empty array if it could not be opened.
QByteArray Leer(const QString& nombre) {
    QFile f(nombre);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The bytes on the disk under a temporary name, as the program leaves each
// table before it takes its place.
void Escribir(const char* nombre, const QByteArray& bytes) {
    std::FILE* f = std::fopen(nombre, "wb");
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f);
    // fflush hands the C library's buffer to the system and fsync waits until the disk has it. In
    // the other order fsync would miss the bytes still in the buffer.
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
}

// rename replaces a file already under the final name, so each iteration can put its tables over
// those of the one before.
void Colocar() {
    std::rename("CRUDO_D.TMP", "CRUDO_D.DBF");
    std::rename("CRUDO_S.TMP", "CRUDO_S.DBF");
}

void BM_Enlace_Crudo(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* st = nullptr;
    // The left join keeps a receipt whose client is not on file, with the client's columns null.
    sqlite3_prepare_v2(h,
                       "SELECT m.\"Numero Recibo\", m.\"Cliente\", m.\"Importe\", m.\"Moneda\", m.\"Vencimiento\", m.\"Clausulas\", "
                       "t.\"Codigo\", t.\"Razon Social\", t.\"NIF\", t.\"Domicilio\", t.\"Poblacion\", t.\"Provincia\", "
                       "t.\"Codigo Postal\" FROM \"Recibos de Clientes\" AS m LEFT JOIN \"Clientes\" AS t ON t.\"Codigo\" = "
                       "m.\"Cliente\" WHERE m.\"Numero Recibo\" >= ? AND m.\"Numero Recibo\" <= ? ORDER BY m.\"Numero Recibo\"",
                       -1, &st, nullptr);
    for (auto _ : s) {
        sqlite3_bind_int(st, 1, 1);
        sqlite3_bind_int(st, 2, kRecibos);
        double suma = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Asking for the length of all 13 columns, six of the receipt and seven of the client,
            // makes SQLite fetch each value, numbers being turned into text. Column 2, the amount,
            // is also read as a number.
            for (int i = 0; i < 13; ++i) suma += sqlite3_column_bytes(st, i);
            suma += sqlite3_column_double(st, 2);
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(suma);
        Escribir("CRUDO_D.TMP", gDiario);
        Escribir("CRUDO_S.TMP", gSubcuentas);
        Colocar();
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
}

void BM_Enlace_Programa(benchmark::State& s) {
    int pasados = 0;
    for (auto _ : s) pasados = enlace::EjecutarEnlace(Peticion());
    // Reports what the last run returned, beside the times.
    s.counters["recibos"] = pasados;
}

// The invoices as the company holds them before any export, put back outside
// the timed part: a mark that is already there changes no page.
constexpr char kDesmarcar[] = "UPDATE \"Cabecera Facturas de Venta\" SET \"Facturado\" = 0, \"Documento\" = NULL";

// Reads tax types, headers with their clients, and lines, preparing one mark for each header. It
// then writes both tables under temporary names, stores the marks in one transaction and puts the
// tables in place.
void BM_Facturas_Crudo(benchmark::State& s) {
    sqlite3* h = nullptr;
    // Opened for writing, unlike in the receipts pass, because the invoices are marked.
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READWRITE, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* c = nullptr;
    sqlite3_stmt* l = nullptr;
    sqlite3_stmt* t = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT h.*, t.\"Codigo\", t.\"Razon Social\", t.\"NIF\", t.\"Domicilio\", t.\"Poblacion\", t.\"Provincia\", "
                       "t.\"Codigo Postal\" FROM \"Cabecera Facturas de Venta\" AS h LEFT JOIN \"Clientes\" AS t ON t.\"Codigo\" = "
                       "h.\"Cliente\" WHERE h.\"Numero\" >= ? AND h.\"Numero\" <= ? ORDER BY h.\"Numero\"",
                       -1, &c, nullptr);
    sqlite3_prepare_v2(h,
                       "SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\" FROM "
                       "\"Lineas Facturas de Venta\" WHERE \"Numero\" >= ? AND \"Numero\" <= ? ORDER BY \"Numero\", \"Linea\"",
                       -1, &l, nullptr);
    sqlite3_prepare_v2(h, "SELECT \"Codigo\", \"IVA\", \"Recargo\" FROM \"Tipos de Impuestos\" ORDER BY \"Codigo\"", -1, &t,
                       nullptr);
    // Each invoice passed is marked, as the program marks it.
    sqlite3_stmt* marca = nullptr;
    sqlite3_prepare_v2(h, "UPDATE \"Cabecera Facturas de Venta\" SET \"Facturado\" = 1, \"Documento\" = ? WHERE \"Numero\" = ?", -1,
                       &marca, nullptr);
    // The query takes h.*, so the positions depend on the table's definition and are looked up by
    // name. The test for a negative value keeps the first match, and the header's columns come
    // before the client's.
    int numero = -1, fecha = -1;
    for (int i = 0; i < sqlite3_column_count(c); ++i) {
        if (std::strcmp(sqlite3_column_name(c, i), "Numero") == 0 && numero < 0) numero = i;
        if (std::strcmp(sqlite3_column_name(c, i), "Fecha") == 0 && fecha < 0) fecha = i;
    }
    for (auto _ : s) {
        // Clearing the marks is left out of the time, but it must happen in every iteration so
        // that the updates really change rows.
        s.PauseTiming();
        EjecutarCrudo(h, kDesmarcar);
        s.ResumeTiming();
        double suma = 0;
        // Marks wait here until the reading is over and the tables are written. Room for all 5,000
        // is reserved at once, so the list does not regrow on the way.
        std::vector<std::pair<int, std::string>> marcas;
        marcas.reserve(kFacturas);
        // The tax types statement has no parameters, so only headers and lines get the range.
        for (sqlite3_stmt* st : {c, l}) {
            sqlite3_bind_int(st, 1, 1);
            sqlite3_bind_int(st, 2, kFacturas);
        }
        for (sqlite3_stmt* st : {t, c, l}) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                // A null counts as 0 in both calls, so clients not found add nothing.
                for (int i = 0; i < sqlite3_column_count(st); ++i) suma += sqlite3_column_bytes(st, i) + sqlite3_column_double(st, i);
                if (st != c) continue;
                // "En ContaPlus con fecha dd-mm-yyyy" from the stored yyyy-mm-dd.
                const char* f = reinterpret_cast<const char*>(sqlite3_column_text(c, fecha));
                char texto[64];
                // With 2026-03-15 the day starts at offset 8, the month at 5 and the year at 0,
                // and the precisions cut each piece to its length: the mark ends in 15-03-2026.
                std::snprintf(texto, sizeof texto, "En ContaPlus con fecha %.2s-%.2s-%.4s", f + 8, f + 5, f);
                marcas.emplace_back(sqlite3_column_int(c, numero), texto);
            }
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(suma);
        Escribir("CRUDO_D.TMP", gDiarioFacturas);
        Escribir("CRUDO_S.TMP", gSubcuentasFacturas);
        // One transaction for all the marks means one commit to the disk rather than one for each
        // of the 5,000 updates.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [n, documento] : marcas) {
            // SQLite may use the text without copying it, since marcas keeps it alive until after
            // the step.
            sqlite3_bind_text(marca, 1, documento.c_str(), static_cast<int>(documento.size()), SQLITE_STATIC);
            sqlite3_bind_int(marca, 2, n);
            sqlite3_step(marca);
            sqlite3_reset(marca);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        Colocar();
    }
    // Statements go before the connection, because sqlite3_close refuses to close one that still
    // has any.
    for (sqlite3_stmt* st : {c, l, t, marca}) sqlite3_finalize(st);
    sqlite3_close(h);
}

// Runs the whole invoice export as the program does, clearing the marks through the shared
// connection while the clock is stopped.
void BM_Facturas_Programa(benchmark::State& s) {
    int pasados = 0;
    for (auto _ : s) {
        s.PauseTiming();
        BaseDatosCompartida().Execute(kDesmarcar);
        s.ResumeTiming();
        pasados = enlace::EjecutarEnlace(PeticionFacturas());
    }
    s.counters["facturas"] = pasados;
}

// The raw passes write the bytes of one run of the program made before the benchmarks.
BENCHMARK(BM_Enlace_Programa)->Unit(benchmark::kMillisecond);
// No iteration count is fixed here, so the library repeats each benchmark until its time is long
// enough to measure.
BENCHMARK(BM_Enlace_Crudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Facturas_Programa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Facturas_Crudo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDir ficheros(QStringLiteral(BREVANTILO_FUENTES "/tests/interchange/contaplus"));
    EmpresaVacia empresa;
    // The two tables are copied under relative names into the current directory, where the export
    // and Leer look for them. QFile::copy does not overwrite a file that exists.
    for (const QString& f : {enlace::kDiario, enlace::kSubcuentas}) QFile::copy(ficheros.filePath(f), f);
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        for (int c = 1; c <= kClientes; ++c)
            bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"NIF\", \"Domicilio\", \"Poblacion\", "
                       "\"Provincia\", \"Codigo Postal\") VALUES (?, ?, ?, 'C/ Mayor, 1', 'Logroño', 'La Rioja', 26001)",
                       {db::Valor(c), db::Valor(QStringLiteral("CARPINTERÍA NÚMERO %1").arg(c)), db::Valor(QStringLiteral("B%1").arg(c))});
        // Clients are shared out in turn: receipt 1 goes to client 2, receipt 1999 to client 2000
        // and receipt 2000 to client 1, ten receipts for each. Amounts run from 0.5 to 996.5,
        // which a float holds exactly.
        for (int r = 1; r <= kRecibos; ++r)
            bd.Execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Moneda\", \"Importe\", "
                       "\"Vencimiento\", \"Clausulas\") VALUES (?, ?, 2, ?, '2026-03-15', ' ')",
                       {db::Valor(r), db::Valor(1 + r % kClientes), db::Valor(float(r % 997) + 0.5f)});
        const float ivas[] = {21, 10, 4};
        for (int k = 0; k < 3; ++k)
            bd.Execute("INSERT INTO \"Tipos de Impuestos\" (\"Codigo\", \"IVA\", \"Recargo\") VALUES (?, ?, 0)",
                       {db::Valor(k + 1), db::Valor(ivas[k])});
        // Clients repeat after 2,000 invoices, so those numbered 2 to 1001 get three invoices and
        // the rest two. The price depends on the invoice alone: number 97 has 0.25 on all its
        // lines.
        for (int f = 1; f <= kFacturas; ++f) {
            bd.Execute("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Cliente\") "
                       "VALUES (?, '2026-03-15', 2, ?)",
                       {db::Valor(f), db::Valor(1 + f % kClientes)});
            for (int n = 1; n <= kLineas; ++n)
                bd.Execute("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", "
                           "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, 'A', ?, ?, 0, ?, 0)",
                           {db::Valor(f), db::Valor(n), db::Valor(float(n)), db::Valor(float(f % 97) + 0.25f), db::Valor(ivas[n % 3])});
        }
        // The raw passes open their own connections, which see only what has been committed.
        t.Confirmar();
    }
    // Both exports write to the same two files, so the invoice tables are read into memory before
    // the receipts run replaces them.
    enlace::EjecutarEnlace(PeticionFacturas());
    gDiarioFacturas = Leer(enlace::kDiario);
    gSubcuentasFacturas = Leer(enlace::kSubcuentas);
    enlace::EjecutarEnlace(Peticion());
    QFile d(enlace::kDiario), s(enlace::kSubcuentas);
    d.open(QIODevice::ReadOnly);
    s.open(QIODevice::ReadOnly);
    gDiario = d.readAll();
    gSubcuentas = s.readAll();

    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // The last two names must match the registered functions, and 3.0 is the target ratio between
    // them.
    informe.Razon("Enlace con Contaplus de " + std::to_string(kRecibos) + " recibos / pasada cruda", "BM_Enlace_Programa", "BM_Enlace_Crudo", 3.0);
    informe.Razon("Enlace con Contaplus de " + std::to_string(kFacturas) + " facturas / pasada cruda", "BM_Facturas_Programa",
                  "BM_Facturas_Crudo", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
