// The calculator window offscreen: its buttons and its keyboard map onto the
// state (digits, keypad, Shift+0 "=", Shift+5 "%", Ctrl+C, Ctrl+S), the
// division by zero's box, and the conversion buttons hidden for a company
// without dual amounts.

#include "AgendaPrueba.h"
#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "utilities/frmUtiCalculadora.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

using namespace pruebas;

namespace {

struct Pulsacion {
    Qt::Key tecla;
    Qt::KeyboardModifiers mod;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Pulsacion>)

class PruebaVentanaCalculadora : public PruebaConPrincipal {
    Q_OBJECT

    frmUtiCalculadora* Abrir() { return AbrirHija<frmUtiCalculadora>(principal->Area(), principal->Item(QStringLiteral("mnuUtiCalculadora"))); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        MonedaEnEuros();
        gDual = true;
    }
    void cleanup() { CerrarPrincipal(); }

    void teclado_data() {
        QTest::addColumn<QList<Pulsacion>>("teclas");
        QTest::addColumn<QString>("pantalla");
        constexpr auto N = Qt::NoModifier;
        constexpr auto S = Qt::ShiftModifier;
        constexpr auto K = Qt::KeypadModifier;
        QTest::newRow("cifras y Mayús+0") << QList<Pulsacion>{{Qt::Key_7, N}, {Qt::Key_Plus, K}, {Qt::Key_8, N}, {Qt::Key_0, S}}
                                          << "15";
        QTest::newRow("teclado numérico")
            << QList<Pulsacion>{{Qt::Key_9, K}, {Qt::Key_Asterisk, K}, {Qt::Key_0, K}, {Qt::Key_5, K}, {Qt::Key_0, S}} << "45";
        QTest::newRow("división y resta del teclado")
            << QList<Pulsacion>{{Qt::Key_8, N}, {Qt::Key_Slash, K}, {Qt::Key_2, N}, {Qt::Key_Minus, K}, {Qt::Key_1, N}, {Qt::Key_0, S}}
            << "3";
        QTest::newRow("Mayús+5 es %")
            << QList<Pulsacion>{{Qt::Key_2, N}, {Qt::Key_Asterisk, K}, {Qt::Key_5, N}, {Qt::Key_5, S}, {Qt::Key_0, S}} << "0,1";
        QTest::newRow("Mayús+5 del teclado numérico")
            << QList<Pulsacion>{{Qt::Key_2, N}, {Qt::Key_Asterisk, K}, {Qt::Key_5, N}, {Qt::Key_5, S | K}, {Qt::Key_0, S}} << "0,1";
        QTest::newRow("Ctrl+C borra") << QList<Pulsacion>{{Qt::Key_5, N}, {Qt::Key_Plus, K}, {Qt::Key_C, Qt::ControlModifier}} << "0,";
        QTest::newRow("E borra la entrada")
            << QList<Pulsacion>{{Qt::Key_5, N}, {Qt::Key_Plus, K}, {Qt::Key_3, N}, {Qt::Key_E, N}, {Qt::Key_4, N}, {Qt::Key_0, S}}
            << "9";
        QTest::newRow("retroceso y suprimir")
            << QList<Pulsacion>{{Qt::Key_1, N}, {Qt::Key_2, N}, {Qt::Key_3, N}, {Qt::Key_Backspace, N}, {Qt::Key_Delete, N}} << "1,";
        QTest::newRow("otra cifra con Ctrl no cuenta") << QList<Pulsacion>{{Qt::Key_1, N}, {Qt::Key_2, Qt::ControlModifier}} << "1,";
        QTest::newRow("Intro no cuenta") << QList<Pulsacion>{{Qt::Key_1, N}, {Qt::Key_Return, N}, {Qt::Key_2, N}} << "12,";
    }
    void teclado() {
        QFETCH(QList<Pulsacion>, teclas);
        QFETCH(QString, pantalla);
        frmUtiCalculadora* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Readout->text(), QStringLiteral("0,"));
        for (const Pulsacion& p : teclas) QTest::keyClick(w, p.tecla, p.mod);
        QCOMPARE(w->Readout->text(), pantalla);
    }

    // The division by zero: its box, and the first operand kept.
    void divisionPorCero() {
        frmUtiCalculadora* w = Abrir();
        QVERIFY(w);
        e->ui.Responder(ui::Respuesta::Aceptar);
        for (QPushButton* b : {w->Number[9], w->Operator[0], w->Number[0], w->Operator[4]}) b->click();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QCOMPARE(e->ui.Mensajes().first().texto, QStringLiteral("Imposible dividir entre cero"));
        QCOMPARE(e->ui.Mensajes().first().titulo, QStringLiteral("Calculadora"));
        QCOMPARE(e->ui.Mensajes().first().icono, ui::Icono::Exclamacion);
        QCOMPARE(w->Readout->text(), QStringLiteral("9,"));
    }

    void conversiones() {
        frmUtiCalculadora* w = Abrir();
        QVERIFY(w);
        for (int d : {1, 6, 6, 4}) w->Number[static_cast<std::size_t>(d)]->click();
        QAction* euros = w->toolFichero->findChild<QAction*>(QStringLiteral("Euros"));
        QAction* pesetas = w->toolFichero->findChild<QAction*>(QStringLiteral("Pesetas"));
        QVERIFY(euros && pesetas && euros->isVisible() && pesetas->isVisible());
        euros->trigger();
        QCOMPARE(w->Readout->text(), QStringLiteral("10,00"));
        euros->trigger();
        QCOMPARE(w->Readout->text(), QStringLiteral("10,00"));
        pesetas->trigger();
        QCOMPARE(w->Readout->text(), QStringLiteral("1.664,"));
    }

    // Without dual amounts there are no conversion buttons.
    void sinDual() {
        gDual = false;
        frmUtiCalculadora* w = Abrir();
        QVERIFY(w);
        QVERIFY(!w->toolFichero->findChild<QAction*>(QStringLiteral("Euros"))->isVisible());
        QVERIFY(!w->toolFichero->findChild<QAction*>(QStringLiteral("Pesetas"))->isVisible());
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("salir"))->isVisible());
    }

    // Ctrl+S closes; every opening is a new calculator of its own.
    void cerrarYVarias() {
        frmUtiCalculadora* a = Abrir();
        frmUtiCalculadora* b = Abrir();
        QVERIFY(a && b && a != b);
        a->Number[3]->click();
        QCOMPARE(b->Readout->text(), QStringLiteral("0,"));
        QTest::keyClick(b, Qt::Key_S, Qt::ControlModifier);
        Procesar();
        QCOMPARE(Hijas<frmUtiCalculadora>(principal->Area()).size(), 1);
        QCOMPARE(a->Readout->text(), QStringLiteral("3,"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaCalculadora)
#include "tst_frmUtiCalculadora.moc"
