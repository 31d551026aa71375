// The SEPA 19.14 remittance: text helpers, the creditor identifier, the
// records read back field by field, the listing of receipts and the run that
// writes the file and marks the receipts, all or nothing.

#include "banking/iban.h"
#include "banking/FicheroBanco.h"
#include "banking/normaBanco.h"
#include "banking/remesa.h"
#include "banking/sepa1914.h"
#include "core/Opciones.h"
#include "core/modListados.h"
#include "core/modRegistros.h"
#include "core/modTrabajosPendientes.h"
#include "company/modEmpresas.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Espacio.h"
#include "support/Comparar.h"
#include "support/Corte.h"
#include "support/DiscoLleno.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/OtroPrograma.h"
#include "support/ProgramaRetenido.h"
#include "support/RemesaRetenida.h"
#include "support/Pruebas.h"
#include "support/TextosPagina.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <ctime>
#include <limits>
#include <map>
#include <numeric>

namespace PRUEBA_UNICA {

using db::Valor;

namespace {

// The fields of each record, from the published layout: name, first
// position (from 1) and width.
struct Campo {
    const char* nombre;
    int desde;
    int ancho;
};

// The fields of a record follow one another with no gap, and each layout ends at position 600:
// record 01's last field starts at 167 and is 434 wide, 167 + 434 - 1 = 600. A change to one width
// therefore moves the start of the fields after it, and the blank "libre" field at the end takes
// up the difference.
const std::map<QString, std::vector<Campo>>& Disposicion() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // good and Leer can hold an iterator into it while it cuts the record.
    static const std::map<QString, std::vector<Campo>> d = {
        {"01", {{"tipo", 1, 2}, {"version", 3, 5}, {"dato", 8, 3}, {"identificador", 11, 35}, {"nombre", 46, 70},
                {"creacion", 116, 8}, {"identificacion", 124, 35}, {"entidad", 159, 4}, {"sucursal", 163, 4},
                {"libre", 167, 434}}},
        {"02", {{"tipo", 1, 2}, {"version", 3, 5}, {"dato", 8, 3}, {"identificador", 11, 35}, {"cargo", 46, 8},
                {"nombre", 54, 70}, {"direccion1", 124, 50}, {"direccion2", 174, 50}, {"direccion3", 224, 40},
                {"pais", 264, 2}, {"cuenta", 266, 34}, {"libre", 300, 301}}},
        {"03", {{"tipo", 1, 2}, {"version", 3, 5}, {"dato", 8, 3}, {"referencia", 11, 35}, {"mandato", 46, 35},
                {"secuencia", 81, 4}, {"categoria", 85, 4}, {"importe", 89, 11}, {"firma", 100, 8}, {"bic", 108, 11},
                {"nombre", 119, 70}, {"direccion1", 189, 50}, {"direccion2", 239, 50}, {"direccion3", 289, 40},
                {"pais", 329, 2}, {"tipoIdentificacion", 331, 1}, {"identificacion", 332, 36}, {"emisor", 368, 35},
                {"clase", 403, 1}, {"cuenta", 404, 34}, {"proposito", 438, 4}, {"concepto", 442, 140}, {"libre", 582, 19}}},
        {"04", {{"tipo", 1, 2}, {"identificador", 3, 35}, {"cargo", 38, 8}, {"suma", 46, 17}, {"adeudos", 63, 8},
                {"registros", 71, 10}, {"libre", 81, 520}}},
        {"05", {{"tipo", 1, 2}, {"identificador", 3, 35}, {"suma", 38, 17}, {"adeudos", 55, 8}, {"registros", 63, 10},
                {"libre", 73, 528}}},
        {"99", {{"tipo", 1, 2}, {"suma", 3, 17}, {"adeudos", 20, 8}, {"registros", 28, 10}, {"libre", 38, 563}}},
    };
    return d;
}

// A record's fields by name, raw (blanks kept).
std::map<QString, QString> Leer(const QString& registro) {
    std::map<QString, QString> r;
    // The first two characters of a record are its type and the key of its layout. A type with no
    // layout gives an empty map, so a later at() on a missing field throws instead of comparing
    // against an empty text.
    const auto it = Disposicion().find(registro.left(2));
    if (it == Disposicion().end()) return r;
    // The table counts positions from 1 and mid() from 0, hence the subtraction: "importe" of a 03
    // record, at 89 and 11 wide, is mid(88, 11). A carriage return left at the end of a record
    // falls on position 601, outside the fields.
    for (const Campo& c : it->second) r[QString::fromLatin1(c.nombre)] = registro.mid(c.desde - 1, c.ancho);
    return r;
}

// leftJustified fills but does not cut, so an expected value longer than its field keeps its
// length and the comparison fails rather than passing on a shortened text.
QString Rellenado(const QString& t, int ancho) { return t.leftJustified(ancho, QLatin1Char(' ')); }

// The hour and the seconds have one digit, so the records show whether they are filled with zeros:
// the time must appear as 093005 in the header and in the debits' references.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(9, 30, 5));

// A creditor with its parts already split and valid. The identifier is the one the identificador
// test gets from NIF B12345678, business code 000 and country ES, and the account parts joined
// read ES9121000418450200051332, the text the tests expect in records 02.
sepa::Acreedor AcreedorPrueba() {
    sepa::Acreedor a;
    a.version = QStringLiteral("19143");
    a.identificador = QStringLiteral("ES97000B12345678");
    a.nombre = QStringLiteral("CARPINTERIA DE PRUEBAS");
    a.codigoComercial = QStringLiteral("000");
    a.iban = QStringLiteral("ES91");
    a.entidad = QStringLiteral("2100");
    a.sucursal = QStringLiteral("0418");
    a.dc = QStringLiteral("45");
    a.cuenta = QStringLiteral("0200051332");
    return a;
}

// The rows behind the company tests. Client 1 has a signature date and no BIC, client 2 a BIC and
// no signature date, client 3 neither, so a run over the receipts meets both ways of getting each
// value. Receipts take numbers 1 to 6; tests that add their own start at 7 or higher.
void FilasRemesa() {
    db::BaseDatos& bd = BaseDatosCompartida();
    // The NIF is stored with its punctuation and the postal code as the number 8001, so the tests
    // that read the file back also cover the cleaned NIF and the code given its leading zero,
    // 08001.
    bd.Execute("UPDATE \"Datos Empresa\" SET \"NIF\" = 'B-12.345.678', \"Domicilio\" = 'Calle Mayor 1', "
               "\"Codigo Postal\" = 8001, \"Poblacion\" = 'Barcelona', \"Provincia\" = 'Barcelona'");
    // The name holds "ñ" and the address a letter with a double acute accent and a line break. In
    // the file they must come out as "Pena Munoz" and "Avenida O 3 Piso 2", one character for one,
    // or the fields after them would move.
    pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Razon Social"), QStringLiteral("Peña Muñoz, S.L."))
        .Con(QStringLiteral("Domicilio"), QStringLiteral("Avenida Ő 3\nPiso 2")).Con(QStringLiteral("Codigo Postal"), 28001)
        .Con(QStringLiteral("Poblacion"), QStringLiteral("Madrid")).Con(QStringLiteral("Provincia"), QStringLiteral("Madrid"))
        .Con(QStringLiteral("FechaFirma"), QDate(2020, 5, 1)).Guardar();
    // No signature date here: the first remittance that charges this client has to supply one,
    // which the signature and mandate tests rely on.
    pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 2).Con(QStringLiteral("Razon Social"), QStringLiteral("Maderas del Norte"))
        .Con(QStringLiteral("BIC"), QStringLiteral("PROPESMMXXX")).Guardar();
    pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 3).Con(QStringLiteral("Razon Social"), QStringLiteral("Sin Banco")).Guardar();
    struct R {
        int numero, cliente, factura, moneda;
        float importe;
        QDate vence;
        const char* estado;
        const char *iban, *entidad, *sucursal, *dc, *cuenta;
    };
    // The due dates sit on the edges of the December listing: receipt 1 on its first day, 2 on its
    // last, 5 one day after and 6 one day before. Receipt 3 is already paid and has no account;
    // receipt 4 is in pesetas, 16638.6 / 166.386 = 100 euros, and lacks the last part of its
    // account.
    const R recibos[] = {
        {1, 1, 15, 2, 12.5f, QDate(2026, 12, 1), "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
        {2, 2, 16, 2, 100.0f, QDate(2026, 12, 31), "Pendiente", "ES79", "9999", "0813", "61", "0123456789"},
        {3, 3, 17, 2, 1234.5f, QDate(2026, 12, 10), "Pagado", "", "", "", "", ""},
        {4, 1, 18, 1, 16638.6f, QDate(2026, 12, 20), "Pendiente", "ES68", "1234", "5678", "06", ""},
        {5, 1, 19, 2, 5.0f, QDate(2027, 1, 1), "Pendiente", "ES91", "2100", "0418", "45", "0200051332"},
        {6, 2, 20, 2, 7.0f, QDate(2026, 11, 30), "Remesa", "ES91", "2100", "0418", "45", "0200051332"},
    };
    for (const R& r : recibos) {
        pruebas::Fila f(bd, QStringLiteral("Recibos de Clientes"));
        // Receipt 1 alone starts with a text in its observations, the others with null, so the
        // tests see the remittance's note both added after a text and written into an empty field.
        f.Con(QStringLiteral("Numero Recibo"), r.numero).Con(QStringLiteral("Cliente"), r.cliente).Con(QStringLiteral("Factura"), r.factura)
            .Con(QStringLiteral("Moneda"), static_cast<std::int16_t>(r.moneda)).Con(QStringLiteral("Importe"), r.importe)
            .Con(QStringLiteral("Vencimiento"), r.vence).Con(QStringLiteral("Estado"), QString::fromLatin1(r.estado))
            .Con(QStringLiteral("Observaciones"), r.numero == 1 ? Valor(QStringLiteral("Antes. ")) : Valor::Nulo());
        // An empty text leaves its column without a value. Receipt 3 so has no part of an account,
        // while receipt 4 has the first four parts and no "Cuenta".
        for (auto [campo, valor] : {std::pair{"IBAN", r.iban}, {"Entidad", r.entidad}, {"Sucursal", r.sucursal}, {"DC", r.dc}, {"Cuenta", r.cuenta}})
            if (*valor) f.Con(QString::fromLatin1(campo), QString::fromLatin1(valor));
        f.Guardar();
    }
}

QString PlantillaRemesa() { return pruebas::PlantillaConFilas(QStringLiteral("remesa"), FilasRemesa); }

std::vector<ReciboRemesa> Listar(const QString& estado = QStringLiteral("Todos")) {
    return ListarRecibosRemesa(BaseDatosCompartida(), estado, QDate(2026, 12, 1), QDate(2026, 12, 31));
}

// A pending receipt of client 1, due 05-12-2026, with a full account.
void ReciboPendiente(int numero, int factura, float importe, int moneda) {
    // Client 1 is signed already, so charging these receipts adds no signature date to the result.
    // The number must not be one of 1 to 6, which FilasRemesa has used; the callers count from 11.
    pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Recibos de Clientes"))
        .Con(QStringLiteral("Numero Recibo"), numero).Con(QStringLiteral("Cliente"), 1).Con(QStringLiteral("Factura"), factura)
        .Con(QStringLiteral("Moneda"), static_cast<std::int16_t>(moneda)).Con(QStringLiteral("Importe"), importe)
        .Con(QStringLiteral("Vencimiento"), QDate(2026, 12, 5)).Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
        .Con(QStringLiteral("IBAN"), QStringLiteral("ES91")).Con(QStringLiteral("Entidad"), QStringLiteral("2100"))
        .Con(QStringLiteral("Sucursal"), QStringLiteral("0418")).Con(QStringLiteral("DC"), QStringLiteral("45"))
        .Con(QStringLiteral("Cuenta"), QStringLiteral("0200051332")).Guardar();
}

// Keeps the order of the listing, so comparing the result checks the order of the receipts as well
// as which ones came back.
QStringList Numeros(const std::vector<ReciboRemesa>& l) {
    QStringList r;
    for (const ReciboRemesa& x : l) r << x.NumeroRecibo;
    return r;
}

}  // namespace

