// The article label window offscreen inside the real main window: its
// set-up, the range selection into the available list, the moves between
// the lists, the keys, and the print list printed on the test printer.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "platform/printer/ImpresionQt.h"
#include "printing/modPaginaImpresa.h"
#include "reports/frmEtiquetasArticulos.h"
#include "reports/modEtiquetasArticulos.h"
#include "support/EmpresaPrueba.h"
#include "support/LectorCodigo39.h"
#include "support/Pdf.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <tuple>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

// Adds one article to the shared company database. The supplier reference is written only when one
// is given, so the other articles leave that column unset and cannot be found by supplier.
void Articulo(const QString& ref, const QString& descripcion, double stock, const QString& proveedor = QString()) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), ref).Con(QStringLiteral("Descripcion"), descripcion).Con(QStringLiteral("Stock"), stock);
    if (!proveedor.isEmpty()) f.Con(QStringLiteral("Referencia Proveedor"), proveedor);
    f.Guardar();
}

// Turns a list into "reference|description|copies" strings, so a whole list can be compared in one
// go. The first three cells of each row must hold an item, because item() returns null for a cell
// without one.
QStringList Filas(const QTableWidget* g) {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << QStringLiteral("%1|%2|%3").arg(g->item(i, 0)->text(), g->item(i, 1)->text(), g->item(i, 2)->text());
    return r;
}

// The recorded boxes of a page painted as the printer would, at its
// resolution, on white paper (positions from the paper's corner).
QImage PintarCajas(const std::vector<impresion::Primitiva>& primitivas, int ppp) {
    // Centimetres to printer dots through inches: the 21.0 cm width at 300 dots per inch gives
    // 2480.3, cut to 2480 pixels.
    const auto px = [ppp](double cm) { return cm / 2.54 * ppp; };
    QImage hoja(static_cast<int>(px(21.0)), static_cast<int>(px(29.7)), QImage::Format_Grayscale8);
    hoja.fill(Qt::white);
    QPainter g(&hoja);
    // An outline would spread beyond each rectangle, widening the bars and narrowing the spaces
    // between them, and the scanned symbol would no longer be the one recorded.
    g.setPen(Qt::NoPen);
    for (const auto& x : primitivas)
        if (x.tipo == impresion::Primitiva::CuadroRelleno && x.pagina == 1) {
            g.setBrush(x.color);
            g.drawRect(QRectF(QPointF(px(x.x1), px(x.y1)), QPointF(px(x.x2), px(x.y2))));
        }
    return hoja;
}

// The references of a sheet of 13-character codes, one per label.
QString ReferenciaLarga(int i) { return QStringLiteral("MESA-%1.ROBLE").arg(i, 2, 10, QLatin1Char('0')); }

}  // namespace

// Each test, and each data row of a test, runs between its own init() and cleanup(). A slot named
// like a test plus "_data" supplies its rows. The tests reach the window's widgets directly; in
// bdCampo, 0 is the copies, 1 and 2 the range bounds, 3 the starting row and 4 the starting
// column.
class PruebaEtiquetasArticulosVentana : public PruebaConPrincipal {
    Q_OBJECT

    frmEtiquetasArticulos* Abrir() { return qobject_cast<frmEtiquetasArticulos*>(AbrirDesde(QStringLiteral("mnuLisEtiArticulos"))); }
    // The second pass gives work queued while the first one ran a chance to be delivered before
    // the test looks at the result.
    static void Procesar() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Counts the windows inside the main window's MDI area. A window that is closing may still be
    // listed, so the tests that close one call Vaciar() before counting.
    int Ventanas() const { return static_cast<int>(principal->Area()->subWindowList().size()); }
    // Fills both bounds and calls the list refresh directly, without going through F5 or the
    // focus. Tests about the keys or about leaving a field therefore set the fields themselves.
    static void Rango(frmEtiquetasArticulos* w, const QString& desde, const QString& hasta) {
        w->bdCampo[1]->setText(desde);
        w->bdCampo[2]->setText(hasta);
        w->actualiza_lista();
        Procesar();
    }
    // Recovers the label grid from the recorded print. Each "Ref: " text gives
    // "row,column:reference", in printing order. Positions are in cm and 567 twips make one cm;
    // rows are 1984.5 twips apart from 567, columns 3969 apart from 56.7. A text at x 7.1 and y
    // 4.5 cm gives 3969/3969 + 1 = 2 and 1984.5/1984.5 + 1 = 2, so "2,2:". These steps are those
    // of the 7 cm label, so with another width only the number of entries means anything.
    QStringList Impresas() const {
        QStringList r;
        for (const auto& x : e->impresion.primitivas)
            if (x.tipo == impresion::Primitiva::Texto && x.texto.startsWith(QStringLiteral("Ref: ")))
                r << QStringLiteral("%1,%2:%3")
                         .arg(std::lround((x.y1 * 567 - 567) / 1984.5) + 1)
                         .arg(std::lround((x.x1 * 567 - 56.7) / 3969) + 1)
                         .arg(x.texto.mid(5));
        return r;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    // Runs before every data row, so each one starts from the same four articles and with euros as
    // the currency. A test that needs another currency must set it after this and before it opens
    // the window.
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        // Each article carries a case: 3.7 is a stock with decimals, 0 a stock that still has to
        // give a label, 1500 a number that must show without a thousands separator, and L'ARMARIO
        // a quote inside the reference used to search.
        for (const auto& [r, d, s] : std::initializer_list<std::tuple<const char*, const char*, double>>{
                 {"A", "Armario", 3.7}, {"B", "Banco", 0}, {"C", "Cómoda", 1500}, {"L'ARMARIO", "Con comilla", 2}})
            Articulo(QString::fromUtf8(r), QString::fromUtf8(d), s);
    }
    // Qt Test calls this after a failed test too, so a failure does not leave the main window open
    // for the next one.
    void cleanup() { CerrarPrincipal(); }

