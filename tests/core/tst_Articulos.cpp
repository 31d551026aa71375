// The articles' arithmetic without widgets: the prices from margins, an
// amount in the other currency and the type rules.

#include "core/modArticulos.h"
#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

using namespace articulos;

// Compares the text returned by the price, currency and type-rule functions with literal expected
// strings, so a change in rounding or number format fails too. Qt Test pairs each slot with the
// one of the same name plus _data and runs it once per row, fetching columns by name and type.
class PruebaArticulos : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, not just once per slot, so a row that switches the
    // global to pesetas can't affect the next.
    void init() { pruebas::MonedaEnEuros(); }  // a case may change the main currency

    void ajustarPrecio_data() {
        QTest::addColumn<bool>("pesetas");
        QTest::addColumn<QString>("compra");
        QTest::addColumn<QString>("beneficio");
        QTest::addColumn<QString>("precio");
        QTest::newRow("25 %") << false << "10,00" << "25" << "12,50";
        // 7,30 × 1,33 = 9,709, which must round up to 9,71.
        QTest::newRow("single") << false << "7,30" << "33" << "9,71";
        // In pesetas the dot groups thousands and the result has no decimals: 1000 × 1,125 = 1125.
        QTest::newRow("pesetas") << true << "1.000" << "12,5" << "1.125";
        QTest::newRow("sin compra") << false << "" << "40" << "0,00";
        QTest::newRow("sin margen") << false << "8,00" << "" << "8,00";
        // A negative margin lowers the price: 10,00 × 0,90 = 9,00.
        QTest::newRow("margen negativo") << false << "10,00" << "-10" << "9,00";
    }
    void ajustarPrecio() {
        QFETCH(bool, pesetas);
        QFETCH(QString, compra);
        QFETCH(QString, beneficio);
        QFETCH(QString, precio);
        if (pesetas) gMonedaPrincipal = 1;
        QCOMPARE(PrecioSegunBeneficio(compra, beneficio), precio);
    }

    void otraMoneda_data() {
        QTest::addColumn<bool>("pesetas");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("otra");
        // At 166,386 pesetas per euro, 10 gives 1663,86, rounded to a whole 1.664.
        QTest::newRow("euros a pesetas") << false << "10" << "1.664";
        // The way back gives 1664 / 166,386 = 10,0008, shown with two decimals.
        QTest::newRow("pesetas a euros") << true << "1.664" << "10,00";
        QTest::newRow("vacio") << false << "" << "0";
    }
    void otraMoneda() {
        QFETCH(bool, pesetas);
        QFETCH(QString, importe);
        QFETCH(QString, otra);
        // Must precede the call, which takes no currency argument.
        if (pesetas) gMonedaPrincipal = 1;
        QCOMPARE(ImporteOtraMoneda(importe), otra);
    }

    void reglasDeTipo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<bool>("sinStock");
        QTest::addColumn<bool>("multiplos");
        QTest::newRow("mano de obra") << "Mano de Obra" << "Horas" << true << false;
        QTest::newRow("metros lineales") << "Metros Lineales" << "" << false << true;
        QTest::newRow("metros cubicos") << "Metros Cubicos" << "" << false << true;
        QTest::newRow("unidades") << "Unidades" << "" << false << false;
        // Shares its first word with the metre types, yet must not get multiples.
        QTest::newRow("otro") << "Metros Raros" << "" << false << false;
    }
    void reglasDeTipo() {
        QFETCH(QString, tipo);
        QFETCH(QString, unidad);
        QFETCH(bool, sinStock);
        QFETCH(bool, multiplos);
        const ReglasTipo r = ReglasDeTipo(tipo);
        // A failed QCOMPARE leaves the slot, so later mismatches in that row go unreported.
        QCOMPARE(r.unidadMedida, unidad);
        QCOMPARE(r.sinStock, sinStock);
        QCOMPARE(r.conMultiplos, multiplos);
    }
};

REGISTRAR_PRUEBA(PruebaArticulos)

}  // namespace PRUEBA_UNICA

#include "tst_Articulos.moc"
