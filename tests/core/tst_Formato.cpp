// Display texts, conversions, rounding and the Spanish name helpers.

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/Regional.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace PRUEBA_UNICA {

using db::Valor;

namespace {

// The formatting settings are globals, so a test that changes them would leak into the next one.
// The classes that format or read figures call this from init(), which Qt Test runs before each
// data row.
void DecimalesDeInicio() {
    gDecimalesPesetas = 0;
    gDecimalesEuros = 2;
    gDecimalesCantidades = 2;
    gDecimalesDescuento = 2;
    gDecimalesUnidades = 2;
    gDecimalesAncho = 0;
    gSeparadorDecimal = QLatin1Char(',');
    gSeparadorMiles = QLatin1Char('.');
}

using pruebas::NumeroDeError;

// A number without code as the C library's "%.14e" gives its 15 significant
// digits: every digit, the thousands grouped only when there is no fraction.
QString SegunLaBibliotecaC(double x) {
    // One digit before the point and 14 after it make the 15 figures. The sign is taken off here
    // and put back at the end, so that only digits, the point and the exponent are left to scan.
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.14e", std::fabs(x));
    std::string cifras;
    const char* p = texto;
    // Keeping digits alone skips the decimal point whichever character the C locale prints for it.
    // The loop stops on the e, so p + 1 is where the exponent begins.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') cifras.push_back(*p);
    // The exponent plus one is the count of digits before the decimal point: 1234.5 prints as
    // 1.23450000000000e+03, so 3 + 1 = 4. Under 0.1 it goes negative: 0.05 prints with e-02 and
    // gives -1.
    const int exponente = std::atoi(p + 1) + 1;
    while (!cifras.empty() && cifras.back() == '0') cifras.pop_back();
    // Zero is all zeros, so stripping them leaves nothing. Returning before the sign is added also
    // keeps a negative zero from showing a minus.
    if (cifras.empty()) return QStringLiteral("0");
    const int n = static_cast<int>(cifras.size());
    std::string entera, fraccion;
    // Zeros stripped from a whole number come back here: 1200 leaves the digits 12 and exponente
    // 4, and positions 2 and 3 are filled with 0.
    for (int i = 0; i < exponente; ++i) entera.push_back(i < n ? cifras[static_cast<std::size_t>(i)] : '0');
    if (entera.empty()) entera = "0";
    // A negative start stands for zeros between the point and the first digit: for 0.05 the digits
    // are 5 and exponente is -1, so i = -1 adds a 0 and i = 0 adds the 5, giving 05.
    for (int i = exponente; i < n; ++i) fraccion.push_back(i < 0 ? '0' : cifras[static_cast<std::size_t>(i)]);
    QString r = x < 0 ? QStringLiteral("-") : QString();
    if (!fraccion.empty()) return r + QString::fromStdString(entera) + QLatin1Char(',') + QString::fromStdString(fraccion);
    for (int i = 0; i < static_cast<int>(entera.size()); ++i) {
        // A dot goes in where the digits still to come are a multiple of three: of the seven in
        // 1234567, before positions 1 and 4, giving 1.234.567.
        if (i > 0 && (static_cast<int>(entera.size()) - i) % 3 == 0) r += QLatin1Char('.');
        r += QLatin1Char(entera[static_cast<std::size_t>(i)]);
    }
    return r;
}

}  // namespace

// Checks FormatearValor and its neighbours against fixed tables, and its digits also against the C
// library over generated values. The tables state the display rules: the type of the value is
// looked at first, then the code, and a real is rounded by its decimal text and not by its binary
// value.
class PruebaFormatearValor : public QObject {
    Q_OBJECT
private slots:
    void init() { DecimalesDeInicio(); }

    // Each case is repeated for each locale in Regionales() with the same expected text, since the
    // separators must come from the program's globals and not from the desktop.
    void formatear_data() {
        pruebas::ColumnaRegional();
        QTest::addColumn<Valor>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        const QDate cero = FechaCero();
        for (const QByteArray& r : pruebas::Regionales()) {
            pruebas::FilaRegional("nulo", r) << Valor::Nulo() << 2 << QString();
            pruebas::FilaRegional("vacío", r) << Valor() << kSinTipo << QString();
            // The zero date stands for no date and shows as nothing, which is what lets an empty
            // box be read by AFecha and shown again unchanged.
            pruebas::FilaRegional("fecha cero", r) << Valor(cero) << kSinTipo << QString();
            pruebas::FilaRegional("fecha", r) << Valor(QDate(2026, 12, 5)) << kSinTipo << QStringLiteral("05-12-2026");
            pruebas::FilaRegional("verdadero", r) << Valor(true) << kSinTipo << QStringLiteral("Si");
            pruebas::FilaRegional("falso", r) << Valor(false) << 2 << QStringLiteral("No");
            // A text is passed through as it is, even under a numeric code: it is neither parsed,
            // trimmed nor given decimals.
            pruebas::FilaRegional("texto que parece número", r) << Valor(QStringLiteral("0012,50")) << 2 << QStringLiteral("0012,50");
            pruebas::FilaRegional("texto con blancos", r) << Valor(QStringLiteral("  Pino ")) << kSinTipo << QStringLiteral("  Pino ");
            pruebas::FilaRegional("euros", r) << Valor(1234.5) << 2 << QStringLiteral("1.234,50");
            pruebas::FilaRegional("pesetas", r) << Valor(1234.5) << 1 << QStringLiteral("1.235");
            pruebas::FilaRegional("descuento", r) << Valor(0.25) << 4 << QStringLiteral("0,25");
            // The euro code gives a whole-number type no decimals and no dots. The same figure
            // held as a Double would show 1.234,00, so the type of the Valor matters as much as
            // the code.
            pruebas::FilaRegional("largo con código", r) << Valor(1234) << 2 << QStringLiteral("1234");
            pruebas::FilaRegional("largo sin separadores", r) << Valor(1234567) << kSinTipo << QStringLiteral("1234567");
            // Code 99 pads a whole number to five digits. The minus of the next row is not counted
            // in that width: -7 gives a sign and five digits.
            pruebas::FilaRegional("largo código 99", r) << Valor(7) << 99 << QStringLiteral("00007");
            pruebas::FilaRegional("largo negativo código 99", r) << Valor(-7) << 99 << QStringLiteral("-00007");
            pruebas::FilaRegional("entero código 99", r) << Valor(std::int16_t{12}) << 99 << QStringLiteral("00012");
            // A postal code of 0 is none: it stays empty, not "00000".
            pruebas::FilaRegional("largo 0 código 99", r) << Valor(0) << 99 << QString();
            pruebas::FilaRegional("entero 0 código 99", r) << Valor(std::int16_t{0}) << 99 << QString();
            pruebas::FilaRegional("largo 0 sin código", r) << Valor(0) << 0 << QStringLiteral("0");
            // A byte is left out of the padding of code 99, unlike the two wider whole types
            // above.
            pruebas::FilaRegional("byte", r) << Valor(std::uint8_t{7}) << 99 << QStringLiteral("7");
            // Without a code, a real is grouped only when it has no fraction: 1234.5 has no dot,
            // while 1234.0 in the next row shows as 1.234.
            pruebas::FilaRegional("doble sin código", r) << Valor(1234.5) << kSinTipo << QStringLiteral("1234,5");
            pruebas::FilaRegional("doble entero sin código", r) << Valor(1234.0) << kSinTipo << QStringLiteral("1.234");
            pruebas::FilaRegional("doble grande entero", r) << Valor(1234567.0) << kSinTipo << QStringLiteral("1.234.567");
            pruebas::FilaRegional("medidas sin decimales", r) << Valor(5.0) << 6 << QStringLiteral("5");
            pruebas::FilaRegional("cantidades", r) << Valor(5.0) << 3 << QStringLiteral("5,00");
            // Display rounds a half away from zero, so 2.5 gives 3 and -2.5 gives -3. ALargo,
            // tested further down, rounds a half to the even number instead.
            pruebas::FilaRegional("medio a más", r) << Valor(2.5) << 1 << QStringLiteral("3");
            pruebas::FilaRegional("medio negativo", r) << Valor(-2.5) << 1 << QStringLiteral("-3");
            pruebas::FilaRegional("0,125", r) << Valor(0.125) << 2 << QStringLiteral("0,13");
            // The double nearest 2.675 lies slightly below it, so rounding the binary value would
            // give 2,67. Rounding the decimal text sees an exact half and gives 2,68.
            pruebas::FilaRegional("texto decimal decide", r) << Valor(2.675) << 2 << QStringLiteral("2,68");
            pruebas::FilaRegional("1,005", r) << Valor(1.005) << 2 << QStringLiteral("1,01");
            // The carry runs through all the nines and adds a digit, so the thousands can be
            // placed only after the rounding: 999.995 becomes 1000.00 and then 1.000,00.
            pruebas::FilaRegional("acarreo", r) << Valor(999.995) << 2 << QStringLiteral("1.000,00");
            // The sign is decided by the rounded figure: -0.001 at two decimals is zero, so no
            // minus is shown.
            pruebas::FilaRegional("cero negativo", r) << Valor(-0.001) << 2 << QStringLiteral("0,00");
            // Code 9 shows up to six decimals and drops the zeros at the end: 166.386 keeps its
            // three, 2.0 shows none and 0.1234567 is rounded to 0,123457.
            pruebas::FilaRegional("cambio simple", r) << Valor(166.386f) << 9 << QStringLiteral("166,386");
            pruebas::FilaRegional("cambio doble", r) << Valor(166.386) << 9 << QStringLiteral("166,386");
            pruebas::FilaRegional("código 9 entero", r) << Valor(2.0) << 9 << QStringLiteral("2");
            pruebas::FilaRegional("código 9 seis decimales", r) << Valor(0.1234567) << 9 << QStringLiteral("0,123457");
            pruebas::FilaRegional("simple sin código", r) << Valor(0.1f) << kSinTipo << QStringLiteral("0,1");
            // A Single shows its shortest decimal text, every digit of it (up to 9).
            pruebas::FilaRegional("simple ocho cifras", r) << Valor(1.2345678f) << kSinTipo << QStringLiteral("1,2345678");
            pruebas::FilaRegional("simple grande sin código", r) << Valor(123456.78f) << kSinTipo << QStringLiteral("123456,78");
            pruebas::FilaRegional("simple entero sin código", r) << Valor(12345678.0f) << kSinTipo << QStringLiteral("12.345.678");
            pruebas::FilaRegional("simple euros grandes", r) << Valor(123456.78f) << 2 << QStringLiteral("123.456,78");
            // Eight figures that a Single holds exactly. A cut to seven significant figures would
            // show 12.345.680.
            pruebas::FilaRegional("simple pesetas 12.345.678", r) << Valor(12345678.0f) << 1 << QStringLiteral("12.345.678");
            pruebas::FilaRegional("simple pesetas 9.999.999", r) << Valor(9999999.0f) << 1 << QStringLiteral("9.999.999");
            pruebas::FilaRegional("simple negativo grande", r) << Valor(-123456.78f) << 2 << QStringLiteral("-123.456,78");
            // 0.21f is 0.2099999934 in binary, 1.005f is 1.0049999952, 2.675f is
            // 2.6749999523 and 0.105f is 0.1049999967: the decimal decides the half.
            pruebas::FilaRegional("simple 0,21", r) << Valor(0.21f) << 2 << QStringLiteral("0,21");
            pruebas::FilaRegional("simple 1,005", r) << Valor(1.005f) << 2 << QStringLiteral("1,01");
            pruebas::FilaRegional("simple 2,675", r) << Valor(2.675f) << 2 << QStringLiteral("2,68");
            pruebas::FilaRegional("simple 0,105", r) << Valor(0.105f) << 2 << QStringLiteral("0,11");
            pruebas::FilaRegional("simple -1,005", r) << Valor(-1.005f) << 2 << QStringLiteral("-1,01");
            pruebas::FilaRegional("simple -2,5 pesetas", r) << Valor(-2.5f) << 1 << QStringLiteral("-3");
            pruebas::FilaRegional("simple 1,005 a tres", r) << Valor(1.005f) << 9 << QStringLiteral("1,005");
            // Code 9 of what rounds to zero at six decimals is a bare zero.
            pruebas::FilaRegional("código 9 de 4e-7", r) << Valor(4e-7) << 9 << QStringLiteral("0");
            pruebas::FilaRegional("código 9 de 1e-9", r) << Valor(1e-9) << 9 << QStringLiteral("0");
            pruebas::FilaRegional("código 9 de -4e-7", r) << Valor(-4e-7) << 9 << QStringLiteral("0");
            pruebas::FilaRegional("código 9 de simple 4e-7", r) << Valor(4e-7f) << 9 << QStringLiteral("0");
            // Exactly half of the sixth decimal goes up, so 5e-7 is the first figure here that
            // code 9 does not show as a bare zero.
            pruebas::FilaRegional("código 9 de 5e-7 sube", r) << Valor(5e-7) << 9 << QStringLiteral("0,000001");
            pruebas::FilaRegional("código 9 de -0,0000015", r) << Valor(-0.0000015) << 9 << QStringLiteral("-0,000002");
            pruebas::FilaRegional("código 2 de 4e-7", r) << Valor(4e-7) << 2 << QStringLiteral("0,00");
            // A code without decimals of its own rounds to a whole number, so 3.7 shows as 4,
            // unlike kSinTipo, which would keep the fraction.
            pruebas::FilaRegional("código desconocido", r) << Valor(3.7) << 7 << QStringLiteral("4");
            // The figure has four decimals and is rounded to two at display: -1234.5678 gives
            // -1.234,57.
            pruebas::FilaRegional("moneda", r) << Valor::Moneda(-1234.5678) << 2 << QStringLiteral("-1.234,57");
        }
    }
    void formatear() {
        // The locale has to be switched before FormatearValor is called, or the row would run
        // under whatever locale the process started with.
        USAR_REGIONAL_DE_LA_FILA();
        QFETCH(Valor, valor);
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QCOMPARE(FormatearValor(valor, tipo), texto);
    }

    // The files other programs read keep a code of 0 as five zeros.
    void codigoPostalFichero_data() {
        QTest::addColumn<Valor>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cuatro cifras") << Valor(8001) << QStringLiteral("08001");
        QTest::newRow("cinco cifras") << Valor(28014) << QStringLiteral("28014");
        // This is the difference from FormatearValor with code 99, which leaves a 0 empty. A null
        // is still written as nothing here.
        QTest::newRow("cero") << Valor(0) << QStringLiteral("00000");
        QTest::newRow("entero cero") << Valor(std::int16_t{0}) << QStringLiteral("00000");
        QTest::newRow("nulo") << Valor::Nulo() << QString();
    }
    void codigoPostalFichero() {
        QFETCH(Valor, valor);
        QFETCH(QString, texto);
        QCOMPARE(CodigoPostalFichero(valor), texto);
    }

    // Whatever path the digits take, they are the 15 the C library rounds to:
    // values whose shortest text is short, and those (sums, thirds, values
    // next to a power of ten) whose shortest text runs to 16 or 17 digits.
    void cifrasComoLaBibliotecaC_data() {
        QTest::addColumn<int>("familia");
        QTest::newRow("importes en céntimos") << 0;
        QTest::newRow("sumas de céntimos") << 1;
        QTest::newRow("dobles cualesquiera") << 2;
        QTest::newRow("simples") << 3;
        QTest::newRow("junto a potencias de diez") << 4;
        QTest::newRow("enteros grandes") << 5;
        QTest::newRow("fracciones") << 6;
    }
    void cifrasComoLaBibliotecaC() {
        QFETCH(int, familia);
        // A fixed seed for each family makes a failing value come up again on the next run. The
        // standard fixes the engine's sequence but not that of the distributions, so another
        // standard library may draw other values.
        std::mt19937_64 azar(20261218u + static_cast<unsigned>(familia));
        std::uniform_int_distribution<long long> centimos(-99999999999LL, 99999999999LL);
        std::uniform_real_distribution<double> exponente(-9, 14);
        std::uniform_real_distribution<float> simple(-1e6f, 1e6f);
        std::uniform_int_distribution<long long> grande(1, 99999999999999999LL);
        for (int k = 0; k < 4000; ++k) {
            Valor v;
            switch (familia) {
            case 0: v = Valor(double(centimos(azar)) / 100); break;
            // Adding two amounts can leave an error in the last bits, as 0.1 + 0.2 does with
            // 0.30000000000000004. At 15 figures that is 0.3 again, which is what must be shown.
            case 1: v = Valor(double(centimos(azar)) / 100 + double(centimos(azar) % 1000) / 100); break;
            // Drawing the exponent and not the value spreads the cases evenly over the decades
            // from 1e-9 to 1e14; a uniform draw of the value would hardly ever give a small
            // number.
            case 2: v = Valor((k % 2 ? -1 : 1) * std::pow(10.0, exponente(azar))); break;
            case 3: v = Valor(simple(azar)); break;
            case 4: {
                // The powers run from 1e-10 to 1e19. The double just under one has a run of nines
                // that carries at 15 figures, so the neighbour below 1000 must show as 1.000; the
                // one just above must not show its last bit.
                const double potencia = std::pow(10.0, k % 30 - 10);
                v = Valor(k % 4 < 2 ? std::nextafter(potencia, 0.0) : std::nextafter(potencia, 1e300));
                break;
            }
            // Up to 17 digits, more than the 15 shown, so the last ones must turn into zeros. The
            // shift by 0 to 39 bits brings in shorter numbers too.
            case 5: v = Valor(double(grande(azar) >> (k % 40))); break;
            // Divisors from 3 to 99 give mostly fractions without end, whose shortest text is
            // long.
            case 6: v = Valor(double(centimos(azar) % 100000) / double(k % 97 + 3)); break;
            }
            // For a Single the comparison needs RealBruto to give the double of its decimal text.
            // A plain widening of 0.21f would print 0,2099999934... in the C library, while
            // FormatearValor shows 0,21.
            const double x = v.RealBruto();
            QCOMPARE(FormatearValor(v, kSinTipo), SegunLaBibliotecaC(x));
        }
    }

    // The settings must be read at each call: changing a global between two calls changes the next
    // text. init() puts them back before the next test.
    void decimalesDeLaEmpresa() {
        gDecimalesEuros = 0;
        QCOMPARE(FormatearValor(1234.5, 2), QStringLiteral("1.235"));
        gDecimalesPesetas = 3;
        QCOMPARE(FormatearValor(2.0, 1), QStringLiteral("2,000"));
        // With the separators exchanged, and pesetas still at the three decimals set above, 1234.5
        // has to come out as 1,234.500.
        gSeparadorDecimal = QLatin1Char('.');
        gSeparadorMiles = QLatin1Char(',');
        QCOMPARE(FormatearValor(1234.5, 1), QStringLiteral("1,234.500"));
    }

    // Redondear follows the same rule as the display, a half of the decimal text away from zero,
    // but returns a double. Asking for more decimals than the value has leaves it as it is.
    void redondear_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("esperado");
        QTest::newRow("2,675") << 2.675 << 2 << 2.68;
        QTest::newRow("0,125") << 0.125 << 2 << 0.13;
        QTest::newRow("-2,5") << -2.5 << 0 << -3.0;
        QTest::newRow("1,005") << 1.005 << 2 << 1.01;
        QTest::newRow("sin cambio") << 12.34 << 4 << 12.34;
        QTest::newRow("pequeño") << 0.0004 << 2 << 0.0;
        QTest::newRow("0,005") << 0.005 << 2 << 0.01;
    }
    void redondear() {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QFETCH(double, esperado);
        QCOMPARE(Redondear(valor, decimales), esperado);
    }

    // A Single typed in a box and read back: the conversion keeps the Single,
    // the display rounds its decimal text.
    void simplesTecleados_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("0,21") << QStringLiteral("0,21") << 2 << QStringLiteral("0,21");
        QTest::newRow("1,005") << QStringLiteral("1,005") << 2 << QStringLiteral("1,01");
        QTest::newRow("2,675") << QStringLiteral("2,675") << 2 << QStringLiteral("2,68");
        QTest::newRow("cambio") << QStringLiteral("166,386") << 9 << QStringLiteral("166,386");
        QTest::newRow("euros grandes") << QStringLiteral("123.456,78") << 2 << QStringLiteral("123.456,78");
        QTest::newRow("pesetas 12.345.678") << QStringLiteral("12.345.678") << 1 << QStringLiteral("12.345.678");
        QTest::newRow("pesetas 9.999.999") << QStringLiteral("9.999.999") << 1 << QStringLiteral("9.999.999");
        QTest::newRow("negativo") << QStringLiteral("-1,005") << 2 << QStringLiteral("-1,01");
        // ASingle takes two minus signs as cancelling each other, so this reads as 2.675. ADoble
        // gives 0 for such a text, as the conversion table shows.
        QTest::newRow("doble menos") << QStringLiteral("--2,675") << 2 << QStringLiteral("2,68");
        QTest::newRow("millonésima a cero") << QStringLiteral("0,0000004") << 9 << QStringLiteral("0");
        // Past 2^24 a Single keeps even numbers only: 16.777.217 is stored as 16.777.216.
        QTest::newRow("más allá de 2^24") << QStringLiteral("16.777.217") << 1 << QStringLiteral("16.777.216");
    }
    void simplesTecleados() {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QFETCH(QString, mostrado);
        QCOMPARE(FormatearValor(Valor(ASingle(texto)), tipo), mostrado);
    }

    // A figure a Single field would keep as another number is refused
    // quoting the text as it was typed, separators, sign, decimals and every
    // digit; one the field keeps, at the decimals it is shown with, is not.
    void avisoCifras_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("decimales");  // -1: compared by its digits
        QTest::addColumn<bool>("aviso");
        QTest::newRow("quince cifras") << QStringLiteral("123456789012345") << 2 << true;
        // Forty-one nines lie past the largest Single, about 3.4e38, so there is no stored figure
        // to compare with; the message must still quote all the digits.
        QTest::newRow("cuarenta y una cifras") << QString(41, QLatin1Char('9')) << 2 << true;
        QTest::newRow("con millares") << QStringLiteral("16.777.217") << 0 << true;
        // Around this size Singles are 0.125 apart, so 1234567,891 would be kept as 1234567.875
        // and its two decimals would no longer be the ones typed.
        QTest::newRow("con millares y decimales") << QStringLiteral("1.234.567,891") << 2 << true;
        QTest::newRow("negativo") << QStringLiteral("-123456789012345") << 2 << true;
        QTest::newRow("con más") << QStringLiteral("+16777217") << 0 << true;
        QTest::newRow("doble menos") << QStringLiteral("--16777217") << 0 << true;
        QTest::newRow("decimales de más") << QStringLiteral("12345678,9012345") << 2 << true;
        QTest::newRow("por sus cifras") << QStringLiteral("0,123456789") << -1 << true;
        // A Single cannot hold these fifteen figures, but at two decimals both the typed and the
        // kept figure are 0,12, so there is nothing to warn about. The row above, compared by its
        // digits, is refused with fewer figures.
        QTest::newRow("cabe a sus decimales") << QStringLiteral("0,123456789012345") << 2 << false;
        // Whole numbers up to 2^24 = 16.777.216 are exact in a Single, so eight figures can fit
        // although the message speaks of about seven.
        QTest::newRow("cabe con millares") << QStringLiteral("12.345.678") << 0 << false;
        QTest::newRow("2^24") << QStringLiteral("16777216") << 0 << false;
    }
    void avisoCifras() {
        QFETCH(QString, texto);
        QFETCH(int, decimales);
        QFETCH(bool, aviso);
        const QString esperado =
            QStringLiteral("El número %1 no cabe en este campo, que guarda unas siete cifras. Escríbalo con menos cifras.").arg(texto);
        // An empty text is how AvisoCifrasSingle says that the figure fits.
        QCOMPARE(AvisoCifrasSingle(texto, decimales), aviso ? esperado : QString());
    }

    // Each number field's figure message, naming the box, by the field's
    // type: a whole number past its bounds or not whole, a Single past its
    // seven figures at its display code's decimals; the types that keep
    // what their boxes take, and a text that is no number, have none.
    void avisoCifrasCampo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("aviso");
        // Builds the message for the three whole-number types, which differ only in their range.
        // The figure is quoted as typed, while the range is written with dots.
        const auto entero = [](const char* texto, const char* rango) {
            return QStringLiteral("El número %1 no cabe en el campo «Caja», que guarda números enteros de %2.")
                .arg(QString::fromUtf8(texto), QString::fromUtf8(rango));
        };
        const QString simple = QStringLiteral("El número %1 no cabe en el campo «Caja», que guarda unas siete cifras. Escríbalo con menos cifras.");
        // The table carries the field type as an int, and the test casts it back to db::TipoCampo
        // before the call.
        const int byte = int(db::TipoCampo::Byte), ent = int(db::TipoCampo::Entero), largo = int(db::TipoCampo::Largo);
        const int single = int(db::TipoCampo::Single), doble = int(db::TipoCampo::Doble);
        const auto fila = [](const char* nombre, const QString& texto, int tipo, int formato, const QString& aviso) {
            QTest::newRow(nombre) << texto << tipo << formato << aviso;
        };
        fila("byte 256", "256", byte, kSinTipo, entero("256", "0 a 255"));
        fila("byte negativo", "-1", byte, kSinTipo, entero("-1", "0 a 255"));
        fila("byte 255", "255", byte, kSinTipo, QString());
        fila("byte 0", "0", byte, kSinTipo, QString());
        fila("entero 32.768", "32768", ent, kSinTipo, entero("32768", "-32.768 a 32.767"));
        fila("entero -32.769", "-32769", ent, kSinTipo, entero("-32769", "-32.768 a 32.767"));
        fila("entero -32.768", "-32768", ent, kSinTipo, QString());
        // The dot separates thousands, so this is the top of the range, 32767, and not 32 with a
        // fraction.
        fila("entero con millares", "32.767", ent, kSinTipo, QString());
        fila("largo 2^31", "2147483648", largo, kSinTipo, entero("2147483648", "-2.147.483.648 a 2.147.483.647"));
        // Twenty nines exceed 64 bits as well, so the range check cannot rely on the text fitting
        // a wider integer first.
        fila("largo de veinte cifras", "99999999999999999999", largo, kSinTipo,
             entero("99999999999999999999", "-2.147.483.648 a 2.147.483.647"));
        fila("largo 2^31 - 1", "2147483647", largo, kSinTipo, QString());
        // A fraction is refused with the range message, though 12,5 lies within the range. In the
        // next row 12,0 is accepted, because its value is whole.
        fila("largo con decimales", "12,5", largo, kSinTipo, entero("12,5", "-2.147.483.648 a 2.147.483.647"));
        fila("largo con decimales cero", "12,0", largo, kSinTipo, QString());
        fila("simple de quince cifras", "123456789012345", single, kSinTipo, simple.arg(QStringLiteral("123456789012345")));
        fila("simple que pierde un céntimo", "1234567,89", single, 2, simple.arg(QStringLiteral("1234567,89")));
        // The display code decides how many decimals count: at code 2 only 1,23 has to survive.
        // The next row has the same text without a code, so all nine figures count and it is
        // refused.
        fila("simple a sus decimales", "1,23456789", single, 2, QString());
        fila("simple con todas sus cifras", "1,23456789", single, kSinTipo, simple.arg(QStringLiteral("1,23456789")));
        fila("doble de catorce cifras", "12345678901234", doble, kSinTipo, QString());
        // A text that is not a number gets no figure message, so an empty result does not mean
        // that the text is valid.
        fila("no es un número", "12-5", largo, kSinTipo, QString());
        fila("vacía", "", byte, kSinTipo, QString());
    }
    void avisoCifrasCampo() {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QFETCH(int, formato);
        QFETCH(QString, aviso);
        QCOMPARE(AvisoCifrasCampo(texto, static_cast<db::TipoCampo>(tipo), formato, QStringLiteral("Caja")), aviso);
        // Without a caption the message names "este campo".
        QString sinRotulo = aviso;
        // Rows without a message are empty and stay so, which checks that leaving out the caption
        // does not change which figures are refused.
        sinRotulo.replace(QStringLiteral("el campo «Caja»"), QStringLiteral("este campo"));
        QCOMPARE(AvisoCifrasCampo(texto, static_cast<db::TipoCampo>(tipo), formato), sinRotulo);
    }

    // A Single's box once left shows its figure as the field keeps it, at
    // its display code; a figure the field would keep as another stays as
    // typed, for the save to quote it.
    void cifraAlSalir_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("importe") << QStringLiteral("1234,5") << 2 << QStringLiteral("1.234,50");
        QTest::newRow("a sus decimales") << QStringLiteral("1,23456789") << 2 << QStringLiteral("1,23");
        // The text is replaced by the formatted figure, so the zero at the end of 7,250 goes.
        QTest::newRow("sin código") << QStringLiteral("7,250") << int(kSinTipo) << QStringLiteral("7,25");
        QTest::newRow("2^24") << QStringLiteral("16777216") << int(kSinTipo) << QStringLiteral("16.777.216");
        QTest::newRow("quince cifras: como se tecleó") << QStringLiteral("123456789012345") << 2 << QStringLiteral("123456789012345");
        QTest::newRow("2^24 + 1: como se tecleó") << QStringLiteral("16777217") << int(kSinTipo) << QStringLiteral("16777217");
        // The same figure AvisoCifrasCampo refuses at code 2. Showing the rounded amount here
        // would hide the lost cent before the save could refuse it.
        QTest::newRow("un céntimo perdido: como se tecleó") << QStringLiteral("1234567,89") << 2 << QStringLiteral("1234567,89");
        // What cannot be read as a number becomes a zero with the decimals of its code, and is not
        // left as typed.
        QTest::newRow("no es un número: cero") << QStringLiteral("-") << 2 << QStringLiteral("0,00");
    }
    void cifraAlSalir() {
        QFETCH(QString, texto);
        QFETCH(int, formato);
        QFETCH(QString, mostrado);
        QCOMPARE(CifraAlSalir(texto, formato), mostrado);
    }
};

