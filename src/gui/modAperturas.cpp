/*
 * Opens windows by their registry name, hands them their input as properties and brings back what
 * the user chose. Modal ones follow one order: create, set the properties, Ejecutar, then read
 * Resultado only if Elegido is true. A name that yields no window ends in a notice to the user,
 * and the caller gets an empty or false answer where there is one to give.
 */
#include "gui/modAperturas.h"

#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "core/TiposDocumento.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/ui/Interfaz.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <memory>

namespace {

// A modal window of the registry over the active window; false (after
// telling the user) when this version has none of that name.
bool Disponible(const AperturaModal& d, const QString& que) {
    if (!d) AvisoNoDisponible(que);
    return static_cast<bool>(d);
}

// A prompt of the registry over the active window: its properties set from
// entradas, the answer its results joined; "" when cancelled, when it fails
// (reported) or when this version has none.
QString Preguntar(const QString& nombre, const QString& que, std::initializer_list<std::pair<const char*, QString>> entradas,
                  std::initializer_list<const char*> resultados) {
    QString respuesta;
    // The whole exchange runs inside Proteger, so an error while the prompt is created, filled or
    // run comes back as false here instead of reaching the caller.
    const bool hecho = Proteger([&] {
        AperturaModal d(nombre, QApplication::activeWindow());
        if (!Disponible(d, que)) return;
        for (const auto& [propiedad, valor] : entradas) d->setProperty(propiedad, valor);
        d.Ejecutar();
        if (!d.Elegido()) return;
        // Results are joined in the order given with nothing between them: "A" and "15" come back
        // as "A15".
        for (const char* r : resultados) respuesta += d.Resultado(r);
    });
    // A failure between two results would otherwise leave half an answer.
    if (!hecho) respuesta.clear();
    QCoreApplication::processEvents();
    return respuesta;
}

}  // namespace

void AbrirAnotaciones(const QString& fichero, const QString& codigo, QWidget* padre) {
    AperturaModal notas(QStringLiteral("frmAnotaciones"), padre);
    if (!notas) {
        AvisoNoDisponible(QStringLiteral("Anotaciones"));
        return;
    }
    notas->setProperty("fichero", fichero);
    notas->setProperty("codigo", codigo);
    notas.Ejecutar();
}

// Returns at once when modal is false; otherwise it blocks in a local event loop until the window
// has been destroyed.
void AbrirEnvioSMS(const QString& destinatario, bool modal) {
    QPointer<QWidget> sms = CrearVentana(QStringLiteral("frmUtiSMS"));
    if (!sms) {
        AvisoNoDisponible(QStringLiteral("Enviar SMS"));
        return;
    }
    sms->setProperty("DestinatarioInicio", destinatario);
    // Closing must destroy the window, because the destroyed signal is what ends the wait below; a
    // window merely hidden would keep the loop running.
    sms->setAttribute(Qt::WA_DeleteOnClose);
    if (!modal) {
        sms->show();
        return;
    }
    sms->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    QObject::connect(sms, &QObject::destroyed, &espera, &QEventLoop::quit);
    sms->show();
    // The window may already be gone after show. Its destroyed signal would then have come before
    // exec, where quit has no effect, and the loop would never end.
    if (sms) espera.exec();
}

void AbrirFicha(const QString& nombre, const QString& codigo, const QString& tipoDocumento) {
    // The only names accepted here; any other raises an error before a window is created.
    static const QSet<QString> kFichas = {
        QStringLiteral("frmArticulos"),   QStringLiteral("frmClientes"),     QStringLiteral("frmProveedores"),
        QStringLiteral("frmRepresentantes"), QStringLiteral("frmPartesTrabajo"), QStringLiteral("frmDocVentas"),
        QStringLiteral("frmFacVentas"),   QStringLiteral("frmDocCompras"),   QStringLiteral("frmFacCompras"),
        QStringLiteral("frmCajas"),       QStringLiteral("frmRecibosPagos"), QStringLiteral("frmIngresosGastos"),
        QStringLiteral("frmEmpleados"),   QStringLiteral("frmTiposTrabajos"), QStringLiteral("frmFormasPago"),
        QStringLiteral("frmZonas"),       QStringLiteral("frmBic"),           QStringLiteral("frmObras")};
    Proteger([&] {
        if (!kFichas.contains(nombre))
            throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("No hay ninguna ficha llamada «%1»").arg(nombre));
        // Carries the outcome out of the inner block, so the notice below appears once the wait
        // pointer guard has ended.
        bool hecha = false;
        {
            // Creating and showing the window is its whole load.
            ui::PunteroEsperaGuard espera;
            // A window that refuses a property is never shown.
            std::unique_ptr<QWidget> ficha(CrearVentana(nombre));
            if (ficha) {
                // Properties are set before the window is shown. If one throws, the unique_ptr
                // destroys the window on the way out.
                PonerPropiedad(ficha.get(), "CodigoBusqueda", codigo);
                if (!tipoDocumento.isEmpty()) PonerPropiedad(ficha.get(), "NombreDocumento", tipoDocumento);
                MostrarVentanaHija(ficha.release());
                hecha = true;
            }
        }
        // Without a document type the notice uses the window name less its "frm" prefix:
        // "frmClientes" gives "Clientes".
        if (!hecha) AvisoNoDisponible(tipoDocumento.isEmpty() ? nombre.mid(3) : tipoDocumento);
    });
}

// Tries the document type table first, then the movement types, then the three names handled here.
// An unknown type gives "", which callers must check, as AbrirFicha rejects it.
QString FormularioDeDocumento(const QString& tipo) {
    if (const tipos::TipoDocumento* t = tipos::TipoDe(tipo)) return t->ventana;
    if (tipos::MovimientosDe(tipo)) return QStringLiteral("frmRecibosPagos");
    if (tipo == QLatin1String("Partes de Trabajo")) return QStringLiteral("frmPartesTrabajo");
    if (tipo == QLatin1String("Ingresos") || tipo == QLatin1String("Gastos")) return QStringLiteral("frmIngresosGastos");
    return QString();
}

