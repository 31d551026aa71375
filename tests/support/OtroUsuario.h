#pragma once
// Another user of the machine sharing the company folder, as two desks of an
// office do: another program (ProgramaRetenido) whose work runs as a second
// account ("nobody", with the usual umask 022, and a temporary folder of its
// own reach: TMPDIR names one open to every account). Becoming another account
// needs root, which the tests run as; where that cannot be done,
// MotivoSinOtroUsuario() says why, for the skip.

#include "support/ProgramaRetenido.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

namespace pruebas {

// Why no second user can run here; empty when one can.
QString MotivoSinOtroUsuario();

// The other user's own group: an office's group that this user's files may give access to.
gid_t GrupoOtroUsuario();

// The exit status of a work that could not become the other user.
inline constexpr int kSinOtroUsuario = 120;

// The work, run as the other user once the child has become it.
ProgramaRetenido::Trabajo ComoOtroUsuario(ProgramaRetenido::Trabajo trabajo);

// The work run as the account of uid, whose only group is gid (with the
// usual umask 022), whether the system knows a name for it or not.
ProgramaRetenido::Trabajo ComoCuenta(uid_t uid, gid_t gid, ProgramaRetenido::Trabajo trabajo);

// A uid no account of the system has (getpwuid finds none): a user of a
// shared folder known only on another machine of the office.
uid_t UidSinCuenta();

// While it lives, the working folder (and the folder above it) is open to
// every user, as a shared office folder is; with 'ficheros', its files are
// readable and writable by all too (the company file of such a folder).
class CarpetaCompartida {
public:
    explicit CarpetaCompartida(bool ficheros = false);
    ~CarpetaCompartida();
    CarpetaCompartida(const CarpetaCompartida&) = delete;
    CarpetaCompartida& operator=(const CarpetaCompartida&) = delete;

private:
    const QString carpeta_, raiz_;
    const QFile::Permissions permisosCarpeta_, permisosRaiz_;
};

// A file of this user's own out of the shared folder (his ~/.bashrc, 0600)
// that the other user points a link at; without 'existe', only its name.
class FicheroDelUsuario {
public:
    explicit FicheroDelUsuario(bool existe);
    const QString& Ruta() const { return ruta_; }
    // Still as it was made (its rights and content), or still not there.
    bool Intacto() const;

private:
    QTemporaryDir carpeta_;
    QString ruta_;
    bool existe_;
};

}  // namespace pruebas
