// A master window is painted once as it opens: its layouts settle (the
// scrolled content, its area, the window, the child window around it in the
// work area) before the first paint, so no caption is painted a second time
// when the opening is over, in the main window's work area or on its own.

#include "gui/RegistroVentanas.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>

namespace PRUEBA_UNICA {

namespace {

// The paints each caption of one window receives.
class PinturasRotulos : public QObject {
public:
    PinturasRotulos() { qApp->installEventFilter(this); }
    ~PinturasRotulos() override { qApp->removeEventFilter(this); }
    QHash<const QObject*, int> veces;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<QLabel*>(o)) ++veces[o];
        return false;
    }
};

// Until nothing is left to deliver (bounded: a window that never settles fails the count).
void HastaQuieta() {
    for (int i = 0; i < 40; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

}  // namespace

class PruebaPrimeraPintura : public PruebaConPrincipal {
    Q_OBJECT

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    void rotulosUnaVez_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("enElArea");
        QTest::addColumn<QString>("documento");
        const std::pair<const char*, const char*> ventanas[] = {{"frmClientes", ""}, {"frmProveedores", ""}, {"frmArticulos", ""}, {"frmObras", ""},
                                                                {"frmFacVentas", "Facturas de Venta"}, {"frmDocVentas", "Albaranes de Venta"}};
        for (const auto& [n, documento] : ventanas) {
            QTest::newRow(qPrintable(QStringLiteral("%1 en el área").arg(QLatin1String(n)))) << QString::fromLatin1(n) << true << QString::fromUtf8(documento);
            QTest::newRow(qPrintable(QStringLiteral("%1 sola").arg(QLatin1String(n)))) << QString::fromLatin1(n) << false << QString::fromUtf8(documento);
        }
    }
    void rotulosUnaVez() {
        QFETCH(QString, nombre);
        QFETCH(bool, enElArea);
        QFETCH(QString, documento);
        HastaQuieta();
        PinturasRotulos pinturas;
        QPointer<QWidget> w = CrearVentana(nombre, enElArea ? principal.get() : nullptr);
        QVERIFY(w);
        if (!documento.isEmpty()) w->setProperty("NombreDocumento", documento);
        if (enElArea) {
            MostrarVentanaHija(w, principal.get());
        } else {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
        }
        HastaQuieta();
        QVERIFY(w);
        int vistos = 0;
        QStringList dosVeces;
        for (const QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty()) continue;
            ++vistos;
            if (pinturas.veces.value(l) > 1) dosVeces << l->text();
        }
        QVERIFY2(vistos > 5, "la ventana no muestra sus rótulos");
        QVERIFY2(dosVeces.isEmpty(), qPrintable(QStringLiteral("pintados más de una vez: ") + dosVeces.join(QStringLiteral(", "))));
        w->close();
        HastaQuieta();
    }
};

REGISTRAR_PRUEBA(PruebaPrimeraPintura)

}  // namespace PRUEBA_UNICA

#include "tst_PrimeraPintura.moc"
