// The figures of a work report on screen without windows: the amount in
// both currencies, the price taken from the employee in the report's
// currency, and the currency texts and codes.

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "masters/work_reports/modPartesTrabajo.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

// Table-driven checks of the partes functions that turn a report's typed hours and price into
// display text. Each test slot reads its row, puts the main currency, rate or currency label it
// needs into shared globals and options, then compares the returned strings exactly, separators
// and decimals included. Currency code 1 is pesetas, written without decimals, and 2 is euros,
// written with two.
class PruebaPartesTrabajo : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every data row, so globals and labels changed by one row do not
    // reach the next.
    void init() {
        pruebas::MonedaEnEuros();
        // Both labels are emptied so that the rows without a text of their own get the built-in
        // names.
        GuardarOpcion(QStringLiteral("TextoMonedaPrincipal"), QString());
        GuardarOpcion(QStringLiteral("TextoMonedaSecundaria"), QString());
    }

    void importe_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<double>("cambio");
        QTest::addColumn<QString>("horas");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("otra");
        // 7,5 x 12,00 = 90,00 euros; times 166,386 that is 14.974,74, rounded to whole pesetas.
        QTest::newRow("euros") << 2 << 166.386 << "7,5" << "12,00" << 2 << "90,00" << "14.975";
        QTest::newRow("pesetas") << 2 << 166.386 << "8" << "2.000" << 1 << "16.000" << "96,16";
        // Same figures as the row above: the report's currency decides the direction of the
        // conversion, not the main one.
        QTest::newRow("pesetas, principal pesetas") << 1 << 166.386 << "8" << "2.000" << 1 << "16.000" << "96,16";
        QTest::newRow("negativo") << 2 << 166.386 << "-2" << "10,5" << 2 << "-21,00" << "-3.494";
        // Empty or unreadable input counts as zero and still fills both amounts.
        QTest::newRow("horas vacías") << 2 << 166.386 << "" << "12" << 2 << "0,00" << "0";
        QTest::newRow("precio que no es número") << 2 << 166.386 << "3" << "abc" << 2 << "0,00" << "0";
        // With a rate of 0 the other amount is empty text, not "0".
        QTest::newRow("sin cambio") << 2 << 0.0 << "2" << "3" << 2 << "6,00" << "";
    }
    void importe() {
        QFETCH(int, principal);
        QFETCH(double, cambio);
        QFETCH(QString, horas);
        QFETCH(QString, precio);
        QFETCH(int, moneda);
        QFETCH(QString, importe);
        QFETCH(QString, otra);
        gMonedaPrincipal = principal;
        gCambioMoneda = cambio;
        const partes::ImporteParte i = partes::CalcularImporteParte(horas, precio, moneda);
        QCOMPARE(i.importe, importe);
        QCOMPARE(i.otraMoneda, otra);
    }

    // The hourly price is in the main currency; a report of the other one takes it converted.
    void precioDeEmpleado_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<QVariant>("precioHora");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("precio");
        QTest::newRow("euros") << 2 << QVariant(12.5f) << 2 << "12,50";
        QTest::newRow("sin empleado") << 2 << QVariant() << 2 << "0,00";
        // 12,5 x 166,386 = 2.079,825, rounded to 2.080.
        QTest::newRow("parte en pesetas") << 2 << QVariant(12.5f) << 1 << "2.080";
        QTest::newRow("principal pesetas, parte en euros") << 1 << QVariant(2080.0f) << 2 << "12,50";
        QTest::newRow("principal pesetas, parte en pesetas") << 1 << QVariant(2080.0f) << 1 << "2.080";
    }
    void precioDeEmpleado() {
        QFETCH(int, principal);
        QFETCH(QVariant, precioHora);
        QFETCH(int, moneda);
        QFETCH(QString, precio);
        // Only the main currency is set here; the converted rows rely on the rate already in
        // force.
        gMonedaPrincipal = principal;
        // An invalid QVariant becomes a default-built Valor, the case of no employee, which must
        // read as 0,00.
        const db::Valor v = precioHora.isValid() ? db::Valor(precioHora.toFloat()) : db::Valor();
        QCOMPARE(partes::PrecioDeEmpleado(v, moneda), precio);
    }

    void monedas_data() {
        QTest::addColumn<QString>("secundaria");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("texto");
        QTest::newRow("pesetas") << "" << 1 << "Pesetas";
        QTest::newRow("euros") << "" << 2 << "Euros";
        // Code 0 falls back to euros, so its label reads back as 2 and not as 0.
        QTest::newRow("sin moneda") << "" << 0 << "Euros";
        QTest::newRow("texto propio") << "Ptas" << 1 << "Ptas";
    }
    void monedas() {
        QFETCH(QString, secundaria);
        QFETCH(int, moneda);
        QFETCH(QString, texto);
        // Written before the label is asked for; only the row with "Ptas" replaces the built-in
        // name.
        GuardarOpcion(QStringLiteral("TextoMonedaSecundaria"), secundaria);
        QCOMPARE(partes::TextoMonedaParte(moneda), texto);
        // The label read back gives the code that writes the price's decimals.
        QCOMPARE(partes::CodigoMonedaParte(texto), moneda == 1 ? 1 : 2);
    }
};

REGISTRAR_PRUEBA(PruebaPartesTrabajo)

}  // namespace PRUEBA_UNICA

#include "tst_PartesTrabajo.moc"
