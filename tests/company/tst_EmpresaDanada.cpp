// A damaged company file at its opening: refused with a Spanish message that
// offers the rescue and the restore of a backup, and nothing written into it;
// the rescue copies the tables that read whole into a new file and counts
// what was lost.

#include "company/modEmpresas.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

using pruebas::Contenido;

const QString kRescate = QStringLiteral("RESCATE01.MDB");

}  // namespace

class PruebaEmpresaDanada : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    bool comprobada = false;  // the whole-file check's answer was taken

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        QFile::remove(kRescate);
        comprobada = false;
        FijarPuntosDeControl([this](const QString& paso) { comprobada = comprobada || paso == QLatin1String("empresa comprobada"); });
    }
    void cleanup() {
        FijarPuntosDeControl({});
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
        CerrarBaseDatosCompartida();
    }

    void danos_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("bytes al azar en una página de Clientes") << "azar";
        QTest::newRow("tipo de página no válido") << "tipo";
        QTest::newRow("cortado 100 bytes") << "cortado";
    }
    // Refused and said, the rescue declined: nothing written, nothing open.
    void danos() {
        QFETCH(QString, como);
        pruebas::CrearEmpresaDanada(como);
        const QByteArray antes = Contenido(QStringLiteral("01.MDB"));
        entorno->ui.Responder(ui::Respuesta::No);
        gRutaEmpresa = QStringLiteral("01.MDB");
        QVERIFY(!AbrirEmpresa());
        const QStringList textos = entorno->Textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos[0].startsWith(QStringLiteral("El fichero 01.MDB de la empresa está dañado: ")), qPrintable(textos[0]));
        QVERIFY2(textos[0].contains(QStringLiteral("No se ha abierto, para no escribir nada en él.")), qPrintable(textos[0]));
        QVERIFY2(textos[0].contains(QStringLiteral("restaurar una copia de seguridad")), qPrintable(textos[0]));
        QVERIFY2(textos[0].endsWith(QStringLiteral("¿Desea repararlo ahora?")), qPrintable(textos[0]));
        QCOMPARE(entorno->ui.Mensajes().front().icono, ui::Icono::Critico);
        QVERIFY(Contenido(QStringLiteral("01.MDB")) == antes);
        QVERIFY(!QFileInfo::exists(kRescate));
    }

    // A bad page the opening does not read is found by the check that runs
    // once the company is open: the company is closed, nothing more can be
    // written into it, and the same message is said.
    void danoTrasAbrir() {
        pruebas::CrearEmpresaDanada(QStringLiteral("hoja"));
        gRutaEmpresa = QStringLiteral("01.MDB");
        QVERIFY(AbrirEmpresa());
        const QByteArray abierta = Contenido(QStringLiteral("01.MDB"));
        entorno->ui.Responder(ui::Respuesta::No);
        QTRY_VERIFY_WITH_TIMEOUT(comprobada, 10000);
        const QStringList textos = entorno->Textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos[0].startsWith(QStringLiteral("El fichero 01.MDB de la empresa está dañado: una parte de sus datos no se puede leer.")),
                 qPrintable(textos[0]));
        QVERIFY2(textos[0].endsWith(QStringLiteral("¿Desea repararlo ahora?")), qPrintable(textos[0]));
        QVERIFY(gRutaEmpresa.isEmpty());
        bool escrita = false;
        try {
            BaseDatosCompartida().Execute("DELETE FROM Articulos");
            escrita = true;
        } catch (const std::exception&) {
        }
        QVERIFY(!escrita);
        QVERIFY(Contenido(QStringLiteral("01.MDB")) == abierta);
    }

    // A sound company is open before its whole file has been read: the
    // opening's own connection runs no quick check of the whole file, and
    // the check apart answers nothing.
    void sanaSinComprobacionCompleta() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        QStringList sentencias;
        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("01.MDB"));
        bd.ObservarSentencias([&](const QString& sql) { sentencias << sql; });
        gRutaEmpresa = QStringLiteral("01.MDB");
        QVERIFY(AbrirEmpresa());
        bd.ObservarSentencias({});
        QVERIFY(sentencias.contains(QStringLiteral("PRAGMA quick_check(\"Datos Empresa\")")));
        const QRegularExpression completa(QStringLiteral("quick_check\\s*(\\(\\s*\\d*\\s*\\))?\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
        for (const QString& sql : sentencias) QVERIFY2(!completa.match(sql).hasMatch(), qPrintable(sql));
        // Its answer comes through the event loop, after the opening.
        QVERIFY(!comprobada);
        QTRY_VERIFY_WITH_TIMEOUT(comprobada, 10000);
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
        QVERIFY(entorno->Textos().isEmpty());
    }

    // The rows of the tables that read whole go into a new file; the lost
    // table is named with its rows, and the damaged file stays as it was.
    void rescate() {
        pruebas::CrearEmpresaDanada(QStringLiteral("azar"));
        const QByteArray antes = Contenido(QStringLiteral("01.MDB"));
        const RescateEmpresa r = RescatarEmpresa(QStringLiteral("01.MDB"));
        QCOMPARE(r.nuevo, kRescate);
        QCOMPARE(r.perdidas, QStringList{QStringLiteral("Clientes (3 filas)")});
        QCOMPARE(r.tablas, db::BaseDatos::Abrir(QStringLiteral("01.MDB"), true).TableNames().size());
        QVERIFY(Contenido(QStringLiteral("01.MDB")) == antes);
        db::BaseDatos bd = db::BaseDatos::Abrir(kRescate);
        QCOMPARE(bd.Scalar("PRAGMA integrity_check").Texto(), QStringLiteral("ok"));
        QCOMPARE(bd.TableNames().size(), r.tablas);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM Articulos").Entero(), 2);
        QCOMPARE(bd.Scalar("SELECT Nombre FROM \"Datos Empresa\"").Texto(), QStringLiteral("TALLER"));
        QCOMPARE(bd.Scalar("SELECT count(*) FROM Clientes").Entero(), 0);
        bd.Close();
        // A second rescue never writes over the first.
        QCOMPARE(RescatarEmpresa(QStringLiteral("01.MDB")).nuevo, QStringLiteral("RESCATE01-2.MDB"));
        QFile::remove(QStringLiteral("RESCATE01-2.MDB"));
    }
};

REGISTRAR_PRUEBA(PruebaEmpresaDanada)

}  // namespace PRUEBA_UNICA

#include "tst_EmpresaDanada.moc"
