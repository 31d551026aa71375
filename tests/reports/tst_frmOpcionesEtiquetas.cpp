// "Opciones de Etiquetas" offscreen: the stored sheet shown as it is (an
// empty key by its value for none), the font list, the boxes' keys, and what
// "&Aceptar", "&Cancelar", Esc and the close box write.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "reports/frmOpcionesEtiquetas.h"
#include "reports/modEtiquetas.h"
#include "reports/HojaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QScrollBar>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

namespace PRUEBA_UNICA {

using namespace etiquetas;

namespace {

// Drives the label options dialog through its boxes and buttons and compares what it shows with
// what the settings then hold. A test opens the dialog with Abrir, reads the boxes with Cajas and
// the stored texts with Guardadas; both lists follow the box index, so they compare whole with
// each other and with kVacias, the texts expected when nothing is stored. The settings outlive the
// dialog, so init wipes them with Borrar, and a test that needs stored values writes them before
// Abrir. The dialog is deleted after closing, so it is held through a QPointer.
const QStringList kVacias = {"210", "297", "9", "0", "0", "8", "70", "35", "1", "1", "1", "1", "0", "0", "10"};

// Reads the settings by box index, past the dialog, so a test sees what was really written and not
// what a box displays. A key with nothing stored reads as an empty text.
QStringList Guardadas() {
    QStringList r;
    for (int i = 0; i < kAjustes; ++i) r << Leer(ClaveAjuste(i));
    return r;
}

// Removing the section name takes the keys below it too, so boxes, font and flags start unset in
// the next test. sync writes the removal out at once.
void Borrar() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion, kTituloAplicacion);
    s.remove(kSeccion);
    s.sync();
}

}  // namespace

// Qt Test runs the private slots in the order declared, with init before and cleanup after each
// data row; a slot ending in _data supplies the rows for its namesake. Q_OBJECT in a .cpp file
// needs the .moc include at the end.
class PruebaOpcionesEtiquetas : public PruebaConPrincipal {
    Q_OBJECT

    QPointer<frmOpcionesEtiquetas> d;

