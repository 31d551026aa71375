// What every document window shares, on each kind of it opened from its
// menu item: the order Enter follows from the first header box to the
// lines, the foot's captions beside their figures, columns wide enough for
// what they hold and filling the grid, the conversion targets readable, a
// print format made while the window is open offered at once, and a code 0
// of a work or a supplier, which means none, shown as no name at all.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/LineasDocumento.h"
#include "documents/design/frmDocumento.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QMenu>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace {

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

}  // namespace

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

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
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

    // A work 0 is no work: nothing beside its box; a work that is not on
    // file is marked.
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
        QCOMPARE(w->bdCampo.at(3)->text(), QString::number(obra));
        QCOMPARE(w->etiNombre.at(3)->text(), nombre);
    }
};

REGISTRAR_PRUEBA(PruebaVentanaDocumento)
#include "tst_VentanaDocumento.moc"
