// Article labels without windows: the bar code boxes on the recording
// surface, the price text on a fixed day, the lines a model prints at each
// font size, and a run of a list with copies.

#include "core/modVariablesPublicas.h"
#include "platform/printer/ImpresionGrabada.h"
#include "reports/modEtiquetasArticulos.h"
#include "reports/HojaPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cmath>

namespace PRUEBA_UNICA {

using namespace etiquetas;

namespace {

// 14 December 2026 is a Monday. The weekday rows of precios depend on that: adding one day gives
// Tuesday and adding three gives Thursday.
const QDate kLunes(2026, 12, 14);

// Resets the stored label sheet. The whole section is removed first, so a size or margin written
// earlier cannot reach the next case, and an empty tamanoFuente leaves the key absent, so the
// program's own default font size applies.
void Hoja(const QString& tamanoFuente = QString()) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion, kTituloAplicacion);
    s.remove(kSeccion);
    if (!tamanoFuente.isEmpty()) s.setValue(kSeccion + QStringLiteral("/EtiTamañoFuente"), tamanoFuente);
    // Writes the change out at once instead of leaving it to the destructor.
    s.sync();
}

// Turns centimetres into twips rounded to a tenth. The rounding removes floating point noise,
// which lets the tests compare positions and widths with exact literals such as 20 or 1252.
double Twips(double cm) { return std::round(cm * impresion::kTwipsPorCm * 10) / 10; }

// The boxes of a page in order: "w" a white module, "b" a black one, "B" a
// wide black one.
QString Cajas(const PaginaImpresa& p) {
    // Boxes are matched on colour and exact width. What is none of the three known kinds becomes
    // "?", for instance a white box wider than one module, so an unexpected box shows up in the
    // text and is not dropped.
    QString r;
    for (const auto& e : p.elementos) {
        if (e.tipo != ElementoPagina::Tipo::CuadroSombreado) continue;
        const double ancho = Twips(e.x2.Valor() - e.x.Valor());
        if (e.estilo.color == QColor(255, 255, 255) && ancho == 20) r += QLatin1Char('w');
        else if (e.estilo.color == QColor(0, 0, 0) && ancho == 20) r += QLatin1Char('b');
        else if (e.estilo.color == QColor(0, 0, 0) && ancho == 40) r += QLatin1Char('B');
        else r += QLatin1Char('?');
    }
    return r;
}

// The boxes a run of patterns stands for (a digit after its narrow space).
QString DePatrones(const QStringList& patrones) {
    // Each bar is preceded by a narrow white box, and a space in the pattern adds one more white
    // box, which makes that gap wide. "1 1221" gives wb w wb wB wB wb.
    QString r;
    for (const QString& p : patrones)
        for (QChar c : p) r += c == QLatin1Char('1') ? QStringLiteral("wb") : c == QLatin1Char('2') ? QStringLiteral("wB") : QStringLiteral("w");
    // The last bar has no following pattern to supply its white box, so one closes the run. With
    // 20 twip modules a pattern takes 3 * 40 + 2 * 60 + 20 = 260 twips, and an empty code, being
    // two patterns, takes 2 * 260 + 20 = 540.
    return r + QLatin1Char('w');
}

// The rectangle around a page's shaded boxes, in twips. The limits start inverted, so the first
// box replaces all four, and a page without boxes keeps izquierda greater than derecha.
struct Extension {
    double izquierda = 1e9, derecha = -1e9, arriba = 1e9, abajo = -1e9;
};
// White boxes count too, so the extent takes in the closing narrow space and, where they are
// drawn, the quiet zones.
Extension Barras(const PaginaImpresa& p) {
    Extension x;
    for (const auto& e : p.elementos) {
        if (e.tipo != ElementoPagina::Tipo::CuadroSombreado) continue;
        x.izquierda = std::min(x.izquierda, Twips(e.x.Valor()));
        x.derecha = std::max(x.derecha, Twips(e.x2.Valor()));
        x.arriba = std::min(x.arriba, Twips(e.y.Valor()));
        x.abajo = std::max(x.abajo, Twips(e.y2.Valor()));
    }
    return x;
}

// One printed text with its height on the page. The default equality compares y exactly, which
// works because Lineas fills it through Twips.
struct Linea {
    double y;
    QString texto;
    bool operator==(const Linea&) const = default;
};
// Keeps the texts in the order they were put on the page, without sorting, so comparing two lists
// also checks the printing order.
QList<Linea> Lineas(const PaginaImpresa& p) {
    QList<Linea> r;
    for (const auto& e : p.elementos)
        if (e.tipo == ElementoPagina::Tipo::Texto) r.push_back({Twips(e.y.Valor()), e.texto});
    return r;
}