    // open() shows the dialog and returns, where exec() would hold the test until it closed. The
    // second round of events handles what the first one posts. Calling this again in a test moves
    // d to the new dialog, as cajaVaciada does.
    frmOpcionesEtiquetas* Abrir() {
        d = new frmOpcionesEtiquetas(principal.get());
        // Closing merely schedules the deletion, so afterwards d may be null or still point at a
        // hidden dialog; the tests accept both.
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->open();
        QApplication::processEvents();
        QApplication::processEvents();
        return d;
    }
    QStringList Cajas() const {
        QStringList r;
        for (QLineEdit* c : d->bdCampo) r << c->text();
        return r;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        Borrar();
        gFuentesPantalla = {QStringLiteral("Courier New"), QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    }
    // A failed check leaves its test at once, perhaps with the dialog open, so it is closed here.
    // It is a child of the main window and goes before CerrarPrincipal.
    void cleanup() {
        if (d) d->close();
        d = nullptr;
        QApplication::processEvents();
        CerrarPrincipal();
    }

    // Nothing stored: every box its value for none, "Arial", nothing
    // ticked; accepting writes all of them, with "No" for the flags.
    void primeraVez() {
        Abrir();
        QCOMPARE(Cajas(), kVacias);
        QCOMPARE(d->comFuente->currentText(), QStringLiteral("Arial"));
        for (QCheckBox* c : {d->chkNegrita, d->chkCursiva, d->chkSubrayado}) QVERIFY(!c->isChecked());
        d->btnAceptar->click();
        QApplication::processEvents();
        // Accepting an untouched dialog writes the defaults out as texts: the keys were empty
        // before the click.
        QCOMPARE(Guardadas(), kVacias);
        QCOMPARE(Leer(kClaveFuente), QStringLiteral("Arial"));
        for (const QString& k : {kClaveNegrita, kClaveCursiva, kClaveSubrayado}) QCOMPARE(Leer(k), QStringLiteral("No"));
    }

    // The stored text as it stands: a "0" shows "0", the flags by "Si".
    void guardadoTalCual() {
        Guardar(ClaveAjuste(MargenPagSuperior), QStringLiteral("0"));
        Guardar(ClaveAjuste(EtiAncho), QStringLiteral("63"));
        Guardar(ClaveAjuste(TamanoFuente), QStringLiteral("12"));
        Guardar(kClaveNegrita, QStringLiteral("Si"));
        // Lower case on purpose of the check below: the flag is matched by its exact spelling, so
        // "si" leaves the box unticked.
        Guardar(kClaveCursiva, QStringLiteral("si"));
        Abrir();
        QCOMPARE(d->bdCampo[MargenPagSuperior]->text(), QStringLiteral("0"));
        QCOMPARE(d->bdCampo[EtiAncho]->text(), QStringLiteral("63"));
        QCOMPARE(d->bdCampo[TamanoFuente]->text(), QStringLiteral("12"));
        QVERIFY(d->chkNegrita->isChecked());
        QVERIFY(!d->chkCursiva->isChecked());
    }

    // "Courier New" heads gFuentesPantalla, and storing it still shows "Arial", without a message.
    // A later entry is shown as stored, and a name outside the list gives "Arial" after one
    // message.
    void fuentes_data() {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<bool>("error");
        QTest::newRow("la primera de la lista") << "Courier New" << "Arial" << false;
        QTest::newRow("otra de la lista") << "Times New Roman" << "Times New Roman" << false;
        QTest::newRow("que no está") << "Inexistente" << "Arial" << true;
    }
    void fuentes() {
        QFETCH(QString, guardada);
        QFETCH(QString, mostrada);
        QFETCH(bool, error);
        Guardar(kClaveFuente, guardada);
        // The answer is set up before Abrir because the message comes while the dialog opens.
        if (error) e->ui.Responder(ui::Respuesta::Aceptar);
        Abrir();
        QCOMPARE(e->ui.Mensajes().size(), error ? 1 : 0);
        if (error) QVERIFY(e->ui.Mensajes().at(0).texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(d->comFuente->currentText(), mostrada);
        d->btnAceptar->click();
        // What is shown is what gets written, so accepting replaces "Inexistente" in the settings
        // with "Arial".
        QCOMPARE(Leer(kClaveFuente), mostrada);
    }

    // The sheet's font is offered when the screen has no such family.
    void arialSiempre() {
        gFuentesPantalla = {QStringLiteral("DejaVu Sans")};
        Abrir();
        // Two entries: the one screen family plus the added "Arial".
        QCOMPARE(d->comFuente->count(), 2);
        QCOMPARE(d->comFuente->currentText(), QStringLiteral("Arial"));
    }

    // A rejected key is dropped and the typing goes on, so "7,5" ends as "75" and not as "7". The
    // page and distance boxes stop at three digits, the margin and font size boxes at two.
    void teclas_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("letra") << 0 << "a" << "";
        QTest::newRow("coma") << 6 << "7,5" << "75";
        QTest::newRow("punto") << 6 << "7.5" << "75";
        QTest::newRow("cuarta cifra") << 0 << "1234" << "123";
        QTest::newRow("tercera cifra de un margen") << 2 << "123" << "12";
        QTest::newRow("tercera cifra del tamaño") << 14 << "123" << "12";
        QTest::newRow("distancia de tres") << 12 << "1234" << "123";
    }
    void teclas() {
        QFETCH(int, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        Abrir();
        QLineEdit* c = d->bdCampo[static_cast<std::size_t>(caja)];
        // Box 0 opens with "210", already three digits long, so without clearing it the length
        // limit would stop the typed keys.
        c->clear();
        c->setFocus();
        QApplication::processEvents();
        // Real key events, since setText would pass by whatever filters the keys.
        QTest::keyClicks(c, tecleado);
        QCOMPARE(c->text(), queda);
    }

    // An emptied box writes an empty text, shown again as its value for none.
    void cajaVaciada() {
        Abrir();
        d->bdCampo[EtiAlto]->clear();
        d->btnAceptar->click();
        QApplication::processEvents();
        // The point is that "35" was not written in place of the empty text; the default comes
        // back when the dialog is opened again.
        QCOMPARE(Leer(ClaveAjuste(EtiAlto)), QString());
        Abrir();
        QCOMPARE(d->bdCampo[EtiAlto]->text(), QStringLiteral("35"));
    }

    // A sheet that holds no label is refused at the box to change, with the
    // window open and nothing written; a sheet of one label is accepted.
    void hojaSinSitio_data() {
        QTest::addColumn<QStringList>("tecleado");  // "box=text"
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        const QString& ancho = pruebas::kSinSitioAncho;
        const QString& alto = pruebas::kSinSitioAlto;
        // Row names give columns × rows, the sheet less its two margins divided by the label and
        // rounded down. Here (10 - 99 - 99) / 70 is -2.7, so -3, and (297 - 9 - 8) / 35 is 8.
        QTest::newRow("-3 × 8") << QStringList{"0=10", "3=99", "4=99"} << ancho << int(EtiAncho);
        // Both directions fail here, (100 - 60 - 50) / 35 giving -1 row, yet the width message is
        // the one expected: width is reported before height.
        QTest::newRow("0 × -1") << QStringList{"0=100", "6=120", "1=100", "2=60", "5=50"} << ancho << int(EtiAncho);
        QTest::newRow("0 × 0") << QStringList{"0=100", "6=120", "7=300"} << ancho << int(EtiAncho);
        QTest::newRow("3 × 0") << QStringList{"7=300"} << alto << int(EtiAlto);
        QTest::newRow("3 × -1") << QStringList{"1=100", "2=60", "5=50"} << alto << int(EtiAlto);
        // The smallest sheet that passes: 70 / 70 is one column and (52 - 9 - 8) / 35 one row. The
        // -1 stands for no focus and is not used, as this case returns early.
        QTest::newRow("1 × 1, justa") << QStringList{"0=70", "1=52"} << QString() << -1;
    }
    void hojaSinSitio() {
        QFETCH(QStringList, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        Abrir();
        for (const QString& t : tecleado) {
            // "6=120" splits into box 6 and the text "120".
            QLineEdit* c = d->bdCampo[static_cast<std::size_t>(t.section(QLatin1Char('='), 0, 0).toInt())];
            c->setFocus();
            QApplication::processEvents();
            // Selected after the focus has settled, so that the typed text replaces the old one
            // instead of adding to it.
            c->selectAll();
            QTest::keyClicks(c, t.section(QLatin1Char('='), 1));
        }
        // Taken before the click, to show that a refusal leaves the boxes as typed and that an
        // acceptance stores just these texts.
        const QStringList tecleadas = Cajas();
        if (!mensaje.isEmpty()) e->ui.Responder(ui::Respuesta::Aceptar);
        d->btnAceptar->click();
        QApplication::processEvents();
        if (mensaje.isEmpty()) {
            QVERIFY(e->ui.Mensajes().isEmpty());
            QVERIFY(!d || !d->isVisible());
            d = nullptr;
            QCOMPARE(Guardadas(), tecleadas);
            return;
        }
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Opciones de Etiquetas"));
        QVERIFY(d && d->isVisible());
        QCOMPARE(QApplication::focusWidget(), d->bdCampo[static_cast<std::size_t>(foco)]);
        QCOMPARE(Cajas(), tecleadas);
        for (const QString& g : Guardadas()) QVERIFY(g.isEmpty());
        QVERIFY(Leer(kClaveFuente).isEmpty());
    }

    // The upper arrow raises the box's number, up to the top of its range.
    void flechas() {
        Abrir();
        // One pixel below the top edge at mid width falls on the upper arrow of the scroll bar.
        const auto subir = [this](int i) {
            QScrollBar* f = d->updownCampo[static_cast<std::size_t>(i)];
            QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() / 2, 1));
        };
        subir(PagAncho);
        QCOMPARE(d->bdCampo[PagAncho]->text(), QStringLiteral("211"));
        // 99 is the top of this box's range, so the click must leave it there, not move to 100.
        d->bdCampo[MargenPagSuperior]->setText(QStringLiteral("99"));
        subir(MargenPagSuperior);
        QCOMPARE(d->bdCampo[MargenPagSuperior]->text(), QStringLiteral("99"));
    }

    void sinEscribir_data() {
        QTest::addColumn<int>("como");
        QTest::newRow("Cancelar") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("cierre") << 2;
    }
    void sinEscribir() {
        QFETCH(int, como);
        Guardar(ClaveAjuste(PagAncho), QStringLiteral("100"));
        Abrir();
        d->bdCampo[PagAncho]->setText(QStringLiteral("150"));
        d->chkNegrita->setChecked(true);
        if (como == 0) d->btnCancelar->click();
        if (como == 1) {
            // Esc goes to an edit box, not to the dialog, to show that the key closes the window
            // from inside a box too.
            d->bdCampo[3]->setFocus();
            QTest::keyClick(d->bdCampo[3], Qt::Key_Escape);
        }
        if (como == 2) d->close();
        QApplication::processEvents();
        QVERIFY(!d || !d->isVisible());
        d = nullptr;
        QCOMPARE(Leer(ClaveAjuste(PagAncho)), QStringLiteral("100"));
        // Accepting would have written "Si" or "No", so an empty text shows that the flag was not
        // written at all.
        QCOMPARE(Leer(kClaveNegrita), QString());
        QCOMPARE(Leer(kClaveFuente), QString());
    }

    // Enter moves on (box 13 to the font list) and never closes.
    void intro() {
        Abrir();
        d->bdCampo[13]->setFocus();
        QApplication::processEvents();
        QTest::keyClick(d->bdCampo[13], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->comFuente);
        QTest::keyClick(d->comFuente, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->bdCampo[14]);
        QVERIFY(d->isVisible());
        // Had Enter pressed "&Aceptar", this key would now hold "210".
        QCOMPARE(Leer(ClaveAjuste(PagAncho)), QString());
    }

    // No printer: the fonts are offered all the same (the sheet goes to a
    // PDF file), the first one chosen and written.
    void sinImpresora() {
        // Emptied before Abrir, so the dialog fills its font list with no printer present.
        e->impresion.impresoras.clear();
        Abrir();
        QVERIFY(d->comFuente->count() > 0);
        QCOMPARE(d->comFuente->currentText(), QStringLiteral("Arial"));
        d->btnAceptar->click();
        QCOMPARE(Leer(kClaveFuente), QStringLiteral("Arial"));
        QCOMPARE(Leer(ClaveAjuste(PagAncho)), QStringLiteral("210"));
    }
};

REGISTRAR_PRUEBA(PruebaOpcionesEtiquetas)

}  // namespace PRUEBA_UNICA

#include "tst_frmOpcionesEtiquetas.moc"
