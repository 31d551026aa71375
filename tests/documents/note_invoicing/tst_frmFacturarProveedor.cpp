// "Registrar Albaranes de un Proveedor" offscreen inside the real main
// window: opened from its menu item with its own captions, the supplier entry
// that lists the notes, the total and its payments, one purchase invoice with
// its payments announced after the commit, the remarks and the date box.
// What it shares with the other invoicing windows is tested once in
// tst_FacturarAlbaranes.cpp.

#include "app/Composicion.h"
#include "core/modFormato.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/note_invoicing/FacturarPrueba.h"
#include "documents/note_invoicing/frmFacturarProveedor.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

using pruebas::Registro;
using ui::Respuesta;

const QString kAlbaranes = QStringLiteral("Albaranes de Compra");

QStringList Filas(const db::SentenciaSql& sql) { return pruebas::FilasConsulta(sql); }

QStringList Columna(const QTableWidget* r, int k) {
    QStringList n;
    for (int i = 0; i < r->rowCount(); ++i) n << r->item(i, k)->text();
    return n;
}

}  // namespace

class PruebaVentanaFacturarProveedor : public PruebaConPrincipal {
    Q_OBJECT

    frmFacturarProveedor* Abrir() { return qobject_cast<frmFacturarProveedor*>(AbrirDesde(QStringLiteral("mnuComRegistrar"))); }
    static void Nueva(frmFacturarProveedor* w, const QString& proveedor) { facturar::NuevaDeProveedor(w, proveedor); }
    QStringList Textos() const { return e->Textos(); }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        facturar::EmpresaProveedor();
    }
    void cleanup() { CerrarPrincipal(); }

    // The menu item opens it on the purchase invoices with its help topic
    // and its own captions: the notes' own numbers, the payments' tab, the
    // supplier; it has no printing choice.
    void desdeElMenu() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrar Albaranes de un Proveedor"));
        QCOMPARE(w->NombreDocumento, QStringLiteral("Facturas de Compra"));
        QCOMPARE(w->property("HelpContextID").toInt(), 5004);
        QCOMPARE(w->gridAlbaranesDisponibles->horizontalHeaderItem(3)->text(), QStringLiteral("Su Alb."));
        QCOMPARE(w->tabFichero->count(), 3);
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Pagos"));
        QCOMPARE(w->etiCampo.at(4)->text(), QStringLiteral("Proveedor:"));
        QVERIFY(w->comOpcionesImpresion->isHidden() || !w->comOpcionesImpresion->isVisibleTo(w));
    }

    // The supplier entry: the notes by Numero with their own numbers, the
    // carriage and payment method; again it reloads and drops the pick; a
    // supplier without notes or unknown lists none.
    void proveedor_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("suma");
        QTest::addColumn<int>("portes");
        QTest::addColumn<QString>("formaPago");
        QTest::newRow("con albaranes") << "7" << QStringList{"2400001", "2400002", "2400003"} << "Maderas Norte" << "48,48" << 1 << "4";
        QTest::newRow("sin albaranes") << "8" << QStringList{} << "Sin albaranes" << "0,00" << 0 << "";
        QTest::newRow("desconocido") << "99" << QStringList{} << kNoExiste << "0,00" << 0 << "";
    }
    void proveedor() {
        QFETCH(QString, codigo);
        QFETCH(QStringList, numeros);
        QFETCH(QString, nombre);
        QFETCH(QString, suma);
        QFETCH(int, portes);
        QFETCH(QString, formaPago);
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        if (nombre == kNoExiste) e->ui.Responder(Respuesta::No);  // the quick-add offer of an unknown code
        Nueva(w, codigo);
        QCOMPARE(w->etiNombre.at(4)->text(), nombre);
        QCOMPARE(Columna(w->gridAlbaranesDisponibles, 0), numeros);
        QCOMPARE(w->etiImportes.at(1)->text(), suma);
        QCOMPARE(w->comPortes->currentIndex(), portes);
        QCOMPARE(w->bdCampo.at(8)->text(), formaPago);
        QCOMPARE(w->btnAgregar->isEnabled(), !numeros.isEmpty());
        QVERIFY(!w->btnQuitar->isEnabled());
        if (numeros.isEmpty()) return;
        QCOMPARE(Columna(w->gridAlbaranesDisponibles, 3), (QStringList{"S-1", "S-2", "S-3"}));
        w->btnAgregar->click();
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 1);
        // Leaving the box again, same code, lists the notes again and drops the pick.
        w->bdCampo_LostFocus(4);
        QCOMPARE(Columna(w->gridAlbaranesDisponibles, 0), numeros);
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 0);
        QCOMPARE(w->etiImportes.at(8)->text(), QString());
    }

    // Two notes of base 10,03 at IVA 21: the invoice's own total, not the
    // notes' totals added, and its payments add up to it.
    void totalYPagos() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();  // 2400001
        w->gridAlbaranesDisponibles->setCurrentCell(1, 0);
        w->btnAgregar->click();  // 2400003
        QCOMPARE(w->etiImportes.at(3)->text(), QStringLiteral("20,06"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("24,27"));
        QCOMPARE(w->lvRecibos->topLevelItemCount(), 2);
        QCOMPARE(w->etiImportes.at(9)->text(), QStringLiteral("24,27"));
        QCOMPARE(w->etiImportes.at(10)->text(), QStringLiteral("0,00"));
    }

    // The picked notes registered into one invoice, announced after the
    // commit; the window idle afterwards.
    void registrar() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->bdCampo.at(3)->setText(QStringLiteral("F-88"));
        w->gridAlbaranesDisponibles->setCurrentCell(2, 0);
        w->btnAgregar->click();  // 2400003
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();  // 2400001
        bool abierta = false;
        e->ui.Vigilar([&] {
            abierta = abierta || db::HayTransaccionAbierta();
            return QString();
        });
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        e->ui.Vigilar(nullptr);
        QVERIFY(!abierta);
        QCOMPARE(Textos(), QStringList{"Factura de Compra nº 2400017 creada correctamente."});
        QCOMPARE(Filas("SELECT \"Numero\", \"Proveedor\", \"Su Factura\", \"Forma de Pago\", \"Tipo Portes\" FROM \"Cabecera Facturas de Compra\""),
                 QStringList{"2400017|7|F-88|4|P"});
        QCOMPARE(Filas("SELECT \"Linea\", \"Articulo\" FROM \"Lineas Facturas de Compra\" ORDER BY 1"),
                 (QStringList{"1|ALBARA2400003", "2|ALBARA2400001"}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Documento\" FROM \"Cabecera Albaranes de Compra\" WHERE \"Facturado\" <> 0 "
                       "AND \"Numero\" < 2400009 ORDER BY 1"),
                 (QStringList{"2400001|En Factura Compra nº 2400017", "2400003|En Factura Compra nº 2400017"}));
        QCOMPARE(Filas("SELECT \"Factura\", \"Vencimiento\", \"Importe\" FROM \"Pagos a Proveedores\" ORDER BY \"Orden\""),
                 (QStringList{"2400017|2024-04-09|12.14", "2400017|2024-05-09|12.13"}));
        QVERIFY(!w->factura_nueva);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 0);
        QVERIFY(!w->bdCampo.at(4)->isEnabled());
        QVERIFY(!BotonDe(w->toolFichero, QStringLiteral("guardar"))->isEnabled());
    }

    // A supplier whose payment method gives no schedule (none, one not on
    // file, one without instalments): the invoice is registered without
    // payments and its announcement says so.
    void sinFormaDePago_data() {
        QTest::addColumn<QString>("forma");
        QTest::newRow("vacía") << "";
        QTest::newRow("que no existe") << "9";
        QTest::newRow("sin plazos") << "5";
    }
    void sinFormaDePago() {
        QFETCH(QString, forma);
        Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 5}, {"Nombre", "Sin plazos"}, {"Numero Pagos", std::int16_t(0)}});
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->bdCampo.at(8)->setText(forma);
        w->btnAgregarTodos->click();
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        QCOMPARE(Textos(), QStringList{"Factura de Compra nº 2400017 creada correctamente.\nLa forma de pago no da ningún vencimiento "
                                       "(está vacía, no existe o no tiene plazos): no se ha generado ningún pago."});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Pagos a Proveedores\""), QStringList{"0"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\""), QStringList{"1"});
    }

    // The payments as registered from the window, read back from the file:
    // numbered after the last one, in order, on the payments' cash box, with
    // their clauses and description; the remarks keep their lines.
    void registrarPagos() {
        gCajaPagos = 3;
        Registro(QStringLiteral("Pagos a Proveedores"), {{"Numero Pago", 41}, {"Factura", 2300001}, {"Orden", std::int16_t(1)},
                                                         {"Proveedor", 8}, {"Caja", std::int16_t(1)}, {"Importe", 5.0f},
                                                         {"Moneda", std::int16_t(2)}});
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        QCOMPARE(w->bdObservaciones->objectName(), QStringLiteral("bdCampo_5"));
        w->bdObservaciones->setPlainText(QStringLiteral("Entrega parcial\nresto en abril"));
        w->btnAgregarTodos->click();
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->crear_factura());
        QCOMPARE(Filas("SELECT \"Numero Pago\", \"Factura\", \"Orden\", \"Proveedor\", \"Caja\", \"Clausulas\", "
                       "\"Descripcion\", \"Fecha Libramiento\", \"Estado\" FROM \"Pagos a Proveedores\" "
                       "WHERE \"Numero Pago\" > 41 ORDER BY 1"),
                 (QStringList{"42|2400017|1|7|3| |Pago Factura Compra nº 2400017 del 10-03-2024|2024-03-10|" + gEstadoRecibos,
                              "43|2400017|2|7|3| |Pago Factura Compra nº 2400017 del 10-03-2024|2024-03-10|" + gEstadoRecibos}));
        QCOMPARE(Filas("SELECT \"Observaciones\" FROM \"Cabecera Facturas de Compra\""),
                 QStringList{"Entrega parcial\nresto en abril"});
        // The idle window empties the remarks with the other boxes.
        QCOMPARE(w->bdObservaciones->toPlainText(), QString());
        QVERIFY(!w->bdObservaciones->isEnabled());
    }

    // Enter in the remarks box moves on, as in every box; it starts no line.
    void observacionesIntro() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        Nueva(w, QStringLiteral("7"));
        w->bdObservaciones->setFocus();
        QTest::keyClicks(w->bdObservaciones, QStringLiteral("Urgente"));
        Tecla(Qt::Key_Return);
        QCOMPARE(w->bdObservaciones->toPlainText(), QStringLiteral("Urgente"));
        QVERIFY(QApplication::focusWidget() != w->bdObservaciones);
        QVERIFY(w->factura_nueva);
    }

    // etiFacturado sits on the commercial tab and is emptied with the boxes.
    void etiquetaFacturado() {
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        QVERIFY(w->etiFacturado);
        QVERIFY(w->tabFichero->widget(1)->isAncestorOf(w->etiFacturado));
        QCOMPARE(w->etiFacturado->text(), QString());
        w->etiFacturado->setText(QStringLiteral("FACTURADO"));
        w->nueva_factura();
        QCOMPARE(w->etiFacturado->text(), QString());
    }

    // A date that is no date: "Fecha incorrecta.", the focus back on the box;
    // a short one is completed.
    void fecha_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("31 de febrero") << "31-02-2024" << "31-02-2024" << QStringList{"Fecha incorrecta."};
        QTest::newRow("texto") << "hoy" << "hoy" << QStringList{"Fecha incorrecta."};
        QTest::newRow("corta") << "1-3-24" << "01-03-2024" << QStringList{};
    }
    void fecha() {
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(QStringList, mensajes);
        frmFacturarProveedor* w = Abrir();
        QVERIFY(w);
        w->nueva_factura();
        QLineEdit* c = w->bdCampo.at(1);
        Escribir(c, tecleado);
        if (!mensajes.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_Return);
        QCOMPARE(Textos(), mensajes);
        QCOMPARE(c->text(), queda);
        QCOMPARE(QApplication::focusWidget() == c, !mensajes.isEmpty());
        // A good date before the window closes: leaving the box checks it again.
        c->setText(QStringLiteral("10-03-2024"));
    }

};

REGISTRAR_PRUEBA(PruebaVentanaFacturarProveedor)

}  // namespace PRUEBA_UNICA

#include "tst_frmFacturarProveedor.moc"
