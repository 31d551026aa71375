// The client window's statistics and monthly tabs, offscreen from the menu:
// F5 on each with both currencies shown, the chart of the main-currency part,
// another client emptying both, and the level-0 gate asked once for the
// figure tabs and the documents tab, each printing under the client's title.

#include "EmpresaFiguras.h"

#include "app/Composicion.h"
#include "calc/modFigurasClientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/system/PuntosDeControl.h"
#include "gui/modAccesos.h"
#include "masters/clients/frmClientes.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTimer>

namespace PRUEBA_UNICA {

namespace {

// The record gets a code and a name and nothing else. The name is decoded as UTF-8, so accented
// literals would survive.
void Cliente(int codigo, const char* nombre) {
    pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Razon Social"), QString::fromUtf8(nombre)}});
}

// Reads the header from column 0 on, so the caption of the label column comes first in the result.
QStringList Cabeceras(const QTreeWidget* lista) {
    QStringList r;
    for (int c = 0; c < lista->columnCount(); ++c) r << lista->headerItem()->text(c);
    return r;
}

QStringList Entradas(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

}  // namespace

// Each case stores its own records after init has opened the main window, opens the client window
// from the menu and drives it with keys sent to whatever has the focus. The two members hold the
// global flags between init and cleanup.
class PruebaVentanaFigurasClientes : public PruebaConPrincipal {
    Q_OBJECT

    bool modoB_ = false, dual_ = false;
    // The cast gives null when the menu opens no window or one of another class, so callers check
    // the result before using it.
    frmClientes* Abrir() { return qobject_cast<frmClientes*>(AbrirDesde(QStringLiteral("mnuFicClientes"))); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    // Series B off and one currency unless a case says otherwise.
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        // Saved once the main window is open, so cleanup puts back the values the flags had at
        // this point.
        modoB_ = gModoB;
        dual_ = gDual;
        gModoB = false;
        gDual = false;
    }
    // QTest runs this even when a check has left the case early, so a case may change gModoB or
    // gDual without restoring them itself.
    void cleanup() {
        CerrarPrincipal();
        gModoB = modoB_;
        gDual = dual_;
    }

