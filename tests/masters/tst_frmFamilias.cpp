// The family and tax-type windows, offscreen inside the real main window:
// opened from the menu, driven by keys and toolbar, quick add from another
// window, opening at a code, hints, the field rules and the articles tab.

#include "gui/RegistroVentanas.h"
#include "gui/modControlesRegistro.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/PestanaArticulos.h"
#include "masters/families/frmFamilias.h"
#include "masters/tax_types/frmTiposImpuestos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/TextoEspanol.h"
#include "app/Composicion.h"
#include "shell/Comandos.h"
#include "shell/frmBrevantilo.h"
#include "support/PruebaConPrincipal.h"
#include "support/AccionesPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/PestanasPrueba.h"
#include "support/Pruebas.h"
#include "support/Regional.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <sqlite3.h>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

void Familia(int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre).Guardar();
}

void Articulo(const QString& referencia, const QString& descripcion, int familia, int tipo = 1) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos"))
        .Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), descripcion)
        .Con(QStringLiteral("Familia"), familia)
        .Con(QStringLiteral("Tipo Impuesto"), tipo)
        .Guardar();
}

QString Campo(const QString& tabla, int codigo, const QString& campo) {
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT %1 FROM %2 WHERE Codigo = ?", {db::Identificador::De(campo), db::Identificador::De(tabla)}), {db::Valor(codigo)})
        .Texto();
}

// A window that opens another by its registry name, as the article window
// opens frmArticulos for a reference.
class FichaArticulosPrueba : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString CodigoBusqueda MEMBER codigoBusqueda)
public:
    static inline QStringList abiertas;
    QString codigoBusqueda;
    void showEvent(QShowEvent*) override { abiertas << codigoBusqueda; }
};

}  // namespace

class PruebaVentanasFamilias : public PruebaConPrincipal {
    Q_OBJECT

