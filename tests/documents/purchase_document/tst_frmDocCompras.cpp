// The purchase document window offscreen inside the real main window: opened
// from each menu item with its help topic, a delivery note and an order typed
// by keyboard and read back, the supplier step, a line's work, the widths
// written on closing, the messages of deleting and of a number taken, and the
// foot. What it shares with the other document windows is tested once in
// tests/documents/design/tst_VentanaDocumento.cpp.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/RejillaLineas.h"
#include "documents/purchase_document/frmDocCompras.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/Comparar.h"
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
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;
using namespace lineas;

const QString kAlbaranes = tipos::Nombre(tipos::Documento::AlbaranesCompra);
const QString kPedidos = tipos::Nombre(tipos::Documento::PedidosProveedores);

// The purchase fixture and its supplier 5's payment method.
void Filas() {
    pruebas::ArticulosDeCompra();
    pruebas::Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Contado"}});
}

// The stored lines of a document through SQLite itself.
QStringList Lineas(const QString& tipo, std::int32_t numero) {
    return pruebas::FilasSqlite(gRutaEmpresa, QStringLiteral("SELECT Linea, Articulo, Descripcion, Cantidad, Precio, Descuento, IVA, RE "
                                                             "FROM [Lineas %1] WHERE Numero = %2 ORDER BY Linea")
                                                  .arg(tipo)
                                                  .arg(numero));
}

}  // namespace

class PruebaVentanaDocCompras : public PruebaConPrincipal {
    Q_OBJECT

    frmDocCompras* Abrir(const QString& item) { return qobject_cast<frmDocCompras*>(AbrirDesde(item)); }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    static void Teclear(const QString& texto) {
        for (QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QApplication::processEvents();
        }
    }
    static QString Celda(frmDocCompras* w, int fila, int columna) { return w->Ciclo()->Lineas().Texto(fila, columna); }
    static QString Numero(frmDocumento* w) { return w->bdCampo.at(24)->text() + QLatin1Char('/') + w->bdCampo.at(0)->text(); }
    static bool Guardar(frmDocumento* w) {
        for (QAction* a : w->toolFichero->actions())
            if (a->objectName() == QLatin1String("guardar")) return a->isEnabled();
        return false;
    }
    // A new document with the supplier typed and left.
    frmDocCompras* Nuevo(const QString& item, const QString& proveedor) {
        frmDocCompras* w = Abrir(item);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(4)->setFocus();
        Teclear(proveedor);
        Tecla(Qt::Key_Tab);
        return w;
    }
    // An article typed into the line and confirmed with Enter.
    void Articulo(frmDocCompras* w, int fila, const QString& referencia) {
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(fila, kArticulo);
        Teclear(referencia);
        Tecla(Qt::Key_Return);
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        Filas();
    }
    void cleanup() { CerrarPrincipal(); }

