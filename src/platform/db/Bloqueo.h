#pragma once
// Who else has a database file open. Beside every file opened for writing the
// layer keeps a lock file ("01.MDB" -> "01.LDB");
// each program holds a shared lock on it while the file is open, so a repair
// can tell that another program still uses the file, and a program that
// finds it taken for a repair says so at once instead of waiting.
//
// The locks are open-file-description locks (fcntl F_OFD_*) on the lock file,
// never on the database itself: closing a descriptor of the database would
// drop the engine's own locks on it.
//
// Every user who may write the company must be able to lock the file: it is
// made with the company file's rights (its group's too), whatever the umask,
// and never more. One left read-only by another user still serves for a
// shared lock and for telling whether anyone holds it; a lock for this
// program alone that cannot be taken on it is refused (3051). A lock file of
// a user who may not write the company is not his to keep others out with:
// it is replaced once no program holds it. One a program still holds is
// never replaced, whoever owns it: whatever his rights read as, he is there.
//
// A program that has a file open for the whole of its work (a company, from
// its opening until it closes it) holds a claim on it (Reclamo), whatever
// connections it has meanwhile: no other program may restore, repair or
// remove the file under it. Its own Exclusivo of that file raises this very
// lock in place for as long as it is held and lowers it back after, so its
// own claim never stands in its way and no other program comes in between.

#include <QString>
#include <cstdint>

namespace db {

// The lock file of a database path.
QString RutaBloqueo(const QString& rutaBaseDatos);

class Bloqueo {
public:
    Bloqueo() = default;
    ~Bloqueo();
    Bloqueo(Bloqueo&& o) noexcept;
    Bloqueo& operator=(Bloqueo&& o) noexcept;
    Bloqueo(const Bloqueo&) = delete;
    Bloqueo& operator=(const Bloqueo&) = delete;

    // Shared use of an open file: error 3045 when another program holds it
    // for itself. A folder where no lock file can be written gives no lock
    // (and nothing is refused).
    static Bloqueo Uso(const QString& rutaBaseDatos);
    // The file for this program alone (a repair): error 3045 when any other
    // program, or another database object of this one, has it open. This
    // program's own claim on the file is raised, not counted.
    static Bloqueo Exclusivo(const QString& rutaBaseDatos);
    // Shared use for as long as it is held, as Uso (3045 while another
    // program has the file for itself); taken once, whatever connections
    // come and go. A forked child never raises or drops its parent's.
    static Bloqueo Reclamo(const QString& rutaBaseDatos);
    // Only one program at a time brings a file's structure up to date; the
    // others wait here (up to esperaMs) until it is done: error 3260 then.
    static Bloqueo Actualizacion(const QString& rutaBaseDatos, int esperaMs);
    // A work on the file's data (a remittance, an export) holds its own lock
    // for its whole life, by the work's number; shared, so that a read-only
    // lock file serves.
    static Bloqueo Trabajo(const QString& rutaBaseDatos, std::int64_t trabajo);
    // The lock of a work whose program is gone, for this program alone while
    // it finishes or undoes the work; untaken while the work's program lives
    // or whenever that cannot be told.
    static Bloqueo TrabajoAbandonado(const QString& rutaBaseDatos, std::int64_t trabajo);

    bool Tomado() const { return fd_ >= 0; }
    void Soltar();

private:
    enum class Resultado { Tomado, Ocupado, SinFichero, NoComprobable, Fallo };
    static Resultado Tomar(Bloqueo& b, const QString& rutaBaseDatos, std::int64_t byte, bool exclusivo, int esperaMs);
    static Bloqueo TomarOLanzar(const QString& rutaBaseDatos, std::int64_t byte, bool exclusivo, int esperaMs, bool obligatorio);
    int fd_ = -1;
    int proceso_ = 0;     // the process that took it (a forked child only closes its copy)
    QString ruta_;        // the lock file
    QString exclusivo_;   // the database held for this program alone, if so
    QString reclamo_;     // the database claimed, if so
    bool rebajar_ = false;  // a raised claim: lowered back to shared, never let go
};

// Whether this program holds the file for itself (its own opens then take no
// shared lock, which would conflict with its own exclusive one).
bool ExclusivoDeEsteProceso(const QString& rutaAbsoluta);

}  // namespace db
