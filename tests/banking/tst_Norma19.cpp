// The norma 19 file: its records read back field by field, and the bank disk
// run with its prompts, range, filter, amounts and refusals.

#include "banking/norma19.h"
#include "banking/remesa.h"
#include "core/Opciones.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/ProgramaRetenido.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"
#include "support/TextosPagina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace PRUEBA_UNICA {

using db::Valor;
using ui::Respuesta;

namespace {

// Cuts 162-character records into named fields by a table of positions and compares them with
// expected values. The first test class hands remittances built in memory to norma19::Registros
// and looks at the records it returns. The second fills a company's database with receipts, queues
// the answers to the prompts, runs genera_disco_banco and reads the file back from the folder.
// Both take records apart through Leer, which depends on the table in Disposicion. Answers have to
// be queued before a run, and each disk case starts from the rows and the empty folder that init
// prepares.
struct Campo {
    const char* nombre;
    int desde;
    int ancho;
};

// The fields of each record type, from the published layout.
const std::map<QString, std::vector<Campo>>& Disposicion() {
    // Positions count from 1, and the fields of a type follow each other without a gap up to 162:
    // in 680, b2 starts at 155 and is 8 wide. A name that starts with "b" marks a field that must
    // stay blank, so a field with data needs another first letter. The keys leave out the first
    // digit of the code, which changes with the currency.
    static const std::map<QString, std::vector<Campo>> d = {
        {"180", {{"codigo", 1, 4}, {"identificador", 5, 12}, {"creacion", 17, 6}, {"b1", 23, 6}, {"nombre", 29, 40}, {"b2", 69, 20},
                 {"entidad", 89, 4}, {"oficina", 93, 4}, {"b3", 97, 66}}},
        {"380", {{"codigo", 1, 4}, {"identificador", 5, 12}, {"creacion", 17, 6}, {"cargo", 23, 6}, {"nombre", 29, 40},
                 {"cuenta", 69, 20}, {"b1", 89, 8}, {"procedimiento", 97, 2}, {"b2", 99, 64}}},
        {"680", {{"codigo", 1, 4}, {"identificador", 5, 12}, {"referencia", 17, 12}, {"titular", 29, 40}, {"cuenta", 69, 20},
                 {"importe", 89, 10}, {"b1", 99, 16}, {"concepto", 115, 40}, {"b2", 155, 8}}},
        {"880", {{"codigo", 1, 4}, {"identificador", 5, 12}, {"b1", 17, 72}, {"suma", 89, 10}, {"b2", 99, 6}, {"adeudos", 105, 10},
                 {"registros", 115, 10}, {"b3", 125, 38}}},
        {"980", {{"codigo", 1, 4}, {"identificador", 5, 12}, {"b1", 17, 52}, {"ordenantes", 69, 4}, {"b2", 73, 16}, {"suma", 89, 10},
                 {"b3", 99, 6}, {"adeudos", 105, 10}, {"registros", 115, 10}, {"b4", 125, 38}}},
    };
    return d;
}

// Finds the type by characters 2 to 4, so 5180 (euros) and 0180 (pesetas) share one layout. An
// unknown type gives an empty map, and the caller's at() then throws instead of comparing an empty
// text. mid counts from 0, hence desde - 1.
std::map<QString, QString> Leer(const QString& registro) {
    std::map<QString, QString> r;
    const auto it = Disposicion().find(registro.mid(1, 3));
    if (it == Disposicion().end()) return r;
    for (const Campo& c : it->second) r[QString::fromLatin1(c.nombre)] = registro.mid(c.desde - 1, c.ancho);
    return r;
}

// Every blank field of a record is blanks.
void ComprobarBlancos(const std::map<QString, QString>& r) {
    // QVERIFY2 leaves just this helper when a field is not blank: the test is marked as failed,
    // and the caller goes on with its next line.
    for (const auto& [nombre, valor] : r)
        if (nombre.startsWith(QLatin1Char('b'))) QVERIFY2(valor.trimmed().isEmpty(), qPrintable(nombre));
}

// leftJustified adds blanks but does not cut here: an expected text wider than its field keeps its
// length, and the comparison fails.
QString Relleno(const QString& t, int ancho) { return t.leftJustified(ancho, QLatin1Char(' ')); }

// The bank code has two digits and the branch six, so the records show how short and long parts
// are fitted to four. Every debt has the same client and invoice and an empty account; only the
// amount changes, 100 cents times its number.
norma19::Remesa RemesaPrueba(int adeudos) {
    norma19::Remesa r;
    r.empresa = QStringLiteral("Carpintería Peña");
    r.nif = QStringLiteral("B12345678");
    r.creacion = QDate(2026, 12, 15);
    r.cargo = QDate(2026, 12, 20);
    r.ordenante = {QStringLiteral("12"), QStringLiteral("123456"), QStringLiteral("45"), QStringLiteral("0200051332")};
    for (int i = 1; i <= adeudos; ++i) r.adeudos.push_back({37, QStringLiteral("Maderas Norte"), {}, 100 * i, 1500023});
    return r;
}

}  // namespace

