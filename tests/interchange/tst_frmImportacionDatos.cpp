// The import window offscreen inside the real main window: opened from the
// menu, the source company shown, the run with its messages, and its keys.

#include "app/Composicion.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "interchange/frmImportacionDatos.h"
#include "shell/frmBrevantilo.h"
#include "platform/db/ErrorBD.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

// Compared both with the window's caption and with the title of its message boxes, so the two have
// to stay the same text.
const QString kTitulo = QStringLiteral("Importación de Datos de otras Empresas");

// Runs the queued events twice, so that work queued while the first pass is handled, such as a
// window opening or closing, gets a further turn before the test looks at the result.
void Procesar() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// The entries in the order shown, so that a test can check a position as well as a text; an empty
// box gives an empty list.
QStringList Elementos(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// Company 2 with clients 1 and 2; the open company holds client 1.
QString Origen() {
    // The path is made absolute because the tests later compare it with the text in the window's
    // path box. The number 2 and the name given here are the first two labels that origenElegido
    // expects.
    const QString origen = QDir::current().absoluteFilePath(pruebas::CrearEmpresa(2, QStringLiteral("Taller Norte")));
    db::BaseDatos bd = db::BaseDatos::Abrir(origen);
    // Without a WHERE this sets every row of the table. The two values are the third and fourth
    // labels that origenElegido expects.
    bd.Execute("UPDATE \"Datos Empresa\" SET \"Razon Social\" = 'Taller Norte S.L.', \"Año\" = 2026");
    // Code 1 also exists in the open company, as "Viejo 1", and code 2 does not. One run therefore
    // covers both a record written over and a new one, and "Nuevo" or "Viejo" in the name tells
    // which side's record is there afterwards.
    for (int c : {1, 2})
        pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), c).Con(QStringLiteral("Razon Social"), QStringLiteral("Nuevo %1").arg(c)).Guardar();
    return origen;
}

// Article A1 with its stock and last purchase price.
void ArticuloA1(db::BaseDatos& bd, int stock, int precio) {
    // Called once for each company with different figures, 5 and 10 in the open one, 50 and 20 in
    // the source, so that the values read back tell which article was kept.
    pruebas::Fila(bd, QStringLiteral("Articulos"))
        .Con(QStringLiteral("Referencia"), QStringLiteral("A1"))
        .Con(QStringLiteral("Stock"), stock)
        .Con(QStringLiteral("Ultimo Precio Compra"), precio)
        .Guardar();
}

// Reads from the open company, not from the source. The tests count on a code with no row
// comparing equal to an empty QString, which is how they check that client 2 was not written.
QString Nombre(int codigo) {
    return BaseDatosCompartida()
        .Scalar("SELECT \"Razon Social\" FROM Clientes WHERE Codigo = ?", {db::Valor(codigo)})
        .Texto();
}

}  // namespace

// Each test gets a new main window and a company holding only client 1, and drives the import
// window as a user would. Replies to message boxes and file dialogs are queued on e->ui before the
// click or key that raises them, in the order in which the boxes appear. Afterwards the recorded
// messages are read, counted from the number there were before the click, and the company's rows
// show what was really written.
class PruebaImportacionDatos : public PruebaConPrincipal {
    Q_OBJECT

