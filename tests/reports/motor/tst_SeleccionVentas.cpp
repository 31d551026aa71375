// The lines listed article by article without the window, on a small company
// worked by hand: the rows in their order (delivery notes from the highest
// number, then invoices, then notes in series B, then the subtotal), the sums
// of the texts as shown, the ranges on party, article, family and date, and
// every bad bound refused before a statement runs.

#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "reports/modSeleccionVentas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using listado::EleccionSeleccion;
using pruebas::Registro;

namespace {

const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

// No discount and no extra fields: what a line is worth here is quantity × price.
pruebas::LineaPrueba Linea(const char* articulo, double cantidad, double precio) {
    return {QString::fromUtf8(articulo), cantidad, precio};
}

void Filas() {
    struct Articulo {
        const char* referencia;
        const char* descripcion;
        int familia;
    };
    // Each article tries one rule. A10 falls between A1 and A2 when compared as text; family 10
    // comes after 2 as a number but before it as text; CERO will cancel in quantity and amount,
    // QTY0 in quantity alone; SIN is never sold and must not appear.
    for (const Articulo& a : {Articulo{"A1", "Tablero", 1}, {"A10", "Listón", 1}, {"A2", "Cola", 2}, {"B1", "Barniz", 10},
                              {"CERO", "Tornillo", 2}, {"QTY0", "Clavo", 2}, {"SIN", "Lija", 2}})
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), a.referencia},
                                               {QStringLiteral("Descripcion"), a.descripcion},
                                               {QStringLiteral("Familia"), a.familia}});
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Maderas Sol"}});
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), "Barnices"}});
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 40}, {QStringLiteral("Razon Social"), "Pinos"}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), "Cocina"}});
    // Lowercase article codes on a line still name the article.
    pruebas::Documento(kAlbaranes, 5, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                       {Linea("A1", 1.004, 10), Linea("a1", 1.004, 10), Linea("CERO", 1, 1), Linea("QTY0", 1, 3)});
    // The one document with a work, so a choice by work 3 must return exactly its four lines. Its
    // returns meet the sales of note 5: CERO goes back at the same price (1 - 1 = 0), QTY0 at 1
    // after being sold at 3, which leaves 2,00 with no quantity.
    pruebas::Documento(kAlbaranes, 7,
                       {{QStringLiteral("Cliente"), 2}, {QStringLiteral("Obra"), 3}, {QStringLiteral("Fecha"), QDate(2026, 4, 1)}},
                       {Linea("A1", 1.004, 10), Linea("A10", 2, 5), Linea("CERO", -1, 1), Linea("QTY0", -1, 1)});
    // A peseta invoice of a client without record, with the reference line of a delivery note.
    pruebas::Documento(QStringLiteral("Facturas de Venta"), 3,
                       {{QStringLiteral("Cliente"), 9}, {QStringLiteral("Fecha"), QDate(2026, 2, 1)}, {QStringLiteral("Moneda"), std::int16_t(1)}},
                       {Linea("ALBARA5", 1, 7), Linea("A10", 1, 1000)});
    // B1 is sold here and nowhere else, so it shows up when series B is on and is missing
    // otherwise.
    pruebas::Documento(QStringLiteral("Notas de Venta"), 1, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 5)}},
                       {Linea("B1", 1, 2)});
    // A line whose header is gone.
    Registro(QStringLiteral("Lineas Albaranes de Venta"), {{QStringLiteral("Numero"), 99},
                                                           {QStringLiteral("Linea"), 1},
                                                           {QStringLiteral("Articulo"), "A2"},
                                                           {QStringLiteral("Cantidad"), 1.0f},
                                                           {QStringLiteral("Precio"), 1.0f}});
    // A purchase of the same article A1, which must stay out of the sales listings: with it, the
    // three units sold would become five.
    pruebas::Documento(QStringLiteral("Albaranes de Compra"), 2, {{QStringLiteral("Proveedor"), 40}, {QStringLiteral("Fecha"), QDate(2026, 1, 9)}},
                       {Linea("A1", 2, 3)});
}

QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("seleccion_ventas"), Filas); }

// Gives whole rows joined by bars or, with soloArticulos, the article cell of the subtotal rows.
// In that second form an article whose lines cancel out is absent, even if its lines were listed.
QStringList Textos(const listado::ResultadoSeleccion& r, bool soloArticulos = false) {
    QStringList t;
    for (const auto& f : r.filas) {
        if (soloArticulos) {
            if (f.subtotal) t << f.celdas.at(4);
        } else {
            t << f.celdas.join(QLatin1Char('|'));
        }
    }
    return t;
}

// The type has to be set for each run; the purchase cases build their own choice with "Compras" in
// place of this one.
EleccionSeleccion Ventas() {
    EleccionSeleccion e;
    e.tipo = QStringLiteral("Ventas");
    return e;
}

// Row 0 is the party, 1 the article and 2 the date. Two flags of the choice change what a row is
// compared with: porObra turns the party into a work, and familia turns the article into a family
// number.
EleccionSeleccion Con(EleccionSeleccion e, int fila, const char* desde, const char* hasta) {
    e.criterios[static_cast<std::size_t>(fila)] = {true, QString::fromUtf8(desde), QString::fromUtf8(hasta)};
    return e;
}

}  // namespace

// The cases differ in the choice they pass and share one company, set up once before the first.
// The figures of each case count on that company staying as Filas left it.
class PruebaSeleccionVentas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(Plantilla()); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    // Every row of the company, worked by hand: a line shows its document's
    // currency, the sums are in euros (30,12 + 16,01 + 1,00 + 0,00 + 2,00).
    void todo() {
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccion(Ventas());
        // Articles go in text order, A10 before A2, and the lowercase a1 line joins A1. The line
        // without header (99) has no date or party, and its price and amount show without
        // decimals, yet its subtotal is in euros. The ALBARA5 line gives no row and adds nothing.
        // CERO gets no subtotal, while QTY0 does, since its amount is not zero.
        const QStringList esperadas{
            "Albaranes de Venta|7|01-04-2026|2 - Barnices|A1 - Tablero|1,00|10,00|10,04",
            "Albaranes de Venta|5|01-03-2026|1 - Maderas Sol|A1 - Tablero|1,00|10,00|10,04",
            "Albaranes de Venta|5|01-03-2026|1 - Maderas Sol|A1 - Tablero|1,00|10,00|10,04",
            "Subtotal Artículo:||||A1 - Tablero|3,00||30,12",
            "Albaranes de Venta|7|01-04-2026|2 - Barnices|A10 - Listón|2,00|5,00|10,00",
            "Facturas de Venta|3|01-02-2026|9 -  ¡¡ NO EXISTE !! |A10 - Listón|1,00|1.000|1.000",
            // 10,00 + the peseta invoice's 1.000 at 166,386: 6,0101 → 6,01.
            "Subtotal Artículo:||||A10 - Listón|3,00||16,01",
            "Albaranes de Venta|99|||A2 - Cola|1,00|1|1",
            "Subtotal Artículo:||||A2 - Cola|1,00||1,00",
            "Albaranes de Venta|7|01-04-2026|2 - Barnices|CERO - Tornillo|-1,00|1,00|-1,00",
            "Albaranes de Venta|5|01-03-2026|1 - Maderas Sol|CERO - Tornillo|1,00|1,00|1,00",
            "Albaranes de Venta|7|01-04-2026|2 - Barnices|QTY0 - Clavo|-1,00|1,00|-1,00",
            "Albaranes de Venta|5|01-03-2026|1 - Maderas Sol|QTY0 - Clavo|1,00|3,00|3,00",
            "Subtotal Artículo:||||QTY0 - Clavo|0,00||2,00",
        };
        QCOMPARE(Textos(r), esperadas);
        QCOMPARE(r.subtotales, 4);
        // Detail rows, not different documents: 3 of A1, 2 of A10, 1 of A2, 2 of CERO and 2 of
        // QTY0.
        QCOMPARE(r.Documentos(), 10);
        // 3,00 + 3,00 + 1,00, with CERO and QTY0 adding zero. The A1 lines count as the 1,00 they
        // show; their stored 1.004 would give 3,01 for that article.
        QCOMPARE(r.sumaCantidad, QStringLiteral("7,00"));
        QCOMPARE(r.sumaImporte, QStringLiteral("49,13"));
    }

    // Only the subtotals: the same sums, no document counted.
    void soloSubtotales() {
        EleccionSeleccion e = Ventas();
        e.soloSubtotales = true;
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccion(e);
        QCOMPARE(static_cast<int>(r.filas.size()), 4);
        // CERO has no subtotal, so in this form nothing of it is left in the list: four rows for
        // five articles with lines.
        for (const auto& f : r.filas) QVERIFY(f.subtotal);
        QCOMPARE(r.Documentos(), 0);
        QCOMPARE(r.sumaCantidad, QStringLiteral("7,00"));
        QCOMPARE(r.sumaImporte, QStringLiteral("49,13"));
    }

    // Which articles get a subtotal under each choice.
    void rangos_data() {
        QTest::addColumn<EleccionSeleccion>("eleccion");
        QTest::addColumn<QStringList>("articulos");
        QTest::addColumn<int>("documentos");
        const EleccionSeleccion v = Ventas();
        EleccionSeleccion b = v;
        b.modoB = true;
        EleccionSeleccion familia = v;
        familia.familia = true;
        // Series B is needed too: family 10 has just B1, which is sold in a note and would
        // otherwise be missing from the range.
        familia.modoB = true;
        EleccionSeleccion obra = v;
        obra.porObra = true;
        EleccionSeleccion compras;
        compras.tipo = QStringLiteral("Compras");
        // The note adds one row to the ten. B1 takes its place by article, before QTY0, and CERO
        // still cancels and stays out.
        QTest::newRow("serie B: la nota tras las facturas") << b << QStringList{"A1 - Tablero", "A10 - Listón", "A2 - Cola", "B1 - Barniz", "QTY0 - Clavo"} << 11;
        // The bounds compare as text, so A10 lies between A1 and A2: 3 + 2 + 1 rows.
        QTest::newRow("A1..A2 toma A10") << Con(v, 1, "A1", "A2") << QStringList{"A1 - Tablero", "A10 - Listón", "A2 - Cola"} << 6;
        // Compared as text, "2" to "10" would be an empty range. As numbers it takes families 2
        // and 10: one row of A2, one of B1 and two each of CERO and QTY0, six in all.
        QTest::newRow("familias por número") << Con(familia, 1, "2", "10") << QStringList{"A2 - Cola", "B1 - Barniz", "QTY0 - Clavo"} << 6;
        // A line without header has no client to compare, so it drops out as soon as there is a
        // client range: 10 - 1 rows. Client 9 has no record but its number is in the range, so its
        // invoice stays.
        QTest::newRow("clientes: la línea sin cabecera fuera") << Con(v, 0, "1", "9") << QStringList{"A1 - Tablero", "A10 - Listón", "QTY0 - Clavo"} << 9;
        // Alone, the returns of CERO and QTY0 add to something.
        QTest::newRow("cliente 2 incluido") << Con(v, 0, "2", "2")
                                            << QStringList{"A1 - Tablero", "A10 - Listón", "CERO - Tornillo", "QTY0 - Clavo"} << 4;
        // Note 5 is the only document left. CERO has a subtotal here because its return is dated
        // in April, outside the range.
        QTest::newRow("marzo") << Con(v, 2, "01-03-2026", "31-03-2026") << QStringList{"A1 - Tablero", "CERO - Tornillo", "QTY0 - Clavo"} << 4;
        // The same four lines as client 2, reached through the work of note 7 instead of its
        // client.
        QTest::newRow("por obra") << Con(obra, 0, "3", "3")
                                  << QStringList{"A1 - Tablero", "A10 - Listón", "CERO - Tornillo", "QTY0 - Clavo"} << 4;
        QTest::newRow("compras: proveedor 40 con el límite 40") << Con(compras, 0, "40", "40") << QStringList{"A1 - Tablero"} << 1;
    }
    void rangos() {
        QFETCH(EleccionSeleccion, eleccion);
        QFETCH(QStringList, articulos);
        QFETCH(int, documentos);
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccion(eleccion);
        QCOMPARE(Textos(r, true), articulos);
        QCOMPARE(r.Documentos(), documentos);
    }

    // The party column of a work and of a supplier.
    void partes() {
        EleccionSeleccion obra = Con(Ventas(), 0, "3", "3");
        obra.porObra = true;
        // Delivery note 7 again, which shows "2 - Barnices" in this column when the listing goes
        // by client: porObra changes the text of the party as well as the range.
        QCOMPARE(listado::EjecutarSeleccion(obra).filas.front().celdas.at(3), QStringLiteral("3 - Cocina"));
        EleccionSeleccion compras;
        compras.tipo = QStringLiteral("Compras");
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccion(compras);
        // The purchase listing uses the same eight columns, with the supplier as party: 2 × 3,00 =
        // 6,00.
        QCOMPARE(Textos(r).front(), QStringLiteral("Albaranes de Compra|2|09-01-2026|40 - Pinos|A1 - Tablero|2,00|3,00|6,00"));
        QCOMPARE(listado::ClasesDeSeleccion(QStringLiteral("Compras"), true),
                 (QStringList{"Albaranes de Compra", "Facturas de Compra", "Notas de Compra"}));
    }

    // A bound that is no value of its kind stops the run with the common error.
    void limitesMalos_data() {
        QTest::addColumn<EleccionSeleccion>("eleccion");
        EleccionSeleccion familia = Ventas();
        familia.familia = true;
        QTest::newRow("código pegado") << Con(Ventas(), 0, "7a", "9");
        QTest::newRow("código vacío") << Con(Ventas(), 0, "1", "");
        // A code with decimals is refused, not rounded to 1 or 2.
        QTest::newRow("código con decimales") << Con(Ventas(), 0, "1,5", "9");
        // The family flag is what makes "x" a bad bound. Without it the same row takes article
        // references, which can be any text.
        QTest::newRow("familia que no es número") << Con(familia, 1, "1", "x");
        QTest::newRow("fecha imposible") << Con(Ventas(), 2, "310299", "31-12-2026");
        QTest::newRow("fecha vacía") << Con(Ventas(), 2, "", "31-12-2026");
    }
    void limitesMalos() {
        QFETCH(EleccionSeleccion, eleccion);
        try {
            listado::EjecutarSeleccion(eleccion);
            // Reached when the run accepts the bad bound: the case is marked as failed and ends
            // here, without going through the catch.
            QFAIL("sin error");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), errores::TiposNoCoinciden);
        }
    }

    // A quote in an article bound is a value, never SQL.
    void comillaEnArticulo() {
        // Pasted into the statement, the quotes would close the text and the OR would hold for
        // every line, so the listing would come back full. Taken as a value, it is a reference
        // that no article has.
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccion(Con(Ventas(), 1, "' OR '1'='1", "' OR '1'='1"));
        QVERIFY(r.filas.empty());
        QCOMPARE(r.sumaImporte, QStringLiteral("0,00"));
    }
};

REGISTRAR_PRUEBA(PruebaSeleccionVentas)

}  // namespace PRUEBA_UNICA

#include "tst_SeleccionVentas.moc"
