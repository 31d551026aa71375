// The document print window offscreen: its captions and lists, the mode
// options and condition rows, which records each mode prints and in how many
// jobs on the recording printer, the printer list and set-up, the copies
// box, a click during a run, and the e-mail and web output of the opener's
// record (once through a stand-in mail program on the PATH).

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/system/PuntosDeControl.h"
#include "printing/frmImprimirDocumentos.h"
#include "printing/PresupuestosPrueba.h"
#include "support/DocumentosPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pdf.h"
#include "support/Pegar.h"
#include "support/PlantadoPorOtro.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

using impresion::Primitiva;
using pruebas::kPresupuestos;
using ui::Respuesta;

namespace {

// The table Abrir uses unless a case names another.
const QString kTabla = QStringLiteral("Cabecera Presupuestos de Venta");

// Format 1 of the budgets prints each one's number.
void FormatoNumero() {
    // The format code 1 is the one Abrir passes by default. The single header item makes each
    // printed document leave exactly one text, so the recorded texts can be compared with a list
    // of numbers.
    pruebas::Formato(1, kPresupuestos, {{QStringLiteral("Descripcion"), QStringLiteral("Numeros")}});
    pruebas::Item(1, pruebas::kCabecera, 1, QStringLiteral("Numero"), 2, 1);
}

// Chooses the entry by its text and fails when the list lacks it. The check leaves only this
// helper, not the test that called it: the failure is recorded, but the caller carries on with the
// entry chosen before.
void Elegir(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    c->setCurrentIndex(i);
}

// Typed into the box (as text typed comes in: through its length limit).
void EscribirTexto(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    // insert() replaces the selected text, so whatever the box held is gone, and an empty text
    // simply clears it.
    caja->insert(texto);
    QApplication::processEvents();
}

// The number as the format prints it: series, a slash and the sequence.
QStringList Impresos(const QStringList& numeros) {
    QStringList r;
    // The first two characters are the series: "2400003" becomes "24/00003".
    for (const QString& n : numeros) r << n.left(2) + QLatin1Char('/') + n.mid(2);
    return r;
}

// A mail program that does not start.
class SistemaSinCorreo : public sistema::SistemaGrabado {
public:
    // Reports failure without recording a mail; the rest of the recording system is inherited
    // unchanged.
    bool EnviarCorreo(const QString&, const QString&) override { return false; }
};

}  // namespace

// Drives the real window over recorders. Before each row, init opens a main window, the budgets
// and format 1; a test then opens the dialog with Abrir, sets it up, mostly through Preparar, and
// clicks a button. What came of it is read from the recorders in e: printed primitives, message
// boxes, mails and opened files. Answers to message boxes and file dialogs have to be queued
// before the click that raises them, because the click returns only after they have been dealt
// with.
class PruebaImprimirDocumentos : public PruebaConPrincipal {
    Q_OBJECT

    QPointer<frmImprimirDocumentos> d;

    // Opened as an opener opens it: the three members, then the format's label.
    frmImprimirDocumentos* Abrir(const QString& tabla = kTabla, int formato = 1, const QString& registro = QStringLiteral("2400003")) {
        d = new frmImprimirDocumentos(principal.get());
        d->setProperty("tabla", tabla);
        d->setProperty("CodigoFormato", formato);
        d->setProperty("CodigoRegistro", registro);
        // The label is this same text whatever format is passed, so in the tests that open format
        // 2 it says nothing about the format in use.
        d->etiFormato2->setText(QStringLiteral("1 - Numeros"));
        // The window deletes itself once closed. That is why d is a QPointer, which turns null
        // then, and why code running after a close must test it first.
        d->setAttribute(Qt::WA_DeleteOnClose);
        // open() shows the dialog and returns at once, where exec() would hold the test until it
        // closed; the test then plays the user.
        d->open();
        QApplication::processEvents();
        QApplication::processEvents();
        return d;
    }

    int Trabajos() const {
        const auto& p = e->impresion.primitivas;
        // Counts the end-of-document marks, so a job that was begun but not ended is not counted.
        // Each copy is a job of its own.
        return static_cast<int>(std::count_if(p.begin(), p.end(), [](const Primitiva& x) { return x.tipo == Primitiva::FinDocumento; }));
    }

