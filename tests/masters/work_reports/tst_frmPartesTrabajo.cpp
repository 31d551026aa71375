// The work report window offscreen inside the real main window: its toolbar
// and hints, the proposed number, a report shown with its amount in both
// currencies, the price taken from the employee, the currency kept by a
// stored report, the date order, printing through a format, the opening at
// a number and the quick add from a code box.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "masters/employees/frmEmpleados.h"
#include "masters/work_reports/frmPartesTrabajo.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

namespace PRUEBA_UNICA {

using namespace partes;
using ui::Respuesta;

namespace {

// Currency 1 is the peseta and 2 the euro, as the window's currency label shows in the tests
// below. The employee is written by a separate UPDATE, so a report stored with the default 0 never
// has that column set here.
void Parte(int numero, const QDate& fecha, int moneda, double horas, double precio, int empleado = 0) {
    pruebas::Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), numero},
                                                            {QStringLiteral("Fecha"), fecha},
                                                            {QStringLiteral("Moneda"), moneda},
                                                            {QStringLiteral("Horas"), horas},
                                                            {QStringLiteral("Precio"), precio}});
    // No employee leaves the box empty, which asks nothing when it is left.
    if (empleado)
        BaseDatosCompartida().Execute("UPDATE \"Partes de Trabajo\" SET \"Empleado\" = ? WHERE \"Numero Parte\" = ?",
                                      {db::Valor(empleado), db::Valor(numero)});
}

// Every employee gets the same name, so tests tell them apart only by code and hourly price.
void Empleado(int codigo, float precioHora) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Empleados"))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Nombre"), QStringLiteral("RUIZ"))
        .Con(QStringLiteral("Precio Hora"), precioHora)
        .Guardar();
}

// Report 1 naming an employee, a work and a work type that exist, so that
// passing through their boxes asks nothing.
void ConCodigos() {
    Empleado(1, 10.0f);
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Obras")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("Nave")).Guardar();
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Trabajos"))
        .Con(QStringLiteral("Codigo"), 1)
        .Con(QStringLiteral("Nombre"), QStringLiteral("Lijado"))
        .Guardar();
    // In euros, one hour at 10, by the employee stored above. The three code rows have to exist by
    // the time a test moves the focus through the boxes, or the offer to add a missing code would
    // come up unanswered.
    Parte(1, QDate(2024, 5, 2), 2, 1, 10, 1);
    // There is no WHERE, so this changes every report in the table. That is right only while
    // report 1 is the sole one, so a test needing more reports must store them after calling this.
    BaseDatosCompartida().Execute("UPDATE \"Partes de Trabajo\" SET \"Obra\" = 1, \"Tipo de Trabajo\" = 1");
}

// Reads a column straight from the table, so a test sees what was really saved and not what the
// window shows. The column name goes in as a quoted identifier because SQL parameters can stand
// only for values. A null comes back as "<nulo>", which keeps it distinct from an empty text.
QString Campo(int numero, const QString& campo) {
    const db::Valor v = BaseDatosCompartida().Scalar(
        db::SentenciaSql("SELECT %1 FROM \"Partes de Trabajo\" WHERE \"Numero Parte\" = ?", {db::Identificador::De(campo)}), {db::Valor(numero)});
    return v.EsNulo() ? QStringLiteral("<nulo>") : v.Texto();
}


}  // namespace

// The main window is opened and closed around each test and each data row, so nothing shown in one
// carries over to the next. Tests queue the answer to a message before the action that raises it,
// since the action does not return until the message has been answered.
class PruebaVentanaPartes : public PruebaConPrincipal {
    Q_OBJECT

