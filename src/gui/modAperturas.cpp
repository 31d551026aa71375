#include "gui/modAperturas.h"

#include "gui/RegistroVentanas.h"
#include "core/TiposDocumento.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/ui/Interfaz.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <memory>

namespace {

// A modal window of the registry, or nullptr (after telling the user) when
// this version has none of that name.
std::unique_ptr<QDialog> CrearDialogo(const QString& nombre, const QString& que) {
    QWidget* w = CrearVentana(nombre, QApplication::activeWindow());
    auto* d = qobject_cast<QDialog*>(w);
    if (!d) {
        delete w;
        AvisoNoDisponible(que);
        return nullptr;
    }
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    return std::unique_ptr<QDialog>(d);
}

bool Elegido(const QDialog& d) { return d.property("Eleccion").toBool(); }
QString Salida(const QDialog& d, const char* nombre) { return d.property(nombre).toString(); }

// The prompts trap their errors and answer "" then.
template <class F>
QString PreguntaProtegida(F&& f) {
    QString respuesta;
    if (!Proteger([&] { respuesta = f(); })) respuesta.clear();
    QCoreApplication::processEvents();
    return respuesta;
}

}  // namespace

void AbrirFicha(const QString& nombre, const QString& codigo, const QString& tipoDocumento) {
    static const QSet<QString> kFichas = {
        QStringLiteral("frmArticulos"),   QStringLiteral("frmClientes"),     QStringLiteral("frmProveedores"),
        QStringLiteral("frmRepresentantes"), QStringLiteral("frmPartesTrabajo"), QStringLiteral("frmDocVentas"),
        QStringLiteral("frmFacVentas"),   QStringLiteral("frmDocCompras"),   QStringLiteral("frmFacCompras"),
        QStringLiteral("frmCajas"),       QStringLiteral("frmRecibosPagos"), QStringLiteral("frmIngresosGastos")};
    Proteger([&] {
        if (!kFichas.contains(nombre))
            throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("No hay ninguna ficha llamada «%1»").arg(nombre));
        QWidget* ficha = nullptr;
        {
            // Creating and showing the window is its whole load.
            ui::PunteroEsperaGuard espera;
            ficha = CrearVentana(nombre);
            if (ficha) {
                ficha->setProperty("CodigoBusqueda", codigo);
                if (!tipoDocumento.isEmpty()) ficha->setProperty("NombreDocumento", tipoDocumento);
                MostrarVentanaHija(ficha);
            }
        }
        if (!ficha) AvisoNoDisponible(tipoDocumento.isEmpty() ? nombre.mid(3) : tipoDocumento);
    });
}

QString FormularioDeDocumento(const QString& tipo) {
    if (const tipos::TipoDocumento* t = tipos::TipoDe(tipo)) return t->ventana;
    if (tipos::MovimientosDe(tipo)) return QStringLiteral("frmRecibosPagos");
    if (tipo == QLatin1String("Partes de Trabajo")) return QStringLiteral("frmPartesTrabajo");
    if (tipo == QLatin1String("Ingresos") || tipo == QLatin1String("Gastos")) return QStringLiteral("frmIngresosGastos");
    return QString();
}

void AbrirBuscar(QWidget* caja, QWidget* descripcion, const QString& tabla, const QString& campo1,
                 const QString& campo2, bool actualiza, const QString& campoBusqueda, bool seleccionMultiple) {
    std::unique_ptr<QDialog> buscar = CrearDialogo(QStringLiteral("frmBuscar"), QStringLiteral("Buscar"));
    if (!buscar) return;
    buscar->setProperty("tabla", tabla);
    buscar->setProperty("Campo1", campo1);
    buscar->setProperty("Campo2", campo2);
    buscar->setProperty("Actualiza", actualiza);
    buscar->setProperty("CampoBusqueda", campoBusqueda);
    buscar->setProperty("SeleccionMultiple", seleccionMultiple);
    QPointer<QWidget> codigo(caja), nombre(descripcion);
    buscar->exec();
    if (!Elegido(*buscar) || !codigo) return;
    EstablecerTextoControl(codigo, Salida(*buscar, "Resultado1"));
    if (nombre) EstablecerTextoControl(nombre, Salida(*buscar, "Resultado2"));
    QCoreApplication::processEvents();
    if (!codigo) return;
    codigo->setFocus(Qt::OtherFocusReason);
    // Tab moves on, so the box's leave check runs on the chosen code.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(codigo, &tab);
}

QString PedirContrasena(const QString& pregunta, const QString& titulo, const QString& defecto) {
    return PreguntaProtegida([&]() -> QString {
        std::unique_ptr<QDialog> d = CrearDialogo(QStringLiteral("frmPreguntaContraseña"), QStringLiteral("Contraseña"));
        if (!d) return QString();
        d->setProperty("pregunta", pregunta);
        d->setProperty("titulo", titulo);
        d->setProperty("defecto", defecto);
        d->exec();
        return Elegido(*d) ? Salida(*d, "Resultado1") : QString();
    });
}

QString PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& defecto1,
                         const QString& defecto2) {
    return PreguntaProtegida([&]() -> QString {
        std::unique_ptr<QDialog> d =
            CrearDialogo(QStringLiteral("frmPreguntaSerieNumero"), QStringLiteral("Serie y número"));
        if (!d) return QString();
        d->setProperty("pregunta", pregunta);
        d->setProperty("titulo", titulo);
        d->setProperty("defecto1", defecto1);
        d->setProperty("defecto2", defecto2);
        d->exec();
        return Elegido(*d) ? Salida(*d, "Resultado1") + Salida(*d, "Resultado2") : QString();
    });
}

void ElegirCarpeta(QWidget* caja) {
    std::unique_ptr<QDialog> d = CrearDialogo(QStringLiteral("frmCarpetas"), QStringLiteral("Elegir carpeta"));
    if (d) {
        d->setProperty("carpeta", TextoControl(caja));
        d->exec();
        if (Elegido(*d)) {
            EstablecerTextoControl(caja, Salida(*d, "Resultado"));
            QCoreApplication::processEvents();
            caja->setFocus(Qt::OtherFocusReason);
        }
    }
    QDir::setCurrent(gRutaPrograma);
}
