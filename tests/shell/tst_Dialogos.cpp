// The series-and-number prompt against a company file's header table, the
// next free number, and the folder picker, driven offscreen through the
// openers PedirSerieNumero and ElegirCarpeta.

#include "gui/modAperturas.h"
#include "core/modVariablesPublicas.h"
#include "platform/system/Sistema.h"
#include "documents/modNumeracion.h"
#include "app/Composicion.h"
#include "shell/Comandos.h"
#include "shell/frmCarpetas.h"
#include "shell/frmPreguntaSerieNumero.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/Pruebas.h"
#include "Respondedor.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStorageInfo>
#include <QTreeView>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

// This text goes to the prompt as its title, and the rows live in the table of the same name with
// "Cabecera " in front. The prompt is given no table name, so the title is the only hint it has of
// where to look for numbers.
const QString kFacturas = QStringLiteral("Facturas de Venta");

// Invoices of series 0 (41), 3 (399999: the last of its series), 7 (5 and
// 12) and 12 (3); no budget at all.
void Documentos() {
    // A stored number is the series times 100000 plus the number within the series: 700012 is
    // series 7, number 12, and 1200003 is series 12, number 3. The expected values in the tables
    // below follow from these five keys, so a change here changes them too.
    for (int numero : {41, 399999, 700005, 700012, 1200003})
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Cabecera Facturas de Venta")).Con(QStringLiteral("Numero"), numero).Guardar();
}

// The next control that takes the focus by Tab.
QWidget* Siguiente(QWidget* w) {
    // The step comes before the test, so w itself is not considered until the chain has gone full
    // circle. Labels and other controls without Qt::TabFocus are skipped. The chain is circular:
    // at least one control in it must accept Tab or the loop does not end.
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// Makes a new company the open one for the length of a scope, with the invoices above in it. Only
// the shared database is closed at the end: gRutaEmpresa keeps pointing at the company, which
// abreLaEmpresa relies on.
class EmpresaAbierta {
public:
    EmpresaAbierta() {
        // The path must be set first, because the shared database opens on the company
        // gRutaEmpresa names, and Documentos then writes through that database.
        gRutaEmpresa = pruebas::CrearEmpresa(1);
        BaseDatosCompartida();
        Documentos();
    }
    ~EmpresaAbierta() { CerrarBaseDatosCompartida(); }
};

}  // namespace

