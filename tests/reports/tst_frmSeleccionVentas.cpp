// The sales and purchases by article offscreen, opened from the reports
// menu: its captions by the members, a run with its subtotal rows selected
// and its count and sums, a bad bound refused, the printed subtitle and
// selection, the header sort and the document a row opens.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/ModeloRegistros.h"
#include "gui/RegistroVentanas.h"
#include "reports/frmSeleccionVentas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "PruebaSeleccion.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

// Checks the selection window that lists sales or purchases by article, family or work, depending
// on the menu item that opens it. Filas supplies two articles, one customer and three sales
// documents, and the expected orders, counts and sums are worked out from them. A test opens the
// window with Abrir, runs the listing with F5 or muestra_listado, and reads the model, the labels,
// the selection or the printed texts. Sorting, printing and opening a document work on the rows of
// the last run, so those tests run the listing first.
void Filas() {
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "A1"}, {QStringLiteral("Descripcion"), "Tablero"}});
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "B2"}, {QStringLiteral("Descripcion"), "Cola"}});
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Maderas Sol"}});
    // An a1 line amounts to 1.004 × 10 = 10.04 and a b2 line to 2 × 5 = 10. The documents hold
    // three of a1 and two of b2, so the total is 30.12 + 20 = 50.12.
    const pruebas::LineaPrueba a1{QStringLiteral("A1"), 1.004, 10}, b2{QStringLiteral("B2"), 2, 5};
    pruebas::Documento(QStringLiteral("Albaranes de Venta"), 5, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                       {a1, a1, b2});
    pruebas::Documento(QStringLiteral("Albaranes de Venta"), 7, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 4, 1)}},
                       {a1});
    pruebas::Documento(QStringLiteral("Facturas de Venta"), 2, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2026, 4, 2)}},
                       {b2});
}

}  // namespace

// The menu item is a parameter here because five of them open this same class, each with its own
// captions.
class PruebaFrmSeleccionVentas : public PruebaSeleccion {
    Q_OBJECT

