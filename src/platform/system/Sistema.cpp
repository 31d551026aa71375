/*
 * Serves the program's desktop requests through Qt and the xdg tools, and decides which
 * implementation callers reach. They go through Actual(), which gives the object put in by
 * Establecer or, without one, a desktop object built on first use. Family names from the font
 * database pass through the two name helpers, so they come out without a foundry suffix. External
 * programs get argument lists; some are waited for, others are left running.
 */
#include "platform/system/Sistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

namespace sistema {

namespace {
// Not owned: whoever installs an object keeps it alive until another, or nullptr, takes its place.
Sistema* gInstalado = nullptr;
constexpr int kEsperaAbrir = 2000;  // ms
}

Sistema& Actual() {
    static SistemaEscritorio escritorio;
    return gInstalado ? *gInstalado : escritorio;
}

void Establecer(Sistema* s) { gInstalado = s; }

QString NombreFamilia(const QString& nombre) {
    // "DejaVu Sans [PfEd]" has " [" at 11, so the first 11 characters stay. Position 0 is refused
    // because it would leave an empty name.
    const qsizetype corchete = nombre.lastIndexOf(QStringLiteral(" ["));
    return corchete > 0 && nombre.endsWith(QLatin1Char(']')) ? nombre.left(corchete) : nombre;
}

QStringList NombresFamilias(const QStringList& nombres) {
    QStringList r;
    for (const QString& n : nombres)
        if (const QString familia = NombreFamilia(n); !r.contains(familia)) r << familia;
    return r;
}

bool SistemaEscritorio::Abrir(const QString& f) {
    // A file name may hold a colon too, so a file that exists wins over reading the text as an
    // address.
    const bool direccion = f.contains(QLatin1Char(':')) && !QFileInfo::exists(f);
    const QString abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (abridor.isEmpty())
        return QDesktopServices::openUrl(direccion ? QUrl(f) : QUrl::fromLocalFile(QFileInfo(f).absoluteFilePath()));
    // The opener hands the file over and ends at once, with an error code
    // when no program takes it; one still running after a moment is the
    // program itself, kept in the foreground, and is left to run.
    auto* p = new QProcess;
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    // The process may outlive this call, so it deletes itself when it ends. The deletion waits for
    // the event loop, which keeps p valid for the exit code read below.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    p->start(abridor, {direccion ? f : QFileInfo(f).absoluteFilePath()});
    // A program that never started sends no finished signal, so it is deleted here by hand.
    if (!p->waitForStarted(kEsperaAbrir)) {
        p->deleteLater();
        return false;
    }
    if (!p->waitForFinished(kEsperaAbrir)) return true;
    return p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
}

int SistemaEscritorio::Ejecutar(const QString& programa, const QStringList& argumentos, const QString& carpeta,
                                const OpcionesEjecucion& opciones) {
    QProcess p;
    p.setWorkingDirectory(carpeta);
    // A program that asks the user something sees the end of its input instead of waiting.
    p.setStandardInputFile(QProcess::nullDevice());
    // Errors are merged into the output so that one read collects both.
    if (opciones.salida) {
        p.setProcessChannelMode(QProcess::MergedChannels);
    } else {
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
    }
    if (!opciones.sinVariables.isEmpty()) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const QString& v : opciones.sinVariables) entorno.remove(v);
        p.setProcessEnvironment(entorno);
    }
    p.start(programa, argumentos);
    if (!p.waitForStarted()) return -1;
    constexpr int kIntervalo = 50;
    // The wait after the kill has no limit: the program is gone before the caller goes on.
    const auto parado = [&] {
        if (!opciones.parar || !opciones.parar()) return false;
        p.kill();
        p.waitForFinished(-1);
        return true;
    };
    // Asked before the first wait, so a stop already requested does not cost an interval.
    if (parado()) return kParado;
    // With a callback the wait wakes every 50 ms, so a 120 ms program gives about two turns; with
    // none it blocks to the end. False means a timeout or a process no longer running, hence the
    // state check.
    while (!p.waitForFinished(opciones.mientras || opciones.parar ? kIntervalo : -1)) {
        if (p.state() == QProcess::NotRunning) break;
        if (opciones.salida) *opciones.salida += p.readAll();
        if (opciones.mientras) opciones.mientras();
        if (parado()) return kParado;
    }
    // Adds what came after the last turn. The caller's array is appended to, not cleared.
    if (opciones.salida) *opciones.salida += p.readAll();
    // A crash gives -1 as well, the same as a failed start.
    return p.exitStatus() == QProcess::NormalExit && p.error() != QProcess::Crashed ? p.exitCode() : -1;
}

// True says only that the mail helper started, not that a mail was sent.
bool SistemaEscritorio::EnviarCorreo(const QString& asunto, const QString& adjunto) {
    return QProcess::startDetached(QStringLiteral("xdg-email"),
                                   {QStringLiteral("--subject"), asunto, QStringLiteral("--attach"),
                                    QFileInfo(adjunto).absoluteFilePath()});
}

// Load fonts before the first FamiliaImpresa that looks at the host's families: that list is read
// once and misses later ones.
bool SistemaEscritorio::CargarFuente(const QString& fichero) {
    return QFontDatabase::addApplicationFont(fichero) >= 0;
}

QStringList SistemaEscritorio::FuentesPantalla() const { return NombresFamilias(QFontDatabase::families()); }

// QFontInfo gives the family really matched, not the generic name asked for.
QString SistemaEscritorio::FuenteSans() const {
    QFont fuente(QStringLiteral("sans-serif"));
    fuente.setStyleHint(QFont::SansSerif);
    return NombreFamilia(QFontInfo(fuente).family());
}

QSize SistemaEscritorio::TamanoPantalla() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize();
}

QImage SistemaEscritorio::CapturarPantalla() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->grabWindow(0).toImage() : QImage();
}

QString SistemaEscritorio::BuscarPrograma(const QString& nombre) const {
    return QStandardPaths::findExecutable(nombre);
}

QStringList SistemaEscritorio::Unidades() const {
    // In a container or chroot the mount table may not list "/" at all, yet
    // the root is always there to be read.
    QStringList raices{QDir::rootPath()};
    // Sorted apart from the root, so "/" stays first; a root folder mounted twice is listed once.
    QStringList otras;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !raices.contains(v.rootPath()) && !otras.contains(v.rootPath())) otras << v.rootPath();
    otras.sort();
    return raices + otras;
}

}  // namespace sistema
