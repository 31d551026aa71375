// The zones window, offscreen inside the real main window: opened from the
// menu and at a code, its words, the notes box, the duplicate, the order by
// name, and the clients of the zone.

#include "app/Composicion.h"
#include "calc/modCamposCalculados.h"
#include "gui/RegistroVentanas.h"
#include "core/modVariablesPublicas.h"
#include "gui/modControlesRegistro.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/zones/frmZonas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Marcas.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

// Index of the notes box in bdCampo. It has a constant of its own because Notas casts that entry
// to a QPlainTextEdit, whereas the code at 0 and the name at 1 are read as line edits through
// Linea.
constexpr int kObservaciones = 3;

// Writes to whichever company BaseDatosCompartida returns at the moment of the call.
// EmpresasConZonas relies on this to fill two companies with the same helper.
void Zona(int codigo, const QString& nombre) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Zonas")).Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), nombre).Guardar();
}

// The zone is stored as given, whether or not [Zonas] has a row for it. The statistics cases need
// that: client 6 carries zone 9, which has no row.
void Cliente(int codigo, int zona, int postal = 0) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Clientes"))
        .Con(QStringLiteral("Codigo"), codigo)
        .Con(QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(codigo))
        .Con(QStringLiteral("Codigo Postal"), postal)
        .Con(QStringLiteral("Zona"), zona)
        .Guardar();
}

// A sales invoice of one untaxed line, without a work.
void Factura(int numero, int cliente, const QDate& fecha, double importe) {
    pruebas::Documento(QStringLiteral("Facturas de Venta"), numero,
                       {{QStringLiteral("Cliente"), cliente}, {QStringLiteral("Fecha"), fecha}, {QStringLiteral("Moneda"), std::int16_t(2)}},
                       {{QStringLiteral("A"), 1, importe}});
}

// 01.MDB: zones 3 Norte, 4 Sur; clients 1 and 2 in zone 3, 5 in zone 4, 6
// in zone 9 (no row); invoices: client 1 100,00 (10-02-2026), client 2
// 50,00 (05-03-2026), client 5 70,00, client 6 30,00, client 7 (no record)
// 40,00; a paid receipt of client 1 of 25,00.
// 02.MDB: zone 3 Norte only; client 1 in zone 4 (no row there), client 5 in
// zone 3; invoices: client 1 9,00, client 5 11,00 (20-12-2025).
void EmpresasConZonas() {
    // Up to the receipt, the rows go into the first company. Their order is free, but all of them
    // must be written before the second company becomes the shared one.
    Zona(3, QStringLiteral("Norte"));
    Zona(4, QStringLiteral("Sur"));
    Cliente(1, 3);
    Cliente(2, 3);
    Cliente(5, 4);
    Cliente(6, 9);
    Factura(1, 1, QDate(2026, 2, 10), 100);
    Factura(2, 2, QDate(2026, 3, 5), 50);
    Factura(3, 5, QDate(2026, 3, 1), 70);
    Factura(4, 6, QDate(2026, 3, 1), 30);
    // Client 7 has no record and so no zone. Its 40,00 must stay out of each total the statistics
    // cases expect.
    Factura(5, 7, QDate(2026, 3, 1), 40);
    pruebas::Registro(QStringLiteral("Recibos de Clientes"),
                      {{QStringLiteral("Numero Recibo"), 1}, {QStringLiteral("Cliente"), 1}, {QStringLiteral("Vencimiento"), QDate(2026, 3, 10)},
                       {QStringLiteral("Importe"), 25.0f}, {QStringLiteral("Moneda"), std::int16_t(2)}, {QStringLiteral("Estado"), QStringLiteral("Pagado")}});
    // The company has to exist before the next line can switch to it.
    pruebas::CrearEmpresa(2, QStringLiteral("Otra"));
    // While this object lives, the helpers below write to 02.MDB. It must stay a named local: a
    // temporary would end on this line and the rows would land in the first company. Invoice
    // numbers 1 and 2 can repeat because they belong to another file.
    pruebas::OtraEmpresaCompartida otra(QStringLiteral("02.MDB"));
    Zona(3, QStringLiteral("Norte"));
    // Clients 1 and 5 swap zones with respect to the first company. A calculation that applied the
    // first file's client list to the second would count 9,00 for zone 3 instead of 11,00.
    Cliente(1, 4);
    Cliente(5, 3);
    Factura(1, 1, QDate(2026, 3, 2), 9);
    Factura(2, 5, QDate(2025, 12, 20), 11);
}

