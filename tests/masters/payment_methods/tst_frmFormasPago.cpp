// The payment-method window, offscreen inside the real main window: the
// instalment rows and the save that makes the percentages add up to 100, the
// record commands in its own words, the order by name, the bad input, the
// clients and suppliers tabs, and the quick add from the client window.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "masters/clients/frmClientes.h"
#include "masters/design/PestanaLista.h"
#include "masters/payment_methods/frmFormasPago.h"
#include "masters/payment_methods/modFormasPago.h"
#include "masters/zones/frmZonas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Marcas.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using namespace formaspago;
using ui::Respuesta;

namespace {

// The seeding and Campo share this name, while Filas spells the table out in its own SQL, so a
// renamed table has to be changed in both places.
const QString kTabla = QStringLiteral("Formas de Pago");
// Expected when the percentages miss 100 and the last one can still take the difference. The texts
// are compared whole, accents and punctuation included, so a change of wording in the window has
// to be repeated here.
const QString kAviso =
    QStringLiteral("Los porcentajes de los pagos han de sumar el 100%. Se asignará al último valor la cantidad tal que sumen 100%.");
// Expected when the rows before the last already pass 100, as 60 + 50 do. The last row would have
// to go negative, so the save is refused instead.
const QString kExcedido = QStringLiteral("Los porcentajes de los pagos anteriores al último suman más del 100%.");

// A payment method with its instalments' percentages (days 30, 60, ...).
void Forma(int codigo, const QString& nombre, const QStringList& porcentajes = {}, int numero = -1) {
    // Writes straight to the table and not through the window, so a test can seed sums that a save
    // would have corrected, such as 30, 30, 30.
    pruebas::Fila f(BaseDatosCompartida(), kTabla);
    f.Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre);
    // A negative numero, which is the default, stands for "as many as the percentages given". Zero
    // is therefore still free to be passed as a real count.
    f.Con(QStringLiteral("Numero Pagos"), numero >= 0 ? numero : static_cast<int>(porcentajes.size()));
    // Rows count from 1 and the list from 0: for k = 2 the days are 60 and the percentage is
    // porcentajes[1]. An empty list writes no instalment fields.
    for (int k = 1; k <= porcentajes.size(); ++k) {
        f.Con(QStringLiteral("Dias Pago %1").arg(k), 30 * k);
        // The text is read with a decimal point, whatever the boxes show, and handed over in
        // single precision. 8.33 therefore carries a small rounding error, which the row of eleven
        // 8.33 in guardarAjusta depends on.
        f.Con(QStringLiteral("Porcentaje Pago %1").arg(k), static_cast<float>(porcentajes[k - 1].toDouble()));
    }
    f.Guardar();
}

// Reads one stored field of one method, bypassing the window, so a test can tell what was saved
// from what is merely shown. The names go in as identifiers because a column cannot be a bound
// parameter; the code is bound.
db::Valor Campo(int codigo, const QString& campo) {
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM %2 WHERE Codigo = ?", {db::Identificador::De(campo), db::Identificador::De(kTabla)}),
                                        {db::Valor(codigo)});
}

long long Filas() { return BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM [Formas de Pago]").Entero(); }

// A party window opened by "ver": each instance remembers the code it was opened on.
class FichaParte : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString CodigoBusqueda MEMBER codigoBusqueda)
public:
    // Static because the windows are created by a factory and the test has no pointer to them. It
    // outlives every window and test, so init empties it.
    static inline QStringList abiertas;
    // Exposed as a property so that it can be set by name, without knowing this class. It must be
    // set before the window is shown, because showEvent is what copies it to the log.
    QString codigoBusqueda;
    // Adds an entry such as "frmClientes:2" at each showing, so the length of the list tells how
    // many times a window appeared.
    void showEvent(QShowEvent*) override { abiertas << objectName() + QLatin1Char(':') + codigoBusqueda; }
};

}  // namespace

// Each test seeds the shared database, opens the window from the menu and drives it by keys and
// buttons. It then compares the messages, the boxes and the stored rows. Rows are seeded before
// Abrir because the window shows a record as soon as it opens, and answers are queued before the
// key or button that raises the question.
class PruebaVentanaFormasPago : public PruebaConPrincipal {
    Q_OBJECT

