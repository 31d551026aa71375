// Registering one supplier's delivery notes: 200 purchase notes of five lines
// each registered by the invoicing engine into one purchase invoice (the
// supplier's notes and their figures, the schedule, then header, reference
// lines, marks and three payments in one transaction), against a raw SQLite
// pass that reads the notes and their lines, totals them as the program
// totals an invoice of them (TotalesCrudos.h), shares the total over the
// payment form's payments, and inserts the same header, lines and payments
// and sets the same marks in one transaction, in the same run. Both ways must
// write the same figures before the runs.

#include "Comun.h"
#include "TotalesCrudos.h"
#include "core/modVariablesPublicas.h"
#include "documents/modFacturacion.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <array>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

// The notes run from 2400001 to 2400200. Invoice 2400017 falls inside that range without clashing,
// because notes and invoices live in different tables.
constexpr int kAlbaranes = 200;
constexpr int kLineas = 5;
constexpr int kProveedor = 7;
constexpr std::int32_t kPrimerAlbaran = 2400001;
// RegistrarCapa gives the program the series "24" and the sequence "00017", and counts the run as
// good only if the number that comes back is this one, so the three values change together.
constexpr std::int32_t kFactura = 2400017;
// The payments' due dates: 30, 60 and 90 days from the invoice's date.
const char* const kVencimientos[] = {"2024-04-09", "2024-05-09", "2024-06-08"};

// Every note carries charges of 1.5 and carriage of 2, so an invoice of all 200 has 300 and 400.
// The three percentages add up to exactly 100 (33.33 + 33.33 + 33.34).
void Preparar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    bd.Execute("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Numero Pagos\", \"Nombre\", \"Dias Pago 1\", "
               "\"Porcentaje Pago 1\", \"Dias Pago 2\", \"Porcentaje Pago 2\", \"Dias Pago 3\", \"Porcentaje Pago 3\") "
               "VALUES (1, 3, 'Tres', 30, 33.33, 60, 33.33, 90, 33.34)");
    bd.Execute("INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\", \"Forma de Pago\") VALUES (?, 'Proveedor', 1)",
               {db::Valor(kProveedor)});
    for (int n = 0; n < kAlbaranes; ++n) {
        const std::int32_t numero = kPrimerAlbaran + n;
        bd.Execute("INSERT INTO \"Cabecera Albaranes de Compra\" (\"Numero\", \"Fecha\", \"Moneda\", \"Proveedor\", "
                   "\"Su Albaran\", \"Facturado\", \"Documento\", \"Gastos\", \"Portes\") "
                   "VALUES (?, '2024-03-01', 2, ?, 'S', 0, '', 1.5, 2)",
                   {db::Valor(numero), db::Valor(kProveedor)});
        for (int l = 1; l <= kLineas; ++l)
            bd.Execute("INSERT INTO \"Lineas Albaranes de Compra\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                       "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, 'A', 'Tabla', ?, ?, 5, 21, 0)",
                       {db::Valor(numero), db::Valor(l), db::Valor(float(l % 7 + 1)), db::Valor(float(10 + l % 13 + 0.25))});
    }
    t.Confirmar();
}

// Back to every note unregistered and no invoice, outside the timing.
void Deshacer() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    bd.Execute("DELETE FROM \"Cabecera Facturas de Compra\"");
    bd.Execute("DELETE FROM \"Lineas Facturas de Compra\"");
    bd.Execute("DELETE FROM \"Pagos a Proveedores\"");
    // The notes themselves stay, with their lines; only the two columns that registering changes
    // go back to the values Preparar gave them. Both ways pick notes by their unregistered state,
    // so without this a second run would find none.
    bd.Execute("UPDATE \"Cabecera Albaranes de Compra\" SET \"Facturado\" = 0, \"Documento\" = ''");
    t.Confirmar();
}

