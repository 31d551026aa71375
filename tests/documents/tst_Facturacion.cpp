// Invoicing pending delivery notes without windows: the pending notes of a
// client, the invoice's figures and schedule, the writer, and the next client.

#include "EmpresaConversion.h"
#include "VistaGrabada.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/modConversion.h"
#include "documents/modFacturacion.h"
#include "documents/modImportesDocumento.h"
#include "documents/purchase_document/modDocCompras.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/BaseDatos.h"
#include "support/DiscoLleno.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/FacturaPropuesta.h"
#include "support/OtroPrograma.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

namespace PRUEBA_UNICA {

using pruebas::Cabecera;
using pruebas::Dato;
using pruebas::Filas;
using pruebas::kAlbaran;
using pruebas::Linea;

namespace {

const QDate kFecha(2015, 3, 10);

// A pending note of the client with one line of 1 at 'precio', taxed 'iva'.
void Albaran(std::int32_t numero, int cliente, double precio, double iva = 0, const pruebas::Campos& otros = {}) {
    pruebas::Campos c{{"Cliente", cliente}, {"Fecha", kFecha}, {"Facturado", false}};
    c.insert(c.end(), otros.begin(), otros.end());
    Cabecera(kAlbaran, numero, c);
    Linea(kAlbaran, numero, 1, QStringLiteral("A"), 1, precio, 0, {{"IVA", float(iva)}});
}

// The invoice the window would create now for the client's pending notes.
DatosFactura Factura(int cliente, const QString& serie = QStringLiteral("15"), const QString& secuencia = QStringLiteral("00007"),
                     int formaPago = 1) {
    DatosFactura d;
    d.serie = serie;
    d.secuencia = secuencia;
    d.fecha = kFecha;
    d.cliente = cliente;
    d.formaPago = formaPago;
    d.aplicarComision = QStringLiteral("Total");
    pruebas::ProponerFactura(d);
    return d;
}

// A supplier's unregistered purchase note with one line of 1 of A at 'precio', taxed 'iva'.
void AlbaranCompra(std::int32_t numero, int proveedor, double precio, double iva = 0, const pruebas::Campos& otros = {}) {
    pruebas::Campos c{{"Proveedor", proveedor}, {"Fecha", kFecha}, {"Facturado", false}};
    c.insert(c.end(), otros.begin(), otros.end());
    Cabecera(pruebas::kAlbaranCompra, numero, c);
    Linea(pruebas::kAlbaranCompra, numero, 1, QStringLiteral("A"), 1, precio, 0, {{"IVA", float(iva)}});
}

// The purchase invoice the registering window would create now for the supplier's notes.
DatosFactura FacturaCompra(int proveedor, const QString& serie = QStringLiteral("24"), const QString& secuencia = QStringLiteral("00017"),
                           int formaPago = 1) {
    DatosFactura d;
    d.lado = tipos::Lado::Compras;
    d.serie = serie;
    d.secuencia = secuencia;
    d.fecha = QDate(2024, 3, 10);
    d.proveedor = proveedor;
    d.formaPago = formaPago;
    pruebas::ProponerFactura(d);
    return d;
}

// What another desk's program answers, left in the shared folder for this one to read.
const QString kRespuesta = QStringLiteral("respuesta de la otra mesa.txt");
void Responder(const QString& texto) {
    QFile f(kRespuesta);
    if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
}
QString Respuesta() {
    QFile f(kRespuesta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("sin respuesta");
}

// The sum of the figures the query lists, in the main currency as shown.
QString Suma(const QStringList& cifras) {
    exacto::Decimal s;
    for (const QString& i : cifras) s += importes::Exacto(ADoble(i));
    return cifras.isEmpty() ? QString() : FormatearValor(db::Valor(s.ADoble()), gMonedaPrincipal);
}
QString TotalDe(std::int32_t numero, const QString& tipo) { return TotalDocumento(numero, tipo, QString(), QStringLiteral("Total")); }

QStringList Importes(const std::vector<Vencimiento>& recibos) {
    QStringList r;
    for (const Vencimiento& v : recibos) r << FormatearValor(db::Valor(v.importe.ADoble()), gMonedaPrincipal);
    return r;
}

}  // namespace

class PruebaFacturacion : public QObject {
    Q_OBJECT
private slots:
    void init() { pruebas::PrepararConversion(); }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // The date question's answer holds only for the series as it was read:
    // an invoice before this one dated after it, stored since (or not
    // the one accepted), stops the creation inside its transaction, nothing
    // written; the one accepted, or none, lets it through.
    void fechaDeLaSerieEntretanto_data() {
        QTest::addColumn<bool>("aceptadaAntes");  // the question accepted invoice 1500006 on 11-03-2015
        QTest::addColumn<bool>("escrita");
        QTest::newRow("sin pregunta, otra factura posterior") << false << false;
        QTest::newRow("pregunta aceptada por esa factura") << true << true;
    }
    void fechaDeLaSerieEntretanto() {
        QFETCH(bool, aceptadaAntes);
        QFETCH(bool, escrita);
        Albaran(1500001, 2, 10);
        DatosFactura d = Factura(2);
        d.fechaAceptada = FechaEnSerie{};
        if (aceptadaAntes) d.fechaAceptada = FechaEnSerie{1500006, QDate(2015, 3, 11), false};
        Cabecera(pruebas::kFactura, 1500006, {{"Cliente", 2}, {"Fecha", QDate(2015, 3, 11)}});
        const FacturaCreada r = CrearFactura(d);
        QCOMPARE(r.numero, escrita ? 1500007 : 0);
        QCOMPARE(r.aviso, escrita ? QString() : kFechaSerieCambiada);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringList{escrita ? "2" : "1"});
        QCOMPARE(Filas("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\""), QStringList{escrita ? "Si" : "No"});
        QVERIFY(!db::HayTransaccionAbierta());
    }

    // Only the client's notes not yet invoiced, by number, each with its total.
    void pendientes() {
        Albaran(1500003, 1, 50.5);
        Albaran(1500001, 1, 100);
        Albaran(1500002, 2, 7);
        Albaran(1500004, 1, 9, 0, {{"Facturado", true}});
        QStringList vistos;
        for (const AlbaranPendiente& a : AlbaranesPendientes(1))
            vistos << QStringLiteral("%1|%2").arg(a.numero).arg(FormatearValor(db::Valor(a.importe.ADoble()), gMonedaPrincipal));
        QCOMPARE(vistos, (QStringList{"1500001|100,00", "1500003|50,50"}));
        QVERIFY(AlbaranesPendientes(3).empty());
    }

    // The next client of a run: above the one given, among the pending notes only.
    void clientePendiente_data() {
        QTest::addColumn<int>("despuesDe");  // -1: from the start
        QTest::addColumn<int>("siguiente");  // 0: none
        QTest::newRow("inicio") << -1 << 3;
        QTest::newRow("tras 3") << 3 << 5;
        QTest::newRow("tras 4") << 4 << 5;
        QTest::newRow("tras 5") << 5 << 8;
        QTest::newRow("tras 8") << 8 << 0;
    }
    void clientePendiente() {
        QFETCH(int, despuesDe);
        QFETCH(int, siguiente);
        Albaran(1500001, 8, 1);
        Albaran(1500002, 5, 1);
        Albaran(1500003, 3, 1);
        Albaran(1500004, 9, 1, 0, {{"Facturado", true}});
        const auto r = ClientePendiente(despuesDe < 0 ? std::nullopt : std::optional<std::int32_t>(despuesDe));
        QCOMPARE(r.value_or(0), siguiente);
    }

