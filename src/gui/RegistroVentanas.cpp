/*
 * Keeps a table of window factories by name, creates windows from it and shows them in the main
 * window's work area. CrearVentana stamps each window with its registered name, and
 * TraerVentanaHija later compares that stamp to find an open one. Property writes through
 * PonerPropiedad are checked against the window's meta-object first. Activation and resizing are
 * partly put off to the event loop, so both must cope with a child window that has changed or gone
 * by then.
 */
#include "gui/RegistroVentanas.h"

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "gui/AreaDesplazable.h"
#include "gui/VentanaPrincipal.h"
#include "gui/modRutinasVentanas.h"

#include <QDialog>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// Built on the first call, so a registration made during static initialisation finds the table
// ready whatever the order of the source files.
QHash<QString, FabricaVentana>& Fabricas() {
    static QHash<QString, FabricaVentana> f;
    return f;
}
}  // namespace

// Registering a name again replaces its earlier factory.
void RegistrarVentana(const QString& nombre, FabricaVentana fabrica) { Fabricas().insert(nombre, std::move(fabrica)); }

bool VentanaRegistrada(const QString& nombre) { return Fabricas().contains(nombre); }

FabricaVentana QuitarVentana(const QString& nombre) { return Fabricas().take(nombre); }
QStringList VentanasRegistradas() {
    QStringList r = Fabricas().keys();
    r.sort();
    return r;
}

QWidget* CrearVentana(const QString& nombre, QWidget* padre) {
    auto it = Fabricas().constFind(nombre);
    if (it == Fabricas().constEnd()) return nullptr;
    QWidget* w = it.value()(padre);
    // Set directly, since PonerPropiedad would throw for a class that does not declare this name.
    if (w) w->setProperty(kPropiedadNombreRegistrado, nombre);
    return w;
}

bool PropiedadDeclarada(const QObject* ventana, const char* nombre) {
    const QMetaObject* clase = ventana->metaObject();
    if (clase == &QWidget::staticMetaObject || clase == &QDialog::staticMetaObject) return true;
    // Inherited properties count too; ones added at run time with setProperty do not.
    return clase->indexOfProperty(nombre) >= 0;
}

ErrorSistema PropiedadNoDeclarada(const QObject* ventana, const char* nombre) {
    // A class is named as declared, without the namespace it stands in.
    const QString clase = QString::fromLatin1(ventana->metaObject()->className()).section(QStringLiteral("::"), -1);
    const QString que = ventana->objectName().isEmpty() ? clase : ventana->objectName();
    return ErrorSistema(errores::PropiedadNoAdmitida,
                        QStringLiteral("La ventana «%1» no tiene la propiedad «%2»").arg(que, QString::fromLatin1(nombre)));
}

void PonerPropiedad(QObject* ventana, const char* nombre, const QVariant& valor) {
    if (!PropiedadDeclarada(ventana, nombre)) throw PropiedadNoDeclarada(ventana, nombre);
    ventana->setProperty(nombre, valor);
}

namespace {

// A child window grows when its controls come to need more room than it
// was opened with (a list filled with longer choices, boxes shown later).
class CrecerConControles : public QObject {
public:
    // Owned by the child window, so sub_ stays valid as long as this filter lives.
    explicit CrecerConControles(QMdiSubWindow* sub) : QObject(sub), sub_(sub) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // One pending call serves a burst: three layout requests before the event loop runs again
        // lead to a single adjustment.
        if (e->type() == QEvent::LayoutRequest && !pendiente_) {
            pendiente_ = true;
            QTimer::singleShot(0, this, [this] { Ajustar(); });
        }
        return false;
    }
    // Now rather than after the window's next paint.
    void Ajustar() {
        if (!pendiente_) return;
        // Cleared before adjusting, so that a layout request the resize itself causes can queue
        // another pass.
        pendiente_ = false;
        AjustarAlArea(sub_);
    }

private:
    QMdiSubWindow* sub_;
    bool pendiente_ = false;
};

}  // namespace

void MostrarVentanaHija(QWidget* ventana, VentanaPrincipal* principal) {
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (!principal) principal = Principal();
    QMdiArea* area = principal ? principal->Area() : nullptr;
    if (area) {
        // The child window opens at the size its whole content asks for.
        MedirAreasDesplazables(ventana);
        QMdiSubWindow* sub = area->addSubWindow(ventana);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        auto* crecer = new CrecerConControles(sub);
        // Installed before the window shows, so the layout requests raised by showing it are
        // noticed.
        ventana->installEventFilter(crecer);
        ventana->show();
        AsentarDisposiciones();
        // Does the adjustment now if one is pending; the timer already queued then finds the flag
        // cleared and does nothing.
        crecer->Ajustar();
        return;
    }
    ventana->show();
}

namespace {
void Activar(QMdiSubWindow* sub) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
    if (QWidget* w = sub->widget()) {
        // The child that last had the focus inside the window gets it back; a window where none
        // had it takes the focus itself.
        QWidget* foco = w->focusWidget();
        if (!foco) w->setFocus(Qt::ActiveWindowFocusReason);
        else foco->setFocus(Qt::ActiveWindowFocusReason);
    }
}
}  // namespace

bool TraerVentanaHija(const QString& nombre, const char* propiedad, const QVariant& valor, VentanaPrincipal* principal) {
    if (!principal) principal = Principal();
    QMdiArea* area = principal ? principal->Area() : nullptr;
    if (!area) return false;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        QWidget* w = sub->widget();
        // A window not made by CrearVentana has no stamp, reads as an empty name and is passed
        // over for any real name.
        if (!w || w->property(kPropiedadNombreRegistrado).toString() != nombre) continue;
        if (propiedad && w->property(propiedad) != valor) continue;
        ActivarVentanaHija(w);
        return true;
    }
    return false;
}

void ActivarVentanaHija(QWidget* ventana) {
    // Only a window held directly by an MDI child window qualifies; for a top-level one the cast
    // gives null and nothing happens.
    auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    if (!sub) return;
    Activar(sub);
    const QPointer<QMdiSubWindow> vigilada(sub);
    // Activated a second time from the event loop, since the current event may still move the
    // focus. With sub as the timer's context, the call is dropped if the child window is destroyed
    // first.
    QTimer::singleShot(0, sub, [vigilada] {
        if (vigilada) Activar(vigilada);
    });
}

void AvisoNoDisponible(const QString& que) {
    Mensaje(QStringLiteral("«%1» todavía no está disponible en esta versión del programa.").arg(que), ui::Botones::Aceptar,
            ui::Icono::Informacion, kTituloAplicacion);
}
