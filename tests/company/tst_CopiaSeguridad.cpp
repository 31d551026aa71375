// Backup and restore of the open company's file: the archiver's arguments,
// the folder checks, real arj round trips, and every refused restore leaving
// the company file byte for byte as it was.

#include "company/modCopiaSeguridad.h"
#include "company/modEmpresas.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Espacio.h"
#include "platform/db/MarcaDano.h"
#include "support/ArjPrueba.h"
#include "support/Comparar.h"
#include "support/Corte.h"
#include "support/DiscoLleno.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/OtroUsuario.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

const QString kEmpresa = QStringLiteral("01.MDB");

// Runs arj directly, as a user might have made an archive by hand.
int Arj(const QStringList& argumentos) {
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("arj"), argumentos);
    if (!p.waitForFinished(60000)) return -1;
    return p.exitCode();
}

void Escribir(const QString& fichero, const QByteArray& bytes) {
    QFile f(fichero);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The company file grown past two 720 KB volumes with bytes that do not
// compress (by as much again at each call).
void Agrandar(const QString& fichero) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    bd.Execute("CREATE TABLE IF NOT EXISTS Relleno (Datos BLOB)");
    bd.Execute("INSERT INTO Relleno VALUES (randomblob(1600000))");
    bd.Close();
}

void CambiarDecimales(int decimales) {
    db::BaseDatos bd = db::BaseDatos::Abrir(kEmpresa);
    bd.Execute("UPDATE \"Datos Empresa\" SET \"Decimales Euros\" = ?", {db::Valor(decimales)});
    bd.Close();
}

// Sorted by their bytes, capitals first.
QStringList Ficheros(const QString& carpeta) {
    QStringList r = QDir(carpeta).entryList(QDir::Files);
    r.sort();
    return r;
}

