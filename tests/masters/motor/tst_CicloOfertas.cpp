// The offers' record cycle without widgets: a view of plain values stands
// for the boxes, option buttons, check boxes and the weekday list, raising
// their change events as the window's controls do; the messages are
// answered through the scripted interface.

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/offers/CicloOfertas.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "masters/offers/OfertasPrueba.h"
#include "support/VistaRegistroPrueba.h"

#include <QQueue>
#include <map>

namespace PRUEBA_UNICA {

using namespace ofertas;
using ui::Respuesta;

namespace {

// Holds the window's state as plain values and feeds changes back to the cycle: a setter stores
// the new value first and then calls CampoCambiado, so a handler that reads the view already sees
// it. Setting a control to the value it has raises nothing, which also ends the chains of calls
// that start when the cycle answers an event by writing to the view. The texts, ticks and enabled
// flags live in the base's cajas, casillas and habilitadas.
class VistaOfertasPrueba : public pruebas::VistaRegistroPrueba<VistaMaestro> {
public:
    // Not owned. The setters use it without a null check, so it has to be set before the first
    // change of a box, tick or list entry.
    CicloOfertas* ciclo = nullptr;
    // Counts from zero with Monday first, while the table stores the day from one: entry 4 here is
    // a stored 5.
    int dia = 0;  // the list's chosen entry

    // What the user does.
    void Escribir(int i, const QString& t) { PonerTexto(i, t); }
    // An option button can be chosen but not released by a click, so from kOptImporte upwards the
    // result is true; a check box below that index toggles. This relies on the three options
    // coming after the check boxes in the numbering.
    void Pulsar(int i) { Marcar(i, i >= kOptImporte ? true : !Marcado(i)); }
    void Elegir(int entrada) { ElegirEntrada(kDiaSemana, entrada); }
    // Gives -1 when no option is chosen, as for an offer that has no kind stored.
    int Opcion() const {
        for (int i : {kOptImporte, kOptDto, kOptCantidades})
            if (Marcado(i)) return i;
        return -1;
    }

