// The widths and lengths dialog driven offscreen: totals from the pieces,
// formatting on leaving a box, what it hands back on accept and on cancel.

#include "gui/RegistroVentanas.h"
#include "core/modVariablesPublicas.h"
#include "shell/frmAnchosyLargos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/Pruebas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

// Selecting the old text first makes the typing replace it. Empty text needs the Delete key,
// because keyClicks on an empty string sends nothing and the selected text would stay. Going
// through key events also makes the change count as the user's, which setText would not.
void Teclear(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    if (texto.isEmpty()) QTest::keyClick(caja, Qt::Key_Delete);
    else QTest::keyClicks(caja, texto);
}

}  // namespace

// Cases open the dialog through Abrir, which leaves it in d, then drive its boxes with key events
// and read the totals back from its labels. init and cleanup give each case its own environment,
// so nothing typed in one reaches the next.
class PruebaAnchosyLargos : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmAnchosyLargos> d;

    // A dialog over one article line; the boxes are filled on its activation.
    bool Abrir(const QString& unidades, const QString& ancho, const QString& mulAncho, const QString& largo, const QString& mulLargo) {
        // The members must be set before the dialog is shown, since activation copies them into
        // the boxes. The result is false when the window does not become active in time; callers
        // wrap it in QVERIFY, as the focus checks mean nothing in an inactive window.
        d = std::make_unique<frmAnchosyLargos>();
        d->referencia = QStringLiteral("TAB-100");
        d->Descripcion = QStringLiteral("Tablero de pino");
        d->Casilla3 = unidades;
        d->Casilla4 = ancho;
        d->Casilla5 = mulAncho;
        d->Casilla6 = largo;
        d->Casilla7 = mulLargo;
        d->show();
        d->activateWindow();
        return QTest::qWaitForWindowActive(d.get());
    }
    // Label 2 holds the width total and label 5 the length total; 0 and 1 show the reference and
    // the description.
    QString Total(int i) const { return d->etiNombre[static_cast<std::size_t>(i)]->text(); }

