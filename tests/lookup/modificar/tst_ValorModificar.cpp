// A row's new value in the bulk change, without a company file: each kind of
// change over the row's current values, rounding in the main currency or in
// the row's own, Null and empty values, the fixed value, the components' sum
// and the benefit, and the overflow that stops a run.

#include "core/modVariablesPublicas.h"
#include "lookup/modModificar.h"
#include "platform/ErrorSistema.h"
#include "platform/db/ErrorBD.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>
#include <limits>

namespace PRUEBA_UNICA {

namespace {

// Base for the other change builders: they start here and alter what they need, so a change
// carries the field name "PVP 1" unless a row sets another. desbordamiento looks for that name in
// the error text, so the two must stay in step. The rule is left at its default.
CambioModificar Operacion(OperacionModificar op, double operando, bool redondear = true) {
    CambioModificar c;
    c.operacion = op;
    c.operando = operando;
    c.redondear = redondear;
    // Currency 2 rounds to two decimals and currency 1, set by EnPesetas, to none. It counts only
    // while the row has no currency of its own.
    c.moneda = 2;
    c.campo = QStringLiteral("PVP 1");
    return c;
}
// The operand works on the row's funcion value, not on its current one: "*" with 1.2 over a
// funcion of 10 gives 12. Rounding stays on, since there is no parameter to turn it off.
CambioModificar Funcion(const char* operador, double operando) {
    CambioModificar c = Operacion(OperacionModificar::Funcion, operando);
    c.operador = QString::fromLatin1(operador);
    return c;
}
// The operand 0 is filler here; the result comes from fijo, which holds either a number, open to
// rounding, or another value in its second member.
CambioModificar Fijo(const ValorNuevo& v, bool redondear = true) {
    CambioModificar c = Operacion(OperacionModificar::EstableceFijo, 0, redondear);
    c.fijo = v;
    return c;
}
// The operation under the rule is a rise of 0 %, which would leave the current value as it is. If
// the rule were overlooked, the rows would give 5 or 7, figures that none of the rule cases
// expects.
CambioModificar Regla(ReglaModificar r) {
    CambioModificar c = Operacion(OperacionModificar::AumentaPorcentaje, 0);
    c.regla = r;
    return c;
}
CambioModificar EnPesetas(CambioModificar c) {
    c.moneda = 1;
    return c;
}

// The row has no currency here, so rounding falls back on the change's own.
FilaModificar Actual(const db::Valor& v) {
    FilaModificar f;
    f.actual = v;
    return f;
}
FilaModificar ConFuncion(const db::Valor& actual, const db::Valor& funcion) {
    FilaModificar f = Actual(actual);
    f.funcion = funcion;
    return f;
}
FilaModificar ConMoneda(const db::Valor& actual, int moneda) {
    FilaModificar f = Actual(actual);
    f.moneda = moneda;
    return f;
}
// The 5 is a decoy that must not show in the result. The sum goes from double to exact decimal, so
// the noise of 0.1 + 0.2 enters as it is.
FilaModificar Suma(double suma) {
    FilaModificar f = Actual(db::Valor(5.0));
    f.sumaComponentes = exacto::Decimal::DeDoble(suma);
    return f;
}
// The 7 is a decoy, as in Suma. Both price and benefit may be Null, and the two cases end
// differently: see the rows that use them.
FilaModificar Compra(const db::Valor& ultimo, const db::Valor& beneficio) {
    FilaModificar f = Actual(db::Valor(7.0));
    f.ultimoPrecio = ultimo;
    f.beneficio = beneficio;
    return f;
}

constexpr auto kMasPorcentaje = OperacionModificar::AumentaPorcentaje;
constexpr auto kMas = OperacionModificar::AumentaFijo;
constexpr auto kMenosPorcentaje = OperacionModificar::DisminuyePorcentaje;
constexpr auto kMenos = OperacionModificar::DisminuyeFijo;

}  // namespace

class PruebaValorModificar : public QObject {
    Q_OBJECT

private slots:
    // Euros with two decimals, pesetas with none.
    void init() {
        // Qt runs init before each data row, so no row sees the variables another one left. The
        // reset goes first and the euro setting is laid over it.
        pruebas::ReiniciarVariables();
        pruebas::MonedaEnEuros();
    }

