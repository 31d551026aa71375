#include "support/Pruebas.h"

#include "core/modInicio.h"

#ifdef BREVANTILO_PRUEBAS_CON_VENTANAS
#include "gui/modRutinasVentanas.h"

#include <QApplication>
using AplicacionPrueba = QApplication;
#else
// The layers without windows run on the plain graphical application (fonts,
// pictures), never on the widgets'.
#include <QGuiApplication>
using AplicacionPrueba = QGuiApplication;
#endif
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <vector>

namespace pruebas {

namespace {

struct Registro {
    const char* nombre;
    std::function<std::unique_ptr<QObject>()> crear;
};

std::vector<Registro>& Registros() {
    static std::vector<Registro> r;
    return r;
}

QString& Carpeta() {
    static QString c;
    return c;
}

QString& Plantillas() {
    static QString c;
    return c;
}

}  // namespace

int Registrar(const char* nombre, std::function<std::unique_ptr<QObject>()> crear) {
    Registros().push_back({nombre, std::move(crear)});
    return static_cast<int>(Registros().size());
}

QString CarpetaTrabajo() { return Carpeta(); }

QString CarpetaPlantillas() { return Plantillas(); }

}  // namespace pruebas

namespace {

// A home of the test's own, so that nothing is read from or left in the
// user's: the XDG folders follow it even where the host names others.
void Casa(const QString& casa) {
    QDir().mkpath(casa);
    qputenv("HOME", QFile::encodeName(casa));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa + QStringLiteral("/.local/share")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(casa + QStringLiteral("/.local/state")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(casa + QStringLiteral("/.cache")));
}

// Where the tests' folders are made: the user's temporary folder, unless
// another account could not reach into it (a private TMPDIR): the folders
// the tests share with a second user then stand under the system's, as an
// office's shared folder stands where every desk can reach it.
QString RaizDeLasPruebas() {
    const QString temporal = QDir::tempPath();
    for (QString c = temporal;; c = QFileInfo(c).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(c).constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) return QStringLiteral(P_tmpdir);
        if (c == QLatin1String("/")) return temporal;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // "--clases" lists the classes of the program, one a line, for the build
    // to register each with CTest; "--clase <name>" runs that class alone.
    // Every other argument is Qt Test's.
    const char* sola = nullptr;
    std::vector<char*> argumentos;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--clases") == 0) {
            for (const auto& r : pruebas::Registros()) std::printf("%s\n", r.nombre);
            return 0;
        }
        if (i > 0 && std::strcmp(argv[i], "--clase") == 0) {
            if (i + 1 == argc) {
                std::fprintf(stderr, "--clase necesita el nombre de una clase de prueba\n");
                return 2;
            }
            sola = argv[++i];
            continue;
        }
        argumentos.push_back(argv[i]);
    }
    if (sola && std::none_of(pruebas::Registros().begin(), pruebas::Registros().end(),
                             [&](const auto& r) { return std::strcmp(r.nombre, sola) == 0; })) {
        std::fprintf(stderr, "No hay ninguna clase de prueba %s en este programa (--clases las lista)\n", sola);
        return 2;
    }
    argc = static_cast<int>(argumentos.size());
    argumentos.push_back(nullptr);
    argv = argumentos.data();
    // The locale the environment names (es_ES.UTF-8 under CTest) must be the
    // one the tests run under, never a silent fall back to "C".
    if (!std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr,
                     "La configuración regional del entorno (LC_ALL=%s, LANG=%s) no está generada en este sistema; "
                     "«bash setup.sh test» instala el paquete locales y la genera.\n",
                     qgetenv("LC_ALL").constData(), qgetenv("LANG").constData());
        return 2;
    }
    // Dates and "today" the same on every machine.
    qputenv("TZ", "UTC");
    tzset();
    const QByteArray plataforma = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", plataforma);
    if (plataforma == "offscreen") {
        // No test reaches the user's display or desktop session.
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brevantilo-bus");
    }
    QTemporaryDir raiz(RaizDeLasPruebas() + QLatin1Char('/') + QFileInfo(QFile::decodeName(argv[0])).fileName() +
                       QStringLiteral("-XXXXXX"));
    if (!raiz.isValid()) return 2;
    // Qt wants the runtime folder private to the user.
    const QString ejecucion = raiz.filePath(QStringLiteral("ejecucion"));
    QDir().mkdir(ejecucion);
    QFile::setPermissions(ejecucion, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion));
    Casa(raiz.filePath(QStringLiteral("casa")));
    pruebas::Plantillas() = raiz.filePath(QStringLiteral("plantillas"));
    QDir().mkdir(pruebas::Plantillas());
    AplicacionPrueba app(argc, argv);
    // As the program's start does, before any window: its own locale, not
    // the one the environment names.
    AplicarConfiguracionRegional();
#ifdef BREVANTILO_PRUEBAS_CON_VENTANAS
    // As the main window's load does: the engines' screen messages reach the windows.
    InstalarPantallaVentanas();
#endif
    int fallos = 0;
    int k = 0;
    for (const auto& r : pruebas::Registros()) {
        if (sola && std::strcmp(r.nombre, sola) != 0) continue;
        const QString carpeta = raiz.filePath(QStringLiteral("%1-%2").arg(++k).arg(QString::fromLatin1(r.nombre)));
        QDir().mkpath(carpeta + QStringLiteral("/config"));
        Casa(raiz.filePath(QStringLiteral("casa-%1").arg(k)));
        QDir::setCurrent(carpeta);
        pruebas::Carpeta() = carpeta;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpeta + QStringLiteral("/config"));
        std::unique_ptr<QObject> prueba = r.crear();
        fallos += QTest::qExec(prueba.get(), argc, argv);
    }
    return fallos == 0 ? 0 : 1;
}
