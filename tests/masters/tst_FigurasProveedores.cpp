// The supplier window's statistics, monthly and documents tabs, offscreen
// from the menu, on an open company and another company file: a purchase
// invoice with lines of two works counts whole in both columns and once in
// "[Todos]", one without lines in "[Todos]" only; pending and remitted
// payments out of the figures but in the history's balance; the chart of the
// main-currency part; the history's numbers and a row of another company;
// the level-0 gate asked once.

#include "EmpresaFiguras.h"

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "gui/modAccesos.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/suppliers/frmProveedores.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QTabWidget>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

void Proveedor(int codigo, const char* nombre) {
    pruebas::Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Razon Social"), QString::fromUtf8(nombre)}});
}

// A purchase document of untaxed lines, each (work, amount).
void Compra(const char* tipo, int numero, int proveedor, const QDate& fecha, std::initializer_list<std::pair<int, double>> lineas) {
    std::vector<pruebas::LineaPrueba> l;
    for (auto [obra, importe] : lineas) l.push_back({QStringLiteral("A"), 1, importe, 0, 0, 0, 0, {{QStringLiteral("Obra"), obra}}});
    pruebas::Documento(QString::fromUtf8(tipo), numero, {{QStringLiteral("Proveedor"), proveedor}, {QStringLiteral("Fecha"), fecha}}, l);
}

void Pago(int numero, int proveedor, const QDate& vencimiento, int obra, double importe, const char* estado) {
    pruebas::Registro(QStringLiteral("Pagos a Proveedores"), {{QStringLiteral("Numero Pago"), numero},
                                                              {QStringLiteral("Proveedor"), proveedor},
                                                              {QStringLiteral("Vencimiento"), vencimiento},
                                                              {QStringLiteral("Obra"), obra},
                                                              {QStringLiteral("Importe"), float(importe)},
                                                              {QStringLiteral("Moneda"), std::int16_t(2)},
                                                              {QStringLiteral("Estado"), QString::fromLatin1(estado)}});
}

// Works 1 Nave and 2 Cocina. Supplier 7: invoice 100017 of 10-02-2026 with
// a line of work 1 (100) and one of work 2 (20): 120; invoice 100018 of
// 05-03-2026 without lines; payments 45 due 20-02-2026 work 1 30 paid,
// 46 due 21-02 work 2 50 pending, 47 due 22-02 10 remitted; order 3 of
// 02-02-2026 work 2 80. Supplier 8 has nothing.
void Compras() {
    pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
    pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Cocina")}});
    Proveedor(7, "Siete");
    Proveedor(8, "Ocho");
    Compra("Facturas de Compra", 100017, 7, QDate(2026, 2, 10), {{1, 100}, {2, 20}});
    Compra("Facturas de Compra", 100018, 7, QDate(2026, 3, 5), {});
    Pago(45, 7, QDate(2026, 2, 20), 1, 30, "Pagado");
    Pago(46, 7, QDate(2026, 2, 21), 2, 50, "Pendiente");
    Pago(47, 7, QDate(2026, 2, 22), 0, 10, "Remesa");
    Compra("Pedidos a Proveedores", 3, 7, QDate(2026, 2, 2), {{2, 80}});
}

QStringList Columna(const QTreeWidget* lista, int columna) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(columna);
    return r;
}

}  // namespace

class PruebaVentanaFigurasProveedores : public PruebaConPrincipal {
    Q_OBJECT

