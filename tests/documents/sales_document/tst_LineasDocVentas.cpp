// Typing a sales document in the real window, offscreen: the header's client
// rule, lines by keyboard, the function keys of the line grid, inserting and
// deleting lines of a stored document, re-pricing and conversion.

#include "app/Composicion.h"
#include "core/TiposDocumento.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/RejillaLineas.h"
#include "documents/sales_document/frmDocVentas.h"
#include "gui/RegistroVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/InterfazGuion.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

namespace {

using ui::Respuesta;
using namespace lineas;

const QString kAlbaranes = tipos::Nombre(tipos::Documento::AlbaranesVenta);

void Filas() {
    pruebas::Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
    pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "TAB"}, {"Descripcion", "Tablero"}, {"PVP 1", 10.0f}, {"PVP 2", 12.5f},
                                                    {"PVP 3", 30.0f}, {"Tipo Impuesto", 1}, {"No Avisar Stock", true}});
    pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "PUE"}, {"Descripcion", "Puerta"}, {"PVP 1", 100.0f}, {"PVP 2", 120.0f},
                                                    {"PVP 3", 130.0f}, {"Tipo Impuesto", 1}, {"No Avisar Stock", true}});
    pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 5}, {"Razon Social", "Muebles Sur"}, {"Domicilio", "Mayor 1"},
                                                   {"Poblacion", "Cádiz"}, {"Tarifa", std::int16_t(2)}, {"Impuestos", "R"},
                                                   {"Descuento PP", 0.0f}});
}

QStringList LineasGuardadas(const QString& tipo, std::int32_t numero) {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        QStringLiteral("SELECT Linea, Articulo, Descripcion, Cantidad, Precio, Descuento, IVA, RE FROM [Lineas ") + tipo +
            QStringLiteral("] WHERE Numero = ? ORDER BY Linea"),
        {db::Valor(numero)});
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (int i = 0; i < rs.FieldCount(); ++i) celdas << rs.Field(i).Texto();
        r << celdas.join('|');
    }
    return r;
}

}  // namespace

class PruebaLineasDocVentas : public PruebaConPrincipal {
    Q_OBJECT

