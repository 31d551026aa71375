// The label sheet without windows: the counts and the label box from the
// settings, the font flags, the lines a label holds at each font size, the
// party texts, and print runs recorded on the test printer (positions, pages,
// the paper's corner as origin).

#include "core/modVariablesPublicas.h"
#include "platform/printer/ImpresionGrabada.h"
#include "reports/modEtiquetas.h"
#include "reports/HojaPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <cmath>

namespace PRUEBA_UNICA {

using namespace etiquetas;
using Ajustes_ = QMap<QString, QString>;  // key (without "Eti") → stored text

namespace {

// The one name used for the table the fixtures write to, for the table a request asks for and for
// the one LectorPartes reads, so the rows written here are the rows the labels show.
const QString kClientes = QStringLiteral("Clientes");

// Writes one party row. The street is built from the code ("Calle 2" for code 2) and the province
// is fixed, so the expected label texts follow from the arguments. A null postal code or an empty
// town leaves its column unset instead of storing 0 or blank, which is what the case without a
// postal code depends on.
void Cliente(int codigo, const QString& nombre, const db::Valor& postal = db::Valor(), const QString& poblacion = QString()) {
    pruebas::Fila f(BaseDatosCompartida(), kClientes);
    f.Con(QStringLiteral("Codigo"), codigo).Con(QStringLiteral("Razon Social"), nombre);
    f.Con(QStringLiteral("Domicilio"), QStringLiteral("Calle %1").arg(codigo));
    if (!postal.EsNulo()) f.Con(QStringLiteral("Codigo Postal"), postal);
    if (!poblacion.isEmpty()) f.Con(QStringLiteral("Poblacion"), poblacion);
    f.Con(QStringLiteral("Provincia"), QStringLiteral("Barcelona"));
    f.Guardar();
}

// The section as never written, then the case's own keys (one write of the store).
void Hoja(const Ajustes_& a = {}) {
    // The case's keys come without the "Eti" prefix, which is added here: "TamañoPagAncho" is
    // stored as "EtiTamañoPagAncho" inside kSeccion. Removing the whole section first keeps one
    // case's sizes from leaking into the next, and a key that is not given falls back to its
    // default.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, kTituloAplicacion, kTituloAplicacion);
    s.remove(kSeccion);
    for (auto it = a.begin(); it != a.end(); ++it) s.setValue(kSeccion + QStringLiteral("/Eti") + it.key(), it.value());
    // Writes the pending changes out before the settings are read by the label code.
    s.sync();
}

// Where one label landed. Row and column count from 1, as in a request, but 0 and positions past
// the sheet are valid values, since a run may start there. The defaulted comparison takes the text
// and the page too, and comparing two lists also fixes the order of printing.
struct Puesta {
    int pagina, fila, columna;
    QString texto;
    bool operator==(const Puesta&) const = default;
};

// The sheet position each first line of a label was printed at, from its
// place on the paper (default sheet: 70 × 35 mm labels, 9 mm above).
QList<Puesta> Puestas(const impresion::ProveedorGrabado& p, double anchoTwips = 3969, double altoTwips = 1984.5) {
    // Works back from paper to cell, so it needs the default margins: 56.7 twips is the 1 mm left
    // margin of the label, and 567 is the 9 mm page margin plus the 1 mm top margin of the label.
    // The two parameters cover another label size only; a case with other margins would find no
    // cells or wrong ones.
    QList<Puesta> r;
    for (const auto& x : p.primitivas) {
        if (x.tipo != impresion::Primitiva::Texto) continue;
        // Recorded positions are in centimetres. A label in row 2, column 3 starts at 7938 + 56.7
        // twips across and 1984.5 + 567 down; less the margins and divided by the cell size that
        // gives 2 and 1, and adding 1 to each gives back column 3 and row 2.
        const double izquierda = x.x1 * impresion::kTwipsPorCm - 56.7, arriba = x.y1 * impresion::kTwipsPorCm - 567;
        const double columna = izquierda / anchoTwips, fila = arriba / altoTwips;
        // Only the first line of a label starts on a cell's corner.
        if (std::abs(columna - std::round(columna)) > 1e-3 || std::abs(fila - std::round(fila)) > 1e-3) continue;
        // Rounding to the nearest whole number, not cutting, keeps a tiny negative error from
        // moving a label one cell back. A label above the sheet gives -1 here and so row 0.
        r.push_back({x.pagina, int(std::lround(fila)) + 1, int(std::lround(columna)) + 1, x.texto});
    }
    return r;
}

// Counts the recorded primitives of one kind, for example page breaks or ends of document.
int Cuenta(const impresion::ProveedorGrabado& p, impresion::Primitiva::Tipo t) {
    int n = 0;
    for (const auto& x : p.primitivas) n += x.tipo == t;
    return n;
}

// A request for labels with fixed text instead of party data: the lines travel in the request and
// no code range is set. Copies, row and column stay as text because the request holds them so,
// which lets the cases pass empty strings. Only "Uno" shows up in Puestas, as the other three
// lines start below the cell's corner.
PeticionEtiquetas Texto(const QString& copias, const QString& fila, const QString& columna) {
    PeticionEtiquetas p;
    p.tabla = QStringLiteral("Solo");
    p.lineas = {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres"), QStringLiteral("Cuatro")};
    p.copias = copias;
    p.fila = fila;
    p.columna = columna;
    return p;
}

}  // namespace

}  // namespace PRUEBA_UNICA

namespace QTest {
// Lets a failed comparison print a position as "p1 (2,3) Uno" instead of giving no value. The
// specialisation has to stand in namespace QTest and before the first comparison that uses it,
// which is why PRUEBA_UNICA is closed and opened again around it.
template <>
char* toString(const PRUEBA_UNICA::Puesta& p) {
    // Qt Test releases the result with delete[], so it has to be a copy made by qstrdup. The text
    // goes in last, so a "%1" inside it is not taken for a placeholder.
    return qstrdup(qPrintable(QStringLiteral("p%1 (%2,%3) %4").arg(p.pagina).arg(p.fila).arg(p.columna).arg(p.texto)));
}
}  // namespace QTest

namespace PRUEBA_UNICA {

// Each case stores a sheet with Hoja, runs the label code and then compares either the returned
// values, the elements of a page in memory, or the primitives the test printer recorded in
// e->impresion. Fixture and settings are rebuilt before every case, so cases that never call Hoja
// run on the default sheet.
class PruebaEtiquetas : public QObject {
    Q_OBJECT

