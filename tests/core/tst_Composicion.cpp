// The composition of a composite article without windows: a line filled from
// its component, lines inserted and deleted, the quantities from pieces and
// measures, the totals in both currencies, and the rows written and read back.

#include "core/modVariablesPublicas.h"
#include "core/modComposicion.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

using namespace composicion;

namespace {

// Stores one article with the fields a component line is filled from. PVP 2 is always 99, so a
// price taken from the wrong tariff shows up at once in the expected cells.
void Articulo(const QString& referencia, const QString& tipo, float minimo = 0, int multiploAncho = 0, int multiploLargo = 0,
              float coste = 0, float pvp1 = 0) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos"))
        .Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), QStringLiteral("Art ") + referencia)
        .Con(QStringLiteral("Tipo Articulo"), tipo)
        .Con(QStringLiteral("Tipo Impuesto"), 1)
        .Con(QStringLiteral("Minimo Vender"), minimo)
        .Con(QStringLiteral("MultiploAncho"), static_cast<std::int16_t>(multiploAncho))
        .Con(QStringLiteral("MultiploLargo"), static_cast<std::int16_t>(multiploLargo))
        .Con(QStringLiteral("Precio Medio Compra"), coste)
        .Con(QStringLiteral("PVP 1"), pvp1)
        .Con(QStringLiteral("PVP 2"), 99.0f)
        .Guardar();
}

// The line's cells from Referencia to Importe, joined by '|'.
QString Celdas(const Composicion& c, int fila) {
    // There are 14 columns, so a blank line reads as 13 bars; several tests build that text from
    // kColumnas - 1.
    QStringList r;
    for (int k = 0; k < kColumnas; ++k) r << c.Texto(fila, k);
    return r.join(QLatin1Char('|'));
}

// Gives the stored rows as Linea:Referencia:Descripcion:Cantidad, parted by semicolons and fed in
// line order by the inner query. The article is bound as a parameter, so an apostrophe in its name
// needs no care. With no rows the result is an empty text.
QString Guardadas(const QString& articulo) {
    return BaseDatosCompartida()
        .Scalar("SELECT group_concat(Linea || ':' || Referencia || ':' || Descripcion || ':' || Cantidad, ';') FROM "
                "(SELECT * FROM \"Articulos Compuestos\" WHERE Articulo = ? ORDER BY Linea)",
                {db::Valor(articulo)})
        .Texto();
}

// Sets cells of a line, adding empty lines up to it first.
void Fila(Composicion& c, int fila, std::initializer_list<std::pair<int, QString>> celdas) {
    while (c.Lineas() <= fila) {
        const int ultima = c.Lineas() - 1;
        // Kept aside because the placeholder overwrites it, and put back once the line below
        // exists.
        const QString descripcion = c.Texto(ultima, kDescripcion);
        c.PonerTexto(ultima, kDescripcion, QStringLiteral("x"));  // a blank line takes none below it
        c.InsertaLinea(ultima);
        c.PonerTexto(ultima, kDescripcion, descripcion);
        // InsertaLinea copies the measures of the line above, so the new line is cleared for the
        // test to start from empty cells.
        for (int k = 0; k < kColumnas; ++k) c.PonerTexto(ultima + 1, k, QString());
    }
    // Only the cells named are set; on an existing line the others keep their text, which
    // escrituraFallidaNoToca relies on.
    for (const auto& [k, t] : celdas) c.PonerTexto(fila, k, t);
}

}  // namespace

