// The money steps of invoicing and conversion on exact decimals: a figure
// converted and rounded at the currency's decimals, half away from zero; the
// same figures the double steps gave on ordinary amounts; and an amount in
// euros through pesetas and back unchanged.

#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modImportesDocumento.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

namespace {

QString TextoImporte(const exacto::Decimal& x) { return QString::fromStdString(x.Texto()); }

}  // namespace

class PruebaImportesDocumento : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::MonedaEnEuros(); }
    void cleanup() { pruebas::MonedaEnEuros(); }

    // An amount of a note's currency in the main one, at its decimals; the
    // double steps (converted in double, rounded on the decimal text) agree.
    void aPrincipal_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<double>("importe");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("exacto");
        QTest::newRow("euros en euros") << 2 << 12.345 << 2 << "12.35";
        QTest::newRow("medio céntimo negativo") << 2 << -0.125 << 2 << "-0.13";
        QTest::newRow("mil pesetas") << 2 << 1000.0 << 1 << "6.01";
        QTest::newRow("una peseta") << 2 << 1.0 << 1 << "0.01";
        QTest::newRow("sin moneda: euros") << 2 << 3.333 << 0 << "3.33";
        QTest::newRow("euros en pesetas") << 1 << 6.01 << 2 << "1000";
        QTest::newRow("medio euro en pesetas") << 1 << 0.5 << 2 << "83";
        QTest::newRow("pesetas en pesetas") << 1 << 83.5 << 1 << "84";
        QTest::newRow("total de factura") << 2 << 1234567.894 << 2 << "1234567.89";
    }
    void aPrincipal() {
        QFETCH(int, principal);
        QFETCH(double, importe);
        QFETCH(int, moneda);
        QFETCH(QString, exacto);
        gMonedaPrincipal = principal;
        const std::optional<exacto::Decimal> x = importes::APrincipal(importes::Exacto(importe), moneda);
        QVERIFY(x);
        const exacto::Decimal r = importes::AlDecimalesDe(*x, principal);
        QCOMPARE(TextoImporte(r), exacto);
        QCOMPARE(r.ADoble(), Redondear(AMonedaPrincipal(importe, moneda).value(), DecimalesDeCodigo(principal)));
    }

    // A main currency that is neither: no conversion.
    void sinPrincipal() {
        gMonedaPrincipal = 0;
        QVERIFY(!importes::APrincipal(importes::Exacto(5), 1));
        QVERIFY(!importes::DePrincipal(importes::Exacto(5), 2));
    }

    // Euros into pesetas (no decimals) and back: every cent comes back, a
    // peseta being finer than a cent; and a figure kept at its decimals stays.
    void idaYVuelta_data() {
        QTest::addColumn<double>("euros");
        for (double e : {0.01, 0.02, 0.05, 0.99, 1.0, 6.01, 12.34, 99.99, 1234.56, -7.77, 999999.99})
            QTest::newRow(qPrintable(QString::number(e, 'f', 2))) << e;
    }
    void idaYVuelta() {
        QFETCH(double, euros);
        const exacto::Decimal e = importes::AlDecimalesDe(importes::Exacto(euros), 2);
        QCOMPARE(importes::AlDecimalesDe(e, 2), e);
        const exacto::Decimal pesetas = importes::AlDecimalesDe(*importes::DePrincipal(e, 1), 1);
        QCOMPARE(importes::AlDecimalesDe(*importes::APrincipal(pesetas, 1), 2), e);
        QCOMPARE(importes::AlDecimalesDe(e, 2).ADoble(), euros);
    }
};

REGISTRAR_PRUEBA(PruebaImportesDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_ImportesDocumento.moc"
