// The print-format designer offscreen inside the real main window: opened
// from the menu, its states and record commands, the format's row and items
// saved and deleted as one, the class rules, the hints, and the preview and
// test print through the engines.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "gui/RejillaEditable.h"
#include "platform/db/BaseDatos.h"
#include "platform/system/Sistema.h"
#include "printing/design/frmFormatosImpresion.h"
#include "support/AccionesPrueba.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/FuentesPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pegar.h"
#include "support/Pruebas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace PRUEBA_UNICA {

using db::Valor;
using ui::Respuesta;

namespace {

// The raw SQL helpers below read the two tables by these names. The names contain spaces, so they
// go into the statements as db::Identificador values and not as bound parameters.
const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kItems = QStringLiteral("Campos Impresion Documentos");

// Reads one column of a stored format directly from the shared database, so a check proves what
// was saved and not what the window happens to show. The column and table are spliced in as
// identifiers and the code is bound. The deletion test relies on a missing row giving a Null
// value, so a Null can mean either an empty column or no such format.
Valor Dato(int codigo, const QString& campo) {
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM %2 WHERE Codigo = ?", {db::Identificador::De(campo), db::Identificador::De(kFormatos)}),
                                        {Valor(codigo)});
}

// Counts a format's items over its three areas together. Format 3 of TresFormatos gives 2 header +
// 1 detail + 1 foot = 4.
long long Items(int codigo) {
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1 WHERE Codigo = ?", {db::Identificador::De(kItems)}), {Valor(codigo)})
        .Entero();
}

// Returns the Campo values of one area in Linea order. The order is part of what is checked: alta
// uses it to show that filled rows keep their sequence, and duplicar to show that the copy matches
// the original.
QStringList CamposItems(int codigo, const QString& ubicacion) {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        db::SentenciaSql("SELECT Campo FROM %1 WHERE Codigo = ? AND Ubicacion = ? ORDER BY Linea", {db::Identificador::De(kItems)}),
        {Valor(codigo), Valor(ubicacion)});
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Field(0).Texto();
    return r;
}

// Format 3 "Facturas A" of sales invoices with two header items, one
// detail item and one foot item; format 5 "Albaranes B" and 7 "Recibos C"
// with one foot item.
void TresFormatos() {
    // The codes 3, 5 and 7 serve several tests: they leave gaps, the highest makes 8 the next code
    // proposed, and their code order differs from their name order (5, 3, 7), so a move by name
    // can be told from a move by code.
    pruebas::Formato(3, pruebas::kFacturas, {{QStringLiteral("Descripcion"), QStringLiteral("Facturas A")},
                                             {QStringLiteral("Detalle"), true}});
    // The last two numbers are the item's position. The 2.5 of the next item comes back in the
    // horizontal column as "2,5", which shows the conversion to a decimal comma.
    pruebas::Item(3, pruebas::kCabecera, 1, QStringLiteral("Numero"), 2, 3);
    pruebas::Item(3, pruebas::kCabecera, 2, QStringLiteral("Texto Fijo"), 2.5, 4, {{QStringLiteral("Texto"), QStringLiteral("FACTURA")}});
    pruebas::Item(3, pruebas::kDetalle, 1, QStringLiteral("Articulo"), 1, 0);
    pruebas::Item(3, pruebas::kPie, 1, QStringLiteral("Total"), 15, 1);
    // Detalle is stored true although this class has no use for it. muestra relies on that to see
    // the box shown disabled and unticked whatever the row holds.
    pruebas::Formato(5, QStringLiteral("Albaranes de Venta"), {{QStringLiteral("Descripcion"), QStringLiteral("Albaranes B")},
                                                               {QStringLiteral("Detalle"), true}});
    // A receipt format has its detail and foot tabs disabled, yet it gets a foot item below. That
    // lets muestra check that such an item is still loaded into its grid.
    pruebas::Formato(7, pruebas::kRecibos, {{QStringLiteral("Descripcion"), QStringLiteral("Recibos C")}});
    // Format 5 prints on the printer's paper; 7 was stored before the field existed.
    BaseDatosCompartida().Execute("UPDATE \"Formatos Impresion Documentos\" SET \"Pagina Predeterminada\" = "
                                  "CASE Codigo WHEN 5 THEN 1 ELSE NULL END WHERE Codigo IN (5, 7)");
    pruebas::Item(7, pruebas::kPie, 1, QStringLiteral("Total"), 1, 1);
}

}  // namespace

// Drives the designer as a user would: a test stores its formats, opens the window from the menu,
// sends keys and clicks, and then compares the grid, the focus, the messages and the database
// rows. Answers to message boxes, input boxes and file dialogs are queued on e->ui before the
// action that asks for them. Several tests expect code 1 or an empty window, so each has to start
// with an empty formats table.
class PruebaFormatosImpresion : public PruebaConPrincipal {
    Q_OBJECT