// Stores a tax type. Articulo uses code 1 unless told otherwise, so a test that expects prices
// with tax stores Impuesto(1, 21) as well.
void Impuesto(int codigo, double iva) {
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Tipos de Impuestos"))
        .Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Nombre"), QStringLiteral("IVA")).Con(QStringLiteral("IVA"), iva).Guardar();
}

// Stores an article with the fields a label reads. An oferta of 0 means no offer; another number
// is the Codigo of a row in Ofertas.
void Articulo(const QString& ref, const QString& descripcion, double pvp1, int tipo = 1, int oferta = 0,
              const QString& refProveedor = QString(), double pvp3 = 0) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), ref).Con(QStringLiteral("Descripcion"), descripcion);
    f.Con(QStringLiteral("PVP 1"), pvp1).Con(QStringLiteral("PVP 3"), pvp3).Con(QStringLiteral("Tipo Impuesto"), tipo);
    f.Con(QStringLiteral("Oferta"), oferta);
    // The supplier reference is left out of the row when empty, so the field stays unset and is
    // not stored as an empty text.
    if (!refProveedor.isEmpty()) f.Con(QStringLiteral("Referencia Proveedor"), refProveedor);
    f.Guardar();
}

using Campos = QList<QPair<QString, QVariant>>;

}  // namespace

}  // namespace PRUEBA_UNICA

namespace QTest {
// Lets QCOMPARE show the height and text of a differing line. It has to be a specialisation inside
// QTest, declared before the comparisons that use it, and the text must come from qstrdup because
// Qt Test frees it with delete[].
template <>
char* toString(const PRUEBA_UNICA::Linea& l) {
    return qstrdup(qPrintable(QStringLiteral("%1 %2").arg(l.y).arg(l.texto)));
}
}  // namespace QTest

namespace PRUEBA_UNICA {

// Runs the label code against a simulated environment. The tests write articles, taxes and offers
// to the shared database and sheet settings to the ini file, then examine a PaginaImpresa in
// memory or, for whole runs, the primitives recorded in e->impresion. Qt Test pairs each _data
// slot with the slot of the same name and calls init and cleanup around each row.
class PruebaEtiquetasArticulos : public QObject {
    Q_OBJECT

    std::unique_ptr<pruebas::Entorno> e;

private slots:
    // Each data row gets a new environment and a label section without stored values, so no row
    // depends on what another one left.
    void init() {
        e = std::make_unique<pruebas::Entorno>();
        pruebas::EmpresaEnEuros();
        Hoja();
    }
    void cleanup() {
        // The messages are checked while the environment that holds them still exists; after the
        // reset there would be nothing to ask.
        COMPROBAR_MENSAJES(*e);
        e.reset();
    }

    void barrasDibujadas_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cajas");
        QTest::addColumn<double>("ancho");
        // The pattern of the start and stop sign, which encloses the code in each expected run.
        const QString inicio = QStringLiteral("1 1221");
        QTest::newRow("minúsculas") << "ab-1"
                                    << DePatrones({inicio, "211 12", "121 12", "1 1122", "21 112", inicio}) << 1580.0;
        // Without characters the two enclosing signs are still drawn: 2 * 260 + 20 = 540 twips.
        QTest::newRow("vacío") << "" << DePatrones({inicio, inicio}) << 540.0;
        // A character without a pattern is left out, so "Ñ12" gives the same boxes as "12": four
        // patterns, 4 * 260 + 20 = 1060 twips.
        QTest::newRow("eñe") << "Ñ12" << DePatrones({inicio, "21 112", "12 112", inicio}) << 1060.0;
        // An empty cajas means that only the extent is compared: five characters and two signs
        // give 7 * 260 + 20 = 1840.
        QTest::newRow("5 caracteres") << "12345" << QString() << 1840.0;
        QTest::newRow("6 caracteres") << "ABCDEF" << QString() << 2100.0;
        // An asterisk inside the code is dropped as well, since that sign marks the start and the
        // end of the symbol.
        QTest::newRow("asterisco dentro") << "1*2" << DePatrones({inicio, "21 112", "12 112", inicio}) << 1060.0;
    }
    void barrasDibujadas() {
        QFETCH(QString, codigo);
        QFETCH(QString, cajas);
        QFETCH(double, ancho);
        PaginaImpresa p;
        // The return value is the height the symbol takes, 645 twips, and the caller places what
        // follows with it. The size 24 does not change it when the bars are drawn.
        QCOMPARE(imprime_codigo_barras(p, codigo, 100, 200, true, 24), 645.0f);
        if (!cajas.isEmpty()) QCOMPARE(Cajas(p), cajas);
        QVERIFY(!Cajas(p).contains(QLatin1Char('?')));
        const Extension x = Barras(p);
        QCOMPARE(x.izquierda, 100.0);
        QCOMPARE(x.derecha - x.izquierda, ancho);
        QCOMPARE(x.arriba, 200.0);
        QCOMPARE(x.abajo - x.arriba, 645.0);
        QVERIFY(Lineas(p).isEmpty());
    }