    frmPartesTrabajo* Abrir() { return qobject_cast<frmPartesTrabajo*>(AbrirDesde(QStringLiteral("mnuFicPartesTrabajo"))); }
    // The cast gives null for a box that is not a line edit, and callers use the result directly,
    // so pass only indexes of line edits.
    static QLineEdit* Linea(frmPartesTrabajo* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // Enters a box and leaves it again, which runs the window's code for leaving that box. The
    // events are processed after each step, so both focus changes have taken full effect before
    // the caller checks anything.
    static void Salir(frmPartesTrabajo* w, int i) {
        w->bdCampo.at(i)->setFocus();
        QApplication::processEvents();
        // The focus goes to the hours box, except when that is the box being left: focusing a box
        // that already has the focus would cause no leaving at all, so the description is used
        // instead.
        w->bdCampo.at(i == kHoras ? kDescripcion : kHoras)->setFocus();
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        // With the euro as the company's currency a new report is created with currency 2, which
        // numeroPropuesto and the new report rows of precioDelEmpleado rely on.
        pruebas::MonedaEnEuros();
        // A global, so it outlives the window: it is set for every test here, importe overrides it
        // for its own rows, and cleanup puts it back to false.
        gDual = true;
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        // Additions and edits still pending are cancelled before the main window closes, so that
        // no window is closed with unsaved changes to ask about. Subwindows that are not record
        // windows fail the cast and are skipped.
        for (QMdiSubWindow* sub : principal->Area()->subWindowList())
            if (auto* w = qobject_cast<frmMaestro*>(sub->widget())) w->Ciclo().cancela_registro();
        CerrarPrincipal();
        gDual = false;
    }

    void barra() {
        ConCodigos();
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Partes de Trabajo"));
        QCOMPARE(w->property("HelpContextID").toInt(), 3003);
        const auto acciones = w->toolFichero->actions();
        QCOMPARE(acciones.size(), 23);
        // Positions here count from 1 while the action list counts from 0, hence p - 1: position
        // 17, just after the separator at 16, is acciones.at(16), the order by number.
        for (int p : {1, 4, 7, 12, 14, 16, 19, 21}) QVERIFY(acciones.at(p - 1)->isSeparator());
        QCOMPARE(acciones.at(16)->toolTip(), QStringLiteral("Orden por número (Ctrl+O)"));
        QCOMPARE(acciones.at(17)->toolTip(), QStringLiteral("Orden por fecha (Ctrl+R)"));
        QCOMPARE(acciones.at(22)->objectName(), QStringLiteral("salir"));
        // Reports have no duplicate button, unlike the work types window, whose tests use one.
        QVERIFY(!BotonDe(w->toolFichero, QStringLiteral("duplicar")));
        // PistaSobre counts positions from 1, like the separator list above: 20 is the print
        // button, alone between the separators at 19 and 21.
        QCOMPARE(PistaSobre(w->toolFichero, 20), QStringLiteral("Imprime el parte de trabajo según el formato de impresión elegido."));
        QCOMPARE(PistaSobre(w->toolFichero, 10), QStringLiteral("Muestra los datos del siguiente parte de trabajo "));
        QCOMPARE(w->etiCampo.at(kNumero)->text(), QStringLiteral("Numero Parte:"));
        // The code boxes' hints while they hold the focus.
        for (auto [caja, pista] : {std::pair{kEmpleado, "  F4 Buscar Empleado "}, std::pair{kObra, "  F4 Buscar Obra "},
                                   std::pair{kTipo, "  F4 Buscar Tipo de Trabajo "}}) {
            w->bdCampo.at(caja)->setFocus();
            // The hint is written when the box receives the focus, so the events have to run
            // before the panel is read.
            QApplication::processEvents();
            QCOMPARE(Panel(), QString::fromUtf8(pista));
        }
        QVERIFY(VentanaRegistrada(QStringLiteral("frmPartesTrabajo")));
    }

    // F4 in a code box opens that box's one look-up, though the choice's Tab
    // moves the focus on to the next box.
    void unaBusquedaPorF4_data() {
        // Each row pairs a code box with the table whose look-up F4 must open from it.
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("empleado") << int(kEmpleado) << "Empleados";
        QTest::newRow("obra") << int(kObra) << "Obras";
        QTest::newRow("tipo de trabajo") << int(kTipo) << "Tipos de Trabajos";
    }
    void unaBusquedaPorF4() {
        QFETCH(int, caja);
        QFETCH(QString, tabla);
        ConCodigos();
        auto* w = Abrir();
        QVERIFY(w);
        const QStringList& buscadas = pruebas::BuscarQueAnota(QStringLiteral("1"), QString());
        w->bdCampo.at(caja)->setFocus();
        Vaciar();
        Tecla(Qt::Key_F4);
        RegistrarVentanas();
        // Comparing the whole list catches a second look-up, opened by the box that gets the focus
        // next, as well as a wrong table.
        QCOMPARE(buscadas, QStringList{tabla});
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != w->bdCampo.at(caja));
        QCOMPARE(w->Texto(caja), QStringLiteral("1"));
    }