// Checks the number arithmetic without any window: SiguienteNumero against the invoice keys and
// FormatoCeros on plain text.
class PruebaSiguienteNumero : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::ReiniciarVariables(); }
    // Needed besides the destructor of EmpresaAbierta, since SiguienteNumero may open the shared
    // database again by itself and leave it open.
    void cleanup() { CerrarBaseDatosCompartida(); }

    void siguiente_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("serie");
        QTest::addColumn<QString>("esperado");
        const QString facturas = QStringLiteral("Cabecera Facturas de Venta");
        // The highest key of series 7 is 700012, so the next number is 12 + 1, padded to five
        // digits.
        QTest::newRow("serie con documentos") << facturas << 0 << 7 << "00013";
        QTest::newRow("otra serie") << facturas << 0 << 12 << "00004";
        // No key lies in the range of series 5, so numbering starts at 1, still padded.
        QTest::newRow("serie sin documentos") << facturas << 0 << 5 << "00001";
        QTest::newRow("serie 0") << facturas << 0 << 0 << "00042";
        // Key 399999 holds number 99999, and the next is 100000. Five digits are a minimum width,
        // not a limit, so nothing is cut.
        QTest::newRow("tras 99999 seis cifras") << facturas << 0 << 3 << "100000";
        // Series 99 is not looked up as a series: it takes the highest key of the whole table,
        // 1200003, adds one and leaves the result without padding.
        QTest::newRow("serie 99 sigue a la última clave") << facturas << 0 << 99 << "1200004";
        QTest::newRow("serie 99 sin filas") << QStringLiteral("Cabecera Presupuestos de Venta") << 0 << 99 << "1";
        // With x at 1 the answer is a bare "1", although series 7 has invoices that give "00013"
        // when x is 0.
        QTest::newRow("otra x") << facturas << 1 << 7 << "1";
        // A missing table gives "1" and no error, the same as series 99 on a table without rows.
        QTest::newRow("tabla que no existe") << QStringLiteral("Cabecera Nada") << 0 << 7 << "1";
    }
    void siguiente() {
        QFETCH(QString, tabla);
        QFETCH(int, x);
        QFETCH(int, serie);
        QFETCH(QString, esperado);
        EmpresaAbierta empresa;
        QCOMPARE(SiguienteNumero(tabla, x, serie), esperado);
    }

    // The shared database is opened on the open company when it is closed.
    void abreLaEmpresa() {
        { EmpresaAbierta empresa; }
        // The inner scope has ended, so the database is closed while gRutaEmpresa still names the
        // company. The call below therefore has to open it, and leaves it open afterwards.
        QVERIFY(!BaseDatosCompartidaAbierta());
        QCOMPARE(SiguienteNumero(QStringLiteral("Cabecera Facturas de Venta"), 0, 7), QStringLiteral("00013"));
        QVERIFY(BaseDatosCompartidaAbierta());
    }

    void formatoCeros_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cifras");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("relleno") << "5" << 2 << "05";
        QTest::newRow("ya completo") << "12" << 2 << "12";
        // The width only pads: text with more significant digits than asked for comes back whole.
        QTest::newRow("más largo") << "123" << 2 << "123";
        // Leading zeros are dropped before padding, so "007" becomes 7 and then "07".
        QTest::newRow("ceros de más") << "007" << 2 << "07";
        QTest::newRow("cinco cifras") << "23" << 5 << "00023";
        // Empty text stays empty instead of becoming "00". The prompt shows the same for a blank
        // series, which counts as series 0 but is displayed and returned as nothing.
        QTest::newRow("vacío") << "" << 2 << "";
        QTest::newRow("no numérico") << "a1" << 2 << "a1";
    }
    void formatoCeros() {
        QFETCH(QString, texto);
        QFETCH(int, cifras);
        QFETCH(QString, esperado);
        QCOMPARE(FormatoCeros(texto, cifras), esperado);
    }
};

