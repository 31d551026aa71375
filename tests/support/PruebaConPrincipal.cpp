/*
 * Gives window tests a main window over a test company and the means to drive it as a user would.
 * AbrirPrincipal builds the company, the environment and the window, and CerrarPrincipal takes
 * them down; the methods that use principal need to run between the two. Windows open by menu
 * item, by registered name or as their own opener does it, and typed keys mostly go to whichever
 * widget has the focus. A modal dialog blocks its caller, so its answer is arranged beforehand,
 * with AlAbrirModal or a substitute registered under the dialog's name.
 */
#include "support/PruebaConPrincipal.h"

#include "core/Catalogo.h"
#include "core/Opciones.h"
#include "core/modContrasenaSMS.h"
#include "core/modVariablesPublicas.h"
#include "gui/DialogoComposicion.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/frmMaestro.h"
#include "support/CasosVentana.h"
#include "support/EmpresaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QMdiArea>
#include <QTableWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QTest>
#include <map>

void PruebaConPrincipal::AbrirPrincipal() {
    pruebas::ReiniciarVariables();
    gRutaEmpresa = pruebas::CrearEmpresa(1);
    e = std::make_unique<pruebas::Entorno>();
    principal = std::make_unique<frmBrevantilo>();
    gFormPrincipal = principal.get();
    // The program fills the screen; the smallest it is meant for is 1024×768,
    // and its windows are bounded by the work area that leaves.
    principal->resize(1024, 768);
    principal->show();
    // A failed QVERIFY returns from this method only; the calling test goes on unless it checks
    // for the failure.
    QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
    QApplication::processEvents();
}

void PruebaConPrincipal::CerrarPrincipal() {
    // The windows close while the environment is still there, so messages raised by their closing
    // come before the check below.
    principal->Area()->closeAllSubWindows();
    QApplication::processEvents();
    if (e) COMPROBAR_MENSAJES(*e);
    // The main window goes before the environment, and the shared database is closed last, after
    // both.
    principal.reset();
    e.reset();
    CerrarBaseDatosCompartida();
}

QWidget* PruebaConPrincipal::AbrirDesde(const QString& item) {
    // The name is looked up among the menu items first and then among the buttons.
    QAction* a = principal->Item(item) ? principal->Item(item) : principal->Boton(item);
    if (!a) return nullptr;
    a->trigger();
    QApplication::processEvents();
    QApplication::processEvents();
    // The answer is whichever child window is active now, so an item that opens nothing gives back
    // the one that was active before.
    auto* sub = principal->Area()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QWidget* PruebaConPrincipal::AbrirRegistrada(const QString& nombre, const QString& tipoDocumento) {
    // A window may close and delete itself while it is being shown; the QPointer then turns null
    // and the caller gets nullptr instead of a dangling pointer.
    QPointer<QWidget> w = CrearVentana(nombre);
    if (!w) return nullptr;
    // Set before the window is shown, so that its opening can already read the property.
    if (!tipoDocumento.isEmpty()) w->setProperty("NombreDocumento", tipoDocumento);
    MostrarVentanaHija(w, principal.get());
    QApplication::processEvents();
    QApplication::processEvents();
    return w.data();
}

// Opens the window in one of three ways, told in r.como: as a dialog, as a window of its own or as
// a child of the work area. Each path that yields no window puts the reason in r.porque.
PruebaConPrincipal::VentanaAbierta PruebaConPrincipal::AbrirComoSuAbridor(const QString& nombre) {
    VentanaAbierta r;
    // The SMS sender opens for a user who has the gateway's account.
    if (nombre == QLatin1String("frmUtiSMS")) {
        GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("usuario"));
        if (!GuardarContrasenaSMS(QStringLiteral("clave"))) {
            r.porque = QStringLiteral("the gateway's password was not kept");
            return r;
        }
        GuardarOpcion(QStringLiteral("RemitenteSMS"), QStringLiteral("Taller"));
    }
    QPointer<QWidget> w = CrearVentana(nombre, principal.get());
    if (!w) {
        r.porque = QStringLiteral("no window of that name");
        return r;
    }
    pruebas::PrepararComoSuAbridor(w, nombre);
    if (auto* d = qobject_cast<DialogoModal*>(w.data())) {
        r.como = Apertura::Dialogo;
        d->show();
        // The wait ends on activation or on hiding, whichever comes first. The second visibility
        // check tells them apart, and also catches a dialog that activated and then closed.
        if (!QTest::qWaitFor([d] { return d->Activada || !d->isVisible(); }) || !d->isVisible()) {
            r.porque = QStringLiteral("the dialog closed itself");
            delete w.data();
            return r;
        }
    } else if (nombre == QLatin1String("frmUtiSMS")) {
        r.como = Apertura::Propia;
        // Without a parent it is a top-level window and the main window no longer deletes it;
        // CerrarVentanaYPrincipal does so for the caller.
        w->setParent(nullptr);
        w->show();
        if (!QTest::qWaitForWindowExposed(w)) {
            r.porque = QStringLiteral("the window was not shown");
            delete w.data();
            return r;
        }
    } else {
        r.como = Apertura::Hija;
        MostrarVentanaHija(w, principal.get());
        // Vaciar also carries out deferred deletions, so a window that closed with deleteLater is
        // already null in the next check.
        Vaciar();
        if (!w) r.porque = QStringLiteral("the window closed itself");
    }
    r.ventana = w.data();
    return r;
}

