// Text in the single-byte code pages of the files written for other programs.

#include "core/modListados.h"
#include "support/Pruebas.h"

Q_DECLARE_METATYPE(PaginaCodigos)

class PruebaPaginasCodigos : public QObject {
    Q_OBJECT
private slots:
    void codificar_data() {
        QTest::addColumn<PaginaCodigos>("pagina");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        const auto w = PaginaCodigos::Windows1252, p850 = PaginaCodigos::Cp850, p437 = PaginaCodigos::Cp437;
        QTest::newRow("1252 eñe") << w << QStringLiteral("PEÑA") << QByteArray("PE\xD1" "A");
        QTest::newRow("850 eñe") << p850 << QStringLiteral("PEÑA") << QByteArray("PE\xA5" "A");
        QTest::newRow("437 eñe") << p437 << QStringLiteral("PEÑA") << QByteArray("PE\xA5" "A");
        QTest::newRow("1252 acentos") << w << QStringLiteral("ÁÍáéíóúüÜ") << QByteArray("\xC1\xCD\xE1\xE9\xED\xF3\xFA\xFC\xDC");
        QTest::newRow("850 acentos") << p850 << QStringLiteral("ÁÍáéíóúüÜ") << QByteArray("\xB5\xD6\xA0\x82\xA1\xA2\xA3\x81\x9A");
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
        if (!bytes.contains('?')) QCOMPARE(DecodificarTexto(bytes, pagina), texto);
    }

    // Every byte of each page reads as one character that writes back as that byte.
    void idaYVuelta() {
        QByteArray todos;
        for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
        for (const PaginaCodigos p : {PaginaCodigos::Cp850, PaginaCodigos::Cp437})
            QCOMPARE(CodificarTexto(DecodificarTexto(todos, p), p), todos);
        const QString t = DecodificarTexto(todos, PaginaCodigos::Windows1252);
        QCOMPARE(t.size(), 256);
        QByteArray sinHuecos;
        for (const int hueco : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) QCOMPARE(t[hueco], QChar(QChar::ReplacementCharacter));
        for (int b = 0; b < 256; ++b)
            if (t[b] != QChar(QChar::ReplacementCharacter)) sinHuecos.append(static_cast<char>(b));
        QCOMPARE(CodificarTexto(DecodificarTexto(sinHuecos, PaginaCodigos::Windows1252), PaginaCodigos::Windows1252), sinHuecos);
    }
};

REGISTRAR_PRUEBA(PruebaPaginasCodigos)

#include "tst_PaginasCodigos.moc"
