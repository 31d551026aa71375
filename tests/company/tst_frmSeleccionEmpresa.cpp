// The company chooser and deleter in the real window, offscreen, opened from
// the main window's menu.

#include "company/frmCopiaSeguridad.h"
#include "company/frmEmpresas.h"
#include "company/modCopiaSeguridad.h"
#include "company/frmSeleccionEmpresa.h"
#include "company/modEmpresas.h"
#include "core/Opciones.h"
#include "gui/RegistroVentanas.h"
#include "core/modVariablesPublicas.h"
#include "app/Composicion.h"
#include "shell/Comandos.h"
#include "shell/frmBrevantilo.h"
#include "support/ArjPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Marcas.h"
#include "support/ProgramaRetenido.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <type_traits>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcessEnvironment>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QTabWidget>
#include <QTreeWidget>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

// Runs f once the modal window is on screen and activated.
template <class Ventana = frmSeleccionEmpresa>
void CuandoSeMuestre(std::type_identity_t<std::function<void(Ventana*)>> f) {
    // The menu item's trigger() blocks while the modal window is open, so this must be called
    // before it: the timer then ticks inside the window's own event loop and f acts from there. If
    // no matching window ever appears, the timer keeps ticking.
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, [reloj, f] {
        // The window is found by type among the top-level widgets. Being visible is not enough:
        // Activada must be set too, so f does not run on a window that is still half way through
        // opening.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<Ventana*>(w); s && s->isVisible() && s->Activada) {
                // Stopped before f runs, because f may run an event loop of its own, as
                // restaurarEnCarpetaVacia does while it waits; another tick there would find the
                // same window and run f a second time. The deletion is deferred because this code
                // is running inside the timer's own signal.
                reloj->stop();
                reloj->deleteLater();
                f(s);
                // A failed QVERIFY or QCOMPARE returns from f alone, skipping the click that would
                // have closed the window. Rejecting it here ends the modal loop, so trigger()
                // returns and the failure gets reported.
                if (QTest::currentTestFailed() && s->isVisible()) s->reject();  // never leave the test waiting
                return;
            }
    });
    reloj->start();
}

// A window out of the registry while this lives, registered again as it was.
class SinRegistrar {
public:
    // QuitarVentana takes the entry out and hands back its factory, which is kept here for the
    // destructor. The result is empty when nothing was registered under that name.
    explicit SinRegistrar(const QString& nombre) : nombre_(nombre), fabrica_(QuitarVentana(nombre)) {}
    ~SinRegistrar() {
        // Nothing is put back if the name had no factory at the start. A test may register its own
        // factory under the same name in the meantime, as empresaDanada does; this call brings the
        // first one back.
        if (fabrica_) RegistrarVentana(nombre_, fabrica_);
    }
    // Not copyable: two copies would both register the factory again, the second one after the
    // test believed the registry settled.
    SinRegistrar(const SinRegistrar&) = delete;
    SinRegistrar& operator=(const SinRegistrar&) = delete;
    // Lets a test prove the name was really registered before it was taken out. Without that check
    // a misspelt name would also look like a missing window.
    bool Estaba() const { return static_cast<bool>(fabrica_); }

private:
    QString nombre_;
    FabricaVentana fabrica_;
};

// The model files the build writes, as the README's run command puts them
// in the working folder.
void CopiarFicherosModelo() {
    const QDir modelo(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BREVANTILO_MODELO")));
    // QFile::copy does not overwrite, so this fails if the working folder already holds either
    // file, as well as when the source is missing. The QVERIFY returns from this helper and not
    // from the calling test, which goes on with the failure already recorded.
    for (const char* f : {"MODELO.MDB", "AGENDA.MDB"})
        QVERIFY(QFile::copy(modelo.filePath(QString::fromLatin1(f)), QString::fromLatin1(f)));
}

// Gives null both when no child window is active and when the active one is not a frmEmpresas, so
// callers check the result before using it. They also run the pending events first, since the
// window may not be there yet when trigger() returns.
frmEmpresas* VentanaActiva(frmBrevantilo* principal) {
    QMdiSubWindow* sub = principal->Area()->activeSubWindow();
    return sub ? qobject_cast<frmEmpresas*>(sub->widget()) : nullptr;
}

// The cast is not checked at run time: the index has to be that of a text box, such as
// empresa::kCodigo or empresa::kNombre. Combo boxes are reached through their own members instead.
QLineEdit* Caja(frmEmpresas* w, int indice) { return static_cast<QLineEdit*>(w->bdCampo.at(indice)); }

// Sorted by name so the result can be compared with a fixed list. Folders are left out, which is
// why the "copias" folder of restaurarEnCarpetaVacia does not appear in its expected lists.
QStringList Ficheros() { return QDir::current().entryList(QDir::Files, QDir::Name); }

// Reads one column from top to bottom. Column 0 has the company code, or the file name in brackets
// when no company data could be read; column 1 has the name, and column 3 the file name as it is
// on disk.
QStringList Filas(frmSeleccionEmpresa* s, int columna) {
    QStringList r;
    for (int i = 0; i < s->lvEmpresas->topLevelItemCount(); ++i) r << s->lvEmpresas->topLevelItem(i)->text(columna);
    return r;
}

}  // namespace

// Drives the chooser and the deleter through the main window's menu. A test prepares company
// files, queues the answers to the messages it expects, leaves a callback with CuandoSeMuestre and
// then triggers the menu item. The callback works the window while trigger() is blocked, and the
// messages, globals and files are checked once it returns.
class PruebaSeleccionEmpresa : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    // Declared after entorno so that, if the fixture is destroyed without cleanup, the window
    // still goes before the environment it was created in.
    std::unique_ptr<frmBrevantilo> principal;
    QString carpeta;

