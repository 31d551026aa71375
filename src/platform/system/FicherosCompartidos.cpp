#include "platform/system/FicherosCompartidos.h"

#include "platform/ErrorSistema.h"
#include "platform/system/Escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace sistema {

namespace {

// Whether the user may write a file of these rights, as the system decides
// it: the owner's bits for its owner, the group's for a member, else the others'.
bool PuedeEscribir(uid_t uid, const struct stat& st) {
    if (uid == 0) return true;
    if (uid == st.st_uid) return (st.st_mode & S_IWUSR) != 0;
    std::vector<char> memoria(16384);
    passwd cuenta {};
    passwd* p = nullptr;
    if (::getpwuid_r(uid, &cuenta, memoria.data(), memoria.size(), &p) == 0 && p) {
        bool miembro = p->pw_gid == st.st_gid;
        if (!miembro) {
            int n = 64;
            std::vector<gid_t> grupos(n);
            if (::getgrouplist(p->pw_name, p->pw_gid, grupos.data(), &n) < 0) {
                grupos.resize(n);
                if (::getgrouplist(p->pw_name, p->pw_gid, grupos.data(), &n) < 0) n = 0;
            }
            for (int i = 0; i < n && !miembro; ++i) miembro = grupos[i] == st.st_gid;
        }
        if (miembro) return (st.st_mode & S_IWGRP) != 0;
    }
    return (st.st_mode & S_IWOTH) != 0;
}

// A file's name split into its folder (opened, never through a link) and
// its last part: what is removed there is removed through the folder.
int AbrirCarpetaDe(const QByteArray& ruta, QByteArray& nombre) {
    const qsizetype barra = ruta.lastIndexOf('/');
    nombre = barra < 0 ? ruta : ruta.mid(barra + 1);
    const QByteArray carpeta = barra < 0 ? QByteArray(".") : barra == 0 ? QByteArray("/") : ruta.left(barra);
    return ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// What removing a name found there.
enum class Quitado { Nada, Quedo, Quitado };

// Removes the name ruta through its folder's descriptor when what stands
// there (never followed) is what 'vale' accepts: one look and one removal in
// the folder opened once.
Quitado QuitarSiVale(const QString& ruta, const std::function<bool(const struct stat&)>& vale) {
    QByteArray nombre;
    const int carpeta = AbrirCarpetaDe(QFile::encodeName(ruta), nombre);
    if (carpeta < 0) return errno == ENOENT ? Quitado::Nada : Quitado::Quedo;
    struct stat st {};
    Quitado r = Quitado::Quedo;
    if (::fstatat(carpeta, nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) r = errno == ENOENT ? Quitado::Nada : Quitado::Quedo;
    else if (vale(st)) r = ::unlinkat(carpeta, nombre.constData(), 0) == 0 ? Quitado::Quitado : errno == ENOENT ? Quitado::Nada : Quitado::Quedo;
    ::close(carpeta);
    return r;
}

bool Referencia(const QString& referencia, const QByteArray& ruta, struct stat& st) {
    if (::stat(QFile::encodeName(referencia).constData(), &st) == 0) return true;
    return ::stat(QFile::encodeName(QFileInfo(QFile::decodeName(ruta)).absolutePath()).constData(), &st) == 0;
}

// The rights of a new lock file of this group: read and write for each
// class that may write the reference.
mode_t ModoDeNuevo(gid_t grupo, const struct stat& ref) {
    mode_t modo = S_IRUSR | S_IWUSR;
    if ((ref.st_mode & S_IWGRP) && grupo == ref.st_gid) modo |= S_IRGRP | S_IWGRP;
    if (ref.st_mode & S_IWOTH) modo |= S_IROTH | S_IWOTH;
    return modo;
}

// A new lock file: the reference's group where this user may give it, and
// read and write for each class that may write the reference.
void DerechosDeNuevo(int fd, const struct stat& ref) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    if (st.st_gid != ref.st_gid && ::fchown(fd, static_cast<uid_t>(-1), ref.st_gid) == 0) st.st_gid = ref.st_gid;
    (void)::fchmod(fd, ModoDeNuevo(st.st_gid, ref));
}

// A lock file of this user wider than a new one would be (an older version
// made them 0666): narrowed to those rights on the file itself, never
// widened, its group the reference's where it may be given.
void Estrechar(int fd, struct stat st, const struct stat& ref) {
    const mode_t ahora = st.st_mode & 0777;
    if ((ahora & ~ModoDeNuevo(ref.st_gid, ref)) == 0) return;
    if (st.st_gid != ref.st_gid && ::fchown(fd, static_cast<uid_t>(-1), ref.st_gid) == 0) st.st_gid = ref.st_gid;
    (void)::fchmod(fd, ahora & ModoDeNuevo(st.st_gid, ref));
}

// Whether no program holds a lock anywhere on the file open at fd (whatever
// its owner, whatever bytes). When none does, the whole file stays locked
// on fd, so no program takes a lock meanwhile that would keep the file.
// Through a read-only descriptor the lock is a shared one: it keeps out the
// programs that take a file for themselves and the last holder's removal.
bool NadieLoTiene(int fd, bool soloLectura) {
    struct flock fl {};
    fl.l_type = soloLectura ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) return false;
    struct flock prueba {};
    prueba.l_type = F_WRLCK;
    prueba.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &prueba) == 0 && prueba.l_type == F_UNLCK) return true;
    fl.l_type = F_UNLCK;
    (void)::fcntl(fd, F_OFD_SETLK, &fl);
    return false;
}

