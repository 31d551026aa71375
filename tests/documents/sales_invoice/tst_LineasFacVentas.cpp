// Typing a sales invoice in the real window, offscreen: the header's rules
// with the client, agent, province, retention and receipt schedule, the line
// grid's keys, inserting and deleting lines, and an invoice typed by keyboard
// alone read back from the file.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/RejillaLineas.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "gui/RegistroVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/InterfazGuion.h"
#include "support/AccionesPrueba.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;
using namespace lineas;

const QString kFacturas = tipos::Nombre(tipos::Documento::FacturasVenta);

void Empresa() {
    pruebas::ArticulosDeVenta();
    BaseDatosCompartida().Execute("UPDATE Articulos SET Stock = CASE Referencia WHEN 'TAB' THEN 10 ELSE 5 END");
    pruebas::Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 1},
                                                         {"Nombre", "Tres plazos"},
                                                         {"Numero Pagos", std::int16_t(3)},
                                                         {"Dias Pago 1", std::int16_t(0)},
                                                         {"Porcentaje Pago 1", 30.0f},
                                                         {"Dias Pago 2", std::int16_t(30)},
                                                         {"Porcentaje Pago 2", 30.0f},
                                                         {"Dias Pago 3", std::int16_t(60)},
                                                         {"Porcentaje Pago 3", 40.0f}});
    pruebas::Registro(QStringLiteral("Representantes"), {{"Codigo", 3}, {"Nombre", "Ana"}, {"Comision", 4.5f}, {"Aplicar Comision", "Base Imponible"}});
    // Tariff 0, no tax regime, discount class 0: tariff 1, regime "I", class 0.
    pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 5}, {"Razon Social", "Muebles Sur"}, {"Domicilio", "Mayor 1"},
                                                   {"Poblacion", "Cádiz"}, {"Tarifa", std::int16_t(0)}, {"Tabla Descuento", std::int16_t(0)},
                                                   {"Forma de Pago", 1}, {"Representante", 3}, {"Aviso", "Pide factura"}});
    pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 6}, {"Razon Social", ""}, {"Domicilio", "Sin nombre"}});
    pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Sin Riesgo"}, {"Riesgo", 0.0f}});
    pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 8}, {"Razon Social", "Solo Envío"}, {"Domicilio", "Mayor 2"},
                                                   {"Domicilio Envio", "Puerto 9"}, {"Codigo Postal", 41001}, {"Poblacion", "Sevilla"},
                                                   {"Provincia", "Sevilla"}, {"Pais", "España"}, {"Portes", "P"}, {"Tarifa", std::int16_t(2)}});
    pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 9}, {"Razon Social", "Sin Agente"}, {"Representante", 0}});
    // Client 7 owes 10: a note of 1 x 10 without taxes.
    pruebas::Documento(QStringLiteral("Notas de Venta"), 100001, {{"Cliente", 7}}, {{"TAB", 1, 10}});
    gCajaRecibos = 3;
    gEstadoRecibos = QStringLiteral("Pendiente");
}

}  // namespace

class PruebaLineasFacVentas : public PruebaConPrincipal {
    Q_OBJECT

    frmFacVentas* Abrir() { return qobject_cast<frmFacVentas*>(AbrirDesde(QStringLiteral("mnuVenFacturas"))); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) { pruebas::TeclaEnFoco(tecla, m); }
    static void Teclear(const QString& texto) { pruebas::Teclear(texto); }
    static QString Celda(frmFacVentas* w, int fila, int columna) { return w->Ciclo()->Lineas().Texto(fila, columna); }
    static bool Guardar(frmDocumento* w) { return pruebas::BotonBarra(w->toolFichero, QStringLiteral("guardar"))->isEnabled(); }
    // A box given a text and left by Tab.
    static void Salir(frmFacVentas* w, int caja, const QString& texto) {
        w->bdCampo.at(caja)->setFocus();
        w->bdCampo.at(caja)->setText(texto);
        Tecla(Qt::Key_Tab);
    }

