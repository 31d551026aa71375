// The bulk-change window offscreen inside the real main window: opened from
// each item of the changes submenu with its table and mode, its set-up and
// option handlers, a run typed and started by keyboard with its password and
// confirmation, and its keys and header sort.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "gui/ModeloRegistros.h"
#include "gui/modAccesos.h"
#include "lookup/frmModificar.h"
#include <QRadioButton>
#include "shell/Respondedor.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmPreguntaContrasena.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace PRUEBA_UNICA {

namespace {

// PVP 1 is 10, 20 and 5 for the three articles. The expected prices and sort orders further down
// are worked out from these figures, so changing one means recomputing those.
void FilasVentana() {
    for (const auto& [referencia, pvp] : {std::pair{"B1", 10.0f}, {"B2", 20.0f}, {"B3", 5.0f}})
        pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QString::fromLatin1(referencia)},
                                                        {QStringLiteral("Descripcion"), QStringLiteral("Pieza ") + referencia},
                                                        {QStringLiteral("PVP 1"), pvp}});
}

// Reads the price back from the database and not from the window, so it shows what a run really
// stored. A reference with no row gives -1, which none of the expected prices equals.
float Pvp1(const QString& referencia) {
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        "SELECT \"PVP 1\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {db::Valor(referencia)});
    return rs.Eof() ? -1.0f : static_cast<float>(rs.Field(0).Doble());
}

// Takes the texts of one column in the order the model holds its rows at that moment, so the same
// call checks the contents of a run and the result of a sort.
QStringList Columna(const ModeloRegistros* m, int c) {
    QStringList r;
    for (int f = 0; f < m->rowCount(); ++f) r << m->Texto(f, c);
    return r;
}