    frmFormasPago* Abrir() {
        // Goes through the menu entry, as a user would, and then takes whichever subwindow has
        // become active.
        principal->Item(QStringLiteral("mnuFicFormasPago"))->trigger();
        Vaciar();
        auto* sub = principal->Area()->activeSubWindow();
        // Null when no subwindow is active or when the active one is of another kind, which is why
        // callers verify the pointer before using it.
        return sub ? qobject_cast<frmFormasPago*>(sub->widget()) : nullptr;
    }
    // Takes the base window, so altaRapidaDesdeClientes can use it on the zones window as well.
    // The result is null if the box at that index is not a line edit.
    static QLineEdit* Linea(frmMaestro* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static QAction* Boton(frmMaestro* w, const QString& clave) { return BotonDe(w->toolFichero, clave); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // The list is static, so entries from an earlier data row would otherwise be counted in
        // the next one.
        FichaParte::abiertas.clear();
    }
    void cleanup() {
        CerrarPrincipal();
        RegistrarVentanas();
    }

    // The three boxes above the tabs and twelve rows of instalments.
    void disposicion() {
        // Two rows in use out of twelve, so that row 2 is the last one enabled and row 3 the first
        // one disabled.
        Forma(3, QStringLiteral("30-60"), {QStringLiteral("50"), QStringLiteral("50")});
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Formas de Pago"));
        QCOMPARE(w->etiCampo.at(kNumeroPagos)->text(), QStringLiteral("Num. Pagos:"));
        QCOMPARE(w->etiCampo.at(kNombre)->text(), QStringLiteral("Nombre:"));
        // The box helpers turn a row number, counted from 1, into an index that serves both
        // bdCampo and etiCampo.
        QCOMPARE(w->etiCampo.at(CajaPorcentaje(12))->text(), QStringLiteral("Porcentaje Pago 12:"));
        QCOMPARE(w->tabFichero->count(), 3);
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("&Clientes"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Proveedores"));
        QCOMPARE(Linea(w, kNombre)->text(), QStringLiteral("30-60"));
        QCOMPARE(Linea(w, CajaDias(2))->text(), QStringLiteral("60"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNumeroPagos));
        // Rows 1 and 2 in use, the rest empty and off; showing is no edit.
        QVERIFY(w->bdCampo.at(CajaPorcentaje(2))->isEnabled());
        QVERIFY(!w->bdCampo.at(CajaDias(3))->isEnabled());
        QVERIFY(!w->etiCampo.at(CajaDias(3))->isEnabled());
        // Label23 counts from 0, unlike the box helpers: index 2 belongs to row 3, the first
        // unused one, and index 1 to row 2.
        QVERIFY(!w->Label23.at(2)->isEnabled());
        QVERIFY(w->Label23.at(1)->isEnabled());
        QCOMPARE(Linea(w, CajaPorcentaje(3))->text(), QString());
        // Filling the boxes and switching rows off changes their contents by code. If that counted
        // as an edit, the save button would be enabled on a record nobody has touched.
        QVERIFY(!w->Ciclo().modificado());
        QVERIFY(!Boton(w, QStringLiteral("guardar"))->isEnabled());
        // Coming back from another tab puts the focus in the first days box, not in the count box
        // where the window opened.
        w->PestanaSeleccionada(1);
        w->PestanaSeleccionada(0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(CajaDias(1)));
    }

    // The save makes the percentages of rows 1 to the count add up to 100,
    // the last one taking the difference, and never stores it negative.
    void guardarAjusta_data() {
        QTest::addColumn<QStringList>("porcentajes");
        QTest::addColumn<bool>("editado");      // the name edited before the save
        QTest::addColumn<QString>("mensaje");   // "" none
        QTest::addColumn<QString>("ultimo");    // the last box afterwards
        QTest::addColumn<double>("guardado");   // the last row stored
        // On paper these add up to exactly 100: 11 x 8.33 = 91.63, plus 8.37.
        const QStringList once = QStringList(11, QStringLiteral("8.33")) << QStringLiteral("8.37");
        QTest::newRow("30, 30, 30 sin editar") << QStringList{"30", "30", "30"} << false << kAviso << "40" << 40.0;
        QTest::newRow("30, 30, 30 editado") << QStringList{"30", "30", "30"} << true << kAviso << "40" << 40.0;
        QTest::newRow("60, 60") << QStringList{"60", "60"} << false << kAviso << "40" << 40.0;
        QTest::newRow("25 x 4") << QStringList{"25", "25", "25", "25"} << false << "" << "25" << 25.0;
        // The sum is taken with the rounding error of the stored values, so it misses 100 and the
        // notice appears. The last row becomes 8.369985 instead of 8.37, shown with a decimal
        // comma.
        QTest::newRow("once de 8,33 y 8,37") << once << false << kAviso << "8,369985" << 8.369985;
        // 60 + 50 = 110 would leave -10 for the last row. The save is refused, so the 10 stays
        // both in the box and in the table.
        QTest::newRow("60, 50, 10 sin editar") << QStringList{"60", "50", "10"} << false << kExcedido << "10" << 10.0;
        QTest::newRow("60, 50, 10 editado") << QStringList{"60", "50", "10"} << true << kExcedido << "10" << 10.0;
    }
    void guardarAjusta() {
        QFETCH(QStringList, porcentajes);
        QFETCH(bool, editado);
        QFETCH(QString, mensaje);
        QFETCH(QString, ultimo);
        QFETCH(double, guardado);
        Forma(3, QStringLiteral("Plazos"), porcentajes);
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        if (editado) Escribir(w->bdCampo.at(kNombre), QStringLiteral("Plazos nuevos"));
        // Queued before the key, because the message comes up while the save is still running. The
        // row without a message queues nothing.
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // Comparing the whole list also proves that no second message appeared, and that 25 x 4 is
        // saved in silence.
        QCOMPARE(e->Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (!mensaje.isEmpty()) QCOMPARE(e->ui.Mensajes().at(0).icono, ui::Icono::Critico);
        const int n = static_cast<int>(porcentajes.size());
        QCOMPARE(Linea(w, CajaPorcentaje(n))->text(), ultimo);
        QCOMPARE(Campo(3, QStringLiteral("Porcentaje Pago %1").arg(n)).Doble(), guardado);
        const bool refusado = mensaje == kExcedido;
        // A refused save stores nothing at all, not even an unrelated edit: with "60, 50, 10
        // editado" the table keeps "Plazos" and the record stays modified. An adjusted save stores
        // the new name along with the corrected percentage.
        QCOMPARE(Campo(3, QStringLiteral("Nombre")).Texto(), editado && !refusado ? QStringLiteral("Plazos nuevos") : QStringLiteral("Plazos"));
        QCOMPARE(w->Ciclo().modificado(), refusado && editado);
        // The refusal leaves the user in the last percentage in use, which is row 3 in both
        // refused cases.
        if (refusado) QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(CajaPorcentaje(n)));
        // The rows before the last are never touched.
        QCOMPARE(Campo(3, QStringLiteral("Porcentaje Pago 1")).Doble(), porcentajes[0].toDouble());
        // The refused and edited row still has a pending change at this point, before cleanup
        // closes the main window.
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }

    // A new method typed in: an empty percentage counts 0; a count of 0
    // empties and switches off every row and stores the name, unadjusted.
    void nuevaForma_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("porcentajes");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<double>("ultimo");  // stored in the last row in use, or row 1
        // The empty box counts as 0, so the sum is 40 and the last row takes 100 - 40 = 60.
        QTest::newRow("40 y vacío") << "2" << QStringList{"40", ""} << QStringList{kAviso} << 60.0;
        QTest::newRow("número 0") << "0" << QStringList{"40", "60"} << QStringList{} << 0.0;
        // A negative percentage is accepted before the last row: -10 + 70 = 60, which leaves 40
        // for the third.
        QTest::newRow("negativo antes del último") << "3" << QStringList{"-10", "70", ""} << QStringList{kAviso} << 40.0;
    }
    void nuevaForma() {
        QFETCH(QString, numero);
        QFETCH(QStringList, porcentajes);
        QFETCH(QStringList, mensajes);
        QFETCH(double, ultimo);
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("1"));
        // The rows are typed before the count is left: all twelve are on.
        QVERIFY(w->etiCampo.at(CajaPorcentaje(12))->isEnabled());
        QVERIFY(w->Label23.at(11)->isEnabled());
        // An empty entry is skipped rather than typed, so that box keeps whatever a new record
        // gives it.
        for (int k = 1; k <= porcentajes.size(); ++k)
            if (!porcentajes[k - 1].isEmpty()) Escribir(w->bdCampo.at(CajaPorcentaje(k)), porcentajes[k - 1]);
        // The order matters: the percentages come first, while every row is on, then the count,
        // then the name. Moving on to the name is what leaves the count box and applies the count
        // to the rows, so no Tab is needed.
        Escribir(w->bdCampo.at(kNumeroPagos), numero);
        Escribir(w->bdCampo.at(kNombre), QStringLiteral("Nueva"));
        for (int k = 1; k <= kMaximoPlazos; ++k) QCOMPARE(w->bdCampo.at(CajaDias(k))->isEnabled(), k <= numero.toInt());
        // The 40 typed earlier has gone from the box, not just been greyed out.
        if (numero == QLatin1String("0")) QCOMPARE(Linea(w, CajaPorcentaje(1))->text(), QString());
        for (int i = 0; i < mensajes.size(); ++i) e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // With a count of 0 there is no row to adjust, so the save raises no message even though
        // the percentages do not reach 100.
        QCOMPARE(e->Textos(), mensajes);
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(Campo(1, QStringLiteral("Nombre")).Texto(), QStringLiteral("Nueva"));
        QCOMPARE(Campo(1, QStringLiteral("Numero Pagos")).Entero(), numero.toLongLong());
        // A count of 0 has no last row, so row 1 is read instead; it held 40 before the count was
        // left and must be stored as 0.
        const int n = std::max(1, numero.toInt());
        QCOMPARE(Campo(1, QStringLiteral("Porcentaje Pago %1").arg(n)).Doble(), ultimo);
    }

