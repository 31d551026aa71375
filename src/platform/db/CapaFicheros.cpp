#include "platform/db/CapaFicheros.h"

#include "platform/db/CapaSobreOtra.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace db {

namespace {

constexpr char kNombre[] = "brevantilo";
// The layer's own file controls: whether an I/O failed as a descriptor of a
// folder gone does (an int, 1 or 0); open the file again before the next
// transaction.
constexpr int kControlSinConexion = 0x4256;
constexpr int kControlReabrir = 0x4257;

sqlite3_vfs gCapa;

struct Fichero {
    capa::FicheroSobreOtro sobre;  // our methods, the file below
    sqlite3_vfs* debajo;     // the layer it was opened through
    const char* nombre;      // the engine's, kept for the file's life
    int flags;
    bool principal;          // a database file, not a journal
    int nivel;               // the lock held
    bool reabrir;            // an I/O failed: opened again at the next read lock
    bool sinConexion;        // it failed as a descriptor whose folder is gone does
};

Fichero* F(sqlite3_file* f) { return reinterpret_cast<Fichero*>(f); }
using capa::Real;

// What the system answers for a descriptor whose share went away.
bool SinConexion(int numero) {
    switch (numero) {
    case ENOTCONN: case ESTALE: case ENODEV: case ENXIO: case EHOSTDOWN: case EHOSTUNREACH: case ENETDOWN:
    case ENETUNREACH: case ENETRESET: case ECONNABORTED: case ECONNRESET: case ETIMEDOUT: case ENOLINK: case ECOMM:
        return true;
    default:
        return false;
    }
}

// The answer of a call on the file, noted: an I/O error (a read past the end
// is none) has the file opened again before its next transaction.
int Notar(sqlite3_file* f, int rc) {
    if ((rc & 0xFF) != SQLITE_IOERR || rc == SQLITE_IOERR_SHORT_READ) return rc;
    const int numero = errno;
    Fichero* p = F(f);
    if (!p->principal) return rc;
    p->reabrir = true;
    if (SinConexion(numero)) p->sinConexion = true;
    return rc;
}

void Liberar(sqlite3_file* real) {
    if (real->pMethods) real->pMethods->xClose(real);
    sqlite3_free(real);
}

// The file at its path opened in place of the one whose descriptor failed,
// with no lock held: never created anew, where the folder now shows none.
bool Reabrir(Fichero* p) {
    auto* nuevo = static_cast<sqlite3_file*>(sqlite3_malloc(p->debajo->szOsFile));
    if (!nuevo) return false;
    std::memset(nuevo, 0, static_cast<std::size_t>(p->debajo->szOsFile));
    int salida = 0;
    const int flags = p->flags & ~(SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_DELETEONCLOSE);
    if (p->debajo->xOpen(p->debajo, p->nombre, nuevo, flags, &salida) != SQLITE_OK || !nuevo->pMethods) {
        Liberar(nuevo);
        return false;
    }
    Liberar(p->sobre.real);
    p->sobre.real = nuevo;
    p->reabrir = false;
    p->sinConexion = false;
    return true;
}

int Cerrar(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    sqlite3_free(r);
    F(f)->sobre.real = nullptr;
    return rc;
}
int Leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Notar(f, capa::Leer(f, b, n, o)); }
int Escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return Notar(f, Real(f)->pMethods->xWrite(Real(f), b, n, o)); }
int Truncar(sqlite3_file* f, sqlite3_int64 t) { return Notar(f, Real(f)->pMethods->xTruncate(Real(f), t)); }
int Sincronizar(sqlite3_file* f, int fl) { return Notar(f, capa::Sincronizar(f, fl)); }
int Tamano(sqlite3_file* f, sqlite3_int64* t) { return Notar(f, capa::Tamano(f, t)); }
int Bloquear(sqlite3_file* f, int n) {
    Fichero* p = F(f);
    // A transaction begins: the only moment the file may change under the
    // engine, which then reads it anew.
    if (p->principal && p->reabrir && p->nivel == SQLITE_LOCK_NONE) Reabrir(p);
    const int rc = Notar(f, capa::Bloquear(f, n));
    if (rc == SQLITE_OK) p->nivel = n;
    return rc;
}
int Desbloquear(sqlite3_file* f, int n) {
    const int rc = Notar(f, capa::Desbloquear(f, n));
    // Whatever the system answered, the engine holds no more than that now.
    if (n < F(f)->nivel) F(f)->nivel = n;
    return rc;
}
int Reservado(sqlite3_file* f, int* r) { return Notar(f, capa::Reservado(f, r)); }
int Control(sqlite3_file* f, int op, void* a) {
    if (op == kControlSinConexion) {
        *static_cast<int*>(a) = F(f)->sinConexion ? 1 : 0;
        return SQLITE_OK;
    }
    if (op == kControlReabrir) {
        F(f)->reabrir = F(f)->principal;
        return SQLITE_OK;
    }
    return capa::Control(f, op, a);
}