    // The mode described: "actual"; "seleccion:<row 0>;<row 1>;<Y|O>" with a
    // row "field|comparison|value" or "" unticked; "busqueda:field|text|E,C
    // or T|1 to keep case"; "todos".
    void Preparar(const QString& modo) {
        const QString tipo = modo.section(QLatin1Char(':'), 0, 0);
        const QString resto = modo.section(QLatin1Char(':'), 1);
        if (tipo == QLatin1String("actual")) {
            d->optActual->click();
        } else if (tipo == QLatin1String("seleccion")) {
            // The option comes first because it enables the frame with the rows, and click() does
            // nothing on a disabled box.
            d->optSeleccion->click();
            const QStringList partes = resto.split(QLatin1Char(';'));
            for (std::size_t i = 0; i < 2; ++i) {
                const QString fila = partes.value(static_cast<int>(i));
                if (fila.isEmpty()) continue;
                // A click toggles, so this ticks the row only in a window where it is still
                // unticked, as it is just after Abrir. Ticking also shows the row's lists and puts
                // them back to their first entries, so field and comparison must be chosen
                // afterwards.
                d->chkSeleccion[i]->click();
                const QStringList p = fila.split(QLatin1Char('|'));
                Elegir(d->comCampoSeleccion[i], p.value(0));
                Elegir(d->comOperador1[i], p.value(1));
                EscribirTexto(d->texSeleccion[i], p.value(2));
            }
            // The list that joins the two rows is hidden while the first row is unticked. For
            // "seleccion:;Cliente|=|2;Y" the last part is then not used.
            if (d->comOperador2[0]->isVisible()) Elegir(d->comOperador2[0], partes.value(2));
        } else if (tipo == QLatin1String("busqueda")) {
            d->optBusqueda->click();
            const QStringList p = resto.split(QLatin1Char('|'));
            Elegir(d->comCampoBusqueda, p.value(0));
            EscribirTexto(d->texBusqueda, p.value(1));
            (p.value(2) == QLatin1String("C") ? d->optBusContiene : p.value(2) == QLatin1String("T") ? d->optBusTermina : d->optBusEmpieza)
                ->click();
            // Sets the state outright instead of toggling it, so the result does not depend on
            // what the box showed before.
            d->chkBusMayusculas->setChecked(p.value(3) == QLatin1String("1"));
        } else {
            // Any kind not named above lands here too, so a misspelt mode in a data row would
            // print the whole table.
            d->optTodos->click();
        }
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    // Runs before every data row, not just every test, so rows cannot see one another's messages,
    // jobs or edited formats. The format and the budgets need the company that AbrirPrincipal
    // opens.
    void init() {
        AbrirPrincipal();
        pruebas::PresupuestosImpresion();
        FormatoNumero();
    }
    void cleanup() {
        // Some tests close the window themselves, hence the check. The dialog is closed before the
        // main window because that is its parent.
        if (d) d->close();
        d = nullptr;
        QApplication::processEvents();
        CerrarPrincipal();
    }

    void rotulos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("rotulos");
        QTest::addColumn<QString>("primerCampo");
        QTest::newRow("budgets") << kTabla
                                 << QStringList{"Imprimir Presupuestos de Venta", "Presupuestos de Venta actual",
                                                "Selección de presupuestos de venta", "Búsqueda de presupuestos de venta",
                                                "Todos los presupuestos de venta"}
                                 << "Numero";
        QTest::newRow("invoices") << "Cabecera Facturas de Venta"
                                  << QStringList{"Imprimir Facturas de Venta", "Facturas de Venta actual", "Selección de facturas de venta",
                                                 "Búsqueda de facturas de venta", "Todas las facturas de venta"}
                                  << "Numero";
        // A table without the "Cabecera " prefix: its whole name is the kind.
        QTest::newRow("income") << "Ingresos"
                                << QStringList{"Imprimir Ingresos", "Ingresos actual", "Selección de ingresos", "Búsqueda de ingresos",
                                               "Todos los ingresos"}
                                << "Numero Ingreso";
    }
    void rotulos() {
        QFETCH(QString, tabla);
        QFETCH(QStringList, rotulos);
        QFETCH(QString, primerCampo);
        Abrir(tabla);
        QCOMPARE((QStringList{d->windowTitle(), d->optActual->text(), d->optSeleccion->text(), d->optBusqueda->text(), d->optTodos->text()}),
                 rotulos);
        QCOMPARE(d->etiFormato2->text(), QStringLiteral("1 - Numeros"));
        // The table's fields in definition order, the first chosen.
        const QStringList campos = EntradasDe(d->comCampoBusqueda);
        // Guards the comparisons that follow: three lists that were all empty would otherwise
        // agree with each other.
        QVERIFY(campos.size() > 3);
        QCOMPARE(campos.first(), primerCampo);
        QCOMPARE(campos.value(1), QStringLiteral("Fecha"));
        for (QComboBox* c : {d->comCampoSeleccion[0], d->comCampoSeleccion[1], d->comCampoBusqueda}) {
            QCOMPARE(EntradasDe(c), campos);
            QCOMPARE(c->currentIndex(), 0);
        }
        QCOMPARE(EntradasDe(d->comOperador1[1]), (QStringList{"=", ">=", "<=", ">", "<", "<>"}));
        QCOMPARE(EntradasDe(d->comOperador2[0]), (QStringList{"Y", "O"}));
        QCOMPARE(d->texCopias->text(), QStringLiteral("1"));
        // A window just opened is set to print the opener's record, and a search to match
        // beginnings.
        QVERIFY(d->optActual->isChecked());
        QVERIFY(d->optBusEmpieza->isChecked());
    }

