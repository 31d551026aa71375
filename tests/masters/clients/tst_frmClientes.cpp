// The client window, offscreen inside the real main window: opened from the
// menu, the NIF and bank-code rules, the picture, the notes, the card without
// a printer and the documents tab. What it shares with the supplier window
// is tested once in tests/masters/tst_VentanaTercero.cpp.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "masters/clients/frmClientes.h"
#include "masters/design/PestanaDocumentos.h"
#include "support/DocumentosPrueba.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/CasosVentana.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "utilities/frmAnotaciones.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QImage>
#include <QPixmap>

namespace PRUEBA_UNICA {

using namespace clientes;
using ui::Respuesta;

namespace {

// Stores a client as a row for the window to load. Tests call it before Abrir(), because the
// window shows the last client it finds when it opens.
void Cliente(int codigo, const QString& nombre, const pruebas::Campos& otros = {}) {
    pruebas::FilaDeVentana(QStringLiteral("frmClientes"), codigo, nombre, otros);
}

}  // namespace

// Each test stores its rows, opens the window through Abrir() and queues the answers to expected
// messages before the action that raises them. The base class supplies the main window and the
// recorder "e" of messages, file requests and printing.
class PruebaVentanaClientes : public PruebaConPrincipal {
    Q_OBJECT

    frmClientes* Abrir() {
        // Goes through the real menu item, then lets pending events run so that the new subwindow
        // is active before it is looked up. The result is null if no subwindow is active or if it
        // holds another type, hence the QVERIFY(w) after each call.
        principal->Item(QStringLiteral("mnuFicClientes"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmClientes*>(sub->widget()) : nullptr;
    }
    // Types into a box and leaves it, so that its leave rule runs.
    static void EscribirYSalir(frmClientes* w, int i, const QString& texto) {
        // The focus has to move to a different box or the leave rule would not run, so the target
        // is kRazonSocial except when that is the box being typed into.
        EscribirYPasar(w->bdCampo.at(i), texto, w->bdCampo.at(i == kRazonSocial ? kTitular : kRazonSocial));
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    // Runs before every data row too. ComprobarNIF is in the list because nif() saves it, and one
    // row's setting must not reach the next.
    void init() { AbrirSinOpciones({"TextoImpuesto1", "TextoImpuesto2", "ComprobarProvincia", "ComprobarNIF", "ComprobarDC"}); }
    void cleanup() {
        // Messages are checked first, while the window is still open, and only then is it closed.
        COMPROBAR_MENSAJES(*e);
        CerrarSinEdiciones();
    }

    // The menu item opens the clients' window on the last client.
    void abiertaDesdeElMenu() {
        Cliente(3, QStringLiteral("Maderas Ruiz"));
        Cliente(8, QStringLiteral("Carpintería Soto"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Clientes"));
        // With clients 3 and 8 stored, code 8 proves that the window opens at the end of the file
        // and not on the first record.
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
    }

    void nif_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<bool>("aviso");
        // The control letter comes from the number modulo 23: 12345678 leaves 14, which stands for
        // Z. So "a" is wrong and "z" is right, and both are typed in lower case to test the
        // conversion as well.
        QTest::newRow("letra mala") << "Si" << "12345678a" << true;
        QTest::newRow("letra buena") << "Si" << "12345678z" << false;
        QTest::newRow("sin comprobar") << "No" << "12345678a" << false;
    }
    void nif() {
        QFETCH(QString, comprobar);
        QFETCH(QString, nif);
        QFETCH(bool, aviso);
        GuardarOpcion(QStringLiteral("ComprobarNIF"), comprobar);
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        // The answer must be waiting before the box is left, since the warning appears during that
        // step. It is queued only where a warning is due.
        if (aviso) e->ui.Responder(Respuesta::Aceptar);
        EscribirYSalir(w, kNIF, nif);
        QCOMPARE(e->ui.Mensajes().size(), aviso ? 1 : 0);
        if (aviso) QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Error, la letra del NIF/CIF")));
        // With the check on, the text is put in capitals even when the letter is wrong:
        // "12345678a" stays as "12345678A" after the warning. With it off, the text is left as
        // typed.
        QCOMPARE(w->Texto(kNIF), comprobar == QLatin1String("Si") ? nif.toUpper() : nif);
    }

    // The BIC and the bank's name fill only empty boxes.
    void bic_data() {
        QTest::addColumn<QString>("entidad");
        QTest::addColumn<QString>("bicAntes");
        QTest::addColumn<QString>("bancoAntes");
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QString>("banco");
        // The two boxes are filled independently: the next rows set one beforehand and expect the
        // other to be filled all the same.
        QTest::newRow("vacíos") << "9871" << "" << "" << "PRUEESMMXXX" << "Banco de Pruebas";
        QTest::newRow("con BIC") << "9871" << "BBVAESMMXXX" << "" << "BBVAESMMXXX" << "Banco de Pruebas";
        QTest::newRow("con banco") << "9871" << "" << "Mi banco" << "PRUEESMMXXX" << "Mi banco";
        // A code without a row in the BIC table still fills the empty BIC, with eleven X, while
        // the bank's name stays empty.
        QTest::newRow("sin fila") << "987" << "" << "" << "XXXXXXXXXXX" << "";
    }
    void bic() {
        QFETCH(QString, entidad);
        QFETCH(QString, bicAntes);
        QFETCH(QString, bancoAntes);
        QFETCH(QString, bic);
        QFETCH(QString, banco);
        // A bank code of our own beside the banks the file comes with.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("BIC"))
            .Con(QStringLiteral("NRBE"), QStringLiteral("9871"))
            .Con(QStringLiteral("Bic"), QStringLiteral("PRUEESMMXXX"))
            .Con(QStringLiteral("Nombre"), QStringLiteral("Banco de Pruebas"))
            .Guardar();
        // The earlier values go in with the record, so the boxes already hold them when the bank
        // code is typed.
        Cliente(5, QStringLiteral("Uno"), {{"BIC", db::Valor(bicAntes)}, {"Banco", db::Valor(bancoAntes)}});
        auto* w = Abrir();
        QVERIFY(w);
        // The page is brought to the front first because a box on a hidden page cannot take the
        // focus, and the leave rule depends on it.
        w->tabFichero->setCurrentIndex(1);
        EscribirYSalir(w, kEntidad, entidad);
        QCOMPARE(w->Texto(kBIC), bic);
        QCOMPARE(w->Texto(kBanco), banco);
    }

    // A picture that cannot be read is reported and the previous one stays;
    // an empty name clears it, as does a new client.
    void imagen() {
        // A small real bitmap saved in the working directory; the client's record names it by the
        // same relative path.
        QImage dibujo(4, 4, QImage::Format_RGB32);
        dibujo.fill(Qt::red);
        QVERIFY(dibujo.save(QStringLiteral("bueno.bmp")));
        Cliente(5, QStringLiteral("Con imagen"), {{"Archivo Imagen", db::Valor(QStringLiteral("bueno.bmp"))}});
        Cliente(6, QStringLiteral("Sin fichero"), {{"Archivo Imagen", db::Valor(QStringLiteral("no-existe.jpg"))}});
        Cliente(7, QStringLiteral("Sin imagen"));
        auto* w = Abrir();
        QVERIFY(w);
        // The window opens on client 7, the last one, which has no picture. The test then walks 5,
        // 6, 7 and back to 5.
        QVERIFY(w->ImagenCliente->pixmap().isNull());
        w->Ciclo().primer_registro();
        QVERIFY(!w->ImagenCliente->pixmap().isNull());
        // Queued before moving to client 6, whose file does not exist, because the error is shown
        // during the move.
        e->ui.Responder(Respuesta::Aceptar);
        w->Ciclo().siguiente_registro();
        QVERIFY(e->Textos().last().startsWith(QStringLiteral("Se ha producido el error nº ")));
        // The picture still on show is that of client 5.
        QVERIFY(!w->ImagenCliente->pixmap().isNull());
        // The record is shown all the same, unchanged.
        QCOMPARE(w->Texto(kRazonSocial), QStringLiteral("Sin fichero"));
        // A picture that fails to load must not count as an edit of the record.
        QVERIFY(!w->Ciclo().modificado());
        w->Ciclo().siguiente_registro();
        QVERIFY(w->ImagenCliente->pixmap().isNull());
        // Returns to the client with a picture, so that the empty label after "añadir" is the new
        // record's doing and not left over from client 7.
        w->Ciclo().primer_registro();
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QVERIFY(w->ImagenCliente->pixmap().isNull());
    }

    // "ver" on a row of another company file opens nothing and says so.
    void verOtraEmpresa() {
        pruebas::MonedaEnEuros();
        pruebas::CrearEmpresa(2, QStringLiteral("Taller Norte"));
        {
            // While this object lives, the invoice is written to 02.MDB. The open company gets no
            // documents, so the single row found later can only come from the other file.
            pruebas::OtraEmpresaCompartida otra(QStringLiteral("02.MDB"));
            pruebas::Documento(QStringLiteral("Facturas de Venta"), 3,
                               {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}}, {{QStringLiteral("PINO"), 1, 10}});
        }
        Cliente(7, QStringLiteral("Siete"));
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos;
        w->tabFichero->setCurrentIndex(5);
        // Widens the search to the other company files; the sixth column then names the company of
        // each row.
        d->chkIncluir_2->setChecked(true);
        d->Calcular();
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(lista->topLevelItemCount(), 1);
        QCOMPARE(lista->topLevelItem(0)->text(5), QStringLiteral("2 - Taller Norte (02.MDB)"));
        lista->setCurrentItem(lista->topLevelItem(0));
        // F6 acts on the current row, which is why the row is made current first and the answer to
        // the message queued before the key.
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_F6);
        QCOMPARE(e->Textos().last(), QStringLiteral("El documento pertenece a otra empresa."));
        // The one subwindow is the client window itself, so no document window was opened.
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
    }

    // F10 and the button open the notes of the client on show.
    void anotaciones() {
        Cliente(3, QStringLiteral("Otro"));
        Cliente(7, QStringLiteral("Maderas Ruiz"));
        auto* w = Abrir();
        QVERIFY(w);
        QString fichero, codigo;
        bool abierta = false;
        // F10 does not return until the notes window closes, so the inspection is scheduled
        // beforehand and runs from the event loop of that window. It copies the values out and
        // closes the window; the checks wait until the key call is back.
        QTimer::singleShot(0, this, [&] {
            frmAnotaciones* n = frmAnotaciones::Compartida();
            // Being visible is not enough: the flag Activada must be set too before the fields are
            // read. After three seconds it gives up, and "abierta" stays false.
            abierta = QTest::qWaitFor([n] { return n->isVisible() && n->Activada; }, 3000);
            fichero = n->fichero;
            codigo = n->codigo;
            n->close();
        });
        w->bdCampo.at(kRazonSocial)->setFocus();
        Tecla(Qt::Key_F10);
        QVERIFY(abierta);
        QCOMPARE(fichero, QStringLiteral("Clientes"));
        // Client 3 is there so that the code 7 shows the notes follow the record on screen.
        QCOMPARE(codigo, QStringLiteral("7"));
        // The notes window is a shared instance that the client window does not take with it, so
        // the test deletes it.
        delete frmAnotaciones::Compartida();
    }

    // Without a printer the card goes to a PDF file named after it; the
    // file cancelled, it draws nothing and says nothing.
    void fichaSinImpresora() {
        Cliente(12, QStringLiteral("Maderas Ruiz"));
        auto* w = Abrir();
        QVERIFY(w);
        e->impresion.impresoras.clear();
        // An empty name stands for the user cancelling the file dialog.
        e->ui.ResponderFichero(QString());
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        QCOMPARE(e->ui.Ficheros().size(), 1);
        // Only the file name is compared, since the proposed folder depends on the machine. The
        // name must start with the card's title and end in the client's code, 12.
        const QString propuesto = QFileInfo(e->ui.Ficheros()[0].inicial).fileName();
        QVERIFY2(propuesto.startsWith(QStringLiteral("Ficha de Cliente ")) && propuesto.endsWith(QStringLiteral("12.pdf")),
                 qPrintable(propuesto));
        QVERIFY(e->Textos().isEmpty());
        QVERIFY(e->impresion.primitivas.empty());
    }

    // A search without results still puts one row in the list, the "[Ninguno]" placeholder. The
    // test checks that the row is inert and that the totals tell "calculated as zero" from "not
    // calculated", which is an empty text.
    void documentosSinFilas() {
        pruebas::MonedaEnEuros();
        Cliente(5, QStringLiteral("Uno"));
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(5);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = w->Documentos->lvDocumentos;
        QCOMPARE(lista->topLevelItemCount(), 1);
        QCOMPARE(lista->topLevelItem(0)->text(0), QStringLiteral("[Ninguno]"));
        QCOMPARE(w->Documentos->etiNombre_50->text(), QStringLiteral("0,00"));
        // Nothing has been summed for a selection yet, so this figure is blank; it turns to "0,00"
        // only after suma_seleccionados().
        QCOMPARE(w->Documentos->etiNombre_51->text(), QString());
        // The "[Ninguno]" row opens nothing and selects nothing to add.
        lista->setCurrentItem(lista->topLevelItem(0));
        Tecla(Qt::Key_F6);
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
        w->Documentos->suma_seleccionados();
        QCOMPARE(w->Documentos->etiNombre_51->text(), QStringLiteral("0,00"));
        // Another client empties the tab.
        Cliente(6, QStringLiteral("Dos"));
        // Reloads the file, which now ends in client 6. The results on the tab belonged to client
        // 5, so both the rows and the balance must go.
        w->Ciclo().actualiza_fichero();
        QCOMPARE(lista->topLevelItemCount(), 0);
        QCOMPARE(w->Documentos->etiNombre_50->text(), QString());
    }

    // An invoice of 2 x 10 plus 21 % and a receipt of 24.20 cancel out, with a quote of 45.00
    // beside them. The same rows are then read as a balance, as a selection and as the sum of one
    // kind.
    void documentosSaldo() {
        pruebas::MonedaEnEuros();
        Cliente(7, QStringLiteral("Siete"));
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 100017,
                           {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 1, 10)}},
                           {{QStringLiteral("PINO"), 2, 10, 0, 21}});
        pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 45},
                                                                  {QStringLiteral("Cliente"), 7},
                                                                  {QStringLiteral("Vencimiento"), QDate(2026, 2, 10)},
                                                                  {QStringLiteral("Importe"), 24.2},
                                                                  {QStringLiteral("Moneda"), 2}});
        pruebas::Documento(QStringLiteral("Presupuestos de Venta"), 3,
                           {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 1, 2)}}, {{QStringLiteral("PINO"), 1, 45}});
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos;
        w->tabFichero->setCurrentIndex(5);
        d->Calcular();
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(lista->topLevelItemCount(), 3);
        // The quote was stored last but is listed first, because rows follow the order of the
        // kinds; that puts the invoice at index 1 and the receipt at index 2.
        QCOMPARE(lista->topLevelItem(1)->text(1), QStringLiteral("0100017"));
        QCOMPARE(d->Label50->text(), QStringLiteral("Saldo:"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
        // The first row found is selected, and the figure is its selection's:
        // a quote is outside the balance.
        QCOMPARE(lista->selectedItems(), QList<QTreeWidgetItem*>{lista->currentItem()});
        QCOMPARE(lista->currentItem()->text(0), QStringLiteral("Presupuestos de Venta"));
        // The selected quote is worth 45.00, yet the figure is zero, already calculated without a
        // call from the test.
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("0,00"));
        lista->clearSelection();
        // Invoice and receipt together: 24.20 - 24.20 = 0.
        lista->topLevelItem(1)->setSelected(true);
        lista->topLevelItem(2)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("0,00"));
        // One kind: every row adds, the captions read "Suma".
        d->comTipDocumentos->setCurrentIndex(6);
        // Changing the kind switches the captions and empties the list but does not search again,
        // so the rows return only with the Calcular() below.
        d->comTipDocumentos_Click();
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        QCOMPARE(d->Label51->text(), QStringLiteral("Suma Seleccionados:"));
        QCOMPARE(lista->topLevelItemCount(), 0);
        d->Calcular();
        // With a single kind nothing is subtracted: the 24.20 that cancelled out in the balance
        // now shows in full.
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("24,20"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaClientes)

}  // namespace PRUEBA_UNICA

#include "tst_frmClientes.moc"
