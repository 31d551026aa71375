// The database layer: record sets, Seek, edits, errors, definitions and
// transactions over real files.

#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"
#include "support/Comparar.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"

#include <QElapsedTimer>
#include <QFile>
#include <random>
#include <stdexcept>
#include <sys/stat.h>

namespace PRUEBA_UNICA {

using namespace db;

namespace {

// The definition that most tests below build their table from. Tests address its fields by
// position (campos[1] is Descripcion, campos[3] Precio, campos[5] Baja) and its indexes too
// (indices[0] is ART_REF, indices[1] is ART_FAM), so reordering, inserting or removing an entry
// here breaks checks far from this function.
DefinicionTabla TablaArticulos() {
    DefinicionTabla t;
    t.nombre = QStringLiteral("Articulos");
    // The size 13 is a limit the tests lean on: a reference of 13 characters must be stored and
    // one of 14 refused with 3163. The references made by Referencia() take 7 characters and fit.
    t.campos = {DefinicionCampo::Texto(QStringLiteral("Referencia"), 13),
                DefinicionCampo::Texto(QStringLiteral("Descripcion"), 40),
                DefinicionCampo::De(QStringLiteral("Familia"), TipoCampo::Largo),
                DefinicionCampo::De(QStringLiteral("Precio"), TipoCampo::Single),
                DefinicionCampo::De(QStringLiteral("Alta"), TipoCampo::Fecha),
                DefinicionCampo::De(QStringLiteral("Baja"), TipoCampo::SiNo)};
    // ART_REF is both the primary key and unique, which gives the duplicate errors (3022) their
    // cause. ART_FAM is neither, and covers two fields, so it may hold equal keys and can be
    // searched by its first field alone.
    t.indices = {DefinicionIndice::De(QStringLiteral("ART_REF"), {QStringLiteral("Referencia")}, true, true),
                 DefinicionIndice::De(QStringLiteral("ART_FAM"), {QStringLiteral("Familia"), QStringLiteral("Descripcion")}, false, false)};
    return t;
}

// Pads the number to six digits so that text order is also number order: 42 gives "R000042" and
// 100 gives "R000100". Without the zeros "R100" would sort before "R42" and the ordered walks
// would not match the loop counters. It holds for 0 to 999999.
QString Referencia(int i) { return QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')); }

long Numero(const Valor& v) { return static_cast<long>(v.Entero()); }

}  // namespace

// Checks the rules for comparing and matching Spanish text twice over: first by calling
// CompararTexto and CoincideComo directly, then through statements run on a database, where the
// same answers must come out.
class PruebaTextoEspanol : public QObject {
    Q_OBJECT
private slots:
    // Each row gives two texts and the sign expected from comparing the first with the second. The
    // rows hold only 0 and -1, because comparar() also runs each pair the other way round and so
    // covers the positive sign.
    void comparar_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("signo");
        QTest::newRow("mayúsculas con tilde") << QStringLiteral("ÁRBOL") << QStringLiteral("árbol") << 0;
        QTest::newRow("ascii sin caja") << QStringLiteral("Madera") << QStringLiteral("MADERA") << 0;
        QTest::newRow("la tilde cuenta") << QStringLiteral("arbol") << QStringLiteral("árbol") << -1;
        // The letters are weighed before the accents: á and a tie at first, r ties, and then b
        // comes before c, so the result is -1. If the accent were decided letter by letter, á
        // would come after a and the result would be 1.
        QTest::newRow("tilde no pesa más que la letra") << QStringLiteral("árbol") << QStringLiteral("arce") << -1;
        // Shows that ñ is a letter of its own and not an n with an accent. Taken as n, "ñu" would
        // be "nu", a prefix of the start of "nube" and therefore first; as a separate letter it
        // falls after every word in n.
        QTest::newRow("ñ tras n") << QStringLiteral("nube") << QStringLiteral("ñu") << -1;
        // A comparison by character code would fail here, since the code of ñ is higher than that
        // of o.
        QTest::newRow("ñ antes de o") << QStringLiteral("ñu") << QStringLiteral("oso") << -1;
        QTest::newRow("Ñ igual a ñ") << QStringLiteral("PEÑA") << QStringLiteral("peña") << 0;
        QTest::newRow("prefijo primero") << QStringLiteral("Mesa") << QStringLiteral("mesas") << -1;
        QTest::newRow("dígitos antes que letras") << QStringLiteral("9") << QStringLiteral("a") << -1;
        QTest::newRow("vacío primero") << QString() << QStringLiteral("a") << -1;
    }
    void comparar() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, signo);
        const int r = CompararTexto(a, b);
        // Reduces the result to -1, 0 or 1, so that only its sign is tested: 5 gives 1 - 0 = 1 and
        // -3 gives 0 - 1 = -1. CompararTexto stays free to return any size of number.
        QCOMPARE((r > 0) - (r < 0), signo);
        // Swapping the arguments must swap the sign. An ordering that breaks this gives sorts and
        // indexes that depend on the order in which the rows arrive.
        const int inverso = CompararTexto(b, a);
        QCOMPARE((inverso > 0) - (inverso < 0), -signo);
    }

    // The patterns use * for any run of characters, ? for one character, # for one digit, and
    // brackets for a set, a range or, with !, a negated set. The SQL wildcards % and _ are
    // ordinary characters here, and the rows that use them would give another answer under
    // standard LIKE.
    void como_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("coincide");
        QTest::newRow("asterisco") << QStringLiteral("Mesa de roble") << QStringLiteral("*roble") << true;
        // The first star takes "esa de ", r matches the start of "roble", the second star takes
        // "obl" and the last e closes the text.
        QTest::newRow("asterisco en medio") << QStringLiteral("Mesa de roble") << QStringLiteral("M*r*e") << true;
        QTest::newRow("sin caja") << QStringLiteral("MESA") << QStringLiteral("mes?") << true;
        // The pattern asks for exactly five characters and the text has four, so the second ? has
        // nothing to take.
        QTest::newRow("interrogación es un carácter") << QStringLiteral("Mesa") << QStringLiteral("Mes??") << false;
        QTest::newRow("almohadilla es un dígito") << QStringLiteral("A12") << QStringLiteral("A##") << true;
        QTest::newRow("almohadilla no es letra") << QStringLiteral("A1B") << QStringLiteral("A##") << false;
        QTest::newRow("conjunto") << QStringLiteral("Caja") << QStringLiteral("[BC]aja") << true;
        QTest::newRow("rango") << QStringLiteral("m") << QStringLiteral("[a-z]") << true;
        QTest::newRow("conjunto negado") << QStringLiteral("Caja") << QStringLiteral("[!BC]aja") << false;
        // Inside brackets the star loses its special meaning, which is how a pattern asks for a
        // literal one.
        QTest::newRow("corchete literal") << QStringLiteral("a*b") << QStringLiteral("a[*]b") << true;
        QTest::newRow("por ciento literal") << QStringLiteral("50% dto") << QStringLiteral("50%*") << true;
        // The third character is 0 and the pattern asks for a real %, so there is no match. With %
        // as a wildcard this text would be found.
        QTest::newRow("por ciento no es comodín") << QStringLiteral("500 dto") << QStringLiteral("50%*") << false;
        QTest::newRow("subrayado literal") << QStringLiteral("ab") << QStringLiteral("a_") << false;
        QTest::newRow("tilde cuenta") << QStringLiteral("árbol") << QStringLiteral("arbol") << false;
        QTest::newRow("tilde sin caja") << QStringLiteral("ÁRBOL") << QStringLiteral("árb*") << true;
        QTest::newRow("vacío") << QString() << QStringLiteral("*") << true;
        // The star can take nothing, but ? still needs one character and the text is empty.
        QTest::newRow("vacío y un carácter") << QString() << QStringLiteral("*?") << false;
        // The first two places where an a appears lead nowhere: one is followed by X and the other
        // by a second a. The star has to grow until it holds "aXba", leaving "ab" for the end of
        // the pattern.
        QTest::newRow("estrella vuelve atrás") << QStringLiteral("aXbaab") << QStringLiteral("*ab") << true;
        // After m the first star takes nothing, "iss" matches at once, the second star takes
        // "issi" and "ppi" ends the text. The next row changes just the last letter, so the same
        // path runs to the end and fails there.
        QTest::newRow("varias estrellas") << QStringLiteral("mississippi") << QStringLiteral("m*iss*ppi") << true;
        QTest::newRow("varias estrellas sin final") << QStringLiteral("mississippi") << QStringLiteral("m*iss*ppx") << false;
        QTest::newRow("estrella y conjunto") << QStringLiteral("abcXdef") << QStringLiteral("*[x]*f") << true;
        QTest::newRow("estrella y dígito") << QStringLiteral("Mesa 2 de 3") << QStringLiteral("*# de #") << true;
        // Finding "roble" is not enough: the pattern ends there while " y pino" is still left, and
        // a match must use up the whole text.
        QTest::newRow("estrella y texto más largo") << QStringLiteral("Mesa de roble y pino") << QStringLiteral("*roble") << false;
        QTest::newRow("muchas estrellas, coincide") << QString(200, QLatin1Char('o')) + QLatin1Char('p')
                                                    << QStringLiteral("o*o*o*o*o*o*p") << true;
        // With no p in the text, each star could be stretched in many ways before giving up. This
        // is the costly case for a matcher that tries all the splits.
        QTest::newRow("muchas estrellas, no coincide") << QString(200, QLatin1Char('o')) << QStringLiteral("o*o*o*o*o*o*p") << false;
    }
    void como() {
        QFETCH(QString, texto);
        QFETCH(QString, patron);
        QFETCH(bool, coincide);
        QCOMPARE(CoincideComo(texto, patron), coincide);
    }

    // A pattern of many stars over a long notes field used to try every way of
    // splitting the text among the stars; it must answer at once.
    void comoLineal_data() {
        // The patterns all end in p, so the texts made only of o must be refused after a full
        // search, and the single text ending in p is the one that comes back.
        QTest::addColumn<QString>("patron");
        QTest::newRow("cuatro estrellas") << QStringLiteral("o*o*o*o*p");
        QTest::newRow("seis estrellas") << QStringLiteral("o*o*o*o*o*o*p");
        QTest::newRow("doce estrellas") << QStringLiteral("*o*o*o*o*o*o*o*o*o*o*o*o*p");
    }
    void comoLineal() {
        QFETCH(QString, patron);
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("lineal.db"));
        bd.Execute("CREATE TABLE Notas (Texto MEMO TEXT)");
        // Fifty texts that cannot match, the expensive kind, followed by one of the same length,
        // 199 o and a p, that does. The expected count of 1 therefore proves the search was really
        // carried out and not cut short.
        for (int i = 0; i < 50; ++i) bd.Execute("INSERT INTO Notas VALUES (?)", {Valor(QString(200, QLatin1Char('o')))});
        bd.Execute("INSERT INTO Notas VALUES (?)", {Valor(QString(199, QLatin1Char('o')) + QLatin1Char('p'))});
        QElapsedTimer reloj;
        // Started after the inserts, so that the time measured is that of the query alone.
        reloj.start();
        QCOMPARE(bd.Scalar("SELECT COUNT(*) FROM Notas WHERE Texto LIKE ?", {Valor(patron)}).Entero(), 1);
        // Fifty-one texts of 200 characters: well under a second even on a slow machine
        // (the backtracking search took minutes).
        QVERIFY2(reloj.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(reloj.elapsed())));
        bd.Close();
        // This function runs once for each pattern and Crear refuses a name that already exists
        // (3204), so the file has to go before the next pattern starts.
        QFile::remove(QStringLiteral("lineal.db"));
    }

    // The SQL LIKE and the column comparison use the same rules.
    void enConsultas() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("texto.db"));
        bd.CreateTable(TablaArticulos());
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        for (const char* d : {"Árbol grande", "arbol pequeño", "50% madera", "Peña"}) {
            rs.AddNew();
            // Cut to the size of Referencia, because a longer text would be refused with 3163. The
            // count is of characters and not of UTF-8 bytes: "arbol pequeño" has exactly 13
            // characters, but 14 bytes.
            rs[QStringLiteral("Referencia")] = QString::fromUtf8(d).left(13);
            rs[QStringLiteral("Descripcion")] = QString::fromUtf8(d);
            rs.Update();
        }
        // Counts the rows that meet a condition. The condition text takes the place of %1 in the
        // statement, while the values to compare travel apart as parameters.
        auto cuenta = [&](const SentenciaSql& where, const Parametros& p) {
            return bd.Scalar(SentenciaSql("SELECT count(*) FROM Articulos WHERE %1", {where}), p).Entero();
        };
        // Finds "Árbol grande", since letter case does not matter, and leaves out "arbol pequeño",
        // since the accent does. The count would be 2 if accents were ignored.
        QCOMPARE(cuenta("Descripcion LIKE ?", {Valor(QStringLiteral("árbol*"))}), 1);
        // The % between the stars is a literal one, so only "50% madera" has it.
        QCOMPARE(cuenta("Descripcion LIKE ?", {Valor(QStringLiteral("*%*"))}), 1);
        QCOMPARE(cuenta("Descripcion = ?", {Valor(QStringLiteral("PEÑA"))}), 1);
        // "Peña" equals the value and the other three sort before it, so nothing is greater.
        // Comparing bytes would count "Árbol grande", whose first byte in UTF-8 is above that of
        // p.
        QCOMPARE(cuenta("Descripcion > ?", {Valor(QStringLiteral("peña"))}), 0);
        Recordset orden = bd.OpenSnapshot("SELECT Descripcion FROM Articulos ORDER BY Descripcion");
        QStringList vistas;
        for (; !orden.Eof(); orden.MoveNext()) vistas << orden(QStringLiteral("Descripcion")).Texto();
        // Letters decide before accents: "Árbol g..." sorts before "arbol p...".
        QCOMPARE(vistas, (QStringList{QStringLiteral("50% madera"), QStringLiteral("Árbol grande"),
                                      QStringLiteral("arbol pequeño"), QStringLiteral("Peña")}));
    }
};

