#pragma once
// Backup and restore of the open company's file through the arj archiver:
// found on the PATH, run with an argument list (never a shell line), its
// input closed and its ARJ_SW switches ignored, from the working folder.

#include <QString>
#include <QStringList>
#include <functional>

namespace copias {

// The volume sizes of the size list, by position; -1 (none chosen) or a
// single file gives no volume switch.
QString InterruptorVolumen(int posicionTamano);

// The arguments of the backup: a, the volume switch, -y, --, <folder>/NN,
// the company file's real name.
QStringList ArgumentosCopia(const QString& carpeta, const QString& ficheroEmpresa, const QString& volumen);

// The archive's base name for a company file: "01" for "01.MDB".
QString NombreArchivo(const QString& ficheroEmpresa);

// What a check or an operation ends with: empty when it went well, else the
// message for the user.
struct Resultado {
    bool correcto = false;
    QString mensaje;
    bool cancelado = false;  // the user stopped it: nothing was replaced
};

// How a backup or a restore tells its caller where it is and hears a
// cancel. 'paso' is called as each step begins (numbered from 0, of
// 'total'), with its name for the user and whether it can still be
// cancelled; 'mientras' every few milliseconds while the work runs, from the
// caller's thread, which never waits for longer than that (the engine's
// snapshot is copied in parts, the check of the copy reads on a thread of
// its own, arj is waited for in short spells): the windows answer, and true
// cancels the work before anything is replaced.
struct Seguimiento {
    std::function<void(int numero, int total, const QString& nombre, bool cancelable)> paso;
    std::function<bool()> mientras;
};

// The steps of a backup and of a restore, in order, as 'paso' names them.
QStringList PasosCopia();
QStringList PasosRestauracion();

// A folder the user typed: empty (the window's own message), starting with
// "-", missing, or (for a backup) not writable gives the message to show.
QString ComprobarCarpeta(const QString& carpeta, bool destino);

// arj archives a state of the company file the engine took whole (other
// desks may be saving into it), kept under the company file's name in a
// private folder of the system's temporary folder while arj reads it; it
// writes the archive into a temporary folder of the destination and tests it
// (arj t, every volume), and the database in it is taken out again and
// checked as a restore checks it; only then does the new set replace the old
// archive NN.arj and its volumes NN.a01 … (in any letter case), and the old
// volumes beyond the new count go. A failed backup leaves the old set as it
// was and says so. Temporary folders of backups cut short (the set's in the
// destination, the state's in the system's temporary folder) are removed
// first: only real folders of this user's that no running backup holds,
// emptied through their own descriptor, never through a link.
// A company file marked damaged (db::MarcaDeDano) is not backed up at all.
// The copy taken out again is checked by the engine's quick check (every
// page of every tree, not each index against its table: a copy of the
// engine's own pages, whose bytes arj's test has proved, differs from the
// company file in nothing a full check would see more). A cancel before the
// new set is put in place leaves the old set as it was and no file of the
// backup behind. Its points (PuntoDeControl): "carpeta de copia creada",
// "instantánea creada", "instantánea tomada", "copia escrita", "copia
// extraída" (before its check), "copia probada"; "comprobando copia", on the
// check's own thread as it begins; and for a leftover of either kind,
// "resto de copia visto" / "resto de instantánea visto" between its check
// and its claim, "resto de copia reclamado" / "resto de instantánea
// reclamado" between its claim and its removal.
Resultado HacerCopia(const QString& carpeta, const QString& ficheroEmpresa, const QString& volumen,
                     const Seguimiento& seguimiento = {});

// The temporary folders of restores that were cut short (the program
// stopped while arj extracted) are removed from the working folder; a
// folder another program is restoring into stays, and so does a link or
// another user's folder under such a name. Points: "carpeta de restauración
// creada" (a restore's, before it holds it), "resto de restauración visto"
// and "resto de restauración reclamado" (between a leftover's check, its
// claim and its removal), "restaurando".
void BorrarRestosDeRestauracion();

// The archive's one member, the company file without a path, is extracted
// into a temporary folder of the working folder and checked (the engine's
// integrity check, a company row); only then is the shared database closed
// and the checked copy renamed over the company file (a mark of the damaged
// file it replaced goes). On any failure the company file is left as it was.
// With nuevo the company file is not there yet (a folder with no company):
// the checked copy takes its name only while no file has it, with rights for
// the owner and the group alone. It is checked as a backup checks its copy,
// and may be cancelled until the company file is about to be replaced
// (nothing of the company changed then); "comprobando copia" is its point too.
Resultado RestaurarCopia(const QString& carpeta, const QString& ficheroEmpresa, const Seguimiento& seguimiento = {},
                         bool nuevo = false);

// The archives of company backups in the folder (NN.arj, in any letter
// case), sorted; the company file each restores is FicheroDeCopia of it.
QStringList CopiasEnCarpeta(const QString& carpeta);
QString FicheroDeCopia(const QString& archivo);

}  // namespace copias
