// A record through its print format as one HTML page: number texts, colours,
// file names, the markup of every element, long texts, right alignment, the
// detail rows and the foot they push down, the frame of the page file, and
// a page of hostile data checked by xmllint.

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "printing/html/modDocumentoHTML.h"
#include "printing/html/modPaginaHTML.h"
#include "printing/modFormatosModelo.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/FormatosPrueba.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"
#include "PaginaPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Campos;
using pruebas::FaltasPagina;
using pruebas::Factura;
using pruebas::kCabecera;
using pruebas::kDetalle;
using pruebas::kFacturas;
using pruebas::kPie;
using pruebas::kRecibos;
using pruebas::kTamano;

namespace {

// NaN stands for Null in the position lists of elementos, because a QList<double> has no Null of
// its own. It must be tested with std::isnan, since NaN does not even equal itself.
const double kNulo = std::numeric_limits<double>::quiet_NaN();

// 45 characters: pieces of 16, 20 and 9 at a limit of 20.
const QString kMemo = QString::fromUtf8("Entrega en obra antes del lunes por la mañana");
// Holds each of the five characters the page must escape (&, <, >, " and ') next to letters and a
// sign outside ASCII. paginaHostil expects its escaped form three times, so a change here must be
// repeated there.
const QString kHostil = QString::fromUtf8("Pérez & Hijos <script>x</script>\"ñ' €");

// Client 1; client 2 whose name is markup; work 7 and sales invoice 1500023
// of client 1 for it, both with the memo above; receipt 5 of client 2 with
// hostile notes.
void Filas() {
    // The codes are what the tests rely on: invoice 1500023 reaches client 1 and work 7 through
    // its own fields, and receipt 5 reaches client 2. The tests that need other invoices write
    // them with Factura.
    pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1},
                                                   {QStringLiteral("Razon Social"), QStringLiteral("Maderas del Norte S.L.")}});
    pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), kHostil}});
    pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Observaciones"), kMemo}});
    pruebas::Documento(kFacturas, 1500023,
                       {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Obra"), 7}, {QStringLiteral("Observaciones"), kMemo}}, {});
    // The amount of 100 in currency 2 shows as "16.639" in paginaHostil and as "100,00" in
    // importeSinCambio, so a change of either value breaks both. The notes carry a CR LF to follow
    // a line break through to the page.
    pruebas::Registro(kRecibos, {{QStringLiteral("Numero Recibo"), 5},
                                 {QStringLiteral("Cliente"), 2},
                                 {QStringLiteral("Importe"), 100.0f},
                                 {QStringLiteral("Moneda"), std::int16_t(2)},
                                 {QStringLiteral("Observaciones"), kHostil + QStringLiteral("\r\nsegunda <b>línea</b>")}});
}

// init hands this result to EmpresaEnEuros, which is how the records of Filas reach the tests.
QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("html"), Filas); }

// Builds the page in memory and writes no file. It asks for format 1, so a test must have written
// that format first; without it the run ends here, before the empty optional is dereferenced.
DocumentoImpreso Pagina(int numero) {
    std::optional<DocumentoImpreso> d = pruebas::PaginaHTML(1, numero);
    if (!d) qFatal("sin formato");
    return *d;
}

// The elements of the page's one page, of a zone.
std::vector<ElementoPagina> DeZona(const DocumentoImpreso& d, ZonaPagina zona) {
    // The elements are copied because callers pass the temporary that Pagina returns, which is
    // gone when they read the result. The page's order is kept, so index k in a test is the k-th
    // element written in that zone.
    std::vector<ElementoPagina> r;
    for (const ElementoPagina& e : d.paginas.at(0).elementos)
        if (e.zona == zona) r.push_back(e);
    return r;
}

// The lines of the elements written, the page's head and end left out.
QStringList LineasElementos(const DocumentoImpreso& d) {
    // Takes the elements of all zones in page order, so a picture, a stray detail row or a foot
    // item would show up as extra lines in the comparison.
    QStringList r;
    for (const ElementoPagina& e : d.paginas.at(0).elementos) r << LineasElementoHTML(e);
    return r;
}

// A file that cannot be opened reads as an empty text. A check that some text is absent would then
// pass by itself, so callers pair it with one that a text is present.
QString Leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// WriteOnly empties an existing file first, and the bytes reach the disk when f closes at the end
// of the function. A failure ends the run, since the test would otherwise go on without its
// starting file.
void Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) qFatal("no se escribe");
    f.write(bytes);
}

// What a browser would drop from the page's style attributes: a number
// without its unit joined to it ("2 cm" is a number and a word, no length),
// or a position or size that is no one length. Counts the positioned
// elements and the font sizes kept.
QStringList FaltasEstilo(const QString& html, int* posiciones, int* tamanos) {
    // The page writes its attributes in single quotes, so a style runs up to the next one. A style
    // in double quotes would not be matched, and its element would be missing from the counts.
    static const QRegularExpression kEstilo(QStringLiteral("style='([^']*)'"));
    // Accepts "2.5cm", ".5pt", "-3cm" and "1e-05cm", and refuses "2.5", "2 cm" and "2,5cm". It is
    // stricter than CSS in one point: a bare 0 counts as a fault, where a browser takes it.
    static const QRegularExpression kLongitud(QStringLiteral("^-?(\\d+(\\.\\d+)?|\\.\\d+)(e[-+]?\\d+)?(cm|pt|px)$"));
    // Picks the words that begin as a number and so owe a unit. Words such as "absolute", "solid"
    // or "none" and colours such as "#808080" do not match and pass unmeasured.
    static const QRegularExpression kNumero(QStringLiteral("^[-+]?\\.?\\d"));
    // For these properties the value must be one single length, so even a valid CSS word such as
    // "auto" is a fault here.
    const QStringList medidas{QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("font-size")};
    QStringList faltas;
    *posiciones = *tamanos = 0;
    // Each style is judged alone: vistas gathers the properties a browser would keep, and what is
    // missing from it afterwards decides whether the element is placed and sized.
    for (auto m = kEstilo.globalMatch(html); m.hasNext();) {
        const QString estilo = m.next().captured(1);
        QStringList vistas;
        for (const QString& declaracion : estilo.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Lower case, because the page writes LEFT, TOP and POSITION in capitals but font-size
            // in small letters, and both must match the names compared below.
            const QString propiedad = declaracion.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
            // Section 1 to the end keeps everything after the first colon. The split at blanks is
            // what exposes a loose unit: "2 cm" gives "2" and "cm", and "2" alone fails kLongitud.
            const QStringList partes = declaracion.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // A declaration without a value, such as "left:", is bad from the start, since the
            // loop below would find nothing to object to.
            bool buena = !partes.isEmpty();
            for (const QString& p : partes)
                if (kNumero.match(p).hasMatch() && !kLongitud.match(p).hasMatch()) buena = false;
            // Tighter for a place or a size: "LEFT: 2cm 3cm" passes the loop above, each word
            // being a length, but fails here for having two parts.
            if (medidas.contains(propiedad) && (partes.size() != 1 || !kLongitud.match(partes.value(0)).hasMatch())) buena = false;
            // The whole style is reported, as its text is what helps to find the element. A bad
            // declaration stays out of vistas, so "LEFT: 2 cm; POSITION: absolute; TOP: 3cm" is
            // reported twice, here and below for its lost left, and adds nothing to posiciones.
            if (!buena) faltas << estilo;
            else vistas << propiedad;
        }
        // A positioned element must keep both coordinates. An item with a Null Horizontal or
        // Vertical, which elementos shows written without LEFT or TOP, would therefore be a fault,
        // so the pages checked this way need a place for every item.
        if (vistas.contains(QLatin1String("position"))) {
            if (!vistas.contains(QLatin1String("left")) || !vistas.contains(QLatin1String("top"))) faltas << estilo;
            else ++*posiciones;
        }
        // Counted apart from the position, so that the caller can compare it with the number of
        // font tags, where the picture has a div but no font.
        if (vistas.contains(QLatin1String("font-size"))) ++*tamanos;
    }
    return faltas;
}

// The first three lines of a page file, before its title. recibo and documento put the title and
// the rest after them.
const QStringList kCabeza{QStringLiteral("<html>"), QStringLiteral("<head>"), QStringLiteral("<meta charset=\"utf-8\">")};

}  // namespace

