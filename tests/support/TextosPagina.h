#pragma once
// Names and addresses with characters Windows-1252 may lack, and the bytes
// the files written for other programs hold for them: the dBASE export in
// its page (one byte a character, composed first, a letter whose mark the
// page lacks as its letter, one "?" for any other character), the bank files
// in the SEPA set by the same rule.

#include <QByteArray>
#include <QString>
#include <QTest>

namespace pruebas {

// Columns "texto", "bytes" (Windows-1252) and "sepa" (the bank's set);
// every row's text is at most five characters.
inline void FilasFueraDePagina() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("sepa");
    QTest::newRow("Łódź") << QStringLiteral("Łódź") << QByteArray("L\xF3" "dz") << QByteArray("Lodz");
    QTest::newRow("Ñandú") << QStringLiteral("Ñandú") << QByteArray("\xD1" "and\xFA") << QByteArray("Nandu");
    QTest::newRow("euro") << QStringLiteral("10 €") << QByteArray("10 \x80") << QByteArray("10 ?");
    QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600") << QByteArray("?") << QByteArray("?");
    QTest::newRow("acento combinado") << QStringLiteral("Jose\u0301") << QByteArray("Jos\xE9") << QByteArray("Jose");
    QTest::newRow("marca combinada sin letra en la página") << QStringLiteral("x\u0323y") << QByteArray("xy") << QByteArray("xy");
    QTest::newRow("doble agudo") << QStringLiteral("Ősz") << QByteArray("Osz") << QByteArray("Osz");
    QTest::newRow("ideogramas") << QStringLiteral("日本") << QByteArray("??") << QByteArray("??");
}

// The characters a bank takes in a SEPA file: the EPC's basic Latin set.
inline const QByteArray kJuegoSepa = QByteArrayLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-?:().,'+ ");

// The positions (from 1) and values of the bytes of a record outside that
// set; empty when every byte is in it.
inline QString FueraDelJuegoSepa(const QByteArray& registro) {
    QString r;
    for (qsizetype i = 0; i < registro.size(); ++i)
        if (!kJuegoSepa.contains(registro.at(i)))
            r += QStringLiteral("%1:0x%2 ").arg(i + 1).arg(static_cast<unsigned char>(registro.at(i)), 2, 16, QLatin1Char('0'));
    return r;
}

// Columns "texto" and "sepa": names and addresses of clients and of the
// company (at most 25 characters, the shortest of those fields) and what a
// bank file holds for them, one character of the set for each.
inline void FilasJuegoSepa() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("sepa");
    QTest::newRow("tildes y eñe") << QStringLiteral("CARPINTERÍA NÚÑEZ") << QByteArray("CARPINTERIA NUNEZ");
    QTest::newRow("polígono") << QStringLiteral("Polígono Ind. 3") << QByteArray("Poligono Ind. 3");
    QTest::newRow("cedilla y diéresis") << QStringLiteral("Çüe Ñ ç") << QByteArray("Cue N c");
    QTest::newRow("ele con trazo") << QStringLiteral("Łódź ł") << QByteArray("Lodz l");
    QTest::newRow("emoji") << QString::fromUcs4(U"Pino \U0001F332 Roble") << QByteArray("Pino ? Roble");
    QTest::newRow("acento combinado") << QStringLiteral("Jose\u0301 Mari\u0301a") << QByteArray("Jose Maria");
    QTest::newRow("ligaduras") << QStringLiteral("Ærø Straße Œuvre") << QByteArray("Aro Strase Ouvre");
    QTest::newRow("ordinales") << QStringLiteral("Nº 5, 1ª, 3°") << QByteArray("No 5, 1a, 3o");
    QTest::newRow("signos afines") << QStringLiteral("Hijos & Cía; O’Brien") << QByteArray("Hijos + Cia, O'Brien");
    QTest::newRow("guiones y punto volado") << QStringLiteral("Col·legi – a_b") << QByteArray("Col.legi - a-b");
    QTest::newRow("comillas") << QStringLiteral("«Roble» \"Haya\"") << QByteArray("'Roble' 'Haya'");
    QTest::newRow("barras y corchetes") << QStringLiteral("C\\[1]{2}<3>") << QByteArray("C/(1)(2)(3)");
    QTest::newRow("sin parecido") << QStringLiteral("a@b#c%d*e€f¿g¡") << QByteArray("a?b?c?d?e?f?g?");
    QTest::newRow("ideogramas") << QStringLiteral("日本 x") << QByteArray("?? x");
    QTest::newRow("saltos y tabuladores") << QStringLiteral("Piso 2\nPuerta\t3") << QByteArray("Piso 2 Puerta 3");
}

}  // namespace pruebas
