// The stock a document line moves (its article's and its components') and the
// prices a purchase line posts, on the conversion company's articles.

#include "EmpresaConversion.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modPosteoCompras.h"
#include "documents/modStock.h"
#include "support/Pruebas.h"

#include <QMap>

namespace PRUEBA_UNICA {

using pruebas::Cambios;
using pruebas::Existencias;

class PruebaStock : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::PrepararConversion(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // The components' part of a line's move: what changes besides the
    // article's own stock.
    void componentes_data() {
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<OperacionStock>("operacion");
        QTest::addColumn<QStringList>("cambios");
        const auto menos = OperacionStock::Menos, mas = OperacionStock::Mas;
        // A 10 - 3 x 2 = 4; B 1 - 3 x 0,5 = -0,5: below 0 is allowed.
        QTest::newRow("P por 3, salida") << "P" << 3.0 << menos << QStringList{"A=4", "B=-0,5"};
        QTest::newRow("P por 3, entrada") << "P" << 3.0 << mas << QStringList{"A=16", "B=2,5"};
        QTest::newRow("referencia en minúsculas") << "p" << 1.0 << menos << QStringList{"A=8", "B=0,5"};
        QTest::newRow("cantidad 0") << "P" << 0.0 << menos << QStringList{};
        QTest::newRow("no compuesto, con filas") << "N" << 3.0 << menos << QStringList{};
        QTest::newRow("compuesto sin filas") << "V" << 3.0 << menos << QStringList{};
        QTest::newRow("no existe") << "ZZ" << 3.0 << menos << QStringList{};
        // P moves only its own stock (5 - 2), not A and B through it; A is
        // listed twice and moves twice (10 - 2 - 6).
        QTest::newRow("componente compuesto y repetido") << "Q" << 2.0 << menos << QStringList{"A=2", "P=3"};
        // E's empty quantity moves 0; F's empty stock counts 0; a component not
        // on file is passed over.
        QTest::newRow("cantidad y stock vacíos") << "W" << 2.0 << menos << QStringList{"F=-2"};
    }
    void componentes() {
        QFETCH(QString, articulo);
        QFETCH(double, cantidad);
        QFETCH(OperacionStock, operacion);
        QFETCH(QStringList, cambios);
        const auto antes = Existencias();
        ActualizarStockLinea(articulo, cantidad, operacion);
        QStringList otros = Cambios(antes);
        otros.removeIf([&](const QString& c) { return c.startsWith(articulo.toUpper() + QLatin1Char('=')); });
        QCOMPARE(otros, cambios);
    }

    void actualizarStockLinea_data() {
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<OperacionStock>("operacion");
        QTest::addColumn<bool>("movido");
        QTest::addColumn<QStringList>("cambios");
        const auto menos = OperacionStock::Menos, mas = OperacionStock::Mas;
        QTest::newRow("simple") << "A" << 2.0 << menos << true << QStringList{"A=8"};
        QTest::newRow("compuesto") << "P" << 3.0 << menos << true << QStringList{"A=4", "B=-0,5", "P=2"};
        QTest::newRow("compuesto, entrada") << "P" << 1.5 << mas << true << QStringList{"A=13", "B=1,75", "P=6,5"};
        QTest::newRow("compuesto sin stock") << "C" << 3.0 << menos << false << QStringList{};
        QTest::newRow("sin stock") << "S" << 3.0 << mas << false << QStringList{};
        // An empty flag is not "off".
        QTest::newRow("indicador vacío") << "G" << 3.0 << menos << false << QStringList{};
        QTest::newRow("no existe") << "ZZ" << 3.0 << menos << false << QStringList{};
        QTest::newRow("sin artículo") << "" << 3.0 << menos << false << QStringList{};
        QTest::newRow("línea de albarán") << "ALBARA2400007" << 3.0 << menos << false << QStringList{};
    }
    void cantidadStock_data() {
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("movida");
        QTest::newRow("más decimales") << 1.234 << 1.23;
        QTest::newRow("media") << 1.235 << 1.24;
        QTest::newRow("negativa") << -1.235 << -1.24;
        QTest::newRow("exacta") << 2.0 << 2.0;
    }
    void cantidadStock() {
        QFETCH(double, cantidad);
        QFETCH(double, movida);
        QCOMPARE(CantidadStock(cantidad), movida);
    }

    void actualizarStockLinea() {
        QFETCH(QString, articulo);
        QFETCH(double, cantidad);
        QFETCH(OperacionStock, operacion);
        QFETCH(bool, movido);
        QFETCH(QStringList, cambios);
        const auto antes = Existencias();
        QCOMPARE(ActualizarStockLinea(articulo, cantidad, operacion), movido);
        QCOMPARE(Cambios(antes), cambios);
    }

    // M: stock 0, last purchase price 12,5, average 7, margins 25, empty and
    // 33, the other six 0, every sale price 99. S the same with its stock
    // not kept. Three received, as a saved purchase delivery note posts them:
    // the net price is the last purchase price, the sale prices follow it and
    // the average weighs it in (at stock 0 before, the average is that price).
    void preciosCompra_data() {
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<bool>("actualizarPVP");
        QTest::addColumn<int>("principal");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("descuento");
        QTest::addColumn<QStringList>("cambios");
        QTest::addColumn<QString>("precios");  // last purchase price, PVP 1 to 4 and 9, average
        const QStringList tres{"M=3"};
        // The net price: 10 less 50 %.
        QTest::newRow("con PVP") << "M" << true << 2 << 2 << 10.0 << 50.0 << tres << "M|5|6,25|5|6,65|5|5|5";
        QTest::newRow("sin PVP") << "M" << false << 2 << 2 << 10.0 << 50.0 << tres << "M|5|99|99|99|99|99|5";
        // 7,3 + 25 % = 9,125; 7,3 + 33 % = 9,709: a Single, not rounded to cents.
        QTest::newRow("margen con decimales") << "M" << true << 2 << 2 << 7.3 << 0.0 << tres << "M|7,3|9,125|7,3|9,709|7,3|7,3|7,3";
        // A line given away, at no price or below it reprices nothing; the
        // last purchase price and the average still take its net price.
        QTest::newRow("regalado") << "M" << true << 2 << 2 << 10.0 << 100.0 << tres << "M|0|99|99|99|99|99|0";
        QTest::newRow("precio 0") << "M" << true << 2 << 2 << 0.0 << 0.0 << tres << "M|0|99|99|99|99|99|0";
        QTest::newRow("descuento de más") << "M" << true << 2 << 2 << 10.0 << 110.0 << tres << "M|-1|99|99|99|99|99|-1";
        QTest::newRow("precio negativo") << "M" << true << 2 << 2 << -5.0 << 0.0 << tres << "M|-5|99|99|99|99|99|-5";
        // The net price as the line holds it, a Single: not cut to cents.
        QTest::newRow("precio con más decimales") << "M" << true << 2 << 2 << 10.004 << 0.0 << tres << "M|10,004|12,505|10,004|13,30532|10,004|10,004|10,004";
        // Its stock not kept: neither the stock nor the average move.
        QTest::newRow("stock no actualizado") << "S" << true << 2 << 2 << 10.0 << 50.0 << QStringList{} << "S|5|6,25|5|6,65|5|5|7";
        QTest::newRow("en minúsculas") << "m" << true << 2 << 2 << 10.0 << 50.0 << tres << "M|5|6,25|5|6,65|5|5|5";
        // In the main currency: 1.663,86 pesetas are 10 euros.
        QTest::newRow("documento en pesetas") << "M" << true << 2 << 1 << 1663.86 << 50.0 << tres << "M|5|6,25|5|6,65|5|5|5";
        // 10 euros are 1.663,86 pesetas, 1.664 with the pesetas' no decimals,
        // as the calculated fields show it; 1.664 + 33 % = 2.213,12.
        QTest::newRow("documento en euros") << "M" << true << 1 << 2 << 10.0 << 0.0 << tres
                                            << "M|1.664|2.080|1.664|2213,12|1.664|1.664|1.664";
    }
    void preciosCompra() {
        QFETCH(QString, articulo);
        QFETCH(bool, actualizarPVP);
        QFETCH(int, principal);
        QFETCH(int, moneda);
        QFETCH(double, precio);
        QFETCH(double, descuento);
        QFETCH(QStringList, cambios);
        QFETCH(QString, precios);
        gActualizarPVP = actualizarPVP;
        gMonedaPrincipal = static_cast<std::int16_t>(principal);
        const db::SentenciaSql consulta("SELECT \"Referencia\", \"Ultimo Precio Compra\", \"PVP 1\", \"PVP 2\", \"PVP 3\", "
                                        "\"PVP 4\", \"PVP 9\", \"Precio Medio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = ?");
        const auto antes = Existencias();
        PosteoCompras::Postear({articulo, 3, exacto::Decimal::DeDoble(precio), descuento}, moneda);
        QCOMPARE(pruebas::Filas(consulta, {db::Valor(articulo)}), QStringList{precios});
        QCOMPARE(Cambios(antes), cambios);
    }

    void preciosDeArticuloQueNoExiste() {
        gActualizarPVP = true;
        const QStringList antes = pruebas::Filas("SELECT * FROM \"Articulos\" ORDER BY rowid");
        PosteoCompras::Postear({QStringLiteral("ZZ"), 3, exacto::Decimal::DeEntero(10), 0}, 2);
        PosteoCompras::Postear({QString(), 3, exacto::Decimal::DeEntero(10), 0}, 2);
        QCOMPARE(pruebas::Filas("SELECT * FROM \"Articulos\" ORDER BY rowid"), antes);
    }
};

REGISTRAR_PRUEBA(PruebaStock)

}  // namespace PRUEBA_UNICA

#include "tst_Stock.moc"
