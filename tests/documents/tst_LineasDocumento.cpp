// The lines as a table model: titles, alignment, the bold cells of the
// subtotal lines, the one empty line of a cleared grid, and Qt's model
// checker over the edits of a document's lines.

#include "documents/design/LineasDocumento.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "support/EmpresaPrueba.h"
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
    // What a typed text may not be, by column and the format its cell is
    // committed with (euros, quantities and discounts with two decimals).
    void avisoTecleado_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aviso");
        using namespace lineas;
        QTest::newRow("cantidad de 41 cifras") << kCantidad << QString(41, QLatin1Char('9')) << true;
        QTest::newRow("cantidad 0,123456789012345") << kCantidad << "0,123456789012345" << false;
        QTest::newRow("precio 123456789012345") << kPrecio << "123456789012345" << true;
        QTest::newRow("precio 16777217") << kPrecio << "16777217" << true;
        QTest::newRow("precio 16777216") << kPrecio << "16777216" << false;
        QTest::newRow("precio 12345678,9012345") << kPrecio << "12345678,9012345" << true;
        QTest::newRow("precio 12345,67") << kPrecio << "12345,67" << false;
        QTest::newRow("IVA 5,2") << kIVA << "5,2" << false;
        QTest::newRow("IVA 0,123456789") << kIVA << "0,123456789" << true;
        QTest::newRow("descuento 150") << kDescuento << "150" << true;
        QTest::newRow("descuento -5") << kDescuento << "-5" << true;
        QTest::newRow("descuento 100") << kDescuento << "100" << false;
        QTest::newRow("descuento 100,004") << kDescuento << "100,004" << false;
        QTest::newRow("descuento 0") << kDescuento << "0" << false;
        QTest::newRow("no es un número") << kCantidad << "abc" << false;
        QTest::newRow("descripción") << kDescripcion << QString(41, QLatin1Char('9')) << false;
    }
    void avisoTecleado() {
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(bool, aviso);
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        const int formato = columna == lineas::kPrecio ? 2 : columna == lineas::kCantidad ? 3 : columna == lineas::kDescuento ? 4 : kSinTipo;
        QCOMPARE(!lineas::AvisoTecleado(columna, texto, formato).isEmpty(), aviso);
    }

    // A line stores and bills its quantity as its cell shows it, whatever text
    // the cell was given: at the quantity decimals, halves away from zero.
    void cantidadDeTexto_data() {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("cantidad");
        QTest::newRow("0,123456789012345") << 2 << "0,123456789012345" << "0,12";
        QTest::newRow("0,125") << 2 << "0,125" << "0,13";
        QTest::newRow("-0,125") << 2 << "-0,125" << "-0,13";
        QTest::newRow("2,5 sin decimales") << 0 << "2,5" << "3";
        QTest::newRow("41 cifras") << 2 << QString(41, QLatin1Char('9')) << "0,00";
    }
    void cantidadDeTexto() {
        QFETCH(int, decimales);
        QFETCH(QString, texto);
        QFETCH(QString, cantidad);
        pruebas::MonedaEnEuros({2, 0, decimales, 2});
        const float q = lineas::CantidadDeTexto(texto);
        // What is stored reads back as the text shown.
        QCOMPARE(db::DecimalDeSingle(q), ADoble(cantidad));
        QCOMPARE(FormatearValor(db::Valor(q), 3), cantidad);
    }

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