    std::unique_ptr<pruebas::Entorno> e;

private slots:
    void init() {
        e = std::make_unique<pruebas::Entorno>();
        pruebas::EmpresaEnEuros();
        Hoja();
    }
    void cleanup() {
        // The message check reads the fixture, so it has to come before the reset.
        COMPROBAR_MENSAJES(*e);
        e.reset();
    }

    void cuentas_data() {
        QTest::addColumn<Ajustes_>("ajustes");
        QTest::addColumn<int>("horizontales");
        QTest::addColumn<int>("verticales");
        // The defaults in numbers: 210 / 70 = 3 across, and (297 - 9 - 8) / 35 = 8 down.
        QTest::newRow("nada guardado") << Ajustes_{} << 3 << 8;
        // (210 - 5 - 5) / 63 = 3.17, so the fraction is dropped and 3 fit.
        QTest::newRow("márgenes de 5") << Ajustes_{{"TamañoPagAncho", "210"}, {"MargenPagIzquierdo", "5"}, {"MargenPagDerecho", "5"},
                                                   {"TamañoEtiAncho", "63"}} << 3 << 8;
        QTest::newRow("etiqueta más ancha") << Ajustes_{{"TamañoPagAncho", "100"}, {"TamañoEtiAncho", "120"}} << 0 << 8;
        // (100 - 60 - 50) / 70 = -0.14 gives -1 and not 0: the count rounds down, not towards
        // zero. Replacing it with a plain integer conversion would change this result.
        QTest::newRow("márgenes mayores") << Ajustes_{{"TamañoPagAncho", "100"}, {"MargenPagIzquierdo", "60"},
                                                      {"MargenPagDerecho", "50"}, {"TamañoEtiAncho", "70"}} << -1 << 8;
        // A stored page width of 0 counts as not set, so 210 / 105 = 2. The left margin in the
        // next case is different: its 0 is a real value.
        QTest::newRow("ancho 0 es 210") << Ajustes_{{"TamañoPagAncho", "0"}, {"TamañoEtiAncho", "105"}} << 2 << 8;
        QTest::newRow("izquierdo 0 sigue 0") << Ajustes_{{"MargenPagIzquierdo", "0"}, {"TamañoEtiAncho", "105"}} << 2 << 8;
        // With both zeros replaced by their defaults, (297 - 9 - 8) / 29 = 9.66 gives 9. Taken as
        // real zeros they would give 297 / 29 = 10.24 and so 10, which is how the case tells the
        // two readings apart.
        QTest::newRow("superior 0 es 9, inferior 0 es 8")
            << Ajustes_{{"MargenPagSuperior", "0"}, {"MargenPagInferior", "0"}, {"TamañoEtiAlto", "29"}} << 3 << 9;
        // The gaps between labels do not enter the counts. If 5 mm gaps were counted, only 2
        // labels would fit across and 7 down, not 3 and 8.
        QTest::newRow("distancia horizontal") << Ajustes_{{"TamañoPagAncho", "210"}, {"TamañoEtiAncho", "70"},
                                                          {"DistanciaHorizontal", "5"}, {"DistanciaVertical", "5"}} << 3 << 8;
        // Text that is not a number acts like a missing value: the width becomes 210 and the label
        // height 35.
        QTest::newRow("texto que no es número") << Ajustes_{{"TamañoPagAncho", "abc"}, {"TamañoEtiAncho", "105"},
                                                            {"TamañoEtiAlto", "abc"}} << 2 << 8;
        // (100 - 17) / 41 = 2.02, just enough for two rows.
        QTest::newRow("alto 100") << Ajustes_{{"TamañoPagAlto", "100"}, {"TamañoEtiAlto", "41"}} << 3 << 2;
    }
    void cuentas() {
        QFETCH(Ajustes_, ajustes);
        QFETCH(int, horizontales);
        QFETCH(int, verticales);
        Hoja(ajustes);
        QCOMPARE(int(etiquetas_horizontales()), horizontales);
        QCOMPARE(int(etiquetas_verticales()), verticales);
    }