    void numero_data() {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("secuencia");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        QTest::newRow("rellenos") << "15" << "00007" << 1500007 << "1500007";
        QTest::newRow("sin rellenar") << "15" << "7" << 1500007 << "1500007";
        QTest::newRow("serie de una cifra") << "5" << "7" << 500007 << "0500007";
        QTest::newRow("serie 0") << "" << "12" << 12 << "00012";
    }
    void numero() {
        QFETCH(QString, serie);
        QFETCH(QString, secuencia);
        QFETCH(int, numero);
        QFETCH(QString, texto);
        QCOMPARE(NumeroFactura(serie, secuencia), numero);
        QCOMPARE(TextoNumeroFactura(serie, secuencia), texto);
    }

    // The invoice totals to what its written form totals to, not to the sum of
    // each note's rounded total.
    void figuras_data() {
        QTest::addColumn<std::vector<int>>("centimos");  // each note's one line, in cents
        QTest::addColumn<double>("iva");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("recibos");  // payment method 1: 33,33 / 33,33 / 33,34 %
        QTest::newRow("100,00 y 50,50") << std::vector<int>{10000, 5050} << 0.0 << "150,50" << QStringList{"50,16", "50,16", "50,18"};
        // 12,1363 rounds to 12,14 each; together 24,2726 is 24,27.
        QTest::newRow("10,03 al 21 dos veces") << std::vector<int>{1003, 1003} << 21.0 << "24,27" << QStringList{"8,09", "8,09", "8,09"};
        QTest::newRow("10,00") << std::vector<int>{1000} << 0.0 << "10,00" << QStringList{"3,33", "3,33", "3,34"};
    }
    void figuras() {
        QFETCH(std::vector<int>, centimos);
        QFETCH(double, iva);
        QFETCH(QString, total);
        QFETCH(QStringList, recibos);
        for (std::size_t i = 0; i < centimos.size(); ++i) Albaran(1500001 + static_cast<int>(i), 2, centimos[i] / 100.0, iva);
        const DatosFactura d = Factura(2);
        const FigurasFactura f = CalcularFigurasFactura(AlbaranesPendientes(2), 0, true);
        QCOMPARE(FormatearValor(db::Valor(f.totales.total.ADoble()), gMonedaPrincipal), total);
        QCOMPARE(Importes(d.recibos), recibos);
        exacto::Decimal suma;
        for (const Vencimiento& v : d.recibos) suma += v.importe;
        QCOMPARE(FormatearValor(db::Valor(suma.ADoble()), gMonedaPrincipal), total);
        // Written, the invoice totals the same.
        QCOMPARE(CrearFactura(d).numero, 1500007);
        QCOMPARE(TotalDocumento(1500007, pruebas::kFactura, QString(), QStringLiteral("Total")), total);
    }

    // Expenses and shipping are the notes' sums; the commission is on the
    // total or on the taxable base.
    void gastosYComision() {
        Albaran(1500001, 2, 100, 21, {{"Gastos", 1.5f}, {"Portes", 2.25f}});
        Albaran(1500002, 2, 50, 21, {{"Gastos", 0.5f}, {"Portes", 1.0f}});
        const FigurasFactura f = CalcularFigurasFactura(AlbaranesPendientes(2), 10, true);
        QCOMPARE(f.gastos.ADoble(), 2.0);
        QCOMPARE(f.portes.ADoble(), 3.25);
        QCOMPARE(FormatearValor(db::Valor(f.totales.total.ADoble()), gMonedaPrincipal), QStringLiteral("186,75"));
        QCOMPARE(FormatearValor(db::Valor(f.totales.comision.ADoble()), gMonedaPrincipal), QStringLiteral("18,68"));
        const FigurasFactura b = CalcularFigurasFactura(AlbaranesPendientes(2), 10, false);
        QCOMPARE(FormatearValor(db::Valor(b.totales.comision.ADoble()), gMonedaPrincipal), QStringLiteral("15,00"));
    }

