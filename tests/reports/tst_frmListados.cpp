// The listing window offscreen inside the real main window: opened from the
// listings menu, its keys, bounds and header sort, the first screen shown
// while rows are pending, and its outputs on the recording printer and to a
// text file.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "gui/ModeloRegistros.h"
#include "platform/db/BaseDatos.h"
#include "reports/frmListados.h"
#include "shell/frmBrevantilo.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/FuentesPrueba.h"
#include "support/Pdf.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QProgressBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

namespace PRUEBA_UNICA {

using pruebas::Registro;

namespace {

// Must stay above ModeloRegistros::kLote, or no rows would be pending after a first screen. The
// literals 250, 240, 248 and 62 in the tests are tied to this number and change with it.
constexpr int kClientes = 250;

// Each client's figures follow from its code, so the tests can work out what to expect. The zone
// is (i % 4) + 1: client 1 falls in zone 2 and client 4 in zone 1, which makes zone 1 the
// multiples of 4. Riesgo equals the code, so an amount identifies its client.
void Filas() {
    for (int z = 1; z <= 4; ++z)
        Registro(QStringLiteral("Zonas"), {{QStringLiteral("Codigo"), z}, {QStringLiteral("Nombre"), QStringLiteral("Zona %1").arg(z)}});
    for (int i = 1; i <= kClientes; ++i)
        Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), i},
                                              {QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0'))},
                                              {QStringLiteral("Zona"), (i % 4) + 1},
                                              {QStringLiteral("Riesgo"), float(i)}});
}

QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("ventana_listados"), Filas); }

// Covers just the rows the model holds at the time of the call; rows still pending are not in the
// result.
QStringList Columna(const ModeloRegistros* m, int c) {
    QStringList r;
    for (int f = 0; f < m->rowCount(); ++f) r << m->Texto(f, c);
    return r;
}

// The field names must match the list entries in full. A failed QVERIFY2 leaves this helper alone,
// not the test that called it, so the test runs on with fewer fields selected.
void Marcar(frmListados* w, const QStringList& campos) {
    for (const QString& c : campos) {
        const QList<QListWidgetItem*> i = w->listaCampos->findItems(c, Qt::MatchExactly);
        QVERIFY2(!i.isEmpty(), qPrintable(c));
        i.first()->setSelected(true);
    }
}

// The widget is not touched after the click, because the key may close and destroy its window, as
// Ctrl+S does in teclas.
void Tecla(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, k, m);
    QApplication::processEvents();
}

// Lets the event loop read every pending row.
void Esperar(frmListados* w) {
    // The limit of 1000 turns keeps a read that never finishes from hanging the run. The caller is
    // not told when it is reached; the row counts compared afterwards show it.
    for (int i = 0; i < 1000 && w->Pendiente(); ++i) QApplication::processEvents();
    // One more turn, for whatever the last rows read have left in the queue.
    QApplication::processEvents();
}

}  // namespace

class PruebaFrmListados : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;
    // Built after e and destroyed before it, both in cleanup and by the member order, so the
    // environment outlives the window.
    std::unique_ptr<frmBrevantilo> principal;

    // Returns the window the menu item has just opened, or nullptr if the number of subwindows did
    // not grow by exactly one or the new one is of another class. Callers check the result before
    // using it.
    frmListados* Abrir(const char* item) {
        const int antes = static_cast<int>(principal->Area()->subWindowList().size());
        principal->Item(QString::fromLatin1(item))->trigger();
        // Two turns of the loop, so that work put off by the first is also done before the window
        // is examined.
        QApplication::processEvents();
        QApplication::processEvents();
        // In creation order the last entry is the newest window, whichever one is active or on
        // top.
        const auto subs = principal->Area()->subWindowList(QMdiArea::CreationOrder);
        if (subs.size() != antes + 1) return nullptr;
        return qobject_cast<frmListados*>(subs.last()->widget());
    }
    int Abiertas() const { return static_cast<int>(principal->Area()->subWindowList().size()); }

