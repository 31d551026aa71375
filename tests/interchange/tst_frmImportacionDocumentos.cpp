// The document import window offscreen inside the real main window: opened
// by Ctrl+Shift+F10 in the master-data import, its lists, the source company
// shown, the refused runs, a run with its end message, a run stopped by an
// error, and its number boxes.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "interchange/DocumentosOrigen.h"
#include "interchange/frmImportacionDatos.h"
#include "interchange/frmImportacionDocumentos.h"
#include "platform/db/Espacio.h"
#include "shell/frmBrevantilo.h"
#include "support/Comparar.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>

namespace PRUEBA_UNICA {

using pruebas::FilasSQLite;
using ui::Respuesta;

namespace {

// Expected both as the window's own title and as the title of the boxes that refuse a run.
const QString kTitulo = QStringLiteral("Importación de Documentos");
// With the summary ticked the end message is this text plus a line break and the count line;
// without it, exactly this text.
const QString kFin = QStringLiteral("Importación finalizada correctamente.");

// Events queued while the first pass runs are picked up by the second, so the checks that follow
// see the windows after such follow-up work too.
void Procesar() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// Returns the item texts in list order, so comparing the result checks the order and the number of
// entries as well as their wording.
QStringList Elementos(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

}  // namespace

// Each case gets its own main window and its own data: init opens the window and builds the source
// and the destination, and cleanup closes it. The destination starts with a single delivery note
// header, 1500002 of client 99, which the cases use to tell whether a run stored anything.
class PruebaImportacionDocumentosVentana : public PruebaConPrincipal {
    Q_OBJECT

    QString origen;

    // As the user opens it: Ctrl+Shift+F10 in the master-data import window.
    frmImportacionDocumentos* Abrir() {
        principal->Item(QStringLiteral("mnuUtiImportacionDatos"))->trigger();
        Procesar();
        QMdiSubWindow* datos = principal->Area()->activeSubWindow();
        // A missing or different window gives null instead of a crash. The callers test the result
        // with QVERIFY, which cannot be used here because it returns without a value.
        if (!datos || !qobject_cast<frmImportacionDatos*>(datos->widget())) return nullptr;
        auto* w = qobject_cast<frmImportacionDatos*>(datos->widget());
        // The key goes to a control inside the import window, so the shortcut has to work while a
        // child has the focus.
        w->comFichero->setFocus();
        QTest::keyClick(w->comFichero, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
        Procesar();
        // The active window is asked for again: if the shortcut opened nothing, the import window
        // is still in front, the cast fails and the result is null.
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmImportacionDocumentos*>(sub->widget()) : nullptr;
    }

    // Boxes 0, 1 and 2 hold the source path, the first number and the last number. Setting the
    // text from code does not count as finishing an edit, so the boxes' editingFinished signal is
    // not sent here.
    void Rellenar(frmImportacionDocumentos* w, const QString& fichero, const QString& desde, const QString& hasta) {
        w->bdCampo[0]->setText(fichero);
        w->bdCampo[1]->setText(desde);
        w->bdCampo[2]->setText(hasta);
        // The window opens on the first kind, quotations, so the delivery notes have to be chosen;
        // the refusals and the count line name the chosen kind.
        w->comFichero->setCurrentText(pruebas::kAlbaranes);
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        origen = pruebas::OrigenDocumentos();
        pruebas::DestinoDocumentos();
    }
    // Qt Test runs this after a failed case too, so the next one does not meet a main window left
    // open.
    void cleanup() { CerrarPrincipal(); }

    void apertura() {
        frmImportacionDocumentos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), kTitulo);
        QCOMPARE(Elementos(w->comFichero),
                 (QStringList{"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta"}));
        QCOMPARE(w->comFichero->currentIndex(), 0);
        // Overwriting offers a single choice in a disabled list, so the user cannot ask for it.
        QCOMPARE(Elementos(w->comSobreescribir), QStringList{"No"});
        QVERIFY(!w->comSobreescribir->isEnabled());
        QVERIFY(w->chkResumen->isChecked());
        QVERIFY(!w->pbTraspaso->isVisible());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // The file dialog on company files; the labels from the chosen file.
    void origenElegido() {
        frmImportacionDocumentos* w = Abrir();
        QVERIFY(w);
        // The answer is queued before the click, because the dialog asks for it while the click is
        // being handled.
        e->ui.ResponderFichero(origen);
        QTest::mouseClick(w->btnAbrir[0], Qt::LeftButton);
        Procesar();
        QCOMPARE(w->bdCampo[0]->text(), origen);
        QStringList etiquetas;
        for (QLabel* l : w->etiNombre) etiquetas << l->text();
        QCOMPARE(etiquetas, (QStringList{"1", "Taller Norte", "Taller Norte S.L.", "2026"}));
    }