// Checks the way back from text to value. The conversions fail differently: the number tables give
// 0 for what cannot be read, while AByte, AFecha, FechaSQL and CodigoDeTexto raise numbered
// errors, and callers have to know which to expect.
class PruebaConversiones : public QObject {
    Q_OBJECT
private slots:
    void init() { DecimalesDeInicio(); }

    void numeros_data() {
        pruebas::ColumnaRegional();
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("doble");
        QTest::addColumn<float>("simple");
        QTest::addColumn<int>("largo");
        QTest::addColumn<int>("entero");
        for (const QByteArray& r : pruebas::Regionales()) {
            pruebas::FilaRegional("vacío", r) << QString() << 0.0 << 0.0f << 0 << 0;
            pruebas::FilaRegional("blanco", r) << QStringLiteral(" ") << 0.0 << 0.0f << 0 << 0;
            pruebas::FilaRegional("coma decimal", r) << QStringLiteral("2,5") << 2.5 << 2.5f << 2 << 2;
            // The whole-number conversions round a half to the even number: 3,5 gives 4, while 2,5
            // above gives 2 and 1.234,5 below gives 1234. The display functions would round these
            // halves away from zero.
            pruebas::FilaRegional("medio al par", r) << QStringLiteral("3,5") << 3.5 << 3.5f << 4 << 4;
            pruebas::FilaRegional("miles", r) << QStringLiteral("1.234,5") << 1234.5 << 1234.5f << 1234 << 1234;
            pruebas::FilaRegional("negativo", r) << QStringLiteral("-2,5") << -2.5 << -2.5f << -2 << -2;
            pruebas::FilaRegional("letras", r) << QStringLiteral("abc") << 0.0 << 0.0f << 0 << 0;
            // Only ASingle accepts the double minus and reads 5. The other three give 0, so the
            // conversions cannot be exchanged for one another.
            pruebas::FilaRegional("doble menos", r) << QStringLiteral("--5") << 0.0 << 5.0f << 0 << 0;
            pruebas::FilaRegional("menos solo", r) << QStringLiteral("-") << 0.0 << 0.0f << 0 << 0;
            // 40000 is past 32767, the top of 16 bits, and AEntero gives 0 without an error. In
            // the next row 3000000000 is past 32 bits, and ALargo does the same.
            pruebas::FilaRegional("fuera de 16 bits", r) << QStringLiteral("40000") << 40000.0 << 40000.0f << 40000 << 0;
            pruebas::FilaRegional("fuera de 32 bits", r) << QStringLiteral("3000000000") << 3e9 << 3e9f << 0 << 0;
            pruebas::FilaRegional("exponente", r) << QStringLiteral("1,5E3") << 1500.0 << 1500.0f << 1500 << 1500;
            pruebas::FilaRegional("dos comas", r) << QStringLiteral("1,2,3") << 0.0 << 0.0f << 0 << 0;
        }
    }
    void numeros() {
        USAR_REGIONAL_DE_LA_FILA();
        QFETCH(QString, texto);
        QFETCH(double, doble);
        QFETCH(float, simple);
        QFETCH(int, largo);
        QFETCH(int, entero);
        QCOMPARE(ADoble(texto), doble);
        QCOMPARE(ASingle(texto), simple);
        QCOMPARE(ALargo(texto), largo);
        QCOMPARE(static_cast<int>(AEntero(texto)), entero);
    }

