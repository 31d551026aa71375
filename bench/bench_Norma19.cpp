// The norma 19 bank disk of the receipts 1 to 999999 over 20,000 receipts of
// 2,000 clients (the four account prompts answered, the receipts read in
// number order, each client's name looked up once, every record made, the
// file written and put in place), against one raw SQLite pass reading the
// same rows and writing the same bytes, in the same run. Target: within 3
// times the raw pass.

#include "Comun.h"
#include "banking/norma19.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"
#include "platform/ui/Interfaz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

// Generar stores clients and receipts, and the program's benchmark turns them into a bank file
// through genera_disco_banco, with SinPantalla answering whatever it asks. Once its timed loop
// ends, that benchmark loads the finished file into gFichero. The raw benchmark then queries the
// same receipts, formats records of its own and writes the bytes held in gFichero. The program's
// benchmark therefore has to run first, and both need the rows committed and the working directory
// unchanged.
constexpr int kRecibos = 20000;
// Receipts are spread evenly, ten to a client, so a name cache answers nine lookups out of ten.
constexpr int kClientes = 2000;
QByteArray gFichero;  // what the program wrote, for the raw pass to write again

// Answers the account prompts and every message, without a screen.
class SinPantalla : public ui::Interfaz {
public:
    ui::Respuesta Mensaje(const QString&, ui::Botones, ui::Icono, const QString&) override { return ui::Respuesta::Aceptar; }
    // The first matching word wins, and a question with none of the three gets the account number.
    // The answers equal the bank details Generar puts on every receipt.
    QString Entrada(const QString& pregunta, const QString&, const QString&) override {
        if (pregunta.contains(QLatin1String("entidad"))) return QStringLiteral("2100");
        if (pregunta.contains(QLatin1String("sucursal"))) return QStringLiteral("0418");
        if (pregunta.contains(QLatin1String("control"))) return QStringLiteral("45");
        return QStringLiteral("0200051332");
    }
    ui::ResultadoFichero AbrirFichero(const QString&, const QString&, const QString&) override { return {}; }
    ui::ResultadoFichero GuardarFichero(const QString&, const QString&, const QString&) override { return {}; }
    ui::ResultadoFichero ElegirCarpeta(const QString&, const QString&) override { return {}; }
    bool ElegirImpresora(const QStringList&, int&, bool&) override { return false; }
    bool ElegirFuente(ui::Fuente&) override { return false; }
    // The pointer is remembered so that PunteroActual returns the last one set, as code that saves
    // and restores it expects.
    void EstablecerPuntero(ui::Puntero p) override { puntero_ = p; }
    ui::Puntero PunteroActual() const override { return puntero_; }
    void Pitido() override {}

private:
    ui::Puntero puntero_ = ui::Puntero::Normal;
};

norma19::Disco Disco() {
    norma19::Disco d;
    d.desde = QStringLiteral("1");
    d.hasta = QStringLiteral("999999");
    d.estado = QStringLiteral("Todos");
    d.carpeta = QDir::currentPath();
    d.titulo = QStringLiteral("Disco para el banco");
    return d;
}

void BM_Norma19_Programa(benchmark::State& s) {
    for (auto _ : s) {
        if (!norma19::genera_disco_banco(Disco())) s.SkipWithError("no se escribió el fichero");
    }
    // The relative name finds the file because Disco passed the current directory as its folder.
    // Reading it after the loop keeps this out of the timing.
    QFile f(norma19::kFichero);
    if (f.open(QIODevice::ReadOnly)) gFichero = f.readAll();
    s.counters["registros"] = static_cast<double>(gFichero.count('\n'));
}

