// Every registered window opened as its opener opens it, each of its tabs
// shown in turn: every control the user reaches by the keyboard and every
// button of a bar is spoken by a name of its own (its caption's), never
// by nothing nor by the title of the group it stands in. The main window's
// bar too.

#include "app/Composicion.h"
#include "gui/NombresAccesibles.h"
#include "gui/RegistroVentanas.h"
#include "support/CasosVentana.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace PRUEBA_UNICA {

namespace {

QString SinAtajo(QString t) { return t.remove(QLatin1Char('&')).trimmed(); }

// A control the user works with by the keyboard, or a bar's button; the
// parts of another control go with it.
bool EsControl(const QWidget* w, const QWidget* ventana) {
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p)) return false;
        if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)) return false;
    }
    if (qobject_cast<const QToolButton*>(w) && qobject_cast<const QToolBar*>(w->parentWidget())) return true;
    if (!(w->focusPolicy() & Qt::TabFocus)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

QString Hablado(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// The controls shown now that a screen reader speaks by nothing or by their group's title.
void SinNombre(QWidget* ventana, const QString& estado, QStringList& fallos, int& vistos) {
    for (QWidget* c : ventana->findChildren<QWidget*>()) {
        if (!c->isVisible() || !EsControl(c, ventana)) continue;
        ++vistos;
        // A box, list or grid by the name it is given; a button may speak its caption.
        const QString nombre = qobject_cast<QAbstractButton*>(c) ? Hablado(c) : c->accessibleName().trimmed();
        QString grupo;
        for (QWidget* p = c->parentWidget(); p && grupo.isEmpty(); p = p->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(p)) grupo = SinAtajo(g->title());
        QString porque;
        if (!std::any_of(nombre.begin(), nombre.end(), [](QChar ch) { return ch.isLetterOrNumber(); }))
            porque = QStringLiteral("no name: «%1»").arg(nombre);
        else if (!grupo.isEmpty() && SinAtajo(nombre) == grupo) porque = QStringLiteral("its group's title");
        if (porque.isEmpty()) continue;
        const QString cual = QStringLiteral("%1 %2 %3 in %4 %5: %6")
                                 .arg(estado, QString::fromLatin1(c->metaObject()->className()), c->objectName(),
                                      QString::fromLatin1(c->parentWidget()->metaObject()->className()), c->parentWidget()->objectName(), porque);
        if (!fallos.contains(cual)) fallos << cual;
    }
}

void RecorrerPestanas(QWidget* ventana, QStringList& fallos, int& vistos) {
    pruebas::EnCadaPestana(ventana, QStringLiteral("abierta"), [&](const QString& e) { SinNombre(ventana, e, fallos, vistos); });
}

}  // namespace

class PruebaNombresAccesibles : public PruebaConPrincipal {
    Q_OBJECT
    QPointer<QWidget> ventana_;  // the case's window, gone at its end

private slots:
    void init() {
        AbrirPrincipalConAgenda();
        Vaciar();
    }
    void cleanup() { CerrarVentanaYPrincipal(ventana_); }
    void initTestCase() { RegistrarVentanas(); }

    // The main window's bar: each picture speaks the menu item it runs.
    void barraPrincipal() {
        auto* barra = principal->findChild<QToolBar*>(QStringLiteral("toolDulmarok"));
        QVERIFY(barra);
        int vistos = 0;
        for (QAction* a : barra->actions()) {
            if (a->isSeparator()) continue;
            auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a));
            QVERIFY(b);
            ++vistos;
            QVERIFY2(!Hablado(b).isEmpty(), qPrintable(a->objectName()));
        }
        QVERIFY(vistos > 10);
        auto* conexion = barra->widgetForAction(principal->Boton(QStringLiteral("Conexion")));
        QVERIFY(conexion);
        QCOMPARE(Hablado(conexion), QStringLiteral("Soporte Remoto"));
    }

    // The frame's rule on a small window: a box takes its label's caption
    // (its buddy's, else the one before it), a bar button its action's text
    // or tip; a name the window gave itself stays, one given by the rule
    // follows its label.
    void regla() {
        QWidget ventana;
        auto* grupo = new QGroupBox(QStringLiteral("&Datos"), &ventana);
        auto* fila = new QVBoxLayout(grupo);
        auto* companera = new QLabel(QStringLiteral("C&ódigo:"), grupo);
        auto* codigo = new QLineEdit(grupo);
        companera->setBuddy(codigo);
        auto* antes = new QLabel(QStringLiteral("Nombre:"), grupo);
        auto* nombre = new QLineEdit(grupo);
        auto* propia = new QLineEdit(grupo);
        propia->setAccessibleName(QStringLiteral("Mía"));
        for (QWidget* c : {static_cast<QWidget*>(antes), static_cast<QWidget*>(nombre), static_cast<QWidget*>(companera),
                           static_cast<QWidget*>(codigo), static_cast<QWidget*>(propia)})
            fila->addWidget(c);
        auto* barra = new QToolBar(&ventana);
        QAction* texto = barra->addAction(QStringLiteral("&Grabar"));
        QAction* consejo = barra->addAction(QString());
        consejo->setToolTip(QStringLiteral("Busca un registro"));
        auto* lay = new QVBoxLayout(&ventana);
        lay->addWidget(barra);
        lay->addWidget(grupo);
        // Before the rule a screen reader hears the group's title.
        QCOMPARE(Hablado(nombre), QStringLiteral("Datos"));
        NombrarControles(&ventana);
        QCOMPARE(Hablado(codigo), QStringLiteral("Código"));
        QCOMPARE(Hablado(nombre), QStringLiteral("Nombre"));
        QCOMPARE(Hablado(propia), QStringLiteral("Mía"));
        QCOMPARE(Hablado(barra->widgetForAction(texto)), QStringLiteral("Grabar"));
        QCOMPARE(Hablado(barra->widgetForAction(consejo)), QStringLiteral("Busca un registro"));
        antes->setText(QStringLiteral("Razón Social:"));
        NombrarControles(&ventana);
        QCOMPARE(Hablado(nombre), QStringLiteral("Razón Social"));
        QCOMPARE(Hablado(propia), QStringLiteral("Mía"));
    }

    void ventanas_data() { FilasDeVentanasRegistradas(); }
    void ventanas() {
        QFETCH(QString, nombre);
        const VentanaAbierta a = AbrirComoSuAbridor(nombre);
        QVERIFY2((ventana_ = a.ventana), qPrintable(a.porque));
        QStringList fallos;
        int vistos = 0;
        RecorrerPestanas(a.ventana, fallos, vistos);
        QVERIFY(vistos > 0);
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QStringLiteral("\n"))));
    }
};

REGISTRAR_PRUEBA(PruebaNombresAccesibles)

}  // namespace PRUEBA_UNICA

#include "tst_NombresAccesibles.moc"