    void valores_data() {
        QTest::addColumn<CambioModificar>("cambio");
        QTest::addColumn<FilaModificar>("fila");
        // When true, cifra is compared and nulo is ignored; when false, it is the other way round.
        // The text is compared in both cases.
        QTest::addColumn<bool>("numero");  // the new value is a number
        QTest::addColumn<double>("cifra");
        QTest::addColumn<bool>("nulo");  // else it is Null
        QTest::addColumn<QString>("texto");
        const db::Valor nulo = db::Valor::Nulo();

        // The operations over the field, rounded to euros or left as computed.
        QTest::newRow("+10 % redondeado") << Operacion(kMasPorcentaje, 10) << Actual(19.99) << true << 21.99 << false << "21,99";
        // 19.99 * 1.10 = 21.989, kept whole; the text then shows all its decimals instead of two.
        QTest::newRow("+10 % sin redondeo") << Operacion(kMasPorcentaje, 10, false) << Actual(19.99) << true << 21.989 << false << "21,989";
        QTest::newRow("-10 %") << Operacion(kMenosPorcentaje, 10) << Actual(999.5) << true << 899.55 << false << "899,55";
        // The result is the number zero, not Null.
        QTest::newRow("-100 % deja cero") << Operacion(kMenosPorcentaje, 100) << Actual(12.5) << true << 0.0 << false << "0,00";
        QTest::newRow("+2,5") << Operacion(kMas, 2.5) << Actual(5.0) << true << 7.5 << false << "7,50";
        QTest::newRow("-10 sobre 5") << Operacion(kMenos, 10) << Actual(5.0) << true << -5.0 << false << "-5,00";
        // Without rounding the text isn't padded to the currency's decimals: "-5", against "-5,00"
        // above.
        QTest::newRow("-10 sobre 5 sin redondeo") << Operacion(kMenos, 10, false) << Actual(5.0) << true << -5.0 << false << "-5";
        // An integer field doesn't cut the result: 3 * 1.5 stays 4.5.
        QTest::newRow("sobre un entero") << Operacion(kMasPorcentaje, 50) << Actual(std::int16_t(3)) << true << 4.5 << false << "4,50";
        QTest::newRow("+1 a mil") << Operacion(kMas, 1) << Actual(1500.0f) << true << 1501.0 << false << "1.501,00";

        // Rounding is on the decimal text, half away from zero.
        QTest::newRow("0,125 a 0,13") << Operacion(kMas, 0) << Actual(0.125) << true << 0.13 << false << "0,13";
        QTest::newRow("-0,125 a -0,13") << Operacion(kMas, 0) << Actual(-0.125) << true << -0.13 << false << "-0,13";
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value would
        // give 1.00. Working on the decimal text gives 1.01.
        QTest::newRow("1,005 a 1,01") << Operacion(kMas, 0) << Actual(1.005) << true << 1.01 << false << "1,01";
        QTest::newRow("Single 10,555 a 10,56") << Operacion(kMas, 0) << Actual(10.555f) << true << 10.56 << false << "10,56";
        QTest::newRow("en pesetas, sin decimales") << EnPesetas(Operacion(kMas, 0)) << Actual(1234.5) << true << 1235.0 << false
                                                  << "1.235";
        // An amount that carries its own currency rounds by it, not by the main one.
        QTest::newRow("recibo en pesetas") << Operacion(kMas, 0) << ConMoneda(100.4f, 1) << true << 100.0 << false << "100";
        // The row's currency wins in this direction too: by pesetas 100.456 would become 100.
        QTest::newRow("recibo en euros, principal pesetas") << EnPesetas(Operacion(kMas, 0)) << ConMoneda(100.456, 2) << true
                                                            << 100.46 << false << "100,46";
        // With rounding off the row's currency changes nothing, though currency 1 has no decimals.
        QTest::newRow("moneda de la fila sin redondeo") << Operacion(kMas, 0, false) << ConMoneda(100.456, 1) << true << 100.456
                                                        << false << "100,456";

        // Null and empty take part in no operation.
        QTest::newRow("Null sigue Null") << Operacion(kMasPorcentaje, 10) << Actual(nulo) << false << 0.0 << true << "";
        // A default db::Valor is empty, which is not the same as Null, yet it isn't taken as zero:
        // adding 1 gives Null, not 1.
        QTest::newRow("vacío pasa a Null") << Operacion(kMas, 1) << Actual(db::Valor()) << false << 0.0 << true << "";

        // The function: the other field with the operator.
        QTest::newRow("función *") << Funcion("*", 1.2) << ConFuncion(0.0, 10.0) << true << 12.0 << false << "12,00";
        QTest::newRow("función /") << Funcion("/", 4) << ConFuncion(0.0, 10.0) << true << 2.5 << false << "2,50";
        QTest::newRow("función +") << Funcion("+", 1) << ConFuncion(100.0, 2.0) << true << 3.0 << false << "3,00";
        QTest::newRow("función -") << Funcion("-", 1) << ConFuncion(100.0, 2.0) << true << 1.0 << false << "1,00";
        QTest::newRow("función sobre Null") << Funcion("+", 1) << ConFuncion(100.0, nulo) << false << 0.0 << true << "";
        // Only the other field decides whether there is a result: 2 + 1 = 3 although the field
        // being changed is Null, while the row above gives Null although that field holds 100.
        QTest::newRow("función, el campo Null") << Funcion("+", 1) << ConFuncion(nulo, 2.0) << true << 3.0 << false << "3,00";

        // A fixed value replaces whatever the row holds, Null included.
        QTest::newRow("fijo numérico") << Fijo({3.456, {}}) << Actual(7.0) << true << 3.46 << false << "3,46";
        QTest::newRow("fijo numérico sin redondeo") << Fijo({3.456, {}}, false) << Actual(7.0) << true << 3.456 << false << "3,456";
        QTest::newRow("fijo sobre Null") << Fijo({2.0, {}}) << Actual(nulo) << true << 2.0 << false << "2,00";
        // An empty first member marks a value that isn't a number, so it passes through without
        // rounding.
        const ValorNuevo pagado{std::nullopt, db::Valor("Pagado")};
        QTest::newRow("fijo texto") << Fijo(pagado) << Actual("Pendiente") << false << 0.0 << false << "Pagado";
        const ValorNuevo fecha{std::nullopt, db::Valor(QDate(2027, 1, 15))};
        QTest::newRow("fijo fecha") << Fijo(fecha) << Actual(QDate(2026, 5, 1)) << false << 0.0 << false << "15-01-2027";
        QTest::newRow("fijo Null") << Fijo({std::nullopt, nulo}) << Actual(7.0) << false << 0.0 << true << "";

        // The adjusting rules ignore the operation and the field's value.
        const auto suma = ReglaModificar::SumaComponentes;
        QTest::newRow("componentes") << Regla(suma) << Suma(2 * 3.0 + 1 * 4.0) << true << 10.0 << false << "10,00";
        QTest::newRow("sin componentes") << Regla(suma) << Suma(0) << true << 0.0 << false << "0,00";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; the result must be a plain 0.3.
        QTest::newRow("componentes como Single") << Regla(suma) << Suma(0.1 + 0.2) << true << 0.3 << false << "0,30";
        const auto beneficio = ReglaModificar::Beneficio;
        QTest::newRow("20 y 50 %") << Regla(beneficio) << Compra(20.0f, 50.0f) << true << 30.0 << false << "30,00";
        QTest::newRow("sin beneficio") << Regla(beneficio) << Compra(20.0f, nulo) << true << 20.0 << false << "20,00";
        // A missing purchase price gives the number 0, whereas a missing benefit leaves the price
        // as it is.
        QTest::newRow("sin precio de compra") << Regla(beneficio) << Compra(nulo, 50.0f) << true << 0.0 << false << "0,00";
        // 12.34 * 1.333 = 16.44922, rounded to 16.45.
        QTest::newRow("12,34 y 33,3 %") << Regla(beneficio) << Compra(12.34, 33.3) << true << 16.45 << false << "16,45";
    }
    void valores() {
        QFETCH(CambioModificar, cambio);
        QFETCH(FilaModificar, fila);
        QFETCH(bool, numero);
        QFETCH(double, cifra);
        QFETCH(bool, nulo);
        QFETCH(QString, texto);
        const ValorModificado v = NuevoValorModificar(fila, cambio);
        // This check comes before the number is read: a failed QCOMPARE leaves the function, so
        // the optional is not dereferenced while empty.
        QCOMPARE(v.nuevo.numero.has_value(), numero);
        if (numero) QCOMPARE(*v.nuevo.numero, cifra);
        else QCOMPARE(v.nuevo.valor.EsNulo(), nulo);
        QCOMPARE(v.texto, texto);
    }

