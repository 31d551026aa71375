#include "platform/db/MarcaDano.h"

#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/system/FicherosCompartidos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace db {

namespace {

const QString kSufijo = QStringLiteral(".dañado-");
const QString kMotivo = QStringLiteral("Motivo: ");
const QString kNacimiento = QStringLiteral("Creado: ");
// What a mark that cannot be read says.
const QString kMotivoIlegible = QStringLiteral("otro programa lo ha encontrado dañado");
// A mark is a few lines: more is not a mark of ours.
constexpr qint64 kLargoMaximo = 4096;

bool SoloCifras(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Whether the file whose details st gives counts as a mark of the file at ruta.
bool CuentaComoMarca(const struct stat& st, const QString& ruta) {
    return S_ISREG(st.st_mode) && (st.st_uid == ::geteuid() || sistema::PuedeEscribir(st.st_uid, ruta));
}

}  // namespace

IdentidadFichero IdentidadDe(const QString& ruta) {
    struct statx st {};
    if (ruta.isEmpty() || ::statx(AT_FDCWD, QFile::encodeName(ruta).constData(), 0, STATX_INO | STATX_BTIME, &st) != 0) return {};
    IdentidadFichero id;
    id.dispositivo = makedev(st.stx_dev_major, st.stx_dev_minor);
    id.inodo = st.stx_ino;
    id.conNacimiento = (st.stx_mask & STATX_BTIME) != 0;
    if (id.conNacimiento) {
        id.nacimientoSegundos = st.stx_btime.tv_sec;
        id.nacimientoNanosegundos = st.stx_btime.tv_nsec;
    }
    return id;
}

QString RutaMarcaDano(const QString& ruta, const IdentidadFichero& id) {
    return ruta + kSufijo + QString::number(static_cast<qulonglong>(id.inodo));
}

bool MarcarDanado(const QString& ruta, const IdentidadFichero& id, const QString& motivo) {
    if (!id.Valida()) return false;
    FicheroColocado marca(RutaMarcaDano(ruta, id));
    if (!marca.Abrir()) return false;
    sistema::DerechosComoEl(static_cast<int>(marca.handle()), ruta);
    QString texto = QStringLiteral("Fichero dañado: %1\nDispositivo: %2\nInodo: %3\n")
                        .arg(QFileInfo(ruta).fileName())
                        .arg(static_cast<qulonglong>(id.dispositivo))
                        .arg(static_cast<qulonglong>(id.inodo));
    if (id.conNacimiento) texto += kNacimiento + QStringLiteral("%1.%2\n").arg(id.nacimientoSegundos).arg(id.nacimientoNanosegundos, 9, 10, QLatin1Char('0'));
    texto += kMotivo + motivo + QLatin1Char('\n');
    // On the disk before it has its name: a mark that takes it is whole.
    if (!EscribirTodo(marca, texto.toUtf8()) || ::fsync(static_cast<int>(marca.handle())) != 0) {
        marca.Cancelar();
        return false;
    }
    return marca.Colocar();
}

namespace {

// A mark as read: whether it is one for the file of identity id at ruta, and what it says.
struct Marca {
    bool existe = false;   // something of the mark's name is there
    bool aplica = false;   // a mark that counts, of that very file
    QString motivo;
    ino_t propia = 0;      // the mark's own inode, when it was read
};

Marca LeerMarca(const QString& ruta, const IdentidadFichero& id) {
    Marca m;
    const QByteArray nombre = QFile::encodeName(RutaMarcaDano(ruta, id));
    struct stat st {};
    // The look of every commit: one lstat while there is no mark.
    if (::lstat(nombre.constData(), &st) != 0) return m;
    m.existe = true;
    if (!CuentaComoMarca(st, ruta)) return m;
    const int fd = ::open(nombre.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A mark of another desk's user this one may not read: it still counts.
        m.aplica = true;
        m.motivo = kMotivoIlegible;
        return m;
    }
    QByteArray texto(kLargoMaximo, '\0');
    struct stat abierto {};
    ssize_t leidos = -1;
    if (::fstat(fd, &abierto) == 0 && CuentaComoMarca(abierto, ruta)) leidos = ::read(fd, texto.data(), texto.size());
    ::close(fd);
    if (leidos < 0) return m;
    texto.truncate(static_cast<qsizetype>(leidos));
    m.propia = abierto.st_ino;
    m.aplica = true;
    m.motivo = kMotivoIlegible;
    for (const QString& linea : QString::fromUtf8(texto).split(QLatin1Char('\n'))) {
        if (linea.startsWith(kMotivo) && linea.size() > kMotivo.size()) m.motivo = linea.mid(kMotivo.size()).trimmed();
        if (linea.startsWith(kNacimiento) && id.conNacimiento) {
            // Another file born later under the same inode is not the one marked.
            const QStringList partes = linea.mid(kNacimiento.size()).trimmed().split(QLatin1Char('.'));
            IdentidadFichero marcado = id;
            marcado.nacimientoSegundos = partes.value(0).toLongLong();
            marcado.nacimientoNanosegundos = partes.value(1).toUInt();
            if (partes.size() != 2 || !(marcado == id)) m.aplica = false;
        }
    }
    return m;
}

}  // namespace

QString MotivoMarcado(const QString& ruta, const IdentidadFichero& id) {
    if (!id.Valida()) return {};
    const Marca m = LeerMarca(ruta, id);
    return m.aplica ? m.motivo : QString();
}

QString MarcaDeDano(const QString& ruta) {
    const IdentidadFichero id = IdentidadDe(ruta);
    if (!id.Valida()) return {};
    const QFileInfo fi(ruta);
    const QString prefijo = fi.fileName() + kSufijo;
    const QDir carpeta = fi.absoluteDir();
    const QString propio = QFileInfo(RutaMarcaDano(ruta, id)).fileName();
    for (const QString& nombre :
         carpeta.entryList({prefijo + QLatin1Char('*')}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // The mark of a file no longer at the name: that file is gone.
        if (nombre.startsWith(prefijo) && SoloCifras(nombre.mid(prefijo.size())) && nombre != propio)
            sistema::BorrarFicheroPropio(carpeta.filePath(nombre));
    }
    const Marca m = LeerMarca(ruta, id);
    // Of an earlier file that had the same inode: that very mark goes, not
    // one another desk may have put under its name since.
    if (m.existe && !m.aplica && m.propia != 0) sistema::BorrarFicheroPropio(RutaMarcaDano(ruta, id), m.propia);
    return m.aplica ? m.motivo : QString();
}

QString TextoRechazoPorDano(const QString& fichero, const QString& motivo) {
    return QStringLiteral("El fichero %1 de la empresa está dañado: %2. No se ha guardado nada en él: lo que se guardara ahora no "
                          "estaría en los datos que se rescaten de él ni en sus copias de seguridad. Cierre la empresa y vuelva a abrirla: "
                          "podrá guardar en un fichero nuevo los datos que se pueden leer o restaurar una copia de seguridad")
        .arg(QFileInfo(fichero).fileName(), motivo);
}

}  // namespace db
