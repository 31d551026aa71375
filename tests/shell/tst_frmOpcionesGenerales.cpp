// The options window, opened from its menu item in the real main window and
// driven offscreen: defaults on a first start, every option through the
// settings store, the rate check, the SMS password in the secret store, the
// listing-header options and the series-B switch behind its key.

#include "core/Opciones.h"
#include "gui/RegistroVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/settings/Configuracion.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmCabeceras.h"
#include "shell/frmContrasenas.h"
#include "shell/frmModoB.h"
#include "shell/frmOpcionesGenerales.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pegar.h"
#include "support/Pruebas.h"
#include "support/Regional.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

// Section read directly when a test has to see whether a key exists at all. GuardarOpcion and
// LeerOpcion take just the key but land in this same section, so both views can be mixed in one
// test.
const QString kOpciones = QStringLiteral("Opciones");
// Key used twice: for the plain copy that may sit in the settings file, and to build the entry's
// name in the secret store.
const QString kClaveContrasena = QStringLiteral("ContraseñaSMS");

// Opens the per-user INI file that has the program's title as both organisation and application.
// QSettings cannot be copied, so the object has to be built in the return statement itself.
// Instances on the same file within one process see each other's changes.
QSettings Almacen() { return QSettings(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion, kTituloAplicacion); }

// Empties the whole store, every section included, so that a test begins as a first start would.
void BorrarTodasLasOpciones() {
    QSettings s = Almacen();
    s.clear();
    // clear() alone changes just the copy in memory; sync() writes it out, which matters to
    // FicheroOpciones because it reads the bytes on disk.
    s.sync();
}

// Every key of section "Opciones" with its value.
QMap<QString, QString> OpcionesGuardadas() {
    // Works on the store itself and not through LeerOpcion, so keys that nobody expected turn up
    // too. The map sorts them, which lets a test compare the whole section with one literal.
    QSettings s = Almacen();
    s.beginGroup(kOpciones);
    QMap<QString, QString> r;
    for (const QString& k : s.childKeys()) r.insert(k, s.value(k).toString());
    return r;
}

