// The article window offscreen inside the real main window: opened from the
// menu, its commands and keys, the hints, the type rules, Enter and Esc
// across its two field tabs, the notes (F10), the price tools and the card.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modPantalla.h"
#include "core/modVariablesPublicas.h"
#include "gui/modAperturas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modIconos.h"
#include "masters/articles/CodigoBarras.h"
#include "masters/articles/frmArticulos.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"
#include "utilities/frmAnotaciones.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;
using namespace articulos;

// Stores an article with the columns the cases share, then adds those in otros, whose names are
// given as UTF-8 text. Tax type 1 is the row planted by init(); family and suppliers are left out
// unless a case passes them.
void Articulo(const QString& referencia, const QString& descripcion, std::initializer_list<std::pair<const char*, db::Valor>> otros = {}) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), descripcion)
        .Con(QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades"))
        .Con(QStringLiteral("Tipo Impuesto"), 1);
    for (const auto& [campo, valor] : otros) f.Con(QString::fromUtf8(campo), valor);
    f.Guardar();
}

// Reads one column of a stored article straight from the database, so a check does not depend on
// what the window shows. The cast turns any column into text: a stock of 3 reads "3.0", with a
// point and not the comma of the screen. A reference that is not there gives an empty string,
// which mensajes() uses to prove a deletion.
QString Guardado(const QString& referencia, const QString& campo) {
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT CAST(%1 AS TEXT) FROM Articulos WHERE Referencia = ?", {db::Identificador::De(campo)}), {db::Valor(referencia)})
        .Texto();
}

}  // namespace

class PruebaVentanaArticulos : public PruebaConPrincipal {
    Q_OBJECT