// These tests work on texts and on one small file in the current folder, without the company the
// remittance classes prepare. QtTest calls the slot ending in _data first to fill the table and
// then runs the slot of the same name once for each row.
class PruebaTextosBanco : public QObject {
    Q_OBJECT
private slots:
    // The rows show what the arguments do: mode 0 gives capitals, 1 small letters and 3 leaves the
    // case alone; "quitar" lists characters to drop; "pares" is read two by two, the first
    // character replaced by the second.
    void limpia_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("quitar");
        QTest::addColumn<QString>("pares");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("NIF") << QStringLiteral("  b-12.345.678 ") << 0 << kQuitarDeNIF << QString() << QStringLiteral("B12345678");
        // The pairs name "ñ" and "Ñ" apart and are applied to the text as it was typed, so "Peña"
        // becomes "Pena" and then "PENA".
        QTest::newRow("pares antes de mayúsculas") << QStringLiteral("Peña Muñoz, S.L.") << 0 << QString()
                                                   << QStringLiteral("ÑNñnÇCçc") << QStringLiteral("PENA MUNOZ, S.L.");
        QTest::newRow("caso intacto") << QStringLiteral("es-12/000 b1") << 3 << QStringLiteral(" -/") << QString()
                                      << QStringLiteral("es12000b1");
        // The blanks at both ends go although no character to drop is given.
        QTest::newRow("minúsculas") << QStringLiteral(" ABC ") << 1 << QString() << QString() << QStringLiteral("abc");
        // With an odd number of characters the last has no partner and is deleted: "ab-" turns "a"
        // into "b" and removes "-", so "a-b-c" gives "b", "b", "c". The "b" just put in is not
        // replaced again.
        QTest::newRow("par impar quita") << QStringLiteral("a-b-c") << 3 << QString() << QStringLiteral("ab-")
                                         << QStringLiteral("bbc");
    }
    void limpia() {
        QFETCH(QString, texto);
        QFETCH(int, modo);
        QFETCH(QString, quitar);
        QFETCH(QString, pares);
        QFETCH(QString, esperado);
        QCOMPARE(LimpiaTexto(texto, static_cast<std::int16_t>(modo), quitar, pares), esperado);
    }

    // The sentences that name receipts or clients in a box name ten at most,
    // with the count of the rest: the box stays short however many there are.
    void recibosNombrados_data() {
        QTest::addColumn<int>("cuantos");
        QTest::addColumn<QString>("fuera");
        QTest::addColumn<QString>("firmados");
        QTest::addColumn<QString>("sinImporte");
        QTest::addColumn<QString>("noRepetidos");
        // The plural endings, shared by the rows of two or more. The row for one receipt is
        // written out whole because its verbs and pronouns change to the singular too.
        const QString porQue = QStringLiteral(": después de listarlos, otro programa los ha puesto en otra remesa, los ha cambiado o los ha borrado.");
        const QString firma = QStringLiteral(" no tenían fecha de firma del mandato: se les ha puesto la del 15-12-2026.");
        const QString cero = QStringLiteral(": sus importes son cero o negativos, y el banco no los puede cargar.");
        const QString remesados = QStringLiteral(": ya estaban en otra remesa.");
        // An empty list must give an empty text, which lets a caller add these sentences without
        // asking first whether there is anything to name.
        QTest::newRow("ninguno") << 0 << QString() << QString() << QString() << QString();
        QTest::newRow("uno") << 1
                             << QStringLiteral("No se ha incluido el recibo 1: después de listarlo, otro programa lo ha puesto en otra remesa, "
                                               "lo ha cambiado o lo ha borrado.")
                             << QStringLiteral("El cliente 1 no tenía fecha de firma del mandato: se le ha puesto la del 15-12-2026.")
                             << QStringLiteral("No se ha incluido el recibo 1: su importe es cero o negativo, y el banco no lo puede cargar.")
                             << QStringLiteral("No se ha incluido el recibo 1: ya estaba en otra remesa.");
        QTest::newRow("tres") << 3 << QStringLiteral("No se han incluido los recibos 1, 2 y 3") + porQue
                              << QStringLiteral("Los clientes 1, 2 y 3") + firma << QStringLiteral("No se han incluido los recibos 1, 2 y 3") + cero
                              << QStringLiteral("No se han incluido los recibos 1, 2 y 3") + remesados;
        // Ten is the last count that is named in full, with "y" before the last number and no
        // total in front.
        QTest::newRow("diez") << 10 << QStringLiteral("No se han incluido los recibos 1, 2, 3, 4, 5, 6, 7, 8, 9 y 10") + porQue
                              << QStringLiteral("Los clientes 1, 2, 3, 4, 5, 6, 7, 8, 9 y 10") + firma
                              << QStringLiteral("No se han incluido los recibos 1, 2, 3, 4, 5, 6, 7, 8, 9 y 10") + cero
                              << QStringLiteral("No se han incluido los recibos 1, 2, 3, 4, 5, 6, 7, 8, 9 y 10") + remesados;
        // From eleven on the form changes: the total comes first, ten numbers are named and the
        // rest is counted, 11 - 10 = 1 here and 2000 - 10 = 1990 in the next row.
        QTest::newRow("once") << 11 << QStringLiteral("No se han incluido 11 recibos (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 1 más)") + porQue
                              << QStringLiteral("11 clientes (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 1 más)") + firma
                              << QStringLiteral("No se han incluido 11 recibos (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 1 más)") + cero
                              << QStringLiteral("No se han incluido 11 recibos (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 1 más)") + remesados;
        QTest::newRow("dos mil") << 2000 << QStringLiteral("No se han incluido 2000 recibos (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 1990 más)") + porQue
                                 << QStringLiteral("2000 clientes (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 1990 más)") + firma
                                 << QStringLiteral("No se han incluido 2000 recibos (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 1990 más)") + cero
                                 << QStringLiteral("No se han incluido 2000 recibos (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 1990 más)") + remesados;
    }
    void recibosNombrados() {
        QFETCH(int, cuantos);
        QFETCH(QString, fuera);
        QFETCH(QString, firmados);
        QFETCH(QString, sinImporte);
        QFETCH(QString, noRepetidos);
        QStringList numeros;
        // The numbers are simply 1 to the count, passed in order; the expected texts name them in
        // that same order.
        for (int i = 1; i <= cuantos; ++i) numeros << QString::number(i);
        QCOMPARE(TextoRecibosFuera(numeros), fuera);
        QCOMPARE(TextoClientesFirmados(numeros, QDate(2026, 12, 15)), firmados);
        QCOMPARE(TextoRecibosSinImporte(numeros), sinImporte);
        QCOMPARE(TextoRecibosNoRepetidos(numeros), noRepetidos);
    }

    // The earlier remittance read from a receipt's observations: the last
    // note, also when older marks ran two notes together.
    void notaDeRemesa_data() {
        QTest::addColumn<QString>("observaciones");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("dia");
        // Both texts repeat the note letter by letter as a run stores it in a receipt's
        // observations, so the wording can't change in one place alone: notes already stored must
        // still be read.
        const QString diciembre = QStringLiteral("Inlcuido en la remesa del día: 15-12-2026 Con el nombre de fichero: 'REMESA DICIEMBRE'");
        const QString repetida = QStringLiteral("Inlcuido en la remesa del día: 20-12-2026 Con el nombre de fichero: 'REMESA REPETIDA'");
        QTest::newRow("ninguna") << QStringLiteral("Llamar antes de cobrar.") << QString() << QString();
        QTest::newRow("vacía") << QString() << QString() << QString();
        QTest::newRow("una") << diciembre << QStringLiteral("REMESA DICIEMBRE") << QStringLiteral("15-12-2026");
        QTest::newRow("tras un texto") << QStringLiteral("Antes. ") + diciembre << QStringLiteral("REMESA DICIEMBRE") << QStringLiteral("15-12-2026");
        // With two notes run together the name must end at its own closing quote and the second
        // note must win, or the result would mix one note's day with the other's name.
        QTest::newRow("dos juntas") << diciembre + repetida << QStringLiteral("REMESA REPETIDA") << QStringLiteral("20-12-2026");
        QTest::newRow("dos en su línea") << diciembre + QStringLiteral("\n") + repetida << QStringLiteral("REMESA REPETIDA")
                                         << QStringLiteral("20-12-2026");
        // A text added on the line after the note is not part of the file's name, and it does not
        // hide the note either.
        QTest::newRow("con una línea después") << diciembre + QStringLiteral("\r\nDevuelto por el banco.") << QStringLiteral("REMESA DICIEMBRE")
                                               << QStringLiteral("15-12-2026");
        // A name may hold a quote itself, so the first quote after the opening one is not enough
        // to end it: "D'Or" must come back whole.
        QTest::newRow("nombre con comilla") << QStringLiteral("Inlcuido en la remesa del día: 01-02-2027 Con el nombre de fichero: 'D'Or'")
                                            << QStringLiteral("D'Or") << QStringLiteral("01-02-2027");
    }
    void notaDeRemesa() {
        QFETCH(QString, observaciones);
        QFETCH(QString, nombre);
        QFETCH(QString, dia);
        QCOMPARE(RemesaDeLaNota(observaciones), (std::pair{nombre, dia}));
        // The way back as well: a note made by NotaRemesa from the day and name just read must
        // give the same pair. Rows with no note are skipped, as their empty day is no date to
        // build a note from.
        if (!nombre.isEmpty()) QCOMPARE(RemesaDeLaNota(NotaRemesa(QDate::fromString(dia, QStringLiteral("dd-MM-yyyy")), nombre)), (std::pair{nombre, dia}));
    }

    // RellenaDerecha fills on the right up to the width and does not cut: 12 characters asked at
    // 13 gain one blank, a text of 20 stays at 20, and "7" filled with zeros to 3 is "700". A
    // caller that needs an exact width must cut the text itself.
    void rellena() {
        QCOMPARE(RellenaDerecha(QStringLiteral("000B12345678"), 13, QStringLiteral(" ")), QStringLiteral("000B12345678 "));
        const QString largo(20, QLatin1Char('x'));
        QCOMPARE(RellenaDerecha(largo, 13, QStringLiteral(" ")), largo);
        QCOMPARE(RellenaDerecha(QStringLiteral("7"), 3, QStringLiteral("0")), QStringLiteral("700"));
    }

    // The identifier is country, two check digits, business code and NIF. The NIF is cleaned of
    // punctuation and the country put in capitals before the digits are worked out, so
    // "b-12.345.678" and "B12345678" give the same result, 97.
    void identificador_data() {
        QTest::addColumn<QString>("nif");
        QTest::addColumn<QString>("pais");
        QTest::addColumn<bool>("separadores");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("con separadores") << QStringLiteral("B12345678") << QStringLiteral("es") << true << QStringLiteral("ES97-000-B12345678");
        QTest::newRow("sin separadores") << QStringLiteral("B12345678") << QStringLiteral("ES") << false << QStringLiteral("ES97000B12345678");
        // A NIF of eight characters gets a zero in front to fill nine: ES, 02, 000 and 01234567Z.
        QTest::newRow("ocho caracteres") << QStringLiteral("1234567Z") << QStringLiteral("ES") << false << QStringLiteral("ES0200001234567Z");
        QTest::newRow("NIF con puntuación") << QStringLiteral("b-12.345.678") << QStringLiteral("ES") << false << QStringLiteral("ES97000B12345678");
        // Without a NIF there is nothing to compute from and the result is empty, not an
        // identifier made of the country and the code alone.
        QTest::newRow("sin NIF") << QString() << QStringLiteral("ES") << true << QString();
    }
    void identificador() {
        QFETCH(QString, nif);
        QFETCH(QString, pais);
        QFETCH(bool, separadores);
        QFETCH(QString, esperado);
        QCOMPARE(CalculaIdentificadorAcreedor(nif, QStringLiteral("000"), pais, separadores ? 1 : 0), esperado);
    }

    // The check digits make the whole identifier (business code left out)
    // pass the ISO 7064 mod 97-10 check; an empty country leaves the digits first.
    void identificador_comprobado() {
        // The business code is letters here, ABC, unlike the other tests' 000: the check must come
        // out right with the code left out, so its value can't affect the digits.
        for (const QString& nif : {QStringLiteral("B12345678"), QStringLiteral("12345678Z"), QStringLiteral("X1234567L")}) {
            const QString id = CalculaIdentificadorAcreedor(nif, QStringLiteral("ABC"), QStringLiteral("ES"), 0);
            // The check reads the NIF first and the country and check digits last. Positions 0 to
            // 3 hold the country and digits and 4 to 6 the business code, so mid(7) starts at the
            // NIF and drops the code.
            const QString movido = id.mid(7) + id.left(4);
            int r = 0;
            for (const QChar c : movido) {
                // A letter counts as two digits, A as 10 up to Z as 35; 'A' is 65, hence the 55.
                const QString d = c.isLetter() ? QString::number(c.unicode() - 55) : QString(c);
                // The remainder is carried digit by digit because the whole number may be too long
                // for an integer. For B12345678 with ES97 the digits are 11 12345678 14 28 97 and
                // the remainder ends at 1.
                for (const QChar x : d) r = (r * 10 + (x.unicode() - '0')) % 97;
            }
            QCOMPARE(r, 1);
        }
        const QString sinPais = CalculaIdentificadorAcreedor(QStringLiteral("B12345678"), QStringLiteral("000"), QString(), 1);
        // With separators and no country the text begins with the two check digits and a dash, so
        // code that takes the first two characters as the country would read digits here.
        QVERIFY2(sinPais.at(0).isDigit() && sinPais.at(1).isDigit() && sinPais.mid(2, 1) == QLatin1String("-"), qPrintable(sinPais));
    }

    // The creditor as a remittance writes it: an IBAN box without its
    // country takes the company's, named or coded; the identifier takes the
    // same country and passes the mod 97-10 check; what is missing is named.
    void acreedorCompleto_data() {
        // "prefijo" is what the IBAN box holds: country and digits, only one of them, or nothing.
        // "iban" is the prefix expected after completing it and "falta" the sentence that names
        // what is missing, empty when the creditor is complete.
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<QString>("propio");  // a custom identifier, "" none
        QTest::addColumn<QString>("paisEmpresa");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("falta");
        const QString cuenta = QStringLiteral("21000418450200051332");
        const QString sin = QStringLiteral("No se ha generado el fichero: falta ");
        // A country already typed wins over the company's: the account stays ES although the
        // company is in Portugal.
        QTest::newRow("con país") << "ES91" << cuenta << "B12345678" << "" << "Portugal" << "ES91" << "";
        QTest::newRow("vacío, España") << "" << cuenta << "B12345678" << "" << "España" << "ES91" << "";
        // Digits with no country, and a company with no country either, are taken as Spanish.
        QTest::newRow("cifras, país vacío") << "91" << cuenta << "B12345678" << "" << "" << "ES91" << "";
        // The prefix of another country is worked out by CalculaIBAN on the same account, so the
        // row follows that function instead of repeating its digits by hand.
        QTest::newRow("vacío, Portugal") << "" << cuenta << "B12345678" << "" << "Portugal" << CalculaIBAN(cuenta, QStringLiteral("PT")) << "";
        // A country alone is enough to have its check digits computed, and small letters are
        // accepted: "es" gives ES91.
        QTest::newRow("solo el país") << "es" << cuenta << "B12345678" << "" << "Portugal" << "ES91" << "";
        QTest::newRow("sin cuenta") << "ES91" << "" << "B12345678" << "" << "España" << ""
                                    << sin + "la cuenta del acreedor (entidad, sucursal, D.C. y cuenta).";
        QTest::newRow("sin NIF") << "ES91" << cuenta << "" << "" << "España" << "ES91"
                                 << sin + "el NIF de la empresa, con el que se calcula el identificador del acreedor.";
        // The user's own identifier is used as typed apart from its separators, and one that does
        // not begin with a country is refused even though the account's country is known. The
        // message shows it cleaned, 97000B12345678.
        QTest::newRow("propio sin país") << "ES91" << cuenta << "B12345678" << "97-000-B12345678" << "España" << "ES91"
                                         << sin + "el país del identificador del acreedor (97000B12345678).";
        QTest::newRow("propio") << "ES91" << cuenta << "B12345678" << "es97-000-B12345678" << "España" << "ES91" << "";
    }
    void acreedorCompleto() {
        QFETCH(QString, prefijo);
        QFETCH(QString, cuenta);
        QFETCH(QString, nif);
        QFETCH(QString, propio);
        QFETCH(QString, paisEmpresa);
        QFETCH(QString, iban);
        QFETCH(QString, falta);
        // The fifth value tells whether the identifier is the user's own, the sixth gives it;
        // "000" is the business code used when the identifier has to be computed from the NIF.
        const AcreedorCompleto a = CompletarAcreedor({prefijo, cuenta, nif, QStringLiteral("000"), !propio.isEmpty(), propio}, paisEmpresa);
        QCOMPARE(a.falta, falta);
        // What is left to compare depends on what is missing: with no account there is no prefix
        // to check, and with the NIF or the identifier's country missing the prefix is still
        // completed but there is no identifier to check.
        if (cuenta.isEmpty()) return;
        QCOMPARE(a.prefijoIban, iban);
        if (!falta.isEmpty()) return;
        // The identifier's country is the account's, and its digits check.
        QCOMPARE(a.identificador.left(2), iban.left(2));
        QCOMPARE(a.identificador.mid(4), QStringLiteral("000B12345678"));
        const QString movido = a.identificador.mid(7) + a.identificador.left(4);
        int r = 0;
        for (const QChar c : movido) {
            const QString d = c.isLetter() ? QString::number(c.unicode() - 'A' + 10) : QString(c);
            for (const QChar x : d) r = (r * 10 + (x.unicode() - '0')) % 97;
        }
        QCOMPARE(r, 1);
    }

    // Bank records: one byte a character of the SEPA set, letters without
    // their marks, control characters as blanks.
    void codificacion() {
        const QString ruta = QDir::current().absoluteFilePath(QStringLiteral("registros"));
        {
            // The inner block ends the writer before the file is opened again for reading.
            FicheroBanco f(ruta);
            // Accents are dropped and the letters kept. The euro sign has no plain letter behind
            // it and becomes "?", which still takes one byte, so the record keeps its length.
            f.Escribir(QStringLiteral("Ñañú€"));
            // The line break and the tab each become one blank. A line break written as it is
            // would split the record in two for whoever reads the file line by line.
            f.Escribir(QStringLiteral("Ő ł\nb\tc"));
            // A character outside the basic plane takes two units in a QString but must leave a
            // single "?" in the file; counted by units, the rest of the record would be off by
            // one.
            f.Escribir(QString::fromUcs4(U"x\U0001F600y"));
            f.Confirmar();
        }
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Nanu?\r\nO l b c\r\nx?y\r\n"));
        // Elsewhere the mark-less fallback is asked for.
        QCOMPARE(CodificarTexto(QStringLiteral("Ő")), QByteArray("?"));
    }

    // A field holding characters the bank's set lacks is cut and filled by
    // the bytes the file writes, each character one byte, by the rule the
    // dBASE export writes what its page lacks: the record keeps its length.
    void fuera_de_la_pagina_data() { pruebas::FilasFueraDePagina(); }
    void fuera_de_la_pagina() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, sepa);
        const QByteArray& bytes = sepa;
        const QString ruta = QDir::current().absoluteFilePath(QStringLiteral("registros"));
        // One byte less than the encoded text, so the third field has to cut it while the first
        // only fills it.
        const auto corto = static_cast<int>(bytes.size()) - 1;
        {
            RegistroBanco r(20);
            // The slash sits between the two fields to show where the first one ends: if a
            // character counted for more or less than one byte, the slash would not fall on the
            // ninth.
            r.Texto(texto, 8).Texto(QStringLiteral("/"), 1).Texto(texto, corto);
            FicheroBanco f(ruta);
            f.Escribir(std::move(r).Completo(20));
            f.Confirmar();
        }
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The expected record is built from the encoded bytes alone: the text filled to 8, the
        // slash, the text without its last byte, and blanks to 20. leftJustified does not cut, so
        // the rows must encode to no more than 8 bytes. A text of 5 bytes gives 8 + 1 + 4 = 13 and
        // 7 blanks.
        QCOMPARE(f.readAll(), (bytes.leftJustified(8, ' ') + '/' + bytes.left(corto)).leftJustified(20, ' ') + "\r\n");
    }

    void registro_corta_y_rellena() {
        RegistroBanco r;
        // Texts are cut or filled on the right and numbers filled with zeros on the left. A number
        // too wide for its field keeps its last digits, 1234567 in 3 places is 567, so a field
        // must be wide enough for the largest value it is given.
        r.Texto(QStringLiteral("abcdef"), 3).Texto(QStringLiteral("x"), 3).Numero(42, 5).Numero(1234567, 3).Blancos(2);
        QCOMPARE(r.Completo(20), QStringLiteral("abcx  00042567      "));
        // Largo counts what was put in, 3 + 3 + 5 + 3 + 2 = 16, also after Completo(20):
        // completing returns a filled copy and leaves the record as it was.
        QCOMPARE(r.Largo(), 16);
    }

    // A valid name is a plain file name inside the bank's folder. Anything with a slash or a
    // backslash, the two dot names, blanks alone and control characters are refused, and the
    // length limit lies between 255 characters, accepted, and 300, refused.
    void nombres_de_fichero_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        QTest::newRow("simple") << QStringLiteral("Remesa") << true;
        QTest::newRow("con extensión") << QStringLiteral("remesa.txt") << true;
        QTest::newRow("vacío") << QString() << false;
        QTest::newRow("carpeta") << QStringLiteral("../otra") << false;
        QTest::newRow("absoluto") << QStringLiteral("/tmp/x") << false;
        QTest::newRow("punto") << QStringLiteral(".") << false;
        QTest::newRow("dos puntos") << QStringLiteral("..") << false;
        QTest::newRow("barra inversa") << QStringLiteral("a\\b") << false;
        QTest::newRow("solo un blanco") << QStringLiteral(" ") << false;
        QTest::newRow("salto de línea") << QStringLiteral("Remesa\nenero") << false;
        QTest::newRow("carácter nulo") << (QStringLiteral("Remesa") + QChar(0) + QStringLiteral("x")) << false;
        QTest::newRow("300 caracteres") << QString(300, QLatin1Char('r')) << false;
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('r')) << true;
        QTest::newRow("con tildes") << QStringLiteral("Remesa de Año Nuevo") << true;
    }
    void nombres_de_fichero() {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        // NombreFicheroValido answers yes or no, for a form to ask beforehand; RutaFicheroBanco
        // applies the same rule and throws, so a caller that did not ask still can't build a path
        // out of the folder. The slash is added only when the folder does not end in one.
        QCOMPARE(NombreFicheroValido(nombre), valido);
        if (valido) {
            QCOMPARE(RutaFicheroBanco(QStringLiteral("/datos/banco"), nombre), QStringLiteral("/datos/banco/") + nombre);
            QCOMPARE(RutaFicheroBanco(QStringLiteral("/datos/banco/"), nombre), QStringLiteral("/datos/banco/") + nombre);
        } else {
            QVERIFY_THROWS_EXCEPTION(ErrorSistema, RutaFicheroBanco(QStringLiteral("/datos"), nombre));
        }
    }
};

