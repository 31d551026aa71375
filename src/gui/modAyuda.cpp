/*
 * Opens the help window on the page that suits the window the user is in. A key filter on the
 * application catches F1, climbs from the control to the window that stands for it, and turns that
 * window's properties into a topic number and then a page. The help file and its window are held
 * once for the whole application and made again when the file's path changes. Topic numbers come
 * from a fixed table by window name and from a second one filled at run time by window and
 * document.
 */
#include "gui/modAyuda.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/LibroAyuda.h"
#include "gui/RegistroVentanas.h"
#include "gui/frmAyuda.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

namespace {

// The one place the replaced path is kept: PonerFicheroAyuda writes through this reference and
// FicheroAyuda reads it, with empty meaning the default file.
QString& FicheroPuesto() {
    static QString f;
    return f;
}

// The numbers the windows carry of their own; the openers that number a
// window (the menu's command table) set HelpContextID on it instead.
const QHash<QString, int>& Temas() {
    static const QHash<QString, int> t = {
        {QStringLiteral("frmSeleccionEmpresa"), 1001}, {QStringLiteral("frmSeleccionEmpresa.Eliminar"), 1001},
        {QStringLiteral("frmEmpresas"), 1002},         {QStringLiteral("frmCopiaSeguridad"), 1005},
        {QStringLiteral("frmArticulos"), 2001},        {QStringLiteral("frmClientes"), 2002},
        {QStringLiteral("frmProveedores"), 2003},      {QStringLiteral("frmRepresentantes"), 2004},
        {QStringLiteral("frmFamilias"), 2005},         {QStringLiteral("frmOfertas"), 2006},
        {QStringLiteral("frmFormasPago"), 2007},       {QStringLiteral("frmTiposImpuestos"), 2008},
        {QStringLiteral("frmZonas"), 2009},            {QStringLiteral("frmTablaDescuentos"), 2010},
        {QStringLiteral("frmBic"), 2006},              {QStringLiteral("frmObras"), 3001},
        {QStringLiteral("frmEmpleados"), 3002},        {QStringLiteral("frmPartesTrabajo"), 3003},
        {QStringLiteral("frmTiposTrabajos"), 3004},    {QStringLiteral("frmDocCompras"), 5001},
        {QStringLiteral("frmFacCompras"), 5003},       {QStringLiteral("frmFacturarProveedor"), 5004},
        {QStringLiteral("frmCajas"), 6001},            {QStringLiteral("frmRecibosPagos"), 6002},
        {QStringLiteral("frmIngresosGastos"), 6003},   {QStringLiteral("frmListados"), 7001},
        {QStringLiteral("frmSeleccionVentas"), 7001},  {QStringLiteral("frmFormatosImpresion"), 9200},
    };
    return t;
}

// The help file read and its window, kept for the run and let go with the
// application, while widgets may still be deleted.
class Custodia : public QObject {
public:
    using QObject::QObject;
    // The window goes first because it was built on a bare pointer to the book.
    ~Custodia() override {
        delete ventana.data();
        libro.reset();
    }
    std::unique_ptr<LibroAyuda> libro;
    QString de;
    QPointer<frmAyuda> ventana;
};

Custodia& Guarda() {
    // The guard belongs to qApp and dies with it; the QPointer then turns null, so a later
    // application would get a new guard instead of a dangling one.
    static QPointer<Custodia> c;
    if (!c) c = new Custodia(qApp);
    return *c;
}

// The window on the help file, opened again when the file changes place;
// nullptr (and the message) when there is no file to read.
frmAyuda* Ventana() {
    Custodia& g = Guarda();
    const QString fichero = FicheroAyuda();
    // A book that did not open counts as none, so a help file put in place after a failed try is
    // found at the next call.
    if (!g.libro || g.de != fichero || !g.libro->Abierto()) {
        // The old window points into the old book, so it must be gone before the assignment below
        // destroys that book.
        delete g.ventana.data();
        g.libro = std::make_unique<LibroAyuda>(fichero);
        g.de = fichero;
    }
    if (!g.libro->Abierto()) {
        Mensaje(QStringLiteral("No se encuentra el fichero de ayuda %1.").arg(QFileInfo(fichero).fileName()), ui::Botones::Aceptar,
                ui::Icono::Informacion, kTituloAplicacion);
        return nullptr;
    }
    // The QPointer is null again once the window has been deleted, and the window is then rebuilt
    // on the book already read.
    if (!g.ventana) g.ventana = new frmAyuda(g.libro.get());
    return g.ventana;
}

// Sees the key events of every object in the application before they are delivered. Returning true
// uses the key up, so it does not travel on to the parent widgets and open the help again.
class TeclaAyuda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(evento);
        // The keypad flag is ignored, but Shift+F1 or Ctrl+F1 goes on to the control.
        if (k->key() != Qt::Key_F1 || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        // Objects that are not widgets are let through, since the same press reaches the native
        // window object before the widget. F1 inside the help window is left to that window.
        if (!w || qobject_cast<frmAyuda*>(w->window())) return false;
        Proteger([&] { AyudaDeVentana(VentanaDeAyuda(w)); });
        return true;
    }
};

}  // namespace