// Exercises table record sets over an indexed table: moves, Seek, edits, bookmarks and the error
// numbers of each refusal. The tests share the member bd, which init() replaces before each of
// them, so no test may count on rows left by another.
class PruebaRecordsetTabla : public QObject {
    Q_OBJECT
    BaseDatos bd;

private slots:
    // Qt Test runs this before each test function, and again for each row of a data-driven one.
    // The old file is removed first because Crear refuses an existing name with 3204.
    void init() {
        QFile::remove(QStringLiteral("tabla.db"));
        bd = BaseDatos::Crear(QStringLiteral("tabla.db"));
        bd.CreateTable(TablaArticulos());
    }
    // Runs after a test that failed halfway too, so the file is released before init() removes it.
    // operacionesNoValidas() closes bd itself, which means Close must accept a database already
    // closed.
    void cleanup() { bd.Close(); }

    // 100,000 rows: insert, seek, walk and edit while walking.
    void cienMilFilas() {
        const int total = 100000;
        {
            // Holds the inserts in one transaction, as SQLite would otherwise commit each row on
            // its own, which is very slow for 100,000 of them. Without the Confirmar() below,
            // leaving the block would undo them all.
            TransaccionEspacio t;
            Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
            for (int i = 0; i < total; ++i) {
                rs.AddNew();
                rs[QStringLiteral("Referencia")] = Referencia(i);
                rs[QStringLiteral("Descripcion")] = QStringLiteral("Pieza %1").arg(total - i);
                // Gives 100 families, 0 to 99, of 1000 rows each.
                rs[QStringLiteral("Familia")] = i % 100;
                // Quarters up to 24999.75 fit exactly in a single-precision number, so the value
                // read back can be compared for equality with i / 4.0 and needs no tolerance.
                rs[QStringLiteral("Precio")] = static_cast<float>(i) / 4.0f;
                rs.Update();
            }
            t.Confirmar();
        }
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        QCOMPARE(rs.RecordCount(), total);
        rs.SetIndex(QStringLiteral("ART_REF"));

        // The fixed seed makes the sequence the same in each run, so a failing search can be
        // repeated.
        std::mt19937 azar(7);
        for (int k = 0; k < 2000; ++k) {
            const int i = static_cast<int>(azar() % total);
            rs.Seek(QStringLiteral("="), Valor(Referencia(i)));
            QVERIFY(!rs.NoMatch());
            QCOMPARE(rs(QStringLiteral("Precio")).Doble(), i / 4.0);
        }
        // This key is Referencia(50000), "R050000", with a 5 added, so it falls between two
        // existing rows. An exact search must report no match and not settle for a neighbour.
        rs.Seek(QStringLiteral("="), Valor(QStringLiteral("R0500005")));
        QVERIFY(rs.NoMatch());
        // Again a key between two rows: it comes after "R099995" and before "R099996", so the
        // first row at or after it is number 99996.
        rs.Seek(QStringLiteral(">="), Valor(QStringLiteral("R0999955")));
        QVERIFY(!rs.NoMatch());
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), Referencia(99996));

        // Walk the whole table in index order, editing every 1000th row on the way.
        rs.MoveFirst();
        int vistas = 0;
        // Starts as an empty string, which sorts before any reference, so the first row passes the
        // same check as the others. The strict < would also catch a row visited twice.
        QString anterior;
        while (!rs.Eof()) {
            const QString ref = rs(QStringLiteral("Referencia")).Texto();
            QVERIFY2(anterior < ref, qPrintable(ref));
            anterior = ref;
            // True for rows 0, 1000, 2000 and so on up to 99000, which makes the 100 edited rows
            // counted after the walk. Descripcion is not part of ART_REF, so the edit must leave
            // the row in its place and the walk must go on to the next one.
            if (vistas % 1000 == 0) {
                rs.Edit();
                rs[QStringLiteral("Descripcion")] = QStringLiteral("Revisada");
                rs.Update();
            }
            ++vistas;
            rs.MoveNext();
        }
        QCOMPARE(vistas, total);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM Articulos WHERE Descripcion = 'Revisada'").Entero(), 100);

        // Walking backwards from the end, on the second index.
        rs.SetIndex(QStringLiteral("ART_FAM"));
        rs.MoveLast();
        QCOMPARE(Numero(rs(QStringLiteral("Familia"))), 99);
        int atras = 0;
        while (!rs.Bof()) { ++atras; rs.MovePrevious(); }
        QCOMPARE(atras, total);
    }

    // Moving an edited row's key moves it in the order; the walk goes on from
    // its new place, as the engine did.
    void editarClaveDuranteElRecorrido() {
        // The rows are C1 to C5. Once C2 becomes C9 the order is C1, C3, C4, C5, C9, and the set
        // stays on the row it edited, now the last. The row before it is then C5; had the old
        // place been kept, it would be C1.
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        for (int i = 1; i <= 5; ++i) {
            rs.AddNew();
            rs[QStringLiteral("Referencia")] = QStringLiteral("C%1").arg(i);
            rs.Update();
        }
        rs.SetIndex(QStringLiteral("ART_REF"));
        rs.Seek(QStringLiteral("="), Valor(QStringLiteral("C2")));
        rs.Edit();
        rs[QStringLiteral("Referencia")] = QStringLiteral("C9");
        rs.Update();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("C9"));
        rs.MovePrevious();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("C5"));
    }

    // Follows the position through its edges: an empty table, before the first row, after the last
    // one, and on a row just deleted. Each misuse has its own number: 3021 when there is no
    // current row and 3167 when the current one was deleted.
    void posicionesBofEof() {
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        // With no rows the set is at both ends at once, which is the way to tell an empty table.
        QVERIFY(rs.Bof() && rs.Eof());
        QCOMPARE(rs.RecordCount(), 0);
        for (long n : {0L}) {
            Q_UNUSED(n);
            // QFAIL is reached only when the call does not throw; it records the failure and
            // leaves the function. The catch then checks that the error was the expected one and
            // not just any.
            try { rs.MoveLast(); QFAIL("MoveLast en tabla vacía"); } catch (const ErrorBD& e) { QCOMPARE(e.Numero(), 3021L); }
            try { (void)rs(QStringLiteral("Referencia")); QFAIL("sin registro"); } catch (const ErrorBD& e) { QCOMPARE(e.Numero(), 3021L); }
        }
        for (const char* r : {"B", "A", "C"}) {
            rs.AddNew();
            rs[QStringLiteral("Referencia")] = QString::fromLatin1(r);
            rs.Update();
        }
        // The rows went in as B, A, C. Choosing the index leaves the set on the first row of its
        // order, A, with no MoveFirst needed.
        rs.SetIndex(QStringLiteral("ART_REF"));
        QVERIFY(!rs.Bof() && !rs.Eof());
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("A"));
        // Moving back from the first row leaves the set before it: Bof is true and Eof is not. The
        // next MoveNext returns to A and not to B, so that place counts as a step of its own.
        rs.MovePrevious();
        QVERIFY(rs.Bof() && !rs.Eof());
        rs.MoveNext();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("A"));
        rs.MoveLast();
        rs.MoveNext();
        QVERIFY(rs.Eof());
        // One step past the last row is allowed and sets Eof; a second one is an error. The
        // refused move changes nothing, since MovePrevious then comes back to C.
        try { rs.MoveNext(); QFAIL("MoveNext tras el final"); } catch (const ErrorBD& e) { QCOMPARE(e.Numero(), 3021L); }
        rs.MovePrevious();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("C"));

        // After Delete the row is gone; a move goes to its neighbour.
        rs.Seek(QStringLiteral("="), Valor(QStringLiteral("B")));
        // The set keeps the place where B was, though the row can no longer be read. MoveNext goes
        // on from there to C, and the count falls from 3 to 2.
        rs.Delete();
        try { (void)rs(QStringLiteral("Referencia")); QFAIL("registro eliminado"); } catch (const ErrorBD& e) { QCOMPARE(e.Numero(), 3167L); }
        rs.MoveNext();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("C"));
        QCOMPARE(rs.RecordCount(), 2);
    }

    // AddNew leaves the current row where it was; LastModified reaches the new one.
    void altaYMarcadores() {
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        rs.SetIndex(QStringLiteral("ART_REF"));
        for (const char* r : {"A", "C"}) {
            rs.AddNew();
            rs[QStringLiteral("Referencia")] = QString::fromLatin1(r);
            rs.Update();
        }
        rs.MoveFirst();
        // Kept to show that a bookmark still leads to its row after another one is inserted beside
        // it.
        const QString marcaA = rs.Bookmark();
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QStringLiteral("B");
        // While the new row is pending, reading a field gives the value being written, "B". After
        // Update the same read gives "A", because the set is back on the row it had before AddNew.
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("B"));
        rs.Update();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("A"));
        rs.SetBookmark(rs.LastModified());
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("B"));
        // The bookmark of the new row also places the set in the index order, so the next row is C
        // even though B was inserted last.
        rs.MoveNext();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("C"));
        rs.SetBookmark(marcaA);
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("A"));
        // The percentage is that of the rows before the current one over the total: the first of
        // three gives 0 and the last 2 / 3, that is 66.67, rounded to 67. It does not reach 100 on
        // the last row.
        QCOMPARE(rs.PercentPosition(), 0.0);
        rs.MoveLast();
        QCOMPARE(qRound(rs.PercentPosition()), 67);
    }

    void seekInsensibleACaja() {
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QStringLiteral("árbol");
        rs.Update();
        rs.SetIndex(QStringLiteral("ART_REF"));
        // The index compares as CompararTexto does: capitals make no difference, so ÁRBOL finds
        // árbol, but the accent does, so ARBOL without it finds nothing.
        rs.Seek(QStringLiteral("="), Valor(QStringLiteral("ÁRBOL")));
        QVERIFY(!rs.NoMatch());
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("árbol"));
        rs.Seek(QStringLiteral("="), Valor(QStringLiteral("ARBOL")));
        QVERIFY(rs.NoMatch());
        // And the unique index treats them as one value.
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QStringLiteral("ÁRBOL");
        try { rs.Update(); QFAIL("duplicado"); } catch (const ErrorBD& e) { QCOMPARE(e.Numero(), 3022L); }
    }

    // Sets of one table run the same statements: one open while another
    // seeks and walks keeps its own place, and sets opened one after another
    // (each given back what it ran) find their own rows.
    void conjuntosDeUnaTabla() {
        {
            Recordset alta = bd.OpenTable(QStringLiteral("Articulos"));
            // The numbers are padded to two digits, R01 to R40, so that the index order is the
            // order of the numbers. The block around it destroys this set before the others open.
            for (int i = 1; i <= 40; ++i) {
                alta.AddNew();
                alta[QStringLiteral("Referencia")] = QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
                alta.Update();
            }
        }
        Recordset primero = bd.OpenTable(QStringLiteral("Articulos"));
        primero.SetIndex(QStringLiteral("ART_REF"));
        primero.Seek(QStringLiteral("="), Valor(QStringLiteral("R10")));
        QVERIFY(!primero.NoMatch());
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            Recordset otro = bd.OpenTable(QStringLiteral("Articulos"));
            otro.SetIndex(QStringLiteral("ART_REF"));
            // Each round looks for a different row, R30, R31 and R32, and then steps to the one
            // after it. A statement that kept the key of the round before would land on the wrong
            // row.
            const QString buscada = QStringLiteral("R3%1").arg(vuelta);
            otro.Seek(QStringLiteral("="), Valor(buscada));
            QVERIFY(!otro.NoMatch());
            QCOMPARE(otro(QStringLiteral("Referencia")).Texto(), buscada);
            otro.MoveNext();
            QCOMPARE(otro(QStringLiteral("Referencia")).Texto(), QStringLiteral("R3%1").arg(vuelta + 1));
            otro.Seek(QStringLiteral("="), Valor(QStringLiteral("R99")));
            QVERIFY(otro.NoMatch());
            // Between rounds this set advances a single row, to R11, R12 and R13, whatever the
            // other set sought or walked meanwhile. If both shared a position it would follow the
            // other one into the thirties.
            primero.MoveNext();
            QCOMPARE(primero(QStringLiteral("Referencia")).Texto(), QStringLiteral("R%1").arg(11 + vuelta));
        }
        // By now the other sets are gone, and this one must still be able to run a new search.
        primero.Seek(QStringLiteral("="), Valor(QStringLiteral("R05")));
        QCOMPARE(primero(QStringLiteral("Referencia")).Texto(), QStringLiteral("R05"));
    }

    // Seek on a two-field index with a prefix, Null keys sorting first.
    void seekCompuestoConNulos() {
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        struct F { const char* ref; Valor familia; const char* desc; };
        const F filas[] = {{"A", Valor(2), "pino"}, {"B", Valor::Nulo(), "haya"}, {"C", Valor(2), "abeto"},
                           {"D", Valor(1), "roble"}, {"E", Valor::Nulo(), "caoba"}, {"F", Valor(3), "olmo"}};
        for (const F& f : filas) {
            rs.AddNew();
            rs[QStringLiteral("Referencia")] = QString::fromLatin1(f.ref);
            // The Null has to be assigned explicitly: a field left alone takes its default, which
            // for Familia is 0, and the row would sort after the Nulls and not among them.
            rs[QStringLiteral("Familia")] = f.familia;
            rs[QStringLiteral("Descripcion")] = QString::fromLatin1(f.desc);
            rs.Update();
        }
        rs.SetIndex(QStringLiteral("ART_FAM"));
        QStringList orden;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) orden << rs(QStringLiteral("Referencia")).Texto();
        // By family and then description: Null caoba (E), Null haya (B), 1 roble (D), 2 abeto (C),
        // 2 pino (A), 3 olmo (F). The walk back must give exactly the reverse, with the Null keys
        // last.
        QCOMPARE(orden.join(QString()), QStringLiteral("EBDCAF"));
        QStringList inverso;
        for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious()) inverso << rs(QStringLiteral("Referencia")).Texto();
        QCOMPARE(inverso.join(QString()), QStringLiteral("FACDBE"));

        // With only the first field given, Seek stops at the first row of family 2, which is C
        // because abeto comes before pino. The prefix serves for the search and is not a filter:
        // the moves that follow go on to A and then out of the family, to F.
        rs.Seek(QStringLiteral("="), Valor(2));
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("C"));
        rs.MoveNext();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("A"));
        rs.MoveNext();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("F"));
        // Here a Null in the key finds the rows whose field is Null, unlike = in SQL, where Null
        // equals nothing. The second value is compared without regard to case.
        rs.Seek(QStringLiteral("="), {Valor::Nulo(), Valor(QStringLiteral("HAYA"))});
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("B"));
        rs.MovePrevious();
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("E"));
        // In family 2, abeto sorts before "b" and pino after it, so the first row at or after the
        // key is A. Both fields must be compared together for this answer.
        rs.Seek(QStringLiteral(">="), {Valor(2), Valor(QStringLiteral("b"))});
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("A"));
        // Searching for less than the key gives the nearest row before it, D of family 1, and not
        // the first row of the table.
        rs.Seek(QStringLiteral("<"), Valor(2));
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("D"));
        rs.Seek(QStringLiteral("="), Valor(7));
        QVERIFY(rs.NoMatch());
        // A text key for a numeric index converts as the engine did.
        rs.Seek(QStringLiteral("="), Valor(QStringLiteral("3")));
        QCOMPARE(rs(QStringLiteral("Referencia")).Texto(), QStringLiteral("F"));
    }

    // Each row names a field, a text to put in it and the error expected: 3163 for a text too
    // long, 3421 for one that does not convert to the field's type, and 3265 for a field the table
    // lacks.
    void erroresDeEscritura_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<long>("numero");
        // Fourteen characters for a field of thirteen, the smallest excess possible.
        QTest::newRow("un carácter de más") << QStringLiteral("Referencia") << QStringLiteral("12345678901234") << 3163L;
        QTest::newRow("texto en número") << QStringLiteral("Familia") << QStringLiteral("doce") << 3421L;
        // The text has the form of a date but February has no day 31, so the conversion must check
        // the calendar and not only the digits.
        QTest::newRow("fecha imposible") << QStringLiteral("Alta") << QStringLiteral("31-02-2026") << 3421L;
        QTest::newRow("campo inexistente") << QStringLiteral("Color") << QStringLiteral("rojo") << 3265L;
    }
    void erroresDeEscritura() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(long, numero);
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QStringLiteral("X");
        // Both the assignment and the Update are inside, so the test does not fix which of the two
        // must raise the error, only that the row cannot be stored.
        try {
            rs[campo] = valor;
            rs.Update();
            QFAIL("la escritura debía fallar");
        } catch (const ErrorBD& e) {
            QCOMPARE(e.Numero(), numero);
        }
        // Exactly the field size is accepted.
        rs.CancelUpdate();
        // The set must be usable after the refusal. A fresh AddNew succeeds, and the count of 1 at
        // the end shows that nothing of the refused row was kept.
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QStringLiteral("1234567890123");
        rs.Update();
        QCOMPARE(rs.RecordCount(), 1);
    }

    // A refusal says its own cause: a trigger's text is the description, a
    // duplicate key stays 3022; by a record set or by a statement.
    void rechazos_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<long>("numero");
        QTest::addColumn<QString>("descripcion");  // empty: not compared
        // Crosses three ways of writing with two causes of refusal, six cases in all. The
        // duplicate uses a small a against the stored 'A', so it also relies on the unique index
        // ignoring case.
        for (const char* via : {"AddNew", "Edit", "Execute"}) {
            QTest::addRow("disparador, %s", via) << via << "VETADA" << 3317L << "referencia vetada";
            QTest::addRow("duplicado, %s", via) << via << "a" << 3022L << "";
        }
    }
    // Starts from the rows A and B and plants a trigger on inserts and another on updates, since
    // AddNew inserts while Edit and Execute update. Whatever the way and the cause, the error must
    // carry the right number and the table must still hold A and B.
    void rechazos() {
        QFETCH(QString, via);
        QFETCH(QString, referencia);
        QFETCH(long, numero);
        QFETCH(QString, descripcion);
        bd.Execute("INSERT INTO Articulos (Referencia) VALUES ('A'), ('B')");
        // A trigger's body ends its statements with ';', which no statement
        // of the program holds: SQLite itself writes it.
        for (const char* cuando : {"INSERT", "UPDATE"})
            pruebas::EjecutarSqlite(QStringLiteral("tabla.db"),
                                    QStringLiteral("CREATE TRIGGER veto_%1 BEFORE %1 ON Articulos WHEN NEW.Referencia = 'VETADA' "
                                                   "BEGIN SELECT RAISE(ABORT, 'referencia vetada'); END")
                                        .arg(QLatin1String(cuando)));
        try {
            if (via == QLatin1String("Execute")) {
                bd.Execute("UPDATE Articulos SET Referencia = ? WHERE Referencia = 'B'", {Valor(referencia)});
            } else {
                Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
                if (via == QLatin1String("AddNew")) {
                    rs.AddNew();
                } else {
                    // The edit must fall on B. On the row A, changing the reference to "a" would
                    // only repeat its own key and there would be no duplicate to refuse. The
                    // statement of the other branch picks B for the same reason.
                    rs.MoveLast();
                    rs.Edit();
                }
                rs[QStringLiteral("Referencia")] = referencia;
                rs.Update();
            }
            QFAIL("el cambio debía ser rechazado");
        } catch (const ErrorBD& e) {
            QCOMPARE(e.Numero(), numero);
            // A trigger's own text must arrive unchanged as the description. For duplicates only
            // the number is checked, so their wording may vary.
            if (!descripcion.isEmpty()) QCOMPARE(e.Descripcion(), descripcion);
        }
        QCOMPARE(bd.Scalar("SELECT group_concat(Referencia, '|') FROM (SELECT Referencia FROM Articulos ORDER BY 1)").Texto(),
                 QStringLiteral("A|B"));
    }

    // Follows Null through a new row and through an edit, and tells it apart from a field nobody
    // assigned: Descripcion is set to Null and reads as Null, while Familia is left alone and
    // reads as 0.
    void nuloIdaYVuelta() {
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QStringLiteral("N");
        rs[QStringLiteral("Descripcion")] = Valor::Nulo();
        rs[QStringLiteral("Precio")] = Valor::Nulo();
        rs[QStringLiteral("Alta")] = Valor(QDate(2026, 12, 15));
        rs.Update();
        rs.MoveFirst();
        QVERIFY(rs(QStringLiteral("Descripcion")).EsNulo());
        QVERIFY(rs(QStringLiteral("Precio")).EsNulo());
        // The type is checked as well as the value, so a date has to come back as a date and not
        // as the text or number that stores it.
        QVERIFY(rs(QStringLiteral("Alta")).Tipo() == TipoValor::Fecha);
        QCOMPARE(rs(QStringLiteral("Alta")).Fecha(), QDate(2026, 12, 15));
        // Unassigned fields take their defaults, the Yes/No reads as a Boolean.
        QCOMPARE(rs(QStringLiteral("Familia")).Tipo(), TipoValor::Largo);
        QCOMPARE(Numero(rs(QStringLiteral("Familia"))), 0);
        QCOMPARE(rs(QStringLiteral("Baja")).Tipo(), TipoValor::Booleano);
        QVERIFY(!rs(QStringLiteral("Baja")).Booleano());
        // The opposite changes on the same row: a Null field gets a text and a filled one becomes
        // Null. The count with IS NULL then shows that the file holds a real Null and not an empty
        // text.
        rs.Edit();
        rs[QStringLiteral("Descripcion")] = QStringLiteral("Con texto");
        rs[QStringLiteral("Alta")] = Valor::Nulo();
        rs.Update();
        QCOMPARE(rs(QStringLiteral("Descripcion")).Texto(), QStringLiteral("Con texto"));
        QVERIFY(rs(QStringLiteral("Alta")).EsNulo());
        QCOMPARE(bd.Scalar("SELECT count(*) FROM Articulos WHERE Alta IS NULL").Entero(), 1);
    }

    void operacionesNoValidas() {
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        // Runs a call and gives the number of the error it raised, or 0 if it raised none. As no
        // expected number is 0, a call that wrongly succeeds fails the comparison.
        auto numero = [](auto&& f) {
            try { f(); } catch (const ErrorBD& e) { return e.Numero(); }
            return 0L;
        };
        // Seek needs an index chosen with SetIndex first; without one it gives 3019, before the
        // key is even looked at in any order.
        QCOMPARE(numero([&] { rs.Seek(QStringLiteral("="), Valor(QStringLiteral("A"))); }), 3019L);
        QCOMPARE(numero([&] { rs.SetIndex(QStringLiteral("NO_EXISTE")); }), 3015L);
        // Values can be assigned and saved only between AddNew or Edit and Update. Outside that
        // span both the Update and the assignment in the next line give 3020.
        QCOMPARE(numero([&] { rs.Update(); }), 3020L);
        QCOMPARE(numero([&] { rs[QStringLiteral("Referencia")] = QStringLiteral("A"); }), 3020L);
        QCOMPARE(numero([&] { bd.OpenTable(QStringLiteral("Clientes")); }), 3078L);
        // A snapshot is for reading only, so starting a new row in it is refused with 3027.
        Recordset copia = bd.OpenSnapshot("SELECT * FROM Articulos");
        QCOMPARE(numero([&] { copia.AddNew(); }), 3027L);
        // Closing the database closes its record sets.
        bd.Close();
        // The set was never closed by itself, yet it must answer with 3420 and not touch a
        // connection that is gone.
        QCOMPARE(numero([&] { rs.MoveFirst(); }), 3420L);
        QVERIFY(!rs.IsOpen());
    }
};

