// The set-up's placing of the model files in the working folder (setup.sh's
// colocar_modelos, run alone): a link another user of the office folder put
// at a model's name is replaced, never written through, so the file it
// names stays as it was; what cannot be placed safely is refused, said, and
// left as it is.

#include "support/Pruebas.h"
#include "tools/Ejecucion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace PRUEBA_UNICA {

namespace {

const QByteArray kModelo = "modelo de la compilación\n";
const QByteArray kAgenda = "agenda nueva\n";
const QByteArray kPrivado = "datos privados del usuario\n";

QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// colocar_modelos of setup.sh from 'origen' into 'carpeta', nothing else of it.
pruebas::Salida ColocarModelos(const QString& origen, const QString& carpeta) {
    const QString guion = QDir(QStringLiteral(BREVANTILO_FUENTES_PRUEBAS)).absoluteFilePath(QStringLiteral("../setup.sh"));
    return pruebas::Ejecutar(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral(". \"$1\" && colocar_modelos \"$2\" \"$3\""),
                                                      QStringLiteral("bash"), guion, origen, carpeta});
}

}  // namespace

class PruebaInstalacion : public QObject {
    Q_OBJECT

private slots:
    // What stands at the two names before the set-up runs, what it says
    // (empty: it places both) and what the model and the book hold after.
    void colocarModelos_data() {
        QTest::addColumn<QString>("modelo");  // "nada", "viejo", "enlace", "colgante", "carpeta"
        QTest::addColumn<QString>("agenda");  // "nada", "propia", "enlace", "colgante"
        QTest::addColumn<QString>("error");
        QTest::newRow("carpeta vacía") << "nada" << "nada" << "";
        QTest::newRow("modelo viejo y agenda propia") << "viejo" << "propia" << "";
        QTest::newRow("enlace al fichero privado en el modelo") << "enlace" << "nada" << "";
        QTest::newRow("enlace sin destino en el modelo") << "colgante" << "nada" << "";
        QTest::newRow("agenda que es un enlace a un fichero") << "nada" << "enlace" << "";
        QTest::newRow("enlace sin destino en la agenda")
            << "nada" << "colgante"
            << "%1/AGENDA.MDB no es un fichero normal (es un enlace sin destino u otra cosa): no se ha tocado. Quítelo y vuelva a "
               "ejecutar bash setup.sh run.\n";
        QTest::newRow("carpeta en el nombre del modelo")
            << "carpeta" << "nada"
            << "No se ha podido poner el modelo en %1/MODELO.MDB: no es un fichero normal (quizá una carpeta). Quítelo y vuelva a "
               "ejecutar bash setup.sh run.\n";
    }
    void colocarModelos() {
        QFETCH(QString, modelo);
        QFETCH(QString, agenda);
        QFETCH(QString, error);
        QTemporaryDir origen, oficina, fuera;
        QVERIFY(Escribir(origen.filePath(QStringLiteral("MODELO.MDB")), kModelo));
        QVERIFY(Escribir(origen.filePath(QStringLiteral("AGENDA.MDB")), kAgenda));
        // The user's own file out of the office folder, and a free name there.
        const QString privado = fuera.filePath(QStringLiteral("privado.txt")), libre = fuera.filePath(QStringLiteral("libre.txt"));
        QVERIFY(Escribir(privado, kPrivado));
        QVERIFY(QFile::setPermissions(privado, QFile::ReadOwner | QFile::WriteOwner));
        const QFile::Permissions derechos = QFile::permissions(privado);
        const QString nombreModelo = oficina.filePath(QStringLiteral("MODELO.MDB"));
        const QString nombreAgenda = oficina.filePath(QStringLiteral("AGENDA.MDB"));
        if (modelo == QLatin1String("viejo")) QVERIFY(Escribir(nombreModelo, "modelo viejo\n"));
        if (modelo == QLatin1String("enlace")) QVERIFY(QFile::link(privado, nombreModelo));
        if (modelo == QLatin1String("colgante")) QVERIFY(QFile::link(libre, nombreModelo));
        if (modelo == QLatin1String("carpeta")) QVERIFY(QDir().mkdir(nombreModelo));
        if (agenda == QLatin1String("propia")) QVERIFY(Escribir(nombreAgenda, "mis citas\n"));
        if (agenda == QLatin1String("enlace")) QVERIFY(QFile::link(privado, nombreAgenda));
        if (agenda == QLatin1String("colgante")) QVERIFY(QFile::link(libre, nombreAgenda));

        const pruebas::Salida s = ColocarModelos(origen.path(), oficina.path());
        QCOMPARE(s.errores, error.isEmpty() ? QString() : error.arg(oficina.path()));
        QCOMPARE(s.codigo, error.isEmpty() ? 0 : 1);
        // The user's own file as it was, and no file made where a link pointed.
        QCOMPARE(Bytes(privado), kPrivado);
        QCOMPARE(QFile::permissions(privado), derechos);
        QVERIFY(!QFileInfo::exists(libre));
        if (modelo == QLatin1String("carpeta")) {
            QVERIFY(QFileInfo(nombreModelo).isDir());
            QVERIFY(QDir(nombreModelo).isEmpty());
        } else {
            QVERIFY(!QFileInfo(nombreModelo).isSymLink());
            QCOMPARE(Bytes(nombreModelo), kModelo);
        }
        if (agenda == QLatin1String("propia")) QCOMPARE(Bytes(nombreAgenda), QByteArray("mis citas\n"));
        else if (agenda == QLatin1String("enlace") || agenda == QLatin1String("colgante")) QVERIFY(QFileInfo(nombreAgenda).isSymLink());
        else if (modelo != QLatin1String("carpeta")) QCOMPARE(Bytes(nombreAgenda), kAgenda);
        // No temporary file stays behind.
        QCOMPARE(QDir(oficina.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).filter(
                     QStringLiteral(".MDB.")),
                 QStringList());
    }
};

REGISTRAR_PRUEBA(PruebaInstalacion)

}  // namespace PRUEBA_UNICA

#include "tst_Instalacion.moc"