    void errores() {
        QCOMPARE(static_cast<int>(AByte(QString())), 0);
        QCOMPARE(static_cast<int>(AByte(QStringLiteral("255"))), 255);
        // AByte reports what the wider types turn into 0: overflow (6) for a number past 255 and
        // type mismatch (13) for letters. An empty text is still 0.
        QCOMPARE(NumeroDeError([] { AByte(QStringLiteral("300")); }), 6L);
        QCOMPARE(NumeroDeError([] { AByte(QStringLiteral("abc")); }), 13L);
        QCOMPARE(NumeroDeError([] { AFecha(QStringLiteral("abc")); }), 13L);
        // A day the month does not have is an error; it is not carried over into March.
        QCOMPARE(NumeroDeError([] { AFecha(QStringLiteral("31-02-2026")); }), 13L);
        // FechaSQL refuses an empty text, while AFecha turns it into the zero date, so an optional
        // date needs a check before it goes into a query.
        QCOMPARE(NumeroDeError([] { FechaSQL(QString()); }), 13L);
        QCOMPARE(NumeroDeError([] { FechaSQL(QStringLiteral("hoy")); }), 13L);
        // A text without a dash, or one that begins with it, has no code to read and raises 5.
        QCOMPARE(NumeroDeError([] { CodigoDeTexto(QStringLiteral("Madera")); }), 5L);
        QCOMPARE(NumeroDeError([] { CodigoDeTexto(QStringLiteral("- Madera")); }), 5L);
        QCOMPARE(NumeroDeError([] { Singular(QString()); }), 5L);
    }

