#include "platform/db/Bloqueo.h"

#include "platform/db/ErrorBD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

constexpr int kByteUso = 0;
constexpr int kByteActualizacion = 1;

QSet<QString>& Exclusivos() {
    static QSet<QString>* s = new QSet<QString>;
    return *s;
}

bool Bloquear(int fd, int byte, short tipo) {
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// The descriptor still names the file at the path (nobody removed it while we
// were taking the lock).
bool SigueEnSuSitio(int fd, const QByteArray& ruta) {
    struct stat a {}, b {};
    if (::fstat(fd, &a) != 0 || ::stat(ruta.constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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

bool ExclusivoDeEsteProceso(const QString& rutaAbsoluta) { return Exclusivos().contains(rutaAbsoluta); }

Bloqueo::~Bloqueo() { Soltar(); }

Bloqueo::Bloqueo(Bloqueo&& o) noexcept
    : fd_(o.fd_), ruta_(std::move(o.ruta_)), exclusivo_(std::move(o.exclusivo_)), byte_(o.byte_) {
    o.fd_ = -1;
}

Bloqueo& Bloqueo::operator=(Bloqueo&& o) noexcept {
    if (this != &o) {
        Soltar();
        fd_ = o.fd_;
        ruta_ = std::move(o.ruta_);
        exclusivo_ = std::move(o.exclusivo_);
        byte_ = o.byte_;
        o.fd_ = -1;
    }
    return *this;
}

Bloqueo Bloqueo::Tomar(const QString& rutaBaseDatos, int byte, bool exclusivo, int esperaMs, bool obligatorio) {
    Bloqueo b;
    b.ruta_ = RutaBloqueo(rutaBaseDatos);
    b.byte_ = byte;
    const QByteArray ruta = QFile::encodeName(b.ruta_);
    int esperado = 0;
    while (true) {
        const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            // No lock file can be written here (a read-only folder): nothing to
            // coordinate with, except where the caller needs the answer.
            if (obligatorio && errno != EACCES && errno != EROFS && errno != EPERM)
                Lanzar(error::NoSePuedeAbrir, b.ruta_);
            return Bloqueo();
        }
        if (Bloquear(fd, byte, exclusivo ? F_WRLCK : F_RDLCK)) {
            if (SigueEnSuSitio(fd, ruta)) {
                b.fd_ = fd;
                return b;
            }
            ::close(fd);  // taken from under us by a program that was leaving: again
            continue;
        }
        const int err = errno;
        ::close(fd);
        if ((err != EAGAIN && err != EACCES) || esperado >= esperaMs) break;
        QThread::msleep(20);
        esperado += 20;
    }
    const QString nombre = QFileInfo(rutaBaseDatos).fileName();
    if (byte == kByteActualizacion) Lanzar(error::Bloqueado, nombre);
    Lanzar(error::EnUso, nombre);
}

Bloqueo Bloqueo::Uso(const QString& rutaBaseDatos) { return Tomar(rutaBaseDatos, kByteUso, false, 0, false); }

Bloqueo Bloqueo::Exclusivo(const QString& rutaBaseDatos) {
    Bloqueo b = Tomar(rutaBaseDatos, kByteUso, true, 0, true);
    if (b.Tomado()) {
        b.exclusivo_ = QFileInfo(rutaBaseDatos).absoluteFilePath();
        Exclusivos().insert(b.exclusivo_);
    }
    return b;
}

Bloqueo Bloqueo::Actualizacion(const QString& rutaBaseDatos, int esperaMs) {
    return Tomar(rutaBaseDatos, kByteActualizacion, true, esperaMs, false);
}

void Bloqueo::Soltar() {
    if (fd_ < 0) return;
    const QByteArray ruta = QFile::encodeName(ruta_);
    {
        // The last holder of any lock removes the lock file; one that opened it
        // meanwhile notices the removal and makes a new one.
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 2;
        if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0 && SigueEnSuSitio(fd_, ruta)) ::unlink(ruta.constData());
    }
    if (!exclusivo_.isEmpty()) Exclusivos().remove(exclusivo_);
    exclusivo_.clear();
    ::close(fd_);
    fd_ = -1;
}

}  // namespace db
