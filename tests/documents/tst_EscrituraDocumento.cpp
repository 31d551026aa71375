// The one writer of a stored document, through each path that writes one:
// the document window's save, a conversion, an invoicing run and the import
// from another company, each read back from the file; and the writer's own
// rules (numbering, another currency, the kept early-payment row, a text cut
// to its field, the stock) on rows given to it directly.

#include "EmpresaConversion.h"
#include "VistaGrabada.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/AlbaranesFactura.h"
#include "documents/design/CicloDocumento.h"
#include "documents/modConversion.h"
#include "documents/modEscrituraDocumento.h"
#include "documents/modFacturacion.h"
#include "interchange/modImportacionDocumentos.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QDir>

namespace PRUEBA_UNICA {

namespace {

namespace p = pruebas;

constexpr std::int32_t kEscOrigen = 2400007;
constexpr std::int32_t kEscDestino = 2400031;
const QDate kEscFecha(2024, 3, 10);

enum class Camino { Ventana, Conversion, Importacion, Escritor };

// The delivery note every path writes: client 1, A 2 at 10 less 5 %, a
// text line, B 1 at 3.
const QStringList kEscLineas{"1|A||2|10|5|0", "2||Nota|0|0|0|0", "3|B||1|3|0|0"};

QStringList EscLineas(const QString& tipo, std::int32_t numero) {
    return p::Filas(db::SentenciaSql("SELECT Linea, Articulo, Descripcion, Cantidad, Precio, Descuento, Alto FROM %1 "
                                     "WHERE Numero = ? ORDER BY Linea",
                                     {db::Identificador::De(tipos::LineasDe(tipo))}),
                    {db::Valor(numero)});
}

QString EscCabecera(const QString& tipo, std::int32_t numero) {
    return p::Filas(db::SentenciaSql("SELECT Cliente, Moneda FROM %1 WHERE Numero = ?", {db::Identificador::De(tipos::CabeceraDe(tipo))}),
                    {db::Valor(numero)})
        .value(0);
}

// The note stored with the fixture's builders, in the open file.
void EscAlbaranGuardado(std::int32_t numero) {
    p::Cabecera(p::kAlbaran, numero, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), kEscFecha}});
    p::Linea(p::kAlbaran, numero, 1, QStringLiteral("A"), 2, 10, 5);
    p::Linea(p::kAlbaran, numero, 2, QString(), 0, 0, 0, {{QStringLiteral("Descripcion"), QStringLiteral("Nota")}});
    p::Linea(p::kAlbaran, numero, 3, QStringLiteral("B"), 1, 3);
}

// The note typed into the window and saved.
void EscPorVentana() {
    p::VistaGrabada vista(p::kAlbaran);
    CicloDocumento ciclo(vista, DatosDocVentas(p::kAlbaran));
    vista.ciclo = &ciclo;
    ciclo.Cargar();
    ciclo.anade_registro();
    vista.Escribir(cajas::kSerie, QStringLiteral("24"));
    vista.Escribir(cajas::kNumero, QStringLiteral("00031"));
    vista.Escribir(4, QStringLiteral("1"));
    LineasDocumento& l = ciclo.Lineas();
    while (l.Filas() < 3) l.AnadirFila();
    l.PonerTexto(0, lineas::kArticulo, QStringLiteral("A"));
    l.PonerTexto(0, lineas::kCantidad, QStringLiteral("2,00"));
    l.PonerTexto(0, lineas::kPrecio, QStringLiteral("10,00"));
    l.PonerTexto(0, lineas::kDescuento, QStringLiteral("5,00"));
    l.PonerTexto(1, lineas::kDescripcion, QStringLiteral("Nota"));
    l.PonerTexto(2, lineas::kArticulo, QStringLiteral("B"));
    l.PonerTexto(2, lineas::kCantidad, QStringLiteral("1,00"));
    l.PonerTexto(2, lineas::kPrecio, QStringLiteral("3,00"));
    ciclo.guarda_registro();
    QVERIFY(!ciclo.enAlta());
}

