// The cash-box window offscreen inside the real main window: opened from the
// menu, its toolbar, the record commands and their messages, the duplicate's
// answers, the quick add from another window and the opening at a code.

#include "app/Composicion.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/cash_boxes/frmCajas.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

// Positions of the boxes in the window's bdCampo list. Linea() casts the first three to a line
// edit; the notes box is always reached through bdCampo directly. The label list etiCampo is
// numbered differently, so these constants must not be used with it: the location is box 2 but
// label 3.
constexpr int kCodigo = 0;
constexpr int kNombre = 1;
constexpr int kUbicacion = 2;
constexpr int kNotas = 3;

// Writes the row straight to the shared database, past the window. An empty location leaves the
// column unset instead of storing an empty text. An open window doesn't learn of the row by
// itself: add boxes before Abrir(), or call actualiza_fichero() afterwards as documentos() does.
void Caja(int codigo, const QString& nombre, const QString& ubicacion = {}) {
    auto f = pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Cajas")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre);
    if (!ubicacion.isEmpty()) f.Con(QStringLiteral("Ubicacion"), ubicacion);
    f.Guardar();
}

// The column name goes into the SQL text as an identifier, since it can't be a bound parameter,
// while the code is bound. A code with no row reads as null, which is how registro() proves a
// deletion.
db::Valor CampoCaja(int codigo, const QString& campo) {
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM \"Cajas\" WHERE Codigo = ?", {db::Identificador::De(campo)}), {db::Valor(codigo)});
}

// A paid receipt or an expense of work 5.
void Movimiento(const QString& tabla, const QString& clave, const QString& fecha, int numero, double importe, int caja) {
    // The number also sets the month, counting from 15 January 2024: number 1 falls on 15 January,
    // 2 on 15 February and 3 on 15 March. Changing a number therefore moves the row to another
    // month of the accumulated figures.
    auto f = pruebas::Fila(BaseDatosCompartida(), tabla)
                 .Con(clave, numero)
                 .Con(fecha, QDate::fromString(QStringLiteral("2024-01-15"), Qt::ISODate).addMonths(numero - 1))
                 .Con(QStringLiteral("Importe"), importe)
                 .Con(QStringLiteral("Moneda"), 2)
                 .Con(QStringLiteral("Obra"), 5)
                 .Con(QStringLiteral("Caja"), caja);
    // The name of the date column tells a receipt from an expense here: rows with a due date are
    // stored as paid, rows dated by "Fecha" get no state.
    if (fecha == QLatin1String("Vencimiento")) f.Con(QStringLiteral("Estado"), QStringLiteral("Pagado"));
    f.Guardar();
}

// Turns each top-level row into one text with its cells joined by a bar, so a whole list can be
// compared at once. Empty cells keep their bars: a five-column row with only the first cell filled
// gives "[Ninguno]||||".
QStringList Filas(const QTreeWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < lista->columnCount(); ++c) celdas << lista->topLevelItem(i)->text(c);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

// A treasury row of any state booked to a box, of a work that may not exist.
void Apunte(const QString& tabla, int numero, const QDate& fecha, double importe, int caja, int obra, const QString& estado = {}) {
    // The table chooses the key and date columns. A table that is none of the three named here
    // falls through to "Numero Pago" and "Vencimiento", which suits "Pagos a Proveedores"; a table
    // with another key column needs its own branch.
    const bool recibo = tabla == QLatin1String("Recibos de Clientes");
    const bool gasto = tabla == QLatin1String("Gastos") || tabla == QLatin1String("Ingresos");
    auto f = pruebas::Fila(BaseDatosCompartida(), tabla)
                 .Con(recibo ? QStringLiteral("Numero Recibo")
                             : tabla == QLatin1String("Gastos") ? QStringLiteral("Numero Gasto")
                             : tabla == QLatin1String("Ingresos") ? QStringLiteral("Numero Ingreso")
                                                                   : QStringLiteral("Numero Pago"),
                      numero)
                 .Con(gasto ? QStringLiteral("Fecha") : QStringLiteral("Vencimiento"), fecha)
                 .Con(QStringLiteral("Importe"), importe)
                 .Con(QStringLiteral("Moneda"), 2)
                 .Con(QStringLiteral("Obra"), obra)
                 .Con(QStringLiteral("Caja"), caja);
    // Without a state the column is left unset, as the calls for expenses and income do.
    if (!estado.isEmpty()) f.Con(QStringLiteral("Estado"), estado);
    f.Guardar();
}

