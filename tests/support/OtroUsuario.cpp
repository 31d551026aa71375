#include "support/OtroUsuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

namespace {

constexpr int kNoSeCambio = 120;

const passwd* Cuenta() { return ::getpwnam("nobody"); }

}  // namespace

QString OtroUsuario::Motivo() {
    if (::geteuid() != 0) return QStringLiteral("hace falta ser root para actuar como un segundo usuario");
    if (!Cuenta()) return QStringLiteral("no existe la cuenta nobody para actuar como un segundo usuario");
    return QString();
}

void OtroUsuario::Compartir(const QString& carpeta) {
    QDir d(QFileInfo(carpeta).absoluteFilePath());
    ::chmod(QFile::encodeName(d.path()).constData(), 0777);
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden))
        ::chmod(QFile::encodeName(d.filePath(f)).constData(), 0666);
    // Every folder above must let the other user through.
    while (d.cdUp()) {
        struct stat st {};
        const QByteArray r = QFile::encodeName(d.path());
        if (::stat(r.constData(), &st) == 0 && (st.st_mode & 0001) == 0) ::chmod(r.constData(), st.st_mode | 0111);
        if (d.isRoot()) break;
    }
}

OtroUsuario::OtroUsuario(std::function<int(const std::function<void()>& pausa)> trabajo) {
    int aviso[2], seguir[2];
    if (::pipe(aviso) != 0) return;
    if (::pipe(seguir) != 0) {
        ::close(aviso[0]);
        ::close(aviso[1]);
        return;
    }
    std::fflush(nullptr);
    hijo_ = ::fork();
    if (hijo_ == 0) {
        ::close(aviso[0]);
        ::close(seguir[1]);
        const passwd* p = Cuenta();
        if (!p || ::setgroups(0, nullptr) != 0 || ::setresgid(p->pw_gid, p->pw_gid, p->pw_gid) != 0 ||
            ::setresuid(p->pw_uid, p->pw_uid, p->pw_uid) != 0)
            ::_exit(kNoSeCambio);
        ::umask(022);
        const int fin = [&] {
            try {
                return trabajo([&] {
                    char c = 'p';
                    (void)!::write(aviso[1], &c, 1);
                    (void)!::read(seguir[0], &c, 1);
                });
            } catch (...) {
                return kNoSeCambio + 1;
            }
        }();
        ::_exit(fin);
    }
    ::close(aviso[1]);
    ::close(seguir[0]);
    aviso_ = aviso[0];
    seguir_ = seguir[1];
}

OtroUsuario::~OtroUsuario() { Terminar(); }

bool OtroUsuario::EnPausa() {
    if (aviso_ < 0) return false;
    char c = 0;
    ssize_t n;
    while ((n = ::read(aviso_, &c, 1)) < 0 && errno == EINTR) {
    }
    return n == 1;
}

int OtroUsuario::Terminar() {
    if (hijo_ <= 0) return codigo_;
    if (seguir_ >= 0) {
        (void)!::write(seguir_, "s", 1);
        ::close(seguir_);
        seguir_ = -1;
    }
    int estado = 0;
    while (::waitpid(hijo_, &estado, 0) < 0 && errno == EINTR) {
    }
    hijo_ = -1;
    if (aviso_ >= 0) ::close(aviso_);
    aviso_ = -1;
    codigo_ = WIFEXITED(estado) && WEXITSTATUS(estado) != kNoSeCambio ? WEXITSTATUS(estado) : -1;
    return codigo_;
}

}  // namespace pruebas
