/*
 * Writes byte arrays completely through a QFileDevice and turns failures into ErrorSistema,
 * telling a full disk from other faults. EscribirTodo asks before each write how much the folder
 * limits allow, and sends any excess to a device that fails as a full disk does. The limits and
 * the denied paths sit in process-wide lists without locking, and both start empty, which leaves
 * writes and permission checks to the system.
 */
#include "platform/system/Escritura.h"

#include "platform/ErrorSistema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Limite {
    QString carpeta;  // absolute, ending in '/'
    qint64 bytes;
};

std::vector<Limite>& Limites() {
    static std::vector<Limite> l;
    return l;
}

std::vector<QString>& Negadas() {
    static std::vector<QString> n;
    return n;
}

constexpr qint64 kBloque = 4096;

// Rounds up to whole blocks: 0 stays 0, 1 gives 4096 and 4097 gives 8192.
qint64 EnBloques(qint64 n) { return (n + kBloque - 1) / kBloque * kBloque; }

// How many of the n bytes about to be written at f's position fit under the
// limit that stands on its folder (n when none does).
qint64 Caben(QFileDevice& f, qint64 n) {
    if (Limites().empty() || n <= 0) return n;
    const QString ruta = QFileInfo(f.fileName()).absoluteFilePath();
    for (const Limite& l : Limites()) {
        if (!ruta.startsWith(l.carpeta)) continue;
        qint64 otros = 0;
        QDirIterator it(l.carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString otro = it.next();
            // The file being written is left out of the sum, because its size after the write is
            // added separately below.
            if (QFileInfo(otro).absoluteFilePath() != ruta) otros += EnBloques(it.fileInfo().size());
        }
        // Overwriting bytes inside the file does not make it grow, so the larger of its present
        // size and the end of this write counts.
        const qint64 hasta = std::max(f.size(), f.pos() + n);
        if (otros + EnBloques(hasta) <= l.bytes) return n;
        // Rounded down, since a block begun costs a whole one. With a limit of 10000, 4096 bytes
        // in other files and 8192 to write from position 0, 5904 remain, fin is 4096 and half the
        // data fits. If the others already exceed the limit, the clamp gives 0.
        const qint64 fin = (l.bytes - otros) / kBloque * kBloque;
        return std::clamp<qint64>(fin - f.pos(), 0, n);
    }
    return n;
}

// The rest of a write that does not fit goes to the system's full device in
// the file's place, so that the device reports the full disk as the system
// does; the file is given back after.
void EscribirEnDiscoLleno(QFileDevice& f, const char* datos, qint64 n) {
    const int fd = f.handle();
    const int lleno = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const int guardado = fd >= 0 && lleno >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    // Swapping what the descriptor number refers to lets the write fail inside f itself, which
    // sets the device's own error for LanzarFalloEscritura to read.
    if (guardado >= 0 && ::dup2(lleno, fd) >= 0) {
        f.write(datos, n);
        ::dup2(guardado, fd);
    }
    if (guardado >= 0) ::close(guardado);
    if (lleno >= 0) ::close(lleno);
}

}  // namespace

namespace sistema {

void LimitarCarpeta(const QString& carpeta, qint64 bytes) {
    QuitarLimiteCarpeta(carpeta);
    // The closing slash keeps a limit on /datos from matching /datos2.
    Limites().push_back({QDir(carpeta).absolutePath() + QLatin1Char('/'), bytes});
}

void QuitarLimiteCarpeta(const QString& carpeta) {
    const QString c = QDir(carpeta).absolutePath() + QLatin1Char('/');
    std::erase_if(Limites(), [&](const Limite& l) { return l.carpeta == c; });
}

void NegarEscritura(const QString& ruta) {
    PermitirEscritura(ruta);
    Negadas().push_back(QFileInfo(ruta).absoluteFilePath());
}

void PermitirEscritura(const QString& ruta) {
    const QString r = QFileInfo(ruta).absoluteFilePath();
    std::erase(Negadas(), r);
}

bool EscrituraNegada(const QString& ruta) {
    if (Negadas().empty()) return false;
    const QString r = QFileInfo(ruta).absoluteFilePath();
    return std::any_of(Negadas().begin(), Negadas().end(),
                       [&](const QString& n) { return r == n || r.startsWith(n + QLatin1Char('/')); });
}

bool SePuedeEscribir(const QString& ruta) { return !EscrituraNegada(ruta) && QFileInfo(ruta).isWritable(); }

}  // namespace sistema

bool EscribirTodo(QFileDevice& f, const QByteArray& datos) {
    qint64 hecho = 0;
    while (hecho < datos.size()) {
        if (const qint64 caben = Caben(f, datos.size() - hecho); caben < datos.size() - hecho) {
            if (caben > 0 && f.write(datos.constData() + hecho, caben) != caben) return false;
            EscribirEnDiscoLleno(f, datos.constData() + hecho + caben, datos.size() - hecho - caben);
            return false;
        }
        // A short count comes without an error; the next call gives the reason.
        const qint64 n = f.write(datos.constData() + hecho, datos.size() - hecho);
        // Zero counts as failure too, or the loop would never end.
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
    // Qt's buffer must reach the system first, because fsync covers only what the system already
    // holds.
    if (!f.flush()) LanzarFalloEscritura(f, numero, descripcion);
    const int fd = f.handle();
    if (fd >= 0 && ::fsync(fd) != 0) {
        // fsync bypasses the QFileDevice, so its reason is in errno and not in f.error().
        if (errno == ENOSPC || errno == EDQUOT) throw ErrorSistema(errores::DiscoLleno, QStringLiteral("Disco lleno"));
        throw ErrorSistema(numero, descripcion);
    }
}

bool EscribirBloque(QFileDevice& f, const QByteArray& datos) {
    // Taken before writing, which moves the position past the block.
    const qint64 desde = f.pos();
    if (!EscribirTodo(f, datos)) return false;
#ifdef __linux__
    const int fd = f.handle();
    // An empty block is skipped because a length of 0 would mean everything up to the end of the
    // file.
    if (fd >= 0 && !datos.isEmpty()) ::sync_file_range(fd, desde, datos.size(), SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(desde);
#endif
    return true;
}