    // Lowering the count and leaving the box empties the rows above it.
    void bajarNumero() {
        Forma(3, QStringLiteral("Cinco"), {"20", "20", "20", "20", "20"});
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        Escribir(w->bdCampo.at(kNumeroPagos), QStringLiteral("2"));
        // The rows follow the count when its box loses the focus, so the Tab is part of what is
        // tested.
        Tecla(Qt::Key_Tab);
        for (int k = 3; k <= 5; ++k) {
            QCOMPARE(Linea(w, CajaPorcentaje(k))->text(), QString());
            QCOMPARE(Linea(w, CajaDias(k))->text(), QString());
            QVERIFY(!w->bdCampo.at(CajaDias(k))->isEnabled());
        }
        // Lowering the count alone does not touch the rows that remain. The correction waits for
        // the save, which turns this 20 into 100 - 20 = 80.
        QCOMPARE(Linea(w, CajaPorcentaje(2))->text(), QStringLiteral("20"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{kAviso});
        QCOMPARE(Campo(3, QStringLiteral("Porcentaje Pago 2")).Doble(), 80.0);
        // The emptied boxes must overwrite what was stored: row 3 held 20 and the days of row 5
        // held 150.
        QCOMPARE(Campo(3, QStringLiteral("Porcentaje Pago 3")).Doble(), 0.0);
        QCOMPARE(Campo(3, QStringLiteral("Dias Pago 5")).Entero(), 0);
    }

    // A count above twelve turns on all rows but is never stored.
    void numeroMayorDe12_data() {
        QTest::addColumn<bool>("duplicar");
        QTest::newRow("guardar") << false;
        QTest::newRow("duplicar") << true;
    }
    void numeroMayorDe12() {
        QFETCH(bool, duplicar);
        Forma(3, QStringLiteral("Dos"), {"50", "50"});
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        // One above the limit. The rows already filled in keep their values, as the 50 in row 2
        // shows.
        Escribir(w->bdCampo.at(kNumeroPagos), QStringLiteral("13"));
        Tecla(Qt::Key_Tab);
        QVERIFY(w->bdCampo.at(CajaPorcentaje(12))->isEnabled());
        QCOMPARE(Linea(w, CajaPorcentaje(2))->text(), QStringLiteral("50"));
        // No code is queued for the duplicate: it has to stop at the count before asking for one.
        e->ui.Responder(Respuesta::Aceptar);
        if (duplicar) Boton(w, QStringLiteral("duplicar"))->trigger();
        else Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El número de pagos no puede ser mayor de 12.")});
        // This refusal is shown as information, while the messages about percentages in
        // guardarAjusta are shown as critical.
        QCOMPARE(e->ui.Mensajes().at(0).icono, ui::Icono::Informacion);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kNumeroPagos));
        QCOMPARE(Campo(3, QStringLiteral("Numero Pagos")).Entero(), 2);
        // For the duplicate, this is the proof that no copy was made; the count still stored as 2
        // covers the save.
        QCOMPARE(Filas(), 1);
        QVERIFY(w->Ciclo().modificado());
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }

    // Codes: 1 on an empty table, the last plus one (stored whole past two
    // digits), and the duplicate's answer cut to two characters.
    void codigos() {
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        // With no records there is nothing to delete, and the instalment rows stay off until a new
        // record is started.
        QVERIFY(!Boton(w, QStringLiteral("eliminar"))->isEnabled());
        QVERIFY(!w->bdCampo.at(CajaDias(1))->isEnabled());
        QVERIFY(!w->etiCampo.at(CajaDias(1))->isEnabled());
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("1"));
        Tecla(Qt::Key_Escape);
        // The row is added directly to the table, so the window is opened again to show it and w
        // is taken afresh.
        Forma(99, QStringLiteral("Última"), {"100"});
        w = Abrir();
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("99"));
        // The duplicate's proposal "100", taken as it comes, is cut to "10".
        e->ui.ResponderEntrada(QStringLiteral("100"));
        Boton(w, QStringLiteral("duplicar"))->trigger();
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("100"));
        QCOMPARE(Campo(10, QStringLiteral("Nombre")).Texto(), QStringLiteral("Última"));
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("10"));
        // The codes are now 10 and 99 and the window is on 10. The new code is 99 + 1 = 100, so it
        // comes from the highest code and not from the record shown.
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("100"));
        Escribir(w->bdCampo.at(kNumeroPagos), QStringLiteral("1"));
        Escribir(w->bdCampo.at(kNombre), QStringLiteral("Cien"));
        Escribir(w->bdCampo.at(CajaPorcentaje(1)), QStringLiteral("100"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Campo(100, QStringLiteral("Nombre")).Texto(), QStringLiteral("Cien"));
        // The proposal "101" is cut to "10"; "ab" is refused and asked again.
        e->ui.ResponderEntrada(QStringLiteral("ab"));
        e->ui.Responder(Respuesta::Aceptar);
        // The answers are used in turn: "ab" brings up the message, then the question is asked
        // again and "123" is cut to "12".
        e->ui.ResponderEntrada(QStringLiteral("123"));
        Boton(w, QStringLiteral("duplicar"))->trigger();
        // The list keeps growing through the test: entry 0 is from the first duplicate, and
        // entries 1 and 2 are the two askings of this one.
        QCOMPARE(e->ui.Entradas().size(), 3);
        QCOMPARE(e->ui.Entradas().at(1).pregunta, QStringLiteral("Introduzca el código de la nueva forma de pago "));
        QCOMPARE(e->ui.Entradas().at(1).defecto, QStringLiteral("101"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Solo se permiten códigos numéricos")});
        QCOMPARE(Campo(12, QStringLiteral("Nombre")).Texto(), QStringLiteral("Cien"));
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("12"));
        // An existing code stores nothing.
        e->ui.ResponderEntrada(QStringLiteral("99"));
        e->ui.Responder(Respuesta::Aceptar);
        Boton(w, QStringLiteral("duplicar"))->trigger();
        QCOMPARE(e->Textos().last(), QStringLiteral("Ya existe una forma de pago con ese código."));
        // The four are 99, 10, 100 and 12, so the refused duplicate added none.
        QCOMPARE(Filas(), 4);
    }

    // The duplicate copies the boxes as they stand, without the adjustment;
    // the name may be empty there, not in a save.
    void duplicarSinAjuste() {
        Forma(3, QStringLiteral("Tres"), {"30", "30", "30"});
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        Linea(w, kNombre)->clear();
        e->ui.ResponderEntrada(QStringLiteral("7"));
        Boton(w, QStringLiteral("duplicar"))->trigger();
        QCOMPARE(e->Textos(), QStringList{});
        // 3 x 30 = 90, so a save would have warned and stored 40 here.
        QCOMPARE(Campo(7, QStringLiteral("Porcentaje Pago 3")).Doble(), 30.0);
        QCOMPARE(Campo(7, QStringLiteral("Nombre")).Texto(), QString());
        // The emptied name went to the copy and left the record it was copied from alone.
        QCOMPARE(Campo(3, QStringLiteral("Nombre")).Texto(), QStringLiteral("Tres"));
        Linea(w, kNombre)->clear();
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // The message stands alone although the percentages still add up to 90, so the missing
        // name stops the save before the adjustment.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Nombre:. Campo a rellenar obligatorio.")});
    }

    // The delete question names the method by code and name; code 0 stays.
    void eliminar() {
        Forma(0, QStringLiteral("Contado"), {"100"});
        Forma(3, QStringLiteral("Giro a 30"), {"100"});
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        // The window opens on the highest code, 3, so that is the method the question names.
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Confirma la eliminación de la forma de pago \n3 - Giro a 30")});
        QCOMPARE(Filas(), 1);
        // After the deletion the window moves to a record that is left, here code 0, which the
        // next attempt then tries to delete.
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("0"));
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(e->Textos().last(), QStringLiteral("Imposible eliminar la forma de pago con este código."));
        QCOMPARE(Filas(), 1);
    }

    // Enter in the twelfth percentage of a changed method asks to save; in
    // another box it moves on.
    void introEnElUltimo() {
        // 11 x 5 + 45 = 100, so the method starts balanced and any notice later on comes from the
        // edit below.
        QStringList doce(12, QStringLiteral("5"));
        doce[11] = QStringLiteral("45");
        Forma(3, QStringLiteral("Doce"), doce);
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        w->bdCampo.at(CajaPorcentaje(11))->setFocus();
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(CajaDias(12)));
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);  // unchanged: nothing asked
        QCOMPARE(e->Textos(), QStringList{});
        Escribir(w->bdCampo.at(CajaPorcentaje(12)), QStringLiteral("40"));
        // Two answers in the order the messages come: yes to the question, then accept for the
        // notice. The typed 40 makes 95, so the save puts back 45.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("¿Guardar los datos de la forma de pago actual?"), kAviso}));
        QCOMPARE(Campo(3, QStringLiteral("Porcentaje Pago 12")).Doble(), 45.0);
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(CajaDias(1)));
    }

    // In the name order the search shows the chosen method and the refresh
    // keeps it, both by the name's index.
    void ordenNombre() {
        // The two orders differ on purpose: by code the names run Contado, Aplazado, Giro, and by
        // name Aplazado, Contado, Giro.
        Forma(1, QStringLiteral("Contado"), {"100"});
        Forma(2, QStringLiteral("Aplazado"), {"50", "50"});
        Forma(3, QStringLiteral("Giro"), {"100"});
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_R, Qt::ControlModifier);
        // The window was on code 3, so changing the order also moves it to the first record by
        // name.
        QCOMPARE(Linea(w, kNombre)->text(), QStringLiteral("Aplazado"));
        pruebas::BuscarQueElige(QStringLiteral("3"), QStringLiteral("1"));
        Boton(w, QStringLiteral("buscar"))->trigger();
        QCOMPARE(pruebas::UltimoCampoBusqueda(), QStringLiteral("Nombre"));
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("3"));
        Boton(w, QStringLiteral("actualizar"))->trigger();
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("3"));
        Boton(w, QStringLiteral("siguiente"))->trigger();
        QCOMPARE(Linea(w, kNombre)->text(), QStringLiteral("Giro"));  // the last by name
        // Going back from Giro tells the orders apart: by name the previous one is Contado, code
        // 1, while by code it would be Aplazado, code 2.
        Boton(w, QStringLiteral("anterior"))->trigger();
        QCOMPARE(Linea(w, kNombre)->text(), QStringLiteral("Contado"));
    }

    // What each box lets in, typed or pasted.
    void entradaNoValida_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        // Characters that are not allowed are dropped and the rest is kept, rather than the whole
        // paste being refused.
        QTest::newRow("número con letras") << int(kNumeroPagos) << "3a" << "3";
        QTest::newRow("días con signo") << CajaDias(1) << "-45" << "45";
        // One leading sign and the first comma survive; the second sign and the second comma are
        // dropped while the digits around them stay.
        QTest::newRow("porcentaje con dos signos y dos comas") << CajaPorcentaje(1) << "--1,2,5" << "-1,25";
        QTest::newRow("porcentaje con punto") << CajaPorcentaje(1) << "33.5" << "33,5";
        // A sign counts only in front of the number, so this one is dropped even though the box
        // accepts negatives.
        QTest::newRow("porcentaje con el signo detrás") << CajaPorcentaje(1) << "12-" << "12";
    }
    void entradaNoValida() {
        QFETCH(int, caja);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        // Twelve percentages give a count of 12, so every row is enabled and can take input.
        Forma(3, QStringLiteral("Doce"), QStringList(12, QStringLiteral("0")));
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        Linea(w, caja)->setFocus();
        Linea(w, caja)->selectAll();
        pruebas::Pegar(Linea(w, caja), pegado);
        QCOMPARE(Linea(w, caja)->text(), queda);
        // Selecting everything makes the typed text replace the pasted one, so both ways of
        // entering it start alike and must end with the same result.
        Linea(w, caja)->selectAll();
        QTest::keyClicks(Linea(w, caja), pegado);
        QCOMPARE(Linea(w, caja)->text(), queda);
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }

    // The clients and the suppliers of the method shown, on request.
    void partes_data() {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("clientes") << 1 << "Clientes" << "lvClientes" << "Clientes de la Forma de Pago: 3 - Giro a 30" << "frmClientes";
        QTest::newRow("proveedores") << 2 << "Proveedores" << "lvProveedores" << "Proveedores de la Forma de Pago: 3 - Giro a 30"
                                     << "frmProveedores";
    }
    void partes() {
        QFETCH(int, pestana);
        QFETCH(QString, tabla);
        QFETCH(QString, lista);
        QFETCH(QString, titulo);
        QFETCH(QString, ventana);
        Forma(2, QStringLiteral("Contado"), {"100"});
        Forma(3, QStringLiteral("Giro a 30"), {"100"});
        // Serves both data rows, because the clients and suppliers tables share these column
        // names.
        const auto parte = [&](int codigo, int forma, int postal) {
            pruebas::Fila(BaseDatosCompartida(), tabla)
                .Con(QStringLiteral("Codigo"), codigo)
                .Con(QStringLiteral("Razon Social"), QStringLiteral("Parte %1").arg(codigo))
                .Con(QStringLiteral("Codigo Postal"), postal)
                .Con(QStringLiteral("Forma de Pago"), forma)
                .Guardar();
        };
        // Inserted out of order, and with party 5 on the other method, so the list has to filter
        // and sort by itself. The expected 1, 2, 10 is the numeric order; as text, 10 would come
        // before 2.
        parte(10, 3, 8001);
        parte(2, 3, 28001);
        parte(5, 2, 8001);
        parte(1, 3, 46001);
        // From here on "ver" creates a recorder in place of the real window. The name is captured
        // by copy because the factory stays registered until cleanup, when this function's locals
        // are gone.
        RegistrarVentana(ventana, [ventana](QWidget*) -> QWidget* {
            auto* f = new FichaParte;
            f->setObjectName(ventana);
            return f;
        });
        frmFormasPago* w = Abrir();
        QVERIFY(w);
        auto* lv = w->findChild<QTreeWidget*>(lista);
        QVERIFY(lv);
        QCOMPARE(lv->headerItem()->text(4), QStringLiteral("Cod. Postal"));
        w->PestanaSeleccionada(pestana);
        QCOMPARE(QApplication::focusWidget(), lv);
        // Showing the tab loads nothing; the list waits for F5 or the refresh button.
        QCOMPARE(lv->topLevelItemCount(), 0);
        Tecla(Qt::Key_F5);
        QCOMPARE(pruebas::Columna(lv, 0), (QStringList{"1", "2", "10"}));
        QCOMPARE(pruebas::Columna(lv, 4), (QStringList{"46001", "28001", "8001"}));
        QCOMPARE(lv->topLevelItem(2)->text(1), QStringLiteral("Parte 10"));
        // F9 prints the selected rows under the code and the name, never the count.
        lv->clearSelection();
        lv->topLevelItem(2)->setSelected(true);
        // Emptied so that the texts read below come from this print alone.
        e->impresion.primitivas.clear();
        Tecla(Qt::Key_F9);
        const QStringList impresos = e->impresion.Textos();
        QVERIFY2(impresos.contains(titulo), qPrintable(impresos.join(QLatin1Char('|'))));
        QVERIFY(!impresos.contains(QStringLiteral("Parte 1")));
        // The code starts marked ascending: the first click sorts it descending (as text).
        pruebas::PulsarCabecera(lv->header(), 0);
        // As text, "2" sorts above "10" and "10" above "1". This puts code 2 in the first row, the
        // one "ver" opens next.
        QCOMPARE(pruebas::Columna(lv, 0), (QStringList{"2", "10", "1"}));
        // "ver" opens a window each time.
        lv->setCurrentItem(lv->topLevelItem(0));
        BotonDe(w->findChild<QToolBar*>(QStringLiteral("tool") + tabla), QStringLiteral("ver"))->trigger();
        BotonDe(w->findChild<QToolBar*>(QStringLiteral("tool") + tabla), QStringLiteral("ver"))->trigger();
        Vaciar();
        QCOMPARE(FichaParte::abiertas, QStringList(2, ventana + QStringLiteral(":2")));
        // The windows opened by "ver" took the activation, so this one is made active again before
        // keys are sent to it.
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        Vaciar();
        // Another method empties the list; one that nobody uses lists nobody.
        Boton(w, QStringLiteral("anterior"))->trigger();
        QCOMPARE(lv->topLevelItemCount(), 0);
        w->PestanaSeleccionada(pestana);
        Tecla(Qt::Key_F5);
        QCOMPARE(pruebas::Columna(lv, 0), QStringList{"5"});
        Tecla(Qt::Key_D, Qt::ControlModifier);  // the proposed code 4: nobody has it
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("4"));
        w->PestanaSeleccionada(pestana);
        BotonDe(w->findChild<QToolBar*>(QStringLiteral("tool") + tabla), QStringLiteral("actualizar"))->trigger();
        QCOMPARE(lv->topLevelItemCount(), 0);
        // With no code in the box there is no method to look for, and the refresh must give an
        // empty list rather than every party.
        Linea(w, kCodigo)->clear();
        BotonDe(w->findChild<QToolBar*>(QStringLiteral("tool") + tabla), QStringLiteral("actualizar"))->trigger();
        QCOMPARE(lv->topLevelItemCount(), 0);
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }

    // An unknown zone or payment method typed in the client window opens
    // the master window adding that code; its first save closes it, and the
    // client's box then names the new record.
    void altaRapidaDesdeClientes_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("zona") << int(clientes::kZona) << "Zonas";
        QTest::newRow("forma de pago") << int(clientes::kFormaPago) << "Formas de Pago";
    }
    void altaRapidaDesdeClientes() {
        QFETCH(int, caja);
        QFETCH(QString, titulo);
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Razon Social"), QStringLiteral("Ana")).Guardar();
        principal->Item(QStringLiteral("mnuFicClientes"))->trigger();
        Vaciar();
        auto* cliente = qobject_cast<frmClientes*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(cliente);
        // The payment method box is on the second tab of the client window, which has to be in
        // front before the box can be typed in and left.
        if (caja == clientes::kFormaPago) cliente->tabFichero->setCurrentIndex(1);
        Escribir(cliente->bdCampo.at(caja), QStringLiteral("7"));
        // Queued before the Tab, since leaving the box is what looks the code up and asks whether
        // to add it.
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Tab);
        Vaciar();
        // Cast to the common base, so the same steps serve the zones and the payment methods
        // windows.
        auto* w = qobject_cast<frmMaestro*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        // Becomes null by itself when the window is destroyed, which is how the closing is
        // checked. The plain pointer w must not be used after the save.
        QPointer<frmMaestro> vigilada(w);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(Linea(w, kCodigo)->text(), QStringLiteral("7"));
        // Tab 0 holds the record being added; the others stay off during this quick add.
        for (int t = 1; t < w->tabFichero->count(); ++t) QVERIFY(!w->tabFichero->isTabEnabled(t));
        const int nombre = caja == clientes::kZona ? 1 : int(kNombre);
        // A single instalment of 100 keeps the adjustment notice away, so the question about code
        // 7 is the one message expected at the end.
        if (caja == clientes::kFormaPago) {
            Escribir(w->bdCampo.at(kNumeroPagos), QStringLiteral("1"));
            Escribir(w->bdCampo.at(CajaPorcentaje(1)), QStringLiteral("100"));
        }
        Escribir(w->bdCampo.at(nombre), QStringLiteral("Nuevo siete"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        Vaciar();
        QVERIFY(!vigilada);
        // The window title doubles as the table name in both data rows.
        QCOMPARE(BaseDatosCompartida()
                     .Scalar(db::SentenciaSql("SELECT Nombre FROM %1 WHERE Codigo = 7", {db::Identificador::De(titulo)}))
                     .Texto(),
                 QStringLiteral("Nuevo siete"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 7 no existe.\n¿Desea darlo de alta?")});
        // Back in the client window, leaving the box again names the record.
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(cliente->parentWidget()));
        Vaciar();
        // The box still holds the 7 typed earlier. Entering and leaving it repeats the lookup,
        // which now finds the record and shows its name beside the box without a question.
        cliente->bdCampo.at(caja)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(cliente->etiNombre.at(caja)->text(), QStringLiteral("Nuevo siete"));
        Tecla(Qt::Key_C, Qt::ControlModifier);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaFormasPago)

}  // namespace PRUEBA_UNICA

#include "tst_frmFormasPago.moc"
