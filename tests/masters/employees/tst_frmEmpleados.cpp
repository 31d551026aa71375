// The employee window, offscreen inside the real main window: opened from the
// menu, the currency pictures, an empty table, Yes with a refused save, a
// pasted code, the hourly price in the other currency, the Enter order, the
// NIF and province rules, and the three tabs on the employee's work reports
// and payments. What it shares with the agent window is tested once in
// tests/masters/tst_VentanaPersona.cpp.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modIconos.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/design/PestanasPartes.h"
#include "masters/employees/frmEmpleados.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/DocumentosPrueba.h"
#include "support/CasosVentana.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pegar.h"
#include "support/PestanasPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using namespace empleados;
using ui::Respuesta;

namespace {

// Stores one employee under the window's name, frmEmpleados, rather than a table name. Tests that
// need more than code and name pass the other fields in otros, as precioOtraMoneda does with
// Precio Hora. Call it before Abrir; a row added later is reached after actualiza_fichero, as at
// the end of documentos.
void Empleado(int codigo, const QString& nombre, const pruebas::Campos& otros = {}) {
    pruebas::FilaDeVentana(QStringLiteral("frmEmpleados"), codigo, nombre, otros);
}

// A report carries hours and price but no amount, so the amounts the tabs show are products: 10
// hours at 10 give 100,00. Currency 2 is the one the euro rows of these tests use as main
// currency, so no conversion enters the figures.
void Parte(int numero, const QDate& fecha, int empleado, int obra, double horas, double precio) {
    pruebas::Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), numero},
                                                            {QStringLiteral("Fecha"), fecha},
                                                            {QStringLiteral("Moneda"), 2},
                                                            {QStringLiteral("Empleado"), empleado},
                                                            {QStringLiteral("Obra"), obra},
                                                            {QStringLiteral("Horas"), horas},
                                                            {QStringLiteral("Precio"), precio}});
}

// The payment always hangs on work 1, so a test that expects the text "1 - Nave" has to store that
// work as well. The state matters to the statistics and monthly tabs, which leave a pending
// payment out, and not to the documents tab.
void Pago(int numero, const QDate& vencimiento, int empleado, double importe, const char* estado) {
    pruebas::Registro(QStringLiteral("Pagos a Empleados"), {{QStringLiteral("Numero Pago"), numero},
                                                            {QStringLiteral("Vencimiento"), vencimiento},
                                                            {QStringLiteral("Empleado"), empleado},
                                                            {QStringLiteral("Obra"), 1},
                                                            {QStringLiteral("Importe"), importe},
                                                            {QStringLiteral("Moneda"), 2},
                                                            {QStringLiteral("Estado"), QString::fromLatin1(estado)}});
}

// Employee 3 with reports of 100 (number 1) and 50 (number 2) on work 1 and a pending payment of 30.
void ConPartes() {
    // The work is stored because the lists and the work combo show its name beside the code, as "1
    // - Nave".
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Obras")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("Nave")).Guardar();
    Empleado(3, QStringLiteral("RUIZ"));
    // The two reports fall in different months, November and December, so that the monthly tab has
    // a row with figures for both.
    Parte(1, QDate(2024, 11, 10), 3, 1, 10, 10);
    Parte(2, QDate(2024, 12, 5), 3, 1, 5, 10);
    Pago(1, QDate(2024, 12, 20), 3, 30, "Pendiente");
}

// Gives one string for a row of the list, its first columnas columns joined by "|", so that a
// whole table is compared with a single QStringList.
QStringList Filas(const QTreeWidget* lista, int columnas) { return pruebas::FilasDeLista(lista, columnas); }

}  // namespace

// Each test stores its rows first and then calls Abrir, since the window reads the table as it
// opens. The checks go straight to the window's boxes, tabs and record cycle.
class PruebaVentanaEmpleados : public PruebaConPrincipal {
    Q_OBJECT