    // Each menu item and the toolbar's button open the window on its kind, with its help topic.
    void desdeElMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("ayuda");
        QTest::newRow("pedidos") << "mnuComPedidos" << kPedidos << 5001;
        QTest::newRow("albaranes") << "mnuComAlbaranes" << kAlbaranes << 5002;
        QTest::newRow("barra") << "albaranescompra" << kAlbaranes << 5002;
    }
    void desdeElMenu() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QFETCH(int, ayuda);
        frmDocCompras* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->property("HelpContextID").toInt(), ayuda);
    }

    // Supplier and a line typed by keyboard, Ctrl+G, read back: the note
    // takes its goods in and posts the price; the order moves nothing.
    void porTeclado_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("articulo");  // TAB's stock, average, last price
        QTest::newRow("albarán") << "mnuComAlbaranes" << kAlbaranes << "9.0|8.5778|9.3";
        QTest::newRow("pedido") << "mnuComPedidos" << kPedidos << "5.0|8.0|10.0";
    }
    void porTeclado() {
        QFETCH(QString, item);
        QFETCH(QString, tipo);
        QFETCH(QString, articulo);
        frmDocCompras* w = Nuevo(item, QStringLiteral("5"));
        QVERIFY(w->Ciclo()->enAlta());
        const QString numero = w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text();
        QCOMPARE(w->comPortes->currentText(), QStringLiteral("Pagados"));
        QCOMPARE(w->bdCampo.at(20)->text(), QStringLiteral("3,00"));
        QCOMPARE(w->etiNombre.at(8)->text(), QStringLiteral("Contado"));
        Articulo(w, 0, QStringLiteral("TAB"));
        // Last price 10, C23 7 %, regime R; the cursor on Cantidad.
        QCOMPARE(Celda(w, 0, kDescripcion), QStringLiteral("Tablero"));
        QCOMPARE(Celda(w, 0, kPrecio), QStringLiteral("10,00"));
        QCOMPARE(Celda(w, 0, kDescuento), QStringLiteral("7,00"));
        QCOMPARE(Celda(w, 0, kIVA), QStringLiteral("21"));
        QCOMPARE(Celda(w, 0, kRE), QStringLiteral("5,2"));
        QCOMPARE(w->rejillaLineas->Columna(), kCantidad);
        Teclear(QStringLiteral("4"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Celda(w, 0, kImporte), QStringLiteral("37,20"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        QVERIFY(e->ui.Mensajes().isEmpty());
        QCOMPARE(Lineas(tipo, numero.toInt()), (QStringList{"1|TAB|Tablero|4.0|10.0|7.0|21.0|5.2"}));
        QCOMPARE(pruebas::FilasSqlite(gRutaEmpresa, QStringLiteral("SELECT Proveedor, Moneda, \"Tipo Portes\", \"Forma de Pago\" FROM [Cabecera %1]").arg(tipo)),
                 (QStringList{"5|2|P|1"}));
        // (5 x 8 + 9,3 x 4) / 9.
        QCOMPARE(pruebas::FilasSqlite(gRutaEmpresa, QStringLiteral("SELECT Stock, round(\"Precio Medio Compra\", 4), \"Ultimo Precio Compra\" "
                                                                   "FROM Articulos WHERE Referencia = 'TAB'")),
                 QStringList{articulo});
    }

    // A measured line edited again takes each piece to its own article's
    // minimum purchase, whatever article another line loaded since.
    void minimoDeSuLinea_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<float>("minimo");    // CUA's
        QTest::addColumn<QString>("otro");    // the article of line 2
        QTest::addColumn<QStringList>("guardadas");
        // 80 x 205 cm: 1,64 m2 a piece, MIN's minimum 5 not CUA's.
        const QStringList sinMinimo{"CUA|1.64", "MIN|5"};
        // CUA's minimum 2 a piece, TAB having none.
        const QStringList conMinimo{"CUA|2", "TAB|1"};
        for (const char* item : {"mnuComAlbaranes", "mnuComFacturas", "mnuComNotas"}) {
            QTest::addRow("%s, otro con mínimo", item) << item << 0.0f << "MIN" << sinMinimo;
            QTest::addRow("%s, el suyo", item) << item << 2.0f << "TAB" << conMinimo;
        }
    }
    void minimoDeSuLinea() {
        QFETCH(QString, item);
        QFETCH(float, minimo);
        QFETCH(QString, otro);
        QFETCH(QStringList, guardadas);
        BaseDatosCompartida().Execute("UPDATE Articulos SET [Minimo Comprar] = ? WHERE Referencia = 'CUA'", {db::Valor(minimo)});
        frmDocCompras* w = Nuevo(item, QStringLiteral("6"));
        QVERIFY(w);
        const QString numero = w->bdCampo.at(24)->text() + w->bdCampo.at(0)->text();
        Articulo(w, 0, QStringLiteral("CUA"));
        for (const char* t : {"1", "75", "203"}) {
            Teclear(QString::fromLatin1(t));
            Tecla(Qt::Key_Return);
        }
        Tecla(Qt::Key_N, Qt::ControlModifier);
        Articulo(w, 1, otro);
        RejillaLineas* r = w->rejillaLineas;
        r->IrA(0, 3);
        Teclear(QStringLiteral("1"));
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(pruebas::CantidadesGuardadas(w->NombreDocumento, numero), guardadas);
    }

    // An empty supplier resets its terms; passing through the supplier of a
    // stored, unchanged note keeps it unchanged.
    void proveedorVacioYSinCambio() {
        pruebas::Documento(kAlbaranes, 2400007, {{"Proveedor", 5}, {"Fecha", QDate(2024, 3, 10)}}, {{"TAB", 1, 10, 7, 21, 5.2}});
        frmDocCompras* w = Abrir(QStringLiteral("mnuComAlbaranes"));
        QCOMPARE(Numero(w), QStringLiteral("24/00007"));
        w->bdCampo.at(4)->setFocus();
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->comPortes->currentText(), QStringLiteral("Pagados"));
        QVERIFY(!w->Ciclo()->modificado());
        QVERIFY(!Guardar(w));
        w->bdCampo.at(4)->setFocus();
        w->bdCampo.at(4)->clear();
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->comPortes->currentText(), QStringLiteral("Debidos"));
        QCOMPARE(w->bdCampo.at(20)->text(), QStringLiteral("0"));
        QCOMPARE(w->bdCampo.at(8)->text(), QString());
        QCOMPARE(w->clase_descuento(), 1);
        QCOMPARE(w->regimen_impuestos(), QStringLiteral("I"));
        QVERIFY(w->Ciclo()->modificado());
        w->Ciclo()->cancela_registro();
    }

    // A line's work: shown with its name, kept by a save, typed by code; a
    // code no work has gives no name.
    void obra() {
        pruebas::Registro(QStringLiteral("Obras"), {{"Codigo", 3}, {"Nombre", "Casa Soto"}});
        pruebas::Documento(kAlbaranes, 2400007, {{"Proveedor", 5}, {"Fecha", QDate(2024, 3, 10)}},
                           {{"TAB", 1, 10, 7, 21, 5.2, 0, {{"Obra", 3}}}});
        frmDocCompras* w = Abrir(QStringLiteral("mnuComAlbaranes"));
        QCOMPARE(w->gridArticulos->model()->columnCount(), 19);
        QCOMPARE(w->gridArticulos->model()->headerData(18, Qt::Horizontal).toString(), QStringLiteral("Nombre Obra"));
        QCOMPARE(Celda(w, 0, kObra), QStringLiteral("3"));
        QCOMPARE(Celda(w, 0, kNombreObra), QStringLiteral("Casa Soto"));
        w->bdCampo.at(19)->setText(QStringLiteral("Transportes Ruiz"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(pruebas::FilasSqlite(gRutaEmpresa, QStringLiteral("SELECT Obra FROM [Lineas Albaranes de Compra] WHERE Numero = 2400007")),
                 QStringList{"3"});
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, kObra);
        Teclear(QStringLiteral("9"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Celda(w, 0, kObra), QStringLiteral("9"));
        QCOMPARE(Celda(w, 0, kNombreObra), QString());
        // A new line is booked to the work of the line it follows.
        r->IrA(0, kObra);
        r->eliminar_articulo(-1);
        w->Ciclo()->Lineas().PonerTexto(0, kObra, QStringLiteral("3"));
        w->Ciclo()->Lineas().PonerTexto(0, kNombreObra, QStringLiteral("Casa Soto"));
        Tecla(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 2);
        QCOMPARE(Celda(w, 1, kArticulo), QString());
        QCOMPARE(Celda(w, 1, kObra), QStringLiteral("3"));
        QCOMPARE(Celda(w, 1, kNombreObra), QStringLiteral("Casa Soto"));
        w->Ciclo()->cancela_registro();
    }

    // Closing a window never changed still writes the widths of its
    // nineteen columns, in twips.
    void anchosAlCerrar() {
        frmDocCompras* w = Abrir(QStringLiteral("mnuComAlbaranes"));
        QVERIFY(w);
        w->gridArticulos->setColumnWidth(kNombreObra, 100);
        QPointer<QWidget> vigilada(w);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        QVERIFY(vigilada.isNull());
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol0DocCompras")), QStringLiteral("1000"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol17DocCompras")), QStringLiteral("600"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol18DocCompras")), QStringLiteral("1500"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol19DocCompras")), QString());
    }

    // The commands' messages, word for word.
    void mensajes_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("eliminar") << "eliminar" << "Confirma la eliminación  del Albaran de Compra\n nº 24/00007 de fecha 10-03-2024";
        QTest::newRow("número ya existente") << "número" << "Este número ya existe.";
    }
    void mensajes() {
        QFETCH(QString, orden);
        QFETCH(QString, mensaje);
        pruebas::Documento(kAlbaranes, 2400007, {{"Proveedor", 5}, {"Fecha", QDate(2024, 3, 10)}}, {{"TAB", 1, 10, 7, 21, 5.2}});
        frmDocCompras* w = Abrir(QStringLiteral("mnuComAlbaranes"));
        CicloDocumento& c = *w->Ciclo();
        if (orden == QLatin1String("eliminar")) {
            e->ui.Responder(Respuesta::No);
            c.elimina_registro();
        } else {
            c.anade_registro();
            // Another window takes the number meanwhile.
            pruebas::Documento(kAlbaranes, 2400008, {{"Proveedor", 5}, {"Fecha", QDate(2024, 3, 10)}}, {});
            w->bdCampo.at(24)->setText(QStringLiteral("24"));
            w->bdCampo.at(0)->setText(QStringLiteral("00008"));
            w->bdCampo.at(4)->setText(QStringLiteral("5"));
            e->ui.Responder(Respuesta::Aceptar);
            c.guarda_registro();
            QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00009"));
            c.cancela_registro();
        }
        QCOMPARE(e->Textos(), QStringList{mensaje});
    }

    // The foot of one line of 2 at 10 less 10 %, IVA 21, 5 % early payment
    // and 1 of expenses, with its total in pesetas.
    void pie() {
        gDual = true;
        pruebas::Documento(kPedidos, 2400001, {{"Proveedor", 6}, {"Fecha", QDate(2024, 3, 10)}, {"Descuento PP", 5.0f}, {"Gastos", 1.0f}},
                           {{"", 2, 10, 10, 21, 0}});
        frmDocCompras* w = Abrir(QStringLiteral("mnuComPedidos"));
        QCOMPARE(Celda(w, 0, kImporte), QStringLiteral("18,00"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("21,69"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("etiEuro_8"))->text(), QStringLiteral("3.609"));
        gDual = false;
    }
};

REGISTRAR_PRUEBA(PruebaVentanaDocCompras)

}  // namespace PRUEBA_UNICA

#include "tst_frmDocCompras.moc"
