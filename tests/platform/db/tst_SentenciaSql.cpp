// A statement is made of the program's literals, quoted names, numbers it
// writes and bound values only: parts keep their values in the order of their
// marks, a name is never read again as a pattern, and on a real file the
// statement's own values come before those given with it.

#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/SentenciaSql.h"
#include "support/Pruebas.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>
#include <type_traits>

namespace PRUEBA_UNICA {

using namespace db;

// Nothing read or typed at run time converts to one.
static_assert(!std::is_constructible_v<SentenciaSql, QString>);
// The arguments swap places here: is_convertible takes the source type first. The pair tells
// explicit construction from implicit conversion, so a QString cannot slip in as a function
// argument either.
static_assert(!std::is_convertible_v<QString, SentenciaSql>);
static_assert(!std::is_constructible_v<SentenciaSql, const char*>);
static_assert(!std::is_constructible_v<SentenciaSql, QLatin1String>);
static_assert(!std::is_constructible_v<SentenciaSql, QByteArray>);
static_assert(!std::is_constructible_v<SentenciaSql, std::string>);
// TextoSentencia is closed to the same run-time text, checked apart because the asserts on
// SentenciaSql say nothing about it.
static_assert(!std::is_constructible_v<TextoSentencia, QString>);
static_assert(!std::is_constructible_v<TextoSentencia, const char*>);
// One statement, its literals and parentheses closed; an OR is a statement's own.
static_assert(detalle::SentenciaValida("SELECT * FROM \"A;B\" WHERE x = ';' OR [c;d] = 1"));
static_assert(detalle::SentenciaValida("DELETE FROM t WHERE (a = ? OR b = ?)"));
static_assert(!detalle::SentenciaValida("DELETE FROM t; DROP TABLE u"));
// Even a closing ; with nothing behind it is refused: outside quotes and a trigger's body there is
// no place for one.
static_assert(!detalle::SentenciaValida("SELECT 1;"));
static_assert(!detalle::SentenciaValida("SELECT (1"));
// Parentheses must balance in both directions, so a stray closing one fails just as an unclosed
// one does.
static_assert(!detalle::SentenciaValida("SELECT 1)"));
static_assert(!detalle::SentenciaValida("SELECT 'sin cerrar"));
static_assert(!detalle::SentenciaValida("SELECT \"sin cerrar"));
// A trigger's body holds its statements; CASE … END nests in it.
static_assert(detalle::SentenciaValida("CREATE TRIGGER t BEFORE UPDATE ON x BEGIN SELECT RAISE(ABORT, 'no; no'); END"));
// Keywords count in lower case too. The END of the CASE must close the CASE and not the body;
// otherwise the ; before DELETE would fall outside the trigger and the statement would be refused.
static_assert(detalle::SentenciaValida("CREATE TRIGGER t AFTER INSERT ON x begin UPDATE y SET a = CASE WHEN 1 THEN 2 END; DELETE FROM z; end"));
// Once END has closed the body, a ; separates statements again and is refused.
static_assert(!detalle::SentenciaValida("CREATE TRIGGER t AFTER INSERT ON x BEGIN DELETE FROM z; END; DROP TABLE y"));
static_assert(!detalle::SentenciaValida("CREATE TRIGGER t AFTER INSERT ON x BEGIN DELETE FROM z;"));
// An END with no BEGIN before it opens nothing, so the ; behind it still counts as a second
// statement.
static_assert(!detalle::SentenciaValida("SELECT 1 END; DROP TABLE y"));
// BEGIN and END count only as whole, unquoted words: the quoted "BEGIN" is a name, and suspend and
// endless merely contain the letters.
static_assert(detalle::SentenciaValida("SELECT \"BEGIN\", suspend, endless FROM t"));

namespace {

// Values are compared by their text, so a whole number 1 and the text "1" would look alike here.
QStringList Textos(const std::vector<Valor>& valores) {
    QStringList r;
    for (const Valor& v : valores) r << v.Texto();
    return r;
}

// Each name carries what would break a statement if pasted in raw: a double quote that could end
// the quoted name early, then a ; and a comment mark here, and a bracket, an OR and a %1 in the
// next one.
const QString kTabla = QStringLiteral("Pie\"zas; DROP TABLE x --");
const QString kRaro = QStringLiteral("Me\"dida] OR 1=1 %1");

// Codigo 1 to 6, the odd-named field ten times it.
BaseDatos Tabla() {
    QFile::remove(QStringLiteral("sentencia.db"));
    BaseDatos bd = BaseDatos::Crear(QStringLiteral("sentencia.db"));
    DefinicionTabla t;
    t.nombre = kTabla;
    t.campos = {DefinicionCampo::De(QStringLiteral("Codigo"), TipoCampo::Largo), DefinicionCampo::De(kRaro, TipoCampo::Largo)};
    bd.CreateTable(t);
    // The %2 turns into a ? that already holds i, and the typed ? behind it takes i * 10: for i =
    // 3 the row is 3 and 30. Bound the other way round it would be 30 and 3, and the ranges asked
    // for in enElFichero would no longer match.
    for (int i = 1; i <= 6; ++i)
        bd.Execute(SentenciaSql("INSERT INTO %1 VALUES (%2, ?)", {Identificador::De(kTabla), SentenciaSql::Parametro(Valor(i))}),
                   {Valor(i * 10)});
    return bd;
}

}  // namespace

// componer checks the text and the value list with no database at all; enElFichero then runs
// composed statements on a real table, where a wrong binding order shows up as wrong rows.
class PruebaSentenciaSql : public QObject {
    Q_OBJECT
private slots:
    void componer_data() {
        QTest::addColumn<SentenciaSql>("sentencia");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("valores");
        // The shared parts hold different values, 1 for a, 2 and 3 for b, 4 for c, so an expected
        // list shows which part each value came from and in what order.
        const SentenciaSql a = SentenciaSql::Parametro(Valor(1));
        const SentenciaSql b("x BETWEEN %1 AND %2", {SentenciaSql::Parametro(Valor(2)), SentenciaSql::Parametro(Valor(3))});
        const Condicion c("c = ?", {Valor(4)});
        QTest::newRow("vacía") << SentenciaSql() << QString() << QStringList{};
        QTest::newRow("un literal") << SentenciaSql("SELECT 1") << QStringLiteral("SELECT 1") << QStringList{};
        QTest::newRow("acentos en el literal y en el nombre")
            << SentenciaSql("SELECT %1 FROM \"Líneas\" WHERE x = 'año'", {Identificador::De(QStringLiteral("Población"))})
            << QStringLiteral("SELECT \"Población\" FROM \"Líneas\" WHERE x = 'año'") << QStringList{};
        QTest::newRow("un parámetro") << a << QStringLiteral("?") << QStringList{"1"};
        QTest::newRow("plantilla, valores en su orden") << b << QStringLiteral("x BETWEEN ? AND ?") << QStringList{"2", "3"};
        // Marks are bound by position, so values must follow the text and not the argument list:
        // %2 stands first, hence 6 before 5.
        QTest::newRow("marcas al revés: valores por su sitio")
            << SentenciaSql("%2 < %1", {SentenciaSql::Parametro(Valor(5)), SentenciaSql::Parametro(Valor(6))})
            << QStringLiteral("? < ?") << QStringList{"6", "5"};
        // Each appearance writes a ? of its own, so the value is repeated to keep as many values
        // as marks.
        QTest::newRow("una parte dos veces, sus valores dos veces")
            << SentenciaSql("%1 OR %1", {a}) << QStringLiteral("? OR ?") << QStringList{"1", "1"};
        // Replacing marks one after another over the whole text would put "t" inside the first
        // name; the %2 there must survive as part of the name.
        QTest::newRow("un nombre con %2 no se vuelve a leer")
            << SentenciaSql("SELECT %1 FROM %2", {Identificador::De(QStringLiteral("x%2")), Identificador::De(QStringLiteral("t"))})
            << QStringLiteral("SELECT \"x%2\" FROM \"t\"") << QStringList{};
        QTest::newRow("una marca entre comillas es texto")
            << SentenciaSql("SELECT strftime('%1', %1)", {Identificador::De(QStringLiteral("Fecha"))})
            << QStringLiteral("SELECT strftime('%1', \"Fecha\")") << QStringList{};
        QTest::newRow("una condición, sus valores") << SentenciaSql("SELECT * FROM t WHERE %1", {c})
                                                    << QStringLiteral("SELECT * FROM t WHERE c = ?") << QStringList{"4"};
        QTest::newRow("Donde y Además") << (SentenciaSql("SELECT * FROM t") + SentenciaSql::Donde(c) + SentenciaSql::Ademas(Condicion("d = ?", {Valor(7)})))
                                        << QStringLiteral("SELECT * FROM t WHERE c = ? AND d = ?") << QStringList{"4", "7"};
        // An empty condition must not leave a bare WHERE behind, which the engine would reject.
        QTest::newRow("Donde vacía no añade nada") << (SentenciaSql("SELECT * FROM t") + SentenciaSql::Donde(Condicion()))
                                                   << QStringLiteral("SELECT * FROM t") << QStringList{};
        QTest::newRow("Unir salta las vacías")
            << SentenciaSql::Unir({Identificador::De(QStringLiteral("a")), SentenciaSql(), b, Identificador::De(QStringLiteral("c"))}, ", ")
            << QStringLiteral("\"a\", x BETWEEN ? AND ?, \"c\"") << QStringList{"2", "3"};
        QTest::newRow("Unir nada") << SentenciaSql::Unir({}, ", ") << QString() << QStringList{};
        QTest::newRow("un número escrito") << SentenciaSql("SELECT %1 * 100000", {SentenciaSql::Entero(-42)})
                                           << QStringLiteral("SELECT -42 * 100000") << QStringList{};
        // The ? typed in the literal brings no value with it, so the list holds only the 4 of c
        // although the text has two marks. Adding an empty statement changes neither.
        SentenciaSql acumulada("UPDATE t SET a = ?");
        acumulada += SentenciaSql::Donde(c);
        acumulada += SentenciaSql();
        QTest::newRow("+= acumula") << acumulada << QStringLiteral("UPDATE t SET a = ? WHERE c = ?") << QStringList{"4"};
        // AND binds tighter than OR: without the parentheses this would read as ? OR (? AND c =
        // ?), and the first operand alone could let a row through.
        QTest::newRow("una condición compuesta, entre paréntesis")
            << SentenciaSql("SELECT 1 WHERE %1", {Condicion::Compuesta(SentenciaSql("%1 OR %1", {a})) && c})
            << QStringLiteral("SELECT 1 WHERE (? OR ?) AND c = ?") << QStringList{"1", "1", "4"};
    }
    void componer() {
        QFETCH(SentenciaSql, sentencia);
        QFETCH(QString, sql);
        QFETCH(QStringList, valores);
        QCOMPARE(sentencia.Texto(), sql);
        QCOMPARE(Textos(sentencia.Valores()), valores);
        // Being empty goes by the text: a joined list of nothing is as empty as a default
        // statement.
        QCOMPARE(sentencia.EsVacia(), sql.isEmpty());
    }

