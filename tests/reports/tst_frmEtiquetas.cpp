// The party label window offscreen inside the real main window, in each of
// its modes: opened from its menu items and from the client receipts, the
// rows each mode shows, the bounds and their look-ups and messages, the
// hints, the keys, the bank folder kept on closing, the printer list, the
// labels recorded on the test printer, the bank disk written from it, and
// one run through a real PDF file read back with pdftotext.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "platform/printer/ImpresionQt.h"
#include "reports/frmEtiquetas.h"
#include "reports/modEtiquetas.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

// The table name also serves as the mode key: AbrirBanco sets it as the "tabla" property and
// desdeLosRecibos expects to read it back from the window.
const QString kRecibos = QStringLiteral("Recibos de Clientes");

// Stores one party in any of the party tables. The name column differs between tables, so
// CampoNombre picks it. The postal code follows from the code, 8007 for code 7, so each row's
// figure differs.
void Parte(const QString& tabla, int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), tabla)
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(etiquetas::CampoNombre(tabla), nombre)
        .Con(QStringLiteral("Codigo Postal"), 8000 + codigo)
        .Guardar();
}

// Stores a receipt that differs only in number, client, amount and state. The due date and the
// bank account are fixed, and resumenDelRecibo expects that date as 15-03-2026. The state defaults
// to "Pendiente", which the count at the end of discoDelBanco relies on.
void Recibo(int numero, int cliente, float importe, const char* estado = "Pendiente") {
    pruebas::Fila(BaseDatosCompartida(), kRecibos)
        .Con(QStringLiteral("Numero Recibo"), numero)
        .Con(QStringLiteral("Cliente"), cliente)
        .Con(QStringLiteral("Importe"), importe)
        .Con(QStringLiteral("Moneda"), std::int16_t(2))
        .Con(QStringLiteral("Vencimiento"), QDate(2026, 3, 15))
        .Con(QStringLiteral("Estado"), QString::fromLatin1(estado))
        .Con(QStringLiteral("Entidad"), QStringLiteral("2100"))
        .Con(QStringLiteral("Sucursal"), QStringLiteral("0001"))
        .Con(QStringLiteral("DC"), QStringLiteral("12"))
        .Con(QStringLiteral("Cuenta"), QStringLiteral("1234567890"))
        .Guardar();
}

}  // namespace

// Qt Test finds the private slots by name and pairs each test with its "_data" slot. The helpers
// above the slots open the window in a mode and drive it by focus and keys, while the inherited
// "e" holds the queued answers and records messages, prompts and printing.
class PruebaEtiquetasVentana : public PruebaConPrincipal {
    Q_OBJECT

    frmEtiquetas* Abrir(const QString& item) { return qobject_cast<frmEtiquetas*>(AbrirDesde(item)); }
    // The bank mode is reached here without a menu item. The table is set between creating and
    // showing the window, so it is already there when the window appears. The cast gives null if
    // the name was registered for another class.
    frmEtiquetas* AbrirBanco() {
        QWidget* w = CrearVentana(QStringLiteral("frmEtiquetas"));
        w->setProperty("tabla", kRecibos);
        MostrarVentanaHija(w, principal.get());
        Procesar();
        return qobject_cast<frmEtiquetas*>(w);
    }
    // The second round runs what handlers of the first round left in the queue, such as the
    // effects of a focus change.
    static void Procesar() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The key goes to whatever holds the focus at that moment, not to a given box, so a test
    // notices when the focus is in the wrong place.
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        Procesar();
    }
    // The focus comes first and is processed before the typing, because entering a box selects its
    // text and the keys then replace it. A box that already has the focus is not entered again, so
    // the keys go in at its cursor.
    static void Escribir(QLineEdit* caja, const QString& texto) {
        caja->setFocus();
        Procesar();
        QTest::keyClicks(caja, texto);
    }
    // Leaves a box as the user does, to the next control.
    static void Salir(QLineEdit* caja) {
        caja->setFocus();
        Procesar();
        // Tab makes the box lose the focus, and the look-up of the name beside a bound is tested
        // through that, not through a change of its text.
        Tecla(Qt::Key_Tab);
    }
    // Panel 1 of the main window is where the hints appear; an empty string means no hint is
    // shown.
    QString Panel() const { return principal->TextoPanel(1); }
    int Ventanas() const { return static_cast<int>(principal->Area()->subWindowList().size()); }
    // Returns the names in the order they were asked for, not in screen order, so expected lists
    // must follow the order of the call. A control that does not exist is left out just like a
    // hidden one.
    static QStringList Visibles(frmEtiquetas* w, std::initializer_list<const char*> nombres) {
        QStringList r;
        for (const char* n : nombres) {
            auto* c = w->findChild<QWidget*>(QString::fromLatin1(n));
            if (c && c->isVisible()) r << QString::fromLatin1(n);
        }
        return r;
    }

