#include "platform/system/FicheroColocado.h"

#include "platform/system/Escritura.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FicheroColocado::FicheroColocado(const QString& destino) : destino_(QFileInfo(destino).absoluteFilePath()) {}

FicheroColocado::~FicheroColocado() { Cancelar(); }

bool FicheroColocado::Abrir() {
    if (isOpen()) return true;
    if (sistema::EscrituraNegada(QFileInfo(destino_).absolutePath())) {
        errno = EACCES;
        return false;
    }
    // The rights a new file has always had here; an older file of ours at
    // the name keeps its own (one of another user gives nothing away).
    mode_t modo = 0666;
    struct stat st {};
    if (::lstat(QFile::encodeName(destino_).constData(), &st) == 0) {
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) modo = st.st_mode & 0777;
        // A device the user named (only the system makes one) is written
        // itself, never replaced; a FIFO or socket there is no file to write.
        if (S_ISCHR(st.st_mode)) return AbrirDispositivo();
        if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
            errno = EINVAL;
            return false;
        }
    }
    for (int intento = 0; intento < 100; ++intento) {
        const QString nombre =
            destino_ + QStringLiteral(".%1").arg(QRandomGenerator::system()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(nombre).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (modo != 0666) (void)::fchmod(fd, modo);
        temporal_ = nombre;
        if (!QFile::open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            errno = EACCES;
            Cancelar();
            return false;
        }
        colocado_ = false;
        return true;
    }
    return false;
}

bool FicheroColocado::AbrirDispositivo() {
    const int fd = ::open(QFile::encodeName(destino_).constData(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) ||
        !QFile::open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        errno = EACCES;
        return false;
    }
    dispositivo_ = true;
    return true;
}

bool FicheroColocado::Colocar() {
    if (!isOpen()) {
        errno = EBADF;
        return false;
    }
    if (dispositivo_) {
        const bool hecho = flush();
        close();
        colocado_ = hecho;
        return hecho;
    }
    if (!flush()) {
        Cancelar();
        errno = EIO;
        return false;
    }
    close();
    // rename() replaces the name itself, a link included, and never what it points to.
    if (::rename(QFile::encodeName(temporal_).constData(), QFile::encodeName(destino_).constData()) != 0) {
        Cancelar();
        return false;
    }
    colocado_ = true;
    return true;
}

void FicheroColocado::Cancelar() {
    if (colocado_) return;
    const int e = errno;
    if (isOpen()) close();
    if (!temporal_.isEmpty()) ::unlink(QFile::encodeName(temporal_).constData());
    temporal_.clear();
    errno = e;
}
