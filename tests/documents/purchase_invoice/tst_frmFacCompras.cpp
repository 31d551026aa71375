// The purchase invoice and purchase note window offscreen inside the real
// main window: opened from each menu item, the payments' schedule, deleting
// with stock, prices, payments and notes, the line keys, an invoice typed by
// keyboard, the header's leave rules, the posting of its lines, saving again,
// another currency, the notes it registers and the foot. What it shares with
// the sales invoice window, and with every document window, is tested once
// in tests/documents/design/tst_VentanaDocumento.cpp.

#include "app/Composicion.h"
#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/RejillaLineas.h"
#include "documents/purchase_invoice/frmFacCompras.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/FacturasPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include "platform/ui/Interfaz.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDate>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

using pruebas::Registro;
using ui::Respuesta;

const QString kFacturas = QStringLiteral("Facturas de Compra");
const QString kNotas = QStringLiteral("Notas de Compra");
const QString kAlbaranes = QStringLiteral("Albaranes de Compra");

QStringList Filas(const QString& sql) { return pruebas::FilasSqlite(gRutaEmpresa, sql); }

QString Articulo(const QString& referencia) {
    return Filas(QStringLiteral("SELECT printf('%g|%g|%g', Stock, [Precio Medio Compra], [Ultimo Precio Compra]) FROM Articulos "
                                "WHERE Referencia = '%1'")
                     .arg(referencia))
        .value(0);
}

LineasDocumento::Fila Fila(const QString& articulo, const QString& cantidad, const QString& precio) {
    return pruebas::FilaTecleada(articulo, cantidad, precio);
}
pruebas::Campos Cabecera() { return pruebas::CabeceraCompra(); }

}  // namespace

class PruebaVentanaFacCompras : public PruebaConPrincipal {
    Q_OBJECT

    frmFacCompras* Abrir(const QString& item) { return qobject_cast<frmFacCompras*>(AbrirDesde(item)); }
    static QString Item(const QString& tipo) { return tipo == kFacturas ? QStringLiteral("mnuComFacturas") : QStringLiteral("mnuComNotas"); }
    static QStringList Pagos(frmFacCompras* w) {
        QStringList r;
        for (int i = 0; i < w->lvPagos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w->lvPagos->topLevelItem(i);
            QStringList celdas;
            for (int k = 0; k < 5; ++k) celdas << it->text(k);
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    // A new document 24/00017 of the date given, for the supplier and the
    // payment method given, with the rows given.
    static void Nuevo(frmFacCompras* w, std::vector<LineasDocumento::Fila> filas, const QString& fecha = QStringLiteral("10-03-2024"),
                      const QString& proveedor = QStringLiteral("1"), const QString& forma = QStringLiteral("1")) {
        pruebas::DocumentoNuevo(w, QStringLiteral("24"), QStringLiteral("00017"), fecha, proveedor, forma, std::move(filas));
    }

    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) { pruebas::TeclaEnFoco(tecla, m); }
    static void Teclear(const QString& texto) { pruebas::Teclear(texto); }
    static QString Celda(frmFacCompras* w, int fila, int columna) { return w->Ciclo()->Lineas().Texto(fila, columna); }
    // A new document by keyboard, the supplier typed and left.
    frmFacCompras* NuevoPorTeclado(const QString& proveedor) {
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(4)->setFocus();
        Teclear(proveedor);
        Tecla(Qt::Key_Tab);
        return w;
    }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        pruebas::EmpresaFacturasCompra();
        gModoB = true;
    }
    void cleanup() { CerrarPrincipal(); }

