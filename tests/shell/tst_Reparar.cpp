// The database repair on a company file made for each test, run from its menu
// item in the real main window: a healthy file comes back compacted with the
// same rows; every failure leaves the company file byte for byte as it was.

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"
#include "shell/frmBrevantilo.h"
#include "shell/frmOpcionesGenerales.h"
#include "shell/modReparar.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/OtroUsuario.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

const QString kPregunta = QStringLiteral("Este proceso puede llevar varios minutos.\n¿Quiere realmente reparar la Base de Datos?");
const QString kExito = QStringLiteral("La base de datos se reparó con éxito.");

using pruebas::Contenido;

void Escribir(const QString& fichero, qint64 desde, const QByteArray& bytes) {
    QFile f(fichero);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(desde));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

QStringList Clientes(db::BaseDatos& bd) {
    QStringList r;
    db::Recordset rs = bd.OpenSnapshot("SELECT Codigo, \"Razon Social\" FROM Clientes ORDER BY Codigo");
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Field(0).Texto() + QLatin1Char(' ') + rs.Field(1).Texto();
    return r;
}

}  // namespace

class PruebaReparar : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmBrevantilo> ventana;
    QString fichero;
    QStringList clientes;

    // A company whose file has free pages: many rows written and most deleted.
    void CrearEmpresaConHuecos() {
        fichero = pruebas::CrearEmpresa(1);
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
        const QString relleno(200, QLatin1Char('x'));
        db::TransaccionLocal t(bd);
        for (int i = 1; i <= 1500; ++i)
            pruebas::Fila(bd, QStringLiteral("Clientes"))
                .Con(QStringLiteral("Codigo"), i)
                .Con(QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(i))
                .Con(QStringLiteral("Observaciones"), relleno)
                .Guardar();
        t.Confirmar();
        bd.Execute("DELETE FROM Clientes WHERE Codigo > 3");
        clientes = Clientes(bd);
        QVERIFY(bd.Scalar("PRAGMA freelist_count").Entero() > 100);
        bd.Close();
    }

    void Reparar() { ventana->Item(QStringLiteral("mnuHerReparar"))->trigger(); }

