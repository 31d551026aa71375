// Document totals, named totals and amounts in the main currency on stored
// documents; amounts in words; due dates and multiples. The expected figures
// are worked out by hand from the rules of the totals, not by the code.

#include "calc/modFechas.h"
#include "calc/modImportes.h"
#include "calc/modLetras.h"
#include "calc/modTotales.h"
#include "company/modEmpresas.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <cmath>
#include <limits>

namespace PRUEBA_UNICA {

using db::Valor;

namespace {

// A document line as a test types it, in the order article, quantity, price, discount, IVA and RE:
// {"PINO", 2, 100, 10, 21, 0} is 2 x 100 less 10 % at IVA 21 without RE. The last two fields have
// defaults because few lines need a description or a height.
struct Linea {
    const char* articulo;
    double cantidad, precio, descuento, iva, re;
    const char* descripcion = "";
    double alto = 0;
};

// The header figures of a test document; the percentages and amounts left out are 0. Currency 2 is
// the euro and 1 the peseta, as the worked cases use them.
struct Cabecera {
    int moneda = 2;
    double dpp = 0, gastos = 0, portes = 0, retencion = 0, comision = 0;
    // A bare pointer, so the bytes must live until Documento has stored them. A literal does; text
    // made at run time needs a variable that holds it.
    const char* aplicar = "Base Imponible";
};

// Stores one document in the shared database: a row in "Cabecera " plus the type, then its lines
// in "Lineas " plus the same type. Amounts are narrowed to float on the way in, so 0.21 goes in as
// the nearest float and the totals have to find the typed 0,21 again.
void Documento(const QString& tipo, int numero, const Cabecera& c, const std::vector<Linea>& lineas) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const db::DefinicionTabla def = bd.TableDef(QStringLiteral("Cabecera ") + tipo);
    pruebas::Fila f(bd, QStringLiteral("Cabecera ") + tipo);
    f.Con(QStringLiteral("Numero"), numero).Con(QStringLiteral("Moneda"), std::int16_t(c.moneda));
    f.Con(QStringLiteral("Descuento PP"), float(c.dpp)).Con(QStringLiteral("Gastos"), float(c.gastos)).Con(QStringLiteral("Portes"), float(c.portes));
    // Document tables differ in their columns, so these two are written where the table has them.
    // A retention or commission given for a table without the column is dropped without a word,
    // and a test that counts on it would see 0.
    if (def.Campo(QStringLiteral("Retencion"))) f.Con(QStringLiteral("Retencion"), float(c.retencion));
    if (def.Campo(QStringLiteral("Comision")))
        f.Con(QStringLiteral("Comision"), float(c.comision)).Con(QStringLiteral("Aplicar Comision"), QString::fromUtf8(c.aplicar));
    f.Guardar();
    // Lines are numbered from 1 in the order of the vector. The tests that look at t.iva[0],
    // t.iva[1] and so on rely on that order.
    int n = 0;
    for (const Linea& l : lineas)
        pruebas::Fila(bd, QStringLiteral("Lineas ") + tipo)
            .Con(QStringLiteral("Numero"), numero)
            .Con(QStringLiteral("Linea"), ++n)
            .Con(QStringLiteral("Articulo"), QString::fromUtf8(l.articulo))
            .Con(QStringLiteral("Cantidad"), float(l.cantidad))
            .Con(QStringLiteral("Precio"), float(l.precio))
            .Con(QStringLiteral("Descuento"), float(l.descuento))
            .Con(QStringLiteral("IVA"), float(l.iva))
            .Con(QStringLiteral("RE"), float(l.re))
            .Con(QStringLiteral("Descripcion"), QString::fromUtf8(l.descripcion))
            .Con(QStringLiteral("Alto"), float(l.alto))
            .Guardar();
}

// Compares within half a thousandth, tight enough to tell an unrounded 41,944 from 41,94. QVERIFY2
// returns from this helper and not from its caller: the failure is recorded, but the test method
// goes on, so a line that must not run after a failure needs its own check in the test. A NaN
// fails, as no comparison with it holds.
void Cerca(double real, double esperado, const char* que) {
    QVERIFY2(std::fabs(real - esperado) < 0.0005, qPrintable(QStringLiteral("%1: %2 frente a %3").arg(QLatin1String(que)).arg(real, 0, 'f', 6).arg(esperado)));
}
void Cerca(const exacto::Decimal& real, double esperado, const char* que) { Cerca(real.ADoble(), esperado, que); }
void Cerca(const exacto::Decimal& real, const exacto::Decimal& esperado, const char* que) { Cerca(real.ADoble(), esperado.ADoble(), que); }

// The type names go to the totals as they stand, and Documento puts "Cabecera " or "Lineas "
// before them to name the tables.
const QString kFactura = QStringLiteral("Facturas de Venta");
const QString kAlbaran = QStringLiteral("Albaranes de Venta");

// A small document worked by hand, and the named figures it shows.
struct Caso {
    Cabecera cabecera;
    std::vector<Linea> lineas;
    // Empty means that no note 9 is stored at all.
    std::vector<Linea> albaran;  // lines of the delivery note 9 the invoice's "ALBARA9" refers to
    int principal = 2;           // the main currency
    // Pairs of a figure's name and its text in the main currency, with decimal comma and dots for
    // thousands. "Total" must be among them: the test takes from it the text that the pass over
    // many documents is compared with, and without it would expect an empty one.
    std::vector<std::pair<const char*, const char*>> figuras;
    // It stands after the figures so that the cases whose note has a plain header can leave it
    // out.
    Cabecera cabeceraAlbaran;    // the header of note 9
    // Numbered upwards from 10 in this order, so a line "ALBARA10" refers to the first of them.
    std::vector<std::pair<Cabecera, std::vector<Linea>>> otrosAlbaranes;  // notes 10, 11 ...
};

// A header in euros whose one non-zero figure is the early-payment discount, in percent.
Cabecera ConDtoPP(double dpp) {
    Cabecera c;
    c.dpp = dpp;
    return c;
}

// A header in pesetas, with a retention in percent where the case needs one.
Cabecera EnPesetas(double retencion = 0) {
    Cabecera c;
    c.moneda = 1;
    c.retencion = retencion;
    return c;
}

// Euros with 2 decimals, pesetas with 0, 166,386 pesetas to the euro. Each
// figure is rounded as shown; the total adds the rounded partials.
std::vector<std::pair<const char*, Caso>> CasosPequenos() {
    // The values of a case come in the order header, lines, lines of note 9, main currency,
    // figures, then the header of note 9 and further notes where there are any. An empty {} in
    // first place is a plain header in euros.
    return {
        // 0,5 x 0,21 = 0,105 -> 0,11; IVA 0,105 x 21% = 0,02205 -> 0,02;
        // total 0,11 + 0,02 = 0,13.
        {"0,5 x 0,21 con IVA 21",
         {{}, {{"PINO", 0.5, 0.21, 0, 21, 0}}, {}, 2,
          {{"Suma Bruto", "0,11"}, {"Dtos. Lineales", "0,00"}, {"Importe Dto. PP", "0,00"}, {"Suma Neto", "0,11"},
           {"Base Imponible", "0,11"}, {"Importe IVA", "0,02"}, {"Importe RE", "0,00"}, {"Base 21%", "0,11"},
           {"IVA 21%", "0,02"}, {"Importe Retencion", "0,00"}, {"Total", "0,13"}}}},
        // IVA 1,25 x 21% = 0,2625 -> 0,26; RE 1,25 x 5,2% = 0,065 -> 0,07; the
        // base counts the line once; total 1,25 + 0,26 + 0,07 = 1,58.
        {"1 x 1,25 con IVA 21 y RE 5,2",
         {{}, {{"PINO", 1, 1.25, 0, 21, 5.2}}, {}, 2,
          {{"Suma Neto", "1,25"}, {"Base Imponible", "1,25"}, {"Importe IVA", "0,26"}, {"Importe RE", "0,07"},
           {"Base 21%", "1,25"}, {"IVA 21%", "0,26"}, {"Total", "1,58"}}}},
        // IVA 0,70 x 21% = 0,147 -> 0,15; retention 0,70 x 15% = 0,105 -> 0,11;
        // total 0,70 + 0,15 - 0,11 = 0,74.
        {"1 x 0,70 con retención 15",
         {[] { Cabecera c; c.retencion = 15; return c; }(), {{"PINO", 1, 0.70, 0, 21, 0}}, {}, 2,
          {{"Base Imponible", "0,70"}, {"Importe IVA", "0,15"}, {"IVA 21%", "0,15"}, {"Importe Retencion", "0,11"},
           {"Total", "0,74"}}}},
        // 2,5 x 1,01 = 2,525 -> 2,53; no tax: no taxable base.
        {"2,5 x 1,01 sin impuestos",
         {{}, {{"PINO", 2.5, 1.01, 0, 0, 0}}, {}, 2,
          {{"Suma Bruto", "2,53"}, {"Suma Neto", "2,53"}, {"Base Imponible", "0,00"}, {"Importe IVA", "0,00"},
           {"Total", "2,53"}}}},
        // The note's 148,50 at 21% fills the invoice's slot: 31,185 -> 31,19;
        // total 148,50 + 31,19 = 179,69.
        {"albarán incluido con IVA 21 de 148,5",
         {{}, {{"ALBARA9", 0, 0, 0, 0, 0}}, {{"PINO", 1, 148.5, 0, 21, 0}}, 2,
          {{"Suma Bruto", "148,50"}, {"Base Imponible", "148,50"}, {"Base 21%", "148,50"}, {"IVA 21%", "31,19"},
           {"Importe IVA", "31,19"}, {"Total", "179,69"}}}},
        // IVA 123.456,78 x 21% = 25.925,9238 -> 25.925,92; total 149.382,70.
        {"123.456,78 euros con IVA 21",
         {{}, {{"PINO", 1, 123456.78, 0, 21, 0}}, {}, 2,
          {{"Suma Bruto", "123.456,78"}, {"Base Imponible", "123.456,78"}, {"Base 21%", "123.456,78"},
           {"Importe IVA", "25.925,92"}, {"IVA 21%", "25.925,92"}, {"Total", "149.382,70"}}}},
        // In pesetas: 149.382,70 x 166,386 = 24.855.189,9222 -> 24.855.190.
        {"123.456,78 euros vistos en pesetas",
         {{}, {{"PINO", 1, 123456.78, 0, 21, 0}}, {}, 1, {{"Total", "24.855.190"}}}},
        // 123.456,05 x 166,386 = 20.541.358,3353 -> 20.541.358; the rate as the
        // float 166,3860016 would give 20.541.358,53 -> 20.541.359.
        {"123.456,05 euros vistos en pesetas",
         {{}, {{"PINO", 1, 123456.05, 0, 0, 0}}, {}, 1, {{"Suma Bruto", "20.541.358"}, {"Total", "20.541.358"}}}},
        // IVA 12.345.678 x 21% = 2.592.592,38 -> 2.592.592; retention 15% =
        // 1.851.851,7 -> 1.851.852; total 12.345.678 + 2.592.592 - 1.851.852 = 13.086.418.
        {"12.345.678 pesetas con IVA 21 y retención 15",
         {EnPesetas(15), {{"PINO", 1, 12345678, 0, 21, 0}}, {}, 1,
          {{"Suma Bruto", "12.345.678"}, {"Base Imponible", "12.345.678"}, {"Base 21%", "12.345.678"},
           {"Importe IVA", "2.592.592"}, {"IVA 21%", "2.592.592"}, {"Importe Retencion", "1.851.852"},
           {"Total", "13.086.418"}}}},
        // In euros: 12.345.678 / 166,386 = 74.199,0191 -> 74.199,02.
        {"12.345.678 pesetas vistas en euros",
         {EnPesetas(), {{"PINO", 1, 12345678, 0, 0, 0}}, {}, 2, {{"Suma Bruto", "74.199,02"}, {"Total", "74.199,02"}}}},
        // The invoice's own 2,5 % off its own line; its note's 2 % takes
        // nothing of a line 100 % off: 100 - 2,50 = 97,50, IVA 20,475 -> 20,48, total 117,98.
        {"dto. PP propio con un albarán al 100 %",
         {ConDtoPP(2.5), {{"PINO", 1, 100, 0, 21, 0}, {"ALBARA9", 0, 0, 0, 0, 0}}, {{"PINO", 3, 0.92, 100, 21, 0}}, 2,
          {{"Suma Bruto", "102,76"}, {"Dtos. Lineales", "2,76"}, {"Importe Dto. PP", "2,50"}, {"Suma Neto", "97,50"},
           {"Base Imponible", "97,50"}, {"IVA 21%", "20,48"}, {"Total", "117,98"}},
          ConDtoPP(2)}},
        // 0,5 x 0,21 = 0,105 beside 40,88 all off: net 0,105 -> 0,11.
        {"neto de medio céntimo junto a una línea al 100 %",
         {{}, {{"PINO", 0.5, 0.21, 0, 0, 0}, {"ROBLE", 1, 40.88, 100, 21, 0}}, {}, 2,
          {{"Suma Bruto", "40,99"}, {"Dtos. Lineales", "40,88"}, {"Suma Neto", "0,11"}, {"Base Imponible", "0,00"},
           {"Total", "0,11"}}}},
        // Own 5 % on 20,00 with a note at 3 % of two lines all off: 19,00 + 3,99 = 22,99.
        {"dto. PP propio con un albarán de dos líneas al 100 %",
         {ConDtoPP(5), {{"ALBARA9", 0, 0, 0, 0, 0}, {"PINO", 1, 20, 0, 21, 0}}, {{"A", 3, 0.92, 100, 21, 0}, {"B", 7, 0.13, 100, 10, 0}}, 2,
          {{"Importe Dto. PP", "1,00"}, {"Suma Neto", "19,00"}, {"Base 21%", "19,00"}, {"Base 10%", "0,00"},
           {"IVA 21%", "3,99"}, {"Total", "22,99"}},
          ConDtoPP(3)}},
        // Each note keeps its own discount: 100 less 10 % at 21 and 100 at 4
        // give bases 90,00 and 100,00, IVA 18,90 and 4,00, total 212,90.
        {"cada albarán con su dto. PP",
         {{}, {{"ALBARA9", 0, 0, 0, 0, 0}, {"ALBARA10", 0, 0, 0, 0, 0}}, {{"PINO", 1, 100, 0, 21, 0}}, 2,
          {{"Importe Dto. PP", "10,00"}, {"Suma Neto", "190,00"}, {"Base Imponible", "190,00"}, {"Base 21%", "90,00"},
           {"Base 4%", "100,00"}, {"IVA 21%", "18,90"}, {"IVA 4%", "4,00"}, {"Importe IVA", "22,90"}, {"Total", "212,90"}},
          ConDtoPP(10), {{{}, {{"ROBLE", 1, 100, 0, 4, 0}}}}}},
        // Saved over the notes it showed: each note's kept early-payment row
        // comes off its own note's lines, and the header's 5 % (what the rows
        // made on screen) off none: 212,90 as before the save.
        {"guardada sobre sus albaranes",
         {ConDtoPP(5),
          {{"", 0, 0, 0, 0, 0, "Albarán nº 26/00009 del 03-06-2026"}, {"", 1, 100, 0, 21, 0, "Tablero"},
           {"", 10, 0, 0, 0, 0, "Dto. PP: 10,00% s/ 100,00", -1}, {"", 0, 0, 0, 0, 0, "Albarán nº 26/00010 del 04-06-2026"},
           {"", 1, 100, 0, 4, 0, "Libro"}},
          {}, 2,
          {{"Importe Dto. PP", "10,00"}, {"Suma Neto", "190,00"}, {"Base 21%", "90,00"}, {"Base 4%", "100,00"},
           {"Importe IVA", "22,90"}, {"Total", "212,90"}}}},
        // A line of the document's own beside them takes no percentage either.
        {"guardada con una línea propia",
         {ConDtoPP(5),
          {{"PINO", 1, 20, 0, 21, 0, "Pino"}, {"", 0, 0, 0, 0, 0, "Albarán nº 26/00009 del 03-06-2026"},
           {"", 1, 100, 0, 21, 0, "Tablero"}, {"", 10, 0, 0, 0, 0, "Dto. PP: 10,00% s/ 100,00", -1}},
          {}, 2,
          {{"Importe Dto. PP", "10,00"}, {"Suma Neto", "110,00"}, {"Base 21%", "110,00"}, {"Total", "133,10"}}}},
        // Half cents in three rates: IVA 0,105 + 0,525 + 0,004 = 0,634 -> 0,63;
        // each rate's own figure rounds on its exact half: 0,11 and 0,53.
        {"medios céntimos en tres tipos",
         {{}, {{"A", 3, 0.35, 0, 10, 0}, {"B", 1, 2.5, 0, 21, 0}, {"C", 1, 0.1, 0, 4, 0.5}}, {}, 2,
          {{"Base Imponible", "3,65"}, {"IVA 10%", "0,11"}, {"IVA 21%", "0,53"}, {"IVA 4%", "0,00"},
           {"Importe IVA", "0,63"}, {"Importe RE", "0,00"}, {"Total", "4,28"}}}},
        // Every RE rate in use is named with its IVA class: 5,2 and 1,75 with
        // the general, 1,4 with the reduced, 0,5 with the super-reduced.
        {"recargos de hoy",
         {{}, {{"A", 1, 100, 0, 21, 5.2}, {"B", 1, 100, 0, 10, 1.4}, {"C", 1, 100, 0, 4, 0.5}, {"D", 1, 100, 0, 21, 1.75}}, {}, 2,
          {{"RE 4%", "6,95"}, {"RE 1%", "1,40"}, {"RE 0.5%", "0,50"}, {"Importe RE", "8,85"}, {"Total", "464,85"}}}},
        // The older rates still count where they did.
        {"recargos de antes",
         {{}, {{"A", 1, 100, 0, 16, 4}, {"B", 1, 100, 0, 7, 1}}, {}, 2, {{"RE 4%", "4,00"}, {"RE 1%", "1,00"}, {"RE 0.5%", "0,00"}, {"Total", "228,00"}}}},
        // 3 x 3.333.333 = 9.999.999; IVA 0: the total is the net.
        {"9.999.999 pesetas",
         {EnPesetas(), {{"PINO", 3, 3333333, 0, 0, 0}}, {}, 1,
          {{"Suma Bruto", "9.999.999"}, {"Suma Neto", "9.999.999"}, {"Total", "9.999.999"}}}},
        // In euros: 9.999.999 / 166,386 = 60.101,2044 -> 60.101,20.
        {"9.999.999 pesetas vistas en euros",
         {EnPesetas(), {{"PINO", 1, 9999999, 0, 0, 0}}, {}, 2, {{"Total", "60.101,20"}}}},
    };
}

}  // namespace

