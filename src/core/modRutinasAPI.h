#pragma once
// Services of the desktop that the windows need: screen print, file tests and
// names, opening a document or address with its program, the barcode font,
// the folder browser.

#include <QString>

class QWidget;

void ImprimirPantalla();
// The name of the first ordinary file that the path (wildcards * and ?) finds, "" when none.
QString ExisteFichero(const QString& ruta);
QString NombreBaseFichero(const QString& ruta);
// Opens a document with its program, a web address in the browser or a mail
// address in the mail program. Addresses open only as http, https or a
// well-formed mailto; anything else is left alone.
// False when nothing was opened (an unsafe or unknown text, or no program for it).
bool AbrirConShell(const QString& fichero, const QString& operacion = QStringLiteral("open"));
// A web or mail address typed in a record, opened as an address only (one
// without its scheme as http), never as a file that happens to have its name.
bool AbrirDireccion(const QString& direccion);
// A page the program has written, opened in the browser; when no program
// opens it the user is told where the file is.
void AbrirPaginaEscrita(const QString& pagina);
// Makes a font file available to this program: the one beside the program,
// else one of the working folder that is this user's own plain file.
bool InstalarFuente(const QString& nombreFuente, const QString& fichero);
QString ExaminarCarpeta(const QString& carpetaInicial, QWidget* ventana, const QString& titulo);