// The save as the window makes it once every note is picked; whether it
// registered every note into the invoice with three payments.
bool RegistrarCapa() {
    DatosFactura d;
    d.lado = tipos::Lado::Compras;
    d.serie = QStringLiteral("24");
    d.secuencia = QStringLiteral("00017");
    d.fecha = QDate(2024, 3, 10);
    d.proveedor = kProveedor;
    d.suFactura = QStringLiteral("F-1");
    d.formaPago = 1;
    // The notes are read from the database inside the timed part, as the raw pass also reads them,
    // and the same list feeds both the invoice's note numbers and its figures.
    const std::vector<AlbaranPendiente> pendientes = AlbaranesPendientes(kProveedor, tipos::Lado::Compras);
    for (const AlbaranPendiente& a : pendientes) d.albaranes.push_back(a.numero);
    const FigurasFactura f = CalcularFigurasFactura(pendientes, 0, false, tipos::Lado::Compras);
    d.gastos = f.gastos;
    d.portes = f.portes;
    // The due dates are worked out from d itself, so its date, payment form, charges and carriage
    // are filled in before this call.
    d.recibos = CalcularVencimientos(VencimientosFactura(d, f.totales.total));
    // The conditions are tested from left to right: with a wrong count of notes or payments
    // CrearFactura is not called and nothing is written.
    return pendientes.size() == kAlbaranes && d.recibos.size() == 3 && CrearFactura(d).numero == kFactura;
}

void BM_RegistrarCompras_Capa(benchmark::State& s) {
    for (auto _ : s) {
        if (!RegistrarCapa()) s.SkipWithError("no se registraron los albaranes");
        s.PauseTiming();
        Deshacer();
        s.ResumeTiming();
    }
}

