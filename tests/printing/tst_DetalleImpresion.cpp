// The detail area of a printed document: what each line item prints, the
// subtotal of "Total Partida" lines, article notes over rows, the delivery
// notes of an invoice and the article pictures of a budget. Euros with 2
// decimals, quantities and discounts with 2, measures with 0.

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "printing/modImprimirDocumento.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"
#include "ComposicionPrueba.h"

#include <QImage>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Campos;
using pruebas::Cm;
using pruebas::Componer;
using pruebas::Registro;

namespace {

const QString kDetalle = QStringLiteral("Detalle");
const QString kCabecera = QStringLiteral("Cabecera");
const QString kPresupuestos = QStringLiteral("Presupuestos de Venta");
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kTamano = QString::fromUtf8("Tamaño");
// 280 / 567 = 0.49383 cm. Filas divides by this to turn heights back into row numbers, so it holds
// for items of 10 points alone.
const double kPaso = 10 * 28 / 567.0;  // a 10-point row

const pruebas::Euros kMoneda{2, 0, 2, 2};

// Articles: ML1 in linear metres, U1 in units of family 0 (which has no
// row), F5 of family 5 "Herrajes", with a colour and a date.
void Articulos() {
    // The kind of article gives the unit printed after a quantity: linear metres show "ML" and
    // units "U.".
    Registro(QStringLiteral("Articulos"),
             {{QStringLiteral("Referencia"), QStringLiteral("ML1")}, {QStringLiteral("Tipo Articulo"), QStringLiteral("Metros Lineales")}});
    // Family 0 is set on the article but has no row in "Familias", so its name has to come out
    // blank.
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("U1")},
                                           {QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades")},
                                           {QStringLiteral("Familia"), 0}});
    Registro(QStringLiteral("Familias"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Herrajes")}});
    // No kind is given here, since this article serves for the family, the colour and the date,
    // not for a unit.
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("F5")},
                                           {QStringLiteral("Familia"), 5},
                                           {QStringLiteral("Color"), QStringLiteral("Roble")},
                                           {QStringLiteral("Fecha Alta"), QDate(2015, 6, 3)}});
    // For the purchase lines, which carry a work of their own.
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Nombre"), QStringLiteral("Reforma Calle Mayor")}});
}

// One line of document 1 of the kind 'fichero'.
void Documento(const QString& fichero, const QString& articulo, double cantidad, double precio, double descuento, double iva,
               const Campos& otros = {}) {
    // The header fields stay empty and the record is number 1; 'otros' adds the fields of the line
    // that have no parameter, such as "NumeroAncho".
    pruebas::Documento(fichero, 1, {}, {{articulo, cantidad, precio, descuento, iva, 0, 0, otros}});
}

// The detail texts of the model in order, as "row:text", "*" after a bold
// one; rows of 10-point items from "Alto Cabecera" 'alto'; page 2 on with
// "p<n> " before.
QStringList Filas(const DocumentoImpreso& d, double alto = 8) {
    QStringList r;
    for (std::size_t p = 0; p < d.paginas.size(); ++p)
        for (const ElementoPagina* e : pruebas::Textos(d.paginas[p])) {
            // The header's items and the notice of a following page lie outside the detail zone
            // and would spoil the row count.
            if (e->zona != ZonaPagina::Detalle) continue;
            // With 'alto' 8 a text at 8.9877 is 0.9877 / 0.49383 = 2 steps down, so row 3.
            // Rounding absorbs small differences in the height; a wrong 'alto' shifts the rows.
            const int fila = qRound((e->y.Valor() - alto) / kPaso) + 1;
            // Row and page go in first and the text last, in one step with its mark, so a percent
            // sign within the text is not taken for a place to fill.
            r << QStringLiteral("%1%2:%3%4")
                     .arg(p ? QStringLiteral("p%1 ").arg(p + 1) : QString())
                     .arg(fila)
                     .arg(e->texto, e->estilo.negrita ? QStringLiteral("*") : QString());
        }
    return r;
}

// Looks at the first page alone and gives the first match, or null if the field left no element.
// The pointer leads into 'd'.
const ElementoPagina* DeCampo(const DocumentoImpreso& d, const QString& campo) {
    for (const ElementoPagina& e : d.paginas.front().elementos)
        if (e.zona == ZonaPagina::Detalle && e.campo == campo) return &e;
    return nullptr;
}

// 64 + 1 + 64 + 1 + 20 = 150 characters. A limit from 65 to 84 cuts them into 65, 65 and 20.
QString Observaciones150() {
    // Blanks at the 65th and 130th characters only.
    return QString(64, QLatin1Char('a')) + QLatin1Char(' ') + QString(64, QLatin1Char('b')) + QLatin1Char(' ') +
           QString(20, QLatin1Char('c'));
}

