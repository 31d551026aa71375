// Every toolbar of the program has one look: each button shows its picture
// alone and names itself in its tool tip; a button without a picture shows
// its caption. Windows made by their registered names inside the main window.

#include "app/Composicion.h"
#include "core/Catalogo.h"
#include "gui/RegistroVentanas.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

class PruebaAspectoBarras : public PruebaConPrincipal {
    Q_OBJECT
    QPointer<QWidget> ventana_;

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // The desk utilities read their own file.
        if (!QFile::exists(QStringLiteral("AGENDA.MDB"))) catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
    }
    void cleanup() {
        delete ventana_.data();
        Vaciar();
        CerrarPrincipal();
    }

    void botones_data() {
        QTest::addColumn<QString>("ventana");
        for (const char* v : {"frmFacturarCliente", "frmFacturarTodo", "frmFacturarProveedor", "frmUtiCalculadora", "frmUtiAgenda",
                              "frmAnotaciones", "frmTelefonos", "frmUtiSMS", "frmEmpresas", "frmCopiaSeguridad",
                              "frmArticulosMantenimiento", "frmArticulosCompuestos", "frmEtiquetasArticulos", "frmListados",
                              "frmSeleccionVentas", "frmSeleccionObras", "frmClientes", "frmFamilias", "frmTiposTrabajos",
                              "frmDocVentas", "frmFacCompras", "frmRecibosPagos", "frmIngresosGastos", "frmFormatosImpresion"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }
    void botones() {
        QFETCH(QString, ventana);
        QWidget* w = ventana_ = CrearVentana(ventana, principal.get());
        QVERIFY(w);
        const QList<QToolBar*> barras = w->findChildren<QToolBar*>();
        QVERIFY(!barras.isEmpty());
        int conImagen = 0;
        for (QToolBar* barra : barras) {
            QCOMPARE(barra->toolButtonStyle(), Qt::ToolButtonIconOnly);
            for (QAction* a : barra->actions()) {
                // A position without key nor command is a blank of the bar's design.
                if (a->isSeparator() || a->objectName().isEmpty()) continue;
                auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a));
                if (!b) continue;
                const QString cual = QStringLiteral("%1 %2").arg(barra->objectName(), a->objectName());
                if (b->icon().isNull()) {
                    // No picture: its caption is what the button shows.
                    QVERIFY2(b->toolButtonStyle() == Qt::ToolButtonTextOnly, qPrintable(cual));
                    QVERIFY2(!b->text().isEmpty(), qPrintable(cual));
                } else {
                    ++conImagen;
                    QVERIFY2(b->toolButtonStyle() == Qt::ToolButtonIconOnly, qPrintable(cual));
                    QVERIFY2(!a->toolTip().isEmpty(), qPrintable(cual));
                    // Its height is the picture's and the frame's, no line of text under it.
                    QVERIFY2(b->sizeHint().height() < barra->iconSize().height() + b->fontMetrics().height(), qPrintable(cual));
                }
            }
        }
        QVERIFY(conImagen > 0);
    }
};

REGISTRAR_PRUEBA(PruebaAspectoBarras)
#include "tst_AspectoBarras.moc"