// A window in place of a row's own, keeping what its opener set.
class FichaPrueba : public QWidget {
public:
    // Shared by all instances, so the record outlives the windows themselves. A test must clear it
    // before opening anything, or entries of an earlier run stay in front of its own.
    static inline QStringList vistas;  // "name|NombreDocumento|CodigoBusqueda"
    explicit FichaPrueba(const QString& nombre) { setObjectName(nombre); }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        // Recorded on showing and not in the constructor, because the opener can set the
        // properties only once the object exists. Showing the same window again adds another
        // entry.
        vistas << objectName() + QLatin1Char('|') + property("NombreDocumento").toString() + QLatin1Char('|') +
                      property("CodigoBusqueda").toString();
    }
};

int Cajas() { return BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM \"Cajas\"").Entero(); }

}  // namespace

// Qt Test runs init() and cleanup() around every test, and around each data row of duplicar(), so
// each starts with a newly opened main window. A test writes its rows first, opens the box window,
// queues the answers to coming dialogs, sends keys, then compares the messages, the screen and the
// database. The class declares Q_OBJECT in a .cpp, which is why the moc output is included at the
// end.
class PruebaVentanaCajas : public PruebaConPrincipal {
    Q_OBJECT

    frmCajas* Abrir() { return qobject_cast<frmCajas*>(AbrirDesde(QStringLiteral("mnuFicCajas"))); }
    // Gives null when the box at that position is not a line edit.
    static QLineEdit* Linea(frmCajas* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // Opens the window without the menu, for the cases where the opener passes a value. The
    // property is set between creation and showing, so it is already there when the window starts
    // up. The second round of events handles what the first one posted.
    frmCajas* AbrirCon(const char* propiedad, const QString& valor) {
        auto* w = qobject_cast<frmCajas*>(CrearVentana(QStringLiteral("frmCajas")));
        w->setProperty(propiedad, valor);
        MostrarVentanaHija(w, principal.get());
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }

private slots:
    // Registration is done once for the whole class, so a test that replaces an entry has to call
    // RegistrarVentanas() again before it ends, as documentos() does.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        // These globals outlive a test: documentosEnDosMonedas() leaves gDual on, and without this
        // reset a test run after it would start with both currencies.
        gDual = false;
        gModoB = false;
    }
    void cleanup() { CerrarPrincipal(); }

    // From the menu: on the highest code, the code box locked, the focus in the name.
    void abiertaDesdeElMenu() {
        Caja(3, QStringLiteral("Central"), QStringLiteral("Oficina"));
        Caja(5, QStringLiteral("Taller"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cajas"));
        QCOMPARE(w->property("HelpContextID").toInt(), 6001);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("5"));
        QCOMPARE(Linea(w, kNombre)->text(), QStringLiteral("Taller"));
        QVERIFY(!Linea(w, kCodigo)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Linea(w, kNombre));
        // The label positions are not those of the boxes: label 3 belongs to box 2 and label 22 to
        // box 3.
        QCOMPARE(w->etiCampo.at(3)->text(), QStringLiteral("Ubicación:"));
        QCOMPARE(w->etiCampo.at(22)->text(), QStringLiteral("Observaciones:"));
        QCOMPARE(w->bdCampo.at(kNotas)->property("Tag").toString(), QStringLiteral("ULTIMO"));
        // Ctrl+Left goes one box back, from 5 to 3, the only one of the two that has a location.
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Linea(w, kUbicacion)->text(), QStringLiteral("Oficina"));
        // 25 positions, duplicating at 22.
        const auto acciones = w->toolFichero->actions();
        // The action list counts from 0 while PistaSobre() counts from 1, so action 21 and hint 22
        // are the same duplicate button.
        QCOMPARE(acciones.size(), 25);
        QCOMPARE(acciones.at(21)->objectName(), QStringLiteral("duplicar"));
        QCOMPARE(acciones.at(24)->objectName(), QStringLiteral("salir"));
        QCOMPARE(PistaSobre(w->toolFichero, 22), QStringLiteral("Guarda los datos de la caja actual con otro código."));
        QCOMPARE(PistaSobre(w->toolFichero, 20),
                 QStringLiteral("Imprime los datos de la caja según el formato de impresión elegido."));
        // The quick add of a cash-box code opens this window.
        QCOMPARE(VentanaMaestro(QStringLiteral("Cajas")), QStringLiteral("frmCajas"));
        QVERIFY(VentanaRegistrada(QStringLiteral("frmCajas")));
    }