// The records built one by one from fixed values and read back through Leer, without a company or
// a file. What these tests fix for one record, the remittance tests then take as known and check
// across a whole file.
class PruebaRegistrosSepa : public QObject {
    Q_OBJECT
private slots:
    void cabeceras() {
        const sepa::Acreedor a = AcreedorPrueba();
        // The NIF goes in with its dash and must come out without it. In "identificacion" the
        // fixed part takes 3 + 8 + 6 + 6 = 23 places, which leaves 12 of the 35 for 000B12345678.
        const auto r1 = Leer(sepa::Registro01(a, QStringLiteral("B-12345678"), kAhora));
        QCOMPARE(r1.at("tipo"), QStringLiteral("01"));
        QCOMPARE(r1.at("version"), QStringLiteral("19143"));
        QCOMPARE(r1.at("dato"), QStringLiteral("001"));
        QCOMPARE(r1.at("identificador"), Rellenado(QStringLiteral("ES97000B12345678"), 35));
        QCOMPARE(r1.at("nombre"), Rellenado(QStringLiteral("CARPINTERIA DE PRUEBAS"), 70));
        QCOMPARE(r1.at("creacion"), QStringLiteral("20261215"));
        // "PRE", the date, the time with six zeros, then the reference cut at 35.
        QCOMPARE(r1.at("identificacion"), QStringLiteral("PRE20261215093005000000000B12345678"));
        QCOMPARE(r1.at("entidad"), QStringLiteral("2100"));
        QCOMPARE(r1.at("sucursal"), QStringLiteral("0418"));
        QCOMPARE(r1.at("libre"), QString(434, QLatin1Char(' ')));

        const sepa::Domicilio empresa{QStringLiteral("Calle Mayor 1"), QStringLiteral("08001"), QStringLiteral("Barcelona"), QStringLiteral("Barcelona")};
        const auto r2 = Leer(sepa::Registro02(a, empresa, QDate(2027, 1, 5)));
        QCOMPARE(r2.at("dato"), QStringLiteral("002"));
        QCOMPARE(r2.at("cargo"), QStringLiteral("20270105"));
        QCOMPARE(r2.at("direccion1"), Rellenado(QStringLiteral("Calle Mayor 1"), 50));
        // The postal code and the town share one field with nothing between them; the code keeps
        // its zero because it is handed over as the text 08001.
        QCOMPARE(r2.at("direccion2"), Rellenado(QStringLiteral("08001Barcelona"), 50));
        QCOMPARE(r2.at("direccion3"), Rellenado(QStringLiteral("Barcelona"), 40));
        QCOMPARE(r2.at("pais"), QStringLiteral("ES"));
        // Prefix, bank, branch, check digits and number joined are 24 characters, filled with
        // blanks to the 34 of the field.
        QCOMPARE(r2.at("cuenta"), Rellenado(QStringLiteral("ES9121000418450200051332"), 34));
        QCOMPARE(r2.at("libre"), QString(301, QLatin1Char(' ')));
    }

    // Several values here are longer than their fields: a BIC of 16 characters, a name of 80, a
    // prefix of 5 and a bank code of 5. Each must be cut at its own field and leave the ones after
    // it in place, which the blank tail at the end confirms.
    void adeudo() {
        sepa::Adeudo d;
        d.importe = 12345678;
        d.firma = QDate(2020, 5, 1);
        d.bic = QStringLiteral("CAIXESBBXXXLARGO");
        d.nombre = QString(80, QLatin1Char('N'));
        d.domicilio = {QStringLiteral("Calle"), QStringLiteral("28001"), QStringLiteral("Madrid"), QStringLiteral("Madrid")};
        d.iban = QStringLiteral("es91X");
        d.entidad = QStringLiteral("21009");
        d.sucursal = QStringLiteral("0418");
        d.dc = QStringLiteral("45");
        d.cuenta = QStringLiteral("0200051332");
        d.factura = 15;
        d.mandato = sepa::ReferenciaMandato(37, QDate(2020, 5, 1));
        const QString registro = sepa::Registro03(AcreedorPrueba(), 7, d, kAhora);
        QCOMPARE(registro.size(), 600);
        const auto r = Leer(registro);
        // The debit's reference is the clock to the second followed by its number in the file with
        // five digits: 20261215093005 and 00007. Two debits made in the same second still differ
        // by the number.
        QCOMPARE(r.at("referencia"), Rellenado(QStringLiteral("2026121509300500007"), 35));
        QCOMPARE(r.at("mandato"), Rellenado(QStringLiteral("MANDATO-37-20200501"), 35));
        QCOMPARE(r.at("secuencia"), QStringLiteral("RCUR"));
        QCOMPARE(r.at("categoria"), QStringLiteral("    "));
        QCOMPARE(r.at("importe"), QStringLiteral("00012345678"));
        QCOMPARE(r.at("firma"), QStringLiteral("20200501"));
        QCOMPARE(r.at("bic"), QStringLiteral("CAIXESBBXXX"));
        QCOMPARE(r.at("nombre"), QString(70, QLatin1Char('N')));
        QCOMPARE(r.at("direccion2"), Rellenado(QStringLiteral("28001Madrid"), 50));
        // The country is the first two characters of the account's prefix as it was given; small
        // letters are not changed at this step.
        QCOMPARE(r.at("pais"), QStringLiteral("es"));
        // Three neighbouring fields that stay blank, 1 + 36 + 35 = 72 characters, checked as one
        // text.
        QCOMPARE(r.at("tipoIdentificacion") + r.at("identificacion") + r.at("emisor"), QString(72, QLatin1Char(' ')));
        QCOMPARE(r.at("clase"), QStringLiteral("A"));
        // Each part of the account at its own width.
        QCOMPARE(r.at("cuenta"), Rellenado(QStringLiteral("es912100041845") + QStringLiteral("0200051332"), 34));
        QCOMPARE(r.at("concepto"), Rellenado(QStringLiteral("FACTURA N. 15"), 140));
        QCOMPARE(r.at("libre"), QString(19, QLatin1Char(' ')));

        // The mandate's reference is the mandate's, whatever the debit's place
        // in the file and the time it is made.
        const auto mil = Leer(sepa::Registro03(AcreedorPrueba(), 1000, d, kAhora.addDays(40).addSecs(3600)));
        QCOMPARE(mil.at("mandato"), r.at("mandato"));
        // Forty days and one hour later is 24-01-2027 at 10:30:05, and debit 1000 is written
        // 01000. The reference of the debit follows both, while the mandate's compared above does
        // not.
        QCOMPARE(mil.at("referencia").trimmed(), QStringLiteral("2027012410300501000"));
    }

    // A mandate is the client's, told by its signature date: within the
    // field, of the bank's set, and its own for each client and date.
    void referencia_mandato_data() {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QDate>("firma");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("firmado") << 1 << QDate(2020, 5, 1) << QStringLiteral("MANDATO-1-20200501");
        // Without a signature date the reference ends at the client's code, with no dash left
        // hanging.
        QTest::newRow("sin fecha de firma") << 1 << QDate() << QStringLiteral("MANDATO-1");
        QTest::newRow("código mayor") << 2147483647 << QDate(2026, 12, 31) << QStringLiteral("MANDATO-2147483647-20261231");
        // The longest case an int can give: 8 characters of "MANDATO-", 11 of the number with its
        // sign, a dash and 8 of the date make 28, within the 35 of the field.
        QTest::newRow("código negativo") << std::numeric_limits<int>::min() << QDate(1999, 1, 9) << QStringLiteral("MANDATO--2147483648-19990109");
        // The dash after the code keeps clients apart: 11 signed on the same day as 1 gives
        // MANDATO-11-20200501, which can't be confused with MANDATO-1-20200501.
        QTest::newRow("otro cliente, misma fecha") << 11 << QDate(2020, 5, 1) << QStringLiteral("MANDATO-11-20200501");
    }
    void referencia_mandato() {
        QFETCH(int, cliente);
        QFETCH(QDate, firma);
        QFETCH(QString, referencia);
        const QString r = sepa::ReferenciaMandato(cliente, firma);
        QCOMPARE(r, referencia);
        QVERIFY(r.size() <= 35);
        QCOMPARE(pruebas::FueraDelJuegoSepa(r.toLatin1()), QString());
    }

    // The count of records grows from one closing record to the next. With 2 debits, record 04
    // counts the 02, the debits and itself, 1 + 2 + 1 = 4; record 05 adds itself, 5; record 99
    // adds the 01 and itself, 7.
    void totales() {
        const sepa::Acreedor a = AcreedorPrueba();
        const auto r4 = Leer(sepa::Registro04(a, QDate(2027, 1, 5), 11250, 2));
        QCOMPARE(r4.at("cargo"), QStringLiteral("20270105"));
        QCOMPARE(r4.at("suma"), QStringLiteral("00000000000011250"));
        QCOMPARE(r4.at("adeudos"), QStringLiteral("00000002"));
        QCOMPARE(r4.at("registros"), QStringLiteral("0000000004"));
        const auto r5 = Leer(sepa::Registro05(a, 11250, 2));
        QCOMPARE(r5.at("suma"), QStringLiteral("00000000000011250"));
        QCOMPARE(r5.at("registros"), QStringLiteral("0000000005"));
        const auto r99 = Leer(sepa::Registro99(11250, 2));
        QCOMPARE(r99.at("adeudos"), QStringLiteral("00000002"));
        QCOMPARE(r99.at("registros"), QStringLiteral("0000000007"));
        // Beyond what a 32-bit sum holds.
        QCOMPARE(Leer(sepa::Registro99(3000000000LL, 0)).at("suma"), QStringLiteral("00000003000000000"));
        // With no debits the closing records still fill their 600 characters, their sums and
        // counts as zeros.
        for (const QString& r : {sepa::Registro04(a, QDate(2027, 1, 5), 0, 0), sepa::Registro05(a, 0, 0), sepa::Registro99(0, 0)})
            QCOMPARE(r.size(), 600);
    }

    void formatos() {
        QCOMPARE(sepa::VersionDeFormato(QStringLiteral("19-14")), QStringLiteral("19143"));
        QCOMPARE(sepa::VersionDeFormato(QStringLiteral("19-14 Reducido")), QStringLiteral("19154"));
        // A text that names no format, such as the prompt of an untouched list, gives an empty
        // version; the caller has to treat that as nothing chosen.
        QCOMPARE(sepa::VersionDeFormato(QStringLiteral("Selecciones un Cuaderno")), QString());
    }

    // The run's clock is the local wall time in any zone, a zone off the
    // whole hour too; it reads the zone once a minute.
    void reloj_data() {
        QTest::addColumn<QByteArray>("zona");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Madrid") << QByteArray("Europe/Madrid");
        QTest::newRow("Calcuta") << QByteArray("Asia/Kolkata");
        QTest::newRow("Terranova") << QByteArray("America/St_Johns");
    }
    void reloj() {
        QFETCH(QByteArray, zona);
        // The zone belongs to the whole process, so a test that changes it must put it back or the
        // ones after it would run in the wrong zone.
        const QByteArray antes = qgetenv("TZ");
        // A variable set to empty and one not set read the same with qgetenv, but putting back the
        // wrong one would change the zone, so the difference is kept apart.
        const bool habia = qEnvironmentVariableIsSet("TZ");
        // A failed QVERIFY or QCOMPARE returns from the slot at once; the guard restores the zone
        // on that way out too.
        const auto volver = qScopeGuard([&] {
            if (habia) qputenv("TZ", antes);
            else qunsetenv("TZ");
            tzset();
        });
        qputenv("TZ", zona);
        // The C library reads TZ again when tzset is called, so the change needs it before the
        // clock is made, and again when the zone is put back.
        tzset();
        const auto reloj = RelojRemesa();
        // The first reading takes the zone from the system and the following ones, within the same
        // minute, use what the clock has kept; both kinds must agree with the local time.
        for (int i = 0; i < 3; ++i) {
            const QDateTime desde = QDateTime::currentDateTime();
            const QDateTime t = reloj();
            const QDateTime hasta = QDateTime::currentDateTime();
            // The clock can't be compared with a fixed value, so each reading is held between two
            // of the system's, taken just before and just after.
            QVERIFY(desde <= t && t <= hasta);
            // What the records carry: the local day and time.
            const QDateTime local = t.toLocalTime();
            QCOMPARE(t.date(), local.date());
            QCOMPARE(t.time(), local.time());
            QCOMPARE(t.offsetFromUtc(), local.offsetFromUtc());
        }
    }

    // The amounts are in the company's main currency: with 2, euros, a unit is a cent, and with 1,
    // pesetas, a whole peseta. Halves go up in both: 0.285 euros is 28.5 cents and gives 29,
    // 1500.5 pesetas give 1501.
    void unidades_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<double>("importe");
        QTest::addColumn<qint64>("unidades");
        QTest::newRow("12,5 €") << 2 << 12.5 << qint64(1250);
        QTest::newRow("100 €") << 2 << 100.0 << qint64(10000);
        QTest::newRow("123 456,78 €") << 2 << 123456.78 << qint64(12345678);
        QTest::newRow("0,285 € media hacia arriba") << 2 << 0.285 << qint64(29);
        QTest::newRow("1500 pts") << 1 << 1500.0 << qint64(1500);
        QTest::newRow("1500,5 pts") << 1 << 1500.5 << qint64(1501);
    }
    void unidades() {
        QFETCH(int, moneda);
        QFETCH(double, importe);
        QFETCH(qint64, unidades);
        // The currency is not an argument: UnidadesRemesa takes it from this global, so it must be
        // set before the call.
        gMonedaPrincipal = static_cast<std::int16_t>(moneda);
        QCOMPARE(UnidadesRemesa(exacto::Decimal::DeDoble(importe)), unidades);
    }
};

// The whole run on a company. RemesaDe lists receipts and builds the remittance, Generar runs it
// with a set clock and a set answer, and the tests then read back the file, the receipts, the
// clients, the pending works and the result. Many tests change the database between the listing
// and the run, or during the question, to see what the run does with receipts that are no longer
// what was listed.
class PruebaRemesa : public QObject {
    Q_OBJECT
    pruebas::Entorno entorno;
    // The time the run is given. Generar's clock reads this member at each call, so a test moves
    // the day by assigning it between two runs, and init puts it back.
    QDateTime reloj_ = kAhora;

    QString Carpeta() const { return QDir::current().absoluteFilePath(QStringLiteral("banco")); }

