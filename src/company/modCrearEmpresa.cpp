#include "company/modCrearEmpresa.h"

#include "company/modEmpresas.h"
#include "core/modImportarEmpresa.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"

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

}  // namespace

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
        throw ErrorSistema(kErrorFicheroNoEncontrado, QStringLiteral("No se ha encontrado el archivo %1").arg(kModelo));

    // A left-over of a creation that was cut short is replaced.
    FicheroProvisional provisional(nombre + QStringLiteral(".nueva"));
    QFile::remove(provisional.Nombre());
    if (!QFile::copy(kModelo, provisional.Nombre()))
        throw ErrorSistema(db::error::ErrorDisco, QStringLiteral("No se ha podido copiar %1 en %2").arg(kModelo, provisional.Nombre()));
    QFile::setPermissions(provisional.Nombre(), QFile::permissions(provisional.Nombre()) | QFile::WriteOwner);

    {
        db::BaseDatos destino = db::BaseDatos::Abrir(provisional.Nombre());
        {
            db::TransaccionLocal t(destino);
            db::Recordset rs = destino.OpenTable(QStringLiteral("Datos Empresa"));
            rs.AddNew();
            asignar(rs);
            rs.Update();
            rs.Close();
            t.Confirmar();
        }
        db::BaseDatos bdOrigen = db::BaseDatos::Abrir(origen, true);
        // The new file's tables are empty: attached, the source is copied
        // table by table in one statement each.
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
        destino.Close();
    }
    // Never over a file that appeared meanwhile: the rename refuses an existing name.
    if (!QFile::rename(provisional.Nombre(), nombre)) {
        if (QFileInfo::exists(nombre)) throw ErrorSistema(kErrorEmpresaExiste, QStringLiteral("Este código ya existe"));
        throw ErrorSistema(kErrorRenombrar, QStringLiteral("No se ha podido dar el nombre %1 al fichero nuevo").arg(nombre));
    }
    provisional.Hecho();
}
