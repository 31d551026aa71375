// What one desk finds damaged every desk is told: the mark beside the company
// file refuses the next save of a program that has it open and the opening
// of another, until a sound file takes its place; it is made as every file of
// a shared folder. The whole file is checked at any size, in parts that let
// another program's save and start go on between them, and damage found that
// way is marked and said at once.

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
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace PRUEBA_UNICA {

using pruebas::Contenido;
using pruebas::Entorno;

namespace {

const QString kEmpresa = QStringLiteral("01.MDB");

// The marks beside the company file.
QStringList Marcas() { return QDir().entryList({kEmpresa + QStringLiteral(".dañado-*")}, QDir::AllEntries | QDir::System | QDir::Hidden); }

// A save into the file through bd, as a window's (a transaction that takes
// the write lock first) or as a single statement: 0 when it was saved, else
// the error's number (its description in 'descripcion').
long ErrorAlGuardar(db::BaseDatos& bd, QString* descripcion = nullptr, bool enTransaccion = true) {
    try {
        std::optional<db::TransaccionEspacio> t;
        if (enTransaccion) t.emplace(bd);
        bd.Execute("INSERT INTO Articulos (Referencia) VALUES ('NUEVO')");
        bd.Execute("DELETE FROM Articulos WHERE Referencia = 'NUEVO'");
        if (t) t->Confirmar();
        return 0;
    } catch (const ErrorSistema& e) {
        if (descripcion) *descripcion = e.Descripcion();
        return e.Numero();
    }
}

const QString kRechazo = QStringLiteral(
    "El fichero 01.MDB de la empresa está dañado: una parte de sus datos no se puede leer. No se ha guardado nada en él: lo que "
    "se guardara ahora no estaría en los datos que se rescaten de él ni en sus copias de seguridad. Cierre la empresa y vuelva "
    "a abrirla: podrá guardar en un fichero nuevo los datos que se pueden leer o restaurar una copia de seguridad");

}  // namespace

class PruebaMarcaDano : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::atomic<bool> comprobada{false};  // the whole-file check's answer was taken

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        // An earlier case's marks (a new file may be given the same inode).
        for (const QString& m : Marcas()) QFile::remove(m);
        entorno = std::make_unique<Entorno>();
        comprobada = false;
        FijarPuntosDeControl([this](const QString& paso) {
            if (paso == QLatin1String("empresa comprobada")) comprobada = true;
        });
    }
    void cleanup() {
        FijarPuntosDeControl({});
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
        CerrarBaseDatosCompartida();
    }

    // Desk D finds the file damaged (at its opening, or by the whole check
    // once open) and marks it. Desk A, which had it open all along, then
    // saves: refused before anything reaches the file, with the reason and
    // what to do. Desk C's opening says it is damaged at once. A sound file
    // put in its place (the rescued data renamed) opens and saves, and the
    // mark, which applies no more, is gone.
    void marcaEntreProgramas_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("completa");
        QTest::newRow("hallado al abrir") << "azar" << false;
        QTest::newRow("hallado por la comprobación completa") << "hoja" << true;
    }
    void marcaEntreProgramas() {
        QFETCH(QString, como);
        QFETCH(bool, completa);
        pruebas::CrearEmpresaDanada(como);
        pruebas::ProgramaRetenido a([](const std::function<void()>& retener) {
            db::BaseDatos bd = db::BaseDatos::Abrir(kEmpresa);
            retener();
            // A window's save, then a single statement: both refused.
            for (const bool enTransaccion : {true, false}) {
                QString descripcion;
                const long error = ErrorAlGuardar(bd, &descripcion, enTransaccion);
                if (error == 0) return 1;
                if (error != db::error::FicheroDanado || descripcion != kRechazo) return 2;
            }
            return 0;
        });
        QVERIFY(a.Retenido());

        entorno->ui.Responder(ui::Respuesta::No);
        gRutaEmpresa = kEmpresa;
        if (completa) {
            QVERIFY(AbrirEmpresa());
            QTRY_VERIFY_WITH_TIMEOUT(comprobada, 10000);
            QVERIFY(gRutaEmpresa.isEmpty());
        } else {
            QVERIFY(!AbrirEmpresa());
        }
        QCOMPARE(entorno->Textos().size(), 1);
        QVERIFY2(entorno->Textos()[0].startsWith(QStringLiteral("El fichero 01.MDB de la empresa está dañado: una parte de sus datos no "
                                                                "se puede leer. No se ha abierto, para no escribir nada en él.")),
                 qPrintable(entorno->Textos()[0]));
        QCOMPARE(Marcas().size(), 1);
        const QByteArray marcado = Contenido(kEmpresa);

        a.Seguir();
        QCOMPARE(a.Fin(), 0);
        QVERIFY(Contenido(kEmpresa) == marcado);

        pruebas::ProgramaRetenido c([this](const std::function<void()>&) {
            entorno->ui.Responder(ui::Respuesta::No);
            gRutaEmpresa = kEmpresa;
            if (AbrirEmpresa()) return 1;
            const QStringList textos = entorno->Textos();
            return textos.size() == 2 && textos[1] == textos[0] ? 0 : 2;
        });
        QCOMPARE(c.Fin(), 0);
        QVERIFY(Contenido(kEmpresa) == marcado);

        pruebas::CrearEmpresa(2, QStringLiteral("TALLER"));
        QVERIFY(QFile::remove(kEmpresa));
        QVERIFY(QFile::rename(QStringLiteral("02.MDB"), kEmpresa));
        comprobada = false;
        gRutaEmpresa = kEmpresa;
        QVERIFY(AbrirEmpresa());
        QCOMPARE(Marcas(), QStringList{});
        QCOMPARE(ErrorAlGuardar(BaseDatosCompartida()), 0L);
        QTRY_VERIFY_WITH_TIMEOUT(comprobada, 10000);
        QCOMPARE(gRutaEmpresa, kEmpresa);
    }

    // A mark that names another file than the one at the name (a file of
    // another inode, or an earlier one, long removed, whose inode the new
    // file was given) does not apply and is removed at the opening, and the
    // company opens; a link under a mark's name is no mark, and is neither
    // followed nor removed.
    void marcasDeOtroFichero() {
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        const db::IdentidadFichero id = db::IdentidadDe(kEmpresa);
        if (!id.conNacimiento) QSKIP("el disco no guarda cuándo se creó cada fichero");
        db::IdentidadFichero anterior = id, otro = id;
        anterior.nacimientoSegundos -= 3600;
        otro.inodo += 1;
        QVERIFY(db::MarcarDanado(kEmpresa, anterior, QStringLiteral("le falta una parte del final")));
        QVERIFY(db::MarcarDanado(kEmpresa, otro, QStringLiteral("le falta una parte del final")));
        QCOMPARE(Marcas().size(), 2);
        QCOMPARE(db::MotivoMarcado(kEmpresa, id), QString());
        gRutaEmpresa = kEmpresa;
        QVERIFY(AbrirEmpresa());
        QCOMPARE(Marcas(), QStringList{});

        const QString enlace = db::RutaMarcaDano(kEmpresa, id);
        QVERIFY(QFile::link(QStringLiteral("no-existe"), enlace));
        QCOMPARE(db::MarcaDeDano(kEmpresa), QString());
        QCOMPARE(ErrorAlGuardar(BaseDatosCompartida()), 0L);
        QVERIFY(QFileInfo(enlace).isSymLink());
        QTRY_VERIFY_WITH_TIMEOUT(comprobada, 10000);
    }

    // The mark is made as every file of a shared folder: a link another user
    // put under its name is replaced, never followed, and the mark has the
    // company file's owner, group and rights. Another user's mark counts
    // only where that user may write the company file.
    void marcaEnCarpetaCompartida_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("enlace del otro usuario bajo su nombre") << "enlace";
        QTest::newRow("marca de quien no puede escribir la empresa") << "ajena";
        QTest::newRow("marca de quien puede escribir la empresa") << "del grupo";
    }
    void marcaEnCarpetaCompartida() {
        QFETCH(QString, caso);
        if (const QString motivo = pruebas::MotivoSinOtroUsuario(); !motivo.isEmpty()) QSKIP(qPrintable(motivo));
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        const pruebas::CarpetaCompartida compartida;
        QVERIFY(::chown(QFile::encodeName(kEmpresa).constData(), ::geteuid(), pruebas::GrupoOtroUsuario()) == 0);
        QVERIFY(::chmod(QFile::encodeName(kEmpresa).constData(), caso == QLatin1String("del grupo") ? 0660 : 0640) == 0);
        const QString marca = db::RutaMarcaDano(kEmpresa, db::IdentidadDe(kEmpresa));
        if (caso == QLatin1String("enlace")) {
            const pruebas::FicheroDelUsuario suyo(true);
            QVERIFY(pruebas::EnlacePlantado(suyo.Ruta(), marca));
            QVERIFY(db::MarcarDanado(kEmpresa, db::IdentidadDe(kEmpresa), QStringLiteral("le falta una parte del final")));
            QVERIFY(suyo.Intacto());
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(marca).constData(), &st) == 0);
            QVERIFY(S_ISREG(st.st_mode));
            QCOMPARE(st.st_mode & 07777, mode_t(0640));
            QCOMPARE(st.st_gid, pruebas::GrupoOtroUsuario());
            QCOMPARE(db::MarcaDeDano(kEmpresa), QStringLiteral("le falta una parte del final"));
            return;
        }
        QVERIFY(pruebas::FicheroPlantado(marca, "Motivo: le falta una parte del final\n"));
        const bool cuenta = caso == QLatin1String("del grupo");
        QCOMPARE(db::MarcaDeDano(kEmpresa), cuenta ? QStringLiteral("le falta una parte del final") : QString());
        db::BaseDatos bd = db::BaseDatos::Abrir(kEmpresa);
        QCOMPARE(ErrorAlGuardar(bd), cuenta ? db::error::FicheroDanado : 0L);
        QCOMPARE(ErrorAlGuardar(bd, nullptr, false), cuenta ? db::error::FicheroDanado : 0L);
        QVERIFY(QFileInfo::exists(marca));
    }
};

