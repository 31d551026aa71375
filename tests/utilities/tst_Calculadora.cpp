// The desk calculator's state without its window: the keys by their
// captions, from the opening state, and the display they leave; the peseta
// and euro conversions at 166,386 with the company's decimals (0 and 2).

#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "utilities/modCalculadora.h"

namespace PRUEBA_UNICA {

// Drives a Calculadora by key captions and compares what it leaves. The rows of teclas each start
// from a new object and check the display and whether a division by zero was reported along the
// way; estado follows one object through a sequence in which every step depends on the keys before
// it. textoNumero checks the number formatting alone.
class PruebaCalculadora : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row as well, so the shared variables start alike for all of them.
    void init() {
        pruebas::ReiniciarVariables();
        pruebas::MonedaEnEuros();
    }

    void teclas_data() {
        QTest::addColumn<QStringList>("teclas");
        QTest::addColumn<QString>("pantalla");
        QTest::addColumn<bool>("divisionPorCero");
        // cero defaults to false, so only the rows that divide by zero state it.
        const auto fila = [](const char* nombre, QStringList teclas, const char* pantalla, bool cero = false) {
            QTest::newRow(nombre) << teclas << QString::fromUtf8(pantalla) << cero;
        };
        // The trailing comma belongs to the display of an entry, while a computed result such as
        // "15" has none.
        fila("al abrir", {}, "0,");
        fila("suma", {"7", "+", "8", "="}, "15");
        fila("decimales por entero", {"1", ".", "5", "X", "2", "="}, "3");
        fila("porcentaje de un producto", {"2", "X", "5", "%", "="}, "0,1");
        // The percentage takes the place of the sum: 200 × 5 / 100 = 10, and "=" leaves 10, not
        // 210.
        fila("porcentaje de una suma", {"2", "0", "0", "+", "5", "%", "="}, "10");
        fila("porcentaje de un producto grande", {"2", "0", "0", "X", "5", "%", "="}, "10");
        // The dividend stays on the display and the failure is reported through the result of
        // Pulsar.
        fila("división entre cero", {"9", "/", "0", "="}, "9,", true);
        fila("división entre cero con decimales", {"9", "/", ".", "0", "="}, "9,", true);
        fila("signo del primero", {"-", "5"}, "-5,");
        fila("signo del primero, restado", {"-", "5", "-", "3", "="}, "-8");
        // Straight after an operator "-" is the sign of the next operand: 5 × -3 = -15.
        fila("signo del segundo", {"5", "X", "-", "3", "="}, "-15");
        fila("signo con decimales", {"-", ".", "5"}, "-0,5");
        fila("ceros a la izquierda", {"0", "5"}, "05,");
        fila("borrar un decimal", {"1", ".", "5", "Borrar"}, "1,");
        fila("la coma sigue tras borrar", {"1", ".", "5", "Borrar", "7"}, "1,7");
        fila("borrar una cifra", {"1", "2", "Borrar"}, "1,");
        fila("borrar la única cifra", {"7", "Borrar"}, "0,");
        // Borrar takes the last figure off a result too: 15 becomes "1,".
        fila("borrar un resultado", {"7", "+", "8", "=", "Borrar"}, "1,");
        // CE drops the 3 but keeps the pending sum, so 5 + 4 = 9.
        fila("CE borra solo la entrada", {"5", "+", "3", "CE", "4", "="}, "9");
        fila("C lo borra todo", {"5", "+", "3", "C", "4", "="}, "4,");
        fila("un tercio", {"1", "/", "3", "="}, "0,333333333333333");
        fila("cifra tras el resultado", {"7", "+", "8", "=", "2"}, "2,");
        // Operators apply in the order pressed, without precedence: (2 + 3) × 4 = 20, not 14.
        fila("cadena de operaciones", {"2", "+", "3", "X", "4", "="}, "20");
        fila("resta a cero sin signo", {"5", "-", "5", "="}, "0");
        // 1664 / 166,386 = 10,0008, shown with two decimals.
        fila("euros", {"1", "6", "6", "4", "Euros"}, "10,00");
        // A second conversion would show 0,06; the key has no effect once in euros.
        fila("euros dos veces", {"1", "6", "6", "4", "Euros", "Euros"}, "10,00");
        fila("y de vuelta a pesetas", {"1", "6", "6", "4", "Euros", "Pesetas"}, "1.664,");
        // Not in euros, so nothing is converted and the display gets no thousands point, unlike
        // the row above.
        fila("pesetas sin euros antes", {"1", "6", "6", "4", "Pesetas"}, "1664,");
        // Had C left the euro state set, the last key would do nothing and no decimals would
        // appear.
        fila("C vuelve a pesetas", {"1", "6", "6", "4", "Euros", "C", "Euros"}, "0,00");
        // A display that reads as no number counts as 0 and nothing stops.
        fila("un signo y otro operador", {"-", "+", "5", "="}, "-5,");
        fila("un signo solo por operando", {"5", "X", "-", "=", "+", "2", "="}, "0");
        fila("porcentaje de un signo", {"5", "X", "-", "%"}, "0");
    }
    void teclas() {
        QFETCH(QStringList, teclas);
        QFETCH(QString, pantalla);
        QFETCH(bool, divisionPorCero);
        Calculadora c;
        bool cero = false;
        // Pulsar stands on the left of || so that each key is pressed; with cero first, the keys
        // after a division by zero would be skipped.
        for (const QString& t : teclas) cero = c.Pulsar(t) == Calculadora::Resultado::DivisionPorCero || cero;
        QCOMPARE(c.Pantalla(), pantalla);
        QCOMPARE(cero, divisionPorCero);
    }