    // The weekday has no text of its own: it is looked up from the chosen entry. A box not yet
    // written reads as empty, so writing an empty text to it counts as no change.
    QString Texto(int i) const override {
        if (i == kDiaSemana) return DiasSemana().value(dia);
        auto it = cajas.find(i);
        return it == cajas.end() ? QString() : it->second;
    }
    // The text is stored before the two events, since the cycle reads the box back while handling
    // them. The general change goes first, then the one that tells which box it was.
    void PonerTexto(int i, const QString& t) override {
        if (Texto(i) == t) return;  // a box raises its change only on a change
        cajas[i] = t;
        // Returning here keeps the converted amount, which the cycle itself writes, from counting
        // as an edit by the user.
        if (i == kConvertido) return;  // a label has no change event
        ciclo->CampoCambiado();
        ciclo->CajaCambiada(i);
    }
    // Choosing an option releases the others through this same method; the inner calls pass false,
    // so the recursion stops at one level. Going from discount to amount, the amount is set first,
    // then the discount is released and raises its two events, the quantities return at once
    // because they were not set, and last the amount raises its own. During the discount's events
    // the new choice is therefore already readable.
    void Marcar(int i, bool m) override {
        if (Marcado(i) == m) return;
        casillas[i] = m;
        // The options exclude one another.
        if (m && i >= kOptImporte)
            for (int o : {kOptImporte, kOptDto, kOptCantidades})
                if (o != i) Marcar(o, false);
        ciclo->CampoCambiado();
        ciclo->CasillaCambiada(i);
    }
    QStringList Entradas(int i) const override { return i == kDiaSemana ? DiasSemana() : QStringList{}; }
    int Entrada(int i) const override { return i == kDiaSemana ? dia : -1; }
    // A list choice raises just the general change, with no call for a particular control.
    // Choosing the entry already chosen leaves the offer unmodified.
    void ElegirEntrada(int i, int e) override {
        if (i != kDiaSemana || e == dia) return;
        dia = e;
        ciclo->CampoCambiado();
    }
    // Besides what the base does, writes a flag for each index from kCodigo to kOptCantidades, so
    // that a test can look up a control in habilitadas whether or not the cycle has touched it
    // singly. A control numbered outside that range would be missed.
    void HabilitarTodo(bool h) override {
        VistaRegistroPrueba::HabilitarTodo(h);
        for (int i = kCodigo; i <= kOptCantidades; ++i) habilitadas[i] = h;
    }
    void MostrarPestanaGeneral() override {}
    void LimpiarPestanas() override {}
    bool OrdenCodigoPulsado() const override { return true; }
    // The cycle builds its messages from these captions, colon included, so the expected texts in
    // the tests depend on them.
    QString Etiqueta(int i) const override { return i == 0 ? QStringLiteral("Código:") : QStringLiteral("Nombre:"); }
    QString Titulo() const override { return QStringLiteral("Ofertas"); }

private:
    // Nothing to do here, as PonerTexto, Marcar and ElegirEntrada above raise their events
    // themselves.
    void Cambio(int) override {}
};

// A view and its cycle wired to each other, already loaded. The view is declared first because the
// cycle's constructor takes it, and members are built in that order. The two refer to each other
// by address, so an instance must not be copied. A test puts its offers in the table before
// building one, as the constructor loads them.
struct Ofertas {
    VistaOfertasPrueba vista;
    CicloOfertas ciclo;
    Ofertas() : ciclo(vista, DatosOfertas()) {
        // Has to come before Cargar: loading fills the boxes, and their setters call back through
        // this pointer.
        vista.ciclo = &ciclo;
        ciclo.Cargar();
    }
    QString Caja(int i) const { return vista.Texto(i); }
};

// Counts in the table itself rather than through the cycle's recordset, so it shows what was
// really written or deleted.
long long Cuantas() { return BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM Ofertas").Entero(); }

const QString kPregunta = QStringLiteral("La oferta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

}  // namespace

class PruebaCicloOfertas : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    // QtTest runs this before each row of a data-driven test, not just once per test function, so
    // rows do not share an Entorno.
    void init() {
        pruebas::EmpresaEnEuros();
        e = std::make_unique<pruebas::Entorno>();
    }
    // The messages are checked while the Entorno that recorded them still exists; the shared
    // database is closed last, so the next row does not go on with this one's connection.
    void cleanup() {
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // Each kind shows in its boxes with its option chosen; a row of several
    // kinds fills them all and the last option set stays chosen.
    void mostrar_data() {
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<QString>("cantidad1");
        QTest::addColumn<QString>("cantidad2");
        QTest::addColumn<int>("opcion");
        // The texts are both the source of the stored figures and the expected boxes, so they must
        // be written just as the cycle formats them: "12,50" is stored as 12.5 and has to come
        // back with two decimals, while the discount "7,5" comes back with one.
        QTest::newRow("importe") << "12,50" << "" << "" << "" << kOptImporte;
        QTest::newRow("descuento") << "" << "7,5" << "" << "" << kOptDto;
        QTest::newRow("cantidades") << "" << "" << "3" << "2" << kOptCantidades;
        QTest::newRow("los tres") << "12,50" << "7,5" << "3" << "2" << kOptCantidades;
        QTest::newRow("importe y descuento") << "12,50" << "7,5" << "" << "" << kOptDto;
        QTest::newRow("ninguno") << "" << "" << "" << "" << -1;
    }
    void mostrar() {
        QFETCH(QString, importe);
        QFETCH(QString, descuento);
        QFETCH(QString, cantidad1);
        QFETCH(QString, cantidad2);
        QFETCH(int, opcion);
        pruebas::Oferta(7, QStringLiteral("Verano"),
               {{QStringLiteral("Importe"), db::Valor(ASingle(importe))},
                {QStringLiteral("Descuento"), db::Valor(ASingle(descuento))},
                {QStringLiteral("Cantidad 1"), db::Valor(ASingle(cantidad1))},
                {QStringLiteral("Cantidad 2"), db::Valor(ASingle(cantidad2))}});
        Ofertas m;
        QCOMPARE(m.Caja(kCodigo), QStringLiteral("7"));
        QCOMPARE(m.Caja(kNombre), QStringLiteral("Verano"));
        QCOMPARE(m.Caja(kImporte), importe);
        QCOMPARE(m.Caja(kDescuento), descuento);
        QCOMPARE(m.Caja(kCantidad1), cantidad1);
        QCOMPARE(m.Caja(kCantidad2), cantidad2);
        QCOMPARE(m.vista.Opcion(), opcion);
        // Filling the boxes raised their change events, so this checks that loading does not leave
        // the offer marked as changed.
        QVERIFY(!m.ciclo.modificado());
        QCOMPARE(m.vista.botones[QStringLiteral("guardar")], false);
    }

    // Only the chosen kind is stored; the boxes of the others store 0.
    void guardarTipo_data() {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<float>("importe");
        QTest::addColumn<float>("descuento");
        QTest::addColumn<float>("cantidad1");
        QTest::addColumn<float>("cantidad2");
        QTest::newRow("importe") << kOptImporte << 12.5f << 0.0f << 0.0f << 0.0f;
        // A negative discount is accepted and keeps its sign.
        QTest::newRow("descuento") << kOptDto << 0.0f << -10.0f << 0.0f << 0.0f;
        QTest::newRow("cantidades") << kOptCantidades << 0.0f << 0.0f << 3.0f << 2.0f;
    }
    void guardarTipo() {
        QFETCH(int, opcion);
        QFETCH(float, importe);
        QFETCH(float, descuento);
        QFETCH(float, cantidad1);
        QFETCH(float, cantidad2);
        pruebas::Oferta(7, QStringLiteral("Verano"));
        Ofertas m;
        // Typing in a box chooses its kind, so the option moves from amount to discount to
        // quantities over these four lines, and the next check finds the quantities chosen.
        m.vista.Escribir(kImporte, QStringLiteral("12,5"));
        m.vista.Escribir(kDescuento, QStringLiteral("-10"));
        m.vista.Escribir(kCantidad1, QStringLiteral("3"));
        m.vista.Escribir(kCantidad2, QStringLiteral("2"));
        QCOMPARE(m.vista.Opcion(), kOptCantidades);  // the box typed last chose its kind
        // In the quantities row this changes nothing, as that option is already set; in the other
        // two it moves the choice away from the box typed last.
        m.vista.Pulsar(opcion);
        m.ciclo.guarda_registro();
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Importe")).Doble(), double(importe));
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Descuento")).Doble(), double(descuento));
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Cantidad 1")).Doble(), double(cantidad1));
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Cantidad 2")).Doble(), double(cantidad2));
        // Shown again as stored: the other kinds' boxes empty.
        QCOMPARE(m.vista.Opcion(), opcion);
        // A stored 0 is shown as an empty box, so emptiness must match the expected zero. In the
        // amount row 12.5 leaves its box filled and the discount and quantity boxes empty.
        QCOMPARE(m.Caja(kImporte).isEmpty(), importe == 0);
        QCOMPARE(m.Caja(kDescuento).isEmpty(), descuento == 0);
        QCOMPARE(m.Caja(kCantidad2).isEmpty(), cantidad2 == 0);
    }

    // An amount its field would keep as another number stops the save while
    // its kind is chosen; with another kind chosen it is not read, and the
    // save stores that kind.
    void importeQueNoCabe_data() {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("importe elegido") << kOptImporte << true;
        QTest::newRow("descuento elegido") << kOptDto << false;
    }
    void importeQueNoCabe() {
        QFETCH(int, opcion);
        QFETCH(bool, rechazado);
        pruebas::Oferta(7, QStringLiteral("Verano"));
        Ofertas m;
        // The discount goes first so that typing the amount leaves the amount chosen. The discount
        // row then has to switch back, with the oversized text having been in its box.
        m.vista.Escribir(kDescuento, QStringLiteral("5"));
        m.vista.Escribir(kImporte, QStringLiteral("12345678901234"));
        m.vista.Pulsar(opcion);
        // An answer is scripted just for the row that expects a message; the other must save
        // without asking anything.
        if (rechazado) e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.guarda_registro();
        // Named by the view's caption, which is "Nombre:" for every box but the code.
        QCOMPARE(e->Textos(), rechazado ? QStringList{QStringLiteral("El número 12345678901234 no cabe en el campo «Nombre», que guarda "
                                                                     "unas siete cifras. Escríbalo con menos cifras.")}
                                        : QStringList());
        // The refused save keeps the offer changed, so the user can correct the figure; the
        // accepted one clears the mark.
        QCOMPARE(m.ciclo.modificado(), rechazado);
        // Zero in both rows for different reasons: in one nothing was written, in the other the
        // amount was not the chosen kind.
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Importe")).Doble(), 0.0);
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Descuento")).Doble(), rechazado ? 0.0 : 5.0);
    }

    // The amount box shows the other currency in the label as it is typed.
    void importeConvertido() {
        gMonedaPrincipal = 1;
        pruebas::Oferta(7, QStringLiteral("Verano"));
        Ofertas m;
        // Choosing the discount first makes the later check on the option meaningful: only typing
        // the amount can have moved it.
        m.vista.Pulsar(kOptDto);
        m.vista.Escribir(kImporte, QStringLiteral("1000"));
        QCOMPARE(m.Caja(kConvertido), QStringLiteral("6,01"));
        QCOMPARE(m.vista.Opcion(), kOptImporte);
        // Emptied, the box chooses nothing and the label keeps its text.
        m.vista.Pulsar(kOptDto);
        m.vista.Escribir(kImporte, QString());
        QCOMPARE(m.vista.Opcion(), kOptDto);
        QCOMPARE(m.Caja(kConvertido), QStringLiteral("6,01"));
        // Dropping the changes first lets the add below go ahead without the question about
        // saving, for which no answer is scripted.
        m.ciclo.cancela_registro();
        m.ciclo.anade_registro();
        QCOMPARE(m.Caja(kConvertido), QString());
        m.ciclo.cancela_registro();
    }

    // The validity and the weekday: stored only while their boxes are ticked.
    void validezYDia_data() {
        QTest::addColumn<bool>("validez");
        QTest::addColumn<bool>("conDia");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<int>("diaSemana");
        // The chosen entry is 6 although no day is expected: unticking the weekday box has to win
        // over a choice made in the list, and 0 is what the table holds for no day.
        QTest::newRow("sin nada") << false << false << 6 << "" << "" << 0;
        // The table's day is the list entry plus one: 6 is stored as 7, 0 as 1 and 2 as 3.
        QTest::newRow("domingo") << false << true << 6 << "" << "" << 7;
        QTest::newRow("lunes") << false << true << 0 << "" << "" << 1;
        QTest::newRow("fechas") << true << false << 2 << "2026-03-01" << "2026-03-31" << 0;
        QTest::newRow("fechas y miércoles") << true << true << 2 << "2026-03-01" << "2026-03-31" << 3;
    }
    void validezYDia() {
        QFETCH(bool, validez);
        QFETCH(bool, conDia);
        QFETCH(int, entrada);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(int, diaSemana);
        // Starts with both check boxes ticked and other dates and day than the rows expect, so a
        // value left over from before would be noticed.
        pruebas::Oferta(7, QStringLiteral("Verano"),
               {{QStringLiteral("Validez"), db::Valor(true)},
                {QStringLiteral("Desde"), db::Valor(QDate(2025, 1, 1))},
                {QStringLiteral("Hasta"), db::Valor(QDate(2025, 1, 2))},
                {QStringLiteral("Dia Semana"), db::Valor::Largo(5)}});
        Ofertas m;
        QCOMPARE(m.Caja(kDesde), QStringLiteral("01-01-2025"));
        QCOMPARE(m.vista.Entrada(kDiaSemana), 4);
        QVERIFY(m.vista.habilitadas[kDesde]);
        QVERIFY(m.vista.habilitadas[kDiaSemana]);
        // None of the rows uses entry 4, the one on show, so this is a real change in each of them
        // and the offer counts as modified even when nothing else is touched.
        m.vista.Elegir(entrada);
        if (validez) {
            // The validity box is already ticked by the load, so the dates can be typed straight
            // away. Day and month differ here, which would reveal them being swapped: 01-03-2026
            // must be stored as the first of March.
            m.vista.Escribir(kDesde, QStringLiteral("01-03-2026"));
            m.vista.Escribir(kHasta, QStringLiteral("31-03-2026"));
        } else {
            m.vista.Pulsar(kValidez);
            // Unticked: both dates empty and locked.
            QCOMPARE(m.Caja(kDesde), QString());
            QVERIFY(!m.vista.habilitadas[kDesde]);
            QVERIFY(!m.vista.habilitadas[kHasta]);
        }
        if (!conDia) {
            // Unticking also returns the list to its first entry. The rows that come here had
            // chosen entries 6 and 2, so "Lunes" can only come from that reset.
            m.vista.Pulsar(kConDia);
            QCOMPARE(m.vista.Texto(kDiaSemana), QStringLiteral("Lunes"));
            QVERIFY(!m.vista.habilitadas[kDiaSemana]);
        }
        QVERIFY(m.ciclo.modificado());
        m.ciclo.guarda_registro();
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Validez")).Booleano(), validez);
        // Without validity the field holds the zero date, whatever was there before. The row's
        // empty text is not parsed in that case.
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Desde")).Fecha(), validez ? QDate::fromString(desde, Qt::ISODate) : FechaCero());
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Hasta")).Fecha(), validez ? QDate::fromString(hasta, Qt::ISODate) : FechaCero());
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Dia Semana")).Entero(), diaSemana);
        QVERIFY(!m.ciclo.modificado());
    }

    // Adding over an offer with dates and a weekday empties the boxes and
    // chooses the amount, but keeps both check boxes and the day; without
    // dates the range stored is the zero date.
    void anadirSobreFechas() {
        pruebas::Oferta(7, QStringLiteral("Verano"),
               {{QStringLiteral("Descuento"), db::Valor(5.0f)},
                {QStringLiteral("Validez"), db::Valor(true)},
                {QStringLiteral("Desde"), db::Valor(QDate(2025, 1, 1))},
                {QStringLiteral("Hasta"), db::Valor(QDate(2025, 1, 2))},
                {QStringLiteral("Dia Semana"), db::Valor::Largo(5)}});
        Ofertas m;
        // The code proposed is the highest one plus one, here 7 + 1.
        m.ciclo.anade_registro();
        QCOMPARE(m.Caja(kCodigo), QStringLiteral("8"));
        QCOMPARE(m.Caja(kDescuento), QString());
        QCOMPARE(m.Caja(kDesde), QString());
        QCOMPARE(m.vista.Opcion(), kOptImporte);
        QVERIFY(m.vista.Marcado(kValidez));
        QVERIFY(m.vista.habilitadas[kDesde]);
        QVERIFY(m.vista.Marcado(kConDia));
        QCOMPARE(m.vista.Entrada(kDiaSemana), 4);
        // The name is compulsory, so the save below would be refused without it.
        m.vista.Escribir(kNombre, QStringLiteral("Otoño"));
        m.ciclo.guarda_registro();
        QCOMPARE(Cuantas(), 2);
        QVERIFY(pruebas::CampoOferta(8, QStringLiteral("Validez")).Booleano());
        // The validity stays ticked with both date boxes empty, and such an offer is accepted.
        QCOMPARE(pruebas::CampoOferta(8, QStringLiteral("Desde")).Fecha(), FechaCero());
        // Entry 4 carried over from the offer before, stored again as 5.
        QCOMPARE(pruebas::CampoOferta(8, QStringLiteral("Dia Semana")).Entero(), 5);
    }

    // An empty table proposes 1 and cancelling the first offer empties the window again.
    void tablaVacia() {
        // No offer is added first, so the load finds no record: the controls are locked and adding
        // is the way in.
        Ofertas m;
        QVERIFY(!m.ciclo.hay_registros());
        QCOMPARE(m.vista.botones[QStringLiteral("añadir")], true);
        QCOMPARE(m.vista.botones[QStringLiteral("eliminar")], false);
        QCOMPARE(m.vista.habilitadas[kNombre], false);
        m.ciclo.anade_registro();
        QCOMPARE(m.Caja(kCodigo), QStringLiteral("1"));
        QCOMPARE(m.vista.habilitadas[kNombre], true);
        QCOMPARE(m.vista.habilitadas[kOptDto], true);
        // There is no earlier offer to return to, so the state has to match the one right after
        // loading.
        m.ciclo.cancela_registro();
        QVERIFY(!m.ciclo.anadiendo());
        QVERIFY(!m.ciclo.modificado());
        QCOMPARE(m.Caja(kCodigo), QString());
        QCOMPARE(m.vista.habilitadas[kNombre], false);
        QCOMPARE(m.vista.botones[QStringLiteral("eliminar")], false);
        QCOMPARE(m.vista.botones[QStringLiteral("añadir")], true);
    }

    // After 99 the code proposed is 100, stored as it stands.
    void despuesDe99() {
        pruebas::Oferta(99, QStringLiteral("Última"));
        Ofertas m;
        m.ciclo.anade_registro();
        QCOMPARE(m.Caja(kCodigo), QStringLiteral("100"));
        m.vista.Escribir(kNombre, QStringLiteral("Cien"));
        m.ciclo.guarda_registro();
        QCOMPARE(pruebas::CampoOferta(100, QStringLiteral("Nombre")).Texto(), QStringLiteral("Cien"));
        QCOMPARE(m.Caja(kCodigo), QStringLiteral("100"));
    }

    // The refused saves: nothing written, the offer stays new.
    void guardarRechazado_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("codigoTras");
        QTest::addColumn<int>("foco");
        // The message joins the view's caption, with its colon, to a fixed text, hence "Código:.".
        QTest::newRow("sin código") << "" << "Otoño" << "Código:. Campo a rellenar obligatorio." << "" << kCodigo;
        QTest::newRow("sin nombre") << "9" << "" << "Nombre:. Campo a rellenar obligatorio." << "9" << kNombre;
        // A code in use is replaced by the proposal: 3 is taken, so the box goes back to 8, which
        // is 7 + 1. The other two refusals leave the box as typed.
        QTest::newRow("código que existe") << "3" << "Otoño" << "Este código ya existe." << "8" << kCodigo;
    }
    void guardarRechazado() {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QFETCH(QString, codigoTras);
        QFETCH(int, foco);
        pruebas::Oferta(3, QStringLiteral("Primavera"));
        pruebas::Oferta(7, QStringLiteral("Verano"));
        Ofertas m;
        m.ciclo.anade_registro();
        m.vista.Escribir(kCodigo, codigo);
        // In the row without a name this raises no event, as the box of a new offer is already
        // empty.
        m.vista.Escribir(kNombre, nombre);
        e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.guarda_registro();
        QCOMPARE(e->Textos(), QStringList{mensaje});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Ofertas"));
        QVERIFY(m.ciclo.anadiendo());
        QCOMPARE(m.Caja(kCodigo), codigoTras);
        QCOMPARE(m.vista.foco, foco);
        // Still the two offers stored above, so the refused one did not reach the table.
        QCOMPARE(Cuantas(), 2);
    }

    // The delete asks by code and name; the first offer leaves the next one
    // on show, the only one an empty window.
    void eliminar_data() {
        QTest::addColumn<bool>("sola");
        QTest::addColumn<QString>("tras");
        QTest::newRow("la primera") << false << "9";
        QTest::newRow("la única") << true << "";
    }
    void eliminar() {
        QFETCH(bool, sola);
        QFETCH(QString, tras);
        pruebas::Oferta(7, QStringLiteral("Verano"));
        if (!sola) pruebas::Oferta(9, QStringLiteral("Otoño"));
        Ofertas m;
        // With several offers the window opens on the last one, 9, so it has to move to 7 before
        // deleting.
        m.ciclo.primer_registro();
        // Refused once and then accepted: the first pass must leave the table as it was, and the
        // same question must appear again, which is why two equal texts are expected.
        e->ui.Responder(Respuesta::No);
        m.ciclo.elimina_registro();
        QCOMPARE(Cuantas(), sola ? 1 : 2);
        e->ui.Responder(Respuesta::Si);
        m.ciclo.elimina_registro();
        QCOMPARE(e->Textos(), QStringList(2, QStringLiteral("Confirma la eliminación de la oferta \n7 - Verano")));
        QCOMPARE(Cuantas(), sola ? 0 : 1);
        // With 7 gone, offer 9 is shown; with no offers left the code box is empty.
        QCOMPARE(m.Caja(kCodigo), tras);
        QCOMPARE(m.ciclo.hay_registros(), !sola);
        if (sola) {
            QCOMPARE(m.vista.botones[QStringLiteral("añadir")], true);
            QCOMPARE(m.vista.habilitadas[kNombre], false);
        }
    }

    // Every command that leaves the offer asks first: Yes saves and goes on,
    // No drops the change and goes on, Cancel stays with it.
    void preguntaGuardar_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("muestra");  // the code shown afterwards
        QTest::addColumn<QString>("guardado");  // offer 9's stored name
        // Six commands by three answers make eighteen rows. The window starts on 9, so after Yes
        // or No adding shows 10, refreshing stays on 9 and the others end on 7; Cancel leaves 9 on
        // show in every case.
        for (const char* orden : {"primero", "anterior", "añadir", "actualizar", "buscar", "orden"}) {
            const QString o = QString::fromUtf8(orden);
            const QString tras = o == QStringLiteral("añadir") ? QStringLiteral("10") : o == QLatin1String("actualizar") ? QStringLiteral("9") : QStringLiteral("7");
            QTest::newRow(qPrintable(o + QStringLiteral(" sí"))) << o << int(Respuesta::Si) << tras << "Invierno";
            QTest::newRow(qPrintable(o + QStringLiteral(" no"))) << o << int(Respuesta::No) << tras << "Otoño";
            QTest::newRow(qPrintable(o + QStringLiteral(" cancelar"))) << o << int(Respuesta::Cancelar) << "9" << "Otoño";
        }
    }
    void preguntaGuardar() {
        QFETCH(QString, orden);
        QFETCH(int, respuesta);
        QFETCH(QString, muestra);
        QFETCH(QString, guardado);
        pruebas::Oferta(7, QStringLiteral("Verano"));
        pruebas::Oferta(9, QStringLiteral("Otoño"));
        Ofertas m;
        // The name order, which starts on 9's "Otoño", for the return to code order.
        if (orden == QLatin1String("orden"))
            m.ciclo.rs_fichero().SetIndex(BaseDatosCompartida().TableDef(QStringLiteral("Ofertas")).indices.at(1).nombre);
        m.vista.Escribir(kNombre, QStringLiteral("Invierno"));
        // Queued before the command runs, because the question is asked and answered inside that
        // call.
        e->ui.Responder(static_cast<Respuesta>(respuesta));
        const bool sigue = respuesta != int(Respuesta::Cancelar);
        // The look-up is reached only when the question lets the search go on, so after Cancel a
        // queued choice would be left unused.
        if (orden == QLatin1String("buscar") && sigue) m.vista.elecciones.enqueue({true, QStringLiteral("7"), QStringLiteral("Verano")});
        if (orden == QLatin1String("primero")) m.ciclo.primer_registro();
        else if (orden == QLatin1String("anterior")) m.ciclo.anterior_registro();
        else if (orden == QStringLiteral("añadir")) m.ciclo.anade_registro();
        else if (orden == QLatin1String("actualizar")) m.ciclo.actualiza_fichero();
        else if (orden == QLatin1String("buscar")) m.ciclo.busca_registro();
        else m.ciclo.orden_codigo();
        QCOMPARE(e->Textos(), QStringList{kPregunta});
        QCOMPARE(e->ui.Mensajes().at(0).titulo, QStringLiteral("Ofertas"));
        // Read from the table rather than the box: after Yes it is the new name, after No or
        // Cancel the old one.
        QCOMPARE(pruebas::CampoOferta(9, QStringLiteral("Nombre")).Texto(), guardado);
        QCOMPARE(m.Caja(kCodigo), muestra);
        if (!sigue) {
            QVERIFY(m.ciclo.modificado());
            QCOMPARE(m.Caja(kNombre), QStringLiteral("Invierno"));
        }
        if (orden == QStringLiteral("añadir") && sigue) QVERIFY(m.ciclo.anadiendo());
        // Drops the pending edit or the new offer that some rows end with.
        m.ciclo.cancela_registro();
    }