    // The schedule's shares and due dates, by payment method and client.
    void vencimientos_data() {
        QTest::addColumn<int>("formaPago");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("50 y 30 %") << 4 << 2 << QStringList{"09-04-2015|5,00|Pendiente|", "09-05-2015|5,00|Pendiente|"};
        QTest::newRow("día de pago 15") << 4 << 1 << QStringList{"15-04-2015|5,00|Pendiente|Banco Rural", "15-05-2015|5,00|Pendiente|Banco Rural"};
        QTest::newRow("cliente que no existe") << 4 << 77 << QStringList{"09-04-2015|5,00||", "09-05-2015|5,00||"};
        QTest::newRow("sin plazos") << 3 << 2 << QStringList{};
        QTest::newRow("forma que no existe") << 9 << 2 << QStringList{};
    }
    void vencimientos() {
        QFETCH(int, formaPago);
        QFETCH(int, cliente);
        QFETCH(QStringList, filas);
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 4}, {"Numero Pagos", std::int16_t(2)}, {"Dias Pago 1", std::int16_t(30)},
                                                             {"Porcentaje Pago 1", 50.0f}, {"Dias Pago 2", std::int16_t(60)},
                                                             {"Porcentaje Pago 2", 30.0f}});
        DatosFactura d;
        d.serie = QStringLiteral("15");
        d.secuencia = QStringLiteral("00007");
        d.fecha = kFecha;
        d.cliente = cliente;
        d.formaPago = formaPago;
        QStringList vistas;
        for (const Vencimiento& v : CalcularVencimientos(VencimientosFactura(d, exacto::Decimal::DeEntero(10))))
            vistas << QStringLiteral("%1|%2|%3|%4")
                          .arg(FormatearValor(db::Valor(v.vencimiento)), FormatearValor(db::Valor(v.importe.ADoble()), gMonedaPrincipal), v.estado,
                               FormatearValor(v.banco[0]));
        QCOMPARE(vistas, filas);
    }

    // What the writer stores: header, reference lines, marks and receipts.
    void escribe() {
        Albaran(1400001, 1, 100, 0, {{"Gastos", 1.5f}, {"Portes", 2.0f}, {"Descuento PP", 5.0f}});
        Albaran(1400002, 1, 20, 0, {{"Gastos", 0.5f}});
        Albaran(1400003, 1, 30);
        // Lines an earlier document left under the number, and receipt 41.
        Linea(pruebas::kFactura, 1500007, 9, QStringLiteral("VIEJA"), 1, 1);
        pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{"Numero Recibo", 41}, {"Factura", 1}});
        DatosFactura d = Factura(1);
        d.obra = 3;
        d.observaciones = QStringLiteral("Obs");
        d.portesPagados = true;
        QCOMPARE(CrearFactura(d).numero, 1500007);
        QCOMPARE(Filas("SELECT \"Linea\", \"Articulo\", \"Cantidad\" FROM \"Lineas Facturas de Venta\" ORDER BY 1"),
                 (QStringList{"1|ALBARA1400001|0", "2|ALBARA1400002|0", "3|ALBARA1400003|0"}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Facturado\", \"Documento\" FROM \"Cabecera Albaranes de Venta\" ORDER BY 1"),
                 (QStringList{"1400001|Si|En Factura nº 1500007", "1400002|Si|En Factura nº 1500007", "1400003|Si|En Factura nº 1500007"}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Fecha\", \"Moneda\", \"Obra\", \"Cliente\", \"Observaciones\", \"Tipo Portes\", "
                       "\"Descuento PP\", \"Gastos\", \"Portes\", \"Fecha Caducidad\" FROM \"Cabecera Facturas de Venta\""),
                 QStringList{"1500007|10-03-2015|2|3|1|Obs|P|0|2|2|"});
        QCOMPARE(Filas("SELECT \"Numero Recibo\", \"Factura\", \"Orden\", \"Obra\", \"Cliente\", \"Caja\", \"Lugar Libramiento\", "
                       "\"Descripcion\", '<' || \"Clausulas\" || '>', \"Vencimiento\", \"Banco\" FROM \"Recibos de Clientes\" "
                       "WHERE \"Factura\" = 1500007 ORDER BY 1"),
                 (QStringList{"42|1500007|1|3|1|3|Lugo|Cobro Factura nº 1500007 del 10-03-2015|< >|15-04-2015|Banco Rural",
                              "43|1500007|2|3|1|3|Lugo|Cobro Factura nº 1500007 del 10-03-2015|< >|15-05-2015|Banco Rural",
                              "44|1500007|3|3|1|3|Lugo|Cobro Factura nº 1500007 del 10-03-2015|< >|15-06-2015|Banco Rural"}));
    }

    // A series with a leading zero keeps it in the texts, not in Numero.
    void serieConCero() {
        Albaran(1400001, 2, 10);
        QCOMPARE(CrearFactura(Factura(2, QStringLiteral("5"), QStringLiteral("7"))).numero, 500007);
        QCOMPARE(Dato("SELECT \"Documento\" FROM \"Cabecera Albaranes de Venta\"").Texto(), QStringLiteral("En Factura nº 0500007"));
        QCOMPARE(Filas("SELECT DISTINCT \"Factura\", \"Descripcion\" FROM \"Recibos de Clientes\""),
                 QStringList{"500007|Cobro Factura nº 0500007 del 10-03-2015"});
    }

    // A row without number gets no line and no mark, and its line number is
    // skipped.
    void filasSinAlbaran() {
        Albaran(1400001, 2, 10);
        Albaran(1400003, 2, 10);
        Albaran(1400004, 2, 10);
        DatosFactura d = Factura(2);
        d.albaranes = {1400001, 0, 1400003};
        QCOMPARE(CrearFactura(d).numero, 1500007);
        QCOMPARE(Filas("SELECT \"Linea\", \"Articulo\" FROM \"Lineas Facturas de Venta\" ORDER BY 1"),
                 (QStringList{"1|ALBARA1400001", "3|ALBARA1400003"}));
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0"), QStringList{"2"});
    }

    // Refusals write nothing.
    void rechazos_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<bool>("recargar");
        QTest::newRow("número que existe") << "existe" << kNumeroFacturaExiste << false;
        QTest::newRow("sin albaranes") << "vacia" << kSinAlbaranesSeleccionados << false;
        QTest::newRow("albarán facturado entretanto") << "facturado" << kAlbaranYaFacturado << true;
    }
    void rechazos() {
        QFETCH(QString, caso);
        QFETCH(QString, aviso);
        QFETCH(bool, recargar);
        Albaran(1400001, 2, 10);
        Albaran(1400002, 2, 10);
        DatosFactura d = Factura(2);
        if (caso == QLatin1String("existe")) Cabecera(pruebas::kFactura, 1500007, {{"Cliente", 9}});
        if (caso == QLatin1String("vacia")) d.albaranes = {0};
        if (caso == QLatin1String("facturado"))
            BaseDatosCompartida().Execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 1, \"Documento\" = 'otra' WHERE \"Numero\" = 1400002");
        const FacturaCreada r = CrearFactura(d);
        QCOMPARE(r.numero, 0);
        QCOMPARE(r.aviso, aviso);
        QCOMPARE(r.recargar, recargar);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Cliente\" = 2"), QStringList{"0"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\""), QStringList{"0"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Recibos de Clientes\""), QStringList{"0"});
        QCOMPARE(Filas("SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" = 0"),
                 caso == QLatin1String("facturado") ? QStringList{"1400001"} : (QStringList{"1400001", "1400002"}));
    }

    // Another user bills some of the listed notes before the run's creation:
    // it leaves them out and bills the others, numbered on, with their
    // expenses, carriage, total and receipts; with none left it writes nothing.
    void omitirFacturados_data() {
        QTest::addColumn<std::vector<int>>("otros");  // the notes the other invoice billed
        QTest::addColumn<QStringList>("lineas");      // then this invoice's
        QTest::addColumn<QString>("cabecera");        // Gastos|Portes
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("recibos");
        QTest::newRow("ninguno") << std::vector<int>{} << QStringList{"1|ALBARA1400001", "2|ALBARA1400002", "3|ALBARA1400003"} << "2|2"
                                 << "154,00" << QStringList{"51,33", "51,33", "51,34"};
        QTest::newRow("el primero") << std::vector<int>{1400001} << QStringList{"1|ALBARA1400002", "2|ALBARA1400003"} << "0,5|0"
                                    << "50,50" << QStringList{"16,83", "16,83", "16,84"};
        QTest::newRow("el del medio") << std::vector<int>{1400002} << QStringList{"1|ALBARA1400001", "2|ALBARA1400003"} << "1,5|2"
                                      << "133,50" << QStringList{"44,50", "44,50", "44,50"};
        QTest::newRow("todos") << std::vector<int>{1400001, 1400002, 1400003} << QStringList{} << "" << "" << QStringList{};
    }
    void omitirFacturados() {
        QFETCH(std::vector<int>, otros);
        QFETCH(QStringList, lineas);
        QFETCH(QString, cabecera);
        QFETCH(QString, total);
        QFETCH(QStringList, recibos);
        Albaran(1400001, 2, 100, 0, {{"Gastos", 1.5f}, {"Portes", 2.0f}});
        Albaran(1400002, 2, 20, 0, {{"Gastos", 0.5f}});
        Albaran(1400003, 2, 30);
        const DatosFactura d = Factura(2);
        for (int a : otros)
            BaseDatosCompartida().Execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 1, \"Documento\" = 'otra' "
                                          "WHERE \"Numero\" = ?",
                                          {db::Valor::Largo(a)});
        const FacturaCreada r = CrearFactura(d, NumeroOcupado::Siguiente, AlbaranFacturado::Omitir);
        QCOMPARE(r.aviso, QString());
        QCOMPARE(r.omitidos, static_cast<int>(otros.size()));
        QCOMPARE(r.numero, lineas.isEmpty() ? 0 : 1500007);
        QCOMPARE(Filas("SELECT \"Linea\", \"Articulo\" FROM \"Lineas Facturas de Venta\" ORDER BY 1"), lineas);
        QCOMPARE(Filas("SELECT \"Gastos\", \"Portes\" FROM \"Cabecera Facturas de Venta\""),
                 cabecera.isEmpty() ? QStringList{} : QStringList{cabecera});
        if (!lineas.isEmpty()) QCOMPARE(TotalDocumento(1500007, pruebas::kFactura, QString(), QStringLiteral("Total")), total);
        QStringList importes;
        for (const QString& i : Filas("SELECT \"Importe\" FROM \"Recibos de Clientes\" ORDER BY \"Orden\""))
            importes << FormatearValor(db::Valor(ADoble(i)), gMonedaPrincipal);
        QCOMPARE(importes, recibos);
        // The other invoice's notes keep its mark; this one marks the notes it bills.
        QStringList marcas;
        for (int a : {1400001, 1400002, 1400003})
            marcas << (std::find(otros.begin(), otros.end(), a) != otros.end() ? QStringLiteral("Si|otra")
                                                                                : QStringLiteral("Si|En Factura nº 1500007"));
        QCOMPARE(Filas("SELECT \"Facturado\", \"Documento\" FROM \"Cabecera Albaranes de Venta\" ORDER BY \"Numero\""), marcas);
    }

    // Another program saving while an invoice is written holds it back for
    // that moment only: written whole, with no error, both ways.
    void ficheroOcupado_data() {
        QTest::addColumn<bool>("porArticulo");
        QTest::newRow("una factura") << false;
        QTest::newRow("por artículo") << true;
    }
    void ficheroOcupado() {
        QFETCH(bool, porArticulo);
        Albaran(1400001, 2, 10);
        Albaran(1400002, 2, 20);
        const DatosFactura d = Factura(2);
        QElapsedTimer reloj;
        std::vector<std::int32_t> numeros;
        long error = 0;
        {
            pruebas::EscrituraDeOtro otro(gRutaEmpresa, 300);
            QVERIFY(otro.Tomada());
            reloj.start();
            error = pruebas::NumeroDeError([&] {
                if (porArticulo) numeros = CrearFacturasArticulo(d).numeros;
                else numeros.push_back(CrearFactura(d).numero);
            });
        }
        QCOMPARE(error, 0L);
        // It waited for the other's save, and far less than the layer waits for any lock.
        QVERIFY2(reloj.elapsed() >= 250 && reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(numeros, std::vector<std::int32_t>{1500007});
        QCOMPARE(Filas("SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\""), QStringList{"1500007"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" = 0"), QStringList{"0"});
        QCOMPARE(db::TransactionLevel(), 0);
        QVERIFY(!db::HayTransaccionAbierta());
    }

    // A statement refused halfway rolls the whole invoice back; once it is
    // accepted again the client is billed once.
    void fallo() {
        Albaran(1400001, 3, 10);
        Albaran(1400002, 5, 10);
        Albaran(1400003, 5, 10);
        Albaran(1400004, 5, 10);
        db::BaseDatos& bd = BaseDatosCompartida();
        QCOMPARE(CrearFactura(Factura(3, QStringLiteral("15"), QStringLiteral("00001"))).numero, 1500001);
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON \"Lineas Facturas de Venta\" "
                                                             "WHEN NEW.\"Articulo\" = 'ALBARA1400004' BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
        QVERIFY(pruebas::NumeroDeError([] { CrearFactura(Factura(5, QStringLiteral("15"), QStringLiteral("00002"))); }) != 0);
        QCOMPARE(Filas("SELECT \"Numero\", \"Cliente\" FROM \"Cabecera Facturas de Venta\""), QStringList{"1500001|3"});
        QCOMPARE(Filas("SELECT \"Numero\", \"Articulo\" FROM \"Lineas Facturas de Venta\""), QStringList{"1500001|ALBARA1400001"});
        QCOMPARE(Filas("SELECT DISTINCT \"Factura\" FROM \"Recibos de Clientes\""), QStringList{"1500001"});
        QCOMPARE(Filas("SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" = 0"),
                 (QStringList{"1400002", "1400003", "1400004"}));
        bd.Execute("DROP TRIGGER rechazo");
        QCOMPARE(CrearFactura(Factura(5, QStringLiteral("15"), QStringLiteral("00002"))).numero, 1500002);
        QCOMPARE(Filas("SELECT \"Articulo\", COUNT(*) FROM \"Lineas Facturas de Venta\" GROUP BY 1 HAVING COUNT(*) > 1"),
                 QStringList{});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = 1500002"), QStringList{"3"});
    }

    // The disk fills while an invoice or a converted document is written:
    // refused as a full disk, nothing of it on file, no transaction left
    // open; with room again the same work is written whole.
    void discoLleno_data() {
        QTest::addColumn<QString>("trabajo");
        QTest::addColumn<int>("libres");  // bytes the disk still takes
        for (const char* trabajo : {"factura", "por articulo", "registro de compras", "conversion"}) {
            QTest::addRow("%s, disco ya lleno", trabajo) << QString::fromLatin1(trabajo) << 0;
            QTest::addRow("%s, se llena a media escritura", trabajo) << QString::fromLatin1(trabajo) << 9000;
        }
    }
    void discoLleno() {
        QFETCH(QString, trabajo);
        QFETCH(int, libres);
        const bool compras = trabajo == QLatin1String("registro de compras");
        if (compras) {
            AlbaranCompra(2400002, 5, 10);
            AlbaranCompra(2400003, 5, 20);
        } else {
            Albaran(1400002, 5, 10);
            Albaran(1400003, 5, 20);
        }
        const std::int32_t esperada = compras ? 2400017 : 1500002;
        const auto hacer = [&]() -> std::int32_t {
            if (trabajo == QLatin1String("factura")) return CrearFactura(Factura(5, QStringLiteral("15"), QStringLiteral("00002"))).numero;
            if (compras) return CrearFactura(FacturaCompra(5)).numero;
            if (trabajo == QLatin1String("por articulo")) {
                const FacturasCreadas r = CrearFacturasArticulo(Factura(5, QStringLiteral("15"), QStringLiteral("00002")));
                return r.numeros.empty() ? 0 : r.numeros.front();
            }
            return GenerarDocumento(kAlbaran, 1400002, pruebas::kFactura, 1500002, kFecha).numero;
        };
        pruebas::DiscoLleno disco;
        CerrarBaseDatosCompartida();  // opened again on the full disk
        BaseDatosCompartida();
        for (int intento = 0; intento < 2; ++intento) {  // the second on a disk still full
            disco.Llenar(intento == 0 ? libres : 0);
            std::int32_t anunciada = 0;
            QCOMPARE(pruebas::NumeroDeError([&] { anunciada = hacer(); }), db::error::SinEspacio);
            QCOMPARE(anunciada, 0);
            QVERIFY(disco.Rechazadas() > 0);
            QCOMPARE(db::TransactionLevel(), 0);
            QVERIFY(!db::HayTransaccionAbierta());
        }
        disco.Liberar();
        const db::Identificador cabecera =
            db::Identificador::De(compras ? QStringLiteral("Cabecera Facturas de Compra") : QStringLiteral("Cabecera Facturas de Venta"));
        QCOMPARE(Filas(db::SentenciaSql("SELECT \"Numero\" FROM %1", {cabecera})), QStringList{});
        QCOMPARE(hacer(), esperada);
        CerrarBaseDatosCompartida();
        const QString fichero = gRutaEmpresa;
        QCOMPARE(pruebas::LeerDeFichero(fichero, (QByteArray("SELECT \"Numero\" FROM ") + cabecera.Texto().toUtf8()).constData()), QString::number(esperada));
        QCOMPARE(pruebas::LeerDeFichero(fichero, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // One invoice per article of the selected notes: the empty code first,
    // each numbered on from the one on screen past a taken number, its lines
    // copied by note and line, the notes' expenses on the first; only the
    // selected notes are billed and marked.
    void porArticulo() {
        Cabecera(kAlbaran, 1400001, {{"Cliente", 2}, {"Fecha", kFecha}, {"Facturado", false}, {"Gastos", 4.0f}});
        Linea(kAlbaran, 1400001, 1, QStringLiteral("A"), 2, 10);
        Linea(kAlbaran, 1400001, 2, QStringLiteral("B"), 1, 5);
        Cabecera(kAlbaran, 1400002, {{"Cliente", 2}, {"Fecha", kFecha}, {"Facturado", false}});
        Linea(kAlbaran, 1400002, 1, QString(), 1, 1);
        Linea(kAlbaran, 1400002, 2, QStringLiteral("A"), 3, 10);
        Albaran(1400003, 2, 99);  // article A, not selected
        Cabecera(pruebas::kFactura, 1500008, {{"Cliente", 9}});
        DatosFactura d = Factura(2, QStringLiteral("15"), QStringLiteral("00007"), 0);
        d.albaranes = {1400002, 1400001};
        const FacturasCreadas r = CrearFacturasArticulo(d);
        QCOMPARE(r.aviso, QString());
        QCOMPARE(r.numeros, (std::vector<std::int32_t>{1500007, 1500009, 1500010}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Cantidad\", \"Precio\" FROM "
                       "\"Lineas Facturas de Venta\" ORDER BY 1, 2"),
                 (QStringList{"1500007|1||Referencia: |0|0", "1500007|2|Alb. 1400002||1|1", "1500009|1||Referencia: A|0|0",
                              "1500009|2|Alb. 1400001||2|10", "1500009|3|Alb. 1400002||3|10", "1500010|1||Referencia: B|0|0",
                              "1500010|2|Alb. 1400001||1|5"}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Cliente\", \"Gastos\", \"Portes\" FROM \"Cabecera Facturas de Venta\" "
                       "WHERE \"Cliente\" = 2 ORDER BY 1"),
                 (QStringList{"1500007|2|4|0", "1500009|2|0|0", "1500010|2|0|0"}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Facturado\", \"Documento\" FROM \"Cabecera Albaranes de Venta\" ORDER BY 1"),
                 (QStringList{"1400001|Si|FACTURADO", "1400002|Si|FACTURADO", "1400003|No|"}));
        // An empty payment method gives no receipts.
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Recibos de Clientes\""), QStringList{"0"});
    }

    // The notes' expenses and carriage are billed once, by the run's first
    // invoice (and its receipts); a chosen note without lines gets no
    // invoice, none of its expenses, and stays pending.
    void porArticuloGastos_data() {
        QTest::addColumn<bool>("segundaConLineas");
        QTest::addColumn<std::vector<int>>("elegidos");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QStringList>("cabeceras");
        QTest::addColumn<QStringList>("recibos");
        QTest::addColumn<QStringList>("marcas");
        QTest::newRow("con lineas") << true << std::vector<int>{1400001, 1400002} << QString()
                                    << QStringList{"1500007|5.50|3.00", "1500008|0.00|0.00", "1500009|0.00|0.00"}
                                    << QStringList{"1500007|28.50", "1500008|5.00", "1500009|1.00"}
                                    << QStringList{"1400001|Si|FACTURADO", "1400002|Si|FACTURADO"};
        QTest::newRow("albaran sin lineas") << false << std::vector<int>{1400001, 1400002} << QString()
                                            << QStringList{"1500007|4.00|3.00", "1500008|0.00|0.00"}
                                            << QStringList{"1500007|27.00", "1500008|5.00"}
                                            << QStringList{"1400001|Si|FACTURADO", "1400002|No|"};
        QTest::newRow("ninguno con lineas") << false << std::vector<int>{1400002} << kAlbaranesSinLineas << QStringList{}
                                            << QStringList{} << QStringList{"1400001|No|", "1400002|No|"};
    }
    void porArticuloGastos() {
        QFETCH(bool, segundaConLineas);
        QFETCH(std::vector<int>, elegidos);
        QFETCH(QString, aviso);
        QFETCH(QStringList, cabeceras);
        QFETCH(QStringList, recibos);
        QFETCH(QStringList, marcas);
        pruebas::Registro(QStringLiteral("Formas de Pago"),
                          {{"Codigo", 7}, {"Numero Pagos", std::int16_t(1)}, {"Dias Pago 1", std::int16_t(0)}, {"Porcentaje Pago 1", 100.0f}});
        Cabecera(kAlbaran, 1400001, {{"Cliente", 2}, {"Fecha", kFecha}, {"Facturado", false}, {"Gastos", 4.0f}, {"Portes", 3.0f}});
        Linea(kAlbaran, 1400001, 1, QStringLiteral("A"), 2, 10);
        Linea(kAlbaran, 1400001, 2, QStringLiteral("B"), 1, 5);
        Cabecera(kAlbaran, 1400002, {{"Cliente", 2}, {"Fecha", kFecha}, {"Facturado", false}, {"Gastos", 1.5f}});
        if (segundaConLineas) Linea(kAlbaran, 1400002, 1, QStringLiteral("C"), 1, 1);
        DatosFactura d = Factura(2, QStringLiteral("15"), QStringLiteral("00007"), 7);
        d.albaranes.assign(elegidos.begin(), elegidos.end());
        const FacturasCreadas r = CrearFacturasArticulo(d);
        QCOMPARE(r.aviso, aviso);
        QCOMPARE(Filas("SELECT \"Numero\", printf('%.2f', \"Gastos\"), printf('%.2f', \"Portes\") FROM "
                       "\"Cabecera Facturas de Venta\" ORDER BY 1"),
                 cabeceras);
        QCOMPARE(Filas("SELECT \"Factura\", printf('%.2f', \"Importe\") FROM \"Recibos de Clientes\" ORDER BY 1"), recibos);
        QCOMPARE(Filas("SELECT \"Numero\", \"Facturado\", \"Documento\" FROM \"Cabecera Albaranes de Venta\" ORDER BY 1"),
                 marcas);
    }

    // Each invoice's receipts share its own total out in the main currency's
    // decimals, the last taking the difference.
    void porArticuloRecibos_data() {
        QTest::addColumn<double>("precio");
        QTest::addColumn<QStringList>("importes");
        QTest::newRow("100") << 100.0 << QStringList{"1500007|30.000", "1500007|30.000", "1500007|40.000"};
        QTest::newRow("10,01") << 10.01 << QStringList{"1500007|3.000", "1500007|3.000", "1500007|4.010"};
    }
    void porArticuloRecibos() {
        QFETCH(double, precio);
        QFETCH(QStringList, importes);
        pruebas::Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 7}, {"Numero Pagos", std::int16_t(3)}, {"Dias Pago 1", std::int16_t(30)},
                                                             {"Porcentaje Pago 1", 30.0f}, {"Dias Pago 2", std::int16_t(60)},
                                                             {"Porcentaje Pago 2", 30.0f}, {"Dias Pago 3", std::int16_t(90)},
                                                             {"Porcentaje Pago 3", 40.0f}});
        Albaran(1400001, 2, precio);
        const FacturasCreadas r = CrearFacturasArticulo(Factura(2, QStringLiteral("15"), QStringLiteral("00007"), 7));
        QCOMPARE(r.numeros, std::vector<std::int32_t>{1500007});
        QCOMPARE(Filas("SELECT \"Factura\", printf('%.3f', \"Importe\") FROM \"Recibos de Clientes\" ORDER BY \"Orden\""), importes);
    }

    // A refused second header rolls back every invoice, mark and receipt of the command.
    void porArticuloFallo() {
        Cabecera(kAlbaran, 1400001, {{"Cliente", 2}, {"Fecha", kFecha}, {"Facturado", false}});
        Linea(kAlbaran, 1400001, 1, QStringLiteral("A"), 1, 10);
        Linea(kAlbaran, 1400001, 2, QStringLiteral("B"), 1, 10);
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON \"Cabecera Facturas de Venta\" "
                                                             "WHEN NEW.\"Numero\" = 1500008 BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
        QVERIFY(pruebas::NumeroDeError([] { CrearFacturasArticulo(Factura(2)); }) != 0);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\""), QStringList{"0"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\""), QStringList{"0"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Recibos de Clientes\""), QStringList{"0"});
        QCOMPARE(Filas("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\""), QStringList{"No"});
    }

    // Another desk invoices (of purchases, registers) or changes the note this
    // program shows, before this one deletes it; this one a program of its
    // own, held between the show and the delete. The delete reads the note
    // again inside its transaction: refused, it leaves the file as the other
    // desk left it (the note, its lines, the stock, the invoice's receipts).
    void eliminarTrasOtraMesa_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("otra");     // what the other desk does: factura, cambia or nothing
        QTest::addColumn<QString>("mensaje");  // the refusal this one shows, or how it starts
        QTest::newRow("albarán facturado") << kAlbaran << "factura" << "Imposible eliminar un albarán ya facturado.";
        QTest::newRow("albarán de compra registrado") << pruebas::kAlbaranCompra << "factura"
                                                      << "Imposible eliminar un albarán de compra ya registrado.";
        QTest::newRow("albarán cambiado") << kAlbaran << "cambia" << "Se ha producido el error nº 3197.\n";
        QTest::newRow("albarán de compra cambiado") << pruebas::kAlbaranCompra << "cambia" << "Se ha producido el error nº 3197.\n";
        QTest::newRow("nadie más") << kAlbaran << "" << "";
    }
    void eliminarTrasOtraMesa() {
        QFETCH(QString, tipo);
        QFETCH(QString, otra);
        QFETCH(QString, mensaje);
        const bool compra = tipo == pruebas::kAlbaranCompra;
        if (compra) AlbaranCompra(2600005, 1, 100, 21);
        else Albaran(2600005, 2, 100, 21);
        pruebas::ProgramaRetenido esta([&](const std::function<void()>& retener) {
            CerrarBaseDatosCompartida();
            pruebas::Entorno en;
            pruebas::VistaGrabada vista(tipo);
            CicloDocumento ciclo(vista, compra ? DatosDocCompras(tipo) : DatosDocVentas(tipo));
            vista.ciclo = &ciclo;
            ciclo.Cargar();
            if (!ciclo.MostrarNumero(2600005)) return 2;
            retener();
            en.ui.Responder(ui::Respuesta::Si);
            if (!mensaje.isEmpty()) en.ui.Responder(ui::Respuesta::Aceptar);
            ciclo.elimina_registro();
            Responder(en.Textos().join(QStringLiteral("\n--\n")));
            return 0;
        });
        QVERIFY(esta.Retenido());
        if (otra == QLatin1String("factura"))
            QCOMPARE(CrearFactura(compra ? FacturaCompra(1, QStringLiteral("26"), QStringLiteral("00074"))
                                         : Factura(2, QStringLiteral("26"), QStringLiteral("00074")))
                         .numero,
                     2600074);
        if (otra == QLatin1String("cambia"))
            BaseDatosCompartida().Execute(
                db::SentenciaSql("UPDATE %1 SET \"Cantidad\" = 3 WHERE \"Numero\" = 2600005", {db::Identificador::De(QStringLiteral("Lineas ") + tipo)}));
        const QByteArray antes = pruebas::HuellaTablas(gRutaEmpresa);
        const QMap<QString, QString> stock = pruebas::Existencias();
        QCOMPARE(esta.Fin(), 0);
        const QStringList textos = Respuesta().split(QStringLiteral("\n--\n"));
        QVERIFY2(textos.value(0).startsWith(QStringLiteral("Confirma la eliminación")), qPrintable(textos.value(0)));
        QCOMPARE(textos.size(), mensaje.isEmpty() ? 1 : 2);
        const db::SentenciaSql cabecera("SELECT COUNT(*) FROM %1 WHERE \"Numero\" = 2600005", {db::Identificador::De(QStringLiteral("Cabecera ") + tipo)});
        if (mensaje.isEmpty()) {
            QCOMPARE(Filas(cabecera), QStringList{"0"});
            QCOMPARE(pruebas::Cambios(stock), QStringList{"A=11"});
            return;
        }
        QVERIFY2(textos.value(1).startsWith(mensaje), qPrintable(textos.value(1)));
        QCOMPARE(pruebas::HuellaTablas(gRutaEmpresa), antes);
        QCOMPARE(Filas(cabecera), QStringList{"1"});
        if (otra == QLatin1String("factura"))
            QCOMPARE(Filas(compra ? db::SentenciaSql("SELECT COUNT(*) FROM \"Pagos a Proveedores\" WHERE \"Factura\" = 2600074")
                                  : db::SentenciaSql("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Factura\" = 2600074")),
                     QStringList{"3"});
    }

    // This very program invoices (or registers) the note its document window
    // still shows unticked, then the user changes a line and saves, or
    // deletes it: its record set reads the row again after its own write, so
    // only what the window showed tells that the note changed. Refused, the
    // note stays invoiced, once, as the invoice left it.
    void cambiarTrasFacturarEnEsteMismoPrograma_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("orden");  // guardar or eliminar
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("albarán, guardar") << kAlbaran << "guardar" << "Imposible modificar un albarán ya facturado.";
        QTest::newRow("albarán, eliminar") << kAlbaran << "eliminar" << "Imposible eliminar un albarán ya facturado.";
        QTest::newRow("albarán de compra, guardar") << pruebas::kAlbaranCompra << "guardar"
                                                    << "Imposible modificar un albarán de compra ya registrado.";
    }
    void cambiarTrasFacturarEnEsteMismoPrograma() {
        QFETCH(QString, tipo);
        QFETCH(QString, orden);
        QFETCH(QString, mensaje);
        const bool compra = tipo == pruebas::kAlbaranCompra;
        if (compra) AlbaranCompra(2600005, 1, 100, 21);
        else Albaran(2600005, 2, 100, 21);
        pruebas::Entorno en;
        pruebas::VistaGrabada vista(tipo);
        CicloDocumento ciclo(vista, compra ? DatosDocCompras(tipo) : DatosDocVentas(tipo));
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        QVERIFY(ciclo.MostrarNumero(2600005));
        QCOMPARE(CrearFactura(compra ? FacturaCompra(1, QStringLiteral("26"), QStringLiteral("00074"))
                                     : Factura(2, QStringLiteral("26"), QStringLiteral("00074")))
                     .numero,
                 2600074);
        const QByteArray antes = pruebas::HuellaTablas(gRutaEmpresa);
        if (orden == QLatin1String("guardar")) {
            ciclo.Lineas().PonerTexto(0, lineas::kCantidad, QStringLiteral("3"));
            vista.Escribir(4, vista.Texto(4));
            en.ui.Responder(ui::Respuesta::Aceptar);
            ciclo.guarda_registro();
        } else {
            en.ui.Responder(ui::Respuesta::Si);
            en.ui.Responder(ui::Respuesta::Aceptar);
            ciclo.elimina_registro();
        }
        QVERIFY2(en.Textos().contains(mensaje), qPrintable(en.Textos().join(QStringLiteral(" | "))));
        QCOMPARE(pruebas::HuellaTablas(gRutaEmpresa), antes);
        QCOMPARE(Filas(db::SentenciaSql("SELECT \"Facturado\" FROM %1 WHERE \"Numero\" = 2600005",
                                        {db::Identificador::De(QStringLiteral("Cabecera ") + tipo)})),
                 QStringList{"Si"});
    }

    // Another desk changes line 1 of a listed note (2 to 9) or deletes the
    // note between the listing and the creation; the invoicing program is one
    // of its own, held between the two. Every run bills the notes as stored
    // when it writes: its invoices' totals and receipts agree with them, and
    // a deleted note is never billed. The general run leaves it out and names
    // it; the runs on notes the user picked refuse and list them again.
    void otraMesaEntreListarYFacturar_data() {
        QTest::addColumn<QString>("proceso");       // general, cliente, articulo
        QTest::addColumn<QString>("otra");          // cambia, elimina
        QTest::addColumn<QString>("respuesta");     // aviso|recargar|eliminados
        QTest::addColumn<QString>("total");         // of the invoices written
        QTest::addColumn<QStringList>("marcados");  // the notes billed
        const QString eliminado = QStringLiteral("El albarán nº 2600002 ha sido eliminado por otro usuario.|1|2600002");
        for (const char* proceso : {"general", "cliente", "articulo"}) {
            const bool general = QByteArray(proceso) == "general";
            QTest::newRow(QByteArray(proceso).append(", cambiado").constData())
                << proceso << "cambia" << "|0|" << "568,70" << QStringList{"2600001", "2600002"};
            QTest::newRow(QByteArray(proceso).append(", eliminado").constData())
                << proceso << "elimina" << (general ? QStringLiteral("|0|2600002") : eliminado) << (general ? "121,00" : "")
                << (general ? QStringList{"2600001"} : QStringList{});
        }
    }
    void otraMesaEntreListarYFacturar() {
        QFETCH(QString, proceso);
        QFETCH(QString, otra);
        QFETCH(QString, respuesta);
        QFETCH(QString, total);
        QFETCH(QStringList, marcados);
        // 121,00 and 108,90 (2 x 40 and 1 x 10 at 21 %): 229,90 as listed.
        Albaran(2600001, 2, 100, 21);
        Cabecera(kAlbaran, 2600002, {{"Cliente", 2}, {"Fecha", kFecha}, {"Facturado", false}});
        Linea(kAlbaran, 2600002, 1, QStringLiteral("A"), 2, 40, 0, {{"IVA", 21.0f}});
        Linea(kAlbaran, 2600002, 2, QStringLiteral("B"), 1, 10, 0, {{"IVA", 21.0f}});
        pruebas::ProgramaRetenido facturacion([&](const std::function<void()>& retener) {
            CerrarBaseDatosCompartida();
            const DatosFactura d = Factura(2);
            if (d.albaranes.size() != 2 || d.recibos.size() != 3) return 2;
            retener();
            QStringList eliminados;
            QString aviso;
            bool recargar = false;
            if (proceso == QLatin1String("articulo")) {
                const FacturasCreadas r = CrearFacturasArticulo(d);
                aviso = r.aviso;
                recargar = r.recargar;
                for (std::int32_t a : r.eliminados) eliminados << QString::number(a);
            } else {
                const bool general = proceso == QLatin1String("general");
                const FacturaCreada r = general ? CrearFactura(d, NumeroOcupado::Siguiente, AlbaranFacturado::Omitir) : CrearFactura(d);
                aviso = r.aviso;
                recargar = r.recargar;
                for (std::int32_t a : r.eliminados) eliminados << QString::number(a);
            }
            Responder(QStringList{aviso, QString::number(recargar), eliminados.join(QLatin1Char(' '))}.join(QLatin1Char('|')));
            return 0;
        });
        QVERIFY(facturacion.Retenido());
        db::BaseDatos& bd = BaseDatosCompartida();
        if (otra == QLatin1String("cambia"))
            bd.Execute("UPDATE \"Lineas Albaranes de Venta\" SET \"Cantidad\" = 9 WHERE \"Numero\" = 2600002 AND \"Linea\" = 1");
        else
            for (const char* tabla : {"Lineas", "Cabecera"})
                bd.Execute(db::SentenciaSql("DELETE FROM %1 WHERE \"Numero\" = 2600002",
                                            {db::Identificador::De(QLatin1String(tabla) + QStringLiteral(" Albaranes de Venta"))}));
        QCOMPARE(facturacion.Fin(), 0);
        QCOMPARE(Respuesta(), respuesta);
        QCOMPARE(Filas("SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0 ORDER BY 1"), marcados);
        // Each invoice's receipts share its own total; all of them bill what the notes now total.
        QStringList totales, notas;
        for (const QString& n : Filas("SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\" ORDER BY 1")) {
            totales << TotalDe(ALargo(n), pruebas::kFactura);
            QCOMPARE(Suma(Filas("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {db::Valor::Largo(ALargo(n))})),
                     totales.last());
        }
        for (const QString& a : marcados) notas << TotalDe(ALargo(a), kAlbaran);
        QCOMPARE(Suma(totales), total);
        QCOMPARE(Suma(notas), total);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Articulo\" IN ('ALBARA2600002', 'Alb. 2600002')"),
                 QStringList{otra == QLatin1String("elimina") ? "0" : proceso == QLatin1String("articulo") ? "2" : "1"});
    }

    // Registering a supplier's notes: one reference line per note, the notes
    // marked, the header with no discount of its own and the selection's
    // expenses and carriage, the payments after the table's last; no article touched.
    void registraCompras_data() {
        QTest::addColumn<bool>("pagados");
        QTest::addColumn<QString>("portes");
        QTest::newRow("debidos") << false << "D";
        QTest::newRow("pagados") << true << "P";
    }
    void registraCompras() {
        QFETCH(bool, pagados);
        QFETCH(QString, portes);
        AlbaranCompra(2400003, 1, 10.03, 21, {{"Gastos", 1.5f}, {"Portes", 2.0f}});
        AlbaranCompra(2400004, 1, 10.03, 21, {{"Gastos", 0.5f}});
        AlbaranCompra(2400005, 2, 30);
        AlbaranCompra(2400006, 1, 9, 0, {{"Facturado", true}});
        pruebas::Registro(QStringLiteral("Pagos a Proveedores"), {{"Numero Pago", 41}, {"Factura", 1}});
        const QString stock = Filas("SELECT Stock, [Ultimo Precio Compra] FROM Articulos WHERE Referencia = 'A'").value(0);
        DatosFactura d = FacturaCompra(1);
        QCOMPARE(d.albaranes, (std::vector<std::int32_t>{2400003, 2400004}));
        d.suFactura = QStringLiteral("F-88");
        d.portesPagados = pagados;
        QCOMPARE(CrearFactura(d).numero, 2400017);
        QCOMPARE(Filas("SELECT \"Linea\", \"Articulo\" FROM \"Lineas Facturas de Compra\" ORDER BY 1"),
                 (QStringList{"1|ALBARA2400003", "2|ALBARA2400004"}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Facturado\", \"Documento\" FROM \"Cabecera Albaranes de Compra\" ORDER BY 1"),
                 (QStringList{"2400003|Si|En Factura Compra nº 2400017", "2400004|Si|En Factura Compra nº 2400017", "2400005|No|",
                              "2400006|Si|"}));
        QCOMPARE(Filas("SELECT \"Numero\", \"Fecha\", \"Moneda\", \"Proveedor\", \"Su Factura\", \"Tipo Portes\", "
                       "\"Descuento PP\", \"Gastos\", \"Portes\" FROM \"Cabecera Facturas de Compra\""),
                 QStringList{"2400017|10-03-2024|2|1|F-88|" + portes + "|0|2|2"});
        // Two notes of base 10,03 at 21 %: 20,06 + 4,21, with 2 of expenses and 2 of carriage.
        QCOMPARE(Filas("SELECT \"Numero Pago\", \"Factura\", \"Orden\", \"Proveedor\", \"Caja\", \"Lugar Libramiento\", "
                       "\"Descripcion\", '<' || \"Clausulas\" || '>', \"Vencimiento\", \"Banco\" FROM \"Pagos a Proveedores\" "
                       "WHERE \"Factura\" = 2400017 ORDER BY 1"),
                 (QStringList{"42|2400017|1|1|4|Lugo|Pago Factura Compra nº 2400017 del 10-03-2024|< >|09-04-2024|Banco Rural",
                              "43|2400017|2|1|4|Lugo|Pago Factura Compra nº 2400017 del 10-03-2024|< >|09-05-2024|Banco Rural",
                              "44|2400017|3|1|4|Lugo|Pago Factura Compra nº 2400017 del 10-03-2024|< >|08-06-2024|Banco Rural"}));
        QCOMPARE(Filas("SELECT printf('%.2f', SUM(\"Importe\")) FROM \"Pagos a Proveedores\" WHERE \"Factura\" = 2400017"),
                 QStringList{"28.27"});
        QCOMPARE(Filas("SELECT Stock, [Ultimo Precio Compra] FROM Articulos WHERE Referencia = 'A'").value(0), stock);
    }

    // The purchase side's refusals, a series of one digit, a row without
    // number, an empty schedule.
    void registraComprasCasos_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("pagos");
        QTest::newRow("registrado entretanto") << "registrado" << 0 << kAlbaranCompraYaRegistrado << QStringList{} << 0;
        QTest::newRow("sin albaranes") << "vacia" << 0 << kSinAlbaranesCompraSeleccionados << QStringList{} << 0;
        QTest::newRow("número que existe") << "existe" << 0 << kNumeroFacturaExiste << QStringList{} << 0;
        QTest::newRow("serie 05") << "serie" << 500017 << QString() << QStringList{"500017|1|ALBARA2400003", "500017|2|ALBARA2400004"} << 3;
        QTest::newRow("fila sin número") << "hueco" << 2400017 << QString() << QStringList{"2400017|2|ALBARA2400004"} << 3;
        QTest::newRow("sin plazos") << "sinPlazos" << 2400017 << QString()
                                    << QStringList{"2400017|1|ALBARA2400003", "2400017|2|ALBARA2400004"} << 0;
    }
    void registraComprasCasos() {
        QFETCH(QString, caso);
        QFETCH(int, numero);
        QFETCH(QString, aviso);
        QFETCH(QStringList, lineas);
        QFETCH(int, pagos);
        AlbaranCompra(2400003, 1, 10);
        AlbaranCompra(2400004, 1, 10);
        DatosFactura d = FacturaCompra(1, caso == QLatin1String("serie") ? QStringLiteral("05") : QStringLiteral("24"), QStringLiteral("00017"),
                                       caso == QLatin1String("sinPlazos") ? 3 : 1);
        if (caso == QLatin1String("registrado"))
            BaseDatosCompartida().Execute("UPDATE \"Cabecera Albaranes de Compra\" SET \"Facturado\" = 1, \"Documento\" = 'otra' WHERE \"Numero\" = 2400004");
        if (caso == QLatin1String("vacia")) d.albaranes = {0};
        if (caso == QLatin1String("existe")) Cabecera(pruebas::kFacturaCompra, 2400017, {{"Proveedor", 9}});
        if (caso == QLatin1String("hueco")) d.albaranes = {0, 2400004};
        const FacturaCreada r = CrearFactura(d);
        QCOMPARE(r.numero, numero);
        QCOMPARE(r.aviso, aviso);
        QCOMPARE(r.recargar, caso == QLatin1String("registrado"));
        QCOMPARE(Filas("SELECT \"Numero\", \"Linea\", \"Articulo\" FROM \"Lineas Facturas de Compra\" ORDER BY 2"), lineas);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Pagos a Proveedores\""), QStringList{QString::number(pagos)});
        if (caso == QLatin1String("serie"))
            QCOMPARE(Dato("SELECT \"Documento\" FROM \"Cabecera Albaranes de Compra\" WHERE \"Numero\" = 2400003").Texto(),
                     QStringLiteral("En Factura Compra nº 0500017"));
    }

    // A refused mark rolls the whole registration back; with the refusal gone
    // the same pick registers once.
    void registraComprasFallo() {
        AlbaranCompra(2400003, 1, 10);
        AlbaranCompra(2400004, 1, 10);
        db::BaseDatos& bd = BaseDatosCompartida();
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON \"Cabecera Albaranes de Compra\" "
                                                             "WHEN NEW.\"Numero\" = 2400004 BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
        const DatosFactura d = FacturaCompra(1);
        QVERIFY(pruebas::NumeroDeError([&] { CrearFactura(d); }) != 0);
        QCOMPARE(Filas("SELECT (SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\") || '/' || (SELECT COUNT(*) FROM "
                       "\"Lineas Facturas de Compra\") || '/' || (SELECT COUNT(*) FROM \"Pagos a Proveedores\") || '/' || "
                       "(SELECT COUNT(*) FROM \"Cabecera Albaranes de Compra\" WHERE \"Facturado\" <> 0)"),
                 QStringList{"0/0/0/0"});
        bd.Execute("DROP TRIGGER rechazo");
        QCOMPARE(CrearFactura(d).numero, 2400017);
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Lineas Facturas de Compra\""), QStringList{"2"});
        QCOMPARE(Filas("SELECT COUNT(*) FROM \"Cabecera Albaranes de Compra\" WHERE \"Facturado\" <> 0"), QStringList{"2"});
    }
};

REGISTRAR_PRUEBA(PruebaFacturacion)

}  // namespace PRUEBA_UNICA

#include "tst_Facturacion.moc"