    // The font kind, with the printer offering the font or not, and with the
    // font's file in the working folder or not (loaded then, once, for the
    // process: from then on the printer offers it).
    // The font's file in a shared working folder, put there by another user
    // (a file of theirs, or a link of theirs to a file): never loaded, and the
    // bars are drawn.
    void fuenteDeOtro_data() {
        QTest::addColumn<bool>("enlace");
        QTest::newRow("fichero de otro usuario") << false;
        QTest::newRow("enlace de otro usuario") << true;
    }
    void fuenteDeOtro() {
        QFETCH(bool, enlace);
        // Planting a file as somebody else needs a second user on the system, so without one the
        // test is skipped with the reason and does not fail.
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::CarpetaCompartida compartida;
        const pruebas::FicheroFuera propio(true);
        const QString ruta = QDir::current().filePath(QStringLiteral("3OF9.TTF"));
        QFile::remove(ruta);
        QVERIFY(enlace ? pruebas::EnlacePlantado(propio.Ruta(), ruta) : pruebas::FicheroPlantado(ruta, "fuente"));
        // Removes the planted file even when a check returns early. Being declared after
        // compartida, it is destroyed before it, while that object still exists.
        struct Borrar {
            ~Borrar() { QFile::remove(QStringLiteral("3OF9.TTF")); }
        } borrar;
        // A load would make the font available here, so both the return value and the list of
        // loaded fonts would reveal it.
        e->sistema.alCargarFuente = [this](const QString&) { e->impresion.fuentes << kFuenteBarras; };
        QVERIFY(!CargarFuenteBarras());
        QCOMPARE(e->sistema.fuentesCargadas, QStringList());
    }

