// The look-up window's query plan without the window: the rows each choice
// selects, the typed texts reaching SQL only as bound values of the field's
// kind, the order the query gives against the order the list needs, the
// columns of each table, the joined fields of document headers, and the
// errors for bad bounds and unknown names.

#include "core/Catalogo.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "lookup/modPlanBusqueda.h"
#include "platform/ErrorSistema.h"
#include "platform/db/TextoEspanol.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

// The two header tables used below, one for sales and one for purchases. Both go through the same
// helpers, but their joined fields differ: sales reach the customer, purchases the supplier and
// the Obra of their lines.
const QString kVentas = QStringLiteral("Cabecera Facturas de Venta");
const QString kCompras = QStringLiteral("Cabecera Facturas de Compra");

// Only the table and the first two list columns are set. Everything else in the criteria keeps its
// default until one of the wrappers below changes it.
CriteriosBusqueda Clientes() {
    return {.tabla = QStringLiteral("Clientes"), .campo1 = QStringLiteral("Codigo"), .campo2 = QStringLiteral("Razon Social")};
}
CriteriosBusqueda Articulos() {
    return {.tabla = QStringLiteral("Articulos"), .campo1 = QStringLiteral("Referencia"),
            .campo2 = QStringLiteral("Descripcion")};
}
// Numero is always the first column, so column 0 of a result identifies the document in the
// expected lists.
CriteriosBusqueda Cabecera(const QString& tabla) {
    return {.tabla = tabla, .campo1 = QStringLiteral("Numero"), .campo2 = QStringLiteral("Fecha")};
}

CriteriosBusqueda Patron(CriteriosBusqueda c, const QString& campo, CondicionBusqueda condicion, const QString& texto) {
    c.modo = ModoBusqueda::Patron;
    c.campoBusqueda = campo;
    c.condicion = condicion;
    c.texto = texto;
    return c;
}
// The bounds are texts as a user would type them. Turning them into numbers or dates is left to
// the plan, which is what the cases check.
CriteriosBusqueda Rango(CriteriosBusqueda c, const QString& campo, const QString& desde, const QString& hasta) {
    c.modo = ModoBusqueda::Rango;
    c.campoRango = campo;
    c.desde = desde;
    c.hasta = hasta;
    return c;
}
CriteriosBusqueda Todos(CriteriosBusqueda c) {
    c.modo = ModoBusqueda::Todos;
    return c;
}
// The column is a zero-based position in the list, not a field name. The mode is left alone, so
// this can wrap any of the helpers above.
CriteriosBusqueda Orden(CriteriosBusqueda c, int columna, bool descendente) {
    c.columnaOrden = columna;
    c.descendente = descendente;
    return c;
}

constexpr auto kEmpieza = CondicionBusqueda::EmpiezaPor;
constexpr auto kContiene = CondicionBusqueda::Contiene;
constexpr auto kTermina = CondicionBusqueda::TerminaPor;

// The rows the plan reads, in the query's order, each as its list texts.
QList<QStringList> Leer(const PlanBusqueda& plan) {
    QList<QStringList> r;
    // The query belongs to this call and is closed on return, so no case leaves a cursor open for
    // the next one.
    const std::unique_ptr<db::Consulta> q = AbrirConsulta(plan);
    while (q->Paso()) r << plan.construir(*q);
    return r;
}

// value() gives an empty text when a row is too short, so a missing column shows up as a failed
// comparison instead of an assertion inside Qt.
QStringList Columna(const QList<QStringList>& filas, int c) {
    QStringList r;
    for (const QStringList& f : filas) r << f.value(c);
    return r;
}

// A bound value as "<kind>:<text>", so a number typed as text shows.
QString Describir(const db::Valor& v) {
    switch (v.Tipo()) {
    case db::TipoValor::Texto: return QStringLiteral("texto:") + v.Texto();
    case db::TipoValor::Doble: return QStringLiteral("número:") + QString::number(v.Doble());
    case db::TipoValor::Fecha: return QStringLiteral("fecha:") + v.Fecha().toString(Qt::ISODate);
    // Any kind not named above gets its own prefix, so a bound that arrives as something other
    // than text, double or date cannot match an expected value.
    default: return QStringLiteral("otro:") + v.Texto();
    }
}

}  // namespace

class PruebaPlanBusqueda : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