    bool modoB_ = false, dual_ = false;
    frmProveedores* Abrir() { return qobject_cast<frmProveedores*>(AbrirDesde(QStringLiteral("mnuFicProveedores"))); }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        modoB_ = gModoB;
        dual_ = gDual;
        gModoB = false;
        gDual = false;
    }
    void cleanup() {
        CerrarPrincipal();
        gModoB = modoB_;
        gDual = dual_;
    }

    void estadisticasYAcumulados() {
        Compras();
        auto* w = Abrir();
        QVERIFY(w);
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(w->Texto(proveedores::kCodigo), QStringLiteral("7"));
        QTreeWidget* estadisticas = w->Estadisticas->lvEstadisticas;
        w->PestanaSeleccionada(3);
        QCOMPARE(estadisticas->topLevelItemCount(), 0);  // only F5 calculates
        Tecla(Qt::Key_F5);
        QTRY_VERIFY(!w->Estadisticas->Calculando());
        QCOMPARE(pruebas::FilasTexto(estadisticas),
                 (QStringList{"Saldo Actual|90,00|90,00|120,00", "Nº Total Facturas|2|1|1", "Importe Total Facturas|120,00|120,00|120,00",
                              "Nº Total Pagos|1|1|0", "Importe Total Pagos|30,00|30,00|0,00", "Fecha Ultima Factura|05-03-2026|10-02-2026|10-02-2026",
                              "Importe Ultima Factura|0,00|120,00|120,00", "Fecha Primera Factura|10-02-2026|10-02-2026|10-02-2026",
                              "Importe Primera Factura|120,00|120,00|120,00"}));

        PestanaAcumulados* acumulados = w->Acumulados;
        w->PestanaSeleccionada(4);
        acumulados->hoy = QDate(2026, 3, 20);
        Tecla(Qt::Key_F5);
        QCOMPARE(pruebas::FilasTexto(acumulados->lvAcumulados),
                 (QStringList{"febrero 2026|1|120,00|1|30,00", "marzo 2026|1|0,00|0|0,00", "Suma|2|120,00|1|30,00",
                              "Media Mensual|1|60,00|0,5|15,00"}));
        Tecla(Qt::Key_F3);
        QVERIFY(acumulados->graAcumulados->isVisibleTo(w));
        QCOMPARE(pruebas::ValoresGrafico(acumulados->graAcumulados), (QList<double>{120.0, 0.0}));
        acumulados->comAcumulados1->setCurrentIndex(1);
        acumulados->comAcumulados1_Click();
        QCOMPARE(pruebas::ValoresGrafico(acumulados->graAcumulados), (QList<double>{30.0, 0.0}));
        // Work 2 reaches the invoice through its second line, whole.
        acumulados->comObra_0->setCurrentIndex(2);
        QCOMPARE(acumulados->lvAcumulados->topLevelItemCount(), 0);
        Tecla(Qt::Key_F5);
        QCOMPARE(pruebas::FilasTexto(acumulados->lvAcumulados),
                 (QStringList{"febrero 2026|1|120,00|0|0,00", "marzo 2026|0|0,00|0|0,00", "Suma|1|120,00|0|0,00", "Media Mensual|0,5|60,00|0|0,00"}));

        // Another supplier empties the tabs.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w->Texto(proveedores::kCodigo), QStringLiteral("8"));
        QCOMPARE(estadisticas->topLevelItemCount(), 0);
        QCOMPARE(acumulados->lvAcumulados->topLevelItemCount(), 0);
    }

    // Every document and payment, newest number first within each kind; the
    // balance takes every listed payment whatever its state; the orders are
    // listed but count nothing.
    void documentos() {
        Compras();
        auto* w = Abrir();
        QVERIFY(w);
        w->Ciclo().primer_registro();
        PestanaDocumentos* d = w->Documentos;
        w->PestanaSeleccionada(5);
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(Columna(lista, 0), (QStringList{"Pedidos a Proveedores", "Facturas de Compra", "Facturas de Compra", "Pagos a Proveedores",
                                                  "Pagos a Proveedores", "Pagos a Proveedores"}));
        QCOMPARE(Columna(lista, 1), (QStringList{"0000003", "0100018", "0100017", "47", "46", "45"}));
        QCOMPARE(Columna(lista, 3), (QStringList{"2 - Cocina", "", "1 - Nave", "", "2 - Cocina", "1 - Nave"}));  // work 0 is none
        QCOMPARE(d->Label50->text(), QStringLiteral("Saldo:"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("30,00"));  // 120 − 30 − 50 − 10
        // Work 2: the invoice once, under the chosen work, and its payment.
        d->comObra_1->setCurrentIndex(2);
        QCOMPARE(lista->topLevelItemCount(), 0);
        Tecla(Qt::Key_F5);
        QCOMPARE(Columna(lista, 1), (QStringList{"0000003", "0100017", "46"}));
        QCOMPARE(Columna(lista, 3), (QStringList{"2 - Cocina", "2 - Cocina", "2 - Cocina"}));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("70,00"));
        // One kind: the plain sum.
        d->comObra_1->setCurrentIndex(0);
        d->comTipDocumentos->setCurrentIndex(4);
        d->comTipDocumentos_Click();
        QCOMPARE(d->Label50->text(), QStringLiteral("Suma:"));
        Tecla(Qt::Key_F5);
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("90,00"));
        // Supplier 8: "[Ninguno]", which opens nothing.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w->Texto(proveedores::kCodigo), QStringLiteral("8"));
        d->comTipDocumentos->setCurrentIndex(0);
        d->comTipDocumentos_Click();
        Tecla(Qt::Key_F5);
        QCOMPARE(Columna(lista, 0), QStringList{QStringLiteral("[Ninguno]")});
        lista->setCurrentItem(lista->topLevelItem(0));
        Tecla(Qt::Key_F6);
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
    }

    // With the other company files: its rows after the open company's, with
    // the company named; "ver" on one of them opens nothing and says so.
    void otraEmpresa() {
        pruebas::CrearEmpresa(2, QStringLiteral("Taller Norte"));
        {
            pruebas::OtraEmpresaCompartida otra(QStringLiteral("02.MDB"));
            Compra("Facturas de Compra", 5, 7, QDate(2026, 3, 1), {{1, 9}});
        }
        Proveedor(7, "Siete");
        auto* w = Abrir();
        QVERIFY(w);
        PestanaDocumentos* d = w->Documentos;
        w->PestanaSeleccionada(5);
        d->chkIncluir_2->setChecked(true);
        Tecla(Qt::Key_F5);
        QTreeWidget* lista = d->lvDocumentos;
        QCOMPARE(lista->topLevelItemCount(), 1);
        QCOMPARE(lista->topLevelItem(0)->text(5), QStringLiteral("2 - Taller Norte (02.MDB)"));
        QCOMPARE(d->etiNombre_50->text(), QStringLiteral("9,00"));
        lista->setCurrentItem(lista->topLevelItem(0));
        e->ui.Responder(ui::Respuesta::Aceptar);
        Tecla(Qt::Key_F6);
        QCOMPARE(e->Textos().last(), QStringLiteral("El documento pertenece a otra empresa."));
        QCOMPARE(principal->Area()->subWindowList().size(), 1);
    }

    // The level-0 gate, titled with the window's caption, asked by the first
    // calculation only; F8 prints each tab's list under the supplier's title.
    void puertaUnaVez() {
        pruebas::ContrasenaGuion contrasena;
        Proveedor(7, "Siete");
        auto* w = Abrir();
        QVERIFY(w);
        GuardarContrasena(AccesoEstadisticas, QStringLiteral("Roble"));
        pruebas::ContrasenaGuion::respuestas = {QStringLiteral("Roble")};
        for (int pagina : {3, 4, 5}) {
            w->PestanaSeleccionada(pagina);
            Tecla(Qt::Key_F5);
            Tecla(Qt::Key_F8);
        }
        QCOMPARE(pruebas::ContrasenaGuion::preguntas, QStringList{QStringLiteral("Proveedores: Introduzca la contraseña para esta opción.")});
        const QStringList textos = e->impresion.Textos();
        QVERIFY(textos.contains(QStringLiteral("Estadísticas del proveedor : 7 - Siete")));
        QVERIFY(textos.contains(QStringLiteral("Acumulados del proveedor : 7 - Siete")));
        QVERIFY(textos.contains(QStringLiteral("Documentos del Proveedor: 7 - Siete")));
    }
};

REGISTRAR_PRUEBA(PruebaVentanaFigurasProveedores)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasProveedores.moc"
