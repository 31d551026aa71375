// The receipts, collections and payments a conversion writes for a new
// invoice or note: their table, keys, texts, due dates, bank and amounts.

#include "EmpresaConversion.h"
#include "calc/modTotales.h"
#include "core/modVariablesPublicas.h"
#include "documents/modConversion.h"
#include "documents/modVencimientos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"
#include "support/RemesaRetenida.h"

#include <QDir>
#include <cmath>
#include <optional>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Cabecera;
using pruebas::kPedido;
using pruebas::kAlbaran;
using pruebas::kFactura;
using pruebas::kNota;
using pruebas::kPedidoProveedor;
using pruebas::kFacturaCompra;
using pruebas::kNotaCompra;
using pruebas::Filas;
using pruebas::Linea;

namespace {
// The expected texts below spell out these values, 2400031 and 10-03-2024, so changing kDestino or
// kHoy means changing them too. From kHoy, 30, 60 and 90 days give 09-04, 09-05 and 08-06-2024.
constexpr std::int32_t kOrigen = 2400007;
constexpr std::int32_t kDestino = 2400031;
const QDate kHoy(2024, 3, 10);

// A document of 10,00 without taxes: one line of A, 1 at 10.
void Documento(const QString& tipo, const pruebas::Campos& cabecera) {
    Cabecera(tipo, kOrigen, cabecera);
    Linea(tipo, kOrigen, 1, QStringLiteral("A"), 1, 10);
}

// Reads back the rows of one movement table as text. The key column, the party's column and the
// table name differ from table to table, so they come from the TablaMovimientos entry and go in as
// identifiers. The angle brackets around the clauses make a lone blank visible: the rows are
// expected to hold "< >", one space and not an empty text. Ordering by the key makes the
// comparison with the expected lists stable.
QStringList Vencimientos(const tipos::TablaMovimientos& t) {
    return Filas(db::SentenciaSql("SELECT %1, \"Factura\", \"Orden\", \"Obra\", %2, \"Caja\", \"Lugar Libramiento\", \"Fecha Libramiento\", "
                                  "\"Descripcion\", '<' || \"Clausulas\" || '>', \"Estado\", \"Vencimiento\", \"Importe\", \"Moneda\" "
                                  "FROM %3 ORDER BY %1",
                                  {db::Identificador::De(t.clave), db::Identificador::De(t.titular), db::Identificador::De(t.nombre)}));
}

}  // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, so the two names must change together. The class sits in a .cpp file, which is why
// the .moc file has to be included at the end.
class PruebaVencimientos : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init and cleanup around each data row, not just once for each slot. The rows
    // lean on this: several expect keys starting at 1 and movement tables that are empty before
    // the conversion.
    void init() { pruebas::PrepararConversion(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // The split rounds each instalment to the given decimals and then lets the last one absorb the
    // difference, so that the amounts add up to the total. Each row gives the percentages as plain
    // doubles and the amounts expected back.
    void importes_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<std::vector<double>>("porcentajes");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<std::vector<double>>("importes");
        // 3,333, 3,333 and 3,334 round to 3,33 each: 9,99, so the last takes 0,01.
        QTest::newRow("10 euros en tres") << 10.0 << std::vector<double>{33.33, 33.33, 33.34} << 2 << std::vector<double>{3.33, 3.33, 3.34};
        // With no decimals, 333,3, 333,3 and 333,4 all round to 333. That makes 999, so the last
        // instalment goes up to 334.
        QTest::newRow("1000 pesetas en tres") << 1000.0 << std::vector<double>{33.33, 33.33, 33.34} << 0
                                              << std::vector<double>{333, 333, 334};
        QTest::newRow("100 a medias") << 100.0 << std::vector<double>{50, 50} << 2 << std::vector<double>{50, 50};
        // The shares add up to 100,00 exactly; in binary they would not.
        QTest::newRow("100 en tres") << 100.0 << std::vector<double>{33.33, 33.33, 33.34} << 2
                                     << std::vector<double>{33.33, 33.33, 33.34};
        // 0,5 and 0,5 round up to 1 and 1: the last gives one back.
        QTest::newRow("de más") << 1.0 << std::vector<double>{50, 50} << 0 << std::vector<double>{1, 0};
        // A single instalment is also the last one, so it takes the whole total.
        QTest::newRow("un plazo") << 12.34 << std::vector<double>{100} << 2 << std::vector<double>{12.34};
        // Without instalments the answer is an empty list, even though the total is not zero.
        QTest::newRow("ninguno") << 12.34 << std::vector<double>{} << 2 << std::vector<double>{};
    }
    void importes() {
        QFETCH(double, total);
        QFETCH(std::vector<double>, porcentajes);
        QFETCH(int, decimales);
        QFETCH(std::vector<double>, importes);
        std::vector<PlazoPago> plazos;
        // The 30 days are the same for each instalment and have no part in the expected amounts;
        // only the percentages shape them.
        for (double p : porcentajes) plazos.push_back({30, p});
        std::vector<double> dobles;
        for (const exacto::Decimal& x : RepartoVencimientos(exacto::Decimal::DeDoble(total), plazos, decimales)) dobles.push_back(x.ADoble());
        // The vectors are compared with plain equality, without tolerance, so ADoble has to give
        // the very double that a literal such as 3.33 stands for.
        QCOMPARE(dobles, importes);
    }

    // The split is exact: awkward totals over many instalments add up to the
    // total to the last decimal, and the doubles handed on are those amounts.
    void reparto_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<std::vector<double>>("porcentajes");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QStringList>("importes");
        // n - 1 instalments of 'cada' percent and the last of 'ultimo'.
        const auto plazos = [](int n, double cada, double ultimo) {
            std::vector<double> p(static_cast<std::size_t>(n - 1), cada);
            p.push_back(ultimo);
            return p;
        };
        // Gives n copies of the same text, the last one replaced when 'ultimo' is passed. Without
        // it the rounding left nothing over, so the last amount equals the others.
        const auto veces = [](int n, const char* texto, const char* ultimo = nullptr) {
            QStringList r(n, QString::fromLatin1(texto));
            if (ultimo) r.back() = QString::fromLatin1(ultimo);
            return r;
        };
        // A third of a cent rounds to 0.00, so the first two instalments are zero and the last
        // carries the whole cent. Zero instalments stay in the list and are not dropped.
        QTest::newRow("un céntimo en tres") << 0.01 << std::vector<double>{33.33, 33.33, 33.34} << 2 << QStringList{"0.00", "0.00", "0.01"};
        // 14,28 % of 0,07 is 0,009996, which rounds to 0,01. Six of them make 0,06 and the last
        // takes the remaining cent, which is also its own rounded share.
        QTest::newRow("siete céntimos en siete") << 0.07 << plazos(7, 14.28, 14.32) << 2 << veces(7, "0.01");
        // 14,28 % of 99.999,99 is 14.279,998..., rounded to 14.280,00. Six of them make 85.680,00,
        // which leaves 14.319,99 for the last, one cent under its own rounded share of 14.320,00.
        QTest::newRow("siete plazos") << 99999.99 << plazos(7, 14.28, 14.32) << 2 << veces(7, "14280.00", "14319.99");
        // 8,33 % of 1.234,57 is 102,8396..., rounded to 102,84. Eleven of them make 1.131,24,
        // which leaves 103,33.
        QTest::newRow("doce plazos") << 1234.57 << plazos(12, 8.33, 8.37) << 2 << veces(12, "102.84", "103.33");
        // -0,025 rounds away from zero to -0,03: the second gives a cent back.
        QTest::newRow("negativo a medias") << -0.05 << std::vector<double>{50, 50} << 2 << QStringList{"-0.03", "-0.02"};
        // 33,33 % of 166.386 is 55.456,45..., rounded to 55.456. The last share alone would round
        // to 55.473, but 55.474 is what is left of the total.
        QTest::newRow("pesetas") << 166386.0 << std::vector<double>{33.33, 33.33, 33.34} << 0 << QStringList{"55456", "55456", "55474"};
        // Each share has more digits than a double's fifteen: 69.816.645,844...
        // would round up in binary to ,85.
        QTest::newRow("más de quince cifras") << 488716667.53 << plazos(7, 14.28571, 14.28574) << 2
                                              << veces(7, "69816645.84", "69816792.49");
    }
    // Checks the same split three ways: the text of each amount, the exact sum, and the sum of the
    // doubles handed on.
    void reparto() {
        QFETCH(double, total);
        QFETCH(std::vector<double>, porcentajes);
        QFETCH(int, decimales);
        QFETCH(QStringList, importes);
        std::vector<PlazoPago> plazos;
        for (double p : porcentajes) plazos.push_back({30, p});
        const exacto::Decimal t = exacto::Decimal::DeDoble(total);
        const std::vector<exacto::Decimal> reparto = RepartoVencimientos(t, plazos, decimales);
        QStringList textos;
        exacto::Decimal suma;
        for (const exacto::Decimal& x : reparto) {
            // The texts show the number of decimals as well as the value: 14280.00 must keep its
            // two zeros, and an amount in pesetas must have no decimal point.
            textos << QString::fromStdString(x.Texto());
            suma += x;
        }
        QCOMPARE(textos, importes);
        // The sum goes out as the failure message, so a wrong split shows how far it is from the
        // total.
        QVERIFY2(suma == t, suma.Texto().c_str());
        // The doubles agree with the exact amounts and add up, in units of the last decimal, to the total.
        const double unidad = std::pow(10.0, decimales);
        long long unidades = 0;
        // Each double is turned into whole units before adding. Adding the doubles themselves
        // would bring in binary error of its own and blur what is being checked: that each single
        // one stands for its exact amount.
        for (const exacto::Decimal& x : reparto) unidades += std::llround(x.ADoble() * unidad);
        QCOMPARE(unidades, std::llround(total * unidad));
    }

    // The member of the schedule each new kind writes, with its texts, cash
    // box and work; the client 1 pays on the 15th.
    void miembros_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("filas");
        // The places to fill are, in order, key, instalment, work, cash box, start of the
        // description, due date and amount. The fixed 1 after the work is the party, and the
        // closing 2 is the currency. The fields follow the column order of the query in
        // Vencimientos, so the two have to be changed together.
        const QString fila = QStringLiteral("%1|2400031|%2|%3|1|%4|Lugo|10-03-2024|%5 2400031 del 10-03-2024|< >|Pendiente|%6|%7|2");
        // Client 1's payment day moves each date forward to the next 15th: 09-04 becomes 15-04,
        // 09-05 becomes 15-05 and 08-06 becomes 15-06.
        const QStringList recibos{fila.arg(1).arg(1).arg(5).arg(3).arg("Cobro Factura nº", "15-04-2024", "3,33"),
                                  fila.arg(2).arg(2).arg(5).arg(3).arg("Cobro Factura nº", "15-05-2024", "3,33"),
                                  fila.arg(3).arg(3).arg(5).arg(3).arg("Cobro Factura nº", "15-06-2024", "3,34")};
        QTest::newRow("factura") << kPedido << kFactura << "Recibos de Clientes" << recibos;
        // The same rows are expected as from an order: the kind of the new document decides the
        // table and the texts, not the kind it came from.
        QTest::newRow("duplicado de factura") << kFactura << kFactura << "Recibos de Clientes" << recibos;
        QTest::newRow("nota") << kPedido << kNota << "Cobros de Notas de Venta"
                              << QStringList{fila.arg(1).arg(1).arg(5).arg(3).arg("Cobro Nota nº", "15-04-2024", "3,33"),
                                             fila.arg(2).arg(2).arg(5).arg(3).arg("Cobro Nota nº", "15-05-2024", "3,33"),
                                             fila.arg(3).arg(3).arg(5).arg(3).arg("Cobro Nota nº", "15-06-2024", "3,34")};
        // Purchase headers carry no work: the payments keep the default. The
        // supplier has no payment days.
        QTest::newRow("factura de compra") << kPedidoProveedor << kFacturaCompra << "Pagos a Proveedores"
                                           << QStringList{fila.arg(1).arg(1).arg(0).arg(4).arg("Pago Factura nº", "09-04-2024", "3,33"),
                                                          fila.arg(2).arg(2).arg(0).arg(4).arg("Pago Factura nº", "09-05-2024", "3,33"),
                                                          fila.arg(3).arg(3).arg(0).arg(4).arg("Pago Factura nº", "08-06-2024", "3,34")};
    }
    void miembros() {
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QFETCH(QString, tabla);
        QFETCH(QStringList, filas);
        // The source document decides which party field the header gets; the party is number 1 on
        // both sides.
        const bool compra = origen == kPedidoProveedor;
        pruebas::Campos cabecera{{compra ? "Proveedor" : "Cliente", 1}, {"Forma de Pago", 1}};
        // Work 5 goes only into sales headers, which is why the expected purchase rows show 0 in
        // that place.
        if (!compra) cabecera.emplace_back("Obra", 5);
        Documento(origen, cabecera);
        QCOMPARE(GenerarDocumento(origen, kOrigen, destino, kDestino, kHoy).numero, kDestino);
        const tipos::TablaMovimientos* t = tipos::MovimientosDe(tabla);
        // A failed QVERIFY leaves the slot here, before the pointer is dereferenced below.
        QVERIFY(t);
        QCOMPARE(Vencimientos(*t), filas);
        // The table written to is skipped by comparing addresses. This works because the loop
        // takes references and MovimientosDe is expected to point into the same list; a loop over
        // copies would find no match and would check the filled table as well. All the other
        // tables must stay empty.
        for (const tipos::TablaMovimientos& otra : tipos::TablasMovimientos())
            if (&otra != t) QCOMPARE(Filas(db::SentenciaSql("SELECT * FROM %1", {db::Identificador::De(otra.nombre)})), QStringList{});
        // The bank of the party, every row.
        QCOMPARE(Filas(db::SentenciaSql("SELECT DISTINCT \"Banco\", \"Domicilio Banco\", \"Codigo Postal Banco\", \"Poblacion Banco\", "
                                        "\"Provincia Banco\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"IBAN\", \"Pais Banco\", "
                                        "\"Observaciones\" FROM %1",
                                        {db::Identificador::De(tabla)})),
                 QStringList{"Banco Rural|Rúa Nova 1|27001|Lugo|Lugo|2080|0001|12|1234567890|ES12||"});
    }

    // Cases in which the document is made but no schedule is written. Payment method 1 gives three
    // rows in miembros, so in the first two cases it is the kind of the new document that rules
    // them out.
    void sinVencimientos_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<int>("formaPago");
        QTest::newRow("nota de compra") << kPedidoProveedor << kNotaCompra << 1;
        QTest::newRow("albarán") << kPedido << kAlbaran << 1;
        // Method 0 stands for a header without one; 7 is a code that is not on file, and 3 is on
        // file but has no instalments. The three end the same way, with no rows and no error.
        QTest::newRow("sin forma de pago") << kPedido << kFactura << 0;
        QTest::newRow("forma de pago que no existe") << kPedido << kFactura << 7;
        QTest::newRow("forma de pago sin plazos") << kPedido << kFactura << 3;
    }
    void sinVencimientos() {
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QFETCH(int, formaPago);
        Documento(origen, {{origen == kPedidoProveedor ? "Proveedor" : "Cliente", 1}, {"Forma de Pago", formaPago}});
        // The missing schedule must not stop the conversion: the new document still gets its
        // number.
        QCOMPARE(GenerarDocumento(origen, kOrigen, destino, kDestino, kHoy).numero, kDestino);
        // Each movement table is checked, not just the one for the new kind, so a row written to
        // the wrong table would show up too.
        for (const tipos::TablaMovimientos& t : tipos::TablasMovimientos())
            QCOMPARE(Filas(db::SentenciaSql("SELECT * FROM %1", {db::Identificador::De(t.nombre)})), QStringList{});
    }

    // Due dates: 10-03-2024 plus 30, 60 and 90 days, moved to the party's
    // payment days; a party not on file, or none, gets the same days, with
    // no bank. Sales and purchase invoices alike.
    void vencimientos_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<int>("titular");  // -1: the header has none
        QTest::addColumn<QStringList>("filas");
        // The query joins the bank's text columns without separators and shows the postal code
        // apart, after the bar.
        const QString banco = QStringLiteral("Banco RuralRúa Nova 1LugoLugo20800001121234567890ES12|27001");
        // Without a bank the joined text is empty and the postal code is 0. The dates are the
        // plain 30, 60 and 90 days.
        const QStringList sinBanco{"09-04-2024||0", "09-05-2024||0", "08-06-2024||0"};
        QTest::newRow("día de pago 15") << kPedido << kFactura << 1
                                        << QStringList{"15-04-2024|" + banco, "15-05-2024|" + banco, "15-06-2024|" + banco};
        // Client 2 has neither payment days nor a bank, so its rows look the same as those of a
        // client that is not on file.
        QTest::newRow("sin días de pago") << kPedido << kFactura << 2 << sinBanco;
        QTest::newRow("cliente que no existe") << kPedido << kFactura << 99 << sinBanco;
        // With -1 the party field is left out of the header altogether, which is not the same as
        // writing a number that does not exist.
        QTest::newRow("sin cliente") << kPedido << kFactura << -1 << sinBanco;
        QTest::newRow("proveedor sin días de pago") << kPedidoProveedor << kFacturaCompra << 1
                                                    << QStringList{"09-04-2024|" + banco, "09-05-2024|" + banco, "08-06-2024|" + banco};
        QTest::newRow("proveedor que no existe") << kPedidoProveedor << kFacturaCompra << 99 << sinBanco;
        QTest::newRow("sin proveedor") << kPedidoProveedor << kFacturaCompra << -1 << sinBanco;
    }
    void vencimientos() {
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QFETCH(int, titular);
        QFETCH(QStringList, filas);
        // The table comes from the kind of the new document, and its party column also names the
        // field to fill in the source header. This lets one body serve both sales and purchases.
        const tipos::TablaMovimientos* t = TablaVencimientos(tipos::TipoDe(destino)->id);
        QVERIFY(t);
        pruebas::Campos cabecera{{"Forma de Pago", 1}};
        if (titular >= 0) cabecera.emplace_back(t->titular, titular);
        Documento(origen, cabecera);
        GenerarDocumento(origen, kOrigen, destino, kDestino, kHoy);
        QCOMPARE(Filas(db::SentenciaSql("SELECT \"Vencimiento\", \"Banco\" || \"Domicilio Banco\" || \"Poblacion Banco\" || \"Provincia Banco\" "
                                        "|| \"Entidad\" || \"Sucursal\" || \"DC\" || \"Cuenta\" || \"IBAN\", \"Codigo Postal Banco\" "
                                        "FROM %1 ORDER BY \"Orden\"",
                                        {db::Identificador::De(t->nombre)})),
                 filas);
        // The party's number is kept in the rows even when nobody has it: 99 must be stored as 99.
        // The case without a party has no number to compare.
        if (titular >= 0)
            QCOMPARE(Filas(db::SentenciaSql("SELECT DISTINCT %1 FROM %2", {db::Identificador::De(t->titular), db::Identificador::De(t->nombre)})),
                     QStringList{QString::number(titular)});
    }

    // The replacement of a corrected invoice's pending receipts: the rows
    // kept cover the first instalments, one each; the rest of the total
    // goes over the others by their shares renormalised, at their dates
    // (method 5: 30, 60 and 90 days at 30, 30 and 40 %; 10-03-2026 gives
    // 09-04, 09-05 and 08-06-2026). Nothing left, or no method: no rows.
    void sustitucion_data() {
        QTest::addColumn<int>("formaPago");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("guardados");  // importe|k (kept) or importe|p (pending)
        QTest::addColumn<int>("motivo");
        QTest::addColumn<QString>("resto");
        QTest::addColumn<QStringList>("filas");     // orden|vencimiento|importe
        using M = SustitucionVencimientos::Motivo;
        // One kept row of 30 and two pending ones. Only the kept amount is taken off the total:
        // 200 - 30 leaves 170, and the amounts of the pending rows play no part.
        const QStringList tres{"30|k", "30|p", "40|p"};
        // 170 x 30 / 70 = 72,857...; 170 x 40 / 70 = 97,142...
        QTest::newRow("uno pagado") << 5 << "200" << tres << int(M::Sustituir) << "170"
                                    << QStringList{"2|09-05-2026|72.86", "3|08-06-2026|97.14"};
        // Two kept rows cover instalments 1 and 2. The third is alone, so its share becomes 40 /
        // 40 and it takes all of the 140 left.
        QTest::newRow("dos pagados") << 5 << "200" << QStringList{"30|k", "30|k", "40|p"} << int(M::Sustituir) << "140"
                                     << QStringList{"3|08-06-2026|140"};
        // With nothing kept, the shares stay as the method has them: 30, 30 and 40 % of 200 are
        // 60, 60 and 80.
        QTest::newRow("ninguno pagado") << 5 << "200" << QStringList{"30|p", "30|p", "40|p"} << int(M::Sustituir) << "200"
                                        << QStringList{"1|09-04-2026|60", "2|09-05-2026|60", "3|08-06-2026|80"};
        // Three kept rows cover all three instalments, yet 200 - 100 leaves 100 to collect. It
        // goes whole on the last instalment, with that one's number and date.
        QTest::newRow("plazos cubiertos") << 5 << "200" << QStringList{"30|k", "30|k", "40|k", "10|p"} << int(M::Sustituir) << "100"
                                          << QStringList{"3|08-06-2026|100"};
        // 66,68 x 30 / 70 = 28,577...; the last takes 38,10.
        QTest::newRow("céntimos") << 5 << "100.01" << QStringList{"33.33|k", "66.68|p"} << int(M::Sustituir) << "66.68"
                                  << QStringList{"2|09-05-2026|28.58", "3|08-06-2026|38.1"};
        // 50 - 50 leaves exactly zero, which has a reason of its own, apart from having collected
        // too much.
        QTest::newRow("nada que cobrar") << 5 << "50" << QStringList{"50|k", "50|p"} << int(M::NadaQueCobrar) << "0" << QStringList{};
        // 30 - 50 is -20: more was kept than the new total asks for, and the negative rest is
        // reported as it is.
        QTest::newRow("de más") << 5 << "30" << QStringList{"50|k", "50|p"} << int(M::DeMas) << "-20" << QStringList{};
        // A negative total gives the same reason even with nothing kept, since it is the sign of
        // the rest that counts.
        QTest::newRow("total negativo") << 5 << "-30" << QStringList{"50|p", "50|p"} << int(M::DeMas) << "-30" << QStringList{};
        // The rest is still worked out, 200 - 30 = 170, although there are no instalments to
        // spread it over.
        QTest::newRow("sin forma de pago") << 0 << "200" << tres << int(M::SinFormaPago) << "170" << QStringList{};
        QTest::newRow("forma de pago sin plazos") << 3 << "200" << tres << int(M::SinFormaPago) << "170" << QStringList{};
    }
    void sustitucion() {
        QFETCH(int, formaPago);
        QFETCH(QString, total);
        QFETCH(QStringList, guardados);
        QFETCH(int, motivo);
        QFETCH(QString, resto);
        QFETCH(QStringList, filas);
        // Method 5 is added here, for this test. Its instalments are of unequal size, so a split
        // that forgot to renormalise the shares would give other amounts.
        pruebas::Registro(QStringLiteral("Formas de Pago"),
                          {{"Codigo", 5}, {"Nombre", "30-60-90"}, {"Numero Pagos", std::int16_t(3)}, {"Dias Pago 1", std::int16_t(30)},
                           {"Porcentaje Pago 1", 30.0f}, {"Dias Pago 2", std::int16_t(60)}, {"Porcentaje Pago 2", 30.0f},
                           {"Dias Pago 3", std::int16_t(90)}, {"Porcentaje Pago 3", 40.0f}});
        DatosVencimientos d;
        d.numero = 2600001;
        d.fecha = QDate(2026, 3, 10);
        d.formaPago = formaPago;
        // The expected dates are the plain ones, so this test needs a party whose payment days do
        // not move them.
        d.titular = Valor::Largo(2);
        d.total = exacto::Decimal::DeDoble(total.toDouble());
        std::vector<VencimientoGuardado> g;
        for (const QString& x : guardados) {
            VencimientoGuardado v;
            // Rows are numbered from 1 in the order of the list; the size is read before the new
            // row is added.
            v.numero = static_cast<std::int32_t>(g.size() + 1);
            v.importe = exacto::Decimal::DeDoble(x.section(QLatin1Char('|'), 0, 0).toDouble());
            // A row marked p is free to be replaced, while one marked k has to stay as it is.
            v.libre = x.endsWith(QLatin1String("|p"));
            g.push_back(v);
        }
        const SustitucionVencimientos s = CalcularSustitucion(d, g);
        // The reason travels as an int in the data table, so the enumeration need not be
        // registered with Qt as a type.
        QCOMPARE(int(s.motivo), motivo);
        // The expected rest goes through the same conversion to decimal and text, so the data rows
        // can write it as a plain number.
        QCOMPARE(QString::fromStdString(s.resto.Texto()), QString::fromStdString(exacto::Decimal::DeDoble(resto.toDouble()).Texto()));
        QStringList vistas;
        exacto::Decimal suma;
        for (const Vencimiento& v : s.filas) {
            // The amount is printed from its double, without trailing zeros: 38,10 shows as 38.1
            // and 140,00 as 140.
            vistas << QStringLiteral("%1|%2|%3").arg(v.orden).arg(v.vencimiento.toString(QStringLiteral("dd-MM-yyyy"))).arg(v.importe.ADoble());
            suma += v.importe;
        }
        QCOMPARE(vistas, filas);
        // What is replaced adds up to what is left, to the cent.
        if (!filas.isEmpty()) QVERIFY(suma == s.resto);
    }

    // The schedule a window shows writes nothing; stored later, its rows take
    // the keys free at that moment, not the ones it previewed.
    void calcularYEscribir() {
        DatosVencimientos d;
        d.documento = tipos::Documento::NotasVenta;
        d.numero = 1500001;
        d.fecha = kHoy;
        d.formaPago = 1;
        d.titular = Valor::Largo(2);
        d.total = exacto::Decimal::DeEntero(10);
        const std::vector<Vencimiento> filas = CalcularVencimientos(d);
        // The count is taken after the calculation and before any writing, so a row stored by
        // CalcularVencimientos would show here.
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cobros de Notas de Venta\""), QStringList{"0"});
        QStringList vistas;
        for (const Vencimiento& v : filas)
            vistas << QStringLiteral("%1|%2|%3|%4").arg(v.numero).arg(v.vencimiento.toString(QStringLiteral("dd-MM-yyyy"))).arg(v.importe.ADoble()).arg(v.estado);
        // The table is empty at this point, so the previewed keys are 1, 2 and 3.
        QCOMPARE(vistas, (QStringList{"1|09-04-2024|3.33|Pendiente", "2|09-05-2024|3.33|Pendiente", "3|08-06-2024|3.34|Pendiente"}));
        // This row stands for one stored between the preview and the writing. Keys 1 to 3 are
        // still unused, yet 8, 9 and 10 are expected: the new keys follow the highest one and do
        // not fill gaps.
        pruebas::Registro(QStringLiteral("Cobros de Notas de Venta"), {{"Numero Cobro", 7}, {"Factura", 1500000}, {"Importe", 1.0f}});
        // The rows go in as they were calculated, still carrying keys 1 to 3, so the new keys have
        // to be given out while writing.
        EscribirVencimientos(d, filas);
        QCOMPARE(Filas("SELECT \"Numero Cobro\", \"Factura\", \"Orden\", \"Importe\", \"Caja\", \"Descripcion\" "
                       "FROM \"Cobros de Notas de Venta\" WHERE \"Factura\" = 1500001 ORDER BY 1"),
                 (QStringList{"8|1500001|1|3,33|3|Cobro Nota nº 1500001 del 10-03-2024", "9|1500001|2|3,33|3|Cobro Nota nº 1500001 del 10-03-2024",
                              "10|1500001|3|3,34|3|Cobro Nota nº 1500001 del 10-03-2024"}));
        // A negative total is scheduled the same way.
        d.total = exacto::Decimal::DeEntero(-10);
        // -3,333, -3,333 and -3,334 round to -3,33 each, which makes -9,99. The last one takes the
        // missing -0,01.
        std::vector<double> negativos;
        for (const Vencimiento& v : CalcularVencimientos(d)) negativos.push_back(v.importe.ADoble());
        QCOMPARE(negativos, (std::vector<double>{-3.33, -3.33, -3.34}));
    }

    // A document's delete and its receipts: the question reads them (the
    // paid and the held ones named), the step inside the delete's
    // transaction reads them again. One another program's remittance holds
    // stops the whole delete (3045), whatever the answer; with Sí, one paid
    // or remitted since the question stops it too (3197), while No keeps
    // them all anyway; else Sí deletes them all, those the question named
    // paid too.
    void bajaVencimientos_data() {
        QTest::addColumn<QString>("primero");     // receipt 1's state; receipt 2 is pending
        QTest::addColumn<QString>("antes");       // "remesa": receipt 2 held before the question
        QTest::addColumn<QString>("entretanto");  // after it: "pagado" receipt 2 paid, "remesa" held
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("quedan");
        const QStringList todos{"1", "2"};
        // The expected message starts with the error's number and a colon, the form the catch
        // block below gives it. It names receipt 2, the one that is held.
        const QString tomado = QStringLiteral("3045: El recibo nº 2 está en la remesa que otro programa está haciendo ahora: no se puede "
                                              "eliminar la factura hasta que termine.");
        QTest::newRow("sí") << "Pendiente" << "" << "" << true << "" << QStringList{};
        QTest::newRow("no") << "Pendiente" << "" << "" << false << "" << todos;
        // Receipt 1 was already paid when the question was asked, so the answer Sí covers it and
        // both are deleted.
        QTest::newRow("pagado al preguntar, sí") << "Pagado" << "" << "" << true << "" << QStringList{};
        QTest::newRow("pagado después, sí")
            << "Pendiente" << "" << "pagado" << true
            << "3197: El recibo nº 2 se ha pagado o remesado después de la pregunta: no se ha eliminado la Factura de Venta." << todos;
        // With No there is nothing to delete, so a payment made after the question raises no
        // error.
        QTest::newRow("pagado después, no") << "Pendiente" << "" << "pagado" << false << "" << todos;
        QTest::newRow("tomado después, sí") << "Pendiente" << "" << "remesa" << true << tomado << todos;
        // Unlike a payment, a receipt held by a remittance stops the delete even when the answer
        // is No.
        QTest::newRow("tomado después, no") << "Pendiente" << "" << "remesa" << false << tomado << todos;
        QTest::newRow("tomado al preguntar") << "Pendiente" << "remesa" << "" << true << tomado << todos;
    }
    void bajaVencimientos() {
        QFETCH(QString, primero);
        QFETCH(QString, antes);
        QFETCH(QString, entretanto);
        QFETCH(bool, si);
        QFETCH(QString, error);
        QFETCH(QStringList, quedan);
        const QString recibos = QStringLiteral("Recibos de Clientes");
        // The receipts are stored directly under the number kDestino; no invoice is created, as
        // only its number is passed to the calls below.
        pruebas::Registro(recibos, {{"Numero Recibo", 1}, {"Factura", kDestino}, {"Importe", 4.0f}, {"Estado", primero}, {"Vencimiento", kHoy}});
        pruebas::Registro(recibos, {{"Numero Recibo", 2}, {"Factura", kDestino}, {"Importe", 6.0f}, {"Estado", "Pendiente"}, {"Vencimiento", kHoy}});
        const QString banco = QDir::current().absoluteFilePath(QStringLiteral("banco"));
        QVERIFY(QDir().mkpath(banco));
        // The remittance is started at one of two moments, before the question or after the
        // answer, or not at all. The optional lets both places share one object that outlives the
        // delete.
        std::optional<pruebas::RemesaRetenida> remesa;
        if (antes == QLatin1String("remesa")) {
            remesa.emplace(QStringList{"2"}, banco);
            // The case only means something once the receipt is really held, so the test does not
            // go on until that is confirmed.
            QVERIFY(remesa->Retenida());
        }
        // One object goes through the three steps in order, Preguntar, Responder and Eliminar. It
        // has to be the same one, because Eliminar depends on the answer given and on what the
        // question saw.
        BajaVencimientos baja(&tipos::De(tipos::Movimientos::RecibosClientes));
        QStringList vistos;
        for (const VencimientoGuardado& g : baja.Preguntar(kDestino))
            vistos << QStringLiteral("%1|%2|%3|%4").arg(g.numero).arg(g.importe.ADoble()).arg(g.libre).arg(g.tomado);
        // A receipt is free when it is pending and not held. Receipt 1 is never held, so only its
        // state counts; receipt 2 is free unless the remittance took it before the question. The
        // flags print as 1 and 0.
        QCOMPARE(vistos, (QStringList{QStringLiteral("1|4|%1|0").arg(primero == QLatin1String("Pendiente")),
                                      QStringLiteral("2|6|%1|%2").arg(antes.isEmpty()).arg(!antes.isEmpty())}));
        baja.Responder(si);
        // The change comes after the answer, so Eliminar can only notice it by reading the
        // receipts again.
        if (entretanto == QLatin1String("pagado"))
            BaseDatosCompartida().Execute("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE \"Numero Recibo\" = 2");
        if (entretanto == QLatin1String("remesa")) {
            remesa.emplace(QStringList{"2"}, banco);
            QVERIFY(remesa->Retenida());
        }
        QString dicho;
        // The transaction lives inside the try block: when Eliminar throws, it is destroyed
        // without Confirmar before the message is taken. The text stays empty when nothing was
        // thrown, which is what the cases without an error expect.
        try {
            db::TransaccionEspacio transaccion(BaseDatosCompartida());
            baja.Eliminar(kDestino, QStringLiteral("Factura de Venta"));
            transaccion.Confirmar();
        } catch (const ErrorSistema& e) {
            dicho = QStringLiteral("%1: %2").arg(e.Numero()).arg(e.Descripcion());
        }
        QCOMPARE(dicho, error);
        // In each case that ends in an error both receipts must still be there: the delete is all
        // or nothing.
        QCOMPARE(Filas("SELECT \"Numero Recibo\" FROM \"Recibos de Clientes\" ORDER BY 1"), quedan);
        if (remesa) remesa->Fin();
    }

    // New keys follow the highest one in the table, even if it belongs to another invoice: after
    // 41 come 42 and 43. The older row must come through unchanged.
    void clavesTrasLaUltima() {
        pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{"Numero Recibo", 41}, {"Factura", 2400001}, {"Importe", 5.0f}});
        Documento(kPedido, {{"Cliente", 1}, {"Forma de Pago", 2}});
        GenerarDocumento(kPedido, kOrigen, kFactura, kDestino, kHoy);
        QCOMPARE(Filas("SELECT \"Numero Recibo\", \"Factura\", \"Orden\", \"Importe\", \"Vencimiento\" "
                       "FROM \"Recibos de Clientes\" ORDER BY 1"),
                 (QStringList{"41|2400001|0|5|", "42|2400031|1|5|15-03-2024", "43|2400031|2|5|15-04-2024"}));
    }

    // The description takes the number and date given to the conversion, here not the usual
    // constants, with the date as day-month-year. DISTINCT returning a single row shows that the
    // instalments share the same text.
    void descripcion() {
        Documento(kPedido, {{"Cliente", 2}, {"Forma de Pago", 2}});
        GenerarDocumento(kPedido, kOrigen, kFactura, 1500012, QDate(2015, 12, 14));
        QCOMPARE(Filas("SELECT DISTINCT \"Descripcion\" FROM \"Recibos de Clientes\""),
                 QStringList{"Cobro Factura nº 1500012 del 14-12-2015"});
    }

    // The rows add up to the new document's total: a duplicated invoice
    // keeps its retention (100 + 21 % - 15 % = 106), an invoice made from a
    // sales note does not take it (121).
    void delTotalDelDocumentoNuevo_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("importes");
        // 33,33 % of 106 is 35,3298, rounded to 35,33. Two of them make 70,66, which leaves 35,34.
        QTest::newRow("duplicado de factura") << kFactura << "106,00" << QStringList{"35,33", "35,33", "35,34"};
        // 33,33 % of 121 is 40,3293, rounded to 40,33. Two of them make 80,66, which leaves 40,34.
        QTest::newRow("nota a factura") << kNota << "121,00" << QStringList{"40,33", "40,33", "40,34"};
    }
    void delTotalDelDocumentoNuevo() {
        QFETCH(QString, origen);
        QFETCH(QString, total);
        QFETCH(QStringList, importes);
        // Both sources carry the 15 % retention in their header, so a difference in the result
        // comes from the conversion and not from the data.
        Cabecera(origen, kOrigen, {{"Cliente", 1}, {"Forma de Pago", 1}, {"Retencion", 15.0f}});
        Linea(origen, kOrigen, 1, QStringLiteral("A"), 1, 100, 0, {{"IVA", 21.0f}});
        GenerarDocumento(origen, kOrigen, kFactura, kDestino, kHoy);
        // The new document's own total is checked before its receipts, so a failure tells a wrong
        // total apart from a wrong split.
        QCOMPARE(TotalDocumento(kDestino, kFactura, QString(), QStringLiteral("Total")), total);
        QCOMPARE(Filas("SELECT \"Importe\" FROM \"Recibos de Clientes\" ORDER BY \"Orden\""), importes);
    }

    // Amounts in the main currency, whatever the document's.
    void monedas_data() {
        // The currency codes are 1 for pesetas and 2 for euros; the price is in the document's
        // currency, and the expected amounts are in the main one.
        QTest::addColumn<int>("principal");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("pesetas") << 1 << 1 << 1000.0 << QStringList{"333|1", "333|1", "334|1"};
        // 1.663,86 pesetas are 10,00 euros.
        QTest::newRow("documento en pesetas") << 2 << 1 << 1663.86 << QStringList{"3,33|2", "3,33|2", "3,34|2"};
        // 10 euros are 1.663,86 pesetas: 1.664 with no decimals.
        QTest::newRow("documento en euros") << 1 << 2 << 10.0 << QStringList{"555|1", "555|1", "554|1"};
    }
    void monedas() {
        QFETCH(int, principal);
        QFETCH(int, moneda);
        QFETCH(double, precio);
        QFETCH(QStringList, filas);
        // The main currency is a global variable and has to be set before the conversion that
        // works out the receipts.
        gMonedaPrincipal = static_cast<std::int16_t>(principal);
        Cabecera(kPedido, kOrigen, {{"Cliente", 1}, {"Forma de Pago", 1}, {"Moneda", std::int16_t(moneda)}});
        Linea(kPedido, kOrigen, 1, QStringLiteral("A"), 1, precio);
        GenerarDocumento(kPedido, kOrigen, kFactura, kDestino, kHoy);
        // The currency stored in each receipt is the main one, not the one in the header, so
        // amount and code stay in step.
        QCOMPARE(Filas("SELECT \"Importe\", \"Moneda\" FROM \"Recibos de Clientes\" ORDER BY \"Orden\""), filas);
    }
};

REGISTRAR_PRUEBA(PruebaVencimientos)

}  // namespace PRUEBA_UNICA

#include "tst_Vencimientos.moc"
