// The accounting link window offscreen inside the real main window: opened
// from the menu, its settings, lists, boxes, keys, look-ups and hints, and
// the run as the user starts it.

#include "app/Composicion.h"
#include "company/modEmpresas.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "interchange/FicherosEnlace.h"
#include "interchange/frmEnlaceContaplus.h"
#include "interchange/modEnlaceContaplus.h"
#include "interchange/modFicheroDBF.h"
#include "platform/settings/Configuracion.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmCarpetas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeView>
#include <optional>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

// The window caption and the title of its message boxes are both compared with this text.
const QString kTitulo = QStringLiteral("Enlace con Contaplus");

// Events posted while processEvents runs may wait for a later round, so the second call delivers
// what the handlers of the first one queued. Without it a check could see the window half updated.
void Procesar() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// Sets just the code and the name. The code ends up in the subaccount: with the default prefix 430
// and level 7, client 45 becomes 4300045 and client 7 becomes 4300007.
void Cliente(int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Clientes"))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Razon Social"), nombre)
        .Guardar();
}

// The due date is the same for each receipt and shows in the window as 15-03-2026. The client is
// not looked up here, so a receipt may name a client that was not stored; falloEnElSegundo relies
// on that.
void Recibo(int numero, int cliente, float importe) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Recibos de Clientes"))
        .Con(QStringLiteral("Numero Recibo"), numero)
        .Con(QStringLiteral("Cliente"), cliente)
        .Con(QStringLiteral("Moneda"), std::int16_t(2))
        .Con(QStringLiteral("Importe"), importe)
        .Con(QStringLiteral("Vencimiento"), QStringLiteral("2026-03-15"))
        .Con(QStringLiteral("Clausulas"), QStringLiteral(" "))
        .Guardar();
}

// An empty result does not show whether the key was stored at all, so tests that need to know also
// ask configuracion::Existe.
QString Ajuste(const char* clave) {
    return configuracion::Leer(kTituloAplicacion, QStringLiteral("ContaPlus"), QString::fromUtf8(clave));
}

// The items come in list order, so comparing the result checks the order as well as the names.
QStringList Elementos(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// Types as a user does: each key through the window's own handling.
void Teclear(QWidget* caja, const QString& texto) {
    // Key events, unlike setText, pass through the box's length limit and key filter: "1a-2" typed
    // in a number bound leaves "12". Callers clear a box that already holds text before typing
    // into it.
    caja->setFocus();
    QTest::keyClicks(caja, texto);
    Procesar();
}

using pruebas::AlAbrirModal;

}  // namespace

// Each test gets its own main window and a settings file that does not exist yet. Boxes go by
// index: 0 is the link folder, 1 to 5 the account prefixes, 6 the level, 7 to 9 full accounts, 10
// and 11 the bounds Desde and Hasta. In comFichero, 0 is sales invoices, 1 purchase invoices, 2
// receipts and 3 payments. Answers to message boxes are queued with Responder before the click
// that raises them, in the order the boxes will appear, and the texts are read back from Mensajes.
class PruebaEnlaceContaplus : public PruebaConPrincipal {
    Q_OBJECT

