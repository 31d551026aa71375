#include "platform/db/Bloqueo.h"

#include "platform/db/ErrorBD.h"
#include "platform/system/FicherosCompartidos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace db {

namespace {

constexpr std::int64_t kByteUso = 0;
constexpr std::int64_t kByteActualizacion = 1;
// Works lock one byte each from here on, by their number.
constexpr std::int64_t kByteTrabajos = 1 << 20;

// The files held for this program alone, by the process that holds each (a
// forked child's copy of the list holds nothing).
QHash<QString, int>& Exclusivos() {
    static auto* s = new QHash<QString, int>;
    return *s;
}

// This program's claims: the descriptor of each claimed file's lock file, by
// the process that took it (a forked child's copy of the list is not its own).
struct ReclamoPropio {
    QString ruta;
    int fd;
    int proceso;
};

std::vector<ReclamoPropio>& Reclamos() {
    static auto* v = new std::vector<ReclamoPropio>;
    return *v;
}

int ReclamoDe(const QString& rutaAbsoluta) {
    const int yo = static_cast<int>(::getpid());
    for (const ReclamoPropio& r : Reclamos())
        if (r.ruta == rutaAbsoluta && r.proceso == yo) return r.fd;
    return -1;
}

struct flock Zona(std::int64_t byte, short tipo, off_t largo = 1) {
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(byte);
    fl.l_len = largo;
    return fl;
}

bool Bloquear(int fd, std::int64_t byte, short tipo) {
    struct flock fl = Zona(byte, tipo);
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Whether a program holds any lock on the byte that would keep this one from
// taking it for itself (works through a read-only descriptor too).
bool OtroLoTiene(int fd, std::int64_t byte) {
    struct flock fl = Zona(byte, F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
}

// The descriptor still names the file at the path (nobody removed it while we
// were taking the lock).
bool SigueEnSuSitio(int fd, const QByteArray& ruta) { return sistema::LlevaAlFichero(QFile::decodeName(ruta), fd); }

}  // namespace

QString RutaBloqueo(const QString& rutaBaseDatos) {
    const QFileInfo fi(rutaBaseDatos);
    const QString sufijo = fi.suffix();
    QString nuevo;
    if (sufijo.compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0)
        nuevo = sufijo.at(0).isUpper() ? QStringLiteral("LDB") : QStringLiteral("ldb");
    else
        nuevo = QStringLiteral("ldb");
    const QString base = sufijo.isEmpty() ? fi.fileName() : fi.completeBaseName();
    return fi.absoluteDir().filePath(base + QLatin1Char('.') + nuevo);
}

bool ExclusivoDeEsteProceso(const QString& rutaAbsoluta) {
    return Exclusivos().value(rutaAbsoluta, -1) == static_cast<int>(::getpid());
}

Bloqueo::~Bloqueo() { Soltar(); }

Bloqueo::Bloqueo(Bloqueo&& o) noexcept
    : fd_(o.fd_), proceso_(o.proceso_), ruta_(std::move(o.ruta_)), exclusivo_(std::move(o.exclusivo_)),
      reclamo_(std::move(o.reclamo_)), rebajar_(o.rebajar_) {
    o.fd_ = -1;
    o.rebajar_ = false;
}

Bloqueo& Bloqueo::operator=(Bloqueo&& o) noexcept {
    if (this != &o) {
        Soltar();
        fd_ = o.fd_;
        proceso_ = o.proceso_;
        ruta_ = std::move(o.ruta_);
        exclusivo_ = std::move(o.exclusivo_);
        reclamo_ = std::move(o.reclamo_);
        rebajar_ = std::exchange(o.rebajar_, false);
        o.fd_ = -1;
    }
    return *this;
}

Bloqueo::Resultado Bloqueo::Tomar(Bloqueo& b, const QString& rutaBaseDatos, std::int64_t byte, bool exclusivo, int esperaMs) {
    b.ruta_ = RutaBloqueo(rutaBaseDatos);
    const QByteArray ruta = QFile::encodeName(b.ruta_);
    if (exclusivo && byte == kByteUso) {
        const QString absoluta = QFileInfo(rutaBaseDatos).absoluteFilePath();
        const int propio = ReclamoDe(absoluta);
        if (propio >= 0 && SigueEnSuSitio(propio, ruta)) {
            // Raised already: a second hold would lower it when it ends.
            if (ExclusivoDeEsteProceso(absoluta)) return Resultado::Ocupado;
            // The claim's own open file description: the lock is raised on
            // it, never let go of on the way, so no other program gets in.
            const int fd = ::fcntl(propio, F_DUPFD_CLOEXEC, 0);
            if (fd < 0) return Resultado::Fallo;
            if (Bloquear(fd, byte, F_WRLCK)) {
                b.fd_ = fd;
                b.proceso_ = static_cast<int>(::getpid());
                b.rebajar_ = true;
                return Resultado::Tomado;
            }
            const int err = errno;
            // A claim on another user's lock file this one may only read: a test, never a hold.
            const bool ocupado = err == EBADF ? OtroLoTiene(fd, byte) : (err == EAGAIN || err == EACCES);
            ::close(fd);
            return ocupado ? Resultado::Ocupado : Resultado::NoComprobable;
        }
    }
    int esperado = 0;
    while (true) {
        bool soloLectura = false;
        // Every user who may write the database may lock it; no one else.
        const int fd = sistema::AbrirFicheroDeBloqueo(b.ruta_, rutaBaseDatos, soloLectura);
        if (fd < 0) {
            // No lock file here and none can be made (a read-only folder):
            // nothing to coordinate with. One that exists but this user
            // cannot even read cannot tell anything.
            const int err = errno;
            if (err == EACCES && QFileInfo::exists(b.ruta_)) return Resultado::NoComprobable;
            if (err == EACCES || err == EROFS || err == EPERM) return Resultado::SinFichero;
            return Resultado::Fallo;
        }
        if (exclusivo && soloLectura) {
            // Another user's lock file this one may only read: a test, never a hold.
            const bool ocupado = OtroLoTiene(fd, byte);
            ::close(fd);
            if (!ocupado) return Resultado::NoComprobable;
        } else if (Bloquear(fd, byte, exclusivo ? F_WRLCK : F_RDLCK)) {
            if (SigueEnSuSitio(fd, ruta)) {
                b.fd_ = fd;
                b.proceso_ = static_cast<int>(::getpid());
                return Resultado::Tomado;
            }
            ::close(fd);  // taken from under us by a program that was leaving: again
            continue;
        } else {
            const int err = errno;
            ::close(fd);
            if (err != EAGAIN && err != EACCES) return Resultado::NoComprobable;
        }
        if (esperado >= esperaMs) return Resultado::Ocupado;
        QThread::msleep(20);
        esperado += 20;
    }
}

Bloqueo Bloqueo::TomarOLanzar(const QString& rutaBaseDatos, std::int64_t byte, bool exclusivo, int esperaMs, bool obligatorio) {
    Bloqueo b;
    const QString nombre = QFileInfo(rutaBaseDatos).fileName();
    switch (Tomar(b, rutaBaseDatos, byte, exclusivo, esperaMs)) {
    case Resultado::Tomado: return b;
    case Resultado::SinFichero: return Bloqueo();
    case Resultado::Fallo:
        if (obligatorio) Lanzar(error::NoSePuedeAbrir, b.ruta_);
        return Bloqueo();
    case Resultado::NoComprobable:
        if (!obligatorio) return Bloqueo();
        throw ErrorBD(error::NoSePuedeAbrir,
                      QStringLiteral("No se puede comprobar si otro programa tiene abierto el fichero %1: este usuario no puede "
                                     "escribir en su fichero de bloqueo %2")
                          .arg(nombre, QFileInfo(b.ruta_).fileName()));
    case Resultado::Ocupado: break;
    }
    if (byte == kByteActualizacion) Lanzar(error::Bloqueado, nombre);
    Lanzar(error::EnUso, nombre);
}

Bloqueo Bloqueo::Uso(const QString& rutaBaseDatos) { return TomarOLanzar(rutaBaseDatos, kByteUso, false, 0, false); }

Bloqueo Bloqueo::Exclusivo(const QString& rutaBaseDatos) {
    Bloqueo b = TomarOLanzar(rutaBaseDatos, kByteUso, true, 0, true);
    if (b.Tomado()) {
        b.exclusivo_ = QFileInfo(rutaBaseDatos).absoluteFilePath();
        Exclusivos().insert(b.exclusivo_, b.proceso_);
    }
    return b;
}

Bloqueo Bloqueo::Reclamo(const QString& rutaBaseDatos) {
    Bloqueo b = Uso(rutaBaseDatos);
    if (b.Tomado()) {
        b.reclamo_ = QFileInfo(rutaBaseDatos).absoluteFilePath();
        Reclamos().push_back({b.reclamo_, b.fd_, b.proceso_});
    }
    return b;
}

Bloqueo Bloqueo::Actualizacion(const QString& rutaBaseDatos, int esperaMs) {
    return TomarOLanzar(rutaBaseDatos, kByteActualizacion, true, esperaMs, false);
}

Bloqueo Bloqueo::Trabajo(const QString& rutaBaseDatos, std::int64_t trabajo) {
    Bloqueo b;
    Tomar(b, rutaBaseDatos, kByteTrabajos + trabajo, false, 0);
    return b.Tomado() ? std::move(b) : Bloqueo();
}

Bloqueo Bloqueo::TrabajoAbandonado(const QString& rutaBaseDatos, std::int64_t trabajo) {
    Bloqueo b;
    Tomar(b, rutaBaseDatos, kByteTrabajos + trabajo, true, 0);
    return b.Tomado() ? std::move(b) : Bloqueo();
}

void Bloqueo::Soltar() {
    if (fd_ < 0) return;
    // A child process shares its parent's lock through the inherited
    // descriptor: it lets go of its copy and leaves the lock to the parent.
    const bool propio = proceso_ == static_cast<int>(::getpid());
    if (rebajar_) {
        // Back to the claim it was raised from: the same description, shared again.
        if (propio) Bloquear(fd_, kByteUso, F_RDLCK);
    } else if (propio) {
        // The last holder of any lock (the works' bytes too) removes the lock
        // file; one that opened it meanwhile notices the removal and makes a
        // new one.
        struct flock fl = Zona(0, F_WRLCK, 0);
        if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) sistema::QuitarFicheroAbierto(ruta_, fd_);
    }
    if (!exclusivo_.isEmpty() && Exclusivos().value(exclusivo_, -1) == proceso_) Exclusivos().remove(exclusivo_);
    exclusivo_.clear();
    if (!reclamo_.isEmpty()) {
        auto& v = Reclamos();
        v.erase(std::remove_if(v.begin(), v.end(), [&](const ReclamoPropio& r) { return r.fd == fd_ && r.proceso == proceso_; }), v.end());
        reclamo_.clear();
    }
    rebajar_ = false;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace db
