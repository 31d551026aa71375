#include "company/modCrearEmpresa.h"

#include "company/modEmpresas.h"
#include "core/modImportarEmpresa.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/system/PuntosDeControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kModelo = QStringLiteral("MODELO.MDB");
constexpr long kErrorFicheroNoEncontrado = 53;
constexpr long kErrorRenombrar = 75;

[[noreturn]] void LanzarCarpetaSinEscritura(const QString& nombre) {
    throw ErrorSistema(db::error::ErrorDisco, QStringLiteral("No se puede escribir el fichero %1 en la carpeta de trabajo %2")
                                                  .arg(nombre, QDir::toNativeSeparators(QDir::currentPath())));
}

// Another user of the folder changed the file being built under its name
// (put a link or a file of his in its place): nothing of it is used.
[[noreturn]] void LanzarCambiado(const QString& provisional, const QString& nombre) {
    throw ErrorSistema(errores::AccesoDenegado,
                       QStringLiteral("Otro programa ha puesto otro fichero con el nombre %1 mientras se creaba la empresa %2 en la "
                                      "carpeta de trabajo; no se ha creado la empresa ni se ha escrito en ese fichero")
                           .arg(provisional, nombre));
}

// The file being built, made new under its name in the shared folder and
// written, given its rights and checked through its descriptor; removed
// unless completed, only while the name still leads to it.
class FicheroProvisional {
public:
    FicheroProvisional(const QString& provisional, const QString& nombre) {
        try {
            fichero_ = std::make_unique<FicheroNuevo>(provisional);
        } catch (const ErrorSistema&) {
            // Whatever stood there was removed just before: what stands now
            // was put there since (a folder is left by no creation).
            struct stat st {};
            if (::lstat(QFile::encodeName(provisional).constData(), &st) == 0 && !S_ISDIR(st.st_mode)) LanzarCambiado(provisional, nombre);
            LanzarCarpetaSinEscritura(nombre);
        }
    }
    ~FicheroProvisional() {
        if (!hecho_) sistema::QuitarFicheroAbierto(Nombre(), fichero_->Descriptor());
    }
    const QString& Nombre() const { return fichero_->Ruta(); }
    const FicheroNuevo& Fichero() const { return *fichero_; }
    void Hecho() { hecho_ = true; }
    FicheroProvisional(const FicheroProvisional&) = delete;
    FicheroProvisional& operator=(const FicheroProvisional&) = delete;

private:
    std::unique_ptr<FicheroNuevo> fichero_;
    bool hecho_ = false;
};

// One code claimed for one creation while its file is built: an
// open-file-description lock on a file of its own beside the new file, so a
// second creation of the code (in this program or another) is refused at
// once instead of removing the file the first is building. A killed holder's
// lock goes with it, and what it left is then a leftover like any other.
class ReservaCreacion {
public:
    explicit ReservaCreacion(const QString& nombre) : ruta_(QFile::encodeName(nombre + QStringLiteral(".nueva.lck"))) {
        while (true) {
            // Whoever finds it left by a killed creation must be able to take
            // it, another user of the folder too.
            bool soloLectura = false;
            const int fd = sistema::AbrirFicheroDeBloqueo(QFile::decodeName(ruta_), nombre, soloLectura);
            if (fd < 0 && errno == ENOSPC) db::Lanzar(db::error::SinEspacio);
            if (fd < 0 || soloLectura) {
                if (fd >= 0) ::close(fd);
                LanzarCarpetaSinEscritura(nombre);
            }
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
                const int err = errno;
                ::close(fd);
                if (err == EAGAIN || err == EACCES)
                    throw ErrorSistema(kErrorEmpresaEnCreacion,
                                       QStringLiteral("Ya se está creando una empresa con este código"));
                LanzarCarpetaSinEscritura(nombre);
            }
            if (sistema::LlevaAlFichero(QFile::decodeName(ruta_), fd)) {
                fd_ = fd;
                return;
            }
            ::close(fd);  // removed by a holder that was leaving: take a new one
        }
    }
    ~ReservaCreacion() {
        // Removed while still held, so no one takes a claim on a file that goes.
        sistema::QuitarFicheroAbierto(QFile::decodeName(ruta_), fd_);
        ::close(fd_);
    }
    ReservaCreacion(const ReservaCreacion&) = delete;
    ReservaCreacion& operator=(const ReservaCreacion&) = delete;

private:
    QByteArray ruta_;
    int fd_ = -1;
};

[[noreturn]] void LanzarExiste() { throw ErrorSistema(kErrorEmpresaExiste, QStringLiteral("Este código ya existe")); }

bool CodigoConFichero(int codigo, const QString& nombre) {
    return !FicheroDeEmpresa(codigo).isEmpty() || QFileInfo::exists(nombre);
}

