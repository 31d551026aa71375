#pragma once
// Files the program keeps in a folder other users share (the working, backup
// or link folder of an office): every name there is outside input. Another
// user may have put a link, a FIFO or a file of his own under a name the
// program uses, or a folder of his own where the program cleans up.

#include <QString>
#include <sys/types.h>

namespace sistema {

// A lock file of the program at 'ruta', read and write where its rights
// let (else read only, 'soloLectura'), or -1 with errno set (EACCES: one
// this user may not open). Never through a link, and only a plain file: a
// link, FIFO or the like under the name, or a file whose owner may not
// write 'referencia' (so his locks must keep no one out), is removed and a
// new one made. A new one gets the rights of 'referencia' (its folder's
// where it does not exist): read and write for each class of user that may
// write it, with its group, never more; an existing one keeps its own.
int AbrirFicheroDeBloqueo(const QString& ruta, const QString& referencia, bool& soloLectura);

// The rights of 'original' given to the file open at fd: its owner and
// group where this user may give them (the group where he may keep it), and
// its access rights; a file that takes another's place, or stands for it,
// is open to whoever could write that one, never to more.
void DerechosComoEl(int fd, const QString& original);
// Whether the user may write 'referencia' (the system's rule for its owner,
// its group and the others): a file of his beside it counts for it.
bool PuedeEscribir(uid_t usuario, const QString& referencia);
// Removes ruta only when it is a plain file of this user (never a link, a
// folder or another user's file), through its folder's descriptor, and when
// inodo is given only while the name still leads to that file; false when it
// is not such a file or could not be removed.
bool BorrarFicheroPropio(const QString& ruta, ino_t inodo = 0);

// Whether ruta itself (not through a link) is a folder of this user.
bool EsCarpetaPropia(const QString& ruta);
// Removes the folder and everything in it, only when it is a real folder
// of this user (not a link); links inside go as links, never followed.
// False when it is not such a folder or something in it stays.
bool BorrarCarpetaPropia(const QString& ruta);

// From here on the files and folders the program makes give nothing to
// users outside their owner and group, whatever the umask it was started with.
void CerrarFicherosAOtrosUsuarios();
// The rights a new file gets under the present umask (0666 masked).
mode_t DerechosDeFicheroNuevo();

}  // namespace sistema
