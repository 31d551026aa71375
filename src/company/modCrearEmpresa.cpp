#include "company/modCrearEmpresa.h"

#include "company/modEmpresas.h"
#include "core/modImportarEmpresa.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "platform/system/Escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kModelo = QStringLiteral("MODELO.MDB");
constexpr long kErrorFicheroNoEncontrado = 53;
constexpr long kErrorRenombrar = 75;

// The file being built; removed unless it was completed.
class FicheroProvisional {
public:
    explicit FicheroProvisional(const QString& nombre) : nombre_(nombre) {}
    ~FicheroProvisional() {
        if (!hecho_) QFile::remove(nombre_);
    }
    const QString& Nombre() const { return nombre_; }
    void Hecho() { hecho_ = true; }
    FicheroProvisional(const FicheroProvisional&) = delete;
    FicheroProvisional& operator=(const FicheroProvisional&) = delete;

private:
    QString nombre_;
    bool hecho_ = false;
};

// The copy of the model, refused when the model is no company model.
db::BaseDatos AbrirCopiaModelo(const QString& fichero) {
    try {
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
        if (bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                      {db::Valor(QStringLiteral("Datos Empresa"))})
                .Entero() > 0)
            return bd;
    } catch (const ErrorSistema&) {
    }
    throw ErrorSistema(db::error::FormatoNoReconocido, QStringLiteral("El fichero %1 no es un modelo de empresa").arg(kModelo));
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

void CopiarModelo(const QString& destino, const QString& nombre) {
    try {
        CopiarFichero(kModelo, destino, false);
    } catch (const ErrorSistema& e) {
        // A full disk is said as such: the folder itself may be fine.
        if (e.Numero() == errores::DiscoLleno) db::Lanzar(db::error::SinEspacio);
        throw ErrorSistema(db::error::ErrorDisco, QStringLiteral("No se puede escribir el fichero %1 en la carpeta de trabajo %2")
                                                      .arg(nombre, QDir::toNativeSeparators(QDir::currentPath())));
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
    if (!FicheroDeEmpresa(codigo).isEmpty() || QFileInfo::exists(nombre))
        throw ErrorSistema(kErrorEmpresaExiste, QStringLiteral("Este código ya existe"));
    if (!QFileInfo(kModelo).isFile())
        throw ErrorSistema(kErrorFicheroNoEncontrado, QStringLiteral("No se encuentra el fichero de modelo %1").arg(kModelo));

    // A left-over of a creation that was cut short is replaced, with its
    // journals and lock: a journal left beside it would be rolled into the
    // fresh copy when it is opened.
    FicheroProvisional provisional(nombre + QStringLiteral(".nueva"));
    for (const QString& resto : {provisional.Nombre(), provisional.Nombre() + QStringLiteral("-journal"),
                                 provisional.Nombre() + QStringLiteral("-wal"), provisional.Nombre() + QStringLiteral("-shm"),
                                 db::RutaBloqueo(provisional.Nombre())})
        QFile::remove(resto);
    CopiarModelo(provisional.Nombre(), nombre);
    QFile::setPermissions(provisional.Nombre(), QFile::permissions(provisional.Nombre()) | QFile::WriteOwner);

    {
        db::BaseDatos destino = AbrirCopiaModelo(provisional.Nombre());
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
        if (destino.Scalar(QStringLiteral("PRAGMA integrity_check")).Texto() != QLatin1String("ok"))
            throw ErrorSistema(db::error::FormatoNoReconocido,
                               QStringLiteral("El fichero nuevo %1 ha quedado dañado; no se ha creado la empresa").arg(nombre));
        destino.Close();
    }
    // Never over a file that appeared meanwhile: the rename refuses an existing name.
    if (!QFile::rename(provisional.Nombre(), nombre)) {
        if (QFileInfo::exists(nombre)) throw ErrorSistema(kErrorEmpresaExiste, QStringLiteral("Este código ya existe"));
        throw ErrorSistema(kErrorRenombrar, QStringLiteral("No se ha podido dar el nombre %1 al fichero nuevo").arg(nombre));
    }
    provisional.Hecho();
}
