// Start-up as the program runs it: the splash, then the main window.

#include "app/modPrincipal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modIconos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/EntradaInmediata.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace PRUEBA_UNICA {

class PruebaArranque : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::ReiniciarVariables(); }

    // A click or key the moment the splash appears closes it, and the main
    // window shows.
    void principalTrasUnInicioCerradoAlAparecer_data() {
        QTest::addColumn<int>("entrada");
        QTest::newRow("clic") << int(pruebas::Entrada::Clic);
        QTest::newRow("tecla") << int(pruebas::Entrada::Tecla);
    }
    void principalTrasUnInicioCerradoAlAparecer() {
        QFETCH(int, entrada);
        pruebas::Entorno entorno;
        const pruebas::EntradaAlMostrarse al(QStringLiteral("frmInicio"), pruebas::Entrada(entrada));
        std::unique_ptr<frmBrevantilo> principal;
        {
            const pruebas::Vigilante vigilante(QStringLiteral("frmInicio"), 3000);
            principal = Arrancar();
            QVERIFY2(!vigilante.Disparado(), "el arranque seguía esperando al inicio ya cerrado");
        }
        QVERIFY(al.Enviada());
        QVERIFY(principal);
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        QVERIFY(principal->isMaximized());
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(w->objectName() != QLatin1String("frmInicio"));
        // A child window and a window of its own show the program's icon.
        const QImage icono = IconoPrograma().pixmap(16, 16).toImage();
        QVERIFY(!icono.isNull());
        auto* hija = new QWidget;
        MostrarVentanaHija(hija, principal.get());
        auto* sub = qobject_cast<QMdiSubWindow*>(hija->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->windowIcon().pixmap(16, 16).toImage(), icono);
        QCOMPARE(principal->windowIcon().pixmap(16, 16).toImage(), icono);
        QWidget propia;
        QCOMPARE(propia.windowIcon().pixmap(16, 16).toImage(), icono);
        principal.reset();
        COMPROBAR_MENSAJES(entorno);
    }
};

REGISTRAR_PRUEBA(PruebaArranque)

}  // namespace PRUEBA_UNICA

#include "tst_Principal.moc"