private slots:
    void init() {
        // The reset comes before the decimals are set, so it cannot undo them. Expected texts such
        // as 1,50 for the units and 2,50 for the width rest on these two values.
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        gDecimalesUnidades = 2;
        gDecimalesAncho = 2;
    }
    void cleanup() {
        // The dialog goes while the environment still exists, and the messages are checked before
        // the environment that holds them is released.
        d.reset();
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
    }

    void alCrearseTodoVacio() {
        frmAnchosyLargos f;
        for (const QString* t : {&f.referencia, &f.Descripcion, &f.Casilla3, &f.Casilla4, &f.Casilla5, &f.Casilla6, &f.Casilla7,
                                 &f.Resultado3, &f.Resultado4, &f.Resultado5, &f.Resultado6, &f.Resultado7})
            QVERIFY(t->isEmpty());
        QVERIFY(!f.Eleccion);
        QCOMPARE(f.windowTitle(), QStringLiteral("Detalle de Artículo"));
        // Enter has to move from box to box, and in a QDialog a default button would take it and
        // close the dialog instead.
        QVERIFY(!f.btnAceptar->isDefault() && !f.btnAceptar->autoDefault() && !f.btnCancelar->isDefault());
        // Callers in other folders reach it by name and through its properties.
        frmAnchosyLargos::Registrar();
        std::unique_ptr<QWidget> w(CrearVentana(QStringLiteral("frmAnchosyLargos")));
        QVERIFY(qobject_cast<frmAnchosyLargos*>(w.get()));
        // setProperty returns true only for a declared property; a misspelt or undeclared name
        // would just create a dynamic one and return false.
        QVERIFY(w->setProperty("Casilla4", QStringLiteral("7")));
        QCOMPARE(static_cast<frmAnchosyLargos*>(w.get())->Casilla4, QStringLiteral("7"));
    }

    void activacion() {
        QVERIFY(Abrir("5", "2,5", "3", "3", "4"));
        QCOMPARE(d->etiNombre[0]->text(), QStringLiteral("TAB-100"));
        QCOMPARE(d->etiNombre[1]->text(), QStringLiteral("Tablero de pino"));
        // Box order is units, width pieces, width, width multiple, length pieces, length, length
        // multiple. Casilla3 to Casilla7 therefore land in boxes 0, 2, 3, 5 and 6, and the piece
        // counts are boxes 1 and 4.
        QStringList cajas;
        for (QLineEdit* c : d->bdCampo) cajas << c->text();
        // Unformatted, with both piece counts at 1.
        QCOMPARE(cajas, (QStringList{"5", "1", "2,5", "3", "1", "3", "4"}));
        // One piece of 2,5 gives 2,50; the multiples 3 and 4 do not enter the totals.
        QCOMPARE(Total(2), QStringLiteral("2,50"));
        QCOMPARE(Total(5), QStringLiteral("3,00"));
    }

    // Typed or pasted, the box's text on leaving and the totals; a paste
    // longer than the box is filtered, then cut to its length, and counts as
    // typed (the units box formats only what the user changed).
    void totales_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("pegar");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("caja_tras");
        QTest::addColumn<QString>("ancho");
        QTest::addColumn<QString>("largo");
        // Every row starts from width 2,5 and length 3 with one piece of each, so 4 pieces give 4
        // × 2,5 = 10,00 and the length stays at 3,00.
        QTest::newRow("4 piezas de ancho") << 1 << false << "4" << "4" << "10,00" << "3,00";
        QTest::newRow("3 piezas de largo") << 4 << false << "3" << "3" << "2,50" << "9,00";
        // An emptied piece count stays empty on leaving and counts as zero in the total.
        QTest::newRow("sin piezas") << 1 << false << "" << "" << "0,00" << "3,00";
        // The typed point becomes the decimal comma, and leaving the box adds the thousands point:
        // 1250.5 turns into 1250,5 and then 1.250,50.
        QTest::newRow("ancho con punto") << 2 << false << "1250.5" << "1.250,50" << "1.250,50" << "3,00";
        QTest::newRow("largo sin número") << 5 << false << "," << "0,00" << "2,50" << "0,00";
        QTest::newRow("largo negativo") << 5 << false << "-2" << "-2,00" << "2,50" << "-2,00";
        QTest::newRow("unidades pegadas con letras") << 0 << true << "1.5x" << "1,50" << "2,50" << "3,00";
        // The filter leaves 1234,5678, the cut to six characters leaves 1234,5, and formatting
        // gives 1.234,50.
        QTest::newRow("unidades pegadas más largas") << 0 << true << "1234.5678 uds" << "1.234,50" << "2,50" << "3,00";
        // Filtering comes before the cut: 1234567 is left, then 123456, and 123456 × 2,5 =
        // 308.640,00. Cutting first would have kept fewer digits.
        QTest::newRow("piezas de ancho pegadas más largas") << 1 << true << "nº 1234567" << "123456" << "308.640,00" << "3,00";
        QTest::newRow("largo pegado con su unidad") << 5 << true << "-2.5 m" << "-2,50" << "2,50" << "-2,50";
    }
    void totales() {
        QFETCH(int, caja);
        QFETCH(bool, pegar);
        QFETCH(QString, tecleado);
        QFETCH(QString, caja_tras);
        QFETCH(QString, ancho);
        QFETCH(QString, largo);
        QVERIFY(Abrir("", "2,5", "", "3", ""));
        QLineEdit* c = d->bdCampo[static_cast<std::size_t>(caja)];
        // For a paste the box is emptied first, so the pasted text is not joined to the value
        // already there.
        Teclear(c, pegar ? QString() : tecleado);
        if (pegar) pruebas::Pegar(c, tecleado);
        QTest::keyClick(c, Qt::Key_Return);  // Enter leaves the box
        QCOMPARE(c->text(), caja_tras);
        QCOMPARE(QApplication::focusWidget(), caja < 6 ? static_cast<QWidget*>(d->bdCampo[static_cast<std::size_t>(caja + 1)])
                                                       : static_cast<QWidget*>(d->btnAceptar));
        QCOMPARE(Total(2), ancho);
        QCOMPARE(Total(5), largo);
    }

    // Typed or pasted, each box keeps what its key filter lets through.
    void teclasPorCaja_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("pegar");
        QTest::addColumn<QString>("queda");
        // Listed in box order, as the index also picks the box. From -1.5a the units, width and
        // length keep the sign and a decimal comma; the piece counts and multiples keep digits
        // only.
        const std::pair<const char*, const char*> cajas[] = {{"unidades", "-1,5"},          {"piezas de ancho", "15"},
                                                             {"ancho", "-1,5"},             {"múltiplo de ancho", "15"},
                                                             {"piezas de largo", "15"},     {"largo", "-1,5"},
                                                             {"múltiplo de largo", "15"}};
        for (int i = 0; i < 7; ++i)
            for (const bool pegar : {false, true})
                QTest::addRow("%s, %s", cajas[i].first, pegar ? "pegado" : "tecleado") << i << pegar << cajas[i].second;
    }
    void teclasPorCaja() {
        QFETCH(int, caja);
        QFETCH(bool, pegar);
        QFETCH(QString, queda);
        QVERIFY(Abrir("", "", "", "", ""));
        QLineEdit* c = d->bdCampo[static_cast<std::size_t>(caja)];
        const QString texto = QStringLiteral("-1.5a");
        Teclear(c, pegar ? QString() : texto);
        if (pegar) pruebas::Pegar(c, texto);
        // The box is read before it is left, so this is the filter's result with no formatting:
        // -1,5 and not -1,50.
        QCOMPARE(c->text(), queda);
    }

    void aceptar_data() {
        QTest::addColumn<bool>("tocarUnidades");
        QTest::addColumn<QString>("unidades");
        // Units nobody edited come back exactly as the caller gave them, even when they are not a
        // number; once retyped and left, 3 becomes 3,00.
        QTest::newRow("unidades sin tocar") << false << "3.5x";
        QTest::newRow("unidades dejadas") << true << "3,00";
    }
    void aceptar() {
        QFETCH(bool, tocarUnidades);
        QFETCH(QString, unidades);
        QVERIFY(Abrir("3.5x", "1250", "2", "3", "5"));
        if (tocarUnidades) {
            Teclear(d->bdCampo[0], QStringLiteral("3"));
            QTest::keyClick(d->bdCampo[0], Qt::Key_Tab);
        }
        Teclear(d->bdCampo[3], QStringLiteral("12"));
        // This box is not left with Tab or Enter before accepting, yet its 2 pieces must count: 2
        // × 3 gives the 6,00 expected in Resultado6.
        Teclear(d->bdCampo[4], QStringLiteral("2"));
        // The access key presses the button from the box being typed in.
        QTest::keyClick(d->bdCampo[4], Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(d->Eleccion);  // an access key clicks after the button's press animation
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(d->Resultado3, unidades);
        // Resultado4 and Resultado6 carry the totals, not the single measures: one piece of 1250
        // gives 1.250,00. Resultado5 and Resultado7 carry the multiples, 12 as typed and 5 as
        // received.
        QCOMPARE(d->Resultado4, QStringLiteral("1.250,00"));
        QCOMPARE(d->Resultado5, QStringLiteral("12"));
        QCOMPARE(d->Resultado6, QStringLiteral("6,00"));
        QCOMPARE(d->Resultado7, QStringLiteral("5"));
        QCOMPARE(d->property("Resultado6").toString(), QStringLiteral("6,00"));
    }

    void cancelar_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("botón") << "boton";
        QTest::newRow("cierre") << "cierre";
        QTest::newRow("Esc no cancela") << "esc";
    }
    void cancelar() {
        QFETCH(QString, como);
        QVERIFY(Abrir("1", "2", "3", "4", "5"));
        // A leftover value is planted so that the final check proves cancelling clears the
        // results, and not merely that they were never filled.
        d->Resultado3 = QStringLiteral("antes");
        if (como == QLatin1String("boton")) {
            d->btnCancelar->click();
        } else if (como == QLatin1String("cierre")) {
            d->close();
        } else {
            // Esc steps back one box, from 2 to 1, and leaves the dialog open, so this row returns
            // before the checks on a closed dialog.
            d->bdCampo[2]->setFocus();
            QTest::keyClick(d->bdCampo[2], Qt::Key_Escape);
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::focusWidget(), d->bdCampo[1]);
            return;
        }
        QVERIFY(!d->isVisible());
        QVERIFY(!d->Eleccion);
        for (const QString* r : {&d->Resultado3, &d->Resultado4, &d->Resultado5, &d->Resultado6, &d->Resultado7}) QVERIFY(r->isEmpty());
    }
};

REGISTRAR_PRUEBA(PruebaAnchosyLargos)

}  // namespace PRUEBA_UNICA

#include "tst_frmAnchosyLargos.moc"