    void fechas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("vacío es la fecha cero") << QString() << QDate(1899, 12, 30);
        QTest::newRow("día primero") << QStringLiteral("15-12-2026") << QDate(2026, 12, 15);
        QTest::newRow("barras y año corto") << QStringLiteral("15/12/26") << QDate(2026, 12, 15);
        // Two-digit years fall in two centuries: 26 is read as 2026 and 99 as 1999.
        QTest::newRow("siglo pasado") << QStringLiteral("5-1-99") << QDate(1999, 1, 5);
        // The time is accepted and dropped, since the result is a QDate.
        QTest::newRow("con hora") << QStringLiteral("01-03-2024 10:30") << QDate(2024, 3, 1);
        QTest::newRow("año primero") << QStringLiteral("2024-02-29") << QDate(2024, 2, 29);
    }
    void fechas() {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        QCOMPARE(AFecha(texto), fecha);
        // Ties the two directions together: an empty text gives the zero date, and the zero date
        // shows as an empty text.
        QCOMPARE(FormatearValor(Valor(AFecha(QString()))), QString());
    }

    void fechaSql() {
        // The day is read first, so 1-2-2026 is 1 February; the result has the year first and pads
        // day and month with zeros.
        QCOMPARE(FechaSQL(QStringLiteral("1-2-2026")), QStringLiteral("2026-02-01"));
    }

    void codigoDeTexto() {
        QCOMPARE(CodigoDeTexto(QStringLiteral("12 - Madera")), 12);
        // Without a space before the dash the code is lost: the result is 0, neither 5 nor an
        // error. Texts made for CodigoDeTexto must put the space in, as the lists do.
        QCOMPARE(CodigoDeTexto(QStringLiteral("5- Pino")), 0);
    }
};