// The row of the statistics list with that caption, its cells joined by "|".
QString Fila(QTreeWidget* lista, const QString& rotulo) {
    // Takes the first exact match of the caption in column 0 and leaves that column out of the
    // result, so the first cell returned is column 1.
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* f = lista->topLevelItem(i);
        if (f->text(0) != rotulo) continue;
        QStringList celdas;
        for (int c = 1; c < lista->columnCount(); ++c) celdas << f->text(c);
        return celdas.join(QLatin1Char('|'));
    }
    // A visible marker and not an empty string, since one statistics case expects an empty date
    // and a missing row would then pass as correct. It holds no "|", so taking its first section
    // still gives the whole marker.
    return QStringLiteral("<no está>");
}

// Reads the table and not the window, so a test can tell what was saved from what the boxes merely
// show.
QString Nombre(int codigo) {
    return BaseDatosCompartida().Scalar("SELECT Nombre FROM Zonas WHERE Codigo = ?", {db::Valor(codigo)}).Texto();
}

}  // namespace

// Each test fills the tables first, then opens the window and drives it through its menu, toolbar
// and keys, and last compares boxes, lists, messages and printed texts. The rows come first
// because the window places itself on the highest code when it opens.
class PruebaVentanaZonas : public PruebaConPrincipal {
    Q_OBJECT

    frmZonas* Abrir() {
        // The new window is found as the active child of the MDI area, after Vaciar has let the
        // opening finish. The result is null when no child is active or it is of another class, so
        // callers verify it before use.
        principal->Item(QStringLiteral("mnuFicZonas"))->trigger();
        Vaciar();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmZonas*>(sub->widget()) : nullptr;
    }
    // Both helpers take the base class, so they also serve windows that a test holds as
    // frmMaestro. The cast gives null if the entry is another kind of widget.
    static QLineEdit* Linea(frmMaestro* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }
    static QPlainTextEdit* Notas(frmMaestro* w) { return qobject_cast<QPlainTextEdit*>(w->bdCampo.at(kObservaciones)); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        // Qt Test runs init and cleanup around each data row, not just each function, so every row
        // gets its own main window and the two global flags start out false whatever an earlier
        // row did.
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        gDual = false;
        gModoB = false;
    }
    void cleanup() {
        // Runs after a failed test too, so the windows are closed and registered again before the
        // next one. abrirEnCodigo depends on the registration, as it creates its window by name.
        CerrarPrincipal();
        RegistrarVentanas();
    }

