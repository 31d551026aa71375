// The bulk change without its window: the fields and texts each table and
// mode offer, the month presets, the run's values, rows and count on a small
// company, the selection's bound texts and wildcards, and the errors that
// stop a run before or while it writes, leaving every record as it was.

#include "core/modVariablesPublicas.h"
#include "lookup/modModificar.h"
#include "platform/ErrorSistema.h"
#include "platform/db/Espacio.h"
#include "platform/db/Recordset.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "support/RemesaRetenida.h"

#include <QDate>
#include <QDir>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

const QString kArticulos = QStringLiteral("Articulos");
const QString kRecibos = QStringLiteral("Recibos de Clientes");

// Fills the template company once; the cases work on copies of it. The expected rows, counts and
// messages below depend on these values, so a change here has to be carried into the data tables.
void Filas() {
    using pruebas::Registro;
    // The fields in which the articles differ; the rest get the same value in each row.
    struct Articulo {
        const char* referencia;
        const char* descripcion;
        float pvp1;
        bool compuesto;
        int multiplo;
    };
    // The texts come in pairs that a wildcard would confuse: "50% pino" with "500 pinoYX", and
    // "Pino_X" with "pinoYX". The prices 999.5, 1500 and 2500 lie around the range from 1.000 to
    // 2.000. The shared purchase price of 20 and profit of 50 % give 30 in the 9005 case.
    for (const Articulo& a : {Articulo{"A1", "Tablero O'Neil", 10, false, 1}, {"A2", "Mesa compuesta", 5, true, 2},
                              {"A3", "Caja vacía", 7, true, 32000}, {"A4", "50% pino", 1500, false, 4},
                              {"A5", "Pino_X", 2500, false, 5}, {"A6", "500 pinoYX", 999.5f, false, 6}})
        Registro(kArticulos, {{QStringLiteral("Referencia"), QString::fromUtf8(a.referencia)},
                              {QStringLiteral("Descripcion"), QString::fromUtf8(a.descripcion)},
                              {QStringLiteral("PVP 1"), a.pvp1},
                              {QStringLiteral("PVP 2"), 0.0f},
                              {QStringLiteral("Ultimo Precio Compra"), 20.0f},
                              {QStringLiteral("Beneficio PVP 3"), 50.0f},
                              {QStringLiteral("Compuesto"), a.compuesto},
                              {QStringLiteral("MultiploAncho"), std::int16_t(a.multiplo)}});
    // A2's components: 2 x 3 + 1 x 4; A3 has none.
    for (const auto& [linea, cantidad, precio] : {std::tuple{1, 2.0f, 3.0f}, {2, 1.0f, 4.0f}})
        Registro(QStringLiteral("Articulos Compuestos"), {{QStringLiteral("Articulo"), QStringLiteral("A2")},
                                                          {QStringLiteral("Linea"), db::Valor::Largo(linea)},
                                                          {QStringLiteral("Cantidad"), cantidad},
                                                          {QStringLiteral("Precio"), precio}});
    struct Recibo {
        int numero;
        QDate vencimiento;
        int moneda;
        float importe;
    };
    // Receipts 1 and 2 fall due on the first and last day of May and receipt 3 one day later, so a
    // range over May tests both of its edges. Currency 2 keeps two decimals and currency 1 none,
    // which the Importe rows rely on.
    for (const Recibo& r : {Recibo{1, QDate(2026, 5, 1), 2, 10.555f}, {2, QDate(2026, 5, 31), 1, 100.4f},
                            {3, QDate(2026, 6, 1), 2, 3.0f}})
        Registro(kRecibos, {{QStringLiteral("Numero Recibo"), db::Valor::Largo(r.numero)},
                            {QStringLiteral("Cliente"), db::Valor::Largo(7)},
                            {QStringLiteral("Moneda"), std::int16_t(r.moneda)},
                            {QStringLiteral("Importe"), r.importe},
                            {QStringLiteral("Vencimiento"), r.vencimiento},
                            {QStringLiteral("Estado"), QStringLiteral("Pendiente")}});
}

