// The SMS window offscreen, against the loopback gateway: the activation with
// an incomplete account, the number an opener passes, the counters, the
// templates, the import of subscribers, the send and the balance, the keys.
//
// The company: clients 1 "600-11.22 33" and 4 "700 000 000" accept
// advertising, 2 does not, 3 accepts with no digits in [Telefono 2]; the
// template "OFERTA" is stored. The account: "usuario", "s3cr3t", "Taller".

#include "core/Opciones.h"
#include "core/modContrasenaSMS.h"
#include "core/modVariablesPublicas.h"
#include "gui/RejillaEditable.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmOpcionesGenerales.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/Pruebas.h"
#include "utilities/frmUtiSMS.h"
#include "PasarelaPrueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace PRUEBA_UNICA {

using pruebas::Entorno;
using pruebas::PasarelaPrueba;

namespace {

// Builds the company the tests start from and returns what init() hands to EmpresaEnEuros. The
// rows of Clientes differ so that the import shows which rule dropped a client: 2 has good digits
// but no advertising, 3 has advertising but no digits.
QString Plantilla() {
    return pruebas::PlantillaConFilas(QStringLiteral("sms"), [] {
        db::BaseDatos& bd = BaseDatosCompartida();
        const struct {
            int codigo;
            bool publicidad;
            const char* telefono;
        } clientes[] = {{1, true, "600-11.22 33"}, {2, false, "611111111"}, {3, true, "sin número"}, {4, true, "700 000 000"}};
        // Con() is chained column by column and Guardar() ends the chain. The telephone goes
        // through fromUtf8 because "sin número" has an accented letter.
        for (const auto& c : clientes)
            pruebas::Fila(bd, QStringLiteral("Clientes"))
                .Con(QStringLiteral("Codigo"), c.codigo)
                .Con(QStringLiteral("Publicidad"), db::Valor(c.publicidad))
                .Con(QStringLiteral("Telefono 2"), QString::fromUtf8(c.telefono))
                .Guardar();
        pruebas::Fila(bd, QStringLiteral("SMS")).Con(QStringLiteral("Texto"), QStringLiteral("OFERTA")).Guardar();
    });
}

// Reads the stored templates as "Id|Texto" in Id order. The Id is kept in the text because two
// rows may hold the same message, and only the Id tells which of them a delete removed.
QStringList Plantillas() {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot("SELECT Id, Texto FROM SMS ORDER BY Id");
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Field(0).Texto() + QLatin1Char('|') + rs.Field(1).Texto();
    return r;
}

// Column 0 of every row, top to bottom. A grid with no rows gives an empty list and a grid with
// one blank row gives {""}; the tests rely on that difference.
QStringList Filas(const RejillaEditable* g) {
    QStringList r;
    for (int f = 0; f < g->rowCount(); ++f) r << g->Texto(f, 0);
    return r;
}

// Includes the "Seleccionar..." entry, so positions in this list are the combo's own indexes: the
// first template is at 1.
QStringList Elementos(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// Looks among the top-level widgets, since the test holds no pointer to a window that the SMS
// window opened itself. A hidden options window does not count, and null means none is showing.
frmOpcionesGenerales* OpcionesAbiertas() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* o = qobject_cast<frmOpcionesGenerales*>(w); o && o->isVisible()) return o;
    return nullptr;
}

}  // namespace

class PruebaUtiSMS : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> e;
    // Created after the environment and reset before it in cleanup(); the address it listens on is
    // stored as an option in init().
    std::unique_ptr<PasarelaPrueba> pasarela;

    // A new window shown and activated, its first activation run.
    QPointer<frmUtiSMS> Abrir(const QString& destinatario = QString()) {
        // The window may close and delete itself during its own activation, as with an incomplete
        // account. The QPointer then turns null, so callers check the result before using it, and
        // the wait below also ends on null.
        QPointer<frmUtiSMS> w = new frmUtiSMS;
        // Set before show(), because the first activation is what takes the number into the grid.
        w->DestinatarioInicio = destinatario;
        w->show();
        w->activateWindow();
        (void)QTest::qWaitFor([w] { return !w || w->isActiveWindow(); }, 3000);
        // Events still posted when the window becomes active are delivered here, so the caller
        // looks at a settled window.
        QCoreApplication::processEvents();
        return w;
    }

