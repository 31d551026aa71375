// A delivery note of 1,000 lines in a company of 50,000 delivery notes, shown
// and saved by the document record cycle, against raw SQLite passes that read
// or write the same rows (header, lines and the articles' stock), in the same run.

#include "Comun.h"
#include "documents/design/CicloDocumento.h"
#include "documents/sales_document/frmDocVentas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kDocumentos = 50000;
constexpr int kLineas = 1000;
constexpr int kArticulos = 20;
constexpr int kGrande = 2600001;
const QString kTipo = QStringLiteral("Albaranes de Venta");

// The window as the cycle needs it to show and save: boxes that keep their texts.
class VistaMinima : public VistaDocumento {
public:
    CicloDocumento* ciclo = nullptr;
    std::map<int, QString> cajas;
    std::map<int, int> entradas;
    QString Texto(int i) const override { return cajas.count(i) ? cajas.at(i) : QString(); }
    void PonerTexto(int i, const QString& t) override {
        cajas[i] = t;
        ciclo->CampoCambiado();
    }
    bool Marcado(int) const override { return false; }
    void Marcar(int, bool) override {}
    QStringList Entradas(int i) const override {
        return i == docventas::kAplicar ? QStringList{QStringLiteral("Total"), QStringLiteral("Base Imponible")}
                                        : QStringList{QStringLiteral("Debidos"), QStringLiteral("Pagados")};
    }
    int Entrada(int i) const override { return entradas.count(i) ? entradas.at(i) : 0; }
    void ElegirEntrada(int i, int e) override { entradas[i] = e; }
    void PonerNombre(int, const QString&) override {}
    void HabilitarCampo(int, bool) override {}
    void LimitarCampo(int, int) override {}
    void HabilitarTodo(bool) override {}
    void HabilitarBotones(int, bool) override {}
    void Enfocar(int) override {}
    void MostrarPrimeraPestana() override {}
    void LimpiarOtros() override {}
    void MostrarTotales(const FigurasPantalla*) override {}
    void MostrarMoneda(int) override {}
    QString Etiqueta(int) const override { return QString(); }
    QString Titulo() const override { return kTipo; }
    bool ElegirRegistro(const QString&, const QString&, const QString&, QString&, QString&) override { return false; }
    QString PedirSerieNumero(const QString&, const QString&, const QString&, const QString&) override { return QString(); }
    void Imprimir(const QString&, std::int32_t, const QString&, const QString&) override {}
    void Cerrar() override {}
};

struct Ventana {
    VistaMinima vista;
    CicloDocumento ciclo{vista, DatosDocVentas(kTipo)};
    Ventana() {
        vista.ciclo = &ciclo;
        ciclo.Cargar();
    }
};

Ventana* gVentana = nullptr;

void BM_Mostrar_Ciclo(benchmark::State& s) {
    for (auto _ : s) {
        gVentana->ciclo.MostrarNumero(kGrande);
        benchmark::DoNotOptimize(gVentana->ciclo.Figuras().total);
    }
}

void BM_Guardar_Ciclo(benchmark::State& s) {
    gVentana->ciclo.MostrarNumero(kGrande);
    for (auto _ : s) {
        gVentana->vista.cajas[14] = QStringLiteral("Soria");
        gVentana->ciclo.CampoCambiado();
        gVentana->ciclo.guarda_registro();
        if (gVentana->ciclo.modificado()) s.SkipWithError("the save failed");
    }
}

struct Crudo {
    sqlite3* h = nullptr;
    Crudo() {
        sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READWRITE, nullptr);
        db::RegistrarTextoEspanol(h);
    }
    ~Crudo() { sqlite3_close(h); }
    sqlite3_stmt* Preparar(const char* sql) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    }
};

void BM_Mostrar_SQLite(benchmark::State& s) {
    Crudo c;
    sqlite3_stmt* cab = c.Preparar("SELECT * FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?");
    sqlite3_stmt* lin = c.Preparar("SELECT * FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    for (auto _ : s) {
        double suma = 0;
        for (sqlite3_stmt* st : {cab, lin}) {
            sqlite3_bind_int(st, 1, kGrande);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i) suma += sqlite3_column_bytes(st, i);
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(suma);
    }
    sqlite3_finalize(cab);
    sqlite3_finalize(lin);
}

