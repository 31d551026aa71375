// The unsaved-changes question, word for word, for every noun and gender the
// editing windows ask it with.

#include "core/modMensajes.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

class PruebaPreguntaModificaciones : public QObject {
    Q_OBJECT
private slots:
    void pregunta_data() {
        QTest::addColumn<bool>("femenino");
        QTest::addColumn<QString>("sustantivo");
        QTest::addColumn<bool>("plural");
        QTest::addColumn<QString>("pregunta");
        const QString cola = QStringLiteral(" ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // Nouns written whole by their windows.
        for (const char* n : {"cliente", "proveedor", "artículo", "artículo compuesto", "tipo de trabajo", "tipo de impuesto",
                              "código BIC", "parte de trabajo", "formato"})
            QTest::newRow(n) << false << QString::fromUtf8(n) << false << QStringLiteral("El ") + QString::fromUtf8(n) + QStringLiteral(" actual") + cola;
        for (const char* n : {"anotación", "caja", "oferta", "composición de documento"})
            QTest::newRow(n) << true << QString::fromUtf8(n) << false << QStringLiteral("La ") + QString::fromUtf8(n) + QStringLiteral(" actual") + cola;
        // The master and treasury words end in a blank: still one between the words.
        for (const char* n : {"representante ", "empleado ", "recibo ", "cobro ", "pago ", "ingreso ", "gasto "})
            QTest::newRow(n) << false << QString::fromUtf8(n) << false << QStringLiteral("El ") + QString::fromUtf8(n) + QStringLiteral("actual") + cola;
        for (const char* n : {"forma de pago ", "obra ", "zona ", "familia "})
            QTest::newRow(n) << true << QString::fromUtf8(n) << false << QStringLiteral("La ") + QString::fromUtf8(n) + QStringLiteral("actual") + cola;
        // The document kinds' singular names, with the article each window gives them.
        for (const char* n : {"Presupuesto de Venta", "Factura ProForma", "Pedido de Clientes", "Albaran de Venta", "Pedido a Proveedores",
                              "Albaran de Compra", "Nota de Compra"})
            QTest::newRow(n) << false << QString::fromUtf8(n) << false << QStringLiteral("El ") + QString::fromUtf8(n) + QStringLiteral(" actual") + cola;
        for (const char* n : {"Factura de Venta", "Nota de Venta", "Factura de Compra"})
            QTest::newRow(n) << true << QString::fromUtf8(n) << false << QStringLiteral("La ") + QString::fromUtf8(n) + QStringLiteral(" actual") + cola;
        // A treasury table the program does not know has no noun.
        QTest::newRow("sin sustantivo") << false << QString() << false << QStringLiteral("El actual") + cola;
        QTest::newRow("los artículos") << false << QStringLiteral("artículos") << true
                                       << QStringLiteral("Los artículos actuales han sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("las cajas") << true << QStringLiteral("cajas ") << true
                                   << QStringLiteral("Las cajas actuales han sufrido modificaciones. ¿Desea guardar los cambios?");
    }
    void pregunta() {
        QFETCH(bool, femenino);
        QFETCH(QString, sustantivo);
        QFETCH(bool, plural);
        QFETCH(QString, pregunta);
        QCOMPARE(PreguntaModificaciones(femenino ? GeneroSustantivo::Femenino : GeneroSustantivo::Masculino, sustantivo, plural), pregunta);
    }

    void sujetoEntero_data() {
        QTest::addColumn<QString>("sujeto");
        QTest::addColumn<bool>("plural");
        QTest::addColumn<QString>("pregunta");
        QTest::newRow("la empresa") << QStringLiteral("Los datos de la empresa") << true
                                    << QStringLiteral("Los datos de la empresa han sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("uno") << QStringLiteral("El parte actual") << false
                             << QStringLiteral("El parte actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    }
    void sujetoEntero() {
        QFETCH(QString, sujeto);
        QFETCH(bool, plural);
        QFETCH(QString, pregunta);
        QCOMPARE(PreguntaModificacionesDe(sujeto, plural), pregunta);
    }
};

REGISTRAR_PRUEBA(PruebaPreguntaModificaciones)

}  // namespace PRUEBA_UNICA

#include "tst_PreguntaModificaciones.moc"
