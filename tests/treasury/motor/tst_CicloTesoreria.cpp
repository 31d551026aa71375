// The record cycle of the receipt and payment window and of the income and
// expense window without widgets: a view of plain values stands for the
// boxes, the state list and the name labels; messages are answered through
// the scripted interface.

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "support/RemesaRetenida.h"
#include "treasury/CicloTesoreria.h"
#include "treasury/motor/VistaTesoreria.h"

#include <QDate>
#include <QDir>
#include <map>

namespace PRUEBA_UNICA {

using namespace tesoreria;
using ui::Respuesta;

namespace {

using VistaPrueba = pruebas::VistaTesoreria;

// Income and expense tables differ from the receipt ones in shape: their date column is Fecha
// instead of Vencimiento, and the helpers and tests below write and check no state or link for
// them. This test decides which columns a fixture row gets.
bool EsIngresoGasto(const QString& tabla) { return tabla == QLatin1String("Ingresos") || tabla == QLatin1String("Gastos"); }

// Whatever is not Ingresos or Gastos goes to the receipt texts, even a name that is no table of
// the window. The "ninguna" row of textos relies on that to see what an unknown table yields.
TextosTesoreria TextosDe(const QString& tabla) {
    return EsIngresoGasto(tabla) ? TextosIngresosGastos(tabla) : TextosRecibosPagos(tabla);
}

// A cycle on its view over the fixture company, loaded.
struct Ventana {
    // The view has to be declared before the cycle: members are built in declaration order, and
    // the cycle's constructor is handed a reference to the view.
    VistaPrueba vista;
    CicloTesoreria ciclo;
    explicit Ventana(const QString& tabla) : ciclo(vista, TextosDe(tabla)) {
        // The view needs its way back to the cycle before Cargar, because putting text into a box
        // below the state list calls CampoCambiado through this pointer, and loading a row fills
        // those boxes.
        vista.ciclo = &ciclo;
        // With rows in the table, loading shows the last one in key order: with keys 1, 2 and 3
        // the window opens on 3. Tests that need another row move there first.
        ciclo.Cargar();
    }
    QString Clave() const { return vista.Texto(0); }
    // The date box has a different index in each kind of window, so it is read from the texts of
    // the cycle and not fixed here.
    int Fecha() const { return ciclo.TextosTabla().cajaFecha; }
};

const QString kRecibos = QStringLiteral("Recibos de Clientes");

// A row of a receipt table: key, amount, due date and currency.
void Recibo(const QString& tabla, int clave, double importe, const QDate& vence, int moneda = 2,
            const QString& estado = QStringLiteral("Pendiente"), qint64 enlace = 0) {
    // The texts also name the table's columns: entry 9 is the key column and entry 13 the link
    // column. That lets one helper fill all the receipt tables.
    const TextosTesoreria t = TextosDe(tabla);
    pruebas::Fila f(BaseDatosCompartida(), tabla);
    // The amount goes in as a single-precision value. The whole amounts used by the tests are
    // exact in it, so comparing them later as doubles holds; an amount such as 0.1 would not
    // compare equal.
    f.Con(t.textos[9], clave).Con(QStringLiteral("Importe"), db::Valor(static_cast<float>(importe)));
    f.Con(QStringLiteral("Moneda"), db::Valor(static_cast<std::int16_t>(moneda)));
    if (EsIngresoGasto(tabla)) {
        f.Con(QStringLiteral("Fecha"), db::Valor(vence));
    } else {
        f.Con(QStringLiteral("Vencimiento"), db::Valor(vence)).Con(QStringLiteral("Estado"), estado);
        // The link is series times 100000 plus sequence, as in 1500001, too big for the 16 bits
        // used for the currency, hence the long value. Zero stands for no link.
        f.Con(t.textos[13], db::Valor::Largo(enlace));
    }
    // The row must be stored before the Ventana of the test is built, since the constructor
    // already loads the table.
    f.Guardar();
}

// Reads the stored value straight from the table, so a test can tell what was saved from what the
// boxes show. Table and column names cannot be bound as parameters and go in as identifiers; the
// key is bound. The caller picks the type with Entero, Doble, Texto or Fecha.
db::Valor Columna(const QString& tabla, const QString& columna, int clave) {
    const TextosTesoreria t = TextosDe(tabla);
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT %1 FROM %2 WHERE %3 = ?", {db::Identificador::De(columna), db::Identificador::De(tabla),
                                                                                          db::Identificador::De(t.textos[9])}),
                                        {db::Valor(clave)});
}

long long Filas(const QString& tabla) {
    return BaseDatosCompartida().Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(tabla)})).Entero();
}

