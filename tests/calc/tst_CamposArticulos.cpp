// The calculated fields of articles and families on a small company whose
// figures are worked out by hand here. Euros are the main currency with two
// decimals and two quantity decimals; 166,386 pesetas to the euro.

#include "calc/modCamposCalculados.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QTimer>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Documento;
using pruebas::Registro;

namespace {

const QString kArticulos = QStringLiteral("Articulos");
const QString kFamilias = QStringLiteral("Familias");

QDate Dia(int mes, int dia) { return QDate(2026, mes, dia); }

void Articulo(const char* referencia, int familia, double stock, double ultimoPrecio) {
    Registro(kArticulos, {{QStringLiteral("Referencia"), QString::fromUtf8(referencia)},
                          {QStringLiteral("Familia"), familia},
                          {QStringLiteral("Stock"), stock},
                          {QStringLiteral("Ultimo Precio Compra"), float(ultimoPrecio)}});
}

void Doc(const char* tipo, int numero, const QDate& fecha, int moneda, const std::vector<pruebas::LineaPrueba>& lineas) {
    Documento(QString::fromUtf8(tipo), numero,
              {{QStringLiteral("Fecha"), fecha}, {QStringLiteral("Moneda"), std::int16_t(moneda)}}, lineas);
}

// Families 1 (PINO, ROBLE, NADA) and 2 (BISAGRA, O'NEILL); family 3 has no
// article; HUERFANO and "500" name family 9, which has no row. FANTASMA
// appears on lines but is no article. Line amounts: quantity x price x (1 - discount).
//
// Sales (invoices, then delivery notes):
//  FV 100  05-03 €   PINO 10 x 2 -10 % = 18; ROBLE 1 x 50; FANTASMA 3 x 9; HUERFANO 1 x 1,005
//  FV 101  02-03 pts PINO 2 x 1.000 pts = 2.000 pts = 12,020242 €
//  FV 102  10-03 €   made from note 200: only the line ALBARA200
//  FV 103  05-03 €   PINO 1 x 2,20; PINO 1 x 2,40 (same day as 100, higher number)
//  FV 104  08-03 €   O'NEILL 2,004 x 1; "500" 1 x 4
//  AV 200  05-03 €   PINO 4 x 2,50 = 10
//  AV 201  06-03 €   ROBLE 2 x 45 = 90
//  AV 202  no header BISAGRA 10 x 0,30 = 3
//  AV 203  09-03 €   O'NEILL 3,004 x 1
// Purchases:
//  FC 300  01-02 €   PINO 20 x 1,50 -20 % = 24; ROBLE 4 x 30 = 120
//  FC 301  15-02 €   PINO 10 x 1,60 = 16
//  FC 302  25-02 €   ROBLE 2 x 28 -25 % = 42 (net price 21)
//  FC 303  10-01 €   BISAGRA 100 x 0,25 = 25
//  AC 400  15-02 €   PINO 5 x 1,80 = 9 (same day as FC 301)
//  AC 401  20-02 pts ROBLE 1 x 4.991,58 pts = 30 €
//  AC 402  12-01 €   BISAGRA 50 x 0,20 -50 % = 5 (net price 0,10)
// Notes:
//  NV 500  20-03 €   PINO 3 x 5 = 15; ROBLE 1 x 60 -100 % = 0
//  NV 501  21-03 pts PINO 1 x 1.000 pts = 6,010120 €
//  NC 600  01-03 €   PINO 2 x 1,25 = 2,50; PINO -1 x 1,25 = -1,25
// A budget, an order and a proforma of PINO, all later than everything, never count.
void Fixture() {
    Registro(kFamilias, {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Maderas")}});
    Registro(kFamilias, {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Herrajes")}});
    Registro(kFamilias, {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Vacía")}});
    Articulo("PINO", 1, 12, 3.456);
    Articulo("ROBLE", 1, 5, 10);
    Articulo("NADA", 1, 4, 2);
    Articulo("BISAGRA", 2, 100, 0.5);
    Articulo("O'NEILL", 2, 2, 7);
    Articulo("HUERFANO", 9, 1, 1);
    Articulo("500", 9, 0, 0);

    Doc("Facturas de Venta", 100, Dia(3, 5), 2,
        {{"PINO", 10, 2, 10}, {"ROBLE", 1, 50}, {"FANTASMA", 3, 9}, {"HUERFANO", 1, 1.005}});
    Doc("Facturas de Venta", 101, Dia(3, 2), 1, {{"PINO", 2, 1000}});
    Doc("Facturas de Venta", 102, Dia(3, 10), 2, {{"ALBARA200"}});
    Doc("Facturas de Venta", 103, Dia(3, 5), 2, {{"PINO", 1, 2.2}, {"PINO", 1, 2.4}});
    Doc("Facturas de Venta", 104, Dia(3, 8), 2, {{"O'NEILL", 2.004, 1}, {"500", 1, 4}});
    Doc("Albaranes de Venta", 200, Dia(3, 5), 2, {{"PINO", 4, 2.5}});
    Doc("Albaranes de Venta", 201, Dia(3, 6), 2, {{"ROBLE", 2, 45}});
    Registro(QStringLiteral("Lineas Albaranes de Venta"), {{QStringLiteral("Numero"), 202},
                                                           {QStringLiteral("Linea"), 1},
                                                           {QStringLiteral("Articulo"), QStringLiteral("BISAGRA")},
                                                           {QStringLiteral("Cantidad"), 10.0f},
                                                           {QStringLiteral("Precio"), 0.3f},
                                                           {QStringLiteral("Descuento"), 0.0f}});
    Doc("Albaranes de Venta", 203, Dia(3, 9), 2, {{"O'NEILL", 3.004, 1}});

    Doc("Facturas de Compra", 300, Dia(2, 1), 2, {{"PINO", 20, 1.5, 20}, {"ROBLE", 4, 30}});
    Doc("Facturas de Compra", 301, Dia(2, 15), 2, {{"PINO", 10, 1.6}});
    Doc("Facturas de Compra", 302, Dia(2, 25), 2, {{"ROBLE", 2, 28, 25}});
    Doc("Facturas de Compra", 303, Dia(1, 10), 2, {{"BISAGRA", 100, 0.25}});
    Doc("Albaranes de Compra", 400, Dia(2, 15), 2, {{"PINO", 5, 1.8}});
    Doc("Albaranes de Compra", 401, Dia(2, 20), 1, {{"ROBLE", 1, 4991.58}});
    Doc("Albaranes de Compra", 402, Dia(1, 12), 2, {{"BISAGRA", 50, 0.2, 50}});

    Doc("Notas de Venta", 500, Dia(3, 20), 2, {{"PINO", 3, 5}, {"ROBLE", 1, 60, 100}});
    Doc("Notas de Venta", 501, Dia(3, 21), 1, {{"PINO", 1, 1000}});
    Doc("Notas de Compra", 600, Dia(3, 1), 2, {{"PINO", 2, 1.25}, {"PINO", -1, 1.25}});

    Doc("Presupuestos de Venta", 700, Dia(4, 1), 2, {{"PINO", 100, 9}});
    Doc("Pedidos de Clientes", 701, Dia(4, 1), 2, {{"PINO", 100, 9}});
    Doc("Facturas ProForma", 702, Dia(4, 1), 2, {{"PINO", 100, 9}});
    Doc("Pedidos a Proveedores", 703, Dia(4, 1), 2, {{"PINO", 100, 9}});
}

QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("articulos"), Fixture); }
// The same rows as a file an older version wrote: every Single widened from
// its float (1,005 held as 1,00499999523).
QString PlantillaAntigua() { return pruebas::PlantillaComoAntes(QStringLiteral("articulos"), Fixture); }
const QString kAntigua = QStringLiteral("02.MDB");

void Borrar(const char* tipo, int numero) {
    for (const char* parte : {"Lineas ", "Cabecera "})
        BaseDatosCompartida().Execute(
            db::SentenciaSql("DELETE FROM %1 WHERE \"Numero\" = ?", {db::Identificador::De(QString::fromUtf8(parte) + QString::fromUtf8(tipo))}),
            {Valor(numero)});
}

}  // namespace

// The figures read from the company: it is opened once and never written.
class PruebaCamposArticulos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(Plantilla(), {{PlantillaAntigua(), kAntigua}}); }
    void init() { pruebas::MonedaEnEuros(); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void articulos_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        // PINO sold: invoices 10 + 1 + 1 + 2 = 14, note 4 → 18;
        // 18 + 2,20 + 2,40 + 12,020242 + 10 = 44,620242.
        QTest::newRow("PINO vendido") << "PINO" << "Stock Vendido" << "18,00";
        QTest::newRow("PINO importe vendido, pesetas convertidas") << "PINO" << "Importe Total Ventas" << "44,62";
        QTest::newRow("PINO comprado") << "PINO" << "Stock Comprado" << "35,00";    // 20 + 10 + 5
        QTest::newRow("PINO importe comprado") << "PINO" << "Importe Total Compras" << "49,00";  // 24 + 16 + 9
        QTest::newRow("PINO notas de venta") << "PINO" << "Stock Notas Venta" << "4,00";
        QTest::newRow("PINO importe notas de venta") << "PINO" << "Importe Notas Venta" << "21,01";  // 15 + 6,010120
        // A negative quantity lowers both figures: 2 - 1 and 2,50 - 1,25.
        QTest::newRow("PINO notas de compra") << "PINO" << "Stock Notas Compra" << "1,00";
        QTest::newRow("PINO importe notas de compra") << "PINO" << "Importe Notas Compra" << "1,25";
        // 44,62 - 49,00 + 21,01 - 1,25
        QTest::newRow("PINO beneficio") << "PINO" << "Beneficio Actual" << "15,38";
        // Invoices 100 and 103 and note 200 all on the 5th: the invoice stands,
        // and of the two invoices the higher number, of its lines the last.
        QTest::newRow("PINO última venta") << "PINO" << "Fecha Ultima Venta" << "05-03-2026";
        QTest::newRow("PINO último precio de venta") << "PINO" << "Ultimo Precio Venta" << "2,40";
        QTest::newRow("PINO última compra") << "PINO" << "Fecha Ultima Compra" << "15-02-2026";
        QTest::newRow("PINO último precio de compra: la factura del mismo día") << "PINO" << "Ultimo Precio Compra" << "1,60";
        // 3,456 shown as 3,46, times 12.
        QTest::newRow("PINO valor último") << "PINO" << "Valor Ultimo" << "41,52";
        QTest::newRow("PINO coste promedio") << "PINO" << "Coste Promedio" << "1,40";   // 49 / 35
        QTest::newRow("PINO valor promedio") << "PINO" << "Valor Promedio" << "16,80";  // 12 x 1,40
        QTest::newRow("minúsculas: el mismo artículo") << "pino" << "Stock Vendido" << "18,00";

        // ROBLE: a delivery note on the 6th is strictly later than the invoice of the 5th.
        QTest::newRow("ROBLE vendido") << "ROBLE" << "Stock Vendido" << "3,00";
        QTest::newRow("ROBLE importe vendido") << "ROBLE" << "Importe Total Ventas" << "140,00";  // 50 + 90
        QTest::newRow("ROBLE última venta: el albarán posterior") << "ROBLE" << "Fecha Ultima Venta" << "06-03-2026";
        QTest::newRow("ROBLE precio del albarán posterior") << "ROBLE" << "Ultimo Precio Venta" << "45,00";
        QTest::newRow("ROBLE comprado") << "ROBLE" << "Stock Comprado" << "7,00";  // 4 + 2 + 1
        QTest::newRow("ROBLE importe comprado") << "ROBLE" << "Importe Total Compras" << "192,00";  // 120 + 42 + 30
        QTest::newRow("ROBLE precio neto de la última compra") << "ROBLE" << "Ultimo Precio Compra" << "21,00";
        QTest::newRow("ROBLE última compra") << "ROBLE" << "Fecha Ultima Compra" << "25-02-2026";
        // Discount 100: the quantity counts, the amount does not.
        QTest::newRow("ROBLE nota con descuento total") << "ROBLE" << "Stock Notas Venta" << "1,00";
        QTest::newRow("ROBLE importe nota con descuento total") << "ROBLE" << "Importe Notas Venta" << "0,00";
        QTest::newRow("ROBLE beneficio negativo") << "ROBLE" << "Beneficio Actual" << "-52,00";  // 140 - 192
        // 192 / 7 = 27,428571 → 27,43; 5 x 27,43.
        QTest::newRow("ROBLE coste promedio") << "ROBLE" << "Coste Promedio" << "27,43";
        QTest::newRow("ROBLE valor promedio") << "ROBLE" << "Valor Promedio" << "137,15";

        // BISAGRA sold only on a line whose header is missing: it counts, with no date.
        QTest::newRow("sin cabecera: cuenta") << "BISAGRA" << "Stock Vendido" << "10,00";
        QTest::newRow("sin cabecera: importe") << "BISAGRA" << "Importe Total Ventas" << "3,00";
        QTest::newRow("sin cabecera: sin fecha") << "BISAGRA" << "Fecha Ultima Venta" << "";
        QTest::newRow("sin cabecera: sin precio") << "BISAGRA" << "Ultimo Precio Venta" << "";
        // The delivery note of the 12th is later than the invoice of the 10th: 0,20 - 50 %.
        QTest::newRow("BISAGRA precio neto del albarán") << "BISAGRA" << "Ultimo Precio Compra" << "0,10";
        QTest::newRow("BISAGRA última compra") << "BISAGRA" << "Fecha Ultima Compra" << "12-01-2026";
        QTest::newRow("BISAGRA coste promedio") << "BISAGRA" << "Coste Promedio" << "0,20";  // 30 / 150
        QTest::newRow("BISAGRA valor promedio") << "BISAGRA" << "Valor Promedio" << "20,00";  // 100 x 0,20
        QTest::newRow("BISAGRA valor último") << "BISAGRA" << "Valor Ultimo" << "50,00";     // 100 x 0,50

        // A reference with an apostrophe; each source's quantity rounded first:
        // 2,004 → 2,00 and 3,004 → 3,00, while the amounts add unrounded: 5,008.
        QTest::newRow("apóstrofo: vendido") << "O'NEILL" << "Stock Vendido" << "5,00";
        QTest::newRow("apóstrofo: importe") << "O'NEILL" << "Importe Total Ventas" << "5,01";
        QTest::newRow("apóstrofo: última venta") << "O'NEILL" << "Fecha Ultima Venta" << "09-03-2026";
        QTest::newRow("apóstrofo: valor último") << "O'NEILL" << "Valor Ultimo" << "14,00";

        // Never bought.
        QTest::newRow("nunca comprado: cantidad") << "NADA" << "Stock Comprado" << "0,00";
        QTest::newRow("nunca comprado: coste promedio") << "NADA" << "Coste Promedio" << "0,00";
        QTest::newRow("nunca comprado: valor promedio") << "NADA" << "Valor Promedio" << "0,00";
        QTest::newRow("nunca comprado: fecha") << "NADA" << "Fecha Ultima Compra" << "";
        QTest::newRow("nunca comprado: precio de compra") << "NADA" << "Ultimo Precio Compra" << "";
        QTest::newRow("nunca vendido: fecha") << "NADA" << "Fecha Ultima Venta" << "";
        QTest::newRow("nunca vendido: beneficio") << "NADA" << "Beneficio Actual" << "0,00";
        QTest::newRow("nunca comprado: valor último") << "NADA" << "Valor Ultimo" << "8,00";  // 4 x 2

        // On lines but not in the article file.
        QTest::newRow("no es artículo: cantidad") << "FANTASMA" << "Stock Vendido" << "0,00";
        QTest::newRow("no es artículo: importe") << "FANTASMA" << "Importe Total Ventas" << "0,00";
        QTest::newRow("no es artículo: fecha") << "FANTASMA" << "Fecha Ultima Venta" << "";
        QTest::newRow("no es artículo: precio") << "FANTASMA" << "Ultimo Precio Venta" << "";
        QTest::newRow("no es artículo: valor último") << "FANTASMA" << "Valor Ultimo" << "0,00";
        QTest::newRow("no es artículo: valor promedio") << "FANTASMA" << "Valor Promedio" << "0,00";

        // The price 1,005 is held as the Single 1,00499999523 and read as its
        // decimal 1,005: the price and the line amount (1 x 1,005) both round up.
        QTest::newRow("precio de un campo Single") << "HUERFANO" << "Ultimo Precio Venta" << "1,01";
        QTest::newRow("importe de la misma línea") << "HUERFANO" << "Importe Total Ventas" << "1,01";
        QTest::newRow("campo desconocido") << "PINO" << "Stock" << "";
        QTest::newRow("mayúsculas distintas en el campo") << "PINO" << "stock vendido" << "";
    }
    void articulos() {
        QFETCH(QString, referencia);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QCOMPARE(ValorCampoCalculado(kArticulos, referencia, campo), valor);
    }

    // The whole table again on a file an older version wrote, every Single
    // widened from its float (1,005 held as 1,00499999523): the same figures.
    void articulosFicheroAntiguo_data() { articulos_data(); }
    void articulosFicheroAntiguo() {
        const pruebas::OtraEmpresaCompartida antigua(kAntigua);
        articulos();
    }

    // A reference that is a number, passed as a number or as text.
    void referenciaNumerica_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("vendido") << "Stock Vendido" << "1,00";
        QTest::newRow("importe") << "Importe Total Ventas" << "4,00";
        QTest::newRow("fecha") << "Fecha Ultima Venta" << "08-03-2026";
    }
    void referenciaNumerica() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QCOMPARE(ValorCampoCalculado(kArticulos, Valor(500), campo), valor);
        QCOMPARE(ValorCampoCalculado(kArticulos, QStringLiteral("500"), campo), valor);
    }

