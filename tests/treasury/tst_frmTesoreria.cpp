// The receipt and payment window and the income and expense window,
// offscreen inside the real main window: opened from their menu items and by
// AbrirFicha, driven by keys, toolbar and boxes, with the scripted platform.

#include "app/Composicion.h"
#include "banking/iban.h"
#include "core/Opciones.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "gui/modIconos.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "support/RemesaRetenida.h"
#include "treasury/frmTesoreria.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace PRUEBA_UNICA {

using namespace tesoreria;
using ui::Respuesta;

namespace {

// One string serves as table name, as the print format's "Fichero" value, as the caption expected
// on messages and as the table argument of AbrirFicha, so a change here moves all of those
// together.
const QString kRecibos = QStringLiteral("Recibos de Clientes");

// Stores a pending receipt straight in the company database. Tests call it before opening the
// window, so that the window finds the row when it loads. The due day is clave % 28 + 1, which
// stays between 1 and 28 and is therefore a valid March date for any non-negative key: key 12
// gives the 13th, key 28 gives the 1st. Currency 2 is euros and 1 pesetas, as importeDual checks
// through the label.
void Recibo(int clave, double importe, int moneda = 2) {
    pruebas::Fila(BaseDatosCompartida(), kRecibos)
        .Con(QStringLiteral("Numero Recibo"), clave)
        .Con(QStringLiteral("Importe"), db::Valor(static_cast<float>(importe)))
        .Con(QStringLiteral("Moneda"), db::Valor(static_cast<std::int16_t>(moneda)))
        .Con(QStringLiteral("Vencimiento"), db::Valor(QDate(2026, 3, clave % 28 + 1)))
        .Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
        .Guardar();
}

// A row of a code table: Obras, Cajas (Codigo, Nombre) or Clientes (Codigo, Razon Social).
void Codigo(const QString& tabla, int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), tabla)
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(tabla == QLatin1String("Clientes") ? QStringLiteral("Razon Social") : QStringLiteral("Nombre"), nombre)
        .Guardar();
}

}  // namespace

// The tests share one pattern: store rows, open the window with Abrir, queue the answer to a
// question, press the key that raises it, then read the boxes, the labels and the recorded texts.
// The answer has to be queued first because the question is asked while the key is being handled.
// e->Textos() accumulates during a test, so comparing it with a whole list also proves that
// nothing else was asked. The class has Q_OBJECT inside a .cpp file, which is why its moc output
// is included at the end.
class PruebaVentanasTesoreria : public PruebaConPrincipal {
    Q_OBJECT

