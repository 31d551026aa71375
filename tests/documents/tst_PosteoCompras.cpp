// What a purchase delivery-note line posts into its article and how a delete
// takes it out again, read back from the company file through SQLite itself.

#include "VistaGrabada.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/CicloDocumento.h"
#include "documents/modConversion.h"
#include "documents/modPosteoCompras.h"
#include "documents/purchase_document/modDocCompras.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

namespace {

using PosteoCompras::Linea;

// A figure as the cases give it: the Single the file holds, to the figure's decimals.
QString Como(const QString& leido, const QString& esperado) {
    const qsizetype coma = esperado.indexOf(QLatin1Char(','));
    const int decimales = coma < 0 ? 0 : static_cast<int>(esperado.size() - coma - 1);
    QString t = QString::number(double(static_cast<float>(leido.toDouble())), 'f', decimales);
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Stock, average, last purchase price and PVP 1 of an article, each as its figure.
QStringList Articulo(const QString& referencia, const QStringList& figuras) {
    const QStringList filas = pruebas::FilasSqlite(
        gRutaEmpresa, QStringLiteral("SELECT Stock, \"Precio Medio Compra\", \"Ultimo Precio Compra\", \"PVP 1\" FROM Articulos "
                                     "WHERE Referencia = '%1'")
                          .arg(referencia));
    if (filas.size() != 1) return {};
    const QStringList leidos = filas.first().split(QLatin1Char('|'));
    QStringList r;
    for (int i = 0; i < figuras.size(); ++i) r << Como(leidos.value(i), figuras[i]);
    return r;
}

// X: PVP 1 at margin 50 %, PVP 2 at 10 %, every PVP 7 and the last purchase price 1 to start with.
void ArticuloX(double stock, double medio, bool noActualizar) {
    pruebas::Campos c{{QStringLiteral("Referencia"), "X"},
                      {QStringLiteral("Stock"), stock},
                      {QStringLiteral("Precio Medio Compra"), static_cast<float>(medio)},
                      {QStringLiteral("Ultimo Precio Compra"), 1.0f},
                      {QStringLiteral("No Actualizar Stock"), noActualizar},
                      {QStringLiteral("Beneficio PVP 1"), 50.0f},
                      {QStringLiteral("Beneficio PVP 2"), 10.0f}};
    for (int k = 1; k <= 9; ++k) c.emplace_back(QStringLiteral("PVP %1").arg(k), 7.0f);
    pruebas::Registro(QStringLiteral("Articulos"), c);
}

// The ways a purchase line reaches its article's average.
enum class CaminoCompra { Linea, AlbaranGuardado, PedidoAAlbaran, PedidoAFactura, AlbaranDuplicado };

// 10 of X at 4 less 25 % (net 3) bought along 'camino'.
void ComprarPor(CaminoCompra camino) {
    const QString albaran = QStringLiteral("Albaranes de Compra");
    const QString pedido = QStringLiteral("Pedidos a Proveedores");
    const pruebas::Campos cabecera{{QStringLiteral("Fecha"), db::Valor(QDate(2024, 3, 1))}, {QStringLiteral("Proveedor"), 1}};
    const std::vector<pruebas::LineaPrueba> lineas{{QStringLiteral("X"), 10, 4, 25}};
    switch (camino) {
    case CaminoCompra::Linea: PosteoCompras::Postear({QStringLiteral("X"), 10, exacto::Decimal::DeEntero(4), 25}, 2); break;
    case CaminoCompra::AlbaranGuardado: {
        pruebas::Entorno entorno;
        pruebas::VistaGrabada vista(albaran);
        CicloDocumento ciclo(vista, DatosDocCompras(albaran));
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        ciclo.anade_registro();
        vista.Escribir(4, QStringLiteral("1"));
        LineasDocumento& l = ciclo.Lineas();
        l.PonerTexto(0, lineas::kArticulo, QStringLiteral("X"));
        l.PonerTexto(0, lineas::kCantidad, QStringLiteral("10,00"));
        l.PonerTexto(0, lineas::kPrecio, QStringLiteral("4,00"));
        l.PonerTexto(0, lineas::kDescuento, QStringLiteral("25"));
        ciclo.guarda_registro();
        QVERIFY(!ciclo.modificado() && !ciclo.enAlta());
        COMPROBAR_MENSAJES(entorno);
        break;
    }
    case CaminoCompra::PedidoAAlbaran:
    case CaminoCompra::PedidoAFactura:
        pruebas::Documento(pedido, 2400007, cabecera, lineas);
        QCOMPARE(GenerarDocumento(pedido, 2400007,
                                  camino == CaminoCompra::PedidoAAlbaran ? albaran : QStringLiteral("Facturas de Compra"), 2400031)
                     .numero,
                 2400031);
        break;
    case CaminoCompra::AlbaranDuplicado:
        // Stored without posting: only its duplicate posts.
        pruebas::Documento(albaran, 2400007, cabecera, lineas);
        QCOMPARE(GenerarDocumento(albaran, 2400007, albaran, 2400031).numero, 2400031);
        break;
    }
}

}  // namespace

class PruebaPosteoCompras : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::EmpresaEnEuros(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void postear_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("medio");
        QTest::addColumn<bool>("noActualizar");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("descuento");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<bool>("pvp");
        QTest::addColumn<QStringList>("figuras");  // stock, average, last price, PVP 1
        // (5 x 2 + 3 x 10) / 15; the net 3 plus its 50 %.
        QTest::newRow("10 a 4 - 25 %") << 5.0 << 2.0 << false << "X" << 10.0 << 4.0 << 25.0 << 2 << true
                                        << QStringList{"15", "2,6667", "3", "4,5"};
        // Units owed have no cost to weigh: the entry's net price.
        QTest::newRow("stock a 0") << -10.0 << 2.0 << false << "X" << 10.0 << 4.0 << 25.0 << 2 << true
                                   << QStringList{"0", "3", "3", "4,5"};
        QTest::newRow("stock negativo") << -5.0 << 2.0 << false << "X" << 10.0 << 4.0 << 25.0 << 2 << true
                                        << QStringList{"5", "3", "3", "4,5"};
        // A return of more than there is leaves nothing to value.
        QTest::newRow("devolución de más") << 5.0 << 2.0 << false << "X" << -8.0 << 4.0 << 25.0 << 2 << true
                                           << QStringList{"-3", "0", "3", "4,5"};
        QTest::newRow("medio guardado 0: el neto") << 5.0 << 0.0 << false << "X" << 10.0 << 4.0 << 25.0 << 2 << true
                                                   << QStringList{"15", "3", "3", "4,5"};
        QTest::newRow("No Actualizar Stock: solo precios") << 5.0 << 2.0 << true << "X" << 10.0 << 4.0 << 25.0 << 2 << true
                                                           << QStringList{"5", "2", "3", "4,5"};
        // The stock takes 1,234 as given; the average weighs 1,23 in: (5 x 2 + 3 x 1,23) / 6,234.
        QTest::newRow("1,234 con dos decimales") << 5.0 << 2.0 << false << "X" << 1.234 << 3.0 << 0.0 << 2 << true
                                                 << QStringList{"6,234", "2,1960", "3", "4,5"};
        QTest::newRow("precio 0: PVP sin tocar") << 5.0 << 2.0 << false << "X" << 10.0 << 0.0 << 0.0 << 2 << true
                                                 << QStringList{"15", "0,6667", "0", "7"};
        QTest::newRow("regalado: PVP sin tocar") << 5.0 << 2.0 << false << "X" << 10.0 << 4.0 << 100.0 << 2 << true
                                                 << QStringList{"15", "0,6667", "0", "7"};
        QTest::newRow("sin Actualizar PVP") << 5.0 << 2.0 << false << "X" << 10.0 << 4.0 << 25.0 << 2 << false
                                            << QStringList{"15", "2,6667", "3", "7"};
        // 1.000 pesetas reach the article as 6,01 euros, rounded as the
        // calculated fields show them: average (5 x 2 + 10 x 6,01) / 15.
        QTest::newRow("albarán en pesetas") << 5.0 << 2.0 << false << "X" << 10.0 << 1000.0 << 0.0 << 1 << true
                                            << QStringList{"15", "4,6733", "6,01", "9,015"};
        QTest::newRow("artículo que no existe") << 5.0 << 2.0 << false << "Y" << 10.0 << 4.0 << 25.0 << 2 << true
                                                << QStringList{"5", "2", "1", "7"};
        QTest::newRow("sin artículo") << 5.0 << 2.0 << false << "" << 10.0 << 4.0 << 25.0 << 2 << true
                                      << QStringList{"5", "2", "1", "7"};
    }
    void postear() {
        QFETCH(double, stock);
        QFETCH(double, medio);
        QFETCH(bool, noActualizar);
        QFETCH(QString, articulo);
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QFETCH(double, descuento);
        QFETCH(int, moneda);
        QFETCH(bool, pvp);
        QFETCH(QStringList, figuras);
        ArticuloX(stock, medio, noActualizar);
        gActualizarPVP = pvp;
        PosteoCompras::Postear({articulo, cantidad, exacto::Decimal::DeDoble(precio), descuento}, moneda);
        QCOMPARE(Articulo(QStringLiteral("X"), figuras), figuras);
        // Every margin gives its own price from the same net.
        if (figuras[3] == QLatin1String("4,5"))
            QCOMPARE(pruebas::FilasSqlite(gRutaEmpresa, QStringLiteral("SELECT \"PVP 2\", \"PVP 9\" FROM Articulos WHERE Referencia = 'X'")),
                     QStringList{"3.3|3.0"});
    }

