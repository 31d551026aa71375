// How a Single is read: the double of its shortest decimal text, which
// converts back to the very same float; written to a file as that double; read
// the same from older files that hold the float widened; and SIMPLE, the SQL
// function set-based queries read Single columns with.

#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "support/Pruebas.h"

#include <QFile>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace PRUEBA_UNICA {

using namespace db;

namespace {

// Every bit of a double, so that 0.21 and 0.2099999934 never pass for each other.
QString Exacto(double x) { return QString::number(x, 'g', 17); }

// A double's text at 15 significant digits, as the rounding reads it.
QString Quince(double x) {
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14).ptr;
    return QString::fromLatin1(buf, static_cast<qsizetype>(fin - buf));
}

DefinicionTabla TablaLineas() {
    DefinicionTabla t;
    t.nombre = QStringLiteral("Lineas");
    t.campos = {DefinicionCampo::De(QStringLiteral("Linea"), TipoCampo::Largo),
                DefinicionCampo::De(QStringLiteral("Cantidad"), TipoCampo::Single),
                DefinicionCampo::De(QStringLiteral("Precio"), TipoCampo::Single)};
    return t;
}

}  // namespace

class PruebaSingle : public QObject {
    Q_OBJECT
private slots:
    void decimal_data() {
        QTest::addColumn<float>("simple");
        QTest::addColumn<double>("decimal");
        QTest::addColumn<QString>("texto");
        // The float in binary, then the decimal the program reads.
        QTest::newRow("0,21 (0,2099999934)") << 0.21f << 0.21 << QStringLiteral("0.21");
        QTest::newRow("1,005 (1,0049999952)") << 1.005f << 1.005 << QStringLiteral("1.005");
        QTest::newRow("5,2 (5,1999998093)") << 5.2f << 5.2 << QStringLiteral("5.2");
        QTest::newRow("166,386 (166,3860015869)") << 166.386f << 166.386 << QStringLiteral("166.386");
        QTest::newRow("123456,78 (123456,78125)") << 123456.78f << 123456.78 << QStringLiteral("123456.78");
        QTest::newRow("-0,7 (-0,6999999881)") << -0.7f << -0.7 << QStringLiteral("-0.7");
        QTest::newRow("4e-7") << 4e-7f << 4e-7 << QStringLiteral("4e-07");
        // The few-decimal figures read without writing their text, at the edges
        // of that way: a tie at two places, the ends of its range, eight places,
        // the neighbours of a power of two, one past it (eleven places).
        QTest::newRow("0,375 (37,5 a dos cifras)") << 0.375f << 0.375 << QStringLiteral("0.375");
        QTest::newRow("-2,675") << -2.675f << -2.675 << QStringLiteral("-2.675");
        QTest::newRow("0,0001") << 1e-4f << 0.0001 << QStringLiteral("1e-04");
        QTest::newRow("8388607,5") << 8388607.5f << 8388607.5 << QStringLiteral("8388607.5");
        QTest::newRow("1234567,1") << 1234567.1f << 1234567.1 << QStringLiteral("1234567.1");
        QTest::newRow("0,99999994 (bajo 1)") << 0.99999994f << 0.99999994 << QStringLiteral("0.99999994");
        QTest::newRow("1,0000001 (sobre 1)") << 1.0000001f << 1.0000001 << QStringLiteral("1.0000001");
        QTest::newRow("0,00012345679") << 0.00012345679f << 0.00012345679 << QStringLiteral("0.00012345679");
        QTest::newRow("entero") << 12345678.0f << 12345678.0 << QStringLiteral("12345678");
        QTest::newRow("2^24") << 16777216.0f << 16777216.0 << QStringLiteral("16777216");
        QTest::newRow("par sobre 2^24") << 16777218.0f << 16777218.0 << QStringLiteral("16777218");
        // 123456789 is stored as 123456792: nine digits either way, the float's own are kept.
        QTest::newRow("nueve cifras") << 123456789.0f << 123456792.0 << QStringLiteral("123456792");
        QTest::newRow("diez mil millones") << 1e10f << 1e10 << QStringLiteral("1e+10");
        QTest::newRow("cero") << 0.0f << 0.0 << QStringLiteral("0");
    }
    void decimal() {
        QFETCH(float, simple);
        QFETCH(double, decimal);
        QFETCH(QString, texto);
        QCOMPARE(Exacto(DecimalDeSingle(simple)), Exacto(decimal));
        QCOMPARE(static_cast<float>(DecimalDeSingle(simple)), simple);
        // An older file's widened float and a newer file's decimal read alike.
        QCOMPARE(Exacto(ComoSingle(static_cast<double>(simple))), Exacto(decimal));
        QCOMPARE(Exacto(ComoSingle(decimal)), Exacto(decimal));
        const Valor v(simple);
        QCOMPARE(v.Tipo(), TipoValor::Single);
        QCOMPARE(Exacto(v.Doble()), Exacto(decimal));
        QCOMPARE(v.Texto(), texto);
    }