    // The reserved height grows with the size, 16.7 twips per point: 24 * 16.7 = 400.8 and 72 *
    // 16.7 = 1202.4. It is the same whether the font is found or the bars are drawn in its place.
    void barrasConFuente_data() {
        QTest::addColumn<int>("tamano");
        QTest::addColumn<bool>("enImpresora");
        QTest::addColumn<bool>("fichero");
        QTest::addColumn<double>("reserva");
        QTest::newRow("24 con fuente") << 24 << true << false << 400.8;
        QTest::newRow("72 con fuente") << 72 << true << false << 1202.4;
        QTest::newRow("24 sin fuente") << 24 << false << false << 400.8;
        QTest::newRow("72 sin fuente") << 72 << false << false << 1202.4;
        QTest::newRow("24 desde el fichero") << 24 << false << true << 400.8;
        QTest::newRow("con fuente y fichero") << 24 << true << true << 400.8;
    }
    void barrasConFuente() {
        QFETCH(int, tamano);
        QFETCH(bool, enImpresora);
        QFETCH(bool, fichero);
        QFETCH(double, reserva);
        const bool conFuente = enImpresora || fichero;
        if (enImpresora) e->impresion.fuentes << kFuenteBarras;
        // A file left by an earlier run would make the rows without a file find the font.
        QFile::remove(QStringLiteral("3OF9.TTF"));
        if (fichero) {
            QFile f(QStringLiteral("3OF9.TTF"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The block ends here, so the file is closed and its contents written before the code
            // under test looks for it.
            f.write("fuente");
        }
        struct Borrar {
            ~Borrar() { QFile::remove(QStringLiteral("3OF9.TTF")); }
        } borrar;
        // Stands in for the system: once a font is loaded the printer offers it, so a second
        // search succeeds without another load.
        e->sistema.alCargarFuente = [this](const QString&) { e->impresion.fuentes << kFuenteBarras; };
        OpcionesEtiquetaArticulo o;
        o.modelo = 1;
        o.dibujado = false;
        o.tamano = tamano;
        PaginaImpresa p;
        // For the row with only the file, this first call triggers the load; the label printed
        // below then finds the font already offered.
        QCOMPARE(imprime_codigo_barras(p, QStringLiteral("ab-1"), 0, 0, false, tamano), float(reserva));
        PaginaImpresa etiqueta;
        imprime_etiquetas_articulos(etiqueta, QStringLiteral("ab-1"), 1, 1, o, kLunes);
        const QList<Linea> lineas = Lineas(etiqueta);
        if (conFuente) {
            QCOMPARE(Cajas(p), QString());
            // With the font the symbol is plain text: the code in capitals between the asterisks
            // that the font draws as start and stop signs.
            QCOMPARE(lineas.at(0).texto, QStringLiteral("*AB-1*"));
            QCOMPARE(etiqueta.elementos.at(0).estilo.fuente, kFuenteBarras);
            QCOMPARE(*etiqueta.elementos.at(0).estilo.tamano, double(tamano));
        } else {
            // The symbol starts at 0, so its lower edge is its height. The drawn bars fill the
            // height the font would have had, not the usual 645.
            QCOMPARE(Barras(p).abajo, std::round(reserva * 10) / 10);
            // Drawing in place of the font must give as many boxes as asking for drawn bars
            // directly. The heights differ, so only the number of boxes is compared.
            QCOMPARE(Cajas(p).size(), Cajas([] { PaginaImpresa q; imprime_codigo_barras(q, "AB-1", 0, 0, true, 0); return q; }()).size());
        }
        // The file is loaded once although two symbols were printed, and not at all when the
        // printer already has the font.
        QCOMPARE(e->sistema.fuentesCargadas.size(), fichero && !enImpresora ? 1 : 0);
        if (!e->sistema.fuentesCargadas.isEmpty())
            QCOMPARE(e->sistema.fuentesCargadas.front(), QFileInfo(QStringLiteral("3OF9.TTF")).absoluteFilePath());
        // The next line is in the label font, below the reserved height.
        const auto ref = std::find_if(etiqueta.elementos.begin(), etiqueta.elementos.end(),
                                      [](const ElementoPagina& x) { return x.texto.startsWith(QStringLiteral("Ref: ")); });
        QVERIFY(ref != etiqueta.elementos.end());
        QCOMPARE(ref->estilo.fuente, QStringLiteral("Arial"));
        QCOMPARE(*ref->estilo.tamano, 10.0);
        // The first row starts at 567 twips and 40 more separate the symbol from the text. At size
        // 24 the line stands at 567 + 400.8 + 40 = 1007.8.
        QCOMPARE(Twips(ref->y.Valor()), std::round((567 + reserva + 40) * 10) / 10);
    }

    // Each row sets prices, an optional offer, a price list and a day, and expects the finished
    // text. An offer amount replaces the price, then the discount applies and the tax comes last:
    // 50 less 10 percent is 45, and 45 * 1.21 = 54.45.
    void precios_data() {
        QTest::addColumn<double>("pvp1");
        QTest::addColumn<double>("pvp3");
        QTest::addColumn<Campos>("oferta");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("precio");
        const Campos sin;
        QTest::newRow("con IVA") << 100.0 << 0.0 << sin << kPvpConIva << kLunes << false << "121,00";
        QTest::newRow("importe") << 100.0 << 0.0 << Campos{{"Importe", 50}} << kPvpConIva << kLunes << false << "60,50";
        QTest::newRow("importe y descuento") << 100.0 << 0.0 << Campos{{"Importe", 50}, {"Descuento", 10}} << kPvpConIva << kLunes << false << "54,45";
        QTest::newRow("miles") << 1234.0 << 0.0 << sin << kPvpConIva << kLunes << false << "1.493,14";
        // Another price list is printed as stored, without tax: 80 stays 80,00, where the list
        // with tax would add 21 percent.
        QTest::newRow("PVP 3 sin impuesto") << 100.0 << 80.0 << sin << "PVP 3" << kLunes << false << "80,00";
        // Both ends of the validity period are included, so an offer that begins and ends today
        // applies.
        QTest::newRow("validez hoy") << 100.0 << 0.0 << Campos{{"Importe", 50}, {"Validez", true}, {"Desde", kLunes}, {"Hasta", kLunes}}
                                     << kPvpConIva << kLunes << false << "60,50";
        QTest::newRow("validez hasta ayer") << 100.0 << 0.0 << Campos{{"Importe", 50}, {"Validez", true}, {"Desde", kLunes.addDays(-5)}, {"Hasta", kLunes.addDays(-1)}}
                                            << kPvpConIva << kLunes << false << "121,00";
        // With Validez set and no end date the offer does not apply, and the label shows the
        // normal price of 121,00.
        QTest::newRow("validez sin hasta") << 100.0 << 0.0 << Campos{{"Importe", 50}, {"Validez", true}, {"Desde", kLunes.addDays(-5)}}
                                           << kPvpConIva << kLunes << false << "121,00";
        QTest::newRow("lunes en lunes") << 100.0 << 0.0 << Campos{{"Importe", 50}, {"Dia Semana", 1}} << kPvpConIva << kLunes << false << "60,50";
        QTest::newRow("lunes en martes") << 100.0 << 0.0 << Campos{{"Importe", 50}, {"Dia Semana", 1}} << kPvpConIva << kLunes.addDays(1) << false << "121,00";
        // Dia Semana counts from 1 for Monday, and 0 sets no weekday, so the offer also applies on
        // this Thursday.
        QTest::newRow("día 0 siempre") << 100.0 << 0.0 << Campos{{"Importe", 50}, {"Dia Semana", 0}} << kPvpConIva << kLunes.addDays(3) << false << "60,50";
        // 100 / 12.1 with 21 percent tax is 10 euros, and 10 * 166.386 rounds to 1.664 pesetas.
        QTest::newRow("dual") << 100.0 / 12.1 << 0.0 << sin << kPvpConIva << kLunes << true << "10,00.  (1.664 pts.)";
        // The euros carry the 10 percent discount, while the pesetas are those of the full 100:
        // 100 * 166.386 rounds to 16.639.
        QTest::newRow("dual PVP 1 con descuento") << 100.0 << 0.0 << Campos{{"Descuento", 10}} << "PVP 1" << kLunes << true
                                                  << "90,00.  (16.639 pts.)";
    }
    void precios() {
        QFETCH(double, pvp1);
        QFETCH(double, pvp3);
        QFETCH(Campos, oferta);
        QFETCH(QString, lista);
        QFETCH(QDate, hoy);
        QFETCH(bool, dual);
        QFETCH(QString, precio);
        Impuesto(1, 21);
        // An empty list means no offer at all: no row is stored and the article keeps code 0.
        // Otherwise 7 links the article to the offer.
        if (!oferta.isEmpty()) {
            pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Ofertas"));
            f.Con(QStringLiteral("Codigo"), 7).Con(QStringLiteral("Nombre"), QStringLiteral("Oferta"));
            for (const auto& [c, v] : oferta) {
                // The variant's type decides how the field is stored. Whatever is neither a date
                // nor a boolean goes through toInt, so amounts and discounts in the rows have to
                // be whole numbers.
                if (v.typeId() == QMetaType::QDate) f.Con(c, db::Valor(v.toDate()));
                else if (v.typeId() == QMetaType::Bool) f.Con(c, db::Valor(v.toBool()));
                else f.Con(c, db::Valor(v.toInt()));
            }
            f.Guardar();
        }
        Articulo(QStringLiteral("A1"), QStringLiteral("Mesa"), pvp1, 1, oferta.isEmpty() ? 0 : 7, QString(), pvp3);
        QCOMPARE(PrecioEtiqueta(LeerArticuloEtiqueta(QStringLiteral("A1"), false), lista, hoy, false, dual), precio);
    }

    // By supplier reference the first article on its index; an unknown code
    // gives an empty description and the zero of its kind.
    void busqueda_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("precio");
        QTest::newRow("proveedor compartido") << kReferenciaProveedor << "P-9" << "Primera" << "12,10";
        QTest::newRow("proveedor desconocido") << kReferenciaProveedor << "P-0" << "" << "0";
        QTest::newRow("referencia desconocida") << "Referencia" << "ZZ" << "" << "0,00";
        QTest::newRow("referencia") << "Referencia" << "B2" << "Segunda" << "24,20";
    }
    void busqueda() {
        QFETCH(QString, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, descripcion);
        QFETCH(QString, precio);
        Impuesto(1, 21);
        Articulo(QStringLiteral("A1"), QStringLiteral("Primera"), 10, 1, 0, QStringLiteral("P-9"));
        Articulo(QStringLiteral("B2"), QStringLiteral("Segunda"), 20, 1, 0, QStringLiteral("P-9"));
        OpcionesEtiquetaArticulo o;
        o.modelo = 3;
        o.campoBusqueda = campo;
        PaginaImpresa p;
        imprime_etiquetas_articulos(p, codigo, 1, 1, o, kLunes);
        // The first line repeats the code that was searched for, not the reference of the article
        // found: P-9 finds A1 and still prints "Ref: P-9". An empty description keeps its line, so
        // the price stays at 1047.
        const QList<Linea> esperadas = {{567, "Ref: " + codigo}, {807, descripcion}, {1047, "PVP: " + precio}};
        QCOMPARE(Lineas(p), esperadas);
    }

    // Models 1 and 2 carry bars, and 2 and 3 carry a price. Lines are 24 twips apart per point of
    // font size, and 4 per point separate the bars from the first one: at 14 points, 567 + 645 +
    // 56 = 1268, then steps of 336.
    void modelos_data() {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QList<Linea>>("lineas");
        QTest::addColumn<double>("barrasArriba");  // -1: no bars
        QTest::newRow("2 a 10") << 2 << "" << 1 << QList<Linea>{{1252, "Ref: A1"}, {1492, "Mesa"}, {1732, "PVP: 121,00"}} << 567.0;
        QTest::newRow("2 a 14") << 2 << "14" << 1 << QList<Linea>{{1268, "Ref: A1"}, {1604, "Mesa"}, {1940, "PVP: 121,00"}} << 567.0;
        // The price is dropped because it does not fit. It would start at 2148 and need 432 twips,
        // down to 2580, but the label ends at 567 + 1984.5 = 2551.5.
        QTest::newRow("2 a 18") << 2 << "18" << 1 << QList<Linea>{{1284, "Ref: A1"}, {1716, "Mesa"}} << 567.0;
        QTest::newRow("1 sin precio") << 1 << "" << 1 << QList<Linea>{{1252, "Ref: A1"}, {1492, "Mesa"}} << 567.0;
        QTest::newRow("3 sin barras") << 3 << "" << 1 << QList<Linea>{{567, "Ref: A1"}, {807, "Mesa"}, {1047, "PVP: 121,00"}} << -1.0;
        QTest::newRow("4") << 4 << "" << 1 << QList<Linea>{{567, "Ref: A1"}, {807, "Mesa"}} << -1.0;
        QTest::newRow("3 letra enorme") << 3 << "60" << 1 << QList<Linea>{{567, "Ref: A1"}} << -1.0;
        // Row 0 is not rejected but placed one label height above row 1: 567 - 1984.5 = -1417.5.
        QTest::newRow("fila 0") << 3 << "" << 0 << QList<Linea>{{-1417.5, "Ref: A1"}, {-1177.5, "Mesa"}, {-937.5, "PVP: 121,00"}} << -1.0;
    }
    void modelos() {
        QFETCH(int, modelo);
        QFETCH(QString, fuente);
        QFETCH(int, fila);
        QFETCH(QList<Linea>, lineas);
        QFETCH(double, barrasArriba);
        // Replaces the empty sheet that init stored with one that has this row's font size.
        Hoja(fuente);
        Impuesto(1, 21);
        Articulo(QStringLiteral("A1"), QStringLiteral("Mesa"), 100);
        OpcionesEtiquetaArticulo o;
        o.modelo = modelo;
        PaginaImpresa p;
        imprime_etiquetas_articulos(p, QStringLiteral("A1"), fila, 1, o, kLunes);
        QCOMPARE(Lineas(p), lineas);
        if (barrasArriba < 0) {
            QVERIFY(Cajas(p).isEmpty());
        } else {
            const Extension x = Barras(p);
            QCOMPARE(x.arriba, barrasArriba);
            QCOMPARE(x.abajo, barrasArriba + 645);
            QCOMPARE(x.izquierda, 56.7);
        }
    }

    // The module of a label's symbol: the program's 20 twips while the code
    // and its quiet zones fit, else whole printer dots, else none.
    void trazoEnEtiqueta_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("ancho");  // twips
        QTest::addColumn<int>("ppp");
        QTest::addColumn<double>("modulo");  // 0: does not fit
        const double etiqueta = 3969 - 2 * 56.7;  // 7 cm less the 1 mm margins
        QTest::newRow("6 caracteres") << "ABCDEF" << etiqueta << 600 << 20.0;
        QTest::newRow("13 a 600 ppp") << "MESA-00.ROBLE" << etiqueta << 600 << 16.8;
        QTest::newRow("13 a 1200 ppp") << "MESA-00.ROBLE" << etiqueta << 1200 << 16.8;
        QTest::newRow("13 a 300 ppp") << "MESA-00.ROBLE" << etiqueta << 300 << 14.4;
        QTest::newRow("13 a 72 ppp") << "MESA-00.ROBLE" << etiqueta << 72 << 0.0;
        // Without a resolution there are no dots to round to, so the module is exactly the room
        // divided by the 216 modules.
        QTest::newRow("13 sin resolución") << "MESA-00.ROBLE" << etiqueta << 0 << etiqueta / 216;
        // The room of 1020.6 twips gives 4.725 per module, just under the 4.8 of a single dot at
        // 300 per inch, so nothing is drawn.
        QTest::newRow("13 en 2 cm") << "MESA-00.ROBLE" << 20 * 56.7 - 113.4 << 300 << 0.0;
        QTest::newRow("7 en 2 cm") << "MESA-01" << 20 * 56.7 - 113.4 << 300 << 4.8;
        // Characters without a pattern take no room. The two signs and quiet zones need 47 * 20 =
        // 940 of the 2000 twips, whereas 13 counted characters would need 4320.
        QTest::newRow("sin patrón no cuenta") << "ÑÑÑÑÑÑÑÑÑÑÑÑÑ" << 100.0 * 20 << 72 << 20.0;
    }
    void trazoEnEtiqueta() {
        QFETCH(QString, codigo);
        QFETCH(double, ancho);
        QFETCH(int, ppp);
        QFETCH(double, modulo);
        const std::optional<TrazoBarras> t = TrazoEnEtiqueta(codigo, ui::LongitudSimple::DeTwips(float(ancho)), ppp);
        QCOMPARE(t.has_value(), modulo > 0);
        if (!t) return;
        // The module is computed in single precision, so it is compared with a tolerance and not
        // exactly.
        QVERIFY(qAbs(t->modulo.Twips() - modulo) < 1e-3);
        QCOMPARE(t->silencio, kZonaSilencio);
        // Drawn with it, the symbol and its quiet zones take no more than the room.
        PaginaImpresa p;
        imprime_codigo_barras(p, codigo, 0, 0, true, 24, *t);
        const Extension x = Barras(p);
        QVERIFY(x.derecha - x.izquierda <= ancho + 0.1);
        QCOMPARE(p.elementos.front().estilo.color, QColor(255, 255, 255));
        // The first box is the left quiet zone: white and ten modules wide, 168 twips for a module
        // of 16.8.
        QVERIFY(qAbs(Twips(p.elementos.front().x2.Valor() - p.elementos.front().x.Valor()) - 10 * modulo) < 0.1);
    }

