// The lazy record list on its own, as any list window uses it: rows read in
// batches from an open query, the database held only while rows remain, the
// rows read before a failure kept, and the sort by the engine's text order
// carrying the ticks and the current row with their rows; Qt's model
// checker over all of it.

#include "gui/ModeloRegistros.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <stdexcept>

namespace PRUEBA_UNICA {

namespace {

QStringList Columna(const ModeloRegistros& m, int c) {
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i) r << m.Texto(i, c);
    return r;
}

// A batch source of records 1 .. registros, each a row of its number and
// "R<number>" but every tenth, which makes none.
ModeloRegistros::Lector Registros(int registros) {
    auto siguiente = std::make_shared<int>(1);
    return [=](int n, std::vector<QStringList>& filas) {
        for (int k = 0; k < n && *siguiente <= registros; ++k, ++*siguiente)
            if (*siguiente % 10 != 0) filas.push_back({QString::number(*siguiente), QStringLiteral("R%1").arg(*siguiente)});
        return *siguiente <= registros;
    };
}

}  // namespace

class PruebaModeloRegistros : public QObject {
    Q_OBJECT
    std::shared_ptr<db::BaseDatos> bd;

    // The clients in code order, each row its code and name.
    void AbrirClientes(ModeloRegistros& m, ModeloRegistros::Constructor construir = {}) {
        if (!construir) construir = [](const db::Consulta& q) { return QStringList{q.Texto(0), q.Texto(1)}; };
        auto q = std::make_unique<db::Consulta>(*bd, db::SentenciaSql("SELECT Codigo, \"Razon Social\" FROM Clientes ORDER BY Codigo"));
        m.Abrir(std::move(q), std::move(construir), std::exchange(bd, nullptr));
    }

private slots:
    void init() {
        bd = std::make_shared<db::BaseDatos>(db::BaseDatos::Abrir(pruebas::CrearEmpresa(1)));
        const char* nombres[] = {"pino", "Álamo", "roble", "Pino", "haya", "Ñandubay", "nogal"};
        int codigo = 0;
        for (const char* n : nombres)
            pruebas::Fila(*bd, QStringLiteral("Clientes"))
                .Con(QStringLiteral("Codigo"), ++codigo)
                .Con(QStringLiteral("Razon Social"), QString::fromUtf8(n))
                .Guardar();
    }
    void cleanup() { bd.reset(); }

