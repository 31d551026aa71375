// Two programs on one company folder. While another program has the company
// open (opened as the chooser opens it, then idle: no window, no connection),
// a restore, a repair or a deletion here is refused with the one message and
// the file is left as it was, the same file; once that program closes the
// company, opens another, ends or is killed, each is done. And the converse:
// while another program restores or repairs the company, it does not open
// here.

#include "company/modCopiaSeguridad.h"
#include "company/modEmpresas.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/system/Sistema.h"
#include "shell/modReparar.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

namespace PRUEBA_UNICA {

namespace {

const QString kEmpresa = QStringLiteral("01.MDB");
const QString kEnUso = QStringLiteral("El fichero '01.MDB' está siendo utilizado por otro programa");
const QString kExitoReparacion = QStringLiteral("La base de datos se reparó con éxito.");

// The company file as it stands: its inode and its bytes (empty when gone).
struct Fichero {
    ino_t inodo = 0;
    QByteArray contenido;
};

Fichero FicheroDe(const QString& nombre) {
    struct stat st {};
    if (::lstat(QFile::encodeName(nombre).constData(), &st) != 0) return {};
    return {st.st_ino, pruebas::Contenido(nombre)};
}

// The scripted platform with the real arj.
struct Plataforma {
    pruebas::Entorno entorno;
    sistema::SistemaEscritorio escritorio;
    Plataforma() { sistema::Establecer(&escritorio); }
};

// What this program does to company 01: empty when done, else its message.
QString Actuar(const QString& acto, pruebas::Entorno& e) {
    if (acto == QLatin1String("restaurar")) {
        const copias::Resultado r = copias::RestaurarCopia(QStringLiteral("copias"), kEmpresa);
        return r.correcto ? QString() : r.mensaje;
    }
    if (acto == QLatin1String("reparar")) {
        e.ui.Responder(ui::Respuesta::Si);
        e.ui.Responder(ui::Respuesta::Aceptar);
        RepararBaseDatos(nullptr);
        const QString ultimo = e.Textos().value(e.Textos().size() - 1);
        return ultimo == kExitoReparacion ? QString() : ultimo;
    }
    try {
        return EliminarFicheroEmpresa(kEmpresa) ? QString() : QStringLiteral("no se ha borrado");
    } catch (const ErrorSistema& ex) {
        return ex.Descripcion();
    }
}

}  // namespace

class PruebaEmpresaEnUso : public QObject {
    Q_OBJECT
    std::unique_ptr<Plataforma> plataforma;
    QByteArray copiada;  // the tables of the backup in "copias"

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        if (QStandardPaths::findExecutable(QStringLiteral("arj")).isEmpty()) QFAIL("arj no está instalado (setup.sh lo instala)");
        plataforma = std::make_unique<Plataforma>();
        pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        pruebas::CrearEmpresa(2, QStringLiteral("ALMACÉN"));
        QDir(QStringLiteral("copias")).removeRecursively();
        QDir().mkpath(QStringLiteral("copias"));
        const copias::Resultado c = copias::HacerCopia(QStringLiteral("copias"), kEmpresa, QString());
        QVERIFY2(c.correcto, qPrintable(c.mensaje));
        copiada = pruebas::HuellaTablas(kEmpresa);
        // The work of the day after the backup, which a restore would undo.
        pruebas::EjecutarSqlite(kEmpresa, QStringLiteral("UPDATE \"Datos Empresa\" SET Nombre = 'TALLER NUEVO'"));
    }
    void cleanup() {
        ObservarReparacion(nullptr);
        FijarPuntosDeControl({});
        pruebas::ReiniciarVariables();
        if (plataforma) COMPROBAR_MENSAJES(plataforma->entorno);
        plataforma.reset();
        QFile::remove(kEmpresa);
        QFile::remove(QStringLiteral("02.MDB"));
    }

