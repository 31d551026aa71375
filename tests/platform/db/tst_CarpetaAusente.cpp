// The company's folder goes away before or in the middle of a save (a FUSE
// share whose daemon dies, a bind mount unmounted): the save is refused
// with 3044, which names the folder, the connection is left out of every
// transaction, nothing of the save reaches the file, and once the folder is
// back the next save on the same database object is written.

#include "TablaNotas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Recordset.h"
#include "support/CarpetaQueDesaparece.h"
#include "support/DiscoLleno.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace PRUEBA_UNICA {

using namespace db;
using pruebas::CarpetaQueDesaparece;

namespace {

const QString kCarpeta = QStringLiteral("compartida");

QString Fichero() { return QDir(kCarpeta).absoluteFilePath(QStringLiteral("01.MDB")); }

void Fila(BaseDatos& bd, int codigo, int tamano) {
    Recordset rs = bd.OpenTable(QStringLiteral("Notas"));
    rs.AddNew();
    rs.SetField(QStringLiteral("Codigo"), Valor::Largo(codigo));
    rs.SetField(QStringLiteral("Texto"), Valor(QString(tamano, QLatin1Char('x'))));
    rs.Update();
}

// What the database object reads, or the error it meets.
QString Codigos(BaseDatos& bd) {
    try {
        return bd.Scalar("SELECT group_concat(Codigo) FROM Notas").Texto();
    } catch (const ErrorSistema& e) {
        return QStringLiteral("error %1").arg(e.Numero());
    }
}
QString CodigosEnFichero() { return pruebas::LeerDeFichero(Fichero(), "SELECT group_concat(Codigo) FROM Notas"); }

}  // namespace

class PruebaCarpetaAusente : public QObject {
    Q_OBJECT

    // The shared folder of this row with the file of notes in it, opened.
    std::unique_ptr<CarpetaQueDesaparece> carpeta_;
    BaseDatos bd_;

    bool Preparar(int tipo) {
        QDir(QStringLiteral("origen")).removeRecursively();
        carpeta_ = std::make_unique<CarpetaQueDesaparece>(CarpetaQueDesaparece::Tipo(tipo), kCarpeta, QStringLiteral("origen"));
        if (!carpeta_->Motivo().isEmpty()) return false;
        pruebas::CrearTablaNotas(Fichero());
        bd_ = BaseDatos::Abrir(Fichero());
        return Codigos(bd_) == QLatin1String("1");
    }

private slots:
    void cleanup() {
        bd_.Close();
        carpeta_.reset();
        QVERIFY(!HayTransaccionAbierta());
    }

    void guardarSinCarpeta_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("antes");   // rows the save writes before the folder goes
        QTest::addColumn<int>("tamano");  // characters a row
        for (auto tipo : {CarpetaQueDesaparece::Tipo::Fuse, CarpetaQueDesaparece::Tipo::Enlace}) {
            const char* t = CarpetaQueDesaparece::Nombre(tipo);
            QTest::addRow("%s, antes de guardar", t) << int(tipo) << 0 << 100;
            QTest::addRow("%s, al confirmar", t) << int(tipo) << 3 << 100;
            // Rows bigger than the engine's cache: the file itself is half
            // written when the folder goes.
            QTest::addRow("%s, a media escritura", t) << int(tipo) << 20 << 200000;
        }
    }
    void guardarSinCarpeta() {
        QFETCH(int, tipo);
        QFETCH(int, antes);
        QFETCH(int, tamano);
        if (!Preparar(tipo)) QSKIP(qPrintable(carpeta_->Motivo()));
        QString descripcion;
        const long numero = pruebas::NumeroDeError([&] {
            try {
                TransaccionEspacio t;
                for (int k = 0; k < antes; ++k) Fila(bd_, 100 + k, tamano);
                carpeta_->Desaparecer();
                Fila(bd_, 99, tamano);
                t.Confirmar();
            } catch (const ErrorSistema& e) {
                descripcion = e.Descripcion();
                throw;
            }
        });
        QCOMPARE(numero, error::CarpetaInaccesible);
        QCOMPARE(descripcion, QStringLiteral("No se puede acceder a la carpeta de la empresa (%1); no se ha guardado nada. "
                                             "Compruebe la conexión con la carpeta y vuelva a intentarlo")
                                  .arg(QDir(kCarpeta).absolutePath()));
        QCOMPARE(TransactionLevel(), 0);
        QVERIFY(!HayTransaccionAbierta());
        // Still away: the next save is refused alike.
        QCOMPARE(pruebas::NumeroDeError([&] { Fila(bd_, 200, 100); }), error::CarpetaInaccesible);
        QVERIFY(!HayTransaccionAbierta());
        QVERIFY(carpeta_->Volver());
        // Back: the same database object writes again, and nothing of the
        // refused saves is there.
        QCOMPARE(pruebas::NumeroDeError([&] { Fila(bd_, 300, 100); }), 0L);
        QCOMPARE(Codigos(bd_), QStringLiteral("1,300"));
        QCOMPARE(CodigosEnFichero(), QStringLiteral("1,300"));
        QCOMPARE(pruebas::LeerDeFichero(Fichero(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Gone and back while the program did nothing there. A bind mount's
    // descriptors lived on: the next save is written. A dead FUSE
    // connection's descriptor fails only at the save's first write, which is
    // refused with 3044 as one whose folder is away; the file is opened again
    // for the next transaction, and the save tried again is written.
    void volverSinUso_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("rechazadoUnaVez");
        QTest::newRow("fuse") << int(CarpetaQueDesaparece::Tipo::Fuse) << true;
        QTest::newRow("enlace") << int(CarpetaQueDesaparece::Tipo::Enlace) << false;
    }
    void volverSinUso() {
        QFETCH(int, tipo);
        QFETCH(bool, rechazadoUnaVez);
        if (!Preparar(tipo)) QSKIP(qPrintable(carpeta_->Motivo()));
        carpeta_->Desaparecer();
        QVERIFY(carpeta_->Volver());
        if (rechazadoUnaVez) QCOMPARE(pruebas::NumeroDeError([&] { Fila(bd_, 200, 100); }), error::CarpetaInaccesible);
        QVERIFY(!HayTransaccionAbierta());
        QCOMPARE(pruebas::NumeroDeError([&] { Fila(bd_, 300, 100); }), 0L);
        QCOMPARE(CodigosEnFichero(), QStringLiteral("1,300"));
        QCOMPARE(Codigos(bd_), QStringLiteral("1,300"));
    }

    // A file put in place of the open one (by hand: a restore waits for every
    // program to close it) is no folder gone: the save is refused as before
    // (3027), and the connection never takes the other file for its own.
    void ficheroSustituido() {
        QDir().mkpath(kCarpeta);
        pruebas::CrearTablaNotas(Fichero());
        const QString otro = QDir(kCarpeta).absoluteFilePath(QStringLiteral("otro.MDB"));
        pruebas::CrearTablaNotas(otro);
        bd_ = BaseDatos::Abrir(Fichero());
        QCOMPARE(Codigos(bd_), QStringLiteral("1"));
        QVERIFY(QFile::remove(Fichero()));
        QVERIFY(QFile::rename(otro, Fichero()));
        for (int intento = 0; intento < 2; ++intento)
            QCOMPARE(pruebas::NumeroDeError([&] { Fila(bd_, 300 + intento, 100); }), error::SoloLectura);
        QCOMPARE(CodigosEnFichero(), QStringLiteral("1"));
    }
};

REGISTRAR_PRUEBA(PruebaCarpetaAusente)

}  // namespace PRUEBA_UNICA

#include "tst_CarpetaAusente.moc"
