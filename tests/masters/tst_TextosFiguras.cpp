// The figure tabs as the user reads them: every column caption whole in its
// section (with the series-B columns and a long work name), the monthly
// chart's month names whole as drawn, and the articles tab's sort mark
// pointing the way the rows run after one and two clicks on a header.

#include "EmpresaFiguras.h"

#include "core/modVariablesPublicas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaArticulos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Marcas.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace PRUEBA_UNICA {

namespace {

// Work 8's name, registered in init(). It makes a work column's caption wide, and cabeceras()
// looks for it at the end of the last statistics caption.
const QString kObraLarga = QStringLiteral("PLATAFORMA PISO CENTRO");

// A tab in a shown window of the size a master window has.
struct Marco {
    // Held by value and made the tab's parent, so a tab the tests create with new is destroyed
    // with this window when the test function ends. Pointers to the tab or its list must not be
    // used after that.
    QWidget ventana;
    explicit Marco(QWidget* pestana, QSize tamano = QSize(900, 600)) {
        ventana.setWindowTitle(QStringLiteral("Familias"));
        auto* l = new QVBoxLayout(&ventana);
        pestana->setParent(&ventana);
        l->addWidget(pestana);
        ventana.resize(tamano);
        // Section widths and chart geometry are only worth measuring on a window that is shown and
        // laid out, so the constructor shows it and waits until it is active before the test goes
        // on.
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
    }
};

// The key is the action's object name, not its caption, and it becomes the failure message when
// the bar has no such action. The check returns before trigger() would use a null pointer.
void Pulsar(QToolBar* barra, const char* clave) {
    auto* a = barra->findChild<QAction*>(QString::fromUtf8(clave));
    QVERIFY2(a, clave);
    a->trigger();
}

// Captions that do not fit their sections, as "caption: needed > width".
QStringList Cortadas(const QTreeWidget* lista) {
    QStringList r;
    const QHeaderView* h = lista->header();
    for (int c = 0; c < lista->columnCount(); ++c) {
        const QString texto = lista->headerItem()->text(c);
        // The icon counts in the needed width, so a caption that fits bare can still be reported
        // once its column carries the sort mark.
        const int necesita = pruebas::AnchoTitulo(h, texto, !lista->headerItem()->icon(c).isNull());
        // A caption exactly as wide as its section passes. Returning texts instead of a bool lets
        // a comparison with an empty list print which captions fail and by how much.
        if (necesita > h->sectionSize(c)) r << QStringLiteral("%1: %2 > %3").arg(texto).arg(necesita).arg(h->sectionSize(c));
    }
    return r;
}

// The texts the chart draws, visible ones only, with where they stand.
struct Dibujado {
    QString texto;
    // In scene coordinates and with any rotation applied, so a name drawn upright gives a
    // rectangle taller than it is wide.
    QRectF donde;
};
QList<Dibujado> TextosDibujados(QChartView* grafico) {
    // The labels are placed by the chart's layout, so the chart takes the view's size and the
    // pending events run before any item is read; otherwise the rectangles could be those of an
    // earlier size.
    grafico->chart()->resize(grafico->size());
    QApplication::processEvents();
    QList<Dibujado> r;
    for (QGraphicsItem* i : grafico->scene()->items()) {
        if (!i->isVisible()) continue;
        // Qt has two unrelated classes for text items, and both are tried so that no drawn text
        // escapes the caller's checks.
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i)) r.push_back({t->toPlainText(), i->sceneBoundingRect()});
        else if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(i)) r.push_back({t->text(), i->sceneBoundingRect()});
    }
    return r;
}

}  // namespace

// Each data row starts from its own prepared data and environment. init() adds the long-named work
// before any tab is built, and every test then builds its tab on family 1 inside a Marco, presses
// the tab's own toolbar actions and reads the widgets back.
class PruebaTextosFiguras : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::EntornoFiguras> entorno;

