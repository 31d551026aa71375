// Two programs on one file: a second connection (what another copy of the
// program would hold) changes rows under a record set, holds the file locked,
// or keeps it open while this one wants it for itself.

#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Espacio.h"
#include "platform/system/FicherosCompartidos.h"
#include "support/Comparar.h"
#include "support/OtroPrograma.h"
#include "support/OtroUsuario.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cstdint>
#include <optional>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

using namespace db;

namespace {

using pruebas::OtroPrograma;

int Permisos(const QString& ruta) {
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

gid_t Grupo(const QString& ruta) {
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}

const QString kFichero = QStringLiteral("dos.mdb");

// The entry at the name itself (st_ino 0 where there is none).
struct stat Estado(const QString& ruta) {
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0) st.st_ino = 0;
    return st;
}

// Gives the user read and write on the file through its access list alone
// (the system's own format of it: owner, that user, the group, the mask, the
// others), its rights for the rest left as they were; false where the file
// system keeps no such lists.
bool EscrituraPorLista(const QString& ruta, uid_t usuario) {
    struct Entrada {
        std::uint16_t etiqueta, permisos;
        std::uint32_t id;
    };
    const struct stat st = Estado(ruta);
    constexpr std::uint32_t kNinguno = 0xFFFFFFFFu;
    const Entrada entradas[] = {{0x01, static_cast<std::uint16_t>((st.st_mode >> 6) & 7), kNinguno},
                                {0x02, 6, usuario},
                                {0x04, static_cast<std::uint16_t>((st.st_mode >> 3) & 7), kNinguno},
                                {0x10, 6, kNinguno},
                                {0x20, static_cast<std::uint16_t>(st.st_mode & 7), kNinguno}};
    QByteArray valor;
    const std::uint32_t version = 2;
    valor.append(reinterpret_cast<const char*>(&version), sizeof version);
    for (const Entrada& e : entradas) {
        valor.append(reinterpret_cast<const char*>(&e.etiqueta), 2);
        valor.append(reinterpret_cast<const char*>(&e.permisos), 2);
        valor.append(reinterpret_cast<const char*>(&e.id), 4);
    }
    return ::setxattr(QFile::encodeName(ruta).constData(), "system.posix_acl_access", valor.constData(), valor.size(), 0) == 0;
}

// The number (its last two figures) of the error f throws in another
// program, started now and waited for: 0 when it throws none.
int EnOtroPrograma(const std::function<void()>& f) {
    pruebas::ProgramaRetenido otro([&](const std::function<void()>&) { return static_cast<int>(pruebas::NumeroDeError(f) % 100); });
    return otro.Fin();
}

void CrearFamilias() {
    QFile::remove(kFichero);
    BaseDatos bd = BaseDatos::Crear(kFichero);
    DefinicionTabla t;
    t.nombre = QStringLiteral("Familias");
    t.campos = {DefinicionCampo::De(QStringLiteral("Codigo"), TipoCampo::Largo), DefinicionCampo::Texto(QStringLiteral("Nombre"), 40),
                DefinicionCampo::De(QStringLiteral("Notas"), TipoCampo::Memo),
                DefinicionCampo::De(QStringLiteral("Margen"), TipoCampo::Single)};
    for (DefinicionCampo& c : t.campos) c.permitirLongitudCero = true;
    t.indices = {DefinicionIndice::De(QStringLiteral("PrimaryKey"), {QStringLiteral("Codigo")}, true, true)};
    bd.CreateTable(t);
    bd.Execute("INSERT INTO Familias VALUES (1, 'PUERTAS', 'nota', 10)");
    bd.Close();
}

// Family 1 as a window shows it: the table on its key, on the row.
Recordset LeerFamilia(BaseDatos& bd) {
    Recordset rs = bd.OpenTable(QStringLiteral("Familias"));
    rs.SetIndex(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), {Valor(1)});
    return rs;
}

}  // namespace

class PruebaConcurrencia : public QObject {
    Q_OBJECT
private slots:
    void init() { CrearFamilias(); }

