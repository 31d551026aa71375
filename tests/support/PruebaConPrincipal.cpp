#include "support/PruebaConPrincipal.h"

#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>

void PruebaConPrincipal::AbrirPrincipal() {
    pruebas::ReiniciarVariables();
    gRutaEmpresa = pruebas::CrearEmpresa(1);
    e = std::make_unique<pruebas::Entorno>();
    principal = std::make_unique<frmBrevantilo>();
    gFormPrincipal = principal.get();
    principal->show();
    QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
    QApplication::processEvents();
}

void PruebaConPrincipal::CerrarPrincipal() {
    principal->Area()->closeAllSubWindows();
    QApplication::processEvents();
    if (e) COMPROBAR_MENSAJES(*e);
    principal.reset();
    e.reset();
    CerrarBaseDatosCompartida();
}

QWidget* PruebaConPrincipal::AbrirDesde(const QString& item) {
    QAction* a = principal->Item(item) ? principal->Item(item) : principal->Boton(item);
    if (!a) return nullptr;
    a->trigger();
    QApplication::processEvents();
    QApplication::processEvents();
    auto* sub = principal->Area()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void pruebas::AlAbrirModal(std::function<void(QWidget*)> f) {
    QTimer::singleShot(0, qApp, [f] {
        if (QWidget* m = QApplication::activeModalWidget()) f(m);
        if (QWidget* queda = QApplication::activeModalWidget()) queda->close();
    });
}

void PruebaConPrincipal::Tecla(int tecla, Qt::KeyboardModifiers m) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
    QApplication::processEvents();
}

void PruebaConPrincipal::Escribir(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QApplication::processEvents();
}

void PruebaConPrincipal::Vaciar() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString PruebaConPrincipal::PistaSobre(QToolBar* barra, int posicion) const {
    QWidget* w = barra->widgetForAction(barra->actions().at(posicion - 1));
    QTest::mouseMove(w, w->rect().center());
    QApplication::processEvents();
    const auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
    return panel ? panel->text() : QStringLiteral("(sin panel)");
}