// The note stored in another company file and imported.
void EscPorImportacion() {
    const QString otra = QDir::current().absoluteFilePath(p::CrearEmpresa(2, QStringLiteral("Otra")));
    {
        p::OtraEmpresaCompartida en(otra);
        EscAlbaranGuardado(kEscDestino);
    }
    QCOMPARE(ImportarDocumentos(BaseDatosCompartida(), otra, p::kAlbaran, kEscDestino, kEscDestino), 1L);
}

void EscPorEscritor() {
    DocumentoEscrito d{p::kAlbaran, kEscDestino, 2, StockEscrito::Salida, {{QStringLiteral("Cliente"), db::Valor::Largo(1)}}, {}};
    const auto fila = [](const QString& articulo, float cantidad, float precio, float descuento, const QString& descripcion = {}) {
        FilaEscrita f;
        f.valores = {{QStringLiteral("Articulo"), articulo},
                     {QStringLiteral("Descripcion"), descripcion},
                     {QStringLiteral("Cantidad"), cantidad},
                     {QStringLiteral("Precio"), precio},
                     {QStringLiteral("Descuento"), descuento}};
        return f;
    };
    d.lineas = {fila(QStringLiteral("A"), 2, 10, 5), fila(QString(), 0, 0, 0, QStringLiteral("Nota")), fila(QStringLiteral("B"), 1, 3, 0)};
    EscribirDocumento(d);
}

// The paths that leave a mark on the document they billed or came from.
enum class PasoMarca { Factura, PorArticulos, Conversion, Liberacion };

// Document kEscOrigen of 'tipo': its party 1, one line of A, the mark given.
void EscOrigenMarcado(const QString& tipo, bool facturado, const QString& documento) {
    const bool compra = tipos::TipoDe(tipo)->lado == tipos::Lado::Compras;
    p::Cabecera(tipo, kEscOrigen,
                {{compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), 1},
                 {QStringLiteral("Fecha"), kEscFecha},
                 {QStringLiteral("Facturado"), facturado},
                 {QStringLiteral("Documento"), documento}});
    p::Linea(tipo, kEscOrigen, 1, QStringLiteral("A"), 2, 10);
}

}  // namespace