private slots:
    // Runs once, before any window is created, since AbrirBanco asks for its window by registered
    // name.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        // Qt Test calls init and cleanup around every data row, not just every function, so each
        // row gets a main window of its own and no row sees windows left open by another.
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
    }
    void cleanup() { CerrarPrincipal(); }

    // Each mode: caption, bound captions and tips, the rows it shows.
    void modos_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("consejo");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QStringList>("visibles");
        // Shared by the four party modes. The order is that of the Visibles call in modos, which
        // is why box 3 comes before box 0.
        const QStringList partes = {"bdCampo_1", "bdCampo_3", "bdCampo_0", "comImpresora", "btnOpciones"};
        QTest::newRow("clientes") << "mnuLisEtiClientes" << "Etiquetas de Clientes" << "Desde Código:" << "Busca Clientes" << "&Imprimir"
                                  << partes;
        QTest::newRow("proveedores") << "mnuLisEtiProveedores" << "Etiquetas de Proveedores" << "Desde Código:"
                                     << "Busca Proveedores" << "&Imprimir" << partes;
        QTest::newRow("representantes") << "mnuLisEtiRepresentantes" << "Etiquetas de Representantes" << "Desde Código:"
                                        << "Busca Representantes" << "&Imprimir" << partes;
        QTest::newRow("empleados") << "mnuLisEtiEmpleados" << "Etiquetas de Empleados" << "Desde Código:" << "Busca Empleados"
                                   << "&Imprimir" << partes;
        // The text mode shows box 6 where the party modes show the lower bound, box 1. The caption
        // and tip of the hidden bound are still compared, so they must keep these texts.
        QTest::newRow("solo texto") << "mnuLisEtiSolo" << "Etiquetas" << "Desde Código:" << "Busca Solo" << "&Imprimir"
                                    << QStringList{"bdCampo_6", "bdCampo_3", "bdCampo_0", "comImpresora", "btnOpciones"};
        // The empty menu item tells modos to use AbrirBanco. This mode shows the state list, the
        // folder box and the currency name, and hides the printer and the sheet boxes.
        QTest::newRow("disco del banco") << "" << "Disco para Bancos según norma 19" << "Desde Recibo Nº:" << "Busca un recibo"
                                         << "&Procesar" << QStringList{"bdCampo_1", "comEstado", "bdCampo_5", "etiNombre_0"};
    }
    void modos() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QFETCH(QString, desde);
        QFETCH(QString, consejo);
        QFETCH(QString, boton);
        QFETCH(QStringList, visibles);
        frmEtiquetas* w = item.isEmpty() ? AbrirBanco() : Abrir(item);
        QVERIFY(w);
        QVERIFY(w->Cargado());
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->etiCampo.at(1)->text(), desde);
        QCOMPARE(w->btnBuscar[1]->toolTip(), consejo);
        QCOMPARE(w->btnImprimir->text(), boton);
        // All nine candidates are asked for in every mode, so the comparison also proves what is
        // hidden: five names expected means the other four must not show.
        QCOMPARE(Visibles(w, {"bdCampo_1", "bdCampo_6", "bdCampo_3", "bdCampo_0", "comImpresora", "comEstado", "bdCampo_5",
                              "etiNombre_0", "btnOpciones"}),
                 visibles);
        // These starting values are the same in every mode, whether or not the control is visible
        // there. "Euros" depends on the currency set in init.
        QCOMPARE(w->etiNombre[0]->text(), QStringLiteral("Euros"));
        QCOMPARE(w->comEstado->currentText(), QStringLiteral("Todos"));
        QCOMPARE(w->comEstado->count(), 4);
        // Box 0 is the number of copies and box 4 the starting column, as imprimirTexto shows;
        // with box 3 they start at 1.
        for (int i : {0, 3, 4}) QCOMPARE(w->bdCampo[static_cast<std::size_t>(i)]->text(), QStringLiteral("1"));
    }

    // Leaving a bound names its party, or marks a code that is not there.
    void nombreDelLimite_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("cliente") << "mnuLisEtiClientes" << "Clientes" << "7" << "Maderas Norte";
        // Only code 7 is stored by the test, so 8 is missing. The spaces around the text are part
        // of what the label shows.
        QTest::newRow("cliente que no existe") << "mnuLisEtiClientes" << "Clientes" << "8" << " ¡¡ NO EXISTE !! ";
        QTest::newRow("empleado") << "mnuLisEtiEmpleados" << "Empleados" << "7" << "Maderas Norte";
        QTest::newRow("proveedor") << "mnuLisEtiProveedores" << "Proveedores" << "7" << "Maderas Norte";
    }
    void nombreDelLimite() {
        QFETCH(QString, item);
        QFETCH(QString, tabla);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        Parte(tabla, 7, QStringLiteral("Maderas Norte"));
        frmEtiquetas* w = Abrir(item);
        // Uses the upper bound. Box and name label share their index, so leaving bdCampo[2] fills
        // etiNombre[2].
        Escribir(w->bdCampo[2], codigo);
        Salir(w->bdCampo[2]);
        QCOMPARE(w->etiNombre[2]->text(), nombre);
    }

    // The receipt summary beside a bank bound.
    void resumenDelRecibo() {
        Parte(QStringLiteral("Clientes"), 37, QStringLiteral("Maderas Norte"));
        // The float 125.4 must come out as "125,40", with a decimal comma and two decimals.
        Recibo(100, 37, 125.4f);
        frmEtiquetas* w = AbrirBanco();
        Escribir(w->bdCampo[1], QStringLiteral("100"));
        Salir(w->bdCampo[1]);
        QCOMPARE(w->etiNombre[1]->text(), QStringLiteral("Vcto: 15-03-2026 Importe: 125,40 Cliente: 37 - Maderas Norte"));
        Escribir(w->bdCampo[2], QStringLiteral("999"));
        Salir(w->bdCampo[2]);
        // With no receipt 999 the summary is still built, from empty values: a blank date, 0,00
        // and client 0. Client 0 is not found either, which is where the closing text comes from.
        QCOMPARE(w->etiNombre[2]->text(), QStringLiteral("Vcto:  Importe: 0,00 Cliente: 0 -  ¡¡ NO EXISTE !! "));
    }

    // Typed bound by bound with Enter: each lands in its box, and Enter after
    // "Hasta" moves past the look-up buttons too.
    void introEntreLimites_data() {
        QTest::addColumn<bool>("banco");
        QTest::addColumn<QString>("despues");  // the control Enter reaches after "Hasta"
        QTest::newRow("disco del banco") << true << "comEstado";
        QTest::newRow("etiquetas de clientes") << false << "bdCampo_3";
    }
    void introEntreLimites() {
        QFETCH(bool, banco);
        QFETCH(QString, despues);
        Parte(QStringLiteral("Clientes"), 37, QStringLiteral("Maderas Norte"));
        for (int n : {100, 101}) Recibo(n, 37, 10.5f);
        QTemporaryDir carpeta;
        frmEtiquetas* w = banco ? AbrirBanco() : Abrir(QStringLiteral("mnuLisEtiClientes"));
        // A temporary folder replaces the proposed one, so nothing the test does can write to the
        // working folder.
        w->bdCampo[5]->setText(carpeta.path());
        w->bdCampo[1]->setFocus();
        Procesar();
        // Types into the focused control on purpose. Escribir would set the focus itself and hide
        // an Enter that went to the wrong place.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[2]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("101"));
        Tecla(Qt::Key_Return);
        // Compared by object name because the control differs by mode: the state list for the
        // bank, box 3 for the labels.
        QCOMPARE(QApplication::focusWidget()->objectName(), despues);
        QCOMPARE(w->bdCampo[1]->text(), QStringLiteral("100"));
        QCOMPARE(w->bdCampo[2]->text(), QStringLiteral("101"));
        if (!banco) return;
        // Procesar takes both bounds: it goes on to ask for the account (cancelled here).
        e->ui.ResponderEntrada(QString());
        w->btnImprimir->click();
        Procesar();
        // No message means both bounds passed the checks, and the single prompt means the
        // cancelled account question ended the run.
        QCOMPARE(e->Textos(), QStringList{});
        QCOMPARE(e->ui.Entradas().size(), 1);
    }

    // The bound checks of the print command, in each mode that has bounds.
    void limites_data() {
        QTest::addColumn<bool>("banco");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("mensaje");
        // The message starts with the caption of the missing bound, so it changes with the mode:
        // "Desde Código:" here, "Desde Recibo Nº:" for the bank.
        QTest::newRow("sin desde") << false << "" << "5" << "Desde Código:. Campo a rellenar obligatorio.";
        QTest::newRow("sin hasta") << false << "5" << "" << "Hasta Código:. Campo a rellenar obligatorio.";
        // 10 and 9 are chosen because they sort the other way as text: "10" comes before "9", so a
        // comparison of strings would accept this range. Only a numeric one gives the message.
        QTest::newRow("al revés") << false << "10" << "9" << "El número final ha de ser mayor que el número inicial.";
        QTest::newRow("recibo sin desde") << true << "" << "5" << "Desde Recibo Nº:. Campo a rellenar obligatorio.";
        QTest::newRow("recibo al revés") << true << "10" << "9" << "El número final ha de ser mayor que el número inicial.";
    }
    void limites() {
        QFETCH(bool, banco);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, mensaje);
        Parte(QStringLiteral("Clientes"), 9, QStringLiteral("Nueve"));
        frmEtiquetas* w = banco ? AbrirBanco() : Abrir(QStringLiteral("mnuLisEtiClientes"));
        w->bdCampo[1]->setText(desde);
        w->bdCampo[2]->setText(hasta);
        // The answer is queued before the click, since the message is shown and answered while the
        // click is being handled.
        e->ui.Responder(Respuesta::Aceptar);
        w->btnImprimir->click();
        Procesar();
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        // The checks come before any work: nothing has been printed and no account has been asked
        // for.
        QVERIFY(e->impresion.primitivas.empty());
        QVERIFY(e->ui.Entradas().isEmpty());
    }

    // Printing a range: the labels of the codes there, equal bounds one
    // code, an empty range nothing and no message.
    void imprimir_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("nombres");
        // Codes 2, 4 and 5 do not exist, so the range gives two labels. "Uno" comes first although
        // the test stores code 3 before code 1, so the labels must follow the code.
        QTest::newRow("rango") << "1" << "5" << QStringList{"Uno", "Tres"};
        QTest::newRow("iguales") << "3" << "3" << QStringList{"Tres"};
        QTest::newRow("vacío") << "4" << "9" << QStringList{};
    }
    void imprimir() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, nombres);
        Parte(QStringLiteral("Clientes"), 3, QStringLiteral("Tres"));
        Parte(QStringLiteral("Clientes"), 1, QStringLiteral("Uno"));
        frmEtiquetas* w = Abrir(QStringLiteral("mnuLisEtiClientes"));
        w->bdCampo[1]->setText(desde);
        w->bdCampo[2]->setText(hasta);
        w->btnImprimir->click();
        Procesar();
        QStringList vistos;
        // Keeps only texts that begin with a letter, which leaves the names and drops texts that
        // begin with a figure, such as a postal code.
        for (const QString& t : e->impresion.Textos())
            if (!t.isEmpty() && t.at(0).isLetter()) vistos << t;
        QCOMPARE(vistos, nombres);
    }

    // Text labels: the four lines, copies side by side from the typed start.
    void imprimirTexto() {
        frmEtiquetas* w = Abrir(QStringLiteral("mnuLisEtiSolo"));
        w->bdCampo[6]->setText(QStringLiteral("Uno"));
        w->bdCampo[8]->setText(QStringLiteral("Tres"));
        // Two copies starting at column 3. Only the first and third lines are filled, and the
        // empty ones record no text, so four texts are expected: two for each copy.
        w->bdCampo[0]->setText(QStringLiteral("2"));
        w->bdCampo[4]->setText(QStringLiteral("3"));
        w->btnImprimir->click();
        Procesar();
        QCOMPARE(e->impresion.Textos(), (QStringList{"Uno", "Tres", "Uno", "Tres"}));
        const auto& p = e->impresion.primitivas;
        // Positions are recorded in centimetres and 567 twips make one. Column 3 lies two label
        // widths of 3969 twips to the right, plus a 56.7 inset: 7994.7 twips.
        QVERIFY(qAbs(p[0].x1 * 567 - (2 * 3969 + 56.7)) < 0.01);
        // Item 2 is the first line of the second copy. Column 3 is the last of the sheet, so that
        // copy wraps to the next row, one label height of 1984.5 twips further down.
        QVERIFY(qAbs(p[2].y1 * 567 - (1984.5 + 567)) < 0.01);
    }

    // F4 alone opens the look-up, as in the article label window; with a
    // modifier it is not the look-up.
    void buscarSoloF4_data() {
        // The modifiers travel as an int in the data table and are cast back to Qt's flags when
        // the key is sent.
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("abre");
        QTest::newRow("sola") << int(Qt::NoModifier) << true;
        QTest::newRow("Mayúsculas") << int(Qt::ShiftModifier) << false;
        QTest::newRow("Alt") << int(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Alt") << int(Qt::ControlModifier | Qt::AltModifier) << false;
    }
    void buscarSoloF4() {
        QFETCH(int, modificadores);
        QFETCH(bool, abre);
        frmEtiquetas* w = Abrir(QStringLiteral("mnuLisEtiClientes"));
        QStringList abiertos;
        w->bdCampo[1]->setFocus();
        Procesar();
        pruebas::AlAbrirModal([&abiertos](QWidget* m) { abiertos << m->objectName() << m->property("tabla").toString(); });
        Tecla(Qt::Key_F4, static_cast<Qt::KeyboardModifiers>(modificadores));
        Procesar();
        // The hook holds a reference to the local list, so it is taken away before the list goes
        // out of scope.
        pruebas::AlAbrirModal(nullptr);
        QCOMPARE(abiertos, abre ? (QStringList{"frmBuscar", "Clientes"}) : QStringList{});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // F4 opens the look-up only on a bound, by the mode's table.
    void buscar_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("vistos");
        // The values are the dialog's name and four of its properties: table, the two columns it
        // shows, and Actualiza. Clients use "Razon Social" where the other parties use "Nombre".
        QTest::newRow("clientes") << "mnuLisEtiClientes" << QStringList{"frmBuscar", "Clientes", "Codigo", "Razon Social", "false"};
        QTest::newRow("empleados") << "mnuLisEtiEmpleados" << QStringList{"frmBuscar", "Empleados", "Codigo", "Nombre", "true"};
        QTest::newRow("representantes") << "mnuLisEtiRepresentantes"
                                        << QStringList{"frmBuscar", "Representantes", "Codigo", "Nombre", "true"};
        QTest::newRow("recibos") << "" << QStringList{"frmBuscar", "Recibos de Clientes", "Numero Recibo", "Importe", "false"};
    }
    void buscar() {
        QFETCH(QString, item);
        QFETCH(QStringList, vistos);
        frmEtiquetas* w = item.isEmpty() ? AbrirBanco() : Abrir(item);
        QStringList abiertos;
        auto mirar = [&abiertos](QWidget* m) {
            // Each dialog adds five entries, so a look-up that opened twice would give ten and
            // fail the comparison.
            abiertos << m->objectName() << m->property("tabla").toString() << m->property("Campo1").toString()
                     << m->property("Campo2").toString() << (m->property("Actualiza").toBool() ? "true" : "false");
        };
        w->bdCampo[2]->setFocus();
        Procesar();
        pruebas::AlAbrirModal(mirar);
        QTest::keyClick(w->bdCampo[2], Qt::Key_F4);
        Procesar();
        QCOMPARE(abiertos, vistos);
        abiertos.clear();
        // F4 elsewhere does nothing.
        QLineEdit* otra = w->bdCampo[item.isEmpty() ? 5 : 3];
        // The box has to be one that the mode shows: the folder box for the bank, box 3 for the
        // others. A hidden box could not take the focus.
        otra->setFocus();
        Procesar();
        QTest::keyClick(otra, Qt::Key_F4);
        Procesar();
        QVERIFY(abiertos.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The bound's hint while it has the focus; the buttons' hints.
    void pistas() {
        frmEtiquetas* w = Abrir(QStringLiteral("mnuLisEtiClientes"));
        w->bdCampo[1]->setFocus();
        Procesar();
        QVERIFY(w->timerBuscar1->isActive());
        // The timer writes the hint a little after the focus arrives, so the comparison is retried
        // until it holds or times out. The two leading spaces are part of the text.
        QTRY_COMPARE(Panel(), QStringLiteral("  F4 Buscar Clientes"));
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[2]);  // the other bound keeps the hint
        QVERIFY(w->timerBuscar1->isActive());
        Tecla(Qt::Key_Return);
        QVERIFY(!w->timerBuscar1->isActive());
        // Compared without waiting: leaving the bounds must clear the panel at once, not at some
        // later tick of the timer.
        QCOMPARE(Panel(), QString());
        // The mouse is simulated by sending the Enter event straight to each control; the same
        // event object can be sent again and again.
        QEvent entra(QEvent::Enter);
        QApplication::sendEvent(w->btnImprimir, &entra);
        QCOMPARE(Panel(), QStringLiteral("Pinchar aquí para iniciar el proceso de impresión de etiquetas."));
        QApplication::sendEvent(w->btnSalir, &entra);
        QCOMPARE(Panel(), QStringLiteral("Pincha aquí para salir de esta ventana."));
        QApplication::sendEvent(w->bdCampo[1], &entra);
        // Box 1 does not have the focus here, so moving the mouse over it only clears the hint
        // left by the button.
        QCOMPARE(Panel(), QString());
        // The first window stays open. The print button's hint depends on the mode of the window
        // it belongs to.
        frmEtiquetas* b = AbrirBanco();
        QApplication::sendEvent(b->btnImprimir, &entra);
        QCOMPARE(Panel(), QStringLiteral("Inicia el proceso de obtención de fichero para banco según norma 19."));
    }

    // Boxes 0 to 4 take digits only, typed or pasted.
    void soloCifras() {
        frmEtiquetas* w = Abrir(QStringLiteral("mnuLisEtiClientes"));
        w->bdCampo[1]->clear();
        Escribir(w->bdCampo[1], QStringLiteral("1a2,3.4"));
        QCOMPARE(w->bdCampo[1]->text(), QStringLiteral("1234"));
        w->bdCampo[3]->clear();
        w->bdCampo[3]->setFocus();
        // insert puts in the whole text at once, as a paste does. The letters are dropped and the
        // digits kept; the text is not refused as a whole.
        w->bdCampo[3]->insert(QStringLiteral("x12y"));
        QCOMPARE(w->bdCampo[3]->text(), QStringLiteral("12"));
        // Entering again selects the box, so the typing replaces it, cut to six digits.
        Escribir(w->bdCampo[1], QStringLiteral("1234567"));
        QCOMPARE(w->bdCampo[1]->text(), QStringLiteral("123456"));
    }

    // Ctrl+S closes; the bank folder is stored on closing, in every mode.
    void cierreGuardaCarpeta_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("escrita");
        QTest::newRow("vacía, etiquetas") << "mnuLisEtiClientes" << "" << "";
        QTest::newRow("guardada, texto") << "mnuLisEtiSolo" << "/tmp/banco" << "";
        QTest::newRow("escrita, banco") << "" << "" << "/tmp/otra";
    }
    void cierreGuardaCarpeta() {
        QFETCH(QString, item);
        QFETCH(QString, guardada);
        QFETCH(QString, escrita);
        // A working folder longer than the box's 40 characters is kept whole.
        gRutaPrograma = QDir::currentPath();
        // Guards the test itself: with a shorter working folder the 40 character limit would never
        // come into play and the first row would prove nothing.
        QVERIFY(gRutaPrograma.size() > 40);
        // Emptied first, so a folder stored by an earlier row cannot be taken for the default.
        GuardarOpcion(QStringLiteral("CarpetaBanco"), QString(), QStringLiteral("Empresa"));
        if (!guardada.isEmpty()) GuardarOpcion(QStringLiteral("CarpetaBanco"), guardada, QStringLiteral("Empresa"));
        frmEtiquetas* w = item.isEmpty() ? AbrirBanco() : Abrir(item);
        // With nothing stored, the box proposes the program's folder.
        const QString mostrada = guardada.isEmpty() ? gRutaPrograma : guardada;
        QCOMPARE(w->bdCampo[5]->text(), mostrada);
        if (!escrita.isEmpty()) w->bdCampo[5]->setText(escrita);
        const int antes = Ventanas();
        // The focus is put on a button, so Ctrl+S has to work from a control that is not a text
        // box.
        w->btnSalir->setFocus();
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Ventanas(), antes - 1);
        // What the box holds is what gets stored, even in modes that hide it. In the first row the
        // option was empty and nobody typed, yet closing leaves the program's folder in it; the
        // second row keeps /tmp/banco and the third stores /tmp/otra.
        QCOMPARE(LeerOpcion(QStringLiteral("CarpetaBanco"), QStringLiteral("Empresa")), escrita.isEmpty() ? mostrada : escrita);
    }

    // A printer chosen in the list is the program's from then on.
    void impresoraElegida() {
        e->impresion.impresoras = {QStringLiteral("Una en /dev/a"), QStringLiteral("Otra en /dev/b")};
        e->impresion.EstablecerImpresoraActual(1);
        frmEtiquetas* w = Abrir(QStringLiteral("mnuLisEtiClientes"));
        QCOMPARE(w->comImpresora->count(), 3);  // and the PDF file
        QCOMPARE(w->comImpresora->currentIndex(), 1);
        QVERIFY(w->btnPropiedades->isEnabled());
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is emitted by hand.
        w->comImpresora->setCurrentIndex(0);
        emit w->comImpresora->activated(0);
        QCOMPARE(e->impresion.ImpresoraActual(), 0);
        // A second window, opened while the first is still there, must start on the newly chosen
        // printer.
        frmEtiquetas* otra = Abrir(QStringLiteral("mnuLisEtiSolo"));
        QCOMPARE(otra->comImpresora->currentIndex(), 0);
    }

    // No printer: the PDF file is the one entry; printing asks its file,
    // and with the dialog cancelled prints nothing and says nothing.
    void sinImpresora() {
        e->impresion.impresoras.clear();
        frmEtiquetas* w = Abrir(QStringLiteral("mnuLisEtiSolo"));
        QCOMPARE(w->comImpresora->count(), 1);
        QCOMPARE(w->comImpresora->currentText(), impresion::kImpresoraPdf);
        QVERIFY(w->btnPropiedades->isEnabled());
        w->bdCampo[6]->setText(QStringLiteral("Uno"));
        // A null string stands for a cancelled file dialog. It is queued before the click that
        // opens the dialog.
        e->ui.ResponderFichero(QString());
        w->btnImprimir->click();
        QCOMPARE(e->ui.Dialogos(), QStringList{QStringLiteral("Guardar: Guardar como PDF")});
        QVERIFY(e->Textos().isEmpty());
        QVERIFY(e->impresion.primitivas.empty());
    }

    // "&Opciones ..." opens the sheet's options over the window.
    void opciones() {
        frmEtiquetas* w = Abrir(QStringLiteral("mnuLisEtiClientes"));
        QString visto;
        // Name and title are joined so that one comparison checks both; if no dialog opens, the
        // string stays empty and the test fails.
        pruebas::AlAbrirModal([&visto](QWidget* m) { visto = m->objectName() + QLatin1Char('|') + m->windowTitle(); });
        w->btnOpciones->click();
        QCOMPARE(visto, QStringLiteral("frmOpcionesEtiquetas|Opciones de Etiquetas"));
    }

    // The receipts window's bank button and Ctrl+9 open the bank disk.
    void desdeLosRecibos_data() {
        QTest::addColumn<bool>("teclado");
        QTest::newRow("botón") << false;
        QTest::newRow("Ctrl+9") << true;
    }
    void desdeLosRecibos() {
        QFETCH(bool, teclado);
        Recibo(1, 37, 10);  // the bar's record buttons need a record
        QWidget* recibos = AbrirDesde(QStringLiteral("mnuFicRecibos"));
        QVERIFY(recibos);
        const int antes = Ventanas();
        if (teclado) {
            // If nothing holds the focus, the key goes to the receipts window itself.
            QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : recibos;
            QTest::keyClick(foco, Qt::Key_9, Qt::ControlModifier);
            Procesar();
        } else {
            QAction* banco = nullptr;
            for (QAction* a : recibos->findChildren<QAction*>())
                if (a->objectName() == QLatin1String("banco")) banco = a;
            QVERIFY(banco);
            // trigger does nothing on a disabled action, so this path depends on the receipt
            // stored at the start.
            banco->trigger();
            Procesar();
        }
        QCOMPARE(Ventanas(), antes + 1);
        // The new window must also be the active one. The cast gives null for any other kind of
        // window, which the next check catches.
        auto* w = qobject_cast<frmEtiquetas*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->tabla, kRecibos);
        QCOMPARE(w->windowTitle(), QStringLiteral("Disco para Bancos según norma 19"));
    }

    // The bank disk of a range and a state: the four prompts titled with
    // the caption, each proposing the creditor account the remittance window
    // keeps, the file in the folder, every receipt left as it was.
    void discoDelBanco_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("barra");
        QTest::addColumn<int>("respuestas");  // prompts answered before Cancel
        QTest::addColumn<int>("adeudos");     // -1: no file
        QTest::addColumn<bool>("guardada");   // the remittance window keeps an account
        QTest::addColumn<QString>("mensaje");  // how the run ends (none: no message)
        const QString hecho = QStringLiteral("La generación del fichero fue completada correctamente.");
        // The test stores receipts 99, 100, 101, 103, 104, 105 and 106. From 100 to 105 that makes
        // five, whatever their state; 99 and 106 lie just outside and catch a bound that is off by
        // one.
        QTest::newRow("todos") << "Todos" << "100" << "105" << "" << 4 << 5 << false << hecho;
        // 104 is "Pagado" and 105 "Remesa", so only 100, 101 and 103 remain. The folder ends in a
        // slash, and the file must still land directly inside it.
        QTest::newRow("pendientes, carpeta con barra") << "Pendiente" << "100" << "105" << "/" << 4 << 3 << false << hecho;
        QTest::newRow("límites iguales") << "Todos" << "101" << "101" << "" << 4 << 1 << false << hecho;
        // The four prompts are answered before the message appears, so the receipts are looked for
        // only after the account is known. No file is left behind.
        QTest::newRow("sin recibos") << "Todos" << "200" << "300" << "" << 4 << -1 << false
                                     << QStringLiteral("No hay ningún recibo entre los números 200 y 300.");
        QTest::newRow("cancelado en la tercera") << "Todos" << "100" << "105" << "" << 2 << -1 << false << QString();
        QTest::newRow("cuenta de la remesa propuesta") << "Todos" << "100" << "105" << "" << 4 << 5 << true << hecho;
    }
    void discoDelBanco() {
        QFETCH(QString, estado);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, barra);
        QFETCH(int, respuestas);
        QFETCH(int, adeudos);
        QFETCH(bool, guardada);
        QFETCH(QString, mensaje);
        const char* cuenta[] = {"2100", "0001", "12", "1234567890"};
        const char* ajustes[] = {"EntidadRemesaRecibos", "SucursalRemesaRecibos", "DCRemesaRecibos", "CuentaRemesaRecibos"};
        // The settings are written in both cases, empty when no account is kept, so a value from
        // another row cannot turn up as a proposal.
        for (int i = 0; i < 4; ++i) GuardarOpcion(QString::fromLatin1(ajustes[i]), guardada ? QString::fromLatin1(cuenta[i]) : QString());
        Parte(QStringLiteral("Clientes"), 37, QStringLiteral("Maderas Norte"));
        for (int n : {99, 100, 101, 103, 106}) Recibo(n, 37, 10.5f);
        Recibo(104, 37, 20, "Pagado");
        Recibo(105, 37, 30, "Remesa");
        QTemporaryDir carpeta;
        frmEtiquetas* w = AbrirBanco();
        w->bdCampo[1]->setText(desde);
        w->bdCampo[2]->setText(hasta);
        w->comEstado->setCurrentIndex(w->comEstado->findText(estado));
        w->bdCampo[5]->setText(carpeta.path() + barra);
        // The answers are used in the order they are queued: entity, branch, check digits and
        // account number.
        for (int i = 0; i < respuestas; ++i) e->ui.ResponderEntrada(QString::fromLatin1(cuenta[i]));
        if (respuestas < 4) e->ui.ResponderEntrada(QString());
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        w->btnImprimir->click();
        Procesar();
        QCOMPARE(e->Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        // Two answers and a cancel make three prompts. With four answers there is no cancel, so
        // the count stops at four.
        QCOMPARE(e->ui.Entradas().size(), std::min(respuestas + 1, 4));
        for (int i = 0; i < e->ui.Entradas().size(); ++i) {
            const auto& p = e->ui.Entradas()[i];
            QCOMPARE(p.titulo, QStringLiteral("Disco para Bancos según norma 19"));
            // Prompt i must propose the setting at the same place in "ajustes", so the order of
            // the prompts is checked as well.
            QCOMPARE(p.defecto, guardada ? QString::fromLatin1(cuenta[i]) : QString());
        }
        QFile f(QDir(carpeta.path()).filePath(QStringLiteral("CSB19_80")));
        QCOMPARE(f.exists(), adeudos >= 0);
        if (adeudos >= 0) {
            // Each record takes 164 bytes with its line ending, and four records are there
            // whatever the number of receipts. Five receipts give 9 * 164 = 1476 bytes, one gives
            // 820.
            QCOMPARE(f.size(), qint64((adeudos + 4) * 164));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Skips the first record. In the second, the 20 characters from position 68 are the
            // four answers run together without separators: 4 + 4 + 2 + 10.
            f.readLine();
            // The ordering party's header carries the account answered.
            QCOMPARE(f.readLine().mid(68, 20), QByteArray("21000001121234567890"));
        }
        // The folder holds that one file or nothing, so a run that is cancelled or finds no
        // receipts leaves no partial file.
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files).size(), adeudos >= 0 ? 1 : 0);
        // Receipts 99, 100, 101, 103 and 106 were stored as pending, and all five must still be so
        // after the disk is written.
        QCOMPARE(BaseDatosCompartida()
                     .Scalar("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pendiente'")
                     .Entero(),
                 5);
    }

    // The same sheet through a real PDF file: 25 clients on the default
    // sheet make two pages, each name where its label's text starts.
    void pdf() {
        // Without the tool the test is skipped, not failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        for (int i = 1; i <= 25; ++i)
            Parte(QStringLiteral("Clientes"), i, QStringLiteral("Cliente%1").arg(i, 2, 10, QLatin1Char('0')));
        QTemporaryDir carpeta;
        const QString fichero = carpeta.filePath(QStringLiteral("etiquetas.pdf"));
        // The provider that really prints, in place of the recorder the other tests use.
        impresion::ProveedorQt escritorio;
        auto pdf = escritorio.AbrirPdf(fichero);
        etiquetas::PeticionEtiquetas p{QStringLiteral("Clientes"), QStringLiteral("1"), QStringLiteral("25"), {},
                                       QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
        QVERIFY(etiquetas::ImprimirEtiquetas(p, pdf.get()));
        // The printer is released before the file is read, because a PDF is complete only once its
        // writer has finished with it.
        pdf.reset();
        const QString html = carpeta.filePath(QStringLiteral("etiquetas.html"));
        // execute returns a negative value when the program cannot start or crashes, so comparing
        // with 0 covers that as well as an error exit.
        QCOMPARE(QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fichero, html}), 0);
        QFile f(html);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        // The piece before the first page tag is the document's heading, and mid(1) drops it.
        const QStringList paginas = texto.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
        QCOMPARE(paginas.size(), 2);
        // Captures the left edge, the top edge and the client's number, so each word found says
        // which label it should be on.
        static const QRegularExpression palabra(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">Cliente([0-9]+)</word>"));
        int vistas = 0;
        for (int pag = 0; pag < paginas.size(); ++pag) {
            for (const auto& m : palabra.globalMatch(paginas[pag])) {
                const int i = m.captured(3).toInt() - 1;
                // A sheet holds 24 labels, 8 rows of 3. Client 25 has i = 24 and must be on the
                // second page, at row 1, column 1.
                QCOMPARE(pag, i / 24);
                // Rows and columns count from 1, filled from left to right. Client 5 has i = 4,
                // which gives row 2, column 2; client 24 has i = 23, row 8, column 3.
                const int fila = (i % 24) / 3 + 1, columna = i % 3 + 1;
                const etiquetas::CajaEtiqueta c = etiquetas::Caja(fila, columna);
                // pdftotext gives points and a point is 20 twips, hence the division. The left
                // edge may be off by half a point, the top by a whole one.
                QVERIFY2(qAbs(m.captured(1).toDouble() - c.izquierda.Twips() / 20.0) < 0.5, qPrintable(m.captured(0)));
                QVERIFY2(qAbs(m.captured(2).toDouble() - c.arriba.Twips() / 20.0) < 1.0, qPrintable(m.captured(0)));
                ++vistas;
            }
        }
        // Without this count, a pattern that matched nothing would skip the checks in the loop and
        // the test would pass.
        QCOMPARE(vistas, 25);
    }
};

// The class is declared in a .cpp file, so its generated meta-object code comes in through the
// .moc include at the end; Qt Test needs it to find the slots.
REGISTRAR_PRUEBA(PruebaEtiquetasVentana)

}  // namespace PRUEBA_UNICA

#include "tst_frmEtiquetas.moc"
