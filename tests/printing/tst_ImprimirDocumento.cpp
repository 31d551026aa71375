// The print run of a document through its format: the printer object's state
// from item to item, right alignment, the sample mask, the paper, the detail
// rows and page breaks, copies, one-record kinds, pictures, the foot, and a
// long invoice against its recorded primitives.

#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "printing/modImprimirDocumento.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"
#include "ComposicionPrueba.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace PRUEBA_UNICA {

using db::Valor;
using impresion::Primitiva;
using pruebas::Campos;
using pruebas::Cm;
using pruebas::Componer;
using pruebas::Describir;
using pruebas::Factura;
using pruebas::Texto;
using pruebas::Textos;
using pruebas::TextosGrabados;

namespace {

// Format section names as the Item helper takes them. The tests build formats from these three,
// and the section decides whether an item's Vertical counts from the top of the paper, is ignored
// in favour of the row, or counts from the start of the foot.
const QString kCabecera = QStringLiteral("Cabecera");
const QString kDetalle = QStringLiteral("Detalle");
const QString kPie = QStringLiteral("Pie");
const QString kFacturas = QStringLiteral("Facturas de Venta");
// The text a page ends with when the document goes on. No test format holds an item for it, so
// finding it on a page proves that the run itself added it.
const QString kContinua = QStringLiteral("Continua en la siguiente pagina ....");
const QString kTamano = QString::fromUtf8("Tamaño");

// A picture file of each kind in the working folder: 96 x 48 pixels.
QString FicheroImagen(const QString& clase) {
    // A relative name, so the file lands in the current directory and a later call for the same
    // kind overwrites it. For the kinds written with QImage::save the suffix also picks the
    // picture format.
    const QString nombre = QStringLiteral("fondo.") + clase;
    if (clase == QLatin1String("gif")) {
        // Qt reads GIF but cannot write it: the smallest GIF there is, 1 x 1.
        static const unsigned char kGif[] = {
            'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0, 0, '!', 0xf9, 4, 1, 0, 0,
            0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
        QFile f(nombre);
        // qFatal aborts the whole test program. QVERIFY cannot be used here, since on failure it
        // returns without a value and this helper has to return a file name.
        if (!f.open(QIODevice::WriteOnly)) qFatal("gif");
        f.write(reinterpret_cast<const char*>(kGif), sizeof kGif);
    } else if (clase == QLatin1String("txt")) {
        // A file that exists and opens but holds plain text. It separates "cannot be decoded" from
        // "cannot be found", which the imagenFondo rows check one by one.
        QFile f(nombre);
        if (!f.open(QIODevice::WriteOnly)) qFatal("txt");
        f.write("no es una imagen");
    } else {
        // The resolution is given in dots per metre: 96 / 7559 m = 1,27 cm wide and 48 / 7559 m =
        // 0,635 cm high. The imagenFondo rows expect these sizes, so the pixels, the resolution
        // and the rows have to change together.
        QImage imagen(96, 48, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        // 192 dots per inch: 1,27 x 0,635 cm.
        imagen.setDotsPerMeterX(7559);
        imagen.setDotsPerMeterY(7559);
        if (!imagen.save(nombre)) qFatal("imagen");
    }
    return nombre;
}

}  // namespace

// Qt Test runs each slot once, or once per row where a slot of the same name ending in _data
// exists. Most tests store a small format and a document, run the print and compare the outcome.
// Those that look at printer output read recorded primitives from an Entorno or a
// SuperficieGrabada; those that look at page layout use Componer, which gives the composed pages.
class PruebaImprimirDocumento : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test and again before each data row, so the company is set up
    // anew every time. The tests rely on it: they store format 1 and invoice 1 again and again and
    // clean up nothing themselves.
    void init() { pruebas::EmpresaEnEuros(); }

    // Each attribute of an item stands alone: a Null keeps what the item
    // before left (the printer's own state before the first), and so does a
    // value the printer refuses.
    void atributos_data() {
        // The first two columns name one field of the second item and the value put in it; the
        // others are what the second text must then be printed with. A row changes one field, so
        // just one expected value differs from the row "own".
        QTest::addColumn<QString>("columna");
        QTest::addColumn<Valor>("valor");
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<double>("tamano");
        QTest::addColumn<bool>("negrita");
        QTest::addColumn<bool>("cursiva");
        QTest::addColumn<bool>("subrayado");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        const QString arial = QStringLiteral("Arial");
        const QColor negro(Qt::black);
        // The second item's own: Arial 10, black, plain, at 5, 6; the first's:
        // Courier New 14, red, bold, italic, underlined, at 2, 3.
        QTest::newRow("own") << QString() << Valor() << arial << 10.0 << false << false << false << negro << 5.0 << 6.0;
        // Only the font name falls back to the first item's Courier New. The size stays at the
        // second item's 10 points, which shows that name and size are kept or replaced separately.
        QTest::newRow("Fuente Null") << QStringLiteral("Fuente") << Valor::Nulo() << QStringLiteral("Courier New") << 10.0
                                     << false << false << false << negro << 5.0 << 6.0;
        QTest::newRow("Fuente empty") << QStringLiteral("Fuente") << Valor(QString()) << QStringLiteral("Courier New")
                                      << 10.0 << false << false << false << negro << 5.0 << 6.0;
        QTest::newRow("Tamaño Null") << kTamano << Valor::Nulo() << arial << 14.0 << false << false << false << negro << 5.0 << 6.0;
        // Zero is a size the printer refuses, so the outcome is the same as for Null: the 14
        // points of the first item remain.
        QTest::newRow("Tamaño 0") << kTamano << Valor(std::uint8_t(0)) << arial << 14.0 << false << false << false << negro
                                  << 5.0 << 6.0;
        // "Rojo" is the dark red 128, 0, 0 and not Qt::red, hence the explicit colour.
        QTest::newRow("Color Null") << QStringLiteral("Color") << Valor::Nulo() << arial << 10.0 << false << false << false
                                    << QColor(128, 0, 0) << 5.0 << 6.0;
        // Colour is the field where empty and Null part ways: an empty name sets black, while Null
        // leaves the first item's red. An empty font name, by contrast, acts like Null.
        QTest::newRow("Color empty: black") << QStringLiteral("Color") << Valor(QString()) << arial << 10.0 << false << false
                                            << false << negro << 5.0 << 6.0;
        QTest::newRow("Negrita Null") << QStringLiteral("Negrita") << Valor::Nulo() << arial << 10.0 << true << false << false
                                      << negro << 5.0 << 6.0;
        QTest::newRow("Cursiva Null") << QStringLiteral("Cursiva") << Valor::Nulo() << arial << 10.0 << false << true << false
                                      << negro << 5.0 << 6.0;
        QTest::newRow("Subrayado Null") << QStringLiteral("Subrayado") << Valor::Nulo() << arial << 10.0 << false << false
                                        << true << negro << 5.0 << 6.0;
        // After a text the printer stands at the left edge, one line lower
        // (14 points on the recording printer: 0,5927 cm).
        QTest::newRow("Horizontal Null") << QStringLiteral("Horizontal") << Valor::Nulo() << arial << 10.0 << false << false
                                         << false << negro << 0.0 << 6.0;
        // The first text stands at 3 in 14 points, and a line on the recording printer is 1,2
        // times the size: 14 x 1,2 x 2,54 / 72 = 0,5927, so the second text lands at 3,5927. Its
        // own 10 points play no part, as the position was left behind by the first text.
        QTest::newRow("Vertical Null") << QStringLiteral("Vertical") << Valor::Nulo() << arial << 10.0 << false << false
                                       << false << negro << 5.0 << 3.0 + 14 * 1.2 * 2.54 / 72;
    }
    void atributos() {
        QFETCH(QString, columna);
        QFETCH(Valor, valor);
        QFETCH(QString, fuente);
        QFETCH(double, tamano);
        QFETCH(bool, negrita);
        QFETCH(bool, cursiva);
        QFETCH(bool, subrayado);
        QFETCH(QColor, color);
        QFETCH(double, x);
        QFETCH(double, y);
        // When ImprimirDocumento is called without a surface, its output ends up in this object's
        // impresion.primitivas, so it has to exist before the run.
        pruebas::Entorno entorno;
        pruebas::Formato(1, kFacturas);
        // Sets every attribute to something other than the Item helper's defaults. Otherwise a
        // kept value and the second item's own could not be told apart.
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 3,
                      {{QStringLiteral("Texto"), QStringLiteral("Primero")},
                       {QStringLiteral("Fuente"), QStringLiteral("Courier New")},
                       {kTamano, std::uint8_t(14)},
                       {QStringLiteral("Color"), QStringLiteral("Rojo")},
                       {QStringLiteral("Negrita"), true},
                       {QStringLiteral("Cursiva"), true},
                       {QStringLiteral("Subrayado"), true}});
        // Holds the text alone, so the helper's defaults (Arial 10, black, plain) apply to the
        // rest. The field under test is appended last and has to win over the default of the same
        // name.
        Campos segundo{{QStringLiteral("Texto"), QStringLiteral("Segundo")}};
        if (!columna.isEmpty()) segundo.emplace_back(columna, valor);
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Texto Fijo"), 5, 6, segundo);
        // The second argument is the number of lines. With none, the two header texts are the only
        // ones recorded, which the size check below depends on.
        Factura(1, 0);
        QVERIFY(ImprimirDocumento(1, 1, false));
        const std::vector<Primitiva> t = TextosGrabados(entorno.impresion.primitivas);
        // Checked before t[1] is read: a failed QCOMPARE leaves the test, so the index below
        // cannot run past the end.
        QCOMPARE(t.size(), std::size_t(2));
        QCOMPARE(t[1].texto, QStringLiteral("Segundo"));
        QCOMPARE(t[1].fuente.nombre, fuente);
        QCOMPARE(t[1].fuente.tamano, tamano);
        QCOMPARE(t[1].fuente.negrita, negrita);
        QCOMPARE(t[1].fuente.cursiva, cursiva);
        QCOMPARE(t[1].fuente.subrayado, subrayado);
        QCOMPARE(t[1].color, color);
        // Compared as text with four decimals, a ten-thousandth of a centimetre. QCOMPARE on
        // doubles is far stricter, and its relative tolerance is no help for the row that expects
        // 0.
        QCOMPARE(QString::number(t[1].x1, 'f', 4), QString::number(x, 'f', 4));
        QCOMPARE(QString::number(t[1].y1, 'f', 4), QString::number(y, 'f', 4));
    }

