// The composition of a sales line without windows: no cost column, the price
// of the client's tariff, the quantities from pieces and measures and the
// totals, and the rows of [Compuestos Documentos] written and read back under
// their line, with the article's composition proposed while there are none.

#include "core/modVariablesPublicas.h"
#include "core/modComposicion.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

using namespace composicion;

namespace {

constexpr Variante kDocumento{false, 1};

// An article whose PVP n is n + 0,25.
void Articulo(const QString& referencia, const QString& tipo, float minimo = 0, int multiploAncho = 0, int multiploLargo = 0) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), QStringLiteral("Art ") + referencia)
        .Con(QStringLiteral("Tipo Articulo"), tipo)
        .Con(QStringLiteral("Tipo Impuesto"), 1)
        .Con(QStringLiteral("Minimo Vender"), minimo)
        .Con(QStringLiteral("MultiploAncho"), static_cast<std::int16_t>(multiploAncho))
        .Con(QStringLiteral("MultiploLargo"), static_cast<std::int16_t>(multiploLargo))
        .Con(QStringLiteral("Precio Medio Compra"), 5.0f);
    for (int n = 1; n <= 9; ++n) f.Con(QStringLiteral("PVP %1").arg(n), static_cast<float>(n) + 0.25f);
    f.Guardar();
}

void ComponenteDeArticulo(const QString& articulo, int linea, const QString& referencia, float cantidad, float precio) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Articulos Compuestos"))
        .Con(QStringLiteral("Articulo"), articulo)
        .Con(QStringLiteral("Linea"), linea)
        .Con(QStringLiteral("Referencia"), referencia)
        .Con(QStringLiteral("Descripcion"), QStringLiteral("Comp ") + referencia)
        .Con(QStringLiteral("Cantidad"), cantidad)
        .Con(QStringLiteral("Precio"), precio)
        .Guardar();
}

QString Celdas(const Composicion& c, int fila) {
    QStringList r;
    for (int k = 0; k < kColumnas; ++k) r << c.Texto(fila, k);
    return r.join(QLatin1Char('|'));
}

// Lines of a composition: each "Referencia|Descripcion|Unidades|Cantidad|Precio".
Composicion Lineas(const QStringList& filas) {
    Composicion c(kDocumento);
    for (int f = 0; f < filas.size(); ++f) {
        if (f > 0) {
            c.PonerTexto(f - 1, kDescripcion, c.Texto(f - 1, kDescripcion) + QStringLiteral("#"));  // a blank takes none below
            c.InsertaLinea(f - 1);
            c.PonerTexto(f - 1, kDescripcion, c.Texto(f - 1, kDescripcion).chopped(1));
        }
        const QStringList t = filas[f].split(QLatin1Char('|'));
        for (int k = 0; k < kColumnas; ++k) c.PonerTexto(f, k, QString());
        c.PonerTexto(f, kReferencia, t[0]);
        c.PonerTexto(f, kDescripcion, t[1]);
        c.PonerTexto(f, kUnidades, t[2]);
        c.PonerTexto(f, kCantidad, t[3]);
        c.PonerTexto(f, kPrecio, t[4]);
    }
    return c;
}

// The stored rows of a line as "Linea:Referencia:Unidades:Cantidad:Precio;…".
QString Guardadas(const LineaPadre& p) {
    return BaseDatosCompartida()
        .Scalar("SELECT group_concat(Linea || ':' || Referencia || ':' || Unidades || ':' || Cantidad || ':' || Precio, ';') "
                "FROM (SELECT * FROM \"Compuestos Documentos\" WHERE Documento = ? AND NumeroDocumento = ? "
                "AND LineaDocumento = ? ORDER BY Linea)",
                {db::Valor(p.documento), db::Valor(p.numero), db::Valor(p.linea)})
        .Texto();
}

const LineaPadre kAlbaran{QStringLiteral("Albaranes de Venta"), 1500007, 2};

}  // namespace