private slots:
    void init() {
        pruebas::PrepararFiguras();
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 8}, {QStringLiteral("Nombre"), kObraLarga}});
        entorno = std::make_unique<pruebas::EntornoFiguras>();
    }
    void cleanup() {
        // Reads the environment's messages, so it has to come before the reset; the database is
        // closed last, once the environment is gone.
        COMPROBAR_MENSAJES(entorno->e);
        entorno.reset();
        CerrarBaseDatosCompartida();
    }

    void cabeceras_data() {
        QTest::addColumn<QString>("pestana");
        QTest::addColumn<bool>("modoB");
        QTest::newRow("estadísticas") << "estadisticas" << false;
        QTest::newRow("estadísticas, serie B calculada") << "estadisticas" << true;
        QTest::newRow("acumulados") << "acumulados" << false;
        QTest::newRow("acumulados, serie B") << "acumulados" << true;
        QTest::newRow("artículos") << "articulos" << false;
    }
    void cabeceras() {
        QFETCH(QString, pestana);
        QFETCH(bool, modoB);
        // Set before the tab is built, because the columns depend on it: the monthly tab is never
        // calculated here and must still show 9 columns with it and 5 without.
        gModoB = modoB;
        const VinculoFicha v = pruebas::VinculoFamilias(QStringLiteral("1"));
        QTreeWidget* lista = nullptr;
        QWidget* p = nullptr;
        if (pestana == QLatin1String("estadisticas")) {
            auto* t = new PestanaEstadisticas(v, EstadisticasDeFicha(v));
            lista = t->lvEstadisticas;
            p = t;
        } else if (pestana == QLatin1String("acumulados")) {
            auto* t = new PestanaAcumulados(v, AcumuladosDeFicha(v));
            lista = t->lvAcumulados;
            p = t;
        } else {
            auto* t = new PestanaArticulos(v, QStringLiteral("Artículos de la Familia: "));
            lista = t->lvArticulos;
            p = t;
        }
        Marco m(p);
        if (pestana == QLatin1String("estadisticas")) {
            // Makes sure the long caption is really there; without it the width check at the end
            // could pass on short captions alone.
            QVERIFY(lista->headerItem()->text(lista->columnCount() - 1).endsWith(kObraLarga));
            // The calculation widens the labels' column in series B.
            Pulsar(static_cast<PestanaEstadisticas*>(p)->toolEstadisticas, "actualizar");
            // Proves that the calculation filled the list, so the widths measured below are those
            // left after it.
            QVERIFY(lista->topLevelItemCount() > 0);
        }
        if (pestana == QLatin1String("acumulados")) QCOMPARE(lista->columnCount(), modoB ? 9 : 5);
        QCOMPARE(Cortadas(lista), QStringList());
    }

    // Month names upright under the bars, each one whole, under the plot and
    // inside the chart; all of them when they fit side by side, else evenly
    // every so many, never one over another.
    void mesesDelGrafico_data() {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<int>("meses");
        QTest::addColumn<bool>("todos");
        // From AC32's November 2025, the family's earliest line.
        QTest::newRow("los meses de la familia") << pruebas::kHoyFiguras << QSize(900, 600) << 5 << true;
        // November 2025 to October 2027.
        QTest::newRow("dos años de meses") << QDate(2027, 10, 20) << QSize(900, 600) << 24 << false;
        // The same 24 months (2 of 2025, 12 of 2026 and 10 of 2027) in a smaller window, where
        // fewer names fit.
        QTest::newRow("ventana de ficha") << QDate(2027, 10, 20) << QSize(640, 420) << 24 << false;
    }
    void mesesDelGrafico() {
        QFETCH(QDate, hoy);
        QFETCH(QSize, tamano);
        QFETCH(int, meses);
        QFETCH(bool, todos);
        auto* p = new PestanaAcumulados(pruebas::VinculoFamilias(QStringLiteral("1")), AcumuladosDeFicha(pruebas::VinculoFamilias(QStringLiteral("1"))));
        // The last month charted follows from this date, so it is set before the calculation is
        // triggered.
        p->hoy = hoy;
        Marco m(p, tamano);
        Pulsar(p->toolAcumulados, "grafico");
        Pulsar(p->toolAcumulados, "actualizar");
        QChart* g = p->graAcumulados->chart();
        const auto ejes = g->axes(Qt::Horizontal);
        QCOMPARE(ejes.size(), 1);
        // The axis keeps every month as a category even when only some names are drawn, which is
        // why the names are looked for among the scene's texts.
        const QStringList categorias = qobject_cast<QBarCategoryAxis*>(ejes.first())->categories();
        QCOMPARE(categorias.size(), meses);
        QList<Dibujado> rotulos;
        for (const Dibujado& d : TextosDibujados(p->graAcumulados)) {
            // Checked on every text before the filter below: a shortened month name equals no
            // category, so it would be dropped from the list unnoticed.
            QVERIFY2(!d.texto.endsWith(QStringLiteral("...")) && !d.texto.endsWith(QChar(0x2026)), qPrintable(d.texto));
            if (categorias.contains(d.texto)) rotulos << d;
        }
        // The scene does not return its items from left to right, and the checks on order, spacing
        // and overlap all need them so.
        std::sort(rotulos.begin(), rotulos.end(), [](const Dibujado& a, const Dibujado& b) { return a.donde.left() < b.donde.left(); });
        QStringList vistos;
        for (const Dibujado& d : rotulos) vistos << d.texto;
        // The first month must be among the names shown, since the spacing below is counted from
        // index 0.
        QVERIFY2(!vistos.isEmpty() && vistos.first() == categorias.first(), qPrintable(vistos.join(QLatin1Char('|'))));
        if (todos) QCOMPARE(vistos, categorias);
        else QVERIFY2(vistos.size() >= 4, qPrintable(vistos.join(QLatin1Char('|'))));
        // Evenly: the same number of months between two names shown.
        const int paso = vistos.size() > 1 ? categorias.indexOf(vistos[1]) : 1;
        for (int i = 0; i < vistos.size(); ++i) QCOMPARE(categorias.indexOf(vistos[i]), i * paso);
        const QRectF dentro = p->graAcumulados->mapToScene(p->graAcumulados->viewport()->rect()).boundingRect();
        for (int i = 0; i < rotulos.size(); ++i) {
            const QRectF r = rotulos[i].donde;
            QVERIFY2(r.height() > r.width(), qPrintable(rotulos[i].texto));  // upright
            QVERIFY2(dentro.contains(r), qPrintable(rotulos[i].texto));
            QVERIFY2(r.top() >= g->plotArea().bottom(), qPrintable(rotulos[i].texto));
            // With the names sorted by left edge, comparing each with the one before it finds
            // neighbours that overlap.
            if (i > 0) QVERIFY2(!r.intersects(rotulos[i - 1].donde), qPrintable(rotulos[i].texto));
        }
    }

    // One rule for every list: the arrow points up over rows running
    // ascending, down over rows running descending, on the sort column alone.
    void marcasDeOrden_data() {
        // Header columns clicked, in order. A new column starts ascending and a repeated click
        // reverses it: {1, 1, 0} goes up on 1, down on 1, then up on 0, as if column 0 had never
        // been sorted.
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("sentido");
        QTest::addColumn<QStringList>("referencias");
        QTest::newRow("al abrir") << QList<int>{} << 0 << "arriba" << QStringList{"ALERCE", "PINO", "ROBLE"};
        QTest::newRow("un clic en otra columna") << QList<int>{1} << 1 << "arriba" << QStringList{"PINO", "ROBLE", "ALERCE"};
        QTest::newRow("dos clics") << QList<int>{1, 1} << 1 << "abajo" << QStringList{"ALERCE", "ROBLE", "PINO"};
        QTest::newRow("tres clics") << QList<int>{1, 1, 1} << 1 << "arriba" << QStringList{"PINO", "ROBLE", "ALERCE"};
        QTest::newRow("un clic en la ordenada") << QList<int>{0} << 0 << "abajo" << QStringList{"ROBLE", "PINO", "ALERCE"};
        QTest::newRow("vuelta a la primera") << QList<int>{1, 1, 0} << 0 << "arriba" << QStringList{"ALERCE", "PINO", "ROBLE"};
    }
    void marcasDeOrden() {
        QFETCH(QList<int>, clics);
        QFETCH(int, columna);
        QFETCH(QString, sentido);
        QFETCH(QStringList, referencias);
        // ALERCE comes first by column 0 and last by column 1, so the four orders expected (each
        // column, each way) all differ and a wrong column or direction cannot pass for the right
        // one.
        pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("ALERCE")},
                                                        {QStringLiteral("Descripcion"), QStringLiteral("Tablero")},
                                                        {QStringLiteral("Familia"), 1}});
        auto* p = new PestanaArticulos(pruebas::VinculoFamilias(QStringLiteral("1")), QStringLiteral("Artículos de la Familia: "));
        Marco m(p);
        Pulsar(p->toolArticulos, "actualizar");
        QTreeWidget* lista = p->lvArticulos;
        for (int c : clics) pruebas::PulsarCabecera(lista->header(), c);
        QCOMPARE(pruebas::Columna(lista, 0), referencias);
        // Every header is checked, not just the sorted one: the others must give an empty
        // direction, so a mark left behind on the previous column fails.
        for (int c = 0; c < lista->columnCount(); ++c)
            QCOMPARE(pruebas::Sentido(lista->headerItem()->icon(c)), c == columna ? sentido : QString());
        // No second mark of the style's own that could point the other way.
        QVERIFY(!lista->header()->isSortIndicatorShown());
        // Measured again after the clicks, because the mark now takes room in a section that may
        // have had none.
        QCOMPARE(Cortadas(lista), QStringList());
    }
};

REGISTRAR_PRUEBA(PruebaTextosFiguras)

}  // namespace PRUEBA_UNICA

#include "tst_TextosFiguras.moc"
