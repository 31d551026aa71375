// The sales rules of a line and of the header without a window: an article
// priced for a client (tariff, offer, discount table, tax regime), default
// quantities, the stock check, measured quantities, the description cut, and
// what a client gives the header.

#include "core/TiposDocumento.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "core/modRegistros.h"
#include "documents/modLineasVenta.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Campos;
using pruebas::Registro;

namespace {

// 95 characters with blanks only at positions 38 and 75 (counted from 1).
QString Notas95() { return QString(37, QLatin1Char('a')) + QLatin1Char(' ') + QString(36, QLatin1Char('b')) + QLatin1Char(' ') + QString(20, QLatin1Char('c')); }

// The list comes by value, so the insert at the front changes only this copy. Filas counts on that
// when it passes the same pvp to T and then builds T3 and T2 from it.
void Articulo(const QString& referencia, Campos campos) {
    campos.insert(campos.begin(), {QStringLiteral("Referencia"), referencia});
    Registro(QStringLiteral("Articulos"), campos);
}

// The code given here is what an article's "Oferta" field refers to, so a new offer needs an
// unused code, and 99 must stay free for the article whose offer has no row.
void Oferta(int codigo, Campos campos) {
    campos.insert(campos.begin(), {QStringLiteral("Codigo"), codigo});
    Registro(QStringLiteral("Ofertas"), campos);
}

// These rows serve every case of the class, and the expected figures are worked out from them.
// Changing a row can break cases far from it, so a new rule is better given an article, offer or
// client of its own.
void Filas() {
    // The rates reach only the articles that name tax type 1, which are T, T3 and T2. The others
    // have no tax type and show what a line gets when its type is not found.
    Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
    // The company's one row of the discount table.
    BaseDatosCompartida().Execute("UPDATE [Tabla Descuentos] SET C12 = 5, C23 = 8, C20 = 3, C13 = NULL");
    // The three tariffs differ so that a price tells which column was read. The tariffs left out
    // matter too: PrecioDeTarifa is asked for PVP 3 and must give 0,00.
    const Campos pvp = {{"PVP 1", 10.0f}, {"PVP 5", 50.0f}, {"PVP 9", 90.0f}, {"Tipo Impuesto", 1}, {"Descripcion", "Tablero"},
                        {"Precio Medio Compra", 4.5f}, {"No Avisar Stock", true}};
    // T has no discount class of its own, which counts as class 0: a client of class 2 then reads
    // C20. T3 and T2 carry classes 3 and 2 for C23 and C12.
    Articulo("T", pvp);
    Campos clase3 = pvp;
    clase3.push_back({"Tabla Descuento", std::int16_t(3)});
    Articulo("T3", clase3);
    Campos clase2 = pvp;
    clase2.push_back({"Tabla Descuento", std::int16_t(2)});
    Articulo("T2", clase2);
    // Ten, three for the price of two, less 10 %.
    Oferta(1, {{"Importe", 10.0f}, {"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}, {"Descuento", 10.0f}});
    // One day is both start and end, so the cases on that day, the day before and the day after
    // show that both limits are included.
    Oferta(2, {{"Importe", 5.0f}, {"Validez", true}, {"Desde", QDate(2026, 3, 10)}, {"Hasta", QDate(2026, 3, 10)}});
    // The start has long passed on the dates tested, but there is no end date. The offer must then
    // not apply at all, rather than run on without limit.
    Oferta(3, {{"Importe", 5.0f}, {"Validez", true}, {"Desde", QDate(2026, 1, 1)}});
    Oferta(4, {{"Importe", 5.0f}, {"Dia Semana", 7}});
    Oferta(5, {{"Importe", 5.0f}, {"Dia Semana", 7}, {"Validez", true}, {"Desde", QDate(2026, 3, 10)}, {"Hasta", QDate(2026, 3, 10)}});
    // Below three units the price is 10 less 50 %, 5,00; from three it is 10 x 2 / 3 less 50 %,
    // 3,33. Both differ from the article's own 20,00, so neither can be mistaken for the tariff.
    Oferta(6, {{"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}, {"Importe", 10.0f}, {"Descuento", 50.0f}});
    // OF3 and OF1 share offer 1 and differ in the minimum sale. A new line of OF3 starts at 3
    // units and reaches the three for two; one of OF1 starts at 1 and gets only the amount and the
    // discount.
    Articulo("OF3", {{"PVP 1", 100.0f}, {"Oferta", 1}, {"Minimo Vender", 3.0f}, {"No Avisar Stock", true}});
    Articulo("OF1", {{"PVP 1", 100.0f}, {"Oferta", 1}, {"No Avisar Stock", true}});
    Articulo("FECHA", {{"PVP 1", 10.0f}, {"Oferta", 2}, {"No Avisar Stock", true}});
    Articulo("SINHASTA", {{"PVP 1", 10.0f}, {"Oferta", 3}, {"No Avisar Stock", true}});
    Articulo("DOMINGO", {{"PVP 1", 10.0f}, {"Oferta", 4}, {"No Avisar Stock", true}});
    Articulo("FECHADIA", {{"PVP 1", 10.0f}, {"Oferta", 5}, {"No Avisar Stock", true}});
    Articulo("SINOFERTA", {{"PVP 1", 10.0f}, {"Oferta", 99}, {"No Avisar Stock", true}});
    Articulo("Q025", {{"Perdidas", 0.25f}, {"No Avisar Stock", true}});
    Articulo("Q225", {{"Minimo Vender", 2.0f}, {"Perdidas", 0.25f}, {"No Avisar Stock", true}});
    Articulo("MIN", {{"Minimo Vender", 2.0f}, {"Perdidas", 0.5f}, {"No Avisar Stock", true}});
    Articulo("POR3", {{"PVP 1", 20.0f}, {"Oferta", 6}, {"No Avisar Stock", true}});
    // With the notes included they take the place of the description, so "Puerta" must not turn up
    // in the pieces. SINNOTAS has the same flag and no notes.
    Articulo("NOTAS", {{"Descripcion", "Puerta"}, {"Observaciones", Notas95()}, {"Incluir Observaciones", true}});
    Articulo("SINNOTAS", {{"Descripcion", "Puerta"}, {"Incluir Observaciones", true}});
    // STK and STK4 leave out "No Avisar Stock", as the warning needs. Their description must stay
    // "Listón", because the expected titles have that word written in.
    Articulo("STK", {{"Descripcion", "Listón"}, {"Stock", 5.0}, {"Stock Minimo", 3.0f}, {"Minimo Vender", 2.0f}});
    Articulo("STK4", {{"Descripcion", "Listón"}, {"Stock", 3.5}, {"Stock Minimo", 3.0f}});
    // Three for the price of two, without amount or discount; 25 less 10 % whatever the tariff.
    Oferta(7, {{"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}});
    Oferta(8, {{"Importe", 25.0f}, {"Descuento", 10.0f}});
    Articulo("T32", {{"PVP 1", 30.0f}, {"Oferta", 7}, {"No Avisar Stock", true}});
    Articulo("IMP25", {{"PVP 1", 10.0f}, {"PVP 5", 50.0f}, {"Oferta", 8}, {"No Avisar Stock", true}});
    Articulo("M55", {{"Minimo Vender", 5.0f}, {"Perdidas", 0.5f}, {"No Avisar Stock", true}});
    Articulo("S10", {{"Descripcion", "Listón"}, {"Stock", 10.0}, {"Stock Minimo", 5.0f}});
    // The multiple 10 rounds the width up, while the 0 leaves the length as measured: 95 becomes
    // 100 and 200 stays 200.
    Articulo("M2", {{"Tipo Articulo", "Metros Cuadrados"}, {"MultiploAncho", std::int16_t(10)}, {"MultiploLargo", std::int16_t(0)}, {"No Avisar Stock", true}});
    Articulo("ML", {{"Tipo Articulo", "Metros Lineales"}, {"No Avisar Stock", true}});
    Articulo("ML5", {{"Tipo Articulo", "Metros Lineales"}, {"Minimo Vender", 5.0f}, {"No Avisar Stock", true}});
    // The width multiple is stored on purpose: an article in cubic metres must not hand it on to
    // the line.
    Articulo("M3", {{"Tipo Articulo", "Metros Cubicos"}, {"MultiploAncho", std::int16_t(10)}, {"No Avisar Stock", true}});

    Registro(QStringLiteral("Representantes"), {{"Codigo", 3}, {"Nombre", "Ana"}, {"Comision", 4.0f}, {"Aplicar Comision", "Base Imponible"}});
    Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 2}, {"Nombre", "Contado"}});
    // Only the address and the province have shipping values here, so the other shipping fields
    // must come from the main ones. The stored tariff 0 must be read as tariff 1.
    Registro(QStringLiteral("Clientes"), {{"Codigo", 1}, {"Razon Social", "Muebles Sur"}, {"Domicilio", "Mayor 1"}, {"Domicilio Envio", "Puerto 9"},
                                          {"Codigo Postal", 28001}, {"Poblacion", "Madrid"}, {"Provincia", "Madrid"}, {"Pais", "España"},
                                          {"Provincia Envio", "Cádiz"}, {"Telefono 1", "600111222"}, {"Portes", "P"},
                                          {"Tabla Descuento", std::int16_t(2)}, {"Impuestos", "R"}, {"Tarifa", std::int16_t(0)},
                                          {"Descuento PP", 2.5f}, {"Representante", 3}, {"Forma de Pago", 2}, {"Aviso", "Paga tarde"},
                                          {"Riesgo", 100.0f}});
    // The limit is one cent under the 100 this client owes, while client 1 owes exactly its limit.
    // The post code 0 stands for none and must come out blank.
    Registro(QStringLiteral("Clientes"), {{"Codigo", 2}, {"Razon Social", "Sin Envío"}, {"Codigo Postal", 0}, {"Riesgo", 99.99f}});
    // Agent 8 has no row in "Representantes", which tells an agent that cannot be found from the
    // plain 0 of client 2.
    Registro(QStringLiteral("Clientes"), {{"Codigo", 4}, {"Razon Social", "Con Envío"}, {"Codigo Postal", 41001}, {"Codigo Postal Envio", 11001},
                                          {"Representante", 8}});
    // The terms a shown document's party gives its lines.
    Registro(QStringLiteral("Clientes"), {{"Codigo", 5}, {"Razon Social", "Uno"}, {"Tarifa", std::int16_t(4)},
                                          {"Tabla Descuento", std::int16_t(2)}, {"Impuestos", "R"}});
    Registro(QStringLiteral("Clientes"), {{"Codigo", 6}, {"Razon Social", "Dos"}, {"Tarifa", std::int16_t(0)}, {"Tabla Descuento", std::int16_t(0)}});
    // Without "Razon Social" the client counts as not found, so its tariff 4 and regime R must not
    // reach the line.
    Registro(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Tarifa", std::int16_t(4)}, {"Impuestos", "R"}});
    // The supplier shares code 5 with a client whose terms differ, so reading the wrong table
    // would show: 4|2|R instead of 1|3|E.
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 5}, {"Razon Social", "Tres"}, {"Tabla Descuento", std::int16_t(3)}, {"Impuestos", "E"}});
    // Client 1 and 2 owe 100: one invoice each of 1 x 100 without taxes.
    pruebas::Documento(tipos::Nombre(tipos::Documento::FacturasVenta), 1, {{"Cliente", 1}}, {{"T", 1, 100}});
    pruebas::Documento(tipos::Nombre(tipos::Documento::FacturasVenta), 2, {{"Cliente", 2}}, {{"T", 1, 100}});
}

CondicionesCliente Condiciones(int tarifa, int clase, const QString& impuestos) { return {tarifa, clase, impuestos}; }

}  // namespace

// Qt runs a slot once for each row of the slot with the same name plus "_data", and a slot without
// one just once. The cases read the rows of Filas and write none, so their order does not matter.
class PruebaLineasVenta : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first case, so the company and its rows are shared by the whole class.
    // The check in cleanupTestCase also covers all cases together and does not tell which one
    // wrote.
    void initTestCase() {
        pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("lineasventa"), Filas));
    }
    // Qt calls this before every slot and every data row. That is what turns the risk option off
    // again after riesgo, and cliente needs it off to find no risk warning.
    void init() {
        pruebas::MonedaEnEuros();
        gAvisarRiesgo = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    // A cut falls just after the blank, which stays at the end of its piece. In the 95 characters
    // the first piece ends at 38; the next 40 reach to 78 and hold the blank at 75, giving 37; the
    // last 20 fit whole.
    void cortarDescripcion_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("piezas");
        // An empty text gives one empty piece and not an empty list, so a line still gets a
        // description.
        QTest::newRow("vacía") << QString() << QStringList{QString()};
        QTest::newRow("40 justos") << QString(40, 'x') << QStringList{QString(40, 'x')};
        QTest::newRow("notas de 95") << Notas95()
                                     << QStringList{QString(37, 'a') + ' ', QString(36, 'b') + ' ', QString(20, 'c')};
        // No blank among the first 40: cut at 40, nothing lost.
        QTest::newRow("sin blanco") << QString(45, 'y') << QStringList{QString(40, 'y'), QString(5, 'y')};
        // The blank is the 40th character and still belongs to the first piece, which is then
        // exactly full.
        QTest::newRow("blanco en 40") << QString(39, 'z') + ' ' + "fin" << QStringList{QString(39, 'z') + ' ', "fin"};
    }
    void cortarDescripcion() {
        QFETCH(QString, texto);
        QFETCH(QStringList, piezas);
        const QStringList r = CortarDescripcion(texto);
        QCOMPARE(r, piezas);
        // Joining the pieces must give back the text character for character: a cut may neither
        // drop its blank nor add one.
        QCOMPARE(r.join(QString()), texto);
        for (const QString& p : r) QVERIFY(p.size() <= 40);
    }

    void precio_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("tarifa");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("precio");
        // The weekdays matter here: 10 March 2026 is a Tuesday and the 15th a Sunday, day 7 in the
        // offers. Moving either date would change what the weekday offers give.
        const QDate martes(2026, 3, 10), domingo(2026, 3, 15);
        // Tariffs outside 1 to 9 fall back to PVP 1, so 0 and 10 both give 10,00.
        QTest::newRow("tarifa 0") << "T" << 0 << martes << "1,00" << "10,00";
        QTest::newRow("tarifa 1") << "T" << 1 << martes << "1,00" << "10,00";
        QTest::newRow("tarifa 10") << "T" << 10 << martes << "1,00" << "10,00";
        QTest::newRow("tarifa 5") << "T" << 5 << martes << "1,00" << "50,00";
        QTest::newRow("tarifa 9") << "T" << 9 << martes << "1,00" << "90,00";
        // The quantity is not passed in: it is the article's minimum, 3. That reaches the offer:
        // 10 x 2 / 3 is 6,67, and less 10 % it is 6,00.
        QTest::newRow("10 x 2 / 3 - 10 %") << "OF3" << 1 << martes << "3,00" << "6,00";
        QTest::newRow("10 - 10 %") << "OF1" << 1 << martes << "1,00" << "9,00";
        QTest::newRow("fechada, ese día") << "FECHA" << 1 << martes << "1,00" << "5,00";
        QTest::newRow("fechada, un día después") << "FECHA" << 1 << martes.addDays(1) << "1,00" << "10,00";
        QTest::newRow("fechada, el día antes") << "FECHA" << 1 << martes.addDays(-1) << "1,00" << "10,00";
        QTest::newRow("sin hasta") << "SINHASTA" << 1 << martes << "1,00" << "10,00";
        QTest::newRow("domingo, en domingo") << "DOMINGO" << 1 << domingo << "1,00" << "5,00";
        QTest::newRow("domingo, en martes") << "DOMINGO" << 1 << martes << "1,00" << "10,00";
        QTest::newRow("cualquier día") << "OF1" << 1 << domingo << "1,00" << "9,00";
        // A dated offer ignores its weekday.
        QTest::newRow("fechada con día de semana") << "FECHADIA" << 1 << martes << "1,00" << "5,00";
        QTest::newRow("oferta inexistente") << "SINOFERTA" << 1 << martes << "1,00" << "10,00";
        // Waste alone is enough to replace the default quantity of 1: with no minimum the line
        // starts at 0 + 0,25.
        QTest::newRow("pérdidas 0,25") << "Q025" << 1 << martes << "0,25" << "0,00";
        QTest::newRow("mínimo 2 y pérdidas 0,25") << "Q225" << 1 << martes << "2,25" << "0,00";
        QTest::newRow("mínimo 5 y pérdidas 0,5") << "M55" << 1 << martes << "5,50" << "0,00";
        // The offer has no amount and no discount, so below three units it leaves the tariff's
        // 30,00 as it is.
        QTest::newRow("tres por dos, una") << "T32" << 1 << martes << "1,00" << "30,00";
        QTest::newRow("25 - 10 %, tarifa 1") << "IMP25" << 1 << martes << "1,00" << "22,50";
        // An offer's amount replaces the tariff's price: the 50,00 of PVP 5 is not used, and 25
        // less 10 % gives 22,50 again.
        QTest::newRow("25 - 10 %, tarifa 5") << "IMP25" << 5 << martes << "1,00" << "22,50";
    }
    void precio() {
        QFETCH(QString, referencia);
        QFETCH(int, tarifa);
        QFETCH(QDate, fecha);
        QFETCH(QString, cantidad);
        QFETCH(QString, precio);
        const LineaArticulo l = CargarArticulo(referencia, Condiciones(tarifa, 1, "I"), fecha);
        QVERIFY(l.existe);
        QCOMPARE(l.cantidad, cantidad);
        QCOMPARE(l.precio, precio);
    }

