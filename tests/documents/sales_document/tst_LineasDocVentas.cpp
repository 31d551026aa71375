// Typing a sales document in the real window, offscreen: the header's client
// rule, lines by keyboard, the function keys of the line grid, inserting and
// deleting lines of a stored document, re-pricing and conversion.

#include "app/Composicion.h"
#include "core/TiposDocumento.h"
#include "core/modPantalla.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/RejillaLineas.h"
#include "documents/line_composition/frmCompuestosDocumentos.h"
#include "documents/sales_document/frmDocVentas.h"
#include "gui/RegistroVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/InterfazGuion.h"
#include "support/Comparar.h"
#include "support/AccionesPrueba.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QStyle>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;
using namespace lineas;

// Besides naming the type, this text completes the table name in LineasGuardadas, where "Lineas "
// is put in front of it.
const QString kAlbaranes = tipos::Nombre(tipos::Documento::AlbaranesVenta);

// Adds to the shared sales articles the rows the cases below count on. Client 5 has tariff 2 and
// tax regime R, neither of which a note without a client gets, so a price of 12,50 instead of
// 10,00 for TAB shows that the client rule has run.
void Filas() {
    pruebas::ArticulosDeVenta();
    pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "MIN"}, {"Descripcion", "Moldura"}, {"PVP 1", 4.0f}, {"Minimo Vender", 2.5f},
                                                    {"Tipo Impuesto", 1}, {"No Avisar Stock", true}});
    // STK is stored without "No Avisar Stock", unlike MIN, so the stock warning can fire for it.
    // With 5 in stock and a minimum of 3, selling 2 just reaches the minimum and anything more
    // goes under it.
    pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "STK"}, {"Descripcion", "Listón"}, {"PVP 1", 2.0f}, {"Stock", 5.0},
                                                    {"Stock Minimo", 3.0f}, {"Tipo Impuesto", 1}});
    pruebas::Registro(QStringLiteral("Representantes"), {{"Codigo", 3}, {"Nombre", "Ana"}, {"Comision", 4.5f}, {"Aplicar Comision", "Base Imponible"}});
    pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 5}, {"Razon Social", "Muebles Sur"}, {"Domicilio", "Mayor 1"},
                                                   {"Poblacion", "Cádiz"}, {"Tarifa", std::int16_t(2)}, {"Impuestos", "R"},
                                                   {"Descuento PP", 0.0f}});
}

// Reads the lines back from the database rather than from the window, so a comparison proves what
// was saved. The table name cannot be a bound parameter and goes in as an identifier, while the
// number is bound. Rows come in line order as text joined by bars, such as
// "2|PUE|Puerta|1|120|0|21|5.2".
QStringList LineasGuardadas(const QString& tipo, std::int32_t numero) {
    const db::SentenciaSql lineas("SELECT Linea, Articulo, Descripcion, Cantidad, Precio, Descuento, IVA, RE FROM %1 WHERE Numero = ? ORDER BY Linea",
                                  {db::Identificador::De(QStringLiteral("Lineas ") + tipo)});
    return pruebas::FilasConsulta(lineas, {db::Valor(numero)});
}

}  // namespace

// Each case drives a real delivery note window inside the main window. Anything that would stop
// and wait for the user is prepared beforehand: answers to questions and input boxes are queued in
// e->ui, and the action for a modal window is handed to AlAbrirModal. Only then is the key or
// click sent, because that call returns after the whole dialogue is over. Amounts are compared as
// the window shows them, with a decimal comma, and stored lines as LineasGuardadas returns them,
// with a point.
class PruebaLineasDocVentas : public PruebaConPrincipal {
    Q_OBJECT

