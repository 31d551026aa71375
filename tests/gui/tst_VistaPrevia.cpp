// The key preview every window's keys go through, on small windows in a work
// area offscreen: a key the focused box leaves unused reaches the window
// once, though it travels up through the box's parents and the window's
// handling moved the focus meanwhile (a look-up's Tab); a window whose
// controls take no focus sees the keys typed while its frame holds the
// focus, and no other window's; a key the window takes never reaches the box.

#include "gui/modDialogos.h"
#include "support/PrincipalPrueba.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace PRUEBA_UNICA {

namespace {

// Two boxes in a panel of their own, as a record window's header.
class VentanaDosCajas : public QWidget {
public:
    VentanaDosCajas() {
        auto* panel = new QWidget(this);
        auto* cajas = new QVBoxLayout(panel);
        primera = new QLineEdit(panel);
        primera->setObjectName(QStringLiteral("primera"));
        segunda = new QLineEdit(panel);
        segunda->setObjectName(QStringLiteral("segunda"));
        cajas->addWidget(primera);
        cajas->addWidget(segunda);
        (new QVBoxLayout(this))->addWidget(panel);
    }
    QLineEdit* primera = nullptr;
    QLineEdit* segunda = nullptr;
};

// Keys only: buttons that never take the focus, as the calculator's.
class VentanaSinFoco : public QWidget {
public:
    VentanaSinFoco() {
        auto* b = new QPushButton(QStringLiteral("1"), this);
        b->setFocusPolicy(Qt::NoFocus);
        (new QVBoxLayout(this))->addWidget(b);
    }
};

}  // namespace

class PruebaVistaPrevia : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::PrincipalPrueba> principal;

    QMdiSubWindow* Mostrar(QWidget* w) {
        QMdiSubWindow* sub = principal->Area()->addSubWindow(w);
        sub->show();
        principal->Area()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return sub;
    }
    static void Pulsar(Qt::Key tecla) {
        QTest::keyClick(QApplication::focusWidget(), tecla);
        QApplication::processEvents();
    }

private slots:
    void init() {
        principal = std::make_unique<pruebas::PrincipalPrueba>();
        principal->resize(800, 600);
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        principal->activateWindow();
        QApplication::processEvents();
    }
    void cleanup() {
        principal->Area()->closeAllSubWindows();
        principal.reset();
    }

    // The window's handler leaves the key to the box; it may move the focus
    // to the second box first. The key reaches the handler once all the
    // same, and the next one, typed in the box the focus stands in then,
    // once more.
    void unaVezPorTecla_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("mueveFoco");
        QTest::addColumn<QString>("escrito");  // what the first box holds at the end
        QTest::newRow("F4 que pasa a la otra caja") << int(Qt::Key_F4) << true << "";
        QTest::newRow("F4 que la caja no usa") << int(Qt::Key_F4) << false << "";
        QTest::newRow("Esc que la caja no usa") << int(Qt::Key_Escape) << false << "";
        QTest::newRow("letra que la caja toma") << int(Qt::Key_A) << false << "aa";
    }
    void unaVezPorTecla() {
        QFETCH(int, tecla);
        QFETCH(bool, mueveFoco);
        QFETCH(QString, escrito);
        auto* w = new VentanaDosCajas;
        int vistas = 0;
        VistaPreviaTeclado(w, [&](QKeyEvent* k) {
            if (k->key() != tecla) return false;
            ++vistas;
            if (mueveFoco && w->primera->hasFocus()) w->segunda->setFocus();
            return false;
        });
        Mostrar(w);
        w->primera->setFocus();
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->primera));
        Pulsar(Qt::Key(tecla));
        QCOMPARE(vistas, 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(mueveFoco ? w->segunda : w->primera));
        Pulsar(Qt::Key(tecla));
        QCOMPARE(vistas, 2);
        QCOMPARE(w->primera->text(), escrito);
    }

    // A window whose controls take no focus: its frame in the work area
    // holds the focus, and the keys typed then are the window's, not another
    // window's.
    void ventanaSinFoco() {
        auto* otra = new VentanaDosCajas;
        int otraVistas = 0;
        VistaPreviaTeclado(otra, [&](QKeyEvent*) {
            ++otraVistas;
            return false;
        });
        Mostrar(otra);
        auto* w = new VentanaSinFoco;
        QList<int> vistas;
        VistaPreviaTeclado(w, [&](QKeyEvent* k) {
            vistas << k->key();
            return true;
        });
        QMdiSubWindow* sub = Mostrar(w);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sub));
        Pulsar(Qt::Key_1);
        Pulsar(Qt::Key_Plus);
        QCOMPARE(vistas, (QList<int>{Qt::Key_1, Qt::Key_Plus}));
        QCOMPARE(otraVistas, 0);
    }

    // A key the window takes is gone: the box never sees it.
    void tomadaNoLlega() {
        auto* w = new VentanaDosCajas;
        VistaPreviaTeclado(w, [](QKeyEvent* k) { return k->key() == Qt::Key_X; });
        Mostrar(w);
        w->primera->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("axb"));
        QCOMPARE(w->primera->text(), QStringLiteral("ab"));
    }
};

REGISTRAR_PRUEBA(PruebaVistaPrevia)

}  // namespace PRUEBA_UNICA

#include "tst_VistaPrevia.moc"