private slots:
    // One small company for every case: the plan only reads.
    void initTestCase() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        gRutaEmpresa = pruebas::CrearEmpresa(1, QStringLiteral("TALLER"));
        gMonedaPrincipal = 2;
        gDecimalesEuros = gDecimalesCantidades = 2;
        using pruebas::Registro;
        // Most records exist for a particular case. Codes 1, 12, 120 and 2 tell text order from
        // numeric order, A*B and AXB show whether the asterisk is a wildcard, "C" sits exactly on
        // the upper bound of a text range, and code 30 has a null name so that a pattern on the
        // name leaves it out.
        const QList<std::pair<int, db::Valor>> clientes = {
            {1, QStringLiteral("Maderas O'Neil")}, {2, QStringLiteral("50% Dto Carpintería")}, {3, QStringLiteral("A*B Muebles")},
            {4, QStringLiteral("AXB Tableros")},   {7, QStringLiteral("C")},                   {9, QStringLiteral("Ñandú Maderas")},
            {12, QStringLiteral("Zapata")},        {120, QStringLiteral("Roble y Haya")},      {30, db::Valor::Nulo()}};
        for (const auto& [codigo, nombre] : clientes)
            Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Razon Social"), nombre}});
        Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("Hayas del Norte")}});
        Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), QStringLiteral("Pinos")}});
        Registro(QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Luis")}});
        // Cajas stands for a table with no list layout of its own: its case in columnas expects
        // just the two chosen fields.
        Registro(QStringLiteral("Cajas"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Caja central")}});
        // PIN is stored first but expected last, so the order CAJ, MES, PIN can only come from the
        // query and not from the order of insertion.
        for (const auto& [referencia, compuesto] : {std::pair{"PIN", false}, {"CAJ", true}, {"MES", true}})
            Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), referencia},
                                                   {QStringLiteral("Descripcion"), QStringLiteral("Artículo ") + referencia},
                                                   {QStringLiteral("Compuesto"), compuesto}});
        auto linea = [](const char* articulo, const char* descripcion, int obra = 0) {
            pruebas::LineaPrueba l{QString::fromUtf8(articulo), 2, 10};
            l.otros = {{QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)}};
            // Zero means the line gets no Obra field at all. Only the purchase lines pass a
            // number.
            if (obra) l.otros.push_back({QStringLiteral("Obra"), obra});
            return l;
        };
        const QString ventas = QStringLiteral("Facturas de Venta"), compras = QStringLiteral("Facturas de Compra");
        // This invoice separates two things. Its stored name differs from the present name of
        // customer 1, so the header's own field and the joined one give different results. It also
        // has two PINO lines, so a plain join would return it twice.
        pruebas::Documento(ventas, 2600001,
                           {{QStringLiteral("Fecha"), QDate(2026, 1, 10)}, {QStringLiteral("Cliente"), 1},
                            {QStringLiteral("Razon Social"), QStringLiteral("Nombre Antiguo")}},
                           {linea("PINO", "Tablero de pino"), linea("PINO", "Listón de pino")});
        pruebas::Documento(ventas, 1500002,
                           {{QStringLiteral("Fecha"), QDate(2015, 2, 10)}, {QStringLiteral("Cliente"), 12},
                            {QStringLiteral("Razon Social"), QStringLiteral("Zapata")}},
                           {linea("PINO", "Tablero de pino")});
        // The number has six digits here but is expected as 0900003. The leading zero is what puts
        // it before 1500002 and 2600001 when the numbers are compared as text.
        pruebas::Documento(ventas, 900003,
                           {{QStringLiteral("Fecha"), QDate(2009, 3, 10)}, {QStringLiteral("Cliente"), 1},
                            {QStringLiteral("Razon Social"), QStringLiteral("Maderas O'Neil")}},
                           {linea("ROBLE", "Tablero de roble")});
        // Stored with a time of day, on the last day of January.
        pruebas::Documento(ventas, 2600004,
                           {{QStringLiteral("Fecha"), QDateTime(QDate(2026, 1, 31), QTime(17, 45))}, {QStringLiteral("Cliente"), 7},
                            {QStringLiteral("Razon Social"), QStringLiteral("C")}},
                           {});
        pruebas::Documento(compras, 2600010, {{QStringLiteral("Fecha"), QDate(2026, 1, 10)}, {QStringLiteral("Proveedor"), 1}},
                           {linea("PINO", "Pino", 5)});
        // Both lines carry Obra 8, so the search by Obra must also return the document once, not
        // once per line.
        pruebas::Documento(compras, 2600011, {{QStringLiteral("Fecha"), QDate(2026, 1, 11)}, {QStringLiteral("Proveedor"), 2}},
                           {linea("PINO", "Pino", 8), linea("HAYA", "Haya", 8)});
        // The amounts fall as the receipt numbers rise, and as text 100 would come before 50.5 and
        // 7.25. Ascending order by value is therefore 7.25, 50.5, 100, which neither insertion
        // order nor text order would give.
        for (const auto& [numero, importe] : {std::pair{10, 100.0f}, {11, 50.5f}, {12, 7.25f}})
            Registro(QStringLiteral("Recibos de Clientes"),
                     {{QStringLiteral("Numero Recibo"), numero}, {QStringLiteral("Cliente"), 1}, {QStringLiteral("Importe"), importe}});
        // The agenda is a database file apart from the company's, so it has to be created before
        // it can be opened and filled. Pérez is stored before García so that the expected order by
        // name has to come from sorting.
        catalogo::CrearAgenda(QStringLiteral("AGENDA.MDB"));
        db::BaseDatos agenda = db::BaseDatos::Abrir(QStringLiteral("AGENDA.MDB"));
        for (const auto& [letra, nombre] : {std::pair{"P", "Pérez"}, {"G", "García"}})
            pruebas::Fila(agenda, QStringLiteral("Telefonos"))
                .Con(QStringLiteral("Letra"), letra)
                .Con(QStringLiteral("Linea"), std::int16_t{1})
                .Con(QStringLiteral("Nombre"), QString::fromUtf8(nombre))
                .Guardar();
    }
    // Qt Test calls this after every data row, not just once per test function, so a message left
    // over is reported against the row that caused it.
    void cleanup() { COMPROBAR_MENSAJES(*entorno); }
    void cleanupTestCase() {
        // The shared database is closed while the environment still exists. Destroying the
        // environment first would leave the connection open beyond it.
        CerrarBaseDatosCompartida();
        entorno.reset();
    }

    // The codes of the rows selected, in the query's order.
    void filas_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        QTest::addColumn<QStringList>("codigos");
        // The codes are numbers but are listed in text order: 12 and 120 come before 2, and 30
        // comes between 3 and 4.
        const QStringList todos = {"1", "12", "120", "2", "3", "30", "4", "7", "9"};
        QTest::newRow("todos: códigos en orden de texto") << Todos(Clientes()) << todos;
        // The search controls keep their text, and are ignored.
        QTest::newRow("todos no mira la búsqueda") << Todos(Patron(Clientes(), "Razon Social", kContiene, "Zapata")) << todos;
        // The pattern alone would select only code 12. With sinCondicion set it is ignored,
        // although the mode is still Patron.
        CriteriosBusqueda primera = Patron(Clientes(), "Razon Social", kContiene, "Zapata");
        primera.sinCondicion = true;
        QTest::newRow("primer llenado sin condición") << primera << todos;
        // The bounds are compared as numbers and both ends are included. Compared as texts, 30
        // would also fall between "3" and "9".
        QTest::newRow("rango numérico") << Rango(Clientes(), "Codigo", "3", "9") << QStringList{"3", "4", "7", "9"};
        // Lower-case bounds match upper-case names. "C" equals the upper bound and is included,
        // while a longer name beginning with C would sort after it and stay out.
        QTest::newRow("rango de texto hasta C incluida") << Rango(Clientes(), "Razon Social", "a", "c") << QStringList{"3", "4", "7"};
        QTest::newRow("número como texto") << Patron(Clientes(), "Codigo", kEmpieza, "12") << QStringList{"12", "120"};
        // Only code 9 ends in the word. "Maderas O'Neil" contains it at the start, so it would
        // appear if the pattern were not anchored to the end.
        QTest::newRow("termina por") << Patron(Clientes(), "Razon Social", kTermina, "maderas") << QStringList{"9"};
        QTest::newRow("tanto por ciento literal") << Patron(Clientes(), "Razon Social", kContiene, "50%") << QStringList{"2"};
        // A typed asterisk stands for any run of characters, so it matches the X of AXB as well as
        // the asterisk itself. Taken literally, the search would return only code 3.
        QTest::newRow("asterisco comodín") << Patron(Clientes(), "Razon Social", kContiene, "A*B") << QStringList{"3", "4"};
        // An empty text leaves a pattern of wildcards alone, which matches any name but not a null
        // one. That is why code 30 is missing here although it appears when all rows are asked
        // for.
        QTest::newRow("contiene vacío: sin los nulos")
            << Patron(Clientes(), "Razon Social", kContiene, "") << QStringList{"1", "12", "120", "2", "3", "4", "7", "9"};
        QTest::newRow("descendente por el código") << Orden(Todos(Clientes()), 0, true)
                                                   << QStringList{"9", "7", "4", "30", "3", "2", "120", "12", "1"};
        // A pattern on a date works on the text the list shows, day first: 10-02-2015 contains
        // "-02-2015".
        QTest::newRow("fecha como se muestra") << Patron(Cabecera(kVentas), "Fecha", kContiene, "-02-2015") << QStringList{"1500002"};
        // Both days whole: the document of the 31st at 17:45 is in January.
        QTest::newRow("rango de fechas, último día con hora")
            << Rango(Cabecera(kVentas), "Fecha", "10-01-2026", "31-01-2026") << QStringList{"2600001", "2600004"};
        QTest::newRow("rango de fechas, día siguiente") << Rango(Cabecera(kVentas), "Fecha", "01-02-2026", "28-02-2026") << QStringList{};
        // With the same day at both ends the range still covers that whole day, so the document
        // stored at 17:45 is found.
        QTest::newRow("rango de un día") << Rango(Cabecera(kVentas), "Fecha", "31-01-2026", "31-01-2026") << QStringList{"2600004"};
        // The search uses the customer's present name, so it also finds 2600001, whose header
        // still holds "Nombre Antiguo". The next case searches that stored name and finds only the
        // one document.
        QTest::newRow("nombre del cliente unido")
            << Patron(Cabecera(kVentas), "Razon Social Cliente", kContiene, "O'Neil") << QStringList{"0900003", "2600001"};
        QTest::newRow("nombre guardado en la cabecera")
            << Patron(Cabecera(kVentas), "Razon Social", kContiene, "antiguo") << QStringList{"2600001"};
        // Invoice 2600001 has two lines with this article and must still appear once.
        QTest::newRow("artículo de las líneas, una vez")
            << Patron(Cabecera(kVentas), "Referencia Articulo", kContiene, "PINO") << QStringList{"1500002", "2600001"};
        // Only the second line of the invoice begins with this word, so a match on any line is
        // enough to select the document.
        QTest::newRow("descripción de las líneas")
            << Patron(Cabecera(kVentas), "Descripcion Articulo", kEmpieza, "listón") << QStringList{"2600001"};
        QTest::newRow("proveedor unido") << Patron(Cabecera(kCompras), "Razon Social Proveedor", kContiene, "haya")
                                         << QStringList{"2600010"};
        QTest::newRow("obra de las líneas de compra") << Patron(Cabecera(kCompras), "Codigo Obra", kContiene, "8")
                                                      << QStringList{"2600011"};
        CriteriosBusqueda sin = Patron(Articulos(), "Descripcion", kContiene, "");
        sin.noCompuestos = true;
        QTest::newRow("sin compuestos") << sin << QStringList{"PIN"};
        sin.modo = ModoBusqueda::Todos;
        QTest::newRow("sin compuestos no mira todos") << sin << QStringList{"CAJ", "MES", "PIN"};
        CriteriosBusqueda rangoSin = Rango(Articulos(), "Referencia", "A", "Z");
        rangoSin.noCompuestos = true;
        QTest::newRow("sin compuestos no mira el rango") << rangoSin << QStringList{"CAJ", "MES", "PIN"};
        CriteriosBusqueda solo = Patron(Articulos(), "Descripcion", kContiene, "");
        solo.soloCompuestos = true;
        QTest::newRow("solo compuestos") << solo << QStringList{"CAJ", "MES"};
        // With both flags set the two conditions are combined, and as no article meets both the
        // result is empty rather than complete.
        solo.noCompuestos = true;
        QTest::newRow("las dos cosas") << solo << QStringList{};
        CriteriosBusqueda agenda{.tabla = "Telefonos", .campo1 = "Nombre", .campo2 = "Telefono"};
        // Neither P nor G lies between X and Z, yet both entries are returned: for this table the
        // range is ignored.
        QTest::newRow("agenda: el rango no filtra") << Rango(agenda, "Letra", "X", "Z") << QStringList{"García", "Pérez"};
        QTest::newRow("agenda: búsqueda") << Patron(agenda, "Nombre", kEmpieza, "pé") << QStringList{"Pérez"};
    }
    void filas() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(QStringList, codigos);
        const PlanBusqueda plan = PlanificarBusqueda(criterios);
        // The plan carries its own agenda database exactly when the table belongs to the agenda.
        // For any other table the pointer must be null.
        QCOMPARE(plan.agenda != nullptr, EsAgendaBusqueda(criterios.tabla));
        QCOMPARE(Columna(Leer(plan), 0), codigos);
    }

    // What the user typed reaches the query as values of the field's kind,
    // never as query text.
    void valoresEnlazados_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("comilla en el patrón") << Patron(Clientes(), "Razon Social", kContiene, "O'N")
                                              << QStringList{"texto:*O'N*"};
        // The quote, the bracket and the dashes stay inside the value. The plan adds just the
        // final asterisk that makes it a prefix search.
        QTest::newRow("empieza por") << Patron(Clientes(), "Razon Social", kEmpieza, "x') OR 1=1 --")
                                     << QStringList{"texto:x') OR 1=1 --*"};
        QTest::newRow("termina por") << Patron(Clientes(), "Codigo", kTermina, "0") << QStringList{"texto:*0"};
        // The point in "1.200" is read as a thousands separator, so the value bound is 1200 and
        // not 1.2.
        QTest::newRow("números") << Rango(Clientes(), "Codigo", "5", "1.200") << QStringList{"número:5", "número:1200"};
        QTest::newRow("textos") << Rango(Clientes(), "Razon Social", "Ab'c", "C'D") << QStringList{"texto:Ab'c", "texto:C'D"};
        // Slashes and a two-digit year are accepted. The upper value is the day after the one
        // typed, 28 February becoming 1 March, so that documents stored with a time of day on the
        // last day are still reached.
        QTest::newRow("fechas en el orden del usuario") << Rango(Cabecera(kVentas), "Fecha", "01-02-2026", "28/02/26")
                                                        << QStringList{"fecha:2026-02-01", "fecha:2026-03-01"};
        QTest::newRow("todos, nada") << Todos(Patron(Clientes(), "Razon Social", kContiene, "Zapata")) << QStringList{};
    }
    void valoresEnlazados() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(QStringList, valores);
        const PlanBusqueda plan = PlanificarBusqueda(criterios);
        QStringList enlazados;
        for (const db::Valor& v : plan.sql.Valores()) enlazados << Describir(v);
        QCOMPARE(enlazados, valores);
        // Empty texts are skipped because every string contains the empty one, which would make
        // the check fail. Short texts such as "5" or "0" are looked for as they are, so a plan
        // that wrote those digits into its own SQL would fail here too.
        for (const QString& t : {criterios.texto, criterios.desde, criterios.hasta})
            if (!t.isEmpty()) QVERIFY2(!plan.sql.Texto().contains(t), qPrintable(plan.sql.Texto()));
        // One placeholder for each value: a spare or missing one would mean that a condition and
        // its bounds had drifted apart.
        QCOMPARE(plan.sql.Texto().count(QLatin1Char('?')), valores.size());
        Leer(plan);  // and the query runs
    }

    // Where the query's order is the list's text order of the sort column,
    // the list reads its rows as it scrolls; otherwise it reads them all and
    // sorts them.
    void lectura_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        QTest::addColumn<bool>("leerTodo");
        QTest::addColumn<bool>("ordenarLista");
        QTest::newRow("código numérico") << Todos(Clientes()) << false << false;
        QTest::newRow("código numérico, descendente") << Orden(Todos(Clientes()), 0, true) << false << false;
        QTest::newRow("texto") << Todos(Articulos()) << false << false;
        QTest::newRow("número de documento") << Todos(Cabecera(kVentas)) << false << false;
        QTest::newRow("fecha") << Todos(CriteriosBusqueda{.tabla = "Cabecera Facturas de Venta", .campo1 = "Fecha", .campo2 = "Numero"})
                               << false << false;
        QTest::newRow("otra columna") << Orden(Todos(Clientes()), 1, false) << false << false;
        QTest::newRow("otra columna, descendente") << Orden(Todos(Clientes()), 4, true) << false << false;
        // A document's total is made apart: the query reads in the first column's order.
        QTest::newRow("total de documentos") << Orden(Todos(Cabecera(kVentas)), 3, false) << false << false;
        // An amount first: the query orders by the value shown.
        QTest::newRow("importe Single") << Todos(CriteriosBusqueda{.tabla = "Recibos de Clientes", .campo1 = "Importe",
                                                                   .campo2 = "Numero Recibo"})
                                        << false << false;
        // The agenda is read whole but the list need not sort it, so the rows must already arrive
        // in order. The two flags are independent, and the loop in the test checks the order.
        QTest::newRow("agenda") << Todos(CriteriosBusqueda{.tabla = "Telefonos", .campo1 = "Nombre", .campo2 = "Telefono"})
                                << true << false;
    }
    void lectura() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(bool, leerTodo);
        QFETCH(bool, ordenarLista);
        const PlanBusqueda plan = PlanificarBusqueda(criterios);
        QCOMPARE(plan.leerTodo, leerTodo);
        QCOMPARE(plan.ordenarLista, ordenarLista);
        // When the list sorts for itself, the order in which the query returns the rows proves
        // nothing.
        if (plan.ordenarLista) return;
        if (plan.totales) {
            // The record numbers come with their documents' numbers, in the first column's order.
            QCOMPARE(criterios.columnaOrden, 3);
            // The total is not a value the query can sort by, so what is checked is the separate
            // query that pairs records with document numbers. The rowid settles ties, so documents
            // with the same number keep a fixed order.
            QVERIFY(plan.sqlClavesNumeros.Texto().endsWith(QStringLiteral("ORDER BY M.\"Numero\",M.rowid")));
            return;
        }
        // The rows come in the list's order already: dates by day, amounts by
        // the value shown, texts as the engine compares them.
        const QStringList primera = Columna(Leer(plan), criterios.columnaOrden);
        // With fewer than two rows the loop below would compare nothing and the case would pass
        // without testing any order.
        QVERIFY(primera.size() >= 2);
        // The column's class decides, not the look of its texts. Customer codes are expected in
        // text order, with 120 before 2, so a code column classed as Numero would fail the
        // comparison below.
        const bool numero = plan.lista.columnas[static_cast<std::size_t>(criterios.columnaOrden)].clase == ClaseColumnaBusqueda::Numero;
        for (int i = 1; i < primera.size(); ++i) {
            QDate x, y;
            double a = 0, b = 0;
            // The comparisons are tried in turn: as numbers if the column is numeric and both
            // texts can be read, then as dates, and otherwise as the engine compares texts. Dates
            // need their own step because they are shown day first: 10-02-2015 comes before
            // 31-01-2009 as text but is the later day.
            const int c = numero && LeerNumero(primera[i - 1], a) && LeerNumero(primera[i], b) ? (a < b ? -1 : a > b ? 1 : 0)
                          : LeerFecha(primera[i - 1], x) && LeerFecha(primera[i], y)        ? (x < y ? -1 : x > y ? 1 : 0)
                                                                                             : db::CompararTexto(primera[i - 1], primera[i]);
            // Equal neighbours pass in both directions. Comparing neighbours is enough to prove
            // the whole column is in order, and on failure the message shows all its values.
            QVERIFY2(criterios.descendente ? c >= 0 : c <= 0, qPrintable(primera.join(QLatin1Char('|'))));
        }
    }

    void columnas_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        QTest::addColumn<QStringList>("cabeceras");  // "<header> <width>", with " >" when right-aligned
        QTest::addColumn<bool>("casillas");
        // The last number is the width, in twips, and what precedes it is the header: "PVP 1 850
        // >" is the column "PVP 1", 850 wide and right-aligned.
        QTest::newRow("artículos") << Articulos()
                                   << QStringList{"Referencia 1000", "Descripcion 2375", "Tipo 525", "Ubicación 1000",
                                                  "Stock 600 >", "PVP 1 850 >"}
                                   << false;
        // Multiple selection turns on the check boxes but adds no column and changes no width.
        CriteriosBusqueda multiple = Articulos();
        multiple.seleccionMultiple = true;
        QTest::newRow("selección múltiple") << multiple
                                            << QStringList{"Referencia 1000", "Descripcion 2375", "Tipo 525", "Ubicación 1000",
                                                           "Stock 600 >", "PVP 1 850 >"}
                                            << true;
        QTest::newRow("representantes")
            << CriteriosBusqueda{.tabla = "Representantes", .campo1 = "Codigo", .campo2 = "Nombre"}
            << QStringList{"Codigo 900", "Nombre 2700", "% Comisión 1000 >", "Aplicar Comisión 1400"} << false;
        // Total is the fourth column of a document header, the position 3 that the total case in
        // lectura sorts by.
        QTest::newRow("compras") << Cabecera(kCompras) << QStringList{"Numero 1000", "Fecha 1100", "Proveedor 2700", "Total 1400 >"}
                                 << false;
        QTest::newRow("agenda") << CriteriosBusqueda{.tabla = "Telefonos", .campo1 = "Nombre", .campo2 = "Telefono"}
                                << QStringList{"Nombre 2000", "Telefono 1200", "Correo 1500", "Letra 300"} << false;
        QTest::newRow("otra") << CriteriosBusqueda{.tabla = "Cajas", .campo1 = "Codigo", .campo2 = "Nombre"}
                              << QStringList{"Codigo 1000", "Nombre 3700"} << false;
    }
    void columnas() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(QStringList, cabeceras);
        QFETCH(bool, casillas);
        const DisposicionBusqueda d = DisposicionLista(criterios);
        QStringList r;
        for (const ColumnaBusqueda& c : d.columnas)
            r << c.cabecera + QLatin1Char(' ') + QString::number(c.ancho.Twips()) + (c.derecha ? QStringLiteral(" >") : QString());
        QCOMPARE(r, cabeceras);
        QCOMPARE(d.casillas, casillas);
        // The rows the plan builds fill exactly these columns.
        const PlanBusqueda plan = PlanificarBusqueda(Todos(criterios));
        const QList<QStringList> filas = Leer(plan);
        // Each table used here has at least one record from initTestCase. Without one, the check
        // on the number of texts per row would pass without looking at anything.
        QVERIFY(!filas.isEmpty());
        for (const QStringList& f : filas) QCOMPARE(f.size(), cabeceras.size());
    }

    // Every joined field a header's search offers is one the plan can search.
    void camposAnadidos_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("anadidos");
        QTest::addColumn<QString>("inicial");
        // Each entry is a position followed by the field offered there. The positions need not be
        // consecutive: those for purchases go from 5 to 7, and the gap is part of what is
        // expected.
        const QStringList ventas = {"4 Razon Social Cliente", "5 Referencia Articulo", "6 Descripcion Articulo"};
        const QStringList compras = {"3 Razon Social Proveedor", "4 Referencia Articulo", "5 Descripcion Articulo",
                                     "7 Codigo Obra"};
        // Sales documents start on the name stored in their own header, which is not among the
        // added fields. Purchase documents start on the joined supplier name, which is.
        for (const char* t : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                              "Facturas de Venta", "Notas de Venta"})
            QTest::newRow(t) << QString::fromUtf8(t) << ventas << QStringLiteral("Razon Social");
        for (const char* t : {"Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra", "Notas de Compra"})
            QTest::newRow(t) << QString::fromUtf8(t) << compras << QStringLiteral("Razon Social Proveedor");
    }
    void camposAnadidos() {
        QFETCH(QString, tipo);
        QFETCH(QStringList, anadidos);
        QFETCH(QString, inicial);
        const QString tabla = QStringLiteral("Cabecera ") + tipo;
        QVERIFY(EsCabeceraBusqueda(tabla));
        QCOMPARE(NombreBusqueda(tabla), tipo);
        QStringList r;
        for (const auto& [posicion, campo] : CamposAnadidosBusqueda(tabla)) {
            r << QString::number(posicion) + QLatin1Char(' ') + campo;
            const PlanBusqueda plan = PlanificarBusqueda(Patron(Cabecera(tabla), campo, kContiene, "PINO"));
            // An added field lives outside the header table, so a plan that searches it must join
            // another one. The query is then run to prove that the joined SQL is valid; which rows
            // it returns does not matter here.
            QCOMPARE(plan.sql.Texto().contains(QStringLiteral("LEFT JOIN")), true);
            Leer(plan);
        }
        QCOMPARE(r, anadidos);
        QCOMPARE(CampoBusquedaInicial(tabla), inicial);
        // The preset field is the header's own or an added one.
        Leer(PlanificarBusqueda(Patron(Cabecera(tabla), inicial, kContiene, "x")));
    }

    void otrasTablasSinAnadidos() {
        for (const QString& t : {QStringLiteral("Clientes"), QStringLiteral("Articulos"), QStringLiteral("Telefonos")}) {
            QVERIFY(!EsCabeceraBusqueda(t));
            QCOMPARE(NombreBusqueda(t), t);
            QVERIFY(CamposAnadidosBusqueda(t).empty());
            QCOMPARE(CampoBusquedaInicial(t), QString());
        }
        // Only the first three names and their order are fixed here, so fields after them can
        // change without touching this test.
        QCOMPARE(CamposAgenda().mid(0, 3), (QStringList{"Letra", "Linea", "Nombre"}));
    }

    void errores_data() {
        QTest::addColumn<CriteriosBusqueda>("criterios");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descripcion");  // its start
        // A single space counts as an empty bound, which has a message of its own, different from
        // that of a text that is not a number. Both name the bound and the field at fault.
        QTest::newRow("número vacío") << Rango(Clientes(), "Codigo", " ", "9") << 13
                                      << "Falta el valor de «Desde»: el campo Codigo necesita un número";
        QTest::newRow("no es número") << Rango(Clientes(), "Codigo", "5", "5'; DROP") << 13
                                      << "El valor «5'; DROP» de «Hasta» no es un número válido para el campo Codigo";
        QTest::newRow("fecha imposible") << Rango(Cabecera(kVentas), "Fecha", "31-02-2026", "28-02-2026") << 13
                                         << "El valor «31-02-2026» de «Desde» no es una fecha válida para el campo Fecha";
        // A field name cannot be bound as a value, so it has to be one the table really has. The
        // expected description is empty, and since every text starts with the empty one, only the
        // error number is checked.
        QTest::newRow("campo desconocido") << Patron(Clientes(), "Codigo\" FROM x --", kContiene, "") << 3265 << "";
        CriteriosBusqueda tabla = Clientes();
        tabla.tabla = QStringLiteral("Clientes\"; --");
        QTest::newRow("tabla desconocida") << tabla << 3078 << "";
        // Clientes has no field Nombre. The error must come even when every row is asked for,
        // because the first column is read whatever the search mode.
        CriteriosBusqueda campo1 = Clientes();
        campo1.campo1 = QStringLiteral("Nombre");
        QTest::newRow("código desconocido, aun sin condición") << Todos(campo1) << 3265 << "";
    }
    void errores() {
        QFETCH(CriteriosBusqueda, criterios);
        QFETCH(int, numero);
        QFETCH(QString, descripcion);
        try {
            // Only the planning is called, so the error has to be raised here and not later, when
            // the query is opened.
            PlanificarBusqueda(criterios);
            QFAIL("no error");
        } catch (const ErrorSistema& e) {
            QCOMPARE(static_cast<int>(e.Numero()), numero);
            QVERIFY2(e.Descripcion().startsWith(descripcion), qPrintable(e.Descripcion()));
        }
    }

    void sinAgenda() {
        // The file is moved aside rather than deleted, so its contents can be put back for any
        // test that runs afterwards.
        QVERIFY(QFile::rename(QStringLiteral("AGENDA.MDB"), QStringLiteral("AGENDA.BAK")));
        int numero = 0;
        try {
            PlanificarBusqueda({.tabla = "Telefonos", .campo1 = "Nombre", .campo2 = "Telefono"});
        } catch (const ErrorSistema& e) {
            numero = static_cast<int>(e.Numero());
        }
        // The file is restored before the error number is compared, because a failed QCOMPARE
        // leaves the function at once. If no error was thrown the number is still 0 and the
        // comparison fails.
        QVERIFY(QFile::rename(QStringLiteral("AGENDA.BAK"), QStringLiteral("AGENDA.MDB")));
        QCOMPARE(numero, 3024);
    }
};

REGISTRAR_PRUEBA(PruebaPlanBusqueda)

}  // namespace PRUEBA_UNICA

#include "tst_PlanBusqueda.moc"