    // The state the keys leave, beyond the display.
    void estado() {
        Calculadora c;
        QCOMPARE(c.UltimaEntrada(), Calculadora::Entrada::Ninguna);
        // A single space, not an empty string, means that no operator is pending.
        QCOMPARE(c.OperadorPendiente(), QStringLiteral(" "));
        c.Pulsar(QStringLiteral("-"));
        QCOMPARE(c.UltimaEntrada(), Calculadora::Entrada::Negativo);
        QCOMPARE(c.OperadorPendiente(), QStringLiteral(" "));  // a sign is no operator
        c.Pulsar(QStringLiteral("5"));
        c.Pulsar(QStringLiteral("X"));
        QCOMPARE(c.UltimaEntrada(), Calculadora::Entrada::Operador);
        QCOMPARE(c.OperadorPendiente(), QStringLiteral("X"));
        QCOMPARE(c.Operandos(), 1);
        c.Pulsar(QStringLiteral("Euros"));
        QVERIFY(c.Euros());
        QCOMPARE(c.OperadorPendiente(), QStringLiteral("X"));  // a conversion changes nothing else
        c.Pulsar(QStringLiteral("CE"));
        QCOMPARE(c.UltimaEntrada(), Calculadora::Entrada::BorradaEntrada);
        // The first operand outlives CE; the C below brings the count to 0.
        QCOMPARE(c.Operandos(), 1);
        c.Pulsar(QStringLiteral("C"));
        QVERIFY(!c.Euros());
        QCOMPARE(c.Operandos(), 0);
        QVERIFY(!c.Decimal());
    }

    void textoNumero_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("entero") << 15.0 << "15";
        QTest::newRow("decimales") << 0.05 << "0,05";
        QTest::newRow("negativo") << -1234.5 << "-1234,5";
        // Negative zero must not show its sign.
        QTest::newRow("menos cero") << -0.0 << "0";
        // Sixteen significant figures are rounded to fifteen, so ...345,6 ends in 346.
        QTest::newRow("quince cifras") << 123456789012345.6 << "123456789012346";
        // Small values switch to an exponent of at least two digits, whereas 0,05 stays in plain
        // notation.
        QTest::newRow("muy pequeño") << 0.00001 << "1E-05";
    }
    void textoNumero() {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(TextoNumero(valor), texto);
    }
};

REGISTRAR_PRUEBA(PruebaCalculadora)

}  // namespace PRUEBA_UNICA

#include "tst_Calculadora.moc"
