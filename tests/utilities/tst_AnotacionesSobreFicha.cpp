// The notes of a record as its window opens them (F10) on a 1024×768 screen:
// centred on that window, wide enough for a long caption, and centred again
// on the next window that opens them.

#include "app/Composicion.h"
#include "support/DocumentosPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "utilities/frmAnotaciones.h"

#include <algorithm>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

namespace PRUEBA_UNICA {

namespace {

// How far the notes stand from the middle of their window, kept on the
// screen where the middle would put them past its edge.
QPoint Desvio(const QWidget* notas, const QWidget* ficha) {
    const QRect sobre(ficha->mapToGlobal(QPoint(0, 0)), ficha->size());
    QRect esperado(QPoint(0, 0), notas->frameGeometry().size());
    esperado.moveCenter(sobre.center());
    const QRect libre = notas->screen()->availableGeometry();
    esperado.moveLeft(std::clamp(esperado.left(), libre.left(), std::max(libre.left(), libre.right() - esperado.width() + 1)));
    esperado.moveTop(std::clamp(esperado.top(), libre.top(), std::max(libre.top(), libre.bottom() - esperado.height() + 1)));
    return notas->frameGeometry().topLeft() - esperado.topLeft();
}

// The caption's width in bold with the window's icon and close button.
int AnchoTitulo(const QWidget* w) {
    QFont negrita = w->font();
    negrita.setBold(true);
    return QFontMetrics(negrita).horizontalAdvance(w->windowTitle()) + 2 * w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
}

}  // namespace

class PruebaAnotacionesSobreFicha : public PruebaConPrincipal {
    Q_OBJECT

    // The notes F10 opens in the window of that menu item, measured as they show.
    void Medir(const QString& item, QString& titulo, QPoint& desvio, int& ancho, int& necesita) {
        QWidget* ficha = AbrirDesde(item);
        QVERIFY(ficha);
        bool vistas = false;
        pruebas::AlAbrirModal([&](QWidget* m) {
            auto* notas = qobject_cast<frmAnotaciones*>(m);
            QVERIFY(notas);
            QVERIFY(QTest::qWaitFor([notas] { return notas->Activada; }));
            titulo = notas->windowTitle();
            desvio = Desvio(notas, ficha);
            ancho = notas->width();
            necesita = AnchoTitulo(notas);
            vistas = true;
        });
        Tecla(Qt::Key_F10);
        Vaciar();
        QVERIFY(vistas);
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        Vaciar();
        pruebas::Registro(QStringLiteral("Obras"),
                          {{QStringLiteral("Codigo"), 123456}, {QStringLiteral("Nombre"), QStringLiteral("MADERAS DEL NORTE - NAVE DEL POLÍGONO 14")}});
        pruebas::Registro(QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("PEREZ")}});
    }
    void cleanup() { CerrarPrincipal(); }

    void centradas_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("obra de nombre largo") << "mnuFicObras" << "Anotaciones de Obras: 123456 - MADERAS DEL NORTE - NAVE DEL POLÍGONO 14";
        QTest::newRow("representante") << "mnuFicRepresentantes" << "Anotaciones de Representantes: 3 - PEREZ";
    }
    void centradas() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QString visto;
        QPoint desvio;
        int ancho = 0, necesita = 0;
        Medir(item, visto, desvio, ancho, necesita);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(visto, titulo);
        QVERIFY2(std::abs(desvio.x()) <= 1 && std::abs(desvio.y()) <= 1,
                 qPrintable(QStringLiteral("%1, %2 from the middle").arg(desvio.x()).arg(desvio.y())));
        QVERIFY2(ancho >= necesita, qPrintable(QStringLiteral("%1 < %2").arg(ancho).arg(necesita)));
    }

    // The one window of notes follows the window that opens it, moved away.
    void siguenASuVentana() {
        QWidget* obras = AbrirDesde(QStringLiteral("mnuFicObras"));
        QVERIFY(obras);
        auto* sub = qobject_cast<QMdiSubWindow*>(obras->parentWidget());
        QVERIFY(sub);
        sub->resize(500, 500);
        sub->move(100, 20);
        Vaciar();
        QPoint primero, segundo;
        QString titulo;
        int ancho = 0, necesita = 0;
        bool vistas = false;
        pruebas::AlAbrirModal([&](QWidget* m) {
            QVERIFY(QTest::qWaitFor([m] { return qobject_cast<frmAnotaciones*>(m)->Activada; }));
            primero = Desvio(m, obras);
            vistas = true;
        });
        Tecla(Qt::Key_F10);
        Vaciar();
        QVERIFY(vistas);
        QVERIFY2(std::abs(primero.x()) <= 1 && std::abs(primero.y()) <= 1, qPrintable(QStringLiteral("%1, %2").arg(primero.x()).arg(primero.y())));
        // The offscreen screen gives the main window back no activation of its own.
        principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal.get()));
        Medir(QStringLiteral("mnuFicRepresentantes"), titulo, segundo, ancho, necesita);
        QVERIFY2(std::abs(segundo.x()) <= 1 && std::abs(segundo.y()) <= 1, qPrintable(QStringLiteral("%1, %2").arg(segundo.x()).arg(segundo.y())));
    }
};

REGISTRAR_PRUEBA(PruebaAnotacionesSobreFicha)

}  // namespace PRUEBA_UNICA

#include "tst_AnotacionesSobreFicha.moc"
