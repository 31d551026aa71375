// An invoice made from 200 delivery notes of five lines each, shown by the
// invoice window (its reference lines expanded, its totals and receipts),
// against a raw SQLite pass that reads the same rows, in the same run.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench/bench_FacVentas.

#include "CicloMinimo.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// With lines of quantity 1 to 5 at 12.5, a note adds up to 15 units and 187.50 before its
// discount.
constexpr int kAlbaranes = 200;
constexpr int kLineas = 5;
constexpr int kFactura = 2600001;

// Set by main once the window is loaded and cleared before the window is destroyed; the benchmark
// function reads it without a null check, so it must not run outside that span.
frmFacVentas* gVentana = nullptr;

void BM_Mostrar_Ventana(benchmark::State& s) {
    for (auto _ : s) {
        gVentana->Ciclo()->MostrarNumero(kFactura);
        // Each note gives its reference line and five lines, 1,200 rows for 200 notes, and the 100
        // notes with an early-payment discount give one row more, 1,300 in all. Changing which
        // notes get the discount in Llenar changes this sum.
        if (gVentana->Ciclo()->Lineas().Filas() != kAlbaranes * (kLineas + 1) + kAlbaranes / 2) s.SkipWithError("rows missing");
    }
}

void BM_Mostrar_SQLite(benchmark::State& s) {
    // 2500001 has to stay equal to the first number Llenar gives a note, and kAlbaranes to how
    // many follow it.
    MostrarFacturaAlbaranesCrudo(s, QStringLiteral("Facturas de Venta"), QStringLiteral("Albaranes de Venta"), kFactura, 2500001, kAlbaranes);
}

BENCHMARK(BM_Mostrar_Ventana)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Mostrar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

void Llenar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    // One article for each line number, since line l of every note refers to article P followed by
    // l.
    for (int a = 1; a <= kLineas; ++a)
        bd.Execute("INSERT INTO Articulos (Referencia, Descripcion, Stock) VALUES (?, 'Tablero de pino', 1000000)",
                   {db::Valor(QStringLiteral("P%1").arg(a))});
    // The invoice names payment form 1, so its receipts come from this row: 50 % on the invoice's
    // date and 50 % 30 days later.
    bd.Execute("INSERT INTO [Formas de Pago] (Codigo, Nombre, [Numero Pagos], [Dias Pago 1], [Porcentaje Pago 1], "
               "[Dias Pago 2], [Porcentaje Pago 2]) VALUES (1, 'Dos plazos', 2, 0, 50, 30, 50)");
    const db::SentenciaSql linea("INSERT INTO [Lineas Albaranes de Venta] (Numero, Linea, Articulo, Descripcion, Cantidad, Precio, "
                                 "Descuento, IVA, RE) VALUES (?, ?, ?, 'Tablero de pino', ?, 12.5, 5, 21, 0)");
    bd.Execute("INSERT INTO [Cabecera Facturas de Venta] (Numero, Fecha, Moneda, Cliente, [Forma de Pago], "
               "[Aplicar Comision], [Tipo Portes]) VALUES (?, '2026-01-15', 2, 1, 1, 'Total', 'D')",
               {db::Valor(kFactura)});
    // The notes go in with Facturado already at 1 and the invoice's lines are written here
    // directly, so the invoicing engine takes no part in this benchmark.
    for (int n = 1; n <= kAlbaranes; ++n) {
        const int numero = 2500000 + n;
        // Every other note with an early-payment discount.
        bd.Execute("INSERT INTO [Cabecera Albaranes de Venta] (Numero, Fecha, Moneda, Cliente, [Aplicar Comision], "
                   "[Tipo Portes], Facturado, [Descuento PP]) VALUES (?, '2026-01-10', 2, 1, 'Total', 'D', 1, ?)",
                   {db::Valor(numero), db::Valor(float(n % 2 == 0 ? 0 : 2))});
        for (int l = 1; l <= kLineas; ++l)
            bd.Execute(linea, {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l)), db::Valor(float(l))});
        bd.Execute("INSERT INTO [Lineas Facturas de Venta] (Numero, Linea, Articulo) VALUES (?, ?, ?)",
                   {db::Valor(kFactura), db::Valor(n), db::Valor(QStringLiteral("ALBARA%1").arg(numero))});
    }
    t.Confirmar();
}

}  // namespace

// Order matters here: Qt needs the application object before a window exists, and the company must
// be filled before the window loads and shows the invoice.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmpresaVacia empresa;
    Llenar();
    frmFacVentas ventana;
    ventana.NombreDocumento = QStringLiteral("Facturas de Venta");
    ventana.Form_Load();
    gVentana = &ventana;
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    // The library appends the iteration count to the reported name, as in
    // BM_Mostrar_Ventana/iterations:10, so the names given here are the leading part of it.
    informe.Razon("Mostrar / SQLite crudo", "BM_Mostrar_Ventana", "BM_Mostrar_SQLite", 3.0);
    gVentana = nullptr;
    benchmark::Shutdown();
    return informe.Salida();
}