// Checks the two other kinds of record set: the dynaset, which filters and sorts a table and
// writes back to it, and the snapshot, which holds the result of a query.
class PruebaDynasetEInstantanea : public QObject {
    Q_OBJECT
private slots:
    void dynasetActualizable() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("dyn.db"));
        bd.CreateTable(TablaArticulos());
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        for (int i = 0; i < 6; ++i) {
            rs.AddNew();
            rs[QStringLiteral("Referencia")] = Referencia(i);
            rs[QStringLiteral("Familia")] = i % 2;
            rs.Update();
        }
        // References 1, 3 and 5 have family 1, and the descending order puts 5 first, then 3, then
        // 1.
        Recordset d = bd.OpenDynaset(QStringLiteral("Articulos"), Condicion("Familia = ?", {Valor(1)}), "Referencia DESC");
        QCOMPARE(d.RecordCount(), 3);
        QCOMPARE(d(QStringLiteral("Referencia")).Texto(), Referencia(5));
        d.Edit();
        d[QStringLiteral("Precio")] = 2.5f;
        d.Update();
        d.MoveNext();
        // Removes reference 3 from the middle. The next move must reach 1, the dynaset's count
        // falls to 2 and the table keeps 5 of its 6 rows, which shows that the deletion reached
        // the table itself.
        d.Delete();
        d.MoveNext();
        QCOMPARE(d(QStringLiteral("Referencia")).Texto(), Referencia(1));
        d.MoveNext();
        QVERIFY(d.Eof());
        QCOMPARE(d.RecordCount(), 2);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM Articulos").Entero(), 5);
        // Read by a separate statement, so that the price is known to be in the table and not only
        // in the dynaset. 2.5 is exact in single precision and can be compared for equality.
        QCOMPARE(bd.Scalar("SELECT Precio FROM Articulos WHERE Referencia = ?", {Valor(Referencia(5))}).Doble(), 2.5);
    }

    void instantaneaDeConsulta() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("inst.db"));
        bd.CreateTable(TablaArticulos());
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        for (int i = 0; i < 10; ++i) {
            rs.AddNew();
            rs[QStringLiteral("Referencia")] = Referencia(i);
            rs[QStringLiteral("Familia")] = i % 3;
            rs[QStringLiteral("Precio")] = static_cast<float>(i);
            rs.Update();
        }
        // Leaving family 0 out, two groups remain: family 1 with prices 1, 4 and 7, which add up
        // to 12, and family 2 with 2, 5 and 8. Each has 3 rows.
        Recordset s = bd.OpenSnapshot(
            "SELECT Familia, SUM(Precio) AS Suma, count(*) AS N FROM Articulos WHERE Familia <> ? "
            "GROUP BY Familia ORDER BY Familia",
            {Valor(0)});
        QCOMPARE(s.RecordCount(), 2);
        QCOMPARE(s.FieldName(1), QStringLiteral("Suma"));
        // A column taken straight from a table keeps the type of its field in the result of a
        // grouped query too.
        QCOMPARE(s(QStringLiteral("Familia")).Tipo(), TipoValor::Largo);
        // The column was named Suma and is asked for as suma: names in a result are found whatever
        // their case.
        QCOMPARE(s(QStringLiteral("suma")).Doble(), 1.0 + 4 + 7);
        s.MoveNext();
        QCOMPARE(s(QStringLiteral("N")).Entero(), 3);
        QCOMPARE(qRound(s.PercentPosition()), 50);
        s.MoveNext();
        QVERIFY(s.Eof());
    }
};