// Each private slot is a test, and a slot ending in _data gives the rows for the test of that
// name. Most cases write a format and its items, then either inspect the page in memory through
// Pagina or have GenerarDocumentoHTML write it to the current folder and examine the file. Files
// stay in that folder between tests, so document numbers are chosen with the page names in mind.
class PruebaDocumentoHTML : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every data row as well as before every plain test. A case may thus
    // set its own character limit after it, such as the 20 of textosLargos, and the next row
    // starts with the option emptied again.
    void init() {
        pruebas::EmpresaEnEuros({}, Plantilla());
        // Long texts at 70 characters unless a case says otherwise.
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QString());
    }

    // 0 Null, 1 single, 2 double precision.
    void numeroConPunto_data() {
        QTest::addColumn<int>("precision");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        // Rows of precision 1 go through float(valor), so the double in the column must be one a
        // single holds or rounds to. Whole numbers come out without a point or decimals.
        QTest::newRow("2.5") << 1 << 2.5 << QStringLiteral("2.5");
        QTest::newRow("whole 3") << 1 << 3.0 << QStringLiteral("3");
        QTest::newRow("0") << 1 << 0.0 << QStringLiteral("0");
        QTest::newRow("-2") << 1 << -2.0 << QStringLiteral("-2");
        // 75.6f widened to double is about 75.5999985, and float() brings back exactly the same
        // single. Written with a single's seven significant digits it is 75.6 again.
        QTest::newRow("75.6 as a single") << 1 << double(75.6f) << QStringLiteral("75.6");
        QTest::newRow("a stored 2.54") << 1 << double(2.54f) << QStringLiteral("2.54");
        // The same stored value kept as a double shows the single's rounding in its fifteen
        // digits. This is why the precision a Medida carries matters to the text on the page.
        QTest::newRow("a stored 2.54 in double") << 2 << double(2.54f) << QStringLiteral("2.53999996185303");
        // The 567.0 must stay a floating number: 280 / 567 in integers would be 0 and the row
        // would expect 9. The quotient, 0.49382716..., is the pitch of 10-point rows seen again in
        // filas and textosLargos.
        QTest::newRow("row 2 at 10 points") << 2 << 9 + 280 / 567.0 << QStringLiteral("9.49382716049383");
        // No grouping, however long the line.
        QTest::newRow("1134") << 1 << 1134.0 << QStringLiteral("1134");
        QTest::newRow("1001.7") << 1 << double(1001.7f) << QStringLiteral("1001.7");
        // The single nearest to 1.2345678 is cut to seven significant digits with rounding, which
        // gives six decimals here.
        QTest::newRow("seven digits") << 1 << double(1.2345678f) << QStringLiteral("1.234568");
        // Precision 0 builds the Null measure, so the 0.0 of the row is not used. Null gives an
        // empty text, unlike the value 0, which gives "0".
        QTest::newRow("Null") << 0 << 0.0 << QString();
    }
    void numeroConPunto() {
        QFETCH(int, precision);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        // The column cannot hold a Medida of mixed precision, so the number travels as a double
        // and is narrowed here when the row asks for a single.
        const Medida m = precision == 0 ? Medida::Nula() : precision == 1 ? Medida::Simple(float(valor)) : Medida::Doble(valor);
        QCOMPARE(NumeroConPunto(m), texto);
    }

    void numeroConPuntoValor_data() {
        QTest::addColumn<Valor>("valor");
        QTest::addColumn<QString>("texto");
        // This overload takes a field's value. A text is not parsed as a number; its comma is
        // turned into a point and the rest stays.
        QTest::newRow("text 1,5") << Valor(QStringLiteral("1,5")) << QStringLiteral("1.5");
        // Just the first comma is replaced, so a text that is no number comes out as "1.5,6" and
        // is not rejected.
        QTest::newRow("first comma only") << Valor(QStringLiteral("1,5,6")) << QStringLiteral("1.5,6");
        QTest::newRow("text with a point") << Valor(QStringLiteral("2.5")) << QStringLiteral("2.5");
        QTest::newRow("integer 7") << Valor(7) << QStringLiteral("7");
        // Numbers keep the precision of their type: a single is written to seven digits and a
        // double to fifteen, as the row of 1 / 3.0 shows.
        QTest::newRow("single 2.5") << Valor(2.5f) << QStringLiteral("2.5");
        QTest::newRow("single 1500") << Valor(1500.0f) << QStringLiteral("1500");
        QTest::newRow("double") << Valor(1 / 3.0) << QStringLiteral("0.333333333333333");
        QTest::newRow("Null") << Valor::Nulo() << QString();
    }
    void numeroConPuntoValor() {
        QFETCH(Valor, valor);
        QFETCH(QString, texto);
        QCOMPARE(NumeroConPunto(valor), texto);
    }

    void quitarSaltosLinea_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        // CR and LF are dropped with nothing in their place, so words on two lines run together.
        // filas relies on this when "Tablero", a line break and "de pino" become "Tablerode pino".
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("ab");
        // Either character goes on its own as well, at the ends of the text as in the middle; no
        // CR LF pair is needed.
        QTest::newRow("each alone") << QStringLiteral("\ra\nb\r") << QStringLiteral("ab");
        QTest::newRow("blanks stay") << QStringLiteral(" a  b ") << QStringLiteral(" a  b ");
        QTest::newRow("empty") << QString() << QString();
    }
    void quitarSaltosLinea() {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QCOMPARE(QuitarSaltosLinea(texto), resultado);
    }

    void textoColor_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        // The row without a name gets a tag of its own so that it can be told apart in the test's
        // output. Both texts are read as UTF-8, the encoding of this source.
        const auto fila = [](const char* nombre, const char* texto) {
            QTest::newRow(*nombre ? nombre : "(vacío)") << QString::fromUtf8(nombre) << QString::fromUtf8(texto);
        };
        fila("Negro", "000000");
        fila("Azul", "000080");
        fila("Verde", "008000");
        fila("Aguamarina", "008080");
        fila("Rojo", "800000");
        fila("Fucsia", "800080");
        fila("Amarillo", "808000");
        // "Blanco" is a grey, C0C0C0; full white is "Blanco brillante" further down. A format that
        // needs FFFFFF must use the second name.
        fila("Blanco", "C0C0C0");
        fila("Gris", "808080");
        // The capital C belongs to this name, while the other light colours are written with a
        // small one. As the "azul" row shows that case counts, the spelling must be kept.
        fila("Azul Claro", "0000FF");
        fila("Verde claro", "00FF00");
        fila("Aguamarina claro", "00FFFF");
        fila("Rojo claro", "FF0000");
        fila("Fucsia claro", "FF00FF");
        fila("Amarillo claro", "FFFF00");
        fila("Blanco brillante", "FFFFFF");
        // A name in other case is not found and falls back to black, 000000, where "Azul" gives
        // 000080. The empty name ends in black too.
        fila("azul", "000000");
        fila("", "000000");
    }
    // Goes through the colour value and back to text, so both the table of names and the order of
    // the red, green and blue digits are covered: "Rojo" must give 800000 and not 000080.
    void textoColor() {
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QCOMPARE(TextoColor(ColorDeNombre(nombre)), texto);
    }

    void nombreFichero_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("nombre");
        // The tag joins kind and number because the same kind comes back with other numbers, as
        // "Facturas de Venta" does with 0 and -5.
        const auto fila = [](const char* tipo, int numero, const char* nombre) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(tipo)).arg(numero)))
                << QString::fromUtf8(tipo) << numero << QString::fromUtf8(nombre);
        };
        // The name is one word for the kind, the number as it stands and ".htm". The number is not
        // split into year and count as it is in the printed "00/00001".
        fila("Presupuestos de Venta", 1500023, "presupuesto1500023.htm");
        // The three invoice kinds share the word "factura", so documents of different kinds with
        // equal numbers get the same file name. paginaCompartida covers what follows from that.
        fila("Facturas ProForma", 1500023, "factura1500023.htm");
        fila("Facturas de Venta", 1500023, "factura1500023.htm");
        fila("Facturas de Compra", 1500023, "factura1500023.htm");
        fila("Pedidos de Clientes", 1500023, "pedido1500023.htm");
        fila("Pedidos a Proveedores", 1500023, "pedido1500023.htm");
        fila("Albaranes de Venta", 1500023, "albaran1500023.htm");
        fila("Albaranes de Compra", 1400007, "albaran1400007.htm");
        fila("Notas de Venta", 1500023, "nota1500023.htm");
        fila("Notas de Compra", 1500023, "nota1500023.htm");
        fila("Recibos de Clientes", 1500023, "recibo1500023.htm");
        fila("Cobros de Notas de Venta", 1500023, "cobro1500023.htm");
        // All the payment kinds share "pago", so a supplier's, a representative's and an
        // employee's payment of the same number also meet in one file.
        fila("Pagos a Proveedores", 1500023, "pago1500023.htm");
        fila("Pagos de Notas de Compra", 1500023, "pago1500023.htm");
        fila("Pagos a Representantes", 1500023, "pago1500023.htm");
        fila("Pagos a Empleados", 1500023, "pago1500023.htm");
        fila("Ingresos", 12, "ingreso12.htm");
        fila("Gastos", 1500023, "gasto1500023.htm");
        fila("Partes de Trabajo", 1500023, "parte1500023.htm");
        // An empty kind adds no word and leaves the number alone as the name.
        fila("", 12, "12.htm");
        // The kind is compared without trimming: the leading blank makes it unknown, and the
        // result is the bare number again.
        fila(" Facturas de Venta", 12, "12.htm");
        // Zero and negative numbers are written as they are, sign included; the function does not
        // refuse them.
        fila("Facturas de Venta", 0, "factura0.htm");
        fila("Facturas de Venta", -5, "factura-5.htm");
    }
    void nombreFichero() {
        QFETCH(QString, tipo);
        QFETCH(int, numero);
        QFETCH(QString, nombre);
        QCOMPARE(NombreFicheroHTML(tipo, numero), nombre);
    }

    // One header item of a receipt format and the two lines it writes; the
    // positions Horizontal, Vertical, FinHorizontal, FinVertical (NaN: Null).
    void elementos_data() {
        // The expected lines are put together from the shared pieces below, so a change in the
        // markup of lines, boxes or the div is made once and reaches the rows that use it.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<double>>("posiciones");
        QTest::addColumn<Valor>("fuente");
        QTest::addColumn<Valor>("tamano");
        QTest::addColumn<Valor>("color");
        QTest::addColumn<QString>("estilo");
        QTest::addColumn<QStringList>("lineas");
        const Valor arial(QStringLiteral("Arial"));
        const Valor diez(std::uint8_t(10));
        const Valor negro(QStringLiteral("Negro"));
        const QString linea = QString::fromUtf8("Línea");
        const QString fijo = QStringLiteral("Texto Fijo");
        // A line is drawn as a one-cell table whose own border is off; the cell then shows a
        // single side, the top for a horizontal line and the left for a vertical one.
        const QString abre = QStringLiteral("<table border=1 style='border-collapse:collapse;border:none;mso-border-alt:solid windowtext .5pt'><tr>");
        // Differs from abre by keeping the table's border, since a box shows all four sides.
        const QString cuadro = QStringLiteral("<table border=1 style='border-collapse:collapse;mso-border-alt:solid windowtext .5pt'><tr>");
        // The opening line of an item at 2 and 3 cm in black 10-point Arial. Lines and boxes carry
        // the font and size too, although they hold no text.
        const QString div23 = QStringLiteral("<font face='Arial'><div style='LEFT: 2cm; POSITION: absolute; TOP: 3cm; font-size: 10pt; color:#000000'>");
        const QString fin = QStringLiteral("</div></font>");
        // Completes a horizontal line for a width in pixels. The width is 37.8 times the length in
        // cm: 2 cm give 75.6, 1 cm gives 37.8 and 30 cm give 1134.
        const auto horizontal = [&](const char* ancho) {
            return abre + QStringLiteral("<td width=%1 style='border:none;border-top:solid windowtext .5pt'></td></tr></table>").arg(QLatin1String(ancho)) + fin;
        };

        // The style tags sit between font and div and close in reverse order, as well-formed
        // markup needs. The letters of estilo, b, i and u, become the three style fields of the
        // item.
        QTest::newRow("bold Arial text") << fijo << QStringLiteral("Factura") << QList<double>{2.5, 3, 0, 0} << arial << diez
                                         << negro << QStringLiteral("b")
                                         << QStringList{QStringLiteral("<font face='Arial'><b><div style='LEFT: 2.5cm; POSITION: absolute; TOP: 3cm; font-size: 10pt; color:#000000'>"),
                                                        QStringLiteral("Factura</div></b></font>")};
        QTest::newRow("italic underlined red") << fijo << QStringLiteral("x") << QList<double>{2, 3, 0, 0} << arial << diez
                                               << Valor(QStringLiteral("Rojo")) << QStringLiteral("iu")
                                               << QStringList{QStringLiteral("<font face='Arial'><i><u><div style='LEFT: 2cm; POSITION: absolute; TOP: 3cm; font-size: 10pt; color:#800000'>"),
                                                              QStringLiteral("x</div></u></i></font>")};
        // Each Null is treated in its own way: the font leaves an empty face, the size drops
        // font-size altogether and the colour falls back to black. An empty text still writes both
        // lines of its element.
        QTest::newRow("empty text, Null font, size and colour")
            << fijo << QString() << QList<double>{2, 3, 0, 0} << Valor::Nulo() << Valor::Nulo() << Valor::Nulo() << QString()
            << QStringList{QStringLiteral("<font face=''><div style='LEFT: 2cm; POSITION: absolute; TOP: 3cm; color:#000000'>"), fin};
        // A Null coordinate leaves its property out, so the element has no LEFT or TOP at all; it
        // is not placed at 0.
        QTest::newRow("Null position") << fijo << QStringLiteral("a") << QList<double>{kNulo, kNulo, 0, 0} << arial << diez << negro
                                       << QString()
                                       << QStringList{QStringLiteral("<font face='Arial'><div style='POSITION: absolute; font-size: 10pt; color:#000000'>"),
                                                      QStringLiteral("a") + fin};
        // Equal vertical ends make the line horizontal, and its length is (4 - 2) * 37.8 = 75.6.
        QTest::newRow("horizontal line of 2 cm") << linea << QString() << QList<double>{2, 3, 4, 3} << arial << diez << negro
                                                 << QString() << QStringList{div23, horizontal("75.6")};
        // With both ends equal the line could be either kind. The horizontal one is chosen, with a
        // width of 0.
        QTest::newRow("end is its start") << linea << QString() << QList<double>{2, 3, 2, 3} << arial << diez << negro
                                          << QString() << QStringList{div23, horizontal("0")};
        // An end to the left of the start gives (0 - 2) * 37.8 = -75.6, written with its sign: the
        // ends are not swapped.
        QTest::newRow("leftwards") << linea << QString() << QList<double>{2, 3, 0, 3} << arial << diez << negro << QString()
                                   << QStringList{div23, horizontal("-75.6")};
        QTest::newRow("30 cm, not grouped") << linea << QString() << QList<double>{2, 3, 32, 3} << arial << diez << negro
                                            << QString() << QStringList{div23, horizontal("1134")};
        // Equal horizontal ends make the line vertical, with a height of (5 - 3) * 37.8 = 75.6 and
        // the left side of the cell drawn.
        QTest::newRow("vertical line") << linea << QString() << QList<double>{2, 3, 2, 5} << arial << diez << negro << QString()
                                       << QStringList{div23, abre + QStringLiteral("<td height=75.6 style='border:none;border-left:solid windowtext .5pt'></td></tr></table>") + fin};
        // A line with no two ends equal has no table to stand for it, so the element is written
        // empty: its opening line and the closing tags.
        QTest::newRow("slanting line") << linea << QString() << QList<double>{2, 3, 4, 5} << arial << diez << negro << QString()
                                       << QStringList{div23, fin};
        // Both sizes come from the difference of the ends: (4 - 2) * 37.8 = 75.6 wide and (4 - 3)
        // * 37.8 = 37.8 high.
        QTest::newRow("box") << QStringLiteral("Cuadro") << QString() << QList<double>{2, 3, 4, 4} << arial << diez << negro
                             << QString()
                             << QStringList{div23, cuadro + QStringLiteral("<td width=75.6 height=37.8 style='border:solid windowtext .5pt'></td></tr></table>") + fin};
        // Filled in the item's colour, as the paper does.
        QTest::newRow("shaded box") << QStringLiteral("Cuadro Sombreado") << QString() << QList<double>{2, 3, 4, 4} << arial << diez
                                    << Valor(QStringLiteral("Gris")) << QString()
                                    << QStringList{QStringLiteral("<font face='Arial'><div style='LEFT: 2cm; POSITION: absolute; TOP: 3cm; font-size: 10pt; color:#808080'>"),
                                                   QStringLiteral("<table border=1 style='background:#808080;border-collapse:collapse;mso-border-alt:solid windowtext .5pt'><tr>"
                                                                  "<td width=75.6 height=37.8 style='border:solid windowtext .5pt'></td></tr></table>") + fin};
        // A Null end gives no size to write: no table.
        QTest::newRow("box with a Null end") << QStringLiteral("Cuadro") << QString() << QList<double>{2, 3, kNulo, 4} << arial
                                             << diez << negro << QString() << QStringList{div23, fin};
        // The vertical ends alone would make this line horizontal, but its width cannot be worked
        // out from a Null, so it ends as the box above does.
        QTest::newRow("line with a Null end") << linea << QString() << QList<double>{2, 3, kNulo, 3} << arial << diez << negro
                                              << QString() << QStringList{div23, fin};
        // Text and font name are both escaped. The quote matters most in the font name: unescaped,
        // it would end the face attribute, and the rest would be read as an attribute of its own.
        QTest::newRow("markup and quotes escaped") << fijo << QStringLiteral("<b>\"A\" & 'B'</b>") << QList<double>{2, 3, 0, 0}
                                                   << Valor(QStringLiteral("Times' onmouseover='x")) << diez << negro << QString()
                                                   << QStringList{QStringLiteral("<font face='Times&#39; onmouseover=&#39;x'><div style='LEFT: 2cm; POSITION: absolute; TOP: 3cm; font-size: 10pt; color:#000000'>"),
                                                                  QStringLiteral("&lt;b&gt;&quot;A&quot; &amp; &#39;B&#39;&lt;/b&gt;") + fin};
        // The header keeps a text's line breaks, as the page's own line ends.
        QTest::newRow("line break kept") << fijo << QString::fromUtf8("año\n€") << QList<double>{2, 3, 0, 0} << arial << diez
                                         << negro << QString()
                                         << QStringList{div23, QString::fromUtf8("año\r\n€") + fin};
    }
    void elementos() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QList<double>, posiciones);
        QFETCH(Valor, fuente);
        QFETCH(Valor, tamano);
        QFETCH(Valor, color);
        QFETCH(QString, estilo);
        QFETCH(QStringList, lineas);
        // Positions are stored as singles, as the format's fields hold them, which is why 2.5
        // comes out as "2.5cm". NaN turns back into Null here.
        const auto posicion = [](double v) { return std::isnan(v) ? Valor::Nulo() : Valor(float(v)); };
        pruebas::Formato(1, kRecibos);
        // The place is given as 0, 0 and then replaced by the Horizontal and Vertical of the map,
        // since numbers in the call could not say Null.
        pruebas::Item(1, kCabecera, 1, campo, 0, 0,
                      {{QStringLiteral("Texto"), texto},
                       {QStringLiteral("Horizontal"), posicion(posiciones[0])},
                       {QStringLiteral("Vertical"), posicion(posiciones[1])},
                       {QStringLiteral("FinHorizontal"), posicion(posiciones[2])},
                       {QStringLiteral("FinVertical"), posicion(posiciones[3])},
                       {QStringLiteral("Fuente"), fuente},
                       {kTamano, tamano},
                       {QStringLiteral("Color"), color},
                       {QStringLiteral("Negrita"), estilo.contains(QLatin1Char('b'))},
                       {QStringLiteral("Cursiva"), estilo.contains(QLatin1Char('i'))},
                       {QStringLiteral("Subrayado"), estilo.contains(QLatin1Char('u'))}});
        // Receipt 5 is a one-record kind and the format has a single item, so the whole page must
        // be the two lines of that element.
        QCOMPARE(LineasElementos(Pagina(5)), lineas);
    }

    // The format's picture, before every item, where its file exists.
    void imagen_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<bool>("crear");
        QTest::addColumn<Valor>("horizontal");
        QTest::addColumn<QStringList>("lineas");
        // The fixed item stands in every row, so a case without a picture can still tell a page
        // with its items from an empty one.
        const QStringList item{QStringLiteral("<font face='Arial'><div style='LEFT: 2cm; POSITION: absolute; TOP: 3cm; font-size: 10pt; color:#000000'>"),
                               QStringLiteral("Encima</div></font>")};
        // A picture takes one line, not two: its div has neither font nor size, and the path
        // serves both as source and as alternative text.
        QTest::newRow("picture") << QStringLiteral("logo.bmp") << true << Valor(1.5f)
                                 << (QStringList{QStringLiteral("<div style='LEFT: 1.5cm; POSITION: absolute; TOP: 2.5cm'><img src='logo.bmp' alt='logo.bmp'></div>")} + item);
        QTest::newRow("a quote in the path") << QStringLiteral("lo'go&.bmp") << true << Valor(1.5f)
                                             << (QStringList{QStringLiteral("<div style='LEFT: 1.5cm; POSITION: absolute; TOP: 2.5cm'><img src='lo&#39;go&amp;.bmp' alt='lo&#39;go&amp;.bmp'></div>")} + item);
        // The edges are independent: a Null left edge drops LEFT and the picture keeps its TOP.
        QTest::newRow("Null left edge") << QStringLiteral("logo.bmp") << true << Valor::Nulo()
                                        << (QStringList{QStringLiteral("<div style='POSITION: absolute; TOP: 2.5cm'><img src='logo.bmp' alt='logo.bmp'></div>")} + item);
        QTest::newRow("no such file") << QStringLiteral("ninguna.bmp") << false << Valor(1.5f) << item;
        // The current folder exists, so a test of mere existence would let it through; the path
        // must name a file.
        QTest::newRow("a folder") << QStringLiteral(".") << false << Valor(1.5f) << item;
        QTest::newRow("no picture") << QString() << false << Valor(1.5f) << item;
    }
    void imagen() {
        QFETCH(QString, ruta);
        QFETCH(bool, crear);
        QFETCH(Valor, horizontal);
        QFETCH(QStringList, lineas);
        // The path is relative, so the picture is saved in the current folder, where the page
        // looks for it. The name "ninguna.bmp" must stay unused, as files made by one row are
        // there for the next.
        if (crear) {
            QImage imagen(8, 8, QImage::Format_RGB32);
            imagen.fill(Qt::darkGreen);
            QVERIFY(imagen.save(ruta, "BMP"));
        }
        pruebas::Formato(1, kRecibos,
                         {{QStringLiteral("Archivo Imagen"), ruta},
                          {QStringLiteral("Horizontal Imagen"), horizontal},
                          {QStringLiteral("Vertical Imagen"), 2.5f}});
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 3, {{QStringLiteral("Texto"), QStringLiteral("Encima")}});
        QCOMPARE(LineasElementos(Pagina(5)), lineas);
        // The same format is run a second time as a file, so that the picture's markup is also
        // judged as part of a whole page by FaltasPagina.
        const QString pagina = GenerarDocumentoHTML(1, 5);
        QVERIFY(!pagina.isEmpty());
        const QString faltas = FaltasPagina(pagina);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas));
    }

    // A memo of the record or of the work in pieces at the item's pitch from
    // its Vertical, every piece's top worked out in double precision; the
    // other items at their stored single-precision place.
    void textosLargos_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<float>("vertical");
        QTest::addColumn<QStringList>("piezas");
        QTest::addColumn<QStringList>("arribas");
        // A piece ends after the last blank that fits, and the blank stays with it. "Entrega en
        // obra " has 16 characters and the next word, of five, would make 21, over the limit of
        // 20.
        const QStringList piezas{QStringLiteral("Entrega en obra "), QStringLiteral("antes del lunes por "),
                                 QString::fromUtf8("la mañana")};
        const QString memo = QStringLiteral("Observaciones");
        // Each piece lies one pitch below the one before: 5, then 5 + 280 / 567 = 5.4938 and 5 +
        // 560 / 567 = 5.9877.
        QTest::newRow("10 points at 5") << memo << 10 << 5.0f << piezas
                                        << QStringList{QStringLiteral("5"), QStringLiteral("5.49382716049383"),
                                                       QStringLiteral("5.98765432098765")};
        // The same text read through the invoice's "Obra" field from work 7, so the split applies
        // to a memo of a linked record as well.
        QTest::newRow("Observaciones Obra") << QStringLiteral("Observaciones Obra") << 10 << 5.0f << piezas
                                            << QStringList{QStringLiteral("5"), QStringLiteral("5.49382716049383"),
                                                           QStringLiteral("5.98765432098765")};
        // The pitch grows with the size: 12 points give 0.5926 cm, 1.2 times the 0.4938 of 10
        // points.
        QTest::newRow("12 points at 5") << memo << 12 << 5.0f << piezas
                                        << QStringList{QStringLiteral("5"), QStringLiteral("5.59259259259259"),
                                                       QStringLiteral("6.18518518518519")};
        // The first piece is in double precision too, though nothing has been added to it yet: the
        // stored single 2.54 shows as 2.53999996185303.
        QTest::newRow("a stored 2.54") << memo << 10 << 2.54f << piezas
                                       << QStringList{QStringLiteral("2.53999996185303"), QStringLiteral("3.03382712234685"),
                                                      QStringLiteral("3.52765428284068")};
        // A size of 0 gives a pitch of 0, so the three pieces fall on one spot; the split itself
        // does not depend on the size.
        QTest::newRow("0 points") << memo << 0 << 5.0f << piezas
                                  << QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5")};
    }
    void textosLargos() {
        QFETCH(QString, campo);
        QFETCH(int, tamano);
        QFETCH(float, vertical);
        QFETCH(QStringList, piezas);
        QFETCH(QStringList, arribas);
        // Must come before the page is built, and overrides the limit that init left empty.
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QStringLiteral("20"));
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kCabecera, 1, campo, 2.5, vertical, {{kTamano, std::uint8_t(tamano)}});
        const QString fijo = QStringLiteral("Un texto fijo de más de veinte");
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Texto Fijo"), 2.5, vertical, {{QStringLiteral("Texto"), fijo}});
        // Item 1 gives the pieces and item 2 the fixed text, in that order. The loop and e.back()
        // below depend on it.
        const std::vector<ElementoPagina> e = DeZona(Pagina(1500023), ZonaPagina::Cabecera);
        QCOMPARE(int(e.size()), piezas.size() + 1);
        for (int k = 0; k < piezas.size(); ++k) {
            QCOMPARE(e[k].texto, piezas[k]);
            QCOMPARE(NumeroConPunto(e[k].y), arribas[k]);
            QCOMPARE(NumeroConPunto(e[k].x), QStringLiteral("2.5"));
        }
        // A fixed text is one element, however long.
        QCOMPARE(e.back().texto, fijo);
        // The fixed text at the same Vertical stays a single: for 2.54 it reads "2.54", where the
        // first piece of the memo reads 2.53999996185303.
        QCOMPARE(NumeroConPunto(e.back().y), NumeroConPunto(Medida::Simple(vertical)));
    }

    // "Derecha" starts the text 1.1 times its width, in the item's font, left
    // of Horizontal (in double precision): the text as the reader sees it,
    // not its escaped form. The recording metrics: 0.6 em a character.
    void alineacionDerecha_data() {
        QTest::addColumn<QString>("alineacion");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<double>("x");
        // Centimetres in a point. At 0.6 em a character of a 10-point font is 6 points wide, and
        // of a 20-point font 12 points.
        const double em = 2.54 / 72;
        // Five characters of 6 points are 30 points or 1.0583 cm; 1.1 times that is 1.1642, so the
        // text starts at 13.8358.
        QTest::newRow("Derecha") << QStringLiteral("Derecha") << QStringLiteral("ABCDE") << 10 << 15 - 1.1 * 5 * 6 * em;
        QTest::newRow("at 20 points") << QStringLiteral("Derecha") << QStringLiteral("ABCDE") << 20 << 15 - 1.1 * 5 * 12 * em;
        // Three characters are measured, which puts the start at 14.3015. The escaped form has
        // thirteen characters and would push the text more than 3 cm further left.
        QTest::newRow("measured unescaped") << QStringLiteral("Derecha") << QStringLiteral("<&>") << 10 << 15 - 1.1 * 3 * 6 * em;
        // An empty text has no width, so it stays at 15, but as a double, because it went through
        // the calculation.
        QTest::newRow("empty") << QStringLiteral("Derecha") << QString() << 10 << 15.0;
        QTest::newRow("Izquierda") << QStringLiteral("Izquierda") << QStringLiteral("ABCDE") << 10 << 15.0;
    }
    void alineacionDerecha() {
        QFETCH(QString, alineacion);
        QFETCH(QString, texto);
        QFETCH(int, tamano);
        QFETCH(double, x);
        pruebas::Formato(1, kRecibos);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 15, 3,
                      {{QStringLiteral("Texto"), texto}, {QStringLiteral("Alineacion"), alineacion}, {kTamano, std::uint8_t(tamano)}});
        const std::vector<ElementoPagina> e = DeZona(Pagina(5), ZonaPagina::Cabecera);
        QCOMPARE(e.size(), std::size_t(1));
        // Compares texts, as they are what reaches the page. Without "Derecha" the stored single
        // is passed on untouched, and the next line holds the precision itself to that rule.
        QCOMPARE(NumeroConPunto(e[0].x), NumeroConPunto(alineacion == QLatin1String("Derecha") ? Medida::Doble(x) : Medida::Simple(15)));
        QCOMPARE(e[0].x.EsSimple(), alineacion != QLatin1String("Derecha"));
    }

    // A right-aligned line is measured by its markup, the element's text.
    void alineacionDibujo() {
        pruebas::Formato(1, kRecibos);
        pruebas::Item(1, kCabecera, 1, QString::fromUtf8("Línea"), 15, 3,
                      {{QStringLiteral("FinHorizontal"), 17.0f}, {QStringLiteral("FinVertical"), 3.0f},
                       {QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
        const std::vector<ElementoPagina> e = DeZona(Pagina(5), ZonaPagina::Cabecera);
        QCOMPARE(e.size(), std::size_t(1));
        // The markup length is taken from the element itself, so the expected place below follows
        // a change in the table's markup without a new number here.
        const QString marca = MarcaDibujoHTML(e[0]);
        // The width is still (17 - 15) * 37.8 = 75.6: it comes from the item's own ends, and
        // moving the start to the left does not lengthen the line.
        QVERIFY(marca.contains(QLatin1String("<td width=75.6 ")));
        // The item names no size, so it has 10 points and each character of the markup counts as
        // 6. The result lies far to the left of 15.
        QCOMPARE(NumeroConPunto(e[0].x), NumeroConPunto(Medida::Doble(15 - 1.1 * marca.size() * 6 * 2.54 / 72)));
    }

    // Rows from "Alto Cabecera" at each item's own pitch, whatever its
    // Vertical; a row's text without its line breaks; a box in a row an
    // empty element.
    void filas() {
        pruebas::Formato(1, kFacturas, {{QStringLiteral("Alto Cabecera"), 9.0f}});
        // The Vertical values 17 and 3 are there to be ignored: all three items of the first row
        // must start at 9, the header's height.
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 17);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Articulo"), 12, 3, {{kTamano, std::uint8_t(14)}});
        pruebas::Item(1, kDetalle, 3, QStringLiteral("Cuadro"), 15, 3,
                      {{QStringLiteral("FinHorizontal"), 17.0f}, {QStringLiteral("FinVertical"), 4.0f}});
        Factura(1, 2);
        BaseDatosCompartida().Execute(
            "UPDATE [Lineas Facturas de Venta] SET [Descripcion] = ? WHERE [Numero] = 1 AND [Linea] = 2",
            {Valor(QStringLiteral("Tablero\r\nde pino"))});
        const std::vector<ElementoPagina> e = DeZona(Pagina(1), ZonaPagina::Detalle);
        QStringList vistos;
        for (const ElementoPagina& x : e) {
            // In the header this box would be a drawing; in a row it turns into a text element
            // with nothing in it, though it still takes its place.
            QCOMPARE(x.tipo, ElementoPagina::Tipo::Texto);
            vistos << x.texto + QLatin1Char('@') + NumeroConPunto(x.x) + QLatin1Char(',') + NumeroConPunto(x.y);
        }
        // Row 2 is at 9 + 280 / 567 = 9.4938 for the 10-point items and at 9 + 392 / 567 = 9.6914
        // for the 14-point one, so the items of one row drift apart as the rows go down.
        QCOMPARE(vistos, (QStringList{QStringLiteral("Linea 1@1,9"), QStringLiteral("A1@12,9"), QStringLiteral("@15,9"),
                                      QStringLiteral("Tablerode pino@1,9.49382716049383"),
                                      QStringLiteral("A2@12,9.69135802469136"), QStringLiteral("@15,9.49382716049383")}));
    }

    // Alto 29.7, Alto Pie 6, Alto Cabecera 9, 10-point rows: the foot top is
    // 23.7; row 31 starts at 23.8148 and row 32 at 24.3086, each pushing the
    // foot 1 cm below itself.
    void desplazamientoPie_data() {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QString>("arriba");
        // The expected tops include the item's own Vertical of 0.5: an unmoved foot gives 23.7 +
        // 0.5 = 24.2.
        QTest::newRow("no lines") << 0 << QStringLiteral("24.2000");
        // Row 30 is the last that leaves the foot alone: it starts at 9 + 29 * 0.493827 = 23.3210,
        // still above 23.7.
        QTest::newRow("30 rows") << 30 << QStringLiteral("24.2000");
        // Row 31 starts at 23.8148, so the foot begins at 24.8148 and its items at 25.3148.
        QTest::newRow("31 rows") << 31 << QStringLiteral("25.3148");
        QTest::newRow("32 rows") << 32 << QStringLiteral("25.8086");
    }
    void desplazamientoPie() {
        QFETCH(int, lineas);
        QFETCH(QString, arriba);
        // The top of the foot is not a field of its own; it is "Alto" less "Alto Pie", 29.7 - 6 =
        // 23.7.
        pruebas::Formato(1, kFacturas,
                         {{QStringLiteral("Alto Cabecera"), 9.0f}, {QStringLiteral("Alto"), 29.7f}, {QStringLiteral("Alto Pie"), 6.0f}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0);
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 3, 0.5, {{QStringLiteral("Texto"), QStringLiteral("Pie")}});
        pruebas::Item(1, kPie, 2, QStringLiteral("Cuadro"), 1, 0.5,
                      {{QStringLiteral("FinHorizontal"), 3.0f}, {QStringLiteral("FinVertical"), 1.5f}});
        Factura(1, lineas);
        const std::vector<ElementoPagina> pie = DeZona(Pagina(1), ZonaPagina::Pie);
        QCOMPARE(pie.size(), std::size_t(2));
        for (const ElementoPagina& e : pie) {
            // The shifted place is rounded back to single precision, unlike the tops of the rows,
            // which stay doubles. Four decimals are compared for that reason.
            QVERIFY(e.y.EsSimple());
            QCOMPARE(QString::number(e.y.Valor(), 'f', 4), arriba);
        }
        QCOMPARE(pie[1].tipo, ElementoPagina::Tipo::Cuadro);
        // Both ends of the box move with the foot, so it keeps its size of 2 by 1 cm. Moving just
        // the start would change the height.
        QVERIFY(MarcaDibujoHTML(pie[1]).contains(QLatin1String("width=75.6 height=37.8")));
    }

    // The first element of a row that reaches the foot sets the offset; a
    // larger item later in the row leaves it.
    void primerDesbordamiento() {
        // The 14-point item reaches the foot in earlier rows than the 10-point one, and goes
        // lower. In row 30 it starts at 29.0494, yet the foot ends up higher than that: the last
        // row decides, not the lowest element of the page.
        pruebas::Formato(1, kFacturas,
                         {{QStringLiteral("Alto Cabecera"), 9.0f}, {QStringLiteral("Alto"), 29.7f}, {QStringLiteral("Alto Pie"), 6.0f}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Articulo"), 12, 0, {{kTamano, std::uint8_t(14)}});
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 3, 0.5, {{QStringLiteral("Texto"), QStringLiteral("Pie")}});
        Factura(1, 32);
        const std::vector<ElementoPagina> pie = DeZona(Pagina(1), ZonaPagina::Pie);
        QCOMPARE(pie.size(), std::size_t(1));
        // Row 32's 10-point item, not its 14-point one (at 30.432), sets it.
        QCOMPARE(QString::number(pie[0].y.Valor(), 'f', 4), QStringLiteral("25.8086"));
    }

    // A one-record kind: the head, its header, the end; detail and foot
    // items are not written. Every line ends with CR LF.
    void recibo() {
        pruebas::Formato(1, kRecibos);
        // Header items come out in their order, so this bold text must take the first two lines
        // after <body> and the page number the next two.
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2.5, 3,
                      {{QStringLiteral("Texto"), QStringLiteral("Recibo")}, {QStringLiteral("Negrita"), true}});
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Numero Pagina"), 18, 1);
        // This item and the foot's have a text of their own, so if a receipt did write either
        // zone, extra lines would break the comparison at the end.
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Texto Fijo"), 2, 3, {{QStringLiteral("Texto"), QStringLiteral("Detalle")}});
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 2, 3, {{QStringLiteral("Texto"), QStringLiteral("Pie")}});
        // A page number left over from an earlier run. The run must start again at 1, which is
        // seen both in the variable and in the page's "1".
        gNumeroPagina = 7;
        const QString pagina = GenerarDocumentoHTML(1, 5);
        QCOMPARE(pagina, QDir::current().absoluteFilePath(QStringLiteral("recibo5.htm")));
        QCOMPARE(gNumeroPagina, 1);
        QStringList lineas;
        // FaltasPagina also hands back the lines of the file through its second argument, so the
        // exact comparison below and the markup check look at the same page.
        const QString faltas = FaltasPagina(pagina, &lineas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas));
        const QStringList esperadas = kCabeza + QStringList{
                     QStringLiteral("<title>recibo5.htm</title>"), QStringLiteral("</head>"), QStringLiteral("<body>"),
                     QStringLiteral("<font face='Arial'><b><div style='LEFT: 2.5cm; POSITION: absolute; TOP: 3cm; font-size: 10pt; color:#000000'>"),
                     QStringLiteral("Recibo</div></b></font>"),
                     QStringLiteral("<font face='Arial'><div style='LEFT: 18cm; POSITION: absolute; TOP: 1cm; font-size: 10pt; color:#000000'>"),
                     QStringLiteral("1</div></font>"), QStringLiteral("</body>"), QStringLiteral("</html>")};
        QCOMPARE(lineas, esperadas);
    }

    // A document: header once, one row per line, the foot; a missing record
    // gives the header and the foot only.
    void documento_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QStringList>("textos");
        // The number prints as "00/00001" and the page number as "1"; each of the two invoice
        // lines adds its description, and the foot closes the list.
        QTest::newRow("found") << 1 << QStringList{QStringLiteral("00/00001"), QStringLiteral("1"), QStringLiteral("Linea 1"),
                                                   QStringLiteral("Linea 2"), QStringLiteral("Fin")};
        // Without its record the header's elements are written with empty texts, the page number
        // included. The loop below skips empty texts, so the foot's fixed text is all that
        // remains.
        QTest::newRow("no such record") << 9 << QStringList{QStringLiteral("Fin")};
    }
    void documento() {
        QFETCH(int, numero);
        QFETCH(QStringList, textos);
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Numero"), 2, 1);
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Numero Pagina"), 18, 1);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0);
        // The zero rule of the foot blanks "0,00".
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Fin")}});
        // Blanked in the foot, this item still writes its two lines with an empty text, and so
        // must not appear in the list of texts.
        pruebas::Item(1, kPie, 2, QStringLiteral("Texto Fijo"), 9, 1, {{QStringLiteral("Texto"), QStringLiteral("0,00")}});
        Factura(1, 2);
        const QString pagina = GenerarDocumentoHTML(1, numero);
        // The name follows the number asked for, so the missing invoice 9 also gets a page,
        // factura9.htm.
        QCOMPARE(QFileInfo(pagina).fileName(), QStringLiteral("factura%1.htm").arg(numero));
        QStringList lineas;
        const QString faltas = FaltasPagina(pagina, &lineas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas));
        QCOMPARE(lineas.mid(0, 4), kCabeza + QStringList{QStringLiteral("<title>factura%1.htm</title>").arg(numero)});
        // Two lines an element: every element's text is the start of its closing line.
        QStringList vistos;
        for (int i = 7; i < lineas.size() - 2; i += 2) {
            const QString cierre = lineas[i];
            const QString texto = cierre.left(cierre.indexOf(QLatin1String("</div>")));
            if (!texto.isEmpty()) vistos << texto;
        }
        QCOMPARE(vistos, textos);
        QCOMPARE(lineas.mid(lineas.size() - 2), (QStringList{QStringLiteral("</body>"), QStringLiteral("</html>")}));
    }

    // What a run that writes nothing answers, and what it leaves.
    void nadaEscrito_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("fichero");
        // Format 1 does exist in this case; it is the code 2 that finds nothing.
        QTest::newRow("no such format") << 2 << kFacturas;
        QTest::newRow("a Fichero the engine does not print") << 1 << QStringLiteral("Clientes");
        // The kind must match letter by letter. A spelling in small letters is as unknown as
        // "Clientes", although invoice 5 is there to be printed.
        QTest::newRow("a kind in other case") << 1 << QStringLiteral("facturas de venta");
    }
    void nadaEscrito() {
        QFETCH(int, formato);
        QFETCH(QString, fichero);
        pruebas::Entorno entorno;
        pruebas::Formato(1, fichero);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Nueva")}});
        Factura(5, 1);
        // An earlier page under the name the run would use. It must keep its content, which shows
        // that the refusal comes before the file is opened for writing.
        Escribir(QStringLiteral("factura5.htm"), "anterior");
        // The list of files is compared before and after, so a working file left under some other
        // name would be noticed too.
        const QStringList antes = QDir::current().entryList(QDir::Files);
        QCOMPARE(GenerarDocumentoHTML(formato, 5), QString());
        QCOMPARE(Leer(QStringLiteral("factura5.htm")), QStringLiteral("anterior"));
        QCOMPARE(QDir::current().entryList(QDir::Files), antes);
        COMPROBAR_MENSAJES(entorno);
    }

    // A page that cannot be written answers "", leaving no file behind.
    void noSeEscribe() {
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Nueva")}});
        Factura(6, 1);
        // A folder with the page's name blocks the writing whatever rights the user has, so the
        // failure does not depend on permissions.
        QVERIFY(QDir::current().mkdir(QStringLiteral("factura6.htm")));
        // Just files are listed, so the blocking folder does not appear in either list, and a file
        // left behind by the failed run would.
        const QStringList antes = QDir::current().entryList(QDir::Files);
        QCOMPARE(GenerarDocumentoHTML(1, 6), QString());
        QVERIFY(QFileInfo(QStringLiteral("factura6.htm")).isDir());
        QCOMPARE(QDir::current().entryList(QDir::Files), antes);
        // rmdir removes empty folders only, so this also proves that nothing was written inside.
        // It frees the name for later runs in the same folder.
        QVERIFY(QDir::current().rmdir(QStringLiteral("factura6.htm")));
    }

    // Another user of the shared working folder links the page's name to a
    // file of this user, or to a free name: the page takes the link's place
    // and the file it names is neither written nor made.
    void enlacePlantado_data() { pruebas::FilasEnlace(); }
    void enlacePlantado() {
        QFETCH(bool, existe);
        // The case needs files made by a second user of the system. Where that cannot be arranged,
        // the row is skipped with the reason, not failed.
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        // A named object, so that it lasts to the end of the test; a temporary would be destroyed
        // at the end of this line, before the page is written.
        const pruebas::CarpetaCompartida compartida;
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Nueva")}});
        Factura(7, 1);
        const pruebas::FicheroFuera victima(existe);
        QFile::remove(QStringLiteral("factura7.htm"));  // an earlier row's page
        // The link must stand under the exact name the run will use, and the earlier page had to
        // be removed for that. With existe false it points to a name where no file is.
        QVERIFY(pruebas::EnlacePlantado(victima.Ruta(), QDir::current().filePath(QStringLiteral("factura7.htm"))));
        const QString pagina = GenerarDocumentoHTML(1, 7);
        QCOMPARE(pagina, QDir::current().absoluteFilePath(QStringLiteral("factura7.htm")));
        QVERIFY(victima.Intacto(existe));
        // Together with the untouched target, this shows that the link was replaced by a file. The
        // text is read last, to show that the new page really landed under that name.
        QVERIFY(!QFileInfo(pagina).isSymLink());
        QVERIFY(Leer(pagina).contains(QLatin1String("Nueva</div>")));
    }

    // A proforma and an invoice of the same number share one page: the later
    // run replaces the earlier.
    void paginaCompartida() {
        pruebas::Formato(1, QStringLiteral("Facturas ProForma"));
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Proforma")}});
        pruebas::Formato(2, kFacturas);
        pruebas::Item(2, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Factura")}});
        // Both documents carry the number 5, and neither needs fields or lines, since the formats
        // print one fixed text each.
        pruebas::Documento(QStringLiteral("Facturas ProForma"), 5, {}, {});
        Factura(5, 0);
        const QString proforma = GenerarDocumentoHTML(1, 5);
        QCOMPARE(QFileInfo(proforma).fileName(), QStringLiteral("factura5.htm"));
        QVERIFY(Leer(proforma).contains(QLatin1String("Proforma</div>")));
        // The second run gives back the very same path, so the caller gets no sign that another
        // document's page was there before.
        QCOMPARE(GenerarDocumentoHTML(2, 5), proforma);
        QVERIFY(Leer(proforma).contains(QLatin1String("Factura</div>")));
        // Goes after the check for "Factura", because an unreadable file would give an empty text
        // and pass this one. The new page is one letter shorter in its text, so a tail of the old
        // one would show here or in the markup check.
        QVERIFY(!Leer(proforma).contains(QLatin1String("Proforma")));
        const QString faltas = FaltasPagina(proforma);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas));
    }

    // "Importe en Euros" in two steps: a conversion that fails (a rate of 0)
    // keeps the amount as the record shows it, where the paper shows nothing.
    void importeSinCambio() {
        // Set after init, so it is in force when the page is built. The receipt's 100 then stays
        // "100,00", where paginaHostil, which leaves the rate as init set it up, sees "16.639".
        gCambioMoneda = 0;
        pruebas::Formato(1, kRecibos);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Importe en Euros"), 2, 1);
        QCOMPARE(pruebas::TextosPagina(Pagina(5)), QStringList{QStringLiteral("100,00")});
    }

    // "Partes de Asistencia": read from its header table where the company
    // file has one, and a page of empty record items where it has none.
    void partesAsistencia_data() {
        QTest::addColumn<bool>("conTabla");
        QTest::addColumn<QStringList>("textos");
        // At a limit of 15 the notes break after "Horas extra el ", which is exactly 15 characters
        // with its blank, and "sábado" goes to a second piece.
        QTest::newRow("with its table") << true << QStringList{QStringLiteral("Obra grande"), QStringLiteral("00/00004"),
                                                               QStringLiteral("1"), QStringLiteral("Horas extra el "),
                                                               QString::fromUtf8("sábado")};
        // Without the table the page number is empty as well, as it is for a missing record in
        // documento.
        QTest::newRow("without it") << false << QStringList{};
    }
    void partesAsistencia() {
        QFETCH(bool, conTabla);
        QFETCH(QStringList, textos);
        if (conTabla) {
            // The table has just the fields the header items name, and must be created before its
            // record can be added.
            db::DefinicionTabla t;
            t.nombre = QStringLiteral("Cabecera Partes de Asistencia");
            t.campos = {db::DefinicionCampo::De(QStringLiteral("Numero"), db::TipoCampo::Largo),
                        db::DefinicionCampo::Texto(QStringLiteral("Lugar"), 40),
                        db::DefinicionCampo::De(QStringLiteral("Notas"), db::TipoCampo::Memo)};
            t.indices = {db::DefinicionIndice::De(QStringLiteral("PrimaryKey"), {QStringLiteral("Numero")}, true, true)};
            BaseDatosCompartida().CreateTable(t);
            pruebas::Registro(t.nombre, {{QStringLiteral("Numero"), 4},
                                         {QStringLiteral("Lugar"), QStringLiteral("Obra grande")},
                                         {QStringLiteral("Notas"), QString::fromUtf8("Horas extra el sábado")}});
        }
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QStringLiteral("15"));
        pruebas::Formato(1, QStringLiteral("Partes de Asistencia"));
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Lugar"), 2, 1);
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Numero"), 2, 2);
        pruebas::Item(1, kCabecera, 3, QStringLiteral("Numero Pagina"), 2, 3);
        pruebas::Item(1, kCabecera, 4, QStringLiteral("Notas"), 2, 4);
        // The text "Detalle" is in neither expected list: this kind prints its header alone, with
        // or without the table.
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Detalle")}});
        QCOMPARE(pruebas::TextosPagina(Pagina(4)), textos);
        const QString pagina = GenerarDocumentoHTML(1, 4);
        // The page file is written in both cases, and its name takes the same word as "Partes de
        // Trabajo".
        QCOMPARE(QFileInfo(pagina).fileName(), QStringLiteral("parte4.htm"));
        const QString faltas = FaltasPagina(pagina);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas));
    }

    // Every length the page writes is one CSS reads, its unit joined to the
    // number: the place of texts, lines, boxes, the picture, the detail rows
    // and the foot, and each text's size. A page of every item kind, and the
    // model's invoice.
    void estilosConUnidades_data() {
        QTest::addColumn<bool>("modelo");
        QTest::newRow("every item kind") << false;
        QTest::newRow("the model's invoice") << true;
    }
    void estilosConUnidades() {
        QFETCH(bool, modelo);
        pruebas::Entorno entorno;
        // Short enough to break kMemo into its three pieces, so the calculated tops of a long text
        // are among the lengths examined.
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QStringLiteral("20"));
        int formato = 1;
        if (modelo) {
            db::TransaccionEspacio escritura;
            EscribirFormatosModelo(BaseDatosCompartida());
            escritura.Confirmar();
            // The invoice format is taken by its position in the model. The next line holds its
            // description, so a change in the model's order stops the test here and does not let
            // it examine another format.
            formato = FormatosModelo().at(4).codigo;
            QCOMPARE(FormatosModelo().at(4).descripcion, QStringLiteral("Factura A4"));
        } else {
            QImage imagen(8, 8, QImage::Format_RGB32);
            imagen.fill(Qt::darkGreen);
            QVERIFY(imagen.save(QStringLiteral("logo.bmp"), "BMP"));
            pruebas::Formato(1, kFacturas, {{QStringLiteral("Archivo Imagen"), QStringLiteral("logo.bmp")},
                                            {QStringLiteral("Horizontal Imagen"), 0.5f},
                                            {QStringLiteral("Vertical Imagen"), 0.25f}});
            const QString linea = QString::fromUtf8("Línea");
            // A second text size beside the 10 points of items that name none and the 12 of the
            // client's name, so font-size is seen with different values.
            const Campos nueve{{kTamano, std::uint8_t(9)}};
            pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2.5, 1, {{QStringLiteral("Texto"), QStringLiteral("Factura")}});
            // Right alignment works the place out in double precision, so this style carries a
            // long row of decimals, which must still have its unit joined.
            pruebas::Item(1, kCabecera, 2, QStringLiteral("Razon Social Cliente"), 19.5, 2,
                          {{QStringLiteral("Alineacion"), QStringLiteral("Derecha")}, {kTamano, std::uint8_t(12)}});
            // Equal vertical ends for a horizontal line, and equal horizontal ends in the next
            // item for a vertical one, so both kinds of line table are on the page.
            pruebas::Item(1, kCabecera, 3, linea, 1, 3, {{QStringLiteral("FinHorizontal"), 20.0f}, {QStringLiteral("FinVertical"), 3.0f}});
            pruebas::Item(1, kCabecera, 4, linea, 10, 3, {{QStringLiteral("FinHorizontal"), 10.0f}, {QStringLiteral("FinVertical"), 6.0f}});
            pruebas::Item(1, kCabecera, 5, QStringLiteral("Cuadro"), 1, 4, {{QStringLiteral("FinHorizontal"), 9.0f}, {QStringLiteral("FinVertical"), 6.0f}});
            pruebas::Item(1, kCabecera, 6, QStringLiteral("Cuadro Sombreado"), 11, 4,
                          {{QStringLiteral("FinHorizontal"), 19.0f}, {QStringLiteral("FinVertical"), 6.0f}});
            pruebas::Item(1, kCabecera, 7, QStringLiteral("Observaciones"), 1, 6.5, nueve);
            pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0, nueve);
            pruebas::Item(1, kDetalle, 2, QStringLiteral("Cantidad"), 14, 0, {{QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
            pruebas::Item(1, kPie, 1, QStringLiteral("Cuadro"), 1, 0.5, {{QStringLiteral("FinHorizontal"), 20.0f}, {QStringLiteral("FinVertical"), 2.5f}});
            pruebas::Item(1, kPie, 2, QStringLiteral("Total"), 19, 1, {{QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
        }
        // Three lines, so that the rows after the first have calculated tops. The invoice serves
        // both formats and is written after the model's formats are in place.
        Factura(2600001, 3, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Observaciones"), kMemo}});
        const QString pagina = GenerarDocumentoHTML(formato, 2600001);
        QVERIFY(!pagina.isEmpty());
        QStringList lineas;
        const QString faltas = FaltasPagina(pagina, &lineas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas));
        const QString html = lineas.join(QLatin1Char('\n'));
        int posiciones = 0, tamanos = 0;
        // The styles are taken from the finished file and not from the elements in memory, so what
        // is judged is the text a browser would receive.
        const QStringList mal = FaltasEstilo(html, &posiciones, &tamanos);
        QVERIFY2(mal.isEmpty(), qPrintable(mal.join(QLatin1Char('\n'))));
        // Every element keeps its place, and every text its size.
        QCOMPARE(posiciones, int(html.count(QLatin1String("<div "))));
        // Lines and boxes have a font tag too, so they count here. The picture has none, which
        // leaves 17 in the test's own format.
        QCOMPARE(tamanos, int(html.count(QLatin1String("<font "))));
        // Keeps the two comparisons above from being met by 0 equal to 0, as would happen if the
        // style pattern stopped matching the page.
        QVERIFY(tamanos > 10);
        QCOMPARE(html.contains(QLatin1String("<img ")), !modelo);
        COMPROBAR_MENSAJES(entorno);
    }

    // Markup, quotes, "&", line breaks, "ñ" and "€" in fields, fixed texts,
    // a font name and the picture's path: shown as text, never run.
    void paginaHostil() {
        pruebas::Entorno entorno;
        // Both kinds of quote and the angle brackets are in the name of a real file, since a
        // picture that does not exist is left out of the page. The file system must allow such
        // names.
        const QString ruta = QStringLiteral("fo'to\" <x>.bmp");
        QImage imagen(8, 8, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        QVERIFY(imagen.save(ruta, "BMP"));
        pruebas::Formato(1, kRecibos, {{QStringLiteral("Archivo Imagen"), ruta},
                                       {QStringLiteral("Horizontal Imagen"), 1.0f},
                                       {QStringLiteral("Vertical Imagen"), 1.0f}});
        // The font name tries to close its attribute and its tag, and right alignment makes the
        // hostile client name pass through the measuring as well.
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Razon Social Cliente"), 2, 1,
                      {{QStringLiteral("Fuente"), QStringLiteral("A'><script>x</script>")},
                       {QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Observaciones"), 2, 2);
        pruebas::Item(1, kCabecera, 3, QStringLiteral("Texto Fijo"), 2, 5, {{QStringLiteral("Texto"), kHostil}});
        pruebas::Item(1, kCabecera, 4, QStringLiteral("Importe en Euros"), 2, 6);
        const QString pagina = GenerarDocumentoHTML(1, 5);
        QVERIFY(!pagina.isEmpty());
        QStringList lineas;
        const QString faltas = FaltasPagina(pagina, &lineas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas));
        const QString visto = lineas.join(QLatin1Char('\n'));
        const QString escapado = QString::fromUtf8("Pérez &amp; Hijos &lt;script&gt;x&lt;/script&gt;&quot;ñ&#39; €");
        // Once each for the client's name, the receipt's notes and the fixed text. A field that
        // was not escaped, or escaped twice, would make the count fall short.
        QVERIFY2(visto.count(escapado) == 3, qPrintable(visto));
        QVERIFY(visto.contains(QLatin1String("<font face='A&#39;&gt;&lt;script&gt;x&lt;/script&gt;'>")));
        QVERIFY(visto.contains(QLatin1String("<img src='fo&#39;to&quot; &lt;x&gt;.bmp' alt='fo&#39;to&quot; &lt;x&gt;.bmp'>")));
        // The memo keeps its line break, as a line end of the page.
        QVERIFY(visto.contains(QString::fromUtf8("€\nsegunda &lt;b&gt;línea&lt;/b&gt;</div></font>")));
        // The receipt's 100 in its converted form; the point here groups thousands, as the decimal
        // sign in these texts is the comma.
        QVERIFY(visto.contains(QLatin1String("16.639</div></font>")));
        COMPROBAR_MENSAJES(entorno);
    }
};

// Registers the class as one of the program's tests. The .moc file is included after this point
// because a class with Q_OBJECT declared in a .cpp needs its generated code in the same source,
// below the declaration.
REGISTRAR_PRUEBA(PruebaDocumentoHTML)

}  // namespace PRUEBA_UNICA

#include "tst_DocumentoHTML.moc"
