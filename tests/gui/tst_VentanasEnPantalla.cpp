// Every registered window fits a 1024×768 screen or scrolls: opened as its
// opener opens it (a child of the work area, a dialog over the main window,
// a window of its own), as it opens and maximised, each of its tabs shown in
// turn, every visible control (enabled or not) lies on the screen, within each of the
// widgets that hold it, or inside a scroll area whose bars can bring it there.

#include "app/Composicion.h"
#include "gui/RegistroVentanas.h"
#include "support/CasosVentana.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <utility>

namespace PRUEBA_UNICA {

namespace {

const QSize kPantalla(1024, 768);

// A control the user works with; the parts of another control (a list's
// box, a spin box's box, a tab bar's arrows, a view's editors and bars) go
// with it.
bool EsControl(const QWidget* w, const QWidget* ventana) {
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p))
            return false;
        if (const auto* v = qobject_cast<const QAbstractScrollArea*>(p); v && !qobject_cast<const QScrollArea*>(p)) return false;
    }
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QTabBar*>(w);
}

QRect EnPantalla(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }
QRect EnPantalla(const QWidget* w) { return EnPantalla(w, w->rect()); }
bool Dentro(const QRect& r, const QRect& caja) { return caja.intersected(r) == r; }

// Why the control cannot be reached on that visible part of the screen;
// empty when it can.
QString Inalcanzable(const QWidget* control, const QWidget* ventana, const QRect& visible) {
    QRect r = EnPantalla(control);
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        if (const auto* a = qobject_cast<const QScrollArea*>(p->parentWidget()); a && p == a->viewport() && a->widget()) {
            // Scrolled: reachable when it lies on the scrolled widget and the
            // bars can travel over all of it.
            const QWidget* w = a->widget();
            if (!Dentro(QRect(w->mapFromGlobal(r.topLeft()), r.size()), w->rect()))
                return QStringLiteral("outside the scrolled %1").arg(w->objectName());
            const QWidget* vista = a->viewport();
            if (w->width() > vista->width() &&
                (a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || a->horizontalScrollBar()->maximum() < w->width() - vista->width()))
                return QStringLiteral("no horizontal bar over %1").arg(w->objectName());
            if (w->height() > vista->height() &&
                (a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || a->verticalScrollBar()->maximum() < w->height() - vista->height()))
                return QStringLiteral("no vertical bar over %1").arg(w->objectName());
            r = EnPantalla(vista);
            continue;
        }
        if (!Dentro(r, EnPantalla(p)))
            return QStringLiteral("cut by %1 %2").arg(QString::fromLatin1(p->metaObject()->className()), p->objectName());
        if (p == ventana) break;
    }
    if (!Dentro(r, visible)) return QStringLiteral("off the screen");
    return QString();
}

// The controls shown now that cannot be reached; vistos counts those looked at.
void ControlesFuera(const QWidget* ventana, const QRect& visible, const QString& estado, QStringList& fuera, int& vistos) {
    for (const QWidget* c : ventana->findChildren<QWidget*>()) {
        // A disabled one too: a window with no record yet disables its boxes.
        if (!c->isVisible() || c->size().isEmpty() || !EsControl(c, ventana)) continue;
        ++vistos;
        const QString porque = Inalcanzable(c, ventana, visible);
        if (porque.isEmpty()) continue;
        const QRect r = EnPantalla(c);
        const QString cual = QStringLiteral("%1 %2 %3 (%4,%5 %6x%7): %8")
                                 .arg(estado, QString::fromLatin1(c->metaObject()->className()), c->objectName())
                                 .arg(r.x())
                                 .arg(r.y())
                                 .arg(r.width())
                                 .arg(r.height())
                                 .arg(porque);
        if (!fuera.contains(cual)) fuera << cual;
    }
}

// Each tab of the window in turn.
void RecorrerPestanas(QWidget* ventana, const QRect& visible, const QString& estado, QStringList& fuera, int& vistos) {
    pruebas::EnCadaPestana(ventana, estado, [&](const QString& e) { ControlesFuera(ventana, visible, e, fuera, vistos); });
}

}  // namespace

class PruebaVentanasEnPantalla : public PruebaConPrincipal {
    Q_OBJECT
    QPointer<QWidget> ventana_;

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipalConAgenda();
        principal->resize(kPantalla);
        Vaciar();
    }
    void cleanup() { CerrarVentanaYPrincipal(ventana_); }

    void alcanzables_data() { FilasDeVentanasRegistradas(); }
    void alcanzables() {
        QFETCH(QString, nombre);
        const VentanaAbierta a = AbrirComoSuAbridor(nombre);
        QWidget* w = ventana_ = a.ventana;
        QVERIFY2(w, qPrintable(a.porque));
        // The main window is the whole screen.
        const QRect pantalla = EnPantalla(principal.get());
        QCOMPARE(pantalla.size(), kPantalla);
        QStringList fuera;
        int vistos = 0;
        if (a.como != Apertura::Hija) {
            // A dialog over the main window, or a window of its own beside
            // it: the screen is what it may use.
            RecorrerPestanas(w, pantalla, QStringLiteral("abierta"), fuera, vistos);
        } else {
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            QVERIFY(sub);
            const QRect area = EnPantalla(principal->Area()->viewport());
            QVERIFY2(Dentro(area, pantalla), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
            RecorrerPestanas(w, area, QStringLiteral("abierta"), fuera, vistos);
            sub->showMaximized();
            Vaciar();
            RecorrerPestanas(w, area, QStringLiteral("maximizada"), fuera, vistos);
        }
        QVERIFY(vistos > 0);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral("\n"))));
    }
};

REGISTRAR_PRUEBA(PruebaVentanasEnPantalla)

}  // namespace PRUEBA_UNICA

#include "tst_VentanasEnPantalla.moc"