    void marcaSinParte() {
        // One part for two marks: the missing one is refused on construction, so a leftover %2
        // never becomes part of a statement.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, SentenciaSql("SELECT %1, %2", {Identificador::De(QStringLiteral("a"))}));
    }

    // Each way in binds the statement's values first, then those given.
    void enElFichero() {
        BaseDatos bd = Tabla();
        const Identificador tabla = Identificador::De(kTabla);
        const Identificador codigo = Identificador::De(QStringLiteral("Codigo"));
        const Identificador raro = Identificador::De(kRaro);
        // The %3 becomes a ? ahead of the typed one, so 2 goes to Codigo and the value given later
        // to the other field. A typed ? has to stand after the parts that carry values, since
        // those are bound first.
        const SentenciaSql entre("SELECT %1 FROM %2 WHERE %1 >= %3 AND %4 < ? ORDER BY %1",
                                 {codigo, tabla, SentenciaSql::Parametro(Valor(2)), raro});
        // Below 50 the second field leaves codes 1 to 4, and from 2 up that is 2, 3, 4. With the
        // two values swapped no row would match.
        Recordset rs = bd.OpenSnapshot(entre, {Valor(50)});
        QList<int> vistos;
        for (; !rs.Eof(); rs.MoveNext()) vistos << static_cast<int>(rs.Field(0).Entero());
        QCOMPARE(vistos, (QList<int>{2, 3, 4}));

        // The same statement serves again with another limit: 40 is not below 40, so code 4 drops
        // out.
        Consulta q(bd, entre, {Valor(40)});
        vistos.clear();
        while (q.Paso()) vistos << static_cast<int>(q.Entero(0));
        QCOMPARE(vistos, (QList<int>{2, 3}));

        const SentenciaSql cuenta("SELECT COUNT(*) FROM %1 WHERE %2 > %3", {tabla, raro, SentenciaSql::Parametro(Valor(30))});
        QCOMPARE(bd.Scalar(cuenta).Entero(), 3);
        // Execute gives the number of rows deleted: code 1 through the statement's own value and
        // code 6 through the one given with it.
        QCOMPARE(bd.Execute(SentenciaSql("DELETE FROM %1 WHERE %2 = %3 OR %2 = ?", {tabla, codigo, SentenciaSql::Parametro(Valor(1))}),
                            {Valor(6)}),
                 2);
        QCOMPARE(bd.Scalar(SentenciaSql("SELECT group_concat(%1) FROM %2", {codigo, tabla})).Texto(), QStringLiteral("2,3,4,5"));
        QVERIFY(bd.TableExists(kTabla));  // the name with ';' and a DROP stayed a name
        bd.Close();
    }
};

REGISTRAR_PRUEBA(PruebaSentenciaSql)

}  // namespace PRUEBA_UNICA

#include "tst_SentenciaSql.moc"