// Drives the series-and-number dialog by keyboard, mouse and paste. Leaving the series box pads it
// and proposes the next number; leaving the number box pads it and checks that it is free. An
// accepted dialog returns both texts joined, any other ending an empty string.
class PruebaPreguntaSerieNumero : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { pruebas::ReiniciarVariables(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // acciones: "serie:T" / "numero:T" type T over the box's text (entering
    // it first), "pegar-serie:T" / "pegar-numero:T" paste it there, "tab",
    // "atras" (Shift+Tab), "intro", "esc" at the focused control; then vista
    // and foco are what shows, and cierre ends the dialog.
    void preguntar_data() {
        QTest::addColumn<QString>("defecto1");
        QTest::addColumn<QString>("defecto2");
        QTest::addColumn<QStringList>("acciones");
        QTest::addColumn<QStringList>("vista");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<QString>("resultado");
        using L = QStringList;
        QTest::newRow("la serie propone su siguiente número")
            << "01" << "00001" << L{"serie:7", "tab"} << L{"07", "00013"} << "texRespuesta2" << L{} << "aceptar" << "0700013";
        QTest::newRow("serie sin documentos")
            << "01" << "00001" << L{"serie:5", "tab"} << L{"05", "00001"} << "texRespuesta2" << L{} << "aceptar" << "0500001";
        // The blank series adds nothing to the result, so it is just the five digits of the
        // number: the last invoice of series 0 is 41, hence "00042".
        QTest::newRow("serie vacía es la 0")
            << "01" << "00001" << L{"serie:", "tab"} << L{"", "00042"} << "texRespuesta2" << L{} << "aceptar" << "00042";
        // Leaving the series box proposes a number even if the series was not edited: 00099
        // becomes 00013, and the 55 typed later is lost in the same way when the series box is
        // left a second time.
        QTest::newRow("salir sin cambiar reemplaza el número")
            << "07" << "00099" << L{"tab", "numero:55", "atras", "tab"} << L{"07", "00013"} << "texRespuesta2" << L{} << "aceptar"
            << "0700013";
        // Key 700012 exists, so the message appears and the next free number, 13, replaces the 12.
        // The focus still moves on to the accept button.
        QTest::newRow("número existente")
            << "07" << "00013" << L{"tab", "numero:12", "tab"} << L{"07", "00013"} << "btnAceptar"
            << L{"Este número ya existe."} << "aceptar" << "0700013";
        QTest::newRow("número libre con ceros")
            << "07" << "00013" << L{"tab", "numero:9", "tab"} << L{"07", "00009"} << "btnAceptar" << L{} << "aceptar" << "0700009";
        // No box has been left yet, so the defaults appear without padding.
        QTest::newRow("los valores dados tal cual")
            << "7" << "23" << L{} << L{"7", "23"} << "texRespuesta1" << L{} << "cancelar" << "";
        QTest::newRow("solo cifras") << "01" << "00001" << L{"serie:a7b", "tab"} << L{"07", "00013"} << "texRespuesta2" << L{}
                                     << "aceptar" << "0700013";
        // The box takes two digits and ignores the third: 123 becomes 12, whose last invoice is 3,
        // so 00004 is proposed.
        QTest::newRow("dos cifras como mucho") << "01" << "00001" << L{"serie:123", "tab"} << L{"12", "00004"} << "texRespuesta2"
                                               << L{} << "aceptar" << "1200004";
        QTest::newRow("serie pegada con letras") << "01" << "00001" << L{"pegar-serie:a7b", "tab"} << L{"07", "00013"}
                                                 << "texRespuesta2" << L{} << "aceptar" << "0700013";
        // Pasted text is filtered before it is shortened: "1 2 3" loses its spaces to become 123,
        // and then keeps the first two digits.
        QTest::newRow("serie pegada más larga") << "01" << "00001" << L{"pegar-serie:1 2 3", "tab"} << L{"12", "00004"}
                                                << "texRespuesta2" << L{} << "aceptar" << "1200004";
        QTest::newRow("número pegado con letras") << "07" << "00013" << L{"tab", "pegar-numero:n.º 9", "tab"} << L{"07", "00009"}
                                                  << "btnAceptar" << L{} << "aceptar" << "0700009";
        QTest::newRow("Intro pasa al número") << "01" << "00001" << L{"serie:12", "intro"} << L{"12", "00004"} << "texRespuesta2"
                                              << L{} << "aceptar" << "1200004";
        // Going backwards from the first box wraps round to the cancel button, and this way out of
        // the series box also replaces the number.
        QTest::newRow("Mayús+Tab vuelve atrás")
            << "07" << "00099" << L{"atras"} << L{"07", "00013"} << "btnCancelar" << L{} << "aceptar" << "0700013";
        // The result is not of fixed length: "03" and "100000" join into eight characters where
        // the other series give seven.
        QTest::newRow("seis cifras tras 99999")
            << "01" << "00001" << L{"serie:3", "tab"} << L{"03", "100000"} << "texRespuesta2" << L{} << "aceptar" << "03100000";
        QTest::newRow("cancelar") << "01" << "00001" << L{"serie:7", "tab"} << L{"07", "00013"} << "texRespuesta2" << L{}
                                  << "cancelar" << "";
        QTest::newRow("cuadro de cierre") << "01" << "00001" << L{"serie:7", "tab"} << L{"07", "00013"} << "texRespuesta2" << L{}
                                          << "cerrar" << "";
    }
    void preguntar() {
        QFETCH(QString, defecto1);
        QFETCH(QString, defecto2);
        QFETCH(QStringList, acciones);
        QFETCH(QStringList, vista);
        QFETCH(QString, foco);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, cierre);
        QFETCH(QString, resultado);
        EmpresaAbierta empresa;
        Entorno e;
        // The wait pointer is set beforehand so that the check for a normal pointer inside the
        // dialog shows that opening it changes the pointer.
        e.ui.EstablecerPuntero(ui::Puntero::Espera);
        // One answer is queued for each expected message, before the dialog starts, because the
        // messages come up while the call below is still running.
        for (int i = 0; i < mensajes.size(); ++i) e.ui.Responder(ui::Respuesta::Aceptar);
        pruebas::Respondedor<frmPreguntaSerieNumero> r;
        QStringList visto;
        QString enfocado;
        bool cargado = false;
        // Runs while PedirSerieNumero is waiting on the dialog. What it sees is stored in the
        // locals above and compared after the call returns, since a failed check in here would
        // leave only the lambda, not the test.
        r.Encolar([&](frmPreguntaSerieNumero* d) {
            cargado = d->windowTitle() == kFacturas && d->etiPregunta->text() == QStringLiteral("Introduzca la serie y el número") &&
                      e.ui.PunteroActual() == ui::Puntero::Normal && d->etiCampo->text() == QStringLiteral("/");
            for (const QString& a : acciones) {
                // Read again for each action, because the previous one may have moved the focus.
                // The plain keys go to whatever control holds it now, as they would for a user.
                QWidget* actual = QApplication::focusWidget();
                if (!d->isVisible() || !actual) {
                    QFAIL(qPrintable(QStringLiteral("el diálogo ya no atiende: ") + a));
                }
                const bool pegar = a.startsWith(QLatin1String("pegar-"));
                // The prefix "pegar-" has six characters, so "pegar-serie:a7b" becomes "serie:a7b"
                // and shares the branch for typed text.
                const QString accion = pegar ? a.mid(6) : a;
                if (accion.startsWith(QLatin1String("serie:")) || accion.startsWith(QLatin1String("numero:"))) {
                    QLineEdit* caja = accion.startsWith(QLatin1String("serie:")) ? d->texRespuesta1 : d->texRespuesta2;
                    // Entering one box takes the focus from the other, so this can itself set off
                    // the proposal or the check of the box being left.
                    caja->setFocus(Qt::TabFocusReason);
                    caja->selectAll();
                    // The old text is deleted as a separate step, so that "serie:" with nothing
                    // after the colon leaves the box empty.
                    QTest::keyClick(caja, Qt::Key_Delete);
                    const QString texto = accion.section(QLatin1Char(':'), 1);
                    if (pegar) pruebas::Pegar(caja, texto);
                    else QTest::keyClicks(caja, texto);
                } else if (a == QLatin1String("tab")) {
                    QTest::keyClick(actual, Qt::Key_Tab);
                } else if (a == QLatin1String("intro")) {
                    QTest::keyClick(actual, Qt::Key_Return);
                } else if (a == QLatin1String("esc")) {
                    QTest::keyClick(actual, Qt::Key_Escape);
                } else if (a == QLatin1String("atras")) {
                    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
                    QTest::keyClick(actual, Qt::Key_Backtab, Qt::ShiftModifier);
                }
            }
            // Taken before the click that ends the dialog, so that text and focus are those the
            // actions left behind.
            visto = QStringList{d->texRespuesta1->text(), d->texRespuesta2->text()};
            enfocado = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (cierre == QLatin1String("aceptar")) QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
            else if (cierre == QLatin1String("cancelar")) QTest::mouseClick(d->btnCancelar, Qt::LeftButton);
            else d->close();
        });
        // Blocks until the lambda has closed the dialog; the checks below depend on it having run.
        QCOMPARE(PedirSerieNumero(QStringLiteral("Introduzca la serie y el número"), kFacturas, defecto1, defecto2), resultado);
        QCOMPARE(r.Mostrados(), 1);
        QCOMPARE(r.Colgados(), 0);
        QVERIFY(cargado);
        QCOMPARE(visto, vista);
        QCOMPARE(enfocado, foco);
        QCOMPARE(e.Textos(), mensajes);
        for (const ui::MensajeMostrado& m : e.ui.Mensajes()) {
            QCOMPARE(m.titulo, kFacturas);
            QCOMPARE(m.icono, ui::Icono::Informacion);
        }
        COMPROBAR_MENSAJES(e);
    }

