// The statistics and documents lists of the cash boxes, agents and works, as
// the user reads them in the window opened from its menu on a 1024×768
// screen, with long concepts, seven-digit document numbers and long names:
// every value shows whole in its column and the columns fill the list.

#include "app/Composicion.h"
#include "masters/design/PestanaDocumentos.h"
#include "masters/design/PestanaEstadisticas.h"
#include "masters/design/frmMaestro.h"
#include "support/DocumentosPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/PestanasPrueba.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

namespace {

// Names as long as their fields take (40 characters).
const QString kCliente = QStringLiteral("MADERAS DEL NORTE Y CARPINTERÍA IND., SL");
const QString kProveedor = QStringLiteral("ASERRADEROS Y TABLEROS DEL NOROESTE, S.A");
const QString kObra = QStringLiteral("MADERAS DEL NORTE - NAVE DEL POLÍGONO 14");

// A paid treasury row of box 1 and work 1.
void PagoDeCaja(const QString& tabla, const QString& clave, int numero, const QString& parte, int codigo) {
    pruebas::Registro(tabla, {{clave, numero},
                              {QStringLiteral("Vencimiento"), QDate(2026, 3, 2)},
                              {parte, codigo},
                              {QStringLiteral("Obra"), 1},
                              {QStringLiteral("Caja"), 1},
                              {QStringLiteral("Importe"), 1234567.5},
                              {QStringLiteral("Moneda"), std::int16_t(2)},
                              {QStringLiteral("Estado"), QStringLiteral("Pagado")}});
}

// Client 1, supplier 2, agent 3, employee 4, box 1 and work 1, with a sales
// invoice 2600001 of the agent and the work, a purchase invoice 2600002 of
// the work, and the box's paid receipt and payments to the supplier, the
// agent and the employee.
void ConDatosLargos() {
    pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), kCliente}});
    pruebas::Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), kProveedor}});
    pruebas::Registro(QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("PEREZ")}});
    pruebas::Registro(QStringLiteral("Empleados"), {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Nombre"), QStringLiteral("RUIZ")}});
    BaseDatosCompartida().Execute("DELETE FROM \"Cajas\"");
    pruebas::Registro(QStringLiteral("Cajas"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("PRINCIPAL")}});
    pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), kObra}, {QStringLiteral("Cliente"), 1}});
    pruebas::Documento(QStringLiteral("Facturas de Venta"), 2600001,
                       {{QStringLiteral("Fecha"), QDate(2026, 3, 2)}, {QStringLiteral("Cliente"), 1}, {QStringLiteral("Obra"), 1},
                        {QStringLiteral("Representante"), 3}, {QStringLiteral("Comision"), 12.5f},
                        {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")}},
                       {{QStringLiteral("A"), 1, 1234567.5}});
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 2600002,
                       {{QStringLiteral("Fecha"), QDate(2026, 3, 2)}, {QStringLiteral("Proveedor"), 2}},
                       {pruebas::LineaPrueba{QStringLiteral("A"), 1, 7654321.5, 0, 0, 0, 0, {{QStringLiteral("Obra"), 1}}}});
    PagoDeCaja(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 2600001, QStringLiteral("Cliente"), 1);
    PagoDeCaja(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 2600002, QStringLiteral("Proveedor"), 2);
    PagoDeCaja(QStringLiteral("Pagos a Representantes"), QStringLiteral("Numero Pago"), 2600003, QStringLiteral("Representante"), 3);
    PagoDeCaja(QStringLiteral("Pagos a Empleados"), QStringLiteral("Numero Pago"), 2600004, QStringLiteral("Empleado"), 4);
}

// The texts that do not show whole in their column, as "text: width < needed":
// the text's width in the list's font and the margins the list draws
// around a cell's text.
QStringList Cortados(const QTreeWidget* lista) {
    QStringList r;
    const QFontMetrics fm(lista->font());
    const int margen = 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
    const QHeaderView* h = lista->header();
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        for (int c = 0; c < lista->columnCount(); ++c) {
            const QString texto = lista->topLevelItem(i)->text(c);
            const int necesita = fm.horizontalAdvance(texto) + margen;
            if (h->sectionSize(c) < necesita) r << QStringLiteral("%1: %2 < %3").arg(texto).arg(h->sectionSize(c)).arg(necesita);
        }
    return r;
}

bool Contiene(const QTreeWidget* lista, const QString& texto) {
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        for (int c = 0; c < lista->columnCount(); ++c)
            if (lista->topLevelItem(i)->text(c).contains(texto)) return true;
    return false;
}

}  // namespace

class PruebaColumnasFichas : public PruebaConPrincipal {
    Q_OBJECT

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        principal->resize(1024, 768);
        Vaciar();
        ConDatosLargos();
    }
    void cleanup() { CerrarPrincipal(); }

    void enteros_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("vistos");  // texts the list must hold
        const QStringList conceptos{QStringLiteral("Importe Total Pagos a Proveedores"), QStringLiteral("Importe Total Pagos a Representantes"),
                                    QStringLiteral("Importe Total Pagos a Empleados")};
        QTest::newRow("cajas, estadísticas") << "mnuFicCajas" << "lvEstadisticas" << conceptos;
        QTest::newRow("cajas, documentos") << "mnuFicCajas" << "lvDocumentos"
                                          << QStringList{QStringLiteral("2600004"), QStringLiteral("1 - ") + kObra};
        QTest::newRow("representantes, estadísticas") << "mnuFicRepresentantes" << "lvEstadisticas" << QStringList{};
        QTest::newRow("representantes, documentos")
            << "mnuFicRepresentantes" << "lvDocumentos" << QStringList{QStringLiteral("2600001"), QStringLiteral("1 - ") + kObra};
        QTest::newRow("obras, estadísticas") << "mnuFicObras" << "lvEstadisticas" << conceptos;
        QTest::newRow("obras, documentos") << "mnuFicObras" << "lvDocumentos"
                                          << QStringList{QStringLiteral("2600002"), QStringLiteral("2 - ") + kProveedor};
    }
    void enteros() {
        QFETCH(QString, menu);
        QFETCH(QString, lista);
        QFETCH(QStringList, vistos);
        auto* w = qobject_cast<frmMaestro*>(AbrirDesde(menu));
        QVERIFY(w);
        pruebas::HacerPestanas(w);
        auto* lv = w->findChild<QTreeWidget*>(lista);
        QVERIFY(lv);
        for (int i = 0; i < w->tabFichero->count(); ++i)
            if (w->tabFichero->widget(i)->isAncestorOf(lv)) w->tabFichero->setCurrentIndex(i);
        Vaciar();
        QVERIFY(lv->isVisible());
        Tecla(Qt::Key_F5);
        Vaciar();
        QVERIFY(lv->topLevelItemCount() > 1);
        for (const QString& t : vistos) QVERIFY2(Contiene(lv, t), qPrintable(t));
        const QStringList cortados = Cortados(lv);
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral(" | "))));
        // The room the values leave goes to the description: none is left empty.
        int suma = 0;
        for (int c = 0; c < lv->columnCount(); ++c) suma += lv->header()->sectionSize(c);
        QVERIFY2(suma >= lv->viewport()->width(), qPrintable(QStringLiteral("%1 of %2").arg(suma).arg(lv->viewport()->width())));
        // Every caption whole too.
        for (int c = 0; c < lv->columnCount(); ++c) QVERIFY(lv->header()->sectionSize(c) >= lv->header()->sectionSizeHint(c));
    }
};

REGISTRAR_PRUEBA(PruebaColumnasFichas)

}  // namespace PRUEBA_UNICA

#include "tst_ColumnasFichas.moc"
