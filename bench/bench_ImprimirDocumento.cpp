// Laying out (no drawing) the printed page of an invoice made of 50 delivery
// notes of 30 lines each, with the notes' lines ("Detalle") and 25 total
// items in its foot, against one raw SQLite pass that reads the same header,
// line, note, article and receipt rows once each, in the same run; each
// taken at its median over five repetitions, as every ratio is.

#include "Comun.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"
#include "printing/modImprimirDocumento.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <sqlite3.h>

namespace {

// Datos writes one invoice, its delivery notes and a print format through the shared database, and
// two benchmarks then work on those rows. One hands ComponerDocumento a set of device measures
// that are constants or plain arithmetic, so measuring text costs next to nothing; the other steps
// prepared statements on its own read-only connection. Both need main to have created the company
// and run Datos first. The constants tie the two sides together, because the raw pass works out
// the note numbers instead of reading them from the invoice lines.
constexpr int kFactura = 2600001;
constexpr int kAlbaranes = 50;
constexpr int kLineasAlbaran = 30;
// Must not fall below kLineasAlbaran: line l of a note names article ART followed by l, so 30
// lines need ART1 to ART30.
constexpr int kArticulos = 30;

// Round measures: what the layout asks of a device, at no cost.
class MetricasFijas : public Metricas {
public:
    // Width grows with both length and font size: 20 characters at size 10 measure 20 * 10 / 50 =
    // 4.0.
    double AnchoTexto(const impresion::FuenteImpresion& f, const QString& t) override { return t.size() * f.tamano / 50.0; }
    double AltoLinea(const impresion::FuenteImpresion&) override { return 0.5; }
    double AnchoImprimible(const std::optional<TamanoPapel>&) override { return 20; }
};

void BM_Impresion_Composicion(benchmark::State& s) {
    MetricasFijas m;
    for (auto _ : s) {
        const std::optional<DocumentoImpreso> d = ComponerDocumento(1, kFactura, false, m, EstadoImpresora{});
        benchmark::DoNotOptimize(d->paginas.size());
    }
}

// Every column of every row a statement returns.
double Leer(sqlite3_stmt* st) {
    // The sum only gives each value a use: a text adds its length in bytes ("ART10" adds 5), a
    // number its value and a NULL 0.
    double suma = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            suma += sqlite3_column_type(st, i) == SQLITE_TEXT ? sqlite3_column_bytes(st, i) : sqlite3_column_double(st, i);
    // Without the reset, SQLite would refuse the next sqlite3_bind_int on this statement; it also
    // lets the next iteration run the query again from its first row.
    sqlite3_reset(st);
    return suma;
}

void BM_Impresion_SQLite(benchmark::State& s) {
    sqlite3* h = nullptr;
    sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READONLY, nullptr);
    // Custom collations belong to one connection and SQLite resolves them while compiling a
    // statement, so this comes before the first prepare.
    db::RegistrarTextoEspanol(h);
    // Statements are compiled once, ahead of the timed loop, so the raw figure holds only binding,
    // stepping and reading.
    const auto preparar = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    };
    sqlite3_stmt* cabecera = preparar("SELECT * FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?");
    sqlite3_stmt* lineas = preparar("SELECT * FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_stmt* albaran = preparar("SELECT * FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?");
    sqlite3_stmt* lineasAlbaran = preparar("SELECT * FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_stmt* articulos = preparar("SELECT * FROM \"Articulos\"");
    sqlite3_stmt* recibos = preparar("SELECT * FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? ORDER BY \"Vencimiento\"");
    for (auto _ : s) {
        double suma = 0;
        // These three share one loop because their single parameter is the invoice number, even
        // though the receipts match it against "Factura" and not "Numero".
        for (sqlite3_stmt* st : {cabecera, lineas, recibos}) {
            sqlite3_bind_int(st, 1, kFactura);
            suma += Leer(st);
        }
        // Runs over 2600001 to 2600050, the numbers Datos gives the notes; a change to the
        // numbering there has to be repeated here.
        for (int n = 1; n <= kAlbaranes; ++n)
            for (sqlite3_stmt* st : {albaran, lineasAlbaran}) {
                sqlite3_bind_int(st, 1, 2600000 + n);
                suma += Leer(st);
            }
        // One scan of the whole table stands for the article reads, instead of a lookup for each
        // of the 1,500 note lines.
        suma += Leer(articulos);
        benchmark::DoNotOptimize(suma);
    }
    // Finalizing comes first because sqlite3_close refuses to close a connection that still has
    // live statements.
    for (sqlite3_stmt* st : {cabecera, lineas, albaran, lineasAlbaran, articulos, recibos}) sqlite3_finalize(st);
    sqlite3_close(h);
}