class PruebaComposicionDocumento : public QObject {
    Q_OBJECT
private slots:
    void init() {
        pruebas::EmpresaEnEuros();
        gDecimalesUnidades = 2;
        gDecimalesAncho = 2;
        Articulo(QStringLiteral("LIN"), QStringLiteral("Metros Lineales"), 0, 10, 0);
        Articulo(QStringLiteral("CUAD"), QStringLiteral("Metros Cuadrados"), 0, 5, 10);
        Articulo(QStringLiteral("CUBI"), QStringLiteral("Metros Cubicos"), 0.05f, 0, 0);
        Articulo(QStringLiteral("UNI"), QStringLiteral("Unidades"));
        Articulo(QStringLiteral("UNI25"), QStringLiteral("Unidades"), 2.5f);
        Articulo(QStringLiteral("MO"), QStringLiteral("Mano de Obra"));
    }
    void cleanup() { CerrarBaseDatosCompartida(); }

    // A line's quantity from its pieces and measures, by its article's kind,
    // with its own article's minimum per piece; other kinds keep theirs.
    void cantidad_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("linea");  // Uni.|NA|Ancho|MA|NL|Largo|ML|Alto
        QTest::addColumn<QString>("cantidad");
        QTest::newRow("lineal, 3 × (2 × 100 + 2 × 205)") << "LIN" << "3|2|95|10|2|205|0|" << "18,30";
        QTest::newRow("cuadrado, cuentas 0 por 1") << "CUAD" << "2||62|5||198|10|" << "2,60";
        QTest::newRow("cúbico subido a su mínimo") << "CUBI" << "4|1|50||1|200||3" << "0,20";
        QTest::newRow("múltiplo ya cumplido") << "LIN" << "1||100|10||||" << "1,00";
        QTest::newRow("medida negativa hacia arriba") << "LIN" << "1||-95|10||||" << "-0,90";
        QTest::newRow("Uni. vacía") << "LIN" << "||95|10||205||" << "0,00";
        QTest::newRow("unidades: intacta") << "UNI" << "3||95|10||205||" << "7,77";
        QTest::newRow("mano de obra: intacta") << "MO" << "3||95|10||205||" << "7,77";
    }
    void cantidad() {
        QFETCH(QString, referencia);
        QFETCH(QString, linea);
        QFETCH(QString, cantidad);
        Composicion c(kDocumento);
        c.PonerTexto(0, kReferencia, referencia);
        const QStringList t = linea.split(QLatin1Char('|'));
        for (int k = 0; k < t.size(); ++k) c.PonerTexto(0, kUnidades + k, t[k]);
        c.PonerTexto(0, kCantidad, QStringLiteral("7,77"));
        c.PonerTexto(0, kPrecio, QStringLiteral("2,00"));
        c.CalculaCantidadPieza(0);
        QCOMPARE(c.Texto(0, kCantidad), cantidad);
        QCOMPARE(c.TotalesMostrados().total, c.Texto(0, kImporte));  // the totals followed
        QCOMPARE(c.Texto(0, kCoste), QString());
    }

    void totales_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("otra");
        QTest::newRow("euros 100") << 2 << "100" << "100,00" << "16.639";
        QTest::newRow("pesetas 16.639") << 1 << "16639" << "16.639" << "100,00";
        QTest::newRow("una fila vacía") << 2 << "" << "0,00" << "0";
    }
    void totales() {
        QFETCH(int, moneda);
        QFETCH(QString, precio);
        QFETCH(QString, total);
        QFETCH(QString, otra);
        gMonedaPrincipal = static_cast<std::uint8_t>(moneda);
        Composicion c(kDocumento);
        if (!precio.isEmpty()) {
            c.PonerTexto(0, kReferencia, QStringLiteral("X"));
            c.PonerTexto(0, kCantidad, QStringLiteral("1"));
            c.PonerTexto(0, kPrecio, precio);
        }
        const Totales& t = c.CalculaTotales();
        QCOMPARE(t.total, total);
        QCOMPARE(t.otraMoneda, otra);
        QCOMPARE(c.Texto(0, kImporte), total);
    }

    // A line filled from its article: its multiples for the linear and square
    // kinds only, the quantity from its minimum, the price of the tariff,
    // never a cost, and the column the cursor goes to.
    void rellena_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("tarifa");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("celdas");
        QTest::newRow("lineal: 10 y 0, medidas guardadas")
            << "LIN" << 1 << int(kUnidades) << "LIN|Art LIN|2,00|1|62,00|10|2|120,00|0|4,00||1,00|1,25|7,00";
        QTest::newRow("cúbico: medidas vacías, Alto también") << "CUBI" << 1 << int(kUnidades) << "CUBI|Art CUBI||||||||||0,05|1,25|7,00";
        QTest::newRow("unidades, mínimo 0") << "UNI" << 1 << int(kCantidad) << "UNI|Art UNI||||||||||1,00|1,25|7,00";
        QTest::newRow("unidades, mínimo 2,5") << "UNI25" << 1 << int(kCantidad) << "UNI25|Art UNI25||||||||||2,50|1,25|7,00";
        QTest::newRow("tarifa 0: PVP 1") << "UNI" << 0 << int(kCantidad) << "UNI|Art UNI||||||||||1,00|1,25|7,00";
        QTest::newRow("tarifa 10: PVP 1") << "UNI" << 10 << int(kCantidad) << "UNI|Art UNI||||||||||1,00|1,25|7,00";
        QTest::newRow("tarifa 2") << "UNI" << 2 << int(kCantidad) << "UNI|Art UNI||||||||||1,00|2,25|7,00";
        QTest::newRow("tarifa 9") << "UNI" << 9 << int(kCantidad) << "UNI|Art UNI||||||||||1,00|9,25|7,00";
        QTest::newRow("no existe: solo la cantidad") << "NADA" << 3 << int(kReferencia) << "|||||||||||3,00||";
    }
    void rellena() {
        QFETCH(QString, referencia);
        QFETCH(int, tarifa);
        QFETCH(int, columna);
        QFETCH(QString, celdas);
        Composicion c(kDocumento);
        c.PonerTarifa(tarifa);
        const QStringList antes = QStringLiteral("%1|viejo|2,00|1|62,00|9|2|120,00|9|4,00||3,00|1,00|7,00").arg(referencia).split(QLatin1Char('|'));
        for (int k = 0; k < kColumnas; ++k) c.PonerTexto(0, k, antes[k]);
        const ResultadoRelleno r = c.RellenaComponente(0, referencia, true);
        QCOMPARE(r.columna, columna);
        QCOMPARE(Celdas(c, 0), celdas);
    }

    // After row 2 of 4: five rows, the new third with row 2's measures.
    void insertaTrasLaSegunda() {
        Composicion c = Lineas({"A1|a|1||", "A2|b|2||", "A3|c|3||", "A4|d|4||"});
        c.PonerTexto(1, kAncho, QStringLiteral("62,00"));
        QCOMPARE(c.InsertaLinea(1), 2);
        QCOMPARE(c.Lineas(), 5);
        QCOMPARE(Celdas(c, 2), QStringLiteral("||2||62,00|||||||||"));
        QCOMPARE(c.Texto(3, kReferencia) + c.Texto(4, kReferencia), QStringLiteral("A3A4"));
    }

    // Enter's order without a cost column.
    void ordenDeEntrada() {
        QList<int> r;
        for (int k = kReferencia; k != -1; k = SiguienteColumnaEntrada(k, false)) r << k;
        QCOMPARE(r, (QList<int>{kReferencia, kDescripcion, kUnidades, kAncho, kLargo, kAlto, kCantidad, kPrecio, kImporte}));
    }

    // No composition anywhere: one empty row, from nowhere.
    void sinComposicion_data() {
        QTest::addColumn<QString>("referencia");
        QTest::newRow("artículo sin composición") << "UNI";
        QTest::newRow("sin artículo") << "";
    }
    void sinComposicion() {
        QFETCH(QString, referencia);
        Composicion c(kDocumento);
        QCOMPARE(int(c.CargarDocumento(kAlbaran, referencia)), int(Origen::Ninguna));
        QCOMPARE(c.Lineas(), 1);
        QCOMPARE(Celdas(c, 0), QString(kColumnas - 1, QLatin1Char('|')));
    }

    // The article's composition is proposed, with its stored prices (no
    // tariff), until the line is saved; saved with a blank middle row, the
    // line keeps Linea 1 and 3 and reads back as rows 1 and 2; emptied and
    // saved, the line has no rows and the article's is proposed again.
    void propuestaGuardadaYVaciada_data() {
        QTest::addColumn<QString>("articulo");
        QTest::newRow("sencilla") << "PUERTA";
        QTest::newRow("apóstrofo") << "PUER'TA";
        QTest::newRow("comodines") << "P%R*";
    }
    void propuestaGuardadaYVaciada() {
        QFETCH(QString, articulo);
        ComponenteDeArticulo(articulo, 1, QStringLiteral("MO"), 2.0f, 17.5f);
        ComponenteDeArticulo(QStringLiteral("PXRY"), 1, QStringLiteral("UNI"), 1.0f, 1.0f);  // never matched by a pattern
        Composicion c(Variante{false, 5});
        QCOMPARE(int(c.CargarDocumento(kAlbaran, articulo)), int(Origen::Articulo));
        QCOMPARE(c.Lineas(), 1);
        QCOMPARE(Celdas(c, 0), QStringLiteral("MO|Comp MO||||||||||2,00|17,50|35,00"));
        QCOMPARE(c.TotalesMostrados().total, QStringLiteral("35,00"));
        QCOMPARE(Guardadas(kAlbaran), QString());

        Composicion g = Lineas({"LIN|Listón|0,5|1|2", "||3||", "MO|Montaje||2|18"});
        g.EscribirDocumento(kAlbaran);
        QCOMPARE(Guardadas(kAlbaran), QStringLiteral("1:LIN:0.5:1.0:2.0;3:MO:0.0:2.0:18.0"));
        Composicion leida(kDocumento);
        QCOMPARE(int(leida.CargarDocumento(kAlbaran, articulo)), int(Origen::Linea));
        QCOMPARE(leida.Lineas(), 2);
        // Zeros blank but in Cantidad and Precio; 0,5 units keep their decimals.
        QCOMPARE(Celdas(leida, 0), QStringLiteral("LIN|Listón|0,50|||||||||1,00|2,00|2,00"));
        QCOMPARE(Celdas(leida, 1), QStringLiteral("MO|Montaje||||||||||2,00|18,00|36,00"));

        Composicion vacia(kDocumento);
        vacia.EscribirDocumento(kAlbaran);
        QCOMPARE(Guardadas(kAlbaran), QString());
        QCOMPARE(int(leida.CargarDocumento(kAlbaran, articulo)), int(Origen::Articulo));
        QCOMPARE(leida.Texto(0, kReferencia), QStringLiteral("MO"));
    }

    // Each line of each document keeps its own composition.
    void lineasApartadas() {
        const LineaPadre otras[] = {
            {QStringLiteral("Albaranes de Venta"), 1500007, 3},
            {QStringLiteral("Albaranes de Venta"), 1500008, 2},
            {QStringLiteral("Facturas de Venta"), 1500007, 2},
            {QStringLiteral("Notas de Venta"), 1500007, 2},
        };
        Lineas({"UNI|a|1|1|1"}).EscribirDocumento(kAlbaran);
        int n = 2;
        for (const LineaPadre& p : otras) Lineas({QStringLiteral("UNI|a|%1|1|1").arg(n++)}).EscribirDocumento(p);
        Lineas({"MO|b|9|1|1"}).EscribirDocumento(kAlbaran);  // replaces its own rows only
        QCOMPARE(Guardadas(kAlbaran), QStringLiteral("1:MO:9.0:1.0:1.0"));
        n = 2;
        for (const LineaPadre& p : otras) QCOMPARE(Guardadas(p), QStringLiteral("1:UNI:%1.0:1.0:1.0").arg(n++));
    }

    // A write refused part-way leaves the stored rows as they were.
    void escrituraFallidaNoToca() {
        Lineas({"UNI|a|1|1|1"}).EscribirDocumento(kAlbaran);
        const QString antes = Guardadas(kAlbaran);
        // A trigger's body ends its statements with ';', which no statement
        // of the program holds: SQLite itself writes it.
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON \"Compuestos Documentos\" WHEN NEW.Linea = 2 "
                                                             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        const Composicion c = Lineas({"MO|b|1|1|1", "UNI|c|1|1|1"});
        QVERIFY(pruebas::NumeroDeError([&] { c.EscribirDocumento(kAlbaran); }) != 0);
        QCOMPARE(Guardadas(kAlbaran), antes);
    }
};

REGISTRAR_PRUEBA(PruebaComposicionDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_ComposicionDocumento.moc"