    // Client 7: F1 10-02-2026 work 5 100,00; F2 05-03-2026 no work 50,00; a
    // receipt due 20-02-2026 of work 5, 30,00 paid. Client 8 has nothing.
    // Both currencies: 100 € = 16.639 pts, 50 = 8.319, 150 = 24.958,
    // 30 = 4.992, 120 = 19.966, 70 = 11.647, 75 = 12.479, 15 = 2.496.
    void pestanasDeFiguras() {
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
        Cliente(7, "Siete");
        Cliente(8, "Ocho");
        const QString fv = QStringLiteral("Facturas de Venta");
        pruebas::Documento(fv, 1, {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 2, 10)}, {QStringLiteral("Obra"), 5}},
                           {{QStringLiteral("A"), 1, 100}});
        pruebas::Documento(fv, 2, {{QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha"), QDate(2026, 3, 5)}}, {{QStringLiteral("A"), 2, 25}});
        // The paid 30 comes off the balance: 150 - 30 = 120 for the whole client and 100 - 30 = 70
        // in work 5.
        pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 1},
                                                                  {QStringLiteral("Cliente"), 7},
                                                                  {QStringLiteral("Vencimiento"), QDate(2026, 2, 20)},
                                                                  {QStringLiteral("Obra"), 5},
                                                                  {QStringLiteral("Importe"), 30.0f},
                                                                  {QStringLiteral("Moneda"), std::int16_t(2)},
                                                                  {QStringLiteral("Estado"), QStringLiteral("Pagado")}});
        // Set before the window opens, so its lists are built and filled with both currencies on.
        gDual = true;
        auto* w = Abrir();
        QVERIFY(w);
        // Moves to client 7, as the next check confirms; the figures below are worked out for that
        // client alone.
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(w->Texto(clientes::kCodigo), QStringLiteral("7"));
        QCOMPARE(w->tabFichero->tabText(3), QStringLiteral("&Estadísticas"));
        QCOMPARE(w->tabFichero->tabText(4), QStringLiteral("&Acumulados"));
        QTreeWidget* estadisticas = w->Estadisticas->lvEstadisticas;
        // The works' columns are there before any calculation, headed by code and name as stored
        // in "Obras".
        QCOMPARE(Cabeceras(estadisticas), (QStringList{QStringLiteral("Obra"), QStringLiteral("[Todos]"), QStringLiteral("5 - Nave")}));
        w->PestanaSeleccionada(3);
        QCOMPARE(estadisticas->topLevelItemCount(), 0);  // only F5 calculates
        Tecla(Qt::Key_F5);
        // F5 returns before the figures are read. This wait runs the event loop until they are in;
        // comparing sooner could find rows with labels alone.
        QTRY_VERIFY(!w->Estadisticas->Calculando());
        // First and last invoice go by date within each column: over the whole client they are F1
        // and F2, while in work 5 F1 is both. Pesetas follow the fixed rate of 166,386 per euro:
        // 70 x 166,386 = 11.647,02, shown as 11.647.
        QCOMPARE(pruebas::FilasTexto(estadisticas),
                 (QStringList{QStringLiteral("Saldo Actual|120,00 (19.966 pts.)|70,00 (11.647 pts.)"),
                              QStringLiteral("Nº Total Facturas|2|1"),
                              QStringLiteral("Importe Total Facturas|150,00 (24.958 pts.)|100,00 (16.639 pts.)"),
                              QStringLiteral("Nº Total Recibos|1|1"),
                              QStringLiteral("Importe Total Recibos|30,00 (4.992 pts.)|30,00 (4.992 pts.)"),
                              QStringLiteral("Fecha Ultima Factura|05-03-2026|10-02-2026"),
                              QStringLiteral("Importe Ultima Factura|50,00 (8.319 pts.)|100,00 (16.639 pts.)"),
                              QStringLiteral("Fecha Primera Factura|10-02-2026|10-02-2026"),
                              QStringLiteral("Importe Primera Factura|100,00 (16.639 pts.)|100,00 (16.639 pts.)")}));

        PestanaAcumulados* acumulados = w->Acumulados;
        // The last heading ends in a space, and the comparison is exact, so the space has to stay.
        QCOMPARE(Cabeceras(acumulados->lvAcumulados),
                 (QStringList{QStringLiteral("Mes y Año"), QStringLiteral("Nº Facturas"), QStringLiteral("Importe Facturas"),
                              QStringLiteral("Nº Recibos"), QStringLiteral("Importe Recibos ")}));
        QCOMPARE(Entradas(acumulados->comAcumulados1), (QStringList{QStringLiteral("Facturas de Venta"), QStringLiteral("Recibos de Cliente")}));
        w->PestanaSeleccionada(4);
        // Has to be set before F5, because the list runs up to this day's month. February and
        // March make two months, the divisor of the mean: 150 / 2 = 75.
        acumulados->hoy = QDate(2026, 3, 20);
        Tecla(Qt::Key_F5);
        // The receipt falls in the month of its due date, 20-02-2026. Means of counts keep their
        // decimals when they have them: 2 invoices / 2 = 1, but 1 receipt / 2 = 0,5.
        QCOMPARE(pruebas::FilasTexto(acumulados->lvAcumulados),
                 (QStringList{QStringLiteral("febrero 2026|1|100,00 (16.639 pts.)|1|30,00 (4.992 pts.)"),
                              QStringLiteral("marzo 2026|1|50,00 (8.319 pts.)|0|0,00 (0 pts.)"),
                              QStringLiteral("Suma|2|150,00 (24.958 pts.)|1|30,00 (4.992 pts.)"),
                              QStringLiteral("Media Mensual|1|75,00 (12.479 pts.)|0,5|15,00 (2.496 pts.)")}));
        // The chart: one bar per month, the main-currency part of the invoices' amounts.
        Tecla(Qt::Key_F3);
        // isVisibleTo asks whether the chart would show if the window did, so the check does not
        // depend on the window being on screen.
        QVERIFY(acumulados->graAcumulados->isVisibleTo(w));
        // "Suma" and "Media Mensual" are rows of the list but give no bars.
        QCOMPARE(pruebas::ValoresGrafico(acumulados->graAcumulados), (QList<double>{100.0, 50.0}));
        // The receipts' column on the second entry.
        acumulados->comAcumulados1->setCurrentIndex(1);
        // QComboBox emits activated for a user's choice, not for setCurrentIndex. The direct call
        // redraws the chart whichever signal the handler is tied to. March has no receipts and
        // still keeps its bar, at 0.
        acumulados->comAcumulados1_Click();
        QCOMPARE(pruebas::ValoresGrafico(acumulados->graAcumulados), (QList<double>{30.0, 0.0}));

