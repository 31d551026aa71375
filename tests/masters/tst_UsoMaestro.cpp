// The master window as a user meets it, driven by the mouse and the keys:
// every toolbar button by a click, every button's hint, pictures that change
// when a button is disabled, the window's own access keys before the main
// menu's, Ctrl+Tab between tabs, the focus and the place of a newly opened
// window.

#include "support/PruebaConPrincipal.h"
#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modIconos.h"
#include "masters/families/frmFamilias.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

void Familia(int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias"))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Nombre"), nombre)
        .Guardar();
}

long long Familias() { return BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM Familias").Entero(); }

// The look-up window, choosing family 5 as soon as it shows.
class BuscarPrueba : public QDialog {
public:
    using QDialog::QDialog;
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        setProperty("Eleccion", true);
        setProperty("Resultado1", QStringLiteral("5"));
        setProperty("Resultado2", QStringLiteral("Aglomerados"));
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

void Procesar() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QImage Vista(QWidget* w) { return w->grab().toImage(); }

// Closes each modal window as soon as it shows, keeping the last one's title.
class CierreModales {
public:
    CierreModales() {
        QObject::connect(&vigia_, &QTimer::timeout, [this] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                abierta = m->windowTitle();
                m->close();
            }
        });
        vigia_.start(0);
    }
    QString abierta;

private:
    QTimer vigia_;
};

}  // namespace

class PruebaUsoMaestro : public PruebaConPrincipal {
    Q_OBJECT