    // What a record set writes back: a field the other program changed since it
    // was read is refused (3197) when this update writes it too; fields this
    // update leaves alone keep the other program's values. This program's own
    // change (another set, a bulk statement) the set's read takes in, so Edit
    // alone lets it be written over; an edit over the row as a window showed
    // it refuses that too.
    void actualizarTrasOtro_data() {
        QTest::addColumn<QList<SentenciaSql>>("mio");  // what this program stores meanwhile
        QTest::addColumn<QString>("otro");             // then the other program
        QTest::addColumn<bool>("mostrada");            // the edit over the row as it was shown (else Edit alone)
        QTest::addColumn<QStringList>("campos");       // fields this set assigns
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<long>("error");          // 0: saved
        QTest::addColumn<QString>("nombre");      // then, on file
        QTest::addColumn<QString>("notas");
        const QList<SentenciaSql> nada;
        QTest::newRow("otro renombra, yo guardo todo con el nombre leído")
            << nada << "UPDATE Familias SET Nombre = 'VENTANAS'" << false << QStringList{"Nombre", "Notas"}
            << QStringList{"PUERTAS", "mía"} << 3197L << "VENTANAS" << "nota";
        QTest::newRow("otro renombra, yo cambio solo las notas")
            << nada << "UPDATE Familias SET Nombre = 'VENTANAS'" << false << QStringList{"Notas"} << QStringList{"mía"} << 0L << "VENTANAS"
            << "mía";
        QTest::newRow("los dos cambian el mismo campo") << nada << "UPDATE Familias SET Notas = 'suya'" << false << QStringList{"Notas"}
                                                        << QStringList{"mía"} << 3197L << "PUERTAS" << "suya";
        QTest::newRow("los dos escriben lo mismo") << nada << "UPDATE Familias SET Notas = 'igual'" << false << QStringList{"Notas"}
                                                   << QStringList{"igual"} << 0L << "PUERTAS" << "igual";
        QTest::newRow("nadie más escribe") << nada << "" << false << QStringList{"Nombre", "Notas"} << QStringList{"PINO", "mía"} << 0L
                                           << "PINO" << "mía";
        QTest::newRow("otro cambia un número que no escribo") << nada << "UPDATE Familias SET Margen = 12.5" << false << QStringList{"Nombre"}
                                                              << QStringList{"PINO"} << 0L << "PINO" << "nota";
        const QList<SentenciaSql> renombro{SentenciaSql("UPDATE Familias SET Nombre = 'VENTANAS'")};
        QTest::newRow("renombro yo, Edit solo lo deja pasar")
            << renombro << "" << false << QStringList{"Nombre", "Notas"} << QStringList{"PUERTAS", "mía"} << 0L << "PUERTAS" << "mía";
        QTest::newRow("renombro yo, guardo lo mostrado")
            << renombro << "" << true << QStringList{"Nombre", "Notas"} << QStringList{"PUERTAS", "mía"} << 3197L << "VENTANAS" << "nota";
        QTest::newRow("renombro yo, lo mostrado cambia solo las notas")
            << renombro << "" << true << QStringList{"Notas"} << QStringList{"mía"} << 0L << "VENTANAS" << "mía";
        QTest::newRow("escribo yo lo mismo que lo mostrado")
            << QList<SentenciaSql>{SentenciaSql("UPDATE Familias SET Notas = 'mía'")} << "" << true << QStringList{"Nombre", "Notas"}
            << QStringList{"PUERTAS", "mía"} << 0L << "PUERTAS" << "mía";
        QTest::newRow("otro renombra, guardo lo mostrado") << nada << "UPDATE Familias SET Nombre = 'VENTANAS'" << true
                                                           << QStringList{"Nombre", "Notas"} << QStringList{"PUERTAS", "mía"} << 3197L
                                                           << "VENTANAS" << "nota";
        QTest::newRow("nadie más escribe, guardo lo mostrado") << nada << "" << true << QStringList{"Nombre", "Notas"}
                                                               << QStringList{"PINO", "mía"} << 0L << "PINO" << "mía";
    }
    void actualizarTrasOtro() {
        QFETCH(QList<SentenciaSql>, mio);
        QFETCH(QString, otro);
        QFETCH(bool, mostrada);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, valores);
        QFETCH(long, error);
        QFETCH(QString, nombre);
        QFETCH(QString, notas);
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        Recordset rs = LeerFamilia(bd);
        QCOMPARE(rs(QStringLiteral("Nombre")).Texto(), QStringLiteral("PUERTAS"));  // shown to the user
        std::vector<Valor> fila;
        for (int i = 0; i < rs.FieldCount(); ++i) fila.push_back(rs.Field(i));
        for (const SentenciaSql& sql : mio) bd.Execute(sql);
        {
            OtroPrograma b(kFichero);
            if (!otro.isEmpty()) QCOMPARE(b.Sql(otro.toUtf8().constData()), SQLITE_OK);
        }
        long numero = 0;
        try {
            if (mostrada) rs.Edit(fila);
            else rs.Edit();
            for (int i = 0; i < campos.size(); ++i) rs[campos[i]] = valores[i];
            rs.Update();
        } catch (const ErrorSistema& e) {
            numero = e.Numero();
            QVERIFY(!e.Descripcion().contains(QLatin1String("SQL")));
            if (rs.EditMode() != ModoEdicion::Ninguno) rs.CancelUpdate();
        }
        QCOMPARE(numero, error);
        // Reading again shows what is on file: the other program's values where they won.
        rs.Seek(QStringLiteral("="), {Valor(1)});
        QCOMPARE(rs(QStringLiteral("Nombre")).Texto(), nombre);
        QCOMPARE(rs(QStringLiteral("Notas")).Texto(), notas);
        QCOMPARE(bd.Scalar("SELECT Nombre FROM Familias").Texto(), nombre);
        QCOMPARE(TransactionLevel(), 0);
    }

    // A row of another shape than the set's (or none) is no row it showed:
    // the edit over it is refused as changed, and none is left open.
    void filaMostradaDeOtraForma() {
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        Recordset rs = LeerFamilia(bd);
        std::vector<Valor> fila;
        for (int i = 0; i + 1 < rs.FieldCount(); ++i) fila.push_back(rs.Field(i));
        for (const std::vector<Valor>& mostrada : {fila, std::vector<Valor>{}}) {
            QCOMPARE(pruebas::NumeroDeError([&] { rs.Edit(mostrada); }), error::CambioConcurrente);
            QCOMPARE(rs.EditMode(), ModoEdicion::Ninguno);
        }
        QCOMPARE(bd.Scalar("SELECT Nombre FROM Familias").Texto(), QStringLiteral("PUERTAS"));
    }

    // The row read was deleted and another one took its rowid (the last row's
    // rowid is given again): an edit or a delete of the set is refused as
    // deleted (3167) and the new row stays as it was, whoever deleted and added.
    void filaSustituida_data() {
        QTest::addColumn<QList<SentenciaSql>>("mio");  // what this program runs meanwhile
        QTest::addColumn<bool>("deshacer");            // instead, it undoes a change of another row
        QTest::addColumn<QString>("otro");             // then the other program
        QTest::addColumn<bool>("eliminar");            // the set deletes its row instead of editing it
        const SentenciaSql borrar("DELETE FROM Familias WHERE Codigo = 1");
        const SentenciaSql misma("INSERT INTO Familias VALUES (1, 'NUEVA', 'otra', 5)");
        const QString sustituir = borrar.Texto() + QStringLiteral(";INSERT INTO Familias VALUES (7, 'NUEVA', 'otra', 5)");
        QTest::newRow("borro yo, otro añade la misma clave") << QList{borrar} << false << misma.Texto() << false;
        QTest::newRow("borro y añado yo la misma clave") << QList{borrar, misma} << false << "" << false;
        QTest::newRow("otro borra y añade otra clave") << QList<SentenciaSql>{} << false << sustituir << false;
        QTest::newRow("tras deshacer otra cosa, otro sustituye") << QList<SentenciaSql>{} << true << sustituir << false;
        QTest::newRow("eliminar: borro yo, otro añade") << QList{borrar} << false << misma.Texto() << true;
        QTest::newRow("eliminar: otro sustituye") << QList<SentenciaSql>{} << false << sustituir << true;
        QTest::newRow("eliminar: otro ya la borró") << QList<SentenciaSql>{} << false << borrar.Texto() << true;
    }
    void filaSustituida() {
        QFETCH(QList<SentenciaSql>, mio);
        QFETCH(bool, deshacer);
        QFETCH(QString, otro);
        QFETCH(bool, eliminar);
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        Recordset rs = LeerFamilia(bd);
        QCOMPARE(rs(QStringLiteral("Nombre")).Texto(), QStringLiteral("PUERTAS"));
        const QString antes = bd.Scalar("SELECT rowid FROM Familias").Texto();
        if (deshacer) {
            BeginTrans();
            bd.Execute("INSERT INTO Familias VALUES (2, 'MARCOS', '', 0)");
            Rollback();
        }
        for (const SentenciaSql& sql : mio) bd.Execute(sql);
        if (!otro.isEmpty()) pruebas::EjecutarSqlite(kFichero, otro);
        const QString despues = bd.Scalar("SELECT group_concat(rowid || ':' || Codigo || ':' || Nombre) FROM Familias").Texto();
        // The new row took the rowid of the one read (none when only deleted).
        if (!despues.isEmpty()) QVERIFY2(despues.startsWith(antes + QLatin1Char(':')), qPrintable(despues));
        long numero = 0;
        try {
            if (eliminar) {
                rs.Delete();
            } else {
                rs.Edit();
                rs[QStringLiteral("Nombre")] = QStringLiteral("PINO");
                rs.Update();
            }
        } catch (const ErrorSistema& e) {
            numero = e.Numero();
            if (rs.EditMode() != ModoEdicion::Ninguno) rs.CancelUpdate();
        }
        QCOMPARE(numero, error::RegistroEliminado);
        QCOMPARE(bd.Scalar("SELECT group_concat(rowid || ':' || Codigo || ':' || Nombre) FROM Familias").Texto(), despues);
        QCOMPARE(TransactionLevel(), 0);
    }

    // A row a set adds never takes the rowid of a row deleted before it,
    // whoever deleted that one, and the rows keep the order they were added
    // in: the last row, added here, deleted by another program and a new one
    // stored under its key is another row to a set still on the old one, so
    // an edit or a delete is refused as deleted (3167), while a change of the
    // same row stays a change (3197).
    void filaAnadidaNoSeReutiliza_data() {
        QTest::addColumn<QString>("otro");
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<long>("error");
        const QString sustituir = QStringLiteral("DELETE FROM Familias WHERE Codigo = 2; INSERT INTO Familias VALUES (2, 'NUEVA', 'otra', 5)");
        QTest::newRow("editar la sustituida") << sustituir << false << error::RegistroEliminado;
        QTest::newRow("eliminar la sustituida") << sustituir << true << error::RegistroEliminado;
        QTest::newRow("editar la cambiada") << QStringLiteral("UPDATE Familias SET Nombre = 'NUEVA' WHERE Codigo = 2") << false
                                            << error::CambioConcurrente;
    }
    void filaAnadidaNoSeReutiliza() {
        QFETCH(QString, otro);
        QFETCH(bool, eliminar);
        QFETCH(long, error);
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        Recordset rs = bd.OpenTable(QStringLiteral("Familias"));
        rs.AddNew();
        rs[QStringLiteral("Codigo")] = 2;
        rs[QStringLiteral("Nombre")] = QStringLiteral("MARCOS");
        rs.Update();
        rs.SetIndex(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {Valor(2)});
        QCOMPARE(rs(QStringLiteral("Nombre")).Texto(), QStringLiteral("MARCOS"));
        pruebas::EjecutarSqlite(kFichero, otro);
        const auto enOrden = [&] {
            return bd.Scalar("SELECT group_concat(Codigo || ':' || Nombre) FROM (SELECT * FROM Familias ORDER BY rowid)").Texto();
        };
        QCOMPARE(enOrden(), QStringLiteral("1:PUERTAS,2:NUEVA"));
        const long numero = pruebas::NumeroDeError([&] {
            if (eliminar) {
                rs.Delete();
                return;
            }
            rs.Edit();
            rs[QStringLiteral("Nombre")] = QStringLiteral("PINO");
            rs.Update();
        });
        if (rs.EditMode() != ModoEdicion::Ninguno) rs.CancelUpdate();
        QCOMPARE(numero, error);
        QCOMPARE(enOrden(), QStringLiteral("1:PUERTAS,2:NUEVA"));
    }

    // Rows a set adds one after another in a transaction go after every row
    // stored since its last add, by another program once that transaction
    // ended (committed or undone, and another one took the write lock), or by
    // another statement of this program inside it. The row put in between
    // sits far past the clock, so a new rowid taken from the set's last add
    // alone would come before it.
    void anadidasTrasOtraFila_data() {
        QTest::addColumn<int>("entre");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("otro programa tras confirmar") << 0 << QStringLiteral("1:PUERTAS,2:A,3:B,9:OTRA,4:C");
        QTest::newRow("otro programa tras deshacer") << 1 << QStringLiteral("1:PUERTAS,9:OTRA,4:C");
        QTest::newRow("esta conexión en la transacción") << 2 << QStringLiteral("1:PUERTAS,2:A,3:B,9:OTRA,4:C");
    }
    void anadidasTrasOtraFila() {
        QFETCH(int, entre);
        QFETCH(QString, esperado);
        // Some seventy years past the clock, in microseconds.
        const SentenciaSql otra("INSERT INTO Familias (rowid, Codigo, Nombre) VALUES (4000000000000000, 9, 'OTRA')");
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        bd.Execute("CREATE TABLE Notas (Texto TEXT)");
        Recordset rs = bd.OpenTable(QStringLiteral("Familias"));
        const auto anadir = [&](int codigo, const char* nombre) {
            rs.AddNew();
            rs[QStringLiteral("Codigo")] = codigo;
            rs[QStringLiteral("Nombre")] = QString::fromLatin1(nombre);
            rs.Update();
        };
        BeginTrans();
        anadir(2, "A");
        anadir(3, "B");
        if (entre == 2) {
            bd.Execute(otra);
        } else {
            if (entre == 0) CommitTrans();
            else Rollback();
            pruebas::EjecutarSqlite(kFichero, otra.Texto());
            BeginTrans();
            bd.Execute("INSERT INTO Notas VALUES ('antes')");  // the write lock, taken again
        }
        anadir(4, "C");
        CommitTrans();
        QCOMPARE(bd.Scalar("SELECT group_concat(Codigo || ':' || Nombre) FROM (SELECT * FROM Familias ORDER BY rowid)").Texto(),
                 esperado);
    }

    // A refused update leaves a workspace transaction usable: rolled back whole.
    void actualizarEnTransaccion() {
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        Recordset rs = bd.OpenTable(QStringLiteral("Familias"));
        rs.MoveFirst();
        QCOMPARE(rs(QStringLiteral("Nombre")).Texto(), QStringLiteral("PUERTAS"));
        {
            OtroPrograma b(kFichero);
            QCOMPARE(b.Sql("UPDATE Familias SET Nombre = 'VENTANAS'"), SQLITE_OK);
        }
        BeginTrans();
        bd.Execute("INSERT INTO Familias (Codigo, Nombre) VALUES (2, 'MARCOS')");
        rs.Edit();
        rs[QStringLiteral("Nombre")] = QStringLiteral("PINO");
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, rs.Update());
        rs.CancelUpdate();
        Rollback();
        QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM Familias").Entero(), 1);
        QCOMPARE(bd.Scalar("SELECT Nombre FROM Familias").Texto(), QStringLiteral("VENTANAS"));
    }

    // What this program itself changed in a row since a set read it is no
    // conflict: the set edits the row as it is now.
    void cambioPropio() {
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        Recordset rs = bd.OpenTable(QStringLiteral("Familias"));
        rs.MoveFirst();
        QCOMPARE(rs(QStringLiteral("Nombre")).Texto(), QStringLiteral("PUERTAS"));
        bd.Execute("UPDATE Familias SET Nombre = 'MARCOS', Notas = 'propia'");
        rs.Edit();
        QCOMPARE(rs(QStringLiteral("Notas")).Texto(), QStringLiteral("propia"));
        rs[QStringLiteral("Nombre")] = QStringLiteral("PINO");
        rs.Update();
        QCOMPARE(bd.Scalar("SELECT Nombre || '/' || Notas FROM Familias").Texto(), QStringLiteral("PINO/propia"));
    }

    // A file another program holds locked is reported at once as in use.
    // A commit that fails (here the other program keeps reading, so the
    // write cannot finish) leaves no transaction open behind it: the next
    // save commits on its own instead of running inside the failed one and
    // being lost with it.
    void confirmacionFallida_data() {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("escribe");  // begun as a transaction that writes
        QTest::newRow("transacción del espacio") << false << false;
        QTest::newRow("transacción local") << true << false;
        QTest::newRow("transacción que escribe") << false << true;
    }
    void confirmacionFallida() {
        QFETCH(bool, local);
        QFETCH(bool, escribe);
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        {
            std::optional<TransaccionLocal> t;
            if (local) t.emplace(bd);
            else if (escribe) BeginTrans(bd);
            else BeginTrans();
            bd.Execute("INSERT INTO Familias VALUES (2, 'VENTANAS', '', 0)");
            OtroPrograma otro(kFichero);
            QCOMPARE(otro.Sql("BEGIN; SELECT COUNT(*) FROM Familias;"), SQLITE_OK);
            QVERIFY(pruebas::NumeroDeError([&] {
                        if (local) t->Confirmar();
                        else CommitTrans();
                    }) != 0);
            QCOMPARE(otro.Sql("COMMIT"), SQLITE_OK);
        }
        QCOMPARE(TransactionLevel(), 0);
        QVERIFY(!HayTransaccionAbierta());
        BeginTrans();
        bd.Execute("INSERT INTO Familias VALUES (3, 'ARMARIOS', '', 0)");
        CommitTrans();
        bd.Close();
        // What is on file: the failed save's row rolled back, the next one kept.
        BaseDatos leida = BaseDatos::Abrir(kFichero);
        QCOMPARE(leida.Scalar("SELECT group_concat(Codigo) FROM Familias").Texto(), QStringLiteral("1,3"));
    }

    // A transaction begun to write takes the file's write lock before its
    // first read: another program's save holds it back for that moment,
    // where one that read first is refused at its first write at once
    // (3260); kept or undone, it leaves the file free.
    void escrituraTrasOtro_data() {
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<QString>("codigos");
        QTest::newRow("confirmada") << true << "1,2";
        QTest::newRow("deshecha") << false << "1";
    }
    void escrituraTrasOtro() {
        QFETCH(bool, confirmar);
        QFETCH(QString, codigos);
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        QElapsedTimer reloj;
        long numero = 0;
        {
            pruebas::EscrituraDeOtro otro(kFichero, 300);
            QVERIFY(otro.Tomada());
            reloj.start();
            numero = pruebas::NumeroDeError([&] {
                BeginTrans(bd);
                QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM Familias").Entero(), 1);
                bd.Execute("INSERT INTO Familias VALUES (2, 'VENTANAS', '', 0)");
                if (confirmar) CommitTrans();
                else Rollback();
            });
            if (TransactionLevel() > 0) Rollback();  // refused: undone before the other program commits
        }
        QCOMPARE(numero, 0L);
        QVERIFY2(reloj.elapsed() >= 250 && reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(TransactionLevel(), 0);
        QVERIFY(!HayTransaccionAbierta());
        OtroPrograma siguiente(kFichero);
        QCOMPARE(siguiente.Sql("BEGIN IMMEDIATE; COMMIT;"), SQLITE_OK);
        QCOMPARE(bd.Scalar("SELECT group_concat(Codigo) FROM Familias").Texto(), codigos);
    }

    // Inside or around a plain level, the transaction that writes nests as
    // levels do: the inner commit keeps its rows for the outer one, which
    // keeps or undoes both, and then no transaction is left open.
    void escrituraAnidada_data() {
        QTest::addColumn<bool>("fuera");  // the one that writes is the outer one
        QTest::addColumn<bool>("confirmar");  // the outer one
        QTest::addColumn<QString>("codigos");
        QTest::newRow("fuera, confirmada") << true << true << "1,2,3";
        QTest::newRow("fuera, deshecha") << true << false << "1";
        QTest::newRow("dentro, confirmada") << false << true << "1,2,3";
        QTest::newRow("dentro, deshecha") << false << false << "1";
    }
    void escrituraAnidada() {
        QFETCH(bool, fuera);
        QFETCH(bool, confirmar);
        QFETCH(QString, codigos);
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        if (fuera) BeginTrans(bd);
        else BeginTrans();
        bd.Execute("INSERT INTO Familias VALUES (2, 'VENTANAS', '', 0)");
        if (fuera) BeginTrans();
        else BeginTrans(bd);
        bd.Execute("INSERT INTO Familias VALUES (3, 'MARCOS', '', 0)");
        CommitTrans();
        QCOMPARE(TransactionLevel(), 1);
        QCOMPARE(pruebas::FilasSqlite(kFichero, QStringLiteral("SELECT group_concat(Codigo) FROM Familias")), QStringList{"1"});
        if (confirmar) CommitTrans();
        else Rollback();
        QVERIFY(!HayTransaccionAbierta());
        QCOMPARE(pruebas::FilasSqlite(kFichero, QStringLiteral("SELECT group_concat(Codigo) FROM Familias")), QStringList{codigos});
    }

    void abrirFicheroRetenido() {
        OtroPrograma b(kFichero);
        QCOMPARE(b.Sql("BEGIN EXCLUSIVE"), SQLITE_OK);
        QElapsedTimer reloj;
        reloj.start();
        long numero = 0;
        QString descripcion;
        try {
            BaseDatos::Abrir(kFichero);
        } catch (const ErrorSistema& e) {
            numero = e.Numero();
            descripcion = e.Descripcion();
        }
        QCOMPARE(numero, error::EnUso);
        QCOMPARE(descripcion, QStringLiteral("El fichero 'dos.mdb' está siendo utilizado por otro programa"));
        QVERIFY2(reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
        b.Sql("ROLLBACK");
        BaseDatos::Abrir(kFichero).Close();  // free again
    }

    // The lock file: shared by every program with the file open, exclusive for
    // one that needs the file alone, gone when the last one leaves.
    void usoYExclusivo() {
        const QString ldb = QFileInfo(QStringLiteral("dos.ldb")).absoluteFilePath();
        QCOMPARE(RutaBloqueo(kFichero), ldb);
        QCOMPARE(QFileInfo(RutaBloqueo(QStringLiteral("01.MDB"))).fileName(), QStringLiteral("01.LDB"));
        {
            BaseDatos bd = BaseDatos::Abrir(kFichero);
            QVERIFY(QFileInfo::exists(ldb));
            Bloqueo otro = Bloqueo::Uso(kFichero);  // a second program may share it
            QVERIFY(otro.Tomado());
            QVERIFY_THROWS_EXCEPTION(ErrorSistema, Bloqueo::Exclusivo(kFichero));
            bd.Close();
            QVERIFY_THROWS_EXCEPTION(ErrorSistema, Bloqueo::Exclusivo(kFichero));  // the other one still has it
        }
        QVERIFY(!QFileInfo::exists(ldb));
        Bloqueo solo = Bloqueo::Exclusivo(kFichero);
        QVERIFY(solo.Tomado());
        // The holder itself still reads and writes the file...
        {
            BaseDatos bd = BaseDatos::Abrir(kFichero);
            bd.Execute("UPDATE Familias SET Notas = 'reparada'");
        }
        // ...another program is refused at once.
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, Bloqueo::Uso(kFichero));
        solo.Soltar();
        QVERIFY(!QFileInfo::exists(ldb));
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        QCOMPARE(bd.Scalar("SELECT Notas FROM Familias").Texto(), QStringLiteral("reparada"));
    }

    // Every way this program reads a file takes its share of the lock file,
    // so a repair that wants the file alone is refused while it lasts: opened
    // itself, or attached to another file (the figures across companies),
    // until it is detached or that other file is closed.
    void usoDeCadaApertura_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("fin");
        QTest::newRow("abierto, cerrado") << QStringLiteral("abierto") << QStringLiteral("cerrar");
        QTest::newRow("adjunto, separado") << QStringLiteral("adjunto") << QStringLiteral("separar");
        QTest::newRow("adjunto, la otra cerrada") << QStringLiteral("adjunto") << QStringLiteral("cerrar");
    }
    void usoDeCadaApertura() {
        QFETCH(QString, como);
        QFETCH(QString, fin);
        const QString otro = QStringLiteral("otra.mdb");
        QFile::remove(otro);
        BaseDatos bd = como == QLatin1String("abierto") ? BaseDatos::Abrir(kFichero) : BaseDatos::Crear(otro);
        if (como == QLatin1String("adjunto")) {
            bd.Attach(kFichero, QStringLiteral("Empresa1"));
            QCOMPARE(bd.Scalar("SELECT Nombre FROM empresa1.Familias").Texto(), QStringLiteral("PUERTAS"));
        }
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, Bloqueo::Exclusivo(kFichero));
        if (fin == QLatin1String("separar")) {
            bd.Detach(QStringLiteral("empresa1"));
            QVERIFY(Bloqueo::Exclusivo(kFichero).Tomado());
        }
        bd.Close();
        Bloqueo solo = Bloqueo::Exclusivo(kFichero);
        QVERIFY(solo.Tomado());
    }

    // A claim (a company held open for the whole of its work) is this
    // program's: its own Exclusivo raises it in place, another program is
    // refused all the while, and lowered again the claim still keeps another
    // program's Exclusivo out. A forked child (every held program of the
    // tests) neither raises its parent's claim nor lets go of it.
    void reclamoPropio() {
        const QString ldb = RutaBloqueo(kFichero);
        Bloqueo reclamo = Bloqueo::Reclamo(kFichero);
        QVERIFY(reclamo.Tomado());
        pruebas::ProgramaRetenido hijo([&](const std::function<void()>&) {
            reclamo.Soltar();
            return 0;
        });
        QCOMPARE(hijo.Fin(), 0);
        QCOMPARE(EnOtroPrograma([] { Bloqueo::Exclusivo(kFichero); }), 45);
        QCOMPARE(EnOtroPrograma([] { Bloqueo::Uso(kFichero); }), 0);
        {
            const Bloqueo solo = Bloqueo::Exclusivo(kFichero);
            QVERIFY(solo.Tomado());
            QVERIFY(ExclusivoDeEsteProceso(QFileInfo(kFichero).absoluteFilePath()));
            QCOMPARE(pruebas::NumeroDeError([] { Bloqueo::Exclusivo(kFichero); }), error::EnUso);  // held once
            // The holder itself still writes the file...
            BaseDatos::Abrir(kFichero).Execute("UPDATE Familias SET Notas = 'reparada'");
            // ...another program is refused at once, whatever it asks.
            QCOMPARE(EnOtroPrograma([] { Bloqueo::Uso(kFichero); }), 45);
            QCOMPARE(EnOtroPrograma([] { Bloqueo::Reclamo(kFichero); }), 45);
            QCOMPARE(EnOtroPrograma([] { BaseDatos::Abrir(kFichero); }), 45);
        }
        QVERIFY(!ExclusivoDeEsteProceso(QFileInfo(kFichero).absoluteFilePath()));
        QVERIFY(QFileInfo::exists(ldb));
        QCOMPARE(EnOtroPrograma([] { Bloqueo::Exclusivo(kFichero); }), 45);
        QCOMPARE(EnOtroPrograma([] { BaseDatos::Abrir(kFichero).Execute("UPDATE Familias SET Notas = 'otro'"); }), 0);
        // Raised again and again: the same claim each time.
        QVERIFY(Bloqueo::Exclusivo(kFichero).Tomado());
        QCOMPARE(EnOtroPrograma([] { Bloqueo::Exclusivo(kFichero); }), 45);
        reclamo.Soltar();
        QVERIFY(!QFileInfo::exists(ldb));
        QCOMPARE(EnOtroPrograma([] { Bloqueo::Exclusivo(kFichero); }), 0);
    }

    // The claim is raised only when nobody else has the file: another
    // program's claim, or another connection of this program, refuses it
    // (3045) until it ends, killed or closed; the claim stays shared.
    void reclamoConOtros_data() {
        QTest::addColumn<QString>("otro");
        QTest::newRow("otro programa, que termina") << QStringLiteral("programa");
        QTest::newRow("otro programa, matado") << QStringLiteral("matado");
        QTest::newRow("otra conexión de este programa") << QStringLiteral("conexion");
    }
    void reclamoConOtros() {
        QFETCH(QString, otro);
        const Bloqueo reclamo = Bloqueo::Reclamo(kFichero);
        QVERIFY(reclamo.Tomado());
        std::optional<pruebas::ProgramaRetenido> programa;
        BaseDatos conexion;
        if (otro == QLatin1String("conexion")) {
            conexion = BaseDatos::Abrir(kFichero);
        } else {
            programa.emplace([](const std::function<void()>& retener) {
                const Bloqueo suyo = Bloqueo::Reclamo(kFichero);
                if (!suyo.Tomado()) return 1;
                retener();
                return 0;
            });
            QVERIFY(programa->Retenido());
        }
        QCOMPARE(pruebas::NumeroDeError([] { Bloqueo::Exclusivo(kFichero); }), error::EnUso);
        QCOMPARE(EnOtroPrograma([] { Bloqueo::Uso(kFichero); }), 0);
        if (otro == QLatin1String("conexion")) conexion.Close();
        else if (otro == QLatin1String("matado")) programa->Matar();
        else QCOMPARE(programa->Fin(), 0);
        QVERIFY(Bloqueo::Exclusivo(kFichero).Tomado());
        QCOMPARE(EnOtroPrograma([] { Bloqueo::Exclusivo(kFichero); }), 45);
    }

    // While another program repairs the file, it is not attached either: said at once.
    void adjuntarDuranteUnaReparacion() {
        int listo[2], fin[2];
        QVERIFY(::pipe(listo) == 0 && ::pipe(fin) == 0);
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            {
                Bloqueo solo = Bloqueo::Exclusivo(kFichero);
                char c = solo.Tomado() ? '1' : '0';
                (void)!::write(listo[1], &c, 1);
                (void)!::read(fin[0], &c, 1);  // until the parent is done
            }
            ::_exit(0);
        }
        char c = 0;
        QVERIFY(::read(listo[0], &c, 1) == 1);
        QCOMPARE(c, '1');
        const QString otro = QStringLiteral("otra.mdb");
        QFile::remove(otro);
        BaseDatos bd = BaseDatos::Crear(otro);
        long numero = 0;
        try {
            bd.Attach(kFichero, QStringLiteral("empresa1"));
        } catch (const ErrorSistema& e) {
            numero = e.Numero();
        }
        (void)!::write(fin[1], "x", 1);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        for (int f : {listo[0], listo[1], fin[0], fin[1]}) ::close(f);
        QCOMPARE(numero, error::EnUso);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM pragma_database_list WHERE name = 'empresa1'").Entero(), 0);
        // Once it is done, the file is attached again.
        bd.Attach(kFichero, QStringLiteral("empresa1"));
        bd.Close();
    }

    // Two users of one shared folder, the usual umask 022: the other user's
    // repair or restore (the file for itself) is refused while this one has
    // the file open, whoever made the lock file and however it was left; and
    // where it cannot be told, it is refused too.
    void entreUsuarios_data() {
        QTest::addColumn<QString>("fichero");  // the lock file as the other user finds it
        QTest::addColumn<bool>("abierto");     // this user has the file open
        QTest::addColumn<int>("codigo");       // 0 taken, 45 in use (3045), 51 cannot be told (3051)
        QTest::newRow("abierto, fichero del programa") << QStringLiteral("programa") << true << 45;
        QTest::newRow("abierto, fichero 644 de antes") << QStringLiteral("644") << true << 45;
        QTest::newRow("cerrado, fichero 644 de antes") << QStringLiteral("644") << false << 51;
        QTest::newRow("cerrado, sin fichero") << QStringLiteral("ninguno") << false << 0;
    }
    void entreUsuarios() {
        QFETCH(QString, fichero);
        QFETCH(bool, abierto);
        QFETCH(int, codigo);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const mode_t mascara = ::umask(022);
        const auto restaurar = qScopeGuard([&] { ::umask(mascara); });
        const QString ldb = RutaBloqueo(kFichero);
        // The office's company file: its group (the other user's) may write it.
        QVERIFY(::chown(QFile::encodeName(kFichero).constData(), 0, pruebas::GrupoOtroUsuario()) == 0);
        QVERIFY(::chmod(QFile::encodeName(kFichero).constData(), 0660) == 0);
        std::optional<BaseDatos> bd;
        if (abierto) {
            bd = BaseDatos::Abrir(kFichero);
            // Whoever may write the company may lock it: the company file's rights, no more.
            QCOMPARE(Permisos(ldb), 0660);
            QCOMPARE(Grupo(ldb), pruebas::GrupoOtroUsuario());
        }
        if (fichero == QLatin1String("644")) {
            QFile f(ldb);
            QVERIFY(f.open(QIODevice::ReadWrite));  // left by an earlier version
        }
        const pruebas::CarpetaCompartida compartida;
        if (fichero == QLatin1String("644")) ::chmod(QFile::encodeName(ldb).constData(), 0644);
        pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const auto&) {
            try {
                const Bloqueo solo = Bloqueo::Exclusivo(kFichero);
                // Made by the other user, the lock file is the company file's group's too.
                return solo.Tomado() && Permisos(ldb) == 0660 && Grupo(ldb) == pruebas::GrupoOtroUsuario() ? 0 : 1;
            } catch (const ErrorSistema& e) {
                return static_cast<int>(e.Numero() % 100);
            }
        }));
        QCOMPARE(otro.Fin(), codigo);
        if (bd) bd->Close();
    }

    // The other user shares the file through a lock file it may only read:
    // this one's repair is refused all the same while the other has it.
    void usoPorFicheroDeSoloLectura() {
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const QString ldb = RutaBloqueo(kFichero);
        {
            QFile f(ldb);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const pruebas::CarpetaCompartida compartida;
        ::chmod(QFile::encodeName(ldb).constData(), 0644);
        pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const std::function<void()>& retener) {
            Bloqueo uso = Bloqueo::Uso(kFichero);
            if (!uso.Tomado()) return 1;
            retener();
            return 0;
        }));
        QVERIFY(otro.Retenido());
        QCOMPARE(pruebas::NumeroDeError([] { Bloqueo::Exclusivo(kFichero); }), error::EnUso);
        QCOMPARE(otro.Fin(), 0);
        QVERIFY(Bloqueo::Exclusivo(kFichero).Tomado());
        QFile::remove(ldb);
    }

    // Another user of the shared folder puts a link where a lock file goes:
    // the company's, or a backup's turn in its folder. Taking the lock never
    // follows it: the user's own file keeps its rights and content, no file
    // is made where a dangling one points, and the lock still keeps a repair
    // out.
    void enlaceEnLugarDelBloqueo_data() {
        QTest::addColumn<QString>("fichero");  // the database whose lock is taken
        QTest::addColumn<bool>("destino");     // the link points to a file of this user
        QTest::newRow("empresa, a un fichero del usuario") << kFichero << true;
        QTest::newRow("empresa, a un nombre libre") << kFichero << false;
        QTest::newRow("turno de una copia, a un fichero del usuario") << QStringLiteral(".01.copia") << true;
    }
    void enlaceEnLugarDelBloqueo() {
        QFETCH(QString, fichero);
        QFETCH(bool, destino);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::FicheroDelUsuario propio(destino);
        const QString ldb = RutaBloqueo(fichero);
        {
            const pruebas::CarpetaCompartida compartida(true);
            pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const auto&) { return QFile::link(propio.Ruta(), ldb) ? 0 : 1; }));
            QCOMPARE(otro.Fin(), 0);
        }
        QVERIFY(QFileInfo(ldb).isSymLink());
        if (fichero == kFichero) {
            BaseDatos bd = BaseDatos::Abrir(kFichero);
            QCOMPARE(pruebas::NumeroDeError([] { Bloqueo::Exclusivo(kFichero); }), error::EnUso);
            bd.Close();
        } else {
            const Bloqueo turno = Bloqueo::Actualizacion(fichero, 0);
            QVERIFY(turno.Tomado());
            QCOMPARE(pruebas::NumeroDeError([&] { Bloqueo::Actualizacion(fichero, 0); }), error::Bloqueado);
        }
        QVERIFY(propio.Intacto());
    }

    // A FIFO of another user's, readable by all, where the lock file goes: a
    // user who is not root opens the company all the same, at once, with a
    // plain lock file that still keeps a repair out.
    void fifoEnLugarDelBloqueo() {
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const QByteArray ldb = QFile::encodeName(RutaBloqueo(kFichero));
        const pruebas::CarpetaCompartida compartida(true);
        QVERIFY(::mkfifo(ldb.constData(), 0644) == 0);
        QVERIFY(::chmod(ldb.constData(), 0644) == 0);
        pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const std::function<void()>& retener) {
            try {
                BaseDatos bd = BaseDatos::Abrir(kFichero);
                struct stat st {};
                if (::lstat(ldb.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return 1;
                retener();
                bd.Close();
                return 0;
            } catch (const ErrorSistema&) {
                return 2;
            }
        }), 3000);
        QVERIFY(otro.Retenido());
        QCOMPARE(pruebas::NumeroDeError([] { Bloqueo::Exclusivo(kFichero); }), error::EnUso);
        QCOMPARE(otro.Fin(), 0);
    }

    // A user who may read the company file but not write it holds no lock
    // that keeps out one who may write it: neither through a lock file he
    // made himself, nor through the one of a program that had the file open.
    void bloqueoDeQuienNoPuedeEscribir_data() {
        QTest::addColumn<bool>("suyo");  // the other user makes the lock file
        QTest::newRow("fichero de bloqueo suyo") << true;
        QTest::newRow("fichero de bloqueo de este programa") << false;
    }
    void bloqueoDeQuienNoPuedeEscribir() {
        QFETCH(bool, suyo);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        QVERIFY(::chmod(QFile::encodeName(kFichero).constData(), 0644) == 0);
        const QByteArray ldb = QFile::encodeName(RutaBloqueo(kFichero));
        std::optional<BaseDatos> bd;
        if (!suyo) bd = BaseDatos::Abrir(kFichero);
        const pruebas::CarpetaCompartida compartida;
        // As any program may: the lock file opened as far as its rights let,
        // made where there is none, and held shared as an open holds it.
        pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const std::function<void()>& retener) {
            int fd = ::open(ldb.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) fd = ::open(ldb.constData(), O_RDONLY | O_CLOEXEC);
            struct flock fl {};
            fl.l_type = F_RDLCK;
            fl.l_whence = SEEK_SET;
            const bool tiene = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
            retener();
            return tiene ? 1 : 0;
        }));
        QVERIFY(otro.Retenido());
        if (bd) bd->Close();
        // A repair by this user, who may write the file. A lock file of his
        // that his program holds is his while it lives: it stays, and keeps
        // the repair out; once he lets go, it keeps no one out.
        bool tomado = false;
        const auto reparar = [&] { tomado = Bloqueo::Exclusivo(kFichero).Tomado(); };
        const struct stat suyoAntes = Estado(RutaBloqueo(kFichero));
        if (suyo) {
            QCOMPARE(pruebas::NumeroDeError(reparar), error::EnUso);
            QCOMPARE(Estado(RutaBloqueo(kFichero)).st_ino, suyoAntes.st_ino);
            QCOMPARE(otro.Fin(), 1);
        }
        QCOMPARE(pruebas::NumeroDeError(reparar), 0L);
        QVERIFY(tomado);
        QVERIFY(otro.Fin() >= 0);
    }

    // Another user's lock file where his right to write the company cannot
    // be read from its rights: an account the system knows no name for (his
    // right from the company's group), or his right from the company's
    // access list. While a program of his holds any lock on it it is his:
    // the same file stays, and his company open keeps a repair out (a work's
    // own byte alone does not, whoever's it is); once nothing holds it, it is
    // replaced as the lock file of a user who may not write the company is.
    void bloqueoVivoDeOtro_data() {
        QTest::addColumn<bool>("lista");  // his right from the access list, not from the group
        QTest::addColumn<int>("tiene");   // what holds his lock file: 0 nothing, 1 the company open, 2 a work
        QTest::newRow("cuenta sin nombre, empresa abierta") << false << 1;
        QTest::newRow("cuenta sin nombre, trabajo en curso") << false << 2;
        QTest::newRow("cuenta sin nombre, nadie") << false << 0;
        QTest::newRow("lista de acceso, empresa abierta") << true << 1;
        QTest::newRow("lista de acceso, nadie") << true << 0;
    }
    void bloqueoVivoDeOtro() {
        QFETCH(bool, lista);
        QFETCH(int, tiene);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const QByteArray empresa = QFile::encodeName(kFichero);
        const gid_t gid = pruebas::GrupoOtroUsuario();
        uid_t uid = pruebas::UidSinCuenta();
        if (lista) {
            uid = ::getpwnam("nobody")->pw_uid;
            QVERIFY(::chmod(empresa.constData(), 0644) == 0);
            if (!EscrituraPorLista(kFichero, uid)) QSKIP("este sistema de ficheros no guarda listas de acceso");
        } else {
            QVERIFY(::chown(empresa.constData(), static_cast<uid_t>(-1), gid) == 0);
            QVERIFY(::chmod(empresa.constData(), 0660) == 0);
        }
        const QString ldb = RutaBloqueo(kFichero);
        const pruebas::CarpetaCompartida compartida;
        pruebas::ProgramaRetenido otro(pruebas::ComoCuenta(uid, gid, [&](const std::function<void()>& retener) {
            try {
                if (tiene == 1) {
                    BaseDatos bd = BaseDatos::Abrir(kFichero);
                    retener();
                    bd.Close();
                    return 0;
                }
                if (tiene == 2) {
                    const Bloqueo trabajo = Bloqueo::Trabajo(kFichero, 7);
                    if (!trabajo.Tomado()) return 1;
                    retener();
                    return 0;
                }
                // Left by a program of his that is gone.
                bool soloLectura = false;
                const int fd = sistema::AbrirFicheroDeBloqueo(ldb, kFichero, soloLectura);
                if (fd >= 0) ::close(fd);
                return fd >= 0 && !soloLectura ? 0 : 1;
            } catch (const ErrorSistema&) {
                return 2;
            }
        }));
        if (tiene != 0) QVERIFY(otro.Retenido());
        else QCOMPARE(otro.Fin(), 0);
        const struct stat suyo = Estado(ldb);
        QCOMPARE(suyo.st_uid, uid);
        // A restore's or repair's claim by this user.
        bool tomado = false;
        struct stat durante {};
        const long numero = pruebas::NumeroDeError([&] {
            const Bloqueo solo = Bloqueo::Exclusivo(kFichero);
            tomado = solo.Tomado();
            durante = Estado(ldb);
        });
        if (tiene == 1) {
            QCOMPARE(numero, error::EnUso);
            durante = Estado(ldb);
        } else {
            QCOMPARE(numero, 0L);
            QVERIFY(tomado);
        }
        if (tiene != 0) {
            QCOMPARE(durante.st_ino, suyo.st_ino);
            QCOMPARE(durante.st_uid, uid);
            QCOMPARE(otro.Fin(), 0);
        } else {
            QCOMPARE(durante.st_uid, ::geteuid());
        }
    }

    // The same where the one who claims the company is no more than a user
    // of its group, who may only read the other's lock file (made 0644, as
    // an older version made them): a read lock held in it keeps it and keeps
    // the claim out; without one it is replaced by a lock file of his.
    void bloqueoVivoDeOtroALeer_data() {
        QTest::addColumn<bool>("tiene");
        QTest::newRow("retenido") << true;
        QTest::newRow("suelto") << false;
    }
    void bloqueoVivoDeOtroALeer() {
        QFETCH(bool, tiene);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const QByteArray empresa = QFile::encodeName(kFichero);
        const gid_t gid = pruebas::GrupoOtroUsuario();
        const uid_t uid = pruebas::UidSinCuenta();
        QVERIFY(::chown(empresa.constData(), static_cast<uid_t>(-1), gid) == 0);
        QVERIFY(::chmod(empresa.constData(), 0660) == 0);
        const QString ldb = RutaBloqueo(kFichero);
        const pruebas::CarpetaCompartida compartida;
        pruebas::ProgramaRetenido suyo(pruebas::ComoCuenta(uid, gid, [&](const std::function<void()>& retener) {
            const int fd = ::open(QFile::encodeName(ldb).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            struct flock fl {};
            fl.l_type = F_RDLCK;
            fl.l_whence = SEEK_SET;
            if (fd < 0 || (tiene && ::fcntl(fd, F_OFD_SETLK, &fl) != 0)) return 1;
            if (tiene) retener();
            return 0;
        }));
        if (tiene) QVERIFY(suyo.Retenido());
        else QCOMPARE(suyo.Fin(), 0);
        const struct stat antes = Estado(ldb);
        QCOMPARE(antes.st_uid, uid);
        QCOMPARE(static_cast<int>(antes.st_mode & 0777), 0644);
        // The claim, by the group's user: 1 refused as in use, 0 taken on a
        // lock file of his own.
        pruebas::ProgramaRetenido reclamar(pruebas::ComoOtroUsuario([&](const std::function<void()>&) {
            bool propio = false;
            const long n = pruebas::NumeroDeError([&] {
                const Bloqueo solo = Bloqueo::Exclusivo(kFichero);
                propio = solo.Tomado() && Estado(ldb).st_uid == ::geteuid();
            });
            return n == error::EnUso ? 1 : n == 0 && propio ? 0 : 2;
        }));
        QCOMPARE(reclamar.Fin(), tiene ? 1 : 0);
        if (tiene) {
            const struct stat despues = Estado(ldb);
            QCOMPARE(despues.st_ino, antes.st_ino);
            QCOMPARE(despues.st_uid, uid);
            QCOMPARE(suyo.Fin(), 0);
        }
    }

    // A lock file an older version made open to everyone: its owner's next
    // opening narrows it, on the file itself, to the rights a new one gets
    // (never widens it).
    void bloqueoAntiguoSeEstrecha_data() {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("esperado");
        QTest::newRow("empresa del grupo") << 0660 << 0666 << 0660;
        QTest::newRow("empresa solo del dueño") << 0644 << 0666 << 0600;
        QTest::newRow("empresa del grupo, bloqueo solo del dueño") << 0660 << 0600 << 0600;
    }
    void bloqueoAntiguoSeEstrecha() {
        QFETCH(int, empresa);
        QFETCH(int, antes);
        QFETCH(int, esperado);
        QVERIFY(::chmod(QFile::encodeName(kFichero).constData(), static_cast<mode_t>(empresa)) == 0);
        const QByteArray ldb = QFile::encodeName(RutaBloqueo(kFichero));
        const int fd = ::open(ldb.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        QVERIFY(::fchmod(fd, static_cast<mode_t>(antes)) == 0);
        ::close(fd);
        const ino_t inodo = Estado(QFile::decodeName(ldb)).st_ino;
        BaseDatos bd = BaseDatos::Abrir(kFichero);
        QCOMPARE(Permisos(QFile::decodeName(ldb)), esperado);
        QCOMPARE(Estado(QFile::decodeName(ldb)).st_ino, inodo);
        bd.Close();
    }

    // A work's own lock: while its program lives no other takes it; once the
    // program is gone, one other program at a time does.
    void trabajo() {
        Bloqueo vivo = Bloqueo::Trabajo(kFichero, 7);
        QVERIFY(vivo.Tomado());
        QVERIFY(!Bloqueo::TrabajoAbandonado(kFichero, 7).Tomado());
        QVERIFY(Bloqueo::TrabajoAbandonado(kFichero, 8).Tomado());  // another work's
        // The lock file stays while a work holds it, whoever else leaves.
        BaseDatos::Abrir(kFichero).Close();
        QVERIFY(QFileInfo::exists(RutaBloqueo(kFichero)));
        vivo.Soltar();
        Bloqueo primero = Bloqueo::TrabajoAbandonado(kFichero, 7);
        QVERIFY(primero.Tomado());
        QVERIFY(!Bloqueo::TrabajoAbandonado(kFichero, 7).Tomado());
    }

    // Only one program brings a structure up to date; the next waits its turn
    // or gives up with a message.
    void actualizacionUnaALaVez() {
        Bloqueo primero = Bloqueo::Actualizacion(kFichero, 0);
        QVERIFY(primero.Tomado());
        long numero = 0;
        try {
            Bloqueo::Actualizacion(kFichero, 100);
        } catch (const ErrorSistema& e) {
            numero = e.Numero();
        }
        QCOMPARE(numero, error::Bloqueado);
        primero.Soltar();
        QVERIFY(Bloqueo::Actualizacion(kFichero, 0).Tomado());
    }
};

REGISTRAR_PRUEBA(PruebaConcurrencia)

}  // namespace PRUEBA_UNICA

#include "tst_Concurrencia.moc"
