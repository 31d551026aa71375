// A damaged company file at its opening: refused with a Spanish message that
// offers the rescue and the restore of a backup (only the restore when its
// structure cannot be read), and nothing written into it; a sound file is
// never taken for a damaged one while another desk saves; the rescue copies
// the tables that read whole into a new file and counts what was lost.

#include "company/modEmpresas.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/MarcaDano.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/OtroPrograma.h"
#include "support/Pruebas.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <thread>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

using pruebas::Contenido;

const QString kRescate = QStringLiteral("RESCATE01.MDB");

// Another desk's save of a receipt with a long note: the file grows by some pages.
QString Crecer(int numero) {
    return QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", Observaciones) VALUES (%1, printf('%.20000c', 'x'))")
        .arg(numero);
}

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

    // A file cut short by a page or more, or whose schema is damaged, does
    // not open at all: it is said damaged, with nothing in it to rescue, and
    // the restore of a backup is offered where the caller can do it (Yes
    // asks for it); nothing is written into it, and its mark tells every
    // other desk.
    void sinEstructura_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("dano");
        QTest::addColumn<bool>("puedeRestaurar");
        const QString falta = QStringLiteral("le falta una parte del final");
        QTest::newRow("cortado una página") << "pagina" << falta << true;
        QTest::newRow("cortado diez páginas") << "diez paginas" << falta << true;
        QTest::newRow("cortado por la mitad") << "mitad" << falta << true;
        QTest::newRow("esquema dañado") << "estructura" << QStringLiteral("no se puede leer su estructura") << true;
        QTest::newRow("cortado, sin restaurar desde aquí") << "pagina" << falta << false;
    }
    void sinEstructura() {
        QFETCH(QString, como);
        QFETCH(QString, dano);
        QFETCH(bool, puedeRestaurar);
        pruebas::CrearEmpresaDanada(como);
        const QByteArray antes = Contenido(QStringLiteral("01.MDB"));
        entorno->ui.Responder(puedeRestaurar ? ui::Respuesta::Si : ui::Respuesta::Aceptar);
        gRutaEmpresa = QStringLiteral("01.MDB");
        bool restaurar = false;
        QVERIFY(!AbrirEmpresa(nullptr, puedeRestaurar ? &restaurar : nullptr));
        QCOMPARE(restaurar, puedeRestaurar);
        const QString texto = QStringLiteral("El fichero 01.MDB de la empresa está dañado: %1. No se ha abierto, para no escribir nada "
                                             "en él.\nSus tablas no se pueden leer, así que no hay datos que rescatar de él: puede "
                                             "restaurar una copia de seguridad.")
                                  .arg(dano);
        QCOMPARE(entorno->Textos(), QStringList{puedeRestaurar ? texto + QStringLiteral("\n¿Desea restaurarla ahora?") : texto});
        QCOMPARE(entorno->ui.Mensajes().front().botones, puedeRestaurar ? ui::Botones::SiNo : ui::Botones::Aceptar);
        QCOMPARE(entorno->ui.Mensajes().front().icono, ui::Icono::Critico);
        QVERIFY(Contenido(QStringLiteral("01.MDB")) == antes);
        QVERIFY(!QFileInfo::exists(kRescate));
        QCOMPARE(db::MarcaDeDano(QStringLiteral("01.MDB")), dano);
    }

    // A sound file's length and pages are read under one shared lock: a
    // commit of another desk that grows the file cannot fall between them
    // and make it look cut short. That desk, let go at that very step
    // without waiting, finds the file held, and saves once the check is done.
    void largoEntreLecturas() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        pruebas::OtroPrograma otro(QStringLiteral("01.MDB"));
        otro.Esperar(0);
        int entre = -1;
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso == QStringLiteral("páginas contadas")) entre = otro.Sql(Crecer(1));
        });
        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("01.MDB"));
        QCOMPARE(DanoDeEmpresa(bd), QString());
        FijarPuntosDeControl({});
        QCOMPARE(entre, SQLITE_BUSY);
        QCOMPARE(otro.Sql(Crecer(1)), SQLITE_OK);
        QCOMPARE(DanoDeEmpresa(bd), QString());
    }

    // Another desk saving long notes without pause while this one opens the
    // company 200 times: no opening takes the file for one cut short. (The
    // other desk does not wait for its disk, so that its saves leave the
    // openings some moments to read in; an opening that still finds the file
    // held is tried again.)
    void largoMientrasOtroGuarda() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        std::atomic<bool> parar{false};
        std::atomic<int> guardados{0};
        std::thread escritor([&] {
            pruebas::OtroPrograma otro(QStringLiteral("01.MDB"));
            otro.Sql("PRAGMA synchronous = OFF");
            for (int numero = 1; !parar; ++numero)
                if (otro.Sql(Crecer(numero)) == SQLITE_OK) ++guardados;
        });
        QStringList falsas;
        int hechas = 0;
        for (int intento = 0; hechas < 200 && intento < 1000; ++intento) {
            try {
                db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("01.MDB"));
                if (const QString dano = DanoDeEmpresa(bd); !dano.isEmpty()) falsas << dano;
                ++hechas;
            } catch (const ErrorSistema& e) {
                if (e.Numero() != db::error::EnUso && e.Numero() != db::error::Bloqueado) falsas << e.Descripcion();
            }
        }
        parar = true;
        escritor.join();
        QCOMPARE(hechas, 200);
        QVERIFY2(falsas.isEmpty(), qPrintable(falsas.join(QStringLiteral(" | "))));
        QVERIFY(guardados > 200);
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