// Removes what holds the name when it is still the entry seen (not a folder).
bool Quitar(const QByteArray& ruta, const struct stat& visto) {
    struct stat ahora {};
    if (::lstat(ruta.constData(), &ahora) != 0) return errno == ENOENT;
    if (S_ISDIR(ahora.st_mode) || ahora.st_dev != visto.st_dev || ahora.st_ino != visto.st_ino) return false;
    return ::unlink(ruta.constData()) == 0 || errno == ENOENT;
}

bool QuitarNoPlano(const QByteArray& ruta) {
    struct stat st {};
    if (::lstat(ruta.constData(), &st) != 0) return errno == ENOENT;
    return !S_ISREG(st.st_mode) && Quitar(ruta, st);
}

// Everything under the folder open at fd, never through a link.
bool VaciarCarpeta(int fd) {
    const int copia = ::dup(fd);
    if (copia < 0) return false;
    DIR* d = ::fdopendir(copia);
    if (!d) {
        ::close(copia);
        return false;
    }
    std::vector<std::string> nombres;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") nombres.push_back(n);
    }
    ::closedir(d);
    bool todo = true;
    for (const std::string& n : nombres) {
        struct stat st {};
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            const int hija = ::openat(fd, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (hija < 0) {
                todo = false;
                continue;
            }
            todo = VaciarCarpeta(hija) && todo;
            ::close(hija);
            todo = ::unlinkat(fd, n.c_str(), AT_REMOVEDIR) == 0 && todo;
        } else {
            todo = ::unlinkat(fd, n.c_str(), 0) == 0 && todo;
        }
    }
    return todo;
}

}  // namespace

int AbrirFicheroDeBloqueo(const QString& ruta, const QString& referencia, bool& soloLectura) {
    const QByteArray r = QFile::encodeName(ruta);
    constexpr int kAbrir = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // A few rounds: each one removes what another user put under the name.
    for (int vuelta = 0; vuelta < 8; ++vuelta) {
        soloLectura = false;
        int fd = ::open(r.constData(), O_RDWR | kAbrir);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(r.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return -1;
            }
            struct stat ref {};
            if (Referencia(referencia, r, ref)) DerechosDeNuevo(fd, ref);
            return fd;
        }
        if (fd < 0 && (errno == EACCES || errno == EPERM)) {
            fd = ::open(r.constData(), O_RDONLY | kAbrir);
            if (fd >= 0) soloLectura = true;
            else if (errno != ELOOP) {
                errno = EACCES;
                return -1;
            }
        }
        if (fd < 0) {
            if (errno != ELOOP && errno != ENXIO) return -1;
            if (QuitarNoPlano(r)) continue;
            errno = EACCES;
            return -1;
        }
        struct stat st {}, ref {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return -1;
        }
        const bool plano = S_ISREG(st.st_mode);
        const bool referido = Referencia(referencia, r, ref);
        if (plano && st.st_uid == ::geteuid()) {
            if (referido) Estrechar(fd, st, ref);
            return fd;
        }
        // Another user's lock file counts only where he may write the
        // reference, or while a program holds it: a live holder's file is
        // never taken from under him, whatever tells his rights.
        if (plano && (!referido || PuedeEscribir(st.st_uid, ref) || !NadieLoTiene(fd, soloLectura))) return fd;
        if (S_ISDIR(st.st_mode)) {
            ::close(fd);
            errno = EISDIR;
            return -1;
        }
        // Removed under the lock taken on it: a program that locks it after
        // finds the name gone and makes a new one.
        const bool quitado = Quitar(r, st);
        ::close(fd);
        if (!quitado) {
            errno = EACCES;
            return -1;
        }
    }
    errno = EAGAIN;
    return -1;
}

