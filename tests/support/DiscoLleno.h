#pragma once
// Full disks for the tests. DiscoLleno fills up on demand: an engine file
// layer over the default one whose writes fail with "disk full" once the
// bytes the test allows are spent; while a DiscoLleno object lives, every
// file the engine opens goes through it, and it stands aside again when
// destroyed. DiscoPequeno is a real small file system, for the files the
// program writes itself; SoloLectura a file or folder no one may write,
// root included.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace pruebas {

class DiscoLleno {
public:
    DiscoLleno();
    ~DiscoLleno();
    // From now on only this many more bytes may be written (journals included).
    void Llenar(std::int64_t bytesLibres = 0);
    // Writes pass again.
    void Liberar();
    bool Lleno() const;
    // Writes refused since the last Llenar.
    int Rechazadas() const;
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;
};

// A disk of its own at carpeta, for the tests of a full disk: a memory file
// system of that size where the system lets this user mount one (Real());
// otherwise the program's own file writes under carpeta meet a limit of that
// size (sistema::LimitarCarpeta), which another program, such as arj, does
// not meet.
class DiscoPequeno {
public:
    DiscoPequeno(const QString& carpeta, int kilobytes);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;
    bool Real() const { return real_; }

private:
    QString carpeta_;
    bool real_ = false;
};

// Runs 'cuerpo' with a real small disk at carpeta (a memory file system of
// that size), one that every program meets, arj included: in this process
// where this account may mount one; otherwise (or always, with 'otroUsuario':
// as the second user, who has no right to mount) in a child of its own user
// and mount namespaces, where an account without the right may mount one.
// The checks of a body run in a child fail the test here. Empty when the body
// ran; else why no such disk could be made, for the skip.
QString EnDiscoPequeno(const QString& carpeta, int kilobytes, const std::function<void()>& cuerpo, bool otroUsuario = false);

// A file or folder bound onto itself read-only while this lives: every
// account is refused a write there, root too, which passes over the rights.
// The system may refuse the mount to a user without the right; Montado()
// says whether it holds. Where it does not, the program's own writes there
// are refused all the same (sistema::NegarEscritura), which the system's
// own answers (QFileInfo::isWritable) do not show.
class SoloLectura {
public:
    explicit SoloLectura(const QString& ruta);
    ~SoloLectura();
    SoloLectura(const SoloLectura&) = delete;
    SoloLectura& operator=(const SoloLectura&) = delete;
    bool Montado() const { return soloLectura_; }

private:
    QByteArray ruta_;
    bool enlazado_ = false;
    bool soloLectura_ = false;
};

// Whether a message shown is the program's report of a full disk.
bool EsMensajeDiscoLleno(const QString& texto);

class Entorno;

// A record's save on a disk that fills, tried twice (the second time with no
// room at all): each is refused with the full-disk message after the disk
// refused a write, with no transaction left open; 'guardar' saves, 'sigue'
// checks what the window kept. False once a check has failed.
bool GuardarDosVecesSinEspacio(DiscoLleno& disco, std::int64_t libres, Entorno& e, const std::function<void()>& guardar,
                               const std::function<void()>& sigue);

// The first column of the first row of 'sql' (several rows joined by ","), as
// a new connection of another program reads it from the file ("" when it
// cannot be read).
QString LeerDeFichero(const QString& fichero, const char* sql);

}  // namespace pruebas
