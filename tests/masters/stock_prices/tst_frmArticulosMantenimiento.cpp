// The stock and price grid offscreen, by real keys: opening from the menu
// behind its password, editing cells in place, the two prices following
// each other, the save, refill and close questions, read back past the
// program's own layer.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RejillaEditable.h"
#include "gui/modAccesos.h"
#include "masters/stock_prices/frmArticulosMantenimiento.h"
#include "platform/db/BaseDatos.h"
#include "shell/Respondedor.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmPreguntaContrasena.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolBar>

namespace PRUEBA_UNICA {

using namespace mantenimiento;
using ui::Respuesta;

namespace {

// The tests address articles by grid row, so these must keep listing as A1, A2, B1 in rows 0, 1
// and 2. A2 has a tax type with no row, and B1 has a Null price, which
// sinTipoDeImpuestoYPrecioNulo() relies on.
void Articulos() {
    pruebas::Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"IVA", 21.0f}});
    pruebas::Registro(QStringLiteral("Articulos"),
                      {{"Referencia", "A1"}, {"Descripcion", "Tablero"}, {"Stock", 1.2345}, {"PVP 1", 100.0f}, {"Tipo Impuesto", 1}});
    pruebas::Registro(QStringLiteral("Articulos"),
                      {{"Referencia", "A2"}, {"Descripcion", "Cola"}, {"Stock", 2.0}, {"PVP 1", 12.5f}, {"Tipo Impuesto", 9}});
    pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "B1"}, {"Descripcion", "Barniz"}, {"Stock", 3.0}, {"PVP 1", db::Valor()}, {"Tipo Impuesto", 1}});
}

// One field of one article as the file holds it, read by SQLite itself.
QString Campo(const QString& referencia, const QString& campo) {
    // Both values go into the SQL as they are, so pass none with a quote or a bracket. When no row
    // matches, the fallback text tells a deleted article from one whose field is empty.
    return pruebas::FilasSqlite(gRutaEmpresa, QStringLiteral("SELECT [%1] FROM Articulos WHERE Referencia = '%2'").arg(campo, referencia))
        .value(0, QStringLiteral("<no existe>"));
}

// A change made by another connection to the file.
void Ejecutar(const QString& sql) { pruebas::EjecutarSqlite(gRutaEmpresa, sql); }

using Contrasenas = pruebas::Respondedor<frmPreguntaContrasena>;
// Returns the action instead of running it, because the password dialog does not exist yet when it
// is queued. The text is captured by value for the same reason: the action runs after this
// function has returned.
Contrasenas::Accion Teclear(const QString& texto) {
    return [=](frmPreguntaContrasena* d) {
        QTest::keyClicks(d->texRespuesta, texto);
        QTest::keyClick(d->texRespuesta, Qt::Key_Return);
    };
}

}  // namespace

// Each test drives a real window over a main window and a company of its own. The keys go to
// whatever has the focus, so the position left by one step decides what the next one does, and the
// answers to message boxes must be queued before the step that raises them.
class PruebaFrmArticulosMantenimiento : public PruebaConPrincipal {
    Q_OBJECT

    std::unique_ptr<frmArticulosMantenimiento> w;