// With false, each of the five repetitions reaches the reporter as well as the aggregates.
BENCHMARK(BM_Impresion_Composicion)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_Impresion_SQLite)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(false);

// Adds one field to print format 1. The values are bound in column order, so 'ubicacion' goes
// before 'linea', the reverse of the parameters; a field without 'alineacion' passes a null
// string.
void Item(int linea, const QString& ubicacion, const QString& campo, double x, double y, const QString& alineacion = QString()) {
    BaseDatosCompartida().Execute(
        "INSERT INTO \"Campos Impresion Documentos\" (\"Codigo\", \"Ubicacion\", \"Linea\", \"Campo\", "
        "\"Horizontal\", \"Vertical\", \"Fuente\", \"Tamaño\", \"Alineacion\") VALUES (1, ?, ?, ?, ?, ?, 'Arial', 10, ?)",
        {db::Valor(ubicacion), db::Valor(linea), db::Valor(campo), db::Valor(float(x)), db::Valor(float(y)), db::Valor(alineacion)});
}

// Fills the company in a single transaction, which spares SQLite a commit for each of the more
// than 1,600 inserts.
void Datos() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    // Header 9 and foot 6 leave 14.7 of the page's 29.7 height for the detail, 29.4 times the 0.5
    // line height of MetricasFijas.
    bd.Execute("INSERT INTO \"Formatos Impresion Documentos\" (\"Codigo\", \"Fichero\", \"Ancho\", \"Alto\", "
               "\"Alto Cabecera\", \"Alto Pie\", \"Pagina Predeterminada\", \"Detalle\") "
               "VALUES (1, 'Facturas de Venta', 21, 29.7, 9, 6, 0, 1)");
    // Numbers the fields across all three places without restarting: 1 to 4 in the header, 5 to 12
    // in the detail and 13 to 37 in the foot.
    int n = 0;
    const QString cabecera = QStringLiteral("Cabecera"), detalle = QStringLiteral("Detalle"), pie = QStringLiteral("Pie");
    const QString derecha = QStringLiteral("Derecha");
    Item(++n, cabecera, QStringLiteral("Nombre Empresa"), 1, 1);
    Item(++n, cabecera, QStringLiteral("Numero"), 15, 1);
    Item(++n, cabecera, QStringLiteral("Numero Pagina"), 15, 2);
    Item(++n, cabecera, QStringLiteral("Razon Social Cliente"), 1, 4);
    const char* detalles[] = {"Articulo", "Descripcion", "Cantidad", "Precio", "Descuento", "Importe", "Importe con IVA", "IVA"};
    // Columns stand 2.4 apart, from 1 to 17.8; those from "Cantidad" (k = 2) on are aligned right.
    // The bound 8 has to match the length of the array.
    for (int k = 0; k < 8; ++k) Item(++n, detalle, QString::fromUtf8(detalles[k]), 1 + 2.4 * k, 0, k >= 2 ? derecha : QString());
    const char* pies[] = {"Suma Bruto", "Dtos. Lineales", "% Dto. PP.", "Importe Dto. PP.", "Suma Neto", "Total IVA", "Total RE",
                          "Gastos", "Portes", "Total", "Base Imponible 1", "Base Imponible 2", "IVA 1", "IVA 2", "Importe IVA 1",
                          "Importe IVA 2", "RE 1", "Importe RE 1", "Total Base Imponible", "Total Euros", "Retencion",
                          "Importe Retencion", "Importe 1º Recibo", "Vencimiento 1º Recibo", "Nombre Forma de Pago"};
    // Lays the totals out in five columns and five rows. The integer division picks the row: k = 7
    // gives x = 1 + 4 * 2 = 9 and y = 0.5 * 1 = 0.5.
    for (int k = 0; k < 25; ++k) Item(++n, pie, QString::fromUtf8(pies[k]), 1 + 4 * (k % 5), 0.5 * (k / 5), derecha);
    bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (1, 'Maderas del Norte S.L.')");
    bd.Execute("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Nombre\") VALUES (1, 'Tres recibos')");
    // Odd articles are sold by "Unidades" and even ones by "Metros Cuadrados", so both types occur
    // in every note.
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Tipo Articulo\") VALUES (?, ?, ?)",
                   {db::Valor(QStringLiteral("ART%1").arg(a)), db::Valor(QStringLiteral("Artículo %1").arg(a)),
                    db::Valor(a % 2 ? QStringLiteral("Unidades") : QStringLiteral("Metros Cuadrados"))});
    bd.Execute("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Cliente\", \"Moneda\", \"Forma de Pago\", "
               "\"Retencion\") VALUES (?, 1, 2, 1, 15)",
               {db::Valor(kFactura)});
    // Three receipts of 100 each, due on the 15th of January, February and March; the amounts are
    // fixed, not derived from the invoice's lines.
    for (int r = 1; r <= 3; ++r)
        bd.Execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Cliente\", \"Importe\", "
                   "\"Moneda\", \"Vencimiento\") VALUES (?, ?, 1, 100, 2, ?)",
                   {db::Valor(r), db::Valor(kFactura), db::Valor(QDate(2027, r, 15))});
    for (int a = 1; a <= kAlbaranes; ++a) {
        const int albaran = 2600000 + a;
        // An invoice line carries no quantity or price of its own, only a reference with the
        // note's number in it, such as ALBARA2600001.
        bd.Execute("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\") VALUES (?, ?, ?)",
                   {db::Valor(kFactura), db::Valor(a), db::Valor(QStringLiteral("ALBARA%1").arg(albaran))});
        // The remainder keeps the day between 1 and 28, valid in any month: note 27 gets day 28
        // and note 28 gets day 1.
        bd.Execute("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\", \"Cliente\", \"Moneda\", \"Fecha\") "
                   "VALUES (?, 1, 2, ?)",
                   {db::Valor(albaran), db::Valor(QDate(2026, 11, 1 + a % 28))});
        for (int l = 1; l <= kLineasAlbaran; ++l)
            bd.Execute("INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                       "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       {db::Valor(albaran), db::Valor(l), db::Valor(QStringLiteral("ART%1").arg(l)),
                        db::Valor(QStringLiteral("Tablero de pino %1").arg(l)), db::Valor(float(l % 4 + 1)),
                        db::Valor(float(12.5 + l)), db::Valor(float(l % 3 ? 0 : 10)), db::Valor(l % 2 ? 21.0f : 10.0f)});
    }
    // Has to follow the last insert, since the raw pass reads through another connection and sees
    // only committed rows.
    t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    Datos();
    // Takes the benchmark library's own flags out of argv, so it must run before the benchmarks
    // do.
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // The layout is the numerator and the raw pass the denominator, with 5.0 as the limit for
    // their ratio.
    informe.Razon("Composición / lectura cruda", "BM_Impresion_Composicion", "BM_Impresion_SQLite", 5.0);
    benchmark::Shutdown();
    return informe.Salida();
}