// Works on remittances built in memory: no prompt, database or file takes part, so what is tested
// here is the content of the records alone.
class PruebaRegistrosNorma19 : public QObject {
    Q_OBJECT
private slots:
    void sinAdeudos() {
        const auto r = norma19::Registros(RemesaPrueba(0));
        // Without debts the four frame records remain: the presenter's header, the orderer's
        // header, the orderer's total and the general total.
        QCOMPARE(r.size(), std::size_t(4));
        for (const QString& x : r) QCOMPARE(x.size(), 162);
        const auto p = Leer(r[0]);
        QCOMPARE(p.at("codigo"), QStringLiteral("5180"));
        // The nine characters of the tax number and then 000, which makes the 12 of the field.
        QCOMPARE(p.at("identificador"), QStringLiteral("B12345678000"));
        QCOMPARE(p.at("creacion"), QStringLiteral("151226"));
        // In the bank's set: letters without their marks, "ñ" as "n".
        QCOMPARE(p.at("nombre"), Relleno(QStringLiteral("Carpinteria Pena"), 40));
        // A short code gets blanks on its right and a long one is cut: "12" becomes "12  " and
        // "123456" becomes "1234". The account of the next record is fitted in the same way, so
        // its later parts keep their places.
        QCOMPARE(p.at("entidad"), QStringLiteral("12  "));
        QCOMPARE(p.at("oficina"), QStringLiteral("1234"));
        ComprobarBlancos(p);
        const auto o = Leer(r[1]);
        QCOMPARE(o.at("cargo"), QStringLiteral("201226"));
        QCOMPARE(o.at("cuenta"), QStringLiteral("12  1234450200051332"));
        QCOMPARE(o.at("procedimiento"), QStringLiteral("02"));
        ComprobarBlancos(o);
        const auto t = Leer(r[2]), g = Leer(r[3]);
        // Three fields of ten digits joined: a sum of 0, 0 debts and 2 records, which are the
        // orderer's header and this total itself.
        QCOMPARE(t.at("suma") + t.at("adeudos") + t.at("registros"), QStringLiteral("000000000000000000000000000002"));
        QCOMPARE(g.at("ordenantes"), QStringLiteral("0001"));
        // The general count adds the presenter's header and its own record: 2 + 2 = 4.
        QCOMPARE(g.at("registros"), QStringLiteral("0000000004"));
        ComprobarBlancos(t);
        ComprobarBlancos(g);
    }

    void tresAdeudos() {
        norma19::Remesa remesa = RemesaPrueba(3);
        // In pesetas the codes start with 0 instead of 5. The amounts are not converted at this
        // level: 100 is still written as 0000000100.
        remesa.pesetas = true;
        remesa.adeudos[1].titular.clear();
        // A control code with one digit missing and an account two digits too long: the 4 gets a
        // blank on its right and the account loses its final 99, so the whole still takes 20
        // positions.
        remesa.adeudos[2].cuenta = {QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("4"), QStringLiteral("020005133299")};
        const auto r = norma19::Registros(remesa);
        QCOMPARE(r.size(), std::size_t(7));
        QStringList codigos;
        for (const QString& x : r) codigos << x.left(4);
        QCOMPARE(codigos, (QStringList{"0180", "0380", "0680", "0680", "0680", "0880", "0980"}));
        const auto a = Leer(r[2]);
        QCOMPARE(a.at("referencia"), QStringLiteral("000000000037"));
        QCOMPARE(a.at("titular"), Relleno(QStringLiteral("Maderas Norte"), 40));
        QCOMPARE(a.at("cuenta"), QString(20, QLatin1Char(' ')));  // an empty account
        QCOMPARE(a.at("importe"), QStringLiteral("0000000100"));
        // The text has 18 characters, and 22 blanks fill the 40 of the field.
        QCOMPARE(a.at("concepto"), QStringLiteral("FACTURA N. 1500023") + QString(22, QLatin1Char(' ')));
        ComprobarBlancos(a);
        QCOMPARE(Leer(r[3]).at("titular"), QString(40, QLatin1Char(' ')));
        QCOMPARE(Leer(r[4]).at("cuenta"), QStringLiteral("210004184 0200051332"));
        const auto t = Leer(r[5]), g = Leer(r[6]);
        // 100 + 200 + 300 = 600. The orderer's count takes in its header, the three debts and this
        // total, 5 in all; the general one adds the presenter's header and itself, 7.
        QCOMPARE(t.at("suma"), QStringLiteral("0000000600"));
        QCOMPARE(t.at("adeudos"), QStringLiteral("0000000003"));
        QCOMPARE(t.at("registros"), QStringLiteral("0000000005"));
        QCOMPARE(g.at("suma"), QStringLiteral("0000000600"));
        QCOMPARE(g.at("registros"), QStringLiteral("0000000007"));
    }