// The claim of the code, refused as taken when the creation that holds it
// has just given its file the name.
ReservaCreacion ReservarCodigo(int codigo, const QString& nombre) {
    try {
        return ReservaCreacion(nombre);
    } catch (const ErrorSistema& e) {
        if (e.Numero() == kErrorEmpresaEnCreacion && CodigoConFichero(codigo, nombre)) LanzarExiste();
        throw;
    }
}

// The copy of the model, refused when the model is no company model.
db::BaseDatos AbrirCopiaModelo(const QString& fichero) {
    try {
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
        if (bd.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {db::Valor(QStringLiteral("Datos Empresa"))})
                .Entero() > 0)
            return bd;
    } catch (const ErrorSistema&) {
    }
    throw ErrorSistema(db::error::FormatoNoReconocido, QStringLiteral("El fichero %1 no es un modelo de empresa").arg(kModelo));
}

// The new file reads back whole: every page in its place and every record
// well formed, and the tables it keeps as the model brought them (which the
// copy did not write) with each index against its rows too. The copied
// tables' indexes were written by the engine with their rows.
bool FicheroLegible(db::BaseDatos& bd) {
    if (bd.Scalar("PRAGMA quick_check").Texto() != QLatin1String("ok")) return false;
    QStringList escritas = TablasNuevaEmpresa();
    escritas << QStringLiteral("Articulos Compuestos") << QStringLiteral("Campos Impresion Documentos");
    QStringList delModelo;
    {
        db::Recordset rs = bd.OpenSnapshot("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'");
        for (; !rs.Eof(); rs.MoveNext())
            if (const QString t = rs.Field(0).Texto(); !escritas.contains(t, Qt::CaseInsensitive)) delModelo << t;
    }
    for (const QString& t : delModelo)
        if (bd.Scalar(db::SentenciaSql("PRAGMA integrity_check(%1)", {db::Identificador::De(t)})).Texto() != QLatin1String("ok"))
            return false;
    return true;
}

// The finished file on the disk before it takes its name.
void VolcarFichero(const FicheroNuevo& fichero, const QString& nombre) {
    if (fichero.AlDisco()) return;
    if (errno == ENOSPC || errno == EDQUOT) db::Lanzar(db::error::SinEspacio);
    LanzarCarpetaSinEscritura(nombre);
}

// The open company's master tables into the new file.
void CopiarMaestros(db::BaseDatos& destino, const QString& origen, const std::function<void(const QString&)>& entreTablas) {
    db::BaseDatos bdOrigen = db::BaseDatos::Abrir(origen, true);
    const QString esquema = QStringLiteral("empresa_origen");
    destino.Attach(origen, esquema);
    for (const QString& tabla : TablasNuevaEmpresa()) {
        {
            db::TransaccionLocal t(destino);
            CopiarTablaEmpresa(bdOrigen, destino, tabla, esquema);
            t.Confirmar();
        }
        if (entreTablas) entreTablas(tabla);
    }
    destino.Detach(esquema);
    bdOrigen.Close();
}

}  // namespace

void CopiarModelo(int fd, const QString& destino, const QString& nombre) {
    const int modelo = sistema::AbrirFicheroPlano(kModelo);
    if (modelo < 0) {
        if (errno == ELOOP || errno == EINVAL)
            throw ErrorSistema(errores::AccesoDenegado,
                               QStringLiteral("El fichero de modelo %1 no es un fichero normal (es un enlace u otra cosa); no se ha "
                                              "creado la empresa")
                                   .arg(kModelo));
        throw ErrorSistema(kErrorFicheroNoEncontrado, QStringLiteral("No se encuentra el fichero de modelo %1").arg(kModelo));
    }
    const auto cerrar = qScopeGuard([modelo] { ::close(modelo); });
    try {
        sistema::CopiarAlFichero(modelo, fd, destino);
    } catch (const ErrorSistema& e) {
        // A full disk is said as such: the folder itself may be fine.
        if (e.Numero() == errores::DiscoLleno) db::Lanzar(db::error::SinEspacio);
        LanzarCarpetaSinEscritura(nombre);
    }
}

int CodigoNuevaEmpresa(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
    if (digitos.isEmpty() || digitos.size() > 2) return 0;
    return digitos.toInt();
}

const QStringList& TablasNuevaEmpresa() {
    static const QStringList t{QStringLiteral("Articulos"),         QStringLiteral("Clientes"),
                               QStringLiteral("Proveedores"),       QStringLiteral("Representantes"),
                               QStringLiteral("Familias"),          QStringLiteral("Ofertas"),
                               QStringLiteral("Formas de Pago"),    QStringLiteral("Tipos de Impuestos"),
                               QStringLiteral("Zonas"),             QStringLiteral("Tabla Descuentos"),
                               QStringLiteral("Obras"),             QStringLiteral("Empleados"),
                               QStringLiteral("Tipos de Trabajos"), QStringLiteral("Cajas"),
                               QStringLiteral("Formatos Impresion Documentos")};
    return t;
}

