#pragma once
// Text in the single-byte code pages of the files the program writes for
// other programs: listings saved as text (Windows-1252) and the dBASE tables
// of the accounting link (the page their header names). Own tables, so the
// bytes never depend on the codecs a Qt build carries.

#include <QByteArray>
#include <QString>
#include <QStringView>

enum class PaginaCodigos { Windows1252, Cp850, Cp437 };

// A character the page lacks becomes "?"; with letraBase a letter with a
// mark the page lacks becomes its unaccented letter first ("Ő" as "O").
QByteArray CodificarTexto(const QString& texto, PaginaCodigos pagina = PaginaCodigos::Windows1252, bool letraBase = false);
// The same into destino, one byte per character (texto.size() bytes).
void CodificarEn(QStringView texto, PaginaCodigos pagina, char* destino, bool letraBase = false);
QString DecodificarTexto(const QByteArray& bytes, PaginaCodigos pagina = PaginaCodigos::Windows1252);