void DerechosComoEl(int fd, const QString& original) {
    struct stat st {};
    if (::stat(QFile::encodeName(original).constData(), &st) != 0) return;
    // Only root may give the file away; any member of the group may keep it.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    // A company file is data: whatever bits it had beyond reading and writing
    // go (set-user and set-group on a file of this user's, above all).
    (void)::fchmod(fd, st.st_mode & 0666);
}

bool PuedeEscribir(uid_t usuario, const QString& referencia) {
    struct stat st {};
    return ::stat(QFile::encodeName(referencia).constData(), &st) == 0 && PuedeEscribir(usuario, st);
}

bool BorrarFicheroPropio(const QString& ruta, ino_t inodo) {
    return QuitarSiVale(ruta, [inodo](const struct stat& st) {
               return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (inodo == 0 || st.st_ino == inodo);
           }) == Quitado::Quitado;
}

namespace {

bool CarpetaPropia(const QByteArray& ruta, struct stat& st) {
    return ::lstat(ruta.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

bool BorrarCarpetaPropia(const QString& ruta, ino_t inodo) {
    const QByteArray r = QFile::encodeName(ruta);
    struct stat antes {}, st {};
    if (!CarpetaPropia(r, antes) || (inodo != 0 && antes.st_ino != inodo)) return false;
    const int fd = ::open(r.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // The folder opened is the one looked at (none put in its place meanwhile).
    bool hecho = ::fstat(fd, &st) == 0 && st.st_dev == antes.st_dev && st.st_ino == antes.st_ino && VaciarCarpeta(fd);
    ::close(fd);
    // A link put under the name meanwhile is no folder to remove: rmdir refuses it.
    return hecho && ::rmdir(r.constData()) == 0;
}

void CerrarFicherosAOtrosUsuarios() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara | S_IRWXO);
}

mode_t DerechosDeFicheroNuevo() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

}  // namespace sistema

FicheroNuevo::FicheroNuevo(const QString& ruta) : ruta_(ruta) {
    fd_ = sistema::AbrirFicheroNuevo(ruta);
    if (fd_ < 0)
        throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("No se puede crear el fichero %1: %2").arg(ruta, CausaSistema(errno)));
}

FicheroNuevo::~FicheroNuevo() {
    if (fd_ >= 0) ::close(fd_);
}

bool FicheroNuevo::EnSuSitio() const { return sistema::LlevaAlFichero(ruta_, fd_); }

void FicheroNuevo::DerechosComoEl(const QString& original) const { sistema::DerechosComoEl(fd_, original); }

bool FicheroNuevo::AlDisco() const { return ::fsync(fd_) == 0; }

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

// --- files of a work in a shared folder: rights, copies and placing through descriptors ---

namespace sistema {

bool OtrosPuedenEscribir(const QString& carpeta) {
    const QByteArray c = QFile::encodeName(carpeta);
    struct stat st {};
    if (::stat(c.constData(), &st) != 0) return true;  // what cannot be looked at is taken as shared
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return true;
    // An access list may give the folder to anyone, whatever its mode says.
    return ::getxattr(c.constData(), "system.posix_acl_access", nullptr, 0) > 0;
}

bool DerechosDeOriginal(int fd, mode_t modo, gid_t grupo) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    // Any member of the group may keep it; a group this user is not in stays the file's own.
    if (grupo != static_cast<gid_t>(-1) && st.st_gid != grupo) (void)::fchown(fd, static_cast<uid_t>(-1), grupo);
    return ::fchmod(fd, modo & 0666) == 0;
}