void BM_Guardar_SQLite(benchmark::State& s) {
    Crudo c;
    sqlite3_stmt* cab = c.Preparar("UPDATE \"Cabecera Albaranes de Venta\" SET \"Poblacion\" = 'Soria' WHERE \"Numero\" = ?");
    sqlite3_stmt* viejas = c.Preparar("SELECT \"Articulo\", \"Cantidad\" FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_stmt* stock = c.Preparar("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + ? WHERE \"Referencia\" = ?");
    sqlite3_stmt* borrar = c.Preparar("DELETE FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?");
    sqlite3_stmt* nueva = c.Preparar(
        "INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", \"Unidades\", "
        "\"NumeroAncho\", \"Ancho\", \"MultiploAncho\", \"NumeroLargo\", \"Largo\", \"MultiploLargo\", \"Alto\", \"Cantidad\", "
        "\"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, 5, 21, 0)");
    for (auto _ : s) {
        sqlite3_exec(c.h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(cab, 1, kGrande);
        sqlite3_step(cab);
        sqlite3_reset(cab);
        std::vector<std::pair<std::string, double>> lineas;
        sqlite3_bind_int(viejas, 1, kGrande);
        while (sqlite3_step(viejas) == SQLITE_ROW)
            lineas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(viejas, 0)), sqlite3_column_double(viejas, 1));
        sqlite3_reset(viejas);
        const auto mover = [&](const std::string& articulo, double cantidad) {
            sqlite3_bind_double(stock, 1, cantidad);
            sqlite3_bind_text(stock, 2, articulo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stock);
            sqlite3_reset(stock);
        };
        for (const auto& [a, q] : lineas) mover(a, q);
        sqlite3_bind_int(borrar, 1, kGrande);
        sqlite3_step(borrar);
        sqlite3_reset(borrar);
        int linea = 0;
        for (const auto& [a, q] : lineas) {
            sqlite3_bind_int(nueva, 1, kGrande);
            sqlite3_bind_int(nueva, 2, ++linea);
            sqlite3_bind_text(nueva, 3, a.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(nueva, 4, "Tablero de pino", -1, SQLITE_STATIC);
            sqlite3_bind_double(nueva, 5, q);
            sqlite3_bind_double(nueva, 6, 12.5);
            sqlite3_step(nueva);
            sqlite3_reset(nueva);
            mover(a, -q);
        }
        sqlite3_exec(c.h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* st : {cab, viejas, stock, borrar, nueva}) sqlite3_finalize(st);
}

BENCHMARK(BM_Mostrar_Ciclo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Mostrar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_Ciclo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Guardar_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);

void Llenar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    for (int a = 1; a <= kArticulos; ++a)
        bd.Execute(QStringLiteral("INSERT INTO Articulos (Referencia, Descripcion, Stock) VALUES (?, 'Tablero de pino', 1000000)"),
                   {db::Valor(QStringLiteral("P%1").arg(a))});
    const QString cabecera = QStringLiteral("INSERT INTO [Cabecera Albaranes de Venta] (Numero, Fecha, Moneda, Cliente, [Aplicar Comision], "
                                            "[Tipo Portes]) VALUES (?, '2026-01-15', 2, 1, 'Total', 'D')");
    const QString linea = QStringLiteral("INSERT INTO [Lineas Albaranes de Venta] (Numero, Linea, Articulo, Descripcion, Cantidad, Precio, "
                                         "Descuento, IVA, RE) VALUES (?, ?, ?, 'Tablero de pino', ?, 12.5, 5, 21, 0)");
    for (int n = 1; n <= kDocumentos; ++n) {
        const int numero = 2500000 + n;
        bd.Execute(cabecera, {db::Valor(numero)});
        for (int l = 1; l <= 2; ++l)
            bd.Execute(linea, {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l)), db::Valor(float(l))});
    }
    bd.Execute(cabecera, {db::Valor(kGrande)});
    for (int l = 1; l <= kLineas; ++l)
        bd.Execute(linea, {db::Valor(kGrande), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l % kArticulos + 1)), db::Valor(float(l % 7 + 1))});
    t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmpresaVacia empresa;
    Llenar();
    Ventana ventana;
    gVentana = &ventana;
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    for (const char* que : {"Mostrar", "Guardar"}) {
        const double ciclo = informe.Tiempo(std::string("BM_") + que + "_Ciclo");
        const double crudo = informe.Tiempo(std::string("BM_") + que + "_SQLite");
        if (crudo > 0) std::printf("\n%s / SQLite crudo: %.2f (objetivo: <= 3,0)", que, ciclo / crudo);
    }
    std::printf("\n");
    gVentana = nullptr;
    benchmark::Shutdown();
    return 0;
}
