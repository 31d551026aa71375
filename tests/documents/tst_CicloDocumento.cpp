// The record cycle of the document windows without widgets: a view made of
// plain values stands for the header boxes, the lines are the cycle's own
// model, and the messages are answered through the scripted interface.

#include "VistaGrabada.h"

#include "documents/purchase_document/modDocCompras.h"
#include "documents/sales_invoice/modFacVentas.h"

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "support/DiscoLleno.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/OtroPrograma.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QSignalSpy>
#include <set>

namespace PRUEBA_UNICA {

namespace {

using pruebas::VistaGrabada;
using ui::Respuesta;

// These kind names double as table suffixes and as titles: the helpers below read "Cabecera " +
// kind and "Lineas " + kind, and guardarRechazado expects the message box to be titled with the
// kind itself. A change of spelling here therefore points the tests at other tables.
const QString kPresupuestos = QStringLiteral("Presupuestos de Venta");
const QString kAlbaranes = QStringLiteral("Albaranes de Venta");
const QString kAlbaranesCompra = QStringLiteral("Albaranes de Compra");
const QString kPedidosProveedores = QStringLiteral("Pedidos a Proveedores");

// Decides two things that must agree: which column names the other party in Documento (Proveedor
// or Cliente) and which set of kind data Ventana builds its cycle with. A kind not listed here is
// treated as a sales one, so a further purchase kind used in these tests has to be added.
bool DeCompra(const QString& tipo) { return tipo == kAlbaranesCompra || tipo == kPedidosProveedores; }
// Compared whole in preguntaGuardar, question marks and accents included, so a change of wording
// in the window shows up there and not in the tests that look at data.
const QString kModificado = QStringLiteral("El Presupuesto de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

// Asks for the shared connection on each call and keeps no reference: cleanup and discoLleno close
// it halfway through the run, and a reference held from before would be left behind.
db::BaseDatos& Bd() { return BaseDatosCompartida(); }

// A document of the kind dated 03-02-2015 for client 1, with two lines.
void Documento(const QString& tipo, int numero, pruebas::Campos otros = {}) {
    // The date and the party come first and the caller's fields after them. fechaFueraDeOrden
    // passes a Fecha of its own, so the list then holds that field twice; its expected question
    // (04-01-2027) rests on the later entry being the one stored.
    pruebas::Campos cabecera{{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))},
                             {DeCompra(tipo) ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), 1}};
    for (auto& c : otros) cabecera.push_back(std::move(c));
    // Two lines whose figures other tests count on: 2 x 10 less 10 % is 18, 1 x 5 is 5, together
    // 23, and with 21 % on top 27,83, the total cargaMuestraElUltimo expects. Changing a quantity,
    // price or rate here changes that figure too.
    pruebas::Documento(tipo, numero, cabecera,
                       {{QStringLiteral("A1"), 2, 10, 10, 21, 0, 0, {{QStringLiteral("Descripcion"), "Tablero"}}},
                        {QStringLiteral("B2"), 1, 5, 0, 21, 0, 0, {{QStringLiteral("Descripcion"), "Cola"}}}});
}

// Stores the documents in the order given, not sorted, so a test can put a higher number on file
// before a lower one and tell order by key from order of storing.
void Presupuestos(std::initializer_list<int> numeros) {
    for (int n : numeros) Documento(kPresupuestos, n);
}

// Client 1, the one Documento puts in the sales headers. Tests that check the name label or the
// client's Tarifa call this first; the others run with a client code that has no record behind it.
void Clientes() {
    pruebas::Registro(QStringLiteral("Clientes"),
                      {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Maderas Pérez"}, {QStringLiteral("Tarifa"), 3}});
}

long long Cuenta(const db::SentenciaSql& sql, const db::Parametros& p = {}) { return Bd().Scalar(sql, p).Entero(); }
// Counts headers alone. Together with LineasDe it tells a complete save or delete from half of
// one, which is why the tests on refused and failed writes look at both.
long long Cabeceras(const QString& tipo = kPresupuestos) {
    return Cuenta(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(QStringLiteral("Cabecera ") + tipo)}));
}
long long LineasDe(int numero, const QString& tipo = kPresupuestos) {
    return Cuenta(db::SentenciaSql("SELECT COUNT(*) FROM %1 WHERE Numero = ?", {db::Identificador::De(QStringLiteral("Lineas ") + tipo)}),
                  {db::Valor(numero)});
}
// Reads one header field as text, whatever its type: a ticked box comes back as "1", a number as
// its digits, and a field that holds nothing compares equal to QString(). The field and table
// names go in as identifiers and the key as a parameter.
QString Campo(int numero, const QString& campo, const QString& tipo = kPresupuestos) {
    return Bd()
        .Scalar(db::SentenciaSql("SELECT %1 FROM %2 WHERE Numero = ?",
                                 {db::Identificador::De(campo), db::Identificador::De(QStringLiteral("Cabecera ") + tipo)}),
                {db::Valor(numero)})
        .Texto();
}
// SQLite's count of rows inserted, updated or deleted through this connection since it was opened.
// Two readings are comparable only while the same connection stays open, so each test takes the
// first one after its window has loaded; equal readings mean the save wrote no row.
long long Cambios() { return Cuenta("SELECT total_changes()"); }

// Articles A (stock 10), B (5), N (10, stock not kept) and the composite
// K (10) = 2 A + 0,5 B.
void Articulos() {
    // The four fields the stock tests depend on. Stock is what is left after any document already
    // on file, because the tests store their documents without moving stock and count from these
    // values.
    const auto articulo = [](const char* referencia, double stock, bool noActualizar, bool compuesto) {
        pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), referencia},
                                                        {QStringLiteral("Stock"), stock},
                                                        {QStringLiteral("No Actualizar Stock"), noActualizar},
                                                        {QStringLiteral("Compuesto"), compuesto}});
    };
    articulo("A", 10, false, false);
    articulo("B", 5, false, false);
    articulo("N", 10, true, false);
    articulo("K", 10, false, true);
    // Raised before use, so K's parts are numbered 1 (A, 2 units) and 2 (B, half a unit). One K
    // taken out is expected to lower A by 2, B by 0,5 and K itself by 1.
    int linea = 0;
    for (const auto& [referencia, cantidad] : {std::pair{"A", 2.0}, std::pair{"B", 0.5}})
        pruebas::Registro(QStringLiteral("Articulos Compuestos"), {{QStringLiteral("Articulo"), "K"},
                                                                   {QStringLiteral("Linea"), ++linea},
                                                                   {QStringLiteral("Referencia"), referencia},
                                                                   {QStringLiteral("Cantidad"), cantidad}});
}

// Every article's stock, "A=10|B=5|K=10|N=10".
QString Existencias() {
    // Sorted by reference so that the text can be compared as a whole: an article moved by mistake
    // fails the test even when the expected one is right. QString::number drops trailing zeros, so
    // 10.0 reads "10" and 4.5 stays "4.5".
    QStringList r;
    db::Recordset rs = Bd().OpenSnapshot("SELECT Referencia, Stock FROM Articulos ORDER BY Referencia");
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Field(0).Texto() + QLatin1Char('=') + QString::number(rs.Field(1).Doble());
    return r.join(QLatin1Char('|'));
}

// A cycle on its view over the fixture company, loaded.
struct Ventana {
    // Declared before ciclo because members are built in the order of declaration and the cycle
    // takes the view in its constructor. On the way out the order is reversed, so the cycle goes
    // before the view it works on.
    VistaGrabada vista;
    CicloDocumento ciclo;
    explicit Ventana(const QString& tipo = kPresupuestos)
        : vista(tipo), ciclo(vista, DeCompra(tipo) ? DatosDocCompras(tipo) : DatosDocVentas(tipo)) {
        // The view needs the way back to the cycle before anything is loaded; the tests that build
        // the pair by hand keep the same order. The pointer leads into this very object, so a
        // Ventana has to stay where it was built and not be copied.
        vista.ciclo = &ciclo;
        ciclo.Cargar();
    }
    // Joins the two key boxes as shown, so padding counts: key 500012 reads "05/00012". An empty
    // window reads just "/", the value eliminar expects after the only document is gone.
    QString Numero() const { return vista.Texto(cajas::kSerie) + QLatin1Char('/') + vista.Texto(cajas::kNumero); }
};

// The recorded window counting what a show writes: each control's writes,
// each name label's, and every unlocking of Guardar and Cancelar.
class VistaContada : public VistaGrabada {
public:
    using VistaGrabada::VistaGrabada;
    // Keyed by control index and shared by PonerTexto, Marcar and ElegirEntrada, so a control set
    // once as text and once as a tick counts two. A control not written has no entry at all, which
    // is why the test also checks that the map isn't empty.
    std::map<int, int> escrituras;
    std::map<int, int> nombresEscritos;
    int guardarDesbloqueado = 0;

    // Starts a fresh count. It has to be called after the window is on its starting document, or
    // the writes of opening and of the first move would be added to those of the move under test.
    void Contar() {
        escrituras.clear();
        nombresEscritos.clear();
        guardarDesbloqueado = 0;
    }
    // This and the overrides below count first and then hand the call on to the base, so the
    // recorded window still holds the values and can be compared with one that doesn't count.
    void PonerTexto(int i, const QString& t) override {
        ++escrituras[i];
        VistaGrabada::PonerTexto(i, t);
    }
    void Marcar(int i, bool m) override {
        ++escrituras[i];
        VistaGrabada::Marcar(i, m);
    }
    void ElegirEntrada(int i, int e) override {
        ++escrituras[i];
        VistaGrabada::ElegirEntrada(i, e);
    }
    void PonerNombre(int i, const QString& t) override {
        ++nombresEscritos[i];
        VistaGrabada::PonerNombre(i, t);
    }
    void HabilitarBotones(int modo, bool h) override {
        // Only an unlocking counts; a call that locks the buttons again goes by uncounted. A move
        // that unlocked and locked them would end looking right, and this counter is what gives it
        // away.
        if (modo == 2 && h) ++guardarDesbloqueado;
        VistaGrabada::HabilitarBotones(modo, h);
    }
};

// Everything a recorded window shows, one line per control, name, line and figure.
QStringList Pantalla(const VistaGrabada& v, const LineasDocumento& l) {
    QStringList r;
    // Gathers the indices from the three maps into one sorted set, so a control known to just one
    // of them is still listed, once, with its text, its tick and its entry. Two views give equal
    // lists only if they hold the same controls as well as the same values.
    std::set<int> indices;
    for (const auto& [i, t] : v.cajas) indices.insert(i);
    for (const auto& [i, m] : v.casillas) indices.insert(i);
    for (const auto& [i, e] : v.elegidas) indices.insert(i);
    for (int i : indices)
        r << QStringLiteral("control %1: '%2' %3 %4").arg(i).arg(v.Texto(i)).arg(v.Marcado(i)).arg(v.Entrada(i));
    for (const auto& [i, t] : v.nombres) r << QStringLiteral("nombre %1: %2").arg(i).arg(t);
    // Goes through the model's rows and columns instead of the file, so leftovers of a document
    // shown before would appear here as extra rows or cells and break the comparison.
    for (int f = 0; f < l.Filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < lineas::kColumnas; ++c) celdas << l.Texto(f, c);
        r << QStringLiteral("línea %1: ").arg(f) + celdas.join(QLatin1Char('|'));
    }
    // The figures are compared as the texts on screen, together with the mark that tells whether
    // there is a foot at all. Of the tax bases only their number goes in, not their amounts.
    const FigurasPantalla& t = v.totales;
    const QStringList pie{t.sumaBruto, t.dtosLineales, t.importeDtoPP, t.sumaNeto, t.sumaBases, t.sumaIVA, t.sumaRE, t.total, t.comision};
    r << QStringLiteral("pie %1: ").arg(v.conTotales) + pie.join(QLatin1Char('|'));
    r << QStringLiteral("bases: %1").arg(t.bases.size());
    return r;
}

// What each command that asks does once its question is answered.
enum class Orden { Siguiente, Anterior, Primero, Ultimo, Anadir, Actualizar, Buscar, Imprimir, Duplicar };

}  // namespace

// The windows of both sides keep the invoiced mark in the same control.
static_assert(docventas::kFacturado == doccompras::kFacturado);