void CopiarEnFicheroNuevo(int origen, const QString& nuevo, mode_t modo, gid_t grupo) {
    const FicheroNuevo hecho(nuevo);
    try {
        if (::lseek(origen, 0, SEEK_SET) != 0) throw ErrorSistema(errores::ErrorES, QStringLiteral("Error de E/S en dispositivo"));
        DerechosDeOriginal(hecho.Descriptor(), modo, grupo);
        CopiarAlFichero(origen, hecho.Descriptor(), nuevo);
    } catch (...) {
        struct stat st {};
        if (::fstat(hecho.Descriptor(), &st) == 0) BorrarFicheroPropio(nuevo, st.st_ino);
        throw;
    }
}

int ColocarFicheroPropio(const QString& temporal, const QString& destino, bool reemplazar) {
    QByteArray nombre, nombreDestino;
    const int carpeta = AbrirCarpetaDe(QFile::encodeName(QFileInfo(temporal).absoluteFilePath()), nombre);
    if (carpeta < 0) return errno;
    const int carpetaDestino = AbrirCarpetaDe(QFile::encodeName(QFileInfo(destino).absoluteFilePath()), nombreDestino);
    if (carpetaDestino < 0) {
        const int e = errno;
        ::close(carpeta);
        return e;
    }
    int r = 0;
    struct stat st {}, sd {};
    if (::fstatat(carpeta, nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) r = errno;
    else if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) r = EPERM;
    else if (::fstatat(carpetaDestino, nombreDestino.constData(), &sd, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(sd.st_mode)) r = ELOOP;
    else if (S_ISDIR(sd.st_mode)) r = EISDIR;
    // renameat() replaces the name itself, a link included, and never what it points to.
    else if (::renameat2(carpeta, nombre.constData(), carpetaDestino, nombreDestino.constData(), reemplazar ? 0 : RENAME_NOREPLACE) != 0)
        r = errno;
    ::close(carpeta);
    ::close(carpetaDestino);
    return r;
}

}  // namespace sistema

// --- the private folder of a session ------------------------------------------------

