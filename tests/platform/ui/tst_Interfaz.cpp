// The message layer: the filter translation and the scripted answers.

#include "platform/ui/InterfazGuion.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

// Covers a pure text conversion, FiltroQt, and the InterfazGuion object that stands in for the
// user. The script test is one sequence on a single object: replies are queued first, the calls
// then use them up, and the last checks count what all the earlier calls left behind.
class PruebaInterfaz : public QObject {
    Q_OBJECT
private slots:
    void filtro_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("qt");
        QTest::newRow("imágenes") << QStringLiteral("Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg")
                                  << QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)");
        QTest::newRow("empresas") << QStringLiteral("Archivos de empresa (*.mdb)|??.mdb")
                                  << QStringLiteral("Archivos de empresa (??.mdb)");
        QTest::newRow("dos filtros") << QStringLiteral("Texto (*.txt)|*.txt|Todos|*.*")
                                     << QStringLiteral("Texto (*.txt);;Todos (*.*)");
    }
    void filtro() {
        QFETCH(QString, programa);
        QFETCH(QString, qt);
        QCOMPARE(ui::FiltroQt(programa), qt);
    }

    // Answers come from the queue in order; a message without one is unexpected.
    void guion() {
        ui::InterfazGuion g;
        g.Responder(ui::Respuesta::Cancelar);
        g.ResponderEntrada(QStringLiteral("000123"));
        // An empty file name plays a cancelled dialog, so aceptado is false below.
        g.ResponderFichero(QString());
        QCOMPARE(g.Mensaje(QStringLiteral("¿Guardar?"), ui::Botones::SiNoCancelar, ui::Icono::Pregunta, QStringLiteral("Clientes")),
                 ui::Respuesta::Cancelar);
        QCOMPARE(g.Entrada(QStringLiteral("Introduzca el código "), QStringLiteral("Zonas"), QStringLiteral("7")), QStringLiteral("000123"));
        QVERIFY(!g.AbrirFichero(QStringLiteral("Abrir imagen"), QString(), QString()).aceptado);
        QVERIFY(!g.QuedanRespuestas());
        QVERIFY(g.Inesperados().isEmpty());
        // The queue is empty by now, so this message gets No and its text is noted as unexpected.
        QCOMPARE(g.Mensaje(QStringLiteral("¿Borrar?"), ui::Botones::SiNo, ui::Icono::Pregunta, QString()), ui::Respuesta::No);
        QCOMPARE(g.Inesperados(), QStringList{QStringLiteral("¿Borrar?")});
        // Both messages are recorded, answered or not; the input and file dialogs are not counted
        // among them.
        QCOMPARE(g.Mensajes().size(), 2);
        QCOMPARE(g.Mensajes().front().titulo, QStringLiteral("Clientes"));
    }
};

REGISTRAR_PRUEBA(PruebaInterfaz)

}  // namespace PRUEBA_UNICA

#include "tst_Interfaz.moc"