// The base of most entries; what is not set here keeps the defaults of EntradaModificar. The
// helpers below take an entry by value and return the changed copy, so they can be nested without
// touching the one passed in.
EntradaModificar Articulos(const QString& campo, OperacionModificar op, const QString& operando) {
    EntradaModificar e;
    e.tabla = kArticulos;
    e.campo = campo;
    e.operacion = op;
    e.operando = operando;
    return e;
}
// Chooses the records by a text search on one field. Buscar and Rango both set eleccion, so the
// last one applied decides.
EntradaModificar Buscar(EntradaModificar e, const QString& campo, CondicionBusqueda c, const QString& texto) {
    e.eleccion = EleccionModificar::Busqueda;
    e.campoBusqueda = campo;
    e.condicion = c;
    e.texto = texto;
    return e;
}
// Fills only the first range; the others stay as they were in the entry.
EntradaModificar Rango(EntradaModificar e, const QString& campo, const QString& desde, const QString& hasta) {
    e.eleccion = EleccionModificar::Seleccion;
    e.rangos[0] = {true, campo, desde, hasta};
    return e;
}
EntradaModificar SinRedondeo(EntradaModificar e) {
    e.redondear = false;
    return e;
}
// Sets the mode and the adjusting flag. The 9002 and 9005 rows use it with an empty operand,
// because the new price comes from the record's own data.
EntradaModificar Modo(EntradaModificar e, long modelo, bool ajustar) {
    e.modelo = modelo;
    e.ajustar = ajustar;
    return e;
}

// The receipts due in May 2026 (1 and 2) set "Pagado".
EntradaModificar PagadosDeMayo() {
    EntradaModificar e;
    e.tabla = kRecibos;
    e.modelo = 9006;
    e.campo = QStringLiteral("Estado");
    e.operando = QStringLiteral("Pagado");
    // The bounds have the form LimitesDelMes returns: a two-digit day and a month without a
    // leading zero.
    return Rango(e, QStringLiteral("Vencimiento"), "01-5-2026", "31-5-2026");
}

constexpr auto kEmpieza = CondicionBusqueda::EmpiezaPor;
constexpr auto kContiene = CondicionBusqueda::Contiene;
constexpr auto kTermina = CondicionBusqueda::TerminaPor;
constexpr auto kAumentaP = OperacionModificar::AumentaPorcentaje;
constexpr auto kAumentaF = OperacionModificar::AumentaFijo;
constexpr auto kDisminuyeP = OperacionModificar::DisminuyePorcentaje;
constexpr auto kDisminuyeF = OperacionModificar::DisminuyeFijo;
constexpr auto kFijo = OperacionModificar::EstableceFijo;
constexpr auto kFuncion = OperacionModificar::Funcion;

// One string for each listed row, its cells joined by a bar, so that a whole run compares as one
// list. No text in the sample data contains a bar.
QStringList Unidas(const QList<QStringList>& filas) {
    QStringList r;
    for (const QStringList& f : filas) r << f.join(QLatin1Char('|'));
    return r;
}

// One stored field, by the record's first field.
db::Valor Leido(const QString& tabla, const QString& clave, const db::Valor& valor, const QString& campo) {
    // Table and field names go in as identifiers and the key as a bound value, so a key with a
    // quote cannot break the statement.
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        db::SentenciaSql("SELECT %1 FROM %2 WHERE %3 = ?", {db::Identificador::De(campo), db::Identificador::De(tabla), db::Identificador::De(clave)}),
        {valor});
    // A record that is not there gives an empty value instead of a read past the end.
    return rs.Eof() ? db::Valor() : rs.Field(0);
}

// Every stored value of the two tables the runs write.
QStringList Volcado() {
    QStringList r;
    for (const QString& t : {kArticulos, kRecibos}) {
        // Sorting by the first column gives both dumps a defined row order, so a dump taken before
        // a run can be compared with one taken after it.
        db::Recordset rs = BaseDatosCompartida().OpenSnapshot(db::SentenciaSql("SELECT * FROM %1 ORDER BY 1", {db::Identificador::De(t)}));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) f << rs.Field(i).Texto();
            r << f.join(QLatin1Char('|'));
        }
    }
    return r;
}

}  // namespace

// The template is built once, each case runs on its own copy, and cleanup checks that no
// transaction is open and then closes the shared database, so that the next copy starts without
// it.
class PruebaModificar : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    // What PlantillaConFilas returned; init passes it on to make each case's company.
    QString plantilla;

