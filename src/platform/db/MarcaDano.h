#pragma once
// A database file some program found damaged carries a mark beside it,
// "01.MDB.dañado-<inode>": a small file that names the damaged file (its
// device and inode) and what was found. Every commit of the layer into a
// file looks for the mark of the file it writes (one lstat), and refuses a
// marked one before anything of it reaches the file; every opening of a
// company looks at it too. A file put in the damaged one's place (a restored
// backup, the rescued data) is another inode: the mark no longer applies to
// it, and the next look removes it.
//
// The inode names the file within its folder, and its birth time (where the
// disk keeps one) tells it from a later file that was given the same inode
// once the damaged one was removed; the device is written for the reader, not
// compared, as each machine of an office numbers a shared disk its own way.

#include <QString>
#include <QtGlobal>
#include <sys/types.h>

namespace db {

struct IdentidadFichero {
    dev_t dispositivo = 0;
    ino_t inodo = 0;
    bool conNacimiento = false;  // the disk keeps the file's birth time
    qint64 nacimientoSegundos = 0;
    quint32 nacimientoNanosegundos = 0;
    bool Valida() const { return inodo != 0; }
    // The same file: the same inode, born at the same time where both say when.
    bool operator==(const IdentidadFichero& o) const {
        return inodo == o.inodo && (!conNacimiento || !o.conNacimiento ||
                                    (nacimientoSegundos == o.nacimientoSegundos && nacimientoNanosegundos == o.nacimientoNanosegundos));
    }
};

// The file the path leads to now (an invalid identity when there is none).
IdentidadFichero IdentidadDe(const QString& ruta);

// The mark's name for the file of that identity at ruta.
QString RutaMarcaDano(const QString& ruta, const IdentidadFichero& id);

// Marks the file of identity id at ruta damaged, with what was found
// ("le falta una parte del final"). Written as every file of a shared folder:
// under a fresh exclusive name beside it, never through a link, with the
// rights of the file it marks (whoever may write that one may remove it),
// on the disk, then put in place by rename. False when the folder takes none.
bool MarcarDanado(const QString& ruta, const IdentidadFichero& id, const QString& motivo);

// What the mark of the file now at ruta says, empty when no mark applies.
// Marks of files no longer there (of this user) are removed.
QString MarcaDeDano(const QString& ruta);

// The reason of the mark of identity id at ruta, empty when there is none:
// the look of every commit. A mark counts only as a plain file of this user
// or of one who may write the file it marks.
QString MotivoMarcado(const QString& ruta, const IdentidadFichero& id);

// The description of a commit refused because its file is marked.
QString TextoRechazoPorDano(const QString& fichero, const QString& motivo);

}  // namespace db
