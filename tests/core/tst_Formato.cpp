// Display texts, conversions, rounding and the Spanish name helpers.

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

using db::Valor;

Q_DECLARE_METATYPE(db::Valor)

namespace {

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

long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        return e.Numero();
    }
    return 0;
}

}  // namespace

class PruebaFormatearValor : public QObject {
    Q_OBJECT
private slots:
    void init() { DecimalesDeInicio(); }

    void formatear_data() {
        QTest::addColumn<Valor>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        const QDate cero = FechaCero();
        QTest::newRow("nulo") << Valor::Nulo() << 2 << QString();
        QTest::newRow("vacío") << Valor() << kSinTipo << QString();
        QTest::newRow("fecha cero") << Valor(cero) << kSinTipo << QString();
        QTest::newRow("fecha") << Valor(QDate(2026, 12, 5)) << kSinTipo << QStringLiteral("05-12-2026");
        QTest::newRow("verdadero") << Valor(true) << kSinTipo << QStringLiteral("Si");
        QTest::newRow("falso") << Valor(false) << 2 << QStringLiteral("No");
        QTest::newRow("texto que parece número") << Valor(QStringLiteral("0012,50")) << 2 << QStringLiteral("0012,50");
        QTest::newRow("texto con blancos") << Valor(QStringLiteral("  Pino ")) << kSinTipo << QStringLiteral("  Pino ");
        QTest::newRow("euros") << Valor(1234.5) << 2 << QStringLiteral("1.234,50");
        QTest::newRow("pesetas") << Valor(1234.5) << 1 << QStringLiteral("1.235");
        QTest::newRow("descuento") << Valor(0.25) << 4 << QStringLiteral("0,25");
        QTest::newRow("largo con código") << Valor(1234) << 2 << QStringLiteral("1234");
        QTest::newRow("largo sin separadores") << Valor(1234567) << kSinTipo << QStringLiteral("1234567");
        QTest::newRow("largo código 99") << Valor(7) << 99 << QStringLiteral("00007");
        QTest::newRow("largo negativo código 99") << Valor(-7) << 99 << QStringLiteral("-00007");
        QTest::newRow("entero código 99") << Valor(std::int16_t{12}) << 99 << QStringLiteral("00012");
        QTest::newRow("byte") << Valor(std::uint8_t{7}) << 99 << QStringLiteral("7");
        QTest::newRow("doble sin código") << Valor(1234.5) << kSinTipo << QStringLiteral("1234,5");
        QTest::newRow("doble entero sin código") << Valor(1234.0) << kSinTipo << QStringLiteral("1.234");
        QTest::newRow("doble grande entero") << Valor(1234567.0) << kSinTipo << QStringLiteral("1.234.567");
        QTest::newRow("medidas sin decimales") << Valor(5.0) << 6 << QStringLiteral("5");
        QTest::newRow("cantidades") << Valor(5.0) << 3 << QStringLiteral("5,00");
        QTest::newRow("medio a más") << Valor(2.5) << 1 << QStringLiteral("3");
        QTest::newRow("medio negativo") << Valor(-2.5) << 1 << QStringLiteral("-3");
        QTest::newRow("0,125") << Valor(0.125) << 2 << QStringLiteral("0,13");
        QTest::newRow("texto decimal decide") << Valor(2.675) << 2 << QStringLiteral("2,68");
        QTest::newRow("1,005") << Valor(1.005) << 2 << QStringLiteral("1,01");
        QTest::newRow("acarreo") << Valor(999.995) << 2 << QStringLiteral("1.000,00");
        QTest::newRow("cero negativo") << Valor(-0.001) << 2 << QStringLiteral("0,00");
        QTest::newRow("cambio simple") << Valor(166.386f) << 9 << QStringLiteral("166,386");
        QTest::newRow("cambio doble") << Valor(166.386) << 9 << QStringLiteral("166,386");
        QTest::newRow("código 9 entero") << Valor(2.0) << 9 << QStringLiteral("2");
        QTest::newRow("código 9 seis decimales") << Valor(0.1234567) << 9 << QStringLiteral("0,123457");
        QTest::newRow("simple sin código") << Valor(0.1f) << kSinTipo << QStringLiteral("0,1");
        // A Single shows its shortest decimal text, every digit of it (up to 9).
        QTest::newRow("simple ocho cifras") << Valor(1.2345678f) << kSinTipo << QStringLiteral("1,2345678");
        QTest::newRow("simple grande sin código") << Valor(123456.78f) << kSinTipo << QStringLiteral("123456,78");
        QTest::newRow("simple entero sin código") << Valor(12345678.0f) << kSinTipo << QStringLiteral("12.345.678");
        QTest::newRow("simple euros grandes") << Valor(123456.78f) << 2 << QStringLiteral("123.456,78");
        QTest::newRow("simple pesetas 12.345.678") << Valor(12345678.0f) << 1 << QStringLiteral("12.345.678");
        QTest::newRow("simple pesetas 9.999.999") << Valor(9999999.0f) << 1 << QStringLiteral("9.999.999");
        QTest::newRow("simple negativo grande") << Valor(-123456.78f) << 2 << QStringLiteral("-123.456,78");
        // 0.21f is 0.2099999934 in binary, 1.005f is 1.0049999952, 2.675f is
        // 2.6749999523 and 0.105f is 0.1049999967: the decimal decides the half.
        QTest::newRow("simple 0,21") << Valor(0.21f) << 2 << QStringLiteral("0,21");
        QTest::newRow("simple 1,005") << Valor(1.005f) << 2 << QStringLiteral("1,01");
        QTest::newRow("simple 2,675") << Valor(2.675f) << 2 << QStringLiteral("2,68");
        QTest::newRow("simple 0,105") << Valor(0.105f) << 2 << QStringLiteral("0,11");
        QTest::newRow("simple -1,005") << Valor(-1.005f) << 2 << QStringLiteral("-1,01");
        QTest::newRow("simple -2,5 pesetas") << Valor(-2.5f) << 1 << QStringLiteral("-3");
        QTest::newRow("simple 1,005 a tres") << Valor(1.005f) << 9 << QStringLiteral("1,005");
        // Code 9 of what rounds to zero at six decimals is a bare zero.
        QTest::newRow("código 9 de 4e-7") << Valor(4e-7) << 9 << QStringLiteral("0");
        QTest::newRow("código 9 de 1e-9") << Valor(1e-9) << 9 << QStringLiteral("0");
        QTest::newRow("código 9 de -4e-7") << Valor(-4e-7) << 9 << QStringLiteral("0");
        QTest::newRow("código 9 de simple 4e-7") << Valor(4e-7f) << 9 << QStringLiteral("0");
        QTest::newRow("código 9 de 5e-7 sube") << Valor(5e-7) << 9 << QStringLiteral("0,000001");
        QTest::newRow("código 9 de -0,0000015") << Valor(-0.0000015) << 9 << QStringLiteral("-0,000002");
        QTest::newRow("código 2 de 4e-7") << Valor(4e-7) << 2 << QStringLiteral("0,00");
        QTest::newRow("código desconocido") << Valor(3.7) << 7 << QStringLiteral("4");
        QTest::newRow("moneda") << Valor::Moneda(-1234.5678) << 2 << QStringLiteral("-1.234,57");
    }
    void formatear() {
        QFETCH(Valor, valor);
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QCOMPARE(FormatearValor(valor, tipo), texto);
    }