    // An empty table proposes 1; deleting the highest number proposes it again.
    void numeroPropuesto() {
        auto* w = Abrir();
        QVERIFY(w);
        // With no report to show the boxes are disabled until an addition is started, here with
        // Ctrl+D.
        QVERIFY(!w->bdCampo.at(kFecha)->isEnabled());
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(w->Texto(kNumero), QStringLiteral("1"));
        QCOMPARE(w->Texto(kFecha), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(w->etiNombre.at(1)->text(), QStringLiteral("Euros"));
        w->Ciclo().guarda_registro();
        // The currency is saved as its code, 2, though the window shows its name.
        QCOMPARE(Campo(1, QStringLiteral("Moneda")), QStringLiteral("2"));
        // With report 1 stored the proposal is 2. Saving and deleting 2 leaves 1 as the highest
        // number, so the next addition proposes 2 again.
        w->Ciclo().anade_registro();
        QCOMPARE(w->Texto(kNumero), QStringLiteral("2"));
        w->Ciclo().guarda_registro();
        e->ui.Responder(Respuesta::Si);
        w->Ciclo().elimina_registro();
        // The first 47 characters end exactly after the number, so whatever the message adds
        // behind it is not checked.
        QCOMPARE(e->Textos().last().left(47), QStringLiteral("Confirma la eliminación del parte de trabajo \n2"));
        w->Ciclo().anade_registro();
        QCOMPARE(w->Texto(kNumero), QStringLiteral("2"));
        // Leaving the number box with a stored number shows that report.
        Linea(w, kNumero)->setFocus();
        // Without the selection the typed 1 would be added to the proposed 2 instead of replacing
        // it, and no stored report would match.
        Linea(w, kNumero)->selectAll();
        QTest::keyClicks(Linea(w, kNumero), QStringLiteral("1"));
        Salir(w, kHoras);
        // Finding the stored number ends the addition, so the window is back on an existing report
        // and a later save would not create a new one.
        QVERIFY(!w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kNumero), QStringLiteral("1"));
    }

