// The unsaved-changes question, word for word, for every noun and gender the
// editing windows ask it with.

#include "core/modMensajes.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

// Qt Test pairs the slots by name: pregunta() runs once for each row of pregunta_data(), and
// sujetoEntero() does the same with its own table. The first pair builds the sentence from a
// gender, a noun and a number; the second passes the subject already written and leaves the verb
// to agree. Because Q_OBJECT stands in a source file, the moc output has to be included after the
// class, as the end of the file does.
class PruebaPreguntaModificaciones : public QObject {
    Q_OBJECT
private slots:
    // The expected sentences are written out in full instead of being put together from the noun,
    // so a mistake in the joining cannot appear on both sides of the comparison. A new noun needs
    // its own row with the whole sentence.
    void pregunta_data() {
        // Columns have to be declared before the first row, and each row streams its values in
        // this order and with these types. pregunta() fetches them by name, so a column renamed
        // here must be renamed there too.
        QTest::addColumn<bool>("femenino");
        QTest::addColumn<QString>("sustantivo");
        QTest::addColumn<bool>("plural");
        QTest::addColumn<QString>("pregunta");
        // Nouns written whole by their windows.
        QTest::newRow("cliente") << false << QStringLiteral("cliente") << false
                                  << QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("proveedor") << false << QStringLiteral("proveedor") << false
                                  << QStringLiteral("El proveedor actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("artículo") << false << QStringLiteral("artículo") << false
                                  << QStringLiteral("El artículo actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // A noun may be several words, and actual goes after the last of them.
        QTest::newRow("artículo compuesto") << false << QStringLiteral("artículo compuesto") << false
                                  << QStringLiteral("El artículo compuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("tipo de trabajo") << false << QStringLiteral("tipo de trabajo") << false
                                  << QStringLiteral("El tipo de trabajo actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("tipo de impuesto") << false << QStringLiteral("tipo de impuesto") << false
                                  << QStringLiteral("El tipo de impuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("código BIC") << false << QStringLiteral("código BIC") << false
                                  << QStringLiteral("El código BIC actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("parte de trabajo") << false << QStringLiteral("parte de trabajo") << false
                                  << QStringLiteral("El parte de trabajo actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("formato") << false << QStringLiteral("formato") << false
                                  << QStringLiteral("El formato actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // With femenino true the article is La in place of El. Nothing else in the singular
        // sentence depends on the gender: actual and ha sufrido are the same as in the masculine
        // rows.
        QTest::newRow("anotación") << true << QStringLiteral("anotación") << false
                                  << QStringLiteral("La anotación actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("caja") << true << QStringLiteral("caja") << false
                                  << QStringLiteral("La caja actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("oferta") << true << QStringLiteral("oferta") << false
                                  << QStringLiteral("La oferta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("composición de documento") << true << QStringLiteral("composición de documento") << false
                                  << QStringLiteral("La composición de documento actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // The master and treasury words end in a blank: still one between the words.
        QTest::newRow("representante ") << false << QStringLiteral("representante ") << false
                                  << QStringLiteral("El representante actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // The noun brings its own blank, so adding another before actual would give two, as
        // "empleado " plus " actual" shows. The sentence expected has one.
        QTest::newRow("empleado ") << false << QStringLiteral("empleado ") << false
                                  << QStringLiteral("El empleado actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("recibo ") << false << QStringLiteral("recibo ") << false
                                  << QStringLiteral("El recibo actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("cobro ") << false << QStringLiteral("cobro ") << false
                                  << QStringLiteral("El cobro actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("pago ") << false << QStringLiteral("pago ") << false
                                  << QStringLiteral("El pago actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("ingreso ") << false << QStringLiteral("ingreso ") << false
                                  << QStringLiteral("El ingreso actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("gasto ") << false << QStringLiteral("gasto ") << false
                                  << QStringLiteral("El gasto actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("forma de pago ") << true << QStringLiteral("forma de pago ") << false
                                  << QStringLiteral("La forma de pago actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("obra ") << true << QStringLiteral("obra ") << false
                                  << QStringLiteral("La obra actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("zona ") << true << QStringLiteral("zona ") << false
                                  << QStringLiteral("La zona actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("familia ") << true << QStringLiteral("familia ") << false
                                  << QStringLiteral("La familia actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // The document kinds' singular names, with the article each window gives them.
        QTest::newRow("Presupuesto de Venta") << false << QStringLiteral("Presupuesto de Venta") << false
                                  << QStringLiteral("El Presupuesto de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // The article comes from the flag and not from the noun: false gives El here, while the
        // Factura de Venta row passes true and gets La.
        QTest::newRow("Factura ProForma") << false << QStringLiteral("Factura ProForma") << false
                                  << QStringLiteral("El Factura ProForma actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("Pedido de Clientes") << false << QStringLiteral("Pedido de Clientes") << false
                                  << QStringLiteral("El Pedido de Clientes actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("Albaran de Venta") << false << QStringLiteral("Albaran de Venta") << false
                                  << QStringLiteral("El Albaran de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("Pedido a Proveedores") << false << QStringLiteral("Pedido a Proveedores") << false
                                  << QStringLiteral("El Pedido a Proveedores actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("Albaran de Compra") << false << QStringLiteral("Albaran de Compra") << false
                                  << QStringLiteral("El Albaran de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("Nota de Compra") << false << QStringLiteral("Nota de Compra") << false
                                  << QStringLiteral("El Nota de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("Factura de Venta") << true << QStringLiteral("Factura de Venta") << false
                                  << QStringLiteral("La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("Nota de Venta") << true << QStringLiteral("Nota de Venta") << false
                                  << QStringLiteral("La Nota de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        QTest::newRow("Factura de Compra") << true << QStringLiteral("Factura de Compra") << false
                                  << QStringLiteral("La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // A treasury table the program does not know has no noun.
        QTest::newRow("sin sustantivo") << false << QString() << false << QStringLiteral("El actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        // The noun is passed already in the plural. Three words around it change: Los for El,
        // actuales for actual and han for ha; the rest of the sentence stays as in the singular.
        QTest::newRow("los artículos") << false << QStringLiteral("artículos") << true
                                       << QStringLiteral("Los artículos actuales han sufrido modificaciones. ¿Desea guardar los cambios?");
        // Feminine, plural and a final blank together: the blank must not be doubled before
        // actuales either.
        QTest::newRow("las cajas") << true << QStringLiteral("cajas ") << true
                                   << QStringLiteral("Las cajas actuales han sufrido modificaciones. ¿Desea guardar los cambios?");
    }
    // QFETCH declares a local with the column's name and reads the current row into it, so the
    // type given here has to be the one the column was added with. The local pregunta hides the
    // slot of the same name inside this body.
    void pregunta() {
        QFETCH(bool, femenino);
        QFETCH(QString, sustantivo);
        QFETCH(bool, plural);
        QFETCH(QString, pregunta);
        // The table holds a bool and the function takes an enumerator, so the flag is turned into
        // one here. The comparison is exact, blanks and accents included: with an empty noun,
        // plain joining of "El " and " actual" would leave two blanks and fail against the single
        // one in that row.
        QCOMPARE(PreguntaModificaciones(femenino ? GeneroSustantivo::Femenino : GeneroSustantivo::Masculino, sustantivo, plural), pregunta);
    }

    // Cases for the form that takes the whole subject. There is no gender column because the
    // article is already in the text, and plural only chooses between han and ha.
    void sujetoEntero_data() {
        QTest::addColumn<QString>("sujeto");
        QTest::addColumn<bool>("plural");
        QTest::addColumn<QString>("pregunta");
        // The word actual is not added to this subject, which goes in as it stands. The flag is
        // true because the verb agrees with datos, not with empresa.
        QTest::newRow("la empresa") << QStringLiteral("Los datos de la empresa") << true
                                    << QStringLiteral("Los datos de la empresa han sufrido modificaciones. ¿Desea guardar los cambios?");
        // Here actual is part of the subject passed, so it must appear once, not twice.
        QTest::newRow("uno") << QStringLiteral("El parte actual") << false
                             << QStringLiteral("El parte actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    }
    void sujetoEntero() {
        QFETCH(QString, sujeto);
        QFETCH(bool, plural);
        QFETCH(QString, pregunta);
        // Both forms have to close with the same words: the text after the verb is identical in
        // the two tables.
        QCOMPARE(PreguntaModificacionesDe(sujeto, plural), pregunta);
    }
};

REGISTRAR_PRUEBA(PruebaPreguntaModificaciones)

}  // namespace PRUEBA_UNICA

#include "tst_PreguntaModificaciones.moc"
