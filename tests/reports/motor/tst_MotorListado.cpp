// The listing engine without the window: what each table offers, the rows a
// choice selects against an independent query of the same filter, every typed
// bound reaching SQL only as a value of its field's kind, the cell texts, the
// fourth-criterion and risk filters, the sums, the batches, and the text file.

#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "reports/modFicheroListado.h"
#include "reports/modMotorListado.h"
#include "support/DiscoLleno.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace PRUEBA_UNICA {

using db::Valor;
using listado::Criterio;
using listado::EleccionListado;
using listado::PlanListado;
using listado::Preparacion;
using pruebas::Registro;

namespace {

// A document listing takes two names: the header table that holds its fields and the document type
// that goes by the shorter one. A plain table such as this one is passed with an empty second
// name.
const QString kClientes = QStringLiteral("Clientes");
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kCabeceraFacturas = QStringLiteral("Cabecera Facturas de Venta");

// An empty article gives a line that carries only a quantity and a price, so it adds nothing to
// the sales of PIN or ROB that the ranking test counts.
pruebas::LineaPrueba Linea(const char* articulo, double cantidad, double precio) {
    return {QString::fromUtf8(articulo), cantidad, precio};
}

// The rows are chosen for the bounds tested below, so changing one moves expected values in
// several tests. The balances come out as 1000, 1000, 101, 100.5, 500 and 0 for clients 1 to 6.
void Filas() {
    // Zones stop at 4, and client 6 is given zone 0, which has no row here. That is the case of a
    // code without a name in nombresAsociados.
    for (const auto& [codigo, nombre] : {std::pair{1, "Norte"}, {2, "Sur"}, {3, "Este"}, {4, "Oeste"}})
        Registro(QStringLiteral("Zonas"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), nombre}});
    // The risk is a float as stored. The values used as bounds, 12.5 and 1234, are exact in a
    // float, so a BETWEEN that ends on them keeps their rows.
    struct Cliente {
        int codigo;
        const char* nombre;
        const char* poblacion;
        int zona;
        QDate antiguedad;
        float riesgo;
        int postal;
    };
    // The dates sit on both sides of the range 2010 to 2014: 31-12-2009 is one day too early,
    // 01-01-2010 and 31-12-2014 are its ends, and 01-01-2015 is one day too late. An off-by-one at
    // either end changes the rows found.
    const std::vector<Cliente> clientes = {
        {1, "Maderas Llobregat", "L'Hospitalet", 1, QDate(2012, 5, 1), 500, 8001},
        {2, "Barnices Sur", "Sevilla", 2, QDate(2009, 12, 31), 1000, 41001},
        {3, "Carpintería Este", "Valencia", 3, QDate(2014, 12, 31), 1234, 46001},
        {4, "Decoraciones", "Murcia", 4, QDate(2013, 1, 1), 12.5f, 30001},
        {5, "Ebanistería", "Alicante", 3, QDate(2010, 1, 1), 0, 3001},
        {6, "Fresnos", "L'Hospitalet", 0, QDate(2015, 1, 1), 0, 8002},
    };
    // The tax number is B followed by the code, so client 1 is B1, the text expected after the
    // name in the reports of parties.
    for (const Cliente& c : clientes)
        Registro(kClientes, {{QStringLiteral("Codigo"), c.codigo},
                             {QStringLiteral("Razon Social"), c.nombre},
                             {QStringLiteral("Poblacion"), c.poblacion},
                             {QStringLiteral("Zona"), c.zona},
                             {QStringLiteral("Antiguedad"), c.antiguedad},
                             {QStringLiteral("Riesgo"), c.riesgo},
                             {QStringLiteral("Codigo Postal"), c.postal},
                             {QStringLiteral("NIF"), QStringLiteral("B%1").arg(c.codigo)}});
    // One untaxed invoice per client makes its balance.
    const auto factura = [](int numero, int cliente, const QDate& fecha, double importe, float retencion = 0) {
        // Each invoice has a single line of quantity 1, so its price is the whole amount before
        // retention.
        pruebas::Documento(kFacturas, numero,
                           {{QStringLiteral("Cliente"), cliente}, {QStringLiteral("Fecha"), fecha},
                            {QStringLiteral("Retencion"), retencion}},
                           {Linea("", 1, importe)});
    };
    // The 15 per cent retention makes this invoice's total differ from its taxable base. The
    // balance of client 1 is still expected as the full 1.000,00.
    factura(2600001, 1, QDate(2014, 3, 1), 1000, 15);
    factura(2600002, 2, QDate(2014, 6, 1), 1000);
    factura(2600003, 3, QDate(2014, 9, 1), 101);
    // A balance of 100.5 lies between the whole bounds 100 and 101, and the 2015 date keeps this
    // client out of a range that covers 2014 alone.
    factura(2600004, 4, QDate(2015, 2, 1), 100.5);
    factura(2600005, 5, QDate(2014, 11, 1), 500);
    // Client 0 has no row, so this invoice shows the text for a missing party. Its number is the
    // lowest, which makes it the first row of every invoice listing ordered by number.
    factura(2300015, 0, QDate(2023, 1, 1), 10);
    // Articles sold by a client outside the table: no balance changes.
    pruebas::Documento(kFacturas, 2600009, {{QStringLiteral("Cliente"), 99}, {QStringLiteral("Fecha"), QDate(2026, 1, 1)}},
                       {Linea("PIN", 12, 0), Linea("ROB", 3, 0)});
    Registro(QStringLiteral("Familias"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Pinos")}});
    // PIN has 12.5 in stock against a minimum of 20, so it is the only article below its minimum.
    // ROB, further down, has 3 against a maximum of 2, so it is the only one above its maximum.
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("PIN")},
                                           {QStringLiteral("Descripcion"), QStringLiteral("Pino")},
                                           {QStringLiteral("Familia"), 1},
                                           {QStringLiteral("Stock"), 12.5},
                                           {QStringLiteral("Stock Minimo"), 20.0f},
                                           {QStringLiteral("Stock Maximo"), 30.0}});
    // Family 9 has no row in Familias, and ROB alone uses it, so a criterion on that family
    // selects exactly this article.
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("ROB")},
                                           {QStringLiteral("Descripcion"), QStringLiteral("Roble")},
                                           {QStringLiteral("Familia"), 9},
                                           {QStringLiteral("Stock"), 3.0},
                                           {QStringLiteral("Stock Minimo"), 1.0f},
                                           {QStringLiteral("Stock Maximo"), 2.0}});
    // One delivery note is invoiced and two are not, so the yes/no criteria find note 1 for yes
    // and notes 2 and 3 for no.
    for (const auto& [numero, facturado] : {std::pair{1, true}, {2, false}, {3, false}})
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), numero,
                           {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Facturado"), facturado}}, {Linea("", 1, 5)});
    // The total of this work report is hours by price, 2.5 x 20 = 50, which figurasDocumento
    // expects as "50,00".
    Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), 1},
                                                   {QStringLiteral("Moneda"), std::int16_t(2)},
                                                   {QStringLiteral("Horas"), 2.5f},
                                                   {QStringLiteral("Precio"), 20.0f}});
}

QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("listados"), Filas); }

// A choice by names: the ticked columns, in any order.
EleccionListado Elegir(const Preparacion& p, const QStringList& nombres, const QString& orden = QString()) {
    // Ticked columns are positions in Campos(), where the stored fields come first and the
    // calculated ones follow. A choice is therefore only valid for a preparation that offers the
    // same list.
    EleccionListado e;
    const QStringList todos = p.Campos();
    for (const QString& n : nombres) {
        const int i = static_cast<int>(todos.indexOf(n));
        // A name that is not offered stops the whole run. Were it skipped, the test would go on
        // with fewer columns than it asks for.
        if (i < 0) qFatal("%s is not offered", qPrintable(n));
        e.marcados.push_back(i);
    }
    // Without an order the first stored field is used, which is "Codigo" for clients and "Numero"
    // for invoices.
    e.orden = orden.isEmpty() ? p.almacenados.value(0) : orden;
    return e;
}

// Builds a ticked criterion. The bounds stay as the user types them, with day-month-year dates and
// a decimal comma, since turning them into values is part of what is tested.
Criterio En(const char* campo, const QString& desde, const QString& hasta) {
    return {true, QString::fromUtf8(campo), desde, hasta};
}

// The rows are those that passed the filters, while registros counts the records read, dropped
// ones included. The sums are indexed by column, like the cells of a row.
struct Resultado {
    QList<QStringList> filas;
    std::vector<double> sumas;
    long long registros = 0;
};

// Every row of a run, read in batches of n records.
Resultado Listar(const PlanListado& plan, int n = -1) {
    // The same vector goes into every call of Leer and is not cleared in between, so the rows of
    // all batches pile up in it. The body is empty because each call does the work and its result
    // says whether to go on.
    listado::LectorListado lector(plan);
    std::vector<QStringList> filas;
    while (lector.Leer(n, filas)) {
    }
    Resultado r;
    for (QStringList& f : filas) r.filas << f;
    // The sums are asked for after the last batch, when every record has been counted. They are
    // exact decimals in the reader and become doubles only here, for the comparisons.
    for (const exacto::Decimal& s : lector.Sumas()) r.sumas.push_back(s.ADoble());
    r.registros = lector.Registros();
    return r;
}

QStringList Columna(const QList<QStringList>& filas, int c) {
    QStringList r;
    // value() gives an empty text when a row is too short, so the comparison fails with a readable
    // difference instead of an assertion.
    for (const QStringList& f : filas) r << f.value(c);
    return r;
}

// The first column of an independent query, as the listing writes a code.
QStringList Claves(const db::SentenciaSql& sql, const db::Parametros& parametros = {}) {
    // Only the first column is read, so a query passed here must select the key first and in the
    // order the listing is expected to have.
    db::Consulta q(BaseDatosCompartida(), sql, parametros);
    QStringList r;
    while (q.Paso()) r << FormatearValor(q.Columna(0));
    return r;
}

QStringList Cabeceras(const PlanListado& p) {
    QStringList r;
    for (const listado::ColumnaListado& c : p.columnas) r << c.cabecera;
    return r;
}

}  // namespace