    frmDocVentas* Abrir() {
        principal->Item(QStringLiteral("mnuVenAlbaranes"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* sub = principal->Area()->activeSubWindow();
        return sub ? qobject_cast<frmDocVentas*>(sub->widget()) : nullptr;
    }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    // Each key to the control that has the focus then, as a typist's keys go.
    static void Teclear(const QString& texto) {
        for (QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QApplication::processEvents();
        }
    }
    static QString Celda(frmDocVentas* w, int fila, int columna) { return w->Ciclo()->Lineas().Texto(fila, columna); }
    static bool Guardar(frmDocumento* w) {
        for (QAction* a : w->toolFichero->actions())
            if (a->objectName() == QLatin1String("guardar")) return a->isEnabled();
        return false;
    }

    // A stored delivery note 2/00001 of client 5 with two lines of TAB at 10.
    frmDocVentas* AbrirGuardado() {
        pruebas::Documento(kAlbaranes, 200001, {{"Cliente", 5}, {"Fecha", QDate(2026, 3, 10)}},
                           {{"TAB", 1, 10, 5, 21, 0}, {"PUE", 2, 100, 0, 21, 0}});
        frmDocVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(200001);
        return w;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        Filas();
    }
    void cleanup() { CerrarPrincipal(); }

    // Client, two lines by code, Enter through the columns, Ctrl+G: all by keyboard.
    void albaranPorTeclado() {
        frmDocVentas* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo()->enAlta());
        const QString numero = w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text();
        w->bdCampo.at(4)->setFocus();
        Teclear(QStringLiteral("5"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(11)->text(), QStringLiteral("Muebles Sur"));
        QCOMPARE(w->bdCampo.at(14)->text(), QStringLiteral("Cádiz"));
        QCOMPARE(w->Ciclo()->tarifaCliente(), 2);

        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(QStringLiteral("TAB"));
        QVERIFY(r->Editando());
        Tecla(Qt::Key_Return);
        // Tariff 2, regime R, the cursor on Cantidad.
        QCOMPARE(Celda(w, 0, kDescripcion), QStringLiteral("Tablero"));
        QCOMPARE(Celda(w, 0, kPrecio), QStringLiteral("12,50"));
        QCOMPARE(Celda(w, 0, kRE), QStringLiteral("5,2"));
        QCOMPARE(r->Columna(), kCantidad);
        Teclear(QStringLiteral("4"));
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), kPrecio);
        Tecla(Qt::Key_Return);  // the price as it is
        QCOMPARE(r->Columna(), kPrecio);  // Enter on the grid opened the box on its text
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), kDescuento);
        Teclear(QStringLiteral("10"));
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), kImporte);
        QCOMPARE(Celda(w, 0, kImporte), QStringLiteral("45,00"));

        Tecla(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 2);
        QCOMPARE(r->Fila(), 1);
        Teclear(QStringLiteral("PUE"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Celda(w, 1, kPrecio), QStringLiteral("120,00"));

        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(LineasGuardadas(kAlbaranes, numero.toInt()),
                 (QStringList{"1|TAB|Tablero|4|12.5|10|21|5.2", "2|PUE|Puerta|1|120|0|21|5.2"}));
        QVERIFY(e->ui.Mensajes().isEmpty());
    }

    // A code that names no article: the line is emptied and the quick add offered.
    void articuloInexistente() {
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(QStringLiteral("X*'1"));
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("El artículo con referencia X*'1 no existe.\n¿Desea darlo de alta?"));
        QCOMPARE(e->ui.Pitidos(), 1);
        QCOMPARE(Celda(w, 0, kArticulo), QString());
        QCOMPARE(r->Columna(), kArticulo);
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // Yes to the quick add: the article window opens on the code; back in the
    // note the editor reopens on it.
    void altaRapida() {
        QPointer<QWidget> ficha;
        RegistrarVentana(QStringLiteral("frmArticulos"), [&ficha](QWidget* padre) -> QWidget* {
            ficha = new QWidget(padre);
            return ficha;
        });
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kArticulo);
        Teclear(QStringLiteral("NUEVO"));
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        RegistrarVentanas();
        QVERIFY(ficha);
        QCOMPARE(ficha->property("AltaRapida").toString(), QStringLiteral("NUEVO"));
        QCOMPARE(Celda(w, 0, kArticulo), QStringLiteral("NUEVO"));
        ficha->close();
        QApplication::processEvents();
        // Offscreen the note may be active again at once; otherwise its next activation reopens the editor.
        if (w->altaArticuloPendiente) w->Form_Activate();
        QVERIFY(!w->altaArticuloPendiente);
        QVERIFY(r->Editando());
        QCOMPARE(r->txtEdit->text(), QStringLiteral("NUEVO"));
        QTest::keyClick(r->txtEdit, Qt::Key_Escape);
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    void porcentajeAumento_data() {
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<int>("avisos");
        QTest::addColumn<QString>("descuento");
        QTest::newRow("abc y cancelar") << QStringList{"abc", ""} << 1 << "5,00";
        QTest::newRow("12,5") << QStringList{"12,5"} << 0 << "-12,50";
        QTest::newRow("cancelar") << QStringList{""} << 0 << "5,00";
        QTest::newRow("más de seis") << QStringList{"1234567"} << 0 << "-123.456,00";
    }
    void porcentajeAumento() {
        QFETCH(QStringList, respuestas);
        QFETCH(int, avisos);
        QFETCH(QString, descuento);
        frmDocVentas* w = AbrirGuardado();
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, kCantidad);
        for (const QString& r : respuestas) e->ui.ResponderEntrada(r);
        for (int i = 0; i < avisos; ++i) e->ui.Responder(Respuesta::Aceptar);
        QTest::keyClick(w->rejillaLineas, Qt::Key_F7);
        QCOMPARE(e->ui.Entradas().size(), respuestas.size());
        QCOMPARE(e->ui.Entradas().first().pregunta, QStringLiteral("Introduzca el porcentaje de aumento: "));
        QCOMPARE(e->ui.Mensajes().size(), avisos);
        if (avisos) QCOMPARE(e->ui.Mensajes().first().texto, QStringLiteral("Solo se permiten números"));
        QCOMPARE(Celda(w, 0, kDescuento), descuento);
        QCOMPARE(w->Ciclo()->modificado(), descuento != QLatin1String("5,00"));
        w->Ciclo()->cancela_registro();
    }

    // Inserting or deleting a line of a stored document changes it: the save keeps it.
    void eliminarLineaGuardada() {
        frmDocVentas* w = AbrirGuardado();
        QVERIFY(!Guardar(w));
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, kArticulo);
        QTest::keyClick(w->rejillaLineas, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w->Ciclo()->modificado());
        QVERIFY(Guardar(w));
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("200,00"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(LineasGuardadas(kAlbaranes, 200001), (QStringList{"1|PUE||2|100|0|21|0"}));
    }

    void totalPartida() {
        frmDocVentas* w = AbrirGuardado();
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(1, kPrecio);
        QTest::keyClick(w->rejillaLineas, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(Celda(w, 1, kDescripcion), kTotalPartida);
        QCOMPARE(Celda(w, 1, kArticulo), QString());
        QCOMPARE(Celda(w, 1, kImporte), QStringLiteral("9,50"));
        w->Ciclo()->cancela_registro();
    }

    // F4 on Artículo with three ticked articles: the current line and two new ones, in order.
    void variosArticulos() {
        pruebas::ArticulosMarcados({"PUE", "TAB", "PUE"});
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, kArticulo);
        QTest::keyClick(w->rejillaLineas, Qt::Key_F4);
        RegistrarVentanas();  // the real look-up again for the cases after this one
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 3);
        const QStringList codigos = {Celda(w, 0, kArticulo), Celda(w, 1, kArticulo), Celda(w, 2, kArticulo)};
        QCOMPARE(codigos, (QStringList{"PUE", "TAB", "PUE"}));
        QCOMPARE(Celda(w, 1, kPrecio), QStringLiteral("10,00"));
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("210,00"));
        QCOMPARE(gSeleccionBusqueda, QStringList{QString()});
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // A price the composition window sends back lands in Precio of its line.
    void precioDeComposicion() {
        frmDocVentas* w = AbrirGuardado();
        // A stand-in composition window that sends a price back to its opener.
        QPointer<frmDocVentas> ventana(w);
        RegistrarVentana(QStringLiteral("frmCompuestosDocumentos"), [ventana](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            pruebas::AlAbrirModal([ventana](QWidget* m) {
                if (!ventana) return;
                QCOMPARE(m->property("ReferenciaPadre").toString(), QStringLiteral("PUE"));
                QCOMPARE(m->property("LineaDocumentoPadre").toInt(), 2);
                ventana->ActualizaPVP = QStringLiteral("50,00");
                static_cast<QDialog*>(m)->accept();
            });
            return d;
        });
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(1, kCantidad);
        QTest::keyClick(w->rejillaLineas, Qt::Key_F9);
        QCOMPARE(Celda(w, 1, kPrecio), QStringLiteral("50,00"));
        QCOMPARE(Celda(w, 1, kImporte), QStringLiteral("100,00"));
        QVERIFY(w->ActualizaPVP.isEmpty());
        w->Ciclo()->cancela_registro();
    }

    void retarifar_data() {
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("precio");
        QTest::newRow("3") << "3" << "Tarifa actualizada." << "30,00";
        QTest::newRow("0") << "0" << "La tarifa ha de estar entre 1 y 9." << "10,00";
        QTest::newRow("vacía") << "" << "La tarifa ha de estar entre 1 y 9." << "10,00";
    }
    void retarifar() {
        QFETCH(QString, tarifa);
        QFETCH(QString, mensaje);
        QFETCH(QString, precio);
        frmDocVentas* w = AbrirGuardado();
        w->texTarifa->setText(tarifa);
        e->ui.Responder(Respuesta::Aceptar);
        w->btnTarifa->click();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QCOMPARE(e->ui.Mensajes().last().texto, mensaje);
        QCOMPARE(Celda(w, 0, kPrecio), precio);
        QCOMPARE(Celda(w, 0, kDescuento), QStringLiteral("5,00"));  // discounts kept
        QCOMPARE(Guardar(w), tarifa == QLatin1String("3"));
        w->Ciclo()->cancela_registro();
    }

    void retarifarSinArticulos() {
        pruebas::Documento(kAlbaranes, 200002, {{"Cliente", 5}}, {{"", 1, 10, 0, 21, 0}});
        frmDocVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(200002);
        w->texTarifa->setText(QStringLiteral("3"));
        w->btnTarifa->click();
        QVERIFY(e->ui.Mensajes().isEmpty());
        QVERIFY(!Guardar(w));
    }

    // An empty client clears what the client gave; a stored document passed
    // through unchanged stays unchanged.
    void clienteVacioYSinCambio() {
        frmDocVentas* w = AbrirGuardado();
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("5"));
        QVERIFY(!Guardar(w));
        w->bdCampo.at(4)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(11)->text(), QStringLiteral("Muebles Sur"));
        QVERIFY(!w->Ciclo()->modificado());
        QVERIFY(!Guardar(w));

        for (int caja : {6, 7, 8, 11, 12, 13, 14, 15, 16, 17}) w->bdCampo.at(caja)->setText(QStringLiteral("9"));
        w->bdCampo.at(20)->setText(QStringLiteral("3"));
        w->bdCampo.at(4)->setFocus();
        w->bdCampo.at(4)->clear();
        Tecla(Qt::Key_Tab);
        for (int caja : {6, 7, 8, 11, 12, 13, 14, 15, 16, 17}) QCOMPARE(w->bdCampo.at(caja)->text(), QString());
        QCOMPARE(w->bdCampo.at(20)->text(), QStringLiteral("0"));
        QCOMPARE(w->Ciclo()->tarifaCliente(), 1);
        QCOMPARE(w->impuestosCliente, QStringLiteral("I"));
        QVERIFY(w->Ciclo()->modificado());
        w->Ciclo()->cancela_registro();
    }

    // The notice first, then the risk warning, then the header is filled.
    void avisoYRiesgo() {
        pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 6}, {"Razon Social", "Paga Tarde"}, {"Aviso", "Pide albarán"}, {"Riesgo", 99.99f}});
        pruebas::Documento(tipos::Nombre(tipos::Documento::FacturasVenta), 100001, {{"Cliente", 6}}, {{"TAB", 1, 100, 0, 0, 0}});
        gAvisarRiesgo = true;
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(4)->setFocus();
        Teclear(QStringLiteral("6"));
        e->ui.Responder(Respuesta::Aceptar);
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_Tab);
        gAvisarRiesgo = false;
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QCOMPARE(e->ui.Mensajes()[0].texto, QStringLiteral("AVISO: Pide albarán"));
        QCOMPARE(e->ui.Mensajes()[0].titulo, QStringLiteral("Cliente 6. Paga Tarde"));
        QCOMPARE(e->ui.Mensajes()[1].texto, QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del cliente: 99,99\nSaldo actual del cliente: 100,00"));
        QCOMPARE(w->bdCampo.at(11)->text(), QStringLiteral("Paga Tarde"));
        e->ui.Responder(Respuesta::No);  // the new note is not kept at closing
    }

    // In a new document: "7" becomes 00007; series 5 becomes 05 with its next number.
    void numeroYSerie() {
        pruebas::Documento(kAlbaranes, 500003, {{"Cliente", 5}}, {{"TAB", 1, 10, 0, 21, 0}});
        frmDocVentas* w = Abrir();
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(24)->setFocus();
        w->bdCampo.at(24)->setText(QStringLiteral("5"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(24)->text(), QStringLiteral("05"));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00004"));
        w->bdCampo.at(0)->setFocus();
        w->bdCampo.at(0)->setText(QStringLiteral("7"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00007"));
        w->Ciclo()->cancela_registro();
    }

    // An unticked note is invoiced under the next invoice number of its
    // series; the edit not saved gives way to the stored values.
    void facturarAlbaran() {
        pruebas::Documento(tipos::Nombre(tipos::Documento::FacturasVenta), 200004, {{"Cliente", 5}}, {{"TAB", 1, 10, 0, 21, 0}});
        frmDocVentas* w = AbrirGuardado();
        QStringList propuesta;
        RegistrarVentana(QStringLiteral("frmPreguntaSerieNumero"), [&propuesta](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            pruebas::AlAbrirModal([&propuesta](QWidget* m) {
                propuesta = {m->property("titulo").toString(), m->property("defecto1").toString(), m->property("defecto2").toString()};
                m->setProperty("Eleccion", true);
                m->setProperty("Resultado1", m->property("defecto1"));
                m->setProperty("Resultado2", m->property("defecto2"));
                static_cast<QDialog*>(m)->accept();
            });
            return d;
        });
        w->bdCampo.at(5)->setText(QStringLiteral("cambiado"));
        w->comConvertir->setCurrentIndex(w->comConvertir->findText(tipos::Nombre(tipos::Documento::FacturasVenta)));
        e->ui.Responder(Respuesta::No);  // the edit is not saved
        e->ui.Responder(Respuesta::No);  // the invoice is not opened
        w->btnConvertir->click();
        RegistrarVentanas();
        QCOMPARE(propuesta, (QStringList{tipos::Nombre(tipos::Documento::FacturasVenta), "02", "00005"}));
        QVERIFY(e->ui.Mensajes().last().texto.startsWith(QStringLiteral("Proceso terminado con éxito.")));
        QVERIFY(ExisteRegistro(tipos::CabeceraDe(tipos::Nombre(tipos::Documento::FacturasVenta)), db::Valor(200005)));
        // Shown again as stored: the edit gone, the invoiced mark on.
        QCOMPARE(w->bdCampo.at(5)->text(), QString());
        QVERIFY(w->Marcado(docventas::kFacturado));
        QVERIFY(!w->Ciclo()->modificado());
    }

    void facturarFacturado() {
        pruebas::Documento(kAlbaranes, 200003, {{"Cliente", 5}, {"Facturado", true}}, {{"TAB", 1, 10, 0, 21, 0}});
        frmDocVentas* w = Abrir();
        w->Ciclo()->MostrarNumero(200003);
        w->comConvertir->setCurrentIndex(w->comConvertir->findText(tipos::Nombre(tipos::Documento::FacturasVenta)));
        e->ui.Responder(Respuesta::Aceptar);
        w->btnConvertir->click();
        QCOMPARE(e->ui.Mensajes().last().texto, QStringLiteral("Imposible facturar un albarán ya facturado."));
    }
};

REGISTRAR_PRUEBA(PruebaLineasDocVentas)
#include "tst_LineasDocVentas.moc"