namespace sistema {

namespace {

constexpr char kPrefijoPrivada[] = "brevantilo-";

// Where private folders are made: $XDG_RUNTIME_DIR when it is a real folder
// of this user closed to others, else the temporary folder (sticky: no one
// may move a folder of ours there).
QByteArray RaizPrivada() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (xdg.startsWith('/') && ::lstat(xdg.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0)
        return xdg;
    return QFile::encodeName(QDir::tempPath());
}

// The folder open at fd is this user's alone: his, a folder, closed to others.
bool SoloDelUsuario(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool MismoQueElNombre(int fd, const QByteArray& ruta) {
    struct stat hecho {}, nombre {};
    return ::fstat(fd, &hecho) == 0 && ::lstat(ruta.constData(), &nombre) == 0 && S_ISDIR(nombre.st_mode) &&
           hecho.st_dev == nombre.st_dev && hecho.st_ino == nombre.st_ino;
}

struct SesionPrivada {
    QByteArray ruta;
    int fd = -1;  // holds the folder's lock for the session
};

SesionPrivada& Sesion() {
    static SesionPrivada s;
    return s;
}

}  // namespace

void LimpiarCarpetasPrivadas() {
    const QByteArray raiz = RaizPrivada();
    const int carpeta = ::open(raiz.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta < 0) return;
    std::vector<QByteArray> nombres;
    if (const int copia = ::dup(carpeta); copia >= 0) {
        if (DIR* d = ::fdopendir(copia)) {
            while (dirent* e = ::readdir(d))
                if (qstrncmp(e->d_name, kPrefijoPrivada, sizeof kPrefijoPrivada - 1) == 0) nombres.emplace_back(e->d_name);
            ::closedir(d);
        } else {
            ::close(copia);
        }
    }
    for (const QByteArray& n : nombres) {
        const QByteArray ruta = raiz + '/' + n;
        if (ruta == Sesion().ruta) continue;
        // Never through a link; a session still running holds its folder's lock.
        const int fd = ::openat(carpeta, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (SoloDelUsuario(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && MismoQueElNombre(fd, ruta))
            (void)BorrarCarpetaPropia(QFile::decodeName(ruta));
        ::close(fd);
    }
    ::close(carpeta);
}

QString CarpetaPrivada() {
    SesionPrivada& s = Sesion();
    if (s.fd >= 0) {
        if (SoloDelUsuario(s.fd) && MismoQueElNombre(s.fd, s.ruta)) return QFile::decodeName(s.ruta);
        // Gone (the temporary folder emptied under us): a new one.
        ::close(s.fd);
        s = {};
    }
    LimpiarCarpetasPrivadas();
    for (int intento = 0; intento < 8; ++intento) {
        QByteArray plantilla = RaizPrivada() + '/' + kPrefijoPrivada + "XXXXXX";
        if (!::mkdtemp(plantilla.data())) return QString();
        const int fd = ::open(plantilla.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // Another program's clean-up may take it before the lock: it is then gone, or going.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SoloDelUsuario(fd) && MismoQueElNombre(fd, plantilla)) {
            s = {plantilla, fd};
            return QFile::decodeName(plantilla);
        }
        ::close(fd);
    }
    return QString();
}

}  // namespace sistema

namespace sistema {

void SinVolcadosDeMemoria() {
    if (qgetenv("BREVANTILO_VOLCADOS") == "1") return;
    struct rlimit limite {};
    if (::getrlimit(RLIMIT_CORE, &limite) != 0) return;
    limite.rlim_cur = 0;
    (void)::setrlimit(RLIMIT_CORE, &limite);
}

CarpetaAbierta::CarpetaAbierta(const QString& ruta) {
    fd_ = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_uid == ::geteuid()) {
        inodo_ = st.st_ino;
        return;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

CarpetaAbierta::~CarpetaAbierta() {
    if (fd_ >= 0) ::close(fd_);
}

QString CarpetaAbierta::Ruta(const QString& nombre) const {
    // The system's own name of the open folder, whatever its name is now.
    return QStringLiteral("/proc/self/fd/%1/%2").arg(fd_).arg(nombre);
}

bool CarpetaAbierta::TieneFichero(const QString& nombre) const {
    struct stat st {};
    return fd_ >= 0 && ::fstatat(fd_, QFile::encodeName(nombre).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

}  // namespace sistema

namespace sistema {

int AbrirFicheroPlano(const QString& ruta) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool LlevaAlFichero(const QString& ruta, int fd) {
    struct stat abierto {}, nombre {};
    return fd >= 0 && ::fstat(fd, &abierto) == 0 && ::lstat(QFile::encodeName(ruta).constData(), &nombre) == 0 &&
           S_ISREG(nombre.st_mode) && nombre.st_dev == abierto.st_dev && nombre.st_ino == abierto.st_ino;
}


void CopiarAlFichero(int origen, int fd, const QString& nombre) {
    const QString es = QStringLiteral("Error de E/S en dispositivo");
    QFile de;
    FicheroConNombre a(nombre);
    if (!de.open(origen, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
        !a.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw ErrorSistema(errores::ErrorES, es);
    while (!de.atEnd()) {
        const QByteArray bloque = de.read(1 << 16);
        if (bloque.isEmpty()) throw ErrorSistema(errores::ErrorES, es);
        if (!EscribirTodo(a, bloque)) LanzarFalloEscritura(a, errores::ErrorES, es);
    }
    VolcarAlDisco(a, errores::ErrorES, es);
}

void CopiarEnFicheroNuevo(const QString& origen, const QString& destino) {
    const int leido = AbrirFicheroPlano(origen);
    // Which file could not be opened, and why.
    if (leido < 0)
        throw ErrorSistema(errores::AccesoDenegado,
                           QStringLiteral("No se puede leer el fichero %1: %2")
                               .arg(origen, errno == ELOOP || errno == EINVAL ? QStringLiteral("no es un fichero normal") : CausaSistema(errno)));
    struct Cerrar {
        int fd;
        ~Cerrar() { ::close(fd); }
    } cerrar{leido};
    // Its owner's only, as FicheroNuevo makes it; the group it was given.
    CopiarEnFicheroNuevo(leido, destino, S_IRUSR | S_IWUSR, static_cast<gid_t>(-1));
}

void DerechosDeCopiaAparte(int fd, const QString& original) {
    struct stat st {}, carpeta {}, hecho {};
    const QByteArray o = QFile::encodeName(original);
    mode_t modo = S_IRUSR | S_IWUSR;
    if (::stat(o.constData(), &st) == 0 && Referencia(QString(), o, carpeta)) {
        // Where it is no group of this user's, the file keeps its own.
        (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        const bool grupoDeLaCarpeta = ::fstat(fd, &hecho) == 0 && hecho.st_gid == carpeta.st_gid;
        if ((carpeta.st_mode & S_IWGRP) && grupoDeLaCarpeta) modo |= S_IRGRP | S_IWGRP;
        if (carpeta.st_mode & S_IWOTH) modo |= S_IROTH | S_IWOTH;
        if (st.st_uid == ::geteuid()) modo &= (st.st_mode & 0666) | S_IRUSR | S_IWUSR;
    }
    (void)::fchmod(fd, modo);
}

}  // namespace sistema

// --- names given and taken away through their folders ----------------------------------

namespace sistema {

bool QuitarNombre(const QString& ruta, ino_t inodo) {
    return QuitarSiVale(ruta, [inodo](const struct stat& st) { return !S_ISDIR(st.st_mode) && (inodo == 0 || st.st_ino == inodo); }) !=
           Quitado::Quedo;
}

int AbrirFicheroNuevo(const QString& ruta) {
    return ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::unique_ptr<QFile> AbrirFicheroNuevo(const QString& ruta, QIODevice::OpenMode modo) {
    const int fd = AbrirFicheroNuevo(ruta);
    if (fd < 0) return nullptr;
    // The rights any new file of the user's has under his umask.
    (void)::fchmod(fd, DerechosDeFicheroNuevo());
    auto f = std::make_unique<FicheroConNombre>(ruta);
    if (!f->open(fd, modo, QFileDevice::AutoCloseHandle)) {
        QuitarFicheroAbierto(ruta, fd);
        ::close(fd);
        errno = EACCES;
        return nullptr;
    }
    return f;
}

bool QuitarFicheroAbierto(const QString& ruta, int fd) {
    struct stat abierto {};
    if (::fstat(fd, &abierto) != 0) return false;
    return QuitarSiVale(ruta, [&abierto](const struct stat& st) {
               return S_ISREG(st.st_mode) && st.st_dev == abierto.st_dev && st.st_ino == abierto.st_ino;
           }) == Quitado::Quitado;
}

int RenombrarSinReemplazar(const QString& de, const QString& a) {
    QByteArray nombre, nombreDestino;
    const int carpeta = AbrirCarpetaDe(QFile::encodeName(de), nombre);
    if (carpeta < 0) return errno;
    const int carpetaDestino = AbrirCarpetaDe(QFile::encodeName(a), nombreDestino);
    int r = carpetaDestino < 0 ? errno : 0;
    if (r == 0 && ::renameat2(carpeta, nombre.constData(), carpetaDestino, nombreDestino.constData(), RENAME_NOREPLACE) != 0) {
        r = errno;
        // A file system without it: a second link refuses an existing name too.
        if ((r == EINVAL || r == ENOSYS) && ::linkat(carpeta, nombre.constData(), carpetaDestino, nombreDestino.constData(), 0) == 0) {
            ::unlinkat(carpeta, nombre.constData(), 0);
            r = 0;
        } else if (r == EINVAL || r == ENOSYS) {
            r = errno;
        }
    }
    ::close(carpeta);
    if (carpetaDestino >= 0) ::close(carpetaDestino);
    return r;
}

}  // namespace sistema