    void familias_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        // Family 1 is PINO, ROBLE and NADA. Invoices 14 + 1, notes 4 + 2.
        QTest::newRow("1 vendido") << 1 << "Stock Vendido" << "21,00";
        // Invoices 18 + 2,20 + 2,40 + 50 + 12,020242; notes 10 + 90.
        QTest::newRow("1 importe vendido") << 1 << "Importe Vendido" << "184,62";
        QTest::newRow("1 comprado") << 1 << "Stock Comprado" << "42,00";      // 30 + 6, then 5 + 1
        QTest::newRow("1 importe comprado") << 1 << "Importe Comprado" << "241,00";  // 49 + 192
        QTest::newRow("1 notas de venta") << 1 << "Stock Notas Venta" << "5,00";
        QTest::newRow("1 importe notas de venta") << 1 << "Importe Notas Venta" << "21,01";
        QTest::newRow("1 notas de compra") << 1 << "Stock Notas Compra" << "1,00";
        QTest::newRow("1 importe notas de compra") << 1 << "Importe Notas Compra" << "1,25";
        // 184,62 + 21,01 - 241,00 - 1,25
        QTest::newRow("1 saldo") << 1 << "Saldo Actual" << "-36,62";
        // Latest invoice of the family on the 5th, a delivery note on the 6th;
        // the invoice of the 10th holds only a note heading.
        QTest::newRow("1 última venta") << 1 << "Fecha Ultima Venta" << "06-03-2026";
        QTest::newRow("1 última compra") << 1 << "Fecha Ultima Compra" << "25-02-2026";