    frmTesoreria* Abrir(const QString& item) {
        // Goes through the menu action, as a user would, and then takes whatever window ended up
        // active. The second round of events picks up work that the first one may have queued,
        // such as activation and focus changes.
        principal->Item(item)->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        // Gives null both when no window is active and when the active one is of another class, so
        // a QVERIFY on the result covers the two cases.
        return sub ? qobject_cast<frmTesoreria*>(sub->widget()) : nullptr;
    }
    // The boxes are held as general widgets; the cast gives null for an index whose box is not a
    // QLineEdit, so pass only indexes of single-line boxes.
    static QLineEdit* Linea(frmTesoreria* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // Sends the key to whichever widget has the focus, not to a given box. A test that means a
    // particular box must focus it first, and some widget must have the focus.
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    // The events between the focus and the typing matter: they let the box select its old text, so
    // the new text replaces it. Over a stored 28.58, typing 50 leaves "50" and not a mixture of
    // both. The box keeps the focus afterwards, so checks made on leaving it have not run until
    // the test sends Tab or Enter or moves the focus.
    static void Escribir(QWidget* caja, const QString& texto) {
        caja->setFocus();
        QApplication::processEvents();  // entering selects the whole text
        QTest::keyClicks(caja, texto);
        QApplication::processEvents();
    }
    // Looks the action up by object name, which does not depend on its caption or position.
    // Returns null when the bar has no such action.
    static QAction* Boton(frmTesoreria* w, const QString& clave) {
        for (QAction* a : w->toolFichero->actions())
            if (a->objectName() == clave) return a;
        return nullptr;
    }
    // The text of the status bar's message panel, where the look-up hints appear. The label
    // belongs to the main window, so this is valid only between init and cleanup.
    QString Panel() const { return principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"))->text(); }

private slots:
    // Runs once, before the first init, so the windows are registered by the time a menu item or
    // AbrirFicha asks for one.
    void initTestCase() { RegistrarVentanas(); }
    // Qt Test calls this before each data row as well as before each plain test, so rows of one
    // table do not share a main window. The list of noted prints outlives a test and must be
    // emptied here, because imprimir expects exactly one entry in it.
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        pruebas::ImpresionesAnotadas().clear();
    }
    // Runs after a failed check too, so a test that stops halfway still has its main window closed
    // before the next init.
    void cleanup() { CerrarPrincipal(); }

    // Each menu item opens its table: caption, labels, the bank button and
    // the bar's positions.
    void abiertaDesdeElMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("titular");  // owner label; empty for income and expenses
        QTest::addColumn<QString>("enlace");
        QTest::addColumn<bool>("banco");
        // Counts the actions the bar holds, hidden ones included, since actions() lists them
        // whatever their visibility. That is why receipts and the other 25-position tables agree
        // although only receipts show the bank button.
        QTest::addColumn<int>("posiciones");
        QTest::newRow("recibos") << "mnuFicRecibos" << "Recibos de Clientes" << "Numero Recibo:" << "Cliente:" << "Factura:" << true << 25;
        QTest::newRow("cobros notas") << "mnuFicCobrosNotas" << "Cobros de Notas de Venta" << "Numero Cobro:" << "Cliente:" << "Factura:" << false << 25;
        QTest::newRow("proveedores") << "mnuFicPagosProveedores" << "Pagos a Proveedores" << "Numero Pago:" << "Proveedor:" << "Factura:" << false << 25;
        QTest::newRow("pagos notas") << "mnuFicPagosNotas" << "Pagos de Notas de Compra" << "Numero Pago:" << "Proveedor:" << "Factura:" << false << 25;
        QTest::newRow("representantes") << "mnuFicPagosRepresentantes" << "Pagos a Representantes" << "Numero Pago:" << "Representante:" << "Factura:" << false << 25;
        QTest::newRow("empleados") << "mnuFicPagosEmpleados" << "Pagos a Empleados" << "Numero Pago:" << "Empleado:" << "P.Trabajo:" << false << 25;
        QTest::newRow("ingresos") << "mnuFicIngresos" << "Ingresos" << "Numero Ingreso:" << "" << "" << false << 23;
        QTest::newRow("gastos") << "mnuFicGastos" << "Gastos" << "Numero Gasto:" << "" << "" << false << 23;
    }
    void abiertaDesdeElMenu() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QFETCH(QString, clave);
        QFETCH(QString, titular);
        QFETCH(QString, enlace);
        QFETCH(bool, banco);
        QFETCH(int, posiciones);
        frmTesoreria* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        // Label 0 captions the key box, 2 the owner box and 80 the link boxes. The last two are
        // checked only for rows with an owner, because income and expenses have neither caption to
        // compare.
        QCOMPARE(w->etiCampo.at(0)->text(), clave);
        if (!titular.isEmpty()) {
            QCOMPARE(w->etiCampo.at(2)->text(), titular);
            QCOMPARE(w->etiCampo.at(80)->text(), enlace);
        }
        QAction* b = Boton(w, QStringLiteral("banco"));
        // A missing action and a hidden one both count as "no bank button"; the null test comes
        // first so that isVisible() is not called on nothing.
        QCOMPARE(b != nullptr && b->isVisible(), banco);
        QCOMPARE(w->toolFichero->actions().size(), posiciones);
        QVERIFY(!w->tabFichero->tabBar()->isVisible());
        // Empty table: add proposes 1 and the focus goes to the key.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(0));
        Tecla(Qt::Key_Escape);  // Esc in the key box cancels
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // Ctrl+9 and the bar's "Banco" open the bank disk in front of the
    // receipts, with the focus, once: pressed again they bring it back.
    void discoBancoDelante_data() {
        QTest::addColumn<bool>("boton");
        QTest::newRow("Ctrl+9") << false;
        QTest::newRow("botón Banco") << true;
    }
    void discoBancoDelante() {
        QFETCH(bool, boton);
        Recibo(1, 10);
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        QVERIFY(w);
        // Kept so that the receipts can be brought to the front again in both rounds, once the
        // disk window has become the active one.
        QMdiSubWindow* recibos = principal->Area()->activeSubWindow();
        // Collects the bank disk windows open at the moment of the call, by object name, so a
        // second copy would show as a size of 2.
        const auto discos = [this] {
            QList<QMdiSubWindow*> r;
            for (QMdiSubWindow* s : principal->Area()->subWindowList())
                if (s->widget() && s->widget()->objectName() == QLatin1String("frmEtiquetas")) r << s;
            return r;
        };
        for (int vez = 0; vez < 2; ++vez) {
            // Puts the receipts back in front before each press. Without it the second round would
            // start with the disk already active, and the checks below would pass even if the key
            // did nothing.
            principal->Area()->setActiveSubWindow(recibos);
            w->bdCampo.at(0)->setFocus();
            QApplication::processEvents();
            if (boton) {
                QAction* banco = Boton(w, QStringLiteral("banco"));
                QVERIFY(banco->isEnabled());
                banco->trigger();
            }
            else Tecla(Qt::Key_9, Qt::ControlModifier);
            QApplication::processEvents();
            QApplication::processEvents();
            QCOMPARE(discos().size(), 1);
            QMdiSubWindow* activa = principal->Area()->activeSubWindow();
            QCOMPARE(activa, discos().at(0));
            QCOMPARE(activa->widget()->windowTitle(), QStringLiteral("Disco para Bancos según norma 19"));
            // The focus normally sits on a control inside the sub-window, not on the sub-window
            // itself, hence the ancestor test; the null check guards the case of no focus at all.
            QVERIFY(QApplication::focusWidget() && activa->isAncestorOf(QApplication::focusWidget()));
        }
    }

