// What every document window shares, on each kind of it opened from its
// menu item or by its registered name: the order Enter follows from the
// first header box to the lines, the foot's captions beside their figures,
// columns wide enough for what they hold and filling the grid, the
// conversion targets readable, a print format made while the window is open
// offered at once, a code 0 of a work or a supplier, which means none, shown
// as no name at all; the empty window of each kind, opening at a number, the
// commands' messages while adding and on a number taken; the invoices' and
// notes' receipts or payments (their tab, their schedule stored with a new
// document, F8 and F6, a refused one rolling the document back), the
// delivery notes they bill, a note in pesetas among them; and the purchase
// lines (several articles from the look-up, an unknown one, the discount,
// taxes, minimum and measures of an article, the supplier's notice and risk).

#include "app/Composicion.h"
#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/CicloDocumento.h"
#include "documents/design/LineasDocumento.h"
#include "documents/design/RejillaLineas.h"
#include "documents/design/frmDocumento.h"
#include "documents/purchase_document/frmDocCompras.h"
#include "documents/purchase_invoice/frmFacCompras.h"
#include "documents/sales_invoice/frmFacVentas.h"
#include "gui/DialogoModal.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAperturas.h"
#include "platform/db/BaseDatos.h"
#include "shell/frmBrevantilo.h"
#include "support/AccionesPrueba.h"
#include "support/CasosVentana.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/FacturasPrueba.h"
#include "support/Pegar.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <tuple>
#include <utility>

namespace PRUEBA_UNICA {

namespace ventana_documento {

using ui::Respuesta;

struct Clase {
    const char* item;
    const char* tipo;
    const char* parte;       // the party's table
};

const Clase kClases[] = {
    {"mnuVenPresupuestos", "Presupuestos de Venta", "Clientes"},
    {"mnuVenAlbaranes", "Albaranes de Venta", "Clientes"},
    {"mnuVenFacturas", "Facturas de Venta", "Clientes"},
    {"mnuComPedidos", "Pedidos a Proveedores", "Proveedores"},
    {"mnuComFacturas", "Facturas de Compra", "Proveedores"},
};

void FilasDeClases() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("parte");
    for (const Clase& c : kClases) QTest::newRow(c.tipo) << c.item << c.tipo << c.parte;
}

// The party 1 and a document 1 of the kind, shown when the window opens.
void DocumentoUno(const QString& tipo, const QString& parte, const pruebas::Campos& otros = {}) {
    pruebas::Registro(parte, {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Parte Uno"}});
    pruebas::Campos cabecera{{QStringLiteral("Fecha"), db::Valor(QDate(2026, 12, 16))},
                             {parte == QLatin1String("Clientes") ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 1}};
    cabecera.insert(cabecera.end(), otros.begin(), otros.end());
    pruebas::Documento(tipo, 1, cabecera, {{QStringLiteral("A1"), 2, 10, 0, 21, 0}});
}

// The width the view itself asks for to show every cell of the column whole.
int Necesita(const QAbstractItemView* v, int columna) { return v->sizeHintForColumn(columna); }

QRect Marco(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The label nearest to the left of a control on its row: the caption it is read by.
QString CaptionDe(const QWidget* ventana, const QWidget* control) {
    const QRect c = Marco(control);
    const QLabel* mejor = nullptr;
    int distancia = 1 << 30;
    for (const QLabel* l : ventana->findChildren<QLabel*>()) {
        if (!l->isVisible() || l == control || l->text().isEmpty()) continue;
        const QRect r = Marco(l);
        if (r.right() > c.left() || r.bottom() < c.center().y() || r.top() > c.center().y()) continue;
        if (c.left() - r.right() < distancia) {
            distancia = c.left() - r.right();
            mejor = l;
        }
    }
    // Nothing between the caption and the control.
    if (mejor)
        for (const QWidget* w : ventana->findChildren<QWidget*>()) {
            if (!w->isVisible() || w == control || w == mejor || w->isAncestorOf(control) || w->isAncestorOf(mejor)) continue;
            const QRect r = Marco(w);
            if (r.left() >= Marco(mejor).right() && r.right() <= c.left() && r.top() <= c.center().y() && r.bottom() >= c.center().y() &&
                !w->findChildren<QWidget*>().contains(const_cast<QWidget*>(control)))
                return QStringLiteral("<%1 in between>").arg(w->objectName());
        }
    return mejor ? mejor->text() : QString();
}

const QString kDocVentas = QStringLiteral("frmDocVentas");
const QString kDocCompras = QStringLiteral("frmDocCompras");
const QString kFacVentas = QStringLiteral("frmFacVentas");
const QString kFacCompras = QStringLiteral("frmFacCompras");

// A row of a table of cases: the window and the kind it is opened on first.
QTestData& Caso(const QString& ventana, const QString& tipo, const char* caso) { return pruebas::CasoDeVentana(ventana, tipo, caso); }
void ColumnasVentana() { pruebas::ColumnasVentanaYTipo(); }

// What the invoice and note windows' cases of a side type and read: the
// company, the new document's series, number and date, the receipts' or
// payments' table, its key and its list, the delivery notes' kind and the
// first of the two the document bills, the document's number and header.
struct Factura {
    void (*empresa)();
    QString serie, numero, fecha;
    QString vencimientos, clave, lista;
    QString albaranes;
    int albaran, factura;
    pruebas::Campos cabeceraAlbaran;
    pruebas::Campos (*cabecera)();
};
Factura FacturaDe(const QString& ventana) {
    if (ventana == kFacCompras)
        return {pruebas::EmpresaFacturasCompra, QStringLiteral("24"), QStringLiteral("00017"), QStringLiteral("10-03-2024"),
                QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), QStringLiteral("lvPagos"),
                QStringLiteral("Albaranes de Compra"), 2400005, 2400017,
                {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 2, 3))}, {QStringLiteral("Proveedor"), 1}}, pruebas::CabeceraCompra};
    return {pruebas::EmpresaFacturasVenta, QStringLiteral("15"), QStringLiteral("00001"), QStringLiteral("03-06-2015"),
            QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), QStringLiteral("lvRecibos"),
            QStringLiteral("Albaranes de Venta"), 1500042, 1500010,
            {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 6, 3))}, {QStringLiteral("Cliente"), 1}}, pruebas::CabeceraVenta};
}

// A list's rows, their first cells (as many as the expected rows have) joined by "|".
QStringList FilasLista(const QTreeWidget* lista, const QStringList& esperadas) {
    return pruebas::FilasDeLista(lista, esperadas.isEmpty() ? 1 : int(esperadas.first().count(QLatin1Char('|'))) + 1);
}

// "article|quantity|price" rows as grid lines.
std::vector<LineasDocumento::Fila> FilasTecleadas(const QStringList& filas) {
    std::vector<LineasDocumento::Fila> r;
    for (const QString& t : filas)
        r.push_back(pruebas::FilaTecleada(t.section(QLatin1Char('|'), 0, 0), t.section(QLatin1Char('|'), 1, 1), t.section(QLatin1Char('|'), 2, 2)));
    return r;
}

QStringList Sqlite(const QString& sql) { return pruebas::FilasSqlite(gRutaEmpresa, sql); }

// Articles A and B: stock, average and last purchase price.
QStringList ArticulosAB() {
    return Sqlite(QStringLiteral("SELECT printf('%g|%g|%g', Stock, [Precio Medio Compra], [Ultimo Precio Compra]) FROM Articulos "
                                 "WHERE Referencia IN ('A', 'B') ORDER BY Referencia"));
}

class PruebaVentanaDocumento : public PruebaConPrincipal {
    Q_OBJECT

    frmDocumento* Abrir(const QString& item) { return qobject_cast<frmDocumento*>(AbrirDesde(item)); }
    // The window of the row's kind on its document 1.
    frmDocumento* AbrirDocumentoUno() {
        QFETCH(QString, item);
        QFETCH(QString, tipo);
        QFETCH(QString, parte);
        DocumentoUno(tipo, parte);
        return Abrir(item);
    }
    static QString Foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    frmDocumento* AbrirVentana(const QString& ventana, const QString& tipo) {
        return qobject_cast<frmDocumento*>(AbrirRegistrada(ventana, tipo));
    }
    static QString Numero(frmDocumento* w) { return w->bdCampo.at(24)->text() + QLatin1Char('/') + w->bdCampo.at(0)->text(); }
    static QString Celda(frmDocumento* w, int fila, int columna) { return w->Ciclo()->Lineas().Texto(fila, columna); }
    static QTreeWidget* ListaVencimientos(frmDocumento* w) {
        if (auto* v = qobject_cast<frmFacVentas*>(w)) return v->lvRecibos;
        return qobject_cast<frmFacCompras*>(w)->lvPagos;
    }
    // The purchase lines' company: its articles and suppliers, and payment method 1.
    static void EmpresaCompras() {
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        pruebas::ArticulosDeCompra();
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Contado"}});
    }
    // A new purchase document by keyboard: Ctrl+D, the supplier typed and left.
    frmDocumento* NuevoDeProveedor(const QString& ventana, const QString& tipo, const QString& proveedor) {
        frmDocumento* w = AbrirVentana(ventana, tipo);
        if (!w) return nullptr;
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(4)->setFocus();
        pruebas::Teclear(proveedor);
        Tecla(Qt::Key_Tab);
        return w;
    }
    // An article typed into a line and confirmed with Enter.
    static void TeclearArticulo(frmDocumento* w, int fila, const QString& referencia) {
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(fila, lineas::kArticulo);
        pruebas::Teclear(referencia);
        Tecla(Qt::Key_Return);
    }

private slots:
    void init() {
        // Some cases stand in for a registered window.
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
    }
    void cleanup() { CerrarPrincipal(); }