        // Family 2: invoices 2,004 → 2,00; notes 10 + 3,004 = 13,004 → 13,00.
        QTest::newRow("2 vendido, cada fuente redondeada") << 2 << "Stock Vendido" << "15,00";
        QTest::newRow("2 importe vendido") << 2 << "Importe Vendido" << "8,01";  // 2,004 + 3 + 3,004
        QTest::newRow("2 comprado") << 2 << "Stock Comprado" << "150,00";
        QTest::newRow("2 importe comprado") << 2 << "Importe Comprado" << "30,00";
        QTest::newRow("2 sin notas") << 2 << "Stock Notas Venta" << "0,00";
        QTest::newRow("2 saldo") << 2 << "Saldo Actual" << "-21,99";  // 8,01 - 30,00
        // The headerless note line has no date: the note of the 9th is the latest.
        QTest::newRow("2 última venta") << 2 << "Fecha Ultima Venta" << "09-03-2026";
        QTest::newRow("2 última compra: el albarán posterior") << 2 << "Fecha Ultima Compra" << "12-01-2026";

        QTest::newRow("sin artículos: cantidad") << 3 << "Stock Vendido" << "0,00";
        QTest::newRow("sin artículos: importe") << 3 << "Importe Comprado" << "0,00";
        QTest::newRow("sin artículos: saldo") << 3 << "Saldo Actual" << "0,00";
        QTest::newRow("sin artículos: fecha") << 3 << "Fecha Ultima Venta" << "";
        // HUERFANO and "500" name family 9, which has no row: nothing counts.
        QTest::newRow("familia inexistente: importe") << 9 << "Importe Vendido" << "0,00";
        QTest::newRow("familia inexistente: fecha") << 9 << "Fecha Ultima Venta" << "";
        QTest::newRow("campo desconocido") << 1 << "Beneficio Actual" << "";
    }
    void familias() {
        QFETCH(int, codigo);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QCOMPARE(ValorCampoCalculado(kFamilias, codigo, campo), valor);
        QCOMPARE(ValorCampoCalculado(kFamilias, QString::number(codigo), campo), valor);
    }

    // Each term is read back with its own rounding before it is combined.
    void monedas_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("euros sin decimales") << 2 << 0 << kArticulos << "PINO" << "Importe Total Ventas" << "45";
        QTest::newRow("importe cero sin decimales") << 2 << 0 << kArticulos << "NADA" << "Importe Total Ventas" << "0";
        // 45 - 49 + 21 - 1
        QTest::newRow("beneficio de términos redondeados") << 2 << 0 << kArticulos << "PINO" << "Beneficio Actual" << "16";
        QTest::newRow("valor último sin decimales") << 2 << 0 << kArticulos << "PINO" << "Valor Ultimo" << "36";  // 3 x 12
        // Pesetas main: (18 + 2,20 + 2,40) x 166,386 + 2.000 + 10 x 166,386 = 7.424,18.
        QTest::newRow("pesetas: euros convertidos") << 1 << 0 << kArticulos << "PINO" << "Importe Total Ventas" << "7.424";
        // (72,60 + 100) x 166,386 + 2.000 = 30.718,22 pts.
        QTest::newRow("pesetas: familia") << 1 << 0 << kFamilias << "1" << "Importe Vendido" << "30.718";
    }
    void monedas() {
        QFETCH(int, moneda);
        QFETCH(int, decimales);
        QFETCH(QString, tabla);
        QFETCH(QString, clave);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        gMonedaPrincipal = moneda;
        (moneda == 1 ? gDecimalesPesetas : gDecimalesEuros) = static_cast<std::uint8_t>(decimales);
        QCOMPARE(ValorCampoCalculado(tabla, clave, campo), valor);
    }

    // The many-records form gives exactly the per-record figures.
    void muchos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo");
        for (const QString& c : CamposCalculados(kArticulos)) QTest::newRow(qPrintable(kArticulos + ": " + c)) << kArticulos << c;
        QTest::newRow("Articulos: Ultimo Precio Compra") << kArticulos << "Ultimo Precio Compra";
        for (const QString& c : CamposCalculados(kFamilias)) QTest::newRow(qPrintable(kFamilias + ": " + c)) << kFamilias << c;
        QTest::newRow("desconocido") << kArticulos << "Nada";
    }
    void muchos() {
        QFETCH(QString, tabla);
        QFETCH(QString, campo);
        const std::vector<Valor> claves =
            tabla == kArticulos
                ? std::vector<Valor>{Valor("PINO"), Valor("ROBLE"), Valor("BISAGRA"), Valor("O'NEILL"), Valor("NADA"),
                                     Valor("HUERFANO"), Valor("FANTASMA"), Valor("pino"), Valor(500), Valor("500")}
                : std::vector<Valor>{Valor(1), Valor(2), Valor(3), Valor(9), Valor("1"), Valor(99)};
        const std::vector<QString> v = ValoresCampoCalculado(tabla, claves, campo);
        QCOMPARE(v.size(), claves.size());
        for (std::size_t i = 0; i < claves.size(); ++i) QCOMPARE(v[i], ValorCampoCalculado(tabla, claves[i], campo));
    }

    void vocabulario() {
        QCOMPARE(CamposCalculados(kArticulos),
                 (QStringList{"Beneficio Actual", "Stock Vendido", "Importe Total Ventas", "Stock Comprado",
                              "Importe Total Compras", "Stock Notas Venta", "Importe Notas Venta", "Stock Notas Compra",
                              "Importe Notas Compra", "Fecha Ultima Venta", "Ultimo Precio Venta", "Fecha Ultima Compra",
                              "Valor Ultimo", "Coste Promedio", "Valor Promedio"}));
        // Answered for the purchase windows, but the listing offers the stored field.
        QVERIFY(EsCampoCalculado(kArticulos, QStringLiteral("Ultimo Precio Compra")));
        QCOMPARE(CamposCalculados(kFamilias),
                 (QStringList{"Saldo Actual", "Stock Vendido", "Importe Vendido", "Stock Comprado", "Importe Comprado",
                              "Stock Notas Venta", "Importe Notas Venta", "Stock Notas Compra", "Importe Notas Compra",
                              "Fecha Ultima Venta", "Fecha Ultima Compra"}));
    }

    // The average cost lets pending events run once.
    void costePromedioAtiendeEventos() {
        bool atendido = false;
        QTimer::singleShot(0, this, [&] { atendido = true; });
        QCOMPARE(ValorCampoCalculado(kArticulos, QStringLiteral("PINO"), QStringLiteral("Coste Promedio")), QStringLiteral("1,40"));
        QVERIFY(atendido);
    }
};