    // Adding, saving every box, the unsaved-changes question and deleting.
    void registro() {
        Caja(0, QStringLiteral("General"));
        Caja(3, QStringLiteral("Central"));
        auto* w = Abrir();
        QVERIFY(w);
        Escribir(Linea(w, kUbicacion), QStringLiteral("Almacen"));
        // The answer has to be queued before the key, since the question comes up while the key is
        // being handled. Cancelling stops the new record and keeps the edit on screen.
        e->ui.Responder(Respuesta::Cancelar);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("La caja actual ha sufrido modificaciones. ¿Desea guardar los cambios?")});
        QCOMPARE(Linea(w, kUbicacion)->text(), QStringLiteral("Almacen"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(CampoCaja(3, QStringLiteral("Ubicacion")).Texto(), QStringLiteral("Almacen"));
        // The edit is saved by now, so the same key starts a new box at once. Its proposed code is
        // one above the highest, 3 + 1 = 4.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("4"));
        // Six digits of code, 40 characters of location.
        Escribir(Linea(w, kCodigo), QStringLiteral("12345678"));
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("123456"));
        // Puts the proposed code back after the length check; the comparisons below look for box
        // 4.
        Escribir(Linea(w, kCodigo), QStringLiteral("4"));
        Escribir(Linea(w, kUbicacion), QString(45, QLatin1Char('x')));
        QCOMPARE(Linea(w, kUbicacion)->text(), QString(40, QLatin1Char('x')));
        Escribir(Linea(w, kNombre), QStringLiteral("Obra nueva"));
        Escribir(Linea(w, kUbicacion), QStringLiteral("Caseta"));
        // Tecla() names no target widget, so the notes need the focus before Return is sent.
        w->bdCampo.at(kNotas)->setFocus();
        QTest::keyClicks(w->bdCampo.at(kNotas), QStringLiteral("Llave"));
        Tecla(Qt::Key_Return);  // a new line in notes that hold text
        QTest::keyClicks(w->bdCampo.at(kNotas), QStringLiteral("en el cajon"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(CampoCaja(4, QStringLiteral("Nombre")).Texto(), QStringLiteral("Obra nueva"));
        QCOMPARE(CampoCaja(4, QStringLiteral("Ubicacion")).Texto(), QStringLiteral("Caseta"));
        QCOMPARE(CampoCaja(4, QStringLiteral("Observaciones")).Texto(), QStringLiteral("Llave\nen el cajon"));
        // Box 0 is never deleted; box 3 after the question.
        e->ui.Limpiar();
        // With Shift the jump goes to the first box. From box 4, Ctrl+Left alone would stop at 3.
        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("0"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Imposible eliminar la caja con este código.")});
        // Boxes 0, 3 and 4 are all still there after the refusal.
        QCOMPARE(Cajas(), 3);
        e->ui.Limpiar();
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Confirma la eliminación de la caja \n3 - Central")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Cajas"));
        QVERIFY(CampoCaja(3, QStringLiteral("Nombre")).EsNulo());
        // After the deletion the window shows the box before the deleted one, 0, and not the next
        // one, 4.
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("0"));
    }

    // The duplicate's answers: each line the typed answers in turn, the
    // messages shown and the code written (-1: nothing written).
    void duplicar_data() {
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<int>("escrito");
        const QString noNumerico = QStringLiteral("Solo se permiten códigos numéricos");
        QTest::newRow("propuesto") << QStringList{QStringLiteral("6")} << QStringList{} << 6;
        QTest::newRow("no numérico, otra vez") << QStringList{QStringLiteral("12a"), QStringLiteral("12")} << QStringList{noNumerico} << 12;
        QTest::newRow("cortado a 6") << QStringList{QStringLiteral("1234567")} << QStringList{} << 123456;
        QTest::newRow("vacío") << QStringList{QString()} << QStringList{} << -1;
        QTest::newRow("existente") << QStringList{QStringLiteral("3")} << QStringList{QStringLiteral("Ya existe una caja con ese código.")} << -1;
    }
    void duplicar() {
        QFETCH(QStringList, respuestas);
        QFETCH(QStringList, mensajes);
        QFETCH(int, escrito);
        Caja(3, QStringLiteral("Central"), QStringLiteral("Oficina"));
        Caja(5, QStringLiteral("Taller"));
        auto* w = Abrir();
        QVERIFY(w);
        // Moves from box 5 to box 3, so the source of the copy is not the box with the highest
        // code.
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        Escribir(Linea(w, kNombre), QStringLiteral("Copia"));  // an unsaved edit goes into the copy
        // Answers and message replies are queued before the trigger because the dialogs run inside
        // it. There is one reply for each message expected.
        for (const QString& r : respuestas) e->ui.ResponderEntrada(r);
        for (int i = 0; i < mensajes.size(); ++i) e->ui.Responder(Respuesta::Aceptar);
        BotonDe(w->toolFichero, QStringLiteral("duplicar"))->trigger();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), mensajes);
        // Proves that the code was asked for exactly as often as answers were given: twice after
        // "12a", and once when the code already exists.
        QCOMPARE(e->ui.Entradas().size(), respuestas.size());
        QCOMPARE(e->ui.Entradas().at(0).pregunta, QStringLiteral("Introduzca el código de la nueva caja "));
        // The proposal is the highest code plus one, 5 + 1 = 6, although box 3 is the one on
        // screen.
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("6"));
        // The unsaved name goes to the copy alone; the stored source keeps its own.
        QCOMPARE(CampoCaja(3, QStringLiteral("Nombre")).Texto(), QStringLiteral("Central"));
        QCOMPARE(Cajas(), escrito < 0 ? 2 : 3);
        if (escrito >= 0) {
            QCOMPARE(CampoCaja(escrito, QStringLiteral("Nombre")).Texto(), QStringLiteral("Copia"));
            QCOMPARE(CampoCaja(escrito, QStringLiteral("Ubicacion")).Texto(), QStringLiteral("Oficina"));
            QCOMPARE(Linea(w, kCodigo)->text(), QString::number(escrito));
        } else {
            QCOMPARE(Linea(w, kNombre)->text(), QStringLiteral("Copia"));  // the edit stays on screen
            Tecla(Qt::Key_C, Qt::ControlModifier);
        }
    }

    // A quick add: the new box with its code, the figure tabs off, and the
    // window closed once it is saved.
    void altaRapida() {
        Caja(3, QStringLiteral("Central"));
        auto* w = AbrirCon("AltaRapida", QStringLiteral("7"));
        // The window is destroyed during the test, and a QPointer turns null when that happens,
        // where the plain pointer would be left dangling. It must be set up before the save.
        QPointer<frmCajas> vigilada(w);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), Linea(w, kNombre));
        // Starts at 1 because tab 0 holds the record's own boxes and stays usable.
        for (int i = 1; i < w->tabFichero->count(); ++i) QVERIFY(!w->tabFichero->isTabEnabled(i));
        QTest::keyClicks(Linea(w, kNombre), QStringLiteral("Furgoneta"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        Vaciar();
        QVERIFY(!vigilada);
        QCOMPARE(CampoCaja(7, QStringLiteral("Nombre")).Texto(), QStringLiteral("Furgoneta"));
    }

    // The balance and the monthly tabs of the box on screen, filled on F5,
    // printed with the box in the title, emptied by another box.
    void pestanas() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Obras")).Con(QStringLiteral("Codigo"), 5).Con(QStringLiteral("Nombre"), QStringLiteral("Nave")).Guardar();
        Caja(2, QStringLiteral("Norte"));
        Caja(3, QStringLiteral("Central"));
        // Box 3 gets 100 in January and spends 40 in February. The 7 spent from box 2 must not
        // appear in any figure of box 3.
        Movimiento(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), QStringLiteral("Vencimiento"), 1, 100, 3);
        Movimiento(QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"), QStringLiteral("Fecha"), 2, 40, 3);
        Movimiento(QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"), QStringLiteral("Fecha"), 3, 7, 2);
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("&Estadísticas"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Acumulados"));
        PestanaEstadisticas* est = w->Estadisticas();
        w->tabFichero->setCurrentIndex(1);
        // The handler is called directly after the tab change. It moves the focus to the list but
        // computes nothing: the list stays empty until F5.
        w->tabFichero_Click();
        QCOMPARE(QApplication::focusWidget(), est->lvEstadisticas);
        QCOMPARE(est->lvEstadisticas->topLevelItemCount(), 0);
        Tecla(Qt::Key_F5);
        const QStringList filas = Filas(est->lvEstadisticas);
        QCOMPARE(filas.size(), 13);
        // 100 received less 40 spent gives 60,00.
        QCOMPARE(filas.at(0), QStringLiteral("Saldo Actual|60,00|60,00"));
        QCOMPARE(filas.at(1), QStringLiteral("Nº Total Recibos|1|1"));
        QCOMPARE(filas.at(12), QStringLiteral("Importe Total Gastos|40,00|40,00"));
        est->texFecha_2->setText(QStringLiteral("01-01-2024"));
        est->texFecha_3->setText(QStringLiteral("31-12-2024"));
        est->chkFecha_1->setChecked(true);
        // Ticking and filling the filter doesn't refresh the list. The focus goes back to it so
        // that F5 recalculates with the dates and F8 prints.
        est->lvEstadisticas->setFocus();
        Tecla(Qt::Key_F5);
        Tecla(Qt::Key_F8);
        const QStringList textos = e->impresion.Textos();
        QVERIFY(textos.contains(QStringLiteral("Estadísticas de la caja : 3 - Central")));
        QVERIFY(textos.contains(QStringLiteral("Desde 01-01-2024 Hasta 31-12-2024")));

        PestanaAcumulados* acu = w->Acumulados();
        // Fixes today's date, so the months listed are January and February 2024 whenever the test
        // runs.
        acu->hoy = QDate(2024, 2, 10);
        w->tabFichero->setCurrentIndex(2);
        w->tabFichero_Click();
        Tecla(Qt::Key_F5);
        QCOMPARE(acu->lvAcumulados->columnCount(), 13);
        QCOMPARE(acu->comAcumulados1->count(), 6);
        // One kind with no movements: a count and an amount. The month and six such pairs make the
        // 13 columns, with receipts in the first pair and expenses in the last. The averages
        // divide by the two months listed: 1 / 2 = 0,5 and 100 / 2 = 50,00.
        const QString z = QStringLiteral("|0|0,00");
        QCOMPARE(Filas(acu->lvAcumulados),
                 (QStringList{QStringLiteral("enero 2024|1|100,00") + z + z + z + z + z,
                              QStringLiteral("febrero 2024") + z + z + z + z + z + QStringLiteral("|1|40,00"),
                              QStringLiteral("Suma|1|100,00") + z + z + z + z + QStringLiteral("|1|40,00"),
                              QStringLiteral("Media Mensual|0,5|50,00") + z + z + z + z + QStringLiteral("|0,5|20,00")}));
        // Box 2 has an expense, yet both lists are empty: changing box clears the figures and
        // doesn't recalculate them.
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("2"));
        QCOMPARE(acu->lvAcumulados->topLevelItemCount(), 0);
        QCOMPARE(est->lvEstadisticas->topLevelItemCount(), 0);
    }

    // The documents tab: every row booked to the box in any state, kind by
    // kind from the highest number down, the balance signed by kind or a
    // plain sum of one kind, the selected rows' figure, a missing work named
    // so; F6 and a double click open a row in its own window; printed with
    // the box and the filters in the title.
    void documentos() {
        // Replaces the two document windows with recording ones. The name is captured by value
        // because the factory runs long after the loop variable is gone; the pointer still refers
        // to a string literal.
        for (const char* v : {"frmRecibosPagos", "frmIngresosGastos"})
            RegistrarVentana(QString::fromLatin1(v), [v](QWidget*) -> QWidget* { return new FichaPrueba(QString::fromLatin1(v)); });
        FichaPrueba::vistas.clear();
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Obras")).Con(QStringLiteral("Codigo"), 5).Con(QStringLiteral("Nombre"), QStringLiteral("Nave")).Guardar();
        Caja(2, QStringLiteral("Norte"));
        Caja(3, QStringLiteral("Central"));
        const QString recibos = QStringLiteral("Recibos de Clientes");
        const QString proveedores = QStringLiteral("Pagos a Proveedores");
        Apunte(recibos, 1, QDate(2024, 1, 10), 100, 3, 5, QStringLiteral("Pagado"));
        // Work 9 has no row in "Obras", which gives the "NO EXISTE" text in the list.
        Apunte(recibos, 2, QDate(2024, 2, 10), 30, 3, 9, QStringLiteral("Pendiente"));
        Apunte(proveedores, 1, QDate(2024, 1, 20), 40, 3, 5, QStringLiteral("Remesa"));
        Apunte(proveedores, 2, QDate(2024, 3, 20), 40, 3, 5, QStringLiteral("Pagado"));
        Apunte(QStringLiteral("Gastos"), 1, QDate(2024, 1, 5), 7, 2, 5);  // another box's
        Apunte(QStringLiteral("Ingresos"), 4, QDate(2024, 12, 31), 15, 3, 5);
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->tabFichero->tabText(3), QStringLiteral("&Documentos"));
        PestanaDocumentos* d = w->Documentos();
        QCOMPARE(d->comTipDocumentos->count(), 7);
        QCOMPARE(d->comTipDocumentos->itemText(3), proveedores);
        w->tabFichero->setCurrentIndex(3);
        w->tabFichero_Click();
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(lista->headerItem()->text(2), QStringLiteral("Fecha/Vencimiento"));
        QCOMPARE(Filas(lista), (QStringList{QStringLiteral("Recibos de Clientes|2|10-02-2024|9 -  ¡¡ NO EXISTE !! |30,00"),
                                            QStringLiteral("Recibos de Clientes|1|10-01-2024|5 - Nave|100,00"),
                                            QStringLiteral("Ingresos|4|31-12-2024|5 - Nave|15,00"),
                                            QStringLiteral("Pagos a Proveedores|2|20-03-2024|5 - Nave|40,00"),
                                            QStringLiteral("Pagos a Proveedores|1|20-01-2024|5 - Nave|40,00")}));
        QCOMPARE(d->Label50->text(), QStringLiteral("Saldo:"));
        // Receipts and income add, payments subtract: 30 + 100 + 15 - 40 - 40 = 65.
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("65,00"));
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("30,00"));  // the first row, selected
        lista->clearSelection();
        lista->topLevelItem(1)->setSelected(true);
        // The selection is signed in the same way: receipt 1 less payment 1, 100 - 40 = 60.
        lista->topLevelItem(4)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("60,00"));

        // F6 and a double click open the row's own window at its number.
        QTreeWidgetItem* ingreso = lista->topLevelItem(2);
        lista->setCurrentItem(ingreso);
        emit lista->itemDoubleClicked(ingreso, 0);
        QApplication::processEvents();
        // The window opened by the double click is now the active one. The box window must be
        // active again, with the focus in its list, before F6 can act on it.
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
        lista->setFocus();
        lista->setCurrentItem(lista->topLevelItem(1));
        Tecla(Qt::Key_F6);
        QCOMPARE(FichaPrueba::vistas, (QStringList{QStringLiteral("frmIngresosGastos|Ingresos|4"),
                                                   QStringLiteral("frmRecibosPagos|Recibos de Clientes|1")}));
        // Closes the recording windows, since the last check of this test counts the windows left
        // in the area; the real ones are then registered again.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            if (dynamic_cast<FichaPrueba*>(sub->widget())) sub->close();
        RegistrarVentanas();
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();

        // One kind: a plain sum.
        d->comTipDocumentos->setCurrentIndex(3);
        d->comTipDocumentos_Click();
        QCOMPARE(lista->topLevelItemCount(), 0);
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        QCOMPARE(d->Label51->text(), QStringLiteral("Suma Seleccionados:"));
        d->Calcular();
        QCOMPARE(lista->topLevelItemCount(), 2);
        // With a single kind the payments are not negated: 40 + 40 = 80.
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("80,00"));
        lista->selectAll();
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("80,00"));

        // The date range, both limits included, and the printed titles.
        d->comTipDocumentos->setCurrentIndex(0);
        d->comTipDocumentos_Click();
        d->chkFecha_0->setChecked(true);
        // The limits are the dates of receipt 1 and payment 2, so both rows prove that the ends
        // count. Only the income of 31 December drops out: 100 + 30 - 40 - 40 = 50.
        d->texFecha_0->setText(QStringLiteral("10-01-2024"));
        d->texFecha_1->setText(QStringLiteral("20-03-2024"));
        d->Calcular();
        QCOMPARE(lista->topLevelItemCount(), 4);
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("50,00"));
        lista->setFocus();
        Tecla(Qt::Key_F8);
        const QStringList textos = e->impresion.Textos();
        QVERIFY(textos.contains(QStringLiteral("Documentos de la caja : 3 - Central")));
        QVERIFY2(textos.contains(QStringLiteral("Obra: [Todos].  Desde 10-01-2024 Hasta 20-03-2024")), qPrintable(textos.join(QLatin1Char('/'))));

        // Another box empties the tab; a box without rows lists "[Ninguno]".
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("2"));
        QCOMPARE(lista->topLevelItemCount(), 0);
        QCOMPARE(d->etiNombre_50->text(), QString());
        d->chkFecha_0->setChecked(false);
        d->comObra_1->setCurrentIndex(0);
        // This box is added behind the open window, so actualiza_fichero() has to run before the
        // jump to the last box can reach it.
        Caja(4, QStringLiteral("Vacía"));
        w->Ciclo().actualiza_fichero();
        Tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("4"));
        d->Calcular();
        QCOMPARE(Filas(lista), QStringList{QStringLiteral("[Ninguno]||||")});
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
        QCOMPARE(d->etiNombre_51->text(), QString());
        lista->setCurrentItem(lista->topLevelItem(0));
        Tecla(Qt::Key_F6);
        // F6 on the "[Ninguno]" row opens nothing; the box window is the only one left.
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
    }

    // Over every company file: the "Empresa" column, the open company's rows
    // once, and a row of another file is not opened.
    void documentosDeOtrasEmpresas() {
        Caja(3, QStringLiteral("Central"));
        Apunte(QStringLiteral("Gastos"), 1, QDate(2024, 1, 5), 10, 3, 5);
        pruebas::CrearEmpresa(2, QStringLiteral("Taller Norte"));
        {
            // While this object lives, the shared database is the second company's file, so
            // Apunte() writes there. The block ends before the window opens, which puts the first
            // company back.
            pruebas::OtraEmpresaCompartida otra(QStringLiteral("02.MDB"));
            Apunte(QStringLiteral("Gastos"), 8, QDate(2024, 2, 5), 4, 3, 5);
        }
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos();
        w->tabFichero->setCurrentIndex(3);
        d->chkIncluir_2->setChecked(true);
        d->Calcular();
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(lista->headerItem()->text(5), QStringLiteral("Empresa"));
        // The open company is itself one of the company files, so its expense would be listed
        // twice if it were read both ways.
        QCOMPARE(lista->topLevelItemCount(), 2);
        QCOMPARE(lista->topLevelItem(0)->text(5), QStringLiteral("1 - %1 (01.MDB)").arg(pruebas::kNombreEmpresaPrueba));
        QCOMPARE(lista->topLevelItem(1)->text(5), QStringLiteral("2 - Taller Norte (02.MDB)"));
        // Expenses of both files count as negative: -10 - 4 = -14.
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("-14,00"));
        lista->setCurrentItem(lista->topLevelItem(1));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_F6);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El documento pertenece a otra empresa.")});
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
    }

    // With both currencies the other currency's figures show beside its picture.
    void documentosEnDosMonedas() {
        // Set before the window opens, and after init() has turned it off.
        gDual = true;
        gCambioMoneda = 166.386;
        Caja(3, QStringLiteral("Central"));
        Apunte(QStringLiteral("Ingresos"), 1, QDate(2024, 1, 5), 10, 3, 5);
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos();
        w->tabFichero->setCurrentIndex(3);
        // isVisible() is true only when the tab is the current one and its window is shown, so the
        // tab change comes before the checks below.
        QApplication::processEvents();
        d->Calcular();
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("10,00"));
        // 10 x 166.386 = 1663.86, shown rounded to a whole number with a dot for thousands.
        QCOMPARE(d->etiEuro_50->text(), QStringLiteral("1.664"));
        QVERIFY(d->etiEuro_50->isVisible());
        QVERIFY(d->picPts_50->isVisible() && d->picPts_51->isVisible());
        QVERIFY(!d->picEuro_50->isVisible() && !d->picEuro_51->isVisible());
        // A label without an image would still count as visible, so the picture is checked too.
        QVERIFY(!d->picPts_50->pixmap().isNull());
    }

    // Opened at a code that names no box: said, the last box shown.
    void codigoBusqueda() {
        Caja(3, QStringLiteral("Central"));
        // Queued before opening because the message comes up while the window starts.
        e->ui.Responder(Respuesta::Aceptar);
        auto* w = AbrirCon("CodigoBusqueda", QStringLiteral("9"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró la caja  con código 9")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Cajas"));
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("3"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaCajas)

}  // namespace PRUEBA_UNICA

#include "tst_frmCajas.moc"