    // A new document by keys: Enter from the series box walks the header as
    // it reads, then the first tab's boxes, then reaches the lines.
    void intro_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("camino");
        const QStringList cabeceraVenta{"bdCampo_24", "bdCampo_0", "bdCampo_1", "bdCampo_4", "bdCampo_3", "bdCampo_5"};
        const QStringList envioVenta{"bdCampo_11", "bdCampo_12", "bdCampo_13", "bdCampo_14", "bdCampo_15", "bdCampo_16", "bdCampo_17"};
        const QStringList cabeceraCompra{"bdCampo_24", "bdCampo_0", "bdCampo_1", "bdCampo_4", "bdCampo_5", "bdCampo_3", "bdCampo_8"};
        QTest::newRow("presupuestos") << "mnuVenPresupuestos" << cabeceraVenta + envioVenta + QStringList{"gridArticulos"};
        QTest::newRow("albaranes de venta") << "mnuVenAlbaranes" << cabeceraVenta + envioVenta + QStringList{"gridArticulos"};
        QTest::newRow("facturas de venta") << "mnuVenFacturas"
                                           << cabeceraVenta + QStringList{"bdCampo_27"} + envioVenta + QStringList{"gridArticulos"};
        QTest::newRow("pedidos a proveedores") << "mnuComPedidos"
                                               << cabeceraCompra + QStringList{"chkFacturado", "bdCampo_23", "gridArticulos"};
        QTest::newRow("facturas de compra") << "mnuComFacturas" << cabeceraCompra + QStringList{"bdCampo_19", "comPortes", "gridArticulos"};
    }
    void intro() {
        QFETCH(QString, item);
        QFETCH(QStringList, camino);
        frmDocumento* w = Abrir(item);
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Ciclo()->enAlta());
        QStringList visto{Foco()};
        while (visto.size() < camino.size() && visto.back() != QLatin1String("gridArticulos")) {
            Tecla(Qt::Key_Return);
            visto << Foco();
        }
        QCOMPARE(visto, camino);
        // Esc walks back the same way from the last box.
        w->findChild<QWidget*>(camino.at(camino.size() - 2))->setFocus();
        Tecla(Qt::Key_Escape);
        QCOMPARE(Foco(), camino.at(camino.size() - 3));
        w->Ciclo()->cancela_registro();
    }

    // The party's code typed after Enter from the date lands in the party's
    // box, is taken there, and the lines stay empty.
    void parteTrasLaFecha_data() { FilasDeClases(); }
    void parteTrasLaFecha() {
        QFETCH(QString, item);
        QFETCH(QString, parte);
        pruebas::Registro(parte, {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Parte Uno"}});
        frmDocumento* w = Abrir(item);
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        Tecla(Qt::Key_Return);
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("1"));
        QCOMPARE(w->etiNombre.at(4)->text(), QStringLiteral("Parte Uno"));
        QCOMPARE(w->Ciclo()->Lineas().Texto(0, lineas::kArticulo), QString());
        QVERIFY(e->ui.Mensajes().isEmpty());
        w->Ciclo()->cancela_registro();
    }

    // F4 on a code box opens its one look-up: the choice's Tab moves the
    // focus on to the next box, which never takes the same key for a
    // look-up of its own.
    void unaBusquedaPorF4_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("siguiente");
        Caso(kDocVentas, "Presupuestos de Venta", "cliente") << "Clientes" << "bdCampo_3";
        Caso(kDocVentas, "Albaranes de Venta", "cliente") << "Clientes" << "bdCampo_3";
        Caso(kFacVentas, "Facturas de Venta", "cliente") << "Clientes" << "bdCampo_3";
        Caso(kDocCompras, "Pedidos a Proveedores", "proveedor") << "Proveedores" << "bdCampo_5";
        Caso(kFacCompras, "Facturas de Compra", "proveedor") << "Proveedores" << "bdCampo_5";
    }
    void unaBusquedaPorF4() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, tabla);
        QFETCH(QString, siguiente);
        pruebas::Registro(tabla, {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Parte Uno"}});
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        const QStringList& buscadas = pruebas::BuscarQueAnota(QStringLiteral("1"), QStringLiteral("Parte Uno"));
        w->bdCampo.at(4)->setFocus();
        Vaciar();
        Tecla(Qt::Key_F4);
        QCOMPARE(buscadas, QStringList{tabla});
        QCOMPARE(Foco(), siguiente);
        QCOMPARE(w->bdCampo.at(4)->text(), QStringLiteral("1"));
        QCOMPARE(w->etiNombre.at(4)->text(), QStringLiteral("Parte Uno"));
        w->Ciclo()->cancela_registro();
    }

    // Enter on RE goes on to the line's work in every purchase kind, with RE
    // typed into or left as it was; the work typed there is the line's, its
    // name beside it.
    void reAObra_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("re");
        for (const char* re : {"5,2", ""}) {
            const char* caso = *re ? "RE tecleado" : "RE sin teclear";
            Caso(kDocCompras, "Pedidos a Proveedores", caso) << re;
            Caso(kDocCompras, "Albaranes de Compra", caso) << re;
            Caso(kFacCompras, "Facturas de Compra", caso) << re;
            Caso(kFacCompras, "Notas de Compra", caso) << re;
        }
    }
    void reAObra() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, re);
        EmpresaCompras();
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), "Nave Norte"}});
        frmDocumento* w = NuevoDeProveedor(ventana, tipo, QStringLiteral("6"));
        QVERIFY(w);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kIVA);
        pruebas::Teclear(QStringLiteral("21"));
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), lineas::kRE);
        // Typed into or not, one Enter goes on.
        if (!re.isEmpty()) {
            pruebas::Teclear(re);
            QVERIFY(r->Editando());
        }
        Tecla(Qt::Key_Return);
        QCOMPARE(r->Columna(), lineas::kObra);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(r));
        if (!re.isEmpty()) QCOMPARE(Celda(w, 0, lineas::kRE), re);
        pruebas::Teclear(QStringLiteral("3"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Celda(w, 0, lineas::kObra), QStringLiteral("3"));
        QCOMPARE(Celda(w, 0, lineas::kNombreObra), QStringLiteral("Nave Norte"));
        w->Ciclo()->cancela_registro();
    }

    // Enter alone on a figure of a line moves on as Enter after typing does,
    // one Enter a cell, to the line's end, and leaves every cell as it was;
    // typed into, the same cells go the same way.
    void enterSinTeclear_data() {
        ColumnasVentana();
        QTest::addColumn<bool>("teclear");
        QTest::addColumn<QStringList>("camino");  // from Precio: the focused column, or control, after each Enter
        const QStringList venta{"13", "14", "15", "16", "0"};  // after RE a new line, on its Artículo
        const QStringList compra{"13", "14", "15", "16", "17", "17"};
        for (bool teclear : {false, true}) {
            const char* caso = teclear ? "tecleado" : "sin teclear";
            Caso(kDocVentas, "Presupuestos de Venta", caso) << teclear << venta;
            Caso(kDocCompras, "Pedidos a Proveedores", caso) << teclear << compra;
        }
    }
    void enterSinTeclear() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(bool, teclear);
        QFETCH(QStringList, camino);
        if (ventana == kDocVentas) {
            pruebas::ArticulosDeVenta();
            pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 6}, {QStringLiteral("Razon Social"), "Cliente Seis"}});
        } else {
            EmpresaCompras();
        }
        frmDocumento* w = NuevoDeProveedor(ventana, tipo, QStringLiteral("6"));
        QVERIFY(w);
        RejillaLineas* r = w->rejillaLineas;
        TeclearArticulo(w, 0, QStringLiteral("TAB"));
        QCOMPARE(r->Columna(), lineas::kCantidad);
        r->IrA(0, lineas::kPrecio);
        const auto linea = [&] {
            QStringList l;
            for (int c = 0; c < lineas::kColumnas; ++c) l << Celda(w, 0, c);
            return l;
        };
        const QStringList antes = linea();
        QCOMPARE(antes.at(lineas::kPrecio).isEmpty(), false);
        QStringList visto;
        while (visto.size() < camino.size()) {
            const int c = r->Columna();
            if (teclear && c != lineas::kObra && r->ColumnaDe(c).teclear) pruebas::Teclear(QStringLiteral("1"));
            Tecla(Qt::Key_Return);
            QVERIFY(!r->Editando());
            visto << (QApplication::focusWidget() == r ? QString::number(r->Columna()) : Foco());
        }
        QCOMPARE(visto, camino);
        QVERIFY(e->ui.Mensajes().isEmpty());
        if (!teclear) QCOMPARE(linea(), antes);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), ventana == kDocVentas ? 2 : 1);
        if (ventana == kDocVentas) QCOMPARE(r->Fila(), 1);
        w->Ciclo()->cancela_registro();
    }

    // Each figure of the foot stands beside its own caption; the three tax
    // sums stand on the row of "Sumas:", each under the column it adds.
    void pie_data() { FilasDeClases(); }
    void pie() {
        frmDocumento* w = AbrirDocumentoUno();
        QVERIFY(w);
        const std::pair<QWidget*, const char*> figuras[] = {
            {w->etiImportes.at(1), "Suma Bruto:"},  {w->etiImportes.at(2), "Dtos. Lineales:"}, {w->etiImportes.at(3), "% Dto. P. Pago:"},
            {w->etiImportes.at(4), "Suma Neto:"},   {w->etiImportes.at(5), "Sumas:"},          {w->bdCampo.at(21), "Gastos:"},
            {w->bdCampo.at(22), "Portes:"},         {w->etiImportes.at(8), "TOTAL:"},
        };
        for (const auto& [figura, caption] : figuras) QCOMPARE(CaptionDe(w, figura), QString::fromUtf8(caption));
        // The percentage is typed before its caption, on the same row.
        const QRect pp = Marco(w->bdCampo.at(20)), captionPP = Marco(w->etiCampo.at(20));
        QVERIFY(pp.right() <= captionPP.left());
        QVERIFY(pp.top() <= captionPP.center().y() && pp.bottom() >= captionPP.center().y());
        const QRect bases = Marco(w->gridBases->viewport());
        for (auto [indice, columna] : {std::pair{5, 0}, std::pair{6, 2}, std::pair{7, 4}}) {
            const QRect suma = Marco(w->etiImportes.at(indice));
            QCOMPARE(suma.center().y(), Marco(w->etiImportes.at(5)).center().y());
            QVERIFY(suma.top() > bases.bottom());
            const int desde = bases.left() + w->gridBases->columnViewportPosition(columna);
            QVERIFY2(suma.left() >= desde - 1 && suma.right() <= desde + w->gridBases->columnWidth(columna),
                     qPrintable(QStringLiteral("suma %1").arg(indice)));
        }
        QCOMPARE(w->etiImportes.at(6)->text(), QStringLiteral("4,20"));
    }

    // At the window's default size in main windows of 1024×768 and
    // 1280×1024, every column and the title of each fits what it holds at
    // its longest, and the columns together fill the grid's width.
    void anchos_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QSize>("pantalla");
        for (const QSize s : {QSize(1024, 768), QSize(1280, 1024)})
            for (const char* item : {"mnuVenPresupuestos", "mnuVenFacturas", "mnuComAlbaranes", "mnuComFacturas"})
                QTest::addRow("%s %dx%d", item, s.width(), s.height()) << item << s;
    }
    void anchos() {
        QFETCH(QString, item);
        QFETCH(QSize, pantalla);
        pruebas::Euros dosDecimales;
        dosDecimales.decimalesDescuento = 2;
        pruebas::MonedaEnEuros(dosDecimales);
        principal->resize(pantalla);
        Vaciar();
        frmDocumento* w = Abrir(item);
        QVERIFY(w);
        Tecla(Qt::Key_D, Qt::ControlModifier);
        // A thirteen-digit reference, a Single's seven digits, a rate such as 5,2.
        LineasDocumento& l = w->Ciclo()->Lineas();
        const std::pair<int, const char*> largos[] = {
            {lineas::kArticulo, "8412345678901"}, {3, "9.999,99"},           {5, "99.999"},     {8, "99.999"},
            {lineas::kAlto, "99.999"},            {lineas::kCantidad, "99.999,99"}, {lineas::kPrecio, "99.999,99"},
            {lineas::kDescuento, "-100,00"},      {lineas::kImporte, "-9.999.999,99"}, {lineas::kIVA, "21"},
            {lineas::kRE, "5,2"},
        };
        for (const auto& [columna, texto] : largos) l.PonerTexto(0, columna, QString::fromUtf8(texto));
        l.PonerTexto(0, lineas::kDescripcion, QStringLiteral("Tablero"));
        l.PonerTexto(1, lineas::kRE, QStringLiteral("1,75"));
        QTableView* g = w->gridArticulos;
        Vaciar();
        int suma = 0;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c)) continue;
            suma += g->columnWidth(c);
            QVERIFY2(Necesita(g, c) <= g->columnWidth(c), qPrintable(QStringLiteral("columna %1: %2 > %3").arg(c).arg(Necesita(g, c)).arg(g->columnWidth(c))));
            QVERIFY2(g->horizontalHeader()->sectionSizeHint(c) <= g->columnWidth(c), qPrintable(QStringLiteral("título %1").arg(c)));
        }
        QVERIFY2(suma >= g->viewport()->width(), qPrintable(QStringLiteral("%1 of %2").arg(suma).arg(g->viewport()->width())));
        // Every column in view at once, the description giving way first;
        // the purchase lines' two work columns do not fit beside the rest
        // on a 1024 screen, and scroll.
        if (!item.startsWith(QLatin1String("mnuCom")) || pantalla.width() > 1024) {
            QVERIFY2(suma <= g->viewport()->width(), qPrintable(QStringLiteral("%1 in %2").arg(suma).arg(g->viewport()->width())));
            QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
        } else {
            QCOMPARE(g->columnWidth(lineas::kDescripcion), g->horizontalHeader()->sectionSizeHint(lineas::kDescripcion));
        }
        // The lines have the room the header and the tabs leave (a tab's
        // list of receipts takes no more than the other tabs): several
        // lines in view, not two or three.
        const int filasVistas = g->viewport()->height() / g->verticalHeader()->defaultSectionSize();
        QVERIFY2(filasVistas >= 5, qPrintable(QStringLiteral("%1 lines in view").arg(filasVistas)));
        // The tax table: a base of seven digits, the rates, their titles.
        QTableWidget* b = w->gridBases;
        b->setRowCount(2);
        const char* const fila[] = {"9.999.999,99", "21", "2.099.999,99", "5,2", "519.999,99"};
        for (int c = 0; c < 5; ++c) b->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(fila[c])));
        b->setItem(1, 3, new QTableWidgetItem(QStringLiteral("1,75")));
        for (int c = 0; c < 5; ++c) {
            QVERIFY2(Necesita(b, c) <= b->columnWidth(c), qPrintable(QStringLiteral("base %1").arg(c)));
            QVERIFY2(b->horizontalHeader()->sectionSizeHint(c) <= b->columnWidth(c), qPrintable(QStringLiteral("título base %1").arg(c)));
        }
        QVERIFY(b->viewport()->width() >= b->horizontalHeader()->length());
        w->Ciclo()->cancela_registro();
    }

    // Each conversion target reads whole in its list.
    void conversiones_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("presupuestos") << "mnuVenPresupuestos";
        QTest::newRow("pedidos a proveedores") << "mnuComPedidos";
    }
    void conversiones() {
        QFETCH(QString, item);
        gModoB = true;
        frmDocumento* w = Abrir(item);
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(w->tabFichero->count() - 1);
        Vaciar();
        QComboBox* lista = w->comConvertir;
        QVERIFY(lista->count() >= 3);
        QStyleOptionComboBox opcion;
        opcion.initFrom(lista);
        for (int i = 0; i < lista->count(); ++i) {
            const QSize texto(lista->fontMetrics().horizontalAdvance(lista->itemText(i)), lista->fontMetrics().height());
            const int necesita = lista->style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, texto, lista).width();
            QVERIFY2(lista->width() >= necesita, qPrintable(lista->itemText(i)));
        }
    }

    // A kind without print formats: Ctrl+I and the print button say so, in
    // the window's caption, and nothing is printed.
    void imprimirSinFormatos_data() { FilasDeClases(); }
    void imprimirSinFormatos() {
        QFETCH(QString, tipo);
        frmDocumento* w = AbrirDocumentoUno();
        QVERIFY(w);
        bool abierta = false;
        pruebas::Sustituto(QStringLiteral("frmImprimirDocumentos"), [&](QDialog*) { abierta = true; });
        e->ui.Responder(Respuesta::Aceptar);
        Tecla(Qt::Key_I, Qt::ControlModifier);
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        const QString aviso = QString::fromUtf8("No existe ningún formato de impresión de %1.\n"
                                                "Puede crearlo en Utilidades, Formatos de Impresión de Documentos.")
                                  .arg(tipo);
        QCOMPARE(e->Textos(), (QStringList{aviso, aviso}));
        QCOMPARE(e->ui.Mensajes().at(0).titulo, w->windowTitle());
        QVERIFY(!abierta);
        RegistrarVentanas();
    }

    // A format made in the designer while the window stays open is in its
    // print menu and is the one Ctrl+I prints with.
    void formatoNuevo_data() { FilasDeClases(); }
    void formatoNuevo() {
        QFETCH(QString, tipo);
        frmDocumento* w = AbrirDocumentoUno();
        QVERIFY(w);
        QVERIFY(w->Formatos().isEmpty());
        pruebas::Registro(QStringLiteral("Formatos Impresion Documentos"),
                          {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Descripcion"), "Nuevo"}, {QStringLiteral("Fichero"), tipo}});
        QString formato;
        int codigo = 0;
        pruebas::Sustituto(QStringLiteral("frmImprimirDocumentos"), [&](QDialog* d) {
            codigo = d->property("CodigoFormato").toInt();
            formato = d->findChild<QLabel*>(QStringLiteral("etiFormato2")) ? d->findChild<QLabel*>(QStringLiteral("etiFormato2"))->text()
                                                                             : QStringLiteral("?");
        });
        Tecla(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(codigo, 7);
        emit w->menuImprimir->aboutToShow();
        QCOMPARE(w->Formatos(), QStringList{QStringLiteral("7 - Nuevo")});
    }

    // Ctrl+I opens the print window on the document; Esc there closes it, as Salir does.
    void escapeCierraImprimir_data() { FilasDeClases(); }
    void escapeCierraImprimir() {
        QFETCH(QString, tipo);
        frmDocumento* w = AbrirDocumentoUno();
        QVERIFY(w);
        pruebas::Registro(QStringLiteral("Formatos Impresion Documentos"),
                          {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Descripcion"), "Nuevo"}, {QStringLiteral("Fichero"), tipo}});
        QString titulo, foco;
        bool siguioAbierta = true;
        auto* reloj = new QTimer(this);
        reloj->setInterval(5);
        connect(reloj, &QTimer::timeout, this, [&, reloj] {
            auto* d = qobject_cast<DialogoModal*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QLatin1String("frmImprimirDocumentos") || !d->Activada) return;
            reloj->stop();
            reloj->deleteLater();
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d)) qWarning("the print window did not become active");
            titulo = d->windowTitle();
            // The print window's own focused control: offscreen, a loaded machine
            // may leave the application's focus in the window beneath.
            QWidget* f = d->focusWidget();
            foco = f ? f->objectName() : QString();
            QTest::keyClick(f ? f : d, Qt::Key_Escape);
            QApplication::processEvents();
            siguioAbierta = d->isVisible();
            if (siguioAbierta) d->reject();  // never leave the test waiting
        });
        reloj->start();
        Tecla(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(titulo, QStringLiteral("Imprimir ") + tipo);
        QVERIFY2(!siguioAbierta, qPrintable(QStringLiteral("Esc en «%1» no cerró").arg(foco)));
        QCOMPARE(e->impresion.primitivas.size(), std::size_t{0});
    }

    // A work 0 is no work: nothing in its box nor beside it; a work that is
    // not on file is marked.
    void obraCero_data() {
        QTest::addColumn<int>("obra");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("ninguna") << 0 << "";
        QTest::newRow("no existe") << 7 << " ¡¡ NO EXISTE !! ";
        QTest::newRow("existe") << 2 << "Cocina";
    }
    void obraCero() {
        QFETCH(int, obra);
        QFETCH(QString, nombre);
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), "Cocina"}});
        DocumentoUno(QStringLiteral("Presupuestos de Venta"), QStringLiteral("Clientes"), {{QStringLiteral("Obra"), obra}});
        frmDocumento* w = Abrir(QStringLiteral("mnuVenPresupuestos"));
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(3)->text(), obra ? QString::number(obra) : QString());
        QCOMPARE(w->etiNombre.at(3)->text(), nombre);
    }

    // The header's notes take the whole of their Memo field, pasted or typed
    // into the box: nothing is cut at the line box's own 32.767; a note past
    // the 65.535 characters the field holds is refused by the save with a
    // message, the window keeping the note and its change and the file the
    // note it had.
    void notasLargas_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QString>("via");  // a way of pasting, or "teclas" for the last characters typed
        QTest::addColumn<int>("largo");
        const auto fila = [](const char* nombre, const Clase& c, const char* via, int largo) {
            QTest::newRow(nombre) << c.item << c.tipo << c.parte << via << largo;
        };
        const Clase& presupuesto = kClases[0];
        const Clase& pedido = kClases[3];
        fila("presupuesto, 40.000 pegados", presupuesto, "Ctrl+V", 40000);
        fila("presupuesto, 40.000 con los últimos tecleados", presupuesto, "teclas", 40000);
        fila("presupuesto, 65.535", presupuesto, "Ctrl+V", 65535);
        fila("presupuesto, 65.536", presupuesto, "Ctrl+V", 65536);
        fila("pedido a proveedor, 40.000", pedido, "insert", 40000);
        fila("pedido a proveedor, 65.536", pedido, "insert", 65536);
    }
    void notasLargas() {
        QFETCH(QString, tipo);
        QFETCH(QString, via);
        QFETCH(int, largo);
        frmDocumento* w = AbrirDocumentoUno();
        QVERIFY(w);
        QLineEdit* notas = w->bdCampo.at(5);
        notas->setFocus();
        QString nota;
        for (int i = 0; nota.size() < largo; ++i) nota += QChar(u'a' + i % 26);
        const int tecleados = via == QLatin1String("teclas") ? 10 : 0;
        pruebas::Pegar(notas, nota.left(largo - tecleados), tecleados ? QStringLiteral("Ctrl+V") : via);
        if (tecleados) {
            QTest::keyClick(notas, Qt::Key_End);
            QTest::keyClicks(notas, nota.right(tecleados));
        }
        QCOMPARE(notas->text().size(), largo);
        const bool admitida = largo <= 65535;
        if (!admitida) e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        const QString guardada = BaseDatosCompartida()
                                     .Scalar(db::SentenciaSql("SELECT Observaciones FROM %1 WHERE Numero = 1",
                                                              {db::Identificador::De(QStringLiteral("Cabecera ") + tipo)}))
                                     .Texto();
        QCOMPARE(w->Ciclo()->modificado(), !admitida);
        QCOMPARE(notas->text(), nota);
        if (admitida) {
            QCOMPARE(guardada.size(), largo);
            QCOMPARE(guardada, nota);
            return;
        }
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El campo «Observaciones» admite como máximo 65.535 caracteres.")});
        QVERIFY(guardada.isEmpty());
        QCOMPARE(QApplication::focusWidget(), notas);
        e->ui.Responder(Respuesta::No);  // the closing question on the unsaved document
    }

    // On an empty table, each kind of each window opened by its registered
    // name: its caption and conversion targets (none, and no invoiced mark,
    // on the invoices and notes), its supplier-number caption, the carriage
    // Debidos, only add, help and exit enabled, the party's box and the grid
    // locked with its one row and its IVA column; on the sales side the
    // commission on the total and the SMS button.
    void vacia_data() {
        ColumnasVentana();
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<QStringList>("conversiones");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("referencia");  // empty on the sales side
        const QStringList presupuestos{"Pedidos a Proveedores", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                                       "Facturas de Venta"};
        Caso(kDocVentas, "Presupuestos de Venta", "vacía") << false << presupuestos << "Convertir" << "";
        Caso(kDocVentas, "Presupuestos de Venta", "modo B") << true << (QStringList(presupuestos) << "Notas de Venta") << "Convertir" << "";
        Caso(kDocVentas, "Facturas ProForma", "vacía")
            << false << QStringList{"Pedidos a Proveedores", "Pedidos de Clientes", "Albaranes de Venta", "Facturas de Venta"} << "Convertir" << "";
        Caso(kDocVentas, "Pedidos de Clientes", "vacía")
            << false << QStringList{"Pedidos a Proveedores", "Albaranes de Venta", "Facturas de Venta"} << "Convertir" << "";
        Caso(kDocVentas, "Albaranes de Venta", "vacía") << false << QStringList{"Facturas de Venta"} << "Facturar" << "";
        Caso(kDocCompras, "Pedidos a Proveedores", "vacía") << false << QStringList{"Albaranes de Compra", "Facturas de Compra"} << "Convertir"
                                                           << "Su Nº Pedido:";
        Caso(kDocCompras, "Pedidos a Proveedores", "modo B")
            << true << QStringList{"Albaranes de Compra", "Facturas de Compra", "Notas de Compra"} << "Convertir" << "Su Nº Pedido:";
        Caso(kDocCompras, "Albaranes de Compra", "vacía") << false << QStringList{"Facturas de Compra"} << "Registrar" << "Su Nº Albarán:";
        Caso(kDocCompras, "Albaranes de Compra", "modo B") << true << QStringList{"Facturas de Compra", "Notas de Compra"} << "Registrar"
                                                          << "Su Nº Albarán:";
        Caso(kFacVentas, "Facturas de Venta", "vacía") << true << QStringList() << "" << "";
        Caso(kFacVentas, "Notas de Venta", "vacía") << true << QStringList() << "" << "";
        Caso(kFacCompras, "Facturas de Compra", "vacía") << true << QStringList() << "" << "Su Nº Factura:";
        Caso(kFacCompras, "Notas de Compra", "vacía") << true << QStringList() << "" << "Su Nº Nota:";
    }
    void vacia() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(bool, modoB);
        QFETCH(QStringList, conversiones);
        QFETCH(QString, boton);
        QFETCH(QString, referencia);
        gModoB = modoB;
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        QVERIFY(w->carga_correcta());
        QCOMPARE(w->windowTitle(), tipo);
        if (conversiones.isEmpty()) {
            QVERIFY(!w->findChild<QWidget*>(QStringLiteral("chkFacturado")));
            QVERIFY(!w->findChild<QWidget*>(QStringLiteral("comConvertir")));
        } else {
            QStringList vistas;
            for (int i = 0; i < w->comConvertir->count(); ++i) vistas << w->comConvertir->itemText(i);
            QCOMPARE(vistas, conversiones);
            QCOMPARE(w->comConvertir->currentIndex(), 0);
            QCOMPARE(w->btnConvertir->text(), boton);
        }
        if (referencia.isEmpty()) {
            QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("comAplicar"))->currentText(), QStringLiteral("Total"));
            QVERIFY(w->findChild<QPushButton*>(QStringLiteral("btnSMS"))->isEnabled());
        } else {
            QCOMPARE(w->etiCampo.at(3)->text(), referencia);
        }
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("comPortes"))->currentText(), QStringLiteral("Debidos"));
        QStringList activos;
        for (QAction* a : w->toolFichero->actions())
            if (!a->isSeparator() && a->isEnabled()) activos << a->objectName();
        QCOMPARE(activos, (QStringList{QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")}));
        QVERIFY(!w->bdCampo.at(4)->isEnabled());
        QVERIFY(!w->gridArticulos->isEnabled());
        QCOMPARE(w->gridArticulos->model()->rowCount(), 1);
        QCOMPARE(w->gridArticulos->model()->headerData(lineas::kIVA, Qt::Horizontal).toString(), QStringLiteral("IVA"));
    }

    // The invoices and notes: their tabs, the receipts' or payments' list
    // (locked on an empty table), the hints and the unsaved-changes question
    // in the kind's words.
    void vencimientos_data() {
        ColumnasVentana();
        QTest::addColumn<QStringList>("pestanas");
        QTest::addColumn<QString>("palabra");
        const QStringList ventas{"&1. Datos de Envío", "&2. Datos Comerciales", "&3. Varios"};
        Caso(kFacVentas, "Facturas de Venta", "recibos") << (QStringList(ventas) << "&4. Recibos") << "Factura de Venta";
        Caso(kFacVentas, "Notas de Venta", "cobros") << (QStringList(ventas) << "&4. Cobros") << "Nota de Venta";
        Caso(kFacCompras, "Facturas de Compra", "pagos") << QStringList{"&1. Datos Comerciales", "&2. Pagos"} << "Factura de Compra";
        Caso(kFacCompras, "Notas de Compra", "pagos") << QStringList{"&1. Datos Comerciales", "&2. Pagos"} << "Nota de Compra";
    }
    void vencimientos() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QStringList, pestanas);
        QFETCH(QString, palabra);
        gModoB = true;
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        QStringList vistas;
        for (int i = 0; i < w->tabFichero->count(); ++i) vistas << w->tabFichero->tabText(i);
        QCOMPARE(vistas, pestanas);
        QCOMPARE(w->Pista(6), QStringLiteral("Elimina el %1 mostrado actualmente.").arg(palabra));
        QCOMPARE(w->Pista(2), QStringLiteral("Guarda los datos del %1 actual en disco.").arg(palabra));
        QTreeWidget* lista = ListaVencimientos(w);
        QCOMPARE(lista->objectName(), FacturaDe(ventana).lista);
        QCOMPARE(lista->columnCount(), 11);
        QVERIFY(!lista->isEnabled());
        QCOMPARE(w->Ciclo()->Datos().mensajeModificado,
                 QStringLiteral("La %1 actual ha sufrido modificaciones. ¿Desea guardar los cambios?").arg(palabra));
    }

    // Opened at a number the window shows it once; a number no document has
    // says so and the last one is shown; a later activation shows the number
    // no more.
    void abrirEnNumero_data() {
        ColumnasVentana();
        QTest::addColumn<QStringList>("numeros");  // the documents on file
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("numero");       // the one shown
        QTest::addColumn<QString>("mensaje");
        Caso(kDocVentas, "Presupuestos de Venta", "existe") << QStringList{"1500001", "1500002"} << "1500001" << "15/00001" << "";
        Caso(kDocVentas, "Presupuestos de Venta", "no existe") << QStringList{"1500001", "1500002"} << "1500009" << "15/00002"
                                                              << "No se encontró el Presupuesto de Venta con número 1500009";
        Caso(kDocCompras, "Albaranes de Compra", "no existe") << QStringList{"2400007"} << "2400099" << "24/00007"
                                                             << "No se encontró el Albaran de Compra con número 2400099";
        Caso(kFacCompras, "Facturas de Compra", "no existe") << QStringList{"2400016"} << "2400099" << "24/00016"
                                                            << "No se encontró el Factura de Compra con número 2400099";
    }
    void abrirEnNumero() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QStringList, numeros);
        QFETCH(QString, codigo);
        QFETCH(QString, numero);
        QFETCH(QString, mensaje);
        const bool ventas = ventana.contains(QLatin1String("Ventas"));
        pruebas::Registro(ventas ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"),
                          {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Parte Uno"}});
        for (const QString& n : numeros)
            pruebas::Documento(tipo, n.toInt(),
                               {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))}, {ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 1}},
                               {{QStringLiteral("A1"), 2, 10, 10, 21, 0}});
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        AbrirFicha(ventana, codigo, tipo);
        QApplication::processEvents();
        QApplication::processEvents();
        auto* w = qobject_cast<frmDocumento*>(principal->Area()->activeSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->objectName(), ventana);
        QCOMPARE(Numero(w), numero);
        QCOMPARE(e->Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QVERIFY(w->property("CodigoBusqueda").toString().isEmpty());
        w->Ciclo()->ultimo_registro();
        w->Form_Activate();
        QCOMPARE(Numero(w), numeros.last().left(2) + QLatin1Char('/') + numeros.last().mid(2));
    }

    // Printing while adding is refused in the kind's words.
    void imprimirAnadiendo_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("mensaje");
        Caso(kDocCompras, "Albaranes de Compra", "imprimir")
            << "No existe ningun Albaran de Compra activa.\nDebe de guardar la Albaran de Compra que se está creando.";
        Caso(kFacCompras, "Facturas de Compra", "imprimir")
            << "No existe ningun Factura de Compra activa.\nDebe de guardar la Factura de Compra que se está creando.";
    }
    void imprimirAnadiendo() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, mensaje);
        pruebas::Documento(tipo, 2400016, pruebas::CabeceraCompra(), {{QStringLiteral("A"), 1, 5}});
        pruebas::Registro(QStringLiteral("Formatos Impresion Documentos"),
                          {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Fichero"), tipo}, {QStringLiteral("Descripcion"), "Documento"}});
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        w->toolFichero_ButtonClick(QStringLiteral("añadir"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("imprimir"));
        QCOMPARE(e->Textos(), QStringList{mensaje});
        w->Ciclo()->cancela_registro();
    }
    // Copying to a number on file is refused in the kind's words and copies nothing.
    void duplicarAUnoQueExiste_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("mensaje");
        Caso(kDocCompras, "Albaranes de Compra", "duplicar") << "Ya existe un Albaran de Compra con ese código.";
        Caso(kFacCompras, "Facturas de Compra", "duplicar") << "Ya existe un Factura de Compra con ese código.";
        Caso(kFacCompras, "Notas de Compra", "duplicar") << "Ya existe un Nota de Compra con ese código.";
    }
    void duplicarAUnoQueExiste() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, mensaje);
        gModoB = true;
        pruebas::Documento(tipo, 2400016, pruebas::CabeceraCompra(), {{QStringLiteral("A"), 1, 5}});
        pruebas::Documento(tipo, 2400017, pruebas::CabeceraCompra(), {{QStringLiteral("A"), 2, 5}, {QStringLiteral("B"), 1, 5}});
        pruebas::SerieNumeroQueResponde(QStringLiteral("24"), QStringLiteral("00016"));
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00017"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("duplicar"));
        RegistrarVentanas();
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(Sqlite(QStringLiteral("SELECT Numero, COUNT(*) FROM [Lineas %1] GROUP BY Numero ORDER BY Numero").arg(tipo)),
                 (QStringList{"2400016|1", "2400017|2"}));
        QCOMPARE(w->bdCampo.at(0)->text(), QStringLiteral("00017"));
    }

    // A new invoice or note schedules its receipts or payments on screen and
    // stores them with itself: consecutive keys after the table's last, its
    // instalments in order, the cash box, the description; its lines take
    // their stock and prices. A later edit writes no receipt and moves the
    // stock by the change.
    void nuevo_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("filas");       // "article|quantity|price"
        QTest::addColumn<QStringList>("mostrados");   // the list's rows
        QTest::addColumn<QString>("consulta");        // the stored rows
        QTest::addColumn<QStringList>("guardados");
        QTest::addColumn<QStringList>("articulos");   // A's and B's stock, average and last price once saved
        QTest::addColumn<QString>("cantidad");        // A's new quantity
        QTest::addColumn<QStringList>("existencias");  // A's and B's stock after it
        const QStringList ventas{"A|2|25,00", "B|1|50,00"};
        const QString recibos = QStringLiteral("SELECT [Numero Recibo], Factura, Orden, Cliente, Caja, Descripcion, Vencimiento, printf('%g', Importe) "
                                               "FROM [%1] WHERE Factura = 1500001 ORDER BY 1");
        const auto cobros = [](const QString& d) {
            return QStringList{"5|1500001|1|1|3|" + d + "|2015-06-03|30", "6|1500001|2|1|3|" + d + "|2015-07-03|30",
                               "7|1500001|3|1|3|" + d + "|2015-08-02|40"};
        };
        const QStringList mostradosVenta{"5|03-06-2015|30,00|Pendiente", "6|03-07-2015|30,00|Pendiente", "7|02-08-2015|40,00|Pendiente"};
        Caso(kFacVentas, "Facturas de Venta", "factura") << "Recibos de Clientes" << ventas << mostradosVenta
                                                         << recibos.arg(QStringLiteral("Recibos de Clientes"))
                                                         << cobros(QStringLiteral("Cobro Factura nº 1500001 del 03-06-2015"))
                                                         << QStringList{"8|0|0", "4|0|0"} << "1" << QStringList{"9", "4"};
        Caso(kFacVentas, "Notas de Venta", "nota") << "Cobros de Notas de Venta" << ventas << mostradosVenta
                                                   << QString(recibos).replace(QStringLiteral("Numero Recibo"), QStringLiteral("Numero Cobro"))
                                                          .arg(QStringLiteral("Cobros de Notas de Venta"))
                                                   << cobros(QStringLiteral("Cobro Nota nº 1500001 del 03-06-2015")) << QStringList{"8|0|0", "4|0|0"}
                                                   << "1" << QStringList{"9", "4"};
        const QStringList compras{"A|5|12,00", "B|1|40,00"};
        const QString pagos = QStringLiteral("SELECT [Numero Pago], Factura, Orden, Proveedor, Caja, Descripcion, Clausulas, Vencimiento, "
                                             "printf('%.2f', Importe), Estado, Banco, Cuenta, Moneda FROM [%1] WHERE Factura = 2400017 ORDER BY 1");
        const auto pagados = [](const QString& d) {
            return QStringList{"5|2400017|1|1|4|" + d + "| |2024-03-10|30.00|Pendiente|Caja Rural|1234567890|2",
                               "6|2400017|2|1|4|" + d + "| |2024-04-09|30.00|Pendiente|Caja Rural|1234567890|2",
                               "7|2400017|3|1|4|" + d + "| |2024-05-09|40.00|Pendiente|Caja Rural|1234567890|2"};
        };
        const QStringList mostradosCompra{"5|10-03-2024|30,00|Pendiente|Caja Rural", "6|09-04-2024|30,00|Pendiente|Caja Rural",
                                          "7|09-05-2024|40,00|Pendiente|Caja Rural"};
        Caso(kFacCompras, "Facturas de Compra", "factura") << "Pagos a Proveedores" << compras << mostradosCompra
                                                           << pagos.arg(QStringLiteral("Pagos a Proveedores"))
                                                           << pagados(QStringLiteral("Pago Factura nº 2400017 del 10-03-2024"))
                                                           << QStringList{"10|11|12", "1|40|40"} << "4" << QStringList{"9", "1"};
        Caso(kFacCompras, "Notas de Compra", "nota") << "Pagos de Notas de Compra" << compras << mostradosCompra
                                                     << pagos.arg(QStringLiteral("Pagos de Notas de Compra"))
                                                     << pagados(QStringLiteral("Pago Nota nº 2400017 del 10-03-2024"))
                                                     << QStringList{"10|11|12", "1|40|40"} << "4" << QStringList{"9", "1"};
    }
    void nuevo() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, tabla);
        QFETCH(QStringList, filas);
        QFETCH(QStringList, mostrados);
        QFETCH(QString, consulta);
        QFETCH(QStringList, guardados);
        QFETCH(QStringList, articulos);
        QFETCH(QString, cantidad);
        QFETCH(QStringList, existencias);
        const Factura f = FacturaDe(ventana);
        f.empresa();
        gModoB = true;
        const QString clave = consulta.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
        pruebas::Registro(tabla, {{clave, 4}, {QStringLiteral("Factura"), 1400009}, {QStringLiteral("Importe"), 1.0f}});
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        pruebas::DocumentoNuevo(w, f.serie, f.numero, f.fecha, QStringLiteral("1"), QStringLiteral("1"), FilasTecleadas(filas));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("100,00"));
        QTreeWidget* lista = ListaVencimientos(w);
        QCOMPARE(FilasLista(lista, mostrados), mostrados);
        QCOMPARE(w->etiImportes.at(9)->text(), QStringLiteral("100,00"));
        QCOMPARE(w->etiImportes.at(10)->text(), QStringLiteral("0,00"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        QCOMPARE(ArticulosAB(), articulos);
        QCOMPARE(Sqlite(consulta), guardados);
        // Shown again: the stored receipts.
        QCOMPARE(lista->topLevelItemCount(), 3);
        w->Ciclo()->Lineas().PonerTexto(0, lineas::kCantidad, cantidad);
        w->Ciclo()->CampoCambiado();
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Sqlite(QStringLiteral("SELECT printf('%g', Stock) FROM Articulos WHERE Referencia IN ('A', 'B') ORDER BY Referencia")), existencias);
        QCOMPARE(Sqlite(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabla)), QStringList{"4"});
        QCOMPARE(lista->topLevelItemCount(), 3);
    }

    // A document made from delivery notes shows each note where its
    // reference line stands: the heading in bold, the lines, the
    // early-payment row; saving a change is refused unless the option allows
    // it, and then the notes' rows move no stock.
    void albaranes_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("primero");  // the two notes' headings
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<QStringList>("articulos");  // A's and B's stock, average and last price, as they were
        Caso(kFacVentas, "Facturas de Venta", "factura") << "Albarán nº 15/00042 del 03-06-2015" << "Albarán nº 15/00043 del 04-06-2015"
                                                         << QStringList{"10|0|0", "5|0|0"};
        for (const char* tipo : {"Facturas de Compra", "Notas de Compra"})
            Caso(kFacCompras, QString::fromUtf8(tipo), "registrados") << "Albarán nº 24/00005 del 03-02-2024" << "Albarán nº 24/00006 del 04-02-2024"
                                                                      << QStringList{"5|10|0", "0|0|0"};
    }
    void albaranes() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, primero);
        QFETCH(QString, segundo);
        QFETCH(QStringList, articulos);
        const Factura f = FacturaDe(ventana);
        f.empresa();
        gModoB = true;
        GuardarOpcion(QStringLiteral("ModificarFacturasAlbaranes"), QString());
        if (ventana == kFacVentas) pruebas::AlbaranesFacturados();
        else pruebas::AlbaranesRegistrados(tipo);
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        const LineasDocumento& l = w->Ciclo()->Lineas();
        QCOMPARE(l.Filas(), 7);
        QCOMPARE(l.Texto(0, lineas::kDescripcion), primero);
        QCOMPARE(l.data(l.index(0, lineas::kDescripcion), Qt::FontRole).value<QFont>().bold(), true);
        QCOMPARE(l.Texto(0, lineas::kArticulo), QString());
        QCOMPARE(l.Texto(2, lineas::kArticulo), QStringLiteral("B"));
        QCOMPARE(l.Texto(4, lineas::kDescripcion), QStringLiteral("Dto. PP: 2% s/ 40,00"));
        QCOMPARE(l.Texto(4, lineas::kCantidad), QStringLiteral("-1"));
        QCOMPARE(l.Texto(4, lineas::kPrecio), QStringLiteral("0,80"));
        QCOMPARE(l.Texto(5, lineas::kDescripcion), segundo);
        QCOMPARE(l.Texto(6, lineas::kPrecio), QStringLiteral("7,00"));
        // 40 + 7 gross, the notes' own discount of 0,80.
        QCOMPARE(w->etiImportes.at(3)->text(), QStringLiteral("0,80"));
        QCOMPARE(w->etiImportes.at(8)->text(), QStringLiteral("46,20"));
        QVERIFY(!w->Ciclo()->modificado());
        w->bdCampo.at(5)->setText(QStringLiteral("cambio"));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QCOMPARE(e->Textos().value(0), QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."));
        QVERIFY(w->Ciclo()->modificado());
        GuardarOpcion(QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        QCOMPARE(Sqlite(QStringLiteral("SELECT Linea, Articulo, Descripcion FROM [Lineas %1] WHERE Numero = %2 ORDER BY Linea").arg(tipo).arg(f.factura)),
                 (QStringList{"1||" + primero, "2|A|", "3|B|", "4|A|", "5||Dto. PP: 2% s/ 40,00", "6||" + segundo, "7|B|"}));
        QCOMPARE(ArticulosAB(), articulos);
    }

    // A note in pesetas and one in euros billed by a euro invoice or note:
    // the note's prices with their decimals, the foot counting the first
    // converted as the calculated fields do for the stored document; saved
    // over, the note's line is stored in the document's currency, its
    // early-payment row keeping its amount in euros.
    void albaranEnPesetas_data() { pruebas::CasosAlbaranesEnDosMonedas({"Facturas de Venta", "Facturas de Compra", "Notas de Compra"}); }
    void albaranEnPesetas() {
        QFETCH(QString, tipo);
        QFETCH(float, prontoPago);
        QFETCH(QString, total);
        const QString ventana = FormularioDeDocumento(tipo);
        const Factura f = FacturaDe(ventana);
        f.empresa();
        gModoB = true;
        pruebas::AlbaranesEnDosMonedas(f.albaranes, f.albaran, f.cabeceraAlbaran, prontoPago);
        pruebas::Documento(tipo, f.factura, f.cabecera(),
                           {{QStringLiteral("ALBARA%1").arg(f.albaran), 0}, {QStringLiteral("ALBARA%1").arg(f.albaran + 1), 0}});
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        QCOMPARE(w->Ciclo()->Lineas().Texto(1, lineas::kPrecio), QStringLiteral("16.639"));
        QCOMPARE(w->etiImportes.at(8)->text(), total);
        QCOMPARE(w->etiImportes.at(8)->text(), FormatearValor(db::Valor(CalcularTotalesDocumento(f.factura, tipo).total.ADoble()), 2));
        GuardarOpcion(QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
        w->bdCampo.at(5)->setText(QStringLiteral("cambio"));
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->modificado());
        const QStringList guardadas = prontoPago == 0 ? QStringList{"|0|0", "A|1|100", "|0|0", "B|1|7"}
                                                      : QStringList{"|0|0", "A|1|100", "|1,8|0", "|0|0", "B|1|7"};
        const db::SentenciaSql lineas("SELECT Articulo, Cantidad, Precio FROM %1 WHERE Numero = %2 ORDER BY Linea",
                                      {db::Identificador::De(QStringLiteral("Lineas ") + tipo), db::SentenciaSql::Entero(f.factura)});
        QCOMPARE(pruebas::FilasFormateadas(lineas),
                 guardadas);
        QCOMPARE(FormatearValor(db::Valor(CalcularTotalesDocumento(f.factura, tipo).total.ADoble()), 2), w->etiImportes.at(8)->text());
    }

    // F8 prints the selected receipt or payment with its table's first
    // format: nothing without a format; a new document has nothing stored to
    // print.
    void f8_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("mensaje");
        Caso(kFacVentas, "Facturas de Venta", "F8")
            << "No existe ninguna Factura de Venta activa.\nDebe de guardar la Factura de Venta que se está creando.";
        Caso(kFacCompras, "Facturas de Compra", "F8")
            << "No existe ninguna Factura de Compra activa.\nDebe de guardar la Factura de Compra que se está creando.";
    }
    void f8() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, mensaje);
        const Factura f = FacturaDe(ventana);
        f.empresa();
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        pruebas::DocumentoNuevo(w, f.serie, f.numero, f.fecha, QStringLiteral("1"), QStringLiteral("1"), FilasTecleadas({"A|1|10,00"}));
        QVERIFY(w->Form_KeyDown(Qt::Key_F8, Qt::NoModifier));
        QCOMPARE(e->Textos(), QStringList{});
        pruebas::Registro(QStringLiteral("Formatos Impresion Documentos"),
                          {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Fichero"), f.vencimientos}, {QStringLiteral("Descripcion"), "Recibo"}});
        e->ui.Responder(Respuesta::Aceptar);
        QVERIFY(w->Form_KeyDown(Qt::Key_F8, Qt::NoModifier));
        QCOMPARE(e->Textos(), QStringList{mensaje});
        e->ui.Responder(Respuesta::No);  // the closing question on the unsaved document
    }

    // F6 opens the receipt and payment window on the selected one's number
    // and table.
    void f6_data() {
        ColumnasVentana();
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("tabla");
        Caso(kFacVentas, "Facturas de Venta", "F6") << 1500006 << "Recibos de Clientes";
        Caso(kFacCompras, "Notas de Compra", "F6") << 2400006 << "Pagos de Notas de Compra";
    }
    void f6() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(int, numero);
        QFETCH(QString, tabla);
        const Factura f = FacturaDe(ventana);
        f.empresa();
        gModoB = true;
        QString pedido;
        RegistrarVentana(QStringLiteral("frmRecibosPagos"), [&](QWidget* padre) -> QWidget* {
            pedido = QStringLiteral("creada");
            return new QWidget(padre);
        });
        pruebas::Documento(tipo, numero, f.cabecera(), {{QStringLiteral("A"), 1, 5}});
        pruebas::Registro(tabla, {{f.clave, 12}, {QStringLiteral("Factura"), numero}});
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        QCOMPARE(ListaVencimientos(w)->topLevelItemCount(), 1);
        QVERIFY(w->Form_KeyDown(Qt::Key_F6, Qt::NoModifier));
        QApplication::processEvents();
        QCOMPARE(pedido, QStringLiteral("creada"));
        QWidget* abierta = nullptr;
        for (QMdiSubWindow* s : principal->Area()->subWindowList())
            if (s->widget() != w) abierta = s->widget();
        QVERIFY(abierta);
        QCOMPARE(abierta->property("CodigoBusqueda").toString(), QStringLiteral("12"));
        QCOMPARE(abierta->property("NombreDocumento").toString(), tabla);
    }

    // A refused receipt or payment rolls the whole document back: nothing
    // stored, the stock as before, the window still adding with its lines;
    // the next save stores it once, with its receipts or payments.
    void vencimientoRechazado_data() {
        ColumnasVentana();
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("articulos");  // A's and B's stock, average and last price: before, after
        QTest::addColumn<QStringList>("despues");
        Caso(kFacVentas, "Facturas de Venta", "recibo") << QStringList{"A|2|25,00", "B|1|50,00"} << QStringList{"10|0|0", "5|0|0"}
                                                        << QStringList{"8|0|0", "4|0|0"};
        Caso(kFacCompras, "Facturas de Compra", "pago") << QStringList{"A|5|12,00"} << QStringList{"5|10|0", "0|0|0"}
                                                        << QStringList{"10|11|12", "0|0|0"};
    }
    void vencimientoRechazado() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QStringList, filas);
        QFETCH(QStringList, articulos);
        QFETCH(QStringList, despues);
        const Factura f = FacturaDe(ventana);
        f.empresa();
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON [%1] WHEN (SELECT COUNT(*) FROM [%1]) >= 1 "
                                                             "BEGIN SELECT RAISE(ABORT, 'rechazado'); END")
                                                  .arg(f.vencimientos));
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        pruebas::DocumentoNuevo(w, f.serie, f.numero, f.fecha, QStringLiteral("1"), QStringLiteral("1"), FilasTecleadas(filas));
        e->ui.Responder(Respuesta::Aceptar);
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY2(e->Textos().value(0).startsWith(QStringLiteral("Se ha producido el error nº")), qPrintable(e->Textos().value(0)));
        QVERIFY(w->Ciclo()->enAlta());
        QCOMPARE(w->Ciclo()->Lineas().Filas(), filas.size());
        QCOMPARE(Sqlite(QStringLiteral("SELECT (SELECT COUNT(*) FROM [Cabecera %1]) || '/' || (SELECT COUNT(*) FROM [Lineas %1]) || '/' || "
                                       "(SELECT COUNT(*) FROM [%2])")
                            .arg(tipo, f.vencimientos)),
                 QStringList{"0/0/0"});
        QCOMPARE(ArticulosAB(), articulos);
        BaseDatosCompartida().Execute("DROP TRIGGER rechazo");
        w->toolFichero_ButtonClick(QStringLiteral("guardar"));
        QVERIFY(!w->Ciclo()->enAlta());
        const QString n = f.serie + f.numero;
        QCOMPARE(Sqlite(QStringLiteral("SELECT [%1], Factura FROM [%2] ORDER BY 1").arg(f.clave, f.vencimientos)),
                 (QStringList{"1|" + n, "2|" + n, "3|" + n}));
        QCOMPARE(ArticulosAB(), despues);
    }

    // Three articles ticked in the look-up, each on a line of its own, priced
    // for the supplier, and the foot totalled over all three.
    void variosArticulos_data() {
        ColumnasVentana();
        Caso(kDocCompras, "Pedidos a Proveedores", "varios");
        Caso(kFacCompras, "Facturas de Compra", "varios");
    }
    void variosArticulos() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        EmpresaCompras();
        pruebas::ArticulosMarcados({"TAB", "MIN", "TAB"});
        frmDocumento* w = NuevoDeProveedor(ventana, tipo, QStringLiteral("6"));
        QVERIFY(w);
        w->rejillaLineas->setFocus();
        w->rejillaLineas->IrA(0, lineas::kArticulo);
        QTest::keyClick(w->rejillaLineas, Qt::Key_F4);
        RegistrarVentanas();  // the real look-up again
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 3);
        QCOMPARE((QStringList{Celda(w, 0, lineas::kArticulo), Celda(w, 1, lineas::kArticulo), Celda(w, 2, lineas::kArticulo)}),
                 (QStringList{"TAB", "MIN", "TAB"}));
        // C13 2 % on TAB, C10 4 % on MIN's minimum of 5 at 2.
        QCOMPARE((QStringList{Celda(w, 0, lineas::kImporte), Celda(w, 1, lineas::kImporte), Celda(w, 2, lineas::kImporte)}),
                 (QStringList{"9,80", "9,60", "9,80"}));
        QCOMPARE(w->etiImportes.at(1)->text(), QStringLiteral("30,00"));
        QCOMPARE(w->etiImportes.at(2)->text(), QStringLiteral("0,80"));
        QCOMPARE(gSeleccionBusqueda, QStringList{QString()});
        w->Ciclo()->cancela_registro();
    }

    // An unknown article offers its quick add: No leaves the line empty; Yes
    // opens the article window on the code and, once it is closed, the
    // editor again on the code.
    void articuloInexistente_data() {
        ColumnasVentana();
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("queda");
        Caso(kDocCompras, "Albaranes de Compra", "no") << int(Respuesta::No) << "";
        Caso(kFacCompras, "Facturas de Compra", "no") << int(Respuesta::No) << "";
        Caso(kFacCompras, "Facturas de Compra", "sí") << int(Respuesta::Si) << "NADA";
    }
    void articuloInexistente() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(int, respuesta);
        QFETCH(QString, queda);
        EmpresaCompras();
        QPointer<QWidget> ficha;
        RegistrarVentana(QStringLiteral("frmArticulos"), [&ficha](QWidget* padre) -> QWidget* {
            ficha = new QWidget(padre);
            return ficha;
        });
        frmDocumento* w = NuevoDeProveedor(ventana, tipo, QStringLiteral("6"));
        QVERIFY(w);
        e->ui.Responder(static_cast<Respuesta>(respuesta));
        TeclearArticulo(w, 0, QStringLiteral("NADA"));
        RegistrarVentanas();
        QCOMPARE(e->Textos(), (QStringList{"El artículo con referencia NADA no existe.\n¿Desea darlo de alta?"}));
        QCOMPARE(Celda(w, 0, lineas::kArticulo), queda);
        QCOMPARE(Celda(w, 0, lineas::kDescripcion), QString());
        QCOMPARE(ficha.isNull(), queda.isEmpty());
        if (ficha) {
            QCOMPARE(ficha->property("AltaRapida").toString(), queda);
            ficha->close();
            QApplication::processEvents();
            // Offscreen the document may be active again at once; otherwise its next activation reopens the editor.
            if (w->altaArticuloPendiente) w->Form_Activate();
            QVERIFY(!w->altaArticuloPendiente);
            QVERIFY(w->rejillaLineas->Editando());
            QCOMPARE(w->rejillaLineas->txtEdit->text(), queda);
            QTest::keyClick(w->rejillaLineas->txtEdit, Qt::Key_Escape);
        }
        w->Ciclo()->cancela_registro();
    }

    // A line of an article: the quantity proposed (the minimum purchase, or
    // 1), the discount of the two classes, the regime's taxes, the minimum
    // lifting a smaller quantity typed, and the quantity of the metre kinds
    // from their measures on their multiples (the cursor after such an
    // article on Uni.).
    void lineaArticulo_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<float>("minimo");     // -1: as the company has it
        QTest::addColumn<QString>("propuesta");  // the quantity once the article is in; "" unchecked
        QTest::addColumn<int>("columna");        // the cursor's then; -1 unchecked
        QTest::addColumn<QStringList>("tecleado");  // "column=text", in order
        QTest::addColumn<QStringList>("celdas");    // Cantidad, Dto., IVA, RE (the first ones given)
        const QString c = QString::number(lineas::kCantidad) + QLatin1Char('=');
        const QString pedidos = QStringLiteral("Pedidos a Proveedores"), facturas = QStringLiteral("Facturas de Compra");
        Caso(kDocCompras, pedidos, "C23, régimen R") << "5" << "TAB" << -1.0f << "1,00" << -1 << QStringList{c + "2"}
                                                    << QStringList{"2,00", "7,00", "21", "5,2"};
        Caso(kDocCompras, pedidos, "C10, régimen I") << "6" << "MIN" << -1.0f << "5,00" << -1 << QStringList{c + "7"}
                                                    << QStringList{"7,00", "4,00", "21", "0"};
        Caso(kDocCompras, pedidos, "mínimo 5 sube 3") << "6" << "MIN" << -1.0f << "5,00" << -1 << QStringList{c + "3"}
                                                     << QStringList{"5,00", "4,00", "21", "0"};
        const QStringList medidas{"3=2", "5=75", "8=203", "10=50"};
        Caso(kDocCompras, pedidos, "lineales, 2") << "6" << "LIN" << 0.0f << "" << 3 << medidas << QStringList{"5,70"};
        Caso(kDocCompras, pedidos, "cuadrados, 2") << "6" << "CUA" << 0.0f << "" << 3 << medidas << QStringList{"3,28"};
        Caso(kDocCompras, pedidos, "cuadrados, 1") << "6" << "CUA" << 0.0f << "" << 3 << QStringList{"3=1", "5=75", "8=203", "10=50"}
                                                  << QStringList{"1,64"};
        Caso(kDocCompras, pedidos, "cuadrados, mínimo 2") << "6" << "CUA" << 2.0f << "" << 3 << medidas << QStringList{"4,00"};
        Caso(kDocCompras, pedidos, "cúbicos, alto 50") << "6" << "CUB" << 0.0f << "" << 3 << medidas << QStringList{"1,52"};
        Caso(kFacCompras, facturas, "C23, régimen R") << "5" << "TAB" << 0.0f << "" << -1 << QStringList{c + "2"}
                                                     << QStringList{"2,00", "7,00", "21", "5,2"};
        Caso(kFacCompras, facturas, "C10, régimen I") << "6" << "MIN" << 5.0f << "" << -1 << QStringList{c + "7"}
                                                     << QStringList{"7,00", "4,00", "21", "0"};
        Caso(kFacCompras, facturas, "mínimo 5 sube 3") << "6" << "MIN" << 5.0f << "" << -1 << QStringList{c + "3"}
                                                      << QStringList{"5,00", "4,00", "21", "0"};
        Caso(kFacCompras, facturas, "mínimo 6 sube 2") << "6" << "MIN" << 6.0f << "" << -1 << QStringList{c + "2"}
                                                      << QStringList{"6,00", "4,00", "21", "0"};
        Caso(kFacCompras, facturas, "mínimo 6 propuesto") << "6" << "MIN" << 6.0f << "" << -1 << QStringList{}
                                                         << QStringList{"6,00", "4,00", "21", "0"};
        Caso(kFacCompras, facturas, "clase 0, artículo 3: C03") << "8" << "TAB" << 0.0f << "" << -1 << QStringList{c + "1"}
                                                               << QStringList{"1,00", "9,00", "21", "0"};
        Caso(kFacCompras, facturas, "tipo de impuesto que no existe") << "5" << "SIN" << 0.0f << "" << -1 << QStringList{c + "1"}
                                                                     << QStringList{"1,00", "0,00", "0", "0"};
        Caso(kFacCompras, facturas, "cuadrados 2 x 61 x 250") << "6" << "CUA" << 0.0f << "" << 3 << QStringList{"3=2", "5=61", "8=250"}
                                                             << QStringList{"3,50", "4,00", "0", "0"};
        Caso(kFacCompras, facturas, "lineales 100 y 200") << "6" << "LIN" << 0.0f << "" << 3 << QStringList{"3=1", "5=100", "8=200"}
                                                         << QStringList{"3,00", "4,00", "0", "0"};
        Caso(kFacCompras, facturas, "lineales, mínimo 5") << "6" << "LIN" << 5.0f << "" << -1 << QStringList{"3=1", "5=100", "8=200"}
                                                         << QStringList{"5,00", "4,00", "0", "0"};
        Caso(kFacCompras, facturas, "cúbicos sin alto") << "6" << "CUB" << 0.0f << "" << 3 << QStringList{"3=2", "5=75", "8=203"}
                                                       << QStringList{"0,00", "4,00", "0", "0"};
    }
    void lineaArticulo() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, proveedor);
        QFETCH(QString, articulo);
        QFETCH(float, minimo);
        QFETCH(QString, propuesta);
        QFETCH(int, columna);
        QFETCH(QStringList, tecleado);
        QFETCH(QStringList, celdas);
        EmpresaCompras();
        // Supplier 8 of class 0, and an article of a tax type not on file.
        pruebas::Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 8}, {QStringLiteral("Razon Social"), "Sin Clase"},
                                                          {QStringLiteral("Tabla Descuento"), std::int16_t(0)}});
        BaseDatosCompartida().Execute("UPDATE [Tabla Descuentos] SET C03 = 9");
        pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "SIN"}, {QStringLiteral("Ultimo Precio Compra"), 3.0f},
                                                        {QStringLiteral("Tipo Impuesto"), 99}});
        if (minimo >= 0)
            BaseDatosCompartida().Execute("UPDATE Articulos SET [Minimo Comprar] = ? WHERE Referencia = ?",
                                          {db::Valor(minimo), db::Valor(articulo)});
        frmDocumento* w = NuevoDeProveedor(ventana, tipo, proveedor);
        QVERIFY(w);
        TeclearArticulo(w, 0, articulo);
        if (!propuesta.isEmpty()) QCOMPARE(Celda(w, 0, lineas::kCantidad), propuesta);
        if (columna >= 0) QCOMPARE(w->rejillaLineas->Columna(), columna);
        for (const QString& t : tecleado) {
            w->rejillaLineas->IrA(0, t.section(QLatin1Char('='), 0, 0).toInt());
            pruebas::Teclear(t.section(QLatin1Char('='), 1));
            Tecla(Qt::Key_Return);
        }
        const QStringList vistas{Celda(w, 0, lineas::kCantidad), Celda(w, 0, lineas::kDescuento), Celda(w, 0, lineas::kIVA),
                                 Celda(w, 0, lineas::kRE)};
        QCOMPARE(vistas.mid(0, celdas.size()), celdas);
        w->Ciclo()->cancela_registro();
    }

    // The supplier's notice first, then the risk warning when the balance is
    // above the limit (a limit of 0 warns for any balance), each titled with
    // the supplier; the carriage paid only for "P"; the regime kept (an
    // empty one is "I") and its taxes on the line of an article.
    void proveedor_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<float>("riesgo");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<QString>("portes");
        QTest::addColumn<QString>("impuestos");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("textoPortes");
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<QStringList>("iva");  // IVA and RE of the line
        const QString superado = QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del proveedor: %1\nSaldo actual del proveedor: %2");
        const QString albaranes = QStringLiteral("Albaranes de Compra"), facturas = QStringLiteral("Facturas de Compra");
        Caso(kDocCompras, albaranes, "riesgo 0, saldo 0,01") << "Llamar antes" << 0.0f << 0.01 << "" << "E"
                                                            << QStringList{"AVISO: Llamar antes", superado.arg("0,00", "0,01")} << "Debidos"
                                                            << "E" << QStringList{"0", "0"};
        Caso(kDocCompras, albaranes, "saldo igual al riesgo") << "Llamar antes" << 0.01f << 0.01 << "" << "E"
                                                             << QStringList{"AVISO: Llamar antes"} << "Debidos" << "E" << QStringList{"0", "0"};
        Caso(kFacCompras, facturas, "riesgo 0, saldo 0,01, exento") << "" << 0.0f << 0.01 << "D" << "E" << QStringList{superado.arg("0,00", "0,01")}
                                                                   << "Debidos" << "E" << QStringList{"0", "0"};
        Caso(kFacCompras, facturas, "saldo igual al riesgo, recargo") << "" << 0.01f << 0.01 << "" << "R" << QStringList{} << "Debidos" << "R"
                                                                     << QStringList{"21", "5,2"};
        Caso(kFacCompras, facturas, "un céntimo más, aviso primero") << "Llamar antes" << 0.01f << 0.02 << "P" << "I"
                                                                    << QStringList{"AVISO: Llamar antes", superado.arg("0,01", "0,02")}
                                                                    << "Pagados" << "I" << QStringList{"21", "0"};
        Caso(kFacCompras, facturas, "portes X, sin régimen") << "" << 100.0f << 0.0 << "X" << "" << QStringList{} << "Debidos" << "I"
                                                            << QStringList{"21", "0"};
    }
    void proveedor() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, aviso);
        QFETCH(float, riesgo);
        QFETCH(double, saldo);
        QFETCH(QString, portes);
        QFETCH(QString, impuestos);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, textoPortes);
        QFETCH(QString, regimen);
        QFETCH(QStringList, iva);
        EmpresaCompras();
        pruebas::Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Razon Social"), "Cobra Pronto"},
                                                          {QStringLiteral("Aviso"), aviso}, {QStringLiteral("Riesgo"), riesgo},
                                                          {QStringLiteral("Portes"), portes}, {QStringLiteral("Impuestos"), impuestos}});
        if (saldo > 0)
            pruebas::Documento(QStringLiteral("Facturas de Compra"), 2300001,
                               {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), db::Valor(QDate(2023, 1, 2))}},
                               {{QString(), 1, saldo, 0, 0, 0}});
        gAvisarRiesgo = true;
        for (int i = 0; i < mensajes.size(); ++i) e->ui.Responder(Respuesta::Aceptar);
        frmDocumento* w = NuevoDeProveedor(ventana, tipo, QStringLiteral("7"));
        QVERIFY(w);
        gAvisarRiesgo = false;
        QCOMPARE(e->Textos(), mensajes);
        for (const auto& m : e->ui.Mensajes()) QCOMPARE(m.titulo, QStringLiteral("Proveedor 7. Cobra Pronto"));
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("comPortes"))->currentText(), textoPortes);
        QCOMPARE(qobject_cast<frmDocCompras*>(w)->regimen_impuestos(), regimen);
        TeclearArticulo(w, 0, QStringLiteral("TAB"));
        QCOMPARE((QStringList{Celda(w, 0, lineas::kIVA), Celda(w, 0, lineas::kRE)}), iva);
        w->Ciclo()->cancela_registro();
    }

    // A line added to a stored document of a party with IVA and RE, without
    // passing through the party's box: priced with the terms of the party the
    // document shows (class 2 of the discount table, RE), as the lines typed
    // when it was new. 5 x 20 stored, 1 x 20 less 10 % added: one tax row,
    // the RE in the total, and the stored document adds up the same.
    void lineaAnadidaConTerminosDeLaParte_data() {
        ColumnasVentana();
        Caso(kDocVentas, QStringLiteral("Albaranes de Venta"), "albarán");
        Caso(kFacVentas, QStringLiteral("Facturas de Venta"), "factura");
        Caso(kDocCompras, QStringLiteral("Albaranes de Compra"), "albarán");
        Caso(kFacCompras, QStringLiteral("Facturas de Compra"), "factura");
    }
    void lineaAnadidaConTerminosDeLaParte() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        const bool ventas = ventana.contains(QLatin1String("Ventas"));
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        pruebas::Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
        BaseDatosCompartida().Execute("UPDATE [Tabla Descuentos] SET C10 = 0, C20 = 10");
        pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", "PIN"}, {"Descripcion", "Pino"}, {"PVP 1", 20.0f},
                                                        {"Ultimo Precio Compra", 20.0f}, {"Tipo Impuesto", 1}, {"No Avisar Stock", true}});
        pruebas::Registro(ventas ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"),
                          {{"Codigo", 9}, {"Razon Social", "Con Recargo"}, {"Impuestos", "R"}, {"Tabla Descuento", std::int16_t(2)}});
        pruebas::Documento(tipo, 200001,
                           {{QStringLiteral("Fecha"), db::Valor(QDate(2026, 3, 10))}, {ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 9}},
                           {{QStringLiteral("PIN"), 5, 20, 0, 21, 5.2}});
        frmDocumento* w = AbrirVentana(ventana, tipo);
        QVERIFY(w);
        QCOMPARE(Numero(w), QStringLiteral("02/00001"));
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kArticulo);
        Tecla(Qt::Key_F5);
        QCOMPARE(w->Ciclo()->Lineas().Filas(), 2);
        pruebas::Teclear(QStringLiteral("PIN"));
        Tecla(Qt::Key_Return);
        QCOMPARE((QStringList{Celda(w, 1, lineas::kCantidad), Celda(w, 1, lineas::kPrecio), Celda(w, 1, lineas::kDescuento),
                              Celda(w, 1, lineas::kImporte), Celda(w, 1, lineas::kIVA), Celda(w, 1, lineas::kRE)}),
                 (QStringList{"1,00", "20,00", "10,00", "18,00", "21", "5,2"}));
        QStringList pie;
        for (int i = 1; i <= 8; ++i) pie << w->etiImportes.at(i)->text();
        QCOMPARE(pie, (QStringList{"120,00", "2,00", "0,00", "118,00", "118,00", "24,78", "6,14", "148,92"}));
        QStringList bases;
        for (int f = 0; f < w->gridBases->rowCount(); ++f) {
            QStringList fila;
            for (int c = 0; c < 5; ++c) fila << (w->gridBases->item(f, c) ? w->gridBases->item(f, c)->text() : QString());
            bases << fila.join(QLatin1Char('/'));
        }
        QCOMPARE(bases, QStringList{"118,00/21/24,78/5,2/6,14"});

        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->modificado());
        const db::SentenciaSql lineas("SELECT Linea, Articulo, Cantidad, Precio, Descuento, IVA, RE FROM %1 WHERE Numero = ? ORDER BY Linea",
                                      {db::Identificador::De(QStringLiteral("Lineas ") + tipo)});
        QCOMPARE(pruebas::FilasConsulta(lineas, {db::Valor(200001)}),
                 (QStringList{"1|PIN|5|20|0|21|5.2", "2|PIN|1|20|10|21|5.2"}));
        const TotalesDocumento t = CalcularTotalesDocumento(200001, tipo);
        QCOMPARE((QStringList{FormatearValor(db::Valor(t.baseImponible.ADoble()), 2), FormatearValor(db::Valor(t.importeRE.ADoble()), 2),
                              FormatearValor(db::Valor(t.total.ADoble()), 2)}),
                 (QStringList{"118,00", "6,14", "148,92"}));
    }

    // The tax rows follow the document shown, moving between one of two rates
    // and one of one; the rows are rewritten in place (a table cleared whole is a new one, its
    // header painted again on every move).
    void basesAlMoverse() {
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 9}, {"Razon Social", "Uno"}});
        const auto factura = [](int numero, const std::vector<pruebas::LineaPrueba>& lineas) {
            pruebas::Documento(QStringLiteral("Facturas de Venta"), numero,
                               {{QStringLiteral("Fecha"), db::Valor(QDate(2026, 3, 10))}, {QStringLiteral("Cliente"), 9}}, lineas);
        };
        factura(200001, {{QStringLiteral("PIN"), 2, 10, 0, 21, 0}, {QStringLiteral("ROB"), 1, 30, 0, 10, 0}});
        factura(200002, {{QStringLiteral("PIN"), 1, 50, 0, 21, 0}});
        frmDocumento* w = AbrirVentana(kFacVentas, QStringLiteral("Facturas de Venta"));
        QVERIFY(w);
        QCOMPARE(Numero(w), QStringLiteral("02/00002"));
        const auto bases = [w] {
            QStringList filas;
            for (int f = 0; f < w->gridBases->rowCount(); ++f) {
                QStringList fila;
                for (int c = 0; c < 3; ++c) fila << (w->gridBases->item(f, c) ? w->gridBases->item(f, c)->text() : QString());
                filas << fila.join(QLatin1Char('/'));
            }
            return filas;
        };
        QSignalSpy reinicios(w->gridBases->model(), &QAbstractItemModel::modelReset);
        QCOMPARE(bases(), QStringList{"50,00/21/10,50"});
        QVERIFY(w->Ciclo()->EjecutarComando(QStringLiteral("anterior")));
        QCOMPARE(Numero(w), QStringLiteral("02/00001"));
        QCOMPARE(bases(), (QStringList{"20,00/21/4,20", "30,00/10/3,00"}));
        QVERIFY(w->Ciclo()->EjecutarComando(QStringLiteral("siguiente")));
        QCOMPARE(bases(), QStringList{"50,00/21/10,50"});
        QCOMPARE(reinicios.count(), 0);
    }

    // A sales line's quantity changed: its price is the article's again, by
    // the tariff and the offer as a new line takes it (45,50 a board, 30,33
    // each from three on; 10 less 50 % an offer of a fixed price, two thirds
    // of it from three on), its discount the table's, also when the quantity
    // comes from a measured line's measures; a price typed by hand stays
    // whatever the quantity, in a stored line too.
    void cantidadCambiada_data() {
        ColumnasVentana();
        QTest::addColumn<QString>("guardado");   // the price of the stored line ROB x 1; "" a new document
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<QStringList>("tecleado");  // "column=text", in order
        QTest::addColumn<QStringList>("celdas");    // Precio, Dto., Importe
        const QString c = QString::number(lineas::kCantidad) + QLatin1Char('=');
        const QString p = QString::number(lineas::kPrecio) + QLatin1Char('=');
        for (const auto& [ventana, tipo] : {std::pair{kDocVentas, QStringLiteral("Albaranes de Venta")},
                                            std::pair{kFacVentas, QStringLiteral("Facturas de Venta")}}) {
            Caso(ventana, tipo, "3 x 2, 3") << "" << "ROB" << QStringList{c + "3"} << QStringList{"30,33", "12,50", "79,62"};
            Caso(ventana, tipo, "3 y luego 1") << "" << "ROB" << QStringList{c + "3", c + "1"} << QStringList{"45,50", "12,50", "39,81"};
            Caso(ventana, tipo, "3, 1 y luego 6") << "" << "ROB" << QStringList{c + "3", c + "1", c + "6"}
                                                  << QStringList{"30,33", "12,50", "159,23"};
            Caso(ventana, tipo, "precio a mano, 3 y 1") << "" << "ROB" << QStringList{p + "40", c + "3", c + "1"}
                                                       << QStringList{"40,00", "12,50", "35,00"};
            Caso(ventana, tipo, "3, precio a mano, 1") << "" << "ROB" << QStringList{c + "3", p + "40", c + "1"}
                                                      << QStringList{"40,00", "12,50", "35,00"};
            Caso(ventana, tipo, "importe y descuento, 3") << "" << "IMP" << QStringList{c + "3"} << QStringList{"3,33", "12,50", "8,74"};
            Caso(ventana, tipo, "importe y descuento, 3 y 1") << "" << "IMP" << QStringList{c + "3", c + "1"}
                                                              << QStringList{"5,00", "12,50", "4,38"};
            // Square metres: 3 pieces of 100 x 100, then 1.
            const QStringList medidas{"3=3", "5=100", "8=100"};
            Caso(ventana, tipo, "medido, 3 m²") << "" << "MED" << medidas << QStringList{"30,33", "12,50", "79,62"};
            Caso(ventana, tipo, "medido, 3 m² y luego 1") << "" << "MED" << (QStringList(medidas) << "3=1")
                                                          << QStringList{"45,50", "12,50", "39,81"};
            Caso(ventana, tipo, "guardada, 3") << "45,50" << "" << QStringList{c + "3"} << QStringList{"30,33", "12,50", "79,62"};
            Caso(ventana, tipo, "guardada a mano, 3") << "40,00" << "" << QStringList{c + "3"} << QStringList{"40,00", "12,50", "105,00"};
            // 3 x 2 at 1,80: each whole group of three paid as two, the units
            // left over at 1,80; the line keeps the unit price that makes.
            const std::tuple<const char*, QStringList, QStringList> grupos[] = {
                {"2", {c + "2"}, {"1,80", "12,50", "3,15"}},
                {"3", {c + "3"}, {"1,20", "12,50", "3,15"}},        // 3,60 / 3
                {"4", {c + "4"}, {"1,35", "12,50", "4,73"}},        // 5,40 / 4; 4 x 1,35 x 0,875 = 4,725
                {"5", {c + "5"}, {"1,44", "12,50", "6,30"}},        // 7,20 / 5
                {"6", {c + "6"}, {"1,20", "12,50", "6,30"}},        // 7,20 / 6
                {"7", {c + "7"}, {"1,29", "12,50", "7,90"}},        // 9,00 / 7; 7 x 1,29 x 0,875 = 7,90125
                {"-4", {c + "-4"}, {"1,35", "12,50", "-4,73"}},     // a return of four, as four taken
                {"4 y luego 6", {c + "4", c + "6"}, {"1,20", "12,50", "6,30"}},
                {"7 y luego 5", {c + "7", c + "5"}, {"1,44", "12,50", "6,30"}},
                {"4 y luego 2", {c + "4", c + "2"}, {"1,80", "12,50", "3,15"}},
                {"precio a mano, 4", {p + "1,5", c + "4"}, {"1,50", "12,50", "5,25"}},
            };
            for (const auto& [nombre, teclas, esperado] : grupos)
                Caso(ventana, tipo, (QStringLiteral("3 x 2 a 1,80, ") + QString::fromUtf8(nombre)).toUtf8().constData())
                    << "" << "LIS" << teclas << esperado;
        }
    }
    void cantidadCambiada() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, guardado);
        QFETCH(QString, articulo);
        QFETCH(QStringList, tecleado);
        QFETCH(QStringList, celdas);
        pruebas::MonedaEnEuros({2, 0, 2, 2});
        pruebas::Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
        BaseDatosCompartida().Execute("UPDATE [Tabla Descuentos] SET C12 = 12.5");
        pruebas::Registro(QStringLiteral("Ofertas"), {{"Codigo", 1}, {"Nombre", "Tres por dos"}, {"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}});
        pruebas::Registro(QStringLiteral("Ofertas"), {{"Codigo", 2}, {"Nombre", "A diez"}, {"Importe", 10.0f}, {"Cantidad 1", 3.0f},
                                                      {"Cantidad 2", 2.0f}, {"Descuento", 50.0f}});
        for (const auto& [referencia, precio, oferta, tipoArticulo] :
             {std::tuple{"ROB", 45.5f, 1, "Unidades"}, std::tuple{"IMP", 20.0f, 2, "Unidades"}, std::tuple{"MED", 45.5f, 1, "Metros Cuadrados"},
              std::tuple{"LIS", 1.8f, 1, "Unidades"}})
            pruebas::Registro(QStringLiteral("Articulos"), {{"Referencia", referencia}, {"Descripcion", "Roble"}, {"PVP 1", precio},
                                                            {"Oferta", oferta}, {"Tabla Descuento", std::int16_t(2)}, {"Tipo Impuesto", 1},
                                                            {"Tipo Articulo", tipoArticulo}, {"No Avisar Stock", true}});
        pruebas::Registro(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Tablas"}, {"Tabla Descuento", std::int16_t(1)}});
        frmDocumento* w = nullptr;
        if (guardado.isEmpty()) {
            w = AbrirVentana(ventana, tipo);
            QVERIFY(w);
            Tecla(Qt::Key_D, Qt::ControlModifier);
            w->bdCampo.at(4)->setFocus();
            pruebas::Teclear(QStringLiteral("7"));
            Tecla(Qt::Key_Tab);
            TeclearArticulo(w, 0, articulo);
            QCOMPARE(Celda(w, 0, lineas::kCantidad), QStringLiteral("1,00"));
        } else {
            pruebas::Documento(tipo, 200001, {{QStringLiteral("Fecha"), db::Valor(QDate(2026, 3, 10))}, {QStringLiteral("Cliente"), 7}},
                               {{QStringLiteral("ROB"), 1, ASingle(guardado), 12.5, 21, 0}});
            w = AbrirVentana(ventana, tipo);
            QVERIFY(w);
            QCOMPARE(Celda(w, 0, lineas::kPrecio), guardado);
            w->rejillaLineas->setFocus();
        }
        for (const QString& t : tecleado) {
            w->rejillaLineas->IrA(0, t.section(QLatin1Char('='), 0, 0).toInt());
            pruebas::Teclear(t.section(QLatin1Char('='), 1));
            Tecla(Qt::Key_Return);
        }
        QCOMPARE((QStringList{Celda(w, 0, lineas::kPrecio), Celda(w, 0, lineas::kDescuento), Celda(w, 0, lineas::kImporte)}), celdas);
        w->Ciclo()->cancela_registro();
    }
};

}  // namespace ventana_documento

using ventana_documento::PruebaVentanaDocumento;
REGISTRAR_PRUEBA(PruebaVentanaDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_VentanaDocumento.moc"