// The figures after a change to the company's rows: a fresh copy for each case.
class PruebaCambiosArticulos : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::EmpresaEnEuros({}, Plantilla()); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // 2,5 x 1,01 = 2,525 -> 2,53 in the line sums of the article and of its
    // family, one key or many, whether the file holds the decimal or the
    // widened float 1,00999999 (2,5 x 1,00999999 = 2,52499998 -> 2,52).
    void medioCentimo_data() { pruebas::FilasFicheroAntiguo(); }
    void medioCentimo() {
        QFETCH(bool, antiguo);
        Registro(kFamilias, {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Nombre"), QStringLiteral("Barnices")}});
        Articulo("BARNIZ", 4, 0, 0);
        Doc("Facturas de Venta", 105, Dia(3, 11), 2, {{"BARNIZ", 2.5, 1.01}});
        if (antiguo) pruebas::SimplesComoAntes(BaseDatosCompartida());
        QCOMPARE(ValorCampoCalculado(kArticulos, QStringLiteral("BARNIZ"), QStringLiteral("Importe Total Ventas")), QStringLiteral("2,53"));
        QCOMPARE(ValoresCampoCalculado(kArticulos, {Valor("BARNIZ")}, QStringLiteral("Importe Total Ventas")),
                 std::vector<QString>{QStringLiteral("2,53")});
        QCOMPARE(ValorCampoCalculado(kArticulos, QStringLiteral("BARNIZ"), QStringLiteral("Ultimo Precio Venta")), QStringLiteral("1,01"));
        QCOMPARE(ValorCampoCalculado(kFamilias, 4, QStringLiteral("Importe Vendido")), QStringLiteral("2,53"));
        QCOMPARE(ValoresCampoCalculado(kFamilias, {Valor(4)}, QStringLiteral("Importe Vendido")),
                 std::vector<QString>{QStringLiteral("2,53")});
        QCOMPARE(ValorCampoCalculado(kFamilias, 4, QStringLiteral("Stock Vendido")), QStringLiteral("2,50"));
    }

    // The family is read at the request: ROBLE moved to family 3 takes its lines along.
    void articuloCambiaDeFamilia() {
        BaseDatosCompartida().Execute("UPDATE \"Articulos\" SET \"Familia\" = 3 WHERE \"Referencia\" = 'ROBLE'");
        QCOMPARE(ValorCampoCalculado(kFamilias, 3, QStringLiteral("Importe Vendido")), QStringLiteral("140,00"));
        QCOMPARE(ValorCampoCalculado(kFamilias, 3, QStringLiteral("Fecha Ultima Venta")), QStringLiteral("06-03-2026"));
        // Family 1 keeps PINO: 44,620242.
        QCOMPARE(ValorCampoCalculado(kFamilias, 1, QStringLiteral("Importe Vendido")), QStringLiteral("44,62"));
        QCOMPARE(ValorCampoCalculado(kFamilias, 1, QStringLiteral("Fecha Ultima Venta")), QStringLiteral("05-03-2026"));
    }

    // What the purchase windows put back into an article after deleting
    // purchases: the latest net price left, in the main currency.
    void ultimoPrecioCompraTrasBorrar_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QList<int>>("facturas");
        QTest::addColumn<QList<int>>("albaranes");
        QTest::addColumn<QString>("valor");
        QTest::newRow("nada borrado") << "PINO" << QList<int>{} << QList<int>{} << "1,60";
        // Left: invoice 300 of 01-02 and note 400 of 15-02, strictly later.
        QTest::newRow("borrada la factura del día 15") << "PINO" << QList<int>{301} << QList<int>{} << "1,80";
        // Left: invoice 300, 1,50 - 20 %.
        QTest::newRow("borrados factura y albarán del 15") << "PINO" << QList<int>{301} << QList<int>{400} << "1,20";
        // No purchase left (the purchase note and the order to a supplier are
        // none): no answer, so the stored price is kept.
        QTest::newRow("sin compras") << "PINO" << QList<int>{300, 301} << QList<int>{400} << "";
        // Left: note 401 of 20-02 in pesetas, 4.991,58 pts: 30 euros.
        QTest::newRow("la última en pesetas") << "ROBLE" << QList<int>{302} << QList<int>{} << "30,00";
    }
    void ultimoPrecioCompraTrasBorrar() {
        QFETCH(QString, referencia);
        QFETCH(QList<int>, facturas);
        QFETCH(QList<int>, albaranes);
        QFETCH(QString, valor);
        for (int n : facturas) Borrar("Facturas de Compra", n);
        for (int n : albaranes) Borrar("Albaranes de Compra", n);
        QCOMPARE(ValorCampoCalculado(kArticulos, referencia, QStringLiteral("Ultimo Precio Compra")), valor);
    }
};

REGISTRAR_PRUEBA(PruebaCamposArticulos)
REGISTRAR_PRUEBA(PruebaCambiosArticulos)

}  // namespace PRUEBA_UNICA

#include "tst_CamposArticulos.moc"