// Most tests take the same path: PrepararListado says what a table offers, Elegir ticks columns by
// name, PlanificarListado checks the choice and builds the statement, and Listar reads the rows.
// The company is shared by all of them, so none may write to it. The class has Q_OBJECT inside a
// .cpp, which is why the .moc is included at the end.
class PruebaMotorListado : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(Plantilla(), {}, {.decimalesDescuento = 2}); }
    // Qt calls this before every test and every data row. The reset is needed because franja sets
    // gDual and does not put it back.
    void init() {
        pruebas::MonedaEnEuros({.decimalesDescuento = 2});
        gDual = false;
        gModoB = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    // What each table offers: "Portes" and "Gastos" never as fields, the
    // calculated columns of its registry and its document type.
    void preparacion_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("tabla2");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<int>("calculados");
        QTest::addColumn<QString>("primero");
        QTest::addColumn<QString>("ultimo");
        // In series B the clients offer four more figures, 13 against 9, and the articles also
        // four, 15 against 11. The first and last names stay the same, so the extra ones must lie
        // between them.
        QTest::newRow("clientes") << kClientes << "" << false << 9 << "Saldo Actual" << "Importe Primera Factura";
        QTest::newRow("clientes serie B") << kClientes << "" << true << 13 << "Saldo Actual" << "Importe Primera Factura";
        QTest::newRow("artículos") << "Articulos" << "" << false << 11 << "Beneficio Actual" << "Valor Promedio";
        QTest::newRow("artículos serie B") << "Articulos" << "" << true << 15 << "Beneficio Actual" << "Valor Promedio";
        QTest::newRow("partes: sólo el total") << "Partes de Trabajo" << "" << false << 1 << "Total" << "Total";
        // A table with no calculated columns expects empty first and last names, which are what
        // the test reads from an empty list.
        QTest::newRow("formas de pago: ninguno") << "Formas de Pago" << "" << false << 0 << "" << "";
        QTest::newRow("recibos: ninguno") << "Recibos de Clientes" << "" << false << 0 << "" << "";
        QTest::newRow("facturas de venta") << kCabeceraFacturas << kFacturas << false << 25 << "Suma Bruto" << "Pendiente Cobro";
        QTest::newRow("pedidos a proveedores")
            << "Cabecera Pedidos a Proveedores" << "Pedidos a Proveedores" << false << 10 << "Suma Bruto" << "Total";
    }
    void preparacion() {
        QFETCH(QString, tabla);
        QFETCH(QString, tabla2);
        QFETCH(bool, modoB);
        QFETCH(int, calculados);
        QFETCH(QString, primero);
        QFETCH(QString, ultimo);
        const Preparacion p = listado::PrepararListado(tabla, tabla2, modoB);
        QCOMPARE(p.calculados.size(), calculados);
        // value(0) gives an empty text on an empty list, but last() may not be called on one,
        // hence the condition in the next comparison.
        QCOMPARE(p.calculados.value(0), primero);
        QCOMPARE(p.calculados.isEmpty() ? QString() : p.calculados.last(), ultimo);
        QVERIFY(!p.almacenados.contains(QStringLiteral("Portes")));
        QVERIFY(!p.almacenados.contains(QStringLiteral("Gastos")));
        // Every other stored field, in stored order.
        QStringList campos;
        // The expected fields come from the table's own definition, so a field added to the table
        // is expected in the listing without a change here.
        for (const db::DefinicionCampo& c : BaseDatosCompartida().TableDefPtr(tabla)->campos)
            if (c.nombre != QLatin1String("Portes") && c.nombre != QLatin1String("Gastos")) campos << c.nombre;
        QCOMPARE(p.almacenados, campos);
        // A document listing goes by its type, "Facturas de Venta", and not by the name of its
        // header table.
        QCOMPARE(p.nombre, tabla2.isEmpty() ? tabla : tabla2);
    }

    // A document header offers its charges only as figures, just before "Total".
    void cabeceraGastosPortes() {
        const Preparacion p = listado::PrepararListado(kCabeceraFacturas, kFacturas, false);
        // If "Total" were missing, indexOf would give -1 and mid(-3, 3) an empty list, so the
        // comparison below would fail cleanly.
        const qsizetype total = p.calculados.indexOf(QStringLiteral("Total"));
        QCOMPARE(p.calculados.mid(total - 2, 3), (QStringList{"Gastos", "Portes", "Total"}));
        // Exactly two fields fewer than the table has, which shows that it does store both charges
        // and that nothing else is left out.
        QCOMPARE(p.almacenados.size(), BaseDatosCompartida().TableDefPtr(kCabeceraFacturas)->campos.size() - 2);
    }

    void tablaInexistente() {
        // The preparation itself must throw, before there is any choice to plan.
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, listado::PrepararListado(QStringLiteral("Mesas"), QString(), false));
    }

    // The rows a choice selects, against an independent query of the same filter.
    void filas_data() {
        // Each row pairs a choice with a hand-written statement that selects the same keys, and
        // with the headings expected. The variable e is used again from case to case, and each new
        // Elegir clears the criteria of the one before.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("tabla2");
        QTest::addColumn<EleccionListado>("eleccion");
        QTest::addColumn<db::SentenciaSql>("sql");
        QTest::addColumn<db::Parametros>("parametros");
        QTest::addColumn<QStringList>("columnas");

        const Preparacion c = listado::PrepararListado(kClientes, QString(), false);
        EleccionListado e = Elegir(c, {"Codigo", "Razon Social", "Poblacion"}, "Razon Social");
        e.criterios[0] = En("Zona", "1", "3");
        e.criterios[1] = En("Antiguedad", "01-01-2010", "31-12-2014");
        // Of the six clients, 2 fails on its date, 4 and 6 on their zone. Ordered by company name
        // the keys are 3, 5, 1, so an order by code would show up as a failure.
        QTest::newRow("zona y antigüedad")
            << kClientes << "" << e
            << db::SentenciaSql("SELECT Codigo FROM Clientes WHERE Zona BETWEEN 1 AND 3 AND Antiguedad BETWEEN '2010-01-01' AND "
                                "'2014-12-31' ORDER BY \"Razon Social\"")
            << db::Parametros{} << QStringList{"Codigo", "Razon Social", "Poblacion"};

        const Preparacion f = listado::PrepararListado(kCabeceraFacturas, kFacturas, false);
        // "Numero" is not ticked but is expected as the first heading, because a listing with a
        // calculated column places its key in front.
        QTest::newRow("facturas con total") << kCabeceraFacturas << kFacturas << Elegir(f, {"Fecha", "Cliente", "Total"})
                                            << db::SentenciaSql("SELECT Numero FROM \"Cabecera Facturas de Venta\" ORDER BY Numero")
                                            << db::Parametros{} << QStringList{"Numero", "Fecha", "Cliente", "Total"};

        e = Elegir(c, {"Codigo", "Razon Social"});
        // An unticked criterion must be ignored even with bounds filled in: applied, this one
        // would leave client 1 alone.
        e.criterios[0] = {false, QStringLiteral("Zona"), QStringLiteral("1"), QStringLiteral("1")};
        // The fourth criterion names a figure that is not among the ticked columns, so it filters
        // nothing and all six clients are expected.
        e.calculado = En("Saldo Actual", "1", "2");
        QTest::newRow("criterio sin marcar, cuarto sin calculado")
            << kClientes << "" << e << db::SentenciaSql("SELECT Codigo FROM Clientes ORDER BY Codigo") << db::Parametros{}
            << QStringList{"Codigo", "Razon Social"};

        e = Elegir(c, {"Codigo"});
        // The apostrophe would end a quoted text if it were pasted into the statement. Sent as a
        // value it finds clients 1 and 6.
        e.criterios[0] = En("Poblacion", "L'Hospitalet", "L'Hospitalet");
        QTest::newRow("texto con apóstrofo") << kClientes << "" << e
                                             << db::SentenciaSql("SELECT Codigo FROM Clientes WHERE Poblacion = ? ORDER BY Codigo")
                                             << db::Parametros{Valor(QStringLiteral("L'Hospitalet"))} << QStringList{"Codigo"};
        e = Elegir(c, {"Codigo", "Riesgo"});
        // The comma is the decimal sign and the point separates thousands, so the range is 12.5 to
        // 1234 and keeps clients 1 to 4. The criterion sits in the third place with the first two
        // unticked, so gaps between criteria are covered too.
        e.criterios[2] = En("Riesgo", "12,5", "1.234");
        QTest::newRow("simples con separadores")
            << kClientes << "" << e << db::SentenciaSql("SELECT Codigo FROM Clientes WHERE Riesgo BETWEEN 12.5 AND 1234 ORDER BY Codigo")
            << db::Parametros{} << QStringList{"Codigo", "Riesgo"};

        e = Elegir(c, {"Codigo"});
        // The same day in both bounds selects that day alone, here client 3.
        e.criterios[0] = En("Antiguedad", "31-12-2014", "31-12-2014");
        QTest::newRow("fecha") << kClientes << "" << e
                               << db::SentenciaSql("SELECT Codigo FROM Clientes WHERE Antiguedad = '2014-12-31' ORDER BY Codigo")
                               << db::Parametros{} << QStringList{"Codigo"};

        // The stock reports' own condition, after the criteria.
        const Preparacion art = listado::PrepararListado(QStringLiteral("Articulos"), QString(), false);
        // The first two models select PIN, 8107 selects ROB, and 8108 adds no condition of its
        // own. Its "1" is true for every row and only fills the place after WHERE.
        for (const auto& [modelo, condicion] :
             {std::pair{8105, db::SentenciaSql("Stock < \"Stock Minimo\"")}, {8106, db::SentenciaSql("Stock < \"Stock Minimo\"")},
              {8107, db::SentenciaSql("Stock > \"Stock Maximo\"")}, {8108, db::SentenciaSql("1")}}) {
            e = Elegir(art, {"Referencia", "Stock"});
            e.modelo = modelo;
            QTest::addRow("existencias %d", modelo)
                << "Articulos" << "" << e
                << db::SentenciaSql("SELECT Referencia FROM Articulos WHERE %1 ORDER BY Referencia", {condicion})
                << db::Parametros{} << QStringList{"Referencia", "Stock"};
        }
        e = Elegir(art, {"Referencia"});
        e.modelo = 8107;
        // The condition of the model must be joined to the criterion with AND and come with no
        // value of its own, so the plan still holds just two values.
        e.criterios[0] = En("Familia", "9", "9");
        QTest::newRow("existencias con criterio") << "Articulos" << "" << e
                                                  << db::SentenciaSql("SELECT Referencia FROM Articulos WHERE Familia = 9 AND Stock > \"Stock Maximo\"")
                                                  << db::Parametros{} << QStringList{"Referencia"};

        const Preparacion a = listado::PrepararListado(QStringLiteral("Cabecera Albaranes de Venta"),
                                                       QStringLiteral("Albaranes de Venta"), false);
        // "No" in either case and a plain 0 all mean false and must select notes 2 and 3.
        for (const char* no : {"No", "no", "0"}) {
            e = Elegir(a, {"Numero"});
            e.criterios[0] = En("Facturado", QString::fromUtf8(no), QString::fromUtf8(no));
            QTest::addRow("sí/no «%s»", no) << "Cabecera Albaranes de Venta" << "Albaranes de Venta" << e
                                            << db::SentenciaSql("SELECT Numero FROM \"Cabecera Albaranes de Venta\" WHERE Facturado = 0 "
                                                                "ORDER BY Numero")
                                            << db::Parametros{} << QStringList{"Numero"};
        }
        e = Elegir(a, {"Numero"});
        // "Si" and -1 are two ways to write true, so both ends of the range are the same and only
        // note 1 matches. With a single row the comparison query needs no order.
        e.criterios[0] = En("Facturado", "Si", "-1");
        QTest::newRow("sí/no «Si» y un número") << "Cabecera Albaranes de Venta" << "Albaranes de Venta" << e
                                                << db::SentenciaSql("SELECT Numero FROM \"Cabecera Albaranes de Venta\" WHERE Facturado <> 0")
                                                << db::Parametros{} << QStringList{"Numero"};
    }
    // The search for typed text in the statement is a plain, case-sensitive substring test. A new
    // data row whose bound is also part of a table or field name would fail it even when the bound
    // is passed as a value.
    void filas() {
        QFETCH(QString, tabla);
        QFETCH(QString, tabla2);
        QFETCH(EleccionListado, eleccion);
        QFETCH(db::SentenciaSql, sql);
        QFETCH(db::Parametros, parametros);
        QFETCH(QStringList, columnas);
        // The table is prepared again here, and the positions ticked in filas_data still fit
        // because both preparations use the same names and the same series.
        const PlanListado plan = listado::PlanificarListado(listado::PrepararListado(tabla, tabla2, false), eleccion);
        QCOMPARE(Cabeceras(plan), columnas);
        // Two values per ticked criterion; the fourth is no part of the query.
        const auto activos = std::count_if(eleccion.criterios.begin(), eleccion.criterios.end(), [](const Criterio& c) { return c.activo; });
        // A range always gives two values, even when both bounds are equal. One ticked criterion
        // means 2 values, two mean 4, and the stock models add none.
        QCOMPARE(plan.sql.Valores().size(), static_cast<std::size_t>(2 * activos));
        // No typed text is part of the statement.
        for (const Criterio& c : eleccion.criterios)
            if (c.activo && !c.desde.isEmpty()) QVERIFY2(!plan.sql.Texto().contains(c.desde), qPrintable(plan.sql.Texto()));
        const Resultado r = Listar(plan);
        QStringList claves = Columna(r.filas, 0);
        // Document numbers are listed as "26/00001" but the query gives 2600001. Removing the
        // slash and going through a number also drops leading zeros, so "00/00002" becomes "2".
        if (tabla2 == QLatin1String("Albaranes de Venta") || tabla2 == kFacturas)
            for (QString& k : claves) k = QString::number(static_cast<qint64>(ADoble(k.remove(QLatin1Char('/')))));
        QCOMPARE(claves, Claves(sql, parametros));
        // Two empty lists would be equal, so a case that selects nothing on either side must not
        // pass.
        QVERIFY(!claves.isEmpty());
        QCOMPARE(r.registros, claves.size());
        // The progress bar's count, its own statement, counts the same rows.
        db::Consulta cuenta(BaseDatosCompartida(), plan.sqlCuenta);
        QVERIFY(cuenta.Paso());
        QCOMPARE(cuenta.Entero(0), static_cast<qint64>(claves.size()));
    }

    // The statement's shape: only the criteria ticked, a WHERE only with one.
    void sinCriterioSinWhere() {
        const Preparacion c = listado::PrepararListado(kClientes, QString(), false);
        EleccionListado e = Elegir(c, {"Codigo", "Razon Social", "Poblacion"}, "Razon Social");
        PlanListado p = listado::PlanificarListado(c, e);
        // The exact text is compared, so quoting, the commas without spaces and the order of the
        // columns are all fixed by this test.
        QCOMPARE(p.sql.Texto(),
                 QStringLiteral("SELECT \"Codigo\",\"Razon Social\",\"Poblacion\" FROM \"Clientes\" ORDER BY \"Razon Social\""));
        QVERIFY(p.sql.Valores().empty());
        // Only calculated columns: the key alone.
        p = listado::PlanificarListado(c, Elegir(c, {"Saldo Actual"}));
        QCOMPARE(p.sql.Texto(), QStringLiteral("SELECT \"Codigo\" FROM \"Clientes\" ORDER BY \"Codigo\""));
    }

    // A bound that is no value of its field's kind: the report naming the
    // field, and no query at all.
    void limitesErroneos_data() {
        // Each case has one bad bound, sometimes the first and sometimes the second, so both must
        // be checked. An empty bound is an error and not an open end, and 31-02-2014 must be
        // refused instead of rolling over into March.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::newRow("inyección en un largo") << "Zona" << "1 OR 1=1" << "3";
        QTest::newRow("largo vacío") << "Zona" << "" << "3";
        QTest::newRow("fecha vacía") << "Antiguedad" << "01-01-2010" << "";
        QTest::newRow("fecha que no lo es") << "Antiguedad" << "31-02-2014" << "31-12-2014";
        QTest::newRow("simple con letras") << "Riesgo" << "1" << "mil";
    }
    void limitesErroneos() {
        QFETCH(QString, campo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        const Preparacion c = listado::PrepararListado(kClientes, QString(), false);
        EleccionListado e = Elegir(c, {"Codigo"});
        // The second place is used while the first stays unticked, so the check cannot depend on
        // the first criterion alone.
        e.criterios[1] = {true, campo, desde, hasta};
        try {
            // The error must come from the planning. No reader exists yet at this point, so no
            // rows can have been asked for.
            listado::PlanificarListado(c, e);
            QFAIL("no error");
        } catch (const ErrorSistema& x) {
            // The message has to name the field, because the user sees several criteria and needs
            // to know which one to correct.
            QCOMPARE(x.Numero(), 13L);
            QVERIFY2(x.Descripcion().contains(campo), qPrintable(x.Descripcion()));
        }
    }

    void limites_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("tabla2");
        QTest::addColumn<int>("conceptos");
        QTest::addColumn<bool>("error");
        QTest::newRow("diez figuras") << kCabeceraFacturas << kFacturas << 10 << false;
        QTest::newRow("once figuras") << kCabeceraFacturas << kFacturas << 11 << true;
    }
    void limites() {
        QFETCH(QString, tabla);
        QFETCH(QString, tabla2);
        QFETCH(int, conceptos);
        QFETCH(bool, error);
        const Preparacion p = listado::PrepararListado(tabla, tabla2, false);
        // "Fecha" is a stored field and does not count towards the limit, so it can go with ten
        // figures.
        EleccionListado e = Elegir(p, {"Fecha"});
        for (int i = 0; i < p.calculados.size() && conceptos > 0; ++i) {
            // Ticks the first figures that count as document concepts and passes over the other
            // calculated columns, until the number asked for is reached.
            if (!listado::EsConceptoDocumento(p.calculados[i])) continue;
            // Calculated columns follow the stored ones in the list of positions, so figure i is
            // found at the number of stored fields plus i.
            e.marcados.push_back(static_cast<int>(p.almacenados.size()) + i);
            --conceptos;
        }
        if (!error) {
            QCOMPARE(listado::PlanificarListado(p, e).conceptos.size(), 10);
            return;
        }
        try {
            listado::PlanificarListado(p, e);
            QFAIL("no error");
        } catch (const ErrorSistema& x) {
            QCOMPARE(x.Numero(), 9L);
        }
    }

    void nombresDeLaTabla() {
        const Preparacion c = listado::PrepararListado(kClientes, QString(), false);
        EleccionListado e = Elegir(c, {"Codigo"});
        // The names of the order and criterion fields cannot be passed as values in SQL, so they
        // must match a field of the table exactly or the plan is refused.
        e.orden = QStringLiteral("Codigo; DROP TABLE Clientes");
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, listado::PlanificarListado(c, e));
        e = Elegir(c, {"Codigo"});
        e.criterios[0] = En("Zona] OR 1=1 --", "1", "2");
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, listado::PlanificarListado(c, e));
    }

    // Stored values by field name.
    void textoCampo_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<Valor>("valor");
        QTest::addColumn<QString>("texto");
        // The first two digits are separated from the last five: 2300015 is 23 x 100000 + 15,
        // hence "23/00015". Zero keeps all its digits, while a null leaves only the slash.
        QTest::newRow("número de documento") << "Numero" << Valor(2300015) << "23/00015";
        QTest::newRow("número cero") << "Numero" << Valor(0) << "00/00000";
        QTest::newRow("número vacío") << "Numero" << Valor::Nulo() << "/";
        QTest::newRow("pesetas") << "Moneda" << Valor(std::int16_t(1)) << "Pesetas";
        QTest::newRow("euros") << "Moneda" << Valor(std::int16_t(2)) << "Euros";
        // Only 1 is shown as pesetas. A currency code outside the two expected ones falls back to
        // euros.
        QTest::newRow("otra moneda") << "Moneda" << Valor(std::int16_t(3)) << "Euros";
        // A postal code is stored as a number and loses its leading zero, so it is filled up to
        // five digits.
        QTest::newRow("código postal") << "Codigo Postal" << Valor(8001) << "08001";
        QTest::newRow("código postal del banco") << "Codigo Postal Banco" << Valor(8001) << "08001";
        // A time alone is stored with the day 30-12-1899, the zero of this kind of date, and that
        // day must not appear in the cell.
        QTest::newRow("hora larga") << "Hora" << Valor(QDateTime(QDate(1899, 12, 30), QTime(9, 5, 7))) << "09:05:07";
        // The same 8001 is left as it is here: the name of the field, not the value, decides the
        // format.
        QTest::newRow("otro código") << "Codigo" << Valor(8001) << "8001";
        QTest::newRow("fecha") << "Antiguedad" << Valor(QDate(2015, 1, 1)) << "01-01-2015";
        QTest::newRow("sí") << "Facturado" << Valor(true) << "Si";
    }
    void textoCampo() {
        QFETCH(QString, campo);
        QFETCH(Valor, valor);
        QFETCH(QString, texto);
        QCOMPARE(listado::TextoCampo(campo, valor), texto);
    }

    // Codes with their names, read once per run; the bare code without them.
    void nombresAsociados() {
        const Preparacion c = listado::PrepararListado(kClientes, QString(), false);
        EleccionListado e = Elegir(c, {"Codigo", "Zona"});
        Resultado r = Listar(listado::PlanificarListado(c, e));
        // Client 6 has zone 0, which gives an empty cell when names are shown. Without names,
        // further down, the same cell shows the bare "0".
        QCOMPARE(Columna(r.filas, 1), (QStringList{"1 - Norte", "2 - Sur", "3 - Este", "4 - Oeste", "3 - Este",
                                                   QString()}));
        e.asociados = false;
        r = Listar(listado::PlanificarListado(c, e));
        QCOMPARE(Columna(r.filas, 1), (QStringList{"1", "2", "3", "4", "3", "0"}));

        const Preparacion f = listado::PrepararListado(kCabeceraFacturas, kFacturas, false);
        r = Listar(listado::PlanificarListado(f, Elegir(f, {"Cliente"})));
        // A party code is treated differently from a zone: client 0 is listed with its code and
        // the text for a missing one.
        QCOMPARE(r.filas.first(), (QStringList{"23/00015", QString::fromUtf8("0 -  ¡¡ NO EXISTE !! ")}));
        QCOMPARE(r.filas.at(1), (QStringList{"26/00001", "1 - Maderas Llobregat"}));
        // Reports of parties by name and tax number.
        EleccionListado n = Elegir(f, {"Cliente"});
        // This model leaves out the code and writes the name followed by the tax number. For a
        // missing client the number is empty but its label stays.
        n.modelo = 8501;
        r = Listar(listado::PlanificarListado(f, n));
        QCOMPARE(r.filas.at(0).at(1), QString::fromUtf8(" ¡¡ NO EXISTE !! .NIF:"));
        QCOMPARE(r.filas.at(1).at(1), QStringLiteral("Maderas Llobregat.NIF:B1"));
    }

    // Columns: alignment and sums, the key placed first for calculated ones.
    void columnas() {
        const Preparacion c = listado::PrepararListado(kClientes, QString(), false);
        PlanListado p = listado::PlanificarListado(c, Elegir(c, {"Saldo Actual"}));
        // Only the balance is ticked, and the key is still expected before it. The key is a
        // number, but it is neither aligned to the right nor summed.
        QCOMPARE(Cabeceras(p), (QStringList{"Codigo", "Saldo Actual"}));
        QVERIFY(!p.columnas[0].derecha);
        QVERIFY(!p.columnas[0].suma);
        QVERIFY(p.columnas[1].derecha);
        QVERIFY(p.columnas[1].suma);
        const Resultado r = Listar(p);
        QCOMPARE(r.filas.first(), (QStringList{"1", "1.000,00"}));
        // The sum is 2701.5. The invoice of 10 to client 0 is not part of it, because that client
        // is no row of this listing.
        QCOMPARE(r.sumas[1], 1000 + 1000 + 101 + 100.5 + 500 + 0);

        p = listado::PlanificarListado(c, Elegir(c, {"Codigo", "Zona", "Riesgo", "Fecha Ultima Factura"}, "Zona"));
        // The indicator is the position of the order field among the columns shown, and "Zona" is
        // the second one.
        QCOMPARE(p.columnaIndicador, 1);
        QVERIFY(!p.columnas[1].derecha);  // shown with its name
        QVERIFY(p.columnas[2].derecha && p.columnas[2].suma);
        QVERIFY(!p.columnas[3].derecha && !p.columnas[3].suma);
    }

    void stockSumado() {
        const Preparacion a = listado::PrepararListado(QStringLiteral("Articulos"), QString(), false);
        // Stock is a stored field and is summed like a calculated amount: 12.5 + 3 = 15.5.
        const Resultado r = Listar(listado::PlanificarListado(a, Elegir(a, {"Referencia", "Stock"})));
        QCOMPARE(Columna(r.filas, 1), (QStringList{"12,50", "3,00"}));
        QCOMPARE(r.sumas[1], 15.5);
    }

    // The fourth criterion and the risk reports drop rows; the record count
    // keeps them, the sums do not.
    void filtrosDeFilas_data() {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<Criterio>("cuarto");
        QTest::addColumn<QStringList>("codigos");
        // 100,6 becomes 101, so client 3 with exactly 101 is kept and client 4 with 100.5 is
        // dropped. The upper bound is included, which keeps client 5 with 500.
        QTest::newRow("saldo de 100,6 a 500") << 0 << En("Saldo Actual", "100,6", "500") << QStringList{"3", "5"};
        // A bound counts as a whole number: 100,6 as 101 keeps a balance of 101.
        QTest::newRow("saldo hasta 100,6") << 0 << En("Saldo Actual", "0", "100,6") << QStringList{"3", "4", "6"};
        // With 100 as the lower bound client 4 and its 100.5 are back in.
        QTest::newRow("saldo de 100 a 500") << 0 << En("Saldo Actual", "100", "500") << QStringList{"3", "4", "5"};
        // Client 4 was invoiced in 2015 and client 6 never, so a missing date counts as outside
        // the range.
        QTest::newRow("fecha: sin factura fuera")
            << 0 << En("Fecha Ultima Factura", "01-01-2014", "31-12-2014") << QStringList{"1", "2", "3", "5"};
        QTest::newRow("cantidad: número de facturas") << 0 << En("Nº Total Facturas", "1", "1") << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("calculado no elegido: nada")
            << 0 << En("Importe Ultima Factura", "5000", "6000") << QStringList{"1", "2", "3", "4", "5", "6"};
        QTest::newRow("sin marcar: nada") << 0 << Criterio{false, "Saldo Actual", "1", "2"}
                                          << QStringList{"1", "2", "3", "4", "5", "6"};
        // The balance must be greater than the risk, not equal to it. Client 2 has 1000 in both
        // and is left out, as is client 6 with 0 in both, while 1000 over 500, 100.5 over 12.5 and
        // 500 over 0 are kept.
        QTest::newRow("riesgo superado") << 8202 << Criterio{} << QStringList{"1", "4", "5"};
    }
    void filtrosDeFilas() {
        QFETCH(int, modelo);
        QFETCH(Criterio, cuarto);
        QFETCH(QStringList, codigos);
        const Preparacion c = listado::PrepararListado(kClientes, QString(), false);
        EleccionListado e = Elegir(c, {"Codigo", "Riesgo", "Saldo Actual", "Nº Total Facturas", "Fecha Ultima Factura"});
        e.modelo = modelo;
        e.calculado = cuarto;
        const Resultado r = Listar(listado::PlanificarListado(c, e));
        QCOMPARE(Columna(r.filas, 0), codigos);
        // All six clients are read in every case, whatever the filter leaves.
        QCOMPARE(r.registros, 6);
        // Every sum is that of the rows kept.
        for (int col : {1, 2, 3}) {
            double s = 0;
            // The expected sum is worked out from the cell texts, which ADoble turns back into
            // numbers. A dropped row that still counted in the reader's sums would show up here.
            for (const QStringList& f : r.filas) s += ADoble(f[col]);
            QCOMPARE(r.sumas[static_cast<std::size_t>(col)], s);
        }
    }

    // Figures of documents and work reports, per batch.
    void figurasDocumento() {
        const Preparacion f = listado::PrepararListado(kCabeceraFacturas, kFacturas, false);
        // The seven invoices are read two at a time, so the figures must go to the right document
        // across several batches and a last one of a single record.
        const Resultado r = Listar(listado::PlanificarListado(f, Elegir(f, {"Total", "% Retencion", "Base Imponible"})), 2);
        // The total is ticked first but expected last: columns follow the order in which the table
        // offers them, not the order of ticking.
        QCOMPARE(Cabeceras(listado::PlanificarListado(f, Elegir(f, {"Total", "% Retencion"}))),
                 (QStringList{"Numero", "% Retencion", "Total"}));
        // Each figure as the per-document service gives it.
        const auto figura = [](int numero, const char* concepto) {
            return TotalDocumento(numero, kFacturas, QString(), QString::fromUtf8(concepto));
        };
        // The row at position 1 is invoice 2600001, since 2300015 sorts before it, and position 3
        // is 2600003.
        QCOMPARE(r.filas.at(1), (QStringList{"26/00001", figura(2600001, "Base Imponible"), "15,00", figura(2600001, "Total")}));
        QCOMPARE(r.filas.at(3), (QStringList{"26/00003", figura(2600003, "Base Imponible"), "0,00", figura(2600003, "Total")}));
        QVERIFY(figura(2600001, "Total") != figura(2600001, "Base Imponible"));  // the retention counts
        double total = 0;
        // Every invoice made in Filas has to be in this list, including the one to a client
        // outside the table. An invoice added there must be added here too.
        for (int n : {2300015, 2600001, 2600002, 2600003, 2600004, 2600005, 2600009}) total += ADoble(figura(n, "Total"));
        QCOMPARE(r.sumas[3], total);
        // Only one invoice has a retention, so the sum of that column is its 15.
        QCOMPARE(r.sumas[2], 15.0);

        const Preparacion p = listado::PrepararListado(QStringLiteral("Partes de Trabajo"), QString(), false);
        const Resultado partes = Listar(listado::PlanificarListado(p, Elegir(p, {"Total"})));
        QCOMPARE(partes.filas, (QList<QStringList>{{"1", "50,00"}}));
    }

    // A ranking report pads its column so that text order is number order.
    void clasificacion() {
        const Preparacion a = listado::PrepararListado(QStringLiteral("Articulos"), QString(), false);
        // The choice asks for the order by reference, but the model moves the indicator to the
        // ranked column and makes the order descending.
        EleccionListado e = Elegir(a, {"Referencia", "Stock Vendido"}, "Referencia");
        e.modelo = 8901;
        const PlanListado p = listado::PlanificarListado(a, e);
        QCOMPARE(p.columnaIndicador, 1);
        QVERIFY(p.descendente);
        QVERIFY(p.ordenarLista);
        const Resultado r = Listar(p);
        // As plain texts "12" would sort before "3" in ascending order. Filled up to eight digits,
        // "00000012" and "00000003" compare like the numbers themselves.
        QCOMPARE(Columna(r.filas, 1), (QStringList{"00000012", "00000003"}));
        // The padding affects the cell text alone, and the sum is still that of the numbers, 12 +
        // 3.
        QCOMPARE(r.sumas[1], 15.0);
    }

    // Batches of any size give the same rows and sums as one read.
    void lotes_data() {
        QTest::addColumn<int>("n");
        // There are six records, so 5 leaves a last batch of one and 1000 asks for more than there
        // are.
        for (int n : {1, 2, 5, 1000}) QTest::addRow("%d", n) << n;
    }
    void lotes() {
        QFETCH(int, n);
        const Preparacion c = listado::PrepararListado(kClientes, QString(), false);
        EleccionListado e = Elegir(c, {"Codigo", "Zona", "Riesgo", "Saldo Actual"});
        // The filter drops clients 1 and 2, so batches of 1 or 2 begin with one that gives no
        // rows. The reader must go on after it and not take it for the end.
        e.calculado = En("Saldo Actual", "100", "500");
        const Resultado todo = Listar(listado::PlanificarListado(c, e));
        const Resultado partes = Listar(listado::PlanificarListado(c, e), n);
        QCOMPARE(partes.filas, todo.filas);
        // The vectors are compared for exact equality, so the sums may not depend on how the
        // records are split.
        QCOMPARE(partes.sumas, todo.sumas);
        QCOMPARE(partes.registros, todo.registros);
    }

    void franja_data() {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QStringList>("guiones");
        QTest::addColumn<QStringList>("totales");
        // An amount in two currencies takes twice the room, so its rule has 30 dashes where a
        // single one has 15.
        const QString q = QString(15, QLatin1Char('-')), t = QString(30, QLatin1Char('-'));
        QTest::newRow("una moneda") << false << QStringList{"", q, q} << QStringList{"", "1.234,50", "12,00"};
        // The amount in two currencies is left empty in this row because the test compares it with
        // the text ImporteDual gives.
        QTest::newRow("dos monedas") << true << QStringList{"", t, q} << QStringList{"", "", "12,00"};
    }
    void franja() {
        QFETCH(bool, dual);
        QFETCH(QStringList, guiones);
        QFETCH(QStringList, totales);
        // The global is set as well as the argument, so the expected text and the strip are made
        // under the same setting. init clears it before the next row.
        gDual = dual;
        // One column of each sort: the key is not summed and gets neither dashes nor total, the
        // amount widens with two currencies, and the count keeps 15 dashes in both cases.
        const std::vector<listado::ColumnaListado> columnas = {
            {"Codigo", listado::Origen::Campo, false, false, listado::Clase::Ninguna},
            {"Saldo Actual", listado::Origen::Calculado, true, true, listado::Clase::Importe},
            {"Nº Total Facturas", listado::Origen::Calculado, true, true, listado::Clase::Cantidad}};
        const listado::FranjaSumas f = listado::Franja(columnas, {exacto::Decimal(), exacto::Decimal::DeDoble(1234.5), exacto::Decimal::DeEntero(12)}, dual);
        QCOMPARE(f.guiones, guiones);
        QCOMPARE(f.totales.at(2), totales.at(2));
        QCOMPARE(f.totales.at(1), dual ? ImporteDual(Valor(1234.5)) : totales.at(1));
        if (dual) QVERIFY(f.totales.at(1).contains(QLatin1Char('(')));
    }

    void textos() {
        QCOMPARE(listado::LineaCuenta(kClientes, 25), QStringLiteral("Clientes listados: 25"));
        // The wording is fixed and does not agree with the gender of the name, and a count of zero
        // is written like any other.
        QCOMPARE(listado::LineaCuenta(kFacturas, 0), QStringLiteral("Facturas de Venta listados: 0"));
        QCOMPARE(listado::LineaCriterio(En("Zona", "1", "3")), QStringLiteral("Zona Desde:1 Hasta:3"));
        QCOMPARE(listado::LineaCriterio({false, "Zona", "1", "3"}), QString());
        // The proposed file name uses the document type when there is one, and otherwise the
        // table's name.
        QCOMPARE(listado::FicheroPropuesto(kCabeceraFacturas, kFacturas), QStringLiteral("Listado de Facturas de Venta.txt"));
        QCOMPARE(listado::FicheroPropuesto(kClientes, QString()), QStringLiteral("Listado de Clientes.txt"));
        QCOMPARE(listado::TextoLimiteNumero(QStringLiteral("1234")), QStringLiteral("1.234"));
        QCOMPARE(listado::TextoLimiteNumero(QStringLiteral("12,5")), QStringLiteral("12,5"));
        // Text that is no number turns into "0", but an empty bound stays empty, so leaving a box
        // blank does not fill it in.
        QCOMPARE(listado::TextoLimiteNumero(QStringLiteral("abc")), QStringLiteral("0"));
        QCOMPARE(listado::TextoLimiteNumero(QString()), QString());
    }

    // The text file against the expected bytes: CRLF, Windows-1252, columns by width.
    void ficheroTexto() {
        TablaTexto t;
        t.tamano = 10;
        // At this size a character takes 120 twips, so 600 twips hold 5. "Codigo" has 6 letters
        // and is expected whole, running up against the next heading instead of being cut.
        t.columnas = {{"Codigo", ui::Twips(600), false}, {"Razón", ui::Twips(1200), false}, {"Saldo", ui::Twips(1200), true}};  // 5, 10, 10 characters
        const QList<QStringList> filas = {{"1", "Añil", "1.000,00"}, {"22", "Ébano", "5,50"}};
        t.filas = static_cast<int>(filas.size());
        t.texto = [&](int f, int c) { return filas[f][c]; };
        // Only the second row is selected. The first writing ignores this, and the second one
        // below depends on it.
        t.seleccionada = [](int f) { return f == 1; };
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Listado de Clientes.txt"));
        EscribirListado(t, ruta, QStringLiteral("Listado de Clientes"), false, QString(), QString(),
                        QStringLiteral("Clientes listados: 2"), QString());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const auto b = [](int n) { return QByteArray(n, ' '); };
        // The criteria are empty, yet their two lines are still expected with the indent of four
        // spaces. In the rows "1.000,00" has 8 characters and gets 2 spaces before it to fill its
        // 10.
        const QByteArray esperado = "\r\n    Listado de Clientes\r\n\r\n    \r\n    \r\n\r\n    Fecha: " +
                                    FechaListado().toLatin1() + "\r\n\r\n" +
                                    "Codigo" + "Raz\xf3n" + b(5) + b(5) + "Saldo\r\n\r\n" +
                                    "1" + b(4) + "A\xf1il" + b(6) + b(2) + "1.000,00\r\n" +
                                    "22" + b(3) + "\xc9" "bano" + b(5) + b(6) + "5,50\r\n\r\n" +
                                    "Clientes listados: 2\r\n";
        QCOMPARE(f.readAll(), esperado);
        // The same QFile is opened again below, which fails on one that is still open.
        f.close();
        // The selected rows alone.
        EscribirListado(t, ruta, QStringLiteral("T"), true, QString(), QString(), QString(), QString());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray solo = f.readAll();
        QVERIFY(solo.contains("22   \xc9"));
        QVERIFY(!solo.contains("A\xf1il"));
    }

    // Another user of the shared working folder links the listing's name to
    // a file of this user, or to a free name: the listing takes the link's
    // place and the file it names is neither written nor made.
    void ficheroEnlazado_data() { pruebas::FilasEnlace(); }
    void ficheroEnlazado() {
        QFETCH(bool, existe);
        // The test needs a second user to plant the link. Where that is not possible it is skipped
        // with the reason instead of passing without having checked anything.
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        // The folder and the outside file are held in named objects so that they last until the
        // final checks.
        const pruebas::CarpetaCompartida compartida;
        const pruebas::FicheroFuera victima(existe);
        const QString ruta = QDir::current().filePath(QStringLiteral("Listado de Clientes.txt"));
        QFile::remove(ruta);  // an earlier row's listing
        QVERIFY(pruebas::EnlacePlantado(victima.Ruta(), ruta));
        TablaTexto t;
        t.tamano = 10;
        t.columnas = {{"Nombre", ui::Twips(600), false}};
        t.filas = 1;
        t.texto = [](int, int) { return QStringLiteral("Añil"); };
        EscribirListado(t, ruta, QStringLiteral("Listado de Clientes"), false, {}, {}, {}, {});
        // Depending on the data row, this means that the file named by the link keeps its content
        // or that it still does not exist.
        QVERIFY(victima.Intacto(existe));
        QVERIFY(!QFileInfo(ruta).isSymLink());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reading the text back shows that the listing was really written, since a writer that
        // gave up would also leave the outside file untouched.
        QVERIFY(f.readAll().contains("A\xf1il"));
    }

    // A disk that fills while the listing is written says so.
    void ficheroDiscoLleno() {
        pruebas::DiscoPequeno disco(QDir::current().filePath(QStringLiteral("lleno")), 8);
        TablaTexto t;
        t.tamano = 10;
        t.columnas = {{"Nombre", ui::Twips(6000), false}};
        // The 2000 rows are meant to be more than the small disk holds, so the failure comes in
        // the middle of the writing and not when the file is opened.
        t.filas = 2000;
        t.texto = [](int f, int) { return QStringLiteral("Fila %1").arg(f); };
        const QString ruta = QDir::current().filePath(QStringLiteral("lleno/Listado.txt"));
        QCOMPARE(pruebas::NumeroDeError([&] { EscribirListado(t, ruta, QStringLiteral("T"), false, {}, {}, {}, {}); }), 61L);
    }

    void ficheroCarpetaInexistente() {
        TablaTexto t;
        // The table has no columns and no rows, so the error can only come from the missing
        // folder.
        t.tamano = 9;
        try {
            EscribirListado(t, QDir::temp().filePath(QStringLiteral("no/existe/x.txt")), QStringLiteral("T"), false, {}, {}, {}, {});
            QFAIL("no error");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), 76L);
        }
    }
};

REGISTRAR_PRUEBA(PruebaMotorListado)

}  // namespace PRUEBA_UNICA

#include "tst_MotorListado.moc"
