// A condition is made of the program's literals and quoted names only: joins
// keep each value by its marker, empty parts add nothing, a name with quotes
// or brackets stays one name, and a text from outside does not convert.

#include "platform/db/BaseDatos.h"
#include "platform/db/Condicion.h"
#include "platform/db/SentenciaSql.h"
#include "support/Pruebas.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>
#include <type_traits>

namespace PRUEBA_UNICA {

using namespace db;

// Nothing but a literal, a quoted name or another condition makes one.
static_assert(!std::is_constructible_v<Condicion, QString>);
// The implicit route is closed too, so passing a QString where a Condicion parameter is expected
// does not compile.
static_assert(!std::is_convertible_v<QString, Condicion>);
// Supplying values or names alongside the text does not open a way in: run-time text is refused in
// those forms as well.
static_assert(!std::is_constructible_v<Condicion, QString, std::vector<Valor>>);
static_assert(!std::is_constructible_v<Condicion, const QString&, std::initializer_list<Identificador>>);
static_assert(!std::is_constructible_v<Condicion, const char*>);
static_assert(!std::is_constructible_v<Condicion, QLatin1String>);
// The array type is that of a five-character literal such as "a = ?", counting its terminating
// null.
static_assert(!std::is_convertible_v<const char (&)[6], Condicion>);  // a literal becomes one only when named
static_assert(!std::is_constructible_v<TextoSql, QString>);
static_assert(!std::is_constructible_v<TextoSql, const char*>);
static_assert(!std::is_constructible_v<Identificador, QString>);
static_assert(!std::is_convertible_v<Identificador, Condicion>);
// The literal's own check: quotes and parentheses closed, an OR inside parentheses.
static_assert(detalle::TextoSqlValido("\"Numero\" = ? AND \"Estado\" = 'Pagado'"));
// An OR counts only as a bare word outside quotes and parentheses: the quoted name, the quoted
// text and the letters inside ORDER and color must all pass.
static_assert(detalle::TextoSqlValido("(a = ? OR b = ?) AND \"OR\" = 'x OR y' ORDER BY color"));
// AND binds tighter than OR, so joining this bare text with "c = ?" would read as a = ? OR (b = ?
// AND c = ?). The check makes the writer add the parentheses.
static_assert(!detalle::TextoSqlValido("a = ? OR b = ?"));
static_assert(!detalle::TextoSqlValido("a = ? or b = ?"));
static_assert(!detalle::TextoSqlValido("(a = ?"));
static_assert(!detalle::TextoSqlValido("a = ?)"));
static_assert(!detalle::TextoSqlValido("a = 'sin cerrar"));
static_assert(!detalle::TextoSqlValido("a = 1; DELETE FROM t"));
static_assert(detalle::TextoSqlValido("CASE WHEN a THEN 1 END = ?"));

namespace {

// Values are compared by their text, so a row can list "2" for Valor(2).
QStringList Textos(const std::vector<Valor>& valores) {
    QStringList r;
    for (const Valor& v : valores) r << v.Texto();
    return r;
}

// Rows 1 to 6 of Codigo and a field whose name carries a quote and a bracket.
BaseDatos Tabla() {
    // Every data row of enElFichero builds the table again under the same file name, so the
    // previous file has to go first. When there is none, remove just returns false, which is
    // harmless here.
    QFile::remove(QStringLiteral("condicion.db"));
    BaseDatos bd = BaseDatos::Crear(QStringLiteral("condicion.db"));
    DefinicionTabla t;
    t.nombre = QStringLiteral("Pie\"zas]");
    t.campos = {DefinicionCampo::De(QStringLiteral("Codigo"), TipoCampo::Largo),
                DefinicionCampo::De(QStringLiteral("Me\"dida] OR 1=1 --"), TipoCampo::Largo)};
    bd.CreateTable(t);
    // The second field is ten times the code, so a match on it points to one row: 30 belongs to
    // code 3.
    for (int i = 1; i <= 6; ++i)
        bd.Execute(SentenciaSql("INSERT INTO %1 VALUES (?, ?)", {Identificador::De(t.nombre)}), {Valor(i), Valor(i * 10)});
    return bd;
}

// These two names must stay equal to the literals in Tabla, which is defined above them and spells
// them out itself.
const QString kTabla = QStringLiteral("Pie\"zas]");
const QString kRaro = QStringLiteral("Me\"dida] OR 1=1 --");

}  // namespace

// Qt Test runs each slot once per row filled in by the slot of the same name ending in _data. The
// rows of unir and identificador check generated text alone, while those of enElFichero check
// which records a condition really selects.
class PruebaCondicion : public QObject {
    Q_OBJECT
private slots:
    void unir_data() {
        QTest::addColumn<Condicion>("condicion");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("valores");
        // The values 1 to 4 are all different and b has two markers, so a value that is lost or
        // moved during a join shows up in the expected list.
        const Condicion a("a = ?", {Valor(1)});
        const Condicion b("b BETWEEN ? AND ?", {Valor(2), Valor(3)});
        const Condicion c("c = ?", {Valor(4)});
        QTest::newRow("vacía") << Condicion() << QString() << QStringList{};
        QTest::newRow("un literal") << b << QStringLiteral("b BETWEEN ? AND ?") << QStringList{"2", "3"};
        QTest::newRow("Y en orden") << (a && b) << QStringLiteral("a = ? AND b BETWEEN ? AND ?") << QStringList{"1", "2", "3"};
        QTest::newRow("Y al revés") << (b && a) << QStringLiteral("b BETWEEN ? AND ? AND a = ?") << QStringList{"2", "3", "1"};
        QTest::newRow("vacía a la izquierda") << (Condicion() && a) << QStringLiteral("a = ?") << QStringList{"1"};
        QTest::newRow("vacía a la derecha") << (a && Condicion()) << QStringLiteral("a = ?") << QStringList{"1"};
        QTest::newRow("vacías en medio") << (a && Condicion() && Condicion() && c) << QStringLiteral("a = ? AND c = ?")
                                         << QStringList{"1", "4"};
        // The parentheses keep the OR together once AND follows. Without them, b and c would be
        // joined first and a would stand alone.
        QTest::newRow("O entre paréntesis, luego Y") << ((a || b) && c) << QStringLiteral("(a = ? OR b BETWEEN ? AND ?) AND c = ?")
                                                     << QStringList{"1", "2", "3", "4"};
        // The inner AND needs no parentheses because it already binds tighter; the pair around the
        // whole belongs to the OR.
        QTest::newRow("Y dentro de un O") << (a || (b && c)) << QStringLiteral("(a = ? OR b BETWEEN ? AND ? AND c = ?)")
                                          << QStringList{"1", "2", "3", "4"};
        // With one side empty there is nothing to alternate, so neither OR nor parentheses appear.
        QTest::newRow("O con una vacía") << (Condicion() || c) << QStringLiteral("c = ?") << QStringList{"4"};
        Condicion acumulada;
        acumulada &= c;
        acumulada &= Condicion();
        acumulada &= a;
        QTest::newRow("&= acumula") << acumulada << QStringLiteral("c = ? AND a = ?") << QStringList{"4", "1"};
        // A numbered marker may repeat its name, but each ? takes the next value: 5 for the lower
        // bound, 6 for the upper.
        QTest::newRow("plantilla, un nombre dos veces")
            << Condicion("%1 >= ? AND %1 < ?", {Identificador::De(QStringLiteral("Fecha"))}, {Valor(5), Valor(6)})
            << QStringLiteral("\"Fecha\" >= ? AND \"Fecha\" < ?") << QStringList{"5", "6"};
        // The number picks the name by position in the list, whatever the order of use, and a %
        // without a number, as in '%d', is left as it is.
        QTest::newRow("plantilla, dos nombres y un %")
            << Condicion("strftime('%d', %2) = %1", {Identificador::De(QStringLiteral("a")), Identificador::De(QStringLiteral("M"), QStringLiteral("b"))})
            << QStringLiteral("strftime('%d', \"M\".\"b\") = \"a\"") << QStringList{};
        // Replacing %1 and then %2 over the whole text would put "y" inside the first name. The %2
        // that came in with a name must survive.
        QTest::newRow("un nombre con %1 no se vuelve a leer")
            << Condicion("%1 = %2", {Identificador::De(QStringLiteral("x%2")), Identificador::De(QStringLiteral("y"))})
            << QStringLiteral("\"x%2\" = \"y\"") << QStringList{};
        QTest::newRow("En, una marca por valor") << Condicion::En(Identificador::De(QStringLiteral("Numero")), {Valor(7), Valor(8), Valor(9)})
                                                 << QStringLiteral("\"Numero\" IN (?,?,?)") << QStringList{"7", "8", "9"};
        // An empty list must not become an empty condition, since that would filter nothing and
        // select every record.
        QTest::newRow("En sin valores") << Condicion::En(Identificador::De(QStringLiteral("Numero")), {})
                                        << QStringLiteral("\"Numero\" IN ()") << QStringList{};
        QTest::newRow("Compuesta, entre paréntesis")
            << (Condicion::Compuesta(SentenciaSql("x = %1 OR y = %2", {SentenciaSql::Parametro(Valor(1)), SentenciaSql::Parametro(Valor(2))})) && c)
            << QStringLiteral("(x = ? OR y = ?) AND c = ?") << QStringList{"1", "2", "4"};
        QTest::newRow("Compuesta vacía") << Condicion::Compuesta(SentenciaSql()) << QString() << QStringList{};
    }
    void unir() {
        QFETCH(Condicion, condicion);
        QFETCH(QString, sql);
        QFETCH(QStringList, valores);
        QCOMPARE(condicion.Sql(), sql);
        QCOMPARE(Textos(condicion.Valores()), valores);
        QCOMPARE(condicion.EsVacia(), sql.isEmpty());
        // Counting every ? works because no row here has one inside a quoted text or name.
        QCOMPARE(condicion.Sql().count(QLatin1Char('?')), valores.size());
        // Both carry their own leading space and keyword, or nothing at all when the condition is
        // empty, so they can be appended directly to a statement.
        const SentenciaSql donde = SentenciaSql::Donde(condicion), ademas = SentenciaSql::Ademas(condicion);
        QCOMPARE(donde.Texto(), sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + sql);
        QCOMPARE(ademas.Texto(), sql.isEmpty() ? QString() : QStringLiteral(" AND ") + sql);
        QCOMPARE(Textos(donde.Valores()), valores);
        QCOMPARE(Textos(ademas.Valores()), valores);
    }