// The whole-file check of a company at any size, in parts.
class PruebaComprobacionCompleta : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::mutex m;
    std::condition_variable cv;
    std::atomic<bool> comprobada{false};  // the check's answer was taken
    std::atomic<int> partes{0};           // parts read
    int retenerEn = 0;        // the part after which the check waits (0: none)
    bool retenida = false, seguir = false;

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        comprobada = retenida = seguir = false;
        partes = retenerEn = 0;
        // On the check's own thread between parts, on this one as its answer is taken.
        FijarPuntosDeControl([this](const QString& paso) {
            std::unique_lock<std::mutex> l(m);
            if (paso == QLatin1String("empresa comprobada")) comprobada = true;
            if (paso != QLatin1String("parte comprobada")) return;
            if (++partes != retenerEn) return;
            retenida = true;
            cv.notify_all();
            cv.wait_for(l, std::chrono::seconds(20), [this] { return seguir; });
        });
    }
    void cleanup() {
        {
            const std::lock_guard<std::mutex> l(m);
            seguir = true;
            cv.notify_all();
        }
        CerrarBaseDatosCompartida();
        FijarPuntosDeControl({});
        COMPROBAR_MENSAJES(*entorno);
        entorno.reset();
    }

    // A company past any size limit (about 70 MB) with a damaged leaf of its
    // receipts in the middle of the file: it opens (its cheap checks do not
    // read that page), then the check apart finds the damage, marks the file,
    // closes the company and says so; the next save of any desk is refused.
    void grandeDanada() {
        QVERIFY(pruebas::CrearEmpresaGrande(true) > 0);
        QVERIFY(QFileInfo(kEmpresa).size() > 64LL * 1024 * 1024);
        gRutaEmpresa = kEmpresa;
        QVERIFY(AbrirEmpresa());
        entorno->ui.Responder(ui::Respuesta::No);
        QTRY_VERIFY_WITH_TIMEOUT(comprobada, 60000);
        QCOMPARE(entorno->Textos().size(), 1);
        QVERIFY2(entorno->Textos()[0].startsWith(QStringLiteral("El fichero 01.MDB de la empresa está dañado: una parte de sus datos no "
                                                                "se puede leer.")),
                 qPrintable(entorno->Textos()[0]));
        QVERIFY(gRutaEmpresa.isEmpty());
        QCOMPARE(Marcas().size(), 1);
        QVERIFY(partes > 10);
        db::BaseDatos otra = db::BaseDatos::Abrir(kEmpresa);
        QString descripcion;
        QCOMPARE(ErrorAlGuardar(otra, &descripcion), db::error::FicheroDanado);
        QCOMPARE(descripcion, kRechazo);
    }

    // Between two parts the check holds no lock: another program takes the
    // write lock and commits at once (waiting for nothing), and a program
    // started meanwhile (a fork) starts at once and saves as well. The
    // check then goes on to the end and finds the file sound.
    void sinEsperarEntrePartes() {
        pruebas::CrearEmpresaGrande(false);
        retenerEn = 3;
        gRutaEmpresa = kEmpresa;
        QVERIFY(AbrirEmpresa());
        {
            std::unique_lock<std::mutex> l(m);
            QVERIFY(cv.wait_for(l, std::chrono::seconds(20), [this] { return retenida; }));
        }
        pruebas::OtroPrograma otro(kEmpresa);
        otro.Esperar(0);
        QCOMPARE(otro.Sql("BEGIN IMMEDIATE"), SQLITE_OK);
        QCOMPARE(otro.Sql("INSERT INTO Articulos (Referencia) VALUES ('OTRO')"), SQLITE_OK);
        QCOMPARE(otro.Sql("COMMIT"), SQLITE_OK);
        pruebas::ProgramaRetenido iniciado([](const std::function<void()>&) {
            pruebas::OtroPrograma suyo(kEmpresa);
            suyo.Esperar(0);
            return suyo.Sql("INSERT INTO Articulos (Referencia) VALUES ('INICIADO')") == SQLITE_OK ? 0 : 1;
        });
        QCOMPARE(iniciado.Fin(), 0);
        {
            const std::lock_guard<std::mutex> l(m);
            seguir = true;
            cv.notify_all();
        }
        QTRY_VERIFY_WITH_TIMEOUT(comprobada, 60000);
        QCOMPARE(gRutaEmpresa, kEmpresa);
        QVERIFY(entorno->Textos().isEmpty());
        QCOMPARE(Marcas(), QStringList{});
        QVERIFY(partes > retenerEn);
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT count(*) FROM Articulos WHERE Referencia IN ('OTRO', 'INICIADO')").Entero(), 2);
    }
};

REGISTRAR_PRUEBA(PruebaMarcaDano)
REGISTRAR_PRUEBA(PruebaComprobacionCompleta)

}  // namespace PRUEBA_UNICA

#include "tst_MarcaDano.moc"
