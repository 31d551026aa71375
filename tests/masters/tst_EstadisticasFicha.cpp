// The statistics of the family and tax-type windows: the figures on the
// company of EmpresaFiguras.cpp, worked out by hand from its lines, and the
// tab on screen.

#include "EmpresaFiguras.h"

#include "core/modVariablesPublicas.h"
#include "masters/design/AnadirPestanasArticulosYFiguras.h"
#include "masters/design/PestanaEstadisticas.h"
#include "calc/modFigurasFicha.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Medidas.h"
#include "gui/modAccesos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace PRUEBA_UNICA {

using figuras::OpcionesEstadisticas;
using figuras::Tabla;

namespace {

// Family 1 with the columns [Todos], 5 - Nave, 7 - Cocina; no range, series B off.
//  sales: FV all 20,25 (146), work 5 2,125 -> 2,13 (21), work 7 3,125 -> 3,13 (55);
//         AV all 5,125 -> 5,13 (22), work 5 0,125 -> 0,13 (2), work 7 5 (20)
//  purchases: FC all 13 (42), work 5 10 (30), work 7 2 (8); AC all 3,25 (5), work 5 3,25 (5)
const QStringList kFamilia1{
    QStringLiteral("Saldo Actual|121,00|-12,00|67,00"),
    QStringLiteral("Stock Vendido|25,38|2,26|8,13"),
    QStringLiteral("Importe Vendido|168,00|23,00|75,00"),
    QStringLiteral("Stock Comprado|16,25|13,25|2,00"),
    QStringLiteral("Importe Comprado|47,00|35,00|8,00"),
    QStringLiteral("Fecha Ultima Venta|02-04-2026|25-02-2026|02-04-2026"),
    QStringLiteral("Fecha Ultima Compra|01-02-2026|01-02-2026|15-01-2026"),
};

// Builds the expected table for a calculation that completes but finds no lines. The five figures
// read 0,00 in all three columns, while the two date rows take their cells from ultimas, since a
// last date that does not exist is left blank rather than zero.
QStringList Ceros(const QStringList& rotulos, const QString& ultimas) {
    QStringList r;
    for (const QString& x : rotulos) r << x + QStringLiteral("|0,00|0,00|0,00");
    r << QStringLiteral("Fecha Ultima Venta") + ultimas << QStringLiteral("Fecha Ultima Compra") + ultimas;
    return r;
}

// The five figure rows in the order the table shows them without series B. The two date rows are
// left out because their blank cells differ from a zero figure; Ceros and errores append them.
const QStringList kRotulos{QStringLiteral("Saldo Actual"), QStringLiteral("Stock Vendido"), QStringLiteral("Importe Vendido"),
                           QStringLiteral("Stock Comprado"), QStringLiteral("Importe Comprado")};

// The error number a calculation ends with, 0 when it completes.
long Calcular(const VinculoFicha& v, const OpcionesEstadisticas& o, Tabla& t) {
    // The table is filled by reference, so whatever was written before the exception is still in t
    // afterwards. errores and empresaIlegible depend on this to look at the rows of a failed
    // calculation. Any other exception type passes through.
    try {
        figuras::CalcularEstadisticas(v, o, t);
    } catch (const ErrorSistema& e) {
        return e.Numero();
    }
    return 0;
}

}  // namespace