    frmFormatosImpresion* Abrir() {
        // The cast gives null when the menu entry opened no window of this class, so the tests
        // check the result with QVERIFY before using it. The pending events are run so that focus
        // and layout have settled before the first key.
        auto* w = qobject_cast<frmFormatosImpresion*>(AbrirDesde(QStringLiteral("mnuUtiFormatosImpresion")));
        QApplication::processEvents();
        return w;
    }
    // The data boxes by index, as the tests below use them: 0 code, 1 description, 2 width, 3
    // height, 4 header height, 5 foot height and 6 the picture's path.
    static QLineEdit* Caja(frmFormatosImpresion* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // Finds a toolbar action by its key, the same text as its objectName, such as "guardar" or
    // "vistaprevia".
    static QAction* Boton(frmFormatosImpresion* w, const QString& clave) { return pruebas::BotonBarra(w->toolFichero, clave); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) { pruebas::TeclaEnFoco(tecla, m); }
    // Replaces a box's content by real key events. setText would skip the box's key filter and
    // would not emit textEdited, so it could not stand for a user's edit. An empty text types
    // nothing and leaves the old content selected; a test that wants the box empty has to clear
    // it.
    static void Escribir(QLineEdit* caja, const QString& texto) {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QApplication::processEvents();
    }
    // Writes a cell behind the window's back, with no editor involved, to set up a starting state
    // without marking the format. A row past the end makes the grid grow: row 2 in a grid of one
    // row gives three rows, with row 1 left without items. The table owns the new item and deletes
    // the one it replaces.
    static void Celda(QTableWidget* r, int fila, int columna, const QString& texto) {
        if (r->rowCount() <= fila) r->setRowCount(fila + 1);
        r->setItem(fila, columna, new QTableWidgetItem(texto));
    }

    // The grid of a tab, that tab shown.
    static RejillaEditable* Pestana(frmFormatosImpresion* w, int pestana) {
        // The tab has to be shown first: a grid on a hidden page can neither take the focus nor be
        // clicked as a user would. The area comes from the window's own mapping, so tab and grid
        // cannot disagree.
        w->tabFichero->setCurrentIndex(pestana);
        QApplication::processEvents();
        return w->Rejilla(frmFormatosImpresion::AreaDePestana(pestana));
    }
    static QPoint Centro(QTableWidget* r, int fila, int columna) {
        // visualRect is in viewport coordinates, so a column scrolled out of sight would give a
        // point outside the viewport and the click would miss. Scrolling to the cell first brings
        // its centre inside.
        r->scrollTo(r->model()->index(fila, columna));
        return r->visualRect(r->model()->index(fila, columna)).center();
    }
    // Clicks go to the viewport because that is the widget that receives the mouse events of an
    // item view; the grid itself is its frame.
    static void Clic(QTableWidget* r, int fila, int columna) {
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, Centro(r, fila, columna));
        QApplication::processEvents();
    }
    static void DobleClic(QTableWidget* r, int fila, int columna) {
        QTest::mouseDClick(r->viewport(), Qt::LeftButton, {}, Centro(r, fila, columna));
        QApplication::processEvents();
    }
    // The cell current and the grid focused, as a click leaves it.
    static void En(QTableWidget* r, int fila, int columna) {
        // A failed QCOMPARE here leaves this helper alone; the test that called it goes on to its
        // next line, though it already counts as failed.
        Clic(r, fila, columna);
        QCOMPARE(QApplication::focusWidget(), r);
    }
    static void Teclear(const QString& texto) {
        // The focus is looked up again for each character because the first one may open an editor
        // that takes it. With "2,50" typed on a cell, the "2" goes to the grid and opens the box,
        // and ",50" has to go to the box.
        for (const QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    }
    // A word typed in the open list after a pause, so that the list looks
    // for that word alone and not for it after the last word typed there.
    static void Elegir(const QString& palabra) {
        // Needs a list already open and focused. Without the empty search that restarts the view's
        // type-ahead, "Cuadro" typed soon after "Texto" in the same list would be looked for as
        // "TextoCuadro" and match nothing.
        auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(lista);
        lista->view()->keyboardSearch(QString());
        Teclear(palabra);
    }
    // A cell that was never filled has no item, so it reads as an empty text, the same as an item
    // holding "".
    static QString Texto(QTableWidget* r, int fila, int columna) {
        const QTableWidgetItem* i = r->item(fila, columna);
        return i ? i->text() : QString();
    }
    // Gives the list that serves a column. The default covers bold, italic and underline, which
    // share one yes/no list, so a value left there by one of these columns is still there when
    // another opens it. Use it for list columns alone: a box column would get that list too.
    static QComboBox* Lista(frmFormatosImpresion* w, int columna) {
        switch (columna) {
        case formatos::kColCampo: return w->comCampo;
        case formatos::kColAlineacion: return w->comAlineacion;
        case formatos::kColFuente: return w->comFuente;
        case formatos::kColColor: return w->comColor;
        default: return w->comSiNo;
        }
    }
    // No editor of the window is shown.
    static bool Cerrados(frmFormatosImpresion* w) {
        // isHidden is asked and not isVisible: a widget on a tab that is not current counts as not
        // visible even if nobody closed it, and an editor left open there would pass unnoticed.
        for (QTableWidget* r : {static_cast<QTableWidget*>(w->gridCabecera), static_cast<QTableWidget*>(w->gridDetalle),
                                static_cast<QTableWidget*>(w->gridPie)})
            if (!static_cast<RejillaEditable*>(r)->Caja()->isHidden()) return false;
        for (QComboBox* c : {w->comCampo, w->comAlineacion, w->comFuente, w->comSiNo, w->comColor})
            if (!c->isHidden()) return false;
        return true;
    }
    // The changes a test made are dropped before the window closes.
    void Abandonar(frmFormatosImpresion* w) {
        // Both flags are asked because a format being added is not marked as modified, as the test
        // marcado shows. Ctrl+C cancels either state, and the checks after it make sure nothing is
        // pending when cleanup closes the main window.
        if (w->Ciclo().modificado() || w->Ciclo().anadiendo()) Tecla(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(!w->Ciclo().anadiendo());
    }
    // The full sign of an edited format: the flag is set, the code can no longer be changed, and
    // save and cancel are enabled. It is false while a format is being added, since the code box
    // is then open for typing.
    static bool Marcado(frmFormatosImpresion* w) {
        return w->Ciclo().modificado() && !Caja(w, 0)->isEnabled() && Boton(w, QStringLiteral("guardar"))->isEnabled() &&
               Boton(w, QStringLiteral("cancelar"))->isEnabled();
    }

private slots:
    // Runs once for the class, so a test that changes the registered windows has to register them
    // again, as busqueda does. init and cleanup run around each test and each data row, which
    // gives it a main window of its own.
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    // Opened on a 1024×768 screen it shows its grids' content: every heading
    // whole, a dozen lines, on each area's tab, the window as wide as the
    // screen's room at most (a grid wider than that scrolls on its own).
    void abreConSuContenido() {
        auto* w = Abrir();
        QVERIFY(w);
        // Faults are collected and reported together at the end, so one run names each column,
        // grid and scroll area that does not fit instead of stopping at the first.
        QStringList mal;
        for (int p = 0; p < w->tabFichero->count(); ++p) {
            w->tabFichero->setCurrentIndex(p);
            // The new page needs its layout events processed before its sizes mean anything;
            // measured at once, the grid could still have the size it had while hidden.
            Vaciar();
            RejillaEditable* r = w->Rejilla(frmFormatosImpresion::AreaDePestana(p));
            QVERIFY(r->isVisible());
            const QHeaderView* h = r->horizontalHeader();
            const QFontMetrics fm(h->font());
            // The style draws this margin on both sides of a heading, so the text needs its own
            // width plus twice the margin to be seen whole.
            const int margen = 2 * r->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            int suma = 0;
            for (int c = 0; c < r->columnCount(); ++c) {
                const QString titulo = r->horizontalHeaderItem(c)->text();
                if (h->sectionSize(c) < fm.horizontalAdvance(titulo) + margen)
                    mal << QStringLiteral("%1 %2: %3 px").arg(r->objectName(), titulo).arg(h->sectionSize(c));
                suma += h->sectionSize(c);
            }
            // Past the grid's width, its own bar brings the other columns.
            if (suma > r->viewport()->width() && r->horizontalScrollBar()->maximum() == 0)
                mal << QStringLiteral("%1: %2 px of columns in %3").arg(r->objectName()).arg(suma).arg(r->viewport()->width());
            // Whole lines that fit: the visible height divided by the default row height, rounded
            // down, so a line shown in part does not count towards the twelve.
            const int lineas = r->viewport()->height() / r->verticalHeader()->defaultSectionSize();
            if (lineas < 12) mal << QStringLiteral("%1: %2 lines").arg(r->objectName()).arg(lineas);
        }
        // The grids are no QScrollArea, so their own horizontal bars do not count here. What has
        // to stay at zero is the scrolling of the window's content.
        for (const QScrollArea* a : w->findChildren<QScrollArea*>())
            if (a->horizontalScrollBar()->maximum() > 0) mal << QStringLiteral("the window scrolls %1 px").arg(a->horizontalScrollBar()->maximum());
        QVERIFY2(mal.isEmpty(), qPrintable(mal.join(QStringLiteral("; "))));
    }

    // The empty table: only add, help and exit; Ctrl+D proposes "1".
    void vacia() {
        // Three fonts on the screen, of which the font list must take two, as checked below;
        // "Times New Roman" is the one left out.
        gFuentesPantalla = {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Formatos de Impresión de Documentos"));
        // The 26 actions include the separators; pistas goes through the same positions one by
        // one.
        QCOMPARE(w->toolFichero->actions().size(), 26);
        QCOMPARE(w->property("HelpContextID").toInt(), 9200);
        // The names are gathered in toolbar order, so the comparison fixes both which actions are
        // enabled and where they stand.
        QStringList habilitados;
        for (QAction* a : w->toolFichero->actions())
            if (!a->isSeparator() && a->isEnabled()) habilitados << a->objectName();
        QCOMPARE(habilitados, (QStringList{QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")}));
        QVERIFY(!Caja(w, 1)->isEnabled());
        QVERIFY(!w->comFichero->isEnabled());
        // An area without items still has one blank row, so there is a cell to start typing in.
        QCOMPARE(w->gridCabecera->rowCount(), 1);
        // Ctrl+D starts a new format. The code proposed is 1 because the table is empty; with
        // formats 3, 5 and 7 stored it is 8.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), Caja(w, 0));
        // The font editor lists as many screen fonts as the printer has.
        QCOMPARE(w->comFuente->count(), 2);
        QCOMPARE(w->comFuente->itemText(1), QStringLiteral("Courier New"));
        // Esc in the code box abandons the new format: the window is empty again.
        Tecla(Qt::Key_Escape);
        // No answer was queued for this Esc: the proposed code was not touched, so nothing has to
        // be confirmed. After a code is pasted, casillasEImagen queues one.
        QVERIFY(!w->Ciclo().anadiendo());
        QVERIFY(!Caja(w, 1)->isEnabled());
    }

    // A new format: the required boxes, a code taken, then the row and its
    // items stored with their conversions.
    void alta() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));  // the first in code order
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // The highest stored code plus one, 7 + 1, and not the first gap, which would be 1.
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("8"));
        Caja(w, 0)->clear();
        // The answer has to be queued before the key: the message box opens inside the save, and
        // the key call does not come back until it is answered.
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        Escribir(Caja(w, 0), QStringLiteral("8"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // The refusal puts the focus on the box that has to be filled, here the description.
        QCOMPARE(QApplication::focusWidget(), Caja(w, 1));
        Escribir(Caja(w, 1), QStringLiteral("Nuevo"));
        // Code 5 belongs to a stored format, so this save is refused for the third reason, after
        // the empty code and the empty description.
        Escribir(Caja(w, 0), QStringLiteral("5"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // The three refusals in the order they were provoked, which also shows that a save stops
        // at its first fault and gives one message.
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("Código:. Campo a rellenar obligatorio."),
                                           QStringLiteral("Descripción:. Campo a rellenar obligatorio."),
                                           QStringLiteral("Este código ya existe.")}));
        // The taken code was replaced by the free one, and the window is still adding, so the user
        // can save again without typing a code.
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("8"));
        QVERIFY(w->Ciclo().anadiendo());

        // The class is found by its text, so the test does not depend on its place in the list.
        w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(QStringLiteral("Pedidos de Clientes"))));
        Escribir(Caja(w, 2), QStringLiteral("2,5"));
        Escribir(Caja(w, 3), QStringLiteral("1234"));
        // The thousands point appears when the box loses the focus, so the focus is moved before
        // the text is read.
        Caja(w, 4)->setFocus();
        QApplication::processEvents();
        QCOMPARE(Caja(w, 3)->text(), QStringLiteral("1.234"));  // reformatted on leaving
        // setChecked works on a disabled box too, which a user could not click. The stored Detalle
        // is expected to be false all the same, so the save goes by the class and not by the tick.
        w->chkDetalle->setChecked(true);                         // disabled for this class
        QVERIFY(!w->chkDetalle->isEnabled());
        // Rows 0 and 2 are filled and row 1 stays blank. The save has to skip the blank row and
        // number the two items one after the other.
        Celda(w->gridCabecera, 0, formatos::kColCampo, QStringLiteral("Numero"));
        Celda(w->gridCabecera, 0, formatos::kColHorizontal, QStringLiteral("2,5"));
        Celda(w->gridCabecera, 2, formatos::kColCampo, QStringLiteral("Texto Fijo"));
        Celda(w->gridPie, 0, formatos::kColCampo, QStringLiteral("Total"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Dato(8, QStringLiteral("Descripcion")).Texto(), QStringLiteral("Nuevo"));
        QCOMPARE(Dato(8, QStringLiteral("Fichero")).Texto(), QStringLiteral("Pedidos de Clientes"));
        // The texts "2,5" and "1.234" are stored as the numbers 2.5 and 1234: the comma is the
        // decimal sign and the point separates thousands.
        QCOMPARE(Dato(8, QStringLiteral("Ancho")).Doble(), 2.5);
        QCOMPARE(Dato(8, QStringLiteral("Alto")).Doble(), 1234.0);
        QCOMPARE(Dato(8, QStringLiteral("Detalle")).Booleano(), false);
        QCOMPARE(CamposItems(8, pruebas::kCabecera), (QStringList{QStringLiteral("Numero"), QStringLiteral("Texto Fijo")}));
        QCOMPARE(CamposItems(8, pruebas::kPie), QStringList{QStringLiteral("Total")});
        // Shown again as stored: rows 1 and 3 come back as rows 1 and 2.
        QCOMPARE(w->gridCabecera->rowCount(), 2);
        QCOMPARE(w->gridCabecera->item(0, formatos::kColHorizontal)->text(), QStringLiteral("2,5"));
        // No colour was given to this item; it comes back as black, the first of the colour list.
        QCOMPARE(w->gridCabecera->item(0, formatos::kColColor)->text(), QStringLiteral("Negro"));
        // The detail area was saved without items, so its grid goes back to a single blank row.
        QCOMPARE(w->gridDetalle->rowCount(), 1);
    }

    // A new item with its size left empty takes the size a print starts
    // with, never 0, by which the engines space its lines; a size typed stays.
    void tamanoDeItemNuevo_data() {
        // An empty text stands for a cell that is not touched at all, and the number is the size
        // expected in the database.
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<int>("guardado");
        QTest::newRow("vacío") << QString() << 10;
        QTest::newRow("escrito") << QStringLiteral("12") << 12;
    }
    void tamanoDeItemNuevo() {
        QFETCH(QString, tamano);
        QFETCH(int, guardado);
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // The code is left as proposed. With no format stored it is 1, which the query below
        // counts on.
        Escribir(Caja(w, 1), QStringLiteral("Medidas"));
        for (RejillaEditable* r : {w->gridCabecera, w->gridDetalle}) {
            Celda(r, 0, formatos::kColCampo, QStringLiteral("Texto Fijo"));
            // In the empty case the size cell gets no item, as in a row where the user never
            // reached that column.
            if (!tamano.isEmpty()) Celda(r, 0, formatos::kColTamano, tamano);
        }
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        QStringList tamanos;
        db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
            db::SentenciaSql("SELECT \"Tamaño\" FROM %1 WHERE Codigo = 1 ORDER BY Ubicacion", {db::Identificador::De(kItems)}));
        for (; !rs.Eof(); rs.MoveNext()) tamanos << rs.Field(0).Texto();
        // One item was stored in the header and one in the detail, so two equal sizes are
        // expected, and their order does not matter.
        QCOMPARE(tamanos, QStringList(2, QString::number(guardado)));
    }