    // The one positive float whose shortest text, read as a double, lands on
    // the midpoint with its neighbour and converts to the neighbour.
    void puntoMedio() {
        const std::uint32_t bits = 0x15ae43fdu;
        float x;
        std::memcpy(&x, &bits, sizeof x);
        char buf[32];
        const auto fin = std::to_chars(buf, buf + sizeof buf, x).ptr;
        QCOMPARE(QByteArray(buf, static_cast<qsizetype>(fin - buf)), QByteArray("7.038531e-26"));
        double texto = 0;
        std::from_chars(buf, fin, texto);
        QVERIFY(static_cast<float>(texto) != x);
        for (const float f : {x, -x}) {
            const double d = DecimalDeSingle(f);
            QCOMPARE(static_cast<float>(d), f);
            QCOMPARE(Quince(d), QString::fromLatin1(f < 0 ? "-7.03853100000000e-26" : "7.03853100000000e-26"));
        }
    }

    // Past the float range a number is left as it is, not turned into infinity.
    void fueraDeRango() {
        QCOMPARE(ComoSingle(1e300), 1e300);
        QVERIFY(std::isinf(ComoSingle(std::numeric_limits<double>::infinity())));
    }

    // A Single field is written as its decimal's double and read back as the
    // same Single; a row an older version wrote holds the widened float and
    // reads as the same decimal.
    void escritoYLeido() {
        QFile::remove(QStringLiteral("simple.db"));
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("simple.db"));
        bd.CreateTable(TablaLineas());
        {
            Recordset rs = bd.OpenTable(QStringLiteral("Lineas"));
            rs.AddNew();
            rs[QStringLiteral("Linea")] = Valor(1);
            rs[QStringLiteral("Cantidad")] = Valor(2.5f);
            rs[QStringLiteral("Precio")] = Valor(1.01f);
            rs.Update();
            // A double typed into a Single field is held at single precision too.
            rs.AddNew();
            rs[QStringLiteral("Linea")] = Valor(3);
            rs[QStringLiteral("Cantidad")] = Valor(2.5);
            rs[QStringLiteral("Precio")] = Valor(1.0100000001);
            rs.Update();
        }
        bd.Execute("INSERT INTO Lineas (Linea, Cantidad, Precio) VALUES (2, 2.5, ?)",
                   {Valor(static_cast<double>(1.01f))});
        const auto almacenado = [&](int linea) {
            return bd.Scalar("SELECT Precio + 0.0 FROM Lineas WHERE Linea = ?", {Valor(linea)}).Doble();
        };
        QCOMPARE(Exacto(almacenado(1)), Exacto(1.01));
        QCOMPARE(Exacto(almacenado(3)), Exacto(1.01));
        QCOMPARE(Exacto(almacenado(2)), Exacto(static_cast<double>(1.01f)));
        Recordset rs = bd.OpenSnapshot("SELECT Precio FROM Lineas ORDER BY Linea");
        for (; !rs.Eof(); rs.MoveNext()) {
            QCOMPARE(rs.Field(0).Tipo(), TipoValor::Single);
            QCOMPARE(Exacto(rs.Field(0).Doble()), Exacto(1.01));
        }

        // SIMPLE reads each row as the program does: three lines of 2,5 x 1,01
        // are 3 x 2,525 = 7,575, which a sum of the raw older value misses.
        const auto escalar = [&](const SentenciaSql& sql) { return bd.Scalar(sql).Doble(); };
        QCOMPARE(Exacto(escalar("SELECT SUM(SIMPLE(Cantidad) * SIMPLE(Precio)) FROM Lineas")), Exacto(2.525 + 2.525 + 2.525));
        QVERIFY(escalar("SELECT SUM(Cantidad * Precio) FROM Lineas") < 7.575 - 1e-9);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM Lineas WHERE SIMPLE(Precio) = 1.01").Entero(), 3);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM Lineas WHERE Precio = 1.01").Entero(), 2);
        // Null and text pass; a whole number stays itself.
        QVERIFY(bd.Scalar("SELECT SIMPLE(NULL)").EsNulo());
        QCOMPARE(bd.Scalar("SELECT SIMPLE('abc')").Texto(), QStringLiteral("abc"));
        QCOMPARE(escalar("SELECT SIMPLE(21)"), 21.0);
        QCOMPARE(Exacto(escalar("SELECT SIMPLE(0.2099999934434890747)")), Exacto(0.21));

        // A column through a subquery with a window keeps its declared type, so
        // the first row of each group is read by the rule as well.
        Consulta q(bd, "SELECT * FROM (SELECT Precio, ROW_NUMBER() OVER (ORDER BY Linea DESC) AS Orden FROM Lineas) "
                       "WHERE Orden = 2");
        QVERIFY(q.Paso());
        QCOMPARE(q.Columna(0).Tipo(), TipoValor::Single);
        QCOMPARE(Exacto(q.Columna(0).Doble()), Exacto(1.01));
    }
};

REGISTRAR_PRUEBA(PruebaSingle)

}  // namespace PRUEBA_UNICA

#include "tst_Simple.moc"