    // A stored invoice 15/00001 of client 7 with three lines: TAB 1 x 10 less 5 %, PUE 2 x 100, TAB 3 x 10.
    frmFacVentas* AbrirGuardada() {
        pruebas::Documento(kFacturas, 1500001, {{"Cliente", 7}, {"Fecha", QDate(2015, 6, 3)}},
                           {{"TAB", 1, 10, 5, 21, 0}, {"PUE", 2, 100, 0, 21, 0}, {"TAB", 3, 10, 0, 21, 0}});
        frmFacVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(1500001);
        return w;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        Empresa();
    }
    void cleanup() {
        gAvisarRiesgo = false;
        CerrarPrincipal();
    }

    // Date, client by F4, two lines by code, Enter through the columns,
    // Ctrl+G: the header, the lines in order, the stock and the receipts on file.
    void facturaPorTeclado() {
        frmFacVentas* w = Abrir();
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        QVERIFY(w->Ciclo()->enAlta());
        Salir(w, 24, QStringLiteral("15"));
        const QString numero = w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text();
        QCOMPARE(numero, QStringLiteral("1500001"));
        Salir(w, 1, QStringLiteral("03062015"));
        QCOMPARE(w->bdCampo.at(1)->text(), QStringLiteral("03-06-2015"));

        e->ui.Responder(Respuesta::Aceptar);  // the client's notice
        pruebas::ElegirConF4YSalir(w->bdCampo.at(4), QStringLiteral("5"), QStringLiteral("Muebles Sur"));
        RegistrarVentanas();
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("5"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("AVISO: Pide factura")});
        QCOMPARE(w->bdCampo.at(11)->text(), QStringLiteral("Muebles Sur"));
        QCOMPARE(w->bdCampo.at(8)->text(), QStringLiteral("1"));
        QCOMPARE(w->Ciclo()->tarifaCliente(), 1);

        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(QStringLiteral("TAB"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Celda(w, 0, kPrecio), QStringLiteral("10,00"));
        QCOMPARE(Celda(w, 0, kRE), QStringLiteral("0"));
        QCOMPARE(r->Columna(), kCantidad);
        Teclear(QStringLiteral("3"));
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), kPrecio);
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), kDescuento);
        Teclear(QStringLiteral("10"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Celda(w, 0, kImporte), QStringLiteral("27,00"));
        Tecla(Qt::Key_N, Qt::ControlModifier);
        Teclear(QStringLiteral("PUE"));
        Tecla(Qt::Key_Return);
        Teclear(QStringLiteral("2"));
        Tecla(Qt::Key_Return);
        // 27 + 200, with 21 % of IVA: 274,67 in three instalments.
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("274,67"));
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 3);

        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(pruebas::FilasConsulta("SELECT Cliente, Fecha, [Forma de Pago], [Razon Social] FROM [Cabecera Facturas de Venta] WHERE Numero = ?",
                       {db::Valor(1500001)}),
                 QStringList{"5|2015-06-03|1|Muebles Sur"});
        QCOMPARE(pruebas::FilasConsulta("SELECT Linea, Articulo, Descripcion, Cantidad, Precio, Descuento, IVA, RE FROM [Lineas Facturas de Venta] "
                       "WHERE Numero = ? ORDER BY Linea",
                       {db::Valor(1500001)}),
                 (QStringList{"1|TAB|Tablero|3|10|10|21|0", "2|PUE|Puerta|2|100|0|21|0"}));
        QCOMPARE(pruebas::FilasConsulta("SELECT Referencia, Stock FROM Articulos WHERE Referencia IN ('TAB', 'PUE') ORDER BY 1"),
                 (QStringList{"PUE|3", "TAB|7"}));
        QCOMPARE(pruebas::FilasConsulta("SELECT Vencimiento, Importe FROM [Recibos de Clientes] WHERE Factura = ? ORDER BY [Numero Recibo]",
                       {db::Valor(1500001)}),
                 (QStringList{"2015-06-03|82.4", "2015-07-03|82.4", "2015-08-02|109.87"}));
        QCOMPARE(e->ui.Mensajes().size(), 1);
    }

    // What leaving the client box of a new invoice fills: each client's case.
    void cliente_data() {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QStringList>("cajas");  // "<box>=<text>"
        QTest::addColumn<int>("tarifa");
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("impuestos");
        QTest::addColumn<QString>("portes");
        QTest::newRow("sin razón social") << "6" << QStringList{} << QStringList{"11=", "12=", "20=0", "6=", "8="} << 1 << 1 << "I" << "Debidos";
        QTest::newRow("riesgo 0") << "7" << QStringList{"Riesgo máximo superado.\nRiesgo máximo del cliente: 0,00\nSaldo actual del cliente: 10,00"}
                                  << QStringList{"11=Sin Riesgo"} << 1 << 0 << "I" << "Debidos";
        QTest::newRow("solo domicilio de envío") << "8" << QStringList{}
                                                 << QStringList{"12=Puerto 9", "13=41001", "14=Sevilla", "15=Sevilla", "16=España"} << 2 << 0
                                                 << "I" << "Pagados";
        QTest::newRow("tarifa 0, clase 0") << "5" << QStringList{"AVISO: Pide factura"} << QStringList{"6=3", "7=4,50", "8=1"} << 1 << 0 << "I"
                                           << "Debidos";
        QTest::newRow("representante 0") << "9" << QStringList{} << QStringList{"6=0", "7=0,00"} << 1 << 0 << "I" << "Debidos";
    }
    void cliente() {
        QFETCH(QString, cliente);
        QFETCH(QStringList, avisos);
        QFETCH(QStringList, cajas);
        QFETCH(int, tarifa);
        QFETCH(int, clase);
        QFETCH(QString, impuestos);
        QFETCH(QString, portes);
        gAvisarRiesgo = true;
        frmFacVentas* w = Abrir();
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        for (int caja : {6, 8, 11, 12}) w->bdCampo.at(caja)->setText(QStringLiteral("9"));
        for (int i = 0; i < avisos.size(); ++i) e->ui.Responder(Respuesta::Aceptar);
        Salir(w, 4, cliente);
        QCOMPARE(e->Textos(), avisos);
        for (const QString& c : cajas) {
            const int caja = c.section('=', 0, 0).toInt();
            QCOMPARE(w->bdCampo.at(caja)->text(), c.section('=', 1));
        }
        if (cliente == QLatin1String("9")) QCOMPARE(w->etiNombre.at(6)->text(), QString());  // agent 0 is none
        QCOMPARE(w->Ciclo()->tarifaCliente(), tarifa);
        QCOMPARE(w->claseDescuentoCliente(), clase);
        QCOMPARE(w->impuestosCliente(), impuestos);
        QCOMPARE(w->comPortes->currentText(), portes);
        e->ui.Responder(Respuesta::No);  // the new invoice is not kept at closing
    }

    // Tabbing through the client box of a stored, unchanged invoice shows the
    // warnings and refills the header again, yet leaves it unchanged.
    void clienteSinCambio() {
        gAvisarRiesgo = true;
        frmFacVentas* w = AbrirGuardada();
        QVERIFY(!Guardar(w));
        e->ui.Responder(Respuesta::Aceptar);
        w->bdCampo.at(4)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY(e->Textos().first().startsWith(QStringLiteral("Riesgo máximo superado.")));
        QCOMPARE(w->bdCampo.at(11)->text(), QStringLiteral("Sin Riesgo"));
        QVERIFY(!w->Ciclo()->modificado());
        QVERIFY(!Guardar(w));
    }

    // Changing the client keeps every line as it was typed; the schedule follows the new client's terms.
    void cambioDeCliente() {
        frmFacVentas* w = AbrirGuardada();
        QStringList antes;
        for (int f = 0; f < 3; ++f) antes << Celda(w, f, kPrecio) + '|' + Celda(w, f, kDescuento) + '|' + Celda(w, f, kIVA) + '|' + Celda(w, f, kRE);
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 0);
        e->ui.Responder(Respuesta::Aceptar);  // client 5's notice
        Salir(w, 4, QStringLiteral("5"));
        QStringList despues;
        for (int f = 0; f < 3; ++f) despues << Celda(w, f, kPrecio) + '|' + Celda(w, f, kDescuento) + '|' + Celda(w, f, kIVA) + '|' + Celda(w, f, kRE);
        QCOMPARE(despues, antes);
        QVERIFY(w->Ciclo()->modificado());
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 3);
        w->Ciclo()->cancela_registro();
    }

    // A new agent brings its commission and base, not the amount; the
    // commission box left recomputes it. Passing through the agent of a
    // stored, unchanged invoice leaves it unchanged.
    void agente() {
        frmFacVentas* w = AbrirGuardada();
        Salir(w, 6, QStringLiteral("3"));
        QCOMPARE(w->etiNombre.at(6)->text(), QStringLiteral("Ana"));
        QCOMPARE(w->bdCampo.at(7)->text(), QStringLiteral("4,50"));
        QCOMPARE(w->comAplicar->currentText(), QStringLiteral("Base Imponible"));
        QCOMPARE(w->etiImportes.at(0)->text(), QStringLiteral("0,00"));
        w->bdCampo.at(7)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->etiImportes.at(0)->text(), QStringLiteral("10,78"));  // 4,5 % of 239,50
        w->Ciclo()->cancela_registro();
        // Stored with agent 3 at 2 %: the agent's 4,5 % is copied again, yet nothing changed.
        pruebas::Documento(kFacturas, 1500003, {{"Cliente", 7}, {"Fecha", QDate(2015, 6, 3)}, {"Representante", 3}, {"Comision", 2.0f}},
                           {{"TAB", 1, 10, 0, 21, 0}});
        w->Ciclo()->MostrarNumero(1500003);
        QCOMPARE(w->bdCampo.at(7)->text(), QStringLiteral("2,00"));
        w->bdCampo.at(6)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(7)->text(), QStringLiteral("4,50"));
        QVERIFY(!w->Ciclo()->modificado());
        QVERIFY(!Guardar(w));
    }

    // The schedule follows the date, the client and the payment method only
    // while the invoice is new or changed.
    void recibosSegunEstado_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::newRow("fecha") << 1 << "03-06-2015";
        QTest::newRow("forma de pago") << 8 << "";
    }
    void recibosSegunEstado() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        frmFacVentas* w = AbrirGuardada();
        w->bdCampo.at(8)->setText(QStringLiteral("1"));  // a change: the schedule is made
        w->Ciclo()->cancela_registro();
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 0);
        // Unchanged and left as it is: nothing scheduled.
        w->bdCampo.at(caja)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 0);
        // Changed: the schedule of the boxes as they stand (the box taken
        // first, so the client's box Tab reached is left before the change).
        w->bdCampo.at(caja)->setFocus();
        w->bdCampo.at(8)->setText(QStringLiteral("1"));
        if (!texto.isEmpty()) w->bdCampo.at(caja)->setText(texto);
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 3);
        w->Ciclo()->cancela_registro();
    }

    // In a new invoice: a number typed without its zeros finds the stored
    // one of the series (once the new one may go), a free one is padded, and
    // leaving the series always proposes its next number.
    void numeroYSerie() {
        pruebas::Documento(kFacturas, 1500007, {{"Cliente", 7}}, {{"TAB", 1, 10, 0, 21, 0}});
        frmFacVentas* w = Abrir();
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        Salir(w, 24, QStringLiteral("15"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00008"));
        Salir(w, 0, QStringLiteral("9"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00009"));
        Salir(w, 24, QStringLiteral("15"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00008"));
        e->ui.Responder(Respuesta::No);
        Salir(w, 0, QStringLiteral("7"));
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text(), QStringLiteral("1500007"));
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("7"));
    }

    // The province from the postal code only when "ComprobarProvincia" is exactly "Si".
    void provincia_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("provincia");
        QTest::newRow("Si") << "Si" << "Madrid";
        QTest::newRow("si") << "si" << "Cádiz";
        QTest::newRow("sin opción") << "" << "Cádiz";
    }
    void provincia() {
        QFETCH(QString, opcion);
        QFETCH(QString, provincia);
        GuardarOpcion(QStringLiteral("ComprobarProvincia"), opcion);
        frmFacVentas* w = AbrirGuardada();
        w->bdCampo.at(15)->setText(QStringLiteral("Cádiz"));
        Salir(w, 13, QStringLiteral("28001"));
        QCOMPARE(w->bdCampo.at(15)->text(), provincia);
        w->Ciclo()->cancela_registro();
    }

    // Retention and early-payment discount rewritten with the discount decimals, then the totals.
    void porcentajes_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("total");
        // 239,50 of base and 50,30 of IVA.
        QTest::newRow("retención 15") << 27 << "15" << "15,00" << "253,87";
        QTest::newRow("retención vacía") << 27 << "" << "" << "289,80";
        QTest::newRow("pronto pago -10") << 20 << "-10" << "-10,00" << "318,77";
    }
    void porcentajes() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, escrito);
        QFETCH(QString, total);
        frmFacVentas* w = AbrirGuardada();
        Salir(w, caja, texto);
        QCOMPARE(w->bdCampo.at(caja)->text(), escrito);
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        w->Ciclo()->cancela_registro();
    }

    // A description of 40 characters stays one line; 41 are cut after the
    // last blank of the first 40, the cursor on Uni. of the first line.
    void descripcion_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("lineas");
        const QString cuarenta = QString(29, 'a') + ' ' + QString(10, 'b');
        QTest::newRow("40") << cuarenta << QStringList{cuarenta};
        QTest::newRow("41") << cuarenta + 'c' << QStringList{QString(29, 'a') + ' ', QString(10, 'b') + 'c'};
    }
    void descripcion() {
        QFETCH(QString, texto);
        QFETCH(QStringList, lineas);
        frmFacVentas* w = Abrir();
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kDescripcion);
        Tecla(Qt::Key_Space);
        QVERIFY(r->Editando());
        r->txtEdit->setText(texto);
        Tecla(Qt::Key_Return);
        QStringList hechas;
        for (int f = 0; f < w->Ciclo()->Lineas().Filas(); ++f) hechas << Celda(w, f, kDescripcion);
        QCOMPARE(hechas, lineas);
        QCOMPARE(r->Fila(), 0);
        QCOMPARE(r->Columna(), 3);
        e->ui.Responder(Respuesta::No);  // the new invoice is not kept at closing
    }

    // F12 leaves the lines for the early-payment discount: from the grid in
    // Descripción, the measures, Cantidad, Importe, IVA and RE; from the box in every column.
    void f12_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("desdeRejilla");
        QTest::addColumn<bool>("sale");
        for (int c : {int(kDescripcion), 3, 7, int(kCantidad), int(kImporte), int(kIVA), int(kRE)})
            QTest::addRow("rejilla %d", c) << c << true << true;
        for (int c : {int(kArticulo), int(kCoste), int(kPrecio), int(kDescuento)}) QTest::addRow("rejilla %d", c) << c << true << false;
        for (int c : {int(kArticulo), int(kPrecio), int(kCantidad), int(kRE)}) QTest::addRow("caja %d", c) << c << false << true;
    }
    void f12() {
        QFETCH(int, columna);
        QFETCH(bool, desdeRejilla);
        QFETCH(bool, sale);
        frmFacVentas* w = AbrirGuardada();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, columna);
        if (!desdeRejilla) r->situa_editor(0);
        Tecla(Qt::Key_F12);
        QCOMPARE(QApplication::focusWidget() == w->bdCampo.at(20), sale);
        QVERIFY(!r->Editando() || !sale);
        r->Descartar();
    }

    // Enter on RE starts a new line below, on its Artículo; Enter on the
    // new-line button adds one as its click does; Up on the first and Down on
    // the last line stay.
    void teclasDeLinea() {
        frmFacVentas* w = AbrirGuardada();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(2, kCantidad);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Down);
        QCOMPARE(r->Fila(), 2);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 3);
        r->IrA(0, kCantidad);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Up);
        QCOMPARE(r->Fila(), 0);
        // No subtotal lines on an invoice.
        QVERIFY(w->btnArtPartida->isHidden());
        Tecla(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 3);
        QCOMPARE(Celda(w, 0, kArticulo), QStringLiteral("TAB"));
        QVERIFY(!w->Ciclo()->modificado());
        r->setFocus();
        r->IrA(2, kRE);
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), r);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 4);
        QCOMPARE(r->Fila(), 3);
        QCOMPARE(r->Columna(), int(kArticulo));
        QVERIFY(!r->Editando());
        w->btnArtNuevo->setFocus();
        Tecla(Qt::Key_Return);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 5);
        QCOMPARE(r->Fila(), 4);
        QCOMPARE(QApplication::focusWidget(), r);
        w->Ciclo()->cancela_registro();
    }

    // Three ticked articles: the current line and two inserted after it, in order, totalled.
    void tresArticulos() {
        pruebas::ArticulosMarcados({"PUE", "TAB", "PUE"});
        frmFacVentas* w = AbrirGuardada();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(1, kArticulo);
        QTest::keyClick(r, Qt::Key_F4);
        RegistrarVentanas();
        QStringList codigos;
        for (int f = 0; f < w->Ciclo()->Lineas().Filas(); ++f) codigos << Celda(w, f, kArticulo);
        QCOMPARE(codigos, (QStringList{"TAB", "PUE", "TAB", "PUE", "TAB"}));
        // 10 + 100 + 10 + 100 + 30 before the line discounts.
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("250,00"));
        QCOMPARE(gSeleccionBusqueda, QStringList{QString()});
        w->Ciclo()->cancela_registro();
    }

    // Deleting the only, the last or a middle line: the invoice changed, the totals at once.
    void eliminar_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QStringList>("quedan");
        QTest::addColumn<int>("actual");
        QTest::addColumn<QString>("bruto");
        QTest::newRow("la del medio") << 1 << QStringList{"TAB", "TAB"} << 1 << "40,00";
        QTest::newRow("la última") << 2 << QStringList{"TAB", "PUE"} << 1 << "210,00";
    }
    void eliminar() {
        QFETCH(int, fila);
        QFETCH(QStringList, quedan);
        QFETCH(int, actual);
        QFETCH(QString, bruto);
        frmFacVentas* w = AbrirGuardada();
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(fila, kCantidad);
        Tecla(Qt::Key_F11);
        QStringList codigos;
        for (int f = 0; f < w->Ciclo()->Lineas().Filas(); ++f) codigos << Celda(w, f, kArticulo);
        QCOMPARE(codigos, quedan);
        QCOMPARE(r->Fila(), actual);
        QVERIFY(w->Ciclo()->modificado());
        QCOMPARE(w->etiImportes.at(1)->text(), bruto);
        w->Ciclo()->cancela_registro();
    }
    void eliminarLaUnica() {
        pruebas::Documento(kFacturas, 1500002, {{"Cliente", 7}}, {{"PUE", 1, 100, 0, 21, 0}});
        frmFacVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(1500002);
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, kPrecio);
        Tecla(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 1);
        QCOMPARE(Celda(w, 0, kArticulo), QString());
        QCOMPARE(w->rejillaLineas->Columna(), kArticulo);
        QVERIFY(w->Ciclo()->modificado());
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("0,00"));
        w->Ciclo()->cancela_registro();
    }

    // With "ArrastrarReferencias" "Si" a new line copies Artículo to Precio of the line above.
    void arrastrar_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<QString>("precio");
        QTest::newRow("Si") << "Si" << "PUE" << "100,00";
        QTest::newRow("No") << "No" << "" << "";
    }
    void arrastrar() {
        QFETCH(QString, opcion);
        QFETCH(QString, articulo);
        QFETCH(QString, precio);
        GuardarOpcion(QStringLiteral("ArrastrarReferencias"), opcion);
        frmFacVentas* w = AbrirGuardada();
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(1, kDescuento);
        Tecla(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 4);
        QCOMPARE(w->rejillaLineas->Fila(), 2);
        QCOMPARE(Celda(w, 2, kArticulo), articulo);
        QCOMPARE(Celda(w, 2, kPrecio), precio);
        QCOMPARE(Celda(w, 2, kIVA), QString());  // past Precio nothing is copied
        QCOMPARE(Celda(w, 3, kCantidad), QStringLiteral("3,00"));
        QVERIFY(w->Ciclo()->modificado());
        w->Ciclo()->cancela_registro();
    }
};

REGISTRAR_PRUEBA(PruebaLineasFacVentas)

}  // namespace PRUEBA_UNICA

#include "tst_LineasFacVentas.moc"
