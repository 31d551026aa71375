/*
 * Mounts one folder over another, through a bindfs daemon or a bind mount, and takes it away on
 * demand. The constructor makes both folders and mounts; a failure is left as text in motivo_ and
 * does not throw. The daemon's id and two flags, mounted and lost, carry the state between
 * mounting, losing and unmounting. Files really live in the origin folder, so they outlast a loss
 * and show again after a new mount.
 */
#include "support/CarpetaQueDesaparece.h"

#include "core/modVariablesPublicas.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

namespace {

constexpr int kEsperaMontajeMs = 20000;

// Whether the mount table holds a FUSE file system at 'carpeta' (read from
// the table, so that a daemon not yet serving is asked nothing).
bool MontadaFuse(const QByteArray& carpeta) {
    QFile tabla(QStringLiteral("/proc/self/mountinfo"));
    if (!tabla.open(QIODevice::ReadOnly)) return false;
    // The mount point is field 4, but optional fields vary in number, so the type is found after
    // the lone dash. In "36 35 0:50 / /t/c rw shared:1 - fuse bindfs rw" field 4 is /t/c, the dash
    // is field 7 and the type is field 8.
    for (const QByteArray& linea : tabla.readAll().split('\n')) {
        const QList<QByteArray> campos = linea.split(' ');
        const int guion = int(campos.indexOf("-"));
        if (campos.size() < 5 || guion < 0 || guion + 1 >= campos.size()) continue;
        if (campos.at(4) == carpeta && campos.at(guion + 1).startsWith("fuse")) return true;
    }
    return false;
}

// Call it straight after the failing system call, before another one can change errno.
QString Causa() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

CarpetaQueDesaparece::CarpetaQueDesaparece(Tipo tipo, const QString& carpeta, const QString& origen) : tipo_(tipo) {
    QDir().mkpath(carpeta);
    QDir().mkpath(origen);
    // Made absolute because the mount table lists absolute paths, and so that a later change of
    // working directory does not matter.
    carpeta_ = QFile::encodeName(QFileInfo(carpeta).absoluteFilePath());
    origen_ = QFile::encodeName(QFileInfo(origen).absoluteFilePath());
    Montar();
}

CarpetaQueDesaparece::~CarpetaQueDesaparece() { Desmontar(); }

std::unique_ptr<CarpetaQueDesaparece> CarpetaQueDesaparece::ConLaEmpresa(Tipo tipo) {
    auto carpeta = std::make_unique<CarpetaQueDesaparece>(tipo, QStringLiteral("compartida"), QStringLiteral("origen"));
    if (!carpeta->Motivo().isEmpty()) return carpeta;
    CerrarBaseDatosCompartida();
    gRutaEmpresa = carpeta->Llevar(gRutaEmpresa);
    return carpeta;
}

CarpetaQueDesaparece::AlEscribir::AlEscribir(CarpetaQueDesaparece& carpeta, db::BaseDatos bd) : bd_(std::move(bd)) {
    // Only the first word counts: "  update t set a=1" gives UPDATE, while BEGIN passes by. Later
    // writes change nothing, as Desaparecer returns at once when the folder is already lost. The
    // folder is held by reference, so it must outlive this observer.
    bd_.ObservarSentencias([&carpeta](const QString& sql) {
        const QString orden = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (orden == QLatin1String("INSERT") || orden == QLatin1String("UPDATE") || orden == QLatin1String("DELETE")) carpeta.Desaparecer();
    });
}

CarpetaQueDesaparece::AlEscribir::~AlEscribir() { bd_.ObservarSentencias({}); }

bool CarpetaQueDesaparece::Montar() {
    perdida_ = false;
    if (tipo_ == Tipo::Enlace) {
        montada_ = ::mount(origen_.constData(), carpeta_.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!montada_) motivo_ = QStringLiteral("aquí no se puede montar una carpeta enlazada: %1").arg(Causa());
        return montada_;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()) {
        motivo_ = QStringLiteral("no está instalado bindfs (paquete bindfs), el sistema de ficheros FUSE de la prueba");
        return false;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        motivo_ = QStringLiteral("aquí no se puede usar /dev/fuse: %1").arg(Causa());
        return false;
    }
    // Opened before the fork, so that a mount made before the first poll still counts as a change
    // on this descriptor.
    const int tabla = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    demonio_ = ::fork();
    if (demonio_ == 0) {
        // Gone with this program, however it ends, and off its output.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int nulo = ::open("/dev/null", O_RDWR);
        ::dup2(nulo, STDIN_FILENO);
        ::dup2(nulo, STDOUT_FILENO);
        ::dup2(nulo, STDERR_FILENO);
        // The daemon in the foreground, so that its id is the one to kill;
        // nothing kept by the system, so that once it dies every I/O fails at
        // once, as on a share gone for a while.
        ::execlp("bindfs", "bindfs", "-f", "--no-allow-other", "-o", "direct_io,attr_timeout=0,entry_timeout=0,negative_timeout=0", origen_.constData(), carpeta_.constData(), nullptr);
        ::_exit(127);
    }
    // The mount table tells each change: no sleep, a bound to every wait.
    const QDeadlineTimer plazo(kEsperaMontajeMs);
    // Ends when the mount appears, the daemon exits or the time runs out; a failed fork skips it.
    // A daemon that exited has been reaped by waitpid, so its id is dropped and no later kill can
    // hit a process that reuses it.
    while (!plazo.hasExpired() && demonio_ > 0) {
        if (MontadaFuse(carpeta_)) {
            montada_ = true;
            break;
        }
        int estado = 0;
        if (::waitpid(demonio_, &estado, WNOHANG) == demonio_) {
            demonio_ = -1;
            break;
        }
        // A daemon's death does not alter the mount table, so each wait is capped at 500 ms to
        // check for it again; with 120 ms left, it waits 120.
        pollfd p{tabla, POLLPRI, 0};
        ::poll(&p, 1, int(std::min<qint64>(plazo.remainingTime(), 500)));
    }
    if (tabla >= 0) ::close(tabla);
    if (!montada_) {
        motivo_ = QStringLiteral("bindfs no ha podido montar la carpeta de la prueba en %1").arg(QFile::decodeName(carpeta_));
        if (demonio_ > 0) {
            ::kill(demonio_, SIGKILL);
            ::waitpid(demonio_, nullptr, 0);
            demonio_ = -1;
        }
    }
    return montada_;
}

void CarpetaQueDesaparece::Desaparecer() {
    if (!montada_ || perdida_) return;
    if (tipo_ == Tipo::Fuse) {
        // Its end closes its end of the connection: every later I/O fails.
        ::kill(demonio_, SIGKILL);
        ::waitpid(demonio_, nullptr, 0);
        // montada_ stays true here: the dead mount is still in the table, and Desmontar must
        // remove it.
        demonio_ = -1;
    } else {
        ::umount2(carpeta_.constData(), MNT_DETACH);
        // The path is already detached, so clearing this keeps Desmontar from unmounting it a
        // second time.
        montada_ = false;
    }
    perdida_ = true;
}

bool CarpetaQueDesaparece::Volver() {
    Desmontar();
    return Montar();
}

QString CarpetaQueDesaparece::Llevar(const QString& fichero) const {
    const QString nombre = QFileInfo(fichero).fileName();
    // QFile::rename does not overwrite, so a file of the same name is removed first. The move goes
    // to the origin folder, yet the path returned is the one through the mount: d/e.db lands in
    // origen/e.db and comes back as compartida/e.db.
    QFile::remove(QFile::decodeName(origen_) + QLatin1Char('/') + nombre);
    QFile::rename(fichero, QFile::decodeName(origen_) + QLatin1Char('/') + nombre);
    return QDir(Ruta()).absoluteFilePath(nombre);
}

QString CarpetaQueDesaparece::Ruta() const { return QFile::decodeName(carpeta_); }

bool CarpetaQueDesaparece::EsSuMensaje(const QString& texto) const {
    return texto.startsWith(QStringLiteral("Se ha producido el error nº 3044.\n")) &&
           texto.contains(QStringLiteral("No se puede acceder a la carpeta de la empresa (%1); no se ha guardado nada.").arg(Ruta()));
}

void CarpetaQueDesaparece::Desmontar() {
    if (demonio_ > 0) {
        ::kill(demonio_, SIGKILL);
        ::waitpid(demonio_, nullptr, 0);
        demonio_ = -1;
    }
    // MNT_DETACH lets the unmount succeed even while files there are still open. With the flags
    // reset, a second call does nothing, so Volver and the destructor can both come here.
    if (montada_) ::umount2(carpeta_.constData(), MNT_DETACH);
    montada_ = false;
    perdida_ = false;
}

}  // namespace pruebas
