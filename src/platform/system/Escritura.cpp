#include "platform/system/Escritura.h"

#include "platform/ErrorSistema.h"

#include <QFileDevice>
#include <cerrno>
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