    // Each menu item and the toolbar's button open the window on its kind,
    // with its help topic.
    void desdeElMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("facturas") << "mnuComFacturas" << kFacturas;
        QTest::newRow("barra") << "facturascompra" << kFacturas;
        QTest::newRow("notas") << "mnuComNotas" << kNotas;
    }
    void desdeElMenu() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        frmFacCompras* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->property("HelpContextID").toInt(), 5003);
    }

    // The schedule: the last instalment takes what the percentages and the
    // rounding leave, the due dates move to the supplier's payment days, a
    // supplier not on file gets no state and no bank.
    void calendario_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QStringList>("pagos");
        QTest::newRow("30 y 30") << "10-03-2024" << "1" << "2"
                                 << QStringList{"1|10-03-2024|30,00|Pendiente|Caja Rural", "2|09-04-2024|70,00|Pendiente|Caja Rural"};
        QTest::newRow("tercios") << "10-03-2024" << "1" << "3"
                                 << QStringList{"1|10-03-2024|33,33|Pendiente|Caja Rural", "2|09-04-2024|33,33|Pendiente|Caja Rural",
                                                "3|09-05-2024|33,34|Pendiente|Caja Rural"};
        QTest::newRow("días 5 y 20") << "10-03-2007" << "2" << "4" << QStringList{"1|20-04-2007|100,00|Pendiente|"};
        QTest::newRow("días 25 y 15") << "10-03-2007" << "3" << "4" << QStringList{"1|25-04-2007|100,00|Pendiente|"};
        QTest::newRow("proveedor que no existe") << "10-03-2007" << "99" << "4" << QStringList{"1|09-04-2007|100,00||"};
        QTest::newRow("sin proveedor") << "10-03-2007" << "" << "4" << QStringList{"1|09-04-2007|100,00||"};
        QTest::newRow("forma que no existe") << "10-03-2007" << "1" << "9" << QStringList{};
        QTest::newRow("sin forma") << "10-03-2007" << "1" << "" << QStringList{};
    }
    void calendario() {
        QFETCH(QString, fecha);
        QFETCH(QString, proveedor);
        QFETCH(QString, forma);
        QFETCH(QStringList, pagos);
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100,00"))}, fecha, proveedor, forma);
        QCOMPARE(Pagos(w), pagos);
        QCOMPARE(w->etiImportes.at(9)->text(), pagos.isEmpty() ? QStringLiteral("0,00") : QStringLiteral("100,00"));
        QCOMPARE(w->etiImportes.at(10)->text(), pagos.isEmpty() ? QStringLiteral("100,00") : QStringLiteral("0,00"));
        e->ui.Responder(Respuesta::No);  // the closing question on the new invoice
    }

    // Deleting gives the stock back and takes the line out of the average,
    // releases the notes no other purchase document registers, and asks
    // about the payments, naming the paid one: Yes deletes them, No keeps
    // them with their document's number.
    void eliminar_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("quedan");
        const QString pagado = QStringLiteral("El pago nº 1 ya está pagado o remesado.\n");
        QTest::newRow("factura, sí") << kFacturas << Respuesta::Si << pagado + "¿Desea eliminar también los pagos de la factura?"
                                     << "Pagos a Proveedores" << QStringList{};
        QTest::newRow("factura, no") << kFacturas << Respuesta::No << pagado + "¿Desea eliminar también los pagos de la factura?"
                                     << "Pagos a Proveedores" << QStringList{"1|2400017", "2|2400017"};
        QTest::newRow("nota, sí") << kNotas << Respuesta::Si << pagado + "¿Desea eliminar también los pagos de la nota?"
                                  << "Pagos de Notas de Compra" << QStringList{};
    }
    void eliminar() {
        QFETCH(QString, tipo);
        QFETCH(Respuesta, respuesta);
        QFETCH(QString, pregunta);
        QFETCH(QString, tabla);
        QFETCH(QStringList, quedan);
        BaseDatosCompartida().Execute("UPDATE Articulos SET Stock = 10, [Precio Medio Compra] = 12 WHERE Referencia = 'A'");
        pruebas::Documento(kAlbaranes, 2400005, {{QStringLiteral("Facturado"), true}, {QStringLiteral("Documento"), "En Factura Compra nº 2400017"}},
                           {{QStringLiteral("B"), 1, 10}});
        pruebas::Documento(kAlbaranes, 2400006, {{QStringLiteral("Facturado"), true}, {QStringLiteral("Documento"), "En Factura Compra nº 2400016"}},
                           {{QStringLiteral("B"), 1, 7}});
        // Another invoice registers 2400006 too.
        pruebas::Documento(kFacturas, 2400016, Cabecera(), {{QStringLiteral("ALBARA2400006"), 0}});
        pruebas::Documento(tipo, 2400017, Cabecera(),
                           {{QStringLiteral("ALBARA2400005"), 0}, {QStringLiteral("ALBARA2400006"), 0}, {QStringLiteral("A"), 2, 15}});
        Registro(tabla, {{QStringLiteral("Numero Pago"), 1}, {QStringLiteral("Factura"), 2400017}, {QStringLiteral("Estado"), "Pagado"}});
        Registro(tabla, {{QStringLiteral("Numero Pago"), 2}, {QStringLiteral("Factura"), 2400017}});
        frmFacCompras* w = Abrir(Item(tipo));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00017"));
        QCOMPARE(w->lvPagos->topLevelItemCount(), 2);
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(respuesta);
        w->toolFichero_ButtonClick(QStringLiteral("eliminar"));
        QCOMPARE(e->Textos().value(1), pregunta);
        QCOMPARE(Filas(QStringLiteral("SELECT Numero, Facturado <> 0, Documento FROM [Cabecera Albaranes de Compra] ORDER BY Numero")),
                 (QStringList{"2400005|0|", "2400006|1|En Factura Compra nº 2400016"}));
        QCOMPARE(Filas(QStringLiteral("SELECT [Numero Pago], Factura FROM [%1] ORDER BY 1").arg(tabla)), quedan);
        QCOMPARE(Articulo(QStringLiteral("A")).section(QLatin1Char('|'), 0, 1), QStringLiteral("8|11.25"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [Lineas %1] WHERE Numero = 2400017").arg(tipo)), QStringList{"0"});
    }

    // Enter moves through the line from Descripción to Nombre Obra, one
    // column at a time but past the narrow count, multiple and cost columns;
    // Enter on Importe (no box) moves right.
    void avanceEnter_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("hasta");
        QTest::newRow("Descripción") << lineas::kDescripcion << "x" << 3;
        QTest::newRow("Uni.") << 3 << "1" << 5;
        QTest::newRow("Ancho") << 5 << "1" << 8;
        QTest::newRow("Largo") << 8 << "1" << 10;
        QTest::newRow("Alto") << 10 << "1" << lineas::kCantidad;
        QTest::newRow("Cantidad") << lineas::kCantidad << "1" << lineas::kPrecio;
        QTest::newRow("Precio") << lineas::kPrecio << "1" << lineas::kDescuento;
        QTest::newRow("Dto.") << lineas::kDescuento << "1" << lineas::kImporte;
        QTest::newRow("Importe") << lineas::kImporte << "" << lineas::kIVA;
        QTest::newRow("IVA") << lineas::kIVA << "1" << lineas::kRE;
        QTest::newRow("RE") << lineas::kRE << "1" << lineas::kObra;
        QTest::newRow("Obra") << lineas::kObra << "1" << lineas::kNombreObra;
    }
    void avanceEnter() {
        QFETCH(int, desde);
        QFETCH(QString, texto);
        QFETCH(int, hasta);
        frmFacCompras* w = NuevoPorTeclado(QStringLiteral("1"));
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, desde);
        Teclear(texto);
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), hasta);
        if (!texto.isEmpty()) QCOMPARE(w->Ciclo()->Lineas().Texto(0, desde).isEmpty(), false);
        e->ui.Responder(Respuesta::No);  // the closing question on the new invoice
    }

    // An accepted article leaves the cursor on Cantidad, or on Uni. for the
    // metre kinds, in every purchase kind: what is typed next with Enter
    // goes into the cell the cursor shows, and is stored so.
    void articuloAceptado_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("tecleado");  // each followed by Enter
        QTest::addColumn<QList<int>>("columnas");   // the cursor after the article and after each
        QTest::addColumn<QString>("guardada");      // Unidades|Cantidad|Precio|Descuento
        for (const char* item : {"mnuComAlbaranes", "mnuComFacturas", "mnuComNotas"})
            QTest::addRow("%s, unidades", item) << item << "Unidades" << QStringList{"4", "12"}
                                                << QList<int>{lineas::kCantidad, lineas::kPrecio, lineas::kDescuento} << "0|4|12|0";
        // Two pieces of 100 cm: 2 m, a length alone giving no volume.
        const QList<int> medidas{3, 5, 8};
        QTest::newRow("albaranes, metros lineales") << "mnuComAlbaranes" << "Metros Lineales" << QStringList{"2", "100"} << medidas << "2|2|8|0";
        QTest::newRow("facturas, metros lineales") << "mnuComFacturas" << "Metros Lineales" << QStringList{"2", "100"} << medidas << "2|2|8|0";
        QTest::newRow("notas, metros cúbicos") << "mnuComNotas" << "Metros Cubicos" << QStringList{"2", "100"} << medidas << "2|0|8|0";
    }
    void articuloAceptado() {
        QFETCH(QString, item);
        QFETCH(QString, tipo);
        QFETCH(QStringList, tecleado);
        QFETCH(QList<int>, columnas);
        QFETCH(QString, guardada);
        BaseDatosCompartida().Execute("UPDATE Articulos SET [Tipo Articulo] = ?, [Ultimo Precio Compra] = 8 WHERE Referencia = 'A'",
                                      {db::Valor(tipo)});
        auto* w = qobject_cast<frmDocCompras*>(AbrirDesde(item));
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(4)->setFocus();
        Teclear(QStringLiteral("1"));
        Tecla(Qt::Key_Tab);
        const QString numero = w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kArticulo);
        Teclear(QStringLiteral("A"));
        Tecla(Qt::Key_Return);
        QList<int> vistas{r->Columna()};
        for (const QString& t : tecleado) {
            Teclear(t);
            Tecla(Qt::Key_Return);
            vistas << r->Columna();
        }
        QCOMPARE(vistas, columnas);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Filas(QStringLiteral("SELECT printf('%g|%g|%g|%g', Unidades, Cantidad, Precio, Descuento) FROM [Lineas %1] WHERE Numero = %2")
                           .arg(w->NombreDocumento, numero)),
                 QStringList{guardada});
    }

    // An invoice typed by keyboard: the supplier's payment method brings the
    // schedule, a line by code, Enter through its cells, Ctrl+G; read back
    // with its stock, prices and payments.
    void porTeclado() {
        BaseDatosCompartida().Execute("UPDATE Proveedores SET [Forma de Pago] = 2 WHERE Codigo = 1");
        BaseDatosCompartida().Execute("UPDATE Articulos SET [Ultimo Precio Compra] = 8 WHERE Referencia = 'A'");
        frmFacCompras* w = NuevoPorTeclado(QStringLiteral("1"));
        QVERIFY(w->Ciclo()->enAlta());
        QCOMPARE(w->bdCampo.at(8)->text(), QStringLiteral("2"));
        const QString numero = w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kArticulo);
        Teclear(QStringLiteral("A"));
        Tecla(Qt::Key_Return);
        QCOMPARE(w->Ciclo()->Lineas().Texto(0, lineas::kPrecio), QStringLiteral("8,00"));
        // Cantidad 5, then Precio 12.
        Teclear(QStringLiteral("5"));
        Tecla(Qt::Key_Return);
        Teclear(QStringLiteral("12"));
        Tecla(Qt::Key_Return);
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("60,00"));
        QCOMPARE(Pagos(w), (QStringList{"1|" + w->bdCampo.at(1)->text() + "|18,00|Pendiente|Caja Rural",
                                        "2|" + QDate::currentDate().addDays(30).toString(QStringLiteral("dd-MM-yyyy")) +
                                            "|42,00|Pendiente|Caja Rural"}));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Filas(QStringLiteral("SELECT Proveedor, [Forma de Pago], [Tipo Portes] FROM [Cabecera Facturas de Compra] WHERE Numero = %1")
                           .arg(numero)),
                 QStringList{"1|2|D"});
        QCOMPARE(Filas(QStringLiteral("SELECT Linea, Articulo, Cantidad, Precio FROM [Lineas Facturas de Compra] WHERE Numero = %1").arg(numero)),
                 QStringList{"1|A|5.0|12.0"});
        QCOMPARE(Articulo(QStringLiteral("A")), QStringLiteral("10|11|12"));
        QCOMPARE(Filas(QStringLiteral("SELECT Orden, printf('%.2f', Importe) FROM [Pagos a Proveedores] WHERE Factura = %1 ORDER BY 1").arg(numero)),
                 (QStringList{"1|18.00", "2|42.00"}));
    }

    // Leaving the date, the supplier or the payment method schedules again
    // while adding or changed; a stored invoice's new schedule is only shown,
    // and after its save the stored payments are listed again.
    void calendarioAlSalir() {
        pruebas::Documento(kFacturas, 2400016, Cabecera(), {{QStringLiteral("A"), 1, 100}});
        Registro(QStringLiteral("Pagos a Proveedores"), {{QStringLiteral("Numero Pago"), 8}, {QStringLiteral("Factura"), 2400016},
                                                         {QStringLiteral("Importe"), 100.0f}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        QCOMPARE(Pagos(w).size(), 1);
        w->bdCampo.at(8)->setFocus();
        Teclear(QStringLiteral("1"));
        Tecla(Qt::Key_Tab);
        QVERIFY(w->Ciclo()->modificado());
        QCOMPARE(Pagos(w), (QStringList{"9|10-03-2024|30,00|Pendiente|Caja Rural", "10|09-04-2024|30,00|Pendiente|Caja Rural",
                                        "11|09-05-2024|40,00|Pendiente|Caja Rural"}));
        w->bdCampo.at(1)->setFocus();
        w->bdCampo.at(1)->selectAll();
        Teclear(QStringLiteral("01-04-2024"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(Pagos(w).value(1), QStringLiteral("10|01-05-2024|30,00|Pendiente|Caja Rural"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Pagos(w), QStringList{"8||100||"});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [Pagos a Proveedores]")), QStringList{"1"});
    }

    // A stored invoice's changed total no longer matches its payments: the
    // save says so and keeps the paid one. Raised to 200, Yes replaces the
    // pending one by what the paid one leaves (170) over the instalment it
    // does not cover (method 2: 0 and 30 days), at that one's date; lowered
    // below what was paid, nothing is left to pay and the pending one stays,
    // the difference named as the user's to settle.
    void totalDistintoDePagos_data() {
        QTest::addColumn<QString>("cantidad");  // of the one line at 10,00 (it was 10)
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("pagos");
        const QString pagado = QStringLiteral("El pago nº 8 ya está pagado o remesado y se mantiene.\n");
        QTest::newRow("total a 200") << "20"
                                     << "El total de la Factura de Compra (200,00) no coincide con la suma de sus pagos (100,00).\n" + pagado +
                                            "¿Desea sustituir los pagos pendientes por los vencimientos de la forma de pago?"
                                     << QStringList{"8|30.00|Pagado|", "9|170.00|Pendiente|2024-04-09"};
        QTest::newRow("pagado de más") << "2"
                                       << "El total de la Factura de Compra (20,00) no coincide con la suma de sus pagos (100,00).\n" + pagado +
                                              "El pago que se mantiene suma 30,00, 10,00 más que el total (20,00): no queda nada por pagar y "
                                              "los pagos pendientes se mantienen. Los 10,00 que debe el proveedor debe liquidarlos usted."
                                       << QStringList{"8|30.00|Pagado|", "9|70.00|Pendiente|"};
    }
    void totalDistintoDePagos() {
        QFETCH(QString, cantidad);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, pagos);
        pruebas::Campos cabecera = Cabecera();
        cabecera.push_back({QStringLiteral("Forma de Pago"), 2});
        pruebas::Documento(kFacturas, 2400016, cabecera, {{QStringLiteral("A"), 10, 10}});
        Registro(QStringLiteral("Pagos a Proveedores"), {{QStringLiteral("Numero Pago"), 8}, {QStringLiteral("Factura"), 2400016},
                                                         {QStringLiteral("Importe"), 30.0f}, {QStringLiteral("Estado"), "Pagado"}});
        Registro(QStringLiteral("Pagos a Proveedores"), {{QStringLiteral("Numero Pago"), 9}, {QStringLiteral("Factura"), 2400016},
                                                         {QStringLiteral("Importe"), 70.0f}, {QStringLiteral("Estado"), "Pendiente"}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("100,00"));
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kCantidad);
        Teclear(cantidad);
        Tecla(Qt::Key_Return);
        e->ui.Responder(mensaje.endsWith(QLatin1Char('?')) ? Respuesta::Si : Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Filas(QStringLiteral("SELECT [Numero Pago], printf('%.2f', Importe), Estado, Vencimiento FROM [Pagos a Proveedores] "
                                      "WHERE Factura = 2400016 ORDER BY 1")),
                 pagos);
    }

    // Moving away from a changed stored invoice or note asks first; Cancel
    // keeps the document and its edits, No drops them.
    void cambiosSinGuardar_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("pregunta");
        QTest::newRow("factura") << kFacturas << "La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?";
        QTest::newRow("nota") << kNotas << "La Nota de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?";
    }
    void cambiosSinGuardar() {
        QFETCH(QString, tipo);
        QFETCH(QString, pregunta);
        pruebas::Documento(tipo, 2400016, Cabecera(), {{QStringLiteral("A"), 1, 5}});
        pruebas::Documento(tipo, 2400017, Cabecera(), {{QStringLiteral("A"), 2, 5}});
        frmFacCompras* w = Abrir(Item(tipo));
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("anterior"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00016"));
        w->bdCampo.at(5)->setText(QStringLiteral("cambio"));
        e->ui.Responder(Respuesta::Cancelar);
        w->toolFichero_ButtonClick(QStringLiteral("siguiente"));
        QCOMPARE(e->Textos(), QStringList{pregunta});
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00016"));
        QCOMPARE(w->bdCampo.at(5)->text(), QStringLiteral("cambio"));
        e->ui.Responder(Respuesta::No);
        w->toolFichero_ButtonClick(QStringLiteral("siguiente"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00017"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [Cabecera %1] WHERE Observaciones = 'cambio'").arg(tipo)), QStringList{"0"});
    }

    // The header's leave rules while adding: the series padded with its next
    // number, the sequence padded, an existing number shows its document,
    // amounts with the currency's decimals, an empty supplier clears its terms.
    void reglasCabecera_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("otra");  // the box also checked
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("esperadoOtra");
        QTest::addColumn<bool>("pregunta");  // the unsaved-changes question first, answered No
        QTest::newRow("serie 5") << 24 << "5" << 0 << "05" << "00001" << false;
        QTest::newRow("número 12") << 0 << "12" << 24 << "00012" << "24" << false;
        QTest::newRow("número que existe") << 0 << "16" << 5 << "00016" << "guardada" << true;
        QTest::newRow("gastos") << 21 << "1234,5" << 22 << "1.234,50" << "" << false;
        QTest::newRow("sin proveedor") << 4 << "" << 20 << "" << "0" << false;
    }
    void reglasCabecera() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(int, otra);
        QFETCH(QString, esperado);
        QFETCH(QString, esperadoOtra);
        QFETCH(bool, pregunta);
        pruebas::Campos c = Cabecera();
        c.push_back({QStringLiteral("Observaciones"), "guardada"});
        pruebas::Documento(kFacturas, 2400016, c, {{QStringLiteral("A"), 1, 5}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        w->bdCampo.at(24)->setText(QStringLiteral("24"));
        w->bdCampo.at(caja)->setFocus();
        QApplication::processEvents();
        w->bdCampo.at(caja)->selectAll();
        if (texto.isEmpty()) Tecla(Qt::Key_Delete);
        Teclear(texto);
        if (pregunta) e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Tab);
        if (pregunta) QCOMPARE(e->Textos(), QStringList{QStringLiteral("La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?")});
        QCOMPARE(w->bdCampo.at(caja)->text(), esperado);
        QCOMPARE(w->bdCampo.at(otra)->text(), esperadoOtra);
        if (w->Ciclo()->enAlta()) e->ui.Responder(Respuesta::No);  // the closing question on the new invoice
    }

    // Deleting or inserting a line of a stored invoice changes it and totals it again.
    void lineas_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("total");
        QTest::newRow("borrar la del medio") << int(Qt::Key_E) << 1 << 2 << "40,00";
        QTest::newRow("borrar la última") << int(Qt::Key_E) << 2 << 2 << "30,00";
        QTest::newRow("insertar") << int(Qt::Key_N) << 0 << 4 << "60,00";
    }
    void lineas() {
        QFETCH(int, tecla);
        QFETCH(int, fila);
        QFETCH(int, filas);
        QFETCH(QString, total);
        pruebas::Documento(kFacturas, 2400016, Cabecera(), {{QStringLiteral("A"), 1, 10}, {QStringLiteral("B"), 1, 20}, {QStringLiteral("A"), 1, 30}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("60,00"));
        w->rejillaLineas->IrA(fila, lineas::kArticulo);
        QVERIFY(w->TeclaLinea(tecla, Qt::ControlModifier, false));
        QCOMPARE(w->Ciclo()->Lineas().Filas(), filas);
        QVERIFY(w->Ciclo()->modificado());
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        e->ui.Responder(Respuesta::No);  // the closing question on the changed invoice
    }

    // Passing through the supplier box of a stored invoice leaves it
    // unchanged; typing its code again changes it.
    void proveedorSinCambio_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cambiado");
        QTest::newRow("sin teclear") << "" << false;
        QTest::newRow("el mismo código") << "1" << true;
    }
    void proveedorSinCambio() {
        QFETCH(QString, texto);
        QFETCH(bool, cambiado);
        pruebas::Documento(kFacturas, 2400016, Cabecera(), {{QStringLiteral("A"), 1, 5}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        w->bdCampo.at(4)->setFocus();
        QApplication::processEvents();  // the box selects its text once focused
        Teclear(texto);
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("1"));
        QCOMPARE(w->Ciclo()->modificado(), cambiado);
        QCOMPARE(pruebas::BotonBarra(w->toolFichero, QStringLiteral("guardar"))->isEnabled(), cambiado);
        QCOMPARE(pruebas::BotonBarra(w->toolFichero, QStringLiteral("cancelar"))->isEnabled(), cambiado);
        if (cambiado) w->Ciclo()->cancela_registro();
    }

    // Saved lines of article X (stock 5, average 10, PVP 1 at 50 %): a stock
    // not kept moves only the prices, a price of 0 or a 100 % discount leaves
    // the sale price alone, a composite moves its component A too, two rows
    // of X post one after the other.
    void posteo_data() {
        QTest::addColumn<bool>("noActualizar");
        QTest::addColumn<bool>("compuesto");
        QTest::addColumn<QStringList>("renglones");  // "quantity|price|discount"
        QTest::addColumn<QString>("articulo");     // X's stock, average, last price, PVP 1
        QTest::addColumn<QString>("componente");   // A's stock
        QTest::newRow("normal") << false << false << QStringList{"2|12,00|"} << "7|10.5714|12|18" << "5";
        QTest::newRow("No Actualizar Stock") << true << false << QStringList{"2|12,00|"} << "5|10|12|18" << "5";
        QTest::newRow("precio 0") << false << false << QStringList{"2|0|"} << "7|7.14286|0|7" << "5";
        QTest::newRow("dto. 100 %") << false << false << QStringList{"2|12,00|100"} << "7|7.14286|0|7" << "5";
        QTest::newRow("compuesto") << false << true << QStringList{"2|12,00|"} << "7|10.5714|12|18" << "9";
        QTest::newRow("dos filas de X") << false << false << QStringList{"2|12,00|", "1|9,00|"} << "8|10.375|9|13.5" << "5";
    }
    void posteo() {
        QFETCH(bool, noActualizar);
        QFETCH(bool, compuesto);
        QFETCH(QStringList, renglones);
        QFETCH(QString, articulo);
        QFETCH(QString, componente);
        gActualizarPVP = true;
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "X"}, {QStringLiteral("Stock"), 5.0},
                                               {QStringLiteral("Precio Medio Compra"), 10.0f}, {QStringLiteral("Ultimo Precio Compra"), 1.0f},
                                               {QStringLiteral("PVP 1"), 7.0f}, {QStringLiteral("Beneficio PVP 1"), 50.0f},
                                               {QStringLiteral("No Actualizar Stock"), noActualizar}, {QStringLiteral("Compuesto"), compuesto}});
        Registro(QStringLiteral("Articulos Compuestos"), {{QStringLiteral("Articulo"), "X"}, {QStringLiteral("Linea"), 1},
                                                          {QStringLiteral("Referencia"), "A"}, {QStringLiteral("Cantidad"), 2.0f}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        std::vector<LineasDocumento::Fila> filas;
        for (const QString& l : renglones) {
            filas.push_back(Fila(QStringLiteral("X"), l.section(QLatin1Char('|'), 0, 0), l.section(QLatin1Char('|'), 1, 1)));
            filas.back().celdas[lineas::kDescuento] = l.section(QLatin1Char('|'), 2, 2);
        }
        Nuevo(w, std::move(filas));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Filas(QStringLiteral("SELECT printf('%g|%g|%g|%g', Stock, [Precio Medio Compra], [Ultimo Precio Compra], [PVP 1]) "
                                      "FROM Articulos WHERE Referencia = 'X'")),
                 QStringList{articulo});
        QCOMPARE(Articulo(QStringLiteral("A")).section(QLatin1Char('|'), 0, 0), componente);
    }

    // The payment buttons on an empty list do nothing.
    void pagosVacios() {
        frmFacCompras* w = NuevoPorTeclado(QStringLiteral("1"));
        QVERIFY(w);
        QCOMPARE(w->lvPagos->topLevelItemCount(), 0);
        const int ventanas = principal->Area()->subWindowList().size();
        w->lvPagos_DblClick();
        w->imprime_pago();
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{});
        QCOMPARE(principal->Area()->subWindowList().size(), ventanas);
        w->Ciclo()->cancela_registro();
    }

    // Gastos and Portes take the decimals of the currency the document is in.
    void gastosEnSuMoneda_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("gastos en pesetas") << 1 << 21 << "1.235";
        QTest::newRow("portes en pesetas") << 1 << 22 << "1.235";
        QTest::newRow("gastos en euros") << 2 << 21 << "1.234,50";
    }
    void gastosEnSuMoneda() {
        QFETCH(int, moneda);
        QFETCH(int, caja);
        QFETCH(QString, esperado);
        pruebas::Campos c = Cabecera();
        c.push_back({QStringLiteral("Moneda"), static_cast<std::int16_t>(moneda)});
        pruebas::Documento(kFacturas, 2400016, c, {{QStringLiteral("A"), 1, 5}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        w->bdCampo.at(caja)->setFocus();
        QApplication::processEvents();  // the box selects its text once focused
        Teclear(QStringLiteral("1234,5"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(caja)->text(), esperado);
        w->Ciclo()->cancela_registro();
    }

    // Every grid row is stored, numbered from 1: the one empty row of a new
    // document, a blank row between two lines. X's average from an average
    // of 0, and from a stock of 0 or less: the line's net price.
    void escritura_data() {
        QTest::addColumn<QStringList>("filas");     // "article|quantity|price"; "" a blank row
        QTest::addColumn<double>("stock");          // X's before
        QTest::addColumn<float>("medio");
        QTest::addColumn<QStringList>("guardadas");  // Linea|Articulo|Descripcion|Cantidad|Precio|Unidades|Obra
        QTest::addColumn<QString>("articulo");      // X's stock, average, last price after
        QTest::newRow("solo la fila vacía") << QStringList{} << 5.0 << 10.0f << QStringList{"1|||0|0|0|0"} << "5|10|1";
        QTest::newRow("fila en blanco en medio") << QStringList{"X|1|10,00", "", "B|1|7,00"} << 5.0 << 10.0f
                                                 << QStringList{"1|X||1|10|0|0", "2|||0|0|0|0", "3|B||1|7|0|0"} << "6|10|10";
        QTest::newRow("stock 0") << QStringList{"X|2|12,00"} << -2.0 << 10.0f << QStringList{"1|X||2|12|0|0"} << "0|12|12";
        QTest::newRow("medio 0") << QStringList{"X|5|12,00"} << 5.0 << 0.0f << QStringList{"1|X||5|12|0|0"} << "10|12|12";
        // Not (-5 x 10 + 12 x 2) / -3.
        QTest::newRow("stock negativo") << QStringList{"X|2|12,00"} << -5.0 << 10.0f << QStringList{"1|X||2|12|0|0"} << "-3|12|12";
    }
    void escritura() {
        QFETCH(QStringList, filas);
        QFETCH(double, stock);
        QFETCH(float, medio);
        QFETCH(QStringList, guardadas);
        QFETCH(QString, articulo);
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "X"}, {QStringLiteral("Stock"), stock},
                                               {QStringLiteral("Precio Medio Compra"), medio}, {QStringLiteral("Ultimo Precio Compra"), 1.0f},
                                               {QStringLiteral("No Actualizar Stock"), false}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        std::vector<LineasDocumento::Fila> f;
        for (const QString& t : filas) f.push_back(Fila(t.section(QLatin1Char('|'), 0, 0), t.section(QLatin1Char('|'), 1, 1), t.section(QLatin1Char('|'), 2, 2)));
        Nuevo(w, std::move(f));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Filas(QStringLiteral("SELECT Linea, Articulo, Descripcion, printf('%g|%g|%g', Cantidad, Precio, Unidades), Obra "
                                      "FROM [Lineas Facturas de Compra] WHERE Numero = 2400017 ORDER BY Linea")),
                 guardadas);
        QCOMPARE(Articulo(QStringLiteral("X")), articulo);
    }

    // An invoice and a note weigh X's average alike: 2 at 12 into no stock,
    // into units owed (the net price, not (-9 x 100 + 24) / -7 = 125,14) and
    // into stock ((5 x 10 + 24) / 7).
    void medioEnFacturasYNotas_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("articulo");  // X's stock, average, last price after
        for (const QString& tipo : {kFacturas, kNotas}) {
            const QByteArray t = tipo.toUtf8();
            QTest::addRow("%s, stock 0", t.constData()) << tipo << 0.0 << "2|12|12";
            QTest::addRow("%s, stock negativo", t.constData()) << tipo << -9.0 << "-7|12|12";
            QTest::addRow("%s, stock positivo", t.constData()) << tipo << 5.0 << "7|10.5714|12";
        }
    }
    void medioEnFacturasYNotas() {
        QFETCH(QString, tipo);
        QFETCH(double, stock);
        QFETCH(QString, articulo);
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "X"}, {QStringLiteral("Stock"), stock},
                                               {QStringLiteral("Precio Medio Compra"), stock < 0 ? 100.0f : 10.0f},
                                               {QStringLiteral("Ultimo Precio Compra"), 1.0f}, {QStringLiteral("No Actualizar Stock"), false}});
        frmFacCompras* w = Abrir(Item(tipo));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("X"), QStringLiteral("2"), QStringLiteral("12,00"))});
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [Lineas %1] WHERE Numero = 2400017").arg(tipo)), QStringList{"1"});
        QCOMPARE(Articulo(QStringLiteral("X")), articulo);
    }

    // Saving a stored invoice again through the window takes its stored
    // lines out before posting them: unchanged lines leave stock and average
    // as they were, one unit less takes it out of both; an article kept out
    // of stock since the first save moves neither way.
    void reguardar_data() {
        QTest::addColumn<bool>("marcar");       // No Actualizar Stock turned on after the first save
        QTest::addColumn<QString>("cantidad");  // A's quantity at the second save
        QTest::addColumn<QString>("articulo");  // A's stock, average, last price after it
        QTest::newRow("las mismas líneas") << false << "5" << "10|11|12";
        // Out: (10 x 11 - 60) / 5 = 10; in: (5 x 10 + 4 x 12) / 9.
        QTest::newRow("una menos") << false << "4" << "9|10.8889|12";
        QTest::newRow("marcado tras el primer guardado") << true << "3" << "10|11|12";
    }
    void reguardar() {
        QFETCH(bool, marcar);
        QFETCH(QString, cantidad);
        QFETCH(QString, articulo);
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        Nuevo(w, {Fila(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("12,00"))});
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Articulo(QStringLiteral("A")), QStringLiteral("10|11|12"));
        if (marcar) BaseDatosCompartida().Execute("UPDATE Articulos SET [No Actualizar Stock] = 1 WHERE Referencia = 'A'");
        w->Ciclo()->Lineas().PonerTexto(0, lineas::kCantidad, cantidad);
        w->bdCampo.at(5)->setText(QStringLiteral("otra vez"));
        QVERIFY(w->Ciclo()->modificado());
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Filas(QStringLiteral("SELECT Linea, Articulo, printf('%g', Cantidad) FROM [Lineas Facturas de Compra] WHERE Numero = 2400017")),
                 QStringList{"1|A|" + cantidad});
        QCOMPARE(Articulo(QStringLiteral("A")), articulo);
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM [Pagos a Proveedores]")), QStringList{"3"});
    }

    // A stored invoice in pesetas, saved again in a company of euros: it
    // keeps its currency and its amounts, and its prices reach the article
    // in euros (1.664 pesetas are 10,00 euros).
    void otraMoneda() {
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "P"}, {QStringLiteral("Stock"), 1.0},
                                               {QStringLiteral("Precio Medio Compra"), 10.0f}, {QStringLiteral("Ultimo Precio Compra"), 10.0f},
                                               {QStringLiteral("No Actualizar Stock"), false}});
        pruebas::Campos c = Cabecera();
        c.push_back({QStringLiteral("Moneda"), std::int16_t(1)});
        pruebas::Documento(kFacturas, 2400016, c, {{QStringLiteral("P"), 1, 1664}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        QCOMPARE(w->etiNombre.at(1)->text(), QStringLiteral("Pesetas"));
        QCOMPARE(Celda(w, 0, lineas::kPrecio), QStringLiteral("1.664"));
        w->bdCampo.at(5)->setText(QStringLiteral("cambio"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Filas(QStringLiteral("SELECT Moneda, Observaciones FROM [Cabecera Facturas de Compra] WHERE Numero = 2400016")),
                 QStringList{"1|cambio"});
        QCOMPARE(Filas(QStringLiteral("SELECT Articulo, printf('%g|%g', Cantidad, Precio) FROM [Lineas Facturas de Compra] WHERE Numero = 2400016")),
                 QStringList{"P|1|1664"});
        QCOMPARE(Filas(QStringLiteral("SELECT printf('%g|%.2f|%.2f', Stock, [Precio Medio Compra], [Ultimo Precio Compra]) FROM Articulos "
                                      "WHERE Referencia = 'P'")),
                 QStringList{"1|10.00|10.00"});
        QCOMPARE(w->etiNombre.at(1)->text(), QStringLiteral("Pesetas"));
    }

    // The rows of registered delivery notes: a note with a discount and no
    // lines gives no heading but its discount row; a note not on file leaves
    // its row empty; a note in pesetas shows its prices with their decimals.
    void albaranesMostrados_data() {
        QTest::addColumn<QString>("referencia");  // the invoice's reference line, before its own line of A
        QTest::addColumn<QStringList>("filas");   // shown: Artículo|Descripción|Precio
        QTest::newRow("con descuento y sin líneas") << "ALBARA2400007" << QStringList{"||", "|Dto. PP: 2% s/ 0,00|0,00", "A||5,00"};
        QTest::newRow("que no existe") << "ALBARA2400099" << QStringList{"||", "A||5,00"};
        QTest::newRow("en pesetas") << "ALBARA2400008" << QStringList{"|Albarán nº 24/00008 del 05-02-2024|", "B||1.664", "A||5,00"};
    }
    void albaranesMostrados() {
        QFETCH(QString, referencia);
        QFETCH(QStringList, filas);
        const pruebas::Campos marca = {{QStringLiteral("Facturado"), true}, {QStringLiteral("Documento"), "En Factura Compra nº 2400017"},
                                       {QStringLiteral("Proveedor"), 1}};
        pruebas::Campos c7 = marca, c8 = marca;
        c7.push_back({QStringLiteral("Descuento PP"), 2.0f});
        c8.push_back({QStringLiteral("Moneda"), std::int16_t(1)});
        c8.push_back({QStringLiteral("Fecha"), db::Valor(QDate(2024, 2, 5))});
        pruebas::Documento(kAlbaranes, 2400007, c7, {});
        pruebas::Documento(kAlbaranes, 2400008, c8, {{QStringLiteral("B"), 1, 1664}});
        pruebas::Documento(kFacturas, 2400017, Cabecera(), {{referencia, 0}, {QStringLiteral("A"), 1, 5}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        QStringList vistas;
        for (int f = 0; f < w->Ciclo()->Lineas().Filas(); ++f)
            vistas << Celda(w, f, lineas::kArticulo) + '|' + Celda(w, f, lineas::kDescripcion) + '|' + Celda(w, f, lineas::kPrecio);
        QCOMPARE(vistas, filas);
        QVERIFY(!w->Ciclo()->modificado());
    }

    // A document without lines shows one empty row and no totals at all;
    // its stored payments are listed by their number, not in file order.
    void sinLineas() {
        pruebas::Documento(kFacturas, 2400016, Cabecera(), {});
        for (int n : {9, 3, 5})
            Registro(QStringLiteral("Pagos a Proveedores"),
                     {{QStringLiteral("Numero Pago"), n}, {QStringLiteral("Factura"), 2400016}, {QStringLiteral("Importe"), float(n)}});
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00016"));
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 1);
        QStringList pie;
        for (int i = 1; i <= 8; ++i) pie << w->etiImportes.at(i)->text();
        QCOMPARE(pie, QStringList(8, QString()));
        QCOMPARE(w->gridBases->rowCount(), 1);
        QCOMPARE(w->gridBases->item(0, 0), nullptr);
        QStringList numeros;
        for (const QString& p : Pagos(w)) numeros << p.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(numeros, (QStringList{"3", "5", "9"}));
        QCOMPARE(w->etiImportes.at(9)->text(), QStringLiteral("17,00"));
    }

    // The foot from the lines as shown: two lines of 10 at 5,00 less 10 %
    // at IVA 21 total 108,90, and 106,72 with 2 % early payment; lines at
    // IVA 0 are in the net sum and the total but in no base; of eleven rates
    // the eleventh enters no base, yet its amount is in the total.
    void totales_data() {
        QTest::addColumn<QStringList>("renglones");  // "quantity|price|discount|IVA"
        QTest::addColumn<float>("pp");
        QTest::addColumn<QString>("importe");     // the first line's
        QTest::addColumn<QStringList>("pie");     // Suma Bruto, Dtos. Lineales, Dto. PP, Suma Neto, bases, IVA, TOTAL
        QTest::addColumn<QStringList>("bases");   // base|rate|IVA
        QTest::newRow("108,90") << QStringList{"10|5|10|21", "10|5|10|21"} << 0.0f << "45,00"
                                << QStringList{"100,00", "10,00", "0,00", "90,00", "90,00", "18,90", "108,90"} << QStringList{"90,00|21|18,90"};
        QTest::newRow("106,72") << QStringList{"10|5|10|21", "10|5|10|21"} << 2.0f << "45,00"
                                << QStringList{"100,00", "10,00", "1,80", "88,20", "88,20", "18,52", "106,72"} << QStringList{"88,20|21|18,52"};
        QTest::newRow("IVA 0 fuera de las bases") << QStringList{"1|100|0|21", "1|50|0|0"} << 0.0f << "100,00"
                                                  << QStringList{"150,00", "0,00", "0,00", "150,00", "100,00", "21,00", "171,00"}
                                                  << QStringList{"100,00|21|21,00"};
        QStringList once, diez;
        for (int k = 1; k <= 11; ++k) once << QStringLiteral("1|100|0|%1").arg(k);
        for (int k = 1; k <= 10; ++k) diez << QStringLiteral("100,00|%1|%1,00").arg(k);
        QTest::newRow("once tipos") << once << 0.0f << "100,00"
                                    << QStringList{"1.100,00", "0,00", "0,00", "1.100,00", "1.000,00", "55,00", "1.155,00"} << diez;
    }
    void totales() {
        QFETCH(QStringList, renglones);
        QFETCH(float, pp);
        QFETCH(QString, importe);
        QFETCH(QStringList, pie);
        QFETCH(QStringList, bases);
        std::vector<pruebas::LineaPrueba> l;
        for (const QString& t : renglones) {
            const QStringList v = t.split(QLatin1Char('|'));
            l.push_back({QString(), v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), 0});
        }
        pruebas::Campos c = Cabecera();
        c.push_back({QStringLiteral("Descuento PP"), pp});
        pruebas::Documento(kFacturas, 2400016, c, l);
        frmFacCompras* w = Abrir(QStringLiteral("mnuComFacturas"));
        QVERIFY(w);
        QCOMPARE(Celda(w, 0, lineas::kImporte), importe);
        QStringList vistos;
        for (int i : {1, 2, 3, 4, 5, 6, 8}) vistos << w->etiImportes.at(i)->text();
        QCOMPARE(vistos, pie);
        QStringList filas;
        for (int r = 0; r < w->gridBases->rowCount(); ++r) {
            QStringList celdas;
            for (int k = 0; k < 3; ++k) celdas << (w->gridBases->item(r, k) ? w->gridBases->item(r, k)->text() : QString());
            filas << celdas.join(QLatin1Char('|'));
        }
        QCOMPARE(filas, bases);
    }

};

REGISTRAR_PRUEBA(PruebaVentanaFacCompras)

}  // namespace PRUEBA_UNICA

#include "tst_frmFacCompras.moc"
