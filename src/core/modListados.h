#pragma once
// Text in the single-byte code pages of the files the program writes for
// other programs: listings saved as text (Windows-1252), the dBASE tables of
// the accounting link (the page their header names) and the bank files (the
// SEPA set). Own tables, so the bytes never depend on the codecs a Qt build
// carries.

#include <QByteArray>
#include <QString>
#include <QStringView>

// Sepa: the EPC's basic Latin set that banks take (a-z A-Z 0-9 / - ? : ( ) .
// , ' + and the blank), each its ASCII byte, a control character a blank.
enum class PaginaCodigos { Windows1252, Cp850, Cp437, Sepa };

// One byte a character (a code point: an emoji is one), composed first so
// that a letter followed by a combining accent is the accented letter. A
// character the page lacks becomes one "?"; with letraBase, before that, a
// letter with a mark the page lacks becomes its letter ("Ő" as "O", "Ł" as
// "L", "ß" as "s"), a sign its look-alike ("’" as "'", "–" as "-"), and a
// combining mark left over goes with its letter.
QByteArray CodificarTexto(const QString& texto, PaginaCodigos pagina = PaginaCodigos::Windows1252, bool letraBase = false);
// The same into destino, which has room for texto.size() bytes: how many
// were written (fewer than texto.size() where characters take two units).
qsizetype CodificarEn(QStringView texto, PaginaCodigos pagina, char* destino, bool letraBase = false);
// Its first ancho bytes into destino, which has room for them: how many bytes
// the whole text takes on the page (more than ancho when it was cut).
qsizetype CodificarHasta(QStringView texto, PaginaCodigos pagina, char* destino, qsizetype ancho, bool letraBase = false);
// The characters the page writes for texto (each byte read back as its
// character), its first ancho bytes when ancho is not negative, onto the end
// of destino: how many were appended.
qsizetype AnadirEnPagina(QString& destino, QStringView texto, PaginaCodigos pagina, bool letraBase = false, qsizetype ancho = -1);
QString DecodificarTexto(const QByteArray& bytes, PaginaCodigos pagina = PaginaCodigos::Windows1252);
