#include "platform/system/Escritura.h"

#include "platform/ErrorSistema.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool EscribirTodo(QFileDevice& f, const QByteArray& datos) {
    qint64 hecho = 0;
    while (hecho < datos.size()) {
        // A short count comes without an error; the next call gives the reason.
        const qint64 n = f.write(datos.constData() + hecho, datos.size() - hecho);
        if (n <= 0) return false;
        hecho += n;
    }
    return true;
}

void LanzarFalloEscritura(const QFileDevice& f, long numero, const QString& descripcion) {
    if (f.error() == QFileDevice::ResourceError) throw ErrorSistema(errores::DiscoLleno, QStringLiteral("Disco lleno"));
    throw ErrorSistema(numero, descripcion);
}

void VolcarAlDisco(QFileDevice& f, long numero, const QString& descripcion) {
    if (!f.flush()) LanzarFalloEscritura(f, numero, descripcion);
    const int fd = f.handle();
    if (fd >= 0 && ::fsync(fd) != 0) {
        if (errno == ENOSPC || errno == EDQUOT) throw ErrorSistema(errores::DiscoLleno, QStringLiteral("Disco lleno"));
        throw ErrorSistema(numero, descripcion);
    }
}

bool EscribirBloque(QFileDevice& f, const QByteArray& datos) {
    const qint64 desde = f.pos();
    if (!EscribirTodo(f, datos)) return false;
#ifdef __linux__
    const int fd = f.handle();
    if (fd >= 0 && !datos.isEmpty()) ::sync_file_range(fd, desde, datos.size(), SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(desde);
#endif
    return true;
}

void CopiarFichero(const QString& origen, const QString& destino, bool nuevo) {
    const QString es = QStringLiteral("Error de E/S en dispositivo");
    QFile de(origen), a(destino);
    const QIODevice::OpenMode modo = QIODevice::WriteOnly | QIODevice::Unbuffered | (nuevo ? QIODevice::NewOnly : QIODevice::Truncate);
    // Which file could not be opened, and why.
    if (!de.open(QIODevice::ReadOnly))
        throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("No se puede leer el fichero %1: %2").arg(origen, CausaSistema(errno)));
    if (!a.open(modo))
        throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("No se puede crear el fichero %1: %2").arg(destino, CausaSistema(errno)));
    try {
        while (!de.atEnd()) {
            const QByteArray bloque = de.read(1 << 16);
            if (bloque.isEmpty()) throw ErrorSistema(errores::ErrorES, es);
            if (!EscribirTodo(a, bloque)) LanzarFalloEscritura(a, errores::ErrorES, es);
        }
        VolcarAlDisco(a, errores::ErrorES, es);
    } catch (...) {
        a.close();
        if (QFileInfo(destino).isFile()) QFile::remove(destino);  // never a device written to
        throw;
    }
    a.close();
}

void DerechosComoEl(const QString& nuevo, const QString& original) {
    struct stat st {};
    const QByteArray n = QFile::encodeName(nuevo);
    if (::stat(QFile::encodeName(original).constData(), &st) != 0) return;
    // Only root may give the file away; any member of the group may keep it.
    if (::chown(n.constData(), st.st_uid, st.st_gid) != 0) (void)::chown(n.constData(), static_cast<uid_t>(-1), st.st_gid);
    (void)::chmod(n.constData(), st.st_mode & 07777);
}
