// The Code 39 bar code of a text: each character's pattern, the units of a
// framed code and the width of one unit in a picture.

#include "core/modCodigo39.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

namespace {

QString Barras(const QString& texto) {
    QString r;
    for (const codigo39::Elemento& e : codigo39::Elementos(texto)) r += QString(e.unidades, e.barra ? QLatin1Char('1') : QLatin1Char('0'));
    return r;
}

}  // namespace

class PruebaCodigo39 : public QObject {
    Q_OBJECT

private slots:
    void patrones_data() {
        QTest::addColumn<QString>("caracter");
        QTest::addColumn<QString>("patron");
        QTest::newRow("0") << "0" << "11 221";
        QTest::newRow("A") << "A" << "211 12";
        QTest::newRow("$") << "$" << "1 1 1 11";
        QTest::newRow("blanco") << " " << "1 2121";
        QTest::newRow("Z") << "Z" << "1 2211";
        QTest::newRow("%") << "%" << "11 1 1 1";
        QTest::newRow("asterisco") << "*" << "";
        QTest::newRow("almohadilla") << "#" << "";
        QTest::newRow("minuscula") << "a" << "";
    }
    void patrones() {
        QFETCH(QString, caracter);
        QFETCH(QString, patron);
        QCOMPARE(codigo39::Patron(caracter.at(0)), patron);
        QCOMPARE(codigo39::PatronInicioFin(), QStringLiteral("1 1221"));
    }

    // Each character takes 13 units, start and stop included; a-z read as
    // capitals, anything outside the set is left out without a gap.
    void codigos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("unidades");
        QTest::addColumn<QString>("igualQue");  // draws the same as; empty: no comparison
        QTest::newRow("vacio") << "" << 26 << "";
        QTest::newRow("A1") << "A1" << 52 << "";
        QTest::newRow("trece caracteres") << "ABCDEFGHIJ-12" << 195 << "";
        QTest::newRow("minusculas") << "ab-12" << 91 << "AB-12";
        QTest::newRow("fuera del juego") << "A#B" << 52 << "AB";
        QTest::newRow("asterisco y acentos") << "*Ñá!@" << 26 << "";
        QTest::newRow("eszett es un caracter") << "ß" << 26 << "";
    }
    void codigos() {
        QFETCH(QString, texto);
        QFETCH(int, unidades);
        QFETCH(QString, igualQue);
        const std::vector<codigo39::Elemento> r = codigo39::Elementos(texto);
        QCOMPARE(codigo39::Unidades(r), unidades);
        if (!igualQue.isEmpty()) QCOMPARE(Barras(texto), Barras(igualQue));
        // Framed by start and stop: a grey gap first, the stop's narrow bar last.
        QVERIFY(!r.front().barra);
        QVERIFY(r.back().barra && r.back().unidades == 1);
    }

    void codigoA1() {
        // Start, A (wide bar first), 1, stop, every bar after its gap.
        QCOMPARE(Barras(QStringLiteral("A1")), QStringLiteral("0100101101101"
                                                              "0110101001011"
                                                              "0110100101011"
                                                              "0100101101101"));
    }

    void unidad_data() {
        QTest::addColumn<int>("alto");
        QTest::addColumn<int>("unidad");
        QTest::newRow("bajo") << 19 << 1;
        QTest::newRow("ventana") << 31 << 1;
        QTest::newRow("medio a par") << 100 << 2;
        QTest::newRow("medio a par hacia arriba") << 140 << 4;
        QTest::newRow("redondeo") << 70 << 2;
        QTest::newRow("nada") << 0 << 1;
    }
    void unidad() {
        QFETCH(int, alto);
        QFETCH(int, unidad);
        QCOMPARE(codigo39::UnidadPara(alto), unidad);
    }
};

REGISTRAR_PRUEBA(PruebaCodigo39)

}  // namespace PRUEBA_UNICA

#include "tst_Codigo39.moc"
