/*
 * Turns an errno value into a short Spanish phrase that a caller can place inside a longer
 * message.
 */
#include "platform/ErrorSistema.h"

#include <cerrno>

QString CausaSistema(int numero) {
    // The number comes as an argument and errno is not read here, so the caller must keep it
    // before another call changes it.
    switch (numero) {
    case EPERM: return QStringLiteral("operación no permitida");
    case EACCES: return QStringLiteral("permiso denegado");
    case ENOENT: return QStringLiteral("no se encuentra el fichero o la carpeta");
    case ENOTDIR: return QStringLiteral("una parte de la ruta no es una carpeta");
    case EISDIR: return QStringLiteral("hay una carpeta con ese nombre");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("no queda espacio en el disco");
    case EROFS: return QStringLiteral("el disco es de sólo lectura");
    case EXDEV: return QStringLiteral("el fichero y su destino están en discos distintos");
    case EBUSY: return QStringLiteral("el fichero está siendo utilizado");
    case EIO: return QStringLiteral("error de lectura o escritura en el disco");
    case ENAMETOOLONG: return QStringLiteral("la ruta es demasiado larga");
    // POSIX lets a system report a non-empty target folder with either code, so both give one
    // text.
    case ENOTEMPTY:
    case EEXIST: return QStringLiteral("ya existe un fichero o una carpeta con ese nombre");
    case ENODEV:
    case ENXIO: return QStringLiteral("el disco no está disponible");
    // An unlisted code keeps its number in the text: 22 gives "error del sistema nº 22".
    default: return QStringLiteral("error del sistema nº %1").arg(numero);
    }
}