    void marcadorSinNombre() {
        // The text asks for a second name and only one is given, so construction itself must
        // throw.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Condicion("%1 = %2", {Identificador::De(QStringLiteral("a"))}));
    }

    void identificador_data() {
        QTest::addColumn<QString>("calificador");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::newRow("simple") << QString() << QStringLiteral("Razon Social") << QStringLiteral("\"Razon Social\"");
        // A quote inside the name is doubled, so Pe"dro becomes "Pe""dro" and the name does not
        // end early.
        QTest::newRow("comilla doblada") << QString() << QStringLiteral("Pe\"dro") << QStringLiteral("\"Pe\"\"dro\"");
        QTest::newRow("corchete dentro") << QString() << QStringLiteral("a]b[c") << QStringLiteral("\"a]b[c\"");
        QTest::newRow("un intento de OR") << QString() << QStringLiteral("x\" OR 1=1 --") << QStringLiteral("\"x\"\" OR 1=1 --\"");
        QTest::newRow("calificado") << QStringLiteral("M") << QStringLiteral("Fecha") << QStringLiteral("\"M\".\"Fecha\"");
        QTest::newRow("calificador con comilla") << QStringLiteral("em\"p") << QStringLiteral("Cabecera") << QStringLiteral("\"em\"\"p\".\"Cabecera\"");
    }
    void identificador() {
        QFETCH(QString, calificador);
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QCOMPARE(Identificador::De(calificador, nombre).Texto(), texto);
        // An empty qualifier must give the same text as the one-argument form, with no stray dot.
        if (calificador.isEmpty()) QCOMPARE(Identificador::De(nombre).Texto(), texto);
    }