class PruebaNombres : public QObject {
    Q_OBJECT
private slots:
    void diasDelMes_data() {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<int>("dias");
        QTest::newRow("febrero bisiesto") << 2 << 2024 << 29;
        QTest::newRow("febrero común") << 2 << 2023 << 28;
        // 2100 divides by 100 but not by 400, so it is a common year; 2000 divides by 400 and is a
        // leap year. A rule of every fourth year would pass the first two rows and fail here.
        QTest::newRow("2100 no es bisiesto") << 2 << 2100 << 28;
        QTest::newRow("2000 sí") << 2 << 2000 << 29;
        QTest::newRow("abril") << 4 << 2026 << 30;
        QTest::newRow("diciembre") << 12 << 2026 << 31;
        // A month outside 1 to 12 raises no error and counts as 30 days.
        QTest::newRow("mes 13") << 13 << 2024 << 30;
    }
    void diasDelMes() {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(int, dias);
        QCOMPARE(DiasDelMes(mes, anio), dias);
    }

    void singular_data() {
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("singular");
        QTest::addColumn<bool>("masculino");
        QTest::newRow("Facturas") << QStringLiteral("Facturas") << QStringLiteral("Factura") << false;
        QTest::newRow("Albaranes") << QStringLiteral("Albaranes") << QStringLiteral("Albaran") << true;
        // A word in -es loses both letters, as Albaranes does, so the result here is Client. The
        // rows in -as and -os lose the s alone.
        QTest::newRow("Clientes") << QStringLiteral("Clientes") << QStringLiteral("Client") << true;
        QTest::newRow("Pedidos") << QStringLiteral("Pedidos") << QStringLiteral("Pedido") << true;
        QTest::newRow("Obras") << QStringLiteral("Obras") << QStringLiteral("Obra") << false;
        QTest::newRow("Zonas") << QStringLiteral("Zonas") << QStringLiteral("Zona") << false;
        // One letter leaves an empty singular and counts as masculine, while an empty word raises
        // error 5 in Singular.
        QTest::newRow("una letra") << QStringLiteral("A") << QString() << true;
    }
    void singular() {
        QFETCH(QString, palabra);
        QFETCH(QString, singular);
        QFETCH(bool, masculino);
        QCOMPARE(Singular(palabra), singular);
        QCOMPARE(EsMasculino(palabra), masculino);
    }

