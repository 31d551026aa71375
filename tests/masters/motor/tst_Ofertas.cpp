// The offers as their readers take them, without windows: whether an offer
// holds on a date, what it makes of a tariff price, and its row read back.

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/offers/modOfertas.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <cmath>

namespace PRUEBA_UNICA {

namespace {

Oferta Cantidades(double n, double m, double descuento = 0) {
    Oferta o;
    o.cantidad1 = n;
    o.cantidad2 = m;
    o.descuento = descuento;
    return o;
}

Oferta Fechas(const QDate& desde, const QDate& hasta, int diaSemana = 0) {
    Oferta o;
    o.validez = true;
    o.desde = desde;
    o.hasta = hasta;
    o.diaSemana = diaSemana;
    return o;
}

Oferta Dia(int diaSemana) {
    Oferta o;
    o.diaSemana = diaSemana;
    return o;
}

}  // namespace

class PruebaOfertas : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::EmpresaEnEuros(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    void precio_data() {
        QTest::addColumn<Oferta>("oferta");
        QTest::addColumn<double>("tarifa");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        Oferta importe;
        importe.importe = exacto::Decimal::DeEntero(50);
        Oferta todo = Cantidades(3, 2, 50);
        todo.importe = exacto::Decimal::DeEntero(12);
        QTest::newRow("3 x 2 y 10 %, tres") << Cantidades(3, 2, 10) << 10.0 << 3.0 << 6.0;
        QTest::newRow("3 x 2 y 10 %, dos") << Cantidades(3, 2, 10) << 10.0 << 2.0 << 9.0;
        // Whole groups of three at the price of two, the units left over at
        // full price: 4 at 9 is 9 + 9 + 9 = 27, 6,75 each.
        QTest::newRow("3 x 2, cuatro") << Cantidades(3, 2) << 9.0 << 4.0 << 6.75;
        // 3 x 2 at 1,80: (groups x 2 x 1,80 + rest x 1,80) / quantity.
        QTest::newRow("3 x 2 a 1,80, dos") << Cantidades(3, 2) << 1.8 << 2.0 << 1.8;
        QTest::newRow("3 x 2 a 1,80, tres") << Cantidades(3, 2) << 1.8 << 3.0 << 1.2;    // 3,60 / 3
        QTest::newRow("3 x 2 a 1,80, cuatro") << Cantidades(3, 2) << 1.8 << 4.0 << 1.35;  // 5,40 / 4
        QTest::newRow("3 x 2 a 1,80, cinco") << Cantidades(3, 2) << 1.8 << 5.0 << 1.44;   // 7,20 / 5
        QTest::newRow("3 x 2 a 1,80, seis") << Cantidades(3, 2) << 1.8 << 6.0 << 1.2;     // 7,20 / 6
        QTest::newRow("3 x 2 a 1,80, siete") << Cantidades(3, 2) << 1.8 << 7.0 << 1.29;   // 9,00 / 7 = 1,2857...
        QTest::newRow("3 x 2 a 1,80, cuatro y medio") << Cantidades(3, 2) << 1.8 << 4.5 << 1.4;  // 6,30 / 4,5
        // A return of four is priced as four taken.
        QTest::newRow("3 x 2 a 1,80, menos cuatro") << Cantidades(3, 2) << 1.8 << -4.0 << 1.35;
        QTest::newRow("3 x 2 a 1,80, menos dos") << Cantidades(3, 2) << 1.8 << -2.0 << 1.8;
        // 6,60 / 8 is 0,825 exactly: half away from zero, not its binary neighbour 0,8249...
        QTest::newRow("3 x 2 a 1,10, ocho") << Cantidades(3, 2) << 1.1 << 8.0 << 0.83;
        QTest::newRow("importe") << importe << 10.0 << 1.0 << 50.0;
        // The fixed price first, the deal on it, then the discount.
        QTest::newRow("los tres pasos") << todo << 100.0 << 3.0 << 4.0;
        QTest::newRow("n sin m") << Cantidades(3, 0) << 10.0 << 5.0 << 10.0;
        QTest::newRow("recargo") << Cantidades(0, 0, -10) << 10.0 << 1.0 << 11.0;
        QTest::newRow("sin nada") << Oferta{} << 10.0 << 1.0 << 10.0;
    }
    void precio() {
        QFETCH(Oferta, oferta);
        QFETCH(double, tarifa);
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        const exacto::Decimal obtenido = PrecioConOferta(oferta, exacto::Decimal::DeDoble(tarifa), cantidad);
        QVERIFY2(obtenido == exacto::Decimal::DeDoble(precio), obtenido.Texto().c_str());
    }

    void vigente_data() {
        QTest::addColumn<Oferta>("oferta");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<bool>("vale");
        const QDate desde(2026, 3, 1), hasta(2026, 3, 31);
        QTest::newRow("primer día") << Fechas(desde, hasta) << desde << true;
        QTest::newRow("último día") << Fechas(desde, hasta) << hasta << true;
        QTest::newRow("día siguiente") << Fechas(desde, hasta) << QDate(2026, 4, 1) << false;
        QTest::newRow("día anterior") << Fechas(desde, hasta) << QDate(2026, 2, 28) << false;
        // With the range, the weekday is not looked at: Thursday 5 and Friday 6 hold.
        QTest::newRow("rango y miércoles, jueves") << Fechas(desde, hasta, 3) << QDate(2026, 3, 5) << true;
        QTest::newRow("rango y miércoles, viernes") << Fechas(desde, hasta, 3) << QDate(2026, 3, 6) << true;
        QTest::newRow("domingo, domingo") << Dia(7) << QDate(2026, 3, 15) << true;
        QTest::newRow("domingo, sábado") << Dia(7) << QDate(2026, 3, 14) << false;
        QTest::newRow("domingo, lunes") << Dia(7) << QDate(2026, 3, 16) << false;
        QTest::newRow("lunes, lunes") << Dia(1) << QDate(2026, 3, 16) << true;
        QTest::newRow("siempre") << Dia(0) << QDate(2026, 3, 16) << true;
        // Dates typed the wrong way round, or left empty, never hold.
        QTest::newRow("desde tras hasta") << Fechas(hasta, desde) << QDate(2026, 3, 15) << false;
        QTest::newRow("fechas vacías") << Fechas(FechaCero(), FechaCero()) << QDate(2026, 3, 15) << false;
    }
    void vigente() {
        QFETCH(Oferta, oferta);
        QFETCH(QDate, fecha);
        QFETCH(bool, vale);
        QCOMPARE(OfertaVigente(oferta, fecha), vale);
    }

    // The row as stored: a Null reads as 0 and an empty date as the zero
    // date; a code with no row names no offer.
    void leida() {
        db::BaseDatos& bd = BaseDatosCompartida();
        pruebas::Fila(bd, QStringLiteral("Ofertas"))
            .Con(QStringLiteral("Codigo"), 7)
            .Con(QStringLiteral("Nombre"), QStringLiteral("Verano"))
            .Con(QStringLiteral("Cantidad 1"), 3.0f)
            .Con(QStringLiteral("Cantidad 2"), 2.0f)
            .Con(QStringLiteral("Descuento"), 10.0f)
            .Con(QStringLiteral("Validez"), true)
            .Con(QStringLiteral("Desde"), QDate(2026, 3, 1))
            .Con(QStringLiteral("Hasta"), QDate(2026, 3, 31))
            .Con(QStringLiteral("Dia Semana"), 3)
            .Guardar();
        bd.Execute("UPDATE Ofertas SET Importe = NULL");
        const std::optional<Oferta> o = LeerOferta(7);
        QVERIFY(o);
        QVERIFY(o->importe.EsCero());
        QCOMPARE(o->cantidad1, 3.0);
        QCOMPARE(o->cantidad2, 2.0);
        QCOMPARE(o->descuento, 10.0);
        QVERIFY(o->validez);
        QCOMPARE(o->desde, QDate(2026, 3, 1));
        QCOMPARE(o->hasta, QDate(2026, 3, 31));
        QCOMPARE(o->diaSemana, 3);
        QVERIFY(OfertaVigenteDe(7, QDate(2026, 3, 31)));
        QVERIFY(!OfertaVigenteDe(7, QDate(2026, 4, 1)));
        QVERIFY(!LeerOferta(8));
        QVERIFY(!OfertaVigenteDe(8, QDate(2026, 3, 15)));
        pruebas::Fila(bd, QStringLiteral("Ofertas")).Con(QStringLiteral("Codigo"), 9).Con(QStringLiteral("Nombre"), QStringLiteral("X")).Guardar();
        bd.Execute("UPDATE Ofertas SET Desde = NULL, Hasta = NULL, Validez = 1 WHERE Codigo = 9");
        const std::optional<Oferta> vacia = LeerOferta(9);
        QVERIFY(vacia);
        QCOMPARE(vacia->desde, FechaCero());
        QVERIFY(!OfertaVigente(*vacia, QDate(2026, 3, 15)));
    }
};

REGISTRAR_PRUEBA(PruebaOfertas)

}  // namespace PRUEBA_UNICA

#include "tst_Ofertas.moc"
