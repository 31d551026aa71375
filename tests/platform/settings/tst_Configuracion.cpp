// The settings store: by application title, section and key.

#include "platform/ErrorSistema.h"
#include "platform/settings/Configuracion.h"
#include "support/Pruebas.h"

#include <QFileInfo>

namespace PRUEBA_UNICA {

// Writes, reads and deletes values through the configuracion functions and checks what each call
// leaves behind. Both tests use the same application title, hence the same file, and neither
// empties it at the end, so a new test must not take for granted that a key used here is absent.
class PruebaConfiguracion : public QObject {
    Q_OBJECT
private slots:
    void idaYVuelta() {
        const QString app = QStringLiteral("Norvalte Brevantilo");
        // A key that was never written reads as an empty text and raises nothing, unlike Borrar
        // below.
        QCOMPARE(configuracion::Leer(app, QStringLiteral("Opciones"), QStringLiteral("ModoB")), QString());
        configuracion::Guardar(app, QStringLiteral("Opciones"), QStringLiteral("Contraseña0"), QStringLiteral("x"));
        configuracion::Guardar(app, QStringLiteral("ContaPlus"), QStringLiteral("IVA Repercutido"), QStringLiteral("477"));
        QCOMPARE(configuracion::Leer(app, QStringLiteral("ContaPlus"), QStringLiteral("IVA Repercutido")), QStringLiteral("477"));
        QCOMPARE(configuracion::Leer(app, QStringLiteral("Opciones"), QStringLiteral("Contraseña0")), QStringLiteral("x"));
        // Another section does not see the key.
        QCOMPARE(configuracion::Leer(app, QStringLiteral("Gestion"), QStringLiteral("IVA Repercutido")), QString());
        QCOMPARE(QFileInfo(configuracion::Fichero(app)).fileName(), QStringLiteral("Norvalte Brevantilo.ini"));
        // Keeps the test inside its own work folder, so that it cannot touch the settings of the
        // user who runs it.
        QVERIFY(configuracion::Fichero(app).startsWith(pruebas::CarpetaTrabajo()));
        configuracion::Borrar(app, QStringLiteral("Opciones"), QStringLiteral("Contraseña0"));
        QVERIFY(!configuracion::Existe(app, QStringLiteral("Opciones"), QStringLiteral("Contraseña0")));
        try {
            configuracion::Borrar(app, QStringLiteral("Opciones"), QStringLiteral("Contraseña0"));
            // Reached only when Borrar returns normally; QFAIL then records the failure and leaves
            // the test.
            QFAIL("borrar una clave ausente");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), 5L);
        }
    }

    // Several keys written at once: each reads back, the last of a key given
    // twice holds, the section's other keys and other sections stay.
    void guardarVarios() {
        const QString app = QStringLiteral("Norvalte Brevantilo");
        configuracion::Guardar(app, QStringLiteral("Opciones"), QStringLiteral("Fondo"), QStringLiteral("fondo1024.jpg"));
        // The same key name in another section: a batch written to the wrong section would turn
        // this 9 into 1500.
        configuracion::Guardar(app, QStringLiteral("Gestion"), QStringLiteral("AnchoCol0"), QStringLiteral("9"));
        // AnchoCol0 comes twice, 1200 and then 1500, so 1500 must be read back. Fondo is not in
        // the list and must survive, which rules out rewriting the section from the list alone.
        configuracion::GuardarVarios(app, QStringLiteral("Opciones"),
                                     {{QStringLiteral("AnchoCol0"), QStringLiteral("1200")},
                                      {QStringLiteral("AnchoCol1"), QStringLiteral("0")},
                                      {QStringLiteral("AnchoCol0"), QStringLiteral("1500")}});
        QCOMPARE(configuracion::Leer(app, QStringLiteral("Opciones"), QStringLiteral("AnchoCol0")), QStringLiteral("1500"));
        QCOMPARE(configuracion::Leer(app, QStringLiteral("Opciones"), QStringLiteral("AnchoCol1")), QStringLiteral("0"));
        QCOMPARE(configuracion::Leer(app, QStringLiteral("Opciones"), QStringLiteral("Fondo")), QStringLiteral("fondo1024.jpg"));
        QCOMPARE(configuracion::Leer(app, QStringLiteral("Gestion"), QStringLiteral("AnchoCol0")), QStringLiteral("9"));
        // Nothing to write leaves the file as it was.
        configuracion::GuardarVarios(app, QStringLiteral("Opciones"), {});
        QCOMPARE(configuracion::Leer(app, QStringLiteral("Opciones"), QStringLiteral("AnchoCol0")), QStringLiteral("1500"));
    }
};

REGISTRAR_PRUEBA(PruebaConfiguracion)

}  // namespace PRUEBA_UNICA

#include "tst_Configuracion.moc"