void PruebaConPrincipal::FilasDeVentanasRegistradas() {
    QTest::addColumn<QString>("nombre");
    const QStringList nombres = VentanasRegistradas();
    // A registry that was not filled would leave the test with few rows or none, and it would pass
    // without trying the windows.
    QVERIFY(nombres.size() > 50);
    for (const QString& n : nombres) QTest::newRow(qPrintable(n)) << n;
}

void PruebaConPrincipal::AbrirPrincipalConAgenda() {
    AbrirPrincipal();
    if (!QFile::exists(QStringLiteral("AGENDA.MDB"))) catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
}

void PruebaConPrincipal::CerrarVentanaYPrincipal(QWidget* ventana) {
    // Only a top-level window is closed first; one inside a subwindow is deleted directly. Either
    // way it is gone before the main window.
    if (ventana && ventana->isWindow()) ventana->close();
    delete ventana;
    Vaciar();
    CerrarPrincipal();
}

// Call this before opening the dialog. The zero timer fires when events are next processed,
// normally in the dialog's own loop while the caller is blocked. With no modal window up at that
// moment f is not called, and the timer does not try again.
void pruebas::AlAbrirModal(std::function<void(QWidget*)> f) {
    QTimer::singleShot(0, qApp, [f] {
        if (QWidget* m = QApplication::activeModalWidget()) f(m);
        // Whatever modal window f leaves open is closed, since the blocked caller would otherwise
        // never return.
        if (QWidget* queda = QApplication::activeModalWidget()) queda->close();
    });
}

void pruebas::Sustituto(const QString& nombre, std::function<void(QDialog*)> responder) {
    RegistrarVentana(nombre, [responder](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        // The dialog is the timer's context, so the answer is dropped if the dialog is destroyed
        // first. Otherwise responder fills in its results and the dialog is then accepted as a
        // choice made.
        QTimer::singleShot(0, d, [d, responder] {
            responder(d);
            d->setProperty("Eleccion", true);
            d->accept();
        });
        return d;
    });
}

QWidget* pruebas::Foco() {
    // Offscreen, no window manager hands the activation back to the window under a closed dialog.
    if (!QApplication::focusWidget())
        if (QWidget* m = QApplication::activeModalWidget()) m->activateWindow();
    // The caller checks what it answers.
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000);
    return QApplication::focusWidget();
}

void pruebas::TeclearTrasModal(const QString& texto) {
    // The focus is looked up again for each character, because a key may open and close a dialog
    // and leave the focus on another widget.
    for (const QChar c : texto) QTest::keyClicks(Foco(), QString(c));
}

void pruebas::Pulsar(Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(Foco(), k, m);
    QApplication::processEvents();
}