    // Leaving any of the three boxes reads the source again; a path that is
    // no company file: one error box, the labels empty.
    void origenEscrito() {
        frmImportacionDocumentos* w = Abrir();
        QVERIFY(w);
        w->bdCampo[0]->setFocus();
        w->bdCampo[0]->setText(origen);
        QTest::keyClick(w->bdCampo[0], Qt::Key_Return);
        Procesar();
        QCOMPARE(w->etiNombre[1]->text(), QStringLiteral("Taller Norte"));
        // The focus is put back first, since the Return above may have moved it; the next Return
        // must end an edit of this same box.
        w->bdCampo[0]->setFocus();
        Procesar();
        // An absolute path to a file that does not exist in the test's folder.
        w->bdCampo[0]->setText(QDir::current().absoluteFilePath(QStringLiteral("88.MDB")));
        e->ui.Responder(Respuesta::Aceptar);
        QTest::keyClick(w->bdCampo[0], Qt::Key_Return);
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº 3024.")));
        // The names read from the good source a moment ago must be gone, not left beside a path
        // they do not belong to.
        for (QLabel* l : w->etiNombre) QCOMPARE(l->text(), QString());
        // SQLite creates a missing file when it is opened with its default flags, so this checks
        // that trying to read the source leaves no empty file behind.
        QVERIFY(!QFile::exists(QStringLiteral("88.MDB")));
    }

    // Refused before anything is opened or begun.
    void rechazos_data() {
        QTest::addColumn<bool>("conFichero");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("mensaje");
        // The numbers of this row are valid, so the missing source alone can cause the refusal.
        QTest::newRow("no source") << false << "1" << "2" << "Debe elegir alguna empresa de origen para importar.";
        QTest::newRow("no first") << true << "" << "2" << "Debe de delimitar los números de Albaranes de Venta a importar.";
        QTest::newRow("no last") << true << "1" << "" << "Debe de delimitar los números de Albaranes de Venta a importar.";
        // The last number is lower than the first, 1500001 against 1500003. Equal bounds are
        // accepted, as a row of ejecucion shows.
        QTest::newRow("inverted") << true << "1500003" << "1500001"
                                  << "El número final no puede ser inferior al número inicial de Albaranes de Venta";
    }
    void rechazos() {
        QFETCH(bool, conFichero);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, mensaje);
        frmImportacionDocumentos* w = Abrir();
        QVERIFY(w);
        Rellenar(w, conFichero ? origen : QString(), desde, hasta);
        // One answer is enough: a refused run shows its box and does not reach the confirmation
        // question. The exact list of texts below proves it.
        e->ui.Responder(Respuesta::Aceptar);
        w->btnProcesar->click();
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(e->ui.Mensajes().first().icono, ui::Icono::Informacion);
        QCOMPARE(e->ui.Mensajes().first().titulo, kTitulo);
        QCOMPARE(FilasSQLite(QStringLiteral("01.MDB"), pruebas::kSqlCabeceras), QStringList{"1500002|99|0||X|"});
    }