    // Several words are judged by the first: the noun.
    void generoDeVariasPalabras_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("masculino");
        // Judged by its last word, Venta, this name would come out feminine.
        QTest::newRow("Albaranes de Venta") << QStringLiteral("Albaranes de Venta") << true;
        QTest::newRow("Facturas de Venta") << QStringLiteral("Facturas de Venta") << false;
        QTest::newRow("Pedidos de Clientes") << QStringLiteral("Pedidos de Clientes") << true;
        QTest::newRow("Notas de Compra") << QStringLiteral("Notas de Compra") << false;
    }
    void generoDeVariasPalabras() {
        QFETCH(QString, nombre);
        QFETCH(bool, masculino);
        QCOMPARE(EsMasculino(nombre), masculino);
    }

    void singularDocumento_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("singular");
        QTest::newRow("1") << QStringLiteral("Facturas de Venta") << QStringLiteral("Factura de Venta");
        QTest::newRow("2") << QStringLiteral("Albaranes de Compra") << QStringLiteral("Albaran de Compra");
        QTest::newRow("3") << QStringLiteral("Presupuestos de Venta") << QStringLiteral("Presupuesto de Venta");
        QTest::newRow("4") << QStringLiteral("Facturas ProForma") << QStringLiteral("Factura ProForma");
        // Only the first word is made singular; the plural after it, Proveedores, must stay.
        QTest::newRow("5") << QStringLiteral("Pedidos a Proveedores") << QStringLiteral("Pedido a Proveedores");
        QTest::newRow("6") << QStringLiteral("Notas de Venta") << QStringLiteral("Nota de Venta");
    }
    void singularDocumento() {
        QFETCH(QString, nombre);
        QFETCH(QString, singular);
        QCOMPARE(SingularDocumento(nombre), singular);
    }
};