// Covers what is not row data: table definitions read back from the file, changes of structure
// that must keep rows and indexes, and the creation, compacting and copying of files.
class PruebaDefiniciones : public QObject {
    Q_OBJECT
private slots:
    void definicionLeidaDelFichero() {
        {
            BaseDatos bd = BaseDatos::Crear(QStringLiteral("def.db"));
            DefinicionTabla t = TablaArticulos();
            // Changed in one field only, so the reading back can show that the setting is kept for
            // each field and not for the table as a whole.
            t.campos[1].permitirLongitudCero = false;
            bd.CreateTable(t);
        }
        // The object that made the table is gone by now, so the definition compared below has to
        // come from the file.
        BaseDatos bd = BaseDatos::Abrir(QStringLiteral("def.db"));
        // Asked for in capitals; the definition found carries the name as it was written when the
        // table was made.
        const DefinicionTabla d = bd.TableDef(QStringLiteral("ARTICULOS"));
        QCOMPARE(d.nombre, QStringLiteral("Articulos"));
        QCOMPARE(static_cast<int>(d.campos.size()), 6);
        QCOMPARE(d.campos[0].tipo, TipoCampo::Texto);
        QCOMPARE(d.campos[0].tamano, 13);
        // A text field defaults to an empty text, while the date field a few lines below has no
        // default at all.
        QCOMPARE(d.campos[0].predeterminado, Valor(QString()));
        QVERIFY(d.campos[0].permitirLongitudCero);
        QVERIFY(!d.campos[1].permitirLongitudCero);
        QCOMPARE(d.campos[3].tipo, TipoCampo::Single);
        QCOMPARE(d.campos[4].tipo, TipoCampo::Fecha);
        QVERIFY(d.campos[4].predeterminado.EsVacio());
        QCOMPARE(d.campos[5].posicion, 5);
        QCOMPARE(static_cast<int>(d.indices.size()), 2);
        QCOMPARE(d.indices[0].nombre, QStringLiteral("ART_REF"));
        QVERIFY(d.indices[0].primario && d.indices[0].unico);
        QVERIFY(!d.indices[1].primario && !d.indices[1].unico);
        QCOMPARE(d.indices[1].campos[1].nombre, QStringLiteral("Descripcion"));
        QCOMPARE(bd.FirstIndex(QStringLiteral("Articulos")), QStringLiteral("ART_REF"));

        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QStringLiteral("A");
        rs[QStringLiteral("Descripcion")] = QString();
        // Assigning the empty text is accepted; it is Update that refuses it, with 3315. The field
        // involved is the one whose permitirLongitudCero was turned off above.
        try { rs.Update(); QFAIL("texto vacío"); } catch (const ErrorBD& e) { QCOMPARE(e.Numero(), 3315L); }
    }