using Contrasenas = pruebas::Respondedor<frmPreguntaContrasena>;
// Builds an answer that is run later, when the password dialog is on screen. The text is captured
// by copy because the action outlives this call; the final Return submits it.
Contrasenas::Accion Teclear(const QString& texto) {
    return [=](frmPreguntaContrasena* d) {
        QTest::keyClicks(d->texRespuesta, texto);
        QTest::keyClick(d->texRespuesta, Qt::Key_Return);
    };
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and proceso relies on that to
// come after the cases that open their window without a password.
class PruebaFrmModificar : public PruebaConPrincipal {
    Q_OBJECT

    frmModificar* Abrir(const QString& item) {
        // The number of subwindows is compared before and after, so a refused opening gives null
        // whatever widget AbrirDesde returns. Success means exactly one new window, and of this
        // class.
        const int antes = Abiertas();
        QWidget* w = AbrirDesde(item);
        return Abiertas() == antes + 1 ? qobject_cast<frmModificar*>(w) : nullptr;
    }
    int Abiertas() const { return static_cast<int>(principal->Area()->subWindowList().size()); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    // Qt Test calls this before each data row as well as before each plain case, so the main
    // window and the three articles are set up for every one of them.
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        FilasVentana();
    }
    // A failed check leaves the test function early, but Qt Test still calls this, so the main
    // window is closed before the next case.
    void cleanup() { CerrarPrincipal(); }

    // Three of the special modes work on Articulos, like the plain change with mode 0, so the
    // table alone does not tell the windows apart. An empty primerCampo means that the first field
    // offered is not checked for that row.
    void aperturas_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("primerCampo");
        QTest::newRow("artículos") << "mnuUtiModArticulos" << "Articulos" << 0 << "Modificación de Articulos" << "Familia";
        QTest::newRow("clientes") << "mnuUtiModClientes" << "Clientes" << 0 << "Modificación de Clientes" << QString();
        QTest::newRow("proveedores") << "mnuUtiModProveedores" << "Proveedores" << 0 << "Modificación de Proveedores" << QString();
        QTest::newRow("representantes") << "mnuUtiModRepresentantes" << "Representantes" << 0
                                        << "Modificación de Representantes" << QString();
        QTest::newRow("tarifas") << "mnuUtiModTarifas" << "Articulos" << 9001 << "Modificar Tarifas de Precios de Artículos"
                                 << "PVP 1";
        QTest::newRow("compuestos") << "mnuUtiModCompuestos" << "Articulos" << 9002
                                    << "Ajustar Precios de Artículos Compuestos según componentes" << "PVP 1";
        QTest::newRow("beneficios") << "mnuUtiModBeneficios" << "Articulos" << 9005
                                    << "Ajustar Precios de Artículos según Beneficio" << "PVP 1";
        QTest::newRow("recibos") << "mnuUtiModRecibos" << "Recibos de Clientes" << 9006
                                 << "Modificar Estado de Recibos de Clientes" << "Estado";
        QTest::newRow("pagos") << "mnuUtiModPagos" << "Pagos a Proveedores" << 9007 << "Modificar Estado de Pagos a Proveedores"
                               << "Estado";
    }
    void aperturas() {
        QFETCH(QString, item);
        QFETCH(QString, tabla);
        QFETCH(int, modelo);
        QFETCH(QString, titulo);
        QFETCH(QString, primerCampo);
        frmModificar* w = Abrir(item);
        QVERIFY(w);
        QVERIFY(w->Cargada());
        QCOMPARE(w->tabla, tabla);
        QCOMPARE(w->Modelo, modelo);
        QCOMPARE(w->windowTitle(), titulo);
        // Searches and ranges both start on the key, which picks out records. The next check uses
        // its text: the key must be missing from the fields to change, since a bulk change would
        // give several records the same one.
        QCOMPARE(w->comBusqueda->itemText(0), w->comSeleccion[0]->itemText(0));
        QVERIFY(w->comCampoModificar->findText(w->comBusqueda->itemText(0)) < 0);  // the key is never offered
        if (!primerCampo.isEmpty()) QCOMPARE(w->comCampoModificar->currentText(), primerCampo);
        // In modes 9002 and 9005 the price follows from the components or the profit, so the
        // percentage and the rounding are disabled and chkAjustar appears.
        const bool fijo = modelo == 9002 || modelo == 9005;
        QCOMPARE(w->chkAjustar->isVisible(), fijo);
        QCOMPARE(w->optAumentaPorcentaje->isEnabled(), !fijo);
        QCOMPARE(w->chkRedondear->isEnabled(), !fijo);
        // The two state windows open with a range on Vencimiento over the current month already
        // ticked and Pagado as the new value. In the other modes the selection starts off.
        const bool estado = modelo == 9006 || modelo == 9007;
        QCOMPARE(w->optSeleccion->isChecked(), estado);
        QCOMPARE(w->chkSeleccion[0]->isChecked(), estado);
        if (estado) {
            QCOMPARE(w->bdCampo[4]->text(), QStringLiteral("Pagado"));
            QCOMPARE(w->comSeleccion[0]->currentText(), QStringLiteral("Vencimiento"));
            QCOMPARE(std::make_pair(w->txtDesde[0]->text(), w->txtHasta[0]->text()), LimitesDelMes(QDate::currentDate()));
        }
        // Any busy pointer set while loading must be gone once the window is handed over.
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // The option handlers: the search unticks and disables both ranges, and
    // "all" afterwards leaves the search enabled.
    void opciones() {
        frmModificar* w = Abrir(QStringLiteral("mnuUtiModArticulos"));
        QVERIFY(w);
        w->optSeleccion->click();
        QVERIFY(w->frameSeleccion->isEnabled());
        QVERIFY(!w->frameBusqueda->isEnabled());
        // The range boxes start unticked in this mode, so one click ticks each and gives the
        // search option something to undo.
        for (QCheckBox* c : w->chkSeleccion) c->click();
        QVERIFY(w->txtDesde[1]->isVisible());
        w->optBusqueda->click();
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!w->chkSeleccion[i]->isChecked());
            QVERIFY(!w->chkSeleccion[i]->isEnabled());
            QVERIFY(!w->txtDesde[i]->isVisible());
        }
        w->optTodos->click();
        QVERIFY(w->texBusqueda->isEnabled());
        w->comCampoModificar->setCurrentText(QStringLiteral("PVP 2"));
        QCOMPARE(w->frameNuevoValor->title(), QStringLiteral("Nuevo valor para el campo PVP 2"));
        // bdCampo(0) takes a decimal comma and no sign, six characters at most; bdCampo(1) a sign and a decimal comma.
        w->optAumentaPorcentaje->click();
        w->bdCampo[0]->clear();
        // The keys arrive one by one, as from a user, so the box itself has to drop the minus and
        // the x and keep "7,5".
        QTest::keyClicks(w->bdCampo[0], QStringLiteral("-7,5x"));
        QCOMPARE(w->bdCampo[0]->text(), QStringLiteral("7,5"));
        w->bdCampo[0]->clear();
        QTest::keyClicks(w->bdCampo[0], QStringLiteral("12345678"));
        QCOMPARE(w->bdCampo[0]->text(), QStringLiteral("123456"));
        w->optAumentaFijo->click();
        QTest::keyClicks(w->bdCampo[1], QStringLiteral("-1,5x"));
        QCOMPARE(w->bdCampo[1]->text(), QStringLiteral("-1,5"));
    }

    // A percentage with decimals is taken as typed ("7,5" is 7,5 %, not
    // 75 %) and the question repeats the figure as the run reads it.
    void porcentajeConDecimales_data() {
        QTest::addColumn<QString>("opcion");
        // The index in bdCampo of the box that belongs to the option: 0 for the percentage
        // increase, 1 for the fixed increase, 2 for the percentage decrease.
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QStringList>("precios");  // B1, B2, B3 after the run (10, 20, 5 before)
        // 7,5 % more on 10, 20 and 5 gives 10,75, 21,50 and 5,375, the last shown as 5,38. Read as
        // 75 %, the first would be 17,50.
        QTest::newRow("aumenta 7,5") << "optAumentaPorcentaje" << 0 << "7,5" << "PVP 1: Aumenta un Porcentaje: 7,5 %"
                                     << QStringList{"10,75", "21,50", "5,38"};
        // Taking 12,5 % off leaves 0,875 of each price: 8,75, 17,50 and 4,375, which shows as
        // 4,38.
        QTest::newRow("disminuye 12,5") << "optDisminuyePorcentaje" << 2 << "12,5" << "PVP 1: Disminuye un Porcentaje: 12,5 %"
                                        << QStringList{"8,75", "17,50", "4,38"};
        QTest::newRow("valor fijo 1,25") << "optAumentaFijo" << 1 << "1,25" << "PVP 1: Aumenta un Valor Fijo: 1,25"
                                         << QStringList{"11,25", "21,25", "6,25"};
    }
    void porcentajeConDecimales() {
        QFETCH(QString, opcion);
        QFETCH(int, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, pregunta);
        QFETCH(QStringList, precios);
        frmModificar* w = Abrir(QStringLiteral("mnuUtiModArticulos"));
        QVERIFY(w);
        w->comCampoModificar->setCurrentText(QStringLiteral("PVP 1"));
        // The data rows carry the option as the radio button's object name, so renaming the widget
        // means changing them too.
        w->findChild<QRadioButton*>(opcion)->click();
        w->bdCampo[caja]->clear();
        QTest::keyClicks(w->bdCampo[caja], tecleado);
        QCOMPARE(w->bdCampo[caja]->text(), tecleado);
        // The answer has to be waiting before the click, because the question comes up with nobody
        // there to reply.
        e->ui.Responder(ui::Respuesta::Si);
        w->btnComando[0]->click();
        QApplication::processEvents();
        QCOMPARE(e->Textos().front(), pregunta + QStringLiteral("\n¿Confirma el inicio del proceso?"));
        QStringList vistos;
        // The stored price is formatted with two decimals, so the comparison is on what a user
        // would read.
        for (const char* r : {"B1", "B2", "B3"}) vistos << FormatearValor(db::Valor(double(Pvp1(QString::fromLatin1(r)))), 2);
        QCOMPARE(vistos, precios);
    }

    // An error is reported and nothing is written.
    void errorSinCambios() {
        frmModificar* w = Abrir(QStringLiteral("mnuUtiModArticulos"));
        QVERIFY(w);
        w->comCampoModificar->setCurrentText(QStringLiteral("PVP 1"));
        w->optAumentaFijo->click();  // its box left empty: refused before the question
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->btnComando[0]->click();
        QApplication::processEvents();
        // The whole list of messages is compared, so a confirmation question shown as well would
        // fail the check.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El valor «» de «Aumenta un Valor Fijo:» no es un número válido.")});
        // The focus goes to the box at fault, ready for the figure to be typed.
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[1]);
        QCOMPARE(Pvp1(QStringLiteral("B1")), 10.0f);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        QVERIFY(!w->pbModificar->isVisible());
    }

    // A field that overflows on the third record rolls the whole run back:
    // the list keeps its headers but no row, and the count line says that
    // nothing was changed and why, summary ticked or not.
    void errorDeshaceLista_data() {
        QTest::addColumn<bool>("resumen");
        QTest::newRow("con resumen") << true;
        QTest::newRow("sin resumen") << false;
    }
    void errorDeshaceLista() {
        QFETCH(bool, resumen);
        // Adding 1000 gives 1001 and 1002 in the first two records and 33000 in B3, past 32767,
        // the top of a signed 16-bit integer. The failure so comes with two records already
        // changed, which gives the rollback something to undo.
        for (const auto& [referencia, multiplo] : {std::pair{"B1", 1}, {"B2", 2}, {"B3", 32000}})
            BaseDatosCompartida().Execute("UPDATE \"Articulos\" SET \"MultiploAncho\" = ? WHERE \"Referencia\" = ?",
                                          {db::Valor::Largo(multiplo), db::Valor(QString::fromLatin1(referencia))});
        frmModificar* w = Abrir(QStringLiteral("mnuUtiModArticulos"));
        QVERIFY(w);
        w->comCampoModificar->setCurrentText(QStringLiteral("MultiploAncho"));
        // On a combo box that is not editable, setCurrentText does nothing when the text is not in
        // its list. This check makes sure that the run works on the intended field.
        QCOMPARE(w->comCampoModificar->currentText(), QStringLiteral("MultiploAncho"));
        w->optAumentaFijo->click();
        QTest::keyClicks(w->bdCampo[1], QStringLiteral("1000"));
        w->chkResumen->setChecked(resumen);
        // One answer for each message, in the order they appear: Yes to the confirmation, then
        // Accept to the error.
        e->ui.Responder(ui::Respuesta::Si);
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->btnComando[0]->click();
        QApplication::processEvents();
        QCOMPARE(e->Textos().back(), QStringLiteral("Se ha producido el error nº 3349.\nDesbordamiento del campo numérico 'MultiploAncho'."));
        // Rows for B1 and B2 would describe changes that no longer exist, so none may remain.
        QCOMPARE(w->Lista()->rowCount(), 0);
        QCOMPARE(w->Lista()->columnCount(), 4);
        QVERIFY(w->etiCampo[5]->isVisible());
        QCOMPARE(w->etiCampo[5]->text(), QStringLiteral("Articulos modificados: 0. No se ha guardado ningún cambio por el error nº 3349 "
                                                        "en Referencia B3: Desbordamiento del campo numérico 'MultiploAncho'"));
        // B1 came before the failing record, so finding 1 and not 1001 shows that the database
        // itself was rolled back and not just the list emptied.
        QCOMPARE(BaseDatosCompartida()
                     .Scalar("SELECT \"MultiploAncho\" FROM \"Articulos\" WHERE \"Referencia\" = 'B1'")
                     .Entero(),
                 std::int64_t{1});
        // A failed run must end like a good one, with the progress bar hidden and the main window
        // usable.
        QVERIFY(!w->pbModificar->isVisible());
        QVERIFY(principal->isEnabled());
    }

    // Enter moves on, Esc back; Ctrl+S closes the window.
    void teclas() {
        frmModificar* w = Abrir(QStringLiteral("mnuUtiModArticulos"));
        QVERIFY(w);
        // The focus starts in a known box, so Enter is checked by leaving it and Esc by coming
        // back to it.
        w->bdCampo[4]->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->bdCampo[4]);
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[4]);
        // Esc went back one box and did not close the window.
        QCOMPARE(Abiertas(), 1);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(Abiertas(), 0);
    }

    // The menu item runs the level-2 gate itself: a wrong password is
    // refused with its message and opens no window; the right one opens it.
    void menuContrasena_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("artículos") << "mnuUtiModArticulos";
        QTest::newRow("tarifas") << "mnuUtiModTarifas";
        QTest::newRow("pagos") << "mnuUtiModPagos";
    }
    void menuContrasena() {
        QFETCH(QString, item);
        // Stored before the menu is used, so the opening itself is gated; proceso stores its
        // password once the window is already open.
        GuardarContrasena(2, QStringLiteral("Nogal"));
        Contrasenas contrasenas;
        // Differs from the stored password in the case of one letter, so the gate has to heed case
        // to refuse it.
        contrasenas.Encolar(Teclear(QStringLiteral("nogal")));
        e->ui.Responder(ui::Respuesta::Aceptar);
        QCOMPARE(Abrir(item), nullptr);
        QCOMPARE(contrasenas.Mostrados(), 1);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Contraseña incorrecta. Acceso denegado.")});
        QCOMPARE(Abiertas(), 0);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);

        contrasenas.Encolar(Teclear(QStringLiteral("Nogal")));
        frmModificar* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(contrasenas.Mostrados(), 2);
        QCOMPARE(contrasenas.Inesperados(), 0);
        // Still the single message of the refusal: the right password adds none.
        QCOMPARE(e->Textos().size(), 1);
        // The stored password outlasts the case, so it is emptied again. Otherwise proceso, which
        // opens its window with no answer queued, would meet the prompt.
        GuardarContrasena(2, QString());
    }

    // A run typed and started by keyboard: the password once per run, the
    // confirmation, then the rows and the count; "No" changes nothing.
    // Last: it leaves a level-2 password in this class's settings.
    void proceso() {
        frmModificar* w = Abrir(QStringLiteral("mnuUtiModTarifas"));
        QVERIFY(w);
        w->optAumentaPorcentaje->click();
        w->bdCampo[0]->clear();
        QTest::keyClicks(w->bdCampo[0], QStringLiteral("10"));
        w->optBusqueda->click();
        w->optBusEmpieza->setFocus();
        QApplication::processEvents();
        // All three references begin with B, so the run covers every article while still going
        // through the search option.
        QTest::keyClicks(w->texBusqueda, QStringLiteral("B"));
        // Stored after the window is open, so the menu asks for nothing and the first prompt
        // belongs to the run.
        GuardarContrasena(2, QStringLiteral("Roble"));
        Contrasenas contrasenas;

        // A wrong password: refused, nothing asked further, nothing changed.
        contrasenas.Encolar(Teclear(QStringLiteral("roble")));
        e->ui.Responder(ui::Respuesta::Aceptar);
        // Space presses a focused push button, so this is the keyboard way to start the run, where
        // the other cases click.
        QTest::keyClick(w->btnComando[0], Qt::Key_Space);
        QApplication::processEvents();
        QCOMPARE(contrasenas.Mostrados(), 1);
        QCOMPARE(Pvp1(QStringLiteral("B1")), 10.0f);

        // "No" to the confirmation.
        contrasenas.Encolar(Teclear(QStringLiteral("Roble")));
        e->ui.Responder(ui::Respuesta::No);
        QTest::keyClick(w->btnComando[0], Qt::Key_Space);
        QApplication::processEvents();
        QCOMPARE(contrasenas.Mostrados(), 2);
        QCOMPARE(e->Textos().back(), QStringLiteral("PVP 1: Aumenta un Porcentaje: 10 %\n¿Confirma el inicio del proceso?"));
        QCOMPARE(Pvp1(QStringLiteral("B1")), 10.0f);
        // A declined run must leave the list empty as well as the prices untouched.
        QCOMPARE(w->Lista()->rowCount(), 0);

        // The gate keeps the password last accepted: this run goes straight to the question.
        e->ui.Responder(ui::Respuesta::Si);
        QTest::keyClick(w->btnComando[0], Qt::Key_Space);
        QApplication::processEvents();
        QCOMPARE(contrasenas.Mostrados(), 2);
        QCOMPARE(contrasenas.Inesperados(), 0);
        QCOMPARE(Columna(w->Lista(), 0), (QStringList{"B1", "B2", "B3"}));
        // 10 % more on 10, 20 and 5. Column 0 holds the reference and column 3 the new price.
        QCOMPARE(Columna(w->Lista(), 3), (QStringList{"11,00", "22,00", "5,50"}));
        QCOMPARE(Pvp1(QStringLiteral("B3")), 5.5f);
        QVERIFY(w->etiCampo[5]->isVisible());
        QCOMPARE(w->etiCampo[5]->text(), QStringLiteral("Articulos modificados: 3"));
        QVERIFY(!w->pbModificar->isVisible());
        QVERIFY(principal->isEnabled());

        // Header clicks: ascending, then descending, then another column ascending.
        w->lvModificar_ColumnClick(3);
        // The column sorts as text and not by amount: "11,00" and "22,00" come before "5,50"
        // because 1 and 2 precede 5. By value 5,50 would be first.
        QCOMPARE(Columna(w->Lista(), 3), (QStringList{"11,00", "22,00", "5,50"}));
        w->lvModificar_ColumnClick(3);
        QCOMPARE(Columna(w->Lista(), 3), (QStringList{"5,50", "22,00", "11,00"}));
        QVERIFY(w->Lista()->IndicadorDescendente());
        // Emits the header's own signal where the lines above call the handler directly, so this
        // also checks that the two are connected. The new column starts ascending although the
        // last sort was descending.
        w->lvModificar->header()->sectionClicked(0);
        QCOMPARE(w->Lista()->ColumnaIndicador(), 0);
        QVERIFY(!w->Lista()->IndicadorDescendente());
        QCOMPARE(Columna(w->Lista(), 0), (QStringList{"B1", "B2", "B3"}));
    }
};

REGISTRAR_PRUEBA(PruebaFrmModificar)

}  // namespace PRUEBA_UNICA

#include "tst_frmModificar.moc"