    // A composite article moves its own stock and its components'.
    void compuesto() {
        const auto articulo = [](const char* referencia, double stock, bool compuesto) {
            pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), referencia},
                                                            {QStringLiteral("Stock"), stock},
                                                            {QStringLiteral("Compuesto"), compuesto}});
        };
        articulo("A", 10, false);
        articulo("B", 1, false);
        articulo("P", 5, true);
        int linea = 0;
        for (const auto& [referencia, cantidad] : {std::pair{"A", 2.0f}, std::pair{"B", 0.5f}})
            pruebas::Registro(QStringLiteral("Articulos Compuestos"), {{QStringLiteral("Articulo"), "P"},
                                                                       {QStringLiteral("Linea"), ++linea},
                                                                       {QStringLiteral("Referencia"), referencia},
                                                                       {QStringLiteral("Cantidad"), cantidad}});
        PosteoCompras::Postear({QStringLiteral("P"), 3, exacto::Decimal::DeEntero(4), 0}, 2);
        const QString sql = QStringLiteral("SELECT Referencia, Stock FROM Articulos ORDER BY Referencia");
        QCOMPARE(pruebas::FilasSqlite(gRutaEmpresa, sql), (QStringList{"A|16.0", "B|2.5", "P|8.0"}));
        QCOMPARE(Articulo(QStringLiteral("P"), {"0", "0"}), (QStringList{"8", "4"}));
        PosteoCompras::Revertir({{QStringLiteral("P"), 3, exacto::Decimal::DeEntero(4), 0}}, 2);
        QCOMPARE(pruebas::FilasSqlite(gRutaEmpresa, sql), (QStringList{"A|10.0", "B|1.0", "P|5.0"}));
        QCOMPARE(Articulo(QStringLiteral("P"), {"0", "0"}), (QStringList{"5", "4"}));
    }

    // The delete's reversal: ((S + Q) x A0 - a) / S; 0 at stock 0; lines of
    // an article whose stock is not kept, or of none, change nothing.
    void revertir_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("medio");
        QTest::addColumn<bool>("noActualizar");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QStringList>("figuras");
        QTest::addColumn<QStringList>("devueltos");
        QTest::newRow("15 a 2,5") << 15.0 << 2.5 << false << 10.0 << 2 << QStringList{"5", "1,5"} << QStringList{"X"};
        QTest::newRow("a stock 0") << 10.0 << 2.5 << false << 10.0 << 2 << QStringList{"0", "0"} << QStringList{"X"};
        // Not (5 x 10 - 30) / -5 = -4: below 0 nothing is left to value either.
        QTest::newRow("a stock negativo") << 5.0 << 10.0 << false << 10.0 << 2 << QStringList{"-5", "0"} << QStringList{"X"};
        QTest::newRow("No Actualizar Stock") << 15.0 << 2.5 << true << 10.0 << 2 << QStringList{"15", "2,5"} << QStringList{};
        // 10 at 4.000 pesetas less 25 % are 180,30 euros: (15 x 20 - 180,30) / 5.
        QTest::newRow("en pesetas") << 15.0 << 20.0 << false << 10.0 << 1 << QStringList{"5", "23,94"} << QStringList{"X"};
    }
    void revertir() {
        QFETCH(double, stock);
        QFETCH(double, medio);
        QFETCH(bool, noActualizar);
        QFETCH(double, cantidad);
        QFETCH(int, moneda);
        QFETCH(QStringList, figuras);
        QFETCH(QStringList, devueltos);
        ArticuloX(stock, medio, noActualizar);
        const exacto::Decimal precio = exacto::Decimal::DeEntero(moneda == 1 ? 4000 : 4);
        const QStringList r = PosteoCompras::Revertir({{QStringLiteral("X"), cantidad, precio, 25}, {QString(), 1, exacto::Decimal::DeEntero(1), 0}}, moneda);
        QCOMPARE(r, devueltos);
        QCOMPARE(Articulo(QStringLiteral("X"), figuras), figuras);
        // The last purchase price is the delete's, once the lines are gone.
        QCOMPARE(Articulo(QStringLiteral("X"), {"0", "0", "1"}).value(2), QStringLiteral("1"));
    }

    // Every way a purchase is posted weighs the same average: 10 at a net 3
    // into X's stock. Into no stock, or units owed, the average is the net
    // price, never the weighed mean of a negative stock (here -870).
    void medioPorCadaCamino_data() {
        QTest::addColumn<CaminoCompra>("camino");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("medio");
        QTest::addColumn<QStringList>("figuras");  // X's stock and average after
        const std::pair<const char*, CaminoCompra> caminos[] = {{"línea", CaminoCompra::Linea},
                                                                {"albarán guardado", CaminoCompra::AlbaranGuardado},
                                                                {"pedido a albarán", CaminoCompra::PedidoAAlbaran},
                                                                {"pedido a factura", CaminoCompra::PedidoAFactura},
                                                                {"albarán duplicado", CaminoCompra::AlbaranDuplicado}};
        for (const auto& [nombre, camino] : caminos) {
            QTest::addRow("%s, stock 0", nombre) << camino << 0.0 << 2.0 << QStringList{"10", "3,0000"};
            QTest::addRow("%s, stock negativo", nombre) << camino << -5.0 << 2.0 << QStringList{"5", "3,0000"};
            QTest::addRow("%s, deuda casi saldada", nombre) << camino << -9.0 << 100.0 << QStringList{"1", "3,0000"};
            QTest::addRow("%s, deuda saldada", nombre) << camino << -10.0 << 100.0 << QStringList{"0", "3,0000"};
            // (5 x 2 + 3 x 10) / 15.
            QTest::addRow("%s, stock positivo", nombre) << camino << 5.0 << 2.0 << QStringList{"15", "2,6667"};
        }
    }
    void medioPorCadaCamino() {
        QFETCH(CaminoCompra, camino);
        QFETCH(double, stock);
        QFETCH(double, medio);
        QFETCH(QStringList, figuras);
        ArticuloX(stock, medio, false);
        ComprarPor(camino);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Articulo(QStringLiteral("X"), figuras), figuras);
    }

    // Posting a line and reversing it gives the article back as it was.
    void postearYRevertir() {
        ArticuloX(5, 2, false);
        gActualizarPVP = true;
        const Linea l{QStringLiteral("X"), 10, exacto::Decimal::DeEntero(4), 25};
        PosteoCompras::Postear(l, 2);
        PosteoCompras::Revertir({l}, 2);
        QCOMPARE(Articulo(QStringLiteral("X"), {"0", "0,0000"}), (QStringList{"5", "2,0000"}));
        PosteoCompras::Postear(l, 2);
        QCOMPARE(Articulo(QStringLiteral("X"), {"0", "0,0000"}), (QStringList{"15", "2,6667"}));
    }

    // The last purchase price from the latest purchase left; kept when none is.
    void restaurarUltimoPrecio_data() {
        QTest::addColumn<bool>("otraCompra");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("otra compra") << true << "2,7";
        QTest::newRow("ninguna") << false << "1";
    }
    void restaurarUltimoPrecio() {
        QFETCH(bool, otraCompra);
        QFETCH(QString, ultimo);
        ArticuloX(5, 2, false);
        if (otraCompra) {
            pruebas::Documento(QStringLiteral("Albaranes de Compra"), 2400001,
                               {{QStringLiteral("Fecha"), db::Valor(QDate(2024, 1, 5))}, {QStringLiteral("Proveedor"), 1}},
                               {{QStringLiteral("X"), 2, 3, 10}});
        }
        PosteoCompras::RestaurarUltimoPrecio({QStringLiteral("X")});
        QCOMPARE(Articulo(QStringLiteral("X"), {"0", "0", ultimo}).value(2), ultimo);
    }
};

REGISTRAR_PRUEBA(PruebaPosteoCompras)

}  // namespace PRUEBA_UNICA

#include "tst_PosteoCompras.moc"