    void preparacion_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("caption");
        // The main currency comes first in the caption, and the box starts ticked or not as gDual
        // says. The two rows change both values together.
        QTest::newRow("pesetas") << 1 << true << "&Precios en Pesetas y Euros";
        QTest::newRow("euros") << 2 << false << "&Precios en Euros y Pesetas";
    }
    void preparacion() {
        QFETCH(int, moneda);
        QFETCH(bool, dual);
        QFETCH(QString, caption);
        // Both globals are set before Abrir(), since the caption and the tick expected below are
        // those the window shows as soon as it is open.
        gMonedaPrincipal = static_cast<std::int16_t>(moneda);
        gDual = dual;
        frmEtiquetasArticulos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Etiquetas de Artículos"));
        QCOMPARE(w->chkDual->text(), caption);
        QCOMPARE(w->chkDual->isChecked(), dual);
        QCOMPARE(w->comTamano->currentText(), QStringLiteral("24"));
        QVERIFY(w->optModelo[2]->isChecked());
        QVERIFY(w->optEAN13->isChecked());
        QCOMPARE(w->comPVP2->currentText(), etiquetas::kPvpConIva);
        QCOMPARE(w->comPVP3->count(), 10);
        QCOMPARE(w->comCampoBusqueda->currentText(), QStringLiteral("Referencia"));
        // Copies, starting row and starting column all begin at 1, so an untouched window prints
        // one label of each article from the first position of the sheet.
        for (int i : {0, 3, 4}) QCOMPARE(w->bdCampo[static_cast<std::size_t>(i)]->text(), QStringLiteral("1"));
        QCOMPARE(w->toolLista->findChild<QAction*>(QStringLiteral("actualizar"))->toolTip(),
                 QStringLiteral("Actualiza Lista de Artíuclos (F5)"));
        QVERIFY(!w->btnAgregar->isEnabled());
    }

    void seleccion_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<bool>("stock");
        QTest::addColumn<QStringList>("filas");
        // The quote in the reference must reach the query as data; if it ended the text there, the
        // search would fail or find nothing.
        QTest::newRow("una referencia") << "L'ARMARIO" << "L'ARMARIO" << false << QStringList{"L'ARMARIO|Con comilla|1"};
        // With the stock box ticked the copies follow the stock without its decimals and with a
        // minimum of one: 3.7 gives 3, 0 gives 1 and 1500 stays 1500.
        QTest::newRow("por stock") << "A" << "C" << true << QStringList{"A|Armario|3", "B|Banco|1", "C|Cómoda|1500"};
        // Bounds in lower case find references in upper case, so the comparison ignores case.
        QTest::newRow("sin stock") << "a" << "b" << false << QStringList{"A|Armario|1", "B|Banco|1"};
        // Bounds given in reverse order are not swapped: the range is simply empty.
        QTest::newRow("al revés") << "C" << "A" << false << QStringList{};
    }
    void seleccion() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(bool, stock);
        QFETCH(QStringList, filas);
        frmEtiquetasArticulos* w = Abrir();
        // The box is ticked before the range is loaded, because the copies are written into the
        // rows as the list is filled.
        w->chkStock->setChecked(stock);
        Rango(w, desde, hasta);
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), filas);
        // The last row loaded becomes the current one. For an empty list the sum gives 0 - 1 = -1,
        // which is also what Qt returns when there is no current row.
        QCOMPARE(w->gridAlbaranesDisponibles->currentRow(), int(filas.size()) - 1);
        QCOMPARE(w->btnAgregar->isEnabled(), !filas.isEmpty());
        QCOMPARE(w->btnAgregarTodos->isEnabled(), !filas.isEmpty());
    }

    // Leaving a range field shows the description of what it names, by the
    // chosen search field; by supplier reference the list shows the code it
    // was sought by and the first article sharing it.
    void descripciones_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("referencia") << 0 << "B" << "Banco";
        QTest::newRow("no existe") << 0 << "Z" << " ¡¡ NO EXISTE !! ";
        QTest::newRow("vacío") << 0 << "" << " ¡¡ NO EXISTE !! ";
        QTest::newRow("proveedor") << 1 << "P-1" << "Primera";
        // B exists as an article reference but nobody's supplier reference is B, so this row fails
        // if the search falls back to the wrong field.
        QTest::newRow("referencia como proveedor") << 1 << "B" << " ¡¡ NO EXISTE !! ";
    }
    void descripciones() {
        QFETCH(int, campo);
        QFETCH(QString, texto);
        QFETCH(QString, descripcion);
        // Two articles share P-1. P1 is stored first, and its description is the one expected
        // wherever the code P-1 is looked up.
        Articulo(QStringLiteral("P1"), QStringLiteral("Primera"), 0, QStringLiteral("P-1"));
        Articulo(QStringLiteral("P2"), QStringLiteral("Segunda"), 0, QStringLiteral("P-1"));
        frmEtiquetasArticulos* w = Abrir();
        w->comCampoBusqueda->setCurrentIndex(campo);
        // The field needs the focus before Tab can take it away. Setting the text does not look
        // anything up by itself; the description is written when the field is left.
        w->bdCampo[1]->setFocus();
        Procesar();
        w->bdCampo[1]->setText(texto);
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->etiNombre[1]->text(), descripcion);
        if (campo == 1 && !texto.isEmpty()) {
            Rango(w, QStringLiteral("P-1"), QStringLiteral("P-1"));
            // There is one row for each article found, two here, but both show the searched code
            // and the description found for it, so the rows are equal.
            QCOMPARE(Filas(w->gridAlbaranesDisponibles), (QStringList{"P-1|Primera|1", "P-1|Primera|1"}));
        }
    }

    // No copies keeps the list; an empty bound says so and selects nothing.
    void seleccionSinCopias() {
        frmEtiquetasArticulos* w = Abrir();
        Rango(w, QStringLiteral("A"), QStringLiteral("A"));
        w->bdCampo[0]->setText(QStringLiteral("0"));
        // With 0 copies the refresh leaves the list as it was: the row for A stays, although A to
        // C was asked for.
        Rango(w, QStringLiteral("A"), QStringLiteral("C"));
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), QStringList{"A|Armario|1"});
        // The answer has to be queued before the call that shows the message. The copies are still
        // 0 at this point, so the check of the bounds speaks even then.
        e->ui.Responder(Respuesta::Aceptar);
        Rango(w, QString(), QStringLiteral("C"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Desde:. Campo a rellenar obligatorio.")});
    }

    void movimientos() {
        frmEtiquetasArticulos* w = Abrir();
        Rango(w, QStringLiteral("A"), QStringLiteral("C"));
        // The middle row: the next one becomes current.
        w->gridAlbaranesDisponibles->setCurrentCell(1, 0);
        w->btnAgregar->click();
        QCOMPARE(Filas(w->gridAlbaranesSeleccionados), QStringList{"B|Banco|1"});
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), (QStringList{"A|Armario|1", "C|Cómoda|1"}));
        // B was row 1; once it is gone C moves up into row 1 and is current, so pressing the
        // button again would go on with the next article.
        QCOMPARE(w->gridAlbaranesDisponibles->currentRow(), 1);
        QVERIFY(w->btnQuitar->isEnabled());
        // Removing appends at the end of the available list.
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();
        // The print list now holds B and then A, in the order they were moved, so row 0 is B.
        w->gridAlbaranesSeleccionados->setCurrentCell(0, 0);
        w->btnQuitar->click();
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), (QStringList{"C|Cómoda|1", "B|Banco|1"}));
        // The print list holds only A here. The rest are appended in the order of the available
        // list, C and then B, which gives A, C, B.
        w->btnAgregarTodos->click();
        QCOMPARE(Filas(w->gridAlbaranesSeleccionados), (QStringList{"A|Armario|1", "C|Cómoda|1", "B|Banco|1"}));
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        QVERIFY(!w->btnAgregar->isEnabled());
        QVERIFY(!w->btnAgregarTodos->isEnabled());
        // F10 empties the range and the available list, not the print list.
        w->bdCampo[1]->setText(QStringLiteral("A"));
        w->bdCampo[1]->setFocus();
        Tecla(Qt::Key_F10);
        QCOMPARE(w->bdCampo[1]->text(), QString());
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 3);
        // Moving everything back keeps the order of the print list. The available list was empty,
        // so it ends up with the same three rows in the same order.
        w->btnQuitarTodos->click();
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), (QStringList{"A|Armario|1", "C|Cómoda|1", "B|Banco|1"}));
    }

    void imprimir_data() {
        QTest::addColumn<bool>("stock");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QStringList>("impresas");
        // Three articles with two copies make six labels, filling three columns from left to right
        // and then going down a row.
        QTest::newRow("copias 2") << false << "1" << "1" << QStringList{"1,1:A", "1,2:A", "1,3:B", "2,1:B", "2,2:C", "2,3:C"};
        // The first label goes to row 2, column 3, the last of its row, so the second one starts
        // row 3. The positions before the start stay blank.
        QTest::newRow("desde 2, 3") << false << "2" << "3" << QStringList{"2,3:A", "3,1:A", "3,2:B", "3,3:B", "4,1:C", "4,2:C"};
        // An empty row counts as 0, which places the first label one label height above row 1. The
        // following ones carry on from row 1, column 1.
        QTest::newRow("fila vacía") << false << "" << "3" << QStringList{"0,3:A", "1,1:A", "1,2:B", "1,3:B", "2,1:C", "2,2:C"};
    }
    void imprimir() {
        QFETCH(bool, stock);
        QFETCH(QString, fila);
        QFETCH(QString, columna);
        QFETCH(QStringList, impresas);
        frmEtiquetasArticulos* w = Abrir();
        w->optModelo[4]->setChecked(true);
        w->chkStock->setChecked(stock);
        Rango(w, QStringLiteral("A"), QStringLiteral("C"));
        w->btnAgregarTodos->click();
        // The copies are changed after the rows were loaded and moved with 1 copy each, and two
        // labels of each article are still expected. So with the stock box clear the number
        // printed comes from this field at printing time, not from the rows.
        w->bdCampo[0]->setText(QStringLiteral("2"));
        w->bdCampo[3]->setText(fila);
        w->bdCampo[4]->setText(columna);
        w->btnImprimir->click();
        Procesar();
        QCOMPARE(Impresas(), impresas);
        // Printing does not empty the print list, so the same labels can be printed again.
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 3);
    }

    void teclas() {
        frmEtiquetasArticulos* w = Abrir();
        w->bdCampo[1]->setText(QStringLiteral("A"));
        w->bdCampo[2]->setText(QStringLiteral("B"));
        w->bdCampo[2]->setFocus();
        // Shift+F5 goes first, while the list is still empty: had it refreshed, two rows would
        // show. Plain F5 then loads them from the same fields.
        Tecla(Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        Tecla(Qt::Key_F5);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 2);
        Tecla(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Ventanas(), 1);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        Vaciar();
        QCOMPARE(Ventanas(), 0);
    }

    // Keys held with other modifiers than their own do nothing: F5 and F10
    // only alone, Ctrl+S only with Ctrl alone.
    void modificadores_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("disponibles");  // rows of the available list afterwards
        QTest::addColumn<int>("ventanas");
        // Qt Test requires the values of a row to have exactly the type of their column, so keys
        // and modifiers are turned into int here and back into flags when the key is sent.
        const int ctrl = int(Qt::ControlModifier), alt = int(Qt::AltModifier), shift = int(Qt::ShiftModifier);
        // The reference case: the same range with plain F5 loads two rows, so the zeros below are
        // due to the modifier and not to an empty range.
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << 2 << 1;
        QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << ctrl << 0 << 1;
        QTest::newRow("Alt+F5") << int(Qt::Key_F5) << alt << 0 << 1;
        QTest::newRow("Ctrl+Alt+F5") << int(Qt::Key_F5) << (ctrl | alt) << 0 << 1;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << shift << 0 << 1;
        QTest::newRow("Ctrl+Alt+S") << int(Qt::Key_S) << (ctrl | alt) << 0 << 1;
        // The window is gone after this key, so its list cannot be read; -1 is never compared.
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << -1 << 0;
    }
    void modificadores() {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, disponibles);
        QFETCH(int, ventanas);
        frmEtiquetasArticulos* w = Abrir();
        // Becomes null if the window is deleted, so an unexpected close makes the check below fail
        // instead of reading a destroyed window through w.
        QPointer<frmEtiquetasArticulos> vivo(w);
        w->bdCampo[1]->setText(QStringLiteral("A"));
        w->bdCampo[2]->setText(QStringLiteral("B"));
        w->bdCampo[2]->setFocus();
        Procesar();
        Tecla(tecla, static_cast<Qt::KeyboardModifiers>(modificadores));
        Vaciar();
        QCOMPARE(Ventanas(), ventanas);
        // When the window was meant to close, w may already point to a deleted object, so nothing
        // after this line may run.
        if (ventanas == 0) return;
        QVERIFY(vivo);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), disponibles);
        // The range is still there: F10 did not clear it.
        QCOMPARE(w->bdCampo[1]->text(), QStringLiteral("A"));
    }

    // F4 alone opens the look-up on the articles in the two range fields
    // only, as in the party label window; with a modifier it is not the look-up.
    void buscar_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("abre");
        QTest::newRow("desde") << 1 << int(Qt::NoModifier) << true;
        QTest::newRow("hasta") << 2 << int(Qt::NoModifier) << true;
        QTest::newRow("hasta con Alt") << 2 << int(Qt::AltModifier) << false;
        QTest::newRow("desde con Ctrl+Alt") << 1 << int(Qt::ControlModifier | Qt::AltModifier) << false;
        QTest::newRow("desde con Mayúsculas") << 1 << int(Qt::ShiftModifier) << false;
        QTest::newRow("copias") << 0 << int(Qt::NoModifier) << false;
        QTest::newRow("fila con Mayúsculas") << 3 << int(Qt::ShiftModifier) << false;
    }
    void buscar() {
        QFETCH(int, campo);
        QFETCH(int, modificadores);
        QFETCH(bool, abre);
        frmEtiquetasArticulos* w = Abrir();
        QLineEdit* caja = w->bdCampo[static_cast<std::size_t>(campo)];
        caja->setFocus();
        Procesar();
        QStringList abiertos;
        // The hook is set before the key is sent, because a modal window keeps control until it
        // closes and the test could not inspect it afterwards. It notes the window's name, its
        // table and its two search fields.
        pruebas::AlAbrirModal([&abiertos](QWidget* m) {
            abiertos << m->objectName() << m->property("tabla").toString() << m->property("Campo1").toString()
                     << m->property("Campo2").toString();
        });
        Tecla(Qt::Key_F4, static_cast<Qt::KeyboardModifiers>(modificadores));
        Procesar();
        // The hook holds a reference to the local list, so it must be removed before this function
        // returns.
        pruebas::AlAbrirModal(nullptr);
        // The whole list is compared, so a second look-up window would fail too. Where F4 must do
        // nothing, the list has to stay empty.
        QCOMPARE(abiertos, abre ? (QStringList{"frmBuscar", "Articulos", "Referencia", "Descripcion"}) : QStringList{});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "Copias:", "FILA:" and "COLUMNA:" keep digits only, a pasted text too.
    void pegar_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("pegado");
        QTest::newRow("copias, letras") << 0 << "2a";
        QTest::newRow("fila, signo") << 3 << "-3";
        QTest::newRow("columna, decimal") << 4 << "1,5";
        QTest::newRow("copias, cifras") << 0 << "12";
    }
    void pegar() {
        QFETCH(int, campo);
        QFETCH(QString, pegado);
        frmEtiquetasArticulos* w = Abrir();
        QLineEdit* caja = w->bdCampo[static_cast<std::size_t>(campo)];
        caja->setFocus();
        // The field starts with "1". Selecting it makes the paste replace it; otherwise pasting 12
        // would add to that 1.
        caja->selectAll();
        QApplication::clipboard()->setText(pegado);
        caja->paste();
        Procesar();
        // The pattern accepts an empty text as well, so a mixed paste may be refused whole or
        // stripped to its digits: "2a" can leave "2" or nothing.
        static const QRegularExpression cifras(QStringLiteral("^[0-9]*$"));
        QVERIFY2(cifras.match(caja->text()).hasMatch(), qPrintable(caja->text()));
        const bool soloCifras = cifras.match(pegado).hasMatch();
        // Text made only of digits must arrive complete, so a field that refused every paste would
        // not pass.
        if (soloCifras) QCOMPARE(caja->text(), pegado);
    }

    // A printer chosen in one window is the current printer of the program:
    // a window opened next shows it chosen.
    void impresoraCompartida() {
        // The printers are put in place before the window opens, since its list is already
        // expected to be filled straight after Abrir().
        e->impresion.impresoras = {QStringLiteral("Primera en LPT1"), QStringLiteral("Segunda en LPT2")};
        frmEtiquetasArticulos* a = Abrir();
        QCOMPARE(a->comImpresora->count(), 3);  // and the PDF file
        QCOMPARE(a->comImpresora->currentIndex(), 0);
        a->comImpresora->setFocus();
        a->comImpresora->setCurrentIndex(1);
        // Changing the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is sent by hand.
        emit a->comImpresora->activated(1);
        QCOMPARE(e->impresion.ImpresoraActual(), 1);
        frmEtiquetasArticulos* b = Abrir();
        QVERIFY(a != b);
        QCOMPARE(b->comImpresora->currentIndex(), 1);
        // Opening the second window must only read the current printer: filling its list must not
        // put the first one back.
        QCOMPARE(e->impresion.ImpresoraActual(), 1);
    }

    // A load that fails (the company file is gone) shows the error and the
    // window closes itself.
    void cargaFallida() {
        // The open connection is closed first; with it still open, the new path would not be tried
        // and the load would not fail.
        CerrarBaseDatosCompartida();
        const QString empresa = gRutaEmpresa;
        gRutaEmpresa = QDir::current().absoluteFilePath(QStringLiteral("98.MDB"));
        e->ui.Responder(Respuesta::Aceptar);
        AbrirDesde(QStringLiteral("mnuLisEtiArticulos"));
        Vaciar();
        // The path goes back before the first check, because a failed QCOMPARE leaves the function
        // at once and later tests would inherit the wrong file.
        gRutaEmpresa = empresa;
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY2(e->Textos().front().startsWith(QStringLiteral("Se ha producido el error nº ")), qPrintable(e->Textos().front()));
        QCOMPARE(Ventanas(), 0);
        // A load shows the busy pointer at most while it lasts; it must also be back to normal
        // when the load ends in an error.
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // The two buttons write their hints; a range field with the focus shows
    // the look-up hint, cleared when it is left.
    void pistas() {
        frmEtiquetasArticulos* w = Abrir();
        // There is no mouse offscreen, so the entry event is built here and sent to each button.
        // sendEvent() delivers it at once, and the panel can be read on the next line.
        QEvent entrar(QEvent::Enter);
        QApplication::sendEvent(w->btnImprimir, &entrar);
        QCOMPARE(Panel(), QStringLiteral("Pinchar aquí para iniciar el proceso de impresión de etiquetas."));
        QApplication::sendEvent(w->btnSalir, &entrar);
        QCOMPARE(Panel(), QStringLiteral("Pincha aquí para salir de esta ventana."));
        w->bdCampo[2]->setFocus();
        Procesar();
        QVERIFY(w->timerBuscar1->isActive());
        // The hint is written by the timer and not by the focus change, so this check keeps trying
        // until it appears.
        QTRY_COMPARE(Panel(), QStringLiteral("  F4 Buscar Articulos"));
        Tecla(Qt::Key_Return);  // on to "FILA:"
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[3]);
        QVERIFY(!w->timerBuscar1->isActive());
        // Leaving the field stops the timer as well as clearing the panel; a timer still running
        // would write the hint again.
        QCOMPARE(Panel(), QString());
    }

    void sinImpresora() {
        e->impresion.impresoras.clear();
        frmEtiquetasArticulos* w = Abrir();
        // With no printers the PDF file is still listed, so it is the only entry and the one
        // selected.
        QCOMPARE(w->comImpresora->count(), 1);
        QCOMPARE(w->comImpresora->currentText(), impresion::kImpresoraPdf);
        Rango(w, QStringLiteral("A"), QStringLiteral("A"));
        w->btnAgregarTodos->click();
        // The PDF file cancelled: nothing printed, nothing said.
        e->ui.ResponderFichero(QString());
        w->btnImprimir->click();
        QCOMPARE(e->ui.Ficheros().size(), 1);
        QVERIFY(e->ui.Ficheros()[0].inicial.endsWith(QStringLiteral("/Etiquetas de Artículos.pdf")));
        QVERIFY(e->Textos().isEmpty());
        QVERIFY(e->impresion.primitivas.empty());
    }

    // The symbol printed to a PDF file, rasterised and read back from one
    // scan line through the bars.
    void descodificar_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("dibujado");
        // Both values of "dibujado" are tried with the same codes, one with letters and a hyphen
        // and one with digits only, and each must read back as the same text.
        QTest::newRow("AB-1 dibujado") << "AB-1" << true;
        QTest::newRow("12345 dibujado") << "12345" << true;
        QTest::newRow("AB-1 sin la fuente") << "AB-1" << false;
        QTest::newRow("12345 sin la fuente") << "12345" << false;
    }
    void descodificar() {
        QFETCH(QString, codigo);
        QFETCH(bool, dibujado);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is not installed");
        QTemporaryDir carpeta;
        const QString fichero = carpeta.filePath(QStringLiteral("barras.pdf"));
        DocumentoImpreso documento;
        documento.paginas.emplace_back();
        // The symbol starts one cm, 567 twips, from the left and top edges. The returned height is
        // used below to find the middle of the bars.
        const float alto = etiquetas::imprime_codigo_barras(documento.paginas[0], codigo, 567, 567, dibujado, 24);
        {
            // The block makes sure the PDF output is finished and destroyed before pdftoppm opens
            // the file.
            impresion::ProveedorQt escritorio;
            auto pdf = escritorio.AbrirPdf(fichero);
            pdf->EstablecerEsquinaPagina(true);
            DibujarDocumento(documento, *pdf);
            pdf->FinDocumento();
        }
        const QString base = carpeta.filePath(QStringLiteral("barras"));
        // At 288 dots per inch one pixel is exactly 5 twips. With -singlefile the page number is
        // left out of the name, so the image is the base name plus ".pgm".
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-gray"),
                                                                 QStringLiteral("-singlefile"), fichero, base}),
                 0);
        QImage imagen(base + QStringLiteral(".pgm"));
        QVERIFY(!imagen.isNull());
        const int y = static_cast<int>((567 + alto / 2) / 1440 * 288);
        const pruebas::LecturaCodigo39 l = pruebas::LeerCodigo39(imagen, y, 0, imagen.width());
        QVERIFY2(l.leida, qPrintable(l.motivo));
        QCOMPARE(l.texto, codigo);
    }

    // A full default sheet, three by eight labels of 7 cm with 13-character
    // references and the drawn symbol, printed through the desktop's PDF
    // output, rasterised and scanned one line per label: each label reads
    // its own reference, its quiet zones inside its own area.
    void hojaDescodificada() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is not installed");
        for (int i = 0; i < 24; ++i) Articulo(ReferenciaLarga(i), QStringLiteral("Mesa %1").arg(i), 1);
        // Takes the place of the test printer before the window opens, so that the window offers
        // only the PDF output and the file is really written.
        pruebas::EscritorioSinImpresoras escritorio;
        frmEtiquetasArticulos* w = Abrir();
        w->optModelo[1]->setChecked(true);
        w->optEAN13->setChecked(true);
        // The numbers are padded to two digits, so the text order 00 to 23 is also the numeric one
        // and label i carries reference i. The four articles of init() fall outside this range.
        Rango(w, ReferenciaLarga(0), ReferenciaLarga(23));
        w->btnAgregarTodos->click();
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 24);
        QTemporaryDir carpeta;
        const QString fichero = carpeta.filePath(QStringLiteral("hoja.pdf"));
        // Two answers are queued for one print: the name of the file, and then No to the question
        // about opening it.
        e->ui.ResponderFichero(fichero);
        e->ui.Responder(Respuesta::No);
        w->btnImprimir->click();
        Procesar();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("¿Desea abrir el fichero hoja.pdf?")});
        constexpr int kPpp = 400;
        const QString base = carpeta.filePath(QStringLiteral("hoja"));
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kPpp), QStringLiteral("-gray"),
                                                                 QStringLiteral("-singlefile"), fichero, base}),
                 0);
        const QImage hoja(base + QStringLiteral(".pgm"));
        QVERIFY(!hoja.isNull());
        const auto px = [](double twips) { return static_cast<int>(std::lround(twips / 1440 * kPpp)); };
        for (int i = 0; i < 24; ++i) {
            // Labels fill the sheet by rows. For i = 4, row 1 and column 1 counted from 0, the
            // scan line is at 567 + 1984.5 + 322.5 = 2874 twips, pixel 798 at 400 dots per inch.
            const int fila = i / 3, columna = i % 3;
            const int y = px(567 + fila * 1984.5 + 645 / 2.0);
            // The scan is limited to the label's own 3969 twips, so bars or quiet zones that spill
            // over a neighbour make the reading fail.
            const pruebas::LecturaCodigo39 l = pruebas::LeerCodigo39(hoja, y, px(columna * 3969.0), px((columna + 1) * 3969.0));
            QVERIFY2(l.leida, qPrintable(QStringLiteral("label %1: %2").arg(i + 1).arg(l.motivo)));
            QCOMPARE(l.texto, ReferenciaLarga(i));
        }
    }

    // A symbol that does not fit its label even at one printer dot a module
    // is left out, told once, the rest of its label printed; the symbols
    // that fit stay inside their labels and read.
    void referenciaQueNoCabe_data() {
        QTest::addColumn<int>("ppp");
        QTest::addColumn<QString>("ancho");  // label width, mm ("" the default 70)
        QTest::addColumn<QStringList>("codigos");    // the print list, in order
        QTest::addColumn<QStringList>("sinBarras");  // those printed without their symbol
        QTest::addColumn<QString>("aviso");
        const QString largo = ReferenciaLarga(0);
        // Code 39 adds a start and a stop character, 15 in all. Even with wide bars of only two
        // modules that makes 15 * 13 - 1 = 194 modules, while 70 mm less 1 mm at each side is 192
        // dots at 72 per inch. One dot a module is already too much.
        QTest::newRow("72 ppp") << 72 << "" << QStringList{largo, QStringLiteral("A")} << QStringList{largo}
                                << QStringLiteral("La referencia MESA-00.ROBLE no cabe con su código de barras en una etiqueta de 70 mm "
                                                  "de ancho: su etiqueta se imprime sin código de barras.");
        // Two references fail here, so the notice is in the plural and names both in a single
        // message. MESA-01, between them, is short enough and keeps its symbol, which shows that
        // each label is judged by itself.
        QTest::newRow("20 mm a 300 ppp") << 300 << "20" << QStringList{largo, QStringLiteral("MESA-01"), ReferenciaLarga(2)}
                                         << QStringList{largo, ReferenciaLarga(2)}
                                         << QStringLiteral("Las referencias MESA-00.ROBLE, MESA-02.ROBLE no caben con su código de "
                                                           "barras en una etiqueta de 20 mm de ancho: sus etiquetas se imprimen sin "
                                                           "código de barras.");
        QTest::newRow("70 mm a 300 ppp") << 300 << "" << QStringList{largo, QStringLiteral("A")} << QStringList() << QString();
    }
    void referenciaQueNoCabe() {
        QFETCH(int, ppp);
        QFETCH(QString, ancho);
        QFETCH(QStringList, codigos);
        QFETCH(QStringList, sinBarras);
        QFETCH(QString, aviso);
        // init() has already stored the article A, so only the others are added.
        for (const QString& c : codigos)
            if (c != QLatin1String("A")) Articulo(c, QStringLiteral("Mesa"), 1);
        // The width and the resolution are set before the window opens. An empty width stands for
        // the default of 70 mm.
        etiquetas::Guardar(QStringLiteral("EtiTamañoEtiAncho"), ancho);
        e->impresion.resolucion = ppp;
        frmEtiquetasArticulos* w = Abrir();
        w->optModelo[1]->setChecked(true);
        w->optEAN13->setChecked(true);
        // A sorts before MESA, so one range could not give the order wanted. The long reference is
        // loaded and moved first, and A follows with a range of its own.
        Rango(w, codigos.first(), codigos.last() == QLatin1String("A") ? codigos.first() : codigos.last());
        w->btnAgregarTodos->click();
        if (codigos.last() == QLatin1String("A")) {
            Rango(w, QStringLiteral("A"), QStringLiteral("A"));
            w->btnAgregarTodos->click();
        }
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), codigos.size());
        if (!aviso.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        w->btnImprimir->click();
        Procesar();
        QCOMPARE(e->Textos(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        // Every label printed its reference; the boxes of each stay within it.
        const double etiqueta = (ancho.isEmpty() ? 70 : ancho.toDouble()) * 56.7;
        // Only the number is compared, as Impresas() works out columns for 7 cm labels and would
        // misplace those of 20 mm.
        QCOMPARE(Impresas().size(), codigos.size());
        const QImage hoja = PintarCajas(e->impresion.primitivas, ppp);
        for (int i = 0; i < codigos.size(); ++i) {
            // The bars must keep one millimetre, 56.7 twips, away from both edges of the label.
            const double izquierda = i * etiqueta + 56.7, derecha = (i + 1) * etiqueta - 56.7;
            int cajas = 0;
            for (const auto& x : e->impresion.primitivas) {
                // Only boxes starting in the upper part of the first row are looked at; all the
                // labels of these cases fit in that row.
                if (x.tipo != impresion::Primitiva::CuadroRelleno || x.y1 * 567 > 1300) continue;
                const double x1 = x.x1 * 567, x2 = x.x2 * 567;
                // A box belongs to every label it touches. One that crosses an edge is therefore
                // checked against both labels and fails the limits below, instead of being
                // skipped.
                if (x2 <= i * etiqueta || x1 >= (i + 1) * etiqueta) continue;
                ++cajas;
                // The tenth of a twip allows for the rounding of positions kept in centimetres.
                QVERIFY2(x1 >= izquierda - 0.1 && x2 <= derecha + 0.1, qPrintable(QStringLiteral("%1: %2 to %3").arg(codigos[i]).arg(x1).arg(x2)));
            }
            const QString codigo = w->gridAlbaranesSeleccionados->item(i, 0)->text();
            QCOMPARE(codigo, codigos[i]);
            if (sinBarras.contains(codigo)) {
                QCOMPARE(cajas, 0);
                continue;
            }
            QVERIFY(cajas > 0);
            const auto px = [ppp](double twips) { return static_cast<int>(std::lround(twips / 1440 * ppp)); };
            // The line crosses the drawn page 322.5 twips below the top of the label and stops at
            // the label's edges, so the bars of the next label cannot help the reading.
            const pruebas::LecturaCodigo39 l = pruebas::LeerCodigo39(hoja, px(567 + 322.5), px(i * etiqueta), px((i + 1) * etiqueta));
            QVERIFY2(l.leida, qPrintable(codigo + QStringLiteral(": ") + l.motivo));
            QCOMPARE(l.texto, codigo);
        }
    }

    // Two windows keep their own lists.
    void dosVentanas() {
        frmEtiquetasArticulos* a = Abrir();
        Rango(a, QStringLiteral("A"), QStringLiteral("A"));
        frmEtiquetasArticulos* b = Abrir();
        QVERIFY(a != b);
        Rango(b, QStringLiteral("B"), QStringLiteral("C"));
        // The first list is read after the second window has loaded its own range, so a list
        // shared by both would show 2 rows here instead of 1.
        QCOMPARE(a->gridAlbaranesDisponibles->rowCount(), 1);
        QCOMPARE(b->gridAlbaranesDisponibles->rowCount(), 2);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the moc output included at the end has to
// come after its definition.
REGISTRAR_PRUEBA(PruebaEtiquetasArticulosVentana)

}  // namespace PRUEBA_UNICA

#include "tst_frmEtiquetasArticulos.moc"