    frmEnlaceContaplus* Abrir() {
        // Goes through the menu action as the user would. The result is null when no subwindow is
        // active or the active one holds another kind of window, so tests that depend on the
        // opening check it first.
        principal->Item(QStringLiteral("mnuUtiEnlaceContaplus"))->trigger();
        Procesar();
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmEnlaceContaplus*>(sub->widget()) : nullptr;
    }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // The key goes to whatever widget has the focus, so the caller must have placed the focus
        // beforehand.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        Procesar();
    }
    // Leaves a box as the user does, by Enter.
    static void Salir(QLineEdit* caja) {
        // Enter moves the focus on, and it is on leaving that the box acts: a bound fills its
        // label, the level box sets the length of the account boxes.
        caja->setFocus();
        Tecla(Qt::Key_Return);
    }
    // Runs the export with Desde and Hasta, answering Yes, and returns the final message.
    QString Ejecutar(frmEnlaceContaplus* w, const QString& desde, const QString& hasta) {
        // Both answers are queued before the click, because the boxes come up while the click is
        // being handled. A complete run adds two messages, the question and the result. With 2
        // messages from an earlier run there must be 4 afterwards, since 4 > 2 + 1; if just one
        // was added the result is an empty string, which fails the caller's comparison.
        w->bdCampo[10]->setText(desde);
        w->bdCampo[11]->setText(hasta);
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        const int antes = e->ui.Mensajes().size();
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        return e->ui.Mensajes().size() > antes + 1 ? e->ui.Mensajes().last().texto : QString();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        // Without the old settings the boxes show their defaults, and Existe is false until a test
        // stores something. The file has to go before any window reads it.
        QFile::remove(configuracion::Fichero(kTituloAplicacion));
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"));
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        // The same currency number that Recibo writes in Moneda.
        gMonedaPrincipal = 2;
    }
    // Qt Test calls this after a failed check too, so a test that returns early does not leave its
    // main window to the next one.
    void cleanup() { CerrarPrincipal(); }

    // With no settings stored, the ten setting boxes show their defaults. The loop stops before 10
    // and 11, which are the bounds and not settings.
    void primeraApertura() {
        frmEnlaceContaplus* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), kTitulo);
        const QStringList defectos = {QDir::homePath(), "430", "400", "477", "472", "475", "7", "7000001", "6000001", "5700001"};
        for (int i = 0; i < 10; ++i) QCOMPARE(w->bdCampo[static_cast<std::size_t>(i)]->text(), defectos[i]);
        QCOMPARE(Elementos(w->comFichero), QStringList({"Facturas de Venta", "Facturas de Compra", "Recibos de Clientes", "Pagos a Proveedores"}));
        QCOMPARE(w->comFichero->currentText(), QStringLiteral("Facturas de Venta"));
        QCOMPARE(Elementos(w->comCampoSeleccion10), QStringList{QStringLiteral("Numero")});
        QCOMPARE(Elementos(w->comCampoSeleccion11), QStringList{QStringLiteral("Numero")});
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // The timer rests until a bound gets the focus; hintYTemporizador follows its start and
        // stop.
        QVERIFY(!w->timerBuscar->isActive());
        QCOMPARE(w->timerBuscar->interval(), 250);
    }

    // After Yes the ten texts are stored as shown; an emptied one shows its default next time.
    void ajustesGuardados() {
        Cliente(45, QStringLiteral("CARPINTERÍA PEÑA"));
        // Three receipts in the range 1 to 3 give the 3 of the final message and, at two entries
        // each, the 6 diary rows counted below.
        for (int n : {1, 2, 3}) Recibo(n, 45, 10);
        frmEnlaceContaplus* w = Abrir();
        const QString enlace = QDir::current().filePath(QStringLiteral("enlace"));
        QDir().mkpath(enlace);
        w->comFichero->setCurrentIndex(2);
        w->bdCampo[0]->setText(enlace);
        // Two cases that look alike: an emptied box is stored empty and comes back as its default,
        // 400, while three blanks are stored and shown again untrimmed.
        w->bdCampo[2]->clear();
        w->bdCampo[3]->setText(QStringLiteral("   "));
        w->bdCampo[9]->setText(QStringLiteral("5720001"));
        QCOMPARE(Ejecutar(w, QStringLiteral("1"), QStringLiteral("3")),
                 QStringLiteral("Proceso teminado con éxito.\n3  Recibos de Clientes traspasados."));
        const ui::MensajeMostrado& pregunta = e->ui.Mensajes().at(0);
        QCOMPARE(pregunta.texto, QStringLiteral("¿Confirma el inicio del proceso?"));
        QCOMPARE(pregunta.botones, ui::Botones::SiNo);
        QCOMPARE(pregunta.icono, ui::Icono::Pregunta);
        QCOMPARE(pregunta.titulo, kTitulo);
        QCOMPARE(e->ui.Mensajes().last().icono, ui::Icono::Informacion);
        QCOMPARE(e->ui.Mensajes().last().titulo, kTitulo);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        QCOMPARE(Ajuste("Directorio"), enlace);
        QCOMPARE(Ajuste("Proveedores"), QString());
        // Tells a key stored with an empty text from one that was not written.
        QVERIFY(configuracion::Existe(kTituloAplicacion, QStringLiteral("ContaPlus"), QStringLiteral("Proveedores")));
        QCOMPARE(Ajuste("IVA Repercutido"), QStringLiteral("   "));
        QCOMPARE(Ajuste("Nivel"), QStringLiteral("7"));
        QCOMPARE(Ajuste("Tesoreria"), QStringLiteral("5720001"));
        // The box texts at run time, not the stored ones, made the rows.
        QCOMPARE(QFileInfo::exists(QDir(enlace).filePath(QStringLiteral("XDIARIO.DBF"))), true);
        // This opens the table of the working folder, not the copy in the link folder checked just
        // before. The count is exact, so rows kept from the copied table would make it fail.
        const auto filas = dbf::FicheroDBF::Abrir(QStringLiteral("XDIARIO.DBF")).LeerFilas();
        QCOMPARE(int(filas.size()), 6);
        // The stored settings are read when the window opens, so the first window is closed and a
        // new one made to see them come back.
        principal->Area()->closeAllSubWindows();
        Procesar();
        frmEnlaceContaplus* otra = Abrir();
        QCOMPARE(otra->bdCampo[2]->text(), QStringLiteral("400"));
        QCOMPARE(otra->bdCampo[3]->text(), QStringLiteral("   "));
        QCOMPARE(otra->bdCampo[9]->text(), QStringLiteral("5720001"));
    }

    // No changes nothing: no setting stored, the tables as they were.
    void respuestaNo() {
        frmEnlaceContaplus* w = Abrir();
        // Taken before the click so that the whole table can be compared byte for byte afterwards.
        const QByteArray diario = pruebas::BytesDe(QStringLiteral("XDIARIO.DBF"));
        w->comFichero->setCurrentIndex(2);
        w->bdCampo[10]->setText(QStringLiteral("1"));
        w->bdCampo[11]->setText(QStringLiteral("3"));
        // The bounds are filled in, so the click gets as far as the question. One message in all
        // shows that No ends the matter without a further box.
        e->ui.Responder(Respuesta::No);
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(!configuracion::Existe(kTituloAplicacion, QStringLiteral("ContaPlus"), QStringLiteral("Directorio")));
        QCOMPARE(pruebas::BytesDe(QStringLiteral("XDIARIO.DBF")), diario);
    }

    // The column foco is the index of the box that must have the focus after the message, which is
    // the one left empty.
    void limitesObligatorios_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        QTest::newRow("sin desde") << "" << "3" << "Desde. Campo a rellenar obligatorio." << 10;
        QTest::newRow("sin hasta") << "1" << "" << "Hasta. Campo a rellenar obligatorio." << 11;
    }
    void limitesObligatorios() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(int, foco);
        frmEnlaceContaplus* w = Abrir();
        w->comFichero->setCurrentIndex(2);
        w->bdCampo[10]->setText(desde);
        w->bdCampo[11]->setText(hasta);
        // A single answer is enough: the bounds are checked before the confirmation is asked, so
        // the complaint is the one box that appears.
        e->ui.Responder(Respuesta::Aceptar);
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QTEST(e->ui.Mensajes().at(0).texto, "mensaje");
        QCOMPARE(e->ui.Mensajes().at(0).titulo, kTitulo);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[static_cast<std::size_t>(foco)]);
    }

    // A failure at the second record: the error box, no final message, nothing changed.
    void falloEnElSegundo() {
        Cliente(45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(1, 45, 10);
        // Receipt 1 is sound and receipt 2 is the one that fails: client 123456 is not stored, and
        // 430 followed by its six digits takes nine places where the level allows 7.
        Recibo(2, 123456, 10);
        frmEnlaceContaplus* w = Abrir();
        const QByteArray diario = pruebas::BytesDe(QStringLiteral("XDIARIO.DBF"));
        w->comFichero->setCurrentIndex(2);
        // The empty folder is itself a stored value. The end of the test uses this: Directorio
        // reads as empty and yet exists, so the settings were written although the run failed.
        w->bdCampo[0]->clear();
        w->bdCampo[10]->setText(QStringLiteral("1"));
        w->bdCampo[11]->setText(QStringLiteral("2"));
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        // The question and the error box; a third message would mean that success had been
        // announced as well.
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QVERIFY(e->ui.Mensajes().at(1).texto.startsWith(QStringLiteral("Se ha producido el error nº 5.")));
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // Receipt 1 was good, yet its rows must not be in the table either: the run goes in whole
        // or not at all.
        QCOMPARE(pruebas::BytesDe(QStringLiteral("XDIARIO.DBF")), diario);
        QCOMPARE(Ajuste("Directorio"), QString());  // the settings stored before the run stay
        QVERIFY(configuracion::Existe(kTituloAplicacion, QStringLiteral("ContaPlus"), QStringLiteral("Directorio")));
    }

    // Sales invoices as the user exports them: the bound's hint, the run, its files and marks.
    void facturasDeVenta() {
        Cliente(7, QStringLiteral("CARPINTERÍA PEÑA"));
        // The surcharge rate is set to 5.2 so that RECEQUIV=0.0 in the diary shows it was not
        // applied to this client, rather than that there was none to apply.
        pruebas::Registro(QStringLiteral("Tipos de Impuestos"),
                          {{QStringLiteral("Codigo"), 1}, {QStringLiteral("IVA"), 21.0f}, {QStringLiteral("Recargo"), 5.2f}});
        // One line of 1 unit at 100 with 21 % tax, so each invoice totals 121,00. Each one gives
        // three diary rows and three subaccount rows, hence 75 of both for 25 invoices.
        for (int n = 1; n <= 25; ++n)
            pruebas::Documento(enlace::kFacturasVenta, n,
                               {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 3, 15))}, {QStringLiteral("Cliente"), db::Valor(7)}},
                               {{QStringLiteral("A1"), 1, 100, 0, 21}});
        frmEnlaceContaplus* w = Abrir();
        QCOMPARE(w->comFichero->currentText(), enlace::kFacturasVenta);
        w->bdCampo[10]->setText(QStringLiteral("1"));
        Salir(w->bdCampo[10]);
        QCOMPARE(w->etiNombre[10]->text(), QStringLiteral("Fecha: 15-03-2024 Total: 121,00 Cliente: 7 - CARPINTERÍA PEÑA"));
        QCOMPARE(Ejecutar(w, QStringLiteral("1"), QStringLiteral("25")),
                 QStringLiteral("Proceso teminado con éxito.\n25  Facturas de Venta traspasados."));
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // The last row is the tax entry of invoice 25. Its account is prefix 477 with the rate 21
        // padded to level 7, 4770021. The peseta amounts use 166.386 per euro: 100 gives 16638.6,
        // stored as 16639, and 21 gives 3494.1, stored as 3494, while the euro fields keep 100.0
        // and 21.0.
        const QStringList diario = pruebas::LeerConDbfread(QStringLiteral("XDIARIO.DBF"));
        QCOMPARE(diario.size(), 75);
        for (const char* campo : {"ASIEN=25", "SUBCTA=4770021", "CONTRA=4300007", "PTAHABER=3494", "FACTURA=25", "BASEIMPO=16639",
                                  "IVA=21.0", "RECEQUIV=0.0", "DOCUMENTO=F.25", "CONCEPTO=Mi Factura n. 25", "EUROHABER=21.0",
                                  "BASEEURO=100.0", "FECHA=2024-03-15"})
            QVERIFY2(diario.last().split(QLatin1Char('|')).contains(QString::fromUtf8(campo)), campo);
        // Subaccounts are written for each invoice without merging repeats, so client 7 appears 25
        // times. Within an invoice's three rows the client comes first and the tax account last;
        // the client without a postal code gets 00000, the tax account an empty one.
        const QStringList subcuentas = pruebas::LeerConDbfread(QStringLiteral("XSUBCTA.DBF"));
        QCOMPARE(subcuentas.size(), 75);
        QCOMPARE(subcuentas.at(0), QStringLiteral("COD=4300007|TITULO=CARPINTERÍA PEÑA|NIF=|DOMICILIO=|POBLACION=|PROVINCIA=|CODPOSTAL=00000"));
        QCOMPARE(subcuentas.at(2), QStringLiteral("COD=4770021|TITULO=IVA REPERCUTIDO AL 21 %|NIF=|DOMICILIO=|POBLACION=|PROVINCIA=|CODPOSTAL="));
        // Each exported invoice must carry both marks, the flag and the text. The date in the text
        // equals the invoices' own date, 15-03-2024.
        QCOMPARE(BaseDatosCompartida()
                     .Scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Facturado\" <> 0 AND "
                             "\"Documento\" = 'En ContaPlus con fecha 15-03-2024'")
                     .Entero(),
                 25);
    }

    // A table that is no dBASE table: the error box, and the window closes
    // (a missing one is offered at the run instead).
    void falloAlCargar_data() {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("diario que no es dBASE") << "no-dbf" << "Se ha producido el error nº 3343.";
        QTest::newRow("cabecera cortada") << "cabecera-cortada" << "Se ha producido el error nº 3343.";
    }
    void falloAlCargar() {
        QFETCH(QString, variante);
        QFETCH(QString, mensaje);
        // init has already put good tables in place and opened the main window. Replacing them
        // here still works because the link window reads them when it opens, not before.
        pruebas::CopiarFicherosEnlace(variante);
        e->ui.Responder(Respuesta::Aceptar);
        // Abrir is not used, since there is no lasting window to return: the opening fails and the
        // window closes itself.
        principal->Item(QStringLiteral("mnuUtiEnlaceContaplus"))->trigger();
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY2(e->ui.Mensajes().at(0).texto.startsWith(mensaje), qPrintable(e->ui.Mensajes().at(0).texto));
        // The subwindow goes away through the event loop some time after the error box, so the
        // check is retried instead of made once.
        QTRY_COMPARE(principal->Area()->subWindowList().size(), 0);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // A table the working folder lacks: the window opens, and the run names
    // what is missing and offers to make it. No runs and makes nothing; Yes
    // makes the missing ones in the standard layout and the run completes.
    void tablasQueFaltan_data() {
        // faltan names the tables removed before the window opens; crear is the answer given to
        // the offer to make them.
        QTest::addColumn<QStringList>("faltan");
        QTest::addColumn<bool>("crear");
        const QStringList ambas{QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")};
        QTest::newRow("sin subcuentas, No") << QStringList{QStringLiteral("XSUBCTA.DBF")} << false;
        QTest::newRow("sin subcuentas, Sí") << QStringList{QStringLiteral("XSUBCTA.DBF")} << true;
        QTest::newRow("sin diario, Sí") << QStringList{QStringLiteral("XDIARIO.DBF")} << true;
        QTest::newRow("sin ninguna, No") << ambas << false;
        QTest::newRow("sin ninguna, Sí") << ambas << true;
    }
    void tablasQueFaltan() {
        QFETCH(QStringList, faltan);
        QFETCH(bool, crear);
        Cliente(45, QStringLiteral("CARPINTERÍA PEÑA"));
        for (int n : {1, 2, 3}) Recibo(n, 45, 10);
        for (const QString& f : faltan) QVERIFY(QFile::remove(f));
        frmEnlaceContaplus* w = Abrir();
        QVERIFY(w);
        QCOMPARE(e->ui.Mensajes().size(), 0);
        // Hidden files are listed too, so a temporary file left behind by a refused run would show
        // up in the comparison.
        const QStringList antes = QDir::current().entryList(QDir::Files | QDir::Hidden, QDir::Name);
        const QByteArray diario = pruebas::BytesDe(QStringLiteral("XDIARIO.DBF"));
        w->comFichero->setCurrentIndex(2);
        w->bdCampo[0]->clear();
        w->bdCampo[10]->setText(QStringLiteral("1"));
        w->bdCampo[11]->setText(QStringLiteral("3"));
        // The order matters: first the confirmation, then the offer to make the tables. The
        // closing Aceptar is queued just for the rows that create, because after No there is no
        // result box to take it.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(crear ? Respuesta::Si : Respuesta::No);
        if (crear) e->ui.Responder(Respuesta::Aceptar);
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), crear ? 3 : 2);
        QCOMPARE(e->ui.Mensajes().at(0).texto, QStringLiteral("¿Confirma el inicio del proceso?"));
        const ui::MensajeMostrado& pregunta = e->ui.Mensajes().at(1);
        const QString carpeta = QDir::toNativeSeparators(QDir::currentPath());
        // The wording follows the number of missing tables: one gives "el fichero XSUBCTA.DBF" and
        // "crearlo vacío", two give "los ficheros XDIARIO.DBF y XSUBCTA.DBF" and "crearlos
        // vacíos". The four texts go into one arg call, which fills the places in a single pass,
        // so a percent sign in the folder's path is not taken for a place.
        const bool una = faltan.size() == 1;
        QCOMPARE(pregunta.texto, QStringLiteral("No se %1 %2 en la carpeta %3.\n¿Desea %4, con la estructura estándar de ContaPlus, y continuar el proceso?")
                                     .arg(una ? QStringLiteral("encuentra el fichero") : QStringLiteral("encuentran los ficheros"),
                                          faltan.join(QStringLiteral(" y ")), carpeta,
                                          una ? QStringLiteral("crearlo vacío") : QStringLiteral("crearlos vacíos")));
        QCOMPARE(pregunta.botones, ui::Botones::SiNo);
        QCOMPARE(pregunta.icono, ui::Icono::Pregunta);
        QCOMPARE(pregunta.titulo, kTitulo);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        QVERIFY(e->ui.Inesperados().isEmpty());
        // The user had already said Yes to the run, yet refusing the tables must leave no setting
        // stored: the settings are written after this offer is settled, not straight after the
        // confirmation.
        if (!crear) {
            QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden, QDir::Name), antes);
            QCOMPARE(pruebas::BytesDe(QStringLiteral("XDIARIO.DBF")), diario);
            QVERIFY(!configuracion::Existe(kTituloAplicacion, QStringLiteral("ContaPlus"), QStringLiteral("Directorio")));
            return;
        }
        QCOMPARE(e->ui.Mensajes().at(2).texto, QStringLiteral("Proceso teminado con éxito.\n3  Recibos de Clientes traspasados."));
        // Besides the two tables nothing with an X name may remain, such as a work file from
        // making or filling them.
        QCOMPARE(QDir::current().entryList({QStringLiteral("X*")}, QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"XDIARIO.DBF", "XSUBCTA.DBF"}));
        const dbf::FicheroDBF nuevoDiario = dbf::FicheroDBF::Abrir(QStringLiteral("XDIARIO.DBF"));
        // The 32 fields and 6 rows hold whether the diary was just made or is the copied one, so a
        // new table must match the usual layout and take the same two rows per receipt.
        QCOMPARE(int(nuevoDiario.Campos().size()), 32);
        QCOMPARE(int(nuevoDiario.LeerFilas().size()), 6);
        // The same client three times, once per receipt, as repeats are not merged.
        QCOMPARE(pruebas::LeerConDbfread(QStringLiteral("XSUBCTA.DBF")),
                 QStringList(3, QStringLiteral("COD=4300045|TITULO=CARPINTERÍA PEÑA|NIF=|DOMICILIO=|POBLACION=|PROVINCIA=|CODPOSTAL=00000")));
    }

    // Tables that cannot be made: one message, nothing made, nothing run.
    void tablasQueNoSeCrean_data() {
        QTest::addColumn<bool>("cerrada");  // the working folder takes no file
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("carpeta sin escritura")
            << true << "No se han podido crear los ficheros XDIARIO.DBF y XSUBCTA.DBF en la carpeta %1:\nError de acceso a la ruta o el "
                       "archivo.\nNo se ha creado ninguno y no se ha exportado nada.";
        // A folder of that name: no table can be made there, so none is offered.
        QTest::newRow("una carpeta con el nombre")
            << false << "En lugar del fichero %1/XSUBCTA.DBF hay una carpeta con ese nombre. Quítela de ahí o cámbiele el nombre y "
                        "repita el proceso. No se ha exportado nada.";
    }
    void tablasQueNoSeCrean() {
        QFETCH(bool, cerrada);
        QFETCH(QString, mensaje);
        // Client 45 is not stored here, which does no harm: the run is stopped before any receipt
        // is exported.
        Recibo(1, 45, 10);
        // The closed-folder row lacks both tables, so its message names both. The other row keeps
        // its diary and puts a folder where the subaccounts belong, so just that one is named.
        QFile::remove(QStringLiteral("XSUBCTA.DBF"));
        if (cerrada) QFile::remove(QStringLiteral("XDIARIO.DBF"));
        else QVERIFY(QDir().mkdir(QStringLiteral("XSUBCTA.DBF")));
        // Runs on an early return too. A folder left under that name would stand in the way of the
        // table that the next init copies there.
        const auto quitar = qScopeGuard([] { QDir(QStringLiteral("XSUBCTA.DBF")).removeRecursively(); });
        frmEnlaceContaplus* w = Abrir();
        QVERIFY(w);
        const QStringList antes = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        w->comFichero->setCurrentIndex(2);
        w->bdCampo[10]->setText(QStringLiteral("1"));
        w->bdCampo[11]->setText(QStringLiteral("1"));
        // With the folder closed there are three boxes: the confirmation, the offer to make the
        // tables and the failure. With a folder in the table's place nothing is offered, so the
        // failure follows the confirmation directly.
        e->ui.Responder(Respuesta::Si);
        if (cerrada) e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        {
            // Optional, so that just one row closes the folder. It is set after the window has
            // opened, and the block limits its life to the click, before the checks and the
            // clean-up that work in the same folder.
            std::optional<pruebas::CarpetaSinEscritura> sinEscritura;
            if (cerrada) {
                sinEscritura.emplace(QDir::currentPath());
            }
            QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
            Procesar();
        }
        QCOMPARE(e->ui.Mensajes().size(), cerrada ? 3 : 2);
        const ui::MensajeMostrado& fallo = e->ui.Mensajes().last();
        QCOMPARE(fallo.texto, mensaje.arg(QDir::toNativeSeparators(QDir::currentPath())));
        QCOMPARE(fallo.botones, ui::Botones::Aceptar);
        QCOMPARE(fallo.icono, ui::Icono::Exclamacion);
        QCOMPARE(fallo.titulo, kTitulo);
        QVERIFY(e->ui.Inesperados().isEmpty());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // Directories are part of this list, so it also shows that the folder standing in the
        // table's place was left where it was.
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), antes);
        // Creation failed before the settings were stored, so the confirmed run leaves no trace
        // there either.
        QVERIFY(!configuracion::Existe(kTituloAplicacion, QStringLiteral("ContaPlus"), QStringLiteral("Directorio")));
    }

    // A folder where the run would put a file (the link folder's copies, one
    // reached by a link, the working tables): said at once with its path,
    // nothing written or marked, nothing left for an opening; once the
    // folder is gone the same run goes through.
    void carpetaEnLugarDeUnFichero_data() {
        // Relative to the working folder. The prefix "enlace/" later decides which of the two
        // kinds of failure is expected.
        QTest::addColumn<QString>("nombre");  // where the folder stands
        QTest::addColumn<bool>("enlazada");   // reached by a link there
        // A working table is looked for before the run, which then never
        // starts; a copy's place is checked by the run before any work.
        QTest::newRow("copia del diario") << "enlace/XDIARIO.DBF" << false;
        QTest::newRow("copia de las subcuentas") << "enlace/XSUBCTA.DBF" << false;
        QTest::newRow("copia enlazada a una carpeta") << "enlace/XDIARIO.DBF" << true;
        QTest::newRow("diario") << "XDIARIO.DBF" << false;
        QTest::newRow("subcuentas") << "XSUBCTA.DBF" << false;
    }
    void carpetaEnLugarDeUnFichero() {
        QFETCH(QString, nombre);
        QFETCH(bool, enlazada);
        Cliente(7, QStringLiteral("CARPINTERÍA PEÑA"));
        pruebas::Registro(QStringLiteral("Tipos de Impuestos"),
                          {{QStringLiteral("Codigo"), 1}, {QStringLiteral("IVA"), 21.0f}, {QStringLiteral("Recargo"), 0.0f}});
        for (int n = 1; n <= 2; ++n)
            pruebas::Documento(enlace::kFacturasVenta, n,
                               {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 3, 15))}, {QStringLiteral("Cliente"), db::Valor(7)}},
                               {{QStringLiteral("A1"), 1, 100, 0, 21}});
        const QDir aqui = QDir::current();
        const QString enlace = aqui.filePath(QStringLiteral("enlace")), otra = aqui.filePath(QStringLiteral("otra"));
        // A run broken off earlier may have left these folders, and mkdir would then fail.
        for (const QString& c : {enlace, otra}) QDir(c).removeRecursively();
        QVERIFY(aqui.mkdir(QStringLiteral("enlace")));
        // Restores the working folder however the test ends. The last step is for the rows where
        // the obstacle stands in place of a working table, outside the link folder, and is skipped
        // once a real file is back there.
        const auto quitar = qScopeGuard([&] {
            for (const QString& c : {enlace, otra}) QDir(c).removeRecursively();
            if (QFileInfo(aqui.filePath(nombre)).isDir()) QDir(aqui.filePath(nombre)).removeRecursively();
        });
        // Fills the link folder first, so the file about to be replaced exists and its neighbour
        // can be checked for changes.
        pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"), enlace);
        const QString ruta = aqui.filePath(nombre);
        QVERIFY(QFile::remove(ruta));
        QString carpeta = ruta;  // the folder the message names
        if (enlazada) {
            QVERIFY(aqui.mkdir(QStringLiteral("otra")));
            // The message must name the folder the link leads to, not the link itself, as that is
            // the one the user has to move.
            QVERIFY(QFile::link(otra, ruta));
            carpeta = otra;
        } else {
            QVERIFY(aqui.mkdir(nombre));
        }
        // The tables, the link folder and what stands in them, byte for byte.
        const auto todo = [&] {
            // One entry per name, with the content in hex for files and nothing after the name for
            // folders. Comparing two such lists thus reveals a changed byte, a new or missing
            // file, and a folder that was replaced.
            QStringList r;
            for (const QString& c : {aqui.path(), enlace})
                for (const QFileInfo& f : QDir(c).entryInfoList({QStringLiteral("X*")}, QDir::AllEntries | QDir::Hidden, QDir::Name))
                    r << f.fileName() + QLatin1Char(' ') + (f.isFile() ? QString::fromLatin1(pruebas::BytesDe(f.filePath()).toHex()) : QString());
            return r;
        };
        const QStringList antes = todo();
        const auto marcadas = [] {
            return BaseDatosCompartida()
                .Scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Facturado\" <> 0")
                .Entero();
        };
        // The table may not exist, and that counts as no pending work, the same as an empty one.
        const auto pendientes = [] {
            db::BaseDatos& bd = BaseDatosCompartida();
            return bd.TableExists(QStringLiteral("Trabajos Pendientes"))
                       ? bd.Scalar("SELECT COUNT(*) FROM \"Trabajos Pendientes\"").Entero()
                       : 0LL;
        };
        frmEnlaceContaplus* w = Abrir();
        QVERIFY(w);
        w->bdCampo[0]->setText(enlace);
        const QString descripcion = QStringLiteral("En lugar del fichero %1 hay una carpeta con ese nombre. Quítela de ahí o "
                                                   "cámbiele el nombre y repita el proceso. No se ha exportado nada.")
                                        .arg(QDir::toNativeSeparators(carpeta));
        // The two checks report differently. For a working table the window shows the bare
        // description with an exclamation icon; for a copy the run raises an access error, shown
        // in the general error text with the information icon.
        const bool enlaceCopia = nombre.startsWith(QLatin1String("enlace/"));
        QCOMPARE(Ejecutar(w, QStringLiteral("1"), QStringLiteral("2")),
                 enlaceCopia ? TextoError(errores::AccesoDenegado, descripcion) : descripcion);
        QCOMPARE(e->ui.Mensajes().last().icono, enlaceCopia ? ui::Icono::Informacion : ui::Icono::Exclamacion);
        QCOMPARE(e->ui.Mensajes().size(), 2);  // the question, then that: nothing offered to make
        QVERIFY(e->ui.Inesperados().isEmpty());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        QCOMPARE(todo(), antes);
        QCOMPARE(marcadas(), 0LL);
        QCOMPARE(pendientes(), 0LL);
        // The next opening finds nothing to finish and says nothing.
        QVERIFY(AbrirEmpresa());
        // Still the two messages of the failed run, so opening the company added none.
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QCOMPARE(todo(), antes);
        QCOMPARE(marcadas(), 0LL);

        // For a link, removing the file takes away the link and leaves its target; a real folder
        // has to be removed with what it holds.
        if (enlazada) QVERIFY(QFile::remove(ruta));
        else QVERIFY(QDir(ruta).removeRecursively());
        // The working table was deleted to make room for the folder, so it must come back, or the
        // next run would stop to offer making it. A missing copy needs no such help, since the run
        // writes it.
        if (!enlaceCopia) pruebas::CopiarFicherosEnlace(QStringLiteral("con-filas"));
        // The same window is used again, with the link folder still in its box, to show that the
        // failure left it usable.
        QCOMPARE(Ejecutar(w, QStringLiteral("1"), QStringLiteral("2")),
                 QStringLiteral("Proceso teminado con éxito.\n2  Facturas de Venta traspasados."));
        QCOMPARE(marcadas(), 2LL);
        // The copies in the link folder must equal the working tables byte for byte.
        for (const QString& f : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")})
            QCOMPARE(pruebas::BytesDe(QDir(enlace).filePath(f)), pruebas::BytesDe(aqui.filePath(f)));
    }

    void nivel_data() {
        // ventas is what remains of fourteen typed digits: level 5 keeps five, an empty level
        // keeps twelve, and 0 keeps all fourteen.
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("ventas");
        QTest::newRow("5") << "5" << "12345";
        QTest::newRow("vacío") << "" << "123456789012";
        QTest::newRow("0, sin límite") << "0" << "12345678901234";
    }
    void nivel() {
        QFETCH(QString, nivel);
        frmEnlaceContaplus* w = Abrir();
        // Filled before the level changes: seven digits exceed level 5, and they must survive, as
        // the limit applies to typing and not to text already there.
        w->bdCampo[7]->setText(QStringLiteral("7000001"));
        w->bdCampo[6]->setText(nivel);
        // The new level takes effect on leaving its box, so setting the text alone would not be
        // enough.
        Salir(w->bdCampo[6]);
        QCOMPARE(w->bdCampo[7]->text(), QStringLiteral("7000001"));  // what is there is not cut
        for (int i : {7, 8, 9}) {
            QLineEdit* c = w->bdCampo[static_cast<std::size_t>(i)];
            c->clear();
            Teclear(c, QStringLiteral("12345678901234"));
            QTEST(c->text(), "ventas");
        }
    }

    void listasPorTipo() {
        frmEnlaceContaplus* w = Abrir();
        w->bdCampo[10]->setText(QStringLiteral("7"));
        // A text put there by hand, so that a label cleared or refilled by the change of kind
        // would be noticed.
        w->etiNombre[10]->setText(QStringLiteral("anterior"));
        w->comFichero->setCurrentIndex(2);
        Procesar();
        for (QComboBox* c : {w->comCampoSeleccion10, w->comCampoSeleccion11}) {
            QCOMPARE(Elementos(c), QStringList({"Numero Recibo", "Vencimiento"}));
            QCOMPARE(c->currentText(), QStringLiteral("Numero Recibo"));
        }
        // Switching the kind keeps the bounds and the labels.
        QCOMPARE(w->bdCampo[10]->text(), QStringLiteral("7"));
        QCOMPARE(w->etiNombre[10]->text(), QStringLiteral("anterior"));
        w->comFichero->setCurrentIndex(3);
        QCOMPARE(Elementos(w->comCampoSeleccion10), QStringList({"Numero Pago", "Vencimiento"}));
    }

    // Due-date mode in list 10 hides its look-up and label and frees the keys of both bounds.
    void modoVencimiento() {
        frmEnlaceContaplus* w = Abrir();
        w->comFichero->setCurrentIndex(2);
        // In number mode the letter and the hyphen are dropped as they are typed, which leaves 12.
        Teclear(w->bdCampo[10], QStringLiteral("1a-2"));
        QCOMPARE(w->bdCampo[10]->text(), QStringLiteral("12"));
        w->comCampoSeleccion10->setCurrentIndex(1);
        Procesar();
        // isHidden looks at the widget's own state, so the result does not depend on whether its
        // parents are showing.
        QVERIFY(w->btnBuscar[10]->isHidden());
        QVERIFY(w->etiNombre[10]->isHidden());
        QVERIFY(!w->btnBuscar[11]->isHidden());
        w->bdCampo[10]->clear();
        Teclear(w->bdCampo[10], QStringLiteral("15-03-2026"));
        // List 11 is still on numbers, yet its box accepts hyphens: the key filter of both bounds
        // follows list 10.
        Teclear(w->bdCampo[11], QStringLiteral("15-03-2026"));
        QCOMPARE(w->bdCampo[10]->text(), QStringLiteral("15-03-2026"));
        QCOMPARE(w->bdCampo[11]->text(), QStringLiteral("15-03-2026"));
        // List 11 alone on due dates: its button hides, its box stays digits only.
        w->comCampoSeleccion10->setCurrentIndex(0);
        w->comCampoSeleccion11->setCurrentIndex(1);
        Procesar();
        QVERIFY(w->btnBuscar[11]->isHidden());
        QVERIFY(!w->btnBuscar[10]->isHidden());
        w->bdCampo[11]->clear();
        Teclear(w->bdCampo[11], QStringLiteral("1-5"));
        // With list 10 back on numbers the hyphen is dropped in box 11 too, although its own list
        // is on due dates.
        QCOMPARE(w->bdCampo[11]->text(), QStringLiteral("15"));
    }

    // Leaving "Desde" on an existing receipt shows what it is.
    void etiquetaDelRecibo() {
        Cliente(45, QStringLiteral("CARPINTERÍA PEÑA"));
        Recibo(7, 45, 10.5f);
        frmEnlaceContaplus* w = Abrir();
        w->comFichero->setCurrentIndex(2);
        w->bdCampo[10]->setText(QStringLiteral("7"));
        Salir(w->bdCampo[10]);
        QCOMPARE(w->etiNombre[10]->text(), QStringLiteral("Vcto: 15-03-2026 Importe: 10,50 Cliente: 45 - CARPINTERÍA PEÑA"));
        // Enter both fills the label and moves on to the next control in the window's order.
        QCOMPARE(QApplication::focusWidget(), w->comCampoSeleccion11);
    }

    // F4 in a bound opens the number look-up, in due-date mode too.
    void buscarConF4() {
        frmEnlaceContaplus* w = Abrir();
        w->comFichero->setCurrentIndex(2);
        w->comCampoSeleccion10->setCurrentIndex(1);
        QStringList vistos;
        // Set up before the key is sent, because the look-up is modal and the key press does not
        // return until it closes.
        AlAbrirModal([&vistos](QWidget* m) {
            vistos << m->objectName() << m->property("tabla").toString() << m->property("Campo1").toString()
                   << m->property("Campo2").toString();
        });
        w->bdCampo[10]->setFocus();
        Tecla(Qt::Key_F4);
        // The look-up still searches by receipt number even though list 10 is on due dates.
        QCOMPARE(vistos, QStringList({"frmBuscar", "Recibos de Clientes", "Numero Recibo", "Importe"}));
    }

    void hintYTemporizador() {
        frmEnlaceContaplus* w = Abrir();
        w->comFichero->setCurrentIndex(2);
        w->bdCampo[10]->setFocus();
        Procesar();
        // The hint is not written at once: focus starts the timer, and the text appears when it
        // fires, so the panel is polled. Leaving the box stops the timer and clears the panel.
        QVERIFY(w->timerBuscar->isActive());
        QTRY_COMPARE(principal->TextoPanel(1), QStringLiteral("  F4 Buscar Recibos de Clientes"));
        Tecla(Qt::Key_Return);
        QVERIFY(!w->timerBuscar->isActive());
        QCOMPARE(principal->TextoPanel(1), QString());
    }

    // The folder button starts the chooser at box 0 and writes the chosen folder there.
    void botonCarpeta() {
        frmEnlaceContaplus* w = Abrir();
        const QString inicial = QDir::current().filePath(QStringLiteral("enlace"));
        QDir().mkpath(inicial + QStringLiteral("/otra"));
        w->bdCampo[0]->setText(inicial);
        // The final check compares the working folder with this value, so browsing must not leave
        // the program in the chosen folder, where the tables, opened by relative name, would not
        // be found.
        gRutaPrograma = QDir::currentPath();
        QString vista;
        bool abierto = false;
        // The click on the button does not return while the chooser is open, so this timer has to
        // work the dialog from inside its event loop.
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto* d = qobject_cast<frmCarpetas*>(QApplication::activeModalWidget());
            // The timer fires before the chooser exists, while it is still being activated, and
            // perhaps again after the choice. Each of these rounds must do nothing.
            if (!d || !d->Activada || abierto) return;
            abierto = true;
            // Read before the selection changes, so it shows where the chooser started and not
            // what was picked.
            vista = d->Ruta();
            auto* modelo = static_cast<QFileSystemModel*>(d->dirCarpetas->model());
            d->dirCarpetas->setCurrentIndex(modelo->index(inicial + QStringLiteral("/otra")));
            QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
        });
        vigia.start(0);
        QTest::mouseClick(w->btnAbrir, Qt::LeftButton);
        Procesar();
        vigia.stop();
        QVERIFY(abierto);
        QCOMPARE(vista, inicial);
        QCOMPARE(w->bdCampo[0]->text(), inicial + QStringLiteral("/otra"));
        QCOMPARE(QDir::currentPath(), gRutaPrograma);
    }

    // Enter moves along the window's order, Esc back.
    void ordenConIntro() {
        frmEnlaceContaplus* w = Abrir();
        w->comFichero->setFocus();
        Procesar();
        QStringList recorrido{QApplication::focusWidget()->objectName()};
        // Fifteen Enters from the first control give sixteen names. The bounds come before the
        // settings, box 6 comes ahead of box 1, and the walk ends on the button without pressing
        // it.
        for (int i = 0; i < 15; ++i) {
            Tecla(Qt::Key_Return);
            recorrido << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(recorrido, QStringList({"comFichero", "bdCampo_0", "comCampoSeleccion10", "bdCampo_10", "comCampoSeleccion11",
                                         "bdCampo_11", "bdCampo_6", "bdCampo_1", "bdCampo_2", "bdCampo_3", "bdCampo_4",
                                         "bdCampo_5", "bdCampo_7", "bdCampo_8", "bdCampo_9", "btnProcesar"}));
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[9]);
    }

    // Ctrl+S closes this window and does not save. The subwindow disappears through the event
    // loop, so its absence is polled.
    void ctrlSCierra() {
        frmEnlaceContaplus* w = Abrir();
        QVERIFY(w);
        w->bdCampo[1]->setFocus();
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(principal->Area()->subWindowList().size(), 0);
        // Closing stores nothing.
        QVERIFY(!configuracion::Existe(kTituloAplicacion, QStringLiteral("ContaPlus"), QStringLiteral("Nivel")));
    }
};

REGISTRAR_PRUEBA(PruebaEnlaceContaplus)

}  // namespace PRUEBA_UNICA

#include "tst_frmEnlaceContaplus.moc"
