// A purchase delivery note of 1,000 lines in a company of 50,000 notes, shown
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
constexpr int kLineas = 1000;
constexpr int kArticulos = 20;
constexpr int kGrande = 2600001;
const QString kTipo = QStringLiteral("Albaranes de Compra");

VentanaMinima* gVentana = nullptr;

void BM_Mostrar_Ciclo(benchmark::State& s) { MostrarCiclo(s, gVentana->ciclo, kGrande); }

void BM_Guardar_Ciclo(benchmark::State& s) { GuardarCiclo(s, *gVentana, kGrande, 19, QStringLiteral("Transportes Ruiz")); }

void BM_Mostrar_SQLite(benchmark::State& s) { MostrarCrudo(s, kTipo, kGrande); }

// Per line, as the posting does: the article's stock and average read, its
// stock moved, then its average (and on the way in its prices) written.
void BM_Guardar_SQLite(benchmark::State& s) {
    Crudo c;
    sqlite3_stmt* cab = c.Preparar("UPDATE \"Cabecera Albaranes de Compra\" SET \"Transportista\" = 'Transportes Ruiz' WHERE \"Numero\" = ?");
    sqlite3_stmt* viejas = c.Preparar(
        "SELECT \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\" FROM \"Lineas Albaranes de Compra\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_stmt* leer = c.Preparar("SELECT \"Stock\", \"Precio Medio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = ? AND \"No Actualizar Stock\" = 0");
    sqlite3_stmt* stock = c.Preparar("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + ? WHERE \"Referencia\" = ?");
    sqlite3_stmt* medio = c.Preparar("UPDATE \"Articulos\" SET \"Precio Medio Compra\" = ? WHERE \"Referencia\" = ?");
    sqlite3_stmt* precios = c.Preparar("UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = ?1, \"PVP 1\" = ?1 * 1.5 WHERE \"Referencia\" = ?2");
    sqlite3_stmt* borrar = c.Preparar("DELETE FROM \"Lineas Albaranes de Compra\" WHERE \"Numero\" = ?");
    sqlite3_stmt* nueva = c.Preparar(
        "INSERT INTO \"Lineas Albaranes de Compra\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", \"Unidades\", "
        "\"NumeroAncho\", \"Ancho\", \"MultiploAncho\", \"NumeroLargo\", \"Largo\", \"MultiploLargo\", \"Alto\", \"Cantidad\", "
        "\"Precio\", \"Descuento\", \"IVA\", \"RE\", \"Obra\") VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, 21, 0, 0)");
    const auto paso = [](sqlite3_stmt* st) {
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    };
    const auto mover = [&](const std::string& articulo, double cantidad, double neto, bool entra) {
        sqlite3_bind_text(leer, 1, articulo.c_str(), -1, SQLITE_TRANSIENT);
        double s0 = 0, a0 = 0;
        if (sqlite3_step(leer) == SQLITE_ROW) {
            s0 = sqlite3_column_double(leer, 0);
            a0 = sqlite3_column_double(leer, 1);
        }
        sqlite3_reset(leer);
        const double s1 = s0 + (entra ? cantidad : -cantidad);
        sqlite3_bind_double(stock, 1, entra ? cantidad : -cantidad);
        sqlite3_bind_text(stock, 2, articulo.c_str(), -1, SQLITE_TRANSIENT);
        paso(stock);
        const double a1 = s1 == 0 ? 0 : entra ? (s0 * a0 + neto * cantidad) / s1 : (s0 * a0 - neto * cantidad) / s1;
        sqlite3_bind_double(medio, 1, a1);
        sqlite3_bind_text(medio, 2, articulo.c_str(), -1, SQLITE_TRANSIENT);
        paso(medio);
        if (!entra) return;
        sqlite3_bind_double(precios, 1, neto);
        sqlite3_bind_text(precios, 2, articulo.c_str(), -1, SQLITE_TRANSIENT);
        paso(precios);
    };
    struct Linea {
        std::string articulo;
        double cantidad, precio, descuento;
    };
    for (auto _ : s) {
        sqlite3_exec(c.h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(cab, 1, kGrande);
        paso(cab);
        std::vector<Linea> lineas;
        sqlite3_bind_int(viejas, 1, kGrande);
        while (sqlite3_step(viejas) == SQLITE_ROW)
            lineas.push_back({reinterpret_cast<const char*>(sqlite3_column_text(viejas, 0)), sqlite3_column_double(viejas, 1),
                              sqlite3_column_double(viejas, 2), sqlite3_column_double(viejas, 3)});
        sqlite3_reset(viejas);
        for (auto it = lineas.rbegin(); it != lineas.rend(); ++it)
            mover(it->articulo, it->cantidad, it->precio - it->precio * it->descuento / 100, false);
        sqlite3_bind_int(borrar, 1, kGrande);
        paso(borrar);
        int numero = 0;
        for (const Linea& l : lineas) {
            sqlite3_bind_int(nueva, 1, kGrande);
            sqlite3_bind_int(nueva, 2, ++numero);
            sqlite3_bind_text(nueva, 3, l.articulo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(nueva, 4, "Tablero de pino", -1, SQLITE_STATIC);
            sqlite3_bind_double(nueva, 5, l.cantidad);
            sqlite3_bind_double(nueva, 6, l.precio);
            sqlite3_bind_double(nueva, 7, l.descuento);
            paso(nueva);
            mover(l.articulo, l.cantidad, l.precio - l.precio * l.descuento / 100, true);
        }
        sqlite3_exec(c.h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* st : {cab, viejas, leer, stock, medio, precios, borrar, nueva}) sqlite3_finalize(st);
}

BENCHMARK(BM_Mostrar_Ciclo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Mostrar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_Ciclo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

void Llenar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute(QStringLiteral("INSERT INTO Articulos (Referencia, Descripcion, Stock, \"Precio Medio Compra\", \"No Actualizar Stock\", "
                                  "\"Beneficio PVP 1\") VALUES (?, 'Tablero de pino', 1000000, 10, 0, 50)"),
                   {db::Valor(QStringLiteral("P%1").arg(a))});
    const QString cabecera = QStringLiteral("INSERT INTO [Cabecera Albaranes de Compra] (Numero, Fecha, Moneda, Proveedor, [Tipo Portes]) "
                                            "VALUES (?, '2026-01-15', 2, 1, 'D')");
    const QString linea = QStringLiteral("INSERT INTO [Lineas Albaranes de Compra] (Numero, Linea, Articulo, Descripcion, Cantidad, Precio, "
                                         "Descuento, IVA, RE, Obra) VALUES (?, ?, ?, 'Tablero de pino', ?, 12.5, 5, 21, 0, 0)");
    LlenarDocumentos(cabecera, linea, kDocumentos, kGrande, kLineas, kArticulos);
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
    return 0;
}
