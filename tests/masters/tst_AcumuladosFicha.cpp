// The monthly accumulations of the family and tax-type windows: the month
// rows on the company of EmpresaFiguras.cpp, worked out by hand from its
// lines, with "today" on 20-03-2026, and the tab on screen with its chart.

#include "EmpresaFiguras.h"

#include "core/modVariablesPublicas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"
#include "calc/modFigurasFicha.h"
#include "platform/db/BaseDatos.h"
#include "gui/modAccesos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "support/Regional.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QRegularExpression>
#include <QLabel>
#include <QLineSeries>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace PRUEBA_UNICA {

using figuras::OpcionesAcumulados;
using figuras::Tabla;

namespace {

// Family 1, all works, series B off: the earliest line of any kind is AC32's
// of November 2025, before the first sale (FV1 in January; the header-less
// FV99 has no date); AV12 of April lies after the current month.
//  November: AC32 3 (3)
//  January: FV1 2,125 -> 2,13 (21); FC21 13 (42)
//  February: FV2 3,125 -> 3,13 (55) + AV11 0,125 -> 0,13 (2); AC31 0,25 (2)
//  March: FV3 1 (50) + FV4 4 (10)
//  Suma: 10,39 (138) sold, 16,25 (47) bought; the mean over five months.
const QStringList kFamilia1{
    QStringLiteral("noviembre 2025|0,00|0,00|3,00|3,00"),
    QStringLiteral("diciembre 2025|0,00|0,00|0,00|0,00"),
    QStringLiteral("enero 2026|2,13|21,00|13,00|42,00"),
    QStringLiteral("febrero 2026|3,26|57,00|0,25|2,00"),
    QStringLiteral("marzo 2026|5,00|60,00|0,00|0,00"),
    QStringLiteral("Suma|10,39|138,00|16,25|47,00"),
    QStringLiteral("Media Mensual|2,08|27,60|3,25|9,40"),
};

// Runs the calculation and gives 0 or the number of the ErrorSistema it threw, so that a test
// compares plain numbers. On an error t keeps the rows written before it, which errores reads.
long Calcular(const VinculoFicha& v, const OpcionesAcumulados& o, Tabla& t) {
    try {
        figuras::CalcularAcumulados(v, o, t);
    } catch (const ErrorSistema& e) {
        // Only the number is kept; the text of the message is checked in the window's own error
        // test.
        return e.Numero();
    }
    return 0;
}

// Builds the options of a tab left as it opens: all works and the open company alone. Setting hoy
// to kHoyFiguras pins the last month at March 2026; with the machine's date the tables would grow
// with each month that passes.
OpcionesAcumulados Opciones(const QString& codigo, const QString& obra = QStringLiteral("[Todos]"), bool otras = false) {
    OpcionesAcumulados o;
    o.codigo = codigo;
    o.obra = obra;
    o.otrasEmpresas = otras;
    o.hoy = pruebas::kHoyFiguras;
    return o;
}

}  // namespace

