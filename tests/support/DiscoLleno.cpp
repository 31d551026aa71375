/*
 * Makes writes fail in tests, at two levels. For the database engine, a file layer registered as
 * SQLite's default counts down a budget of bytes shared by the whole process and answers
 * SQLITE_FULL once a write does not fit. For other files, a small tmpfs or a read-only bind mount
 * is used where the account may mount, and the program's own write limits or refusals where it may
 * not. EnDiscoPequeno has a further way, a child process with its own user and mount namespaces,
 * whose exit code tells the parent how the body went.
 */
#include "support/DiscoLleno.h"

#include "support/Comparar.h"
#include "support/Entorno.h"
#include "support/OtroUsuario.h"
#include "support/ProgramaRetenido.h"
#include "platform/db/CapaSobreOtra.h"
#include "platform/db/Espacio.h"
#include "platform/system/Escritura.h"

#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <optional>
#include <sys/stat.h>
#include <cstring>
#include <sqlite3.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace pruebas {

namespace {

constexpr char kNombre[] = "disco_lleno";

sqlite3_vfs* gBase = nullptr;      // the default layer this one wraps
// Static because SQLite keeps the pointer it is registered with, and connections may outlive the
// DiscoLleno object they were opened under.
sqlite3_vfs gVfs;
std::atomic<std::int64_t> gLibres{-1};  // -1: no limit
std::atomic<int> gRechazadas{0};

using db::capa::Real;

// Whether n more bytes fit; a write that does not fit writes nothing.
bool Cabe(sqlite3_int64 n) {
    std::int64_t libres = gLibres.load();
    // A failed exchange reloads libres, so the test is made again with the new figure; a negative
    // one, set by Liberar meanwhile, ends the loop and lets the write pass. With 100 bytes free, a
    // write of 60 leaves 40, a second of 60 is refused and takes nothing, and one of 40 still
    // fits. Overwriting spends bytes like growing does, and nothing gives them back.
    while (libres >= 0) {
        if (libres < n) { ++gRechazadas; return false; }
        if (gLibres.compare_exchange_weak(libres, libres - n)) return true;
    }
    return true;
}

int Cerrar(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    return rc;
}
int Escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (!Cabe(n)) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncar(sqlite3_file* f, sqlite3_int64 tam) {
    // A full disk refuses to change a file's size as well.
    if (gLibres.load() == 0) {
        ++gRechazadas;
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xTruncate(Real(f), tam);
}
// No memory-mapped access: every write must pass through Escribir.
const sqlite3_io_methods kMetodos = {
    3, Cerrar, db::capa::Leer, Escribir, Truncar, db::capa::Sincronizar, db::capa::Tamano, db::capa::Bloquear,
    db::capa::Desbloquear, db::capa::Reservado, db::capa::Control, db::capa::Sector, db::capa::Caracteristicas,
    db::capa::ShmMap, db::capa::ShmLock, db::capa::ShmBarrier, db::capa::ShmUnmap, db::capa::SinMapa, db::capa::SinMapaFin};

int Abrir(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* salida) {
    auto* p = reinterpret_cast<db::capa::FicheroSobreOtro*>(f);
    // SQLite hands over one block of memory for both files: this layer's own part first, the
    // wrapped layer's straight after. The size given in DiscoLleno's constructor must be the sum
    // of the two.
    p->real = reinterpret_cast<sqlite3_file*>(p + 1);
    std::memset(p->real, 0, static_cast<std::size_t>(gBase->szOsFile));
    p->base.pMethods = nullptr;
    int rc = gBase->xOpen(gBase, nombre, p->real, flags, salida);
    // SQLite closes a file whose methods are set even when its opening failed. They are therefore
    // set just when the wrapped layer set its own, so that Cerrar has something to close.
    if (p->real->pMethods) p->base.pMethods = &kMetodos;
    return rc;
}
sqlite3_vfs* Base() { return gBase; }

}  // namespace

bool EsMensajeDiscoLleno(const QString& texto) {
    return texto.startsWith(QStringLiteral("Se ha producido el error nº 3026.")) &&
           texto.contains(QStringLiteral("No hay espacio suficiente en el disco"));
}

bool GuardarDosVecesSinEspacio(DiscoLleno& disco, std::int64_t libres, Entorno& e, const std::function<void()>& guardar,
                               const std::function<void()>& sigue) {
    const auto intentar = [&](int intento) {
        // Llenar also sets the count of refusals back to 0, so the check below speaks of this
        // attempt alone.
        disco.Llenar(intento == 0 ? libres : 0);
        e.ui.Responder(ui::Respuesta::Aceptar);
        guardar();
        // Counts from the first message of the Entorno, so none may have been shown before the
        // call.
        QCOMPARE(e.ui.Mensajes().size(), intento + 1);
        const QString texto = e.Textos().at(intento);
        QVERIFY2(EsMensajeDiscoLleno(texto), qPrintable(texto));
        QVERIFY(disco.Rechazadas() > 0);
        QVERIFY(!db::HayTransaccionAbierta());
        sigue();
    };
    // A failed check returns from the lambda only, so the loop has to ask whether the test failed.
    // The disk is still full on return; the caller frees it.
    for (int intento = 0; intento < 2 && !QTest::currentTestFailed(); ++intento) intentar(intento);
    return !QTest::currentTestFailed();
}

QString LeerDeFichero(const QString& fichero, const char* sql) {
    try {
        return FilasSqlite(fichero, QString::fromUtf8(sql)).join(QLatin1Char(','));
    } catch (const std::exception&) {
        return QString();
    }
}

DiscoLleno::DiscoLleno() {
    // Done once per process. The default layer has to be found before this one takes its place, or
    // it would wrap itself.
    if (!gBase) {
        sqlite3_initialize();
        gBase = sqlite3_vfs_find(nullptr);
        db::capa::Sobre<Base>(gVfs, kNombre, static_cast<int>(sizeof(db::capa::FicheroSobreOtro)) + gBase->szOsFile, Abrir);
    }
    // The budget is global, so a new object starts with no limit whatever was set before.
    Liberar();
    sqlite3_vfs_register(&gVfs, 1);
}

DiscoLleno::~DiscoLleno() {
    // Connections still open on this layer can go on writing afterwards, now without a limit.
    // Since all objects share one layer, destroying one takes it away from any other alive.
    Liberar();
    sqlite3_vfs_unregister(&gVfs);
    sqlite3_vfs_register(gBase, 1);
}

void DiscoLleno::Llenar(std::int64_t bytesLibres) {
    gRechazadas = 0;
    // Negative room becomes 0, because below 0 means no limit.
    gLibres = bytesLibres < 0 ? 0 : bytesLibres;
}

void DiscoLleno::Liberar() { gLibres = -1; }
bool DiscoLleno::Lleno() const { return gLibres.load() >= 0; }
int DiscoLleno::Rechazadas() const { return gRechazadas.load(); }

DiscoPequeno::DiscoPequeno(const QString& carpeta, int kilobytes) : carpeta_(carpeta) {
    QDir().mkpath(carpeta);
    const QByteArray opciones = "size=" + QByteArray::number(kilobytes) + "k";
    real_ = ::mount("tmpfs", carpeta.toLocal8Bit().constData(), "tmpfs", 0, opciones.constData()) == 0;
    // Without the right to mount, the program's own writes meet the limit.
    if (!real_) sistema::LimitarCarpeta(carpeta, qint64(kilobytes) * 1024);
}

DiscoPequeno::~DiscoPequeno() {
    // Detached, so the mount leaves the folder at once even if a file in it is still open.
    if (real_) ::umount2(carpeta_.toLocal8Bit().constData(), MNT_DETACH);
    else sistema::QuitarLimiteCarpeta(carpeta_);
    // Removes the folder only if it is empty; files written under the plain limit stay, and the
    // folder with them.
    QDir().rmdir(carpeta_);
}

namespace {

// The child's exit code for "no disk could be mounted"; it must differ from the 0 and 1 a finished
// body gives and from kSinOtroUsuario.
constexpr int kSinDiscoPropio = 121;

bool EscribirEn(const char* ruta, const QByteArray& texto) {
    const int fd = ::open(ruta, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // One single write, since the kernel takes a user or group map in one go; a partial write
    // counts as failure.
    const bool bien = ::write(fd, texto.constData(), size_t(texto.size())) == texto.size();
    ::close(fd);
    return bien;
}

// In a child: its own user namespace (this account mapped onto itself) and
// mount namespace, the memory file system mounted at carpeta.
bool MontarEnEspacioPropio(const QByteArray& carpeta, const QByteArray& opciones) {
    // Read before unshare: in the new namespace the account has no mapping yet and would show as
    // another number. Account 1000 gives the map "1000 1000 1".
    const QByteArray uid = QByteArray::number(::geteuid()), gid = QByteArray::number(::getegid());
    // A change of account leaves the process's own /proc files to root.
    ::prctl(PR_SET_DUMPABLE, 1);
    // The order matters: without privileges the group map is accepted only after setgroups is
    // denied, and the mounts are made private before the tmpfs is mounted so that it does not
    // reach the parent's namespace. The first step that fails ends the chain.
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && EscribirEn("/proc/self/setgroups", "deny") &&
           EscribirEn("/proc/self/uid_map", uid + ' ' + uid + " 1") && EscribirEn("/proc/self/gid_map", gid + ' ' + gid + " 1") &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", carpeta.constData(), "tmpfs", 0, opciones.constData()) == 0;
}

}  // namespace

QString EnDiscoPequeno(const QString& carpeta, int kilobytes, const std::function<void()>& cuerpo, bool otroUsuario) {
    QDir().mkpath(carpeta);
    const QByteArray ruta = QFile::encodeName(QFileInfo(carpeta).absoluteFilePath());
    const QByteArray opciones = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    // In this process the body's failed checks reach the test directly, so the empty result says
    // that it ran, not that it passed.
    if (!otroUsuario && ::mount("tmpfs", ruta.constData(), "tmpfs", 0, opciones.constData()) == 0) {
        cuerpo();
        ::umount2(ruta.constData(), MNT_DETACH);
        return QString();
    }
    if (otroUsuario) {
        if (const QString m = MotivoSinOtroUsuario(); !m.isEmpty()) return m;
    }
    ProgramaRetenido::Trabajo trabajo = [&](const std::function<void()>&) {
        if (!MontarEnEspacioPropio(ruta, opciones)) return kSinDiscoPropio;
        cuerpo();
        // Failed checks in the child do not reach the parent's test, so they travel as exit code
        // 1.
        return QTest::currentTestFailed() ? 1 : 0;
    };
    // Declared before the child object, so the shared folder is given up after the child is gone.
    std::optional<CarpetaCompartida> compartida;
    if (otroUsuario) {
        compartida.emplace(true);
        ::chmod(ruta.constData(), 0777);
        trabajo = ComoOtroUsuario(trabajo);
    }
    ProgramaRetenido hijo(trabajo, 60000);
    const int fin = hijo.Fin();
    if (fin == kSinDiscoPropio) return QStringLiteral("aquí no se puede montar un disco pequeño (tmpfs), ni en un espacio de usuario propio");
    if (fin == kSinOtroUsuario) return QStringLiteral("no se ha podido actuar como otro usuario en la carpeta de trabajo");
    // Any other code fails the test but still returns empty, so the caller does not take a failure
    // for a reason to skip.
    if (fin != 0) QTest::qFail(qPrintable(QStringLiteral("las comprobaciones con el disco pequeño fallaron (estado %1)").arg(fin)), __FILE__, __LINE__);
    return QString();
}

SoloLectura::SoloLectura(const QString& ruta) : ruta_(QFile::encodeName(QFileInfo(ruta).absoluteFilePath())) {
    // A bind mount is writable whatever it binds; only its remount makes it read-only.
    enlazado_ = ::mount(ruta_.constData(), ruta_.constData(), nullptr, MS_BIND, nullptr) == 0;
    // The bind can succeed and the remount fail. Then enlazado_ is true and soloLectura_ false,
    // and the program's own refusal is set on top of a writable bind.
    soloLectura_ = enlazado_ &&
                   ::mount(ruta_.constData(), ruta_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    // Without the right to mount, the program's own writes are refused there.
    if (!soloLectura_) sistema::NegarEscritura(QFile::decodeName(ruta_));
}

SoloLectura::~SoloLectura() {
    // The two are undone separately because both can hold at once: the bind whenever it was made,
    // the refusal whenever the read-only mount was not.
    if (enlazado_) ::umount2(ruta_.constData(), MNT_DETACH);
    if (!soloLectura_) sistema::PermitirEscritura(QFile::decodeName(ruta_));
}

}  // namespace pruebas
