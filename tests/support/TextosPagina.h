#pragma once
// Names and addresses with characters Windows-1252 may lack, and the bytes
// the files written for other programs (the bank files, the dBASE export)
// hold for them: one byte a character, composed first, a letter whose mark
// the page lacks as its letter, one "?" for any other character.

#include <QByteArray>
#include <QString>
#include <QTest>

namespace pruebas {

// Columns "texto" and "bytes"; every row's text is at most five characters.
inline void FilasFueraDePagina() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Łódź") << QStringLiteral("Łódź") << QByteArray("?\xF3" "dz");
    QTest::newRow("Ñandú") << QStringLiteral("Ñandú") << QByteArray("\xD1" "and\xFA");
    QTest::newRow("euro") << QStringLiteral("10 €") << QByteArray("10 \x80");
    QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600") << QByteArray("?");
    QTest::newRow("acento combinado") << QStringLiteral("Jose\u0301") << QByteArray("Jos\xE9");
    QTest::newRow("marca combinada sin letra en la página") << QStringLiteral("x\u0323y") << QByteArray("xy");
    QTest::newRow("doble agudo") << QStringLiteral("Ősz") << QByteArray("Osz");
    QTest::newRow("ideogramas") << QStringLiteral("日本") << QByteArray("??");
}

}  // namespace pruebas
