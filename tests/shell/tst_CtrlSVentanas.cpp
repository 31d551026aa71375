// Ctrl+S typed in whatever a menu item opened, inside the real main window
// offscreen: a child window closes (its own closing checks run), a modal
// dialog keeps the key to itself, and the exit question comes only while no
// child window is active.

#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "shell/MenuPrincipal.h"
#include "support/ItemsSinVentana.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

namespace PRUEBA_UNICA {

namespace {

const QString kSalida = QStringLiteral("¿Está seguro de que quiere\nabandonar la aplicación?");

using pruebas::kItemsSinVentana;

// Ctrl+S typed in the window ventana, at its focused control if it has one.
// What the few windows that speak on the way ask, answered: the SMS window
// sends the user to the options first; a new company opens changed and its
// edits are dropped.
const QHash<QString, QList<ui::Respuesta>> kRespuestas = {
    {QStringLiteral("mnuUtiMensajesSMS_13"), {ui::Respuesta::Aceptar}},
    {QStringLiteral("mnuEmpCrearNueva"), {ui::Respuesta::No}},
};

void CtrlS(QWidget* ventana) {
    ventana->activateWindow();
    QApplication::processEvents();
    QWidget* foco = ventana->focusWidget();
    QTest::keyClick(foco ? foco : ventana, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
}

}  // namespace

class PruebaCtrlSVentanas : public PruebaConPrincipal {
    Q_OBJECT
    int terminaciones = 0;

    void CerrarSueltas() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != principal.get() && w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip) w->close();
        Vaciar();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        terminaciones = 0;
        principal->Terminar = [this] { ++terminaciones; };
        if (!QFile::exists(QStringLiteral("AGENDA.MDB"))) catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
    }
    void cleanup() {
        CerrarSueltas();
        CerrarPrincipal();
    }

    // Every item of the menus that opens something.
    void cierraLoQueAbreElMenu_data() {
        QTest::addColumn<QString>("item");
        int cuantos = 0;
        const menu::Item* items = menu::Items(cuantos);
        for (int i = 0; i < cuantos; ++i) {
            const menu::Item& it = items[i];
            if (it.nivel == 1 || (it.marcas & (menu::Submenu | menu::Separador | menu::FueraDeUso))) continue;
            const QString nombre = QString::fromUtf8(it.nombre);
            if (!kItemsSinVentana.contains(nombre)) QTest::newRow(it.nombre) << nombre;
        }
    }
    void cierraLoQueAbreElMenu() {
        QFETCH(QString, item);
        bool modal = false;
        pruebas::AlAbrirModal([&modal](QWidget* m) {
            modal = true;
            CtrlS(m);
        });
        for (ui::Respuesta r : kRespuestas.value(item)) e->ui.Responder(r);
        QPointer<QWidget> w = AbrirDesde(item);
        Vaciar();
        QPointer<QMdiSubWindow> sub = principal->Area()->activeSubWindow();
        // An item with nothing behind it is a fault, unless it stands on kItemsSinVentana.
        QVERIFY2(modal || sub, qPrintable(item + QStringLiteral(" no abre ninguna ventana")));
        if (sub) {
            QVERIFY(w);
            const int antes = e->ui.Mensajes().size();
            CtrlS(principal.get());
            Vaciar();
            // Closed, or still open after asking its own question.
            QVERIFY2(!sub || e->ui.Mensajes().size() > antes, qPrintable(item));
        }
        QVERIFY2(!e->Textos().contains(kSalida), qPrintable(item));
        QCOMPARE(terminaciones, 0);
        QVERIFY(principal->isVisible());
    }

    // With no child window active, or none open, Ctrl+S asks the exit question.
    void sinVentanaPreguntaSalir_data() {
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("ninguna, No") << false << int(ui::Respuesta::No);
        QTest::newRow("ninguna, Sí") << false << int(ui::Respuesta::Si);
        QTest::newRow("tras cerrar la última") << true << int(ui::Respuesta::No);
    }
    void sinVentanaPreguntaSalir() {
        QFETCH(bool, cerrada);
        QFETCH(int, respuesta);
        if (cerrada) {
            QVERIFY(AbrirDesde(QStringLiteral("mnuUtiOpcionesGenerales")));
            CtrlS(principal.get());
            Vaciar();
            QVERIFY(principal->Area()->subWindowList().isEmpty());
        }
        QVERIFY(!principal->Area()->activeSubWindow());
        e->ui.Responder(static_cast<ui::Respuesta>(respuesta));
        CtrlS(principal.get());
        QCOMPARE(e->Textos(), QStringList{kSalida});
        const bool si = respuesta == int(ui::Respuesta::Si);
        QCOMPARE(terminaciones, si ? 1 : 0);
        QCOMPARE(principal->isVisible(), !si);
    }
};

REGISTRAR_PRUEBA(PruebaCtrlSVentanas)

}  // namespace PRUEBA_UNICA

#include "tst_CtrlSVentanas.moc"