    // The receipts are copied as they are listed at this moment, and what changes in the database
    // afterwards is for the run to find out. They come in the listing's order, not in that of the
    // numbers asked for, and a number that is not listed is dropped without a word; tests that add
    // receipts check the size for that reason.
    Remesa RemesaDe(const QStringList& numeros) {
        Remesa r;
        r.acreedor = AcreedorPrueba();
        r.cargo = QDate(2027, 1, 5);
        r.carpeta = Carpeta();
        r.nombre = QStringLiteral("Remesa enero");
        for (const ReciboRemesa& x : Listar())
            if (numeros.contains(x.NumeroRecibo)) r.recibos.push_back(x);
        return r;
    }
    // alPreguntar: what another program does while the question is shown.
    ResultadoRemesa Generar(const Remesa& r, bool pagados, int* preguntas = nullptr, const std::function<void()>& alPreguntar = {}) {
        // The callback is the question whether the receipts are paid: true marks them "Pagado" and
        // false "Remesa". The call is counted before alPreguntar runs, so a question still counts
        // when what follows makes the run fail.
        return GenerarRemesa(BaseDatosCompartida(), r, [this] { return reloj_; }, [&](const QStringList&) {
            if (preguntas) ++*preguntas;
            if (alPreguntar) alPreguntar();
            return pagados;
        });
    }
    QStringList Registros() const {
        QFile f(Carpeta() + QStringLiteral("/Remesa enero"));
        // No file gives an empty list, the same as an empty file, so tests that must tell them
        // apart look at the folder as well.
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        QStringList r;
        // Splitting at the line feed leaves the carriage return on each record, which is why tests
        // find 601 characters. Latin-1 turns one byte into one character, so positions in the text
        // are positions in the file.
        for (const QByteArray& linea : b.split('\n'))
            if (!linea.isEmpty()) r << QString::fromLatin1(linea);
        return r;
    }
    QString EstadoDe(int numero) {
        return BaseDatosCompartida().Scalar("SELECT \"Estado\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = ?", {Valor(numero)}).Texto();
    }
    // Rows of "Recibos Tomados", none when no run has made the table.
    static long long Tomados() {
        db::BaseDatos& bd = BaseDatosCompartida();
        // The table is created by a run when it needs it, so it may not be there yet; counting its
        // rows would then be an error instead of 0.
        if (!bd.TableExists(QStringLiteral("Recibos Tomados"))) return 0;
        return bd.Scalar("SELECT COUNT(*) FROM \"Recibos Tomados\"").Entero();
    }
    static long long Trabajos() {
        return BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM \"Trabajos Pendientes\"").Entero();
    }

    // A client's signature date as stored (invalid when none).
    static QDate FirmaDe(int cliente) {
        return BaseDatosCompartida().Scalar("SELECT \"FechaFirma\" FROM \"Clientes\" WHERE \"Codigo\" = ?", {Valor(cliente)}).Fecha();
    }

    QString NotaDe(int numero) {
        return BaseDatosCompartida().Scalar("SELECT \"Observaciones\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = ?", {Valor(numero)}).Texto();
    }

