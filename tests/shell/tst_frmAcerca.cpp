// The about window's texts drawn whole at the desktop's font: each label
// holds its text, the description takes the lines it needs and what lies
// below it moves down, all inside the window.

#include "shell/frmAcerca.h"
#include "support/Pruebas.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace PRUEBA_UNICA {

class PruebaAcerca : public QObject {
    Q_OBJECT
private slots:
    void textosCompletos_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("título") << "lblTitle";
        QTest::newRow("versión") << "lblVersion";
        QTest::newRow("descripción") << "lblDescription";
    }
    void textosCompletos() {
        QFETCH(QString, control);
        frmAcerca& a = frmAcerca::Instancia();
        auto* l = a.findChild<QLabel*>(control);
        QVERIFY(l);
        QVERIFY(!l->text().isEmpty());
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(),
                     qPrintable(QStringLiteral("%1 > %2").arg(l->heightForWidth(l->width())).arg(l->height())));
        } else {
            QVERIFY2(fm.horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
            QVERIFY(fm.height() <= l->height());
        }
        QVERIFY(QRect(QPoint(), a.size()).contains(l->geometry()));
    }

    // Top to bottom: the description, the line under it, the button, the
    // window's edge; the button's caption fits it.
    void orden() {
        frmAcerca& a = frmAcerca::Instancia();
        auto* linea = a.findChild<QFrame*>(QStringLiteral("Line1_0"));
        QVERIFY(linea);
        QVERIFY(a.lblDescription->geometry().bottom() < linea->geometry().top());
        QVERIFY(linea->geometry().bottom() < a.cmdOK->geometry().top());
        QVERIFY(QRect(QPoint(), a.size()).contains(a.cmdOK->geometry()));
        const QFontMetrics fm(a.cmdOK->font());
        QVERIFY(fm.horizontalAdvance(a.cmdOK->text()) < a.cmdOK->width());
        QVERIFY(fm.height() < a.cmdOK->height());
    }
};

REGISTRAR_PRUEBA(PruebaAcerca)

}  // namespace PRUEBA_UNICA

#include "tst_frmAcerca.moc"
