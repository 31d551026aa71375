// Exact decimal money: what binary doubles get wrong, done exactly, and the
// rounding, division and overflow limits of the type.

#include "core/Decimal.h"
#include "platform/ErrorSistema.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

using exacto::Decimal;

namespace {

// The rows hold only if DeDoble reads a double by its short decimal text, so 40.985 enters as
// 40.985 and not as its binary neighbour.
Decimal D(double x) { return Decimal::DeDoble(x); }
// Comparing texts checks the decimals a result carries as well as its value: 0.10 and 0.1 would be
// different answers here.
QString T(const Decimal& d) { return QString::fromStdString(d.Texto()); }

}  // namespace

class PruebaDecimal : public QObject {
    Q_OBJECT
private slots:
    // Each figure worked by hand; the double of each is off in its last bits.
    void operaciones_data() {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("0,5 x 0,21") << T(D(0.5) * D(0.21)) << "0.105";
        QTest::newRow("40,985 - 40,88") << T(D(40.985) - D(40.88)) << "0.105";
        QTest::newRow("0,1 + 0,2") << T(D(0.1) + D(0.2)) << "0.3";
        // 3 x 0.92 is 2.76, and taking 100 % adds two decimals, 2.7600; the difference keeps those
        // four decimals, so the zero prints as 0.0000.
        QTest::newRow("3 x 0,92 al 100 % no deja nada") << T(D(3) * D(0.92) - (D(3) * D(0.92)).Porcentaje(D(100))) << "0.0000";
        QTest::newRow("21 % de 0,105") << T(D(0.105).Porcentaje(D(21))) << "0.02205";
        QTest::newRow("0,105 a 2 decimales") << T(D(0.105).Redondeado(2)) << "0.11";
        QTest::newRow("-0,105 a 2 decimales") << T(D(-0.105).Redondeado(2)) << "-0.11";
        QTest::newRow("0,104999 a 2 decimales") << T(D(0.104999).Redondeado(2)) << "0.10";
        QTest::newRow("2,5 a 0 decimales") << T(D(2.5).Redondeado(0)) << "3";
        QTest::newRow("9,995 a 2 decimales") << T(D(9.995).Redondeado(2)) << "10.00";
        QTest::newRow("1,2345 a 6 decimales") << T(D(1.2345).Redondeado(6)) << "1.2345";
        // The quotient is 0.60101..., and its trailing zero stays: a division prints the decimals
        // it was asked for, while Redondeado(6) above does not pad 1.2345.
        QTest::newRow("100 / 166,386 a 4") << T(D(100).Dividido(D(166.386), 4)) << "0.6010";
        QTest::newRow("2 / 3 a 2") << T(D(2).Dividido(D(3), 2)) << "0.67";
        QTest::newRow("-2 / 3 a 2") << T(D(-2).Dividido(D(3), 2)) << "-0.67";
        QTest::newRow("1 / 8 a 2, la mitad sube") << T(D(1).Dividido(D(8), 2)) << "0.13";
        // A zero divisor raises no error and gives a plain zero, without the two decimals asked
        // for.
        QTest::newRow("entre 0 da 0") << T(D(5).Dividido(Decimal(), 2)) << "0";
        QTest::newRow("12.345.678 / 166,386 a 2") << T(D(12345678).Dividido(D(166.386), 2)) << "74199.02";
        QTest::newRow("más allá de 24 decimales") << T(D(1e-30)) << "0.000000000000000000000000";
        QTest::newRow("1e20") << T(D(1e20)) << "100000000000000000000";
        QTest::newRow("muchas cifras por muchas cifras")
            << T(D(123456.789012).Porcentaje(D(1.23456789)).Porcentaje(D(98.7654321)).Redondeado(6)) << "1505.341111";
    }
    // The arithmetic already ran while operaciones_data built the rows, so an exception from
    // Decimal surfaces there and not in this slot.
    void operaciones() {
        QFETCH(QString, operacion);
        QFETCH(QString, esperado);
        QCOMPARE(operacion, esperado);
    }

    // Back to the nearest double, whatever the digits.
    void aDoble_data() {
        QTest::addColumn<double>("valor");
        QTest::newRow("0,105") << 0.105;
        QTest::newRow("-37,044") << -37.044;
        QTest::newRow("1e-7") << 1e-7;
        QTest::newRow("123456789,123") << 123456789.123;
        QTest::newRow("1,7e15") << 1.7e15;
        QTest::newRow("3e20, cociente de más cifras que decimales caben") << 3e20;
    }
    void aDoble() {
        QFETCH(double, valor);
        QCOMPARE(D(valor).ADoble(), valor);
        // Dividido is called without a number of decimals here: multiplying and dividing by 3 must
        // lead back to the same double.
        QCOMPARE((D(valor) * D(3)).Dividido(D(3)).ADoble(), valor);
    }

    void comparaciones() {
        QVERIFY(D(0.1) + D(0.2) == D(0.3));
        QVERIFY(D(1.50) == D(1.5));
        QVERIFY(!(D(1.5) == D(1.51)));
        QVERIFY((D(40.88) - D(40.88)).EsCero());
        QVERIFY((D(3) * D(0.92) - (D(3) * D(0.92)).Porcentaje(D(100))).EsCero());
        QVERIFY(D(-1).Negativo());
        QCOMPARE(T(D(-2.5).Absoluto()), QStringLiteral("2.5"));
    }

    // A figure past 128 bits is an overflow (6), never a wrapped value.
    void desbordamiento() {
        // 1e38 still fits under the signed 128-bit top of about 1.7e38, so building it must not
        // fail; twice that, 2e38, is already too much, so the sum overflows as the product does.
        const Decimal grande = D(1e19) * D(1e19);
        QCOMPARE(pruebas::NumeroDeError([&] { (void)(grande * grande); }), 6L);
        QCOMPARE(pruebas::NumeroDeError([&] { (void)(grande + grande); }), 6L);
    }
};

REGISTRAR_PRUEBA(PruebaDecimal)

}  // namespace PRUEBA_UNICA

#include "tst_Decimal.moc"
