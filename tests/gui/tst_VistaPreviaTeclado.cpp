// A window's key preview sees each key once, however deep the control it
// was typed in: a key no control takes climbs through every widget that
// holds the control (a scrolled area adds its own), and a handler that acts
// without taking the key must not act again at each of them.

#include "gui/modDialogos.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace PRUEBA_UNICA {

class PruebaVistaPreviaTeclado : public QObject {
    Q_OBJECT
private slots:
    void unaVezPorTecla_data() {
        QTest::addColumn<bool>("desplazable");
        QTest::newRow("a la vista") << false;
        QTest::newRow("en un área desplazable") << true;
    }
    void unaVezPorTecla() {
        QFETCH(bool, desplazable);
        QWidget ventana;
        auto* contenido = new QWidget;
        auto* caja = new QLineEdit(contenido);
        (new QVBoxLayout(contenido))->addWidget(caja);
        auto* columna = new QVBoxLayout(&ventana);
        if (desplazable) {
            auto* area = new QScrollArea;
            area->setWidget(contenido);
            columna->addWidget(area);
        } else {
            columna->addWidget(contenido);
        }
        QStringList vistas;
        VistaPreviaTeclado(&ventana, [&](QKeyEvent* k) {
            vistas << QKeySequence(k->key()).toString();
            return false;  // acts, and leaves the key to the controls
        });
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_F12);
        QCOMPARE(vistas, QStringList{QStringLiteral("F12")});
        // The next key, even at the same address, is seen again.
        QTest::keyClick(caja, Qt::Key_F12);
        QTest::keyClick(&ventana, Qt::Key_F11);
        QCOMPARE(vistas, (QStringList{QStringLiteral("F12"), QStringLiteral("F12"), QStringLiteral("F11")}));
    }
};

REGISTRAR_PRUEBA(PruebaVistaPreviaTeclado)

}  // namespace PRUEBA_UNICA

#include "tst_VistaPreviaTeclado.moc"
