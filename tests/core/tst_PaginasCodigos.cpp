// Text in the single-byte code pages of the files written for other programs.

#include "core/modListados.h"
#include "support/Pruebas.h"

#include <algorithm>
#include <vector>

namespace PRUEBA_UNICA {

// Checks how text becomes bytes in the Windows-1252, 850 and 437 code pages and in the bank's
// restricted set, and how bytes become text again. Tables of known bytes come first, then sweeps
// over ranges of characters and over all 256 byte values. The encoder that returns bytes, the one
// that fills a caller's buffer and the one that appends to a string must agree with one another.
// Throughout, one character gives one byte, with "?" for what a page cannot hold, so lengths can
// be compared directly.
class PruebaPaginasCodigos : public QObject {
    Q_OBJECT
private slots:
    void codificar_data() {
        QTest::addColumn<PaginaCodigos>("pagina");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        const auto w = PaginaCodigos::Windows1252, p850 = PaginaCodigos::Cp850, p437 = PaginaCodigos::Cp437;
        // The literal is split because A is a hexadecimal digit: "\xD1A" would be read as one
        // escape, too large for a char.
        QTest::newRow("1252 eñe") << w << QStringLiteral("PEÑA") << QByteArray("PE\xD1" "A");
        QTest::newRow("850 eñe") << p850 << QStringLiteral("PEÑA") << QByteArray("PE\xA5" "A");
        QTest::newRow("437 eñe") << p437 << QStringLiteral("PEÑA") << QByteArray("PE\xA5" "A");
        QTest::newRow("1252 acentos") << w << QStringLiteral("ÁÍáéíóúüÜ") << QByteArray("\xC1\xCD\xE1\xE9\xED\xF3\xFA\xFC\xDC");
        QTest::newRow("850 acentos") << p850 << QStringLiteral("ÁÍáéíóúüÜ") << QByteArray("\xB5\xD6\xA0\x82\xA1\xA2\xA3\x81\x9A");
        // Page 437 has é at 0x82 but no Á, which here becomes "?" and not a plain A.
        QTest::newRow("437 sin Á") << p437 << QStringLiteral("Áé") << QByteArray("?\x82");
        QTest::newRow("1252 euro y comillas") << w << QStringLiteral("€“”") << QByteArray("\x80\x93\x94");
        QTest::newRow("850 sin euro") << p850 << QStringLiteral("10 €") << QByteArray("10 ?");
        QTest::newRow("ordinales") << p850 << QStringLiteral("nº 1ª") << QByteArray("n\xA7 1\xA6");
        QTest::newRow("fuera de las tres") << w << QStringLiteral("Ω") << QByteArray("?");
    }
    void codificar() {
        QFETCH(PaginaCodigos, pagina);
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QCOMPARE(CodificarTexto(texto, pagina), bytes);
        // A "?" may stand for a lost character, so such rows are not read back: "10 €" is written
        // as "10 ?" and the euro is gone.
        if (!bytes.contains('?')) QCOMPARE(DecodificarTexto(bytes, pagina), texto);
    }

    // The bank's set: a character of it is its own byte, a letter with a
    // mark its letter, a sign its look-alike, a control character a blank,
    // anything else one "?"; asked exactly, only the set and the blanks.
    void sepa_data() {
        QTest::addColumn<bool>("letraBase");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("el juego entero") << true << QStringLiteral("azAZ09/-?:().,'+ ") << QByteArray("azAZ09/-?:().,'+ ");
        QTest::newRow("tildes") << true << QStringLiteral("ÁÉÍÓÚáéíóúÑñÜüÇç") << QByteArray("AEIOUaeiouNnUuCc");
        // These letters have no Unicode decomposition, so removing accents alone would not reach
        // the base letter. Ligatures and ß give one letter, not two, which keeps the length at 16.
        QTest::newRow("trazos y ligaduras") << true << QStringLiteral("ŁłØøĐđÐðĦħıÆæŒœß") << QByteArray("LlOoDdDdHhiAaOos");
        // This one takes two steps: it decomposes to Ø and an acute accent, and Ø must still lose
        // its stroke.
        QTest::newRow("letra de trazo con acento") << true << QStringLiteral("Ǿ") << QByteArray("O");
        // Blanks are not merged: carriage return and line feed give two, and so do 0x7F and
        // U+0085, so nine characters stay nine.
        QTest::newRow("control") << true << QStringLiteral("a\tb\r\nc\x7F\u0085d") << QByteArray("a b  c  d");
        QTest::newRow("ASCII fuera del juego") << true << QStringLiteral("&;_\\[]{}<>\"`") << QByteArray("+,-/()()()''");
        QTest::newRow("ASCII sin parecido") << true << QStringLiteral("!#$%*=@^|~") << QByteArray("??????????");
        QTest::newRow("comillas, guiones, punto volado, euro") << true << QStringLiteral("‘’“”–—·€") << QByteArray("''''--.?");
        // Without base letters, Ñ and & both become "?" instead of N and +, while the tab is still
        // a blank.
        QTest::newRow("exacto") << false << QStringLiteral("Ñ&a\tb") << QByteArray("??a b");
    }
    void sepa() {
        QFETCH(bool, letraBase);
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QCOMPARE(CodificarTexto(texto, PaginaCodigos::Sepa, letraBase), bytes);
        QString anadido = QStringLiteral(">");
        // The result counts only what was appended. The string already holds ">", so returning its
        // total length would be one too many.
        QCOMPARE(AnadirEnPagina(anadido, texto, PaginaCodigos::Sepa, letraBase), bytes.size());
        QCOMPARE(anadido, QLatin1Char('>') + QString::fromLatin1(bytes));
        // Cut to a width: the first bytes the file writes.
        QString cortado;
        // The limit is a maximum and nothing is filled up to it: "a b  c  d" is cut to "a b", but
        // the row with the single letter "O" gives 1. The template argument of min is spelled out
        // because size() and 3 differ in type.
        QCOMPARE(AnadirEnPagina(cortado, texto, PaginaCodigos::Sepa, letraBase, 3), std::min<qsizetype>(bytes.size(), 3));
        QCOMPARE(cortado, QString::fromLatin1(bytes.left(3)));
    }