// The guard the locale tables rely on: it reaches the C library and Qt's
// default locale, and puts both back.
class PruebaRegional : public QObject {
    Q_OBJECT
private slots:
    void cambiaYVuelve_data() {
        pruebas::ColumnaRegional();
        QTest::addColumn<QString>("coma");
        // Expects a decimal comma in the Spanish locales and a point in the others, so a locale
        // with a comma that does not begin with es_ would need this rule changed.
        for (const QByteArray& r : pruebas::Regionales())
            pruebas::FilaRegional("separador", r) << (r.startsWith("es_") ? QStringLiteral(",") : QStringLiteral("."));
    }
    void cambiaYVuelve() {
        QFETCH(QString, coma);
        // setlocale returns a pointer to storage that a later call may overwrite, so the name is
        // copied into a QByteArray before the locale changes.
        const QByteArray antes = std::setlocale(LC_ALL, nullptr);
        const QLocale qtAntes;
        {
            // The inner block ends the guard's life: the locale is put back at its closing brace,
            // and the two checks after it depend on that.
            USAR_REGIONAL_DE_LA_FILA();
            QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), coma);
            // strtod shows that the C library itself changed: with a point as separator it stops
            // at the comma and returns 2.
            QCOMPARE(std::strtod("2,5", nullptr), coma == QLatin1String(",") ? 2.5 : 2.0);
            QCOMPARE(QLocale().decimalPoint(), coma);
        }
        QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), antes);
        QCOMPARE(QLocale(), qtAntes);
    }

    void noGenerada() {
        const QByteArray antes = std::setlocale(LC_ALL, nullptr);
        // A locale the system does not have must leave the guard inactive, with an error that
        // names it and the command that creates it, and the process locale untouched.
        const pruebas::Regional r("xx_XX.UTF-8");
        QVERIFY(!r.Activa());
        QVERIFY(r.Error().contains(QStringLiteral("«xx_XX.UTF-8»")));
        QVERIFY(r.Error().contains(QStringLiteral("bash setup.sh")));
        QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), antes);
    }
};