    // A stored format on screen: its class, check boxes, tabs and items.
    void muestra() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->comFichero->currentText(), pruebas::kFacturas);
        // Format 3 is of sales invoices, one of the two classes with a detail box, so the box is
        // enabled and shows the stored true.
        QVERIFY(w->chkDetalle->isEnabled());
        QVERIFY(w->chkDetalle->isChecked());
        QVERIFY(!w->chkTamano->isChecked());
        QCOMPARE(w->gridCabecera->rowCount(), 2);
        QCOMPARE(w->gridCabecera->item(1, formatos::kColTexto)->text(), QStringLiteral("FACTURA"));
        QCOMPARE(w->gridCabecera->item(1, formatos::kColHorizontal)->text(), QStringLiteral("2,5"));
        QCOMPARE(Caja(w, 3)->text(), QStringLiteral("29,7"));
        // Filling the boxes, lists and grids while loading must not count as an edit, so the
        // format is unmarked, save is disabled and the code is locked.
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(!Boton(w, QStringLiteral("guardar"))->isEnabled());
        QVERIFY(!Caja(w, 0)->isEnabled());
        QVERIFY(w->tabFichero->isTabEnabled(1));
        // A change of tab rebuilds the field list for its area and marks nothing.
        QCOMPARE(w->comCampo->currentText(), QStringLiteral("Numero"));
        w->tabFichero->setCurrentIndex(2);
        // This field belongs to the foot list and is missing from the header list, so finding it
        // on one tab and not on the other proves that the list was rebuilt.
        QVERIFY(w->comCampo->findText(QString::fromUtf8("Vencimiento 6º Recibo")) >= 0);
        QCOMPARE(w->comCampo->currentIndex(), 0);
        QVERIFY(!w->Ciclo().modificado());
        w->tabFichero->setCurrentIndex(0);
        QCOMPARE(w->comCampo->findText(QString::fromUtf8("Vencimiento 6º Recibo")), -1);
        // The delivery notes' class: the detail box disabled and unticked.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
        // Format 5 was stored with Detalle true, so the empty box comes from the class and not
        // from the row.
        QVERIFY(!w->chkDetalle->isEnabled());
        QVERIFY(!w->chkDetalle->isChecked());
        QVERIFY(w->chkTamano->isChecked());
        QCOMPARE(w->gridPie->rowCount(), 1);  // none of the previous format's rows
        QCOMPARE(w->gridPie->item(0, 0)->text(), QString());
        // Receipts: only the header tab; a Null page box unticked; its stored foot row still shown.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        // Receipts take items in the header tab alone, but the grid behind the disabled foot tab
        // is still filled with the stored item.
        QVERIFY(!w->tabFichero->isTabEnabled(1));
        QVERIFY(!w->tabFichero->isTabEnabled(2));
        QVERIFY(!w->chkTamano->isChecked());
        QCOMPARE(w->gridPie->item(0, 0)->text(), QStringLiteral("Total"));
        // The row still holds Null after being shown: a Null displayed as an unticked box is not
        // turned into false until someone saves.
        QVERIFY(Dato(7, QStringLiteral("Pagina Predeterminada")).EsNulo());
        // The detail box is enabled for the two invoice classes only.
        for (int i = 0; i < formatos::Clases().size(); ++i) {
            // Setting the index from code goes through the same class rule as a pick by the user;
            // the positions 4 and 8 are the two invoice classes.
            w->comFichero->setCurrentIndex(i);
            QCOMPARE(w->chkDetalle->isEnabled(), i == 4 || i == 8);
        }
        Tecla(Qt::Key_C, Qt::ControlModifier);
        // The loop left the last class of the list selected. Cancelling brings back the class
        // stored in format 7.
        QCOMPARE(w->comFichero->currentText(), pruebas::kRecibos);
        // A class picked by the user marks the format; the invoice classes enable the detail box.
        w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(QStringLiteral("Facturas de Compra"))));
        QVERIFY(w->chkDetalle->isEnabled());
        QVERIFY(w->Ciclo().modificado());
        // Leaving an invoice class disables the detail box again, so the rule works in both
        // directions within one edit.
        w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(QStringLiteral("Pedidos a Proveedores"))));
        QVERIFY(!w->chkDetalle->isEnabled());
        // The format is marked, so moving to another one asks first. The answer No gives up the
        // class change and lets the move to the first format go on.
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
    }

    // Moves at both ends, in code and in name order, and the refresh.
    void movimientos() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        // Ctrl with Left and Right moves one format; with Shift added it goes to the first or the
        // last. At either end the window stays on the format it shows, without a message.
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        // By name: "Albaranes B", "Facturas A", "Recibos C".
        Tecla(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(Boton(w, QStringLiteral("orden nombre"))->isChecked());
        // Changing the order also goes to the first format of the new order: the window was on 7
        // and now shows 5, "Albaranes B".
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        // By name the one after "Albaranes B" is "Facturas A", code 3, a step back if it were
        // counted by code.
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("7"));
        Tecla(Qt::Key_O, Qt::ControlModifier);
        // Back in code order the first format is 3 again. The refresh that follows keeps the same
        // format on screen.
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
        Tecla(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
    }

    // Search through the look-up window.
    void busqueda() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        // Prepares the look-up window to choose code 5 as soon as it opens, so that Ctrl+B comes
        // back with a result and no window is left waiting.
        pruebas::BuscarQueElige(QStringLiteral("5"), QStringLiteral("Albaranes B"));
        Tecla(Qt::Key_B, Qt::ControlModifier);
        QApplication::processEvents();
        // The windows are registered again after the prepared look-up, because initTestCase did it
        // once for the whole class and the tests that follow count on it.
        RegistrarVentanas();
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
        QVERIFY(!w->Ciclo().modificado());
    }

    // The deletion asks by code and description; Yes deletes row and items.
    void eliminar() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        // The first try is answered No to show that nothing is deleted before the user confirms:
        // the four items are still there.
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos().last(), QStringLiteral("Confirma la eliminación del formato \n3 - Facturas A"));
        QCOMPARE(Items(3), 4LL);
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        // A row that is gone reads as Null. With its items counted at 0 and the one item of format
        // 7 still stored, the deletion reached this format and no other.
        QVERIFY(Dato(3, QStringLiteral("Codigo")).EsNulo());
        QCOMPARE(Items(3), 0LL);
        QCOMPARE(Items(7), 1LL);
        // The window does not stay on the deleted format; it shows 5, the next by code.
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("5"));
    }

    // The duplicate: a code that is no number is asked again, seven digits
    // store six, a code taken stores nothing; the copy has all three areas
    // and the original keeps its own.
    void duplicar() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        // Code 7 is taken. The answers are queued in the order the window asks: the input box for
        // the code first, then the message that refuses it.
        e->ui.ResponderEntrada(QStringLiteral("7"));
        e->ui.Responder(Respuesta::Aceptar);
        Boton(w, QStringLiteral("duplicar"))->trigger();
        QApplication::processEvents();
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe un formato con ese código."));
        // Format 7 still has its one item, so the four items of format 3 were not added to it.
        QCOMPARE(Items(7), 1LL);
        QCOMPARE(e->ui.Entradas().last().pregunta, QStringLiteral("Introduzca el código del nuevo formato"));
        // The input box proposes the highest code plus one, 7 + 1, as a new format does.
        QCOMPARE(e->ui.Entradas().last().defecto, QStringLiteral("8"));

        // "abc" is refused with a message and the code is asked again. The second answer,
        // "1234567", is cut to its first six digits, so the copy is stored as 123456.
        e->ui.ResponderEntrada(QStringLiteral("abc"));
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.ResponderEntrada(QStringLiteral("1234567"));
        Boton(w, QStringLiteral("duplicar"))->trigger();
        QApplication::processEvents();
        QCOMPARE(e->Textos().last(), QStringLiteral("Solo se permiten códigos numéricos"));
        QCOMPARE(Dato(123456, QStringLiteral("Descripcion")).Texto(), QStringLiteral("Facturas A"));
        // After duplicating, the window shows the copy and not the original.
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("123456"));
        // Area by area, so an item copied into the wrong area would be noticed; the totals below
        // would not show it.
        for (const QString& area : {pruebas::kCabecera, pruebas::kDetalle, pruebas::kPie})
            QCOMPARE(CamposItems(123456, area), CamposItems(3, area));
        QCOMPARE(Items(3), 4LL);
        QCOMPARE(Items(123456), 4LL);
    }

    // A trigger that refuses the third item: the save takes nothing, the
    // error is shown after the rollback, and the window stays modified; a
    // refused item delete leaves the format whole.
    void fallos() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        // The trigger sits in the database itself, so the error comes up in the middle of the
        // save. The header items go in before the detail item is refused, which leaves real work
        // for the rollback to undo.
        pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), "CREATE TRIGGER rechazo BEFORE INSERT ON \"Campos Impresion Documentos\" "
                                                              "WHEN NEW.Ubicacion = 'Detalle' "
                                                              "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
        // Just the description is changed, but the save writes the items again too; otherwise the
        // insert trigger would not fire.
        Escribir(Caja(w, 1), QStringLiteral("Cambiado"));
        QVERIFY(w->Ciclo().modificado());
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY(e->Textos().first().startsWith(QStringLiteral("Se ha producido el error nº ")));
        // The edit is still pending after the error, so the user can correct the cause and save
        // again, or cancel.
        QVERIFY(w->Ciclo().modificado());
        // The old description and the four old items are back, so the update of the row and the
        // replacement of its items were undone together.
        QCOMPARE(Dato(3, QStringLiteral("Descripcion")).Texto(), QStringLiteral("Facturas A"));
        QCOMPARE(CamposItems(3, pruebas::kCabecera), (QStringList{QStringLiteral("Numero"), QStringLiteral("Texto Fijo")}));
        QCOMPARE(Items(3), 4LL);

        // The failed edit is cancelled first; otherwise the deletion below would start from a
        // modified format.
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().modificado());
        pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), "CREATE TRIGGER rechazoBorrado BEFORE DELETE ON \"Campos Impresion Documentos\" "
                                                              "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
        // Two boxes will open, so two answers are queued in their order: Yes to the confirmation
        // and then the error message.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(e->Textos().last().startsWith(QStringLiteral("Se ha producido el error nº ")));
        // The row is intact although it was the delete of its items that was refused, so a format
        // is not left with one part missing.
        QCOMPARE(Dato(3, QStringLiteral("Descripcion")).Texto(), QStringLiteral("Facturas A"));
        QCOMPARE(Items(3), 4LL);
    }

    // A document format whose page leaves its lines no room is refused at
    // the box to change, its edits kept and nothing stored; a format without
    // lines keeps any height.
    void medidasImposibles_data() {
        // The class to change to, empty to keep sales invoices; then the boxes to type; the
        // message expected, empty when the save goes through; and the index of the box that must
        // end with the focus.
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QStringList>("tecleado");  // "box=text"
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        const QString alto = QStringLiteral("El alto de la página ha de ser mayor que cero.");
        const QString sitio = QStringLiteral("El alto de la cabecera más el alto del pie ha de ser menor que el alto de la página, "
                                             "para que quepan las líneas.");
        // The rows work on a page 29.7 high with a header of 8 and a foot of 5, the values checked
        // at the end of the test. They leave 29.7 - 8 - 5 = 16.7 for the lines.
        QTest::newRow("alto 0") << QString() << QStringList{"3=0"} << alto << 3;
        QTest::newRow("alto negativo") << QString() << QStringList{"3=-29,7"} << alto << 3;
        QTest::newRow("cabecera más alta que la página") << QString() << QStringList{"4=31"} << sitio << 4;
        // The limit itself is refused: 24.7 + 5 = 29.7 leaves nothing for the lines. A little less
        // passes, as 24.5 + 5 = 29.5 does two rows below this pair.
        QTest::newRow("líneas sin alto") << QString() << QStringList{"4=24,7"} << sitio << 4;
        // The foot is what was changed, but the focus goes to the header box, since the message is
        // about the sum of both.
        QTest::newRow("pie más alto que la página") << QString() << QStringList{"5=30"} << sitio << 4;
        // An empty header counts as 0, so a foot of 29.7 takes the whole page and is refused.
        QTest::newRow("sin cabecera, pie de toda la página") << QString() << QStringList{"4=", "5=29,7"} << sitio << 4;
        QTest::newRow("sitio para las líneas") << QString() << QStringList{"4=24,5"} << QString() << -1;
        // Receipts print no lines, so the rule does not apply to them and even a height of 0 is
        // stored.
        QTest::newRow("recibo de alto 0") << pruebas::kRecibos << QStringList{"3=0"} << QString() << -1;
    }
    void medidasImposibles() {
        QFETCH(QString, clase);
        QFETCH(QStringList, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("3"));
        if (!clase.isEmpty()) w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(clase)));
        for (const QString& t : tecleado) {
            // Splits "4=24,7" at the equals sign into box 4 and the text "24,7"; the comma stays
            // in the text.
            QLineEdit* caja = Caja(w, t.section(QLatin1Char('='), 0, 0).toInt());
            const QString texto = t.section(QLatin1Char('='), 1);
            // Typing an empty text would send no keys and leave the old value in place, so the box
            // is cleared instead.
            if (texto.isEmpty()) {
                caja->setFocus();
                caja->clear();
            } else {
                Escribir(caja, texto);
            }
        }
        // An answer is queued when a message is expected. In the accepted cases none is, and the
        // empty list of messages below confirms that none was shown.
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        if (mensaje.isEmpty()) {
            QVERIFY(e->Textos().isEmpty());
            QVERIFY(!w->Ciclo().modificado());
            for (const QString& t : tecleado) {
                const int i = t.section(QLatin1Char('='), 0, 0).toInt();
                const QString campo = i == 3 ? QStringLiteral("Alto") : i == 4 ? QStringLiteral("Alto Cabecera") : QStringLiteral("Alto Pie");
                // The typed text is turned into a number by ASingle, which reads the decimal
                // comma, and compared with the column that belongs to the box: 3 the page, 4 the
                // header, 5 the foot.
                QCOMPARE(Dato(3, campo).Doble(), double(ASingle(t.section(QLatin1Char('='), 1))));
            }
            return;
        }
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        QCOMPARE(QApplication::focusWidget(), Caja(w, foco));
        QVERIFY(w->Ciclo().modificado());
        // The database still holds the original measures, whichever box was changed, while the
        // window keeps what was typed.
        QCOMPARE(Dato(3, QStringLiteral("Alto")).Doble(), 29.7);
        QCOMPARE(Dato(3, QStringLiteral("Alto Cabecera")).Doble(), 8.0);
        QCOMPARE(Dato(3, QStringLiteral("Alto Pie")).Doble(), 5.0);
        Abandonar(w);
    }

    // The two check boxes mark the format and are stored; the picture
    // buttons fill the box and open only an existing picture file; the code
    // box takes digits alone, pasted text too.
    void casillasEImagen() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        // click switches the box as a user does, from the stored true to false; the page box goes
        // the other way, from false to true. Both changes are then read from the row.
        w->chkDetalle->click();
        QVERIFY(w->Ciclo().modificado());
        w->chkTamano->click();
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Dato(3, QStringLiteral("Detalle")).Booleano(), false);
        QCOMPARE(Dato(3, QStringLiteral("Pagina Predeterminada")).Booleano(), true);

        // The picture's extension is in capitals on purpose for the check: it has to be accepted
        // like a small one. Both files hold the same single letter, so the name is what tells a
        // picture from a text.
        const QString imagen = QDir::current().absoluteFilePath(QStringLiteral("logo.JPG"));
        const QString texto = QDir::current().absoluteFilePath(QStringLiteral("notas.txt"));
        for (const QString& ruta : {imagen, texto}) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // The file dialog is answered with this path, which has to end up in the picture box
        // unchanged.
        e->ui.ResponderFichero(imagen);
        w->btnAbrir->click();
        QApplication::processEvents();
        QCOMPARE(Caja(w, 6)->text(), imagen);
        // Picking a file must not leave the process in the picked file's folder: the current
        // directory is the program's path once the dialog is closed.
        QCOMPARE(QDir::currentPath(), QDir(gRutaPrograma.isEmpty() ? QDir::currentPath() : gRutaPrograma).absolutePath());
        w->btnEditar->click();
        QCOMPARE(e->sistema.abiertos, QStringList{imagen});
        // Two reasons not to open: the first file exists but is no picture, and the second has a
        // picture's name but does not exist. The count stays at the one file opened before.
        for (const QString& otro : {texto, QDir::current().absoluteFilePath(QStringLiteral("falta.jpg"))}) {
            Caja(w, 6)->setText(otro);
            w->btnEditar->click();
        }
        QCOMPARE(e->sistema.abiertos.size(), 1);
        // The picture path was changed above, so starting a new format asks first; No drops that
        // change.
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // Pasted text does not arrive as single keys, so a filter on the keys would let the "x"
        // through. The loop below checks that digits are what reached the box.
        QApplication::clipboard()->setText(QStringLiteral("4x"));
        Caja(w, 0)->setFocus();
        Caja(w, 0)->selectAll();
        Tecla(Qt::Key_V, Qt::ControlModifier);
        for (QChar c : Caja(w, 0)->text()) QVERIFY(c.isDigit());
        e->ui.Responder(Respuesta::No);  // the pasted code is given up only when told
        Tecla(Qt::Key_Escape);
        QVERIFY(!w->Ciclo().anadiendo());
    }

    // Every hint of the toolbar, separators cleared.
    void pistas() {
        auto* w = Abrir();
        QVERIFY(w);
        // One entry for each toolbar position. An empty text marks a separator, so the same list
        // fixes the hints and the places of the separators.
        const QStringList esperadas = {
            QString(),
            QStringLiteral("Guarda los datos del formato actual en disco."),
            QStringLiteral("Cancela el proceso de añadir o modificar un formato "),
            QString(),
            QStringLiteral("Permite añadir un formato nuevo."),
            QStringLiteral("Elimina el formato mostrado actualmente."),
            QString(),
            QStringLiteral("Muestra los datos del primer formato del fichero."),
            QStringLiteral("Muestra los datos del formato anterior."),
            QStringLiteral("Muestra los datos del siguiente formato "),
            QStringLiteral("Muestra los datos del ultimo formato del fichero."),
            QString(),
            QStringLiteral("Actualizar."),
            QString(),
            QStringLiteral("Buscar."),
            QString(),
            QStringLiteral("Orden por código."),
            QStringLiteral("Orden por nombre."),
            QString(),
            QStringLiteral("Guarda los datos del formato actual con otro código."),
            QString(),
            QStringLiteral("Muestra una vista previa de este formato de impresión."),
            QStringLiteral("Imprime en papel una prueba de impresión de este formato."),
            QString(),
            QStringLiteral("Ayuda."),
            QStringLiteral("Cierra esta ventana y vuelve al menu principal."),
        };
        const auto acciones = w->toolFichero->actions();
        // Pista counts the buttons from 1, while the list of actions and the expected texts start
        // at 0, hence the p - 1.
        for (int p = 1; p <= 26; ++p) {
            QCOMPARE(w->Pista(p), esperadas.at(p - 1));
            QCOMPARE(acciones.at(p - 1)->isSeparator(), esperadas.at(p - 1).isEmpty());
        }
        QCOMPARE(acciones.at(21)->objectName(), QStringLiteral("vistaprevia"));
        QCOMPARE(acciones.at(22)->toolTip(), QStringLiteral("Prueba de Impresión"));
    }

    // Enter and Esc in the class list move the focus and leave the class.
    void teclasFichero() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        w->comFichero->setFocus();
        QApplication::processEvents();
        // A combo box handles Enter and Esc by itself, so this checks that the window uses them to
        // move between fields first. The class must be the same afterwards and the format
        // unmarked.
        Tecla(Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->comFichero);
        QCOMPARE(w->comFichero->currentText(), pruebas::kFacturas);
        w->comFichero->setFocus();
        Tecla(Qt::Key_Escape);
        QVERIFY(QApplication::focusWidget() != w->comFichero);
        QVERIFY(!w->Ciclo().modificado());
    }

    // No record of the class: the message; otherwise the highest key, and
    // the page the engine wrote is the one opened; the test print prints.
    void vistaPrevia() {
        // There is a format of class "Gastos" but no expense stored yet, so the engine has nothing
        // to print.
        pruebas::Formato(4, QStringLiteral("Gastos"), {{QStringLiteral("Descripcion"), QStringLiteral("Gastos")}});
        pruebas::Item(4, pruebas::kCabecera, 1, QStringLiteral("Numero Gasto"), 1, 1);
        auto* w = Abrir();
        QVERIFY(w);
        // Preview and test print each show one message, so two answers are queued before the first
        // is triggered.
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.Responder(Respuesta::Aceptar);
        Boton(w, QStringLiteral("vistaprevia"))->trigger();
        Boton(w, QStringLiteral("pruebaimpresion"))->trigger();
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("Ha de crear algun(a) Gastos para poder hacer una vista previa."),
                                           QStringLiteral("Ha de crear algun(a) Gastos para poder hacer una prueba de impresión.")}));
        QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        QVERIFY(e->sistema.abiertos.isEmpty());

        // The highest number is stored neither first nor last, so taking the last record, 7, or
        // the first, 3, would not give the 12 expected below.
        for (int n : {3, 12, 7})
            pruebas::Registro(QStringLiteral("Gastos"), {{QStringLiteral("Numero Gasto"), n}, {QStringLiteral("Importe"), 1.0f}});
        Boton(w, QStringLiteral("vistaprevia"))->trigger();
        QCOMPARE(e->sistema.abiertos.size(), 1);
        QVERIFY(e->sistema.abiertos.first().endsWith(QStringLiteral("gasto12.htm")));
        // The very file handed to the system is read back, so the name opened and the page written
        // are known to be the same file.
        QFile pagina(e->sistema.abiertos.first());
        QVERIFY(pagina.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(pagina.readAll()).contains(QStringLiteral("12")));
        Boton(w, QStringLiteral("pruebaimpresion"))->trigger();
        // The test print is looked for among the texts sent to the printer, with the same record
        // 12 as the preview.
        QVERIFY(e->impresion.Textos().contains(QStringLiteral("12")));

        // While adding, the code names no stored format: nothing opens.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // The class does have records now, so the missing preview can only come from the format
        // not being stored yet; the count of opened files stays at 1.
        w->comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(QStringLiteral("Gastos"))));
        Boton(w, QStringLiteral("vistaprevia"))->trigger();
        QCOMPARE(e->sistema.abiertos.size(), 1);
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }

    // A double click on each column of each grid opens its editor over the
    // cell: the box, or the window's list; the text only on a fixed text.
    void abrirConDobleClic_data() {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("editor");
        // One editor name for each of the thirteen columns, in grid order: "txtEdit" is the box of
        // the grid itself and the other names are lists of the window. A change in the order of
        // the columns has to be made here as well.
        const char* editores[formatos::kColumnasItem] = {"comCampo", "txtEdit", "txtEdit", "txtEdit", "comAlineacion", "comFuente", "txtEdit",
                                                         "comSiNo", "comSiNo", "comSiNo", "txtEdit", "txtEdit", "comColor"};
        // Thirteen columns in each of three tabs, on a fixed-text item so that the text column can
        // be edited, and two more rows per tab where the text column must stay closed.
        for (int p = 0; p < 3; ++p) {
            for (int c = 0; c < formatos::kColumnasItem; ++c)
                QTest::addRow("%d/%d", p, c) << p << c << QStringLiteral("Texto Fijo") << QString::fromLatin1(editores[c]);
            QTest::addRow("%d/texto de una línea", p) << p << int(formatos::kColTexto) << QString::fromUtf8("Línea") << QString();
            QTest::addRow("%d/texto de un campo", p) << p << int(formatos::kColTexto) << QStringLiteral("Numero") << QString();
        }
    }
    void abrirConDobleClic() {
        QFETCH(int, pestana);
        QFETCH(int, columna);
        QFETCH(QString, campo);
        QFETCH(QString, editor);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, pestana);
        QVERIFY(Cerrados(w));
        // The field is set first because it decides whether the text column may be edited.
        Celda(r, 0, formatos::kColCampo, campo);
        DobleClic(r, 0, columna);
        QWidget* foco = QApplication::focusWidget();
        // An empty editor name means that nothing may open: the grid keeps the focus and the cell
        // stays empty, even after a key is typed.
        if (editor.isEmpty()) {
            QCOMPARE(foco, r);
            QVERIFY(Cerrados(w));
            // Typing does not open it either.
            Teclear(QStringLiteral("a"));
            QVERIFY(Cerrados(w));
            QCOMPARE(Texto(r, 0, columna), QString());
            return;
        }
        QVERIFY(foco);
        QCOMPARE(foco->objectName(), editor);
        QVERIFY(foco->isVisible());
        // Over the cell, as wide as it.
        const QRect celda = r->visualRect(r->model()->index(0, columna));
        // The box is a child of the grid and the lists are children of the window, so the
        // positions are compared in global coordinates, where the parent does not matter.
        QCOMPARE(foco->mapToGlobal(QPoint(0, 0)), r->viewport()->mapToGlobal(celda.topLeft()));
        QCOMPARE(foco->width(), celda.width());
        if (editor == QLatin1String("txtEdit")) QCOMPARE(foco, static_cast<QWidget*>(r->Caja()));
        else QCOMPARE(foco->parentWidget(), static_cast<QWidget*>(w));
        // Opening an editor is not an edit; the mark comes with a change of its content.
        QVERIFY(!w->Ciclo().modificado());
    }

    // A key typed on a cell opens the box: filtered first in the coordinates
    // (a refused key opens the cell's text), as typed elsewhere.
    void abrirConTecla_data() {
        // The column, the text in the cell before, the option for the regional settings, the key
        // pressed, the text the box must open with, and whether that marks the format.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QString>("regional");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("marcado");
        namespace f = formatos;
        // A letter is no part of a number. The key is dropped, but the box still opens, on the
        // cell's own "2,5" and unmarked.
        QTest::newRow("letra") << int(f::kColHorizontal) << QStringLiteral("2,5") << QString() << QStringLiteral("x") << QStringLiteral("2,5") << false;
        // The point of the numeric keypad becomes the decimal comma. The key is accepted and
        // replaces the "2", so the box holds "," alone. In the next row, with the regional
        // settings switched off, the point stays a point.
        QTest::newRow("punto") << int(f::kColVertical) << QStringLiteral("2") << QString() << QStringLiteral(".") << QStringLiteral(",") << true;
        QTest::newRow("punto sin región") << int(f::kColVertical) << QStringLiteral("2") << QStringLiteral("Si") << QStringLiteral(".")
                                          << QStringLiteral(".") << true;
        // The key is judged against the text of the cell: "2,5" has its comma already, so a second
        // one is refused although the key would have replaced the whole text.
        QTest::newRow("segunda coma") << int(f::kColFinHorizontal) << QStringLiteral("2,5") << QString() << QStringLiteral(",")
                                      << QStringLiteral("2,5") << false;
        QTest::newRow("cifra") << int(f::kColFinVertical) << QStringLiteral("2,5") << QString() << QStringLiteral("7") << QStringLiteral("7") << true;
        QTest::newRow("menos") << int(f::kColHorizontal) << QStringLiteral("2,5") << QString() << QStringLiteral("-") << QStringLiteral("-") << true;
        QTest::newRow("espacio") << int(f::kColHorizontal) << QStringLiteral("2,5") << QString() << QStringLiteral(" ") << QStringLiteral("2,5") << false;
        // The size column takes the first key without the filter, so the "x" gets in. The filter
        // acts on the keys that follow, as the end of the test shows.
        QTest::newRow("tamaño sin filtro") << int(f::kColTamano) << QStringLiteral("10") << QString() << QStringLiteral("x") << QStringLiteral("x") << true;
        QTest::newRow("texto") << int(f::kColTexto) << QStringLiteral("FACTURA") << QString() << QStringLiteral("a") << QStringLiteral("a") << true;
    }
    void abrirConTecla() {
        QFETCH(int, columna);
        QFETCH(QString, celda);
        QFETCH(QString, regional);
        QFETCH(QString, tecla);
        QFETCH(QString, caja);
        QFETCH(bool, marcado);
        TresFormatos();
        // Set before the window opens and put back right after the key, ahead of the checks: a
        // failed check leaves the test at once and would otherwise leave the option set.
        GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), regional);
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        Celda(r, 1, columna, celda);  // row 2 is the fixed text "FACTURA"
        En(r, 1, columna);
        Teclear(tecla);
        GuardarOpcion(QStringLiteral("NoConfiguracionRegional"), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(r->Caja()));
        QCOMPARE(r->Caja()->text(), caja);
        // The caret is at the end, so the next key adds to the text and does not replace it.
        QCOMPARE(r->Caja()->cursorPosition(), static_cast<int>(caja.size()));
        QCOMPARE(Marcado(w), marcado);
        // Keys typed in the box go through the same filter, Tamaño too; the text is free.
        Teclear(QStringLiteral("1x"));
        // The "1" is taken and the "x" refused: "2,5" becomes "2,51", and the size "x" becomes
        // "x1". In the text column both stay, so "a" becomes "a1x".
        QCOMPARE(r->Caja()->text(), caja + (columna == formatos::kColTexto ? QStringLiteral("1x") : QStringLiteral("1")));
        Abandonar(w);
    }

    // Enter and Esc on the grid open the cell's editor on its own text,
    // not the moves between fields; nothing is marked.
    void introEscapeEnRejilla_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("intro en horizontal") << int(Qt::Key_Return) << int(formatos::kColHorizontal) << QStringLiteral("txtEdit")
                                             << QStringLiteral("2,5");
        QTest::newRow("escape en horizontal") << int(Qt::Key_Escape) << int(formatos::kColHorizontal) << QStringLiteral("txtEdit")
                                              << QStringLiteral("2,5");
        QTest::newRow("intro en color") << int(Qt::Key_Return) << int(formatos::kColColor) << QStringLiteral("comColor") << QStringLiteral("Negro");
        QTest::newRow("escape en campo") << int(Qt::Key_Escape) << int(formatos::kColCampo) << QStringLiteral("comCampo")
                                         << QStringLiteral("Texto Fijo");
    }
    void introEscapeEnRejilla() {
        QFETCH(int, tecla);
        QFETCH(int, columna);
        QFETCH(QString, editor);
        QFETCH(QString, texto);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        // The colour list is left on another item beforehand, so finding "Negro" in it proves that
        // opening took the value from the cell and not the last choice.
        w->comColor->setCurrentIndex(3);
        En(r, 1, columna);
        Tecla(tecla);
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        QCOMPARE(foco->objectName(), editor);
        if (auto* lista = qobject_cast<QComboBox*>(foco)) QCOMPARE(lista->currentText(), texto);
        else QCOMPARE(r->Caja()->text(), texto);
        QVERIFY(!w->Ciclo().modificado());
        // The same key with another meaning: the first one on the grid opened the editor, and this
        // Esc closes it and gives the focus back to the grid.
        Tecla(Qt::Key_Escape);
        QVERIFY(Cerrados(w));
        QCOMPARE(QApplication::focusWidget(), r);
    }

    // A list opened on a cell: its item; the first item on an empty cell;
    // the last value chosen on a cell outside the list, or for a typed key,
    // which is otherwise ignored.
    void abrirLista_data() {
        // antes is the item left in the list before it opens and despues the one it must show.
        // With an empty tecla the list is opened by a double click, otherwise by that key.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<int>("antes");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<int>("despues");
        QTest::addColumn<QString>("texto");
        namespace f = formatos;
        QTest::newRow("alineación vacía") << int(f::kColAlineacion) << QString() << 1 << QString() << 0 << QStringLiteral("Izquierda");
        QTest::newRow("si/no vacía") << int(f::kColSubrayado) << QString() << 1 << QString() << 0 << QStringLiteral("No");
        QTest::newRow("color vacío") << int(f::kColColor) << QString() << 3 << QString() << 0 << QStringLiteral("Negro");
        QTest::newRow("fuente vacía") << int(f::kColFuente) << QString() << 1 << QString() << 0 << QString();
        QTest::newRow("campo vacío") << int(f::kColCampo) << QString() << 2 << QString() << 0 << QString();
        QTest::newRow("color de la lista") << int(f::kColColor) << QStringLiteral("Rojo") << 1 << QString() << 4 << QStringLiteral("Rojo");
        QTest::newRow("sí") << int(f::kColNegrita) << QStringLiteral("Si") << 0 << QString() << 1 << QStringLiteral("Si");
        QTest::newRow("fuera de la lista") << int(f::kColColor) << QStringLiteral("Violeta") << 2 << QString() << 2 << QStringLiteral("Verde");
        // The comparison minds capitals: "rojo" is not the item "Rojo", so it counts as a value
        // outside the list and the last choice, "Verde", stays.
        QTest::newRow("otra caja") << int(f::kColColor) << QStringLiteral("rojo") << 2 << QString() << 2 << QStringLiteral("Verde");
        // The key opens the list but takes no part in the choice: neither the "Rojo" of the cell
        // nor the "r" typed moves it from "Azul".
        QTest::newRow("tecla") << int(f::kColColor) << QStringLiteral("Rojo") << 1 << QStringLiteral("r") << 1 << QStringLiteral("Azul");
        QTest::newRow("tecla en vacía") << int(f::kColNegrita) << QString() << 1 << QStringLiteral("n") << 1 << QStringLiteral("Si");
    }
    void abrirLista() {
        QFETCH(int, columna);
        QFETCH(QString, celda);
        QFETCH(int, antes);
        QFETCH(QString, tecla);
        QFETCH(int, despues);
        QFETCH(QString, texto);
        gFuentesPantalla = {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        QComboBox* lista = Lista(w, columna);
        // Both indexes must exist in the list; otherwise setCurrentIndex would select nothing and
        // the test would prove nothing.
        QVERIFY(lista->count() > std::max(antes, despues));
        lista->setCurrentIndex(antes);
        Celda(r, 0, columna, celda);
        if (tecla.isEmpty()) {
            DobleClic(r, 0, columna);
        } else {
            En(r, 0, columna);
            Teclear(tecla);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lista));
        QCOMPARE(lista->currentIndex(), despues);
        // The rows without a text check the index alone, as the first field and the first font
        // depend on the list that was loaded.
        if (!texto.isEmpty()) QCOMPARE(lista->currentText(), texto);
        // The cell keeps its text while the list is open, even where the list shows something
        // else; the value is written when the list is confirmed.
        QCOMPARE(Texto(r, 0, columna), celda);
        QVERIFY(!w->Ciclo().modificado());
        // Esc leaves the cell as it was.
        Tecla(Qt::Key_Escape);
        QVERIFY(Cerrados(w));
        QCOMPARE(QApplication::focusWidget(), r);
        QCOMPARE(Texto(r, 0, columna), celda);
        Abandonar(w);
    }

    // The box's text committed: the coordinates as numbers, the size as typed.
    void confirmarCaja_data() {
        // pegado tells whether the text is pasted at once or typed key by key, since typed keys
        // are filtered and pasted text is not.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("escrito");
        namespace f = formatos;
        QTest::newRow("vacío") << int(f::kColVertical) << QString() << false << QStringLiteral("0");
        // Confirming rewrites a coordinate as a number: "2,50" loses its last zero, "1234" gets
        // its thousands point and an empty box becomes "0".
        QTest::newRow("decimales") << int(f::kColHorizontal) << QStringLiteral("2,50") << false << QStringLiteral("2,5");
        QTest::newRow("miles") << int(f::kColFinHorizontal) << QStringLiteral("1234") << false << QStringLiteral("1.234");
        QTest::newRow("letras") << int(f::kColFinVertical) << QStringLiteral("a1b") << false << QStringLiteral("1");
        // The pasted letters get past the key filter, and no number can be read from them, so the
        // cell receives 0.
        QTest::newRow("pegado") << int(f::kColFinVertical) << QStringLiteral("abc") << true << QStringLiteral("0");
        QTest::newRow("tamaño") << int(f::kColTamano) << QStringLiteral("1234") << false << QStringLiteral("1234");
        // The size is not rewritten when confirmed: pasted letters stay, and "1234" gets no
        // thousands point.
        QTest::newRow("tamaño pegado") << int(f::kColTamano) << QStringLiteral("12a") << true << QStringLiteral("12a");
        QTest::newRow("texto") << int(f::kColTexto) << QStringLiteral("Total: 2,50") << false << QStringLiteral("Total: 2,50");
    }
    void confirmarCaja() {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(bool, pegado);
        QFETCH(QString, escrito);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        // Row 1 is the fixed text, where the text column can be opened too, so the same row serves
        // for each column in the table.
        DobleClic(r, 1, columna);
        QLineEdit* caja = r->Caja();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(caja));
        // The old text is deleted first, so the empty case confirms an empty box and the others
        // start from nothing.
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        if (pegado) pruebas::Pegar(caja, tecleado);
        else Teclear(tecleado);
        Tecla(Qt::Key_Return);
        QCOMPARE(Texto(r, 1, columna), escrito);
        QVERIFY(Cerrados(w));
        QCOMPARE(QApplication::focusWidget(), r);
        QCOMPARE(r->currentRow(), 1);
        // Enter confirms and goes one cell to the right. The colour column, where there is none
        // further, is covered by teclasEditor.
        QCOMPARE(r->currentColumn(), columna + 1);
        Abandonar(w);
    }

    // Enter, Up, Down and Esc in the box, Enter and Esc in a list: what is
    // stored, and where the current cell goes; never a new row.
    void teclasEditor_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<int>("filaFinal");
        QTest::addColumn<int>("columnaFinal");
        namespace f = formatos;
        const int h = f::kColHorizontal, fv = f::kColFinVertical, color = f::kColColor, si = f::kColCursiva;
        QTest::newRow("intro") << h << 0 << int(Qt::Key_Return) << true << 0 << h + 1;
        QTest::newRow("intro del teclado numérico") << fv << 1 << int(Qt::Key_Enter) << true << 1 << fv + 1;
        // Up stores the text and would go one row up; on the first row it stores and stays. Down
        // on the last row likewise stores and stays, without adding a row.
        QTest::newRow("arriba en la primera") << h << 0 << int(Qt::Key_Up) << true << 0 << h;
        QTest::newRow("arriba") << h << 1 << int(Qt::Key_Up) << true << 0 << h;
        QTest::newRow("abajo en la última") << h << 1 << int(Qt::Key_Down) << true << 1 << h;
        QTest::newRow("abajo") << h << 0 << int(Qt::Key_Down) << true << 1 << h;
        QTest::newRow("escape") << h << 1 << int(Qt::Key_Escape) << false << 1 << h;
        // Colour is the last column, so Enter stores and the current cell stays where it is; in
        // the yes/no list of the next row it goes on to the next column.
        QTest::newRow("intro en color") << color << 1 << int(Qt::Key_Return) << true << 1 << color;
        QTest::newRow("intro en una lista") << si << 0 << int(Qt::Key_Return) << true << 0 << si + 1;
        QTest::newRow("lista escape") << color << 0 << int(Qt::Key_Escape) << false << 0 << color;
    }
    void teclasEditor() {
        QFETCH(int, columna);
        QFETCH(int, fila);
        QFETCH(int, tecla);
        QFETCH(bool, guardado);
        QFETCH(int, filaFinal);
        QFETCH(int, columnaFinal);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        const bool lista = columna == formatos::kColColor || columna == formatos::kColCursiva;
        const QString antes = Texto(r, fila, columna);
        DobleClic(r, fila, columna);
        // A value the cell does not hold: "9", "Rojo" or "Si".
        const QString nuevo = lista ? (columna == formatos::kColColor ? QStringLiteral("Rojo") : QStringLiteral("Si")) : QStringLiteral("9");
        QVERIFY(nuevo != antes);
        // In a list the first letter is enough to choose: "R" gives "Rojo" and "S" gives "Si".
        Teclear(lista ? nuevo.left(1) : QStringLiteral("9"));
        if (lista) QCOMPARE(Lista(w, columna)->currentText(), nuevo);
        else {
            // The text is selected and typed over, so the box holds exactly "9" and not the old
            // number with a 9 added to it.
            r->Caja()->selectAll();
            Teclear(nuevo);
        }
        QVERIFY(w->Ciclo().modificado());
        Tecla(tecla);
        // Esc gives the cell its old text back; the other keys leave the new one.
        QCOMPARE(Texto(r, fila, columna), guardado ? nuevo : antes);
        QCOMPARE(r->rowCount(), 2);
        QCOMPARE(r->currentRow(), filaFinal);
        QCOMPARE(r->currentColumn(), columnaFinal);
        QVERIFY(Cerrados(w));
        QCOMPARE(QApplication::focusWidget(), r);
        // The other row holds no trace of the edit.
        QVERIFY(Texto(r, 1 - fila, columna) != nuevo);
        Abandonar(w);
    }

    // Up and Down in a list over a cell move its choice, as in any list:
    // the list stays open, the grid's row stays, and Enter stores the
    // choice into the cell the list was opened on.
    void flechasEnLista_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("paso");  // from the item the list opened on
        namespace f = formatos;
        QTest::newRow("campo abajo") << int(f::kColCampo) << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("campo arriba") << int(f::kColCampo) << 1 << int(Qt::Key_Up) << -1;
        // The first field of the list has nothing above it, so Up leaves the choice as it is and
        // the format stays unmarked.
        QTest::newRow("campo arriba en el primero") << int(f::kColCampo) << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("campo abajo en la última fila") << int(f::kColCampo) << 1 << int(Qt::Key_Down) << 1;
        QTest::newRow("color abajo") << int(f::kColColor) << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("si/no abajo") << int(f::kColCursiva) << 1 << int(Qt::Key_Down) << 1;
    }
    void flechasEnLista() {
        QFETCH(int, columna);
        QFETCH(int, fila);
        QFETCH(int, tecla);
        QFETCH(int, paso);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        QComboBox* lista = Lista(w, columna);
        const QString antes = Texto(r, fila, columna);
        DobleClic(r, fila, columna);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lista));
        // The item expected is read before the key is sent, counted from the one the list opened
        // on; afterwards the current index has already moved.
        const QString elegido = lista->itemText(lista->currentIndex() + paso);
        Tecla(tecla);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lista));
        QVERIFY(!lista->isHidden());
        QCOMPARE(lista->currentText(), elegido);
        QCOMPARE(r->currentRow(), fila);
        // The arrow changes the list and marks the format, but the cell is not written until
        // Enter.
        QCOMPARE(Texto(r, fila, columna), antes);
        QCOMPARE(w->Ciclo().modificado(), paso != 0);
        Tecla(Qt::Key_Return);
        QCOMPARE(Texto(r, fila, columna), elegido);
        QCOMPARE(r->currentRow(), fila);
        // Enter goes one column to the right, except from the colour, which is the last one: the
        // smaller of columna + 1 and the colour column.
        QCOMPARE(r->currentColumn(), std::min(columna + 1, int(formatos::kColColor)));
        QVERIFY(Cerrados(w));
        Abandonar(w);
    }

    // Letters typed in the open list choose the first item, in the list's
    // order, that begins with them: the field itself before longer names
    // that begin with it, whichever item was chosen before; the same letter
    // again goes on to the next item that begins with it.
    void tecleadoEnLista_data() {
        QTest::addColumn<int>("fila");  // row 0 holds "Numero", row 1 "Texto Fijo"
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("elegido");
        QTest::newRow("sobre sí mismo") << 0 << QStringLiteral("Numero") << QStringLiteral("Numero");
        QTest::newRow("desde otro") << 1 << QStringLiteral("Numero") << QStringLiteral("Numero");
        QTest::newRow("minúsculas") << 0 << QStringLiteral("numero") << QStringLiteral("Numero");
        QTest::newRow("una letra") << 1 << QStringLiteral("N") << QStringLiteral("Numero");
        // "Z" chooses "Zona Cliente". No field begins with "Zq", so the second letter changes
        // nothing and the choice stays.
        QTest::newRow("sin más coincidencia") << 1 << QStringLiteral("Zq") << QStringLiteral("Zona Cliente");
        // No field begins with "nn", so the second "n" counts as the same letter again and goes
        // from "Numero" to the next field in n, "Notas".
        QTest::newRow("la misma letra") << 1 << QStringLiteral("nn") << QStringLiteral("Notas");
    }
    void tecleadoEnLista() {
        QFETCH(int, fila);
        QFETCH(QString, palabra);
        QFETCH(QString, elegido);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        DobleClic(r, fila, formatos::kColCampo);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->comCampo));
        Teclear(palabra);
        QCOMPARE(w->comCampo->currentText(), elegido);
        QCOMPARE(r->currentRow(), fila);
        Tecla(Qt::Key_Return);
        QCOMPARE(Texto(r, fila, formatos::kColCampo), elegido);
        Abandonar(w);
    }

    // A click on the grid while an editor is open: the box's text into the
    // cell it edited, a list's value into its own cell of the row it was
    // opened on; the clicked cell is current.
    void clicConEditor_data() {
        // The cell edited is in row 0, and the click goes to another column of row 1, so a value
        // written by the new current row or column would show up in the wrong place.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("escrito");
        namespace f = formatos;
        QTest::newRow("caja") << int(f::kColHorizontal) << QStringLiteral("9") << QStringLiteral("9");
        QTest::newRow("campo") << int(f::kColCampo) << QStringLiteral("Cuadro") << QStringLiteral("Cuadro");
        QTest::newRow("alineación") << int(f::kColAlineacion) << QStringLiteral("D") << QStringLiteral("Derecha");
        QTest::newRow("color") << int(f::kColColor) << QStringLiteral("R") << QStringLiteral("Rojo");
        QTest::newRow("subrayado") << int(f::kColSubrayado) << QStringLiteral("S") << QStringLiteral("Si");
    }
    void clicConEditor() {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, escrito);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        // The text of the row about to be clicked is kept, to prove afterwards that the edit did
        // not land in it.
        const QString otra = Texto(r, 1, columna);
        DobleClic(r, 0, columna);
        if (columna == formatos::kColHorizontal) r->Caja()->selectAll();
        Teclear(tecleado);
        // The click must fall on a cell with another column than the one edited, so the horizontal
        // box is paired with the vertical column and the lists with the horizontal one.
        const int destino = columna == formatos::kColHorizontal ? formatos::kColVertical : formatos::kColHorizontal;
        Clic(r, 1, destino);
        QCOMPARE(Texto(r, 0, columna), escrito);
        QCOMPARE(Texto(r, 1, columna), otra);
        QCOMPARE(r->currentRow(), 1);
        QCOMPARE(r->currentColumn(), destino);
        QVERIFY(Cerrados(w));
        Abandonar(w);
    }

    // The row buttons and Ctrl+N on each grid: a row below the current one,
    // none below an empty Campo; the delete cases. The buttons mark the
    // format, Ctrl+N never does.
    void filas_data() {
        // A row gives the tab, the way to act, the Campo of each line before, the current cell,
        // the lines expected after and the current cell expected after.
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QStringList>("despues");
        QTest::addColumn<int>("filaFinal");
        QTest::addColumn<int>("columnaFinal");
        const QString v;
        const QString nuevo = QStringLiteral("nuevo"), elimina = QStringLiteral("eliminar"), ctrl = QStringLiteral("ctrl+n");
        // With A, B and C and the current cell in A, the blank row goes in at index 1, B and C
        // move down, and the current cell becomes the Campo of the new row.
        QTest::newRow("nueva en medio") << 0 << nuevo << QStringList{"A", "B", "C"} << 0 << 5 << QStringList{"A", v, "B", "C"} << 1 << 0;
        QTest::newRow("nueva al final") << 1 << nuevo << QStringList{"A", "B"} << 1 << 3 << QStringList{"A", "B", v} << 2 << 0;
        // The current row has no Campo yet, so no second blank row is added and the current cell
        // does not move, not even to the first column.
        QTest::newRow("nueva sin campo") << 2 << nuevo << QStringList{"A", v} << 1 << 4 << QStringList{"A", v} << 1 << 4;
        QTest::newRow("ctrl+n") << 1 << ctrl << QStringList{"A", "B"} << 0 << 2 << QStringList{"A", v, "B"} << 1 << 0;
        QTest::newRow("ctrl+n sin campo") << 0 << ctrl << QStringList{"A", v} << 1 << 4 << QStringList{"A", v} << 1 << 4;
        // Deleting the one row that is left empties it, so the grid does not go below one row.
        QTest::newRow("eliminar la única") << 2 << elimina << QStringList{"A"} << 0 << 3 << QStringList{v} << 0 << 0;
        // With the last row deleted, the row above becomes current, 2 to 1. In the next case the
        // row that moves up, C, takes the index of the deleted one.
        QTest::newRow("eliminar la última") << 0 << elimina << QStringList{"A", "B", "C"} << 2 << 6 << QStringList{"A", "B"} << 1 << 0;
        QTest::newRow("eliminar en medio") << 1 << elimina << QStringList{"A", "B", "C"} << 1 << 2 << QStringList{"A", "C"} << 1 << 0;
    }
    void filas() {
        QFETCH(int, pestana);
        QFETCH(QString, via);
        QFETCH(QStringList, campos);
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(QStringList, despues);
        QFETCH(int, filaFinal);
        QFETCH(int, columnaFinal);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, pestana);
        const AreaFormato area = frmFormatosImpresion::AreaDePestana(pestana);
        formatos::ItemsArea filas;
        for (const QString& c : campos) {
            formatos::FilaItem f;
            f[formatos::kColCampo] = c;
            // The colour repeats the name of its row, so the loop below can tell whether the cells
            // of a row moved together or the Campo alone did.
            f[formatos::kColColor] = c.isEmpty() ? QString() : c + QStringLiteral("-color");
            filas.push_back(f);
        }
        // The rows are loaded through the window's own method, without keys or database, so the
        // format starts unmarked with exactly these lines.
        w->PonerFilas(area, filas);
        En(r, fila, columna);
        // The buttons are named by area, as in btnCabNuevo or btnPieEliminar, so the tab number
        // gives the prefix.
        const QString prefijo = pestana == 0 ? QStringLiteral("Cab") : pestana == 1 ? QStringLiteral("Det") : QStringLiteral("Pie");
        if (via == QLatin1String("ctrl+n")) {
            Tecla(Qt::Key_N, Qt::ControlModifier);
        } else {
            auto* boton = w->findChild<QPushButton*>(QStringLiteral("btn") + prefijo + (via == QLatin1String("nuevo") ? QStringLiteral("Nuevo")
                                                                                                                   : QStringLiteral("Eliminar")));
            QVERIFY(boton);
            QVERIFY(boton->isVisible());
            QCOMPARE(boton->toolTip(), via == QLatin1String("nuevo") ? QString::fromUtf8("Nueva Línea (Ctrl+N)") : QString::fromUtf8("Eliminar Línea"));
            QTest::mouseClick(boton, Qt::LeftButton);
            QApplication::processEvents();
        }
        QStringList leidos;
        for (int f = 0; f < r->rowCount(); ++f) {
            leidos << Texto(r, f, formatos::kColCampo);
            // Whole rows move.
            QCOMPARE(Texto(r, f, formatos::kColColor), leidos.last().isEmpty() ? QString() : leidos.last() + QStringLiteral("-color"));
        }
        QCOMPARE(leidos, despues);
        QCOMPARE(r->currentRow(), filaFinal);
        QCOMPARE(r->currentColumn(), columnaFinal);
        QCOMPARE(QApplication::focusWidget(), r);
        // The button marks the format even in the case where it adds no row, because the current
        // Campo is empty.
        QCOMPARE(Marcado(w), via != QLatin1String("ctrl+n"));
        Abandonar(w);
    }

    // An editor open when a row is inserted or deleted, or the tab changes,
    // is stored into the cell it was opened on first.
    void editorAbiertoAlCambiar_data() {
        // The new row, the deletion and the change of tab all take the focus from the editor; the
        // column decides whether that editor is the box or a list.
        QTest::addColumn<QString>("accion");
        QTest::addColumn<int>("columna");
        QTest::newRow("nueva con la caja") << QStringLiteral("nueva") << int(formatos::kColHorizontal);
        QTest::newRow("nueva con una lista") << QStringLiteral("nueva") << int(formatos::kColColor);
        QTest::newRow("eliminar con una lista") << QStringLiteral("eliminar") << int(formatos::kColColor);
        QTest::newRow("pestaña con la caja") << QStringLiteral("pestaña") << int(formatos::kColHorizontal);
        QTest::newRow("pestaña con una lista") << QStringLiteral("pestaña") << int(formatos::kColColor);
    }
    void editorAbiertoAlCambiar() {
        QFETCH(QString, accion);
        QFETCH(int, columna);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        const bool lista = columna == formatos::kColColor;
        // The editor belongs to row 0, the first row. A new row goes below it, so after storing,
        // the value must still be found in row 0.
        DobleClic(r, 0, columna);
        if (!lista) r->Caja()->selectAll();
        Teclear(lista ? QStringLiteral("R") : QStringLiteral("9"));
        const QString nuevo = lista ? QStringLiteral("Rojo") : QStringLiteral("9");
        if (accion == QLatin1String("nueva")) QTest::mouseClick(w->btnCabNuevo, Qt::LeftButton);
        else if (accion == QLatin1String("eliminar")) QTest::mouseClick(w->btnCabEliminar, Qt::LeftButton);
        else w->tabFichero->setCurrentIndex(1);
        QApplication::processEvents();
        QVERIFY(Cerrados(w));
        if (accion == QLatin1String("eliminar")) {
            // The edited row is gone; the next one came up untouched.
            QCOMPARE(Texto(r, 0, formatos::kColCampo), QStringLiteral("Texto Fijo"));
            // The deleted row took its edit with it. Had the value been stored after the deletion,
            // it would have landed in the row that moved up to index 0.
            QVERIFY(Texto(r, 0, columna) != nuevo);
        } else {
            QCOMPARE(Texto(r, 0, columna), nuevo);
            QVERIFY(Texto(r, 1, columna) != nuevo);
        }
        // The lists are shared by the three grids, so a value stored after the tab changed could
        // end up in the grid of the new tab.
        for (QTableWidget* otra : {static_cast<QTableWidget*>(w->gridDetalle), static_cast<QTableWidget*>(w->gridPie)})
            QVERIFY(Texto(otra, 0, columna) != nuevo);
        Abandonar(w);
    }

    // Nothing marks while a format is being added; commits alone never mark.
    void marcado() {
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        // The cell holds "2,50" before it is opened. Confirming without a key rewrites it as
        // "2,5", and even that change of the text does not mark the format.
        Celda(r, 0, formatos::kColHorizontal, QStringLiteral("2,50"));
        DobleClic(r, 0, formatos::kColHorizontal);
        Tecla(Qt::Key_Return);
        QCOMPARE(Texto(r, 0, formatos::kColHorizontal), QStringLiteral("2,5"));
        DobleClic(r, 0, formatos::kColColor);
        // The list opens on the first colour, so Up has nothing to choose and no change is
        // reported.
        Tecla(Qt::Key_Up);
        QVERIFY(!w->Ciclo().modificado());
        // A choice in a list marks.
        DobleClic(r, 1, formatos::kColAlineacion);
        Teclear(QStringLiteral("D"));
        QVERIFY(Marcado(w));
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().modificado());

        // From here on a format is being added: a field chosen in the list, keys, and both row
        // buttons must leave modificado false and the code box open, since the state of adding
        // already enables the save.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo().anadiendo());
        r = Pestana(w, 0);
        DobleClic(r, 0, formatos::kColCampo);
        Teclear(QStringLiteral("Cuadro"));
        Tecla(Qt::Key_Return);
        Teclear(QStringLiteral("7"));
        Tecla(Qt::Key_Return);
        QTest::mouseClick(w->btnCabNuevo, Qt::LeftButton);
        QTest::mouseClick(w->btnCabEliminar, Qt::LeftButton);
        QVERIFY(w->Ciclo().anadiendo());
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(Caja(w, 0)->isEnabled());
        Abandonar(w);
    }

    // A colour picked and saved at once is stored, by the button, the key
    // and the duplicate.
    void guardarConListaAbierta_data() {
        // The three ways to store share one need: the value of the open list has to reach the cell
        // before the rows are read from the grid.
        QTest::addColumn<QString>("via");
        QTest::newRow("botón") << QStringLiteral("boton");
        QTest::newRow("ctrl+g") << QStringLiteral("ctrl+g");
        QTest::newRow("duplicar") << QStringLiteral("duplicar");
    }
    void guardarConListaAbierta() {
        QFETCH(QString, via);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        RejillaEditable* r = Pestana(w, 0);
        DobleClic(r, 1, formatos::kColColor);
        Teclear(QStringLiteral("R"));
        QCOMPARE(w->comColor->currentText(), QStringLiteral("Rojo"));
        // The list is still open at this point; no Enter has written "Rojo" into the cell.
        QVERIFY(!w->comColor->isHidden());
        int codigo = 3;
        if (via == QLatin1String("boton")) {
            Boton(w, QStringLiteral("guardar"))->trigger();
        } else if (via == QLatin1String("ctrl+g")) {
            Tecla(Qt::Key_G, Qt::ControlModifier);
        } else {
            // The duplicate is stored under the code given in the input box, so the colour is
            // looked for in format 9 and not in 3.
            codigo = 9;
            e->ui.ResponderEntrada(QStringLiteral("9"));
            Boton(w, QStringLiteral("duplicar"))->trigger();
        }
        QApplication::processEvents();
        const QString color = BaseDatosCompartida()
                                  .Scalar(db::SentenciaSql("SELECT Color FROM %1 WHERE Codigo = ? AND Ubicacion = ? AND Linea = 2", {db::Identificador::De(kItems)}),
                                          {Valor(codigo), Valor(pruebas::kCabecera)})
                                  .Texto();
        QCOMPARE(color, QStringLiteral("Rojo"));
        QVERIFY(!w->Ciclo().modificado());
    }

    // Enter and Tab go through the boxes above the areas as they are read,
    // row by row, then into the area's grid; what is typed after each key
    // lands in the box it reached. A tick box that cannot be used is passed over.
    void ordenDeLectura_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("conDetalle");  // format 3, of invoices; else 7, of receipts
        QTest::addColumn<QStringList>("camino");  // "control=text typed there" (nothing typed in lists, tick boxes and grids)
        // The path is built from two halves with the detail box between them. For receipts that
        // box is disabled, so the halves are joined directly and the focus has to jump over it.
        const QStringList antes{"bdCampo_1=Facturas nuevas", "comFichero", QString::fromUtf8("chkTamaño")};
        const QStringList despues{"bdCampo_2=21", "bdCampo_3=29,7", "bdCampo_4=8", "bdCampo_5=3,5",
                                  "bdCampo_6=logo.bmp", "bdCampo_7=1,5", "bdCampo_8=2", "gridCabecera"};
        for (const auto& [nombre, tecla] : {std::pair{"Intro", Qt::Key_Return}, std::pair{"Tab", Qt::Key_Tab}}) {
            QTest::addRow("facturas, %s", nombre) << int(tecla) << true << antes + QStringList{"chkDetalle"} + despues;
            QTest::addRow("recibos, %s", nombre) << int(tecla) << false << antes + despues;
        }
    }
    void ordenDeLectura() {
        QFETCH(int, tecla);
        QFETCH(bool, conDetalle);
        QFETCH(QStringList, camino);
        TresFormatos();
        auto* w = Abrir();
        QVERIFY(w);
        // Goes to the last format by code, 7, the receipts one.
        if (!conDetalle) Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Caja(w, 0)->text(), conDetalle ? QStringLiteral("3") : QStringLiteral("7"));
        QCOMPARE(w->chkDetalle->isEnabled(), conDetalle);
        Caja(w, 1)->setFocus();
        Caja(w, 1)->selectAll();
        QApplication::processEvents();
        RecorrerFoco(w, tecla, camino);
        // A failed check inside RecorrerFoco returns from that helper alone, so the test has to
        // ask and stop here by itself.
        if (QTest::currentTestFailed()) return;
        Abandonar(w);
    }

    // The item editor lists each font family once, by its name alone, the
    // system's plain sans font first: "DejaVu Sans" where the system has it,
    // else its general sans family. A new item's font list opens on it, and
    // the item is stored with that name.
    void fuentePredeterminada_data() {
        QTest::addColumn<QStringList>("pantalla");  // none: this desktop's own fonts, DejaVu Sans from two foundries
        QTest::addColumn<QString>("sans");
        QTest::addColumn<QString>("defecto");
        // With no fonts given, the test asks the desktop for its real ones; the other rows give a
        // fixed set and the sans family the system would name.
        QTest::newRow("escritorio") << QStringList() << QString() << "DejaVu Sans";
        QTest::newRow("DejaVu Sans entre otras") << QStringList{"C059", "Courier New", "DejaVu Sans", "DejaVu Serif"} << "Nimbus Sans"
                                                 << "DejaVu Sans";
        QTest::newRow("sin DejaVu Sans") << QStringList{"C059", "Nimbus Roman", "Nimbus Sans"} << "Nimbus Sans" << "Nimbus Sans";
    }
    void fuentePredeterminada() {
        QFETCH(QStringList, pantalla);
        QFETCH(QString, sans);
        QFETCH(QString, defecto);
        // Declared outside the block so that the two font files stay loaded until the test ends;
        // destroyed earlier, the names read from the desktop would no longer match its fonts.
        std::unique_ptr<pruebas::DosFundiciones> dos;
        if (pantalla.isEmpty()) {
            dos = std::make_unique<pruebas::DosFundiciones>();
            QVERIFY(dos->Cargada());
            const sistema::SistemaEscritorio escritorio;
            pantalla = escritorio.FuentesPantalla();
            sans = escritorio.FuenteSans();
        }
        gFuentesPantalla = pantalla;
        // The printer gets the same fonts as the screen: the editor lists as many as the printer
        // has, so a shorter printer list would cut off the end.
        e->impresion.fuentes = pantalla;
        e->sistema.fuenteSans = sans;
        auto* w = Abrir();
        QVERIFY(w);
        QStringList lista;
        for (int i = 0; i < w->comFuente->count(); ++i) lista << w->comFuente->itemText(i);
        QCOMPARE(lista.value(0), defecto);
        QCOMPARE(w->comFuente->currentText(), defecto);
        // Both lists are sorted before comparing: the default was moved to the front, so the order
        // differs, but the names must be the same ones, with none missing or repeated.
        QStringList ordenada = lista;
        ordenada.sort();
        QStringList esperada = pantalla;
        esperada.sort();
        QCOMPARE(ordenada, esperada);
        // Qt adds the foundry in brackets to a family that several foundries supply, so a bracket
        // in the list means a name that was not reduced to the family.
        for (const QString& f : lista) QVERIFY2(!f.contains(QLatin1Char('[')), qPrintable(f));

        Tecla(Qt::Key_D, Qt::ControlModifier);
        Escribir(Caja(w, 1), QStringLiteral("Fuentes"));
        RejillaEditable* r = Pestana(w, 0);
        Celda(r, 0, formatos::kColCampo, QStringLiteral("Texto Fijo"));
        En(r, 0, formatos::kColFuente);
        // The cell is empty, so the list opens on its first item, the default font, and the second
        // Enter stores it without any choice being made.
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->comFuente));
        QCOMPARE(w->comFuente->currentText(), defecto);
        Tecla(Qt::Key_Return);
        QCOMPARE(Texto(r, 0, formatos::kColFuente), defecto);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(BaseDatosCompartida()
                     .Scalar(db::SentenciaSql("SELECT Fuente FROM %1 WHERE Codigo = 1 AND Ubicacion = ?", {db::Identificador::De(kItems)}),
                             {Valor(pruebas::kCabecera)})
                     .Texto(),
                 defecto);
    }

    // A format typed by keys alone in the three tabs, saved and read back.
    void porTeclado() {
        gFuentesPantalla = {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Caja(w, 0)->text(), QStringLiteral("1"));
        // Enter accepts the proposed code and goes to the description, where the next text is
        // typed.
        Tecla(Qt::Key_Return);
        Teclear(QStringLiteral("Teclado"));
        QCOMPARE(w->comFichero->currentText(), formatos::Clases().first());
        // Fills one whole row from the first column to the last by keys, relying on Enter to move
        // one column to the right after storing. An empty texto means that the item has no
        // editable text cell. The current cell must be the Campo of the row to fill.
        const auto fila = [&](RejillaEditable* r, const QString& campo, const QString& texto) {
            // Space opens the list of Campo, a typed prefix chooses; Enter stores and moves right.
            // (A space in the list opens its drop-down: the first word alone.)
            Tecla(Qt::Key_Space);
            Elegir(campo.section(QLatin1Char(' '), 0, 0));
            QCOMPARE(w->comCampo->currentText(), campo);
            Tecla(Qt::Key_Return);
            if (!texto.isEmpty()) {
                Teclear(texto);
                Tecla(Qt::Key_Return);
            } else {
                // The text column opens no editor for this field, so there is nothing to confirm
                // and the arrow is what moves on to the horizontal position.
                Tecla(Qt::Key_Right);
            }
            // The first key opens the box and the rest goes into it. This is the horizontal
            // position, stored as 2.5, and the next text is the vertical one, stored as -1.
            Teclear(QStringLiteral("2,50"));
            Tecla(Qt::Key_Return);
            Teclear(QStringLiteral("-1"));
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Return);  // Alineacion: the cell's item, the first
            Elegir(QStringLiteral("D"));
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Return);  // Fuente
            Elegir(QStringLiteral("C"));
            Tecla(Qt::Key_Return);
            Teclear(QStringLiteral("12"));
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Space);  // Negrita
            Elegir(QStringLiteral("S"));
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Space);  // Cursiva: "No"
            Tecla(Qt::Key_Return);
            // Underline is passed over without opening its list, so the cell stays empty; the
            // check on the stored row accepts a Null, an empty value or false.
            Tecla(Qt::Key_Right);
            Teclear(QStringLiteral("1234"));
            Tecla(Qt::Key_Return);
            Teclear(QStringLiteral("3"));
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Space);
            Elegir(QStringLiteral("R"));
            Tecla(Qt::Key_Return);
            // Colour is the last column, so the Enter that stores it leaves the cell current and
            // no new row appears.
            QCOMPARE(r->currentColumn(), int(formatos::kColColor));
            QVERIFY(Cerrados(w));
        };
        for (int p = 0; p < 3; ++p) {
            RejillaEditable* r = Pestana(w, p);
            // One click to put the focus on the grid, as a start for the keys; what follows in
            // this tab is typed.
            En(r, 0, formatos::kColCampo);
            fila(r, QStringLiteral("Texto Fijo"), QStringLiteral("Hola"));
            // Ctrl+N adds the second row below the first and makes its Campo current, just where
            // the next call has to start.
            Tecla(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(r->currentRow(), 1);
            fila(r, QStringLiteral("Cuadro"), QString());
        }
        QVERIFY(w->Ciclo().anadiendo());
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().anadiendo());
        for (const QString& ubicacion : {pruebas::kCabecera, pruebas::kDetalle, pruebas::kPie}) {
            db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
                db::SentenciaSql("SELECT Linea, Campo, Texto, Horizontal, Vertical, Alineacion, Fuente, \"Tamaño\", Negrita, Cursiva, "
                                 "Subrayado, FinHorizontal, FinVertical, Color FROM %1 WHERE Codigo = 1 AND Ubicacion = ? ORDER BY Linea",
                                 {db::Identificador::De(kItems)}),
                {Valor(ubicacion)});
            for (int linea = 1; linea <= 2; ++linea, rs.MoveNext()) {
                QVERIFY2(!rs.Eof(), qPrintable(ubicacion));
                QCOMPARE(rs.Field(0).Entero(), linea);
                QCOMPARE(rs.Field(1).Texto(), linea == 1 ? QStringLiteral("Texto Fijo") : QStringLiteral("Cuadro"));
                if (linea == 1) QCOMPARE(rs.Field(2).Texto(), QStringLiteral("Hola"));
                else QCOMPARE(rs.Field(2).EsNulo() ? QString() : rs.Field(2).Texto(), QString());
                QCOMPARE(rs.Field(3).Doble(), 2.5);
                QCOMPARE(rs.Field(4).Doble(), -1.0);
                QCOMPARE(rs.Field(5).Texto(), QStringLiteral("Derecha"));
                QCOMPARE(rs.Field(6).Texto(), QStringLiteral("Courier New"));
                QCOMPARE(rs.Field(7).Entero(), 12);
                QCOMPARE(rs.Field(8).Booleano(), true);
                QCOMPARE(rs.Field(9).Booleano(), false);
                QVERIFY(rs.Field(10).EsNuloOVacio() || !rs.Field(10).Booleano());
                QCOMPARE(rs.Field(11).Doble(), 1234.0);
                QCOMPARE(rs.Field(12).Doble(), 3.0);
                QCOMPARE(rs.Field(13).Texto(), QStringLiteral("Rojo"));
            }
            // Two rows were typed in each area and no third one may be stored, such as a blank row
            // left in the grid.
            QVERIFY(rs.Eof());
        }
    }
};

REGISTRAR_PRUEBA(PruebaFormatosImpresion)

}  // namespace PRUEBA_UNICA

#include "tst_frmFormatosImpresion.moc"
