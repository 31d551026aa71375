// The lists of delivery notes and of receipts in the windows that show them,
// opened at their own size inside the main window: every column shows its
// widest value whole in the list's font, and the columns fill the list, at
// the window's first size and wider; and a list measured at each change of
// its rows follows a caption made wider.

#include "app/Composicion.h"
#include "gui/AnchosColumnas.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <memory>

namespace PRUEBA_UNICA {

namespace {

QHeaderView* CabeceraDe(QAbstractItemView* v) {
    if (auto* t = qobject_cast<QTreeView*>(v)) return t->header();
    if (auto* t = qobject_cast<QTableView*>(v)) return t->horizontalHeader();
    return nullptr;
}

// The text with every digit as the font's widest digit.
QString ConCifraMasAncha(const QString& texto, const QFontMetrics& fm) {
    QChar ancha = QLatin1Char('0');
    for (QChar c : QStringLiteral("0123456789"))
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(ancha)) ancha = c;
    QString r = texto;
    for (QChar& c : r)
        if (c.isDigit()) c = ancha;
    return r;
}

// The lists each window shows, by menu item: the window's lists of notes,
// then its receipts (or payments) list.
struct Lista {
    const char* menu;
    const char* nombre;
};
const Lista kListas[] = {
    {"mnuVenFacCliente", "gridAlbaranesDisponibles"}, {"mnuVenFacCliente", "gridAlbaranesSeleccionados"},
    {"mnuVenFacCliente", "lvRecibos"},                {"mnuVenFacGeneral", "gridAlbaranesSeleccionados"},
    {"mnuVenFacGeneral", "lvRecibos"},                {"mnuComRegistrar", "gridAlbaranesDisponibles"},
    {"mnuComRegistrar", "gridAlbaranesSeleccionados"}, {"mnuComRegistrar", "lvRecibos"},
    {"mnuVenFacturas", "lvRecibos"},                  {"mnuComFacturas", "lvPagos"},
};

bool EsNotas(const char* nombre) { return QByteArray(nombre).startsWith("grid"); }

}  // namespace

class PruebaAnchosColumnas : public PruebaConPrincipal {
    Q_OBJECT

    // The window of the menu item and its list, on the tab that shows it.
    QAbstractItemView* AbrirLista(const QString& menu, const QString& nombre) {
        QWidget* w = AbrirDesde(menu);
        if (!w) return nullptr;
        auto* v = w->findChild<QAbstractItemView*>(nombre);
        if (!v) return nullptr;
        for (QWidget* a = v->parentWidget(); a && a != w; a = a->parentWidget())
            if (auto* tab = qobject_cast<QTabWidget*>(a))
                for (int i = 0; i < tab->count(); ++i)
                    if (tab->widget(i)->isAncestorOf(v)) tab->setCurrentIndex(i);
        QApplication::processEvents();
        return v;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
    }
    void cleanup() { CerrarPrincipal(); }

