// Money through every path that keeps it: a schedule's receipts, a
// remittance's units, an accounting row, an invoice's total, and a row of
// another currency stored in its document both ways (a plain row and a kept
// early-payment row); halves at cents and at whole pesetas, at the fixed rate
// of 166,386 pesetas to the euro. Each stored value is worked out by hand
// beside its row.

#include "EmpresaConversion.h"
#include "banking/remesa.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modEscrituraDocumento.h"
#include "documents/modVencimientos.h"
#include "interchange/modEnlaceContaplus.h"
#include "interchange/modFicheroDBF.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

namespace {

namespace p = pruebas;

enum class Camino { Recibos, Remesa, Asiento, Factura, Fila, DtoPP };

constexpr std::int32_t kFacturaCamino = 2400051;
constexpr std::int32_t kNotaCamino = 2400052;

double Columna(const enlace::ValoresFila& fila, const char* campo, int decimales) {
    for (const auto& [nombre, valor] : fila)
        if (nombre == QLatin1String(campo)) return dbf::RedondeoColumna(valor.Doble(), decimales);
    return -1;
}

// The values the path stores for 'cantidad' x 'importe' of currency
// 'moneda', in a company kept in 'principal' (a document in 'destino').
QList<double> Guardados(Camino camino, int principal, int moneda, int destino, double cantidad, double importe) {
    gMonedaPrincipal = static_cast<std::int16_t>(principal);
    switch (camino) {
    case Camino::Recibos: {
        // Two instalments of 50 %, at the main currency's decimals.
        QList<double> r;
        for (const exacto::Decimal& x : RepartoVencimientos(exacto::Decimal::DeDoble(importe), {{0, 50}, {30, 50}},
                                                            DecimalesDeCodigo(principal)))
            r << x.ADoble();
        return r;
    }
    case Camino::Remesa:
        return {static_cast<double>(UnidadesRemesa(ImporteReciboPrincipal(db::Valor(static_cast<float>(importe)),
                                                                          db::Valor(static_cast<std::int16_t>(moneda)))))};
    case Camino::Asiento: {
        enlace::Cuentas c;
        c.clientes = QStringLiteral("430");
        c.nivel = QStringLiteral("7");
        c.tesoreria = QStringLiteral("5700001");
        const enlace::Movimiento m{db::Valor(1), db::Valor(45), db::Valor(static_cast<float>(importe)),
                                   db::Valor(static_cast<std::int16_t>(moneda)), db::Valor(QDate(2026, 3, 15)), db::Valor(" ")};
        // The treasury's debit row, as the journal's columns keep it: whole pesetas, euro cents.
        const enlace::Asiento a = enlace::AsientoMovimiento(false, m, std::nullopt, 1, c);
        return {Columna(a.diario.at(1), "PTADEBE", 0), Columna(a.diario.at(1), "EURODEBE", 2)};
    }
    case Camino::Factura:
        p::Cabecera(p::kAlbaran, kNotaCamino, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Moneda"), static_cast<std::int16_t>(moneda)}});
        p::Linea(p::kAlbaran, kNotaCamino, 1, QStringLiteral("A"), cantidad, importe);
        p::Cabecera(p::kFactura, kFacturaCamino, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Moneda"), static_cast<std::int16_t>(destino)}});
        p::Linea(p::kFactura, kFacturaCamino, 1, ReferenciaAlbaran(kNotaCamino), 0);
        return {CalcularTotalesDocumento(kFacturaCamino, p::kFactura).total.ADoble()};
    case Camino::Fila:
    case Camino::DtoPP: {
        FilaEscrita f;
        f.moneda = moneda;
        f.mueveStock = false;
        f.dtoPP = camino == Camino::DtoPP;
        if (f.dtoPP)
            f.valores = {{QStringLiteral("Descripcion"), QStringLiteral("Dto. PP: 10 %")}, {QStringLiteral("Cantidad"), db::Valor(-cantidad)},
                         {QStringLiteral("Precio"), db::Valor(importe)}};
        else
            f.valores = {{QStringLiteral("Articulo"), QStringLiteral("A")}, {QStringLiteral("Cantidad"), static_cast<float>(cantidad)},
                         {QStringLiteral("Precio"), static_cast<float>(importe)}};
        EscribirDocumento({p::kFactura, kFacturaCamino, destino, StockEscrito::Ninguno, {{QStringLiteral("Cliente"), db::Valor::Largo(1)}}, {f}});
        // The discount row keeps its amount as Cantidad; a plain row its Precio.
        const QString campo = f.dtoPP ? QStringLiteral("Cantidad") : QStringLiteral("Precio");
        return {p::Dato(db::SentenciaSql("SELECT %1 FROM \"Lineas Facturas de Venta\" WHERE Numero = ?", {db::Identificador::De(campo)}),
                        {db::Valor(kFacturaCamino)})
                    .Doble()};
    }
    }
    return {};
}

}  // namespace

class PruebaCaminosImporte : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    void init() {
        p::PrepararConversion();
        gCambioMoneda = 166.386;
        e = std::make_unique<pruebas::Entorno>();
    }
    void cleanup() {
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        CerrarBaseDatosCompartida();
        p::MonedaEnEuros();
    }

    void caminos_data() {
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<int>("principal");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<int>("destino");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("importe");
        QTest::addColumn<QList<double>>("guardados");
        // 100,01 / 2 = 50,005: 50,01, and the last the rest, 50,00.
        QTest::newRow("recibos, medio céntimo") << Camino::Recibos << 2 << 2 << 2 << 1.0 << 100.01 << QList<double>{50.01, 50};
        // 1001 / 2 = 500,5: 501, and the last 500.
        QTest::newRow("recibos, media peseta") << Camino::Recibos << 1 << 1 << 1 << 1.0 << 1001.0 << QList<double>{501, 500};
        // 0,01 / 2 = 0,005: 0,01, and nothing left for the last.
        QTest::newRow("recibos, un céntimo") << Camino::Recibos << 2 << 2 << 2 << 1.0 << 0.01 << QList<double>{0.01, 0};
        // 0,125 € is 12,5 cents: 13.
        QTest::newRow("remesa, medio céntimo") << Camino::Remesa << 2 << 2 << 2 << 1.0 << 0.125 << QList<double>{13};
        // 1000 / 166,386 = 6,0101... €: 601 cents.
        QTest::newRow("remesa, pesetas en euros") << Camino::Remesa << 2 << 1 << 2 << 1.0 << 1000.0 << QList<double>{601};
        // 250 x 166,386 = 41596,5 pesetas: 41597.
        QTest::newRow("remesa, euros en pesetas") << Camino::Remesa << 1 << 2 << 1 << 1.0 << 250.0 << QList<double>{41597};
        // 100,5 pesetas kept so: 101.
        QTest::newRow("remesa, media peseta") << Camino::Remesa << 1 << 1 << 1 << 1.0 << 100.5 << QList<double>{101};
        // 0,125 x 166,386 = 20,79825 pesetas: 21; 0,125 €: 0,13.
        QTest::newRow("asiento, medio céntimo") << Camino::Asiento << 2 << 2 << 2 << 1.0 << 0.125 << QList<double>{21, 0.13};
        // 1000 pesetas are 6,0101... €: 6,01, and 1000 pesetas again.
        QTest::newRow("asiento, pesetas") << Camino::Asiento << 2 << 1 << 2 << 1.0 << 1000.0 << QList<double>{1000, 6.01};
        // 250 € are 41596,5 pesetas: 41597.
        QTest::newRow("asiento, media peseta") << Camino::Asiento << 2 << 2 << 2 << 1.0 << 250.0 << QList<double>{41597, 250};
        // 1,5 x 0,09 = 0,135 €: 0,14.
        QTest::newRow("factura, medio céntimo") << Camino::Factura << 2 << 2 << 2 << 1.5 << 0.09 << QList<double>{0.14};
        // 1,5 x 1 = 1,5 pesetas: 2.
        QTest::newRow("factura, media peseta") << Camino::Factura << 2 << 1 << 1 << 1.5 << 1.0 << QList<double>{2};
        // A note of 1000 pesetas in an invoice in euros: 6,0101...: 6,01.
        QTest::newRow("factura en euros de pesetas") << Camino::Factura << 2 << 1 << 2 << 1.0 << 1000.0 << QList<double>{6.01};
        // A note of 250 € in an invoice in pesetas: 41596,5: 41597.
        QTest::newRow("factura en pesetas de euros") << Camino::Factura << 2 << 2 << 1 << 1.0 << 250.0 << QList<double>{41597};
        // A row at 1000 pesetas in a document in euros: 6,01.
        QTest::newRow("fila de pesetas en euros") << Camino::Fila << 2 << 1 << 2 << 1.0 << 1000.0 << QList<double>{6.01};
        // A row at 250 € in a document in pesetas: 41596,5: 41597.
        QTest::newRow("fila de euros en pesetas") << Camino::Fila << 2 << 2 << 1 << 1.0 << 250.0 << QList<double>{41597};
        // 0,5 € are 83,193 pesetas: 83.
        QTest::newRow("fila de medio euro en pesetas") << Camino::Fila << 2 << 2 << 1 << 1.0 << 0.5 << QList<double>{83};
        // |-1,5 x 0,09| = 0,135 €: 0,14.
        QTest::newRow("dto. PP, medio céntimo") << Camino::DtoPP << 2 << 2 << 2 << 1.5 << 0.09 << QList<double>{0.14};
        // |-1 x 250| € in a document in pesetas: 41596,5: 41597.
        QTest::newRow("dto. PP de euros en pesetas") << Camino::DtoPP << 2 << 2 << 1 << 1.0 << 250.0 << QList<double>{41597};
        // |-2 x 500| pesetas in a document in euros: 1000 / 166,386: 6,01.
        QTest::newRow("dto. PP de pesetas en euros") << Camino::DtoPP << 2 << 1 << 2 << 2.0 << 500.0 << QList<double>{6.01};
    }
    void caminos() {
        QFETCH(Camino, camino);
        QFETCH(int, principal);
        QFETCH(int, moneda);
        QFETCH(int, destino);
        QFETCH(double, cantidad);
        QFETCH(double, importe);
        QFETCH(QList<double>, guardados);
        QCOMPARE(Guardados(camino, principal, moneda, destino, cantidad, importe), guardados);
    }
};

REGISTRAR_PRUEBA(PruebaCaminosImporte)

}  // namespace PRUEBA_UNICA

#include "tst_CaminosImporte.moc"
