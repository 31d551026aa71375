#pragma once
// A company folder on a share that goes away, as a network or FUSE share
// does when it is unmounted or its daemon dies, and comes back. Two real
// kinds: a FUSE file system (bindfs) whose daemon is killed, after which
// every I/O there fails, open descriptors included ("Transport endpoint is
// not connected"), and a bind mount lazily unmounted, after which the path
// reaches an empty folder while open descriptors still reach the file.
// Where the machine cannot mount one, Motivo() says why, for the skip.

#include "platform/db/BaseDatos.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <sys/types.h>

namespace pruebas {

class CarpetaQueDesaparece {
public:
    enum class Tipo { Fuse, Enlace };
    // The folder 'carpeta' (made here), the share of 'origen' (made here too).
    CarpetaQueDesaparece(Tipo tipo, const QString& carpeta, const QString& origen);
    // The company (gRutaEmpresa) moved into such a share, "compartida", and
    // gRutaEmpresa pointed there, the shared database closed first (opened
    // again there when next used). Where no share can be mounted, Motivo()
    // says why and the company stays where it was.
    static std::unique_ptr<CarpetaQueDesaparece> ConLaEmpresa(Tipo tipo);
    ~CarpetaQueDesaparece();
    CarpetaQueDesaparece(const CarpetaQueDesaparece&) = delete;
    CarpetaQueDesaparece& operator=(const CarpetaQueDesaparece&) = delete;

    // Empty while the share is mounted; else why it could not be.
    QString Motivo() const { return motivo_; }
    // The FUSE daemon killed (waited for), or the bind unmounted lazily.
    void Desaparecer();
    // Mounted again at the same place: the dead FUSE mount is unmounted first.
    // False (with Motivo) when it could not be.
    bool Volver();
    bool Presente() const { return montada_ && !perdida_; }
    // The file moved into the share (closed): its path there.
    QString Llevar(const QString& fichero) const;
    // The folder's path, as the program's messages name it.
    QString Ruta() const;
    // Whether a message shown is the program's report of this folder gone,
    // nothing saved.
    bool EsSuMensaje(const QString& texto) const;
    static const char* Nombre(Tipo tipo) { return tipo == Tipo::Fuse ? "fuse" : "enlace"; }

    // While it lives, the folder goes away as the first statement that
    // writes (an insert, update or delete) begins on the database's
    // connection: in the middle of a save, after its transaction began.
    class AlEscribir {
    public:
        AlEscribir(CarpetaQueDesaparece& carpeta, db::BaseDatos bd);
        ~AlEscribir();
        AlEscribir(const AlEscribir&) = delete;
        AlEscribir& operator=(const AlEscribir&) = delete;

    private:
        db::BaseDatos bd_;
    };

private:
    bool Montar();
    void Desmontar();

    Tipo tipo_;
    QByteArray carpeta_, origen_;
    QString motivo_;
    pid_t demonio_ = -1;
    bool montada_ = false;
    bool perdida_ = false;
};

}  // namespace pruebas
