// The Windows fonts the formats and lists name, and the families they are
// drawn and measured in: the metric-compatible one where it is installed,
// in any case of the name; a family the desk has as it is; any other name
// in the one shipped family.

#include "platform/printer/Impresion.h"
#include "platform/system/FuentesEquivalentes.h"
#include "platform/system/Sistema.h"
#include "platform/ui/Interfaz.h"
#include "support/FuentesPrueba.h"
#include "support/Pruebas.h"

#include <QFontInfo>

namespace PRUEBA_UNICA {

// Tries the choice of family against two sources: lists of installed families made up row by row,
// so that each fallback can be reached on any machine, and then the fonts this desk really has. In
// the first, FamiliaImpresa asks a lambda that looks in the row's list; in the second it is called
// with the name alone, and its result is followed through the printer's and the dialog's QFont to
// the family Qt resolves. Qt Test runs each _data slot first and then the slot of the same name
// once per row.
class PruebaFuentesEquivalentes : public QObject {
    Q_OBJECT

private slots:
    void familia_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("instaladas");
        QTest::addColumn<QString>("familia");
        const QStringList liberation2{"Liberation Sans", "Liberation Serif", "Liberation Mono"};
        QTest::newRow("Arial") << "Arial" << liberation2 << "Liberation Sans";
        QTest::newRow("arial") << "arial" << liberation2 << "Liberation Sans";
        QTest::newRow("ARIAL") << "ARIAL" << liberation2 << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << liberation2 << "Liberation Serif";
        QTest::newRow("times new roman") << "times new roman" << liberation2 << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New" << liberation2 << "Liberation Mono";
        QTest::newRow("COURIER NEW") << "COURIER NEW" << liberation2 << "Liberation Mono";
        QTest::newRow("Arial Narrow con la estrecha") << "Arial Narrow" << liberation2 + QStringList{"Liberation Sans Narrow"}
                                                      << "Liberation Sans Narrow";
        // The narrow family is preferred, but without it the name still falls back to Liberation
        // Sans rather than staying as Arial Narrow.
        QTest::newRow("Arial Narrow sin ella") << "Arial Narrow" << liberation2 << "Liberation Sans";
        // With its substitute missing, the name comes back unchanged: Nimbus Sans and DejaVu Sans
        // are in the list, yet neither is taken as a second choice.
        QTest::newRow("Arial sin Liberation Sans") << "Arial" << QStringList{"Liberation Serif", "Nimbus Sans", "DejaVu Sans"} << "Arial";
        QTest::newRow("Courier New sin ninguna") << "Courier New" << QStringList{} << "Courier New";
        QTest::newRow("otra familia que falta") << "Verdana" << liberation2 << "Liberation Sans";
        QTest::newRow("otra familia instalada") << "Verdana" << liberation2 + QStringList{"Verdana"} << "Verdana";
        QTest::newRow("Arial Black") << "Arial Black" << liberation2 << "Liberation Sans";
        QTest::newRow("Calibri") << "Calibri" << liberation2 << "Liberation Sans";
        // The last resort must be installed too: with only Liberation Serif there, Verdana stays
        // Verdana.
        QTest::newRow("otra sin la sustituta") << "Verdana" << QStringList{"Liberation Serif"} << "Verdana";
        QTest::newRow("la familia misma") << "Liberation Sans" << liberation2 << "Liberation Sans";
        QTest::newRow("código de barras instalado") << "3 of 9 Barcode" << liberation2 + QStringList{"3 of 9 Barcode"} << "3 of 9 Barcode";
        // An empty name stays empty; it does not count as a missing family, which would give
        // Liberation Sans.
        QTest::newRow("sin nombre") << "" << liberation2 << "";
    }
    void familia() {
        QFETCH(QString, nombre);
        QFETCH(QStringList, instaladas);
        QFETCH(QString, familia);
        // contains() is case-sensitive, so a substitute has to be asked for exactly as the list
        // spells it, however the row writes the Windows name.
        QCOMPARE(sistema::FamiliaImpresa(nombre, [&](const QString& f) { return instaladas.contains(f); }), familia);
    }

    // On this desk the printer's and the dialog's fonts draw in the family
    // itself, not in what the desk would give the Windows name.
    void escritorio_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("familia");
        QTest::newRow("Arial") << "Arial" << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("courier new") << "courier new" << "Liberation Mono";
        QTest::newRow("otra familia") << "DejaVu Sans" << "DejaVu Sans";
        QTest::newRow("una que ningún escritorio tiene") << "Fuente Que No Existe" << "Liberation Sans";
    }
    void escritorio() {
        QFETCH(QString, nombre);
        QFETCH(QString, familia);
        EXIGIR_FUENTES_IMPRESAS();
        QCOMPARE(sistema::FamiliaImpresa(nombre), familia);
        impresion::FuenteImpresion impresa;
        impresa.nombre = nombre;
        // With size 0 the font must still come out at 10 points, as checked below.
        impresa.tamano = 0;
        impresa.negrita = true;
        const QFont f = impresion::QFontDe(impresa);
        // QFontInfo gives the family Qt matched, while QFont::family() would only repeat the one
        // requested and hide a substitution.
        QCOMPARE(sistema::NombreFamilia(QFontInfo(f).family()), familia);
        QCOMPARE(f.pointSizeF(), 10.0);
        QVERIFY(f.bold());
        ui::Fuente dialogo;
        dialogo.nombre = nombre;
        QCOMPARE(sistema::NombreFamilia(QFontInfo(ui::QFontDe(dialogo)).family()), familia);
    }
};

REGISTRAR_PRUEBA(PruebaFuentesEquivalentes)

}  // namespace PRUEBA_UNICA

#include "tst_FuentesEquivalentes.moc"