    void anchoDeColumna_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aLaVista");  // whole inside the view at its first size, no scrolling
        const char* const importe = "-99.999.999,99";
        for (const Lista& l : kListas) {
            const QString fila = QStringLiteral("%1 %2 ").arg(QLatin1String(l.menu), QLatin1String(l.nombre));
            // The notes' columns and the receipts' number, due date, amount
            // and state are in sight; the bank's columns follow them.
            auto fila_ = [&](int columna, const char* titulo, const char* texto) {
                QTest::newRow(qPrintable(fila + QLatin1String(titulo)))
                    << QString::fromLatin1(l.menu) << QString::fromLatin1(l.nombre) << columna << QString::fromUtf8(texto)
                    << (EsNotas(l.nombre) || columna <= 3);
            };
            if (EsNotas(l.nombre)) {
                fila_(0, "Num.", "9999999");
                fila_(1, "Fecha", "31-12-2099");
                if (QByteArray(l.menu).startsWith("mnuVen")) fila_(3, "Obra", "999999");
                fila_(4, "Importe", importe);
            } else {
                fila_(0, "Num.", "999999");
                fila_(1, "Vencimiento", "31-12-2099");
                fila_(2, "Importe", importe);
                fila_(3, "Estado", "Pendiente");
                fila_(3, "Estado pagado", "Pagado");
                fila_(3, "Estado remesa", "Remesa");
                fila_(6, "Ent.", "9999");
                fila_(7, "Suc.", "9999");
                fila_(8, "DC", "99");
                fila_(9, "Cuenta", "9999999999");
                fila_(10, "IBAN", "WW99");
            }
        }
    }
    // Wide enough for the text with the margins the list draws around a
    // cell's text (a table's grid line besides), and for its caption.
    void anchoDeColumna() {
        QFETCH(QString, menu);
        QFETCH(QString, lista);
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(bool, aLaVista);
        QAbstractItemView* v = AbrirLista(menu, lista);
        QVERIFY(v);
        QHeaderView* h = CabeceraDe(v);
        QVERIFY(h);
        const QFontMetrics fm(v->font());
        const int margen = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        const auto* tabla = qobject_cast<QTableView*>(v);
        const int rejilla = tabla && tabla->showGrid() ? 1 : 0;
        const int necesario = fm.horizontalAdvance(ConCifraMasAncha(texto, fm)) + margen + rejilla;
        QVERIFY2(h->sectionSize(columna) >= necesario,
                 qPrintable(QStringLiteral("%1 px, %2 needs %3").arg(h->sectionSize(columna)).arg(texto).arg(necesario)));
        QVERIFY(h->sectionSize(columna) >= h->sectionSizeHint(columna));
        QVERIFY(!h->isSectionHidden(columna));
        if (aLaVista)
            QVERIFY2(h->sectionViewportPosition(columna) + h->sectionSize(columna) <= v->viewport()->width(),
                     qPrintable(QStringLiteral("ends at %1 of %2").arg(h->sectionViewportPosition(columna) + h->sectionSize(columna))
                                    .arg(v->viewport()->width())));
    }

    void columnasLlenan_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("lista");
        for (const Lista& l : kListas)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(l.menu), QLatin1String(l.nombre))))
                << QString::fromLatin1(l.menu) << QString::fromLatin1(l.nombre);
    }
    // At the window's first size and once it is made wider.
    void columnasLlenan() {
        QFETCH(QString, menu);
        QFETCH(QString, lista);
        QAbstractItemView* v = AbrirLista(menu, lista);
        QVERIFY(v);
        QHeaderView* h = CabeceraDe(v);
        auto suma = [h] {
            int s = 0;
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i)) s += h->sectionSize(i);
            return s;
        };
        QVERIFY(v->viewport()->width() > 100);
        QVERIFY2(suma() >= v->viewport()->width(), qPrintable(QStringLiteral("%1 of %2").arg(suma()).arg(v->viewport()->width())));
        QMdiSubWindow* sub = principal->Area()->activeSubWindow();
        QVERIFY(sub && sub->isAncestorOf(v));
        const int antes = v->viewport()->width();
        sub->resize(sub->width() + 300, sub->height());
        QApplication::processEvents();
        QVERIFY(v->viewport()->width() > antes);
        QVERIFY2(suma() >= v->viewport()->width(), qPrintable(QStringLiteral("%1 of %2").arg(suma()).arg(v->viewport()->width())));
    }

    void rotuloCambiado_data() {
        QTest::addColumn<int>("cambio");
        QTest::newRow("letra de la cabecera") << 0;
        QTest::newRow("rótulo nuevo") << 1;
        QTest::newRow("flecha de orden") << 2;
        QTest::newRow("estilo de la cabecera") << 3;
    }
    // A list measured at each change of its rows: once its caption is wider
    // (a larger font, a longer text, a sort arrow, another style), the next
    // change of its rows leaves the column no narrower than the caption.
    void rotuloCambiado() {
        QFETCH(int, cambio);
        std::unique_ptr<QStyle> estilo;  // outlives the view that may use it
        QTableView v;
        QStandardItemModel m(1, 2);
        m.setHorizontalHeaderLabels({QStringLiteral("Uno"), QStringLiteral("Dos")});
        m.setItem(0, 0, new QStandardItem(QStringLiteral("1")));
        v.setModel(&m);
        QHeaderView* h = v.horizontalHeader();
        h->setMinimumSectionSize(5);
        h->resizeSection(0, 5);
        h->resizeSection(1, 5);
        v.resize(400, 200);
        AjustarColumnasAValores(&v, -1);
        v.show();
        QApplication::processEvents();
        const int antes = h->sectionSize(0);
        QCOMPARE(antes, h->sectionSizeHint(0));
        switch (cambio) {
        case 0: {
            QFont f = h->font();
            f.setPointSizeF(f.pointSizeF() * 3);
            h->setFont(f);
            break;
        }
        case 1: m.setHeaderData(0, Qt::Horizontal, QStringLiteral("Un rótulo bastante más largo")); break;
        case 2: h->setSortIndicatorShown(true); break;
        case 3: {
            // The same style with wider header margins.
            struct Holgado : QProxyStyle {
                int pixelMetric(PixelMetric p, const QStyleOption* o, const QWidget* w) const override {
                    return QProxyStyle::pixelMetric(p, o, w) + (p == PM_HeaderMargin ? 40 : 0);
                }
            };
            estilo = std::make_unique<Holgado>();
            h->setStyle(estilo.get());
            break;
        }
        }
        QVERIFY(h->sectionSizeHint(0) > antes);
        m.setItem(0, 0, new QStandardItem(QStringLiteral("2")));
        QApplication::processEvents();
        QVERIFY2(h->sectionSize(0) >= h->sectionSizeHint(0),
                 qPrintable(QStringLiteral("%1 px, caption needs %2").arg(h->sectionSize(0)).arg(h->sectionSizeHint(0))));
    }
};

REGISTRAR_PRUEBA(PruebaAnchosColumnas)

}  // namespace PRUEBA_UNICA

#include "tst_AnchosColumnas.moc"