    // A count outside 16 bits is the overflow error, for the print command's trap.
    void cuentaDesbordada() {
        // 210 / 0.001 = 210000, far above the 32767 a signed 16-bit count can hold. The value is
        // stored with a decimal comma and must be read as a fraction for this to happen.
        Hoja({{"TamañoEtiAncho", "0,001"}});
        QCOMPARE(pruebas::NumeroDeError([] { etiquetas_horizontales(); }), errores::Desbordamiento);
    }

    void marcas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("marcado");
        // Only the exact spelling "Si" turns a flag on; the comparison is case-sensitive, and
        // anything else, empty text included, means off.
        QTest::newRow("Si") << "Si" << true;
        QTest::newRow("si") << "si" << false;
        QTest::newRow("SI") << "SI" << false;
        QTest::newRow("No") << "No" << false;
        QTest::newRow("vacío") << "" << false;
    }
    void marcas() {
        QFETCH(QString, texto);
        QFETCH(bool, marcado);
        // All three flags get the same text, so one row checks that bold, italic and underline
        // follow the same rule.
        Hoja({{"NegritaFuente", texto}, {"CursivaFuente", texto}, {"SubrayadoFuente", texto}});
        const impresion::FuenteImpresion f = FuenteEtiqueta();
        QCOMPARE(f.negrita, marcado);
        QCOMPARE(f.cursiva, marcado);
        QCOMPARE(f.subrayado, marcado);
    }

    void fuentePorDefecto() {
        const impresion::FuenteImpresion f = FuenteEtiqueta();
        QCOMPARE(f.nombre, QStringLiteral("Arial"));
        QCOMPARE(f.tamano, 10.0);
        // A stored size of 0 falls back to 10 points while the stored name is kept: each font
        // setting gets its default on its own.
        Hoja({{"NombreFuente", "Courier New"}, {"TamañoFuente", "0"}});
        QCOMPARE(FuenteEtiqueta().nombre, QStringLiteral("Courier New"));
        QCOMPARE(FuenteEtiqueta().tamano, 10.0);
    }

