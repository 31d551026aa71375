// Payment methods without windows: the last instalment's percentage a save
// puts so that they add up to 100, the rows a count leaves in use, and the
// reader of a method's instalments.

#include "core/modVariablesPublicas.h"
#include "masters/payment_methods/modFormasPago.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

// The calculations are called directly with the texts the boxes would hold, decimal commas
// included; only the reader of a stored method goes to the database.
class PruebaFormasPago : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::EmpresaEnEuros(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void ultimoPorcentaje_data() {
        using C = UltimoPorcentaje::Caso;
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("porcentajes");
        QTest::addColumn<C>("caso");
        QTest::addColumn<QString>("texto");  // what the last box receives
        // The last percentage is what the earlier ones leave: 100 - (30 + 30) = 40, whatever the
        // box held before.
        QTest::newRow("30, 30, 30") << "3" << QStringList{"30", "30", "30"} << C::Ajustado << "40";
        QTest::newRow("60, 60") << "2" << QStringList{"60", "60"} << C::Ajustado << "40";
        // The earlier rows already make 110, so no last value from 0 up could bring the sum to
        // 100.
        QTest::newRow("60, 50, 10") << "3" << QStringList{"60", "50", "10"} << C::Excedido << "";
        // The total is 100, yet the case is still Excedido: the earlier rows are judged on their
        // own, before the last one is added.
        QTest::newRow("60, 50, -10 suman 100") << "3" << QStringList{"60", "50", "-10"} << C::Excedido << "";
        // Earlier rows of exactly 100 are not an excess; the last one becomes 0.
        QTest::newRow("anteriores 100 justos") << "3" << QStringList{"50", "50", "7"} << C::Ajustado << "0";
        QTest::newRow("25 x 4") << "4" << QStringList{"25", "25", "25", "25"} << C::Cuadra << "25";
        // An empty box counts as 0, and so does text that is no number in the next case; both
        // leave 100 - 40 = 60.
        QTest::newRow("40 y vacío") << "2" << QStringList{"40", ""} << C::Ajustado << "60";
        QTest::newRow("texto que no es número") << "2" << QStringList{"40", "abc"} << C::Ajustado << "60";
        // A negative percentage is summed with its sign: -20 + 70 = 50, which leaves 50.
        QTest::newRow("negativo en medio") << "3" << QStringList{"-20", "70", "10"} << C::Ajustado << "50";
        QTest::newRow("un plazo") << "1" << QStringList{"90"} << C::Ajustado << "100";
        // With a count of 2 the third row is ignored, so 50 + 50 already matches.
        QTest::newRow("filas sobre el número no cuentan") << "2" << QStringList{"50", "50", "30"} << C::Cuadra << "50";
        QStringList once(11, QStringLiteral("8,33"));
        // In exact decimals 11 x 8,33 + 8,37 is 100, but the sums are made in single precision and
        // miss it slightly, so the last value is adjusted to 8,369985.
        QTest::newRow("once de 8,33 y 8,37") << "12" << (once << QStringLiteral("8,37")) << C::Ajustado << "8,369985";
        QTest::newRow("decimales que suman 100") << "2" << QStringList{"33,5", "66,5"} << C::Cuadra << "66,5";
        QTest::newRow("número 0") << "0" << QStringList{"30", "30"} << C::SinPlazos << "";
        QTest::newRow("número vacío") << "" << QStringList{"30"} << C::SinPlazos << "";
        // The count is held to the 12 rows there are: 11 x 5 = 55 leaves 45 for the twelfth.
        QTest::newRow("número sobre 12") << "15" << QStringList(12, QStringLiteral("5")) << C::Ajustado << "45";
    }
    void ultimoPorcentaje() {
        QFETCH(QString, numero);
        QFETCH(QStringList, porcentajes);
        QFETCH(UltimoPorcentaje::Caso, caso);
        QFETCH(QString, texto);
        const UltimoPorcentaje r = CalcularUltimoPorcentaje(numero, porcentajes);
        QCOMPARE(r.caso, caso);
        // An empty texto marks the cases in which the last box receives nothing, so there is no
        // value to compare.
        if (!texto.isEmpty()) QCOMPARE(TextoPorcentaje(r.valor), texto);
    }

    // The adjusted value is the one whose partial sums make exactly 100 again
    // in single precision, so a second save leaves it as it is.
    void ajustadoCuadraDespues() {
        QStringList p(11, QStringLiteral("8,33"));
        p << QStringLiteral("8,37");
        const UltimoPorcentaje r = CalcularUltimoPorcentaje(QStringLiteral("12"), p);
        QCOMPARE(r.caso, UltimoPorcentaje::Caso::Ajustado);
        // The value goes back in as text, the way the box would return it, so the text must keep
        // enough decimals for the second pass to match.
        p[11] = TextoPorcentaje(r.valor);
        QCOMPARE(CalcularUltimoPorcentaje(QStringLiteral("12"), p).caso, UltimoPorcentaje::Caso::Cuadra);
    }

    // The count is held between 0 and 12: -3 gives 0, and 13 gives 12.
    void plazosHabilitados_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("plazos");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("negativo") << -3 << 0;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("12") << 12 << 12;
        QTest::newRow("13") << 13 << 12;
        QTest::newRow("99") << 99 << 12;
    }
    void plazosHabilitados() {
        QFETCH(int, numero);
        QFETCH(int, plazos);
        QCOMPARE(PlazosHabilitados(numero), plazos);
    }

    // The reader takes rows 1 to the count, whatever the rows above hold.
    void leerFormaPago_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("plazos");
        // The record below fills rows 1 to 3, so a count of 2 shows that the third is left out.
        QTest::newRow("2 de 3 escritos") << 2 << 2;
        QTest::newRow("0") << 0 << 0;
        // A count of 20 is read as 12. Rows 4 to 11 have no values in the record but still take
        // their places, which keeps row 12 at index 11.
        QTest::newRow("sobre 12") << 20 << 12;
    }
    void leerFormaPago() {
        QFETCH(int, numero);
        QFETCH(int, plazos);
        BaseDatosCompartida().Execute(
            "INSERT INTO [Formas de Pago] (Codigo, [Numero Pagos], Nombre, [Dias Pago 1], [Porcentaje Pago 1], "
            "[Dias Pago 2], [Porcentaje Pago 2], [Dias Pago 3], [Porcentaje Pago 3], [Dias Pago 12], "
            "[Porcentaje Pago 12]) VALUES (4, ?, '30-60', 30, 40, 60, 60, 90, 25, 360, 7.5)",
            {db::Valor(numero)});
        const std::optional<FormaPago> f = LeerFormaPago(4);
        // Must come before the uses of f below: a failed QVERIFY leaves the test, so an empty
        // optional is not dereferenced.
        QVERIFY(f);
        QCOMPARE(f->nombre, QStringLiteral("30-60"));
        QCOMPARE(static_cast<int>(f->plazos.size()), plazos);
        // The vector starts at 0, so index 1 is the second instalment, 60 days and 60 percent; the
        // size test keeps the index valid when the count is 0.
        if (plazos >= 2) {
            QCOMPARE(f->plazos[1].dias, 60);
            QCOMPARE(f->plazos[1].porcentaje, 60.0);
        }
        if (plazos == 12) QCOMPARE(f->plazos[11].porcentaje, 7.5);
        // A code with no record gives an empty optional.
        QVERIFY(!LeerFormaPago(5));
    }
};

REGISTRAR_PRUEBA(PruebaFormasPago)

}  // namespace PRUEBA_UNICA

#include "tst_FormasPago.moc"