    // A search that ends on the look-up's "[Ninguno]" keeps the offer shown.
    void buscarNinguno() {
        pruebas::Oferta(7, QStringLiteral("Verano"));
        pruebas::Oferta(9, QStringLiteral("Otoño"));
        Ofertas m;
        // The look-up returns an empty code and name. The offer has no changes, so no question
        // comes first and no answer is scripted.
        m.vista.elecciones.enqueue({true, QString(), QString()});
        m.ciclo.busca_registro();
        QCOMPARE(m.Caja(kCodigo), QStringLiteral("9"));
        QCOMPARE(m.Caja(kNombre), QStringLiteral("Otoño"));
        QVERIFY(!m.ciclo.modificado());
    }

    // A save the file refuses is reported, and the offer stays changed.
    void guardarQueFalla() {
        pruebas::Oferta(7, QStringLiteral("Verano"));
        // The trigger aborts an UPDATE of the table before the row changes, which makes the save
        // fail inside the database instead of in the cycle's own checks. Inserts are not affected,
        // and neither is the load that follows.
        pruebas::EjecutarSqlite(BaseDatosCompartida().Name(), "CREATE TRIGGER rechazo BEFORE UPDATE ON Ofertas BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
        Ofertas m;
        m.vista.Escribir(kNombre, QStringLiteral("Invierno"));
        e->ui.Responder(Respuesta::Aceptar);
        m.ciclo.guarda_registro();
        QCOMPARE(e->ui.Mensajes().size(), 1);
        // Just the beginning is compared, as the number and the text after it come from the error
        // raised.
        QVERIFY(e->Textos().at(0).startsWith(QStringLiteral("Se ha producido el error nº ")));
        QVERIFY(m.ciclo.modificado());
        QCOMPARE(m.Caja(kNombre), QStringLiteral("Invierno"));
        // The window keeps the name typed while the table keeps the old one, so the user can try
        // again without retyping.
        QCOMPARE(pruebas::CampoOferta(7, QStringLiteral("Nombre")).Texto(), QStringLiteral("Verano"));
    }
};

// The .moc file included below is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header.
REGISTRAR_PRUEBA(PruebaCicloOfertas)

}  // namespace PRUEBA_UNICA

#include "tst_CicloOfertas.moc"