// Stores documents in a fresh company, totals them and compares. The same total is asked for in
// several ways: as a structure, as a named text, from the pass over many documents and, for
// invoices made of notes, before the invoice exists.
class PruebaTotales : public QObject {
    Q_OBJECT
private slots:
    // Each case writes its own documents on an empty company.
    void init() { pruebas::EmpresaEnEuros({.decimalesDescuento = 2}); }
    // Runs after each data row, failed ones too. Tests that change gMonedaPrincipal leave it
    // changed, so the next row counts on init to bring the euro back.
    void cleanup() { CerrarBaseDatosCompartida(); }

    // The worked invoice: 248,53 with a commission of 22,54.
    void facturaDeEjemplo_data() {
        QTest::addColumn<QString>("aplicar");
        QTest::addColumn<double>("comision");
        // 10 % of the base 225,40 is 22,54.
        QTest::newRow("sobre la base") << QStringLiteral("Base Imponible") << 22.54;
        // 10 % of the total 248,53 is 24,853, kept as 24,85.
        QTest::newRow("sobre el total") << QStringLiteral("Total") << 24.85;
        // The word is compared with its case: "total" is not "Total", and the commission falls
        // back to the base.
        QTest::newRow("total en minúscula es la base") << QStringLiteral("total") << 22.54;
    }
    void facturaDeEjemplo() {
        QFETCH(QString, aplicar);
        QFETCH(double, comision);
        // Keeps the bytes that c.aplicar points to. Taking constData() from a temporary would
        // leave the pointer dangling before Documento reads it.
        const QByteArray a = aplicar.toUtf8();
        Cabecera c;
        c.dpp = 2;
        c.gastos = 10;
        c.portes = 5;
        c.retencion = 15;
        c.comision = 10;
        c.aplicar = a.constData();
        // 2 x 100 less 10 % is 180 and 1 x 50 is 50, so 250 gross, 20 of line discount and 230
        // left. The early-payment 2 % takes 4,60 and leaves 225,40, of which 15 % is 33,81 of
        // retention. The total is 225,40 + 41,94 - 33,81 + 10 + 5 = 248,53.
        Documento(kFactura, 2600001, c, {{"PINO", 2, 100, 10, 21, 0}, {"ROBLE", 1, 50, 0, 10, 0}});
        const TotalesDocumento t = CalcularTotalesDocumento(2600001, kFactura);
        Cerca(t.sumaBruto, 250, "bruto");
        Cerca(t.dtosLineales, 20, "dtos");
        Cerca(t.descuentoPP, 2, "dpp");
        Cerca(t.importeDtoPP, 4.6, "importe dpp");
        Cerca(t.sumaNeto, 225.4, "neto");
        Cerca(t.baseImponible, 225.4, "base");
        // The structure keeps the tax unrounded: 37,044 at 21 % and 4,90 at 10 %. Rounding to
        // 41,94 comes with the named text further down and inside the total.
        Cerca(t.importeIVA, 41.944, "iva");
        Cerca(t.retencion, 33.81, "retención");
        Cerca(t.total, 248.53, "total");
        Cerca(t.comision, comision, "comisión");
        QCOMPARE(t.moneda, 2);
        // Checked before the elements are read, since indexing past the end of the vector is
        // undefined.
        QCOMPARE(t.iva.size(), std::size_t(2));
        QCOMPARE(t.iva[0].tipo, 21.0);
        QCOMPARE(t.iva[1].tipo, 10.0);
        // The early-payment discount is taken from each rate's base: 180 x 0,98 = 176,40 here and
        // 50 x 0,98 = 49 at 10 %.
        Cerca(t.iva[0].base, 176.4, "base 21");
        Cerca(t.iva[0].importe, 37.044, "iva 21");
        Cerca(t.iva[1].base, 49, "base 10");
        QCOMPARE(TotalDocumento(2600001, kFactura, QString(), QStringLiteral("Total")), QStringLiteral("248,53"));
        QCOMPARE(TotalDocumento(2600001, kFactura, QString(), QStringLiteral("Base Imponible")), QStringLiteral("225,40"));
        QCOMPARE(TotalDocumento(2600001, kFactura, QString(), QStringLiteral("Importe IVA")), QStringLiteral("41,94"));
        QCOMPARE(TotalDocumento(2600001, kFactura, QString(), QStringLiteral("Importe Retencion")), QStringLiteral("33,81"));
        QCOMPARE(TotalDocumento(2600001, kFactura, QString(), QStringLiteral("Base 10%")), QStringLiteral("49,00"));
        QCOMPARE(TotalDocumento(2600001, kFactura, QString(), QStringLiteral("IVA 21%")), QStringLiteral("37,04"));
        // A known name with no such tax in the document gives a zero written out, not an empty
        // text.
        QCOMPARE(TotalDocumento(2600001, kFactura, QString(), QStringLiteral("RE 4%")), QStringLiteral("0,00"));
        // An unknown name falls back to the total, so a misspelt concept raises no error.
        QCOMPARE(TotalDocumento(2600001, kFactura, QString(), QStringLiteral("no existe")), QStringLiteral("248,53"));
        // This function answers with the commission for the invoice, 22,54 or 24,85, and not with
        // its total of 248,53. QString::number writes a dot whatever the locale, hence the
        // replacement by a comma.
        QCOMPARE(TotalDocumentoMonedaPrincipal(2600001, kFactura, QString()), QString::number(comision, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    }

    // The figures take a total as its main-currency text reads back; the
    // number is had without the text, and must be the very same one: at
    // halves of the last place, in either direction of the exchange, zeros
    // without sign, and where the text has no number to show.
    void valorComoTexto_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<double>("importe");
        // Halves of a cent on both sides of zero, values that round to zero from below, amounts
        // too large for a float to hold exactly, and the two that are no finite number.
        const double importes[] = {0.0,       -0.0,     0.005,     -0.005,   0.004999, 1.125,    2.675,   1.015,     -1.015,
                                   248.53,    60.10,    1e-9,      -0.0049,  9999999,  16639,    8319,    10000,     0.5,
                                   123456789.125, 1e16, 3.0 / 7, -2.0 / 3, std::nan(""), std::numeric_limits<double>::infinity()};
        // Main currency 0 is neither peseta nor euro, which is how the text comes to have no
        // number to show. Three main currencies, two document currencies and 24 amounts give 144
        // rows.
        for (int principal : {1, 2, 0})
            for (int moneda : {1, 2})
                for (double x : importes)
                    QTest::newRow(qPrintable(QStringLiteral("%1 de %2 en %3").arg(x, 0, 'g', 17).arg(moneda).arg(principal))) << principal << moneda << x;
    }
    void valorComoTexto() {
        QFETCH(int, principal);
        QFETCH(int, moneda);
        QFETCH(double, importe);
        // The main currency is a global that both calls below read, so it is set before either of
        // them.
        gMonedaPrincipal = principal;
        const exacto::Decimal x = exacto::Decimal::DeDoble(importe);
        // The long way round: the amount is written as text in the main currency and read back.
        // The line after it takes the short way, with no text in between.
        const double porTexto = ADoble(TextoMonedaPrincipal(x, moneda));
        const double valor = ValorMonedaPrincipal(x, moneda);
        // QCOMPARE takes 0.0 and -0.0 as equal, so the sign is compared apart. An amount such as
        // -0,0049 rounds to zero and could keep its minus on just one of the two ways.
        QCOMPARE(std::signbit(valor), std::signbit(porTexto));
        QCOMPARE(valor, porTexto);
    }

    // Each small document as typed, then as an older file holds it (every
    // Single widened from its float): the same figures both ways, and the same
    // total from the pass over many documents.
    void facturasPequenas_data() {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<bool>("antiguo");
        // The vector is a temporary, but each case is copied into its row, and the pointers inside
        // the copy lead to string literals, which outlive it. Every case makes two rows, as typed
        // and as an older file.
        for (const auto& [nombre, caso] : CasosPequenos()) {
            QTest::newRow(nombre) << caso << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, fichero antiguo").arg(QString::fromUtf8(nombre)))) << caso << true;
        }
    }
    void facturasPequenas() {
        QFETCH(Caso, caso);
        QFETCH(bool, antiguo);
        gMonedaPrincipal = static_cast<std::int16_t>(caso.principal);
        // The notes are stored before anything is totalled: the invoice holds no amounts of
        // theirs, just the line with the number to look up.
        if (!caso.albaran.empty()) Documento(kAlbaran, 9, caso.cabeceraAlbaran, caso.albaran);
        int numeroAlbaran = 10;
        for (const auto& [cabecera, lineas] : caso.otrosAlbaranes) Documento(kAlbaran, numeroAlbaran++, cabecera, lineas);
        Documento(kFactura, 1, caso.cabecera, caso.lineas);
        // Done once everything is stored, so that headers, lines and notes are all in the older
        // form when they are read.
        if (antiguo) pruebas::SimplesComoAntes(BaseDatosCompartida());
        // The two lists are built side by side and compared at once, so a failure names the figure
        // as well as its value.
        QStringList vistas, esperadas;
        QString total;
        for (const auto& [concepto, texto] : caso.figuras) {
            const QString c = QString::fromUtf8(concepto);
            vistas << c + QStringLiteral(": ") + TotalDocumento(1, kFactura, QString(), c);
            esperadas << c + QStringLiteral(": ") + QString::fromUtf8(texto);
            if (c == QLatin1String("Total")) total = QString::fromUtf8(texto);
        }
        QCOMPARE(vistas, esperadas);
        // Counts the calls of the callback. Without it, a pass that visited no document would make
        // no comparison and pass.
        int vistos = 0;
        CalcularTotalesDocumentos(kFactura, QString(), db::Condicion("\"Numero\" = ?", {Valor(1)}),
                                  [&](std::int32_t, const TotalesDocumento& t) {
                                      ++vistos;
                                      // QCOMPARE returns from the lambda alone; the test method
                                      // runs on to the count below.
                                      QCOMPARE(TextoMonedaPrincipal(t.total, t.moneda), total);
                                  });
        QCOMPARE(vistos, 1);
        // An invoice of notes alone totals before it is written as it does stored.
        std::vector<std::int32_t> albaranes;
        // Collects the numbers of the notes the invoice refers to, in line order.
        for (const Linea& l : caso.lineas)
            if (EsLineaAlbaran(QString::fromUtf8(l.articulo))) albaranes.push_back(NumeroAlbaranDeLinea(QString::fromUtf8(l.articulo)));
        // The comparison holds for invoices whose lines are all note references and whose header
        // has no discount of its own, because the call below is given just the note numbers. Among
        // the cases these are "albarán incluido con IVA 21 de 148,5" and "cada albarán con su dto.
        // PP"; those with a line of their own beside the note stay out.
        if (!albaranes.empty() && albaranes.size() == caso.lineas.size() && caso.cabecera.dpp == 0) {
            const TotalesDocumento p = CalcularTotalesAlbaranes(kFactura, albaranes, {});
            QCOMPARE(TextoMonedaPrincipal(p.total, p.moneda), total);
        }
    }

    // One line of 100 at each rate: the totals keep a base and an amount for
    // every rate, in the lines' order, however many; by hand the amounts are
    // the rates and add up to the IVA (21; 21+10+4+5+8 = 48; +18 = 66; +3 = 69).
    void unTipoPorLinea_data() {
        QTest::addColumn<int>("tipos");
        QTest::addColumn<double>("iva");
        QTest::newRow("un tipo") << 1 << 21.0;
        QTest::newRow("cinco tipos") << 5 << 48.0;
        QTest::newRow("seis tipos") << 6 << 66.0;
        QTest::newRow("siete tipos") << 7 << 69.0;
    }
    void unTipoPorLinea() {
        QFETCH(int, tipos);
        QFETCH(double, iva);
        // The tests take the first 1, 5, 6 or 7 of these, so the order here is the order expected
        // in t.iva.
        const double tasas[] = {21, 10, 4, 5, 8, 18, 3};
        std::vector<Linea> lineas;
        for (int k = 0; k < tipos; ++k) lineas.push_back({"A", 1, 100, 0, tasas[k], 0});
        Documento(kFactura, 8, {}, lineas);
        const TotalesDocumento t = CalcularTotalesDocumento(8, kFactura);
        // Stops the test before the loop indexes t.iva, should a rate be lost or two be merged.
        QCOMPARE(t.iva.size(), std::size_t(tipos));
        for (int k = 0; k < tipos; ++k) {
            const auto& x = t.iva[std::size_t(k)];
            QCOMPARE(x.tipo, tasas[k]);
            Cerca(x.base, 100, "base");
            Cerca(x.importe, tasas[k], "importe");
        }
        // A rate of 0 makes no entry of its own; the list stays empty and does not hold a zero.
        QVERIFY(t.re.empty());
        Cerca(t.importeIVA, iva, "iva");
        Cerca(t.baseImponible, 100.0 * tipos, "base imponible");
        Cerca(t.total, 100.0 * tipos + iva, "total");
    }

    // Five IVA rates, three RE rates, an exempt line and a line with RE only,
    // early-payment discount, expenses, shipping and retention; then a sixth rate.
    void cincoTiposYDesborde_data() {
        QTest::addColumn<bool>("sextoTipo");
        QTest::newRow("cinco tipos") << false;
        QTest::newRow("sexto tipo") << true;
    }
    void cincoTiposYDesborde() {
        QFETCH(bool, sextoTipo);
        Cabecera c;
        c.dpp = 5;
        c.gastos = 12;
        c.portes = 8;
        c.retencion = 15;
        // Before the early-payment discount the first seven lines are worth 100 + 90 + 40 + 30 +
        // 20 + 10 + 60 = 350, B being 100 less 10 %. The eighth adds 100 at a sixth rate. Line F
        // has neither tax, and G has RE without IVA.
        if (sextoTipo)
            Documento(kFactura, 7, c,
                      {{"A", 1, 100, 0, 21, 5.2}, {"B", 2, 50, 10, 10, 1.4}, {"C", 1, 40, 0, 4, 0.5}, {"D", 1, 30, 0, 5, 0},
                       {"E", 1, 20, 0, 7.5, 0}, {"F", 1, 10, 0, 0, 0}, {"G", 1, 60, 0, 0, 5.2}, {"H", 1, 100, 0, 3, 0}});
        else
            Documento(kFactura, 7, c,
                      {{"A", 1, 100, 0, 21, 5.2}, {"B", 2, 50, 10, 10, 1.4}, {"C", 1, 40, 0, 4, 0.5}, {"D", 1, 30, 0, 5, 0},
                       {"E", 1, 20, 0, 7.5, 0}, {"F", 1, 10, 0, 0, 0}, {"G", 1, 60, 0, 0, 5.2}});
        const TotalesDocumento t = CalcularTotalesDocumento(7, kFactura);
        Cerca(t.sumaBruto, sextoTipo ? 460 : 360, "bruto");
        Cerca(t.dtosLineales, 10, "dtos");
        // 5 % of the net after line discounts: 350 gives 17,50 and 450 gives 22,50.
        Cerca(t.importeDtoPP, sextoTipo ? 22.5 : 17.5, "importe dpp");
        Cerca(t.sumaNeto, sextoTipo ? 427.5 : 332.5, "neto");
        // F is outside the taxable base and G inside, as RE alone is enough: (350 - 10) x 0,95 =
        // 323, and 440 x 0,95 = 418 with the sixth rate.
        Cerca(t.baseImponible, sextoTipo ? 418 : 323, "base");
        // 19,95 + 8,55 + 1,52 + 1,425 + 1,425 = 32,87; the sixth rate adds 2,85.
        Cerca(t.importeIVA, sextoTipo ? 35.72 : 32.87, "iva");
        // 152 x 5,2 % = 7,904, 85,50 x 1,4 % = 1,197 and 38 x 0,5 % = 0,19. H carries no RE, so
        // the figure is the same in both rows.
        Cerca(t.importeRE, 9.291, "re");
        Cerca(t.retencion, sextoTipo ? 62.70 : 48.45, "retención");
        // Each partial enters rounded: 332,50 + 32,87 + 9,29 - 48,45 + 12 + 8 = 346,21. Expenses
        // and shipping are added whole, outside the discount and the taxes.
        Cerca(t.total, sextoTipo ? 429.81 : 346.21, "total");
        QCOMPARE(t.iva.size(), std::size_t(sextoTipo ? 6 : 5));
        QCOMPARE(t.iva[4].tipo, 7.5);
        Cerca(t.iva[0].base, 95, "base 21");
        if (sextoTipo) {
            // 100 less 5 % early payment, at 3 %.
            QCOMPARE(t.iva[5].tipo, 3.0);
            Cerca(t.iva[5].base, 95, "base 3");
            Cerca(t.iva[5].importe, 2.85, "iva 3");
        }
        QCOMPARE(t.re[0].tipo, 5.2);  // the rate typed, not the float 5.1999998
        // A and G share the rate 5,2, so their bases meet in one entry: 95 + 57 = 152.
        Cerca(t.re[0].base, 152, "base re 5,2");
        QCOMPARE(t.re.size(), std::size_t(3));
    }

    // "RE 0.5%", "RE 1%" and "RE 4%" name every RE rate by its IVA class, a
    // rate past the five buckets too, so the three add up to "Importe RE"
    // however they are asked for: by name, or from a pass over many.
    void recargosNombrados_data() {
        QTest::addColumn<std::vector<double>>("recargos");  // one line of 100 at IVA 21 each
        QTest::addColumn<double>("dpp");
        QTest::addColumn<QStringList>("figuras");           // RE 0.5%, RE 1%, RE 4%, Importe RE
        // The same six rates come in three orders with the same expected texts, so the place of a
        // rate in the document must not change its class: 1 + 1,40 = 2,40 in the reduced and 5,20
        // + 4 + 1,75 = 10,95 in the general.
        QTest::newRow("seis tipos, el sexto general") << std::vector<double>{5.2, 1.4, 0.5, 1, 4, 1.75} << 0.0
                                                      << QStringList{"0,50", "2,40", "10,95", "13,85"};
        QTest::newRow("seis tipos, el sexto reducido") << std::vector<double>{5.2, 4, 1.75, 0.5, 1, 1.4} << 0.0
                                                       << QStringList{"0,50", "2,40", "10,95", "13,85"};
        QTest::newRow("seis tipos, el sexto superreducido") << std::vector<double>{5.2, 4, 1.75, 1.4, 1, 0.5} << 0.0
                                                            << QStringList{"0,50", "2,40", "10,95", "13,85"};
        QTest::newRow("uno general") << std::vector<double>{5.2} << 0.0 << QStringList{"0,00", "0,00", "5,20", "5,20"};
        // Equal rates add up: two lines of 1,40 show 2,80 under "RE 1%".
        QTest::newRow("el mismo dos veces") << std::vector<double>{1.4, 1.4} << 0.0 << QStringList{"0,00", "2,80", "0,00", "2,80"};
        QTest::newRow("sin recargo") << std::vector<double>{0, 0} << 0.0 << QStringList{"0,00", "0,00", "0,00", "0,00"};
        // 10 % off each base: 4,68 + 1,26 + 0,45.
        QTest::newRow("con dto. PP") << std::vector<double>{5.2, 1.4, 0.5} << 10.0 << QStringList{"0,45", "1,26", "4,68", "6,39"};
    }
    void recargosNombrados() {
        QFETCH(std::vector<double>, recargos);
        QFETCH(double, dpp);
        QFETCH(QStringList, figuras);
        std::vector<Linea> lineas;
        for (double re : recargos) lineas.push_back({"A", 1, 100, 0, 21, re});
        Documento(kFactura, 1, ConDtoPP(dpp), lineas);
        const QStringList conceptos{"RE 0.5%", "RE 1%", "RE 4%", "Importe RE"};
        QStringList vistas;
        for (const QString& c : conceptos) vistas << TotalDocumento(1, kFactura, QString(), c);
        QCOMPARE(vistas, figuras);
        // Used on the totals of a single document and on those of the pass, so that both ways keep
        // the same sums.
        const auto sumanElRecargo = [&](const TotalesDocumento& t) {
            exacto::Decimal suma;
            // Stops at 3 because the fourth concept is "Importe RE" itself, the figure the sum is
            // held against.
            for (int k = 0; k < 3; ++k) suma += ConceptoTotales(t, conceptos[k]);
            Cerca(suma, t.importeRE, "los tres frente a Importe RE");
            QCOMPARE(TextoMonedaPrincipal(ConceptoTotales(t, QStringLiteral("RE 4%")), t.moneda), figuras[2]);
        };
        sumanElRecargo(CalcularTotalesDocumento(1, kFactura));
        int vistos = 0;
        // The empty condition lets every invoice in, and the company holds just the one stored
        // above, hence the count of 1.
        CalcularTotalesDocumentos(kFactura, QString(), {}, [&](std::int32_t, const TotalesDocumento& t) {
            ++vistos;
            sumanElRecargo(t);
        });
        QCOMPARE(vistos, 1);
    }

    // The named IVA figures count every rate by its class, a rate past the
    // five buckets too: the super-reduced (4, 5) in "4%", the reduced (7, 8,
    // 10) in "10%", the general (16, 18, 21) in "21%"; the three add up to
    // "Importe IVA" and their bases to "Base Imponible".
    void ivaNombrado_data() {
        QTest::addColumn<std::vector<double>>("tipos");  // one line of 100 each
        QTest::addColumn<double>("dpp");
        // Base 4%, Base 10%, Base 21%, IVA 4%, IVA 10%, IVA 21%, Importe IVA, Base Imponible
        QTest::addColumn<QStringList>("figuras");
        // 4 + 5; 10 + 8 + 7; 21.
        QTest::newRow("seis tipos, el sexto general") << std::vector<double>{4, 10, 8, 5, 7, 21} << 0.0
            << QStringList{"200,00", "300,00", "100,00", "9,00", "25,00", "21,00", "55,00", "600,00"};
        // 4 + 5; 10; 21 + 18 + 16.
        QTest::newRow("seis tipos, el sexto reducido") << std::vector<double>{21, 4, 5, 18, 16, 10} << 0.0
            << QStringList{"200,00", "100,00", "300,00", "9,00", "10,00", "55,00", "74,00", "600,00"};
        // 4; 10 + 8 + 7; 21 + 18.
        QTest::newRow("seis tipos, el sexto superreducido") << std::vector<double>{21, 10, 8, 7, 18, 4} << 0.0
            << QStringList{"100,00", "300,00", "200,00", "4,00", "25,00", "39,00", "68,00", "600,00"};
        // Two reduced rates together: both bases go to "Base 10%", 200,00, with 10 + 8 = 18,00 of
        // IVA, and the other two classes stay at zero.
        QTest::newRow("10 y 8") << std::vector<double>{10, 8} << 0.0
            << QStringList{"0,00", "200,00", "0,00", "0,00", "18,00", "0,00", "18,00", "200,00"};
        // 10 % off each base: 90 at 21, 10 and 4.
        QTest::newRow("con dto. PP") << std::vector<double>{21, 10, 4} << 10.0
            << QStringList{"90,00", "90,00", "90,00", "3,60", "9,00", "18,90", "31,50", "270,00"};
    }
    void ivaNombrado() {
        QFETCH(std::vector<double>, tipos);
        QFETCH(double, dpp);
        QFETCH(QStringList, figuras);
        std::vector<Linea> lineas;
        for (double iva : tipos) lineas.push_back({"A", 1, 100, 0, iva, 0});
        Documento(kFactura, 1, ConDtoPP(dpp), lineas);
        // In the order of the texts in the figuras column, as the lists are compared place by
        // place.
        const QStringList conceptos{"Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "Importe IVA", "Base Imponible"};
        QStringList vistas;
        for (const QString& c : conceptos) vistas << TotalDocumento(1, kFactura, QString(), c);
        QCOMPARE(vistas, figuras);
        int vistos = 0;
        CalcularTotalesDocumentos(kFactura, QString(), {}, [&](std::int32_t, const TotalesDocumento& t) {
            ++vistos;
            QStringList enPasada;
            // Builds the text from the structure of the pass, where the loop above had it by name
            // from the stored document; both must give the same eight texts.
            for (const QString& c : conceptos) enPasada << TextoMonedaPrincipal(ConceptoTotales(t, c), t.moneda);
            QCOMPARE(enPasada, figuras);
        });
        QCOMPARE(vistos, 1);
    }

    // A line with both taxes enters the base once: 100 and not 200, with a total of 100 + 21 +
    // 5,20 = 126,20.
    void lineaConIVAyRE() {
        Documento(QStringLiteral("Albaranes de Venta"), 3, {}, {{"A", 1, 100, 0, 21, 5.2}});
        const TotalesDocumento t = CalcularTotalesDocumento(3, QStringLiteral("Albaranes de Venta"));
        Cerca(t.baseImponible, 100, "base");
        Cerca(t.total, 126.2, "total");
    }

    // An invoice made of two delivery notes: each note's lines keep the
    // discount of their own note (98 + 50 of base), and the invoice's own
    // percentage has no line of its own to take.
    void facturaDeDosAlbaranes() {
        Cabecera conDto;
        conDto.dpp = 2;
        Documento(QStringLiteral("Albaranes de Venta"), 2600010, conDto, {{"PINO", 1, 100, 0, 21, 0}});
        Documento(QStringLiteral("Albaranes de Venta"), 2600011, {}, {{"PINO", 1, 50, 0, 21, 0}});
        Cabecera propia;
        propia.dpp = 10;
        // The 10 % of the invoice would take 15 from the 150 gross if it reached the notes' lines.
        // Just the 2 % of the first note counts.
        Documento(kFactura, 2600002, propia, {{"ALBARA2600010", 0, 0, 0, 0, 0}, {"ALBARA2600011", 0, 0, 0, 0, 0}});
        const TotalesDocumento t = CalcularTotalesDocumento(2600002, kFactura);
        Cerca(t.sumaBruto, 150, "bruto");
        Cerca(t.importeDtoPP, 2, "importe dpp");
        // The percentage shown is worked back from the amount: 2 of 150 is 1,333, kept as 1,33. It
        // is neither the note's 2 nor the header's 10.
        Cerca(t.descuentoPP, 1.33, "dpp");
        Cerca(t.sumaNeto, 148, "neto");
        Cerca(t.baseImponible, 148, "base");
        // 148 + 21 % of 148 = 148 + 31,08 = 179,08.
        Cerca(t.total, 179.08, "total");
        // Both notes are at 21, so they share the first entry. With at() an empty list throws
        // instead of reading past its end.
        Cerca(t.iva.at(0).base, 148, "cubeta");
    }

    // A note in the other currency counts in the invoice's own: 100 euros
    // with 10 % off at IVA 21 in pesetas are 16.638,6 x 0,9 = 14.974,74 of
    // base, 3.144,70 of IVA, total 14.975 + 3.145 = 18.120; 16.639 pesetas
    // with 10 % off in euros are 90,0018 of base, 18,9004 of IVA, total
    // 90,00 + 18,90 = 108,90.
    void albaranDeOtraMoneda_data() {
        QTest::addColumn<int>("factura");
        QTest::addColumn<int>("albaran");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("total");
        // The columns are the invoice's currency and then the note's: here the invoice is in
        // pesetas and the note in euros.
        QTest::newRow("euros en pesetas") << 1 << 2 << 100.0 << 16638.6 << 14974.74 << 18120.0;
        QTest::newRow("pesetas en euros") << 2 << 1 << 16639.0 << 100.002 << 90.0018 << 108.90;
        QTest::newRow("misma moneda") << 2 << 2 << 100.0 << 100.0 << 90.0 << 108.90;
    }
    void albaranDeOtraMoneda() {
        QFETCH(int, factura);
        QFETCH(int, albaran);
        QFETCH(double, precio);
        QFETCH(double, bruto);
        QFETCH(double, base);
        QFETCH(double, total);
        Cabecera nota;
        nota.moneda = albaran;
        Documento(kAlbaran, 70, nota, {{"PINO", 1, precio, 10, 21, 0}});
        Cabecera propia;
        propia.moneda = factura;
        Documento(kFactura, 71, propia, {{"ALBARA70", 0, 0, 0, 0, 0}});
        const TotalesDocumento t = CalcularTotalesDocumento(71, kFactura);
        QCOMPARE(t.moneda, factura);
        // The margin is 0,001 here, twice that of Cerca: 16639 / 166,386 is 100,0024, and the row
        // gives it as 100,002.
        QVERIFY2(std::fabs(t.sumaBruto.ADoble() - bruto) < 0.001, t.sumaBruto.Texto().c_str());
        QVERIFY2(std::fabs(t.baseImponible.ADoble() - base) < 0.001, t.baseImponible.Texto().c_str());
        QVERIFY2(std::fabs(t.iva.at(0).base.ADoble() - base) < 0.001, t.iva.at(0).base.Texto().c_str());
        Cerca(t.total, total, "total");
        // The note totalled on its own keeps its own currency.
        Cerca(CalcularTotalesDocumento(70, kAlbaran).total, albaran == 1 ? 18120 : 108.90, "albarán");
    }

    // Reference loops end: each note counts once.
    void albaranesQueSeCitan() {
        // Note 20 refers to itself and to 21, and 21 refers back to 20. The total is 100 + 30 =
        // 130, with neither note counted twice.
        Documento(QStringLiteral("Albaranes de Venta"), 20, {}, {{"PINO", 1, 100, 0, 0, 0}, {"ALBARA20", 0, 0, 0, 0, 0}, {"ALBARA21", 0, 0, 0, 0, 0}});
        Documento(QStringLiteral("Albaranes de Venta"), 21, {}, {{"ROBLE", 1, 30, 0, 0, 0}, {"ALBARA20", 0, 0, 0, 0, 0}});
        Cerca(CalcularTotalesDocumento(20, QStringLiteral("Albaranes de Venta")).total, 130, "total");
        // Entering the loop from an invoice gives the same 130.
        Documento(kFactura, 22, {}, {{"ALBARA20", 0, 0, 0, 0, 0}});
        Cerca(CalcularTotalesDocumento(22, kFactura).total, 130, "factura");
    }

    // A purchase invoice reads the purchase delivery note of its number.
    void referenciaDeSuLado() {
        // Two notes with one number, 30, on the sales and the purchase side. Their amounts are far
        // apart, so a mix-up shows at once: 999 against 40 + 8,40 = 48,40.
        Documento(QStringLiteral("Albaranes de Venta"), 30, {}, {{"PINO", 1, 999, 0, 0, 0}});
        Documento(QStringLiteral("Albaranes de Compra"), 30, {}, {{"PINO", 1, 40, 0, 21, 0}});
        Documento(QStringLiteral("Facturas de Compra"), 31, {}, {{"ALBARA30", 0, 0, 0, 0, 0}});
        Cerca(CalcularTotalesDocumento(31, QStringLiteral("Facturas de Compra")).total, 48.4, "total");
        // The side comes from the type of the document that refers, and holds for other types than
        // invoices: a "Notas de Venta" reads the sales note.
        Documento(QStringLiteral("Notas de Venta"), 32, {}, {{"ALBARA30", 0, 0, 0, 0, 0}});
        Cerca(CalcularTotalesDocumento(32, QStringLiteral("Notas de Venta")).total, 999, "nota de venta");
    }

    void monedas() {
        Cabecera pesetas;
        pesetas.moneda = 1;
        pesetas.retencion = 15;
        // The header asks for 15 % of retention, yet the line has no tax and so makes no taxable
        // base: nothing is retained, and 16639 / 166,386 = 100,0024 shows as 100,00.
        Documento(kFactura, 40, pesetas, {{"PINO", 1, 16639, 0, 0, 0}});
        QCOMPARE(TotalDocumento(40, kFactura, QString(), QStringLiteral("Total")), QStringLiteral("100,00"));
        Documento(QStringLiteral("Presupuestos de Venta"), 41, {}, {{"PINO", 1, 100, 0, 0, 0}});
        gMonedaPrincipal = 1;
        // 100 x 166,386 = 16.638,60, shown as whole pesetas.
        QCOMPARE(TotalDocumento(41, QStringLiteral("Presupuestos de Venta"), QString(), QStringLiteral("Total")), QStringLiteral("16.639"));
        gMonedaPrincipal = 3;
        // A main currency that is neither 1 nor 2 gives an empty text, not a zero and not an
        // error.
        QCOMPARE(TotalDocumento(41, QStringLiteral("Presupuestos de Venta"), QString(), QStringLiteral("Total")), QString());
        // The retention in the document's own currency: whole pesetas.
        Documento(kFactura, 42, pesetas, {{"PINO", 1, 1001, 0, 21, 0}});
        // 15 % of 1001 is 150,15, and the peseta has no decimals.
        Cerca(CalcularTotalesDocumento(42, kFactura).retencion, 150, "retención");
    }

    void casosLimite() {
        Cabecera c;
        // A third decimal that must not reach the total: 10,004 + 5 gives 15,00.
        c.gastos = 10.004;
        c.portes = 5;
        Documento(kFactura, 50, c, {});
        Cerca(CalcularTotalesDocumento(50, kFactura).total, 15, "sin líneas");
        // A number that is not stored is no error: encontrado is false, the amounts are zero and
        // the named texts read "0,00". Callers who must tell a missing document from an empty one
        // have to look at encontrado.
        const TotalesDocumento nada = CalcularTotalesDocumento(99, kFactura);
        QVERIFY(!nada.encontrado);
        Cerca(nada.total, 0, "no existe");
        QCOMPARE(TotalDocumento(99, kFactura, QString(), QStringLiteral("Total")), QStringLiteral("0,00"));
        QCOMPARE(TotalDocumentoMonedaPrincipal(99, QStringLiteral("Facturas de Compra"), QString()), QStringLiteral("0,00"));
        // A document that cannot be read is an error, not a total of 0.
        BaseDatosCompartida().DropTable(QStringLiteral("Lineas Facturas de Venta"));
        try {
            CalcularTotalesDocumento(50, kFactura);
            QFAIL("debía fallar");
        } catch (const ErrorSistema& e) {
            // 3078 is expected as it comes from the database, so the totals must let the error
            // through and not turn it into zeros.
            QCOMPARE(e.Numero(), 3078L);
        }
    }

    void otraEmpresa() {
        pruebas::CrearEmpresa(2);
        {
            // Written through a connection of its own, because Documento stores in the shared
            // company alone. The block ends the connection before the same file is opened again
            // below as the other company.
            db::BaseDatos otra = db::BaseDatos::Abrir(QStringLiteral("02.MDB"));
            pruebas::Fila(otra, QStringLiteral("Cabecera Albaranes de Venta")).Con(QStringLiteral("Numero"), 5).Con(QStringLiteral("Moneda"), std::int16_t(2)).Guardar();
            pruebas::Fila(otra, QStringLiteral("Lineas Albaranes de Venta"))
                .Con(QStringLiteral("Numero"), 5).Con(QStringLiteral("Linea"), 1).Con(QStringLiteral("Cantidad"), 3.0f).Con(QStringLiteral("Precio"), 7.0f)
                .Guardar();
        }
        // The alias names the other company in the calls and is used while this object lives.
        OtraEmpresa otra(BaseDatosCompartida(), QStringLiteral("02.MDB"));
        Cerca(CalcularTotalesDocumento(5, QStringLiteral("Albaranes de Venta"), otra.Alias()).total, 21, "otra empresa");
        // The same number without the alias looks in the shared company, where note 5 does not
        // exist, and gives 0. The two companies must not mix.
        Cerca(CalcularTotalesDocumento(5, QStringLiteral("Albaranes de Venta")).total, 0, "esta empresa");
    }

    // The pass over many documents gives each one the figures of its own totalling.
    void porLotes() {
        Cabecera c;
        c.dpp = 2;
        c.gastos = 10;
        c.portes = 5;
        c.retencion = 15;
        c.comision = 10;
        // The documents differ in what could go wrong when lines are read in bulk: 1 has discount,
        // retention and commission, 2 has no lines, 3 mixes a note with a line of its own, and 5
        // is in pesetas.
        Documento(kFactura, 1, c, {{"PINO", 2, 100, 10, 21, 0}, {"ROBLE", 1, 50, 0, 10, 0}});
        Documento(kFactura, 2, {}, {});
        Documento(QStringLiteral("Albaranes de Venta"), 9, c, {{"PINO", 3, 10, 0, 21, 5.2}});
        Documento(kFactura, 3, {}, {{"ALBARA9", 0, 0, 0, 0, 0}, {"X", 1, 7, 0, 4, 0}});
        Cabecera pesetas;
        pesetas.moneda = 1;
        Documento(kFactura, 5, pesetas, {{"PINO", 1, 16639, 0, 21, 0}});
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Lineas Facturas de Venta")).Con(QStringLiteral("Numero"), 4).Con(QStringLiteral("Linea"), 1)
            .Con(QStringLiteral("Cantidad"), 1.0f).Con(QStringLiteral("Precio"), 99.0f).Guardar();  // a line with no header
        QList<std::int32_t> vistos;
        CalcularTotalesDocumentos(kFactura, QString(), {}, [&](std::int32_t n, const TotalesDocumento& t) {
            vistos << n;
            // Totals the same invoice alone while the pass is still running, so the pass has to
            // bear other queries on the same database from inside its callback.
            const TotalesDocumento solo = CalcularTotalesDocumento(n, kFactura);
            QCOMPARE(t.total, solo.total);
            QCOMPARE(t.baseImponible, solo.baseImponible);
            QCOMPARE(t.comision, solo.comision);
            // Must come before the loop, which indexes both lists with the size of the first.
            QCOMPARE(t.iva.size(), solo.iva.size());
            for (std::size_t k = 0; k < t.iva.size(); ++k) {
                QCOMPARE(t.iva[k].tipo, solo.iva[k].tipo);
                QCOMPARE(t.iva[k].base, solo.iva[k].base);
            }
        });
        // Invoice 2 is visited though it has no lines, and number 4 is not, as its line has no
        // header: the headers decide which documents there are.
        QCOMPARE(vistos, (QList<std::int32_t>{1, 2, 3, 5}));
        vistos.clear();
        // The condition is put to the header table, and its value travels apart from the text, in
        // place of the question mark.
        CalcularTotalesDocumentos(kFactura, QString(), db::Condicion("\"Moneda\" = ?", {Valor(1)}),
                                  [&](std::int32_t n, const TotalesDocumento& t) {
                                      vistos << n;
                                      Cerca(t.total, 20133, "pesetas");  // 16639 + 3494,19 of IVA, in whole pesetas
                                  });
        QCOMPARE(vistos, QList<std::int32_t>{5});
    }

    void lineasDeAlbaran() {
        QCOMPARE(TipoLinea(QStringLiteral("ALBARA2600010")), QStringLiteral("albaran"));
        // TipoLinea minds the case of the prefix, while EsLineaAlbaran below accepts "Albaran 25".
        // The two are not interchangeable.
        QCOMPARE(TipoLinea(QStringLiteral("albara2600010")), QStringLiteral("normal"));
        QVERIFY(EsLineaAlbaran(QStringLiteral("Albaran 25")));
        QVERIFY(!EsLineaAlbaran(QStringLiteral("Albarán 25")));  // the first six characters are compared as they are
        QVERIFY(!EsLineaAlbaran(QString()));
        QCOMPARE(NumeroAlbaranDeLinea(QStringLiteral("ALBARA2600010")), 2600010);
        // Six characters of prefix leave "n 25", so the number is found past letters and spaces
        // too. With no digits the answer is 0, as in the three checks that follow.
        QCOMPARE(NumeroAlbaranDeLinea(QStringLiteral("Albaran 25")), 25);
        QCOMPARE(NumeroAlbaranDeLinea(QStringLiteral("ALBARA")), 0);
        QCOMPARE(NumeroAlbaranDeLinea(QString()), 0);
        QCOMPARE(NumeroAlbaranDeLinea(QStringLiteral("ALBARAxyz")), 0);
        Documento(kFactura, 60, {}, {{"PINO", 1, 1, 0, 0, 0}, {"ALBARA7", 0, 0, 0, 0, 0}});
        QVERIFY(TieneLineasAlbaran(QStringLiteral("Lineas Facturas de Venta"), 60));
        // A document without lines, here one that is not stored, has no note lines; it is no
        // error.
        QVERIFY(!TieneLineasAlbaran(QStringLiteral("Lineas Facturas de Venta"), 61));
    }

    void importes() {
        db::BaseDatos& bd = BaseDatosCompartida();
        pruebas::Fila(bd, QStringLiteral("Recibos de Clientes")).Con(QStringLiteral("Numero Recibo"), 1).Con(QStringLiteral("Importe"), 16639.0f).Con(QStringLiteral("Moneda"), std::int16_t(1)).Guardar();
        // The price is rounded to the cent before it is multiplied: 20,004 becomes 20,00, and
        // 20,00 x 2,5 = 50,00. Multiplying first would give 50,01.
        pruebas::Fila(bd, QStringLiteral("Partes de Trabajo")).Con(QStringLiteral("Numero Parte"), 1).Con(QStringLiteral("Precio"), 20.004f).Con(QStringLiteral("Horas"), 2.5f).Con(QStringLiteral("Moneda"), std::int16_t(2)).Guardar();
        QCOMPARE(ImporteRegistroMonedaPrincipal(1, QStringLiteral("Recibos de Clientes")), QStringLiteral("100,00"));
        // A record that is not there counts as zero.
        QCOMPARE(ImporteRegistroMonedaPrincipal(2, QStringLiteral("Recibos de Clientes")), QStringLiteral("0,00"));
        QCOMPARE(ImporteParteMonedaPrincipal(1, QStringLiteral("Partes de Trabajo")), QStringLiteral("50,00"));
        gMonedaPrincipal = 1;
        QCOMPARE(ImporteRegistroMonedaPrincipal(1, QStringLiteral("Recibos de Clientes")), QStringLiteral("16.639"));
    }

    void dual() {
        gDual = true;
        gMonedaPrincipal = 1;
        // The main currency comes first and the other in brackets: 1000 / 166,386 = 6,0101, shown
        // as 6,01.
        QCOMPARE(ImporteDual(Valor(1000.0)), QStringLiteral("1.000 (6,01 euros)"));
        gMonedaPrincipal = 2;
        // Back again, 6,01 x 166,386 = 999,98, which rounds to 1.000 whole pesetas.
        QCOMPARE(ImporteDual(Valor(6.01)), QStringLiteral("6,01 (1.000 pts.)"));
        // With the flag off the brackets go. It is a global, so this also leaves it off for the
        // tests that follow.
        gDual = false;
        QCOMPARE(ImporteDual(Valor(6.01)), QStringLiteral("6,01"));
    }
};

// Calculations on plain values: no company is created here, and what a function reads from the
// globals is set by its own test.
class PruebaLetrasYFechas : public QObject {
    Q_OBJECT
private slots:
    void letras_data() {
        QTest::addColumn<double>("importe");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << 0.0 << 2 << QStringLiteral("CERO EUROS");
        // The spaces are part of the expected text. "UN" and "UNA" bring one before them, which is
        // why 21 reads "VEINTI UN" and 31 has two spaces after the "Y".
        QTest::newRow("1 euro") << 1.0 << 2 << QStringLiteral(" UN EUROS");
        QTest::newRow("1 peseta") << 1.0 << 1 << QStringLiteral(" UNA PESETAS");
        QTest::newRow("15") << 15.0 << 2 << QStringLiteral("QUINCE EUROS");
        QTest::newRow("17") << 17.0 << 2 << QStringLiteral("DIECISIETE EUROS");
        QTest::newRow("20") << 20.0 << 2 << QStringLiteral("VEINTE EUROS");
        QTest::newRow("21") << 21.0 << 2 << QStringLiteral("VEINTI UN EUROS");
        QTest::newRow("22") << 22.0 << 2 << QStringLiteral("VEINTIDOS EUROS");
        QTest::newRow("31") << 31.0 << 2 << QStringLiteral("TREINTA Y  UN EUROS");
        QTest::newRow("100") << 100.0 << 2 << QStringLiteral("CIEN EUROS");
        QTest::newRow("101") << 101.0 << 2 << QStringLiteral("CIENTO  UN EUROS");
        QTest::newRow("116") << 116.0 << 2 << QStringLiteral("CIENTO DIECISEIS EUROS");
        // The peseta is feminine, and the hundreds agree with it. The hundreds also bring a space
        // after them, so two stand before the currency.
        QTest::newRow("500 pesetas") << 500.0 << 1 << QStringLiteral("QUINIENTAS  PESETAS");
        // One thousand is "MIL" alone, without "UN" before it.
        QTest::newRow("1000") << 1000.0 << 2 << QStringLiteral(" MIL  EUROS");
        QTest::newRow("1100") << 1100.0 << 2 << QStringLiteral(" MIL CIEN EUROS");
        QTest::newRow("21000") << 21000.0 << 2 << QStringLiteral("VEINTIUN MIL  EUROS");
        // The gender reaches the thousands too: "DOSCIENTAS" and not "DOSCIENTOS".
        QTest::newRow("200000 pesetas") << 200000.0 << 1 << QStringLiteral("DOSCIENTAS  MIL  PESETAS");
        // One million has its own singular; from two on the word is "MILLONES".
        QTest::newRow("un millón") << 1000000.0 << 2 << QStringLiteral("UN MILLON  EUROS");
        QTest::newRow("dos mil millones") << 2000000000.0 << 2 << QStringLiteral("DOS MIL  MILLONES  EUROS");
        QTest::newRow("1234,56") << 1234.56 << 2 << QStringLiteral(" MIL DOSCIENTOS TREINTA Y CUATRO EUROS CINCUENTA Y SEIS CENTIMOS");
        QTest::newRow("0,5") << 0.5 << 2 << QStringLiteral("CERO EUROS CINCUENTA CENTIMOS");
        // The cents take the gender of the main unit as well, "UNA" for 0,21 pesetas.
        QTest::newRow("céntimos de peseta") << 0.21 << 1 << QStringLiteral("CERO PESETAS VEINTI UNA CENTIMOS");
        // Rounding to cents comes before the split: 5,999 is 6,00, so the whole part rises to six
        // and no cents are named.
        QTest::newRow("5,999 redondea") << 5.999 << 2 << QStringLiteral("SEIS EUROS");
        // 2,675 is 2,67499999… in binary: the cents round on the decimal value.
        QTest::newRow("2,675 redondea al alza") << 2.675 << 2 << QStringLiteral("DOS EUROS SESENTA Y OCHO CENTIMOS");
        // The sign is said once in front, and the rest reads as for the positive amount.
        QTest::newRow("negativo") << -25.5 << 2 << QStringLiteral("MENOS VEINTICINCO EUROS CINCUENTA CENTIMOS");
        // The whole part stays in double: 16777217 is not written as 2^24 = 16777216.
        QTest::newRow("16777217,5") << 16777217.5 << 2
                                    << QStringLiteral("DIECISEIS MILLONES SETECIENTOS SETENTA Y SIETE MIL DOSCIENTOS DIECISIETE EUROS "
                                                      "CINCUENTA CENTIMOS");
    }
    void letras() {
        QFETCH(double, importe);
        QFETCH(int, moneda);
        QFETCH(QString, texto);
        QCOMPARE(ImporteEnLetra(exacto::Decimal::DeDoble(importe), moneda), texto);
    }

    // Moves a due date forward to one of the customer's two payment days, where 0 stands for a day
    // not set. Either day may lie past the end of a short month.
    void vencimientos_data() {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("dia1");
        QTest::addColumn<int>("dia2");
        QTest::addColumn<QDate>("vence");
        QTest::newRow("antes del primero") << QDate(2026, 3, 10) << 15 << 30 << QDate(2026, 3, 15);
        QTest::newRow("entre los dos") << QDate(2026, 3, 20) << 15 << 30 << QDate(2026, 3, 30);
        // The 31st is past both days, so the date goes to the first payment day of the next month.
        QTest::newRow("después de ambos") << QDate(2026, 3, 31) << 15 << 30 << QDate(2026, 4, 15);
        // The days are tried in the order given and not by size: the 22nd would come sooner, but
        // 25 is the first day and still lies ahead.
        QTest::newRow("el primero manda") << QDate(2026, 3, 20) << 25 << 22 << QDate(2026, 3, 25);
        // The next month may fall in the next year: from December 20 the 5th is that of January
        // 2027.
        QTest::newRow("fin de año") << QDate(2026, 12, 20) << 5 << 15 << QDate(2027, 1, 5);
        // February has no 30th, so the day is cut to the last of the month, the 28th, and does not
        // run over into March. In a leap year the same day gives the 29th.
        QTest::newRow("febrero común") << QDate(2026, 2, 10) << 5 << 30 << QDate(2026, 2, 28);
        QTest::newRow("febrero bisiesto") << QDate(2028, 2, 10) << 5 << 30 << QDate(2028, 2, 29);
        QTest::newRow("enero 31") << QDate(2026, 1, 10) << 5 << 31 << QDate(2026, 1, 31);
        QTest::newRow("abril no tiene 31") << QDate(2026, 4, 10) << 5 << 31 << QDate(2026, 4, 30);
        // With no first day the second serves alone. The 3rd is already past on March 5, so it
        // moves to April 3.
        QTest::newRow("solo el segundo, pasado") << QDate(2026, 3, 5) << 0 << 3 << QDate(2026, 4, 3);
        // A date already on its payment day stays: it is not pushed on by a month.
        QTest::newRow("solo el segundo, el mismo día") << QDate(2026, 3, 5) << 0 << 5 << QDate(2026, 3, 5);
        // The mirror case, with just the first day set: the 10th is past on June 20 and gives July
        // 10.
        QTest::newRow("un solo día") << QDate(2026, 6, 20) << 10 << 0 << QDate(2026, 7, 10);
    }
    void vencimientos() {
        QFETCH(QDate, fecha);
        QFETCH(int, dia1);
        QFETCH(int, dia2);
        QFETCH(QDate, vence);
        QCOMPARE(AjustarVencimiento(fecha, dia1, dia2), vence);
    }

    void multiplos_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("multiplo");
        QTest::addColumn<float>("resultado");
        // The rounding goes up to the next multiple and not to the nearest: 0,1 with a step of 1
        // gives 1, further down.
        QTest::newRow("sube a medio") << QStringLiteral("2,3") << QStringLiteral("0,5") << 2.5f;
        QTest::newRow("ya es múltiplo") << QStringLiteral("2,5") << QStringLiteral("0,5") << 2.5f;
        // With a step of zero, or an empty one as in the next row, there is no multiple to go to
        // and the value comes back as it was.
        QTest::newRow("paso cero") << QStringLiteral("2,3") << QStringLiteral("0") << 2.3f;
        QTest::newRow("paso vacío") << QStringLiteral("2,3") << QString() << 2.3f;
        QTest::newRow("paso uno") << QStringLiteral("0,1") << QStringLiteral("1") << 1.0f;
        QTest::newRow("céntimos") << QStringLiteral("1,234") << QStringLiteral("0,01") << 1.24f;
        // A value that is already a multiple must stay. An error in the last binary digit of the
        // quotient, taken as a remainder, would lift it to 1,24.
        QTest::newRow("céntimo exacto") << QStringLiteral("1,23") << QStringLiteral("0,01") << 1.23f;
        // Neither 0,3 nor 0,1 is exact in binary, yet the result must be 0,3 and not the next
        // step, 0,4.
        QTest::newRow("múltiplo binario") << QStringLiteral("0,3") << QStringLiteral("0,1") << 0.3f;
    }
    void multiplos() {
        QFETCH(QString, valor);
        QFETCH(QString, multiplo);
        QFETCH(float, resultado);
        // The amounts come as text with a decimal comma, which is read by these globals. They are
        // set here because no company is created in this class.
        gSeparadorDecimal = QLatin1Char(',');
        gSeparadorMiles = QLatin1Char('.');
        QCOMPARE(RedondearAMultiplo(valor, multiplo), resultado);
    }
};

REGISTRAR_PRUEBA(PruebaTotales)
REGISTRAR_PRUEBA(PruebaLetrasYFechas)

}  // namespace PRUEBA_UNICA

#include "tst_Totales.moc"