    // Reading a definition leaves no read open on the file, whatever it
    // found: another desk's save right after it is not refused as busy. A
    // table that desk makes is found at once; a change of a table already
    // read, once the definitions are forgotten.
    void definicionSinLecturaAbierta_data() {
        QTest::addColumn<QString>("tabla");
        QTest::newRow("con índices") << QStringLiteral("Articulos");
        QTest::newRow("en otra letra") << QStringLiteral("ARTICULOS");
        QTest::newRow("inexistente") << QStringLiteral("Ninguna");
    }
    void definicionSinLecturaAbierta() {
        QFETCH(QString, tabla);
        const QString fichero = QStringLiteral("lectura.db");
        // The function runs for three names over the same file, so it is removed before it is made
        // again.
        QFile::remove(fichero);
        BaseDatos::Crear(fichero).CreateTable(TablaArticulos());
        BaseDatos bd = BaseDatos::Abrir(fichero);
        // A name in capitals must be found and a table that does not exist must give false. Both
        // searches read the definitions of the file, and the write that follows shows whether
        // either left a read open.
        QCOMPARE(bd.TableExists(tabla), tabla != QLatin1String("Ninguna"));
        // Writes through a connection apart from bd, in the part of the other desk. SQLite could
        // refuse it as busy if bd still held a read on the file.
        pruebas::EjecutarSqlite(fichero, QStringLiteral("INSERT INTO Articulos (Referencia, Descripcion) VALUES ('X', 'x')"));
        (void)bd.TableExists(tabla);
        // A table the other desk makes is there at once, unlike one this connection read.
        QVERIFY(!bd.TableExists(QStringLiteral("Nueva")));
        pruebas::EjecutarSqlite(fichero, QStringLiteral("CREATE TABLE Nueva (Codigo INTEGER)"));
        QVERIFY(bd.TableExists(QStringLiteral("NUEVA")));
        QCOMPARE(bd.TableDef(QStringLiteral("nueva")).nombre, QStringLiteral("Nueva"));
        // In the file an index carries the table's name and a colon before its own; TableDef gives
        // back only the part after it, "ART_DES". SQLite wants index names unique in the whole
        // file, and the prefix lets two tables use the same one.
        pruebas::EjecutarSqlite(fichero, QStringLiteral("CREATE INDEX \"Articulos:ART_DES\" ON Articulos (Descripcion DESC)"));
        // Needed because bd has already read Articulos: a new index on a known table shows only
        // after its definitions are dropped and read again.
        bd.OlvidarDefiniciones();
        const DefinicionTabla d = bd.TableDef(QStringLiteral("Articulos"));
        QCOMPARE(d.indices.size(), std::size_t{3});
        QCOMPARE(d.indices[2].nombre, QStringLiteral("ART_DES"));
        QVERIFY(d.indices[2].campos.at(0).descendente);
        // One more write from outside, now just after a definition was read again with its
        // indexes, to show that this reading was closed as well.
        pruebas::EjecutarSqlite(fichero, QStringLiteral("DELETE FROM Articulos"));
    }