    // The end message, with the count line when the summary is ticked.
    void ejecucion_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<bool>("resumen");
        QTest::addColumn<QString>("mensaje");
        // The headers in the destination after the run, counting the one that was there before it.
        QTest::addColumn<int>("cabeceras");
        // Nothing lies in this range: 0 imported and the earlier header make 1.
        QTest::newRow("empty range") << "1400001" << "1400009" << true << kFin + "\nTotal de Albaranes de Venta importados: 0" << 1;
        // Both bounds are included, so equal bounds import that one document: 1 + 1 = 2.
        QTest::newRow("equal bounds") << "1500001" << "1500001" << true << kFin + "\nTotal de Albaranes de Venta importados: 1" << 2;
        // Three new headers and the earlier one make 4.
        QTest::newRow("range, no summary") << "1500001" << "1500099" << false << kFin << 4;
    }
    void ejecucion() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(bool, resumen);
        QFETCH(QString, mensaje);
        QFETCH(int, cabeceras);
        frmImportacionDocumentos* w = Abrir();
        QVERIFY(w);
        Rellenar(w, origen, desde, hasta);
        w->chkResumen->setChecked(resumen);
        // Answers are used in the order they are queued: first the confirmation, then the end
        // message.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        w->btnProcesar->click();
        Procesar();
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("¿Confirma el inicio del proceso?"), mensaje}));
        QCOMPARE(FilasSQLite(QStringLiteral("01.MDB"), QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\"")),
                 QStringList{QString::number(cabeceras)});
        QVERIFY(!w->pbTraspaso->isVisible());
        QCOMPARE(Panel(), QString());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // The window keeps its entries: the same run again imports nothing.
        QCOMPARE(w->bdCampo[1]->text(), desde);
        // Two more answers for the second run. The documents of the range are in the destination
        // by now, so its count must be 0.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        w->btnProcesar->click();
        Procesar();
        QVERIFY(e->Textos().last().endsWith(resumen ? QStringLiteral("importados: 0") : kFin));
    }

    void sinConfirmar() {
        frmImportacionDocumentos* w = Abrir();
        QVERIFY(w);
        Rellenar(w, origen, QStringLiteral("1500001"), QStringLiteral("1500099"));
        // After a No the question must be the only text shown and the header in the destination
        // must stay as it was.
        e->ui.Responder(Respuesta::No);
        w->btnProcesar->click();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("¿Confirma el inicio del proceso?")});
        QCOMPARE(FilasSQLite(QStringLiteral("01.MDB"), pruebas::kSqlCabeceras), QStringList{"1500002|99|0||X|"});
    }

    // A refused header: the error after the rollback, no end message, nothing
    // stored; a later save of the program commits.
    void error() {
        // The trigger refuses one number inside the range. In SQLite, ABORT undoes only the
        // failing statement and keeps the transaction open, so headers written earlier in the run
        // disappear only if the program rolls back.
        pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), "CREATE TRIGGER rechazo BEFORE INSERT ON \"Cabecera Albaranes de Venta\" WHEN NEW.Numero = 1500010 "
                                                              "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
        frmImportacionDocumentos* w = Abrir();
        QVERIFY(w);
        Rellenar(w, origen, QStringLiteral("1500001"), QStringLiteral("1500099"));
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        w->btnProcesar->click();
        Procesar();
        // The question and the error, with no end message between or after them.
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QVERIFY(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        QVERIFY(e->ui.Inesperados().isEmpty());  // shown with no transaction open
        QCOMPARE(FilasSQLite(QStringLiteral("01.MDB"), pruebas::kSqlCabeceras), QStringList{"1500002|99|0||X|"});
        QCOMPARE(db::TransactionLevel(), 0);
        QVERIFY(!w->pbTraspaso->isVisible());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // The surviving header goes from client 99 to 98.
        BaseDatosCompartida().Execute("UPDATE \"Cabecera Albaranes de Venta\" SET Cliente = 98");
        QCOMPARE(FilasSQLite(QStringLiteral("01.MDB"), pruebas::kSqlCabeceras), QStringList{"1500002|98|0||X|"});
    }

    // Digits only, typed or pasted, seven at most: every series fits.
    void numeros_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        // The letter, the dash and the dot are dropped one by one as typed: 1, 5, 0, 0 remain.
        QTest::newRow("letters dropped") << "1a5-0.0" << "" << "1500";
        // Eight digits are typed and the eighth is ignored.
        QTest::newRow("seven digits") << "99000011" << "" << "9900001";
        QTest::newRow("paste of digits") << "" << "2600001" << "2600001";
        // A paste with anything but digits is refused whole; it is not filtered down to 261.
        QTest::newRow("paste with a letter") << "" << "26x1" << "";
    }
    void numeros() {
        QFETCH(QString, tecleado);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        frmImportacionDocumentos* w = Abrir();
        QVERIFY(w);
        // The first and last number boxes must follow the same rules.
        for (QLineEdit* c : {w->bdCampo[1], w->bdCampo[2]}) {
            c->setFocus();
            // Each row either types or pastes; the empty one of the two is skipped.
            if (!tecleado.isEmpty()) QTest::keyClicks(c, tecleado);
            if (!pegado.isEmpty()) pruebas::Pegar(c, pegado);
            QCOMPARE(c->text(), queda);
        }
    }
};

REGISTRAR_PRUEBA(PruebaImportacionDocumentosVentana)

}  // namespace PRUEBA_UNICA

#include "tst_frmImportacionDocumentos.moc"