private slots:
    void initTestCase() { frmOpcionesGenerales::Registrar(); }
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        CrearEmpresaConHuecos();
        ventana = std::make_unique<frmBrevantilo>();
        ventana->Terminar = [] {};
        gRutaEmpresa = fichero;
        ventana->MDIForm_Activate();
        // In use, as while the program works on it.
        QCOMPARE(Clientes(BaseDatosCompartida()), clientes);
        QFile::remove(kCopiaReparacion);
    }
    void cleanup() {
        ObservarReparacion(nullptr);
        ventana.reset();
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
        CerrarBaseDatosCompartida();
    }

    // Two users of one shared folder, the usual umask 022. While this one has
    // the company open, the other user's repair is refused and the file stays
    // as it was, even with a lock file an earlier version left readable only;
    // with nobody in it, the repaired file stays writable by this one.
    void otroUsuario_data() {
        QTest::addColumn<bool>("abierta");
        QTest::newRow("abierta aquí, fichero de bloqueo 644 de antes") << true;
        QTest::newRow("cerrada") << false;
    }
    void otroUsuario() {
        QFETCH(bool, abierta);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        if (!abierta) CerrarBaseDatosCompartida();
        const pruebas::CarpetaCompartida compartida(true);
        const QByteArray ldb = QFile::encodeName(db::RutaBloqueo(fichero));
        if (abierta) ::chmod(ldb.constData(), 0644);
        const QByteArray antes = Contenido(fichero);
        pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const auto&) {
            entorno->ui.Responder(ui::Respuesta::Si);
            entorno->ui.Responder(ui::Respuesta::Aceptar);
            RepararBaseDatos(nullptr);
            const QStringList textos = entorno->Textos();
            if (textos.size() != 2) return 9;
            if (textos[1] == kExito) return 0;
            return textos[1].startsWith(QStringLiteral("Se ha producido el error nº 3045.\n")) ? 1 : 2;
        }));
        QCOMPARE(otro.Fin(), abierta ? 1 : 0);
        if (abierta) {
            QVERIFY(Contenido(fichero) == antes);
            QCOMPARE(Clientes(BaseDatosCompartida()), clientes);
        } else {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(fichero).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0666u);
            QCOMPARE(Clientes(BaseDatosCompartida()), clientes);
        }
    }

    // Another user of the shared folder puts a link to a private file of
    // this user's in the place of the copy once the engine has written it:
    // the company file's rights go to the copy the repair made, never through
    // the name, and the repair stops with the company file as it was.
    void copiaCambiadaPorOtroUsuario() {
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        CerrarBaseDatosCompartida();
        const pruebas::CarpetaCompartida compartida(true);
        const QTemporaryDir casa;
        QVERIFY(casa.isValid());
        const QString privado = casa.filePath(QStringLiteral(".bashrc"));
        QFile f(privado);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alias ls='ls -F'\n");
        f.close();
        QVERIFY(::chmod(QFile::encodeName(privado).constData(), 0600) == 0);
        const QByteArray antes = Contenido(fichero);
        int cambiada = -1;
        ObservarReparacion([&](PasoReparacion paso, const QString& copia) {
            if (paso != PasoReparacion::CopiaEscrita) return;
            pruebas::ProgramaRetenido otro(pruebas::ComoOtroUsuario([&](const auto&) {
                const QByteArray c = QFile::encodeName(copia);
                return ::rename(c.constData(), "apartada.MDB") == 0 && ::symlink(QFile::encodeName(privado).constData(), c.constData()) == 0
                           ? 0
                           : 1;
            }));
            cambiada = otro.Fin();
        });
        entorno->ui.Responder(ui::Respuesta::Si);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        Reparar();
        QCOMPARE(cambiada, 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(privado).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0600u);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(entorno->Textos(), (QStringList{kPregunta, QStringLiteral("Se ha producido el error nº 75.\nOtro programa ha cambiado la "
                                                                           "copia reparada REPARA.MDB mientras se hacía.\nEl fichero "
                                                                           "01.MDB no se ha modificado.")}));
        QVERIFY(Contenido(fichero) == antes);
        QCOMPARE(Clientes(BaseDatosCompartida()), clientes);
        QFile::remove(QStringLiteral("apartada.MDB"));
    }

    void ficheroSano_data() {
        QTest::addColumn<bool>("copiaAnterior");
        QTest::newRow("sin copia anterior") << false;
        QTest::newRow("con REPARA.MDB de antes") << true;
    }
    void ficheroSano() {
        QFETCH(bool, copiaAnterior);
        if (copiaAnterior) {
            QFile f(kCopiaReparacion);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("restos de una reparación que no terminó");
        }
        const qint64 antes = QFileInfo(fichero).size();
        entorno->ui.Responder(ui::Respuesta::Si);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        Reparar();
        QCOMPARE(entorno->Textos(), (QStringList{kPregunta, kExito}));
        const ui::MensajeMostrado& pregunta = entorno->ui.Mensajes().front();
        QCOMPARE(pregunta.botones, ui::Botones::SiNoCancelar);
        QCOMPARE(pregunta.icono, ui::Icono::Pregunta);
        QCOMPARE(pregunta.titulo, ventana->windowTitle());
        QCOMPARE(entorno->ui.Mensajes().back().titulo, kTituloAplicacion);
        QVERIFY(!QFileInfo::exists(kCopiaReparacion));
        // The compacted copy took the file's place.
        QVERIFY(QFileInfo(fichero).size() < antes);
        // The repair opens the shared database again on the repaired file.
        QVERIFY(BaseDatosCompartidaAbierta());
        QCOMPARE(BaseDatosCompartida().Name(), QFileInfo(fichero).absoluteFilePath());
        QCOMPARE(BaseDatosCompartida().Scalar("PRAGMA freelist_count").Entero(), 0);
        QCOMPARE(Clientes(BaseDatosCompartida()), clientes);
        QCOMPARE(BaseDatosCompartida().Scalar("PRAGMA integrity_check").Texto(), QStringLiteral("ok"));
        QCOMPARE(gRutaEmpresa, fichero);
        QCOMPARE(entorno->ui.PunteroActual(), ui::Puntero::Normal);
    }

    void noQuiere_data() {
        QTest::addColumn<int>("respuesta");
        QTest::newRow("No") << int(ui::Respuesta::No);
        QTest::newRow("Cancelar") << int(ui::Respuesta::Cancelar);
    }
    void noQuiere() {
        QFETCH(int, respuesta);
        const QByteArray antes = Contenido(fichero);
        entorno->ui.Responder(static_cast<ui::Respuesta>(respuesta));
        Reparar();
        QCOMPARE(entorno->Textos(), QStringList{kPregunta});
        QVERIFY(Contenido(fichero) == antes);
        QVERIFY(BaseDatosCompartidaAbierta());
    }

    void conVentanasAbiertas() {
        ventana->Item(QStringLiteral("mnuUtiOpcionesGenerales"))->trigger();
        QCOMPARE(ventana->Area()->subWindowList().size(), 1);
        const QByteArray antes = Contenido(fichero);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        Reparar();
        QCOMPARE(entorno->Textos(), QStringList{QStringLiteral("Debe salir primero de todas las ventanas abiertas.")});
        QVERIFY(Contenido(fichero) == antes);
    }

    // A program that stopped half-way through a save left its journal beside
    // the file: the repair rolls it back, as any open would, and repairs the
    // file as it was before that save.
    void diarioPendiente() {
        CerrarBaseDatosCompartida();
        const QByteArray ruta = QFile::encodeName(fichero);
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            sqlite3* h = nullptr;
            sqlite3_open_v2(ruta.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            db::RegistrarTextoEspanol(h);
            sqlite3_exec(h, "PRAGMA cache_size = 2; BEGIN", nullptr, nullptr, nullptr);
            // More changed pages than the cache holds: they reach the file before the commit.
            sqlite3_exec(h, "UPDATE Clientes SET \"Razon Social\" = 'a medias'", nullptr, nullptr, nullptr);
            sqlite3_exec(h, "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                            "INSERT INTO Clientes (Codigo, Observaciones) SELECT i, printf('%0200d', i) FROM n",
                         nullptr, nullptr, nullptr);
            ::_exit(0);  // stops without committing or closing
        }
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        QVERIFY(QFileInfo(fichero + QStringLiteral("-journal")).size() > 0);
        entorno->ui.Responder(ui::Respuesta::Si);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        Reparar();
        QCOMPARE(entorno->Textos(), (QStringList{kPregunta, kExito}));
        QCOMPARE(Clientes(BaseDatosCompartida()), clientes);
        QVERIFY(!QFileInfo::exists(fichero + QStringLiteral("-journal")));
    }

    void fallos_data() {
        QTest::addColumn<QString>("fallo");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descripcion");  // how the description starts
        QTest::newRow("original dañado") << "original" << 3343 << "El fichero 01.MDB no supera la comprobación";
        QTest::newRow("copia dañada") << "estropear" << 3343 << "La copia reparada REPARA.MDB no supera la comprobación";
        QTest::newRow("copia cortada") << "cortar" << 3343 << "La copia reparada REPARA.MDB no supera la comprobación";
        QTest::newRow("copia sin una fila") << "fila" << 3343 << "La copia reparada REPARA.MDB no tiene las mismas filas que 01.MDB";
        QTest::newRow("la copia no se puede poner") << "quitar" << 75 << "No se puede poner la copia reparada REPARA.MDB en lugar de 01.MDB";
        QTest::newRow("queda el diario de la copia") << "diario" << 3343 << "La copia reparada REPARA.MDB no supera la comprobación";
        QTest::newRow("otro programa la tiene abierta")
            << "otro programa" << 3045 << "El fichero '01.MDB' está siendo utilizado por otro programa";
        QTest::newRow("otra empresa la lee para sus cifras")
            << "otra empresa" << 3045 << "El fichero '01.MDB' está siendo utilizado por otro programa";
    }
    void fallos() {
        QFETCH(QString, fallo);
        QFETCH(int, numero);
        QFETCH(QString, descripcion);
        if (fallo == QLatin1String("original")) {
            CerrarBaseDatosCompartida();
            // The first page of the clients' rows.
            db::BaseDatos bd = db::BaseDatos::Abrir(fichero, true);
            const qint64 tam = bd.Scalar("PRAGMA page_size").Entero();
            const qint64 raiz =
                bd.Scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {db::Valor(QStringLiteral("Clientes"))}).Entero();
            bd.Close();
            QVERIFY(raiz > 1);
            Escribir(fichero, (raiz - 1) * tam, QByteArray(static_cast<int>(tam), '\xA5'));
        }
        ObservarReparacion([fallo](PasoReparacion paso, const QString& copia) {
            if (paso == PasoReparacion::CopiaEscrita && fallo == QLatin1String("estropear"))
                Escribir(copia, 2 * 4096, QByteArray(3 * 4096, '\x5A'));
            if (paso == PasoReparacion::CopiaEscrita && fallo == QLatin1String("cortar")) QFile::resize(copia, QFileInfo(copia).size() / 2);
            if (paso == PasoReparacion::CopiaEscrita && fallo == QLatin1String("fila")) {
                db::BaseDatos bd = db::BaseDatos::Abrir(copia);
                bd.Execute("DELETE FROM Clientes WHERE Codigo = 2");
            }
            if (paso == PasoReparacion::AntesDeSustituir && fallo == QLatin1String("quitar")) QFile::remove(copia);
            // What an engine stopped half-way (a full disk) leaves beside the copy.
            if (paso == PasoReparacion::CopiaEscrita && fallo == QLatin1String("diario")) {
                QFile::resize(copia, QFileInfo(copia).size() / 2);
                QFile diario(copia + QStringLiteral("-journal"));
                QVERIFY(diario.open(QIODevice::WriteOnly));
                diario.write(QByteArray(512, '\0'));
            }
        });
        // Another copy of the program working on the company: it keeps its
        // share of the file, and the repair must not swap the file under it.
        db::Bloqueo otro;
        if (fallo == QLatin1String("otro programa")) otro = db::Bloqueo::Uso(fichero);
        // Another company's file with this one attached for figures across companies.
        db::BaseDatos otraEmpresa;
        const QString otroFichero = QStringLiteral("otra.mdb");
        const auto quitarOtro = qScopeGuard([&] {
            otraEmpresa.Close();
            QFile::remove(otroFichero);
        });
        if (fallo == QLatin1String("otra empresa")) {
            QFile::remove(otroFichero);
            otraEmpresa = db::BaseDatos::Crear(otroFichero);
            otraEmpresa.Attach(fichero, QStringLiteral("empresa1"));
        }
        const QByteArray antes = Contenido(fichero);
        entorno->ui.Responder(ui::Respuesta::Si);
        entorno->ui.Responder(ui::Respuesta::Aceptar);
        // A damaged file is not repaired in place; the rescue it offers is declined.
        const bool danado = fallo == QLatin1String("original");
        if (danado) entorno->ui.Responder(ui::Respuesta::No);
        Reparar();
        const QStringList textos = entorno->Textos();
        QCOMPARE(textos.size(), danado ? 3 : 2);
        if (danado)
            QCOMPARE(textos[2], QStringLiteral("¿Desea guardar en un fichero nuevo los datos de 01.MDB que se pueden leer? "
                                               "El fichero 01.MDB no se modifica."));
        QCOMPARE(textos[0], kPregunta);
        const QString inicio = QStringLiteral("Se ha producido el error nº %1.\n").arg(numero) + descripcion;
        QVERIFY2(textos[1].startsWith(inicio), qPrintable(textos[1]));
        QVERIFY2(textos[1].endsWith(QStringLiteral("\nEl fichero 01.MDB no se ha modificado.")), qPrintable(textos[1]));
        // Told in Spanish: none of the engine's own words.
        for (const char* ingles : {"***", "database", "page", "SQL"})
            QVERIFY2(!textos[1].contains(QLatin1String(ingles), Qt::CaseInsensitive), qPrintable(textos[1]));
        QVERIFY(!textos.contains(kExito));
        QVERIFY(Contenido(fichero) == antes);
        QVERIFY(!QFileInfo::exists(kCopiaReparacion));
        QVERIFY(!QFileInfo::exists(kCopiaReparacion + QStringLiteral("-journal")));
        QVERIFY(!BaseDatosCompartidaAbierta());
        QCOMPARE(entorno->ui.PunteroActual(), ui::Puntero::Normal);
        if (fallo != QLatin1String("original")) QCOMPARE(Clientes(BaseDatosCompartida()), clientes);
    }
};

REGISTRAR_PRUEBA(PruebaReparar)

}  // namespace PRUEBA_UNICA

#include "tst_Reparar.moc"