    // A label narrows its symbol to the printer's dots, or leaves it out and
    // says so, its lines where they always are.
    void etiquetaEstrecha_data() {
        QTest::addColumn<int>("ppp");
        QTest::addColumn<bool>("conBarras");
        QTest::newRow("600 ppp") << 600 << true;
        QTest::newRow("72 ppp") << 72 << false;
    }
    void etiquetaEstrecha() {
        QFETCH(int, ppp);
        QFETCH(bool, conBarras);
        Impuesto(1, 21);
        Articulo(QStringLiteral("MESA-00.ROBLE"), QStringLiteral("Mesa"), 100);
        OpcionesEtiquetaArticulo o;
        o.modelo = 1;
        PaginaImpresa p;
        // The result tells whether the label is complete: false means the symbol was left out,
        // though the text is still printed.
        QCOMPARE(imprime_etiquetas_articulos(p, QStringLiteral("MESA-00.ROBLE"), 1, 2, o, kLunes, ppp), conBarras);
        // Both rows expect the same heights, 567 + 645 + 40 = 1252 for the first line, so the
        // height of the bars stays reserved when they are missing.
        QCOMPARE(Lineas(p), (QList<Linea>{{1252, "Ref: MESA-00.ROBLE"}, {1492, "Mesa"}}));
        QCOMPARE(Cajas(p).isEmpty(), !conBarras);
        if (!conBarras) return;
        const Extension x = Barras(p);
        // Labels are 3969 twips wide, so the second one starts there, and its symbol keeps a
        // margin of 56.7 on both sides.
        QCOMPARE(x.izquierda, 3969 + 56.7);
        QVERIFY(x.derecha <= 2 * 3969 - 56.7);
    }

