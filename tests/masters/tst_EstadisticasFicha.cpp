// The statistics of the family and tax-type windows: the figures on the
// company of EmpresaFiguras.cpp, worked out by hand from its lines, and the
// tab on screen.

#include "EmpresaFiguras.h"

#include "core/modVariablesPublicas.h"
#include "masters/families/modFigurasFicha.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QFile>

using figuras::OpcionesEstadisticas;
using figuras::Tabla;

namespace {

// Family 1 with the columns [Todos], 5 - Nave, 7 - Cocina; no range, series B off.
//  sales: FV all 20,25 (146), work 5 2,125 -> 2,13 (21), work 7 3,125 -> 3,13 (55);
//         AV all 5,125 -> 5,13 (22), work 5 0,125 -> 0,13 (2), work 7 5 (20)
//  purchases: FC all 13 (42), work 5 10 (30), work 7 2 (8); AC all 3,25 (5), work 5 3,25 (5)
const QStringList kFamilia1{
    QStringLiteral("Saldo Actual|121,00|-12,00|67,00"),
    QStringLiteral("Stock Vendido|25,38|2,26|8,13"),
    QStringLiteral("Importe Vendido|168,00|23,00|75,00"),
    QStringLiteral("Stock Comprado|16,25|13,25|2,00"),
    QStringLiteral("Importe Comprado|47,00|35,00|8,00"),
    QStringLiteral("Fecha Ultima Venta|02-04-2026|25-02-2026|02-04-2026"),
    QStringLiteral("Fecha Ultima Compra|01-02-2026|01-02-2026|15-01-2026"),
};

QStringList Ceros(const QStringList& rotulos, const QString& ultimas) {
    QStringList r;
    for (const QString& x : rotulos) r << x + QStringLiteral("|0,00|0,00|0,00");
    r << QStringLiteral("Fecha Ultima Venta") + ultimas << QStringLiteral("Fecha Ultima Compra") + ultimas;
    return r;
}

const QStringList kRotulos{QStringLiteral("Saldo Actual"), QStringLiteral("Stock Vendido"), QStringLiteral("Importe Vendido"),
                           QStringLiteral("Stock Comprado"), QStringLiteral("Importe Comprado")};

// The error number a calculation ends with, 0 when it completes.
long Calcular(const VinculoFicha& v, const OpcionesEstadisticas& o, Tabla& t) {
    try {
        figuras::CalcularEstadisticas(v, o, t);
    } catch (const ErrorSistema& e) {
        return e.Numero();
    }
    return 0;
}

}  // namespace