    // Neither button is a default one, so Enter in a box is not taken as a click on a button. That
    // is what lets it move on to the number in the "intro" case above.
    void controles() {
        frmPreguntaSerieNumero d;
        QVERIFY(!d.btnAceptar->isDefault() && !d.btnAceptar->autoDefault());
        QVERIFY(!d.btnCancelar->isDefault() && !d.btnCancelar->autoDefault());
        QCOMPARE(d.btnAceptar->text(), QStringLiteral("&Aceptar"));
        QCOMPARE(d.btnCancelar->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(Siguiente(d.texRespuesta1), d.texRespuesta2);
        QCOMPARE(Siguiente(d.texRespuesta2), d.btnAceptar);
        QCOMPARE(Siguiente(d.btnAceptar), d.btnCancelar);
        QCOMPARE(d.property("Eleccion").toBool(), false);
        // The three texts are filled first, so that finding them empty shows that limpia_todo
        // cleared them.
        d.etiPregunta->setText(QStringLiteral("x"));
        d.texRespuesta1->setText(QStringLiteral("1"));
        d.texRespuesta2->setText(QStringLiteral("2"));
        d.limpia_todo();
        QVERIFY(d.etiPregunta->text().isEmpty() && d.texRespuesta1->text().isEmpty() && d.texRespuesta2->text().isEmpty());
    }
};

// Tests the folder picker through ElegirCarpeta, then its drive logic directly, then the volumes
// of the real system. The current directory is shared by the whole process and these tests change
// it, so it is put back after each one.
class PruebaCarpetas : public QObject {
    Q_OBJECT
    QString raiz;