// The tests share one shape: store rows with the helpers, open a cycle, queue the answers the
// scripted interface will give, run a command, and then compare the window, the messages and the
// file. Answers are taken in the order they were queued, so they must go in before the command and
// in the order its questions come up. No test depends on another, since init gives each a company
// of its own.
class PruebaCicloDocumento : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    // Runs before each test and each data row. ReiniciarVariables goes first, so the path and the
    // currency set after it hold whatever it does to the globals. The environment comes last, when
    // the company is there for it, and the main currency is 2, the one cargaMuestraElUltimo sees
    // named "Euros".
    void init() {
        pruebas::ReiniciarVariables();
        gRutaEmpresa = pruebas::CrearEmpresa(1);
        pruebas::MonedaEnEuros();
        gMonedaPrincipal = 2;
        e = std::make_unique<pruebas::Entorno>();
    }
    // The messages are checked while the environment that recorded them still exists; e is null if
    // init stopped before creating it. The shared connection is closed at the end so that the next
    // test opens its own company and doesn't go on with this one.
    void cleanup() {
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // The key is series x 100000 + sequence of two boxes of digits; anything
    // else is no key, so no text reaches a statement but as a number.
    void clave_data() {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("clave");  // -1 none
        // 15 x 100000 + 1 = 1500001. The row after next shows the same sum with a short series, 5
        // x 100000 + 12 = 500012, which is why the keys of series 05 have six digits and sort
        // before those of series 14 and 15.
        QTest::newRow("15/00001") << "15" << "00001" << 1500001;
        QTest::newRow("número sin ceros") << "15" << "7" << 1500007;
        QTest::newRow("serie de una cifra") << "5" << "00012" << 500012;
        // Five characters long, so the length alone would let it through; it is refused for not
        // being digits.
        QTest::newRow("pegado") << "15" << " or 1" << -1;
        QTest::newRow("serie con letra") << "1a" << "00001" << -1;
        QTest::newRow("serie vacía") << "" << "00001" << -1;
        // Refused for its length though its value is 1: the sequence has five places in the key,
        // and a sixth digit could carry into the series (15 and 100000 would give 1600000, the key
        // of 16/00000).
        QTest::newRow("número de seis cifras") << "15" << "000001" << -1;
    }
    void clave() {
        QFETCH(QString, serie);
        QFETCH(QString, numero);
        QFETCH(int, clave);
        // Called on the class, with no window or file, because the key depends on the two texts
        // alone. No key becomes -1 for the comparison, a value two boxes of digits can't give.
        const std::optional<std::int32_t> c = CicloDocumento::Clave(serie, numero);
        QCOMPARE(c.value_or(-1), clave);
    }

    // The window opens on the last document, shown whole, nothing to save.
    void cargaMuestraElUltimo() {
        Clientes();
        // Stored with the higher key first, so the window opening on 15/00001 shows that "last"
        // goes by number and not by the order of storing.
        Presupuestos({1500001, 500012});
        Ventana v;
        QCOMPARE(v.Numero(), QStringLiteral("15/00001"));
        QCOMPARE(v.vista.Texto(cajas::kFecha), QStringLiteral("03-02-2015"));
        QCOMPARE(v.vista.Texto(4), QStringLiteral("1"));
        QCOMPARE(v.vista.nombres[4], QStringLiteral("Maderas Pérez"));
        QCOMPARE(v.vista.nombres[3], QString());  // work 0 is none
        QCOMPARE(v.vista.nombres[1], QStringLiteral("Euros"));
        // Comes from the client's record (Tarifa 3 in Clientes), not from the document, so showing
        // a document has to look up its client as well as write the boxes.
        QCOMPARE(v.ciclo.tarifaCliente(), 3);
        QCOMPARE(v.ciclo.Lineas().Filas(), 2);
        QCOMPARE(v.ciclo.Lineas().Texto(0, lineas::kDescripcion), QStringLiteral("Tablero"));
        QCOMPARE(v.ciclo.Lineas().Texto(0, lineas::kCantidad), QStringLiteral("2,00"));
        // 2 x 10 = 20 less the line's 10 % is 18. The foot a few lines down adds the second line
        // and the tax: 18 + 5 = 23, and 23 x 1,21 = 27,83.
        QCOMPARE(v.ciclo.Lineas().Texto(0, lineas::kImporte), QStringLiteral("18,00"));
        QCOMPARE(v.ciclo.Lineas().Texto(0, 3), QString());  // no units: blank
        QCOMPARE(v.vista.totales.total, QStringLiteral("27,83"));
        QVERIFY(!v.ciclo.modificado());
        QVERIFY(!v.ciclo.enAlta());
        // The key boxes stay locked while a stored document is shown, as its lines are tied to
        // that number; anadirYGuardar checks that they open for a new one.
        QCOMPARE(v.vista.habilitadas[cajas::kSerie], false);
        QCOMPARE(v.vista.habilitadas[cajas::kNumero], false);
        QCOMPARE(v.vista.botones[QStringLiteral("guardar")], false);
        // The limit given to the box when it loads. anadirYGuardar writes 45 characters past it
        // from code and finds 40 on file, so the save cuts too and doesn't lean on the box.
        QCOMPARE(v.vista.limites[10], 40);  // Realizado por
        // First by key: 500012 is below 1500001. Its series shows as two digits, "05", although
        // the key holds just a 5.
        v.ciclo.primer_registro();
        QCOMPARE(v.Numero(), QStringLiteral("05/00012"));
    }

    // An empty table: locked but for add, help and exit, the foot empty.
    void tablaVacia() {
        Ventana v;
        QVERIFY(!v.ciclo.hayRegistros());
        QVERIFY(!v.vista.todo);
        QCOMPARE(v.vista.botones[QStringLiteral("añadir")], true);
        QCOMPARE(v.vista.botones[QStringLiteral("ayuda")], true);
        QCOMPARE(v.vista.botones[QStringLiteral("salir")], true);
        QCOMPARE(v.vista.botones[QStringLiteral("eliminar")], false);
        QVERIFY(!v.vista.conTotales);
        // The grid keeps one blank row even with no document, so code that reaches for row 0 finds
        // one.
        QCOMPARE(v.ciclo.Lineas().Filas(), 1);
        // Nothing is queued for the scripted interface here, so a question from this move would
        // come up without an answer.
        v.ciclo.siguiente_registro();  // the moves do nothing, not even ask
        // Adding is the way out of the locked window: it unlocks everything and proposes a key.
        // With no document shown to take the series from, the series is the current year's two
        // digits and the sequence starts at 1.
        v.ciclo.anade_registro();
        QVERIFY(v.vista.todo);
        QCOMPARE(v.vista.Texto(cajas::kSerie), QDate::currentDate().toString(QStringLiteral("yy")));
        QCOMPARE(v.vista.Texto(cajas::kNumero), QStringLiteral("00001"));
        // Dropping the addition goes back to the locked, blank window and not to a blank document
        // that could be edited, since there is still nothing on file.
        v.ciclo.cancela_registro();
        QVERIFY(!v.vista.todo);
        QCOMPARE(v.vista.Texto(cajas::kSerie), QString());
    }

    // Lines are placed by their Linea; one outside 1..n comes after the others.
    void lineasPorSuNumero() {
        Presupuestos({1500001});
        // Must run before the row below is stored: afterwards two lines would carry Linea 1 and
        // both would be moved. The file ends with 1 Primera, 2 Cola and 9 Tablero; with three
        // lines, 9 falls outside 1..3 and goes last.
        Bd().Execute("UPDATE [Lineas Presupuestos de Venta] SET Linea = 9 WHERE Linea = 1");
        pruebas::Registro(QStringLiteral("Lineas Presupuestos de Venta"),
                          {{QStringLiteral("Numero"), 1500001}, {QStringLiteral("Linea"), 1}, {QStringLiteral("Descripcion"), "Primera"}});
        Ventana v;
        const LineasDocumento& l = v.ciclo.Lineas();
        QCOMPARE(l.Filas(), 3);
        QCOMPARE(l.Texto(0, lineas::kDescripcion), QStringLiteral("Primera"));
        QCOMPARE(l.Texto(1, lineas::kDescripcion), QStringLiteral("Cola"));
        QCOMPARE(l.Texto(2, lineas::kDescripcion), QStringLiteral("Tablero"));
    }

    // Adding proposes the series shown and the next number of that series;
    // the save writes header and lines, commits and shows what it stored.
    void anadirYGuardar() {
        Clientes();
        // Two series on file, and the window is moved to the lower one before adding. The key
        // proposed is then 14/00003, from the 14/00002 shown, and not 15/00002, which is what the
        // highest number on file would lead to.
        Presupuestos({1400002, 1500001});
        Ventana v;
        v.ciclo.primer_registro();
        v.ciclo.anade_registro();
        QVERIFY(v.ciclo.enAlta());
        QCOMPARE(v.Numero(), QStringLiteral("14/00003"));
        QCOMPARE(v.vista.Texto(cajas::kFecha), FormatearValor(db::Valor(QDate::currentDate())));
        // The cursor starts on the series because the key can still be changed: both key boxes are
        // open until the save, and locked again after it.
        QCOMPARE(v.vista.foco, cajas::kSerie);
        QCOMPARE(v.vista.habilitadas[cajas::kNumero], true);
        // Entry 0 of this list is stored as "Total", and entry 1 of kPortes, chosen below, as "P".
        // The window works with positions and the file with texts, so the order of the entries is
        // part of what a save means.
        QCOMPARE(v.vista.elegidas[docventas::kAplicar], 0);
        QCOMPARE(v.ciclo.Lineas().Filas(), 1);
        v.vista.Escribir(4, QStringLiteral("1"));
        v.vista.Escribir(10, QString(45, QLatin1Char('r')));  // longer than its field
        v.vista.ElegirEntrada(docventas::kPortes, 1);
        // While adding, enAlta alone tells that there is something to save; modificado stays for
        // stored documents. The two are kept apart throughout these tests, and after a save
        // neither is set.
        QVERIFY(!v.ciclo.modificado());  // changes while adding set nothing
        v.ciclo.Lineas().PonerTexto(0, lineas::kDescripcion, QStringLiteral("Puerta"));
        v.ciclo.Lineas().PonerTexto(0, lineas::kCantidad, QStringLiteral("3,00"));
        // No answer is queued: a complete document with a free key is saved without a question.
        // The checks that follow read the file as well as the window, as the window is shown again
        // from what was stored.
        v.ciclo.guarda_registro();
        QVERIFY(!v.ciclo.enAlta());
        QCOMPARE(v.Numero(), QStringLiteral("14/00003"));
        QCOMPARE(Campo(1400003, QStringLiteral("Cliente")), QStringLiteral("1"));
        QCOMPARE(Campo(1400003, QStringLiteral("Moneda")), QStringLiteral("2"));
        QCOMPARE(Campo(1400003, QStringLiteral("Tipo Portes")), QStringLiteral("P"));
        QCOMPARE(Campo(1400003, QStringLiteral("Aplicar Comision")), QStringLiteral("Total"));
        QCOMPARE(Campo(1400003, QStringLiteral("Realizado por")), QString(40, QLatin1Char('r')));
        QCOMPARE(LineasDe(1400003), 1);
        QCOMPARE(Bd().Scalar("SELECT Cantidad FROM [Lineas Presupuestos de Venta] WHERE Numero = 1400003").Doble(), 3.0);
        QCOMPARE(v.vista.habilitadas[cajas::kNumero], false);
        QCOMPARE(v.vista.nombres[4], QStringLiteral("Maderas Pérez"));
    }

    // The checks of a new document's save: nothing written, still adding.
    void guardarRechazado_data() {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("mensaje");
        // What the number box holds after the refusal. A missing field leaves it as typed; a key
        // already taken replaces it with the next free number, so the user can simply save again.
        QTest::addColumn<QString>("numeroTras");
        QTest::addColumn<int>("foco");
        QTest::newRow("sin serie") << "" << "00004" << "01-01-2015" << "1" << "Número:. Campo a rellenar obligatorio." << "00004"
                                   << cajas::kSerie;
        QTest::newRow("sin número") << "15" << "" << "01-01-2015" << "1" << "Número:. Campo a rellenar obligatorio." << ""
                                    << cajas::kNumero;
        QTest::newRow("sin fecha") << "15" << "00004" << "" << "1" << "Fecha:. Campo a rellenar obligatorio." << "00004" << cajas::kFecha;
        QTest::newRow("sin cliente") << "15" << "00004" << "01-01-2015" << "" << "Cliente:. Campo a rellenar obligatorio." << "00004" << 4;
        // 15/00003 is taken, and so is 15/00004 after it. The proposal is 00005, one past the
        // highest of the series, and not the typed number plus one.
        QTest::newRow("número que existe") << "15" << "00003" << "01-01-2015" << "1" << "Este número ya existe." << "00005"
                                           << cajas::kSerie;
    }
    void guardarRechazado() {
        QFETCH(QString, serie);
        QFETCH(QString, numero);
        QFETCH(QString, fecha);
        QFETCH(QString, cliente);
        QFETCH(QString, mensaje);
        QFETCH(QString, numeroTras);
        QFETCH(int, foco);
        Presupuestos({1500001, 1500003, 1500004});
        Ventana v;
        // Adding first proposes a valid key, date and blank client; the four writes below then put
        // the row's values over them, so each row lacks just the one thing it is about.
        v.ciclo.anade_registro();
        v.vista.Escribir(cajas::kSerie, serie);
        v.vista.Escribir(cajas::kNumero, numero);
        v.vista.Escribir(cajas::kFecha, fecha);
        v.vista.Escribir(4, cliente);
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), QStringList{mensaje});
        // The box is titled with the kind and carries the information icon: a refused check is
        // told as a notice, unlike the failed writes further down, which show an error number.
        QCOMPARE(e->ui.Mensajes().at(0).titulo, kPresupuestos);
        QCOMPARE(e->ui.Mensajes().at(0).icono, ui::Icono::Informacion);
        QVERIFY(v.ciclo.enAlta());
        QCOMPARE(v.vista.Texto(cajas::kNumero), numeroTras);
        QCOMPARE(v.vista.foco, foco);
        // Three headers, as at the start. The window is still adding, so everything typed is there
        // to be corrected.
        QCOMPARE(Cabeceras(), 3);
        // The number proposed after the refusal is free: the second save stores it.
        if (mensaje == QLatin1String("Este número ya existe.")) {
            v.ciclo.guarda_registro();
            QVERIFY(!v.ciclo.enAlta());
            QCOMPARE(Cabeceras(), 4);
            // One line, though none was filled in: the blank row a new document starts with is
            // stored too.
            QCOMPARE(LineasDe(1500005), 1);
        }
    }

    // A key another window stored meanwhile is the same refusal, not an error box.
    void numeroGuardadoEntretanto() {
        Presupuestos({1500001});
        Ventana v;
        v.ciclo.anade_registro();
        QCOMPARE(v.vista.Texto(cajas::kNumero), QStringLiteral("00002"));
        // The client typed here matters to the trigger below: its WHEN looks for client 1, so it
        // fires for the window's own header and not for the one it inserts itself, for client 2.
        v.vista.Escribir(4, QStringLiteral("1"));
        // Another window stores the key between the check and the write.
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER otro BEFORE INSERT ON [Cabecera Presupuestos de Venta] "
                                                             "WHEN NEW.Numero = 1500002 AND NEW.Cliente = 1 BEGIN "
                                                             "INSERT INTO [Cabecera Presupuestos de Venta] (Numero, Cliente) VALUES (1500002, 2); END"));
        e->ui.Responder(Respuesta::Aceptar);
        // The check made before writing finds 15/00002 free, and it is the insert that runs into
        // the key. The clash must end in the same notice and on the same box as a number found
        // taken beforehand, with no line left on file and the window still adding.
        v.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Este número ya existe.")});
        QCOMPARE(v.vista.foco, cajas::kSerie);
        QCOMPARE(LineasDe(1500002), 0);
        QVERIFY(v.ciclo.enAlta());
    }

    // Saving a shown document unchanged writes nothing and asks nothing.
    void guardarSinCambios() {
        Presupuestos({1500001});
        Ventana v;
        // Taken after the window has opened, so whatever the opening did on this connection stays
        // out of the difference.
        const long long antes = Cambios();
        v.ciclo.guarda_registro();
        QCOMPARE(Cambios(), antes);
        QCOMPARE(e->ui.Mensajes().size(), 0);
    }

    // What the window shows it writes back as it was stored: a document of
    // each kind the program wrote (figures with decimals, a discount, a
    // second currency), shown again and saved after a box is typed over with
    // its own text, leaves every row of the file byte for byte.
    void guardarLoMostrado_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("moneda");
        // Six kinds, each in both currencies: twelve rows, named after the kind and the currency.
        // Currency 1 is the one that isn't the company's main currency, where a figure converted
        // on the way to the screen and back would come out changed.
        for (const char* tipo : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                                 "Pedidos a Proveedores", "Albaranes de Compra"})
            for (int moneda : {2, 1})
                QTest::newRow(qPrintable(QStringLiteral("%1 en %2").arg(QString::fromLatin1(tipo), moneda == 2 ? "euros" : "pesetas")))
                    << QString::fromLatin1(tipo) << moneda;
    }
    void guardarLoMostrado() {
        QFETCH(QString, tipo);
        QFETCH(int, moneda);
        Clientes();
        pruebas::Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Herrajes Sur"}});
        pruebas::Documento(tipo, 1500001,
                           {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))},
                            {DeCompra(tipo) ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), 1},
                            {QStringLiteral("Moneda"), std::int16_t(moneda)},
                            {QStringLiteral("Transportista"), "Seur"}},
                           {{QStringLiteral("A1"), 2.5, 33.33, 7.5, 21, 5.2, 0, {{QStringLiteral("Descripcion"), "Tablero"}}},
                            {QStringLiteral("B2"), 0.75, 1234.56, 0, 10, 0, 0, {{QStringLiteral("Descripcion"), "Cola"}}}});
        // Opens a window of its own on each call, so the second save starts from what the first
        // one left on file and not from what a window still remembers. Writing box 19 over with
        // its own text is enough to mark the document changed, which a save needs in order to
        // write at all.
        const auto guardarTalCual = [&] {
            Ventana v(tipo);
            QCOMPARE(v.vista.Texto(19), QStringLiteral("Seur"));
            v.vista.Escribir(19, v.vista.Texto(19));
            QVERIFY(v.ciclo.modificado());
            const long long antes = Cambios();
            v.ciclo.guarda_registro();
            QVERIFY(!v.ciclo.modificado());
            QVERIFY(Cambios() > antes);  // written, not skipped
        };
        guardarTalCual();  // the program's own rows
        // The fingerprint is taken after the first save and not before it: the rows put there by
        // the test's own helper needn't match the program's in form. From here on both sides of
        // the comparison were written by the program.
        const QByteArray escrito = pruebas::HuellaTablas(gRutaEmpresa);
        guardarTalCual();
        QCOMPARE(pruebas::HuellaTablas(gRutaEmpresa), escrito);
        QCOMPARE(LineasDe(1500001, tipo), 2);
    }

    // An edit of a header box marks the document changed and unlocks Guardar, while the key stays
    // locked. The line is edited straight on the model, and one save takes both: the header is
    // updated in place (still one on file), the second line gets its 4, and Guardar is locked
    // again.
    void cambiarYGuardar() {
        Presupuestos({1500001});
        Ventana v;
        v.vista.Escribir(14, QStringLiteral("Soria"));
        QVERIFY(v.ciclo.modificado());
        QCOMPARE(v.vista.botones[QStringLiteral("guardar")], true);
        QCOMPARE(v.vista.habilitadas[cajas::kSerie], false);
        v.ciclo.Lineas().PonerTexto(1, lineas::kCantidad, QStringLiteral("4,00"));
        v.ciclo.guarda_registro();
        QVERIFY(!v.ciclo.modificado());
        QCOMPARE(Campo(1500001, QStringLiteral("Poblacion")), QStringLiteral("Soria"));
        QCOMPARE(LineasDe(1500001), 2);
        QCOMPARE(Bd().Scalar("SELECT Cantidad FROM [Lineas Presupuestos de Venta] WHERE Numero = 1500001 AND Linea = 2").Doble(),
                 4.0);
        QCOMPARE(v.vista.botones[QStringLiteral("guardar")], false);
        QCOMPARE(Cabeceras(), 1);
    }

    // Another program saved the same delivery note after this window showed
    // it: a save would put back the lines as shown over the other program's
    // change, so it is refused with 3197 (lines and header alike) and the
    // window keeps its edits; reading again shows what the other one stored.
    void otroProgramaGuardoElDocumento_data() {
        QTest::addColumn<QString>("otro");     // what the other program stores meanwhile
        QTest::addColumn<QString>("lineas");   // then, on file: Linea:Cantidad
        QTest::addColumn<QString>("poblacion");
        QTest::newRow("cambia la linea 1") << "UPDATE [Lineas Albaranes de Venta] SET Cantidad = 7 WHERE Linea = 1" << "1:7|2:1"
                                           << "";
        QTest::newRow("borra la linea 1") << "DELETE FROM [Lineas Albaranes de Venta] WHERE Linea = 1" << "2:1" << "";
        QTest::newRow("anade una linea") << "INSERT INTO [Lineas Albaranes de Venta] (Numero, Linea, Cantidad) VALUES (2600006, 3, 9)"
                                         << "1:2|2:1|3:9" << "";
        QTest::newRow("cambia la cabecera") << "UPDATE [Cabecera Albaranes de Venta] SET Poblacion = 'Teruel'" << "1:2|2:1"
                                            << "Teruel";
        QTest::newRow("nadie mas") << "" << "1:2|2:4" << "";
    }
    void otroProgramaGuardoElDocumento() {
        QFETCH(QString, otro);
        // This text shares its name with the namespace of the column constants. That works because
        // a name before :: is looked up among namespaces and types only, so lineas::kCantidad
        // still finds the column.
        QFETCH(QString, lineas);
        QFETCH(QString, poblacion);
        Documento(kAlbaranes, 2600006);
        Ventana v(kAlbaranes);
        QCOMPARE(v.Numero(), QStringLiteral("26/00006"));
        // Has to come after the window has shown the note and before its save: the refusal rests
        // on the file differing from what was shown. It runs outside the cycle, which gets no word
        // of it.
        if (!otro.isEmpty()) pruebas::EjecutarSqlite(gRutaEmpresa, otro);
        v.ciclo.Lineas().PonerTexto(1, lineas::kCantidad, QStringLiteral("4,00"));
        // The line was changed directly on the model, and a save of a document not marked as
        // changed writes nothing (guardarSinCambios); this call marks it, as an edit in the window
        // would.
        v.ciclo.CampoCambiado();
        const bool refusado = !otro.isEmpty();
        if (refusado) e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.guarda_registro();
        // The inner query sorts before the outer one joins the rows, and the cast turns 7.0 into
        // 7, so the text matches the expected one whatever order the rows are kept in.
        QCOMPARE(Bd().Scalar("SELECT group_concat(l, '|') FROM (SELECT Linea || ':' || CAST(Cantidad AS INTEGER) AS l "
                             "FROM [Lineas Albaranes de Venta] ORDER BY Linea)")
                     .Texto(),
                 lineas);
        QCOMPARE(Campo(2600006, QStringLiteral("Poblacion"), kAlbaranes), poblacion);
        // The mark stays set after a refusal, so the user's edit isn't taken for saved, and is
        // cleared after a save that went through.
        QCOMPARE(v.ciclo.modificado(), refusado);
        if (!refusado) {
            QCOMPARE(e->ui.Mensajes().size(), 0);
            return;
        }
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY2(e->Textos().first().startsWith(QStringLiteral("Se ha producido el error nº 3197.\n")), qPrintable(e->Textos().first()));
        QCOMPARE(v.ciclo.Lineas().Texto(1, lineas::kCantidad), QStringLiteral("4,00"));
        // Reading again drops the edits and shows the other program's document.
        v.ciclo.cancela_registro();
        QStringList mostradas, guardadas;
        // The grid shows "7,00" where the expected text has "7", so the cells are turned into
        // numbers and back before the comparison; the loop below takes what follows the colon of
        // each "Linea:Cantidad".
        for (int r = 0; r < v.ciclo.Lineas().Filas(); ++r) mostradas << QString::number(ADoble(v.ciclo.Lineas().Texto(r, lineas::kCantidad)));
        for (const QString& l : lineas.split(QLatin1Char('|'))) guardadas << l.section(QLatin1Char(':'), 1);
        QCOMPARE(mostradas, guardadas);
        QCOMPARE(v.vista.Texto(14), poblacion);
    }

    // The note shown was deleted in another window and another program then
    // stored a new note under its number (and its rowid): a save is refused
    // as deleted, and the new note keeps its header and its lines.
    void documentoSustituido() {
        Documento(kAlbaranes, 2600006);
        Ventana v(kAlbaranes);
        {
            // The second window lives in its own block and is gone before the new note is stored;
            // the first one stays open throughout, still showing a note that no longer exists. The
            // shared count of headers confirms the delete before going on.
            Ventana otra(kAlbaranes);
            e->ui.Responder(Respuesta::Si);
            otra.ciclo.elimina_registro();
            QCOMPARE(Cabeceras(kAlbaranes), 0);
        }
        // The new note has the old number but another client, date and quantity. Finding a header
        // under 2600006 is therefore not enough to save over it: the window has to notice that it
        // isn't the one it showed.
        pruebas::EjecutarSqlite(gRutaEmpresa,
                                QStringLiteral("INSERT INTO [Cabecera Albaranes de Venta] (Numero, Fecha, Cliente, Moneda) VALUES (2600006, '2026-01-02', 2, 2);"
                                               "INSERT INTO [Lineas Albaranes de Venta] (Numero, Linea, Cantidad) VALUES (2600006, 1, 9)"));
        v.vista.Escribir(14, QStringLiteral("Soria"));
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.guarda_registro();
        // Two messages in all, the other window's delete question and this refusal. The error is
        // 3167 (deleted) and not 3197 (changed): there is nothing of the note shown to read again.
        QCOMPARE(e->Textos().size(), 2);
        QVERIFY2(e->Textos().last().startsWith(QStringLiteral("Se ha producido el error nº 3167.\n")), qPrintable(e->Textos().last()));
        QVERIFY(v.ciclo.modificado());
        QCOMPARE(Bd().Scalar("SELECT Cliente || '/' || IFNULL(Poblacion, '') FROM [Cabecera Albaranes de Venta]").Texto(),
                 QStringLiteral("2/"));
        QCOMPARE(pruebas::FilasConsulta("SELECT Linea, Cantidad FROM [Lineas Albaranes de Venta]"), QStringList{"1|9"});
    }

    // Another program deleted the note shown and stored a new note under its
    // number (the last note of the file, whose place the engine gives again,
    // or one before another): the window's save, or the save its refresh or
    // move asks for, is refused as deleted (3167), not as changed; the new
    // note keeps its header and its lines and the window its edits.
    void otroProgramaSustituyoElDocumento_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("otroDetras");  // another note after the one shown
        // Three ways into the same save, each with the note as the last one on file and with
        // another after it: six rows.
        for (const char* orden : {"guardar", "actualizar", "siguiente"}) {
            QTest::newRow(QByteArray(orden).append(", la última").constData()) << orden << false;
            QTest::newRow(QByteArray(orden).append(", otra detrás").constData()) << orden << true;
        }
    }
    void otroProgramaSustituyoElDocumento() {
        QFETCH(QString, orden);
        QFETCH(bool, otroDetras);
        Documento(kAlbaranes, 2600006);
        if (otroDetras) Documento(kAlbaranes, 2600007);
        Ventana v(kAlbaranes);
        // Needed for the rows with another note behind: the window opens on the last one, 2600007,
        // and would otherwise be showing a note nobody replaces.
        QVERIFY(v.ciclo.MostrarNumero(2600006));
        {
            // Delete and insert go through a connection of the other program's own, and the block
            // ends before the window acts. The result code is checked because a statement that
            // failed here would leave the old note in place and the save would rightly succeed.
            pruebas::OtroPrograma otro(gRutaEmpresa);
            QCOMPARE(otro.Sql("DELETE FROM [Lineas Albaranes de Venta] WHERE Numero = 2600006;"
                              "DELETE FROM [Cabecera Albaranes de Venta] WHERE Numero = 2600006;"
                              "INSERT INTO [Cabecera Albaranes de Venta] (Numero, Fecha, Cliente, Moneda) VALUES (2600006, '2026-01-02', 2, 2);"
                              "INSERT INTO [Lineas Albaranes de Venta] (Numero, Linea, Cantidad) VALUES (2600006, 1, 9)"),
                     SQLITE_OK);
        }
        v.vista.Escribir(14, QStringLiteral("Soria"));
        // Refresh and move ask whether to save before anything else, so their Yes is queued ahead
        // of the Accept for the error; a direct save asks nothing and meets the error at once.
        if (orden != QLatin1String("guardar")) e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        if (orden == QLatin1String("actualizar")) v.ciclo.actualiza_fichero();
        else if (orden == QLatin1String("siguiente")) v.ciclo.siguiente_registro();
        else v.ciclo.guarda_registro();
        // The last message is looked at, since with two of the three commands the save question
        // comes before it.
        QVERIFY2(e->Textos().last().startsWith(QStringLiteral("Se ha producido el error nº 3167.\n")), qPrintable(e->Textos().last()));
        QVERIFY(v.ciclo.modificado());
        // The move stops too: a refused save leaves the window on the note with its edits, not on
        // the next one.
        QCOMPARE(v.Numero(), QStringLiteral("26/00006"));
        QCOMPARE(v.vista.Texto(14), QStringLiteral("Soria"));
        QCOMPARE(pruebas::FilasConsulta(
                     "SELECT Cliente, IFNULL(Poblacion, '') FROM [Cabecera Albaranes de Venta] WHERE Numero = 2600006"),
                 QStringList{"2|"});
        QCOMPARE(pruebas::FilasConsulta("SELECT Linea, Cantidad FROM [Lineas Albaranes de Venta] WHERE Numero = 2600006"),
                 QStringList{"1|9"});
    }

    // A header's or a line's text longer than its field is cut to it between
    // two characters, counted as the field counts them: a character of two
    // UTF-16 units is one, and never half of one is kept.
    void cortadoEntreCaracteres_data() {
        QTest::addColumn<bool>("linea");  // the line's description (50), else the header's Poblacion (40)
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("guardado");
        // A character outside the basic plane: one character to the user and to the field, two
        // units in a QString. Counting with QString::size would cut these texts too early or in
        // the middle of a pair.
        const QString cara = QString::fromUcs4(U"\U0001F600");
        for (const bool linea : {false, true}) {
            // One character short of the field, 39 or 49, so the next one decides. 39 letters and
            // a face are 40 characters but 41 units, and must be kept whole.
            const QString antes(linea ? 49 : 39, QLatin1Char('a'));
            QString caras;
            for (int i = 0; i < (linea ? 50 : 40); ++i) caras += cara;
            const QByteArray donde = linea ? "línea" : "cabecera";
            QTest::newRow(donde + ": cabe con el último doble") << linea << antes + cara << antes + cara;
            // The face is the 40th character (or the 50th) and the b the one after, so the b goes.
            // In the row below the places are taken by letters and the face goes entirely, with no
            // half left behind.
            QTest::newRow(donde + ": cortado tras el doble") << linea << antes + cara + QStringLiteral("b") << antes + cara;
            QTest::newRow(donde + ": cortado antes del doble") << linea << antes + QStringLiteral("a") + cara << antes + QStringLiteral("a");
            // 41 faces for 40 places, or 51 for 50: the text kept has 80 or 100 units, twice the
            // field's length.
            QTest::newRow(donde + ": todos dobles") << linea << caras + cara << caras;
        }
    }
    void cortadoEntreCaracteres() {
        QFETCH(bool, linea);
        QFETCH(QString, escrito);
        QFETCH(QString, guardado);
        Presupuestos({1500001});
        Ventana v;
        if (linea) {
            // The line's text goes in through the model and the header's through its box, so both
            // ways to the file are tried with the same texts. The model's edit is marked by hand.
            v.ciclo.Lineas().PonerTexto(0, lineas::kDescripcion, escrito);
            v.ciclo.CampoCambiado();
        } else {
            v.vista.Escribir(14, escrito);
        }
        v.ciclo.guarda_registro();
        QVERIFY(!v.ciclo.modificado());
        const QString guardada = linea ? Bd().Scalar("SELECT Descripcion FROM [Lineas Presupuestos de Venta] "
                                                     "WHERE Numero = 1500001 AND Linea = 1")
                                             .Texto()
                                       : Campo(1500001, QStringLiteral("Poblacion"));
        QCOMPARE(guardada, guardado);
    }

    // A file that refuses the third line: the whole save rolls back, the error
    // is shown after it and the window keeps its lines, still changed.
    void guardarQueFalla_data() {
        // Decides between a stored document being changed (1500001) and one being added (1500002,
        // the next of its series); both have to come out of the failure with their own mark still
        // set.
        QTest::addColumn<bool>("nuevo");
        QTest::newRow("cambiado") << false;
        QTest::newRow("nuevo") << true;
    }
    void guardarQueFalla() {
        QFETCH(bool, nuevo);
        Presupuestos({1500001});
        Ventana v;
        if (nuevo) {
            v.ciclo.anade_registro();
            v.vista.Escribir(4, QStringLiteral("1"));
        } else {
            v.vista.Escribir(14, QStringLiteral("Soria"));
        }
        LineasDocumento& l = v.ciclo.Lineas();
        while (l.Filas() < 3) l.AnadirFila();
        l.PonerTexto(2, lineas::kDescripcion, QStringLiteral("Tercera"));
        // By the time the third line is refused, the header and two lines have been written within
        // the same save. That makes the checks below meaningful: they would find those rows if the
        // save were not undone as a whole.
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER tercera BEFORE INSERT ON [Lineas Presupuestos de Venta] "
                                                             "WHEN NEW.Linea = 3 BEGIN SELECT RAISE(ABORT, 'tercera'); END"));
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.guarda_registro();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY2(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")), qPrintable(e->Textos().at(0)));
        // One header in both cases: the new document's was written and taken back, and the changed
        // one's kept its old, blank Poblacion.
        QCOMPARE(Cabeceras(), 1);
        QCOMPARE(Campo(1500001, QStringLiteral("Poblacion")), QString());
        QCOMPARE(LineasDe(1500001), 2);
        QCOMPARE(LineasDe(1500002), 0);
        QCOMPARE(l.Filas(), 3);
        QCOMPARE(l.Texto(2, lineas::kDescripcion), QStringLiteral("Tercera"));
        QCOMPARE(v.ciclo.enAlta(), nuevo);
        // The marks are opposite here: a failed addition is still an addition and a failed change
        // still a change. Losing the mark would make the second save write nothing, or write the
        // wrong way.
        QCOMPARE(v.ciclo.modificado(), !nuevo);
        if (!nuevo) QCOMPARE(v.vista.Texto(14), QStringLiteral("Soria"));
        // Once the file takes it again, the same edits save.
        Bd().Execute("DROP TRIGGER tercera");
        // The window is not touched between the two saves: the three lines it kept are what goes
        // to file now, under the key it had from the start.
        v.ciclo.guarda_registro();
        QVERIFY(!v.ciclo.enAlta() && !v.ciclo.modificado());
        QCOMPARE(LineasDe(nuevo ? 1500002 : 1500001), 3);
    }

    // The disk fills during a delivery note's save: the user is told, the
    // window keeps the note to save, a second save on the full disk is
    // refused too, and with room again the note and its stock are on file.
    void discoLleno_data() {
        // With 0 bytes the first write already fails; with 6000 some of it gets through before the
        // disk is full, so the save has to be undone from the middle.
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<int>("libres");  // bytes the disk still takes
        QTest::newRow("nuevo, disco ya lleno") << true << 0;
        QTest::newRow("nuevo, se llena a media escritura") << true << 6000;
        QTest::newRow("cambiado, disco ya lleno") << false << 0;
        QTest::newRow("cambiado, se llena a media escritura") << false << 6000;
    }
    void discoLleno() {
        QFETCH(bool, nuevo);
        QFETCH(int, libres);
        Clientes();
        Articulos();
        // Two units of A already out, as the stored stock of 10 is what remains after them. The
        // figures at the end of the test start from here.
        pruebas::Documento(kAlbaranes, 1500001, {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))}, {QStringLiteral("Cliente"), 1}},
                           {{QStringLiteral("A"), 2, 10, 0, 21, 0}});
        // Set up before the shared connection is closed and opened again, so that the file opened
        // for the window is the one on the limited disk.
        pruebas::DiscoLleno disco;
        CerrarBaseDatosCompartida();  // opened again on the full disk
        Ventana v(kAlbaranes);
        LineasDocumento& l = v.ciclo.Lineas();
        if (nuevo) {
            v.ciclo.anade_registro();
            v.vista.Escribir(4, QStringLiteral("1"));
            l.PonerTexto(0, lineas::kArticulo, QStringLiteral("A"));
        } else {
            v.vista.Escribir(14, QStringLiteral("Soria"));
        }
        l.PonerTexto(0, lineas::kCantidad, QStringLiteral("3,00"));
        const int numero = nuevo ? 1500002 : 1500001;
        // The first function is the save, tried twice with no room; the second checks the window
        // in between: whichever mark it had, adding or changed, must survive the refusals, or the
        // later save with room would have nothing to do.
        const bool rechazado = pruebas::GuardarDosVecesSinEspacio(disco, libres, *e, [&] { v.ciclo.guarda_registro(); }, [&] {
            QCOMPARE(v.ciclo.enAlta(), nuevo);
            QCOMPARE(v.ciclo.modificado(), !nuevo);
        });
        if (!rechazado) return;
        disco.Liberar();
        // Read after both refusals and before the good save: stock still at its starting values,
        // so neither attempt left an article moved without its note.
        QCOMPARE(Existencias(), QStringLiteral("A=10|B=5|K=10|N=10"));
        v.ciclo.guarda_registro();
        // Still the two messages of the two refusals; the save with room adds none.
        QCOMPARE(e->ui.Mensajes().size(), 2);
        QVERIFY(!v.ciclo.enAlta() && !v.ciclo.modificado());
        const QByteArray sql = "SELECT Cantidad FROM \"Lineas Albaranes de Venta\" WHERE Numero = " + QByteArray::number(numero);
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, sql.constData()), QStringLiteral("3.0"));
        // A new note takes 3 out of 10 and leaves 7. The changed one gives back its 2 first and
        // then takes 3: 10 + 2 - 3 = 9. Both figures are read from the file and not through the
        // window's connection.
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "SELECT Stock FROM Articulos WHERE Referencia = 'A'"),
                 nuevo ? QStringLiteral("7.0") : QStringLiteral("9.0"));
        QCOMPARE(pruebas::LeerDeFichero(gRutaEmpresa, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // An invoiced (or, of purchases, registered) delivery note is neither
    // changed, deleted nor invoiced while its box stays ticked; unticked, it
    // saves as not invoiced.
    void albaranFacturado_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("mensaje");
        // The sales rows speak of an invoiced note and the purchase rows of a registered one, each
        // with its own wording for changing, deleting and converting. An empty message stands for
        // a save that goes through.
        QTest::newRow("cambiado") << kAlbaranes << "cambiar" << "Imposible modificar un albarán ya facturado.";
        QTest::newRow("eliminado") << kAlbaranes << "eliminar" << "Imposible eliminar un albarán ya facturado.";
        QTest::newRow("facturado") << kAlbaranes << "convertir" << "Imposible facturar un albarán ya facturado.";
        QTest::newRow("desmarcado") << kAlbaranes << "desmarcar" << "";
        QTest::newRow("compra cambiada") << kAlbaranesCompra << "cambiar" << "Imposible modificar un albarán de compra ya registrado.";
        QTest::newRow("compra eliminada") << kAlbaranesCompra << "eliminar" << "Imposible eliminar un albarán de compra ya registrado.";
        QTest::newRow("compra registrada") << kAlbaranesCompra << "convertir" << "Imposible registrar un albarán de compra ya registrado.";
        QTest::newRow("compra desmarcada") << kAlbaranesCompra << "desmarcar" << "";
    }
    void albaranFacturado() {
        QFETCH(QString, tipo);
        QFETCH(QString, accion);
        QFETCH(QString, mensaje);
        Documento(tipo, 1500001, {{QStringLiteral("Facturado"), true}});
        Ventana v(tipo);
        QVERIFY(v.vista.Marcado(docventas::kFacturado));
        // The two sides of the test edit different boxes, each with the column it is stored in, so
        // the check on file looks at the very box that was typed in.
        const int caja = DeCompra(tipo) ? 19 : 14;
        const QString campo = DeCompra(tipo) ? QStringLiteral("Transportista") : QStringLiteral("Poblacion");
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        if (accion == QLatin1String("eliminar")) {
            v.ciclo.elimina_registro();
        } else if (accion == QLatin1String("convertir")) {
            // Uses the kind's own destination, the conversion the mark forbids, so one line serves
            // sales and purchases without naming the target.
            v.ciclo.convierte_documento(v.ciclo.Datos().destinoBloqueado);
        } else {
            v.vista.Escribir(caja, QStringLiteral("Soria"));
            // "cambiar" and "desmarcar" make the same edit and differ in this tick alone. It must
            // be cleared before the save, since the refusal goes by the box on screen and not just
            // by what is stored.
            if (accion == QLatin1String("desmarcar")) v.vista.Tildar(docventas::kFacturado, false);
            v.ciclo.guarda_registro();
        }
        QCOMPARE(e->Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(Cabeceras(tipo), 1);
        QCOMPARE(LineasDe(1500001, tipo), 2);
        const bool guardado = accion == QLatin1String("desmarcar");
        // Refused, the file keeps its blank field and Facturado at 1; unticked, the edit and the
        // cleared mark are stored by the same save.
        QCOMPARE(Campo(1500001, campo, tipo), guardado ? QStringLiteral("Soria") : QString());
        QCOMPARE(Campo(1500001, QStringLiteral("Facturado"), tipo), guardado ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // The question names the document by its number and date; deleting shows
    // the one before, the new first one, or the empty window.
    void eliminar_data() {
        QTest::addColumn<int>("mostrado");
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<QString>("despues");
        QTest::newRow("primero") << 1500001 << QList<int>{1500001, 1500002, 1500003} << "15/00002";
        QTest::newRow("intermedio") << 1500002 << QList<int>{1500001, 1500002, 1500003} << "15/00001";
        QTest::newRow("último") << 1500003 << QList<int>{1500001, 1500002, 1500003} << "15/00002";
        // With nothing left, the two key boxes are blank and Numero gives just the slash between
        // them.
        QTest::newRow("único") << 1500001 << QList<int>{1500001} << "/";
    }
    void eliminar() {
        QFETCH(int, mostrado);
        QFETCH(QList<int>, numeros);
        QFETCH(QString, despues);
        for (int n : numeros) Documento(kPresupuestos, n);
        Ventana v;
        // Moves to the document to be deleted, as the window opens on the last one. The next
        // window position is worked out from here: before it, or the new first when it was the
        // first itself.
        QVERIFY(v.ciclo.MostrarNumero(mostrado));
        e->ui.Responder(Respuesta::Si);
        v.ciclo.elimina_registro();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        // The last five digits are the sequence: 1500003 gives "00003", and the series in the
        // expected text is 15 in all the rows.
        const QString numero = QString::number(mostrado).right(5);
        QCOMPARE(e->Textos().at(0),
                 QStringLiteral("Confirma la eliminación  del Presupuesto de Venta\n nº 15/") + numero + QStringLiteral(" de fecha 03-02-2015"));
        QCOMPARE(e->ui.Mensajes().at(0).icono, ui::Icono::Pregunta);
        QCOMPARE(Cabeceras(), numeros.size() - 1);
        // The lines go with their header; left behind, they would come back with the next document
        // stored under that number.
        QCOMPARE(LineasDe(mostrado), 0);
        QCOMPARE(v.Numero(), despues);
        QCOMPARE(v.ciclo.hayRegistros(), numeros.size() > 1);
        QCOMPARE(v.vista.todo, numeros.size() > 1);
    }

    // No must leave the document whole: header, both lines, and the window still on it.
    void eliminarNo() {
        Presupuestos({1500001});
        Ventana v;
        e->ui.Responder(Respuesta::No);
        v.ciclo.elimina_registro();
        QCOMPARE(Cabeceras(), 1);
        QCOMPARE(LineasDe(1500001), 2);
        QCOMPARE(v.Numero(), QStringLiteral("15/00001"));
    }

    // A move between two stored documents sets each control and name once,
    // straight to the document's value, and leaves nothing of the other one
    // behind: it shows what the window opened on that document shows (a list
    // whose stored value is none of its entries shows its cleared entry, a
    // document without lines one empty line and no foot). The lines load in
    // one reset, and Guardar and Cancelar are never unlocked on the way:
    // each of these, done twice, repainted the whole window.
    void moverAOtroDocumento_data() {
        QTest::addColumn<bool>("completoAntes");
        QTest::newRow("de uno completo a uno vacío") << true;
        QTest::newRow("de uno vacío a uno completo") << false;
    }
    void moverAOtroDocumento() {
        QFETCH(bool, completoAntes);
        Clientes();
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), "Nave"}});
        // Fills boxes of different types (text, date, list, tick) and names looked up in other
        // tables, so that whatever a move forgets to clear or to set shows up in one direction or
        // the other.
        const pruebas::Campos completo{{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))},
                                       {QStringLiteral("Cliente"), 1},
                                       {QStringLiteral("Obra"), 1},
                                       {QStringLiteral("Observaciones"), "Urgente"},
                                       {QStringLiteral("Aplicar Comision"), "Base Imponible"},
                                       {QStringLiteral("Tipo Portes"), "P"},
                                       {QStringLiteral("Facturado"), true},
                                       {QStringLiteral("Realizado por"), "Ana"}};
        const pruebas::Campos vacio{{QStringLiteral("Aplicar Comision"), "Ninguna"}};
        const std::vector<pruebas::LineaPrueba> lineas{{QStringLiteral("A1"), 2, 10, 10, 21, 0},
                                                       {QStringLiteral("B2"), 1, 5, 0, 21, 0}};
        const std::vector<pruebas::LineaPrueba> ninguna;
        // The two contents change places between the rows while the move is always from the first
        // to the second, so each kind of leftover is looked for: full boxes going blank, and blank
        // ones being filled.
        pruebas::Documento(kPresupuestos, 1500001, completoAntes ? completo : vacio, completoAntes ? lineas : ninguna);
        pruebas::Documento(kPresupuestos, 1500002, completoAntes ? vacio : completo, completoAntes ? ninguna : lineas);
        // Opened on the last one, shown over nothing.
        Ventana abierta;
        // Built by hand and not through Ventana, which has a plain recorded view as its member and
        // couldn't count.
        VistaContada vista(kPresupuestos);
        CicloDocumento ciclo(vista, DatosDocVentas(kPresupuestos));
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        ciclo.primer_registro();
        QCOMPARE(vista.Texto(cajas::kNumero), QStringLiteral("00001"));
        // Counts from here, with the window at rest on the first document, so the figures belong
        // to the one move below.
        vista.Contar();
        // Watches the line model's own signal: a view attached to it would rebuild on each reset,
        // so a second one means the lines were loaded twice.
        QSignalSpy reinicios(&ciclo.Lineas(), &QAbstractItemModel::modelReset);
        ciclo.ultimo_registro();
        QCOMPARE(vista.Texto(cajas::kNumero), QStringLiteral("00002"));
        // Compared with a window opened straight on the second document, which has had nothing
        // else on screen. Any difference is something the move left over from the first.
        QCOMPARE(Pantalla(vista, ciclo.Lineas()), Pantalla(abierta.vista, abierta.ciclo.Lineas()));
        // Guards the two loops below, which would pass without checking anything if the move had
        // written no control.
        QVERIFY(!vista.escrituras.empty());
        for (const auto& [i, n] : vista.escrituras) QVERIFY2(n == 1, qPrintable(QStringLiteral("control %1: %2").arg(i).arg(n)));
        for (const auto& [i, n] : vista.nombresEscritos) QVERIFY2(n == 1, qPrintable(QStringLiteral("nombre %1: %2").arg(i).arg(n)));
        QCOMPARE(reinicios.count(), 1);
        // Zero unlockings, and the button ends locked: the writes of a show must not be taken for
        // edits even for a moment.
        QCOMPARE(vista.guardarDesbloqueado, 0);
        QCOMPARE(vista.botones[QStringLiteral("guardar")], false);
        QVERIFY(!ciclo.modificado());
    }

    // Refresh finds the document shown again, or the next one when another
    // window deleted it, or the first.
    void actualizar_data() {
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<QString>("despues");
        // 1500004 is shown and then deleted: 1500005 follows it and is shown. In the other row
        // nothing follows and the window goes back to the first, 1500003.
        QTest::newRow("el siguiente") << QList<int>{1500003, 1500004, 1500005} << "15/00005";
        QTest::newRow("el primero") << QList<int>{1500003, 1500004} << "15/00003";
    }
    void actualizar() {
        QFETCH(QList<int>, numeros);
        QFETCH(QString, despues);
        for (int n : numeros) Documento(kPresupuestos, n);
        Ventana v;
        QVERIFY(v.ciclo.MostrarNumero(1500004));
        // Deletes the header behind the cycle's back, so the window goes on showing it until the
        // refresh looks for it again.
        Bd().Execute("DELETE FROM [Cabecera Presupuestos de Venta] WHERE Numero = 1500004");
        v.ciclo.actualiza_fichero();
        QCOMPARE(v.Numero(), despues);
        QVERIFY(!v.ciclo.modificado());
    }

    // Search shows the document chosen; one gone meanwhile leaves the window as it was.
    void buscar() {
        Presupuestos({1500001, 1500002});
        Ventana v;
        // Each answer of the search list is a pair: whether something was chosen, and the key as
        // text. The three below are a good choice, a document that doesn't exist and a search
        // given up.
        v.vista.elecciones.enqueue({true, QStringLiteral("1500001")});
        v.ciclo.busca_registro();
        QCOMPARE(v.Numero(), QStringLiteral("15/00001"));
        v.vista.elecciones.enqueue({true, QStringLiteral("1500009")});
        v.ciclo.busca_registro();
        QCOMPARE(v.Numero(), QStringLiteral("15/00001"));
        // After the failed search the next document is 15/00002, so the window's place in the file
        // was kept along with its boxes, and moves go on from there.
        v.ciclo.siguiente_registro();
        QCOMPARE(v.Numero(), QStringLiteral("15/00002"));
        v.vista.elecciones.enqueue({false, QString()});
        v.ciclo.busca_registro();
        QCOMPARE(v.Numero(), QStringLiteral("15/00002"));
    }

    // Printing needs a format and a stored document. The format's number is the text before the
    // dash ("3 - Presupuesto" gives 3), and it goes to the view with the header table, the key and
    // the whole name. Without a format nothing happens, not even a message; while adding, the user
    // is told to save first, nothing is printed and the addition goes on.
    void imprimir() {
        Presupuestos({1500001});
        Ventana v;
        v.ciclo.imprime_documento(QString());  // no format: nothing
        v.ciclo.imprime_documento(QStringLiteral("3 - Presupuesto"));
        QCOMPARE(v.vista.impresiones,
                 QStringList{QStringLiteral("Cabecera Presupuestos de Venta|3|1500001|3 - Presupuesto")});
        v.ciclo.anade_registro();
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.imprime_documento(QStringLiteral("3 - Presupuesto"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No existe ningun Presupuesto de Venta activa.\n"
                                                         "Debe de guardar la Presupuesto de Venta que se está creando.")});
        QCOMPARE(v.vista.impresiones.size(), 1);
        QVERIFY(v.ciclo.enAlta());
    }

    // Copy asks for the target key; a taken one is refused, a free one is
    // made by the conversion while the window stays on its document.
    void duplicar_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("conversiones");
        QTest::newRow("número que existe") << "1500002" << "Ya existe un Presupuesto de Venta con ese código." << QStringList();
        QTest::newRow("libre") << "1600001" << ""
                               << QStringList{QStringLiteral("Presupuestos de Venta|1500001|Presupuestos de Venta|1600001")};
        // An empty answer is the key question given up: no message and no conversion.
        QTest::newRow("cancelado") << "" << "" << QStringList();
    }
    void duplicar() {
        QFETCH(QString, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, conversiones);
        Presupuestos({1500001, 1500002});
        QStringList hechas;
        // The kind's data is a copy, so its conversion can be replaced here by one that writes
        // down what it was asked for. Nothing is really copied in this test; what it checks is the
        // four values handed over.
        DatosDocumento datos = DatosDocVentas(kPresupuestos);
        datos.convertir = [&](const QString& o, std::int32_t no, const QString& d, std::int32_t nd) {
            hechas << QStringLiteral("%1|%2|%3|%4").arg(o).arg(no).arg(d).arg(nd);
        };
        VistaGrabada vista(kPresupuestos);
        CicloDocumento ciclo(vista, datos);
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        ciclo.primer_registro();
        vista.seriesNumeros.enqueue(respuesta);
        if (!mensaje.isEmpty()) e->ui.Responder(Respuesta::Aceptar);
        ciclo.duplica_registro();
        // The question proposes the next free number of the series shown, 15/00003, although the
        // window is on the first document and two are stored.
        QCOMPARE(vista.preguntasSerie,
                 QStringList{QStringLiteral("Introduzca la serie y el número del nuevo Presupuesto de Venta|Presupuestos de Venta|15|00003")});
        QCOMPARE(e->Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(hechas, conversiones);
        // The window is still on the original, also when the copy was made.
        QCOMPARE(vista.Texto(cajas::kNumero), QStringLiteral("00001"));
    }

    // A kind without a conversion of its own converts through the engine,
    // which asks at the end; Yes opens the new document through the view.
    void convertir_data() {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<QStringList>("abiertos");
        QTest::newRow("comprobarlo") << Respuesta::Si << QStringList{QStringLiteral("Pedidos de Clientes|1600001")};
        QTest::newRow("no comprobarlo") << Respuesta::No << QStringList();
    }
    void convertir() {
        QFETCH(Respuesta, respuesta);
        QFETCH(QStringList, abiertos);
        Presupuestos({1500001});
        Ventana v;
        // The key answered is in another series from the one proposed (15/00001, since no order is
        // stored yet), so the checks show that the answer is used and not the proposal.
        v.vista.seriesNumeros.enqueue(QStringLiteral("1600001"));
        // The answer to the closing question. The document is made either way; Yes or No decides
        // just whether the view is told to open it.
        e->ui.Responder(respuesta);
        v.ciclo.convierte_documento(QStringLiteral("Pedidos de Clientes"));
        // The number in the message is the whole key, 1600001, not in the form 16/00001 of the
        // window's boxes.
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Proceso terminado con éxito.\nSe ha generado el Pedidos de Clientes con "
                                                         "número 1600001.\n¿Desea comprobarlo ahora?")});
        QCOMPARE(Cabeceras(QStringLiteral("Pedidos de Clientes")), 1);
        // The new document is dated today, not as its budget (03-02-2015): the question says so.
        const QString hoy = FormatearValor(db::Valor(QDate::currentDate()));
        QCOMPARE(v.vista.preguntasSerie, QStringList{QStringLiteral("Introduzca la serie y el número de Pedido de Clientes (con fecha ") + hoy +
                                                     QStringLiteral(")|Pedidos de Clientes|15|00001")});
        QCOMPARE(FormatearValor(Bd().Scalar("SELECT Fecha FROM [Cabecera Pedidos de Clientes] WHERE Numero = 1600001")), hoy);
        QCOMPARE(v.vista.abiertos, abiertos);
        QCOMPARE(v.Numero(), QStringLiteral("15/00001"));
    }

    // Copying the document being entered is refused: it is not stored yet.
    void duplicarAnadiendo() {
        // The refusal comes before the key is asked: no key question is recorded, and the document
        // being entered is still there to be saved.
        Presupuestos({1500001});
        Ventana v;
        v.ciclo.anade_registro();
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.duplica_registro();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("No existe ningún Presupuesto de Venta activo. Debe de guardar el "
                                                         "Presupuesto de Venta que se está añadiendo.")});
        QVERIFY(v.vista.preguntasSerie.isEmpty());
        QVERIFY(v.ciclo.enAlta());
    }

    // Every command that leaves a changed document asks first: Cancel keeps
    // everything as it was; No drops the edits and goes on; Yes saves and
    // goes on; Yes with a refused save stops, the edits kept.
    void preguntaGuardar_data() {
        QTest::addColumn<Orden>("orden");
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<bool>("rechazado");
        // Nine commands with four outcomes each make 36 rows. A new command that can leave a
        // changed document belongs in this list, in Orden and in both switches of the test.
        const std::pair<const char*, Orden> ordenes[] = {
            {"siguiente", Orden::Siguiente}, {"anterior", Orden::Anterior}, {"primero", Orden::Primero},
            {"último", Orden::Ultimo},       {"añadir", Orden::Anadir},     {"actualizar", Orden::Actualizar},
            {"buscar", Orden::Buscar},       {"imprimir", Orden::Imprimir}, {"duplicar", Orden::Duplicar}};
        for (const auto& [nombre, o] : ordenes) {
            QTest::newRow(QByteArray(nombre).append(" sí").constData()) << o << Respuesta::Si << false;
            QTest::newRow(QByteArray(nombre).append(" no").constData()) << o << Respuesta::No << false;
            QTest::newRow(QByteArray(nombre).append(" cancelar").constData()) << o << Respuesta::Cancelar << false;
            QTest::newRow(QByteArray(nombre).append(" sí rechazado").constData()) << o << Respuesta::Si << true;
        }
    }
    void preguntaGuardar() {
        QFETCH(Orden, orden);
        QFETCH(Respuesta, respuesta);
        QFETCH(bool, rechazado);
        Presupuestos({1500001, 1500002, 1500003});
        QStringList hechas;
        DatosDocumento datos = DatosDocVentas(kPresupuestos);
        // Records the target key instead of converting, so the copy command can be told to have
        // run without a second document on file.
        datos.convertir = [&](const QString&, std::int32_t, const QString&, std::int32_t nd) { hechas << QString::number(nd); };
        VistaGrabada vista(kPresupuestos);
        CicloDocumento ciclo(vista, datos);
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        // The middle one of three, so that next, previous, first and last all have somewhere to go
        // and a move that didn't happen can't look like one that did.
        QVERIFY(ciclo.MostrarNumero(1500002));
        vista.Escribir(14, QStringLiteral("Soria"));
        // Empties the client, a field a save demands, so the Yes leads to a refusal. The Accept
        // queued below is for that second message.
        if (rechazado) vista.Escribir(4, QString());
        e->ui.Responder(respuesta);
        if (rechazado) e->ui.Responder(Respuesta::Aceptar);
        // The command goes on after Yes or No, and stops after Cancel or a refused save. The
        // expectations that follow divide on this value.
        const bool sigue = respuesta != Respuesta::Cancelar && !rechazado;
        // The answers for the search list and the key question are queued just when the command is
        // to get that far; in the other cases it must stop before asking for them.
        if (sigue && orden == Orden::Buscar) vista.elecciones.enqueue({true, QStringLiteral("1500003")});
        if (sigue && orden == Orden::Duplicar) vista.seriesNumeros.enqueue(QStringLiteral("1600001"));
        switch (orden) {
        case Orden::Siguiente: ciclo.siguiente_registro(); break;
        case Orden::Anterior: ciclo.anterior_registro(); break;
        case Orden::Primero: ciclo.primer_registro(); break;
        case Orden::Ultimo: ciclo.ultimo_registro(); break;
        case Orden::Anadir: ciclo.anade_registro(); break;
        case Orden::Actualizar: ciclo.actualiza_fichero(); break;
        case Orden::Buscar: ciclo.busca_registro(); break;
        case Orden::Imprimir: ciclo.imprime_documento(QStringLiteral("1 - Formato")); break;
        case Orden::Duplicar: ciclo.duplica_registro(); break;
        }
        // The save question is the first message whatever the command was, with its three buttons.
        QCOMPARE(e->Textos().at(0), kModificado);
        QCOMPARE(e->ui.Mensajes().at(0).botones, ui::Botones::SiNoCancelar);
        if (rechazado) QCOMPARE(e->Textos().at(1), QStringLiteral("Cliente:. Campo a rellenar obligatorio."));
        // "Soria" is on file only after a Yes that was accepted. No, Cancel and a refused save all
        // leave the field blank, as stored at the start.
        QCOMPARE(Campo(1500002, QStringLiteral("Poblacion")), respuesta == Respuesta::Si && !rechazado ? QStringLiteral("Soria") : QString());
        if (!sigue) {
            // Nothing moved, nothing dropped.
            QVERIFY(ciclo.modificado());
            // The window is on the same document with the same text typed, and the command left no
            // trace: nothing printed, nothing copied.
            QCOMPARE(vista.Texto(cajas::kNumero), QStringLiteral("00002"));
            QCOMPARE(vista.Texto(14), QStringLiteral("Soria"));
            QVERIFY(vista.impresiones.isEmpty());
            QVERIFY(hechas.isEmpty());
            return;
        }
        const QString numero = vista.Texto(cajas::kNumero);
        switch (orden) {
        case Orden::Siguiente: case Orden::Ultimo: case Orden::Buscar: QCOMPARE(numero, QStringLiteral("00003")); break;
        case Orden::Anterior: case Orden::Primero: QCOMPARE(numero, QStringLiteral("00001")); break;
        // The next free number after 15/00003. Unlike the others, this command ends with the
        // window adding.
        case Orden::Anadir: QCOMPARE(numero, QStringLiteral("00004")); QVERIFY(ciclo.enAlta()); break;
        case Orden::Actualizar: QCOMPARE(numero, QStringLiteral("00002")); break;
        case Orden::Imprimir: QCOMPARE(vista.impresiones.size(), 1); break;
        case Orden::Duplicar: QCOMPARE(hechas, QStringList{QStringLiteral("1600001")}); break;
        }
        QVERIFY(!ciclo.modificado());
        // These three commands stay on the document, so they show what became of the edit: kept
        // after Yes, and back to the stored blank after No.
        if (orden == Orden::Actualizar || orden == Orden::Imprimir || orden == Orden::Duplicar)
            QCOMPARE(vista.Texto(14), respuesta == Respuesta::Si ? QStringLiteral("Soria") : QString());
    }

    // The stock of a delivery note's lines: each save gives back what was
    // stored and takes out what is on screen; a delete gives it back; other
    // kinds move none; a save that fails moves none either.
    void stock_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("existencias");
        const QString albaran = kAlbaranes;
        // The 2 units are given back and taken out again: 10 + 2 - 2 = 10. A save that only took
        // them out would leave 8.
        QTest::newRow("guardado sin cambiar las líneas") << albaran << "guardar" << "A=10|B=5|K=10|N=10";
        // A gets its 2 back (12) and B gives 2 (5 - 2 = 3). The next row works the same way on one
        // article: 10 + 2 - 3 = 9.
        QTest::newRow("de A a B") << albaran << "A a B" << "A=12|B=3|K=10|N=10";
        QTest::newRow("cantidad de 2 a 3") << albaran << "cantidad" << "A=9|B=5|K=10|N=10";
        // One K is added to the note of 2 A. Those 2 cancel out; K goes from 10 to 9, and its
        // parts with it: A 10 - 2 = 8 and B 5 - 0,5 = 4.5.
        QTest::newRow("compuesto") << albaran << "compuesto" << "A=8|B=4.5|K=9|N=10";
        // N is marked as not keeping its stock and NINGUNO is no article: both lines are stored
        // and neither moves anything.
        QTest::newRow("sin stock ni artículo") << albaran << "sin stock" << "A=10|B=5|K=10|N=10";
        QTest::newRow("eliminado 2,5") << albaran << "eliminar" << "A=12.5|B=5|K=10|N=10";
        QTest::newRow("nuevo") << albaran << "nuevo" << "A=7|B=5|K=10|N=10";
        QTest::newRow("fallo") << albaran << "fallo" << "A=10|B=5|K=10|N=10";
        QTest::newRow("presupuesto de A a B") << kPresupuestos << "A a B" << "A=10|B=5|K=10|N=10";
        // The quotation has the same lines and the same delete as the note above, but took nothing
        // out when stored, so it must give nothing back.
        QTest::newRow("presupuesto eliminado") << kPresupuestos << "eliminar" << "A=10|B=5|K=10|N=10";
    }
    void stock() {
        QFETCH(QString, tipo);
        QFETCH(QString, accion);
        QFETCH(QString, existencias);
        // Must come before the document: the articles are stored with the quantities the expected
        // texts are counted from.
        Articulos();
        // Stored with its stock already out: A 10 is what is left after it.
        pruebas::Documento(tipo, 1500001, {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))}, {QStringLiteral("Cliente"), 1}},
                           {{QStringLiteral("A"), accion == QLatin1String("eliminar") ? 2.5 : 2, 10, 0, 21, 0}});
        Ventana v(tipo);
        LineasDocumento& l = v.ciclo.Lineas();
        // The delete row ends here, as there is nothing left to edit or save. Its line has 2,5
        // units, which gives 12.5 and shows that fractions aren't lost on the way back.
        if (accion == QLatin1String("eliminar")) {
            e->ui.Responder(Respuesta::Si);
            v.ciclo.elimina_registro();
            QCOMPARE(Existencias(), existencias);
            return;
        }
        if (accion == QLatin1String("nuevo")) {
            v.ciclo.anade_registro();
            v.vista.Escribir(4, QStringLiteral("1"));
            l.PonerTexto(0, lineas::kArticulo, QStringLiteral("A"));
            l.PonerTexto(0, lineas::kCantidad, QStringLiteral("3,00"));
        } else {
            v.vista.Escribir(14, QStringLiteral("Soria"));
        }
        if (accion == QLatin1String("A a B")) l.PonerTexto(0, lineas::kArticulo, QStringLiteral("B"));
        if (accion == QLatin1String("cantidad")) l.PonerTexto(0, lineas::kCantidad, QStringLiteral("3,00"));
        if (accion == QLatin1String("compuesto") || accion == QLatin1String("sin stock")) {
            // Two more rows: the article under test in the second and, in the third, a reference
            // that isn't on file, which must not make the save fail.
            l.AnadirFila();
            l.AnadirFila();
            l.PonerTexto(1, lineas::kArticulo, accion == QLatin1String("compuesto") ? QStringLiteral("K") : QStringLiteral("N"));
            l.PonerTexto(1, lineas::kCantidad, QStringLiteral("1,00"));
            l.PonerTexto(2, lineas::kArticulo, QStringLiteral("NINGUNO"));
            l.PonerTexto(2, lineas::kCantidad, QStringLiteral("1,00"));
        }
        // Changes the article as well, so a save undone only in part would leave A at 12 or B at
        // 3. The two blank rows are there to reach the third line, the one the trigger refuses.
        if (accion == QLatin1String("fallo")) {
            l.PonerTexto(0, lineas::kArticulo, QStringLiteral("B"));
            l.AnadirFila();
            l.AnadirFila();
            pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER tercera BEFORE INSERT ON [Lineas Albaranes de Venta] "
                                                                 "WHEN NEW.Linea = 3 BEGIN SELECT RAISE(ABORT, 'tercera'); END"));
            e->ui.Responder(Respuesta::Aceptar);
        }
        v.ciclo.guarda_registro();
        QCOMPARE(Existencias(), existencias);
        // Left as changed only after the failure; the other rows, the new note included, end with
        // nothing to save.
        QCOMPARE(v.ciclo.modificado(), accion == QLatin1String("fallo"));
    }

    // A purchase delivery note posts its lines into the articles on save and
    // takes them out on delete; an order moves nothing. X starts at stock 5,
    // average 2, last price 1, margin 50 % on PVP 1 (PVP 7).
    void posteoCompras_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QStringList>("figuras");  // X's stock, average, last price, PVP 1
        // 10 units at 4 less 25 % cost 3 each. The average is (5 x 2 + 10 x 3) / 15 = 40 / 15 =
        // 2,6667, the last price is 3, and PVP 1 is 3 plus its 50 %, 4,5.
        QTest::newRow("nuevo") << kAlbaranesCompra << "nuevo" << QStringList{"15", "2,6667", "3", "4,5"};
        QTest::newRow("pedido nuevo") << kPedidosProveedores << "nuevo" << QStringList{"5", "2", "1", "7"};
        // Put back with the delete's reversal first: the same line is not weighed in twice.
        QTest::newRow("guardado otra vez") << kAlbaranesCompra << "otra vez" << QStringList{"15", "2,6667", "3", "4,5"};
        // Taking 10 at 3 out of 15 at 2,5 leaves 37,5 - 30 = 7,5 over 5 units: 1,5. The last price
        // goes back to that of the older note, 3 less 10 % = 2,7. PVP 1 stays at 7: a delete
        // doesn't work it out again.
        QTest::newRow("eliminado") << kAlbaranesCompra << "eliminar" << QStringList{"5", "1,5", "2,7", "7"};
        // With no other purchase to take a price from, the last price stays as stored, 1.
        QTest::newRow("eliminado sin otra compra") << kAlbaranesCompra << "eliminar solo" << QStringList{"5", "1,5", "1", "7"};
        QTest::newRow("pedido eliminado") << kPedidosProveedores << "eliminar" << QStringList{"5", "2,5", "1", "7"};
        // A peseta note stays in pesetas; its 1.000 reach the article in
        // euros, rounded to cents as the calculated fields show them.
        QTest::newRow("en pesetas, guardado otra vez") << kAlbaranesCompra << "pesetas" << QStringList{"15", "", "6,01", "9,015"};
    }
    void posteoCompras() {
        QFETCH(QString, tipo);
        QFETCH(QString, accion);
        QFETCH(QStringList, figuras);
        // The sale prices expected above, 4,5 and 9,015, depend on this setting being on.
        gActualizarPVP = true;
        const bool guardado = accion != QLatin1String("nuevo");
        // A stored note left X at 15; the order did not move it.
        const bool tomado = guardado && tipo == kAlbaranesCompra;
        // The average the article holds before the command. 2.6666667 is the 40 / 15 of the first
        // row, so that taking 10 at 3 out gives 2 again and putting them back gives 2,6667.
        // 4.673414 is the same with 10 units at 1000 / 166,386 = 6,010121: (10 + 60,10121) / 15.
        const double medio = accion == QLatin1String("otra vez") ? 2.6666667 : accion == QLatin1String("pesetas") ? 4.673414 : 2.5;
        // The article as if its past had really happened: 15 units when a purchase note on file
        // has put its 10 in, 5 when there is none or when the document is an order. The test's own
        // helper stores the document without posting it.
        pruebas::Campos x{{QStringLiteral("Referencia"), "X"},
                          {QStringLiteral("Stock"), tomado ? 15.0 : 5.0},
                          {QStringLiteral("Precio Medio Compra"), static_cast<float>(tomado ? medio : guardado ? 2.5 : 2.0)},
                          {QStringLiteral("Ultimo Precio Compra"), 1.0f},
                          {QStringLiteral("No Actualizar Stock"), false},
                          {QStringLiteral("Beneficio PVP 1"), 50.0f}};
        // All nine sale prices start at 7, while only PVP 1 has a margin set; a 7 in the results
        // therefore means the price wasn't touched.
        for (int k = 1; k <= 9; ++k) x.emplace_back(QStringLiteral("PVP %1").arg(k), 7.0f);
        pruebas::Registro(QStringLiteral("Articulos"), x);
        const bool pesetas = accion == QLatin1String("pesetas");
        // An older purchase, 2 units at 3 less 10 %, for the delete to find as the one before. The
        // comparison is with the whole word, so "eliminar solo" goes without it.
        if (accion == QLatin1String("eliminar"))
            pruebas::Documento(kAlbaranesCompra, 1400001, {{QStringLiteral("Fecha"), db::Valor(QDate(2014, 5, 6))}, {QStringLiteral("Proveedor"), 1}},
                               {{QStringLiteral("X"), 2, 3, 10}});
        // The peseta note has 10 units at 1000 with no discount, the others 10 at 4 less 25 %. Its
        // currency is set in the header, and the last check confirms that posting in euros didn't
        // change it.
        if (guardado)
            pruebas::Documento(tipo, 1500001,
                               {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))},
                                {QStringLiteral("Proveedor"), 1},
                                {QStringLiteral("Moneda"), std::int16_t(pesetas ? 1 : 2)}},
                               {{QStringLiteral("X"), 10, pesetas ? 1000.0 : 4.0, pesetas ? 0.0 : 25.0}});
        Ventana v(tipo);
        // Both delete rows, and the deleted order, come through here: "eliminar solo" starts with
        // the same word.
        if (accion.startsWith(QLatin1String("eliminar"))) {
            e->ui.Responder(Respuesta::Si);
            v.ciclo.elimina_registro();
        } else {
            if (guardado) {
                // Changes the notes and no line, so the save has to undo and repeat the very same
                // posting. Any drift in stock or average would come from that round trip.
                v.vista.Escribir(5, QStringLiteral("Sólo las notas"));
            } else {
                v.ciclo.anade_registro();
                v.vista.Escribir(4, QStringLiteral("1"));
                LineasDocumento& l = v.ciclo.Lineas();
                l.PonerTexto(0, lineas::kArticulo, QStringLiteral("X"));
                l.PonerTexto(0, lineas::kCantidad, QStringLiteral("10,00"));
                l.PonerTexto(0, lineas::kPrecio, QStringLiteral("4,00"));
                l.PonerTexto(0, lineas::kDescuento, QStringLiteral("25"));
            }
            v.ciclo.guarda_registro();
            QVERIFY(!v.ciclo.modificado() && !v.ciclo.enAlta());
        }
        // Read from the file directly and split into its four columns. If the article were
        // missing, value(0) would give an empty text and the comparison would fail instead of
        // reading out of range.
        const QStringList leidos =
            pruebas::FilasSqlite(gRutaEmpresa, QStringLiteral("SELECT Stock, \"Precio Medio Compra\", \"Ultimo Precio Compra\", \"PVP 1\" "
                                                              "FROM Articulos WHERE Referencia = 'X'"))
                .value(0)
                .split(QLatin1Char('|'));
        QStringList como;
        // The expected text decides the rounding: "2,6667" asks for four decimals, "3" for none.
        // The value passes through float first, the precision the prices were given in. An empty
        // expectation gives an empty text, so the average of the peseta row isn't compared.
        for (int i = 0; i < figuras.size(); ++i) {
            const qsizetype coma = figuras[i].indexOf(QLatin1Char(','));
            const int decimales = coma < 0 ? 0 : static_cast<int>(figuras[i].size() - coma - 1);
            como << (figuras[i].isEmpty() ? QString()
                                          : QString::number(double(static_cast<float>(leidos.value(i).toDouble())), 'f', decimales)
                                                .replace(QLatin1Char('.'), QLatin1Char(',')));
        }
        QCOMPARE(como, figuras);
        if (pesetas) QCOMPARE(Campo(1500001, QStringLiteral("Moneda"), tipo), QStringLiteral("1"));
    }

    // A purchase note whose third line the file refuses: every table stays as
    // it was, articles included, the error is shown and the window keeps its edits.
    void posteoComprasQueFalla() {
        pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), "X"},
                                                        {QStringLiteral("Stock"), 15.0},
                                                        {QStringLiteral("Precio Medio Compra"), 2.5f},
                                                        {QStringLiteral("No Actualizar Stock"), false}});
        pruebas::Documento(kAlbaranesCompra, 1500001, {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))}, {QStringLiteral("Proveedor"), 1}},
                           {{QStringLiteral("X"), 10, 4, 25}});
        Ventana v(kAlbaranesCompra);
        LineasDocumento& l = v.ciclo.Lineas();
        while (l.Filas() < 3) l.AnadirFila();
        // All three lines are for X, so it is the article's own figures that would be left half
        // posted if the refusal of the third line didn't undo the first two.
        for (int r = 0; r < 3; ++r) {
            l.PonerTexto(r, lineas::kArticulo, QStringLiteral("X"));
            l.PonerTexto(r, lineas::kCantidad, QStringLiteral("2,00"));
            l.PonerTexto(r, lineas::kPrecio, QStringLiteral("5,00"));
        }
        // The lines were filled in directly on the model; without this mark the save would have
        // nothing to write and the test would pass without reaching the trigger.
        v.ciclo.CampoCambiado();
        pruebas::EjecutarSqlite(gRutaEmpresa, QStringLiteral("CREATE TRIGGER tercera BEFORE INSERT ON [Lineas Albaranes de Compra] "
                                                             "WHEN NEW.Linea = 3 BEGIN SELECT RAISE(ABORT, 'tercera'); END"));
        // Taken last thing before the save, with the trigger already in place, so the save alone
        // can account for a difference. It covers the articles along with the note.
        const QByteArray antes = pruebas::HuellaTablas(gRutaEmpresa);
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.guarda_registro();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY2(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")), qPrintable(e->Textos().at(0)));
        QCOMPARE(pruebas::HuellaTablas(gRutaEmpresa), antes);
        QVERIFY(v.ciclo.modificado());
        QCOMPARE(l.Filas(), 3);
        Bd().Execute("DROP TRIGGER tercera");
    }

    // Rows of another origin (a delivery note an invoice shows) take no stock
    // when stored, and their early-payment rows are stored as lines that add
    // nothing (Alto -1, the amount as Cantidad, no Precio); all of them keep
    // consecutive Linea numbers.
    void filasDeOtroOrigen() {
        Articulos();
        pruebas::Documento(kAlbaranes, 1500001, {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))}, {QStringLiteral("Cliente"), 1}},
                           {{QStringLiteral("A"), 2, 10, 0, 21, 0}});
        Ventana v(kAlbaranes);
        LineasDocumento& l = v.ciclo.Lineas();
        LineasDocumento::Fila nota;
        // An origin makes the row one that belongs to another document. The early-payment row is
        // copied from this one and so keeps it; propia is a new row without one.
        nota.origen = 1500042;
        nota.celdas[lineas::kArticulo] = QStringLiteral("B");
        nota.celdas[lineas::kCantidad] = QStringLiteral("1,00");
        LineasDocumento::Fila dto = nota;
        dto.celdas[lineas::kArticulo].clear();
        dto.celdas[lineas::kDescripcion] = QStringLiteral("Dto. PP: 2% s/ 40,00");
        // A discount row shows -1 x 0,80 on screen. On file it becomes a Cantidad of 0.8 with
        // Precio 0, so that quantity times price adds nothing to the document.
        dto.celdas[lineas::kCantidad] = QStringLiteral("-1");
        dto.celdas[lineas::kPrecio] = QStringLiteral("0,80");
        LineasDocumento::Fila propia;
        propia.celdas[lineas::kArticulo] = QStringLiteral("A");
        propia.celdas[lineas::kCantidad] = QStringLiteral("1,00");
        l.AnadirFila(nota);
        l.AnadirFila(dto);
        l.AnadirFila(propia);
        v.vista.Escribir(14, QStringLiteral("Soria"));
        v.ciclo.guarda_registro();
        // A gives back 2 and loses 2 + 1: 10 + 2 - 3 = 9. B stays at 5 although its row has one
        // unit, because that row comes from another note.
        QCOMPARE(Existencias(), QStringLiteral("A=9|B=5|K=10|N=10"));
        QStringList guardadas;
        db::Recordset rs = Bd().OpenSnapshot("SELECT Linea, Articulo, Alto, Cantidad, Precio FROM [Lineas Albaranes de Venta] ORDER BY Linea");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < 5; ++i) campos << rs.Field(i).Texto();
            guardadas << campos.join(QLatin1Char('|'));
        }
        // The fields are Linea, Articulo, Alto, Cantidad and Precio; the third has no article, so
        // two bars meet. The parentheses round the list are needed because the commas inside its
        // braces would otherwise split the macro's arguments.
        QCOMPARE(guardadas, (QStringList{"1|A|0|2|10", "2|B|0|1|0", "3||-1|0.8|0", "4|A|0|1|0"}));
    }

    // A kind's own delete steps: its question can stop the delete, and a
    // document whose lines took no stock gives none back.
    void eliminarConGanchos_data() {
        QTest::addColumn<bool>("seguir");
        QTest::addColumn<bool>("tomado");
        QTest::addColumn<QString>("existencias");
        QTest::addColumn<long long>("quedan");
        QTest::newRow("parado") << false << true << "A=10|B=5|K=10|N=10" << 1LL;
        QTest::newRow("con stock tomado") << true << true << "A=12|B=5|K=10|N=10" << 0LL;
        QTest::newRow("sin stock tomado") << true << false << "A=10|B=5|K=10|N=10" << 0LL;
    }
    void eliminarConGanchos() {
        QFETCH(bool, seguir);
        QFETCH(bool, tomado);
        QFETCH(QString, existencias);
        QFETCH(long long, quedan);
        Articulos();
        pruebas::Documento(kAlbaranes, 1500001, {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))}, {QStringLiteral("Cliente"), 1}},
                           {{QStringLiteral("A"), 2, 10, 0, 21, 0}});
        VistaGrabada vista(kAlbaranes);
        DatosDocumento d = DatosDocVentas(kAlbaranes);
        // One list for both steps of the kind: a document shown goes in with its number and a
        // question about its stock with the number negated, so the two can be told apart and their
        // order seen.
        std::vector<std::int32_t> mostrados;
        d.alMostrar = [&](CicloDocumento&, std::int32_t numero) { mostrados.push_back(numero); };
        // This step can stop the delete: in the first row it returns false, and the header, the
        // stock and the list of calls stay as they were.
        d.confirmarEliminar = [&](CicloDocumento&) { return seguir; };
        d.stockTomado = [&](CicloDocumento&, std::int32_t numero) {
            mostrados.push_back(-numero);
            return tomado;
        };
        CicloDocumento ciclo(vista, d);
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        QCOMPARE(mostrados, std::vector<std::int32_t>{1500001});
        e->ui.Responder(Respuesta::Si);
        ciclo.elimina_registro();
        // With the stock taken, A gets its 2 units back, 12; when the kind says it wasn't, A stays
        // at 10 even though the note is deleted just the same.
        QCOMPARE(Existencias(), existencias);
        QCOMPARE(Cuenta("SELECT COUNT(*) FROM [Cabecera Albaranes de Venta]"), quedan);
        // Two entries after a delete: the opening show and the stock question. The table is then
        // empty, so no other document is shown. A stopped delete doesn't get as far as asking.
        QCOMPARE(mostrados.size(), std::size_t(seguir ? 2 : 1));
    }

    // The retention box the kind names reaches the totals; early-payment
    // rows write the percentage they make into the Descuento PP box.
    void retencionYProntoPago() {
        pruebas::Documento(kAlbaranes, 1500001, {{QStringLiteral("Fecha"), db::Valor(QDate(2015, 2, 3))}, {QStringLiteral("Cliente"), 1}},
                           {{QStringLiteral("A"), 1, 1000, 0, 21, 0}});
        VistaGrabada vista(kAlbaranes);
        DatosDocumento d = DatosDocVentas(kAlbaranes);
        // Names the box the totals read the percentage from. It is set on a copy of the kind's
        // data before the cycle is built from it.
        d.cajaRetencion = 27;
        CicloDocumento ciclo(vista, d);
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        vista.Escribir(27, QStringLiteral("15"));
        ciclo.calcula_totales();
        // 15 % of 1000 is 150; the total is 1000 + 21 % - 150 = 1060. The retention is worked out
        // on the amount before tax.
        QCOMPARE(ciclo.Figuras().importeRetencion, QStringLiteral("150,00"));
        QCOMPARE(ciclo.Figuras().total, QStringLiteral("1.060,00"));
        // No discount row yet, so the box reads as 0. After the row below, 20 out of 1000 makes
        // the 2 % it must show.
        QCOMPARE(ASingle(vista.Texto(20)), 0.0f);
        LineasDocumento::Fila dto;
        dto.origen = 1500042;
        dto.celdas[lineas::kDescripcion] = QStringLiteral("Dto. PP: 2% s/ 1.000,00");
        dto.celdas[lineas::kCantidad] = QStringLiteral("-1");
        dto.celdas[lineas::kPrecio] = QStringLiteral("20,00");
        ciclo.Lineas().AnadirFila(dto);
        // Totals are asked for by hand after adding the row, as the model was changed directly.
        // This call writes to a box besides working out the figures.
        ciclo.calcula_totales();
        QCOMPARE(ASingle(vista.Texto(20)), 2.0f);
        QCOMPARE(ciclo.Figuras().importeDtoPP, QStringLiteral("20,00"));
    }

    // Cancel drops the edits or the addition and shows the stored document.
    void cancelar_data() {
        QTest::addColumn<bool>("anadir");
        QTest::newRow("añadiendo") << true;
        QTest::newRow("con cambios") << false;
    }
    void cancelar() {
        QFETCH(bool, anadir);
        Presupuestos({1500001, 1500002});
        Ventana v;
        v.ciclo.primer_registro();
        // Both rows type in the same box, once over a new document and once over the stored one,
        // and must end alike.
        if (anadir) v.ciclo.anade_registro();
        v.vista.Escribir(14, QStringLiteral("Otra"));
        v.ciclo.cancela_registro();
        QVERIFY(!v.ciclo.enAlta());
        QVERIFY(!v.ciclo.modificado());
        // The document shown before, 15/00001, and not the last one: the window is moved to the
        // first before adding, so the two can be told apart.
        QCOMPARE(v.Numero(), QStringLiteral("15/00001"));
        QCOMPARE(v.vista.Texto(14), QString());
        QCOMPARE(Cabeceras(), 2);
    }

    // A show that fails after the header leaves nothing changed and Guardar
    // locked: the boxes' writes are no edit, so a save cannot replace the
    // stored lines with the ones the show never reached.
    void muestraCortada_data() {
        QTest::addColumn<bool>("alMostrar");  // the kind's end of the show fails, else its rows on show
        QTest::newRow("filas al mostrar") << false;
        QTest::newRow("al mostrar") << true;
    }
    void muestraCortada() {
        QFETCH(bool, alMostrar);
        Presupuestos({1500001, 1500002});
        DatosDocumento datos = DatosDocVentas(kPresupuestos);
        // Off while the window opens, so the first show works and there is a whole document on
        // screen; turned on for the move. The functions below hold it by reference, and it
        // outlives the cycle that calls them.
        bool fallar = false;
        const auto falla = [&] {
            if (fallar) throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("mostrar"));
        };
        // The two rows break the show at different steps, both after the header boxes are written:
        // one in the kind's final step, the other where it may add rows of its own.
        if (alMostrar) datos.alMostrar = [&](CicloDocumento&, std::int32_t) { falla(); };
        else datos.filasAlMostrar = [&](CicloDocumento&, std::int32_t, std::vector<LineasDocumento::Fila>&) { falla(); };
        VistaGrabada vista(kPresupuestos);
        CicloDocumento ciclo(vista, std::move(datos));
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        fallar = true;
        e->ui.Responder(Respuesta::Aceptar);
        ciclo.primer_registro();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº 5")));
        // The header of the first document is already on screen when the show fails. This is the
        // dangerous state: new header, lines not loaded, so the window must not offer to save it.
        QCOMPARE(vista.Texto(cajas::kNumero), QStringLiteral("00001"));
        QVERIFY(!ciclo.modificado());
        QVERIFY(!ciclo.enAlta());
        QCOMPARE(vista.botones[QStringLiteral("guardar")], false);
        // A save now must write nothing at all. The line counts below confirm it for both
        // documents, the one left and the one half shown.
        const long long antes = Cambios();
        ciclo.guarda_registro();
        QCOMPARE(Cambios(), antes);
        QCOMPARE(LineasDe(1500001), 2);
        QCOMPARE(LineasDe(1500002), 2);
        // Shown again whole once the show works: a typed edit saves as ever.
        fallar = false;
        // Refresh starts from the number on screen and shows 15/00001 again, this time with its
        // two lines, so the failure doesn't lock the window for good.
        ciclo.actualiza_fichero();
        QCOMPARE(ciclo.Lineas().Filas(), 2);
        vista.Escribir(14, QStringLiteral("Soria"));
        ciclo.guarda_registro();
        QCOMPARE(Campo(1500001, QStringLiteral("Poblacion")), QStringLiteral("Soria"));
        QCOMPARE(LineasDe(1500001), 2);
    }

    // The stored lines, read in the order of their Linea, go each to the row
    // of its Linea; one outside 1..n goes after them in the order read.
    void lineasEnSuFila_data() {
        QTest::addColumn<QList<int>>("lineas");  // the Linea of the articles L0, L1, ... as stored
        QTest::addColumn<QStringList>("filas");  // the articles of the rows shown
        QTest::newRow("en orden") << QList<int>{1, 2, 3} << QStringList{"L0", "L1", "L2"};
        // Read by Linea the articles come as L3, L1, L2, L0, each to its own row. The order they
        // were stored in doesn't matter.
        QTest::newRow("guardadas al revés") << QList<int>{4, 2, 3, 1} << QStringList{"L3", "L1", "L2", "L0"};
        // With three lines only 2 is within 1..3; 5 and 9 go after it. No blank row is left for
        // the missing numbers.
        QTest::newRow("huecos") << QList<int>{2, 5, 9} << QStringList{"L0", "L1", "L2"};
        // Read as 0, 1, 3: L2 has no row of its own and waits, L1 and L0 are placed, and L2 ends
        // last although it was read first. The negative number below is treated the same way.
        QTest::newRow("cero") << QList<int>{3, 1, 0} << QStringList{"L1", "L0", "L2"};
        QTest::newRow("negativa") << QList<int>{-1, 2} << QStringList{"L1", "L0"};
    }
    void lineasEnSuFila() {
        QFETCH(QList<int>, lineas);
        QFETCH(QStringList, filas);
        // The lines are read from their table by number, without a window and without a header on
        // file, so the order under test is that of LeerLineas alone.
        const QString tabla = QStringLiteral("Lineas ") + kAlbaranes;
        QStringList mostradas;
        // An error from the file is turned into a failure of this row with its description;
        // uncaught, it would leave the test function and take the rest of the run with it.
        try {
            for (int k = 0; k < lineas.size(); ++k)
                Bd().Execute(db::SentenciaSql("INSERT INTO %1 (Numero, Linea, Articulo, Cantidad) VALUES (2600001, ?, ?, 1)",
                                              {db::Identificador::De(tabla)}),
                             {db::Valor(lineas[k]), db::Valor(QStringLiteral("L%1").arg(k))});
            for (const LineasDocumento::Fila& f : CicloDocumento::LeerLineas(tabla, 2600001, 2)) mostradas << f.celdas[lineas::kArticulo];
        } catch (const ErrorSistema& e) {
            QFAIL(qPrintable(e.Descripcion()));
        }
        QCOMPARE(mostradas, filas);
    }

    // Invoices of a series go in date order and in the series' year: a save
    // of a date before the invoice before it, or of another year, asks
    // first; No keeps the invoice being entered, its date box focused.
    void fechaFueraDeOrden_data() {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("pregunta");  // none: saved unasked
        QTest::addColumn<Respuesta>("respuesta");
        const QString orden = QStringLiteral("Las facturas de una serie han de seguir el orden de sus fechas. ¿Desea guardarla con esta fecha?");
        const QString anterior = QStringLiteral("La factura 27/00002 tiene fecha 02-01-2027, anterior a la de la factura 27/00001 (04-01-2027).\n") + orden;
        QTest::newRow("anterior, no") << "27" << "00002" << "02-01-2027" << anterior << Respuesta::No;
        QTest::newRow("anterior, sí") << "27" << "00002" << "02-01-2027" << anterior << Respuesta::Si;
        QTest::newRow("otro año") << "26" << "00001" << "04-01-2027"
                                  << QStringLiteral("La fecha 04-01-2027 no es del año de la serie 26 (2026).\n") + orden << Respuesta::Si;
        // Both reasons hold, and they come in one question, one sentence each, with the closing
        // sentence once. The user answers a single time.
        QTest::newRow("anterior y otro año") << "27" << "00002" << "04-01-2026"
                                             << QStringLiteral("La factura 27/00002 tiene fecha 04-01-2026, anterior a la de la factura "
                                                               "27/00001 (04-01-2027).\nLa fecha 04-01-2026 no es del año de la serie 27 (2027).\n") +
                                                    orden
                                             << Respuesta::No;
        // The same day as the invoice before it counts as in order; only an earlier date asks.
        QTest::newRow("en orden") << "27" << "00002" << "04-01-2027" << QString() << Respuesta::Si;
        // 27/00000 comes before the stored 27/00001, so no invoice precedes it and its date isn't
        // compared with the later one.
        QTest::newRow("la primera de la serie") << "27" << "00000" << "01-01-2027" << QString() << Respuesta::Si;
    }
    void fechaFueraDeOrden() {
        QFETCH(QString, serie);
        QFETCH(QString, numero);
        QFETCH(QString, fecha);
        QFETCH(QString, pregunta);
        QFETCH(Respuesta, respuesta);
        const QString kFacturas = QStringLiteral("Facturas de Venta");
        Clientes();
        // Stored with the date 04-01-2027, the one the questions quote; Documento's usual date
        // would put it in 2015, outside its own series' year.
        Documento(kFacturas, 2700001, {{QStringLiteral("Fecha"), db::Valor(QDate(2027, 1, 4))}});
        VistaGrabada vista(kFacturas);
        CicloDocumento ciclo(vista, DatosFacVentas(kFacturas));
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        ciclo.anade_registro();
        vista.Escribir(cajas::kSerie, serie);
        vista.Escribir(cajas::kNumero, numero);
        vista.Escribir(cajas::kFecha, fecha);
        vista.Escribir(4, QStringLiteral("1"));
        // An answer is queued only for the rows that expect a question, so one that comes up
        // unexpectedly finds none waiting.
        if (!pregunta.isEmpty()) e->ui.Responder(respuesta);
        ciclo.guarda_registro();
        QCOMPARE(e->Textos(), pregunta.isEmpty() ? QStringList() : QStringList{pregunta});
        if (!pregunta.isEmpty()) QCOMPARE(e->ui.Mensajes().at(0).botones, ui::Botones::SiNo);
        const bool guardada = pregunta.isEmpty() || respuesta == Respuesta::Si;
        QCOMPARE(Cabeceras(kFacturas), guardada ? 2 : 1);
        // After No the invoice isn't lost: it is still being entered, with the date as typed and
        // the cursor on it, ready to be corrected.
        QCOMPARE(ciclo.enAlta(), !guardada);
        if (!guardada) {
            QCOMPARE(vista.foco, cajas::kFecha);
            QCOMPARE(vista.Texto(cajas::kFecha), fecha);
        }
    }

    // Another desk saves an invoice of the series while the question is
    // open: the save reads the series again inside its transaction, finds
    // another invoice before this one dated after it, and writes nothing.
    void fechaFueraDeOrdenEntretanto() {
        const QString kFacturas = QStringLiteral("Facturas de Venta");
        Clientes();
        Documento(kFacturas, 2700001, {{QStringLiteral("Fecha"), db::Valor(QDate(2027, 1, 4))}});
        VistaGrabada vista(kFacturas);
        CicloDocumento ciclo(vista, DatosFacVentas(kFacturas));
        vista.ciclo = &ciclo;
        ciclo.Cargar();
        ciclo.anade_registro();
        vista.Escribir(cajas::kSerie, QStringLiteral("27"));
        // Leaves 27/00002 free on purpose, for the other desk to store an invoice between the last
        // one on file and this one.
        vista.Escribir(cajas::kNumero, QStringLiteral("00003"));
        vista.Escribir(cajas::kFecha, QStringLiteral("02-01-2027"));
        vista.Escribir(4, QStringLiteral("1"));
        // The watcher runs at each message, and this save brings up two. The mark keeps the other
        // desk from inserting the same invoice again at the second, and shows later that it ran at
        // all.
        bool hecho = false;
        e->ui.Vigilar([&] {
            // At the question: the other desk's save.
            if (!hecho) {
                hecho = true;
                pruebas::OtroPrograma otro(gRutaEmpresa);
                if (otro.Sql("INSERT INTO [Cabecera Facturas de Venta] (Numero, Fecha, Cliente, Moneda) VALUES (2700002, '2027-01-08', 1, 2)") !=
                    SQLITE_OK)
                    return QStringLiteral("no escrita");
            }
            return QString();
        });
        // Yes to the date question and then Accept to the notice that the series has changed: the
        // Yes was given for a state of the file that no longer holds.
        e->ui.Responder(Respuesta::Si);
        e->ui.Responder(Respuesta::Aceptar);
        ciclo.guarda_registro();
        // Taken off before the second save, which must run with nobody else writing. The watcher
        // also refers to a local of this test.
        e->ui.Vigilar({});
        QVERIFY(hecho);
        QCOMPARE(e->Textos(), (QStringList{QStringLiteral("La factura 27/00003 tiene fecha 02-01-2027, anterior a la de la factura 27/00001 "
                                                          "(04-01-2027).\nLas facturas de una serie han de seguir el orden de sus fechas. "
                                                          "¿Desea guardarla con esta fecha?"),
                                           kFechaSerieCambiada}));
        QCOMPARE(pruebas::FilasConsulta("SELECT Numero FROM [Cabecera Facturas de Venta] ORDER BY 1"), (QStringList{"2700001", "2700002"}));
        QVERIFY(ciclo.enAlta());
        // The refusal comes from inside the save's transaction, so it has to be closed on that way
        // out too; left open, it would hold the file and swallow the next save.
        QVERIFY(!db::HayTransaccionAbierta());
        // Saved again, the question names what is stored now.
        e->ui.Responder(Respuesta::Si);
        // The same invoice, untouched, is asked about again from the start. The question now names
        // 27/00002 of 08-01-2027, and this time the Yes holds and the third invoice is stored.
        ciclo.guarda_registro();
        QVERIFY2(e->Textos().last().startsWith(QStringLiteral("La factura 27/00003 tiene fecha 02-01-2027, anterior a la de la factura 27/00002 (08-01-2027).")),
                 qPrintable(e->Textos().last()));
        QCOMPARE(Cabeceras(kFacturas), 3);
    }

    // A date typed in a new document proposes its year's series and that
    // series' next number while the series is the one proposed; a series
    // the user typed stays.
    void serieDeLaFecha_data() {
        QTest::addColumn<bool>("serieTecleada");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("numero");
        // No document of series 31 is stored, so its next number is 00001. A date of 2027 keeps
        // the series and number proposed, and one that isn't a date changes nothing.
        QTest::newRow("serie propuesta") << false << "04-01-2031" << "31/00001";
        QTest::newRow("serie tecleada") << true << "04-01-2031" << "27/00005";
        QTest::newRow("fecha del año de la serie") << false << "04-01-2027" << "27/00005";
        QTest::newRow("fecha no válida") << false << "40-01-2031" << "27/00005";
    }
    void serieDeLaFecha() {
        QFETCH(bool, serieTecleada);
        QFETCH(QString, fecha);
        QFETCH(QString, numero);
        // A single document of series 27, whose number gives the 27/00005 proposed on adding, and
        // so a value that can't be mistaken for the first number of a new series.
        Presupuestos({2700004});
        Ventana v;
        v.ciclo.anade_registro();
        QCOMPARE(v.Numero(), QStringLiteral("27/00005"));  // the series of the one shown
        if (serieTecleada) {
            // The user types the very series that was proposed: the boxes look the same in both
            // cases, and it is SerieElegida that makes the difference.
            v.vista.Escribir(cajas::kSerie, QStringLiteral("27"));
            v.ciclo.SerieElegida();
        }
        v.vista.Escribir(cajas::kFecha, fecha);
        // Called by hand after the text is written, as the window would when the date box is left;
        // the proposal is revised here and not with each character typed.
        v.ciclo.FechaTecleada();
        QCOMPARE(v.Numero(), numero);
    }
};

REGISTRAR_PRUEBA(PruebaCicloDocumento)

}  // namespace PRUEBA_UNICA

#include "tst_CicloDocumento.moc"