class PruebaFigurasEstadisticas : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::PrepararFiguras(); }
    void cleanup() {
        gBaseDatos.Close();
        QFile::remove(QStringLiteral("03.MDB"));
    }

    void figuras_data() {
        QTest::addColumn<bool>("tipos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("modoB");
        QTest::addColumn<bool>("otras");
        QTest::addColumn<QString>("desde");  // empty: no date range
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("filas");

        QTest::newRow("familia: obra de la cabecera en ventas, de la línea en compras")
            << false << "1" << false << false << "" << "" << kFamilia1;
        // In range: FV2, FV3, FV4 8,125 -> 8,13 (115), work 7 3,13 (55); AV11 0,13 (2)
        // in work 5; AC31 0,25 (2) in work 5 on the first day; FC21 falls before it.
        QTest::newRow("entre fechas, ambas incluidas")
            << false << "1" << false << false << "01-02-2026" << "31-03-2026"
            << QStringList{QStringLiteral("Saldo Actual|115,00|0,00|55,00"),
                           QStringLiteral("Stock Vendido|8,26|0,13|3,13"),
                           QStringLiteral("Importe Vendido|117,00|2,00|55,00"),
                           QStringLiteral("Stock Comprado|0,25|0,25|0,00"),
                           QStringLiteral("Importe Comprado|2,00|2,00|0,00"),
                           QStringLiteral("Fecha Ultima Venta|31-03-2026|25-02-2026|20-02-2026"),
                           QStringLiteral("Fecha Ultima Compra|01-02-2026|01-02-2026|")};
        QTest::newRow("un solo día")
            << false << "1" << false << false << "20-02-2026" << "20-02-2026"
            << QStringList{QStringLiteral("Saldo Actual|55,00|0,00|55,00"),
                           QStringLiteral("Stock Vendido|3,13|0,00|3,13"),
                           QStringLiteral("Importe Vendido|55,00|0,00|55,00"),
                           QStringLiteral("Stock Comprado|0,00|0,00|0,00"),
                           QStringLiteral("Importe Comprado|0,00|0,00|0,00"),
                           QStringLiteral("Fecha Ultima Venta|20-02-2026||20-02-2026"),
                           QStringLiteral("Fecha Ultima Compra|||")};
        // Notes: NV41 1 (30) in work 5, NC51 2 (12) in work 7; their dates never count.
        QTest::newRow("serie B")
            << false << "1" << true << false << "" << ""
            << QStringList{QStringLiteral("Saldo Actual|139,00|18,00|55,00"),
                           kFamilia1[1], kFamilia1[2], kFamilia1[3], kFamilia1[4],
                           QStringLiteral("Stock Notas Venta|1,00|1,00|0,00"),
                           QStringLiteral("Importe Notas Venta|30,00|30,00|0,00"),
                           QStringLiteral("Stock Notas Compra|2,00|0,00|2,00"),
                           QStringLiteral("Importe Notas Compra|12,00|0,00|12,00"),
                           kFamilia1[5], kFamilia1[6]};
        // 02.MDB adds FV 1,125 -> 1,13 (11), of which 0,13 (1) in work 5 on 15-03-2026.
        QTest::newRow("otras empresas")
            << false << "1" << false << true << "" << ""
            << QStringList{QStringLiteral("Saldo Actual|132,00|-11,00|67,00"),
                           QStringLiteral("Stock Vendido|26,51|2,39|8,13"),
                           QStringLiteral("Importe Vendido|179,00|24,00|75,00"),
                           kFamilia1[3], kFamilia1[4],
                           QStringLiteral("Fecha Ultima Venta|02-04-2026|15-03-2026|02-04-2026"),
                           kFamilia1[6]};
        // ROBLE only: FV 3,125 -> 3,13 (55), work 5 0,13 (1), work 7 3 (54); AV12 5 (20)
        // in work 7; FC21 2 (8) in work 7; AC31 0,125 -> 0,13 (1) in work 5.
        QTest::newRow("tipo de impuesto")
            << true << "2" << false << false << "" << ""
            << QStringList{QStringLiteral("Saldo Actual|66,00|0,00|66,00"),
                           QStringLiteral("Stock Vendido|8,13|0,13|8,00"),
                           QStringLiteral("Importe Vendido|75,00|1,00|74,00"),
                           QStringLiteral("Stock Comprado|2,13|0,13|2,00"),
                           QStringLiteral("Importe Comprado|9,00|1,00|8,00"),
                           QStringLiteral("Fecha Ultima Venta|02-04-2026|10-01-2026|02-04-2026"),
                           QStringLiteral("Fecha Ultima Compra|01-02-2026|01-02-2026|15-01-2026")};
        QTest::newRow("familia sin artículos") << false << "4" << false << false << "" << "" << Ceros(kRotulos, "|||");
        QTest::newRow("familia sin ficha: sus líneas no cuentan")
            << false << "3" << false << false << "" << "" << Ceros(kRotulos, "|||");
    }
    void figuras() {
        QFETCH(bool, tipos);
        QFETCH(QString, codigo);
        QFETCH(bool, modoB);
        QFETCH(bool, otras);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        gModoB = modoB;
        OpcionesEstadisticas o;
        o.codigo = codigo;
        o.obras = pruebas::kObrasFiguras;
        o.otrasEmpresas = otras;
        o.conFechas = !desde.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        Tabla t;
        QCOMPARE(Calcular(tipos ? pruebas::VinculoTipos(codigo) : pruebas::VinculoFamilias(codigo), o, t), 0L);
        QCOMPARE(pruebas::FilasTexto(t), filas);
    }

    // The work columns follow the code order of [Obras]; without works only "[Todos]".
    void columnasObras() {
        QCOMPARE(figuras::ColumnasObras(), pruebas::kObrasFiguras);
        BaseDatosCompartida().Execute(QStringLiteral("DELETE FROM \"Obras\""));
        QCOMPARE(figuras::ColumnasObras(), QStringList());
        OpcionesEstadisticas o;
        o.codigo = QStringLiteral("1");
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(o.codigo), o, t), 0L);
        QCOMPARE(pruebas::FilasTexto(t).mid(0, 2), (QStringList{QStringLiteral("Saldo Actual|121,00"),
                                                                QStringLiteral("Stock Vendido|25,38")}));
    }

    // A code that is no whole number, or a ticked range with a bound that is
    // no date, ends the calculation with its rows and no figures.
    void errores_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<long>("numero");
        QTest::newRow("código vacío") << "" << "" << "" << 3075L;
        QTest::newRow("código no entero") << "1a" << "" << "" << 3075L;
        QTest::newRow("desde vacío") << "1" << "" << "31-03-2026" << 13L;
        QTest::newRow("hasta que no es fecha") << "1" << "01-01-2026" << "31-02-2026" << 13L;
    }
    void errores() {
        QFETCH(QString, codigo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(long, numero);
        OpcionesEstadisticas o;
        o.codigo = codigo;
        o.obras = pruebas::kObrasFiguras;
        o.conFechas = !desde.isEmpty() || !hasta.isEmpty();
        o.desde = desde;
        o.hasta = hasta;
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(codigo), o, t), numero);
        QStringList vacias;
        for (const QString& r : kRotulos) vacias << r + QStringLiteral("|||");
        vacias << QStringLiteral("Fecha Ultima Venta|||") << QStringLiteral("Fecha Ultima Compra|||");
        QCOMPARE(pruebas::FilasTexto(t), vacias);
    }

    // A company file without the purchase delivery notes fails after 01 and 02
    // were read: the cells keep their figures.
    void empresaIlegible() {
        pruebas::CrearEmpresa(3);
        db::BaseDatos::Abrir(QStringLiteral("03.MDB")).DropTable(QStringLiteral("Lineas Albaranes de Compra"));
        OpcionesEstadisticas o;
        o.codigo = QStringLiteral("1");
        o.obras = pruebas::kObrasFiguras;
        o.otrasEmpresas = true;
        Tabla t;
        QCOMPARE(Calcular(pruebas::VinculoFamilias(o.codigo), o, t), 3078L);
        QCOMPARE(pruebas::FilasTexto(t).mid(0, 3), (QStringList{QStringLiteral("Saldo Actual|132,00|-11,00|67,00"),
                                                                QStringLiteral("Stock Vendido|26,51|2,39|8,13"),
                                                                QStringLiteral("Importe Vendido|179,00|24,00|75,00")}));
    }
};

REGISTRAR_PRUEBA(PruebaFigurasEstadisticas)
#include "tst_EstadisticasFicha.moc"
