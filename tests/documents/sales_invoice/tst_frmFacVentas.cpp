// The sales invoice and sales note window offscreen inside the real main
// window: opened from each menu item, the receipts it schedules and stores,
// the delivery notes an invoice shows, editing and deleting with stock,
// receipts and notes, a refused receipt, and two windows on one number.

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
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "utilities/frmUtiSMS.h"

#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using ui::Respuesta;
using pruebas::Campos;
using pruebas::Registro;

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kNotas = QStringLiteral("Notas de Venta");

void Empresa() {
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "A"}, {QStringLiteral("Stock"), 10.0}});
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "B"}, {QStringLiteral("Stock"), 5.0}});
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Maderas Norte"}});
    Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 1},
                                                {QStringLiteral("Nombre"), "Tres plazos"},
                                                {QStringLiteral("Numero Pagos"), std::int16_t(3)},
                                                {QStringLiteral("Dias Pago 1"), std::int16_t(0)},
                                                {QStringLiteral("Porcentaje Pago 1"), 30.0f},
                                                {QStringLiteral("Dias Pago 2"), std::int16_t(30)},
                                                {QStringLiteral("Porcentaje Pago 2"), 30.0f},
                                                {QStringLiteral("Dias Pago 3"), std::int16_t(60)},
                                                {QStringLiteral("Porcentaje Pago 3"), 40.0f}});
    gCajaRecibos = 3;
    gEstadoRecibos = QStringLiteral("Pendiente");
}

QStringList Filas(const QString& sql) {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (int i = 0; i < rs.FieldCount(); ++i) celdas << FormatearValor(rs.Field(i));
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

QString Stock(const QString& articulo) {
    return Filas(QStringLiteral("SELECT Stock FROM Articulos WHERE Referencia = '%1'").arg(articulo)).value(0);
}

LineasDocumento::Fila Fila(const QString& articulo, const QString& cantidad, const QString& precio, const QString& iva = QString()) {
    LineasDocumento::Fila f;
    f.celdas[lineas::kArticulo] = articulo;
    f.celdas[lineas::kCantidad] = cantidad;
    f.celdas[lineas::kPrecio] = precio;
    f.celdas[lineas::kIVA] = iva;
    return f;
}

// Built when used: a date made into a value during static initialisation would miss its epoch.
Campos Cabecera() { return {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 3))}, {QStringLiteral("Cliente"), 1}}; }

// Delivery notes 1500042 (three lines, 2 % early payment: 40,00 gross) and
// 1500043 (one line), billed by invoice 1500010 with that mark.
void Albaranes(float prontoPago = 2.0f, const QString& marca = QStringLiteral("En Facturas de Venta nº 1500010")) {
    pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500042,
                       {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 3))},
                        {QStringLiteral("Cliente"), 1},
                        {QStringLiteral("Descuento PP"), prontoPago},
                        {QStringLiteral("Facturado"), true},
                        {QStringLiteral("Documento"), marca}},
                       {{QStringLiteral("A"), 1, 10}, {QStringLiteral("B"), 2, 5}, {QStringLiteral("A"), 1, 20}});
    pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500043,
                       {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 4))},
                        {QStringLiteral("Cliente"), 1},
                        {QStringLiteral("Facturado"), true},
                        {QStringLiteral("Documento"), marca}},
                       {{QStringLiteral("B"), 1, 7}});
    pruebas::Documento(kFacturas, 1500010, Cabecera(), {{QStringLiteral("ALBARA1500042"), 0}, {QStringLiteral("ALBARA1500043"), 0}});
}

}  // namespace

Q_DECLARE_METATYPE(ui::Respuesta)

class PruebaVentanaFacVentas : public PruebaConPrincipal {
    Q_OBJECT