    // Desk B has company 01 open and does nothing ("abierta"), or has closed
    // it ("cerrada") or opened company 02 instead ("otra"); this desk has 01
    // open for the restore and the repair (its own claim never stands in its
    // way) and 02 for the deletion.
    void otroLaTieneAbierta_data() {
        QTest::addColumn<QString>("acto");
        QTest::addColumn<QString>("otro");     // what B did before it sat idle
        QTest::addColumn<QString>("despues");  // how B ends: "termina", "matado"
        QTest::addColumn<QString>("mensaje");  // the refusal while B has it open, empty when done at once
        const QString restaurar = kEnUso + QStringLiteral(". No se ha restaurado la copia.");
        const QString reparar =
            QStringLiteral("Se ha producido el error nº 3045.\n") + kEnUso + QStringLiteral(".\nEl fichero 01.MDB no se ha modificado.");
        for (const QString& despues : {QStringLiteral("termina"), QStringLiteral("matado")}) {
            QTest::addRow("restaurar, abierta, %s", qPrintable(despues)) << "restaurar" << "abierta" << despues << restaurar;
            QTest::addRow("reparar, abierta, %s", qPrintable(despues)) << "reparar" << "abierta" << despues << reparar;
            QTest::addRow("eliminar, abierta, %s", qPrintable(despues)) << "eliminar" << "abierta" << despues << kEnUso;
        }
        for (const QString& otro : {QStringLiteral("cerrada"), QStringLiteral("otra")}) {
            QTest::addRow("restaurar, %s", qPrintable(otro)) << "restaurar" << otro << "termina" << QString();
            QTest::addRow("reparar, %s", qPrintable(otro)) << "reparar" << otro << "termina" << QString();
            QTest::addRow("eliminar, %s", qPrintable(otro)) << "eliminar" << otro << "termina" << QString();
        }
    }
    void otroLaTieneAbierta() {
        QFETCH(QString, acto);
        QFETCH(QString, otro);
        QFETCH(QString, despues);
        QFETCH(QString, mensaje);
        pruebas::ProgramaRetenido b([&](const std::function<void()>& retener) {
            if (!AbrirEmpresaComo(kEmpresa, QStringLiteral("1 - TALLER"))) return 1;
            if (otro == QLatin1String("cerrada")) CerrarEmpresa();
            if (otro == QLatin1String("otra") && !AbrirEmpresaComo(QStringLiteral("02.MDB"), QStringLiteral("2 - ALMACÉN"))) return 2;
            // Idle: no connection open, whatever window it shows.
            CerrarBaseDatosCompartida();
            retener();
            return 0;
        });
        QVERIFY(b.Retenido());
        pruebas::Entorno& e = plataforma->entorno;
        const bool eliminar = acto == QLatin1String("eliminar");
        QVERIFY(AbrirEmpresaComo(eliminar ? QStringLiteral("02.MDB") : kEmpresa, QStringLiteral("empresa de este puesto")));
        const Fichero antes = FicheroDe(kEmpresa);
        if (!mensaje.isEmpty()) {
            QCOMPARE(Actuar(acto, e), mensaje);
            // Nothing changed: the same file, byte for byte, and nothing beside it.
            const Fichero ahora = FicheroDe(kEmpresa);
            QCOMPARE(ahora.inodo, antes.inodo);
            QVERIFY(ahora.contenido == antes.contenido);
            QVERIFY(!QFileInfo::exists(kCopiaReparacion));
            if (despues == QLatin1String("matado")) b.Matar();
            else QCOMPARE(b.Fin(), 0);
        }
        QCOMPARE(Actuar(acto, e), QString());
        const Fichero hecho = FicheroDe(kEmpresa);
        if (eliminar) {
            QCOMPARE(hecho.inodo, ino_t(0));
            QVERIFY(!QFileInfo::exists(db::RutaBloqueo(kEmpresa)));
        } else {
            QVERIFY(hecho.inodo != antes.inodo);  // put in place of the old one
            CerrarBaseDatosCompartida();
            if (acto == QLatin1String("restaurar")) QCOMPARE(pruebas::HuellaTablas(kEmpresa), copiada);
            // Still this desk's open company, its claim held.
            QCOMPARE(gRutaEmpresa, kEmpresa);
            pruebas::ProgramaRetenido tercero([](const std::function<void()>&) {
                return static_cast<int>(pruebas::NumeroDeError([] { db::Bloqueo::Exclusivo(kEmpresa); }) % 100);
            });
            QCOMPARE(tercero.Fin(), 45);
        }
        if (mensaje.isEmpty()) QCOMPARE(b.Fin(), 0);
        COMPROBAR_MENSAJES(e);
    }

    // Desk B restores or repairs company 01 and is held in the middle, the
    // file its own and not yet replaced: this desk's opening is refused, with
    // nothing open here; once B is done it opens what B left.
    void otroLaSustituye_data() {
        QTest::addColumn<QString>("acto");
        QTest::newRow("restaurar") << QStringLiteral("restaurar");
        QTest::newRow("reparar") << QStringLiteral("reparar");
    }
    void otroLaSustituye() {
        QFETCH(QString, acto);
        pruebas::ProgramaRetenido b([&](const std::function<void()>& retener) {
            if (!AbrirEmpresaComo(kEmpresa, QStringLiteral("1 - TALLER"))) return 1;
            FijarPuntosDeControl([&](const QString& paso) {
                if (paso == QLatin1String("restaurando")) retener();
            });
            ObservarReparacion([&](PasoReparacion paso, const QString&) {
                if (paso == PasoReparacion::AntesDeSustituir) retener();
            });
            return Actuar(acto, plataforma->entorno).isEmpty() ? 0 : 2;
        });
        QVERIFY(b.Retenido());
        pruebas::Entorno& e = plataforma->entorno;
        const Fichero antes = FicheroDe(kEmpresa);
        e.ui.Responder(ui::Respuesta::Aceptar);
        QVERIFY(!AbrirEmpresaComo(kEmpresa, QStringLiteral("1 - TALLER")));
        QCOMPARE(e.Textos(), QStringList{QStringLiteral("Se ha producido el error nº 3045.\n") + kEnUso + QLatin1Char('.')});
        QVERIFY(gRutaEmpresa.isEmpty());
        QVERIFY(!BaseDatosCompartidaAbierta());
        QCOMPARE(b.Fin(), 0);
        QVERIFY(FicheroDe(kEmpresa).inodo != antes.inodo);
        if (acto == QLatin1String("restaurar")) QCOMPARE(pruebas::HuellaTablas(kEmpresa), copiada);
        QVERIFY(AbrirEmpresaComo(kEmpresa, QStringLiteral("1 - TALLER")));
        COMPROBAR_MENSAJES(e);
    }
};

REGISTRAR_PRUEBA(PruebaEmpresaEnUso)

}  // namespace PRUEBA_UNICA

#include "tst_EmpresaEnUso.moc"
