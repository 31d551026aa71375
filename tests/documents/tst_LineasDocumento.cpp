// The lines as a table model: titles, alignment, the bold cells of the
// subtotal lines, the one empty line of a cleared grid, and Qt's model
// checker over the edits of a document's lines.

#include "documents/design/LineasDocumento.h"

#include "core/Opciones.h"
#include "support/Pruebas.h"

#include <QAbstractItemModelTester>
#include <QFont>

namespace PRUEBA_UNICA {

namespace {

LineasDocumento::Fila FilaDe(const QString& articulo, const QString& descripcion) {
    LineasDocumento::Fila f;
    f.celdas[lineas::kArticulo] = articulo;
    f.celdas[lineas::kDescripcion] = descripcion;
    return f;
}

// The articles of the rows, in order.
QStringList ArticulosDeFilas(const LineasDocumento& l) {
    QStringList r;
    for (int i = 0; i < l.Filas(); ++i) r << l.Texto(i, lineas::kArticulo);
    return r;
}

}  // namespace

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

    // Every edit a document window makes of its lines, as Qt's model checker
    // sees it: a purchase's columns, then a sale's; the lines loaded at once;
    // cells, amounts and a work typed; rows added, inserted (before the
    // first, after the last, past the end) and removed (and out of range,
    // nothing); the grid cleared.
    void comprobadoPorQt() {
        LineasDocumento l;
        QAbstractItemModelTester comprobador(&l, QAbstractItemModelTester::FailureReportingMode::QtTest);
        l.PonerColumnas(lineas::kColumnas);
        l.Cargar({FilaDe("A", "Tablero"), FilaDe("B", "Puerta"), FilaDe("", lineas::kTotalPartida)});
        l.PonerTexto(1, lineas::kCantidad, QStringLiteral("2,00"));
        l.PonerTexto(1, lineas::kObra, QStringLiteral("3"));
        l.PonerImporte(2, QStringLiteral("30,00"), true);
        l.InsertarFila(0, FilaDe("P", "Primera"));
        l.InsertarFila(l.Filas(), FilaDe("U", "Última"));
        l.InsertarFila(99, FilaDe("F", "Fuera"));
        l.AnadirFila();
        l.EliminarFila(2);
        l.EliminarFila(-1);
        l.EliminarFila(l.Filas());
        QCOMPARE(ArticulosDeFilas(l), (QStringList{"P", "A", "", "U", "F", ""}));
        QCOMPARE(l.Texto(2, lineas::kImporte), QStringLiteral("30,00"));
        QVERIFY(l.FilaEn(2).importeNegrita);
        l.PonerColumnas(lineas::kColumnasVenta);
        QCOMPARE(l.columnCount(), lineas::kColumnasVenta);
        l.PonerTexto(0, lineas::kCantidad, QStringLiteral("1,00"));
        // A work column a sale does not show keeps what is put in it.
        l.PonerTexto(0, lineas::kObra, QStringLiteral("4"));
        QCOMPARE(l.Texto(0, lineas::kObra), QStringLiteral("4"));
        l.Limpiar();
        QCOMPARE(l.rowCount(), 1);
        QCOMPARE(ArticulosDeFilas(l), QStringList{QString()});
    }
};

REGISTRAR_PRUEBA(PruebaLineasDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_LineasDocumento.moc"
