/*
 * Runs a test's work as a second account and prepares the folders and files that such a test
 * needs. ComoOtroUsuario looks the account up and passes its ids to ComoCuenta, whose wrapper
 * gives up root, checks the working folder and only then calls the work; a failure before that
 * point returns kSinOtroUsuario. The wrapper changes the calling process for good, so it belongs
 * in a forked child. CarpetaCompartida and FicheroDelUsuario work on this user's side.
 */
#include "support/OtroUsuario.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pruebas {

namespace {

const passwd* Cuenta() { return ::getpwnam("nobody"); }

// The other accounts' temporary folder: this user's own (TMPDIR) may be
// closed to them. Open to all and sticky, as /tmp is; made once by this
// program, and removed with all in it when the program ends.
QByteArray TemporalDeOtros() {
    // Both statics are set by the first call, which ComoCuenta makes while it builds the wrapper.
    // The folder is thus made with this program's rights, before any id changes.
    static const QTemporaryDir carpeta(QStringLiteral(P_tmpdir "/otras-cuentas-XXXXXX"));
    static const bool abierta =
        carpeta.isValid() && ::chmod(QFile::encodeName(carpeta.path()).constData(), 01777) == 0;
    return abierta ? QFile::encodeName(carpeta.path()) : QByteArray();
}

}  // namespace

QString MotivoSinOtroUsuario() {
    if (::geteuid() != 0) return QStringLiteral("hace falta ser root para actuar como un segundo usuario");
    if (!Cuenta()) return QStringLiteral("no existe la cuenta nobody para actuar como un segundo usuario");
    return QString();
}

gid_t GrupoOtroUsuario() {
    const passwd* p = Cuenta();
    return p ? p->pw_gid : static_cast<gid_t>(-1);
}

ProgramaRetenido::Trabajo ComoCuenta(uid_t uid, gid_t gid, ProgramaRetenido::Trabajo trabajo) {
    return [uid, gid, temporal = TemporalDeOtros(), trabajo = std::move(trabajo)](const std::function<void()>& retener) {
        // The order matters: setgroups and setresgid need root's rights, which setresuid gives
        // away. access() judges by the real ids, already the new ones here, so a working folder
        // closed to the account also ends in kSinOtroUsuario.
        if (temporal.isEmpty() || ::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0 || ::access(".", R_OK | W_OK | X_OK) != 0)
            return kSinOtroUsuario;
        ::umask(022);
        ::setenv("TMPDIR", temporal.constData(), 1);
        return trabajo(retener);
    };
}

ProgramaRetenido::Trabajo ComoOtroUsuario(ProgramaRetenido::Trabajo trabajo) {
    const passwd* p = Cuenta();
    if (!p) return [](const std::function<void()>&) { return kSinOtroUsuario; };
    return ComoCuenta(p->pw_uid, p->pw_gid, std::move(trabajo));
}

uid_t UidSinCuenta() {
    uid_t uid = 54321;
    while (::getpwuid(uid)) ++uid;
    return uid;
}

CarpetaCompartida::CarpetaCompartida(bool ficheros)
    : carpeta_(QDir::currentPath()),
      raiz_(QFileInfo(carpeta_).absolutePath()),
      permisosCarpeta_(QFile::permissions(carpeta_)),
      permisosRaiz_(QFile::permissions(raiz_)) {
    // The parent gets only the right to pass through it, not to list it.
    QFile::setPermissions(raiz_, permisosRaiz_ | QFile::ExeOther);
    QFile::setPermissions(carpeta_, permisosCarpeta_ | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    if (ficheros)
        for (const QString& f : QDir(carpeta_).entryList(QDir::Files | QDir::Hidden))
            ::chmod(QFile::encodeName(QDir(carpeta_).filePath(f)).constData(), 0666);
}

CarpetaCompartida::~CarpetaCompartida() {
    QFile::setPermissions(carpeta_, permisosCarpeta_);
    QFile::setPermissions(raiz_, permisosRaiz_);
}

namespace {
const QByteArray kContenidoPropio = "alias ll='ls -l'\n";
}  // namespace

FicheroDelUsuario::FicheroDelUsuario(bool existe) : ruta_(carpeta_.filePath(QStringLiteral("bashrc"))), existe_(existe) {
    if (!existe) return;
    QFile f(ruta_);
    if (f.open(QIODevice::WriteOnly)) f.write(kContenidoPropio);
    f.close();
    ::chmod(QFile::encodeName(ruta_).constData(), 0600);
}

bool FicheroDelUsuario::Intacto() const {
    struct stat st {};
    // lstat does not follow a link, so a link put in the file's place fails the S_ISREG check even
    // when its target has the same content.
    if (::lstat(QFile::encodeName(ruta_).constData(), &st) != 0) return !existe_;
    QFile f(ruta_);
    return existe_ && S_ISREG(st.st_mode) && (st.st_mode & 07777) == 0600 && f.open(QIODevice::ReadOnly) && f.readAll() == kContenidoPropio;
}

}  // namespace pruebas
