// The real main window, driven offscreen: menu tree and visibility, series B,
// activation, the exit question and its Ctrl+S left to a child window or a
// dialog that takes the key, toolbar hints and the background picture.

#include "core/Opciones.h"
#include "gui/BarraFichero.h"
#include "gui/modDialogos.h"
#include "gui/modArranque.h"
#include "gui/RegistroVentanas.h"
#include "gui/modIconos.h"
#include "core/modInicio.h"
#include "core/modVariablesPublicas.h"
#include "platform/settings/Configuracion.h"
#include "shell/MenuPrincipal.h"
#include "shell/frmAcerca.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmInicio.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/EntradaInmediata.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

// Captions of the visible items of a menu, separators as "-".
QStringList Visibles(QMenu* m) {
    // QAction::isVisible() reads the item's own flag, not whether the menu is open on screen, so
    // hidden items are told apart without popping anything up. Captions keep their ampersands and
    // their menu order, which the callers compare literally.
    QStringList r;
    for (QAction* a : m->actions())
        if (a->isVisible()) r << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return r;
}

// Same reading for the top row of the menu bar. With no company the result is exactly one caption,
// "&Empresa"; with one it has 11.
QStringList MenusVisibles(frmBrevantilo& w) {
    QStringList r;
    for (QAction* a : w.menuBar()->actions())
        if (a->isVisible()) r << a->text();
    return r;
}

// findChild returns null when no menu bears the name, and Visibles uses the pointer straight away,
// so callers must pass the object name of a menu that exists.
QMenu* Menu(frmBrevantilo& w, const char* nombre) { return w.findChild<QMenu*>(QString::fromLatin1(nombre)); }

// Items whose visibility must follow gModoB. The test walks this list by object name, so an item
// added to the series has to be added here to be checked.
const QStringList kSerieB = {QStringLiteral("mnuFicCobrosNotas"), QStringLiteral("mnuFicPagosNotas"), QStringLiteral("mnuVenSepara2"),
                             QStringLiteral("mnuVenNotas"),       QStringLiteral("mnuComSepara2"),   QStringLiteral("mnuComNotas"),
                             QStringLiteral("mnuLisNotasVenta"),  QStringLiteral("mnuLisNotasCompra"), QStringLiteral("mnuLisCobrosNotas"),
                             QStringLiteral("mnuLisPagosNotas")};

// The ways the splash can be closed in inicioSeCierraEnCualquierMomento. The data table carries
// them as int and the test casts them back, so the enum needs no metatype declaration.
enum class CierreInicio { Clic, Tecla, ClicYTecla, Temporizador, TemporizadorAntes, ClicEnMarcha };

}  // namespace

// Drives one frmBrevantilo per test. init() prepares fresh variables and a fresh Entorno but
// builds no window: each test calls Crear() itself, after storing the options, registering the
// chooser or setting the screen size it depends on. Most tests then set gRutaEmpresa and call
// MDIForm_Activate() directly, which brings out the company menus without waiting for a real
// activation. Questions are answered through entorno->ui, and cleanup() takes the window down
// before the environment.
class PruebaVentanaPrincipal : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    // Declared after entorno, so that member destruction too would take the window down first.
    std::unique_ptr<frmBrevantilo> ventana;
    // Calls to the window's Terminar hook. An accepted exit must raise it to exactly 1, a refused
    // one must leave it at 0.
    int terminaciones = 0;
    int tomadas = 0;  // the Ctrl+S a child window's or dialog's key preview took

    // Kept out of init() because some tests must act before the window exists, for instance serieB
    // storing ModoB or imagenDeFondo setting the screen size.
    void Crear() {
        ventana = std::make_unique<frmBrevantilo>();
        // The hook captures this test object, which outlives the window because cleanup() resets
        // the window after every test.
        ventana->Terminar = [this] { ++terminaciones; };
    }

