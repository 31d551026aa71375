// Backup and restore of the open company's file: the archiver's arguments,
// the folder checks, real arj round trips, and every refused restore leaving
// the company file byte for byte as it was.

#include "company/modCopiaSeguridad.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "support/Comparar.h"
#include "support/DiscoLleno.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <optional>
#include <unistd.h>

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

// The company file grown past two 720 KB volumes with bytes that do not compress.
void Agrandar(const QString& fichero) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    bd.Execute(QStringLiteral("CREATE TABLE Relleno (Datos BLOB)"));
    bd.Execute(QStringLiteral("INSERT INTO Relleno VALUES (randomblob(1600000))"));
    bd.Close();
}

void CambiarDecimales(int decimales) {
    db::BaseDatos bd = db::BaseDatos::Abrir(kEmpresa);
    bd.Execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Decimales Euros\" = ?"), {db::Valor(decimales)});
    bd.Close();
}

// Sorted by their bytes, capitals first.
QStringList Ficheros(const QString& carpeta) {
    QStringList r = QDir(carpeta).entryList(QDir::Files);
    r.sort();
    return r;
}

}  // namespace

class PruebaCopiaSeguridad : public QObject {
    Q_OBJECT

private slots:
    void init() {
        pruebas::EmpresaEnEuros();
        gRutaEmpresa = kEmpresa;
        QDir().mkpath(QStringLiteral("copias"));
        for (const QString& f : Ficheros(QStringLiteral("copias"))) QFile::remove(QStringLiteral("copias/") + f);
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
            if (geteuid() == 0 && !montada.emplace(carpeta).Montado())
                QSKIP("el administrador escribe en cualquier carpeta y aquí no se puede montar una de solo lectura");
        }
        QCOMPARE(copias::ComprobarCarpeta(carpeta, destino), mensaje);
    }

    // The old archive and volumes go in any letter case, nothing else; arj
    // is found on the PATH, runs in the working folder without ARJ_SW, and
    // only its exit code 0 is a success.
    void copiaGrabada_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("bien") << 0 << true << "Copia realizada correctamente.";
        QTest::newRow("aviso de arj") << 1 << false << "La copia no se ha completado: arj ha terminado con el código 1.";
        QTest::newRow("no arranca") << -1 << false << "No se ha podido ejecutar el programa arj.";
        QTest::newRow("disco lleno") << 5 << false
                                     << "La copia no se ha completado: no hay espacio suficiente en el disco de la carpeta copias.";
    }
    void copiaGrabada() {
        QFETCH(int, codigo);
        QFETCH(bool, correcto);
        QFETCH(QString, mensaje);
        Entorno e;
        e.sistema.programasInstalados = {QStringLiteral("arj")};
        e.sistema.codigoSalida = codigo;
        for (const char* f : {"01.arj", "01.A01", "01.a02", "01.MDB", "011.arj", "02.arj", "01.a1"})
            Escribir(QStringLiteral("copias/") + QLatin1String(f), "x");
        const copias::Resultado r = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QStringLiteral("-v720"));
        QCOMPARE(r.correcto, correcto);
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(Ficheros(QStringLiteral("copias")), (QStringList{"01.MDB", "01.a1", "011.arj", "02.arj"}));
        QCOMPARE(e.sistema.programas.size(), std::size_t{1});
        QCOMPARE(e.sistema.programas[0].programa, QStringLiteral("/usr/bin/arj"));
        QCOMPARE(e.sistema.programas[0].argumentos, (QStringList{"a", "-v720", "-y", "--", "copias/01", "01.MDB"}));
        QCOMPARE(e.sistema.programas[0].carpeta, QDir::currentPath());
        QVERIFY(e.sistema.programas[0].esperado);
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

    // Real arj: the archive and its volumes restore the very same bytes, and
    // the restored company's options apply at once.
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
        QCOMPARE(pruebas::Huella(kEmpresa), original);
        QCOMPARE(int(gDecimalesEuros), 3);
        QCOMPARE(Ficheros(QStringLiteral(".")).filter(QStringLiteral("restaurar")), QStringList{});
        QVERIFY(QDir().entryList(QDir::Dirs | QDir::Hidden).filter(QStringLiteral("restaurar")).isEmpty());
        COMPROBAR_MENSAJES(e);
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
#include "tst_CopiaSeguridad.moc"