    // On a real file: each value reaches the marker it was written with, and a
    // name with a quote, a bracket and an OR in it selects by that field only.
    void enElFichero_data() {
        QTest::addColumn<Condicion>("condicion");
        QTest::addColumn<QList<int>>("codigos");
        const Identificador codigo = Identificador::De(QStringLiteral("Codigo"));
        const Identificador raro = Identificador::De(kRaro);
        QTest::newRow("sin condición") << Condicion() << QList<int>{1, 2, 3, 4, 5, 6};
        // If the values were swapped the test would be Codigo >= 5 AND Codigo < 2, which selects
        // nothing.
        QTest::newRow("desde y hasta en su orden")
            << (Condicion("%1 >= ?", {codigo}, {Valor(2)}) && Condicion("%1 < ?", {codigo}, {Valor(5)})) << QList<int>{2, 3, 4};
        QTest::newRow("hasta y desde en su orden")
            << (Condicion("%1 < ?", {codigo}, {Valor(5)}) && Condicion("%1 >= ?", {codigo}, {Valor(2)})) << QList<int>{2, 3, 4};
        // Code 1 has 10 in the odd field and drops out; code 6 has 60 and stays. If the OR lost
        // its parentheses, code 1 would be selected too.
        QTest::newRow("O y Y") << ((Condicion("%1 = ?", {codigo}, {Valor(1)}) || Condicion("%1 = ?", {codigo}, {Valor(6)})) &&
                                   Condicion("%1 > ?", {raro}, {Valor(20)}))
                               << QList<int>{6};
        QTest::newRow("el nombre raro") << Condicion("%1 = ?", {raro}, {Valor(30)}) << QList<int>{3};
        // The values go in as 5, 2 and the codes are expected as 2, 5, because the recordset is
        // opened ordered by Codigo.
        QTest::newRow("En") << Condicion::En(codigo, {Valor(5), Valor(2)}) << QList<int>{2, 5};
        QTest::newRow("En vacío") << Condicion::En(codigo, {}) << QList<int>{};
    }
    void enElFichero() {
        QFETCH(Condicion, condicion);
        QFETCH(QList<int>, codigos);
        BaseDatos bd = Tabla();
        Recordset rs = bd.OpenDynaset(kTabla, condicion, Identificador::De(QStringLiteral("Codigo")));
        QList<int> vistos;
        // With no matching record Eof is true at once, and vistos stays empty as the "En vacío"
        // row expects.
        for (; !rs.Eof(); rs.MoveNext()) vistos << static_cast<int>(rs(QStringLiteral("Codigo")).Entero());
        QCOMPARE(vistos, codigos);
        bd.Close();
    }
};

REGISTRAR_PRUEBA(PruebaCondicion)

}  // namespace PRUEBA_UNICA

#include "tst_Condicion.moc"
