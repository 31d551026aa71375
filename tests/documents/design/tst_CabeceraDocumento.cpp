// The header of the document windows as laid out on a 1024×768 screen: each
// code box stands beside its look-up button and its name, the series, its
// "/" and the number stand together, no small box or button is stretched
// over the free width; a stored document without a work shows an empty work
// box.

#include "app/Composicion.h"
#include "documents/design/frmDocumento.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace PRUEBA_UNICA {

namespace {

// The room a layout leaves between two neighbours, at most.
constexpr int kHueco = 12;

QRect EnVentana(const QWidget* w, const QWidget* ventana) { return QRect(w->mapTo(ventana, QPoint(0, 0)), w->size()); }

// What is wrong with a then b standing side by side on one line: the gap
// between them and how far apart their middles are.
QString Juntos(const QWidget* a, const QWidget* b, const QWidget* ventana) {
    const QRect ra = EnVentana(a, ventana), rb = EnVentana(b, ventana);
    const int hueco = rb.left() - ra.right() - 1;
    if (hueco < 0 || hueco > kHueco)
        return QStringLiteral("%1 to %2: %3 px apart").arg(a->objectName(), b->objectName()).arg(hueco);
    if (std::abs(ra.center().y() - rb.center().y()) > 3)
        return QStringLiteral("%1 and %2 on different lines").arg(a->objectName(), b->objectName());
    return QString();
}

}  // namespace

class PruebaCabeceraDocumento : public PruebaConPrincipal {
    Q_OBJECT

    // Opened as the menu opens it, and maximised when asked (the widest case).
    frmDocumento* Abrir(const QString& ventana, const QString& tipo, bool maximizada = false) {
        auto* w = qobject_cast<frmDocumento*>(AbrirRegistrada(ventana, tipo));
        if (w && maximizada) {
            w->parentWidget()->showMaximized();
            QCoreApplication::processEvents();
        }
        return w;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        Vaciar();
        pruebas::MonedaEnEuros();
    }
    void cleanup() { CerrarPrincipal(); }
    // The main window set the program's defaults; the tests after start clean.
    void cleanupTestCase() { pruebas::ReiniciarVariables(); }

    void ventanas_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("maximizada");
        const char* const ventanas[][3] = {{"albaranes de venta", "frmDocVentas", "Albaranes de Venta"},
                                           {"facturas de venta", "frmFacVentas", "Facturas de Venta"},
                                           {"albaranes de compra", "frmDocCompras", "Albaranes de Compra"},
                                           {"facturas de compra", "frmFacCompras", "Facturas de Compra"}};
        for (const auto& v : ventanas)
            for (bool maximizada : {false, true})
                QTest::newRow(qPrintable(QString::fromUtf8(v[0]) + (maximizada ? QStringLiteral(", maximizada") : QString())))
                    << QString::fromUtf8(v[1]) << QString::fromUtf8(v[2]) << maximizada;
    }

    // Box, "..." and name side by side, on every tab that holds a code box;
    // the button no wider than it asks.
    void codigos_data() { ventanas_data(); }
    void codigos() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(bool, maximizada);
        frmDocumento* w = Abrir(ventana, tipo, maximizada);
        QVERIFY(w);
        QStringList mal;
        int vistos = 0;
        for (int p = 0; p < w->tabFichero->count(); ++p) {
            w->tabFichero->setCurrentIndex(p);
            Vaciar();
            for (const QPushButton* b : w->findChildren<QPushButton*>()) {
                if (!b->objectName().startsWith(QLatin1String("btnBuscar_")) || !b->isVisible()) continue;
                const int caja = b->objectName().mid(10).toInt();
                const auto codigo_ = w->bdCampo.find(caja);
                const auto nombre_ = w->etiNombre.find(caja);
                // The schedule's buttons share the name but look nothing up.
                if (codigo_ == w->bdCampo.end() || nombre_ == w->etiNombre.end()) continue;
                const QWidget* codigo = codigo_->second;
                const QWidget* nombre = nombre_->second;
                ++vistos;
                for (const QString& m : {Juntos(codigo, b, w), Juntos(b, nombre, w)})
                    if (!m.isEmpty() && !mal.contains(m)) mal << m;
                if (b->width() > b->sizeHint().width())
                    mal << QStringLiteral("%1 %2 px wide for %3").arg(b->objectName()).arg(b->width()).arg(b->sizeHint().width());
            }
        }
        QVERIFY(vistos >= 2);
        QVERIFY2(mal.isEmpty(), qPrintable(mal.join(QStringLiteral("; "))));
    }

    // Series, "/" and number together; the "/" no wider than it asks.
    void numero_data() { ventanas_data(); }
    void numero() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(bool, maximizada);
        frmDocumento* w = Abrir(ventana, tipo, maximizada);
        QVERIFY(w);
        const QLabel* barra = w->etiCampo.at(cajas::kSerie);
        QCOMPARE(barra->text(), QStringLiteral("/"));
        QVERIFY2(barra->width() <= barra->sizeHint().width(), qPrintable(QString::number(barra->width())));
        const QString entre = Juntos(w->bdCampo.at(cajas::kSerie), barra, w) + Juntos(barra, w->bdCampo.at(cajas::kNumero), w);
        QVERIFY2(entre.isEmpty(), qPrintable(entre));
    }

    // The retention rate's box about as wide as its six characters ask, its
    // caption beside it.
    void retencion_data() {
        QTest::addColumn<bool>("maximizada");
        QTest::newRow("abierta") << false;
        QTest::newRow("maximizada") << true;
    }
    void retencion() {
        QFETCH(bool, maximizada);
        frmDocumento* w = Abrir(QStringLiteral("frmFacVentas"), QStringLiteral("Facturas de Venta"), maximizada);
        QVERIFY(w);
        const QLineEdit* caja = w->bdCampo.at(27);
        const QLabel* rotulo = w->etiCampo.at(29);
        QCOMPARE(rotulo->text(), QStringLiteral("% Retención"));
        const int cifras = caja->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 24;
        QVERIFY2(caja->width() <= cifras, qPrintable(QStringLiteral("%1 px for %2").arg(caja->width()).arg(cifras)));
        const QString junto = Juntos(rotulo, caja, w);
        QVERIFY2(junto.isEmpty(), qPrintable(junto));
    }

    // A stored sales document of no work: the work box empty, not "0"; a
    // work of its own shows its code.
    void obraCero_data() {
        QTest::addColumn<int>("obra");
        QTest::addColumn<QString>("caja");
        QTest::newRow("sin obra") << 0 << "";
        QTest::newRow("obra 7") << 7 << "7";
    }
    void obraCero() {
        QFETCH(int, obra);
        QFETCH(QString, caja);
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
        pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("ACME")}});
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 2600001,
                           {{QStringLiteral("Fecha"), QDate(2026, 3, 2)}, {QStringLiteral("Cliente"), 1}, {QStringLiteral("Obra"), obra}},
                           {{QStringLiteral("A"), 1, 10}});
        frmDocumento* w = Abrir(QStringLiteral("frmDocVentas"), QStringLiteral("Albaranes de Venta"));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(cajas::kNumero)->text(), QStringLiteral("00001"));
        QCOMPARE(w->bdCampo.at(3)->text(), caja);
        QCOMPARE(w->etiNombre.at(3)->text(), obra ? QStringLiteral("Nave") : QString());
        // Saved again untouched, the work stays none.
        QVERIFY(!w->Ciclo()->modificado());
    }
};

REGISTRAR_PRUEBA(PruebaCabeceraDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_CabeceraDocumento.moc"
