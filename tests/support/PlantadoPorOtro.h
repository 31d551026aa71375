#pragma once
// What another user of a shared folder leaves there for this one to meet: a
// link at a name the program writes, a file where it reads. Each is made by
// a child running as the second account (OtroUsuario), so it is that user's.

#include "support/OtroUsuario.h"
#include "support/ProgramaRetenido.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pruebas {

// Runs 'plantar' as the other user; true when it ran there and succeeded.
inline bool PlantadoPorOtro(const std::function<bool()>& plantar) {
    ProgramaRetenido otro(ComoOtroUsuario([plantar](const std::function<void()>&) { return plantar() ? 0 : 1; }));
    return otro.Fin() == 0;
}

// A link at 'enlace' naming 'destino', made by the other user.
inline bool EnlacePlantado(const QString& destino, const QString& enlace) {
    const QByteArray d = QFile::encodeName(destino), e = QFile::encodeName(enlace);
    return PlantadoPorOtro([d, e] { return ::symlink(d.constData(), e.constData()) == 0; });
}

// A file of the other user at 'ruta' holding 'bytes'.
inline bool FicheroPlantado(const QString& ruta, const QByteArray& bytes) {
    const QByteArray r = QFile::encodeName(ruta);
    return PlantadoPorOtro([r, bytes] {
        const int fd = ::open(r.constData(), O_WRONLY | O_CREAT | O_EXCL, 0755);
        const bool escrito = fd >= 0 && ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
        if (fd >= 0) ::close(fd);
        return escrito;
    });
}

// The other user's SQL run on the database file 'ruta' (a shared company
// file): with SQLite's own defaults, not the program's.
inline bool SqlDeOtro(const QString& ruta, const QString& sql) {
    const QByteArray r = QFile::encodeName(ruta), s = sql.toUtf8();
    return PlantadoPorOtro([r, s] {
        sqlite3* h = nullptr;
        const bool hecho = sqlite3_open_v2(r.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                           sqlite3_exec(h, s.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(h);
        return hecho;
    });
}

// The rows of a link test: the link names a file of this user, or a free
// name where one would be made (column "existe").
inline void FilasEnlace() {
    QTest::addColumn<bool>("existe");
    QTest::newRow("a un fichero") << true;
    QTest::newRow("a un nombre libre") << false;
}

// A file of this user outside the shared folder, a planted link's target:
// with bytes of its own, or a free name only.
class FicheroFuera {
public:
    explicit FicheroFuera(bool existe) : ruta_(carpeta_.filePath(QStringLiteral("authorized_keys"))) {
        QFile f(ruta_);
        if (existe && f.open(QIODevice::WriteOnly)) f.write(kContenido);
    }
    const QString& Ruta() const { return ruta_; }
    // As it was: the same bytes, or still no file.
    bool Intacto(bool existe) const {
        QFile f(ruta_);
        if (!existe) return !QFileInfo::exists(ruta_) && !QFileInfo(ruta_).isSymLink();
        return f.open(QIODevice::ReadOnly) && f.readAll() == kContenido;
    }

private:
    static constexpr const char* kContenido = "ssh-ed25519 AAAA clave\n";
    QTemporaryDir carpeta_;
    QString ruta_;
};

// The other user's move at a file this one has just made in the shared
// folder: the file moved aside (to its name and ".apartado", where 'apartar'
// and it is there) and a link at its name naming 'destino'.
inline bool EnlaceEnSuLugar(const QString& destino, const QString& nombre, bool apartar = true) {
    const QByteArray d = QFile::encodeName(destino), n = QFile::encodeName(nombre), a = n + ".apartado";
    return PlantadoPorOtro([d, n, a, apartar] {
        return (!apartar || ::rename(n.constData(), a.constData()) == 0) && ::symlink(d.constData(), n.constData()) == 0;
    });
}

}  // namespace pruebas