    frmSeleccionVentas* Abrir(const char* item) { return AbrirVentana<frmSeleccionVentas>(QString::fromLatin1(item)); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    // The data has to start afresh for each test: tamano adds delivery note 9, and verDocumento,
    // which runs after it, expects number 7 in row 0.
    void init() { AbrirCon(pruebas::PlantillaConFilas(QStringLiteral("ventana_seleccion_ventas"), Filas)); }
    void cleanup() { Cerrar(); }

    // Two captions name the same party: "parte" is the label beside the bounds and "cabecera" the
    // column heading. They differ for purchases, "Prov." against "Proveedor". anchoDeLaVentana
    // uses these rows as well.
    void captions_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<QString>("fichero");
        QTest::newRow("ventas") << "mnuInfVentasSeleccion" << "Selección de Ventas" << "Cliente" << "Artículo" << "Cliente"
                                << "Seleccion de Ventas.txt";
        QTest::newRow("ventas por familia") << "mnuInfVenSelFamilia" << "Selección de Ventas" << "Cliente" << "Familia" << "Cliente"
                                            << "Seleccion de Ventas.txt";
        QTest::newRow("ventas por obra") << "mnuInfVenSelObra" << "Selección de Ventas" << "Obra" << "Artículo" << "Obra"
                                         << "Seleccion de Ventas.txt";
        QTest::newRow("compras") << "mnuInfComprasSeleccion" << "Selección de Compras" << "Prov." << "Artículo" << "Proveedor"
                                 << "Seleccion de Compras.txt";
        QTest::newRow("compras por familia") << "mnuInfComSelFamilia" << "Selección de Compras" << "Prov." << "Familia" << "Proveedor"
                                             << "Seleccion de Compras.txt";
    }
    void captions() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QFETCH(QString, parte);
        QFETCH(QString, articulo);
        QFETCH(QString, cabecera);
        QFETCH(QString, fichero);
        frmSeleccionVentas* w = Abrir(qPrintable(item));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->txtSeleccion[0]->text(), parte);
        QCOMPARE(w->txtSeleccion[1]->text(), articulo);
        // Column 3 is the party column, the heading that changes with the menu item.
        QCOMPARE(w->Modelo_()->headerData(3, Qt::Horizontal).toString(), cabecera);
        QCOMPARE(w->FicheroPropuesto(), fichero);
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Registros listados:"));
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // The same item is chosen again with the window already open, and must still give a
        // window.
        QVERIFY(Abrir(qPrintable(item)));
    }

    // The list takes the window's width, its columns too (no blank strip at
    // the right), also when the window is made wider.
    void anchoDeLaVentana_data() { captions_data(); }
    void anchoDeLaVentana() {
        // Of the columns shared with captions just the item is needed; the others can stay unread.
        QFETCH(QString, item);
        frmSeleccionVentas* w = Abrir(qPrintable(item));
        QVERIFY(w);
        // The window sits inside an MDI subwindow, and that frame is what a user resizes.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        // The first pass takes the window as opened, the second 300 pixels wider; a width worked
        // out once at opening would fail the second.
        for (int mas : {0, 300}) {
            if (mas) sub->resize(sub->width() + mas, sub->height());
            QApplication::processEvents();
            // The 30 pixels leave room for the margins around the list.
            QVERIFY(w->lvListados->width() >= w->width() - 30);
            // The sections together must reach the right edge of the viewport, with one pixel
            // allowed for rounding.
            QVERIFY2(w->lvListados->header()->length() >= w->lvListados->viewport()->width() - 1,
                     qPrintable(QStringLiteral("%1 < %2").arg(w->lvListados->header()->length()).arg(w->lvListados->viewport()->width())));
        }
    }

    // F5: rows in run order, subtotals selected; F9 prints just them; F8 the subtitle of row 0, ticked or not.
    void ejecutar() {
        frmSeleccionVentas* w = Abrir("mnuInfVentasSeleccion");
        QVERIFY(w);
        QTest::keyClick(w->lvListados, Qt::Key_F5);
        // The article leads the order: the A1 lines and their subtotal, then those of B2. Within
        // B2 the delivery note comes before the invoice.
        QCOMPARE(Columna(w->Modelo_(), 0), (QStringList{"Albaranes de Venta", "Albaranes de Venta", "Albaranes de Venta", "Subtotal Artículo:",
                                                        "Albaranes de Venta", "Facturas de Venta", "Subtotal Artículo:"}));
        // Delivery note 7, of April, is listed before 5, of March. Number 5 appears twice under A1
        // because it has two such lines, and subtotals carry no number.
        QCOMPARE(Columna(w->Modelo_(), 1), (QStringList{"7", "5", "5", "", "5", "2", ""}));
        // Three times 1.004 is 3.012, which would show as "3,01"; "3,00" results from rounding
        // each line to two decimals before adding.
        QCOMPARE(w->Modelo_()->Texto(3, 5), QStringLiteral("3,00"));
        // Five lines from three documents: the label counts the document lines listed and leaves
        // the two subtotals out.
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Documentos listados: 5"));
        // The A1 subtotal of 3.00 plus 2 + 2 of B2.
        QCOMPARE(w->etiNombre50->text(), QStringLiteral("7,00"));
        QCOMPARE(w->etiNombre51->text(), QStringLiteral("50,12"));
        const QModelIndexList elegidas = w->lvListados->selectionModel()->selectedRows();
        QCOMPARE(elegidas.size(), 2);
        for (const QModelIndex& i : elegidas) QCOMPARE(w->Modelo_()->Texto(i.row(), 0), QStringLiteral("Subtotal Artículo:"));

        QTest::keyClick(w->lvListados, Qt::Key_F9);
        QStringList impresos = Impresos();
        QCOMPARE(impresos.count(QStringLiteral("Subtotal Artículo:")), 2);
        QVERIFY(!impresos.contains(QStringLiteral("Albaranes de Venta")));
        // Without this the texts of the first printout would still be there when the second one is
        // read.
        e->impresion.primitivas.clear();
        // The bounds are filled in after the run and the listing is not repeated, so the subtitle
        // shows the boxes as they stand and the count stays at 5.
        w->txtDesde[0]->setText(QStringLiteral("1"));
        w->txtHasta[0]->setText(QStringLiteral("9"));
        QTest::keyClick(w->lvListados, Qt::Key_F8);
        impresos = Impresos();
        QVERIFY(impresos.contains(QStringLiteral("Cliente Desde:1 Hasta:9")));
        QVERIFY(impresos.contains(QStringLiteral("Documentos listados: 5")));

        // Only the subtotals: the same sums, no document.
        w->chkSubtotales->setChecked(true);
        // A change of the box is followed by a new run before the rows are checked. The two left
        // are the subtotals, so the count drops to 0 while the amount stays 50.12.
        w->muestra_listado();
        QCOMPARE(w->Modelo_()->rowCount(), 2);
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Documentos listados: 0"));
        QCOMPARE(w->etiNombre51->text(), QStringLiteral("50,12"));
    }

    // A pasted code, an empty one, a date that is none: the report, no rows, the count line kept.
    void limiteMalo_data() {
        // The row index picks the pair of bounds, 0 for the customer and 2 for the date. "310299"
        // would be 31 February.
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("desde");
        QTest::newRow("código pegado") << 0 << "7a";
        QTest::newRow("código vacío") << 0 << "";
        QTest::newRow("fecha") << 2 << "310299";
    }
    void limiteMalo() {
        QFETCH(int, fila);
        QFETCH(QString, desde);
        frmSeleccionVentas* w = Abrir("mnuInfVentasSeleccion");
        QVERIFY(w);
        // Fills the list first; otherwise the empty list and the kept count at the end would prove
        // nothing.
        w->muestra_listado();
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Documentos listados: 5"));
        const auto k = static_cast<std::size_t>(fila);
        w->chkSeleccion[k]->setChecked(true);
        // Pasted, not typed: the box's own leave check never sees it.
        w->lvListados->setFocus();
        w->txtDesde[k]->setText(desde);
        // The upper bound is valid in each case, so the error can come from the lower one alone.
        w->txtHasta[k]->setText(fila == 2 ? QStringLiteral("31-12-2026") : QStringLiteral("9"));
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->muestra_listado();
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY(e->Textos().first().startsWith(QStringLiteral("Se ha producido el error nº 13.")));
        QCOMPARE(w->Modelo_()->rowCount(), 0);
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Documentos listados: 5"));
        // The quantity sum is emptied, unlike the count line.
        QCOMPARE(w->etiNombre50->text(), QString());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // Three clicks on a heading: up, down, up; a new run comes in run order.
    void orden() {
        frmSeleccionVentas* w = Abrir("mnuInfVentasSeleccion");
        QVERIFY(w);
        w->muestra_listado();
        // The order of the run, kept to compare with after the sorting.
        const QStringList corrida = Columna(w->Modelo_(), 1);
        for (bool descendente : {false, true, false}) {
            // Fires the header's signal directly, with no mouse position to work out.
            w->lvListados->header()->sectionClicked(1);
            QCOMPARE(w->Modelo_()->ColumnaIndicador(), 1);
            QCOMPARE(w->Modelo_()->IndicadorDescendente(), descendente);
            QStringList esperada = corrida;
            // Sorts as text, with the subtotals' blank numbers among the rest: "", "", "2", "5",
            // "5", "5", "7". The numbers have one digit, so text and numeric order agree.
            std::sort(esperada.begin(), esperada.end());
            if (descendente) std::reverse(esperada.begin(), esperada.end());
            QCOMPARE(Columna(w->Modelo_(), 1), esperada);
        }
        // Must undo the sorting above and return to the order by article, or the subtotals would
        // no longer follow their lines.
        w->muestra_listado();
        QCOMPARE(Columna(w->Modelo_(), 1), corrida);
    }

    // On a 1024×768 screen the window opens to the screen less 200 twips wide
    // and 1900 high, within the work area, and shows every column of a run.
    void tamano_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("albaranes");
        QTest::addColumn<QString>("parte");
        QTest::newRow("ventas") << "mnuInfVentasSeleccion" << "Albaranes de Venta" << "Cliente";
        QTest::newRow("compras") << "mnuInfComprasSeleccion" << "Albaranes de Compra" << "Proveedor";
    }
    void tamano() {
        QFETCH(QString, item);
        QFETCH(QString, albaranes);
        QFETCH(QString, parte);
        // Large figures to strain the column widths: 1234.5 × 98765.43 is over 121 million. Filas
        // has no purchases, so for that item this document is also what gives the run a row.
        pruebas::Documento(albaranes, 9, {{parte, 1}, {QStringLiteral("Fecha"), QDate(2026, 5, 4)}}, {{QStringLiteral("A1"), 1234.5, 98765.43}});
        // Resized before Abrir, since the window takes its size from the screen when it opens.
        principal->resize(1024, 768);
        QApplication::processEvents();
        frmSeleccionVentas* w = Abrir(qPrintable(item));
        QVERIFY(w);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        const QSize area = principal->Area()->viewport()->size();
        // At 15 twips to the pixel, 200 twips are 13 pixels by integer division, so the width is
        // 1011 unless the work area is narrower.
        QCOMPARE(sub->width(), std::min(1024 - 200 / 15, area.width()));
        // 1900 / 15 is 126.67, rounded to 127, so the height is 641 unless the work area is lower.
        // Here the division is rounded, while the width above drops the fraction.
        QCOMPARE(sub->height(), std::min(768 - qRound(1900 / 15.0), area.height()));
        QTest::keyClick(w->lvListados, Qt::Key_F5);
        QApplication::processEvents();
        // Guards the loop below: in an empty list the columns might fit simply because there is
        // nothing to show.
        QVERIFY(w->Modelo_()->rowCount() > 0);
        const QHeaderView* h = w->lvListados->header();
        // The right edge of each column has to lie inside the viewport, so no horizontal scrolling
        // is needed.
        for (int c = 0; c < h->count(); ++c)
            QVERIFY2(h->sectionViewportPosition(c) + h->sectionSize(c) <= w->lvListados->viewport()->width(),
                     qPrintable(h->model()->headerData(c, Qt::Horizontal).toString()));
    }

    // A delivery-note row opens its editor at that number; a subtotal row opens nothing.
    void verDocumento() {
        QWidget* abierta = nullptr;
        // The editor is replaced by a bare widget that records, in its properties, the document it
        // was asked to open.
        RegistrarVentana(QStringLiteral("frmDocVentas"), [&abierta](QWidget* padre) {
            abierta = new QWidget(padre);
            return abierta;
        });
        frmSeleccionVentas* w = Abrir("mnuInfVentasSeleccion");
        QVERIFY(w);
        w->muestra_listado();
        // Counted after the selection window is open, so a window opened by mistake for the
        // subtotal row would show as one more.
        const int antes = static_cast<int>(principal->Area()->subWindowList().size());
        // Row 3 is the A1 subtotal, as ejecutar lists it.
        w->lvListados->setCurrentIndex(w->Modelo_()->index(3, 0));
        w->ver_documento();
        QVERIFY(!abierta);
        QCOMPARE(static_cast<int>(principal->Area()->subWindowList().size()), antes);
        w->lvListados->setCurrentIndex(w->Modelo_()->index(0, 0));
        // Goes through the double click signal, whereas the subtotal case calls ver_documento
        // itself; both ways in are covered.
        emit w->lvListados->doubleClicked(w->Modelo_()->index(0, 0));
        QVERIFY(abierta);
        QCOMPARE(abierta->property("NombreDocumento").toString(), QStringLiteral("Albaranes de Venta"));
        // The number arrives as text, and 7 is the first row because the newer delivery note is
        // listed first.
        QCOMPARE(abierta->property("CodigoBusqueda").toString(), QStringLiteral("7"));
        // Registers the real windows again, as the lambda refers to a local variable of this test.
        RegistrarVentanas();
    }
};

REGISTRAR_PRUEBA(PruebaFrmSeleccionVentas)

}  // namespace PRUEBA_UNICA

#include "tst_frmSeleccionVentas.moc"