// The month rows without a window: each test fills a Tabla through Calcular and compares it as
// text, one string per row with the cells parted by bars.
class PruebaFigurasAcumulados : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::PrepararFiguras(); }
    void cleanup() {
        // The shared database is closed before its tables are prepared again for the next test.
        // 03.MDB is made in errores; left behind, it would be read as one more company by the rows
        // that include the others. Where there is none, QFile::remove just returns false.
        CerrarBaseDatosCompartida();
        QFile::remove(QStringLiteral("03.MDB"));
    }

    // Each row reads month, units sold, amount sold, units bought, amount bought; series B adds
    // the same four for the sale and purchase notes. Months with no documents between the first
    // and the current one still get a row of zeros and count in the mean: 55,00 over January to
    // March gives 18,33. Rounding comes before adding, so February's units are 3,13 + 0,13 = 3,26
    // and not 3,25.
    void meses_data() {
        QTest::addColumn<bool>("tipos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("obra");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QStringList>("filas");

        // The base case, shared with the window tests through kFamilia1; the rows below change one
        // condition at a time against it.
        QTest::newRow("familia, todas las obras") << false << "1" << "[Todos]" << false << false << kFamilia1;
        // Sales by the header's work (FV1, AV11), purchases by the line's
        // (AC32 of November, FC21 PINO, AC31).
        QTest::newRow("obra 5")
            << false << "1" << "5 - Nave" << false << false
            << QStringList{QStringLiteral("noviembre 2025|0,00|0,00|3,00|3,00"),
                           QStringLiteral("diciembre 2025|0,00|0,00|0,00|0,00"),
                           QStringLiteral("enero 2026|2,13|21,00|10,00|30,00"),
                           QStringLiteral("febrero 2026|0,13|2,00|0,25|2,00"),
                           QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"),
                           QStringLiteral("Suma|2,26|23,00|13,25|35,00"),
                           QStringLiteral("Media Mensual|0,45|4,60|2,65|7,00")};
        // Work 7 sells first in February, but FC21's ROBLE line of January
        // (2 x 5 -20 % = 8) opens the tab and counts.
        QTest::newRow("obra 7: las compras de antes cuentan")
            << false << "1" << "7 - Cocina" << false << false
            << QStringList{QStringLiteral("enero 2026|0,00|0,00|2,00|8,00"),
                           QStringLiteral("febrero 2026|3,13|55,00|0,00|0,00"),
                           QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"),
                           QStringLiteral("Suma|3,13|55,00|2,00|8,00"),
                           QStringLiteral("Media Mensual|1,04|18,33|0,67|2,67")};
        // AC32 of November 2025 comes before NV41 of December; NC51 in February.
        QTest::newRow("serie B")
            << false << "1" << "[Todos]" << true << false
            << QStringList{QStringLiteral("noviembre 2025|0,00|0,00|3,00|3,00|0,00|0,00|0,00|0,00"),
                           QStringLiteral("diciembre 2025|0,00|0,00|0,00|0,00|1,00|30,00|0,00|0,00"),
                           QStringLiteral("enero 2026|2,13|21,00|13,00|42,00|0,00|0,00|0,00|0,00"),
                           QStringLiteral("febrero 2026|3,26|57,00|0,25|2,00|0,00|0,00|2,00|12,00"),
                           QStringLiteral("marzo 2026|5,00|60,00|0,00|0,00|0,00|0,00|0,00|0,00"),
                           QStringLiteral("Suma|10,39|138,00|16,25|47,00|1,00|30,00|2,00|12,00"),
                           QStringLiteral("Media Mensual|2,08|27,60|3,25|9,40|0,20|6,00|0,40|2,40")};
        // 02.MDB sells first, in October 2025; its
        // March sale 0,125 -> 0,13 (1) adds to the open company's.
        QTest::newRow("otras empresas")
            << false << "1" << "[Todos]" << false << true
            << QStringList{QStringLiteral("octubre 2025|1,00|10,00|0,00|0,00"),
                           QStringLiteral("noviembre 2025|0,00|0,00|3,00|3,00"),
                           QStringLiteral("diciembre 2025|0,00|0,00|0,00|0,00"),
                           kFamilia1[2], kFamilia1[3],
                           QStringLiteral("marzo 2026|5,13|61,00|0,00|0,00"),
                           QStringLiteral("Suma|11,52|149,00|16,25|47,00"),
                           QStringLiteral("Media Mensual|1,92|24,83|2,71|7,83")};
        // ROBLE: FV1 0,125 -> 0,13 (1) and FC21 2 (8); FV2 3 (54) and AC31 0,125 -> 0,13 (1).
        QTest::newRow("tipo de impuesto")
            << true << "2" << "[Todos]" << false << false
            << QStringList{QStringLiteral("enero 2026|0,13|1,00|2,00|8,00"),
                           QStringLiteral("febrero 2026|3,00|54,00|0,13|1,00"),
                           QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"),
                           QStringLiteral("Suma|3,13|55,00|2,13|9,00"),
                           QStringLiteral("Media Mensual|1,04|18,33|0,71|3,00")};
        // With no document to start from, the table opens and ends at the current month. That one
        // row is also what the mean divides by, so an empty family gives zeros and not a division
        // by zero.
        const QStringList ceros{QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"), QStringLiteral("Suma|0,00|0,00|0,00|0,00"),
                                QStringLiteral("Media Mensual|0,00|0,00|0,00|0,00")};
        QTest::newRow("sin documentos: el mes actual a cero") << false << "4" << "[Todos]" << false << false << ceros;
        // The same zeros with the other companies included: a company that has nothing for the
        // family must not bring in an earlier first month.
        QTest::newRow("otras empresas sin documentos") << false << "4" << "[Todos]" << false << true << ceros;
    }
    void meses() {
        QFETCH(bool, tipos);
        QFETCH(QString, codigo);
        QFETCH(QString, obra);
        QFETCH(bool, modoB);
        QFETCH(bool, otras);
        QFETCH(QStringList, filas);
        // Series B is a global and not one of the options, so it has to be set before the
        // calculation that reads it.
        gModoB = modoB;
        Tabla t;
        // The number is checked before the rows, so a database error shows as its code and not as
        // a table that does not match.
        QCOMPARE(Calcular(tipos ? pruebas::VinculoTipos(codigo) : pruebas::VinculoFamilias(codigo), Opciones(codigo, obra, otras), t),
                 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // Family 4 with one sale of 2,5 x 1,01 = 2,525 -> 2,53 in March, as typed
    // and as an older file holds it (2,5 x 1,00999999 = 2,52499998 -> 2,52).
    void medioCentimo_data() { pruebas::FilasFicheroAntiguo(); }
    // Both rows of the data expect 2,53: the price as an older file holds it must not lose the
    // cent, although 2,52499998 rounded directly would give 2,52. With a single month, the sum and
    // the mean repeat the month's row.
    void medioCentimo() {
        QFETCH(bool, antiguo);
        pruebas::VentaDeMedioCentimo(antiguo);
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(QStringLiteral("4")), Opciones(QStringLiteral("4")), t), 0L);
        QCOMPARE(pruebas::FilasTexto(t), (QStringList{QStringLiteral("marzo 2026|2,50|2,53|0,00|0,00"),
                                                      QStringLiteral("Suma|2,50|2,53|0,00|0,00"),
                                                      QStringLiteral("Media Mensual|2,50|2,53|0,00|0,00")}));
    }

    // A month's statement takes its days whole: a row of its last day counts
    // whatever time it was stored with.
    void ultimoDia_data() {
        // The document added by the test brings 1 unit at 7, so February goes from 3,26 (57,00) to
        // 4,26 (64,00) in each row. A date left out of the month would show as the old figures.
        QTest::addColumn<QDateTime>("fecha");
        QTest::addColumn<QString>("febrero");
        QTest::newRow("último día con hora") << QDateTime(QDate(2026, 2, 28), QTime(10, 30)) << "febrero 2026|4,26|64,00|0,25|2,00";
        // The latest second a day can hold: an upper limit set at midnight of the 28th, or at any
        // hour within it, would lose this row.
        QTest::newRow("último día al último segundo") << QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59))
                                                      << "febrero 2026|4,26|64,00|0,25|2,00";
        QTest::newRow("último día") << QDateTime(QDate(2026, 2, 28), QTime(0, 0)) << "febrero 2026|4,26|64,00|0,25|2,00";
        // The comparison case: a time of day on a date that is not the month's last.
        QTest::newRow("otro día con hora") << QDateTime(QDate(2026, 2, 27), QTime(10, 30)) << "febrero 2026|4,26|64,00|0,25|2,00";
    }
    void ultimoDia() {
        QFETCH(QDateTime, fecha);
        QFETCH(QString, febrero);
        // PINO belongs to family 1, the one asked for below. The date is stored with its time,
        // which is the point of the test.
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 6, {{QStringLiteral("Fecha"), fecha}}, {{QStringLiteral("PINO"), 1, 7}});
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(QStringLiteral("1")), Opciones(QStringLiteral("1")), t), 0L);
        // With fewer rows than expected, value gives an empty string, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(pruebas::FilasTexto(t).value(3), febrero);  // after November, December and January
    }

    // Months are numbered from 1, and the label is the Spanish name in lower case with the year in
    // four digits. The first and last months catch a count that starts at 0.
    void etiquetas_data() {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("enero") << 1 << 2026 << "enero 2026";
        QTest::newRow("septiembre") << 9 << 2004 << "septiembre 2004";
        QTest::newRow("noviembre") << 11 << 2003 << "noviembre 2003";
        QTest::newRow("diciembre") << 12 << 1999 << "diciembre 1999";
    }
    void etiquetas() {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(QString, etiqueta);
        QCOMPARE(figuras::EtiquetaMes(mes, anio), etiqueta);
    }

    // A code that is no whole number fails the first-month search: no rows.
    // A company file that fails the month sums leaves the first month's label.
    void errores() {
        Tabla t;
        // The search for the first month fails before any row is written, so the table stays
        // empty.
        QCOMPARE(Calcular(pruebas::VinculoFamilias(QString()), Opciones(QString()), t), 3075L);
        QCOMPARE(pruebas::FilasTexto(t), QStringList());
        pruebas::CrearEmpresa(3);
        // Only company 3 loses its purchase note lines; the open company and 02.MDB stay whole.
        // The search for the first month therefore still finds October 2025, the first sale of
        // 02.MDB, and the failure comes later, in the sums.
        db::BaseDatos::Abrir(QStringLiteral("03.MDB")).DropTable(QStringLiteral("Lineas Albaranes de Compra"));
        QCOMPARE(Calcular(pruebas::VinculoFamilias(QStringLiteral("1")), Opciones(QStringLiteral("1"), QStringLiteral("[Todos]"), true), t),
                 3078L);
        // The label goes in before the sums of its month, which is why it stands alone with four
        // empty cells, with no later months and no Suma or Media Mensual.
        QCOMPARE(pruebas::FilasTexto(t), QStringList{QStringLiteral("octubre 2025||||")});
    }
};

