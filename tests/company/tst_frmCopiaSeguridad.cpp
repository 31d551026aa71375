// The backup window offscreen: its folder setting, the question before each
// operation, and the archiver started with the options chosen.

#include "company/frmCopiaSeguridad.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "support/ArjPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "support/PruebaConPrincipal.h"
#include "app/Composicion.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace PRUEBA_UNICA {

using pruebas::Entorno;
using ui::Respuesta;

namespace {

// Shows the window and runs the event loop once as soon as it is built, so a test starts from a
// window that has handled its show events. A test that must set something before the window shows
// has to build frmCopiaSeguridad itself.
struct Ventana {
    frmCopiaSeguridad d;
    Ventana() {
        d.show();
        QCoreApplication::processEvents();
    }
    // Leaves a box as a user would: setText alone moves no focus, so the box gets the focus and
    // then loses it to the first button, with the event loop run after each move. The button is
    // only focused, not clicked, so no operation starts.
    void Salir(QLineEdit* caja) {
        caja->setFocus();
        QCoreApplication::processEvents();
        d.btnComando_0->setFocus();
        QCoreApplication::processEvents();
    }
};

}  // namespace

// The tests that press a button share one pattern: answers are queued in e.ui before the click, in
// the order the messages will appear, and afterwards e.ui.Mensajes() and e.sistema.programas show
// what was asked and what was started.
class PruebafrmCopiaSeguridad : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, not just once per test function, so every row starts
    // with the same company, file name and setting.
    void init() {
        pruebas::EmpresaEnEuros();
        gRutaEmpresa = QStringLiteral("01.MDB");
        QDir().mkpath(QStringLiteral("copias"));
        // carpetaGuardada leaves "/media/copias" in this setting; without the reset, later windows
        // would open with that folder, and the check for the home folder depends on an empty
        // value.
        GuardarOpcion(QStringLiteral("CarpetaSeguridad"), QString(), QStringLiteral("Gestion"));
    }

    // An empty setting shows the home folder; a folder typed and left is
    // stored and shown in both boxes next time.
    void carpetaGuardada() {
        {
            // The inner block destroys the first window before the setting is read, so the second
            // window can only get the folder from what was stored. Only bdCampo_1 is typed in, yet
            // both boxes must show it afterwards, since they share one setting.
            Ventana v;
            QCOMPARE(v.d.bdCampo_0->text(), QDir::homePath());
            QCOMPARE(v.d.bdCampo_1->text(), QDir::homePath());
            QCOMPARE(v.d.etiNombre_0->text(), QStringLiteral("01.MDB"));
            QCOMPARE(v.d.etiNombre_1->text(), pruebas::kNombreEmpresaPrueba);
            QVERIFY(v.d.optVariosFicheros->isChecked());
            QCOMPARE(v.d.comTamanoMaximo->currentText(), QStringLiteral("1.44 MB."));
            v.d.bdCampo_1->setFocus();
            v.d.bdCampo_1->setText(QStringLiteral("/media/copias"));
            v.Salir(v.d.bdCampo_1);
        }
        QCOMPARE(LeerOpcion(QStringLiteral("CarpetaSeguridad"), QStringLiteral("Gestion")), QStringLiteral("/media/copias"));
        Ventana v;
        QCOMPARE(v.d.bdCampo_0->text(), QStringLiteral("/media/copias"));
        QCOMPARE(v.d.bdCampo_1->text(), QStringLiteral("/media/copias"));
    }

    // Opened by the chooser to restore a damaged company: at its "Restaurar
    // Copia" page, the backup page closed (a copy of that file would replace
    // a sound one), and a file that does not read is not reported for the
    // name it cannot give.
    void abiertaParaRestaurar_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("se lee su nombre") << "azar" << QStringLiteral("TALLER");
        QTest::newRow("no se lee") << "pagina" << QString();
    }
    // The damaged file has to exist before the window is built. No answer is queued, because
    // neither kind of damage should raise a message.
    void abiertaParaRestaurar() {
        QFETCH(QString, como);
        QFETCH(QString, nombre);
        pruebas::CrearEmpresaDanada(como);
        Entorno e;
        // Built directly rather than through Ventana, whose constructor would show the window
        // before "Restaurar" could be set.
        frmCopiaSeguridad d;
        d.setProperty("Restaurar", true);
        d.show();
        QCoreApplication::processEvents();
        QCOMPARE(d.tabFichero->currentIndex(), 1);
        QVERIFY(!d.tabFichero->isTabEnabled(0));
        QCOMPARE(d.etiNombre_0->text(), QStringLiteral("01.MDB"));
        QCOMPARE(d.etiNombre_1->text(), nombre);
        // QCOMPARE needs both sides of the same type, hence the cast to QWidget*. The focus must
        // already be in the folder box of the restore page.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.bdCampo_1));
        COMPROBAR_MENSAJES(e);
    }

    // The question first; Yes starts arj with the options shown (then its
    // test of what it wrote), No nothing; a failed backup is told with the
    // old copy kept.
    void copia_data() {
        QTest::addColumn<bool>("unico");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensaje");
        const QString bien = QStringLiteral("Copia realizada correctamente.");
        QTest::newRow("720 KB") << false << 1 << Respuesta::Si << 0 << QStringList{"a", "-v720", "-y", "--", pruebas::CopiaEn("copias"), "01.MDB"}
                                << bien;
        // Keeps position 1 selected, the one that gives -v720 in the row above, and expects no -v
        // argument: with a single file the size is ignored.
        QTest::newRow("un fichero") << true << 1 << Respuesta::Si << 0 << QStringList{"a", "-y", "--", pruebas::CopiaEn("copias"), "01.MDB"}
                                    << bien;
        QTest::newRow("no") << false << 0 << Respuesta::No << 0 << QStringList{} << QString();
        QTest::newRow("disco lleno") << true << 0 << Respuesta::Si << 5
                                     << QStringList{"a", "-y", "--", pruebas::CopiaEn("copias"), "01.MDB"}
                                     << QStringLiteral("La copia no se ha completado: no hay espacio suficiente en el disco de la carpeta "
                                                       "copias. Se conserva la copia anterior.");
    }
    // Runs one backup over an existing archive and checks four things: the question, the programs
    // started, the closing message and the bytes left in copias/01.arj.
    void copia() {
        QFETCH(bool, unico);
        QFETCH(int, tamano);
        QFETCH(Respuesta, respuesta);
        QFETCH(int, codigo);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensaje);
        Entorno e;
        pruebas::FingirArj(e.sistema, codigo);
        {
            // The old copy holds known bytes, so the end of the test can tell whether it was
            // replaced. The block closes the file, and so flushes it, before the window works on
            // the folder.
            QFile anterior(QStringLiteral("copias/01.arj"));
            QVERIFY(anterior.open(QIODevice::WriteOnly));
            anterior.write("anterior");
        }
        Ventana v;
        v.d.bdCampo_0->setText(QStringLiteral("copias"));
        (unico ? v.d.optUnicoFichero : v.d.optVariosFicheros)->setChecked(true);
        QCOMPARE(v.d.comTamanoMaximo->isEnabled(), !unico);
        // A disabled list still accepts setCurrentIndex from code, so the single-file rows really
        // do carry a chosen size.
        v.d.comTamanoMaximo->setCurrentIndex(tamano);
        e.ui.Responder(respuesta);
        // Only a backup that starts ends with a message to accept; after No there is nothing more
        // to answer.
        if (respuesta == Respuesta::Si) e.ui.Responder(Respuesta::Aceptar);
        v.d.btnComando_0->click();
        QCOMPARE(e.ui.Mensajes().front().texto,
                 QStringLiteral("Se hará una copia nueva en la carpeta copias.\nLa copia anterior se conservará hasta que la nueva esté "
                                              "completa y comprobada.\n¿Desea iniciar el proceso?"));
        // By row: "no" expects 0 programs, a result of 0 expects 3, and "disco lleno", with result
        // 5, expects 1 because nothing more is started after the failed first run.
        QCOMPARE(e.sistema.programas.size(), std::size_t(argumentos.isEmpty() ? 0 : codigo == 0 ? 3 : 1));
        if (!argumentos.isEmpty()) {
            QCOMPARE(pruebas::SinTemporal(e.sistema.programas[0].argumentos), argumentos);
            QCOMPARE(e.ui.Mensajes().back().texto, mensaje);
            QCOMPARE(e.ui.Mensajes().back().icono, codigo == 0 ? ui::Icono::Informacion : ui::Icono::Exclamacion);
            QCOMPARE(e.ui.Mensajes().back().titulo, QStringLiteral("Copias de Seguridad"));
        }
        QFile hecha(QStringLiteral("copias/01.arj"));
        QVERIFY(hecha.open(QIODevice::ReadOnly));
        // The result alone does not decide the bytes: the "no" row also has codigo 0, but its
        // empty argumentos means no run, so "anterior" must remain there just as after a failure.
        QCOMPARE(hecha.readAll(), QByteArray(codigo == 0 && !argumentos.isEmpty() ? "nuevo" : "anterior"));
        COMPROBAR_MENSAJES(e);
    }

    // An empty or missing folder is told before any question, arj not started.
    void carpetaMala_data() {
        // boton picks both the box and the button: 0 is the backup pair, 1 the restore pair.
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("destino vacio") << 0 << "" << "Debe especificar una carpeta de destino.";
        QTest::newRow("origen vacio") << 1 << "" << "Debe especificar una carpeta de origen.";
        QTest::newRow("origen inexistente") << 1 << "no-hay" << "No existe la carpeta no-hay.";
    }
    void carpetaMala() {
        QFETCH(int, boton);
        QFETCH(QString, carpeta);
        QFETCH(QString, mensaje);
        Entorno e;
        // With arj listed as installed, an empty list of started programs cannot be put down to a
        // missing archiver.
        e.sistema.programasInstalados = {QStringLiteral("arj")};
        Ventana v;
        (boton == 0 ? v.d.bdCampo_0 : v.d.bdCampo_1)->setText(carpeta);
        e.ui.Responder(Respuesta::Aceptar);
        (boton == 0 ? v.d.btnComando_0 : v.d.btnComando_1)->click();
        // Comparing the whole list also proves that no question came before or after the
        // complaint.
        QCOMPARE(e.Textos(), QStringList{mensaje});
        QVERIFY(e.sistema.programas.empty());
        COMPROBAR_MENSAJES(e);
    }

    // The restore asks first, No the default, naming the company and file;
    // No starts nothing and leaves the shared database as it was.
    void restauracionPregunta() {
        Entorno e;
        e.sistema.programasInstalados = {QStringLiteral("arj")};
        Ventana v;
        v.d.bdCampo_1->setText(QStringLiteral("copias"));
        // Makes sure the shared database is open before the click; otherwise the last check could
        // not show that answering No left it open.
        BaseDatosCompartida();
        e.ui.Responder(Respuesta::No);
        v.d.btnComando_1->click();
        // Exactly one message: after No there is no notice of a cancelled restore.
        QCOMPARE(e.ui.Mensajes().size(), qsizetype(1));
        QCOMPARE(e.ui.Mensajes()[0].texto, QStringLiteral("Se sustituirán los datos de la empresa %1 (fichero 01.MDB) por los de la copia "
                                                          "de la carpeta copias.\n¿Desea iniciar la restauración?")
                                               .arg(pruebas::kNombreEmpresaPrueba));
        QCOMPARE(e.ui.Mensajes()[0].botones, ui::Botones::SiNoDefectoNo);
        QVERIFY(e.sistema.programas.empty());
        QVERIFY(BaseDatosCompartidaAbierta());
        COMPROBAR_MENSAJES(e);
    }
};

