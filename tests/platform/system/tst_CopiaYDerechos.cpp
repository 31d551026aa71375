// The shared folder's steps that the company's writers use on a file they
// hold: the rights another file gives it (read and write only), and a copy
// into a new file that never reads or writes through a link.

#include "platform/ErrorSistema.h"
#include "platform/system/FicherosCompartidos.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

namespace {

bool Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t Modo(const QString& ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(07777);
}

}  // namespace

class PruebaCopiaYDerechos : public QObject {
    Q_OBJECT

private slots:
    // A file that takes a company file's place gets its read and write
    // rights, never its execute, set-user or set-group bits.
    void derechosComoEl_data() {
        QTest::addColumn<uint>("original");
        QTest::addColumn<uint>("esperado");
        QTest::newRow("de todos") << 0666u << 0666u;
        QTest::newRow("del grupo, que lee") << 0640u << 0640u;
        QTest::newRow("ejecutable") << 0755u << 0644u;
        QTest::newRow("con set-user y set-group") << 06777u << 0666u;
    }
    void derechosComoEl() {
        QFETCH(uint, original);
        QFETCH(uint, esperado);
        QTemporaryDir carpeta;
        const QString empresa = carpeta.filePath(QStringLiteral("01.MDB")), copia = carpeta.filePath(QStringLiteral("copia"));
        QVERIFY(Escribir(empresa, "empresa"));
        QVERIFY(::chmod(QFile::encodeName(empresa).constData(), original) == 0);
        const FicheroNuevo nuevo(copia);
        sistema::DerechosComoEl(nuevo.Descriptor(), empresa);
        QCOMPARE(uint(Modo(copia)), esperado);
    }

    // The copy reads only a plain file and writes only a file it made: a
    // link at either name is refused, said, and what it names is untouched.
    void copiaEnFicheroNuevo_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("error");  // empty: the copy is made
        QTest::newRow("ficheros normales") << "normal" << "";
        QTest::newRow("enlace en el origen") << "origen" << "No se puede leer el fichero %1/origen: no es un fichero normal";
        QTest::newRow("enlace en el destino") << "destino" << "No se puede crear el fichero %1/destino: ";
    }
    void copiaEnFicheroNuevo() {
        QFETCH(QString, caso);
        QFETCH(QString, error);
        QTemporaryDir carpeta, fuera;
        const QString origen = carpeta.filePath(QStringLiteral("origen")), destino = carpeta.filePath(QStringLiteral("destino"));
        const QString privado = fuera.filePath(QStringLiteral("privado"));
        QVERIFY(Escribir(privado, "privado"));
        QVERIFY(::chmod(QFile::encodeName(privado).constData(), 0600) == 0);
        if (caso == QLatin1String("origen")) QVERIFY(QFile::link(privado, origen));
        else QVERIFY(Escribir(origen, "modelo"));
        if (caso == QLatin1String("destino")) QVERIFY(QFile::link(privado, destino));
        QString descripcion;
        try {
            sistema::CopiarEnFicheroNuevo(origen, destino);
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), errores::AccesoDenegado);
            descripcion = e.Descripcion();
        }
        QCOMPARE(Leer(privado), QByteArray("privado"));
        QCOMPARE(uint(Modo(privado)), 0600u);
        if (error.isEmpty()) {
            QCOMPARE(descripcion, QString());
            QVERIFY(!QFileInfo(destino).isSymLink());
            QCOMPARE(Leer(destino), QByteArray("modelo"));
            QCOMPARE(uint(Modo(destino)), 0600u);
        } else {
            QVERIFY2(descripcion.startsWith(error.arg(carpeta.path())), qPrintable(descripcion));
            QCOMPARE(QFileInfo(destino).isSymLink(), caso == QLatin1String("destino"));
        }
    }
};

REGISTRAR_PRUEBA(PruebaCopiaYDerechos)

}  // namespace PRUEBA_UNICA

#include "tst_CopiaYDerechos.moc"