    // Two tables may have indexes of the same name.
    void indicesDeMismoNombre() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("ind.db"));
        for (const char* n : {"Clientes", "Proveedores"}) {
            DefinicionTabla t;
            t.nombre = QString::fromLatin1(n);
            t.campos = {DefinicionCampo::De(QStringLiteral("Codigo"), TipoCampo::Largo)};
            t.indices = {DefinicionIndice::De(QStringLiteral("PrimaryKey"), {QStringLiteral("Codigo")}, true, true)};
            bd.CreateTable(t);
        }
        QCOMPARE(bd.FirstIndex(QStringLiteral("Proveedores")), QStringLiteral("PrimaryKey"));
        try {
            // Within one table the names must differ, and a change of case is not a difference:
            // "primarykey" clashes with "PrimaryKey" and gives 3284.
            bd.CreateIndex(QStringLiteral("Clientes"), DefinicionIndice::De(QStringLiteral("primarykey"), {QStringLiteral("Codigo")}, false, false));
            QFAIL("índice repetido");
        } catch (const ErrorBD& e) {
            QCOMPARE(e.Numero(), 3284L);
        }
    }

    // Applies a chain of structure changes to one table with two rows. Each step works on the
    // result of the one before, so the positions and names checked further down depend on the
    // order of these calls.
    void cambiosDeEstructura() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("estr.db"));
        bd.CreateTable(TablaArticulos());
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        for (const char* r : {"A", "B"}) {
            rs.AddNew();
            rs[QStringLiteral("Referencia")] = QString::fromLatin1(r);
            rs[QStringLiteral("Descripcion")] = QStringLiteral("desc ") + QString::fromLatin1(r);
            rs.Update();
        }
        rs.Close();

        // A field appended at the end: old rows stay Null, new rows take the default.
        bd.AppendField(QStringLiteral("Articulos"), DefinicionCampo::De(QStringLiteral("Perdidas"), TipoCampo::Single));
        QVERIFY(bd.Scalar("SELECT Perdidas FROM Articulos WHERE Referencia = 'A'").EsNulo());
        // A field placed at a position.
        bd.AppendField(QStringLiteral("Articulos"), DefinicionCampo::De(QStringLiteral("Stock Inicial"), TipoCampo::Doble), 2);
        // Position 2 counts from zero, so the fields now begin Referencia, Descripcion, Stock
        // Inicial, Familia. Making room in the middle must keep both indexes, which is why they
        // are counted again.
        DefinicionTabla d = bd.TableDef(QStringLiteral("Articulos"));
        QCOMPARE(d.campos[2].nombre, QStringLiteral("Stock Inicial"));
        QCOMPARE(d.campos[3].nombre, QStringLiteral("Familia"));
        QCOMPARE(d.indices.size(), std::size_t{2});
        QVERIFY(bd.Scalar("SELECT \"Stock Inicial\" FROM Articulos WHERE Referencia = 'B'").EsNulo());
        rs = bd.OpenTable(QStringLiteral("Articulos"));
        rs.AddNew();
        rs[QStringLiteral("Referencia")] = QStringLiteral("C");
        rs.Update();
        // The row added after the field takes its default of 0, while rows A and B, which were
        // there before, stay Null.
        QCOMPARE(bd.Scalar("SELECT Perdidas FROM Articulos WHERE Referencia = 'C'").Doble(), 0.0);
        rs.Close();
        // The same name in another letter case is the same field.
        try {
            bd.AppendField(QStringLiteral("Articulos"), DefinicionCampo::De(QStringLiteral("perdidas"), TipoCampo::Single));
            QFAIL("campo repetido");
        } catch (const ErrorBD& e) {
            QCOMPARE(e.Numero(), 3191L);
        }
        // Widen, rename, move and delete keep the rows.
        bd.WidenTextField(QStringLiteral("Articulos"), QStringLiteral("Descripcion"), 60);
        bd.RenameField(QStringLiteral("Articulos"), QStringLiteral("Descripcion"), QStringLiteral("Nombre"));
        // Uses the new name, so it has to come after the rename. Position 0 puts the field ahead
        // of Referencia.
        bd.SetFieldPosition(QStringLiteral("Articulos"), QStringLiteral("Nombre"), 0);
        bd.DeleteField(QStringLiteral("Articulos"), QStringLiteral("Perdidas"));
        // Read again because d is a copy made before these changes and does not follow them.
        d = bd.TableDef(QStringLiteral("Articulos"));
        QCOMPARE(d.campos[0].nombre, QStringLiteral("Nombre"));
        QCOMPARE(d.campos[0].tamano, 60);
        QCOMPARE(d.PosicionCampo(QStringLiteral("Perdidas")), -1);
        // ART_FAM was defined over Descripcion, and the rename must reach the index definition
        // too, or the index would point to a field that no longer exists.
        QCOMPARE(d.indices[1].campos[1].nombre, QStringLiteral("Nombre"));
        QCOMPARE(bd.Scalar("SELECT Nombre FROM Articulos WHERE Referencia = 'B'").Texto(), QStringLiteral("desc B"));
        try {
            // Referencia is the field of ART_REF, and a field that an index uses cannot be
            // deleted: 3280. Perdidas could go because no index has it.
            bd.DeleteField(QStringLiteral("Articulos"), QStringLiteral("Referencia"));
            QFAIL("campo de índice");
        } catch (const ErrorBD& e) {
            QCOMPARE(e.Numero(), 3280L);
        }
        // The unique index still holds after the rebuilds.
        rs = bd.OpenTable(QStringLiteral("Articulos"));
        rs.AddNew();
        // Differs from the stored "A" only in case, so the error shows that the index kept its way
        // of comparing text as well as its uniqueness.
        rs[QStringLiteral("Referencia")] = QStringLiteral("a");
        try { rs.Update(); QFAIL("duplicado"); } catch (const ErrorBD& e) { QCOMPARE(e.Numero(), 3022L); }
    }

    void autonumerico() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("auto.db"));
        DefinicionTabla t;
        t.nombre = QStringLiteral("SMS");
        t.campos = {DefinicionCampo::De(QStringLiteral("Id"), TipoCampo::Contador, false),
                    DefinicionCampo::De(QStringLiteral("Texto"), TipoCampo::Memo, false)};
        t.indices = {DefinicionIndice::De(QStringLiteral("Id"), {QStringLiteral("Id")}, true, true)};
        bd.CreateTable(t);
        Recordset rs = bd.OpenTable(QStringLiteral("SMS"));
        for (const char* x : {"uno", "dos"}) {
            rs.AddNew();
            rs[QStringLiteral("Texto")] = QString::fromLatin1(x);
            rs.Update();
        }
        // Update leaves the new row out of the current position, so the bookmark is needed to
        // reach it. Nothing assigned Id: the counter gave 1 to the first row and 2 to this one.
        rs.SetBookmark(rs.LastModified());
        QCOMPARE(rs(QStringLiteral("Id")).Entero(), 2);
        QCOMPARE(bd.TableDef(QStringLiteral("SMS")).campos[0].tipo, TipoCampo::Contador);
    }

    void ficheros() {
        auto numero = [](auto&& f) {
            try { f(); } catch (const ErrorBD& e) { return e.Numero(); }
            return 0L;
        };
        // Opening never makes the file: a missing name gives 3024.
        QCOMPARE(numero([] { BaseDatos::Abrir(QStringLiteral("no-existe.MDB")); }), 3024L);
        QFile f(QStringLiteral("texto.MDB"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A file that exists but holds no database must be told apart from a missing one, with
        // 3343.
        f.write(QByteArray(4096, 'x'));
        f.close();
        QCOMPARE(numero([] { BaseDatos::Abrir(QStringLiteral("texto.MDB")); }), 3343L);
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("origen.MDB"));
        bd.CreateTable(TablaArticulos());
        QCOMPARE(numero([] { BaseDatos::Crear(QStringLiteral("origen.MDB")); }), 3204L);
        bd.Close();
        // Both compacting and creating want a new name for their result. This first call makes the
        // file and the same call repeated below is refused with 3204, so an earlier result is not
        // overwritten.
        BaseDatos::CompactDatabase(QStringLiteral("origen.MDB"), QStringLiteral("REPARA.MDB"));
        QVERIFY(BaseDatos::Abrir(QStringLiteral("REPARA.MDB")).TableExists(QStringLiteral("Articulos")));
        QCOMPARE(numero([] { BaseDatos::CompactDatabase(QStringLiteral("origen.MDB"), QStringLiteral("REPARA.MDB")); }), 3204L);
    }

    // The engine's copy of a file: a new file only its owner may read, with
    // the rows; an existing name or a link there is refused and left alone.
    void copiaCoherente_data() {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<long>("numero");
        QTest::newRow("nueva") << "" << 0L;
        QTest::newRow("ya existe") << "fichero" << 3204L;
        QTest::newRow("enlace") << "enlace" << 3204L;
    }
    // Tries the copy over a free name, over an existing file and over a link. The file otro.txt
    // stands beside it as a witness: it is what the link points to, and it must still hold "x" in
    // all three cases.
    void copiaCoherente() {
        QFETCH(QString, destino);
        QFETCH(long, numero);
        const QString origen = QStringLiteral("coherente.MDB"), copia = QStringLiteral("copia.MDB"), otro = QStringLiteral("otro.txt");
        for (const QString& f : {origen, copia, otro}) QFile::remove(f);
        {
            BaseDatos bd = BaseDatos::Crear(origen);
            bd.CreateTable(TablaArticulos());
            bd.Execute("INSERT INTO Articulos (Referencia) VALUES ('A1'), ('A2')");
            bd.Close();
        }
        QFile texto(otro);
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("x");
        texto.close();
        if (destino == QLatin1String("fichero")) QVERIFY(QFile::copy(otro, copia));
        if (destino == QLatin1String("enlace")) QVERIFY(QFile::link(otro, copia));
        // With the mask at zero the system takes no permissions away, so the 0600 checked later
        // can come only from the copy itself. The mask belongs to the whole process, so it is put
        // back before the first check that could leave the function.
        const mode_t mascara = ::umask(0);
        long r = 0;
        try {
            BaseDatos::CopiaCoherente(origen, copia);
        } catch (const ErrorBD& e) {
            // The error is kept in a variable and not checked here, so that the mask is restored
            // whether the copy was made or refused.
            r = e.Numero();
        }
        ::umask(mascara);
        QCOMPARE(r, numero);
        QFile leido(otro);
        QVERIFY(leido.open(QIODevice::ReadOnly));
        QCOMPARE(leido.readAll(), QByteArray("x"));
        // In the two refused cases there is no copy to look at, and the checks on the witness file
        // have already been made.
        if (numero != 0) return;
        struct stat st {};
        // lstat describes the name itself and would not follow a link, so the mode read is that of
        // the new file.
        QCOMPARE(::lstat(QFile::encodeName(copia).constData(), &st), 0);
        // The mask drops the bits that give the kind of file and keeps the permissions and special
        // bits. 0600 is reading and writing for the owner and nothing for the rest.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        BaseDatos bd = BaseDatos::Abrir(copia, true);
        QCOMPARE(bd.Scalar("SELECT count(*) FROM Articulos").Entero(), 2);
        bd.Close();
    }
};

