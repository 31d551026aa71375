#include "support/PruebaConPrincipal.h"

#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "support/EmpresaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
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

void pruebas::ArticulosMarcados(const QStringList& codigos) {
    RegistrarVentana(QStringLiteral("frmBuscar"), [codigos](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        pruebas::AlAbrirModal([codigos](QWidget* m) {
            QCOMPARE(m->property("tabla").toString(), QStringLiteral("Articulos"));
            QVERIFY(m->property("SeleccionMultiple").toBool());
            gSeleccionBusqueda = codigos;
            m->setProperty("Eleccion", true);
            m->setProperty("Resultado1", codigos.value(0));
            static_cast<QDialog*>(m)->accept();
        });
        return d;
    });
}