void CrearFicheroEmpresa(int codigo, const QString& origen, const std::function<void(db::Recordset&)>& asignar,
                         const std::function<void(const QString&)>& entreTablas) {
    if (codigo < 1 || codigo > 99)
        throw ErrorSistema(db::error::ArgumentoNoValido, QStringLiteral("El código de empresa debe ser un número del 1 al 99"));
    const QString nombre = NombreFicheroEmpresa(codigo);
    if (CodigoConFichero(codigo, nombre)) LanzarExiste();
    if (!QFileInfo(kModelo).isFile())
        throw ErrorSistema(kErrorFicheroNoEncontrado, QStringLiteral("No se encuentra el fichero de modelo %1").arg(kModelo));
    const ReservaCreacion reserva = ReservarCodigo(codigo, nombre);
    // One that finished while this one was starting.
    if (CodigoConFichero(codigo, nombre)) LanzarExiste();

    // A left-over of a creation that was cut short is replaced, with its
    // journals and lock: a journal left beside it would be rolled into the
    // fresh copy when it is opened. Only under the claim: no creation is
    // building it now. Whatever stands under these names goes itself (a
    // link another user put there included, never what it leads to), and the
    // file is then made new: one put there meanwhile is refused, not written.
    const QString provisionalNombre = nombre + QStringLiteral(".nueva");
    for (const QString& resto : {provisionalNombre, provisionalNombre + QStringLiteral("-journal"), provisionalNombre + QStringLiteral("-wal"),
                                 provisionalNombre + QStringLiteral("-shm"), db::RutaBloqueo(provisionalNombre)})
        sistema::QuitarNombre(resto);
    PuntoDeControl(QStringLiteral("restos de la creación quitados"));
    FicheroProvisional provisional(provisionalNombre, nombre);
    CopiarModelo(provisional.Fichero().Descriptor(), provisional.Nombre(), nombre);
    // Writable by its owner whatever the model's rights, and open to those a
    // new file of the program is open to; never executable.
    if (!sistema::DerechosDeOriginal(provisional.Fichero().Descriptor(), sistema::DerechosDeFicheroNuevo() | S_IRUSR | S_IWUSR,
                                     static_cast<gid_t>(-1)))
        LanzarCarpetaSinEscritura(nombre);
    PuntoDeControl(QStringLiteral("modelo copiado"));
    // The engine opens it by its name: only while the name leads to it.
    if (!provisional.Fichero().EnSuSitio()) LanzarCambiado(provisional.Nombre(), nombre);

    {
        db::BaseDatos destino = AbrirCopiaModelo(provisional.Nombre());
        if (!provisional.Fichero().EnSuSitio()) LanzarCambiado(provisional.Nombre(), nombre);
        // The file takes its name only once it is whole and on the disk
        // (below): the commits on the way need not wait for the disk each.
        destino.Execute("PRAGMA synchronous = OFF");
        {
            db::TransaccionLocal t(destino);
            db::Recordset rs = destino.OpenTable(QStringLiteral("Datos Empresa"));
            rs.AddNew();
            asignar(rs);
            rs.Update();
            rs.Close();
            t.Confirmar();
        }
        // With no company open the new one keeps the model's rows alone.
        if (!origen.isEmpty()) CopiarMaestros(destino, origen, entreTablas);
        // Announced only once it reads back whole.
        if (!FicheroLegible(destino))
            throw ErrorSistema(db::error::FormatoNoReconocido,
                               QStringLiteral("El fichero nuevo %1 ha quedado dañado; no se ha creado la empresa").arg(nombre));
        destino.Close();
    }
    VolcarFichero(provisional.Fichero(), nombre);
    PuntoDeControl(QStringLiteral("empresa nueva escrita"));
    if (!provisional.Fichero().EnSuSitio()) LanzarCambiado(provisional.Nombre(), nombre);
    // Never over a file that appeared meanwhile.
    const int fallo = sistema::RenombrarSinReemplazar(provisional.Nombre(), nombre);
    if (fallo == EEXIST) LanzarExiste();
    if (fallo != 0)
        throw ErrorSistema(kErrorRenombrar, QStringLiteral("No se ha podido dar el nombre %1 al fichero nuevo").arg(nombre));
    // The rename took whatever had the provisional name at that moment: what
    // another user put there just after the check is his, and does not stay
    // as the company.
    if (!sistema::LlevaAlFichero(nombre, provisional.Fichero().Descriptor())) {
        sistema::QuitarNombre(nombre);
        LanzarCambiado(provisional.Nombre(), nombre);
    }
    provisional.Hecho();
}
