// Converting orders to a supplier into purchase invoices (the conversion that
// writes the most: lines, stock with components, purchase and sale prices,
// three payments, the mark), one document of 1,000 lines and then 1,000
// documents of five lines, against the same reads, inserts and updates done
// through raw SQLite in one transaction per document, in the same run.

#include "Comun.h"
#include "core/modVariablesPublicas.h"
#include "documents/modConversion.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

// Loads articles, a payment form, a supplier and orders, then times their conversion into purchase
// invoices by the program's own function and by hand-written SQLite statements. Both ways convert
// the same orders and add to the same invoice, payment and article tables. The raw way therefore
// asks for the highest number each time instead of keeping a counter. The orders must be committed
// and the global settings assigned before the first conversion, and those settings have to agree
// with the literals in the raw statements.
constexpr int kArticulos = 1000;
constexpr int kLineasGrande = 1000;
constexpr int kPequenos = 1000;
constexpr int kLineasPequeno = 5;
// The small orders take 200001 to 201000, so the two ranges do not meet.
constexpr std::int32_t kGrande = 100001;          // the large order
constexpr std::int32_t kPrimerPequeno = 200001;   // the small ones follow it

const QString kPedido = QStringLiteral("Pedidos a Proveedores");
const QString kFactura = QStringLiteral("Facturas de Compra");

// Wraps after kArticulos: 0 gives A0001, 999 gives A1000 and 1000 gives A0001 again, so any
// non-negative number names an existing article.
std::string Referencia(int i) {
    char r[16];
    std::snprintf(r, sizeof r, "A%04d", i % kArticulos + 1);
    return r;
}

void Preparar() {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionEspacio t;
    // Every tenth article composite of the two after it.
    for (int i = 0; i < kArticulos; ++i) {
        const QString ref = QString::fromStdString(Referencia(i));
        bd.Execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Stock\", \"Compuesto\", \"No Actualizar Stock\", "
                   "\"Beneficio PVP 1\", \"Beneficio PVP 2\") VALUES (?, 100, ?, 0, 25, 40)",
                   {db::Valor(ref), db::Valor(i % 10 == 0)});
        // For i = 0, A0001 is made of half an A0002 and half an A0003. The last composite is i =
        // 990, so i + k stays below kArticulos and does not wrap.
        if (i % 10 == 0)
            for (int k = 1; k <= 2; ++k)
                bd.Execute("INSERT INTO \"Articulos Compuestos\" (\"Articulo\", \"Linea\", \"Referencia\", \"Cantidad\") "
                           "VALUES (?, ?, ?, 0.5)",
                           {db::Valor(ref), db::Valor(k), db::Valor(QString::fromStdString(Referencia(i + k)))});
    }
    // Three payments at 30, 60 and 90 days, whose percentages add up to 100.
    bd.Execute("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Numero Pagos\", \"Nombre\", \"Dias Pago 1\", "
               "\"Porcentaje Pago 1\", \"Dias Pago 2\", \"Porcentaje Pago 2\", \"Dias Pago 3\", \"Porcentaje Pago 3\") "
               "VALUES (1, 3, 'Tres', 30, 33.33, 60, 33.33, 90, 33.34)");
    // The bank needs a text here, because Convertir builds a std::string from that column and a
    // NULL would give it a null pointer.
    bd.Execute("INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\", \"Banco\") VALUES (1, 'Aserradero', 'Banco')");
    // Writes one order, header first. Its payment form and supplier are both 1, the rows inserted
    // just above.
    auto pedido = [&](std::int32_t numero, int lineas) {
        bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Fecha\", \"Moneda\", \"Proveedor\", \"Forma de Pago\") "
                                    "VALUES (?, '2024-03-01', 2, 1, 1)",
                                    {db::Identificador::De(QStringLiteral("Cabecera ") + kPedido)}),
                   {db::Valor(numero)});
        for (int l = 1; l <= lineas; ++l)
            bd.Execute(db::SentenciaSql("INSERT INTO %1 (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Cantidad\", \"Precio\", "
                                        "\"Descuento\", \"IVA\", \"RE\", \"Obra\") VALUES (?, ?, ?, 'Tabla', ?, ?, 5, 21, 0, 3)",
                                        {db::Identificador::De(QStringLiteral("Lineas ") + kPedido)}),
                       {db::Valor(numero), db::Valor(l), db::Valor(QString::fromStdString(Referencia(numero + l))),
                        db::Valor(float(l % 7 + 1)), db::Valor(float(10 + l % 13 + 0.25))});
    };
    pedido(kGrande, kLineasGrande);
    for (int n = 0; n < kPequenos; ++n) pedido(kPrimerPequeno + n, kLineasPequeno);
    t.Confirmar();
}

