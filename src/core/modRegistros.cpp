#include "core/modRegistros.h"

#include "core/Opciones.h"
#include "core/RegistroVentanas.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interfaz.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QHash>
#include <QWidget>

namespace {

const QString kNoExiste = QStringLiteral(" ¡¡ NO EXISTE !! ");
const QString kSeparador = QStringLiteral(" - ");

// A table-type record set on the table's key index, positioned on the record
// with that key when found.
struct Busqueda {
    db::Recordset rs;
    bool encontrado = false;
};

Busqueda Buscar(const QString& tabla, const db::Valor& clave) {
    Busqueda b;
    b.rs = gBaseDatos.OpenTable(tabla);
    b.rs.SetIndex(gBaseDatos.FirstIndex(tabla));
    b.rs.Seek(QStringLiteral("="), clave);
    b.encontrado = !b.rs.NoMatch();
    return b;
}

}  // namespace

bool ExisteRegistro(const QString& tabla, const db::Valor& clave) {
    bool existe = false;
    Proteger([&] { existe = Buscar(tabla, clave).encontrado; });
    return existe;
}

QString DescripcionCodigo(const QString& tabla, const db::Valor& clave, const QString& campo, bool conCodigo,
                          bool avisar) {
    QString texto;
    Proteger([&] {
        Busqueda b = Buscar(tabla, clave);
        const QString codigo = FormatearValor(clave);
        if (b.encontrado) {
            const QString valor = FormatearValor(b.rs.Field(campo));
            texto = conCodigo ? codigo + kSeparador + valor : valor;
        } else if (conCodigo) {
            texto = avisar ? codigo + kSeparador + kNoExiste : codigo;
        } else {
            texto = avisar ? kNoExiste : QString();
        }
    });
    return texto;
}

void ActualizarCampo(const QString& tabla, const db::Valor& clave, const QString& campo, const db::Valor& valor,
                     bool todos) {
    Proteger([&] {
        if (!todos) {
            Busqueda b = Buscar(tabla, clave);
            if (!b.encontrado) return;
            b.rs.Edit();
            b.rs.SetField(campo, valor);
            b.rs.Update();
            return;
        }
        // Every row whose first field holds the key, taken as a number.
        const QString primero = gBaseDatos.TableDefPtr(tabla)->campos.at(0).nombre;
        db::Recordset rs = gBaseDatos.OpenDynaset(tabla, QStringLiteral("[%1] = ?").arg(primero),
                                                  {db::Valor(clave.Doble())});
        for (; !rs.Eof(); rs.MoveNext()) {
            rs.Edit();
            rs.SetField(campo, valor);
            rs.Update();
        }
    });
}

void LlenarComboCampos(QComboBox* combo, const QString& tabla) {
    combo->clear();
    Proteger([&] {
        for (const db::DefinicionCampo& c : gBaseDatos.TableDefPtr(tabla)->campos) combo->addItem(c.nombre);
    });
    if (combo->count() > 0) combo->setCurrentIndex(0);
}

void LlenarComboTabla(QComboBox* combo, const QString& tabla, const QString& campo1, const QString& campo2,
                      const QString& primera) {
    combo->clear();
    combo->addItem(primera);
    Proteger([&] {
        db::Recordset rs = gBaseDatos.OpenTable(tabla);
        rs.SetIndex(gBaseDatos.FirstIndex(tabla));
        for (; !rs.Eof(); rs.MoveNext())
            combo->addItem(FormatearValor(rs.Field(campo1)) + kSeparador + FormatearValor(rs.Field(campo2)));
    });
    if (combo->count() > 0) combo->setCurrentIndex(0);
}

QString VentanaMaestro(const QString& tabla) {
    static const QHash<QString, QString> kMaestros = {
        {QStringLiteral("Articulos"), QStringLiteral("frmArticulos")},
        {QStringLiteral("Clientes"), QStringLiteral("frmClientes")},
        {QStringLiteral("Proveedores"), QStringLiteral("frmProveedores")},
        {QStringLiteral("Representantes"), QStringLiteral("frmRepresentantes")},
        {QStringLiteral("Familias"), QStringLiteral("frmFamilias")},
        {QStringLiteral("Ofertas"), QStringLiteral("frmOfertas")},
        {QStringLiteral("Formas de Pago"), QStringLiteral("frmFormasPago")},
        {QStringLiteral("Tipos de Impuestos"), QStringLiteral("frmTiposImpuestos")},
        {QStringLiteral("Zonas"), QStringLiteral("frmZonas")},
        {QStringLiteral("Obras"), QStringLiteral("frmObras")},
        {QStringLiteral("Empleados"), QStringLiteral("frmEmpleados")},
        {QStringLiteral("Tipos de Trabajos"), QStringLiteral("frmTiposTrabajos")},
        {QStringLiteral("Cajas"), QStringLiteral("frmCajas")},
    };
    return kMaestros.value(tabla);
}

void ComprobarCodigo(QWidget* caja, QWidget* descripcion, const QString& tabla, const QString& campo) {
    // The hourglass guard puts the normal pointer back before an error is reported.
    Proteger([&] {
        EstablecerTextoControl(descripcion, QString());
        const QString codigo = TextoControl(caja);
        if (codigo.isEmpty()) return;
        {
            Busqueda b = Buscar(tabla, db::Valor(codigo));
            if (b.encontrado) {
                EstablecerTextoControl(descripcion, FormatearValor(b.rs.Field(campo)));
                return;
            }
        }
        const ui::Respuesta r =
            Mensaje(QStringLiteral("El código %1 no existe.\n¿Desea darlo de alta?").arg(codigo), ui::Botones::SiNo,
                    ui::Icono::Pregunta, tabla);
        if (r == ui::Respuesta::Si) {
            // The window that owns the box refocuses it after the add; the
            // active window may be another one (the message box just closed).
            QWidget* dueno = FormularioDe(caja);
            if (dueno && dueno->metaObject()->indexOfProperty("CreandoAlta") >= 0)
                dueno->setProperty("CreandoAlta", IndiceControl(caja));
            const QString nombre = VentanaMaestro(tabla);
            QWidget* maestro = nullptr;
            {
                ui::PunteroEsperaGuard espera;
                maestro = nombre.isEmpty() ? nullptr : CrearVentana(nombre);
                if (maestro) {
                    maestro->setProperty("AltaRapida", codigo);
                    QCoreApplication::processEvents();
                    MostrarVentanaHija(maestro);
                }
            }
            if (!maestro) AvisoNoDisponible(QStringLiteral("Ficha de %1").arg(tabla));
        }
        if (TextoControl(descripcion).isEmpty()) EstablecerTextoControl(descripcion, kNoExiste);
    });
}
