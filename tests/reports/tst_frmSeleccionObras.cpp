// The purchases by work offscreen, opened from the reports menu: captions,
// columns and the currencies box, a run with its subtotal rows selected and
// its count and sums, a bad bound refused, the printed subtitle and
// selection, and the document a row opens.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/ModeloRegistros.h"
#include "gui/RegistroVentanas.h"
#include "reports/frmSeleccionObras.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "PruebaSeleccion.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTreeView>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

// Checks the purchases-by-work window on a small company whose figures can be added by hand. Linea
// builds a document line charged to a work, and Filas puts such lines into one delivery note and
// one invoice from the same supplier. The tests open the window by its menu item, run the listing
// with F5 or genera_listado, and then read the rows from the model and the count and sums from the
// labels. Row numbers and totals in the tests follow from Filas, so a change there must be carried
// into them.
pruebas::LineaPrueba Linea(double cantidad, double precio, int obra) {
    pruebas::LineaPrueba l{QStringLiteral("A1"), cantidad, precio};
    l.otros = {{QStringLiteral("Obra"), obra}, {QStringLiteral("Descripcion"), QStringLiteral("Tablero")}};
    return l;
}

// Work 1 gets 1.004 × 10 = 10.04 from the delivery note and 1.004 × 5 = 5.02 from the invoice;
// work 2 gets 2 × 3 = 6. The amounts expected below are thus 15.06 for work 1 and 21.06 overall.
void Filas() {
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 12}, {QStringLiteral("Razon Social"), "Pinos"}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), "Cocina"}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), "Baño"}});
    pruebas::Documento(QStringLiteral("Albaranes de Compra"), 5, {{QStringLiteral("Proveedor"), 12}, {QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                       {Linea(1.004, 10, 1), Linea(2, 3, 2)});
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 8, {{QStringLiteral("Proveedor"), 12}, {QStringLiteral("Fecha"), QDate(2026, 4, 1)}},
                       {Linea(1.004, 5, 1)});
}

}  // namespace

class PruebaFrmSeleccionObras : public PruebaSeleccion {
    Q_OBJECT

