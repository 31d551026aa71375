// The widths and lengths dialog driven offscreen: totals from the pieces,
// formatting on leaving a box, what it hands back on accept and on cancel.

#include "core/RegistroVentanas.h"
#include "core/modVariablesPublicas.h"
#include "shell/frmAnchosyLargos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using pruebas::Entorno;

namespace {

void Teclear(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    if (texto.isEmpty()) QTest::keyClick(caja, Qt::Key_Delete);
    else QTest::keyClicks(caja, texto);
}

}  // namespace

class PruebaAnchosyLargos : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmAnchosyLargos> d;

    // A dialog over one article line; the boxes are filled on its activation.
    bool Abrir(const QString& unidades, const QString& ancho, const QString& mulAncho, const QString& largo, const QString& mulLargo) {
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
    QString Total(int i) const { return d->etiNombre[static_cast<std::size_t>(i)]->text(); }

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        gDecimalesUnidades = 2;
        gDecimalesAncho = 2;
    }
    void cleanup() {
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
        QVERIFY(!f.btnAceptar->isDefault() && !f.btnAceptar->autoDefault() && !f.btnCancelar->isDefault());
        // Callers in other folders reach it by name and through its properties.
        frmAnchosyLargos::Registrar();
        std::unique_ptr<QWidget> w(CrearVentana(QStringLiteral("frmAnchosyLargos")));
        QVERIFY(qobject_cast<frmAnchosyLargos*>(w.get()));
        QVERIFY(w->setProperty("Casilla4", QStringLiteral("7")));
        QCOMPARE(static_cast<frmAnchosyLargos*>(w.get())->Casilla4, QStringLiteral("7"));
    }

    void activacion() {
        QVERIFY(Abrir("5", "2,5", "3", "3", "4"));
        QCOMPARE(d->etiNombre[0]->text(), QStringLiteral("TAB-100"));
        QCOMPARE(d->etiNombre[1]->text(), QStringLiteral("Tablero de pino"));
        QStringList cajas;
        for (QLineEdit* c : d->bdCampo) cajas << c->text();
        // Unformatted, with both piece counts at 1.
        QCOMPARE(cajas, (QStringList{"5", "1", "2,5", "3", "1", "3", "4"}));
        QCOMPARE(Total(2), QStringLiteral("2,50"));
        QCOMPARE(Total(5), QStringLiteral("3,00"));
    }

    void totales_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("caja_tras");
        QTest::addColumn<QString>("ancho");
        QTest::addColumn<QString>("largo");
        QTest::newRow("4 piezas de ancho") << 1 << "4" << "4" << "10,00" << "3,00";
        QTest::newRow("3 piezas de largo") << 4 << "3" << "3" << "2,50" << "9,00";
        QTest::newRow("sin piezas") << 1 << "" << "" << "0,00" << "3,00";
        QTest::newRow("ancho con punto") << 2 << "1250.5" << "1.250,50" << "1.250,50" << "3,00";
        QTest::newRow("largo sin número") << 5 << "," << "0,00" << "2,50" << "0,00";
        QTest::newRow("largo negativo") << 5 << "-2" << "-2,00" << "2,50" << "-2,00";
    }
    void totales() {
        QFETCH(int, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, caja_tras);
        QFETCH(QString, ancho);
        QFETCH(QString, largo);
        QVERIFY(Abrir("", "2,5", "", "3", ""));
        QLineEdit* c = d->bdCampo[static_cast<std::size_t>(caja)];
        Teclear(c, tecleado);
        QTest::keyClick(c, Qt::Key_Return);  // Enter leaves the box
        QCOMPARE(c->text(), caja_tras);
        QCOMPARE(QApplication::focusWidget(), caja < 6 ? static_cast<QWidget*>(d->bdCampo[static_cast<std::size_t>(caja + 1)])
                                                       : static_cast<QWidget*>(d->btnAceptar));
        QCOMPARE(Total(2), ancho);
        QCOMPARE(Total(5), largo);
    }

    void teclasPorCaja_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("queda");
        QTest::newRow("unidades") << 0 << "-1,5";
        QTest::newRow("piezas de ancho") << 1 << "15";
        QTest::newRow("ancho") << 2 << "-1,5";
        QTest::newRow("múltiplo de ancho") << 3 << "15";
        QTest::newRow("piezas de largo") << 4 << "15";
        QTest::newRow("largo") << 5 << "-1,5";
        QTest::newRow("múltiplo de largo") << 6 << "15";
    }
    void teclasPorCaja() {
        QFETCH(int, caja);
        QFETCH(QString, queda);
        QVERIFY(Abrir("", "", "", "", ""));
        Teclear(d->bdCampo[static_cast<std::size_t>(caja)], QStringLiteral("-1.5a"));
        QCOMPARE(d->bdCampo[static_cast<std::size_t>(caja)]->text(), queda);
    }

    void aceptar_data() {
        QTest::addColumn<bool>("tocarUnidades");
        QTest::addColumn<QString>("unidades");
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
        Teclear(d->bdCampo[4], QStringLiteral("2"));
        // The access key presses the button from the box being typed in.
        QTest::keyClick(d->bdCampo[4], Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(d->Eleccion);  // an access key clicks after the button's press animation
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(d->Resultado3, unidades);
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
        d->Resultado3 = QStringLiteral("antes");
        if (como == QLatin1String("boton")) {
            d->btnCancelar->click();
        } else if (como == QLatin1String("cierre")) {
            d->close();
        } else {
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

#include "tst_frmAnchosyLargos.moc"