    frmEmpleados* Abrir() {
        // Goes through the real menu item instead of constructing the window, so that its
        // registration and its place in the main window's area are tested too.
        principal->Item(QStringLiteral("mnuFicEmpleados"))->trigger();
        QApplication::processEvents();
        // A second round gives a turn to work queued during the first, before the active subwindow
        // is asked for.
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        // Null when no subwindow is active or when the active one holds another kind of window,
        // which is why the callers verify the result before they use it.
        return sub ? qobject_cast<frmEmpleados*>(sub->widget()) : nullptr;
    }
    // The cast gives null for a box that is not a line edit; the tests here ask for the code and
    // the hourly price.
    static QLineEdit* Linea(frmEmpleados* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    // The key goes to whatever holds the focus, not to a given box, so the caller must have placed
    // the focus, or changed the tab and let the events run, beforehand.
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    // Types into a box and leaves it, so that its leave rule runs.
    static void EscribirYSalir(frmEmpleados* w, int i, const QString& texto) {
        // The focus has to land on a different box or nothing is left: the address serves for all
        // but the address itself, which passes to the town.
        EscribirYPasar(w->bdCampo.at(i), texto, w->bdCampo.at(i == kDomicilio ? kPoblacion : kDomicilio));
    }

private slots:
    // Qt Test runs this once, before the first test, while init and cleanup run around every data
    // row.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        // These are the checks that run on leaving a box. The nif and provincia tests set the one
        // they need with GuardarOpcion before the window opens.
        AbrirSinOpciones({"ComprobarProvincia", "ComprobarNIF", "ComprobarDC"});
        pruebas::MonedaEnEuros();
        // The currency settings are globals shared by the tests. A failed check returns from its
        // test at once, so a test's own reset may be skipped; setting them here keeps the next row
        // independent of that.
        gDual = false;
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*e);
        CerrarSinEdiciones();
    }

    // Beside the hourly price and the two balances the chosen picture of the
    // other currency: picPts with euros the main currency, picEuro with
    // pesetas, none with one currency.
    void imagenesMoneda_data() {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("principal");
        // Main currency 2 stands for euros and 1 for pesetas, here and in precioOtraMoneda.
        QTest::newRow("euros, both currencies") << true << 2;
        QTest::newRow("pesetas, both currencies") << true << 1;
        QTest::newRow("one currency") << false << 2;
    }
    void imagenesMoneda() {
        QFETCH(bool, dual);
        // This local hides the fixture's main window of the same name inside this test. Abrir is a
        // method of its own and still sees the window.
        QFETCH(int, principal);
        // The picture and both currency settings are put in place before Abrir, so that the window
        // is built under them.
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QStringLiteral("3"));
        gDual = dual;
        gMonedaPrincipal = principal;
        frmEmpleados* w = Abrir();
        if (w) pruebas::HacerPestanas(w);  // the documents tab's amounts, made under these currencies
        // Everything is put back before the first check, because a failed QVERIFY leaves the test
        // and would hand these settings to the following ones. The window is already built, so its
        // labels can still be examined.
        gDual = false;
        pruebas::MonedaEnEuros();
        GuardarOpcion(QStringLiteral("ImagenMonedaSecundaria"), QString());
        QVERIFY(w);
        // QPixmap has no comparison of its own; as images the pictures are compared by content.
        const QImage imagen = ImagenMoneda(3).pixmap(16, 16).toImage();
        // Picture 16 stands beside the hourly price, 50 and 51 beside the two balances of the
        // documents tab.
        for (int i : {16, 50, 51}) {
            auto* euro = w->findChild<QLabel*>(QStringLiteral("picEuro_%1").arg(i));
            auto* pts = w->findChild<QLabel*>(QStringLiteral("picPts_%1").arg(i));
            QVERIFY2(euro && pts, qPrintable(QString::number(i)));
            // isHidden tells whether the label itself was hidden. isVisible would also be false
            // for 50 and 51, whose tab is not the one on show. With both currencies and euros as
            // main, picEuro must be hidden and picPts not; with one currency both are hidden.
            QCOMPARE(euro->isHidden(), !(dual && principal == 1));
            QCOMPARE(pts->isHidden(), !(dual && principal == 2));
            // Both labels carry the chosen picture, the hidden one included.
            QCOMPARE(euro->pixmap().toImage(), imagen);
            QCOMPARE(pts->pixmap().toImage(), imagen);
        }
    }

    // The menu item opens the employees' window on the highest code.
    void abiertaDesdeElMenu() {
        Empleado(3, QStringLiteral("RUIZ"));
        Empleado(8, QStringLiteral("SOTO"));
        auto* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Empleados"));
        // With 3 and 8 stored, a window that opened on the first record would show 3.
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("8"));
    }

    // An empty table: everything off but add, help and close; the IBAN
    // button too, which would write into no record.
    void vacia() {
        auto* w = Abrir();
        QVERIFY(w);
        QVERIFY(!w->bdCampo.at(kNombre)->isEnabled());
        QVERIFY(!w->btnAnotaciones->isEnabled());
        QVERIFY(!w->Documentos->lvDocumentos->isEnabled());
        QVERIFY(!w->cmdCalculoIban->isEnabled());
        QVERIFY(!w->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
        // The actions are found by object name, accent included. Adding has to stay on, as it is
        // the way out of an empty table.
        QVERIFY(w->toolFichero->findChild<QAction*>(QStringLiteral("añadir"))->isEnabled());
    }

    // Yes to the question whose save is refused stays on the record being added.
    void siConGuardadoRechazado() {
        Empleado(3, QStringLiteral("RUIZ"));
        auto* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        w->PonerTexto(kDomicilio, QStringLiteral("Mayor 1"));
        // The answers are queued before the step that asks and are taken in order: Yes to the
        // question about saving, then accept for the message of the refused save.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        w->Ciclo().primer_registro();
        // Two messages are the question and the refusal. The move to the first record must then
        // not happen: employee 3 is stored and could be shown, but the add goes on with its typed
        // address.
        QCOMPARE(e->Textos().size(), 2);
        QVERIFY(w->Ciclo().anadiendo());
        QCOMPARE(w->Texto(kDomicilio), QStringLiteral("Mayor 1"));
    }

    void codigoPegado() {
        auto* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        // Emptied first, so that what is compared comes from the paste alone: "1a2" loses its
        // letter and leaves "12".
        Linea(w, kCodigo)->clear();
        pruebas::Pegar(Linea(w, kCodigo), QStringLiteral("1a2"));
        QCOMPARE(w->Texto(kCodigo), QStringLiteral("12"));
    }

    // The price in the other currency follows every change, the window's own too.
    void precioOtraMoneda_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("etiqueta");
        // At 166,386 pesetas to the euro, 10 euros are 1.663,86, shown without decimals as 1.664.
        // The other way, 1.664 pesetas are 10,0008 euros, shown as 10,00.
        QTest::newRow("euros") << 2 << "10" << "1.664";
        QTest::newRow("pesetas") << 1 << "1664" << "10,00";
    }
    void precioOtraMoneda() {
        QFETCH(int, principal);
        QFETCH(QString, precio);
        QFETCH(QString, etiqueta);
        gDual = true;
        gMonedaPrincipal = principal;
        Empleado(5, QStringLiteral("UNO"), {{"Precio Hora", db::Valor(ASingle(precio))}});
        // Employee 6 has no price and the highest code, so the window opens on a zero amount.
        // Going to employee 5 then changes the price without a key being typed.
        Empleado(6, QStringLiteral("DOS"));
        auto* w = Abrir();
        QVERIFY(w);
        QVERIFY(w->etiEuro_16->isVisibleTo(w));
        // Even zero follows the format of the other currency: no decimals for pesetas, two for
        // euros.
        QCOMPARE(w->etiEuro_16->text(), principal == 2 ? QStringLiteral("0") : QStringLiteral("0,00"));
        w->Ciclo().primer_registro();
        QCOMPARE(w->etiEuro_16->text(), etiqueta);
        Linea(w, kPrecioHora)->setFocus();
        // With the whole text selected, the typed digits replace the price shown instead of being
        // added to it.
        Linea(w, kPrecioHora)->selectAll();
        QTest::keyClicks(Linea(w, kPrecioHora), QStringLiteral("20"));
        // The label is right before the box is left. 20 euros are 3.327,72 pesetas, shown as
        // 3.328; 20 pesetas are 0,1202 euros, shown as 0,12.
        QCOMPARE(w->etiEuro_16->text(), principal == 2 ? QStringLiteral("3.328") : QStringLiteral("0,12"));
        // Drops the typed 20, so that no pending edit is left when the test ends.
        w->Ciclo().cancela_registro();
        gDual = false;
    }

    // Enter follows the field order: Pais Banco to the notes, Entidad to D.C.
    void ordenIntro_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        // The casts are needed because Qt Test checks the type of every value against its column,
        // declared as int.
        QTest::newRow("país del banco") << int(kPaisBanco) << int(kObservaciones);
        QTest::newRow("entidad") << int(kEntidad) << int(kDC);
        QTest::newRow("antigüedad") << int(kAntiguedad) << int(kArchivoImagen);
        QTest::newRow("archivo imagen") << int(kArchivoImagen) << int(kPrecioHora);
        QTest::newRow("registro") << int(kRegistro) << int(kBanco);
    }
    void ordenIntro() {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        Empleado(5, QStringLiteral("UNO"));
        auto* w = Abrir();
        QVERIFY(w);
        w->bdCampo.at(desde)->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Return);
        // Compares the widgets themselves, so a jump to any other box, or a focus that never
        // moved, fails.
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(hasta));
    }

    void nif_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<bool>("aviso");
        // The letter follows from the number modulo 23: 12345678 leaves 14, which is Z. So "a" is
        // wrong and "z" is right, although typed in lower case.
        QTest::newRow("letra mala") << "Si" << "12345678a" << true;
        QTest::newRow("letra buena") << "Si" << "12345678z" << false;
        QTest::newRow("sin comprobar") << "No" << "12345678a" << false;
    }
    void nif() {
        QFETCH(QString, comprobar);
        QFETCH(QString, nif);
        QFETCH(bool, aviso);
        GuardarOpcion(QStringLiteral("ComprobarNIF"), comprobar);
        Empleado(5, QStringLiteral("UNO"));
        auto* w = Abrir();
        QVERIFY(w);
        // An answer is queued just for the row that expects the warning.
        if (aviso) e->ui.Responder(Respuesta::Aceptar);
        EscribirYSalir(w, kNIF, nif);
        QCOMPARE(e->ui.Mensajes().size(), aviso ? 1 : 0);
        // With the check on, the box ends in capitals even when the letter is wrong: "12345678a"
        // stays as "12345678A". With it off, the text is left as typed.
        QCOMPARE(w->Texto(kNIF), comprobar == QLatin1String("Si") ? nif.toUpper() : nif);
    }

    void provincia_data() {
        QTest::addColumn<QString>("comprobar");
        QTest::addColumn<int>("postal");
        QTest::addColumn<int>("provincia");
        QTest::addColumn<QString>("esperada");
        // Employee and bank have a postal code and a province each, so both pairs are tried; the
        // last row shows that the option also governs the bank's pair.
        QTest::newRow("empleado") << "Si" << int(kCodigoPostal) << int(kProvincia) << "Madrid";
        QTest::newRow("banco") << "Si" << int(kCodigoPostalBanco) << int(kProvinciaBanco) << "Madrid";
        QTest::newRow("sin comprobar") << "No" << int(kCodigoPostalBanco) << int(kProvinciaBanco) << "Antes";
    }
    void provincia() {
        QFETCH(QString, comprobar);
        QFETCH(int, postal);
        QFETCH(int, provincia);
        QFETCH(QString, esperada);
        GuardarOpcion(QStringLiteral("ComprobarProvincia"), comprobar);
        Empleado(5, QStringLiteral("UNO"));
        auto* w = Abrir();
        QVERIFY(w);
        // A known text goes in first, so that a province replaced by Madrid can be told from one
        // left alone.
        w->PonerTexto(provincia, QStringLiteral("Antes"));
        EscribirYSalir(w, postal, QStringLiteral("28001"));
        QCOMPARE(w->Texto(provincia), esperada);
    }

    // The statistics and the monthly tabs on F5: the employee's figures by work and month.
    void estadisticasYAcumulados() {
        ConPartes();
        // A paid payment beside the pending one of ConPartes, so that the figures show which of
        // them counts.
        Pago(2, QDate(2024, 12, 21), 3, 20, "Pagado");
        auto* w = Abrir();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        // Lets the tab change settle before F5 is sent, since the key goes to the widget with the
        // focus.
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        // The balance is the reports less the paid payments: 150 - 20 = 130. The pending 30 is in
        // neither the balance nor the count of payments. The first five rows are compared, not the
        // whole list.
        QCOMPARE(Filas(w->Estadisticas->lvEstadisticas, 3).mid(0, 5),
                 (QStringList{"Saldo Actual|130,00|130,00", "Nº Total P. Trabajo|2|2", "Importe Total P. Trabajo|150,00|150,00",
                              "Nº Total Pagos|1|1", "Importe Total Pagos|20,00|20,00"}));
        w->tabFichero->setCurrentIndex(2);
        PestanaAcumulados* a = w->Acumulados;
        // Fixes the tab's idea of today, so that the months listed do not depend on the day the
        // tests run. It has to be set before F5 fills the list.
        a->hoy = QDate(2025, 1, 15);
        Tecla(Qt::Key_F5);
        // January has no movements and still gets its row, so the averages divide by three months:
        // 2 / 3 reports, 150 / 3 = 50,00 and 20 / 3 = 6,67. The average counts keep their
        // decimals, while amounts are rounded to two.
        QCOMPARE(Filas(a->lvAcumulados, 5),
                 (QStringList{"noviembre 2024|1|100,00|0|0,00", "diciembre 2024|1|50,00|1|20,00", "enero 2025|0|0,00|0|0,00",
                              "Suma|2|150,00|1|20,00", "Media Mensual|0,666666666666667|50,00|0,333333333333333|6,67"}));
        QCOMPARE(a->comAcumulados1->count(), 2);
        // The chart draws the reports' amounts (column 3) or the payments' (column 5).
        const auto grafico = AcumuladosPartes(w->Acumulados->Vinculo(), figuras::PartesDeEmpleado()).grafico;
        QCOMPARE(grafico.size(), std::size_t(2));
        // These columns count from zero: 2 is the third column, the reports' amount, and 4 the
        // fifth, the payments' amount.
        QCOMPARE(grafico.at(0).second, 2);
        QCOMPARE(grafico.at(1), (std::pair<QString, int>{QStringLiteral("Pagos a Empleados"), 4}));
        QCOMPARE(a->comAcumulados1->itemText(1), QStringLiteral("Pagos a Empleados"));
        QCOMPARE(a->etiCampo_17->text(), QStringLiteral("Obra:"));
        QCOMPARE(a->comObra_0->itemText(1), QStringLiteral("1 - Nave"));
    }

    // The documents tab: reports add, payments of any state subtract, the list sorted by kind.
    void documentos() {
        ConPartes();
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos;
        // The kinds are item 0 for all of them together, 1 for reports and 2 for payments; the
        // steps below select by these positions.
        QCOMPARE(d->comTipDocumentos->count(), 3);
        QCOMPARE(d->comTipDocumentos->itemText(1), QStringLiteral("Partes de Trabajo"));
        w->tabFichero->setCurrentIndex(3);
        QApplication::processEvents();
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = d->lvDocumentos;
        // Payments are listed with a positive amount although they subtract in the sums. Within
        // the reports, number 2 of December comes before number 1 of November.
        QCOMPARE(Filas(lista, 5), (QStringList{"Pagos a Empleados|1|20-12-2024|1 - Nave|30,00", "Partes de Trabajo|2|05-12-2024|1 - Nave|50,00",
                                               "Partes de Trabajo|1|10-11-2024|1 - Nave|100,00"}));
        // 100 + 50 - 30 = 120: here the pending payment counts, unlike in the statistics tab.
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("120,00"));
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("50,00"));
        // The sum of the selected rows already stood at 50,00 after F5, so the selection is
        // emptied before the payment is chosen alone.
        lista->clearSelection();
        lista->topLevelItem(0)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("-30,00"));
        for (int i = 0; i < 3; ++i) lista->topLevelItem(i)->setSelected(true);
        d->suma_seleccionados();
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("120,00"));
        d->comTipDocumentos->setCurrentIndex(2);
        // The kind is set in code rather than clicked, so its handler is called by hand, and
        // before Calcular fills the list.
        d->comTipDocumentos_Click();
        d->Calcular();
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        QCOMPARE(d->Label51->text(), QStringLiteral("Suma Seleccionados:"));
        // With payments alone in the list their sum is a plain total, 30,00, where the mixed list
        // gave -30,00 for the same row.
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("30,00"));
        QCOMPARE(d->etiNombre_51->text(), QStringLiteral("30,00"));
        // A report opens in the report window, at its number.
        d->comTipDocumentos->setCurrentIndex(1);
        d->comTipDocumentos_Click();
        d->Calcular();
        // With reports alone the list holds 2 and then 1, so the second row is report 1, the
        // number the opened window must show.
        lista->setCurrentItem(lista->topLevelItem(1));
        Tecla(Qt::Key_F6);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // The cast to the common base class is enough to read the box; the object name below tells
        // which window it is.
        auto* parte = qobject_cast<frmMaestro*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(parte);
        QCOMPARE(parte->objectName(), QStringLiteral("frmPartesTrabajo"));
        QCOMPARE(parte->Texto(0), QStringLiteral("1"));
        // Another employee: none.
        Empleado(4, QStringLiteral("SOTO"));
        // Employee 4 was stored while the window was open, so the table is read again before
        // moving to the last record.
        w->Ciclo().actualiza_fichero();
        w->Ciclo().ultimo_registro();
        w->tabFichero->setCurrentIndex(3);
        // Called directly because the report window is now the active one, and an F5 would go
        // there.
        d->Calcular();
        // A list with no documents holds one row with this text, so a count of rows alone would
        // not tell it from one document.
        QCOMPARE(Filas(lista, 1), QStringList{QStringLiteral("[Ninguno]")});
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("0,00"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaEmpleados)

}  // namespace PRUEBA_UNICA

#include "tst_frmEmpleados.moc"
