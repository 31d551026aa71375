// The calculated-field frame and the fields of stored documents, on a small
// company whose figures are worked out by hand here.

#include "calc/modCamposCalculados.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Documento;
using pruebas::LineaPrueba;
using pruebas::Registro;

namespace {

const QString kFactura = QStringLiteral("Cabecera Facturas de Venta");

void Recibo(const QString& tabla, const QString& numeroCampo, int numero, int factura, double importe, int moneda,
            const char* estado, const QDate& vencimiento) {
    Registro(tabla, {{numeroCampo, numero},
                     {QStringLiteral("Factura"), factura},
                     {QStringLiteral("Importe"), float(importe)},
                     {QStringLiteral("Moneda"), std::int16_t(moneda)},
                     {QStringLiteral("Estado"), QString::fromUtf8(estado)},
                     {QStringLiteral("Vencimiento"), vencimiento}});
}

// The fixture:
//  budget 1: 3 x cost 10 and 2 x cost 5,50 (sale 100 net, no tax) → cost 41
//  delivery notes 10 (cost 41: as the budget) and 11 (1 x cost 12,30)
//  invoice 20: notes 10 and 11 plus an own line of 2 x 35 at cost 0,50; net and total 200
//  receipts of invoice 20: 300 (pagado, day 30), 300 (remesa, day 60), 400 (pendiente, day 90)
//  invoice 21 in pesetas (main currency euros): one line 16.638,60 pts net, cost 2 x 8.319,30 pts
//  note 30: net 50, receipt 20 pagado in euros and 3.327,72 pts (20 €) pagado
//  purchase invoice 40: net 100, IVA 21 % → 121; payment 21 pagado, 100 pendiente
//  budget 2: 2,5 x 2 at cost 1,01 → net 5, cost 2,525 → 2,53
//  invoice 22: no lines; one receipt of 1,005 €
void Fixture() {
    const QDate f0(2026, 1, 1);
    Documento(QStringLiteral("Presupuestos de Venta"), 1, {},
              {{"A", 3, 20, 0, 0, 0, 10}, {"B", 2, 20, 0, 0, 0, 5.5}});
    Documento(QStringLiteral("Albaranes de Venta"), 10, {},
              {{"A", 3, 20, 0, 0, 0, 10}, {"B", 2, 20, 0, 0, 0, 5.5}});
    Documento(QStringLiteral("Albaranes de Venta"), 11, {}, {{"C", 1, 30, 0, 0, 0, 12.3}});
    Documento(QStringLiteral("Facturas de Venta"), 20, {},
              {{"ALBARA10"}, {"ALBARA11"}, {"D", 2, 35, 0, 0, 0, 0.5}});
    Recibo(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 7, 20, 300, 2, "Pagado", f0.addDays(30));
    Recibo(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 8, 20, 300, 2, "Remesa", f0.addDays(60));
    Recibo(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 9, 20, 400, 2, "Pendiente", f0.addDays(90));
    Documento(QStringLiteral("Facturas de Venta"), 21, {{QStringLiteral("Moneda"), std::int16_t(1)}},
              {{"E", 1, 16638.6, 0, 0, 0, 8319.3}, {"F", 1, 0, 0, 0, 0, 8319.3}});
    Recibo(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 12, 21, 16639, 1, "Pendiente", f0);
    Documento(QStringLiteral("Notas de Venta"), 30, {}, {{"A", 1, 50, 0, 0, 0, 10}});
    Recibo(QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Numero Cobro"), 1, 30, 20, 2, "Pagado", f0);
    Recibo(QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Numero Cobro"), 2, 30, 3327.72, 1, "Pagado", f0);
    Documento(QStringLiteral("Facturas de Compra"), 40, {}, {{"A", 1, 100, 0, 21, 0, 0}});
    Recibo(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 1, 40, 21, 2, "Pagado", f0);
    Recibo(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 2, 40, 100, 2, "Pendiente", f0);
    Documento(QStringLiteral("Presupuestos de Venta"), 2, {}, {{"A", 2.5, 2, 0, 0, 0, 1.01}});
    Documento(QStringLiteral("Facturas de Venta"), 22, {}, {});
    Recibo(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 13, 22, 1.005, 2, "Pendiente", f0);
}

QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("documentos"), Fixture); }
// The same rows as a file an older version wrote, every Single widened from its float.
QString PlantillaAntigua() { return pruebas::PlantillaComoAntes(QStringLiteral("documentos"), Fixture); }
const QString kAntigua = QStringLiteral("02.MDB");

}  // namespace

