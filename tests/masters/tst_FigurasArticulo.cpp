// The article's statistics and monthly figures on the companies of
// EmpresaFiguras.cpp, worked out by hand from the lines of PINO: the initial
// stock from its stored record, the last sale's and purchase's prices, the
// sums per work and over both company files.

#include "EmpresaFiguras.h"

#include "app/Composicion.h"
#include "calc/modFigurasFicha.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/PestanasPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modAccesos.h"
#include "masters/articles/frmArticulos.h"
#include "core/modArticulos.h"
#include "masters/design/PestanaAcumulados.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using figuras::OpcionesAcumulados;
using figuras::OpcionesEstadisticas;
using figuras::StockInicial;
using figuras::Tabla;

namespace {

// PINO as stored: Stock Inicial 4, PVP 1 12,5, Precio Medio Compra 7,25, so
// the initial stock is worth 50 at sale price and cost 29.
const StockInicial kInicial{db::Valor(4.0), db::Valor(12.5), db::Valor(7.25)};
const QStringList kInicialFilas{QStringLiteral("Stock Inicial|4,00|4,00|4,00"),
                                QStringLiteral("Valor Venta Stock Inicial|50,00|50,00|50,00"),
                                QStringLiteral("Coste Compra Stock Inicial|29,00|29,00|29,00")};

// PINO, columns [Todos], 5 - Nave, 7 - Cocina, no range, series B off:
//  FV  all 17,125 -> 17,13 (20 + 1 + 50 + 10 + 10 = 91), work 5 2 (20), work 7 0,125 -> 0,13 (1)
//  AV  all and work 5 0,125 -> 0,13 (2)
//  FC  all 11 (30 + 4), work 5 10 (30); AC all and work 5 3,125 -> 3,13 (1 + 3)
//  last sale: FV4 31-03-2026 at 2,5; work 5 AV11 25-02-2026 at 16 after FV1; work 7 FV2 at 8
//  last purchase: AC31 01-02-2026 at 8 after FC21 15-01-2026
//  profit: 93 + 50 - 38 - 29 = 76; work 5 22 + 50 - 34 - 29 = 9; work 7 1 + 50 - 29 = 22
QStringList Pino(const QString& beneficio, const QString& vendido, const QString& ventas, const QStringList& notas = {}) {
    QStringList r{QStringLiteral("Beneficio Actual|") + beneficio, QStringLiteral("Stock Vendido|") + vendido,
                  QStringLiteral("Importe Total Ventas|") + ventas, QStringLiteral("Stock Comprado|14,13|13,13|0,00"),
                  QStringLiteral("Importe Total Compras|38,00|34,00|0,00")};
    r << notas << kInicialFilas;
    r << QStringLiteral("Fecha Ultima Venta|31-03-2026|25-02-2026|20-02-2026") << QStringLiteral("Ultimo Precio Venta|2,50|16,00|8,00")
      << QStringLiteral("Fecha Ultima Compra|01-02-2026|01-02-2026|") << QStringLiteral("Ultimo Precio Compra|8,00|8,00|");
    return r;
}

enum Anadido { Nada, AlbaranDelDiaDeLaFactura, VentaDeOctubre };

}  // namespace