class PruebaFigurasEstadisticas : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, not just around each function, so a
    // test may delete works or add sales without affecting the next one.
    void init() { pruebas::PrepararFiguras(); }
    // Only empresaIlegible creates 03.MDB here; for the other tests the removal finds nothing and
    // its result is ignored. Left behind, that file could make a later calculation over other
    // companies fail with 3078.
    void cleanup() {
        CerrarBaseDatosCompartida();
        QFile::remove(QStringLiteral("03.MDB"));
    }

    void figuras_data() {
        QTest::addColumn<bool>("tipos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");  // empty: no date range
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");

        // Halves round away from zero, and each kind of document is rounded before adding. In work
        // 5 the stock sold is 2,125 -> 2,13 plus 0,125 -> 0,13, which makes 2,26; rounding the
        // plain sum of 2,25 would give another figure.
        QTest::newRow("familia: obra de la cabecera en ventas, de la línea en compras")
            << false << "1" << false << false << "" << "" << kFamilia1;
        // In range: FV2, FV3, FV4 8,125 -> 8,13 (115), work 7 3,13 (55); AV11 0,13 (2)
        // in work 5; AC31 0,25 (2) in work 5 on the first day; FC21 falls before it.
        QTest::newRow("entre fechas, ambas incluidas")
            << false << "1" << false << false << "01-02-2026" << "31-03-2026"
            << QStringList{QStringLiteral("Saldo Actual|115,00|0,00|55,00"),
                           QStringLiteral("Stock Vendido|8,26|0,13|3,13"),
                           QStringLiteral("Importe Vendido|117,00|2,00|55,00"),
                           QStringLiteral("Stock Comprado|0,25|0,25|0,00"),
                           QStringLiteral("Importe Comprado|2,00|2,00|0,00"),
                           QStringLiteral("Fecha Ultima Venta|31-03-2026|25-02-2026|20-02-2026"),
                           QStringLiteral("Fecha Ultima Compra|01-02-2026|01-02-2026|")};
        // With equal bounds, the sale dated on that very day still counts, which proves both ends
        // inclusive at once. The range also limits the last dates: work 7 shows 20-02-2026 instead
        // of 02-04-2026, and work 5, without sales that day, shows 0,00 with a blank date.
        QTest::newRow("un solo día")
            << false << "1" << false << false << "20-02-2026" << "20-02-2026"
            << QStringList{QStringLiteral("Saldo Actual|55,00|0,00|55,00"),
                           QStringLiteral("Stock Vendido|3,13|0,00|3,13"),
                           QStringLiteral("Importe Vendido|55,00|0,00|55,00"),
                           QStringLiteral("Stock Comprado|0,00|0,00|0,00"),
                           QStringLiteral("Importe Comprado|0,00|0,00|0,00"),
                           QStringLiteral("Fecha Ultima Venta|20-02-2026||20-02-2026"),
                           QStringLiteral("Fecha Ultima Compra|||")};
        // Notes: NV41 1 (30) in work 5, NC51 2 (12) in work 7; their dates never count.
        QTest::newRow("serie B")
            << false << "1" << true << false << "" << ""
            << QStringList{QStringLiteral("Saldo Actual|139,00|18,00|55,00"),
                           kFamilia1[1], kFamilia1[2], kFamilia1[3], kFamilia1[4],
                           QStringLiteral("Stock Notas Venta|1,00|1,00|0,00"),
                           QStringLiteral("Importe Notas Venta|30,00|30,00|0,00"),
                           QStringLiteral("Stock Notas Compra|2,00|0,00|2,00"),
                           QStringLiteral("Importe Notas Compra|12,00|0,00|12,00"),
                           kFamilia1[5], kFamilia1[6]};
        // 02.MDB adds FV 1,125 -> 1,13 (11), of which 0,13 (1) in work 5 on 15-03-2026.
        QTest::newRow("otras empresas")
            << false << "1" << false << true << "" << ""
            << QStringList{QStringLiteral("Saldo Actual|132,00|-11,00|67,00"),
                           QStringLiteral("Stock Vendido|26,51|2,39|8,13"),
                           QStringLiteral("Importe Vendido|179,00|24,00|75,00"),
                           kFamilia1[3], kFamilia1[4],
                           QStringLiteral("Fecha Ultima Venta|02-04-2026|15-03-2026|02-04-2026"),
                           kFamilia1[6]};
        // ROBLE only: FV 3,125 -> 3,13 (55), work 5 0,13 (1), work 7 3 (54); AV12 5 (20)
        // in work 7; FC21 2 (8) in work 7; AC31 0,125 -> 0,13 (1) in work 5.
        QTest::newRow("tipo de impuesto")
            << true << "2" << false << false << "" << ""
            << QStringList{QStringLiteral("Saldo Actual|66,00|0,00|66,00"),
                           QStringLiteral("Stock Vendido|8,13|0,13|8,00"),
                           QStringLiteral("Importe Vendido|75,00|1,00|74,00"),
                           QStringLiteral("Stock Comprado|2,13|0,13|2,00"),
                           QStringLiteral("Importe Comprado|9,00|1,00|8,00"),
                           QStringLiteral("Fecha Ultima Venta|02-04-2026|10-01-2026|02-04-2026"),
                           QStringLiteral("Fecha Ultima Compra|01-02-2026|01-02-2026|15-01-2026")};
        // No lines means zero figures and blank dates, not blank figures. Blank figures are the
        // mark of a calculation that stopped, as errores checks.
        QTest::newRow("familia sin artículos") << false << "4" << false << false << "" << "" << Ceros(kRotulos, "|||");
        // The lines carry family 3, but there is no family record behind it, so the result must be
        // the same as for a family without articles.
        QTest::newRow("familia sin ficha: sus líneas no cuentan")
            << false << "3" << false << false << "" << "" << Ceros(kRotulos, "|||");
    }
    void figuras() {
        QFETCH(bool, tipos);
        QFETCH(QString, codigo);
        QFETCH(bool, modoB);
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        gModoB = modoB;
        OpcionesEstadisticas o;
        o.codigo = codigo;
        o.obras = pruebas::kObrasFiguras;
        o.otrasEmpresas = otras;
        // The range is switched on by the first bound alone, so a row of figuras_data that wants a
        // range must fill desde.
        o.conFechas = !desde.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        Tabla t;
        // The literal needs its L because QCOMPARE takes two values of the same type and Calcular
        // returns long. Checking the number first makes a failed calculation report its error
        // instead of a puzzling table difference.
        QCOMPARE(Calcular(tipos ? pruebas::VinculoTipos(codigo) : pruebas::VinculoFamilias(codigo), o, t), 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // Family 4 with one sale of 2,5 x 1,01 = 2,525 -> 2,53 in work 5, as typed
    // and as an older file holds it (2,5 x 1,00999999 = 2,52499998 -> 2,52).
    void medioCentimo_data() { pruebas::FilasFicheroAntiguo(); }
    // Both data rows expect the same 2,53. Rounding the older file's product of 2,52499998 as it
    // stands would give 2,52, so the calculation has to reach the half cent from the stored price
    // as well as from the typed one.
    void medioCentimo() {
        QFETCH(bool, antiguo);
        pruebas::VentaDeMedioCentimo(antiguo);
        OpcionesEstadisticas o;
        o.codigo = QStringLiteral("4");
        o.obras = pruebas::kObrasFiguras;
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(o.codigo), o, t), 0L);
        QCOMPARE(pruebas::FilasTexto(t), (QStringList{QStringLiteral("Saldo Actual|2,53|2,53|0,00"),
                                                      QStringLiteral("Stock Vendido|2,50|2,50|0,00"),
                                                      QStringLiteral("Importe Vendido|2,53|2,53|0,00"),
                                                      QStringLiteral("Stock Comprado|0,00|0,00|0,00"),
                                                      QStringLiteral("Importe Comprado|0,00|0,00|0,00"),
                                                      QStringLiteral("Fecha Ultima Venta|02-03-2026|02-03-2026|"),
                                                      QStringLiteral("Fecha Ultima Compra|||")}));
    }

    // The work columns follow the code order of [Obras]; without works only "[Todos]".
    void columnasObras() {
        // Ties the constant to the database: the other tests pass kObrasFiguras by hand as the
        // work columns, and this shows that it is what the tab would get from the works table.
        QCOMPARE(figuras::ColumnasObras(), pruebas::kObrasFiguras);
        // Deletes through the shared connection, the one ColumnasObras is expected to read, so the
        // next call must see no works.
        BaseDatosCompartida().Execute("DELETE FROM \"Obras\"");
        QCOMPARE(figuras::ColumnasObras(), QStringList());
        OpcionesEstadisticas o;
        o.codigo = QStringLiteral("1");
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(o.codigo), o, t), 0L);
        QCOMPARE(pruebas::FilasTexto(t).mid(0, 2), (QStringList{QStringLiteral("Saldo Actual|121,00"),
                                                                QStringLiteral("Stock Vendido|25,38")}));
    }

    // A code that is no whole number, or a ticked range with a bound that is
    // no date, ends the calculation with its rows and no figures.
    void errores_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<long>("numero");
        // Two numbers separate the causes: 3075 for a code that cannot be used in the query, 13
        // for a bound that cannot be turned into a date.
        QTest::newRow("código vacío") << "" << "" << "" << 3075L;
        // The leading digit must not be enough: reading 1a as 1 would silently give the figures of
        // family 1.
        QTest::newRow("código no entero") << "1a" << "" << "" << 3075L;
        QTest::newRow("desde vacío") << "1" << "" << "31-03-2026" << 13L;
        // The text has the right shape but February has no day 31. It must be refused, not carried
        // over into March.
        QTest::newRow("hasta que no es fecha") << "1" << "01-01-2026" << "31-02-2026" << 13L;
    }
    void errores() {
        QFETCH(QString, codigo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(long, numero);
        OpcionesEstadisticas o;
        o.codigo = codigo;
        o.obras = pruebas::kObrasFiguras;
        // Unlike in figuras, either bound turns the range on. Testing desde alone would leave the
        // row with a missing first bound without a range, and the calculation would complete.
        o.conFechas = !desde.isEmpty() || !hasta.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(codigo), o, t), numero);
        QStringList vacias;
        // The labels are there but every cell is blank, so the rows are laid out first and both
        // checks come before any figure is written. Ceros, with its 0,00 cells, would not match
        // here.
        for (const QString& r : kRotulos) vacias << r + QStringLiteral("|||");
        vacias << QStringLiteral("Fecha Ultima Venta|||") << QStringLiteral("Fecha Ultima Compra|||");
        QCOMPARE(pruebas::FilasTexto(t), vacias);
    }

    // A company file without the purchase delivery notes fails after 01 and 02
    // were read: the cells keep their figures.
    void empresaIlegible() {
        // The company must exist with its other tables, so that the reading fails in the middle of
        // the work and not when the file is opened. PrepararFiguras, run by init, has already set
        // up the companies that are read before it.
        pruebas::CrearEmpresa(3);
        db::BaseDatos::Abrir(QStringLiteral("03.MDB")).DropTable(QStringLiteral("Lineas Albaranes de Compra"));
        OpcionesEstadisticas o;
        o.codigo = QStringLiteral("1");
        o.obras = pruebas::kObrasFiguras;
        // Without this option only the current company is read, and the broken file would never be
        // reached.
        o.otrasEmpresas = true;
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(o.codigo), o, t), 3078L);
        // These are the rows of the case with other companies: 168,00 + 11,00 = 179,00 sold, and a
        // balance of 121,00 + 11,00 = 132,00. Only the first three rows are compared.
        QCOMPARE(pruebas::FilasTexto(t).mid(0, 3), (QStringList{QStringLiteral("Saldo Actual|132,00|-11,00|67,00"),
                                                                QStringLiteral("Stock Vendido|26,51|2,39|8,13"),
                                                                QStringLiteral("Importe Vendido|179,00|24,00|75,00")}));
    }
};