// Every case only reads: the company is opened once.
class PruebaCamposDocumentos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pruebas::EmpresaDeLectura(Plantilla(), {{PlantillaAntigua(), kAntigua}}); }
    void init() { pruebas::MonedaEnEuros(); }
    void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }

    void campos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        const QString presupuesto = QStringLiteral("Cabecera Presupuestos de Venta");
        const QString nota = QStringLiteral("Cabecera Notas de Venta");
        const QString compra = QStringLiteral("Cabecera Facturas de Compra");
        QTest::newRow("coste de un presupuesto") << presupuesto << 1 << "Coste" << "41,00";
        QTest::newRow("beneficio de un presupuesto") << presupuesto << 1 << "Beneficio" << "59,00";
        QTest::newRow("presupuesto sin líneas") << presupuesto << 99 << "Coste" << "0,00";
        QTest::newRow("coste de factura con albaranes") << kFactura << 20 << "Coste" << "54,30";
        QTest::newRow("beneficio de la factura") << kFactura << 20 << "Beneficio" << "145,70";
        QTest::newRow("cobrado: solo lo pagado") << kFactura << 20 << "Total Cobrado" << "300,00";
        QTest::newRow("pendiente de cobro") << kFactura << 20 << "Pendiente Cobro" << "-100,00";
        QTest::newRow("importe 2º recibo") << kFactura << 20 << "Importe 2º Recibo" << "300,00";
        QTest::newRow("número 1º recibo") << kFactura << 20 << "Numero 1º Recibo" << "7";
        QTest::newRow("número 3º recibo") << kFactura << 20 << "Numero 3º Recibo" << "9";
        QTest::newRow("vencimiento 3º recibo") << kFactura << 20 << "Vencimiento 3º Recibo" << "01-04-2026";
        QTest::newRow("sin 4º recibo") << kFactura << 20 << "Numero 4º Recibo" << "";
        QTest::newRow("importe letra 3º recibo") << kFactura << 20 << "Importe Letra 3º Recibo" << "CUATROCIENTOS  EUROS";
        // A peseta invoice: its costs reach the euro figures converted.
        QTest::newRow("coste en pesetas") << kFactura << 21 << "Coste" << "100,00";
        QTest::newRow("beneficio en pesetas") << kFactura << 21 << "Beneficio" << "0,00";
        QTest::newRow("recibo en pesetas, con sus decimales") << kFactura << 21 << "Importe 1º Recibo" << "16.639";
        QTest::newRow("pendiente sin nada pagado es el total") << kFactura << 21 << "Pendiente Cobro" << "100,00";
        QTest::newRow("cobros de nota en ambas monedas") << nota << 30 << "Total Cobrado" << "40,00";
        QTest::newRow("pendiente de la nota") << nota << 30 << "Pendiente Cobro" << "10,00";
        QTest::newRow("coste de la nota") << nota << 30 << "Coste" << "10,00";
        QTest::newRow("pagado de compra") << compra << 40 << "Total Pagado" << "21,00";
        QTest::newRow("pendiente de pago") << compra << 40 << "Pendiente Pago" << "100,00";
        // Half cents: 2,5 x 1,01 = 2,525 → 2,53, and 5,00 - 2,53; a receipt of
        // 1,005 (the Single 1,00499999523) is 1,01 in figures and in words.
        QTest::newRow("coste de medio céntimo") << presupuesto << 2 << "Coste" << "2,53";
        QTest::newRow("beneficio tras el medio céntimo") << presupuesto << 2 << "Beneficio" << "2,47";
        QTest::newRow("recibo de medio céntimo") << kFactura << 22 << "Importe 1º Recibo" << "1,01";
        QTest::newRow("recibo de medio céntimo en letra") << kFactura << 22 << "Importe Letra 1º Recibo"
                                                          << " UN EUROS  UN CENTIMOS";
        // Names the vocabulary does not hold.
        QTest::newRow("cobrado de un albarán") << "Cabecera Albaranes de Venta" << 10 << "Total Cobrado" << "";
        QTest::newRow("coste de una compra") << compra << 40 << "Coste" << "";
        QTest::newRow("albarán de compra") << "Cabecera Albaranes de Compra" << 1 << "Coste" << "";
        QTest::newRow("mayúsculas distintas") << kFactura << 20 << "coste" << "";
        QTest::newRow("tabla desconocida") << "Nada" << 1 << "Coste" << "";
    }
    void campos() {
        QFETCH(QString, tabla);
        QFETCH(int, numero);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QCOMPARE(ValorCampoCalculado(tabla, numero, campo), valor);
        // The key as text gives the same.
        QCOMPARE(ValorCampoCalculado(tabla, QString::number(numero), campo), valor);
    }

    // The same figures from a file an older version wrote, every Single widened from its float.
    void camposFicheroAntiguo_data() { campos_data(); }
    void camposFicheroAntiguo() {
        const pruebas::OtraEmpresaCompartida antigua(kAntigua);
        campos();
    }

    // The many-records form gives exactly the per-record figures.
    void muchos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo");
        for (const char* c : {"Coste", "Beneficio", "Total Cobrado", "Pendiente Cobro", "Importe 1º Recibo"})
            QTest::newRow(c) << kFactura << QString::fromUtf8(c);
        QTest::newRow("coste de albaranes") << "Cabecera Albaranes de Venta" << "Coste";
        QTest::newRow("pagado") << "Cabecera Facturas de Compra" << "Total Pagado";
        QTest::newRow("coste de presupuestos") << "Cabecera Presupuestos de Venta" << "Coste";
        QTest::newRow("desconocido") << kFactura << "Nada";
    }
    void muchos() {
        QFETCH(QString, tabla);
        QFETCH(QString, campo);
        const std::vector<Valor> claves = {Valor(20), Valor(21), Valor(22), Valor(10), Valor(11), Valor(40), Valor(1), Valor(2), Valor(99)};
        const std::vector<QString> v = ValoresCampoCalculado(tabla, claves, campo);
        QCOMPARE(v.size(), claves.size());
        for (std::size_t i = 0; i < claves.size(); ++i)
            QCOMPARE(v[i], ValorCampoCalculado(tabla, claves[i], campo));
    }

    void decimalesCero() {
        gDecimalesEuros = 0;
        QCOMPARE(ValorCampoCalculado(kFactura, 20, QStringLiteral("Coste")), QStringLiteral("54"));
        QCOMPARE(ValorCampoCalculado(QStringLiteral("Cabecera Presupuestos de Venta"), 99, QStringLiteral("Coste")),
                 QStringLiteral("0"));
    }

    void vocabulario() {
        QVERIFY(EsCampoCalculado(kFactura, QStringLiteral("Vencimiento 6º Recibo")));
        QVERIFY(!EsCampoCalculado(QStringLiteral("Cabecera Notas de Venta"), QStringLiteral("Numero 1º Recibo")));
        const QStringList f = CamposCalculados(kFactura);
        QCOMPARE(f.size(), 2 + 2 + 24);
        QCOMPARE(f.first(), QStringLiteral("Coste"));
    }
};

REGISTRAR_PRUEBA(PruebaCamposDocumentos)

}  // namespace PRUEBA_UNICA

#include "tst_CamposDocumentos.moc"