private slots:
    void initTestCase() {
        entorno = std::make_unique<Entorno>();
        plantilla = pruebas::PlantillaConFilas(QStringLiteral("modificar"), Filas);
    }
    // Each case on a fresh copy of the small company: runs write.
    void init() { pruebas::EmpresaEnEuros({}, plantilla); }
    void cleanup() {
        // Checked before the database is closed, since closing it would hide a transaction that a
        // run had left open.
        QCOMPARE(db::TransactionLevel(), 0);
        CerrarBaseDatosCompartida();
        COMPROBAR_MENSAJES(*entorno);
    }
    // Releases the environment after the last case instead of leaving it to the destruction of the
    // test object.
    void cleanupTestCase() { entorno.reset(); }

    void preparacion_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<long>("modelo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("todos");
        QTest::addColumn<QString>("primero");
        QTest::addColumn<QStringList>("exactos");  // the whole change list, when given
        // Names that must be offered, and in the next column names that must not be; other names
        // in the list are not checked.
        QTest::addColumn<QStringList>("incluye");
        QTest::addColumn<QStringList>("excluye");
        // "PVP 1" to "PVP 9", in that order: the whole change list of the two price modes.
        QStringList pvp;
        for (int i = 1; i <= 9; ++i) pvp << QStringLiteral("PVP %1").arg(i);
        QTest::newRow("9001 tarifas") << kArticulos << 9001L << "Modificar Tarifas de Precios de Artículos"
                                      << "Todos los Articulos" << "Referencia" << pvp << QStringList() << QStringList();
        QTest::newRow("9005 beneficio") << kArticulos << 9005L << "Ajustar Precios de Artículos según Beneficio"
                                        << "Todos los Articulos" << "Referencia" << pvp << QStringList() << QStringList();
        // Mode 0 offers general fields but not the key, the description or the others in the last
        // list. An empty exact list means that only inclusion and exclusion are checked.
        QTest::newRow("0 artículos") << kArticulos << 0L << "Modificación de Articulos" << "Todos los Articulos"
                                     << "Referencia" << QStringList()
                                     << QStringList{"Familia", "MultiploAncho", "Stock", "PVP 1", "Beneficio PVP 9", "Perdidas"}
                                     << QStringList{"Referencia", "Descripcion", "Compuesto", "Fecha Alta", "Observaciones"};
        QTest::newRow("0 clientes") << QStringLiteral("Clientes") << 0L << "Modificación de Clientes" << "Todos los Clientes"
                                    << "Codigo" << QStringList() << QStringList() << QStringList{"Codigo", "Razon Social"};
        // The receipt and payment modes offer each field but the key, which the count at the end
        // of preparacion confirms.
        QTest::newRow("9006 recibos") << kRecibos << 9006L << "Modificar Estado de Recibos de Clientes"
                                      << "Todos los Recibos de Clientes" << "Numero Recibo" << QStringList()
                                      << QStringList{"Cliente", "Importe", "Estado", "Vencimiento", "Observaciones"}
                                      << QStringList{"Numero Recibo"};
        QTest::newRow("9007 pagos") << QStringLiteral("Pagos a Proveedores") << 9007L << "Modificar Estado de Pagos a Proveedores"
                                    << "Todos los Pagos a Proveedores" << "Numero Pago" << QStringList()
                                    << QStringList{"Proveedor", "Estado", "Vencimiento"} << QStringList{"Numero Pago"};
    }
    void preparacion() {
        QFETCH(QString, tabla);
        QFETCH(long, modelo);
        QFETCH(QString, titulo);
        QFETCH(QString, todos);
        QFETCH(QString, primero);
        QFETCH(QStringList, exactos);
        QFETCH(QStringList, incluye);
        QFETCH(QStringList, excluye);
        const PreparacionModificar p = PrepararModificar(tabla, modelo);
        QCOMPARE(p.titulo, titulo);
        QCOMPARE(p.opcionTodos, todos);
        QCOMPARE(p.campos.front().nombre, primero);
        QStringList cambiables;
        for (const CampoModificable& c : p.cambiables) cambiables << c.nombre;
        // An empty list switches this comparison off; it does not mean that nothing may be
        // offered.
        if (!exactos.isEmpty()) QCOMPARE(cambiables, exactos);
        for (const QString& c : incluye) QVERIFY2(cambiables.contains(c), qPrintable(c));
        for (const QString& c : excluye) QVERIFY2(!cambiables.contains(c), qPrintable(c));
        // In the state modes exactly one field is missing from the change list. Both sizes are
        // cast because QCOMPARE wants two operands of the same type.
        if (p.estado) QCOMPARE(static_cast<int>(p.cambiables.size()), static_cast<int>(p.campos.size()) - 1);
    }

    void limites_data() {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        // The days given as today lie at the middle, the start and the end of a month; the result
        // must depend only on the month and the year.
        QTest::newRow("mayo") << QDate(2026, 5, 17) << "01-5-2026" << "31-5-2026";
        // 2028 is a leap year, so February ends on the 29th; in the next row, 2027, on the 28th.
        QTest::newRow("febrero bisiesto") << QDate(2028, 2, 1) << "01-2-2028" << "29-2-2028";
        QTest::newRow("febrero") << QDate(2027, 2, 28) << "01-2-2027" << "28-2-2027";
        // The end of December must stay in 2026 and not slip into the next year.
        QTest::newRow("diciembre") << QDate(2026, 12, 31) << "01-12-2026" << "31-12-2026";
    }
    void limites() {
        QFETCH(QDate, hoy);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QCOMPARE(LimitesDelMes(hoy), std::make_pair(desde, hasta));
    }

    // The rows listed, the count line and one stored value afterwards.
    void ejecucion_data() {
        QTest::addColumn<EntradaModificar>("entrada");
        // Each row is key, second field, value before and value after. In the price rows the new
        // value shows two decimals when the run rounds, as in 11,00, and the old one appears as
        // stored, as in 10.
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("clave");  // the record whose field is read back
        // Left empty when the changed field holds text; ejecucion then compares that field with
        // the operand and ignores the number in the last column.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("guardado");
        const QString pvp1 = QStringLiteral("PVP 1");
        const QString ref = QStringLiteral("Referencia"), des = QStringLiteral("Descripcion");
        QTest::newRow("+10 % redondeado") << Buscar(Articulos(pvp1, kAumentaP, "10"), ref, kEmpieza, "A1")
                                         << QStringList{"A1|Tablero O'Neil|10|11,00"} << "Articulos modificados: 1" << "A1"
                                         << pvp1 << 11.0;
        // 999.5 less 10 % is 899.55.
        QTest::newRow("-10 % sin redondeo") << SinRedondeo(Buscar(Articulos(pvp1, kDisminuyeP, "10"), ref, kEmpieza, "A6"))
                                           << QStringList{"A6|500 pinoYX|999,5|899,55"} << "Articulos modificados: 1" << "A6"
                                           << pvp1 << 899.55;
        // 5 less 10 is -5: a price may go below zero and is not cut off there. Without rounding it
        // is listed as -5 and not as -5,00.
        QTest::newRow("-10 sobre 5") << SinRedondeo(Buscar(Articulos(pvp1, kDisminuyeF, "10"), ref, kEmpieza, "A2"))
                                    << QStringList{"A2|Mesa compuesta|5|-5"} << "Articulos modificados: 1" << "A2" << pvp1 << -5.0;
        // The operand is read with a decimal comma: 5 + 2.5 = 7.5.
        QTest::newRow("+2,5") << Buscar(Articulos(pvp1, kAumentaF, "2,5"), ref, kEmpieza, "A2")
                             << QStringList{"A2|Mesa compuesta|5|7,50"} << "Articulos modificados: 1" << "A2" << pvp1 << 7.5;
        // The new value comes from another field of the same record: PVP 1 times the operand, 10 x
        // 1.2 = 12, goes into PVP 2.
        EntradaModificar funcion = Buscar(Articulos(QStringLiteral("PVP 2"), kFuncion, "1,2"), ref, kEmpieza, "A1");
        funcion.campoFuncion = pvp1;
        funcion.operador = QStringLiteral("*");
        QTest::newRow("PVP 2 = PVP 1 * 1,2") << funcion << QStringList{"A1|Tablero O'Neil|0|12,00"}
                                            << "Articulos modificados: 1" << "A1" << "PVP 2" << 12.0;
        // The entry can be changed and used again because the row above already holds its own
        // copy. Here 10 / 4 = 2.5.
        funcion.operador = QStringLiteral("/");
        funcion.operando = QStringLiteral("4");
        QTest::newRow("PVP 2 = PVP 1 / 4") << funcion << QStringList{"A1|Tablero O'Neil|0|2,50"}
                                          << "Articulos modificados: 1" << "A1" << "PVP 2" << 2.5;
        // The purchase price of 20 raised by its 50 % profit gives 30; the operand is empty and
        // plays no part.
        QTest::newRow("9005 20 y 50 %") << Modo(Buscar(Articulos("PVP 3", kFijo, ""), ref, kEmpieza, "A1"), 9005, true)
                                       << QStringList{"A1|Tablero O'Neil|0|30,00"} << "Articulos modificados: 1" << "A1"
                                       << "PVP 3" << 30.0;
        // Only the compound articles are touched. A2 becomes 2 x 3 + 1 x 4 = 10, and reading back
        // A1, which is not compound, shows that it kept its 10.
        QTest::newRow("9002 componentes") << Modo(Articulos(pvp1, kAumentaP, ""), 9002, true)
                                         << QStringList{"A2|Mesa compuesta|5|10,00", "A3|Caja vacía|7|0,00"}
                                         << "Articulos modificados: 2" << "A1" << pvp1 << 10.0;
        // The same run read back at A3: a compound article without components gets 0 and does not
        // keep its old 7.
        QTest::newRow("9002 sin filas a 0") << Modo(Articulos(pvp1, kAumentaP, ""), 9002, true)
                                           << QStringList{"A2|Mesa compuesta|5|10,00", "A3|Caja vacía|7|0,00"}
                                           << "Articulos modificados: 2" << "A3" << pvp1 << 0.0;
        // A search that finds nothing is no error: it gives no rows, a count line with 0 and an
        // unchanged A1.
        QTest::newRow("sin coincidencias") << Buscar(Articulos(pvp1, kAumentaP, "10"), des, kContiene, "ZZZ") << QStringList()
                                          << "Articulos modificados: 0" << "A1" << pvp1 << 10.0;
        // Without the summary only the count line is missing; the row is still listed and stored.
        EntradaModificar sinResumen = Buscar(Articulos(pvp1, kAumentaF, "1"), ref, kEmpieza, "A1");
        sinResumen.resumen = false;
        QTest::newRow("sin resumen") << sinResumen << QStringList{"A1|Tablero O'Neil|10|11,00"} << QString() << "A1" << pvp1
                                    << 11.0;
        // The quote in the searched text must reach the database as part of the value and not end
        // a string.
        QTest::newRow("comilla en la búsqueda") << Buscar(Articulos(pvp1, kAumentaF, "1"), des, kContiene, "O'Ne")
                                               << QStringList{"A1|Tablero O'Neil|10|11,00"} << "Articulos modificados: 1"
                                               << "A1" << pvp1 << 11.0;
        // Both bounds are the same text, so the article is found only if the range includes its
        // ends.
        QTest::newRow("comilla en un límite") << Rango(Articulos(pvp1, kAumentaF, "1"), des, "Tablero O'Neil", "Tablero O'Neil")
                                             << QStringList{"A1|Tablero O'Neil|10|11,00"} << "Articulos modificados: 1"
                                             << "A1" << pvp1 << 11.0;
        // As a wildcard, 50% would also match "500 pinoYX". A6 is read back to show that it kept
        // its 999.5.
        QTest::newRow("% literal") << Buscar(Articulos(pvp1, kAumentaF, "1"), des, kContiene, "50%")
                                  << QStringList{"A4|50% pino|1.500|1.501,00"} << "Articulos modificados: 1" << "A6" << pvp1
                                  << 999.5;
        // As a wildcard, the underscore would also match the Y of "pinoYX"; again A6 must stay
        // unchanged.
        QTest::newRow("_ literal") << Buscar(Articulos(pvp1, kAumentaF, "1"), des, kTermina, "o_X")
                                  << QStringList{"A5|Pino_X|2.500|2.501,00"} << "Articulos modificados: 1" << "A6" << pvp1
                                  << 999.5;
        // Unlike % and _, the brackets do act as a pattern: A followed by 1 or 5 picks A1 and A5.
        QTest::newRow("* y [..] del motor") << Buscar(Articulos(pvp1, kAumentaF, "1"), ref, kEmpieza, "A[15]")
                                           << QStringList{"A1|Tablero O'Neil|10|11,00", "A5|Pino_X|2.500|2.501,00"}
                                           << "Articulos modificados: 2" << "A5" << pvp1 << 2501.0;
        // The dot separates thousands, so the range runs from 1000 to 2000. A4 with 1500 is
        // inside, and A6 with 999.5 is just below.
        QTest::newRow("Single 1.000 a 2.000") << Rango(Articulos(pvp1, kAumentaF, "1"), pvp1, "1.000", "2.000")
                                             << QStringList{"A4|50% pino|1.500|1.501,00"} << "Articulos modificados: 1" << "A6"
                                             << pvp1 << 999.5;
        // Rounding must leave a text value alone. Receipts 1 and 2 lie on the two bounds and both
        // change; receipt 3, due on 1 June, is not listed.
        EntradaModificar pagado = PagadosDeMayo();
        QTest::newRow("Pagado con redondeo") << pagado << QStringList{"1|7|Pendiente|Pagado", "2|7|Pendiente|Pagado"}
                                            << "Recibos de Clientes modificados: 2" << "1" << QString() << 0.0;
        EntradaModificar importe = pagado;
        importe.campo = QStringLiteral("Importe");
        importe.operacion = kAumentaF;
        // Adding 0 leaves only the rounding at work, and each receipt is rounded by its own
        // currency: 100.4 becomes 100 and 10.555 becomes 10.56.
        importe.operando = QStringLiteral("0");
        QTest::newRow("Importe en la moneda del recibo") << importe << QStringList{"1|7|10,555|10,56", "2|7|100,4|100"}
                                                        << "Recibos de Clientes modificados: 2" << "2" << "Importe" << 100.0;
        // The same run as the row above, read back at receipt 1 instead of receipt 2.
        QTest::newRow("Importe en euros") << importe << QStringList{"1|7|10,555|10,56", "2|7|100,4|100"}
                                         << "Recibos de Clientes modificados: 2" << "1" << "Importe" << 10.56;
    }
    void ejecucion() {
        QFETCH(EntradaModificar, entrada);
        QFETCH(QStringList, filas);
        QFETCH(QString, linea);
        QFETCH(QString, clave);
        QFETCH(QString, campo);
        QFETCH(double, guardado);
        // The -1 stands for no progress reported, so a reported 0 can be told from it.
        int avances = 0, ultimo = -1;
        entrada.progreso = [&](int p) { ++avances; ultimo = p; };
        const ResultadoModificar r = EjecutarModificar(entrada);
        QVERIFY2(r.error == 0, qPrintable(r.descripcion));
        QCOMPARE(Unidas(r.filas), filas);
        QCOMPARE(r.lineaCuenta, linea);
        // Progress is reported once for each listed row and ends at 100; a run without rows
        // reports none at all.
        QCOMPARE(avances, static_cast<int>(filas.size()));
        if (!filas.isEmpty()) QCOMPARE(ultimo, 100);
        const bool recibos = entrada.tabla == kRecibos;
        // The key and second field names come from the same preparation the window's lists are
        // built on, so the headings are checked against it and not against fixed texts.
        const PreparacionModificar p = PrepararModificar(entrada.tabla, entrada.modelo);
        const QString primero = p.campos.front().nombre;
        QCOMPARE(r.cabeceras, (QStringList{primero, p.campos[1].nombre, entrada.campo + QStringLiteral(" (Antes)"), "(Despues)"}));
        if (campo.isEmpty()) {
            QCOMPARE(Leido(entrada.tabla, primero, db::Valor::Largo(clave.toInt()), entrada.campo).Texto(), entrada.operando);
        } else {
            // Receipts are found by a whole number and articles by a text, so the key is bound
            // with the matching type.
            const db::Valor k = recibos ? db::Valor::Largo(clave.toInt()) : db::Valor(clave);
            QCOMPARE(Leido(entrada.tabla, primero, k, campo).Doble(), guardado);
        }
    }

    void alineacion() {
        // The search finds nothing, so this also shows that the headings and alignment are filled
        // in for an empty run.
        const ResultadoModificar a = EjecutarModificar(Buscar(Articulos("PVP 1", kAumentaF, "1"), "Referencia", kEmpieza, "ZZ"));
        QCOMPARE(a.cabeceras, (QStringList{"Referencia", "Descripcion", "PVP 1 (Antes)", "(Despues)"}));
        // One flag for each of the first two columns, true when the column is aligned to the
        // right.
        QCOMPARE(a.derecha, (std::array<bool, 2>{false, false}));
        EntradaModificar r;
        r.tabla = kRecibos;
        r.campo = QStringLiteral("Importe");
        r.operacion = kAumentaF;
        r.operando = QStringLiteral("0");
        r = Buscar(r, QStringLiteral("Estado"), kEmpieza, "ZZ");
        const ResultadoModificar b = EjecutarModificar(r);
        QCOMPARE(b.cabeceras.front(), QStringLiteral("Numero Recibo"));
        QCOMPARE(b.derecha, (std::array<bool, 2>{false, true}));  // the key is a code, the client a number
    }

    // Errors found before anything is written, and errors at a record: the
    // run reports the number, every record stays as it was and none is listed.
    void errores_data() {
        QTest::addColumn<EntradaModificar>("entrada");
        QTest::addColumn<long>("numero");
        QTest::addColumn<QString>("registro");  // the record the run stopped on
        const QString pvp1 = QStringLiteral("PVP 1");
        // In this table an empty last column means that the run stopped before it reached a
        // record.
        QTest::newRow("operando vacío") << Articulos(pvp1, kAumentaP, "") << 13L << QString();
        QTest::newRow("operando no numérico") << Articulos(pvp1, kAumentaF, "1a") << 13L << QString();
        QTest::newRow("valor fijo texto en un número") << Articulos(pvp1, kFijo, "abc") << 13L << QString();
        // The divisor is the operand itself, so the error is known without reading a record.
        EntradaModificar funcion = Articulos("PVP 2", kFuncion, "0");
        funcion.campoFuncion = pvp1;
        funcion.operador = QStringLiteral("/");
        QTest::newRow("división por cero") << funcion << 11L << QString();
        // One bound is valid in each of the two range rows, so the other alone has to stop the
        // run.
        QTest::newRow("límite vacío") << Rango(Articulos(pvp1, kAumentaF, "1"), pvp1, "", "2") << 13L << QString();
        QTest::newRow("límite no numérico") << Rango(Articulos(pvp1, kAumentaF, "1"), pvp1, "1", "x") << 13L << QString();
        EntradaModificar fecha;
        fecha.tabla = kRecibos;
        fecha.campo = QStringLiteral("Estado");
        fecha.operando = QStringLiteral("Pagado");
        // The text has the form of a date, but February has no 31st; it must be refused and not
        // moved into March.
        QTest::newRow("fecha que no es fecha") << Rango(fecha, QStringLiteral("Vencimiento"), "31-2-2026", "31-5-2026") << 13L << QString();
        // The same entry is used again; the row above keeps the copy it was given.
        fecha.campo = QStringLiteral("Vencimiento");
        fecha.operando = QStringLiteral("hoy");
        QTest::newRow("valor fijo no fecha") << fecha << 13L << QString();
        // MultiploAncho of A3, the third of six, is 32000: +1000 passes 32767.
        QTest::newRow("Integer desbordado en el tercero") << Articulos("MultiploAncho", kAumentaF, "1000") << 3349L << "Referencia A3";
        // Descripcion is not in the change list of mode 0, so the run itself refuses it even when
        // no window stands in between.
        QTest::newRow("campo que no se ofrece") << Articulos("Descripcion", kFijo, "x") << 3265L << QString();
    }
    void errores() {
        QFETCH(EntradaModificar, entrada);
        QFETCH(long, numero);
        QFETCH(QString, registro);
        // Taken before the run and compared at the end. In the overflow row A1 and A2 come before
        // the failing A3, so their changes must not survive either.
        const QStringList antes = Volcado();
        const ResultadoModificar r = EjecutarModificar(entrada);
        QCOMPARE(r.error, numero);
        QVERIFY(!r.descripcion.isEmpty());
        QVERIFY(r.filas.isEmpty());  // nothing was written, so nothing is listed
        // The count must be 0 even when the run had already passed some records before it stopped.
        QCOMPARE(r.cuenta, 0LL);
        QCOMPARE(r.registroError, registro);
        QVERIFY(r.lineaCuenta.isEmpty());
        QCOMPARE(db::TransactionLevel(), 0);
        QCOMPARE(Volcado(), antes);
        // What is saved afterwards stays: no transaction was left open.
        pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), db::Valor::Largo(99)}});
        // Closing first makes the read below work on a newly opened database, where an insert that
        // was never committed would be gone.
        CerrarBaseDatosCompartida();
        QCOMPARE(Leido(QStringLiteral("Clientes"), QStringLiteral("Codigo"), db::Valor::Largo(99), QStringLiteral("Codigo")).Entero(), 99);
    }

    // A fixed value its field would keep as another number stops the run
    // before anything is written, quoting it as typed and naming the field;
    // one the field keeps is stored exactly (rounded when the run rounds).
    void valorFijoQueNoCabe_data() {
        QTest::addColumn<EntradaModificar>("entrada");
        QTest::addColumn<QString>("aviso");  // empty: the run writes
        QTest::addColumn<QString>("guardado");  // A1's field afterwards
        // Builds the message for a Single field. The number is put in exactly as typed, with its
        // decimal comma, and not as the value it was converted to.
        const auto simple = [](const char* texto) {
            return QStringLiteral("El número %1 no cabe en el campo «PVP 1», que guarda unas siete cifras. Escríbalo con menos cifras.")
                .arg(QString::fromUtf8(texto));
        };
        // The same for a 16-bit whole number field, whose message gives its limits.
        const auto entero = [](const char* texto) {
            return QStringLiteral("El número %1 no cabe en el campo «MultiploAncho», que guarda números enteros de -32.768 a 32.767.")
                .arg(QString::fromUtf8(texto));
        };
        // Sets a fixed value on A1 alone. Where a run is refused, the stored value expected is
        // therefore A1's original one: 10 for PVP 1 and 1 for MultiploAncho.
        const auto a1 = [](const QString& campo, const char* valor, bool redondear = true) {
            EntradaModificar e = Buscar(Articulos(campo, kFijo, QString::fromUtf8(valor)), QStringLiteral("Referencia"), kEmpieza, "A1");
            e.redondear = redondear;
            return e;
        };
        const QString pvp1 = QStringLiteral("PVP 1"), multiplo = QStringLiteral("MultiploAncho");
        QTest::newRow("quince cifras") << a1(pvp1, "123456789012345") << simple("123456789012345") << "10";
        // A Single has 24 significant bits, so from 2^24 upwards it cannot hold each whole number:
        // 16777217 would be kept as 16777216.
        QTest::newRow("2^24 + 1") << a1(pvp1, "16777217") << simple("16777217") << "10";
        // Near this size a Single moves in steps of 0.125. The closest value is 1234567.875, which
        // reads as 1234567,88 and loses a cent.
        QTest::newRow("un céntimo perdido") << a1(pvp1, "1234567,89") << simple("1234567,89") << "10";
        QTest::newRow("cifras de más sin redondeo") << a1(pvp1, "1,23456789", false) << simple("1,23456789") << "10";
        // The rounding comes before the check: 1,23456789 turns into 1.23, which the field keeps.
        // The row above is the same number without rounding and is refused.
        QTest::newRow("cifras de más, redondeado") << a1(pvp1, "1,23456789") << QString() << "1.23";
        // The largest value of the unbroken run of whole numbers in a Single is accepted; one more
        // is the refused row above.
        QTest::newRow("2^24") << a1(pvp1, "16777216") << QString() << "16777216";
        QTest::newRow("entero de más") << a1(multiplo, "40000") << entero("40000") << "1";
        // Decimals in a whole number field are refused even though this entry rounds; the value is
        // not turned into 12 or 13.
        QTest::newRow("entero con decimales") << a1(multiplo, "12,5") << entero("12,5") << "1";
        // The upper limit itself is still accepted.
        QTest::newRow("entero que cabe") << a1(multiplo, "32767") << QString() << "32767";
    }
    void valorFijoQueNoCabe() {
        QFETCH(EntradaModificar, entrada);
        QFETCH(QString, aviso);
        QFETCH(QString, guardado);
        const QStringList antes = Volcado();
        const ResultadoModificar r = EjecutarModificar(entrada);
        // An expected notice that is empty also demands that an accepted run gives no description.
        QCOMPARE(r.descripcion, aviso);
        QCOMPARE(r.error, aviso.isEmpty() ? 0L : 6L);
        if (!aviso.isEmpty()) QCOMPARE(Volcado(), antes);
        // The text read back uses a decimal point, as in 1.23, unlike the comma in the typed
        // operand.
        QCOMPARE(Leido(kArticulos, QStringLiteral("Referencia"), db::Valor("A1"), entrada.campo).Texto(), guardado);
    }

    // A receipt another program's running remittance holds is changed by no
    // bulk change: the run stops on it, names it and why, and changes
    // nothing. Once the remittance has ended, or its program is gone, the
    // run goes through.
    void reciboEnUnaRemesa_data() {
        QTest::addColumn<QString>("remesa");
        QTest::addColumn<QStringList>("filas");
        // No rows at all: receipt 1 is in the same selection and not held, yet it must not be
        // listed as changed.
        QTest::newRow("en curso") << QStringLiteral("en curso") << QStringList{};
        // The finished remittance has already set receipt 2 to Pagado, so the run finds that as
        // its old value.
        QTest::newRow("terminada") << QStringLiteral("terminada") << QStringList{"1|7|Pendiente|Pagado", "2|7|Pagado|Pagado"};
        // The remittance did not finish, so receipt 2 is still Pendiente, and the hold of a dead
        // program no longer counts.
        QTest::newRow("de un programa muerto") << QStringLiteral("muerta") << QStringList{"1|7|Pendiente|Pagado", "2|7|Pendiente|Pagado"};
    }
    void reciboEnUnaRemesa() {
        QFETCH(QString, remesa);
        QFETCH(QStringList, filas);
        // Both receipts belong to client 7, whom the template does not contain.
        pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), db::Valor::Largo(7)}});
        const QString banco = QDir::current().absoluteFilePath(QStringLiteral("banco"));
        QVERIFY(QDir().mkpath(banco));
        // Holds receipt 2 only; receipt 1 stays free.
        pruebas::RemesaRetenida otra({"2"}, banco);
        // Without this check a hold that never took effect would make the other two states pass
        // for the wrong reason.
        QVERIFY(otra.Retenida());
        if (remesa == QLatin1String("terminada")) QCOMPARE(otra.Fin(), QStringLiteral("escrita"));
        if (remesa == QLatin1String("muerta")) otra.Matar();
        // Taken after the remittance has ended or been killed, so the comparison below shows only
        // what the bulk change did.
        const QStringList antes = Volcado();
        const ResultadoModificar r = EjecutarModificar(PagadosDeMayo());
        QCOMPARE(Unidas(r.filas), filas);
        QCOMPARE(db::TransactionLevel(), 0);
        // In the other two states the rows compared above and the absence of an error are the
        // whole check.
        if (remesa != QLatin1String("en curso")) {
            QCOMPARE(r.error, 0L);
            return;
        }
        QCOMPARE(r.error, 3045L);
        QCOMPARE(r.registroError, QStringLiteral("Numero Recibo 2"));
        // The line is built from the table, the error number, the record and the description of
        // the result, so it checks that all of them reach the user.
        QCOMPARE(LineaSinCambios(kRecibos, r),
                 QStringLiteral("Recibos de Clientes modificados: 0. No se ha guardado ningún cambio por el error nº 3045 en Numero Recibo 2: "
                                "El recibo 2 está en la remesa que otro programa está haciendo ahora: no se puede cambiar hasta que termine."));
        QCOMPARE(Volcado(), antes);
        // The refused run must not have disturbed the remittance, which can still finish normally.
        QCOMPARE(otra.Fin(), QStringLiteral("escrita"));
    }
};

REGISTRAR_PRUEBA(PruebaModificar)

}  // namespace PRUEBA_UNICA

#include "tst_Modificar.moc"
