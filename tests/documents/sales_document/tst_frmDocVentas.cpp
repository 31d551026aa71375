// The sales document window offscreen inside the real main window: opened
// from each menu item and toolbar button with its help topic, a failed load,
// the fit to the main window, the column widths, the hints, the shortcuts,
// the keys of the number boxes, the tabs, printing, the foot and closing with
// unsaved changes. What it shares with the other document windows is tested
// once in tests/documents/design/tst_VentanaDocumento.cpp.

#include "app/Composicion.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "documents/sales_document/frmDocVentas.h"
#include "gui/modAperturas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/DocumentosPrueba.h"
#include "core/modRegistros.h"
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

namespace PRUEBA_UNICA {

namespace {

using ui::Respuesta;

const QString kPresupuestos = QStringLiteral("Presupuestos de Venta");

void Documento(const QString& tipo, int numero) {
    // The client the documents name is on file, so leaving its box asks nothing.
    if (!ExisteRegistro(QStringLiteral("Clientes"), db::Valor(1)))
        pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Cliente Uno"}});
    pruebas::Documento(tipo, numero, {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))}, {QStringLiteral("Cliente"), 1}},
                       {{QStringLiteral("A1"), 2, 10, 10, 21, 0}});
}

QString Campo(int numero, const QString& campo) {
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT %1 FROM [Cabecera Presupuestos de Venta] WHERE Numero = ?", {db::Identificador::De(campo)}),
                {db::Valor(numero)})
        .Texto();
}

}  // namespace

class PruebaVentanaDocVentas : public PruebaConPrincipal {
    Q_OBJECT

