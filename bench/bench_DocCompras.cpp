// A purchase delivery note of 1,000 lines (and of 250 and 2,000, to see how
// the time grows) in a company of 50,000 notes, shown
// and saved by the document record cycle with its posting (the stored lines'
// stock and average put back, the new lines' stock, average, last purchase
// price and sale prices posted), against raw SQLite passes that read or
// write the same rows in one transaction, in the same run.

#include "CicloMinimo.h"
#include "core/modVariablesPublicas.h"
#include "documents/purchase_document/frmDocCompras.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kDocumentos = 50000;
constexpr int kArticulos = 20;
constexpr int kGrande = 2600001;
const QString kTipo = QStringLiteral("Albaranes de Compra");

VentanaMinima* gVentana = nullptr;

void BM_Mostrar_Ciclo(benchmark::State& s) { MostrarCiclo(s, gVentana->ciclo, DocumentoDe(kGrande, s.range(0))); }

void BM_Guardar_Ciclo(benchmark::State& s) { GuardarCiclo(s, *gVentana, DocumentoDe(kGrande, s.range(0)), 19, QStringLiteral("Transportes Ruiz")); }

void BM_Mostrar_SQLite(benchmark::State& s) { MostrarCrudo(s, kTipo, DocumentoDe(kGrande, s.range(0))); }

void BM_Guardar_SQLite(benchmark::State& s) { GuardarCompraCrudo(s, kTipo, DocumentoDe(kGrande, s.range(0))); }

BENCHMARK(BM_Mostrar_Ciclo)->Apply(Tamanos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Mostrar_SQLite)->Apply(Tamanos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_Ciclo)->Apply(Tamanos)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_SQLite)->Apply(Tamanos)->Unit(benchmark::kMillisecond)->Iterations(10);

void Llenar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    LlenarArticulosCompra(kArticulos);
    const db::SentenciaSql cabecera("INSERT INTO [Cabecera Albaranes de Compra] (Numero, Fecha, Moneda, Proveedor, [Tipo Portes]) "
                                    "VALUES (?, '2026-01-15', 2, 1, 'D')");
    const db::SentenciaSql linea("INSERT INTO [Lineas Albaranes de Compra] (Numero, Linea, Articulo, Descripcion, Cantidad, Precio, "
                                 "Descuento, IVA, RE, Obra) VALUES (?, ?, ?, 'Tablero de pino', ?, 12.5, 5, 21, 0, 0)");
    LlenarTamanos(cabecera, linea, kDocumentos, kGrande, kArticulos);
    t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmpresaVacia empresa;
    Llenar();
    gActualizarPVP = true;
    VentanaMinima ventana(kTipo, DatosDocCompras(kTipo));
    gVentana = &ventana;
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    Razones(informe);
    gVentana = nullptr;
    benchmark::Shutdown();
    return informe.Salida();
}