private slots:
    // Runs once, ahead of every init, so the windows are registered before any menu item is
    // triggered.
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        // The company data and the ModoB option are in place before the environment and the main
        // window are built. Tests that need other global values set them after this, just before
        // calling Abrir.
        pruebas::EmpresaEnEuros({}, Plantilla());
        GuardarOpcion(QStringLiteral("ModoB"), QStringLiteral("No"));
        e = std::make_unique<pruebas::Entorno>();
        principal = std::make_unique<frmBrevantilo>();
        gFormPrincipal = principal.get();
        principal->show();
        // The tests ask child widgets for isVisible, which is true only while all their ancestors
        // are shown too.
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
    }
    void cleanup() {
        // The order matters: the listings close while the main window still exists, and the
        // messages are checked while e is still there to be read.
        principal->Area()->closeAllSubWindows();
        QApplication::processEvents();
        COMPROBAR_MENSAJES(*e);
        principal.reset();
        // Cleared after the main window is gone, so code that runs during its destruction still
        // finds the pointer set.
        gFormPrincipal = nullptr;
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // Each item opens a further window on its table, set before the load.
    void desdeElMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        // The number of entries expected in the fourth combo box. Zero also means that its tick
        // box is disabled and its label hidden.
        QTest::addColumn<int>("calculados");
        QTest::addColumn<bool>("modoB");
        QTest::newRow("clientes") << "mnuLisClientes" << "Listado de Clientes" << 9 << false;
        QTest::newRow("artículos") << "mnuLisArticulos" << "Listado de Articulos" << 11 << false;
        // The same menu item as the row above: with gModoB on, the calculated fields go from 11 to
        // 15.
        QTest::newRow("artículos serie B") << "mnuLisArticulos" << "Listado de Articulos" << 15 << true;
        QTest::newRow("formas de pago") << "mnuLisFormasPago" << "Listado de Formas de Pago" << 0 << false;
        QTest::newRow("facturas de venta") << "mnuLisFacturasVenta" << "Listado de Facturas de Venta" << 25 << false;
        QTest::newRow("notas de venta") << "mnuLisNotasVenta" << "Listado de Notas de Venta" << 25 << true;
        QTest::newRow("partes") << "mnuLisPartesTrabajo" << "Listado de Partes de Trabajo" << 1 << false;
    }
    void desdeElMenu() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QFETCH(int, calculados);
        QFETCH(bool, modoB);
        // Set before the window opens, since the list of calculated fields checked below depends
        // on it.
        gModoB = modoB;
        frmListados* w = Abrir(qPrintable(item));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->comSeleccion[3]->count(), calculados);
        QCOMPARE(w->chkSeleccion[3]->isEnabled(), calculados > 0);
        QCOMPARE(w->etiCampo[6]->isVisible(), calculados > 0);
        // mid(11) drops "Listado de ", which is 11 characters long, so "Listado de Clientes" gives
        // "Clientes listados: ". No number follows because nothing has been listed yet.
        QCOMPARE(w->etiCampo[5]->text(), titulo.mid(11) + QStringLiteral(" listados: "));
        QCOMPARE(w->bdCampo0->text(), QStringLiteral("1"));
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
        // Triggering the item again must add a second window rather than bring back the first;
        // Abrir would return nullptr if the count stayed the same.
        QVERIFY(Abrir(qPrintable(item)));
        QCOMPARE(Abiertas(), 2);
    }

    // The three range criteria name themselves beside their boxes, on screen
    // whole, ticked or not; the fourth has its "Calculados:" label.
    void criteriosConTitulo_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("artículos") << "mnuLisArticulos";
        QTest::newRow("clientes") << "mnuLisClientes";
        QTest::newRow("facturas de venta") << "mnuLisFacturasVenta";
    }
    void criteriosConTitulo() {
        QFETCH(QString, item);
        frmListados* w = Abrir(qPrintable(item));
        QVERIFY(w);
        for (int i = 0; i < 3; ++i) {
            QCheckBox* c = w->chkSeleccion[static_cast<std::size_t>(i)];
            QCOMPARE(c->objectName(), QStringLiteral("chkSeleccion_%1").arg(i));
            QCOMPARE(c->text(), QStringLiteral("Criterio %1").arg(i + 1));
            QVERIFY(c->isVisible());
            // A box narrower than its size hint would cut its caption. On failure both widths are
            // printed.
            QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(QStringLiteral("%1 < %2").arg(c->width()).arg(c->sizeHint().width())));
            // Ticking the box brings up its combo box, which could squeeze or cover the caption,
            // so the width is measured again and the two must not overlap.
            c->setChecked(true);
            QApplication::processEvents();
            QVERIFY(w->comSeleccion[static_cast<std::size_t>(i)]->isVisible());
            QVERIFY(c->width() >= c->sizeHint().width());
            QVERIFY(c->geometry().right() < w->comSeleccion[static_cast<std::size_t>(i)]->geometry().left());
        }
        QCOMPARE(w->chkSeleccion[3]->text(), QString());
        QCOMPARE(w->etiCampo[6]->text(), QStringLiteral("Calculados:"));
    }

    // The company-header box reads exactly "Si".
    void cabeceraEmpresa_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("Si") << "Si" << true;
        QTest::newRow("si") << "si" << false;
        QTest::newRow("No") << "No" << false;
    }
    void cabeceraEmpresa() {
        QFETCH(QString, valor);
        QFETCH(bool, marcada);
        // Saved before the window opens, because the state of the box is compared straight after
        // opening, with no further step to refresh it.
        GuardarOpcion(QStringLiteral("CabeceraEmpresa"), valor);
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        QCOMPARE(w->chkCabecera->isChecked(), marcada);
    }

    void tablaInexistente() {
        // Built directly instead of through Abrir, as no menu item leads to a table that the
        // database lacks.
        frmListados w;
        w.tabla = QStringLiteral("Mesas");
        // The answer is queued before show, since the message comes up while the events of the
        // opening are processed. After it the window must no longer be visible.
        e->ui.Responder(ui::Respuesta::Aceptar);
        w.show();
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->ui.Mensajes().first().texto.startsWith(QStringLiteral("Se ha producido el error nº")));
        QVERIFY(!w.isVisible());
    }

    // Ctrl+S alone closes; Esc moves back; Shift+F5 runs like F5.
    void teclas() {
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        // Turns null when the window is destroyed, so it shows whether a key closed it without
        // touching a pointer that may be dangling.
        QPointer<frmListados> vigia(w);
        // With Shift added the shortcut must not act, and neither this key nor Esc on the first
        // control may close the window.
        Tecla(w->listaCampos, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        Tecla(w->listaCampos, Qt::Key_Escape);
        QVERIFY(vigia);
        Marcar(w, {"Codigo", "Razon Social"});
        Tecla(w->listaCampos, Qt::Key_F5, Qt::ShiftModifier);
        Esperar(w);
        QCOMPARE(w->etiCampo[5]->text(), QStringLiteral("Clientes listados: 250"));
        QCOMPARE(w->Modelo_()->rowCount(), kClientes);
        // Has to be the last key of the test: it destroys the window, and w cannot be used after
        // it.
        Tecla(w->listaCampos, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!vigia);
    }

    // A date bound completes on leaving it; one that is no date stays and is reported.
    void limiteFecha() {
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        w->chkSeleccion[0]->setChecked(true);
        w->comSeleccion[0]->setCurrentText(QStringLiteral("Antiguedad"));
        // The date is completed when the box loses the focus, so the test types with the focus in
        // it and then moves to the other bound. "010115" becomes 01-01-2015.
        w->txtDesde[0]->setFocus();
        QTest::keyClicks(w->txtDesde[0], QStringLiteral("010115"));
        w->txtHasta[0]->setFocus();
        QApplication::processEvents();
        QCOMPARE(w->txtDesde[0]->text(), QStringLiteral("01-01-2015"));
        // The 31st of February exists in no year, so there is nothing to complete and the text
        // stays as typed.
        QTest::keyClicks(w->txtHasta[0], QStringLiteral("310299"));
        // Queued before the focus moves, because leaving the box is what raises the message.
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->txtDesde[0]->setFocus();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
        QCOMPARE(w->txtHasta[0]->text(), QStringLiteral("310299"));
        // A bound pasted into a number field is checked at the run: the report, no rows.
        w->comSeleccion[0]->setCurrentText(QStringLiteral("Zona"));
        // setText sends no key events, so whatever filters typing does not see this text and the
        // check made by muestra_listado has to stop it.
        w->txtDesde[0]->setText(QStringLiteral("1 OR 1=1"));
        w->txtHasta[0]->setText(QStringLiteral("3"));
        Marcar(w, {"Codigo"});
        e->ui.Responder(ui::Respuesta::Aceptar);
        w->muestra_listado();
        // Textos still holds the date message from above, so the one about Zona is the second.
        QCOMPARE(e->Textos().size(), 2);
        QVERIFY(e->Textos().last().contains(QStringLiteral("Zona")));
        QCOMPARE(w->Modelo_()->rowCount(), 0);
    }

    // The first screen at once, the rest from the event loop; a new run drops a pending read.
    void primeraPantalla() {
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        Marcar(w, {"Codigo", "Razon Social", "Zona"});
        w->muestra_listado();
        QVERIFY(w->Pendiente());
        // No event has been processed since the run began, so these rows were read inside
        // muestra_listado itself.
        QCOMPARE(w->Modelo_()->rowCount(), ModeloRegistros::kLote);
        // The number is left blank until the last row has been read.
        QCOMPARE(w->etiCampo[5]->text(), QStringLiteral("Clientes listados: "));
        // Starts again while the first read is still pending. If that read went on as well, its
        // rows would be added to the new ones and the total would not be 250.
        w->muestra_listado();
        Esperar(w);
        QCOMPARE(w->Modelo_()->rowCount(), kClientes);
        // Client 1 is in zone (1 % 4) + 1 = 2, and the column shows the zone's code together with
        // its name.
        QCOMPARE(w->Modelo_()->Texto(0, 2), QStringLiteral("2 - Zona 2"));
        QCOMPARE(w->etiCampo[5]->text(), QStringLiteral("Clientes listados: 250"));
    }

    // The progress bar counts the rows the criteria leave, not the table's.
    void progresoConCriterio() {
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        w->chkSeleccion[0]->setChecked(true);
        w->comSeleccion[0]->setCurrentText(QStringLiteral("Codigo"));
        w->txtDesde[0]->setFocus();
        QTest::keyClicks(w->txtDesde[0], QStringLiteral("1"));
        w->txtHasta[0]->setFocus();
        // Both bounds are included, so 1 to 240 leaves 240 rows: fewer than the table holds, but
        // more than one batch, so that the read is still pending.
        QTest::keyClicks(w->txtHasta[0], QStringLiteral("240"));
        Marcar(w, {"Codigo", "Razon Social"});
        w->muestra_listado();
        QVERIFY(w->Pendiente());
        QVERIFY(w->pbListados->isVisible());
        // Whole-number percentage over the 240 rows left by the criterion. Were the batch 60 rows,
        // this would be 25, against 24 over the full 250.
        QCOMPARE(w->pbListados->value(), 100 * ModeloRegistros::kLote / 240);
        Esperar(w);
        QCOMPARE(w->Modelo_()->rowCount(), 240);
        QVERIFY(!w->pbListados->isVisible());
        QCOMPARE(w->etiCampo[5]->text(), QStringLiteral("Clientes listados: 240"));
    }

    // Amounts sort as text; the first click ascends with the up arrow.
    void ordenPorCabecera() {
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        Marcar(w, {"Codigo", "Riesgo"});
        w->muestra_listado();
        // Emits the header's signal directly, as a click would. There is no call to Esperar before
        // it: the sort must itself bring in the pending rows, or it would order only part of the
        // listing.
        w->lvListados->header()->sectionClicked(1);
        QVERIFY(!w->Pendiente());
        const QStringList riesgo = Columna(w->Modelo_(), 1);
        // As text "10,00" comes before "9,00", because the first characters decide and '1' is less
        // than '9'.
        QVERIFY(riesgo.indexOf(QStringLiteral("10,00")) < riesgo.indexOf(QStringLiteral("9,00")));
        QCOMPARE(w->Modelo_()->ColumnaIndicador(), 1);
        QVERIFY(!w->Modelo_()->IndicadorDescendente());
        w->lvListados->header()->sectionClicked(1);
        // The highest amount as text is 99,00, not 250,00: it starts with the largest digit and is
        // followed by the largest digit again.
        QCOMPARE(w->Modelo_()->Texto(0, 1), QStringLiteral("99,00"));
        QVERIFY(w->Modelo_()->IndicadorDescendente());
    }

    // Three copies with the strip: each a document with the criterion, rows,
    // count line and the two totals rows.
    void imprimir() {
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        Marcar(w, {"Codigo", "Riesgo"});
        w->chkSeleccion[0]->setChecked(true);
        w->comSeleccion[0]->setCurrentText(QStringLiteral("Zona"));
        // Zone 1 holds clients 4, 8, ... 248, which is 62 rows.
        w->txtDesde[0]->setText(QStringLiteral("1"));
        w->txtHasta[0]->setText(QStringLiteral("1"));
        w->chkSumas->setChecked(true);
        w->muestra_listado();
        Esperar(w);
        QVERIFY(w->lvSumas->isVisible());
        w->bdCampo0->setText(QStringLiteral("3"));
        Tecla(w->listaCampos, Qt::Key_F8);
        const auto& p = e->impresion.primitivas;
        int documentos = 0;
        QStringList textos;
        double suma = 0;
        // Adds the same codes, 4 + 8 + ... + 248 = 7812, since Riesgo equals the code.
        for (int i = 4; i <= kClientes; i += 4) suma += i;
        for (const impresion::Primitiva& x : p) {
            // The texts gathered since the previous end of document belong to one copy. They are
            // checked and then cleared, so each copy must be complete by itself.
            if (x.tipo == impresion::Primitiva::FinDocumento) {
                ++documentos;
                QVERIFY(textos.contains(QStringLiteral("Zona Desde:1 Hasta:1")));
                QVERIFY(textos.contains(QStringLiteral("248")));
                const qsizetype cuenta = textos.indexOf(QStringLiteral("Clientes listados: 62"));
                QVERIFY(cuenta > 0);
                // Exactly two texts may follow the count line: the row of 15 dashes and the total.
                // Anything printed after them fails the comparison.
                QCOMPARE(textos.mid(cuenta + 1), (QStringList{QString(15, QLatin1Char('-')), FormatearValor(db::Valor(suma), 2)}));
                textos.clear();
            } else if (x.tipo == impresion::Primitiva::Texto && !x.texto.isEmpty()) {
                textos << x.texto;
            }
        }
        // Also guards the checks in the loop, which would not run at all if no document had ended.
        QCOMPARE(documentos, 3);
        // Copies 0 or none: nothing, silently.
        e->impresion.primitivas.clear();
        for (const char* c : {"0", ""}) {
            w->bdCampo0->setText(QString::fromLatin1(c));
            Tecla(w->listaCampos, Qt::Key_F8);
            Tecla(w->listaCampos, Qt::Key_F9);
        }
        QVERIFY(e->impresion.primitivas.empty());
    }

    // The printer chosen in the set-up becomes the program's printer.
    void propiedades() {
        // Added before the window opens, so that it is already there when the list of printers is
        // filled.
        e->impresion.impresoras << QStringLiteral("Segunda en /dev/lp1");
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        QCOMPARE(w->comImpresora->count(), 3);  // and the PDF file
        QVERIFY(w->btnPropiedades->isEnabled());
        // Answers the set-up dialog with index 1, the printer added above. Both the program's
        // current printer and the combo box must follow.
        e->ui.ResponderImpresora(1);
        w->btnPropiedades->click();
        QCOMPARE(e->ui.Dialogos(), QStringList{QStringLiteral("Impresora")});
        QCOMPARE(e->impresion.ImpresoraActual(), 1);
        QCOMPARE(w->comImpresora->currentIndex(), 1);
    }

    // No printer: the PDF file is the one entry; F8 asks its file, named
    // after the listing, and with the dialog cancelled prints nothing.
    void sinImpresora() {
        e->impresion.impresoras.clear();
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        QCOMPARE(w->comImpresora->count(), 1);
        QCOMPARE(w->comImpresora->currentText(), impresion::kImpresoraPdf);
        QVERIFY(w->btnPropiedades->isEnabled());
        Marcar(w, {"Codigo"});
        w->muestra_listado();
        Esperar(w);
        QCOMPARE(w->Modelo_()->rowCount(), kClientes);
        // An empty name stands for a cancelled dialog.
        e->ui.ResponderFichero(QString());
        Tecla(w->listaCampos, Qt::Key_F8);
        QCOMPARE(e->ui.Ficheros().size(), 1);
        QCOMPARE(QFileInfo(e->ui.Ficheros()[0].inicial).fileName(), w->windowTitle() + QStringLiteral(".pdf"));
        QVERIFY(e->Textos().isEmpty());
        QVERIFY(e->impresion.primitivas.empty());
        // Cancelling must not leave a print job open.
        QVERIFY(!impresion::ImpresoraAbierta());
    }

    // No printer, the desktop's PDF output: the listing with its sums is one
    // file, asked once, its rows read back.
    void pdfSinImpresora() {
        pruebas::EscritorioSinImpresoras escritorio;
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        Marcar(w, {"Codigo", "Riesgo"});
        w->chkSumas->setChecked(true);
        w->muestra_listado();
        Esperar(w);
        QVERIFY(w->lvSumas->isVisible());
        // An absolute path goes in, but the question asked afterwards shows only the file name.
        const QString fichero = QDir::current().absoluteFilePath(QStringLiteral("clientes.pdf"));
        e->ui.ResponderFichero(fichero);
        // The answer to whether to open the PDF; with No, nothing is handed to the desktop, which
        // the check on abiertos confirms.
        e->ui.Responder(ui::Respuesta::No);
        Tecla(w->listaCampos, Qt::Key_F8);
        QCOMPARE(e->ui.Ficheros().size(), 1);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("¿Desea abrir el fichero clientes.pdf?")});
        QVERIFY(e->sistema.abiertos.isEmpty());
        const QString texto = pruebas::TextoPdf(fichero);
        QVERIFY2(texto.contains(w->windowTitle()) && texto.contains(QStringLiteral("Riesgo")), qPrintable(texto));
    }

    // The text file: rows and count line, never the totals; a cancelled dialog writes nothing.
    void fichero() {
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        Marcar(w, {"Codigo", "Riesgo"});
        w->chkSumas->setChecked(true);
        // No call to Esperar here: graba_fichero has to write all 250 rows even though the run has
        // read only the first batch.
        w->muestra_listado();
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Listado de Clientes.txt"));
        // Saving in another directory must not change the program's current one.
        const QString antes = QDir::currentPath();
        e->ui.ResponderFichero(QString());
        w->graba_fichero();
        QVERIFY(!QFile::exists(ruta));
        e->ui.ResponderFichero(ruta);
        w->graba_fichero();
        QCOMPARE(QDir::currentPath(), antes);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Lines end in "\r\n", so splitting at '\n' leaves '\r' on each one and an empty piece
        // after the last. The count line is therefore the last but one.
        const QList<QByteArray> lineas = f.readAll().split('\n');
        QVERIFY(lineas.size() > kClientes);
        QCOMPARE(lineas.at(lineas.size() - 2), QByteArray("Clientes listados: 250\r"));
        // The 15 dashes are the line that precedes the totals when printing, so their absence
        // shows that the totals were left out even with chkSumas ticked.
        QVERIFY(!lineas.contains(QByteArray(15, '-') + '\r'));
        QCOMPARE(e->ui.Dialogos(), (QStringList{"Guardar: Listado en Fichero", "Guardar: Listado en Fichero"}));
    }

    // The list's Courier New and a chosen Arial show in the families the
    // printed list draws them in, so that the columns sized on screen hold
    // the printed texts; any other family as chosen.
    void fuente() {
        EXIGIR_FUENTES_IMPRESAS();
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        QCOMPARE(w->lvListados->font().family(), QStringLiteral("Liberation Mono"));
        ui::Fuente f;
        f.nombre = QStringLiteral("Arial");
        f.tamano = 12;
        f.negrita = true;
        // The font dialog's answer is queued first, and the button then applies it.
        e->ui.ResponderFuente(f);
        w->Boton(QStringLiteral("fuente"));
        QCOMPARE(w->lvListados->font().family(), QStringLiteral("Liberation Sans"));
        // The sums shown after the change, and a change while they show.
        Marcar(w, {"Codigo", "Riesgo"});
        w->chkSumas->setChecked(true);
        w->muestra_listado();
        Esperar(w);
        QVERIFY(w->lvSumas && w->lvSumas->isVisible());
        // The sums came up after the font was chosen, so they must have taken the current font and
        // not the initial one.
        for (QTreeView* v : {w->lvListados, w->lvSumas}) {
            QCOMPARE(v->font().family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(v->font().pointSizeF(), 12.0);
            QVERIFY(v->font().bold());
        }
        f.nombre = QStringLiteral("DejaVu Sans");
        f.tamano = 10;
        f.negrita = false;
        // This second change comes while both lists are showing and has to reach the two of them.
        e->ui.ResponderFuente(f);
        w->Boton(QStringLiteral("fuente"));
        for (QTreeView* v : {w->lvListados, w->lvSumas}) {
            QCOMPARE(v->font().family(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(v->font().pointSizeF(), 10.0);
            QVERIFY(!v->font().bold());
        }
    }

    // The company lines head a whole listing when asked, never the selected rows.
    void datosEmpresa() {
        GuardarOpcion(QStringLiteral("NIFCabeceraEmpresa"), QStringLiteral("Si"));
        GuardarOpcion(QStringLiteral("CabeceraEmpresa"), QStringLiteral("Si"));
        frmListados* w = Abrir("mnuLisClientes");
        QVERIFY(w);
        QVERIFY(w->chkCabecera->isChecked());
        Marcar(w, {"Codigo"});
        w->muestra_listado();
        // Looks through everything printed so far for a text starting with "NIF/CIF: ".
        const auto empresa = [this] {
            for (const impresion::Primitiva& x : e->impresion.primitivas)
                if (x.tipo == impresion::Primitiva::Texto && x.texto.startsWith(QStringLiteral("NIF/CIF: "))) return true;
            return false;
        };
        // F9 goes first because the recorded output is not cleared in between: a company line
        // printed by F8 would still be found after it.
        Tecla(w->listaCampos, Qt::Key_F9);
        QVERIFY(!e->impresion.primitivas.empty());
        QVERIFY(!empresa());
        Tecla(w->listaCampos, Qt::Key_F8);
        QVERIFY(empresa());
    }

    // The currency box: shown with both currencies, its caption by the main one.
    void moneda_data() {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("principal");
        QTest::addColumn<QString>("texto");
        QTest::newRow("euros") << true << 2 << "Importes en Euros y Pts.";
        QTest::newRow("pesetas") << true << 1 << "Importes en Pts. y Euros";
        // With a single currency the box is hidden, yet its caption is still set by the main
        // currency.
        QTest::newRow("una moneda") << false << 2 << "Importes en Euros y Pts.";
    }
    void moneda() {
        QFETCH(bool, dual);
        QFETCH(int, principal);
        QFETCH(QString, texto);
        // Both globals are set before the window opens, as its box is checked straight afterwards.
        gDual = dual;
        gMonedaPrincipal = static_cast<std::int16_t>(principal);
        frmListados* w = Abrir("mnuLisArticulos");
        QVERIFY(w);
        QCOMPARE(w->chkDual->isVisible(), dual);
        QCOMPARE(w->chkDual->text(), texto);
    }
};

REGISTRAR_PRUEBA(PruebaFrmListados)

}  // namespace PRUEBA_UNICA

#include "tst_frmListados.moc"