void PruebaConPrincipal::Tecla(int tecla, Qt::KeyboardModifiers m) {
    // Unlike Pulsar this does not wait for a focus, so some widget must already have it.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
    QApplication::processEvents();
}

void PruebaConPrincipal::TeclearAlFoco(const QString& texto) {
    // The first key typed on a grid cell can open an editor that takes the focus; asking again for
    // each character sends the rest there.
    for (const QChar c : texto) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    }
}

void PruebaConPrincipal::EscribirEnCelda(QTableWidget* rejilla, int fila, int columna, const QString& texto) {
    rejilla->setCurrentCell(fila, columna);
    rejilla->setFocus();
    QApplication::processEvents();
    TeclearAlFoco(texto);
    // Return ends the cell's edit, so the text is handed to the grid.
    Tecla(Qt::Key_Return);
}

bool PruebaConPrincipal::MostrarDialogo(DialogoModal* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitFor([w] { return w->Activada || !w->isVisible(); }, 3000) && w->isVisible();
}

void PruebaConPrincipal::Escribir(QWidget* caja, const QString& texto) {
    caja->setFocus();
    QApplication::processEvents();  // entering selects the whole text
    // Selected again here so that the typing replaces the old text even where entering the box
    // selects nothing.
    if (auto* linea = qobject_cast<QLineEdit*>(caja)) linea->selectAll();
    QTest::keyClicks(caja, texto);
    QApplication::processEvents();
}

void PruebaConPrincipal::EscribirYPasar(QWidget* caja, const QString& texto, QWidget* otra) {
    Escribir(caja, texto);
    // Taking the focus away runs what the box does on being left, such as checking or formatting
    // its text.
    otra->setFocus();
    Vaciar();
}

void PruebaConPrincipal::AbrirSinOpciones(std::initializer_list<const char*> claves) {
    AbrirPrincipal();
    for (const char* clave : claves) GuardarOpcion(QString::fromLatin1(clave), QString());
}

void PruebaConPrincipal::CerrarSinEdiciones() {
    // Each master window's record is cancelled first, so that no edit under way is left when the
    // windows close.
    for (QMdiSubWindow* sub : principal->Area()->subWindowList())
        if (auto* w = qobject_cast<frmMaestro*>(sub->widget())) w->Ciclo().cancela_registro();
    CerrarPrincipal();
}

// Each step of camino is a control's name, or "name=text" to type there as well. With "A=1" and
// "B", A must have the focus and gets "1", the key is pressed once, and B must have the focus. The
// starting focus is the caller's to set.
void PruebaConPrincipal::RecorrerFoco(const QWidget* ventana, int tecla, const QStringList& camino) {
    std::map<QString, QString> escritos;
    for (qsizetype i = 0; i < camino.size(); ++i) {
        if (i > 0) Tecla(tecla);
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        const QString control = camino[i].section(QLatin1Char('='), 0, 0);
        QCOMPARE(foco->objectName(), control);
        if (!camino[i].contains(QLatin1Char('='))) continue;
        // Only the first equals sign separates: "A=x=y" types "x=y".
        escritos[control] = camino[i].section(QLatin1Char('='), 1);
        QTest::keyClicks(foco, escritos[control]);
    }
    // Compared after the whole walk, so a text changed by a later step is found too. A control
    // visited twice is held to its last text.
    for (const auto& [control, texto] : escritos) QCOMPARE(TextoControl(ventana->findChild<QWidget*>(control)), texto);
}

QAction* PruebaConPrincipal::BotonDe(const QToolBar* barra, const QString& clave) {
    for (QAction* a : barra->actions())
        if (a->objectName() == clave) return a;
    return nullptr;
}

QString PruebaConPrincipal::Panel() const {
    auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
    return panel ? panel->text() : QString();
}

