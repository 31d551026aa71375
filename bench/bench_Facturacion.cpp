// Invoicing every pending delivery note: 5,000, 10,000 or 20,000 notes (the
// benchmark's argument), twenty of each client, five lines each, made by the
// invoicing engine into one invoice per client (its pending notes and their
// figures, the schedule, then header, reference lines, marks and three
// receipts in one transaction per client, no printing),
// against a raw SQLite pass that reads the client's notes and their lines,
// totals them as the program totals an invoice of them (TotalesCrudos.h),
// shares the total over the payment form's receipts, and inserts the same
// headers, lines and receipts and sets the same marks, one transaction per
// client, in the same run. Both ways must write the same figures before the
// runs. The ratio of CPU times is printed beside the real one: on a shared
// disk the real time is mostly the waits for each commit's sync.

#include "Comun.h"
#include "TotalesCrudos.h"
#include "core/modVariablesPublicas.h"
#include "documents/modFacturacion.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <array>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kAlbaranesCliente = 20;
constexpr int kTamanos[] = {5000, 10000, 20000};  // delivery notes: the ratio must stay flat across them
constexpr int kLineas = 5;
constexpr std::int32_t kPrimerAlbaran = 1400001;
const QDate kFecha(2024, 3, 10);
int gAlbaranes = 0;  // the size the company holds now
// The receipts' due dates: 30, 60 and 90 days from the invoice's date, moved to the client's payment day 15.
const char* const kVencimientos[] = {"2024-04-15", "2024-05-15", "2024-06-15"};

// The company holding 'albaranes' pending notes and their clients, and no
// invoice; rebuilt only when the size changes, outside the timing.
void Preparar(int albaranes) {
    if (gAlbaranes == albaranes) return;
    const int clientes = albaranes / kAlbaranesCliente;
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    for (const char* tabla : {"Formas de Pago", "Clientes", "Cabecera Albaranes de Venta", "Lineas Albaranes de Venta",
                              "Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes"})
        bd.Execute(db::SentenciaSql("DELETE FROM %1", {db::Identificador::De(QString::fromUtf8(tabla))}));
    bd.Execute("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Numero Pagos\", \"Nombre\", \"Dias Pago 1\", "
               "\"Porcentaje Pago 1\", \"Dias Pago 2\", \"Porcentaje Pago 2\", \"Dias Pago 3\", \"Porcentaje Pago 3\") "
               "VALUES (1, 3, 'Tres', 30, 33.33, 60, 33.33, 90, 33.34)");
    for (int c = 1; c <= clientes; ++c)
        bd.Execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Forma de Pago\", \"Banco\", \"Dia Pago 1\") "
                   "VALUES (?, ?, 1, 'Banco', 15)",
                   {db::Valor(c), db::Valor(QStringLiteral("Cliente %1").arg(c))});
    for (int n = 0; n < albaranes; ++n) {
        const std::int32_t numero = kPrimerAlbaran + n;
        bd.Execute("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Obra\", \"Cliente\", "
                   "\"Facturado\", \"Documento\", \"Gastos\", \"Portes\") VALUES (?, '2024-03-01', 2, 3, ?, 0, '', 1.5, 2)",
                   {db::Valor(numero), db::Valor(n % clientes + 1)});
        for (int l = 1; l <= kLineas; ++l)
            bd.Execute("INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                       "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, 'A', 'Tabla', ?, ?, 5, 21, 0)",
                       {db::Valor(numero), db::Valor(l), db::Valor(float(l % 7 + 1)), db::Valor(float(10 + l % 13 + 0.25))});
    }
    t.Confirmar();
    gAlbaranes = albaranes;
}

// Back to every note pending and no invoice, outside the timing.
void Deshacer() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    bd.Execute("DELETE FROM \"Cabecera Facturas de Venta\"");
    bd.Execute("DELETE FROM \"Lineas Facturas de Venta\"");
    bd.Execute("DELETE FROM \"Recibos de Clientes\"");
    bd.Execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 0, \"Documento\" = ''");
    t.Confirmar();
}

// The run as the window makes it: each client's notes, figures and
// schedule, then the writer; how many invoices it made.
int FacturarCapa() {
    int facturas = 0;
    for (std::optional<std::int32_t> cliente = ClientePendiente(); cliente; cliente = ClientePendiente(*cliente)) {
        DatosFactura d;
        d.serie = QStringLiteral("24");
        d.secuencia = QString::number(*cliente);
        d.fecha = kFecha;
        d.cliente = *cliente;
        d.obra = 3;
        d.formaPago = 1;
        d.aplicarComision = QStringLiteral("Total");
        const std::vector<AlbaranPendiente> pendientes = AlbaranesPendientes(*cliente);
        for (const AlbaranPendiente& a : pendientes) d.albaranes.push_back(a.numero);
        const FigurasFactura f = CalcularFigurasFactura(pendientes, 0, true);
        d.gastos = f.gastos;
        d.portes = f.portes;
        d.recibos = CalcularVencimientos(VencimientosFactura(d, f.totales.total));
        facturas += CrearFactura(d).numero != 0;
    }
    return facturas;
}