class PruebaFigurasArticulo : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::PrepararFiguras(); }
    void cleanup() {
        gModoB = false;
        CerrarBaseDatosCompartida();
    }

    void estadisticas_data() {
        QTest::addColumn<int>("anadido");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");  // empty: no date range
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<bool>("conInicial");
        QTest::addColumn<QStringList>("filas");

        QTest::newRow("todas las obras y cada obra, 12 filas")
            << int(Nada) << false << false << "" << "" << true << Pino("76,00|9,00|22,00", "17,26|2,13|0,13", "93,00|22,00|1,00");
        // AV14 31-03-2026 work 9: PINO 1 x 99, on the date of FV4: it adds to the
        // sums, the invoice keeps the last price.
        QTest::newRow("albarán en la fecha de la última factura")
            << int(AlbaranDelDiaDeLaFactura) << false << false << "" << "" << true
            << Pino("175,00|9,00|22,00", "18,26|2,13|0,13", "192,00|22,00|1,00");
        // NV41 20-12-2025 work 5: PINO 1 x 30; no note of PINO bought.
        QTest::newRow("serie B, 16 filas")
            << int(Nada) << true << false << "" << "" << true
            << Pino("106,00|39,00|22,00", "17,26|2,13|0,13", "93,00|22,00|1,00",
                    {QStringLiteral("Stock Notas Venta|1,00|1,00|0,00"), QStringLiteral("Importe Notas Venta|30,00|30,00|0,00"),
                     QStringLiteral("Stock Notas Compra|0,00|0,00|0,00"), QStringLiteral("Importe Notas Compra|0,00|0,00|0,00")});
        // October 2025: FV80 of the open company, PINO 10 x 2 on 05-10-2025, and
        // FV2 of 02.MDB, PINO 1 x 10 the same day: both count, the first file
        // keeps the last price; the initial stock is the open company's.
        QTest::newRow("otras empresas en octubre")
            << int(VentaDeOctubre) << false << true << "01-10-2025" << "31-10-2025" << true
            << (QStringList{QStringLiteral("Beneficio Actual|51,00|21,00|21,00"), QStringLiteral("Stock Vendido|11,00|0,00|0,00"),
                            QStringLiteral("Importe Total Ventas|30,00|0,00|0,00"), QStringLiteral("Stock Comprado|0,00|0,00|0,00"),
                            QStringLiteral("Importe Total Compras|0,00|0,00|0,00")}
                << kInicialFilas
                << QStringList{QStringLiteral("Fecha Ultima Venta|05-10-2025||"), QStringLiteral("Ultimo Precio Venta|2,00||"),
                               QStringLiteral("Fecha Ultima Compra|||"), QStringLiteral("Ultimo Precio Compra|||")});
        // Only FV2 (work 7) on that day; empty stored fields value nothing.
        QTest::newRow("un día, sin stock inicial guardado")
            << int(Nada) << false << false << "20-02-2026" << "20-02-2026" << false
            << QStringList{QStringLiteral("Beneficio Actual|1,00|0,00|1,00"),
                           QStringLiteral("Stock Vendido|0,13|0,00|0,13"),
                           QStringLiteral("Importe Total Ventas|1,00|0,00|1,00"),
                           QStringLiteral("Stock Comprado|0,00|0,00|0,00"),
                           QStringLiteral("Importe Total Compras|0,00|0,00|0,00"),
                           QStringLiteral("Stock Inicial|||"),
                           QStringLiteral("Valor Venta Stock Inicial|0,00|0,00|0,00"),
                           QStringLiteral("Coste Compra Stock Inicial|0,00|0,00|0,00"),
                           QStringLiteral("Fecha Ultima Venta|20-02-2026||20-02-2026"),
                           QStringLiteral("Ultimo Precio Venta|8,00||8,00"),
                           QStringLiteral("Fecha Ultima Compra|||"),
                           QStringLiteral("Ultimo Precio Compra|||")};
    }
    void estadisticas() {
        QFETCH(int, anadido);
        QFETCH(bool, modoB);
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(bool, conInicial);
        QFETCH(QStringList, filas);
        if (anadido == AlbaranDelDiaDeLaFactura)
            pruebas::Documento(QStringLiteral("Albaranes de Venta"), 14,
                               {{QStringLiteral("Fecha"), QDate(2026, 3, 31)}, {QStringLiteral("Obra"), 9}}, {{QStringLiteral("PINO"), 1, 99}});
        if (anadido == VentaDeOctubre)
            pruebas::Documento(QStringLiteral("Facturas de Venta"), 80,
                               {{QStringLiteral("Fecha"), QDate(2025, 10, 5)}, {QStringLiteral("Obra"), 0}}, {{QStringLiteral("PINO"), 10, 2}});
        gModoB = modoB;
        OpcionesEstadisticas o;
        o.codigo = QStringLiteral("PINO");
        o.obras = pruebas::kObrasFiguras;
        o.otrasEmpresas = otras;
        o.conFechas = !desde.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        Tabla t;
        figuras::CalcularEstadisticasArticulo(o, conInicial ? kInicial : StockInicial{}, t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // A reference holding a quote is matched as typed; an unknown one finds nothing.
    void referenciaConComilla() {
        pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("PI'NO")}});
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 81, {{QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                           {{QStringLiteral("PI'NO"), 3, 1}});
        OpcionesEstadisticas o;
        o.codigo = QStringLiteral("PI'NO");
        Tabla t;
        figuras::CalcularEstadisticasArticulo(o, {}, t);
        QCOMPARE(pruebas::FilasTexto(t).mid(1, 2), (QStringList{QStringLiteral("Stock Vendido|3,00"), QStringLiteral("Importe Total Ventas|3,00")}));
        o.codigo = QStringLiteral("PI%");
        figuras::CalcularEstadisticasArticulo(o, {}, t);
        QCOMPARE(pruebas::FilasTexto(t).at(1), QStringLiteral("Stock Vendido|0,00"));
    }

    // Each statement's amount adds unrounded: 2,525 of an invoice and 2,525
    // of a delivery note make 5,05, where cents per statement (2,53 each)
    // would make 5,06.
    void importesSinRedondear() {
        pruebas::VentaDeMedioCentimo(false);
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 15, {{QStringLiteral("Fecha"), QDate(2026, 3, 3)}},
                           {{QStringLiteral("BARNIZ"), 2.5, 1.01}});
        OpcionesEstadisticas o;
        o.codigo = QStringLiteral("BARNIZ");
        Tabla t;
        figuras::CalcularEstadisticasArticulo(o, {}, t);
        QCOMPARE(pruebas::FilasTexto(t).at(2), QStringLiteral("Importe Total Ventas|5,05"));
        OpcionesAcumulados a;
        a.codigo = o.codigo;
        a.hoy = pruebas::kHoyFiguras;
        figuras::CalcularAcumuladosArticulo(a, t);
        QCOMPARE(pruebas::FilasTexto(t).first(), QStringLiteral("marzo 2026|5,00|5,05|0,00|0,00"));
    }

    // Months from PINO's earliest line, AC32 of November 2025 (before the
    // first sale, FV1 in January; FV99 has no date), to March 2026:
    //  November AC32 3 (3)
    //  January FV1 2 (20); FC21 10 + 1 (30 + 4)
    //  February FV2 0,125 -> 0,13 (1) and AV11 0,125 -> 0,13 (2); AC31 0,125 -> 0,13 (1)
    //  March FV3 1 (50) and FV4 4 (10)
    // Work 5: AC32 in November; FV1 in January with FC21's 10 (30); AV11 and AC31 in February.
    void acumulados_data() {
        QTest::addColumn<QString>("obra");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("[Todos]") << "[Todos]"
                                 << QStringList{QStringLiteral("noviembre 2025|0,00|0,00|3,00|3,00"),
                                                QStringLiteral("diciembre 2025|0,00|0,00|0,00|0,00"),
                                                QStringLiteral("enero 2026|2,00|20,00|11,00|34,00"),
                                                QStringLiteral("febrero 2026|0,26|3,00|0,13|1,00"),
                                                QStringLiteral("marzo 2026|5,00|60,00|0,00|0,00"),
                                                QStringLiteral("Suma|7,26|83,00|14,13|38,00"),
                                                QStringLiteral("Media Mensual|1,45|16,60|2,83|7,60")};
        QTest::newRow("obra 5") << "5 - Nave"
                                << QStringList{QStringLiteral("noviembre 2025|0,00|0,00|3,00|3,00"),
                                               QStringLiteral("diciembre 2025|0,00|0,00|0,00|0,00"),
                                               QStringLiteral("enero 2026|2,00|20,00|10,00|30,00"),
                                               QStringLiteral("febrero 2026|0,13|2,00|0,13|1,00"),
                                               QStringLiteral("marzo 2026|0,00|0,00|0,00|0,00"),
                                               QStringLiteral("Suma|2,13|22,00|13,13|34,00"),
                                               QStringLiteral("Media Mensual|0,43|4,40|2,63|6,80")};
    }
    void acumulados() {
        QFETCH(QString, obra);
        QFETCH(QStringList, filas);
        OpcionesAcumulados o;
        o.codigo = QStringLiteral("PINO");
        o.obra = obra;
        o.hoy = pruebas::kHoyFiguras;
        Tabla t;
        figuras::CalcularAcumuladosArticulo(o, t);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }
};


