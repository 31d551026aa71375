// A damaged company file at its opening: refused with a Spanish message that
// offers the rescue and the restore of a backup (only the restore when its
// structure cannot be read), and nothing written into it; a sound file is
// never taken for a damaged one while another desk saves; the rescue copies
// every row that reads into a new file and counts what was lost.

#include "company/modEmpresas.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/MarcaDano.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/OtroPrograma.h"
#include "support/OtroUsuario.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <atomic>
#include <random>
#include <stdexcept>
#include <thread>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

using pruebas::Contenido;

const QString kRescate = QStringLiteral("RESCATE01.MDB");
const QString kSana = QStringLiteral("sana.MDB");

// The company 01.MDB with thousands of rows: 3000 clients, 5000 receipts and
// 600 rows of a table without indexes (the discounts'), each row its own;
// built once, copied for each case.
void CrearEmpresaLlena() {
    const QString plantilla = pruebas::Plantilla(QStringLiteral("llena.MDB"), [](const QString& destino) {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        {
            db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("01.MDB"));
            db::TransaccionLocal t(bd);
            bd.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO Clientes (Codigo, \"Razon Social\", Poblacion, Riesgo, Observaciones) "
                       "SELECT i, 'Cliente ' || i, 'Población ' || (i % 40), i * 2.5, substr(replace(hex(zeroblob(200)), '0', 'x'), 1, i % 300) FROM n");
            bd.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", Cliente, Factura, Importe, Estado, Descripcion) "
                       "SELECT i, 1 + i % 3000, i, i * 1.25, CASE WHEN i % 3 = 0 THEN 'Cobrado' ELSE 'Pendiente' END, 'Recibo ' || i FROM n");
            bd.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                       "INSERT INTO \"Tabla Descuentos\" (C11, C22, C99) SELECT i, i / 4.0, -i FROM n");
            t.Confirmar();
        }
        if (!QFile::copy(QStringLiteral("01.MDB"), destino)) throw std::runtime_error("no se pudo guardar la empresa llena");
    });
    pruebas::CopiarPlantilla(plantilla, QStringLiteral("01.MDB"));
}