    frmArticulos* Abrir() {
        // Goes through the real menu action and not the class itself, so the menu wiring is tested
        // too. Two rounds of events follow, since work posted during the first may be left for the
        // second. The result is null when the active child is not an article window, so callers
        // check it first.
        principal->Item(QStringLiteral("mnuFicArticulos"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmArticulos*>(sub->widget()) : nullptr;
    }
    // The boxes are kept under a more general widget type. The cast gives null for a box that is
    // not a line edit, so use this only with indexes known to be one.
    static QLineEdit* Linea(frmArticulos* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static QAction* Boton(frmArticulos* w, const QString& clave) { return BotonDe(w->toolFichero, clave); }

private slots:
    // Registering the windows is needed once for the whole class, while init() builds a new main
    // window and its rows before each case.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // Amounts, the peseta equivalent in precios() and the pictures in imagenesMoneda() all
        // count on euros as the main currency.
        pruebas::MonedaEnEuros();
        // Stored articles have no family, tax type or supplier 0 unless a case says so.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 0).Con(QStringLiteral("Nombre"), QStringLiteral("Sin familia")).Guardar();
        // Code 1 is what Articulo() stores and what a new article gets; its name is the one
        // abreEnLaUltima() expects beside the box.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("General")).Guardar();
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Proveedores")).Con(QStringLiteral("Codigo"), 0).Con(QStringLiteral("Razon Social"), QStringLiteral("Sin proveedor")).Guardar();
    }
    void cleanup() { CerrarPrincipal(); }

    // The menu opens the window on the highest reference, with its five
    // tabs' first two, the head's names and the bar code of the reference.
    void abreEnLaUltima() {
        // The references differ in length on purpose. As text they run 00002, 00010, 9, while as
        // numbers 9 would fall in the middle and the window would open on 00010.
        Articulo(QStringLiteral("00010"), QStringLiteral("Tablero"));
        Articulo(QStringLiteral("9"), QStringLiteral("Cola"));
        Articulo(QStringLiteral("00002"), QStringLiteral("Barniz"));
        frmArticulos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Artículos"));
        QCOMPARE(Linea(w, kReferencia)->text(), QStringLiteral("9"));  // text order: 9 after 00010
        // The key of a stored article cannot be edited, so the focus starts on the description.
        QVERIFY(!Linea(w, kReferencia)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kDescripcion));
        QCOMPARE(w->tabFichero->tabText(0), QStringLiteral(" Datos &Generales"));
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("&Varios"));
        QCOMPARE(w->etiNombre.at(kTipoImpuesto)->text(), QStringLiteral("General"));
        QCOMPARE(w->etiCampo.at(0)->text(), QStringLiteral("Referencia:"));
        QVERIFY(!w->picBarras->Vacio());
        QCOMPARE(w->picBarras->TextoCodigo(), QStringLiteral("9"));
        QCOMPARE(w->toolFichero->actions().size(), 26);
        // The toolbar's moves and the Ctrl keys.
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl+Shift+Left goes to the first record, and Ctrl+Right then goes one on, to 00010.
        QCOMPARE(Linea(w, kReferencia)->text(), QStringLiteral("00002"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Linea(w, kReferencia)->text(), QStringLiteral("00010"));
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
        // With Alt added the arrow is not a move: a step back from 00010 would have shown 00002.
        QCOMPARE(Linea(w, kReferencia)->text(), QStringLiteral("00010"));
        Tecla(Qt::Key_R, Qt::ControlModifier);  // by description: Barniz, Cola, Tablero
        // Ctrl+R changes the order and also goes to the first record in it.
        QCOMPARE(Linea(w, kDescripcion)->text(), QStringLiteral("Barniz"));
        Boton(w, QStringLiteral("ultimo"))->trigger();
        // The last button follows the order in force. By description the last is Tablero; by
        // reference it would have been Cola, whose reference is 9.
        QCOMPARE(Linea(w, kDescripcion)->text(), QStringLiteral("Tablero"));
    }

    // The empty file: add proposes 00001 and the new article is written whole.
    void anadirEnTablaVacia() {
        frmArticulos* w = Abrir();
        QVERIFY(w);
        // With no article to show, the boxes and the notes button stay disabled until one is being
        // added.
        QVERIFY(!Linea(w, kDescripcion)->isEnabled());
        QVERIFY(!w->btnAnotaciones->isEnabled());
        // Ctrl+D starts add mode. The proposed reference can still be changed, so the focus goes
        // to it and not to the description as with a stored article, and the bar code is already
        // drawn from it.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, kReferencia)->text(), QStringLiteral("00001"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kReferencia));
        QVERIFY(w->btnAnotaciones->isEnabled());
        QCOMPARE(w->picBarras->TextoCodigo(), QStringLiteral("00001"));
        Escribir(w->bdCampo.at(kDescripcion), QStringLiteral("Tornillo"));
        Escribir(w->bdCampo.at(kStock), QStringLiteral("3"));
        // The stock is formatted when the focus leaves the box, so Tab turns the typed "3" into
        // "3,00".
        Tecla(Qt::Key_Tab);
        QCOMPARE(Linea(w, kStock)->text(), QStringLiteral("3,00"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Guardado(QStringLiteral("00001"), QStringLiteral("Descripcion")), QStringLiteral("Tornillo"));
        QCOMPARE(Guardado(QStringLiteral("00001"), QStringLiteral("Stock")), QStringLiteral("3.0"));
        // Neither the article type nor the tax type was typed, so these two checks cover the
        // values that add mode fills in by itself.
        QCOMPARE(Guardado(QStringLiteral("00001"), QStringLiteral("Tipo Articulo")), QStringLiteral("Unidades"));
        QCOMPARE(Guardado(QStringLiteral("00001"), QStringLiteral("Tipo Impuesto")), QStringLiteral("1"));
        // Saving ends add mode, and the window stays open, unlike in altaRapida().
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // The notes of the article on show: F10 anywhere in the window, and the button.
    void anotaciones_data() {
        QTest::addColumn<bool>("tecla");
        QTest::newRow("F10") << true;
        QTest::newRow("boton") << false;
    }
    void anotaciones() {
        QFETCH(bool, tecla);
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"));
        Articulo(QStringLiteral("00002"), QStringLiteral("Cola"));
        frmArticulos* w = Abrir();
        QVERIFY(w);
        // The window opens on 00002, so this steps back to 00001. The code checked at the end then
        // shows that the notes follow the article on show and not the one the window opened with.
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QString fichero, codigo;
        bool modal = false;
        // The notes window is modal, so the key or click below returns only when it closes. This
        // timer therefore has to be set first: it runs inside the modal loop, waits until the
        // window is visible and activated, copies its fields and closes it.
        QTimer::singleShot(0, this, [&] {
            frmAnotaciones* n = frmAnotaciones::Compartida();
            QTRY_VERIFY_WITH_TIMEOUT(n->isVisible() && n->Activada, 2000);
            fichero = n->fichero;
            codigo = n->codigo;
            modal = n->isModal();
            n->close();
        });
        // If the wait above times out, its macro returns before n->close() and the modal loop
        // would hold the test. This second timer closes whatever modal window is left after three
        // seconds.
        QTimer::singleShot(3000, this, [] {
            if (QWidget* queda = QApplication::activeModalWidget()) queda->close();
        });
        if (tecla) Tecla(Qt::Key_F10);
        else w->btnAnotaciones->click();
        QApplication::processEvents();
        // modal starts as false and is set only inside the first timer, so this check also fails
        // when the notes window never appeared.
        QVERIFY(modal);
        QCOMPARE(fichero, QStringLiteral("Articulos"));
        QCOMPARE(codigo, QStringLiteral("00001"));
    }

    // Enter from the notes box goes on to the picture's box on "Varios", Esc
    // comes back; Enter in the last margin offers to save.
    void introYEscape() {
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"));
        frmArticulos* w = Abrir();
        QVERIFY(w);
        // The notes box is the last stop of the first tab, so Enter there has to change tab as
        // well as focus, and Esc has to undo both.
        w->bdCampo.at(kNotas)->setFocus();
        Tecla(Qt::Key_Return);
        QCOMPARE(w->tabFichero->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kArchivoImagen));
        Tecla(Qt::Key_Escape);
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNotas));
        // Enter walks on from a box; in the last margin an unchanged article asks nothing.
        w->tabFichero->setCurrentIndex(1);
        w->bdCampo.at(kBeneficio9)->setFocus();
        Tecla(Qt::Key_Return);
        // The question depends on there being changes, so the first Enter in this box passes
        // without a message.
        QCOMPARE(e->ui.Mensajes().size(), 0);
        Escribir(w->bdCampo.at(kBeneficio9), QStringLiteral("5"));
        // The answer is queued before the key, because the question is asked and answered while
        // the key is being handled.
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("¿Guardar los datos del articulo actual?")});
        QCOMPARE(Guardado(QStringLiteral("00001"), QStringLiteral("Beneficio PVP 9")), QStringLiteral("5.0"));
        // After saving, the walk starts again at the first supplier on the first tab.
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kProveedor1));
    }

    // "Mano de Obra" then "Unidades"; a metre type frees the multiples.
    void reglasDelTipo() {
        // Stock and unit are given values that the type rules will wipe, so the cancel at the end
        // has something to bring back.
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"), {{"Stock", db::Valor(4.0)}, {"Unidad Medida", db::Valor(QStringLiteral("Caja"))}});
        frmArticulos* w = Abrir();
        QVERIFY(w);
        QVERIFY(!Linea(w, kMultiploAncho)->isEnabled());
        // Index 4 is labour. It is measured in hours and has no stock, so the unit is filled in,
        // the stock is emptied and disabled, and both check boxes are ticked and locked.
        w->comTipoArticulo->setCurrentIndex(4);
        QCOMPARE(Linea(w, kUnidadMedida)->text(), QStringLiteral("Horas"));
        QVERIFY(w->chkNoActualizar->isChecked() && !w->chkNoActualizar->isEnabled());
        QVERIFY(w->chkNoAvisar->isChecked() && !w->chkNoAvisar->isEnabled());
        QCOMPARE(Linea(w, kStock)->text(), QString());
        QVERIFY(!Linea(w, kStock)->isEnabled());
        QVERIFY(w->Ciclo().modificado());
        w->comTipoArticulo->setCurrentIndex(0);
        // Going back to units frees the boxes but does not restore what labour wiped: the unit is
        // empty, not "Caja", and the stock stays blank.
        QCOMPARE(Linea(w, kUnidadMedida)->text(), QString());
        QVERIFY(!w->chkNoActualizar->isChecked() && w->chkNoActualizar->isEnabled());
        QVERIFY(Linea(w, kStock)->isEnabled());
        QCOMPARE(Linea(w, kStock)->text(), QString());
        QVERIFY(!Linea(w, kMultiploAncho)->isEnabled());
        // Ticked by hand this time, to show that a change of type clears the box even when labour
        // did not set it.
        w->chkNoActualizar->setChecked(true);
        w->comTipoArticulo->setCurrentIndex(2);
        QVERIFY(!w->chkNoActualizar->isChecked());
        QVERIFY(Linea(w, kMultiploAncho)->isEnabled());
        // Cancel brings back what is stored.
        Tecla(Qt::Key_C, Qt::ControlModifier);
        // Both values come from the stored row, as the boxes had lost them two type changes
        // earlier.
        QCOMPARE(Linea(w, kStock)->text(), QStringLiteral("4,00"));
        QCOMPARE(Linea(w, kUnidadMedida)->text(), QStringLiteral("Caja"));
    }

    // The up-down buttons step the whole value within their bounds.
    void flechas_data() {
        // Each row gives a box, its text, the direction of the click and the text expected after
        // it. The discount table runs from 0 to 9 and the margins stop at 9999; at a bound the
        // click leaves the value as it is.
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("paso");
        QTest::addColumn<QString>("despues");
        QTest::newRow("tabla arriba") << int(kTablaDescuento) << "3" << 1 << "4";
        QTest::newRow("tabla tope") << int(kTablaDescuento) << "9" << 1 << "9";
        QTest::newRow("tabla suelo") << int(kTablaDescuento) << "0" << -1 << "0";
        // The step works on the whole part: 12,5 becomes 12 and then 13, not 13,5.
        QTest::newRow("margen decimal") << int(kBeneficio1) << "12,5" << 1 << "13";
        QTest::newRow("margen tope") << int(kBeneficio1 + 8) << "9999" << 1 << "9999";
        // An empty box counts as 0, so one step up gives 1.
        QTest::newRow("margen vacio") << int(kBeneficio1 + 3) << "" << 1 << "1";
    }
    void flechas() {
        QFETCH(int, caja);
        QFETCH(QString, antes);
        QFETCH(int, paso);
        QFETCH(QString, despues);
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"));
        frmArticulos* w = Abrir();
        QVERIFY(w);
        // The text is set again after cancela_registro(), so the click starts from the row's value
        // whatever the cancel left in the box.
        Linea(w, caja)->setText(antes);
        w->Ciclo().cancela_registro();
        Linea(w, caja)->setText(antes);
        // The arrows are found by object name, built from the index of their box and the
        // direction, so that name is part of what this test relies on.
        auto* boton = w->findChild<QToolButton*>(QStringLiteral("UpDown_%1_%2").arg(caja).arg(paso > 0 ? "arriba" : "abajo"));
        QVERIFY(boton);
        boton->click();
        QCOMPARE(Linea(w, caja)->text(), despues);
        // Drops the change, so no unsaved article is left when cleanup() closes the window.
        w->Ciclo().cancela_registro();
    }

    // A family created from a new code in the Familia box: the focus comes
    // back to that box when the article window is active again.
    void altaRapidaDeFamilia() {
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"));
        frmArticulos* w = Abrir();
        QVERIFY(w);
        // Only family 0 is stored, so 7 is unknown. Leaving the box with Tab raises the question,
        // and its answer has to be queued before that.
        Escribir(w->bdCampo.at(kFamilia), QStringLiteral("7"));
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 7 no existe.\n¿Desea darlo de alta?")});
        // While the other window is open, CreandoAlta holds the index of the box that asked for
        // the new code; it is 0 again once the focus has come back.
        QCOMPARE(w->CreandoAlta, kFamilia);
        QCOMPARE(w->etiNombre.at(kFamilia)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
        // The family window is now the active child. It is handled through the base class the
        // masters share, and the check against w makes sure a second window really opened.
        auto* familias = qobject_cast<frmMaestro*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(familias && familias != w);
        // The typed code is carried over, so only the name is left to fill in.
        QCOMPARE(qobject_cast<QLineEdit*>(familias->bdCampo.at(0))->text(), QStringLiteral("7"));
        Escribir(familias->bdCampo.at(1), QStringLiteral("Herrajes"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        // The family window closes on saving and is deleted later. Processing events does not by
        // itself deliver such a deletion from here, so it is sent by hand, and the last round lets
        // the article window become active and take the focus back.
        QTest::qWait(0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QCOMPARE(principal->Area()->activeSubWindow()->widget(), w);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kFamilia));
        QCOMPARE(w->CreandoAlta, 0);
        // The article still holds the new family as an unsaved change.
        w->Ciclo().cancela_registro();
    }

    // Quick add from another window: add mode on the reference, the field
    // tabs usable, the window closed by its first save.
    void altaRapida() {
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"));
        // The window is made by name and not from the menu, because the AltaRapida property has to
        // be in place before the window is shown.
        auto* w = qobject_cast<frmArticulos*>(CrearVentana(QStringLiteral("frmArticulos")));
        QVERIFY(w);
        // This pointer turns null when the window is deleted, which is how the closing is checked
        // further down without touching a dead object.
        QPointer<frmArticulos> vigilada(w);
        w->setProperty("AltaRapida", QStringLiteral("TORN-1"));
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Linea(w, kReferencia)->text(), QStringLiteral("TORN-1"));
        // The reference came with the request, so the focus skips it and starts on the
        // description, unlike a plain add.
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kDescripcion));
        QVERIFY(w->tabFichero->isTabEnabled(1));
        Escribir(w->bdCampo.at(kDescripcion), QStringLiteral("Tornillo"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::qWait(0);
        // The saved window is only marked for deletion, and vigilada stays set until that deletion
        // is delivered here.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilada);
        // Read from the database, since w no longer points to a live window.
        QCOMPARE(Guardado(QStringLiteral("TORN-1"), QStringLiteral("Descripcion")), QStringLiteral("Tornillo"));
    }

    // Another user of the shared company points an article's picture at a
    // FIFO of theirs, which holds whoever opens it to read until a writer
    // comes: the record shows with the picture refused, the FIFO unopened.
    void imagenQueEsUnaFifo() {
        // The case needs a second system user to own the FIFO, and is skipped with the reason
        // where there is none.
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::CarpetaCompartida compartida;
        const QString fifo = QDir::current().filePath(QStringLiteral("foto.jpg"));
        QFile::remove(fifo);
        // The path is turned into bytes here and captured by value, so the other program only has
        // to make plain system calls with it.
        const QByteArray r = QFile::encodeName(fifo);
        // The other user waits as the FIFO's writer: its open ends only when
        // the program opens the FIFO to read.
        pruebas::ProgramaRetenido escritor(pruebas::ComoOtroUsuario([r](const std::function<void()>& retener) {
                                               // The exit code tells how far the writer got: 2 if
                                               // the FIFO could not be made, 3 if opening it
                                               // failed, and 1 if the open succeeded, which means
                                               // that someone opened it to read.
                                               if (::mkfifo(r.constData(), 0666) != 0) return 2;
                                               // Stops here once the FIFO exists, so the test goes
                                               // on only when there is something at that path.
                                               // Seguir() then lets the writer run into its open.
                                               retener();
                                               const int fd = ::open(r.constData(), O_WRONLY);
                                               if (fd >= 0) ::close(fd);
                                               return fd >= 0 ? 1 : 3;
                                           }),
                                           1500);
        QVERIFY(escritor.Retenido());
        escritor.Seguir();
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"), {{"Archivo Imagen", db::Valor(fifo)}});
        // The refusal is shown as a message while the window opens, so its answer must be waiting
        // beforehand.
        e->ui.Responder(Respuesta::Aceptar);
        frmArticulos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Se ha producido el error nº 481.\nLa imagen no es válida.")});
        // Only the picture is missing; the window itself opened on the article.
        QVERIFY(w->ImagenArticulo->pixmap().isNull());
        // A code of 1 here would mean that the program had opened the FIFO.
        QCOMPARE(escritor.Fin(), -1);  // still waiting for a reader when ended
    }

    // Opening at a reference that is not there, and the delete question.
    void mensajes() {
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"));
        Articulo(QStringLiteral("00002"), QStringLiteral("Cola"));
        e->ui.Responder(Respuesta::Aceptar);
        // Reference 99 is not stored. The message is shown, but the window stays open on an
        // existing article, 00002, as the delete question below shows.
        AbrirFicha(QStringLiteral("frmArticulos"), QStringLiteral("99"), QString());
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró el articulo  con código 99")});
        auto* w = qobject_cast<frmArticulos*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        // The answer is queued first, since Ctrl+M asks before it deletes.
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación del articulo \n00002 - Cola"));
        // With 00002 gone the window moves to the article that is left, and the empty result below
        // shows that the row itself was deleted.
        QCOMPARE(Linea(w, kReferencia)->text(), QStringLiteral("00001"));
        QCOMPARE(Guardado(QStringLiteral("00002"), QStringLiteral("Descripcion")), QString());
    }

    // The toolbar hints built from the nouns and the F4 hint of a look-up box.
    void pistas_data() {
        // Positions are those passed to Pista(). The texts are compared to the last character, so
        // the space that ends some of them counts. A separator has an empty hint.
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("pista");
        QTest::newRow("guardar") << 2 << "Guarda los datos del articulo actual en disco.";
        QTest::newRow("cancelar") << 3 << "Cancela el proceso de añadir o modificar un articulo ";
        QTest::newRow("añadir") << 5 << "Permite añadir un articulo nuevo.";
        QTest::newRow("eliminar") << 6 << "Elimina el articulo mostrado actualmente.";
        QTest::newRow("primero") << 8 << "Muestra los datos del primer articulo del fichero.";
        QTest::newRow("anterior") << 9 << "Muestra los datos del articulo anterior.";
        QTest::newRow("siguiente") << 10 << "Muestra los datos del siguiente articulo ";
        QTest::newRow("ultimo") << 11 << "Muestra los datos del ultimo articulo del fichero.";
        QTest::newRow("imprimir") << 20 << "Imprime los datos del articulo según el formato de impresión elegido.";
        QTest::newRow("duplicar") << 22 << "Guarda los datos del articulo actual con otro código.";
        QTest::newRow("orden codigo") << 17 << "Orden por referencia.";
        QTest::newRow("orden nombre") << 18 << "Orden por descripción.";
        QTest::newRow("separador") << 19 << "";
    }
    void pistas() {
        QFETCH(int, posicion);
        QFETCH(QString, pista);
        // No article is stored here, so the hints are shown not to depend on a record being on
        // screen.
        frmArticulos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Pista(posicion), pista);
    }

    void pistaF4_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pista");
        QTest::newRow("familia") << int(kFamilia) << "  F4 Buscar Familia ";
        QTest::newRow("tipo de impuesto") << int(kTipoImpuesto) << "  F4 Buscar Tipo de Impuesto ";
        // The third supplier box gives the same hint as the others would by their noun, without
        // its number.
        QTest::newRow("proveedor 3") << int(kProveedor1 + 2) << "  F4 Buscar Proveedor ";
        QTest::newRow("oferta") << int(kOferta) << "  F4 Buscar Oferta ";
    }
    void pistaF4() {
        QFETCH(int, caja);
        QFETCH(QString, pista);
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"));
        frmArticulos* w = Abrir();
        QVERIFY(w);
        // The offer box is on the second tab, and a box on a hidden tab cannot take the focus, so
        // the tab is changed first.
        if (caja == kOferta) w->tabFichero->setCurrentIndex(1);
        w->bdCampo.at(caja)->setFocus();
        QApplication::processEvents();
        QCOMPARE(Panel(), pista);
        // Wipes the hint as another status message might. The timer runs while a look-up box has
        // the focus and writes the hint again.
        LimpiarMensajeEstado();
        QVERIFY(w->timerBuscar->isActive());
        // The signal is raised by hand, so the test need not wait for the timer's interval.
        QMetaObject::invokeMethod(w->timerBuscar, "timeout");  // a tick writes it again
        QCOMPARE(Panel(), pista);
        w->bdCampo.at(kDescripcion)->setFocus();
        QApplication::processEvents();
        // The description has no look-up, so moving there stops the timer; otherwise the hint
        // would keep coming back over other messages.
        QVERIFY(!w->timerBuscar->isActive());
    }

    // Ajustar Precio fills the chosen price; the composition's prices go in
    // when its button has the focus again.
    void precios() {
        // The purchase price of 10 with the second margin of 25 % gives 10 x 1,25 = 12,50. The
        // first price is stored as 1 to show that it is left alone, and Compuesto enables the
        // composition button.
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"),
                 {{"Ultimo Precio Compra", db::Valor(10.0f)}, {"Beneficio PVP 2", db::Valor(25.0f)}, {"PVP 1", db::Valor(1.0f)}, {"Compuesto", db::Valor(true)}});
        frmArticulos* w = Abrir();
        QVERIFY(w);
        QVERIFY(w->btnComposicion->isEnabled());
        // The list counts from 0, so index 1 is the second price, the box at kPVP1 + 1.
        w->comPVP->setCurrentIndex(1);
        w->btnAjustar->click();
        QCOMPARE(Linea(w, kPVP1 + 1)->text(), QStringLiteral("12,50"));
        QCOMPARE(Linea(w, kPVP1)->text(), QStringLiteral("1,00"));
        QVERIFY(w->Ciclo().modificado());
        // Clears the change made by the adjustment, so that the modified check further down can
        // only come from the composition's prices.
        Tecla(Qt::Key_C, Qt::ControlModifier);
        // The prices wait as text in the window's properties, and giving the focus to the button
        // puts them in the boxes. The second price is not set, so the properties may be filled in
        // part.
        w->setProperty("ActualizaPVP1", QStringLiteral("7,25"));
        w->setProperty("ActualizaPVP3", QStringLiteral("8"));
        w->btnComposicion->setFocus();
        QApplication::processEvents();
        QCOMPARE(Linea(w, kPVP1)->text(), QStringLiteral("7,25"));
        // The text goes in as it was given: "8", not "8,00".
        QCOMPARE(Linea(w, kPVP1 + 2)->text(), QStringLiteral("8"));
        // A price is cleared once used, or each later focus on the button would overwrite what the
        // user typed since. The array counts from 0, so this is ActualizaPVP1.
        QVERIFY(w->ActualizaPVP[0].isEmpty());
        QVERIFY(w->Ciclo().modificado());
        // The other currency follows the box.
        gDual = true;
        Linea(w, kPVP1)->setText(QStringLiteral("10"));
        // At the fixed rate of 166,386 pesetas to the euro, 10 euros are 1.663,86, shown as 1.664
        // without decimals.
        QCOMPARE(w->etiEuro.at(kPVP1)->text(), QStringLiteral("1.664"));
        // A global shared with the other cases, so it is switched off again.
        gDual = false;
        w->Ciclo().cancela_registro();
    }

    // Beside each of the eleven amounts the chosen picture of the other
    // currency, the pesetas' one with euros the main currency, none of them
    // with one currency.
    void imagenesMoneda_data() {
        QTest::addColumn<bool>("dual");
        QTest::newRow("both currencies") << true;
        QTest::newRow("one currency") << false;
    }
    void imagenesMoneda() {
        QFETCH(bool, dual);
        // The choice of picture and gDual are set before the window is opened and put back right
        // after, ahead of the first check. A failed check returns at once, so resetting them later
        // could leave them set for the next case.
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QStringLiteral("2"));
        gDual = dual;
        frmArticulos* w = Abrir();
        gDual = false;
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QString());
        QVERIFY(w);
        // The two purchase prices and the nine sale prices make the eleven amounts.
        std::vector<int> importes{kUltimoPrecioCompra, kPrecioMedioCompra};
        for (int n = 0; n < 9; ++n) importes.push_back(kPVP1 + n);
        QCOMPARE(w->picEuro.size(), importes.size());
        QCOMPARE(w->picPts.size(), importes.size());
        // Pictures are compared as images of the same size, pixel by pixel, because two pixmaps
        // with equal contents need not be the same object.
        const QImage pesetas = ImagenMoneda(2).pixmap(16, 16).toImage();
        for (int i : importes) {
            QLabel* euro = w->findChild<QLabel*>(QStringLiteral("picEuro_%1").arg(i));
            QLabel* pts = w->findChild<QLabel*>(QStringLiteral("picPts_%1").arg(i));
            QVERIFY(euro && pts);
            // isHidden() tells whether the label itself was hidden. isVisible() would also be
            // false for labels on a tab that is not on show.
            QVERIFY(euro->isHidden());
            QCOMPARE(pts->isHidden(), !dual);
            QCOMPARE(pts->pixmap().toImage(), pesetas);
            // The euro label carries the chosen picture as well, even though it stays hidden in
            // both rows.
            QCOMPARE(euro->pixmap().toImage(), pesetas);
        }
    }

    // The card: the title centred in Arial 14 bold, 14 lines in Arial 10, two bold, the font restored.
    void ficha() {
        // Family 3 needs its own row, since the card prints the name next to the code.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Familias")).Con(QStringLiteral("Codigo"), 3).Con(QStringLiteral("Nombre"), QStringLiteral("Barnices")).Guardar();
        Articulo(QStringLiteral("00001"), QStringLiteral("Tablero"), {{"Familia", db::Valor(3)}, {"PVP 1", db::Valor(12.5f)}});
        frmArticulos* w = Abrir();
        QVERIFY(w);
        Boton(w, QStringLiteral("imprimir"))->trigger();
        // A reference to the live list, not a copy, so it grows when the second print adds to it.
        const auto& p = e->impresion.primitivas;
        QStringList textos;
        std::vector<impresion::Primitiva> lineas;
        for (const auto& x : p)
            if (x.tipo == impresion::Primitiva::Texto) lineas.push_back(x);
        // Of the 17 texts, the one at index 1 is the title and those from 3 to 16 are the 14 lines
        // of the card.
        QCOMPARE(lineas.size(), std::size_t(17));
        QCOMPARE(lineas[1].texto, QStringLiteral("Ficha de Artículo"));
        QCOMPARE(lineas[1].fuente.nombre, QStringLiteral("Arial"));
        QCOMPARE(lineas[1].fuente.tamano, 14.0);
        QVERIFY(lineas[1].fuente.negrita);
        // A centred title starts away from the left edge, so its position has to be above 0.
        QVERIFY(lineas[1].x1 > 0);
        QCOMPARE(lineas[3].texto, QStringLiteral("Referencia: 00001"));
        // The two bold lines are the first two of the card; the family line after them is back to
        // normal weight.
        QVERIFY(lineas[3].fuente.negrita && lineas[4].fuente.negrita);
        QCOMPARE(lineas[3].fuente.tamano, 10.0);
        QCOMPARE(lineas[5].texto, QStringLiteral("Familia: 3 - Barnices"));
        QVERIFY(!lineas[5].fuente.negrita);
        QCOMPARE(lineas[12].texto, QStringLiteral("Precio Venta 1: 12,50"));
        // A price that was never stored prints as 0,00 and is not left out, so the card keeps its
        // number of lines.
        QCOMPARE(lineas[16].texto, QStringLiteral("Pr. Medio Compra: 0,00"));
        QCOMPARE(p.back().tipo, impresion::Primitiva::FinDocumento);
        // Ctrl+I prints the screen, not the card.
        const std::size_t antes = p.size();
        Tecla(Qt::Key_I, Qt::ControlModifier);
        for (std::size_t i = antes; i < p.size(); ++i) QVERIFY(p[i].texto != QStringLiteral("Ficha de Artículo"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaArticulos)

}  // namespace PRUEBA_UNICA

#include "tst_frmArticulos.moc"
