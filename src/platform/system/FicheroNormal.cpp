#include "platform/system/FicheroNormal.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sistema {

bool EsFicheroNormal(const QString& ruta) {
    struct stat st {};
    return !ruta.isEmpty() && ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EsFicheroPropio(const QString& ruta) {
    struct stat st {};
    return !ruta.isEmpty() && ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid();
}

std::optional<QByteArray> LeerFicheroNormal(const QString& ruta, qint64 maximo) {
    // Asked first, so that a FIFO is never opened at all; opened without
    // waiting and asked again, for a name changed in between.
    if (!EsFicheroNormal(ruta)) return std::nullopt;
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maximo) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray datos;
    datos.reserve(static_cast<qsizetype>(st.st_size));
    char bloque[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || datos.size() + n > maximo) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        datos.append(bloque, n);
    }
    ::close(fd);
    return datos;
}

QImage LeerImagen(const QString& ruta) {
    constexpr qint64 kMaximo = qint64(64) << 20;
    std::optional<QByteArray> datos = LeerFicheroNormal(ruta, kMaximo);
    if (!datos) return QImage();
    QBuffer b(&*datos);
    if (!b.open(QIODevice::ReadOnly)) return QImage();
    // The name's ending as a hint, as a reader of the file itself takes it.
    return QImageReader(&b, QFileInfo(ruta).suffix().toLatin1()).read();
}

}  // namespace sistema