private slots:
    void init() {
        reloj_ = kAhora;
        pruebas::EmpresaEnEuros({}, PlantillaRemesa());
        // The folder is removed with whatever the test before left in it, subfolders included,
        // because many tests compare its complete contents.
        QDir(Carpeta()).removeRecursively();
        QDir().mkpath(Carpeta());
    }
    void cleanup() { COMPROBAR_MENSAJES(entorno); }

    void listado_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QStringList>("numeros");
        QTest::newRow("Todos") << QStringLiteral("Todos") << QStringList{"1", "2", "3", "4"};
        QTest::newRow("Pendiente") << QStringLiteral("Pendiente") << QStringList{"1", "2", "4"};
        QTest::newRow("Pagado") << QStringLiteral("Pagado") << QStringList{"3"};
        // Receipt 6 is in state "Remesa", but it is due on 30 November, so the dates leave it out
        // even when its own state is asked for.
        QTest::newRow("Remesa, fuera del plazo") << QStringLiteral("Remesa") << QStringList{};
        // A state typed to break out of the condition names no state.
        QTest::newRow("comilla") << QStringLiteral("x' OR '1'='1") << QStringList{};
    }
    void listado() {
        QFETCH(QString, estado);
        QFETCH(QStringList, numeros);
        QCOMPARE(Numeros(Listar(estado)), numeros);
    }

    void lineas_del_listado() {
        const std::vector<ReciboRemesa> l = Listar();
        QCOMPARE(l.size(), std::size_t(4));
        const ReciboRemesa& tercero = l[2];
        // The amount as text has neither a thousands point nor trailing zeros; the line for the
        // list box, checked below, formats it again as 1.234,50.
        QCOMPARE(tercero.Importe, QStringLiteral("1234,5"));
        QCOMPARE(tercero.Vencimiento, QStringLiteral("10-12-2026"));
        // Receipt 3 has none of the account's parts. One that has part of them, such as receipt 4,
        // is not covered here.
        QVERIFY(SinDatosBancarios(tercero));
        QVERIFY(!SinDatosBancarios(l[0]));
        QCOMPARE(LineaReciboRemesa(tercero), QStringLiteral("        3  Pagado       1.234,50         3   10-12-2026        17      "));
        QCOMPARE(LineaReciboRemesa(l[0]), QStringLiteral("        1  Pendiente       12,50         1   01-12-2026        15      ES9121000418450200051332"));
        // Columns of the heading end over their values.
        const QString cabecera = CabeceraRecibosRemesa();
        const QString linea = LineaReciboRemesa(tercero);
        for (const QString& palabra : {QStringLiteral("Importe"), QStringLiteral("Cliente"), QStringLiteral("Vencimiento"), QStringLiteral("Factura")}) {
            // The columns are aligned on the right, so the end of a heading must be the end of its
            // value: a character just before that point, and a blank or the end of the line just
            // after.
            const qsizetype fin = cabecera.indexOf(palabra) + palabra.size();
            QVERIFY2(linea.at(fin - 1) != QLatin1Char(' ') && (fin == linea.size() || linea.at(fin) == QLatin1Char(' ')), qPrintable(palabra));
        }
        // A receipt kept in pesetas is listed in euros.
        QCOMPARE(l[3].Importe, QStringLiteral("100"));
        // The sum shown in the window is added as decimals and written with a comma.
        QCOMPARE(TextoImporteRemesa(exacto::Decimal::DeDoble(10.5) + exacto::Decimal::DeDoble(20.25)), QStringLiteral("30,75"));
    }

    void fichero_y_marcas_data() {
        QTest::addColumn<bool>("pagados");
        QTest::addColumn<QString>("estado");
        QTest::newRow("Sí") << true << QStringLiteral("Pagado");
        QTest::newRow("No") << false << QStringLiteral("Remesa");
    }
    void fichero_y_marcas() {
        QFETCH(bool, pagados);
        QFETCH(QString, estado);
        int preguntas = 0;
        // Three receipts of two clients: one with BIC taken from its bank code, one with the
        // client's own, one in pesetas at a bank the program does not know. The same list runs
        // with both answers to the question; only the state left on the receipts differs.
        Generar(RemesaDe({"1", "2", "4"}), pagados, &preguntas);
        QCOMPARE(preguntas, 1);
        const QStringList r = Registros();
        // Two opening records, three debits and three closing ones.
        QCOMPARE(r.size(), 8);
        for (const QString& x : r) {
            QCOMPARE(x.size(), 601);
            QVERIFY(x.endsWith(QLatin1Char('\r')));
        }
        QCOMPARE(Leer(r[0]).at("identificacion"), QStringLiteral("PRE20261215093005000000000B12345678"));
        QCOMPARE(Leer(r[1]).at("direccion2"), Rellenado(QStringLiteral("08001Barcelona"), 50));
        // The debits follow the two headers in the order of the listing, receipts 1, 2 and 4.
        const auto d1 = Leer(r[2]), d2 = Leer(r[3]), d3 = Leer(r[4]);
        QCOMPARE(d1.at("importe"), QStringLiteral("00000001250"));
        QCOMPARE(d2.at("importe"), QStringLiteral("00000010000"));
        // 16638,6 pesetas are 100,00 euros.
        QCOMPARE(d3.at("importe"), QStringLiteral("00000010000"));
        QCOMPARE(d1.at("firma"), QStringLiteral("20200501"));
        QCOMPARE(d2.at("firma"), QStringLiteral("20261215"));  // none signed: today
        QCOMPARE(d1.at("bic"), QStringLiteral("CAIXESBBXXX"));  // from the bank code
        QCOMPARE(d2.at("bic"), QStringLiteral("PROPESMMXXX"));  // the client's own wins
        QCOMPARE(d3.at("bic"), QString(11, QLatin1Char(' ')));  // unknown bank, no filling
        // The name in the bank's set, "ñ" as "n"; a letter with a mark unaccented; a line break a blank.
        QCOMPARE(d1.at("nombre"), Rellenado(QStringLiteral("Pena Munoz, S.L."), 70));
        QCOMPARE(d1.at("direccion1"), Rellenado(QStringLiteral("Avenida O 3 Piso 2"), 50));
        QCOMPARE(d1.at("concepto").trimmed(), QStringLiteral("FACTURA N. 15"));
        // Receipt 4 has no account number. The parts it does have are written one after another,
        // and the rest of the field is blank.
        QCOMPARE(d3.at("cuenta").trimmed(), QStringLiteral("ES681234567806"));
        QCOMPARE(d2.at("referencia").trimmed(), QStringLiteral("2026121509300500002"));
        const auto r99 = Leer(r[7]);
        // 1250 + 10000 + 10000 cents; the receipt in pesetas goes in at its value in euros.
        QCOMPARE(r99.at("suma"), QStringLiteral("00000000000021250"));
        QCOMPARE(r99.at("adeudos"), QStringLiteral("00000003"));
        QCOMPARE(r99.at("registros"), QStringLiteral("0000000008"));

        for (int n : {1, 2, 4}) QCOMPARE(EstadoDe(n), estado);
        // Receipt 3 was listed but not asked for, so it keeps the state it had.
        QCOMPARE(EstadoDe(3), QStringLiteral("Pagado"));
        // The note on a line of its own after the text the receipt held.
        QCOMPARE(NotaDe(1), QStringLiteral("Antes. \nInlcuido en la remesa del día: 05-01-2027 Con el nombre de fichero: 'Remesa enero'"));
        // Its observations were null, so the note stands alone with no line break before it. The
        // day in the note is the charge date, 05-01-2027, not the day of the run.
        QCOMPARE(NotaDe(2), QStringLiteral("Inlcuido en la remesa del día: 05-01-2027 Con el nombre de fichero: 'Remesa enero'"));
        QVERIFY(NotaDe(6).isEmpty());

        // The bytes on disk: "ñ" is "n", CR LF after every record.
        QFile f(Carpeta() + QStringLiteral("/Remesa enero"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // Eight records of 600 characters with two bytes of line end after each.
        QCOMPARE(b.size(), 8 * 602);
        QVERIFY(b.contains("Pena Munoz, S.L."));
        QVERIFY(b.endsWith("\r\n"));
    }

    // The file's sums are its receipts' amounts as listed, added in the
    // file's units (cents, or whole pesetas): each debit's, the totals of
    // records 04, 05 and 99 and the window's box agree to the unit.
    void suma_de_los_recibos_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<QList<float>>("importes");
        QTest::addColumn<QList<int>>("monedas");
        QTest::addColumn<qint64>("suma");
        QTest::addColumn<QString>("texto");
        // 0.1 has no exact float, and ten of them added as floats can miss 1; each amount is
        // turned into an exact decimal first.
        QTest::newRow("diez décimos") << 2 << QList<float>(10, 0.1f) << QList<int>(10, 2) << qint64(100) << QStringLiteral("1");
        // 1 peseta is 0,006 euros: a cent each, three in all (not the two of 3 pesetas).
        QTest::newRow("pesetas sueltas") << 2 << QList<float>{1, 1, 1} << QList<int>{1, 1, 1} << qint64(3) << QStringLiteral("0,03");
        // Each amount is rounded up on its half before adding: 29 + 268 + 101 = 398. Added first
        // and rounded afterwards, 3.965 would give 397. In the row after this one, in pesetas, 2 +
        // 41597 + 101 = 41700.
        QTest::newRow("medios céntimos") << 2 << QList<float>{0.285f, 2.675f, 1.005f} << QList<int>{2, 2, 2} << qint64(398)
                                         << QStringLiteral("3,98");
        // 0,01 euros are 1,66386 pesetas, 250 euros 41.596,5 pesetas exactly.
        QTest::newRow("empresa en pesetas") << 1 << QList<float>{0.01f, 250, 100.5f} << QList<int>{2, 2, 1} << qint64(41700)
                                            << QStringLiteral("41700");
    }
    void suma_de_los_recibos() {
        QFETCH(int, principal);
        QFETCH(QList<float>, importes);
        QFETCH(QList<int>, monedas);
        QFETCH(qint64, suma);
        QFETCH(QString, texto);
        // The currency must be set before RemesaDe, because the listing converts each receipt to
        // it and the run's units depend on it too.
        gMonedaPrincipal = static_cast<std::int16_t>(principal);
        QStringList numeros;
        for (int i = 0; i < importes.size(); ++i) {
            const int numero = 11 + i;
            ReciboPendiente(numero, numero, importes[i], monedas[i]);
            numeros << QString::number(numero);
        }
        const Remesa r = RemesaDe(numeros);
        // Checks that no receipt was dropped by the listing; without it a wrong sum could be
        // blamed on the rounding.
        QCOMPARE(r.recibos.size(), static_cast<std::size_t>(importes.size()));
        exacto::Decimal listado;
        qint64 unidades = 0;
        for (const ReciboRemesa& x : r.recibos) {
            // Two sums of the same receipts, one of the decimals the window shows and one of the
            // file's units. They agree because the listed amount is already rounded to the unit.
            listado += x.importe;
            unidades += UnidadesRemesa(x.importe);
        }
        QCOMPARE(unidades, suma);
        QCOMPARE(TextoImporteRemesa(listado), texto);
        Generar(r, true);
        const QStringList registros = Registros();
        QCOMPARE(registros.size(), 5 + importes.size());
        qint64 debitos = 0;
        // The debits are added again from what the file holds, so the closing records are compared
        // with the debits written and not with the program's own total.
        for (const QString& x : registros)
            if (x.startsWith(QLatin1String("03"))) debitos += Leer(x).at("importe").toLongLong();
        QCOMPARE(debitos, suma);
        for (const QString& x : registros)
            if (x.startsWith(QLatin1String("04")) || x.startsWith(QLatin1String("05")) || x.startsWith(QLatin1String("99")))
                QCOMPARE(Leer(x).at("suma").toLongLong(), suma);
    }

    // More clients than one statement reads: each debit still carries its
    // own client, and a client gone in the middle stops the run naming it.
    void muchos_clientes_data() {
        QTest::addColumn<int>("desaparecido");  // 0: none
        QTest::newRow("todos") << 0;
        QTest::newRow("uno desaparecido") << 1100;
    }
    void muchos_clientes() {
        QFETCH(int, desaparecido);
        // 1201 clients, one receipt each.
        constexpr int kPrimero = 100, kUltimo = 1300;
        QStringList numeros;
        {
            db::BaseDatos& bd = BaseDatosCompartida();
            // One transaction around the whole loop instead of one for each of the roughly 2400
            // rows.
            db::TransaccionEspacio t;
            for (int n = kPrimero; n <= kUltimo; ++n) {
                // The client is left out here but the receipt that names him is still stored,
                // which is the state a deleted client leaves.
                if (n != desaparecido)
                    pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), n)
                        .Con(QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(n)).Guardar();
                // Receipts and clients run in opposite directions: receipt 100 is client 1300's
                // and receipt 1300 client 100's. A run that paired them by position instead of by
                // code would write the wrong names.
                pruebas::Fila(bd, QStringLiteral("Recibos de Clientes"))
                    .Con(QStringLiteral("Numero Recibo"), n).Con(QStringLiteral("Cliente"), kUltimo + kPrimero - n)
                    .Con(QStringLiteral("Factura"), n).Con(QStringLiteral("Moneda"), std::int16_t(2)).Con(QStringLiteral("Importe"), 1.0f)
                    .Con(QStringLiteral("Vencimiento"), QDate(2026, 12, 5)).Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
                    .Con(QStringLiteral("IBAN"), QStringLiteral("ES91")).Guardar();
                numeros << QString::number(n);
            }
            t.Confirmar();
        }
        const Remesa r = RemesaDe(numeros);
        QCOMPARE(r.recibos.size(), static_cast<std::size_t>(kUltimo - kPrimero + 1));
        if (desaparecido) {
            // 1300 + 100 - 1100 = 300: the receipt the message has to name along with the client.
            const int recibo = kUltimo + kPrimero - desaparecido;
            QString mensaje;
            try {
                Generar(r, true);
            } catch (const ErrorSistema& e) {
                mensaje = e.Descripcion();
            }
            QCOMPARE(mensaje, QStringLiteral("El recibo %1 es del cliente %2, que no está en el fichero de clientes. "
                                             "No se ha generado la remesa.")
                                  .arg(recibo)
                                  .arg(desaparecido));
            // The run stops before a file takes its place, so the receipts that did have a client
            // are not sent alone.
            QVERIFY(Registros().isEmpty());
            return;
        }
        Generar(r, true);
        const QStringList registros = Registros();
        QStringList nombres, esperados;
        for (const QString& x : registros)
            if (x.startsWith(QLatin1String("03"))) nombres << Leer(x).at("nombre").trimmed();
        // In the order of the receipts, so the first name is "Cliente 1300".
        for (int n = kPrimero; n <= kUltimo; ++n) esperados << QStringLiteral("Cliente %1").arg(kUltimo + kPrimero - n);
        QCOMPARE(nombres, esperados);
    }

    // The records as bytes with the line ends removed, for tests about the encoding. Unlike
    // Registros, an empty line in the middle stays in the list and would show up in the count.
    QList<QByteArray> LineasFichero() const {
        QFile f(Carpeta() + QStringLiteral("/Remesa enero"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QList<QByteArray> r = f.readAll().split('\n');
        // The file ends in a line feed, so the split leaves an empty piece after it that is not a
        // record.
        if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        for (QByteArray& l : r)
            if (l.endsWith('\r')) l.chop(1);
        return r;
    }

    // The names and addresses of the creditor and the debtor reach the file
    // in the bank's set, one character for each, every field at its place,
    // and every byte of every record of the set.
    void juego_sepa_data() { pruebas::FilasJuegoSepa(); }
    void juego_sepa() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, sepa);
        db::BaseDatos& bd = BaseDatosCompartida();
        bd.Execute("UPDATE \"Clientes\" SET \"Razon Social\" = ?, \"Domicilio\" = ?, \"Poblacion\" = ?, "
                   "\"Provincia\" = ? WHERE \"Codigo\" = 1",
                   {Valor(texto), Valor(texto), Valor(texto), Valor(texto)});
        bd.Execute("UPDATE \"Datos Empresa\" SET \"Domicilio\" = ?, \"Poblacion\" = ?, \"Provincia\" = ?",
                   {Valor(texto), Valor(texto), Valor(texto)});
        // The listing comes after the updates, and the creditor's name and identifier are then
        // replaced by the same text, so one row puts its characters in every name and address
        // field that records 01, 02 and 03 carry.
        Remesa r = RemesaDe({"1"});
        r.acreedor.nombre = texto;
        r.acreedor.identificador = texto;
        Generar(r, true);
        const QList<QByteArray> l = LineasFichero();
        QCOMPARE(l.size(), 6);
        for (const QByteArray& x : l) {
            QCOMPARE(x.size(), 600);
            QCOMPARE(pruebas::FueraDelJuegoSepa(x), QString());
        }
        const auto campo = [](const QByteArray& x, int desde, int ancho) { return x.mid(desde - 1, ancho); };
        // Cut first and then filled: the expected bytes for a field whatever the length of the
        // text.
        const auto relleno = [&](const QByteArray& t, int ancho) { return t.left(ancho).leftJustified(ancho, ' '); };
        QCOMPARE(campo(l[0], 11, 35), relleno(sepa, 35));
        QCOMPARE(campo(l[0], 46, 70), relleno(sepa, 70));
        // A fixed value that comes after two fields holding the row's text; if either took one
        // byte too many or too few, the date would not be here.
        QCOMPARE(campo(l[0], 116, 8), QByteArray("20261215"));
        QCOMPARE(campo(l[1], 54, 70), relleno(sepa, 70));
        QCOMPARE(campo(l[1], 124, 50), relleno(sepa, 50));
        QCOMPARE(campo(l[1], 174, 50), relleno("08001" + sepa, 50));
        QCOMPARE(campo(l[1], 224, 40), relleno(sepa, 40));
        // Two neighbouring fields read together, the country, 2, and the account, 34. The account
        // begins with the country again, hence "ESES".
        QCOMPARE(campo(l[1], 264, 36), relleno("ESES9121000418450200051332", 36));
        QCOMPARE(campo(l[2], 119, 70), relleno(sepa, 70));
        QCOMPARE(campo(l[2], 189, 50), relleno(sepa, 50));
        QCOMPARE(campo(l[2], 239, 50), relleno("28001" + sepa, 50));
        QCOMPARE(campo(l[2], 289, 40), relleno(sepa, 40));
        QCOMPARE(campo(l[2], 329, 2), QByteArray("ES"));
        // The class, 1, and the account, 34, read as one piece of 35.
        QCOMPARE(campo(l[2], 403, 35), relleno("AES9121000418450200051332", 35));
        QCOMPARE(campo(l[2], 442, 140), relleno("FACTURA N. 15", 140));
    }

    // The mandate's reference stays the client's mandate's: the same in
    // every remittance, whatever its day and time, and another for each
    // client; a mandate signed anew is a new one.
    void referencia_de_mandato() {
        // Positions 46 to 80 of a 03 record, counted from 0 here.
        const auto mandato = [](const QByteArray& registro) { return registro.mid(45, 35); };
        Generar(RemesaDe({"1", "2", "4"}), false);
        const QList<QByteArray> primera = LineasFichero();
        QCOMPARE(primera.size(), 8);
        reloj_ = QDateTime(QDate(2027, 2, 3), QTime(17, 45, 59));
        // The receipts were marked "Remesa" by the first run and are listed again because the
        // listing takes any state; the run accepts them because they are as listed.
        Remesa otra = RemesaDe({"1", "2"});
        otra.cargo = QDate(2027, 3, 5);
        Generar(otra, false);
        const QList<QByteArray> segunda = LineasFichero();
        QCOMPARE(segunda.size(), 7);
        // Receipts 1 and 4 are client 1's, receipt 2 client 2's.
        QCOMPARE(mandato(segunda[2]), mandato(primera[2]));
        QCOMPARE(mandato(segunda[3]), mandato(primera[3]));
        // Two receipts of one client in the same file share the mandate.
        QCOMPARE(mandato(primera[4]), mandato(primera[2]));
        QVERIFY(mandato(primera[2]) != mandato(primera[3]));
        QCOMPARE(mandato(primera[2]), QByteArray("MANDATO-1-20200501").leftJustified(35, ' '));
        // Client 2 had no date: the first file gave him its day, and the
        // second writes that day and its reference again.
        QCOMPARE(mandato(primera[3]), QByteArray("MANDATO-2-20261215").leftJustified(35, ' '));
        // The signature date starts at position 100 of the record, index 99.
        QCOMPARE(primera[3].mid(99, 8), QByteArray("20261215"));
        QCOMPARE(segunda[3].mid(99, 8), QByteArray("20261215"));
        // Each debit's own reference still names the debit.
        QVERIFY(primera[2].mid(10, 35) != segunda[2].mid(10, 35));
        QCOMPARE(primera[2].mid(80, 4), QByteArray("RCUR"));

        // A new signature date is a new mandate: the reference is made from the date the client
        // has at the time of the run, not from the one in earlier files.
        BaseDatosCompartida().Execute("UPDATE \"Clientes\" SET \"FechaFirma\" = ? WHERE \"Codigo\" = 1",
                                      {Valor(QDate(2027, 1, 10))});
        // Listed again: the second file's note is on its receipts now.
        otra.recibos = RemesaDe({"1", "2"}).recibos;
        Generar(otra, false);
        const QList<QByteArray> nueva = LineasFichero();
        QCOMPARE(mandato(nueva[2]), QByteArray("MANDATO-1-20270110").leftJustified(35, ' '));
        QCOMPARE(nueva[2].mid(99, 8), QByteArray("20270110"));
        QCOMPARE(mandato(nueva[3]), mandato(primera[3]));
    }

    void relleno_de_bic() {
        // The bank code of receipt 4 is not known and its client has no BIC, the one case where
        // the option has something to fill: eleven X instead of eleven blanks.
        Remesa r = RemesaDe({"4"});
        r.rellenarBic = true;
        Generar(r, true);
        QCOMPARE(Leer(Registros().at(2)).at("bic"), QStringLiteral("XXXXXXXXXXX"));
    }

    // No receipt: no file, no question, nothing written.
    // A receipt of 0 or less (a return's, one owed back) is never taken: the
    // file holds the others, its sums theirs alone, and the result names it;
    // with nothing else there is no file and nothing marked.
    void importes_no_cobrables_data() {
        // The receipts are numbered from 11 in the order of the amounts, so in the first row 12,
        // 13 and 14 are the negative ones and 12000 + 7550 = 19550. An amount of 0.004 counts as
        // zero because it is judged after rounding to the cent.
        QTest::addColumn<QList<float>>("importes");
        QTest::addColumn<QStringList>("debitos");  // the 03 records' amounts, in cents
        QTest::addColumn<QString>("suma");         // records 04, 05, 99
        QTest::addColumn<QStringList>("sinImporte");
        QTest::newRow("devolución entre cobros") << QList<float>{120.0f, -65.28f, -65.28f, -65.31f, 75.5f}
                                                 << QStringList{"00000012000", "00000007550"} << QStringLiteral("00000000000019550")
                                                 << QStringList{"12", "13", "14"};
        QTest::newRow("recibo de 0,00") << QList<float>{0.0f, 30.0f} << QStringList{"00000003000"} << QStringLiteral("00000000000003000")
                                        << QStringList{"11"};
        QTest::newRow("medio céntimo, que es 0,00") << QList<float>{0.004f, 12.5f} << QStringList{"00000001250"}
                                                    << QStringLiteral("00000000000001250") << QStringList{"11"};
        QTest::newRow("solo negativos") << QList<float>{-65.28f, -65.28f, -65.31f} << QStringList{} << QString()
                                        << QStringList{"11", "12", "13"};
    }
    void importes_no_cobrables() {
        QFETCH(QList<float>, importes);
        QFETCH(QStringList, debitos);
        QFETCH(QString, suma);
        QFETCH(QStringList, sinImporte);
        QStringList numeros;
        for (int i = 0; i < importes.size(); ++i) {
            const int numero = 11 + i;
            // All on one invoice, so a debit and the return of it can stand side by side; a
            // receipt is left out by its own amount and not set against the others.
            ReciboPendiente(numero, 40, importes[i], 2);
            numeros << QString::number(numero);
        }
        const Remesa r = RemesaDe(numeros);
        QCOMPARE(r.recibos.size(), static_cast<std::size_t>(importes.size()));
        int preguntas = 0;
        const ResultadoRemesa hecho = Generar(r, false, &preguntas);
        QCOMPARE(hecho.sinImporte, sinImporte);
        // Receipts with nothing to charge and receipts another program changed are reported in
        // different lists, each with its own sentence for the user.
        QVERIFY(hecho.fuera.isEmpty());
        QCOMPARE(hecho.escrita, !debitos.isEmpty());
        // With no debit left the run ends before asking, since there is nothing to mark as paid.
        QCOMPARE(preguntas, debitos.isEmpty() ? 0 : 1);
        const QStringList registros = Registros();
        QStringList escritos;
        for (const QString& x : registros)
            if (x.startsWith(QLatin1String("03"))) escritos << Leer(x).at("importe");
        QCOMPARE(escritos, debitos);
        if (debitos.isEmpty()) {
            // Hidden files are listed too, so a temporary file left behind would be seen.
            QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList());
            QCOMPARE(Trabajos(), 0);
        } else {
            QCOMPARE(registros.size(), 5 + debitos.size());
            for (const QString& x : registros)
                if (x.startsWith(QLatin1String("04")) || x.startsWith(QLatin1String("05")) || x.startsWith(QLatin1String("99"))) {
                    QCOMPARE(Leer(x).at("suma"), suma);
                    QCOMPARE(Leer(x).at("adeudos").toInt(), debitos.size());
                }
        }
        // The rows by which a run holds its receipts are gone when it ends, for those charged and
        // those left out alike.
        QCOMPARE(Tomados(), 0);
        // What was left out stays as it was: pending, with no note.
        for (const QString& n : sinImporte) {
            QCOMPARE(EstadoDe(n.toInt()), QStringLiteral("Pendiente"));
            QVERIFY(NotaDe(n.toInt()).isEmpty());
        }
        for (const QString& n : numeros)
            if (!sinImporte.contains(n)) QCOMPARE(EstadoDe(n.toInt()), QStringLiteral("Remesa"));
    }

    // An empty remittance is not an error: the run returns normally with "escrita" false and
    // leaves no file and no pending work.
    void sin_recibos() {
        int preguntas = 0;
        const ResultadoRemesa hecho = Generar(RemesaDe({}), false, &preguntas);
        QVERIFY(!hecho.escrita);
        QCOMPARE(preguntas, 0);
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(Trabajos(), 0);
    }

    // A client with no signature date takes the day of the first file that
    // charges him, stored with the receipts' marks and named in the result;
    // a client already signed, or not charged, is left as he was.
    void firma_de_la_primera_remesa() {
        const ResultadoRemesa primera = Generar(RemesaDe({"1", "2", "4"}), true);
        // Client 1 is charged twice but was signed in 2020, so the result names client 2 alone.
        QCOMPARE(primera.firmados, QStringList{QStringLiteral("2")});
        QCOMPARE(primera.firma, QDate(2026, 12, 15));
        QCOMPARE(FirmaDe(2), QDate(2026, 12, 15));
        QCOMPARE(FirmaDe(1), QDate(2020, 5, 1));
        // Client 3 has no date either, and keeps none because no receipt of his was in the file.
        QVERIFY(!FirmaDe(3).isValid());
        QCOMPARE(Leer(Registros().at(3)).at("firma"), QStringLiteral("20261215"));
        // Charged again another day: already dated, named no more.
        reloj_ = QDateTime(QDate(2027, 2, 3), QTime(8, 0, 0));
        const ResultadoRemesa segunda = Generar(RemesaDe({"2"}), true);
        QVERIFY(segunda.firmados.isEmpty());
        QCOMPARE(FirmaDe(2), QDate(2026, 12, 15));
        // Index 2 is the first debit, after the two headers. The date written is the stored one,
        // not the day of this second run.
        QCOMPARE(Leer(Registros().at(2)).at("firma"), QStringLiteral("20261215"));
    }

    void clientes_firmados_data() {
        QTest::addColumn<QStringList>("clientes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ninguno") << QStringList{} << QString();
        QTest::newRow("uno") << QStringList{"7"}
                             << QStringLiteral("El cliente 7 no tenía fecha de firma del mandato: se le ha puesto la del 15-12-2026.");
        QTest::newRow("tres") << QStringList{"2", "7", "12"}
                              << QStringLiteral("Los clientes 2, 7 y 12 no tenían fecha de firma del mandato: se les ha puesto la del "
                                                "15-12-2026.");
    }
    void clientes_firmados() {
        QFETCH(QStringList, clientes);
        QFETCH(QString, texto);
        QCOMPARE(TextoClientesFirmados(clientes, QDate(2026, 12, 15)), texto);
    }

    // The disk fills while the receipts are marked: refused as a full disk,
    // no file and no mark left; with room again the remittance is made.
    void marcas_en_disco_lleno_data() {
        QTest::addColumn<int>("libres");  // bytes the disk still takes
        QTest::newRow("disco ya lleno") << 0;
        QTest::newRow("se llena a media escritura") << 6000;
    }
    void marcas_en_disco_lleno() {
        QFETCH(int, libres);
        const QString ruta = Carpeta() + QStringLiteral("/Remesa enero");
        pruebas::DiscoLleno disco;
        // The listing that follows opens the company again, so it must come before the disk is
        // filled; the run then starts with its receipts already read.
        CerrarBaseDatosCompartida();  // opened again on the full disk
        const Remesa r = RemesaDe({"1", "2", "4"});
        disco.Llenar(libres);
        QCOMPARE(pruebas::NumeroDeError([&] { Generar(r, true); }), db::error::SinEspacio);
        // Shows that the disk did refuse a write, so the error compared above came from the full
        // disk and not from something else.
        QVERIFY(disco.Rechazadas() > 0);
        // The failed run must have closed its transaction, or the next attempt would find it open.
        QVERIFY(!db::HayTransaccionAbierta());
        QVERIFY(!QFile::exists(ruta));
        disco.Liberar();
        for (int n : {1, 2, 4}) QCOMPARE(EstadoDe(n), QStringLiteral("Pendiente"));
        // The same remittance serves again because the failed run left the receipts exactly as
        // they were listed.
        Generar(r, true);
        QCOMPARE(Registros().size(), 8);
        // The company is closed so that the state is read from the file itself and not through the
        // connection that wrote it.
        CerrarBaseDatosCompartida();
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "SELECT \"Estado\" FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" IN (1, 2, 4)"),
                 QStringLiteral("Pagado,Pagado,Pagado"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Two programs remit the same receipts, the first held between its list
    // and its file: each receipt goes into one file only and is marked once;
    // the other leaves it out and says which, and writes no file when it is
    // left with none. Receipts 1, 2 and 4 carry the invoices 15, 16 and 18.
    void dosRemesas_data() {
        QTest::addColumn<QString>("retenida");  // where the first program stops
        QTest::addColumn<QStringList>("primera");
        QTest::addColumn<QStringList>("segunda");
        QTest::addColumn<QStringList>("enLaPrimera");  // what each file holds at the end
        QTest::addColumn<QStringList>("enLaSegunda");
        // The first program has its list but holds nothing yet, so the second takes 2 and 4 and
        // finishes; let go, the first finds them changed and writes receipt 1 alone.
        QTest::newRow("listada, sin tomar") << QStringLiteral("lista") << QStringList{"1", "2", "4"} << QStringList{"2", "4"}
                                            << QStringList{"1"} << QStringList{"2", "4"};
        // At "anotado" the first already holds 1 and 2, so the second, which asked for three, is
        // left with 4.
        QTest::newRow("tomados en parte") << QStringLiteral("anotado") << QStringList{"1", "2"} << QStringList{"1", "2", "4"}
                                          << QStringList{"1", "2"} << QStringList{"4"};
        // With nothing left for the second there must be no "Remesa B" at all, nor a question.
        QTest::newRow("tomados todos") << QStringLiteral("anotado") << QStringList{"1", "2", "4"} << QStringList{"1", "2", "4"}
                                       << QStringList{"1", "2", "4"} << QStringList{};
        // While the question is open the receipts are not marked yet, so the second program can
        // learn that they are held only from the record of the first one's work.
        QTest::newRow("con la pregunta abierta") << QStringLiteral("pregunta") << QStringList{"1", "2", "4"} << QStringList{"2"}
                                                 << QStringList{"1", "2", "4"} << QStringList{};
    }
    void dosRemesas() {
        QFETCH(QString, retenida);
        QFETCH(QStringList, primera);
        QFETCH(QStringList, segunda);
        QFETCH(QStringList, enLaPrimera);
        QFETCH(QStringList, enLaSegunda);
        const auto fuera = [](const QStringList& pedidos, const QStringList& tomados) {
            QStringList r;
            for (const QString& n : pedidos)
                if (!tomados.contains(n)) r << n;
            return r;
        };
        // The first program's result as its exit status: a bit for each
        // receipt it left out, and 64 when it wrote its file.
        const auto estado = [](const ResultadoRemesa& x) {
            // Receipts 1, 2 and 4 give 2, 4 and 16, which with 64 add up to 86 at most. It must
            // stay below 256, because an exit status keeps eight bits.
            int e = x.escrita ? 64 : 0;
            for (const QString& n : x.fuera) e |= 1 << n.toInt();
            return e;
        };
        // Runs in the other program, which stops at the point the row asks for and waits there
        // until Fin lets it go on.
        pruebas::ProgramaRetenido otro([&](const std::function<void()>& retener) {
            // The other program drops the connection it started with and opens its own, since an
            // SQLite connection must not be used from two processes.
            CerrarBaseDatosCompartida();
            Remesa r = RemesaDe(primera);
            r.nombre = QStringLiteral("Remesa A");
            // Before the run begins: the list exists and no receipt is taken.
            if (retenida == QLatin1String("lista")) retener();
            FijarPuntosDeControl([&](const QString& paso) {
                if (paso == retenida) retener();
            });
            return estado(GenerarRemesa(BaseDatosCompartida(), r, [this] { return reloj_; }, [&](const QStringList&) {
                if (retenida == QLatin1String("pregunta")) retener();
                return true;
            }));
        });
        // The second remittance may start only when the first has reached its stopping point, or
        // the order the row describes would depend on chance.
        QVERIFY(otro.Retenido());
        Remesa r = RemesaDe(segunda);
        r.nombre = QStringLiteral("Remesa B");
        QStringList preguntados;
        int preguntas = 0;
        const ResultadoRemesa b = GenerarRemesa(BaseDatosCompartida(), r, [this] { return reloj_; }, [&](const QStringList& f) {
            ++preguntas;
            preguntados = f;
            return true;
        });
        // After the second run has ended completely, so the first goes on with the receipts as the
        // second left them.
        const int final = otro.Fin();

        // Each file's debits by their invoices, read back from the disk.
        const auto facturas = [this](const QString& nombre) {
            // A file that does not exist gives an empty list, which is what the rows where the
            // second writes nothing expect.
            QStringList r;
            QFile f(Carpeta() + QLatin1Char('/') + nombre);
            if (!f.open(QIODevice::ReadOnly)) return r;
            for (const QByteArray& l : f.readAll().split('\n'))
                if (l.startsWith("03")) r << Leer(QString::fromLatin1(l)).at("concepto").trimmed();
            return r;
        };
        const auto deRecibos = [](const QStringList& numeros) {
            const std::map<QString, QString> factura{{"1", "15"}, {"2", "16"}, {"4", "18"}};
            QStringList r;
            for (const QString& n : numeros) r << QStringLiteral("FACTURA N. ") + factura.at(n);
            return r;
        };
        QCOMPARE(facturas(QStringLiteral("Remesa A")), deRecibos(enLaPrimera));
        QCOMPARE(facturas(QStringLiteral("Remesa B")), deRecibos(enLaSegunda));
        QCOMPARE(QFile::exists(Carpeta() + QStringLiteral("/Remesa B")), !enLaSegunda.isEmpty());
        // Marked once, by the remittance whose file holds it.
        for (const QString& n : QStringList{"1", "2", "4"}) {
            const bool enA = enLaPrimera.contains(n), enB = enLaSegunda.contains(n);
            const QString nota = NotaDe(n.toInt());
            // Counts the notes rather than looking for one: two would mean both programs marked
            // the receipt.
            QCOMPARE(nota.count(QStringLiteral("Inlcuido en la remesa")), enA || enB ? 1 : 0);
            if (enA || enB) {
                QCOMPARE(EstadoDe(n.toInt()), QStringLiteral("Pagado"));
                QVERIFY2(nota.contains(enA ? QStringLiteral("'Remesa A'") : QStringLiteral("'Remesa B'")), qPrintable(nota));
            }
        }
        QCOMPARE(Trabajos(), 0);
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden).size(), enLaSegunda.isEmpty() ? 1 : 2);
        // What each was told it left out.
        ResultadoRemesa a;
        // The result the first program should have had, turned into a status by the same function
        // so that both can be compared as one number. It keeps at least receipt 1 in each row, so
        // it writes its file every time.
        a.fuera = fuera(primera, enLaPrimera);
        a.escrita = true;
        QCOMPARE(final, estado(a));
        QCOMPARE(b.fuera, fuera(segunda, enLaSegunda));
        QCOMPARE(b.escrita, !enLaSegunda.isEmpty());
        QCOMPARE(preguntas, enLaSegunda.isEmpty() ? 0 : 1);
        // The question is given the numbers left out, so the user knows of them before answering,
        // and they are the same ones the result returns.
        if (preguntas) QCOMPARE(preguntados, b.fuera);
    }

    // Another program's remittance has taken the receipts of invoice 2600002
    // (7, 8 and 9, of client 2) and is held before its file; meanwhile a
    // program that does not look at what a remittance holds (an older copy,
    // a tool on the file) changes them. Let go, the run finds a receipt that
    // is not the one it took: it writes no file, marks nothing and says
    // which receipt and what changed.
    void tomadoQueYaNoEs_data() {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("fin");  // how the held remittance ends
        // The error's number and its text in one, as the held program reports its end. %1 takes
        // the receipt and %2 the list of what changed.
        const QString antes = QStringLiteral("3167: Otro programa ha cambiado el recibo %1 mientras se hacía la remesa: %2. "
                                             "No se ha generado la remesa.");
        // The three receipts change but the message names the first, 7. Its due date is the same
        // as before and so is not in the list; client, amount and account are.
        QTest::newRow("factura borrada y sus números vueltos a dar")
            << QStringLiteral("reusados")
            << antes.arg(QStringLiteral("7"), QStringLiteral("su cliente era 2 y ahora es 1; su importe era 28,58 y ahora es 46,58; su "
                                                             "cuenta era ES7999990813610123456789 y ahora es ES9121000418450200051332"));
        QTest::newRow("otro importe") << QStringLiteral("importe")
                                      << antes.arg(QStringLiteral("7"), QStringLiteral("su importe era 28,58 y ahora es 50,00"));
        QTest::newRow("otro vencimiento") << QStringLiteral("vencimiento")
                                          << antes.arg(QStringLiteral("8"), QStringLiteral("su vencimiento era 05-01-2027 y ahora es 05-03-2027"));
        QTest::newRow("otro cliente") << QStringLiteral("cliente") << antes.arg(QStringLiteral("8"), QStringLiteral("su cliente era 2 y ahora es 1"));
        QTest::newRow("otra cuenta")
            << QStringLiteral("cuenta")
            << antes.arg(QStringLiteral("9"), QStringLiteral("su cuenta era ES7999990813610123456789 y ahora es ES7999990813611111111111"));
        QTest::newRow("recibo borrado") << QStringLiteral("borrado")
                                        << QStringLiteral("3021: El recibo 9 ya no está en el fichero de recibos. No se ha generado la remesa.");
    }
    void tomadoQueYaNoEs() {
        QFETCH(QString, cambio);
        QFETCH(QString, fin);
        db::BaseDatos& bd = BaseDatosCompartida();
        // The account comes as one text of 24 characters and is split as the table stores it:
        // prefix 4, bank 4, branch 4, check digits 2 and number 10.
        const auto recibo = [&](int numero, int cliente, float importe, const QDate& vence, const QString& cuenta) {
            pruebas::Fila(bd, QStringLiteral("Recibos de Clientes"))
                .Con(QStringLiteral("Numero Recibo"), numero).Con(QStringLiteral("Cliente"), cliente).Con(QStringLiteral("Factura"), 2600002)
                .Con(QStringLiteral("Moneda"), static_cast<std::int16_t>(2)).Con(QStringLiteral("Importe"), importe)
                .Con(QStringLiteral("Vencimiento"), vence).Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
                .Con(QStringLiteral("IBAN"), cuenta.left(4)).Con(QStringLiteral("Entidad"), cuenta.mid(4, 4))
                .Con(QStringLiteral("Sucursal"), cuenta.mid(8, 4)).Con(QStringLiteral("DC"), cuenta.mid(12, 2))
                .Con(QStringLiteral("Cuenta"), cuenta.mid(14)).Guardar();
        };
        const QString deCliente2 = QStringLiteral("ES7999990813610123456789"), deCliente1 = QStringLiteral("ES9121000418450200051332");
        // Two of the receipts are due in 2027, outside the range of this test's own listing; the
        // held remittance makes its own list.
        const QList<QDate> vencen{QDate(2026, 12, 5), QDate(2027, 1, 5), QDate(2027, 2, 5)};
        recibo(7, 2, 28.58f, vencen[0], deCliente2);
        recibo(8, 2, 28.58f, vencen[1], deCliente2);
        recibo(9, 2, 28.60f, vencen[2], deCliente2);
        // From here on the receipts belong to the other program, which has read them and waits;
        // the changes below are written past any check, straight to the table.
        pruebas::RemesaRetenida otra({"7", "8", "9"}, Carpeta());
        QVERIFY(otra.Retenida());
        const auto sql = [&](const db::SentenciaSql& texto, const db::Parametros& p = {}) { bd.Execute(texto, p); };
        if (cambio == QLatin1String("reusados")) {
            // The invoice deleted with its receipts; the next one takes its number and theirs.
            sql("DELETE FROM \"Recibos de Clientes\" WHERE \"Factura\" = 2600002");
            // The same numbers, state and due dates with another client, amount and account.
            // Looking a receipt up by its number, or checking its state alone, would not notice.
            recibo(7, 1, 46.58f, vencen[0], deCliente1);
            recibo(8, 1, 46.58f, vencen[1], deCliente1);
            recibo(9, 1, 46.60f, vencen[2], deCliente1);
        }
        if (cambio == QLatin1String("importe")) sql("UPDATE \"Recibos de Clientes\" SET \"Importe\" = 50 WHERE \"Numero Recibo\" = 7");
        if (cambio == QLatin1String("vencimiento"))
            sql("UPDATE \"Recibos de Clientes\" SET \"Vencimiento\" = ? WHERE \"Numero Recibo\" = 8", {Valor(QDate(2027, 3, 5))});
        if (cambio == QLatin1String("cliente")) sql("UPDATE \"Recibos de Clientes\" SET \"Cliente\" = 1 WHERE \"Numero Recibo\" = 8");
        if (cambio == QLatin1String("cuenta"))
            sql("UPDATE \"Recibos de Clientes\" SET \"Cuenta\" = '1111111111' WHERE \"Numero Recibo\" = 9");
        if (cambio == QLatin1String("borrado")) sql("DELETE FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 9");
        QCOMPARE(otra.Fin(), fin);
        // No file, not even a temporary one, and no receipt marked.
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The receipts that did not change are pending too: one that differs stops the remittance
        // for the three.
        QCOMPARE(pruebas::FilasFormateadas("SELECT \"Numero Recibo\", \"Estado\", \"Observaciones\" FROM "
                                           "\"Recibos de Clientes\" WHERE \"Numero Recibo\" >= 7 ORDER BY 1"),
                 (cambio == QLatin1String("borrado") ? QStringList{"7|Pendiente|", "8|Pendiente|"}
                                                     : QStringList{"7|Pendiente|", "8|Pendiente|", "9|Pendiente|"}));
        QCOMPARE(FirmaDe(2), QDate());
        QCOMPARE(Trabajos(), 0);
    }

    // A remittance holds its receipts only while its program runs: once it
    // has ended, or its program is gone (its work still recorded until an
    // opening settles it), they are anyone's again.
    void retenidosMientrasViveSuPrograma_data() {
        QTest::addColumn<bool>("muerta");
        QTest::newRow("terminada") << false;
        QTest::newRow("su programa muerto") << true;
    }
    void retenidosMientrasViveSuPrograma() {
        QFETCH(bool, muerta);
        db::BaseDatos& bd = BaseDatosCompartida();
        // The held program is one of two ways to end: let go, it finishes and writes its file;
        // killed, it leaves the record of its work behind.
        pruebas::RemesaRetenida otra({"1", "2", "4"}, Carpeta(), QStringLiteral("Remesa A"));
        QVERIFY(otra.Retenida());
        QCOMPARE(RecibosDeOtraRemesa(bd), (std::set<int>{1, 2, 4}));
        // Its own run leaves its own receipts aside.
        const long long trabajo = bd.Scalar("SELECT \"Id\" FROM \"Trabajos Pendientes\"").Entero();
        // Given the number of a work, the receipts that work holds are not counted, so a run can
        // ask what others hold without finding itself.
        QCOMPARE(RecibosDeOtraRemesa(bd, trabajo), std::set<int>{});
        if (muerta) {
            otra.Matar();
            // The record of the killed program's work is still there, so what frees the receipts
            // is that the program no longer lives, not that the record is gone.
            QCOMPARE(Trabajos(), 1);
        } else {
            QCOMPARE(otra.Fin(), QStringLiteral("escrita"));
        }
        QCOMPARE(RecibosDeOtraRemesa(bd), std::set<int>{});
        // The check a writer makes before changing a receipt now passes: 0 means no error was
        // thrown.
        QCOMPARE(pruebas::NumeroDeError([&] {
                     db::TransaccionEspacio t(bd);
                     ComprobarReciboLibre(bd, 2, QStringLiteral("cambiar"));
                 }),
                 0L);
    }

    // While it holds them, a change of one of them is refused inside the
    // writer's transaction, saying which receipt and why.
    void reciboLibre() {
        db::BaseDatos& bd = BaseDatosCompartida();
        pruebas::RemesaRetenida otra({"2"}, Carpeta());
        QVERIFY(otra.Retenida());
        QString texto;
        try {
            // The check runs inside a transaction, as a writer would do it, so that a remittance
            // can't take the receipt between the check and the change.
            db::TransaccionEspacio t(bd);
            ComprobarReciboLibre(bd, 1, QStringLiteral("cambiar"));
            // The verb given here is put into the message, "no se puede eliminar"; receipt 1,
            // which nobody holds, goes through just before.
            ComprobarReciboLibre(bd, 2, QStringLiteral("eliminar"));
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), db::error::EnUso);
            texto = e.Descripcion();
        }
        // If no error had been thrown the text would still be empty, so this line also fails when
        // the check lets the change pass.
        QCOMPARE(texto, QStringLiteral("El recibo 2 está en la remesa que otro programa está haciendo ahora: no se puede eliminar hasta que termine."));
        QCOMPARE(otra.Fin(), QStringLiteral("escrita"));
    }

    // A listed receipt that another program deleted or changed before the
    // run took it is left out and named; the file holds the others, and a
    // run left with none writes nothing.
    void cambiadosDespuesDeListar_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("fuera");
        QTest::newRow("borrado") << QStringLiteral("DELETE FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 2")
                                 << QStringList{"2"};
        // Paying a receipt changes its state, and that is enough for it to be no longer the one
        // listed, although amount and account are the same.
        QTest::newRow("cobrado") << QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE \"Numero Recibo\" IN (1, 4)")
                                 << QStringList{"1", "4"};
        QTest::newRow("otra cuenta") << QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Cuenta\" = '1111111111' WHERE \"Numero Recibo\" = 4")
                                     << QStringList{"4"};
        QTest::newRow("otro importe") << QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Importe\" = 13 WHERE \"Numero Recibo\" = 1")
                                      << QStringList{"1"};
        QTest::newRow("todos") << QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Remesa'") << QStringList{"1", "2", "4"};
        // Sent in another file meanwhile, its state as listed.
        QTest::newRow("en otra remesa")
            << QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Observaciones\" = 'Inlcuido en la remesa del día: 15-12-2026 "
                              "Con el nombre de fichero: ''REMESA DICIEMBRE''' WHERE \"Numero Recibo\" = 2")
            << QStringList{"2"};
    }
    void cambiadosDespuesDeListar() {
        QFETCH(QString, sql);
        QFETCH(QStringList, fuera);
        const Remesa r = RemesaDe({"1", "2", "4"});
        // After the listing and before the run, in a program of its own; 0 means its statement
        // went through.
        QCOMPARE(pruebas::OtroPrograma(gRutaEmpresa).Sql(sql), 0);
        int preguntas = 0;
        const ResultadoRemesa x = Generar(r, true, &preguntas);
        QCOMPARE(x.fuera, fuera);
        const bool ninguno = fuera.size() == 3;
        QCOMPARE(x.escrita, !ninguno);
        QCOMPARE(preguntas, ninguno ? 0 : 1);
        // Eight records with the three debits, one less for each receipt left out, and none when
        // the file is not written.
        QCOMPARE(Registros().size(), ninguno ? 0 : 8 - static_cast<int>(fuera.size()));
        for (const QString& n : QStringList{"1", "2", "4"}) {
            // A receipt left out may carry the note of another file, as in the last row, but not
            // the note of this one.
            if (fuera.contains(n)) QVERIFY(!NotaDe(n.toInt()).contains(QStringLiteral("'Remesa enero'")));
            else QCOMPARE(EstadoDe(n.toInt()), QStringLiteral("Pagado"));
        }
        QCOMPARE(Trabajos(), 0);
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden).size(), ninguno ? 0 : 1);
    }

    // Whatever stops the run leaves no new file, an older one as it was, and
    // no receipt marked.
    void fallos_data() {
        // A number of 0 in the table means that the error's number is not compared, and an empty
        // text that the message is not.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<long>("numero");
        QTest::addColumn<QString>("texto");  // the message, when it must name what failed
        QTest::newRow("cliente desaparecido")
            << QStringLiteral("cliente") << 3021L
            << QStringLiteral("El recibo 2 es del cliente 2, que no está en el fichero de clientes. No se ha generado la remesa.");
        QTest::newRow("carpeta inexistente") << QStringLiteral("carpeta") << 76L << QString();
        QTest::newRow("segunda marca rechazada") << QStringLiteral("disparador") << 0L << QString();
        QTest::newRow("recibo desaparecido")
            << QStringLiteral("recibo") << 3021L
            << QStringLiteral("El recibo 4 ya no está en el fichero de recibos. No se ha generado la remesa.");
        QTest::newRow("recibo cambiado de estado")
            << QStringLiteral("estado") << 3167L
            << QStringLiteral("Otro programa ha cambiado el estado del recibo 4 mientras se hacía la remesa. No se ha generado la remesa.");
        QTest::newRow("recibo con otro importe")
            << QStringLiteral("importe") << 3167L
            << QStringLiteral("Otro programa ha cambiado el recibo 2 mientras se hacía la remesa: su importe era 100,00 y ahora es 50,00. "
                              "No se ha generado la remesa.");
        QTest::newRow("nombre con carpeta") << QStringLiteral("nombre") << 52L << QString();
        QTest::newRow("firma puesta por otro")
            << QStringLiteral("firma") << 3167L
            << QStringLiteral("Otro programa ha puesto la fecha de firma del mandato del cliente 2 mientras se hacía la remesa. "
                              "No se ha generado la remesa.");
    }
    void fallos() {
        QFETCH(QString, caso);
        QFETCH(long, numero);
        QFETCH(QString, texto);
        const QString ruta = Carpeta() + QStringLiteral("/Remesa enero");
        {
            // A file from before with the same name. Placing the new one replaces it, so a run
            // that fails must do so before that step.
            QFile viejo(ruta);
            QVERIFY(viejo.open(QIODevice::WriteOnly));
            viejo.write("anterior");
        }
        Remesa r = RemesaDe({"1", "2", "4"});
        // The cases "cliente", "carpeta" and "nombre" are wrong from the start and stop before the
        // question; those that use alPreguntar go wrong once the receipts are taken and the file
        // is written.
        db::BaseDatos& bd = BaseDatosCompartida();
        int preguntas = 0;
        if (caso == QLatin1String("cliente")) bd.Execute("DELETE FROM \"Clientes\" WHERE \"Codigo\" = 2");
        if (caso == QLatin1String("carpeta")) r.carpeta = Carpeta() + QStringLiteral("/no/existe");
        if (caso == QLatin1String("nombre")) r.nombre = QStringLiteral("../fuera");
        // Another program's change once the receipts are taken, while the question is shown.
        std::function<void()> alPreguntar;
        if (caso == QLatin1String("recibo"))
            alPreguntar = [] { pruebas::OtroPrograma(gRutaEmpresa).Sql("DELETE FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 4"); };
        if (caso == QLatin1String("estado"))
            alPreguntar = [] {
                pruebas::OtroPrograma(gRutaEmpresa).Sql("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE \"Numero Recibo\" = 4");
            };
        if (caso == QLatin1String("importe"))
            alPreguntar = [] {
                pruebas::OtroPrograma(gRutaEmpresa).Sql("UPDATE \"Recibos de Clientes\" SET \"Importe\" = 50 WHERE \"Numero Recibo\" = 2");
            };
        if (caso == QLatin1String("firma"))
            alPreguntar = [] {
                pruebas::OtroPrograma(gRutaEmpresa).Sql("UPDATE \"Clientes\" SET \"FechaFirma\" = '2026-11-02' WHERE \"Codigo\" = 2");
            };
        // The trigger refuses the mark on receipt 2, when receipt 1 has already been marked in the
        // same transaction. The state and the note of 1 must be undone with it.
        if (caso == QLatin1String("disparador"))
            pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON \"Recibos de Clientes\" "
                                                                 "WHEN NEW.\"Numero Recibo\" = 2 BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
        bool fallo = false;
        try {
            Generar(r, true, &preguntas, alPreguntar);
        } catch (const ErrorSistema& e) {
            fallo = true;
            if (numero) QCOMPARE(e.Numero(), numero);
            if (!texto.isEmpty()) QCOMPARE(e.Descripcion(), texto);
        }
        QVERIFY(fallo);
        QFile viejo(ruta);
        QVERIFY(viejo.open(QIODevice::ReadOnly));
        QCOMPARE(viejo.readAll(), QByteArray("anterior"));
        // One file in the folder, the old one: the new file has not been left under another name.
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files), QStringList{QStringLiteral("Remesa enero")});
        // Receipt 4 is not looked at, since in two of the cases it is the other program that pays
        // it or deletes it.
        for (int n : {1, 2}) QCOMPARE(EstadoDe(n), QStringLiteral("Pendiente"));
        QCOMPARE(NotaDe(1), QStringLiteral("Antes. "));
        // No client keeps a date from a file never placed.
        QCOMPARE(FirmaDe(2), caso == QLatin1String("firma") ? QDate(2026, 11, 2) : QDate());
        // The question comes only once the file is complete.
        QCOMPARE(preguntas, caso == QLatin1String("disparador") || alPreguntar ? 1 : 0);
        // What it took it let go: nothing stays held for a run that is gone.
        QCOMPARE(Tomados(), 0);
    }

    // A disk that fills while the file is written: said as a full disk, no
    // file, no receipt marked.
    void discoLleno() {
        pruebas::DiscoPequeno disco(Carpeta() + QStringLiteral("/lleno"), 4);
        Remesa r = RemesaDe({"1", "2", "4"});
        r.carpeta = Carpeta() + QStringLiteral("/lleno");
        QCOMPARE(pruebas::NumeroDeError([&] { Generar(r, false); }), 61L);
        // Neither the file nor the part of it written before the disk filled up, which might be
        // hidden.
        QCOMPARE(QDir(r.carpeta).entryList(QDir::Files | QDir::Hidden), QStringList());
        for (int n : {1, 2, 4}) QCOMPARE(EstadoDe(n), QStringLiteral("Pendiente"));
    }

    // Another program opens the company while this one asks whether the
    // receipts are paid: it leaves this one's remittance alone, and this one
    // writes the file and marks the receipts as always.
    void otraAperturaDuranteLaPregunta() {
        const Remesa r = RemesaDe({"1", "2", "4"});
        // Stays at -1 if the question is never asked, so the comparison with 0 below fails then
        // too.
        int otro = -1;
        GenerarRemesa(BaseDatosCompartida(), r, [this] { return reloj_; }, [&](const QStringList&) {
            // Opening a company settles the works that programs now gone left pending. This one's
            // program is alive, so the opening must not remove its temporary file or its record.
            otro = pruebas::EnOtroPrograma([] { return AbrirEmpresa() ? 0 : 1; });
            return true;
        });
        QCOMPARE(otro, 0);
        QCOMPARE(Registros().size(), 8);
        for (int n : {1, 2, 4}) QCOMPARE(EstadoDe(n), QStringLiteral("Pagado"));
        QCOMPARE(Trabajos(), 0);
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Remesa enero")});
    }

    // The work's record or its temporary file gone while the question is
    // shown (taken by something else): nothing is marked and nothing is said
    // to have been made.
    void trabajoDesaparecido_data() {
        QTest::addColumn<QString>("que");
        QTest::addColumn<long>("numero");
        // The two things the last step needs, the file to place and the record that says where,
        // are checked before the receipts count as sent. Each one missing has its own error.
        QTest::newRow("fichero temporal") << QStringLiteral("temporal") << errores::FicheroNoEncontrado;
        QTest::newRow("registro del trabajo") << QStringLiteral("registro") << db::error::RegistroEliminado;
    }
    void trabajoDesaparecido() {
        QFETCH(QString, que);
        QFETCH(long, numero);
        const Remesa r = RemesaDe({"1", "2", "4"});
        const long n = pruebas::NumeroDeError([&] {
            GenerarRemesa(BaseDatosCompartida(), r, [this] { return reloj_; }, [&](const QStringList&) {
                if (que == QLatin1String("temporal")) {
                    const QStringList t = QDir(Carpeta()).entryList({QStringLiteral("Remesa enero.*")}, QDir::Files | QDir::Hidden);
                    // Removes it only when exactly one is found. If the temporary file had another
                    // name nothing would be removed, the run would succeed and the comparison of
                    // the error would fail.
                    if (t.size() == 1) QFile::remove(QDir(Carpeta()).filePath(t.front()));
                } else {
                    pruebas::OtroPrograma(BaseDatosCompartida().Name()).Sql("DELETE FROM \"Trabajos Pendientes\"");
                }
                return true;
            });
        });
        QCOMPARE(n, numero);
        QVERIFY(!db::HayTransaccionAbierta());
        for (int k : {1, 2, 4}) QCOMPARE(EstadoDe(k), QStringLiteral("Pendiente"));
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(Trabajos(), 0);
    }

    // A receipt's row left in "Recibos Tomados" by a run that did not let it
    // go, under a work number a work of another kind (an accounting export)
    // or a run of a program that is gone now has: it holds nothing, and the
    // next remittance takes the receipt over rather than stop on its key.
    void tomadoQueNoEsDeNadie_data() {
        QTest::addColumn<QString>("trabajo");
        QTest::newRow("de otra clase") << QStringLiteral("Enlace");
        QTest::newRow("sin registro") << QString();
    }
    void tomadoQueNoEsDeNadie() {
        QFETCH(QString, trabajo);
        db::BaseDatos& bd = BaseDatosCompartida();
        // The tables are made by hand because in this test no run has created them yet; the
        // statements do nothing if they exist.
        bd.Execute("CREATE TABLE IF NOT EXISTS \"Trabajos Pendientes\" (\"Id\" INTEGER PRIMARY KEY, \"Trabajo\" TEXT, "
                   "\"Estado\" TEXT, \"Ficheros\" TEXT)");
        bd.Execute("CREATE TABLE IF NOT EXISTS \"Recibos Tomados\" (\"Numero Recibo\" INTEGER PRIMARY KEY, \"Trabajo\" INTEGER NOT NULL)");
        if (!trabajo.isEmpty())
            bd.Execute("INSERT INTO \"Trabajos Pendientes\" (\"Id\", \"Trabajo\", \"Estado\", \"Ficheros\") VALUES (7, ?, 'Escribiendo', '')",
                       {db::Valor(trabajo)});
        // Receipt 2 held by work 7, which is either a work of another kind or has no record. What
        // counts is a living remittance behind the row, not the row itself.
        bd.Execute("INSERT INTO \"Recibos Tomados\" (\"Numero Recibo\", \"Trabajo\") VALUES (2, 7)");
        QCOMPARE(RecibosDeOtraRemesa(bd), std::set<int>{});
        const ResultadoRemesa hecho = Generar(RemesaDe({"1", "2", "4"}), true);
        QVERIFY(hecho.escrita);
        QCOMPARE(hecho.fuera, QStringList());
        for (int n : {1, 2, 4}) QCOMPARE(EstadoDe(n), QStringLiteral("Pagado"));
        // The old row is gone too: it passed to the new run and went with it when it ended.
        QCOMPARE(Tomados(), 0);
    }

    // A file that cannot take its place once the receipts are marked: told in
    // Spanish with its cause, kept due, and placed by the next opening once
    // the way is clear.
    void destinoQueNoSeReemplaza() {
        const QString ruta = Carpeta() + QStringLiteral("/Remesa enero");
        // A folder that is not empty stands where the file should go, so the file can't replace
        // it.
        QVERIFY(QDir().mkpath(ruta + QStringLiteral("/dentro")));
        const Remesa r = RemesaDe({"1", "2", "4"});
        QString texto;
        try {
            Generar(r, false);
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.Numero(), errores::AccesoDenegado);
            texto = e.Descripcion();
        }
        QCOMPARE(texto, QStringLiteral("No se puede poner el fichero %1 en su sitio: hay una carpeta con ese nombre").arg(ruta));
        // The marks are stored before the file is placed, so they remain when placing fails. That
        // is why the work stays pending: the receipts already say they are in a file that still
        // has to appear.
        for (int n : {1, 2, 4}) QCOMPARE(EstadoDe(n), QStringLiteral("Remesa"));
        QCOMPARE(Trabajos(), 1);
        QVERIFY(QDir(ruta).removeRecursively());
        // The opening finishes the work from the temporary file kept for it; nothing is asked and
        // nothing is marked again.
        QVERIFY(AbrirEmpresa());
        QCOMPARE(Registros().size(), 8);
        QCOMPARE(Trabajos(), 0);
    }

    // A remittance cut short after its marks, whose bank folder cannot be
    // reached at the next opening (a removed disk): the opening says which
    // file could not be placed and where, the work stays due, and the opening
    // after the folder is back places it.
    void carpetaAusenteAlAbrir() {
        const Remesa r = RemesaDe({"1", "2", "4"});
        // Stops the program just after the marks are stored and before the file is in its place,
        // the one moment at which the opening has to finish the work.
        QVERIFY(pruebas::CortarEn(QStringLiteral("confirmado"), 1, [&] { Generar(r, false); }));
        const QString fuera = QDir::current().absoluteFilePath(QStringLiteral("fuera"));
        // A folder left by an earlier run of the test would make the rename below fail.
        QDir(fuera).removeRecursively();
        QVERIFY(QDir().rename(Carpeta(), fuera));
        // The answer has to be ready before the opening, which shows its box while it runs.
        entorno.ui.Responder(ui::Respuesta::Aceptar);
        // A work that can't be finished is reported but does not stop the company from opening.
        QVERIFY(AbrirEmpresa());
        QCOMPARE(entorno.Textos(),
                 QStringList{QStringLiteral("Se ha producido el error nº 75.\nNo se puede poner el fichero %1 en su sitio: no se "
                                            "encuentra la carpeta %2\nEl trabajo «Remesa» queda pendiente: se terminará la próxima "
                                            "vez que se abra la empresa.")
                                 .arg(Carpeta() + QStringLiteral("/Remesa enero"), Carpeta())});
        QCOMPARE(Trabajos(), 1);
        QVERIFY(QDir().rename(fuera, Carpeta()));
        QVERIFY(AbrirEmpresa());
        QCOMPARE(Trabajos(), 0);
        QCOMPARE(Registros().size(), 8);
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Remesa enero")});
    }

    // The program killed at each step of the run: after the next opening the
    // file and the receipts' marks are both there or neither, nothing
    // temporary is left and the company file is sound.
    void corte_data() {
        // "hecho" tells on which side of the marks the program died. Before they are stored the
        // opening throws the work away and the old file stays; from then on it completes it.
        QTest::addColumn<QString>("paso");
        QTest::addColumn<bool>("hecho");
        QTest::addColumn<long long>("pendientes");  // works left for the opening
        // At "anotado" and "escrito" no receipt is marked, so the new file must not appear even if
        // it was already written in full under its temporary name.
        QTest::newRow("anotado") << QStringLiteral("anotado") << false << 1LL;
        QTest::newRow("escrito") << QStringLiteral("escrito") << false << 1LL;
        // From "confirmado" on, the marks are in the company file and can't be taken back, so the
        // remittance has to be completed.
        QTest::newRow("confirmado") << QStringLiteral("confirmado") << true << 1LL;
        QTest::newRow("colocado") << QStringLiteral("colocado") << true << 1LL;
        // The record of the work is removed last, so a cut after that leaves nothing for the
        // opening to do.
        QTest::newRow("terminado") << QStringLiteral("terminado") << true << 0LL;
    }
    void corte() {
        QFETCH(QString, paso);
        QFETCH(bool, hecho);
        QFETCH(long long, pendientes);
        {
            QFile viejo(Carpeta() + QStringLiteral("/Remesa enero"));
            QVERIFY(viejo.open(QIODevice::WriteOnly));
            viejo.write("anterior");
        }
        const Remesa r = RemesaDe({"1", "2", "4"});
        QVERIFY(pruebas::CortarEn(paso, 1, [&] { Generar(r, false); }));
        QCOMPARE(Trabajos(), pendientes);
        // The next opening of the company puts things right.
        QVERIFY(AbrirEmpresa());
        QCOMPARE(Trabajos(), 0);
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Remesa enero")});
        // One "record" when nothing was done: the word "anterior" that the old file holds, read as
        // a single line.
        QCOMPARE(Registros().size(), hecho ? 8 : 1);
        for (int n : {1, 2, 4}) QCOMPARE(EstadoDe(n), hecho ? QStringLiteral("Remesa") : QStringLiteral("Pendiente"));
        QCOMPARE(pruebas::LeerDeFichero(BaseDatosCompartida().Name(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

// The run's steps one at a time, on the remittance company: the debits the
// taken receipts make, the records written from debits, and the marks.
class PruebaPasosRemesa : public QObject {
    Q_OBJECT
    pruebas::Entorno entorno;
    // Owns the receipts that the pointers from Tomados point to. Another call to Tomados fills it
    // again and leaves the earlier pointers without their receipts, so each test calls it once.
    std::vector<ReciboRemesa> listados_;

    std::vector<const ReciboRemesa*> Tomados(const QStringList& numeros) {
        listados_ = Listar();
        std::vector<const ReciboRemesa*> r;
        // Goes through the numbers first, so the result follows the order asked for and not the
        // listing's; a number that is not listed is left out.
        for (const QString& n : numeros)
            for (const ReciboRemesa& x : listados_)
                if (x.NumeroRecibo == n) r.push_back(&x);
        return r;
    }
    // The state of every receipt and client in one line of text, receipts before the slash and
    // clients after it, so one comparison shows both what was marked and that nothing else was
    // touched.
    static QString Receta() {
        return pruebas::FilasFormateadas("SELECT \"Numero Recibo\", \"Estado\", \"Observaciones\" FROM \"Recibos de Clientes\" "
                                      "ORDER BY 1").join(QLatin1Char(';')) +
               QLatin1Char('/') +
               pruebas::FilasFormateadas("SELECT \"Codigo\", \"FechaFirma\" FROM \"Clientes\" ORDER BY 1").join(QLatin1Char(';'));
    }

private slots:
    void init() { pruebas::EmpresaEnEuros({}, PlantillaRemesa()); }
    void cleanup() { COMPROBAR_MENSAJES(entorno); }

    // Each debit: units, signature date, BIC and name; the clients that take
    // the run's day; the sum. A receipt of a client not on file stops.
    void listar_data() {
        QTest::addColumn<QStringList>("recibos");
        QTest::addColumn<db::SentenciaSql>("borrar");  // a statement run after the listing
        QTest::addColumn<QStringList>("debitos");
        QTest::addColumn<QStringList>("sinFirma");
        QTest::addColumn<long>("error");
        QTest::newRow("ninguno") << QStringList{} << db::SentenciaSql() << QStringList{} << QStringList{} << 0L;
        // 16.638,6 pesetas are 100 euros; client 1 signed in 2020, client 2 takes the run's day.
        QTest::newRow("tres, dos clientes") << QStringList{"1", "2", "4"} << db::SentenciaSql()
                                            << QStringList{"1250|01-05-2020|Peña Muñoz, S.L.|15", "10000|15-12-2026|Maderas del Norte|16",
                                                           "10000|01-05-2020|Peña Muñoz, S.L.|18"}
                                            << QStringList{"2"} << 0L;
        // The debits come in the order the receipts are given, 4 before 1, not by their numbers.
        QTest::newRow("el orden de los tomados") << QStringList{"4", "1"} << db::SentenciaSql()
                                                 << QStringList{"10000|01-05-2020|Peña Muñoz, S.L.|18", "1250|01-05-2020|Peña Muñoz, S.L.|15"}
                                                 << QStringList{} << 0L;
        QTest::newRow("cliente borrado") << QStringList{"1", "2"} << db::SentenciaSql("DELETE FROM \"Clientes\" WHERE \"Codigo\" = 2")
                                         << QStringList{} << QStringList{} << db::error::SinRegistroActual;
    }
    void listar() {
        QFETCH(QStringList, recibos);
        QFETCH(db::SentenciaSql, borrar);
        QFETCH(QStringList, debitos);
        QFETCH(QStringList, sinFirma);
        QFETCH(long, error);
        const std::vector<const ReciboRemesa*> tomados = Tomados(recibos);
        // After the receipts were listed and before the debits are made, so the client is missing
        // at the moment he is looked up.
        if (!borrar.EsVacia()) BaseDatosCompartida().Execute(borrar);
        // The clock goes on one second at each reading, which shows how many times it is read and
        // by which debit.
        int relojes = 0;
        QList<int> avance;
        DebitosRemesa d;
        QCOMPARE(pruebas::NumeroDeError([&] {
                     d = ListarDebitosRemesa(BaseDatosCompartida(), tomados, kAhora.date(), [&] { return kAhora.addSecs(++relojes); }, false,
                                             [&](int p) { avance << p; });
                 }),
                 error);
        // With an error the debits were never assigned, so there is nothing more to compare.
        if (error != 0) return;
        QStringList hechos;
        std::int64_t suma = 0;
        for (std::size_t i = 0; i < d.debitos.size(); ++i) {
            const sepa::Adeudo& a = d.debitos[i].adeudo;
            // The name is still the client's own, with its "ñ": the change to the bank's
            // characters belongs to writing the record, not to this step.
            hechos << QStringLiteral("%1|%2|%3|%4").arg(a.importe).arg(a.firma.toString(QStringLiteral("dd-MM-yyyy")), a.nombre).arg(a.factura);
            // One reading of the clock a debit, in order.
            QCOMPARE(d.debitos[i].ahora, kAhora.addSecs(static_cast<int>(i) + 1));
            suma += a.importe;
        }
        QCOMPARE(hechos, debitos);
        QCOMPARE(d.suma, suma);
        QStringList sin;
        for (const auto& [codigo, c] : d.clientes)
            if (c.sinFirma) sin << QString::number(codigo);
        QCOMPARE(sin, sinFirma);
        // The progress must end at 100. Without receipts it may not be reported at all, and last()
        // needs a list that is not empty.
        if (!recibos.isEmpty()) QCOMPARE(avance.last(), 100);
        // A client's debits carry one mandate.
        for (const DebitoRemesa& x : d.debitos)
            for (const DebitoRemesa& y : d.debitos)
                if (x.adeudo.nombre == y.adeudo.nombre) QCOMPARE(x.adeudo.mandato, y.adeudo.mandato);
    }

    // The records in order, the debits numbered, and the totals of the three
    // closing records equal to the debits'.
    void escribir_data() {
        QTest::addColumn<QList<qint64>>("importes");
        QTest::addColumn<QString>("tipos");
        QTest::newRow("ninguno") << QList<qint64>{} << QStringLiteral("01 02 04 05 99");
        QTest::newRow("uno") << QList<qint64>{1250} << QStringLiteral("01 02 03 04 05 99");
        QTest::newRow("tres") << QList<qint64>{1250, 10000, 1} << QStringLiteral("01 02 03 03 03 04 05 99");
    }
    void escribir() {
        QFETCH(QList<qint64>, importes);
        QFETCH(QString, tipos);
        Remesa r;
        r.acreedor = AcreedorPrueba();
        r.cargo = QDate(2027, 1, 5);
        DebitosRemesa d;
        // The debits are made by hand, without a company, so this test depends on the writing
        // alone. The sum is kept in step with them as the listing does.
        for (const qint64 x : importes) {
            DebitoRemesa debito;
            debito.adeudo.importe = x;
            debito.adeudo.nombre = QStringLiteral("Cliente");
            debito.adeudo.firma = QDate(2020, 5, 1);
            debito.ahora = kAhora;
            d.debitos.push_back(debito);
            d.suma += x;
        }
        QStringList registros;
        // The records go to a function and not to a file, so they can be looked at before any
        // encoding or line end is added.
        EscribirRemesa(r, QStringLiteral("B12345678"), {}, kAhora, d, [&](const QString& x) { registros << x; });
        QStringList hechos;
        for (const QString& x : registros) {
            QCOMPARE(x.size(), 600);
            hechos << x.left(2);
        }
        QCOMPARE(hechos.join(QLatin1Char(' ')), tipos);
        QCOMPARE(registros.size(), importes.size() + 5);
        // Two opening records come first, so debit i is record 2 + i.
        for (int i = 0; i < importes.size(); ++i) QCOMPARE(Leer(registros[2 + i]).at(QStringLiteral("importe")).toLongLong(), importes[i]);
        const qint64 suma = std::accumulate(importes.begin(), importes.end(), qint64(0));
        // The last three records, 04, 05 and 99; with no debits they give zero for the sum and the
        // count.
        for (const QString& x : registros.mid(registros.size() - 3)) {
            const auto f = Leer(x);
            QCOMPARE(f.at(QStringLiteral("suma")).toLongLong(), suma);
            QCOMPARE(f.at(QStringLiteral("adeudos")).toLongLong(), qint64(importes.size()));
        }
        QCOMPARE(Leer(registros[1]).at(QStringLiteral("cargo")), QStringLiteral("20270105"));
    }

    // The marks, inside a transaction that commits only when they all went
    // through: a receipt or a client another program changed stops them.
    void marcar_data() {
        QTest::addColumn<QStringList>("recibos");
        QTest::addColumn<db::SentenciaSql>("otro");  // what another program does before the marks
        QTest::addColumn<long>("error");
        QTest::addColumn<QString>("despues");
        // Receipt 1 had a text and gets the note on a new line; receipt 4 had none. Their client
        // was already signed, so the clients' part does not change.
        QTest::newRow("dos") << QStringList{"1", "4"} << db::SentenciaSql() << 0L
                             << QStringLiteral("1|Remesa|Antes. \nNota;2|Pendiente|;3|Pagado|;4|Remesa|Nota;5|Pendiente|;6|Remesa|/"
                                               "1|01-05-2020;2|;3|");
        QTest::newRow("firma del cliente 2") << QStringList{"2"} << db::SentenciaSql() << 0L
                                             << QStringLiteral("1|Pendiente|Antes. ;2|Remesa|Nota;3|Pagado|;4|Pendiente|;5|Pendiente|;6|Remesa|/"
                                                               "1|01-05-2020;2|15-12-2026;3|");
        // Receipt 1 is unchanged and could be marked, but 4 was paid by another program. The
        // expected text has 1 still pending and without the note.
        QTest::newRow("estado cambiado")
            << QStringList{"1", "4"} << db::SentenciaSql("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE \"Numero Recibo\" = 4")
            << db::error::RegistroEliminado
            << QStringLiteral("1|Pendiente|Antes. ;2|Pendiente|;3|Pagado|;4|Pagado|;5|Pendiente|;6|Remesa|/1|01-05-2020;2|;3|");
        QTest::newRow("importe cambiado")
            << QStringList{"1", "4"} << db::SentenciaSql("UPDATE \"Recibos de Clientes\" SET \"Importe\" = 13 WHERE \"Numero Recibo\" = 1")
            << db::error::RegistroEliminado
            << QStringLiteral("1|Pendiente|Antes. ;2|Pendiente|;3|Pagado|;4|Pendiente|;5|Pendiente|;6|Remesa|/1|01-05-2020;2|;3|");
        QTest::newRow("recibo borrado") << QStringList{"1", "4"}
                                        << db::SentenciaSql("DELETE FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" = 4")
                                        << db::error::SinRegistroActual
                                        << QStringLiteral("1|Pendiente|Antes. ;2|Pendiente|;3|Pagado|;5|Pendiente|;6|Remesa|/1|01-05-2020;2|;3|");
        // The date the other program wrote stays, 01-01-2026, and the receipt is not marked: its
        // debit was made with a signature date and a mandate that are no longer the client's.
        QTest::newRow("firma puesta por otro") << QStringList{"2"}
                                               << db::SentenciaSql("UPDATE \"Clientes\" SET \"FechaFirma\" = '2026-01-01' WHERE \"Codigo\" = 2")
                                               << db::error::RegistroEliminado
                                               << QStringLiteral("1|Pendiente|Antes. ;2|Pendiente|;3|Pagado|;4|Pendiente|;5|Pendiente|;6|Remesa|/"
                                                                 "1|01-05-2020;2|01-01-2026;3|");
    }
    void marcar() {
        QFETCH(QStringList, recibos);
        QFETCH(db::SentenciaSql, otro);
        QFETCH(long, error);
        QFETCH(QString, despues);
        const std::vector<const ReciboRemesa*> tomados = Tomados(recibos);
        // Made before the other program's change, so the clients still say who had no signature
        // date when the debits were built; the marks compare that with what is stored now.
        const DebitosRemesa d = ListarDebitosRemesa(BaseDatosCompartida(), tomados, kAhora.date(), [] { return kAhora; }, false);
        if (!otro.EsVacia()) BaseDatosCompartida().Execute(otro);
        QCOMPARE(pruebas::NumeroDeError([&] {
                     // If MarcarRemesa throws, the block is left without Confirmar and the marks
                     // already made are undone with the transaction.
                     db::TransaccionEspacio t;
                     MarcarRemesa(BaseDatosCompartida(), tomados, d.clientes, QStringLiteral("Remesa"), QStringLiteral("Nota"));
                     t.Confirmar();
                 }),
                 error);
        QCOMPARE(Receta(), despues);
    }
};

REGISTRAR_PRUEBA(PruebaTextosBanco)
REGISTRAR_PRUEBA(PruebaRegistrosSepa)
REGISTRAR_PRUEBA(PruebaRemesa)
REGISTRAR_PRUEBA(PruebaPasosRemesa)

}  // namespace PRUEBA_UNICA

#include "tst_Remesas.moc"