    frmDocVentas* Abrir(const QString& item) { return qobject_cast<frmDocVentas*>(AbrirDesde(item)); }
    static QAction* Boton(frmDocumento* w, const QString& clave) {
        for (QAction* a : w->toolFichero->actions())
            if (a->objectName() == clave) return a;
        return nullptr;
    }
    static void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), m);
        QApplication::processEvents();
    }
    static QString Numero(frmDocumento* w) { return w->bdCampo.at(24)->text() + QLatin1Char('/') + w->bdCampo.at(0)->text(); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
    }
    void cleanup() { CerrarPrincipal(); }

    // Each menu item and toolbar button opens the window on its kind, with its help topic.
    void desdeElMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("ayuda");
        QTest::newRow("presupuestos") << "mnuVenPresupuestos" << "Presupuestos de Venta" << 4001;
        QTest::newRow("proforma") << "mnuVenProForma" << "Facturas ProForma" << 4002;
        QTest::newRow("pedidos") << "mnuVenPedidos" << "Pedidos de Clientes" << 4003;
        QTest::newRow("albaranes") << "mnuVenAlbaranes" << "Albaranes de Venta" << 4004;
        QTest::newRow("barra presupuestos") << "presupuestosventa" << "Presupuestos de Venta" << 4001;
        QTest::newRow("barra albaranes") << "albaranesventa" << "Albaranes de Venta" << 4004;
    }
    void desdeElMenu() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QFETCH(int, ayuda);
        frmDocVentas* w = Abrir(item);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->property("HelpContextID").toInt(), ayuda);
    }

    // A load that fails is reported, and the window closes at its activation
    // without a question and without writing its widths.
    void cargaFallida() {
        BaseDatosCompartida().Execute("DROP TABLE [Cabecera Presupuestos de Venta]");
        BorrarOpcion(QStringLiteral("AnchoCol0DocVentas"));
        e->ui.Responder(Respuesta::Aceptar);
        principal->Item(QStringLiteral("mnuVenPresupuestos"))->trigger();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY2(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº 3078.")), qPrintable(e->Textos().at(0)));
        QVERIFY(principal->Area()->subWindowList().isEmpty());
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol0DocVentas")), QString());
    }

    // The window grows into the main window only by more than 200 twips.
    void ajuste_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<int>("ventana");
        QTest::addColumn<int>("margen");
        QTest::addColumn<int>("crece");
        QTest::newRow("alto 200") << 9900 << 8000 << 1700 << 0;
        QTest::newRow("alto 201") << 9901 << 8000 << 1700 << 201;
        QTest::newRow("ancho 200") << 12300 << 11000 << 1100 << 0;
        QTest::newRow("ancho 201") << 12301 << 11000 << 1100 << 201;
        QTest::newRow("más pequeña") << 5000 << 8000 << 1700 << 0;
    }
    void ajuste() {
        QFETCH(int, principal);
        QFETCH(int, ventana);
        QFETCH(int, margen);
        QFETCH(int, crece);
        QCOMPARE(AjusteVentana(ui::Twips(principal), ui::Twips(ventana), ui::Twips(margen)), ui::Twips(crece));
    }

    // The widths come from the settings in twips: a number, a 0 or a text
    // that is no number (both hide the column), or the default; closing
    // writes them back, a width left alone as it was read.
    void anchos() {
        GuardarOpcion(QStringLiteral("AnchoCol1DocVentas"), QStringLiteral("3000"));
        GuardarOpcion(QStringLiteral("AnchoCol3DocVentas"), QStringLiteral("abc"));
        GuardarOpcion(QStringLiteral("AnchoCol5DocVentas"), QStringLiteral("0"));
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenAlbaranes"));
        QVERIFY(w);
        // The description shows the grid's free width, down to its caption
        // where the room is short; its stored width is kept.
        int otras = 0;
        for (int c = 0; c < w->gridArticulos->model()->columnCount(); ++c)
            if (c != 1 && !w->gridArticulos->isColumnHidden(c)) otras += w->gridArticulos->columnWidth(c);
        QCOMPARE(w->gridArticulos->columnWidth(1),
                 std::max(w->gridArticulos->viewport()->width() - otras, w->gridArticulos->horizontalHeader()->sectionSizeHint(1)));
        QVERIFY(w->gridArticulos->isColumnHidden(3));
        QVERIFY(w->gridArticulos->isColumnHidden(5));
        QVERIFY(w->gridArticulos->isColumnHidden(2));  // 2 twips by default
        QVERIFY(!w->gridArticulos->isColumnHidden(0));
        // Shown at least as wide as read; wider where its longest quantity needs it.
        QVERIFY(w->gridArticulos->columnWidth(11) >= 800 / 15);
        w->gridArticulos->setColumnWidth(11, 60);
        QPointer<QWidget> vigilada(w);
        w->Cerrar();
        QApplication::processEvents();
        QVERIFY(!vigilada);
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol0DocVentas")), QStringLiteral("1000"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol1DocVentas")), QStringLiteral("3000"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol2DocVentas")), QStringLiteral("2"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol3DocVentas")), QStringLiteral("0"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol11DocVentas")), QStringLiteral("900"));
    }

    // A width dragged by hand holds while the lines change and is the one
    // stored; a column grown to hold a value keeps its stored width.
    void anchoArrastrado() {
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenAlbaranes"));
        QVERIFY(w);
        QTableView* g = w->gridArticulos;
        g->horizontalHeader()->resizeSection(lineas::kCantidad, 150);  // as a drag does
        const int articulo = g->columnWidth(lineas::kArticulo);
        w->Ciclo()->Lineas().PonerTexto(0, lineas::kArticulo, QStringLiteral("8412345678901234"));
        w->Ciclo()->Lineas().PonerTexto(0, lineas::kCantidad, QStringLiteral("5"));
        QApplication::processEvents();
        QCOMPARE(g->columnWidth(lineas::kCantidad), 150);
        QVERIFY(g->columnWidth(lineas::kArticulo) > articulo);
        w->Ciclo()->Lineas().PonerTexto(0, lineas::kArticulo, QString());
        QPointer<QWidget> vigilada(w);
        w->Cerrar();
        QApplication::processEvents();
        QVERIFY(!vigilada);
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol11DocVentas")), QStringLiteral("2250"));
        QCOMPARE(LeerOpcion(QStringLiteral("AnchoCol0DocVentas")), QStringLiteral("1000"));
    }

    void pistas_data() {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("pista");
        QTest::newRow("2") << 2 << "Guarda los datos del Presupuesto de Venta actual en disco.";
        QTest::newRow("3") << 3 << "Cancela el proceso de añadir o modificar un Presupuesto de Venta";
        QTest::newRow("5") << 5 << "Permite añadir un Presupuesto de Venta nuevo.";
        QTest::newRow("6") << 6 << "Elimina el Presupuesto de Venta mostrado actualmente.";
        QTest::newRow("8") << 8 << "Muestra los datos del primer Presupuesto de Venta del fichero.";
        QTest::newRow("9") << 9 << "Muestra los datos del Presupuesto de Venta anterior.";
        QTest::newRow("10") << 10 << "Muestra los datos del siguiente Presupuesto de Venta";
        QTest::newRow("11") << 11 << "Muestra los datos del ultimo Presupuesto de Venta del fichero.";
        QTest::newRow("17") << 17 << "Orden por código.";
        QTest::newRow("19") << 19 << "Imprime el Presupuesto de Venta según el formato de impresión elegido.";
        QTest::newRow("21") << 21 << "Guarda los datos del Presupuesto de Venta actual con otro número.";
        QTest::newRow("24") << 24 << "Cierra esta ventana y vuelve al menu principal.";
        QTest::newRow("separador") << 4 << "";
        QTest::newRow("fuera") << 30 << "";
    }
    void pistas() {
        QFETCH(int, posicion);
        QFETCH(QString, pista);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        QCOMPARE(w->Pista(posicion), pista);
        QCOMPARE(w->toolFichero->actions().size(), 24);
        QCOMPARE(w->toolFichero->actions().at(posicion <= 24 ? posicion - 1 : 0)->isSeparator(), pista.isEmpty());
    }

    // The pointer over a button writes its hint, over a separator it clears
    // it; a code box with a look-up shows its key while it has the focus.
    void pistasEnLaBarraDeEstado() {
        Documento(kPresupuestos, 1500001);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        QVERIFY(panel);
        const auto acciones = w->toolFichero->actions();
        QWidget* eliminar = w->toolFichero->widgetForAction(acciones.at(5));
        QTest::mouseMove(eliminar, eliminar->rect().center());
        QApplication::processEvents();
        QCOMPARE(panel->text(), QStringLiteral("Elimina el Presupuesto de Venta mostrado actualmente."));
        QWidget* separador = w->toolFichero->widgetForAction(acciones.at(3));
        QTest::mouseMove(separador, separador->rect().center());
        QApplication::processEvents();
        QCOMPARE(panel->text(), QString());
        w->bdCampo.at(4)->setFocus();
        QApplication::processEvents();
        QCOMPARE(panel->text(), QStringLiteral("  F4 Buscar Cliente "));
        w->bdCampo.at(14)->setFocus();
        QApplication::processEvents();
        QVERIFY(!w->findChild<QTimer*>(QStringLiteral("timerBuscar"))->isActive());
    }

    // The hint follows the focus: a box without one left by the keyboard
    // takes the look-up box's hint off the status bar.
    void pistaSigueAlFoco_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("pista");
        QTest::addColumn<int>("destino");
        QTest::newRow("Cliente") << 4 << "  F4 Buscar Cliente " << 1;
        QTest::newRow("Forma de Pago") << 8 << "  F4 Buscar Forma de Pago " << 17;
    }
    void pistaSigueAlFoco() {
        QFETCH(int, caja);
        QFETCH(QString, pista);
        QFETCH(int, destino);
        Documento(kPresupuestos, 1500001);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        QVERIFY(panel);
        w->bdCampo.at(caja)->setFocus();
        QApplication::processEvents();
        QCOMPARE(panel->text(), pista);
        Tecla(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(destino));
        QCOMPARE(panel->text(), QString());
    }

    // The moves by their keys; Alt+Ctrl+Left does nothing, Ctrl+O only
    // presses the order button.
    void atajos_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mayusculas");
        QTest::addColumn<QString>("numero");
        QTest::newRow("Ctrl+Mayús+Izq.") << int(Qt::Key_Left) << int(Qt::ControlModifier | Qt::ShiftModifier) << "15/00001";
        QTest::newRow("Ctrl+Izq.") << int(Qt::Key_Left) << int(Qt::ControlModifier) << "15/00002";
        QTest::newRow("Alt+Ctrl+Izq.") << int(Qt::Key_Left) << int(Qt::ControlModifier | Qt::AltModifier) << "15/00003";
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << "15/00003";
    }
    void atajos() {
        QFETCH(int, tecla);
        QFETCH(int, mayusculas);
        QFETCH(QString, numero);
        for (int n : {1500001, 1500002, 1500003}) Documento(kPresupuestos, n);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        QCOMPARE(Numero(w), QStringLiteral("15/00003"));
        w->bdCampo.at(4)->setFocus();
        QApplication::processEvents();
        Tecla(tecla, Qt::KeyboardModifiers(mayusculas));
        QCOMPARE(Numero(w), numero);
        QVERIFY(Boton(w, QStringLiteral("orden codigo"))->isChecked());
        QVERIFY(!w->Ciclo()->modificado());
    }

    // A new document typed and saved by keys: Ctrl+D, the boxes, Ctrl+G; a
    // paste into the number box that is no number is refused whole.
    void anadirPorTeclado() {
        Documento(kPresupuestos, 1500001);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo()->enAlta());
        QCOMPARE(Numero(w), QStringLiteral("15/00002"));
        QCOMPARE(QApplication::focusWidget(), w->bdCampo.at(24));
        QLineEdit* numero = w->bdCampo.at(0);
        numero->setFocus();
        numero->selectAll();
        pruebas::Pegar(numero, QStringLiteral(" or 1"));
        QCOMPARE(numero->text(), QStringLiteral("00002"));
        w->bdCampo.at(4)->setFocus();
        QTest::keyClicks(w->bdCampo.at(4), QStringLiteral("7x"));  // the letter is dropped
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("7"));
        // Leaving the box offers to add the client that does not exist: no.
        e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(Campo(1500002, QStringLiteral("Cliente")), QStringLiteral("7"));
        QVERIFY(!w->bdCampo.at(0)->isEnabled());
        QCOMPARE(w->etiNombre.at(4)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
    }

    // Each tab focuses its own first box; the first tab the number box while
    // it is enabled, else the date.
    void pestanas_data() {
        QTest::addColumn<bool>("anadir");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("foco");
        QTest::newRow("envío mostrando") << false << 0 << "bdCampo_1";
        QTest::newRow("envío añadiendo") << true << 0 << "bdCampo_0";
        QTest::newRow("comerciales") << false << 1 << "bdCampo_6";
        QTest::newRow("varios") << false << 2 << "bdCampo_10";
        QTest::newRow("útiles") << false << 3 << "texTarifa";
    }
    void pestanas() {
        QFETCH(bool, anadir);
        QFETCH(int, pestana);
        QFETCH(QString, foco);
        Documento(kPresupuestos, 1500001);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        if (anadir) w->Ciclo()->anade_registro();
        w->tabFichero->setCurrentIndex(pestana == 0 ? 1 : 0);
        w->tabFichero->setCurrentIndex(pestana);
        QApplication::processEvents();
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        if (anadir) w->Ciclo()->cancela_registro();
    }

    // The print button takes the kind's first format and opens the print
    // window on the document shown, with that format's entry.
    void imprimir() {
        Documento(kPresupuestos, 1500001);
        for (const auto& [codigo, fichero] : {std::pair{3, "Presupuestos de Venta"}, std::pair{1, "Presupuestos de Venta"},
                                             std::pair{2, "Albaranes de Venta"}})
            pruebas::Registro(QStringLiteral("Formatos Impresion Documentos"), {{QStringLiteral("Codigo"), codigo},
                                                                                {QStringLiteral("Descripcion"), "Presupuesto"},
                                                                                {QStringLiteral("Fichero"), fichero}});
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        QCOMPARE(w->Formatos(), (QStringList{QStringLiteral("1 - Presupuesto"), QStringLiteral("3 - Presupuesto")}));
        QStringList visto;
        pruebas::AlAbrirModal([&visto](QWidget* m) {
            const auto* formato = m->findChild<QLabel*>(QStringLiteral("etiFormato2"));
            visto << m->objectName() << m->property("tabla").toString() << m->property("CodigoFormato").toString()
                  << m->property("CodigoRegistro").toString() << (formato ? formato->text() : QString()) << m->windowTitle();
        });
        Boton(w, QStringLiteral("imprimir"))->trigger();
        QCOMPARE(visto, (QStringList{"frmImprimirDocumentos", "Cabecera Presupuestos de Venta", "1", "1500001", "1 - Presupuesto",
                                     "Imprimir Presupuestos de Venta"}));
        QVERIFY(e->Textos().isEmpty());
    }

    // A paste into a number or code box comes in whole or not at all.
    void pegar_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::newRow("número con texto") << 0 << " or 1" << "";
        QTest::newRow("número") << 0 << "00007" << "00007";
        QTest::newRow("número largo") << 0 << "1234567" << "12345";
        QTest::newRow("cliente con letras") << 4 << "12ab" << "";
        QTest::newRow("gastos con letras") << 21 << "12abc" << "";
        QTest::newRow("gastos con punto") << 21 << "1.5" << "1,5";
        QTest::newRow("gastos negativos") << 21 << "-3" << "-3";
    }
    void pegar() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QLineEdit* c = w->bdCampo.at(caja);
        c->setFocus();
        c->clear();
        pruebas::Pegar(c, texto);
        QCOMPARE(c->text(), queda);
        w->Ciclo()->cancela_registro();
    }

    // Enter in the last box of a changed document offers the save; the
    // focus stays there whatever the answer.
    void introEnElUltimo() {
        Documento(kPresupuestos, 1500001);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        QLineEdit* portes = w->bdCampo.at(22);
        portes->setFocus();
        Tecla(Qt::Key_Return);  // unchanged: swallowed, no question
        QCOMPARE(QApplication::focusWidget(), portes);
        QTest::keyClicks(portes, QStringLiteral("5"));
        e->ui.Responder(Respuesta::Si);
        Tecla(Qt::Key_Return);
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("¿Guardar los datos del Presupuesto de Venta actual?")});
        QCOMPARE(QApplication::focusWidget(), portes);
        QCOMPARE(Campo(1500001, QStringLiteral("Portes")), QStringLiteral("5"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("26,78"));
    }

    // Esc in the date box cancels the edits of a stored document, the focus
    // staying; while adding it only moves back; in the series box it cancels
    // the new document. Edits are dropped only after the unsaved-changes
    // question answered No; a new document with nothing typed goes at once.
    void escape_data() {
        QTest::addColumn<bool>("anadir");
        QTest::addColumn<int>("caja");
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<bool>("escrito");
        QTest::newRow("fecha mostrando") << false << 1 << true << true;
        QTest::newRow("fecha añadiendo") << true << 1 << false << true;
        QTest::newRow("serie añadiendo") << true << 24 << true << true;
        QTest::newRow("serie añadiendo, nada escrito") << true << 24 << true << false;
        QTest::newRow("población mostrando") << false << 14 << false << true;
    }
    void escape() {
        QFETCH(bool, anadir);
        QFETCH(int, caja);
        QFETCH(bool, cancela);
        QFETCH(bool, escrito);
        Documento(kPresupuestos, 1500001);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        if (anadir) w->Ciclo()->anade_registro();
        if (escrito) w->bdCampo.at(14)->setText(QStringLiteral("Soria"));
        QLineEdit* c = w->bdCampo.at(caja);
        c->setFocus();
        QApplication::processEvents();
        const bool pregunta = cancela && escrito;
        if (pregunta) e->ui.Responder(Respuesta::No);
        Tecla(Qt::Key_Escape);
        QCOMPARE(e->Textos(), pregunta ? QStringList{QStringLiteral("El Presupuesto de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?")}
                                       : QStringList{});
        QCOMPARE(w->Ciclo()->enAlta() || w->Ciclo()->modificado(), !cancela);
        QCOMPARE(w->bdCampo.at(14)->text(), cancela || !escrito ? QString() : QStringLiteral("Soria"));
        // Cancelled from the date box the focus stays; the series box locks, so
        // the focus leaves it; otherwise Esc moves it back.
        QCOMPARE(QApplication::focusWidget() == c, caja == 1 && cancela);
        if (!cancela) w->Ciclo()->cancela_registro();
    }

    // The shown document's totals reach the foot and the tax table.
    void pie() {
        Documento(kPresupuestos, 1500001);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("20,00"));
        QCOMPARE(w->etiImportes.at(2)->text(), QStringLiteral("2,00"));
        QCOMPARE(w->etiImportes.at(4)->text(), QStringLiteral("18,00"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("21,78"));
        QCOMPARE(w->etiImportes.at(0)->text(), QStringLiteral("0,00"));
        QCOMPARE(w->gridBases->rowCount(), 1);
        QCOMPARE(w->gridBases->item(0, 0)->text(), QStringLiteral("18,00"));
        QCOMPARE(w->gridBases->item(0, 2)->text(), QStringLiteral("3,78"));
        QCOMPARE(w->gridArticulos->model()->index(0, 14).data().toString(), QStringLiteral("18,00"));
    }

    // Closing a changed document: Cancel keeps window and edits; Yes with a
    // refused save keeps it open too; No closes without saving.
    void cerrar_data() {
        QTest::addColumn<QList<Respuesta>>("respuestas");
        QTest::addColumn<bool>("sinCliente");
        QTest::addColumn<bool>("abierta");
        QTest::newRow("cancelar") << QList<Respuesta>{Respuesta::Cancelar} << false << true;
        QTest::newRow("sí rechazado") << QList<Respuesta>{Respuesta::Si, Respuesta::Aceptar} << true << true;
        QTest::newRow("no") << QList<Respuesta>{Respuesta::No} << false << false;
        QTest::newRow("sí") << QList<Respuesta>{Respuesta::Si} << false << false;
    }
    void cerrar() {
        QFETCH(QList<Respuesta>, respuestas);
        QFETCH(bool, sinCliente);
        QFETCH(bool, abierta);
        Documento(kPresupuestos, 1500001);
        frmDocVentas* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        QPointer<QWidget> vigilada(w);
        w->bdCampo.at(14)->setText(QStringLiteral("Soria"));
        if (sinCliente) w->bdCampo.at(4)->clear();
        for (Respuesta r : respuestas) e->ui.Responder(r);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(!vigilada.isNull(), abierta);
        if (abierta) {
            QVERIFY(w->Ciclo()->modificado());
            QCOMPARE(w->bdCampo.at(14)->text(), QStringLiteral("Soria"));
            w->Ciclo()->cancela_registro();
        }
        QCOMPARE(Campo(1500001, QStringLiteral("Poblacion")),
                 respuestas.first() == Respuesta::Si && !sinCliente ? QStringLiteral("Soria") : QString());
    }
};

REGISTRAR_PRUEBA(PruebaVentanaDocVentas)

}  // namespace PRUEBA_UNICA

#include "tst_frmDocVentas.moc"