void BM_Facturacion_Capa(benchmark::State& s) {
    Preparar(static_cast<int>(s.range(0)));
    for (auto _ : s) {
        if (FacturarCapa() != gAlbaranes / kAlbaranesCliente) s.SkipWithError("no se facturaron todos los clientes");
        s.PauseTiming();
        Deshacer();
        s.ResumeTiming();
    }
}

// The same rows, statement by statement on a connection of its own.
class Cruda {
public:
    Cruda() {
        h_ = AbrirCrudo("01.MDB", SQLITE_OPEN_READWRITE);
        cliente_ = Preparar("SELECT min(\"Cliente\") FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" = 0 AND \"Cliente\" > ?");
        albaranes_ = Preparar("SELECT \"Numero\", \"Gastos\", \"Portes\" FROM \"Cabecera Albaranes de Venta\" "
                              "WHERE \"Facturado\" = 0 AND \"Cliente\" = ? ORDER BY \"Numero\"");
        lineasNota_ = Preparar("SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\", "
                               "\"Descripcion\", \"Alto\" FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
        forma_ = Preparar("SELECT \"Porcentaje Pago 1\", \"Porcentaje Pago 2\", \"Porcentaje Pago 3\" FROM \"Formas de Pago\" "
                          "WHERE \"Codigo\" = 1");
        cabecera_ = Preparar("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Obra\", \"Cliente\", "
                             "\"Forma de Pago\", \"Aplicar Comision\", \"Tipo Portes\", \"Descuento PP\", \"Gastos\", \"Portes\") "
                             "VALUES (?, '2024-03-10', 2, 3, ?, 1, 'Total', 'D', 0, ?, ?)");
        borrar_ = Preparar("DELETE FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?");
        linea_ = Preparar("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\") VALUES (?, ?, ?)");
        marca_ = Preparar("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 1, \"Documento\" = ? WHERE \"Numero\" = ?");
        ultimo_ = Preparar("SELECT max(\"Numero Recibo\") FROM \"Recibos de Clientes\"");
        recibo_ = Preparar("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Orden\", \"Obra\", \"Cliente\", \"Caja\", "
                           "\"Lugar Libramiento\", \"Fecha Libramiento\", \"Descripcion\", \"Clausulas\", \"Estado\", \"Vencimiento\", "
                           "\"Banco\", \"Importe\", \"Moneda\") VALUES (?, ?, ?, 3, ?, 1, '', '2024-03-10', ?, ' ', 'Pendiente', "
                           "?, 'Banco', ?, 2)");
    }
    ~Cruda() {
        for (sqlite3_stmt* st : {cliente_, albaranes_, lineasNota_, forma_, cabecera_, borrar_, linea_, marca_, ultimo_, recibo_})
            sqlite3_finalize(st);
        sqlite3_close(h_);
    }

    int Facturar() {
        int facturas = 0;
        for (int cliente = 0;;) {
            sqlite3_bind_int(cliente_, 1, cliente);
            sqlite3_step(cliente_);
            const bool hay = sqlite3_column_type(cliente_, 0) != SQLITE_NULL;
            cliente = sqlite3_column_int(cliente_, 0);
            sqlite3_reset(cliente_);
            if (!hay) break;
            EjecutarCrudo(h_, "BEGIN");
            const int numero = 2400000 + cliente;
            std::vector<int> notas;
            double gastos = 0, portes = 0;
            sqlite3_bind_int(albaranes_, 1, cliente);
            while (sqlite3_step(albaranes_) == SQLITE_ROW) {
                notas.push_back(sqlite3_column_int(albaranes_, 0));
                gastos += sqlite3_column_double(albaranes_, 1);
                portes += sqlite3_column_double(albaranes_, 2);
            }
            sqlite3_reset(albaranes_);
            const std::array<double, 3> importes =
                totales_crudos::Repartir(forma_, totales_crudos::TotalDeNotas(lineasNota_, notas, gastos, portes));
            sqlite3_bind_int(cabecera_, 1, numero);
            sqlite3_bind_int(cabecera_, 2, cliente);
            sqlite3_bind_double(cabecera_, 3, gastos);
            sqlite3_bind_double(cabecera_, 4, portes);
            Paso(cabecera_);
            sqlite3_bind_int(borrar_, 1, numero);
            Paso(borrar_);
            const std::string texto = std::to_string(numero);
            const std::string marca = "En Factura nº " + texto;
            for (std::size_t i = 0; i < notas.size(); ++i) {
                const std::string articulo = "ALBARA" + std::to_string(notas[i]);
                sqlite3_bind_int(linea_, 1, numero);
                sqlite3_bind_int(linea_, 2, static_cast<int>(i + 1));
                sqlite3_bind_text(linea_, 3, articulo.c_str(), -1, SQLITE_TRANSIENT);
                Paso(linea_);
                sqlite3_bind_text(marca_, 1, marca.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(marca_, 2, notas[i]);
                Paso(marca_);
            }
            sqlite3_step(ultimo_);
            const int clave = sqlite3_column_int(ultimo_, 0) + 1;
            sqlite3_reset(ultimo_);
            const std::string descripcion = "Cobro Factura nº " + texto + " del 10-03-2024";
            for (int i = 0; i < 3; ++i) {
                sqlite3_bind_int(recibo_, 1, clave + i);
                sqlite3_bind_int(recibo_, 2, numero);
                sqlite3_bind_int(recibo_, 3, i + 1);
                sqlite3_bind_int(recibo_, 4, cliente);
                sqlite3_bind_text(recibo_, 5, descripcion.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(recibo_, 6, kVencimientos[i], -1, SQLITE_STATIC);
                sqlite3_bind_double(recibo_, 7, importes[static_cast<std::size_t>(i)]);
                Paso(recibo_);
            }
            EjecutarCrudo(h_, "COMMIT");
            ++facturas;
        }
        return facturas;
    }

private:
    sqlite3_stmt* Preparar(const char* sql) { return PrepararCrudo(h_, sql); }
    static void Paso(sqlite3_stmt* st) { PasoCrudo(st); }

    sqlite3* h_ = nullptr;
    sqlite3_stmt *cliente_, *albaranes_, *lineasNota_, *forma_, *cabecera_, *borrar_, *linea_, *marca_, *ultimo_, *recibo_;
};

void BM_Facturacion_SQLite(benchmark::State& s) {
    Preparar(static_cast<int>(s.range(0)));
    for (auto _ : s) {
        int facturas = 0;
        {
            Cruda c;
            facturas = c.Facturar();
        }
        if (facturas != gAlbaranes / kAlbaranesCliente) s.SkipWithError("no se facturaron todos los clientes");
        s.PauseTiming();
        Deshacer();
        s.ResumeTiming();
    }
}

// What a run wrote that carries figures: each invoice's header, reference
// lines and receipts (amount and due date), each note's mark.
QStringList FigurasEscritas() {
    return FilasEscritas({"SELECT \"Numero\", \"Cliente\", \"Obra\", \"Moneda\", \"Gastos\", \"Portes\", \"Descuento PP\" "
                          "FROM \"Cabecera Facturas de Venta\" ORDER BY 1",
                          "SELECT \"Numero\", \"Linea\", \"Articulo\" FROM \"Lineas Facturas de Venta\" ORDER BY 1, 2",
                          "SELECT \"Factura\", \"Orden\", \"Numero Recibo\", \"Cliente\", \"Importe\", \"Moneda\", \"Vencimiento\", "
                          "\"Estado\" FROM \"Recibos de Clientes\" ORDER BY 1, 2",
                          "SELECT \"Numero\", \"Facturado\", \"Documento\" FROM \"Cabecera Albaranes de Venta\" ORDER BY 1"});
}

// Both ways on the smallest company: the same rows and figures.
void CompararFiguras() {
    Preparar(kTamanos[0]);
    const int facturas = FacturarCapa();
    const QStringList programa = FigurasEscritas();
    Deshacer();
    {
        Cruda c;
        c.Facturar();
    }
    const QStringList crudo = FigurasEscritas();
    Deshacer();
    const int distintas = FilasDistintas(programa, crudo);
    std::printf("facturación de %d albaranes: %d facturas, %d filas escritas, %d distintas del paso crudo %s\n", kTamanos[0], facturas,
                static_cast<int>(programa.size()), distintas, PrimeraDistinta(programa, crudo).c_str());
    if (facturas == 0 || distintas > 0) AnotarFalloSQL("el paso crudo no escribe lo que escribe la facturación");
}

void TamanosFacturacion(benchmark::internal::Benchmark* b) {
    for (const int n : TamanosDelBanco({std::begin(kTamanos), std::end(kTamanos)})) b->Arg(n);
}

BENCHMARK(BM_Facturacion_Capa)->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(TamanosFacturacion);
BENCHMARK(BM_Facturacion_SQLite)->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(TamanosFacturacion);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    gCajaRecibos = 1;
    gEstadoRecibos = QStringLiteral("Pendiente");
    CompararFiguras();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    for (int n : kTamanos) {
        const std::string tamano = "/" + std::to_string(n) + "/";
        const std::string que = std::to_string(n) + " albaranes de " + std::to_string(n / kAlbaranesCliente) + " clientes / crudo";
        informe.Razon(que, "BM_Facturacion_Capa" + tamano, "BM_Facturacion_SQLite" + tamano, 3.0);
        informe.RazonCPU(que + ", tiempo de CPU", "BM_Facturacion_Capa" + tamano, "BM_Facturacion_SQLite" + tamano);
    }
    CerrarBaseDatosCompartida();
    benchmark::Shutdown();
    return informe.Salida();
}