    QString Ruta(const QString& relativa) const { return QDir(raiz).filePath(relativa); }

private slots:
    void initTestCase() {
        RegistrarVentanas();
        // The directory at the start serves as the test folder and as the program's folder. It
        // must be read before any test changes the current directory, because Ruta and cleanup
        // build on it.
        raiz = QDir::currentPath();
        QVERIFY(QDir().mkpath(QStringLiteral("copias/a")));
        QVERIFY(QDir().mkpath(QStringLiteral("copias/b")));
    }
    void init() {
        pruebas::ReiniciarVariables();
        gRutaPrograma = raiz;
    }
    void cleanup() { QDir::setCurrent(raiz); }

    // The test's volumes, whatever the host mounts: the root and "copias",
    // a volume of its own. carpeta: the box's folder ("@" a path below the
    // test folder); accion: "aceptar", "intro", "elegir:<folder>",
    // "unidad:<root>", "retirada:<root>" (the volume goes away before it is
    // picked), "cancelar", "esc", "cerrar"; queda: the box afterwards ("="
    // unchanged).
    void elegir_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("error");
        QTest::newRow("aceptar sin tocar") << "@copias/a" << "aceptar" << "@copias/a" << "";
        QTest::newRow("Intro acepta") << "@copias/a" << "intro" << "@copias/a" << "";
        QTest::newRow("elegir otra") << "@copias/a" << "elegir:@copias/b" << "@copias/b" << "";
        QTest::newRow("la carpeta superior") << "@copias/a" << "elegir:@copias" << "@copias" << "";
        QTest::newRow("otra unidad") << "@copias/a" << "unidad:/" << "/" << "";
        // Picking a drive goes to its root even if it is already the current drive, so the dialog
        // moves from copias/a up to copias.
        QTest::newRow("la misma unidad") << "@copias/a" << "unidad:@copias" << "@copias" << "";
        QTest::newRow("unidad retirada") << "@copias/a" << "retirada:/" << "@copias/a"
                                         << "Se ha producido el error nº 68.\nDispositivo no disponible.";
        QTest::newRow("cancelar") << "@copias/a" << "cancelar" << "=" << "";
        QTest::newRow("Esc cancela") << "@copias/a" << "esc" << "=" << "";
        QTest::newRow("cuadro de cierre") << "@copias/a" << "cerrar" << "=" << "";
        // The lists keep the current folder, which was copias/b when the dialog opened.
        QTest::newRow("carpeta que no existe") << "/no/existe/nunca" << "aceptar" << "@copias/b"
                                               << "Se ha producido el error nº 76.\nNo se ha encontrado la ruta de acceso.";
        // A drive that is not in the list gives error 68, whereas a missing folder on an existing
        // drive gives 76. Either way the dialog opens on the current folder.
        QTest::newRow("unidad que no hay") << "a:\\" << "aceptar" << "@copias/b"
                                           << "Se ha producido el error nº 68.\nDispositivo no disponible.";
        // An empty box is not an error: the dialog starts in the current folder without a message.
        QTest::newRow("caja vacía") << "" << "aceptar" << "@copias/b" << "";
    }
    void elegir() {
        QFETCH(QString, carpeta);
        QFETCH(QString, accion);
        QFETCH(QString, queda);
        QFETCH(QString, error);
        auto resolver = [&](QString s) { return s.startsWith(QLatin1Char('@')) ? Ruta(s.mid(1)) : s; };
        Entorno e;
        // Both volumes contain copias/a, and the deeper one counts as its drive. The "retirada"
        // case relies on this when it expects the list to return to copias.
        e.sistema.unidades = {QDir::rootPath(), Ruta(QStringLiteral("copias"))};
        if (!error.isEmpty()) e.ui.Responder(ui::Respuesta::Aceptar);
        QWidget ventana;
        auto* caja = new QLineEdit(resolver(carpeta), &ventana);
        auto* otra = new QLineEdit(&ventana);
        ventana.show();
        // The focus starts on the other box, so its place afterwards tells the outcomes apart:
        // accepting moves it to the folder's box, cancelling leaves it here.
        otra->setFocus();
        // The folder changed since the start: the opener puts the program's back.
        QDir::setCurrent(Ruta(QStringLiteral("copias/b")));
        pruebas::Respondedor<frmCarpetas> r;
        QString rutaInicial;
        r.Encolar([&](frmCarpetas* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Seleccionar Carpeta"));
            QCOMPARE(d->etiCampo->text(), QStringLiteral("Seleccione una carpeta:"));
            QVERIFY(d->btnAceptar->isDefault());
            QCOMPARE(d->btnAceptar->toolTip(), QStringLiteral("Selecciona la carpeta resaltada de la lista"));
            QCOMPARE(d->btnCancelar->toolTip(), QStringLiteral("Abandona esta ventana sin seleccionar ninguna carpeta"));
            rutaInicial = d->Ruta();
            // The part before the first colon is the action and the rest its folder or drive;
            // actions without a colon give an empty dato.
            const QString a = accion.section(QLatin1Char(':'), 0, 0);
            const QString dato = resolver(accion.section(QLatin1Char(':'), 1));
            if (a == QLatin1String("elegir")) {
                auto* modelo = static_cast<QFileSystemModel*>(d->dirCarpetas->model());
                d->dirCarpetas->setCurrentIndex(modelo->index(dato));
                QCOMPARE(d->Ruta(), dato);
                QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
            } else if (a == QLatin1String("unidad") || a == QLatin1String("retirada")) {
                const int i = d->driveCarpetas->findText(dato);
                QVERIFY(i >= 0);
                // Removed only after the dialog has filled its list, so the entry can still be
                // picked although the volume behind it is gone.
                if (a == QLatin1String("retirada")) e.sistema.unidades.removeAll(dato);
                d->driveCarpetas->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, which Qt keeps for choices made by the
                // user, so the signal is sent by hand to make the dialog react.
                emit d->driveCarpetas->activated(i);  // the user's pick
                if (a == QLatin1String("unidad")) {
                    QCOMPARE(d->Ruta(), dato);
                } else {
                    // The lists go back to the folder shown and its drive.
                    QCOMPARE(d->Ruta(), rutaInicial);
                    QCOMPARE(d->driveCarpetas->currentText(), Ruta(QStringLiteral("copias")));
                }
                QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
            } else if (a == QLatin1String("aceptar")) {
                QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
            } else if (a == QLatin1String("intro")) {
                // The key goes to the folder list, not to a button, and still accepts, since the
                // accept button is the dialog's default.
                QTest::keyClick(d->dirCarpetas, Qt::Key_Return);
            } else if (a == QLatin1String("cancelar")) {
                QTest::mouseClick(d->btnCancelar, Qt::LeftButton);
            } else if (a == QLatin1String("esc")) {
                QTest::keyClick(d->dirCarpetas, Qt::Key_Escape);
            } else {
                d->close();
            }
        });
        ElegirCarpeta(caja);
        QCOMPARE(r.Mostrados(), 1);
        QCOMPARE(r.Colgados(), 0);
        // For "=" the box must still hold the text it was created with, whatever the dialog showed
        // meanwhile.
        const QString esperada = queda == QLatin1String("=") ? resolver(carpeta) : resolver(queda);
        QCOMPARE(caja->text(), esperada);
        QCOMPARE(ventana.focusWidget(), queda == QLatin1String("=") ? otra : caja);
        // The test moved to copias/b before opening, so this holds only if the opener returned to
        // the program's folder, after cancelling and errors as well.
        QCOMPARE(QDir::currentPath(), gRutaPrograma);
        // Only the "@" folders exist on a listed volume; for the other rows the dialog starts in
        // the current folder instead.
        if (carpeta.startsWith(QLatin1Char('@'))) QCOMPARE(rutaInicial, resolver(carpeta));
        QCOMPARE(e.Textos(), error.isEmpty() ? QStringList{} : QStringList{error});
        COMPROBAR_MENSAJES(e);
    }

