// A document's number: the stored key from its series and sequence, the two
// parts and the texts read back from the key, and the boxes a window refuses.

#include "core/TiposDocumento.h"
#include "support/Pruebas.h"

#include <optional>

namespace PRUEBA_UNICA {

using tipos::NumeroDocumento;

// Checks a document number as one integer, series times 100000 plus sequence, against its parts,
// its padded texts and the two boxes of a window. Qt Test calls each private slot, and runs a slot
// that has a matching _data slot once per row, handing over the columns by name through QFETCH.
// The table of known keys goes from parts to key, back to parts and texts, and through the boxes
// again. A loop then covers the edges of the series without a table, and a last table lists what
// the boxes accept or refuse.
class PruebaNumeroDocumento : public QObject {
    Q_OBJECT
private slots:
    void clave_data() {
        QTest::addColumn<int>("serie");
        QTest::addColumn<int>("secuencia");
        QTest::addColumn<int>("clave");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("impreso");
        // Key 1 is padded to seven digits, so the first two are still the series even when it is
        // zero.
        QTest::newRow("0, 1") << 0 << 1 << 1 << "0000001" << "00/00001";
        QTest::newRow("0, 99999") << 0 << 99999 << 99999 << "0099999" << "00/99999";
        QTest::newRow("1, 1") << 1 << 1 << 100001 << "0100001" << "01/00001";
        QTest::newRow("1, 99999") << 1 << 99999 << 199999 << "0199999" << "01/99999";
        QTest::newRow("26, 1") << 26 << 1 << 2600001 << "2600001" << "26/00001";
        QTest::newRow("26, 99999") << 26 << 99999 << 2699999 << "2699999" << "26/99999";
        QTest::newRow("99, 1") << 99 << 1 << 9900001 << "9900001" << "99/00001";
        QTest::newRow("99, 99999") << 99 << 99999 << 9999999 << "9999999" << "99/99999";
        // 7 * 100000 + 23 = 700023, padded to "0700023", which splits into "07" and "00023".
        QTest::newRow("7, 23") << 7 << 23 << 700023 << "0700023" << "07/00023";
    }
    void clave() {
        QFETCH(int, serie);
        QFETCH(int, secuencia);
        QFETCH(int, clave);
        QFETCH(QString, texto);
        QFETCH(QString, impreso);
        const NumeroDocumento n{serie, secuencia};
        QCOMPARE(n.Clave(), clave);
        // And back from the stored key.
        const NumeroDocumento leido = NumeroDocumento::DeClave(clave);
        QCOMPARE(leido.serie, serie);
        QCOMPARE(leido.secuencia, secuencia);
        QCOMPARE(leido.Texto(), texto);
        // The expected parts are cut from the same column, two digits and then five, so both must
        // add up to the whole text.
        QCOMPARE(leido.TextoSerie(), texto.left(2));
        QCOMPARE(leido.TextoSecuencia(), texto.right(5));
        QCOMPARE(leido.TextoImpreso(), impreso);
        // A window's own separator between its two boxes stands for the slash.
        QCOMPARE(leido.TextoImpreso(QStringLiteral(" - ")), QString(impreso).replace(QLatin1Char('/'), QStringLiteral(" - ")));
        // The boxes as shown give the same key again.
        const std::optional<NumeroDocumento> cajas = NumeroDocumento::DeCajas(leido.TextoSerie(), leido.TextoSecuencia());
        // QVERIFY leaves the slot when the optional is empty, so the next line never dereferences
        // an empty one.
        QVERIFY(cajas);
        QCOMPARE(cajas->Clave(), clave);
    }

    // Sequences 0 and the greatest matter because neighbouring keys meet there: 99999 is series 0,
    // while 100000 is series 1 with sequence 0.
    void ida_y_vuelta() {
        // Every key a window can store reads back to itself, sequence by
        // sequence at the edges of every series.
        for (std::int32_t serie = 0; serie <= NumeroDocumento::kSerieMayor; ++serie)
            for (std::int32_t secuencia : {0, 1, 50000, NumeroDocumento::kSecuenciaMayor - 1, NumeroDocumento::kSecuenciaMayor}) {
                const std::int32_t clave = NumeroDocumento{serie, secuencia}.Clave();
                const NumeroDocumento n = NumeroDocumento::DeClave(clave);
                QCOMPARE(n.serie, serie);
                QCOMPARE(n.secuencia, secuencia);
                QCOMPARE(n.Texto().toInt(), clave);
                // The size needs its own check, since toInt above ignores leading zeros and would
                // also accept a text without padding.
                QCOMPARE(n.Texto().size(), NumeroDocumento::kCifras);
            }
    }

    void cajas_data() {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("secuencia");
        // No accepted row has a negative key, so -1 cannot be mistaken for one.
        QTest::addColumn<int>("clave");  // -1: refused
        QTest::newRow("sin ceros") << "5" << "7" << 500007;
        QTest::newRow("con ceros") << "05" << "00007" << 500007;
        QTest::newRow("serie cero") << "0" << "1" << 1;
        QTest::newRow("los mayores") << "99" << "99999" << 9999999;
        QTest::newRow("serie de tres cifras") << "100" << "1" << -1;
        // The value would fit, being 1, but three characters are too many for this box.
        QTest::newRow("serie con ceros de más") << "001" << "1" << -1;
        // Let through, it would carry into the series: 100000 + 100000 = 200000, the key of series
        // 2 with sequence 0.
        QTest::newRow("secuencia de seis cifras") << "1" << "100000" << -1;
        QTest::newRow("secuencia con ceros de más") << "1" << "000001" << -1;
        QTest::newRow("serie vacía") << "" << "1" << -1;
        QTest::newRow("secuencia vacía") << "1" << "" << -1;
        QTest::newRow("letra") << "1a" << "1" << -1;
        QTest::newRow("signo") << "1" << "-1" << -1;
        QTest::newRow("espacio") << " 1" << "1" << -1;
        // An Arabic-Indic one is a digit to Unicode, so a check by QChar::isDigit alone would let
        // it in.
        QTest::newRow("cifra no latina") << "1" << "١" << -1;
    }
    void cajas() {
        QFETCH(QString, serie);
        QFETCH(QString, secuencia);
        QFETCH(int, clave);
        const std::optional<NumeroDocumento> n = NumeroDocumento::DeCajas(serie, secuencia);
        QCOMPARE(n ? n->Clave() : -1, clave);
    }
};

REGISTRAR_PRUEBA(PruebaNumeroDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_NumeroDocumento.moc"