    void caja_data() {
        QTest::addColumn<Ajustes_>("ajustes");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<float>("arriba");
        QTest::addColumn<float>("limite");
        QTest::addColumn<float>("izquierda");
        // In millimetres at 56.7 twips each: top 9 + 1 = 10 (567), bottom limit 9 + 35 - 1 = 43
        // (2438.1), left 0 + 1 = 1 (56.7).
        QTest::newRow("1, 1") << Ajustes_{} << 1 << 1 << 567.0f << 2438.1f << 56.7f;
        // One label further each way: top 9 + 35 + 1 = 45 mm, limit 9 + 70 - 1 = 78 mm, left 70 +
        // 1 = 71 mm.
        QTest::newRow("2, 2") << Ajustes_{} << 2 << 2 << 2551.5f << 4422.6f << 4025.7f;
        // The box is plain arithmetic and does not check that the row exists on the sheet: row 10
        // of 8 starts at 9 + 9 × 35 + 1 = 325 mm, beyond the 297 mm page.
        QTest::newRow("fila fuera de la hoja") << Ajustes_{} << 10 << 1 << 18427.5f << 20298.6f << 56.7f;
        // Stored zeros are the defaults; a left margin stays 0.
        QTest::newRow("ceros") << Ajustes_{{"MargenPagSuperior", "0"}, {"MargenEtiSuperior", "0"}, {"MargenEtiInferior", "0"},
                                           {"MargenEtiIzquierdo", "0"}, {"TamañoEtiAncho", "0"}, {"MargenPagIzquierdo", "0"}}
                               << 1 << 2 << 567.0f << 2438.1f << 4025.7f;
        // Top 20 + 40 + 2 = 62 mm, limit 20 + 2 × 40 - 4 = 96 mm, left 10 + 3 = 13 mm. Every
        // margin differs, so swapping two of them would show.
        QTest::newRow("márgenes propios") << Ajustes_{{"MargenPagSuperior", "20"}, {"MargenPagIzquierdo", "10"},
                                                      {"MargenEtiSuperior", "2"}, {"MargenEtiIzquierdo", "3"},
                                                      {"MargenEtiInferior", "4"}, {"TamañoEtiAlto", "40"}}
                                          << 2 << 1 << 3515.4f << 5443.2f << 737.1f;
    }
    void caja() {
        QFETCH(Ajustes_, ajustes);
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(float, arriba);
        QFETCH(float, limite);
        QFETCH(float, izquierda);
        Hoja(ajustes);
        const CajaEtiqueta c = Caja(fila, columna);
        QCOMPARE(c.arriba.Twips(), arriba);
        QCOMPARE(c.limite.Twips(), limite);
        QCOMPARE(c.izquierda.Twips(), izquierda);
    }

    // On the default label only the lines that end above its bottom limit print.
    void lineasPorTamano_data() {
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<int>("lineas");
        // The box leaves 2438.1 - 567 = 1871.1 twips for the four lines, and larger type fills it
        // sooner.
        QTest::newRow("20") << "20" << 4;
        QTest::newRow("24") << "24" << 3;
        QTest::newRow("28") << "28" << 2;
        QTest::newRow("36") << "36" << 2;
        QTest::newRow("48") << "48" << 1;
    }
    void lineasPorTamano() {
        QFETCH(QString, tamano);
        QFETCH(int, lineas);
        Hoja({{"TamañoFuente", tamano}});
        PaginaImpresa pagina;
        // With fixed text the code is 0 and there is no reader; the four lines come from the list.
        // The page only collects elements, so nothing reaches the printer here.
        imprime_etiquetas(pagina, QStringLiteral("Solo"), 0, {"a", "b", "c", "d"}, 1, 1, nullptr);
        QCOMPARE(int(pagina.elementos.size()), lineas);
        // Lines that do not fit are dropped; the type is never made smaller to fit them in.
        for (const ElementoPagina& x : pagina.elementos) QCOMPARE(*x.estilo.tamano, tamano.toDouble());
    }

