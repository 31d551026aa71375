// The purchase lines listed work by work without the window, on a small
// company worked by hand: works in Codigo order, each with its delivery-note,
// invoice and (series B) note lines and its subtotal; the sums of the texts
// as shown; the supplier, work and date ranges with their bounds included;
// every bad bound refused before a statement runs.

#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "reports/modSeleccionObras.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using listado::EleccionObras;
using pruebas::Registro;

namespace {

// The work goes on the line, not on the document header, so one delivery note can serve several
// works: note 5 below has two lines for work 1 and one for work 2.
pruebas::LineaPrueba Linea(const char* articulo, double cantidad, double precio, int obra, double descuento = 0,
                           const char* descripcion = "") {
    pruebas::LineaPrueba l{QString::fromUtf8(articulo), cantidad, precio, descuento};
    l.otros = {{QStringLiteral("Obra"), obra}, {QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)}};
    return l;
}

void Filas() {
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 12}, {QStringLiteral("Razon Social"), "Pinos"}});
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 40}, {QStringLiteral("Razon Social"), "Robles"}});
    // The first element names the pair type, so the rest can be plain braces. Work 3 gets no line
    // anywhere below: it must give no row, yet it still takes a step of the progress.
    for (const auto& [codigo, nombre] : {std::pair{1, "Cocina"}, {2, "Baño"}, {3, "Vacía"}, {4, "Devolución"}})
        Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), nombre}});
    const QString albaranes = QStringLiteral("Albaranes de Compra");
    // A quantity of 1.004 shows as 1,00 while its amount keeps the thousandths: 1.004 × 10 = 10,04
    // and 1.004 × 5 = 5,02. That separates a sum of shown texts from a sum of stored values. The
    // line without article is listed by its description, and the last takes 10 % off: 2 × 3 = 6,
    // less 0,60, is 5,40.
    pruebas::Documento(albaranes, 5, {{QStringLiteral("Proveedor"), 12}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                       {Linea("A1", 1.004, 10, 1, 0, "Tablero"), Linea("", 1.004, 5, 1, 0, "Porte"), Linea("A2", 2, 3, 2, 10, "Cola")});
    // Saved after note 5 but expected before it, so the order of the rows cannot come from the
    // order of saving.
    pruebas::Documento(albaranes, 3, {{QStringLiteral("Proveedor"), 40}, {QStringLiteral("Fecha"), QDate(2026, 1, 15)}},
                       {Linea("A1", 1, 4, 1, 0, "Tablero")});
    // A return that cancels the purchase: lines, but no subtotal.
    pruebas::Documento(albaranes, 6, {{QStringLiteral("Proveedor"), 12}, {QStringLiteral("Fecha"), QDate(2026, 5, 1)}},
                       {Linea("A1", 1, 1, 4, 0, "Tablero"), Linea("A1", -1, 1, 4, 0, "Tablero")});
    // A peseta invoice of a supplier without record.
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 2,
                       {{QStringLiteral("Proveedor"), 99}, {QStringLiteral("Fecha"), QDate(2026, 2, 1)}, {QStringLiteral("Moneda"), std::int16_t(1)}},
                       {Linea("A1", 1, 1000, 1, 0, "Tablero")});
    // Listed in series B alone, where it adds one row and 2,00 to the total.
    pruebas::Documento(QStringLiteral("Notas de Compra"), 1, {{QStringLiteral("Proveedor"), 12}, {QStringLiteral("Fecha"), QDate(2026, 3, 5)}},
                       {Linea("A1", 1, 2, 1, 0, "Tablero")});
    // A sale for work 1 is no purchase.
    pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1, {{QStringLiteral("Obra"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                       {pruebas::LineaPrueba{QStringLiteral("A1"), 7, 7}});
}

QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("seleccion_obras"), Filas); }

// An empty cell leaves two bars together, so a value in the wrong column changes the text. A
// subtotal row fills the label, the work (cell 4), the quantity (6) and the amount (9).
QStringList Textos(const listado::ResultadoSeleccion& r) {
    QStringList t;
    for (const auto& f : r.filas) t << f.celdas.join(QLatin1Char('|'));
    return t;
}