    RejillaEditable* g() const { return w->gridArticulos; }
    QAction* Guardar() const { return BotonDe(w->toolFichero, QStringLiteral("guardar")); }
    // The target is looked up at each call, since Return or F5 may have moved the focus. Something
    // must have the focus when it is called. Pending events are run afterwards so that the checks
    // see the final state.
    void Teclas(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    // Key by key to whatever has the focus: the first opens the box over the cell.
    void Texto(const QString& t) {
        // The focus is read again for each character: the first goes to the grid, which opens its
        // edit box, and the rest must go to that box. Sent as one string, they would all go to the
        // grid.
        for (const QChar c : t) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QApplication::processEvents();
        }
    }
    // The pointer over a toolbar position (1-based, separators counted): the
    // main window's status panel. The move is sent to the button itself, the
    // dialog being a window of its own over the main one.
    QString Pista(int posicion) const {
        // The list of actions includes the separators, so they count as positions. Adding or
        // removing one shifts the numbers that the tests use.
        QWidget* b = w->toolFichero->widgetForAction(w->toolFichero->actions().at(posicion - 1));
        QMouseEvent mover(QEvent::MouseMove, QPointF(b->rect().center()), QPointF(b->mapToGlobal(b->rect().center())), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &mover);
        return Panel();
    }
    // The window filled with every article, the cursor on that cell.
    void Lleno(int fila, int columna) {
        // F5 goes first because a refill replaces the rows and would undo the cursor set after it.
        // Use it only with nothing edited: with changes pending, F5 raises a question that has no
        // answer queued here.
        Teclas(Qt::Key_F5);
        g()->setCurrentCell(fila, columna);
        g()->setFocus();
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        // The order matters: the main window comes first, the currency and the articles follow,
        // and only then is the window under test built on top. Waiting for Activada keeps the
        // first keys of a test from arriving before the window is ready.
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        Articulos();
        w = std::make_unique<frmArticulosMantenimiento>(principal.get());
        w->show();
        QTRY_VERIFY(w->Activada);
    }
    void cleanup() {
        // A test may end with the window closed, or with no window at all, as desdeElMenu() does.
        // If edits are pending, closing asks about them, so the No is queued beforehand; queued
        // without need, it would be an answer to no question.
        if (w && w->isVisible()) {
            if (w->Modificado()) e->ui.Responder(Respuesta::No);
            w->cierra_ventana();
        }
        // The window was built on the main one, so it has to be destroyed before the main one
        // goes.
        w.reset();
        CerrarPrincipal();
    }