    // Each row's copies side by side, then the next row, across the sheet.
    void tirada() {
        Impuesto(1, 21);
        for (const char* r : {"A", "B", "C"}) Articulo(QString::fromLatin1(r), QStringLiteral("x"), 1);
        const std::vector<LineaEtiquetaArticulo> lista = {{"A", 5}, {"B", 1}, {"C", 2}};
        // The run takes its options through a callable. Model 4 has no bars, so the reference is
        // the first line and stands at the very top of its label.
        auto opciones = [] {
            OpcionesEtiquetaArticulo o;
            o.modelo = 4;
            return o;
        };
        QVERIFY(ImprimirEtiquetasArticulos(lista, false, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), opciones));
        QStringList refs;
        // Each label prints one "Ref: " text, so these give one entry per label. Row and column
        // come from its position, recorded in centimetres: 567 and 56.7 twips are the offsets of
        // the first label, 1984.5 and 3969 the steps to the next.
        for (const auto& x : e->impresion.primitivas)
            if (x.tipo == impresion::Primitiva::Texto && x.texto.startsWith(QStringLiteral("Ref: ")))
                refs << QStringLiteral("%1,%2:%3").arg(std::lround((x.y1 * 567 - 567) / 1984.5) + 1).arg(std::lround((x.x1 * 567 - 56.7) / 3969) + 1).arg(x.texto.mid(5));
        QCOMPARE(refs, (QStringList{"1,1:A", "1,2:A", "1,3:B", "2,1:B", "2,2:C", "2,3:C"}));
        // By stock: five, one and two labels in two copies each, from row 2,
        // column 3: sixteen labels, the first at row 2, column 3.
        e->impresion.primitivas.clear();
        QVERIFY(ImprimirEtiquetasArticulos(lista, true, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3"), opciones));
        refs.clear();
        for (const auto& x : e->impresion.primitivas)
            if (x.tipo == impresion::Primitiva::Texto && x.texto.startsWith(QStringLiteral("Ref: ")))
                refs << QStringLiteral("%1,%2:%3").arg(std::lround((x.y1 * 567 - 567) / 1984.5) + 1).arg(std::lround((x.x1 * 567 - 56.7) / 3969) + 1).arg(x.texto.mid(5));
        QCOMPARE(refs.size(), 16);
        QCOMPARE(refs.first(), QStringLiteral("2,3:A"));
        QCOMPARE(refs.at(1), QStringLiteral("3,1:A"));
        // Row 2, column 3 is the sixth place of the sheet with three labels to a row. Fifteen
        // labels further on is place 21, which is row 7, column 3.
        QCOMPARE(refs.last(), QStringLiteral("7,3:C"));
        e->impresion.primitivas.clear();
        // Zero copies make the run return false. The recording was emptied just before, so the
        // next check proves that this call printed nothing.
        QVERIFY(!ImprimirEtiquetasArticulos(lista, false, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), opciones));
        QVERIFY(e->impresion.primitivas.empty());
    }