// Each kind of value the windows show and read back: shown with its display
// code and read again as a box reads it, it is the stored value, under every
// desktop locale (the program's own separators, never the C library's).
class PruebaIdaYVuelta : public QObject {
    Q_OBJECT
private slots:
    void init() { DecimalesDeInicio(); }

    // The values have no more decimals than their code shows, or they could not come back: the
    // pesetas and widths are whole, the others have two at most. New rows must keep to this.
    void cifras_data() {
        pruebas::ColumnaRegional();
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("simple");  // a Single field (else Double)
        QTest::addColumn<QList<double>>("valores");
        for (const QByteArray& r : pruebas::Regionales()) {
            pruebas::FilaRegional("euros", r) << 2 << false
                                              << QList<double>{0, 0.01, -0.01, 0.3, 1234.5, -1234567.89, 999999999.99};
            pruebas::FilaRegional("euros en un Single", r) << 2 << true << QList<double>{0.1, 45.12, -36.3, 150.05, 99999.99};
            pruebas::FilaRegional("pesetas", r) << 1 << false << QList<double>{0, 16639, -6298, 1000000, 123456789};
            pruebas::FilaRegional("cantidades", r) << 3 << true << QList<double>{1, 2.5, -1, 0.25, 1234.56, 100000};
            pruebas::FilaRegional("descuentos", r) << 4 << true << QList<double>{7.5, 10, 0.25, 100};
            pruebas::FilaRegional("unidades", r) << 5 << true << QList<double>{3.25, 1, 1500.5};
            pruebas::FilaRegional("anchos", r) << 6 << true << QList<double>{1250, 0, 30000};
        }
    }
    void cifras() {
        QFETCH(int, codigo);
        QFETCH(bool, simple);
        QFETCH(QList<double>, valores);
        USAR_REGIONAL_DE_LA_FILA();
        for (double v : valores) {
            // A Single field stores the nearest float and not v itself, so the value is narrowed
            // here before it is shown.
            const db::Valor guardado = simple ? db::Valor(static_cast<float>(v)) : db::Valor(v);
            const QString mostrado = FormatearValor(guardado, codigo);
            if (simple) {
                QCOMPARE(ASingle(mostrado), static_cast<float>(v));
            } else {
                QCOMPARE(ADoble(mostrado), v);
                // Amounts are also read as exact decimals, where the comparison leaves no room for
                // a small difference between doubles.
                QVERIFY2(ImporteDeTexto(mostrado) == exacto::Decimal::DeDoble(v), qPrintable(mostrado));
            }
            double leido = 0;
            QVERIFY2(LeerNumero(mostrado, leido), qPrintable(mostrado));
            // LeerNumero reads the shown text as a double, so 45,12 gives 45.12. It is compared
            // with RealBruto and not with the widened float, which would be about 45.119999.
            QCOMPARE(leido, simple ? static_cast<double>(db::Valor(static_cast<float>(v)).RealBruto()) : v);
        }
    }

    void fechasYCodigos_data() {
        pruebas::ColumnaRegional();
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("codigo");
        for (const QByteArray& r : pruebas::Regionales()) {
            pruebas::FilaRegional("hoy", r) << QDate(2026, 12, 28) << 1;
            pruebas::FilaRegional("29 de febrero", r) << QDate(2028, 2, 29) << 999999;
            pruebas::FilaRegional("fin de año", r) << QDate(2026, 12, 31) << 12;
            // The two empty cases differ: no date shows as an empty text and comes back as the
            // zero date, while code 0 shows as 0.
            pruebas::FilaRegional("sin fecha", r) << FechaCero() << 0;
        }
    }
    void fechasYCodigos() {
        QFETCH(QDate, fecha);
        QFETCH(int, codigo);
        USAR_REGIONAL_DE_LA_FILA();
        QCOMPARE(AFecha(FormatearValor(db::Valor(fecha))), fecha);
        QCOMPARE(ALargo(FormatearValor(db::Valor::Largo(codigo))), codigo);
        // A code list's item shows the code before its name.
        QCOMPARE(CodigoDeTexto(FormatearValor(db::Valor::Largo(codigo)) + QStringLiteral(" - TABLEROS 19-22")), codigo);
    }
};

REGISTRAR_PRUEBA(PruebaFormatearValor)
REGISTRAR_PRUEBA(PruebaIdaYVuelta)
REGISTRAR_PRUEBA(PruebaConversiones)
REGISTRAR_PRUEBA(PruebaNombres)
REGISTRAR_PRUEBA(PruebaRegional)

}  // namespace PRUEBA_UNICA

#include "tst_Formato.moc"