private slots:
    // Runs once for the class, while init runs before every test, so a change made to the registry
    // by one test is still there for the next unless that test undoes it.
    void initTestCase() { RegistrarVentanas(); }

    void init() {
        pruebas::ReiniciarVariables();
        // The folder is named after the test and its data row, so files from one row cannot turn
        // up in another's listing. For example, the row "no" of empresaSinDatos works in
        // "empresaSinDatos_no", and cancelar, which has no rows and so a null tag, in "cancelar_".
        carpeta = QDir(pruebas::CarpetaTrabajo())
                      .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                                QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : ""));
        QDir().mkpath(carpeta);
        // The tests name company files by relative path, such as 01.MDB, and the chooser is
        // expected to list this folder, so it becomes the working folder before the main window is
        // made.
        QDir::setCurrent(carpeta);
        entorno = std::make_unique<Entorno>();
        principal = std::make_unique<frmBrevantilo>();
        // Replaced with an empty function so that the main window's end-of-program step cannot
        // affect the test run.
        principal->Terminar = [] {};
        principal->show();
    }
    void cleanup() {
        // Must come before the resets, because it reads the environment's record of messages and
        // answers.
        COMPROBAR_MENSAJES(*entorno);
        // Taken down in the reverse order of init: the window first, while the environment is
        // still alive.
        principal.reset();
        entorno.reset();
        // Steps out of the test's folder, so the next init starts from the common working folder.
        QDir::setCurrent(pruebas::CarpetaTrabajo());
    }

    void abreLaEmpresaElegida_data() {
        QTest::addColumn<int>("forma");  // 0 the button, 1 a double click, 2 Enter on the list
        QTest::newRow("botón") << 0;
        QTest::newRow("doble clic") << 1;
        QTest::newRow("Intro") << 2;
        // The chooser is kept for the run: a showing left by keyboard through
        // «Cancelar» leaves Enter on the list choosing on the next one.
        QTest::newRow("Intro tras cancelar con el teclado") << 3;
    }
    void abreLaEmpresaElegida() {
        QFETCH(int, forma);
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        pruebas::CrearEmpresa(2, QStringLiteral("ALMACÉN"));
        // One file gets a lower-case extension: the listing must find it all the same and show its
        // name as written on disk, which the check of column 3 below confirms.
        QFile::rename(QStringLiteral("02.MDB"), QStringLiteral("02.mdb"));
        if (forma == 3) {
            // First showing, for row 3 alone. Two tabs from the list reach «Cancelar», and Space
            // presses it, so the window is closed with the keyboard focus on that button.
            CuandoSeMuestre([](frmSeleccionEmpresa* s) {
                s->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(s));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), s->btnCancelar);
                QTest::keyClick(s->btnCancelar, Qt::Key_Space);
            });
            principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
            // trigger() has returned, so the first showing is over; cancelling it must not have
            // chosen a company.
            QVERIFY(gRutaEmpresa.isEmpty());
        }
        // A new callback is needed for this showing, since the one above stopped its timer as soon
        // as it ran.
        CuandoSeMuestre([&](frmSeleccionEmpresa* s) {
            QCOMPARE(s->windowTitle(), QStringLiteral("Selección de Empresa"));
            QCOMPARE(Filas(s, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
            QCOMPARE(Filas(s, 1), (QStringList{QStringLiteral("TALLER"), QStringLiteral("ALMACÉN")}));
            QCOMPARE(Filas(s, 3), (QStringList{QStringLiteral("01.MDB"), QStringLiteral("02.mdb")}));
            QCOMPARE(s->lvEmpresas->currentItem(), s->lvEmpresas->topLevelItem(1));  // the last row
            // Filling the list reads the company files, and that must not leave one of them open
            // as the shared database before the user has chosen.
            QVERIFY(!BaseDatosCompartidaAbierta());
            // Moves off the highlighted last row, so that the result 01.MDB proves the current row
            // was used and not the one highlighted on opening.
            s->lvEmpresas->setCurrentItem(s->lvEmpresas->topLevelItem(0));
            // The signal is emitted directly, so this tests what the window does on a double click
            // without depending on mouse positions.
            if (forma == 1) emit s->lvEmpresas->itemDoubleClicked(s->lvEmpresas->topLevelItem(0), 0);
            else if (forma >= 2) {
                s->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(s));
                // Enter has to reach the list. After a showing closed from «Cancelar» the kept
                // window could still have its focus there, and Enter would then cancel; the fourth
                // row checks that the focus is back on the list.
                QCOMPARE(QApplication::focusWidget(), s->lvEmpresas);
                QTest::keyClick(s->lvEmpresas, Qt::Key_Return);
                // Checked at once rather than at the end: if Enter did nothing the window would
                // stay open, and the message says so plainly.
                QVERIFY2(!s->isVisible(), "Intro no abrió la empresa resaltada");
            } else s->btnAceptar->click();
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo. Empresa: 1 - TALLER"));
        QVERIFY(!gPedirEmpresa);
        // Called directly so that the tool bar is checked after the activation step has run,
        // without depending on the offscreen platform to activate the window.
        principal->MDIForm_Activate();
        QVERIFY(!principal->toolDulmarok()->isHidden());
        QCOMPARE(entorno->ui.PunteroActual(), ui::Puntero::Normal);
    }

    void cancelar() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        CuandoSeMuestre([](frmSeleccionEmpresa* s) { s->btnCancelar->click(); });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        // ReiniciarVariables runs before the test, so an empty path here means that cancelling set
        // nothing. The title likewise has no company added to it.
        QVERIFY(gRutaEmpresa.isEmpty());
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo"));
    }

    void sinEmpresas() {
        // Answers are queued before the window opens, because the message is asked from inside the
        // click on the accept button, where the test has no chance to step in.
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        CuandoSeMuestre([](frmSeleccionEmpresa* s) {
            // With no row to choose the click produces the message and leaves the window open, so
            // the second click is what ends the modal loop.
            s->btnAceptar->click();
            s->btnCancelar->click();
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        QCOMPARE(entorno->Textos(), QStringList{QStringLiteral("Debe seleccionar alguna empresa.")});
        QCOMPARE(entorno->ui.Mensajes().front().icono, ui::Icono::Critico);
        QCOMPARE(entorno->ui.Mensajes().front().titulo, QStringLiteral("Selección de Empresa"));
    }

    // Accented capitals and descenders drawn whole in a row: the name's ink
    // keeps off the row's first and last lines of pixels.
    void filasConTildes_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("mayúsculas con tilde") << QStringLiteral("CARPINTERÍA NUÑEZ");
        QTest::newRow("trazos bajo la línea") << QStringLiteral("Ébano, Jiménez y Gálvez");
    }
    void filasConTildes() {
        QFETCH(QString, nombre);
        pruebas::CrearEmpresa(1, nombre);
        pruebas::CrearEmpresa(2, QStringLiteral("OTRA"));  // the highlighted row
        CuandoSeMuestre([&](frmSeleccionEmpresa* s) {
            QTreeWidgetItem* fila = s->lvEmpresas->topLevelItem(0);
            QCOMPARE(fila->text(1), nombre);
            const QRect r = s->lvEmpresas->visualItemRect(fila);
            // The two extra pixels are one free line above the ink and one below. A name whose ink
            // is 14 pixels tall therefore needs a row of at least 16.
            QVERIFY(r.height() >= QFontMetrics(s->lvEmpresas->font()).tightBoundingRect(nombre).height() + 2);
            // The column's left edge in viewport coordinates, the same ones visualItemRect uses,
            // so the two can be joined into the rectangle of the name's cell.
            const int x0 = s->lvEmpresas->header()->sectionViewportPosition(1);
            const auto [primera, ultima] = pruebas::LineasConTinta(
                s->lvEmpresas->viewport(), QRect(x0, r.top(), s->lvEmpresas->columnWidth(1), r.height()));
            QVERIFY2(primera > r.top() && ultima < r.bottom() && primera >= 0,
                     qPrintable(QStringLiteral("tinta %1-%2 en la fila %3-%4").arg(primera).arg(ultima).arg(r.top()).arg(r.bottom())));
            s->btnCancelar->click();
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
    }

    // A file that holds no company leaves nothing open; another can be chosen.
    void empresaIlegible() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        // A valid database with no tables in it, closed at once so that the chooser meets it as an
        // ordinary file. It is numbered 05 so that it sorts after 01.MDB and is the row
        // highlighted on opening.
        db::BaseDatos::Crear(QStringLiteral("05.MDB")).Close();
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        CuandoSeMuestre([](frmSeleccionEmpresa* s) {
            // With no code to read, the row shows the file name in brackets; the file is still
            // listed, so the user can see that it is there.
            QCOMPARE(Filas(s, 0), (QStringList{QStringLiteral("1"), QStringLiteral("(05.MDB)")}));
            s->btnAceptar->click();  // the last row: 05.MDB
            QVERIFY(s->isVisible());
            QVERIFY(gRutaEmpresa.isEmpty());
            // The refusal must leave the chooser usable: the same showing goes on to open another
            // company.
            s->lvEmpresas->setCurrentItem(s->lvEmpresas->topLevelItem(0));
            s->btnAceptar->click();
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        // One message in total: the refusal of 05.MDB. Opening 01.MDB afterwards adds none.
        QCOMPARE(entorno->ui.Mensajes().size(), 1);
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
    }

    // A damaged company is listed, refused with the offer of the rescue and
    // of a backup, and nothing is written into it: Yes rescues what reads
    // into a new file and counts what was lost; No opens the backup window
    // on it, at its restore page; the company stays closed.
    void empresaDanada_data() {
        // The answers travel as int and are cast back below, so the enum needs no registration as
        // a Qt metatype.
        QTest::addColumn<int>("respuesta");
        QTest::newRow("reparar") << int(ui::Respuesta::Si);
        QTest::newRow("restaurar una copia") << int(ui::Respuesta::No);
        QTest::newRow("cancelar") << int(ui::Respuesta::Cancelar);
    }
    void empresaDanada() {
        QFETCH(int, respuesta);
        pruebas::CrearEmpresaDanada(QStringLiteral("azar"));
        // The bytes of the damaged file before the chooser touches it. They are compared with the
        // file after the window closes, which would show any write, even one that left the data
        // looking the same.
        const QByteArray antes = [] {
            QFile f(QStringLiteral("01.MDB"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Starts with a text that is no path, so that "the backup window was never opened" and "it
        // was opened with no company path" give different results.
        QString rutaEnCopias = QStringLiteral("(no se abrió)");
        bool paraRestaurar = false;
        // Declared after the two variables above, so it is destroyed first: the real factory is
        // back in the registry before the variables that the test's factory refers to are gone.
        const SinRegistrar copias(QStringLiteral("frmCopiaSeguridad"));
        RegistrarVentana(QStringLiteral("frmCopiaSeguridad"), [&](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            // Noted while the factory runs, since the path is set just for the time the backup
            // window is open: once the chooser closes, gRutaEmpresa is checked to be empty again.
            rutaEnCopias = gRutaEmpresa;
            // Asked to open at its restore page once shown.
            QTimer::singleShot(0, d, [&paraRestaurar, d] {
                // Read on the first turn of the event loop and not in the factory, because the
                // caller can set the property only after the factory has returned the dialog.
                // Rejecting it then lets the chooser continue.
                paraRestaurar = d->property("Restaurar").toBool();
                d->reject();
            });
            return d;
        });
        entorno->ui.Responder(static_cast<ui::Respuesta>(respuesta));
        // Choosing the rescue leads to a second message, the report of what was saved and lost,
        // which needs its own answer. The other two answers end with the first message.
        if (respuesta == int(ui::Respuesta::Si)) entorno->ui.Responder(ui::Respuesta::Aceptar);
        CuandoSeMuestre([](frmSeleccionEmpresa* s) {
            QCOMPARE(Filas(s, 1), QStringList{QStringLiteral("TALLER")});
            s->btnAceptar->click();
            // Whatever the answer, the chooser stays open with no company chosen, so it has to be
            // cancelled to end the test.
            QVERIFY(s->isVisible());
            s->btnCancelar->click();
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        QVERIFY(gRutaEmpresa.isEmpty());
        QFile f(QStringLiteral("01.MDB"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == antes);
        const QStringList textos = entorno->Textos();
        QCOMPARE(textos.size(), respuesta == int(ui::Respuesta::Si) ? 2 : 1);
        QCOMPARE(textos[0], QStringLiteral("El fichero 01.MDB de la empresa está dañado: una parte de sus datos no se puede leer. "
                                           "No se ha abierto, para no escribir nada en él.\nPuede repararlo guardando en un fichero "
                                           "nuevo los datos que se pueden leer (el fichero 01.MDB no se modifica), o restaurar una "
                                           "copia de seguridad.\n¿Desea repararlo ahora? Pulse No para restaurar una copia de seguridad."));
        QCOMPARE(entorno->ui.Mensajes().front().botones, ui::Botones::SiNoCancelar);
        // The backup window is reached through No alone, and it must be told which company it was
        // opened for.
        QCOMPARE(rutaEnCopias, respuesta == int(ui::Respuesta::No) ? QStringLiteral("01.MDB") : QStringLiteral("(no se abrió)"));
        QCOMPARE(paraRestaurar, respuesta == int(ui::Respuesta::No));
        QCOMPARE(QFileInfo::exists(QStringLiteral("RESCATE01.MDB")), respuesta == int(ui::Respuesta::Si));
        // The checks from here on concern the rescued file, which exists in the Yes case alone.
        if (respuesta != int(ui::Respuesta::Si)) return;
        QVERIFY2(textos[1].startsWith(QStringLiteral("Se han guardado en el fichero nuevo RESCATE01.MDB las filas que se pueden leer de las ")),
                 qPrintable(textos[1]));
        QVERIFY2(textos[1].contains(QStringLiteral("\nSe han perdido las filas que no se pueden leer: Clientes (3 filas).\n")), qPrintable(textos[1]));
        db::BaseDatos rescate = db::BaseDatos::Abrir(QStringLiteral("RESCATE01.MDB"));
        // The rescue keeps what it can read in other tables: the three lost rows are from
        // Clientes, while both rows of Articulos come through.
        QCOMPARE(rescate.Scalar("SELECT count(*) FROM Articulos").Entero(), 2);
    }

    // Another company's journal copied beside a company file: set aside at
    // the listing and told; the company opens as it was.
    void diarioAjeno() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        pruebas::CrearEmpresa(2, QStringLiteral("ALMACÉN"));
        {
            // The inner block closes this connection before the fork below: an SQLite connection
            // must not be carried into a child process.
            db::BaseDatos otra = db::BaseDatos::Abrir(QStringLiteral("02.MDB"));
            // 200 rows of 300 characters make about 60,000 characters, far more than the two
            // cached pages allowed below can hold. The update then has to write pages to the file
            // before it commits, which is what leaves a journal worth rolling back.
            for (int i = 1; i <= 200; ++i)
                pruebas::Fila(otra, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), i).Con(QStringLiteral("Observaciones"), QString(300, QLatin1Char('x'))).Guardar();
        }
        const QByteArray ruta = QFile::encodeName(QStringLiteral("02.MDB"));
        // A separate process is used so that it can end in the middle of a transaction. It leaves
        // through _exit, which closes no SQLite connection and runs no exit handlers, so nothing
        // rolls the update back or deletes the journal.
        if (const pid_t hijo = ::fork(); hijo == 0) {
            sqlite3* h = nullptr;
            sqlite3_open_v2(ruta.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            // Codes 1 to 200 would become 1001 to 1200. The transaction is begun and never
            // committed, so a highest code of 200 at the end of the test shows that the old pages
            // were put back.
            sqlite3_exec(h, "PRAGMA cache_size = 2; BEGIN; UPDATE Clientes SET Codigo = Codigo + 1000", nullptr, nullptr, nullptr);
            ::_exit(0);  // a save cut short
        } else {
            ::waitpid(hijo, nullptr, 0);
        }
        // Also proves that the child left a journal behind: without one the copy would fail here,
        // and not later with a less clear result.
        QVERIFY(QFile::copy(QStringLiteral("02.MDB-journal"), QStringLiteral("01.MDB-journal")));
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        CuandoSeMuestre([](frmSeleccionEmpresa* s) {
            s->lvEmpresas->setCurrentItem(s->lvEmpresas->topLevelItem(0));
            s->btnAceptar->click();
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        // The message is the only one expected, so 02.MDB's own journal, which does belong to its
        // file, must not cause a warning.
        QCOMPARE(entorno->Textos(),
                 QStringList{QStringLiteral("Junto al fichero 01.MDB había un diario de un guardado interrumpido, 01.MDB-journal, que no "
                                            "es suyo: guarda otro tamaño del fichero (de otra empresa, o de antes de poner en su lugar "
                                            "otra copia). No se ha aplicado, para no estropear el fichero 01.MDB; se ha apartado con el "
                                            "nombre 01.MDB-journal.apartado-1.")});
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
        QVERIFY(QFileInfo::exists(QStringLiteral("01.MDB-journal.apartado-1")));
        // Pages of the other company written into this file would damage it or bring in its
        // customers. The integrity check covers the first case, and the count of 0, since TALLER
        // was created without customers, the second.
        QCOMPARE(BaseDatosCompartida().Scalar("PRAGMA integrity_check").Texto(), QStringLiteral("ok"));
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT count(*) FROM Clientes").Entero(), 0);
        // 02.MDB's own journal was rolled back into it as always.
        db::BaseDatos otra = db::BaseDatos::Abrir(QStringLiteral("02.MDB"));
        QCOMPARE(otra.Scalar("SELECT max(Codigo) FROM Clientes").Entero(), 200);
    }

    // A company another program holds locked is listed and refused at once,
    // and left as it was; the other companies open as usual.
    void empresaRetenida() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        const QString retenida = pruebas::CrearEmpresa(5, QStringLiteral("ALMACÉN"));
        QFile f(retenida);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        // Closed before the lock is taken. On POSIX systems, closing any descriptor of a file
        // drops the locks the process holds on it, so closing it later would silently release the
        // one taken below.
        f.close();
        sqlite3* otro = nullptr;
        sqlite3_open_v2(QFile::encodeName(retenida).constData(), &otro, SQLITE_OPEN_READWRITE, nullptr);
        // An exclusive transaction keeps out readers as well as writers, so neither the listing
        // nor the opening can read the company. The result is checked, because without the lock
        // the test would prove nothing.
        QCOMPARE(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QElapsedTimer reloj;
        CuandoSeMuestre([&](frmSeleccionEmpresa* s) {
            // Measures from the start of trigger() to the first callback, which includes the
            // listing. The limit would catch a long wait for the lock; the opening is timed
            // separately after the restart below.
            QVERIFY2(reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
            QCOMPARE(Filas(s, 0), (QStringList{QStringLiteral("1"), QStringLiteral("(05.MDB)")}));
            reloj.restart();
            s->btnAceptar->click();  // the last row: 05.MDB
            QVERIFY2(reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
            QVERIFY(s->isVisible());
            QVERIFY(gRutaEmpresa.isEmpty());
            s->lvEmpresas->setCurrentItem(s->lvEmpresas->topLevelItem(0));
            s->btnAceptar->click();
        });
        reloj.start();
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        // Nothing was written in the transaction, so ending it leaves the file alone. The lock and
        // the handle are released before the bytes are read again for the comparison.
        sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(otro);
        QCOMPARE(entorno->Textos(),
                 QStringList{QStringLiteral("Se ha producido el error nº 3045.\nEl fichero '05.MDB' está siendo utilizado por otro programa.")});
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == antes);
    }

    // The working folder as the README's run command leaves it: the model
    // files only. The chooser says there is no company and offers the first;
    // Esc still closes it.
    void carpetaSinEmpresas() {
        CopiarFicherosModelo();
        CuandoSeMuestre([](frmSeleccionEmpresa* s) {
            // MODELO.MDB and AGENDA.MDB have the same extension as a company file and must still
            // not be listed as companies.
            QVERIFY(s->lvEmpresas->topLevelItemCount() == 0);
            QVERIFY(s->etiSinEmpresas->isVisible());
            QCOMPARE(s->etiSinEmpresas->text(),
                     QStringLiteral("No hay ninguna empresa en esta carpeta. Pulse «Crear Nueva Empresa» para crear la primera."));
            QVERIFY(s->btnCrear->isVisible());
            QCOMPARE(s->btnCrear->text(), QStringLiteral("Crear &Nueva Empresa"));
            QTest::keyClick(s, Qt::Key_Escape);
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        // Runs what the chooser may have left pending. If Esc had set off the creation of a
        // company, its window would appear now and the next checks would see it.
        QApplication::processEvents();
        QVERIFY(gRutaEmpresa.isEmpty());
        QVERIFY(!principal->Area()->activeSubWindow());
        QCOMPARE(Ficheros(), (QStringList{QStringLiteral("AGENDA.MDB"), QStringLiteral("MODELO.MDB")}));
    }

    // A new machine: the folder holds only a backup of company 01. The empty
    // chooser offers the restore; the backup window opens on its restore page
    // and takes the code from the archive. Restored, the company is listed
    // and highlighted; closed unrestored (Ctrl+S), the folder stays empty.
    void restaurarEnCarpetaVacia_data() {
        QTest::addColumn<bool>("restaurar");
        QTest::newRow("restaurada") << true;
        QTest::newRow("cerrada sin restaurar") << false;
    }
    void restaurarEnCarpetaVacia() {
        QFETCH(bool, restaurar);
        CopiarFicherosModelo();
        pruebas::FingirArj(entorno->sistema);
        QDir().mkpath(QStringLiteral("copias"));
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), QStringLiteral("01.MDB"), QString()).correcto);
        // The copy has been made from a real company file, which is then removed, so that the
        // archive is the one place the company can come back from.
        QVERIFY(QFile::remove(QStringLiteral("01.MDB")));
        // Forgets the programs recorded while the copy was being made. The output set next is what
        // the archiver's listing will show: the entry 01.MDB, from which the code 1 is taken.
        entorno->sistema.programas.clear();
        entorno->sistema.salida = "001) 01.MDB\n";
        // No backup folder is remembered, so the one used is the one typed in the window below.
        GuardarOpcion(QStringLiteral("CarpetaSeguridad"), QString(), QStringLiteral("Gestion"));
        bool abierta = false;
        CuandoSeMuestre([&](frmSeleccionEmpresa* s) {
            auto* boton = s->findChild<QPushButton*>(QStringLiteral("btnRestaurar"));
            QVERIFY(boton);
            QVERIFY(boton->isVisible());
            QCOMPARE(boton->text(), QStringLiteral("&Restaurar Copia de Seguridad"));
            QVERIFY(s->btnCrear->isDefault());
            // Lives in the chooser's callback and is set from the backup window's, which is why
            // that callback must have finished before this one returns. The wait below sees to it.
            bool cerrada = false;
            // Prepared before the key press that opens the backup window, for the same reason as
            // the outer callback: the window may run its own event loop before the key press
            // returns.
            CuandoSeMuestre<frmCopiaSeguridad>([&](frmCopiaSeguridad* d) {
                abierta = true;
                QObject::connect(d, &QDialog::finished, [&] { cerrada = true; });
                QCOMPARE(d->tabFichero->currentIndex(), 1);
                // Making a copy is out of reach here, since there is no company in the folder to
                // copy.
                QVERIFY(!d->tabFichero->isTabEnabled(0));
                // Offscreen no window manager activates the new dialog: its
                // own focus is the folder box.
                QCOMPARE(d->focusWidget(), d->bdCampo_1);
                d->bdCampo_1->clear();
                QTest::keyClicks(d->bdCampo_1, QStringLiteral("copias"));
                if (!restaurar) {
                    QTest::keyClick(d->bdCampo_1, Qt::Key_S, Qt::ControlModifier);
                    return;
                }
                // Queued in the order they are asked: first the question whether to start, then
                // the notice that the restore went well.
                entorno->ui.Responder(ui::Respuesta::Si);
                entorno->ui.Responder(ui::Respuesta::Aceptar);
                d->btnComando_1->setFocus();
                QTest::keyClick(d->btnComando_1, Qt::Key_Space);
                // Restored, the window has done its work here.
                QVERIFY(!d->isVisible());
            });
            QTest::keyClick(pruebas::Foco(), Qt::Key_R, Qt::AltModifier);
            // Covers both cases, the key press returning before the backup window closes or after
            // it, with a limit of 5 seconds so that a window that never closes fails the test.
            QVERIFY(QTest::qWaitFor([&] { return cerrada; }, 5000));
            QVERIFY(abierta);
            QVERIFY(s->isVisible());
            // The list must have been read again when the backup window closed, since the chooser
            // itself was never closed in between.
            QCOMPARE(Filas(s, 1), restaurar ? QStringList{QStringLiteral("TALLER")} : QStringList{});
            QCOMPARE(boton->isVisible(), !restaurar);
            QCOMPARE(s->etiSinEmpresas->isVisible(), !restaurar);
            // With a company listed, the offers for an empty folder go away and Enter must act on
            // the list: it has the focus, and the accept button takes over as default from the
            // create button.
            if (restaurar) {
                QCOMPARE(s->lvEmpresas->currentItem(), s->lvEmpresas->topLevelItem(0));
                QCOMPARE(pruebas::Foco(), s->lvEmpresas);
                QVERIFY(s->btnAceptar->isDefault());
            }
            QTest::keyClick(s, Qt::Key_Escape);
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        QApplication::processEvents();
        QVERIFY(abierta);
        // Restoring a company does not open it: Esc leaves the chooser with nothing chosen.
        QVERIFY(gRutaEmpresa.isEmpty());
        if (restaurar) {
            QCOMPARE(entorno->Textos(),
                     (QStringList{QStringLiteral("Se restaurará la empresa de la copia copias/01.arj en el fichero nuevo 01.MDB.\n"
                                                 "¿Desea iniciar la restauración?"),
                                  QStringLiteral("Restauración realizada correctamente.")}));
            QCOMPARE(entorno->ui.Mensajes().front().botones, ui::Botones::SiNo);
        } else {
            QVERIFY(entorno->Textos().isEmpty());
        }
        QCOMPARE(Ficheros(), restaurar ? (QStringList{QStringLiteral("01.MDB"), QStringLiteral("AGENDA.MDB"), QStringLiteral("MODELO.MDB")})
                                       : (QStringList{QStringLiteral("AGENDA.MDB"), QStringLiteral("MODELO.MDB")}));
        if (restaurar) {
            db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("01.MDB"), true);
            QCOMPARE(bd.Scalar("SELECT Nombre FROM \"Datos Empresa\"").Texto(), QStringLiteral("TALLER"));
        }
    }

    // The first company from that folder, by keyboard: Enter on the offer,
    // the name typed, Ctrl+G. It is made from the model alone, with the
    // model's formats, tax types, payment method and cash box, and opened.
    void primeraEmpresa() {
        CopiarFicherosModelo();
        CuandoSeMuestre([](frmSeleccionEmpresa* s) {
            QVERIFY(s->btnCrear->isDefault());
            // The key goes to the empty list and not to the button, so it tests that Enter reaches
            // the default button from where the focus would be.
            QTest::keyClick(s->lvEmpresas, Qt::Key_Return);
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        // The company window is looked for after trigger() has returned and the pending events
        // have run, because it opens once the chooser has closed.
        QApplication::processEvents();
        QApplication::processEvents();
        frmEmpresas* w = VentanaActiva(principal.get());
        QVERIFY(w);
        QLineEdit* codigo = Caja(w, empresa::kCodigo);
        QLineEdit* nombre = Caja(w, empresa::kNombre);
        QCOMPARE(codigo->text(), QStringLiteral("1"));
        QVERIFY(codigo->isEnabled() && nombre->isEnabled());
        QCOMPARE(Caja(w, empresa::kDecimalesEuros)->text(), QStringLiteral("2"));
        // The index in the list is one less than the stored value: index 1 here is the
        // gMonedaPrincipal of 2 checked after the company is created.
        QCOMPARE(w->comMonedaPrincipal->currentIndex(), 1);
        // Its receipts and payments wait for the bank.
        QCOMPARE(w->comEstado->currentText(), QStringLiteral("Pendiente"));
        QTest::keyClicks(nombre, QStringLiteral("CARPINTERÍA LÓPEZ"));
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        QTest::keyClick(nombre, Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(entorno->Textos(), QStringList{QStringLiteral("Nueva Empresa 1 - CARPINTERÍA LÓPEZ creada correctamente.")});
        // Open, it has its lock file beside it.
        QCOMPARE(Ficheros(), (QStringList{QStringLiteral("01.LDB"), QStringLiteral("01.MDB"), QStringLiteral("AGENDA.MDB"),
                                          QStringLiteral("MODELO.MDB")}));
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo. Empresa: 1 - CARPINTERÍA LÓPEZ"));
        QVERIFY(!principal->toolDulmarok()->isHidden());
        QCOMPARE(int(gDecimalesEuros), 2);
        QCOMPARE(int(gMonedaPrincipal), 2);
        QCOMPARE(gEstadoRecibos, QStringLiteral("Pendiente"));
        // A second connection, beside the shared one the program has open. It sees what was
        // committed, so these checks fail if the new company was left in an unfinished
        // transaction.
        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("01.MDB"));
        db::Recordset fila = bd.OpenSnapshot("SELECT Codigo, Nombre, \"Caja Recibos\", Estado FROM \"Datos Empresa\"");
        QCOMPARE(fila.Field(0).Entero(), 1);
        QCOMPARE(fila.Field(1).Texto(), QStringLiteral("CARPINTERÍA LÓPEZ"));
        QCOMPARE(fila.Field(2).Entero(), 1);
        QCOMPARE(fila.Field(3).Texto(), QStringLiteral("Pendiente"));
        // The model has no company row, so the count also shows that saving added one row and not
        // two.
        QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM \"Datos Empresa\"").Entero(), 1);
        QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM \"Tipos de Impuestos\"").Entero(), 4);
        QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM \"Formas de Pago\" WHERE Nombre = 'CONTADO'").Entero(), 1);
        QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM Cajas WHERE Codigo = 1").Entero(), 1);
        // A ready format for every document kind's table.
        QVERIFY(bd.Scalar("SELECT COUNT(DISTINCT Fichero) FROM \"Formatos Impresion Documentos\"").Entero() >= 13);
        QVERIFY(bd.Scalar("SELECT COUNT(*) FROM \"Campos Impresion Documentos\"").Entero() > 0);
    }

    // A copy of the model named as a company has no company row: it is listed
    // by its file name, opens, and its data window is offered. Yes lets the
    // row be entered there; No leaves the company open as it is.
    void empresaSinDatos_data() {
        QTest::addColumn<bool>("introducir");
        QTest::newRow("sí") << true;
        QTest::newRow("no") << false;
    }
    void empresaSinDatos() {
        QFETCH(bool, introducir);
        CopiarFicherosModelo();
        // The file has the tables and fixed data of a company but no row in "Datos Empresa", which
        // is the case under test.
        QVERIFY(QFile::copy(QStringLiteral("MODELO.MDB"), QStringLiteral("01.MDB")));
        CuandoSeMuestre([](frmSeleccionEmpresa* s) {
            QCOMPARE(Filas(s, 0), QStringList{QStringLiteral("(01.MDB)")});
            QVERIFY(!s->etiSinEmpresas->isVisible());
            // The offer to create a company depends on the list being empty, and this file counts
            // as an entry even without its data.
            QVERIFY(!s->btnCrear->isVisible());
            s->btnAceptar->click();
        });
        entorno->ui.Responder(introducir ? ui::Respuesta::Si : ui::Respuesta::No);
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(entorno->Textos(), QStringList{QStringLiteral("El fichero 01.MDB no tiene todavía los datos de la empresa.\n"
                                                               "¿Desea introducirlos ahora?")});
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
        // With neither code nor name to show, the bracketed file name stands in both places of the
        // title.
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo. Empresa: (01.MDB) - (01.MDB)"));
        frmEmpresas* w = VentanaActiva(principal.get());
        // The answer No must open no child window, and the company stays open, as the checks above
        // have already shown.
        if (!introducir) {
            QVERIFY(!principal->Area()->activeSubWindow());
            return;
        }
        QVERIFY(w);
        QLineEdit* codigo = Caja(w, empresa::kCodigo);
        QLineEdit* nombre = Caja(w, empresa::kNombre);
        QCOMPARE(codigo->text(), QStringLiteral("1"));
        // The code comes from the file name, 01.MDB giving 1, and cannot be edited, so the row
        // entered here always agrees with the file that holds it.
        QVERIFY(!codigo->isEnabled());
        QVERIFY(nombre->isEnabled());
        QTest::keyClicks(nombre, QStringLiteral("TALLER"));
        QTest::keyClick(nombre, Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        // The save has gone through if nothing is pending. The title is then checked too: it must
        // change from the bracketed file name to the code and name just entered.
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo. Empresa: 1 - TALLER"));
        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("01.MDB"));
        db::Recordset fila = bd.OpenSnapshot("SELECT Codigo, Nombre, \"Decimales Euros\" FROM \"Datos Empresa\"");
        QCOMPARE(fila.Field(0).Entero(), 1);
        QCOMPARE(fila.Field(1).Texto(), QStringLiteral("TALLER"));
        QCOMPARE(fila.Field(2).Entero(), 2);
        fila.Close();
        QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM \"Datos Empresa\"").Entero(), 1);
        // Closed here, after the save, so that cleanup does not find a child window still open
        // when it takes down the main one.
        principal->Area()->activeSubWindow()->close();
        QApplication::processEvents();
    }

    void eliminar() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        pruebas::CrearEmpresa(2, QStringLiteral("ALMACÉN"));
        pruebas::CrearEmpresa(3, QStringLiteral("OBRAS"));
        // Marks 01.MDB as the open company by its path alone; the deleter's refusal is expected
        // from that, without opening the database.
        gRutaEmpresa = QStringLiteral("01.MDB");
        entorno->ui.Responder(ui::Respuesta::Aceptar);  // refusal of the open company
        entorno->ui.Responder(ui::Respuesta::No);       // the question for 02: no
        entorno->ui.Responder(ui::Respuesta::Si);       // asked again: yes
        entorno->ui.Responder(ui::Respuesta::Aceptar);  // the confirmation
        CuandoSeMuestre([](frmSeleccionEmpresa* s) {
            QCOMPARE(s->windowTitle(), QStringLiteral("Eliminar Empresa"));
            QCOMPARE(s->btnAceptar->text(), QStringLiteral("&Eliminar"));
            QCOMPARE(s->btnCancelar->text(), QStringLiteral("&Salir"));
            // Here the highlighted row on opening is the first, the open company, whereas the
            // chooser in abreLaEmpresaElegida starts on the last. The first click therefore tries
            // to delete the company in use.
            QCOMPARE(s->lvEmpresas->currentItem(), s->lvEmpresas->topLevelItem(0));
            s->btnAceptar->click();
            s->lvEmpresas->setCurrentItem(s->lvEmpresas->topLevelItem(1));
            s->btnAceptar->click();
            QVERIFY(QFile::exists(QStringLiteral("02.MDB")));
            // Row 02 is still the current one after the answer No, so the same button asks the
            // same question again and this time takes the queued Yes.
            s->btnAceptar->click();
            QVERIFY(!QFile::exists(QStringLiteral("02.MDB")));
            // Read from the list while the window is open: the deleted row must go at once,
            // without reopening the window.
            QCOMPARE(Filas(s, 3), (QStringList{QStringLiteral("01.MDB"), QStringLiteral("03.MDB")}));
            QVERIFY(s->isVisible());
            s->btnCancelar->click();
        });
        principal->Item(QStringLiteral("mnuEmpEliminar"))->trigger();
        QCOMPARE(entorno->Textos(), (QStringList{QStringLiteral("Imposible eliminar la empresa activa."),
                                                 QStringLiteral("¿Desea eliminar la empresa 2 - ALMACÉN?\nSe borrará el fichero 02.MDB."),
                                                 QStringLiteral("¿Desea eliminar la empresa 2 - ALMACÉN?\nSe borrará el fichero 02.MDB."),
                                                 QStringLiteral("Empresa 2 - ALMACÉN eliminada correctamente.")}));
        QVERIFY(QFile::exists(QStringLiteral("01.MDB")) && QFile::exists(QStringLiteral("03.MDB")));
    }

    // Another program has company 3 open and sits idle: its deletion here is
    // refused, the file and its row stay; once that program ends it goes.
    void eliminarAbiertaEnOtroPrograma() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        pruebas::CrearEmpresa(3, QStringLiteral("OBRAS"));
        gRutaEmpresa = QStringLiteral("01.MDB");
        // Runs the function in another process and keeps it stopped inside retener() until Fin()
        // is called. The function returns 0 only if it managed to open the company, which the test
        // checks through Fin().
        pruebas::ProgramaRetenido otro([](const std::function<void()>& retener) {
            // A forked copy of this program shows no window: it could not paint one.
            for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
            if (!AbrirEmpresaComo(QStringLiteral("03.MDB"), QStringLiteral("3 - OBRAS"))) return 1;
            // The shared database is closed before the process is held, so the refusal must come
            // from the company being open there and not from a query or transaction in progress.
            CerrarBaseDatosCompartida();
            retener();
            return 0;
        });
        QVERIFY(otro.Retenido());
        // Read after the other process has opened the company, so that any change made by that
        // opening is not mistaken for one made by the refused deletion.
        const QByteArray antes = pruebas::Contenido(QStringLiteral("03.MDB"));
        const QString pregunta = QStringLiteral("¿Desea eliminar la empresa 3 - OBRAS?\nSe borrará el fichero 03.MDB.");
        entorno->ui.Responder(ui::Respuesta::Si);
        entorno->ui.Responder(ui::Respuesta::Aceptar);  // refused
        entorno->ui.Responder(ui::Respuesta::Si);
        entorno->ui.Responder(ui::Respuesta::Aceptar);  // deleted
        CuandoSeMuestre([&](frmSeleccionEmpresa* s) {
            s->lvEmpresas->setCurrentItem(s->lvEmpresas->topLevelItem(1));
            s->btnAceptar->click();
            QVERIFY(pruebas::Contenido(QStringLiteral("03.MDB")) == antes);
            QCOMPARE(Filas(s, 3), (QStringList{QStringLiteral("01.MDB"), QStringLiteral("03.MDB")}));
            // Lets the other process end and takes its exit code. The next click repeats the same
            // deletion on the same row, and now nobody holds the company.
            QCOMPARE(otro.Fin(), 0);
            s->btnAceptar->click();
            QVERIFY(!QFile::exists(QStringLiteral("03.MDB")));
            QCOMPARE(Filas(s, 3), QStringList{QStringLiteral("01.MDB")});
            s->btnCancelar->click();
        });
        principal->Item(QStringLiteral("mnuEmpEliminar"))->trigger();
        QCOMPARE(entorno->Textos(),
                 (QStringList{pregunta,
                              QStringLiteral("El fichero '03.MDB' está siendo utilizado por otro programa. No se ha eliminado la empresa."),
                              pregunta, QStringLiteral("Empresa 3 - OBRAS eliminada correctamente.")}));
    }

    // Only open windows count: a child window refuses, a hidden helper does not.
    void ventanasAbiertas_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("texto");
        QTest::newRow("selección") << QStringLiteral("mnuEmpSeleccion") << QStringLiteral("Debe salir primero de todas las ventanas abiertas.");
        QTest::newRow("eliminar") << QStringLiteral("mnuEmpEliminar") << QStringLiteral("Debe salir primero de todas las ventanas abiertas.");
        QTest::newRow("copias") << QStringLiteral("mnuFicCopiasSeguridad")
                                << QStringLiteral("Debe cerrar primero todas las ventanas para hacer copias de seguridad.");
    }
    void ventanasAbiertas() {
        QFETCH(QString, item);
        QFETCH(QString, texto);
        gRutaEmpresa = pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        // Set by hand because no company is really opened here. The backup item uses the main
        // window's title for its message, so the title must differ from the plain application one
        // for the check below to tell them apart.
        principal->setWindowTitle(QStringLiteral("Norvalte Brevantilo. Empresa: 1 - TALLER"));
        QWidget oculta;  // a helper window, never shown
        // Any visible child window is enough to block the three menu items, even an empty widget
        // that belongs to no part of the program.
        principal->Area()->addSubWindow(new QWidget)->show();
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        principal->Item(item)->trigger();
        QCOMPARE(entorno->Textos(), QStringList{texto});
        const QString titulo = item == QLatin1String("mnuFicCopiasSeguridad") ? principal->windowTitle() : kTituloAplicacion;
        QCOMPARE(entorno->ui.Mensajes().front().titulo, titulo);
        principal->Area()->closeAllSubWindows();
        // The hidden widget is still alive at this point, so a count of 0 confirms that it is
        // never taken for an open window.
        QCOMPARE(VentanasAbiertas(principal.get()), 0);
    }
};

// Tests menu and tool bar commands with no company open. It uses the same environment and teardown
// order as the class above, but creates no folder per test and does not show the main window.
class PruebaComandos : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmBrevantilo> principal;

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        principal = std::make_unique<frmBrevantilo>();
        principal->Terminar = [] {};
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*entorno);
        principal.reset();
        entorno.reset();
    }

    void soporteRemoto_data() {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("mensaje");
        // An empty second column means that the address is accepted and no message is expected;
        // the test takes both its answer queue and its expected results from that.
        QTest::newRow("sin dirección") << QString() << QStringLiteral("No hay configurada ninguna dirección de soporte remoto.");
        QTest::newRow("http") << QStringLiteral("http://soporte.example.es") << QStringLiteral("La dirección de soporte remoto debe empezar por https://.");
        QTest::newRow("programa") << QStringLiteral("soporte.exe") << QStringLiteral("La dirección de soporte remoto debe empezar por https://.");
        QTest::newRow("https") << QStringLiteral("https://soporte.example.es/acceso") << QString();
    }
    void soporteRemoto() {
        QFETCH(QString, direccion);
        QFETCH(QString, mensaje);
        GuardarOpcion(QStringLiteral("DireccionSoporteRemoto"), direccion);
        QFile programa(QStringLiteral("soporte.exe"));  // a program in the working folder is never run
        QVERIFY(programa.open(QIODevice::WriteOnly));
        programa.close();
        // An answer is queued just for the rows that expect a message, so the accepted address
        // runs with none waiting.
        if (!mensaje.isEmpty()) entorno->ui.Responder(ui::Respuesta::Aceptar);
        principal->Boton(QStringLiteral("Conexion"))->trigger();
        QCOMPARE(entorno->Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        // An accepted address is passed to the system exactly as it was saved; a refused one must
        // not get that far.
        QCOMPARE(entorno->sistema.abiertos, mensaje.isEmpty() ? QStringList{direccion} : QStringList{});
        QVERIFY(entorno->sistema.programas.empty());
        // The option is cleared again because it is stored outside the variables that init resets.
        GuardarOpcion(QStringLiteral("DireccionSoporteRemoto"), QString());
    }

    // A menu item whose window is not registered says so, whichever way the
    // item opens it (a child window, a modal one, a fixed report behind its
    // access level), and opens nothing; the pointer is back to normal.
    void ventanaQueAunNoExiste_data() {
        // One row for each way of opening: the expected message is the same, but the check for a
        // missing window has to work on all three paths.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("ventana hija") << "mnuFicRepresentantes" << "frmRepresentantes";
        QTest::newRow("ventana modal") << "mnuFicCopiasSeguridad" << "frmCopiaSeguridad";
        QTest::newRow("informe fijo") << "mnuInfAlmInventario1" << "frmListados";
    }
    void ventanaQueAunNoExiste() {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        const SinRegistrar fuera(ventana);
        QVERIFY(fuera.Estaba());
        QVERIFY(!VentanaRegistrada(ventana));
        QAction* a = principal->Item(item);
        QVERIFY(a);
        // The message quotes the menu item's caption without the & that marks its access key, so
        // "&Clientes" would be quoted as "Clientes".
        const QString titulo = a->text().remove(QLatin1Char('&'));
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        a->trigger();
        QCOMPARE(entorno->Textos(), QStringList{QStringLiteral("«%1» todavía no está disponible en esta versión del programa.").arg(titulo)});
        QCOMPARE(entorno->ui.PunteroActual(), ui::Puntero::Normal);
        QVERIFY(principal->Area()->subWindowList().isEmpty());
        QCOMPARE(VentanasAbiertas(principal.get()), 0);
    }

    // Members are set before the window shows; child windows open side by side.
    void miembrosYVentanasHijas() {
        QStringList vistos;
        RegistrarVentana(QStringLiteral("frmRecibosPagos"), [&vistos](QWidget*) -> QWidget* {
            auto* w = new QWidget;
            w->installEventFilter(new QObject(w));
            // Runs on the first turn of the event loop, after the menu command has had the chance
            // to set the window's properties. Reading them in the factory would be too early,
            // since the command has no widget to set them on until it returns.
            QTimer::singleShot(0, w, [w, &vistos] {
                vistos << w->property("NombreDocumento").toString() + QLatin1Char('/') + w->property("HelpContextID").toString();
            });
            return w;
        });
        principal->Item(QStringLiteral("mnuFicPagosProveedores"))->trigger();
        principal->Item(QStringLiteral("mnuFicCobrosNotas"))->trigger();
        QCoreApplication::processEvents();
        // The second entry ends in a bare slash because its command sets no HelpContextID, and a
        // property that was never set reads as an empty text. The order is that in which the items
        // were triggered.
        QCOMPARE(vistos, (QStringList{QStringLiteral("Pagos a Proveedores/6005"), QStringLiteral("Cobros de Notas de Venta/")}));
        QCOMPARE(principal->Area()->subWindowList().size(), 2);
        // "Cerrar todas" closes every child window.
        principal->Item(QStringLiteral("mnuVenOrganizar"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(principal->Area()->subWindowList().size(), 0);
        // The factory registered above refers to vistos, which ends with this function, so it is
        // replaced before that.
        RegistrarVentana(QStringLiteral("frmRecibosPagos"), [](QWidget*) -> QWidget* { return nullptr; });
    }
};

// Both classes carry Q_OBJECT inside a .cpp file, so the .moc file has to be included at the end,
// after their declarations, for their slots to be found and run.
REGISTRAR_PRUEBA(PruebaSeleccionEmpresa)
REGISTRAR_PRUEBA(PruebaComandos)

}  // namespace PRUEBA_UNICA

#include "tst_frmSeleccionEmpresa.moc"
