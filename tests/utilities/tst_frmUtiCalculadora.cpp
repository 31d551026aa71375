// The calculator window offscreen: its buttons and its keyboard map onto the
// state (digits, keypad, Shift+0 "=", Shift+5 "%", Ctrl+C, Ctrl+S), every
// row of its key table typed where the user types, after clicks on its keys
// as well, Ctrl+S closing it and never the program, the division by zero's
// box, and the conversion buttons hidden for a company without dual amounts.

#include "AgendaPrueba.h"
#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "utilities/frmUtiCalculadora.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>

namespace PRUEBA_UNICA {

using namespace pruebas;

namespace {

// One keystroke with its modifiers. Only teclado_data uses it; tablaDeTeclas_data carries the key
// and the modifiers in two int columns instead.
struct Pulsacion {
    Qt::Key tecla;
    Qt::KeyboardModifiers mod;
};

}  // namespace

// Every case opens its calculators from the real menu item and compares mostly the text of
// Readout. In the expected texts a number still being typed ends in a comma ("12,"), while the
// result of an operation does not ("15").
class PruebaVentanaCalculadora : public PruebaConPrincipal {
    Q_OBJECT

    frmUtiCalculadora* Abrir() { return AbrirHija<frmUtiCalculadora>(principal->Area(), principal->Item(QStringLiteral("mnuUtiCalculadora"))); }
    // A key where the user's keys go: to the control that holds the focus.
    static void TeclaEnFoco(Qt::Key tecla, Qt::KeyboardModifiers m) {
        // Looked up again for every key, since the click or key before it may have moved the
        // focus.
        QWidget* foco = QApplication::focusWidget();
        // A failed check returns from this helper only: the failure is recorded, but the calling
        // case goes on with its next key.
        QVERIFY(foco);
        QTest::keyClick(foco, tecla, m);
        Procesar();
    }
    // The key of that caption clicked with the mouse.
    static void Clic(frmUtiCalculadora* w, const QString& tecla) {
        const QList<QPushButton*> teclas = w->findChildren<QPushButton*>();
        // The whole caption must match, and the first button that has it is taken.
        const auto b = std::find_if(teclas.begin(), teclas.end(), [&](QPushButton* t) { return t->text() == tecla; });
        // Also guards the next line: on a caption that no button has, it returns before the end
        // iterator is dereferenced.
        QVERIFY2(b != teclas.end(), qPrintable(tecla));
        // A mouse event, unlike click(), can give the button the focus, and TeclaEnFoco sends the
        // next key to whatever holds it.
        QTest::mouseClick(*b, Qt::LeftButton);
        Procesar();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    // Runs before each case and each data row. gDual is a global and sinDual leaves it false, so
    // it is set again here, before any calculator opens.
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
        // 7 + 8, with Shift+0 as "=": 15. Most rows here end with that key to get the result.
        QTest::newRow("cifras y Mayús+0") << QList<Pulsacion>{{Qt::Key_7, N}, {Qt::Key_Plus, K}, {Qt::Key_8, N}, {Qt::Key_0, S}}
                                          << "15";
        // 9 * 05: the leading zero does not count, so 9 * 5 = 45.
        QTest::newRow("teclado numérico")
            << QList<Pulsacion>{{Qt::Key_9, K}, {Qt::Key_Asterisk, K}, {Qt::Key_0, K}, {Qt::Key_5, K}, {Qt::Key_0, S}} << "45";
        // Operators chain from left to right: 8 / 2 = 4, then 4 - 1 = 3.
        QTest::newRow("división y resta del teclado")
            << QList<Pulsacion>{{Qt::Key_8, N}, {Qt::Key_Slash, K}, {Qt::Key_2, N}, {Qt::Key_Minus, K}, {Qt::Key_1, N}, {Qt::Key_0, S}}
            << "3";
        // 5 % is 0,05, and "=" gives 2 * 0,05 = 0,1.
        QTest::newRow("Mayús+5 es %")
            << QList<Pulsacion>{{Qt::Key_2, N}, {Qt::Key_Asterisk, K}, {Qt::Key_5, N}, {Qt::Key_5, S}, {Qt::Key_0, S}} << "0,1";
        QTest::newRow("Mayús+5 del teclado numérico")
            << QList<Pulsacion>{{Qt::Key_2, N}, {Qt::Key_Asterisk, K}, {Qt::Key_5, N}, {Qt::Key_5, S | K}, {Qt::Key_0, S}} << "0,1";
        QTest::newRow("Ctrl+C borra") << QList<Pulsacion>{{Qt::Key_5, N}, {Qt::Key_Plus, K}, {Qt::Key_C, Qt::ControlModifier}} << "0,";
        // E drops the 3 but keeps "5 +", so the 4 typed next gives 5 + 4 = 9.
        QTest::newRow("E borra la entrada")
            << QList<Pulsacion>{{Qt::Key_5, N}, {Qt::Key_Plus, K}, {Qt::Key_3, N}, {Qt::Key_E, N}, {Qt::Key_4, N}, {Qt::Key_0, S}}
            << "9";
        // Both keys take off the last digit: 123, then 12, then 1.
        QTest::newRow("retroceso y suprimir")
            << QList<Pulsacion>{{Qt::Key_1, N}, {Qt::Key_2, N}, {Qt::Key_3, N}, {Qt::Key_Backspace, N}, {Qt::Key_Delete, N}} << "1,";
        QTest::newRow("otra cifra con Ctrl no cuenta") << QList<Pulsacion>{{Qt::Key_1, N}, {Qt::Key_2, Qt::ControlModifier}} << "1,";
        // Return neither works as "=" nor ends the number: the 2 still joins the 1.
        QTest::newRow("Intro no cuenta") << QList<Pulsacion>{{Qt::Key_1, N}, {Qt::Key_Return, N}, {Qt::Key_2, N}} << "12,";
    }
    void teclado() {
        QFETCH(QList<Pulsacion>, teclas);
        QFETCH(QString, pantalla);
        frmUtiCalculadora* w = Abrir();
        QVERIFY(w);
        // A new calculator starts at zero; the rows' expected texts count on it.
        QCOMPARE(w->Readout->text(), QStringLiteral("0,"));
        for (const Pulsacion& p : teclas) TeclaEnFoco(p.tecla, p.mod);
        QCOMPARE(w->Readout->text(), pantalla);
    }

