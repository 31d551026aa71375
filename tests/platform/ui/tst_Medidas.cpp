// Paper and screen lengths: each unit made and read back, the pixels a
// control is given, and the single-precision steps of the Single figures.

#include "platform/ui/Medidas.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

namespace {

enum class UnidadMedida { Twips, Cm, Mm, Pixeles };

ui::Longitud LongitudEnUnidad(UnidadMedida u, double valor) {
    switch (u) {
    case UnidadMedida::Twips: return ui::Longitud::DeTwips(valor);
    case UnidadMedida::Cm: return ui::Longitud::DeCm(valor);
    case UnidadMedida::Mm: return ui::Longitud::DeMm(valor);
    case UnidadMedida::Pixeles: return ui::Longitud::DePixeles(valor);
    }
    return {};
}

}  // namespace


class PruebaMedidas : public QObject {
    Q_OBJECT
private slots:
    // One length in every unit, whichever it was made from: 2 cm is 1134
    // twips, 20 mm and 75.6 pixels.
    void ida_y_vuelta_data() {
        QTest::addColumn<UnidadMedida>("unidad");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("cm");
        QTest::addColumn<double>("mm");
        QTest::addColumn<double>("pixeles");
        using U = UnidadMedida;
        QTest::newRow("cm") << U::Cm << 2.0 << 1134.0 << 2.0 << 20.0 << 75.6;
        QTest::newRow("mm") << U::Mm << 20.0 << 1134.0 << 2.0 << 20.0 << 75.6;
        QTest::newRow("twips") << U::Twips << 1134.0 << 1134.0 << 2.0 << 20.0 << 75.6;
        QTest::newRow("pixeles") << U::Pixeles << 75.6 << 1134.0 << 2.0 << 20.0 << 75.6;
        QTest::newRow("una pulgada") << U::Twips << 1440.0 << 1440.0 << 1440.0 / 567 << 14400.0 / 567 << 96.0;
        QTest::newRow("A4 de ancho") << U::Cm << 21.0 << 11907.0 << 21.0 << 210.0 << 793.8;
        QTest::newRow("un pixel") << U::Pixeles << 1.0 << 15.0 << 15.0 / 567 << 150.0 / 567 << 1.0;
        QTest::newRow("negativa") << U::Mm << -5.0 << -283.5 << -0.5 << -5.0 << -18.9;
    }
    void ida_y_vuelta() {
        QFETCH(UnidadMedida, unidad);
        QFETCH(double, valor);
        QFETCH(double, twips);
        QFETCH(double, cm);
        QFETCH(double, mm);
        QFETCH(double, pixeles);
        const ui::Longitud l = LongitudEnUnidad(unidad, valor);
        QCOMPARE(l.Twips(), twips);
        QCOMPARE(l.Cm(), cm);
        QCOMPARE(l.Mm(), mm);
        QCOMPARE(l.Pixeles(), pixeles);
        // Made again from what it reads in any unit, it is the same length.
        for (UnidadMedida u : {UnidadMedida::Twips, UnidadMedida::Cm, UnidadMedida::Mm, UnidadMedida::Pixeles}) {
            const double leido = u == UnidadMedida::Twips ? l.Twips() : u == UnidadMedida::Cm ? l.Cm() : u == UnidadMedida::Mm ? l.Mm() : l.Pixeles();
            QCOMPARE(LongitudEnUnidad(u, leido).Twips(), twips);
        }
    }

    // The whole pixels of a control: rounded to the nearest (halves away
    // from zero) or, where the designs divide integers, with the fraction
    // dropped.
    void pixeles_enteros_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("redondeados");
        QTest::addColumn<int>("truncados");
        QTest::newRow("exacto") << 300.0 << 20 << 20;
        QTest::newRow("dos tercios") << 1000.0 << 67 << 66;
        QTest::newRow("un tercio") << 2500.0 << 167 << 166;
        QTest::newRow("medio") << 7.5 << 1 << 0;
        QTest::newRow("menos medio") << -7.5 << -1 << 0;
        QTest::newRow("menos dos tercios") << -1000.0 << -67 << -66;
        QTest::newRow("cero") << 0.0 << 0 << 0;
    }
    void pixeles_enteros() {
        QFETCH(double, twips);
        QFETCH(int, redondeados);
        QFETCH(int, truncados);
        QCOMPARE(ui::Twips(twips).PixelesRedondeados(), redondeados);
        QCOMPARE(ui::PixelesDeTwips(twips), redondeados);
        QCOMPARE(ui::Twips(twips).PixelesTruncados(), truncados);
        if (twips == std::trunc(twips)) QCOMPARE(ui::Twips(twips).PixelesTruncados(), static_cast<int>(twips) / 15);
    }

    // In single precision every step rounds to a float, as the Single
    // figures of the formats and the label sheet are worked out: 0.37 cm is
    // 13.986001 pixels there (13.9860001 in double), 2.7 mm 153.089996
    // twips (153.090012 at 56.7 twips a millimetre).
    void simple_data() {
        QTest::addColumn<float>("valor");
        QTest::addColumn<bool>("desdeCm");
        QTest::addColumn<float>("twips");
        QTest::addColumn<float>("pixeles");
        QTest::newRow("0,37 cm") << 0.37f << true << 209.790009f << 13.986001f;
        QTest::newRow("2 cm") << 2.0f << true << 1134.0f << 75.6f;
        QTest::newRow("2,7 mm") << 2.7f << false << 153.089996f << 10.2059994f;
        QTest::newRow("10 mm") << 10.0f << false << 567.0f << 37.8f;
    }
    void simple() {
        QFETCH(float, valor);
        QFETCH(bool, desdeCm);
        QFETCH(float, twips);
        QFETCH(float, pixeles);
        const ui::LongitudSimple l = desdeCm ? ui::LongitudSimple::DeCm(valor) : ui::LongitudSimple::DeMm(valor);
        QVERIFY2(l.Twips() == twips, qPrintable(QString::number(l.Twips(), 'g', 9)));
        QVERIFY2(l.Pixeles() == pixeles, qPrintable(QString::number(l.Pixeles(), 'g', 9)));
    }

    void aritmetica() {
        const ui::Longitud margen = ui::Longitud::DeCm(0.5), papel = ui::Longitud::DeCm(21);
        QCOMPARE((papel - margen * 2).Cm(), 20.0);
        QCOMPARE((margen + margen).Twips(), 567.0);
        QVERIFY(margen < papel);
        QVERIFY(ui::Longitud::DeMm(5) == margen);
        QCOMPARE(ui::Longitud::DePixeles(20).Twips(), 300.0);
    }
};

REGISTRAR_PRUEBA(PruebaMedidas)

}  // namespace PRUEBA_UNICA

#include "tst_Medidas.moc"
