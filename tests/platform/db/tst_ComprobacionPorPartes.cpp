// The whole of a file read in parts: every row of every table and every
// entry of every index read exactly once, whatever the index holds (one value
// repeated, nulls, descending columns, several columns, text by the program's
// collation, values of every kind), however small the parts; a damaged page
// of a table or of an index is found, also where a tree is read in one part.

#include "platform/db/BaseDatos.h"
#include "platform/db/ComprobacionPorPartes.h"
#include "platform/db/LecturaAparte.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QFile>
#include <stdexcept>

namespace PRUEBA_UNICA {

using namespace db;

namespace {

const QString kFichero = QStringLiteral("partes.db");
constexpr int kFilas = 2000;

// The file read whole in parts of about 'bytes': the rows and entries read.
std::int64_t LeerEntera(std::int64_t bytes, int* partes = nullptr) {
    LecturaAparte lectura(kFichero);
    ComprobacionPorPartes c(lectura, bytes);
    int n = 0;
    while (c.Siguiente())
        if (++n > 1000000) throw std::runtime_error("la comprobación no acaba");
    if (partes) *partes = n;
    return c.Leidas();
}

// Whether reading the whole file finds it damaged (3343).
bool HallaDano() {
    try {
        LeerEntera(4096);
    } catch (const ErrorSistema& e) {
        if (e.Numero() == error::FormatoNoReconocido) return true;
        throw;
    }
    return false;
}

// A table t of kFilas rows (a, b, t and x with values of every kind and
// nulls, c7 always 7, k their number, and a note that fills its pages), with
// the index given; without rowid, k is its key.
void CrearTabla(const QString& indice, bool sinRowid = false) {
    BaseDatos::Crear(kFichero).Close();
    pruebas::EjecutarSqlite(
        kFichero,
        QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT, t TEXT COLLATE ESPANOL, x, nota TEXT, c7 INTEGER DEFAULT 7, k INTEGER%1;"
                       "%2;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3) "
                       "INSERT INTO t (a, b, t, x, nota, k) SELECT "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE i % 10 END, "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE 'b' || (i % 7) END, "
                       "CASE i % 5 WHEN 0 THEN 'Álamo' WHEN 1 THEN 'álamo' WHEN 2 THEN 'ALAMO' WHEN 3 THEN '' ELSE NULL END, "
                       "CASE i % 6 WHEN 0 THEN i WHEN 1 THEN i * 0.5 WHEN 2 THEN 'x' || i WHEN 3 THEN randomblob(4) "
                       "WHEN 4 THEN NULL ELSE -i END, "
                       "printf('%.100c', 'n'), i FROM n")
            .arg(sinRowid ? QStringLiteral(" PRIMARY KEY) WITHOUT ROWID") : QStringLiteral(")"), indice)
            .arg(kFilas));
}

// A leaf of the tree 'nombre' in its middle.
qint64 HojaDe(const QString& nombre) {
    const QStringList hojas = pruebas::FilasSqlite(
        kFichero, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' ORDER BY pageno").arg(nombre));
    return hojas.isEmpty() ? 0 : hojas.value(hojas.size() / 2).toLongLong();
}

}  // namespace

class PruebaComprobacionPorPartes : public QObject {
    Q_OBJECT

private slots:
    void init() { QFile::remove(kFichero); }

    void indices_data() {
        QTest::addColumn<QString>("columnas");
        QTest::newRow("un valor repetido") << "c7";
        QTest::newRow("nulos y valores") << "a";
        QTest::newRow("descendente con nulos") << "a DESC";
        QTest::newRow("dos columnas con nulos, la segunda descendente") << "a, b DESC";
        QTest::newRow("tres columnas, la primera descendente") << "b DESC, a, t";
        QTest::newRow("texto por la colación del programa") << "t";
        QTest::newRow("valores de toda clase en una columna sin tipo") << "x";
        QTest::newRow("colación del índice, no de la columna") << "b COLLATE NOCASE";
    }
    // Read in parts of a few bytes (one entry or two each) and of a large
    // size, every row and every entry of the index is read once.
    void indices() {
        QFETCH(QString, columnas);
        CrearTabla(QStringLiteral("CREATE INDEX i ON t (%1)").arg(columnas));
        int pequenas = 0, grandes = 0;
        QCOMPARE(LeerEntera(1, &pequenas), std::int64_t{2 * kFilas});
        QCOMPARE(LeerEntera(ComprobacionPorPartes::kBytesPorParte, &grandes), std::int64_t{2 * kFilas});
        QVERIFY(pequenas > 2 * kFilas);
        QVERIFY(grandes < pequenas);
    }

    // A damaged page anywhere is found: a leaf of a table, of an index, of
    // a table without rowid and of a partial index (those two read in one
    // part by the engine's own check).
    void danos_data() {
        QTest::addColumn<QString>("indice");
        QTest::addColumn<bool>("sinRowid");
        QTest::addColumn<QString>("arbol");
        QTest::newRow("hoja de la tabla") << "CREATE INDEX i ON t (a, b DESC)" << false << "t";
        QTest::newRow("hoja del índice") << "CREATE INDEX i ON t (a, b DESC)" << false << "i";
        QTest::newRow("hoja de un índice de texto") << "CREATE INDEX i ON t (t)" << false << "i";
        QTest::newRow("tabla sin rowid") << "CREATE INDEX i ON t (a)" << true << "t";
        QTest::newRow("índice parcial") << "CREATE INDEX i ON t (a) WHERE a > 2" << false << "i";
    }
    void danos() {
        QFETCH(QString, indice);
        QFETCH(bool, sinRowid);
        QFETCH(QString, arbol);
        CrearTabla(indice, sinRowid);
        QVERIFY(!HallaDano());
        const qint64 hoja = HojaDe(arbol);
        QVERIFY(hoja > 1);
        pruebas::EstropearPagina(kFichero, hoja, 4096);
        QVERIFY(HallaDano());
    }
};

REGISTRAR_PRUEBA(PruebaComprobacionPorPartes)

}  // namespace PRUEBA_UNICA

#include "tst_ComprobacionPorPartes.moc"