namespace {

// An article with the fields the window needs to show it without a message.
void Articulo(const QString& referencia, pruebas::Campos otros = {}) {
    otros.insert(otros.begin(), {{QStringLiteral("Referencia"), referencia},
                                 {QStringLiteral("Descripcion"), referencia},
                                 {QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades")},
                                 {QStringLiteral("Tipo Impuesto"), 1}});
    pruebas::Registro(QStringLiteral("Articulos"), otros);
}

QLineEdit* Linea(frmArticulos* w, int i) { return qobject_cast<QLineEdit*>(w->bdCampo.at(i)); }

}  // namespace

class PruebaVentanaFigurasArticulo : public PruebaConPrincipal {
    Q_OBJECT
private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        pruebas::Registro(QStringLiteral("Familias"), {{QStringLiteral("Codigo"), 0}, {QStringLiteral("Nombre"), QStringLiteral("Sin familia")}});
        pruebas::Registro(QStringLiteral("Tipos de Impuestos"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("General")}});
        pruebas::Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 0}, {QStringLiteral("Razon Social"), QStringLiteral("Sin proveedor")}});
    }
    void cleanup() { CerrarPrincipal(); }

    // The figure tabs tied by the reference (one holding a quote): F5 on each,
    // the initial stock from the stored record whatever its box shows, the
    // invoice's price against a delivery note of the same date, one month.
    //  FV1 10-03-2026 work 5: 1 x 12; AV2 10-03-2026 work 5: 2 x 11; FC3 01-03-2026: 3 x 5 in work 5
    //  stored: Stock Inicial 2, PVP 1 10, Precio Medio Compra 4 (20 and 8)
    //  profit 12 + 22 + 20 - 15 - 8 = 31
    void pestanasDeFiguras() {
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Nave")}});
        Articulo(QStringLiteral("A'1"), {{QStringLiteral("Stock Inicial"), 2.0}, {QStringLiteral("PVP 1"), 10.0f},
                                        {QStringLiteral("Precio Medio Compra"), 4.0f}});
        const auto obra5 = [](const QDate& d) { return pruebas::Campos{{QStringLiteral("Fecha"), d}, {QStringLiteral("Obra"), 5}}; };
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 1, obra5(QDate(2026, 3, 10)), {{QStringLiteral("A'1"), 1, 12}});
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 2, obra5(QDate(2026, 3, 10)), {{QStringLiteral("A'1"), 2, 11}});
        pruebas::Documento(QStringLiteral("Facturas de Compra"), 3, {{QStringLiteral("Fecha"), QDate(2026, 3, 1)}},
                           {{QStringLiteral("A'1"), 3, 5, 0, 0, 0, 0, {{QStringLiteral("Obra"), 5}}}});
        Articulo(QStringLiteral("B"));
        // Series B on from the load: 16 rows, the notes' columns in the monthly
        // tab; the main currency alone.
        const bool modoB = gModoB, dual = gDual;
        gModoB = true;
        gDual = false;
        auto* w = qobject_cast<frmArticulos*>(AbrirDesde(QStringLiteral("mnuFicArticulos")));
        QVERIFY(w);
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Linea(w, articulos::kReferencia)->text(), QStringLiteral("A'1"));
        QCOMPARE(w->tabFichero->tabText(2), QStringLiteral("&Estadísticas"));
        QCOMPARE(w->tabFichero->tabText(3), QStringLiteral("&Acumulados"));
        pruebas::HacerPestanas(w);
        auto* estadisticas = w->findChild<QTreeWidget*>(QStringLiteral("lvEstadisticas"));
        auto* acumulados = w->findChild<PestanaAcumulados*>();
        QVERIFY(estadisticas && acumulados);
        QCOMPARE(estadisticas->headerItem()->text(2), QStringLiteral("5 - Nave"));
        Escribir(w->bdCampo.at(articulos::kStockInicial), QStringLiteral("100"));  // not saved: the figures take the file's
        w->PestanaSeleccionada(2);
        QCOMPARE(estadisticas->topLevelItemCount(), 0);
        Tecla(Qt::Key_F5);
        QCOMPARE(pruebas::FilasTexto(estadisticas),
                 (QStringList{QStringLiteral("Beneficio Actual|31,00|31,00"), QStringLiteral("Stock Vendido|3,00|3,00"),
                              QStringLiteral("Importe Total Ventas|34,00|34,00"), QStringLiteral("Stock Comprado|3,00|3,00"),
                              QStringLiteral("Importe Total Compras|15,00|15,00"), QStringLiteral("Stock Notas Venta|0,00|0,00"),
                              QStringLiteral("Importe Notas Venta|0,00|0,00"), QStringLiteral("Stock Notas Compra|0,00|0,00"),
                              QStringLiteral("Importe Notas Compra|0,00|0,00"), QStringLiteral("Stock Inicial|2,00|2,00"),
                              QStringLiteral("Valor Venta Stock Inicial|20,00|20,00"),
                              QStringLiteral("Coste Compra Stock Inicial|8,00|8,00"),
                              QStringLiteral("Fecha Ultima Venta|10-03-2026|10-03-2026"), QStringLiteral("Ultimo Precio Venta|12,00|12,00"),
                              QStringLiteral("Fecha Ultima Compra|01-03-2026|01-03-2026"),
                              QStringLiteral("Ultimo Precio Compra|5,00|5,00")}));
        w->Ciclo().cancela_registro();  // the box back as stored; showing the record empties the tab
        QCOMPARE(Linea(w, articulos::kStockInicial)->text(), QStringLiteral("2,00"));
        QCOMPARE(estadisticas->topLevelItemCount(), 0);
        w->PestanaSeleccionada(3);
        acumulados->hoy = QDate(2026, 3, 20);
        Tecla(Qt::Key_F5);
        QCOMPARE(pruebas::FilasTexto(acumulados->lvAcumulados),
                 (QStringList{QStringLiteral("marzo 2026|3,00|34,00|3,00|15,00|0,00|0,00|0,00|0,00"),
                              QStringLiteral("Suma|3,00|34,00|3,00|15,00|0,00|0,00|0,00|0,00"),
                              QStringLiteral("Media Mensual|3,00|34,00|3,00|15,00|0,00|0,00|0,00|0,00")}));
        Tecla(Qt::Key_F3);
        QVERIFY(acumulados->graAcumulados->isVisibleTo(w));
        // The chart shows the one month's "Importe Ventas".
        QCOMPARE(pruebas::ValoresGrafico(acumulados->graAcumulados), QList<double>{34.0});
        // Another article empties the monthly figures too.
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Linea(w, articulos::kReferencia)->text(), QStringLiteral("B"));
        QCOMPARE(acumulados->lvAcumulados->topLevelItemCount(), 0);
        gModoB = modoB;
        gDual = dual;
    }

    // A document of any counted kind dated before the first sale opens the
    // monthly tab at its own month and counts in "Suma". "Today" 20-03-2026,
    // series B off; the sale FV1 10-03-2026 1 x 12; the earlier document of
    // 15-01-2026 2 x 5 = 10, in the sales or the purchases columns by its kind.
    void acumuladosAntesDeLaPrimeraVenta_data() {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QStringList>("filas");
        // Purchases: January 2 (10); Suma 1 (12) and 2 (10); the mean over three months.
        const QStringList compra{QStringLiteral("enero 2026|0,00|0,00|2,00|10,00"), QStringLiteral("febrero 2026|0,00|0,00|0,00|0,00"),
                                 QStringLiteral("marzo 2026|1,00|12,00|0,00|0,00"), QStringLiteral("Suma|1,00|12,00|2,00|10,00"),
                                 QStringLiteral("Media Mensual|0,33|4,00|0,67|3,33")};
        QTest::newRow("factura de compra") << "Facturas de Compra" << compra;
        QTest::newRow("albarán de compra") << "Albaranes de Compra" << compra;
        // A sales delivery note: the sales add 1 + 2 = 3 (12 + 10 = 22).
        QTest::newRow("albarán de venta")
            << "Albaranes de Venta"
            << QStringList{QStringLiteral("enero 2026|2,00|10,00|0,00|0,00"), QStringLiteral("febrero 2026|0,00|0,00|0,00|0,00"),
                           QStringLiteral("marzo 2026|1,00|12,00|0,00|0,00"), QStringLiteral("Suma|3,00|22,00|0,00|0,00"),
                           QStringLiteral("Media Mensual|1,00|7,33|0,00|0,00")};
    }
    void acumuladosAntesDeLaPrimeraVenta() {
        QFETCH(QString, documento);
        QFETCH(QStringList, filas);
        Articulo(QStringLiteral("C"));
        pruebas::Documento(QStringLiteral("Facturas de Venta"), 1, {{QStringLiteral("Fecha"), QDate(2026, 3, 10)}},
                           {{QStringLiteral("C"), 1, 12}});
        pruebas::Documento(documento, 2, {{QStringLiteral("Fecha"), QDate(2026, 1, 15)}}, {{QStringLiteral("C"), 2, 5}});
        const bool modoB = gModoB, dual = gDual;
        gModoB = false;
        gDual = false;
        auto* w = qobject_cast<frmArticulos*>(AbrirDesde(QStringLiteral("mnuFicArticulos")));
        QVERIFY(w);
        Tecla(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Linea(w, articulos::kReferencia)->text(), QStringLiteral("C"));
        pruebas::HacerPestanas(w);
        auto* acumulados = w->findChild<PestanaAcumulados*>();
        QVERIFY(acumulados);
        w->PestanaSeleccionada(3);
        acumulados->hoy = QDate(2026, 3, 20);
        Tecla(Qt::Key_F5);
        const QStringList vistas = pruebas::FilasTexto(acumulados->lvAcumulados);
        gModoB = modoB;
        gDual = dual;
        QCOMPARE(vistas, filas);
    }

    // The level-0 gate, titled with the window's caption: asked by the first
    // calculation, passed by the next one, on the other tab too; F8 prints
    // each tab's list under the article's title.
    void puertaUnaVez() {
        pruebas::ContrasenaGuion contrasena;
        Articulo(QStringLiteral("A"));
        auto* w = qobject_cast<frmArticulos*>(AbrirDesde(QStringLiteral("mnuFicArticulos")));
        QVERIFY(w);
        GuardarContrasena(AccesoEstadisticas, QStringLiteral("Roble"));
        pruebas::ContrasenaGuion::respuestas = {QStringLiteral("Roble")};
        pruebas::HacerPestanas(w);
        auto* estadisticas = w->findChild<QTreeWidget*>(QStringLiteral("lvEstadisticas"));
        auto* acumulados = w->findChild<QTreeWidget*>(QStringLiteral("lvAcumulados"));
        w->PestanaSeleccionada(2);
        Tecla(Qt::Key_F5);
        Tecla(Qt::Key_F8);  // the printed lists are titled with the article
        w->PestanaSeleccionada(3);
        Tecla(Qt::Key_F5);
        Tecla(Qt::Key_F8);
        const QStringList textos = e->impresion.Textos();
        QVERIFY(textos.contains(QStringLiteral("Estadísticas del articulo : A - A")));
        QVERIFY(textos.contains(QStringLiteral("Acumulados del articulo : A - A")));
        QCOMPARE(pruebas::ContrasenaGuion::preguntas, QStringList{QStringLiteral("Artículos: Introduzca la contraseña para esta opción.")});
        QCOMPARE(estadisticas->topLevelItem(0)->text(0), QStringLiteral("Beneficio Actual"));
        QVERIFY(acumulados->topLevelItemCount() >= 3);  // the current month, "Suma", "Media Mensual"
    }
};

REGISTRAR_PRUEBA(PruebaFigurasArticulo)
REGISTRAR_PRUEBA(PruebaVentanaFigurasArticulo)

}  // namespace PRUEBA_UNICA

#include "tst_FigurasArticulo.moc"