    // Each row of the key table, typed where the focus stands once the keys
    // before it were clicked with the mouse: the display after it, and after
    // the keys clicked next where the key alone shows nothing.
    void tablaDeTeclas_data() {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mod");
        QTest::addColumn<QStringList>("despues");
        QTest::addColumn<QString>("pantalla");
        // Plain ints, so that modifiers can be added up: each is a bit of its own, so S + K equals
        // S | K, and N is zero, so N + K is just K. tablaDeTeclas turns the sum back into
        // Qt::KeyboardModifiers.
        const int N = Qt::NoModifier, S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier, K = Qt::KeypadModifier;
        const QStringList uno{"1"}, nada;
        QTest::newRow("Retroceso") << QStringList{"1", "2", "3"} << int(Qt::Key_Backspace) << N << nada << "12,";
        QTest::newRow("Mayús+Retroceso") << QStringList{"1", "2", "3"} << int(Qt::Key_Backspace) << S << nada << "12,";
        // Delete works like Backspace: it takes off the last digit and does not clear the entry.
        QTest::newRow("Suprimir") << QStringList{"1", "2", "3"} << int(Qt::Key_Delete) << N << nada << "12,";
        QTest::newRow("Ctrl+Suprimir") << QStringList{"1", "2", "3"} << int(Qt::Key_Delete) << C << nada << "12,";
        // Each digit is typed after a clicked 1, so one that counts shows 10 to 19 and one that
        // does not leaves "1,".
        for (int d = 0; d <= 9; ++d) {
            const Qt::Key k = Qt::Key(Qt::Key_0 + d);
            QTest::addRow("%d", d) << uno << int(k) << N << nada << QStringLiteral("1%1,").arg(d);
            QTest::addRow("%d del teclado numérico", d) << uno << int(k) << K << nada << QStringLiteral("1%1,").arg(d);
            // 0 and 5 are left out because with Shift they are "=" and "%", which have rows of
            // their own below.
            if (d != 0 && d != 5) QTest::addRow("Mayús+%d no cuenta", d) << uno << int(k) << S << nada << "1,";
            QTest::addRow("Ctrl+%d no cuenta", d) << uno << int(k) << C << nada << "1,";
            QTest::addRow("Alt+%d no cuenta", d) << uno << int(k) << A << nada << "1,";
        }
        const QStringList sieteMasOcho{"7", "+", "8"};
        QTest::newRow("Mayús+0 es =") << sieteMasOcho << int(Qt::Key_0) << S << nada << "15";
        // The same keystroke may arrive as the key's digit or as the character Shift gives it, so
        // both key codes must work; the "%" rows below do the same for Shift+5.
        QTest::newRow("Mayús+0 como =") << sieteMasOcho << int(Qt::Key_Equal) << S << nada << "15";
        // On the keypad Shift+0 is neither "=" (15) nor a digit (80): the 8 stays. Shift+5
        // differs, as its keypad row below still gives "%".
        QTest::newRow("Mayús+0 del teclado numérico no cuenta") << sieteMasOcho << int(Qt::Key_0) << S + K << nada << "8,";
        // 5 % of 200, then "=".
        const QStringList doscientosMasCinco{"2", "0", "0", "+", "5"};
        // "%" alone shows 5 / 100 = 0,05. The "=" of the next rows then gives 200 * 0,05 = 10, so
        // the pending "+" is not applied, which would give 200,05.
        QTest::newRow("Mayús+5 es %") << doscientosMasCinco << int(Qt::Key_5) << S << nada << "0,05";
        QTest::newRow("Mayús+5 es % y =") << doscientosMasCinco << int(Qt::Key_5) << S << QStringList{"="} << "10";
        QTest::newRow("Mayús+5 como %") << doscientosMasCinco << int(Qt::Key_Percent) << S << QStringList{"="} << "10";
        QTest::newRow("Mayús+5 del teclado numérico") << doscientosMasCinco << int(Qt::Key_5) << S + K << QStringList{"="} << "10";
        // "C" clears the operands too, "CE" only the entry: 4 and "=" then tell them apart.
        const QStringList cincoMasTres{"5", "+", "3"}, cuatroIgual{"4", "="};
        // After 5 + 3 both keys show "0,", so the first row of each pair cannot tell them apart.
        // With 4 and "=" after it, C leaves a plain 4, while E still has "5 +" and gives 9.
        for (const auto& [nombre, mod] : {std::pair{"", N}, std::pair{"Mayús+", S}, std::pair{"Ctrl+", C}}) {
            QTest::addRow("%sC borra", nombre) << cincoMasTres << int(Qt::Key_C) << mod << nada << "0,";
            QTest::addRow("%sC borra los operandos", nombre) << cincoMasTres << int(Qt::Key_C) << mod << cuatroIgual << "4,";
            QTest::addRow("%sE borra la entrada", nombre) << cincoMasTres << int(Qt::Key_E) << mod << nada << "0,";
            QTest::addRow("%sE deja los operandos", nombre) << cincoMasTres << int(Qt::Key_E) << mod << cuatroIgual << "9";
        }
        // 8, the keypad's operator, 2, "=".
        const QStringList ocho{"8"}, dosIgual{"2", "="};
        // With 8 and 2 the four operators give 16, 10, 6 and 4, all different, so a key mapped to
        // the wrong operator fails its row.
        for (const auto& [nombre, mod] : {std::pair{"", N}, std::pair{"Mayús+", S}}) {
            QTest::addRow("%s* del teclado numérico", nombre) << ocho << int(Qt::Key_Asterisk) << mod + K << dosIgual << "16";
            QTest::addRow("%s+ del teclado numérico", nombre) << ocho << int(Qt::Key_Plus) << mod + K << dosIgual << "10";
            QTest::addRow("%s- del teclado numérico", nombre) << ocho << int(Qt::Key_Minus) << mod + K << dosIgual << "6";
            QTest::addRow("%s/ del teclado numérico", nombre) << ocho << int(Qt::Key_Slash) << mod + K << dosIgual << "4";
        }
        // Keys the table does not map.
        QTest::newRow("+ del teclado no cuenta") << ocho << int(Qt::Key_Plus) << N << dosIgual << "82,";
        // The focus may stand on the clicked "1" here; a Return that pressed the button again
        // would show "11,".
        QTest::newRow("Intro no cuenta") << uno << int(Qt::Key_Return) << N << nada << "1,";
        QTest::newRow("Intro del teclado numérico no cuenta") << uno << int(Qt::Key_Enter) << K << nada << "1,";
        // Were the key taken as the decimal comma, the 5 would give 1,5 and not 15.
        QTest::newRow("punto no cuenta") << uno << int(Qt::Key_Period) << N << QStringList{"5"} << "15,";
        QTest::newRow("punto del teclado numérico no cuenta") << uno << int(Qt::Key_Period) << K << QStringList{"5"} << "15,";
        QTest::newRow("coma del teclado numérico no cuenta") << uno << int(Qt::Key_Comma) << K << QStringList{"5"} << "15,";
    }
    void tablaDeTeclas() {
        QFETCH(QStringList, antes);
        QFETCH(int, tecla);
        QFETCH(int, mod);
        QFETCH(QStringList, despues);
        QFETCH(QString, pantalla);
        frmUtiCalculadora* w = Abrir();
        QVERIFY(w);
        for (const QString& t : antes) Clic(w, t);
        TeclaEnFoco(Qt::Key(tecla), Qt::KeyboardModifiers(mod));
        for (const QString& t : despues) Clic(w, t);
        QCOMPARE(w->Readout->text(), pantalla);
    }

