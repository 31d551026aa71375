// The purchase rules of a line and of the header without a window: an
// article priced from its last purchase price for a supplier's discount
// class and tax regime, the minimum purchase, the quantity of a measured
// line, and what a supplier gives the header. Where a sales rule would read
// another field (the average cost, the observations, the waste, the minimum
// sale), the fixture gives it a value of its own, so that reading it shows.

#include "core/TiposDocumento.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/modLineasCompra.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

// The purchase fixture (DocumentosPrueba.h) and: payment method 1; "BAR", a
// varnish whose sales fields differ from its purchase ones; "LINP", linear
// metres with waste and a minimum sale; "CUAM", square metres with a minimum
// purchase of 2; supplier 7, with a notice, a payment method not on file,
// regime E and a limit of 0, and supplier 8 with a limit of 0,01, each owing
// 0,01 on a purchase invoice; supplier 9 without a name.
void FilasLineasCompra() {
    pruebas::ArticulosDeCompra();
    Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Contado"}});
    Registro(QStringLiteral("Articulos"), {{"Referencia", "BAR"}, {"Descripcion", "Barniz"}, {"Observaciones", "Barniz al agua, incoloro"},
                                           {"Incluir Observaciones", true}, {"Ultimo Precio Compra", 3.5f}, {"Precio Medio Compra", 9.0f},
                                           {"PVP 1", 20.0f}, {"Minimo Comprar", 2.0f}, {"Minimo Vender", 4.0f}, {"Perdidas", 0.5f},
                                           {"Tipo Impuesto", 1}});
    Registro(QStringLiteral("Articulos"), {{"Referencia", "LINP"}, {"Descripcion", "Moldura"}, {"Tipo Articulo", "Metros Lineales"},
                                           {"Perdidas", 0.5f}, {"Minimo Vender", 3.0f}});
    Registro(QStringLiteral("Articulos"), {{"Referencia", "CUAM"}, {"Descripcion", "Medido"}, {"Tipo Articulo", "Metros Cuadrados"},
                                           {"Minimo Comprar", 2.0f}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 7}, {"Razon Social", "Cobra Pronto"}, {"Aviso", "Llamar antes"}, {"Riesgo", 0.0f},
                                             {"Impuestos", "E"}, {"Forma de Pago", 9}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 8}, {"Razon Social", "Justo"}, {"Riesgo", 0.01f}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 9}, {"Tabla Descuento", std::int16_t(2)}});
    const QString facturas = tipos::Nombre(tipos::Documento::FacturasCompra);
    pruebas::Documento(facturas, 2400001, {{"Proveedor", 7}, {"Fecha", QDate(2024, 1, 2)}}, {{"", 1, 0.01, 0, 0, 0}});
    pruebas::Documento(facturas, 2400002, {{"Proveedor", 8}, {"Fecha", QDate(2024, 1, 2)}}, {{"", 1, 0.01, 0, 0, 0}});
}

MedidasLinea MedidasDeCompra(const QStringList& textos) {
    MedidasLinea m;
    for (int i = 0; i < 8; ++i) m[static_cast<std::size_t>(i)] = textos.value(i);
    return m;
}

}  // namespace