// A picture file of 40 x 20 pixels, or a file that is none.
QString Imagen(const QString& nombre, bool legible) {
    // The name has no directory, so the file lands in the current one. It is returned for use as
    // the article's "Archivo Imagen".
    if (legible) {
        QImage imagen(40, 20, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        imagen.fill(Qt::darkRed);
        // A helper outside the test class cannot end the test with a QVERIFY, so a failure here
        // stops the whole run.
        if (!imagen.save(nombre)) qFatal("imagen");
    } else {
        // The file exists but cannot be read as a picture. It is closed when the block ends, so
        // its text is written before the name is returned.
        QFile f(nombre);
        if (!f.open(QIODevice::WriteOnly)) qFatal("fichero");
        f.write("no es una imagen");
    }
    return nombre;
}

}  // namespace

// These tests look at the composed page model, not at a print: each one stores a format with its
// items and a document, composes them and compares the elements with their rows or heights.
class PruebaDetalleImpresion : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Sets the number formats that the expected texts below rely on.
        pruebas::EmpresaEnEuros(kMoneda);
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QString());
        // The picture tests change this option, so it is written anew before each test and a "Si"
        // cannot reach the next one.
        GuardarOpcion(QStringLiteral("ImagenesArticulos"), QString());
        Articulos();
    }

    // One item on one line: the budget line of 3 linear metres at 10,00 less
    // 10 % with 21 % IVA, measures 2 x 60, and the blank-when-zero rules.
    void campoDeLinea_data() {
        // A column for each value of the line, then the item to print and its text. The expected
        // text may be empty, which means a blank item.
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("descuento");
        QTest::addColumn<double>("iva");
        QTest::addColumn<Campos>("otros");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        const QString ml = QStringLiteral("ML1");
        const QString pedido = QStringLiteral("Pedidos a Proveedores");
        // Two pieces of width 60: the pair from which "2x60" is made.
        const Campos ancho{{QStringLiteral("NumeroAncho"), 2.0f}, {QStringLiteral("Ancho"), 60.0f}};
        // These rows share one line and differ in the item alone, so their amounts can be checked
        // against one another.
        const auto fila = [&](const char* nombre, const QString& campo, const QString& texto) {
            QTest::newRow(nombre) << kPresupuestos << ml << 3.0 << 10.0 << 10.0 << 21.0 << ancho << campo << texto;
        };
        // The unit comes from the article ML1, not from the line.
        fila("Cantidad", QStringLiteral("Cantidad"), QStringLiteral("3,00 ML"));
        fila("Precio", QStringLiteral("Precio"), QStringLiteral("10,00"));
        // 10,00 x 1,21 = 12,10: the tax is added but the 10 % discount is not taken off the price.
        fila("Precio con IVA", QStringLiteral("Precio con IVA"), QStringLiteral("12,10"));
        fila("Descuento", QStringLiteral("Descuento"), QStringLiteral("10,00"));
        // 3 x 10,00 less 10 % is 27,00.
        fila("Importe", QStringLiteral("Importe"), QStringLiteral("27,00"));
        // The tax goes on the discounted amount: 27,00 x 1,21 = 32,67.
        fila("Importe con IVA", QStringLiteral("Importe con IVA"), QStringLiteral("32,67"));
        fila("Ancho", QStringLiteral("Ancho"), QStringLiteral("2x60"));
        fila("IVA", QStringLiteral("IVA"), QStringLiteral("21"));
        fila("Articulo", QStringLiteral("Articulo"), ml);
        // The same line in a purchase order shows the measure alone, although its count of 2 is
        // set.
        QTest::newRow("Ancho in a purchase order") << pedido << ml << 3.0 << 10.0 << 10.0 << 21.0 << ancho
                                                   << QStringLiteral("Ancho") << QStringLiteral("60");
        // With no count there is no "0x" before the measure.
        QTest::newRow("Largo without a count") << kPresupuestos << ml << 3.0 << 10.0 << 0.0 << 21.0
                                               << Campos{{QStringLiteral("Largo"), 250.0f}} << QStringLiteral("Largo")
                                               << QStringLiteral("250");
        // The measure decides: when it is 0 the count is dropped as well, so no "2x0" or "2x"
        // appears.
        QTest::newRow("Ancho 0 with a count") << kPresupuestos << ml << 3.0 << 10.0 << 0.0 << 21.0
                                              << Campos{{QStringLiteral("NumeroAncho"), 2.0f}} << QStringLiteral("Ancho") << QString();
        QTest::newRow("MultiploAncho") << kPresupuestos << ml << 3.0 << 10.0 << 0.0 << 21.0
                                       << Campos{{QStringLiteral("MultiploAncho"), std::int16_t(4)}} << QStringLiteral("MultiploAncho")
                                       << QStringLiteral("4");
        // Zero quantities and amounts print nothing, the unit stays.
        QTest::newRow("quantity 0: the unit alone") << kPresupuestos << QStringLiteral("U1") << 0.0 << 10.0 << 0.0 << 21.0 << Campos{}
                                                    << QStringLiteral("Cantidad") << QStringLiteral(" U.");
        // The unit belongs to the article, so without an article nothing is left to print.
        QTest::newRow("quantity 0 without article") << kPresupuestos << QString() << 0.0 << 10.0 << 0.0 << 21.0 << Campos{}
                                                    << QStringLiteral("Cantidad") << QString();
        // The article has no row, which costs the line its unit but not its quantity.
        QTest::newRow("quantity of a missing article") << kPresupuestos << QStringLiteral("NOHAY") << 2.0 << 10.0 << 0.0 << 21.0
                                                       << Campos{} << QStringLiteral("Cantidad") << QStringLiteral("2,00");
        // A line without article, quantity and price is a text line, and its discount of 5 stays
        // hidden.
        QTest::newRow("discount on a text line") << kPresupuestos << QString() << 0.0 << 0.0 << 5.0 << 0.0 << Campos{}
                                                 << QStringLiteral("Descuento") << QString();
        QTest::newRow("discount 0") << kPresupuestos << ml << 3.0 << 10.0 << 0.0 << 21.0 << Campos{} << QStringLiteral("Descuento")
                                    << QString();
        // The price is there but the quantity is 0, and it is the product that has to be blank.
        QTest::newRow("amount 0") << kPresupuestos << ml << 0.0 << 10.0 << 0.0 << 21.0 << Campos{} << QStringLiteral("Importe")
                                  << QString();
        // A price of 0 stays blank with the tax as well.
        QTest::newRow("price 0") << kPresupuestos << ml << 3.0 << 0.0 << 0.0 << 21.0 << Campos{} << QStringLiteral("Precio con IVA")
                                 << QString();
        // The tax rate is the exception among these items: its zero is printed.
        QTest::newRow("IVA 0 prints 0") << kPresupuestos << ml << 3.0 << 10.0 << 0.0 << 0.0 << Campos{} << QStringLiteral("IVA")
                                        << QStringLiteral("0");
        QTest::newRow("Unidades 0") << kPresupuestos << ml << 3.0 << 10.0 << 0.0 << 0.0 << Campos{} << QStringLiteral("Unidades")
                                    << QString();
        // Article items.
        QTest::newRow("family 5") << kPresupuestos << QStringLiteral("F5") << 1.0 << 1.0 << 0.0 << 0.0 << Campos{}
                                  << QStringLiteral("Nombre Familia Articulo") << QStringLiteral("Herrajes");
        // The article exists; it is the second lookup that finds no row.
        QTest::newRow("family 0") << kPresupuestos << QStringLiteral("U1") << 1.0 << 1.0 << 0.0 << 0.0 << Campos{}
                                  << QStringLiteral("Nombre Familia Articulo") << QString();
        // Here the first lookup already fails, so even the plain code is blank.
        QTest::newRow("family of a missing article") << kPresupuestos << QStringLiteral("NOHAY") << 1.0 << 1.0 << 0.0 << 0.0 << Campos{}
                                                     << QStringLiteral("Familia Articulo") << QString();
        // The item's name is a field of the article, "Color", followed by "Articulo"; the date
        // below works the same way.
        QTest::newRow("colour") << kPresupuestos << QStringLiteral("F5") << 1.0 << 1.0 << 0.0 << 0.0 << Campos{}
                                << QStringLiteral("Color Articulo") << QStringLiteral("Roble");
        // 3 June 2015: the day comes first, as in the header.
        QTest::newRow("date") << kPresupuestos << QStringLiteral("F5") << 1.0 << 1.0 << 0.0 << 0.0 << Campos{}
                              << QStringLiteral("Fecha Alta Articulo") << QStringLiteral("03-06-2015");
        QTest::newRow("colour of a missing article") << kPresupuestos << QStringLiteral("NOHAY") << 1.0 << 1.0 << 0.0 << 0.0
                                                     << Campos{} << QStringLiteral("Color Articulo") << QString();
        // A purchase line carries its own work, whose name is looked up by code 7.
        QTest::newRow("work of a purchase line") << pedido << ml << 1.0 << 1.0 << 0.0 << 0.0 << Campos{{QStringLiteral("Obra"), 7}}
                                                 << QStringLiteral("Nombre Obra") << QStringLiteral("Reforma Calle Mayor");
        // The sales line has no work set, so the name is blank.
        QTest::newRow("work of a sales line") << kPresupuestos << ml << 1.0 << 1.0 << 0.0 << 0.0 << Campos{}
                                              << QStringLiteral("Nombre Obra") << QString();
    }
    void campoDeLinea() {
        QFETCH(QString, fichero);
        QFETCH(QString, articulo);
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QFETCH(double, descuento);
        QFETCH(double, iva);
        QFETCH(Campos, otros);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        // One format, one item and one line, so the element found can come from nothing else.
        pruebas::Formato(1, fichero);
        pruebas::Item(1, kDetalle, 1, campo, 5, 0);
        Documento(fichero, articulo, cantidad, precio, descuento, iva, otros);
        const DocumentoImpreso d = Componer(1);
        const ElementoPagina* e = DeCampo(d, campo);
        // A blank item still leaves its element with an empty text, so the rows that expect
        // nothing pass through here too.
        QVERIFY(e);
        QCOMPARE(e->texto, texto);
        // An item without alignment starts exactly at its Horizontal, whatever its text.
        QCOMPARE(e->x, Medida::Simple(5));
    }

    // A right-aligned quantity ends at its Horizontal; its unit follows.
    void cantidadAlineada() {
        pruebas::Formato(1, kPresupuestos);
        // Right alignment moves the start left by 1.1 x 4 x 0.2 = 0.88, from 15 to 14.12. The 4
        // matches the characters of "3,00"; with " ML" counted in it would be 7 and the start
        // 13.46.
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Cantidad"), 15, 0, {{QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
        Documento(kPresupuestos, QStringLiteral("ML1"), 3, 10, 0, 21);
        const ElementoPagina* e = DeCampo(Componer(1), QStringLiteral("Cantidad"));
        QCOMPARE(e->texto, QStringLiteral("3,00 ML"));
        QCOMPARE(e->x, Medida::Simple(float(15 - 1.1 * 4 * 0.2)));
    }

    // The subtotal of the amounts since the last "Total Partida" line, in
    // bold where its "Descripcion" came first; "total partida" is a plain
    // description.
    void totalPartida_data() {
        // Items print in the format's order, and this decides what a "Total Partida" line can
        // show: an amount that comes before the description does not yet know the line is a
        // subtotal.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("filas");
        const QString d = QStringLiteral("Descripcion"), i = QStringLiteral("Importe");
        // Row 3 adds 10,00 and 5,00. The sum then starts again, so row 6 shows the 7,00 of "C"
        // alone. Row 5, in small letters, is no subtotal and has no amount.
        QTest::newRow("Descripcion before Importe")
            << QStringList{d, i}
            << QStringList{"1:A", "1:10,00", "2:B", "2:5,00", "3:Total Partida*", "3:15,00*", "4:C", "4:7,00",
                           "5:total partida", "6:Total Partida*", "6:7,00*"};
        // Here the amount's turn is over when the description makes the line a subtotal, so rows 3
        // and 6 show just the words.
        QTest::newRow("Importe before Descripcion")
            << QStringList{i, d}
            << QStringList{"1:10,00", "1:A", "2:5,00", "2:B", "3:Total Partida*", "4:7,00", "4:C", "5:total partida",
                           "6:Total Partida*"};
        // Every printed amount adds, the second item's too.
        QTest::newRow("Importe twice")
            << QStringList{d, i, i}
            << QStringList{"1:A", "1:10,00", "1:10,00", "2:B", "2:5,00", "2:5,00", "3:Total Partida*", "3:30,00*", "3:0,00*",
                           "4:C", "4:7,00", "4:7,00", "5:total partida", "6:Total Partida*", "6:14,00*", "6:0,00*"};
    }
    void totalPartida() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, filas);
        pruebas::Formato(1, kFacturas);
        // The items stand 5 cm apart, at 2, 7 and 12. Bold is switched off so that a "*" in the
        // result can come from the subtotal alone.
        for (int k = 0; k < items.size(); ++k)
            pruebas::Item(1, kDetalle, k + 1, items[k], 2 + 5 * k, 0, {{QStringLiteral("Negrita"), false}});
        // A price of 0 also sets the quantity to 0, making a line of text; otherwise the quantity
        // is 1 and the amount equals the price.
        const auto linea = [](const char* descripcion, double precio) {
            return pruebas::LineaPrueba{QString(), precio == 0 ? 0.0 : 1.0, precio, 0, 21, 0, 0,
                                        {{QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)}}};
        };
        // The last two lines differ in letter case alone: the first is a plain text, the second
        // closes the sum.
        pruebas::Documento(kFacturas, 1, {},
                           {linea("A", 10), linea("B", 5), linea("Total Partida", 0), linea("C", 7), linea("total partida", 0),
                            linea("Total Partida", 0)});
        // With the amount item twice each line adds double, 2 x 10 + 2 x 5 = 30,00. The first item
        // of the subtotal line prints the sum and clears it, so the second prints 0,00.
        QCOMPARE(Filas(Componer(1)), filas);
    }

    // An article note over rows: its cut pieces take rows 3 and 4, its last
    // piece follows, and the next item goes to row 5.
    void observacionesArticulo() {
        // Added here and not in Articulos, since no other test needs an article with a note.
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("OBS")},
                                               {QStringLiteral("Observaciones"), Observaciones150()}});
        pruebas::Formato(1, kFacturas);
        // The note is the first item, so its pieces have already taken their rows when the
        // description of the same line is printed.
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Observaciones Articulo"), 1, 0);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Descripcion"), 15, 0);
        pruebas::Documento(kFacturas, 1, {},
                           {{QStringLiteral("ML1"), 1, 1, 0, 0, 0, 0, {{QStringLiteral("Descripcion"), QStringLiteral("uno")}}},
                            {QStringLiteral("ML1"), 1, 1, 0, 0, 0, 0, {{QStringLiteral("Descripcion"), QStringLiteral("dos")}}},
                            {QStringLiteral("OBS"), 1, 1, 0, 0, 0, 0, {{QStringLiteral("Descripcion"), QStringLiteral("tres")}}},
                            {QStringLiteral("ML1"), 1, 1, 0, 0, 0, 0, {{QStringLiteral("Descripcion"), QStringLiteral("cuatro")}}}});
        const DocumentoImpreso d = Componer(1);
        const auto textos = pruebas::Textos(d.paginas.front());
        QStringList vistos;
        // The first three letters are enough to tell the texts apart and keep the long pieces
        // readable in a failure.
        for (const ElementoPagina* e : textos) vistos << QStringLiteral("%1 %2").arg(Cm(e->y.Valor()), e->texto.left(3));
        // Pieces "aaa" and "bbb" take rows 3 and 4. The last one lies 0.5 cm below "bbb", off the
        // grid of rows, while "tres" is on row 5 at 9.9753 and the fourth line on row 6.
        QCOMPARE(vistos, (QStringList{"8.0000 uno", "8.4938 dos", "8.9877 aaa", "9.4815 bbb", "9.9815 ccc", "9.9753 tre",
                                      "10.4691 cua"}));
        // The 64 letters and the blank after which the text was cut: the blank stays with the
        // piece before it.
        QCOMPARE(textos[2]->texto.size(), 65);
        QVERIFY(textos[2]->texto.endsWith(QLatin1Char(' ')));
    }

    // The delivery notes behind an invoice's reference lines, from the
    // tables of its own side: one row each with the format's "Detalle" off,
    // a bold heading and their lines with it on; a deleted note, a number
    // that does not read and, with "Detalle" on, an empty note print
    // nothing; the subtotal runs through the notes' lines.
    void albaranes_data() {
        // A "-" stands at the start of the rows that print the format's items. The heading row of
        // a note has none: it carries the heading alone.
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<bool>("detalle");
        QTest::addColumn<QStringList>("filas");
        // The subtotal takes in the note's own lines: 10,00 + 10,00 + 3,50 = 23,50.
        const QStringList venta{"1:-", "1:Tablero", "1:10,00", "2:Albarán nº 1500042 del 03-06-2015*", "3:-", "3:Tabla A",
                                "3:2x60", "3:10,00", "4:-", "4:Tabla B", "4:3,50", "5:-", "5:Total Partida*", "5:23,50*"};
        // As a single row the note shows its total, 10,00 + 3,50 = 13,50, but does not add it: the
        // subtotal stays at 10,00. The empty note 1500044 gets a row too, with a blank date and
        // 0,00.
        QTest::newRow("one row each")
            << kFacturas << false
            << QStringList{"1:-", "1:Tablero", "1:10,00", "2:-", "2:Albarán nº 1500042 del 03-06-2015", "2:13,50", "3:-",
                           "3:Albarán nº 1500044 del ", "3:0,00", "4:-", "4:Total Partida*", "4:10,00*"};
        QTest::newRow("with their lines") << kFacturas << true << venta;
        // A proforma's and a client order's notes are the sales ones too.
        QTest::newRow("a proforma") << QStringLiteral("Facturas ProForma") << true << venta;
        // The note has the same date and lines as for an invoice, so the kind of sales document
        // makes no difference here.
        QTest::newRow("a client order") << QStringLiteral("Pedidos de Clientes") << true << venta;
        // Purchase notes show their measures without a count.
        QTest::newRow("a purchase invoice")
            << QStringLiteral("Facturas de Compra") << true
            << QStringList{"1:-", "1:Tablero", "1:10,00", "2:Albarán nº 1500042 del 05-06-2015*", "3:-", "3:Compra A", "3:60",
                           "3:4,00", "4:-", "4:Total Partida*", "4:14,00*"};
    }
    void albaranes() {
        QFETCH(QString, fichero);
        QFETCH(bool, detalle);
        QFETCH(QStringList, filas);
        pruebas::Formato(1, fichero, {{kDetalle, detalle}});
        // Bold off for the four items, so the marks in the result come from headings and
        // subtotals.
        const Campos normal{{QStringLiteral("Negrita"), false}};
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Texto Fijo"), 1, 0, {{QStringLiteral("Texto"), QStringLiteral("-")}, normal[0]});
        // Italic is switched on here so that the check below, that the heading is not italic, has
        // something to tell apart.
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Descripcion"), 3, 0, {normal[0], {QStringLiteral("Cursiva"), true}});
        pruebas::Item(1, kDetalle, 3, QStringLiteral("Ancho"), 12, 0, normal);
        pruebas::Item(1, kDetalle, 4, QStringLiteral("Importe"), 15, 0, normal);
        // Stores the document together with its notes for the kind asked for. The purchase case
        // expects other notes: 10,00 + 4,00 = 14,00, with the measure as "60" instead of "2x60".
        pruebas::DocumentoConAlbaranes(fichero);
        const DocumentoImpreso d = Componer(1);
        QCOMPARE(Filas(d), filas);
        // With "Detalle" off the fourth row of the list is no heading, and what follows would not
        // apply.
        if (!detalle) return;
        // The heading at the first "Descripcion" item, in its font, neither italic nor aligned.
        const ElementoPagina* encabezado = pruebas::Texto(d.paginas.front(), filas[3].mid(2).chopped(1));
        QVERIFY(encabezado);
        // The heading takes the place of the description item, 3 cm, not that of the first item of
        // the format at 1 cm.
        QCOMPARE(encabezado->x, Medida::Simple(3));
        QCOMPARE(encabezado->estilo.fuente, QStringLiteral("Arial"));
        QVERIFY(!encabezado->estilo.cursiva);
    }

    // Without a "Descripcion" item the note's lines print without a heading;
    // with two, the heading goes to the first only.
    void encabezadoAlbaran_data() {
        // The heading needs a description item to hang on. Without one it takes no row either, so
        // the note's line moves up to row 1.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("no Descripcion") << QStringList{QStringLiteral("Importe")} << QStringList{"1:10,00"};
        // The line on row 2 prints in both items, the heading on row 1 just once.
        QTest::newRow("two Descripcion") << QStringList{QStringLiteral("Descripcion"), QStringLiteral("Descripcion")}
                                         << QStringList{"1:Albarán nº 1500042 del *", "2:Tabla A", "2:Tabla A"};
    }
    void encabezadoAlbaran() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, filas);
        pruebas::Formato(1, kFacturas, {{kDetalle, true}});
        // Bold is off, so the "*" after the heading is the heading's own.
        for (int k = 0; k < items.size(); ++k)
            pruebas::Item(1, kDetalle, k + 1, items[k], 2 + 5 * k, 0, {{QStringLiteral("Negrita"), false}});
        // The note has no date, which leaves the heading ending in "del " with its blank. Its one
        // line gives 2 x 5 = 10,00.
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500042, {},
                           {{QString(), 2, 5, 0, 21, 0, 0, {{QStringLiteral("Descripcion"), QStringLiteral("Tabla A")}}}});
        // The line refers to the note through its article code: "ALBARA" followed by the note's
        // number. It has no amounts of its own.
        pruebas::Documento(kFacturas, 1, {}, {{QStringLiteral("ALBARA1500042"), 0, 0, 0, 0, 0, 0}});
        QCOMPARE(Filas(Componer(1)), filas);
    }

    // A note in euros in a company in pesetas: its lines in euros, its total
    // in pesetas.
    void albaranEnEuros_data() {
        // The note holds 2 x 5 = 10 euros. Its lines print that as 10,00, in its own currency; the
        // single row prints 10 x 166,386 = 1.663,86 as 1.664 pesetas.
        QTest::addColumn<bool>("detalle");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("with its lines") << true << QStringList{"1:Albarán nº 1500042 del *", "2:10,00"};
        QTest::newRow("one row") << false << QStringList{"1:Albarán nº 1500042 del ", "1:1.664"};
    }
    void albaranEnEuros() {
        QFETCH(bool, detalle);
        QFETCH(QStringList, filas);
        // init prepares a company in euros, so pesetas are made the main currency before anything
        // is composed.
        gMonedaPrincipal = 1;
        pruebas::Formato(1, kFacturas, {{kDetalle, detalle}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 2, 0, {{QStringLiteral("Negrita"), false}});
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Importe"), 15, 0);
        // The currency is stored with the document: 2 for the note and 1 for the invoice that
        // refers to it.
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500042, {{QStringLiteral("Moneda"), std::int16_t(2)}},
                           {{QString(), 2, 5, 0, 0, 0, 0}});
        pruebas::Documento(kFacturas, 1, {{QStringLiteral("Moneda"), std::int16_t(1)}}, {{QStringLiteral("ALBARA1500042"), 0, 0, 0, 0, 0, 0}});
        QCOMPARE(Filas(Componer(1)), filas);
    }

    // A page break inside a note: its next line on row 1 of the next page,
    // after that page's header, with no new heading.
    void saltoEnAlbaran() {
        // The high header leaves room for three rows, at 23.3, 23.79 and 24.29 cm; a fourth at
        // 24.78 would be too low.
        pruebas::Formato(1, kFacturas, {{kDetalle, true}, {QStringLiteral("Alto Cabecera"), 23.3f}});
        // Put in the header so that the second page can show that its header was printed again.
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Numero Pagina"), 18, 1);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 2, 0, {{QStringLiteral("Negrita"), false}});
        const auto linea = [](const char* articulo, const char* descripcion) {
            return pruebas::LineaPrueba{QString::fromUtf8(articulo), 1, 1, 0, 0, 0, 0,
                                        {{QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)}}};
        };
        // Two lines, so that the break falls between them and not before or after the note.
        pruebas::Documento(QStringLiteral("Albaranes de Venta"), 1500042, {}, {linea("", "Tabla A"), linea("", "Tabla B")});
        pruebas::Documento(kFacturas, 1, {}, {linea("", "Tablero"), linea("ALBARA1500042", "")});
        const DocumentoImpreso d = Componer(1);
        // The heading counts as a row, so "Tabla B" is the fourth. The 'alto' given to Filas must
        // be the format's, or the rows would not come out.
        QCOMPARE(Filas(d, 23.3), (QStringList{"1:Tablero", "2:Albarán nº 1500042 del *", "3:Tabla A", "p2 1:Tabla B"}));
        QVERIFY(pruebas::Texto(d.paginas.front(), QStringLiteral("Continua en la siguiente pagina ....")));
        // The "2" can come from the header item alone, as no line has such a text.
        QVERIFY(pruebas::Texto(d.paginas.back(), QStringLiteral("2")));
    }

    // Article pictures under the lines of a budget with the option "Si", at
    // 3 cm from the left: at the size asked for, pushing the next rows down
    // by its height; at their own size, moving nothing.
    void imagenes_data() {
        // The sizes are options kept as text, in cm; an empty one means that no size is asked for.
        // 'imagenes' counts the pictures drawn, 'filas' the heights of the three lines.
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("ancho");
        QTest::addColumn<QString>("alto");
        QTest::addColumn<bool>("legible");
        QTest::addColumn<int>("imagenes");
        QTest::addColumn<QStringList>("filas");
        const QString si = QStringLiteral("Si");
        // The heights of three plain rows, 0.4938 apart: what is expected when no picture pushes.
        const QStringList quietas{"8.0000", "8.4938", "8.9877"};
        // Each picture adds its 3 cm to the step of a row: 8 + 0.4938 + 3 = 11.4938, and once more
        // gives 14.9877.
        QTest::newRow("4 x 3") << kPresupuestos << si << QStringLiteral("4") << QStringLiteral("3") << true << 2
                               << QStringList{"8.0000", "11.4938", "14.9877"};
        // One size is not enough: the pictures are drawn at their own size, and the rows stay
        // where they were.
        QTest::newRow("width alone") << kPresupuestos << si << QStringLiteral("4") << QString() << true << 2 << quietas;
        // Just the kind of document differs from the first case; an invoice draws no pictures.
        QTest::newRow("an invoice") << kFacturas << si << QStringLiteral("4") << QStringLiteral("3") << true << 0 << quietas;
        // The option is compared exactly, so "SI" counts as off.
        QTest::newRow("option in other case") << kPresupuestos << QStringLiteral("SI") << QStringLiteral("4") << QStringLiteral("3")
                                              << true << 0 << quietas;
        QTest::newRow("option off") << kPresupuestos << QStringLiteral("No") << QStringLiteral("4") << QStringLiteral("3") << true
                                    << 0 << quietas;
        // The file is there but cannot be read: nothing is drawn, yet the rows still make room,
        // since the space comes from the sizes asked for.
        QTest::newRow("unreadable, both sizes") << kPresupuestos << si << QStringLiteral("4") << QStringLiteral("3") << false << 0
                                                << QStringList{"8.0000", "11.4938", "14.9877"};
        // With no sizes there is no height to leave free, and with no picture nothing to draw.
        QTest::newRow("unreadable, own size") << kPresupuestos << si << QString() << QString() << false << 0 << quietas;
    }
    void imagenes() {
        QFETCH(QString, fichero);
        QFETCH(QString, opcion);
        QFETCH(QString, ancho);
        QFETCH(QString, alto);
        QFETCH(bool, legible);
        QFETCH(int, imagenes);
        QFETCH(QStringList, filas);
        // The three options are written for each row, the empty ones too, so no size is left from
        // the row before.
        GuardarOpcion(QStringLiteral("ImagenesArticulos"), opcion);
        GuardarOpcion(QStringLiteral("AnchoImagenArticulo"), ancho);
        GuardarOpcion(QStringLiteral("AltoImagenArticulo"), alto);
        const QString ruta = Imagen(QStringLiteral("puerta.png"), legible);
        // Both articles share one file, so two pictures are expected from it.
        for (const char* ref : {"IMG1", "IMG2"})
            Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QString::fromUtf8(ref)},
                                                   {QStringLiteral("Archivo Imagen"), ruta}});
        // A missing file names no picture.
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("IMG3")},
                                               {QStringLiteral("Archivo Imagen"), QStringLiteral("no-existe.png")}});
        pruebas::Formato(1, fichero);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Articulo"), 1, 0);
        pruebas::Documento(fichero, 1, {},
                           {{QStringLiteral("IMG1"), 1, 1, 0, 0, 0, 0}, {QStringLiteral("IMG2"), 1, 1, 0, 0, 0, 0},
                            {QStringLiteral("IMG3"), 1, 1, 0, 0, 0, 0}});
        const DocumentoImpreso d = Componer(1);
        QStringList ys;
        // The pointers lead into 'd', which stays unchanged until the end of the test.
        std::vector<const ElementoPagina*> dibujadas;
        for (const ElementoPagina& e : d.paginas.front().elementos) {
            // Pictures are gathered apart from the texts, because just the texts give the heights
            // of the rows.
            if (e.tipo == ElementoPagina::Tipo::Imagen) dibujadas.push_back(&e);
            if (e.zona == ZonaPagina::Detalle && e.tipo == ElementoPagina::Tipo::Texto) ys << Cm(e.y.Valor());
        }
        QCOMPARE(ys, filas);
        QCOMPARE(int(dibujadas.size()), imagenes);
        // Picture and row go together by position. This works because the two articles with a
        // picture are on the first two lines.
        for (std::size_t k = 0; k < dibujadas.size(); ++k) {
            const ElementoPagina& e = *dibujadas[k];
            QCOMPARE(e.x, Medida::Simple(3));
            // Right under its line's text.
            QCOMPARE(Cm(e.y.Valor()), Cm(ys[int(k)].toDouble() + 0.5));
            // The width of 4 is used just when a height is given too: with the height empty both
            // measures are null, which stands for the picture's own size.
            QCOMPARE(e.ancho, alto.isEmpty() ? Medida::Nula() : Medida::Simple(4));
            QCOMPARE(e.alto, alto.isEmpty() ? Medida::Nula() : Medida::Simple(3));
            // An element alone would not do; it has to carry the loaded picture.
            QVERIFY(!e.imagen.isNull());
        }
    }

    // A page break puts the rows of the new page under its header again,
    // whatever pictures the page before pushed down.
    void imagenesTrasSalto() {
        // The three options together give the 4 x 3 picture that pushes the rows; without a height
        // nothing would move.
        GuardarOpcion(QStringLiteral("ImagenesArticulos"), QStringLiteral("Si"));
        GuardarOpcion(QStringLiteral("AnchoImagenArticulo"), QStringLiteral("4"));
        GuardarOpcion(QStringLiteral("AltoImagenArticulo"), QStringLiteral("3"));
        Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("IMG1")},
                                               {QStringLiteral("Archivo Imagen"), Imagen(QStringLiteral("puerta.png"), true)}});
        // At 21 cm the header leaves room for the first line, its picture and one more row.
        pruebas::Formato(1, kPresupuestos, {{QStringLiteral("Alto Cabecera"), 21.0f}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Articulo"), 1, 0);
        // Just the first line has a picture. "A" and "B" are not stored as articles; they are
        // there to be pushed.
        pruebas::Documento(kPresupuestos, 1, {},
                           {{QStringLiteral("IMG1"), 1, 1, 0, 0, 0, 0}, {QStringLiteral("A"), 1, 1, 0, 0, 0, 0},
                            {QStringLiteral("B"), 1, 1, 0, 0, 0, 0}});
        const DocumentoImpreso d = Componer(1);
        // Checked before the rows, so a missing break is reported as such.
        QCOMPARE(int(d.paginas.size()), 2);
        // Row 2 at 21 + 3 + 0,4938, which ends below 24,7; row 1 of page 2 at 21.
        QCOMPARE(Filas(d, 21), (QStringList{"1:IMG1", "8:A", "p2 1:B"}));
    }
};

REGISTRAR_PRUEBA(PruebaDetalleImpresion)

}  // namespace PRUEBA_UNICA

#include "tst_DetalleImpresion.moc"
