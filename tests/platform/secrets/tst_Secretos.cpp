// The desktop's secret store where none answers, as on a machine without a
// desktop session: every call fails, promptly, and nothing falls back to a
// settings file.

#include "platform/secrets/Secretos.h"
#include "support/Pruebas.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

namespace PRUEBA_UNICA {

// Takes the session bus and both displays away from the process first, then runs one operation per
// row against a new store object and looks for the secret in the work folder and for any key in
// QSettings. The last test works on the process-wide store instead: it installs a local object and
// must put the default back before that object goes out of scope.
class PruebaSecretosEscritorio : public QObject {
    Q_OBJECT
    const QString aplicacion = QStringLiteral("Norvalte Brevantilo Pruebas");
    const QString secreto = QStringLiteral("no-debe-quedar-escrito-7781");

    // No file under the test's folder (its settings included) holds the secret.
    bool EnAlgunFichero() const {
        QDirIterator it(pruebas::CarpetaTrabajo(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secreto.toUtf8())) return true;
        }
        return false;
    }

private slots:
    void initTestCase() {
        // Neither a session bus nor a display: the store cannot be reached.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brevantilo-bus");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        // QSettings() with no arguments finds its place from these two names, so they must be set
        // before sinAlmacen looks for leftover keys.
        QCoreApplication::setOrganizationName(aplicacion);
        QCoreApplication::setApplicationName(aplicacion);
    }

    void sinAlmacen_data() {
        QTest::addColumn<QString>("operacion");
        QTest::newRow("guardar") << "guardar";
        QTest::newRow("leer") << "leer";
        QTest::newRow("borrar") << "borrar";
    }
    void sinAlmacen() {
        QFETCH(QString, operacion);
        secretos::AlmacenEscritorio almacen;
        QElapsedTimer reloj;
        reloj.start();
        // Starts non-empty so that the read row proves a failed Leer clears its output: left
        // alone, it would still hold "sin tocar" and the comparison with an empty text would fail.
        QString leido = QStringLiteral("sin tocar");
        secretos::Resultado r = secretos::Resultado::Correcto;
        if (operacion == QLatin1String("guardar")) r = almacen.Guardar(aplicacion, QStringLiteral("ContraseñaSMS"), secreto);
        else if (operacion == QLatin1String("leer")) r = almacen.Leer(aplicacion, QStringLiteral("ContraseñaSMS"), leido);
        else r = almacen.Borrar(aplicacion, QStringLiteral("ContraseñaSMS"));
        QCOMPARE(r, secretos::Resultado::Error);
        QVERIFY2(reloj.elapsed() < 15000, "the store's failure must not take the time limit");
        if (operacion == QLatin1String("leer")) QCOMPARE(leido, QString());
        QVERIFY(!EnAlgunFichero());
        QVERIFY(QSettings().allKeys().isEmpty());
        QVERIFY(QSettings(aplicacion, aplicacion).allKeys().isEmpty());
    }

    void instalable() {
        secretos::AlmacenEscritorio otro;
        QVERIFY(dynamic_cast<secretos::AlmacenEscritorio*>(&secretos::Actual()));
        secretos::Establecer(&otro);
        QCOMPARE(&secretos::Actual(), static_cast<secretos::Almacen*>(&otro));
        // Null brings the default store back; without it Actual() would go on referring to otro
        // after its destruction.
        secretos::Establecer(nullptr);
        QVERIFY(&secretos::Actual() != &otro);
    }
};

REGISTRAR_PRUEBA(PruebaSecretosEscritorio)

}  // namespace PRUEBA_UNICA

#include "tst_Secretos.moc"