REGISTRAR_PRUEBA(PruebafrmCopiaSeguridad)

// From the menu, with only the main window open, the backup window opens
// modal and both operations run from it as from the window alone.
class PruebaMenuCopiaSeguridad : public PruebaConPrincipal {
    Q_OBJECT

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        QDir().mkpath(QStringLiteral("copias"));
        // The folder is stored before the window opens, so both boxes come up filled and the test
        // types nothing.
        GuardarOpcion(QStringLiteral("CarpetaSeguridad"), QStringLiteral("copias"), QStringLiteral("Gestion"));
    }
    void cleanup() { CerrarPrincipal(); }

    void desdeElMenu_data() {
        QTest::addColumn<bool>("restaurar");
        QTest::addColumn<QString>("pregunta");
        QTest::newRow("copia") << false
                               << QStringLiteral("Se hará una copia nueva en la carpeta copias.\nLa copia anterior se conservará hasta que la nueva esté "
                                              "completa y comprobada.\n¿Desea iniciar el proceso?");
        QTest::newRow("restauración") << true
                                      << QStringLiteral("Se sustituirán los datos de la empresa %1 (fichero 01.MDB) por los de la copia "
                                                        "de la carpeta copias.\n¿Desea iniciar la restauración?")
                                             .arg(pruebas::kNombreEmpresaPrueba);
    }
    // trigger() does not return while the modal window is open, so the answers, the click and the
    // close all happen in a callback installed beforehand; the results are checked once the menu
    // action has returned.
    void desdeElMenu() {
        QFETCH(bool, restaurar);
        QFETCH(QString, pregunta);
        pruebas::FingirArj(e->sistema);
        // A failed QVERIFY inside the callback leaves only the callback, and a window that never
        // opens never runs it. This flag makes the test itself fail in both cases.
        bool abierta = false;
        pruebas::AlAbrirModal([&](QWidget* m) {
            auto* d = qobject_cast<frmCopiaSeguridad*>(m);
            QVERIFY(d);
            abierta = true;
            QCOMPARE(d->bdCampo_0->text(), QStringLiteral("copias"));
            // The copy runs; the restore is answered No (its default), so
            // nothing is extracted over the open company.
            e->ui.Responder(restaurar ? Respuesta::No : Respuesta::Si);
            if (!restaurar) e->ui.Responder(Respuesta::Aceptar);
            (restaurar ? d->btnComando_1 : d->btnComando_0)->click();
            // Closing the window ends its modal loop and lets trigger() return.
            d->close();
        });
        principal->Item(QStringLiteral("mnuFicCopiasSeguridad"))->trigger();
        QCoreApplication::processEvents();
        QVERIFY(abierta);
        QCOMPARE(e->ui.Mensajes().front().texto, pregunta);
        if (restaurar) {
            QVERIFY(e->sistema.programas.empty());
        } else {
            QCOMPARE(e->sistema.programas.size(), std::size_t(3));
            // No size is chosen here, so the list's initial "1.44 MB." must give -v1440. The
            // parentheses around the expected list are needed because the preprocessor would
            // otherwise split the macro's arguments at the commas inside the braces.
            QCOMPARE(pruebas::SinTemporal(e->sistema.programas[0].argumentos),
                     (QStringList{"a", "-v1440", "-y", "--", pruebas::CopiaEn("copias"), "01.MDB"}));
            QVERIFY(QFile::exists(QStringLiteral("copias/01.arj")));
            QCOMPARE(e->ui.Mensajes().back().texto, QStringLiteral("Copia realizada correctamente."));
        }
    }
};

REGISTRAR_PRUEBA(PruebaMenuCopiaSeguridad)

}  // namespace PRUEBA_UNICA

#include "tst_frmCopiaSeguridad.moc"