    frmFamilias* Abrir() {
        principal->Item(QStringLiteral("mnuFicFamilias"))->trigger();
        Procesar();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmFamilias*>(sub->widget()) : nullptr;
    }
    static QAction* Boton(frmMaestro* w, const QString& clave) {
        for (QAction* a : w->toolFichero->actions())
            if (a->objectName() == clave) return a;
        return nullptr;
    }
    static QLineEdit* Linea(frmMaestro* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // The master window of that name made and shown in the work area.
    frmMaestro* Mostrar(const QString& ventana) {
        auto* w = qobject_cast<frmMaestro*>(CrearVentana(ventana));
        if (!w) return nullptr;
        MostrarVentanaHija(w, principal.get());
        Procesar();
        return w;
    }
    static void Clic(frmMaestro* w, const QString& clave) {
        QWidget* b = w->toolFichero->widgetForAction(Boton(w, clave));
        QVERIFY(b && b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        Procesar();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void cleanupTestCase() { RegistrarVentanas(); }  // the real look-up window back for the other classes
    void init() {
        AbrirPrincipal();
        // Wide enough for the whole toolbar.
        principal->resize(1400, 900);
        Procesar();
    }
    void cleanup() { CerrarPrincipal(); }

    // A click on each button does what its key does; the first family of an
    // empty company is added by mouse.
    void botonesConElRaton_data() {
        QTest::addColumn<QString>("clave");
        for (const char* c : {"añadir", "guardar", "cancelar", "eliminar", "primero", "anterior", "siguiente", "ultimo", "actualizar",
                              "buscar", "orden nombre", "orden codigo", "imprimir", "duplicar", "ayuda", "salir"})
            QTest::newRow(c) << QString::fromUtf8(c);
    }
    void botonesConElRaton() {
        QFETCH(QString, clave);
        RegistrarVentana(QStringLiteral("frmBuscar"), [](QWidget* padre) -> QWidget* { return new BuscarPrueba(padre); });
        const bool vacia = clave == QStringLiteral("añadir");
        if (!vacia) {
            Familia(3, QStringLiteral("Barnices"));
            Familia(5, QStringLiteral("Aglomerados"));
            Familia(7, QStringLiteral("Maderas"));
        }
        frmFamilias* w = Abrir();
        QVERIFY(w);
        QPointer<frmFamilias> vigilada(w);
        QCOMPARE(Linea(w, 0)->text(), vacia ? QString() : QStringLiteral("7"));
        if (clave == QLatin1String("guardar") || clave == QLatin1String("cancelar")) {
            Linea(w, 1)->setFocus();
            QTest::keyClicks(Linea(w, 1), QStringLiteral("Pinos"));
        }
        if (clave == QLatin1String("eliminar")) e->ui.Responder(Respuesta::Si);
        if (clave == QLatin1String("duplicar")) e->ui.ResponderEntrada(QStringLiteral("9"));
        if (clave == QLatin1String("ayuda")) e->ui.Responder(Respuesta::Aceptar);
        if (clave == QLatin1String("actualizar")) Familia(8, QStringLiteral("Colas"));
        if (clave == QLatin1String("orden codigo")) Clic(w, QStringLiteral("orden nombre"));
        e->impresion.primitivas.clear();

        Clic(w, clave);

        const QString codigo = vigilada ? Linea(w, 0)->text() : QString();
        if (clave == QStringLiteral("añadir")) {
            QVERIFY(w->Ciclo().anadiendo());
            QCOMPARE(codigo, QStringLiteral("1"));
            QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(0));
            Tecla(Qt::Key_Escape);
        } else if (clave == QLatin1String("guardar")) {
            QCOMPARE(BaseDatosCompartida().Scalar("SELECT Nombre FROM Familias WHERE Codigo = 7").Texto(),
                     QStringLiteral("Pinos"));
            QVERIFY(!w->Ciclo().modificado());
        } else if (clave == QLatin1String("cancelar")) {
            QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Maderas"));
            QVERIFY(!w->Ciclo().modificado());
        } else if (clave == QLatin1String("eliminar")) {
            QCOMPARE(Familias(), 2);
            QCOMPARE(codigo, QStringLiteral("5"));
        } else if (clave == QLatin1String("primero")) {
            QCOMPARE(codigo, QStringLiteral("3"));
        } else if (clave == QLatin1String("anterior")) {
            QCOMPARE(codigo, QStringLiteral("5"));
        } else if (clave == QLatin1String("siguiente") || clave == QLatin1String("ultimo")) {
            QCOMPARE(codigo, QStringLiteral("7"));  // already the last
        } else if (clave == QLatin1String("actualizar")) {
            QCOMPARE(codigo, QStringLiteral("7"));
            Clic(w, QStringLiteral("ultimo"));
            QCOMPARE(Linea(w, 0)->text(), QStringLiteral("8"));  // the family added meanwhile
        } else if (clave == QLatin1String("buscar")) {
            QCOMPARE(codigo, QStringLiteral("5"));
        } else if (clave == QLatin1String("orden nombre")) {
            QVERIFY(Boton(w, clave)->isChecked());
            QCOMPARE(codigo, QStringLiteral("5"));  // Aglomerados first by name
        } else if (clave == QLatin1String("orden codigo")) {
            QVERIFY(Boton(w, clave)->isChecked());
            QCOMPARE(codigo, QStringLiteral("3"));
        } else if (clave == QLatin1String("imprimir")) {
            QVERIFY(!e->impresion.primitivas.empty());
        } else if (clave == QLatin1String("duplicar")) {
            QCOMPARE(codigo, QStringLiteral("9"));
            QCOMPARE(Familias(), 4);
        } else if (clave == QLatin1String("ayuda")) {
            QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encuentra el fichero de ayuda Brevantilo.qch.")});
        } else if (clave == QLatin1String("salir")) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!vigilada);
        }
    }

