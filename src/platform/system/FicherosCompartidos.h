#pragma once
// Files the program keeps in a folder other users share (the working, backup
// or link folder of an office): every name there is outside input. Another
// user may have put a link, a FIFO or a file of his own under a name the
// program uses, or a folder of his own where the program cleans up.
//
// The one module every writer of such a folder goes through: a name there is
// resolved once. What the program makes there it creates exclusively
// (FicheroNuevo, FicheroColocado), writes, sets rights on and checks through
// the descriptor, and puts in place by rename; what it removes there it
// removes only when it is a real file or folder of this user, through the
// folder's descriptor.

#include <QFile>
#include <memory>
#include <QString>
#include <sys/types.h>

namespace sistema {

// A lock file of the program at 'ruta', read and write where its rights
// let (else read only, 'soloLectura'), or -1 with errno set (EACCES: one
// this user may not open). Never through a link, and only a plain file: a
// link, FIFO or the like under the name, or a file whose owner may not
// write 'referencia' (so his locks must keep no one out), is removed and a
// new one made. A file in which any program holds a lock is never removed,
// whoever owns it: its holder lives, and his locks count. A new one gets
// the rights of 'referencia' (its folder's where it does not exist): read
// and write for each class of user that may write it, with its group, never
// more; an existing one of another user keeps its own, one of this user
// wider than that (an older version's 0666) is narrowed to it.
int AbrirFicheroDeBloqueo(const QString& ruta, const QString& referencia, bool& soloLectura);

// The rights of 'original' given to the file open at fd: its owner and
// group where this user may give them (the group where he may keep it), and
// its read and write rights, never an execute, set-user or set-group bit; a
// file that takes another's place, or stands for it, is open to whoever
// could write that one, never to more.
void DerechosComoEl(int fd, const QString& original);
// Whether the user may write 'referencia' (the system's rule for its owner,
// its group and the others): a file of his beside it counts for it.
bool PuedeEscribir(uid_t usuario, const QString& referencia);
// Removes ruta only when it is a plain file of this user (never a link, a
// folder or another user's file), through its folder's descriptor, and when
// inodo is given only while the name still leads to that file; false when it
// is not such a file or could not be removed.
bool BorrarFicheroPropio(const QString& ruta, ino_t inodo = 0);

// Removes the folder and everything in it, only when it is a real folder
// of this user (not a link); links inside go as links, never followed.
// False when it is not such a folder or something in it stays. With inodo
// (a CarpetaAbierta's), only while the name still leads to that folder: no
// link, nor another folder renamed there since it was seen.
bool BorrarCarpetaPropia(const QString& ruta, ino_t inodo = 0);

// From here on the files and folders the program makes give nothing to
// users outside their owner and group, whatever the umask it was started with.
void CerrarFicherosAOtrosUsuarios();
// The rights a new file gets under the present umask (0666 masked).
mode_t DerechosDeFicheroNuevo();

// Whether a user other than this one may write in the folder ruta (a
// shared folder): one of another owner, one whose group or others may
// write, or one with an access list. A name there is outside input.
bool OtrosPuedenEscribir(const QString& carpeta);
// The rights of the file 'original' (as fstat or lstat gave them) for the
// file open at fd that takes its place: its group where this user may keep
// it, and its rights to read and write, never to execute or set an id.
// False when the system refused the rights.
bool DerechosDeOriginal(int fd, mode_t modo, gid_t grupo);
// A copy of the file open at 'origen' (read from its start through that
// descriptor) written to a new file at 'nuevo', made exclusively and never
// through a link, given the rights DerechosDeOriginal gives and put on the
// disk before it is closed. Throws 75 when it cannot be made, 61 (disk
// full) or 57 when a write fails; the copy begun is removed.
void CopiarEnFicheroNuevo(int origen, const QString& nuevo, mode_t modo, gid_t grupo);
// Gives the file 'temporal' the name 'destino' (its folder or another of the
// same disk), through the folders' descriptors: only when temporal is a
// plain file of this user with no other name, and what has the name is no
// link and no folder (a link put there after that look is replaced, never
// followed); without 'reemplazar', only where no file has the name. 0, or
// why not: ENOENT (no temporal), EPERM (temporal is no such file), ELOOP
// (destino is a link), EISDIR, EEXIST (taken), EXDEV (another disk), or the
// system's error.
int ColocarFicheroPropio(const QString& temporal, const QString& destino, bool reemplazar = true);

// A folder of this user alone (his own, a real folder, 0700) for what the
// program needs only for itself (the page it mails): never in a shared
// folder. Made once a session, new (mkdtemp) under $XDG_RUNTIME_DIR when
// that is a folder of his closed to others, else under the temporary
// folder, and held by the session (a lock on the folder) until the program
// ends. What is in it stays for the session, since a program started
// detached (the mail program) reads it later; empty when none can be made.
QString CarpetaPrivada();
// Removes this user's private folders of sessions that are over (their
// lock free), as the program starts and before a new one is made; the
// folders of live sessions, other users' and links stay.
void LimpiarCarpetasPrivadas();
// From here on a crash of the program leaves no core file: one would land in
// the working folder, a shared one, with the company's data and whatever
// secret was in memory. The soft limit goes to 0, for the programs it starts
// too; the hard one stays. Unless the user asked for them by starting the
// program with BREVANTILO_VOLCADOS=1.
void SinVolcadosDeMemoria();

// A folder of this user found in a shared folder, held open from the moment
// it is checked: what is looked at or done inside it afterwards goes through
// its descriptor, whatever another user puts under its name meanwhile.
class CarpetaAbierta {
public:
    // Opened only when ruta itself (not through a link) is a folder of this user.
    explicit CarpetaAbierta(const QString& ruta);
    ~CarpetaAbierta();
    CarpetaAbierta(const CarpetaAbierta&) = delete;
    CarpetaAbierta& operator=(const CarpetaAbierta&) = delete;