void BM_Grande_Capa(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(GenerarDocumento(kPedido, kGrande, kFactura, 0, QDate(2024, 3, 10)).numero);
}

// One iteration converts all the small orders, so the time reported is for the batch and not for a
// document.
void BM_Pequenos_Capa(benchmark::State& s) {
    for (auto _ : s)
        for (int n = 0; n < kPequenos; ++n)
            benchmark::DoNotOptimize(GenerarDocumento(kPedido, kPrimerPequeno + n, kFactura, 0, QDate(2024, 3, 10)).numero);
}

// The same work, statement by statement on a connection of its own.
class Cruda {
public:
    // Opens the connection and prepares every statement once; Convertir only binds, steps and
    // resets them. Convertir reads columns and binds parameters by position, so a change to a
    // column list here must be matched there.
    Cruda() {
        sqlite3_open_v2("01.MDB", &h_, SQLITE_OPEN_READWRITE, nullptr);
        db::RegistrarTextoEspanol(h_);
        // Convertir copies columns 1 to 9 straight into the new header, and also takes the
        // supplier from column 2 and the payment form from column 4.
        cabecera_ = Preparar("SELECT \"Numero\", \"Moneda\", \"Proveedor\", \"Observaciones\", \"Forma de Pago\", \"Transportista\", "
                             "\"Tipo Portes\", \"Descuento PP\", \"Gastos\", \"Portes\" FROM \"Cabecera Pedidos a Proveedores\" "
                             "WHERE \"Numero\" = ?");
        // These 18 columns are in the order of the new line's parameters 2 to 19. The article is
        // column 1, the quantity 12 and the price 13.
        lineas_ = Preparar("SELECT \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", \"Unidades\", \"NumeroAncho\", \"Ancho\", "
                           "\"MultiploAncho\", \"NumeroLargo\", \"Largo\", \"MultiploLargo\", \"Alto\", \"Cantidad\", \"Precio\", "
                           "\"Descuento\", \"IVA\", \"RE\", \"Obra\" FROM \"Lineas Pedidos a Proveedores\" WHERE \"Numero\" = ? "
                           "ORDER BY \"Linea\"");
        ultima_ = Preparar("SELECT max(\"Numero\") FROM \"Cabecera Facturas de Compra\"");
        nuevaCabecera_ = Preparar("INSERT INTO \"Cabecera Facturas de Compra\" (\"Numero\", \"Fecha\", \"Moneda\", \"Proveedor\", "
                                  "\"Observaciones\", \"Forma de Pago\", \"Transportista\", \"Tipo Portes\", \"Descuento PP\", "
                                  "\"Gastos\", \"Portes\", \"Facturado\", \"Documento\") VALUES (?, '2024-03-10', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '')");
        nuevaLinea_ = Preparar("INSERT INTO \"Lineas Facturas de Compra\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", "
                               "\"Unidades\", \"NumeroAncho\", \"Ancho\", \"MultiploAncho\", \"NumeroLargo\", \"Largo\", \"MultiploLargo\", "
                               "\"Alto\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\", \"Obra\") "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Updates the stock and tells whether the article is composite in a single statement. An
        // article excluded from stock updates matches no row, returns nothing, and so leaves its
        // components alone too.
        stock_ = Preparar("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + ? WHERE \"Referencia\" = ? AND \"No Actualizar Stock\" = 0 "
                          "RETURNING \"Compuesto\"");
        composicion_ = Preparar("SELECT \"Referencia\", \"Cantidad\" FROM \"Articulos Compuestos\" WHERE \"Articulo\" = ? ORDER BY \"Linea\"");
        componente_ = Preparar("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + ? WHERE \"Referencia\" = ?");
        // The numbered parameter lets one bound price serve the last purchase price and all nine
        // sale prices. With a price of 20, margins of 25 and 40 give 25 and 28; a NULL margin
        // counts as 0 and leaves 20.
        std::string precios = "UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = ?1";
        for (int n = 1; n <= 9; ++n)
            precios += ", \"PVP " + std::to_string(n) + "\" = ?1 + ?1 * coalesce(\"Beneficio PVP " + std::to_string(n) + "\", 0) / 100.0";
        precios_ = Preparar((precios + " WHERE \"Referencia\" = ?2").c_str());
        // Dividing by 100.0 forces real arithmetic, as an integer 5 / 100 would be 0 in SQLite.
        // Two units at 11.25 with 5 % discount and 21 % IVA come to 25.86375.
        total_ = Preparar("SELECT sum(\"Cantidad\" * \"Precio\" * (1 - \"Descuento\" / 100.0) * (1 + \"IVA\" / 100.0)) "
                          "FROM \"Lineas Facturas de Compra\" WHERE \"Numero\" = ?");
        forma_ = Preparar("SELECT * FROM \"Formas de Pago\" WHERE \"Codigo\" = ?");
        proveedor_ = Preparar("SELECT \"Dia Pago 1\", \"Dia Pago 2\", \"Banco\", \"Domicilio Banco\", \"Codigo Postal Banco\", "
                              "\"Poblacion Banco\", \"Provincia Banco\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"IBAN\" "
                              "FROM \"Proveedores\" WHERE \"Codigo\" = ?");
        ultimoPago_ = Preparar("SELECT max(\"Numero Pago\") FROM \"Pagos a Proveedores\"");
        pago_ = Preparar("INSERT INTO \"Pagos a Proveedores\" (\"Numero Pago\", \"Factura\", \"Orden\", \"Proveedor\", \"Caja\", "
                         "\"Lugar Libramiento\", \"Fecha Libramiento\", \"Descripcion\", \"Clausulas\", \"Estado\", \"Vencimiento\", "
                         "\"Banco\", \"Importe\", \"Moneda\") VALUES (?, ?, ?, 1, 1, '', '2024-03-10', 'Pago', ' ', 'Pendiente', "
                         "'2024-04-10', ?, ?, 2)");
        marca_ = Preparar("UPDATE \"Cabecera Pedidos a Proveedores\" SET \"Documento\" = ?, \"Facturado\" = 1 WHERE \"Numero\" = ?");
    }
    ~Cruda() {
        // SQLite refuses to close a connection that still has statements, so any statement added
        // to the class must join this list.
        for (sqlite3_stmt* st : {cabecera_, lineas_, ultima_, nuevaCabecera_, nuevaLinea_, stock_, composicion_, componente_, precios_,
                                 total_, forma_, proveedor_, ultimoPago_, pago_, marca_})
            sqlite3_finalize(st);
        sqlite3_close(h_);
    }

    // Converts one order in a single transaction: header, lines with their stock and prices, three
    // payments, and the mark on the order. The order and its supplier must exist, because the rows
    // read are used without checking that they were found.
    void Convertir(std::int32_t origen) {
        sqlite3_exec(h_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(cabecera_, 1, origen);
        sqlite3_step(cabecera_);
        sqlite3_step(ultima_);
        // On an empty table max returns one row holding NULL, which reads as 0, so the first
        // invoice is number 1.
        const int numero = sqlite3_column_int(ultima_, 0) + 1;
        sqlite3_reset(ultima_);
        sqlite3_bind_int(nuevaCabecera_, 1, numero);
        // Column i goes to parameter i + 1, since parameter 1 is the new number: the currency,
        // column 1, lands in parameter 2. The order's header must stay on its row until the values
        // below are read too, hence its later reset.
        for (int i = 1; i < 10; ++i) sqlite3_bind_value(nuevaCabecera_, i + 1, sqlite3_column_value(cabecera_, i));
        Paso(nuevaCabecera_);
        const int forma = sqlite3_column_int(cabecera_, 4);
        const int proveedor = sqlite3_column_int(cabecera_, 2);
        sqlite3_reset(cabecera_);
        sqlite3_bind_int(lineas_, 1, origen);
        // This cursor stays open while the body writes, which does not disturb it because the
        // writes go to other tables.
        while (sqlite3_step(lineas_) == SQLITE_ROW) {
            sqlite3_bind_int(nuevaLinea_, 1, numero);
            for (int i = 0; i < 18; ++i) sqlite3_bind_value(nuevaLinea_, i + 2, sqlite3_column_value(lineas_, i));
            const double cantidad = sqlite3_column_double(lineas_, 12);
            sqlite3_bind_double(stock_, 1, cantidad);
            sqlite3_bind_value(stock_, 2, sqlite3_column_value(lineas_, 1));
            // One step is enough: SQLite makes all the changes of an UPDATE with RETURNING before
            // it hands back the first row.
            const bool compuesto = sqlite3_step(stock_) == SQLITE_ROW && sqlite3_column_int(stock_, 0) != 0;
            sqlite3_reset(stock_);
            if (compuesto) {
                sqlite3_bind_value(composicion_, 1, sqlite3_column_value(lineas_, 1));
                while (sqlite3_step(composicion_) == SQLITE_ROW) {
                    // A line of 4 units with 0.5 of a component per unit moves that component's
                    // stock by 2.
                    sqlite3_bind_double(componente_, 1, cantidad * sqlite3_column_double(composicion_, 1));
                    sqlite3_bind_value(componente_, 2, sqlite3_column_value(composicion_, 0));
                    Paso(componente_);
                }
                sqlite3_reset(composicion_);
            }
            sqlite3_bind_double(precios_, 1, sqlite3_column_double(lineas_, 13));
            sqlite3_bind_value(precios_, 2, sqlite3_column_value(lineas_, 1));
            Paso(precios_);
            Paso(nuevaLinea_);
        }
        sqlite3_reset(lineas_);
        // The total is summed from the stored lines, so it can only be asked for once the loop has
        // inserted them all.
        sqlite3_bind_int(total_, 1, numero);
        sqlite3_step(total_);
        const double total = sqlite3_column_double(total_, 0);
        sqlite3_reset(total_);
        sqlite3_bind_int(forma_, 1, forma);
        // The row is fetched for the cost of the read; its values are not used, and the loop below
        // makes three payments whatever it says.
        sqlite3_step(forma_);
        sqlite3_reset(forma_);
        sqlite3_bind_int(proveedor_, 1, proveedor);
        sqlite3_step(proveedor_);
        // Copied because the pointer SQLite returns stops being valid at the reset that follows.
        const std::string banco = reinterpret_cast<const char*>(sqlite3_column_text(proveedor_, 2));
        sqlite3_reset(proveedor_);
        sqlite3_step(ultimoPago_);
        // The first of three consecutive keys: after a highest payment of 7 they are 8, 9 and 10.
        const int clave = sqlite3_column_int(ultimoPago_, 0) + 1;
        sqlite3_reset(ultimoPago_);
        for (int i = 0; i < 3; ++i) {
            sqlite3_bind_int(pago_, 1, clave + i);
            sqlite3_bind_int(pago_, 2, numero);
            sqlite3_bind_int(pago_, 3, i + 1);
            sqlite3_bind_text(pago_, 4, banco.c_str(), -1, SQLITE_TRANSIENT);
            // Equal thirds, unrounded: a total of 300 gives three payments of 100.
            sqlite3_bind_double(pago_, 5, total / 3);
            Paso(pago_);
        }
        const std::string marca = "En Facturas de Compra nº " + std::to_string(numero);
        sqlite3_bind_text(marca_, 1, marca.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(marca_, 2, origen);
        Paso(marca_);
        // Every SELECT has been reset by this point; one left on a row would keep its read
        // transaction open after the commit.
        sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    // Inside the class this hides the free function of the same name that loads the data.
    sqlite3_stmt* Preparar(const char* sql) { return PrepararCrudo(h_, sql); }
    static void Paso(sqlite3_stmt* st) { PasoCrudo(st); }

    sqlite3* h_ = nullptr;
    // These hold no value until the constructor assigns them, and the destructor finalizes each
    // one.
    sqlite3_stmt *cabecera_, *lineas_, *ultima_, *nuevaCabecera_, *nuevaLinea_, *stock_, *composicion_, *componente_, *precios_,
        *total_, *forma_, *proveedor_, *ultimoPago_, *pago_, *marca_;
};

// Each pass takes the number after the last invoice, as the conversion does,
// into tables that every pass before it has grown.
void BM_Grande_SQLite(benchmark::State& s) {
    // Built outside the loop, so opening the connection and preparing the statements are not
    // timed. The same order is converted on each pass, adding another invoice every time.
    Cruda c;
    for (auto _ : s) c.Convertir(kGrande);
}

void BM_Pequenos_SQLite(benchmark::State& s) {
    Cruda c;
    for (auto _ : s)
        for (int n = 0; n < kPequenos; ++n) c.Convertir(kPrimerPequeno + n);
}

// Both halves of a pair run the same number of iterations, so each adds as many invoices as the
// other.
BENCHMARK(BM_Grande_Capa)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Grande_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Pequenos_Capa)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Pequenos_SQLite)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EmpresaVacia empresa;
    // Set before any conversion to match the raw side, which updates the sale prices and writes
    // cash box 1 and 'Pendiente' as literals.
    gActualizarPVP = true;
    gCajaPagos = 1;
    gEstadoRecibos = QStringLiteral("Pendiente");
    Preparar();
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    std::printf("\n");
    informe.Razon("Documento de " + std::to_string(kLineasGrande) + " líneas / crudo", "BM_Grande_Capa", "BM_Grande_SQLite", 3.0);
    informe.Razon(std::to_string(kPequenos) + " documentos de " + std::to_string(kLineasPequeno) + " líneas / crudo", "BM_Pequenos_Capa",
                  "BM_Pequenos_SQLite", 3.0);
    // Closes the shared database while the application object and the company are still alive.
    CerrarBaseDatosCompartida();
    benchmark::Shutdown();
    return informe.Salida();
}