    // A party label at 10 points: 240 twips a line, the town 700 twips right
    // of the postal code, five digits in the code, nothing for none.
    void etiquetaDeParte_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("textos");
        // The code is stored as the number 8001 and padded to "08001".
        QTest::newRow("cuatro cifras") << 1 << QStringList{"Maderas Norte", "Calle 1", "08001", "Badalona", "Barcelona"};
        QTest::newRow("sin código postal") << 2 << QStringList{"Barnices", "Calle 2", "", "", "Barcelona"};
        // A code without a record still gives all five elements, with empty texts, so element
        // positions can be checked by index in each case.
        QTest::newRow("no existe") << 9 << QStringList{"", "", "", "", ""};
    }
    void etiquetaDeParte() {
        QFETCH(int, codigo);
        QFETCH(QStringList, textos);
        Cliente(1, QStringLiteral("Maderas Norte"), db::Valor(std::int32_t(8001)), QStringLiteral("Badalona"));
        Cliente(2, QStringLiteral("Barnices"));
        const LectorPartes lector(kClientes);
        PaginaImpresa pagina;
        imprime_etiquetas(pagina, kClientes, codigo, {}, 1, 1, &lector);
        QCOMPARE(int(pagina.elementos.size()), 5);
        QStringList vistos;
        for (const ElementoPagina& x : pagina.elementos) vistos << x.texto;
        const QStringList orden = {textos[0], textos[1], textos[2], textos[3], textos[4]};
        QCOMPARE(vistos, orden);
        // Elements keep their position in centimetres; the expected values are in twips, hence the
        // conversion. Most comparisons below allow 0.001 twips for the rounding this brings.
        const auto twips = [](const ::Medida& m) { return m.Valor() * impresion::kTwipsPorCm; };
        const auto& el = pagina.elementos;
        QCOMPARE(twips(el[0].y), 567.0);
        QVERIFY(qAbs(twips(el[1].y) - 807.0) < 1e-3);
        QVERIFY(qAbs(twips(el[2].y) - 1047.0) < 1e-3);
        // Postal code and town share the third line, so five elements take only four lines: 567,
        // 807, 1047 and, for the province, 1287.
        QCOMPARE(el[3].y, el[2].y);
        QVERIFY(qAbs(twips(el[3].x) - twips(el[2].x) - 700.0) < 1e-3);
        QVERIFY(qAbs(twips(el[4].y) - 1287.0) < 1e-3);
        QVERIFY(qAbs(twips(el[0].x) - 56.7) < 1e-3);
        QCOMPARE(el[0].estilo.fuente, QStringLiteral("Arial"));
    }

    // An empty line keeps its place: the lines after it stay where they were.
    void lineaVaciaGuardaSuSitio() {
        PaginaImpresa pagina;
        imprime_etiquetas(pagina, QStringLiteral("Solo"), 0, {"a", "", "c", "d"}, 1, 1, nullptr);
        QCOMPARE(int(pagina.elementos.size()), 4);
        QCOMPARE(pagina.elementos[1].texto, QString());
        // The third line stays at 567 + 2 × 240 = 1047 twips, as if the second one had text.
        QVERIFY(qAbs(pagina.elementos[2].y.Valor() * impresion::kTwipsPorCm - 1047.0) < 1e-3);
    }

