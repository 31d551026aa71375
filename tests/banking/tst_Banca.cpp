// Account check digits, the IBAN prefix and its print form.

#include "banking/iban.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QFile>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Entorno;

// Compares fixed expected values with what DigitosControl, CalculaIBAN and FormatoIBAN return.
// Each row of cuentas_data takes one account through a chain: its control digits are computed, the
// twenty-digit code is put together with them, the prefix is taken from that code, and the row's
// own IBAN is then checked by arithmetic. casos holds the edges: empty, blank, short and
// non-numeric input.
class PruebaCuentas : public QObject {
    Q_OBJECT
private slots:
    // Real Spanish accounts and their published IBANs.
    void cuentas_data() {
        QTest::addColumn<QString>("entidadSucursal");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("dc");
        QTest::addColumn<QString>("iban");
        QTest::newRow("ES91 2100 0418") << QStringLiteral("21000418") << QStringLiteral("0200051332") << QStringLiteral("45")
                                        << QStringLiteral("ES9121000418450200051332");
        QTest::newRow("ES79 2100 0813") << QStringLiteral("21000813") << QStringLiteral("0123456789") << QStringLiteral("61")
                                        << QStringLiteral("ES7921000813610123456789");
        // The weighted sum of 12345678 is 231, a multiple of 11, so its control digit is 0 and not
        // 11.
        QTest::newRow("ES68 1234 5678") << QStringLiteral("12345678") << QStringLiteral("1234567890") << QStringLiteral("06")
                                        << QStringLiteral("ES6812345678061234567890");
        QTest::newRow("ceros") << QStringLiteral("00000000") << QStringLiteral("0000000000") << QStringLiteral("00")
                               << QStringLiteral("ES8200000000000000000000");
        QTest::newRow("ES80 0182 2370") << QStringLiteral("01822370") << QStringLiteral("0201234567") << QStringLiteral("44")
                                        << QStringLiteral("ES8001822370440201234567");
    }
    void cuentas() {
        QFETCH(QString, entidadSucursal);
        QFETCH(QString, cuenta);
        QFETCH(QString, dc);
        QFETCH(QString, iban);
        QCOMPARE(DigitosControl(entidadSucursal, cuenta), dc);
        const QString ccc = entidadSucursal + dc + cuenta;
        QCOMPARE(CalculaIBAN(ccc, QStringLiteral("es")), iban.left(4));
        QCOMPARE(CalculaIBAN(ccc.left(8) + QLatin1Char(' ') + ccc.mid(8, 2) + QLatin1Char(' ') + ccc.mid(10), QStringLiteral("ES")), iban.left(4));
        // The check of the whole IBAN: moved digits modulo 97 give 1.
        const QString movido = iban.mid(4) + QStringLiteral("1428") + iban.mid(2, 2);
        // Taken digit by digit because 26 digits overflow a 64-bit integer; the remainder stays
        // below 97, so no step passes 969.
        int r = 0;
        for (QChar c : movido) r = (r * 10 + (c.unicode() - '0')) % 97;
        QCOMPARE(r, 1);
    }

    void casos() {
        // No account gives no prefix at all, while the four blanks below count as zeros and give
        // the 82 of the all-zero row.
        QCOMPARE(CalculaIBAN(QString(), QStringLiteral("ES")), QString());
        QCOMPARE(CalculaIBAN(QStringLiteral("    "), QStringLiteral("ES")), QStringLiteral("ES82"));
        // Without a country only digits come back: the remainder is 0, and 98 - 0 = 98.
        QCOMPARE(CalculaIBAN(QStringLiteral("00000000000000000000"), QString()), QStringLiteral("98"));
        // A short bank and branch is filled with zeros on the right, and a letter counts as 0.
        QCOMPARE(DigitosControl(QStringLiteral("1234"), QStringLiteral("12A4567890")), DigitosControl(QStringLiteral("12340000"), QStringLiteral("1204567890")));
        QCOMPARE(FormatoIBAN(QStringLiteral("ES6812345678061234567890")), QStringLiteral("ES68 1234 5678 0612 3456 7890"));
        QCOMPARE(FormatoIBAN(QStringLiteral("ES6812")), QStringLiteral("ES68 12"));
        QCOMPARE(FormatoIBAN(QString()), QString());
    }

};

REGISTRAR_PRUEBA(PruebaCuentas)

}  // namespace PRUEBA_UNICA

#include "tst_Banca.moc"
