// The SEPA 19.14 remittance of 20,000 ticked receipts of 2,000 clients (the
// receipts listed, every record made, the file written and put in place, the
// receipts marked), against one raw SQLite pass reading the same receipt and
// client rows once each, writing the same bytes to the disk and making the
// same marks with the same note and the same record of the work around
// them, in the same run. Every run starts from the same receipts.
// Target: the program within 3 times the raw pass.

#include "Comun.h"
#include "banking/remesa.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRecibos = 20000;
constexpr int kClientes = 2000;
const QDate kDesde(2026, 1, 1), kHasta(2026, 12, 31);
QByteArray gFichero;  // what the program wrote, for the raw pass to write again

Remesa RemesaPrueba() {
    Remesa r;
    r.acreedor = {QStringLiteral("19143"), QStringLiteral("ES97000B12345678"), QStringLiteral("CARPINTERIA"), QStringLiteral("000"),
                  QStringLiteral("ES91"), QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("45"), QStringLiteral("0200051332")};
    r.cargo = QDate(2027, 1, 5);
    r.carpeta = QDir::currentPath();
    r.nombre = QStringLiteral("remesa");
    r.recibos = ListarRecibosRemesa(BaseDatosCompartida(), QStringLiteral("Todos"), kDesde, kHasta);
    return r;
}

// The receipts as the company holds them before any remittance, put back
// outside the timed part: each run marks the same receipts and adds the
// same note, never to a note that grew in the run before.
constexpr char kRestaurar[] = "UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pendiente', \"Observaciones\" = NULL";
// The note the program adds to every receipt of this remittance, the same bytes.
constexpr const char* kNota = "Inlcuido en la remesa del d\xc3\xad" "a: 05-01-2027 Con el nombre de fichero: 'remesa'";

void BM_Remesa_Programa(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        BaseDatosCompartida().Execute(kRestaurar);
        s.ResumeTiming();
        const Remesa r = RemesaPrueba();
        // The window's clock, read at every debit.
        GenerarRemesa(BaseDatosCompartida(), r, RelojRemesa(), [](const QStringList&) { return true; });
    }
}