    void porLotes() {
        ModeloRegistros m;
        m.EstablecerColumnas({QStringLiteral("Codigo"), QStringLiteral("Razon Social")}, {true, false});
        std::weak_ptr<db::BaseDatos> origen = bd;
        AbrirClientes(m);
        QVERIFY(m.Cargar(3));
        QCOMPARE(Columna(m, 0), (QStringList{"1", "2", "3"}));
        QVERIFY(m.Pendiente() && m.canFetchMore({}));
        QVERIFY(!origen.expired());  // held while rows remain
        // The view's own requests wait until it shows the last row read.
        bool alFinal = false;
        m.EstablecerAlFinal([&] { return alFinal; });
        QVERIFY(!m.canFetchMore({}));
        alFinal = true;
        m.fetchMore({});
        QCOMPARE(m.rowCount(), 7);
        QVERIFY(!m.Pendiente() && !m.canFetchMore({}));
        QVERIFY(origen.expired());  // let go with the last row
        QCOMPARE(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
        m.Vaciar();
        QCOMPARE(m.rowCount(), 0);
    }

    // A row that cannot be read ends the reading; the rows before it stay.
    void falloAlLeer() {
        ModeloRegistros m;
        m.EstablecerColumnas({QStringLiteral("Codigo"), QStringLiteral("Razon Social")}, {});
        AbrirClientes(m, [](const db::Consulta& q) {
            if (q.Entero(0) == 4) throw std::runtime_error("fila ilegible");
            return QStringList{q.Texto(0), q.Texto(1)};
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m.CargarTodo());
        QCOMPARE(Columna(m, 0), (QStringList{"1", "2", "3"}));
        QVERIFY(!m.Pendiente());
        QVERIFY(!m.Cargar(5));
    }

    void ordenar_data() {
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<QStringList>("nombres");
        // Case and accents as the engine compares them; equal keys keep the query's order.
        QTest::newRow("ascendente") << false << QStringList{"Álamo", "haya", "nogal", "Ñandubay", "pino", "Pino", "roble"};
        QTest::newRow("descendente") << true << QStringList{"roble", "pino", "Pino", "Ñandubay", "nogal", "haya", "Álamo"};
    }
    void ordenar() {
        QFETCH(bool, descendente);
        QFETCH(QStringList, nombres);
        ModeloRegistros m;
        m.EstablecerColumnas({QStringLiteral("Codigo"), QStringLiteral("Razon Social")}, {});
        m.EstablecerCasillas(true);
        AbrirClientes(m);
        m.CargarTodo();
        QVERIFY(m.setData(m.index(2, 0), Qt::Checked, Qt::CheckStateRole));  // "roble"
        const QPersistentModelIndex actual(m.index(4, 1));                    // "haya"
        m.Ordenar(1, descendente);
        QCOMPARE(Columna(m, 1), nombres);
        for (int i = 0; i < m.rowCount(); ++i) QCOMPARE(m.Marcada(i), m.Texto(i, 1) == QLatin1String("roble"));
        QCOMPARE(actual.data().toString(), QStringLiteral("haya"));
        // The arrow sits on the sort column only, and turns with the direction.
        m.EstablecerIndicador(1, descendente);
        QVERIFY(!m.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
        const QIcon flecha = m.headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
        QVERIFY(!flecha.isNull());
        m.EstablecerIndicador(1, !descendente);
        QVERIFY(m.headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey() != flecha.cacheKey());
    }

    // Every change the list makes, as Qt's model checker sees it (it asks
    // for more rows itself on each one): the rows of a query or of a batch
    // source read a batch at a time to the last, in their order, then
    // ticked, sorted, the arrow moved, a row added and the list emptied.
    void comprobadoPorQt_data() {
        QTest::addColumn<bool>("porLotes");
        QTest::newRow("consulta") << false;
        QTest::newRow("lector por lotes") << true;
    }
    void comprobadoPorQt() {
        QFETCH(bool, porLotes);
        constexpr int kRegistros = 450;  // more than two batches
        ModeloRegistros m;
        QAbstractItemModelTester comprobador(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.EstablecerColumnas({QStringLiteral("Codigo"), QStringLiteral("Razon Social")}, {true, false});
        m.EstablecerCasillas(true);
        QStringList esperados;
        if (porLotes) {
            m.AbrirLector(Registros(kRegistros));
            for (int i = 1; i <= kRegistros; ++i)
                if (i % 10 != 0) esperados << QString::number(i);
        } else {
            bd->Execute("WITH RECURSIVE n(i) AS (SELECT 8 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO Clientes (Codigo, \"Razon Social\") SELECT i, 'R' || i FROM n",
                        {db::Valor(kRegistros)});
            AbrirClientes(m);
            for (int i = 1; i <= kRegistros; ++i) esperados << QString::number(i);
        }
        QSignalSpy insertadas(&m, &QAbstractItemModel::rowsInserted);
        QVERIFY(m.Cargar(3));
        while (m.canFetchMore({})) m.fetchMore({});
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(Columna(m, 0), esperados);
        QVERIFY(insertadas.size() >= 3);
        for (const QList<QVariant>& s : insertadas) QVERIFY(s.at(2).toInt() - s.at(1).toInt() < ModeloRegistros::kLote);

        for (int fila : {0, 5, 200}) QVERIFY(m.setData(m.index(fila, 0), Qt::Checked, Qt::CheckStateRole));
        const QStringList marcadas{m.Texto(0, 0), m.Texto(5, 0), m.Texto(200, 0)};
        m.Ordenar(1, true);
        QStringList vistas;
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.Marcada(i)) vistas << m.Texto(i, 0);
        vistas.sort();
        QStringList ordenadas = marcadas;
        ordenadas.sort();
        QCOMPARE(vistas, ordenadas);
        m.EstablecerIndicador(1, true);
        m.EstablecerIndicador(-1, false);
        m.AnadirFila({QStringLiteral("0"), QStringLiteral("Nueva")});
        QCOMPARE(m.Texto(m.rowCount() - 1, 1), QStringLiteral("Nueva"));
        m.Vaciar();
        QCOMPARE(m.rowCount(), 0);
    }

    // End before the count: the last rows show under the ones read, and
    // take their places when the record numbers come; any other read drops
    // them first, and a list too short for them is read whole.
    void ultimasAntesDeContar_data() {
        QTest::addColumn<QString>("despues");
        QTest::addColumn<QStringList>("codigos");
        const QStringList todos{"1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("contada") << "claves" << todos;
        QTest::newRow("con registros borrados") << "pocas claves" << QStringList{"1", "2", "7"};
        QTest::newRow("leída entera") << "todo" << todos;
        QTest::newRow("contada aquí") << "contar" << todos;
        QTest::newRow("lista corta") << "corta" << todos;
    }
    void ultimasAntesDeContar() {
        QFETCH(QString, despues);
        QFETCH(QStringList, codigos);
        ModeloRegistros m;
        QAbstractItemModelTester comprobador(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.EstablecerColumnas({QStringLiteral("Codigo"), QStringLiteral("Razon Social")}, {true, false});
        m.EstablecerCasillas(true);
        const std::shared_ptr<db::BaseDatos> base = bd;
        const auto construir = [](const db::Consulta& q) { return QStringList{q.Texto(0), q.Texto(1)}; };
        AbrirClientes(m);
        m.EstablecerAcceso(
            [base](bool inverso, int saltar) {
                return std::make_unique<db::Consulta>(*base,
                                                      inverso ? db::SentenciaSql("SELECT Codigo, \"Razon Social\" FROM Clientes ORDER BY Codigo DESC LIMIT -1 OFFSET ?")
                                                              : db::SentenciaSql("SELECT Codigo, \"Razon Social\" FROM Clientes ORDER BY Codigo LIMIT -1 OFFSET ?"),
                                                      db::Parametros{db::Valor(saltar)});
            },
            [base] { return static_cast<int>(base->Scalar(db::SentenciaSql("SELECT count(*) FROM Clientes")).Entero()); });
        const bool corta = despues == QLatin1String("corta");
        QVERIFY(m.Cargar(corta ? 5 : 2));
        if (corta) {
            QVERIFY(!m.MostrarUltimas(3));
            QVERIFY(!m.Pendiente());
            QCOMPARE(m.Ultimas(), 0);
            QCOMPARE(Columna(m, 0), codigos);
            return;
        }
        QVERIFY(m.MostrarUltimas(2));
        QCOMPARE(Columna(m, 0), (QStringList{"1", "2", "6", "7"}));
        QVERIFY(!m.canFetchMore({}) && m.Pendiente() && !m.Contada());
        QVERIFY(m.setData(m.index(3, 0), Qt::Checked, Qt::CheckStateRole));
        const QPersistentModelIndex septima = m.index(3, 0);
        if (despues == QLatin1String("todo")) m.CargarTodo();
        if (despues == QLatin1String("contar")) m.Contar();
        if (despues.endsWith(QLatin1String("claves"))) {
            std::vector<std::int64_t> claves;
            for (const QString& c : codigos)
                claves.push_back(base->Scalar(db::SentenciaSql("SELECT rowid FROM Clientes WHERE Codigo = ?"), {db::Valor(c.toInt())}).Entero());
            m.EstablecerClaves(claves, [base](std::int64_t clave) {
                return std::make_unique<db::Consulta>(*base, db::SentenciaSql("SELECT Codigo, \"Razon Social\" FROM Clientes WHERE rowid = ?"),
                                                      db::Parametros{db::Valor::Largo(clave)});
            });
        }
        QCOMPARE(m.Ultimas(), 0);
        QCOMPARE(Columna(m, 0), codigos);
        QCOMPARE(Columna(m, 1).last(), QStringLiteral("nogal"));
        // Kept with its row when the rows between went in above it; dropped with it otherwise.
        if (despues == QLatin1String("claves")) {
            QCOMPARE(septima.row(), 6);
            QVERIFY(m.Marcada(6));
        } else {
            QVERIFY(!septima.isValid());
        }
        QVERIFY(!QTest::currentTestFailed());
    }
};

REGISTRAR_PRUEBA(PruebaModeloRegistros)

}  // namespace PRUEBA_UNICA

#include "tst_ModeloRegistros.moc"
