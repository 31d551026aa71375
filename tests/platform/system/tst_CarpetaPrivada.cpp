// The private folder of a session: this user's own and closed to others,
// under the runtime folder, the same the whole session; the clean-up removes
// the folders of sessions that are over and keeps those of live sessions,
// another user's and links named as one.

#include "platform/system/FicherosCompartidos.h"
#include "support/OtroUsuario.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

namespace {

QString Raiz() { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

// A folder named as a session's, 0700, with a file in it.
QString CarpetaDeSesion(const QString& nombre) {
    const QString ruta = Raiz() + QStringLiteral("/brevantilo-") + nombre;
    QDir().mkpath(ruta);
    ::chmod(QFile::encodeName(ruta).constData(), 0700);
    QFile f(ruta + QStringLiteral("/albaran7.htm"));
    if (f.open(QIODevice::WriteOnly)) f.write("página");
    return ruta;
}

}  // namespace

class PruebaCarpetaPrivada : public QObject {
    Q_OBJECT
private slots:
    void propia() {
        const QString carpeta = sistema::CarpetaPrivada();
        QVERIFY(!carpeta.isEmpty());
        QCOMPARE(QFileInfo(carpeta).absolutePath(), Raiz());
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(carpeta).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        QCOMPARE(sistema::CarpetaPrivada(), carpeta);
        // Removed under the session (the temporary folder emptied): a new one.
        QVERIFY(sistema::BorrarCarpetaPropia(carpeta));
        const QString otra = sistema::CarpetaPrivada();
        QVERIFY(!otra.isEmpty());
        QVERIFY(QFileInfo(otra).isDir());
    }

    void limpieza() {
        const QString propia = sistema::CarpetaPrivada();
        QFile mia(propia + QStringLiteral("/factura1.htm"));
        QVERIFY(mia.open(QIODevice::WriteOnly));
        mia.close();
        const QString acabada = CarpetaDeSesion(QStringLiteral("acabada"));
        // A live session: another program holds its folder's lock.
        const QString viva = CarpetaDeSesion(QStringLiteral("viva"));
        pruebas::ProgramaRetenido sesion([viva](const std::function<void()>& retener) {
            const int fd = ::open(QFile::encodeName(viva).constData(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 1;
            retener();
            return 0;
        });
        QVERIFY(sesion.Retenido());
        // A link named as a session's folder, to a folder of this user.
        QTemporaryDir fuera;
        QFile suyo(fuera.filePath(QStringLiteral("contrato.txt")));
        QVERIFY(suyo.open(QIODevice::WriteOnly));
        suyo.close();
        const QString enlace = Raiz() + QStringLiteral("/brevantilo-enlace");
        QVERIFY(QFile::link(fuera.path(), enlace));
        // Another user's folder named as one.
        const bool otro = pruebas::MotivoSinOtroUsuario().isEmpty();
        const QString ajena = CarpetaDeSesion(QStringLiteral("ajena"));
        if (otro) {
            QCOMPARE(::chown(QFile::encodeName(ajena).constData(), ::getpwnam("nobody")->pw_uid, pruebas::GrupoOtroUsuario()), 0);
        }

        sistema::LimpiarCarpetasPrivadas();
        QVERIFY(!QFileInfo::exists(acabada));
        QVERIFY(QFileInfo::exists(viva + QStringLiteral("/albaran7.htm")));
        QVERIFY(QFileInfo(enlace).isSymLink());
        QVERIFY(QFileInfo::exists(fuera.filePath(QStringLiteral("contrato.txt"))));
        QCOMPARE(QFileInfo::exists(ajena), otro);
        QVERIFY(QFileInfo::exists(mia.fileName()));
        QCOMPARE(sistema::CarpetaPrivada(), propia);

        // The session over, its folder goes at the next clean-up.
        QCOMPARE(sesion.Fin(), 0);
        sistema::LimpiarCarpetasPrivadas();
        QVERIFY(!QFileInfo::exists(viva));
        QFile::remove(enlace);
        QDir(ajena).removeRecursively();
    }
};

REGISTRAR_PRUEBA(PruebaCarpetaPrivada)

}  // namespace PRUEBA_UNICA

#include "tst_CarpetaPrivada.moc"
