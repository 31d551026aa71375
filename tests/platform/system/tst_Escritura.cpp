// The small disk and the refused places that tests put on the files the
// program writes itself, where the system mounts neither: a write that does
// not fit is reported as the system reports a full disk, and a refusal
// covers its place and what is under it, nothing else.

#include "platform/ErrorSistema.h"
#include "platform/system/Escritura.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PRUEBA_UNICA {

QByteArray Bytes(qint64 n) { return QByteArray(static_cast<int>(n), 'x'); }

class PruebaEscrituraLimitada : public QObject {
    Q_OBJECT

private slots:
    // Each file counts in whole 4 KB blocks, the file written included.
    void limite_data() {
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<qint64>("otro");       // bytes of another file already there
        QTest::addColumn<qint64>("escritos");   // bytes the write asks for
        QTest::addColumn<bool>("cabe");
        QTest::addColumn<qint64>("quedan");     // the file's size after the write
        QTest::newRow("cabe justo") << qint64(8192) << qint64(0) << qint64(8192) << true << qint64(8192);
        QTest::newRow("un byte de más") << qint64(8192) << qint64(0) << qint64(8193) << false << qint64(8192);
        QTest::newRow("el otro ocupa un bloque") << qint64(8192) << qint64(1) << qint64(5000) << false << qint64(4096);
        QTest::newRow("sin sitio") << qint64(4096) << qint64(10) << qint64(1) << false << qint64(0);
    }
    void limite() {
        QFETCH(qint64, limite);
        QFETCH(qint64, otro);
        QFETCH(qint64, escritos);
        QFETCH(bool, cabe);
        QFETCH(qint64, quedan);
        QVERIFY(QDir().mkpath(QStringLiteral("lleno")));
        if (otro > 0) {
            QFile o(QStringLiteral("lleno/otro"));
            QVERIFY(o.open(QIODevice::WriteOnly));
            QCOMPARE(o.write(Bytes(otro)), otro);
        }
        sistema::LimitarCarpeta(QStringLiteral("lleno"), limite);
        QFile f(QStringLiteral("lleno/fichero"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const bool escrito = EscribirTodo(f, Bytes(escritos));
        sistema::QuitarLimiteCarpeta(QStringLiteral("lleno"));
        QCOMPARE(escrito, cabe);
        QCOMPARE(f.size(), quedan);
        if (!cabe) {
            QCOMPARE(f.error(), QFileDevice::ResourceError);
            QCOMPARE(pruebas::NumeroDeError([&] { LanzarFalloEscritura(f, 57, QStringLiteral("otro")); }), 61L);
        }
        // Once the limit is gone the same file takes more.
        QVERIFY(EscribirTodo(f, Bytes(4096)));
        QCOMPARE(f.size(), quedan + 4096);
    }

    // A folder whose name only begins like the limited one is not limited.
    void otraCarpeta() {
        QVERIFY(QDir().mkpath(QStringLiteral("lleno")));
        QVERIFY(QDir().mkpath(QStringLiteral("llenos")));
        sistema::LimitarCarpeta(QStringLiteral("lleno"), 0);
        QFile f(QStringLiteral("llenos/fichero"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const bool escrito = EscribirTodo(f, Bytes(10000));
        sistema::QuitarLimiteCarpeta(QStringLiteral("lleno"));
        QVERIFY(escrito);
        QCOMPARE(f.size(), qint64(10000));
    }

    void negada_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<bool>("negada");
        QTest::newRow("la carpeta") << "cerrada" << true;
        QTest::newRow("un fichero dentro") << "cerrada/A.DBF" << true;
        QTest::newRow("una carpeta dentro") << "cerrada/sub/B.DBF" << true;
        QTest::newRow("otra que empieza igual") << "cerradas/A.DBF" << false;
        QTest::newRow("la de arriba") << "." << false;
    }
    void negada() {
        QFETCH(QString, ruta);
        QFETCH(bool, negada);
        for (const char* c : {"cerrada/sub", "cerradas"}) QVERIFY(QDir().mkpath(QString::fromLatin1(c)));
        for (const char* f : {"cerrada/A.DBF", "cerrada/sub/B.DBF", "cerradas/A.DBF"}) {
            QFile x(QString::fromLatin1(f));
            QVERIFY(x.open(QIODevice::WriteOnly));
        }
        sistema::NegarEscritura(QStringLiteral("cerrada"));
        const bool dice = sistema::EscrituraNegada(ruta);
        const bool puede = sistema::SePuedeEscribir(ruta);
        sistema::PermitirEscritura(QStringLiteral("cerrada"));
        QCOMPARE(dice, negada);
        QCOMPARE(puede, !negada);
        QVERIFY(!sistema::EscrituraNegada(ruta));
        QVERIFY(sistema::SePuedeEscribir(ruta));
    }
};

REGISTRAR_PRUEBA(PruebaEscrituraLimitada)

}  // namespace PRUEBA_UNICA

#include "tst_Escritura.moc"
