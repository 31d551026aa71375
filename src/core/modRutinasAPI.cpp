/*
 * Gives the windows their desktop services, leaving the work on the system to the sistema,
 * impresion and ui interfaces. Text to be opened goes through DireccionDe, which decides whether
 * it is an address; AbrirConShell also tries it as a file, and AbrirDireccion does not. The
 * opening functions run under Proteger, so a failure is reported there and comes back as false.
 */
#include "core/modRutinasAPI.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/printer/Impresion.h"
#include "platform/system/FicheroNormal.h"
#include "platform/system/Sistema.h"
#include "platform/ui/Interfaz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

void ImprimirPantalla() {
    Proteger([] {
        const QImage pantalla = sistema::Actual().CapturarPantalla();
        if (pantalla.isNull()) throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("No se ha podido capturar la pantalla"));
        auto s = impresion::Actual().Abrir(QStringLiteral("Pantalla"));
        if (!s) {
            // Without a session there are two cases: when printing goes to the PDF file the user
            // has cancelled and needs no message; otherwise the printer did not open, which is an
            // error.
            if (impresion::Actual().PdfActual()) return;  // the PDF file cancelled
            throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("No se puede abrir la impresora"));
        }
        s->Imagen(0, 0, pantalla);
        s->FinDocumento();
    });
}

// Wildcards work only in the last part of the path, as the folder is taken literally. The matches
// are sorted by name, so with F1.txt and F2.txt "datos/F*.txt" gives "F1.txt", without its folder.
QString ExisteFichero(const QString& ruta) {
    const QFileInfo fi(ruta);
    QDir carpeta = fi.dir();
    const QStringList encontrados = carpeta.entryList({fi.fileName()}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    return encontrados.isEmpty() ? QString() : encontrados.front();
}

QString NombreBaseFichero(const QString& ruta) {
    // With no "/" lastIndexOf gives -1, and the cut starts at 0, keeping the whole text. Only the
    // last extension goes: "datos/copia.tar.gz" gives "copia.tar".
    QString nombre = ruta.mid(ruta.lastIndexOf(QLatin1Char('/')) + 1);
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto >= 0) nombre = nombre.left(punto);
    return nombre;
}

namespace {

// The address a text opens as: a "mailto:" of one plain address (no query
// part, which a mail program could act on), an http or https address with
// its server, or one typed without its scheme ("www.taller.es"); "" for
// none. conEsquema tells whether it named a mail or web scheme itself.
QString DireccionDe(const QString& texto, bool& conEsquema) {
    static const QRegularExpression correo(QStringLiteral("^mailto:[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // Stays true for a malformed mailto, http or https address, so that AbrirConShell does not go
    // on to look for a file of that name.
    conEsquema = true;
    if (texto.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) return correo.match(texto).hasMatch() ? texto : QString();
    const QUrl url(texto);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty() ? texto : QString();
    conEsquema = false;
    // Text that begins like another scheme is no address. "C:/notas.txt" ends here with conEsquema
    // false, which still lets AbrirConShell open it as a file.
    if (esquema.match(texto).hasMatch() || texto.contains(QLatin1Char(' ')) || !texto.contains(QLatin1Char('.'))) return QString();
    const QUrl web(QStringLiteral("http://") + texto);
    return web.isValid() && !web.host().isEmpty() ? web.toString() : QString();
}

}  // namespace

bool AbrirConShell(const QString& fichero, const QString& operacion) {
    Q_UNUSED(operacion);  // every caller opens
    bool abierto = false;
    Proteger([&] {
        const QString texto = fichero.trimmed();
        if (texto.isEmpty()) return;
        bool conEsquema = false;
        const QString direccion = DireccionDe(texto, conEsquema);
        if (!conEsquema && QFileInfo::exists(texto)) {
            abierto = sistema::Actual().Abrir(QFileInfo(texto).absoluteFilePath());
            return;
        }
        if (!direccion.isEmpty()) abierto = sistema::Actual().Abrir(direccion);
    });
    return abierto;
}

bool AbrirDireccion(const QString& direccion) {
    bool abierto = false;
    Proteger([&] {
        bool conEsquema = false;
        const QString d = DireccionDe(direccion.trimmed(), conEsquema);
        if (!d.isEmpty()) abierto = sistema::Actual().Abrir(d);
    });
    return abierto;
}

void AbrirPaginaEscrita(const QString& pagina) {
    // AbrirConShell also returns false after an error it has reported, and this notice then
    // follows that message.
    if (pagina.isEmpty() || AbrirConShell(pagina)) return;
    Mensaje(QStringLiteral("No hay ningún programa que pueda abrir la página.\nSe ha escrito en el fichero %1.")
                .arg(QDir::toNativeSeparators(QFileInfo(pagina).absoluteFilePath())),
            ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
}

bool InstalarFuente(const QString& nombreFuente, const QString& fichero) {
    Q_UNUSED(nombreFuente);
    // The program's own copy first; one in the working folder, where any
    // user of a shared folder may put a file of that name, only when it is
    // this user's own.
    const QString instalada = QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(fichero).fileName());
    // Only the file name of fichero is looked for beside the program. Once that copy is there its
    // result is final: if it does not load, the other one is not tried.
    if (sistema::EsFicheroNormal(instalada)) return sistema::Actual().CargarFuente(instalada);
    if (!sistema::EsFicheroPropio(fichero)) return false;
    return sistema::Actual().CargarFuente(QFileInfo(fichero).absoluteFilePath());
}

QString ExaminarCarpeta(const QString& carpetaInicial, QWidget* ventana, const QString& titulo) {
    Q_UNUSED(ventana);
    const ui::ResultadoFichero r = ui::Actual().ElegirCarpeta(titulo, carpetaInicial);
    // A cancelled dialog gives "", not the initial folder, so the caller can tell that nothing was
    // chosen.
    return r.aceptado ? r.fichero : QString();
}