class PruebaLineasCompra : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(pruebas::PlantillaConFilas(QStringLiteral("lineascompra"), FilasLineasCompra)); }
    void init() {
        // Quantities and discounts with two decimals, as the purchase windows' tests.
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        gAvisarRiesgo = false;
    }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    // The discount of the discount table's field C<supplier class><article
    // class> (TAB is of class 3, the others of none, 0; C20 is empty); IVA
    // and RE of tax type 1 (21 and 5,2) by the regime; the last purchase
    // price as cost and price; the minimum purchase, or 1, as the quantity.
    void articulo_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<QStringList>("celdas");  // coste, precio, cantidad, descuento, iva, re
        QTest::addColumn<float>("minimo");
        QTest::newRow("C23, régimen R") << "TAB" << 2 << "R" << QStringList{"10,00", "10,00", "1,00", "7,00", "21", "5,2"} << 0.f;
        QTest::newRow("C13, régimen I") << "TAB" << 1 << "I" << QStringList{"10,00", "10,00", "1,00", "2,00", "21", "0"} << 0.f;
        QTest::newRow("C10, régimen E") << "MIN" << 1 << "E" << QStringList{"2,00", "2,00", "5,00", "4,00", "0", "0"} << 5.f;
        QTest::newRow("C20 vacío, régimen P") << "MIN" << 2 << "P" << QStringList{"2,00", "2,00", "5,00", "0,00", "7", "0"} << 5.f;
        // Neither the average cost 9, the tariff 20 nor the minimum sale 4.
        QTest::newRow("campos de venta") << "BAR" << 2 << "I" << QStringList{"3,50", "3,50", "2,00", "0,00", "21", "0"} << 2.f;
        // No tax type on file, no price.
        QTest::newRow("sin tipo de impuesto") << "LINP" << 2 << "R" << QStringList{"0,00", "0,00", "1,00", "0,00", "0", "0"} << 0.f;
    }
    void articulo() {
        QFETCH(QString, referencia);
        QFETCH(int, clase);
        QFETCH(QString, regimen);
        QFETCH(QStringList, celdas);
        QFETCH(float, minimo);
        const ArticuloCompra a = CargarArticuloCompra(referencia, clase, regimen);
        QVERIFY(a.linea.existe);
        const LineaArticulo& l = a.linea;
        QCOMPARE((QStringList{l.coste, l.precio, l.cantidad, l.descuento, l.iva, l.re}), celdas);
        QCOMPARE(a.minimoCompra, minimo);
        // A purchase warns of no stock.
        QVERIFY(l.tituloAvisoStock.isEmpty());
    }

    // The description alone, never the observations; the measured kinds and
    // their multiples.
    void descripcionYMedidas() {
        QCOMPARE(CargarArticuloCompra("BAR", 1, "I").linea.descripciones, QStringList{"Barniz"});
        const LineaArticulo tab = CargarArticuloCompra("TAB", 1, "I").linea;
        QCOMPARE(tab.descripciones, QStringList{"Tablero"});
        QVERIFY(!tab.medido && !tab.conMultiplos);
        const LineaArticulo lin = CargarArticuloCompra("LIN", 1, "I").linea;
        QVERIFY(lin.medido && lin.conMultiplos);
        QCOMPARE(lin.multiploAncho, QStringLiteral("10"));
        QCOMPARE(lin.multiploLargo, QStringLiteral("5"));
        QVERIFY(CargarArticuloCompra("CUA", 1, "I").linea.conMultiplos);
        const LineaArticulo cub = CargarArticuloCompra("CUB", 1, "I").linea;
        QVERIFY(cub.medido && !cub.conMultiplos);
        QVERIFY(cub.multiploAncho.isEmpty() && cub.multiploLargo.isEmpty());
    }

    void articuloQueNoExiste_data() {
        QTest::addColumn<QString>("referencia");
        QTest::newRow("no existe") << "NADA";
        QTest::newRow("sin referencia") << "";
        // Only ever a bound value.
        QTest::newRow("comillas") << "TAB' OR '1'='1";
        QTest::newRow("asterisco") << "*";
    }
    void articuloQueNoExiste() {
        QFETCH(QString, referencia);
        const ArticuloCompra a = CargarArticuloCompra(referencia, 2, "R");
        QVERIFY(!a.linea.existe);
        QCOMPARE(a.minimoCompra, 0.f);
        QVERIFY(a.linea.cantidad.isEmpty() && a.linea.precio.isEmpty() && a.linea.descripciones.isEmpty());
    }

    // A quantity below the minimum purchase becomes the minimum, without the
    // waste a sale adds (BAR's minimum 2 and waste 0,5: 2,00, not 2,50).
    void minimoCompra_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<float>("minimo");
        QTest::addColumn<QString>("corregida");  // "-" left as typed
        QTest::newRow("3 sube a 5") << "MIN" << "3" << 5.f << "5,00";
        QTest::newRow("4,99 sube a 5") << "MIN" << "4,99" << 5.f << "5,00";
        QTest::newRow("el mínimo justo") << "MIN" << "5" << 5.f << "-";
        QTest::newRow("más del mínimo") << "MIN" << "7" << 5.f << "-";
        QTest::newRow("vacía") << "MIN" << "" << 5.f << "5,00";
        QTest::newRow("sin pérdidas") << "BAR" << "1" << 2.f << "2,00";
        QTest::newRow("sin mínimo") << "TAB" << "0,5" << 0.f << "-";
        QTest::newRow("no existe") << "NADA" << "1" << 0.f << "-";
        QTest::newRow("sin referencia") << "" << "1" << 0.f << "-";
    }
    void minimoCompra() {
        QFETCH(QString, referencia);
        QFETCH(QString, cantidad);
        QFETCH(float, minimo);
        QFETCH(QString, corregida);
        const MinimoCompra m = ComprobarMinimoCompra(referencia, cantidad);
        QCOMPARE(m.minimo, minimo);
        QCOMPARE(m.cantidad.value_or(QStringLiteral("-")), corregida);
    }

    // Measures in cm: u, na, a, ma, nl, l, ml, h; a width or length rounded
    // up to its multiple cell, an empty count one piece.
    void cantidadMedida_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QStringList>("medidas");
        QTest::addColumn<QString>("cantidad");  // "-": not measured
        // 75 on 10 is 80, 203 on 5 is 205: (80 + 205) / 100 = 2,85 m, twice.
        QTest::newRow("lineales, múltiplos") << "LIN" << QStringList{"2", "", "75", "10", "", "203", "5", ""} << "5,70";
        // (2 x 50 + 3 x 100) / 100 = 4 m.
        QTest::newRow("lineales, piezas") << "LIN" << QStringList{"1", "2", "50", "", "3", "100", "", ""} << "4,00";
        // 0,80 x 2,05 = 1,64 m2, twice.
        QTest::newRow("cuadrados") << "CUA" << QStringList{"2", "", "75", "10", "", "203", "5", ""} << "3,28";
        // 1,64 is below the minimum purchase 2 of its own article, which goes twice.
        QTest::newRow("cuadrados, mínimo 2") << "CUAM" << QStringList{"2", "", "75", "10", "", "203", "5", ""} << "4,00";
        // 0,75 x 2,03 x 0,50 = 0,76125 m3, twice: 1,5225.
        QTest::newRow("cúbicos") << "CUB" << QStringList{"2", "", "75", "", "", "203", "", "50"} << "1,52";
        // 1 m with neither the waste 0,5 nor the minimum sale 3 of the article.
        QTest::newRow("sin pérdidas ni mínimo de venta") << "LINP" << QStringList{"1", "", "100", "", "", "", "", ""} << "1,00";
        QTest::newRow("sin unidades") << "LIN" << QStringList{"", "", "75", "", "", "203", "", ""} << "0,00";
        QTest::newRow("no medido") << "TAB" << QStringList{"2", "", "75", "", "", "203", "", ""} << "-";
        QTest::newRow("no existe") << "NADA" << QStringList{"2", "", "75", "", "", "203", "", ""} << "-";
        QTest::newRow("sin referencia") << "" << QStringList{"2", "", "75", "", "", "203", "", ""} << "-";
    }
    void cantidadMedida() {
        QFETCH(QString, referencia);
        QFETCH(QStringList, medidas);
        QFETCH(QString, cantidad);
        QCOMPARE(CalcularCantidadCompra(referencia, MedidasDeCompra(medidas)).value_or(QStringLiteral("-")), cantidad);
    }

    void proveedor() {
        const ProveedorDocumento p = LeerProveedorDocumento("5");
        QVERIFY(p.existe);
        QVERIFY(p.aviso.isEmpty());
        QVERIFY(p.portesPagados);
        QCOMPARE(p.claseDescuento, 2);
        QCOMPARE(p.impuestos, QStringLiteral("R"));
        QCOMPARE(p.descuentoPP, QStringLiteral("3,00"));
        QCOMPARE(p.formaPago, QStringLiteral("1"));
        QCOMPARE(p.nombreFormaPago, QStringLiteral("Contado"));

        // No regime is "I"; no payment method is none, without a name.
        const ProveedorDocumento s = LeerProveedorDocumento("6");
        QVERIFY(s.existe);
        QVERIFY(!s.portesPagados);
        QCOMPARE(s.claseDescuento, 1);
        QCOMPARE(s.impuestos, QStringLiteral("I"));
        QCOMPARE(s.descuentoPP, QStringLiteral("0,00"));
        QCOMPARE(s.formaPago, QString());
        QCOMPARE(s.nombreFormaPago, QString());

        const ProveedorDocumento a = LeerProveedorDocumento("7");
        QCOMPARE(a.aviso, QStringLiteral("AVISO: Llamar antes"));
        QVERIFY(a.avisoRiesgo.isEmpty());  // the option is off
        QCOMPARE(a.impuestos, QStringLiteral("E"));
        QCOMPARE(a.formaPago, QStringLiteral("9"));
        QCOMPARE(a.nombreFormaPago, kNoExiste);
    }

    // A supplier without a name is none: the header's defaults.
    void proveedorQueNoExiste_data() {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("sin razón social") << "9";
        QTest::newRow("no existe") << "99";
        QTest::newRow("sin código") << "";
    }
    void proveedorQueNoExiste() {
        QFETCH(QString, codigo);
        const ProveedorDocumento p = LeerProveedorDocumento(codigo);
        QVERIFY(!p.existe);
        QCOMPARE(p.claseDescuento, 1);
        QCOMPARE(p.impuestos, QStringLiteral("I"));
        QCOMPARE(p.descuentoPP, QStringLiteral("0"));
        QVERIFY(p.aviso.isEmpty() && p.formaPago.isEmpty() && !p.portesPagados);
    }

    // A balance of 0,01 over a limit of 0 warns; one equal to its limit does not.
    void riesgo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("por encima") << "7"
                                    << "Riesgo máximo superado.\nRiesgo máximo del proveedor: 0,00\nSaldo actual del proveedor: 0,01";
        QTest::newRow("igual") << "8" << "";
    }
    void riesgo() {
        QFETCH(QString, codigo);
        QFETCH(QString, aviso);
        gAvisarRiesgo = true;
        QCOMPARE(LeerProveedorDocumento(codigo).avisoRiesgo, aviso);
    }
};

REGISTRAR_PRUEBA(PruebaLineasCompra)

}  // namespace PRUEBA_UNICA

#include "tst_LineasCompra.moc"