    void identificadoresYNombres_data() {
        QTest::addColumn<QString>("nif");
        QTest::addColumn<QString>("identificador");
        QTest::newRow("nueve o más") << QStringLiteral("B123456789X") << QStringLiteral("B12345678000");
        // The 000 follows the last character of a short number directly and the blanks go to the
        // end. The identifier keeps its 12 characters even when the number is empty.
        QTest::newRow("ocho") << QStringLiteral("1234567Z") << QStringLiteral("1234567Z000 ");
        QTest::newRow("vacío") << QString() << QStringLiteral("000         ");
    }
    void identificadoresYNombres() {
        QFETCH(QString, nif);
        QFETCH(QString, identificador);
        norma19::Remesa remesa = RemesaPrueba(1);
        remesa.nif = nif;
        // 43 characters, three more than the field holds: the final XYZ must be cut and not run
        // into the field behind it.
        remesa.empresa = QString(40, QLatin1Char('E')) + QStringLiteral("XYZ");
        // Headers, debts and totals alike carry the identifier at positions 5 to 16, so one check
        // serves for all the records.
        for (const QString& x : norma19::Registros(remesa)) QCOMPARE(x.mid(4, 12), identificador);
        QCOMPARE(Leer(norma19::Registros(remesa)[0]).at("nombre"), QString(40, QLatin1Char('E')));
    }

    // The receipts another remittance holds, named in the disk's closing
    // box: ten at most, with the count of the rest.
    void recibosDeOtraRemesaNombrados_data() {
        QTest::addColumn<int>("cuantos");
        QTest::addColumn<QString>("texto");
        const QString porQue = QStringLiteral(": están en la remesa que otro programa está haciendo ahora.");
        // An empty list gives an empty text, not a sentence that names no receipt.
        QTest::newRow("ninguno") << 0 << QString();
        QTest::newRow("uno") << 1 << QStringLiteral("No se ha incluido el recibo 101: está en la remesa que otro programa está haciendo ahora.");
        QTest::newRow("dos") << 2 << QStringLiteral("No se han incluido los recibos 101 y 102") + porQue;
        // The numbers start at 101, so the ten named end at 110 and 2000 - 10 = 1990 are left.
        // Here the total also goes in front of the list, which it does not for two receipts.
        QTest::newRow("dos mil") << 2000
                                 << QStringLiteral("No se han incluido 2000 recibos (101, 102, 103, 104, 105, 106, 107, 108, 109, 110 y 1990 más)") +
                                        porQue;
    }
    void recibosDeOtraRemesaNombrados() {
        QFETCH(int, cuantos);
        QFETCH(QString, texto);
        QStringList fuera;
        for (int i = 0; i < cuantos; ++i) fuera << QString::number(101 + i);
        QCOMPARE(norma19::TextoRecibosDeOtraRemesa(fuera), texto);
    }
};

// Runs the disk from its prompts to the finished file. The entorno member is shared by all the
// cases; init clears its scripted dialogs before each one, and the exact counts of prompts and
// boxes below rely on that.
class PruebaDiscoNorma19 : public QObject {
    Q_OBJECT
    pruebas::Entorno entorno;

    QString Carpeta() const { return QDir::current().absoluteFilePath(QStringLiteral("banco")); }
    QString Ruta() const { return Carpeta() + QStringLiteral("/CSB19_80"); }
    // The defaults take receipts 100 to 105 in any state, which leaves 106 outside.
    norma19::Disco Disco(const QString& desde = QStringLiteral("100"), const QString& hasta = QStringLiteral("105"),
                         const QString& estado = QStringLiteral("Todos")) const {
        // The currency is read when this is called, so a case in pesetas has to set
        // gMonedaPrincipal first.
        return {desde, hasta, estado, Carpeta(), QStringLiteral("Disco para Bancos según norma 19"), gMonedaPrincipal == 1};
    }
    // Queues the answers in the order the run asks for them: bank, branch, control digits and
    // account. Call it before the run, once for each run that gets as far as the prompts.
    void Cuenta() {
        for (const char* r : {"2100", "0418", "45", "0200051332"}) entorno.ui.ResponderEntrada(QString::fromLatin1(r));
    }
    // Latin-1 makes one character of each byte, so places in the text are places in the file.
    // chopped(1) drops the carriage return left by the split. A file that cannot be opened gives
    // an empty list, just as an empty file does; where the difference matters, a case also checks
    // the file itself.
    QStringList Registros() const {
        QFile f(Ruta());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList r;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) r << QString::fromLatin1(l.chopped(1));
        return r;
    }