// The tests share one open company database through BaseDatosCompartida. Each starts from the same
// six articles made in init, so a change to one of these shifts the expected figures in several
// tables below.
class PruebaComposicion : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row. The articles cover linear, square, cubic, unit and labour kinds,
    // and differ in minimum and multiples: CUA and MEDIO are both square with a width multiple of
    // 10, but sell at least 1 and 0,5.
    void init() {
        pruebas::EmpresaEnEuros();
        gDecimalesUnidades = 2;
        gDecimalesAncho = 2;
        Articulo(QStringLiteral("TAB"), QStringLiteral("Metros Lineales"), 0, 10, 0, 2.0f, 3.5f);
        Articulo(QStringLiteral("CUA"), QStringLiteral("Metros Cuadrados"), 1, 10, 0, 1.0f, 20.0f);
        Articulo(QStringLiteral("MEDIO"), QStringLiteral("Metros Cuadrados"), 0.5f, 10, 0);
        Articulo(QStringLiteral("CUB"), QStringLiteral("Metros Cubicos"), 0, 10, 20);
        Articulo(QStringLiteral("BIS"), QStringLiteral("Unidades"), 2.5f, 0, 0, 0.3f, 0.45f);
        Articulo(QStringLiteral("MO"), QStringLiteral("Mano de Obra"), 0, 0, 0, 0, 18.0f);
    }
    // Closes the shared company so that the next init can set up its own.
    void cleanup() { CerrarBaseDatosCompartida(); }

    // A line filled from its component: the description, the multiples of
    // the linear and square kinds only, cost, quantity from the minimum,
    // price from tariff 1 always, and the column the cursor goes to.
    void rellena_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("confirmado");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("celdas");
        // The line held measures copied from a board above it and a quantity;
        // its amount waits for the totals.
        QTest::newRow("lineal: sus múltiplos, medidas copiadas")
            << "TAB" << true << int(Relleno::Hecho) << int(kUnidades) << "TAB|Art TAB|2,00|1|62,00|10|2|120,00|0|4,00|2,00|1,00|3,50|7,00";
        // The starting multiples, both 9, become the article's 10 and 0, while the copied measures
        // stay. The amount still reads 7,00 because filling a line does not recalculate it.
        QTest::newRow("cuadrado, mínimo 1") << "CUA" << true << int(Relleno::Hecho) << int(kUnidades)
                                            << "CUA|Art CUA|2,00|1|62,00|10|2|120,00|0|4,00|1,00|1,00|20,00|7,00";
        // CUB has multiples of 10 and 20, yet they are not taken and the measures are cleared; the
        // cursor still goes to Uni. because this kind is measured.
        QTest::newRow("cúbico: múltiplos vacíos, a Uni.") << "CUB" << true << int(Relleno::Hecho) << int(kUnidades)
                                                           << "CUB|Art CUB|||||||||0,00|1,00|0,00|7,00";
        // The minimum 2,5 becomes the quantity. This kind has no measures to enter, so the cursor
        // goes straight to Cantidad.
        QTest::newRow("unidades, mínimo 2,5") << "BIS" << true << int(Relleno::Hecho) << int(kCantidad)
                                              << "BIS|Art BIS|||||||||0,30|2,50|0,45|7,00";
        // A minimum of 0 does not give a quantity of 0: the line starts at 1,00, as TAB and CUB do
        // above.
        QTest::newRow("mano de obra como un artículo") << "MO" << true << int(Relleno::Hecho) << int(kCantidad)
                                                       << "MO|Art MO|||||||||0,00|1,00|18,00|7,00";
        // All cells but the quantity are emptied, the reference included, and the cursor stays on
        // Referencia for another try.
        QTest::newRow("no existe: solo queda la cantidad") << "NADA" << true << int(Relleno::NoExiste) << int(kReferencia)
                                                           << "|||||||||||7,00||";
        // Without confirmation the article is not read: description, quantity, price and amount
        // stay, and only the measure cells are cleared.
        QTest::newRow("sin Intro: medidas vaciadas") << "TAB" << false << int(Relleno::Rechazado) << int(kReferencia)
                                                     << "TAB|viejo||||||||||7,00|1,00|7,00";
        QTest::newRow("vacía") << "" << true << int(Relleno::Rechazado) << int(kReferencia) << "|viejo||||||||||7,00|1,00|7,00";
    }
    void rellena() {
        QFETCH(QString, referencia);
        QFETCH(bool, confirmado);
        QFETCH(int, estado);
        QFETCH(int, columna);
        QFETCH(QString, celdas);
        Composicion c;
        // The old line differs from what the articles hold, with multiples of 9 and the
        // description viejo, so a cell that was not refreshed is easy to tell from one that was.
        const QStringList antes = QStringLiteral("%1|viejo|2,00|1|62,00|9|2|120,00|9|4,00|||1,00|7,00").arg(referencia).split(QLatin1Char('|'));
        for (int k = 0; k < kColumnas; ++k) c.PonerTexto(0, k, antes[k]);
        // Cantidad is empty in the text above; 7,00 is put in so that the rows show whether the
        // quantity is replaced or kept.
        c.PonerTexto(0, kCantidad, QStringLiteral("7,00"));
        const ResultadoRelleno r = c.RellenaComponente(0, referencia, confirmado);
        QCOMPARE(int(r.estado), estado);
        QCOMPARE(r.columna, columna);
        QCOMPARE(Celdas(c, 0), celdas);
    }

    // Inserting repeats the measures of the line above; a line with neither
    // reference nor description takes none below it.
    void inserta() {
        Composicion c;
        // A new composition already has one blank line. Nothing may be added under it, and -1 says
        // so while the count stays at 1.
        QCOMPARE(c.InsertaLinea(0), -1);
        QCOMPARE(c.Lineas(), 1);
        const QStringList tablero = QStringLiteral("TAB|Tablero|2,00|1|62,00|10|2|120,00|0|4,00|2,00|1,00|3,50|3,50").split(QLatin1Char('|'));
        for (int k = 0; k < kColumnas; ++k) c.PonerTexto(0, k, tablero[k]);
        QCOMPARE(c.InsertaLinea(0), 1);
        c.PonerTexto(1, kReferencia, QStringLiteral("BIS"));
        // The new line takes index 1, directly under the line given, and BIS moves from 1 to 2.
        QCOMPARE(c.InsertaLinea(0), 1);  // between the two: the last one moves down
        QCOMPARE(c.Lineas(), 3);
        // Uni. to Alto are copied, multiples included. Reference, description, cost, quantity,
        // price and amount start empty.
        QCOMPARE(Celdas(c, 1), QStringLiteral("||2,00|1|62,00|10|2|120,00|0|4,00||||"));
        QCOMPARE(c.Texto(2, kReferencia), QStringLiteral("BIS"));
        QCOMPARE(Celdas(c, 0), tablero.join(QLatin1Char('|')));
    }

    void elimina_data() {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<int>("fila");
        // The index that becomes current after the deletion, which is what EliminaLinea returns.
        QTest::addColumn<int>("actual");
        QTest::addColumn<QString>("quedan");
        // Index 2 stays current and now holds A4, the line that moved up.
        QTest::newRow("la 3 de 5") << 5 << 2 << 2 << "A1,A2,A4,A5";
        // Nothing moves up into index 4, so the current line steps back to 3.
        QTest::newRow("la última") << 5 << 4 << 3 << "A1,A2,A3,A4";
        QTest::newRow("la primera") << 2 << 0 << 0 << "A2";
        // A composition keeps at least one line, so the only one is emptied in place and index 0
        // is returned.
        QTest::newRow("la única, vaciada") << 1 << 0 << 0 << "";
    }
    void elimina() {
        QFETCH(int, lineas);
        QFETCH(int, fila);
        QFETCH(int, actual);
        QFETCH(QString, quedan);
        Composicion c;
        for (int i = 0; i < lineas; ++i) {
            if (i > 0) c.InsertaLinea(i - 1);
            c.PonerTexto(i, kReferencia, QStringLiteral("A%1").arg(i + 1));
            c.PonerTexto(i, kPrecio, QStringLiteral("1,00"));
        }
        QCOMPARE(c.EliminaLinea(fila), actual);
        QStringList r;
        for (int i = 0; i < c.Lineas(); ++i) r << c.Texto(i, kReferencia);
        QCOMPARE(r.join(QLatin1Char(',')), quedan);
        // The price set above must be gone too: clearing the only line means all 14 cells and not
        // just the reference.
        if (lineas == 1) QCOMPARE(Celdas(c, 0), QString(kColumnas - 1, QLatin1Char('|')));
    }

    // The quantity of one line from its pieces and measures, by its
    // component's kind and with its own component's minimum per piece.
    void cantidad_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("linea");  // Uni.|NA|Ancho|MA|NL|Largo|ML|Alto
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("cantidad");
        // The width goes up to its multiple, 62 to 70. Then (70 + 120) / 100 = 1,90 metres a
        // piece, and three pieces make 5,70.
        QTest::newRow("lineal, tres piezas") << "TAB" << "3||62|10||120||" << 2 << "5,70";
        // Two widths and one length: (2 × 60 + 120) / 100 = 2,40. The empty number of lengths
        // counts as one.
        QTest::newRow("lineal, dos anchos y un largo") << "TAB" << "1|2|60|10||120||" << 2 << "2,40";
        // 70 × 120 / 10000 = 0,84, which is above the article's minimum of 0,5 and so stays.
        QTest::newRow("cuadrado sin mínimo") << "MEDIO" << "1||62|10||120||" << 2 << "0,84";
        // The same 0,84 lies under the minimum of 1, which takes its place.
        QTest::newRow("cuadrado, mínimo 1") << "CUA" << "1||62|10||120||" << 2 << "1,00";
        // The minimum applies to a piece before multiplying: 3 × 1,00 = 3,00. Applied to the sum,
        // 3 × 0,84 = 2,52 would have passed unchanged.
        QTest::newRow("cuadrado, mínimo por pieza") << "CUA" << "3||62|10||120||" << 2 << "3,00";
        // 70 × 120 × 4 / 1000000 = 0,0336, twice 0,0672. Four decimals are set because two would
        // show only 0,07.
        QTest::newRow("cúbico, dos") << "CUB" << "2||70|||120||4" << 4 << "0,0672";
        // The height is used as typed: 70 × 120 × 4,5 gives 0,0378, while a height rounded to 5
        // would give 0,0420.
        QTest::newRow("cúbico, alto sin redondear") << "CUB" << "1||70|||120||4,5" << 4 << "0,0378";
        // Empty pieces count as none, unlike the empty number of widths or lengths, so the result
        // is zero.
        QTest::newRow("Uni. vacías") << "TAB" << "||62|10||120||" << 2 << "0,00";
        // Measures mean nothing for this kind, so the typed quantity must survive even with the
        // cells filled.
        QTest::newRow("unidades: intacta") << "BIS" << "3||62|10||120||" << 2 << "7,77";
        QTest::newRow("no existe: intacta") << "NADA" << "3||62|10||120||" << 2 << "7,77";
    }
    void cantidad() {
        QFETCH(QString, referencia);
        QFETCH(QString, linea);
        QFETCH(int, decimales);
        QFETCH(QString, cantidad);
        pruebas::Euros e;
        // The decimals of the quantity belong to the currency settings, so the setup from init is
        // replaced before the composition is made.
        e.decimalesCantidades = static_cast<std::uint8_t>(decimales);
        pruebas::MonedaEnEuros(e);
        Composicion c;
        c.PonerTexto(0, kReferencia, referencia);
        const QStringList t = linea.split(QLatin1Char('|'));
        // The eight parts go into consecutive columns from Uni. to Alto, so this text format
        // depends on the order of the column constants.
        for (int k = 0; k < t.size(); ++k) c.PonerTexto(0, kUnidades + k, t[k]);
        // A figure that none of the calculations gives, so the rows marked intacta prove that the
        // cell was not touched.
        c.PonerTexto(0, kCantidad, QStringLiteral("7,77"));
        c.PonerTexto(0, kPrecio, QStringLiteral("2,00"));
        c.CalculaCantidadPieza(0);
        QCOMPARE(c.Texto(0, kCantidad), cantidad);
        // With a single line the total must equal its amount. It holds for the untouched
        // quantities too, so the totals are refreshed whatever the kind.
        QCOMPARE(c.TotalesMostrados().total, c.Texto(0, kImporte));  // the totals followed
    }

    // Each line takes its own component's minimum, whichever was filled last.
    void minimoDeSuLinea() {
        Composicion c;
        c.PonerTexto(0, kReferencia, QStringLiteral("MEDIO"));
        // Filling the line also brings its width multiple of 10, so the 62 typed later counts as
        // 70.
        QCOMPARE(c.RellenaComponente(0, QStringLiteral("MEDIO"), true).estado, Relleno::Hecho);
        QCOMPARE(c.InsertaLinea(0), 1);
        c.PonerTexto(1, kReferencia, QStringLiteral("CUA"));
        QCOMPARE(c.RellenaComponente(1, QStringLiteral("CUA"), true).estado, Relleno::Hecho);
        for (int f : {0, 1}) {
            c.PonerTexto(f, kUnidades, QStringLiteral("1"));
            c.PonerTexto(f, kAncho, QStringLiteral("62"));
            c.PonerTexto(f, kLargo, QStringLiteral("120"));
        }
        c.CalculaCantidadPieza(0);
        c.CalculaCantidadPieza(1);
        QCOMPARE(c.Texto(0, kCantidad), QStringLiteral("0,84"));
        QCOMPARE(c.Texto(1, kCantidad), QStringLiteral("1,00"));
    }

    void totales_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("coste");
        // 2,5 × 4,94 = 12,35; cost 2 × 2,5 + 0,5 × 1 ; the empty line adds nothing.
        QTest::newRow("euros") << 2 << "12,35" << "2.055" << "5,50";
        // The same lines without decimals: 12,35 shows as 12, and the cost of 5,50 rounds up to 6.
        // The other currency starts from the rounded total, 12 / 166,386 = 0,07.
        QTest::newRow("pesetas") << 1 << "12" << "0,07" << "6";
    }
    void totales() {
        QFETCH(int, moneda);
        QFETCH(QString, total);
        QFETCH(QString, otra);
        QFETCH(QString, coste);
        // 2 makes euros the main currency and 1 pesetas, which also swaps the currency of
        // otraMoneda.
        gMonedaPrincipal = static_cast<std::uint8_t>(moneda);
        Composicion c;
        Fila(c, 0, {{kReferencia, "A"}, {kCoste, "2"}, {kCantidad, "2,5"}, {kPrecio, "4,94"}});
        Fila(c, 1, {{kReferencia, ""}, {kDescripcion, ""}});
        // An empty price counts as zero in the total, but the line still adds 0,5 × 1 to the cost.
        Fila(c, 2, {{kReferencia, "B"}, {kCoste, "1"}, {kCantidad, "0,5"}, {kPrecio, ""}});
        const Totales& t = c.CalculaTotales();
        QCOMPARE(t.total, total);
        QCOMPARE(t.otraMoneda, otra);
        QCOMPARE(t.coste, coste);
        // The blank line gets a zero amount in the format of the main currency; it does not stay
        // empty.
        QCOMPARE(c.Texto(1, kImporte), moneda == 2 ? QStringLiteral("0,00") : QStringLiteral("0"));
    }

    // Figures past a Single's seven digits, worked by hand: each quantity
    // from its measures as the cells show them, each amount from its cells,
    // rounded half away once where it is shown; the total adds the amounts
    // shown, the other currency comes from the total shown (166,386).
    // A line: Referencia|Uni.|NA|Ancho|MA|NL|Largo|ML|Alto|Cantidad|Precio; a line
    // of units keeps its Cantidad as typed.
    void cifrasExactas_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("cantidades");
        QTest::addColumn<QStringList>("importes");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("otra");
        // 183,01 × 131,96 = 24.149,9996; / 10000 × 9 = 21,73499964; 21,73 × 166,386 = 3.615,56778.
        QTest::newRow("cuadrado") << 2 << QStringList{"MEDIO|9||183,01|||131,96|||7|1,00"} << QStringList{"21,73"}
                                  << QStringList{"21,73"} << "21,73" << "3.616";
        // 243,43 × 129,43 = 31.507,1449; / 10000 × 7 = 22,05500143: not a cent short; 22,06 × 166,386 = 3.670,47516.
        QTest::newRow("cuadrado, medio céntimo") << 2 << QStringList{"MEDIO|7||243,43|||129,43|||7|1,00"} << QStringList{"22,06"}
                                                 << QStringList{"22,06"} << "22,06" << "3.670";
        // (55.949,87 + 4.468,07) / 100 × 9 = 604,1794 × 9 = 5.437,6146; 5.437,61 × 166,386 = 904.742,17746.
        QTest::newRow("lineal") << 2 << QStringList{"TAB|9||55949,87|||4468,07|||7|1,00"} << QStringList{"5.437,61"}
                                << QStringList{"5.437,61"} << "5.437,61" << "904.742";
        // 244,55 × 78,47 = 19.189,8385; × 296,54 = 5.690.554,70879; / 1000000 × 9 = 51,21499237911; 51,21 × 166,386 = 8.520,62706.
        QTest::newRow("cúbico") << 2 << QStringList{"CUB|9||244,55|||78,47||296,54|7|1,00"} << QStringList{"51,21"}
                                << QStringList{"51,21"} << "51,21" << "8.521";
        // 3.580,22 × 317,64 = 1.137.221,0808; × 166,386 = 189.217.666,61688.
        QTest::newRow("importe") << 2 << QStringList{"BIS|||||||||3580,22|317,64"} << QStringList{"3580,22"}
                                 << QStringList{"1.137.221,08"} << "1.137.221,08" << "189.217.667";
        // 67.883,18 × 166,386 = 11.294.810,78748.
        QTest::newRow("otra moneda, pesetas") << 2 << QStringList{"BIS|||||||||1|67883,18"} << QStringList{"1"}
                                              << QStringList{"67.883,18"} << "67.883,18" << "11.294.811";
        // 1.999.280 / 166,386 = 12.015,914800524...
        QTest::newRow("otra moneda, euros") << 1 << QStringList{"BIS|||||||||1|1999280"} << QStringList{"1"}
                                            << QStringList{"1.999.280"} << "1.999.280" << "12.015,91";
        // 0,5 × 0,01 = 0,005 shown 0,01, twice: the total adds what the column shows; 0,02 × 166,386 = 3,32772.
        QTest::newRow("importes redondeados") << 2 << QStringList{"BIS|||||||||0,5|0,01", "BIS|||||||||0,5|0,01"}
                                              << QStringList{"0,5", "0,5"} << QStringList{"0,01", "0,01"} << "0,02" << "3";
    }
    void cifrasExactas() {
        QFETCH(int, moneda);
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, cantidades);
        QFETCH(QStringList, importes);
        QFETCH(QString, total);
        QFETCH(QString, otra);
        gMonedaPrincipal = static_cast<std::uint8_t>(moneda);
        Composicion c;
        for (int f = 0; f < lineas.size(); ++f) {
            const QStringList t = lineas[f].split(QLatin1Char('|'));
            // Guards the indexes below: a row typed with a bar too few or too many stops here and
            // does not fill the wrong columns.
            QCOMPARE(t.size(), 11);
            Fila(c, f, {{kReferencia, t[0]}});
            // Part 1 goes to Uni. and part 8 to Alto; the reference is part 0, and quantity and
            // price follow as parts 9 and 10.
            for (int k = 1; k <= 8; ++k) c.PonerTexto(f, kUnidades + k - 1, t[k]);
            c.PonerTexto(f, kCantidad, t[9]);
            c.PonerTexto(f, kPrecio, t[10]);
        }
        // All lines are calculated before any is checked, because the totals need the amounts of
        // all of them. For BIS the call keeps the typed quantity but still brings amounts and
        // totals up to date.
        for (int f = 0; f < lineas.size(); ++f) c.CalculaCantidadPieza(f);
        for (int f = 0; f < lineas.size(); ++f) {
            QCOMPARE(c.Texto(f, kCantidad), cantidades[f]);
            QCOMPARE(c.Texto(f, kImporte), importes[f]);
        }
        QCOMPARE(c.TotalesMostrados().total, total);
        QCOMPARE(c.TotalesMostrados().otraMoneda, otra);
    }

    // Written with a blank middle line: the lines numbered 1, 2 without a
    // gap, and read back with today's cost, zero measures empty.
    void escribeYCarga_data() {
        QTest::addColumn<QString>("padre");
        QTest::newRow("sencilla") << "PUERTA";
        QTest::newRow("apóstrofo") << "PUER'TA";
        QTest::newRow("comodines") << "P%R*";
    }
    void escribeYCarga() {
        QFETCH(QString, padre);
        // A neighbour that a pattern made from P%R* could catch. It must still be there after the
        // article is written, since writing replaces the rows the article had.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos Compuestos"))
            .Con(QStringLiteral("Articulo"), QStringLiteral("PXRY"))
            .Con(QStringLiteral("Linea"), 1)
            .Con(QStringLiteral("Referencia"), QStringLiteral("BIS"))
            .Guardar();
        Composicion c;
        // The cost of 9,99 is there to be lost: it is not kept with the line, and reading back
        // shows the 2,00 that TAB has now.
        Fila(c, 0, {{kReferencia, "TAB"}, {kDescripcion, "Tablero"}, {kUnidades, "0,5"}, {kAncho, "62,00"}, {kMultiploAncho, "10"},
                    {kCoste, "9,99"}, {kCantidad, "1,90"}, {kPrecio, "3,50"}});
        // Pieces alone do not make a line worth keeping; without reference and description it is
        // dropped, and the next one is stored as number 2.
        Fila(c, 1, {{kDescripcion, ""}, {kUnidades, "3"}});
        // A description without a reference is enough for a line to be written, with an empty
        // reference.
        Fila(c, 2, {{kDescripcion, "Montaje"}, {kCantidad, "2"}, {kPrecio, "18"}});
        c.Escribir(padre);
        QCOMPARE(Guardadas(padre), QStringLiteral("1:TAB:Tablero:1.9;2::Montaje:2.0"));
        QCOMPARE(Guardadas(QStringLiteral("PXRY")), QStringLiteral("1:BIS::0.0"));  // never matched by a pattern
        Composicion leida;
        leida.Cargar(padre);
        QCOMPARE(leida.Lineas(), 2);
        QCOMPARE(Celdas(leida, 0), QStringLiteral("TAB|Tablero|0,50||62,00|10|||||2,00|1,90|3,50|6,65"));
        QCOMPARE(Celdas(leida, 1), QStringLiteral("|Montaje|||||||||0,00|2,00|18,00|36,00"));
        // The amounts are worked out on loading: 1,90 × 3,50 = 6,65 and 2 × 18 = 36,00 make 42,65.
        // The cost is 1,90 × 2,00 = 3,80, as Montaje has no article behind it.
        QCOMPARE(leida.TotalesMostrados().total, QStringLiteral("42,65"));
        QCOMPARE(leida.TotalesMostrados().coste, QStringLiteral("3,80"));
        // Emptied and written again: every row of the article goes.
        leida.EliminaLinea(0);
        // The second call meets the only line left and empties it, so what is written next is one
        // blank line, which stores no row.
        leida.EliminaLinea(0);
        leida.Escribir(padre);
        QCOMPARE(Guardadas(padre), QString());
        Composicion vacia;
        vacia.Cargar(padre);
        // An article without rows loads as one blank line to type in, and its totals stay empty
        // where a calculated composition would show a zero.
        QCOMPARE(vacia.Lineas(), 1);
        QCOMPARE(Celdas(vacia, 0), QString(kColumnas - 1, QLatin1Char('|')));
        QCOMPARE(vacia.TotalesMostrados().total, QString());
    }

    // A write that fails on a later line leaves the stored rows as they were.
    void escrituraFallidaNoToca() {
        Composicion c;
        Fila(c, 0, {{kReferencia, "TAB"}, {kCantidad, "1"}});
        c.Escribir(QStringLiteral("PUERTA"));
        const QString antes = Guardadas(QStringLiteral("PUERTA"));
        // Changes the reference that is already stored, so a write that kept its first line before
        // failing on the second would show MO in place of TAB.
        Fila(c, 0, {{kReferencia, "MO"}});  // the first line written would differ
        // A description of 41 characters makes this second line fail with error 3163.
        Fila(c, 1, {{kReferencia, "BIS"}, {kDescripcion, QString(41, QLatin1Char('x'))}});
        QCOMPARE(pruebas::NumeroDeError([&] { c.Escribir(QStringLiteral("PUERTA")); }), 3163L);
        QCOMPARE(Guardadas(QStringLiteral("PUERTA")), antes);
    }

    void ordenDeEntrada() {
        QList<int> r;
        // Follows the order from the reference until -1 marks the end. The numbers of widths and
        // lengths and both multiples are passed over: the user reaches them some other way than by
        // moving on from cell to cell.
        for (int k = kReferencia; k != -1; k = SiguienteColumnaEntrada(k)) r << k;
        QCOMPARE(r, (QList<int>{kReferencia, kDescripcion, kUnidades, kAncho, kLargo, kAlto, kCoste, kCantidad, kPrecio, kImporte}));
    }

    void textoAlSalir_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("celda");
        QTest::newRow("Uni.") << int(kUnidades) << "2" << "2,00";
        QTest::newRow("Ancho") << int(kAncho) << "62,5" << "62,50";
        // Text that is not a number becomes zero in the column's format and is not refused.
        QTest::newRow("Ancho pegado con letras") << int(kAncho) << "abc" << "0,00";
        // Counts are not given decimals, so this column keeps its text as typed, just as the
        // description does.
        QTest::newRow("número de anchos tal cual") << int(kNumeroAncho) << "2" << "2";
        QTest::newRow("Cantidad") << int(kCantidad) << "1,5" << "1,50";
        QTest::newRow("Precio") << int(kPrecio) << "3" << "3,00";
        QTest::newRow("Descripción tal cual") << int(kDescripcion) << "Hoja 2" << "Hoja 2";
    }
    void textoAlSalir() {
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(QString, celda);
        QCOMPARE(TextoAlSalir(columna, texto), celda);
    }
};

REGISTRAR_PRUEBA(PruebaComposicion)

}  // namespace PRUEBA_UNICA

#include "tst_Composicion.moc"
