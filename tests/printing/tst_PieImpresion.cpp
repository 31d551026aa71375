// The foot area of a printed document: the totals, the tax buckets, the
// total in the other currency, the receipts of a sales invoice, the payment
// method, the number, the client and any header field, memo fields in
// pieces, all under the foot's zero rule.

#include "calc/modLetras.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "printing/modImprimirDocumento.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"
#include "ComposicionPrueba.h"

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Campos;
using pruebas::Cm;
using pruebas::Componer;
using pruebas::Registro;

namespace {

const QString kPie = QStringLiteral("Pie");
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kRecibos = QStringLiteral("Recibos de Clientes");

// Foot texts in order, empty ones left out.
QStringList TextosPie(const DocumentoImpreso& d) {
    QStringList r;
    for (const ElementoPagina* e : pruebas::Textos(d.paginas.back()))
        if (e->zona == ZonaPagina::Pie) r << e->texto;
    return r;
}

const ElementoPagina* DeCampo(const DocumentoImpreso& d, const QString& campo) {
    for (const ElementoPagina& e : d.paginas.back().elementos)
        if (e.zona == ZonaPagina::Pie && e.campo == campo) return &e;
    return nullptr;
}

// Format 1 for 'fichero' with one foot item 'campo' at 15, 1.
void FormatoConPie(const QString& fichero, const QString& campo) {
    pruebas::Formato(1, fichero);
    pruebas::Item(1, kPie, 1, campo, 15, 1);
}

}  // namespace