    // Every button writes its hint into the status bar, enabled or not, and a
    // separator clears it; in the state shown and in the state changed.
    void pistas_data() {
        QTest::addColumn<bool>("cambiada");
        QTest::newRow("familia mostrada") << false;
        QTest::newRow("familia cambiada") << true;
    }
    void pistas() {
        QFETCH(bool, cambiada);
        Familia(3, QStringLiteral("Barnices"));
        frmFamilias* w = Abrir();
        QVERIFY(w);
        if (cambiada) QTest::keyClicks(Linea(w, 1), QStringLiteral("!"));
        QCOMPARE(Boton(w, QStringLiteral("guardar"))->isEnabled(), cambiada);
        auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        const auto acciones = w->toolFichero->actions();
        int botones = 0;
        for (int i = 0; i < acciones.size(); ++i) {
            QWidget* b = w->toolFichero->widgetForAction(acciones[i]);
            QVERIFY(b->isVisible());
            QTest::mouseMove(b, b->rect().center());
            Procesar();
            QCOMPARE(panel->text(), w->Pista(i + 1));
            if (!acciones[i]->isSeparator()) {
                QVERIFY2(!panel->text().isEmpty(), qPrintable(acciones[i]->objectName()));
                ++botones;
            }
        }
        QCOMPARE(botones, 16);
        // Over a field box the hint goes.
        QTest::mouseMove(Linea(w, 1), Linea(w, 1)->rect().center());
        Procesar();
        QCOMPARE(panel->text(), QString());
        if (cambiada) e->ui.Responder(Respuesta::No);  // closing drops the change
    }

    // The buttons' pictures come from the icon theme or the program's own,
    // and a disabled button shows another picture than an enabled one.
    void imagenes() {
        Familia(3, QStringLiteral("Barnices"));
        frmFamilias* w = Abrir();
        QVERIFY(w);
        const QStringList nombres = {"document-save", "document-revert", "document-new", "edit-delete", "go-first", "go-previous",
                                     "go-next", "go-last", "view-refresh", "edit-find", "brevantilo-orden-codigo",
                                     "brevantilo-orden-nombre", "document-print", "edit-copy", "help-contents", "window-close"};
        QStringList vistos;
        for (QAction* a : w->toolFichero->actions()) {
            if (a->isSeparator()) continue;
            QVERIFY(!a->icon().isNull());
            vistos << a->icon().name();
            QWidget* b = w->toolFichero->widgetForAction(a);
            const bool antes = a->isEnabled();
            a->setEnabled(true);
            const QImage encendido = Vista(b);
            a->setEnabled(false);
            QVERIFY2(Vista(b) != encendido, qPrintable(a->objectName()));
            a->setEnabled(antes);
        }
        QStringList esperados;
        for (const QString& n : nombres) esperados << (IconoDelTema(n) ? n : QString());
        QCOMPARE(vistos, esperados);
    }

