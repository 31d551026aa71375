// The lines as a table model: titles, alignment, the bold cells of the
// subtotal lines, the one empty line of a cleared grid.

#include "documents/design/LineasDocumento.h"

#include "core/Opciones.h"
#include "support/Pruebas.h"

#include <QFont>

class PruebaLineasDocumento : public QObject {
    Q_OBJECT

private slots:
    // The tax columns take their titles from the settings, "IVA" and "RE" when empty.
    void titulos_data() {
        QTest::addColumn<QString>("impuesto1");
        QTest::addColumn<QString>("impuesto2");
        QTest::addColumn<QString>("iva");
        QTest::addColumn<QString>("re");
        QTest::newRow("sin ajustes") << "" << "" << "IVA" << "RE";
        QTest::newRow("IGIC") << "IGIC" << "Rec." << "IGIC" << "Rec.";
    }
    void titulos() {
        QFETCH(QString, impuesto1);
        QFETCH(QString, impuesto2);
        QFETCH(QString, iva);
        QFETCH(QString, re);
        GuardarOpcion(QStringLiteral("TextoImpuesto1"), impuesto1);
        GuardarOpcion(QStringLiteral("TextoImpuesto2"), impuesto2);
        LineasDocumento l;
        QCOMPARE(l.columnCount(), 17);
        QCOMPARE(l.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Artículo"));
        QCOMPARE(l.headerData(14, Qt::Horizontal).toString(), QStringLiteral("Importe"));
        QCOMPARE(l.headerData(15, Qt::Horizontal).toString(), iva);
        QCOMPARE(l.headerData(16, Qt::Horizontal).toString(), re);
    }

    // Only an exact "Total Partida" description is bold, and only the
    // subtotal's Importe; the texts are left or right as their column.
    void negritaYAlineacion() {
        LineasDocumento l;
        QCOMPARE(l.rowCount(), 1);  // a cleared grid keeps one empty line
        std::vector<LineasDocumento::Fila> filas(3);
        filas[0].celdas[lineas::kDescripcion] = lineas::kTotalPartida;
        filas[1].celdas[lineas::kDescripcion] = QStringLiteral("total partida");
        filas[2].celdas[lineas::kDescripcion] = QStringLiteral("Total Partida ");
        l.Cargar(std::move(filas));
        l.PonerImporte(0, QStringLiteral("30,00"), true);
        l.PonerImporte(1, QStringLiteral("5,00"), false);
        const auto negrita = [&](int r, int c) { return l.index(r, c).data(Qt::FontRole).value<QFont>().bold(); };
        QVERIFY(negrita(0, lineas::kDescripcion));
        QVERIFY(negrita(0, lineas::kImporte));
        QVERIFY(!negrita(1, lineas::kDescripcion));
        QVERIFY(!negrita(1, lineas::kImporte));
        QVERIFY(!negrita(2, lineas::kDescripcion));
        QCOMPARE(l.index(0, lineas::kImporte).data().toString(), QStringLiteral("30,00"));
        const auto alineacion = [&](int c) { return Qt::Alignment(l.index(0, c).data(Qt::TextAlignmentRole).toInt()); };
        QVERIFY(alineacion(lineas::kDescripcion) & Qt::AlignLeft);
        QVERIFY(alineacion(lineas::kCantidad) & Qt::AlignRight);
        l.Limpiar();
        QCOMPARE(l.rowCount(), 1);
        QCOMPARE(l.Texto(0, lineas::kDescripcion), QString());
    }
};

REGISTRAR_PRUEBA(PruebaLineasDocumento)
#include "tst_LineasDocumento.moc"