    // Runs recorded on the test printer: where each label falls.
    void tiradas_data() {
        QTest::addColumn<Ajustes_>("ajustes");
        QTest::addColumn<QString>("copias");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QList<Puesta>>("puestas");
        QTest::addColumn<int>("paginasNuevas");
        // 140 / 70 = 2 across; the height is left at its default of 8 rows.
        const Ajustes_ dos{{"TamañoPagAncho", "140"}};                       // 2 across, 8 down
        // (87 - 9 - 8) / 35 = 2 rows, a sheet small enough for a few copies to cross onto a second
        // page.
        const Ajustes_ tresPorDos{{"TamañoPagAlto", "87"}};                  // 3 across, 2 down
        // Starts in the last cell of the first sheet, so the second copy already needs a new page
        // and begins at its first cell.
        QTest::newRow("desde 2, 3 en 3 × 2") << tresPorDos << "3" << "2" << "3"
                                             << QList<Puesta>{{1, 2, 3, "Uno"}, {2, 1, 1, "Uno"}, {2, 1, 2, "Uno"}} << 1;
        // Row 0 is not corrected to 1: three labels go one row above the first, and the run then
        // carries on into row 1.
        QTest::newRow("desde la fila 0") << Ajustes_{} << "4" << "0" << "1"
                                         << QList<Puesta>{{1, 0, 1, "Uno"}, {1, 0, 2, "Uno"}, {1, 0, 3, "Uno"}, {1, 1, 1, "Uno"}} << 0;
        QTest::newRow("filas vacías cuentan 0") << Ajustes_{} << "2" << "" << "" 
                                                << QList<Puesta>{{1, 0, 0, "Uno"}, {1, 0, 1, "Uno"}} << 0;
        // The start column is used as given, even past the 3 that fit; the next label then moves
        // to column 1 of the following row.
        QTest::newRow("columna fuera de la hoja") << Ajustes_{} << "2" << "1" << "5"
                                                  << QList<Puesta>{{1, 1, 5, "Uno"}, {1, 2, 1, "Uno"}} << 0;
        // The same for a row past the 8 that fit: the first label is placed there, and the next
        // one goes to a new page instead of to column 2.
        QTest::newRow("fila fuera de la hoja") << Ajustes_{} << "2" << "9" << "1"
                                               << QList<Puesta>{{1, 9, 1, "Uno"}, {2, 1, 1, "Uno"}} << 1;
        // The last label fills the sheet: no page after it.
        QTest::newRow("hoja llena") << tresPorDos << "6" << "1" << "1"
                                    << QList<Puesta>{{1, 1, 1, "Uno"}, {1, 1, 2, "Uno"}, {1, 1, 3, "Uno"},
                                                     {1, 2, 1, "Uno"}, {1, 2, 2, "Uno"}, {1, 2, 3, "Uno"}} << 0;
        QTest::newRow("dos a lo ancho") << dos << "3" << "1" << "2"
                                        << QList<Puesta>{{1, 1, 2, "Uno"}, {1, 2, 1, "Uno"}, {1, 2, 2, "Uno"}} << 0;
    }
    void tiradas() {
        QFETCH(Ajustes_, ajustes);
        QFETCH(QString, copias);
        QFETCH(QString, fila);
        QFETCH(QString, columna);
        QFETCH(QList<Puesta>, puestas);
        QFETCH(int, paginasNuevas);
        Hoja(ajustes);
        QVERIFY(ImprimirEtiquetas(Texto(copias, fila, columna)));
        QCOMPARE(Puestas(e->impresion), puestas);
        QCOMPARE(Cuenta(e->impresion, impresion::Primitiva::NuevaPagina), paginasNuevas);
        // One document for the whole run, however many pages it has.
        QCOMPARE(Cuenta(e->impresion, impresion::Primitiva::FinDocumento), 1);
        for (const auto& x : e->impresion.primitivas) QVERIFY(x.esquina);
        QVERIFY(!impresion::ImpresoraAbierta());
    }