// The settings file as raw bytes, to prove that a text is in it nowhere, under whatever key. A
// file that cannot be opened counts as empty.
QByteArray FicheroOpciones() {
    QFile f(configuracion::Fichero(kTituloAplicacion));
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// What a control shows: a check box as "marcada" / "sin marcar", the picture
// combo as the 1-based position of its entry, a box its text.
QString Mostrado(QWidget* w) {
    // The casts are tried in turn and give null for another type. The combo's index starts at 0
    // while the option is stored from 1, so index 4 is returned as "5" and can be compared with
    // the stored text; a widget of any other type gives "?".
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? QStringLiteral("marcada") : QStringLiteral("sin marcar");
    if (auto* c = qobject_cast<QComboBox*>(w)) return QString::number(c->currentIndex() + 1);
    if (auto* c = qobject_cast<QLineEdit*>(w)) return c->text();
    return QStringLiteral("?");
}

// Types as the user does, key by key; letters beyond ASCII as key events
// carrying their text.
void Teclear(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    // With everything selected, the first accepted key replaces the old text. A key the box
    // rejects leaves the old text standing, and some rows of cajasAlSalir count on that.
    caja->selectAll();
    // An empty text, null or not, sends no characters, so the selection has to be deleted
    // explicitly.
    if (texto.isEmpty()) QTest::keyClick(caja, Qt::Key_Delete);
    for (const QChar c : texto) {
        if (c.unicode() < 128) QTest::keyClick(caja, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

using pruebas::AlAbrirModal;

}  // namespace

// The options window inside a shown main window with a company open.
class PruebaBaseOpciones : public QObject {
    Q_OBJECT
protected:
    // Declared before the window so that, even without Terminar, members are destroyed in reverse
    // order and the window goes first, while the environment it uses still exists.
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmBrevantilo> ventana;

    // Puts globals and store back to a first start, then builds a new environment. The main window
    // is left to CrearPrincipal, because a test may need to store options before that window reads
    // them.
    void Iniciar() {
        pruebas::ReiniciarVariables();
        BorrarTodasLasOpciones();
        entorno = std::make_unique<Entorno>();
    }
    // Builds, activates and shows the main window. Options it reads while starting, such as ModoB,
    // must already be in the store when this is called.
    void CrearPrincipal() {
        ventana = std::make_unique<frmBrevantilo>();
        // Replaces the window's Terminar hook with one that does nothing, so that a call to it
        // cannot end anything during the test.
        ventana->Terminar = [] {};
        // The company path has to be in place before MDIForm_Activate is called by hand on the
        // next line.
        gRutaEmpresa = QStringLiteral("01.MDB");
        ventana->MDIForm_Activate();
        ventana->resize(1024, 768);
        ventana->show();
        ventana->activateWindow();
        // Tests that follow the focus or send keys need an active window. On failure QVERIFY
        // returns from this helper alone, not from a test that called it.
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
    }
    // The window is destroyed before the messages are checked, so one raised during its
    // destruction is still counted. The environment goes last because both earlier steps use it.
    void Terminar() {
        ventana.reset();
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
    }

    // A new window from the utilities menu.
    frmOpcionesGenerales* Abrir() {
        // Goes through the real menu item, so the window must have been registered first. Creation
        // order puts the newest window last; the result is null when nothing opened or when the
        // last window is of another type.
        ventana->Item(QStringLiteral("mnuUtiOpcionesGenerales"))->trigger();
        const auto subs = ventana->Area()->subWindowList(QMdiArea::CreationOrder);
        return subs.isEmpty() ? nullptr : qobject_cast<frmOpcionesGenerales*>(subs.last()->widget());
    }
    // Closes the surrounding MDI frame, as its cross would, and not the form inside it. The form
    // must therefore still be sitting directly in its QMdiSubWindow.
    static void CerrarConLaCruz(frmOpcionesGenerales* w) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        sub->close();
    }
    // One entry for both ways out, so that a data row can choose: the accept button or the cross.
    // The two differ in what they store, since the SMS account is written by the button alone.
    static void Cerrar(frmOpcionesGenerales* w, bool aceptar) {
        if (aceptar) w->btnAceptar->click();
        else CerrarConLaCruz(w);
    }
    // Tells whether a close was refused. A closed window is deleted through a deferred event, and
    // no event loop runs between two lines of a test, so those events are delivered here by hand.
    // The QPointer is then null for a deleted window and still set for one that stayed open.
    static bool Abierta(const QPointer<frmOpcionesGenerales>& w) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w && w->isVisible();
    }
};

// Tests of the options window itself. Qt Test runs init() and cleanup() around every data row, so
// each row gets an empty store, a new environment and a new main window.
class PruebaOpcionesGenerales : public PruebaBaseOpciones {
    Q_OBJECT
private slots:
    // Runs once, before the first init(). The menu item, the header link and the series-B key can
    // open these windows only after they are registered.
    void initTestCase() {
        frmOpcionesGenerales::Registrar();
        frmCabeceras::Registrar();
        frmModoB::Registrar();
    }
    void init() {
        Iniciar();
        CrearPrincipal();
    }
    void cleanup() { Terminar(); }

    void primerArranque_data() {
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("cierre") << false;
        QTest::newRow("aceptar") << true;
    }
    // Checks what a first start shows, then that closing alone writes the defaults to the store.
    // The two rows differ only in the four SMS keys that the accept button adds.
    void primerArranque() {
        QFETCH(bool, aceptar);
        QPointer<frmOpcionesGenerales> w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Opciones Generales"));
        for (QCheckBox* c : w->findChildren<QCheckBox*>()) QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        QStringList textos;
        // The tests address boxes by index: 0 characters per line, 1 and 2 picture width and
        // height, 3 SMS destination, 4 user, 5 password, 6 sender, 7 and 8 tax names, 9 and 10
        // currency names, 11 the rate.
        for (int i = 0; i < 12; ++i) textos << w->bdCampo[static_cast<std::size_t>(i)]->text();
        QCOMPARE(textos, (QStringList{"70", "", "", "", "", "", "", "IVA", "RE", "Euros", "Pesetas", "166,386"}));
        // Width and height, with their labels, stay disabled while the article pictures box is
        // unticked.
        QVERIFY(!w->bdCampo[1]->isEnabled() && !w->bdCampo[2]->isEnabled() && !w->etiAncho->isEnabled() && !w->etiAlto->isEnabled());
        // Eight pictures plus a last entry for none. Index 1 is the default and is stored as "2";
        // the entry shows a picture and has no text.
        QCOMPARE(w->imagenSecundaria->count(), 9);
        QCOMPARE(w->imagenSecundaria->currentIndex(), 1);
        QCOMPARE(w->imagenSecundaria->currentText(), QString());

        Cerrar(w, aceptar);
        QVERIFY(!Abierta(w));
        QMap<QString, QString> esperado = {
            {"ComprobarNIF", "No"},          {"ComprobarDC", "No"},
            {"ComprobarProvincia", "No"},    {"ModificarFacturasAlbaranes", "No"},
            {"CabeceraEmpresa", "No"},       {"ImagenesArticulos", "No"},
            {"AnchoImagenArticulo", ""},     {"AltoImagenArticulo", ""},
            {"ArrastrarReferencias", "No"},  {"ImprimirCaracteresLinea", "70"},
            {"NoConfiguracionRegional", "No"}, {"TextoImpuesto1", "IVA"},
            {"TextoImpuesto2", "RE"},        {"TextoMonedaPrincipal", "Euros"},
            {"TextoMonedaSecundaria", "Pesetas"}, {"RelacionPrincipalSecundaria", "166,386"},
            {"ImagenMonedaSecundaria", "2"}};
        // The accept button writes the SMS account even when its boxes are empty, so the keys
        // exist with empty values. The cross leaves them out of the store altogether.
        if (aceptar) {
            esperado.insert("DireccionSMS", "");
            esperado.insert("UsuarioSMS", "");
            esperado.insert("RemitenteSMS", "");
            esperado.insert("DestinoSMS", "");
        }
        // Compares the complete section, so a key too many fails as surely as a missing one. A new
        // option in the window has to be added to the expected map above.
        QCOMPARE(OpcionesGuardadas(), esperado);
        // An empty password leaves no entry in the secret store, not even an empty one.
        QVERIFY(entorno->secretos.valores.isEmpty());
        // The global rate is a number, while the store holds the text "166,386" with a decimal
        // comma.
        QCOMPARE(gCambioMoneda, 166.386);
    }

    // Each row gives the stored text, the control and what it must show, and the text found after
    // closing without a change. The last two columns differ from the first where the window
    // normalises a value.
    void idaYVuelta_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("escrito");
        const char* const casillas[][2] = {{"ComprobarNIF", "chkNIF"},
                                           {"ComprobarDC", "chkDC"},
                                           {"ComprobarProvincia", "chkProvincia"},
                                           {"ModificarFacturasAlbaranes", "chkModificarFacturas"},
                                           {"CabeceraEmpresa", "chkCabecera"},
                                           {"ArrastrarReferencias", "chkArrastrar"},
                                           {"NoConfiguracionRegional", "chkRegional"}};
        // Two rows for each check box, so both states have to survive opening and closing.
        for (const auto& c : casillas) {
            QTest::addRow("%s Si", c[0]) << c[0] << "Si" << c[1] << "marcada" << "Si";
            QTest::addRow("%s No", c[0]) << c[0] << "No" << c[1] << "sin marcar" << "No";
        }
        // Only the exact text "Si" ticks a box. Lower-case "si" counts as unticked and is
        // rewritten as "No" on closing, unlike in the header dialog, where any non-empty value
        // ticks.
        QTest::newRow("si en minúsculas") << "ComprobarNIF" << "si" << "chkNIF" << "sin marcar" << "No";
        QTest::newRow("caracteres") << "ImprimirCaracteresLinea" << "80" << "bdCampo_0" << "80" << "80";
        QTest::newRow("impuesto 1") << "TextoImpuesto1" << "IGIC" << "bdCampo_7" << "IGIC" << "IGIC";
        QTest::newRow("impuesto 2") << "TextoImpuesto2" << "Recargo" << "bdCampo_8" << "Recargo" << "Recargo";
        QTest::newRow("moneda principal") << "TextoMonedaPrincipal" << "Dólares" << "bdCampo_9" << "Dólares" << "Dólares";
        QTest::newRow("moneda secundaria") << "TextoMonedaSecundaria" << "Bolívares" << "bdCampo_10" << "Bolívares" << "Bolívares";
        QTest::newRow("relación") << "RelacionPrincipalSecundaria" << "1,5" << "bdCampo_11" << "1,5" << "1,5";
        QTest::newRow("imagen 5") << "ImagenMonedaSecundaria" << "5" << "imagenSecundaria" << "5" << "5";
        QTest::newRow("imagen Ninguno") << "ImagenMonedaSecundaria" << "9" << "imagenSecundaria" << "9" << "9";
        // Valid positions run from 1 to 9. Both 12 and "x" fall back to the default 2, and closing
        // then stores that 2 in place of the bad value.
        QTest::newRow("imagen fuera de 1 a 9") << "ImagenMonedaSecundaria" << "12" << "imagenSecundaria" << "2" << "2";
        QTest::newRow("imagen no numérica") << "ImagenMonedaSecundaria" << "x" << "imagenSecundaria" << "2" << "2";
    }
    // Stores the option before opening, because the window fills its controls at that moment.
    // Closing with the cross is enough, as none of these keys belongs to the SMS account.
    void idaYVuelta() {
        QFETCH(QString, clave);
        QFETCH(QString, guardado);
        QFETCH(QString, control);
        QFETCH(QString, mostrado);
        QFETCH(QString, escrito);
        GuardarOpcion(clave, guardado);
        QPointer<frmOpcionesGenerales> w = Abrir();
        QVERIFY(w);
        QWidget* c = w->findChild<QWidget*>(control);
        QVERIFY(c);
        QCOMPARE(Mostrado(c), mostrado);
        CerrarConLaCruz(w);
        QCOMPARE(LeerOpcion(clave), escrito);
    }

    // What the user changes reaches the store.
    void cambios_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tecleado");  // "" ticks a check box
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("NIF") << "chkNIF" << "" << "ComprobarNIF" << "Si";
        QTest::newRow("regional") << "chkRegional" << "" << "NoConfiguracionRegional" << "Si";
        QTest::newRow("caracteres") << "bdCampo_0" << "95" << "ImprimirCaracteresLinea" << "95";
        // "<nada>" stands for emptying the box, since "" in this column already means a check box.
        // An emptied count goes back to its default, 70, as the emptied tax name goes back to IVA.
        QTest::newRow("caracteres vacío") << "bdCampo_0" << "<nada>" << "ImprimirCaracteresLinea" << "70";
        QTest::newRow("impuesto vacío") << "bdCampo_7" << "<nada>" << "TextoImpuesto1" << "IVA";
        QTest::newRow("moneda") << "bdCampo_10" << "Soles" << "TextoMonedaSecundaria" << "Soles";
        // An emptied rate is not refused as a zero would be: the rate in force, 166.386, is
        // written back as "166,386".
        QTest::newRow("relación vacía conserva la vigente") << "bdCampo_11" << "<nada>" << "RelacionPrincipalSecundaria" << "166,386";
    }
    void cambios() {
        QFETCH(QString, control);
        QFETCH(QString, tecleado);
        QFETCH(QString, clave);
        QFETCH(QString, escrito);
        QPointer<frmOpcionesGenerales> w = Abrir();
        QVERIFY(w);
        // The lookup by type decides the branch: it gives null when the name belongs to a line
        // edit. The store is empty here, so the box starts unticked and a single click ticks it.
        if (auto* c = w->findChild<QCheckBox*>(control)) {
            c->click();
        } else {
            auto* caja = w->findChild<QLineEdit*>(control);
            QVERIFY(caja);
            // The box's page must be the current one, as a box on a hidden page cannot take the
            // focus. This relies on the box being a direct child of its tab page.
            w->tabFichero->setCurrentWidget(caja->parentWidget());
            Teclear(caja, tecleado == QLatin1String("<nada>") ? QString() : tecleado);
        }
        // Closes with the focus still in the box, so the text must reach the store without the
        // user leaving the box first.
        CerrarConLaCruz(w);
        QCOMPARE(LeerOpcion(clave), escrito);
    }

    void imagenesDeArticulos_data() {
        QTest::addColumn<bool>("desmarcar");
        QTest::newRow("se conservan") << false;
        QTest::newRow("desmarcadas") << true;
    }
    // The sizes belong to the pictures switch. While it is on they are kept as they are; turning
    // it off empties both, in the window and in the store.
    void imagenesDeArticulos() {
        QFETCH(bool, desmarcar);
        GuardarOpcion(QStringLiteral("ImagenesArticulos"), QStringLiteral("Si"));
        GuardarOpcion(QStringLiteral("AnchoImagenArticulo"), QStringLiteral("2,5"));
        GuardarOpcion(QStringLiteral("AltoImagenArticulo"), QStringLiteral("3"));
        QPointer<frmOpcionesGenerales> w = Abrir();
        QVERIFY(w->chkImagenes->isChecked());
        QVERIFY(w->bdCampo[1]->isEnabled() && w->etiAncho->isEnabled() && w->etiAlto->isEnabled());
        QCOMPARE(w->bdCampo[1]->text(), QStringLiteral("2,5"));
        QCOMPARE(w->bdCampo[2]->text(), QStringLiteral("3"));
        if (desmarcar) {
            w->chkImagenes->click();
            // Emptied at once, not only when saved.
            QCOMPARE(w->bdCampo[1]->text(), QString());
            QCOMPARE(w->bdCampo[2]->text(), QString());
            QVERIFY(!w->bdCampo[2]->isEnabled() && !w->etiAncho->isEnabled());
        }
        CerrarConLaCruz(w);
        QCOMPARE(LeerOpcion(QStringLiteral("ImagenesArticulos")), desmarcar ? QStringLiteral("No") : QStringLiteral("Si"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoImagenArticulo")), desmarcar ? QString() : QStringLiteral("2,5"));
        QCOMPARE(LeerOpcion(QStringLiteral("AltoImagenArticulo")), desmarcar ? QString() : QStringLiteral("3"));
    }

    // Two results per row: "mientras" is the text while the focus is still in the box, after the
    // filter on typed or pasted characters, and "alSalir" is the text once Tab has left it and the
    // number has been put in its final form.
    void cajasAlSalir_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("pegar");  // else typed
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mientras");
        QTest::addColumn<QString>("alSalir");
        // The dot is turned into the decimal comma as it is typed, so the text already reads "2,5"
        // before Tab.
        QTest::newRow("ancho con punto") << 1 << false << "2.5" << "2,5" << "2,5";
        QTest::newRow("alto entero") << 2 << false << "3" << "3" << "3";
        QTest::newRow("alto negativo") << 2 << false << "-1,25" << "-1,25" << "-1,25";
        QTest::newRow("ancho sin número") << 1 << false << "x" << "" << "";
        // This box takes digits and nothing else: of "7a," just the 7 is left.
        QTest::newRow("caracteres solo cifras") << 0 << false << "7a," << "7" << "7";
        // Typing does not limit the decimals here; leaving does, by rounding. 1,23456789 has 8
        // after its sixth decimal, so 1,234567 becomes 1,234568.
        QTest::newRow("relación hasta seis decimales") << 11 << false << "1,23456789" << "1,23456789" << "1,234568";
        QTest::newRow("relación sin número") << 11 << false << "abc" << "166,386" << "166,386";  // letters never reach it
        QTest::newRow("relación con punto decimal") << 11 << false << "166.386" << "166,386" << "166,386";
        // A paste is filtered like typing: the dot becomes a comma and the space and letters are
        // dropped.
        QTest::newRow("ancho pegado con punto") << 1 << true << "2.5 cm" << "2,5" << "2,5";
        // Only the first comma survives. The second is dropped and its digits close up, so "1,2,5"
        // gives "1,25".
        QTest::newRow("ancho pegado con dos comas") << 1 << true << "1,2,5" << "1,25" << "1,25";
        QTest::newRow("alto pegado de letras") << 2 << true << "abc" << "" << "";
        // The paste is cut at six characters, with the sign and the comma counted: "-12.34567"
        // becomes "-12,34". It is cut and not rounded.
        QTest::newRow("alto pegado más largo") << 2 << true << "-12.34567" << "-12,34" << "-12,34";
        // The spaces go before the limit of three characters applies, so "123" remains; counting
        // the leading space would have left "12".
        QTest::newRow("caracteres pegados") << 0 << true << " 1234 " << "123" << "123";
        // Cut first to fourteen characters, "1,234567890123", and then rounded to six decimals on
        // leaving, which gives "1,234568".
        QTest::newRow("relación pegada más larga") << 11 << true << "1,2345678901234567" << "1,234567890123" << "1,234568";
    }
    // Enters a text by keys or by paste, looks at the box before and after Tab, and then checks
    // that the window can be closed.
    void cajasAlSalir() {
        QFETCH(int, caja);
        QFETCH(bool, pegar);
        QFETCH(QString, tecleado);
        QFETCH(QString, mientras);
        QFETCH(QString, alSalir);
        // Without this option the width and height boxes are disabled and would take no keys.
        GuardarOpcion(QStringLiteral("ImagenesArticulos"), QStringLiteral("Si"));
        QPointer<frmOpcionesGenerales> w = Abrir();
        QLineEdit* c = w->bdCampo[static_cast<std::size_t>(caja)];
        w->tabFichero->setCurrentWidget(c->parentWidget());
        // For a paste the box is emptied first, so the result comes from the pasted text alone.
        Teclear(c, pegar ? QString() : tecleado);
        if (pegar) pruebas::Pegar(c, tecleado);
        QCOMPARE(c->text(), mientras);
        QTest::keyClick(c, Qt::Key_Tab);
        QCOMPARE(c->text(), alSalir);
        // A rate of 0 would keep the window open.
        if (caja == 11) Teclear(c, QStringLiteral("2"));
        CerrarConLaCruz(w);
        QVERIFY(!Abierta(w));
    }

    // Enter moves on and Esc back, and neither reaches the box.
    void introYEscape() {
        // Starts on the first tax box, on the second page. Return has to go to box 8 and Esc back
        // to box 7, and the window must still be open afterwards, so Esc does not close it either.
        QPointer<frmOpcionesGenerales> w = Abrir();
        w->tabFichero->setCurrentIndex(1);
        w->bdCampo[7]->setFocus();
        QTest::keyClick(w->bdCampo[7], Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->bdCampo[8]);
        QTest::keyClick(w->bdCampo[8], Qt::Key_Escape);
        QCOMPARE(w->focusWidget(), w->bdCampo[7]);
        QVERIFY(Abierta(w));
        CerrarConLaCruz(w);
    }

    void tasaNoValida_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("texto, aceptar") << "abc" << true;
        QTest::newRow("texto, cierre") << "abc" << false;
        QTest::newRow("cero") << "0" << true;
        QTest::newRow("negativa") << "-1,5" << false;
    }
    // A rate that is not above zero must hold the window open on both ways out, store nothing and
    // leave the global rate alone. Once corrected, the same way out has to work and keep the other
    // changes made before the refusal.
    void tasaNoValida() {
        QFETCH(QString, tecleado);
        QFETCH(bool, aceptar);
        QPointer<frmOpcionesGenerales> w = Abrir();
        // Begins on the first page, so that finding page 1 current later proves that the window
        // moved to the rate by itself.
        w->tabFichero->setCurrentIndex(0);
        // This change and the next are witnesses: after the refusal neither may be in the store,
        // and the ticked box must still be there to be saved at the second attempt.
        w->chkNIF->click();
        w->bdCampo[4]->setText(QStringLiteral("usuario"));
        // setText skips the filter on keys, the only way for "abc" to get into this box.
        w->bdCampo[11]->setText(tecleado);
        // The answer is queued beforehand, because the message is put up and answered inside the
        // call that closes the window.
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        Cerrar(w, aceptar);
        QCOMPARE(entorno->Textos(),
                 QStringList{QStringLiteral("La relación entre la moneda principal y la secundaria debe ser un número mayor que cero.")});
        QCOMPARE(entorno->ui.Mensajes().front().titulo, QStringLiteral("Opciones Generales"));
        QVERIFY(Abierta(w));
        QCOMPARE(w->tabFichero->currentIndex(), 1);
        QCOMPARE(w->focusWidget(), w->bdCampo[11]);
        // An empty section shows that the rate is checked before the first option is written, so a
        // refusal never leaves the options half saved.
        QVERIFY(OpcionesGuardadas().isEmpty());
        QCOMPARE(gCambioMoneda, 166.386);

        Teclear(w->bdCampo[11], QStringLiteral("2,5"));
        Cerrar(w, aceptar);
        QVERIFY(!Abierta(w));
        QCOMPARE(gCambioMoneda, 2.5);
        QCOMPARE(LeerOpcion(QStringLiteral("RelacionPrincipalSecundaria")), QStringLiteral("2,5"));
        QCOMPARE(LeerOpcion(QStringLiteral("ComprobarNIF")), QStringLiteral("Si"));
    }

    void cuentaSMS_data() {
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("aceptar") << true;
        QTest::newRow("cierre") << false;
    }
    // The SMS account is saved by the accept button only; with the cross, what was typed is lost
    // and the stored values stay. The destination is not touched, so it must read the same either
    // way.
    void cuentaSMS() {
        QFETCH(bool, aceptar);
        GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("juan"));
        GuardarOpcion(QStringLiteral("RemitenteSMS"), QStringLiteral("Taller"));
        GuardarOpcion(QStringLiteral("DestinoSMS"), QStringLiteral("600111222"));
        QPointer<frmOpcionesGenerales> w = Abrir();
        QCOMPARE(w->bdCampo[4]->text(), QStringLiteral("juan"));
        QCOMPARE(w->bdCampo[6]->text(), QStringLiteral("Taller"));
        QCOMPARE(w->bdCampo[3]->text(), QStringLiteral("600111222"));
        w->tabFichero->setCurrentIndex(2);
        // The blanks around the name are kept as typed, unlike those around the gateway's address,
        // which are trimmed.
        Teclear(w->bdCampo[4], QStringLiteral(" pedro "));
        Teclear(w->bdCampo[6], QStringLiteral("Carpintería"));
        Cerrar(w, aceptar);
        QVERIFY(!Abierta(w));
        QCOMPARE(LeerOpcion(QStringLiteral("UsuarioSMS")), aceptar ? QStringLiteral(" pedro ") : QStringLiteral("juan"));
        QCOMPARE(LeerOpcion(QStringLiteral("RemitenteSMS")), aceptar ? QStringLiteral("Carpintería") : QStringLiteral("Taller"));
        QCOMPARE(LeerOpcion(QStringLiteral("DestinoSMS")), QStringLiteral("600111222"));
    }

    // The SMS gateway's address on the SMS page: read, and written by the
    // accept button only when the sender could use it (https); refused, the
    // window stays on the box and stores none of the SMS account.
    void direccionSMS_data() {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("mensaje");  // empty: accepted
        QTest::addColumn<QString>("guardada");
        // The address stored before each row. It must survive a refusal and a close with the
        // cross.
        const QString antes = QStringLiteral("https://antes.example.org");
        // The surrounding blanks are removed before the address is checked and stored; the final
        // slash stays.
        QTest::newRow("https") << " https://sms.example.org/ " << true << "" << "https://sms.example.org/";
        // An empty address is accepted and clears the stored one, so the https rule applies only
        // when something was typed.
        QTest::newRow("borrada") << "" << true << "" << "";
        QTest::newRow("sin https") << "http://sms.example.org" << true
                                   << "La dirección del servicio de SMS debe empezar por https://." << antes;
        QTest::newRow("no es una dirección") << "sms" << true << "La dirección del servicio de SMS debe empezar por https://." << antes;
        // The cross neither checks nor stores the address, so even a valid new one is dropped
        // without a message.
        QTest::newRow("cerrada con la cruz") << "https://otra.example.org" << false << "" << antes;
    }
    // Changes the address and the user together, so that a refused address can be seen to hold
    // back the user as well.
    void direccionSMS() {
        QFETCH(QString, tecleada);
        QFETCH(bool, aceptar);
        QFETCH(QString, mensaje);
        QFETCH(QString, guardada);
        GuardarOpcion(QStringLiteral("DireccionSMS"), QStringLiteral("https://antes.example.org"));
        GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("juan"));
        QPointer<frmOpcionesGenerales> w = Abrir();
        QLineEdit* caja = w->findChild<QLineEdit*>(QStringLiteral("txtDireccionSMS"));
        QVERIFY(caja);
        QCOMPARE(caja->text(), QStringLiteral("https://antes.example.org"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&SMS"));
        w->tabFichero->setCurrentIndex(2);
        Teclear(caja, tecleada);
        Teclear(w->bdCampo[4], QStringLiteral("pedro"));
        if (!mensaje.isEmpty()) entorno->ui.Responder(ui::Respuesta::Aceptar);
        // Leaves the SMS page before closing, so that a refusal has to bring that page back along
        // with the focus.
        w->tabFichero->setCurrentIndex(0);
        Cerrar(w, aceptar);
        if (!mensaje.isEmpty()) {
            QCOMPARE(entorno->Textos(), QStringList{mensaje});
            QVERIFY(Abierta(w));
            QCOMPARE(w->tabFichero->currentIndex(), 2);
            QCOMPARE(w->focusWidget(), caja);
            QCOMPARE(LeerOpcion(QStringLiteral("UsuarioSMS")), QStringLiteral("juan"));
            // A refused address blocks just the accept button; the cross still closes the window,
            // and the stored address is left alone.
            CerrarConLaCruz(w);
        }
        QVERIFY(!Abierta(w));
        QCOMPARE(LeerOpcion(QStringLiteral("DireccionSMS")), guardada);
    }

    void contrasenaSMS_data() {
        QTest::addColumn<bool>("falla");          // the secret store does not answer
        QTest::addColumn<QString>("enAlmacen");   // in the store before
        QTest::addColumn<QString>("enClaro");     // left in the settings file by an earlier version
        QTest::addColumn<QString>("tecleada");    // null: left as shown
        QTest::addColumn<bool>("mensaje");
        QTest::addColumn<QString>("secreto");     // in the store after; null: none
        QTest::addColumn<bool>("quedaEnClaro");
        QTest::addColumn<bool>("aviso");          // told at opening that the copy left the settings file
        // Null means none, or nothing typed. It has to stay distinct from "", which in the
        // "tecleada" column means that the user empties the box.
        const QString nada;
        QTest::newRow("nueva") << false << nada << nada << "s3cr3t-Ñ" << false << "s3cr3t-Ñ" << false << false;
        QTest::newRow("cambiada") << false << "vieja" << nada << "nueva" << false << "nueva" << false << false;
        QTest::newRow("sin cambios") << false << "vieja" << nada << nada << false << "vieja" << false << false;
        // Saving an empty password removes the entry from the secret store; it does not leave an
        // empty one behind.
        QTest::newRow("borrada") << false << "vieja" << nada << "" << false << nada << false << false;
        // A plain copy in the settings file is shown, ends up in the secret store and is gone from
        // the file, with no message when the store answers.
        QTest::newRow("en claro pasa al almacén") << false << nada << "antigua" << nada << false << "antigua" << false << false;
        QTest::newRow("en claro sustituida") << false << nada << "antigua" << "nueva" << false << "nueva" << false << false;
        QTest::newRow("almacén que falla") << true << nada << nada << "s3cr3t" << true << nada << false << false;
        // A store that fails matters only when there is a new password to save: untouched, the
        // window closes and the rest of the SMS account is stored.
        QTest::newRow("almacén que falla, sin cambios") << true << nada << nada << nada << false << nada << false << false;
        // The store cannot take the plain copy, yet the copy still leaves the file. From then on
        // the password lives just in the open window, and the notice at opening says so.
        QTest::newRow("almacén que falla, en claro") << true << nada << "antigua" << nada << false << nada << false << true;
        // Both messages in one run: the notice at opening about the removed copy, and then the
        // refusal when the changed password cannot be saved.
        QTest::newRow("almacén que falla, en claro cambiada") << true << nada << "antigua" << "otra" << true << nada << false << true;
    }
    // Sets up the secret store and the settings file, opens the window, perhaps types a password,
    // and accepts. It then checks the messages, the store and the raw file, and that the password
    // stays out of the file after the window has closed.
    void contrasenaSMS() {
        QFETCH(bool, falla);
        QFETCH(QString, enAlmacen);
        QFETCH(QString, enClaro);
        QFETCH(QString, tecleada);
        QFETCH(bool, mensaje);
        QFETCH(QString, secreto);
        QFETCH(bool, quedaEnClaro);
        QFETCH(bool, aviso);
        // Builds the entry's name with the store's own function, so the test looks under the same
        // name that the program uses.
        const QString nombre = secretos::AlmacenMemoria::Nombre(kTituloAplicacion, kClaveContrasena);
        if (!enAlmacen.isNull()) entorno->secretos.valores.insert(nombre, enAlmacen);
        if (!enClaro.isNull()) GuardarOpcion(kClaveContrasena, enClaro);
        entorno->secretos.falla = falla;
        QStringList textos;
        // This answer must be queued before Abrir, since the notice appears while the window is
        // opening.
        if (aviso) {
            entorno->ui.Responder(ui::Respuesta::Aceptar);
            textos << QStringLiteral("La contraseña de SMS estaba guardada sin protección en el fichero de configuración y se ha "
                                     "borrado de él: el escritorio no ofrece ningún almacén seguro de contraseñas.\nLa contraseña "
                                     "solo se conserva en la ventana que la ha leído, mientras siga abierta; escríbala de nuevo "
                                     "la próxima vez.");
        }

        QPointer<frmOpcionesGenerales> w = Abrir();
        // The copy no store could take is gone from the file once read.
        if (aviso) QVERIFY(!FicheroOpciones().contains(enClaro.toUtf8()));
        QCOMPARE(entorno->Textos(), textos);
        QCOMPARE(w->bdCampo[5]->echoMode(), QLineEdit::Password);
        // The condition groups as (stored and not failing): a password in a working secret store
        // comes first, and otherwise the plain copy, which may be null, is what the box shows.
        const QString mostrada = !enAlmacen.isNull() && !falla ? enAlmacen : enClaro;
        QCOMPARE(w->bdCampo[5]->text(), mostrada.isNull() ? QString() : mostrada);
        w->tabFichero->setCurrentIndex(2);
        // The user name is the witness of the save: it must be in the store after a success and
        // have no key at all when the password was refused.
        w->bdCampo[4]->setText(QStringLiteral("usuario"));
        if (!tecleada.isNull()) Teclear(w->bdCampo[5], tecleada);
        if (mensaje) entorno->ui.Responder(ui::Respuesta::Aceptar);
        w->btnAceptar->click();

        if (mensaje) {
            textos << QStringLiteral("No se ha podido guardar la contraseña de SMS: el escritorio no ofrece ningún almacén seguro "
                                     "de contraseñas.\nLa contraseña no se ha guardado.");
            QCOMPARE(entorno->Textos(), textos);
            QVERIFY(Abierta(w));
            QCOMPARE(w->focusWidget(), w->bdCampo[5]);
            QVERIFY(!configuracion::Existe(kTituloAplicacion, kOpciones, QStringLiteral("UsuarioSMS")));
        } else {
            QCOMPARE(entorno->Textos(), textos);
            QVERIFY(!Abierta(w));
            QCOMPARE(LeerOpcion(QStringLiteral("UsuarioSMS")), QStringLiteral("usuario"));
        }
        QCOMPARE(entorno->secretos.valores.value(nombre), secreto.isNull() ? QString() : secreto);
        // The map gives an empty string for a missing entry too, so whether the entry exists is
        // checked apart from its value.
        QCOMPARE(entorno->secretos.valores.contains(nombre), !secreto.isNull());
        QCOMPARE(configuracion::Existe(kTituloAplicacion, kOpciones, kClaveContrasena), quedaEnClaro);
        // Nothing typed ever reaches the settings file, in any encoding.
        const QByteArray fichero = FicheroOpciones();
        // Skips null and "" alike, because any byte array contains an empty one. The second check
        // looks for the percent-encoded form, in which the Ñ of "s3cr3t-Ñ" would be %C3%91.
        if (!tecleada.isEmpty()) {
            QVERIFY(!fichero.contains(tecleada.toUtf8()));
            QVERIFY(!fichero.contains(QUrl::toPercentEncoding(tecleada)));
        }
        if (!enClaro.isNull() && !quedaEnClaro) QVERIFY(!fichero.contains(enClaro.toUtf8()));
        // The window is still there only when the save was refused. Closing it with the cross must
        // not put the password back in the settings file.
        if (w) CerrarConLaCruz(w);
        QCOMPARE(configuracion::Existe(kTituloAplicacion, kOpciones, kClaveContrasena), quedaEnClaro);
    }

    // A later window shows the password the store holds.
    void contrasenaSeLeeDelAlmacen() {
        // Saves the password from a first window and waits until that one is gone, so the second
        // can only have got it from outside the first.
        QPointer<frmOpcionesGenerales> w = Abrir();
        w->tabFichero->setCurrentIndex(2);
        Teclear(w->bdCampo[5], QStringLiteral("clave-1"));
        w->btnAceptar->click();
        QVERIFY(!Abierta(w));
        QPointer<frmOpcionesGenerales> otra = Abrir();
        QCOMPARE(otra->bdCampo[5]->text(), QStringLiteral("clave-1"));
        CerrarConLaCruz(otra);
    }

    // Opens the header dialog from the link, by mouse and then by keyboard. One stored key shows
    // that the dialog reads the options, and one click that it writes them.
    void cabecerasDesdeElEnlace() {
        GuardarOpcion(QStringLiteral("DomicilioCabeceraEmpresa"), QStringLiteral("Si"));
        QPointer<frmOpcionesGenerales> w = Abrir();
        QCOMPARE(w->etiCampo0->text(), QStringLiteral("Configuración ..."));
        bool visto = false;
        // Must be set up before the click: the dialog is modal, so mouseClick does not return
        // until it has been closed, and the checks have to run inside it.
        AlAbrirModal([&visto](QWidget* m) {
            auto* d = qobject_cast<frmCabeceras*>(m);
            if (!d) return;
            // Box 1 is the address, stored above, and box 0 the company name, which was never
            // written. Box 4, clicked next, is the NIF.
            visto = d->chkCabecera[1]->isChecked() && !d->chkCabecera[0]->isChecked();
            d->chkCabecera[4]->click();
            d->btnAceptar->click();
        });
        QTest::mouseClick(w->etiCampo0, Qt::LeftButton);
        QVERIFY(visto);
        QCOMPARE(LeerOpcion(QStringLiteral("NIFCabeceraEmpresa")), QStringLiteral("Si"));
        QCOMPARE(LeerOpcion(QStringLiteral("DomicilioCabeceraEmpresa")), QStringLiteral("Si"));
        QCOMPARE(LeerOpcion(QStringLiteral("RazonSocialCabeceraEmpresa")), QString());
        // The same dialog from the keyboard.
        AlAbrirModal([&visto](QWidget* m) { visto = qobject_cast<frmCabeceras*>(m) != nullptr; });
        visto = false;
        w->etiCampo0->setFocus();
        QTest::keyClick(w->etiCampo0, Qt::Key_Space);
        QVERIFY(visto);
        CerrarConLaCruz(w);
    }

    // The link turns blue under the mouse and black again over the window,
    // and either clears the main window's hint.
    void enlaceBajoElRaton() {
        // Sends the events directly, as there is no real pointer over an offscreen window. The
        // hint is written again before each step, so that finding the panel empty proves that this
        // step cleared it.
        QPointer<frmOpcionesGenerales> w = Abrir();
        ventana->EscribirPanel(1, QStringLiteral("pista"));
        QEvent entrar(QEvent::Enter);
        QCoreApplication::sendEvent(w->etiCampo0, &entrar);
        QCOMPARE(w->etiCampo0->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(ventana->TextoPanel(1), QString());
        ventana->EscribirPanel(1, QStringLiteral("pista"));
        QWidget* pagina = w->tabFichero->widget(0);
        // A move with no button pressed over the first page, the one that holds the link. The
        // global position is worked out from the local one so that the two agree.
        QMouseEvent mover(QEvent::MouseMove, QPointF(2, 2), pagina->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(pagina, &mover);
        QCOMPARE(w->etiCampo0->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(ventana->TextoPanel(1), QString());
        CerrarConLaCruz(w);
    }

    // The button opens the password editor behind the level-3 gate; with no
    // level-3 password set the gate lets it through without asking.
    void contrasenas() {
        QPointer<frmOpcionesGenerales> w = Abrir();
        QCOMPARE(w->btnContrasenas->text(), QStringLiteral("Accesos y &Contraseñas ..."));
        int abiertos = 0;
        RegistrarVentana(QStringLiteral("frmContraseñas"), [&abiertos](QWidget*) -> QWidget* {
            auto* d = new QDialog;
            ++abiertos;
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
        w->btnContrasenas->click();
        // Puts the real window back before the first check, since a failing QCOMPARE returns at
        // once and would leave in the registry a lambda that refers to this function's local
        // counter.
        frmContrasenas::Registrar();
        QCOMPARE(abiertos, 1);
        QCOMPARE(entorno->Textos(), QStringList{});
        QVERIFY(!QApplication::activeModalWidget());
        CerrarConLaCruz(w);
    }

    // One control on each page, a check box and two line edits, since the key has to work wherever
    // the focus is.
    void modoBConSuTecla_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("control");
        QTest::newRow("General") << 0 << "chkNIF";
        QTest::newRow("Región / País") << 1 << "bdCampo_9";
        QTest::newRow("SMS") << 2 << "bdCampo_4";
    }
    // The key must open the series-B dialog and leave the focused control unchanged.
    void modoBConSuTecla() {
        QFETCH(int, pagina);
        QFETCH(QString, control);
        QPointer<frmOpcionesGenerales> w = Abrir();
        w->tabFichero->setCurrentIndex(pagina);
        QWidget* c = w->findChild<QWidget*>(control);
        c->setFocus();
        const QString antes = Mostrado(c);
        int abierto = 0;
        AlAbrirModal([&abierto](QWidget* m) {
            if (qobject_cast<frmModoB*>(m)) ++abierto;
        });
        QTest::keyClick(c, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(abierto, 1);
        QCOMPARE(Mostrado(c), antes);
        // Without Shift it is not the switch's key.
        QTest::keyClick(c, Qt::Key_F10, Qt::ControlModifier);
        // Lets pending events run, so a dialog opened late would not be missed before the count is
        // checked again.
        QCoreApplication::processEvents();
        QCOMPARE(abierto, 1);
        CerrarConLaCruz(w);
    }

    // The shared instance other windows read the pictures from loads unseen
    // and writes the options back when closed; it asks nothing even when the
    // stored rate is wrong, and keeps that rate.
    void instanciaCompartida() {
        GuardarOpcion(QStringLiteral("RelacionPrincipalSecundaria"), QStringLiteral("abc"));
        GuardarOpcion(QStringLiteral("ComprobarDC"), QStringLiteral("Si"));
        // The first call creates the instance and the next one returns the same. It belongs to the
        // code under test, so it is followed through a QPointer and not deleted here.
        QPointer<frmOpcionesGenerales> c = frmOpcionesGenerales::Compartida();
        QCOMPARE(frmOpcionesGenerales::Compartida(), c.data());
        QVERIFY(c->isHidden());
        // One fewer than the nine entries of the combo, because the last entry stands for none and
        // has no picture.
        QCOMPARE(c->listaimagenes().size(), 8);
        // Each picture is compared with all the earlier ones, so a picture loaded twice fails even
        // when the number of pictures is right.
        QList<QImage> vistas;
        for (const QIcon& i : c->listaimagenes()) {
            const QImage img = i.pixmap(16, 16).toImage();
            QCOMPARE(img.size(), QSize(16, 16));
            QVERIFY(!vistas.contains(img));
            vistas << img;
        }
        c->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing destroys the shared instance, so a pointer kept from Compartida is not valid
        // after a close.
        QVERIFY(!c);
        QCOMPARE(LeerOpcion(QStringLiteral("ComprobarDC")), QStringLiteral("Si"));
        // This key was never stored, so finding "No" shows that closing wrote the full set of
        // options and not just those that had been there. The bad rate is kept as "abc", and the
        // global rate does not change.
        QCOMPARE(LeerOpcion(QStringLiteral("ComprobarNIF")), QStringLiteral("No"));
        QCOMPARE(LeerOpcion(QStringLiteral("RelacionPrincipalSecundaria")), QStringLiteral("abc"));
        QCOMPARE(gCambioMoneda, 166.386);
    }

    // The sign-up page: its own setting, or else the gateway's address.
    void direccionDelServicioSMS_data() {
        QTest::addColumn<QString>("pagina");     // DireccionServicioSMS
        QTest::addColumn<QString>("servicio");   // DireccionSMS
        QTest::addColumn<QString>("direccion");  // the one shown and opened
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin dirección") << "" << "" << "" << "No hay configurada ninguna dirección del servicio de SMS.";
        // The address is shown in the tooltip even when it is going to be refused; the https rule
        // is applied on the click.
        QTest::newRow("sin https") << "http://sms.example.org" << "" << "http://sms.example.org"
                                   << "La dirección del servicio de SMS debe empezar por https://.";
        QTest::newRow("abre la página") << "https://sms.example.org/alta" << "https://sms.example.org"
                                        << "https://sms.example.org/alta" << "";
        // With no sign-up page of its own, the button falls back to the gateway's address.
        QTest::newRow("la del servicio") << "" << "https://sms.example.org" << "https://sms.example.org" << "";
    }
    // Checks the address twice, in the button's tooltip and in what is opened by the click.
    // Exactly one of two things must happen: a message or an opened page.
    void direccionDelServicioSMS() {
        QFETCH(QString, pagina);
        QFETCH(QString, servicio);
        QFETCH(QString, direccion);
        QFETCH(QString, mensaje);
        // An empty column leaves the key out of the store, as on a machine where it was never set.
        if (!pagina.isEmpty()) GuardarOpcion(QStringLiteral("DireccionServicioSMS"), pagina);
        if (!servicio.isEmpty()) GuardarOpcion(QStringLiteral("DireccionSMS"), servicio);
        QPointer<frmOpcionesGenerales> w = Abrir();
        QCOMPARE(w->btnUsuarioContrasena->toolTip(), direccion);
        if (!mensaje.isEmpty()) entorno->ui.Responder(ui::Respuesta::Aceptar);
        w->btnUsuarioContrasena->click();
        QCOMPARE(entorno->Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        // The environment records what would have been opened, so no browser is started.
        QCOMPARE(entorno->sistema.abiertos, mensaje.isEmpty() ? QStringList{direccion} : QStringList());
        CerrarConLaCruz(w);
    }
};

// The rate and the picture sizes mean the same on every desktop: shown and
// read with the program's separators, stored with the decimal comma.
class PruebaOpcionesRegional : public PruebaBaseOpciones {
    Q_OBJECT
private slots:
    // Only the options window is opened in this class, so it is the only one registered.
    void initTestCase() { frmOpcionesGenerales::Registrar(); }
    void init() {
        Iniciar();
        CrearPrincipal();
    }
    void cleanup() { Terminar(); }

    void numeros_data() {
        pruebas::ColumnaRegional();
        QTest::addColumn<QString>("relacion");   // typed; "" keeps the first start's
        QTest::addColumn<QString>("ancho");
        QTest::addColumn<QString>("alto");
        QTest::addColumn<QString>("guardada");   // the stored rate
        QTest::addColumn<double>("cambio");
        QTest::addColumn<QString>("anchoGuardado");
        // The same three rows for each regional setting. The expected texts do not depend on it,
        // and that is the point of the test.
        for (const QByteArray& r : pruebas::Regionales()) {
            pruebas::FilaRegional("primer arranque", r) << "" << "" << "" << "166,386" << 166.386 << "";
            // The dot must be read as the decimal sign everywhere: 166.386 is a little over 166,
            // and not 166386 as it would be where the dot groups thousands.
            pruebas::FilaRegional("relación con punto", r) << "166.386" << "2.5" << "3" << "166,386" << 166.386 << "2,5";
            pruebas::FilaRegional("relación con coma", r) << "200,5" << "0,75" << "1" << "200,5" << 200.5 << "0,75";
        }
    }
    // Types the numbers under the row's regional setting, leaves the boxes, accepts, and then
    // compares the box, the stored text and the global number. Opening again closes the circle.
    void numeros() {
        USAR_REGIONAL_DE_LA_FILA();
        QFETCH(QString, relacion);
        QFETCH(QString, ancho);
        QFETCH(QString, alto);
        QFETCH(QString, guardada);
        QFETCH(double, cambio);
        QFETCH(QString, anchoGuardado);
        // The size boxes take keys only while the pictures option is on, so it is stored before
        // the window opens.
        if (!ancho.isEmpty()) GuardarOpcion(QStringLiteral("ImagenesArticulos"), QStringLiteral("Si"));
        QPointer<frmOpcionesGenerales> w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->bdCampo[11]->text(), QStringLiteral("166,386"));
        if (!relacion.isEmpty()) {
            w->tabFichero->setCurrentWidget(w->bdCampo[11]->parentWidget());
            Teclear(w->bdCampo[11], relacion);
            QTest::keyClick(w->bdCampo[11], Qt::Key_Tab);
            QCOMPARE(w->bdCampo[11]->text(), guardada);
            w->tabFichero->setCurrentWidget(w->bdCampo[1]->parentWidget());
            Teclear(w->bdCampo[1], ancho);
            Teclear(w->bdCampo[2], alto);
            QTest::keyClick(w->bdCampo[2], Qt::Key_Tab);
            QCOMPARE(w->bdCampo[1]->text(), anchoGuardado);
        }
        Cerrar(w, true);  // no "mayor que cero" message: the close goes through
        QVERIFY(!Abierta(w));
        QCOMPARE(LeerOpcion(QStringLiteral("RelacionPrincipalSecundaria")), guardada);
        QCOMPARE(gCambioMoneda, cambio);
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoImagenArticulo")), anchoGuardado);
        // Compared with the typed text itself, which works because the heights in the rows are
        // whole numbers and need no comma.
        QCOMPARE(LeerOpcion(QStringLiteral("AltoImagenArticulo")), alto);
        // Opened again, it shows what it stored.
        w = Abrir();
        QCOMPARE(w->bdCampo[11]->text(), guardada);
        QCOMPARE(w->bdCampo[1]->text(), anchoGuardado);
        Cerrar(w, false);
    }
};

// The header dialog on its own, without the main window: five check boxes, each tied to one stored
// key.
class PruebaCabeceras : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
private slots:
    void init() {
        pruebas::ReiniciarVariables();
        BorrarTodasLasOpciones();
        entorno = std::make_unique<Entorno>();
    }
    // The messages are checked while the environment still exists; it is released afterwards.
    void cleanup() {
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
    }

    // The lists follow the order of frmCabeceras::Claves(): position 0 is the company name and
    // position 4 the NIF. "marcadas" is what the dialog shows on opening, and "escrito" what all
    // five keys hold after closing.
    void idaYVuelta_data() {
        QTest::addColumn<QStringList>("guardado");  // "-": never written
        QTest::addColumn<QList<bool>>("marcadas");
        QTest::addColumn<int>("cambiar");           // box ticked or unticked by the user, -1 none
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QStringList>("escrito");
        QTest::newRow("nada guardado, cierre") << QStringList{"-", "-", "-", "-", "-"} << QList<bool>{false, false, false, false, false}
                                               << -1 << false << QStringList{"", "", "", "", ""};
        QTest::newRow("solo NIF") << QStringList{"-", "-", "-", "-", "-"} << QList<bool>{false, false, false, false, false} << 4 << true
                                  << QStringList{"", "", "", "", "Si"};
        // Any non-empty value ticks its box, "No" and "x" included. On closing a ticked box is
        // stored as "Si" and an unticked one as an empty text, so the "No" comes back as "Si".
        QTest::newRow("cualquier valor marca") << QStringList{"Si", "x", "", "No", "-"} << QList<bool>{true, true, false, true, false}
                                               << -1 << false << QStringList{"Si", "Si", "", "Si", ""};
        QTest::newRow("desmarcar razón social") << QStringList{"Si", "Si", "Si", "Si", "Si"} << QList<bool>{true, true, true, true, true}
                                                << 0 << true << QStringList{"", "Si", "Si", "Si", "Si"};
    }
    // Fills the store, shows the dialog, perhaps changes one box, and closes it either way. Both
    // ways write all five keys.
    void idaYVuelta() {
        QFETCH(QStringList, guardado);
        QFETCH(QList<bool>, marcadas);
        QFETCH(int, cambiar);
        QFETCH(bool, aceptar);
        QFETCH(QStringList, escrito);
        const auto& claves = frmCabeceras::Claves();
        // Pins the two ends of the key order, because boxes, keys and the lists in the rows are
        // matched by position alone.
        QCOMPARE(claves[0], QStringLiteral("RazonSocialCabeceraEmpresa"));
        QCOMPARE(claves[4], QStringLiteral("NIFCabeceraEmpresa"));
        for (int i = 0; i < 5; ++i)
            if (guardado[i] != QLatin1String("-")) GuardarOpcion(claves[static_cast<std::size_t>(i)], guardado[i]);
        frmCabeceras* d = frmCabeceras::Compartida();
        QCOMPARE(d->windowTitle(), QStringLiteral("Datos de Cabecera de Listados"));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QList<bool> vistas;
        for (QCheckBox* c : d->chkCabecera) vistas << c->isChecked();
        QCOMPARE(vistas, marcadas);
        if (cambiar >= 0) d->chkCabecera[static_cast<std::size_t>(cambiar)]->click();
        if (aceptar) d->btnAceptar->click();
        else d->close();
        QVERIFY(!d->isVisible());
        for (int i = 0; i < 5; ++i) {
            const QString& k = claves[static_cast<std::size_t>(i)];
            // LeerOpcion gives an empty text for a missing key as well, so existence is checked
            // separately: an unticked box must still leave its key written.
            QVERIFY2(configuracion::Existe(kTituloAplicacion, kOpciones, k), qPrintable(k));
            QCOMPARE(LeerOpcion(k), escrito[i]);
        }
    }
};

// The switch inside the real main window, whose series-B items it shows or
// hides at once.
class PruebaModoB : public PruebaBaseOpciones {
    Q_OBJECT
    // 1 when the ten items are shown, 0 when hidden, -1 when they disagree.
    int ItemsVisibles() const {
        // Counts the visible items. A mixture gives -1, which matches neither expected value, so
        // an item left out of the switch makes the comparison fail. The 10 below must follow the
        // length of the list.
        int vistos = 0;
        const char* const items[] = {"mnuFicCobrosNotas", "mnuFicPagosNotas", "mnuVenSepara2",    "mnuVenNotas",       "mnuComSepara2",
                                     "mnuComNotas",       "mnuLisNotasVenta", "mnuLisNotasCompra", "mnuLisCobrosNotas", "mnuLisPagosNotas"};
        for (const char* n : items) vistos += ventana->Item(QString::fromLatin1(n))->isVisible() ? 1 : 0;
        return vistos == 10 ? 1 : vistos == 0 ? 0 : -1;
    }
    // Shows the shared dialog and waits until it is really on screen; null means that it never
    // appeared.
    frmModoB* Mostrar() {
        frmModoB* d = frmModoB::Compartida();
        d->show();
        return QTest::qWaitForWindowExposed(d) ? d : nullptr;
    }
private slots:
    // Does not create the main window yet. The tests must store ModoB first, since the mode is
    // already in force once CrearPrincipal returns.
    void init() { Iniciar(); }
    void cleanup() { Terminar(); }

    void abreConElModoVigente_data() {
        QTest::addColumn<QString>("guardado");  // "-": never written
        QTest::addColumn<bool>("vigente");
        QTest::addColumn<bool>("aceptar");
        // With nothing stored the series-B mode is on, unlike the check boxes of the options
        // window, which start off. A stored value turns it on only when it is exactly "Si", so
        // "si" means off.
        QTest::newRow("nunca escrito") << "-" << true << false;
        QTest::newRow("Si") << "Si" << true << true;
        QTest::newRow("No") << "No" << false << false;
        QTest::newRow("si") << "si" << false << true;
    }
    // Opening and closing it untouched changes nothing.
    void abreConElModoVigente() {
        QFETCH(QString, guardado);
        QFETCH(bool, vigente);
        QFETCH(bool, aceptar);
        if (guardado != QLatin1String("-")) GuardarOpcion(QStringLiteral("ModoB"), guardado);
        CrearPrincipal();
        QCOMPARE(gModoB, vigente);
        QCOMPARE(ItemsVisibles(), vigente ? 1 : 0);
        frmModoB* d = Mostrar();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Documentos serie B"));
        QCOMPARE(d->chkModoB->isChecked(), vigente);
        if (aceptar) d->btnAceptar->click();
        else d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(gModoB, vigente);
        QCOMPARE(ItemsVisibles(), vigente ? 1 : 0);
        // An untouched dialog writes nothing, even with the accept button: a missing key stays
        // missing and "si" is not tidied into "No". The options window, in contrast, rewrites its
        // keys on every close.
        QCOMPARE(configuracion::Existe(kTituloAplicacion, kOpciones, QStringLiteral("ModoB")), guardado != QLatin1String("-"));
        if (guardado != QLatin1String("-")) QCOMPARE(LeerOpcion(QStringLiteral("ModoB")), guardado);
    }

    void cambiaElModo_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("escrito");
        // Nothing stored means on, so the first click turns the mode off and "No" is written.
        QTest::newRow("apagar, aceptar") << "-" << true << "No";
        QTest::newRow("apagar, cierre") << "Si" << false << "No";
        QTest::newRow("encender, aceptar") << "No" << true << "Si";
        // "si" counts as off, so the click turns the mode on and the stored text becomes the exact
        // "Si".
        QTest::newRow("encender, cierre") << "si" << false << "Si";
    }
    // One click must reverse the mode whichever way the dialog is closed, so the cross saves a
    // change here just as the accept button does.
    void cambiaElModo() {
        QFETCH(QString, guardado);
        QFETCH(bool, aceptar);
        QFETCH(QString, escrito);
        if (guardado != QLatin1String("-")) GuardarOpcion(QStringLiteral("ModoB"), guardado);
        CrearPrincipal();
        // Copied before the click, because closing the dialog changes the global that the later
        // checks are compared with.
        const bool antes = gModoB;
        frmModoB* d = Mostrar();
        QVERIFY(d);
        d->chkModoB->click();
        if (aceptar) d->btnAceptar->click();
        else d->close();
        // The three places that have to agree after the change are the stored text, the global
        // and, below, the menu items.
        QCOMPARE(LeerOpcion(QStringLiteral("ModoB")), escrito);
        QCOMPARE(gModoB, !antes);
        // At once, without a restart.
        QCOMPARE(ItemsVisibles(), antes ? 0 : 1);
        // The next opening shows the new mode.
        d = Mostrar();
        QCOMPARE(d->chkModoB->isChecked(), !antes);
        d->close();
        QCOMPARE(LeerOpcion(QStringLiteral("ModoB")), escrito);
    }
};

// A test class declared above needs its own line here. The generated .moc file is included at the
// end because the Q_OBJECT classes are defined in this source file and not in a header.
REGISTRAR_PRUEBA(PruebaOpcionesGenerales)
REGISTRAR_PRUEBA(PruebaOpcionesRegional)
REGISTRAR_PRUEBA(PruebaCabeceras)
REGISTRAR_PRUEBA(PruebaModoB)

}  // namespace PRUEBA_UNICA

#include "tst_frmOpcionesGenerales.moc"