// Copies the column, because SQLite's pointer dies at the next step or reset; a NULL becomes an
// empty string, as std::string cannot be built from a null pointer.
std::string Texto(sqlite3_stmt* st, int c) {
    const unsigned char* t = sqlite3_column_text(st, c);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

// The same reads, and the same bytes written under a temporary name and
// renamed into place. The records' layout is the program's; the raw pass
// pads each debit from the rows it read to the record length.
void BM_Norma19_Crudo(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt *recibos = nullptr, *cliente = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT \"Numero Recibo\", \"Cliente\", \"Factura\", \"Importe\", \"Moneda\", \"Entidad\", \"Sucursal\", \"DC\", "
                       "\"Cuenta\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" BETWEEN 1 AND 999999 ORDER BY \"Numero Recibo\"",
                       -1, &recibos, nullptr);
    sqlite3_prepare_v2(h, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = ?", -1, &cliente, nullptr);
    for (auto _ : s) {
        // Starts empty in every iteration, so each one pays for its 2,000 name lookups again.
        std::map<long long, std::string> titulares;
        std::string registros;
        // Reserves 20,004 * 164 = 3,280,656 bytes up front, which keeps regrowth of the buffer out
        // of the timing.
        registros.reserve(static_cast<std::size_t>(kRecibos + 4) * 164);
        while (sqlite3_step(recibos) == SQLITE_ROW) {
            const long long c = sqlite3_column_int64(recibos, 1);
            auto t = titulares.find(c);
            if (t == titulares.end()) {
                sqlite3_bind_int64(cliente, 1, c);
                // A client that is not found is stored with an empty name, so it is not looked up
                // again either. The name is copied before the reset below invalidates it.
                t = titulares.emplace(c, sqlite3_step(cliente) == SQLITE_ROW ? Texto(cliente, 0) : std::string()).first;
                sqlite3_reset(cliente);
            }
            char linea[200];
            // Widths with equal precision both pad and cut, so the fields come to 104 bytes and
            // fit the buffer. The amount is written in cents, rounded by adding 0.5 before the
            // cast: 13.5 becomes 0000001350.
            std::snprintf(linea, sizeof linea, "5680B12345678000%012lld%-40.40s%4.4s%4.4s%2.2s%10.10s%010lld%06lld", c, t->second.c_str(),
                          Texto(recibos, 5).c_str(), Texto(recibos, 6).c_str(), Texto(recibos, 7).c_str(), Texto(recibos, 8).c_str(),
                          static_cast<long long>(sqlite3_column_double(recibos, 3) * 100 + 0.5), sqlite3_column_int64(recibos, 2));
            std::string r(linea);
            r.resize(norma19::kLargoRegistro, ' ');
            registros += r;
            registros += "\r\n";
        }
        sqlite3_reset(recibos);
        FILE* f = std::fopen("crudo.tmp", "wb");
        // The records built above count towards the time, but the program's bytes are written when
        // there are any; the raw records go out only if gFichero is empty, as when a filter leaves
        // the program's benchmark out.
        std::fwrite(gFichero.isEmpty() ? registros.data() : gFichero.constData(), 1,
                    gFichero.isEmpty() ? registros.size() : static_cast<std::size_t>(gFichero.size()), f);
        // Closing flushes the buffered bytes, so the file is complete before it takes its final
        // name.
        std::fclose(f);
        std::rename("crudo.tmp", "crudo.txt");
        benchmark::DoNotOptimize(registros.size());
    }
    sqlite3_finalize(cliente);
    sqlite3_finalize(recibos);
    sqlite3_close(h);
}

// Benchmarks run in the order they are registered, so this line must stay above the raw pass,
// which needs gFichero filled.
BENCHMARK(BM_Norma19_Programa)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Norma19_Crudo)->Unit(benchmark::kMillisecond)->Iterations(3);

void Generar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    // The raw pass spells this NIF out in its record format, so the two have to change together.
    bd.Execute("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\", \"NIF\") VALUES (1, 'CARPINTERIA', 'B12345678')");
    for (int c = 1; c <= kClientes; ++c)
        bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                   {db::Valor(c), db::Valor(QStringLiteral("Carpintería Hermanos %1").arg(c))});
    // Receipt 1 goes to client 2 and receipt 2000 to client 1. Amounts run from 12.5 to 111.5 and
    // repeat every 100 receipts.
    for (int n = 1; n <= kRecibos; ++n)
        bd.Execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Factura\", \"Importe\", \"Moneda\", "
                   "\"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"Estado\") VALUES (?, ?, ?, ?, 2, '2100', '0418', '45', "
                   "'0200051332', 'Pendiente')",
                   {db::Valor(n), db::Valor(n % kClientes + 1), db::Valor(n), db::Valor(12.5 + n % 100)});
    t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    SinPantalla pantalla;
    // Must come before the benchmarks, as the account prompts are answered through it.
    ui::Establecer(&pantalla);
    Generar();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Disco norma 19 / pasada cruda (" + std::to_string(kRecibos) + " recibos)", "BM_Norma19_Programa", "BM_Norma19_Crudo", 3.0);
    benchmark::Shutdown();
    // Withdraws the pointer while 'pantalla' still exists, so none is left to a destroyed object
    // when main returns.
    ui::Establecer(nullptr);
    return informe.Salida();
}