    // Each character below U+0300, and those of the signs, is written the
    // same alone and in a text that takes the slow way (a character of two
    // units after it), in every page; in the bank's set always within it.
    void caminoRapidoYLento_data() {
        QTest::addColumn<PaginaCodigos>("pagina");
        QTest::newRow("1252") << PaginaCodigos::Windows1252;
        QTest::newRow("850") << PaginaCodigos::Cp850;
        QTest::newRow("437") << PaginaCodigos::Cp437;
        QTest::newRow("sepa") << PaginaCodigos::Sepa;
    }
    void caminoRapidoYLento() {
        QFETCH(PaginaCodigos, pagina);
        // This character takes two UTF-16 units, yet must add one "?" and not two.
        const QString lento = QString::fromUcs4(U"\U0001F600");
        // The set contains "?" itself, so a replaced character also passes the membership check
        // below.
        const QByteArray juego("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-?:().,'+ ");
        std::vector<char16_t> caracteres;
        for (char16_t u = 0; u < 0x300; ++u) caracteres.push_back(u);
        // This second range holds the typographic dashes and quotes, which lie far above U+0300.
        for (char16_t u = 0x2010; u < 0x2040; ++u) caracteres.push_back(u);
        for (const bool letraBase : {false, true}) {
            for (const char16_t u : caracteres) {
                const QString c(QChar{u});
                const QByteArray solo = CodificarTexto(c, pagina, letraBase);
                QCOMPARE(solo.size(), 1);
                QCOMPARE(CodificarTexto(c + lento, pagina, letraBase), solo + '?');
                char destino[2] = {};
                QCOMPARE(CodificarEn(c, pagina, destino, letraBase), qsizetype(1));
                QCOMPARE(destino[0], solo[0]);
                QString anadido;
                QCOMPARE(AnadirEnPagina(anadido, c, pagina, letraBase), qsizetype(1));
                // The appended text is what the page can hold, so encoding it again, without
                // asking for base letters, must change nothing. In the bank's set Ñ is appended as
                // N when base letters are asked for, and N is written as N.
                QCOMPARE(CodificarTexto(anadido, pagina), solo);
                // The message gives the character's code in hexadecimal, since the row name tells
                // only the page.
                if (pagina == PaginaCodigos::Sepa) QVERIFY2(juego.contains(solo[0]), qPrintable(QString::number(u, 16)));
            }
        }
    }

    // Every byte of each page reads as one character that writes back as that byte.
    void idaYVuelta() {
        QByteArray todos;
        for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
        // These two pages assign a character to each of the 256 values, so the whole array must
        // come back unchanged.
        for (const PaginaCodigos p : {PaginaCodigos::Cp850, PaginaCodigos::Cp437})
            QCOMPARE(CodificarTexto(DecodificarTexto(todos, p), p), todos);
        const QString t = DecodificarTexto(todos, PaginaCodigos::Windows1252);
        // One character per byte is what lets t[b] below stand for byte b, so the size is checked
        // before indexing.
        QCOMPARE(t.size(), 256);
        QByteArray sinHuecos;
        // Windows-1252 leaves these five values unassigned. They all read as U+FFFD, which cannot
        // tell which byte it came from, so they are kept out of the return trip.
        for (const int hueco : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) QCOMPARE(t[hueco], QChar(QChar::ReplacementCharacter));
        for (int b = 0; b < 256; ++b)
            if (t[b] != QChar(QChar::ReplacementCharacter)) sinHuecos.append(static_cast<char>(b));
        // Only bytes that read as a real character are left here, and each must be written back as
        // itself, in the same order.
        QCOMPARE(CodificarTexto(DecodificarTexto(sinHuecos, PaginaCodigos::Windows1252), PaginaCodigos::Windows1252), sinHuecos);
    }
};

REGISTRAR_PRUEBA(PruebaPaginasCodigos)

}  // namespace PRUEBA_UNICA

#include "tst_PaginasCodigos.moc"