private slots:
    // tomadas is not reset here; salirConVentanas, its only user, does so itself.
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        terminaciones = 0;
    }
    // Qt Test runs this after a failed test as well. The window goes while the environment still
    // stands, and the message check needs the environment, so entorno is reset only after both.
    void cleanup() {
        ventana.reset();
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
        // Options are removed one by one so that no row inherits another's: the "ausente" row of
        // serieB needs ModoB to be missing, not left over. Keys that were never written are
        // skipped by the Existe test.
        for (const char* k : {"ModoB", "UltimaPwd0", "UltimaPwd1", "UltimaPwd2", "UltimaPwd3"})
            if (configuracion::Existe(kTituloAplicacion, QStringLiteral("Opciones"), QString::fromLatin1(k)))
                BorrarOpcion(QString::fromLatin1(k));
    }

    void arbolDeMenus() {
        Crear();
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Norvalte Brevantilo"));
        QStringList tops;
        for (QAction* a : ventana->menuBar()->actions()) tops << a->objectName();
        // Comparing the whole list of object names fixes the order of the eleven top menus as well
        // as their presence.
        QCOMPARE(tops, (QStringList{QStringLiteral("mnuEmpresa"), QStringLiteral("mnuFichero"), QStringLiteral("mnuProduccion"),
                                    QStringLiteral("mnuVentas"), QStringLiteral("mnuCompras"), QStringLiteral("mnuTesoreria"),
                                    QStringLiteral("mnuListados"), QStringLiteral("mnuInformes"), QStringLiteral("mnuUtilidades"),
                                    QStringLiteral("mnuVentana"), QStringLiteral("mnuAyuda")}));
        // Every item exists once under its name, nested as listed; with the company
        // menus shown, only the three out-of-use items are unavailable.
        gRutaEmpresa = QStringLiteral("01.MDB");
        ventana->MDIForm_Activate();
        int cuantos = 0;
        const menu::Item* items = menu::Items(cuantos);
        QSet<QString> vistos;
        // Name of the latest container seen at each level, indexed by level. A level 1 entry
        // writes padre[1]; the level 2 entries after it are looked up in padre[1], and one of them
        // marked Submenu becomes padre[2] for its own level 3 entries. The table must therefore
        // list a parent before its children, and containers may go no deeper than level 3, the
        // last index.
        QString padre[4];
        for (int i = 0; i < cuantos; ++i) {
            const QString nombre = QString::fromLatin1(items[i].nombre);
            QVERIFY2(!vistos.contains(nombre), qPrintable(nombre));
            vistos.insert(nombre);
            QAction* a = ventana->Item(nombre);
            QVERIFY2(a, qPrintable(nombre));
            // Item() could hide a duplicate by returning the first match, so the actions of that
            // name are counted separately.
            QCOMPARE(ventana->findChildren<QAction*>(nombre).size(), 1);
            if (items[i].nivel > 1) {
                // A submenu and the action that opens it share one object name; asking for the
                // QMenu type picks the menu.
                QMenu* contenedor = ventana->findChild<QMenu*>(padre[items[i].nivel - 1]);
                QVERIFY2(contenedor && contenedor->actions().contains(a), qPrintable(nombre));
            }
            if (items[i].nivel == 1 || (items[i].marcas & menu::Submenu)) padre[items[i].nivel] = nombre;
            // A title of "-" in the table stands for a separator. Titles are read as UTF-8 because
            // they hold accented letters, while the object names are read as Latin-1.
            QCOMPARE(a->isSeparator(), QString::fromUtf8(items[i].titulo) == QLatin1String("-"));
            if (!a->isSeparator()) QCOMPARE(a->text(), QString::fromUtf8(items[i].titulo));
            QVERIFY2(a->isEnabled() == !(items[i].marcas & menu::FueraDeUso), qPrintable(nombre));
        }
        // The exit shortcut is what makes a plain Ctrl+S compete with the child windows in
        // salirConVentanas.
        QCOMPARE(ventana->Item(QStringLiteral("mnuFicSalir"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(ventana->Item(QStringLiteral("mnuUtiMensajesSMS_13")));
        // actions() counts separators along with buttons, so 31 is the length of the whole bar.
        QCOMPARE(ventana->toolDulmarok()->actions().size(), 31);
    }

    void sinEmpresaSoloElMenuEmpresa() {
        Crear();
        QCOMPARE(MenusVisibles(*ventana), QStringList{QStringLiteral("&Empresa")});
        QCOMPARE(Visibles(Menu(*ventana, "mnuEmpresa")),
                 (QStringList{QStringLiteral("&Selección de Empresa"), QStringLiteral("Crear &Nueva Empresa"),
                              QStringLiteral("Eli&minar Empresa"), QStringLiteral("S&alir")}));
        // isHidden() is used because the window itself is never shown here: isVisible() would be
        // false for the toolbar whatever its state.
        QVERIFY(ventana->toolDulmarok()->isHidden());
        // Activation without a chooser registered leaves it so.
        gPedirEmpresa = false;
        // With gPedirEmpresa false and gRutaEmpresa empty, the activation must open nothing and
        // only fill panel 2 with the program's path.
        ventana->MDIForm_Activate();
        QCOMPARE(MenusVisibles(*ventana), QStringList{QStringLiteral("&Empresa")});
        QCOMPARE(ventana->TextoPanel(2), gRutaPrograma);
    }

    // The first activation with no company opens the chooser once.
    void primeraActivacion() {
        // Raised from inside the registered factory's dialog, so it counts choosers that really
        // ran their events, not mere creations.
        int mostrado = 0;
        RegistrarVentana(QStringLiteral("frmSeleccionEmpresa"), [&mostrado](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            // The zero timer fires as soon as events are processed, so the dialog rejects itself
            // and a modal chooser cannot block the test. Having d as context drops the call if the
            // dialog is destroyed first.
            QTimer::singleShot(0, d, [d, &mostrado] {
                ++mostrado;
                gPedirEmpresa = false;  // the chooser's load
                d->reject();
            });
            return d;
        });
        Crear();
        // Panel 1 is given a text beforehand, so that finding it empty afterwards proves the
        // activation cleared it.
        ventana->EscribirPanel(1, QStringLiteral("pista"));
        ventana->MDIForm_Activate();
        QCOMPARE(mostrado, 1);
        QCOMPARE(ventana->TextoPanel(1), QString());
        // gPedirEmpresa is now false, so the second activation must leave the count at 1 even
        // though there is still no company.
        ventana->MDIForm_Activate();
        QCOMPARE(mostrado, 1);
        QCOMPARE(MenusVisibles(*ventana), QStringList{QStringLiteral("&Empresa")});
        // The earlier factory holds a reference to the local mostrado, so it must be replaced
        // before this function returns; a later call would write to a variable that no longer
        // exists.
        RegistrarVentana(QStringLiteral("frmSeleccionEmpresa"), [](QWidget*) -> QWidget* { return nullptr; });
    }

    void conEmpresaTodosLosMenus() {
        Crear();
        gRutaEmpresa = QStringLiteral("01.MDB");
        ventana->MDIForm_Activate();
        QCOMPARE(MenusVisibles(*ventana).size(), 11);
        QVERIFY(!ventana->toolDulmarok()->isHidden());
        // Four items show with no company and eight with one, separators included in the count.
        QCOMPARE(Visibles(Menu(*ventana, "mnuEmpresa")).size(), 8);
        // The pointer shape must be back to normal once the activation has finished.
        QCOMPARE(entorno->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // Series B shows when the option is missing or is exactly "Si". Any other value in the table
    // hides it, "si" included, since the comparison is case-sensitive.
    void serieB_data() {
        QTest::addColumn<bool>("presente");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("visibles");
        QTest::newRow("ausente") << false << QString() << true;
        QTest::newRow("Si") << true << QStringLiteral("Si") << true;
        QTest::newRow("No") << true << QStringLiteral("No") << false;
        QTest::newRow("si") << true << QStringLiteral("si") << false;
    }
    void serieB() {
        QFETCH(bool, presente);
        QFETCH(QString, valor);
        QFETCH(bool, visibles);
        // Stored before the window is built and activated, so the option is already in place for
        // whichever of the two steps reads it.
        if (presente) GuardarOpcion(QStringLiteral("ModoB"), valor);
        Crear();
        gRutaEmpresa = QStringLiteral("01.MDB");
        ventana->MDIForm_Activate();
        for (const QString& n : kSerieB) QVERIFY2(ventana->Item(n)->isVisible() == visibles, qPrintable(n));
        const QStringList ventas = Visibles(Menu(*ventana, "mnuVentas"));
        const QStringList compras = Visibles(Menu(*ventana, "mnuCompras"));
        const QStringList tesoreria = Visibles(Menu(*ventana, "mnuTesoreria"));
        // The last visible entry tells whether the separator above the notes went with them: one
        // left behind would make the last caption "-" instead of the entry before it.
        QCOMPARE(ventas.last(), visibles ? QStringLiteral("&Notas de Venta") : QStringLiteral("Facturación &General"));
        QCOMPARE(compras.last(), visibles ? QStringLiteral("&Notas de Compra") : QStringLiteral("&Registrar Albaranes de Compra"));
        // The two separators of this menu stay in both modes, so the step from 11 entries to 9
        // comes from two real items.
        QCOMPARE(tesoreria.count(QStringLiteral("-")), 2);
        QCOMPARE(tesoreria.size(), visibles ? 11 : 9);
        // Hiding and showing the company menus leaves the series-B items alone.
        OcultarMenus();
        MostrarMenus();
        QCOMPARE(ventana->Item(QStringLiteral("mnuVenNotas"))->isVisible(), visibles);
        // The switch applies a new mode at once.
        gModoB = !visibles;
        AplicarModoB();
        QCOMPARE(ventana->Item(QStringLiteral("mnuLisPagosNotas"))->isVisible(), !visibles);
    }

    // The menu item, the toolbar button and the window's own close must all lead to the same
    // single question, and a No must cancel whichever way it was reached.
    void salir_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("como");
        QTest::newRow("No por el menú") << int(ui::Respuesta::No) << QStringLiteral("menu");
        QTest::newRow("Sí por el menú") << int(ui::Respuesta::Si) << QStringLiteral("menu");
        QTest::newRow("Sí por el botón") << int(ui::Respuesta::Si) << QStringLiteral("boton");
        QTest::newRow("No por la ventana") << int(ui::Respuesta::No) << QStringLiteral("cerrar");
    }
    void salir() {
        QFETCH(int, respuesta);
        QFETCH(QString, como);
        Crear();
        // Acceptance keys an older version wrote while this one runs.
        GuardarOpcion(QStringLiteral("UltimaPwd0"), QStringLiteral("x"));
        GuardarOpcion(QStringLiteral("UltimaPwd2"), QStringLiteral("y"));
        gRutaEmpresa = QStringLiteral("01.MDB");
        ventana->MDIForm_Activate();
        ventana->show();
        // The answer is queued first because the question is asked and answered inside trigger()
        // or close(), before either returns.
        entorno->ui.Responder(static_cast<ui::Respuesta>(respuesta));
        if (como == QLatin1String("menu")) ventana->Item(QStringLiteral("mnuFicSalir"))->trigger();
        else if (como == QLatin1String("boton")) ventana->Boton(QStringLiteral("salir"))->trigger();
        else ventana->close();
        // A list of exactly one text also proves the question is not repeated, as could happen if
        // the menu item asked and the closing of the window asked again.
        QCOMPARE(entorno->Textos(), QStringList{QStringLiteral("¿Está seguro de que quiere\nabandonar la aplicación?")});
        const ui::MensajeMostrado& m = entorno->ui.Mensajes().front();
        QCOMPARE(m.botones, ui::Botones::SiNo);
        QCOMPARE(m.icono, ui::Icono::Pregunta);
        QCOMPARE(m.titulo, kTituloAplicacion);
        const bool si = respuesta == int(ui::Respuesta::Si);
        QCOMPARE(terminaciones, si ? 1 : 0);
        // After No the window stays up and the stored keys survive; after Sí it is gone, Terminar
        // has run once and both keys read empty.
        QCOMPARE(ventana->isVisible(), !si);
        QCOMPARE(LeerOpcion(QStringLiteral("UltimaPwd0")).isEmpty(), si);
        QCOMPARE(LeerOpcion(QStringLiteral("UltimaPwd2")).isEmpty(), si);
        // UltimaPwd1 was never written, so clearing the keys must not create it.
        QVERIFY(!configuracion::Existe(kTituloAplicacion, QStringLiteral("Opciones"), QStringLiteral("UltimaPwd1")));
    }

    // The exit's Ctrl+S typed in a child window is that window's when its
    // key preview takes it (claimed as a shortcut or not, and where none of
    // its controls takes the focus), and a dialog's when it takes it: the
    // exit question is never asked. A child window that leaves the key
    // unused is closed by it; the exit question comes with no child window.
    void salirConVentanas_data() {
        QTest::addColumn<QString>("donde");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<bool>("cerrada");
        QTest::newRow("ventana que la toma") << "toma" << false << false;
        QTest::newRow("ventana que la reclama y la toma") << "reclama" << false << false;
        QTest::newRow("ventana sin control que tome el foco") << "sinFoco" << false << false;
        QTest::newRow("diálogo que la toma") << "dialogo" << false << false;
        QTest::newRow("ventana que no la usa") << "ignora" << false << true;
        QTest::newRow("sin ventanas") << "" << true << false;
    }
    void salirConVentanas() {
        QFETCH(QString, donde);
        QFETCH(bool, pregunta);
        QFETCH(bool, cerrada);
        Crear();
        gRutaEmpresa = QStringLiteral("01.MDB");
        ventana->MDIForm_Activate();
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        ventana->activateWindow();
        QApplication::processEvents();
        // Starts from zero in every row, as init() leaves this counter alone.
        tomadas = 0;
        // Returning true tells the preview that the key was taken. The modifiers are compared for
        // equality, so Ctrl+Shift+S would not count.
        const auto tomaCtrlS = [this](QKeyEvent* k) {
            if (k->key() != Qt::Key_S || k->modifiers() != Qt::ControlModifier) return false;
            ++tomadas;
            return true;
        };
        // The dialog has the main window as parent but is owned here. It is destroyed when this
        // function ends, before cleanup() resets the window, and a QObject destroyed first leaves
        // its parent's child list, so it is not deleted twice.
        std::unique_ptr<QDialog> dialogo;
        QLineEdit* caja = nullptr;
        // Closing a subwindow may delete it. The QPointer then turns null, and the check near the
        // end reads null and hidden alike as closed.
        QPointer<QMdiSubWindow> sub;
        if (donde == QLatin1String("dialogo")) {
            dialogo = std::make_unique<QDialog>(ventana.get());
            caja = new QLineEdit(dialogo.get());
            VistaPreviaTeclado(dialogo.get(), tomaCtrlS);
            dialogo->show();
            dialogo->activateWindow();
            QApplication::processEvents();
        } else if (!donde.isEmpty()) {
            // Created without a parent because addSubWindow() puts it inside a subwindow, which
            // then owns it.
            auto* w = new QWidget;
            auto* lay = new QVBoxLayout(w);
            // The only control refuses the focus and caja stays null, so the focus step below is
            // skipped and the key has to reach the preview without a focused control.
            if (donde == QLatin1String("sinFoco")) {
                auto* b = new QPushButton(QStringLiteral("1"), w);
                b->setFocusPolicy(Qt::NoFocus);
                lay->addWidget(b);
            } else {
                caja = new QLineEdit(w);
                lay->addWidget(caja);
            }
            // Three setups come out of this chain: "reclama" adds a predicate that claims the S
            // key as a shortcut, "toma" and "sinFoco" install the preview alone, and "ignora" gets
            // no preview at all, which leaves the key unused.
            if (donde == QLatin1String("reclama"))
                VistaPreviaTeclado(w, tomaCtrlS, [](const QKeyEvent* k) { return k->key() == Qt::Key_S; });
            else if (donde != QLatin1String("ignora"))
                VistaPreviaTeclado(w, tomaCtrlS);
            sub = ventana->Area()->addSubWindow(w);
            sub->show();
            ventana->Area()->setActiveSubWindow(sub);
            QApplication::processEvents();
        }
        // Checking the focus here keeps a later failure meaningful: with the focus elsewhere, the
        // key would not be testing this window.
        if (caja) {
            caja->setFocus();
            QApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(caja));
        }
        // No is the answer that keeps the main window open, which the last two checks require in
        // every row.
        if (pregunta) entorno->ui.Responder(ui::Respuesta::No);
        QWidget* foco = QApplication::focusWidget();
        // The key goes to the widget with the focus, as real typing would; with none, it goes to
        // the main window.
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(ventana.get()), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(entorno->Textos(),
                 pregunta ? QStringList{QStringLiteral("¿Está seguro de que quiere\nabandonar la aplicación?")} : QStringList{});
        // The condition reads as (pregunta || cerrada) ? 0 : 1. For "toma" both are false and one
        // key is expected; for "ignora" cerrada is true and for no windows pregunta is true, so
        // none is.
        QCOMPARE(tomadas, pregunta || cerrada ? 0 : 1);
        // Only the rows that added a subwindow are checked; in the other two sub was never set.
        if (!donde.isEmpty() && donde != QLatin1String("dialogo")) QCOMPARE(sub && sub->isVisible(), !cerrada);
        QVERIFY(ventana->isVisible());
        QCOMPARE(terminaciones, 0);
    }

    void pistasDeLaBarra() {
        Crear();
        gRutaEmpresa = QStringLiteral("01.MDB");
        ventana->resize(1024, 768);
        ventana->show();
        ventana->MDIForm_Activate();
        // The buttons need their laid-out positions before centro() can read them.
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        QToolBar* barra = ventana->toolDulmarok();
        // geometry() is relative to the toolbar, the same origin as the x handed to
        // toolDulmarok_MouseMove.
        auto centro = [&](QAction* a) { return barra->widgetForAction(a)->geometry().center().x(); };
        ventana->toolDulmarok_MouseMove(centro(ventana->Boton(QStringLiteral("clientes"))));
        QCOMPARE(ventana->TextoPanel(1), QStringLiteral("Fichero de Clientes."));
        // The hint of the clientes button is still in the panel at this point, so an empty text
        // shows that it was removed.
        ventana->toolDulmarok_MouseMove(centro(barra->actions().at(2)));  // a separator
        QCOMPARE(ventana->TextoPanel(1), QString());
        QAction* conexion = ventana->Boton(QStringLiteral("Conexion"));
        ventana->toolDulmarok_MouseMove(centro(conexion));
        QCOMPARE(ventana->TextoPanel(1), QStringLiteral("Establece un Soporte Remoto."));
        // Panel hint and tooltip are separate texts: this button has the first without the second,
        // and the exit button's tooltip names its shortcut.
        QVERIFY(barra->widgetForAction(conexion)->toolTip().isEmpty());
        QCOMPARE(barra->widgetForAction(ventana->Boton(QStringLiteral("salir")))->toolTip(), QStringLiteral("Salir (Ctrl+S)"));
        ventana->toolDulmarok_MouseMove(barra->width() + 50);  // past the last button
        QCOMPARE(ventana->TextoPanel(1), QString());
        // A key no button has does nothing.
        ventana->toolDulmarok_ButtonClick(QStringLiteral("CLIENTES"));
    }

    // The pointer moved over every button writes that button's hint; over a
    // separator the hint goes.
    void pistasConElRaton() {
        Crear();
        gRutaEmpresa = QStringLiteral("01.MDB");
        // Wide enough for every button to be laid out on the bar instead of in its overflow menu;
        // the visibility check in the loop confirms it.
        ventana->resize(1400, 768);
        ventana->show();
        ventana->MDIForm_Activate();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        QToolBar* barra = ventana->toolDulmarok();
        int cuantos = 0;
        const menu::Boton* botones = menu::Botones(cuantos);
        const auto acciones = barra->actions();
        // Toolbar actions and table entries are paired by index below, so their lengths must agree
        // first.
        QCOMPARE(acciones.size(), cuantos);
        for (int i = 0; i < cuantos; ++i) {
            QWidget* b = barra->widgetForAction(acciones[i]);
            QVERIFY(b->isVisible());
            QTest::mouseMove(b, b->rect().center());
            QApplication::processEvents();
            // Where the table has no hint, fromUtf8 of a null pointer gives an empty string, which
            // matches a cleared panel. Each step starts from the previous button's hint, so a
            // stale text is caught.
            QCOMPARE(ventana->TextoPanel(1), QString::fromUtf8(botones[i].pista));
        }
    }

    // The pictures come from the icon theme by their freedesktop names, or
    // are the program's own; a disabled button looks otherwise than an enabled one.
    void imagenesDeLaBarra() {
        Crear();
        ventana->resize(1400, 768);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        int cuantos = 0;
        const menu::Boton* botones = menu::Botones(cuantos);
        QToolBar* barra = ventana->toolDulmarok();
        for (int i = 0; i < cuantos; ++i) {
            // Entries without a key have no button to look up and are passed over.
            if (!botones[i].clave) continue;
            QAction* a = ventana->Boton(QString::fromLatin1(botones[i].clave));
            const BotonComun* comun = BotonDeClave(QString::fromLatin1(botones[i].clave));
            QVERIFY2(comun, botones[i].clave);
            const QString nombre = QString::fromLatin1(comun->icono);
            QVERIFY2(!a->icon().isNull(), botones[i].clave);
            // QIcon::name() is filled for an icon taken from the theme and empty for one built
            // from the program's own picture, so it tells which source was used.
            QCOMPARE(a->icon().name(), IconoDelTema(nombre) ? nombre : QString());
            QWidget* b = barra->widgetForAction(a);
            // The button may be disabled at this moment, as no company is open. It is forced on
            // for the first picture and off for the second, then given back its state.
            const bool antes = a->isEnabled();
            a->setEnabled(true);
            const QImage encendido = b->grab().toImage();
            a->setEnabled(false);
            QVERIFY2(b->grab().toImage() != encendido, botones[i].clave);
            a->setEnabled(antes);
        }
        // The domain's own pictures stand where no theme has one.
        QVERIFY(!IconoDelTema(QStringLiteral("brevantilo-factura-venta")));
        // Together with the line above, this makes sure the icon theme in use covers both outcomes
        // of the name check: one icon that is missing from it and one that it has.
        QVERIFY(IconoDelTema(QStringLiteral("accessories-calculator")));
    }

    // The file is used only when the screen is large enough and the file exists. The 1024x600 row
    // shows that width alone is not enough.
    void imagenDeFondo_data() {
        QTest::addColumn<QSize>("pantalla");
        QTest::addColumn<bool>("fichero");
        QTest::addColumn<bool>("usada");
        QTest::newRow("800x600") << QSize(800, 600) << true << false;
        QTest::newRow("1024x600") << QSize(1024, 600) << true << false;
        QTest::newRow("1024x768 con fichero") << QSize(1024, 768) << true << true;
        QTest::newRow("1024x768 sin fichero") << QSize(1024, 768) << false << false;
    }
    void imagenDeFondo() {
        QFETCH(QSize, pantalla);
        QFETCH(bool, fichero);
        QFETCH(bool, usada);
        // The name is relative to the current directory, so a file left by an earlier row would
        // spoil the row that expects none.
        QFile::remove(QStringLiteral("fondo1024.jpg"));
        if (fichero) {
            QImage imagen(64, 48, QImage::Format_RGB32);
            imagen.fill(Qt::darkGreen);
            QVERIFY(imagen.save(QStringLiteral("fondo1024.jpg"), "JPG"));
        }
        // The screen size comes from the test environment and has to be set before the window is
        // built.
        entorno->sistema.pantalla = pantalla;
        Crear();
        QCOMPARE(ventana->ImagenFondo(), usada ? QStringLiteral("fondo1024.jpg") : QString());
        QCOMPARE(frmBrevantilo::ImagenIncorporada().size(), QSize(800, 600));
    }
};

// Tests of the splash and the about box. There is no init() here, so acercaDe, which needs answers
// and messages, makes its own Entorno.
class PruebaVentanasPequenas : public QObject {
    Q_OBJECT
private slots:
    void inicioSeCierraConClicOTecla_data() {
        QTest::addColumn<bool>("tecla");
        QTest::newRow("clic") << false;
        QTest::newRow("tecla") << true;
    }
    void inicioSeCierraConClicOTecla() {
        QFETCH(bool, tecla);
        frmInicio inicio;
        QCOMPARE(inicio.Timer1->interval(), 5000);
        // The countdown runs from construction, before the splash has been shown.
        QVERIFY(inicio.Timer1->isActive());
        inicio.show();
        QVERIFY(QTest::qWaitForWindowExposed(&inicio));
        if (tecla) QTest::keyClick(&inicio, Qt::Key_Space);
        else QTest::mouseClick(&inicio, Qt::LeftButton);
        QCOMPARE(inicio.result(), int(QDialog::Accepted));
        QVERIFY(!inicio.isVisible());
        // A timer left running could fire later on a splash that is already closed.
        QVERIFY(!inicio.Timer1->isActive());
    }

    // Whenever the close comes, at the first pass of events (which, for a
    // splash shown before the application's loop, runs inside its show), before
    // it is shown or with its loop running, exec() returns once, accepted, the
    // splash hidden and its timer stopped.
    void inicioSeCierraEnCualquierMomento_data() {
        QTest::addColumn<int>("cierre");
        QTest::newRow("clic al aparecer") << int(CierreInicio::Clic);
        QTest::newRow("tecla al aparecer") << int(CierreInicio::Tecla);
        QTest::newRow("clic y tecla al aparecer") << int(CierreInicio::ClicYTecla);
        QTest::newRow("temporizador al aparecer") << int(CierreInicio::Temporizador);
        QTest::newRow("temporizador antes de mostrarse") << int(CierreInicio::TemporizadorAntes);
        QTest::newRow("clic con el inicio en marcha") << int(CierreInicio::ClicEnMarcha);
    }
    void inicioSeCierraEnCualquierMomento() {
        QFETCH(int, cierre);
        frmInicio inicio;
        // Counts finished signals, so that two closes close together, as with a click and a key,
        // are seen to end the dialog only once.
        int cierres = 0;
        connect(&inicio, &QDialog::finished, this, [&cierres] { ++cierres; });
        // Only three cases need injected input. It is armed before exec(), because the input is
        // sent as the splash appears, and lives on so that Enviada() can confirm it was really
        // sent.
        std::optional<pruebas::EntradaAlMostrarse> entrada;
        switch (CierreInicio(cierre)) {
        case CierreInicio::Clic: entrada.emplace(inicio.objectName(), pruebas::Entrada::Clic); break;
        case CierreInicio::Tecla: entrada.emplace(inicio.objectName(), pruebas::Entrada::Tecla); break;
        case CierreInicio::ClicYTecla: entrada.emplace(inicio.objectName(), pruebas::Entrada::ClicYTecla); break;
        // start(0) replaces the 5000 ms interval, so the timer fires at the first pass of events.
        case CierreInicio::Temporizador: inicio.Timer1->start(0); break;
        case CierreInicio::TemporizadorAntes:
            inicio.Timer1->start(0);
            // Events are run until the splash has closed, before exec() is ever called; exec()
            // must then return instead of waiting for a close that has already happened.
            QTRY_COMPARE(cierres, 1);
            break;
        case CierreInicio::ClicEnMarcha:
            // The delay lets exec() enter its loop first, which is the ordinary case of a user
            // clicking.
            QTimer::singleShot(100, &inicio, [&inicio] { QTest::mouseClick(&inicio, Qt::LeftButton); });
            break;
        }
        // Set up before exec(), which blocks. If exec() has to be ended by this watchdog, the next
        // check fails with its own message before the result is looked at.
        const pruebas::Vigilante vigilante(inicio.objectName(), 3000);
        const int resultado = inicio.exec();
        QVERIFY2(!vigilante.Disparado(), "exec() del inicio seguía esperando con el inicio ya cerrado");
        if (entrada) QVERIFY(entrada->Enviada());
        QCOMPARE(resultado, int(QDialog::Accepted));
        // In the case closed before being shown, this 1 was already reached before exec(), so
        // exec() must not signal a second close.
        QCOMPARE(cierres, 1);
        QVERIFY(!inicio.isVisible());
        QVERIFY(!inicio.Timer1->isActive());
    }

    void acercaDe() {
        pruebas::Entorno e;
        // The instance is shared and not owned by the test, which only hides it again with Escape.
        frmAcerca& a = frmAcerca::Instancia();
        QCOMPARE(a.windowTitle(), QStringLiteral("Acerca de Norvalte Brevantilo"));
        QCOMPARE(frmAcerca::TextoVersion(5, 2, 7), QStringLiteral("Versión 5.2.7"));
        // Only the prefix is checked on the real label, as the numbers change with the build; the
        // formatting is tested above with 5, 2 and 7.
        QVERIFY(a.lblVersion->text().startsWith(QStringLiteral("Versión ")));
        QCOMPARE(a.lblTitle->text(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QCOMPARE(frmAcerca::NombrePrograma(QStringLiteral("/"), QStringLiteral("no-existe")), QString());
        // An empty file in the current directory is enough, since NombrePrograma is only expected
        // to find that it exists.
        QFile f(QStringLiteral("prog"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(frmAcerca::NombrePrograma(QDir::currentPath() + QLatin1Char('/'), QStringLiteral("prog")), QStringLiteral("prog"));
        // The folder is accepted with or without its closing slash, and both forms give the same
        // name.
        QCOMPARE(frmAcerca::NombrePrograma(QDir::currentPath(), QStringLiteral("prog")), QStringLiteral("prog"));
        // Checked before show(), hence isHidden(), which reports each control's own state while
        // the box is still closed.
        QVERIFY(a.eti->isHidden() && a.picCaptura->isHidden() && a.picVentana->isHidden());
        QVERIFY(a.cmdOK->isDefault());
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QTest::keyClick(&a, Qt::Key_Escape);
        QVERIFY(!a.isVisible());
        // The answer must be waiting before StartSysInfo() puts up its message.
        e.ui.Responder(ui::Respuesta::Aceptar);
        a.StartSysInfo();
        QCOMPARE(e.Textos(), QStringList{QStringLiteral("La información del sistema no está disponible en este equipo.")});
        QCOMPARE(e.ui.Mensajes().front().icono, ui::Icono::Ninguno);
        // An empty list of launched programs confirms that the message replaced any attempt to
        // start one.
        QVERIFY(e.sistema.programas.empty());
        COMPROBAR_MENSAJES(e);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaPrincipal)
REGISTRAR_PRUEBA(PruebaVentanasPequenas)

}  // namespace PRUEBA_UNICA

#include "tst_frmBrevantilo.moc"