    frmDocVentas* Abrir() {
        // Opens the note through its menu entry, as a user would, and takes whatever subwindow is
        // active once the pending events have run. The result is null if no subwindow is active or
        // it holds another kind of window.
        principal->Item(QStringLiteral("mnuVenAlbaranes"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmDocVentas*>(sub->widget()) : nullptr;
    }
    // The key goes to the widget that has the focus at this moment, not to a fixed one, so a case
    // must place the focus first. Events are processed afterwards so that focus changes set off by
    // the key are finished before the next check.
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    static void Teclear(const QString& texto) { pruebas::Teclear(texto); }
    // Reads the document's own lines, not the editor box of the grid, so a text still being typed
    // has to be confirmed before it can be expected here.
    static QString Celda(frmDocVentas* w, int fila, int columna) { return w->Ciclo()->Lineas().Texto(fila, columna); }
    // Offscreen a closed modal window leaves no window active: the user's next
    // key goes to the editor the window had focused.
    static void VolverAlEditor(frmDocVentas* w) {
        // The window is made active before the focus is set, with the events processed in between,
        // because a widget receives keyboard focus only in an active window.
        w->window()->activateWindow();
        QApplication::processEvents();
        w->rejillaLineas->txtEdit->setFocus();
        QApplication::processEvents();
    }
    // Saves nothing: it tells whether the save button of the toolbar is enabled, which the cases
    // take as the visible sign of unsaved changes. A toolbar without that button also gives false.
    static bool Guardar(frmDocumento* w) {
        for (QAction* a : w->toolFichero->actions())
            if (a->objectName() == QLatin1String("guardar")) return a->isEnabled();
        return false;
    }

    // A stored delivery note 2/00001 of client 5 with two lines of TAB at 10.
    frmDocVentas* AbrirGuardado() {
        pruebas::Documento(kAlbaranes, 200001, {{"Cliente", 5}, {"Fecha", QDate(2026, 3, 10)}},
                           {{"TAB", 1, 10, 5, 21, 0}, {"PUE", 2, 100, 0, 21, 0}});
        // The document is stored before the window opens and is then shown by its full number,
        // where 200001 is series 2 followed by the five digits 00001.
        frmDocVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(200001);
        return w;
    }

private slots:
    // Registers the real windows once for the whole class. A case that registers its own maker
    // under one of those names replaces the real one until RegistrarVentanas runs again.
    void initTestCase() { RegistrarVentanas(); }
    // Qt Test runs this before each case and also before each row of a case with data, so no row
    // sees the documents or edits of the one before it.
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        Filas();
    }
    // Closing the main window closes the note too, and a changed or new note asks whether to save.
    // That is why cases end by calling cancela_registro or by queuing a No for that question.
    void cleanup() { CerrarPrincipal(); }

    // A measured line edited again takes each piece to its own article's
    // minimum sale and waste, whatever article another line loaded since.
    void minimoDeSuLinea_data() {
        QTest::addColumn<float>("minimo");    // CUA's
        QTest::addColumn<float>("perdidas");  // CUA's
        QTest::addColumn<QString>("otro");    // the article of line 2
        QTest::addColumn<QStringList>("guardadas");
        // 80 x 205 cm: 1,64 m2 a piece; MIN's minimum 2,5 is not CUA's.
        QTest::newRow("otro con mínimo") << 0.0f << 0.0f << "MIN" << QStringList{"CUA|1.64", "MIN|2.5"};
        // Here the piece of 1,64 is below CUA's own minimum, so 2 is stored. In the next row the
        // waste of 0,5 is added to the measure instead: 1,64 + 0,5 = 2,14.
        QTest::newRow("el suyo") << 2.0f << 0.0f << "TAB" << QStringList{"CUA|2", "TAB|1"};
        QTest::newRow("sus pérdidas") << 0.0f << 0.5f << "TAB" << QStringList{"CUA|2.14", "TAB|1"};
    }
    void minimoDeSuLinea() {
        QFETCH(float, minimo);
        QFETCH(float, perdidas);
        QFETCH(QString, otro);
        QFETCH(QStringList, guardadas);
        // CUA is sold by the square metre, with widths in steps of 10 and lengths in steps of 5.
        // The 75 and 203 typed below are therefore taken up to 80 and 205, which gives 0,80 x 2,05
        // = 1,64.
        pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "CUA"}, {"Descripcion", "Tablero a medida"}, {"PVP 1", 10.0f},
                                                        {"Tipo Articulo", "Metros Cuadrados"}, {"MultiploAncho", std::int16_t(10)},
                                                        {"MultiploLargo", std::int16_t(5)}, {"Minimo Vender", minimo},
                                                        {"Perdidas", perdidas}, {"Tipo Impuesto", 1}, {"No Avisar Stock", true}});
        frmDocVentas* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // Box 24 holds the series and box 0 the number within it. Joined, they make the number
        // under which the lines are looked up after the save.
        const QString numero = w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text();
        w->bdCampo.at(4)->setFocus();
        Teclear(QStringLiteral("5"));
        Tecla(Qt::Key_Tab);
        RejillaLineas* r = w->rejillaLineas;
        // Loads an article into a line as a user does: the code is typed in the article cell and
        // Enter confirms it. The focus is set each time because the keys follow it.
        const auto articulo = [&](int fila, const QString& referencia) {
            r->setFocus();
            r->IrA(fila, kArticulo);
            Teclear(referencia);
            Tecla(Qt::Key_Return);
        };
        articulo(0, QStringLiteral("CUA"));
        // The pieces, the width and the length, each confirmed by Enter, which moves on to the
        // next of the three cells.
        for (const char* t : {"1", "75", "203"}) {
            Teclear(QString::fromLatin1(t));
            Tecla(Qt::Key_Return);
        }
        Tecla(Qt::Key_N, Qt::ControlModifier);
        articulo(1, otro);
        r->IrA(0, 3);
        Teclear(QStringLiteral("1"));
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // A new document stops being in the adding state when it is saved, so this tells a failed
        // save apart from a wrong quantity in the next check.
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(pruebas::CantidadesGuardadas(kAlbaranes, numero), guardadas);
    }

    // Client, two lines by code, Enter through the columns, Ctrl+G: all by keyboard.
    void albaranPorTeclado() {
        frmDocVentas* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo()->enAlta());
        const QString numero = w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text();
        // Box 4 is the client. Its rule runs when the box is left, so the Tab is what fills the
        // name, the town and the tariff checked next.
        w->bdCampo.at(4)->setFocus();
        Teclear(QStringLiteral("5"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(11)->text(), QStringLiteral("Muebles Sur"));
        QCOMPARE(w->bdCampo.at(14)->text(), QStringLiteral("Cádiz"));
        QCOMPARE(w->Ciclo()->tarifaCliente(), 2);

        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(QStringLiteral("TAB"));
        // Typing on a cell opens the editor by itself; no key is needed to start editing.
        QVERIFY(r->Editando());
        Tecla(Qt::Key_Return);
        // Tariff 2, regime R, the cursor on Cantidad.
        QCOMPARE(Celda(w, 0, kDescripcion), QStringLiteral("Tablero"));
        // 12,50 is TAB's price in tariff 2, where a note without a client would show 10,00. The RE
        // of 5,2 on the next line comes from the client's regime R.
        QCOMPARE(Celda(w, 0, kPrecio), QStringLiteral("12,50"));
        QCOMPARE(Celda(w, 0, kRE), QStringLiteral("5,2"));
        QCOMPARE(r->Columna(), kCantidad);
        Teclear(QStringLiteral("4"));
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), kPrecio);
        Tecla(Qt::Key_Return);  // the price as it is: one Enter goes on
        QVERIFY(!r->Editando());
        QCOMPARE(r->Columna(), kDescuento);
        Teclear(QStringLiteral("10"));
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), kImporte);
        // 4 x 12,50 is 50,00, and the discount of 10 % leaves 45,00.
        QCOMPARE(Celda(w, 0, kImporte), QStringLiteral("45,00"));

        // Ctrl+N appends a line and moves the grid to its article cell, so the next code can be
        // typed at once.
        Tecla(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 2);
        QCOMPARE(r->Fila(), 1);
        Teclear(QStringLiteral("PUE"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Celda(w, 1, kPrecio), QStringLiteral("120,00"));

        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        // The joined text loses its leading zero as a number: series 05 and 00004, for example,
        // give 500004. PUE is stored with quantity 1 and no discount although neither was typed,
        // since the article brings them.
        QCOMPARE(LineasGuardadas(kAlbaranes, numero.toInt()),
                 (QStringList{"1|TAB|Tablero|4|12.5|10|21|5.2", "2|PUE|Puerta|1|120|0|21|5.2"}));
        QVERIFY(e->ui.Mensajes().isEmpty());
    }

    // A code that names no article: the line is emptied and the quick add offered.
    void articuloInexistente() {
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        // The quote and the asterisk have a meaning in SQL and in search patterns. The code has to
        // be looked up as plain text and come back unchanged in the question.
        Teclear(QStringLiteral("X*'1"));
        // Queued before the Enter, because the question opens and is answered while that key is
        // being handled.
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("El artículo con referencia X*'1 no existe.\n¿Desea darlo de alta?"));
        QCOMPARE(e->ui.Pitidos(), 1);
        QCOMPARE(Celda(w, 0, kArticulo), QString());
        // After the No the cursor stays on the article cell, ready for another code, instead of
        // moving on to the quantity.
        QCOMPARE(r->Columna(), kArticulo);
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // Yes to the quick add: the article window opens on the code; back in the
    // note the editor reopens on it.
    void altaRapida() {
        // A guarded pointer, which turns null if the window is destroyed, so the checks below
        // cannot touch a dead widget.
        QPointer<QWidget> ficha;
        // Puts a plain widget in place of the article window and keeps hold of it, which lets the
        // case read what the note passed to it.
        RegistrarVentana(QStringLiteral("frmArticulos"), [&ficha](QWidget* padre) -> QWidget* {
            ficha = new QWidget(padre);
            return ficha;
        });
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(QStringLiteral("NUEVO"));
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        // The real windows are registered again as soon as the key has been handled and before any
        // check, since a failing check leaves the function and the replacement would stay for
        // later cases.
        RegistrarVentanas();
        QVERIFY(ficha);
        QCOMPARE(ficha->property("AltaRapida").toString(), QStringLiteral("NUEVO"));
        // With Yes the code remains in the cell, whereas No empties it, as the case before shows.
        QCOMPARE(Celda(w, 0, kArticulo), QStringLiteral("NUEVO"));
        ficha->close();
        QApplication::processEvents();
        // Offscreen the note may be active again at once; otherwise its next activation reopens the editor.
        if (w->altaArticuloPendiente) w->Form_Activate();
        QVERIFY(!w->altaArticuloPendiente);
        QVERIFY(r->Editando());
        QCOMPARE(r->txtEdit->text(), QStringLiteral("NUEVO"));
        // Closes the reopened editor without confirming, because Enter on this code, still not on
        // file, would ask the same question again.
        QTest::keyClick(r->txtEdit, Qt::Key_Escape);
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    void porcentajeAumento_data() {
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<int>("avisos");
        QTest::addColumn<QString>("descuento");
        // Text that is not a number brings the notice and then the input box again, where the
        // empty answer cancels. The discount stays at the 5,00 it was stored with.
        QTest::newRow("abc y cancelar") << QStringList{"abc", ""} << 1 << "5,00";
        // The increase replaces the discount of 5,00 and is not combined with it: 12,5 gives
        // -12,50.
        QTest::newRow("12,5") << QStringList{"12,5"} << 0 << "-12,50";
        QTest::newRow("cancelar") << QStringList{""} << 0 << "5,00";
        // Only the first six characters are used, so 1234567 counts as 123456 and the discount
        // becomes -123.456,00.
        QTest::newRow("más de seis") << QStringList{"1234567"} << 0 << "-123.456,00";
    }
    void porcentajeAumento() {
        QFETCH(QStringList, respuestas);
        QFETCH(int, avisos);
        QFETCH(QString, descuento);
        frmDocVentas* w = AbrirGuardado();
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, kCantidad);
        // Input boxes and message boxes take their answers from separate queues, so the two loops
        // need not follow the order in which the boxes appear.
        for (const QString& r : respuestas) e->ui.ResponderEntrada(r);
        for (int i = 0; i < avisos; ++i) e->ui.Responder(Respuesta::Aceptar);
        QTest::keyClick(w->rejillaLineas, Qt::Key_F7);
        // One input box per answer: the notice leads to exactly one more question, and cancelling
        // ends them.
        QCOMPARE(e->ui.Entradas().size(), respuestas.size());
        QCOMPARE(e->ui.Entradas().first().pregunta, QStringLiteral("Introduzca el porcentaje de aumento: "));
        QCOMPARE(e->ui.Mensajes().size(), avisos);
        if (avisos) QCOMPARE(e->ui.Mensajes().first().texto, QStringLiteral("Solo se permiten números"));
        QCOMPARE(Celda(w, 0, kDescuento), descuento);
        // Cancelling must not mark the document as changed; only a discount other than the stored
        // 5,00 does.
        QCOMPARE(w->Ciclo()->modificado(), descuento != QLatin1String("5,00"));
        // Drops the edit, so that closing the window in cleanup has no question to ask.
        w->Ciclo()->cancela_registro();
    }

    // Inserting or deleting a line of a stored document changes it: the save keeps it.
    void eliminarLineaGuardada() {
        frmDocVentas* w = AbrirGuardado();
        // A stored document just shown has nothing to save. The same check after Ctrl+E then
        // proves that the deletion itself enabled the button.
        QVERIFY(!Guardar(w));
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, kArticulo);
        QTest::keyClick(w->rejillaLineas, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w->Ciclo()->modificado());
        QVERIFY(Guardar(w));
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("200,00"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // The remaining line is renumbered from 2 to 1 in the save, and the deleted one is gone
        // from the table.
        QCOMPARE(LineasGuardadas(kAlbaranes, 200001), (QStringList{"1|PUE||2|100|0|21|0"}));
    }

    void totalPartida() {
        frmDocVentas* w = AbrirGuardado();
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(1, kPrecio);
        QTest::keyClick(w->rejillaLineas, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(Celda(w, 1, kDescripcion), kTotalPartida);
        QCOMPARE(Celda(w, 1, kArticulo), QString());
        QCOMPARE(Celda(w, 1, kImporte), QStringLiteral("9,50"));
        w->Ciclo()->cancela_registro();
    }

    // F4 on Artículo with three ticked articles: the current line and two new ones, in order.
    void variosArticulos() {
        // Prepares the article look-up so that F4 comes back with these codes ticked. PUE appears
        // twice to show that repeated codes are neither merged nor reordered.
        pruebas::ArticulosMarcados({"PUE", "TAB", "PUE"});
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, kArticulo);
        QTest::keyClick(w->rejillaLineas, Qt::Key_F4);
        RegistrarVentanas();  // the real look-up again for the cases after this one
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 3);
        const QStringList codigos = {Celda(w, 0, kArticulo), Celda(w, 1, kArticulo), Celda(w, 2, kArticulo)};
        QCOMPARE(codigos, (QStringList{"PUE", "TAB", "PUE"}));
        // Without a client the note uses tariff 1, hence 10,00 for TAB. The sum on the next line
        // is 100 + 10 + 100 = 210,00.
        QCOMPARE(Celda(w, 1, kPrecio), QStringLiteral("10,00"));
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("210,00"));
        // The ticked codes live in a global list. After use it holds a single empty entry, so the
        // next look-up does not load the same articles again.
        QCOMPARE(gSeleccionBusqueda, QStringList{QString()});
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // A price the composition window sends back lands in Precio of its line.
    void precioDeComposicion() {
        frmDocVentas* w = AbrirGuardado();
        // A stand-in composition window that sends a price back to its opener.
        QPointer<frmDocVentas> ventana(w);
        // The maker outlives this case, because it stays registered until RegistrarVentanas is
        // called. It therefore holds the note through a guarded pointer, which is null once the
        // note is gone, and not through a plain one.
        RegistrarVentana(QStringLiteral("frmCompuestosDocumentos"), [ventana](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            pruebas::AlAbrirModal([ventana](QWidget* m) {
                if (!ventana) return;
                QCOMPARE(m->property("ReferenciaPadre").toString(), QStringLiteral("PUE"));
                QCOMPARE(m->property("LineaDocumentoPadre").toInt(), 2);
                // The price goes back as text in a member of the note, which reads it after the
                // modal window has closed.
                ventana->ActualizaPVP = QStringLiteral("50,00");
                static_cast<QDialog*>(m)->accept();
            });
            return d;
        });
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(1, kCantidad);
        QTest::keyClick(w->rejillaLineas, Qt::Key_F9);
        QCOMPARE(Celda(w, 1, kPrecio), QStringLiteral("50,00"));
        // The amount follows the new price: 2 x 50,00 = 100,00.
        QCOMPARE(Celda(w, 1, kImporte), QStringLiteral("100,00"));
        // The note empties the returned price once it is applied. Left in place, it could be taken
        // for the answer of a later composition window.
        QVERIFY(w->ActualizaPVP.isEmpty());
        w->Ciclo()->cancela_registro();
    }

    // F9 opens the real composition window on its line; its total, sent
    // back, becomes the line's price as the window closes.
    void composicionDeLaLinea() {
        RegistrarVentanas();  // the real one, not an earlier case's stand-in
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Compuestos Documentos"))
            .Con(QStringLiteral("Documento"), kAlbaranes)
            .Con(QStringLiteral("NumeroDocumento"), 200001)
            .Con(QStringLiteral("LineaDocumento"), 2)
            .Con(QStringLiteral("Linea"), 1)
            .Con(QStringLiteral("Referencia"), QStringLiteral("TAB"))
            .Con(QStringLiteral("Cantidad"), 3.0f)
            .Con(QStringLiteral("Precio"), 12.5f)
            .Guardar();
        frmDocVentas* w = AbrirGuardado();
        // A failed check inside the function below leaves only that function, not the case. This
        // flag is set at its very end, so it proves that the window opened and that the checks in
        // it passed.
        bool visto = false;
        pruebas::AlAbrirModal([&](QWidget* m) {
            auto* c = qobject_cast<frmCompuestosDocumentos*>(m);
            QVERIFY(c);
            QCOMPARE(c->etiNombre.at(0)->text() + '|' + c->etiNombre.at(1)->text() + '|' + c->etiNombre.at(2)->text(),
                     kAlbaranes + QStringLiteral("|200001|2"));
            QCOMPARE(c->etiNombre.at(7)->text(), QStringLiteral("37,50"));
            // This button sends the total back and closes the window, which lets the key call
            // further down return.
            c->btnAjustar->click();
            visto = true;
        });
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(1, kCantidad);
        QTest::keyClick(w->rejillaLineas, Qt::Key_F9);
        QVERIFY(visto);
        QCOMPARE(Celda(w, 1, kPrecio), QStringLiteral("37,50"));
        // The line has quantity 2, so the price of 37,50 gives 75,00.
        QCOMPARE(Celda(w, 1, kImporte), QStringLiteral("75,00"));
        w->Ciclo()->cancela_registro();
    }

    // The valid range is 1 to 9. Tariff 3 has a price of 30,00 for TAB; 0 and an empty box are
    // refused and the stored 10,00 stays.
    void retarifar_data() {
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("precio");
        QTest::newRow("3") << "3" << "Tarifa actualizada." << "30,00";
        QTest::newRow("0") << "0" << "La tarifa ha de estar entre 1 y 9." << "10,00";
        QTest::newRow("vacía") << "" << "La tarifa ha de estar entre 1 y 9." << "10,00";
    }
    void retarifar() {
        QFETCH(QString, tarifa);
        QFETCH(QString, mensaje);
        QFETCH(QString, precio);
        frmDocVentas* w = AbrirGuardado();
        // The tariff is the one written in this box, whatever the client's is: client 5 has tariff
        // 2, yet the price expected for the first row is that of tariff 3.
        w->texTarifa->setText(tarifa);
        // One answer is enough for all rows, because both the success and the refusal show a
        // single message.
        e->ui.Responder(Respuesta::Aceptar);
        w->btnTarifa->click();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QCOMPARE(e->ui.Mensajes().last().texto, mensaje);
        QCOMPARE(Celda(w, 0, kPrecio), precio);
        QCOMPARE(Celda(w, 0, kDescuento), QStringLiteral("5,00"));  // discounts kept
        // A refused tariff must leave the document unchanged, so the save button is enabled for
        // the valid tariff alone.
        QCOMPARE(Guardar(w), tarifa == QLatin1String("3"));
        w->Ciclo()->cancela_registro();
    }

    // A line without an article has no tariff price to look up. The button then does nothing at
    // all: it shows no message, not even the one for success, and leaves the document unchanged.
    void retarifarSinArticulos() {
        pruebas::Documento(kAlbaranes, 200002, {{"Cliente", 5}}, {{"", 1, 10, 0, 21, 0}});
        frmDocVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(200002);
        w->texTarifa->setText(QStringLiteral("3"));
        w->btnTarifa->click();
        QVERIFY(e->ui.Mensajes().isEmpty());
        QVERIFY(!Guardar(w));
    }

    // An empty client clears what the client gave; a stored document passed
    // through unchanged stays unchanged.
    void clienteVacioYSinCambio() {
        frmDocVentas* w = AbrirGuardado();
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("5"));
        QVERIFY(!Guardar(w));
        w->bdCampo.at(4)->setFocus();
        // Passing through the client box runs its leave step with the same client. It must neither
        // alter the header nor mark the document as changed.
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(11)->text(), QStringLiteral("Muebles Sur"));
        QVERIFY(!w->Ciclo()->modificado());
        QVERIFY(!Guardar(w));

        // Puts a value in the boxes that the client fills, so that finding them empty afterwards
        // shows that the rule cleared them and that they were not simply blank from the start.
        for (int caja : {6, 7, 8, 11, 12, 13, 14, 15, 16, 17}) w->bdCampo.at(caja)->setText(QStringLiteral("9"));
        w->bdCampo.at(20)->setText(QStringLiteral("3"));
        w->bdCampo.at(4)->setFocus();
        w->bdCampo.at(4)->clear();
        Tecla(Qt::Key_Tab);
        for (int caja : {6, 7, 8, 11, 12, 13, 14, 15, 16, 17}) QCOMPARE(w->bdCampo.at(caja)->text(), QString());
        // Box 20 is numeric and goes back to 0 instead of becoming empty. Tariff and tax regime
        // likewise return to the values of a note without a client, 1 and I.
        QCOMPARE(w->bdCampo.at(20)->text(), QStringLiteral("0"));
        QCOMPARE(w->Ciclo()->tarifaCliente(), 1);
        QCOMPARE(w->impuestosCliente(), QStringLiteral("I"));
        QVERIFY(w->Ciclo()->modificado());
        w->Ciclo()->cancela_registro();
    }

    // The notice first, then the risk warning, then the header is filled.
    void avisoYRiesgo() {
        // The invoice stored next is for 100,00 with no tax, one cent above this limit of 99,99,
        // so the smallest excess already warns.
        pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 6}, {"Razon Social", "Paga Tarde"}, {"Aviso", "Pide albarán"}, {"Riesgo", 99.99f}});
        pruebas::Documento(tipos::Nombre(tipos::Documento::FacturasVenta), 100001, {{"Cliente", 6}}, {{"TAB", 1, 100, 0, 0, 0}});
        // A global switch, shared with the other cases. It is turned off again before the first
        // check, because a failing check leaves the function at once and would keep it on.
        gAvisarRiesgo = true;
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(4)->setFocus();
        Teclear(QStringLiteral("6"));
        // One answer for each of the two messages; they are used up in the order in which the
        // messages appear.
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_Tab);
        gAvisarRiesgo = false;
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QCOMPARE(e->ui.Mensajes()[0].texto, QStringLiteral("AVISO: Pide albarán"));
        QCOMPARE(e->ui.Mensajes()[0].titulo, QStringLiteral("Cliente 6. Paga Tarde"));
        QCOMPARE(e->ui.Mensajes()[1].texto, QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del cliente: 99,99\nSaldo actual del cliente: 100,00"));
        QCOMPARE(w->bdCampo.at(11)->text(), QStringLiteral("Paga Tarde"));
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // In a new document: "7" becomes 00007; series 5 becomes 05 with its next number.
    void numeroYSerie() {
        // A note already stored in series 5 with number 3, so the next free number of that series
        // is 00004.
        pruebas::Documento(kAlbaranes, 500003, {{"Cliente", 5}}, {{"TAB", 1, 10, 0, 21, 0}});
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(24)->setFocus();
        // The box is left with Tab after each change, since it is the leave step that pads the
        // text and, for the series, proposes the number.
        w->bdCampo.at(24)->setText(QStringLiteral("5"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(24)->text(), QStringLiteral("05"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00004"));
        w->bdCampo.at(0)->setFocus();
        w->bdCampo.at(0)->setText(QStringLiteral("7"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00007"));
        w->Ciclo()->cancela_registro();
    }

    // An unticked note is invoiced under the next invoice number of its
    // series; the edit not saved gives way to the stored values.
    void facturarAlbaran() {
        // The last invoice of series 2 is 00004, so the conversion has to propose 00005. Invoices
        // have their own numbering, apart from that of the delivery note.
        pruebas::Documento(tipos::Nombre(tipos::Documento::FacturasVenta), 200004, {{"Cliente", 5}}, {{"TAB", 1, 10, 0, 21, 0}});
        frmDocVentas* w = AbrirGuardado();
        QStringList propuesta;
        // Replaces the window that asks for series and number: it notes down what was proposed and
        // accepts it as it is, by copying the two defaults into the results.
        RegistrarVentana(QStringLiteral("frmPreguntaSerieNumero"), [&propuesta](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            pruebas::AlAbrirModal([&propuesta](QWidget* m) {
                propuesta = {m->property("titulo").toString(), m->property("defecto1").toString(), m->property("defecto2").toString()};
                m->setProperty("Eleccion", true);
                m->setProperty("Resultado1", m->property("defecto1"));
                m->setProperty("Resultado2", m->property("defecto2"));
                static_cast<QDialog*>(m)->accept();
            });
            return d;
        });
        // An unsaved edit in box 5, which makes the conversion ask about saving before it goes on.
        w->bdCampo.at(5)->setText(QStringLiteral("cambiado"));
        w->comConvertir->setCurrentIndex(w->comConvertir->findText(tipos::Nombre(tipos::Documento::FacturasVenta)));
        // The order matters: the first No answers the question about the edit, the second the
        // offer to open the new invoice.
        e->ui.Responder(Respuesta::No);  // the edit is not saved
        e->ui.Responder(Respuesta::No);  // the invoice is not opened
        w->btnConvertir->click();
        RegistrarVentanas();
        QCOMPARE(propuesta, (QStringList{tipos::Nombre(tipos::Documento::FacturasVenta), "02", "00005"}));
        QVERIFY(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Proceso terminado con éxito.")));
        // Series 02 and number 00005 are stored together as 200005.
        QVERIFY(ExisteRegistro(tipos::CabeceraDe(tipos::Nombre(tipos::Documento::FacturasVenta)), db::Valor(200005)));
        // Shown again as stored: the edit gone, the invoiced mark on.
        QCOMPARE(w->bdCampo.at(5)->text(), QString());
        QVERIFY(w->Marcado(docventas::kFacturado));
        QVERIFY(!w->Ciclo()->modificado());
    }

    // A note stored with its invoiced mark on is refused with a notice when converted to an
    // invoice.
    void facturarFacturado() {
        pruebas::Documento(kAlbaranes, 200003, {{"Cliente", 5}, {"Facturado", true}}, {{"TAB", 1, 10, 0, 21, 0}});
        frmDocVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(200003);
        w->comConvertir->setCurrentIndex(w->comConvertir->findText(tipos::Nombre(tipos::Documento::FacturasVenta)));
        e->ui.Responder(Respuesta::Aceptar);
        w->btnConvertir->click();
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Imposible facturar un albarán ya facturado."));
    }

    // The agent's commission and base copied on leaving its box (an agent not
    // on file gives 0), its amount left until the commission box is left.
    void agenteYComision_data() {
        // Leaving the agent box copies name, commission and base at once, but the amount is worked
        // out only when the commission box is left. The columns hold what is expected after each
        // of the two steps, with the amount last.
        QTest::addColumn<QString>("agente");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("comision");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("importe");
        QTest::newRow("Ana") << "3" << "Ana" << "4,50" << "Base Imponible" << "9,43";  // 4,5 % of 209,50
        QTest::newRow("no existe") << "8" << kNoExiste << "0,00" << "Total" << "0,00";
    }
    void agenteYComision() {
        QFETCH(QString, agente);
        QFETCH(QString, nombre);
        QFETCH(QString, comision);
        QFETCH(QString, base);
        QFETCH(QString, importe);
        frmDocVentas* w = AbrirGuardado();
        QCOMPARE(w->etiImportes.at(0)->text(), QStringLiteral("0,00"));
        // An agent not on file brings up a question, which is answered with No so that the case
        // goes on with the code as typed.
        if (nombre == kNoExiste) e->ui.Responder(Respuesta::No);
        w->bdCampo.at(6)->setFocus();
        w->bdCampo.at(6)->setText(agente);
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->etiNombre.at(6)->text(), nombre);
        QCOMPARE(w->bdCampo.at(7)->text(), comision);
        QCOMPARE(w->comAplicar->currentText(), base);
        // Still the amount from before: the commission has changed, but its own box has not been
        // left yet.
        QCOMPARE(w->etiImportes.at(0)->text(), QStringLiteral("0,00"));
        QVERIFY(w->Ciclo()->modificado());
        w->bdCampo.at(7)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->etiImportes.at(0)->text(), importe);
        w->Ciclo()->cancela_registro();
    }

    // The commission, expenses and shipping boxes rewritten with their decimals
    // when left; the totals follow (209,50 of base, 44,00 of IVA).
    void cajasDeImporte_data() {
        // Columns: the box number, the text put in it, the text it shows once left, and the total
        // of the document.
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("total");
        // The third decimal is rounded, 2,555 to 2,56, and the total stays at 253,50, since the
        // agent's commission is not charged to the client.
        QTest::newRow("comisión") << 7 << "2,555" << "2,56" << "253,50";
        // Expenses are added to the total as they are, without IVA: 253,50 + 12,50 = 266,00.
        QTest::newRow("gastos") << 21 << "12,5" << "12,50" << "266,00";
        // A negative amount is accepted and subtracted: 253,50 - 3,00 = 250,50. An empty box, in
        // the next row, stays empty and counts as nothing.
        QTest::newRow("portes") << 22 << "-3" << "-3,00" << "250,50";
        QTest::newRow("portes vacío") << 22 << "" << "" << "253,50";
    }
    void cajasDeImporte() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, escrito);
        QFETCH(QString, total);
        frmDocVentas* w = AbrirGuardado();
        w->bdCampo.at(caja)->setFocus();
        w->bdCampo.at(caja)->setText(texto);
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(caja)->text(), escrito);
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        w->Ciclo()->cancela_registro();
    }

    // One hint timer per kind of column runs while the grid has a current
    // cell, writing the column's hint again; a header box stops them.
    void pistasDeLinea_data() {
        // Timers 9, 10 and 11 belong to article, price and discount, the columns where F4 looks
        // something up. Quantity and RE share timer 12, whose hint names F12 instead.
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("timer");
        QTest::addColumn<QString>("pista");
        QTest::newRow("Artículo") << int(kArticulo) << 9 << "  F4 Buscar Artículo  F7 Porcentaje Aumento  F9 Composición Artículo ";
        QTest::newRow("Precio") << int(kPrecio) << 10 << "  F4 Buscar Tarifa  F9 Composición Artículo ";
        QTest::newRow("Dto.") << int(kDescuento) << 11 << "  F4 Buscar Descuentos  F9 Composición Artículo ";
        QTest::newRow("Cantidad") << int(kCantidad) << 12 << "  F12 Terminar Introducción de Artículos  F9 Composición Artículo ";
        QTest::newRow("RE") << int(kRE) << 12 << "  F12 Terminar Introducción de Artículos  F9 Composición Artículo ";
    }
    void pistasDeLinea() {
        QFETCH(int, columna);
        QFETCH(int, timer);
        QFETCH(QString, pista);
        frmDocVentas* w = AbrirGuardado();
        auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        QVERIFY(panel);
        // Lists the line timers that are running, found by their object names. Comparing the whole
        // list also catches a timer of the previous column that was left running.
        const auto activos = [w] {
            QList<int> r;
            for (int i = 9; i <= 12; ++i)
                if (w->findChild<QTimer*>(QStringLiteral("timerBuscar_%1").arg(i))->isActive()) r << i;
            return r;
        };
        w->rejillaLineas->setFocus();
        // Visiting another cell first makes the next call a real change of cell, whatever cell the
        // grid had as current.
        w->rejillaLineas->IrA(1, kDescripcion);
        w->rejillaLineas->IrA(0, columna);
        QApplication::processEvents();
        QCOMPARE(activos(), QList<int>{timer});
        QCOMPARE(panel->text(), pista);
        // Clears the panel first, so the hint found afterwards can only have been written by the
        // timer. Its signal is invoked directly, which spares the case from waiting for the
        // interval.
        LimpiarMensajeEstado();
        QVERIFY(QMetaObject::invokeMethod(w->findChild<QTimer*>(QStringLiteral("timerBuscar_%1").arg(timer)), "timeout"));
        QCOMPARE(panel->text(), pista);
        // Another window with the focus keeps its own hints.
        auto* otra = new QLineEdit(principal.get());
        otra->show();
        otra->setFocus();
        LimpiarMensajeEstado();
        QVERIFY(QMetaObject::invokeMethod(w->findChild<QTimer*>(QStringLiteral("timerBuscar_%1").arg(timer)), "timeout"));
        QCOMPARE(panel->text(), QString());
        delete otra;
        // Going to a header box stops the line timers. Coming back to the grid starts the one of
        // the cell that is still current, without any move within the grid.
        w->bdCampo.at(5)->setFocus();
        QApplication::processEvents();
        QCOMPARE(activos(), QList<int>{});
        w->rejillaLineas->setFocus();
        QApplication::processEvents();
        QCOMPARE(activos(), QList<int>{timer});
    }

    // A command given while a quantity is being typed finishes the line first:
    // its leave step raises it to the article's minimum sale before the save.
    void ordenConLineaAbierta_data() {
        // The same unfinished line is closed in three ways: by the shortcut, by the toolbar button
        // and by closing the window with a Yes to the save question.
        QTest::addColumn<QString>("orden");
        QTest::newRow("Ctrl+G") << "Ctrl+G";
        QTest::newRow("botón guardar") << "guardar";
        QTest::newRow("cerrar") << "cerrar";
    }
    void ordenConLineaAbierta() {
        QFETCH(QString, orden);
        pruebas::Documento(kAlbaranes, 200005, {{"Cliente", 5}, {"Fecha", QDate(2026, 3, 10)}}, {{"MIN", 3, 4, 0, 21, 0}});
        frmDocVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(200005);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kCantidad);
        Teclear(QStringLiteral("1"));
        // The quantity must still be in the editor when the order arrives; otherwise the case
        // would say nothing about an unfinished line.
        QVERIFY(r->Editando());
        if (orden == QLatin1String("Ctrl+G")) {
            Tecla(Qt::Key_G, Qt::ControlModifier);
        } else if (orden == QLatin1String("guardar")) {
            // Calls the toolbar handler directly, so no change of focus can close the editor
            // beforehand and the handler has to finish the line itself.
            w->toolFichero_ButtonClick(orden);
        } else {
            e->ui.Responder(Respuesta::Si);
            QVERIFY(w->close());
            // One message only, the question about saving: raising the quantity to the minimum
            // adds no notice of its own.
            QCOMPARE(e->ui.Mensajes().size(), 1);
        }
        // The 1 typed is below MIN's minimum sale, so 2,5 is stored, neither the typed value nor
        // the 3 from before.
        QCOMPARE(LineasGuardadas(kAlbaranes, 200005), (QStringList{"1|MIN||2.5|4|0|21|0"}));
    }

    // An existing number typed while adding asks before the new document goes.
    void numeroExistenteAlAnadir_data() {
        // With No the new document is dropped and the stored one shown; with Cancel the new one
        // stays on screen as it was.
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("mostrado");
        QTest::newRow("No") << int(Respuesta::No) << true;
        QTest::newRow("Cancelar") << int(Respuesta::Cancelar) << false;
    }
    void numeroExistenteAlAnadir() {
        QFETCH(int, respuesta);
        QFETCH(bool, mostrado);
        frmDocVentas* w = AbrirGuardado();
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        // Something typed in the new document, so there is work to lose and a reason for the
        // question.
        w->bdCampo.at(5)->setText(QStringLiteral("a medias"));
        // Series 02 and number 1 point to note 200001, which AbrirGuardado has stored.
        w->bdCampo.at(24)->setText(QStringLiteral("02"));
        w->bdCampo.at(0)->setFocus();
        w->bdCampo.at(0)->setText(QStringLiteral("1"));
        e->ui.Responder(static_cast<Respuesta>(respuesta));
        Tecla(Qt::Key_Tab);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QCOMPARE(e->ui.Mensajes().first().texto, w->Ciclo()->Datos().mensajeModificado);
        QCOMPARE(w->Ciclo()->enAlta(), !mostrado);
        QCOMPARE(w->bdCampo.at(5)->text(), mostrado ? QString() : QStringLiteral("a medias"));
        // The client tells the two documents apart: the stored note has client 5, while the new
        // one has none yet.
        QCOMPARE(w->bdCampo.at(4)->text(), mostrado ? QStringLiteral("5") : QString());
        if (!mostrado) e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // F4 on Precio opens the real chooser: no minimize or maximize button,
    // and its caption whole in the desktop's title font beside the close
    // button, as far as the screen allows.
    void tituloDeLaTarifa_data() {
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("corta") << "TABLERO PINO 19 MM";
        QTest::newRow("larga") << "TABLERO AGLOMERADO HIDRÓFUGO ROBLE 19 MM";
    }
    void tituloDeLaTarifa() {
        QFETCH(QString, descripcion);
        // The description is part of the caption, so it is changed before the note opens. The long
        // text is there to need more width than the chooser might have by itself.
        BaseDatosCompartida().Execute("UPDATE Articulos SET Descripcion = ? WHERE Referencia = 'TAB'",
                                      {db::Valor(descripcion)});
        frmDocVentas* w = AbrirGuardado();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kPrecio);
        QString titulo;
        Qt::WindowFlags marcas;
        int ancho = 0, necesario = 0, pantalla = 0;
        // Title, flags and widths are noted while the window is open and checked after it has
        // closed. A failing check inside would return before the reject and leave the window
        // waiting.
        pruebas::AlAbrirModal([&](QWidget* m) {
            titulo = m->windowTitle();
            marcas = m->windowFlags();
            ancho = m->frameGeometry().width();
            // Estimates the width the caption needs: the text in the bold title font plus twice
            // the height of the title bar, as room for the close button and the margins.
            QFont letra = QFontDatabase::systemFont(QFontDatabase::TitleFont);
            letra.setBold(true);
            necesario = QFontMetrics(letra).horizontalAdvance(titulo) + 2 * m->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m);
            pantalla = m->screen()->availableGeometry().width();
            static_cast<QDialog*>(m)->reject();
        });
        QTest::keyClick(r, Qt::Key_F4);
        QCOMPARE(titulo, QStringLiteral("Tarifa del artículo TAB - ") + descripcion);
        QVERIFY(marcas & Qt::WindowCloseButtonHint);
        QVERIFY(!(marcas & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // On a narrow screen the whole caption may not fit. The width required is then that of the
        // screen, and the next check keeps the window from going beyond it.
        QVERIFY2(ancho >= std::min(necesario, pantalla), qPrintable(QStringLiteral("%1 < %2").arg(ancho).arg(necesario)));
        QVERIFY2(ancho <= pantalla, qPrintable(QStringLiteral("%1 > %2").arg(ancho).arg(pantalla)));
        w->Ciclo()->cancela_registro();
    }

    // F4 on Precio or Dto.: the tariff-and-discount window on the line's
    // article; its choice goes into the box, confirmed by Enter.
    void tarifaDescuento_data() {
        // Modelo tells the window what to offer: 1 for prices, 2 for discounts. The last row
        // closes the window without a choice, and the cell keeps its 10,00.
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("celda");
        QTest::newRow("Precio") << int(kPrecio) << 1 << "33" << "33,00";
        QTest::newRow("Dto.") << int(kDescuento) << 2 << "7,5" << "7,50";
        QTest::newRow("nada elegido") << int(kPrecio) << 1 << "" << "10,00";
    }
    void tarifaDescuento() {
        QFETCH(int, columna);
        QFETCH(int, modelo);
        QFETCH(QString, elegido);
        QFETCH(QString, celda);
        QVariantList visto;
        RegistrarVentana(QStringLiteral("frmTarifaDescuento"), [&visto, elegido](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            pruebas::AlAbrirModal([&visto, elegido](QWidget* m) {
                visto = {m->property("Modelo"), m->property("RefArticulo"), m->property("CodCliente")};
                // The window is accepted in all rows; it is this property, not the dialog's
                // result, that tells the note whether something was chosen.
                m->setProperty("Eleccion", !elegido.isEmpty());
                m->setProperty("Resultado2", elegido);
                static_cast<QDialog*>(m)->accept();
            });
            return d;
        });
        frmDocVentas* w = AbrirGuardado();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, columna);
        QTest::keyClick(r, Qt::Key_F4);
        RegistrarVentanas();
        QCOMPARE(visto.value(0).toInt(), modelo);
        QCOMPARE(visto.value(1).toString(), QStringLiteral("TAB"));
        // The client's code is passed only when discounts are asked for; for prices the property
        // is not set at all.
        QCOMPARE(visto.value(2), modelo == 2 ? QVariant(5) : QVariant());
        if (!elegido.isEmpty()) {
            // The choice waits in the editor box as plain text, 33, and becomes 33,00 in the cell
            // only once Enter confirms it.
            QCOMPARE(r->txtEdit->text(), elegido);
            VolverAlEditor(w);
            QTest::keyClick(r->txtEdit, Qt::Key_Return);
            QApplication::processEvents();
        } else if (r->Editando()) {
            QTest::keyClick(r->txtEdit, Qt::Key_Escape);
        }
        QCOMPARE(Celda(w, 0, columna), columna == kDescuento && elegido.isEmpty() ? QStringLiteral("5,00") : celda);
        w->Ciclo()->cancela_registro();
    }

    // F4 on Artículo with one article ticked: its code in the box, loaded by Enter.
    void unArticulo() {
        // With a single tick the code goes into the editor box and waits there, whereas several
        // ticks, as in variosArticulos, fill the lines at once.
        pruebas::ArticulosMarcados({"PUE"});
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        QTest::keyClick(r, Qt::Key_F4);
        RegistrarVentanas();
        QVERIFY(r->Editando());
        QCOMPARE(r->txtEdit->text(), QStringLiteral("PUE"));
        // The description is still empty: the article is not loaded until Enter confirms the code.
        QCOMPARE(Celda(w, 0, kDescripcion), QString());
        VolverAlEditor(w);
        QTest::keyClick(r->txtEdit, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 1);
        QCOMPARE(Celda(w, 0, kPrecio), QStringLiteral("100,00"));
        QCOMPARE(r->Columna(), kCantidad);
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // Stock 5, minimum 3: a quantity that leaves it under the minimum warns,
    // named by the article, with a beep and in the status bar: no message box
    // takes the keys typed next.
    void avisoStock_data() {
        // With 2 sold the stock left is 3, exactly the minimum, and nothing happens. With 2,5 it
        // is 2,5, and the warning comes.
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("2") << "2" << false;
        QTest::newRow("2,5") << "2,5" << true;
    }
    void avisoStock() {
        QFETCH(QString, cantidad);
        QFETCH(bool, aviso);
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(QStringLiteral("STK"));
        Tecla(Qt::Key_Return);
        QVERIFY(e->ui.Mensajes().isEmpty());  // 1 leaves 4
        QCOMPARE(r->Columna(), kCantidad);
        Teclear(cantidad);
        Tecla(Qt::Key_Return);
        QVERIFY(e->ui.Mensajes().isEmpty());
        QCOMPARE(e->ui.Pitidos(), aviso ? 1 : 0);
        QCOMPARE(Panel().contains(QStringLiteral("Artículo STK - Listón: Stock inferior al mínimo.")), aviso);
        // The warning does not hold the cursor back: Enter moves on to the price just as it does
        // without one.
        QCOMPARE(r->Columna(), kPrecio);
        QCOMPARE(Celda(w, 0, kCantidad), aviso ? QStringLiteral("2,50") : QStringLiteral("2,00"));
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // Stock 3, minimum 3: the quantity the article brings already leaves it
    // under the minimum. The warning (a beep, the status bar) comes once for
    // the line, not again when its quantity is left, and takes none of the
    // keys: what is typed next is the line's quantity. The next line of the
    // article warns for itself; another line's status shows no warning.
    void avisoStockUnaVez_data() {
        QTest::addColumn<QString>("cantidad");  // typed over the one brought; none for Enter alone
        QTest::newRow("la que trae") << QString();
        QTest::newRow("otra") << QStringLiteral("2");
    }
    void avisoStockUnaVez() {
        QFETCH(QString, cantidad);
        // BAJ starts exactly at its minimum, so the quantity of 1 that the article brings leaves 2
        // and warns before anything is typed.
        pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "BAJ"}, {"Descripcion", "Rodapié"}, {"PVP 1", 2.0f}, {"Stock", 3.0},
                                                        {"Stock Minimo", 3.0f}, {"Tipo Impuesto", 1}});
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        // Two lines of the same article, one after the other. The number of beeps must grow by one
        // per line, which is why it is compared with fila + 1.
        for (int fila : {0, 1}) {
            if (fila == 1) Tecla(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(r->Fila(), fila);
            // The new line is still empty, so the warning of the line before must be gone from the
            // status bar.
            if (fila == 1) QVERIFY(!Panel().contains(QStringLiteral("Stock inferior")));
            Teclear(QStringLiteral("BAJ"));
            Tecla(Qt::Key_Return);
            QVERIFY(e->ui.Mensajes().isEmpty());
            QCOMPARE(e->ui.Pitidos(), fila + 1);
            QVERIFY(Panel().contains(QStringLiteral("Artículo BAJ - Rodapié: Stock inferior al mínimo.")));
            QCOMPARE(r->Columna(), kCantidad);
            // The focus must stay in the grid or in its editor, or the quantity typed next would
            // go elsewhere.
            QVERIFY(r->hasFocus() || r->isAncestorOf(QApplication::focusWidget()));
            if (!cantidad.isEmpty()) Teclear(cantidad);
            Tecla(Qt::Key_Return);
            QCOMPARE(r->Columna(), kPrecio);
            // Leaving the quantity adds no second beep, whether the quantity was changed or not,
            // yet the text remains in the status bar.
            QCOMPARE(e->ui.Pitidos(), fila + 1);
            QVERIFY(Panel().contains(QStringLiteral("Stock inferior al mínimo.")));
            QCOMPARE(Celda(w, fila, kCantidad), cantidad.isEmpty() ? QStringLiteral("1,00") : QStringLiteral("2,00"));
        }
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // A double click opens the box on the cell's text, but on the computed and cost columns.
    void dobleClic_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("abre");
        QTest::newRow("Descripción") << int(kDescripcion) << true;
        QTest::newRow("Cantidad") << int(kCantidad) << true;
        QTest::newRow("RE") << int(kRE) << true;
        QTest::newRow("Importe") << int(kImporte) << false;
    }
    void dobleClic() {
        QFETCH(int, columna);
        QFETCH(bool, abre);
        frmDocVentas* w = AbrirGuardado();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        // The click needs the cell's place on screen. An empty rectangle would mean that the cell
        // is not visible, and the event would hit nothing.
        const QRect celda = r->visualRect(r->model()->index(0, columna));
        QVERIFY(celda.isValid());
        // Sent to the grid itself: the pointer's state stays as the later cases expect it.
        QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(celda.center()), QPointF(r->viewport()->mapToGlobal(celda.center())),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(r->viewport(), &doble);
        QApplication::processEvents();
        QCOMPARE(r->Editando(), abre);
        // The box starts with the text exactly as the cell shows it, formatted decimals included.
        if (abre) QCOMPARE(r->txtEdit->text(), Celda(w, 0, columna));
        // Throws away whatever the editor holds, so the document stays unchanged and the window
        // closes without a question.
        r->Descartar();
    }
};

REGISTRAR_PRUEBA(PruebaLineasDocVentas)

}  // namespace PRUEBA_UNICA

#include "tst_LineasDocVentas.moc"
