// Purchase invoices: one made of 200 delivery notes of five lines each, shown
// by the purchase invoice window (its reference lines expanded, its totals
// and payments), and one of 1,000 lines saved by the record cycle with its
// posting, each against a raw SQLite pass over the same rows, in the same run.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench/bench_FacCompras.

#include "CicloMinimo.h"
#include "core/modVariablesPublicas.h"
#include "documents/purchase_invoice/frmFacCompras.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kAlbaranes = 200;
constexpr int kLineas = 5;
constexpr int kRegistrada = 2600001;  // made of the notes
constexpr int kGrande = 2600002;      // 1,000 lines of its own
constexpr int kLineasGrande = 1000;
constexpr int kArticulos = 20;
const QString kTipo = QStringLiteral("Facturas de Compra");

// Google Benchmark hands a function nothing but its State, so the window and the save cycle reach
// the benchmarks through these two pointers. Both objects are locals of main, which sets the
// pointers before the run and clears them after it.
frmFacCompras* gVentana = nullptr;
VentanaMinima* gCiclo = nullptr;

void BM_Mostrar_Ventana(benchmark::State& s) {
    for (auto _ : s) {
        gVentana->Ciclo()->MostrarNumero(kRegistrada);
        // 1,300 rows are expected: a reference line and five lines for each of the 200 notes, 200
        // * 6 = 1,200, plus one row for each of the 100 notes with an early-payment discount. Any
        // other count marks the run as an error instead of reporting its time.
        if (gVentana->Ciclo()->Lineas().Filas() != kAlbaranes * (kLineas + 1) + kAlbaranes / 2) s.SkipWithError("rows missing");
    }
}

void BM_Mostrar_SQLite(benchmark::State& s) {
    MostrarFacturaAlbaranesCrudo(s, kTipo, QStringLiteral("Albaranes de Compra"), kRegistrada, 2500001, kAlbaranes);
}

// Both ways of saving get kGrande, so they work on the same 1,000 lines and leave the invoice of
// the display pair alone.
void BM_Guardar_Ciclo(benchmark::State& s) { GuardarCiclo(s, *gCiclo, kGrande, 19, QStringLiteral("Transportes Ruiz")); }

void BM_Guardar_SQLite(benchmark::State& s) { GuardarCompraCrudo(s, kTipo, kGrande); }

// The iteration count is fixed, so the library does not choose a different one for the slow and
// the fast side of a pair.
BENCHMARK(BM_Mostrar_Ventana)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Mostrar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_Ciclo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

void Llenar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    LlenarArticulosCompra(kArticulos);
    bd.Execute("INSERT INTO [Formas de Pago] (Codigo, Nombre, [Numero Pagos], [Dias Pago 1], [Porcentaje Pago 1], "
               "[Dias Pago 2], [Porcentaje Pago 2]) VALUES (1, 'Dos plazos', 2, 0, 50, 30, 50)");
    // Both invoices share this header and differ in the number alone. Their payment form is code
    // 1, the row inserted just above: half at 0 days and half at 30.
    const db::SentenciaSql cabecera("INSERT INTO [Cabecera Facturas de Compra] (Numero, Fecha, Moneda, Proveedor, [Forma de Pago], "
                                    "[Tipo Portes]) VALUES (?, '2026-01-15', 2, 1, 1, 'D')");
    bd.Execute(cabecera, {db::Valor(kRegistrada)});
    const db::SentenciaSql linea("INSERT INTO [Lineas Albaranes de Compra] (Numero, Linea, Articulo, Descripcion, Cantidad, Precio, "
                                 "Descuento, IVA, RE, Obra) VALUES (?, ?, ?, 'Tablero de pino', ?, 12.5, 5, 21, 0, 0)");
    for (int n = 1; n <= kAlbaranes; ++n) {
        const int numero = 2500000 + n;
        // Every other note with an early-payment discount.
        bd.Execute("INSERT INTO [Cabecera Albaranes de Compra] (Numero, Fecha, Moneda, Proveedor, [Tipo Portes], Facturado, "
                   "[Descuento PP]) VALUES (?, '2026-01-10', 2, 1, 'D', 1, ?)",
                   {db::Valor(numero), db::Valor(float(n % 2 == 0 ? 0 : 2))});
        for (int l = 1; l <= kLineas; ++l)
            bd.Execute(linea, {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l)), db::Valor(float(l))});
        // The line that ties a note to the invoice holds nothing but a reference such as
        // ALBARA2500001; description, quantity and price stay in the note's own lines.
        bd.Execute("INSERT INTO [Lineas Facturas de Compra] (Numero, Linea, Articulo) VALUES (?, ?, ?)",
                   {db::Valor(kRegistrada), db::Valor(n), db::Valor(QStringLiteral("ALBARA%1").arg(numero))});
    }
    bd.Execute(cabecera, {db::Valor(kGrande)});
    const db::SentenciaSql propia("INSERT INTO [Lineas Facturas de Compra] (Numero, Linea, Articulo, Descripcion, Cantidad, Precio, "
                                  "Descuento, IVA, RE, Obra) VALUES (?, ?, ?, 'Tablero de pino', ?, 12.5, 5, 21, 0, 0)");
    for (int l = 1; l <= kLineasGrande; ++l)
        bd.Execute(propia, {db::Valor(kGrande), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l % kArticulos + 1)),
                            db::Valor(float(l % 7 + 1))});
    t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmpresaVacia empresa;
    Llenar();
    gActualizarPVP = true;
    frmFacCompras ventana;
    // The document type is set before Form_Load, so the load already finds it.
    ventana.NombreDocumento = kTipo;
    ventana.Form_Load();
    gVentana = &ventana;
    VentanaMinima ciclo(kTipo, DatosFacCompras(kTipo));
    gCiclo = &ciclo;
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Mostrar / SQLite crudo", "BM_Mostrar_Ventana", "BM_Mostrar_SQLite", 3.0);
    informe.Razon("Guardar / SQLite crudo", "BM_Guardar_Ciclo", "BM_Guardar_SQLite", 3.0);
    gVentana = nullptr;
    gCiclo = nullptr;
    benchmark::Shutdown();
    return informe.Salida();
}