private slots:
    void init() {
        entorno.ui.Limpiar();
        pruebas::EmpresaEnEuros();
        db::BaseDatos& bd = BaseDatosCompartida();
        bd.Execute("UPDATE \"Datos Empresa\" SET \"Nombre\" = 'Carpintería Peña', \"NIF\" = 'B12345678'");
        pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 37).Con(QStringLiteral("Razon Social"), QStringLiteral("Maderas Norte")).Guardar();
        // The cases count on these rows. There is no 102, 103 names a client that has no row, 104
        // is in pesetas (16638.6 / 166.386 = 100 euros) and 106 lies past the default range. The
        // invoice is ten times the receipt number, so the concept in the file tells which receipt
        // was written.
        const struct {
            int numero;
            float importe;
            int moneda;
            const char* estado;
            int cliente;
        } recibos[] = {{100, 1234.56f, 2, "Pendiente", 37}, {101, 125.40f, 2, "Pagado", 37}, {103, 123456.78f, 2, "Remesa", 99},
                       {104, 16638.6f, 1, "Pendiente", 37}, {105, 0.5f, 2, "Pendiente", 37}, {106, 9.0f, 2, "Pendiente", 37}};
        for (const auto& r : recibos)
            pruebas::Fila(bd, QStringLiteral("Recibos de Clientes")).Con(QStringLiteral("Numero Recibo"), r.numero)
                .Con(QStringLiteral("Cliente"), r.cliente).Con(QStringLiteral("Factura"), r.numero * 10)
                .Con(QStringLiteral("Importe"), r.importe).Con(QStringLiteral("Moneda"), std::int16_t(r.moneda))
                .Con(QStringLiteral("Estado"), QString::fromLatin1(r.estado)).Con(QStringLiteral("Entidad"), QStringLiteral("2100")).Guardar();
        // A disk left by the case before would hide a run that wrote nothing, and several cases
        // compare the folder's whole list of files.
        QDir(Carpeta()).removeRecursively();
        QDir().mkpath(Carpeta());
    }
    void cleanup() { COMPROBAR_MENSAJES(entorno); }

    void rango() {
        Cuenta();
        // The closing box appears before the run returns, so its answer is queued beforehand, like
        // those of the prompts.
        entorno.ui.Responder(Respuesta::Aceptar);
        QVERIFY(norma19::genera_disco_banco(Disco()));
        QCOMPARE(entorno.ui.Entradas().size(), 4);
        QCOMPARE(entorno.ui.Entradas().at(0).pregunta, QStringLiteral("Introduzca los 4 dígitos de la entidad: "));
        QCOMPARE(entorno.ui.Entradas().at(3).pregunta, QStringLiteral("Introduzca los 10 dígitos del número de cuenta: "));
        QCOMPARE(entorno.ui.Entradas().at(2).titulo, QStringLiteral("Disco para Bancos según norma 19"));
        QCOMPARE(entorno.ui.Entradas().at(1).defecto, QString());
        QCOMPARE(entorno.ui.Mensajes().last().texto, QStringLiteral("La generación del fichero fue completada correctamente."));
        const QStringList r = Registros();
        QCOMPARE(r.size(), 9);
        QStringList referencias, importes;
        // Records 0 and 1 are the headers, so the five debts are 2 to 6. The amounts start as
        // floats: 123456.78 is held as 123456.78125 and must still come out as 12345678 cents.
        for (int i = 2; i < 7; ++i) {
            importes << Leer(r[i]).at("importe");
            referencias << Leer(r[i]).at("concepto").trimmed();
        }
        QCOMPARE(referencias, (QStringList{"FACTURA N. 1000", "FACTURA N. 1010", "FACTURA N. 1030", "FACTURA N. 1040", "FACTURA N. 1050"}));
        // Cents from the stored number; a receipt kept in pesetas in euros.
        QCOMPARE(importes, (QStringList{"0000123456", "0000012540", "0012345678", "0000010000", "0000000050"}));
        QCOMPARE(Leer(r[4]).at("titular"), QString(40, QLatin1Char(' ')));  // client 99 is gone
        QCOMPARE(Leer(r[7]).at("adeudos"), QStringLiteral("0000000005"));
        // The 5 debts and the orderer's own two records make 7; with the presenter's header and
        // the general total they make 9.
        QCOMPARE(Leer(r[7]).at("registros"), QStringLiteral("0000000007"));
        QCOMPARE(Leer(r[8]).at("registros"), QStringLiteral("0000000009"));
        QCOMPARE(Leer(r[1]).at("cuenta"), QStringLiteral("21000418450200051332"));
        QFile f(Ruta());
        // 162 characters, a carriage return and a line feed are 164 bytes, and the last record has
        // its line end too.
        QCOMPARE(f.size(), qint64(9 * 164));
        // No receipt changes.
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pendiente'").Entero(), 4);
    }

    // The company's and the holder's names reach the file in the bank's
    // set, one character for each, the fields after them at their places,
    // and every byte of every record of the set.
    void juegoSepa_data() { pruebas::FilasJuegoSepa(); }
    void juegoSepa() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, sepa);
        db::BaseDatos& bd = BaseDatosCompartida();
        bd.Execute("UPDATE \"Datos Empresa\" SET \"Nombre\" = ?", {Valor(texto)});
        // The same text serves as company and as holder, so one expected name is compared in both
        // headers and in the debt.
        bd.Execute("UPDATE \"Clientes\" SET \"Razon Social\" = ? WHERE \"Codigo\" = 37", {Valor(texto)});
        Cuenta();
        entorno.ui.Responder(Respuesta::Aceptar);
        QVERIFY(norma19::genera_disco_banco(Disco(QStringLiteral("100"), QStringLiteral("100"))));
        QFile f(Ruta());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Kept as bytes and not decoded: a character written as two bytes would make the record
        // longer than 162 and push the later fields out of place.
        QList<QByteArray> l = f.readAll().split('\n');
        // One debt makes five records, and since the last one also ends in a line feed, the split
        // leaves a sixth, empty piece.
        QCOMPARE(l.size(), 6);
        QVERIFY(l.last().isEmpty());
        l.removeLast();
        for (QByteArray& x : l) {
            QVERIFY(x.endsWith('\r'));
            x.chop(1);
            QCOMPARE(x.size(), 162);
            QCOMPARE(pruebas::FueraDelJuegoSepa(x), QString());
        }
        const QByteArray nombre = sepa.leftJustified(40, ' ');
        // Offsets count from 0 here, so 28 is position 29 of the layout.
        QCOMPARE(l[0].mid(28, 40), nombre);
        QCOMPARE(l[0].mid(88, 8), QByteArray("21000418"));
        QCOMPARE(l[1].mid(28, 40), nombre);
        QCOMPARE(l[1].mid(68, 20), QByteArray("21000418450200051332"));
        QCOMPARE(l[2].mid(28, 40), nombre);
        // Account and amount read as one piece. The receipt has a bank code and nothing else of
        // its account, so 16 blanks stand between 2100 and the amount.
        QCOMPARE(l[2].mid(68, 30), QByteArray("2100                0000123456"));
        QCOMPARE(l[2].mid(114, 40), QByteArray("FACTURA N. 1000").leftJustified(40, ' '));
    }

    void filtroYLimites_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("adeudos");
        // Between 100 and 105 the pending receipts are 100, 104 and 105; 101 is paid and 103 is in
        // state Remesa.
        QTest::newRow("Pendiente") << QStringLiteral("100") << QStringLiteral("105") << QStringLiteral("Pendiente") << 3;
        QTest::newRow("iguales") << QStringLiteral("101") << QStringLiteral("101") << QStringLiteral("Todos") << 1;
    }
    void filtroYLimites() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, estado);
        QFETCH(int, adeudos);
        Cuenta();
        entorno.ui.Responder(Respuesta::Aceptar);
        QVERIFY(norma19::genera_disco_banco(Disco(desde, hasta, estado)));
        QCOMPARE(Registros().size(), adeudos + 4);
    }

    // A range with no receipt (of the state asked), or only receipts no bank
    // can charge: no file (an older one stays), and the disk says why.
    void nadaQueCargar_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("rango vacío") << QStringLiteral("200") << QStringLiteral("300") << QStringLiteral("Todos")
                                     << QStringLiteral("No hay ningún recibo entre los números 200 y 300.");
        // The one receipt in state Remesa is 103, just below this range: range and state must both
        // hold, and the message names both.
        QTest::newRow("ninguno en el estado") << QStringLiteral("104") << QStringLiteral("106") << QStringLiteral("Remesa")
                                              << QStringLiteral("No hay ningún recibo en estado Remesa entre los números 104 y 106.");
        // The state is compared as plain text: with its quotes it equals no receipt's state, and
        // the message gives it back whole.
        QTest::newRow("estado con comilla") << QStringLiteral("100") << QStringLiteral("105") << QStringLiteral("x' OR '1'='1")
                                            << QStringLiteral("No hay ningún recibo en estado x' OR '1'='1 entre los números 100 y 105.");
        QTest::newRow("solo negativos") << QStringLiteral("105") << QStringLiteral("107") << QStringLiteral("Pendiente")
                                        << QStringLiteral("No se ha generado el fichero: no queda ningún recibo que remesar.\r\nNo se han "
                                                          "incluido los recibos 105, 106 y 107: sus importes son cero o negativos, y el "
                                                          "banco no los puede cargar.");
    }
    void nadaQueCargar() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, estado);
        QFETCH(QString, mensaje);
        // A return's three receipts.
        db::BaseDatos& bd = BaseDatosCompartida();
        // With 107 added below, the three pending receipts from 105 to 107 are all negative. The
        // other rows of the table find no receipt before amounts come into it.
        bd.Execute("UPDATE \"Recibos de Clientes\" SET \"Importe\" = -65.28 WHERE \"Numero Recibo\" IN (105, 106)");
        pruebas::Fila(bd, QStringLiteral("Recibos de Clientes")).Con(QStringLiteral("Numero Recibo"), 107).Con(QStringLiteral("Cliente"), 37)
            .Con(QStringLiteral("Factura"), 1050).Con(QStringLiteral("Importe"), -65.31f).Con(QStringLiteral("Moneda"), std::int16_t(2))
            .Con(QStringLiteral("Estado"), QStringLiteral("Pendiente")).Con(QStringLiteral("Entidad"), QStringLiteral("2100")).Guardar();
        {
            // Known text under the disk's name: a run that emptied or replaced the file before it
            // knew there was something to charge would lose it.
            QFile viejo(Ruta());
            QVERIFY(viejo.open(QIODevice::WriteOnly));
            viejo.write("anterior");
        }
        Cuenta();
        entorno.ui.Responder(Respuesta::Aceptar);
        QVERIFY(!norma19::genera_disco_banco(Disco(desde, hasta, estado)));
        // The refusal is the only box; no message of success goes with it.
        QCOMPARE(entorno.ui.Mensajes().size(), 1);
        QCOMPARE(entorno.ui.Mensajes().last().texto, mensaje);
        QCOMPARE(entorno.ui.Mensajes().last().titulo, QStringLiteral("Disco para Bancos según norma 19"));
        QFile f(Ruta());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior"));
        // The older file is alone in the folder, so a run that gives up leaves no half-made file
        // beside it.
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files), QStringList{QStringLiteral("CSB19_80")});
    }

    // Receipts of 0 or less among the others: the file holds the others,
    // its totals theirs alone, and the closing box names those left out.
    void importesNoCobrables_data() {
        QTest::addColumn<QList<float>>("importes");  // receipts 105, 106 and 107
        QTest::addColumn<QStringList>("importesEscritos");
        // The sum of the written amounts alone: 123456 + 10000 = 133456 in the first row, where
        // counting the three returns would take off 19587, and 123456 + 10000 + 900 + 2000 =
        // 136356 in the second.
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("aviso");
        // 1234,56 and 16638,6 pesetas (100,00 euros) are pending in the range too.
        QTest::newRow("devolución entre cobros") << QList<float>{-65.28f, -65.28f, -65.31f} << QStringList{"0000123456", "0000010000"}
                                                 << QStringLiteral("0000133456")
                                                 << QStringLiteral("No se han incluido los recibos 105, 106 y 107: sus importes son cero o "
                                                                   "negativos, y el banco no los puede cargar.");
        // Zero is left out just as a negative amount is, while the receipts of 9 and 20 euros
        // beside it are written.
        QTest::newRow("recibo de 0,00") << QList<float>{0.0f, 9.0f, 20.0f} << QStringList{"0000123456", "0000010000", "0000000900", "0000002000"}
                                        << QStringLiteral("0000136356")
                                        << QStringLiteral("No se ha incluido el recibo 105: su importe es cero o negativo, y el banco no lo "
                                                          "puede cargar.");
    }
    void importesNoCobrables() {
        QFETCH(QList<float>, importes);
        QFETCH(QStringList, importesEscritos);
        QFETCH(QString, suma);
        QFETCH(QString, aviso);
        db::BaseDatos& bd = BaseDatosCompartida();
        // init has already stored 105 and 106 with amounts of its own; they go first so that each
        // number is there once, with the row's amount.
        bd.Execute("DELETE FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" IN (105, 106)");
        for (int i = 0; i < importes.size(); ++i)
            pruebas::Fila(bd, QStringLiteral("Recibos de Clientes")).Con(QStringLiteral("Numero Recibo"), 105 + i)
                .Con(QStringLiteral("Cliente"), 37).Con(QStringLiteral("Factura"), 1050).Con(QStringLiteral("Importe"), importes[i])
                .Con(QStringLiteral("Moneda"), std::int16_t(2)).Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
                .Con(QStringLiteral("Entidad"), QStringLiteral("2100")).Guardar();
        Cuenta();
        entorno.ui.Responder(Respuesta::Aceptar);
        // The state filter drops 101 and 103, so besides the row's three receipts only 100 and 104
        // can reach the file.
        QVERIFY(norma19::genera_disco_banco(Disco(QStringLiteral("100"), QStringLiteral("107"), QStringLiteral("Pendiente"))));
        QCOMPARE(entorno.ui.Mensajes().last().texto, QStringLiteral("La generación del fichero fue completada correctamente.\r\n") + aviso);
        const QStringList r = Registros();
        QCOMPARE(r.size(), importesEscritos.size() + 4);
        QStringList escritos;
        for (const QString& x : r)
            if (x.mid(1, 3) == QLatin1String("680")) escritos << Leer(x).at("importe");
        QCOMPARE(escritos, importesEscritos);
        // The orderer's total is the record before the last and the general total the last one;
        // with a single orderer both must give the same sum.
        const auto t = Leer(r[r.size() - 2]), g = Leer(r.last());
        QCOMPARE(t.at("suma"), suma);
        QCOMPARE(g.at("suma"), suma);
        QCOMPARE(t.at("adeudos").toInt(), importesEscritos.size());
        QCOMPARE(g.at("registros").toInt(), importesEscritos.size() + 4);
    }

    void carpetaConBarra() {
        norma19::Disco d = Disco();
        // The name is joined to the folder with a slash, and one that already ends in a slash must
        // still lead to the same CSB19_80.
        d.carpeta += QLatin1Char('/');
        Cuenta();
        entorno.ui.Responder(Respuesta::Aceptar);
        QVERIFY(norma19::genera_disco_banco(d));
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files), QStringList{QStringLiteral("CSB19_80")});
    }

    void pesetas() {
        gMonedaPrincipal = 1;
        Cuenta();
        entorno.ui.Responder(Respuesta::Aceptar);
        QVERIFY(norma19::genera_disco_banco(Disco(QStringLiteral("104"), QStringLiteral("104"))));
        const QStringList r = Registros();
        QCOMPARE(r[0].left(4), QStringLiteral("0180"));
        // Pesetas are written whole: 16638.6 rounds to 16639, with no two digits for cents. In
        // euros the same receipt gives 0000010000.
        QCOMPARE(Leer(r[2]).at("importe"), QStringLiteral("0000016639"));
    }

    // Not a number: the same prompt again; Cancel ends the run, an older file stays.
    void respuestas() {
        {
            QFile viejo(Ruta());
            QVERIFY(viejo.open(QIODevice::WriteOnly));
            viejo.write("anterior");
        }
        // The refused "21a0" uses up one box, and the prompt that comes back takes 2100 in spite
        // of the blanks around it. The null text at the third question is the Cancel. That makes
        // four prompts: the bank twice, the branch and the control digits.
        entorno.ui.ResponderEntrada(QStringLiteral("21a0"));
        entorno.ui.Responder(Respuesta::Aceptar);
        entorno.ui.ResponderEntrada(QStringLiteral(" 2100 "));
        entorno.ui.ResponderEntrada(QStringLiteral("0418"));
        entorno.ui.ResponderEntrada(QString());
        QVERIFY(!norma19::genera_disco_banco(Disco()));
        QCOMPARE(entorno.ui.Entradas().size(), 4);
        QCOMPARE(entorno.ui.Entradas().at(1).pregunta, entorno.ui.Entradas().at(0).pregunta);
        // The refusal of "21a0" is the only box: Cancel ends the run without a message.
        QCOMPARE(entorno.ui.Mensajes().size(), 1);
        QCOMPARE(entorno.ui.Mensajes().at(0).texto, QStringLiteral("Introduzca solo valores numéricos."));
        QFile f(Ruta());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior"));
    }

    // A remittance of another program holds some receipts of the range (taken
    // for its file, not yet marked): the disk leaves them out and says which,
    // so that no receipt is charged from two files; with none left it writes
    // no file.
    void recibosDeOtraRemesa_data() {
        QTest::addColumn<QList<int>>("tomados");
        QTest::addColumn<QStringList>("conceptos");
        QTest::addColumn<QString>("mensaje");
        // The pending receipts from 100 to 106 are 100, 104, 105 and 106. The concepts expected
        // are those of the receipts not taken, so 105 and 106 appear as 1050 and 1060.
        QTest::newRow("dos tomados") << QList<int>{100, 104} << QStringList{"FACTURA N. 1050", "FACTURA N. 1060"}
                                     << QStringLiteral("La generación del fichero fue completada correctamente.\r\nNo se han incluido "
                                                       "los recibos 100 y 104: están en la remesa que otro programa está haciendo ahora.");
        QTest::newRow("uno tomado") << QList<int>{105} << QStringList{"FACTURA N. 1000", "FACTURA N. 1040", "FACTURA N. 1060"}
                                    << QStringLiteral("La generación del fichero fue completada correctamente.\r\nNo se ha incluido "
                                                      "el recibo 105: está en la remesa que otro programa está haciendo ahora.");
        QTest::newRow("todos tomados") << QList<int>{100, 104, 105, 106} << QStringList{}
                                       << QStringLiteral("No se ha generado el fichero: no queda ningún recibo que remesar.\r\nNo se han "
                                                         "incluido los recibos 100, 104, 105 y 106: están en la remesa que otro programa "
                                                         "está haciendo ahora.");
    }
    void recibosDeOtraRemesa() {
        QFETCH(QList<int>, tomados);
        QFETCH(QStringList, conceptos);
        QFETCH(QString, mensaje);
        const QDate vence(2026, 12, 10);
        // The other program lists receipts by due date, from vence to vence, and init stores none;
        // without this date it would have nothing to take.
        BaseDatosCompartida().Execute("UPDATE \"Recibos de Clientes\" SET \"Vencimiento\" = ?", {Valor(vence)});
        // The other program lists, takes its receipts and stops before its file.
        pruebas::ProgramaRetenido otro([&](const std::function<void()>& retener) {
            // Closed before anything is read, so that the other program works through a connection
            // it opens itself and not through the test's.
            CerrarBaseDatosCompartida();
            Remesa r;
            r.acreedor.version = QStringLiteral("19143");
            r.cargo = vence;
            r.carpeta = Carpeta();
            r.nombre = QStringLiteral("Remesa A");
            // The list holds every receipt due that day, whatever its state; only the ones the row
            // names go into the remittance.
            for (const ReciboRemesa& x : ListarRecibosRemesa(BaseDatosCompartida(), QStringLiteral("Todos"), vence, vence))
                if (tomados.contains(x.NumeroRecibo.toInt())) r.recibos.push_back(x);
            // Stops the other program at the step "anotado", where its receipts are taken but not
            // yet marked as paid. Stopped later, they would fall to the disk's filter on
            // Pendiente, and the case would no longer test the taking.
            FijarPuntosDeControl([&](const QString& paso) {
                if (paso == QLatin1String("anotado")) retener();
            });
            const ResultadoRemesa x = GenerarRemesa(BaseDatosCompartida(), r, RelojRemesa(), [](const QStringList&) { return true; });
            // The result reaches the test as an exit code: 0 when the file was written, no receipt
            // was left out and each number of the row was found in the list.
            return x.escrita && x.fuera.isEmpty() && r.recibos.size() == static_cast<std::size_t>(tomados.size()) ? 0 : 1;
        });
        // The disk must not start before the other program has its receipts; otherwise the outcome
        // would depend on which of the two ran first.
        QVERIFY(otro.Retenido());
        Cuenta();
        entorno.ui.Responder(Respuesta::Aceptar);
        // Runs while the other program is still held, so the database shows the taken receipts as
        // pending.
        const bool escrito = norma19::genera_disco_banco(Disco(QStringLiteral("100"), QStringLiteral("106"), QStringLiteral("Pendiente")));
        // Fin comes after the disk run and before the states are read: the other program has to
        // finish its remittance before its receipts can be Pagado.
        QCOMPARE(otro.Fin(), 0);
        QStringList escritos;
        for (const QString& r : Registros())
            if (r.mid(1, 3) == QLatin1String("680")) escritos << Leer(r).at("concepto").trimmed();
        QCOMPARE(escritos, conceptos);
        // Registros also gives an empty list for an empty file, so the absence of the file is
        // checked apart.
        QCOMPARE(QFile::exists(Ruta()), !conceptos.isEmpty());
        QCOMPARE(escrito, !conceptos.isEmpty());
        QCOMPARE(entorno.ui.Mensajes().last().texto, mensaje);
        // The taken receipts still end as paid by the other remittance: the disk did not disturb
        // it by passing them over.
        for (int n : tomados)
            QCOMPARE(BaseDatosCompartida().Scalar("SELECT \"Estado\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = ?",
                                                  {Valor(n)}).Texto(),
                     QStringLiteral("Pagado"));
    }

    void rechazos_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin carpeta") << QStringLiteral("carpeta") << QStringLiteral("Debe especificar una carpeta de destino.");
        // One receipt that does not fit refuses the whole remittance: the others of the range are
        // not written without it, and the message names the one at fault.
        QTest::newRow("cliente de siete cifras") << QStringLiteral("cliente")
                                                 << QStringLiteral("La remesa no cabe en el formato de norma 19 (recibo 105).");
        // The empty message selects the looser check at the end, which looks only for 76 in the
        // text of the box.
        QTest::newRow("carpeta inexistente") << QStringLiteral("inexistente") << QString();
    }
    void rechazos() {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        norma19::Disco d = Disco();
        // With no folder the run is refused before its first prompt, so no account answers are
        // queued for it.
        if (caso == QLatin1String("carpeta")) d.carpeta.clear();
        else Cuenta();
        if (caso == QLatin1String("cliente"))
            BaseDatosCompartida().Execute("UPDATE \"Recibos de Clientes\" SET \"Cliente\" = 1234567 WHERE \"Numero Recibo\" = 105");
        if (caso == QLatin1String("inexistente")) d.carpeta += QStringLiteral("/no/existe");
        entorno.ui.Responder(Respuesta::Aceptar);
        QVERIFY(!norma19::genera_disco_banco(d));
        if (!mensaje.isEmpty()) QCOMPARE(entorno.ui.Mensajes().last().texto, mensaje);
        else QVERIFY(entorno.ui.Mensajes().last().texto.contains(QStringLiteral("76")));
        // Looks at the bank folder itself, also when the run was sent to a folder below it: a
        // refusal leaves no file there.
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files), QStringList());
    }

    // Another user of a shared bank folder links the disk's name to a file
    // of this user, or to a name where one would be made: the disk takes the
    // link's place and the file it names is neither written nor made.
    void enlacePlantado_data() { pruebas::FilasEnlace(); }
    void enlacePlantado() {
        QFETCH(bool, existe);
        // Without a second user the case cannot be set up, so it is skipped and not counted as
        // passed.
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::CarpetaCompartida compartida;
        // Read, write and enter for owner, group and others: without it the other user could not
        // make a link in the folder.
        QVERIFY(QFile::setPermissions(Carpeta(), QFileDevice::Permissions(0x7777)));
        // Outside the bank folder. With existe the link leads to a real file, which must keep its
        // content; without it, to a free name, where no file may appear.
        const pruebas::FicheroFuera victima(existe);
        QVERIFY(pruebas::EnlacePlantado(victima.Ruta(), Ruta()));
        Cuenta();
        entorno.ui.Responder(Respuesta::Aceptar);
        QVERIFY(norma19::genera_disco_banco(Disco()));
        QCOMPARE(entorno.ui.Mensajes().last().texto, QStringLiteral("La generación del fichero fue completada correctamente."));
        QVERIFY(victima.Intacto(existe));
        // The name now holds a file of its own. Had the run written through the link, the link
        // would still be there and the nine records would be in the file it names.
        QVERIFY(!QFileInfo(Ruta()).isSymLink());
        QCOMPARE(Registros().size(), 9);
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files), QStringList{QStringLiteral("CSB19_80")});
    }
};

REGISTRAR_PRUEBA(PruebaRegistrosNorma19)
REGISTRAR_PRUEBA(PruebaDiscoNorma19)

}  // namespace PRUEBA_UNICA

#include "tst_Norma19.moc"