QString FicheroAyuda() {
    if (!FicheroPuesto().isEmpty()) return FicheroPuesto();
    return QDir(QCoreApplication::applicationDirPath()).filePath(manual::kNombreFichero);
}

void PonerFicheroAyuda(const QString& fichero) { FicheroPuesto() = fichero; }

int TemaDeVentana(const QString& nombre) { return Temas().value(nombre); }

namespace {
QHash<QString, int>& TemasDeDocumento() {
    static QHash<QString, int> t;
    return t;
}
// The bar keeps the pairs apart: without it "ab" with "c" and "a" with "bc" would share one key.
QString ClaveDocumento(const QString& ventana, const QString& documento) { return ventana + QLatin1Char('|') + documento; }
}  // namespace

void PonerTemaDeDocumento(const QString& ventana, const QString& documento, int tema) {
    // Putting the same pair again replaces its number, so the last one wins.
    TemasDeDocumento().insert(ClaveDocumento(ventana, documento), tema);
}

int TemaDeDocumento(const QString& ventana, const QString& documento) {
    return TemasDeDocumento().value(ClaveDocumento(ventana, documento));
}

QStringList VentanasConTema() {
    QStringList r = Temas().keys();
    // QHash gives its keys in no fixed order; sorting makes the list the same in each run.
    r.sort();
    return r;
}

QString NombreRegistrado(const QWidget* ventana) {
    return ventana ? ventana->property(kPropiedadNombreRegistrado).toString() : QString();
}

const QWidget* VentanaDeAyuda(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        // A registered name or a number of its own is enough to stop the climb, even on a widget
        // inside a larger window.
        if (!NombreRegistrado(w).isEmpty() || w->property("HelpContextID").toInt()) return w;
        // The frame of a window in the work area carries no help itself, so the window inside it
        // answers.
        if (qobject_cast<const QMdiSubWindow*>(w)) return static_cast<const QMdiSubWindow*>(w)->widget();
        if (!w->isWindow()) continue;
        // A box with no help of its own (a question, a value asked for) is
        // part of the window it was opened over: the work area's current one
        // when it was opened over the main window.
        const QWidget* debajo = w->parentWidget();
        if (!qobject_cast<const QDialog*>(w) || !debajo) return w;
        // window() climbs from a window in the work area to the main window, so a box opened over
        // such a window also takes the area's current one. With no area or no current window the
        // loop goes on from the box's parent.
        if (const auto* area = debajo->window()->findChild<QMdiArea*>(); area && area->currentSubWindow())
            return VentanaDeAyuda(area->currentSubWindow()->widget());
    }
    // A null control skips the loop and comes back as null, which AyudaDeVentana accepts.
    return control;
}

void Ayuda(bool buscar) {
    if (frmAyuda* v = Ventana()) {
        QWidget* activa = QApplication::activeWindow();
        // The help window cannot be placed beside itself: when it is the active one, or none is,
        // the main window is used.
        v->PonerJunto(activa && activa != v ? activa : gFormPrincipal);
        if (buscar)
            v->MostrarBusqueda();
        else
            v->MostrarPagina(v->Libro()->Contenido());
    }
}

void AyudaDeVentana(const QWidget* ventana) {
    const QString nombre = NombreRegistrado(ventana);
    // A property that is not set reads as 0, which lets the next source be tried. For example,
    // frmDocCompras with no HelpContextID and no number for its NombreDocumento ends with 5001
    // from the fixed table. A null window keeps 0 and an empty name.
    int tema = ventana ? ventana->property("HelpContextID").toInt() : 0;
    if (!tema && ventana) tema = TemaDeDocumento(nombre, ventana->property("NombreDocumento").toString());
    if (!tema) tema = TemaDeVentana(nombre);
    if (frmAyuda* v = Ventana()) {
        v->PonerJunto(ventana);
        const QUrl url = v->Libro()->PaginaDe(tema, nombre);
        v->MostrarPagina(url.isEmpty() ? v->Libro()->Contenido() : url);
    }
}

void InstalarTeclaAyuda() {
    static QPointer<TeclaAyuda> filtro;
    // A second call adds no second filter. Before the application object exists nothing is
    // installed, so the call has to come after it.
    if (filtro || !qApp) return;
    filtro = new TeclaAyuda(qApp);
    qApp->installEventFilter(filtro);
}
