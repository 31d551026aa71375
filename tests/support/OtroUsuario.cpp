#include "support/OtroUsuario.h"

#include <QDir>
#include <QFileInfo>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pruebas {

namespace {

const passwd* Cuenta() { return ::getpwnam("nobody"); }

}  // namespace

QString MotivoSinOtroUsuario() {
    if (::geteuid() != 0) return QStringLiteral("hace falta ser root para actuar como un segundo usuario");
    if (!Cuenta()) return QStringLiteral("no existe la cuenta nobody para actuar como un segundo usuario");
    return QString();
}

ProgramaRetenido::Trabajo ComoOtroUsuario(ProgramaRetenido::Trabajo trabajo) {
    return [trabajo = std::move(trabajo)](const std::function<void()>& retener) {
        const passwd* p = Cuenta();
        if (!p || ::setgroups(0, nullptr) != 0 || ::setresgid(p->pw_gid, p->pw_gid, p->pw_gid) != 0 ||
            ::setresuid(p->pw_uid, p->pw_uid, p->pw_uid) != 0 || ::access(".", R_OK | W_OK | X_OK) != 0)
            return kSinOtroUsuario;
        ::umask(022);
        return trabajo(retener);
    };
}

CarpetaCompartida::CarpetaCompartida(bool ficheros)
    : carpeta_(QDir::currentPath()),
      raiz_(QFileInfo(carpeta_).absolutePath()),
      permisosCarpeta_(QFile::permissions(carpeta_)),
      permisosRaiz_(QFile::permissions(raiz_)) {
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

}  // namespace pruebas