class PruebaEscrituraDocumento : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    void init() {
        pruebas::PrepararConversion();
        e = std::make_unique<pruebas::Entorno>();
    }
    void cleanup() {
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // One delivery note written by each path: the same header and lines
    // read back; the stock moved by the paths that move it (an import copies
    // a document whose stock the other company moved).
    void cuatroCaminos_data() {
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<QStringList>("cambios");
        const QStringList salida{"A=8", "B=0"};
        QTest::newRow("la ventana") << Camino::Ventana << salida;
        QTest::newRow("un duplicado") << Camino::Conversion << salida;
        QTest::newRow("la importación") << Camino::Importacion << QStringList{};
        QTest::newRow("el escritor") << Camino::Escritor << salida;
    }
    void cuatroCaminos() {
        QFETCH(Camino, camino);
        QFETCH(QStringList, cambios);
        EscAlbaranGuardado(kEscOrigen);
        // Lines an earlier document left under the number.
        p::Linea(p::kAlbaran, kEscDestino, 9, QStringLiteral("VIEJA"), 1);
        const auto antes = p::Existencias();
        switch (camino) {
        case Camino::Ventana: EscPorVentana(); break;
        case Camino::Conversion: QCOMPARE(GenerarDocumento(p::kAlbaran, kEscOrigen, p::kAlbaran, kEscDestino, kEscFecha).numero, kEscDestino); break;
        case Camino::Importacion: EscPorImportacion(); break;
        case Camino::Escritor: EscPorEscritor(); break;
        }
        QCOMPARE(EscCabecera(p::kAlbaran, kEscDestino), QStringLiteral("1|2"));
        QStringList lineas = kEscLineas;
        // The import overwrites by number and line, and leaves any other line stored.
        if (camino == Camino::Importacion) lineas << "9|VIEJA||1|0|0|0";
        QCOMPARE(EscLineas(p::kAlbaran, kEscDestino), lineas);
        QCOMPARE(p::Cambios(antes), cambios);
        QCOMPARE(EscLineas(p::kAlbaran, kEscOrigen), kEscLineas);
    }

    // A delivery note made into an invoice by a conversion and by an
    // invoicing run: one reference line, no stock moved, the note marked.
    void facturaDeAlbaran_data() {
        QTest::addColumn<bool>("conversion");
        QTest::newRow("conversión") << true;
        QTest::newRow("facturación") << false;
    }
    void facturaDeAlbaran() {
        QFETCH(bool, conversion);
        EscAlbaranGuardado(kEscOrigen);
        p::Linea(p::kFactura, kEscDestino, 4, QStringLiteral("VIEJA"), 1);
        const auto antes = p::Existencias();
        if (conversion) {
            QCOMPARE(GenerarDocumento(p::kAlbaran, kEscOrigen, p::kFactura, kEscDestino, kEscFecha).numero, kEscDestino);
        } else {
            DatosFactura d;
            d.serie = QStringLiteral("24");
            d.secuencia = QStringLiteral("00031");
            d.fecha = kEscFecha;
            d.cliente = 1;
            d.albaranes = {kEscOrigen};
            QCOMPARE(CrearFactura(d).numero, kEscDestino);
        }
        QCOMPARE(EscCabecera(p::kFactura, kEscDestino), QStringLiteral("1|2"));
        QCOMPARE(EscLineas(p::kFactura, kEscDestino), QStringList{"1|ALBARA2400007||0|0|0|0"});
        QCOMPARE(p::Cambios(antes), QStringList{});
        QCOMPARE(p::Filas("SELECT Facturado FROM \"Cabecera Albaranes de Venta\" WHERE Numero = ?", {db::Valor(kEscOrigen)}),
                 QStringList{"Si"});
    }

    // Each path's mark on its source: invoiced or left as it stands, and
    // what it went into; a release clears both.
    void marcasDelOrigen_data() {
        QTest::addColumn<PasoMarca>("paso");
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");  // a conversion's target
        QTest::addColumn<bool>("antes");       // Facturado before
        QTest::addColumn<QString>("marca");    // Facturado|Documento after
        QTest::newRow("factura de venta") << PasoMarca::Factura << p::kAlbaran << QString() << false << "Si|En Factura nº 2400031";
        QTest::newRow("factura de compra") << PasoMarca::Factura << p::kAlbaranCompra << QString() << false
                                           << "Si|En Factura Compra nº 2400031";
        QTest::newRow("una por artículo") << PasoMarca::PorArticulos << p::kAlbaran << QString() << false << "Si|FACTURADO";
        QTest::newRow("pedido a factura") << PasoMarca::Conversion << p::kPedido << p::kFactura << false
                                          << "Si|En Facturas de Venta nº 2400031";
        QTest::newRow("albarán de compra a factura")
            << PasoMarca::Conversion << p::kAlbaranCompra << p::kFacturaCompra << false << "Si|En Facturas de Compra nº 2400031";
        QTest::newRow("presupuesto a pedido") << PasoMarca::Conversion << p::kPresupuesto << p::kPedido << false
                                              << "No|En Pedidos de Clientes nº 2400031";
        QTest::newRow("presupuesto facturado a pedido")
            << PasoMarca::Conversion << p::kPresupuesto << p::kPedido << true << "Si|En Pedidos de Clientes nº 2400031";
        QTest::newRow("albarán liberado") << PasoMarca::Liberacion << p::kAlbaran << QString() << true << "No|";
        QTest::newRow("albarán de compra liberado") << PasoMarca::Liberacion << p::kAlbaranCompra << QString() << true << "No|";
    }
    void marcasDelOrigen() {
        QFETCH(PasoMarca, paso);
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QFETCH(bool, antes);
        QFETCH(QString, marca);
        EscOrigenMarcado(origen, antes, antes ? QStringLiteral("En Factura nº 2400031") : QString());
        const tipos::Lado lado = tipos::TipoDe(origen)->lado;
        DatosFactura d;
        d.serie = QStringLiteral("24");
        d.secuencia = QStringLiteral("00031");
        d.fecha = kEscFecha;
        d.lado = lado;
        (lado == tipos::Lado::Ventas ? d.cliente : d.proveedor) = 1;
        d.albaranes = {kEscOrigen};
        switch (paso) {
        case PasoMarca::Factura: QCOMPARE(CrearFactura(d).numero, kEscDestino); break;
        case PasoMarca::PorArticulos: QCOMPARE(CrearFacturasArticulo(d).numeros, std::vector<std::int32_t>{kEscDestino}); break;
        case PasoMarca::Conversion: QCOMPARE(GenerarDocumento(origen, kEscOrigen, destino, kEscDestino, kEscFecha).numero, kEscDestino); break;
        case PasoMarca::Liberacion: LiberarAlbaran(kEscOrigen, lado); break;
        }
        QCOMPARE(p::Filas(db::SentenciaSql("SELECT Facturado, Documento FROM %1 WHERE Numero = ?", {db::Identificador::De(tipos::CabeceraDe(origen))}),
                          {db::Valor(kEscOrigen)}),
                 QStringList{marca});
    }

    // The writer's rules on rows given to it: the numbers kept or following,
    // a row in pesetas stored in euros, a kept early-payment row, a text cut
    // to its field; only the rows of the document's own move stock.
    void reglas() {
        const auto antes = p::Existencias();
        DocumentoEscrito d{p::kFactura, kEscDestino, 2, StockEscrito::Salida, {{QStringLiteral("Cliente"), db::Valor::Largo(1)}}, {}};
        FilaEscrita propia;
        propia.valores = {{QStringLiteral("Articulo"), QStringLiteral("A")}, {QStringLiteral("Cantidad"), 1.0f},
                          {QStringLiteral("Precio"), 10.0f}, {QStringLiteral("Descripcion"), QString(300, QLatin1Char('x'))}};
        FilaEscrita pesetas;
        pesetas.linea = 5;
        pesetas.moneda = 1;
        pesetas.mueveStock = false;
        pesetas.valores = {{QStringLiteral("Articulo"), QStringLiteral("B")}, {QStringLiteral("Cantidad"), 1.0f},
                           {QStringLiteral("Precio"), 1000.0f}, {QStringLiteral("Coste"), 500.0f}};
        FilaEscrita dto = pesetas;
        dto.linea.reset();
        dto.dtoPP = true;
        dto.valores = {{QStringLiteral("Descripcion"), QStringLiteral("Dto. PP: 2 %")}, {QStringLiteral("Cantidad"), db::Valor(-2.0)},
                       {QStringLiteral("Precio"), db::Valor(333.0)}};
        d.lineas = {propia, pesetas, dto};
        EscribirDocumento(d);
        const int tamano = BaseDatosCompartida().TableDefPtr(tipos::LineasDe(p::kFactura))->Campo(QStringLiteral("Descripcion"))->tamano;
        QVERIFY(tamano < 300);
        QCOMPARE(p::Filas("SELECT Linea, Articulo, length(Descripcion), Cantidad, Precio, Coste, Alto FROM "
                          "\"Lineas Facturas de Venta\" WHERE Numero = ? ORDER BY Linea",
                          {db::Valor(kEscDestino)}),
                 (QStringList{QStringLiteral("1|A|%1|1|10|0|0").arg(tamano), "5|B|0|1|6,01|3,01|0", "6||12|4|0|0|-1"}));
        QCOMPARE(p::Cambios(antes), QStringList{"A=9"});
    }
};

REGISTRAR_PRUEBA(PruebaEscrituraDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_EscrituraDocumento.moc"
