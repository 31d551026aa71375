// The sales invoice and sales note window offscreen inside the real main
// window: opened from each menu item, a missing payment method, the unsaved
// changes of an invoice made from notes, saving over its notes and deleting
// it with stock, receipts and notes, a note made from a delivery note, two
// windows on one number and the SMS window. What it shares with the purchase
// invoice window, and with every document window, is tested once in
// tests/documents/design/tst_VentanaDocumento.cpp.

#include "app/Composicion.h"
#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/modContrasenaSMS.h"
#include "core/modVariablesPublicas.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "gui/RegistroVentanas.h"
#include "gui/RejillaEditable.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "gui/modRutinasVentanas.h"
#include "documents/design/RejillaLineas.h"
#include "support/AccionesPrueba.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/FacturasPrueba.h"
#include "support/OtroPrograma.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "support/RemesaRetenida.h"
#include "utilities/frmUtiSMS.h"

#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <optional>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;
using pruebas::Campos;
using pruebas::Registro;

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kNotas = QStringLiteral("Notas de Venta");
using RecibosGuardados = QList<QPair<double, int>>;  // Importe, Moneda

QStringList Filas(const db::SentenciaSql& sql) { return pruebas::FilasFormateadas(sql); }

QString Stock(const QString& articulo) {
    return FormatearValor(BaseDatosCompartida().Scalar("SELECT Stock FROM Articulos WHERE Referencia = ?", {db::Valor(articulo)}));
}

LineasDocumento::Fila Fila(const QString& articulo, const QString& cantidad, const QString& precio) {
    return pruebas::FilaTecleada(articulo, cantidad, precio);
}
pruebas::Campos Cabecera() { return pruebas::CabeceraVenta(); }
void Albaranes(float prontoPago = 2.0f, const QString& marca = QStringLiteral("En Facturas de Venta nº 1500010")) {
    pruebas::AlbaranesFacturados(prontoPago, marca);
}

}  // namespace

class PruebaVentanaFacVentas : public PruebaConPrincipal {
    Q_OBJECT