    // A result past the largest double stops the run with the overflow error,
    // rounded or not, naming the field.
    void desbordamiento_data() {
        QTest::addColumn<CambioModificar>("cambio");
        QTest::addColumn<FilaModificar>("fila");
        // The largest finite double: doubling it, tripling it with +200 % or multiplying it by 10
        // passes the limit, and -grande - grande passes it on the negative side.
        const double grande = std::numeric_limits<double>::max();
        QTest::newRow("suma redondeada") << Operacion(kMas, grande) << Actual(grande);
        QTest::newRow("suma sin redondeo") << Operacion(kMas, grande, false) << Actual(grande);
        QTest::newRow("porcentaje") << Operacion(kMasPorcentaje, 200) << Actual(grande);
        QTest::newRow("función *") << Funcion("*", 10) << ConFuncion(0.0, grande);
        QTest::newRow("resta") << Operacion(kMenos, grande) << Actual(-grande);
    }
    void desbordamiento() {
        QFETCH(CambioModificar, cambio);
        QFETCH(FilaModificar, fila);
        try {
            NuevoValorModificar(fila, cambio);
            // Reached only when no exception came out; without it a run that overflowed in silence
            // would pass.
            QFAIL("no error");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), db::error::DesbordamientoNumerico);
            QVERIFY2(e.Descripcion().contains(QStringLiteral("PVP 1")), qPrintable(e.Descripcion()));
        }
    }
};

REGISTRAR_PRUEBA(PruebaValorModificar)

}  // namespace PRUEBA_UNICA

#include "tst_ValorModificar.moc"