const sqlite3_io_methods kMetodos = {
    3, Cerrar, Leer, Escribir, Truncar, Sincronizar, Tamano, Bloquear, Desbloquear, Reservado, Control,
    capa::Sector, capa::Caracteristicas, capa::ShmMap, capa::ShmLock, capa::ShmBarrier, capa::ShmUnmap,
    capa::SinMapa, capa::SinMapaFin};

// The layer below is the one in force when a file is opened (a test may put
// its own in place of the system's).
sqlite3_vfs* Debajo() {
    sqlite3_vfs* d = sqlite3_vfs_find(nullptr);
    return d == &gCapa ? sqlite3_vfs_find("unix") : d;
}

int Abrir(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* salida) {
    Fichero* p = F(f);
    std::memset(p, 0, sizeof *p);
    p->debajo = Debajo();
    sqlite3_file* real = static_cast<sqlite3_file*>(sqlite3_malloc(p->debajo->szOsFile));
    if (!real) return SQLITE_NOMEM;
    std::memset(real, 0, static_cast<std::size_t>(p->debajo->szOsFile));
    p->sobre.real = real;
    p->nombre = nombre;
    p->flags = flags;
    p->principal = (flags & SQLITE_OPEN_MAIN_DB) != 0 && nombre != nullptr;
    const int rc = p->debajo->xOpen(p->debajo, nombre, real, flags, salida);
    if (real->pMethods) {
        p->sobre.base.pMethods = &kMetodos;
    } else {
        sqlite3_free(real);
        p->sobre.real = nullptr;
    }
    return rc;
}
}  // namespace

const char* CapaFicheros() {
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        sqlite3_initialize();
        capa::Sobre<Debajo>(gCapa, kNombre, static_cast<int>(sizeof(Fichero)), Abrir);
        sqlite3_vfs_register(&gCapa, 0);
    });
    return kNombre;
}

QString CarpetaPerdida(sqlite3* db) {
    const char* fichero = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (!fichero || !*fichero) return QString();
    const QString carpeta = QFileInfo(QString::fromUtf8(fichero)).absolutePath();
    int sinConexion = 0;
    struct statfs sf {};
    struct stat st {};
    // A folder gone may still answer a file's attributes from what the system
    // keeps, never the file system's own. A file replaced at its path (by
    // hand: a restore waits for every program to close it) is no folder gone.
    const bool perdida = (sqlite3_file_control(db, "main", kControlSinConexion, &sinConexion) == SQLITE_OK && sinConexion) ||
                         ::statfs(QFile::encodeName(carpeta).constData(), &sf) != 0 || ::stat(fichero, &st) != 0;
    if (!perdida) return QString();
    sqlite3_file_control(db, "main", kControlReabrir, nullptr);
    return carpeta;
}

}  // namespace db