QByteArray BytesDe(const QString& fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry, hidden files and folders too (a backup's temporaries, lock files).
QStringList Entradas(const QString& carpeta) {
    QStringList r = QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    r.sort();
    return r;
}

bool HayArj() { return !QStandardPaths::findExecutable(QStringLiteral("arj")).isEmpty(); }

// A test's platform with the real arj: scripted messages, the desktop system.
struct ConArj {
    Entorno e;
    sistema::SistemaEscritorio escritorio;
    ConArj() { sistema::Establecer(&escritorio); }
};

// Each entry of the folder with a digest of its bytes.
QStringList HuellasDe(const QString& carpeta) {
    QStringList r;
    for (const QString& f : Entradas(carpeta)) r << f + QLatin1Char(' ') + pruebas::Huella(carpeta + QLatin1Char('/') + f).toHex();
    return r;
}

// Another program, started now and waited for: a copy of this one that
// backs up the company of its own working folder into 'carpeta'. Its exit
// code: 0 when the backup went well.
int CopiaDeOtroPrograma(const QString& trabajo, const QString& carpeta, const QString& volumen) {
    pruebas::ProgramaRetenido otro([&](const std::function<void()>&) {
        FijarPuntosDeControl({});
        if (!QDir::setCurrent(trabajo)) return 2;
        return copias::HacerCopia(carpeta, kEmpresa, volumen).correcto ? 0 : 1;
    });
    return otro.Fin();
}

// The company file inside the folder's archive, taken out by arj itself, as
// SQLite's own integrity check reports it: "ok" when it is whole.
QString IntegridadDeLaCopia(const QString& carpeta) {
    const QString fuera = QDir::current().filePath(QStringLiteral("fuera"));
    QDir(fuera).removeRecursively();
    QDir().mkpath(fuera);
    QString r = QStringLiteral("arj no la extrae");
    if (Arj({"e", "-va", "-y", "--", QDir::current().filePath(carpeta + QStringLiteral("/01")), fuera + QLatin1Char('/'), kEmpresa}) == 0) {
        try {
            r = pruebas::FilasSqlite(fuera + QLatin1Char('/') + kEmpresa, QStringLiteral("PRAGMA integrity_check")).join(QLatin1Char('\n'));
        } catch (const std::exception& e) {
            r = QString::fromUtf8(e.what());
        }
    }
    QDir(fuera).removeRecursively();
    return r;
}

// Delivery-note lines the other desk saves: a table and an index on its
// text, so that a save rewrites pages of both all over the file.
void CrearLineas() {
    pruebas::EjecutarSqlite(kEmpresa, QStringLiteral("DROP TABLE IF EXISTS Lineas; CREATE TABLE Lineas (n INTEGER PRIMARY KEY, t TEXT); CREATE INDEX LineasT ON Lineas (t); "
                                                     "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 3000) "
                                                     "INSERT INTO Lineas SELECT n, hex(randomblob(40)) FROM s"));
}

void GuardarLineas(db::BaseDatos& bd) { bd.Execute("UPDATE Lineas SET t = hex(randomblob(40))"); }

// What the company restored from the folder's archive holds, as the restore
// leaves it (the archive holds the engine's copy: the same rows, its own
// header counters).
QByteArray Restaurada(const QString& carpeta) {
    const copias::Resultado r = copias::RestaurarCopia(carpeta, kEmpresa);
    CerrarBaseDatosCompartida();
    return r.correcto ? pruebas::HuellaTablas(kEmpresa) : r.mensaje.toUtf8();
}

// The rows of a cancel test over the steps 'nombres': a cancel as each one
// begins (the last one too late for it), and one while the copy is checked.
void FilasDeCancelacion(const QStringList& nombres) {
    QTest::addColumn<QString>("en");
    QTest::addColumn<int>("pasos");
    QTest::addColumn<bool>("cancelada");
    const int ultimo = int(nombres.size()) - 1;
    for (int i = 0; i <= ultimo; ++i) QTest::newRow(qPrintable(nombres[i])) << nombres[i] << i + 1 << (i < ultimo);
    QTest::newRow("durante la comprobación") << QStringLiteral("comprobando copia") << ultimo << true;
}

// A work's progress as a caller sees it: the steps named, whether each could
// be cancelled, and a cancel asked as the step or the point 'en' comes.
struct Cancelacion {
    std::atomic<bool> cancelar{false};
    QStringList vistos;
    QList<bool> cancelables;
    copias::Seguimiento s;
    explicit Cancelacion(const QString& en) {
        s.paso = [this, en](int numero, int, const QString& nombre, bool cancelable) {
            if (numero == vistos.size()) vistos << nombre;
            cancelables << cancelable;
            if (nombre == en) cancelar = true;
        };
        s.mientras = [this] { return cancelar.load(); };
        FijarPuntosDeControl([this, en](const QString& paso) {
            if (paso == en) cancelar = true;
        });
    }
    ~Cancelacion() { FijarPuntosDeControl({}); }
};

}  // namespace

class PruebaCopiaSeguridad : public QObject {
    Q_OBJECT

private slots:
    void init() {
        pruebas::EmpresaEnEuros();
        gRutaEmpresa = kEmpresa;
        // Each test starts from an empty folder (no temporaries of another).
        QDir(QStringLiteral("copias")).removeRecursively();
        QDir().mkpath(QStringLiteral("copias"));
    }

    void argumentos_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("1.44 MB") << "/media/copias" << 0 << QStringList{"a", "-v1440", "-y", "--", "/media/copias/01", "01.MDB"};
        QTest::newRow("720 KB") << "/media/copias" << 1 << QStringList{"a", "-v720", "-y", "--", "/media/copias/01", "01.MDB"};
        QTest::newRow("un fichero") << "/media/copias" << -1 << QStringList{"a", "-y", "--", "/media/copias/01", "01.MDB"};
        QTest::newRow("barra final") << "/media/copias/" << 0 << QStringList{"a", "-v1440", "-y", "--", "/media/copias/01", "01.MDB"};
        QTest::newRow("con espacios") << "/media/mis copias" << -1 << QStringList{"a", "-y", "--", "/media/mis copias/01", "01.MDB"};
    }
    void argumentos() {
        QFETCH(QString, carpeta);
        QFETCH(int, tamano);
        QFETCH(QStringList, esperados);
        QCOMPARE(copias::ArgumentosCopia(carpeta, kEmpresa, copias::InterruptorVolumen(tamano)), esperados);
    }

    void carpeta_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<bool>("destino");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("destino vacio") << "" << true << "Debe especificar una carpeta de destino.";
        QTest::newRow("origen vacio") << "" << false << "Debe especificar una carpeta de origen.";
        QTest::newRow("guion") << "-r" << true << "La carpeta no puede empezar por un guion: -r";
        QTest::newRow("no existe") << "no-hay" << false << "No existe la carpeta no-hay.";
        QTest::newRow("es un fichero") << "01.MDB" << true << "No existe la carpeta 01.MDB.";
        QTest::newRow("sin permiso") << "cerrada" << true << "No se puede escribir en la carpeta cerrada.";
        QTest::newRow("buena") << "copias" << true << "";
    }
    void carpeta() {
        QFETCH(QString, carpeta);
        QFETCH(bool, destino);
        QFETCH(QString, mensaje);
        std::optional<pruebas::SoloLectura> montada;
        if (carpeta == QLatin1String("cerrada")) {
            QDir().mkdir(carpeta);
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
            // The administrator writes past the rights, not on a read-only mount.
            if (geteuid() == 0) montada.emplace(carpeta);
        }
        QCOMPARE(copias::ComprobarCarpeta(carpeta, destino), mensaje);
    }

    // arj is found on the PATH, runs in the working folder without ARJ_SW,
    // writes into a temporary folder of the destination and tests what it
    // wrote; only a set written and tested with exit code 0 replaces the old
    // one, whose volumes beyond the new count and in other letter cases go.
    // Any failure leaves the old set as it was and says so.
    void copiaGrabada_data() {
        QTest::addColumn<int>("codigoCopia");
        QTest::addColumn<int>("codigoPrueba");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("bien") << 0 << 0 << "Copia realizada correctamente.";
        QTest::newRow("aviso de arj") << 1 << 0
                                      << "La copia no se ha completado: arj ha terminado con el código 1. Se conserva la copia anterior.";
        QTest::newRow("no arranca") << -1 << 0 << "No se ha podido ejecutar el programa arj. Se conserva la copia anterior.";
        QTest::newRow("disco lleno") << 5 << 0
                                     << "La copia no se ha completado: no hay espacio suficiente en el disco de la carpeta copias. "
                                        "Se conserva la copia anterior.";
        QTest::newRow("no supera la prueba") << 0 << 3
                                             << "La copia no ha superado la comprobación de arj (código 3). Se conserva la copia anterior.";
    }
    void copiaGrabada() {
        QFETCH(int, codigoCopia);
        QFETCH(int, codigoPrueba);
        QFETCH(QString, mensaje);
        Entorno e;
        pruebas::FingirArj(e.sistema, codigoCopia, codigoPrueba);
        // What arj is given to read: the company's state in a folder and a
        // file of this user's only.
        QString instantanea;
        mode_t modoCarpeta = 0, modoFichero = 0;
        const auto fingido = e.sistema.alEjecutar;
        e.sistema.alEjecutar = [&](const sistema::SistemaGrabado::Programa& p) {
            struct stat st {};
            if (p.argumentos.value(0) == QLatin1String("a")) {
                instantanea = p.carpeta;
                if (::lstat(QFile::encodeName(p.carpeta).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid())
                    modoCarpeta = st.st_mode & 07777;
                if (::lstat(QFile::encodeName(p.carpeta + QStringLiteral("/01.MDB")).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                    st.st_uid == geteuid())
                    modoFichero = st.st_mode & 07777;
            }
            return fingido(p);
        };
        const QStringList anteriores{"01.A01", "01.MDB", "01.a02", "01.a1", "01.arj", "011.arj", "02.arj"};
        for (const QString& f : anteriores) Escribir(QStringLiteral("copias/") + f, "x");
        const bool correcto = codigoCopia == 0 && codigoPrueba == 0;
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QStringLiteral("-v720"));
        QCOMPARE(r.correcto, correcto);
        QCOMPARE(r.mensaje, mensaje);
        const QStringList despues = correcto ? QStringList{"01.MDB", "01.a01", "01.a1", "01.arj", "011.arj", "02.arj"} : anteriores;
        QCOMPARE(Entradas(QStringLiteral("copias")), despues);
        for (const QString& f : despues) {
            const bool nuevo = correcto && (f == QLatin1String("01.arj") || f == QLatin1String("01.a01"));
            QCOMPARE(BytesDe(QStringLiteral("copias/") + f), QByteArray(nuevo ? "nuevo" : "x"));
        }
        QCOMPARE(e.sistema.programas.size(), std::size_t(codigoCopia != 0 ? 1 : codigoPrueba != 0 ? 2 : 3));
        // arj reads the state under the company file's name, from its folder.
        QCOMPARE(pruebas::SinTemporal(e.sistema.programas[0].argumentos),
                 (QStringList{"a", "-v720", "-y", "--", pruebas::CopiaEn(QStringLiteral("copias")), "01.MDB"}));
        QCOMPARE(e.sistema.programas[0].carpeta, instantanea);
        QVERIFY2(instantanea.startsWith(QDir::tempPath() + QLatin1Char('/')), qPrintable(instantanea));
        QCOMPARE(modoCarpeta, mode_t(0700));
        QCOMPARE(modoFichero, mode_t(0600));
        QVERIFY2(!QFileInfo::exists(instantanea), qPrintable(instantanea));
        for (const auto& p : e.sistema.programas) {
            QCOMPARE(p.programa, QStringLiteral("/usr/bin/arj"));
            if (&p != &e.sistema.programas[0]) QCOMPARE(p.carpeta, QDir::currentPath());
            QVERIFY(p.esperado);
        }
        if (codigoCopia == 0)
            QCOMPARE(pruebas::SinTemporal(e.sistema.programas[1].argumentos), (QStringList{"t", "-va", "-y", "--", "copias/.copia-*/01.arj"}));
        // The database in the tested archive is taken out again to be checked.
        if (e.sistema.programas.size() == 3)
            QCOMPARE(pruebas::SinTemporal(e.sistema.programas[2].argumentos),
                     (QStringList{"e", "-va", "-y", "--", "copias/.copia-*/01.arj", instantanea + QLatin1Char('/'), "01.MDB"}));
    }

    // Without arj nothing is deleted or started, and the user is told.
    void sinArj_data() {
        QTest::addColumn<bool>("copia");
        QTest::newRow("copia") << true;
        QTest::newRow("restauracion") << false;
    }
    void sinArj() {
        QFETCH(bool, copia);
        Entorno e;
        Escribir(QStringLiteral("copias/01.arj"), "x");
        const QByteArray antes = pruebas::Huella(kEmpresa);
        const copias::Resultado r = copia ? copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString())
                                          : copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa);
        QVERIFY(!r.correcto);
        QVERIFY2(r.mensaje.startsWith(QLatin1String("No se encuentra el programa arj.")), qPrintable(r.mensaje));
        QVERIFY(e.sistema.programas.empty());
        QCOMPARE(Ficheros(QStringLiteral("copias")), QStringList{"01.arj"});
        QCOMPARE(pruebas::Huella(kEmpresa), antes);
    }

    // Real arj: the archive and its volumes restore the very same rows, the
    // backup leaves the company file's bytes as they were, and the restored
    // company's options apply at once.
    void idaYVuelta_data() {
        QTest::addColumn<int>("tamano");
        QTest::addColumn<bool>("grande");
        QTest::addColumn<QStringList>("archivos");
        QTest::newRow("un fichero") << -1 << false << QStringList{"01.arj"};
        QTest::newRow("volumenes de 720 KB") << 1 << true << QStringList{"01.a01", "01.a02", "01.arj"};
    }
    void idaYVuelta() {
        QFETCH(int, tamano);
        QFETCH(bool, grande);
        QFETCH(QStringList, archivos);
        if (QStandardPaths::findExecutable(QStringLiteral("arj")).isEmpty()) QFAIL("arj no está instalado (setup.sh lo instala)");
        Entorno e;
        sistema::SistemaEscritorio escritorio;
        sistema::Establecer(&escritorio);
        if (grande) Agrandar(kEmpresa);
        CambiarDecimales(3);
        const QByteArray original = pruebas::Huella(kEmpresa);
        const QByteArray contenido = pruebas::HuellaTablas(kEmpresa);
        // The user's default switches (here small volumes) are not arj's.
        qputenv("ARJ_SW", "-v10k");
        const copias::Resultado c = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, copias::InterruptorVolumen(tamano));
        qunsetenv("ARJ_SW");
        QVERIFY2(c.correcto, qPrintable(c.mensaje));
        QCOMPARE(Ficheros(QStringLiteral("copias")), archivos);
        QCOMPARE(pruebas::Huella(kEmpresa), original);

        CambiarDecimales(5);
        gDecimalesEuros = 5;
        BaseDatosCompartida();  // the restore lets go of it
        const copias::Resultado r = copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa);
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        QCOMPARE(r.mensaje, QStringLiteral("Restauración realizada correctamente."));
        CerrarBaseDatosCompartida();
        QCOMPARE(pruebas::HuellaTablas(kEmpresa), contenido);
        QCOMPARE(int(gDecimalesEuros), 3);
        QCOMPARE(Ficheros(QStringLiteral(".")).filter(QStringLiteral("restaurar")), QStringList{});
        QVERIFY(QDir().entryList(QDir::Dirs | QDir::Hidden).filter(QStringLiteral("restaurar")).isEmpty());
        COMPROBAR_MENSAJES(e);
    }

    // A disk too small for the new set: arj fails in its temporary folder,
    // the old set (its volumes in either letter case) stays whole and
    // restores the company as it was, and the message says it was kept. The
    // same for an account that may not mount a disk (the second user).
    void copiaSinEspacio_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("otroUsuario");
        const QString lleno = QStringLiteral("La copia no se ha completado: no hay espacio suficiente en el disco de la carpeta copias.");
        for (const bool otro : {false, true}) {
            const QString cuenta = otro ? QStringLiteral(", sin derecho a montar") : QString();
            QTest::newRow(qPrintable(QStringLiteral("anterior en minúsculas") + cuenta))
                << "minusculas" << lleno + QStringLiteral(" Se conserva la copia anterior.") << otro;
            QTest::newRow(qPrintable(QStringLiteral("anterior en mayúsculas") + cuenta))
                << "mayusculas" << lleno + QStringLiteral(" Se conserva la copia anterior.") << otro;
            QTest::newRow(qPrintable(QStringLiteral("sin copia anterior") + cuenta)) << "" << lleno << otro;
        }
    }
    void copiaSinEspacio() {
        QFETCH(QString, anterior);
        QFETCH(QString, mensaje);
        QFETCH(bool, otroUsuario);
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        // Room for the old set, not for the new one even alone.
        const QString motivo = pruebas::EnDiscoPequeno(QStringLiteral("copias"), 2560, [&] {
            Agrandar(kEmpresa);
            CambiarDecimales(3);
            const QByteArray original = pruebas::HuellaTablas(kEmpresa);
            if (!anterior.isEmpty()) {
                const copias::Resultado c = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, copias::InterruptorVolumen(1));
                QVERIFY2(c.correcto, qPrintable(c.mensaje));
                QCOMPARE(Entradas(QStringLiteral("copias")), (QStringList{"01.a01", "01.a02", "01.arj"}));
                if (anterior == QLatin1String("mayusculas"))
                    for (const QString& f : Ficheros(QStringLiteral("copias")))
                        QVERIFY(QFile::rename(QStringLiteral("copias/") + f, QStringLiteral("copias/") + f.toUpper()));
            }
            const QStringList huellas = HuellasDe(QStringLiteral("copias"));
            Agrandar(kEmpresa);
            CambiarDecimales(5);
            const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, copias::InterruptorVolumen(1));
            QVERIFY(!r.correcto);
            QCOMPARE(r.mensaje, mensaje);
            QCOMPARE(HuellasDe(QStringLiteral("copias")), huellas);
            if (!anterior.isEmpty()) QCOMPARE(Restaurada(QStringLiteral("copias")), original);
            COMPROBAR_MENSAJES(con.e);
        }, otroUsuario);
        if (!motivo.isEmpty()) QSKIP(qPrintable(motivo));
    }

    // A backup cut short once its set was written and tested leaves its
    // temporary folder beside the old set, which is still whole; the next
    // backup removes it and replaces the old set, and keeps a folder of the
    // user's that only looks like one.
    // A backup names its steps in order, each cancelable but the last; a
    // cancel at any step before it (asked as the step begins, or while the
    // copy is checked on its own thread) ends it there: arj is stopped, the
    // old set stays byte for byte, and no folder or file of the backup is
    // left in the destination nor in the temporary folder. A cancel asked
    // at the last step comes too late: the new set is in place.
    void cancelarCopia_data() {
        QCOMPARE(copias::PasosCopia().size(), 5);
        FilasDeCancelacion(copias::PasosCopia());
        QTest::newRow("sin cancelar") << QString() << 5 << false;
    }
    void cancelarCopia() {
        QFETCH(QString, en);
        QFETCH(int, pasos);
        QFETCH(bool, cancelada);
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QStringLiteral("-v720")).correcto);
        const QStringList anterior = HuellasDe(QStringLiteral("copias"));
        // A temporary folder of this test's alone: other programs' backups use the system's.
        const QTemporaryDir propia(QDir::current().filePath(QStringLiteral("tmpXXXXXX")));
        QVERIFY(propia.isValid());
        const QByteArray antes = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(propia.path()));
        const auto volver = qScopeGuard([antes] { qputenv("TMPDIR", antes); });
        Agrandar(kEmpresa);
        Cancelacion c(en);
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QStringLiteral("-v720"), c.s);
        QCOMPARE(c.vistos, copias::PasosCopia().mid(0, pasos));
        QCOMPARE(c.cancelables, (QList<bool>{true, true, true, true, false}).mid(0, pasos));
        QCOMPARE(r.cancelado, cancelada);
        QCOMPARE(r.correcto, !cancelada);
        QCOMPARE(Entradas(propia.path()), QStringList{});
        if (cancelada) {
            QCOMPARE(r.mensaje, QStringLiteral("Se ha cancelado la copia. Se conserva la copia anterior."));
            QCOMPARE(HuellasDe(QStringLiteral("copias")), anterior);
        } else {
            QCOMPARE(r.mensaje, QStringLiteral("Copia realizada correctamente."));
            QVERIFY(HuellasDe(QStringLiteral("copias")) != anterior);
            QCOMPARE(Entradas(QStringLiteral("copias")).filter(QStringLiteral(".copia-")), QStringList{});
        }
        COMPROBAR_MENSAJES(con.e);
    }

    // The same for a restore: its steps in order, a cancel at any of them
    // before the company file is replaced leaves that file byte for byte as
    // it was (the shared database still open on it) and no extracted copy.
    void cancelarRestauracion_data() {
        QCOMPARE(copias::PasosRestauracion().size(), 4);
        FilasDeCancelacion(copias::PasosRestauracion());
    }
    void cancelarRestauracion() {
        QFETCH(QString, en);
        QFETCH(int, pasos);
        QFETCH(bool, cancelada);
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        CambiarDecimales(4);
        const QByteArray actual = pruebas::Huella(kEmpresa);
        Cancelacion c(en);
        const copias::Resultado r = copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa, c.s);
        QCOMPARE(c.vistos, copias::PasosRestauracion().mid(0, pasos));
        QCOMPARE(c.cancelables, (QList<bool>{true, true, true, false}).mid(0, pasos));
        QCOMPARE(r.cancelado, cancelada);
        QCOMPARE(r.correcto, !cancelada);
        CerrarBaseDatosCompartida();
        if (cancelada) {
            QCOMPARE(r.mensaje, QStringLiteral("Se ha cancelado la restauración. La empresa no se ha modificado."));
            QCOMPARE(pruebas::Huella(kEmpresa), actual);
        } else {
            QVERIFY(pruebas::Huella(kEmpresa) != actual);
        }
        QCOMPARE(Entradas(QStringLiteral(".")).filter(QStringLiteral("restaurar")), QStringList{});
        COMPROBAR_MENSAJES(con.e);
    }

    // The window's thread answers while a backup works: between the parts of
    // a snapshot of many pages (a timer set as it begins fires before it
    // ends) and while the copy is checked (the check, on its own thread,
    // waits at its first step for a timer the window's thread must fire).
    void laVentanaAtiendeDuranteLaCopia() {
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(kEmpresa);
            bd.Execute("CREATE TABLE Relleno (Datos BLOB)");
            // Three parts of the snapshot at least.
            const qint64 pagina = bd.Scalar("PRAGMA page_size").Entero();
            bd.Execute("INSERT INTO Relleno VALUES (zeroblob(?))", {db::Valor(static_cast<int>(2 * db::BaseDatos::kPaginasPorParteCopia * pagina))});
        }
        bool enInstantanea = false, atendidaEnInstantanea = false;
        int turnosEnInstantanea = 0;
        std::mutex m;
        std::condition_variable cv;
        bool atendidaEnComprobacion = false, esperada = false;
        copias::Seguimiento s;
        s.paso = [&](int numero, int, const QString&, bool) {
            enInstantanea = numero == 0;
            if (enInstantanea) QTimer::singleShot(0, this, [&] { atendidaEnInstantanea = enInstantanea; });
        };
        s.mientras = [&] {
            turnosEnInstantanea += enInstantanea;
            QCoreApplication::processEvents();
            return false;
        };
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso == QStringLiteral("instantánea tomada")) enInstantanea = false;
            if (paso == QStringLiteral("copia extraída"))
                QTimer::singleShot(0, this, [&] {
                    const std::lock_guard<std::mutex> l(m);
                    atendidaEnComprobacion = true;
                    cv.notify_all();
                });
            if (paso == QLatin1String("comprobando copia")) {
                std::unique_lock<std::mutex> l(m);
                esperada = cv.wait_for(l, std::chrono::seconds(20), [&] { return atendidaEnComprobacion; });
            }
        });
        const auto quitar = qScopeGuard([] { FijarPuntosDeControl({}); });
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString(), s);
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        QVERIFY(atendidaEnInstantanea);
        QVERIFY2(turnosEnInstantanea >= 2, qPrintable(QString::number(turnosEnInstantanea)));
        QVERIFY(esperada);
        COMPROBAR_MENSAJES(con.e);
    }

    void restosDeCopia() {
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        const QByteArray anterior = pruebas::HuellaTablas(kEmpresa);
        QVERIFY(QDir().mkdir(QStringLiteral("copias/.copia-Suyo12")));
        Escribir(QStringLiteral("copias/.copia-Suyo12/notas.txt"), "x");
        CambiarDecimales(4);
        QVERIFY(pruebas::CortarEn(QStringLiteral("copia probada"), 1, [] { copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()); }));
        QStringList restos = Entradas(QStringLiteral("copias"));
        QVERIFY(restos.removeOne(QStringLiteral(".copia-Suyo12")) && restos.removeOne(QStringLiteral("01.arj")));
        QCOMPARE(restos.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\.copia-[A-Za-z0-9]{6}$")).match(restos[0]).hasMatch(), qPrintable(restos[0]));
        QCOMPARE(Entradas(QStringLiteral("copias/") + restos[0]), (QStringList{"01.arj", "copia.ldb"}));
        QCOMPARE(Restaurada(QStringLiteral("copias")), anterior);

        CambiarDecimales(4);
        const QByteArray nueva = pruebas::HuellaTablas(kEmpresa);
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString());
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        QCOMPARE(Entradas(QStringLiteral("copias")), (QStringList{".copia-Suyo12", "01.arj"}));
        QCOMPARE(Entradas(QStringLiteral("copias/.copia-Suyo12")), QStringList{"notas.txt"});
        QCOMPARE(Restaurada(QStringLiteral("copias")), nueva);
        COMPROBAR_MENSAJES(con.e);
    }

    // Between the clean-up's check of a cut-short backup's folder and its
    // claim, or between its claim and its removal, the other user of the
    // shared backup folder moves it aside and puts under its name a link to
    // a private folder of this user's, or another folder of this user's from
    // the backup folder. The folder found is this user's own leftover, or a
    // folder of the other user's made to look like one. Nothing in this
    // user's folders goes (a file named as the lock neither), the other
    // user's folder is left alone, and the backup is made.
    void restoDeCopiaCambiado_data() {
        QTest::addColumn<bool>("propio");  // this user's leftover (else the other user's folder)
        QTest::addColumn<bool>("enlace");  // a link put there (else this user's other folder)
        QTest::addColumn<QString>("paso");  // where it is swapped
        const QString reclamado = QStringLiteral("resto de copia reclamado");
        QTest::newRow("resto propio, por un enlace") << true << true << reclamado;
        QTest::newRow("resto propio, por un enlace antes de reclamarlo") << true << true << QStringLiteral("resto de copia visto");
        QTest::newRow("resto propio, por otra carpeta del usuario") << true << false << reclamado;
        QTest::newRow("carpeta del otro usuario, por un enlace") << false << true << reclamado;
    }
    void restoDeCopiaCambiado() {
        QFETCH(bool, propio);
        QFETCH(bool, enlace);
        QFETCH(QString, paso);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        // This user's own folder (0700): out of the shared folder, or his
        // older set kept in the backup folder.
        QTemporaryDir documentos;
        QVERIFY(documentos.isValid());
        const QString suya = enlace ? documentos.path() : QDir::current().filePath(QStringLiteral("copias/anteriores"));
        QVERIFY(QDir().mkpath(suya));
        QCOMPARE(::chmod(QFile::encodeName(suya).constData(), 0700), 0);
        for (const char* f : {"01.arj", "contrato.txt", "copia.ldb"}) Escribir(suya + QLatin1Char('/') + QString::fromLatin1(f), "del usuario");
        const QStringList suyos = HuellasDe(suya);
        const pruebas::CarpetaCompartida compartida;
        QVERIFY(QFile::setPermissions(QStringLiteral("copias"), QFile::Permissions(0x7777)));
        if (propio) {
            QVERIFY(pruebas::CortarEn(QStringLiteral("copia probada"), 1, [] { copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()); }));
        } else {
            pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([](const auto&) {
                if (!QDir().mkdir(QStringLiteral("copias/.copia-Suyo12"))) return 1;
                for (const char* f : {"contrato.txt", "copia.ldb"}) {
                    QFile fichero(QStringLiteral("copias/.copia-Suyo12/") + QString::fromLatin1(f));
                    if (!fichero.open(QIODevice::WriteOnly) || fichero.write("suyo") != 4) return 1;
                }
                return 0;
            }));
            QCOMPARE(otro.Fin(), 0);
        }
        const QStringList restos = QDir(QStringLiteral("copias")).entryList({QStringLiteral(".copia-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(restos.size(), 1);
        const QString resto = QStringLiteral("copias/") + restos[0];
        const QStringList enElResto = HuellasDe(resto);
        int cambiados = 0;
        FijarPuntosDeControl([&](const QString& p) {
            if (p != paso) return;
            pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const auto&) {
                if (!QFile::rename(resto, QStringLiteral("copias/apartada"))) return 1;
                return (enlace ? QFile::link(suya, resto) : QFile::rename(suya, resto)) ? 0 : 1;
            }));
            if (otro.Fin() == 0) ++cambiados;
        });
        const auto sinPuntos = qScopeGuard([] { FijarPuntosDeControl({}); });
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString());
        FijarPuntosDeControl({});
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        QCOMPARE(r.mensaje, QStringLiteral("Copia realizada correctamente."));
        // The other user's folder is never claimed; this user's leftover is
        // swapped at the step.
        QCOMPARE(cambiados, propio ? 1 : 0);
        QCOMPARE(HuellasDe(enlace || !propio ? suya : resto), suyos);
        // The claim of this user's leftover lets go of its lock file; the archive in it stays.
        QStringList quedan = enElResto;
        if (propio) quedan.removeIf([](const QString& h) { return h.startsWith(QLatin1String("copia.ldb ")); });
        QCOMPARE(HuellasDe(propio ? QStringLiteral("copias/apartada") : resto), quedan);
        QCOMPARE(IntegridadDeLaCopia(QStringLiteral("copias")), QStringLiteral("ok"));
        COMPROBAR_MENSAJES(con.e);
    }

    // A backup killed while arj reads the company's state leaves that state
    // (a whole copy of the company) in the system's temporary folder; the
    // next backup removes it, and the killed backup's folder in the
    // destination, but never the state of a backup that still runs.
    void instantaneaDeCopiaCortada_data() {
        QTest::addColumn<bool>("matada");
        QTest::newRow("copia matada") << true;
        QTest::newRow("copia en curso") << false;
    }
    void instantaneaDeCopiaCortada() {
        QFETCH(bool, matada);
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        // A temporary folder of this test's own: the states seen are its backups'.
        const QString temporal = QDir::current().filePath(QStringLiteral("temporal"));
        QDir(temporal).removeRecursively();
        QVERIFY(QDir().mkpath(temporal));
        const QByteArray temporalAntes = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporal));
        const auto restaurar = qScopeGuard([&] { qputenv("TMPDIR", temporalAntes); });
        QCOMPARE(QDir::tempPath(), temporal);
        const auto instantaneas = [&] {
            return QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        pruebas::ProgramaRetenido otra([](const std::function<void()>& retener) {
            FijarPuntosDeControl([&](const QString& paso) {
                if (paso == QStringLiteral("instantánea tomada")) retener();
            });
            return copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto ? 0 : 1;
        });
        QVERIFY(otra.Retenido());
        const QStringList suya = instantaneas();
        QCOMPARE(suya.size(), 1);
        QVERIFY2(suya[0].startsWith(QLatin1String("instantanea-")), qPrintable(suya[0]));
        QVERIFY(QFileInfo(temporal + QLatin1Char('/') + suya[0] + QLatin1Char('/') + kEmpresa).isFile());
        if (matada) otra.Matar();
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString());
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        QCOMPARE(instantaneas(), matada ? QStringList() : suya);
        if (!matada) {
            QCOMPARE(otra.Fin(), 0);
            QCOMPARE(instantaneas(), QStringList());
        }
        QCOMPARE(Entradas(QStringLiteral("copias")), QStringList{"01.arj"});
        QCOMPARE(IntegridadDeLaCopia(QStringLiteral("copias")), QStringLiteral("ok"));
        COMPROBAR_MENSAJES(con.e);
    }

    // A second program backs up the same company into the same folder while
    // this one's set waits, written, in its temporary folder: neither touches
    // the other's temporaries, and the set put in place last is the folder's
    // whole archive (this one's, the other's extra volumes gone).
    void otroProgramaALaVez() {
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        // The other program's company is grown past two 720 KB volumes.
        QVERIFY(QDir().mkpath(QStringLiteral("otra")));
        QVERIFY(QFile::copy(kEmpresa, QStringLiteral("otra/") + kEmpresa));
        Agrandar(QStringLiteral("otra/") + kEmpresa);
        CambiarDecimales(3);
        const QByteArray nuestra = pruebas::HuellaTablas(kEmpresa);
        const QString destino = QDir::current().absoluteFilePath(QStringLiteral("copias"));
        bool empezada = false;
        int otra = -1;
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso != QLatin1String("copia escrita") || empezada) return;
            empezada = true;
            otra = CopiaDeOtroPrograma(QStringLiteral("otra"), destino, copias::InterruptorVolumen(1));
        });
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString());
        FijarPuntosDeControl({});
        QCOMPARE(otra, 0);
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        QCOMPARE(Entradas(QStringLiteral("copias")).join(' '), QStringLiteral("01.arj"));
        QCOMPARE(Restaurada(QStringLiteral("copias")), nuestra);
        COMPROBAR_MENSAJES(con.e);
    }

    // Another desk saves into the company while the backup runs: held in the
    // middle of a save whose pages already reached the company file (a small
    // cache spills them before the commit), or saving one note after another.
    // Every backup announced done holds a company file that passes SQLite's
    // integrity check and restores; one that cannot read a whole state in
    // time says so and keeps the old set.
    void copiaMientrasOtroGuarda_data() {
        QTest::addColumn<bool>("sinParar");
        QTest::newRow("a medio guardar") << false;
        QTest::newRow("guardando sin parar") << true;
    }
    void copiaMientrasOtroGuarda() {
        QFETCH(bool, sinParar);
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QFile::remove(QStringLiteral("parar"));
        QDir(QStringLiteral("guardadas")).removeRecursively();
        CrearLineas();
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        QStringList anterior = HuellasDe(QStringLiteral("copias"));
        CerrarBaseDatosCompartida();
        pruebas::ProgramaRetenido otro([&](const std::function<void()>& retener) {
            FijarPuntosDeControl({});
            db::BaseDatos bd = db::BaseDatos::Abrir(kEmpresa);
            if (sinParar) {
                retener();
                while (!QFile::exists(QStringLiteral("parar"))) {
                    db::TransaccionEspacio t(bd);
                    GuardarLineas(bd);
                    t.Confirmar();
                }
            } else {
                bd.Execute("PRAGMA cache_size = 10");
                db::TransaccionEspacio t(bd);
                GuardarLineas(bd);
                retener();
                t.Confirmar();
            }
            bd.Close();
            return 0;
        });
        QVERIFY(otro.Retenido());
        if (sinParar) otro.Seguir();
        QStringList anunciadas;
        for (int i = 0; i < (sinParar ? 12 : 1); ++i) {
            const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString());
            if (r.correcto) {
                const QString guardada = QStringLiteral("guardadas/%1").arg(i);
                QVERIFY(QDir().mkpath(guardada));
                QVERIFY(QFile::copy(QStringLiteral("copias/01.arj"), guardada + QStringLiteral("/01.arj")));
                anunciadas << guardada;
                // A refused copy after this one keeps this one.
                anterior = HuellasDe(QStringLiteral("copias"));
            } else {
                QCOMPARE(r.mensaje, QStringLiteral("El fichero '01.MDB' está siendo utilizado por otro programa. "
                                                   "No se ha hecho la copia. Se conserva la copia anterior."));
                QCOMPARE(HuellasDe(QStringLiteral("copias")), anterior);
            }
        }
        Escribir(QStringLiteral("parar"), "x");
        QCOMPARE(otro.Fin(), 0);
        for (const QString& guardada : anunciadas) {
            QCOMPARE(IntegridadDeLaCopia(guardada), QStringLiteral("ok"));
            const copias::Resultado r = copias::RestaurarCopia(guardada, kEmpresa);
            QVERIFY2(r.correcto, qPrintable(r.mensaje));
        }
        // Held in the middle of its save, the other desk let no whole state be
        // read. Saving without a pause it lets most copies through; one that
        // waited past its time for the lock was refused above, the set before
        // it kept (how many depends on the machine's load).
        if (sinParar) QVERIFY2(!anunciadas.isEmpty(), "no copy made while the other desk saved");
        else QCOMPARE(anunciadas.size(), 0);

        // Its save committed, the next backup holds it.
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        QCOMPARE(IntegridadDeLaCopia(QStringLiteral("copias")), QStringLiteral("ok"));
        const QByteArray guardado = pruebas::HuellaTablas(kEmpresa);
        const copias::Resultado r = copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa);
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        CerrarBaseDatosCompartida();
        QCOMPARE(pruebas::HuellaTablas(kEmpresa), guardado);
        COMPROBAR_MENSAJES(con.e);
    }

    // A new archive whose company file does not check (here put in place of
    // the one arj wrote, which arj's own test then passes) does not replace
    // the old set and is reported, not announced as done.
    void copiaNoValida_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("paginas dañadas") << "dañada";
        QTest::newRow("no es base de datos") << "texto";
        QTest::newRow("sin datos de empresa") << "vacia";
    }
    void copiaNoValida() {
        QFETCH(QString, caso);
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        const QByteArray anterior = pruebas::HuellaTablas(kEmpresa);
        const QStringList huellas = HuellasDe(QStringLiteral("copias"));
        CambiarDecimales(4);
        QVERIFY(QDir().mkpath(QStringLiteral("hecha")));
        const QString mala = QStringLiteral("hecha/") + kEmpresa;
        if (caso == QLatin1String("texto")) {
            Escribir(mala, QByteArray(8192, 'x'));
        } else if (caso == QLatin1String("vacia")) {
            pruebas::CrearEmpresaAntigua(mala);
        } else {
            QVERIFY(QFile::copy(kEmpresa, mala));
            QFile f(mala);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Pages past the first, where the tables' trees are, overwritten.
            QVERIFY(f.seek(f.size() / 3));
            QVERIFY(f.write(QByteArray(int(f.size() / 3), 'x')) > 0);
        }
        int cambiada = -1;
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso != QLatin1String("copia escrita")) return;
            const QStringList temporales = QDir(QStringLiteral("copias")).entryList({QStringLiteral(".copia-*")}, QDir::Dirs | QDir::Hidden);
            const QString dentro = QDir::current().filePath(QStringLiteral("copias/") + temporales.value(0));
            if (temporales.size() != 1 || !QFile::remove(dentro + QStringLiteral("/01.arj"))) return;
            QDir::setCurrent(QStringLiteral("hecha"));
            cambiada = Arj({"a", "-y", "--", dentro + QStringLiteral("/01"), kEmpresa});
            QDir::setCurrent(QStringLiteral(".."));
        });
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString());
        FijarPuntosDeControl({});
        QCOMPARE(cambiada, 0);
        QVERIFY(!r.correcto);
        QCOMPARE(r.mensaje, QStringLiteral("La copia nueva no contiene una base de datos de empresa válida. Se conserva la copia anterior."));
        QCOMPARE(HuellasDe(QStringLiteral("copias")), huellas);
        QCOMPARE(Restaurada(QStringLiteral("copias")), anterior);
        COMPROBAR_MENSAJES(con.e);
    }

    // A company file some program found damaged (its mark) is not backed up:
    // its copy would replace the last good one, which stays as it was. The
    // restore of that good copy puts a sound file in its place, whose mark
    // there is none: the damaged file's goes, and the company opens.
    void copiaDeEmpresaDanada() {
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        const QByteArray buena = pruebas::HuellaTablas(kEmpresa);
        const QStringList huellas = HuellasDe(QStringLiteral("copias"));
        CerrarBaseDatosCompartida();
        QVERIFY(db::MarcarDanado(kEmpresa, db::IdentidadDe(kEmpresa), QStringLiteral("una parte de sus datos no se puede leer")));
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString());
        QVERIFY(!r.correcto);
        QCOMPARE(r.mensaje, QStringLiteral("El fichero 01.MDB de la empresa está dañado: una parte de sus datos no se puede leer. No se ha "
                                           "hecho la copia. Se conserva la copia anterior."));
        QCOMPARE(HuellasDe(QStringLiteral("copias")), huellas);

        const copias::Resultado restaurada = copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa);
        QVERIFY2(restaurada.correcto, qPrintable(restaurada.mensaje));
        CerrarBaseDatosCompartida();
        QCOMPARE(QDir().entryList({kEmpresa + QStringLiteral(".dañado-*")}, QDir::AllEntries | QDir::System), QStringList{});
        QCOMPARE(db::MarcaDeDano(kEmpresa), QString());
        QCOMPARE(pruebas::HuellaTablas(kEmpresa), buena);
        COMPROBAR_MENSAJES(con.e);
    }

    // A restore cut short (the program stopped while arj extracted) leaves
    // its folder with a whole copy of the company; the next restore or
    // opening removes it, but not the folder another program restores into.
    void restosDeRestauracion() {
        QVERIFY(QDir().mkdir(QStringLiteral(".restaurar-AbC123")));
        Escribir(QStringLiteral(".restaurar-AbC123/01.MDB"), QByteArray(4096, 'x'));
        QVERIFY(QDir().mkdir(QStringLiteral(".restaurar-XyZ789")));
        const db::Bloqueo otro = db::Bloqueo::Uso(QStringLiteral(".restaurar-XyZ789/restauracion"));
        QVERIFY(otro.Tomado());
        copias::BorrarRestosDeRestauracion();
        QCOMPARE(QDir().entryList({QStringLiteral(".restaurar-*")}, QDir::Dirs | QDir::Hidden), QStringList{".restaurar-XyZ789"});
        QDir(QStringLiteral(".restaurar-XyZ789")).removeRecursively();
    }

    // Another program's clean-up of cut-short restores runs just as this
    // restore has made its folder and before it holds it: the folder is not
    // under a name that clean-up looks at yet, and the restore goes on.
    void restosLimpiadosAlEmpezarOtra() {
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        CerrarBaseDatosCompartida();
        int limpiezas = 0;
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso != QStringLiteral("carpeta de restauración creada")) return;
            pruebas::ProgramaRetenido otro([](const auto&) {
                copias::BorrarRestosDeRestauracion();
                return 0;
            });
            if (otro.Fin() == 0) ++limpiezas;
        });
        const auto sinPuntos = qScopeGuard([] { FijarPuntosDeControl({}); });
        const copias::Resultado r = copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa);
        QVERIFY2(r.correcto, qPrintable(r.mensaje));
        QCOMPARE(limpiezas, 1);
        CerrarBaseDatosCompartida();
        QCOMPARE(QDir().entryList({QStringLiteral(".restaurar-*"), QStringLiteral(".nueva-restauracion-*")}, QDir::Dirs | QDir::Hidden),
                 QStringList());
        COMPROBAR_MENSAJES(con.e);
    }

    // Another user of the backup folder puts a link where the backup's turn
    // lock goes: the backup is made without following it, and the user's own
    // file keeps its rights and content.
    void enlaceEnLugarDelTurnoDeLaCopia() {
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        const pruebas::FicheroDelUsuario propio(true);
        {
            const pruebas::CarpetaCompartida compartida;
            QVERIFY(QFile::setPermissions(QStringLiteral("copias"), QFile::Permissions(0x7777)));
            pruebas::ProgramaRetenido otro(
                pruebas::ComoOtroUsuario([&](const auto&) { return QFile::link(propio.Ruta(), QStringLiteral("copias/.01.ldb")) ? 0 : 1; }));
            QCOMPARE(otro.Fin(), 0);
        }
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        QVERIFY(propio.Intacto());
        QCOMPARE(IntegridadDeLaCopia(QStringLiteral("copias")), QStringLiteral("ok"));
        COMPROBAR_MENSAJES(con.e);
    }

    // Another user of the shared folder puts a restore's leftover name there:
    // a link to a folder of this user's, or a folder of his own. Opening the
    // company or restoring a copy removes neither, nor anything under them.
    void restosDeRestauracionDeOtroUsuario_data() {
        QTest::addColumn<bool>("enlace");      // a link (else the other user's own folder)
        QTest::addColumn<bool>("restaurando");  // through a restore (else the company's opening)
        QTest::newRow("enlace a una carpeta del usuario, al abrir") << true << false;
        QTest::newRow("enlace a una carpeta del usuario, al restaurar") << true << true;
        QTest::newRow("carpeta del otro usuario, al abrir") << false << false;
    }
    void restosDeRestauracionDeOtroUsuario() {
        QFETCH(bool, enlace);
        QFETCH(bool, restaurando);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        if (restaurando && !HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        if (restaurando) QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        QTemporaryDir documentos;  // this user's own, out of the shared folder
        QVERIFY(documentos.isValid());
        Escribir(documentos.filePath(QStringLiteral("carta.txt")), "Muy señor mío");
        const QString resto = QStringLiteral(".restaurar-abc123");
        const auto quitar = qScopeGuard([&] {
            QFile::remove(resto);
            QDir(resto).removeRecursively();
        });
        {
            const pruebas::CarpetaCompartida compartida;
            pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const auto&) {
                if (enlace) return QFile::link(documentos.path(), resto) ? 0 : 1;
                if (!QDir().mkdir(resto)) return 1;
                QFile f(resto + QStringLiteral("/suyo.txt"));
                return f.open(QIODevice::WriteOnly) ? 0 : 1;
            }));
            QCOMPARE(otro.Fin(), 0);
        }
        if (restaurando) QVERIFY(copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa).correcto);
        else QVERIFY(ActualizarBaseDatos());
        QCOMPARE(QDir(documentos.path()).entryList(QDir::Files), QStringList{"carta.txt"});
        if (!enlace) QCOMPARE(QDir(resto).entryList(QDir::Files), QStringList{"suyo.txt"});
        COMPROBAR_MENSAJES(con.e);
    }

    // Two users of one shared folder: while this one has the company open,
    // the other user's restore is refused and the file stays as it was, even
    // with a lock file an earlier version left readable only.
    void restauracionDeOtroUsuario() {
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        CambiarDecimales(4);
        BaseDatosCompartida();  // this user works in the company
        const pruebas::CarpetaCompartida compartida(true);
        ::chmod(QFile::encodeName(db::RutaBloqueo(kEmpresa)).constData(), 0644);
        // The backup folder is the office's too, whatever this user's umask made it.
        ::chmod("copias", 0777);
        for (const QString& f : QDir(QStringLiteral("copias")).entryList(QDir::Files))
            ::chmod(QFile::encodeName(QStringLiteral("copias/") + f).constData(), 0666);
        const QByteArray antes = pruebas::Huella(kEmpresa);
        pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([](const std::function<void()>&) {
            const copias::Resultado r = copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa);
            if (r.correcto) return 0;
            return r.mensaje == QStringLiteral("El fichero '01.MDB' está siendo utilizado por otro programa. No se ha restaurado la copia.")
                       ? 1
                       : 2;
        }));
        QCOMPARE(otro.Fin(), 1);
        CerrarBaseDatosCompartida();
        QCOMPARE(pruebas::Huella(kEmpresa), antes);
        COMPROBAR_MENSAJES(con.e);
    }

    // A folder with no company file yet: the copy takes the file's name with
    // rights for the owner and group alone; a file another program made
    // meanwhile is never replaced.
    void restauracionNueva_data() {
        QTest::addColumn<bool>("ocupado");
        QTest::newRow("sin fichero") << false;
        QTest::newRow("creado mientras tanto") << true;
    }
    void restauracionNueva() {
        QFETCH(bool, ocupado);
        if (!HayArj()) QFAIL("arj no está instalado (setup.sh lo instala)");
        ConArj con;
        QVERIFY(copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString()).correcto);
        const QByteArray contenido = pruebas::HuellaTablas(kEmpresa);
        CerrarBaseDatosCompartida();
        QVERIFY(QFile::remove(kEmpresa));
        gRutaEmpresa.clear();
        if (ocupado) Escribir(kEmpresa, "de otro programa");
        const copias::Resultado r = copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa, {}, true);
        if (ocupado) {
            QVERIFY(!r.correcto);
            QCOMPARE(r.mensaje, QStringLiteral("Otro programa ha creado el fichero 01.MDB mientras tanto. No se ha restaurado la copia."));
            QCOMPARE(BytesDe(kEmpresa), QByteArray("de otro programa"));
        } else {
            QVERIFY2(r.correcto, qPrintable(r.mensaje));
            QCOMPARE(pruebas::HuellaTablas(kEmpresa), contenido);
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(kEmpresa).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, mode_t(0660));
        }
        QVERIFY(QDir().entryList(QDir::Dirs | QDir::Hidden).filter(QStringLiteral("restaurar")).isEmpty());
        COMPROBAR_MENSAJES(con.e);
    }

    // Each refused archive leaves the company file as it was and says why.
    void restauracionRechazada_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin copia") << "sin copia" << "No se encuentra la copia 01.arj en la carpeta copias.";
        QTest::newRow("truncada") << "truncada" << "La copia copias/01.arj está dañada o incompleta.";
        QTest::newRow("volumen perdido") << "volumen" << "La copia copias/01.arj está dañada o incompleta.";
        QTest::newRow("no es base de datos") << "texto" << "La copia copias/01.arj no contiene una base de datos de empresa válida.";
        QTest::newRow("sin datos de empresa") << "vacia" << "La copia copias/01.arj no contiene una base de datos de empresa válida.";
        QTest::newRow("otro miembro") << "otro" << "La copia copias/01.arj no contiene solo el fichero de la empresa 01.MDB.";
        QTest::newRow("con carpeta") << "ruta" << "La copia copias/01.arj no contiene solo el fichero de la empresa 01.MDB.";
        QTest::newRow("otra empresa") << "02" << "La copia copias/01.arj no contiene solo el fichero de la empresa 01.MDB.";
        QTest::newRow("carpeta inexistente") << "carpeta" << "No existe la carpeta no-hay.";
        QTest::newRow("en uso por otro programa")
            << "en uso" << QString::fromUtf8("El fichero '01.MDB' está siendo utilizado por otro programa. No se ha restaurado la copia.");
        QTest::newRow("disco lleno al extraer")
            << "lleno" << QString::fromUtf8("No hay espacio suficiente en el disco para restaurar la copia copias/01.arj. "
                                            "No se han modificado ni la copia ni el fichero de la empresa.");
    }
    void restauracionRechazada() {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        if (QStandardPaths::findExecutable(QStringLiteral("arj")).isEmpty()) QFAIL("arj no está instalado (setup.sh lo instala)");
        Entorno e;
        sistema::SistemaEscritorio escritorio;
        sistema::Establecer(&escritorio);
        QDir().mkpath(QStringLiteral("hecha/sub"));
        const QString destino = QDir::current().filePath(QStringLiteral("copias/01"));
        const auto archivar = [&](const QString& fichero, const QStringList& extra = {}) {
            QCOMPARE(Arj(QStringList{"a", "-y", "--", destino} << fichero << extra), 0);
        };
        QString carpeta = QStringLiteral("copias");
        if (caso == QLatin1String("truncada") || caso == QLatin1String("volumen")) {
            Agrandar(kEmpresa);
            QVERIFY(copias::HacerCopia(carpeta, kEmpresa, copias::InterruptorVolumen(caso == QLatin1String("volumen") ? 1 : -1)).correcto);
            if (caso == QLatin1String("volumen")) {
                QVERIFY(QFile::remove(QStringLiteral("copias/01.a01")));
            } else {
                QFile f(QStringLiteral("copias/01.arj"));
                QVERIFY(f.resize(f.size() / 2));
            }
        } else if (caso == QLatin1String("texto") || caso == QLatin1String("vacia") || caso == QLatin1String("02")) {
            const QString nombre = caso == QLatin1String("02") ? QStringLiteral("02.MDB") : kEmpresa;
            if (caso == QLatin1String("texto")) Escribir(QStringLiteral("hecha/") + nombre, QByteArray(4096, 'x'));
            else pruebas::CrearEmpresaAntigua(QStringLiteral("hecha/") + nombre);
            QDir::setCurrent(QStringLiteral("hecha"));
            archivar(nombre);
            QDir::setCurrent(QStringLiteral(".."));
        } else if (caso == QLatin1String("otro")) {
            Escribir(QStringLiteral("nota.txt"), "x");
            archivar(kEmpresa, {QStringLiteral("nota.txt")});
        } else if (caso == QLatin1String("ruta")) {
            QFile::copy(kEmpresa, QStringLiteral("hecha/sub/01.MDB"));
            QDir::setCurrent(QStringLiteral("hecha"));
            archivar(QStringLiteral("sub/01.MDB"));
            QDir::setCurrent(QStringLiteral(".."));
        } else if (caso == QLatin1String("carpeta")) {
            carpeta = QStringLiteral("no-hay");
        }
        CambiarDecimales(4);
        // Another program on the company: a good copy is still refused.
        db::Bloqueo otro;
        if (caso == QLatin1String("en uso")) {
            QVERIFY(copias::HacerCopia(carpeta, kEmpresa, copias::InterruptorVolumen(-1)).correcto);
            otro = db::Bloqueo::Uso(kEmpresa);
        }
        // A full disk: the real arj, but no file it writes may grow past 4 KB.
        const QByteArray rutaAntes = qgetenv("PATH");
        if (caso == QLatin1String("lleno")) {
            QVERIFY(copias::HacerCopia(carpeta, kEmpresa, copias::InterruptorVolumen(-1)).correcto);
            const QString real = QStandardPaths::findExecutable(QStringLiteral("arj"));
            QDir().mkpath(QStringLiteral("lleno"));
            Escribir(QStringLiteral("lleno/arj"), QStringLiteral("#!/bin/sh\ntrap '' XFSZ\nulimit -f 8\nexec '%1' \"$@\"\n").arg(real).toUtf8());
            QFile::setPermissions(QStringLiteral("lleno/arj"), QFile::permissions(QStringLiteral("lleno/arj")) | QFile::ExeOwner);
            qputenv("PATH", QDir::current().filePath(QStringLiteral("lleno")).toUtf8() + ':' + rutaAntes);
        }
        const QByteArray antes = pruebas::Huella(kEmpresa);
        const QStringList ficherosAntes = Ficheros(QStringLiteral("."));
        const QString copia = QStringLiteral("copias/01.arj");
        const QByteArray copiaAntes = QFile::exists(copia) ? pruebas::Huella(copia) : QByteArray();
        const copias::Resultado r = copias::RestaurarCopia(carpeta, kEmpresa);
        qputenv("PATH", rutaAntes);
        if (!copiaAntes.isEmpty()) QCOMPARE(pruebas::Huella(copia), copiaAntes);
        QVERIFY(!r.correcto);
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(pruebas::Huella(kEmpresa), antes);
        QCOMPARE(Ficheros(QStringLiteral(".")), ficherosAntes);
        QVERIFY(QDir().entryList(QDir::Dirs | QDir::Hidden).filter(QStringLiteral("restaurar")).isEmpty());
        COMPROBAR_MENSAJES(e);
    }
};

REGISTRAR_PRUEBA(PruebaCopiaSeguridad)

}  // namespace PRUEBA_UNICA

#include "tst_CopiaSeguridad.moc"