namespace {

// The text shown when the password typed is not the one stored; puerta expects it once.
const QString kRechazo = QStringLiteral("Contraseña incorrecta. Acceso denegado.");
// The categories the chart must show for family 1: the months of kFamilia1 in order, without its
// Suma and Media Mensual rows.
const QStringList kMeses{QStringLiteral("noviembre 2025"), QStringLiteral("diciembre 2025"), QStringLiteral("enero 2026"),
                         QStringLiteral("febrero 2026"), QStringLiteral("marzo 2026")};

// The choices of a box in their order, since the tests pick them by position.
QStringList Textos(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// The chart's one series read back: its kind, values and categories.
struct Serie {
    // "barras", "area", "lineas" or "paso"; a chart that is not as expected gives a text equal to
    // none of these, so the comparison fails and says why.
    QString tipo;
    // One value for each month, whatever number of points the kind of chart needs to draw it.
    QList<double> valores;
    // Empty when the series has no category axis, as after the tab is cleared.
    QStringList categorias;
};

// Reads a chart back from its Qt series, so that the four kinds can be compared with the same list
// of values.
Serie Leer(const QChartView* grafico) {
    Serie r;
    const QList<QAbstractSeries*> series = grafico->chart()->series();
    // Two series, or none, are reported by their count: a chart redrawn without removing the old
    // series would give "2 series".
    if (series.size() != 1) {
        r.tipo = QStringLiteral("%1 series").arg(series.size());
        return r;
    }
    QAbstractSeries* s = series.first();
    if (auto* b = qobject_cast<QBarSeries*>(s)) {
        r.tipo = QStringLiteral("barras");
        // A bar series with no set gives a null pointer here and so no values, which is how a
        // chart not yet calculated reads.
        const QBarSet* c = b->barSets().value(0);
        for (int i = 0; c && i < c->count(); ++i) r.valores << c->at(i);
    } else if (auto* a = qobject_cast<QAreaSeries*>(s)) {
        r.tipo = QStringLiteral("area");
        // The values are in the upper line of the area; the lower one is just its base.
        for (const QPointF& p : a->upperSeries()->points()) r.valores << p.y();
    } else if (auto* l = qobject_cast<QLineSeries*>(s)) {
        // Lines and steps are both a QLineSeries, so the class cannot tell them apart; the place
        // of the first point does.
        const QList<QPointF> puntos = l->points();
        // Steps hold each value from half a category before to half after it.
        const bool paso = !puntos.isEmpty() && puntos.first().x() == -0.5;
        r.tipo = paso ? QStringLiteral("paso") : QStringLiteral("lineas");
        // A step has two points for each month. The purchases 3, 0, 42... run (-0,5; 3), (0,5; 3),
        // (0,5; 0), (1,5; 0)..., so taking every second point gives each month once.
        for (int i = 0; i < puntos.size(); i += paso ? 2 : 1) {
            // Both points of a pair must have the same height and lie exactly one category apart;
            // otherwise a question mark goes into the kind and the test fails on it.
            if (paso && (puntos[i].y() != puntos[i + 1].y() || puntos[i + 1].x() - puntos[i].x() != 1.0)) r.tipo += QStringLiteral("?");
            r.valores << puntos[i].y();
        }
    }
    // The axes are asked for through the series, so a category axis left in the chart but not
    // attached to it does not count.
    const auto ejes = grafico->chart()->axes(Qt::Horizontal, s);
    if (auto* x = ejes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(ejes.first())) r.categorias = x->categories();
    return r;
}

// The figures the chart's value axis writes, as drawn.
QStringList EtiquetasEje(QChartView* grafico) {
    // The axis writes its labels when it is laid out, so the chart takes the size of its view and
    // pending events run before the scene is read.
    grafico->chart()->resize(grafico->size());
    QApplication::processEvents();
    QStringList r;
    // Keeps texts made only of digits, dots and commas, with an optional minus: "0,00" passes,
    // "enero 2026" and the titles do not.
    const QRegularExpression numero(QStringLiteral("^-?[0-9][0-9.,]*$"));
    for (QGraphicsItem* i : grafico->scene()->items()) {
        QString t;
        // The scene gives plain QGraphicsItem pointers, a class that is not a QObject, so
        // dynamic_cast is needed. Both text classes are tried, so the reading does not depend on
        // which one the chart draws with.
        if (auto* x = dynamic_cast<QGraphicsTextItem*>(i)) t = x->toPlainText();
        else if (auto* y = dynamic_cast<QGraphicsSimpleTextItem*>(i)) t = y->text();
        // Hidden items are left out: only what is on screen counts as written.
        if (i->isVisible() && numero.match(t).hasMatch()) r << t;
    }
    // The scene lists its items by stacking order, so sorting gives a list that reads the same in
    // each failure message. The order is that of text, not of value.
    r.sort();
    return r;
}

// A small window that holds the tab as the family window would, with its pointer and the actions
// the tests repeat. The tab is a child of marco and is destroyed with it.
struct Ventana {
    QWidget marco;
    PestanaAcumulados* pestana;
    explicit Ventana(const VinculoFicha& v) {
        // The password question and its refusal carry this title; puerta expects "Familias" in
        // both.
        marco.setWindowTitle(QStringLiteral("Familias"));
        auto* l = new QVBoxLayout(&marco);
        pestana = new PestanaAcumulados(v, AcumuladosDeFicha(v), &marco);
        // Set before anything is calculated, for the same reason as in Opciones.
        pestana->hoy = pruebas::kHoyFiguras;
        l->addWidget(pestana);
        marco.resize(900, 600);
        marco.show();
        // QApplication::focusWidget gives null while no window of the program is active, so the
        // tests on the focus need this window active first.
        QApplication::setActiveWindow(&marco);
        QVERIFY(QTest::qWaitForWindowActive(&marco));
    }
    // Triggers a toolbar action by its object name. QVERIFY2 leaves this method when the name is
    // not found, so a null action is reported and not triggered.
    void Pulsar(const char* clave) {
        auto* a = pestana->toolAcumulados->findChild<QAction*>(QString::fromUtf8(clave));
        QVERIFY2(a, clave);
        a->trigger();
    }
    // The list on screen in the same text form as a Tabla, so kFamilia1 serves for both classes.
    QStringList Filas() const { return pruebas::FilasTexto(pestana->lvAcumulados); }
    // Table view: the list; chart view: the chart, its choosers and their labels.
    bool VistaTabla() const {
        // The five chart controls must be all shown or all hidden, and the list the opposite.
        // isHidden tells what was asked of each control itself, whether or not its window is on
        // screen.
        const PestanaAcumulados* p = pestana;
        const bool grafico = !p->graAcumulados->isHidden() && !p->comAcumulados1->isHidden() && !p->comAcumulados2->isHidden() &&
                             !p->etiAcumulados_0->isHidden() && !p->etiAcumulados_1->isHidden();
        const bool nada = p->graAcumulados->isHidden() && p->comAcumulados1->isHidden() && p->comAcumulados2->isHidden() &&
                          p->etiAcumulados_0->isHidden() && p->etiAcumulados_1->isHidden();
        if (!p->lvAcumulados->isHidden() && nada) return true;
        if (p->lvAcumulados->isHidden() && grafico) return false;
        // qFail records the failure but does not return, so a value still has to be given; a
        // half-changed view thus fails the test whatever the caller expected.
        QTest::qFail("ni tabla ni gráfico", __FILE__, __LINE__);
        return false;
    }
};

}  // namespace

// The tab on screen: its controls, the chart beside the rows, the views, the password and
// printing. Messages are answered in advance through e, so no test waits for a user.
class PruebaPestanaAcumulados : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;
    // Stands in for the password dialog. Its answers and the questions it was asked are static, so
    // a test can set them without reaching the dialog.
    std::unique_ptr<pruebas::ContrasenaGuion> contrasena;

private slots:
    void init() {
        pruebas::PrepararFiguras();
        e = std::make_unique<pruebas::Entorno>();
        contrasena = std::make_unique<pruebas::ContrasenaGuion>();
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        // The pointer must be back to normal after each test, also after the one whose calculation
        // fails halfway.
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // Taken down in the reverse of the order in init, and both before the shared database is
        // closed.
        contrasena.reset();
        e.reset();
        CerrarBaseDatosCompartida();
        QFile::remove(QStringLiteral("03.MDB"));
    }