void AbrirBuscar(QWidget* caja, QWidget* descripcion, const QString& tabla, const QString& campo1,
                 const QString& campo2, bool actualiza, const QString& campoBusqueda, bool seleccionMultiple) {
    AperturaModal buscar(QStringLiteral("frmBuscar"), QApplication::activeWindow());
    if (!Disponible(buscar, QStringLiteral("Buscar"))) return;
    buscar->setProperty("tabla", tabla);
    buscar->setProperty("Campo1", campo1);
    buscar->setProperty("Campo2", campo2);
    buscar->setProperty("Actualiza", actualiza);
    buscar->setProperty("CampoBusqueda", campoBusqueda);
    buscar->setProperty("SeleccionMultiple", seleccionMultiple);
    // Guarded pointers, because either box may be destroyed while the dialog runs or while pending
    // events are processed. That is why codigo is tested again further down.
    QPointer<QWidget> codigo(caja), nombre(descripcion);
    buscar.Ejecutar();
    // A cancelled search leaves both boxes as they were.
    if (!buscar.Elegido() || !codigo) return;
    EstablecerTextoControl(codigo, buscar.Resultado("Resultado1"));
    if (nombre) EstablecerTextoControl(nombre, buscar.Resultado("Resultado2"));
    QCoreApplication::processEvents();
    if (!codigo) return;
    codigo->setFocus(Qt::OtherFocusReason);
    // Tab moves on, so the box's leave check runs on the chosen code.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers the key before returning, so the box has handled Tab by the time this
    // function ends. Focus is set first so that Tab starts from this box.
    QCoreApplication::sendEvent(codigo, &tab);
}

// Cancelling and accepting an empty box both return "", so a caller can't tell them apart.
QString PedirContrasena(const QString& pregunta, const QString& titulo, const QString& defecto) {
    return Preguntar(QStringLiteral("frmPreguntaContraseña"), QStringLiteral("Contraseña"),
                     {{"pregunta", pregunta}, {"titulo", titulo}, {"defecto", defecto}}, {"Resultado1"});
}

QString PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& defecto1,
                         const QString& defecto2) {
    return Preguntar(QStringLiteral("frmPreguntaSerieNumero"), QStringLiteral("Serie y número"),
                     {{"pregunta", pregunta}, {"titulo", titulo}, {"defecto1", defecto1}, {"defecto2", defecto2}},
                     {"Resultado1", "Resultado2"});
}

void ElegirCarpeta(QWidget* caja) {
    AperturaModal d(QStringLiteral("frmCarpetas"), QApplication::activeWindow());
    if (Disponible(d, QStringLiteral("Elegir carpeta"))) {
        d->setProperty("carpeta", TextoControl(caja));
        d.Ejecutar();
        if (d.Elegido()) {
            EstablecerTextoControl(caja, d.Resultado("Resultado"));
            QCoreApplication::processEvents();
            caja->setFocus(Qt::OtherFocusReason);
        }
    }
    // Reached whether a folder was chosen, the dialog was cancelled or it was not available, so
    // relative paths start again from the program's folder.
    QDir::setCurrent(gRutaPrograma);
}

QStringList ElegirArticulos(QWidget* padre, const QString& aviso, bool sinCompuestos) {
    AperturaModal buscar(QStringLiteral("frmBuscar"), padre);
    if (!buscar) {
        AvisoNoDisponible(aviso);
        return {};
    }
    buscar->setProperty("tabla", QStringLiteral("Articulos"));
    buscar->setProperty("Campo1", QStringLiteral("Referencia"));
    buscar->setProperty("Campo2", QStringLiteral("Descripcion"));
    buscar->setProperty("CampoBusqueda", QStringLiteral("Descripcion"));
    buscar->setProperty("Actualiza", false);
    buscar->setProperty("SeleccionMultiple", true);
    if (sinCompuestos) buscar->setProperty("NoCompuestos", true);
    buscar.Ejecutar();
    if (!buscar.Elegido()) return {};
    // The shared list counts only when it holds more than one entry: with "A1" and "B2" both are
    // returned, while with a single entry the code comes from Resultado1.
    const QStringList codigos = gSeleccionBusqueda.size() > 1 ? gSeleccionBusqueda : QStringList{buscar.Resultado("Resultado1")};
    // Back to one empty entry, so this selection is not taken for the result of a later search.
    gSeleccionBusqueda = QStringList{QString()};
    return codigos;
}

// Writes resultado1 and resultado2 only when it returns true; on false they keep the caller's
// values.
bool ElegirEnBuscar(QWidget* padre, const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                    QString& resultado2, const QString& campoBusqueda, bool actualiza) {
    AperturaModal buscar(QStringLiteral("frmBuscar"), padre);
    if (!buscar) {
        AvisoNoDisponible(QStringLiteral("Buscar"));
        return false;
    }
    buscar->setProperty("tabla", tabla);
    buscar->setProperty("Campo1", campo1);
    buscar->setProperty("Campo2", campo2);
    // With no search field given, the search goes by campo2.
    buscar->setProperty("CampoBusqueda", campoBusqueda.isEmpty() ? campo2 : campoBusqueda);
    buscar->setProperty("Actualiza", actualiza);
    buscar->setProperty("SeleccionMultiple", false);
    buscar.Ejecutar();
    if (!buscar.Elegido()) return false;
    resultado1 = buscar.Resultado("Resultado1");
    resultado2 = buscar.Resultado("Resultado2");
    return true;
}