    // Each menu click opens a new window, on the highest code.
    void abiertaDesdeElMenu() {
        Zona(3, QStringLiteral("Norte"));
        Zona(5, QStringLiteral("Sur"));
        frmZonas* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Zonas"));
        QCOMPARE(w->property("HelpContextID").toInt(), 2009);
        QCOMPARE(w->tabFichero->tabText(1), QStringLiteral("&Clientes"));
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("5"));
        QCOMPARE(w->etiCampo.at(22)->text(), QStringLiteral("Observaciones:"));
        // The cursor starts in the name, not in the code.
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(1));
        QVERIFY(Abrir() != w);
        // Backs the comparison above, which a null result would satisfy as well: two children
        // prove that the second click did open another window.
        QCOMPARE(principal->Area()->subWindowList().size(), 2);
        QCOMPARE(w->Pista(6), QStringLiteral("Elimina la zona mostrada actualmente."));
    }

    // Opening at a code the table lacks says so in the zone's words.
    void abrirEnCodigo() {
        Zona(3, QStringLiteral("Norte"));
        // The answer is queued before the window is shown, because the message appears during the
        // opening and the test has no turn to reply then.
        e->ui.Responder(Respuesta::Aceptar);
        auto* w = qobject_cast<frmMaestro*>(CrearVentana(QStringLiteral("frmZonas")));
        QVERIFY(w);
        // Has to be set before the window is shown, which is when the code is looked up.
        w->setProperty("CodigoBusqueda", QStringLiteral("7"));
        MostrarVentanaHija(w, principal.get());
        Vaciar();
        // The two spaces after "zona" are part of the expected text; the comparison is literal.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No se encontró la zona  con código 7")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Zonas"));
        // After the message the window stays usable, placed on a zone that exists.
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
    }

    // Enter in notes that hold text adds a line, except in a quick add, which asks.
    void introEnLasNotas_data() {
        QTest::addColumn<bool>("altaRapida");
        QTest::newRow("ficha") << false;
        QTest::newRow("alta rápida") << true;
    }
    void introEnLasNotas() {
        QFETCH(bool, altaRapida);
        Zona(3, QStringLiteral("Norte"));
        frmMaestro* w = nullptr;
        if (altaRapida) {
            // Another window's zone box with an unknown code.
            auto* otra = new QWidget;
            // Only zone 3 exists, so code 8 makes ComprobarCodigo ask whether to add it. The
            // queued yes opens the zones window with 8 already in its code box.
            auto* caja = new QLineEdit(QStringLiteral("8"), otra);
            auto* nombre = new QLabel(otra);
            MostrarVentanaHija(otra, principal.get());
            Vaciar();
            e->ui.Responder(Respuesta::Si);
            ComprobarCodigo(caja, nombre, QStringLiteral("Zonas"), QStringLiteral("Nombre"));
            Vaciar();
            w = qobject_cast<frmZonas*>(principal->Area()->activeSubWindow()->widget());
            QVERIFY(w);
            QCOMPARE(Linea(w, 0)->text(), QStringLiteral("8"));
            Escribir(w->bdCampo.at(1), QStringLiteral("Levante"));
        } else {
            w = Abrir();
            QVERIFY(w);
        }
        // The pointer turns null by itself when the window is destroyed. The quick add is expected
        // to close its window, and w must not be touched after that.
        QPointer<frmMaestro> vigilada(w);
        Notas(w)->setFocus();
        // The notes need text before Enter is pressed, since that is the condition for a new line
        // in the ordinary window.
        QTest::keyClicks(Notas(w), QStringLiteral("uno"));
        // Queued before the key for the same reason as the first answer: the question comes up
        // while Enter is being handled.
        if (altaRapida) e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        Vaciar();
        if (altaRapida) {
            QVERIFY(!vigilada);
            QCOMPARE(Nombre(8), QStringLiteral("Levante"));
            // The last text and not the whole list, because the question about adding code 8 was
            // recorded earlier in the same test.
            QCOMPARE(e->Textos().last(), QStringLiteral("¿Guardar los datos de la zona actual?"));
        } else {
            QTest::keyClicks(Notas(w), QStringLiteral("dos"));
            QCOMPARE(Notas(w)->toPlainText(), QStringLiteral("uno\ndos"));
            QCOMPARE(e->Textos(), QStringList{});
            Tecla(Qt::Key_C, Qt::ControlModifier);
        }
    }

    // The duplicate keeps two characters of the answer and copies the boxes.
    void duplicar_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<int>("codigo");
        QTest::newRow("123") << "123" << 12;
        // An empty answer stands for accepting the proposal. The highest code is 99, so 100 is
        // proposed, and its first two characters give 10.
        QTest::newRow("propuesta 100") << "" << 10;
    }
    void duplicar() {
        QFETCH(QString, respuesta);
        QFETCH(int, codigo);
        Zona(3, QStringLiteral("Norte"));
        Zona(99, QStringLiteral("Sur"));
        frmZonas* w = Abrir();
        QVERIFY(w);
        // Changed in the box but not saved. The copy must take "Sur nuevo" from the box while row
        // 99 keeps "Sur" in the table, which the two checks of Nombre tell apart.
        Escribir(w->bdCampo.at(1), QStringLiteral("Sur nuevo"));
        e->ui.ResponderEntrada(respuesta.isEmpty() ? QStringLiteral("100") : respuesta);
        BotonDe(w->toolFichero, QStringLiteral("duplicar"))->trigger();
        QCOMPARE(e->ui.Entradas().at(0).pregunta, QStringLiteral("Introduzca el código de la nueva zona "));
        QCOMPARE(e->ui.Entradas().at(0).defecto, QStringLiteral("100"));
        QCOMPARE(Nombre(codigo), QStringLiteral("Sur nuevo"));
        QCOMPARE(Nombre(99), QStringLiteral("Sur"));
        // The window moves on to the copy, under the shortened code.
        QCOMPARE(Linea(w, 0)->text(), QString::number(codigo));
    }

    // After "orden nombre" the search takes the chosen name and the refresh
    // keeps the place by name.
    void ordenNombre() {
        // By name the order is Centro (2), Norte (3), Oeste (1), which differs from the code
        // order, so each step below shows which order is in force.
        Zona(1, QStringLiteral("Oeste"));
        Zona(2, QStringLiteral("Centro"));
        Zona(3, QStringLiteral("Norte"));
        frmZonas* w = Abrir();
        QVERIFY(w);
        // Switching the order also moves to the first zone by name, away from zone 3 where the
        // window opened.
        Tecla(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Centro"));
        // The choice is prepared before the search button is pressed, since the search needs its
        // result at once.
        pruebas::BuscarQueElige(QStringLiteral("1"), QStringLiteral("Norte"));
        BotonDe(w->toolFichero, QStringLiteral("buscar"))->trigger();
        QCOMPARE(pruebas::UltimoCampoBusqueda(), QStringLiteral("Nombre"));
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        BotonDe(w->toolFichero, QStringLiteral("actualizar"))->trigger();
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        // By name Oeste follows Norte. By code nothing would follow 3, so this step proves that
        // the refresh kept the order as well as the place.
        BotonDe(w->toolFichero, QStringLiteral("siguiente"))->trigger();
        QCOMPARE(Linea(w, 1)->text(), QStringLiteral("Oeste"));
    }

    // The clients of the zone: code order, plain postal codes, the title.
    void clientes() {
        Zona(3, QStringLiteral("Norte"));
        Zona(4, QStringLiteral("Sur"));
        // Inserted out of order on purpose: sorted as numbers the list reads 1, 2, 10, as text it
        // would read 1, 10, 2. Client 5 belongs to zone 4 and must not show up.
        Cliente(10, 3, 8001);
        Cliente(2, 3);
        Cliente(1, 3);
        Cliente(5, 4);
        frmZonas* w = Abrir();
        QVERIFY(w);
        // The window opens on zone 4, the highest, so one step back reaches zone 3.
        BotonDe(w->toolFichero, QStringLiteral("anterior"))->trigger();
        QCOMPARE(Linea(w, 0)->text(), QStringLiteral("3"));
        auto* lv = w->findChild<QTreeWidget*>(QStringLiteral("lvClientes"));
        QVERIFY(lv);
        // The tab is chosen before F5, which fills the list of the tab in view.
        w->PestanaSeleccionada(1);
        Tecla(Qt::Key_F5);
        QCOMPARE(pruebas::Columna(lv, 0), (QStringList{"1", "2", "10"}));
        QCOMPARE(lv->topLevelItem(2)->text(4), QStringLiteral("8001"));
        // Emptied so that the title found below can only come from this printing.
        e->impresion.primitivas.clear();
        Tecla(Qt::Key_F8);
        QVERIFY(e->impresion.Textos().contains(QStringLiteral("Clientes de la Zona: 3 - Norte")));
        QCOMPARE(BotonDe(w->findChild<QToolBar*>(QStringLiteral("toolClientes")), QStringLiteral("ver"))->toolTip(),
                 QStringLiteral("Ver Cliente (F6)"));
        // F2 and F3 mean nothing on this tab; another zone empties it.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        // Zone 4 does have a client, so an empty list means that it was cleared on the move and
        // waits for a new F5.
        QCOMPARE(lv->topLevelItemCount(), 0);
    }

    // The statistics of a zone: its clients now, in each file its own; a
    // client moved to another zone takes all his documents with him.
    void estadisticas_data() {
        QTest::addColumn<bool>("otras");
        QTest::addColumn<bool>("mover");  // client 2 to zone 4 before the calculation
        QTest::addColumn<QString>("zona");
        QTest::addColumn<QString>("facturas");  // count|amount of "[Todos]"
        QTest::addColumn<QString>("recibos");
        QTest::addColumn<QString>("primera");
        QTest::newRow("zona 3: clientes 1 y 2") << false << false << "3" << "2|150,00" << "1|25,00" << "10-02-2026";
        QTest::newRow("zona 4: cliente 5") << false << false << "4" << "1|70,00" << "0|0,00" << "01-03-2026";
        // 100 + 50 from the first company plus 11 from client 5 in the second gives 161,00 in 3
        // invoices, and that last one brings the earliest date. The 9,00 of client 1 stays out, as
        // he is in zone 4 there.
        QTest::newRow("zona 3 con la otra empresa: allí el 5 es de la zona") << true << false << "3" << "3|161,00" << "1|25,00"
                                                                             << "20-12-2025";
        // Client 1 carries zone 4 in the second company, but that file has no row for the zone, so
        // his 9,00 is not added and the total stays at 70,00.
        QTest::newRow("zona 4 con la otra empresa: allí no existe") << true << false << "4" << "1|70,00" << "0|0,00" << "01-03-2026";
        QTest::newRow("el cliente 2 se muda: sale de la 3") << false << true << "3" << "1|100,00" << "1|25,00" << "10-02-2026";
        // 70 of client 5 plus 50 of client 2 gives 120,00. The receipt belongs to client 1, who
        // does not move, so it remains with zone 3.
        QTest::newRow("el cliente 2 se muda: entra en la 4, con lo pasado") << false << true << "4" << "2|120,00" << "0|0,00" << "01-03-2026";
        // Client 6 has an invoice of 30,00 and carries zone 9, yet the total is zero because the
        // zone has no row.
        QTest::newRow("zona 9: la llevan clientes, no existe") << true << false << "9" << "0|0,00" << "0|0,00" << "";
    }
    void estadisticas() {
        QFETCH(bool, otras);
        QFETCH(bool, mover);
        QFETCH(QString, zona);
        QFETCH(QString, facturas);
        QFETCH(QString, recibos);
        QFETCH(QString, primera);
        EmpresasConZonas();
        // Done after the invoices are stored and without touching them, so the change in totals
        // can only come from the client's present zone.
        if (mover) BaseDatosCompartida().Execute("UPDATE Clientes SET Zona = 4 WHERE Codigo = 2");
        frmZonas* w = Abrir();
        QVERIFY(w);
        if (zona == QLatin1String("9")) {
            // Typed while adding: not in [Zonas].
            Tecla(Qt::Key_D, Qt::ControlModifier);
            Linea(w, 0)->setText(zona);
        } else {
            // The window opens on zone 4. Going to the first gives 3, and one step more returns to
            // 4.
            BotonDe(w->toolFichero, QStringLiteral("primero"))->trigger();
            if (zona == QLatin1String("4")) BotonDe(w->toolFichero, QStringLiteral("siguiente"))->trigger();
        }
        QCOMPARE(Linea(w, 0)->text(), zona);
        PestanaEstadisticas* p = w->Estadisticas();
        // Set before F5, because the calculation has to know which companies to include.
        p->chkIncluir_0->setChecked(otras);
        w->PestanaSeleccionada(2);
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Estadisticas"));
        Tecla(Qt::Key_F5);
        // The calculation goes on after the key returns. Reading the list before it ends would
        // compare unfinished values.
        QTRY_VERIFY(!p->Calculando());
        QTreeWidget* lista = p->lvEstadisticas;
        QCOMPARE(lista->headerItem()->text(1), QStringLiteral("[Todos]"));
        const auto todos = [&](const QString& rotulo) { return Fila(lista, rotulo).section(QLatin1Char('|'), 0, 0); };
        QCOMPARE(todos(QStringLiteral("Nº Total Facturas")) + QLatin1Char('|') + todos(QStringLiteral("Importe Total Facturas")), facturas);
        QCOMPARE(todos(QStringLiteral("Nº Total Recibos")) + QLatin1Char('|') + todos(QStringLiteral("Importe Total Recibos")), recibos);
        QCOMPARE(todos(QStringLiteral("Fecha Primera Factura")), primera);
        // Left out when the second company is included, as the column then adds up two files, and
        // for zone 9, which has no row.
        if (!otras && zona != QLatin1String("9")) {
            // Unfiltered, "[Todos]" is what the zone's calculated fields of the same names say.
            int comparadas = 0;
            for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                const QString rotulo = lista->topLevelItem(i)->text(0);
                if (!EsCampoCalculado(QStringLiteral("Zonas"), rotulo)) continue;
                QCOMPARE(todos(rotulo), ValorCampoCalculado(QStringLiteral("Zonas"), db::Valor(zona.toInt()), rotulo));
                ++comparadas;
            }
            // Without this minimum the loop would pass with nothing compared, for instance if the
            // captions stopped matching the names of the calculated fields.
            QVERIFY(comparadas >= 5);
        }
        QCOMPARE(e->ui.Mensajes().size(), 0);
        if (zona == QLatin1String("9")) {
            w->bdCampo.at(1)->setFocus();
            Tecla(Qt::Key_C, Qt::ControlModifier);
        }
    }

    // The printed titles name the zone by code and name.
    void titulos_data() {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("estadísticas") << 2 << "Estadísticas de la zona : 3 - Norte";
        QTest::newRow("acumulados") << 3 << "Acumulados de la zona : 3 - Norte";
    }
    void titulos() {
        QFETCH(int, pestana);
        QFETCH(QString, titulo);
        EmpresasConZonas();
        frmZonas* w = Abrir();
        QVERIFY(w);
        // The window opens on zone 4, and both expected titles are for zone 3.
        BotonDe(w->toolFichero, QStringLiteral("primero"))->trigger();
        w->PestanaSeleccionada(pestana);
        Tecla(Qt::Key_F5);
        // Cleared after F5 and before F8, so only the printed page is searched.
        e->impresion.primitivas.clear();
        Tecla(Qt::Key_F8);
        // On failure the message lists all the printed texts, which shows what title came out
        // instead.
        QVERIFY2(e->impresion.Textos().contains(titulo), qPrintable(e->impresion.Textos().join(QLatin1Char('|'))));
    }

    // Month by month: from the zone's earliest invoice, the current month
    // alone when the zone has none; another zone empties the tab.
    void acumulados_data() {
        QTest::addColumn<QString>("zona");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("primerMes");  // "" the current month
        QTest::newRow("zona 3") << "3" << false << "febrero 2026";
        // The invoice of 20-12-2025 exists only in the second company, so including it moves the
        // first month back from February.
        QTest::newRow("zona 3 con la otra empresa") << "3" << true << "diciembre 2025";
        QTest::newRow("zona sin documentos") << "5" << false << "";
    }
    void acumulados() {
        QFETCH(QString, zona);
        QFETCH(bool, otras);
        QFETCH(QString, primerMes);
        EmpresasConZonas();
        // Added to the first company only. As the highest code it is where the window opens, so
        // the case without documents needs no move.
        Zona(5, QStringLiteral("Vacía"));
        frmZonas* w = Abrir();
        QVERIFY(w);
        if (zona == QLatin1String("3")) BotonDe(w->toolFichero, QStringLiteral("primero"))->trigger();
        QCOMPARE(Linea(w, 0)->text(), zona);
        PestanaAcumulados* p = w->Acumulados();
        p->chkIncluir_1->setChecked(otras);
        w->PestanaSeleccionada(3);
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = p->lvAcumulados;
        // One month at least, then "Suma" and one more closing row. The number of months is not
        // fixed here, so the sum is located by counting from the end.
        QVERIFY(lista->topLevelItemCount() >= 3);
        QCOMPARE(lista->topLevelItem(lista->topLevelItemCount() - 2)->text(0), QStringLiteral("Suma"));
        if (primerMes.isEmpty()) {
            // A single month, "Suma" and the last row.
            QCOMPARE(lista->topLevelItemCount(), 3);
            // Counts show zero as "0" and amounts as "0,00", so either is accepted in each column.
            for (int c = 1; c < lista->columnCount(); ++c)
                QVERIFY2(lista->topLevelItem(0)->text(c) == QLatin1String("0") || lista->topLevelItem(0)->text(c) == QLatin1String("0,00"),
                         qPrintable(lista->topLevelItem(0)->text(c)));
        } else {
            QCOMPARE(lista->topLevelItem(0)->text(0), primerMes);
            // The invoices of both clients in the sum.
            QCOMPARE(lista->topLevelItem(lista->topLevelItemCount() - 2)->text(2), otras ? QStringLiteral("161,00") : QStringLiteral("150,00"));
        }
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(lista->topLevelItemCount(), 0);
    }
};

// The class declares Q_OBJECT inside a .cpp, so the .moc included at the end must come after its
// definition or its meta-object would be missing.
REGISTRAR_PRUEBA(PruebaVentanaZonas)

}  // namespace PRUEBA_UNICA

#include "tst_frmZonas.moc"