    bool Abierta() const { return fd_ >= 0; }
    // Its inode (for BorrarCarpetaPropia(ruta, inodo)); 0 when not open.
    ino_t Inodo() const { return inodo_; }
    // A name inside it as a path through the descriptor, for the steps that
    // take a path (a lock file): it leads into this folder, never elsewhere.
    QString Ruta(const QString& nombre) const;
    // Whether the name inside it is a plain file (not a link).
    bool TieneFichero(const QString& nombre) const;

private:
    int fd_ = -1;
    ino_t inodo_ = 0;
};

// The plain file at ruta opened to read, never through a link: -1 with
// errno set otherwise (ELOOP for a link, EINVAL for a folder, FIFO or device).
int AbrirFicheroPlano(const QString& ruta);
// Whether the name ruta itself (no link) still leads to the file open at fd.
bool LlevaAlFichero(const QString& ruta, int fd);
// The file open at origen (from its position) copied into the file open at
// fd to the end, and on the disk; 'nombre' is fd's file (for the limit of a
// small disk). A failed read or write throws 61 (disk full) or 57.
void CopiarAlFichero(int origen, int fd, const QString& nombre);
// A copy of the plain file origen, read without following a link (one that
// is none throws 75), in a new file destino made as FicheroNuevo makes one
// (exclusive, never through a link, its owner's only, or 75); a copy that
// fails is removed, never a file put in its place.
void CopiarEnFicheroNuevo(const QString& origen, const QString& destino);
// The rights of a new file beside 'original' that holds a copy of its data
// and takes no one's place (a rescue's), given to the file open at fd:
// original's group where this user may keep it, and read and write for
// each class that may write their folder (the group's only where the file
// keeps the folder's group), narrowed to original's own read and write where
// original is this user's. Nothing is taken from another owner's bits (he
// chose them), and never an execute, set-user or set-group bit.
void DerechosDeCopiaAparte(int fd, const QString& original);

// Removes what stands at ruta itself (a file, or a link as a link; never a
// folder, never what a link leads to), of whichever user, through its
// folder's descriptor; with inodo, only while the name still leads to that
// file. True when the name is free after it (nothing was there, or it went).
bool QuitarNombre(const QString& ruta, ino_t inodo = 0);
// A new file at ruta (O_EXCL, never through a link), its owner's only, open
// to read and write: its descriptor, or -1 with errno set (EEXIST: taken).
int AbrirFicheroNuevo(const QString& ruta);
// A file opened by its descriptor that keeps its name (QFile drops it): a
// small disk's limit and the messages find it by it.
class FicheroConNombre : public QFile {
public:
    explicit FicheroConNombre(const QString& nombre) : nombre_(nombre) {}
    QString fileName() const override { return nombre_; }

private:
    QString nombre_;
};
// AbrirFicheroNuevo opened as a QFile with 'modo', with the rights a new file
// has under the umask: nullptr (errno set) when it cannot be made.
std::unique_ptr<QFile> AbrirFicheroNuevo(const QString& ruta, QIODevice::OpenMode modo);
// QuitarNombre of ruta only while it leads to the file open at fd (its
// folder's lock file, a file this program made there): false otherwise.
bool QuitarFicheroAbierto(const QString& ruta, int fd);
// Gives de (a file or folder) the name a only where nothing has it, in one
// step, through both folders' descriptors: 0, or the system's error (EEXIST
// when the name is taken).
int RenombrarSinReemplazar(const QString& de, const QString& a);

}  // namespace sistema