    void controles_data() {
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QStringList>("columnas");
        // One width fewer than columns: the first column's is not checked, so column c goes with
        // anchos[c - 1].
        QTest::addColumn<QList<int>>("anchos");
        QTest::addColumn<QStringList>("datos");
        const QStringList columnas{"Mes y Año", "Stock Ventas", "Importe Ventas", "Stock Compras", "Importe Compras"};
        const QStringList datos{"Importe Ventas", "Importe Compras"};
        QTest::newRow("serie B desactivada") << false << columnas << QList<int>{80, 153, 87, 153} << datos;
        QTest::newRow("serie B")
            << true
            << columnas + QStringList{"Stock N. Venta", "Importe Notas Venta", "Stock N. Compra", "Importe Notas Compra"}
            << QList<int>{80, 153, 87, 153, 87, 153, 93, 153}
            << datos + QStringList{"Importe Notas Venta", "Importe Notas Compra"};
    }
    void controles() {
        QFETCH(bool, modoB);
        QFETCH(QStringList, columnas);
        QFETCH(QList<int>, anchos);
        QFETCH(QStringList, datos);
        // Set before the window is built, because the columns and the choices of the chart are
        // read with no other call in between.
        gModoB = modoB;
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaAcumulados* p = v.pestana;
        for (const char* n : {"comObra_0", "etiCampo_17", "chkIncluir_1", "toolAcumulados", "lvAcumulados", "graAcumulados",
                              "comAcumulados1", "comAcumulados2", "etiAcumulados_0", "etiAcumulados_1"})
            QVERIFY2(p->findChild<QWidget*>(QString::fromUtf8(n)), n);
        QStringList cabeceras;
        for (int c = 0; c < p->lvAcumulados->columnCount(); ++c) {
            cabeceras << p->lvAcumulados->headerItem()->text(c);
            QCOMPARE(Qt::Alignment(p->lvAcumulados->headerItem()->textAlignment(c)) & Qt::AlignHorizontal_Mask,
                     c == 0 ? Qt::AlignLeft : Qt::AlignRight);
            // The design's width, or the caption's own where it needs more.
            if (c > 0) QCOMPARE(p->lvAcumulados->columnWidth(c), std::max(anchos[c - 1], p->lvAcumulados->header()->sectionSizeHint(c)));
        }
        QCOMPARE(cabeceras, columnas);
        QCOMPARE(Textos(p->comAcumulados1), datos);
        QCOMPARE(Textos(p->comAcumulados2), (QStringList{"B. Verticales", "Líneas", "Area", "Paso"}));
        QCOMPARE(p->comAcumulados1->currentIndex(), 0);
        QCOMPARE(p->comAcumulados2->currentIndex(), 0);
        QCOMPARE(Textos(p->comObra_0), (QStringList{"[Todos]", "5 - Nave", "7 - Cocina"}));
        QCOMPARE(p->comObra_0->currentIndex(), 0);
        QCOMPARE(p->etiCampo_17->text(), QStringLiteral("Obra:"));
        QCOMPARE(p->etiAcumulados_0->text(), QStringLiteral("Datos a mostrar:"));
        QCOMPARE(p->etiAcumulados_1->text(), QStringLiteral("Tipo de Gráfico:"));
        QCOMPARE(p->chkIncluir_1->text(), QStringLiteral("Incluir &otras empresas."));
        QStringList botones;
        // Separators have no name or caption to compare; skipping them leaves the five actions in
        // the order they are shown.
        for (QAction* a : p->toolAcumulados->actions())
            if (!a->isSeparator()) botones << a->objectName() + QStringLiteral("=") + a->toolTip();
        QCOMPARE(botones, (QStringList{"tabla=Tabla (F2)", "grafico=Gráfico (F3)", "actualizar=Actualizar (F5)",
                                       "imprimir=Imprimir (F8)", "imprimir seleccion=Imprimir Selección (F9)"}));
        // The state on opening, before any calculation: the list in view, and bars chosen for a
        // chart that exists but has no values.
        QVERIFY(v.VistaTabla());
        QCOMPARE(p->Tipo(), int(PestanaAcumulados::Barras));
        const Serie s = Leer(p->graAcumulados);
        QCOMPARE(s.tipo, QStringLiteral("barras"));
        QCOMPARE(s.valores, QList<double>());
    }