    template <class T>
    T* Abrir(const char* item) {
        principal->Item(QString::fromLatin1(item))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<T*>(sub->widget()) : nullptr;
    }
    static QWidget* Caja(frmMaestro* w, int i) { return w->bdCampo.at(i); }
    static QLineEdit* Linea(frmMaestro* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    static void Escribir(QWidget* caja, const QString& texto) {
        caja->setFocus();
        QTest::keyClicks(caja, texto);
        QApplication::processEvents();
    }
    static QAction* Boton(frmMaestro* w, const QString& clave) {
        for (QAction* a : w->toolFichero->actions())
            if (a->objectName() == clave) return a;
        return nullptr;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        FichaArticulosPrueba::abiertas.clear();
    }
    void cleanup() { CerrarPrincipal(); }

    void abiertaDesdeElMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("familias") << "mnuFicFamilias" << "Familias";
        QTest::newRow("tipos de impuestos") << "mnuFicTiposImpuestos" << "Tipos de Impuestos";
    }
    void abiertaDesdeElMenu() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        Familia(3, QStringLiteral("Barnices"));
        Familia(5, QStringLiteral("Aglomerados"));
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("General")).Guardar();
        auto* w = Abrir<frmMaestro>(item.toLatin1().constData());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->tabFichero->count(), 4);
        QCOMPARE(w->tabFichero->tabText(0), QStringLiteral(" Datos &Generales"));
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("Artí&culos"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Estadisticas"));
        QCOMPARE(w->tabFichero->tabText(3), QStringLiteral("&Acumulados"));
        QCOMPARE(Linea(w, 0)->text(), item == QLatin1String("mnuFicFamilias") ? QStringLiteral("5") : QStringLiteral("1"));
        QVERIFY(!Linea(w, 0)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Caja(w, 1));
        QCOMPARE(w->toolFichero->actions().size(), 26);
    }

    // A company file without the table: the error is reported and the
    // window closes at its first activation, asking nothing.
    void cargaFallida() {
        BaseDatosCompartida().DropTable(QStringLiteral("Familias"));
        e->ui.Responder(Respuesta::Aceptar);
        principal->Item(QStringLiteral("mnuFicFamilias"))->trigger();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(principal->Area()->subWindowList().size(), 0);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // The empty table: focus on the tab strip, only add, help and exit enabled.
    void tablaVacia() {
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        QCOMPARE(QApplication::focusWidget(), w->tabFichero->tabBar());
        QVERIFY(Boton(w, QStringLiteral("añadir"))->isEnabled());
        QVERIFY(!Boton(w, QStringLiteral("primero"))->isEnabled());
        QVERIFY(!Caja(w, 1)->isEnabled());
        // The shortcut works from the tab strip too.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), Caja(w, 0));
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // Keys from any box, also while their buttons are disabled; the boxes
    // keep paste, and Ctrl with Shift or Alt does not save.
    void teclas() {
        Familia(3, QStringLiteral("Barnices"));
        Familia(5, QStringLiteral("Aglomerados"));
        Familia(7, QStringLiteral("Maderas"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("5"));
        Caja(w, 3)->setFocus();
        Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);  // from the notes box
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("7"));

        QApplication::clipboard()->setText(QStringLiteral(" nobles"));
        Linea(w, 1)->setFocus();
        Linea(w, 1)->end(false);
        Tecla(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Maderas nobles"));
        QVERIFY(w->Ciclo().modificado());
        Tecla(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Campo(QStringLiteral("Familias"), 7, QStringLiteral("Nombre")), QStringLiteral("Maderas"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Campo(QStringLiteral("Familias"), 7, QStringLiteral("Nombre")), QStringLiteral("Maderas nobles"));
        QVERIFY(!Boton(w, QStringLiteral("guardar"))->isEnabled());

        // Ctrl+C cancels, from the name box.
        Escribir(Caja(w, 1), QStringLiteral("X"));
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Maderas nobles"));
        QVERIFY(!w->Ciclo().modificado());

        // Ctrl+R presses "orden nombre" and reorders; the toolbar does the same for code.
        Tecla(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(Boton(w, QStringLiteral("orden nombre"))->isChecked());
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("5"));
        Boton(w, QStringLiteral("ultimo"))->trigger();
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("7"));
        Boton(w, QStringLiteral("orden codigo"))->trigger();
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
    }

    // Enter and Escape in the boxes.
    void introYEscape() {
        Familia(3, QStringLiteral("Barnices"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        auto* notas = qobject_cast<QPlainTextEdit*>(Caja(w, 3));
        // Enter in the name box moves on to the notes; in the empty notes of an unchanged record, nothing.
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), notas);
        Tecla(Qt::Key_Return);
        QCOMPARE(notas->toPlainText(), QString());
        QCOMPARE(e->ui.Mensajes().size(), 0);
        // Typed notes take new lines.
        QTest::keyClicks(notas, QStringLiteral("uno"));
        Tecla(Qt::Key_Return);
        QTest::keyClicks(notas, QStringLiteral("dos"));
        QCOMPARE(notas->toPlainText(), QStringLiteral("uno\ndos"));
        // Enter in the empty notes of a changed record asks, and Yes saves.
        notas->clear();
        notas->setFocus();
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Enter);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("¿Guardar los datos de la familia actual?")});
        QCOMPARE(Campo(QStringLiteral("Familias"), 3, QStringLiteral("Observaciones")), QString());
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(w->tabFichero->currentIndex(), 0);

        // Adding: Escape in the name box goes back to the code box, Escape there abandons.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        Caja(w, 1)->setFocus();
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), Caja(w, 0));
        QVERIFY(w->Ciclo().anadiendo());
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        // Escape in the name box of a shown record drops its edits once the
        // unsaved-changes question is answered No.
        Escribir(Caja(w, 1), QStringLiteral("zz"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Escape);
        QCOMPARE(e->Textos().last(), QStringLiteral("La familia actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Barnices"));
    }

    // A code the program writes is never cut by the box's limit; typing is.
    void codigoMasLargoQueLaCaja() {
        Familia(9999, QStringLiteral("Última"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("10000"));
        Escribir(Caja(w, 1), QStringLiteral("Nueva"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Campo(QStringLiteral("Familias"), 10000, QStringLiteral("Nombre")), QStringLiteral("Nueva"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        Linea(w, 0)->clear();
        QTest::keyClicks(Linea(w, 0), QStringLiteral("12a345"));  // digits only, four at most
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("1234"));
        e->ui.Responder(Respuesta::No);  // a typed code is given up only when told
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // Leaving the code box on an existing code while adding shows that record.
    void codigoExistenteAlSalir() {
        Familia(3, QStringLiteral("Barnices"));
        Familia(5, QStringLiteral("Aglomerados"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        Linea(w, 0)->selectAll();
        QTest::keyClicks(Linea(w, 0), QStringLiteral("3"));
        Tecla(Qt::Key_Tab);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Barnices"));
    }

    // Leaving the code box on an existing code while the new record holds
    // what the user typed asks before that record is shown. Cancel keeps the
    // new record as it is, the typed code included; No drops it; Yes tries
    // the save, which refuses the existing code and so stops.
    void codigoExistenteConCambios_data() {
        QTest::addColumn<int>("caja");      // the box typed into before the code; -1 none
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("respuesta");  // -1: no question expected
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("anadiendo");
        QTest::addColumn<QString>("codigo");  // shown afterwards
        QTest::addColumn<QString>("nombre");
        const QString pregunta = QStringLiteral("La familia actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("nada tecleado") << -1 << "" << -1 << QStringList{} << false << "3" << "Barnices";
        QTest::newRow("cancelar") << 1 << "Colas" << int(Respuesta::Cancelar) << QStringList{pregunta} << true << "3" << "Colas";
        QTest::newRow("no") << 1 << "Colas" << int(Respuesta::No) << QStringList{pregunta} << false << "3" << "Barnices";
        QTest::newRow("sí: el código existe") << 1 << "Colas" << int(Respuesta::Si)
                                               << QStringList{pregunta, QStringLiteral("Este código ya existe.")} << true << "6"
                                               << "Colas";
        QTest::newRow("sí: sin nombre") << 3 << "nota" << int(Respuesta::Si)
                                         << QStringList{pregunta, QStringLiteral("Nombre:. Campo a rellenar obligatorio.")} << true
                                         << "3" << "";
    }
    void codigoExistenteConCambios() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(int, respuesta);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, anadiendo);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        Familia(3, QStringLiteral("Barnices"));
        Familia(5, QStringLiteral("Aglomerados"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("6"));
        if (caja >= 0) {
            Escribir(Caja(w, caja), texto);
            Linea(w, 0)->setFocus();
            QApplication::processEvents();
        }
        Linea(w, 0)->selectAll();
        QTest::keyClicks(Linea(w, 0), QStringLiteral("3"));
        if (respuesta >= 0) e->ui.Responder(static_cast<Respuesta>(respuesta));
        if (mensajes.size() > 1) e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_Tab);
        QCOMPARE(e->Textos(), mensajes);
        QCOMPARE(w->Ciclo().anadiendo(), anadiendo);
        QCOMPARE(Linea(w, 0)->text(), codigo);
        QCOMPARE(Linea(w, 1)->text(), nombre);
        if (caja == 3) QCOMPARE(qobject_cast<QPlainTextEdit*>(Caja(w, 3))->toPlainText(), texto);
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM Familias").Entero(), 2);
        QCOMPARE(Campo(QStringLiteral("Familias"), 3, QStringLiteral("Nombre")), QStringLiteral("Barnices"));
        if (anadiendo) {
            // Cancel and the failed save leave the new record being entered: it can be dropped.
            Caja(w, 1)->setFocus();
            Tecla(Qt::Key_C, Qt::ControlModifier);
            QVERIFY(!w->Ciclo().anadiendo());
        }
    }

    // Quick add from another window's code box: the new window starts the
    // record with the code, and closes after its first save.
    void altaRapida() {
        Familia(3, QStringLiteral("Barnices"));
        auto* otra = new pruebas::FichaConCodigo(5);
        MostrarVentanaHija(otra, principal.get());
        QApplication::processEvents();
        otra->caja->setText(QStringLiteral("12"));
        e->ui.Responder(Respuesta::Si);
        ComprobarCodigo(otra->caja, otra->nombre, QStringLiteral("Familias"), QStringLiteral("Nombre"));
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(otra->creandoAlta, 5);
        auto* w = qobject_cast<frmFamilias*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        QPointer<frmFamilias> vigilada(w);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), Caja(w, 1));
        for (int t = 1; t <= 3; ++t) QVERIFY(!w->tabFichero->isTabEnabled(t));
        // In quick add Enter in the notes always asks to save.
        Escribir(Caja(w, 1), QStringLiteral("Colas"));
        Caja(w, 3)->setFocus();
        QTest::keyClicks(Caja(w, 3), QStringLiteral("nota"));
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        QApplication::processEvents();
        QTest::qWait(0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        QCOMPARE(Campo(QStringLiteral("Familias"), 12, QStringLiteral("Nombre")), QStringLiteral("Colas"));
        QCOMPARE(Campo(QStringLiteral("Familias"), 12, QStringLiteral("Observaciones")), QStringLiteral("nota"));
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("El código 12 no existe.\n¿Desea darlo de alta?"),
                                           QStringLiteral("¿Guardar los datos de la familia actual?")}));
    }

    // Opening at a code: shown once; coming back keeps the user's edits.
    void abrirEnCodigo_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("familia") << "frmFamilias" << "3" << "" << "3";
        QTest::newRow("familia que no existe") << "frmFamilias" << "77" << "No se encontró la familia  con código 77" << "5";
        QTest::newRow("tipo que no existe") << "frmTiposImpuestos" << "7" << "No se encontró el tipo de impuesto  con código 7" << "2";
    }
    void abrirEnCodigo() {
        QFETCH(QString, ventana);
        QFETCH(QString, codigo);
        QFETCH(QString, mensaje);
        QFETCH(QString, muestra);
        Familia(3, QStringLiteral("Barnices"));
        Familia(5, QStringLiteral("Aglomerados"));
        for (int c : {1, 2})
            pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), c).Con(QStringLiteral("Nombre"), QStringLiteral("T%1").arg(c)).Guardar();
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        auto* w = qobject_cast<frmMaestro*>(CrearVentana(ventana));
        w->setProperty("CodigoBusqueda", codigo);
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(Linea(w, 0)->text(), muestra);
        if (!mensaje.isEmpty()) QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        // The user moves and edits, goes to another window and comes back.
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        Escribir(Caja(w, 1), QStringLiteral("!"));
        auto* otra = new QWidget;
        MostrarVentanaHija(otra, principal.get());
        QApplication::processEvents();
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
        QApplication::processEvents();
        QVERIFY(w->Ciclo().modificado());
        QVERIFY(Linea(w, 1)->text().endsWith(QLatin1Char('!')));
        QCOMPARE(e->ui.Mensajes().size(), mensaje.isEmpty() ? 0 : 1);
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }

    // Closing with unsaved changes asks; Cancel keeps the window, No closes without saving.
    void cerrar() {
        Familia(3, QStringLiteral("Barnices"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QPointer<frmFamilias> vigilada(w);
        Escribir(Caja(w, 1), QStringLiteral("X"));
        e->ui.Responder(Respuesta::Cancelar);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(vigilada && vigilada->isVisible());
        e->ui.Responder(Respuesta::No);
        Boton(w, QStringLiteral("salir"))->trigger();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        QCOMPARE(Campo(QStringLiteral("Familias"), 3, QStringLiteral("Nombre")), QStringLiteral("Barnices"));
        QCOMPARE(e->Textos(), QStringList(2, QStringLiteral("La familia actual ha sufrido modificaciones. ¿Desea guardar los cambios?")));
    }

    void pistas_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("pista");
        const QString f = QStringLiteral("frmFamilias"), t = QStringLiteral("frmTiposImpuestos");
        QTest::newRow("f2") << f << 2 << "Guarda los datos de la familia actual en disco.";
        QTest::newRow("f3") << f << 3 << "Cancela el proceso de añadir o modificar una familia ";
        QTest::newRow("f5") << f << 5 << "Permite añadir una familia nuevo.";
        QTest::newRow("f6") << f << 6 << "Elimina la familia mostrada actualmente.";
        QTest::newRow("f8") << f << 8 << "Muestra los datos de la primera familia del fichero.";
        QTest::newRow("f9") << f << 9 << "Muestra los datos de la familia anterior.";
        QTest::newRow("f10") << f << 10 << "Muestra los datos de la siguiente familia ";
        QTest::newRow("f11") << f << 11 << "Muestra los datos de la ultima familia del fichero.";
        QTest::newRow("f13") << f << 13 << "Actualizar.";
        QTest::newRow("f20") << f << 20 << "Imprime los datos de la familia según el formato de impresión elegido.";
        QTest::newRow("f22") << f << 22 << "Guarda los datos de la familia actual con otro código.";
        QTest::newRow("f25") << f << 25 << "Cierra esta ventana y vuelve al menu principal.";
        QTest::newRow("separador") << f << 4 << "";
        QTest::newRow("t6") << t << 6 << "Elimina el tipo de impuesto mostrado actualmente.";
        QTest::newRow("t8") << t << 8 << "Muestra los datos del primer tipo de impuesto del fichero.";
        QTest::newRow("t11") << t << 11 << "Muestra los datos del ultimo tipo de impuesto del fichero.";
        QTest::newRow("t5") << t << 5 << "Permite añadir un tipo de impuesto nuevo.";
    }
    void pistas() {
        QFETCH(QString, ventana);
        QFETCH(int, posicion);
        QFETCH(QString, pista);
        std::unique_ptr<frmMaestro> w(qobject_cast<frmMaestro*>(CrearVentana(ventana)));
        QCOMPARE(w->Pista(posicion), pista);
    }

    // The pointer over a button writes its hint into the status bar; over a separator it clears it.
    void pistaEnLaBarra() {
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        QVERIFY(panel);
        const auto acciones = w->toolFichero->actions();
        QWidget* guardar = w->toolFichero->widgetForAction(acciones.at(1));
        QTest::mouseMove(guardar, guardar->rect().center());
        QApplication::processEvents();
        QCOMPARE(panel->text(), QStringLiteral("Guarda los datos de la familia actual en disco."));
        QWidget* separador = w->toolFichero->widgetForAction(acciones.at(3));
        QTest::mouseMove(separador, separador->rect().center());
        QApplication::processEvents();
        QCOMPARE(panel->text(), QString());
    }

    // Tax types: the rate boxes' keys and the IVA rewrite on leaving.
    void porcentajes() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("General")).Guardar();
        auto* w = Abrir<frmTiposImpuestos>("mnuFicTiposImpuestos");
        QVERIFY(w);
        w->PestanaSeleccionada(1);
        w->PestanaSeleccionada(0);  // the general tab's first box: the IVA rate
        QCOMPARE(QApplication::focusWidget(), Caja(w, 2));
        Linea(w, 2)->clear();
        QTest::keyClicks(Linea(w, 2), QStringLiteral("4.5,x"));
        QCOMPARE(Linea(w, 2)->text(), QStringLiteral("4,5"));
        Linea(w, 3)->setFocus();
        Linea(w, 3)->clear();
        QTest::keyClicks(Linea(w, 3), QStringLiteral("-1.00"));
        QCOMPARE(Linea(w, 3)->text(), QStringLiteral("-1,00"));
        Linea(w, 2)->setFocus();
        Linea(w, 2)->setText(QStringLiteral("21,00"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(Linea(w, 2)->text(), QStringLiteral("21"));
        Linea(w, 2)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(Linea(w, 3)->text(), QStringLiteral("-1,00"));  // the surcharge keeps what was typed
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Campo(QStringLiteral("Tipos de Impuestos"), 1, QStringLiteral("IVA")).toDouble(), 21.0);
        QCOMPARE(Campo(QStringLiteral("Tipos de Impuestos"), 1, QStringLiteral("Recargo")).toDouble(), -1.0);
        // Empty rates store 0 and show "0"; a rate with decimals shows them.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        Escribir(Caja(w, 1), QStringLiteral("Exento"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("2"));
        QCOMPARE(Linea(w, 2)->text(), QStringLiteral("0"));
        QCOMPARE(Linea(w, 3)->text(), QStringLiteral("0"));
        Linea(w, 2)->clear();
        Escribir(Caja(w, 2), QStringLiteral("5.2"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Linea(w, 2)->text(), QStringLiteral("5,2"));
    }

    // The rates mean the same on every desktop: shown with the program's
    // separators, and a save that changes only the name keeps them.
    void porcentajesEnLaRegional_data() {
        pruebas::ColumnaRegional();
        QTest::addColumn<float>("iva");
        QTest::addColumn<float>("recargo");
        QTest::addColumn<QString>("muestraIva");
        QTest::addColumn<QString>("muestraRecargo");
        for (const QByteArray& r : pruebas::Regionales()) {
            pruebas::FilaRegional("general", r) << 21.0f << 5.2f << "21" << "5,2";
            pruebas::FilaRegional("reducido", r) << 10.0f << 1.4f << "10" << "1,4";
            pruebas::FilaRegional("superreducido", r) << 4.0f << 0.5f << "4" << "0,5";
        }
    }
    void porcentajesEnLaRegional() {
        USAR_REGIONAL_DE_LA_FILA();
        QFETCH(float, iva);
        QFETCH(float, recargo);
        QFETCH(QString, muestraIva);
        QFETCH(QString, muestraRecargo);
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos"))
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Nombre"), QStringLiteral("General"))
            .Con(QStringLiteral("IVA"), iva)
            .Con(QStringLiteral("Recargo"), recargo)
            .Guardar();
        auto* w = Abrir<frmTiposImpuestos>("mnuFicTiposImpuestos");
        QVERIFY(w);
        QCOMPARE(Linea(w, 2)->text(), muestraIva);
        QCOMPARE(Linea(w, 3)->text(), muestraRecargo);
        Linea(w, 1)->selectAll();
        Escribir(Caja(w, 1), QStringLiteral("Tipo general"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Campo(QStringLiteral("Tipos de Impuestos"), 1, QStringLiteral("Nombre")), QStringLiteral("Tipo general"));
        const db::Valor guardado = BaseDatosCompartida().Scalar("SELECT IVA FROM \"Tipos de Impuestos\"");
        QCOMPARE(FormatearValor(db::Valor(static_cast<float>(guardado.Doble()))), muestraIva);
        QCOMPARE(FormatearValor(db::Valor(static_cast<float>(
                     BaseDatosCompartida().Scalar("SELECT Recargo FROM \"Tipos de Impuestos\"").Doble()))),
                 muestraRecargo);
        QCOMPARE(Linea(w, 2)->text(), muestraIva);
        // A typed point is the decimal comma, and stays one on leaving.
        Linea(w, 2)->setFocus();
        Linea(w, 2)->clear();
        QTest::keyClicks(Linea(w, 2), QStringLiteral("4.5"));
        QCOMPARE(Linea(w, 2)->text(), QStringLiteral("4,5"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(Linea(w, 2)->text(), QStringLiteral("4,5"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT IVA FROM \"Tipos de Impuestos\"").Doble(), 4.5);
    }

    // Two programs on one family: the other renames it while this window shows
    // it. A save here that would write the old name back is refused, keeps the
    // edits, and reading again shows the other program's name.
    void otroProgramaCambiaLaFicha() {
        Familia(1, QStringLiteral("Puertas"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Puertas"));
        {
            sqlite3* otro = nullptr;
            sqlite3_open_v2(QFile::encodeName(gRutaEmpresa).constData(), &otro, SQLITE_OPEN_READWRITE, nullptr);
            db::RegistrarTextoEspanol(otro);
            QCOMPARE(sqlite3_exec(otro, "UPDATE Familias SET Nombre = 'Ventanas' WHERE Codigo = 1", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(otro);
        }
        Escribir(Caja(w, 3), QStringLiteral("Nota de este puesto"));
        QVERIFY(w->Ciclo().modificado());
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY2(e->Textos().first().startsWith(QStringLiteral("Se ha producido el error nº 3197.\n")), qPrintable(e->Textos().first()));
        QVERIFY(w->Ciclo().modificado());
        QCOMPARE(qobject_cast<QPlainTextEdit*>(Caja(w, 3))->toPlainText(), QStringLiteral("Nota de este puesto"));
        QCOMPARE(Campo(QStringLiteral("Familias"), 1, QStringLiteral("Nombre")), QStringLiteral("Ventanas"));
        QCOMPARE(Campo(QStringLiteral("Familias"), 1, QStringLiteral("Observaciones")), QString());
        // Reading again (without saving) shows what the other program stored.
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Ventanas"));
        QVERIFY(!w->Ciclo().modificado());
        // Now the note goes in beside the other program's name.
        Escribir(Caja(w, 3), QStringLiteral("Nota de este puesto"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Campo(QStringLiteral("Familias"), 1, QStringLiteral("Nombre")), QStringLiteral("Ventanas"));
        QCOMPARE(Campo(QStringLiteral("Familias"), 1, QStringLiteral("Observaciones")), QStringLiteral("Nota de este puesto"));
    }

    // Pasted into a new tax type: the code and rate boxes keep what their
    // key filters let through, and that is what is saved.
    void pegadoEnTiposImpuestos_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<int>("codigo");    // of the saved record
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("guardado");
        QTest::newRow("código con una letra") << 0 << "7x" << "7" << 7 << "Codigo" << 7.0;
        QTest::newRow("I.V.A. de letras") << 2 << "abc" << "" << 2 << "IVA" << 0.0;
        QTest::newRow("I.V.A. con punto") << 2 << "4.5" << "4,5" << 2 << "IVA" << 4.5;
        QTest::newRow("recargo con signos") << 3 << " -0.5 %" << "-0,5" << 2 << "Recargo" << -0.5;
        QTest::newRow("recargo más largo que la caja") << 3 << "1,25x999" << "1,2599" << 2 << "Recargo" << 1.2599;
    }
    void pegadoEnTiposImpuestos() {
        QFETCH(int, caja);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        QFETCH(int, codigo);
        QFETCH(QString, campo);
        QFETCH(double, guardado);
        const QString tabla = QStringLiteral("Tipos de Impuestos");
        pruebas::Fila(BaseDatosCompartida(), tabla).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("General")).Guardar();
        auto* w = Abrir<frmTiposImpuestos>("mnuFicTiposImpuestos");
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("2"));
        Linea(w, caja)->setFocus();
        Linea(w, caja)->selectAll();
        pruebas::Pegar(Linea(w, caja), pegado);
        QCOMPARE(Linea(w, caja)->text(), queda);
        if (caja == 0) Tecla(Qt::Key_Tab);
        Escribir(Caja(w, 1), QStringLiteral("Nuevo"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Campo(tabla, codigo, QStringLiteral("Nombre")), QStringLiteral("Nuevo"));
        QVERIFY2(qAbs(Campo(tabla, codigo, campo).toDouble() - guardado) < 1e-5, qPrintable(Campo(tabla, codigo, campo)));
    }

    // The name box takes as many characters as the file's field holds, pasted
    // or typed; a longer paste is cut to fit and saved.
    void nombreDelTamanoDelCampo_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<bool>("pegar");
        QTest::addColumn<int>("tamano");  // of Nombre in the file
        QTest::newRow("familia pegada") << "mnuFicFamilias" << "Familias" << true << 40;
        QTest::newRow("familia tecleada") << "mnuFicFamilias" << "Familias" << false << 40;
        QTest::newRow("tipo de impuesto pegado") << "mnuFicTiposImpuestos" << "Tipos de Impuestos" << true << 40;
        QTest::newRow("tipo de impuesto tecleado") << "mnuFicTiposImpuestos" << "Tipos de Impuestos" << false << 40;
        QTest::newRow("campo ensanchado en el fichero") << "mnuFicFamilias" << "Familias" << true << 50;
    }
    void nombreDelTamanoDelCampo() {
        QFETCH(QString, item);
        QFETCH(QString, tabla);
        QFETCH(bool, pegar);
        QFETCH(int, tamano);
        if (tamano != 40) BaseDatosCompartida().WidenTextField(tabla, QStringLiteral("Nombre"), tamano);
        pruebas::Fila(BaseDatosCompartida(), tabla).Con(QStringLiteral("Codigo"), 3).Con(QStringLiteral("Nombre"), QStringLiteral("Barnices")).Guardar();
        auto* w = Abrir<frmMaestro>(item.toLatin1().constData());
        QVERIFY(w);
        QString largo;
        for (int i = 0; largo.size() <= tamano; ++i) largo += QChar(u'a' + i % 26);
        QLineEdit* nombre = Linea(w, 1);
        nombre->setFocus();
        nombre->selectAll();
        if (pegar) pruebas::Pegar(nombre, largo);
        else QTest::keyClicks(nombre, largo);
        QCOMPARE(nombre->text(), largo.left(tamano));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(Campo(tabla, 3, QStringLiteral("Nombre")), largo.left(tamano));
    }

    // The name box counts characters as the field does: a character of two
    // UTF-16 units (an emoji) is one, typed or pasted, and a text past the
    // field's size is cut between two characters, so what is saved is what
    // the box shows and never half a character.
    void nombreConCaracteresDobles_data() {
        QTest::addColumn<QString>("via");      // a way of pasting, or "teclas"
        QTest::addColumn<QString>("entrado");
        QTest::addColumn<QString>("guardado");
        const QString cara = QString::fromUcs4(U"\U0001F600");
        const QString a39(39, QLatin1Char('a'));
        QString caras;
        for (int i = 0; i < 40; ++i) caras += cara;
        const QStringList vias = pruebas::ViasDePegado() << QStringLiteral("teclas");
        for (const QString& via : vias) {
            const QByteArray v = via.toUtf8();
            QTest::newRow(v + ": cabe con el último doble") << via << a39 + cara << a39 + cara;
            QTest::newRow(v + ": cuarenta dobles") << via << caras << caras;
            QTest::newRow(v + ": cortado tras el doble") << via << a39 + cara + QStringLiteral("b") << a39 + cara;
            QTest::newRow(v + ": cortado antes del doble") << via << a39 + QStringLiteral("a") + cara << a39 + QStringLiteral("a");
        }
    }
    void nombreConCaracteresDobles() {
        QFETCH(QString, via);
        QFETCH(QString, entrado);
        QFETCH(QString, guardado);
        Familia(3, QStringLiteral("Barnices"));
        auto* w = Abrir<frmMaestro>("mnuFicFamilias");
        QVERIFY(w);
        QLineEdit* nombre = Linea(w, 1);
        nombre->setFocus();
        nombre->selectAll();
        QTest::keyClick(nombre, Qt::Key_Delete);
        if (via != QLatin1String("teclas")) {
            pruebas::Pegar(nombre, entrado, via);
        } else {
            // One key a character, as a keyboard or an input method gives it.
            for (const char32_t c : entrado.toUcs4()) {
                const QString tecla = QString::fromUcs4(&c, 1);
                QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, tecla);
                QApplication::sendEvent(nombre, &pulsada);
            }
        }
        QCOMPARE(nombre->text(), guardado);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(Campo(QStringLiteral("Familias"), 3, QStringLiteral("Nombre")), guardado);
    }

    // The notes take the 65.535 characters of their Memo field, and a save of
    // more is refused with a message, the window keeping the notes and its
    // change and the file the notes it had.
    void notasLargas_data() {
        QTest::addColumn<int>("largo");
        QTest::newRow("65.535") << 65535;
        QTest::newRow("65.536") << 65536;
    }
    void notasLargas() {
        QFETCH(int, largo);
        Familia(3, QStringLiteral("Barnices"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        auto* notas = qobject_cast<QPlainTextEdit*>(Caja(w, 3));
        notas->setFocus();
        QApplication::clipboard()->setText(QString(largo, QLatin1Char('n')));
        Tecla(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(notas->toPlainText().size(), largo);
        const bool admitida = largo <= 65535;
        if (!admitida) e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(w->Ciclo().modificado(), !admitida);
        QCOMPARE(Campo(QStringLiteral("Familias"), 3, QStringLiteral("Observaciones")).size(), admitida ? largo : 0);
        if (admitida) return;
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El campo «Observaciones» admite como máximo 65.535 caracteres.")});
        QCOMPARE(notas->toPlainText().size(), largo);
        QCOMPARE(QApplication::focusWidget(), notas);
        e->ui.Responder(Respuesta::No);  // the closing question on the unsaved family
    }

    // The articles tab: read on request, emptied by another record, sorted as text.
    void articulos_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("referencias");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("familia 12") << "mnuFicFamilias" << QStringList{"10", "9", "A1"} << "Artículos de la Familia: 12 - Colas";
        QTest::newRow("tipo 2") << "mnuFicTiposImpuestos" << QStringList{"9", "B2"} << "Artículos del Tipo de Impuesto: 2 - Reducido";
    }
    void articulos() {
        QFETCH(QString, item);
        QFETCH(QStringList, referencias);
        QFETCH(QString, titulo);
        Familia(3, QStringLiteral("Barnices"));
        Familia(12, QStringLiteral("Colas"));
        for (int c : {1, 2})
            pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), c).Con(QStringLiteral("Nombre"), c == 1 ? QStringLiteral("General") : QStringLiteral("Reducido")).Guardar();
        Articulo(QStringLiteral("9"), QStringLiteral("Cola blanca"), 12, 2);
        Articulo(QStringLiteral("10"), QStringLiteral("Cola de contacto"), 12, 1);
        Articulo(QStringLiteral("A1"), QStringLiteral("Adhesivo"), 12, 1);
        Articulo(QStringLiteral("B2"), QStringLiteral("Barniz"), 3, 2);
        RegistrarVentana(QStringLiteral("frmArticulos"), [](QWidget*) -> QWidget* { return new FichaArticulosPrueba; });
        auto* w = Abrir<frmMaestro>(item.toLatin1().constData());
        QVERIFY(w);
        auto* lista = w->findChild<QTreeWidget*>(QStringLiteral("lvArticulos"));
        QVERIFY(lista);
        w->PestanaSeleccionada(1);
        QCOMPARE(QApplication::focusWidget(), lista);
        QCOMPARE(lista->topLevelItemCount(), 0);  // choosing the tab reads nothing
        for (int vez = 0; vez < 2; ++vez) Tecla(Qt::Key_F5);
        QStringList vistas;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) vistas << lista->topLevelItem(i)->text(0);
        QCOMPARE(vistas, referencias);
        // The reference starts ascending: a first click reverses it.
        lista->header()->sectionClicked(0);
        QCOMPARE(lista->topLevelItem(0)->text(0), referencias.last());
        // F6 opens the article window on the selected row.
        lista->setCurrentItem(lista->topLevelItem(0));
        Tecla(Qt::Key_F6);
        QCOMPARE(FichaArticulosPrueba::abiertas, QStringList{referencias.last()});
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
        QApplication::processEvents();
        // Printing the selection prints the title and that row only.
        e->impresion.primitivas.clear();
        lista->clearSelection();
        lista->topLevelItem(1)->setSelected(true);
        Tecla(Qt::Key_F9);
        const QStringList impresos = e->impresion.Textos();
        QVERIFY2(impresos.contains(titulo), qPrintable(impresos.join(QLatin1Char('|'))));
        QVERIFY(impresos.contains(lista->topLevelItem(1)->text(0)));
        QVERIFY(!impresos.contains(lista->topLevelItem(0)->text(1)));
        // Another record empties the list; F6 on the general tab does nothing.
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(lista->topLevelItemCount(), 0);
        w->PestanaSeleccionada(0);
        Tecla(Qt::Key_F6);
        QCOMPARE(FichaArticulosPrueba::abiertas.size(), 1);
    }

    // The figure tabs from the window's keys: F5 fills the tab shown, another
    // record empties them, F2 and F3 switch the monthly views on that tab only.
    void pestanasDeFiguras() {
        Familia(3, QStringLiteral("Barnices"));
        Familia(5, QStringLiteral("Aglomerados"));
        auto* w = Abrir<frmFamilias>("mnuFicFamilias");
        QVERIFY(w);
        pruebas::HacerPestanas(w);
        auto* estadisticas = w->findChild<QTreeWidget*>(QStringLiteral("lvEstadisticas"));
        auto* acumulados = w->findChild<QTreeWidget*>(QStringLiteral("lvAcumulados"));
        auto* grafico = w->findChild<QWidget*>(QStringLiteral("graAcumulados"));
        QVERIFY(estadisticas && acumulados && grafico);
        w->PestanaSeleccionada(2);
        QCOMPARE(QApplication::focusWidget(), estadisticas);
        QCOMPARE(estadisticas->topLevelItemCount(), 0);  // choosing the tab computes nothing
        Tecla(Qt::Key_F3);
        QVERIFY(!grafico->isVisibleTo(w));
        Tecla(Qt::Key_F5);
        QCOMPARE(estadisticas->topLevelItemCount(), gModoB ? 11 : 7);
        QCOMPARE(estadisticas->topLevelItem(0)->text(0), QStringLiteral("Saldo Actual"));
        w->PestanaSeleccionada(3);
        QCOMPARE(QApplication::focusWidget(), acumulados);
        Tecla(Qt::Key_F5);
        QVERIFY(acumulados->topLevelItemCount() >= 3);  // the current month, "Suma", "Media Mensual"
        QCOMPARE(acumulados->topLevelItem(acumulados->topLevelItemCount() - 1)->text(0), QStringLiteral("Media Mensual"));
        Tecla(Qt::Key_F3);
        QVERIFY(grafico->isVisibleTo(w));
        QVERIFY(!acumulados->isVisibleTo(w));
        Tecla(Qt::Key_F2);
        QVERIFY(acumulados->isVisibleTo(w));
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(estadisticas->topLevelItemCount(), 0);
        QCOMPARE(acumulados->topLevelItemCount(), 0);
        QCOMPARE(e->ui.Mensajes().size(), 0);
    }
};

REGISTRAR_PRUEBA(PruebaVentanasFamilias)

}  // namespace PRUEBA_UNICA

#include "tst_frmFamilias.moc"