    frmFacVentas* Abrir(const QString& item) { return qobject_cast<frmFacVentas*>(AbrirDesde(item)); }
    // A new document 15/00001 of 03-06-2015 for client 1 paid in three
    // instalments, with the rows given.
    static void Nuevo(frmFacVentas* w, std::vector<LineasDocumento::Fila> filas) {
        pruebas::DocumentoNuevo(w, QStringLiteral("15"), QStringLiteral("00001"), QStringLiteral("03-06-2015"), QStringLiteral("1"),
                                QStringLiteral("1"), std::move(filas));
    }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        pruebas::EmpresaFacturasVenta();
    }
    void cleanup() { CerrarPrincipal(); }

    // Each menu item and the toolbar's button open the window on its kind.
    void desdeElMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("facturas") << "mnuVenFacturas" << kFacturas;
        QTest::newRow("barra") << "facturasventa" << kFacturas;
        QTest::newRow("notas") << "mnuVenNotas" << kNotas;
    }
    void desdeElMenu() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        gModoB = true;
        frmFacVentas* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
    }

    // No payment method, or one not on file: no schedule, the whole total pending.
    void sinFormaDePago_data() {
        QTest::addColumn<QString>("forma");
        QTest::newRow("vacía") << "";
        QTest::newRow("que no existe") << "9";
    }
    void sinFormaDePago() {
        QFETCH(QString, forma);
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10,00"))});
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 3);
        // Typed but never left: the save still follows the box.
        w->bdCampo.at(8)->setText(forma);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Filas("SELECT COUNT(*) FROM [Recibos de Clientes]"), QStringList{"0"});
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 0);
        QCOMPARE(w->etiImportes.at(9)->text(), QStringLiteral("0,00"));
        QCOMPARE(w->etiImportes.at(10)->text(), QStringLiteral("10,00"));
    }

    // The same schedule whoever the client is: due the instalments' days
    // after the date (10-03-2026 + 30 and 60 days: 09-04-2026 and
    // 09-05-2026), moved only by a client's payment days (the 15th: 15-04
    // and 15-05). On screen and stored alike (an invoice needs its client
    // to be saved: the empty box's schedule is the one on screen).
    void vencimientosDelCliente_data() {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("recibos");
        const QStringList plazos{"09-04-2026|50.00|Pendiente", "09-05-2026|50.00|Pendiente"};
        QTest::newRow("sin cliente") << "" << plazos;
        QTest::newRow("cliente que no existe") << "99" << plazos;
        QTest::newRow("cliente sin días de pago") << "1" << plazos;
        QTest::newRow("cliente con día de pago 15") << "2" << QStringList{"15-04-2026|50.00|Pendiente", "15-05-2026|50.00|Pendiente"};
    }
    void vencimientosDelCliente() {
        QFETCH(QString, cliente);
        QFETCH(QStringList, recibos);
        pruebas::FormaPagoPlazos(2, {{30, 50}, {60, 50}});
        Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), "Carpintería Sur"},
                                              {QStringLiteral("Dia Pago 1"), std::int16_t(15)}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        pruebas::DocumentoNuevo(w, QStringLiteral("26"), QStringLiteral("00001"), QStringLiteral("10-03-2026"), cliente, QStringLiteral("2"),
                                {Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100,00"))});
        QStringList vistos;
        for (int i = 0; i < w->lvRecibos->topLevelItemCount(); ++i)
            vistos << w->lvRecibos->topLevelItem(i)->text(1) + QLatin1Char('|') + w->lvRecibos->topLevelItem(i)->text(2);
        QCOMPARE(vistos, (QStringList{recibos[0].section(QLatin1Char('|'), 0, 0) + "|50,00", recibos[1].section(QLatin1Char('|'), 0, 0) + "|50,00"}));
        if (cliente.isEmpty()) {
            e->ui.Responder(Respuesta::No);  // the closing question on the new invoice
            return;
        }
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(e->Textos(), QStringList{});
        QCOMPARE(Filas("SELECT Vencimiento, printf('%.2f', Importe), Estado FROM [Recibos de Clientes] WHERE Factura = 2600001 ORDER BY Orden"),
                 recibos);
    }

    // By keyboard between two stored invoices: the one shown before leaves
    // nothing behind (its notes, its second line, its amounts), Guardar
    // stays off all the way, and back on the last the screen is the one
    // the window opened with.
    void moverConTeclas() {
        Campos otra = Cabecera();
        otra.push_back({QStringLiteral("Observaciones"), QStringLiteral("Entregar por la tarde")});
        otra.push_back({QStringLiteral("Gastos"), 3.5f});
        pruebas::Documento(kFacturas, 1500011, Cabecera(), {{QStringLiteral("A"), 1, 5}});
        pruebas::Documento(kFacturas, 1500012, otra, {{QStringLiteral("A"), 2, 7}, {QStringLiteral("B"), 1, 4}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        const auto pantalla = [w] {
            QStringList r;
            for (const auto& [i, caja] : w->bdCampo) r << QStringLiteral("%1=%2").arg(i).arg(TextoControl(caja));
            for (const auto& [i, etiqueta] : w->etiImportes) r << QStringLiteral("i%1=%2").arg(i).arg(etiqueta->text());
            r << QStringLiteral("filas=%1").arg(w->gridArticulos->model()->rowCount());
            return r;
        };
        const QStringList alAbrir = pantalla();
        const int filas = w->gridArticulos->model()->rowCount();
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00012"));
        QCOMPARE(w->bdCampo.at(5)->text(), QStringLiteral("Entregar por la tarde"));
        auto* guardar = w->findChild<QAction*>(QStringLiteral("guardar"));
        QVERIFY(guardar && !guardar->isEnabled());
        QSignalSpy cambios(guardar, &QAction::changed);
        w->bdCampo.at(5)->setFocus();
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00011"));
        QCOMPARE(w->bdCampo.at(5)->text(), QString());
        QCOMPARE(w->gridArticulos->model()->rowCount(), filas - 1);  // one line fewer
        QVERIFY(!guardar->isEnabled());
        QVERIFY(!w->Ciclo()->modificado());
        w->bdCampo.at(5)->setFocus();
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(pantalla(), alAbrir);
        QVERIFY(!guardar->isEnabled());
        QCOMPARE(cambios.count(), 0);  // never unlocked on the way
    }

    // A stored invoice of 100,00 euros whose receipts were written in
    // pesetas, before the company changed its main currency: each row shows
    // its own currency, "Suma Recibos:" and "Pendiente Cobro:" count it in
    // euros at 166,386 (4.992 pta = 30,0025 → 30,00; 6.655 pta = 39,9974 →
    // 40,00; 3.328 pta = 20,0016 → 20,00), as the save's check of the total does.
    void recibosEnOtraMoneda_data() {
        QTest::addColumn<RecibosGuardados>("recibos");
        QTest::addColumn<QStringList>("importes");                // as the list shows them
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("pendiente");
        QTest::newRow("todos en pesetas") << RecibosGuardados{{4992, 1}, {4992, 1}, {6655, 1}}
                                          << QStringList{"4.992", "4.992", "6.655"} << "100,00" << "0,00";
        QTest::newRow("uno en pesetas, dos en euros") << RecibosGuardados{{4992, 1}, {30, 2}, {40, 2}}
                                                      << QStringList{"4.992", "30,00", "40,00"} << "100,00" << "0,00";
        QTest::newRow("pesetas que no cubren el total") << RecibosGuardados{{4992, 1}, {3328, 1}}
                                                        << QStringList{"4.992", "3.328"} << "50,00" << "50,00";
    }
    void recibosEnOtraMoneda() {
        QFETCH(RecibosGuardados, recibos);
        QFETCH(QStringList, importes);
        QFETCH(QString, suma);
        QFETCH(QString, pendiente);
        pruebas::Documento(kFacturas, 1500011, Cabecera(), {{QStringLiteral("A"), 1, 100}});
        for (int i = 0; i < recibos.size(); ++i)
            Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), i + 1},
                                                             {QStringLiteral("Factura"), 1500011},
                                                             {QStringLiteral("Cliente"), 1},
                                                             {QStringLiteral("Importe"), recibos[i].first},
                                                             {QStringLiteral("Moneda"), std::int16_t(recibos[i].second)},
                                                             {QStringLiteral("Estado"), "Pendiente"}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00011"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("100,00"));
        QStringList mostrados;
        for (int i = 0; i < w->lvRecibos->topLevelItemCount(); ++i) mostrados << w->lvRecibos->topLevelItem(i)->text(2);
        QCOMPARE(mostrados, importes);
        QCOMPARE(w->etiImportes.at(9)->text(), suma);
        QCOMPARE(w->etiImportes.at(10)->text(), pendiente);
    }

    // On a 1024×768 screen every column of the line grid shows its title and
    // its longest value whole: a note's heading line, a long description and
    // amounts; the description takes the free width.
    void columnasEnteras() {
        const QString larga = QStringLiteral("Tablero de roble macizo barnizado, canto romo");
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 2600001,
                           {{QStringLiteral("Fecha"), db::Valor(QDate(2026, 2, 3))}, {QStringLiteral("Cliente"), 1},
                            {QStringLiteral("Facturado"), true}, {QStringLiteral("Documento"), "En Facturas de Venta nº 2600005"}},
                           {{QStringLiteral("A"), 1234.5, 98765.43, 0, 0, 0, 0, {{QStringLiteral("Descripcion"), larga}}}});
        pruebas::Documento(kFacturas, 2600005, Cabecera(), {{QStringLiteral("ALBARA2600001"), 0}});
        principal->resize(1024, 768);
        QApplication::processEvents();
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00005"));
        QApplication::processEvents();
        QTableView* grid = w->gridArticulos;
        const QAbstractItemModel* m = grid->model();
        QVERIFY(m->data(m->index(0, lineas::kDescripcion)).toString().startsWith(QStringLiteral("Albarán nº 26/00001")));
        QCOMPARE(m->data(m->index(1, lineas::kDescripcion)).toString(), larga);
        // The item delegate leaves a focus margin and a pixel on each side of the text.
        const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        const QHeaderView* h = grid->horizontalHeader();
        int suma = 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            suma += grid->columnWidth(c);
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(grid->columnWidth(c) >= h->fontMetrics().horizontalAdvance(titulo) + margen, qPrintable(titulo));
            for (int f = 0; f < m->rowCount(); ++f) {
                const QString texto = m->data(m->index(f, c)).toString();
                const QVariant letra = m->data(m->index(f, c), Qt::FontRole);
                const QFontMetrics fm(letra.isValid() ? letra.value<QFont>() : grid->font());
                QVERIFY2(grid->columnWidth(c) >= fm.horizontalAdvance(texto) + margen,
                         qPrintable(QStringLiteral("%1: «%2» (%3)").arg(titulo, texto).arg(grid->columnWidth(c))));
            }
        }
        QVERIFY(suma >= grid->viewport()->width());
    }

    // Moving away from a changed stored invoice asks first (Cancel keeps the
    // edits); closing with Yes and a refused save keeps the window open and changed.
    void cambiosSinGuardar() {
        Albaranes();
        pruebas::Documento(kFacturas, 1500011, Cabecera(), {{QStringLiteral("A"), 1, 5}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("anterior"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00010"));
        w->bdCampo.at(5)->setText(QStringLiteral("cambio"));
        e->ui.Responder(Respuesta::Cancelar);
        w->toolFichero_ButtonClick(QStringLiteral("siguiente"));
        QCOMPARE(e->Textos().value(0), QStringLiteral("La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00010"));
        QVERIFY(w->Ciclo()->modificado());
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        QPointer<QWidget> vigilada(w);
        w->Cerrar();
        QApplication::processEvents();
        QVERIFY(vigilada);
        QCOMPARE(e->Textos().value(2), QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."));
        QVERIFY(w->Ciclo()->modificado());
        QCOMPARE(w->bdCampo.at(5)->text(), QStringLiteral("cambio"));
        e->ui.Responder(Respuesta::No);
    }

    // Saved over its notes with the option on, and saved again, the invoice
    // keeps each note's early-payment row as a line of its own that adds
    // nothing (Alto -1, the amount as Cantidad, no Precio): the discount is
    // the header's percentage, as the stored invoice's figures count it.
    void guardarSobreAlbaranes_data() {
        QTest::addColumn<float>("prontoPago");
        QTest::addColumn<QStringList>("lineas");
        const QStringList primero{"1||Albarán nº 15/00042 del 03-06-2015|0|0|0", "2|A||0|1|10", "3|B||0|2|5", "4|A||0|1|20"};
        const QStringList segundo{"||Albarán nº 15/00043 del 04-06-2015|0|0|0", "|B||0|1|7"};
        auto numeradas = [](QStringList filas, int desde) {
            for (QString& f : filas) f.prepend(QString::number(desde++));
            return filas;
        };
        QTest::newRow("con pronto pago") << 2.0f << primero + QStringList{"5||Dto. PP: 2% s/ 40,00|-1|0,8|0"} + numeradas(segundo, 6);
        QTest::newRow("sin pronto pago") << 0.0f << primero + numeradas(segundo, 5);
    }
    void guardarSobreAlbaranes() {
        QFETCH(float, prontoPago);
        QFETCH(QStringList, lineas);
        Albaranes(prontoPago);
        GuardarOpcion(QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        // The invoice's figures survive the saves: each note keeps its own discount.
        const QString total = w->etiImportes.at(8)->text();
        QCOMPARE(total, prontoPago != 0 ? QStringLiteral("46,20") : QStringLiteral("47,00"));
        for (const QString& cambio : {QStringLiteral("cambio"), QStringLiteral("otro cambio")}) {
            w->bdCampo.at(5)->setText(cambio);
            w->toolFichero_ButtonClick(QStringLiteral("guardar"));
            QVERIFY(!w->Ciclo()->modificado());
            QCOMPARE(Filas("SELECT Linea, Articulo, Descripcion, Alto, Cantidad, Precio FROM [Lineas Facturas de Venta] "
                           "WHERE Numero = 1500010 ORDER BY Linea"),
                     lineas);
            const TotalesDocumento t = CalcularTotalesDocumento(1500010, kFacturas);
            QCOMPARE(w->etiImportes.at(3)->text(), FormatearValor(db::Valor(t.importeDtoPP.ADoble()), 2));
            QCOMPARE(!t.importeDtoPP.EsCero(), prontoPago != 0);
            QCOMPARE(w->etiImportes.at(8)->text(), FormatearValor(db::Valor(t.total.ADoble()), 2));
            QCOMPARE(w->etiImportes.at(8)->text(), total);
        }
        QVERIFY(e->Textos().isEmpty());
    }

    // Deleting an invoice saved over its notes undoes that save: the notes it
    // billed (by either mark) are pending again unless another invoice still
    // refers to them, and the stock is what it was before the invoice, also
    // after a note's row was changed in it.
    void eliminarGuardadaSobreAlbaranes_data() {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<bool>("copia");
        QTest::addColumn<QString>("stockGuardada");
        QTest::addColumn<QStringList>("albaranes");
        const QString conversion = QStringLiteral("En Facturas de Venta nº 1500010");
        const QStringList libres{"1500042|0|", "1500043|0|"};
        QTest::newRow("sin cambios") << conversion << QString() << false << "10|5" << libres;
        QTest::newRow("marca de facturacion") << QStringLiteral("En Factura nº 1500010") << QString() << false << "10|5" << libres;
        QTest::newRow("cantidad cambiada") << conversion << QStringLiteral("3") << false << "8|5" << libres;
        QTest::newRow("otra factura") << conversion << QString() << true << "10|5"
                                      << QStringList{"1500042|0|", "1500043|1|" + conversion};
    }
    void eliminarGuardadaSobreAlbaranes() {
        QFETCH(QString, marca);
        QFETCH(QString, cantidad);
        QFETCH(bool, copia);
        QFETCH(QString, stockGuardada);
        QFETCH(QStringList, albaranes);
        Albaranes(2.0f, marca);
        if (copia) pruebas::Documento(kFacturas, 1500009, Cabecera(), {{QStringLiteral("ALBARA1500043"), 0}});
        GuardarOpcion(QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00010"));
        w->bdCampo.at(5)->setText(QStringLiteral("cambio"));
        if (!cantidad.isEmpty()) w->Ciclo()->Lineas().PonerTexto(1, lineas::kCantidad, cantidad);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Stock(QStringLiteral("A")) + QLatin1Char('|') + Stock(QStringLiteral("B")), stockGuardada);
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(Filas("SELECT COUNT(*) FROM [Cabecera Facturas de Venta] WHERE Numero = 1500010"), QStringList{"0"});
        QCOMPARE(Filas("SELECT Numero, Facturado <> 0, Documento FROM [Cabecera Albaranes de Venta] ORDER BY Numero"),
                 albaranes);
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("10"));
        QCOMPARE(Stock(QStringLiteral("B")), QStringLiteral("5"));
    }

    // A reference to a note no longer on file leaves one empty row.
    void albaranBorrado() {
        pruebas::Documento(kFacturas, 1500010, Cabecera(), {{QStringLiteral("A"), 1, 5}, {QStringLiteral("ALBARA1500099"), 0}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        const LineasDocumento& l = w->Ciclo()->Lineas();
        QCOMPARE(l.Filas(), 2);
        QCOMPARE(l.Texto(0, lineas::kArticulo), QStringLiteral("A"));
        QCOMPARE(l.Texto(1, lineas::kArticulo), QString());
        QCOMPARE(l.Texto(1, lineas::kDescripcion), QString());
    }

    // Deleting releases the notes no other document bills; the question
    // names the paid receipt; the receipts go with Yes (paid ones too) and
    // stay with their invoice's number with No.
    void eliminar_data() {
        QTest::addColumn<Respuesta>("recibos");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("sí") << Respuesta::Si << QStringList{};
        QTest::newRow("no") << Respuesta::No << QStringList{"1|1500010", "2|1500010"};
    }
    void eliminar() {
        QFETCH(Respuesta, recibos);
        QFETCH(QStringList, quedan);
        Albaranes();
        // A copy of the invoice bills 1500043 again.
        pruebas::Documento(kFacturas, 1500009, Cabecera(), {{QStringLiteral("ALBARA1500043"), 0}});
        Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 1}, {QStringLiteral("Factura"), 1500010},
                                                         {QStringLiteral("Estado"), "Pagado"}});
        Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 2}, {QStringLiteral("Factura"), 1500010}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00010"));
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(recibos);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().value(1),
                 QStringLiteral("El recibo nº 1 ya está pagado o remesado.\n¿Desea eliminar también los recibos de la factura?"));
        QCOMPARE(Filas("SELECT Numero, Facturado <> 0, Documento FROM [Cabecera Albaranes de Venta] ORDER BY Numero"),
                 (QStringList{"1500042|0|", "1500043|1|En Facturas de Venta nº 1500010"}));
        QCOMPARE(Filas("SELECT [Numero Recibo], Factura FROM [Recibos de Clientes] ORDER BY 1"), quedan);
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("10"));
        QCOMPARE(Filas("SELECT COUNT(*) FROM [Lineas Facturas de Venta] WHERE Numero = 1500010"), QStringList{"0"});
    }

    // A stored invoice whose total changes no longer matches its receipts:
    // the save says so and names those paid or in a remittance, which stay;
    // on Yes the pending ones are replaced by the schedule of what is left.
    void totalDistintoDeRecibos_data() {
        QTest::addColumn<QStringList>("estados");  // of receipts 1, 2 and 3
        QTest::addColumn<bool>("tomado");          // receipt 3 held by another program's remittance
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("recibos");
        const QString distinto = QStringLiteral("El total de la Factura de Venta (200,00) no coincide con la suma de sus recibos (100,00).\n");
        const QString pregunta = QStringLiteral("¿Desea sustituir los recibos pendientes por los vencimientos de la forma de pago?");
        const QStringList pendientes{"Pendiente", "Pendiente", "Pendiente"};
        const QStringList antes{"1|30.00|Pendiente|03-06-2015", "2|30.00|Pendiente|03-07-2015", "3|40.00|Pendiente|02-08-2015"};
        QTest::newRow("pendientes, sí") << pendientes << false << Respuesta::Si << distinto + pregunta
                                        << QStringList{"1|60.00|Pendiente|03-06-2015", "2|60.00|Pendiente|03-07-2015",
                                                       "3|80.00|Pendiente|02-08-2015"};
        QTest::newRow("pendientes, no") << pendientes << false << Respuesta::No << distinto + pregunta << antes;
        QTest::newRow("uno pagado") << QStringList{"Pagado", "Pendiente", "Pendiente"} << false << Respuesta::Si
                                    << distinto + "El recibo nº 1 ya está pagado o remesado y se mantiene.\n" + pregunta
                                    << QStringList{"1|30.00|Pagado|03-06-2015", "2|72.86|Pendiente|03-07-2015",
                                                   "3|97.14|Pendiente|02-08-2015"};
        QTest::newRow("uno en una remesa") << pendientes << true << Respuesta::Si
                                           << distinto + "El recibo nº 3 está en la remesa que otro programa está haciendo ahora y se "
                                                         "mantiene.\n" + pregunta
                                           << QStringList{"3|40.00|Pendiente|02-08-2015", "4|68.57|Pendiente|03-07-2015",
                                                          "5|91.43|Pendiente|02-08-2015"};
        QTest::newRow("ninguno pendiente") << QStringList{"Pagado", "Remesa", "Pagado"} << false << Respuesta::Aceptar
                                           << distinto + "Los recibos nº 1, 2 y 3 ya están pagados o remesados y se mantienen."
                                           << QStringList{"1|30.00|Pagado|03-06-2015", "2|30.00|Remesa|03-07-2015",
                                                          "3|40.00|Pagado|02-08-2015"};
    }
    void totalDistintoDeRecibos() {
        QFETCH(QStringList, estados);
        QFETCH(bool, tomado);
        QFETCH(Respuesta, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, recibos);
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100,00"))});
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        const db::SentenciaSql sql("SELECT [Numero Recibo], printf('%.2f', Importe), Estado, Vencimiento FROM [Recibos de Clientes] "
                                   "WHERE Factura = 1500001 ORDER BY 1");
        QCOMPARE(Filas(sql).size(), 3);
        db::BaseDatos& bd = BaseDatosCompartida();
        for (int i = 0; i < 3; ++i)
            bd.Execute("UPDATE [Recibos de Clientes] SET Estado = ? WHERE [Numero Recibo] = ?", {db::Valor(estados[i]), db::Valor(i + 1)});
        // Another program's remittance takes receipt 3 and is held before its file.
        std::optional<pruebas::RemesaRetenida> remesa;
        if (tomado) {
            const QString banco = QDir::current().absoluteFilePath(QStringLiteral("banco"));
            QVERIFY(QDir().mkpath(banco));
            remesa.emplace(QStringList{"3"}, banco);
            QVERIFY(remesa->Retenida());
        }
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kCantidad);
        pruebas::Teclear(QStringLiteral("2"));
        pruebas::TeclaEnFoco(Qt::Key_Return);
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("200,00"));
        e->ui.Responder(respuesta);
        pruebas::TeclaEnFoco(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Filas(sql), recibos);
        QCOMPARE(w->lvRecibos->topLevelItemCount(), recibos.size());
        // Let go, the remittance finds its receipt as it took it.
        if (remesa) QCOMPARE(remesa->Fin(), QStringLiteral("escrita"));
    }

    // A corrected invoice's pending receipts are replaced by what the kept
    // ones (paid, remitted) leave of the total, over the instalments they do
    // not cover (the first one per receipt kept), by those instalments' own
    // shares and at their own dates. Invoice of 03-06-2015, method 1: 0, 30
    // and 60 days at 30, 30 and 40 %. Nothing left to charge, or no method:
    // no receipt deleted or written, and the window says why, also when
    // another program's payment while the question waits leaves nothing.
    void sustituirRecibos_data() {
        QTest::addColumn<QStringList>("antes");     // importe|estado|vencimiento of receipts 1, 2...
        QTest::addColumn<QString>("cantidad");      // of the invoice's one line at 10,00 (it was 10)
        QTest::addColumn<QString>("forma");
        QTest::addColumn<int>("pagaOtro");          // the receipt another program pays while the question waits
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QStringList>("despues");   // numero|orden|importe|estado|vencimiento
        const auto distinto = [](const char* total, const char* suma) {
            return QStringLiteral("El total de la Factura de Venta (%1) no coincide con la suma de sus recibos (%2).\n").arg(total, suma);
        };
        const QString pagado1 = QStringLiteral("El recibo nº 1 ya está pagado o remesado y se mantiene.\n");
        const QString pregunta = QStringLiteral("¿Desea sustituir los recibos pendientes por los vencimientos de la forma de pago?");
        const QStringList tres{"30|Pagado|03-06-2015", "30|Pendiente|03-07-2015", "40|Pendiente|02-08-2015"};
        const QStringList tresAntes{"1|1|30.00|Pagado|03-06-2015", "2|2|30.00|Pendiente|03-07-2015", "3|3|40.00|Pendiente|02-08-2015"};
        const QStringList mitades{"50|Pagado|03-06-2015", "50|Pendiente|03-07-2015"};
        const QString sinPlazos = QStringLiteral(
            "La forma de pago no da ningún vencimiento (está vacía, no existe o no tiene plazos) y los recibos pendientes se mantienen.");
        const QStringList mitadesAntes{"1|1|50.00|Pagado|03-06-2015", "2|2|50.00|Pendiente|03-07-2015"};
        // 170 over the second and third instalments, 30 : 40: 72,857 and 97,142.
        QTest::newRow("uno pagado, total a 200")
            << tres << "20" << "1" << 0 << QStringList{distinto("200,00", "100,00") + pagado1 + pregunta}
            << QStringList{"1|1|30.00|Pagado|03-06-2015", "2|2|72.86|Pendiente|03-07-2015", "3|3|97.14|Pendiente|02-08-2015"};
        QTest::newRow("nada que cobrar")
            << mitades << "5" << "1" << 0
            << QStringList{distinto("50,00", "100,00") + pagado1 +
                           "El recibo que se mantiene ya suma el total (50,00): no queda nada por cobrar y los recibos pendientes se "
                           "mantienen."}
            << mitadesAntes;
        QTest::newRow("cobrado de más")
            << mitades << "3" << "1" << 0
            << QStringList{distinto("30,00", "100,00") + pagado1 +
                           "El recibo que se mantiene suma 50,00, 20,00 más que el total (30,00): no queda nada por cobrar y los recibos "
                           "pendientes se mantienen. Los 20,00 que se deben al cliente debe liquidarlos usted."}
            << mitadesAntes;
        const QStringList sinVencimientos{distinto("200,00", "100,00") + pagado1 + sinPlazos};
        QTest::newRow("sin forma de pago") << tres << "20" << "" << 0 << sinVencimientos << tresAntes;
        QTest::newRow("forma de pago que no existe") << tres << "20" << "9" << 0 << sinVencimientos << tresAntes;
        QTest::newRow("todos pagados")
            << QStringList{"30|Pagado|03-06-2015", "30|Pagado|03-07-2015", "40|Pagado|02-08-2015"} << "20" << "1" << 0
            << QStringList{distinto("200,00", "100,00") + "Los recibos nº 1, 2 y 3 ya están pagados o remesados y se mantienen."}
            << QStringList{"1|1|30.00|Pagado|03-06-2015", "2|2|30.00|Pagado|03-07-2015", "3|3|40.00|Pagado|02-08-2015"};
        // Three kept cover the three instalments: the 100 left is due at the last one's date.
        QTest::newRow("plazos cubiertos")
            << QStringList{"30|Pagado|03-06-2015", "30|Pagado|03-07-2015", "40|Remesa|02-08-2015", "10|Pendiente|02-08-2015"} << "20"
            << "1" << 0
            << QStringList{distinto("200,00", "110,00") + "Los recibos nº 1, 2 y 3 ya están pagados o remesados y se mantienen.\n" + pregunta}
            << QStringList{"1|1|30.00|Pagado|03-06-2015", "2|2|30.00|Pagado|03-07-2015", "3|3|40.00|Remesa|02-08-2015",
                           "4|3|100.00|Pendiente|02-08-2015"};
        // Both pending when asked; receipt 1 paid meanwhile leaves nothing to charge.
        QTest::newRow("pagado mientras pregunta")
            << QStringList{"50|Pendiente|03-06-2015", "50|Pendiente|03-07-2015"} << "5" << "1" << 1
            << QStringList{distinto("50,00", "100,00") + pregunta,
                           "El recibo nº 1 ha cambiado entretanto y no se ha sustituido.\nEl recibo que se mantiene ya suma el total "
                           "(50,00): no queda nada por cobrar y los recibos pendientes no se han sustituido."}
            << QStringList{"1|1|50.00|Pagado|03-06-2015", "2|2|50.00|Pendiente|03-07-2015"};
    }
    void sustituirRecibos() {
        QFETCH(QStringList, antes);
        QFETCH(QString, cantidad);
        QFETCH(QString, forma);
        QFETCH(int, pagaOtro);
        QFETCH(QStringList, mensajes);
        QFETCH(QStringList, despues);
        Campos cabecera = Cabecera();
        cabecera.push_back({QStringLiteral("Forma de Pago"), 1});
        pruebas::Documento(kFacturas, 1500010, cabecera, {{QStringLiteral("A"), 10, 10}});
        BaseDatosCompartida().Execute("UPDATE Articulos SET Stock = 1000");
        for (int i = 0; i < antes.size(); ++i) {
            const QStringList c = antes[i].split(QLatin1Char('|'));
            Registro(QStringLiteral("Recibos de Clientes"),
                     {{QStringLiteral("Numero Recibo"), i + 1}, {QStringLiteral("Factura"), 1500010}, {QStringLiteral("Orden"), std::int16_t(i + 1)},
                      {QStringLiteral("Cliente"), 1}, {QStringLiteral("Importe"), c[0].toFloat()}, {QStringLiteral("Moneda"), 2},
                      {QStringLiteral("Estado"), c[1]}, {QStringLiteral("Vencimiento"), db::Valor(QDate::fromString(c[2], "dd-MM-yyyy"))}});
        }
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00010"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("100,00"));
        if (forma != QLatin1String("1")) w->bdCampo.at(8)->setText(forma);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kCantidad);
        pruebas::Teclear(cantidad);
        pruebas::TeclaEnFoco(Qt::Key_Return);
        pruebas::OtroPrograma otro(BaseDatosCompartida().Name());
        bool pagado = false;
        e->ui.Vigilar([&] {
            if (pagaOtro && !pagado)
                pagado = otro.Sql(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE \"Numero Recibo\" = %1")
                                      .arg(pagaOtro)) == SQLITE_OK;
            return pruebas::FueraDeTransaccion();
        });
        e->ui.Responder(mensajes[0].endsWith(QLatin1Char('?')) ? Respuesta::Si : Respuesta::Aceptar);
        if (mensajes.size() > 1) e->ui.Responder(Respuesta::Aceptar);
        pruebas::TeclaEnFoco(Qt::Key_G, Qt::ControlModifier);
        e->ui.Vigilar(pruebas::FueraDeTransaccion);
        QCOMPARE(pagado, pagaOtro != 0);
        QCOMPARE(e->Textos(), mensajes);
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Filas("SELECT [Numero Recibo], Orden, printf('%.2f', Importe), Estado, Vencimiento FROM [Recibos de Clientes] "
                       "WHERE Factura = 1500010 ORDER BY 1"),
                 despues);
        QCOMPARE(w->lvRecibos->topLevelItemCount(), despues.size());
    }

    // An invoice whose receipts another program's running remittance holds is
    // not deleted at all: told before the receipts' question, or, when the
    // remittance takes them while that question waits, refused by the
    // delete's transaction; nothing is deleted and the remittance charges them
    // as it took them. Receipts charged while that question waits stop the
    // delete too: the answer was given for pending ones. Once the remittance
    // has ended, or its program is gone, the invoice is deleted as any other.
    void eliminarConRecibosEnUnaRemesa_data() {
        QTest::addColumn<QString>("remesa");
        QTest::addColumn<QStringList>("textos");  // after the delete's first question
        QTest::addColumn<bool>("eliminada");
        const QString tomados = QStringLiteral("Los recibos nº 1, 2 y 3 están en la remesa que otro programa está haciendo ahora: no se "
                                               "puede eliminar la factura hasta que termine.");
        const QString pregunta = QStringLiteral("¿Desea eliminar también los recibos de la factura?");
        QTest::newRow("en curso") << QStringLiteral("en curso") << QStringList{tomados} << false;
        QTest::newRow("tomados durante la pregunta")
            << QStringLiteral("al preguntar") << QStringList{pregunta, QStringLiteral("Se ha producido el error nº 3045.\n") + tomados} << false;
        // Charged while the question waits: the user agreed to delete pending receipts, not charged ones.
        QTest::newRow("remesados durante la pregunta")
            << QStringLiteral("remesados al preguntar")
            << QStringList{pregunta, QStringLiteral("Se ha producido el error nº 3197.\nLos recibos nº 1, 2 y 3 se han pagado o remesado "
                                                    "después de la pregunta: no se ha eliminado la Factura de Venta.")}
            << false;
        QTest::newRow("terminada") << QStringLiteral("terminada")
                                   << QStringList{QStringLiteral("Los recibos nº 1, 2 y 3 ya están pagados o remesados.\n") + pregunta} << true;
        QTest::newRow("de un programa muerto") << QStringLiteral("muerta") << QStringList{pregunta} << true;
    }
    void eliminarConRecibosEnUnaRemesa() {
        QFETCH(QString, remesa);
        QFETCH(QStringList, textos);
        QFETCH(bool, eliminada);
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100,00"))});
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Filas("SELECT [Numero Recibo] FROM [Recibos de Clientes] WHERE Factura = 1500001 ORDER BY 1"), (QStringList{"1", "2", "3"}));
        const QString banco = QDir::current().absoluteFilePath(QStringLiteral("banco"));
        QVERIFY(QDir().mkpath(banco));
        std::optional<pruebas::RemesaRetenida> otra;
        const auto empezar = [&] {
            otra.emplace(QStringList{"1", "2", "3"}, banco);
            return otra->Retenida();
        };
        const bool alPreguntar = remesa.endsWith(QLatin1String("al preguntar"));
        if (!alPreguntar) QVERIFY(empezar());
        if (remesa == QLatin1String("terminada")) QCOMPARE(otra->Fin(), QStringLiteral("escrita"));
        if (remesa == QLatin1String("muerta")) otra->Matar();
        int mensajes = 0;
        bool retenida = false;
        e->ui.Vigilar([&] {
            // The receipts' question: the remittance takes them now.
            if (++mensajes == 2 && alPreguntar) {
                retenida = empezar();
                if (retenida && remesa == QLatin1String("remesados al preguntar")) retenida = otra->Fin() == QStringLiteral("escrita");
            }
            return pruebas::FueraDeTransaccion();
        });
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(textos.size() == 1 && !eliminada ? Respuesta::Aceptar : Respuesta::Si);
        if (textos.size() == 2) e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        e->ui.Vigilar(pruebas::FueraDeTransaccion);
        QCOMPARE(retenida, alPreguntar);
        QCOMPARE(e->Textos().mid(1), textos);
        QCOMPARE(Filas("SELECT COUNT(*) FROM [Cabecera Facturas de Venta] WHERE Numero = 1500001"), QStringList{eliminada ? "0" : "1"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM [Lineas Facturas de Venta] WHERE Numero = 1500001"), QStringList{eliminada ? "0" : "1"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM [Recibos de Clientes]"), QStringList{eliminada ? "0" : "3"});
        if (eliminada) return;
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00001"));
        if (remesa != QLatin1String("remesados al preguntar")) QCOMPARE(otra->Fin(), QStringLiteral("escrita"));
        QCOMPARE(Filas("SELECT Estado FROM [Recibos de Clientes] ORDER BY 1"), (QStringList{"Pagado", "Pagado", "Pagado"}));
    }

    // A receipt another program pays, or takes for its running remittance,
    // while the question waits is read again by the save: it stays, the rest
    // of the total is scheduled anew and the receipt is named after the save.
    void reciboPagadoEntretanto_data() {
        QTest::addColumn<bool>("remesa");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("estado");  // receipt 2's at the end
        QTest::newRow("pagado") << false << QStringLiteral("El recibo nº 2 ha cambiado entretanto y no se ha sustituido.") << "Pagado";
        QTest::newRow("en una remesa") << true
                                       << QStringLiteral("El recibo nº 2 está en la remesa que otro programa está haciendo ahora y no se "
                                                         "ha sustituido.")
                                       << "Pendiente";
    }
    void reciboPagadoEntretanto() {
        QFETCH(bool, remesa);
        QFETCH(QString, aviso);
        QFETCH(QString, estado);
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100,00"))});
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kCantidad);
        pruebas::Teclear(QStringLiteral("2"));
        pruebas::TeclaEnFoco(Qt::Key_Return);
        pruebas::OtroPrograma otro(BaseDatosCompartida().Name());
        const QString banco = QDir::current().absoluteFilePath(QStringLiteral("banco"));
        QVERIFY(QDir().mkpath(banco));
        std::optional<pruebas::RemesaRetenida> otra;
        bool pagado = false;
        e->ui.Vigilar([&] {
            if (!pagado && remesa) {
                otra.emplace(QStringList{"2"}, banco);
                pagado = otra->Retenida();
            }
            if (!pagado && !remesa)
                pagado = otro.Sql("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE \"Numero Recibo\" = 2") == SQLITE_OK;
            return pruebas::FueraDeTransaccion();
        });
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        pruebas::TeclaEnFoco(Qt::Key_G, Qt::ControlModifier);
        e->ui.Vigilar(pruebas::FueraDeTransaccion);
        QVERIFY(pagado);
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("El total de la Factura de Venta (200,00) no coincide con la suma de sus recibos (100,00).\n"
                                                          "¿Desea sustituir los recibos pendientes por los vencimientos de la forma de pago?"),
                                           aviso}));
        QCOMPARE(Filas("SELECT [Numero Recibo], printf('%.2f', Importe), Estado FROM [Recibos de Clientes] "
                       "WHERE Factura = 1500001 ORDER BY 1"),
                 (QStringList{"2|30.00|" + estado, "3|72.86|Pendiente", "4|97.14|Pendiente"}));
        // Let go, the remittance charges it as it took it.
        if (otra) QCOMPARE(otra->Fin(), QStringLiteral("escrita"));
    }

    // A sales note copied from a delivery note never took the stock: its
    // delete gives none back and frees the delivery note.
    void notaDeAlbaran() {
        gModoB = true;
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500042,
                           {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 3))}, {QStringLiteral("Cliente"), 1},
                            {QStringLiteral("Facturado"), true}, {QStringLiteral("Documento"), "En Notas de Venta nº 1500005"}},
                           {{QStringLiteral("A"), 3, 10}});
        pruebas::Documento(kNotas, 1500005, Cabecera(), {{QStringLiteral("A"), 3, 10}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenNotas"));
        QVERIFY(w);
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Si);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().value(1), QStringLiteral("¿Desea eliminar también los cobros de la nota?"));
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("10"));
        QCOMPARE(Filas("SELECT Facturado <> 0, Documento FROM [Cabecera Albaranes de Venta]"), QStringList{"0|"});
    }

    // A window that becomes active shows its own hint or none, never the one
    // the window before it left in the status bar.
    void pistaDeLaVentanaActiva() {
        pruebas::Documento(kFacturas, 1500006, Cabecera(), {{QStringLiteral("A"), 1, 5}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        QVERIFY(panel);
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, lineas::kCantidad);
        QApplication::processEvents();
        QCOMPARE(panel->text(), QStringLiteral("  F12 Terminar Introducción de Artículos  F9 Composición Artículo "));
        QWidget* recibos = AbrirDesde(QStringLiteral("mnuFicRecibos"));
        QVERIFY(recibos && recibos != w);
        QVERIFY(recibos->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(panel->text(), QString());
        // Back in the invoice, its grid's hint is its own again.
        principal->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w->rejillaLineas);
        QCOMPARE(panel->text(), QStringLiteral("  F12 Terminar Introducción de Artículos  F9 Composición Artículo "));
    }

    // The first invoice of the next year: the date typed in the new invoice
    // (a year after the series shown) proposes that year's series and its
    // first number, with nothing else typed; the save asks nothing.
    void serieDelAnoDeLaFecha() {
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        // No invoice yet: this year's series.
        QCOMPARE(w->bdCampo.at(24)->text(), QDate::currentDate().toString(QStringLiteral("yy")));
        const int ano = QDate::currentDate().year() + 1;
        const QString fecha = QStringLiteral("04-01-%1").arg(ano);
        w->bdCampo.at(1)->setFocus();
        w->bdCampo.at(1)->selectAll();
        TeclearAlFoco(fecha);
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(1)->text(), fecha);
        const QString serie = QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
        QCOMPARE(w->bdCampo.at(24)->text() + QLatin1Char('/') + w->bdCampo.at(0)->text(), serie + QStringLiteral("/00001"));
        w->bdCampo.at(4)->setText(QStringLiteral("1"));
        w->Ciclo()->Lineas().Cargar({Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10,00"))});
        w->Ciclo()->calcula_totales();
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(e->Textos(), QStringList{});
        QCOMPARE(Filas(db::SentenciaSql("SELECT Fecha FROM [Cabecera Facturas de Venta] WHERE Numero = %1",
                                        {db::SentenciaSql::Parametro(db::Valor::Largo(serie.toInt() * 100000 + 1))})),
                 QStringList{fecha});
    }

    // Two windows propose the same number: the second save is told and gets the next.
    void dosVentanas() {
        pruebas::Documento(kFacturas, 1500006, Cabecera(), {{QStringLiteral("A"), 1, 5}});
        frmFacVentas* w1 = Abrir(QStringLiteral("mnuVenFacturas"));
        frmFacVentas* w2 = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w1 && w2 && w1 != w2);
        for (frmFacVentas* w : {w1, w2}) {
            w->toolFichero_ButtonClick(QStringLiteral("añadir"));
            QCOMPARE(w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text(), QStringLiteral("1500007"));
            w->bdCampo.at(1)->setText(QStringLiteral("03-06-2015"));  // in its series' year and order
            w->bdCampo.at(4)->setText(QStringLiteral("1"));
            w->bdCampo.at(8)->setText(QStringLiteral("1"));
            w->Ciclo()->Lineas().Cargar({Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10,00"))});
            w->Ciclo()->calcula_totales();
        }
        w1->toolFichero_ButtonClick(QStringLiteral("guardar"));
        e->ui.Responder(Respuesta::Aceptar);
        w2->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Este número ya existe.")});
        QCOMPARE(w2->bdCampo.at(0)->text(), QStringLiteral("00008"));
        w2->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(Filas("SELECT Factura, COUNT(*), MIN([Numero Recibo]), MAX([Numero Recibo]) FROM [Recibos de Clientes] "
                       "GROUP BY Factura ORDER BY 1"),
                 (QStringList{"1500007|3|1|3", "1500008|3|4|6"}));
    }

    // The SMS window opens on the delivery telephone and leaves the invoice usable.
    void sms() {
        // No gateway: the balance is never asked for.
        GuardarOpcion(QStringLiteral("UsuarioSMS"), QStringLiteral("usuario"));
        QVERIFY(GuardarContrasenaSMS(QStringLiteral("s3cr3t")));
        GuardarOpcion(QStringLiteral("RemitenteSMS"), QStringLiteral("Taller"));
        pruebas::Documento(kFacturas, 1500006, {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 3))}, {QStringLiteral("Cliente"), 1},
                                                {QStringLiteral("Telefono"), "600 11 22 33"}},
                           {{QStringLiteral("A"), 1, 5}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        w->btnSMS->click();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        frmUtiSMS* sms = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmUtiSMS*>(t); s && s->isVisible()) sms = s;
        QVERIFY(sms);
        QCOMPARE(sms->windowModality(), Qt::NonModal);
        QCOMPARE(sms->gridDestinatarios->Texto(0, 0), QStringLiteral("600 11 22 33"));
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QVERIFY(w->Ciclo()->enAlta());
        sms->close();
        QApplication::processEvents();
        e->ui.Responder(Respuesta::No);  // the closing question on the new invoice
    }

};

REGISTRAR_PRUEBA(PruebaVentanaFacVentas)

}  // namespace PRUEBA_UNICA

#include "tst_frmFacVentas.moc"