namespace {

const QString kRechazo = QStringLiteral("Contraseña incorrecta. Acceso denegado.");

// The tab inside a window captioned as the family window.
struct Ventana {
    // The frame is held by value and is the parent of the tab, so Qt deletes the tab when a
    // Ventana goes out of scope. The raw pointer below must not be deleted, nor used after that.
    QWidget marco;
    PestanaEstadisticas* pestana;
    explicit Ventana(const VinculoFicha& v) {
        // The caption matters: the tests expect it as the title of message boxes and as the start
        // of the password question.
        marco.setWindowTitle(QStringLiteral("Familias"));
        auto* l = new QVBoxLayout(&marco);
        pestana = new PestanaEstadisticas(v, EstadisticasDeFicha(v), &marco);
        l->addWidget(pestana);
        marco.resize(900, 500);
        marco.show();
        // Focus checks and simulated keys need an active window, so the constructor waits for it.
        // QVERIFY here leaves only the constructor: the failure is recorded, but the calling test
        // goes on.
        QApplication::setActiveWindow(&marco);
        QVERIFY(QTest::qWaitForWindowActive(&marco));
    }
    // Presses a toolbar button by the object name of its action, the same names that controles
    // lists. An unknown name fails and returns before the null pointer is used. QAction::trigger
    // does nothing on a disabled action.
    void Pulsar(const char* clave) {
        auto* a = pestana->toolEstadisticas->findChild<QAction*>(QString::fromUtf8(clave));
        QVERIFY2(a, clave);
        a->trigger();
    }
    // Reads the list on screen in the same text form as a calculated table, so kFamilia1 serves as
    // the expected result for both classes.
    QStringList Filas() const { return pruebas::FilasTexto(pestana->lvEstadisticas); }
};

// Leaves a date box as the user does, with Tab.
void Salir(QLineEdit* caja) {
    // The box must hold the focus first: the date is checked and rewritten when the box loses it,
    // and Tab takes it away.
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_Tab);
}

}  // namespace