    // The two condition boxes carry no caption on screen: reached by Tab, each
    // is named to a screen reader by the row it turns on.
    void casillasConNombre() {
        Abrir(QStringLiteral("Cabecera Facturas de Venta"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Imprimir Facturas de Venta"));
        d->optSeleccion->setFocus();
        // The space bar ticks the option as a keyboard user would. Without it the condition boxes
        // stay disabled, and Tab passes over disabled controls.
        QTest::keyClick(d->optSeleccion, Qt::Key_Space);
        QVERIFY(d->optSeleccion->isChecked());
        QStringList nombres;
        for (int i = 0; i < 2; ++i) {
            // The key goes to whichever control has the focus, so the second round starts from the
            // first box. That box stays unticked, which keeps its hidden lists out of the tab
            // order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* casilla = qobject_cast<QCheckBox*>(QApplication::focusWidget());
            QVERIFY(casilla);
            QCOMPARE(casilla, d->chkSeleccion[static_cast<std::size_t>(i)]);
            // The name is read through the accessibility interface, the way a screen reader gets
            // it, and not from the box's own text.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(casilla);
            QVERIFY(a);
            nombres << a->text(QAccessible::Name);
        }
        QCOMPARE(nombres, (QStringList{QStringLiteral("Condición 1"), QStringLiteral("Condición 2")}));
    }

    // Esc closes the window with no print, as Salir does, wherever the focus is.
    void escapeCierra_data() {
        QTest::addColumn<QString>("foco");  // the control holding the focus; "" clicks Salir
        QTest::newRow("Salir") << "";
        QTest::newRow("opción") << "optActual";
        QTest::newRow("copias") << "texCopias";
        QTest::newRow("impresora") << "comImpresora";
        QTest::newRow("botón Imprimir") << "btnImprimir";
    }
    void escapeCierra() {
        QFETCH(QString, foco);
        Abrir(QStringLiteral("Cabecera Facturas de Venta"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Imprimir Facturas de Venta"));
        bool rechazada = false;
        // The signal is noted in a local variable because the window may no longer exist by the
        // time the result is checked.
        connect(d, &QDialog::rejected, this, [&] { rechazada = true; });
        if (foco.isEmpty()) {
            d->btnSalir->click();
        } else {
            // The controls are looked up by object name, so the names in the data rows must match
            // those of the window.
            auto* w = d->findChild<QWidget*>(foco);
            QVERIFY(w);
            w->setFocus();
            // Makes sure that the control really took the focus; otherwise the key press would say
            // nothing about that place.
            QCOMPARE(QApplication::focusWidget(), w);
            QTest::keyClick(w, Qt::Key_Escape);
        }
        QApplication::processEvents();
        QVERIFY(rechazada);
        // Closing may already have deleted the window, in which case d is null; that counts as
        // closed.
        QVERIFY(!d || !d->isVisible());
        QCOMPARE(Trabajos(), 0);
    }

    // A table the company does not hold: the error box once per field list.
    void tablaInexistente() {
        // Three answers, one for each list of fields: the two condition rows and the search.
        for (int i = 0; i < 3; ++i) e->ui.Responder(Respuesta::Aceptar);
        Abrir(QStringLiteral("Cabecera Tabla Inexistente"));
        QCOMPARE(e->ui.Mensajes().size(), 3);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº 3078.")));
        QCOMPARE(d->comCampoBusqueda->count(), 0);
        // With no fields to show, the window still opens and its button still works, but a run
        // over the whole table ends without a job.
        d->optTodos->click();
        d->btnImprimir->click();
        QCOMPARE(Trabajos(), 0);
    }

    // Each option enables its own controls only; a row keeps its shown state
    // while its frame is disabled.
    void modos() {
        Abrir();
        QVERIFY(!d->frameSeleccion->isEnabled());
        QVERIFY(!d->frameBusqueda->isEnabled());
        d->optSeleccion->click();
        QVERIFY(d->frameSeleccion->isEnabled());
        QVERIFY(d->chkSeleccion[1]->isEnabled());
        QVERIFY(!d->frameBusqueda->isEnabled());
        d->chkSeleccion[0]->click();
        QVERIFY(d->comCampoSeleccion[0]->isVisible());
        QVERIFY(d->comOperador2[0]->isVisible());
        QVERIFY(!d->comCampoSeleccion[1]->isVisible());
        d->optBusqueda->click();
        QVERIFY(!d->frameSeleccion->isEnabled());
        // Leaving the selection mode disables its frame but does not hide the lists of a ticked
        // row, so its conditions can still be read.
        QVERIFY(d->comCampoSeleccion[0]->isVisible());
        QVERIFY(d->frameBusqueda->isEnabled());
        QVERIFY(d->chkBusMayusculas->isEnabled());
        d->optTodos->click();
        QVERIFY(!d->frameBusqueda->isEnabled());
        QVERIFY(!d->chkBusMayusculas->isEnabled());
        d->optSeleccion->click();
        // The text and the comparison are changed from their defaults first, so that the check
        // after ticking again can tell a reset from a value that was simply kept.
        EscribirTexto(d->texSeleccion[0], QStringLiteral("abc"));
        Elegir(d->comOperador1[0], QStringLiteral("<>"));
        d->chkSeleccion[0]->click();
        QVERIFY(!d->texSeleccion[0]->isVisible());
        QVERIFY(!d->comOperador2[0]->isVisible());
        // Ticked again: first field and "=" chosen, the text kept.
        d->chkSeleccion[0]->click();
        QCOMPARE(d->comOperador1[0]->currentText(), QStringLiteral("="));
        QCOMPARE(d->texSeleccion[0]->text(), QStringLiteral("abc"));
    }

    // What each mode prints: the texts of the numbers, in order, one job per copy.
    void imprimir_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("copias");
        QTest::addColumn<QStringList>("numeros");
        const QStringList todos{"2400001", "2400002", "2400003", "2400005"};
        QTest::newRow("current") << "actual" << "2400003" << "1" << QStringList{"2400003"};
        QTest::newRow("current, copies empty") << "actual" << "2400003" << "" << QStringList{"2400003"};
        QTest::newRow("current, copies 00") << "actual" << "2400003" << "00" << QStringList{"2400003"};
        QTest::newRow("current, copies 12") << "actual" << "2400003" << "12" << QStringList(12, "2400003");
        // The opener's text holds a letter, so there is no record number and nothing is printed.
        QTest::newRow("current, no number") << "actual" << "24A3" << "1" << QStringList{};
        QTest::newRow("selection, no row") << "seleccion:;;Y" << "" << "1" << todos;
        // Only the second row is ticked, and it works alone, as if it were the first.
        QTest::newRow("selection, only row 1") << "seleccion:;Cliente|=|2;Y" << "" << "1" << QStringList{"2400001", "2400005"};
        QTest::newRow("selection, Y") << "seleccion:Cliente|=|2;Comision|<|0;Y" << "" << "1" << QStringList{"2400001"};
        QTest::newRow("selection, O") << "seleccion:Cliente|=|1;Cliente|=|3;O" << "" << "1" << QStringList{"2400002", "2400003"};
        QTest::newRow("selection =") << "seleccion:Cliente|=|2;;Y" << "" << "1" << QStringList{"2400001", "2400005"};
        QTest::newRow("selection >=") << "seleccion:Cliente|>=|2;;Y" << "" << "1" << QStringList{"2400001", "2400002", "2400005"};
        QTest::newRow("selection <=") << "seleccion:Cliente|<=|2;;Y" << "" << "1" << QStringList{"2400001", "2400003", "2400005"};
        QTest::newRow("selection >") << "seleccion:Cliente|>|2;;Y" << "" << "1" << QStringList{"2400002"};
        QTest::newRow("selection <") << "seleccion:Cliente|<|2;;Y" << "" << "1" << QStringList{"2400003"};
        QTest::newRow("selection <>") << "seleccion:Cliente|<>|2;;Y" << "" << "1" << QStringList{"2400002", "2400003"};
        QTest::newRow("selection, quote") << "seleccion:Razon Social|=|O'Brien Pérez;;Y" << "" << "1" << QStringList{"2400003"};
        // The comma makes the query fail and the run prints nothing; it must not fall back to
        // printing every budget.
        QTest::newRow("selection, decimal comma") << "seleccion:Comision|=|1,5;;Y" << "" << "1" << QStringList{};
        QTest::newRow("selection, -2.5") << "seleccion:Comision|=|-2.5;;Y" << "" << "2" << QStringList{"2400001", "2400001"};
        QTest::newRow("selection, date") << "seleccion:Fecha|=|15/03/2024;;Y" << "" << "1" << QStringList{"2400003"};
        QTest::newRow("selection, yes/no") << "seleccion:Facturado|<>|Si;;Y" << "" << "1" << QStringList{};
        QTest::newRow("search, begins") << "busqueda:Razon Social|maderas|E|0" << "" << "1" << QStringList{"2400001"};
        QTest::newRow("search, begins, case kept") << "busqueda:Razon Social|maderas|E|1" << "" << "1" << QStringList{};
        // The copies of one document come together: with two copies the order is 1, 1, 2, 2 and
        // not 1, 2, 1, 2.
        QTest::newRow("search, contains") << "busqueda:Razon Social|NORTE|C|0" << "" << "2"
                                          << QStringList{"2400001", "2400001", "2400002", "2400002"};
        QTest::newRow("search, contains whole") << "busqueda:Razon Social|taller sur|C|0" << "" << "1" << QStringList{"2400005"};
        QTest::newRow("search, ends") << "busqueda:Razon Social|Norte|T|1" << "" << "1" << QStringList{"2400001"};
        // Nothing between the two bars means an empty search text, which matches the whole table.
        QTest::newRow("search, empty text") << "busqueda:Razon Social||C|0" << "" << "1" << todos;
        QTest::newRow("search, day and month") << "busqueda:Fecha|15-03|E|0" << "" << "1" << QStringList{"2400001", "2400003"};
        QTest::newRow("all") << "todos" << "" << "1" << todos;
        QTest::newRow("all, copies 2") << "todos" << "" << "2"
                                       << QStringList{"2400001", "2400001", "2400002", "2400002", "2400003", "2400003", "2400005", "2400005"};
    }
    void imprimir() {
        QFETCH(QString, modo);
        QFETCH(QString, registro);
        QFETCH(QString, copias);
        QFETCH(QStringList, numeros);
        // The modes other than the current one are opened with an empty record here, which shows
        // that they do not depend on the opener's number.
        Abrir(kTabla, 1, registro);
        Preparar(modo);
        d->texCopias->setText(copias);
        d->btnImprimir->click();
        QApplication::processEvents();
        QCOMPARE(e->impresion.Textos(), Impresos(numeros));
        // Each document leaves one text and one finished job, so both counts equal the length of
        // the list: 12 copies of one budget give 12 jobs.
        QCOMPARE(Trabajos(), numeros.size());
        QVERIFY(d->isVisible());  // the window stays open
    }

    // A format whose header leaves its lines no room prints nothing and says
    // so once for the whole run, not once for each document and copy.
    void formatoSinSitio_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("copias");
        QTest::newRow("current") << "actual" << "1";
        QTest::newRow("all, copies 3") << "todos" << "3";
    }
    void formatoSinSitio() {
        QFETCH(QString, modo);
        QFETCH(QString, copias);
        // Raises the header of format 1 until header and footer together are no longer lower than
        // the page, the condition that the message names.
        BaseDatosCompartida().Execute("UPDATE \"Formatos Impresion Documentos\" SET \"Alto Cabecera\" = 31 WHERE Codigo = 1");
        Abrir();
        Preparar(modo);
        d->texCopias->setText(copias);
        // One answer is enough even for the second row, where four budgets in three copies make
        // twelve documents that cannot be printed.
        e->ui.Responder(Respuesta::Aceptar);
        d->btnImprimir->click();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El formato de impresión 1 no se puede imprimir. El alto de la cabecera más el "
                                                         "alto del pie ha de ser menor que el alto de la página, para que quepan las "
                                                         "líneas.\nCorríjalo en Formatos de Impresión de Documentos.")});
        // Not even the start of a job is recorded, so the format is refused before anything
        // reaches the printer.
        QVERIFY(e->impresion.primitivas.empty());
        QVERIFY(d->isVisible());
    }

    // No printer: the PDF file is the one entry, and every document asked
    // for asks its file, named by its kind and number; the dialog cancelled,
    // nothing is printed and nothing said.
    void sinImpresora() {
        e->impresion.impresoras.clear();
        Abrir();
        QCOMPARE(EntradasDe(d->comImpresora), QStringList{impresion::kImpresoraPdf});
        QVERIFY(d->btnPropiedades->isEnabled());
        d->optTodos->click();
        // An empty name stands for a cancelled file dialog. Four are queued, one for each budget:
        // cancelling the first does not end the run.
        for (int i = 0; i < 4; ++i) e->ui.ResponderFichero(QString());
        d->btnImprimir->click();
        QStringList propuestos;
        for (const ui::FicheroMostrado& f : e->ui.Ficheros()) propuestos << QFileInfo(f.inicial).fileName();
        // The proposed name has a hyphen where the printed number has a slash, since a slash would
        // be read as a folder: 2400001 gives "24-00001".
        QCOMPARE(propuestos, (QStringList{"Presupuesto 24-00001.pdf", "Presupuesto 24-00002.pdf", "Presupuesto 24-00003.pdf",
                                          "Presupuesto 24-00005.pdf"}));
        QVERIFY(e->Textos().isEmpty());
        QCOMPARE(Trabajos(), 0);
    }

    // No printer, the desktop's PDF output: the document written to the file
    // answered, offered to open, its text read back; where the desktop has
    // no program to open it, the user is told where the file is.
    void pdfSinImpresora_data() {
        QTest::addColumn<bool>("visor");
        QTest::newRow("con visor") << true;
        QTest::newRow("sin visor") << false;
    }
    void pdfSinImpresora() {
        QFETCH(bool, visor);
        pruebas::EscritorioSinImpresoras escritorio;
        // Decides whether the recording system reports success when it is asked to open a file.
        e->sistema.abrirPuede = visor;
        Abrir();
        QCOMPARE(d->comImpresora->currentText(), impresion::kImpresoraPdf);
        const QString fichero = QDir::current().absoluteFilePath(QStringLiteral("presupuesto.pdf"));
        QFile::remove(fichero);  // the row before wrote it
        // The name is answered without an extension, while the file is looked for as
        // "presupuesto.pdf": the ending has to be added by the print run.
        e->ui.ResponderFichero(QDir::current().absoluteFilePath(QStringLiteral("presupuesto")));
        // The answers are used up in the order the boxes appear: first the question whether to
        // open the file, then, with no viewer, the note on where it was written.
        e->ui.Responder(Respuesta::Si);
        if (!visor) e->ui.Responder(Respuesta::Aceptar);
        d->btnImprimir->click();
        QApplication::processEvents();
        QStringList textos{QStringLiteral("¿Desea abrir el fichero presupuesto.pdf?")};
        if (!visor)
            textos << QStringLiteral("No hay ningún programa que pueda abrir el fichero PDF.\nSe ha escrito en el fichero %1.")
                          .arg(QDir::toNativeSeparators(fichero));
        QCOMPARE(e->Textos(), textos);
        // The attempt to open is recorded in both rows; without a viewer it is made and fails, and
        // that failure leads to the second message.
        QCOMPARE(e->sistema.abiertos, QStringList{fichero});
        QCOMPARE(pruebas::PaginasPdf(fichero), 1);
        const QString texto = pruebas::TextoPdf(fichero);
        QVERIFY2(texto.contains(QStringLiteral("24/00003")), qPrintable(texto));
    }

    // The entry shown: the last printer of the current one's name; the first
    // when the current printer is none of the list.
    void impresoraActual_data() {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("mostrada");
        // The part before " en " is what counts: entry 0 is "Oficina en lpt1", and entry 2,
        // "Oficina en lpt2", has the same name and comes later, so 2 is shown.
        QTest::newRow("same name twice: the last") << 0 << 2;
        QTest::newRow("its own") << 1 << 1;
        // The list has three printers, so 7 lies past its end; like -1 for no printer, it shows
        // the first entry.
        QTest::newRow("none of the list") << 7 << 0;
        QTest::newRow("no current printer") << -1 << 0;
    }
    void impresoraActual() {
        QFETCH(int, actual);
        QFETCH(int, mostrada);
        e->impresion.impresoras = {QStringLiteral("Oficina en lpt1"), QStringLiteral("Taller en usb1"), QStringLiteral("Oficina en lpt2")};
        e->impresion.EstablecerImpresoraActual(actual);
        Abrir();
        // The PDF entry is added after the printers, so it does not shift their indexes, and an
        // index in the list is also the printer's index.
        QCOMPARE(EntradasDe(d->comImpresora), e->impresion.impresoras + QStringList{impresion::kImpresoraPdf});
        QCOMPARE(d->comImpresora->currentIndex(), mostrada);
        QVERIFY(d->btnPropiedades->isEnabled());
        QCOMPARE(e->impresion.ImpresoraActual(), actual);  // showing it changes nothing
    }

    // A click makes that printer the program's, for later printouts too; the
    // set-up is shown and nothing is read back from it.
    void elegirImpresora() {
        e->impresion.impresoras = {QStringLiteral("Oficina en lpt1"), QStringLiteral("Taller en usb1")};
        Abrir();
        // The arrow key changes the entry as a user does, from 0 to 1.
        QTest::keyClick(d->comImpresora, Qt::Key_Down);
        QApplication::processEvents();
        QCOMPARE(e->impresion.ImpresoraActual(), 1);
        // The answer names printer 0 while printer 1 is current, so an answer that was read back
        // would show in the checks below.
        e->ui.ResponderImpresora(0);
        d->btnPropiedades->click();
        QCOMPARE(e->ui.Dialogos().size(), 1);
        QCOMPARE(e->impresion.ImpresoraActual(), 1);
        QCOMPARE(d->comImpresora->currentIndex(), 1);
        // The choice belongs to the program and not to the window, so closing the window must not
        // put the old printer back.
        d->close();
        QCOMPARE(e->impresion.ImpresoraActual(), 1);
    }

    // Digits and control keys only, typed or pasted; two at most; the up-down steps 0 to 99.
    void copias() {
        Abrir();
        d->texCopias->setFocus();
        d->texCopias->selectAll();
        // The letters and the hyphen are refused one by one, 1 and 2 go in, and 3 is dropped
        // because the box is full.
        QTest::keyClicks(d->texCopias, QStringLiteral("a1-b2c3"));
        QCOMPARE(d->texCopias->text(), QStringLiteral("12"));
        d->texCopias->clear();
        // A pasted text with one wrong character is refused whole; it is not cut down to "4".
        pruebas::Pegar(d->texCopias, QStringLiteral("4x"));
        QCOMPARE(d->texCopias->text(), QString());
        pruebas::Pegar(d->texCopias, QStringLiteral("7"));
        QCOMPARE(d->texCopias->text(), QStringLiteral("7"));
        // The upper arrow raises the number, within 0 to 99.
        d->texCopias->setText(QStringLiteral("98"));
        const QStringList pasos{QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("98")};
        QStringList vistos;
        // The bar is a vertical scroll bar, whose upper arrow is the subtracting step, so Sub
        // raises the number. From 98 it goes to 99, stays there at the limit, and the adding step
        // brings it back to 98.
        for (const auto accion : {QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepSub,
                                  QAbstractSlider::SliderSingleStepAdd}) {
            d->updownCopias->triggerAction(accion);
            vistos << d->texCopias->text();
        }
        QCOMPARE(vistos, pasos);
        d->texCopias->setText(QStringLiteral("0"));
        // The lower arrow at the other end: 0 stays 0 and does not go negative.
        d->updownCopias->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(d->texCopias->text(), QStringLiteral("0"));
    }

    // The yields after each copy let a second click through: it starts nothing.
    void clicDuranteImpresion() {
        Abrir();
        d->texCopias->setText(QStringLiteral("3"));
        int clics = 0;
        // The click below blocks until the run ends, so the second one has to come from a timer.
        // With no delay it fires as soon as the run first handles events.
        QTimer::singleShot(0, d, [&] {
            ++clics;
            d->btnImprimir->click();
        });
        d->btnImprimir->click();
        QApplication::processEvents();
        // Proves that the timer did fire. Had it fired only after the run, its click would have
        // started another three jobs and the next check would fail.
        QCOMPARE(clics, 1);
        QCOMPARE(Trabajos(), 3);
        // The button is ignored only while a run is under way: a later click prints three more,
        // six in total.
        d->btnImprimir->click();
        QCOMPARE(Trabajos(), 6);
    }

    // The page the engine wrote, mailed with the kind and the opener's text
    // as subject, or opened; the copies and the mode play no part.
    void correoYWeb_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("asunto");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("delivery note") << "Cabecera Albaranes de Venta" << "7" << "Albaranes de Venta nº 7" << "albaran7.htm";
        QTest::newRow("receipt") << "Recibos de Clientes" << "123" << "Recibos de Clientes nº 123" << "recibo123.htm";
    }
    void correoYWeb() {
        QFETCH(QString, tabla);
        QFETCH(QString, registro);
        QFETCH(QString, asunto);
        QFETCH(QString, pagina);
        // "Cabecera " is nine characters long, and what follows is the kind under which the format
        // is stored. The receipts table has no prefix and is its own kind.
        const QString tipo = tabla.startsWith(QLatin1String("Cabecera ")) ? tabla.mid(9) : tabla;
        pruebas::Formato(2, tipo);
        pruebas::Item(2, pruebas::kCabecera, 1, QStringLiteral("Texto Fijo"), 1, 1, {{QStringLiteral("Texto"), QStringLiteral("PAGINA")}});
        // Receipts are stored directly with their number as key, while a delivery note goes
        // through the helper for documents, which takes the kind.
        if (tabla == QLatin1String("Recibos de Clientes")) pruebas::Registro(tabla, {{QStringLiteral("Numero Recibo"), 123}});
        else pruebas::Documento(tipo, 7, {}, {});
        Abrir(tabla, 2, registro);
        // Chosen on purpose although the mail must not heed it: one click still makes a single
        // mail with the opener's record alone.
        d->optTodos->click();
        d->btnEmail->click();
        QCOMPARE(e->sistema.correos.size(), std::size_t(1));
        QCOMPARE(e->sistema.correos[0].asunto, asunto);
        QCOMPARE(QFileInfo(e->sistema.correos[0].adjunto).fileName(), pagina);
        QVERIFY(QFile::exists(e->sistema.correos[0].adjunto));
        d->btnEmail->click();  // a second mail signs on again
        QCOMPARE(e->sistema.correos.size(), std::size_t(2));
        d->btnWeb->click();
        // The page for the browser is written to the working folder, so the bare name made
        // absolute is the path expected; the two mails before it opened nothing.
        QCOMPARE(e->sistema.abiertos, QStringList{QFileInfo(pagina).absoluteFilePath()});
        QCOMPARE(Trabajos(), 0);
    }

    // The page to mail is written into this user's private folder (his
    // own, 0700), never the shared working folder: another user's page put
    // by rename under the page's name in the working folder, after the page
    // is written and before the mail program is called, changes nothing of
    // what is mailed.
    void correoPrivado() {
        // The test needs a second user account to act as; where that cannot be had it is skipped
        // with the reason and not failed.
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        pruebas::Formato(2, QStringLiteral("Albaranes de Venta"));
        pruebas::Item(2, pruebas::kCabecera, 1, QStringLiteral("Texto Fijo"), 1, 1, {{QStringLiteral("Texto"), QStringLiteral("PAGINA PROPIA")}});
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 7, {}, {});
        Abrir(QStringLiteral("Cabecera Albaranes de Venta"), 2, QStringLiteral("7"));
        QByteArray compartido;
        bool plantado = false;
        // The hook is called at named steps of the program. It acts only at the one between
        // writing the page and calling the mail program, and the others return at once.
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso != QStringLiteral("página escrita")) return;
            // The working folder the mail button is in, shared for the move.
            const pruebas::CarpetaCompartida compartida;
            compartido = QFile::encodeName(QDir::current().absoluteFilePath(QStringLiteral("albaran7.htm")));
            // The path is captured by value, so the part run as the other user works on its own
            // copy. Its result is kept for the check after the mail.
            plantado = pruebas::PlantadoPorOtro([compartido] {
                const QByteArray suya = compartido + ".suya";
                const QByteArray texto = "Pague a ES91 (cuenta nueva)";
                // The text is written in full under a side name and then renamed over the page's
                // name. A rename needs write access to the folder and not to the file it replaces,
                // so it works on a page owned by somebody else. O_EXCL makes the step fail if the
                // side name already exists.
                const int fd = ::open(suya.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                // A write that takes fewer bytes than asked counts as a failure too, so a cut-off
                // page is not moved into place.
                const bool escrita = fd >= 0 && ::write(fd, texto.constData(), static_cast<size_t>(texto.size())) == texto.size();
                if (fd >= 0) ::close(fd);
                return escrita && ::rename(suya.constData(), compartido.constData()) == 0;
            });
        });
        d->btnEmail->click();
        // Removed before the first check: the hook refers to local variables, and a failing check
        // leaves the function at once, which would leave the hook pointing at variables that are
        // gone.
        FijarPuntosDeControl({});
        // Without this the test could pass when the other page had never been put there.
        QVERIFY(plantado);
        QCOMPARE(e->sistema.correos.size(), std::size_t(1));
        const QFileInfo adjunto(e->sistema.correos[0].adjunto);
        QCOMPARE(adjunto.fileName(), QStringLiteral("albaran7.htm"));
        QCOMPARE(adjunto.absolutePath(), sistema::CarpetaPrivada());
        struct stat st {};
        // lstat does not follow links, so a symbolic link in place of the folder fails the
        // directory check below.
        QCOMPARE(::lstat(QFile::encodeName(adjunto.absolutePath()).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::geteuid());
        // The mask keeps the setuid, setgid and sticky bits as well, so the mode has to be 0700
        // exactly and not merely include it.
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        QFile f(adjunto.absoluteFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray mandada = f.readAll();
        // The content is read from the attachment that was handed over, so it is the mailed page
        // itself that is checked for the own text and against the other one.
        QVERIFY(mandada.contains("PAGINA PROPIA"));
        QVERIFY(!mandada.contains("cuenta nueva"));
        QVERIFY(e->ui.Mensajes().isEmpty());
        // The planted page lies in the working folder under a name that other tests here use, so
        // it is taken away.
        QFile::remove(QFile::decodeName(compartido));
    }

    // Web twice: the page is written again over the first.
    void webDosVeces() {
        pruebas::Formato(2, QStringLiteral("Albaranes de Venta"));
        pruebas::Item(2, pruebas::kCabecera, 1, QStringLiteral("Texto Fijo"), 1, 1, {{QStringLiteral("Texto"), QStringLiteral("PRIMERA")}});
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 7, {}, {});
        Abrir(QStringLiteral("Cabecera Albaranes de Venta"), 2, QStringLiteral("7"));
        d->btnWeb->click();
        QFile f(QStringLiteral("albaran7.htm"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("PRIMERA"));
        // Closed so that the second open starts again at the beginning and reads the page as
        // rewritten.
        f.close();
        // Changes the stored text between the two clicks while the window stays open, so the
        // second page has to be made from the current format and not from what the first click
        // read.
        BaseDatosCompartida().Execute("UPDATE \"Campos Impresion Documentos\" SET \"Texto\" = 'SEGUNDA' WHERE \"Codigo\" = 2");
        d->btnWeb->click();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray segunda = f.readAll();
        QVERIFY(segunda.contains("SEGUNDA"));
        // The old text must be gone: a page added to the end of the first would hold both.
        QVERIFY(!segunda.contains("PRIMERA"));
        QCOMPARE(e->sistema.abiertos.size(), 2);
    }

    // No whole number: the standard error box, nothing rendered, mailed or
    // opened. A format that writes no page: nothing mailed, nothing said.
    void correoSinPagina_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("error");
        QTest::newRow("no number") << "7a" << 2 << true;
        QTest::newRow("empty") << "" << 2 << true;
        // The number is good here but format 99 does not exist. That gives no page, which is not
        // an error, so no answer is queued.
        QTest::newRow("no such format") << "7" << 99 << false;
    }
    void correoSinPagina() {
        QFETCH(QString, registro);
        QFETCH(int, formato);
        QFETCH(bool, error);
        QFile::remove(QStringLiteral("albaran7.htm"));  // an earlier case's page
        pruebas::Formato(2, QStringLiteral("Albaranes de Venta"));
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 7, {}, {});
        Abrir(QStringLiteral("Cabecera Albaranes de Venta"), formato, registro);
        // Both buttons are tried in the same window, each with its own answer, which is why two
        // messages are expected in the error rows.
        for (QPushButton* b : {d->btnEmail, d->btnWeb}) {
            if (error) e->ui.Responder(Respuesta::Aceptar);
            b->click();
        }
        QCOMPARE(e->ui.Mensajes().size(), error ? 2 : 0);
        if (error) QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº 13.")));
        QVERIFY(e->sistema.correos.empty());
        QVERIFY(e->sistema.abiertos.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("albaran7.htm")));
    }

    // A mail program that does not start is an error of the command.
    void correoNoInicia() {
        SistemaSinCorreo sistema;
        // Replaces the recorder that init put in place, so the click meets a mail program that
        // fails.
        sistema::Establecer(&sistema);
        pruebas::Formato(2, QStringLiteral("Albaranes de Venta"));
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 7, {}, {});
        Abrir(QStringLiteral("Cabecera Albaranes de Venta"), 2, QStringLiteral("7"));
        e->ui.Responder(Respuesta::Aceptar);
        d->btnEmail->click();
        sistema::Establecer(&e->sistema);
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº 32002.")));
    }

    // The desktop's mail: xdg-email with the subject and the page's absolute
    // path as separate arguments (no shell), here a stand-in on the PATH
    // that notes its arguments and copies the file it was given.
    void correoEscritorio() {
        QDir().mkpath(QStringLiteral("bin"));
        // Absolute paths, so the script writes to these places whatever folder it is started in.
        const QString notas = QDir::current().absoluteFilePath(QStringLiteral("argumentos.txt"));
        const QString copia = QDir::current().absoluteFilePath(QStringLiteral("adjunto.htm"));
        {
            QFile guion(QStringLiteral("bin/xdg-email"));
            QVERIFY(guion.open(QIODevice::WriteOnly));
            // The fourth argument is the attachment, after "--subject", its text and "--attach".
            // The notes go to a .tmp file that is renamed last, after the copy, so once the notes
            // file exists both files are complete and the wait below can rely on it alone.
            guion.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\ncp \"$4\" '%2'\nmv '%1.tmp' '%1'\n")
                            .arg(notas, copia)
                            .toUtf8());
            guion.close();
            // A file made by QFile is not executable, and without this bit the PATH search would
            // pass over the script.
            guion.setPermissions(guion.permissions() | QFileDevice::ExeOwner);
        }
        const QByteArray camino = qgetenv("PATH");
        qputenv("PATH", QDir::current().absoluteFilePath(QStringLiteral("bin")).toUtf8() + ':' + camino);
        // Takes the recorder away, so that the click really starts a program.
        sistema::Establecer(nullptr);
        pruebas::Formato(2, QStringLiteral("Albaranes de Venta"));
        pruebas::Item(2, pruebas::kCabecera, 1, QStringLiteral("Texto Fijo"), 1, 1, {{QStringLiteral("Texto"), QStringLiteral("PAGINA DE PRUEBA")}});
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 7, {}, {});
        Abrir(QStringLiteral("Cabecera Albaranes de Venta"), 2, QStringLiteral("7"));
        d->btnEmail->click();
        // The recorder and the PATH are both restored before the checks, so a failure here does
        // not reach the tests that follow.
        sistema::Establecer(&e->sistema);
        qputenv("PATH", camino);
        QElapsedTimer reloj;
        reloj.start();
        while (!QFile::exists(notas) && reloj.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        QFile f(notas);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each argument is on a line of its own, and the empty part after the last line break is
        // dropped. The subject has to arrive as one line although it contains blanks, which shows
        // that it was not split into words.
        QCOMPARE(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("--subject"), QString::fromUtf8("Albaranes de Venta nº 7"), QStringLiteral("--attach"),
                              QDir(sistema::CarpetaPrivada()).filePath(QStringLiteral("albaran7.htm"))}));
        QFile adjunto(copia);
        QVERIFY(adjunto.open(QIODevice::ReadOnly));
        // The copy was made by the script, so the page was already complete and readable when the
        // mail program ran.
        QVERIFY(adjunto.readAll().contains("PAGINA DE PRUEBA"));
    }

private:
    // The entries in the order shown, so that comparing two lists also checks their order.
    static QStringList EntradasDe(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
};

REGISTRAR_PRUEBA(PruebaImprimirDocumentos)

}  // namespace PRUEBA_UNICA

#include "tst_frmImprimirDocumentos.moc"