    // Looks at the window before any fill: the grid already has one row, a blank one, and there is
    // nothing to save. Several later checks take that single blank row as the sign of an unfilled
    // grid.
    void aspecto() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Mantenimiento de Stock y Precios de Artículos"));
        QCOMPARE(BotonDe(w->toolLista, QStringLiteral("actualizar"))->toolTip(), QStringLiteral("Actualiza Lista de Artíuclos (F5)"));
        QVERIFY(!Guardar()->isEnabled());
        QVERIFY(w->optTodos->isChecked());
        QVERIFY(!w->frameSeleccion->isEnabled() && !w->frameBusqueda->isEnabled());
        QCOMPARE(w->comCampoSeleccion->currentText(), QStringLiteral("Referencia"));
        QCOMPARE(w->comCampoBusqueda->currentText(), QStringLiteral("Descripcion"));
        QCOMPARE(g()->rowCount(), 1);
        QCOMPARE(g()->Texto(0, 0), QString());
        QCOMPARE(Pista( 6), QStringLiteral("Cierra esta ventana."));
        QCOMPARE(Pista( 4), QString());
    }

    // Return leads through the whole selection: from the field to the first limit, to the second,
    // and from there it runs the fill and hands the focus to the grid. The limits A1 and A2 leave
    // B1 out, hence the two rows.
    void rellenoPorTeclado() {
        w->optSeleccion->click();
        QCOMPARE(QApplication::focusWidget(), w->comCampoSeleccion);
        Teclas(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->texSeleccion[0]);
        Texto(QStringLiteral("A1"));
        Teclas(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->texSeleccion[1]);
        Texto(QStringLiteral("A2"));
        Teclas(Qt::Key_Return);
        QCOMPARE(g()->rowCount(), 2);
        QCOMPARE((QStringList{g()->Texto(0, 0), g()->Texto(1, 0)}), (QStringList{"A1", "A2"}));
        QCOMPARE(QApplication::focusWidget(), g());
        // Choosing all again disables both groups.
        w->optBusqueda->click();
        w->optTodos->click();
        QVERIFY(!w->frameSeleccion->isEnabled() && !w->frameBusqueda->isEnabled());
    }

    void numeroVacioEsError() {
        w->optSeleccion->click();
        w->comCampoSeleccion->setCurrentText(QStringLiteral("Stock"));
        // Queued before F5 because the message is raised while that key is being handled. Both
        // limits are empty, which cannot be read for a numeric field, and the grid stays with its
        // blank row.
        e->ui.Responder(Respuesta::Aceptar);
        Teclas(Qt::Key_F5);
        QVERIFY(e->Textos().back().startsWith(QStringLiteral("Se ha producido el error nº 13.")));
        QCOMPARE(g()->rowCount(), 1);
        QCOMPARE(g()->Texto(0, 0), QString());
    }

    void stockPorTeclado() {
        Lleno(0, kStock);
        // A single character typed over a cell opens the edit box with that character in it. The
        // save button is enabled from that moment, before the value is confirmed.
        Texto(QStringLiteral("5"));
        QVERIFY(g()->Editando());
        QCOMPARE(g()->Caja()->text(), QStringLiteral("5"));
        QVERIFY(Guardar()->isEnabled());
        QCOMPARE(Pista( 2), QStringLiteral("Guarda los datos del articulo actual en disco."));
        QCOMPARE(Pista( 3), QStringLiteral("Cancela el proceso de añadir o modificar un articulo "));
        // Return confirms the cell only if it reaches the box, so the focus is set there again
        // after the pointer was moved over the toolbar.
        g()->Caja()->setFocus();
        Teclas(Qt::Key_Return);
        QCOMPARE(g()->Texto(0, kStock), QStringLiteral("5,00"));
        // Confirming moves the cursor one column to the right, from stock to price. On the last
        // column there is nowhere further to go, and the cursor stays.
        QCOMPARE(g()->currentColumn(), int(kPrecio));
        // Enter on the last column stays there.
        g()->setCurrentCell(0, kPrecioIva);
        Texto(QStringLiteral("121"));
        Teclas(Qt::Key_Return);
        QCOMPARE(g()->currentColumn(), int(kPrecioIva));
        QCOMPARE(g()->Texto(0, kPrecio), QStringLiteral("100"));
    }

    // Checks the two cells together after one of them is typed in A1, taxed at 21. The typed one
    // gets two decimals, and the other follows: 12,50 x 1.21 = 15.125, shown as 15,13. Going
    // backwards, 121 gives 100 and 100 gives 82,64463, with no padding or rounding to cents.
    void precios_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("conIva");
        QTest::newRow("precio 100") << int(kPrecio) << "100" << "100,00" << "121,00";
        QTest::newRow("con IVA 121") << int(kPrecioIva) << "121" << "100" << "121,00";
        QTest::newRow("con IVA 100") << int(kPrecioIva) << "100" << "82,64463" << "100,00";
        QTest::newRow("punto como coma") << int(kPrecio) << "12.5" << "12,50" << "15,13";
        QTest::newRow("una letra abre y da cero") << int(kPrecio) << "x" << "0,00" << "0,00";
    }
    void precios() {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, precio);
        QFETCH(QString, conIva);
        Lleno(0, columna);
        Texto(tecleado);
        Teclas(Qt::Key_Return);
        QCOMPARE(g()->Texto(0, kPrecio), precio);
        QCOMPARE(g()->Texto(0, kPrecioIva), conIva);
    }

    void sinTipoDeImpuestoYPrecioNulo() {
        // A price read from the file shows the decimals it has, 12,5, whereas the same amount in
        // the column with tax shows 12,50. Row 2 is B1, whose Null price is a blank cell and not a
        // zero.
        Lleno(1, kPrecio);
        QCOMPARE(g()->Texto(1, kPrecio), QStringLiteral("12,5"));
        QCOMPARE(g()->Texto(1, kPrecioIva), QStringLiteral("12,50"));
        QCOMPARE(g()->Texto(2, kPrecio), QString());
        QCOMPARE(g()->Texto(2, kPrecioIva), QStringLiteral("0,00"));
    }

    void escapeConservaElTexto() {
        Lleno(0, kDescripcion);
        Texto(QStringLiteral("Otra"));
        // While the box is open, Escape belongs to it: the typed text is dropped and the window
        // stays open. The mark of a changed window is not taken back, since opening the box had
        // already set it.
        Teclas(Qt::Key_Escape);
        QVERIFY(!g()->Editando());
        QCOMPARE(g()->Texto(0, kDescripcion), QStringLiteral("Tablero"));
        QVERIFY(w->Modificado());
        QVERIFY(w->isVisible());
        // Nothing edited: the save writes nothing and clears the mark.
        Teclas(Qt::Key_G, Qt::ControlModifier);
        // The mark says only that an edit was begun; what is written depends on the cells that
        // differ. With none differing, the save succeeds without touching the file and clears the
        // mark.
        QVERIFY(!w->Modificado());
        QCOMPARE(Campo(QStringLiteral("A1"), QStringLiteral("Descripcion")), QStringLiteral("Tablero"));
    }

    void guardarSinCambiosNoEscribe() {
        Lleno(0, 0);
        // Changes the file after the fill, so the grid still holds the old stock. A save that
        // wrote unedited cells would put 1.23 back in place of this 4.
        Ejecutar(QStringLiteral("UPDATE Articulos SET Stock = 4 WHERE Referencia = 'A1'"));
        Teclas(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Campo(QStringLiteral("A1"), QStringLiteral("Stock")), QStringLiteral("4.0"));
    }

    void guardarConLaCajaAbierta() {
        Lleno(0, kPrecioIva);
        Texto(QStringLiteral("100"));
        QVERIFY(g()->Editando());
        // The save has to close the box and take its text first. Otherwise the 100 would be lost,
        // and the price derived from it would never reach the file.
        Teclas(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!g()->Editando());
        QCOMPARE(g()->Texto(0, kPrecio), QStringLiteral("82,64463"));
        // Only the price without tax has a field in the table, so that is what is read back. It is
        // narrowed to float because the field holds single precision.
        QCOMPARE(static_cast<float>(Campo(QStringLiteral("A1"), QStringLiteral("PVP 1")).toDouble()), 82.64463f);
        // The stock nobody edited keeps its four decimals.
        QCOMPARE(Campo(QStringLiteral("A1"), QStringLiteral("Stock")), QStringLiteral("1.2345"));
        QVERIFY(!w->Modificado());
        QVERIFY(!Guardar()->isEnabled());
    }

    // A price PVP 1 would keep as another number stays in its cell as typed
    // and stops the save with its message, nothing written, the grid still
    // to be saved; a stock, a Double, keeps every figure its cell takes.
    void cifraQueNoCabe_data() {
        // An empty 'aviso' means that the value fits and is saved; otherwise the save must stop
        // and A1 keeps its 100.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("aviso");  // empty: saved
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("guardado");
        const QString aviso = QStringLiteral("El número %1 no cabe en el campo «Precio 1», que guarda unas siete cifras. Escríbalo con menos cifras.");
        QTest::newRow("precio de catorce cifras") << int(kPrecio) << "12345678901234" << aviso.arg(QStringLiteral("12345678901234")) << "PVP 1"
                                                  << "100.0";
        // Near 1.2 million, single precision moves in steps of 0.125, so 1234567,89 would be kept
        // as 1234567.875 and read back as ,88. At 99999,99 the steps are below one cent, and that
        // price survives.
        QTest::newRow("precio que pierde un céntimo") << int(kPrecio) << "1234567,89" << aviso.arg(QStringLiteral("1234567,89")) << "PVP 1"
                                                      << "100.0";
        QTest::newRow("precio que cabe") << int(kPrecio) << "99999,99" << QString() << "PVP 1" << "99999.99";
        QTest::newRow("stock de diez cifras") << int(kStock) << "1234567,891" << QString() << "Stock" << "1234567.891";
    }
    void cifraQueNoCabe() {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, aviso);
        QFETCH(QString, campo);
        QFETCH(QString, guardado);
        Lleno(0, columna);
        Texto(tecleado);
        Teclas(Qt::Key_Return);
        if (!aviso.isEmpty()) {
            // A refused figure stays exactly as typed, without thousands dots or padding, so that
            // it can be corrected in its cell. The answer is queued only in this case, since a
            // value that fits raises no message.
            QCOMPARE(g()->Texto(0, columna), tecleado);
            e->ui.Responder(Respuesta::Aceptar);
        }
        Teclas(Qt::Key_G, Qt::ControlModifier);
        // Compares the full list of messages, so it also fails if the save warns twice or warns
        // about a value that fits.
        QCOMPARE(e->Textos(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QCOMPARE(Campo(QStringLiteral("A1"), campo), guardado);
        // After a refusal the window still counts as changed, and the cursor is on the column that
        // stopped the save.
        QCOMPARE(w->Modificado(), !aviso.isEmpty());
        if (!aviso.isEmpty()) QCOMPARE(g()->currentColumn(), columna);
    }

    void filaRechazadaQuedaEditada() {
        Lleno(0, kStock);
        Texto(QStringLiteral("7"));
        // Down confirms the 7 in A1 and moves to the same column of A2, so the next text edits the
        // second article. Both rows are then pending when A2 disappears from the file.
        Teclas(Qt::Key_Down);
        Texto(QStringLiteral("8"));
        Teclas(Qt::Key_Return);
        Ejecutar(QStringLiteral("DELETE FROM Articulos WHERE Referencia = 'A2'"));
        e->ui.Responder(Respuesta::Aceptar);
        Teclas(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos().back(), QStringLiteral("No se han guardado los artículos siguientes: A2."));
        QCOMPARE(Campo(QStringLiteral("A1"), QStringLiteral("Stock")), QStringLiteral("7.0"));
        QCOMPARE(Campo(QStringLiteral("A2"), QStringLiteral("Stock")), QStringLiteral("<no existe>"));
        // One refused row is enough to keep the window changed and the save enabled, although A1
        // was stored.
        QVERIFY(w->Modificado());
        QVERIFY(Guardar()->isEnabled());
        // The row stored is not written again; the refused one is tried again.
        Ejecutar(QStringLiteral("UPDATE Articulos SET Stock = 1 WHERE Referencia = 'A1'"));
        e->ui.Responder(Respuesta::Aceptar);
        Teclas(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos().back(), QStringLiteral("No se han guardado los artículos siguientes: A2."));
        // The outside 1 survives the second save because A1 stopped counting as edited once it was
        // stored. Had its row kept the old original, the 7 would have been written again.
        QCOMPARE(Campo(QStringLiteral("A1"), QStringLiteral("Stock")), QStringLiteral("1.0"));
    }

    // F5 and F10 (and their buttons) drop the rows shown: with edits they
    // ask first. Yes stores them, No drops them and leaves nothing to ask at
    // the close, Cancel keeps them and the window changed.
    void refrescarConCambios_data() {
        QTest::addColumn<QString>("orden");        // a key or a button of the list's toolbar
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QString>("descripcion");  // A1's after the command: the grid's ("" none shown)
        QTest::addColumn<QString>("guardada");     // and the file's
        // Crosses both keys with the three answers. F5 reads the file again, so the grid shows
        // what the answer left there: Otra after Yes, Tablero after No. F10 empties the grid in
        // both cases, and Cancel leaves either command without effect.
        for (const char* orden : {"F5", "F10"}) {
            const bool limpia = QByteArray(orden) == "F10";
            QTest::addRow("%s, sí", orden) << orden << Respuesta::Si << (limpia ? "" : "Otra") << "Otra";
            QTest::addRow("%s, no", orden) << orden << Respuesta::No << (limpia ? "" : "Tablero") << "Tablero";
            QTest::addRow("%s, cancelar", orden) << orden << Respuesta::Cancelar << "Otra" << "Tablero";
        }
        QTest::newRow("actualizar, no") << "actualizar" << Respuesta::No << "Tablero" << "Tablero";
        QTest::newRow("limpiar, cancelar") << "limpiar" << Respuesta::Cancelar << "Otra" << "Tablero";
    }
    void refrescarConCambios() {
        QFETCH(QString, orden);
        QFETCH(Respuesta, respuesta);
        QFETCH(QString, descripcion);
        QFETCH(QString, guardada);
        Lleno(0, kDescripcion);
        Texto(QStringLiteral("Otra"));
        Teclas(Qt::Key_Return);
        QVERIFY(w->Modificado());
        // The question comes up inside the command, so its answer has to be waiting before the key
        // or the button is used.
        e->ui.Responder(respuesta);
        if (orden == QLatin1String("F5")) Teclas(Qt::Key_F5);
        else if (orden == QLatin1String("F10")) Teclas(Qt::Key_F10);
        else BotonDe(w->toolLista, orden)->trigger();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Los artículos actuales han sufrido modificaciones. ¿Desea guardar los cambios?")});
        QCOMPARE(g()->Texto(0, kDescripcion), descripcion);
        // An empty expected description stands for a cleared grid, which keeps one blank row; in
        // the other cases the three articles are shown.
        QCOMPARE(g()->rowCount(), descripcion.isEmpty() ? 1 : 3);
        QCOMPARE(Campo(QStringLiteral("A1"), QStringLiteral("Descripcion")), guardada);
        const bool cancelado = respuesta == Respuesta::Cancelar;
        QCOMPARE(w->Modificado(), cancelado);
        QCOMPARE(Guardar()->isEnabled(), cancelado);
        // After Cancel the edits are still pending, so the check of a silent close does not apply,
        // and cleanup() answers the question that closing raises.
        if (cancelado) return;
        // Nothing left to ask about: Ctrl+S closes at once.
        Teclas(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!w->isVisible());
        // Still the one question from the command: had Yes or No left the window marked as
        // changed, closing it would have added a second.
        QCOMPARE(e->Textos().size(), 1);
    }

    void salirPregunta() {
        Lleno(0, kDescripcion);
        Texto(QStringLiteral("Otra"));
        Teclas(Qt::Key_Return);
        // Cancel must stop the close and keep the edited text in the grid, which the second half
        // needs in order to be asked again.
        e->ui.Responder(Respuesta::Cancelar);
        Teclas(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->Textos().back(),
                 QStringLiteral("Los artículos actuales han sufrido modificaciones. ¿Desea guardar los cambios?"));
        QVERIFY(w->isVisible());
        QCOMPARE(g()->Texto(0, kDescripcion), QStringLiteral("Otra"));
        QVERIFY(w->Modificado());
        // The close box asks as well; Yes stores and closes.
        e->ui.Responder(Respuesta::Si);
        // Closing through the window itself has to pass through the same question as Ctrl+S.
        // Skipping it would lose the edits without a word.
        w->close();
        QApplication::processEvents();
        QCOMPARE(e->Textos().size(), 2);
        QVERIFY(!w->isVisible());
        QCOMPARE(Campo(QStringLiteral("A1"), QStringLiteral("Descripcion")), QStringLiteral("Otra"));
    }

    void desdeElMenu() {
        // Drops the window that init() built, so the only one that can appear is the one opened
        // from the menu. It also leaves nothing for cleanup() to close.
        w.reset();
        GuardarContrasena(2, QStringLiteral("Roble"));
        Contrasenas contrasenas;
        QString pregunta;
        // Notes the question shown and then types the password in lower case. Roble was stored
        // with a capital, so the refusal shows that case counts. The locals are captured by
        // reference, which works because the dialog runs before this function ends.
        contrasenas.Encolar([&](frmPreguntaContrasena* d) {
            pregunta = d->etiPregunta->text();
            Teclear(QStringLiteral("roble"))(d);
        });
        // Answers the refusal message that follows the wrong password. Everything the menu option
        // will show has to be queued before it is triggered.
        e->ui.Responder(Respuesta::Aceptar);
        principal->Item(QStringLiteral("mnuUtiModMantenimiento"))->trigger();
        QApplication::processEvents();
        QCOMPARE(pregunta, QStringLiteral("Introduzca la contraseña para esta opción."));
        QCOMPARE(e->Textos().back(), QStringLiteral("Contraseña incorrecta. Acceso denegado."));
        QVERIFY(!QApplication::activeModalWidget());

        QString titulo;
        bool modal = false;
        pruebas::Respondedor<frmArticulosMantenimiento> ventana;
        // A modal window holds up the menu call until it closes, so what needs checking is copied
        // out while it is open and the window is closed from inside the action. The comparisons
        // come after the call returns.
        ventana.Encolar([&](frmArticulosMantenimiento* d) {
            titulo = d->windowTitle();
            modal = d->isModal();
            d->cierra_ventana();
        });
        contrasenas.Encolar(Teclear(QStringLiteral("Roble")));
        principal->Item(QStringLiteral("mnuUtiModMantenimiento"))->trigger();
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("Mantenimiento de Stock y Precios de Artículos"));
        QVERIFY(modal);
        QCOMPARE(contrasenas.Inesperados(), 0);
        // This responder was created after the refused attempt, so the count covers only the right
        // password, which must open the window exactly once.
        QCOMPARE(ventana.Mostrados(), 1);
    }
};

REGISTRAR_PRUEBA(PruebaFrmArticulosMantenimiento)

}  // namespace PRUEBA_UNICA

#include "tst_frmArticulosMantenimiento.moc"