// Drives the real tab through its widgets, with the outside world scripted. e records the
// messages, gives the prepared replies and captures the printed texts; contrasena answers the
// password question. Replies have to be queued before the action that needs them.
class PruebaPestanaEstadisticas : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;
    std::unique_ptr<pruebas::ContrasenaGuion> contrasena;

private slots:
    void init() {
        pruebas::PrepararFiguras();
        e = std::make_unique<pruebas::Entorno>();
        contrasena = std::make_unique<pruebas::ContrasenaGuion>();
    }
    // The checks come first because they read the environment that is then destroyed; the rest is
    // released in the reverse order of init. The pointer is checked after every test, so a
    // calculation that ends in an error must restore it too.
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        contrasena.reset();
        e.reset();
        CerrarBaseDatosCompartida();
    }

    void controles() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaEstadisticas* p = v.pestana;
        // The controls are looked up by object name as well as by member, so renaming one in the
        // tab breaks this test even if the member keeps its name.
        for (const char* n : {"toolEstadisticas", "chkIncluir_0", "chkFecha_1", "etiFecha_2", "texFecha_2", "etiFecha_3",
                              "texFecha_3", "lvEstadisticas"})
            QVERIFY2(p->findChild<QWidget*>(QString::fromUtf8(n)), n);
        // Turns the toolbar into a list of name=tooltip, with a dash for each separator, so a
        // single comparison covers names, tooltips, order and grouping.
        QStringList botones;
        for (QAction* a : p->toolEstadisticas->actions())
            botones << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QStringLiteral("=") + a->toolTip());
        QCOMPARE(botones, (QStringList{QStringLiteral("actualizar=Actualizar (F5)"), QStringLiteral("-"),
                                       QStringLiteral("imprimir=Imprimir (F8)"), QStringLiteral("-"),
                                       QStringLiteral("imprimir seleccion=Imprimir Selección  (F9)")}));
        QCOMPARE(p->chkIncluir_0->text(), QStringLiteral("Incluir &otras empresas."));
        QVERIFY(!p->chkIncluir_0->isChecked());
        QVERIFY(!p->chkFecha_1->isChecked());
        QCOMPARE(p->chkFecha_1->text(), QString());
        QCOMPARE(p->etiFecha_2->text(), QStringLiteral("Desde"));
        QCOMPARE(p->etiFecha_3->text(), QStringLiteral("Hasta"));
        // The range starts unticked, so its labels and boxes start disabled; rangoDeFechas covers
        // the switch.
        for (QWidget* w : {static_cast<QWidget*>(p->etiFecha_2), static_cast<QWidget*>(p->texFecha_2),
                           static_cast<QWidget*>(p->etiFecha_3), static_cast<QWidget*>(p->texFecha_3)})
            QVERIFY(!w->isEnabled());
        QCOMPARE(p->texFecha_2->maxLength(), 10);
        QCOMPARE(p->texFecha_3->maxLength(), 10);
        // Columns in the code order of [Obras], 2000 twips each, the figures
        // right-aligned; the concepts take the room left.
        QTreeWidget* lv = p->lvEstadisticas;
        QStringList cabeceras;
        int otras = 0;
        // Adds up the columns other than the first. At 15 twips per pixel, 2000 twips are 133
        // pixels, so here the sum is 3 x 133 = 399, and the first column gets the viewport width
        // less 399, but not under 133.
        for (int c = 1; c < lv->columnCount(); ++c) otras += lv->columnWidth(c);
        for (int c = 0; c < lv->columnCount(); ++c) {
            cabeceras << lv->headerItem()->text(c);
            QCOMPARE(lv->columnWidth(c), c == 0 ? std::max(133, lv->viewport()->width() - otras) : 133);
            // The mask drops the vertical bits, so only left or right is compared.
            QCOMPARE(Qt::Alignment(lv->headerItem()->textAlignment(c)) & Qt::AlignHorizontal_Mask,
                     c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
        QCOMPARE(cabeceras, (QStringList{QStringLiteral("Obra"), QStringLiteral("[Todos]"), QStringLiteral("5 - Nave"),
                                         QStringLiteral("7 - Cocina")}));
        // Opening the tab calculates nothing; the list fills only when the user asks for it.
        QCOMPARE(lv->topLevelItemCount(), 0);
        QCOMPARE(p->PrimerControl(), lv);
    }

    void calcular_data() {
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("serie B desactivada") << false << 133 << 7 << "Saldo Actual|121,00|-12,00|67,00";
        // Series B adds four rows for the notes to the usual seven. Its labels are longer, hence
        // the wider minimum: 2300 twips at 15 per pixel are 153 pixels.
        QTest::newRow("serie B: 11 filas y rótulos de 2300") << true << 153 << 11 << "Saldo Actual|139,00|18,00|55,00";
    }
    void calcular() {
        QFETCH(bool, modoB);
        QFETCH(int, ancho);
        QFETCH(int, filas);
        QFETCH(QString, saldo);
        gModoB = modoB;
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        v.Pulsar("actualizar");
        QTreeWidget* lv = v.pestana->lvEstadisticas;
        QCOMPARE(v.Filas().size(), filas);
        QCOMPARE(v.Filas().first(), saldo);
        // These four rows are the same in both modes because notes have rows of their own and
        // change only the balance. The last row is the same too, since the dates of notes do not
        // count.
        QCOMPARE(v.Filas().mid(1, 4), kFamilia1.mid(1, 4));
        QCOMPARE(v.Filas().last(), kFamilia1.last());
        // The concepts at least their given width, and the room left.
        int otras = 0;
        for (int c = 1; c < lv->columnCount(); ++c) otras += lv->columnWidth(c);
        QVERIFY(lv->columnWidth(0) >= ancho);
        QCOMPARE(lv->columnWidth(0), std::max(ancho, lv->viewport()->width() - otras));
        QCOMPARE(Qt::Alignment(lv->topLevelItem(0)->textAlignment(2)) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // A calculation that completes moves the focus to the list; errores checks that a failed
        // one does not.
        QCOMPARE(QApplication::focusWidget(), lv);
        QVERIFY(contrasena->preguntas.isEmpty());
    }

    // Every change of a check box or a date box, and another record, empty the list.
    void limpiar_data() {
        QTest::addColumn<QString>("accion");
        QTest::newRow("otras empresas") << "incluir";
        QTest::newRow("rango de fechas") << "fecha";
        QTest::newRow("desde") << "desde";
        QTest::newRow("hasta") << "hasta";
        QTest::newRow("otro registro") << "limpiar";
    }
    void limpiar() {
        QFETCH(QString, accion);
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaEstadisticas* p = v.pestana;
        // The list is filled first and its seven rows confirmed, otherwise an empty list at the
        // end would prove nothing.
        v.Pulsar("actualizar");
        QCOMPARE(v.Filas().size(), 7);
        // The first four cases change only a control and expect the tab to react by itself. The
        // single character put in a date box is not a date, so the list must empty on the change
        // of text, without waiting for the box to be left. The last case calls Limpiar directly.
        if (accion == QLatin1String("incluir")) p->chkIncluir_0->click();
        else if (accion == QLatin1String("fecha")) p->chkFecha_1->click();
        else if (accion == QLatin1String("desde")) p->texFecha_2->setText(QStringLiteral("1"));
        else if (accion == QLatin1String("hasta")) p->texFecha_3->setText(QStringLiteral("1"));
        else p->Limpiar();
        QCOMPARE(v.Filas(), QStringList());
        // Emptying removes the rows only; the heading and the three work columns stay for the next
        // calculation.
        QCOMPARE(p->lvEstadisticas->columnCount(), 4);
    }

    void rangoDeFechas() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaEstadisticas* p = v.pestana;
        // A click, not setChecked, as the user would do it: ticking the range also takes the focus
        // to the first date box.
        p->chkFecha_1->click();
        for (QWidget* w : {static_cast<QWidget*>(p->etiFecha_2), static_cast<QWidget*>(p->texFecha_2),
                           static_cast<QWidget*>(p->etiFecha_3), static_cast<QWidget*>(p->texFecha_3)})
            QVERIFY(w->isEnabled());
        QCOMPARE(QApplication::focusWidget(), p->texFecha_2);
        // Six digits are read as day, month and two-digit year, and are rewritten in full when the
        // box is left: 010226 becomes 01-02-2026.
        QTest::keyClicks(p->texFecha_2, QStringLiteral("010226"));
        QTest::keyClick(p->texFecha_2, Qt::Key_Tab);
        QCOMPARE(p->texFecha_2->text(), QStringLiteral("01-02-2026"));
        p->texFecha_3->setText(QStringLiteral("31-03-2026"));
        v.Pulsar("actualizar");
        // The same figure as the case between dates in figuras_data, 117,00 - 2,00 = 115,00, so
        // the texts of the boxes reach the calculation as its bounds.
        QCOMPARE(v.Filas().first(), QStringLiteral("Saldo Actual|115,00|0,00|55,00"));
        QCOMPARE(v.Filas().last(), QStringLiteral("Fecha Ultima Compra|01-02-2026|01-02-2026|"));
        // A rewrite of the box is a change: the figures go.
        p->texFecha_3->setText(QStringLiteral("310326"));
        Salir(p->texFecha_3);
        QCOMPARE(p->texFecha_3->text(), QStringLiteral("31-03-2026"));
        QCOMPARE(v.Filas(), QStringList());
        // Clearing the box disables the range boxes again.
        p->chkFecha_1->click();
        QVERIFY(!p->texFecha_2->isEnabled());
        QVERIFY(!p->etiFecha_3->isEnabled());
    }

    void fechaIncorrecta() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaEstadisticas* p = v.pestana;
        p->chkFecha_1->click();
        // The reply is queued before Tab, because the message appears while the key is being
        // handled.
        e->ui.Responder(ui::Respuesta::Aceptar);
        QTest::keyClicks(p->texFecha_2, QStringLiteral("31-02-2026"));
        QTest::keyClick(p->texFecha_2, Qt::Key_Tab);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
        QCOMPARE(e->ui.Mensajes().first().titulo, QStringLiteral("Familias"));
        // The focus goes back to the box and the text stays as typed, so the user can correct it
        // instead of starting again.
        QCOMPARE(QApplication::focusWidget(), p->texFecha_2);
        QCOMPARE(p->texFecha_2->text(), QStringLiteral("31-02-2026"));
    }

    // An error keeps the rows written before it and moves no focus.
    void errores_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("rango");
        QTest::addColumn<QString>("mensaje");
        // Ticks the range and leaves both boxes as they open, so the first bound already fails as
        // a date.
        QTest::newRow("rango sin fechas") << "1" << true << "Se ha producido el error nº 13.\nNo coinciden los tipos.";
        QTest::newRow("código vacío") << "" << false
                                      << "Se ha producido el error nº 3075.\nError en la consulta: el código «» no es un número entero.";
    }
    void errores() {
        QFETCH(QString, codigo);
        QFETCH(bool, rango);
        QFETCH(QString, mensaje);
        Ventana v(pruebas::VinculoFamilias(codigo));
        PestanaEstadisticas* p = v.pestana;
        p->chkFecha_1->setChecked(rango);
        // Puts the focus on a control other than the list, where a completed calculation would
        // take it, so the last check can tell the two endings apart.
        p->chkIncluir_0->setFocus();
        e->ui.Responder(ui::Respuesta::Aceptar);
        v.Pulsar("actualizar");
        QCOMPARE(e->Textos(), QStringList{mensaje});
        // The rows are on screen although their cells are blank: the tab shows the table even when
        // the calculation throws.
        QCOMPARE(v.Filas().size(), 7);
        QCOMPARE(v.Filas().first(), QStringLiteral("Saldo Actual|||"));
        QCOMPARE(QApplication::focusWidget(), p->chkIncluir_0);
    }

    // The gate before every calculation. A sale is added after the first
    // figures, so a refused calculation shows that the list kept them.
    void puerta_data() {
        // calculos counts the presses of the button after the password is stored; preguntas and
        // rechazos are the questions and refusals expected over all of them. The first calculation
        // of the test is not included.
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<int>("calculos");
        QTest::addColumn<int>("preguntas");
        QTest::addColumn<int>("rechazos");
        QTest::addColumn<QString>("saldo");
        // The added sale is worth 1000, so the balance goes from 121,00 to 1.121,00 only if a
        // later calculation was let through.
        const QString antes = QStringLiteral("121,00"), despues = QStringLiteral("1.121,00");
        QTest::newRow("sin contraseña nunca pregunta") << "" << QStringList{} << 2 << 0 << 0 << despues;
        // Three presses with a single question: once accepted, the password is not asked for again
        // in that window.
        QTest::newRow("correcta: se pregunta una vez") << "Roble" << QStringList{"Roble"} << 3 << 1 << 0 << despues;
        QTest::newRow("incorrecta") << "Roble" << QStringList{"Pino"} << 1 << 1 << 1 << antes;
        // The comparison is case-sensitive, so this counts as a wrong password.
        QTest::newRow("otras mayúsculas") << "Roble" << QStringList{"roble"} << 1 << 1 << 1 << antes;
        // Cancelling the question is treated like a wrong answer, with the same refusal message.
        QTest::newRow("cancelada") << "Roble" << QStringList{"<esc>"} << 1 << 1 << 1 << antes;
        // A refusal is not remembered: the second press asks again, and the right answer then lets
        // it calculate.
        QTest::newRow("incorrecta y luego correcta") << "Roble" << QStringList{"Pino", "Roble"} << 2 << 2 << 1 << despues;
    }
    void puerta() {
        QFETCH(QString, clave);
        QFETCH(QStringList, respuestas);
        QFETCH(int, calculos);
        QFETCH(int, preguntas);
        QFETCH(int, rechazos);
        QFETCH(QString, saldo);
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        v.Pulsar("actualizar");
        // One line of 1 x 1000 for an article of family 1, added behind the back of the open tab,
        // so the list keeps the old balance until it is calculated again.
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 8, {{QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                           {{QStringLiteral("PINO"), 1, 1000}});
        // Stored after the window is open and has calculated once, so the gate has to look the
        // password up at each press and not when the tab is built.
        GuardarContrasena(AccesoEstadisticas, clave);
        pruebas::ContrasenaGuion::respuestas = respuestas;
        // One reply for each refusal message expected in this row.
        for (int i = 0; i < rechazos; ++i) e->ui.Responder(ui::Respuesta::Aceptar);
        for (int i = 0; i < calculos; ++i) v.Pulsar("actualizar");
        QCOMPARE(pruebas::ContrasenaGuion::preguntas.size(), preguntas);
        for (const QString& p : pruebas::ContrasenaGuion::preguntas)
            QCOMPARE(p, QStringLiteral("Familias: Introduzca la contraseña para esta opción."));
        // The list constructor repeats the text as many times as there are refusals; with none it
        // is empty, so any other message fails the test.
        QCOMPARE(e->Textos(), QStringList(rechazos, kRechazo));
        for (const auto& m : e->ui.Mensajes()) QCOMPARE(m.titulo, QStringLiteral("Familias"));
        QCOMPARE(v.pestana->lvEstadisticas->topLevelItem(0)->text(1), saldo);
    }

    void imprimir_data() {
        QTest::addColumn<bool>("rango");
        QTest::addColumn<bool>("seleccion");
        QTest::addColumn<QString>("subtitulo");
        QTest::addColumn<bool>("saldo");
        QTest::newRow("todas las filas") << false << false << "" << true;
        QTest::newRow("con fechas") << true << false << "Desde 01-02-2026 Hasta 31-03-2026" << true;
        QTest::newRow("solo la selección") << false << true << "" << false;
    }
    void imprimir() {
        QFETCH(bool, rango);
        QFETCH(bool, seleccion);
        QFETCH(QString, subtitulo);
        QFETCH(bool, saldo);
        Ventana v(pruebas::VinculoTipos(QStringLiteral("2")));
        PestanaEstadisticas* p = v.pestana;
        // The dates are set before calculating because a change in the boxes empties the list.
        // They are filled even when the range is off, to show that an unticked range is not
        // printed.
        p->texFecha_2->setText(QStringLiteral("01-02-2026"));
        p->texFecha_3->setText(QStringLiteral("31-03-2026"));
        p->chkFecha_1->setChecked(rango);
        v.Pulsar("actualizar");
        // Selects the second row, Stock Vendido, after the calculation has created it. Printing
        // the selection must then bring that row and leave out Saldo Actual, which the saldo
        // column of the data states.
        p->lvEstadisticas->topLevelItem(1)->setSelected(true);
        v.Pulsar(seleccion ? "imprimir seleccion" : "imprimir");
        const QStringList textos = e->impresion.Textos();
        QVERIFY(textos.contains(QStringLiteral("Estadísticas del tipo de impuesto : 2 - Reducido")));
        if (!subtitulo.isEmpty()) QVERIFY(textos.contains(subtitulo));
        QCOMPARE(textos.contains(QStringLiteral("Desde 01-02-2026 Hasta 31-03-2026")), rango);
        QVERIFY(textos.contains(QStringLiteral("Stock Vendido")));
        QCOMPARE(textos.contains(QStringLiteral("Saldo Actual")), saldo);
        // The password question belongs to the calculation; none is expected here, as no password
        // is stored.
        QVERIFY(pruebas::ContrasenaGuion::preguntas.isEmpty());
    }

    void habilitar() {
        Ventana v(pruebas::VinculoFamilias(QStringLiteral("1")));
        PestanaEstadisticas* p = v.pestana;
        // Disabling covers the toolbar and the list, while the check box for other companies stays
        // usable.
        p->Habilitar(false);
        QVERIFY(!p->toolEstadisticas->isEnabled());
        QVERIFY(!p->lvEstadisticas->isEnabled());
        QVERIFY(p->chkIncluir_0->isEnabled());
        p->Habilitar(true);
        QVERIFY(p->toolEstadisticas->isEnabled());
        QVERIFY(p->lvEstadisticas->isEnabled());
    }
};

// Both classes declare Q_OBJECT inside a .cpp, so the moc output has to be included at the end of
// the file, after their definitions.
REGISTRAR_PRUEBA(PruebaFigurasEstadisticas)
REGISTRAR_PRUEBA(PruebaPestanaEstadisticas)

}  // namespace PRUEBA_UNICA

#include "tst_EstadisticasFicha.moc"