// The same rows, statement by statement on a connection of its own.
int RegistrarCrudo() {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READWRITE, nullptr);
    db::RegistrarTextoEspanol(h);
    sqlite3_stmt* albaranes = PrepararCrudo(h, "SELECT \"Numero\", \"Gastos\", \"Portes\" FROM \"Cabecera Albaranes de Compra\" "
                                               "WHERE \"Facturado\" = 0 AND \"Proveedor\" = ? ORDER BY \"Numero\"");
    // Neither bound nor stepped here: TotalDeNotas receives the statement together with the note
    // numbers, so its column order is part of what that function reads. The same holds for the
    // percentages below, handed to Repartir.
    sqlite3_stmt* lineasNota = PrepararCrudo(h, "SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", "
                                                "\"RE\", \"Descripcion\", \"Alto\" FROM \"Lineas Albaranes de Compra\" "
                                                "WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_stmt* forma = PrepararCrudo(h, "SELECT \"Porcentaje Pago 1\", \"Porcentaje Pago 2\", \"Porcentaje Pago 3\" "
                                           "FROM \"Formas de Pago\" WHERE \"Codigo\" = 1");
    sqlite3_stmt* cabecera = PrepararCrudo(h, "INSERT INTO \"Cabecera Facturas de Compra\" (\"Numero\", \"Fecha\", \"Moneda\", \"Proveedor\", "
                                              "\"Su Factura\", \"Forma de Pago\", \"Tipo Portes\", \"Descuento PP\", \"Gastos\", \"Portes\") "
                                              "VALUES (?, '2024-03-10', 2, ?, 'F-1', 1, 'D', 0, ?, ?)");
    sqlite3_stmt* borrar = PrepararCrudo(h, "DELETE FROM \"Lineas Facturas de Compra\" WHERE \"Numero\" = ?");
    sqlite3_stmt* linea = PrepararCrudo(h, "INSERT INTO \"Lineas Facturas de Compra\" (\"Numero\", \"Linea\", \"Articulo\") VALUES (?, ?, ?)");
    sqlite3_stmt* marca = PrepararCrudo(h, "UPDATE \"Cabecera Albaranes de Compra\" SET \"Facturado\" = 1, \"Documento\" = ? WHERE \"Numero\" = ?");
    sqlite3_stmt* ultimo = PrepararCrudo(h, "SELECT max(\"Numero Pago\") FROM \"Pagos a Proveedores\"");
    sqlite3_stmt* pago = PrepararCrudo(h, "INSERT INTO \"Pagos a Proveedores\" (\"Numero Pago\", \"Factura\", \"Orden\", \"Proveedor\", \"Caja\", "
                                          "\"Fecha Libramiento\", \"Descripcion\", \"Clausulas\", \"Estado\", \"Vencimiento\", \"Importe\", "
                                          "\"Moneda\") VALUES (?, ?, ?, ?, 1, '2024-03-10', ?, ' ', 'Pendiente', ?, ?, 2)");
    // One transaction holds the header, the delete, 200 reference lines, 200 marks and three
    // payments. Without it SQLite would commit each of those 405 statements on its own, and the
    // comparison would measure commits.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    std::vector<int> notas;
    double gastos = 0, portes = 0;
    sqlite3_bind_int(albaranes, 1, kProveedor);
    // Read to the end before anything is marked: the marks change "Facturado", the very column
    // this query filters on.
    while (sqlite3_step(albaranes) == SQLITE_ROW) {
        notas.push_back(sqlite3_column_int(albaranes, 0));
        gastos += sqlite3_column_double(albaranes, 1);
        portes += sqlite3_column_double(albaranes, 2);
    }
    // The total needs the charges and carriage of all the notes, so it comes after the loop and
    // before the first insert.
    const std::array<double, 3> importes =
        totales_crudos::Repartir(forma, totales_crudos::TotalDeNotas(lineasNota, notas, gastos, portes));
    sqlite3_bind_int(cabecera, 1, kFactura);
    sqlite3_bind_int(cabecera, 2, kProveedor);
    sqlite3_bind_double(cabecera, 3, gastos);
    sqlite3_bind_double(cabecera, 4, portes);
    PasoCrudo(cabecera);
    // Clears lines left under this invoice number. Deshacer empties the table between runs, so it
    // finds none here, but the statement's cost is part of the pass.
    sqlite3_bind_int(borrar, 1, kFactura);
    PasoCrudo(borrar);
    const std::string texto = std::to_string(kFactura);
    // The mark is one of the compared columns, so this text has to match the program's byte for
    // byte, the "º" included.
    const std::string texto_marca = "En Factura Compra nº " + texto;
    for (std::size_t i = 0; i < notas.size(); ++i) {
        const std::string articulo = "ALBARA" + std::to_string(notas[i]);
        sqlite3_bind_int(linea, 1, kFactura);
        sqlite3_bind_int(linea, 2, static_cast<int>(i + 1));
        // SQLITE_TRANSIENT makes SQLite copy the text, as articulo dies at the end of each turn.
        // Binding the same statement again on the next turn relies on PasoCrudo leaving it reset,
        // since SQLite refuses to bind a statement that is still running.
        sqlite3_bind_text(linea, 3, articulo.c_str(), -1, SQLITE_TRANSIENT);
        PasoCrudo(linea);
        sqlite3_bind_text(marca, 1, texto_marca.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(marca, 2, notas[i]);
        PasoCrudo(marca);
    }
    // max() over an empty table still gives one row, holding NULL, which sqlite3_column_int reads
    // as 0. After Deshacer the payments are therefore numbered 1, 2 and 3.
    sqlite3_step(ultimo);
    const int clave = sqlite3_column_int(ultimo, 0) + 1;
    const std::string descripcion = "Pago Factura Compra nº " + texto + " del 10-03-2024";
    for (int i = 0; i < 3; ++i) {
        sqlite3_bind_int(pago, 1, clave + i);
        sqlite3_bind_int(pago, 2, kFactura);
        sqlite3_bind_int(pago, 3, i + 1);
        sqlite3_bind_int(pago, 4, kProveedor);
        sqlite3_bind_text(pago, 5, descripcion.c_str(), -1, SQLITE_TRANSIENT);
        // SQLITE_STATIC is enough here: the dates are string literals that outlive the statement,
        // so no copy is needed.
        sqlite3_bind_text(pago, 6, kVencimientos[i], -1, SQLITE_STATIC);
        sqlite3_bind_double(pago, 7, importes[static_cast<std::size_t>(i)]);
        PasoCrudo(pago);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    // Every statement is finalized before the close, because sqlite3_close refuses to close a
    // connection that still has statements open.
    for (sqlite3_stmt* st : {albaranes, lineasNota, forma, cabecera, borrar, linea, marca, ultimo, pago}) sqlite3_finalize(st);
    sqlite3_close(h);
    // Counts the notes read, not the rows written; what was written is compared by
    // CompararFiguras.
    return static_cast<int>(notas.size());
}

// Each timed run includes opening the connection and preparing its nine statements. The connection
// is closed again before Deshacer writes through the shared one.
void BM_RegistrarCompras_SQLite(benchmark::State& s) {
    for (auto _ : s) {
        if (RegistrarCrudo() != kAlbaranes) s.SkipWithError("no se registraron los albaranes");
        s.PauseTiming();
        Deshacer();
        s.ResumeTiming();
    }
}

// What a run wrote that carries figures: the invoice's header, reference
// lines and payments (amount and due date), each note's mark.
QStringList FigurasEscritas() {
    // The fixed order of each query lets the two lists be compared row by row. A full run gives 1
    // header, 200 lines, 3 payments and 200 marks. Columns not named here, such as the payment's
    // description or "Caja", are not compared, so a new figure must be added to be checked.
    return FilasEscritas({"SELECT \"Numero\", \"Proveedor\", \"Moneda\", \"Su Factura\", \"Gastos\", \"Portes\", \"Descuento PP\" "
                          "FROM \"Cabecera Facturas de Compra\" ORDER BY 1",
                          "SELECT \"Numero\", \"Linea\", \"Articulo\" FROM \"Lineas Facturas de Compra\" ORDER BY 1, 2",
                          "SELECT \"Factura\", \"Orden\", \"Numero Pago\", \"Proveedor\", \"Importe\", \"Moneda\", \"Vencimiento\", "
                          "\"Estado\" FROM \"Pagos a Proveedores\" ORDER BY 1, 2",
                          "SELECT \"Numero\", \"Facturado\", \"Documento\" FROM \"Cabecera Albaranes de Compra\" ORDER BY 1"});
}

// Both ways once: the same rows and figures.
void CompararFiguras() {
    // Each way is read back before Deshacer wipes it, and the undo between them gives the raw pass
    // the same unregistered notes. The result of the first is kept because two ways that both
    // wrote nothing would compare as equal.
    const bool registrada = RegistrarCapa();
    const QStringList programa = FigurasEscritas();
    Deshacer();
    RegistrarCrudo();
    const QStringList crudo = FigurasEscritas();
    Deshacer();
    const int distintas = FilasDistintas(programa, crudo);
    std::printf("registro de %d albaranes de compra: %d filas escritas, %d distintas del paso crudo %s\n", kAlbaranes,
                static_cast<int>(programa.size()), distintas, PrimeraDistinta(programa, crudo).c_str());
    // The failure is noted and the function returns, so the benchmarks still run after it.
    if (!registrada || distintas > 0) AnotarFalloSQL("el paso crudo no escribe lo que escribe el registro de albaranes");
}

BENCHMARK(BM_RegistrarCompras_Capa)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RegistrarCompras_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    // The raw pass writes 1 as "Caja" and 'Pendiente' as "Estado" in its own SQL, so these two
    // settings must agree with it and be in place before the first registration.
    gCajaPagos = 1;
    gEstadoRecibos = QStringLiteral("Pendiente");
    // The rows must exist before CompararFiguras, which ends with an undo and so leaves the
    // benchmarks the same starting point.
    Preparar();
    CompararFiguras();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon(std::to_string(kAlbaranes) + " albaranes de compra en una factura / crudo", "BM_RegistrarCompras_Capa",
                  "BM_RegistrarCompras_SQLite", 3.0);
    CerrarBaseDatosCompartida();
    benchmark::Shutdown();
    return informe.Salida();
}