    // The discount column is named by the client's class and then the article's: class 2 with T3
    // reads C23, 8 %. Swapping the two would read C32 instead.
    void impuestosYDescuento_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<QString>("iva");
        QTest::addColumn<QString>("re");
        QTest::newRow("P") << "T" << 1 << "P" << "0" << "7" << "0";
        QTest::newRow("R") << "T" << 1 << "R" << "0" << "21" << "5,2";
        QTest::newRow("E") << "T" << 1 << "E" << "0" << "0" << "0";
        QTest::newRow("I") << "T" << 1 << "I" << "0" << "21" << "0";
        QTest::newRow("C23") << "T3" << 2 << "I" << "8" << "21" << "0";
        QTest::newRow("C20") << "T" << 2 << "I" << "3" << "21" << "0";
        QTest::newRow("C12") << "T2" << 1 << "I" << "5" << "21" << "0";
        // Client class 1 with article class 3 reads C13, which is NULL and must count as no
        // discount.
        QTest::newRow("campo vacío") << "T3" << 1 << "I" << "0" << "21" << "0";
        QTest::newRow("tipo inexistente") << "Q025" << 1 << "R" << "0" << "0" << "0";
    }
    void impuestosYDescuento() {
        QFETCH(QString, referencia);
        QFETCH(int, clase);
        QFETCH(QString, regimen);
        QFETCH(QString, descuento);
        QFETCH(QString, iva);
        QFETCH(QString, re);
        const LineaArticulo l = CargarArticulo(referencia, Condiciones(1, clase, regimen), QDate(2026, 3, 10));
        QCOMPARE(l.descuento, descuento);
        QCOMPARE(l.iva, iva);
        QCOMPARE(l.re, re);
    }

    void descripcionYMedidas() {
        const LineaArticulo notas = CargarArticulo("NOTAS", {}, QDate());
        QCOMPARE(notas.descripciones.size(), 3);
        QCOMPARE(notas.descripciones[0].size(), 38);
        QCOMPARE(notas.descripciones[1].size(), 37);
        QCOMPARE(notas.descripciones[2].size(), 20);
        // Included notes that are empty still replace the description: the result is one empty
        // piece, not "Puerta".
        QCOMPARE(CargarArticulo("SINNOTAS", {}, QDate()).descripciones, QStringList{QString()});
        const LineaArticulo t = CargarArticulo("T", {}, QDate());
        QCOMPARE(t.descripciones, QStringList{"Tablero"});
        QCOMPARE(t.coste, QStringLiteral("4,50"));
        QVERIFY(!t.medido && !t.conMultiplos);
        const LineaArticulo m2 = CargarArticulo("M2", {}, QDate());
        QVERIFY(m2.medido && m2.conMultiplos);
        QCOMPARE(m2.multiploAncho, QStringLiteral("10"));
        QCOMPARE(m2.multiploLargo, QStringLiteral("0"));
        const LineaArticulo m3 = CargarArticulo("M3", {}, QDate());
        QVERIFY(m3.medido && !m3.conMultiplos);
        QVERIFY(m3.multiploAncho.isEmpty());
        // A reference that is not found still returns a whole line with its figures at zero, so
        // callers must look at existe to tell it from an article without stock.
        const LineaArticulo no = CargarArticulo("NADA", {}, QDate());
        QVERIFY(!no.existe);
        QCOMPARE(no.articulo.stock, 0.0);
        // A code with quotes or an asterisk is only a bound value.
        QVERIFY(!CargarArticulo("T' OR '1'='1", {}, QDate()).existe);
        QVERIFY(!CargarArticulo("*", {}, QDate()).existe);
    }

    void avisoStock_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("cantidad");  // "" unchanged
        QTest::addColumn<bool>("aviso");
        // Stock 5, minimum 3: 5 - 2 is not below 3, 5 - 2,5 is.
        QTest::newRow("stock, 2") << "STK" << "2" << "" << false;
        QTest::newRow("stock, 2,5") << "STK" << "2,5" << "" << true;
        // Typed below the minimum sale: the minimum plus waste.
        QTest::newRow("mínimo, 1") << "MIN" << "1" << "2,50" << false;
        // From the minimum up, the quantity stays as typed and no waste is added: 3 stays 3, while
        // 1 became 2 + 0,5.
        QTest::newRow("mínimo, 3") << "MIN" << "3" << "" << false;
        QTest::newRow("mínimo 5 y pérdidas, 3") << "M55" << "3" << "5,50" << false;
        QTest::newRow("mínimo 5 y pérdidas, 6") << "M55" << "6" << "" << false;
        // Stock 10, minimum 5: 10 - 6 is below 5, 10 - 5 is not.
        QTest::newRow("stock 10, 6") << "S10" << "6" << "" << true;
        QTest::newRow("stock 10, 5") << "S10" << "5" << "" << false;
        QTest::newRow("inexistente") << "NADA" << "1" << "" << false;
        QTest::newRow("sin código") << "" << "1" << "" << false;
    }
    void avisoStock() {
        QFETCH(QString, referencia);
        QFETCH(QString, cadena);
        QFETCH(QString, cantidad);
        QFETCH(bool, aviso);
        const ComprobacionStock c = BuscarStock(referencia, cadena, {}, QDate(2026, 3, 10));
        // No value and an empty text look alike here, so the blank in the table means that the
        // quantity typed in is kept.
        QCOMPARE(c.cantidad.value_or(QString()), cantidad);
        QCOMPARE(c.tituloAvisoStock, aviso ? QStringLiteral("Artículo ") + referencia + QStringLiteral(" - Listón") : QString());
    }

    void avisoAlCargar() {
        // The default quantity 2 (the minimum) leaves 3: no warning; 3,5 - 1 warns.
        QVERIFY(CargarArticulo("STK", {}, QDate()).tituloAvisoStock.isEmpty());
        // STK4 has no minimum sale, so the default quantity is 1, and 3,5 - 1 = 2,5 is below its
        // minimum stock of 3.
        QCOMPARE(CargarArticulo("STK4", {}, QDate()).tituloAvisoStock, QStringLiteral("Artículo STK4 - Listón"));
    }

    // A changed quantity prices the line again as a new line of it: the
    // tariff's price with the whole offer (its fixed price and discount too),
    // from the quantity as written after the minimum. A price that is none of
    // the article's two (under the offer's quantity and from it) was typed
    // by hand and stays; so does one that already is the new one. The same
    // for a quantity from the measures (PrecioPorCantidad), without the minimum.
    void precioPorCantidad_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("precioLinea");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("precio");       // BuscarStock's; "" unchanged
        // The two price columns differ only for OF3. BuscarStock raises the 1 to the minimum 3 and
        // finds 6,00; PrecioPorCantidad prices the 1 itself, which is still 9,00, so nothing
        // changes.
        QTest::addColumn<QString>("porCantidad");  // PrecioPorCantidad's; "" unchanged
        QTest::newRow("3 x 2, 3") << "T32" << "30,00" << "3" << "20,00" << "20,00";
        QTest::newRow("3 x 2, vuelta a 1") << "T32" << "20,00" << "1" << "30,00" << "30,00";
        QTest::newRow("3 x 2, 6") << "T32" << "30,00" << "6" << "20,00" << "20,00";
        // Three and six are both whole groups at 20,00 each, and a price that stays the same is
        // not returned.
        QTest::newRow("3 x 2, de 3 a 6") << "T32" << "20,00" << "6" << "" << "";
        // Four at 30: one group of three paid as two and one at full price, 22,50 each.
        QTest::newRow("3 x 2, 4") << "T32" << "30,00" << "4" << "22,50" << "22,50";
        // The earlier quantity is not passed, so 22,50 has to be recognised as a price this offer
        // gives for some number of units. Taken for a typed price, it would stay on the line.
        QTest::newRow("3 x 2, de 4 a 6") << "T32" << "22,50" << "6" << "20,00" << "20,00";
        QTest::newRow("3 x 2, de 7 a 1") << "T32" << "21,43" << "1" << "30,00" << "30,00";  // 5 x 30 / 7
        // A return is priced by its size without the sign, so the units come back at the price
        // they were sold for.
        QTest::newRow("3 x 2, devolución de 4") << "T32" << "30,00" << "-4" << "22,50" << "22,50";
        QTest::newRow("3 x 2, 2") << "T32" << "30,00" << "2" << "" << "";
        QTest::newRow("a mano, 3") << "T32" << "25,00" << "3" << "" << "";
        QTest::newRow("a mano, 1") << "T32" << "25,00" << "1" << "" << "";
        // An empty price is not one of the article's, so it is left empty instead of being filled
        // in.
        QTest::newRow("sin precio, 3") << "T32" << "" << "3" << "" << "";
        // 10 less 50 %; from three, 10 x 2 / 3 less 50 %.
        QTest::newRow("importe y descuento, 3") << "POR3" << "5,00" << "3" << "3,33" << "3,33";
        QTest::newRow("importe y descuento, vuelta a 1") << "POR3" << "3,33" << "1" << "5,00" << "5,00";
        QTest::newRow("importe y descuento, 2") << "POR3" << "5,00" << "2" << "" << "";
        // Typed 1, the minimum makes it 3: the offer from three holds.
        QTest::newRow("mínimo hasta la oferta") << "OF3" << "9,00" << "1" << "6,00" << "";
        QTest::newRow("sin oferta") << "T" << "10,00" << "3" << "" << "";
        QTest::newRow("sin oferta, a mano") << "T" << "12,00" << "3" << "" << "";
        QTest::newRow("inexistente") << "NADA" << "10,00" << "3" << "" << "";
    }
    void precioPorCantidad() {
        QFETCH(QString, referencia);
        QFETCH(QString, precioLinea);
        QFETCH(QString, cantidad);
        QFETCH(QString, precio);
        QFETCH(QString, porCantidad);
        // The null date does no harm here, because the offers of these articles have neither dates
        // nor a weekday.
        QCOMPARE(BuscarStock(referencia, cantidad, {}, QDate(), precioLinea).precio.value_or(QString()), precio);
        QCOMPARE(PrecioPorCantidad(referencia, cantidad, precioLinea, {}, QDate()).value_or(QString()), porCantidad);
    }

    // The line's terms of the party a document shows, as its box gives them.
    void condicionesDeParte_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("condiciones");  // tariff|class|regime
        QTest::newRow("cliente") << "Clientes" << "5" << "4|2|R";
        // A stored tariff 0 becomes 1, but discount class 0 stays 0. A party that is not found
        // gets class 1 instead, as the rows below show.
        QTest::newRow("cliente sin tarifa ni régimen") << "Clientes" << "6" << "1|0|I";
        QTest::newRow("cliente sin nombre") << "Clientes" << "7" << "1|1|I";
        QTest::newRow("cliente inexistente") << "Clientes" << "99" << "1|1|I";
        QTest::newRow("sin código") << "Clientes" << "" << "1|1|I";
        QTest::newRow("proveedor") << "Proveedores" << "5" << "1|3|E";
    }
    void condicionesDeParte() {
        QFETCH(QString, tabla);
        QFETCH(QString, codigo);
        QFETCH(QString, condiciones);
        const CondicionesCliente c = CondicionesDeParte(tabla, codigo);
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(c.tarifa).arg(c.claseDescuento).arg(c.impuestos), condiciones);
    }

    void cantidadMedida_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QStringList>("medidas");  // u, na, a, ma, nl, l, ml, h
        QTest::addColumn<float>("minimo");
        QTest::addColumn<float>("perdidas");
        QTest::addColumn<QString>("cantidad");   // "-": not measured
        // Measures are in centimetres and the result in square metres: the width 95 goes up to
        // 100, and 2 x 1,00 x 2,00 gives 4,00. The blank counts of widths and lengths are taken as
        // one.
        QTest::newRow("metros cuadrados") << "M2" << QStringList{"2", "", "95", "10", "", "200", "0", ""} << 0.f << 0.f << "4,00";
        // Linear metres add the sides: 2 x 50 + 2 x 120 is 340 cm, 3,40 m.
        QTest::newRow("metros lineales") << "ML" << QStringList{"1", "2", "50", "", "2", "120", "", ""} << 0.f << 0.f << "3,40";
        QTest::newRow("lineales, mínimo 5") << "ML" << QStringList{"1", "2", "50", "", "2", "120", "", ""} << 5.f << 0.f << "5,00";
        // The waste is added to each unit before multiplying: 2 x (3,40 + 0,50) = 7,80. Added once
        // at the end it would give 7,30.
        QTest::newRow("lineales, pérdidas, 2 uni.") << "ML" << QStringList{"2", "2", "50", "", "2", "120", "", ""} << 0.f << 0.5f << "7,80";
        QTest::newRow("cúbicos") << "M3" << QStringList{"1", "", "100", "", "", "100", "", "100"} << 0.f << 0.f << "1,00";
        // Blank units count as zero, unlike blank counts of widths or lengths. The result 0,00 is
        // still a quantity, which "-" is not.
        QTest::newRow("sin unidades") << "M2" << QStringList{"", "", "95", "10", "", "200", "0", ""} << 0.f << 0.f << "0,00";
        QTest::newRow("no medido") << "T" << QStringList{"2", "", "95", "", "", "200", "", ""} << 0.f << 0.f << "-";
        QTest::newRow("inexistente") << "NADA" << QStringList{"2", "", "95", "", "", "200", "", ""} << 0.f << 0.f << "-";
    }
    void cantidadMedida() {
        QFETCH(QString, referencia);
        QFETCH(QStringList, medidas);
        QFETCH(float, minimo);
        QFETCH(float, perdidas);
        QFETCH(QString, cantidad);
        MedidasLinea m;
        for (int i = 0; i < 8; ++i) m[static_cast<std::size_t>(i)] = medidas[i];
        // The minimum and the waste come from this article passed in, not from the stored row; ML
        // has neither, yet the rows above expect both to work.
        ArticuloVenta ultimo;
        ultimo.minimoVender = minimo;
        ultimo.perdidas = perdidas;
        QCOMPARE(CalcularCantidad(referencia, m, ultimo).value_or(QStringLiteral("-")), cantidad);
    }

    void precioDeTarifa() {
        QCOMPARE(PrecioDeTarifa("T", 5).value_or(QString()), QStringLiteral("50,00"));
        // PVP 3 is not filled in, and its 0,00 is given as it stands, with no fallback to PVP 1.
        // Only a missing article gives no value.
        QCOMPARE(PrecioDeTarifa("T", 3).value_or(QString()), QStringLiteral("0,00"));
        QVERIFY(!PrecioDeTarifa("NADA", 1));
    }

    void cliente() {
        const ClienteDocumento c = LeerClienteDocumento("1");
        QVERIFY(c.existe);
        QCOMPARE(c.aviso, QStringLiteral("AVISO: Paga tarde"));
        QVERIFY(c.avisoRiesgo.isEmpty());  // the option is off
        // Shipping fields fall back one by one.
        QCOMPARE(c.envio, (std::array<QString, 7>{"Muebles Sur", "Puerto 9", "28001", "Madrid", "Cádiz", "España", "600111222"}));
        QVERIFY(c.portesPagados);
        QCOMPARE(c.condiciones.tarifa, 1);
        QCOMPARE(c.condiciones.claseDescuento, 2);
        QCOMPARE(c.condiciones.impuestos, QStringLiteral("R"));
        QCOMPARE(c.descuentoPP, QStringLiteral("3"));  // no discount decimals
        QCOMPARE(c.representante, QStringLiteral("3"));
        QCOMPARE(c.nombreRepresentante, QStringLiteral("Ana"));
        QCOMPARE(c.comision, QStringLiteral("4"));
        QCOMPARE(c.aplicarComision.value_or(QString()), QStringLiteral("Base Imponible"));
        QCOMPARE(c.formaPago, QStringLiteral("2"));
        QCOMPARE(c.nombreFormaPago, QStringLiteral("Contado"));

        const ClienteDocumento s = LeerClienteDocumento("2");
        QCOMPARE(s.envio[2], QString());
        QCOMPARE(s.condiciones.impuestos, QStringLiteral("I"));
        QVERIFY(s.aviso.isEmpty());
        // The stored agent 0 is shown as it stands, no agent, with no commission.
        QCOMPARE(s.representante, QStringLiteral("0"));
        QCOMPARE(s.nombreRepresentante, QString());
        QCOMPARE(s.comision, QStringLiteral("0"));
        const ClienteDocumento e = LeerClienteDocumento("4");
        QCOMPARE(e.envio[2], QStringLiteral("11001"));
        // An agent code without a row shows the text for a missing one, whereas code 0 above
        // leaves the name blank. Both give commission 0.
        QCOMPARE(e.nombreRepresentante, kNoExiste);
        QCOMPARE(e.comision, QStringLiteral("0"));
        QVERIFY(!LeerClienteDocumento("9").existe);
        QVERIFY(!LeerClienteDocumento("").existe);
    }

    void riesgo_data() {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("aviso");
        // Balance 100 against a limit of 100: equal, no warning; 99,99 warns.
        QTest::newRow("igual") << "1" << "";
        QTest::newRow("un céntimo más") << "2"
                                        << "Riesgo máximo superado.\nRiesgo máximo del cliente: 99,99\nSaldo actual del cliente: 100,00";
    }
    void riesgo() {
        QFETCH(QString, cliente);
        QFETCH(QString, aviso);
        // The option has to be on before the client is read, because the warning is made during
        // that reading.
        gAvisarRiesgo = true;
        QCOMPARE(LeerClienteDocumento(cliente).avisoRiesgo, aviso);
    }

    void textoRiesgo() {
        const auto d = [](double x) { return exacto::Decimal::DeDoble(x); };
        QVERIFY(TextoRiesgo(d(0), d(0)).isEmpty());
        QVERIFY(TextoRiesgo(d(10), d(10)).isEmpty());
        // The balance comes first and the limit second. A limit of 0 is a real limit here: one
        // cent of balance is already over it.
        QVERIFY(!TextoRiesgo(d(0.01), d(0)).isEmpty());
    }

    void numeros_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("numeroCinco");
        QTest::addColumn<QString>("serieDos");
        QTest::newRow("7 y 5") << "7" << "5" << "00007" << "05";
        QTest::newRow("llenos") << "12345" << "12" << "12345" << "12";
        // An empty number stays empty and is not padded to "00000", so a blank box does not turn
        // into document zero.
        QTest::newRow("vacíos") << "" << "" << "" << "";
    }
    void numeros() {
        QFETCH(QString, numero);
        QFETCH(QString, serie);
        QFETCH(QString, numeroCinco);
        QFETCH(QString, serieDos);
        QCOMPARE(NumeroCinco(numero), numeroCinco);
        QCOMPARE(SerieDos(serie), serieDos);
    }
};

REGISTRAR_PRUEBA(PruebaLineasVenta)

}  // namespace PRUEBA_UNICA

#include "tst_LineasVenta.moc"
