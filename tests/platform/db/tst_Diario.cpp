// A journal found beside a file when it is opened: one left by the file's own
// cut save is rolled back as always; one of another file, or of a later state
// of the file an older copy was put back over, is set aside under a fresh name
// and said, and the file is left as it is.

#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/Pruebas.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

using namespace db;

namespace {

const QString kFichero = QStringLiteral("01.MDB");
const QString kDiario = QStringLiteral("01.MDB-journal");

using pruebas::Contenido;

void Sql(const QString& fichero, const SentenciaSql& sql) {
    BaseDatos bd = BaseDatos::Abrir(fichero);
    bd.Execute(sql);
}

// Fifty articles with their stock and notes.
void CrearFichero(const QString& fichero, int existencias, const QString& notas) {
    QFile::remove(fichero);
    BaseDatos bd = BaseDatos::Crear(fichero);
    bd.Execute("CREATE TABLE Articulos (Codigo INTEGER, Existencias REAL, Notas TEXT)");
    bd.Execute("CREATE TABLE Lineas (Articulo INTEGER, Texto TEXT)");
    bd.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
               "INSERT INTO Articulos SELECT i, ?, ? || printf('%0300d', i) FROM n",
               {Valor(existencias), Valor(notas)});
}

QStringList Articulos(const QString& fichero) {
    BaseDatos bd = BaseDatos::Abrir(fichero);
    QStringList r;
    Recordset rs = bd.OpenSnapshot("SELECT Codigo, Existencias, substr(Notas, 1, 12) FROM Articulos ORDER BY Codigo");
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Field(0).Texto() + QLatin1Char(' ') + rs.Field(1).Texto() + QLatin1Char(' ') + rs.Field(2).Texto();
    r << bd.Scalar("SELECT count(*) FROM Lineas").Texto();
    r << bd.Scalar("PRAGMA integrity_check").Texto();
    return r;
}

// The engine's own files, with a write into the database file that ends the
// program on the spot once it has written 'gLimite' times.
const sqlite3_io_methods* gMetodos = nullptr;
sqlite3_io_methods gMetodosCorte;
sqlite3_vfs gCorte;
int gLimite = 0;

int EscribirYCortar(sqlite3_file* f, const void* datos, int n, sqlite3_int64 desde) {
    const int rc = gMetodos->xWrite(f, datos, n, desde);
    if (--gLimite == 0) ::_exit(0);
    return rc;
}

int AbrirConCorte(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int flags, int* salida) {
    sqlite3_vfs* unix = sqlite3_vfs_find("unix");
    const int rc = unix->xOpen(unix, nombre, f, flags, salida);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && f->pMethods) {
        gMetodos = f->pMethods;
        gMetodosCorte = *f->pMethods;
        gMetodosCorte.xWrite = &EscribirYCortar;
        f->pMethods = &gMetodosCorte;
    }
    return rc;
}

// Another program stops half-way through a save of the stock: in its commit
// (after it wrote page 1 and one more page into the file), or with more
// changed pages than its cache holds, so that they reach the file before the
// commit (the save with the lines of a document, or alone). Its journal stays
// beside the file.
void GuardadoCortado(const QString& fichero, const QString& como) {
    const QByteArray ruta = QFile::encodeName(fichero);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        const bool enCommit = como == QLatin1String("commit");
        const char* vfs = nullptr;
        if (enCommit) {
            gCorte = *sqlite3_vfs_find("unix");
            gCorte.zName = "corte";
            gCorte.xOpen = &AbrirConCorte;
            sqlite3_vfs_register(&gCorte, 0);
            vfs = "corte";
        }
        sqlite3* h = nullptr;
        sqlite3_open_v2(ruta.constData(), &h, SQLITE_OPEN_READWRITE, vfs);
        sqlite3_exec(h, enCommit ? "BEGIN" : "PRAGMA cache_size = 2; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "UPDATE Articulos SET Existencias = 7, Notas = 'a medias' || Notas", nullptr, nullptr, nullptr);
        if (como == QLatin1String("lineas"))
            sqlite3_exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                            "INSERT INTO Lineas SELECT i, printf('%0300d', i) FROM n",
                         nullptr, nullptr, nullptr);
        gLimite = 2;
        if (enCommit) sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        ::_exit(0);  // stops without committing or closing
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
}

}  // namespace

class PruebaDiario : public QObject {
    Q_OBJECT

private slots:
    void init() {
        for (const QString& f : {kFichero, kDiario, QStringLiteral("02.MDB"), QStringLiteral("02.MDB-journal"),
                                 QStringLiteral("copia.MDB"), kDiario + QStringLiteral(".apartado-1"),
                                 kDiario + QStringLiteral(".apartado-2")})
            QFile::remove(f);
        TomarDiariosApartados();
    }

