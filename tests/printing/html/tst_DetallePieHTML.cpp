// The detail rows and the foot of a document's HTML page: what each line
// item writes, the subtotals, article notes over rows, the delivery notes
// behind reference lines, the foot's figures and fields under its zero rule,
// the foot pushed down by the rows, and one invoice laid out by both engines
// at the same places. Euros with 2 decimals, quantities and discounts with
// 2, measures with 0.

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/printer/ImpresionGrabada.h"
#include "printing/html/modDocumentoHTML.h"
#include "printing/html/modPaginaHTML.h"
#include "printing/modImprimirDocumento.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"
#include "PaginaPrueba.h"

#include <map>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Campos;
using pruebas::kCabecera;
using pruebas::kDetalle;
using pruebas::kFacturas;
using pruebas::kPie;
using pruebas::kTamano;
using pruebas::LineaPrueba;
using pruebas::Registro;

namespace {

const QString kCompras = QStringLiteral("Facturas de Compra");
const QString kAlbaranesVenta = QStringLiteral("Albaranes de Venta");
const double kPaso = 10 * 28 / 567.0;  // a 10-point row

// Articles: CAJ in packs of 6, SINCAJ with no pack size, ML1 in linear
// metres; family 0 named, which an article-less line reads.
void Articulos() {
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("CAJ")},
                                           {QStringLiteral("Unidades Bulto"), 6},
                                           {QStringLiteral("Familia"), 5}});
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("SINCAJ")}, {QStringLiteral("Unidades Bulto"), 0}});
    Registro(QStringLiteral("Articulos"),
             {{QStringLiteral("Referencia"), QStringLiteral("ML1")}, {QStringLiteral("Tipo Articulo"), QStringLiteral("Metros Lineales")}});
    Registro(QStringLiteral("Familias"), {{QStringLiteral("Codigo"), 0}, {QStringLiteral("Nombre"), QStringLiteral("Varios")}});
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Nombre"), QStringLiteral("Reforma")}});
}

DocumentoImpreso Pagina(int numero = 1) {
    std::optional<DocumentoImpreso> d = pruebas::PaginaHTML(1, numero);
    if (!d) qFatal("sin formato");
    return *d;
}

// The detail texts as "row:text", "*" after a bold one; rows of 10-point
// items from "Alto Cabecera" 8.
QStringList Filas(const DocumentoImpreso& d) {
    QStringList r;
    for (const ElementoPagina& e : d.paginas.at(0).elementos) {
        if (e.zona != ZonaPagina::Detalle || e.texto.isEmpty()) continue;
        const int fila = qRound((e.y.Valor() - 8) / kPaso) + 1;
        r << QStringLiteral("%1:%2%3").arg(fila).arg(e.texto, e.estilo.negrita ? QStringLiteral("*") : QString());
    }
    return r;
}

const ElementoPagina* DeCampo(const DocumentoImpreso& d, ZonaPagina zona, const QString& campo) {
    for (const ElementoPagina& e : d.paginas.at(0).elementos)
        if (e.zona == zona && e.campo == campo) return &e;
    return nullptr;
}

}  // namespace