    // The hints of the code boxes while they have the focus.
    void pistas_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pista");
        // The numbers are box indexes, and they depend on the kind of window: the cash box is 4 in
        // a receipt or payment but 3 in expenses. Box 3 is the owner in the first kind, and its
        // hint follows the table: client for receipts, employee for employee payments.
        QTest::newRow("obra") << "mnuFicRecibos" << 2 << "  F4 Buscar Obra ";
        QTest::newRow("cliente") << "mnuFicRecibos" << 3 << "  F4 Buscar Cliente ";
        QTest::newRow("empleado") << "mnuFicPagosEmpleados" << 3 << "  F4 Buscar Empleado ";
        QTest::newRow("caja") << "mnuFicRecibos" << 4 << "  F4 Buscar Caja ";
        QTest::newRow("caja de gastos") << "mnuFicGastos" << 3 << "  F4 Buscar Caja ";
    }
    void pistas() {
        QFETCH(QString, item);
        QFETCH(int, caja);
        QFETCH(QString, pista);
        frmTesoreria* w = Abrir(item);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(caja)->setFocus();
        QApplication::processEvents();
        QCOMPARE(Panel(), pista);
        // The box's timer runs just while the box has the focus; box 1 is the amount, which has no
        // hint, so moving there must both stop the timer and leave the panel empty.
        QVERIFY(w->timerBuscar.at(caja)->isActive());
        w->bdCampo.at(1)->setFocus();
        QApplication::processEvents();
        QVERIFY(!w->timerBuscar.at(caja)->isActive());
        QCOMPARE(Panel(), QString());
        // Gives up the row begun with Ctrl+D, so that cleanup closes the window with no add in
        // progress.
        w->Ciclo().cancela_registro();
    }

    // A code with no row: the quick-add question; No keeps the code, named missing.
    void codigoQueNoExiste() {
        Recibo(1, 10);
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        // Box 4 is the cash box, and no row was stored in Cajas, so any non-zero code is missing.
        // The check runs on leaving the box, which is what the Tab below does.
        Escribir(w->bdCampo.at(4), QStringLiteral("9"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Tab);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 9 no existe.\n¿Desea darlo de alta?")});
        QCOMPARE(Linea(w, 4)->text(), QStringLiteral("9"));
        QCOMPARE(w->etiNombre.at(4)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
        // Answering No does not undo the typing: the 9 remains in the box as a pending change
        // until it is saved or cancelled.
        QVERIFY(w->Ciclo().modificado());
        w->Ciclo().cancela_registro();
    }

    // A stored code 0 (no work, no cash box) shows an empty box; Enter
    // through it, or through a typed 0, names nothing, asks nothing and opens
    // nothing; a code that does not exist still asks.
    void codigoCero_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("titular");  // left without one: Enter passes its box too
        // A test data column accepts only values of exactly its declared type, so the box index is
        // turned into an int here and with int() in the rows below.
        const int obra = recibo::kObra;
        QTest::newRow("recibos") << "mnuFicRecibos" << "Recibos de Clientes" << "Numero Recibo" << "Obra" << obra << "Cliente";
        QTest::newRow("cobros notas") << "mnuFicCobrosNotas" << "Cobros de Notas de Venta" << "Numero Cobro" << "Obra" << obra << "Cliente";
        QTest::newRow("proveedores") << "mnuFicPagosProveedores" << "Pagos a Proveedores" << "Numero Pago" << "Obra" << obra << "Proveedor";
        QTest::newRow("pagos notas") << "mnuFicPagosNotas" << "Pagos de Notas de Compra" << "Numero Pago" << "Obra" << obra << "Proveedor";
        QTest::newRow("representantes") << "mnuFicPagosRepresentantes" << "Pagos a Representantes" << "Numero Pago" << "Obra" << obra << "Representante";
        QTest::newRow("empleados") << "mnuFicPagosEmpleados" << "Pagos a Empleados" << "Numero Pago" << "Obra" << obra << "Empleado";
        QTest::newRow("caja de recibos") << "mnuFicRecibos" << "Recibos de Clientes" << "Numero Recibo" << "Caja" << int(recibo::kCaja) << "Cliente";
        QTest::newRow("obra de ingresos") << "mnuFicIngresos" << "Ingresos" << "Numero Ingreso" << "Obra" << int(ingreso::kObra) << "";
        QTest::newRow("caja de gastos") << "mnuFicGastos" << "Gastos" << "Numero Gasto" << "Caja" << int(ingreso::kCaja) << "";
    }
    void codigoCero() {
        QFETCH(QString, item);
        QFETCH(QString, tabla);
        QFETCH(QString, clave);
        QFETCH(QString, campo);
        QFETCH(int, caja);
        QFETCH(QString, titular);
        pruebas::Fila fila(BaseDatosCompartida(), tabla);
        fila.Con(clave, 1).Con(QStringLiteral("Importe"), db::Valor(10.0f)).Con(QStringLiteral("Moneda"), db::Valor(std::int16_t(2))).Con(campo, 0);
        if (!titular.isEmpty()) fila.Con(titular, db::Valor());
        fila.Guardar();
        frmTesoreria* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(Linea(w, caja)->text(), QString());
        QCOMPARE(w->etiNombre.at(caja)->text(), QString());
        // The number of open windows is the reference for "opens nothing": it is compared again
        // after each Enter that must not lead to the quick-add window.
        const qsizetype ventanas = principal->Area()->subWindowList().size();
        w->bdCampo.at(caja)->setFocus();
        QApplication::processEvents();
        // First of three passes through the same box. This one leaves the stored 0 untouched,
        // shown as empty; the next types 0 and the last types 99. Only the last may ask, so no
        // answer is queued before then.
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos(), QStringList());
        // Enter must move on to another box, which shows that the empty code was accepted and did
        // not hold the focus.
        QVERIFY(QApplication::focusWidget() != w->bdCampo.at(caja));
        QCOMPARE(principal->Area()->subWindowList().size(), ventanas);
        QCOMPARE(principal->Area()->activeSubWindow()->widget(), w);
        QCOMPARE(w->etiNombre.at(caja)->text(), QString());
        // Passing through the empty box must not count as an edit, even though the box shows ""
        // while the row holds 0.
        QVERIFY(!w->Ciclo().modificado());
        Escribir(w->bdCampo.at(caja), QStringLiteral("0"));
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos(), QStringList());
        QCOMPARE(principal->Area()->subWindowList().size(), ventanas);
        QCOMPARE(w->etiNombre.at(caja)->text(), QString());
        Escribir(w->bdCampo.at(caja), QStringLiteral("99"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        // The list is compared whole, so this also confirms that neither of the two zero passes
        // asked anything.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 99 no existe.\n¿Desea darlo de alta?")});
        QCOMPARE(w->etiNombre.at(caja)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
        w->Ciclo().cancela_registro();
        // Reads the column back after the cancel: it must still be 0, neither the typed 99 nor an
        // empty value taken from the box. Table and column go in as identifiers because they
        // change with the data row and some contain spaces.
        QCOMPARE(BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM %2", {db::Identificador::De(campo), db::Identificador::De(tabla)})).Entero(), 0LL);
    }

    // The IBAN button: the country asked, the result written, also on cancel.
    void calculoIban_data() {
        QTest::addColumn<QString>("pais");
        QTest::newRow("España") << "ES";
        // An empty answer to the input box is how the scripted platform plays a cancelled dialog.
        QTest::newRow("cancelado") << "";
    }
    void calculoIban() {
        QFETCH(QString, pais);
        Recibo(1, 10);
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        // The four parts are set directly, without key presses. Joined in this order they give the
        // 20 digits used below: 2100, 0418, 45 and 0200051332 make 21000418450200051332.
        Linea(w, recibo::kEntidad)->setText(QStringLiteral("2100"));
        Linea(w, recibo::kSucursal)->setText(QStringLiteral("0418"));
        Linea(w, recibo::kDC)->setText(QStringLiteral("45"));
        Linea(w, recibo::kCuenta)->setText(QStringLiteral("0200051332"));
        e->ui.ResponderEntrada(pais);
        w->cmdCalculoIban->click();
        QApplication::processEvents();
        QCOMPARE(e->ui.Entradas().size(), 1);
        QCOMPARE(e->ui.Entradas().at(0).pregunta, QStringLiteral("Codigo Del pais España = ES"));
        QCOMPARE(e->ui.Entradas().at(0).titulo, QStringLiteral("Calculo IBAN"));
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("ES"));
        // The expected text comes from CalculaIBAN itself with the same country, so in the
        // cancelled row it is whatever that function gives for an empty country. This checks the
        // wiring of the button; the literal two lines below checks the arithmetic.
        QCOMPARE(Linea(w, recibo::kIban)->text(), CalculaIBAN(QStringLiteral("21000418450200051332"), pais));
        QVERIFY(w->Ciclo().modificado());
        // A fixed result that does not depend on CalculaIBAN. By the IBAN rule, the 20 digits
        // followed by 142800 (E is 14, S is 28, then 00) leave 7 when divided by 97, and 98 - 7 =
        // 91. The box holds only the country and these two check digits, not the whole account.
        if (!pais.isEmpty()) QCOMPARE(Linea(w, recibo::kIban)->text(), QStringLiteral("ES91"));
        w->Ciclo().cancela_registro();
    }

    // The province from the postal code, only with the option on.
    void provincia_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("provincia");
        QTest::newRow("Si") << "Si" << "Madrid";
        QTest::newRow("vacía") << "" << "";
    }
    void provincia() {
        QFETCH(QString, opcion);
        QFETCH(QString, provincia);
        // The option is stored before the window opens and before the postal code is typed, so it
        // is in force whichever of the two moments reads it.
        GuardarOpcion(QStringLiteral("ComprobarProvincia"), opcion);
        Recibo(1, 10);
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        Escribir(w->bdCampo.at(recibo::kPostal), QStringLiteral("28001"));
        // The province is filled in when the postal box is left, not while typing. 28001 begins
        // with 28, the Spanish postal prefix of Madrid; with the option empty the province box has
        // to stay empty.
        Tecla(Qt::Key_Tab);
        QCOMPARE(Linea(w, recibo::kProvincia)->text(), provincia);
        w->Ciclo().cancela_registro();
    }

    // The dual amount: a euro row shows pesetas, a peseta row euros.
    void importeDual_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<double>("importe");
        QTest::addColumn<QString>("otro");
        // 10 euros x 166.386 = 1663.86, shown as whole pesetas with a thousands point: 1.664. In
        // the next row 1000 pesetas / 166.386 = 6.0101, shown with two decimals: 6,01.
        QTest::newRow("euros") << 2 << 10.0 << "1.664";
        QTest::newRow("pesetas") << 1 << 1000.0 << "6,01";
    }
    void importeDual() {
        QFETCH(int, moneda);
        QFETCH(double, importe);
        QFETCH(QString, otro);
        // Both values are program-wide globals, and the window shows the converted amount as soon
        // as it loads the row, so they must be set before Abrir.
        gDual = true;
        gCambioMoneda = 166.386;
        Recibo(1, importe, moneda);
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        QCOMPARE(w->etiEuro.at(1)->text(), otro);
        QCOMPARE(w->etiNombre.at(1)->text(), moneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
    }

    // Opened at a key that has no row.
    void abiertaEnClaveQueNoExiste() {
        Recibo(1, 10);
        e->ui.Responder(Respuesta::Aceptar);
        // Opens the window without the menu, giving the form's name, the key as text and the
        // table. Only receipt 1 exists, so key 12 finds nothing and the message is raised; its
        // answer had to be queued first.
        AbrirFicha(QStringLiteral("frmRecibosPagos"), QStringLiteral("12"), kRecibos);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // The text is compared exactly, including the two spaces before "con".
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró el recibo  con código 12")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, kRecibos);
    }

    // Ctrl+I prints with the lowest format; not while adding.
    void imprimir() {
        // Replaces real printing with a version that adds a line to ImpresionesAnotadas(). It has
        // to be in place before the first Ctrl+I.
        pruebas::ImprimirQueAnota();
        // Stored with 5 before 2, so taking the first row inserted would give the wrong format.
        // The format added next has code 1, lower than both, but belongs to another table:
        // choosing it would mean that the table was ignored.
        for (int codigo : {5, 2})
            pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Formatos Impresion Documentos"))
                .Con(QStringLiteral("Codigo"), codigo)
                .Con(QStringLiteral("Descripcion"), QStringLiteral("Formato %1").arg(codigo))
                .Con(QStringLiteral("Fichero"), kRecibos)
                .Guardar();
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Formatos Impresion Documentos"))
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Descripcion"), QStringLiteral("De gastos"))
            .Con(QStringLiteral("Fichero"), QStringLiteral("Gastos"))
            .Guardar();
        Recibo(12, 100);
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        // Two formats and not three: the one for "Gastos" must not reach the menu of the receipts.
        QCOMPARE(w->menuFormatos->actions().size(), 2);
        Tecla(Qt::Key_I, Qt::ControlModifier);
        // A noted print reads table|format code|receipt key|format caption, here format 2 for
        // receipt 12.
        QCOMPARE(pruebas::ImpresionesAnotadas(), QStringList{QStringLiteral("Recibos de Clientes|2|12|2 - Formato 2")});
        // The print window has just closed: the keys go to the boxes themselves.
        QTest::keyClick(w->bdCampo.at(1), Qt::Key_D, Qt::ControlModifier);
        e->ui.Responder(Respuesta::Aceptar);
        QTest::keyClick(w->bdCampo.at(0), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral(
                                  "No existe ninguna recibo activa.\nDebe de guardar la recibo que se está creando.")});
        // Still the single print from before: the second Ctrl+I, pressed with an unsaved new row,
        // gave the message and printed nothing.
        QCOMPARE(pruebas::ImpresionesAnotadas().size(), 1);
        QTest::keyClick(w->bdCampo.at(0), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // With no format for its table Ctrl+I says so, in the window's caption,
    // and prints nothing; a format of another table does not count.
    void imprimirSinFormatos_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("clave");
        QTest::newRow("ingresos") << "mnuFicIngresos" << "Ingresos" << "Numero Ingreso";
        QTest::newRow("gastos") << "mnuFicGastos" << "Gastos" << "Numero Gasto";
        QTest::newRow("recibos") << "mnuFicRecibos" << "Recibos de Clientes" << "Numero Recibo";
    }
    void imprimirSinFormatos() {
        QFETCH(QString, item);
        QFETCH(QString, tabla);
        QFETCH(QString, clave);
        pruebas::ImprimirQueAnota();
        // The one format stored belongs to a table that none of the data rows uses, so the search
        // by table must come back empty although the formats table is not.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Formatos Impresion Documentos"))
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Descripcion"), QStringLiteral("Otro"))
            .Con(QStringLiteral("Fichero"), QStringLiteral("Pagos a Proveedores"))
            .Guardar();
        // A saved row is needed so that the window has a current record; the message can then be
        // due only to the missing format and not to the lack of something to print.
        pruebas::Fila(BaseDatosCompartida(), tabla).Con(clave, 4).Con(QStringLiteral("Importe"), db::Valor(25.0f)).Guardar();
        frmTesoreria* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("4"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QString::fromUtf8("No existe ningún formato de impresión de %1.\n"
                                                            "Puede crearlo en Utilidades, Formatos de Impresión de Documentos.")
                                              .arg(tabla)});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        QVERIFY(pruebas::ImpresionesAnotadas().isEmpty());
        // Registers the windows again, because ImprimirQueAnota changed how printing is carried
        // out for the tests that follow.
        RegistrarVentanas();
    }

    // Enter in the empty notes box of a changed row asks to save and keeps
    // the focus; Esc in the amount box cancels the change.
    void introYEscape() {
        Recibo(1, 10);
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        Escribir(w->bdCampo.at(recibo::kDescripcion), QStringLiteral("x"));
        QVERIFY(w->Ciclo().modificado());
        // Enter here does not move to another box but offers to save. The answer No leaves
        // everything as it was: same focus, changes still pending.
        w->bdCampo.at(recibo::kObservaciones)->setFocus();
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("¿Guardar los datos del recibo actual?")});
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(recibo::kObservaciones));
        QVERIFY(w->Ciclo().modificado());
        // Esc in the box that gives the edits up asks first; No drops them.
        w->bdCampo.at(recibo::kImporte)->setFocus();
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Escape);
        QCOMPARE(e->Textos().size(), 2);
        // This second question has three buttons, and its No means something different from the
        // first one: it drops the edits instead of keeping them pending. The description goes back
        // to empty because Recibo() stored none.
        QCOMPARE(e->ui.Mensajes().at(1).botones, ui::Botones::SiNoCancelar);
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(Linea(w, recibo::kDescripcion)->text(), QString());
    }

    // F4 in a code box, and its search button, open the look-up on its
    // table; the choice fills the box and its name.
    void buscarCodigo_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("boton");
        QTest::addColumn<QString>("tabla");
        // The column expected as the look-up's second field: the name column is "Nombre" in Obras
        // and Cajas but "Razon Social" in Clientes.
        QTest::addColumn<QString>("columna");
        QTest::newRow("obra con F4") << "mnuFicRecibos" << int(recibo::kObra) << false << "Obras" << "Nombre";
        QTest::newRow("cliente con F4") << "mnuFicRecibos" << int(recibo::kTitular) << false << "Clientes" << "Razon Social";
        QTest::newRow("caja con el botón") << "mnuFicRecibos" << int(recibo::kCaja) << true << "Cajas" << "Nombre";
        QTest::newRow("caja de gastos con F4") << "mnuFicGastos" << int(ingreso::kCaja) << false << "Cajas" << "Nombre";
        QTest::newRow("obra de ingresos con el botón") << "mnuFicIngresos" << int(ingreso::kObra) << true << "Obras" << "Nombre";
    }
    void buscarCodigo() {
        QFETCH(QString, item);
        QFETCH(int, caja);
        QFETCH(bool, boton);
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        // The look-up is played by the handler below, which returns code 5 with this same name, so
        // the label is right whether the window takes the name from the look-up or reads the table
        // again.
        Codigo(tabla, 5, QStringLiteral("Elegido"));
        Codigo(tabla, 6, QStringLiteral("Otro"));
        frmTesoreria* w = Abrir(item);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // The button route leaves the focus where Ctrl+D put it, so the click has to work without
        // its code box being focused first.
        if (!boton) {
            w->bdCampo.at(caja)->setFocus();
            QApplication::processEvents();
        }
        QStringList abierto;
        // The handler must be installed before the key or click, because a modal dialog does not
        // hand control back until it closes. It plays the user: it notes the table and the two
        // fields the look-up was opened with, sets the choice and its two results as properties,
        // and accepts. Without accept() the dialog would stay open and the test would wait. It
        // captures locals by reference, so it must run before this function returns.
        pruebas::AlAbrirModal([&](QWidget* m) {
            for (const char* p : {"tabla", "Campo1", "Campo2"}) abierto << m->property(p).toString();
            m->setProperty("Eleccion", true);
            m->setProperty("Resultado1", QStringLiteral("5"));
            m->setProperty("Resultado2", QStringLiteral("Elegido"));
            static_cast<QDialog*>(m)->accept();
        });
        if (boton) w->btnBuscar.at(caja)->click();
        else Tecla(Qt::Key_F4);
        QApplication::processEvents();
        QCOMPARE(abierto, (QStringList{tabla, QStringLiteral("Codigo"), columna}));
        QCOMPARE(Linea(w, caja)->text(), QStringLiteral("5"));
        QCOMPARE(w->etiNombre.at(caja)->text(), QStringLiteral("Elegido"));
        w->Ciclo().cancela_registro();
    }

    // F4 in a box without a look-up opens nothing.
    void f4SinBusqueda() {
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(recibo::kLugar)->setFocus();
        QApplication::processEvents();
        bool abierto = false;
        // The handler just raises a flag if a modal window appears; after F4 the flag must still
        // be false.
        pruebas::AlAbrirModal([&](QWidget*) { abierto = true; });
        Tecla(Qt::Key_F4);
        QVERIFY(!abierto);
        w->Ciclo().cancela_registro();
    }

    // Yes to the quick-add question opens the cash-box window adding that
    // code; once it is saved the window closes and the focus comes back to
    // the box it was asked from.
    void altaRapidaSi() {
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        Escribir(w->bdCampo.at(recibo::kCaja), QStringLiteral("9"));
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Tab);
        // The cash-box window opens from within the handling of the Tab, so several rounds of
        // events are run before asking which window is active.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 9 no existe.\n¿Desea darlo de alta?")});
        auto* sub = principal->Area()->activeSubWindow();
        QVERIFY(sub);
        auto* cajas = qobject_cast<frmMaestro*>(sub->widget());
        QVERIFY(cajas);
        QCOMPARE(cajas->objectName(), QStringLiteral("frmCajas"));
        QVERIFY(cajas->Ciclo().anadiendo());
        // The new window must already be adding, with the missing code in its key box, so the user
        // has only the name left to type.
        QCOMPARE(cajas->Texto(0), QStringLiteral("9"));
        // Typed into whatever has the focus, without choosing a box: the name read back from the
        // database below proves that the window had put the focus on it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Central"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT Nombre FROM Cajas WHERE Codigo = 9").Texto(),
                 QStringLiteral("Central"));
        QCOMPARE(principal->Area()->activeSubWindow()->widget(), w);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(recibo::kCaja));
        QCOMPARE(Linea(w, recibo::kCaja)->text(), QStringLiteral("9"));
        // The row now exists, but the label still says it is missing: the name is looked up when
        // the box is left, and the focus has only just come back to it.
        QCOMPARE(w->etiNombre.at(recibo::kCaja)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
        w->bdCampo.at(recibo::kLugar)->setFocus();  // leaving the box names the new box
        QApplication::processEvents();
        QCOMPARE(w->etiNombre.at(recibo::kCaja)->text(), QStringLiteral("Central"));
        w->Ciclo().cancela_registro();
    }

    // A client receipt another program's running remittance holds: Ctrl+G
    // says which receipt and why, nothing is written and the typed amount
    // stays in its box; the remittance charges what it took.
    void reciboEnUnaRemesa() {
        Codigo(QStringLiteral("Clientes"), 1, QStringLiteral("Maderas del Norte"));
        Recibo(5, 28.58);
        // Recibo() stores no owner, so the client is set here directly. The statement has no WHERE
        // because receipt 5 is the only row.
        BaseDatosCompartida().Execute("UPDATE [Recibos de Clientes] SET Cliente = 1");
        const QString banco = QDir::current().absoluteFilePath(QStringLiteral("banco"));
        QVERIFY(QDir().mkpath(banco));
        // Starts the remittance on receipt 5 and keeps it unfinished. It must hold the receipt
        // before the amount is edited, since the refusal expected below depends on it.
        pruebas::RemesaRetenida otra({"5"}, banco);
        QVERIFY(otra.Retenida());
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        QVERIFY(w);
        QCOMPARE(Linea(w, recibo::kClave)->text(), QStringLiteral("5"));
        Escribir(w->bdCampo.at(recibo::kImporte), QStringLiteral("50"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Se ha producido el error nº 3045.\nEl recibo 5 está en la remesa que otro programa "
                                                         "está haciendo ahora: no se puede cambiar hasta que termine.")});
        // The amount is read from the database and not from the window, which still shows the
        // rejected 50.
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT Importe FROM [Recibos de Clientes] WHERE [Numero Recibo] = 5").Doble(),
                 28.58);
        QCOMPARE(Linea(w, recibo::kImporte)->text(), QStringLiteral("50"));
        QVERIFY(w->Ciclo().modificado());
        w->Ciclo().cancela_registro();
        // The remittance is finished only now, after the refused save and the cancel, so it was
        // holding the receipt all that time. The result "escrita" shows that the attempt did not
        // spoil it.
        QCOMPARE(otra.Fin(), QStringLiteral("escrita"));
    }

    // Each tick of a code box's timer writes its hint again while the box has the focus.
    void tickDelTemporizador() {
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(recibo::kTitular)->setFocus();
        QApplication::processEvents();
        QTimer* t = w->timerBuscar.at(recibo::kTitular);
        QCOMPARE(t->interval(), 250);
        // Entering the box has already written the hint, so the panel is cleared first; otherwise
        // the check after the tick would pass on the old text.
        LimpiarMensajeEstado();
        QCOMPARE(Panel(), QString());
        // Fires the tick at once instead of waiting 250 ms. timeout is a private signal of QTimer
        // that outside code cannot emit, so it is invoked by name.
        QVERIFY(QMetaObject::invokeMethod(t, "timeout"));
        QCOMPARE(Panel(), QStringLiteral("  F4 Buscar Cliente "));
        w->Ciclo().cancela_registro();
    }

    // Pasted text keeps only what the box takes: digits in the digit boxes,
    // a signed decimal number in the amount box.
    void pegado_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        // Characters the box does not take are dropped one by one and the rest joined, so "1a2 b3"
        // gives 123 instead of stopping at the first letter. The dash in "E-28001 Madrid" goes
        // too, whereas the amount box keeps a leading minus and its decimal comma, and turns the
        // point of "12.5x" into a comma.
        QTest::newRow("clave") << "mnuFicRecibos" << int(recibo::kClave) << "1a2 b3" << "123";
        QTest::newRow("obra") << "mnuFicRecibos" << int(recibo::kObra) << "Obra 7" << "7";
        QTest::newRow("código postal") << "mnuFicRecibos" << int(recibo::kPostal) << "E-28001 Madrid" << "28001";
        QTest::newRow("serie") << "mnuFicRecibos" << int(recibo::kSerie) << "x15y" << "15";
        QTest::newRow("importe") << "mnuFicRecibos" << int(recibo::kImporte) << "x-1234,5 €" << "-1234,5";
        QTest::newRow("caja de gastos") << "mnuFicGastos" << int(ingreso::kCaja) << "c3" << "3";
        QTest::newRow("importe de gastos") << "mnuFicGastos" << int(ingreso::kImporte) << "12.5x" << "12,5";
    }
    void pegado() {
        QFETCH(QString, item);
        QFETCH(int, caja);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        frmTesoreria* w = Abrir(item);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QLineEdit* l = Linea(w, caja);
        l->setFocus();
        // Adding proposes a key, so the key box is not empty at this point; without clearing it,
        // the proposed digit could mix with the pasted ones.
        l->clear();
        QApplication::processEvents();
        pruebas::Pegar(l, pegado);
        QCOMPARE(l->text(), queda);
        w->Ciclo().cancela_registro();
    }

    // The currency pictures: only with both currencies, the other currency's
    // beside the converted amount, by the row's own currency.
    void imagenesMoneda_data() {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<bool>("euro");
        QTest::addColumn<bool>("pts");
        QTest::newRow("fila en euros") << true << 2 << false << true;
        QTest::newRow("fila en pesetas") << true << 1 << true << false;
        QTest::newRow("sin dual") << false << 2 << false << false;
    }
    void imagenesMoneda() {
        QFETCH(bool, dual);
        QFETCH(int, moneda);
        QFETCH(bool, euro);
        QFETCH(bool, pts);
        // Set in all three rows, false included, because the global keeps its value from one data
        // row to the next.
        gDual = dual;
        gCambioMoneda = 166.386;
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QStringLiteral("2"));
        Recibo(1, 100, moneda);
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        QCOMPARE(w->picEuro.at(1)->isVisible(), euro);
        QCOMPARE(w->picPts.at(1)->isVisible(), pts);
        // Checked before the comparisons below, since two empty pictures would be equal and would
        // prove nothing.
        QVERIFY(!w->picEuro.at(1)->pixmap().isNull());
        // The option value "2" stored above must select ImagenMoneda(2), at 16 x 16. Both labels
        // carry that same picture whichever is visible, so this also holds in the row where
        // neither is shown.
        QCOMPARE(w->picEuro.at(1)->pixmap().toImage(), ImagenMoneda(2).pixmap(16, 16).toImage());
        QCOMPARE(w->picPts.at(1)->pixmap().toImage(), w->picEuro.at(1)->pixmap().toImage());
    }

    // The key, owner and link captions are as wide as their text and end
    // just before their box.
    void rotulosAjustados_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("etiqueta");
        QTest::addColumn<int>("caja");
        QTest::newRow("clave") << "mnuFicPagosRepresentantes" << 0 << int(recibo::kClave);
        QTest::newRow("titular") << "mnuFicPagosRepresentantes" << 2 << int(recibo::kTitular);
        QTest::newRow("enlace") << "mnuFicPagosEmpleados" << 80 << int(recibo::kSerie);
        QTest::newRow("clave de gastos") << "mnuFicGastos" << 0 << int(ingreso::kClave);
    }
    void rotulosAjustados() {
        QFETCH(QString, item);
        QFETCH(int, etiqueta);
        QFETCH(int, caja);
        frmTesoreria* w = Abrir(item);
        QLabel* l = w->etiCampo.at(etiqueta);
        QApplication::processEvents();
        QCOMPARE(l->width(), l->sizeHint().width());
        // QRect::right() is left + width - 1, so a box touching its caption gives 1 and not 0: a
        // caption at 10 with width 50 has right() 59, and a box at 60 gives 1. The accepted gap is
        // thus 1 to 19, and an overlap gives 0 or less.
        const int hueco = w->bdCampo.at(caja)->geometry().left() - l->geometry().right();
        QVERIFY2(hueco > 0 && hueco < 20, qPrintable(QString::number(hueco)));
    }

    // The pointer over a name label clears the status bar's hint.
    void pistaBorradaSobreElNombre() {
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        // A hint is written first so that there is something to clear; an already empty panel
        // would pass the final check without the label doing anything.
        EscribirMensajeEstado(QStringLiteral("pista"));
        QLabel* nombre = w->etiNombre.at(recibo::kObra);
        nombre->setText(QStringLiteral("Nave"));
        QApplication::processEvents();
        // Two moves to different points, so that the pointer both arrives at the label and moves
        // within it.
        QTest::mouseMove(nombre, QPoint(1, 1));
        QTest::mouseMove(nombre, nombre->rect().center());
        QApplication::processEvents();
        QCOMPARE(Panel(), QString());
    }

    // A save the company file refuses is reported and stores nothing.
    void guardadoRechazado() {
        // A trigger's body ends its statements with ';', which no statement
        // of the program holds: SQLite itself writes it.
        pruebas::EjecutarSqlite(gRutaEmpresa,
                                QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON [Recibos de Clientes] BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        // The trigger stops inserts alone, so the window opens normally on the empty table. Ctrl+D
        // then makes the coming save an insert, the one operation that is refused.
        frmTesoreria* w = Abrir(QStringLiteral("mnuFicRecibos"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        // Only the start of the text is compared, leaving the error number and the database's own
        // wording free.
        QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM [Recibos de Clientes]").Entero(), 0LL);
        // After the refusal the window is still adding, so the row can be corrected or saved
        // again; Ctrl+C then gives it up.
        QVERIFY(w->Ciclo().anadiendo());
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }
};

REGISTRAR_PRUEBA(PruebaVentanasTesoreria)

}  // namespace PRUEBA_UNICA

#include "tst_frmTesoreria.moc"