// A file made new under a fixed name in a folder others may write (the
// working folder of an office): made here, never through a link, and kept
// open, so that its rights are set on the file made and the name can be
// checked to lead to it still, whatever another user puts under the name.


class FicheroNuevo {
public:
    // Makes the file (O_EXCL, O_NOFOLLOW), readable by its owner only; a name
    // already taken (a link too) or a folder that refuses it throws 75.
    explicit FicheroNuevo(const QString& ruta);
    ~FicheroNuevo();
    FicheroNuevo(const FicheroNuevo&) = delete;
    FicheroNuevo& operator=(const FicheroNuevo&) = delete;

    const QString& Ruta() const { return ruta_; }
    // The file made, to write and set rights through.
    int Descriptor() const { return fd_; }
    // Whether the name still leads to the file made: no link, no other file
    // put in its place.
    bool EnSuSitio() const;
    // The access rights of original and, where this user may give them, its
    // owner and group: a company file another user replaced stays writable by
    // everyone who could write it before.
    void DerechosComoEl(const QString& original) const;
    // What was written to the file, on the disk itself; false when the
    // system refused.
    bool AlDisco() const;

private:
    QString ruta_;
    int fd_ = -1;
};

// A file written at a fixed name of a folder other users may write (the
// working folder, the bank folder): the bytes go to a fresh file of this
// user beside it, made under an exclusive name without following links,
// and it takes the name only once it is complete. Whatever stands at the
// name, a link another user planted there included, is replaced itself and
// never followed, so no file elsewhere is ever written through it. A device
// the user names (/dev/null) is written itself.


class FicheroColocado : public QFile {
public:
    explicit FicheroColocado(const QString& destino);
    // A file neither placed nor dropped is removed.
    ~FicheroColocado() override;
    FicheroColocado(const FicheroColocado&) = delete;
    FicheroColocado& operator=(const FicheroColocado&) = delete;

    // Opens the fresh file for writing, unbuffered; false (errno set) when
    // the folder takes none.
    bool Abrir();
    // Gives the written file its name; false (errno set) when it cannot,
    // the fresh file then removed and whatever had the name left as it was.
    bool Colocar();
    // Drops what was written; the name keeps what it had.
    void Cancelar();
    const QString& Destino() const { return destino_; }
    // The fresh file's name while it is written (a file opened by its
    // descriptor keeps none of its own).
    QString fileName() const override { return dispositivo_ ? destino_ : temporal_; }

private:
    bool AbrirDispositivo();
    QString destino_, temporal_;
    bool colocado_ = false;
    bool dispositivo_ = false;  // a device written itself
};