class PruebaDetallePieHTML : public QObject {
    Q_OBJECT
private slots:
    void init() {
        pruebas::EmpresaEnEuros({2, 0, 2, 2});
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QString());
        Articulos();
    }

    // One item on one line of document 1, as the page writes it.
    void campoDeLinea_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("descuento");
        QTest::addColumn<double>("re");
        QTest::addColumn<Campos>("otros");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        const Campos ancho{{QStringLiteral("NumeroAncho"), 2.0f}, {QStringLiteral("Ancho"), 60.0f}};
        const auto fila = [](const char* nombre, const QString& fichero, const char* articulo, double cantidad, double precio,
                             double descuento, double re, const Campos& otros, const char* campo, const char* texto) {
            QTest::newRow(nombre) << fichero << QString::fromUtf8(articulo) << cantidad << precio << descuento << re << otros
                                  << QString::fromUtf8(campo) << QString::fromUtf8(texto);
        };
        fila("Ancho 2x60 in a sale", kFacturas, "ML1", 1, 1, 0, 0, ancho, "Ancho", "2x60");
        fila("Ancho 60 in a purchase", kCompras, "ML1", 1, 1, 0, 0, ancho, "Ancho", "60");
        fila("Ancho 0", kFacturas, "ML1", 1, 1, 0, 0, {{QStringLiteral("NumeroAncho"), 2.0f}}, "Ancho", "");
        fila("24 in packs of 6", kFacturas, "CAJ", 24, 1, 0, 0, {}, "Cantidad Cajas", "4,00");
        fila("packs of quantity 0", kFacturas, "CAJ", 0, 1, 0, 0, {}, "Cantidad Cajas", "");
        fila("packs of size 0", kFacturas, "SINCAJ", 24, 1, 0, 0, {}, "Cantidad Cajas", "");
        fila("packs without an article", kFacturas, "", 24, 1, 0, 0, {}, "Cantidad Cajas", "");
        fila("discount with price 5 and quantity 0", kFacturas, "", 0, 5, 10, 0, {}, "Descuento", "10,00");
        fila("discount with neither", kFacturas, "", 0, 0, 10, 0, {}, "Descuento", "");
        // From the displayed values: 1,23 x 10.
        fila("Importe of 1,234 x 10", kFacturas, "", 1.234, 10, 0, 0, {}, "Importe", "12,30");
        fila("Importe with its discount", kFacturas, "ML1", 3, 10, 10, 0, {}, "Importe", "27,00");
        // 27,00 with 21 % IVA and 5,2 % RE, as stored.
        fila("Importe con IVA adds IVA and RE", kFacturas, "ML1", 3, 10, 10, 5.2, {}, "Importe con IVA", "34,07");
        fila("Importe con IVA of nothing", kFacturas, "ML1", 0, 10, 10, 5.2, {}, "Importe con IVA", "");
        fila("Precio con IVA", kFacturas, "ML1", 3, 10, 0, 5.2, {}, "Precio con IVA", "12,10");
        fila("Cantidad with its unit", kFacturas, "ML1", 3, 10, 0, 0, {}, "Cantidad", "3,00 ML");
        fila("family 0 without an article", kFacturas, "", 1, 1, 0, 0, {}, "Nombre Familia Articulo", "Varios");
        // The page's line has no work name.
        fila("Nombre Obra", kCompras, "ML1", 1, 1, 0, 0, {{QStringLiteral("Obra"), 7}}, "Nombre Obra", "");
        fila("a field of the line", kCompras, "ML1", 1, 1, 0, 0, {{QStringLiteral("Obra"), 7}}, "Obra", "7");
        fila("Hora Inicio without the field", kFacturas, "ML1", 1, 1, 0, 0, {}, "Hora Inicio", "");
    }
    void campoDeLinea() {
        QFETCH(QString, fichero);
        QFETCH(QString, articulo);
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QFETCH(double, descuento);
        QFETCH(double, re);
        QFETCH(Campos, otros);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        pruebas::Formato(1, fichero);
        pruebas::Item(1, kDetalle, 1, campo, 5, 0);
        pruebas::Documento(fichero, 1, {}, {{articulo, cantidad, precio, descuento, 21, re, 0, otros}});
        const DocumentoImpreso d = Pagina();
        const ElementoPagina* e = DeCampo(d, ZonaPagina::Detalle, campo);
        QVERIFY(e);
        QCOMPARE(e->texto, texto);
        QCOMPARE(e->x, Medida::Simple(5));
    }

    // A line table that has start and end times: a short time of day, empty
    // without a value.
    void horas() {
        const QString lineas = QStringLiteral("Lineas Facturas de Venta");
        for (const char* campo : {"Hora Inicio", "Hora Fin"})
            BaseDatosCompartida().AppendField(lineas, db::DefinicionCampo::De(QString::fromUtf8(campo), db::TipoCampo::Fecha));
        BaseDatosCompartida().OlvidarDefiniciones();
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Hora Inicio"), 2, 0);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Hora Fin"), 5, 0);
        pruebas::Documento(kFacturas, 1, {},
                           {{QString(), 1, 1, 0, 0, 0, 0, {{QStringLiteral("Hora Inicio"), QDateTime(QDate(1899, 12, 30), QTime(8, 5, 40))}}}});
        QCOMPARE(Filas(Pagina()), QStringList{QStringLiteral("1:08:05")});
    }

    // The subtotals of "Total Partida" lines: what the amounts since the last
    // one added up, 0,00 for two in a row; none with "Importe" before
    // "Descripcion"; with two "Importe" items every line adds twice.
    void totalPartida_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("filas");
        const QString d = QStringLiteral("Descripcion"), i = QStringLiteral("Importe"), f = QStringLiteral("Texto Fijo");
        QTest::newRow("Descripcion before Importe")
            << QStringList{d, i}
            << QStringList{"1:A", "1:10,00", "2:B", "2:5,00", "3:Total Partida", "3:15,00", "4:C", "4:2,00",
                           "5:Total Partida", "5:2,00", "6:Total Partida", "6:0,00"};
        QTest::newRow("Importe before Descripcion")
            << QStringList{i, d}
            << QStringList{"1:10,00", "1:A", "2:5,00", "2:B", "3:Total Partida", "4:2,00", "4:C", "5:Total Partida",
                           "6:Total Partida"};
        QTest::newRow("Importe twice")
            << QStringList{d, i, i}
            << QStringList{"1:A", "1:10,00", "1:10,00", "2:B", "2:5,00", "2:5,00", "3:Total Partida", "3:30,00", "3:0,00",
                           "4:C", "4:2,00", "4:2,00", "5:Total Partida", "5:4,00", "5:0,00", "6:Total Partida", "6:0,00",
                           "6:0,00"};
        // A fixed text on every row.
        QTest::newRow("a fixed text") << QStringList{f}
                                      << QStringList{"1:-", "2:-", "3:-", "4:-", "5:-", "6:-"};
    }
    void totalPartida() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, filas);
        pruebas::Formato(1, kFacturas);
        for (int k = 0; k < items.size(); ++k)
            pruebas::Item(1, kDetalle, k + 1, items[k], 2 + 5 * k, 0, {{QStringLiteral("Texto"), QStringLiteral("-")}});
        const auto linea = [](const char* descripcion, double precio) {
            return LineaPrueba{QString(), precio == 0 ? 0.0 : 1.0, precio, 0, 21, 0, 0,
                               {{QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)}}};
        };
        pruebas::Documento(kFacturas, 1, {},
                           {linea("A", 10), linea("B", 5), linea("Total Partida", 0), linea("C", 2), linea("Total Partida", 0),
                            linea("Total Partida", 0)});
        QCOMPARE(Filas(Pagina()), filas);
    }

    // Observations of 100 characters whose last blank within 70 is the 60th:
    // two rows, the line's later item on the second, the next line below.
    void observaciones() {
        const QString obs = QString(59, QLatin1Char('a')) + QLatin1Char(' ') + QString(40, QLatin1Char('b'));
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("OBS")}, {QStringLiteral("Observaciones"), obs}});
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Observaciones Articulo"), 1, 0);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Descripcion"), 15, 0);
        const auto linea = [](const char* articulo, const char* descripcion) {
            return LineaPrueba{QString::fromUtf8(articulo), 1, 1, 0, 0, 0, 0,
                               {{QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)}}};
        };
        pruebas::Documento(kFacturas, 1, {}, {linea("OBS", "uno"), linea("ML1", "dos")});
        const DocumentoImpreso d = Pagina();
        QCOMPARE(Filas(d), (QStringList{QStringLiteral("1:") + obs.left(60), QStringLiteral("2:") + obs.mid(60),
                                        QStringLiteral("2:uno"), QStringLiteral("3:dos")}));
    }

    // The notes behind reference lines: a row each with "Detalle" off; with
    // it on, a bold heading at the first "Descripcion" item's Horizontal
    // (unless "Sin Cabecera") and the note's lines; a missing note, a number
    // that does not read and an empty note write nothing.
    void albaranes_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<bool>("detalle");
        QTest::addColumn<int>("sinCabecera");  // -1: the format row has no such field
        QTest::addColumn<bool>("conDescripcion");
        QTest::addColumn<QStringList>("filas");
        const QStringList lineas{"1:-", "1:Tablero", "1:10,00", "2:Albarán nº 1500042 del 03-06-2015*", "3:-", "3:Tabla A",
                                 "3:2x60", "3:10,00", "4:-", "4:Tabla B", "4:3,50", "5:-", "5:Total Partida", "5:23,50"};
        QTest::newRow("summary rows")
            << kFacturas << false << -1 << true
            << QStringList{"1:-", "1:Tablero", "1:10,00", "2:-", "2:Albarán nº 1500042 del 03-06-2015", "2:13,50", "3:-",
                           "3:Albarán nº 1500044 del ", "3:0,00", "4:-", "4:Total Partida", "4:10,00"};
        QTest::newRow("with their lines, no such field") << kFacturas << true << -1 << true << lineas;
        QTest::newRow("Sin Cabecera No") << kFacturas << true << 0 << true << lineas;
        QTest::newRow("Sin Cabecera Yes")
            << kFacturas << true << 1 << true
            << QStringList{"1:-", "1:Tablero", "1:10,00", "2:-", "2:Tabla A", "2:2x60", "2:10,00", "3:-", "3:Tabla B", "3:3,50",
                           "4:-", "4:Total Partida", "4:23,50"};
        QTest::newRow("without a Descripcion item")
            << kFacturas << true << -1 << false
            << QStringList{"1:-", "1:10,00", "2:-", "2:2x60", "2:10,00", "3:-", "3:3,50", "4:-"};
        // A purchase invoice reads the purchase notes, their measures without a count.
        QTest::newRow("a purchase invoice")
            << kCompras << true << -1 << true
            << QStringList{"1:-", "1:Tablero", "1:10,00", "2:Albarán nº 1500042 del 05-06-2015*", "3:-", "3:Compra A", "3:60",
                           "3:4,00", "4:-", "4:Total Partida", "4:14,00"};
    }
    void albaranes() {
        QFETCH(QString, fichero);
        QFETCH(bool, detalle);
        QFETCH(int, sinCabecera);
        QFETCH(bool, conDescripcion);
        QFETCH(QStringList, filas);
        Campos formato{{kDetalle, detalle}};
        if (sinCabecera >= 0) {
            BaseDatosCompartida().AppendField(QStringLiteral("Formatos Impresion Documentos"),
                                              db::DefinicionCampo::De(QStringLiteral("Sin Cabecera"), db::TipoCampo::SiNo));
            BaseDatosCompartida().OlvidarDefiniciones();
            formato.push_back({QStringLiteral("Sin Cabecera"), sinCabecera == 1});
        }
        pruebas::Formato(1, fichero, formato);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Texto Fijo"), 1, 0, {{QStringLiteral("Texto"), QStringLiteral("-")}});
        // Right-aligned, italic and not bold: the heading is none of these.
        if (conDescripcion)
            pruebas::Item(1, kDetalle, 2, QStringLiteral("Descripcion"), 9, 0,
                          {{QStringLiteral("Alineacion"), QStringLiteral("Derecha")}, {QStringLiteral("Cursiva"), true}});
        pruebas::Item(1, kDetalle, 3, QStringLiteral("Ancho"), 12, 0);
        pruebas::Item(1, kDetalle, 4, QStringLiteral("Importe"), 15, 0);
        pruebas::DocumentoConAlbaranes(fichero);
        const DocumentoImpreso d = Pagina();
        QCOMPARE(Filas(d), filas);
        const QString encabezado = filas.value(3).mid(2);
        if (!encabezado.endsWith(QLatin1Char('*'))) return;
        const ElementoPagina* e = nullptr;
        for (const ElementoPagina& x : d.paginas.at(0).elementos)
            if (x.texto == encabezado.chopped(1)) e = &x;
        QVERIFY(e);
        QCOMPARE(e->x, Medida::Simple(9));
        QCOMPARE(NumeroConPunto(e->y), QStringLiteral("8.49382716049383"));
        // Three lines: its opening, the heading, its closing.
        QCOMPARE(LineasElementoHTML(*e),
                 (QStringList{QStringLiteral("<font face='Arial'><b><div style='LEFT: 9cm; POSITION: absolute; TOP: 8.49382716049383cm; "
                                             "font-size: 10pt; color:#000000'>"),
                              encabezado.chopped(1), QStringLiteral("</div></b></font>")}));
    }

    // A note kept in pesetas in a euro invoice: its lines with the peseta
    // decimals; its summary row's total in euros.
    void albaranOtraMoneda_data() {
        QTest::addColumn<bool>("detalle");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("its lines") << true << QStringList{"1:Albarán nº 1500042 del *", "2:1.664"};
        QTest::newRow("its row") << false << QStringList{"1:Albarán nº 1500042 del ", "1:10,00"};
    }
    void albaranOtraMoneda() {
        QFETCH(bool, detalle);
        QFETCH(QStringList, filas);
        pruebas::Formato(1, kFacturas, {{kDetalle, detalle}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 2, 0);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Importe"), 15, 0);
        pruebas::Documento(kAlbaranesVenta, 1500042, {{QStringLiteral("Moneda"), std::int16_t(1)}}, {{QString(), 1, 1663.86, 0, 0, 0, 0}});
        pruebas::Documento(kFacturas, 1, {}, {{QStringLiteral("ALBARA1500042"), 0, 0, 0, 0, 0, 0}});
        QStringList vistas = Filas(Pagina());
        // The heading row's bold mark only where the note's lines follow.
        QCOMPARE(vistas, filas);
    }

    // A note's line that reads as a reference is an ordinary row of the
    // note: the note it names is not written.
    void referenciaEnAlbaran() {
        pruebas::Formato(1, kFacturas, {{kDetalle, true}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 2, 0);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Articulo"), 9, 0);
        pruebas::Documento(kAlbaranesVenta, 1500042, {},
                           {pruebas::LineaDescrita(QStringLiteral("ALBARA1500043"), QStringLiteral("Dentro"), 1, 1)});
        pruebas::Documento(kAlbaranesVenta, 1500043, {}, {pruebas::LineaDescrita(QString(), QStringLiteral("Otra"), 1, 1)});
        pruebas::Documento(kFacturas, 1, {}, {{QStringLiteral("ALBARA1500042"), 0, 0}});
        QCOMPARE(Filas(Pagina()), (QStringList{"1:Albarán nº 1500042 del *", "2:Dentro", "2:ALBARA1500043"}));
    }

    // A note's rows push the foot down as a document's do: 2 lines and the
    // heading of a note of 29 lines end on row 32.
    void albaranEmpujaPie() {
        pruebas::Formato(1, kFacturas, {{kDetalle, true},
                                        {QStringLiteral("Alto Cabecera"), 9.0f},
                                        {QStringLiteral("Alto"), 29.7f},
                                        {QStringLiteral("Alto Pie"), 6.0f}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0);
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 3, 0.5, {{QStringLiteral("Texto"), QStringLiteral("Pie")}});
        pruebas::Documento(kAlbaranesVenta, 1500042, {}, std::vector<LineaPrueba>(29, LineaPrueba{QString(), 1, 1}));
        pruebas::Documento(kFacturas, 1, {},
                           {{QString(), 1, 1}, {QString(), 1, 1}, {QStringLiteral("ALBARA1500042"), 0, 0}});
        const ElementoPagina* pie = DeCampo(Pagina(), ZonaPagina::Pie, QStringLiteral("Texto Fijo"));
        QVERIFY(pie);
        QCOMPARE(QString::number(pie->y.Valor(), 'f', 4), QStringLiteral("25.8086"));
    }

    // The foot of an invoice with a line at 16 % IVA and 0,5 % RE and one at
    // 4 %, a 2,5 % early-payment discount, 15 % retention, expenses 15 and
    // carriage 2,5, of client 1 in zone 3 with agent 4, two receipts.
    void pie_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        const auto fila = [](const char* campo, const char* texto) {
            QTest::newRow(campo) << QString::fromUtf8(campo) << QString::fromUtf8(texto);
        };
        fila("Suma Bruto", "150,00");
        fila("Importe Dto. PP.", "3,75");
        // Without its point it is no foot name, and no field either.
        fila("Importe Dto. PP", "");
        fila("Suma Neto", "146,25");
        // With the retention of 15 % of 146,25 taken off.
        fila("Total", "159,85");
        // Concepts the totals do not define give the total.
        fila("Suma Trabajos", "159,85");
        fila("Suma Materiales", "159,85");
        fila("Bruto menos Dto.Lin.", "159,85");
        fila("Dto. PP. Calculado", "159,85");
        fila("Total Cantidad", "");
        fila("Base Imponible 1", "97,50");
        fila("Base Imponible 2", "48,75");
        fila("Base Imponible 3", "");
        fila("IVA 1", "16");
        fila("IVA 2", "4");
        fila("IVA 3", "");
        fila("IVA 5", "");
        fila("Base Imponible 5", "");
        fila("Importe IVA 1", "15,60");
        fila("Importe IVA 4", "");
        fila("RE 1", "0,5");
        fila("RE 5", "");
        fila("Importe RE 1", "0,49");
        fila("Importe RE 3", "");
        fila("% Dto. PP.", "2,50");
        fila("% IRPF", "15");
        fila("Importe IRPF", "2,50");
        fila("Gastos", "15,00");
        fila("Portes", "2,50");
        fila("% Retencion", "15,00");
        fila("Numero 2º Recibo", "12");
        fila("Importe 1º Recibo", "100,00");
        fila("Vencimiento 3º Recibo", "");
        fila("Nombre Forma de Pago", "Contado");
        fila("Razon Social Cliente", "Maderas del Norte S.L.");
        fila("Zona Cliente", "3 - NORTE");
        fila("Codigo Postal Cliente", "08001");
        fila("Nombre Representante", "Ana Ruiz");
        fila("Numero", "15/00023");
        fila("Tipo Portes", "DEBIDOS");
        // The record's own fields as they stand: no five digits, no decimals code.
        fila("Codigo Postal", "8001");
        fila("Descuento PP", "2,5");
        fila("Fecha", "05-03-2024");
        fila("numero", "1500023");
    }
    void pie() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Contado")}});
        Registro(QStringLiteral("Zonas"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("NORTE")}});
        Registro(QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Nombre"), QStringLiteral("Ana Ruiz")}});
        Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1},
                                              {QStringLiteral("Razon Social"), QStringLiteral("Maderas del Norte S.L.")},
                                              {QStringLiteral("Zona"), 3},
                                              {QStringLiteral("Codigo Postal"), 8001}});
        for (int k : {1, 2})
            Registro(pruebas::kRecibos, {{QStringLiteral("Numero Recibo"), 10 + k},
                                         {QStringLiteral("Factura"), 1500023},
                                         {QStringLiteral("Vencimiento"), QDate(2024, k, 28)},
                                         {QStringLiteral("Importe"), 100.0f},
                                         {QStringLiteral("Moneda"), std::int16_t(2)}});
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kPie, 1, campo, 15, 1);
        pruebas::Documento(kFacturas, 1500023,
                           {{QStringLiteral("Cliente"), 1},
                            {QStringLiteral("Representante"), 4},
                            {QStringLiteral("Forma de Pago"), 2},
                            {QStringLiteral("Descuento PP"), 2.5f},
                            {QStringLiteral("Retencion"), 15.0f},
                            {QStringLiteral("Gastos"), 15.0f},
                            {QStringLiteral("Portes"), 2.5f},
                            {QStringLiteral("Tipo Portes"), QStringLiteral("p")},
                            {QStringLiteral("Codigo Postal"), 8001},
                            {QStringLiteral("Fecha"), QDate(2024, 3, 5)}},
                           {{QStringLiteral("A"), 1, 100, 0, 16, 0.5, 0}, {QStringLiteral("B"), 2, 25, 0, 4, 0, 0}});
        const DocumentoImpreso d = Pagina(1500023);
        const ElementoPagina* e = DeCampo(d, ZonaPagina::Pie, campo);
        // Every item holds its place, written or blank.
        QVERIFY(e);
        QCOMPARE(e->texto, texto);
        QCOMPARE(NumeroConPunto(e->y), QStringLiteral("25.7"));
    }

    // The zero rule: a fixed text that reads as the number zero is blanked.
    void ceros_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("blanco");
        for (const char* t : {"0", "0,00", "-0", "00000"}) QTest::newRow(t) << QString::fromUtf8(t) << true;
        for (const char* t : {"0049", "15/00023", "05-03-2024", "1.234,50", "Si"}) QTest::newRow(t) << QString::fromUtf8(t) << false;
    }
    void ceros() {
        QFETCH(QString, texto);
        QFETCH(bool, blanco);
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 15, 1, {{QStringLiteral("Texto"), texto}});
        pruebas::Documento(kFacturas, 1, {}, {});
        QCOMPARE(DeCampo(Pagina(), ZonaPagina::Pie, QStringLiteral("Texto Fijo"))->texto, blanco ? QString() : texto);
    }

    // Other kinds and currencies, on a line of 100 euros (or their pesetas)
    // at 16 % IVA less 15 % retention where the kind keeps one: a sales note's retention without its amount; a document
    // in pesetas (its totals converted, its buckets not);
    // the total in the other currency both ways; a missing record's totals
    // blank.
    void otrosDocumentos_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<int>("principal");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        const QString notas = QStringLiteral("Notas de Venta");
        QTest::newRow("a note's % Retencion") << notas << 2 << 2 << 1 << QStringLiteral("% Retencion") << QStringLiteral("15,00");
        QTest::newRow("a note's Importe Retencion") << notas << 2 << 2 << 1 << QStringLiteral("Importe Retencion") << QString();
        QTest::newRow("a purchase's % Retencion") << kCompras << 2 << 2 << 1 << QStringLiteral("% Retencion") << QString();
        QTest::newRow("pesetas: Total") << kFacturas << 2 << 1 << 1 << QStringLiteral("Total") << QStringLiteral("101,00");
        QTest::newRow("pesetas: Base Imponible 1") << kFacturas << 2 << 1 << 1 << QStringLiteral("Base Imponible 1")
                                                   << QStringLiteral("16.639");
        QTest::newRow("Total Euros, euros main") << kFacturas << 2 << 2 << 1 << QStringLiteral("Total Euros") << QStringLiteral("16.805");
        QTest::newRow("Total Euros, pesetas main") << kFacturas << 1 << 1 << 1 << QStringLiteral("Total Euros") << QStringLiteral("101,00");
        QTest::newRow("no such record: Total") << kFacturas << 2 << 2 << 9 << QStringLiteral("Total") << QString();
        QTest::newRow("no such record: IVA 1") << kFacturas << 2 << 2 << 9 << QStringLiteral("IVA 1") << QString();
    }
    void otrosDocumentos() {
        QFETCH(QString, fichero);
        QFETCH(int, principal);
        QFETCH(int, moneda);
        QFETCH(int, numero);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        gMonedaPrincipal = std::int16_t(principal);
        pruebas::Formato(1, fichero);
        pruebas::Item(1, kPie, 1, campo, 15, 1);
        const double precio = moneda == 1 ? 16638.6 : 100;
        Campos cabecera{{QStringLiteral("Moneda"), std::int16_t(moneda)}};
        if (fichero != kCompras) cabecera.push_back({QStringLiteral("Retencion"), 15.0f});
        pruebas::Documento(fichero, 1, cabecera, {{QStringLiteral("A"), 1, precio, 0, 16, 0, 0}});
        const ElementoPagina* e = DeCampo(Pagina(numero), ZonaPagina::Pie, campo);
        QVERIFY(e);
        QCOMPARE(e->texto, texto);
    }

    // A memo of the header at width 20 in pieces at the item's pitch from
    // its foot place, moved down with the rest of the foot when 32 rows
    // reach it; the closing step writes nothing more.
    void memoEnPiezas_data() {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QStringList>("arribas");
        QTest::newRow("in place") << 0
                                  << QStringList{"24.2000007629395", "24.6938279234333", "25.1876550839271"};
        // Row 32 starts at 9 + 31 x 280/567 = 24.30864 cm, 0.60864 below the
        // foot's top (29.7 - 6 = 23.7); the foot goes down to 1 cm below it,
        // by 1.60864, and the first piece with it from 24.2 to 25.80864
        // (25.8086414337158, added in single precision); each later piece a
        // row of 280/567 = 0.49383 below the one before.
        QTest::newRow("after 32 rows") << 32 << QStringList{"25.8086414337158", "26.3024685942096", "26.7962957547035"};
    }
    void memoEnPiezas() {
        QFETCH(int, lineas);
        QFETCH(QStringList, arribas);
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QStringLiteral("20"));
        pruebas::Formato(1, kFacturas,
                         {{QStringLiteral("Alto Cabecera"), 9.0f}, {QStringLiteral("Alto"), 29.7f}, {QStringLiteral("Alto Pie"), 6.0f}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0);
        pruebas::Item(1, kPie, 1, QStringLiteral("Observaciones"), 2, 0.5);
        pruebas::Factura(1, lineas, {{QStringLiteral("Observaciones"), QStringLiteral("Pago a treinta dias desde la fecha de la factura")}});
        const DocumentoImpreso d = Pagina();
        QStringList vistos, textos;
        for (const ElementoPagina& e : d.paginas.at(0).elementos)
            if (e.zona == ZonaPagina::Pie) {
                vistos << NumeroConPunto(e.y);
                textos << e.texto;
            }
        QCOMPARE(vistos, arribas);
        QCOMPARE(textos, (QStringList{QStringLiteral("Pago a treinta dias "), QStringLiteral("desde la fecha de "),
                                      QStringLiteral("la factura")}));
    }

    // One invoice that fits a page, laid out by both engines: every
    // left-aligned item of its header, lines and foot at the same left and
    // top; its page passes xmllint.
    void dosMotores() {
        Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("Maderas & Hijos")}});
        pruebas::Formato(1, kFacturas, {{QStringLiteral("Alto Cabecera"), 9.0f}});
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Numero"), 2, 1);
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Razon Social Cliente"), 2, 2.5, {{kTamano, std::uint8_t(12)}});
        pruebas::Item(1, kCabecera, 3, QStringLiteral("Fecha"), 12, 1);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Articulo"), 1, 0);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Descripcion"), 3, 0, {{kTamano, std::uint8_t(9)}});
        pruebas::Item(1, kDetalle, 3, QStringLiteral("Cantidad"), 11, 0);
        pruebas::Item(1, kDetalle, 4, QStringLiteral("Importe"), 18, 0, {{QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 2, 0.5, {{QStringLiteral("Texto"), QStringLiteral("Base")}});
        pruebas::Item(1, kPie, 2, QStringLiteral("Base Imponible 1"), 5, 0.5);
        pruebas::Item(1, kPie, 3, QStringLiteral("Total"), 5, 1.5, {{kTamano, std::uint8_t(14)}});
        pruebas::Item(1, kPie, 4, QStringLiteral("Nombre Forma de Pago"), 10, 1.5);
        pruebas::Factura(1, 12, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QDate(2024, 3, 5)}});
        const DocumentoImpreso html = Pagina();
        impresion::FuenteImpresion arial;
        arial.nombre = QStringLiteral("Arial");
        arial.tamano = 10;
        std::vector<impresion::Primitiva> nada;
        impresion::SuperficieGrabada superficie(&nada);
        MetricasSuperficie metricas(superficie);
        const std::optional<DocumentoImpreso> papel = ComponerDocumento(1, 1, false, metricas, EstadoImpresora{arial});
        QVERIFY(papel);
        QCOMPARE(int(papel->paginas.size()), 1);
        // The n-th element of each item, by zone and name.
        using Clave = std::tuple<int, QString, int>;
        const auto posiciones = [](const DocumentoImpreso& d) {
            std::map<Clave, std::pair<double, double>> r;
            std::map<std::pair<int, QString>, int> vistos;
            for (const ElementoPagina& e : d.paginas.at(0).elementos) {
                if (e.tipo != ElementoPagina::Tipo::Texto || e.campo == QLatin1String("Importe")) continue;
                const int n = vistos[{int(e.zona), e.campo}]++;
                r[{int(e.zona), e.campo, n}] = {e.x.Valor(), e.y.Valor()};
            }
            return r;
        };
        const auto enHtml = posiciones(html);
        const auto enPapel = posiciones(*papel);
        QCOMPARE(enHtml.size(), std::size_t(3 + 12 * 3 + 4));
        QCOMPARE(enPapel.size(), enHtml.size());
        for (const auto& [clave, sitio] : enHtml) {
            const auto otro = enPapel.find(clave);
            QVERIFY2(otro != enPapel.end(), qPrintable(std::get<1>(clave)));
            const QString que = QStringLiteral("%1 %2").arg(std::get<1>(clave)).arg(std::get<2>(clave));
            QVERIFY2(qAbs(otro->second.first - sitio.first) < 1e-5, qPrintable(que));
            QVERIFY2(qAbs(otro->second.second - sitio.second) < 1e-5, qPrintable(que));
        }
        const QString pagina = GenerarDocumentoHTML(1, 1);
        QVERIFY(!pagina.isEmpty());
        QCOMPARE(pruebas::FaltasPagina(pagina), QString());
    }
};

REGISTRAR_PRUEBA(PruebaDetallePieHTML)

}  // namespace PRUEBA_UNICA

#include "tst_DetallePieHTML.moc"
