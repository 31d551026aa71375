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

#include <QString>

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
    // program, or another database object of this one, has it open.
    static Bloqueo Exclusivo(const QString& rutaBaseDatos);
    // Only one program at a time brings a file's structure up to date; the
    // others wait here (up to esperaMs) until it is done: error 3260 then.
    static Bloqueo Actualizacion(const QString& rutaBaseDatos, int esperaMs);

    bool Tomado() const { return fd_ >= 0; }
    void Soltar();

private:
    static Bloqueo Tomar(const QString& rutaBaseDatos, int byte, bool exclusivo, int esperaMs, bool obligatorio);
    int fd_ = -1;
    QString ruta_;        // the lock file
    QString exclusivo_;   // the database held for this program alone, if so
    int byte_ = 0;
};

// Whether this program holds the file for itself (its own opens then take no
// shared lock, which would conflict with its own exclusive one).
bool ExclusivoDeEsteProceso(const QString& rutaAbsoluta);

}  // namespace db
