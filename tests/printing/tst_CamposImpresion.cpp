// The names of the header area and their texts as a printed page and the
// HTML page show them: company, party, document and record items, on one
// small company. Euros are the main currency (2 decimals), pesetas the other
// (0 decimals) at 166,386.

#include "calc/modLetras.h"
#include "core/Opciones.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "printing/modCamposImpresion.h"
#include "printing/modImprimirDocumento.h"
#include "printing/modPaginaImpresa.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

using db::Valor;
using pruebas::Registro;

namespace {

const QString kCabecera = QStringLiteral("Cabecera");
// This name and the next serve both as the table the rows go to and as the 'fichero' of a format,
// so the two uses cannot drift apart.
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kRecibos = QStringLiteral("Recibos de Clientes");

// About 100 characters, five times the limit of 20 that textosLargos sets: if the company's text
// were cut like the other memos, it would come out in several pieces.
const QString kObservacionesEmpresa = QStringLiteral(
    "Inscrita en el Registro Mercantil de Barcelona. Horario de taller de lunes a viernes, de ocho a tres.");
// 45 characters: pieces of 20, 20 and 5 at a limit of 20.
const QString kObservacionesObra = QStringLiteral("Puertas de roble macizo con herrajes de latón");

// The company: clients 1 (zone 3 Norte, full account) and 2 (zone 0, which
// has no row, account without check digits); supplier 1; work 7; payment
// method 2; agent 4; cash box 1; employee 5; work type 6.
//  sales invoices: 1500023 (client 1, everything), 23 (client 2, "D", postal
//  code 0), 24 (client 99, none such, "p"), 25 (no client, Null carriage and
//  postal code)
//  purchase invoice 7 of supplier 1
//  receipts 5 (100 €, client 1, cash box 1), 6 (16.639 pts, cash box 9, none such), 7 (1.234,50 €),
//  8 (no amount)
//  work report 3: 2 hours at 30 € = 60,00
void Filas() {
    // The company's row is already there, so it is updated and not added. Its postal code is the
    // number 8001, which has to print as "08001".
    BaseDatosCompartida().Execute(
        "UPDATE [Datos Empresa] SET [Codigo Postal] = 8001, [NIF] = 'B12345678', "
        "[Registro Mercantil] = 'Tomo 1234, Folio 56', [Observaciones] = ?",
        {Valor(kObservacionesEmpresa)});
    // Code and name both show on paper: "Zona Cliente" prints "3 - Norte".
    Registro(QStringLiteral("Zonas"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Norte")}});
    // The account is stored in five parts. "CC Para Imprimir Cliente" joins them and groups them
    // by four: ES91, 2100, 0418, then 45 and 0200051332 as 4502 0005 1332.
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1},
                                          {QStringLiteral("Razon Social"), QStringLiteral("Maderas del Norte S.L.")},
                                          {QStringLiteral("Codigo Postal"), 8001},
                                          {QStringLiteral("Zona"), 3},
                                          {QStringLiteral("Persona Contacto"), QStringLiteral("Ana Ruiz")},
                                          {QStringLiteral("IBAN"), QStringLiteral("ES91")},
                                          {QStringLiteral("Entidad"), QStringLiteral("2100")},
                                          {QStringLiteral("Sucursal"), QStringLiteral("0418")},
                                          {QStringLiteral("DC"), QStringLiteral("45")},
                                          {QStringLiteral("Cuenta"), QStringLiteral("0200051332")}});
    // Two kinds of zero meet here: the postal code is the number 0 and prints nothing, while the
    // "DC" is the text "00" and prints as it stands.
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 2},
                                          {QStringLiteral("Razon Social"), QStringLiteral("Cliente sin zona")},
                                          {QStringLiteral("Codigo Postal"), 0},
                                          {QStringLiteral("Zona"), 0},
                                          {QStringLiteral("IBAN"), QStringLiteral("ES91")},
                                          {QStringLiteral("Entidad"), QStringLiteral("2100")},
                                          {QStringLiteral("Sucursal"), QStringLiteral("0418")},
                                          {QStringLiteral("DC"), QStringLiteral("00")},
                                          {QStringLiteral("Cuenta"), QStringLiteral("0200051332")}});
    // The supplier has the same code 1 as the first client but another name, so a lookup in the
    // wrong table would show in the text.
    Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 1},
                                             {QStringLiteral("Razon Social"), QStringLiteral("Tableros del Sur")},
                                             {QStringLiteral("Codigo Postal"), 8001}});
    // The work's memo is the same text as that of invoice 1500023, so textosLargos can expect the
    // same pieces from both sources.
    Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7},
                                       {QStringLiteral("Nombre"), QStringLiteral("Reforma Calle Mayor")},
                                       {QStringLiteral("Observaciones"), kObservacionesObra}});
    Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Contado")}});
    Registro(QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Nombre"), QStringLiteral("Agente Norte")}});
    Registro(QStringLiteral("Cajas"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Caja Central")}});
    Registro(QStringLiteral("Empleados"), {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Luis Pardo")}});
    Registro(QStringLiteral("Tipos de Trabajos"), {{QStringLiteral("Codigo"), 6}, {QStringLiteral("Nombre"), QStringLiteral("Montaje")}});

    // The number holds a two-digit prefix and a count of five digits: 1500023 prints as
    // "15/00023". This invoice fills the fields that the plain cases read.
    pruebas::Documento(kFacturas, 1500023,
                       {{QStringLiteral("Cliente"), 1},
                        {QStringLiteral("Obra"), 7},
                        {QStringLiteral("Forma de Pago"), 2},
                        {QStringLiteral("Representante"), 4},
                        {QStringLiteral("Tipo Portes"), QStringLiteral("P")},
                        {QStringLiteral("Codigo Postal"), 8001},
                        {QStringLiteral("Poblacion"), QStringLiteral("Girona")},
                        {QStringLiteral("Fecha"), QDate(2015, 3, 5)},
                        {QStringLiteral("Facturado"), true},
                        {QStringLiteral("Gastos"), 1500.0f},
                        {QStringLiteral("Descuento PP"), 12.5f},
                        {QStringLiteral("Observaciones"), kObservacionesObra}},
                       {});
    // The work is left out here, and the rows for "Nombre Obra" and "Obra" depend on that. A
    // number below 100000 prints with the prefix 00.
    pruebas::Documento(kFacturas, 23,
                       {{QStringLiteral("Cliente"), 2}, {QStringLiteral("Tipo Portes"), QStringLiteral("D")},
                        {QStringLiteral("Codigo Postal"), 0}},
                       {});
    // Client 99 has no row, which is a different case from the Null client of the next invoice:
    // here there is a code to look up but nothing to find.
    pruebas::Documento(kFacturas, 24, {{QStringLiteral("Cliente"), 99}, {QStringLiteral("Tipo Portes"), QStringLiteral("p")}}, {});
    // The Nulls are written out, so the result does not depend on what a new record would hold in
    // these fields.
    pruebas::Documento(kFacturas, 25,
                       {{QStringLiteral("Cliente"), Valor::Nulo()},
                        {QStringLiteral("Tipo Portes"), Valor::Nulo()},
                        {QStringLiteral("Codigo Postal"), Valor::Nulo()}},
                       {});
    pruebas::Documento(QStringLiteral("Facturas de Compra"), 7, {{QStringLiteral("Proveedor"), 1}}, {});
    // Stores one receipt in currency 1, pesetas, or 2, euros. The casts give the amount and the
    // currency the types used for these fields elsewhere in the tests.
    const auto recibo = [](int numero, double importe, int moneda, const pruebas::Campos& otros) {
        pruebas::Campos c{{QStringLiteral("Numero Recibo"), numero},
                          {QStringLiteral("Importe"), float(importe)},
                          {QStringLiteral("Moneda"), std::int16_t(moneda)}};
        // The fields that differ between receipts go after the three they share.
        c.insert(c.end(), otros.begin(), otros.end());
        Registro(kRecibos, c);
    };
    recibo(5, 100, 2, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Caja"), 1}});
    // 16.639 pesetas are the 100 euros of receipt 5 at 166,386, rounded: 100 x 166,386 = 16.638,6.
    // The two receipts can thus be checked against each other in both directions.
    recibo(6, 16639, 1, {{QStringLiteral("Caja"), 9}});
    recibo(7, 1234.5, 2, {});
    // The lambda turns its amount into a number, so the receipt with a Null amount is stored
    // directly.
    Registro(kRecibos, {{QStringLiteral("Numero Recibo"), 8}, {QStringLiteral("Importe"), Valor::Nulo()},
                        {QStringLiteral("Moneda"), std::int16_t(2)}});
    // There is no amount in the record: "Importe Parte" has to multiply the hours by the price, 2
    // x 30 = 60,00.
    Registro(QStringLiteral("Partes de Trabajo"), {{QStringLiteral("Numero Parte"), 3},
                                                   {QStringLiteral("Empleado"), 5},
                                                   {QStringLiteral("Tipo de Trabajo"), 6},
                                                   {QStringLiteral("Horas"), 2.0f},
                                                   {QStringLiteral("Precio"), 30.0f},
                                                   {QStringLiteral("Moneda"), std::int16_t(2)}});
}

// Filas is handed over as a function, not called here. It writes through the shared database, so
// it has to run while the company being prepared is the shared one.
QString Plantilla() { return pruebas::PlantillaConFilas(QStringLiteral("impresion"), Filas); }

}  // namespace

class PruebaCamposImpresion : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each data row as well, so a test may change rows, as
    // cuentaSinDigitosControl does, and leave the next one its starting company.
    void init() { pruebas::EmpresaEnEuros({}, Plantilla()); }

    void colorDeNombre_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QColor>("color");
        // A data row needs a visible tag, so the empty name gets "(vacío)"; the name under test
        // stays empty.
        const auto fila = [](const char* nombre, int r, int g, int b) {
            QTest::newRow(*nombre ? nombre : "(vacío)") << QString::fromUtf8(nombre) << QColor(r, g, b);
        };
        // The plain colours use 128 in their channels and the light ones 255 in the same channels:
        // "Rojo" is 128, 0, 0 and "Rojo claro" 255, 0, 0.
        fila("Negro", 0, 0, 0);
        fila("Azul", 0, 0, 128);
        fila("Verde", 0, 128, 0);
        fila("Aguamarina", 0, 128, 128);
        fila("Rojo", 128, 0, 0);
        fila("Fucsia", 128, 0, 128);
        fila("Amarillo", 128, 128, 0);
        // Not full white: 192 in the three channels. Full white is "Blanco brillante", and "Gris"
        // lies below at 128.
        fila("Blanco", 192, 192, 192);
        fila("Gris", 128, 128, 128);
        // The one light colour spelled with a capital C. The comparison is exact, so "Azul claro"
        // falls back to black further down.
        fila("Azul Claro", 0, 0, 255);
        fila("Verde claro", 0, 255, 0);
        fila("Aguamarina claro", 0, 255, 255);
        fila("Rojo claro", 255, 0, 0);
        fila("Fucsia claro", 255, 0, 255);
        fila("Amarillo claro", 255, 255, 0);
        fila("Blanco brillante", 255, 255, 255);
        // Compared exactly: another letter case or spacing is black.
        fila("azul Claro", 0, 0, 0);
        fila("Azul claro", 0, 0, 0);
        fila("Verde Claro", 0, 0, 0);
        fila("azul", 0, 0, 0);
        fila(" Rojo", 0, 0, 0);
        fila("", 0, 0, 0);
    }
    void colorDeNombre() {
        QFETCH(QString, nombre);
        QFETCH(QColor, color);
        // An unknown name is no error; it gives the same black as "Negro".
        QCOMPARE(ColorDeNombre(nombre), color);
    }

    // A piece ends after the last blank among its first n characters and keeps that blank, so the
    // pieces joined together give back the text.
    void cortarEnPiezas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("piezas");
        // Seventy characters without a blank; the different last letter would show if the end were
        // lost.
        const QString setenta = QString(69, QLatin1Char('a')) + QLatin1Char('b');
        // A text of exactly n characters is left whole; cutting starts at n + 1.
        QTest::newRow("exactly n") << setenta << 70 << QStringList{setenta};
        // The blank is character 70 and still counts as within the limit, so it closes the first
        // piece.
        QTest::newRow("blank at n") << QString(69, QLatin1Char('a')) + QStringLiteral(" z") << 70
                                    << QStringList{QString(69, QLatin1Char('a')) + QLatin1Char(' '), QStringLiteral("z")};
        // The first ten characters are "uno dos tr", whose last blank is the eighth. The rest
        // starts again at "tres cuatr", with its blank fifth.
        QTest::newRow("last blank within n") << QStringLiteral("uno dos tres cuatro") << 10
                                             << QStringList{QStringLiteral("uno dos "), QStringLiteral("tres "),
                                                            QStringLiteral("cuatro")};
        // The cut falls on the first of two blanks: the next piece begins with the second.
        QTest::newRow("two blanks") << QStringLiteral("abcd  efgh") << 5
                                    << QStringList{QStringLiteral("abcd "), QStringLiteral(" efgh")};
        // Without a blank the cut is made at the limit itself: 4, 4 and the 2 left over.
        QTest::newRow("no blank: cut at n") << QStringLiteral("abcdefghij") << 4
                                            << QStringList{QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij")};
        // A line break counts as one ordinary character: "ab", the break and "c" make up the four
        // of the first piece.
        QTest::newRow("line breaks are no blanks") << QStringLiteral("ab\ncd\nef") << 4
                                                   << QStringList{QStringLiteral("ab\nc"), QStringLiteral("d\nef")};
        // A limit of 0 or less means no limit.
        QTest::newRow("n 0: whole") << QStringLiteral("uno dos") << 0 << QStringList{QStringLiteral("uno dos")};
        QTest::newRow("n negative: whole") << QStringLiteral("uno dos") << -3 << QStringList{QStringLiteral("uno dos")};
        // An empty text gives one empty piece, not an empty list.
        QTest::newRow("empty") << QString() << 70 << QStringList{QString()};
    }
    void cortarEnPiezas() {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QFETCH(QStringList, piezas);
        QCOMPARE(CortarEnPiezas(texto, n), piezas);
    }

    // One header item of a format for 'fichero', printed for record 'numero'
    // on the recording printer and laid out as the HTML page: the texts each
    // shows ('textos' both, or 'html' where the page differs).
    void itemCabecera_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("monedaPrincipal");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("html");
        // Takes separate expectations for the printer and for the page. The main currency is euros
        // (2) unless a row says otherwise.
        const auto dos = [](const char* nombre, const QString& fichero, int numero, const char* campo,
                            const QStringList& textos, const QStringList& html, int moneda = 2) {
            QTest::newRow(nombre) << fichero << numero << QString::fromUtf8(campo) << moneda << textos << html;
        };
        // The usual case: the printer and the page show the same texts.
        const auto fila = [&dos](const char* nombre, const QString& fichero, int numero, const char* campo,
                                 const QStringList& textos, int moneda = 2) {
            dos(nombre, fichero, numero, campo, textos, textos, moneda);
        };
        // An empty list means that no text is printed at all, which is not the same as one empty
        // text.
        const QStringList nada;
        const auto uno = [](const char* t) { return QStringList{QString::fromUtf8(t)}; };

        fila("Numero", kFacturas, 1500023, "Numero", uno("15/00023"));
        // The count is padded to five digits and the missing prefix to two.
        fila("Numero of 23", kFacturas, 23, "Numero", uno("00/00023"));
        // Invoice 999 is not stored. The rows "without record" show which items need the record
        // and which do without it.
        fila("Numero without record", kFacturas, 999, "Numero", nada);
        fila("Tipo Portes P", kFacturas, 1500023, "Tipo Portes", uno("PAGADOS"));
        fila("Tipo Portes D", kFacturas, 23, "Tipo Portes", uno("DEBIDOS"));
        // Just the capital "P" means paid: the small letter, "D" and Null all print "DEBIDOS".
        fila("Tipo Portes p", kFacturas, 24, "Tipo Portes", uno("DEBIDOS"));
        fila("Tipo Portes Null", kFacturas, 25, "Tipo Portes", uno("DEBIDOS"));
        // Padded with a zero to five digits, as Spanish postal codes are written.
        fila("Codigo Postal", kFacturas, 1500023, "Codigo Postal", uno("08001"));
        // The padding must not turn a code of 0 into "00000"; 0 and Null print nothing.
        fila("Codigo Postal 0", kFacturas, 23, "Codigo Postal", nada);
        fila("Codigo Postal Null", kFacturas, 25, "Codigo Postal", nada);
        fila("Codigo Postal Empresa", kFacturas, 1500023, "Codigo Postal Empresa", uno("08001"));
        fila("Numero Pagina", kFacturas, 1500023, "Numero Pagina", uno("1"));
        // The page number comes from the page, yet it is held back too when there is no record.
        fila("Numero Pagina without record", kFacturas, 999, "Numero Pagina", nada);
        // "Registro Mercantil Empresa" is one character longer than an item's name can be.
        fila("Reg. Mercantil Empresa", kFacturas, 1500023, "Reg. Mercantil Empresa", uno("Tomo 1234, Folio 56"));
        // This is the full name cut to 25 characters, and it has to find the same company field.
        fila("Registro Mercantil Empres", kFacturas, 1500023, "Registro Mercantil Empres", uno("Tomo 1234, Folio 56"));
        // Company items read the company's own data, so they print even when the document is not
        // there.
        fila("company item without record", kFacturas, 999, "NIF Empresa", uno("B12345678"));
        fila("Observaciones Empresa never cut", kFacturas, 1500023, "Observaciones Empresa", QStringList{kObservacionesEmpresa});
        fila("Nombre Obra", kFacturas, 1500023, "Nombre Obra", uno("Reforma Calle Mayor"));
        // Invoice 23 names no work, so there is no name to look up.
        fila("Nombre Obra without work", kFacturas, 23, "Nombre Obra", nada);
        fila("Nombre Forma de Pago", kFacturas, 1500023, "Nombre Forma de Pago", uno("Contado"));
        fila("Nombre Representante", kFacturas, 1500023, "Nombre Representante", uno("Agente Norte"));
        fila("Nombre Empleado", QStringLiteral("Partes de Trabajo"), 3, "Nombre Empleado", uno("Luis Pardo"));
        fila("Nombre Tipo de Trabajo", QStringLiteral("Partes de Trabajo"), 3, "Nombre Tipo de Trabajo", uno("Montaje"));
        fila("Importe Parte", QStringLiteral("Partes de Trabajo"), 3, "Importe Parte", uno("60,00"));
        // A receipt has no hours or price to multiply, so the item stays out.
        fila("Importe Parte of a receipt", kRecibos, 5, "Importe Parte", nada);
        // A dot for the thousands, a comma for the decimals, and two decimals because the receipt
        // is in euros.
        fila("Importe", kRecibos, 7, "Importe", uno("1.234,50"));
        // The receipt's own currency sets the decimals: pesetas have none, although the main
        // currency here is euros.
        fila("Importe in pesetas", kRecibos, 6, "Importe", uno("16.639"));
        fila("Importe of a document", kFacturas, 1500023, "Importe", nada);
        fila("Importe en Letra", kRecibos, 5, "Importe en Letra", uno("#CIEN EUROS#"));
        // The target is the currency that is not the main one. With pesetas as main it is euros:
        // 16639 / 166,386 = 100,002, printed as 100,00.
        fila("Importe en Euros of pesetas", kRecibos, 6, "Importe en Euros", uno("100,00"), 1);
        // With euros as main the same item gives pesetas, whatever its name says: 100 x 166,386 =
        // 16.638,6, printed as 16.639.
        fila("Importe en Euros of euros", kRecibos, 5, "Importe en Euros", uno("16.639"), 2);
        // An amount already in the other currency is not converted again.
        fila("Importe en Euros of euros in pesetas", kRecibos, 5, "Importe en Euros", uno("100,00"), 1);
        // The receipt is already in pesetas, the target here, so its amount stays as it is.
        fila("Importe en Euros of pesetas in euros", kRecibos, 6, "Importe en Euros", uno("16.639"), 2);
        // A Null amount counts as zero, and the zero is written in the target currency: "0" in
        // pesetas.
        fila("Importe en Euros of no amount", kRecibos, 8, "Importe en Euros", uno("0"), 2);
        fila("Importe en Euros without record", kRecibos, 999, "Importe en Euros", nada);
        // The page converts the amount a record without one has: none, the target currency's zero.
        dos("Importe en Euros of a document", kFacturas, 1500023, "Importe en Euros", nada, uno("0"), 2);
        // With pesetas as main the target is euros, so the page's zero has two decimals.
        dos("Importe en Euros of a document in pesetas", kFacturas, 1500023, "Importe en Euros", nada, uno("0,00"), 1);
        // A kind only the page prints; this company file has no table for it.
        dos("Partes de Asistencia without its table", QStringLiteral("Partes de Asistencia"), 1, "NIF Empresa", nada,
            uno("B12345678"));
        fila("a field of Partes de Asistencia without its table", QStringLiteral("Partes de Asistencia"), 1, "Numero Pagina",
             nada);
        fila("record field", kFacturas, 1500023, "Poblacion", uno("Girona"));
        // Fields of the record are found in any letter case, unlike the client items further down.
        fila("record field of another case", kFacturas, 1500023, "poblacion", uno("Girona"));
        fila("a Yes/No field", kFacturas, 1500023, "Facturado", uno("Si"));
        // Invoice 23 does not set the field, and unset reads as "No".
        fila("a Yes/No field off", kFacturas, 23, "Facturado", uno("No"));
        fila("a date field", kFacturas, 1500023, "Fecha", uno("05-03-2015"));
        // A whole number gets its thousands dot but no decimals; the next row shows a fraction
        // keeping just the digits it has.
        fila("a whole Single field", kFacturas, 1500023, "Gastos", uno("1.500"));
        fila("a Single field with a fraction", kFacturas, 1500023, "Descuento PP", uno("12,5"));
        // Ordinary number fields print their zero. The blank for 0 above belongs to the postal
        // code.
        fila("a Long field of 0", kFacturas, 23, "Obra", uno("0"));
        fila("a record field without record", kFacturas, 999, "Poblacion", nada);
        // A name that matches no field prints nothing, and the rest of the run goes on.
        fila("no such field", kFacturas, 1500023, "Poblacion Cliente X", nada);

        // Client items are looked up through the client code of the document, in the client's own
        // row.
        fila("Razon Social Cliente", kFacturas, 1500023, "Razon Social Cliente", uno("Maderas del Norte S.L."));
        fila("Persona Contacto Cliente", kFacturas, 1500023, "Persona Contacto Cliente", uno("Ana Ruiz"));
        fila("Codigo Postal Cliente", kFacturas, 1500023, "Codigo Postal Cliente", uno("08001"));
        fila("Codigo Postal Cliente 0", kFacturas, 23, "Codigo Postal Cliente", nada);
        // The code 99 is there but its row is not; the item stays blank like one with no code.
        fila("Codigo Postal Cliente of no client", kFacturas, 24, "Codigo Postal Cliente", nada);
        fila("Zona Cliente", kFacturas, 1500023, "Zona Cliente", uno("3 - Norte"));
        // Zone 0 has no row, so not even the code is printed: no "0 - ".
        fila("Zona Cliente of no zone", kFacturas, 23, "Zona Cliente", nada);
        fila("Zona Cliente of no client", kFacturas, 24, "Zona Cliente", nada);
        // With a Null client there is no row from which to take a zone.
        fila("Zona Cliente of a Null client", kFacturas, 25, "Zona Cliente", nada);
        fila("IBAN Banco Cliente", kFacturas, 1500023, "IBAN Banco Cliente", uno("ES91"));
        // This is text, so its zeros stay, unlike the number 0 of a postal code.
        fila("DC Banco Cliente 00", kFacturas, 23, "DC Banco Cliente", uno("00"));
        fila("CC Para Imprimir Cliente", kFacturas, 1500023, "CC Para Imprimir Cliente",
             uno("ES91 2100 0418 4502 0005 1332"));
        // The client items compare their names exactly, and no field of the invoice has this name
        // either, so nothing is found.
        fila("a party item in other letter case", kFacturas, 1500023, "razon social cliente", nada);
        fila("Razon Social Cliente of no client", kFacturas, 24, "Razon Social Cliente", nada);
        fila("a client item of a receipt", kRecibos, 5, "Razon Social Cliente", uno("Maderas del Norte S.L."));
        // The document's side decides which party is read: clients for sales, suppliers for
        // purchases. Client 1 and supplier 1 both exist, so a mix-up would print a name.
        fila("a supplier item in a sales header", kFacturas, 1500023, "Razon Social Proveedor", nada);
        fila("a client item in a purchase header", QStringLiteral("Facturas de Compra"), 7, "Razon Social Cliente", nada);
        fila("Razon Social Proveedor", QStringLiteral("Facturas de Compra"), 7, "Razon Social Proveedor", uno("Tableros del Sur"));
        fila("Codigo Postal Proveedor", QStringLiteral("Facturas de Compra"), 7, "Codigo Postal Proveedor", uno("08001"));
        fila("Nombre Caja", kRecibos, 5, "Nombre Caja", uno("Caja Central"));
        // Receipt 6 points to cash box 9, which has no row.
        fila("Nombre Caja of no cash box", kRecibos, 6, "Nombre Caja", nada);
        fila("Nombre Caja in a document", kFacturas, 1500023, "Nombre Caja", nada);
    }
    void itemCabecera() {
        QFETCH(QString, fichero);
        QFETCH(int, numero);
        QFETCH(QString, campo);
        QFETCH(int, monedaPrincipal);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, html);
        // Set before printing, because it decides which currency "Importe en Euros" converts to.
        gMonedaPrincipal = static_cast<std::int16_t>(monedaPrincipal);
        pruebas::Entorno entorno;
        // The format has this single item, so the texts recorded are the item's own and an empty
        // list is a clear result.
        pruebas::Formato(1, fichero);
        pruebas::Item(1, kCabecera, 1, campo, 2, 3);
        // The expected result depends on the kind of document alone: a number without a record
        // expects the same as one with it.
        QCOMPARE(ImprimirDocumento(1, numero, false), EsClaseImpresion(fichero));
        QCOMPARE(entorno.impresion.Textos(), textos);
        // The same format and record are laid out again as the page, whose texts may differ from
        // the printer's.
        const std::optional<DocumentoImpreso> pagina = pruebas::PaginaHTML(1, numero);
        // Checked first because the next line reads through it.
        QVERIFY(pagina);
        QCOMPARE(pruebas::TextosPagina(*pagina), html);
        COMPROBAR_MENSAJES(entorno);
    }

    void cuentaSinDigitosControl() {
        pruebas::Entorno entorno;
        // Emptied here rather than in Filas, because other rows need client 1 with its check
        // digits.
        BaseDatosCompartida().Execute("UPDATE [Clientes] SET [DC] = '' WHERE [Codigo] = 1");
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kCabecera, 1, QStringLiteral("CC Para Imprimir Cliente"), 2, 3);
        QVERIFY(ImprimirDocumento(1, 1500023, false));
        // Without the check digits the rest closes up and is grouped anew: 2100, 0418, then
        // 0200051332 as 0200 0513 32, with two digits in the last group.
        QCOMPARE(entorno.impresion.Textos(), QStringList{QStringLiteral("ES91 2100 0418 0200 0513 32")});
    }

    // A memo of the work, or of the record, in pieces at the item's pitch;
    // the company's observations in one text whatever their length.
    void textosLargos_data() {
        // The pitch between pieces grows with the font size: size x 28 / 567 cm, which is 0.49383
        // at size 10 and 0.59259 at 12.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<QStringList>("piezas");
        QTest::addColumn<QStringList>("verticales");
        // Cut after the last blank within 20 characters, the 45 fall into 17, 20 and 8. The second
        // piece is full, with its blank as the twentieth.
        const QStringList obra{QStringLiteral("Puertas de roble "), QStringLiteral("macizo con herrajes "),
                               QStringLiteral("de latón")};
        QTest::newRow("Observaciones Obra") << QStringLiteral("Observaciones Obra") << 10 << obra
                                            << QStringList{QStringLiteral("5.00000"), QStringLiteral("5.49383"),
                                                           QStringLiteral("5.98765")};
        // The same memo from the invoice itself, in a larger size: the pieces stay the same
        // because the limit counts characters, and just the distance between them changes.
        QTest::newRow("a memo of the record") << QStringLiteral("Observaciones") << 12 << obra
                                              << QStringList{QStringLiteral("5.00000"), QStringLiteral("5.59259"),
                                                             QStringLiteral("6.18518")};
        // One text at one height although the limit is 20, so the limit does not apply to the
        // company's memo.
        QTest::newRow("Observaciones Empresa") << QStringLiteral("Observaciones Empresa") << 10
                                               << QStringList{kObservacionesEmpresa} << QStringList{QStringLiteral("5.00000")};
    }
    void textosLargos() {
        QFETCH(QString, campo);
        QFETCH(int, tamano);
        QFETCH(QStringList, piezas);
        QFETCH(QStringList, verticales);
        pruebas::Entorno entorno;
        // The option is kept as text and has to be there before the printing that uses it.
        GuardarOpcion(QStringLiteral("ImprimirCaracteresLinea"), QStringLiteral("20"));
        pruebas::Formato(1, kFacturas);
        pruebas::Item(1, kCabecera, 1, campo, 2.5, 5, {{QString::fromUtf8("Tamaño"), std::uint8_t(tamano)}});
        QVERIFY(ImprimirDocumento(1, 1500023, false));
        QStringList textos, ys;
        // The recorder may hold other primitives than texts, so those are skipped.
        for (const impresion::Primitiva& p : entorno.impresion.primitivas) {
            if (p.tipo != impresion::Primitiva::Texto) continue;
            textos << p.texto;
            // Compared as text with five decimals, which leaves out the last digits of the
            // floating-point sums.
            ys << QString::number(p.y1, 'f', 5);
            // The pieces go straight down: they keep the item's horizontal place.
            QCOMPARE(p.x1, 2.5);
        }
        // The two lists were filled together, so equal positions in them speak of the same piece.
        QCOMPARE(textos, piezas);
        QCOMPARE(ys, verticales);
    }
};

REGISTRAR_PRUEBA(PruebaCamposImpresion)

}  // namespace PRUEBA_UNICA

#include "tst_CamposImpresion.moc"