void pruebas::ArticulosMarcados(const QStringList& codigos) {
    RegistrarVentana(QStringLiteral("frmBuscar"), [codigos](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        // Arranged while the dialog is being created, so the opener still has time to set the
        // properties checked here. A failed check leaves the dialog unaccepted, and AlAbrirModal
        // then closes it.
        pruebas::AlAbrirModal([codigos](QWidget* m) {
            QCOMPARE(m->property("tabla").toString(), QStringLiteral("Articulos"));
            QVERIFY(m->property("SeleccionMultiple").toBool());
            gSeleccionBusqueda = codigos;
            m->setProperty("Eleccion", true);
            // An empty list gives an empty Resultado1, since value(0) does not fail out of range.
            m->setProperty("Resultado1", codigos.value(0));
            static_cast<QDialog*>(m)->accept();
        });
        return d;
    });
}

void pruebas::SerieNumeroQueResponde(const QString& serie, const QString& numero) {
    RegistrarVentana(QStringLiteral("frmPreguntaSerieNumero"), [serie, numero](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        pruebas::AlAbrirModal([serie, numero](QWidget* m) {
            m->setProperty("Eleccion", true);
            m->setProperty("Resultado1", serie);
            m->setProperty("Resultado2", numero);
            static_cast<QDialog*>(m)->accept();
        });
        return d;
    });
}

void PruebaConPrincipal::Vaciar() {
    QApplication::processEvents();
    // processEvents alone leaves deferred deletions waiting for an outer event loop, so they are
    // sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString PruebaConPrincipal::PistaSobre(QToolBar* barra, int posicion) const {
    // posicion counts from 1 over all the bar's actions, separators included: 1 is
    // actions().at(0).
    QWidget* w = barra->widgetForAction(barra->actions().at(posicion - 1));
    QTest::mouseMove(w, w->rect().center());
    QApplication::processEvents();
    const auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
    return panel ? panel->text() : QStringLiteral("(sin panel)");
}

// abrir is expected to block until the dialog closes, so f runs inside that call, once the dialog
// is active and its grid has the focus.
void PruebaConPrincipal::EnComposicion(const std::function<void()>& abrir, const std::function<void(DialogoComposicion*)>& f) {
    bool visto = false;
    pruebas::AlAbrirModal([&](QWidget* m) {
        auto* c = qobject_cast<DialogoComposicion*>(m);
        QVERIFY(c);
        QVERIFY(QTest::qWaitFor([c] { return c->Activada && QApplication::focusWidget() == c->gridArticulos; }, 3000));
        visto = true;
        f(c);
        // After a failed check the dialog may still hold changes. The No is queued for the
        // question its closing may raise, so that the test can end.
        if (QTest::currentTestFailed() && c->Modificado()) e->ui.Responder(ui::Respuesta::No);
    });
    abrir();
    // The lambda refers to locals of this call, so it must run before the method returns. This
    // gives it its turn if abrir opened nothing, and visto then reports the failure.
    QApplication::processEvents();
    QVERIFY(visto);
}

void PruebaConPrincipal::ComprobarPistasComposicion(DialogoComposicion* c) const {
    c->gridArticulos->setCurrentCell(0, c->ColumnaRejilla(composicion::kReferencia));
    QVERIFY(c->timerBuscar_9->isActive());
    QVERIFY(!c->timerBuscar_10->isActive());
    // The timeout signal is raised directly, which shows the hint without waiting out the
    // interval. Each move to a column must leave only that column's timer running, and the
    // quantity column neither.
    QMetaObject::invokeMethod(c->timerBuscar_9, "timeout");
    QCOMPARE(Panel(), QStringLiteral("  F4  Buscar Referencia"));
    c->gridArticulos->setCurrentCell(0, c->ColumnaRejilla(composicion::kPrecio));
    QVERIFY(!c->timerBuscar_9->isActive());
    QVERIFY(c->timerBuscar_10->isActive());
    QMetaObject::invokeMethod(c->timerBuscar_10, "timeout");
    QCOMPARE(Panel(), QStringLiteral("  F4 Buscar Tarifa "));
    c->gridArticulos->setCurrentCell(0, c->ColumnaRejilla(composicion::kCantidad));
    QVERIFY(!c->timerBuscar_9->isActive());
    QVERIFY(!c->timerBuscar_10->isActive());
}