private slots:
    // Done once for the whole class, before any window exists; cuentaIncompleta() later expects
    // the SMS window to bring up the options window by itself.
    void initTestCase() { frmOpcionesGenerales::Registrar(); }
    // Every test gets a fresh environment, gateway and company, so rows deleted or tables dropped
    // by one test do not reach the next. The options are written last; a test that needs another
    // account or address overwrites them before it calls Abrir() or presses a button.
    void init() {
        e = std::make_unique<Entorno>();
        pasarela = std::make_unique<PasarelaPrueba>();
        // One canned body answers both kinds of request. Its last field is the balance, which is
        // why the label is expected to read "Saldo SMS: 42"; a send answered with it ends as
        // "Mensaje Enviado".
        pasarela->cuerpo = "OK|x|y|42";
        pruebas::EmpresaEnEuros({}, Plantilla());
        GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("usuario"));
        QVERIFY(GuardarContrasenaSMS(QStringLiteral("s3cr3t")));
        GuardarOpcion(QStringLiteral("RemitenteSMS"), QStringLiteral("Taller"));
        // Points the window at this test's gateway, so its requests can be counted in
        // pasarela->lineas.
        GuardarOpcion(QStringLiteral("DireccionSMS"), pasarela->Direccion());
    }
    void cleanup() {
        // The windows are gathered first and deleted afterwards, since deleting changes the list
        // of top-level widgets. QPointers are used because one deletion may take another window
        // along; deleting the resulting null does nothing.
        QList<QPointer<QWidget>> ventanas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmUtiSMS*>(w) || qobject_cast<frmOpcionesGenerales*>(w)) ventanas << w;
        for (const QPointer<QWidget>& w : ventanas) delete w.data();
        // The password reached no message.
        for (const auto& m : e->ui.Mensajes()) QVERIFY2(!m.texto.contains(QLatin1String("s3cr3t")), qPrintable(m.texto));
        // The messages belong to the environment, so they are checked while it still exists.
        COMPROBAR_MENSAJES(*e);
        // Reverse order of init(): the windows are already gone, then the gateway they talked to,
        // and the environment last.
        pasarela.reset();
        e.reset();
    }

    // At open: the account in its boxes, the password masked, the captions,
    // one empty recipient row, the template list; the balance asked for.
    void apertura() {
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Enviar SMS"));
        QVERIFY(w->isWindow());
        QCOMPARE(w->bdCampo2->text(), QStringLiteral("usuario"));
        QCOMPARE(w->bdCampo3->text(), QStringLiteral("s3cr3t"));
        QCOMPARE(w->bdCampo3->echoMode(), QLineEdit::Password);
        // The six characters of "s3cr3t" are shown as six mask characters, while text() above
        // still returns the real password.
        QCOMPARE(w->bdCampo3->displayText(), QStringLiteral("******"));
        QCOMPARE(w->bdCampo4->text(), QStringLiteral("Taller"));
        // One blank row, not an empty grid: the user can type a recipient straight away.
        QCOMPARE(Filas(w->gridDestinatarios), QStringList{""});
        QCOMPARE(Elementos(w->cmbPlantilla), (QStringList{"Seleccionar...", "OFERTA"}));
        // Nothing is written yet, so there is nothing to save, and no template is chosen, so there
        // is nothing to delete.
        QVERIFY(!w->cmdGuardar->isEnabled());
        QVERIFY(!w->cmdEliminar->isEnabled());
        QCOMPARE(w->etiCampo[10]->text(), QStringLiteral("0 mensajes SMS"));
        QCOMPARE(w->etiCampo[8]->text(), QStringLiteral("160 caracteres SMS restantes"));
        QCOMPARE(w->etiCampo[6]->text(), QStringLiteral("1000 caracteres totales restantes"));
        // The answer arrives through the event loop, so this has to wait. Once the label shows 42
        // the request is known to be complete and the count below is final.
        QTRY_COMPARE(w->etiCampo[11]->text(), QStringLiteral("Saldo SMS: 42"));
        QCOMPARE(pasarela->lineas.size(), 1);
        QCOMPARE(PasarelaPrueba::Ruta(pasarela->lineas[0]), QStringLiteral("/APIv2/quotesms.php"));
    }

    // Password or sender empty: told, the options window on its SMS page, and this one closes.
    void cuentaIncompleta_data() {
        QTest::addColumn<QString>("vacia");
        QTest::newRow("contraseña") << "contraseña";
        QTest::newRow("remitente") << "remitente";
    }
    void cuentaIncompleta() {
        QFETCH(QString, vacia);
        // The column holds a word that says which of the two options to blank; the other keeps the
        // value from init(), so each row tests one missing piece alone.
        if (vacia == QStringLiteral("contraseña")) QVERIFY(GuardarContrasenaSMS(QString()));
        else GuardarOpcion(QStringLiteral("RemitenteSMS"), QString());
        // The answer is queued before the window opens because the message comes up during the
        // activation, inside Abrir().
        e->ui.Responder(ui::Respuesta::Aceptar);
        QPointer<frmUtiSMS> w = Abrir();
        // Null here means the window was destroyed, not merely hidden.
        QTRY_VERIFY(!w);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        const auto& m = e->ui.Mensajes().first();
        // The path the menus really have.
        QCOMPARE(m.texto, QStringLiteral("     Para acceder a la utilidad\rcree su Usuario y Contraseña en\r"
                                         "   Utilidades › Opciones Generales › SMS "));
        QCOMPARE(m.icono, ui::Icono::Informacion);
        QCOMPARE(m.titulo, kTituloAplicacion);
        frmOpcionesGenerales* o = OpcionesAbiertas();
        QVERIFY(o);
        // Index 2 is the SMS page, the same one direccionDesdeOpciones() selects by hand.
        QCOMPARE(o->tabFichero->currentIndex(), 2);
        // An incomplete account must stop the opening before the balance is asked for.
        QVERIFY(pasarela->lineas.isEmpty());
    }

    // The opener's number, as typed, is the only recipient once; a later
    // activation asks for the balance again and leaves the recipients alone.
    void destinatarioInicio() {
        QPointer<frmUtiSMS> w = Abrir(QStringLiteral("600 11 22 33"));
        QVERIFY(w);
        QCOMPARE(Filas(w->gridDestinatarios), QStringList{"600 11 22 33"});
        // The window clears the field once it has used the number; a later activation then finds
        // nothing to apply.
        QVERIFY(w->DestinatarioInicio.isEmpty());
        // With the recipient already given, the cursor waits in the message box.
        QCOMPARE(QApplication::focusWidget(), w->bdCampo1);
        QTRY_COMPARE(pasarela->lineas.size(), 1);
        // The opening's request answered: one still pending would take the next activation's place.
        QTRY_COMPARE(w->etiCampo[11]->text(), QStringLiteral("Saldo SMS: 42"));
        // The row is changed to a value different from the opener's, so that applying the number a
        // second time would be visible.
        w->gridDestinatarios->PonerTexto(0, 0, QStringLiteral("611"));
        // A second window takes the activation away, so that activating the first one again is a
        // real change and not a repeated call.
        QWidget otra;
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The second request proves the activation code ran again; without it, the unchanged
        // recipient below would prove nothing.
        QTRY_COMPARE(pasarela->lineas.size(), 2);
        QCOMPARE(Filas(w->gridDestinatarios), QStringList{"611"});
    }

    // The counters follow the message; the box takes 1000 characters at most.
    void contadores_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("textos");  // labels 10 to 6
        // The expected figures give the first message 160 characters and each further one 153. So
        // 161 is 160 + 1: two messages, 1 used in the second, 153 - 1 = 152 left in it, and 1000 -
        // 161 = 839 left in all.
        QTest::newRow("161") << 161
                             << QStringList{"2 mensajes SMS", "1 caracteres SMS", "152 caracteres SMS restantes",
                                            "161 caracteres totales", "839 caracteres totales restantes"};
        // 1005 characters are cut to 1000. Those are 160 + 5 × 153 = 925 in six full messages and
        // 75 in the seventh, which leaves 153 - 75 = 78 there and none in all.
        QTest::newRow("pegados 1005") << 1005
                                      << QStringList{"7 mensajes SMS", "75 caracteres SMS", "78 caracteres SMS restantes",
                                                     "1000 caracteres totales", "0 caracteres totales restantes"};
    }
    void contadores() {
        QFETCH(int, n);
        QFETCH(QStringList, textos);
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        w->bdCampo1->setFocus();
        // Short texts go key by key and long ones in a single insertion, so the limit is also
        // tried against text that arrives all at once and overshoots it.
        if (n <= 200) QTest::keyClicks(w->bdCampo1, QString(n, QLatin1Char('a')));
        else w->bdCampo1->insertPlainText(QString(n, QLatin1Char('a')));
        QCOMPARE(w->bdCampo1->toPlainText().size(), std::min(n, 1000));
        QStringList hay;
        // Counts down so that the list has the same order as the data row: messages, used in the
        // last one, left in it, total, total left.
        for (int i = 10; i >= 6; --i) hay << w->etiCampo[i]->text();
        QCOMPARE(hay, textos);
        QVERIFY(w->cmdGuardar->isEnabled());
        // Emptied: one message of nothing.
        QTest::mouseClick(w->btnLimpiar, Qt::LeftButton);
        // Not the "0 mensajes SMS" seen at the opening: once the text has changed, an empty
        // message counts as one.
        QCOMPARE(w->etiCampo[10]->text(), QStringLiteral("1 mensajes SMS"));
        QCOMPARE(w->etiCampo[6]->text(), QStringLiteral("1000 caracteres totales restantes"));
        QVERIFY(!w->cmdGuardar->isEnabled());
    }

    // Saved twice, two rows; chosen, it fills the message; deleted, the first
    // row of exactly that text goes (case counts).
    void plantillas() {
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        // Differs from the stored "OFERTA" in case only, so treating both as the same text would
        // show up in the lists below.
        QTest::keyClicks(w->bdCampo1, QStringLiteral("Oferta"));
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Se ha guardado una nueva plantilla"));
        // Saving empties the message, and the empty message in turn disables the save button.
        QVERIFY(w->bdCampo1->toPlainText().isEmpty());
        QVERIFY(!w->cmdGuardar->isEnabled());
        QCOMPARE(Elementos(w->cmbPlantilla), (QStringList{"Seleccionar...", "OFERTA", "Oferta"}));
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the test emits it as well. The same pair is used wherever a template is
        // chosen.
        w->cmbPlantilla->setCurrentIndex(2);
        emit w->cmbPlantilla->activated(2);
        QCOMPARE(w->bdCampo1->toPlainText(), QStringLiteral("Oferta"));
        QCOMPARE(w->etiCampo[7]->text(), QStringLiteral("6 caracteres totales"));
        QVERIFY(w->cmdEliminar->isEnabled());
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
        // The second save of the same text adds row 3 and does not touch row 2; duplicates are
        // allowed.
        QCOMPARE(Plantillas(), (QStringList{"1|OFERTA", "2|Oferta", "3|Oferta"}));
        // "Seleccionar..." disables the delete again.
        emit w->cmbPlantilla->activated(0);
        QVERIFY(!w->cmdEliminar->isEnabled());
        // Index 3 is the row with Id 3. Since the delete goes by text and takes the first match,
        // it is row 2 that disappears below, though the copy chosen was the other one.
        w->cmbPlantilla->setCurrentIndex(3);
        emit w->cmbPlantilla->activated(3);
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->cmdEliminar, Qt::LeftButton);
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Se ha eliminado la plantilla seleccionada"));
        QCOMPARE(Plantillas(), (QStringList{"1|OFERTA", "3|Oferta"}));
        QCOMPARE(Elementos(w->cmbPlantilla), (QStringList{"Seleccionar...", "OFERTA", "Oferta"}));
        // After the delete the list is loaded again and goes back to "Seleccionar...".
        QCOMPARE(w->cmbPlantilla->currentIndex(), 0);
    }

    // A template deleted elsewhere: the missing row is reported, nothing deleted.
    void plantillaBorradaFuera() {
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        w->cmbPlantilla->setCurrentIndex(1);
        emit w->cmbPlantilla->activated(1);
        // The open window still lists "OFERTA" after this. The row put in its place differs only
        // in case, so a search that ignored case would find it and delete the wrong template.
        BaseDatosCompartida().Execute("DELETE FROM SMS");
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("SMS")).Con(QStringLiteral("Texto"), QStringLiteral("oferta")).Guardar();
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->cmdEliminar, Qt::LeftButton);
        QVERIFY2(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Se ha producido el error nº 3021.")),
                 qPrintable(e->ui.Mensajes().last().texto));
        // The lower-case row is still there: the failed search ended before anything was removed.
        QCOMPARE(Plantillas(), QStringList{"1|oferta"});
    }

    // The subscribers' digits replace the rows; none subscribed leaves no row,
    // and a new line then adds row 0.
    void importar() {
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        // Typed text that must vanish, to show that the import replaces the rows and does not add
        // to them.
        w->gridDestinatarios->PonerTexto(0, 0, QStringLiteral("tecleado"));
        QTest::mouseClick(w->cSMS, Qt::LeftButton);
        // Client 1's "600-11.22 33" is stripped to "600112233" and client 4's spaces go too.
        // Client 2 is left out for not accepting advertising, and client 3 adds no blank row for
        // having no digits.
        QCOMPARE(Filas(w->gridDestinatarios), (QStringList{"600112233", "700000000"}));
        BaseDatosCompartida().Execute("UPDATE Clientes SET Publicidad = 0");
        QTest::mouseClick(w->cSMS, Qt::LeftButton);
        QCOMPARE(w->gridDestinatarios->rowCount(), 0);
        // Deleting a line from an empty grid must do nothing; the row count stays at 0.
        QTest::mouseClick(w->btnLineaBorrar, Qt::LeftButton);
        QCOMPARE(w->gridDestinatarios->rowCount(), 0);
        QTest::mouseClick(w->btnLineaNueva, Qt::LeftButton);
        QCOMPARE(w->gridDestinatarios->rowCount(), 1);
        QCOMPARE(w->gridDestinatarios->currentRow(), 0);
        // F5 is the new-line button too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        // The new row is added at the end and becomes the current one, so the count is 2 and the
        // row is 1.
        QCOMPARE(w->gridDestinatarios->rowCount(), 2);
        QCOMPARE(w->gridDestinatarios->currentRow(), 1);
    }

    // A send through the window: the request as the gateway gets it, the
    // answer told as it ended.
    void enviar_data() {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("direccion");  // "" the gateway's
        QTest::addColumn<QString>("texto");
        // The first column is the HTTP status the gateway answers with. In the rows where the
        // request never reaches it, the 200 has no effect.
        QTest::newRow("200") << 200 << "" << "Mensaje Enviado";
        QTest::newRow("503") << 503 << "" << "No se ha podido enviar el mensaje SMS: el servicio ha respondido con el código 503.";
        // "cerrada" and "vacía" are not addresses but words that enviar() turns into a closed port
        // and an empty option; any other non-empty text is stored as it is.
        QTest::newRow("puerto cerrado") << 200 << "cerrada" << "No se ha podido enviar el mensaje SMS: el servicio no responde.";
        QTest::newRow("sin dirección") << 200 << "vacía"
                                       << "No hay configurada ninguna dirección del servicio de SMS.\n"
                                          "Se configura en Utilidades › Opciones Generales › SMS.";
        QTest::newRow("http a otra máquina") << 200 << "http://sms.example.com"
                                             << "La dirección del servicio de SMS debe empezar por https://.\n"
                                                "Se configura en Utilidades › Opciones Generales › SMS.";
    }
    void enviar() {
        QFETCH(int, estado);
        QFETCH(QString, direccion);
        QFETCH(QString, texto);
        QPointer<frmUtiSMS> w = Abrir(QStringLiteral("600 11 22 33"));
        QVERIFY(w);
        // The opening's request has to be in first, so that the send is lineas[1] and the status
        // and address changed below apply to the send.
        QTRY_COMPARE(pasarela->lineas.size(), 1);  // the balance
        pasarela->estado = estado;
        if (direccion == QStringLiteral("cerrada")) GuardarOpcion(QStringLiteral("DireccionSMS"), PasarelaPrueba::DireccionCerrada());
        else if (direccion == QStringLiteral("vacía")) GuardarOpcion(QStringLiteral("DireccionSMS"), QString());
        else if (!direccion.isEmpty()) GuardarOpcion(QStringLiteral("DireccionSMS"), direccion);
        QTest::mouseClick(w->btnLineaNueva, Qt::LeftButton);
        // The text goes to whatever has the focus, which is the editor the new line opened. It is
        // never confirmed with Enter, so the send itself must take it over.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));  // typed, still in the box
        // The ampersand would split the field and the accented letter would be damaged if the
        // message were not encoded for the request.
        w->bdCampo1->setPlainText(QStringLiteral("Hola & adiós"));
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->btnSMS, Qt::LeftButton);
        QTRY_COMPARE(e->ui.Mensajes().size(), 1);
        QCOMPARE(e->ui.Mensajes().first().texto, texto);
        // The button is disabled while a send is pending, so it must come back after a failure as
        // well as after a success.
        QVERIFY(w->btnSMS->isEnabled());
        // Only the 200 and 503 rows keep the gateway's address. A 503 is also a request received,
        // so both have the balance and the send, two lines.
        if (direccion.isEmpty()) {
            QCOMPARE(pasarela->lineas.size(), 2);
            // The recipients travel in one field joined by commas, in grid order, with the spaces
            // of the first number kept and the unconfirmed "6" included.
            QCOMPARE(PasarelaPrueba::Valores(pasarela->lineas[1]),
                     (QStringList{"username=usuario", "password=s3cr3t", "remitente=Taller", "mensaje=Hola & adiós",
                                  "destino=600 11 22 33,6"}));
        } else {
            // Just the balance from the opening: these sends never got to the gateway.
            QCOMPARE(pasarela->lineas.size(), 1);
        }
    }

    // "Saldo" with the account incomplete says what is missing and where it
    // is set, and asks the gateway nothing; at the activation it is silent.
    void saldoSinConfigurar_data() {
        // The empty string is a case of its own here, no address stored, so "-" is the mark for
        // leaving the one from init().
        QTest::addColumn<QString>("direccion");  // the stored address; "-" the gateway's
        QTest::addColumn<QString>("usuario");    // typed in the window
        QTest::addColumn<QString>("texto");
        const QString ruta = QStringLiteral("\nSe configura en Utilidades › Opciones Generales › SMS.");
        QTest::newRow("sin dirección") << "" << "usuario" << "No hay configurada ninguna dirección del servicio de SMS." + ruta;
        QTest::newRow("http a otra máquina") << "http://sms.example.com" << "usuario"
                                             << "La dirección del servicio de SMS debe empezar por https://." + ruta;
        QTest::newRow("sin usuario") << "-" << ""
                                     << "Escriba el usuario y la contraseña del servicio de SMS.\n"
                                        "Se configuran en Utilidades › Opciones Generales › SMS.";
    }
    void saldoSinConfigurar() {
        QFETCH(QString, direccion);
        QFETCH(QString, usuario);
        QFETCH(QString, texto);
        if (direccion != QStringLiteral("-")) GuardarOpcion(QStringLiteral("DireccionSMS"), direccion);
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        // With a usable address the opening has already asked for the balance once. Pressing the
        // button must not raise this number in any of the rows.
        const int pedidas = direccion == QStringLiteral("-") ? 1 : 0;
        QTRY_COMPARE(pasarela->lineas.size(), pedidas);
        QVERIFY(e->ui.Mensajes().isEmpty());
        // Only the box changes, not the stored option: the button works with what the window shows
        // at that moment.
        w->bdCampo2->setText(usuario);
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->btnSaldo, Qt::LeftButton);
        QCOMPARE(e->Textos(), QStringList{texto});
        QCOMPARE(e->ui.Mensajes().first().icono, ui::Icono::Informacion);
        QCoreApplication::processEvents();
        QCOMPARE(pasarela->lineas.size(), pedidas);
        // The refused query leaves the label alone: 42 where the opening got its answer, 0 where
        // nothing was ever asked.
        QCOMPARE(w->etiCampo[11]->text(), pedidas ? QStringLiteral("Saldo SMS: 42") : QStringLiteral("Saldo SMS: 0"));
        // When the user is what is missing, the focus moves to the box where it has to be typed.
        if (usuario.isEmpty()) QCOMPARE(QApplication::focusWidget(), w->bdCampo2);
    }

    // "Saldo" that gets no balance tells why, as a send does; the balance
    // asked for at the activation fails silently.
    void saldoSinRespuesta_data() {
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("puerto cerrado") << 200 << true << "No se ha podido consultar el saldo de SMS: el servicio no responde.";
        QTest::newRow("503") << 503 << false
                             << "No se ha podido consultar el saldo de SMS: el servicio ha respondido con el código 503.";
    }
    void saldoSinRespuesta() {
        QFETCH(int, estado);
        QFETCH(bool, cerrada);
        QFETCH(QString, texto);
        // Set before the window opens, unlike in enviar(), so that the opening's own query fails
        // too and its silence can be checked.
        pasarela->estado = estado;
        if (cerrada) GuardarOpcion(QStringLiteral("DireccionSMS"), PasarelaPrueba::DireccionCerrada());
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        // The failed query may leave no request to count, as with the closed port, so the wait is
        // on the client's pending state.
        QTRY_VERIFY(!w->Cliente()->SaldoPendiente());
        QCoreApplication::processEvents();
        QVERIFY(e->ui.Mensajes().isEmpty());
        // Queued only now, after the opening has been shown to say nothing; the same failure must
        // be told when the user asked.
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->btnSaldo, Qt::LeftButton);
        QTRY_COMPARE(e->Textos(), QStringList{texto});
        QCOMPARE(w->etiCampo[11]->text(), QStringLiteral("Saldo SMS: 0"));
    }

    // The gateway's address typed on the options' SMS page is stored, shown
    // again, and is where the sender asks for the balance and sends.
    void direccionDesdeOpciones() {
        // Clears what init() stored, so the address used later can only come from the options
        // window.
        GuardarOpcion(QStringLiteral("DireccionSMS"), QString());
        {
            QPointer<frmOpcionesGenerales> o = new frmOpcionesGenerales;
            // Makes closing delete the window, which lets the wait after "Aceptar" see through the
            // QPointer that it closed.
            o->setAttribute(Qt::WA_DeleteOnClose);
            o->show();
            QCOMPARE(o->txtDireccionSMS->text(), QString());
            // The page has to be the current one before its box can take the focus and the keys.
            o->tabFichero->setCurrentIndex(2);
            o->txtDireccionSMS->setFocus();
            QTest::keyClicks(o->txtDireccionSMS, pasarela->Direccion());
            QTest::mouseClick(o->btnAceptar, Qt::LeftButton);
            QTRY_VERIFY(!o);
        }
        QCOMPARE(LeerOpcion(QStringLiteral("DireccionSMS")), pasarela->Direccion());
        {
            // A second window, never shown: the stored address is already in the box after
            // construction. As it is never closed, it is deleted by hand.
            QPointer<frmOpcionesGenerales> o = new frmOpcionesGenerales;
            QCOMPARE(o->txtDireccionSMS->text(), pasarela->Direccion());
            delete o.data();
        }
        QPointer<frmUtiSMS> w = Abrir(QStringLiteral("600112233"));
        QVERIFY(w);
        QTRY_COMPARE(w->etiCampo[11]->text(), QStringLiteral("Saldo SMS: 42"));
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->btnSMS, Qt::LeftButton);
        QTRY_COMPARE(e->ui.Mensajes().size(), 1);
        QCOMPARE(e->ui.Mensajes().first().texto, QStringLiteral("Mensaje Enviado"));
        QCOMPARE(pasarela->lineas.size(), 2);
        // The second request has the send's path, so the typed address serves both operations and
        // not the balance alone.
        QCOMPARE(PasarelaPrueba::Ruta(pasarela->lineas[1]), QStringLiteral("/APIv2/sendsms.php"));
    }

    // A load that fails (no templates table) is reported; the window stays
    // open and still sends.
    void cargaFallida() {
        // Removes only the templates; the account and the clients stay, so the load fails at the
        // list and nowhere else.
        BaseDatosCompartida().Execute("DROP TABLE SMS");
        e->ui.Responder(ui::Respuesta::Aceptar);
        QPointer<frmUtiSMS> w = Abrir(QStringLiteral("600112233"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        // The error path must put the normal pointer back, or the window would stay looking busy.
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::mouseClick(w->btnSMS, Qt::LeftButton);
        QTRY_COMPARE(e->ui.Mensajes().size(), 2);
        // The recipient and the account were usable despite the failed load, so the send ends like
        // any other.
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Mensaje Enviado"));
    }

    // Closed while a send is pending: nothing is told afterwards.
    void cerrarConEnvioPendiente() {
        QPointer<frmUtiSMS> w = Abrir(QStringLiteral("600112233"));
        QVERIFY(w);
        QTRY_COMPARE(pasarela->lineas.size(), 1);
        // Switched off after the opening's request has come in. From here the gateway takes
        // requests without answering, which keeps the send pending for as long as the test needs.
        pasarela->responder = false;
        QTest::mouseClick(w->btnSMS, Qt::LeftButton);
        QTRY_COMPARE(pasarela->lineas.size(), 2);
        QVERIFY(!w->btnSMS->isEnabled());
        // Confirms that the send is really in flight before closing; otherwise the test would pass
        // without trying anything.
        QVERIFY(w->Cliente()->EnvioPendiente());
        w->close();
        QTRY_VERIFY(!w);
        // A few rounds of the event loop give a late notice the chance to appear. No answer is
        // queued, as no message is expected.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QVERIFY(e->ui.Mensajes().isEmpty());
    }

    // F8 and Ctrl+S close, asking nothing.
    void cerrar_data() {
        // Key and modifier travel as plain int, which QFETCH can read without registering a type,
        // and are cast back in cerrar().
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mayusculas");
        QTest::newRow("F8") << int(Qt::Key_F8) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier);
    }
    void cerrar() {
        QFETCH(int, tecla);
        QFETCH(int, mayusculas);
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        // Unsaved text is left in the message on purpose: it is the situation in which a window
        // might ask before closing.
        QTest::keyClicks(w->bdCampo1, QStringLiteral("sin guardar"));
        QTest::keyClick(w->bdCampo1, static_cast<Qt::Key>(tecla), static_cast<Qt::KeyboardModifiers>(mayusculas));
        QTRY_VERIFY(!w);
        QVERIFY(e->ui.Mensajes().isEmpty());
    }

    // The toolbar's hints go to the window's own status bar.
    void pistas() {
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        // The panel is found by its object name inside this window, so a hint written to another
        // window's status bar would not pass.
        auto* panel = w->findChild<QLabel*>(QStringLiteral("PanelFichero_1"));
        QVERIFY(panel);
        const std::pair<const char*, const char*> casos[] = {
            {"configuracion", "Configuración para enviar SMS."}, {"ayuda", "Ayuda."}, {"salir", "Cierra esta ventana y vuelve al menu principal."}};
        for (const auto& [clave, pista] : casos) {
            // The hint belongs to the button the toolbar made for the action. A name that matches
            // no action gives a null widget, and the check below stops the test there.
            QWidget* b = w->toolFichero->widgetForAction(w->toolFichero->findChild<QAction*>(QString::fromLatin1(clave)));
            QVERIFY(b);
            // Moving the pointer over the button is what brings up the hint; nothing is clicked,
            // so "salir" does not close the window.
            QTest::mouseMove(b, b->rect().center());
            QCOMPARE(panel->text(), QString::fromUtf8(pista));
        }
    }

    // The logo opens the gateway's address alone.
    void logo() {
        QPointer<frmUtiSMS> w = Abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Picture1, Qt::LeftButton);
        // The environment keeps the list of what was opened. Exact equality, with one entry, shows
        // that neither the user nor the password was added to the address.
        QCOMPARE(e->sistema.abiertos, QStringList{pasarela->Direccion()});
    }
};

REGISTRAR_PRUEBA(PruebaUtiSMS)

}  // namespace PRUEBA_UNICA

#include "tst_frmUtiSMS.moc"