    // Ctrl+S, where the focus stands, closes the calculator it was typed in,
    // after clicks on its keys too; the program's exit question is never
    // asked and the main window stays.
    void ctrlSCierraSoloLaCalculadora_data() {
        QTest::addColumn<QStringList>("antes");
        QTest::newRow("recién abierta") << QStringList{};
        QTest::newRow("tras clics") << QStringList{"7", "+"};
    }
    void ctrlSCierraSoloLaCalculadora() {
        QFETCH(QStringList, antes);
        frmUtiCalculadora* a = Abrir();
        frmUtiCalculadora* b = Abrir();
        QVERIFY(a && b);
        // The clicks go to b, the calculator opened last, so the key that follows must close b and
        // leave a.
        for (const QString& t : antes) Clic(b, t);
        TeclaEnFoco(Qt::Key_S, Qt::ControlModifier);
        // Compares the window itself and not just the count, so closing the wrong one of the two
        // fails.
        QCOMPARE(Hijas<frmUtiCalculadora>(principal->Area()), QList<frmUtiCalculadora*>{a});
        QVERIFY(e->ui.Mensajes().isEmpty());
        QVERIFY(principal->isVisible());
    }

    // The division by zero: its box, and the first operand kept.
    void divisionPorCero() {
        frmUtiCalculadora* w = Abrir();
        QVERIFY(w);
        // The answer is given in advance, because the box comes up during the clicks below.
        e->ui.Responder(ui::Respuesta::Aceptar);
        // 9, divide, 0 and evaluate: Operator[0] is the division and Operator[4] works out the
        // result.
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
        // Number is indexed by the digit itself, so this enters 1664.
        for (int d : {1, 6, 6, 4}) w->Number[static_cast<std::size_t>(d)]->click();
        QAction* euros = w->toolFichero->findChild<QAction*>(QStringLiteral("Euros"));
        QAction* pesetas = w->toolFichero->findChild<QAction*>(QStringLiteral("Pesetas"));
        QVERIFY(euros && pesetas && euros->isVisible() && pesetas->isVisible());
        // 1664 pesetas at 166,386 to the euro are 10,0008, shown as 10,00.
        euros->trigger();
        QCOMPARE(w->Readout->text(), QStringLiteral("10,00"));
        // A second press must not convert again: 10 / 166,386 would show 0,06.
        euros->trigger();
        QCOMPARE(w->Readout->text(), QStringLiteral("10,00"));
        // Back at the same rate: 10 * 166,386 = 1663,86, shown without decimals as 1.664.
        pesetas->trigger();
        QCOMPARE(w->Readout->text(), QStringLiteral("1.664,"));
    }

    // Without dual amounts there are no conversion buttons.
    void sinDual() {
        // Cleared before the calculator opens, so that it opens already without dual amounts; the
        // next init sets it back.
        gDual = false;
        frmUtiCalculadora* w = Abrir();
        QVERIFY(w);
        // The buttons are hidden but still exist, so findChild finds them and the pointer can be
        // used.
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
        // Sent to b directly and not through the focus, so this checks the window's own handling
        // of the key.
        QTest::keyClick(b, Qt::Key_S, Qt::ControlModifier);
        Procesar();
        QCOMPARE(Hijas<frmUtiCalculadora>(principal->Area()).size(), 1);
        // The calculator left open keeps its own number after the other one closes.
        QCOMPARE(a->Readout->text(), QStringLiteral("3,"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaCalculadora)

}  // namespace PRUEBA_UNICA

#include "tst_frmUtiCalculadora.moc"