void BM_Remesa_Crudo(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READWRITE, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt *recibos = nullptr, *cliente = nullptr, *marca = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT \"Numero Recibo\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"Importe\", \"Moneda\", \"Cliente\", "
                       "\"Factura\", \"Vencimiento\", \"Estado\", \"IBAN\" FROM \"Recibos de Clientes\" WHERE \"Vencimiento\" >= ? AND "
                       "\"Vencimiento\" < ? ORDER BY \"Numero Recibo\"",
                       -1, &recibos, nullptr);
    sqlite3_prepare_v2(h, "SELECT \"Razon Social\", \"Domicilio\", \"Codigo Postal\", \"Poblacion\", \"Provincia\", \"BIC\", \"FechaFirma\" "
                          "FROM \"Clientes\" WHERE \"Codigo\" = ?", -1, &cliente, nullptr);
    sqlite3_prepare_v2(h, "UPDATE \"Recibos de Clientes\" SET \"Estado\" = ?, \"Observaciones\" = COALESCE(\"Observaciones\", '') || ? "
                          "WHERE \"Numero Recibo\" = ?", -1, &marca, nullptr);
    // The program's record of its work, made by its first run before the benchmarks.
    sqlite3_stmt* anotar = PrepararCrudo(h, "INSERT INTO \"Trabajos Pendientes\" (\"Trabajo\", \"Estado\", \"Ficheros\") "
                                            "VALUES ('Remesa', 'Escribiendo', 'crudo.tmp crudo')");
    sqlite3_stmt* debido = PrepararCrudo(h, "UPDATE \"Trabajos Pendientes\" SET \"Estado\" = 'Debido' WHERE \"Id\" = ?");
    sqlite3_stmt* quitar = PrepararCrudo(h, "DELETE FROM \"Trabajos Pendientes\" WHERE \"Id\" = ?");
    for (auto _ : s) {
        s.PauseTiming();
        sqlite3_exec(h, kRestaurar, nullptr, nullptr, nullptr);
        s.ResumeTiming();
        std::vector<int> numeros;
        std::vector<bool> leido(kClientes + 1);  // each client read once, as the program does
        numeros.reserve(kRecibos);
        double suma = 0;
        sqlite3_bind_text(recibos, 1, "2026-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(recibos, 2, "2027-01-01", -1, SQLITE_STATIC);
        while (sqlite3_step(recibos) == SQLITE_ROW) {
            for (int i = 0; i < 12; ++i) suma += sqlite3_column_bytes(recibos, i);
            numeros.push_back(sqlite3_column_int(recibos, 0));
            const int c = sqlite3_column_int(recibos, 7);
            if (c < 0 || c > kClientes || leido[static_cast<std::size_t>(c)]) continue;
            leido[static_cast<std::size_t>(c)] = true;
            sqlite3_bind_int(cliente, 1, c);
            if (sqlite3_step(cliente) == SQLITE_ROW)
                for (int i = 0; i < 7; ++i) suma += sqlite3_column_bytes(cliente, i);
            sqlite3_reset(cliente);
        }
        sqlite3_reset(recibos);
        benchmark::DoNotOptimize(suma);
        // The work on the file recorded and committed before it is written,
        // as the program records it, so that a stop leaves both or neither.
        EjecutarCrudo(h, "BEGIN IMMEDIATE");
        PasoCrudo(anotar);
        EjecutarCrudo(h, "COMMIT");
        const sqlite3_int64 trabajo = sqlite3_last_insert_rowid(h);
        std::FILE* f = std::fopen("crudo.tmp", "wb");
        std::fwrite(gFichero.constData(), 1, static_cast<std::size_t>(gFichero.size()), f);
        // On the disk before the marks, as the program puts it.
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int n : numeros) {
            sqlite3_bind_text(marca, 1, "Pagado", -1, SQLITE_STATIC);
            sqlite3_bind_text(marca, 2, kNota, -1, SQLITE_STATIC);
            sqlite3_bind_int(marca, 3, n);
            sqlite3_step(marca);
            sqlite3_reset(marca);
        }
        // The work is due with the marks; once the file is in place it goes.
        sqlite3_bind_int64(debido, 1, trabajo);
        PasoCrudo(debido);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        std::rename("crudo.tmp", "crudo");
        sqlite3_bind_int64(quitar, 1, trabajo);
        PasoCrudo(quitar);
    }
    for (sqlite3_stmt* st : {recibos, cliente, marca, anotar, debido, quitar}) sqlite3_finalize(st);
    sqlite3_close(h);
}

BENCHMARK(BM_Remesa_Programa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remesa_Crudo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::TransaccionEspacio t;
        for (int c = 1; c <= kClientes; ++c)
            bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Domicilio\", \"Poblacion\", \"Provincia\", "
                       "\"Codigo Postal\", \"BIC\") VALUES (?, ?, 'C/ Mayor, 1', 'Logroño', 'La Rioja', 26001, ?)",
                       {db::Valor(c), db::Valor(QStringLiteral("CARPINTERÍA NÚMERO %1").arg(c)),
                        c % 2 ? db::Valor(QStringLiteral("CAIXESBBXXX")) : db::Valor::Nulo()});
        for (int r = 1; r <= kRecibos; ++r)
            bd.Execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Factura\", \"Moneda\", "
                       "\"Importe\", \"Vencimiento\", \"Estado\", \"IBAN\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\") "
                       "VALUES (?, ?, ?, 2, ?, ?, 'Pendiente', 'ES91', '2100', '0418', '45', '0200051332')",
                       {db::Valor(r), db::Valor(1 + r % kClientes), db::Valor(r), db::Valor(float(r % 997) + 0.5f),
                        db::Valor(kDesde.addDays(r % 365))});
        t.Confirmar();
    }
    {
        const Remesa r = RemesaPrueba();
        GenerarRemesa(BaseDatosCompartida(), r, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); }, [](const QStringList&) { return true; });
        QFile f(QStringLiteral("remesa"));
        f.open(QIODevice::ReadOnly);
        gFichero = f.readAll();
    }
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Remesa SEPA de " + std::to_string(kRecibos) + " recibos / pasada cruda", "BM_Remesa_Programa", "BM_Remesa_Crudo", 3.0);
    benchmark::Shutdown();
    return informe.Salida();
}