    void alAbrir_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("corte");
        QTest::addColumn<bool>("apartado");
        QTest::newRow("su guardado cortado al confirmar") << "propio" << "commit" << false;
        QTest::newRow("su guardado cortado, con líneas") << "propio" << "lineas" << false;
        QTest::newRow("su guardado cortado, sin líneas") << "propio" << "cambios" << false;
        QTest::newRow("el diario de otra empresa") << "otra" << "commit" << true;
        QTest::newRow("el diario de otra empresa más grande") << "otra grande" << "cambios" << true;
        QTest::newRow("una copia anterior puesta encima") << "copia" << "commit" << true;
    }
    void alAbrir() {
        QFETCH(QString, caso);
        QFETCH(QString, corte);
        QFETCH(bool, apartado);
        CrearFichero(kFichero, 10, QStringLiteral("primera"));
        QStringList esperado = Articulos(kFichero);
        QByteArray diario;
        if (caso == QLatin1String("propio")) {
            const QByteArray sano = Contenido(kFichero);
            GuardadoCortado(kFichero, corte);
            // The cut save did reach the file.
            QVERIFY(Contenido(kFichero) != sano);
        } else if (caso.startsWith(QLatin1String("otra"))) {
            // Another company with a history of its own, as many articles
            // and, for the larger one, the lines of its documents.
            CrearFichero(QStringLiteral("02.MDB"), 20, QStringLiteral("otra"));
            Sql(QStringLiteral("02.MDB"), "UPDATE Articulos SET Existencias = 21 WHERE Codigo = 1");
            if (caso == QLatin1String("otra grande"))
                Sql(QStringLiteral("02.MDB"), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                                              "INSERT INTO Lineas SELECT i, printf('%0300d', i) FROM n");
            GuardadoCortado(QStringLiteral("02.MDB"), corte);
            QVERIFY(QFile::copy(QStringLiteral("02.MDB-journal"), kDiario));
        } else {
            // A copy kept by hand; later work changes the notes in place; a
            // save of the stock is cut short; the copy is put back over it.
            QVERIFY(QFile::copy(kFichero, QStringLiteral("copia.MDB")));
            Sql(kFichero, "UPDATE Articulos SET Notas = 'despues' || substr(Notas, 8)");
            GuardadoCortado(kFichero, corte);
            QVERIFY(QFile::remove(kFichero));
            QVERIFY(QFile::copy(QStringLiteral("copia.MDB"), kFichero));
        }
        diario = Contenido(kDiario);
        QVERIFY(diario.size() > 0);
        const QByteArray antes = Contenido(kFichero);

        QCOMPARE(Articulos(kFichero), esperado);
        const std::vector<DiarioApartado> avisos = TomarDiariosApartados();
        QVERIFY(!QFileInfo::exists(kDiario));
        if (!apartado) {
            QCOMPARE(avisos.size(), std::size_t(0));
            return;
        }
        // Set aside whole, never deleted, and the file not written.
        QCOMPARE(avisos.size(), std::size_t(1));
        QCOMPARE(avisos[0].fichero, kFichero);
        QCOMPARE(avisos[0].diario, kDiario);
        QCOMPARE(avisos[0].apartado, kDiario + QStringLiteral(".apartado-1"));
        QVERIFY(!avisos[0].motivo.isEmpty());
        QVERIFY(Contenido(kDiario + QStringLiteral(".apartado-1")) == diario);
        QVERIFY(Contenido(kFichero) == antes);
    }

    // A name already taken is never written over: the next one is used.
    void nombreOcupado() {
        CrearFichero(kFichero, 10, QStringLiteral("primera"));
        CrearFichero(QStringLiteral("02.MDB"), 20, QStringLiteral("otra"));
        Sql(QStringLiteral("02.MDB"), "UPDATE Articulos SET Existencias = 21 WHERE Codigo = 1");
        GuardadoCortado(QStringLiteral("02.MDB"), QStringLiteral("commit"));
        QVERIFY(QFile::copy(QStringLiteral("02.MDB-journal"), kDiario));
        {
            QFile ocupado(kDiario + QStringLiteral(".apartado-1"));
            QVERIFY(ocupado.open(QIODevice::WriteOnly));
            ocupado.write("de antes");
        }
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        QCOMPARE(bd.Scalar("SELECT sum(Existencias) FROM Articulos").Entero(), 500);
        bd.Close();
        const std::vector<DiarioApartado> avisos = TomarDiariosApartados();
        QCOMPARE(avisos.size(), std::size_t(1));
        QCOMPARE(avisos[0].apartado, kDiario + QStringLiteral(".apartado-2"));
        QCOMPARE(Contenido(kDiario + QStringLiteral(".apartado-1")), QByteArray("de antes"));
        QVERIFY(Contenido(kDiario + QStringLiteral(".apartado-2")) == Contenido(QStringLiteral("02.MDB-journal")));
    }

    // A journal another program is still writing is that program's: left alone.
    void diarioVivo() {
        CrearFichero(kFichero, 10, QStringLiteral("primera"));
        sqlite3* h = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(kFichero).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_exec(h, "BEGIN; UPDATE Articulos SET Existencias = 7", nullptr, nullptr, nullptr), SQLITE_OK);
        const QByteArray diario = Contenido(kDiario);
        QVERIFY(diario.size() > 0);
        {
            BaseDatos bd = BaseDatos::Abrir(kFichero);
            QCOMPARE(bd.Scalar("SELECT sum(Existencias) FROM Articulos").Entero(), 500);
        }
        QVERIFY(TomarDiariosApartados().empty());
        QVERIFY(QFileInfo::exists(kDiario));
        QCOMPARE(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        QCOMPARE(Articulos(kFichero).front(), QStringLiteral("1 7 primera00000"));
    }
};

REGISTRAR_PRUEBA(PruebaDiario)

}  // namespace PRUEBA_UNICA

#include "tst_Diario.moc"