    // One press of Actualizar fills both the list and the chart, whichever is in view, and moves
    // the focus to the one that is.
    void calcular() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        v.Pulsar("actualizar");
        QCOMPARE(v.Filas(), kFamilia1);
        QCOMPARE(Qt::Alignment(v.pestana->lvAcumulados->topLevelItem(0)->textAlignment(2)) & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(QApplication::focusWidget(), v.pestana->lvAcumulados);
        const Serie s = Leer(v.pestana->graAcumulados);
        QCOMPARE(s.tipo, QStringLiteral("barras"));
        // The amounts sold of the five months; the 138 of Suma would dwarf the bars if the totals
        // were taken as months.
        QCOMPARE(s.valores, (QList<double>{0, 0, 21, 57, 60}));
        QCOMPARE(s.categorias, kMeses);
        // No password is stored at this point, so the figures open without a question.
        QVERIFY(contrasena->preguntas.isEmpty());
        // The work chooser's text reaches the figures.
        v.pestana->comObra_0->setCurrentIndex(1);
        // Choosing another work has emptied the list, as limpiar checks, so a row read here comes
        // from this second calculation.
        v.Pulsar("actualizar");
        QCOMPARE(v.Filas().first(), QStringLiteral("noviembre 2025|0,00|0,00|3,00|3,00"));
    }