// Tests choose tables by position: 5 is the employees' payments, 6 the income and 7 the expenses,
// and textos_data uses all eight. A new table belongs at the end, or those indexes shift.
const QStringList kTablas = {
    QStringLiteral("Recibos de Clientes"), QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Pagos a Proveedores"),
    QStringLiteral("Pagos de Notas de Compra"), QStringLiteral("Pagos a Representantes"), QStringLiteral("Pagos a Empleados"),
    QStringLiteral("Ingresos"), QStringLiteral("Gastos")};

// Makes one data row for each table and names it after the table, so a failure says which one
// broke.
void FilasDeTablas() {
    QTest::addColumn<QString>("tabla");
    for (const QString& t : kTablas) QTest::newRow(qPrintable(t)) << t;
}

}  // namespace

// Qt Test runs each private slot as a test, takes the rows of a data-driven one from the slot with
// the same name plus _data, and calls init and cleanup around every row. Each row therefore starts
// on a new company with its own scripted answers, and nothing may be carried from one row to the
// next.
class PruebaCicloTesoreria : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    void init() {
        // The reset comes before the assignments below, because a later one could undo the company
        // path and the state they set.
        pruebas::ReiniciarVariables();
        gRutaEmpresa = pruebas::CrearEmpresa(1);
        // Currency 2, the default of the Recibo helper, is the main one from here on. Expected
        // texts such as "100,50" and "Euros" depend on it; the moneda test overrides it.
        pruebas::MonedaEnEuros();
        // The state a new receipt starts with; anadeEnTablaVacia looks for this same word in the
        // list and in the saved row.
        gEstadoRecibos = QStringLiteral("Pendiente");
        e = std::make_unique<pruebas::Entorno>();
    }
    void cleanup() {
        // The messages are checked while the environment that recorded them still exists. The
        // pointer can be empty if init did not get as far as creating it.
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        // Closed after each test so that the next one does not go on working with this test's
        // company.
        CerrarBaseDatosCompartida();
    }

    // The words and captions each table makes of the window.
    void textos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("titular");
        QTest::addColumn<QString>("enlace");
        QTest::addColumn<bool>("banco");
        QTest::addColumn<QString>("nombreTitular");  // owner's table.column
        // The name keeps its trailing space because the messages join it directly to the next
        // word: "El " + "recibo " + "actual" gives "El recibo actual".
        QTest::newRow("recibos") << kTablas[0] << "recibo " << "Numero Recibo:" << "Cliente:" << "Factura:" << true << "Clientes.Razon Social";
        QTest::newRow("cobros notas") << kTablas[1] << "cobro " << "Numero Cobro:" << "Cliente:" << "Factura:" << false << "Clientes.Razon Social";
        QTest::newRow("proveedores") << kTablas[2] << "pago " << "Numero Pago:" << "Proveedor:" << "Factura:" << false << "Proveedores.Razon Social";
        QTest::newRow("pagos notas") << kTablas[3] << "pago " << "Numero Pago:" << "Proveedor:" << "Factura:" << false << "Proveedores.Razon Social";
        QTest::newRow("representantes") << kTablas[4] << "pago " << "Numero Pago:" << "Representante:" << "Factura:" << false << "Representantes.Nombre";
        QTest::newRow("empleados") << kTablas[5] << "pago " << "Numero Pago:" << "Empleado:" << "P.Trabajo:" << false << "Empleados.Nombre";
        // Income and expenses have no owner, so both the owner's table and its column are empty
        // and the joined text is just the dot.
        QTest::newRow("ingresos") << kTablas[6] << "ingreso " << "Numero Ingreso:" << "" << "" << false << ".";
        QTest::newRow("gastos") << kTablas[7] << "gasto " << "Numero Gasto:" << "" << "" << false << ".";
        // "Cobros" is none of the window's tables: the name comes out empty and the key label is
        // reduced to its colon.
        QTest::newRow("ninguna") << "Cobros" << "" << ":" << "" << "" << false << ".";
    }
    void textos() {
        QFETCH(QString, tabla);
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, titular);
        QFETCH(QString, enlace);
        QFETCH(bool, banco);
        QFETCH(QString, nombreTitular);
        const TextosTesoreria t = TextosDe(tabla);
        QCOMPARE(t.textos[0], tabla);
        QCOMPARE(t.textos[1], nombre);
        QCOMPARE(t.etiquetaClave, clave);
        QCOMPARE(t.etiquetaTitular, titular);
        QCOMPARE(t.etiquetaEnlace, enlace);
        QCOMPARE(t.banco, banco);
        // Owner's table and name column are compared as one string, so a single data column covers
        // both entries.
        QCOMPARE(t.textos[10] + QLatin1Char('.') + t.textos[12], nombreTitular);
        QCOMPARE(t.mensajeModificado,
                 QStringLiteral("El ") + nombre + QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        // An unknown table is checked for its texts alone; no window is loaded on it.
        if (!t.conocida) return;
        Ventana v(tabla);
        QCOMPARE(v.ciclo.mensaje_guardar(), QStringLiteral("¿Guardar los datos del ") + nombre + QStringLiteral("actual?"));
    }

    // Add on an empty table: key 1, today in the date boxes, the company's
    // state and the main currency's text; saved, the row holds them.
    void anadeEnTablaVacia_data() { FilasDeTablas(); }
    void anadeEnTablaVacia() {
        QFETCH(QString, tabla);
        Ventana v(tabla);
        // In the empty state adding is the way forward and there is nothing to delete, which is
        // what these two buttons show.
        QCOMPARE(v.vista.botones[QStringLiteral("añadir")], true);
        QCOMPARE(v.vista.botones[QStringLiteral("eliminar")], false);
        v.ciclo.anade_registro();
        QVERIFY(v.ciclo.anadiendo());
        QCOMPARE(v.Clave(), QStringLiteral("1"));
        // The proposed key gets the focus, so the user can type over it at once.
        QCOMPARE(v.vista.foco, 0);
        const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        QCOMPARE(v.vista.Texto(v.Fecha()), hoy);
        // A name label has the index of its box added to kEtiNombre; position 1 holds the text of
        // the currency.
        QCOMPARE(v.vista.Texto(kEtiNombre + 1), QStringLiteral("Euros"));
        if (!EsIngresoGasto(tabla)) {
            QCOMPARE(v.vista.Texto(recibo::kFechaLibramiento), hoy);
            QCOMPARE(v.vista.Texto(kEstado), QStringLiteral("Pendiente"));
        }
        // Typed with a decimal comma and a single decimal: it is stored as 100.5 and, once saved,
        // shown again as "100,50" with the two decimals of the euro.
        v.vista.Escribir(recibo::kImporte, QStringLiteral("100,5"));
        v.ciclo.guarda_registro();
        QVERIFY(!v.ciclo.anadiendo());
        QCOMPARE(Filas(tabla), 1LL);
        // No box was given a currency here; the 2 comes from the company's main currency.
        QCOMPARE(Columna(tabla, QStringLiteral("Moneda"), 1).Entero(), 2LL);
        QCOMPARE(Columna(tabla, QStringLiteral("Importe"), 1).Doble(), 100.5);
        QCOMPARE(v.vista.Texto(recibo::kImporte), QStringLiteral("100,50"));
        if (!EsIngresoGasto(tabla)) QCOMPARE(Columna(tabla, QStringLiteral("Estado"), 1).Texto(), QStringLiteral("Pendiente"));
    }

    // A key that exists: the message, the next free key, nothing stored.
    void claveExistente() {
        Recibo(kRecibos, 12, 100, QDate(2026, 3, 1));
        Ventana v(kRecibos);
        v.ciclo.anade_registro();
        // Adding after key 12 proposes 13; the user types 12 over it, which collides with the
        // stored row. The refused save puts 13 back and stays in adding mode, so a second save
        // could go through.
        v.vista.Escribir(recibo::kClave, QStringLiteral("12"));
        // Answers are queued before the command that asks, because the message is answered while
        // the command is still running.
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Este código ya existe.")});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, kRecibos);
        QCOMPARE(v.Clave(), QStringLiteral("13"));
        QVERIFY(v.ciclo.anadiendo());
        QCOMPARE(Filas(kRecibos), 1LL);
    }

    // The boxes a save requires: the key while adding, the date always.
    void obligatorios_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<bool>("anadir");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("mensaje");
        // The box number serves twice: it is the box emptied and the one that must get the focus.
        // The message is the box's label, colon included, followed by the fixed text, so the date
        // reads "Vencimiento:" or "Fecha:" according to the table.
        QTest::newRow("clave al añadir") << kRecibos << true << 0 << "Numero Recibo:. Campo a rellenar obligatorio.";
        QTest::newRow("vencimiento al añadir") << kRecibos << true << 6 << "Vencimiento:. Campo a rellenar obligatorio.";
        QTest::newRow("vencimiento al modificar") << kRecibos << false << 6 << "Vencimiento:. Campo a rellenar obligatorio.";
        QTest::newRow("pago clave") << kTablas[5] << true << 0 << "Numero Pago:. Campo a rellenar obligatorio.";
        QTest::newRow("ingreso fecha") << kTablas[6] << true << 4 << "Fecha:. Campo a rellenar obligatorio.";
        QTest::newRow("gasto fecha al modificar") << kTablas[7] << false << 4 << "Fecha:. Campo a rellenar obligatorio.";
    }
    void obligatorios() {
        QFETCH(QString, tabla);
        QFETCH(bool, anadir);
        QFETCH(int, caja);
        QFETCH(QString, mensaje);
        // Row 12 is the one shown when modifying and a bystander when adding. In both cases it
        // must keep its date, and the table its single row.
        Recibo(tabla, 12, 100, QDate(2026, 3, 1));
        Ventana v(tabla);
        if (anadir) v.ciclo.anade_registro();
        v.vista.Escribir(caja, QString());
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(v.vista.foco, caja);
        QCOMPARE(Filas(tabla), 1LL);
        QCOMPARE(Columna(tabla, v.ciclo.TextosTabla().ingresosGastos ? QStringLiteral("Fecha") : QStringLiteral("Vencimiento"), 12)
                     .Fecha(),
                 QDate(2026, 3, 1));
        // The two modes exclude each other: typing while adding does not mark the row as modified,
        // and a refused save leaves whichever mode was on.
        QVERIFY(v.ciclo.anadiendo() == anadir && v.ciclo.modificado() == !anadir);
    }

    // The question before a changed row is left, from every command that
    // asks: Yes saves and goes on, No drops and goes on, Cancel stays; a Yes
    // whose save is refused by a check stops the command.
    void preguntaGuardar_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("vaciar");  // the due date emptied: the save is refused
        QTest::addColumn<QString>("clave");  // shown after
        QTest::addColumn<QString>("importe");  // stored for row 2
        const QStringList ordenes = {"anterior", "primero", "anadir", "actualizar", "buscar", "orden", "cerrar"};
        for (const QString& o : ordenes) {
            const QByteArray n = o.toUtf8();
            // Where each command ends from row 2 of keys 1, 2 and 3: adding proposes 4, refreshing
            // stays on 2, the search goes to the chosen 3 and closing leaves 2 on screen.
            // Previous, first and the change of order all reach 1, since changing the order goes
            // to its first row.
            const QString tras = o == "anadir" ? "4" : o == "actualizar" ? "2" : o == "buscar" ? "3" : o == "cerrar" ? "2" : "1";
            QTest::newRow((n + " si").constData()) << o << int(Respuesta::Si) << false << tras << "7";
            QTest::newRow((n + " no").constData()) << o << int(Respuesta::No) << false << tras << "20";
            QTest::newRow((n + " cancelar").constData()) << o << int(Respuesta::Cancelar) << false << "2" << "20";
            // Here Yes leads to a save that the empty due date blocks, so the outcome matches
            // Cancel: still on row 2 and 20 still stored.
            QTest::newRow((n + " si rechazado").constData()) << o << int(Respuesta::Si) << true << "2" << "20";
        }
    }
    void preguntaGuardar() {
        QFETCH(QString, orden);
        QFETCH(int, respuesta);
        QFETCH(bool, vaciar);
        QFETCH(QString, clave);
        QFETCH(QString, importe);
        Recibo(kRecibos, 1, 10, QDate(2026, 1, 1));
        Recibo(kRecibos, 2, 20, QDate(2026, 1, 2));
        Recibo(kRecibos, 3, 30, QDate(2026, 1, 3));
        Ventana v(kRecibos);
        // The window opens on row 3; the middle row is used so that the search and the moves to
        // other rows visibly change the key.
        v.ciclo.anterior_registro();
        QCOMPARE(v.Clave(), QStringLiteral("2"));
        v.vista.Escribir(recibo::kImporte, QStringLiteral("7"));
        if (vaciar) v.vista.Escribir(recibo::kVencimiento, QString());
        e->ui.Responder(static_cast<Respuesta>(respuesta));
        // A refused save shows a second message, the one about the required box, and its answer
        // must be queued after the Yes.
        if (vaciar) e->ui.Responder(Respuesta::Aceptar);
        v.vista.elegido = QStringLiteral("3");
        if (orden == "anterior") v.ciclo.anterior_registro();
        else if (orden == "primero") v.ciclo.primer_registro();
        else if (orden == "anadir") v.ciclo.anade_registro();
        else if (orden == "actualizar") v.ciclo.actualiza_fichero();
        else if (orden == "buscar") v.ciclo.busca_registro();
        else if (orden == "orden") {
            // The order button is changed first because the cycle asks the view which order is
            // pressed.
            v.vista.ordenCodigo = false;
            v.ciclo.orden_nombre();
        } else if (v.ciclo.pregunta_guardar() == false) v.ciclo.salir();
        QCOMPARE(e->ui.Mensajes().at(0).texto, QStringLiteral("El recibo actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        QCOMPARE(e->ui.Mensajes().at(0).botones, ui::Botones::SiNoCancelar);
        QCOMPARE(v.Clave(), clave);
        QCOMPARE(FormatearValor(Columna(kRecibos, QStringLiteral("Importe"), 2)), importe);
        const bool sigue = respuesta != int(Respuesta::Cancelar) && !vaciar;
        // pregunta_guardar returns false when the command may go on, so salir is reached after Yes
        // or No, and not after Cancel or a refused save.
        QCOMPARE(v.vista.cierres, orden == "cerrar" && sigue ? 1 : 0);
        if (!sigue) {
            // The window as it was: the typed amount and the changed state.
            QCOMPARE(v.vista.Texto(recibo::kImporte), QStringLiteral("7"));
            QVERIFY(v.ciclo.modificado());
        }
    }

    // Delete asks with the key and the amount; the first row leads to the
    // new first row, the only one to the empty state.
    void elimina_data() {
        QTest::addColumn<QStringList>("claves");
        QTest::addColumn<QString>("despues");  // key shown after; empty: the empty state
        QTest::newRow("primero de varios") << QStringList{"12", "15"} << "15";
        QTest::newRow("último de varios") << QStringList{"10", "12"} << "10";
        QTest::newRow("único") << QStringList{"12"} << "";
    }
    void elimina() {
        QFETCH(QStringList, claves);
        QFETCH(QString, despues);
        // The key doubles as the day of the due date, so key order and due-date order agree; keys
        // must stay within 1 to 31.
        for (const QString& c : claves) Recibo(kRecibos, c.toInt(), 100, QDate(2026, 1, c.toInt()));
        Ventana v(kRecibos);
        // Loading shows the last row. With 12 and 15 the window has to move back to 12, while with
        // 10 and 12 it is already there.
        if (claves.first() == QLatin1String("12")) v.ciclo.primer_registro();
        QCOMPARE(v.Clave(), QStringLiteral("12"));
        e->ui.Responder(Respuesta::Si);
        v.ciclo.elimina_registro();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Confirma la eliminación del recibo \n12 - 100,00")});
        QCOMPARE(e->ui.Mensajes().at(0).botones, ui::Botones::SiNo);
        QCOMPARE(Filas(kRecibos), static_cast<long long>(claves.size() - 1));
        // Deleting 12 leaves 15 when it was the first of two, 10 when it was the last, and an
        // empty key box when it was the only row.
        QCOMPARE(v.Clave(), despues);
        QCOMPARE(v.ciclo.hay_registros(), !despues.isEmpty());
        if (despues.isEmpty()) QCOMPARE(v.vista.botones[QStringLiteral("añadir")], true);
    }

    // The four moves at both ends, in key and in due-date order.
    void movimientos_data() {
        QTest::addColumn<bool>("porVencimiento");
        QTest::addColumn<QStringList>("pasos");  // move:key shown
        // Keys 1, 2, 3 fall due on the 3rd, the 1st and the 2nd.
        QTest::newRow("número") << false
                                << QStringList{"siguiente:3", "primero:1", "anterior:1", "siguiente:2", "ultimo:3"};
        // By due date the rows run 2, 3, 1. The repeated steps check the ends: "anterior:2" on the
        // first row and the second "siguiente:1" on the last stay where they are instead of
        // wrapping round.
        QTest::newRow("vencimiento") << true
                                     << QStringList{"primero:2", "anterior:2", "siguiente:3", "siguiente:1", "siguiente:1",
                                                    "primero:2", "ultimo:1"};
    }
    void movimientos() {
        QFETCH(bool, porVencimiento);
        QFETCH(QStringList, pasos);
        Recibo(kRecibos, 1, 10, QDate(2026, 1, 3));
        Recibo(kRecibos, 2, 20, QDate(2026, 1, 1));
        Recibo(kRecibos, 3, 30, QDate(2026, 1, 2));
        Ventana v(kRecibos);
        QCOMPARE(v.Clave(), QStringLiteral("3"));
        if (porVencimiento) {
            v.vista.ordenCodigo = false;
            v.ciclo.orden_nombre();
        }
        for (const QString& p : pasos) {
            const QString paso = p.section(QLatin1Char(':'), 0, 0);
            if (paso == "primero") v.ciclo.primer_registro();
            else if (paso == "anterior") v.ciclo.anterior_registro();
            else if (paso == "siguiente") v.ciclo.siguiente_registro();
            else v.ciclo.ultimo_registro();
            // Checked after each step, since a wrong move in the middle could be hidden by a later
            // jump to the first or last row.
            QCOMPARE(v.Clave(), p.section(QLatin1Char(':'), 1));
        }
    }

    // Refresh in due-date order positions on the first row due on or after
    // the shown due date; the search finds the chosen key in either order.
    void actualizaYBuscaPorVencimiento() {
        Recibo(kRecibos, 1, 10, QDate(2026, 1, 3));
        Recibo(kRecibos, 2, 20, QDate(2026, 1, 1));
        Recibo(kRecibos, 3, 30, QDate(2026, 1, 2));
        // Rows 3 and 4 share the due date of the 2nd. Once 3 is gone, 4 is the first row due on or
        // after that day; without it the refresh would go on to 1.
        Recibo(kRecibos, 4, 40, QDate(2026, 1, 2));
        Ventana v(kRecibos);
        v.vista.ordenCodigo = false;
        v.ciclo.orden_nombre();
        v.ciclo.siguiente_registro();
        QCOMPARE(v.Clave(), QStringLiteral("3"));
        // Deleted behind the window's back: the boxes still show row 3, and the refresh has only
        // its due date to go by.
        BaseDatosCompartida().Execute("DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo] = 3");
        v.ciclo.actualiza_fichero();
        QCOMPARE(v.Clave(), QStringLiteral("4"));
        v.vista.elegido = QStringLiteral("1");
        v.ciclo.busca_registro();
        QCOMPARE(v.Clave(), QStringLiteral("1"));
        // In key order row 1 is the first and this move would stay on it; by due date the row
        // before it is 4.
        v.ciclo.anterior_registro();  // still in due-date order
        QCOMPARE(v.Clave(), QStringLiteral("4"));
        v.vista.elegido = QStringLiteral("9");  // no such row: the shown one stays
        v.ciclo.busca_registro();
        QCOMPARE(v.Clave(), QStringLiteral("4"));
        // The move starts from 4 and reaches 1, which shows that the failed search left the
        // position alone as well as the boxes.
        v.ciclo.siguiente_registro();
        QCOMPARE(v.Clave(), QStringLiteral("1"));
    }

    // The link shows as series and sequence and is stored from both, each
    // part padded as leaving its box does.
    void enlace_data() {
        QTest::addColumn<qlonglong>("guardado");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("secuencia");
        QTest::addColumn<QString>("serieEscrita");
        QTest::addColumn<QString>("secuenciaEscrita");
        QTest::addColumn<qlonglong>("escrito");
        // The stored number is series × 100000 + sequence: 1500001 splits into 15 and 00001.
        // Typing 7 as the sequence gives 15 × 100000 + 7 = 1500007.
        QTest::newRow("factura 1 de la serie 15") << 1500001LL << "15" << "00001" << "15" << "7" << 1500007LL;
        QTest::newRow("sin enlace") << 0LL << "00" << "00000" << "9" << "00012" << 900012LL;
        // Below 100000 the series is 0 and shows as "00". With both boxes emptied the parts count
        // as zero, so the link is stored as 0, which is none.
        QTest::newRow("serie 0") << 123LL << "00" << "00123" << "" << "" << 0LL;
        QTest::newRow("serie sin secuencia") << 9900000LL << "99" << "00000" << "3" << "" << 300000LL;
    }
    void enlace() {
        QFETCH(qlonglong, guardado);
        QFETCH(QString, serie);
        QFETCH(QString, secuencia);
        QFETCH(QString, serieEscrita);
        QFETCH(QString, secuenciaEscrita);
        QFETCH(qlonglong, escrito);
        Recibo(kRecibos, 5, 10, QDate(2026, 1, 1), 2, QStringLiteral("Pagado"), guardado);
        Ventana v(kRecibos);
        QCOMPARE(v.vista.Texto(recibo::kSerie), serie);
        QCOMPARE(v.vista.Texto(recibo::kSecuencia), secuencia);
        // Typed as the user would leave it, short or empty, and without any event for leaving the
        // box: the save has to complete the parts by itself.
        v.vista.Escribir(recibo::kSerie, serieEscrita);
        v.vista.Escribir(recibo::kSecuencia, secuenciaEscrita);
        v.ciclo.guarda_registro();
        QCOMPARE(Columna(kRecibos, QStringLiteral("Factura"), 5).Entero(), escrito);
    }

    // A row keeps its currency when edited; the amount shows with its
    // currency's decimals and text; a new row takes the main currency.
    void moneda_data() {
        QTest::addColumn<int>("principal");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("importe");
        // Pesetas show no decimals and euros two, so the same 1500 reads "1.500" or "1.500,00". In
        // each row the receipt's currency is the opposite of the company's, so taking one for the
        // other is noticed.
        QTest::newRow("pesetas en empresa en euros") << 2 << 1 << "Pesetas" << "1.500";
        QTest::newRow("euros en empresa en pesetas") << 1 << 2 << "Euros" << "1.500,00";
    }
    void moneda() {
        QFETCH(int, principal);
        QFETCH(int, moneda);
        QFETCH(QString, texto);
        QFETCH(QString, importe);
        // Set before the window exists, replacing the euros that init chose.
        gMonedaPrincipal = static_cast<std::int16_t>(principal);
        // One receipt table and the income table cover both kinds of window. Each has its own
        // keys, so row 4 does not collide.
        for (const QString& tabla : {kRecibos, kTablas[6]}) {
            Recibo(tabla, 4, 1500, QDate(2026, 1, 1), moneda);
            Ventana v(tabla);
            QCOMPARE(v.vista.Texto(kEtiNombre + 1), texto);
            QCOMPARE(v.vista.Texto(recibo::kImporte), importe);
            v.vista.Escribir(recibo::kImporte, QStringLiteral("2000"));
            v.ciclo.guarda_registro();
            QCOMPARE(Columna(tabla, QStringLiteral("Moneda"), 4).Entero(), static_cast<long long>(moneda));
            QCOMPARE(Columna(tabla, QStringLiteral("Importe"), 4).Doble(), 2000.0);
            // The new row follows 4 and gets key 5. The row shown until now has the other
            // currency, which must not be carried over.
            v.ciclo.anade_registro();
            QCOMPARE(v.vista.Texto(kEtiNombre + 1), principal == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
            v.ciclo.guarda_registro();
            QCOMPARE(Columna(tabla, QStringLiteral("Moneda"), 5).Entero(), static_cast<long long>(principal));
        }
    }

    // The names beside the code boxes; a code with no row is marked.
    void nombres() {
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Empleados"))
            .Con(QStringLiteral("Codigo"), 7)
            .Con(QStringLiteral("Nombre"), QStringLiteral("Ana Pardo"))
            .Guardar();
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Cajas"))
            .Con(QStringLiteral("Codigo"), 2)
            .Con(QStringLiteral("Nombre"), QStringLiteral("Taller"))
            .Guardar();
        // Built by hand because the Recibo helper has no way to set the employee, the cash box or
        // the work.
        pruebas::Fila(BaseDatosCompartida(), kTablas[5])
            .Con(QStringLiteral("Numero Pago"), 1)
            .Con(QStringLiteral("Empleado"), 7)
            .Con(QStringLiteral("Caja"), 2)
            .Con(QStringLiteral("Obra"), 0)
            .Guardar();
        Ventana v(kTablas[5]);
        QCOMPARE(v.vista.Texto(recibo::kTitular), QStringLiteral("7"));
        QCOMPARE(v.vista.Texto(kEtiNombre + recibo::kTitular), QStringLiteral("Ana Pardo"));
        QCOMPARE(v.vista.Texto(kEtiNombre + recibo::kCaja), QStringLiteral("Taller"));
        // Code 0 means no work, so the box is blank and its label stays empty, without the mark
        // given to a code that has no row.
        QCOMPARE(v.vista.Texto(recibo::kObra), QString());  // shown empty
        QCOMPARE(v.vista.Texto(kEtiNombre + recibo::kObra), QString());  // work 0 is none
    }

    // A state the list lacks shows none chosen and is kept when saved,
    // unless the user picks one.
    void estadoFueraDeLista_data() {
        QTest::addColumn<int>("elegido");  // -1 none picked
        QTest::addColumn<QString>("guardado");
        QTest::newRow("se conserva") << -1 << "Devuelto";
        // Position 2 of the state list is "Remesa".
        QTest::newRow("elegido") << 2 << "Remesa";
    }
    void estadoFueraDeLista() {
        QFETCH(int, elegido);
        QFETCH(QString, guardado);
        Recibo(kRecibos, 1, 10, QDate(2026, 1, 1), 2, QStringLiteral("Devuelto"));
        Ventana v(kRecibos);
        // "Devuelto" is not in the list, so no entry is chosen and the view answers an empty
        // state. The save must not take that emptiness for the user's choice.
        QCOMPARE(v.vista.estado, -1);
        // Another box is changed so that there is something to save; the stored note also proves
        // that the row was written while its state was kept.
        v.vista.Escribir(recibo::kDescripcion, QStringLiteral("nota"));
        if (elegido >= 0) v.vista.ElegirEntrada(kEstado, elegido);
        v.ciclo.guarda_registro();
        QCOMPARE(Columna(kRecibos, QStringLiteral("Estado"), 1).Texto(), guardado);
        QCOMPARE(Columna(kRecibos, QStringLiteral("Descripcion"), 1).Texto(), QStringLiteral("nota"));
    }

    // A client receipt another program's remittance holds is neither changed
    // nor deleted while that program runs: the save or the delete is refused
    // inside its transaction, saying which receipt and why, and the edits stay
    // on screen; the remittance then charges and marks it as it took it. Once
    // the remittance has ended, or its program is gone, both go through.
    void reciboEnUnaRemesa_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("remesa");
        // Two commands by three situations of the remittance make six rows. The situation words
        // are also what the test compares with to choose its course.
        for (const char* orden : {"guardar", "eliminar"})
            for (const char* remesa : {"en curso", "terminada", "de un programa muerto"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(orden), QString::fromUtf8(remesa))))
                    << QString::fromLatin1(orden) << QString::fromUtf8(remesa);
    }
    void reciboEnUnaRemesa() {
        QFETCH(QString, orden);
        QFETCH(QString, remesa);
        db::BaseDatos& bd = BaseDatosCompartida();
        pruebas::Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Razon Social"), QStringLiteral("Maderas")).Guardar();
        Recibo(kRecibos, 12, 100, QDate(2026, 1, 12));
        // No condition is needed, since the table holds just the one receipt.
        bd.Execute("UPDATE [Recibos de Clientes] SET Cliente = 1");
        // An absolute path names the same folder whatever directory the other program works in.
        const QString banco = QDir::current().absoluteFilePath(QStringLiteral("banco"));
        QVERIFY(QDir().mkpath(banco));
        pruebas::RemesaRetenida otra({"12"}, banco);
        // Before this holds, the receipt may not be taken yet and the refusals below would prove
        // nothing.
        QVERIFY(otra.Retenida());
        const bool enCurso = remesa == QLatin1String("en curso");
        if (remesa == QLatin1String("terminada")) QCOMPARE(otra.Fin(), QStringLiteral("escrita"));
        if (remesa == QLatin1String("de un programa muerto")) otra.Matar();
        // Opened after the remittance has ended or been killed, so the window loads the row as
        // that left it.
        Ventana v(kRecibos);
        QCOMPARE(v.Clave(), QStringLiteral("12"));
        QStringList textos;
        if (orden == QLatin1String("guardar")) {
            v.vista.Escribir(recibo::kImporte, QStringLiteral("50"));
            if (enCurso) e->ui.Responder(Respuesta::Aceptar);
            v.ciclo.guarda_registro();
            // While the remittance runs, the refused save leaves 100 stored and the typed "50"
            // untouched on screen. When it goes through, 50 is stored and the box is rewritten as
            // "50,00".
            QCOMPARE(Columna(kRecibos, QStringLiteral("Importe"), 12).Doble(), enCurso ? 100.0 : 50.0);
            QCOMPARE(v.ciclo.modificado(), enCurso);
            QCOMPARE(v.vista.Texto(recibo::kImporte), enCurso ? QStringLiteral("50") : QStringLiteral("50,00"));
        } else {
            e->ui.Responder(Respuesta::Si);
            if (enCurso) e->ui.Responder(Respuesta::Aceptar);
            v.ciclo.elimina_registro();
            // The confirmation comes before the attempt, so it is expected in all three
            // situations, ahead of any refusal.
            textos << QStringLiteral("Confirma la eliminación del recibo \n12 - 100,00");
            QCOMPARE(Filas(kRecibos), enCurso ? 1LL : 0LL);
            QCOMPARE(v.Clave(), enCurso ? QStringLiteral("12") : QString());
        }
        if (enCurso)
            textos << QStringLiteral("Se ha producido el error nº 3045.\nEl recibo 12 está en la remesa que otro programa está haciendo "
                                     "ahora: no se puede %1 hasta que termine.")
                          .arg(orden == QLatin1String("guardar") ? QStringLiteral("cambiar") : QStringLiteral("eliminar"));
        QCOMPARE(e->Textos(), textos);
        if (!enCurso) return;
        // Let go, it charges the receipt as it took it.
        QCOMPARE(otra.Fin(), QStringLiteral("escrita"));
        QCOMPARE(Columna(kRecibos, QStringLiteral("Estado"), 12).Texto(), QStringLiteral("Pagado"));
        QCOMPARE(Columna(kRecibos, QStringLiteral("Importe"), 12).Doble(), 100.0);
    }

    // A row the database refuses: reported, nothing stored, the window still
    // adding or changed.
    void guardadoRechazado_data() {
        QTest::addColumn<bool>("anadir");
        QTest::newRow("nuevo") << true;
        QTest::newRow("modificado") << false;
    }
    void guardadoRechazado() {
        QFETCH(bool, anadir);
        // Stored before the triggers exist, as they would refuse this insert too.
        Recibo(kRecibos, 1, 10, QDate(2026, 1, 1));
        // A trigger's body ends its statements with ';', which no statement
        // of the program holds: SQLite itself writes it.
        pruebas::EjecutarSqlite(gRutaEmpresa,
                                QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON [Recibos de Clientes] BEGIN SELECT RAISE(ABORT, 'disco lleno'); END; "
                                               "CREATE TRIGGER rechaza2 BEFORE UPDATE ON [Recibos de Clientes] BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        Ventana v(kRecibos);
        if (anadir) v.ciclo.anade_registro();
        v.vista.Escribir(recibo::kImporte, QStringLiteral("55"));
        e->ui.Responder(Respuesta::Aceptar);
        v.ciclo.guarda_registro();
        // One failure gives one message, even though the save fails inside the database.
        QCOMPARE(e->ui.Mensajes().size(), 1);
        QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")));
        QCOMPARE(Filas(kRecibos), 1LL);
        QCOMPARE(Columna(kRecibos, QStringLiteral("Importe"), 1).Doble(), 10.0);
        QCOMPARE(v.ciclo.anadiendo(), anadir);
        QCOMPARE(v.ciclo.modificado(), !anadir);
        // Still "55" as typed: a completed save would have rewritten it with two decimals, so the
        // boxes were not reloaded and the user can try again.
        QCOMPARE(v.vista.Texto(recibo::kImporte), QStringLiteral("55"));
    }
};

REGISTRAR_PRUEBA(PruebaCicloTesoreria)

}  // namespace PRUEBA_UNICA

#include "tst_CicloTesoreria.moc"