// The rows of a table in the file open in bd, and how many of them are the
// row of the same number in the file attached as "sana", value by value, each
// of the same kind and the same bytes.
std::pair<qint64, qint64> FilasSuyas(db::BaseDatos& bd, const db::DefinicionTabla& def) {
    std::vector<db::SentenciaSql> iguales;
    for (const db::DefinicionCampo& c : def.campos)
        iguales.push_back(db::SentenciaSql("x.%1 IS y.%1 COLLATE BINARY AND typeof(x.%1) = typeof(y.%1)", {db::Identificador::De(c.nombre)}));
    const db::Identificador aqui = db::Identificador::De(QStringLiteral("main"), def.nombre);
    return {bd.Scalar(db::SentenciaSql("SELECT count(*) FROM %1", {aqui})).Entero(),
            bd.Scalar(db::SentenciaSql("SELECT count(*) FROM %1 AS x JOIN %2 AS y ON y.rowid = x.rowid WHERE %3",
                                       {aqui, db::Identificador::De(QStringLiteral("sana"), def.nombre), db::SentenciaSql::Unir(iguales, " AND ")}))
                .Entero()};
}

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

    // Another user of the shared folder moves the new file aside as soon as
    // it is made and puts a link to a file of this user's (or a free name)
    // under its name: the rights go to the file made, never through the link,
    // the engine never opens it, and the user is told; his file is as it was.
    void rescateConEnlacePuesto_data() { pruebas::FilasEnlace(); }
    void rescateConEnlacePuesto() {
        QFETCH(bool, existe);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        pruebas::CrearEmpresaDanada(QStringLiteral("azar"));
        const QByteArray antes = Contenido(QStringLiteral("01.MDB"));
        const pruebas::FicheroDelUsuario suyo(existe);
        bool plantado = false;
        {
            const pruebas::CarpetaCompartida compartida;
            FijarPuntosDeControl([&](const QString& p) {
                if (p == QLatin1String("rescate creado")) plantado = pruebas::EnlaceEnSuLugar(suyo.Ruta(), kRescate);
            });
            entorno->ui.Responder(ui::Respuesta::Aceptar);
            RescatarEInformar(QStringLiteral("01.MDB"));
            FijarPuntosDeControl({});
        }
        QVERIFY(plantado);
        QVERIFY(suyo.Intacto());
        QVERIFY(QFileInfo(kRescate).isSymLink());
        QVERIFY(Contenido(QStringLiteral("01.MDB")) == antes);
        const QStringList textos = entorno->Textos();
        QCOMPARE(textos.size(), 1);
        QCOMPARE(textos[0], QStringLiteral("Se ha producido el error nº 75.\nOtro programa ha puesto otro fichero con el nombre RESCATE01.MDB "
                                           "mientras se hacía el rescate de 01.MDB; no se ha guardado nada en él."));
        QFile::remove(kRescate);
        QFile::remove(kRescate + QStringLiteral(".apartado"));
    }

    // The rescue's rights are never wider than the folder gives: read and
    // write for the classes that may write it, narrowed to the damaged
    // file's own where it is this user's; nothing is taken from the bits of
    // another owner's file, and no execute, set-user or set-group bit ever,
    // whatever the damaged file had.
    void derechosDelRescate_data() {
        QTest::addColumn<bool>("ajena");
        QTest::addColumn<uint>("modo");     // the damaged file's
        QTest::addColumn<uint>("carpeta");  // its folder's
        QTest::addColumn<uint>("esperado");
        QTest::newRow("ajena, carpeta del grupo") << true << 06777u << 02770u << 0660u;
        QTest::newRow("ajena, carpeta de todos") << true << 06777u << 0777u << 0666u;
        QTest::newRow("ajena, carpeta de su dueño") << true << 06777u << 0755u << 0600u;
        QTest::newRow("propia con bits de más") << false << 06777u << 02770u << 0660u;
        QTest::newRow("propia de su dueño solo") << false << 0600u << 0777u << 0600u;
        QTest::newRow("propia que el grupo lee") << false << 0640u << 02775u << 0640u;
    }
    void derechosDelRescate() {
        QFETCH(bool, ajena);
        QFETCH(uint, modo);
        QFETCH(uint, carpeta);
        QFETCH(uint, esperado);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const passwd* otro = ::getpwnam("nobody");
        QVERIFY(otro);
        pruebas::CrearEmpresaDanada(QStringLiteral("azar"));
        const QByteArray empresa = QFile::encodeName(QStringLiteral("01.MDB"));
        QVERIFY(::chown(empresa.constData(), ajena ? otro->pw_uid : ::geteuid(), pruebas::GrupoOtroUsuario()) == 0);
        QVERIFY(::chmod(empresa.constData(), modo) == 0);
        // The office's folder, of the company's group.
        struct stat st {};
        QVERIFY(::stat(".", &st) == 0);
        const auto devolver = qScopeGuard([st] {
            (void)::chown(".", static_cast<uid_t>(-1), st.st_gid);
            ::chmod(".", st.st_mode & 07777);
        });
        QVERIFY(::chown(".", static_cast<uid_t>(-1), pruebas::GrupoOtroUsuario()) == 0);
        QVERIFY(::chmod(".", carpeta) == 0);
        const RescateEmpresa r = RescatarEmpresa(QStringLiteral("01.MDB"));
        QCOMPARE(r.nuevo, kRescate);
        QVERIFY(::lstat(QFile::encodeName(kRescate).constData(), &st) == 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(uint(st.st_mode & 07777), esperado);
        QCOMPARE(st.st_gid, pruebas::GrupoOtroUsuario());
        QCOMPARE(db::BaseDatos::Abrir(kRescate, true).Scalar("SELECT Nombre FROM \"Datos Empresa\"").Texto(), QStringLiteral("TALLER"));
    }

    // The pages damaged are found through the engine's own page list (dbstat)
    // of the sound file: the middle leaf of the table or of its first index,
    // its first, its last, or two with a sound one between them.
    void rescateDeFilas_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<bool>("indice");
        QTest::addColumn<QString>("hojas");
        QTest::addColumn<bool>("azar");
        QTest::addColumn<QString>("perdida");  // %1 the rows the damaged leaves held
        QTest::newRow("página de índice de Recibos de Clientes a ceros") << "Recibos de Clientes" << true << "medio" << false << "";
        QTest::newRow("página de índice de Clientes a ceros") << "Clientes" << true << "medio" << false << "";
        QTest::newRow("hoja de Clientes con bytes al azar") << "Clientes" << false << "medio" << true << "Clientes (%1 filas)";
        QTest::newRow("hoja de Clientes a ceros") << "Clientes" << false << "medio" << false << "Clientes (%1 filas)";
        QTest::newRow("hoja de Recibos de Clientes con bytes al azar")
            << "Recibos de Clientes" << false << "medio" << true << "Recibos de Clientes (%1 filas)";
        QTest::newRow("primera hoja de Clientes a ceros") << "Clientes" << false << "primera" << false << "Clientes (%1 filas)";
        QTest::newRow("última hoja de Clientes a ceros") << "Clientes" << false << "ultima" << false << "Clientes (%1 filas)";
        QTest::newRow("dos hojas de Clientes a ceros con una sana entre ellas")
            << "Clientes" << false << "dos" << false << "Clientes (%1 filas)";
        // Without an index only the numbers a bad page covered bound the loss
        // (the rows of one run of adds are numbered one after another).
        QTest::newRow("hoja de una tabla sin índices a ceros") << "Tabla Descuentos" << false << "medio" << false << "Tabla Descuentos (hasta %1 filas)";
        // A row's number is the moment it was made: none bounds those before the first that reads.
        QTest::newRow("primera hoja de una tabla sin índices a ceros")
            << "Tabla Descuentos" << false << "primera" << false << "Tabla Descuentos (filas sin contar)";
        QTest::newRow("última hoja de una tabla sin índices con bytes al azar")
            << "Tabla Descuentos" << false << "ultima" << true << "Tabla Descuentos (filas sin contar)";
    }
    // Every row that reads is saved with its number: a table whose index is
    // bad read without it, one with bad leaves the rows of its sound pages;
    // the new file's indexes are whole, the other tables copied whole, the
    // loss told exactly where an index of the table still reads, and the
    // report says to close every desk before the new file takes the old name.
    void rescateDeFilas() {
        QFETCH(QString, tabla);
        QFETCH(bool, indice);
        QFETCH(QString, hojas);
        QFETCH(bool, azar);
        QFETCH(QString, perdida);
        CrearEmpresaLlena();
        QFile::remove(kSana);
        QVERIFY(QFile::copy(QStringLiteral("01.MDB"), kSana));
        const auto quitarSana = qScopeGuard([] { QFile::remove(kSana); });
        const QString arbol = indice ? pruebas::FilasSqlite(kSana, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                                                  "AND tbl_name = '%1' ORDER BY name LIMIT 1").arg(tabla))
                                           .value(0)
                                     : tabla;
        QVERIFY(!arbol.isEmpty());
        const QStringList paginas = pruebas::FilasSqlite(
            kSana, QStringLiteral("SELECT pageno, ncell FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' ORDER BY path").arg(arbol));
        QVERIFY2(paginas.size() >= 5, qPrintable(arbol));
        QList<int> elegidas;
        if (hojas == QLatin1String("primera")) elegidas = {0};
        else if (hojas == QLatin1String("ultima")) elegidas = {int(paginas.size()) - 1};
        else if (hojas == QLatin1String("dos")) elegidas = {int(paginas.size()) / 2, int(paginas.size()) / 2 + 2};
        else elegidas = {int(paginas.size()) / 2};
        const qint64 tamPagina = pruebas::FilasSqlite(kSana, QStringLiteral("PRAGMA page_size")).value(0).toLongLong();
        qint64 filasPerdidas = 0;
        {
            QFile f(QStringLiteral("01.MDB"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            std::mt19937 generador(4242);
            for (int i : elegidas) {
                const QStringList hoja = paginas[i].split(QLatin1Char('|'));
                if (!indice) filasPerdidas += hoja[1].toLongLong();
                QByteArray bytes(tamPagina, '\0');
                if (azar)
                    for (char& b : bytes) b = static_cast<char>(generador() & 0xFF);
                QVERIFY(f.seek((hoja[0].toLongLong() - 1) * tamPagina));
                QCOMPARE(f.write(bytes), tamPagina);
            }
        }
        const QByteArray antes = Contenido(QStringLiteral("01.MDB"));
        const QStringList tablas = db::BaseDatos::Abrir(kSana, true).TableNames();

        entorno->ui.Responder(ui::Respuesta::Si);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        OfrecerRescate(QStringLiteral("01.MDB"));

        const QStringList textos = entorno->Textos();
        QCOMPARE(textos.size(), 2);
        if (perdida.contains(QLatin1String("%1"))) perdida = perdida.arg(filasPerdidas);
        const QString perdidas = perdida.isEmpty() ? QStringLiteral("No se ha perdido ninguna fila.")
                                                   : QStringLiteral("Se han perdido las filas que no se pueden leer: %1.").arg(perdida);
        QCOMPARE(textos[1],
                 QStringLiteral("Se han guardado en el fichero nuevo RESCATE01.MDB las filas que se pueden leer de las %1 tablas de 01.MDB.\n")
                         .arg(tablas.size()) +
                     perdidas +
                     QStringLiteral("\nEl fichero 01.MDB no se ha modificado. Para trabajar con los datos guardados, cierre antes el programa en "
                                    "todos los puestos que tengan abierta la empresa, y luego guarde aparte 01.MDB y dé al fichero RESCATE01.MDB "
                                    "el nombre 01.MDB. Lo que se guarde en 01.MDB después de este rescate no está en RESCATE01.MDB: si algún "
                                    "puesto ha guardado algo, repita el rescate."));
        QVERIFY(Contenido(QStringLiteral("01.MDB")) == antes);
        // Every row the new file holds is the sound file's own under the same
        // number; every other table is whole.
        db::BaseDatos bd = db::BaseDatos::Abrir(kRescate);
        QCOMPARE(bd.Scalar("PRAGMA integrity_check").Texto(), QStringLiteral("ok"));
        QCOMPARE(bd.TableNames(), tablas);
        bd.Attach(kSana, QStringLiteral("sana"));
        for (const QString& t : tablas) {
            const auto [filas, suyas] = FilasSuyas(bd, bd.TableDef(t));
            QCOMPARE(suyas, filas);
            const qint64 enSana = bd.Scalar(db::SentenciaSql("SELECT count(*) FROM %1", {db::Identificador::De(QStringLiteral("sana"), t)})).Entero();
            if (t == tabla) QVERIFY(enSana >= 600);
            QCOMPARE(filas, t == tabla ? enSana - filasPerdidas : enSana);
        }
    }
};

REGISTRAR_PRUEBA(PruebaEmpresaDanada)

}  // namespace PRUEBA_UNICA

#include "tst_EmpresaDanada.moc"