    // The month rows and the chart's axis read the same on every desktop.
    void regional_data() {
        // One row for each desktop setting that pruebas::Regionales gives.
        pruebas::ColumnaRegional();
        for (const QByteArray& r : pruebas::Regionales()) pruebas::FilaRegional("familia 1", r);
    }
    void regional() {
        // Applied before the window is built, so that both its construction and its figures run
        // under the row's setting.
        USAR_REGIONAL_DE_LA_FILA();
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        v.Pulsar("grafico");
        // Calculated with the chart in view and the list hidden; the rows must be there all the
        // same on going back to the table.
        v.Pulsar("actualizar");
        v.Pulsar("tabla");
        QCOMPARE(v.Filas(), kFamilia1);
        v.Pulsar("grafico");
        const QStringList ejes = EtiquetasEje(v.pestana->graAcumulados);
        QVERIFY2(!ejes.isEmpty(), "no figures on the axis");
        // The amounts reach only 60, so no thousands separator is due and a dot could only be a
        // decimal point taken from the desktop. The loop's e hides the class's own.
        for (const QString& e : ejes) QVERIFY2(e.contains(QLatin1Char(',')) && !e.contains(QLatin1Char('.')), qPrintable(ejes.join(QLatin1Char(' '))));
        QVERIFY2(ejes.contains(QStringLiteral("0,00")), qPrintable(ejes.join(QLatin1Char(' '))));
    }

