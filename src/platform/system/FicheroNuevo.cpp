/*
 * Creates a file under a free name and holds its descriptor until destruction, so that rights and
 * fsync act on the file made, wherever its name leads by then.
 */
#include "platform/system/FicheroNuevo.h"

#include "platform/ErrorSistema.h"
#include "platform/system/FicherosCompartidos.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FicheroNuevo::FicheroNuevo(const QString& ruta) : ruta_(ruta) {
    fd_ = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("No se puede crear el fichero %1: %2").arg(ruta, CausaSistema(errno)));
}

FicheroNuevo::~FicheroNuevo() {
    if (fd_ >= 0) ::close(fd_);
}

bool FicheroNuevo::EnSuSitio() const {
    // Device and inode together identify a file, and the open descriptor keeps the inode from
    // being reused. lstat describes a link itself, which then fails S_ISREG.
    struct stat hecho {}, nombre {};
    return ::fstat(fd_, &hecho) == 0 && ::lstat(QFile::encodeName(ruta_).constData(), &nombre) == 0 && S_ISREG(nombre.st_mode) &&
           nombre.st_dev == hecho.st_dev && nombre.st_ino == hecho.st_ino;
}

void FicheroNuevo::DerechosComoEl(const QString& original) const { sistema::DerechosComoEl(fd_, original); }

bool FicheroNuevo::AlDisco() const { return ::fsync(fd_) == 0; }
