// The discount table without windows: box to field, the cell a line reads,
// and the row read and written whole.

#include "core/modVariablesPublicas.h"
#include "masters/discount_table/modTablaDescuentos.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

class PruebaTablaDescuentos : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::EmpresaEnEuros(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void campoDeCaja_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("campo");
        QTest::newRow("0") << 0 << "C00";
        QTest::newRow("1") << 1 << "C10";
        QTest::newRow("9") << 9 << "C90";
        QTest::newRow("10") << 10 << "C01";
        QTest::newRow("fila 3, columna 2") << 32 << "C23";
        QTest::newRow("23") << 23 << "C32";
        QTest::newRow("99") << 99 << "C99";
    }
    void campoDeCaja() {
        QFETCH(int, caja);
        QFETCH(QString, campo);
        QCOMPARE(CampoDeCaja(caja), campo);
    }

    // The hundred boxes name the hundred fields, each once.
    void cajasDistintas() {
        QSet<QString> campos;
        for (int i = 0; i < kCeldasDescuento; ++i) campos.insert(CampoDeCaja(i));
        QCOMPARE(campos.size(), kCeldasDescuento);
        QVERIFY(BaseDatosCompartida().TableDef(QStringLiteral("Tabla Descuentos")).Campo(CampoDeCaja(37)));
    }

    // The party class first: a client of class 2 and an article of class 3 take C23.
    void descuentoDeLinea_data() {
        QTest::addColumn<int>("clase");
        QTest::addColumn<int>("articulo");
        QTest::addColumn<float>("descuento");
        QTest::newRow("C23") << 2 << 3 << 8.0f;
        QTest::newRow("C32") << 3 << 2 << -5.0f;
        QTest::newRow("clase 0") << 0 << 4 << 1.5f;
        QTest::newRow("vacía") << 1 << 3 << 0.0f;
        QTest::newRow("sin campo") << 12 << 3 << 0.0f;
    }
    void descuentoDeLinea() {
        QFETCH(int, clase);
        QFETCH(int, articulo);
        QFETCH(float, descuento);
        BaseDatosCompartida().Execute("UPDATE [Tabla Descuentos] SET C23 = 8, C32 = -5, C04 = 1.5, C13 = NULL");
        QCOMPARE(DescuentoDeTabla(clase, articulo), descuento);
    }

    // Every box is written into its field, values bound, in one statement;
    // the read gives them back by box, an empty cell as Null.
    void leerYGuardar() {
        db::BaseDatos& bd = BaseDatosCompartida();
        bd.Execute("UPDATE [Tabla Descuentos] SET C10 = NULL");
        auto leidos = LeerTablaDescuentos();
        QVERIFY(leidos[1].EsNulo());
        std::array<float, kCeldasDescuento> valores{};
        for (int i = 0; i < kCeldasDescuento; ++i) valores[static_cast<std::size_t>(i)] = static_cast<float>(i) - 50.5f;
        GuardarTablaDescuentos(valores);
        QCOMPARE(bd.Scalar("SELECT C10 FROM [Tabla Descuentos]").Doble(), -49.5);
        QCOMPARE(bd.Scalar("SELECT C01 FROM [Tabla Descuentos]").Doble(), -40.5);
        QCOMPARE(bd.Scalar("SELECT C23 FROM [Tabla Descuentos]").Doble(), -18.5);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM [Tabla Descuentos]").Entero(), 1);
        leidos = LeerTablaDescuentos();
        for (int i = 0; i < kCeldasDescuento; ++i) QCOMPARE(leidos[static_cast<std::size_t>(i)].Doble(), i - 50.5);
    }

    // A table without its row: both ways the want of a current record, and
    // no row is made.
    void sinFila() {
        db::BaseDatos& bd = BaseDatosCompartida();
        bd.Execute("DELETE FROM [Tabla Descuentos]");
        QCOMPARE(pruebas::NumeroDeError([] { LeerTablaDescuentos(); }), db::error::SinRegistroActual);
        QCOMPARE(pruebas::NumeroDeError([] { GuardarTablaDescuentos({}); }), db::error::SinRegistroActual);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM [Tabla Descuentos]").Entero(), 0);
        QCOMPARE(DescuentoDeTabla(2, 3), 0.0f);
    }
};

REGISTRAR_PRUEBA(PruebaTablaDescuentos)

}  // namespace PRUEBA_UNICA

#include "tst_TablaDescuentos.moc"