    // A stored sheet that holds no label (written by hand or by an older
    // version) prints nothing and says why; a sheet of one label prints a
    // page for each.
    void hojaSinSitio_data() {
        QTest::addColumn<Ajustes_>("ajustes");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("paginas");
        const QString& ancho = pruebas::kSinSitioAncho;
        const QString& alto = pruebas::kSinSitioAlto;
        // (10 - 99 - 99) / 70 = -2.69, rounded down to -3. A negative count must stop the run just
        // as 0 does.
        QTest::newRow("-3 × 8") << Ajustes_{{"TamañoPagAncho", "10"}, {"MargenPagIzquierdo", "99"}, {"MargenPagDerecho", "99"}}
                                << ancho << 0;
        // Here the page is fine and the label's own negative width gives 210 / -70 = -3.
        QTest::newRow("-3 × 8, etiqueta de ancho negativo") << Ajustes_{{"TamañoEtiAncho", "-70"}} << ancho << 0;
        // Neither direction fits, and only the width is reported: it is checked first and a single
        // message is expected.
        QTest::newRow("0 × -1") << Ajustes_{{"TamañoPagAncho", "100"}, {"TamañoEtiAncho", "120"}, {"TamañoPagAlto", "100"},
                                            {"MargenPagSuperior", "60"}, {"MargenPagInferior", "50"}}
                                << ancho << 0;
        QTest::newRow("0 × 0") << Ajustes_{{"TamañoPagAncho", "100"}, {"TamañoEtiAncho", "120"}, {"TamañoEtiAlto", "300"}} << ancho
                               << 0;
        QTest::newRow("3 × 0") << Ajustes_{{"TamañoEtiAlto", "300"}} << alto << 0;
        // 70 / 70 = 1 across and (52 - 17) / 35 = 1 down, the smallest sheet that still prints.
        // Twelve copies take twelve pages.
        QTest::newRow("1 × 1") << Ajustes_{{"TamañoPagAncho", "70"}, {"TamañoPagAlto", "52"}} << QString() << 12;
    }
    void hojaSinSitio() {
        QFETCH(Ajustes_, ajustes);
        QFETCH(QString, mensaje);
        QFETCH(int, paginas);
        Hoja(ajustes);
        // The answer to the message box has to be queued before the run, which asks for it while
        // printing.
        if (!mensaje.isEmpty()) e->ui.Responder(ui::Respuesta::Aceptar);
        QCOMPARE(ImprimirEtiquetas(Texto(QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("1"))), mensaje.isEmpty());
        if (mensaje.isEmpty()) {
            QVERIFY(e->Textos().isEmpty());
            // A page break comes between labels and not after the last, so 12 pages need 11
            // breaks.
            QCOMPARE(Cuenta(e->impresion, impresion::Primitiva::NuevaPagina), paginas - 1);
            QCOMPARE(Puestas(e->impresion).size(), paginas);
            // 11 stands for row 1, column 1, the only cell of the sheet.
            for (const Puesta& p : Puestas(e->impresion)) QCOMPARE(p.fila * 10 + p.columna, 11);
            return;
        }
        QCOMPARE(e->Textos(), QStringList{mensaje + pruebas::kSinImprimirEtiquetas});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Etiquetas"));
        // The sheet is checked before any drawing, so a refused run leaves no started document
        // behind.
        QVERIFY(e->impresion.primitivas.empty());
        QVERIFY(!impresion::ImpresoraAbierta());
    }

    // Party labels of a range: the copies of one key side by side, in key
    // order; codes without a record are not in the range's rows.
    void tiradaDeClientes() {
        Hoja({{"TamañoPagAncho", "140"}});
        // The rows are written out of order on purpose, to show that the run sorts by key. Code 4
        // lies outside the range 1 to 3, and code 3 has no record and leaves no gap.
        Cliente(2, QStringLiteral("Dos"));
        Cliente(1, QStringLiteral("Uno"));
        Cliente(4, QStringLiteral("Cuatro"));
        PeticionEtiquetas p{kClientes, QStringLiteral("1"), QStringLiteral("3"), {}, QStringLiteral("3"), QStringLiteral("1"),
                            QStringLiteral("1")};
        QVERIFY(ImprimirEtiquetas(p));
        // Copies run on without a break between parties: with two columns, the third "Uno" opens
        // row 2 and the first "Dos" stands beside it.
        const QList<Puesta> esperadas = {{1, 1, 1, "Uno"}, {1, 1, 2, "Uno"}, {1, 2, 1, "Uno"},
                                         {1, 2, 2, "Dos"}, {1, 3, 1, "Dos"}, {1, 3, 2, "Dos"}};
        QCOMPARE(Puestas(e->impresion), esperadas);
    }

