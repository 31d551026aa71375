// Start-up as the program runs it: the splash, then the main window.

#include "app/modPrincipal.h"
#include "company/modCrearEmpresa.h"
#include "gui/RegistroVentanas.h"
#include "gui/modIconos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/EntradaInmediata.h"
#include "support/OtroUsuario.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <sys/resource.h>
#include <sys/stat.h>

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

    // Started under the usual umask 022, the program makes nothing a user
    // outside the file's owner and group may read: a company made after the
    // start is closed to the other user of the shared folder.
    void ficherosCerradosAOtrosUsuarios() {
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        pruebas::Entorno entorno;
        const mode_t mascara = ::umask(022);
        const auto restaurar = qScopeGuard([&] { ::umask(mascara); });
        pruebas::EmpresaEnEuros();
        pruebas::CopiarPlantilla(pruebas::ModeloSembrado(), QStringLiteral("MODELO.MDB"));
        const pruebas::EntradaAlMostrarse al(QStringLiteral("frmInicio"), pruebas::Entrada::Tecla);
        std::unique_ptr<frmBrevantilo> principal = Arrancar();
        CrearFicheroEmpresa(
            5, QStringLiteral("01.MDB"),
            [](db::Recordset& rs) {
                rs.SetField(QStringLiteral("Codigo"), db::Valor::Largo(5));
                rs.SetField(QStringLiteral("Nombre"), db::Valor(QStringLiteral("Nueva")));
            },
            [](const QString&) {});
        const pruebas::CarpetaCompartida compartida;
        pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([](const auto&) {
            QFile f(QStringLiteral("05.MDB"));
            return f.open(QIODevice::ReadOnly) ? 1 : 0;
        }));
        QCOMPARE(otro.Fin(), 0);
        principal.reset();
        COMPROBAR_MENSAJES(entorno);
    }

    // Started with core dumps on, the program ends its start-up with none (a
    // crash would leave the company's data in the shared folder), unless it
    // was started with BREVANTILO_VOLCADOS=1; the hard limit stays.
    void volcadosDeMemoria_data() {
        QTest::addColumn<QByteArray>("variable");  // BREVANTILO_VOLCADOS, unset when null
        QTest::addColumn<bool>("volcados");
        QTest::newRow("sin la variable") << QByteArray() << false;
        QTest::newRow("BREVANTILO_VOLCADOS=1") << QByteArray("1") << true;
        QTest::newRow("BREVANTILO_VOLCADOS=0") << QByteArray("0") << false;
    }
    void volcadosDeMemoria() {
        QFETCH(QByteArray, variable);
        QFETCH(bool, volcados);
        pruebas::Entorno entorno;
        struct rlimit antes {};
        QCOMPARE(::getrlimit(RLIMIT_CORE, &antes), 0);
        const mode_t mascara = ::umask(022);
        const QByteArray variableAntes = qgetenv("BREVANTILO_VOLCADOS");
        const bool habiaVariable = qEnvironmentVariableIsSet("BREVANTILO_VOLCADOS");
        const auto restaurar = qScopeGuard([&] {
            ::setrlimit(RLIMIT_CORE, &antes);
            ::umask(mascara);
            if (habiaVariable) qputenv("BREVANTILO_VOLCADOS", variableAntes);
            else qunsetenv("BREVANTILO_VOLCADOS");
        });
        struct rlimit abiertos = antes;
        // Only root may raise the hard limit; the soft one goes up to it.
        if (::geteuid() == 0) abiertos.rlim_max = RLIM_INFINITY;
        abiertos.rlim_cur = abiertos.rlim_max;
        if (abiertos.rlim_cur == 0) QSKIP("el límite de los volcados de memoria de esta cuenta es 0 y no se puede subir");
        QCOMPARE(::setrlimit(RLIMIT_CORE, &abiertos), 0);
        if (variable.isNull()) qunsetenv("BREVANTILO_VOLCADOS");
        else qputenv("BREVANTILO_VOLCADOS", variable);
        const pruebas::EntradaAlMostrarse al(QStringLiteral("frmInicio"), pruebas::Entrada::Tecla);
        std::unique_ptr<frmBrevantilo> principal = Arrancar();
        QVERIFY(principal);
        struct rlimit despues {};
        QCOMPARE(::getrlimit(RLIMIT_CORE, &despues), 0);
        QCOMPARE(despues.rlim_cur, volcados ? abiertos.rlim_cur : rlim_t(0));
        QCOMPARE(despues.rlim_max, abiertos.rlim_max);
        principal.reset();
        COMPROBAR_MENSAJES(entorno);
    }
};

REGISTRAR_PRUEBA(PruebaArranque)

}  // namespace PRUEBA_UNICA

#include "tst_Principal.moc"