    frmImportacionDatos* Abrir() {
        // Goes through the menu entry, so the menu's link to the window is tested too.
        principal->Item(QStringLiteral("mnuUtiImportacionDatos"))->trigger();
        Procesar();
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        // Null when no window is active or the active one is of another class; the tests check the
        // result before they use it.
        return sub ? qobject_cast<frmImportacionDatos*>(sub->widget()) : nullptr;
    }
    // Chooses the source through the file dialog.
    void Elegir(frmImportacionDatos* w, const QString& fichero) {
        // The reply has to be queued before the click that opens the dialog. An empty path plays
        // the part of a cancelled dialog.
        e->ui.ResponderFichero(fichero);
        QTest::mouseClick(w->btnAbrir[0], Qt::LeftButton);
        Procesar();
    }

private slots:
    // Once for the whole class, before the first main window is opened, so that the menu entry
    // finds its window.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // The one client of the open company: ejecucion counts 1 row when nothing is written, and
        // cierre reads code 1 from the first record.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Clientes"))
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Razon Social"), QStringLiteral("Viejo 1"))
            .Guardar();
    }
    void cleanup() { CerrarPrincipal(); }

    void apertura() {
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), kTitulo);
        // The number of tables offered, and below it one entry by position: index 9 is the tenth
        // in the list, so a table added, removed or moved before it shows up here.
        QCOMPARE(Elementos(w->comFichero).size(), 15);
        QCOMPARE(w->comFichero->currentText(), QStringLiteral("Articulos"));
        QCOMPARE(Elementos(w->comFichero).at(9), QStringLiteral("Tabla Descuentos"));
        QCOMPARE(Elementos(w->comSobreescribir), (QStringList{"Si", "No", "Preguntar"}));
        // ejecucion relies on this default: it never sets the rule, yet expects client 1 to be
        // written over without a question.
        QCOMPARE(w->comSobreescribir->currentText(), QStringLiteral("Si"));
        QVERIFY(w->chkResumen->isChecked());
        // The bar is only for a running import; preguntar follows when it appears.
        QVERIFY(!w->pbTraspaso->isVisible());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    void origenElegido() {
        const QString origen = Origen();
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        Elegir(w, origen);
        QCOMPARE(w->bdCampo[0]->text(), origen);
        QStringList etiquetas;
        for (QLabel* l : w->etiNombre) etiquetas << l->text();
        QCOMPARE(etiquetas, (QStringList{"2", "Taller Norte", "Taller Norte S.L.", "2026"}));
        // Choosing a file must leave the current directory at the program's folder. The tests
        // build their own paths from the current directory, so a change would also move the files
        // they create.
        QCOMPARE(QDir::currentPath(), QDir(gRutaPrograma).absolutePath());
        // A cancelled dialog changes nothing.
        Elegir(w, QString());
        QCOMPARE(w->bdCampo[0]->text(), origen);
        QCOMPARE(w->etiNombre[1]->text(), QStringLiteral("Taller Norte"));
    }

    // The final message with and without the summary line; the answer No
    // to the confirmation writes nothing. Source clients without a code are
    // never written, and the message counts them apart, summary or not.
    void ejecucion_data() {
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<bool>("resumen");
        QTest::addColumn<int>("sinCodigo");  // source clients of Null code
        QTest::addColumn<QString>("final");
        const QString fin = QStringLiteral("Importación finalizada correctamente.");
        const QString total = QStringLiteral("\nTotal de Clientes importados: 2");
        const QString apartados = QStringLiteral("\nTotal de Clientes sin código, no importados: 3");
        // The source holds clients 1 and 2, so the total is 2, although one replaces an existing
        // row and the other is new: both count as imported.
        QTest::newRow("resumen") << true << true << 0 << fin + total;
        QTest::newRow("sin resumen") << true << false << 0 << fin;
        // The empty final text is not compared with anything, since no second message is expected
        // after the answer No.
        QTest::newRow("no confirmado") << false << true << 0 << QString();
        // With three clients of Null code added, the source has 5 rows: 2 are counted as imported
        // and 3 apart, in that order. The next case drops the total but keeps the count of those
        // left out.
        QTest::newRow("sin código, resumen") << true << true << 3 << fin + total + apartados;
        QTest::newRow("sin código, sin resumen") << true << false << 3 << fin + apartados;
    }
    void ejecucion() {
        QFETCH(bool, confirmar);
        QFETCH(bool, resumen);
        QFETCH(int, sinCodigo);
        QFETCH(QString, final);
        const QString origen = Origen();
        {
            // The block ends the life of this connection before the window reads the file. With
            // sinCodigo at 0 the loop adds nothing.
            db::BaseDatos bd = db::BaseDatos::Abrir(origen);
            for (int i = 1; i <= sinCodigo; ++i)
                bd.Execute("INSERT INTO Clientes (Codigo, \"Razon Social\") VALUES (NULL, ?)",
                           {db::Valor(QStringLiteral("Sin código %1").arg(i))});
        }
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        Elegir(w, origen);
        w->comFichero->setCurrentText(QStringLiteral("Clientes"));
        w->chkResumen->setChecked(resumen);
        e->ui.Responder(confirmar ? Respuesta::Si : Respuesta::No);
        // After the answer No there is no final message, so the second reply is queued only for
        // Si.
        if (confirmar) e->ui.Responder(Respuesta::Aceptar);
        // Messages from before the click stay in the list, so the confirmation is the one at this
        // index.
        const int antes = e->ui.Mensajes().size();
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().at(antes).texto, QStringLiteral("¿Confirma el inicio del proceso?"));
        QCOMPARE(e->ui.Mensajes().at(antes).titulo, kTitulo);
        // Two messages when confirmed, the question and the final one; only the question when not.
        QCOMPARE(e->ui.Mensajes().size(), antes + (confirmar ? 2 : 1));
        if (confirmar) {
            QCOMPARE(e->ui.Mensajes().last().texto, final);
            QCOMPARE(e->ui.Mensajes().last().icono, ui::Icono::Informacion);
        }
        QCOMPARE(Nombre(1), confirmar ? QStringLiteral("Nuevo 1") : QStringLiteral("Viejo 1"));
        QCOMPARE(Nombre(2), confirmar ? QStringLiteral("Nuevo 2") : QString());
        // The count catches what Nombre cannot: a client of Null code never matches "Codigo = ?".
        // So 2 rows here means that none of the 3 clients without a code slipped in.
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM Clientes").Entero(), confirmar ? 2 : 1);
        QVERIFY(!w->pbTraspaso->isVisible());
    }

    // The confirmation says that articles written over this company's take
    // the source's stock and purchase prices; so they do, answered Si.
    void preguntaDeInicio_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("regla");
        QTest::addColumn<QString>("aviso");  // the line before the confirmation
        QTest::addColumn<double>("stock");   // of article A1 afterwards
        // The text ends in a line break because the warning and the question share one box: the
        // test expects the two joined.
        const QString si = QStringLiteral("Los artículos cuyo código ya existe en esta empresa se sobreescribirán con los de la "
                                          "empresa de origen, también su stock y sus precios de compra.\n");
        QTest::newRow("artículos, Si") << "Articulos" << "Si" << si << 50.0;
        QTest::newRow("artículos, Preguntar") << "Articulos" << "Preguntar"
                                              << QStringLiteral("Los artículos que decida sobreescribir tomarán también el stock y "
                                                                "los precios de compra de la empresa de origen.\n")
                                              << 50.0;
        // No warning where no article can be written over: under "No" the existing ones stay, and
        // an import of clients does not touch articles. A1 keeps its stock of 5 in both cases.
        QTest::newRow("artículos, No") << "Articulos" << "No" << QString() << 5.0;
        QTest::newRow("clientes, Si") << "Clientes" << "Si" << QString() << 5.0;
    }
    void preguntaDeInicio() {
        ArticuloA1(BaseDatosCompartida(), 5, 10);
        const QString origen = Origen();
        db::BaseDatos deOrigen = db::BaseDatos::Abrir(origen);
        ArticuloA1(deOrigen, 50, 20);
        // Closed by hand because the variable lives until the end of the test, while the window
        // reads the same file during the run.
        deOrigen.Close();
        QFETCH(QString, tabla);
        QFETCH(QString, regla);
        QFETCH(QString, aviso);
        QFETCH(double, stock);
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        Elegir(w, origen);
        w->comFichero->setCurrentText(tabla);
        w->comSobreescribir->setCurrentText(regla);
        e->ui.Responder(Respuesta::Si);
        // The replies follow the order of the boxes: the confirmation, then the question about A1
        // if the rule is "Preguntar", then the final message.
        if (regla == QLatin1String("Preguntar")) e->ui.Responder(Respuesta::Si);  // A1 written over
        e->ui.Responder(Respuesta::Aceptar);
        const int antes = e->ui.Mensajes().size();
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().at(antes).texto, aviso + QStringLiteral("¿Confirma el inicio del proceso?"));
        QCOMPARE(e->ui.Mensajes().at(antes).icono, ui::Icono::Pregunta);
        // Reads one column of A1 from the open company. The column name goes in as an identifier,
        // since SQL takes bound parameters only for values.
        const auto articulo = [](const char* campo) {
            return BaseDatosCompartida()
                .Scalar(db::SentenciaSql("SELECT %1 FROM Articulos WHERE Referencia = 'A1'", {db::Identificador::De(QString::fromUtf8(campo))}))
                .Doble();
        };
        QCOMPARE(articulo("Stock"), stock);
        // The price has to come from the same side as the stock: 20 with the source's 50, 10 with
        // the company's own 5.
        QCOMPARE(articulo("Ultimo Precio Compra"), stock == 50.0 ? 20.0 : 10.0);
    }

    // "Preguntar": one question per existing code, answered No.
    void preguntar() {
        const QString origen = Origen();
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        Elegir(w, origen);
        w->comFichero->setCurrentText(QStringLiteral("Clientes"));
        w->comSobreescribir->setCurrentText(QStringLiteral("Preguntar"));
        // The bar at each message: hidden at the confirmation, shown from the
        // question to the final message; still no message inside a transaction.
        QList<bool> barra;
        // A guarded pointer, because the watcher below may still be called once the window is
        // gone.
        QPointer<QProgressBar> pb = w->pbTraspaso;
        // Called at each message. It notes whether the bar is visible and passes on the result of
        // the transaction check, which has to be repeated here because this watcher takes the
        // place of the one that made it alone.
        e->ui.Vigilar([&barra, pb] {
            if (pb) barra << pb->isVisible();
            return pruebas::FueraDeTransaccion();
        });
        // Si to the confirmation, No to the question about client 1, Aceptar to the final message.
        // Client 2 is new, so no question is asked for it and three messages are expected in all.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::No);
        e->ui.Responder(Respuesta::Aceptar);
        const int antes = e->ui.Mensajes().size();
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), antes + 3);
        QCOMPARE(e->ui.Mensajes().at(antes + 1).texto,
                 QStringLiteral("El registro con código 1 ya existe.\n¿Lo desea sobreescribir?"));
        QCOMPARE(e->ui.Mensajes().at(antes + 1).titulo, kTitulo);
        // Only client 2 counts: a record the user declines to write over is left out of the total.
        QCOMPARE(e->ui.Mensajes().last().texto,
                 QStringLiteral("Importación finalizada correctamente.\nTotal de Clientes importados: 1"));
        QCOMPARE(Nombre(1), QStringLiteral("Viejo 1"));
        QCOMPARE(Nombre(2), QStringLiteral("Nuevo 2"));
        // One entry for each message: false at the confirmation, true at the question, true at the
        // final message.
        QCOMPARE(barra, (QList<bool>{false, true, true}));
        QVERIFY(!w->pbTraspaso->isVisible());
        // Puts the plain check back, since the watcher above writes into barra, which ends with
        // this test.
        e->ui.Vigilar(pruebas::FueraDeTransaccion);
    }

    // A file that is no company: the error box on leaving the box, the
    // labels blank, the path kept; the run shows the error and writes nothing.
    void origenNoValido() {
        const QString origen = Origen();
        const QString basura = QDir::current().absoluteFilePath(QStringLiteral("77.MDB"));
        {
            QFile f(basura);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Plain text of 4096 bytes, so the file exists and can be read but is no database.
            f.write(QByteArray(4096, 'x'));
        }
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        // A valid source first, so that the labels have something in them and their being blank
        // later shows that they were cleared.
        Elegir(w, origen);
        QCOMPARE(w->etiNombre[0]->text(), QStringLiteral("2"));
        // The box needs the focus for Enter to leave it, and leaving it is what loads the source's
        // data.
        w->bdCampo[0]->setFocus();
        w->bdCampo[0]->setText(basura);
        e->ui.Responder(Respuesta::Aceptar);
        QTest::keyClick(w->bdCampo[0], Qt::Key_Return);
        Procesar();
        // Only the fixed start of the message is checked; the number and the text of the error are
        // left open.
        QVERIFY2(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Se ha producido el error nº ")),
                 qPrintable(e->ui.Mensajes().last().texto));
        for (QLabel* l : w->etiNombre) QCOMPARE(l->text(), QString());
        QCOMPARE(w->bdCampo[0]->text(), basura);

        w->comFichero->setCurrentText(QStringLiteral("Clientes"));
        // The run still asks for confirmation with a bad source and fails only afterwards, hence
        // two replies and two messages.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        const int antes = e->ui.Mensajes().size();
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), antes + 2);
        QVERIFY(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(Nombre(1), QStringLiteral("Viejo 1"));
        QCOMPARE(Nombre(2), QString());
    }

    // Another program's database file, or one without a company's tables:
    // the run says it is no company file and writes nothing.
    void otroPrograma_data() {
        QTest::addColumn<db::SentenciaSql>("tablas");  // what the file holds
        QTest::addColumn<QString>("causa");
        // The table has the right name but no Codigo column, so finding a table called Clientes is
        // not enough to take the file for a company's.
        QTest::newRow("una tabla de otra forma") << db::SentenciaSql("CREATE TABLE Clientes (id INTEGER PRIMARY KEY, nombre TEXT)")
                                                 << "su tabla Clientes no tiene la clave de la de una empresa";
        QTest::newRow("ninguna de una empresa") << db::SentenciaSql("CREATE TABLE Notas (texto TEXT)") << "no tiene la tabla Clientes";
    }
    void otroPrograma() {
        QFETCH(db::SentenciaSql, tablas);
        QFETCH(QString, causa);
        const QString otro = QDir::current().absoluteFilePath(QStringLiteral("78.MDB"));
        // Both cases use the same file name, so the one left by the case before is removed before
        // a new database is created.
        QFile::remove(otro);
        {
            db::BaseDatos bd = db::BaseDatos::Crear(otro);
            bd.Execute(tablas);
        }
        // Taken after init has added its client and before the window opens, so that the
        // comparison at the end covers everything the window does to the company's file.
        const QByteArray antes = pruebas::Huella(gRutaEmpresa);
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        w->comFichero->setCurrentText(QStringLiteral("Clientes"));
        w->bdCampo[0]->setFocus();
        w->bdCampo[0]->setText(otro);
        e->ui.Responder(Respuesta::Aceptar);  // the frame finds no [Datos Empresa] to show
        QTest::keyClick(w->bdCampo[0], Qt::Key_Return);
        Procesar();
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        // Counted after the error raised on leaving the box, so the two further messages are the
        // confirmation and the error of the run.
        const int previos = e->ui.Mensajes().size();
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), previos + 2);
        // The path is expected with the platform's separators. Both texts go into one arg call,
        // which fills the two places in a single pass, so a "%2" inside the path would not be
        // taken for a place to fill.
        QCOMPARE(e->ui.Mensajes().last().texto,
                 TextoError(db::error::FormatoNoReconocido,
                            QStringLiteral("El fichero %1 no es un fichero de empresa: %2. No se ha importado nada.")
                                .arg(QDir::toNativeSeparators(otro), causa)));
        QVERIFY(e->ui.Inesperados().isEmpty());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        QVERIFY(!w->pbTraspaso->isVisible());
        QCOMPARE(Nombre(1), QStringLiteral("Viejo 1"));
        QCOMPARE(pruebas::Huella(gRutaEmpresa), antes);
    }

    // With no source chosen the notice comes in place of the confirmation, so a single reply is
    // queued.
    void sinOrigen() {
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(Respuesta::Aceptar);
        QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
        Procesar();
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Debe elegir alguna empresa de origen para importar."));
        QCOMPARE(e->ui.Mensajes().last().icono, ui::Icono::Informacion);
    }

    // Ctrl+Shift+F10 opens the document import by its registered name; Ctrl+F10 does nothing.
    void importacionDocumentos() {
        int creadas = 0;
        // Registers a plain widget under the document import's name, so that the test needs only
        // the name and the count of windows made, not the real window.
        RegistrarVentana(QStringLiteral("frmImportacionDocumentos"), [&creadas](QWidget*) -> QWidget* {
            ++creadas;
            auto* v = new QWidget;
            v->setObjectName(QStringLiteral("frmImportacionDocumentos"));
            return v;
        });
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        // The keys are sent to a box inside the window, as in real use, so the window has to catch
        // them while one of its controls has the focus.
        w->comFichero->setFocus();
        // Without Shift first: the count must still be 0, which shows that the window made below
        // comes from the full combination.
        QTest::keyClick(w->comFichero, Qt::Key_F10, Qt::ControlModifier);
        Procesar();
        QCOMPARE(creadas, 0);
        QTest::keyClick(w->comFichero, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
        Procesar();
        QCOMPARE(creadas, 1);
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        QVERIFY(sub && sub->widget()->objectName() == QStringLiteral("frmImportacionDocumentos"));
    }

    // Closing lets the shared database go, unless a record set is still open
    // on it; by "&Salir" and by the close box alike.
    void cierre_data() {
        QTest::addColumn<bool>("salir");
        QTest::addColumn<bool>("conjuntoAbierto");
        QTest::newRow("salir") << true << false;
        QTest::newRow("salir, un conjunto abierto") << true << true;
        QTest::newRow("cierre") << false << false;
        QTest::newRow("cierre, un conjunto abierto") << false << true;
    }
    void cierre() {
        QFETCH(bool, salir);
        QFETCH(bool, conjuntoAbierto);
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        QVERIFY(BaseDatosCompartidaAbierta());
        // A record set that was never opened reports itself as closed, so the check of IsOpen
        // below holds for the cases without one too.
        db::Recordset rs;
        if (conjuntoAbierto) rs = BaseDatosCompartida().OpenTable(QStringLiteral("Clientes"));
        // Closing may hide the window or delete it. The guarded pointer turns null in the second
        // case, and the check below accepts either.
        QPointer<QMdiSubWindow> sub = principal->Area()->activeSubWindow();
        if (salir) QTest::mouseClick(w->btnCerrar, Qt::LeftButton);
        else sub->close();
        Procesar();
        QVERIFY(!sub || !sub->isVisible());
        // The shared database must stay open exactly when the record set is: dropping it would cut
        // off another user, keeping it without one would leave the file held.
        QCOMPARE(BaseDatosCompartidaAbierta(), conjuntoAbierto);
        QCOMPARE(rs.IsOpen(), conjuntoAbierto);
        // Being marked as open is not enough: the record set must still give its data, here the
        // code of the company's one client.
        if (conjuntoAbierto) QCOMPARE(rs.Field(QStringLiteral("Codigo")).Entero(), 1);
        // The next user opens it again.
        QCOMPARE(Nombre(1), QStringLiteral("Viejo 1"));
    }

    // A load that fails (the company file is gone) shows the error and the
    // window closes itself at once.
    void cargaFallida() {
        // The shared database has to be closed first, or the load would go on with the connection
        // already open and never try the missing file.
        CerrarBaseDatosCompartida();
        const QString empresa = gRutaEmpresa;
        gRutaEmpresa = QDir::current().absoluteFilePath(QStringLiteral("98.MDB"));
        e->ui.Responder(Respuesta::Aceptar);
        const int antes = e->ui.Mensajes().size();
        // Triggered directly and not through Abrir, since no import window is expected to be left
        // to return.
        principal->Item(QStringLiteral("mnuUtiImportacionDatos"))->trigger();
        Procesar();
        // Restored before the checks, because a failing check returns from the test at once and
        // would leave the wrong path behind.
        gRutaEmpresa = empresa;
        QCOMPARE(e->ui.Mensajes().size(), antes + 1);
        QVERIFY2(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Se ha producido el error nº ")),
                 qPrintable(e->ui.Mensajes().last().texto));
        // The closed window may still be in the area's list, so what counts is that no import
        // window there is visible.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            QVERIFY(!qobject_cast<frmImportacionDatos*>(sub->widget()) || !sub->isVisible());
        QVERIFY(!BaseDatosCompartidaAbierta());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // Enter moves the focus on, Esc back.
    void introEscape() {
        frmImportacionDatos* w = Abrir();
        QVERIFY(w);
        w->comFichero->setFocus();
        Procesar();
        // The key goes to the table box, and the focus must land on the rule box, the next in
        // order; Esc from there must come back to where it started.
        QTest::keyClick(w->comFichero, Qt::Key_Return);
        Procesar();
        QCOMPARE(QApplication::focusWidget(), w->comSobreescribir);
        QTest::keyClick(w->comSobreescribir, Qt::Key_Escape);
        Procesar();
        QCOMPARE(QApplication::focusWidget(), w->comFichero);
    }
};

// Adds the class to the tests to be run. The moc file included below is needed because a class
// with Q_OBJECT is declared here in a .cpp and not in a header.
REGISTRAR_PRUEBA(PruebaImportacionDatos)

}  // namespace PRUEBA_UNICA

#include "tst_frmImportacionDatos.moc"