    // Nothing to print: nothing drawn, no job, no message.
    void nadaQueImprimir_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("copias");
        QTest::newRow("rango vacío") << "Clientes" << "5" << "8" << "1";
        QTest::newRow("copias 0") << "Clientes" << "1" << "1" << "0";
        // Empty copies count as 0, like an empty row or column, and not as one copy.
        QTest::newRow("copias vacías") << "Clientes" << "1" << "1" << "";
        QTest::newRow("texto sin copias") << "Solo" << "" << "" << "0";
    }
    void nadaQueImprimir() {
        QFETCH(QString, tabla);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, copias);
        Cliente(1, QStringLiteral("Uno"));
        PeticionEtiquetas p{tabla, desde, hasta, {"a", "b", "c", "d"}, copias, QStringLiteral("1"), QStringLiteral("1")};
        QVERIFY(!ImprimirEtiquetas(p));
        QVERIFY(e->impresion.primitivas.empty());
        QVERIFY(!impresion::ImpresoraAbierta());
    }

    // No printer installed: the sheet goes to a PDF file; cancelled, nothing
    // is printed nor said.
    void sinImpresora() {
        e->impresion.impresoras.clear();
        // The empty file name stands for a cancelled save dialog.
        e->ui.ResponderFichero(QString());
        QVERIFY(!ImprimirEtiquetas(Texto(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"))));
        QCOMPARE(e->ui.Ficheros().size(), 1);
        // Only the file name of the suggestion is compared; the folder it starts in is left open.
        QCOMPARE(QFileInfo(e->ui.Ficheros()[0].inicial).fileName(), QStringLiteral("Etiquetas.pdf"));
        QVERIFY(e->Textos().isEmpty());
        QVERIFY(e->impresion.primitivas.empty());
        QVERIFY(!impresion::ImpresoraAbierta());
    }

    // A run that cannot read its range says so once and prints nothing.
    void rangoQueNoSeLee() {
        e->ui.Responder(ui::Respuesta::Aceptar);
        PeticionEtiquetas p{QStringLiteral("Inexistente"), QStringLiteral("1"), QStringLiteral("2"), {}, QStringLiteral("1"),
                            QStringLiteral("1"), QStringLiteral("1")};
        // The error does not leave ImprimirEtiquetas: it comes back as false plus one message.
        QVERIFY(!ImprimirEtiquetas(p));
        QCOMPARE(e->ui.Mensajes().size(), 1);
        // Only the opening is compared, so the test does not depend on the error's number or
        // wording.
        QVERIFY(e->ui.Mensajes().at(0).texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
        QVERIFY(e->impresion.primitivas.empty());
    }

    // A label whose step fails is skipped, the others print where they
    // would have, and the failure is reported once after the job.
    void etiquetaQueFalla() {
        // Three across and two down, so the four labels take all of row 1 and the first cell of
        // row 2.
        Hoja({{"TamañoPagAlto", "87"}});
        TiradaEtiquetas t(1, 1);
        int n = 0;
        for (int i = 0; i < 4; ++i)
            t.Etiqueta([&](PaginaImpresa& pagina, int fila, int columna) {
                // The second and fourth steps fail, which are cells (1,2) and (2,1). The cell is
                // used up even when its step throws, so the third label stays at (1,3).
                if (++n % 2 == 0) throw ErrorSistema(errores::Desbordamiento, QStringLiteral("Desbordamiento"));
                imprime_etiquetas(pagina, QStringLiteral("Solo"), 0, {"x", "", "", ""}, fila, columna, nullptr);
            });
        e->ui.Responder(ui::Respuesta::Aceptar);
        // False although two labels were printed and the document was finished: the result tells
        // that something failed, not that nothing came out.
        QVERIFY(!t.Imprimir(QStringLiteral("Etiquetas")));
        // Two steps failed but there is one message, with the number and text of the error thrown.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Se ha producido el error nº 6.\nDesbordamiento.")});
        const QList<Puesta> esperadas = {{1, 1, 1, "x"}, {1, 1, 3, "x"}};
        QCOMPARE(Puestas(e->impresion), esperadas);
        QCOMPARE(Cuenta(e->impresion, impresion::Primitiva::FinDocumento), 1);
    }
};

REGISTRAR_PRUEBA(PruebaEtiquetas)

}  // namespace PRUEBA_UNICA

#include "tst_Etiquetas.moc"