    // The chart shows the chosen amount column of the month rows, in the main
    // currency only; a change of type keeps them.
    void grafico_data() {
        // datos is the position in the first chooser, 0 for the amounts sold and 1 for those
        // bought. codigo is what Tipo() must give: the four kinds, in the order of their box, are
        // 1, 3, 5 and 7.
        QTest::addColumn<int>("datos");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QList<double>>("valores");
        const QList<double> ventas{0, 0, 21, 57, 60}, compras{3, 0, 42, 2, 0};
        QTest::newRow("barras de ventas") << 0 << "B. Verticales" << 1 << "barras" << ventas;
        QTest::newRow("líneas de compras") << 1 << "Líneas" << 3 << "lineas" << compras;
        QTest::newRow("área") << 0 << "Area" << 5 << "area" << ventas;
        QTest::newRow("paso") << 1 << "Paso" << 7 << "paso" << compras;
    }
    void grafico() {
        QFETCH(int, datos);
        QFETCH(QString, tipo);
        QFETCH(int, codigo);
        QFETCH(QString, serie);
        QFETCH(QList<double>, valores);
        // With two currencies the cells hold text such as "21,00 (3.494 pts.)"; the chart must
        // still draw 21. Set before the window, like gModoB.
        gDual = true;
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaAcumulados* p = v.pestana;
        v.Pulsar("grafico");
        v.Pulsar("actualizar");
        // The second figure is the euro amount at the fixed rate of 166,386 pesetas: 21 x 166,386
        // = 3.494,1 and 42 x 166,386 = 6.988,2, both shown without decimals.
        QCOMPARE(v.Filas().value(2), QStringLiteral("enero 2026|2,13|21,00 (3.494 pts.)|13,00|42,00 (6.988 pts.)"));
        QCOMPARE(QApplication::focusWidget(), p->graAcumulados);
        // The choosers are changed after the calculation and Actualizar is not pressed again: the
        // chart is redrawn from the rows already there.
        p->comAcumulados1->setCurrentIndex(datos);
        p->comAcumulados2->setCurrentText(tipo);
        QCOMPARE(p->Tipo(), codigo);
        const Serie s = Leer(p->graAcumulados);
        QCOMPARE(s.tipo, serie);
        QCOMPARE(s.valores, valores);
        QCOMPARE(s.categorias, kMeses);
        // Back to bars: the same rows.
        p->comAcumulados2->setCurrentIndex(0);
        // Going through another kind must not alter the values, for instance by taking the doubled
        // points of the steps as months.
        QCOMPARE(Leer(p->graAcumulados).valores, valores);
    }