    // The drive list is the system's volumes; the drive of a folder is the
    // deepest volume it lies on; a drive letter names none here.
    void unidades() {
        Entorno e;
        // "/media/usb" is also the beginning of "/media/usb2", which shows whether volumes are
        // matched by whole path parts or by mere text.
        e.sistema.unidades = {QDir::rootPath(), QStringLiteral("/media/usb"), QStringLiteral("/media/usb2"), raiz};
        frmCarpetas d;
        QStringList lista;
        for (int i = 0; i < d.driveCarpetas->count(); ++i) lista << d.driveCarpetas->itemText(i);
        QCOMPARE(lista, e.sistema.unidades);
        QCOMPARE(d.UnidadDe(Ruta(QStringLiteral("copias/a"))), raiz);
        QCOMPARE(d.UnidadDe(QStringLiteral("/media/usb")), QStringLiteral("/media/usb"));
        QCOMPARE(d.UnidadDe(QStringLiteral("/media/usb2/copias")), QStringLiteral("/media/usb2"));
        // "/media/usbx" starts with the text of "/media/usb" but is a different folder, so the
        // deepest volume left for it is the root.
        QCOMPARE(d.UnidadDe(QStringLiteral("/media/usbx/copias")), QDir::rootPath());
        // The letter is returned as the drive even though the list has no such entry, so a result
        // of UnidadDe need not be one of the volumes.
        QCOMPARE(d.UnidadDe(QStringLiteral("c:\\copias")), QStringLiteral("c:"));
        QCOMPARE(d.driveCarpetas->currentText(), raiz);  // the current folder's drive
        QCOMPARE(d.Ruta(), QDir::currentPath());  // the current folder until told otherwise
        // A failed change throws and leaves the folder as it was, as the next line checks.
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, d.EstablecerRuta(QStringLiteral("/no/existe/nunca")));
        QCOMPARE(d.Ruta(), QDir::currentPath());
    }

    // The desktop's volumes: the root first even where the mount table of a
    // container leaves it out, then each mounted root once, in order.
    void unidadesDelEscritorio() {
        // Uses the real system instead of the test's list, so the volumes depend on the machine
        // and only their order and form can be checked.
        const QStringList u = sistema::SistemaEscritorio().Unidades();
        QVERIFY(!u.isEmpty());
        QCOMPARE(u.first(), QDir::rootPath());
        QStringList resto = u.mid(1);
        QVERIFY(!resto.contains(QDir::rootPath()));
        // A set drops repeats, so equal sizes mean that no volume is listed twice.
        QCOMPARE(QSet<QString>(resto.begin(), resto.end()).size(), resto.size());
        QStringList ordenadas = resto;
        ordenadas.sort();
        QCOMPARE(resto, ordenadas);
        // Each entry must be the root of its own mount. A plain folder inside another volume would
        // report that volume's root and fail.
        for (const QString& v : resto) QVERIFY2(QStorageInfo(v).rootPath() == v, qPrintable(v));
    }
};

REGISTRAR_PRUEBA(PruebaSiguienteNumero)
REGISTRAR_PRUEBA(PruebaPreguntaSerieNumero)
REGISTRAR_PRUEBA(PruebaCarpetas)

}  // namespace PRUEBA_UNICA

#include "tst_Dialogos.moc"