    frmSeleccionObras* Abrir() { return AbrirVentana<frmSeleccionObras>(QStringLiteral("mnuInfComSelObra")); }

private slots:
    // Runs once, before the first test, so a test that replaces a window's entry has to register
    // them again itself, as abreDocumento does.
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirCon(pruebas::PlantillaConFilas(QStringLiteral("ventana_seleccion_obras"), Filas)); }
    void cleanup() { Cerrar(); }

    void captions() {
        frmSeleccionObras* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Selección de Compras por Obra"));
        QCOMPARE(w->tipo, QStringLiteral("Compras"));
        QCOMPARE(w->txtSeleccion[0]->text(), QStringLiteral("Proveedor"));
        QCOMPARE(w->txtSeleccion[1]->text(), QStringLiteral("Obra"));
        QCOMPARE(w->txtSeleccion[2]->text(), QStringLiteral("Fecha"));
        // Ten characters hold a full date such as "31-12-2026".
        QCOMPARE(w->txtDesde[1]->maxLength(), 6);
        QCOMPARE(w->txtHasta[2]->maxLength(), 10);
        QStringList cabeceras;
        for (int c = 0; c < w->Modelo_()->columnCount(); ++c) cabeceras << w->Modelo_()->headerData(c, Qt::Horizontal).toString();
        // The order matters beyond the captions: other tests read the columns by number, 0 for the
        // document, 4 for the work, 6 for the quantity and 9 for the amount.
        QCOMPARE(cabeceras, (QStringList{"Documento", "Numero", "Fecha", "Proveedor", "Obra", "Artículo", "Cant.", "Precio", "Dto.", "Importe"}));
        QCOMPARE(w->chkSubtotales->text(), QStringLiteral("Solo Subtotales"));
        QCOMPARE(w->chkDual->text(), QStringLiteral("Importes en Euros y Pts."));
        QCOMPARE(w->bdCampo0->text(), QStringLiteral("1"));
        QCOMPARE(w->FicheroPropuesto(), QStringLiteral("Seleccion de Compras.txt"));
        // The caption before a run; a run replaces it with "Documentos listados:" and a number.
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Registros listados:"));
        QVERIFY(!w->pbListados->isVisible());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // F5: works in order with their subtotals selected; F9 prints just them;
    // F8 the subtitle of the supplier row.
    void ejecutar() {
        frmSeleccionObras* w = Abrir();
        QVERIFY(w);
        QTest::keyClick(w->lvListados, Qt::Key_F5);
        // Within a work the delivery note comes before the invoice, and the subtotal closes the
        // group. abreDocumento relies on this order for its rows 1 and 2.
        QCOMPARE(Columna(w->Modelo_(), 0), (QStringList{"Albaranes de Compra", "Facturas de Compra", "Subtotal Obra:", "Albaranes de Compra",
                                                        "Subtotal Obra:"}));
        QCOMPARE(Columna(w->Modelo_(), 4), (QStringList{"1 - Cocina", "1 - Cocina", "1 - Cocina", "2 - Baño", "2 - Baño"}));
        // Two quantities of 1.004 add up to 2.008, which would show as "2,01"; "2,00" comes from
        // cutting each to two decimals before adding. The amount does use the full 1.004, or it
        // would be 15.00.
        QCOMPARE(w->Modelo_()->Texto(2, 6), QStringLiteral("2,00"));
        QCOMPARE(w->Modelo_()->Texto(2, 9), QStringLiteral("15,06"));
        // Counts listed lines, not documents: the delivery note has two lines and the invoice one,
        // so two documents give 3. Subtotal rows are left out.
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Documentos listados: 3"));
        QCOMPARE(w->etiNombre50->text(), QStringLiteral("4,00"));
        QCOMPARE(w->etiNombre51->text(), QStringLiteral("21,06"));
        QVERIFY(!w->pbListados->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->lvListados);
        const QModelIndexList elegidas = w->lvListados->selectionModel()->selectedRows();
        QCOMPARE(elegidas.size(), 2);
        // The run itself makes this selection, and the printing below depends on it.
        for (const QModelIndex& i : elegidas) QCOMPARE(w->Modelo_()->Texto(i.row(), 0), QStringLiteral("Subtotal Obra:"));

        // Sent with Shift here, while the sales test sends plain F9; in both the selected rows
        // alone are printed.
        QTest::keyClick(w->lvListados, Qt::Key_F9, Qt::ShiftModifier);
        QStringList impresos = Impresos();
        QCOMPARE(impresos.count(QStringLiteral("Subtotal Obra:")), 2);
        QVERIFY(!impresos.contains(QStringLiteral("Albaranes de Compra")));
        // Drops what F9 printed, so that the texts read after F8 belong to the second printout.
        e->impresion.primitivas.clear();
        // The supplier row is not ticked in this test and no new run is made, yet its bounds must
        // appear in the subtitle.
        w->txtDesde[0]->setText(QStringLiteral("12"));
        w->txtHasta[0]->setText(QStringLiteral("40"));
        QTest::keyClick(w->lvListados, Qt::Key_F8);
        impresos = Impresos();
        QVERIFY(impresos.contains(QStringLiteral("Proveedor Desde:12 Hasta:40")));
        QVERIFY(impresos.contains(QStringLiteral("Documentos listados: 3")));
    }

    // An empty work bound ticked, a date that is none: the report, no rows,
    // the count line kept, the bar hidden, the pointer normal.
    void limiteMalo_data() {
        // "310299" reads as day, month and year: 31 February, a day that does not exist.
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("desde");
        QTest::newRow("obra vacía") << 1 << "";
        QTest::newRow("fecha") << 2 << "310299";
    }
    void limiteMalo() {
        QFETCH(int, fila);
        QFETCH(QString, desde);
        frmSeleccionObras* w = Abrir();
        QVERIFY(w);
        // A good run first, so that there are rows to lose and a count of 3 that can be seen to
        // stay.
        w->genera_listado();
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Documentos listados: 3"));
        const auto k = static_cast<std::size_t>(fila);
        w->chkSeleccion[k]->setChecked(true);
        // With the focus on the list, setText changes the bound without the box being left, so the
        // bad value reaches genera_listado instead of being stopped at the box.
        w->lvListados->setFocus();
        w->txtDesde[k]->setText(desde);
        w->txtHasta[k]->setText(fila == 2 ? QStringLiteral("31-12-2026") : QStringLiteral("9"));
        // Set before the run, which shows its message before it returns.
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->genera_listado();
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY(e->Textos().first().startsWith(QStringLiteral("Se ha producido el error nº 13.")));
        QCOMPARE(w->Modelo_()->rowCount(), 0);
        QCOMPARE(w->etiCampo5->text(), QStringLiteral("Documentos listados: 3"));
        // The sums are emptied although the count line keeps its old text.
        QCOMPARE(w->etiNombre51->text(), QString());
        QVERIFY(!w->pbListados->isVisible());
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // The window's keys and its date boxes: Enter and Esc move the focus,
    // a date typed as digits is completed, an impossible one refused with
    // the focus back, letters dropped from the supplier bounds, Ctrl+S closes.
    void teclasYFechas() {
        frmSeleccionObras* w = Abrir();
        QVERIFY(w);
        for (std::size_t k = 0; k < 3; ++k) w->chkSeleccion[k]->setChecked(true);
        QApplication::processEvents();
        w->txtDesde[0]->setFocus();
        QTest::keyClicks(w->txtDesde[0], QStringLiteral("1a2"));
        QCOMPARE(w->txtDesde[0]->text(), QStringLiteral("12"));
        // The work bound takes letters, unlike the supplier bound above, so the key filter must
        // not be widened to it.
        QTest::keyClicks(w->txtDesde[1], QStringLiteral("b3"));
        QCOMPARE(w->txtDesde[1]->text(), QStringLiteral("b3"));
        QTest::keyClick(w->txtDesde[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->txtHasta[0]);
        QTest::keyClick(w->txtHasta[0], Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->txtDesde[0]);

        w->txtDesde[2]->setFocus();
        QTest::keyClicks(w->txtDesde[2], QStringLiteral("010215"));
        // Leaving the box is what completes the date: "010215" becomes "01-02-2015" as the focus
        // moves on.
        w->txtHasta[2]->setFocus();
        QApplication::processEvents();
        QCOMPARE(w->txtDesde[2]->text(), QStringLiteral("01-02-2015"));
        QTest::keyClicks(w->txtHasta[2], QStringLiteral("31-02-2015"));
        // The message comes when the box is left, so its answer has to be ready before the focus
        // moves.
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->lvListados->setFocus();
        // The focus comes back through events, so they are run before focusWidget is checked.
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
        QCOMPARE(QApplication::focusWidget(), w->txtHasta[2]);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);

        QPointer<frmSeleccionObras> viva(w);
        // A valid date goes in first, so that the box has nothing left to refuse while the window
        // closes.
        w->txtHasta[2]->setText(QStringLiteral("31-12-2026"));
        QTest::keyClick(w->lvListados, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        // The window may be deleted or just hidden by now; the QPointer turns null in the first
        // case, so neither reads a dead object.
        QVERIFY(viva.isNull() || !viva->isVisible());
    }

    // An invoice row opens the purchase invoice editor at that number; a
    // subtotal row opens nothing.
    void abreDocumento() {
        QWidget* abierta = nullptr;
        // A plain widget stands in for the invoice editor. It keeps the properties the window sets
        // on it, so the test can read which document was asked for without loading the real
        // editor.
        RegistrarVentana(QStringLiteral("frmFacCompras"), [&abierta](QWidget* padre) {
            abierta = new QWidget(padre);
            return abierta;
        });
        frmSeleccionObras* w = Abrir();
        QVERIFY(w);
        w->genera_listado();
        // Row 2 is the subtotal of work 1 and row 1 the invoice, by the order checked in ejecutar.
        w->lvListados->setCurrentIndex(w->Modelo_()->index(2, 0));
        w->abre_documento();
        QVERIFY(!abierta);
        w->lvListados->setCurrentIndex(w->Modelo_()->index(1, 0));
        // Emitting the signal also covers its connection to the window; the subtotal case above
        // calls abre_documento directly.
        emit w->lvListados->doubleClicked(w->Modelo_()->index(1, 0));
        QVERIFY(abierta);
        QCOMPARE(abierta->property("NombreDocumento").toString(), QStringLiteral("Facturas de Compra"));
        QCOMPARE(abierta->property("CodigoBusqueda").toString(), QStringLiteral("8"));
        // Puts the real editor back. The lambda holds a reference to the local abierta, so it must
        // not stay registered after the test ends.
        RegistrarVentanas();
    }
};

REGISTRAR_PRUEBA(PruebaFrmSeleccionObras)

}  // namespace PRUEBA_UNICA

#include "tst_frmSeleccionObras.moc"