// Checks transactions, which belong to the workspace and not to one database, and then what a
// connection offers to statements: attached files, functions of the program, a time bound and the
// count of open record sets.
class PruebaTransacciones : public QObject {
    Q_OBJECT
private slots:
    void deshacerNoDejaNada() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("tr.db"));
        bd.CreateTable(TablaArticulos());
        BeginTrans();
        Recordset rs = bd.OpenTable(QStringLiteral("Articulos"));
        for (int i = 0; i < 50; ++i) {
            rs.AddNew();
            rs[QStringLiteral("Referencia")] = Referencia(i);
            rs.Update();
        }
        QCOMPARE(rs.RecordCount(), 50);  // the transaction sees its own rows
        Rollback();
        // The set opened inside the transaction outlives it and must show the table as it is after
        // the undo: no rows and Eof, not the 50 it counted before.
        QCOMPARE(rs.RecordCount(), 0);
        QVERIFY(rs.Eof());
        QCOMPARE(TransactionLevel(), 0);
        bd.Close();
        // Read through a new connection once bd is closed, so the answer is that of the file.
        QCOMPARE(BaseDatos::Abrir(QStringLiteral("tr.db")).Scalar("SELECT count(*) FROM Articulos").Entero(), 0);
    }

    // One workspace transaction spans two files, one opened after it began and
    // closed before it ended; two objects on one file share it.
    void dosFicherosYCierreAntesDeConfirmar() {
        BaseDatos::Crear(QStringLiteral("a.MDB")).CreateTable(TablaArticulos());
        BaseDatos::Crear(QStringLiteral("b.MDB")).CreateTable(TablaArticulos());
        {
            // Declared before the databases, so it is still alive after they are closed. Their
            // Close must not commit or lose the rows; they wait for Confirmar().
            TransaccionEspacio t;
            BaseDatos a = BaseDatos::Abrir(QStringLiteral("a.MDB"));
            BaseDatos b = BaseDatos::Abrir(QStringLiteral("b.MDB"));
            BaseDatos otraA = BaseDatos::Abrir(QStringLiteral("a.MDB"));
            a.Execute("INSERT INTO Articulos (Referencia) VALUES (?)", {Valor(QStringLiteral("X"))});
            b.Execute("INSERT INTO Articulos (Referencia) VALUES (?)", {Valor(QStringLiteral("Y"))});
            // Sees the row that a has inserted and nobody has confirmed yet, which is possible
            // only if both objects work inside the same transaction on that file.
            QCOMPARE(otraA.Scalar("SELECT count(*) FROM Articulos").Entero(), 1);
            a.Close();
            b.Close();
            otraA.Close();
            t.Confirmar();
        }
        QCOMPARE(BaseDatos::Abrir(QStringLiteral("a.MDB")).Scalar("SELECT count(*) FROM Articulos").Entero(), 1);
        QCOMPARE(BaseDatos::Abrir(QStringLiteral("b.MDB")).Scalar("SELECT count(*) FROM Articulos").Entero(), 1);

        // Left by an error, the transaction is rolled back in both.
        try {
            TransaccionEspacio t;
            BaseDatos a = BaseDatos::Abrir(QStringLiteral("a.MDB"));
            BaseDatos b = BaseDatos::Abrir(QStringLiteral("b.MDB"));
            // Written first and correctly, so there is something to undo when the next statement
            // fails in the other file. b must end with its single earlier row, Y.
            b.Execute("INSERT INTO Articulos (Referencia) VALUES ('Z')");
            a.Execute("INSERT INTO Articulos (Referencia) VALUES ('x')");  // duplicate of X
            QFAIL("duplicado");
        } catch (const ErrorBD& e) {
            QCOMPARE(e.Numero(), 3022L);
        }
        QCOMPARE(BaseDatos::Abrir(QStringLiteral("b.MDB")).Scalar("SELECT count(*) FROM Articulos").Entero(), 1);
        // The failed block must also have ended its transaction: with none open, CommitTrans gives
        // 3034.
        try { CommitTrans(); QFAIL("sin transacción"); } catch (const ErrorBD& e) { QCOMPARE(e.Numero(), 3034L); }
    }

    void adjuntarOtroFichero() {
        BaseDatos otra = BaseDatos::Crear(QStringLiteral("otra empresa.MDB"));
        otra.CreateTable(TablaArticulos());
        otra.Execute("INSERT INTO Articulos (Referencia) VALUES ('Q')");
        otra.Close();
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("esta.MDB"));
        // The attached file answers under the name origen, put before the table's name. Searching
        // for 'q' finds 'Q', so its text is compared by the same rules as in the main file.
        bd.Attach(QStringLiteral("otra empresa.MDB"), QStringLiteral("origen"));
        QCOMPARE(bd.Scalar("SELECT Referencia FROM origen.Articulos WHERE Referencia = ?", {Valor(QStringLiteral("q"))}).Texto(),
                 QStringLiteral("Q"));
        bd.Detach(QStringLiteral("origen"));
    }

    // A function of the program called by a statement at every row it reads;
    // its failure fails the statement, which then changes nothing.
    void funcionPorFila_data() {
        QTest::addColumn<int>("fallaEn");  // the call that fails; 0 none
        QTest::addColumn<int>("llamadas");
        QTest::addColumn<QString>("descripciones");
        QTest::newRow("cada fila") << 0 << 3 << "x|x|x";
        // The function fails at its second call, so the third row is never reached. The row
        // already changed is undone with the rest, and three empty descriptions joined by bars
        // give "||".
        QTest::newRow("falla en la segunda") << 2 << 2 << "||";
    }
    void funcionPorFila() {
        QFETCH(int, fallaEn);
        QFETCH(int, llamadas);
        QFETCH(QString, descripciones);
        // The name of the case is part of the file name, so each case makes its own file and Crear
        // does not meet an existing one.
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("funcion %1.MDB").arg(QLatin1String(QTest::currentDataTag())));
        bd.CreateTable(TablaArticulos());
        for (const char* r : {"A", "B", "C"}) bd.Execute("INSERT INTO Articulos (Referencia) VALUES (?)", {Valor(QString::fromLatin1(r))});
        int n = 0;
        // The function holds n and fallaEn by reference, so both must live for as long as it stays
        // registered. It returns no value, and the condition por_fila() still lets each row
        // through.
        bd.CrearFuncion(QStringLiteral("por_fila"), [&] {
            if (++n == fallaEn) throw std::runtime_error("parada");
        });
        try {
            QCOMPARE(bd.Execute("UPDATE Articulos SET Descripcion = 'x' WHERE por_fila()"), 3LL);
            // Reached only when the statement succeeds, which is right only for the case with no
            // failure. The catch makes the opposite check: the exception thrown inside the
            // function comes out of Execute as an ErrorSistema.
            QCOMPARE(fallaEn, 0);
        } catch (const ErrorSistema&) {
            QVERIFY(fallaEn > 0);
        }
        QCOMPARE(n, llamadas);
        Recordset rs = bd.OpenSnapshot("SELECT Descripcion FROM Articulos ORDER BY Referencia");
        QStringList vistas;
        for (; !rs.Eof(); rs.MoveNext()) vistas << rs.Field(0).Texto();
        QCOMPARE(vistas.join(QLatin1Char('|')), descripciones);
        // Once removed, the statement no longer knows it.
        bd.QuitarFuncion(QStringLiteral("por_fila"));
        // The statement must now fail because the name is unknown, and the unchanged n in the next
        // line shows that the old function was not called.
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, bd.Execute("UPDATE Articulos SET Descripcion = 'y' WHERE por_fila()"));
        QCOMPARE(n, llamadas);
    }

    // Another user of a shared company file adds a trigger or a view that
    // calls the program's own functions: the schema of a file from outside
    // never runs them, whatever the program then reads or writes.
    void esquemaDeOtro_data() {
        // One case for each way a schema can call a function: a trigger, which acts when the
        // program writes, and a view, which acts when it reads.
        QTest::addColumn<QString>("trampa");
        QTest::addColumn<SentenciaSql>("sentencia");  // what the program runs
        QTest::newRow("disparador") << QStringLiteral("CREATE TRIGGER t AFTER UPDATE ON Articulos BEGIN SELECT por_fila(); END")
                                    << SentenciaSql("UPDATE Articulos SET Descripcion = 'x'");
        QTest::newRow("vista") << QStringLiteral("CREATE VIEW v AS SELECT por_fila() AS x, Referencia FROM Articulos")
                               << SentenciaSql("SELECT Referencia, x FROM v");
    }
    // The file is made by the program and changed as another user, then opened again, and only
    // then is the function registered. The counter n must stay at 0.
    void esquemaDeOtro() {
        QFETCH(QString, trampa);
        QFETCH(SentenciaSql, sentencia);
        // The case needs a second user to act as; where the system offers none it is skipped with
        // the reason and not counted as a failure.
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const QString fichero = QStringLiteral("esquema %1.MDB").arg(QLatin1String(QTest::currentDataTag()));
        {
            BaseDatos bd = BaseDatos::Crear(fichero);
            bd.CreateTable(TablaArticulos());
            for (const char* r : {"A", "B", "C"})
                bd.Execute("INSERT INTO Articulos (Referencia) VALUES (?)", {Valor(QString::fromLatin1(r))});
        }
        const pruebas::CarpetaCompartida compartida(true);
        QVERIFY(pruebas::SqlDeOtro(fichero, trampa));
        BaseDatos bd = BaseDatos::Abrir(fichero);
        int n = 0;
        bd.CrearFuncion(QStringLiteral("por_fila"), [&] { ++n; });
        // The statement may fail or finish, and either is accepted. What is checked is that the
        // function did not run.
        try {
            bd.Execute(sentencia);
        } catch (const ErrorSistema&) {
        }
        QCOMPARE(n, 0);
    }

    // A statement that would never end stops at the bound with an error,
    // and once the bound is gone the file reads as before.
    void limiteTiempo() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("limite.MDB"));
        bd.CreateTable(TablaArticulos());
        // The recursion counts upwards from 1 and the outer condition asks for a negative n, so no
        // row ever comes out and Scalar would wait for the first one.
        const SentenciaSql sinFin("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r WHERE n < 0");
        bd.LimitarTiempo(100);
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, bd.Scalar(sinFin));
        // Much wider than the bound, so that a slow machine does not fail the test while a
        // statement that ignores the bound still does.
        QVERIFY(reloj.elapsed() < 5000);
        bd.QuitarLimiteTiempo();
        // A long recursion that does end: its condition is inside, so 299999 gives the last row,
        // 300000. It has to finish on the same connection, which shows that the bound is gone and
        // that the stopped statement left nothing behind.
        QCOMPARE(bd.Scalar("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 300000) "
                           "SELECT COUNT(*) FROM r").Entero(), 300000);
        QVERIFY(bd.EsTabla(QStringLiteral("articulos")));
    }

    // A function of the program giving a text from the values a statement
    // passes (an order by texts the program formats); a second registration
    // while a statement runs keeps the first, and its failure fails the statement.
    void funcionTexto() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("funcion texto.MDB"));
        bd.CreateTable(TablaArticulos());
        for (const char* r : {"B", "A", "C"}) bd.Execute("INSERT INTO Articulos (Referencia) VALUES (?)", {Valor(QString::fromLatin1(r))});
        QStringList tipos;
        bd.CrearFuncionTexto(QStringLiteral("texto_de"), 4, [&](const std::vector<Valor>& v) {
            // Emptied at each call, so the list ends with the types of the last call only. Without
            // this it would hold four for each of the three rows.
            tipos.clear();
            for (const Valor& x : v) tipos << QString::number(static_cast<int>(x.Tipo()));
            // Turns "A" into "z", so that ordering by the function's result differs from ordering
            // by the reference: B, C and then A. An order taken from the column itself would put A
            // first.
            return v[3].Texto() == QLatin1String("A") ? QStringLiteral("z") : v[3].Texto();
        });
        Recordset rs = bd.OpenSnapshot("SELECT Referencia, texto_de(NULL, 7, 2.5, Referencia) FROM Articulos ORDER BY 2");
        QStringList vistas;
        for (; !rs.Eof(); rs.MoveNext()) vistas << rs.Field(0).Texto() + QLatin1Char('=') + rs.Field(1).Texto();
        QCOMPARE(vistas.join(QLatin1Char('|')), QStringLiteral("B=B|C=C|A=z"));
        // The function must receive each value with its own type: Null, whole number, decimal and
        // text, none of them turned into text on the way.
        QCOMPARE(tipos, (QStringList{QString::number(static_cast<int>(Valor::Nulo().Tipo())), QString::number(static_cast<int>(Valor::Largo(7).Tipo())),
                                     QString::number(static_cast<int>(Valor(2.5).Tipo())), QString::number(static_cast<int>(Valor(QStringLiteral("A")).Tipo()))}));
        {
            Consulta abierta(bd, "SELECT texto_de(1, 2, 3, Referencia) FROM Articulos ORDER BY 1");
            // One step leaves the statement halfway, with rows still to give, which is the state
            // in which the second registration is tried.
            QVERIFY(abierta.Paso());
            bd.CrearFuncionTexto(QStringLiteral("texto_de"), 4, [](const std::vector<Valor>&) -> QString { throw std::runtime_error("otra"); });
            QVERIFY(abierta.Paso());
        }
        // The answer "z" is that of the first function, so the registration made while the
        // statement was open had no effect, not even after that statement ended.
        QCOMPARE(bd.Scalar("SELECT texto_de(1, 2, 3, 'A')").Texto(), QStringLiteral("z"));
        // The same registration with no statement open does replace the function, and what the new
        // one throws reaches the caller as ErrorSistema.
        bd.CrearFuncionTexto(QStringLiteral("texto_de"), 4, [](const std::vector<Valor>&) -> QString { throw std::runtime_error("falla"); });
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, bd.Scalar("SELECT texto_de(1, 2, 3, 'A')"));
    }

    // The record sets opened through one database object and still open.
    void recordsetsAbiertos() {
        BaseDatos bd = BaseDatos::Crear(QStringLiteral("conjuntos.MDB"));
        bd.CreateTable(TablaArticulos());
        // A second object on the same file. The counts must stay apart: each object answers for
        // the sets opened through it, not for those of the file.
        BaseDatos otra = BaseDatos::Abrir(QStringLiteral("conjuntos.MDB"));
        QCOMPARE(bd.RecordsetsAbiertos(), 0);
        Recordset tabla = bd.OpenTable(QStringLiteral("Articulos"));
        {
            Recordset instantanea = bd.OpenSnapshot("SELECT * FROM Articulos");
            Recordset ajeno = otra.OpenTable(QStringLiteral("Articulos"));
            QCOMPARE(bd.RecordsetsAbiertos(), 2);
            QCOMPARE(otra.RecordsetsAbiertos(), 1);
        }
        // Leaving the block destroyed two sets without a Close, and each must have been taken off
        // the count of its own object.
        QCOMPARE(bd.RecordsetsAbiertos(), 1);
        QCOMPARE(otra.RecordsetsAbiertos(), 0);
        tabla.Close();
        QCOMPARE(bd.RecordsetsAbiertos(), 0);
        Recordset otraVez = bd.OpenTable(QStringLiteral("Articulos"));
        // Closing the database closes the set still open, so the count falls to 0 and the set
        // itself says it is no longer open.
        bd.Close();
        QCOMPARE(bd.RecordsetsAbiertos(), 0);
        QVERIFY(!otraVez.IsOpen());
        // An object that was never opened on a file must also answer, with 0.
        QCOMPARE(BaseDatos().RecordsetsAbiertos(), 0);
    }
};

// Each test class needs its own line here. The .moc file included at the end holds the Qt code for
// the Q_OBJECT classes declared in this source file, and has to come after them.
REGISTRAR_PRUEBA(PruebaTextoEspanol)
REGISTRAR_PRUEBA(PruebaRecordsetTabla)
REGISTRAR_PRUEBA(PruebaDynasetEInstantanea)
REGISTRAR_PRUEBA(PruebaDefiniciones)
REGISTRAR_PRUEBA(PruebaTransacciones)

}  // namespace PRUEBA_UNICA

#include "tst_BaseDatos.moc"