    frmFacVentas* Abrir(const QString& item) { return qobject_cast<frmFacVentas*>(AbrirDesde(item)); }
    static QStringList Recibos(frmFacVentas* w) {
        QStringList r;
        for (int i = 0; i < w->lvRecibos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w->lvRecibos->topLevelItem(i);
            r << it->text(0) + QLatin1Char('|') + it->text(1) + QLatin1Char('|') + it->text(2) + QLatin1Char('|') + it->text(3);
        }
        return r;
    }
    // A new document 15/00001 of 03-06-2015 for client 1 paid in three
    // instalments, with the rows given.
    static void Nuevo(frmFacVentas* w, std::vector<LineasDocumento::Fila> filas, const QString& numero = QStringLiteral("00001")) {
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        w->bdCampo.at(24)->setText(QStringLiteral("15"));
        w->bdCampo.at(0)->setText(numero);
        w->bdCampo.at(1)->setText(QStringLiteral("03-06-2015"));
        w->bdCampo.at(4)->setText(QStringLiteral("1"));
        w->bdCampo.at(8)->setText(QStringLiteral("1"));
        w->Ciclo()->Lineas().Cargar(std::move(filas));
        w->Ciclo()->calcula_totales();
    }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        Empresa();
    }
    void cleanup() { CerrarPrincipal(); }

    // Each menu item opens its kind with its receipts tab; the notes only in series-B mode.
    void desdeElMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("pestana");
        QTest::addColumn<QString>("pista");
        QTest::newRow("facturas") << "mnuVenFacturas" << kFacturas << "&4. Recibos" << "Elimina el Factura de Venta mostrado actualmente.";
        QTest::newRow("barra") << "facturasventa" << kFacturas << "&4. Recibos" << "Elimina el Factura de Venta mostrado actualmente.";
        QTest::newRow("notas") << "mnuVenNotas" << kNotas << "&4. Cobros" << "Elimina el Nota de Venta mostrado actualmente.";
    }
    void desdeElMenu() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QFETCH(QString, pestana);
        QFETCH(QString, pista);
        gModoB = true;
        frmFacVentas* w = Abrir(item);
        QVERIFY(w);
        QVERIFY(w->carga_correcta());
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->tabFichero->tabText(3), pestana);
        QCOMPARE(w->Pista(6), pista);
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("chkFacturado")));
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("comConvertir")));
        QCOMPARE(w->lvRecibos->columnCount(), 11);
        QCOMPARE(w->Ciclo()->Datos().mensajeModificado,
                 QStringLiteral("La ") + pista.mid(11, pista.indexOf(QLatin1String(" mostrado")) - 11) + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
    }

    // A new document schedules its receipts on screen and stores them with
    // itself: consecutive keys, its instalments in order, the cash box, the
    // description; its lines take their stock.
    void nuevo_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("factura") << "mnuVenFacturas" << "Recibos de Clientes" << "Numero Recibo" << "Cobro Factura nº 1500001 del 03-06-2015";
        QTest::newRow("nota") << "mnuVenNotas" << "Cobros de Notas de Venta" << "Numero Cobro" << "Cobro Nota nº 1500001 del 03-06-2015";
    }
    void nuevo() {
        QFETCH(QString, item);
        QFETCH(QString, tabla);
        QFETCH(QString, clave);
        QFETCH(QString, descripcion);
        gModoB = true;
        Registro(tabla, {{clave, 4}, {QStringLiteral("Factura"), 1400009}, {QStringLiteral("Importe"), 1.0f}});
        frmFacVentas* w = Abrir(item);
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("25,00")), Fila(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("50,00"))});
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("100,00"));
        QCOMPARE(Recibos(w), (QStringList{"5|03-06-2015|30,00|Pendiente", "6|03-07-2015|30,00|Pendiente", "7|02-08-2015|40,00|Pendiente"}));
        QCOMPARE(w->etiImportes.at(9)->text(), QStringLiteral("100,00"));
        QCOMPARE(w->etiImportes.at(10)->text(), QStringLiteral("0,00"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("8"));
        QCOMPARE(Stock(QStringLiteral("B")), QStringLiteral("4"));
        QCOMPARE(Filas(QStringLiteral("SELECT [%1], Factura, Orden, Cliente, Caja, Descripcion, Vencimiento, Importe FROM [%2] "
                                      "WHERE Factura = 1500001 ORDER BY 1")
                           .arg(clave, tabla)),
                 (QStringList{"5|1500001|1|1|3|" + descripcion + "|03-06-2015|30", "6|1500001|2|1|3|" + descripcion + "|03-07-2015|30",
                              "7|1500001|3|1|3|" + descripcion + "|02-08-2015|40"}));
        // Shown again: the stored receipts.
        QCOMPARE(Recibos(w).size(), 3);

        // An edit writes no receipt; 2 to 1 of A gives one back.
        w->Ciclo()->Lineas().PonerTexto(0, lineas::kCantidad, QStringLiteral("1"));
        w->Ciclo()->CampoCambiado();
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("9"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabla)), QStringList{"4"});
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
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [Recibos de Clientes]")), QStringList{"0"});
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 0);
        QCOMPARE(w->etiImportes.at(9)->text(), QStringLiteral("0,00"));
        QCOMPARE(w->etiImportes.at(10)->text(), QStringLiteral("10,00"));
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

    // An invoice made from delivery notes shows each note where its
    // reference line stands: heading in bold, lines, early-payment row.
    void albaranes() {
        Albaranes();
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        const LineasDocumento& l = w->Ciclo()->Lineas();
        QCOMPARE(l.Filas(), 7);
        QCOMPARE(l.Texto(0, lineas::kDescripcion), QStringLiteral("Albarán nº 15/00042 del 03-06-2015"));
        QCOMPARE(l.data(l.index(0, lineas::kDescripcion), Qt::FontRole).value<QFont>().bold(), true);
        QCOMPARE(l.Texto(0, lineas::kArticulo), QString());
        QCOMPARE(l.Texto(2, lineas::kArticulo), QStringLiteral("B"));
        QCOMPARE(l.Texto(4, lineas::kDescripcion), QStringLiteral("Dto. PP: 2% s/ 40,00"));
        QCOMPARE(l.Texto(4, lineas::kCantidad), QStringLiteral("-1"));
        QCOMPARE(l.Texto(4, lineas::kPrecio), QStringLiteral("0,80"));
        QCOMPARE(l.Texto(5, lineas::kDescripcion), QStringLiteral("Albarán nº 15/00043 del 04-06-2015"));
        QCOMPARE(l.Texto(6, lineas::kPrecio), QStringLiteral("7,00"));
        // 40 + 7 gross, the notes' own discount of 0,80.
        QCOMPARE(w->etiImportes.at(3)->text(), QStringLiteral("0,80"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("46,20"));
        QVERIFY(!w->Ciclo()->modificado());

        // Saving it is refused unless the option allows it.
        w->bdCampo.at(5)->setText(QStringLiteral("cambio"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().value(0), QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."));
        QVERIFY(w->Ciclo()->modificado());
        GuardarOpcion(QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Filas(QStringLiteral("SELECT Linea, Articulo, Descripcion FROM [Lineas Facturas de Venta] WHERE Numero = 1500010 ORDER BY Linea")),
                 (QStringList{"1||Albarán nº 15/00042 del 03-06-2015", "2|A|", "3|B|", "4|A|", "5||Dto. PP: 2% s/ 40,00",
                              "6||Albarán nº 15/00043 del 04-06-2015", "7|B|"}));
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("10"));
        QCOMPARE(Stock(QStringLiteral("B")), QStringLiteral("5"));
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
            QCOMPARE(Filas(QStringLiteral("SELECT Linea, Articulo, Descripcion, Alto, Cantidad, Precio FROM [Lineas Facturas de Venta] "
                                          "WHERE Numero = 1500010 ORDER BY Linea")),
                     lineas);
            const TotalesDocumento t = CalcularTotalesDocumento(1500010, kFacturas);
            QCOMPARE(w->etiImportes.at(3)->text(), FormatearValor(db::Valor(t.importeDtoPP), 2));
            QCOMPARE(t.importeDtoPP != 0, prontoPago != 0);
            QCOMPARE(w->etiImportes.at(8)->text(), FormatearValor(db::Valor(t.total), 2));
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
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Facturas de Venta] WHERE Numero = 1500010")), QStringList{"0"});
        QCOMPARE(Filas(QStringLiteral("SELECT Numero, Facturado <> 0, Documento FROM [Cabecera Albaranes de Venta] ORDER BY Numero")),
                 albaranes);
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("10"));
        QCOMPARE(Stock(QStringLiteral("B")), QStringLiteral("5"));
    }

    // A note in pesetas inside a euro invoice shows its own figures and
    // counts converted; the foot is what the calculated fields give for the
    // stored invoice.
    void albaranEnPesetas_data() { pruebas::CasosAlbaranesEnDosMonedas(); }
    void albaranEnPesetas() {
        QFETCH(float, prontoPago);
        QFETCH(QString, total);
        pruebas::AlbaranesEnDosMonedas(QStringLiteral("Albaranes de Venta"), 1500042,
                                       {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 3))}, {QStringLiteral("Cliente"), 1}}, prontoPago);
        pruebas::Documento(kFacturas, 1500010, Cabecera(), {{QStringLiteral("ALBARA1500042"), 0}, {QStringLiteral("ALBARA1500043"), 0}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        QCOMPARE(w->Ciclo()->Lineas().Texto(1, lineas::kPrecio), QStringLiteral("16.639"));
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        QCOMPARE(w->etiImportes.at(8)->text(), FormatearValor(db::Valor(CalcularTotalesDocumento(1500010, kFacturas).total), 2));

        // Saved over, the note's line is stored in the invoice's currency.
        GuardarOpcion(QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
        w->bdCampo.at(5)->setText(QStringLiteral("cambio"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        // The early-payment row of the note in pesetas keeps its amount in euros.
        const QStringList guardadas = prontoPago == 0 ? QStringList{"|0|0", "A|1|100", "|0|0", "B|1|7"}
                                                      : QStringList{"|0|0", "A|1|100", "|1,8|0", "|0|0", "B|1|7"};
        QCOMPARE(Filas(QStringLiteral("SELECT Articulo, Cantidad, Precio FROM [Lineas Facturas de Venta] WHERE Numero = 1500010 ORDER BY Linea")),
                 guardadas);
        QCOMPARE(FormatearValor(db::Valor(CalcularTotalesDocumento(1500010, kFacturas).total), 2), w->etiImportes.at(8)->text());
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

    // Deleting releases the notes no other document bills; the receipts
    // go with Yes (paid ones too) and stay without their invoice with No.
    void eliminar_data() {
        QTest::addColumn<Respuesta>("recibos");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("sí") << Respuesta::Si << QStringList{};
        QTest::newRow("no") << Respuesta::No << QStringList{"1|0", "2|0"};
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
        QCOMPARE(e->Textos().value(1), QStringLiteral("¿Desea eliminar también los recibos de la factura?"));
        QCOMPARE(Filas(QStringLiteral("SELECT Numero, Facturado <> 0, Documento FROM [Cabecera Albaranes de Venta] ORDER BY Numero")),
                 (QStringList{"1500042|0|", "1500043|1|En Facturas de Venta nº 1500010"}));
        QCOMPARE(Filas(QStringLiteral("SELECT [Numero Recibo], Factura FROM [Recibos de Clientes] ORDER BY 1")), quedan);
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("10"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [Lineas Facturas de Venta] WHERE Numero = 1500010")), QStringList{"0"});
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
        QCOMPARE(Filas(QStringLiteral("SELECT Facturado <> 0, Documento FROM [Cabecera Albaranes de Venta]")), QStringList{"0|"});
    }

    // A refused receipt rolls the whole invoice back: the window keeps its
    // lines and number, which the next save stores with its receipts.
    void reciboRechazado() {
        BaseDatosCompartida().Execute(QStringLiteral(
            "CREATE TRIGGER rechazo BEFORE INSERT ON [Recibos de Clientes] WHEN (SELECT COUNT(*) FROM [Recibos de Clientes]) >= 1 "
            "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("25,00")), Fila(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("50,00"))});
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY2(e->Textos().value(0).startsWith(QStringLiteral("Se ha producido el error nº")), qPrintable(e->Textos().value(0)));
        QVERIFY(w->Ciclo()->enAlta());
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 2);
        QCOMPARE(Filas(QStringLiteral("SELECT (SELECT COUNT(*) FROM [Cabecera Facturas de Venta]) || '/' || "
                                      "(SELECT COUNT(*) FROM [Lineas Facturas de Venta]) || '/' || (SELECT COUNT(*) FROM [Recibos de Clientes])")),
                 QStringList{"0/0/0"});
        QCOMPARE(Stock(QStringLiteral("A")), QStringLiteral("10"));
        BaseDatosCompartida().Execute(QStringLiteral("DROP TRIGGER rechazo"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Filas(QStringLiteral("SELECT [Numero Recibo], Factura FROM [Recibos de Clientes] ORDER BY 1")),
                 (QStringList{"1|1500001", "2|1500001", "3|1500001"}));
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
        QCOMPARE(Filas(QStringLiteral("SELECT Factura, COUNT(*), MIN([Numero Recibo]), MAX([Numero Recibo]) FROM [Recibos de Clientes] "
                                      "GROUP BY Factura ORDER BY 1")),
                 (QStringList{"1500007|3|1|3", "1500008|3|4|6"}));
    }

    // F8 prints the selected receipt with the receipts' first format; a new
    // document has nothing stored to print; without formats nothing happens.
    void f8() {
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10,00"))});
        QVERIFY(w->Form_KeyDown(Qt::Key_F8, Qt::NoModifier));
        QCOMPARE(e->Textos(), QStringList{});
        Registro(QStringLiteral("Formatos Impresion Documentos"),
                 {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Fichero"), "Recibos de Clientes"}, {QStringLiteral("Descripcion"), "Recibo"}});
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->Form_KeyDown(Qt::Key_F8, Qt::NoModifier));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No existe ninguna Factura de Venta activa.\nDebe de guardar la Factura de Venta que se "
                                                         "está creando.")});
        e->ui.Responder(Respuesta::No);  // the closing question on the unsaved invoice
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

    // F6 opens the receipt window on the selected receipt's number.
    void f6() {
        QString pedido;
        RegistrarVentana(QStringLiteral("frmRecibosPagos"), [&](QWidget* padre) -> QWidget* {
            auto* v = new QWidget(padre);
            pedido = QStringLiteral("creada");
            return v;
        });
        pruebas::Documento(kFacturas, 1500006, Cabecera(), {{QStringLiteral("A"), 1, 5}});
        Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 12}, {QStringLiteral("Factura"), 1500006}});
        frmFacVentas* w = Abrir(QStringLiteral("mnuVenFacturas"));
        QVERIFY(w);
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 1);
        QVERIFY(w->Form_KeyDown(Qt::Key_F6, Qt::NoModifier));
        QApplication::processEvents();
        QCOMPARE(pedido, QStringLiteral("creada"));
        QWidget* abierta = nullptr;
        for (QMdiSubWindow* s : principal->Area()->subWindowList())
            if (s->widget() != w) abierta = s->widget();
        QVERIFY(abierta);
        QCOMPARE(abierta->property("CodigoBusqueda").toString(), QStringLiteral("12"));
        QCOMPARE(abierta->property("NombreDocumento").toString(), QStringLiteral("Recibos de Clientes"));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaFacVentas)
#include "tst_frmFacVentas.moc"
