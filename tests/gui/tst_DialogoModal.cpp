// The frame of the modal dialogs in a small dialog of its own (a box and two
// buttons), run by exec() and driven by real keys: one load per showing,
// minimising is no new showing, a load error reported once, the activation
// inside the dialog's own loop, the choice and its results, the shared
// instance, the opener's side, and the focus given back to the opener.

#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "platform/ErrorSistema.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

class DialogoPrueba : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(QString Resultado1 MEMBER Resultado1)

public:
    explicit DialogoPrueba(QWidget* padre = nullptr, SiFallaLaCarga siFalla = SiFallaLaCarga::Seguir)
        : DialogoModal(padre, siFalla) {
        setObjectName(QStringLiteral("DialogoPrueba"));
        caja = Control<QLineEdit>(QStringLiteral("texRespuesta"));
        btnAceptar = Boton(QStringLiteral("btnAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("Acepta"));
        btnAceptar->setDefault(true);
        btnCancelar = Boton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(caja);
        lay->addLayout(FilaBotones({btnAceptar, btnCancelar}));
        Resultados({&Resultado1});
        connect(btnAceptar, &QPushButton::clicked, this, [this] {
            Resultado1 = caja->text();
            accept();
        });
        connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    }

    QLineEdit* caja = nullptr;
    QPushButton *btnAceptar = nullptr, *btnCancelar = nullptr;
    QString Resultado1;
    QStringList sucesos;  // what ran, in order
    long fallo = 0;       // the load fails with this error number when not 0
    bool punteroNormal = false;

protected:
    void Form_Load() override {
        sucesos << QStringLiteral("carga");
        if (fallo) throw ErrorSistema(fallo, QStringLiteral("Fallo de carga"));
        caja->setText(QStringLiteral("propuesta"));
        caja->selectAll();
        caja->setFocus();
    }
    void Form_Activate() override {
        // On screen and the modal window of the moment: inside its own loop.
        const bool dentro = isVisible() && QApplication::activeModalWidget() == this;
        sucesos << (dentro ? QStringLiteral("activación") : QStringLiteral("activación fuera"));
        punteroNormal = ui::Actual().PunteroActual() == ui::Puntero::Normal;
    }
    void Form_Unload() override { sucesos << QStringLiteral("cierre"); }
    void showEvent(QShowEvent* e) override {
        DialogoModal::showEvent(e);
        sucesos << (e->spontaneous() ? QStringLiteral("restaurada") : QStringLiteral("mostrada"));
    }
};

class CompartidoPrueba : public DialogoPrueba, public UnaInstancia<CompartidoPrueba> {
    Q_OBJECT
public:
    using DialogoPrueba::DialogoPrueba;
};

// Runs accion once the dialog's activation has run, then lets its exec()
// end; a dialog still open after a while is closed and counted.
struct Guion {
    int colgados = 0;
    void Vigilar(QDialog* d) {
        // A dialog hidden before its own loop ran leaves that loop waiting:
        // shown again and closed, so the loop ends.
        const int nivel = QThread::currentThread()->loopLevel();
        QTimer::singleShot(3000, d, [this, d, nivel] {
            if (!d->isVisible() && QThread::currentThread()->loopLevel() <= nivel) return;
            ++colgados;
            d->show();
            d->reject();
        });
    }
    void AlActivarse(DialogoModal* d, std::function<void()> accion) {
        auto* reloj = new QTimer(d);
        reloj->setInterval(1);
        QObject::connect(reloj, &QTimer::timeout, d, [d, reloj, accion] {
            if (!d->isVisible() || !d->Activada || !d->isActiveWindow()) return;
            reloj->stop();
            reloj->deleteLater();
            accion();
            if (QTest::currentTestFailed() && d->isVisible()) d->reject();
        });
        reloj->start();
        Vigilar(d);
    }
};

const QStringList kUnaVez{QStringLiteral("carga"), QStringLiteral("mostrada"), QStringLiteral("activación"),
                          QStringLiteral("cierre")};

}  // namespace