class PruebaPieImpresion : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::EmpresaEnEuros({2, 0, 2, 2}); }

    // An invoice of a line at 16 % IVA and 0,5 % RE and one at 4 %, 5 %
    // early-payment discount and 15 % retention: every figure of one
    // totalling; empty slots and zero figures print nothing.
    void totales_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        const auto fila = [](const char* campo, const char* texto) {
            QTest::newRow(campo) << QString::fromUtf8(campo) << QString::fromUtf8(texto);
        };
        fila("Suma Bruto", "150,00");
        fila("Dtos. Lineales", "");
        fila("% Dto. PP.", "5,00");
        fila("Importe Dto. PP.", "7,50");
        fila("Suma Neto", "142,50");
        fila("Total IVA", "17,10");
        fila("Total RE", "0,48");
        fila("Gastos", "");
        fila("Portes", "");
        fila("Total", "138,70");
        fila("Base Imponible 1", "95,00");
        fila("Base Imponible 2", "47,50");
        fila("Base Imponible 3", "");
        fila("IVA 1", "16");
        fila("IVA 2", "4");
        fila("IVA 3", "");
        fila("IVA 5", "");
        fila("Importe IVA 1", "15,20");
        fila("Importe IVA 2", "1,90");
        fila("Importe IVA 5", "");
        fila("RE 1", "0,5");
        fila("RE 2", "");
        fila("Importe RE 1", "0,48");
        fila("Importe RE 2", "");
        fila("Total Base Imponible", "142,50");
        fila("Total Euros", "23.078");
        fila("Retencion", "15,00");
        fila("% Retencion", "15,00");
        fila("Importe Retencion", "21,38");
    }
    void totales() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        FormatoConPie(kFacturas, campo);
        pruebas::Documento(kFacturas, 1, {{QStringLiteral("Descuento PP"), 5.0f}, {QStringLiteral("Retencion"), 15.0f}},
                           {{QStringLiteral("A"), 1, 100, 0, 16, 0.5, 0}, {QStringLiteral("B"), 2, 25, 0, 4, 0, 0}});
        const DocumentoImpreso d = Componer(1);
        QCOMPARE(TextosPie(d), texto.isEmpty() ? QStringList() : QStringList{texto});
        // The item holds its place, printed or not.
        QVERIFY(DeCampo(d, campo));
    }

    // The totals of the run are the document's own, whatever the notes
    // behind its reference lines totalled on the way; a sixth rate counts
    // and, with no slot, prints in a row of its own under the fifth.
    void totalesUnaVez() {
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, QStringLiteral("Detalle"), 1, QStringLiteral("Importe"), 15, 0);
        const char* campos[] = {"IVA 1", "Base Imponible 1", "Total", "IVA 5", "Total IVA"};
        for (int k = 0; k < 5; ++k) pruebas::Item(1, kPie, k + 1, QString::fromUtf8(campos[k]), 15, 1 + k * 0.5);
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500042, {}, {{QStringLiteral("N"), 1, 50, 0, 7, 0, 0}});
        std::vector<pruebas::LineaPrueba> lineas{{QStringLiteral("ALBARA1500042"), 0, 0, 0, 0, 0, 0}};
        for (int iva : {21, 10, 4, 2, 1, 3}) lineas.push_back({QStringLiteral("A"), 1, 100, 0, double(iva), 0, 0});
        pruebas::Documento(kFacturas, 1, {}, lineas);
        const DocumentoImpreso d = Componer(1);
        // The invoice's figures, its note's line included: the note's 7 %
        // first, then 21, 10, 4 and 2; 1 and 3 have no slot and follow as
        // rows 6 and 7. 650 and 3,50 + 21 + 10 + 4 + 2 + 1 + 3 of IVA.
        QCOMPARE(TextosPie(d), (QStringList{QStringLiteral("7"), QStringLiteral("50,00"), QStringLiteral("694,50"),
                                            QStringLiteral("2"), QStringLiteral("44,50"), QStringLiteral("1"), QStringLiteral("3")}));
    }

    // An invoice of two notes printed with their lines: the foot totals the
    // lines the page read, the note in pesetas and its own early payment
    // converted as the totals convert them.
    void totalDeNotasImpresas_data() { pruebas::CasosAlbaranesEnDosMonedas({kFacturas, QStringLiteral("Facturas de Compra")}); }
    void totalDeNotasImpresas() {
        QFETCH(QString, tipo);
        QFETCH(float, prontoPago);
        QFETCH(QString, total);
        pruebas::Formato(1, tipo, {{QStringLiteral("Detalle"), true}});
        pruebas::Item(1, QStringLiteral("Detalle"), 1, QStringLiteral("Importe"), 15, 0);
        pruebas::Item(1, kPie, 1, QStringLiteral("Total"), 15, 1);
        pruebas::AlbaranesEnDosMonedas(tipo == kFacturas ? QStringLiteral("Albaranes de Venta") : QStringLiteral("Albaranes de Compra"),
                                       1500042, {}, prontoPago);
        pruebas::Documento(tipo, 1, {}, {{QStringLiteral("ALBARA1500042"), 0}, {QStringLiteral("ALBARA1500043"), 0}});
        QCOMPARE(TextosPie(Componer(1)), QStringList{total});
    }

    // The total in the other currency, from the total as the main one shows it.
    void totalEuros_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("otra");
        QTest::newRow("16.639 pesetas") << 1 << 1 << 16639.0 << QStringLiteral("16.639") << QStringLiteral("100,00");
        QTest::newRow("100 euros") << 2 << 2 << 100.0 << QStringLiteral("100,00") << QStringLiteral("16.639");
        QTest::newRow("a euro invoice, pesetas main") << 1 << 2 << 100.0 << QStringLiteral("16.639") << QStringLiteral("100,00");
        QTest::newRow("a negative total") << 2 << 2 << -50.0 << QStringLiteral("-50,00") << QStringLiteral("-8.319");
        QTest::newRow("no main currency") << 0 << 2 << 100.0 << QString() << QString();
    }
    void totalEuros() {
        QFETCH(int, principal);
        QFETCH(int, moneda);
        QFETCH(double, precio);
        QFETCH(QString, total);
        QFETCH(QString, otra);
        gMonedaPrincipal = std::int16_t(principal);
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kPie, 1, QStringLiteral("Total"), 5, 1);
        pruebas::Item(1, kPie, 2, QStringLiteral("Total Euros"), 15, 1);
        pruebas::Documento(kFacturas, 1, {{QStringLiteral("Moneda"), std::int16_t(moneda)}},
                           {{QStringLiteral("A"), 1, precio, 0, 0, 0, 0}});
        const DocumentoImpreso d = Componer(1);
        QCOMPARE(DeCampo(d, QStringLiteral("Total"))->texto, total);
        QCOMPARE(DeCampo(d, QStringLiteral("Total Euros"))->texto, otra);
    }

    // The receipts of a sales invoice in due-date order, whatever order they
    // were stored in; none for any other kind.
    void recibos_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        const auto fila = [](const char* campo, const QString& texto) {
            QTest::newRow(campo) << kFacturas << QString::fromUtf8(campo) << texto;
        };
        fila("Numero 1º Recibo", QStringLiteral("11"));
        fila("Importe 1º Recibo", QStringLiteral("1.234,50"));
        fila("Importe Letra 1º Recibo", ImporteEnLetra(exacto::Decimal::DeDoble(1234.5), 2, false));
        fila("Vencimiento 1º Recibo", QStringLiteral("30-01-2024"));
        fila("Importe 2º Recibo", QString());
        fila("Numero 2º Recibo", QStringLiteral("12"));
        fila("Vencimiento 3º Recibo", QStringLiteral("30-03-2024"));
        fila("Numero 4º Recibo", QString());
        fila("Importe 5º Recibo", QString());
        fila("Vencimiento 6º Recibo", QString());
        QTest::newRow("a delivery note") << QStringLiteral("Albaranes de Venta") << QString::fromUtf8("Numero 1º Recibo") << QString();
        QTest::newRow("a sales note") << QStringLiteral("Notas de Venta") << QString::fromUtf8("Importe 1º Recibo") << QString();
    }
    void recibos() {
        QFETCH(QString, fichero);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        FormatoConPie(fichero, campo);
        pruebas::Documento(fichero, 1, {}, {});
        const auto recibo = [](int numero, const QDate& vencimiento, double importe) {
            Registro(kRecibos, {{QStringLiteral("Numero Recibo"), numero},
                                {QStringLiteral("Factura"), 1},
                                {QStringLiteral("Vencimiento"), vencimiento},
                                {QStringLiteral("Importe"), float(importe)},
                                {QStringLiteral("Moneda"), std::int16_t(2)}});
        };
        recibo(13, QDate(2024, 3, 30), 50);
        recibo(11, QDate(2024, 1, 30), 1234.5);
        recibo(12, QDate(2024, 2, 28), 0);
        QCOMPARE(TextosPie(Componer(1)), texto.isEmpty() ? QStringList() : QStringList{texto});
    }

    // The header's own rules and fields in the foot, under the zero rule.
    void camposDeCabecera_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Numero 24/00015") << 2400015 << QStringLiteral("Numero") << QStringLiteral("24/00015");
        QTest::newRow("Numero 01/00001") << 100001 << QStringLiteral("Numero") << QStringLiteral("01/00001");
        QTest::newRow("Forma de Pago") << 2400015 << QStringLiteral("Forma de Pago") << QStringLiteral("2");
        QTest::newRow("Nombre Forma de Pago") << 2400015 << QStringLiteral("Nombre Forma de Pago") << QStringLiteral("Contado");
        QTest::newRow("a client item") << 2400015 << QStringLiteral("Razon Social Cliente") << QStringLiteral("Maderas del Norte S.L.");
        QTest::newRow("a text field") << 2400015 << QStringLiteral("Poblacion") << QStringLiteral("Girona");
        QTest::newRow("a text reading 0") << 2400015 << QStringLiteral("Notas") << QString();
        QTest::newRow("a header-only name") << 2400015 << QStringLiteral("Numero Pagina") << QString();
        QTest::newRow("no such record") << 99 << QStringLiteral("Numero") << QString();
        QTest::newRow("no such record: its payment method") << 99 << QStringLiteral("Nombre Forma de Pago") << QString();
    }
    void camposDeCabecera() {
        QFETCH(int, numero);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Contado")}});
        Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1},
                                              {QStringLiteral("Razon Social"), QStringLiteral("Maderas del Norte S.L.")}});
        FormatoConPie(kFacturas, campo);
        for (int n : {2400015, 100001})
            pruebas::Documento(kFacturas, n,
                               {{QStringLiteral("Forma de Pago"), 2},
                                {QStringLiteral("Cliente"), 1},
                                {QStringLiteral("Poblacion"), QStringLiteral("Girona")},
                                {QStringLiteral("Notas"), QStringLiteral("000")}},
                               {});
        QCOMPARE(TextosPie(Componer(numero)), texto.isEmpty() ? QStringList() : QStringList{texto});
    }

    // A memo field of the header in pieces from the foot's origin at the
    // item's pitch, each cut piece ending with its blank.
    void memoEnPiezas() {
        pruebas::Formato(1, kFacturas, {{QStringLiteral("Alto Pie"), 6.0f}});
        pruebas::Item(1, kPie, 1, QStringLiteral("Observaciones"), 2, 1);
        const QString texto = QString(64, QLatin1Char('a')) + QLatin1Char(' ') + QString(64, QLatin1Char('b')) +
                              QLatin1Char(' ') + QString(19, QLatin1Char('c')) + QLatin1Char('0');
        pruebas::Documento(kFacturas, 1, {{QStringLiteral("Observaciones"), texto}}, {});
        const DocumentoImpreso d = Componer(1);
        QStringList vistos;
        for (const ElementoPagina* e : pruebas::Textos(d.paginas.back()))
            vistos << QStringLiteral("%1 %2 %3").arg(Cm(e->x.Valor()), Cm(e->y.Valor())).arg(e->texto.size());
        QCOMPARE(vistos, (QStringList{"2.0000 24.7000 65", "2.0000 25.1938 65", "2.0000 25.6877 20"}));
        QCOMPARE(texto, pruebas::Textos(d.paginas.back())[0]->texto + pruebas::Textos(d.paginas.back())[1]->texto +
                            pruebas::Textos(d.paginas.back())[2]->texto);
    }
};

REGISTRAR_PRUEBA(PruebaPieImpresion)

}  // namespace PRUEBA_UNICA

#include "tst_PieImpresion.moc"