    // A stored sheet that holds no label prints no article label and says why.
    void hojaSinSitio_data() {
        QTest::addColumn<QStringList>("ajustes");  // "key=text"
        QTest::addColumn<QString>("mensaje");
        const QString& ancho = pruebas::kSinSitioAncho;
        const QString& alto = pruebas::kSinSitioAlto;
        QTest::newRow("-3 × 8") << QStringList{"EtiTamañoEtiAncho=-70"} << ancho;
        QTest::newRow("0 × -1") << QStringList{"EtiTamañoEtiAncho=300", "EtiTamañoPagAlto=100", "EtiMargenPagSuperior=60",
                                               "EtiMargenPagInferior=50"}
                                << ancho;
        QTest::newRow("3 × 0") << QStringList{"EtiTamañoEtiAlto=300"} << alto;
    }
    void hojaSinSitio() {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, mensaje);
        {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion, kTituloAplicacion);
            // Each entry is split at its equals sign into key and value. They are added to the
            // empty section left by init, so the other measurements keep their defaults.
            for (const QString& a : ajustes) s.setValue(kSeccion + QLatin1Char('/') + a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1));
            s.sync();
        }
        Impuesto(1, 21);
        Articulo(QStringLiteral("A"), QStringLiteral("x"), 1);
        auto opciones = [] {
            OpcionesEtiquetaArticulo o;
            o.modelo = 4;
            return o;
        };
        // The answer is prepared before the run, which reports the problem in a message while it
        // executes.
        e->ui.Responder(ui::Respuesta::Aceptar);
        QVERIFY(!ImprimirEtiquetasArticulos({{"A", 1}}, false, QStringLiteral("30"), QStringLiteral("1"), QStringLiteral("1"), opciones));
        QCOMPARE(e->Textos(), QStringList{mensaje + pruebas::kSinImprimirEtiquetas});
        QVERIFY(e->impresion.primitivas.empty());
        // A refused run must not leave a print job open either, since a later run would find it.
        QVERIFY(!impresion::ImpresoraAbierta());
    }
};

REGISTRAR_PRUEBA(PruebaEtiquetasArticulos)

}  // namespace PRUEBA_UNICA

#include "tst_EtiquetasArticulos.moc"