class PruebaDialogoModal : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::ReiniciarVariables(); }

    // Every way out: the choice only by accepting, the results emptied by
    // any other close, the unload once whichever way.
    void cierre_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("eleccion");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("Intro acepta") << "intro" << true << "Roble";
        QTest::newRow("Alt+A acepta") << "alt+a" << true << "Roble";
        QTest::newRow("Esc cancela") << "esc" << false << "";
        QTest::newRow("Alt+C cancela") << "alt+c" << false << "";
        QTest::newRow("cuadro de cierre") << "cerrar" << false << "";
    }
    void cierre() {
        QFETCH(QString, como);
        QFETCH(bool, eleccion);
        QFETCH(QString, resultado);
        Entorno e;
        e.ui.EstablecerPuntero(ui::Puntero::Espera);
        DialogoPrueba d;
        d.Resultado1 = QStringLiteral("de antes");
        QCOMPARE(d.property("Eleccion").toBool(), false);
        Guion g;
        g.AlActivarse(&d, [&] {
            QCOMPARE(QApplication::focusWidget(), d.caja);
            QVERIFY(d.caja->hasSelectedText());
            QTest::keyClicks(d.caja, QStringLiteral("Roble"));
            if (como == QLatin1String("intro")) QTest::keyClick(d.caja, Qt::Key_Return);
            else if (como == QLatin1String("esc")) QTest::keyClick(d.caja, Qt::Key_Escape);
            else if (como == QLatin1String("alt+a")) QTest::keyClick(d.caja, Qt::Key_A, Qt::AltModifier);
            else if (como == QLatin1String("alt+c")) QTest::keyClick(d.caja, Qt::Key_C, Qt::AltModifier);
            else d.close();
        });
        const int r = d.exec();
        QCOMPARE(g.colgados, 0);
        QCOMPARE(r == QDialog::Accepted, eleccion);
        QCOMPARE(d.Eleccion, eleccion);
        QCOMPARE(d.property("Eleccion").toBool(), eleccion);
        QCOMPARE(d.property("Resultado1").toString(), resultado);
        QCOMPARE(d.sucesos, kUnaVez);
        QVERIFY(d.punteroNormal);  // a dialog waiting for the user shows no hourglass
        QVERIFY(!d.Activada);
        COMPROBAR_MENSAJES(e);
    }

    // Whichever way it closes, the window it was opened from is active again
    // with the focus on the control that had it; a dialog opened from
    // another gives it back to that one, not to the window under both.
    void focoDeVuelta_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("anidado");
        QTest::newRow("Intro acepta") << "intro" << false;
        QTest::newRow("Esc cancela") << "esc" << false;
        QTest::newRow("cuadro de cierre") << "cerrar" << false;
        QTest::newRow("desde otro diálogo") << "intro" << true;
    }
    void focoDeVuelta() {
        QFETCH(QString, como);
        QFETCH(bool, anidado);
        Entorno e;
        QWidget ventana;
        auto* primera = new QLineEdit(&ventana);
        auto* segunda = new QLineEdit(&ventana);
        auto* lay = new QVBoxLayout(&ventana);
        lay->addWidget(primera);
        lay->addWidget(segunda);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        segunda->setFocus();
        QCOMPARE(QApplication::focusWidget(), segunda);
        DialogoPrueba exterior(&ventana);
        DialogoPrueba interior(anidado ? static_cast<QWidget*>(&exterior) : &ventana);
        QWidget* esperado = anidado ? static_cast<QWidget*>(exterior.caja) : segunda;
        const auto cerrar = [&como](DialogoPrueba& d) {
            if (como == QLatin1String("intro")) QTest::keyClick(d.caja, Qt::Key_Return);
            else if (como == QLatin1String("esc")) QTest::keyClick(d.caja, Qt::Key_Escape);
            else d.close();
        };
        Guion g;
        QWidget* activa = nullptr;
        QWidget* foco = nullptr;
        g.AlActivarse(&interior, [&] { cerrar(interior); });
        if (anidado) {
            g.AlActivarse(&exterior, [&] {
                interior.exec();
                QApplication::processEvents();
                activa = QApplication::activeWindow();
                foco = QApplication::focusWidget();
                exterior.reject();
            });
            exterior.exec();
        } else {
            interior.exec();
            QApplication::processEvents();
            activa = QApplication::activeWindow();
            foco = QApplication::focusWidget();
        }
        QCOMPARE(g.colgados, 0);
        QCOMPARE(activa, esperado->window());
        QCOMPARE(foco, esperado);
        COMPROBAR_MENSAJES(e);
    }

    // Minimised and restored: no new load, no new activation, and what the
    // user typed stays.
    void restaurarNoEsOtraCarga() {
        Entorno e;
        DialogoPrueba d;
        Guion g;
        g.AlActivarse(&d, [&] {
            QTest::keyClicks(d.caja, QStringLiteral("Haya"));
            d.showMinimized();
            QApplication::processEvents();
            d.showNormal();
            QApplication::processEvents();
            QVERIFY(d.Activada);
            d.activateWindow();
            d.caja->setFocus();
            QTest::keyClick(d.caja, Qt::Key_Return);
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(g.colgados, 0);
        QCOMPARE(d.Resultado1, QStringLiteral("Haya"));
        QCOMPARE(d.sucesos, (QStringList{"carga", "mostrada", "activación", "restaurada", "cierre"}));
        COMPROBAR_MENSAJES(e);
    }

    // A load that fails is reported once; the dialog then stays for the user
    // or closes unanswered, as it was made.
    void errorDeCarga_data() {
        QTest::addColumn<bool>("cerrar");
        QTest::addColumn<QStringList>("sucesos");
        QTest::newRow("sigue abierto") << false << kUnaVez;
        QTest::newRow("se cierra sin respuesta") << true << QStringList{"carga", "mostrada", "cierre"};
    }
    void errorDeCarga() {
        QFETCH(bool, cerrar);
        QFETCH(QStringList, sucesos);
        Entorno e;
        e.ui.Responder(ui::Respuesta::Aceptar);
        DialogoPrueba d(nullptr, cerrar ? DialogoModal::SiFallaLaCarga::Cerrar : DialogoModal::SiFallaLaCarga::Seguir);
        d.fallo = 5;
        d.Resultado1 = QStringLiteral("de antes");
        Guion g;
        if (cerrar) g.Vigilar(&d);
        else g.AlActivarse(&d, [&] { QTest::keyClick(d.caja, Qt::Key_Escape); });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(g.colgados, 0);
        QCOMPARE(d.Cargado(), false);
        QCOMPARE(d.sucesos, sucesos);
        QCOMPARE(e.Textos(), QStringList{QStringLiteral("Se ha producido el error nº 5.\nFallo de carga.")});
        QVERIFY(!d.Eleccion);
        QVERIFY(d.Resultado1.isEmpty());
        COMPROBAR_MENSAJES(e);
    }

    // Each showing loads and activates again; a good load clears a failed one.
    void cadaVezQueSeMuestra() {
        Entorno e;
        e.ui.Responder(ui::Respuesta::Aceptar);
        DialogoPrueba d(nullptr, DialogoModal::SiFallaLaCarga::Cerrar);
        d.fallo = 7;
        Guion g;
        g.Vigilar(&d);
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(g.colgados, 0);
        d.fallo = 0;
        g.AlActivarse(&d, [&] { QTest::keyClick(d.caja, Qt::Key_Return); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(d.Cargado());
        QCOMPARE(d.Resultado1, QStringLiteral("propuesta"));
        QCOMPARE(d.sucesos, QStringList({"carga", "mostrada", "cierre"}) + kUnaVez);
        QCOMPARE(e.Textos().size(), 1);
        COMPROBAR_MENSAJES(e);
    }

    // One instance for the run, kept by every opening and made again once
    // gone; a dialog made for one opening is deleted after it, once read.
    void instanciaCompartida() {
        Entorno e;
        QPointer<CompartidoPrueba> una = CompartidoPrueba::Compartida();
        QVERIFY(una);
        QCOMPARE(CompartidoPrueba::Compartida(), una.data());
        QVERIFY(una->property("Compartida").toBool());
        CompartidoPrueba::RegistrarCompartida(QStringLiteral("pruebaCompartido"));
        DialogoModal::RegistrarNuevo<DialogoPrueba>(QStringLiteral("pruebaNuevo"));
        Guion g;
        for (int vez = 0; vez < 2; ++vez) {
            AperturaModal d(QStringLiteral("pruebaCompartido"), nullptr);
            QVERIFY(d);
            QCOMPARE(d.Dialogo(), static_cast<QDialog*>(una.data()));
            g.AlActivarse(una, [&] { QTest::keyClick(una->caja, Qt::Key_Escape); });
            d.Ejecutar();
            QVERIFY(!d.Elegido());
        }
        QVERIFY(una);
        QCOMPARE(una->sucesos, kUnaVez + kUnaVez);

        QPointer<QDialog> nuevo;
        {
            AperturaModal d(QStringLiteral("pruebaNuevo"), nullptr);
            QVERIFY(d);
            nuevo = d.Dialogo();
            QVERIFY(nuevo != static_cast<QDialog*>(una.data()));
            auto* p = static_cast<DialogoPrueba*>(d.Dialogo());
            g.AlActivarse(p, [&] {
                p->caja->selectAll();
                QTest::keyClicks(p->caja, QStringLiteral("Nogal"));
                QTest::keyClick(p->caja, Qt::Key_Return);
            });
            d.Ejecutar();
            QVERIFY(d.Elegido());
            QCOMPARE(d.Resultado("Resultado1"), QStringLiteral("Nogal"));
        }
        QVERIFY(!nuevo);
        QCOMPARE(g.colgados, 0);

        AperturaModal ninguno(QStringLiteral("pruebaQueNoExiste"), nullptr);
        QVERIFY(!ninguno);
        QVERIFY(!ninguno.Elegido());
        // A window that is no dialog is not run, and not kept unless shared.
        QPointer<QWidget> suelta = new QWidget;
        QVERIFY(!AperturaModal(suelta.data()));
        QVERIFY(!suelta);
        QWidget compartida;
        compartida.setProperty("Compartida", true);
        QVERIFY(!AperturaModal(&compartida));

        delete una.data();
        QVERIFY(!una);
        CompartidoPrueba* otra = CompartidoPrueba::Compartida();
        QVERIFY(otra);
        QCOMPARE(CompartidoPrueba::Compartida(), otra);
        QVERIFY(otra->sucesos.isEmpty());
        delete otra;
        COMPROBAR_MENSAJES(e);
    }

    // The opener sets and reads only what the dialog declares: a dialog given
    // a name it lacks is not run, a name it lacks reads as nothing, and each
    // is one error report naming the window and the property.
    void propiedades_data() {
        QTest::addColumn<QString>("puesta");  // set before the run ("" none)
        QTest::addColumn<QString>("leida");
        QTest::addColumn<bool>("corre");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("error");
        QTest::newRow("declaradas") << "Resultado1" << "Resultado1" << true << "propuesta" << "";
        QTest::newRow("puesta mal escrita") << "Resultado" << "Resultado1" << false << ""
                                            << "Se ha producido el error nº 438.\nLa ventana «DialogoPrueba» no tiene la propiedad «Resultado».";
        QTest::newRow("leída mal escrita") << "" << "resultado1" << true << ""
                                           << "Se ha producido el error nº 438.\nLa ventana «DialogoPrueba» no tiene la propiedad «resultado1».";
    }
    void propiedades() {
        QFETCH(QString, puesta);
        QFETCH(QString, leida);
        QFETCH(bool, corre);
        QFETCH(QString, resultado);
        QFETCH(QString, error);
        Entorno e;
        if (!error.isEmpty()) e.ui.Responder(ui::Respuesta::Aceptar);
        DialogoModal::RegistrarNuevo<DialogoPrueba>(QStringLiteral("pruebaPropiedades"));
        AperturaModal d(QStringLiteral("pruebaPropiedades"), nullptr);
        QVERIFY(d);
        auto* p = static_cast<DialogoPrueba*>(d.Dialogo());
        if (!puesta.isEmpty()) d->setProperty(puesta.toLatin1().constData(), QStringLiteral("Cerezo"));
        if (corre) QCOMPARE(p->Resultado1, puesta.isEmpty() ? QString() : QStringLiteral("Cerezo"));
        Guion g;
        if (corre) g.AlActivarse(p, [&] { QTest::keyClick(p->caja, Qt::Key_Return); });
        else g.Vigilar(p);
        QCOMPARE(d.Ejecutar(), int(corre ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(g.colgados, 0);
        QCOMPARE(p->sucesos, corre ? kUnaVez : QStringList());
        QCOMPARE(d.Elegido(), corre);
        QCOMPARE(d.Resultado(leida.toLatin1().constData()), resultado);
        QCOMPARE(e.Textos(), error.isEmpty() ? QStringList() : QStringList{error});
        COMPROBAR_MENSAJES(e);
    }

    // The named controls and the row of buttons.
    void controles() {
        DialogoPrueba d;
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("texRespuesta")), d.caja);
        QCOMPARE(d.btnAceptar->objectName(), QStringLiteral("btnAceptar"));
        QCOMPARE(d.btnAceptar->text(), QStringLiteral("&Aceptar"));
        QCOMPARE(d.btnAceptar->toolTip(), QStringLiteral("Acepta"));
        QVERIFY(d.btnCancelar->toolTip().isEmpty());
        QVERIFY(d.isModal());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Centred: as much room left and right of the buttons.
        const int izquierda = d.btnAceptar->geometry().left();
        const int derecha = d.width() - d.btnCancelar->geometry().right();
        QVERIFY2(std::abs(izquierda - derecha) <= 2, qPrintable(QStringLiteral("%1 %2").arg(izquierda).arg(derecha)));
        d.reject();
    }
};

REGISTRAR_PRUEBA(PruebaDialogoModal)

}  // namespace PRUEBA_UNICA

#include "tst_DialogoModal.moc"