// The work of each subtotal row.
QStringList Obras(const listado::ResultadoSeleccion& r) {
    QStringList t;
    for (const auto& f : r.filas)
        if (f.subtotal) t << f.celdas.at(4);
    return t;
}

// Row 0 is the supplier, 1 the work and 2 the date. The choice comes by value, so the caller's
// copy stays as it was. The bounds stay text, which lets a bad one such as "7a" get as far as the
// run.
EleccionObras Con(EleccionObras e, int fila, const char* desde, const char* hasta) {
    e.criterios[static_cast<std::size_t>(fila)] = {true, QString::fromUtf8(desde), QString::fromUtf8(hasta)};
    return e;
}

}  // namespace

// Qt Test runs initTestCase once before the cases and cleanupTestCase once after them, so the
// cases share one company. They must not write to it, or the figures of the cases that follow
// would no longer hold.
class PruebaSeleccionObras : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(Plantilla()); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    // Every row of the company, worked by hand, and the progress through the works.
    void todo() {
        QList<int> progreso;
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccionObras({}, [&](int p) { progreso << p; });
        // Inside a work the delivery notes come by number and the invoices follow. Work 4 shows
        // both its lines but no subtotal, since 1,00 and -1,00 cancel in quantity and in amount.
        const QStringList esperadas{
            "Albaranes de Compra|3|15-01-2026|40 - Robles|1 - Cocina|A1 - Tablero|1,00|4,00|0|4,00",
            "Albaranes de Compra|5|01-03-2026|12 - Pinos|1 - Cocina|A1 - Tablero|1,00|10,00|0|10,04",
            "Albaranes de Compra|5|01-03-2026|12 - Pinos|1 - Cocina|Porte|1,00|5,00|0|5,02",
            "Facturas de Compra|2|01-02-2026|99 -  ¡¡ NO EXISTE !! |1 - Cocina|A1 - Tablero|1,00|1.000|0|1.000",
            // 4,00 + 10,04 + 5,02 + the peseta 1.000 at 166,386 (6,01).
            "Subtotal Obra:||||1 - Cocina||4,00|||25,07",
            "Albaranes de Compra|5|01-03-2026|12 - Pinos|2 - Baño|A2 - Cola|2,00|3,00|10|5,40",
            "Subtotal Obra:||||2 - Baño||2,00|||5,40",
            "Albaranes de Compra|6|01-05-2026|12 - Pinos|4 - Devolución|A1 - Tablero|1,00|1,00|0|1,00",
            "Albaranes de Compra|6|01-05-2026|12 - Pinos|4 - Devolución|A1 - Tablero|-1,00|1,00|0|-1,00",
        };
        QCOMPARE(Textos(r), esperadas);
        QCOMPARE(r.subtotales, 2);
        // The count is of detail rows, not of different documents: nine rows less two subtotals.
        // Delivery note 5 counts three times, once for each of its lines.
        QCOMPARE(r.Documentos(), 7);
        // 4,00 + 2,00 from the shown quantities, work 4 adding nothing. The stored quantities of
        // work 1 add up to 4,008 and would have shown 4,01.
        QCOMPARE(r.sumaCantidad, QStringLiteral("6,00"));
        QCOMPARE(r.sumaImporte, QStringLiteral("30,47"));
        // Four works make steps of 25, the empty work 3 included. The last value is 75: no closing
        // 100 is reported.
        QCOMPARE(progreso, (QList<int>{0, 25, 50, 75}));
    }

    // Only the subtotals: the same sums, no document counted.
    void soloSubtotales() {
        EleccionObras e;
        e.soloSubtotales = true;
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccionObras(e);
        QCOMPARE(Obras(r), (QStringList{"1 - Cocina", "2 - Baño"}));
        // Obras skips detail rows, so the number of rows is checked apart to prove that none was
        // left in the list.
        QCOMPARE(static_cast<int>(r.filas.size()), 2);
        QCOMPARE(r.Documentos(), 0);
        QCOMPARE(r.sumaCantidad, QStringLiteral("6,00"));
        QCOMPARE(r.sumaImporte, QStringLiteral("30,47"));
    }

    // Which works get a subtotal, and how many lines, under each choice.
    void rangos_data() {
        QTest::addColumn<EleccionObras>("eleccion");
        QTest::addColumn<QStringList>("obras");
        QTest::addColumn<int>("documentos");
        QTest::addColumn<QString>("importe");
        EleccionObras b;
        b.modoB = true;
        // The series B note adds one row and 2,00 to the full listing: 7 + 1 rows and 30,47 + 2,00
        // = 32,47.
        QTest::newRow("serie B: la nota tras la factura") << b << QStringList{"1 - Cocina", "2 - Baño"} << 8 << "32,47";
        // Supplier 99 falls outside, and with it the peseta invoice: 30,47 - 6,01 = 24,46.
        // Suppliers 12 and 40 sit exactly on the bounds and must stay.
        QTest::newRow("proveedores 12 a 40, límites incluidos") << Con({}, 0, "12", "40") << QStringList{"1 - Cocina", "2 - Baño"} << 6 << "24,46";
        QTest::newRow("proveedor 40 con el límite 40") << Con({}, 0, "40", "40") << QStringList{"1 - Cocina"} << 1 << "4,00";
        QTest::newRow("obras 2 a 3") << Con({}, 1, "2", "3") << QStringList{"2 - Baño"} << 1 << "5,40";
        QTest::newRow("obra 4 sola: líneas sin subtotal") << Con({}, 1, "4", "4") << QStringList{} << 2 << "0,00";
        // Delivery note 5 is the one document of that day: 10,04 + 5,02 + 5,40 = 20,46 in three
        // lines.
        QTest::newRow("un día, en los dos límites") << Con({}, 2, "01-03-2026", "01-03-2026") << QStringList{"1 - Cocina", "2 - Baño"} << 3
                                                    << "20,46";
        // With no work to go through, the sum must still be a formatted zero, not an empty text.
        QTest::newRow("ninguna obra en el rango") << Con({}, 1, "50", "60") << QStringList{} << 0 << "0,00";
    }
    void rangos() {
        QFETCH(EleccionObras, eleccion);
        QFETCH(QStringList, obras);
        QFETCH(int, documentos);
        QFETCH(QString, importe);
        const listado::ResultadoSeleccion r = listado::EjecutarSeleccionObras(eleccion);
        QCOMPARE(Obras(r), obras);
        QCOMPARE(r.Documentos(), documentos);
        QCOMPARE(r.sumaImporte, importe);
    }

    // A bound that is no value of its kind stops the run before any row.
    void limitesMalos_data() {
        QTest::addColumn<EleccionObras>("eleccion");
        QTest::newRow("proveedor pegado") << Con({}, 0, "7a", "40");
        // An empty bound is refused like any other bad one; it does not mean a range open at that
        // end.
        QTest::newRow("obra vacía") << Con({}, 1, "", "3");
        QTest::newRow("obra con letras") << Con({}, 1, "1", "x");
        QTest::newRow("fecha imposible") << Con({}, 2, "310299", "31-12-2026");
    }
    void limitesMalos() {
        QFETCH(EleccionObras, eleccion);
        int avances = 0;
        try {
            listado::EjecutarSeleccionObras(eleccion, [&](int) { ++avances; });
            // QFAIL records the failure and leaves the function, so the check after the catch is
            // reached when the expected error was thrown. An exception of another type is not
            // caught here and fails the case too.
            QFAIL("sin error");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), errores::TiposNoCoinciden);
        }
        QCOMPARE(avances, 0);
    }
};

REGISTRAR_PRUEBA(PruebaSeleccionObras)

}  // namespace PRUEBA_UNICA

#include "tst_SeleccionObras.moc"