    // The first item takes what the printer held before the run, and the run
    // gives the printer its font (size as a whole number) and colour back.
    void estadoDeLaImpresora() {
        // The vector is declared before the surface that holds a pointer to it, so it is destroyed
        // after it.
        std::vector<Primitiva> grabadas;
        impresion::SuperficieGrabada s(&grabadas);
        // The flags are bold, italic, underlined: the printer starts in italic only. The odd 9,4
        // is there so that the size given back, 9, can be told from the size that was set.
        s.EstablecerFuente({QStringLiteral("Times"), 9.4, false, true, false});
        s.EstablecerColor(Qt::darkCyan);
        pruebas::Formato(1, QStringLiteral("Recibos de Clientes"));
        // Font, colour and italic are Null and must come from the printer's state above, while
        // bold is the item's own. The size is not given, so the helper's 10 applies and not the
        // printer's 9,4.
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 3,
                      {{QStringLiteral("Texto"), QStringLiteral("Recibo")},
                       {QStringLiteral("Fuente"), Valor::Nulo()},
                       {QStringLiteral("Color"), Valor::Nulo()},
                       {QStringLiteral("Cursiva"), Valor::Nulo()},
                       {QStringLiteral("Negrita"), true}});
        // This detail item and the foot item below exist to be left out. The check for a single
        // text fails if either section is printed for a receipt.
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Texto Fijo"), 2, 3, {{QStringLiteral("Texto"), QStringLiteral("Detalle")}});
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 2, 3, {{QStringLiteral("Texto"), QStringLiteral("Pie")}});
        // The record is found by its own number field: 5 here is the 5 passed as the second
        // argument of the run.
        pruebas::Registro(QStringLiteral("Recibos de Clientes"),
                          {{QStringLiteral("Numero Recibo"), 5}, {QStringLiteral("Importe"), 100.0f}});
        QVERIFY(ImprimirDocumento(1, 5, false, &s));
        // A receipt prints its header only, as one job.
        const std::vector<Primitiva> t = TextosGrabados(grabadas);
        QCOMPARE(t.size(), std::size_t(1));
        QCOMPARE(t[0].texto, QStringLiteral("Recibo"));
        QCOMPARE(t[0].fuente.nombre, QStringLiteral("Times"));
        QCOMPARE(t[0].fuente.tamano, 10.0);
        QVERIFY(t[0].fuente.cursiva);
        QVERIFY(t[0].fuente.negrita);
        QCOMPARE(t[0].color, QColor(Qt::darkCyan));
        // The end of the document has to be the last primitive as well as the only one of its
        // type; a second one would mean that the run was split into two jobs.
        QCOMPARE(grabadas.back().tipo, Primitiva::FinDocumento);
        QCOMPARE(std::count_if(grabadas.begin(), grabadas.end(), [](const Primitiva& p) { return p.tipo == Primitiva::FinDocumento; }), 1);
        QCOMPARE(s.Fuente().nombre, QStringLiteral("Times"));
        QCOMPARE(s.Fuente().tamano, 9.0);
        QVERIFY(s.Fuente().cursiva);
        // The item printed in bold, so this shows that the flag is taken back too and does not
        // leak into whatever is printed next on the same surface.
        QVERIFY(!s.Fuente().negrita);
        QCOMPARE(s.Color(), QColor(Qt::darkCyan));
    }

    // "Derecha" starts the text 1,1 times its width, in the item's own font,
    // left of Horizontal.
    void alineacion_data() {
        // The x column follows from Horizontal 15. Ten letters at 10 points measure 2 cm, so the
        // text starts at 15 - 1,1 x 2 = 12,8. Five letters at 20 points measure the same 2 cm and
        // give the same start.
        QTest::addColumn<QString>("alineacion");
        QTest::addColumn<Valor>("tamano");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("x");
        QTest::newRow("Derecha") << QStringLiteral("Derecha") << Valor(std::uint8_t(10)) << QStringLiteral("ABCDEFGHIJ") << 12.8;
        QTest::newRow("Derecha at 20 points") << QStringLiteral("Derecha") << Valor(std::uint8_t(20)) << QStringLiteral("ABCDE") << 12.8;
        // A Null size keeps the first item's 20 points, and measures in them.
        QTest::newRow("Derecha in the font kept") << QStringLiteral("Derecha") << Valor::Nulo() << QStringLiteral("ABCDE") << 12.8;
        // The comparison is case-sensitive: "derecha" is not recognised, and the text starts at
        // Horizontal like "Izquierda" or an empty value.
        QTest::newRow("derecha") << QStringLiteral("derecha") << Valor(std::uint8_t(10)) << QStringLiteral("ABCDEFGHIJ") << 15.0;
        QTest::newRow("Izquierda") << QStringLiteral("Izquierda") << Valor(std::uint8_t(10)) << QStringLiteral("ABCDEFGHIJ") << 15.0;
        QTest::newRow("empty") << QString() << Valor(std::uint8_t(10)) << QStringLiteral("ABCDEFGHIJ") << 15.0;
        // Three lines of 2, 10 and 1 letters. The longest one sets the left edge for the whole
        // block, so the short lines also start at 12,8 and are not pushed to the right one by one.
        QTest::newRow("the widest line") << QStringLiteral("Derecha") << Valor(std::uint8_t(10)) << QStringLiteral("AB\nABCDEFGHIJ\nC")
                                         << 12.8;
    }
    void alineacion() {
        QFETCH(QString, alineacion);
        QFETCH(Valor, tamano);
        QFETCH(QString, texto);
        QFETCH(double, x);
        pruebas::Formato(1, kFacturas);
        // Element 0 of the page. It carries the 20 points that the Null size row inherits.
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1,
                      {{QStringLiteral("Texto"), QStringLiteral("Primero")}, {kTamano, std::uint8_t(20)}});
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Texto Fijo"), 15, 4,
                      {{QStringLiteral("Texto"), texto}, {QStringLiteral("Alineacion"), alineacion}, {kTamano, tamano}});
        Factura(1, 0);
        const DocumentoImpreso d = Componer(1);
        const auto t = Textos(d.paginas.at(0));
        // A lower bound and not an exact count, because each line of a text is an element of its
        // own: the row with three lines gives four elements.
        QVERIFY(t.size() >= 2);
        // The expected value goes through float because composed positions are held in single
        // precision; 12,8 as a double is not the same number.
        QCOMPARE(t[1]->x, Medida::Simple(float(x)));
        // Every line of the text starts at the same left edge, one line lower.
        for (std::size_t i = 2; i < t.size(); ++i) {
            QCOMPARE(t[i]->x, t[1]->x);
            // Composed lines lie 0,5 cm apart, and the sum is rounded to single precision at each
            // step, as the composition does. The row with three lines gives 4, 4,5 and 5.
            QCOMPARE(t[i]->y.Valor(), double(float(t[i - 1]->y.Valor() + 0.5)));
        }
    }

    // A line break inside a text begins a new line at the text's left edge.
    void saltoDeLinea() {
        pruebas::Entorno entorno;
        pruebas::Formato(1, kFacturas);
        // Both kinds of break are in one text. The exact comparison with "Uno" also shows that the
        // carriage return of the first break does not end up in the printed line.
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 3, 4, {{QStringLiteral("Texto"), QStringLiteral("Uno\r\nDos\nTres")}});
        Factura(1, 0);
        QVERIFY(ImprimirDocumento(1, 1, false));
        const std::vector<Primitiva> t = TextosGrabados(entorno.impresion.primitivas);
        QCOMPARE(entorno.impresion.Textos(), (QStringList{QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")}));
        // Line height of the recording printer at the default 10 points: 10 x 1,2 x 2,54 / 72 =
        // 0,4233 cm, giving 4, 4,4233 and 4,8467. This is the printer's own measure, not the 0,5
        // cm step of the composed page in alineacion.
        const double linea = 10 * 1.2 * 2.54 / 72;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t[i].x1, 3.0);
            QCOMPARE(Cm(t[i].y1), Cm(4 + i * linea));
        }
    }

    // opcion: every value but a fixed text as nines (a number) or X; the
    // pieces of a long text one by one.
    void muestra() {
        pruebas::Entorno entorno;
        // Ten characters to a line, so that "uno dos 1234", with twelve, is cut into "uno dos "
        // and "1234". The masks below depend on that cut.
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QStringLiteral("10"));
        pruebas::Formato(1, kFacturas);
        const char* campos[] = {"Telefono", "Domicilio", "Notas", "Texto Fijo", "Observaciones"};
        // Every item gets the same Texto, yet only "Texto Fijo" prints it; the others take the
        // invoice field they are named after. Three centimetres between items keep their lines
        // apart.
        for (int i = 0; i < 5; ++i)
            pruebas::Item(1, kCabecera, i + 1, QString::fromUtf8(campos[i]), 2, 2 + i * 3,
                          {{QStringLiteral("Texto"), QStringLiteral("Total: 12")}});
        Factura(1, 0,
                {{QStringLiteral("Telefono"), QStringLiteral("1.234,50")},
                 {QStringLiteral("Domicilio"), QStringLiteral("Calle Mayor 5")},
                 {QStringLiteral("Notas"), QString()},
                 {QStringLiteral("Observaciones"), QStringLiteral("uno dos 1234")}});
        QVERIFY(ImprimirDocumento(1, 1, true));
        // The mask is as long as the text. "1.234,50" reads as a number and gives eight nines,
        // "Calle Mayor 5" gives thirteen X, and the empty Notas gives nothing at all. The pieces
        // of Observaciones are judged apart: eight X, counting the space at the end, then four
        // nines.
        QCOMPARE(entorno.impresion.Textos(),
                 (QStringList{QStringLiteral("99999999"), QStringLiteral("XXXXXXXXXXXXX"), QStringLiteral("Total: 12"),
                              QStringLiteral("XXXXXXXX"), QStringLiteral("9999")}));
    }

    void papel_data() {
        // An invalid QSize stands for "no paper set by the document". The format's own paper is in
        // twips, 567 to the centimetre: 11907 / 567 = 21 and 16840 / 567 = 29,7.
        QTest::addColumn<Valor>("predeterminada");
        QTest::addColumn<QSize>("papel");
        QTest::newRow("own paper") << Valor(false) << QSize(11907, 16840);
        QTest::newRow("Pagina Predeterminada") << Valor(true) << QSize();
        // Null counts as true here: without a clear No the printer keeps its paper.
        QTest::newRow("Pagina Predeterminada Null") << Valor::Nulo() << QSize();
    }
    void papel() {
        QFETCH(Valor, predeterminada);
        QFETCH(QSize, papel);
        pruebas::Formato(1, kFacturas, {{QStringLiteral("Pagina Predeterminada"), predeterminada}});
        Factura(1, 0);
        const DocumentoImpreso d = Componer(1);
        QCOMPARE(d.papel.has_value(), papel.isValid());
        if (d.papel) {
            QCOMPARE(d.papel->ancho.Twips(), double(papel.width()));
            QCOMPARE(d.papel->alto.Twips(), double(papel.height()));
        }
        std::vector<Primitiva> grabadas;
        impresion::SuperficieGrabada s(&grabadas);
        // A size that differs from the format's paper on both sides, so that the checks below can
        // tell a changed paper from one left alone.
        s.EstablecerPapel(20, 28);
        QVERIFY(ImprimirDocumento(1, 1, false, &s));
        QCOMPARE(s.Ancho(), papel.isValid() ? 21.0 : 20.0);
        QCOMPARE(s.Alto(), papel.isValid() ? 16840 / 567.0 : 28.0);
    }

    // Rows from "Alto Cabecera" at each item's own pitch, whatever their
    // Vertical: row 3 of a 10-point item at 8,988, of a 12-point one at 9,185.
    void filas() {
        // The two Vertical values, 17 and 3, are far from the row positions and in the wrong order
        // on purpose: if either were used, the heights below would not match.
        pruebas::Entorno entorno;
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 17);
        pruebas::Item(1, kDetalle, 2, QStringLiteral("Articulo"), 12, 3, {{kTamano, std::uint8_t(12)}});
        Factura(1, 3);
        QVERIFY(ImprimirDocumento(1, 1, false));
        const std::vector<Primitiva> t = TextosGrabados(entorno.impresion.primitivas);
        // Three lines by two items. The output goes row by row, with the items of a row together,
        // so indexes 4 and 5 are the third row.
        QCOMPARE(t.size(), std::size_t(6));
        QCOMPARE(t[4].texto, QStringLiteral("Linea 3"));
        QCOMPARE(t[4].x1, 1.0);
        // The third row lies two pitches below the first, at 8. For 10 points the pitch is 280 /
        // 567 = 0,4938, giving 8,9877; for 12 points it is 336 / 567 = 0,5926, giving 9,1852. Both
        // are 28 twips a point.
        QCOMPARE(Cm(t[4].y1), QStringLiteral("8.9877"));
        QCOMPARE(t[5].texto, QStringLiteral("A3"));
        QCOMPARE(Cm(t[5].y1), QStringLiteral("9.1852"));
        QCOMPARE(Cm(t[0].y1), QStringLiteral("8.0000"));
    }

    // After a line the printer stands one text line under its last output;
    // below "Alto" - "Alto Pie" the page ends.
    void salto_data() {
        QTest::addColumn<float>("altoCabecera");
        QTest::addColumn<Valor>("predeterminada");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<double>("xContinua");
        // The limit is 29,7 - 5 = 24,7. One line from 24,3 leaves the printer at 24,3 + 0,5 =
        // 24,8, past it, so a second page follows. From 24,2 it stands at 24,7, on the limit, and
        // the foot still fits on the first page.
        QTest::newRow("ends at 24.8") << 24.3f << Valor(false) << 2 << 13.0;
        QTest::newRow("ends at 24.7") << 24.2f << Valor(false) << 1 << 0.0;
        // The printer's own paper (20 cm wide here); "Alto" still decides.
        QTest::newRow("printer's paper") << 24.3f << Valor(true) << 2 << 12.0;
    }
    void salto() {
        QFETCH(float, altoCabecera);
        QFETCH(Valor, predeterminada);
        QFETCH(int, paginas);
        QFETCH(double, xContinua);
        pruebas::Formato(1, kFacturas,
                         {{QStringLiteral("Alto Cabecera"), altoCabecera}, {QStringLiteral("Pagina Predeterminada"), predeterminada}});
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Numero Pagina"), 18, 1);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0,
                      {{QStringLiteral("Fuente"), QStringLiteral("Courier New")}, {kTamano, std::uint8_t(11)},
                       {QStringLiteral("Color"), QStringLiteral("Verde")}});
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 1, 1, {{QStringLiteral("Texto"), QStringLiteral("Pie")}});
        // A single line is enough: the break is decided after a line is printed, so the second
        // page can come without any line left for it.
        Factura(1, 1);
        const DocumentoImpreso d = Componer(1);
        QCOMPARE(int(d.paginas.size()), paginas);
        const PaginaImpresa& primera = d.paginas.front();
        // Texto looks an element up by its text and gives a null pointer when there is none, as
        // the checks for a missing text further down show. The page number's x is not affected by
        // the paper.
        QCOMPARE(Texto(primera, QStringLiteral("1"))->x, Medida::Simple(18));
        QVERIFY(Texto(primera, QStringLiteral("Linea 1")));
        const ElementoPagina* continua = Texto(primera, kContinua);
        if (paginas == 1) {
            QVERIFY(!continua);
            QVERIFY(Texto(primera, QStringLiteral("Pie")));
            return;
        }
        QVERIFY(continua);
        QCOMPARE(continua->zona, ZonaPagina::Continuacion);
        QCOMPARE(continua->x, Medida::Simple(float(xContinua)));
        // The same sum in the same order and precision as the composition: 24,3 + 0,5 rounded to
        // float, then 2 cm more, again rounded. Adding 2,5 in one go could differ in the last bit.
        QCOMPARE(continua->y, Medida::Simple(float(double(float(double(altoCabecera) + 0.5)) + 2)));
        QCOMPARE(Cm(continua->y.Valor()), QStringLiteral("26.8000"));
        // In the last item's font.
        QCOMPARE(continua->estilo.fuente, QStringLiteral("Courier New"));
        QCOMPARE(continua->estilo.tamano, std::optional<double>(11));
        QCOMPARE(continua->estilo.color, QColor(0, 128, 0));
        // The foot belongs to the last page alone. The global page number is left at that last
        // page when the run ends.
        QVERIFY(!Texto(primera, QStringLiteral("Pie")));
        // The next page: its header with its number, and the foot.
        const PaginaImpresa& segunda = d.paginas.back();
        QVERIFY(Texto(segunda, QStringLiteral("2")));
        QVERIFY(Texto(segunda, QStringLiteral("Pie")));
        QVERIFY(!Texto(segunda, kContinua));
        QCOMPARE(gNumeroPagina, 2);
    }

    // A stored format whose page leaves its lines no room would print every
    // line on a page of its own: it prints nothing and says why. A format
    // without lines, or without a page height, prints as before.
    void paginaImposible_data() {
        // An empty message means that the document prints. The three heights replace the helper's
        // own in the stored format.
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<Valor>("alto");
        QTest::addColumn<Valor>("altoCabecera");
        QTest::addColumn<Valor>("altoPie");
        QTest::addColumn<QString>("mensaje");
        const QString alto = QStringLiteral("El alto de la página ha de ser mayor que cero.");
        const QString sitio = QStringLiteral("El alto de la cabecera más el alto del pie ha de ser menor que el alto de la página, "
                                             "para que quepan las líneas.");
        QTest::newRow("alto 0") << kFacturas << Valor(0.0f) << Valor(8.0f) << Valor(5.0f) << alto;
        QTest::newRow("alto negativo") << kFacturas << Valor(-29.7f) << Valor(8.0f) << Valor(5.0f) << alto;
        QTest::newRow("cabecera más alta que la página") << kFacturas << Valor(29.7f) << Valor(31.0f) << Valor(5.0f) << sitio;
        // The boundary case: 24,7 + 5 is exactly 29,7, which leaves the lines no height. Header
        // and foot together have to be less than the page, not equal to it.
        QTest::newRow("líneas sin alto") << kFacturas << Valor(29.7f) << Valor(24.7f) << Valor(5.0f) << sitio;
        QTest::newRow("pie más alto que la página") << kFacturas << Valor(29.7f) << Valor(8.0f) << Valor(30.0f) << sitio;
        // A Null header height counts as zero, so the foot alone takes up the whole page: 0 + 29,7
        // is again not less than 29,7.
        QTest::newRow("sin cabecera, pie de toda la página") << kFacturas << Valor(29.7f) << Valor::Nulo() << Valor(29.7f) << sitio;
        // The same zero height that stops an invoice does not stop a receipt, since a receipt
        // prints no lines and cannot break the page.
        QTest::newRow("recibo de alto 0") << QStringLiteral("Recibos de Clientes") << Valor(0.0f) << Valor(8.0f) << Valor(5.0f)
                                          << QString();
        // With no height there is no limit to compare with, so the eight lines stay on one page.
        QTest::newRow("alto Nulo") << kFacturas << Valor::Nulo() << Valor(8.0f) << Valor(5.0f) << QString();
    }
    void paginaImposible() {
        QFETCH(QString, fichero);
        QFETCH(Valor, alto);
        QFETCH(Valor, altoCabecera);
        QFETCH(Valor, altoPie);
        QFETCH(QString, mensaje);
        pruebas::Entorno entorno;
        pruebas::Formato(1, fichero,
                         {{QStringLiteral("Alto"), alto}, {QStringLiteral("Alto Cabecera"), altoCabecera}, {QStringLiteral("Alto Pie"), altoPie}});
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Factura")}});
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0);
        Factura(1, 8);
        // The answer has to be queued before the run, because the message is shown in the middle
        // of it. The rows that print queue nothing, and the check of the messages afterwards must
        // find none.
        if (!mensaje.isEmpty()) entorno.ui.Responder(ui::Respuesta::Aceptar);
        QCOMPARE(ImprimirDocumento(1, 1, false), mensaje.isEmpty());
        if (mensaje.isEmpty()) {
            QVERIFY(entorno.Textos().isEmpty());
            int paginas = 0;
            // Adds one for each page change recorded. The first page records none, so zero means
            // that the whole document stayed on one page.
            for (const Primitiva& p : entorno.impresion.primitivas) paginas += p.tipo == Primitiva::NuevaPagina;
            QCOMPARE(paginas, 0);
            QCOMPARE(entorno.impresion.Textos().first(), QStringLiteral("Factura"));
        } else {
            QCOMPARE(entorno.Textos(), QStringList{QStringLiteral("El formato de impresión 1 no se puede imprimir. ") + mensaje +
                                                   QStringLiteral("\nCorríjalo en Formatos de Impresión de Documentos.")});
            // The format is refused before any output: no header, and not even an end of document.
            QVERIFY(entorno.impresion.primitivas.empty());
        }
        COMPROBAR_MENSAJES(entorno);
    }

    // Each copy is a run of its own, numbered from page 1.
    void tresCopias() {
        pruebas::Entorno entorno;
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Numero Pagina"), 18, 1);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0);
        // Forty lines at a pitch of 0,4938 need 19,8 cm, and the page has 24,7 - 8 = 16,7 for
        // them, so each copy takes two pages.
        Factura(1, 40);
        for (int copia = 0; copia < 3; ++copia) QVERIFY(ImprimirDocumento(1, 1, false));
        QStringList paginas;
        int fines = 0;
        for (const Primitiva& p : entorno.impresion.primitivas) {
            if (p.tipo == Primitiva::FinDocumento) ++fines;
            // The item at x 18 is the page number; the description stands at 1. Each entry pairs
            // the number printed with the page the recorder counted, so a number carried over from
            // the copy before would show up as "3:1".
            if (p.tipo == Primitiva::Texto && p.x1 == 18.0) paginas << QStringLiteral("%1:%2").arg(p.texto).arg(p.pagina);
        }
        QCOMPARE(fines, 3);
        QCOMPARE(paginas, (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2"), QStringLiteral("1:1"), QStringLiteral("2:2"),
                                       QStringLiteral("1:1"), QStringLiteral("2:2")}));
    }

    // What is printed, and what is answered, when something is missing.
    void fallos_data() {
        // The test stores one format, number 1, for the kind in fichero, and invoice 1. The
        // columns formato and numero are what the run asks for, so 2 and 9 are the ones that do
        // not exist.
        QTest::addColumn<bool>("conImpresora");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("imprime");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("mensajes");
        const QStringList nada;
        // One text from each item in printing order: two of the header, the line, and the foot.
        // The invoice number prints with a slash, while the file name proposed for it has a
        // hyphen.
        const QStringList completo{QStringLiteral("Factura"), QStringLiteral("00/00001"), QStringLiteral("Linea 1"),
                                   QStringLiteral("Pie")};
        QTest::newRow("printed") << true << 1 << kFacturas << 1 << true << completo << nada;
        // No printer: the PDF file, cancelled or written.
        QTest::newRow("no printer, the file cancelled") << false << 1 << kFacturas << 1 << false << nada << nada;
        QTest::newRow("no printer, to a file") << false << 1 << kFacturas << 1 << true << completo
                                               << QStringList{QStringLiteral("¿Desea abrir el fichero Factura 00-00001.pdf?")};
        // From here to the row with the spliced name the run answers false in silence. The kind
        // has to match one of the printable names exactly, letter case included; any other text
        // ends the run before anything is printed.
        QTest::newRow("no such format") << true << 2 << kFacturas << 1 << false << nada << nada;
        QTest::newRow("no print class") << true << 1 << QStringLiteral("Clientes") << 1 << false << nada << nada;
        QTest::newRow("a kind in other case") << true << 1 << QStringLiteral("facturas de venta") << 1 << false << nada << nada;
        QTest::newRow("a table name spliced") << true << 1 << QStringLiteral("Clientes]; DROP TABLE [Zonas") << 1 << false
                                              << nada << nada;
        // The header and the foot, the items that need the record empty.
        QTest::newRow("no such record") << true << 1 << kFacturas << 9 << true
                                        << QStringList{QStringLiteral("Factura"), QStringLiteral("Pie")} << nada;
    }
    void fallos() {
        QFETCH(bool, conImpresora);
        QFETCH(int, formato);
        QFETCH(QString, fichero);
        QFETCH(int, numero);
        QFETCH(bool, imprime);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, mensajes);
        pruebas::Entorno entorno;
        if (!conImpresora) {
            // With the list of printers empty the run turns to a PDF file and asks for its name,
            // so the answer to that dialog has to be ready too.
            entorno.impresion.impresoras.clear();
            // The name proposed is the one accepted, or the dialog is cancelled.
            entorno.ui.ResponderFichero(imprime ? QStringLiteral("Factura 00-00001.pdf") : QString());
        }
        // A message that starts with "¿" is a question and gets No, so the PDF is not opened
        // during the tests; any other message would be accepted.
        for (const QString& m : mensajes) entorno.ui.Responder(m.startsWith(QStringLiteral("¿")) ? ui::Respuesta::No : ui::Respuesta::Aceptar);
        pruebas::Formato(1, fichero);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("Factura")}});
        pruebas::Item(1, kCabecera, 2, QStringLiteral("Numero"), 5, 1);
        pruebas::Item(1, kDetalle, 1, QStringLiteral("Descripcion"), 1, 0);
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 1, 1, {{QStringLiteral("Texto"), QStringLiteral("Pie")}});
        Factura(1, 1);
        // A value no row here can reach by counting pages. The check for 1 at the end shows that
        // the page number is set at the start, even by runs that print nothing.
        gNumeroPagina = 7;
        QCOMPARE(ImprimirDocumento(formato, numero, false), imprime);
        QCOMPARE(entorno.impresion.Textos(), textos);
        // Also true for the PDF: its output is recorded as primitives like that of a printer.
        QCOMPARE(entorno.impresion.primitivas.empty(), !imprime);
        QCOMPARE(entorno.Textos(), mensajes);
        if (!conImpresora) {
            QCOMPARE(entorno.ui.Ficheros().size(), 1);
            // Only the name is compared, since the proposal may come with a folder that depends on
            // the machine. The cancelled row checks it too: the proposal is made before the
            // answer.
            QCOMPARE(QFileInfo(entorno.ui.Ficheros()[0].inicial).fileName(), QStringLiteral("Factura 00-00001.pdf"));
            QCOMPARE(entorno.impresion.pdfs.size(), imprime ? 1 : 0);
        }
        QCOMPARE(gNumeroPagina, 1);
        COMPROBAR_MENSAJES(entorno);
    }

    // The format's picture under every item, at its own size (96 dots per
    // inch when the file gives none); none when it cannot be read.
    void imagenFondo_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("dibujada");
        QTest::addColumn<double>("ancho");
        QTest::addColumn<double>("alto");
        QTest::newRow("bmp") << QStringLiteral("bmp") << true << 1.27 << 0.635;
        QTest::newRow("jpg") << QStringLiteral("jpg") << true << 1.27 << 0.635;
        // One pixel at 96 dots per inch, 2,54 / 96 = 0,0265 cm on both sides. The 96 x 48 pictures
        // carry 192 dots per inch and come out at 1,27 x 0,635.
        QTest::newRow("gif") << QStringLiteral("gif") << true << 2.54 / 96 << 2.54 / 96;
        QTest::newRow("not a picture") << QStringLiteral("txt") << false << 0.0 << 0.0;
        QTest::newRow("no such file") << QString() << false << 0.0 << 0.0;
    }
    void imagenFondo() {
        QFETCH(QString, clase);
        QFETCH(bool, dibujada);
        QFETCH(double, ancho);
        QFETCH(double, alto);
        pruebas::Entorno entorno;
        // An empty kind stands for a path that leads to no file; FicheroImagen writes the file for
        // the others.
        const QString ruta = clase.isEmpty() ? QStringLiteral("no-existe.bmp") : FicheroImagen(clase);
        pruebas::Formato(1, kFacturas,
                         {{QStringLiteral("Archivo Imagen"), ruta},
                          {QStringLiteral("Horizontal Imagen"), 1.5f},
                          {QStringLiteral("Vertical Imagen"), 2.5f}});
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 3, {{QStringLiteral("Texto"), QStringLiteral("Encima")}});
        Factura(1, 0);
        QVERIFY(ImprimirDocumento(1, 1, false));
        const std::vector<Primitiva>& p = entorno.impresion.primitivas;
        // Being first in the list is what puts the picture under the items, as later primitives
        // cover earlier ones. When it cannot be read, the run still answers true and the header
        // text comes first.
        QCOMPARE(p.front().tipo, dibujada ? Primitiva::Imagen : Primitiva::Texto);
        QCOMPARE(std::count_if(p.begin(), p.end(), [](const Primitiva& e) { return e.tipo == Primitiva::Imagen; }), dibujada ? 1 : 0);
        // Without a picture the first primitive is the text, so the position and size checks below
        // would measure the wrong thing.
        if (!dibujada) return;
        QCOMPARE(p.front().x1, 1.5);
        QCOMPARE(p.front().y1, 2.5);
        QCOMPARE(Cm(p.front().x2 - p.front().x1), Cm(ancho));
        QCOMPARE(Cm(p.front().y2 - p.front().y1), Cm(alto));
    }

    // The foot on the last page from "Alto" - "Alto Pie" down; a text that
    // reads as zero leaves no mark there, and prints in the header.
    void pie() {
        pruebas::Entorno entorno;
        pruebas::Formato(1, kFacturas);
        // The same "0,00" goes in the header and in the foot. It is printed once, which shows that
        // the rule for zero depends on the section; "-0,01" shows that a small amount is not taken
        // for zero.
        pruebas::Item(1, kCabecera, 1, QStringLiteral("Texto Fijo"), 2, 1, {{QStringLiteral("Texto"), QStringLiteral("0,00")}});
        pruebas::Item(1, kPie, 1, QStringLiteral("Texto Fijo"), 3, 1, {{QStringLiteral("Texto"), QStringLiteral("0,00")}});
        pruebas::Item(1, kPie, 2, QStringLiteral("Texto Fijo"), 4, 1.5, {{QStringLiteral("Texto"), QStringLiteral("-0,01")}});
        pruebas::Item(1, kPie, 3, QStringLiteral("Cuadro"), 1, 0.2,
                      {{QStringLiteral("FinHorizontal"), 20.0f}, {QStringLiteral("FinVertical"), 0.8f},
                       {QStringLiteral("Color"), QStringLiteral("Azul")}});
        pruebas::Item(1, kPie, 4, QString::fromUtf8("Línea"), 1, 2,
                      {{QStringLiteral("FinHorizontal"), 20.0f}, {QStringLiteral("FinVertical"), 2.0f},
                       {QStringLiteral("Color"), QStringLiteral("Rojo")}});
        // The colour is Null right after a red line, and the expected output is a black box: the
        // red of the line does not carry over to it.
        pruebas::Item(1, kPie, 5, QStringLiteral("Cuadro Sombreado"), 1, 3,
                      {{QStringLiteral("FinHorizontal"), 20.0f}, {QStringLiteral("FinVertical"), 3.5f},
                       {QStringLiteral("Color"), Valor::Nulo()}});
        Factura(1, 0);
        QVERIFY(ImprimirDocumento(1, 1, false));
        QCOMPARE(entorno.impresion.Textos(), (QStringList{QStringLiteral("0,00"), QStringLiteral("-0,01")}));
        // Foot items are moved down by 24,7, the end of a shape as well as its start: the text
        // goes from 1,5 to 26,2 and the box from 0,2 - 0,8 to 24,9 - 25,5. Horizontal positions
        // are not moved.
        QCOMPARE(Describir(entorno.impresion.primitivas),
                 QStringLiteral("p1 texto 2.0000 1.0000 Arial 10 #000000 \"0,00\"\n"
                                "p1 texto 4.0000 26.2000 Arial 10 #000000 \"-0,01\"\n"
                                "p1 cuadro 1.0000 24.9000 20.0000 25.5000 #000080\n"
                                "p1 linea 1.0000 26.7000 20.0000 26.7000 #800000\n"
                                "p1 cuadro relleno 1.0000 27.7000 20.0000 28.2000 #000000\n"
                                "p1 fin documento\n"));
    }

    // An invoice of seven IVA rates and six RE rates, one line of 100 each:
    // the five rows, then a row for each rate past them, one row's pitch
    // (0,5) lower each, on paper and on the HTML page; the totals beside
    // them add up to the rows. The foot grows upwards by the two rows added:
    // it starts at 29,7 - 5 - 2 x 0,5 = 23,7.
    void filasDeImpuestos() {
        pruebas::Entorno entorno;
        pruebas::Formato(1, kFacturas);
        const char* columnas[] = {"Base Imponible", "IVA", "Importe IVA", "RE", "Importe RE"};
        int linea = 0;
        // Twenty-five items, five rows of five columns, named "Base Imponible 1" to "Importe RE
        // 5", at x 1 to 13. The format has no items for rows 6 and 7; the run has to derive them.
        for (int n = 1; n <= 5; ++n)
            for (int k = 0; k < 5; ++k)
                pruebas::Item(1, kPie, ++linea, QStringLiteral("%1 %2").arg(QString::fromUtf8(columnas[k])).arg(n), 1 + 3 * k, 1 + 0.5 * (n - 1));
        // The totals stand at x 17, apart from the columns that end at 13. The split at 16 further
        // down relies on this gap.
        pruebas::Item(1, kPie, ++linea, QStringLiteral("Total IVA"), 17, 0.5);
        pruebas::Item(1, kPie, ++linea, QStringLiteral("Total RE"), 17, 1);
        pruebas::Item(1, kPie, ++linea, QStringLiteral("Total"), 17, 1.5);
        // Pairs of IVA and RE. The IVA rates are all different, which gives seven rows, while RE 1
        // comes twice, which gives six.
        const std::pair<double, double> tipos[] = {{21, 5.2}, {10, 1.4}, {4, 0.5}, {5, 0.62}, {8, 1}, {18, 4}, {7, 1}};
        std::vector<pruebas::LineaPrueba> lineas;
        for (const auto& [iva, re] : tipos) lineas.push_back({QStringLiteral("A"), 1, 100, 0, iva, re});
        pruebas::Documento(kFacturas, 1, {}, lineas);
        QVERIFY(ImprimirDocumento(1, 1, false));
        std::vector<Primitiva> textos = TextosGrabados(entorno.impresion.primitivas);
        // Puts the texts in reading order, by height and then from left to right, whatever the
        // order they were printed in. The heights are compared as text; that works because they
        // all have two digits before the point.
        std::sort(textos.begin(), textos.end(), [](const Primitiva& a, const Primitiva& b) {
            return std::pair(Cm(a.y1), a.x1) < std::pair(Cm(b.y1), b.x1);
        });
        QStringList filas;
        for (const Primitiva& t : textos)
            if (t.x1 < 16) {
                // Texts at the same height are joined with slashes into one entry, which begins
                // with that height. The first row reads 24,7: the raised start of the foot, 23,7,
                // plus the item's 1.
                if (filas.isEmpty() || !filas.back().startsWith(Cm(t.y1))) filas << Cm(t.y1) + QLatin1Char(' ') + t.texto;
                else filas.back() += QLatin1Char('/') + t.texto;
            }
        // RE 1 is on lines 5 and 7: 200 at 1 %; line 7 has the seventh IVA
        // rate and no RE rate of its own.
        QCOMPARE(filas, (QStringList{"24.7000 100,00/21/21,00/5,2/5,20", "25.2000 100,00/10/10,00/1,4/1,40",
                                     "25.7000 100,00/4/4,00/0,5/0,50", "26.2000 100,00/5/5,00/0,62/0,62",
                                     "26.7000 100,00/8/8,00/1/2,00", "27.2000 100,00/18/18,00/4/4,00",
                                     "27.7000 100,00/7/7,00"}));
        QStringList totales;
        for (const Primitiva& t : textos)
            if (t.x1 >= 16) totales << t.texto;
        // 21 + 10 + 4 + 5 + 8 + 18 + 7; 5,2 + 1,4 + 0,5 + 0,62 + 2 + 4; 700 + 73 + 13,72.
        QCOMPARE(totales, (QStringList{"73,00", "13,72", "786,72"}));

        // Looks at the sixth row alone, by the number that ends the field name. The added rows
        // need such names on the page too, not just a place on it. Empty cells are skipped.
        QStringList html;
        const std::optional<DocumentoImpreso> pagina = pruebas::PaginaHTML(1, 1);
        QVERIFY(pagina);
        for (const ElementoPagina& e : pagina->paginas.at(0).elementos)
            if (e.zona == ZonaPagina::Pie && e.campo.endsWith(QLatin1String(" 6")) && !e.texto.isEmpty()) html << e.campo + QLatin1Char('=') + e.texto;
        QCOMPARE(html, (QStringList{"Base Imponible 6=100,00", "IVA 6=18", "Importe IVA 6=18,00", "RE 6=4", "Importe RE 6=4,00"}));
    }

    // A long invoice: every primitive against the file checked by hand
    // (header on every page with its number, the continuation text on all but
    // the last, the foot once). BREVANTILO_ESCRIBIR_DORADOS=1 writes it again.
    void facturaLarga() {
        pruebas::Entorno entorno;
        pruebas::FacturaLarga(300);
        // The text form of the primitives holds position, font, colour and order, so a change in
        // rounding or in printing order also shows up as a difference from the file.
        QVERIFY(ImprimirDocumento(1, pruebas::kFacturaLarga, false));
        const QString dorado = QDir(QStringLiteral(BREVANTILO_FUENTES_PRUEBAS)).filePath(QStringLiteral("printing/dorados/factura300.txt"));
        pruebas::CompararDorado(Describir(entorno.impresion.primitivas), dorado);
    }

    // The whole invoice: the header on both pages, its lines with two notes
    // and a subtotal, the foot with its totals, receipts and remarks, every
    // primitive against the file checked by hand.
    void facturaCompleta() {
        pruebas::Entorno entorno;
        // Set explicitly because the length of a line decides where long texts are cut, and
        // muestra stores 10 under the same name.
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QString());
        pruebas::FacturaCompleta();
        // Format 2, unlike the other tests, which print with format 1.
        QVERIFY(ImprimirDocumento(2, pruebas::kFacturaCompleta, false));
        const QString dorado = QDir(QStringLiteral(BREVANTILO_FUENTES_PRUEBAS)).filePath(QStringLiteral("printing/dorados/facturaCompleta.txt"));
        pruebas::CompararDorado(Describir(entorno.impresion.primitivas), dorado);
    }
};

// Registers the class with the test program. Q_OBJECT in a source file needs the generated moc
// code included after the class, so that include has to stay below.
REGISTRAR_PRUEBA(PruebaImprimirDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_ImprimirDocumento.moc"