    // Alt and a letter marked in the active window is the window's: the tabs
    // of the master window win over the main menu's "Compras", "Empresa" and
    // "Ayuda"; with no child window the menu takes them.
    void teclasDeAcceso_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("pestana");
        QTest::newRow("Alt+C: Artí&culos, no Compras") << int(Qt::Key_C) << 1;
        QTest::newRow("Alt+E: &Estadisticas, no Empresa") << int(Qt::Key_E) << 2;
        QTest::newRow("Alt+A: &Acumulados, no Ayuda") << int(Qt::Key_A) << 3;
        QTest::newRow("Alt+G: Datos &Generales") << int(Qt::Key_G) << 0;
    }
    void teclasDeAcceso() {
        QFETCH(int, tecla);
        QFETCH(int, pestana);
        Familia(3, QStringLiteral("Barnices"));
        frmFamilias* w = Abrir();
        QVERIFY(w);
        w->PestanaSeleccionada(tecla == Qt::Key_G ? 2 : 0);
        for (int vez = 0; vez < 2; ++vez) {  // the same each time, no alternation with the menu
            Tecla(Qt::Key(tecla), Qt::AltModifier);
            QCOMPARE(w->tabFichero->currentIndex(), pestana);
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
            QVERIFY(principal->menuBar()->isEnabled());
        }
        // Without a child window the main menu has the key.
        principal->Area()->closeAllSubWindows();
        Procesar();
        QTest::keyClick(principal.get(), Qt::Key_E, Qt::AltModifier);
        Procesar();
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("mnuEmpresa"));
        menu->close();
        Procesar();
    }

    // A party's window: Alt+C chooses "Datos &Comerciales" and Alt+E its
    // letter's tab, not the Compras and Empresa menus, with the focus in a
    // box and each time alike.
    void teclasDeAccesoDeTercero_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("tecla");
        for (const char* v : {"frmClientes", "frmProveedores"})
            for (int t : {int(Qt::Key_C), int(Qt::Key_E)}) QTest::addRow("%s Alt+%c", v, char(t)) << QString::fromLatin1(v) << t;
    }
    void teclasDeAccesoDeTercero() {
        QFETCH(QString, ventana);
        QFETCH(int, tecla);
        frmMaestro* w = Mostrar(ventana);
        QVERIFY(w);
        int pestana = -1;
        for (int i = 0; i < w->tabFichero->count(); ++i)
            if (QKeySequence::mnemonic(w->tabFichero->tabText(i)) == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(tecla)))) pestana = i;
        QVERIFY2(pestana > 0, "the window marks the letter on a tab");
        for (int vez = 0; vez < 2; ++vez) {
            w->PestanaSeleccionada(0);
            Procesar();
            w->bdCampo.at(1)->setFocus();
            Procesar();
            Tecla(Qt::Key(tecla), Qt::AltModifier);
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
            QCOMPARE(w->tabFichero->currentIndex(), pestana);
        }
    }

    // The options window's "Accesos y &Contraseñas ..." answers Alt+C, not "Compras".
    void teclaDeAccesoDeOtraVentana() {
        principal->Item(QStringLiteral("mnuUtiOpcionesGenerales"))->trigger();
        Procesar();
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        QVERIFY(sub);
        QCOMPARE(sub->widget()->objectName(), QStringLiteral("frmOpcionesGenerales"));
        // The button presses as a click does (after its short animation) and
        // opens the password editor, which is closed as soon as it shows.
        CierreModales vigia;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sub->widget(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTRY_COMPARE(vigia.abierta, QStringLiteral("Accesos y Contraseñas"));
    }

    // Ctrl+Tab and Ctrl+PgDn go to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp
    // to the previous, round the tabs that can be chosen.
    void pestanasConElTeclado_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mayusculas");
        QTest::addColumn<QList<int>>("recorrido");  // the current tab after each press, from tab 0
        const QList<int> adelante = {1, 2, 3, 0}, atras = {3, 2, 1, 0};
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << adelante;
        QTest::newRow("Ctrl+AvPág") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << adelante;
        QTest::newRow("Ctrl+Mayús+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << atras;
        QTest::newRow("Ctrl+RePág") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << atras;
    }
    void pestanasConElTeclado() {
        QFETCH(int, tecla);
        QFETCH(int, mayusculas);
        QFETCH(QList<int>, recorrido);
        Familia(3, QStringLiteral("Barnices"));
        frmFamilias* w = Abrir();
        QVERIFY(w);
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        QList<int> vistas;
        for (int i = 0; i < recorrido.size(); ++i) {
            Tecla(Qt::Key(tecla), Qt::KeyboardModifiers(mayusculas));
            vistas << w->tabFichero->currentIndex();
        }
        QCOMPARE(vistas, recorrido);
        QCOMPARE(principal->Area()->activeSubWindow(), sub);
    }

    // In quick add only the general tab can be chosen: Ctrl+Tab stays on it.
    void pestanasEnAltaRapida() {
        auto* w = qobject_cast<frmFamilias*>(CrearVentana(QStringLiteral("frmFamilias")));
        w->setProperty("AltaRapida", QStringLiteral("12"));
        MostrarVentanaHija(w, principal.get());
        Procesar();
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(1));
        Tecla(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        Tecla(Qt::Key_Escape);  // back to the code box
        Tecla(Qt::Key_Escape);  // the new family dropped
    }

    // On an empty table the window's keys work in every state, each key
    // going where the keyboard sends it (the focused control, else the
    // active window): a record started with Ctrl+D and dropped with Ctrl+C
    // leaves every box locked, and Ctrl+D starts the next; Ctrl+S closes.
    void tablaVaciaPorTeclado_data() {
        QTest::addColumn<QString>("ventana");
        for (const char* v : {"frmClientes", "frmFamilias", "frmArticulos", "frmCajas", "frmProveedores", "frmZonas",
                              "frmTiposImpuestos", "frmFormasPago", "frmRepresentantes", "frmObras"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }
    void tablaVaciaPorTeclado() {
        QFETCH(QString, ventana);
        auto* w = qobject_cast<frmMaestro*>(CrearVentana(ventana));
        QVERIFY(w);
        const QPointer<frmMaestro> vigilada(w);
        MostrarVentanaHija(w, principal.get());
        Procesar();
        QVERIFY(!w->Ciclo().hay_registros());
        QWidget* codigo = w->bdCampo.at(0);
        for (int vez = 1; vez <= 2; ++vez) {
            Tecla(Qt::Key_D, Qt::ControlModifier);
            QVERIFY2(w->Ciclo().anadiendo(), qPrintable(QStringLiteral("Ctrl+D, vez %1").arg(vez)));
            QVERIFY(codigo->isEnabled());
            QCOMPARE(QApplication::focusWidget(), codigo);
            Tecla(Qt::Key_C, Qt::ControlModifier);
            QVERIFY(!w->Ciclo().anadiendo());
            QVERIFY(!codigo->isEnabled());
            QVERIFY(!w->bdCampo.at(1)->isEnabled());
        }
        QCOMPARE(principal->Area()->activeSubWindow() ? principal->Area()->activeSubWindow()->widget() : nullptr, w);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
    }

    // Esc in the code box gives a new record up: at once while nothing was
    // typed in it, after the unsaved-changes question once something was
    // (Cancel keeps the record and its typing, No drops them).
    void escapeEnCodigoDeNuevo_data() { tablaVaciaPorTeclado_data(); }
    void escapeEnCodigoDeNuevo() {
        QFETCH(QString, ventana);
        frmMaestro* w = Mostrar(ventana);
        QVERIFY(w);
        QWidget* codigo = w->bdCampo.at(0);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), codigo);
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(e->Textos(), QStringList{});

        Tecla(Qt::Key_D, Qt::ControlModifier);
        int caja = -1;  // the first box after the code that takes this typing
        for (const auto& [i, control] : w->bdCampo) {
            auto* l = qobject_cast<QLineEdit*>(control);
            if (i == 0 || !l || !l->isEnabled() || !l->isVisible() || l->isReadOnly()) continue;
            Escribir(l, QStringLiteral("Tecleado"));
            if (l->text() == QLatin1String("Tecleado")) {
                caja = i;
                break;
            }
        }
        QVERIFY(caja > 0);
        codigo->setFocus();
        Procesar();
        e->ui.Responder(Respuesta::Cancelar);
        Tecla(Qt::Key_Escape);
        QCOMPARE(e->Textos().size(), 1);
        QCOMPARE(e->ui.Mensajes().at(0).botones, ui::Botones::SiNoCancelar);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(caja), QStringLiteral("Tecleado"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Escape);
        QCOMPARE(e->Textos().size(), 2);
        QVERIFY(!w->Ciclo().anadiendo());
        QVERIFY(w->Texto(caja) != QStringLiteral("Tecleado"));
    }

    // A record being added has no notes yet: Alt+T and F10 say so and open
    // nothing, in every master with notes.
    void anotacionesEnAlta_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("nombre");  // the window's noun with its article
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mayusculas");
        const std::pair<const char*, const char*> ventanas[] = {{"frmClientes", "el cliente "},
                                                                {"frmProveedores", "el proveedor "},
                                                                {"frmRepresentantes", "el representante "},
                                                                {"frmObras", "la obra "},
                                                                {"frmEmpleados", "el empleado "},
                                                                {"frmArticulos", "el articulo "}};
        for (const auto& [v, n] : ventanas) {
            QTest::addRow("%s Alt+T", v) << QString::fromLatin1(v) << QString::fromUtf8(n) << int(Qt::Key_T) << int(Qt::AltModifier);
            QTest::addRow("%s F10", v) << QString::fromLatin1(v) << QString::fromUtf8(n) << int(Qt::Key_F10) << int(Qt::NoModifier);
        }
    }
    void anotacionesEnAlta() {
        QFETCH(QString, ventana);
        QFETCH(QString, nombre);
        QFETCH(int, tecla);
        QFETCH(int, mayusculas);
        auto* w = qobject_cast<frmMaestro*>(CrearVentana(ventana));
        QVERIFY(w);
        MostrarVentanaHija(w, principal.get());
        Procesar();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo().anadiendo());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        // The notes button's tab on show, so that its access key is live.
        auto* boton = w->findChild<QPushButton*>(QStringLiteral("btnAnotaciones"));
        QVERIFY(boton);
        for (int i = 0; i < w->tabFichero->count(); ++i)
            if (w->tabFichero->widget(i)->isAncestorOf(boton)) w->tabFichero->setCurrentIndex(i);
        Procesar();
        QVERIFY(boton->isVisible());
        CierreModales vigia;
        e->ui.Responder(ui::Respuesta::Aceptar);
        Tecla(tecla, Qt::KeyboardModifiers(mayusculas));
        // An access key presses the button after its short animation.
        QTRY_VERIFY(!vigia.abierta.isEmpty() || !e->ui.Mensajes().isEmpty());
        QCOMPARE(vigia.abierta, QString());
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QCOMPARE(e->ui.Mensajes().at(0).texto, QStringLiteral("Debe de guardar ") + nombre + QStringLiteral("antes de abrir sus anotaciones."));
        QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        QVERIFY(w->Ciclo().anadiendo());
        w->Ciclo().cancela_registro();
    }

    // A master window opened while another is open gets the focus where it
    // belongs, and so does the first one when it comes back; each opens in
    // the middle of the work area.
    void focoYPosicionAlAbrir() {
        Familia(3, QStringLiteral("Barnices"));
        principal->Item(QStringLiteral("mnuFicTiposImpuestos"))->trigger();  // an empty table
        Procesar();
        QMdiSubWindow* tipos = principal->Area()->activeSubWindow();
        QVERIFY(tipos);
        QCOMPARE(QApplication::focusWidget(), qobject_cast<frmMaestro*>(tipos->widget())->tabFichero->tabBar());
        frmFamilias* w = Abrir();
        QVERIFY(w);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(1));
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);  // its shortcuts work at once
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        QMdiSubWindow* familias = principal->Area()->activeSubWindow();
        const QRect area = principal->Area()->viewport()->rect();
        for (QMdiSubWindow* sub : {tipos, familias}) {
            QVERIFY(sub->width() < area.width() && sub->height() < area.height());
            QVERIFY2(qAbs(sub->geometry().center().x() - area.center().x()) <= 1 &&
                         qAbs(sub->geometry().center().y() - area.center().y()) <= 1,
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height())));
        }
        principal->Area()->setActiveSubWindow(tipos);
        Procesar();
        QCOMPARE(QApplication::focusWidget(), qobject_cast<frmMaestro*>(tipos->widget())->tabFichero->tabBar());
    }
};

REGISTRAR_PRUEBA(PruebaUsoMaestro)

}  // namespace PRUEBA_UNICA

#include "tst_UsoMaestro.moc"
