// How the notes and the SMS sender open in the real main window: the menu
// item makes a new top-level SMS window each time, an incomplete account
// ends with the options on their SMS page in the work area, an opener's
// SMS window is modal with its number, and the notes sit at the bottom right
// of the main window, above its status bar.

#include "AgendaPrueba.h"
#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modContrasenaSMS.h"
#include "core/modVariablesPublicas.h"
#include "gui/RejillaEditable.h"
#include "gui/modAperturas.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmOpcionesGenerales.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "utilities/frmAnotaciones.h"
#include "utilities/frmTelefonos.h"
#include "utilities/frmUtiAgenda.h"
#include "utilities/frmUtiCalculadora.h"
#include "utilities/frmUtiSMS.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace PRUEBA_UNICA {

namespace {

QList<frmUtiSMS*> VentanasSMS() {
    QList<frmUtiSMS*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmUtiSMS*>(w); s && s->isVisible()) r << s;
    return r;
}

void Procesar() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

class PruebaAperturasUtilidades : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;
    std::unique_ptr<frmBrevantilo> principal;

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        pruebas::ReiniciarVariables();
        e = std::make_unique<pruebas::Entorno>();
        pruebas::EmpresaEnEuros();
        // No gateway: the balance is never asked for.
        GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("usuario"));
        QVERIFY(GuardarContrasenaSMS(QStringLiteral("s3cr3t")));
        GuardarOpcion(QStringLiteral("RemitenteSMS"), QStringLiteral("Taller"));
        principal = std::make_unique<frmBrevantilo>();
        gFormPrincipal = principal.get();
        principal->resize(1000, 700);
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        Procesar();
    }
    void cleanup() {
        for (frmUtiSMS* s : VentanasSMS()) delete s;
        delete frmAnotaciones::Compartida();
        principal->Area()->closeAllSubWindows();
        Procesar();
        COMPROBAR_MENSAJES(*e);
        gFormPrincipal = nullptr;
        principal.reset();
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // The appointment book, the phone book and the calculator: from the menu
    // item or the toolbar button, a new child window of the work area each
    // time, the pointer normal afterwards.
    void utilidadesHijas_data() {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("menú agenda") << "mnuUtiAgenda" << "frmUtiAgenda";
        QTest::newRow("botón agenda") << "toolDulmarok_agenda" << "frmUtiAgenda";
        QTest::newRow("menú teléfonos") << "mnuUtiTelefonos" << "frmTelefonos";
        QTest::newRow("botón teléfonos") << "toolDulmarok_telefonos" << "frmTelefonos";
        QTest::newRow("menú calculadora") << "mnuUtiCalculadora" << "frmUtiCalculadora";
        QTest::newRow("botón calculadora") << "toolDulmarok_calculadora" << "frmUtiCalculadora";
    }
    void utilidadesHijas() {
        QFETCH(QString, accion);
        QFETCH(QString, ventana);
        pruebas::CrearAgendaPrueba();
        QAction* a = principal->findChild<QAction*>(accion);
        QVERIFY(a);
        a->trigger();
        Procesar();
        a->trigger();
        Procesar();
        const QList<QMdiSubWindow*> hijas = principal->Area()->subWindowList();
        QCOMPARE(hijas.size(), 2);
        QVERIFY(hijas[0]->widget() != hijas[1]->widget());
        for (QMdiSubWindow* s : hijas) QCOMPARE(s->widget()->objectName(), ventana);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // The toolbar hints of the three, by the position under the mouse.
    void pistas_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("pista");
        const QString salir = QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
        QTest::newRow("agenda: separador") << "frmUtiAgenda" << 1 << "";
        QTest::newRow("agenda: ayuda") << "frmUtiAgenda" << 2 << "Ayuda.";
        QTest::newRow("agenda: salir") << "frmUtiAgenda" << 3 << salir;
        QTest::newRow("agenda: fuera") << "frmUtiAgenda" << 4 << "";
        QTest::newRow("teléfonos: buscar") << "frmTelefonos" << 2 << "Buscar.";
        QTest::newRow("teléfonos: separador") << "frmTelefonos" << 3 << "";
        QTest::newRow("teléfonos: ayuda") << "frmTelefonos" << 4 << "Ayuda.";
        QTest::newRow("teléfonos: salir") << "frmTelefonos" << 5 << salir;
        QTest::newRow("calculadora: pesetas") << "frmUtiCalculadora" << 2 << "Cambia a Pesetas.";
        QTest::newRow("calculadora: euros") << "frmUtiCalculadora" << 3 << "Cambia a Euros.";
        QTest::newRow("calculadora: separador") << "frmUtiCalculadora" << 4 << "";
        QTest::newRow("calculadora: salir") << "frmUtiCalculadora" << 5 << salir;
    }
    void pistas() {
        QFETCH(QString, ventana);
        QFETCH(int, posicion);
        QFETCH(QString, pista);
        const auto pistaDe = ventana == QLatin1String("frmUtiAgenda")   ? &frmUtiAgenda::Pista
                             : ventana == QLatin1String("frmTelefonos") ? &frmTelefonos::Pista
                                                                        : &frmUtiCalculadora::Pista;
        QCOMPARE(pistaDe(posicion), pista);
    }

    void menuSMS() {
        principal->Item(QStringLiteral("mnuUtiMensajesSMS_13"))->trigger();
        Procesar();
        principal->Item(QStringLiteral("mnuUtiMensajesSMS_13"))->trigger();
        Procesar();
        const auto ventanas = VentanasSMS();
        QCOMPARE(ventanas.size(), 2);
        for (frmUtiSMS* s : ventanas) {
            QVERIFY(s->isWindow());
            QCOMPARE(s->windowModality(), Qt::NonModal);
        }
        QVERIFY(principal->Area()->subWindowList().isEmpty());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // The account incomplete: the SMS window closes, the options open in the
    // work area on their SMS page, whether it was opened from the menu or by
    // a record's window (modal).
    void cuentaIncompleta_data() {
        QTest::addColumn<bool>("modal");
        QTest::newRow("desde el menú") << false;
        QTest::newRow("desde una ficha") << true;
    }
    void cuentaIncompleta() {
        QFETCH(bool, modal);
        GuardarOpcion(QStringLiteral("RemitenteSMS"), QString());
        e->ui.Responder(ui::Respuesta::Aceptar);
        if (modal) AbrirEnvioSMS(QStringLiteral("600 11 22 33"));
        else principal->Item(QStringLiteral("mnuUtiMensajesSMS_13"))->trigger();
        QTRY_VERIFY(VentanasSMS().isEmpty());
        Procesar();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QMdiSubWindow* sub = principal->Area()->subWindowList().value(0);
        QVERIFY(sub);
        auto* o = qobject_cast<frmOpcionesGenerales*>(sub->widget());
        QVERIFY(o);
        QCOMPARE(o->tabFichero->currentIndex(), 2);
    }

    // A record's window: modal, its number the only recipient; the opener
    // waits until it closes.
    void desdeUnaFicha() {
        bool visto = false;
        QTimer::singleShot(0, this, [&visto] {
            QTRY_VERIFY(!VentanasSMS().isEmpty());
            frmUtiSMS* s = VentanasSMS().first();
            QTRY_VERIFY(s->DestinatarioInicio.isEmpty());
            visto = s->windowModality() == Qt::ApplicationModal && s->gridDestinatarios->Texto(0, 0) == QLatin1String("600 11 22 33");
            s->close();
        });
        AbrirEnvioSMS(QStringLiteral("600 11 22 33"));
        QVERIFY(visto);
        QVERIFY(VentanasSMS().isEmpty());
    }

    // The notes of a record, modal, centred on the window that opens them
    // (here the main window), kept on the screen.
    void notas() {
        QRect donde;
        QString titulo;
        QTimer::singleShot(0, this, [&] {
            frmAnotaciones* n = frmAnotaciones::Compartida();
            QTRY_VERIFY(n->isVisible() && n->Activada);
            donde = n->frameGeometry();
            titulo = n->windowTitle();
            QVERIFY(n->isModal());
            n->close();
        });
        AbrirAnotaciones(QStringLiteral("Clientes"), QStringLiteral("7"), principal.get());
        QCOMPARE(titulo, QStringLiteral("Anotaciones de Clientes: 7 -  ¡¡ NO EXISTE !! "));
        QRect esperado(QPoint(0, 0), donde.size());
        esperado.moveCenter(QRect(principal->mapToGlobal(QPoint(0, 0)), principal->size()).center());
        const QRect libre = principal->screen()->availableGeometry();
        esperado.moveLeft(std::clamp(esperado.left(), libre.left(), std::max(libre.left(), libre.right() - esperado.width() + 1)));
        esperado.moveTop(std::clamp(esperado.top(), libre.top(), std::max(libre.top(), libre.bottom() - esperado.height() + 1)));
        QCOMPARE(donde.topLeft(), esperado.topLeft());
    }
};

REGISTRAR_PRUEBA(PruebaAperturasUtilidades)

}  // namespace PRUEBA_UNICA

#include "tst_AperturasUtilidades.moc"