    void decimalesDeLaEmpresa() {
        gDecimalesEuros = 0;
        QCOMPARE(FormatearValor(1234.5, 2), QStringLiteral("1.235"));
        gDecimalesPesetas = 3;
        QCOMPARE(FormatearValor(2.0, 1), QStringLiteral("2,000"));
        gSeparadorDecimal = QLatin1Char('.');
        gSeparadorMiles = QLatin1Char(',');
        QCOMPARE(FormatearValor(1234.5, 1), QStringLiteral("1,234.500"));
    }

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
};

class PruebaConversiones : public QObject {
    Q_OBJECT
private slots:
    void init() { DecimalesDeInicio(); }

    void numeros_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("doble");
        QTest::addColumn<float>("simple");
        QTest::addColumn<int>("largo");
        QTest::addColumn<int>("entero");
        QTest::newRow("vacío") << QString() << 0.0 << 0.0f << 0 << 0;
        QTest::newRow("blanco") << QStringLiteral(" ") << 0.0 << 0.0f << 0 << 0;
        QTest::newRow("coma decimal") << QStringLiteral("2,5") << 2.5 << 2.5f << 2 << 2;
        QTest::newRow("medio al par") << QStringLiteral("3,5") << 3.5 << 3.5f << 4 << 4;
        QTest::newRow("miles") << QStringLiteral("1.234,5") << 1234.5 << 1234.5f << 1234 << 1234;
        QTest::newRow("negativo") << QStringLiteral("-2,5") << -2.5 << -2.5f << -2 << -2;
        QTest::newRow("letras") << QStringLiteral("abc") << 0.0 << 0.0f << 0 << 0;
        QTest::newRow("doble menos") << QStringLiteral("--5") << 0.0 << 5.0f << 0 << 0;
        QTest::newRow("menos solo") << QStringLiteral("-") << 0.0 << 0.0f << 0 << 0;
        QTest::newRow("fuera de 16 bits") << QStringLiteral("40000") << 40000.0 << 40000.0f << 40000 << 0;
        QTest::newRow("fuera de 32 bits") << QStringLiteral("3000000000") << 3e9 << 3e9f << 0 << 0;
        QTest::newRow("exponente") << QStringLiteral("1,5E3") << 1500.0 << 1500.0f << 1500 << 1500;
        QTest::newRow("dos comas") << QStringLiteral("1,2,3") << 0.0 << 0.0f << 0 << 0;
    }
    void numeros() {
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
        QCOMPARE(NumeroDeError([] { AByte(QStringLiteral("300")); }), 6L);
        QCOMPARE(NumeroDeError([] { AByte(QStringLiteral("abc")); }), 13L);
        QCOMPARE(NumeroDeError([] { AFecha(QStringLiteral("abc")); }), 13L);
        QCOMPARE(NumeroDeError([] { AFecha(QStringLiteral("31-02-2026")); }), 13L);
        QCOMPARE(NumeroDeError([] { FechaSQL(QString()); }), 13L);
        QCOMPARE(NumeroDeError([] { FechaSQL(QStringLiteral("hoy")); }), 13L);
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
        QTest::newRow("siglo pasado") << QStringLiteral("5-1-99") << QDate(1999, 1, 5);
        QTest::newRow("con hora") << QStringLiteral("01-03-2024 10:30") << QDate(2024, 3, 1);
        QTest::newRow("año primero") << QStringLiteral("2024-02-29") << QDate(2024, 2, 29);
    }
    void fechas() {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        QCOMPARE(AFecha(texto), fecha);
        QCOMPARE(FormatearValor(Valor(AFecha(QString()))), QString());
    }

    void fechaSql() {
        QCOMPARE(FechaSQL(QStringLiteral("1-2-2026")), QStringLiteral("2026-02-01"));
    }

    void codigoDeTexto() {
        QCOMPARE(CodigoDeTexto(QStringLiteral("12 - Madera")), 12);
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
        QTest::newRow("2100 no es bisiesto") << 2 << 2100 << 28;
        QTest::newRow("2000 sí") << 2 << 2000 << 29;
        QTest::newRow("abril") << 4 << 2026 << 30;
        QTest::newRow("diciembre") << 12 << 2026 << 31;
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
        QTest::newRow("Clientes") << QStringLiteral("Clientes") << QStringLiteral("Client") << true;
        QTest::newRow("Pedidos") << QStringLiteral("Pedidos") << QStringLiteral("Pedido") << true;
        QTest::newRow("Obras") << QStringLiteral("Obras") << QStringLiteral("Obra") << false;
        QTest::newRow("Zonas") << QStringLiteral("Zonas") << QStringLiteral("Zona") << false;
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
        QTest::newRow("5") << QStringLiteral("Pedidos a Proveedores") << QStringLiteral("Pedido a Proveedores");
        QTest::newRow("6") << QStringLiteral("Notas de Venta") << QStringLiteral("Nota de Venta");
    }
    void singularDocumento() {
        QFETCH(QString, nombre);
        QFETCH(QString, singular);
        QCOMPARE(SingularDocumento(nombre), singular);
    }
};

REGISTRAR_PRUEBA(PruebaFormatearValor)
REGISTRAR_PRUEBA(PruebaConversiones)
REGISTRAR_PRUEBA(PruebaNombres)

#include "tst_Formato.moc"