    // The view can be changed from the toolbar or by calling the tab's methods, with the same
    // result. PrimerControl follows it, giving the control that can be seen.
    void vistas() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaAcumulados* p = v.pestana;
        v.Pulsar("grafico");
        QVERIFY(!v.VistaTabla());
        QCOMPARE(p->PrimerControl(), p->graAcumulados);
        // Clearing for another record empties the figures but keeps the view the user had chosen.
        p->Limpiar();
        QVERIFY(!v.VistaTabla());
        p->VerTabla();
        QVERIFY(v.VistaTabla());
        QCOMPARE(p->PrimerControl(), p->lvAcumulados);
        p->VerGrafico();
        QVERIFY(!v.VistaTabla());
        v.Pulsar("tabla");
        QVERIFY(v.VistaTabla());
        // The work, the other companies and the toolbar belong to both views, so neither change of
        // view may hide them.
        QVERIFY(!p->comObra_0->isHidden());
        QVERIFY(!p->chkIncluir_1->isHidden());
        QVERIFY(!p->toolAcumulados->isHidden());
    }

    // Three ways in which the figures stop matching what is chosen; after each the tab must be
    // empty until it is calculated again.
    void limpiar_data() {
        QTest::addColumn<QString>("accion");
        QTest::newRow("otra obra") << "obra";
        QTest::newRow("otras empresas") << "incluir";
        QTest::newRow("otro registro") << "limpiar";
    }
    void limpiar() {
        QFETCH(QString, accion);
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaAcumulados* p = v.pestana;
        v.Pulsar("actualizar");
        // Five months, Suma and Media Mensual: proves there was something to clear.
        QCOMPARE(v.Filas().size(), 7);
        if (accion == QLatin1String("obra")) p->comObra_0->setCurrentIndex(2);
        else if (accion == QLatin1String("incluir")) p->chkIncluir_1->click();
        else p->Limpiar();
        QCOMPARE(v.Filas(), QStringList());
        // The chart loses its categories as well as its values, so no old months stay under an
        // empty chart.
        const Serie s = Leer(p->graAcumulados);
        QCOMPARE(s.valores, QList<double>());
        QCOMPARE(s.categorias, QStringList());
    }

    // A failing company file leaves the first month's label; no totals, no
    // chart, no focus.
    void error() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaAcumulados* p = v.pestana;
        pruebas::CrearEmpresa(3);
        db::BaseDatos::Abrir(QStringLiteral("03.MDB")).DropTable(QStringLiteral("Lineas Albaranes de Compra"));
        // Company 3 is read only when the other companies are included; the click also leaves the
        // list empty before the calculation.
        p->chkIncluir_1->click();
        // Puts the focus somewhere known, so that the check at the end can tell that a failed
        // calculation did not move it.
        p->comObra_0->setFocus();
        // The answer is queued before the press, because the message appears and is answered
        // inside it.
        e->ui.Responder(ui::Respuesta::Aceptar);
        v.Pulsar("actualizar");
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Se ha producido el error nº 3078.\nNo se encuentra la tabla 'Lineas Albaranes de Compra'.")});
        QCOMPARE(v.Filas(), QStringList{QStringLiteral("octubre 2025||||")});
        QCOMPARE(Leer(p->graAcumulados).valores, QList<double>());
        QCOMPARE(QApplication::focusWidget(), p->comObra_0);
        // The chart then takes the interrupted row as a month.
        p->comAcumulados1->setCurrentIndex(1);
        QCOMPARE(Leer(p->graAcumulados).categorias, QStringList{QStringLiteral("octubre 2025")});
    }

    // One level-0 acceptance opens both tabs; a refusal keeps rows and chart.
    void puerta() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        // A second tab for the same family with no window of its own, to see whether the
        // acceptance given in the first one reaches it.
        PestanaEstadisticas estadisticas(pruebas::VinculoFamilias(QStringLiteral("1")), EstadisticasDeFicha(pruebas::VinculoFamilias(QStringLiteral("1"))));
        v.Pulsar("actualizar");
        QCOMPARE(v.Filas(), kFamilia1);
        // A sale of 1 unit at 1.000 in March, entered after the first calculation. It tells kept
        // rows from recalculated ones: March reads 5,00 and 60,00 until the password is accepted,
        // then 6,00 and 1.060,00.
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 8, {{QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                           {{QStringLiteral("PINO"), 1, 1000}});
        // Stored only now, so the first calculation above ran without a question.
        GuardarContrasena(AccesoEstadisticas, QStringLiteral("Roble"));
        // One answer for each question: the first is refused and the second accepted.
        pruebas::ContrasenaGuion::respuestas = {QStringLiteral("Pino"), QStringLiteral("Roble")};
        e->ui.Responder(ui::Respuesta::Aceptar);
        v.Pulsar("actualizar");
        QCOMPARE(e->Textos(), QStringList{kRechazo});
        QCOMPARE(e->ui.Mensajes().first().titulo, QStringLiteral("Familias"));
        // The refusal comes before anything is cleared, so both the list and the chart still show
        // the figures from before the new sale.
        QCOMPARE(v.Filas(), kFamilia1);
        QCOMPARE(Leer(v.pestana->graAcumulados).valores, (QList<double>{0, 0, 21, 57, 60}));
        v.Pulsar("actualizar");
        QCOMPARE(v.Filas().value(4), QStringLiteral("marzo 2026|6,00|1.060,00|0,00|0,00"));
        QCOMPARE(Leer(v.pestana->graAcumulados).valores, (QList<double>{0, 0, 21, 57, 1060}));
        // Asks nothing more: the answers are used up, and the count of questions below stays at
        // two.
        estadisticas.Calcular();
        QCOMPARE(estadisticas.lvEstadisticas->topLevelItemCount(), 7);
        QCOMPARE(pruebas::ContrasenaGuion::preguntas,
                 QStringList(2, QStringLiteral("Familias: Introduzca la contraseña para esta opción.")));
    }

    // enero says whether January may appear on paper: the test selects February, so January is
    // printed only when all rows are.
    void imprimir_data() {
        QTest::addColumn<bool>("seleccion");
        QTest::addColumn<bool>("enero");
        QTest::newRow("todas las filas") << false << true;
        QTest::newRow("solo la selección") << true << false;
    }
    void imprimir() {
        QFETCH(bool, seleccion);
        QFETCH(bool, enero);
        Ventana v(pruebas::VinculoTipos(QStringLiteral("2")));
        PestanaAcumulados* p = v.pestana;
        p->comObra_0->setCurrentIndex(1);
        // Printing is done with the chart in view, which shows that the rows are taken from the
        // list even while it is hidden.
        v.Pulsar("grafico");
        v.Pulsar("actualizar");
        // For this tax type and work the rows start in January, so row 1 is February.
        p->lvAcumulados->topLevelItem(1)->setSelected(true);
        v.Pulsar(seleccion ? "imprimir seleccion" : "imprimir");
        const QStringList textos = e->impresion.Textos();
        // The heading names the record with its code and name, and the line below it the work
        // chosen, so the sheet can be read apart from the window.
        QVERIFY(textos.contains(QStringLiteral("Acumulados del tipo de impuesto : 2 - Reducido")));
        QVERIFY(textos.contains(QStringLiteral("Obra: 5 - Nave")));
        QVERIFY(textos.contains(QStringLiteral("febrero 2026")));
        QCOMPARE(textos.contains(QStringLiteral("enero 2026")), enero);
    }

    // Disabling covers the work, the toolbar and the list, while the box for the other companies
    // stays enabled on purpose of this check; enabling again must bring the three back.
    void habilitar() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaAcumulados* p = v.pestana;
        p->Habilitar(false);
        QVERIFY(!p->comObra_0->isEnabled());
        QVERIFY(!p->toolAcumulados->isEnabled());
        QVERIFY(!p->lvAcumulados->isEnabled());
        QVERIFY(p->chkIncluir_1->isEnabled());
        p->Habilitar(true);
        QVERIFY(p->comObra_0->isEnabled() && p->toolAcumulados->isEnabled() && p->lvAcumulados->isEnabled());
    }
};

REGISTRAR_PRUEBA(PruebaFigurasAcumulados)
REGISTRAR_PRUEBA(PruebaPestanaAcumulados)

}  // namespace PRUEBA_UNICA

#include "tst_AcumuladosFicha.moc"