        // Another client empties both tabs.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w->Texto(clientes::kCodigo), QStringLiteral("8"));
        QCOMPARE(estadisticas->topLevelItemCount(), 0);
        QCOMPARE(acumulados->lvAcumulados->topLevelItemCount(), 0);
    }

    // The figure and documents tabs are made when first chosen, not with
    // the window: chosen by keyboard, the list is on screen with the focus
    // and F5 fills it; on an empty table a tab made later stays off.
    void pestanasAlElegirlas() {
        // No client is stored yet, so this window opens on an empty table.
        auto* vacia = Abrir();
        QVERIFY(vacia);
        vacia->PestanaSeleccionada(5);
        QVERIFY(vacia->Documentos->lvDocumentos->isVisible());
        QVERIFY(!vacia->Documentos->lvDocumentos->isEnabled());
        // A QPointer turns null when its widget is destroyed, where a plain pointer would dangle.
        // The check after closing proves that the window opened below is a new one, not this one
        // shown again.
        QPointer<QWidget> cerrada(vacia);
        vacia->close();
        Vaciar();
        QVERIFY(!cerrada);

        Cliente(7, "Siete");
        auto* w = Abrir();
        QVERIFY(w);
        // Looked up by object name among the window's children; the message of a failed check
        // names the list that was found too early.
        for (const char* lista : {"lvEstadisticas", "lvAcumulados", "lvDocumentos"})
            QVERIFY2(!w->findChild<QTreeWidget*>(QString::fromLatin1(lista)), lista);
        // One step per key press from page 0 to page 3, passing pages 1 and 2.
        for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w->tabFichero->currentIndex(), 3);
        auto* estadisticas = w->findChild<QTreeWidget*>(QStringLiteral("lvEstadisticas"));
        QVERIFY(estadisticas);
        QVERIFY(estadisticas->isVisible());
        QVERIFY(w->Estadisticas->toolEstadisticas->isVisible());
        QVERIFY(estadisticas->isEnabled());
        QCOMPARE(QApplication::focusWidget(), estadisticas);
        Tecla(Qt::Key_F5);
        // Not a timed wait: the rows must be there as soon as F5 returns, before the figures are.
        QVERIFY(estadisticas->topLevelItemCount() > 0);
        QTRY_VERIFY(!w->Estadisticas->Calculando());
        // A client without documents gets a zero balance. An empty text here would mean that the
        // figures had not arrived.
        QCOMPARE(estadisticas->topLevelItem(0)->text(1), QStringLiteral("0,00"));
        // Choosing one tab must not make its neighbour; the mouse click below relies on this list
        // not existing yet.
        QVERIFY(!w->findChild<QTreeWidget*>(QStringLiteral("lvAcumulados")));
        // And by mouse, on its tab.
        QTabBar* pestanas = w->tabFichero->tabBar();
        // tabRect is in the tab bar's own coordinates, so the click goes to the bar and not to the
        // tab widget.
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(4).center());
        QCOMPARE(w->tabFichero->currentIndex(), 4);
        auto* acumulados = w->findChild<QTreeWidget*>(QStringLiteral("lvAcumulados"));
        QVERIFY(acumulados);
        QVERIFY(acumulados->isVisible());
    }

    // The level-0 gate, titled with the window's caption, asked by the first
    // calculation only, whichever tab asks next; F8 prints each tab's list
    // under the client's title.
    void puertaUnaVez() {
        // Declared before the window opens and kept until the case ends, so that questions asked
        // in between go to the script.
        pruebas::ContrasenaGuion contrasena;
        Cliente(7, "Siete");
        auto* w = Abrir();
        QVERIFY(w);
        GuardarContrasena(AccesoEstadisticas, QStringLiteral("Roble"));
        // A single answer for three calculations: a second question would find no answer left and
        // would show up in the list of questions compared below.
        pruebas::ContrasenaGuion::respuestas = {QStringLiteral("Roble")};
        for (int pagina : {3, 4, 5}) {
            w->PestanaSeleccionada(pagina);
            Tecla(Qt::Key_F5);
            Tecla(Qt::Key_F8);
        }
        QCOMPARE(pruebas::ContrasenaGuion::preguntas, QStringList{QStringLiteral("Clientes: Introduzca la contraseña para esta opción.")});
        const QStringList textos = e->impresion.Textos();
        // contains on a string list matches whole entries, so these titles must agree in spacing
        // and capitals. The documents title has no space before its colon, unlike the other two.
        QVERIFY(textos.contains(QStringLiteral("Estadísticas del cliente : 7 - Siete")));
        QVERIFY(textos.contains(QStringLiteral("Acumulados del cliente : 7 - Siete")));
        QVERIFY(textos.contains(QStringLiteral("Documentos del Cliente: 7 - Siete")));
        QCOMPARE(w->Estadisticas->lvEstadisticas->topLevelItem(0)->text(1), QStringLiteral("0,00"));
        QCOMPARE(w->Documentos->lvDocumentos->topLevelItem(0)->text(0), QStringLiteral("[Ninguno]"));
        // The documents list printed its one row.
        QVERIFY(textos.contains(QStringLiteral("[Ninguno]")));
    }
    // The statistics are read apart: F5 shows the labels at once and the
    // window answers while the figures are read; then they are the figures
    // the calculation gives on the window's own thread, date range and all.
    void estadisticasApartadas_data() {
        QTest::addColumn<bool>("conFechas");
        QTest::newRow("todas las fechas") << false;
        QTest::newRow("entre fechas") << true;
    }
    void estadisticasApartadas() {
        QFETCH(bool, conFechas);
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
        Cliente(7, "Siete");
        const QString fv = QStringLiteral("Facturas de Venta");
        // Numbers 4, 8 and 12 go to client 8 and must not be counted; 3, 6 and 9 are client 7's
        // without work 5. Dates run from 10-01-2026 to 19-04-2026 in steps of nine days, so the
        // date range cuts at both ends: of client 7's invoices it keeps 2, 3, 5, 6 and 7.
        for (int i = 1; i <= 12; ++i)
            pruebas::Documento(fv, i, {{QStringLiteral("Cliente"), i % 4 ? 7 : 8}, {QStringLiteral("Fecha"), QDate(2026, 1, 1).addDays(9 * i)},
                                       {QStringLiteral("Obra"), i % 3 ? 5 : 0}},
                               {{QStringLiteral("A"), i, 10.5 + i}, {QStringLiteral("B"), 2, 3.25}});
        // Due dates run from 12-02-2026 to 28-03-2026, so the fifth receipt falls outside the date
        // range. The third is pending, so that both states are present.
        for (int i = 1; i <= 5; ++i)
            pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), i},
                                                                      {QStringLiteral("Cliente"), 7},
                                                                      {QStringLiteral("Vencimiento"), QDate(2026, 2, 1).addDays(11 * i)},
                                                                      {QStringLiteral("Obra"), i % 2 ? 5 : 0},
                                                                      {QStringLiteral("Importe"), 20.0f + i},
                                                                      {QStringLiteral("Moneda"), std::int16_t(2)},
                                                                      {QStringLiteral("Estado"), i == 3 ? QStringLiteral("Pendiente") : QStringLiteral("Pagado")}});
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(w->Texto(clientes::kCodigo), QStringLiteral("7"));
        w->PestanaSeleccionada(3);
        PestanaEstadisticas* pestana = w->Estadisticas;
        if (conFechas) {
            pestana->chkFecha_1->setChecked(true);
            pestana->texFecha_2->setText(QStringLiteral("15-01-2026"));
            pestana->texFecha_3->setText(QStringLiteral("20-03-2026"));
        }
        // The same figures made on this thread, by the calculation the tab made before.
        figuras::OpcionesEstadisticas o;
        o.codigo = QStringLiteral("7");
        for (int c = 2; c < pestana->lvEstadisticas->columnCount(); ++c) o.obras << pestana->lvEstadisticas->headerItem()->text(c);
        o.conFechas = conFechas;
        o.desde = QStringLiteral("15-01-2026");
        o.hasta = QStringLiteral("20-03-2026");
        figuras::Tabla esperada;
        // Worked out before the hook below is installed, so this calculation cannot be the one
        // that is held.
        figuras::CalcularEstadisticasCifras(figuras::CifrasClientes(), figuras::TitularCliente(), o, esperada);
        QStringList esperadas;
        for (const QStringList& f : esperada.filas) esperadas << f.join(QLatin1Char('|'));
        // The read held at its start.
        QSemaphore permiso, llegada;
        // Other steps pass straight through. At the named one the read reports its arrival and
        // then waits for a permit, for ten seconds at most, so that it cannot hang for good.
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso != QStringLiteral("cifras apartadas")) return;
            llegada.release();
            permiso.tryAcquire(1, 10000);
        });
        // A failed check returns early, so the clean-up sits in a guard. Declared after the
        // semaphores, it runs before they are destroyed: it frees a read still waiting and then
        // removes the hook that refers to them.
        const auto quitar = qScopeGuard([&] {
            permiso.release(100);
            FijarPuntosDeControl({});
        });
        Tecla(Qt::Key_F5);
        // This wait runs no events, so the arrival must come from another thread. If the read ran
        // on this one, F5 would sit in the hook until its timeout and Calculando() would no longer
        // hold afterwards.
        QVERIFY(llegada.tryAcquire(1, 5000));
        QVERIFY(pestana->Calculando());
        int vueltas = 0;
        // A zero timer fires only from the event loop, so the count of 1 shows that the window's
        // thread is still serving events with the read held.
        QTimer::singleShot(0, w, [&] { ++vueltas; });
        QCoreApplication::processEvents();
        QCOMPARE(vueltas, 1);
        // The labels at once, their figures empty.
        QTreeWidget* lista = pestana->lvEstadisticas;
        QCOMPARE(lista->topLevelItemCount(), static_cast<int>(esperada.filas.size()));
        for (int f = 0; f < lista->topLevelItemCount(); ++f) {
            QCOMPARE(lista->topLevelItem(f)->text(0), esperada.filas[static_cast<std::size_t>(f)][0]);
            QCOMPARE(lista->topLevelItem(f)->text(1), QString());
        }
        // One permit lets the held read go on; the wait that follows runs the event loop, through
        // which its result can reach the list.
        permiso.release();
        QTRY_VERIFY(!pestana->Calculando());
        QCOMPARE(pruebas::FilasTexto(lista), esperadas);
        // Two empty calculations would also agree with each other, so this makes sure that the
        // records really gave a balance.
        QVERIFY(esperadas.first() != QStringLiteral("Saldo Actual|0,00|0,00"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaFigurasClientes)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasClientes.moc"