    void importe_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<double>("horas");
        QTest::addColumn<double>("precio");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("textoPrecio");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("otra");
        // 7,5 hours at 12 make 90 euros, and 90 x 166,386 = 14.974,74, shown as 14.975 because
        // peseta amounts carry no decimals.
        QTest::newRow("euros") << 2 << 7.5 << 12.0 << true << "12,00" << "90,00" << "14.975";
        // The other way round: 8 x 2.000 = 16.000 pesetas, and 16.000 / 166,386 = 96,16 euros.
        QTest::newRow("pesetas") << 1 << 8.0 << 2000.0 << true << "2.000" << "16.000" << "96,16";
        QTest::newRow("sin doble moneda") << 2 << 7.5 << 12.0 << false << "12,00" << "90,00" << "";
    }
    void importe() {
        QFETCH(int, moneda);
        QFETCH(double, horas);
        QFETCH(double, precio);
        QFETCH(bool, dual);
        QFETCH(QString, textoPrecio);
        QFETCH(QString, importe);
        QFETCH(QString, otra);
        // Set before the window opens, so that the window is built and filled with the row's
        // setting. It replaces the true given by init.
        gDual = dual;
        Parte(1, QDate(2024, 5, 2), moneda, horas, precio);
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->etiNombre.at(1)->text(), moneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
        QCOMPARE(w->Texto(kPrecio), textoPrecio);
        QCOMPARE(w->etiNombre.at(6)->text(), importe);
        // isVisibleTo asks whether the label would show if the window did, so the result depends
        // on the label's own state and not on whether the window is on screen.
        QCOMPARE(w->etiEuro_1->isVisibleTo(w), dual);
        if (dual) QCOMPARE(w->etiEuro_1->text(), otra);
    }

    // Leaving Empleado takes the employee's current price, converted for a
    // peseta report, only when the box names another employee than the one
    // the price was given for: a stored report passed through keeps its
    // price (its employee retyped or no longer on file too), and so does a
    // price typed after the employee was changed.
    void precioDelEmpleado_data() {
        // The prices follow from employee 5 at 12,50 and a stored report at 10,00, or 1.664 in
        // pesetas. Employees 8 and 9 are not on file. The column modificado is checked only for
        // stored reports, so its value in the rows of new ones has no effect.
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<int>("guardado");      // the stored report's employee
        QTest::addColumn<QString>("tecleado");  // typed into the box; empty: passed through
        QTest::addColumn<QString>("precio");
        QTest::addColumn<bool>("delEmpleado");  // the price taken from the employee
        QTest::addColumn<bool>("modificado");
        QTest::newRow("mismo empleado") << false << 2 << 5 << "" << "10,00" << false << false;
        // Typing the same code again marks the report as modified, yet the price stays at 10,00
        // instead of becoming the employee's 12,50.
        QTest::newRow("mismo empleado tecleado") << false << 2 << 5 << "5" << "10,00" << false << true;
        QTest::newRow("empleado que ya no existe") << false << 2 << 8 << "" << "10,00" << false << false;
        QTest::newRow("otro empleado") << false << 2 << 6 << "5" << "12,50" << true << true;
        // A code that is not on file has no price to take, so a change to it sets the price to
        // zero; the old one is not kept.
        QTest::newRow("empleado inexistente") << false << 2 << 6 << "9" << "0,00" << true << true;
        // 12,50 x 166,386 = 2.079,83, shown without decimals as 2.080.
        QTest::newRow("parte en pesetas") << false << 1 << 6 << "5" << "2.080" << true << true;
        QTest::newRow("parte nuevo") << true << 2 << 6 << "5" << "12,50" << true << false;
        QTest::newRow("parte nuevo sin empleado") << true << 2 << 6 << "" << "0,00" << true << false;
    }
    void precioDelEmpleado() {
        QFETCH(bool, nuevo);
        QFETCH(int, moneda);
        QFETCH(int, guardado);
        QFETCH(QString, tecleado);
        QFETCH(QString, precio);
        QFETCH(bool, delEmpleado);
        QFETCH(bool, modificado);
        Empleado(5, 12.5f);
        Empleado(6, 11.0f);
        // 1.664 is the 10 euros of the other rows in pesetas: 10 x 166,386 = 1.663,86, rounded.
        Parte(1, QDate(2024, 5, 2), moneda, 2, moneda == 1 ? 1664 : 10, guardado);
        auto* w = Abrir();
        QVERIFY(w);
        if (nuevo) Tecla(Qt::Key_D, Qt::ControlModifier);
        // A new report goes through here even with nothing to type, so its employee box gets the
        // focus and is left empty, which gives the price 0,00.
        if (!tecleado.isEmpty() || nuevo) {
            Linea(w, kEmpleado)->setFocus();
            Linea(w, kEmpleado)->selectAll();
            QTest::keyClicks(Linea(w, kEmpleado), tecleado);
        }
        // The quick add offered at every pass for a code not on file.
        const auto pasar = [&] {
            // The code is read again at each pass, because the box changes between them. The No is
            // queued only for a code other than 5 and 6, here 8 or 9; an empty box or a known
            // employee raises no question that would use it up.
            const QString codigo = w->Texto(kEmpleado);
            if (!codigo.isEmpty() && codigo != QLatin1String("5") && codigo != QLatin1String("6")) e->ui.Responder(Respuesta::No);
            Salir(w, kEmpleado);
        };
        pasar();
        QCOMPARE(w->Texto(kPrecio), precio);
        if (nuevo) {
            QVERIFY(w->Ciclo().anadiendo());
        } else {
            QCOMPARE(w->Ciclo().modificado(), modificado);
            QCOMPARE(BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled(), modificado);
        }
        // The rest applies only to rows where the employee box changed the price.
        if (!delEmpleado) return;
        // A price typed after the change stays when the box is passed through again.
        const QString quince = moneda == 1 ? QStringLiteral("15") : QStringLiteral("15,00");
        // setText puts the figure in the box without going through the keyboard; leaving the box
        // afterwards makes the window take it and format it, as 15,00 in euros or 15 in pesetas.
        Linea(w, kPrecio)->setText(QStringLiteral("15"));
        Salir(w, kPrecio);
        // The box still names the employee whose price was taken before, so this second pass must
        // not bring that price back over the 15.
        pasar();
        QCOMPARE(w->Texto(kPrecio), quince);
        w->Ciclo().guarda_registro();
        // Report 1 is always stored first, so a new one is saved as number 2.
        QCOMPARE(Campo(nuevo ? 2 : 1, QStringLiteral("Precio")), QStringLiteral("15"));
        if (nuevo) return;
        // A stored report keeps its currency.
        QCOMPARE(Campo(1, QStringLiteral("Moneda")), QString::number(moneda));
        QCOMPARE(w->etiNombre.at(1)->text(), moneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
        // Shown again, the report's own employee keeps the price saved.
        pasar();
        QCOMPARE(w->Texto(kPrecio), quince);
        QVERIFY(!w->Ciclo().modificado());
    }

    // Ctrl+I prints with the lowest format of the reports; not while adding;
    // none: it says so, and the button too.
    void imprimir() {
        pruebas::ImprimirQueAnota();
        Parte(12, QDate(2024, 5, 2), 2, 1, 1);
        auto* w = Abrir();
        QVERIFY(w);
        QVERIFY(w->menuFormatos->actions().isEmpty());
        const QString sinFormatos = QString::fromUtf8(
            "No existe ningún formato de impresión de Partes de Trabajo.\n"
            "Puede crearlo en Utilidades, Formatos de Impresión de Documentos.");
        // One answer for each of the two messages: the first for the shortcut, the second for the
        // button.
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_I, Qt::ControlModifier);
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        QCOMPARE(e->Textos(), (QStringList{sinFormatos, sinFormatos}));
        QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        QVERIFY(pruebas::ImpresionesAnotadas().isEmpty());
        // Clears the messages already checked, so that the comparison near the end sees only the
        // one raised while adding.
        e->ui.Limpiar();
        // The window is closed and opened again so that its format menu is filled with the formats
        // stored in between.
        w->Cerrar();
        Vaciar();
        for (int codigo : {5, 2})
            pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Formatos Impresion Documentos"))
                .Con(QStringLiteral("Codigo"), codigo)
                .Con(QStringLiteral("Descripcion"), QStringLiteral("Parte %1").arg(codigo))
                .Con(QStringLiteral("Fichero"), QStringLiteral("Partes de Trabajo"))
                .Guardar();
        w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->menuFormatos->actions().size(), 2);
        Tecla(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(pruebas::ImpresionesAnotadas(), QStringList{QStringLiteral("Partes de Trabajo|2|12|2 - Parte 2")});
        // The menu runs by code, so its second entry is format 5. Choosing an entry prints with
        // that format at once.
        w->menuFormatos->actions().at(1)->trigger();
        QCOMPARE(pruebas::ImpresionesAnotadas().last(), QStringLiteral("Partes de Trabajo|5|12|5 - Parte 5"));
        w->Ciclo().anade_registro();
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No existe ninguna parte de trabajo activa.\nDebe de guardar la parte de trabajo que se está creando.")});
        // Still the two printings from before, so the attempt during the addition printed nothing.
        QCOMPARE(pruebas::ImpresionesAnotadas().size(), 2);
        RegistrarVentanas();
    }

    void noEncontrado() {
        // Only report 1 exists, so the number 123 asked for below cannot be found.
        Parte(1, QDate(2024, 5, 2), 2, 1, 1);
        e->ui.Responder(Respuesta::Aceptar);
        AbrirFicha(QStringLiteral("frmPartesTrabajo"), QStringLiteral("123"), QString());
        // The search for the number is not finished when AbrirFicha returns; these rounds of
        // events let the window open and give its message.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // The two spaces before "con" are expected: the window's name for its record ends in a
        // space, as the toolbar hint for the next report also shows.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró el parte de trabajo  con código 123")});
    }

    // The date order: its refresh stays on the report's date, whatever the number.
    void ordenPorFecha() {
        // The dates run against the numbers: by date the order is 2, 3, 1. The window opens on 3,
        // the highest number, Ctrl+R goes to 2, the earliest date, and the next one is 3.
        Parte(1, QDate(2024, 5, 9), 2, 1, 1);
        Parte(2, QDate(2024, 5, 2), 2, 1, 1);
        Parte(3, QDate(2024, 5, 5), 2, 1, 1);
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->Texto(kNumero), QStringLiteral("3"));
        Tecla(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(w->Texto(kNumero), QStringLiteral("2"));
        w->Ciclo().siguiente_registro();
        QCOMPARE(w->Texto(kNumero), QStringLiteral("3"));
        // A refresh that looked for the number alone, or went back to the start of the order,
        // could land on another report; both number and date are checked to rule that out.
        w->Ciclo().actualiza_fichero();
        QCOMPARE(w->Texto(kNumero), QStringLiteral("3"));
        QCOMPARE(w->Texto(kFecha), QStringLiteral("05-05-2024"));
    }

    // The search in date order shows the report chosen, not the first of its date.
    void buscarPorFecha() {
        Parte(1, QDate(2024, 5, 5), 2, 1, 1);
        // Reports 1 and 2 share a date and differ in their hours, so the hours checked at the end
        // prove that the whole record shown is the second.
        Parte(2, QDate(2024, 5, 5), 2, 2, 1);
        Parte(3, QDate(2024, 5, 9), 2, 3, 1);
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_R, Qt::ControlModifier);
        // Moves to report 3 first, so that ending on 2 can only come from the search.
        w->Ciclo().ultimo_registro();
        QCOMPARE(w->Texto(kNumero), QStringLiteral("3"));
        pruebas::BuscarQueElige(QStringLiteral("2"), QStringLiteral("05-05-2024"));
        w->toolFichero_ButtonClick(QStringLiteral("buscar"));
        Vaciar();
        QCOMPARE(w->Texto(kNumero), QStringLiteral("2"));
        QCOMPARE(w->Texto(kHoras), QStringLiteral("2"));
        RegistrarVentanas();
    }

    // A date that is none stops the save there; nothing is written.
    void fechaIncorrecta() {
        Parte(1, QDate(2024, 5, 2), 2, 1, 1);
        auto* w = Abrir();
        QVERIFY(w);
        // A valid change made along with the wrong date: if the save went ahead in part, the
        // stored hours would be 4 instead of 1.
        w->PonerTexto(kHoras, QStringLiteral("4"));
        w->PonerTexto(kFecha, QStringLiteral("31-02-x"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().last(), QStringLiteral("Fecha incorrecta en «Fecha»."));
        // The focus goes to the box at fault, so the user can correct it straight away.
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kFecha));
        QCOMPARE(Campo(1, QStringLiteral("Horas")), QStringLiteral("1"));
    }

    // A missing employee code added from the report, and the focus back in its box.
    void altaRapidaEmpleado() {
        ConCodigos();
        auto* w = Abrir();
        QVERIFY(w);
        Linea(w, kEmpleado)->setFocus();
        Linea(w, kEmpleado)->selectAll();
        QTest::keyClicks(Linea(w, kEmpleado), QStringLiteral("44"));
        // Queued before the focus moves, because leaving the employee box is what raises the
        // question.
        e->ui.Responder(Respuesta::Si);
        Linea(w, kObra)->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* alta = qobject_cast<frmEmpleados*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(alta);
        // A QPointer turns null when its window is destroyed, so it can be tested after the save,
        // when the plain pointer may no longer be used.
        QPointer<frmEmpleados> vigilada(alta);
        alta->PonerTexto(1, QStringLiteral("NUEVO"));
        alta->toolFichero_ButtonClick(QStringLiteral("guardar"));
        Vaciar();
        // Saving the quick add has to close and destroy its window by itself, without the test
        // closing it.
        QVERIFY(!vigilada);
        QApplication::processEvents();
        QCOMPARE(principal->Area()->activeSubWindow()->widget(), w);
        // The focus returns to the employee box although it had moved on to the work box when the
        // question came up.
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(kEmpleado));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 44 no existe.\n¿Desea darlo de alta?")});
    }
};

REGISTRAR_PRUEBA(PruebaVentanaPartes)

}  // namespace PRUEBA_UNICA

#include "tst_frmPartesTrabajo.moc"
